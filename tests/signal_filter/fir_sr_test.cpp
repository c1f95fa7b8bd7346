// Single-rate FIR filters: every member against a scalar model of its fused
// chain (bit for bit) and a long-double convolution; calls chained through
// the delay lines against one call; the FFT form against the direct form and
// long double within a stated bound; the Init choices, FFT lengths and
// spectrum; the statuses, with nothing written on failure. White-box: reads
// the specification record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "daxo_signal.h"
#include "signal/filter/fir.h"
#include "signal_filter/fir_common.h"
#include "signal_memory/guarded.h"

namespace {

using namespace firtest;

template <class D, class T> struct Api;
#define FIR_API(D, T, I, R, F)                                   \
    template <> struct Api<D, T> {                               \
        static DaxoStatus init(const T* t, int l, int m, int a, DaxoFirSrSpec** p) { return I(t, l, m, a, p); } \
        static DaxoStatus rel(DaxoFirSrSpec* s) { return R(s); } \
        static DaxoStatus run(const D* s, D* d, int n, DaxoFirSrSpec* sp, const D* ds, D* dd) { return F(s, d, n, sp, ds, dd); } \
    };
FIR_API(float, float, DAXOS_FIRSRInit_32f, DAXOS_FIRSRRelease_32f, DAXOS_FIRSR_32f)
FIR_API(double, double, DAXOS_FIRSRInit_64f, DAXOS_FIRSRRelease_64f, DAXOS_FIRSR_64f)
FIR_API(Daxo32fc, Daxo32fc, DAXOS_FIRSRInit_32fc, DAXOS_FIRSRRelease_32fc, DAXOS_FIRSR_32fc)
FIR_API(Daxo64fc, Daxo64fc, DAXOS_FIRSRInit_64fc, DAXOS_FIRSRRelease_64fc, DAXOS_FIRSR_64fc)
FIR_API(Daxo32fc, float, DAXOS_FIRSRInit32f_32fc, DAXOS_FIRSRRelease32f_32fc, DAXOS_FIRSR32f_32fc)
FIR_API(int16_t, float, DAXOS_FIRSRInit_32f, DAXOS_FIRSRRelease_32f, DAXOS_FIRSR_16s)
FIR_API(Daxo16sc, Daxo32fc, DAXOS_FIRSRInit_32fc, DAXOS_FIRSRRelease_32fc, DAXOS_FIRSR_16sc)
#undef FIR_API

using Members = MembersOf<Api>;


// The stream x[-(L-1)] ... x[n-1] as the filter computes it.
template <class D> std::vector<calc_t<D>> stream(const D* dly, int l1, const std::vector<D>& src) {
    std::vector<calc_t<D>> s;
    for (int i = 0; i < l1; ++i) s.push_back(dly ? up(dly[i]) : calc_t<D>{});
    for (const D& x : src) s.push_back(up(x));
    return s;
}

// The chain of output n over the caller's taps h: terms k = L-1 down to 0,
// that is the reversed taps in order against the oldest sample first.
template <class D, class T> D chain_model(const std::vector<T>& h, const std::vector<calc_t<D>>& s, int n) {
    const int L = int(h.size());
    calc_t<D> acc{};
    for (int j = 0; j < L; ++j) chain_term(acc, h[L - 1 - j], s[n + j]);
    return down<D>(acc);
}

// Long-double convolution and the sum of |term| for the error bound.
template <class D, class T> std::pair<LC, long double> exact(const std::vector<T>& h, const std::vector<calc_t<D>>& s, int n) {
    const int L = int(h.size());
    LC acc = 0;
    long double a = 0;
    for (int k = 0; k < L; ++k) {
        acc += ld(h[k]) * ld(s[n + L - 1 - k]);
        a += mag(h[k]) * mag(s[n + L - 1 - k]);
    }
    return {acc, a};
}

template <class D> long double eps() { return std::numeric_limits<part_t<calc_t<D>>>::epsilon(); }

template <class M> class FirSr : public ::testing::Test {};
TYPED_TEST_SUITE(FirSr, Members);

// Direct form: bit for bit the chain model (inside blocks and after the
// last), close to long double, delay line out as the stream's tail.
TYPED_TEST(FirSr, DirectMatchesChainModelAndLongDouble) {
    using D = typename TypeParam::D;
    using T = typename TypeParam::T;
    using A = typename TypeParam::A;
    unsigned seed = 1;
    for (int L : {1, 2, 5, 17, 40}) {
        for (int n : {1, 7, 15, 16, 17, 33, 100}) {
            const auto h = rnd_vec<T>(L, ++seed);
            const auto src = rnd_vec<D>(n, ++seed, 300);  // 16-bit sums stay unsaturated
            const auto dly = rnd_vec<D>(L, ++seed, 300);
            Spec<A, DaxoFirSrSpec> sp;
            ASSERT_EQ(A::init(h.data(), L, 100, DAXO_ALG_DIRECT, &sp.p), 0);
            Guarded<D> dst(n), dd(L - 1 > 0 ? L - 1 : 1);
            ASSERT_EQ(A::run(src.data(), dst.data(), n, sp.p, dly.data(), L > 1 ? dd.data() : nullptr), 0);
            EXPECT_TRUE(dst.guards_intact());
            EXPECT_TRUE(dd.guards_intact());
            const auto s = stream<D>(dly.data(), L - 1, src);
            for (int i = 0; i < n; ++i) {
                ASSERT_TRUE(same(dst[i], chain_model<D>(h, s, i))) << "L " << L << " n " << n << " output " << i;
                const auto [ref, a] = exact<D>(h, s, i);
                if constexpr (std::is_same_v<calc_t<D>, D>) {
                    EXPECT_LE(std::abs(ld(dst[i]) - ref), 4 * L * eps<D>() * a + 1e-300L);
                } else {
                    // rounding to integers, per part, after the float chain
                    EXPECT_LE(std::abs(ld(dst[i]) - ref), (cplx<D> ? 0.71L : 0.5L) + 4 * L * eps<D>() * a);
                }
            }
            for (int i = 0; i < L - 1; ++i) {
                const int k = n + i;  // stream index of the tail
                EXPECT_TRUE(same(up(dd[i]), s[k])) << i;
            }
        }
    }
}

// Random splits of a stream into calls, the delay line passed through
// (first call NULL; the same array as input and output in alternate runs;
// calls shorter than the delay line): the outputs of one call, bit for bit.
TYPED_TEST(FirSr, ChainedCallsEqualOneCall) {
    using D = typename TypeParam::D;
    using T = typename TypeParam::T;
    using A = typename TypeParam::A;
    for (int L : {1, 23}) {
        const int n = 300;
        const auto h = rnd_vec<T>(L, 11 + L);
        const auto src = rnd_vec<D>(n, 12 + L);
        Spec<A, DaxoFirSrSpec> sp;
        ASSERT_EQ(A::init(h.data(), L, n, DAXO_ALG_DIRECT, &sp.p), 0);
        std::vector<D> whole(n);
        ASSERT_EQ(A::run(src.data(), whole.data(), n, sp.p, nullptr, nullptr), 0);
        std::mt19937 g(5 + L);
        for (int trial = 0; trial < 6; ++trial) {
            const bool shared = trial % 2 == 1;
            std::vector<D> out(n), d1(L), d2(L);
            int p = 0;
            bool first = true;
            while (p < n) {
                const int step = std::min(n - p, int(g() % 40) + 1);
                const D* in = first ? nullptr : d1.data();
                D* o = shared ? d1.data() : d2.data();
                ASSERT_EQ(A::run(src.data() + p, out.data() + p, step, sp.p, in, L > 1 ? o : nullptr), 0);
                if (!shared) d1 = d2;
                first = false;
                p += step;
            }
            for (int i = 0; i < n; ++i) ASSERT_TRUE(same(out[i], whole[i])) << "L " << L << " trial " << trial << " output " << i;
        }
    }
}

// The FFT form: one block, S, S + 1 and many outputs, in one call and in
// chained calls, against long double within eps*log2(N)*sum|h|*max|x|*c.
TYPED_TEST(FirSr, FftWithinBoundOfLongDouble) {
    using D = typename TypeParam::D;
    using T = typename TypeParam::T;
    using A = typename TypeParam::A;
    for (int L : {1, 9, 40}) {
        const auto h = rnd_vec<T>(L, 21 + L);
        Spec<A, DaxoFirSrSpec> sp, direct;
        ASSERT_EQ(A::init(h.data(), L, 50, DAXO_ALG_FFT, &sp.p), 0);
        ASSERT_EQ(sp.p->algType, DAXO_ALG_FFT);
        ASSERT_EQ(A::init(h.data(), L, 1000, DAXO_ALG_DIRECT, &direct.p), 0);
        const int N = sp.p->fftLen, S = N - L;
        long double hs = 0;
        for (const T& t : h) hs += mag(t);
        for (int n : {std::min(5, S), S, S + 1, 5 * S + 3}) {
            const auto src = rnd_vec<D>(n, 31 + n, 300);
            const auto dly = rnd_vec<D>(L, 41 + n, 300);
            long double xm = 0;
            for (const D& x : src) xm = std::max(xm, mag(up(x)));
            for (int i = 0; i < L; ++i) xm = std::max(xm, mag(up(dly[i])));
            const long double bound = 8 * eps<D>() * std::log2((long double)N) * hs * xm + 1e-300L;
            const auto s = stream<D>(dly.data(), L - 1, src);
            Guarded<D> dst(n);
            std::vector<D> dd(L);
            ASSERT_EQ(A::run(src.data(), dst.data(), n, sp.p, dly.data(), dd.data()), 0);
            EXPECT_TRUE(dst.guards_intact());
            // chained: a few uneven calls
            std::vector<D> out(n), d1(dly.begin(), dly.end());
            for (int p = 0, k = 0; p < n; ++k) {
                const int step = std::min(n - p, 1 + (k * 7) % (S + 3));
                ASSERT_EQ(A::run(src.data() + p, out.data() + p, step, sp.p, d1.data(), d1.data()), 0);
                p += step;
            }
            std::vector<D> dir(n);
            ASSERT_EQ(A::run(src.data(), dir.data(), n, direct.p, dly.data(), nullptr), 0);
            for (int i = 0; i < n; ++i) {
                const LC ref = exact<D>(h, s, i).first;
                // the two paths agree within the bound (16-bit: one unit per part)
                ASSERT_LE(std::abs(ld(dst[i]) - ld(dir[i])), (std::is_same_v<calc_t<D>, D> ? 2 * bound : 1.5L)) << "fft vs direct " << i;
                if constexpr (std::is_same_v<calc_t<D>, D>) {
                    ASSERT_LE(std::abs(ld(dst[i]) - ref), bound) << "L " << L << " n " << n << " i " << i;
                    ASSERT_LE(std::abs(ld(out[i]) - ref), bound) << "chained, L " << L << " n " << n << " i " << i;
                } else {
                    const long double r = cplx<D> ? 0.71L : 0.5L;
                    ASSERT_LE(std::abs(ld(dst[i]) - ref), r + bound) << "L " << L << " n " << n << " i " << i;
                    ASSERT_LE(std::abs(ld(out[i]) - ref), r + bound) << "chained " << i;
                }
            }
            for (int i = 0; i < L - 1; ++i) EXPECT_TRUE(same(up(dd[i]), s[n + i]));
        }
    }
}

// Failures: status order (numIters before the specification), the direct
// form's maxLen, a specification of another Init; nothing written.
TYPED_TEST(FirSr, FailuresWriteNothing) {
    using D = typename TypeParam::D;
    using T = typename TypeParam::T;
    using A = typename TypeParam::A;
    const int L = 5;
    const auto h = rnd_vec<T>(L, 3);
    const auto src = rnd_vec<D>(40, 4);
    const auto dly = rnd_vec<D>(L, 5);
    Spec<A, DaxoFirSrSpec> sp;
    ASSERT_EQ(A::init(h.data(), L, 20, DAXO_ALG_DIRECT, &sp.p), 0);
    Guarded<D> dst(40), dd(L - 1);
    EXPECT_EQ(A::run(nullptr, dst.data(), 4, sp.p, dly.data(), dd.data()), 1);
    EXPECT_EQ(A::run(src.data(), nullptr, 4, sp.p, dly.data(), dd.data()), 1);
    EXPECT_EQ(A::run(src.data(), dst.data(), 0, nullptr, dly.data(), dd.data()), 2);
    EXPECT_EQ(A::run(src.data(), dst.data(), 4, nullptr, dly.data(), dd.data()), 1);
    EXPECT_EQ(A::run(src.data(), dst.data(), 21, sp.p, dly.data(), dd.data()), 2);
    // a multirate or other-row specification is refused
    DaxoFirSrSpec* other = nullptr;
    if constexpr (std::is_same_v<T, double>) ASSERT_EQ(DAXOS_FIRSRInit_32f(std::vector<float>(L, 1.f).data(), L, 20, 1, &other), 0);
    else ASSERT_EQ(DAXOS_FIRSRInit_64f(std::vector<double>(L, 1.0).data(), L, 20, 1, &other), 0);
    EXPECT_EQ(A::run(src.data(), dst.data(), 4, other, dly.data(), dd.data()), 21);
    EXPECT_TRUE(dst.untouched());
    EXPECT_TRUE(dd.untouched());
    EXPECT_EQ(DAXOS_FIRSRRelease_32f(other) == 0 || DAXOS_FIRSRRelease_64f(other) == 0, true);
    EXPECT_EQ(A::run(src.data(), dst.data(), 20, sp.p, dly.data(), dd.data()), 0);  // maxLen itself
    EXPECT_EQ(A::rel(nullptr), 0);
}

// ---- Init --------------------------------------------------------------------

DaxoFirSrSpec* make32f(int L, int maxLen, int alg, DaxoStatus* st = nullptr) {
    std::vector<float> h(std::max(L, 1), 0.25f);
    DaxoFirSrSpec* p = nullptr;
    const DaxoStatus s = DAXOS_FIRSRInit_32f(h.data(), L, maxLen, alg, &p);
    if (st) *st = s;
    return p;
}

TEST(FirSrInit, AutomaticChoice) {
    struct Case { int L, maxLen, alg; };
    for (const Case c : {Case{96, 5120, DAXO_ALG_FFT}, Case{95, 5120, DAXO_ALG_DIRECT}, Case{96, 5119, DAXO_ALG_DIRECT}}) {
        DaxoFirSrSpec* p = make32f(c.L, c.maxLen, DAXO_ALG_AUTO);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->algType, c.alg) << c.L << " " << c.maxLen;
        DAXOS_FIRSRRelease_32f(p);
    }
    std::vector<Daxo32fc> hc(32, Daxo32fc{0.5f, 0.f});
    for (int L : {31, 32}) {
        DaxoFirSrSpec* p = nullptr;
        ASSERT_EQ(DAXOS_FIRSRInit_32fc(hc.data(), L, 5120, DAXO_ALG_AUTO, &p), 0);
        EXPECT_EQ(p->algType, L == 32 ? DAXO_ALG_FFT : DAXO_ALG_DIRECT);
        EXPECT_EQ(p->algType == DAXO_ALG_FFT, p->planForward != nullptr);
        DAXOS_FIRSRRelease_32fc(p);
    }
}

