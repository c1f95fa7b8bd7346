// Stage kernels: every radix-2 variant against a scalar model of the stage
// contract (bit for bit), the kernel lookups, the generic stage against a
// long-double DFT, radix-2 chains against the DFT, and golden hashes that
// pin the radix-2 results so that the x86-64 and AArch64 builds agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "fft/dft_reference.h"
#include "fft/kernels/stage_kernels.h"
#include "fft/stage.h"
#include "fft/twiddle.h"

namespace {

using fft_test::ldc;

bool same_bits(const std::vector<fft_complex>& a, const std::vector<fft_complex>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(fft_complex)) == 0;
}

// Exactly representable test values, with zeros of both signs mixed in so
// that the sign-of-zero rules of the twiddle product are exercised.
std::vector<fft_complex> test_values(size_t count, uint32_t seed)
{
    std::mt19937 gen(seed);
    std::vector<fft_complex> v(count);
    for (auto& c : v) {
        const uint32_t r = gen();
        auto val = [&](uint32_t bits) -> fft_real {
            switch (bits % 16) {
            case 0: return fft_real(0);
            case 1: return -fft_real(0);
            default: return fft_real(int(bits % 4001) - 2000) / fft_real(1024);
            }
        };
        c.re = val(r & 0xffff);
        c.im = val(r >> 16);
    }
    return v;
}

// ---- scalar model of the contract -------------------------------------------

// x·w: each component's first product rounded alone (float build: fused onto
// +0), the second product fused in.
fft_complex model_twiddle(fft_complex x, fft_complex w)
{
#if DAXO_FFT_DOUBLE
    const fft_real re1 = x.re * w.re, im1 = x.re * w.im;
#else
    const fft_real re1 = std::fma(x.re, w.re, 0.0f), im1 = std::fma(x.re, w.im, 0.0f);
#endif
    return {std::fma(-x.im, w.im, re1), std::fma(x.im, w.re, im1)};
}

enum class Pos { First, Middle, Last };

// One radix-2 stage on one transform whose elements are `base` apart from
// the array start; tw holds one value per group (plain and interleaved
// layouts coincide for radix 2).
void model_radix2(Pos pos, uint64_t D, uint64_t m, int64_t is, int64_t os, const fft_complex* tw,
                  const fft_complex* src, fft_complex* dst)
{
    for (uint64_t j = 0; j < D; ++j)
        for (uint64_t k = 0; k < m; ++k) {
            const fft_complex x0 = src[int64_t(j * 2 * m + k) * is];
            fft_complex t = src[int64_t(j * 2 * m + m + k) * is];
            const bool multiply = pos == Pos::Last || (pos == Pos::Middle && j > 0);
            if (multiply) t = model_twiddle(t, tw[j]);
            dst[int64_t(j * m + k) * os] = {x0.re + t.re, x0.im + t.im};
            dst[int64_t(D * m + j * m + k) * os] = {x0.re - t.re, x0.im - t.im};
        }
}

struct KernelCase {
    StageKernelKind kind;
    uint64_t D, m;
    int64_t is, os;
};

Pos pos_of(StageKernelKind kind)
{
    switch (kind) {
    case STAGE_FIRST_PAIR:
    case STAGE_FIRST_CONTIG:
    case STAGE_FIRST_STRIDED: return Pos::First;
    case STAGE_MIDDLE_PAIR:
    case STAGE_MIDDLE_CONTIG: return Pos::Middle;
    default: return Pos::Last;
    }
}

bool is_pair(StageKernelKind kind)
{
    return kind == STAGE_FIRST_PAIR || kind == STAGE_MIDDLE_PAIR || kind == STAGE_LAST_PAIR;
}

