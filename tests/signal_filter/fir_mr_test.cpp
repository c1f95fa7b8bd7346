// Multirate FIR filters: every member against a long-double zero-stuff,
// filter and decimate model and (bit for bit) against the fused chain of the
// same terms ordered by brute force, oldest sample first; the documented
// examples; the phase table; calls chained through the delay lines; the
// single-rate filter at U = D = 1; the statuses with nothing written.
// White-box: reads the phase table.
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

// Declared only. Each specialization below binds one member's Init, Release and filter function to
// the common names init, rel and run that the typed tests call.
template <class D, class T> struct Api;
#define FIR_API(D, T, I, R, F)                                   \
    template <> struct Api<D, T> {                               \
        static DaxoStatus init(const T* t, int l, int u, int up, int d, int dp, DaxoFirMrSpec** p) { return I(t, l, u, up, d, dp, p); } \
        static DaxoStatus rel(DaxoFirMrSpec* s) { return R(s); } \
        static DaxoStatus run(const D* s, D* d, int n, DaxoFirMrSpec* sp, const D* ds, D* dd) { return F(s, d, n, sp, ds, dd); } \
    };
// The 16-bit members reuse the float and complex-float Init and Release; only their filter
// function differs.
FIR_API(float, float, DAXOS_FIRMRInit_32f, DAXOS_FIRMRRelease_32f, DAXOS_FIRMR_32f)
FIR_API(double, double, DAXOS_FIRMRInit_64f, DAXOS_FIRMRRelease_64f, DAXOS_FIRMR_64f)
FIR_API(Daxo32fc, Daxo32fc, DAXOS_FIRMRInit_32fc, DAXOS_FIRMRRelease_32fc, DAXOS_FIRMR_32fc)
FIR_API(Daxo64fc, Daxo64fc, DAXOS_FIRMRInit_64fc, DAXOS_FIRMRRelease_64fc, DAXOS_FIRMR_64fc)
FIR_API(Daxo32fc, float, DAXOS_FIRMRInit32f_32fc, DAXOS_FIRMRRelease32f_32fc, DAXOS_FIRMR32f_32fc)
FIR_API(int16_t, float, DAXOS_FIRMRInit_32f, DAXOS_FIRMRRelease_32f, DAXOS_FIRMR_16s)
FIR_API(Daxo16sc, Daxo32fc, DAXOS_FIRMRInit_32fc, DAXOS_FIRMRRelease_32fc, DAXOS_FIRMR_16sc)
#undef FIR_API

using Members = MembersOf<Api>;


// L taps; upsampling by U with phase up; downsampling by D with phase dp.
struct Geometry { int L, U, up, D, dp; };