TEST(FirSrInit, FftLengths) {
    struct Case { int L, maxLen, N; };
    for (const Case c : {Case{1, 1, 2}, Case{1, 2, 2}, Case{1, 3, 4}, Case{64, 65, 128}, Case{64, 66, 256}, Case{100, 10000, 512}}) {
        DaxoFirSrSpec* p = make32f(c.L, c.maxLen, DAXO_ALG_FFT);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->fftLen, c.N) << c.L << " " << c.maxLen;
        DAXOS_FIRSRRelease_32f(p);
    }
}

TEST(FirSrInit, UnitTapSpectrumIsOne) {
    const float one = 1.0f;
    DaxoFirSrSpec* p = nullptr;
    ASSERT_EQ(DAXOS_FIRSRInit_32f(&one, 1, 3, DAXO_ALG_FFT, &p), 0);
    const auto* h = static_cast<const Daxo32fc*>(p->spectrum);
    for (int k = 0; k <= p->fftLen / 2; ++k) {
        EXPECT_EQ(h[k].re, 1.0f);
        EXPECT_EQ(h[k].im, 0.0f);
    }
    DAXOS_FIRSRRelease_32f(p);
    const Daxo64fc onec{1.0, 0.0};
    ASSERT_EQ(DAXOS_FIRSRInit_64fc(&onec, 1, 3, DAXO_ALG_FFT, &p), 0);
    const auto* hc = static_cast<const Daxo64fc*>(p->spectrum);
    for (int k = 0; k < p->fftLen; ++k) {
        EXPECT_EQ(hc[k].re, 1.0);
        EXPECT_EQ(hc[k].im, 0.0);
    }
    DAXOS_FIRSRRelease_64fc(p);
}