std::vector<KernelCase> kernel_cases()
{
    std::vector<KernelCase> c = {
        {STAGE_FIRST_CONTIG, 1, 1, 1, 1},   {STAGE_FIRST_CONTIG, 1, 2, 1, 1},   {STAGE_FIRST_CONTIG, 1, 3, 1, 1},
        {STAGE_FIRST_CONTIG, 1, 7, 1, 1},   {STAGE_FIRST_CONTIG, 1, 8, 1, 1},   {STAGE_FIRST_STRIDED, 1, 1, 2, 3},
        {STAGE_FIRST_STRIDED, 1, 5, 2, 3},  {STAGE_FIRST_STRIDED, 1, 6, 1, 4},  {STAGE_FIRST_STRIDED, 1, 4, 3, 1},
        {STAGE_MIDDLE_CONTIG, 1, 4, 1, 1},  {STAGE_MIDDLE_CONTIG, 2, 3, 1, 1},  {STAGE_MIDDLE_CONTIG, 4, 8, 1, 1},
        {STAGE_MIDDLE_CONTIG, 3, 5, 1, 1},  {STAGE_LAST_CONTIG, 1, 1, 1, 1},    {STAGE_LAST_CONTIG, 2, 1, 1, 1},
        {STAGE_LAST_CONTIG, 3, 1, 1, 1},    {STAGE_LAST_CONTIG, 8, 1, 1, 1},    {STAGE_LAST_CONTIG, 9, 1, 1, 1},
        {STAGE_LAST_STRIDED, 1, 1, 1, 3},   {STAGE_LAST_STRIDED, 4, 1, 2, 2},   {STAGE_LAST_STRIDED, 5, 1, 3, 1},
    };
#if !DAXO_FFT_DOUBLE
    const std::vector<KernelCase> pairs = {
        {STAGE_FIRST_PAIR, 1, 3, 2, 2},  {STAGE_FIRST_PAIR, 1, 4, 3, 2}, {STAGE_MIDDLE_PAIR, 2, 3, 2, 2},
        {STAGE_MIDDLE_PAIR, 4, 2, 2, 2}, {STAGE_LAST_PAIR, 3, 1, 2, 2},  {STAGE_LAST_PAIR, 4, 1, 2, 3},
    };
    c.insert(c.end(), pairs.begin(), pairs.end());
#endif
    return c;
}

// Runs the table's kernel for a case and returns dst (prefilled with a
// sentinel, so stray writes show).
std::vector<fft_complex> run_case(const KernelCase& c, bool backward, const std::vector<fft_complex>& src,
                                  const std::vector<fft_complex>& tw, size_t dst_len, bool model)
{
    std::vector<fft_complex> dst(dst_len, fft_complex{fft_real(99), fft_real(-99)});
    if (model) {
        model_radix2(pos_of(c.kind), c.D, c.m, c.is, c.os, tw.data(), src.data(), dst.data());
        if (is_pair(c.kind))
            model_radix2(pos_of(c.kind), c.D, c.m, c.is, c.os, tw.data(), src.data() + 1, dst.data() + 1);
        return dst;
    }
    const int index = stage_table_index(c.kind, backward);
    EXPECT_GE(index, 0);
    const StageKernelFn fn = stage_kernel_tables[index][1];
    EXPECT_NE(fn, nullptr);
    StageDescriptor st{};
    st.kernel = fn;
    st.remaining = c.m;
    st.prior = c.D;
    st.istride = c.is;
    st.ostride = c.os;
    st.twiddles = pos_of(c.kind) == Pos::First ? nullptr : tw.data();
    st.radix = 2;
    st.sign = backward ? 1 : -1;
    fn(&st, src.data(), dst.data());
    return dst;
}

TEST(Radix2Kernels, EveryVariantMatchesScalarModelBitForBit)
{
    uint32_t seed = 1;
    for (const KernelCase& c : kernel_cases()) {
        const uint64_t n = c.D * 2 * c.m;
        const size_t src_len = size_t(n) * size_t(c.is) + 2, dst_len = size_t(n) * size_t(c.os) + 2;
        const auto src = test_values(src_len, seed++);
        const auto tw = test_values(c.D, seed++);  // group 0 not 1: shows whether it is read
        for (bool backward : {false, true}) {
            const auto got = run_case(c, backward, src, tw, dst_len, false);
            const auto want = run_case(c, backward, src, tw, dst_len, true);
            EXPECT_TRUE(same_bits(got, want)) << "kind " << c.kind << " D " << c.D << " m " << c.m << " is " << c.is
                                              << " os " << c.os << " backward " << backward;
        }
    }
}