// Rounds toward minus infinity. For example, floordiv(-1, 3) = -1 and floordiv(-3, 3) = -1, where
// plain division would give 0 and -1.
int floordiv(long long a, long long b) { return int(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// The terms of output n by brute force over the taps: tap k meets the
// zero-stuffed position i = n*D + dp - k, non-zero when i = m*U + up; the
// terms ordered by the sample index m, oldest first. x(m) is the stream
// with the delay line at m < 0.
struct Term { int k, m; };
// The double modulo makes the divisibility test hold for negative i too. Example: L = 4, U = 2, up
// = 0, D = 1, dp = 0 and n = 1 keeps k = 1 (i = 0, m = 0) and k = 3 (i = -2, m = -1). Two taps
// that differ by a multiple of U always land on different m, so no two terms of an output share m
// and the sort order is fully determined.
std::vector<Term> terms(const Geometry& g, int n) {
    std::vector<Term> t;
    for (int k = 0; k < g.L; ++k) {
        const long long i = (long long)n * g.D + g.dp - k - g.up;
        if (((i % g.U) + g.U) % g.U == 0) t.push_back({k, floordiv(i, g.U)});
    }
    std::sort(t.begin(), t.end(), [](const Term& a, const Term& b) { return a.m < b.m; });
    return t;
}

// x(m) for m >= -R: the delay line (R samples, oldest first) then src.
template <class D> struct Stream {
    std::vector<calc_t<D>> s;
    int R;
    // Offsetting by R maps m = -R, the oldest delay-line sample, to element 0.
    calc_t<D> operator()(int m) const { return s[std::size_t(m + R)]; }
};
// A null delay line yields R zeros. Every value is widened to the computation type, so 16-bit data
// is compared as float.
template <class D> Stream<D> stream(const D* dly, int R, const std::vector<D>& src) {
    Stream<D> st{{}, R};
    for (int i = 0; i < R; ++i) st.s.push_back(dly ? up(dly[i]) : calc_t<D>{});
    for (const D& x : src) st.s.push_back(up(x));
    return st;
}

// Machine epsilon of the scalar part of the computation type, for example float for Daxo32fc and
// int16_t members.
template <class D> long double eps() { return std::numeric_limits<part_t<calc_t<D>>>::epsilon(); }

template <class M> class FirMr : public ::testing::Test {};
TYPED_TEST_SUITE(FirMr, Members);

// Random factors 1-7, phases and tap counts (below U, not multiples of U):
// bit for bit the ordered chain, close to long double; dlyDst the tail.
TYPED_TEST(FirMr, MatchesBruteForce) {
    using D = typename TypeParam::D;
    using T = typename TypeParam::T;
    using A = typename TypeParam::A;
    std::mt19937 rng(77);
    for (int trial = 0; trial < 40; ++trial) {
        Geometry g;
        g.U = 1 + int(rng() % 7);
        g.D = 1 + int(rng() % 7);
        g.up = int(rng() % g.U);
        g.dp = int(rng() % g.D);
        const int choice = int(rng() % 4);
        // Choice 0 keeps L at most U, so the delay line is one sample. Choice 1 gives one phase a
        // single tap more than the others.
        g.L = choice == 0 ? 1 + int(rng() % g.U) : choice == 1 ? g.U * (1 + int(rng() % 5)) + 1 : 1 + int(rng() % 60);
        // Delay-line length in input samples: ceil(L / U).
        const int R = (g.L + g.U - 1) / g.U;
        const int iters = 1 + int(rng() % 30);
        const auto h = rnd_vec<T>(g.L, 100 + trial);
        // Each block consumes D inputs and yields U outputs; run's length argument counts blocks.
        const auto src = rnd_vec<D>(std::size_t(iters) * g.D, 200 + trial, 300);
        const auto dly = rnd_vec<D>(R, 300 + trial, 300);
        // Every fifth trial passes a null delay line, which must act as zeros.
        const bool null_dly = trial % 5 == 0;
        Spec<A, DaxoFirMrSpec> sp;
        ASSERT_EQ(A::init(h.data(), g.L, g.U, g.up, g.D, g.dp, &sp.p), 0);
        const int nOut = iters * g.U;
        Guarded<D> dst(nOut), dd(R);
        ASSERT_EQ(A::run(src.data(), dst.data(), iters, sp.p, null_dly ? nullptr : dly.data(), dd.data()), 0);
        EXPECT_TRUE(dst.guards_intact());
        EXPECT_TRUE(dd.guards_intact());
        const auto x = stream<D>(null_dly ? nullptr : dly.data(), R, src);
        for (int n = 0; n < nOut; ++n) {
            calc_t<D> acc{};
            LC ref = 0;
            long double a = 0;
            for (const Term& t : terms(g, n)) {
                // Every term's sample lies within the delay line and the source that were passed.
                ASSERT_GE(t.m, -R);
                ASSERT_LT(t.m, iters * g.D);
                chain_term(acc, h[t.k], x(t.m));
                ref += ld(h[t.k]) * ld(x(t.m));
                a += mag(h[t.k]) * mag(x(t.m));
            }
            // The chain is accumulated in the computation type, in oldest-first order, and then
            // narrowed by the 16-bit rule. This must equal the filter's output exactly.
            ASSERT_TRUE(same(dst[n], down<D>(acc))) << "trial " << trial << " U " << g.U << " D " << g.D << " L " << g.L << " n " << n;
            // For 16-bit data the narrowing adds up to 0.5 per part, or about 0.71 in complex
            // magnitude when both parts round by 0.5.
            if constexpr (std::is_same_v<calc_t<D>, D>) EXPECT_LE(std::abs(ld(dst[n]) - ref), 4 * R * eps<D>() * a + 1e-300L);
            else EXPECT_LE(std::abs(ld(dst[n]) - ref), (cplx<D> ? 0.71L : 0.5L) + 4 * R * eps<D>() * a);
        }
        // dlyDst holds the last R inputs, oldest first. When R exceeds the inputs of the call, the
        // earliest of these come from the incoming delay line.
        for (int i = 0; i < R; ++i) EXPECT_TRUE(same(up(dd[i]), x(iters * g.D - R + i))) << i;
    }
}

// Random splits into calls, the delay line passed through (NULL first, the
// same array in and out, calls shorter than the delay line): one call.
TYPED_TEST(FirMr, ChainedCallsEqualOneCall) {
    using D = typename TypeParam::D;
    using T = typename TypeParam::T;
    using A = typename TypeParam::A;
    // R is 13, 5 and 6. In the first geometry a one-block call consumes 2 inputs, fewer than R.
    for (const Geometry g : {Geometry{37, 3, 1, 2, 1}, Geometry{5, 1, 0, 4, 3}, Geometry{40, 7, 6, 5, 0}}) {
        const int R = (g.L + g.U - 1) / g.U, iters = 120;
        const auto h = rnd_vec<T>(g.L, 9);
        const auto src = rnd_vec<D>(std::size_t(iters) * g.D, 10, 300);
        Spec<A, DaxoFirMrSpec> sp;
        ASSERT_EQ(A::init(h.data(), g.L, g.U, g.up, g.D, g.dp, &sp.p), 0);
        std::vector<D> whole(std::size_t(iters) * g.U);
        // The reference passes no delay line in or out, so it starts from zeros just as the first
        // chained call does.
        ASSERT_EQ(A::run(src.data(), whole.data(), iters, sp.p, nullptr, nullptr), 0);
        std::mt19937 rng(g.L);
        for (int trial = 0; trial < 4; ++trial) {
            // Odd trials pass the same array as both input and output delay line. Even trials
            // write to d2 and copy it back before the next call.
            const bool shared = trial % 2 == 1;
            std::vector<D> out(whole.size()), d1(R), d2(R);
            for (int p = 0; p < iters;) {
                const int step = std::min(iters - p, 1 + int(rng() % 9));
                D* o = shared ? d1.data() : d2.data();
                ASSERT_EQ(A::run(src.data() + std::size_t(p) * g.D, out.data() + std::size_t(p) * g.U, step, sp.p,
                                 p == 0 ? nullptr : d1.data(), o), 0);
                if (!shared) d1 = d2;
                p += step;
            }
            for (std::size_t i = 0; i < out.size(); ++i) ASSERT_TRUE(same(out[i], whole[i])) << "L " << g.L << " output " << i;
        }
    }
}

TYPED_TEST(FirMr, FailuresWriteNothing) {
    using D = typename TypeParam::D;
    using T = typename TypeParam::T;
    using A = typename TypeParam::A;
    const auto h = rnd_vec<T>(6, 1);
    const auto src = rnd_vec<D>(40, 2);
    Spec<A, DaxoFirMrSpec> sp;
    // L = 6 and U = 2 give R = 3, matching dd.
    ASSERT_EQ(A::init(h.data(), 6, 2, 1, 3, 2, &sp.p), 0);
    Guarded<D> dst(40), dd(3);
    EXPECT_EQ(A::run(nullptr, dst.data(), 4, sp.p, nullptr, dd.data()), 1);
    EXPECT_EQ(A::run(src.data(), nullptr, 4, sp.p, nullptr, dd.data()), 1);
    // A null spec with a zero length reports the size error, so the length is checked before the
    // spec.
    EXPECT_EQ(A::run(src.data(), dst.data(), 0, nullptr, nullptr, dd.data()), 2);
    EXPECT_EQ(A::run(src.data(), dst.data(), -3, sp.p, nullptr, dd.data()), 2);
    EXPECT_EQ(A::run(src.data(), dst.data(), 4, nullptr, nullptr, dd.data()), 1);
    // Block counts this large are refused with an overflow status before anything is written.
    EXPECT_EQ(A::run(src.data(), dst.data(), 2147483647 / 3, sp.p, nullptr, dd.data()), 202);
    EXPECT_EQ(A::run(src.data(), dst.data(), 2147483647 / 2, sp.p, nullptr, dd.data()), 202);
    DaxoFirSrSpec* sr = nullptr;  // another family's record
    const float one = 1.0f;
    ASSERT_EQ(DAXOS_FIRSRInit_32f(&one, 1, 8, 1, &sr), 0);
    // A single-rate spec is rejected by its identifier.
    EXPECT_EQ(A::run(src.data(), dst.data(), 4, reinterpret_cast<DaxoFirMrSpec*>(sr), nullptr, dd.data()), 21);
    DAXOS_FIRSRRelease_32f(sr);
    DaxoFirMrSpec* other = nullptr;  // another row of the table
    // A multirate spec with the other tap precision is also rejected with status 21, so the spec's
    // own record is checked, not only its family.
    if constexpr (std::is_same_v<T, double>) ASSERT_EQ(DAXOS_FIRMRInit_32f(&one, 1, 1, 0, 1, 0, &other), 0);
    else ASSERT_EQ(DAXOS_FIRMRInit_64f(std::vector<double>(1, 1.0).data(), 1, 1, 0, 1, 0, &other), 0);
    EXPECT_EQ(A::run(src.data(), dst.data(), 4, other, nullptr, dd.data()), 21);
    EXPECT_TRUE(dst.untouched());
    EXPECT_TRUE(dd.untouched());
    // The first Release that accepts the spec frees it; || skips the second call once the first
    // succeeds.
    EXPECT_TRUE(DAXOS_FIRMRRelease_32f(other) == 0 || DAXOS_FIRMRRelease_64f(other) == 0);
    EXPECT_EQ(A::rel(nullptr), 0);
}

// ---- examples, table and statuses ---------------------------------------------

TEST(FirMrExamples, UpAndDown) {
    // Example one: y[2] = h0 x1 + h2 x0 = 2 + 1 = 3. Example two: y[n] = x[2n] + x[2n-1]. Example
    // three: dp = 1 shifts to x[2n+1] + x[2n], giving 2 + 1 and 4 + 3.
    struct Case { int L, U, up, D, dp; std::vector<float> h, x, want; };
    const std::vector<Case> cases = {
        {4, 2, 0, 1, 0, {1, 1, 1, 1}, {1, 2, 3}, {1, 1, 3, 3, 5, 5}},
        {2, 1, 0, 2, 0, {1, 1}, {1, 2, 3, 4}, {1, 5}},
        {2, 1, 0, 2, 1, {1, 1}, {1, 2, 3, 4}, {3, 7}},
    };
    for (const Case& c : cases) {
        DaxoFirMrSpec* p = nullptr;
        ASSERT_EQ(DAXOS_FIRMRInit_32f(c.h.data(), c.L, c.U, c.up, c.D, c.dp, &p), 0);
        std::vector<float> y(c.want.size());
        // The length is in blocks: x.size() / D.
        ASSERT_EQ(DAXOS_FIRMR_32f(c.x.data(), y.data(), int(c.x.size()) / c.D, p, nullptr, nullptr), 0);
        EXPECT_EQ(y, c.want);
        DAXOS_FIRMRRelease_32f(p);
    }
}

TEST(FirMrExamples, PhaseTable) {
    const float h[7] = {10, 11, 12, 13, 14, 15, 16};  // h0 ... h6
    DaxoFirMrSpec* p = nullptr;
    ASSERT_EQ(DAXOS_FIRMRInit_32f(h, 7, 3, 1, 2, 1, &p), 0);
    // Column j serves the outputs n with n mod 3 = j, and row 0 holds the oldest sample's tap.
    // Here i = 2n - k. For n = 1 that keeps k = 5 and k = 2, which fill rows 1 and 2 and leave a
    // zero in row 0. For n = 0 it keeps k = 6, 3 and 0.
    const float want[3][3] = {{16, 0, 0}, {13, 15, 14}, {10, 12, 11}};  // rows 0, 1, 2
    for (int r = 0; r < 3; ++r) {
        // White-box read of the spec's internal rows.
        const float* row = static_cast<const float*>(p->phaseTable[r]);
        for (int j = 0; j < 3 + 15; ++j) EXPECT_EQ(row[j], want[r][j % 3]) << r << " " << j;  // periodic
    }
    DAXOS_FIRMRRelease_32f(p);
    // double rows: 7 periodic entries; U = 1 repeats one tap
    const double hd[3] = {1, 2, 3};
    DaxoFirMrSpec* q = nullptr;
    ASSERT_EQ(DAXOS_FIRMRInit_64f(hd, 3, 1, 0, 4, 2, &q), 0);
    for (int r = 0; r < 3; ++r)
        for (int j = 0; j < 8; ++j) EXPECT_EQ(static_cast<const double*>(q->phaseTable[r])[j], hd[2 - r]);
    DAXOS_FIRMRRelease_64f(q);
}

// U = D = 1: the single-rate direct chain, bit for bit.
TEST(FirMrExamples, UnitFactorsAreTheSingleRateFilter) {
    const auto h = rnd_vec<float>(33, 4);
    const auto x = rnd_vec<float>(200, 5);
    DaxoFirMrSpec* mr = nullptr;
    DaxoFirSrSpec* sr = nullptr;
    ASSERT_EQ(DAXOS_FIRMRInit_32f(h.data(), 33, 1, 0, 1, 0, &mr), 0);
    ASSERT_EQ(DAXOS_FIRSRInit_32f(h.data(), 33, 200, DAXO_ALG_DIRECT, &sr), 0);
    std::vector<float> a(200), b(200);
    ASSERT_EQ(DAXOS_FIRMR_32f(x.data(), a.data(), 200, mr, nullptr, nullptr), 0);
    ASSERT_EQ(DAXOS_FIRSR_32f(x.data(), b.data(), 200, sr, nullptr, nullptr), 0);
    EXPECT_EQ(std::memcmp(a.data(), b.data(), sizeof(float) * 200), 0);
    DAXOS_FIRMRRelease_32f(mr);
    DAXOS_FIRSRRelease_32f(sr);
}

// 16-bit: ties to even, NaN gives 0, in block outputs and after them.
TEST(FirMrExamples, Sixteen) {
    const float half = 0.5f, nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<int16_t> x(21, 5), y(21);
    x[3] = -7;
    x[18] = -7;
    DaxoFirMrSpec* p = nullptr;
    ASSERT_EQ(DAXOS_FIRMRInit_32f(&half, 1, 1, 0, 1, 0, &p), 0);
    ASSERT_EQ(DAXOS_FIRMR_16s(x.data(), y.data(), 21, p, nullptr, nullptr), 0);
    // The tap 0.5 makes 5 into 2.5, which rounds to 2, and -7 into -3.5, which rounds to -4; both
    // ties go to the even value.
    for (int i = 0; i < 21; ++i) EXPECT_EQ(y[i], (i == 3 || i == 18) ? -4 : 2) << i;
    DAXOS_FIRMRRelease_32f(p);
    ASSERT_EQ(DAXOS_FIRMRInit_32f(&nan, 1, 1, 0, 1, 0, &p), 0);
    ASSERT_EQ(DAXOS_FIRMR_16s(x.data(), y.data(), 21, p, nullptr, nullptr), 0);
    // A NaN tap makes every product NaN, and the 16-bit rule maps NaN to 0.
    for (int i = 0; i < 21; ++i) EXPECT_EQ(y[i], 0) << i;
    DAXOS_FIRMRRelease_32f(p);
}

TEST(FirMrInit, StatusOrder) {
    const float h[4] = {1, 2, 3, 4};
    DaxoFirMrSpec* p = reinterpret_cast<DaxoFirMrSpec*>(uintptr_t(0x1234));
    // Null pointers are reported first, ahead of the zero length, factors and phases that are also
    // bad.
    EXPECT_EQ(DAXOS_FIRMRInit_32f(nullptr, 0, 0, 5, 0, 5, &p), 1);
    EXPECT_EQ(DAXOS_FIRMRInit_32f(h, 4, 1, 0, 1, 0, nullptr), 1);
    EXPECT_EQ(DAXOS_FIRMRInit_32f(h, 0, 0, 5, 0, 5, &p), 2);
    // U = 0 reports the factor error although up = 5 is also out of range, so factors are checked
    // before phases.
    EXPECT_EQ(DAXOS_FIRMRInit_32f(h, 4, 0, 5, 1, 0, &p), 407);
    EXPECT_EQ(DAXOS_FIRMRInit_32f(h, 4, 1, 0, 0, 0, &p), 407);
    // A phase must lie in [0, factor): up = U and negative phases are refused.
    EXPECT_EQ(DAXOS_FIRMRInit_32f(h, 4, 2, 2, 1, 0, &p), 408);
    EXPECT_EQ(DAXOS_FIRMRInit_32f(h, 4, 2, 0, 3, -1, &p), 408);
    EXPECT_EQ(DAXOS_FIRMRInit_32f(h, 4, 2, -1, 3, 0, &p), 408);
    EXPECT_EQ(DAXOS_FIRMRInit_32f(h, 536870911, 1, 0, 1, 0, &p), 202);
    EXPECT_EQ(DAXOS_FIRMRInit_32fc(reinterpret_cast<const Daxo32fc*>(h), 268435455, 1, 0, 1, 0, &p), 202);
    EXPECT_EQ(DAXOS_FIRMRInit_32f(h, 4, 1, 0, 2147483647, 0, &p), 202);
    EXPECT_EQ(DAXOS_FIRMRInit_32f(h, 4, 2147483647, 0, 1, 0, &p), 202);
    // Each factor fits in int, but 46341 squared is 2147488281, above the int maximum of
    // 2147483647.
    EXPECT_EQ(DAXOS_FIRMRInit_32f(h, 4, 46341, 0, 46341, 0, &p), 202);
    // No failed Init wrote to the caller's pointer.
    EXPECT_EQ(p, reinterpret_cast<DaxoFirMrSpec*>(uintptr_t(0x1234)));
    EXPECT_EQ(DAXOS_FIRMRRelease_32f(nullptr), 0);
    EXPECT_EQ(DAXOS_FIRMRRelease32f_32fc(nullptr), 0);
}

}  // namespace