TEST(FirSrInit, StatusOrder) {
    const float h[4] = {1, 2, 3, 4};
    DaxoFirSrSpec* p = reinterpret_cast<DaxoFirSrSpec*>(uintptr_t(0x1234));
    EXPECT_EQ(DAXOS_FIRSRInit_32f(nullptr, 0, 0, 9, &p), 1);
    EXPECT_EQ(DAXOS_FIRSRInit_32f(h, 4, 4, 1, nullptr), 1);
    EXPECT_EQ(DAXOS_FIRSRInit_32f(h, 0, 0, 9, &p), 2);
    EXPECT_EQ(DAXOS_FIRSRInit_32f(h, 536870912, 0, 9, &p), 202);
    EXPECT_EQ(DAXOS_FIRSRInit_32f(h, 4, 0, 9, &p), 2);
    EXPECT_EQ(DAXOS_FIRSRInit_32f(h, 4, 4, 3, &p), 406);
    EXPECT_EQ(DAXOS_FIRSRInit_32f(h, 4, 4, -1, &p), 406);
    // direct bound: maxLen >= 2^29 - 1 - tapsLen; the FFT form refuses what
    // the automatic choice falls back from
    EXPECT_EQ(DAXOS_FIRSRInit_32f(h, 4, 536870911 - 4, 1, &p), 202);
    EXPECT_EQ(DAXOS_FIRSRInit_64f(reinterpret_cast<const double*>(h), 2, 268435455 - 2, 1, &p), 202);
    EXPECT_EQ(DAXOS_FIRSRInit_32f(h, 4, 536870911 - 4, 2, &p), 202);
    EXPECT_EQ(p, reinterpret_cast<DaxoFirSrSpec*>(uintptr_t(0x1234)));
    EXPECT_EQ(DAXOS_FIRSRRelease_32f(nullptr), 0);
    EXPECT_EQ(DAXOS_FIRSRRelease32f_32fc(nullptr), 0);
}