TEST(Radix2Kernels, FirstStageInPlaceEqualsOutOfPlace)
{
    for (const KernelCase& c : kernel_cases()) {
        if (pos_of(c.kind) != Pos::First) continue;
        const int64_t s = std::max(c.is, c.os);
        KernelCase e = c;
        e.is = e.os = s;
        const size_t len = size_t(2 * c.m) * size_t(s) + 2;
        const auto src = test_values(len, 77);
        const auto out = run_case(e, false, src, {}, len, false);
        std::vector<fft_complex> buf = src;
        StageDescriptor st{};
        st.remaining = e.m;
        st.prior = 1;
        st.istride = st.ostride = s;
        st.radix = 2;
        stage_kernel_tables[stage_table_index(e.kind, false)][1](&st, buf.data(), buf.data());
        // Positions the stage owns hold the out-of-place result, all others
        // keep the input.
        std::vector<bool> owned(len, false);
        for (uint64_t i = 0; i < 2 * e.m; ++i) {
            owned[size_t(int64_t(i) * s)] = true;
            if (is_pair(e.kind)) owned[size_t(int64_t(i) * s) + 1] = true;
        }
        for (size_t i = 0; i < len; ++i) {
            const fft_complex& want = owned[i] ? out[i] : src[i];
            EXPECT_EQ(0, std::memcmp(&want, &buf[i], sizeof(fft_complex))) << "kind " << e.kind << " i " << i;
        }
    }
}

// ---- lookups ---------------------------------------------------------------

FftPlan lookup_plan(int64_t sign, int64_t is, int64_t os, bool pair)
{
    FftPlan p{};
    p.kind = FFT_KIND_C2C;
    p.sign = sign;
    p.rank = 1;
    p.dims[0] = {64, is, os};
    if (pair) {
        p.howmany_rank = 1;
        p.howmany_dims[0] = {2, 1, 1};
    }
    return p;
}

TEST(Lookups, RadicesWithoutKernelsGiveNull)
{
    const FftPlan p = lookup_plan(-1, 1, 1, false);
    for (uint64_t r : {0ull, 1ull, 14ull, 15ull, 18ull, 20ull, 22ull, 24ull, 28ull, 30ull, 32ull, 36ull, 38ull, 41ull,
                       1000ull}) {
        EXPECT_EQ(lookup_first_stage_kernel(&p, r), nullptr) << r;
        EXPECT_EQ(lookup_middle_stage_kernel(&p, r), nullptr) << r;
        EXPECT_EQ(lookup_last_stage_kernel(&p, r), nullptr) << r;
        EXPECT_EQ(lookup_middle_stage_kernel_plain(&p, r), nullptr) << r;
        EXPECT_EQ(lookup_last_stage_kernel_plain(&p, r), nullptr) << r;
    }
}

TEST(Lookups, RouteBySignStridesAndPair)
{
    FftPlan p = lookup_plan(-1, 1, 1, false);
    EXPECT_EQ(lookup_first_stage_kernel(&p, 2), &stage_first_r2_fwd_contig);
    EXPECT_EQ(lookup_middle_stage_kernel(&p, 2), &stage_middle_r2_fwd_contig);
    EXPECT_EQ(lookup_last_stage_kernel(&p, 2), &stage_last_r2_fwd_contig);

    p = lookup_plan(-1, 2, 1, false);
    EXPECT_EQ(lookup_first_stage_kernel(&p, 2), &stage_first_r2_fwd_strided);
    EXPECT_EQ(lookup_middle_stage_kernel(&p, 2), &stage_middle_r2_fwd_contig);
    EXPECT_EQ(lookup_last_stage_kernel(&p, 2), &stage_last_r2_fwd_strided);
    EXPECT_EQ(lookup_last_stage_kernel_plain(&p, 2), &stage_last_r2_fwd_strided);

    for (int64_t sign : {int64_t(1), int64_t(2), int64_t(0)}) {  // every sign but -1 is backward
        p = lookup_plan(sign, 1, 1, false);
        EXPECT_EQ(lookup_first_stage_kernel(&p, 2), &stage_first_r2_bwd_contig);
        EXPECT_EQ(lookup_last_stage_kernel(&p, 2), &stage_last_r2_bwd_contig);
    }

    p = lookup_plan(-1, 2, 2, true);
#if !DAXO_FFT_DOUBLE
    EXPECT_EQ(lookup_first_stage_kernel(&p, 2), &stage_first_r2_fwd_pair);
    EXPECT_EQ(lookup_middle_stage_kernel(&p, 2), &stage_middle_r2_fwd_pair);
    EXPECT_EQ(lookup_last_stage_kernel(&p, 2), &stage_last_r2_fwd_pair);
#else
    EXPECT_EQ(lookup_first_stage_kernel(&p, 2), &stage_first_r2_fwd_strided);
    EXPECT_EQ(lookup_middle_stage_kernel(&p, 2), &stage_middle_r2_fwd_contig);
    EXPECT_EQ(lookup_last_stage_kernel(&p, 2), &stage_last_r2_fwd_strided);
#endif
    EXPECT_EQ(lookup_middle_stage_kernel_plain(&p, 2), &stage_middle_r2_fwd_contig);
    EXPECT_EQ(lookup_last_stage_kernel_plain(&p, 2), &stage_last_r2_fwd_strided);
}

// ---- generic stage ---------------------------------------------------------

// Reference of one stage in long double with the plain twiddle table.
std::vector<ldc> reference_stage(const StageDescriptor& st, const std::vector<fft_complex>& src)
{
    const uint64_t F = st.radix, D = st.prior, m = st.remaining;
    const int s = st.sign == 1 ? 1 : -1;
    const auto w = fft_test::roots(int64_t(F), s);
    std::vector<ldc> out(size_t(F * D * m) * size_t(st.ostride));
    for (uint64_t j = 0; j < D; ++j)
        for (uint64_t k = 0; k < m; ++k)
            for (uint64_t q = 0; q < F; ++q) {
                ldc acc = 0;
                for (uint64_t p = 0; p < F; ++p) {
                    const fft_complex x = src[size_t((j * F * m + p * m + k) * uint64_t(st.istride))];
                    ldc v(x.re, x.im);
                    if (D != 1 && p > 0) {
                        const fft_complex t = st.twiddles[j * (F - 1) + p - 1];
                        v *= ldc(t.re, t.im);
                    }
                    acc += v * w[size_t((p * q) % F)];
                }
                out[size_t((q * D * m + j * m + k) * uint64_t(st.ostride))] = acc;
            }
    return out;
}

TEST(GenericStage, MatchesLongDoubleDftForOddAndEvenRadices)
{
    const long double eps = std::numeric_limits<fft_real>::epsilon();
    for (uint64_t F : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 17, 37, 41}) {
        for (int64_t sign : {int64_t(-1), int64_t(1)}) {
            const uint64_t D = F > 16 ? 2 : 3, m = F > 16 ? 2 : 4;
            const int64_t is = 2, os = 3;
            const uint64_t n = D * F * m;
            auto src = fft_test::random_signal<fft_complex>(int64_t(n) * is, uint32_t(F * 10 + 7));
            std::vector<fft_complex> tw(D * (F > 1 ? F - 1 : 1));
            twiddles_stage_plain(tw.data(), int64_t(n), F, D, m, sign);
            StageDescriptor st{};
            st.remaining = m;
            st.prior = D;
            st.istride = is;
            st.ostride = os;
            st.twiddles = tw.data();
            st.radix = F;
            st.sign = sign;
            std::vector<fft_complex> dst(size_t(n) * size_t(os));
            stage_generic(&st, src.data(), dst.data());
            const auto ref = reference_stage(st, src);
            for (size_t i = 0; i < ref.size(); i += size_t(os)) {
                const ldc got(dst[i].re, dst[i].im);
                EXPECT_LE(std::abs(got - ref[i]), 4 * eps * F) << "F " << F << " sign " << sign << " i " << i;
            }
        }
    }
}