// ---- 16-bit outputs ------------------------------------------------------------

// One rule in block outputs, in the outputs after the last block and on the
// FFT path: ties to even, saturation, NaN gives 0.
TEST(FirSr16s, RoundingSaturationNaN) {
    // tap 0.5: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2, 1.5 -> 2, 0.5 -> 0, -3.5 -> -4,
    // 4.5 -> 4, 5.5 -> 6, -1.5 -> -2; 21 outputs: one block of 16 and 5 after it
    const std::vector<int16_t> src = {5, 7, -5, 3, 1, -7, 9, 11, -3, 5, 7, -5, 3, 1, -7, 9, 5, 7, -5, 11, -3};
    const std::vector<int16_t> want = {2, 4, -2, 2, 0, -4, 4, 6, -2, 2, 4, -2, 2, 0, -4, 4, 2, 4, -2, 6, -2};
    const int n = int(src.size());
    for (int alg : {DAXO_ALG_DIRECT, DAXO_ALG_FFT}) {
        const float half = 0.5f;
        DaxoFirSrSpec* p = nullptr;
        ASSERT_EQ(DAXOS_FIRSRInit_32f(&half, 1, 64, alg, &p), 0);
        std::vector<int16_t> dst(n);
        ASSERT_EQ(DAXOS_FIRSR_16s(src.data(), dst.data(), n, p, nullptr, nullptr), 0);
        for (int i = 0; i < n; ++i) EXPECT_EQ(dst[i], want[i]) << "alg " << alg << " i " << i;
        DAXOS_FIRSRRelease_32f(p);
        // saturation: 40000 and -40000
        const float two = 2.0f;
        ASSERT_EQ(DAXOS_FIRSRInit_32f(&two, 1, 64, alg, &p), 0);
        std::vector<int16_t> big(n, 20000), out(n);
        big[3] = -20001;
        ASSERT_EQ(DAXOS_FIRSR_16s(big.data(), out.data(), n, p, nullptr, nullptr), 0);
        for (int i = 0; i < n; ++i) EXPECT_EQ(out[i], i == 3 ? -32768 : 32767) << i;
        DAXOS_FIRSRRelease_32f(p);
        // NaN taps: 0 everywhere
        const float nan = std::numeric_limits<float>::quiet_NaN();
        ASSERT_EQ(DAXOS_FIRSRInit_32f(&nan, 1, 64, alg, &p), 0);
        ASSERT_EQ(DAXOS_FIRSR_16s(big.data(), out.data(), n, p, nullptr, nullptr), 0);
        for (int i = 0; i < n; ++i) EXPECT_EQ(out[i], 0) << i;
        const Daxo32fc nanc{nan, -nan};
        DaxoFirSrSpec* q = nullptr;
        ASSERT_EQ(DAXOS_FIRSRInit_32fc(&nanc, 1, 64, alg, &q), 0);
        std::vector<Daxo16sc> cs(n, Daxo16sc{3, -4}), co(n, Daxo16sc{9, 9});
        ASSERT_EQ(DAXOS_FIRSR_16sc(cs.data(), co.data(), n, q, nullptr, nullptr), 0);
        for (int i = 0; i < n; ++i) EXPECT_TRUE(co[i].re == 0 && co[i].im == 0) << i;
        DAXOS_FIRSRRelease_32fc(q);
        DAXOS_FIRSRRelease_32f(p);
    }
}

}  // namespace