TEST(GenericStage, ImpulsesOfRadix41)
{
    const uint64_t F = 41;
    StageDescriptor st{};
    st.remaining = 1;
    st.prior = 1;
    st.istride = st.ostride = 1;
    st.radix = F;
    st.sign = -1;
    std::vector<fft_complex> src(F, fft_complex{0, 0}), dst(F);
    src[0] = {1, 0};
    stage_generic(&st, src.data(), dst.data());
    for (uint64_t q = 0; q < F; ++q) EXPECT_TRUE(dst[q].re == 1 && dst[q].im == 0) << q;

    src.assign(F, fft_complex{0, 0});
    src[1] = {1, 0};
    stage_generic(&st, src.data(), dst.data());
    for (uint64_t q = 0; q < F; ++q) {
        double w[2];
        twiddle_one(-int64_t(q), int64_t(F), w);
        EXPECT_EQ(dst[q].re, fft_real(w[0])) << q;
        EXPECT_EQ(dst[q].im, fft_real(w[1])) << q;
        if (q >= 1 && q <= 20) {
            EXPECT_LT(dst[q].im, 0) << q;
        }
    }
}

TEST(GenericStage, NullPointersWriteNothingAndRadixOneCopies)
{
    StageDescriptor st{};
    st.remaining = 3;
    st.prior = 1;
    st.istride = st.ostride = 1;
    st.radix = 1;
    st.sign = -1;
    const auto src = test_values(3, 5);
    std::vector<fft_complex> dst(3, fft_complex{9, 9});
    stage_generic(nullptr, src.data(), dst.data());
    stage_generic(&st, nullptr, dst.data());
    for (const auto& v : dst) EXPECT_TRUE(v.re == 9 && v.im == 9);
    stage_generic(&st, src.data(), nullptr);
    stage_generic(&st, src.data(), dst.data());
    EXPECT_TRUE(same_bits(dst, src));
}

// ---- radix-2 chains ------------------------------------------------------------

enum class Layout { Contig, Strided, Pair };

// n = 2^c as c radix-2 stages straight from the tables (first, middle…,
// last), ping-pong through two buffers; returns the output array.
std::vector<fft_complex> radix2_chain(Layout layout, int c, int64_t sign, const std::vector<fft_complex>& in,
                                      int64_t is, int64_t os)
{
    const uint64_t n = uint64_t(1) << c;
    const bool backward = sign != -1;
    const int64_t inner = layout == Layout::Pair ? 2 : 1;
    const auto kind = [&](Pos p) {
        if (layout == Layout::Pair) return p == Pos::First ? STAGE_FIRST_PAIR : p == Pos::Middle ? STAGE_MIDDLE_PAIR : STAGE_LAST_PAIR;
        if (p == Pos::Middle) return STAGE_MIDDLE_CONTIG;
        if (layout == Layout::Contig) return p == Pos::First ? STAGE_FIRST_CONTIG : STAGE_LAST_CONTIG;
        return p == Pos::First ? STAGE_FIRST_STRIDED : STAGE_LAST_STRIDED;
    };
    std::vector<fft_complex> a(n * uint64_t(inner) + 1), b(n * uint64_t(inner) + 1);
    std::vector<fft_complex> out(size_t(n) * size_t(os) + 1, fft_complex{0, 0});
    std::vector<std::vector<fft_complex>> tables;
    const fft_complex* src = in.data();
    for (int i = 0; i < c; ++i) {
        const Pos p = i == 0 ? Pos::First : i == c - 1 ? Pos::Last : Pos::Middle;
        StageDescriptor st{};
        st.kernel = stage_kernel_tables[stage_table_index(kind(p), backward)][1];
        st.prior = uint64_t(1) << i;
        st.remaining = n >> (i + 1);
        st.radix = 2;
        st.sign = sign;
        st.istride = i == 0 ? is : inner;
        st.ostride = i == c - 1 ? os : inner;
        if (i > 0) {
            tables.emplace_back(st.prior);
            if (p == Pos::Last && layout == Layout::Contig)
                twiddles_stage(tables.back().data(), int64_t(n), 2, st.prior, 1, sign);
            else
                twiddles_stage_plain(tables.back().data(), int64_t(n), 2, st.prior, st.remaining, sign);
            st.twiddles = tables.back().data();
        }
        fft_complex* dst = i == c - 1 ? out.data() : (i % 2 == 0 ? a.data() : b.data());
        st.kernel(&st, src, dst);
        src = dst;
    }
    return out;
}

TEST(Radix2Chain, ReproducesDftAndRoundTrips)
{
    const long double eps = std::numeric_limits<fft_real>::epsilon();
    for (int c : {1, 2, 3, 5, 8, 10}) {
        const int64_t n = int64_t(1) << c;
        for (Layout layout : {Layout::Contig, Layout::Strided
#if !DAXO_FFT_DOUBLE
                              , Layout::Pair
#endif
             }) {
            const int64_t is = layout == Layout::Contig ? 1 : 2, os = layout == Layout::Contig ? 1 : layout == Layout::Pair ? 2 : 3;
            const auto x = fft_test::random_signal<fft_complex>(n * is + 1, uint32_t(c));
            for (int64_t sign : {int64_t(-1), int64_t(1)}) {
                const auto X = radix2_chain(layout, c, sign, x, is, os);
                const auto w = fft_test::roots(n, int(sign));
                for (int t = 0; t < (layout == Layout::Pair ? 2 : 1); ++t) {
                    const long double nx = fft_test::norm2(x.data() + t, is, n);
                    for (int64_t k = 0; k < n; k += (n > 256 ? 7 : 1)) {
                        const ldc ref = fft_test::dft_bin(x.data() + t, is, n, k, w);
                        const ldc got(X[size_t(k * os + t)].re, X[size_t(k * os + t)].im);
                        ASSERT_LE(std::abs(got - ref) / nx, 2 * eps * (1 + c)) << "c " << c << " k " << k;
                    }
                }
            }
            if (layout == Layout::Contig) {
                const auto X = radix2_chain(layout, c, -1, x, 1, 1);
                const auto back = radix2_chain(layout, c, 1, X, 1, 1);
                for (int64_t i = 0; i < n; ++i) {
                    EXPECT_NEAR(back[size_t(i)].re / fft_real(n), x[size_t(i)].re, 4 * eps * (1 + c));
                    EXPECT_NEAR(back[size_t(i)].im / fft_real(n), x[size_t(i)].im, 4 * eps * (1 + c));
                }
            }
        }
    }
}

// ---- golden results ----------------------------------------------------------

uint64_t fnv1a(const std::vector<fft_complex>& v, uint64_t h = 1469598103934665603ull)
{
    const auto* p = reinterpret_cast<const unsigned char*>(v.data());
    for (size_t i = 0; i < v.size() * sizeof(fft_complex); ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// The radix-2 kernels are exact functions of their inputs; these hashes were
// recorded on x86-64 and must come out the same on AArch64.  The first
// covers every kernel variant on fixed data (no library maths involved), the
// second whole radix-2 chains with the library's twiddles (which depend on
// the C library's sincos).
#if DAXO_FFT_DOUBLE
constexpr uint64_t kKernelGolden = 0xb88e4ea9c9751f93ull;
constexpr uint64_t kChainGolden = 0xf1b055a0a50bc451ull;
#else
constexpr uint64_t kKernelGolden = 0xaf2e92c1b96310ebull;
constexpr uint64_t kChainGolden = 0x08b6f9c28d73f173ull;
#endif

TEST(Radix2Golden, KernelOutputsAreIdenticalAcrossPlatforms)
{
    uint64_t h = 1469598103934665603ull;
    uint32_t seed = 1000;
    for (const KernelCase& c : kernel_cases()) {
        const uint64_t n = c.D * 2 * c.m;
        const auto src = test_values(size_t(n) * size_t(c.is) + 2, seed++);
        const auto tw = test_values(c.D, seed++);
        for (bool backward : {false, true})
            h = fnv1a(run_case(c, backward, src, tw, size_t(n) * size_t(c.os) + 2, false), h);
    }
    EXPECT_EQ(h, kKernelGolden) << std::hex << h;
}

TEST(Radix2Golden, ChainOutputsAreIdenticalAcrossPlatforms)
{
    uint64_t h = 1469598103934665603ull;
    const auto x = test_values(2 * 1024 + 1, 4321);
    for (int64_t sign : {int64_t(-1), int64_t(1)}) {
        h = fnv1a(radix2_chain(Layout::Contig, 10, sign, x, 1, 1), h);
        h = fnv1a(radix2_chain(Layout::Strided, 7, sign, x, 2, 3), h);
#if !DAXO_FFT_DOUBLE
        h = fnv1a(radix2_chain(Layout::Pair, 9, sign, x, 2, 2), h);
#endif
    }
    EXPECT_EQ(h, kChainGolden) << std::hex << h;
}

}  // namespace
