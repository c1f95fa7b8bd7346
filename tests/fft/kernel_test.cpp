// Stage kernels: every variant of every radix against a scalar model of the
// stage contract and of its butterfly (bit for bit), the exact cases of the
// butterflies, the kernel lookups, the generic stage against a long-double
// DFT, stage chains against the DFT, and golden hashes that pin the results
// so that the x86-64 and AArch64 builds agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "fft/dft_reference.h"
#include "fft/kernels/pool.h"
#include "fft/kernels/stage_kernels.h"
#include "fft/stage.h"
#include "fft/twiddle.h"
#include "platform/cache.h"

namespace {

using fft_test::ldc;

// Compares the raw bytes after checking the sizes, so +0 and -0 count as different, and two
// vectors of different lengths are unequal before memcmp ever runs.
bool same_bits(const std::vector<fft_complex>& a, const std::vector<fft_complex>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(fft_complex)) == 0;
}

// Exactly representable test values, with zeros of both signs mixed in so
// that the sign-of-zero rules of the twiddle product are exercised.
std::vector<fft_complex> test_values(size_t count, uint32_t seed)
{
    // The golden-hash tests below need each seed to give the same values on every run, because
    // they hash what the kernels compute from these values.
    return fft_test::exact_values<fft_complex>(count, seed);
}

// ---- scalar model of the contract -------------------------------------------

// x·w: each component's first product rounded alone (float build: fused onto
// +0), the second product fused in.
fft_complex model_twiddle(fft_complex x, fft_complex w)
{
#if DAXO_FFT_DOUBLE
    // Double build: the first product of each component is an ordinary multiply, rounded on its
    // own before the second product is fused in.
    const fft_real re1 = x.re * w.re, im1 = x.re * w.im;
#else
    // Float build: fma with +0 rounds the product once, and the added +0 turns a -0 product into
    // +0 under round-to-nearest. This is the sign-of-zero behaviour the kernels must match bit for
    // bit.
    const fft_real re1 = std::fma(x.re, w.re, 0.0f), im1 = std::fma(x.re, w.im, 0.0f);
#endif
    // re = x.re·w.re − x.im·w.im and im = x.re·w.im + x.im·w.re, each ending in one fused step.
    // Swapping which product is fused changes the last bit, so the order matters.
    return {std::fma(-x.im, w.im, re1), std::fma(x.im, w.re, im1)};
}

// The stage's place in a chain, which decides the twiddles: a first stage never multiplies, a
// middle stage skips group 0, and a last stage multiplies every group.
enum class Pos { First, Middle, Last };

// One radix-2 stage on one transform whose elements are `base` apart from
// the array start; tw holds one value per group (plain and interleaved
// layouts coincide for radix 2).
void model_radix2(Pos pos, uint64_t D, uint64_t m, int64_t is, int64_t os, const fft_complex* tw,
                  const fft_complex* src, fft_complex* dst)
{
    // Input pairs are j·2m+k and j·2m+m+k; outputs go to j·m+k and D·m+j·m+k. Example D=2, m=3,
    // j=1, k=2: it reads elements 8 and 11 and writes elements 5 and 11, each scaled by its
    // stride.
    for (uint64_t j = 0; j < D; ++j)
        for (uint64_t k = 0; k < m; ++k) {
            const fft_complex x0 = src[int64_t(j * 2 * m + k) * is];
            fft_complex t = src[int64_t(j * 2 * m + m + k) * is];
            // A middle stage's group 0 is taken as twiddle 1 and left alone. The tests fill tw[0]
            // with a value other than 1, so a kernel that did read it would fail to match.
            const bool multiply = pos == Pos::Last || (pos == Pos::Middle && j > 0);
            if (multiply) t = model_twiddle(t, tw[j]);
            // The sum and difference are formed without fma, matching the radix-2 butterfly
            // exactly.
            dst[int64_t(j * m + k) * os] = {x0.re + t.re, x0.im + t.im};
            dst[int64_t(D * m + j * m + k) * os] = {x0.re - t.re, x0.im - t.im};
        }
}

// D is the group count (the descriptor's prior), m is the count per group (remaining), and is and
// os are element strides of input and output.
struct KernelCase {
    StageKernelKind kind;
    uint64_t D, m;
    int64_t is, os;
};

// Any kind not listed, including the three last-stage kinds, maps to Last.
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

// A pair kind runs two transforms interleaved at offsets 0 and 1, so the cases using it have
// strides of at least 2.
bool is_pair(StageKernelKind kind)
{
    return kind == STAGE_FIRST_PAIR || kind == STAGE_MIDDLE_PAIR || kind == STAGE_LAST_PAIR;
}

// Covers m of 1 and odd m, several D, and strided cases whose input and output strides differ, for
// every non-pair kind.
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
    // Pair kinds exist only in the float build. In the double build the lookups send pair problems
    // to the strided and contiguous kernels instead (see RouteBySignStridesAndPair).
    const std::vector<KernelCase> pairs = {
        {STAGE_FIRST_PAIR, 1, 3, 2, 2},  {STAGE_FIRST_PAIR, 1, 4, 3, 2}, {STAGE_MIDDLE_PAIR, 2, 3, 2, 2},
        {STAGE_MIDDLE_PAIR, 4, 2, 2, 2}, {STAGE_LAST_PAIR, 3, 1, 2, 2},  {STAGE_LAST_PAIR, 4, 1, 2, 3},
    };
    c.insert(c.end(), pairs.begin(), pairs.end());
#endif
    // Case order matters: the kernel golden hash chains over the cases in this order, with one
    // seed pair per case.
    return c;
}

// Runs the table's kernel for a case and returns dst (prefilled with a
// sentinel, so stray writes show).
std::vector<fft_complex> run_case(const KernelCase& c, bool backward, const std::vector<fft_complex>& src,
                                  const std::vector<fft_complex>& tw, size_t dst_len, bool model)
{
    // The sentinel fill means any position the stage does not write keeps 99 − 99i. Model and
    // kernel start from the same fill, so they match only if they write the same places.
    std::vector<fft_complex> dst(dst_len, fft_complex{fft_real(99), fft_real(-99)});
    if (model) {
        // The model runs the transform at offset 0 and, for pair kinds, a second one at offset +1
        // with the same twiddle table.
        model_radix2(pos_of(c.kind), c.D, c.m, c.is, c.os, tw.data(), src.data(), dst.data());
        if (is_pair(c.kind))
            model_radix2(pos_of(c.kind), c.D, c.m, c.is, c.os, tw.data(), src.data() + 1, dst.data() + 1);
        return dst;
    }
    // The row is chosen by kind and direction. Column 1 is radix 2, since the tables are indexed
    // by radix − 1, as run_radix does with F − 1.
    const int index = stage_table_index(c.kind, backward);
    EXPECT_GE(index, 0);
    const StageKernelFn fn = stage_kernel_tables[index][1];
    EXPECT_NE(fn, nullptr);
    StageDescriptor st{};
    st.kernel = fn;
    // The model's m and D map to the descriptor's remaining and prior. A first stage gets a null
    // table below, so its result cannot depend on one.
    st.remaining = c.m;
    st.prior = c.D;
    st.istride = c.is;
    st.ostride = c.os;
    st.twiddles = pos_of(c.kind) == Pos::First ? nullptr : tw.data();
    st.radix = 2;
    // The direction reaches the kernel through the table row; the sign field is set here only to
    // keep the descriptor consistent.
    st.sign = backward ? 1 : -1;
    fn(&st, src.data(), dst.data());
    return dst;
}

// Each case runs in both directions with the same source and twiddles, and the kernel output must
// equal the model output byte for byte, sentinels included.
TEST(Radix2Kernels, EveryVariantMatchesScalarModelBitForBit)
{
    uint32_t seed = 1;
    for (const KernelCase& c : kernel_cases()) {
        // n = D·2·m elements per transform. The two extra slots cover the pair offset +1 and one
        // spare, so writes past the last strided element would show.
        const uint64_t n = c.D * 2 * c.m;
        const size_t src_len = size_t(n) * size_t(c.is) + 2, dst_len = size_t(n) * size_t(c.os) + 2;
        const auto src = test_values(src_len, seed++);
        // One twiddle per group, matching the model's tw[j] for radix 2.
        const auto tw = test_values(c.D, seed++);  // group 0 not 1: shows whether it is read
        for (bool backward : {false, true}) {
            const auto got = run_case(c, backward, src, tw, dst_len, false);
            const auto want = run_case(c, backward, src, tw, dst_len, true);
            EXPECT_TRUE(same_bits(got, want)) << "kind " << c.kind << " D " << c.D << " m " << c.m << " is " << c.is
                                              << " os " << c.os << " backward " << backward;
        }
    }
}

// A first stage run in place must leave, at the positions it owns, exactly what it writes out of
// place, and must leave every other element untouched.
TEST(Radix2Kernels, FirstStageInPlaceEqualsOutOfPlace)
{
    for (const KernelCase& c : kernel_cases()) {
        if (pos_of(c.kind) != Pos::First) continue;
        // In place needs equal strides, so both take the larger of the two. Example is=2, os=3
        // gives s=3.
        const int64_t s = std::max(c.is, c.os);
        KernelCase e = c;
        e.is = e.os = s;
        // Room for 2m strided elements plus the pair offset and one spare.
        const size_t len = size_t(2 * c.m) * size_t(s) + 2;
        const auto src = test_values(len, 77);
        // An empty table is passed because a first stage reads no twiddles. dst has the same
        // length as src, so indices line up with buf.
        const auto out = run_case(e, false, src, {}, len, false);
        std::vector<fft_complex> buf = src;
        StageDescriptor st{};
        st.remaining = e.m;
        // A first stage has a single group.
        st.prior = 1;
        st.istride = st.ostride = s;
        st.radix = 2;
        // The same buffer is passed as source and destination.
        stage_kernel_tables[stage_table_index(e.kind, false)][1](&st, buf.data(), buf.data());
        // Positions the stage owns hold the out-of-place result, all others
        // keep the input.
        std::vector<bool> owned(len, false);
        // Owned positions are i·s for each of the 2m elements, plus the neighbour at +1 for pair
        // kinds.
        for (uint64_t i = 0; i < 2 * e.m; ++i) {
            owned[size_t(int64_t(i) * s)] = true;
            if (is_pair(e.kind)) owned[size_t(int64_t(i) * s) + 1] = true;
        }
        // Owned slots must match the out-of-place result; all others must still hold the input
        // bytes.
        for (size_t i = 0; i < len; ++i) {
            const fft_complex& want = owned[i] ? out[i] : src[i];
            EXPECT_EQ(0, std::memcmp(&want, &buf[i], sizeof(fft_complex))) << "kind " << e.kind << " i " << i;
        }
    }
}

// ---- lookups ---------------------------------------------------------------

FftPlan lookup_plan(int64_t sign, int64_t is, int64_t os, bool pair)
{
    // A length-64 transform with the given strides. pair adds a batch of two transforms at
    // distance 1, the interleaved shape the pair kernels take.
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

// Lengths with no stage kernel for that radix, from 0 and 1 up to 1000, must give null from all
// five lookups, so callers can fall back.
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

// The lookups choose by direction, by whether the outer strides are 1, and by the pair batch.
TEST(Lookups, RouteBySignStridesAndPair)
{
    FftPlan p = lookup_plan(-1, 1, 1, false);
    // With unit strides on both sides, all three positions get the contiguous variants.
    EXPECT_EQ(lookup_first_stage_kernel(&p, 2), &stage_first_r2_fwd_contig);
    EXPECT_EQ(lookup_middle_stage_kernel(&p, 2), &stage_middle_r2_fwd_contig);
    EXPECT_EQ(lookup_last_stage_kernel(&p, 2), &stage_last_r2_fwd_contig);

    // An input stride of 2 makes the first and last stages strided, while the middle stage stays
    // contiguous whatever the outer strides.
    p = lookup_plan(-1, 2, 1, false);
    EXPECT_EQ(lookup_first_stage_kernel(&p, 2), &stage_first_r2_fwd_strided);
    EXPECT_EQ(lookup_middle_stage_kernel(&p, 2), &stage_middle_r2_fwd_contig);
    EXPECT_EQ(lookup_last_stage_kernel(&p, 2), &stage_last_r2_fwd_strided);
    EXPECT_EQ(lookup_last_stage_kernel_plain(&p, 2), &stage_last_r2_fwd_strided);

    // Lookups test for sign == -1 only, so 0, 1 and 2 all route backward.
    for (int64_t sign : {int64_t(1), int64_t(2), int64_t(0)}) {  // every sign but -1 is backward
        p = lookup_plan(sign, 1, 1, false);
        EXPECT_EQ(lookup_first_stage_kernel(&p, 2), &stage_first_r2_bwd_contig);
        EXPECT_EQ(lookup_last_stage_kernel(&p, 2), &stage_last_r2_bwd_contig);
    }

    // Strides 2 with a batch of two at distance 1: the pair shape.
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
    // The plain lookups ignore the batch and give the non-pair variants even where the pair
    // kernels exist.
    EXPECT_EQ(lookup_middle_stage_kernel_plain(&p, 2), &stage_middle_r2_fwd_contig);
    EXPECT_EQ(lookup_last_stage_kernel_plain(&p, 2), &stage_last_r2_fwd_strided);
}

// ---- generic stage ---------------------------------------------------------

// Reference of one stage in long double with the plain twiddle table.
std::vector<ldc> reference_stage(const StageDescriptor& st, const std::vector<fft_complex>& src)
{
    // Reads radix F, groups D and count m from the descriptor. The result is an exact long-double
    // DFT of each butterfly after its twiddles.
    const uint64_t F = st.radix, D = st.prior, m = st.remaining;
    // Any sign other than 1 counts as forward, as the lookups do.
    const int s = st.sign == 1 ? 1 : -1;
    // A table of the F roots in the chosen direction, indexed below by the exponent p·q reduced
    // mod F.
    const auto w = fft_test::roots(int64_t(F), s);
    // Sized to the strided output; only multiples of ostride are filled, and the comparison loop
    // steps by os to match.
    std::vector<ldc> out(size_t(F * D * m) * size_t(st.ostride));
    for (uint64_t j = 0; j < D; ++j)
        for (uint64_t k = 0; k < m; ++k)
            for (uint64_t q = 0; q < F; ++q) {
                ldc acc = 0;
                for (uint64_t p = 0; p < F; ++p) {
                    // Element p of butterfly (j, k) sits at j·F·m + p·m + k, times the input
                    // stride.
                    const fft_complex x = src[size_t((j * F * m + p * m + k) * uint64_t(st.istride))];
                    ldc v(x.re, x.im);
                    // Plain layout: group j holds F−1 twiddles, w(j, p) at j·(F−1)+p−1. Example
                    // F=3, j=2, p=1 reads index 4. A single-group stage gets no twiddles at all.
                    if (D != 1 && p > 0) {
                        const fft_complex t = st.twiddles[j * (F - 1) + p - 1];
                        v *= ldc(t.re, t.im);
                    }
                    // The exponent is reduced mod F so the F-entry root table covers every product
                    // p·q.
                    acc += v * w[size_t((p * q) % F)];
                }
                // Output q of butterfly (j, k) goes to q·D·m + j·m + k, times the output stride.
                out[size_t((q * D * m + j * m + k) * uint64_t(st.ostride))] = acc;
            }
    return out;
}

// The generic stage handles any radix; it is compared with the long-double reference within a
// bound that grows with F.
TEST(GenericStage, MatchesLongDoubleDftForOddAndEvenRadices)
{
    const long double eps = std::numeric_limits<fft_real>::epsilon();
    // Covers radix 1, small odd and even radices, and primes beyond the largest generated kernel
    // (41).
    for (uint64_t F : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 17, 37, 41}) {
        for (int64_t sign : {int64_t(-1), int64_t(1)}) {
            // Large radices use fewer groups to keep n small. Example F=41 gives D=2, m=2, n=164;
            // F=5 gives D=3, m=4, n=60.
            const uint64_t D = F > 16 ? 2 : 3, m = F > 16 ? 2 : 4;
            const int64_t is = 2, os = 3;
            const uint64_t n = D * F * m;
            auto src = fft_test::random_signal<fft_complex>(int64_t(n) * is, uint32_t(F * 10 + 7));
            // At least one entry per group, so radix 1 still gets a non-empty table.
            std::vector<fft_complex> tw(D * (F > 1 ? F - 1 : 1));
            // Fills the plain layout the reference reads, for the whole length n and this stage's
            // F, D and m.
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
            // Only the strided output positions are written, so only those are checked.
            for (size_t i = 0; i < ref.size(); i += size_t(os)) {
                const ldc got(dst[i].re, dst[i].im);
                // Absolute bound of 4·eps·F. Example F=17 allows 68 eps, since the inputs are
                // random values of moderate size.
                EXPECT_LE(std::abs(got - ref[i]), 4 * eps * F) << "F " << F << " sign " << sign << " i " << i;
            }
        }
    }
}

// Radix 41 has no generated kernel, so these impulses exercise the generic path on its own.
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
    // An impulse at input 0 makes every output exactly 1 + 0i, with no rounding possible.
    src[0] = {1, 0};
    stage_generic(&st, src.data(), dst.data());
    for (uint64_t q = 0; q < F; ++q) EXPECT_TRUE(dst[q].re == 1 && dst[q].im == 0) << q;

    src.assign(F, fft_complex{0, 0});
    // An impulse at input 1 makes output q equal to the q-th forward root. It must match
    // twiddle_one(−q, 41) rounded to fft_real, bit for bit, so the generic stage uses that
    // routine's values.
    src[1] = {1, 0};
    stage_generic(&st, src.data(), dst.data());
    for (uint64_t q = 0; q < F; ++q) {
        double w[2];
        twiddle_one(-int64_t(q), int64_t(F), w);
        EXPECT_EQ(dst[q].re, fft_real(w[0])) << q;
        EXPECT_EQ(dst[q].im, fft_real(w[1])) << q;
        // For 1 ≤ q ≤ 20 the angle 2πq/41 lies below π, so the forward root's imaginary part is
        // strictly negative, a check on the direction.
        if (q >= 1 && q <= 20) {
            EXPECT_LT(dst[q].im, 0) << q;
        }
    }
}

// A null descriptor or null source must leave dst untouched; a null destination must only return.
// Radix 1 is the identity.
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
    // The sentinel 9 + 9i is checked after both null calls.
    stage_generic(nullptr, src.data(), dst.data());
    stage_generic(&st, nullptr, dst.data());
    for (const auto& v : dst) EXPECT_TRUE(v.re == 9 && v.im == 9);
    // With no destination nothing can be checked; the call only has to return.
    stage_generic(&st, src.data(), nullptr);
    // Radix 1 with one group and three elements copies the input bit for bit.
    stage_generic(&st, src.data(), dst.data());
    EXPECT_TRUE(same_bits(dst, src));
}

// ---- radix-2 chains ------------------------------------------------------------

enum class Layout { Contig, Strided, Pair };

// Declared here so the radix-2 tests can use it before its definition among the mixed-radix
// chains.
std::vector<fft_complex> stage_chain(Layout layout, const std::vector<int>& radices, int64_t sign,
                                     const std::vector<fft_complex>& in, int64_t is, int64_t os);

// n = 2^c as c radix-2 stages straight from the tables (first, middle…,
// last); returns the output array.
std::vector<fft_complex> radix2_chain(Layout layout, int c, int64_t sign, const std::vector<fft_complex>& in,
                                      int64_t is, int64_t os)
{
    // c copies of radix 2, so n = 2^c.
    return stage_chain(layout, std::vector<int>(size_t(c), 2), sign, in, is, os);
}

// Each chain is checked bin by bin against a long-double DFT. The contiguous layout also checks
// that backward after forward, divided by n, gives the input back.
TEST(Radix2Chain, ReproducesDftAndRoundTrips)
{
    const long double eps = std::numeric_limits<fft_real>::epsilon();
    // For c = 1 the single stage is a first stage writing straight to the output, since
    // stage_chain lets First take precedence over Last.
    for (int c : {1, 2, 3, 5, 8, 10}) {
        const int64_t n = int64_t(1) << c;
        for (Layout layout : {Layout::Contig, Layout::Strided
#if !DAXO_FFT_DOUBLE
                              , Layout::Pair
#endif
             }) {
            // Contiguous uses 1/1, strided 2/3, and pair 2/2 with two transforms interleaved at
            // offsets 0 and 1.
            const int64_t is = layout == Layout::Contig ? 1 : 2, os = layout == Layout::Contig ? 1 : layout == Layout::Pair ? 2 : 3;
            // n·is + 1 elements, so the pair layout's second transform at offset 1 stays in range.
            const auto x = fft_test::random_signal<fft_complex>(n * is + 1, uint32_t(c));
            for (int64_t sign : {int64_t(-1), int64_t(1)}) {
                const auto X = radix2_chain(layout, c, sign, x, is, os);
                const auto w = fft_test::roots(n, int(sign));
                for (int t = 0; t < (layout == Layout::Pair ? 2 : 1); ++t) {
                    const long double nx = fft_test::norm2(x.data() + t, is, n);
                    // Above 256 bins only every seventh bin is checked, to bound the O(n²)
                    // reference cost.
                    for (int64_t k = 0; k < n; k += (n > 256 ? 7 : 1)) {
                        const ldc ref = fft_test::dft_bin(x.data() + t, is, n, k, w);
                        const ldc got(X[size_t(k * os + t)].re, X[size_t(k * os + t)].im);
                        // The error relative to the input norm must stay under 2·eps·(1+c).
                        // Example c=10 allows 22 eps.
                        ASSERT_LE(std::abs(got - ref) / nx, 2 * eps * (1 + c)) << "c " << c << " k " << k;
                    }
                }
            }
            // The round trip uses unit strides, so the backward chain can take the forward output
            // as its input directly.
            if (layout == Layout::Contig) {
                const auto X = radix2_chain(layout, c, -1, x, 1, 1);
                const auto back = radix2_chain(layout, c, 1, X, 1, 1);
                for (int64_t i = 0; i < n; ++i) {
                    // The chain does not normalise, so backward(forward(x)) is n·x and is divided
                    // by n before comparing.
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
    // Chains the hash over the vector's raw bytes, starting from the same offset value every
    // golden test uses, so +0 and -0 hash differently.
    return fft_test::fnv1a(v.data(), v.size() * sizeof(fft_complex), h);
}

// The radix-2 kernels are exact functions of their inputs; these hashes were
// recorded on x86-64 and must come out the same on AArch64.  The first
// covers every kernel variant on fixed data (no library maths involved), the
// second whole radix-2 chains with the library's twiddles (which depend on
// the C library's sincos).
#if DAXO_FFT_DOUBLE
constexpr uint64_t kKernelGolden = 0xb88e4ea9c9751f93ull;
// Double build: the chain golden depends on the library's twiddles, so a change in twiddle
// generation changes it even if no kernel changes.
constexpr uint64_t kChainGolden = 0xf1b055a0a50bc451ull;
#else
// Float-build kernel golden over the radix-2 cases in kernel_cases order.
constexpr uint64_t kKernelGolden = 0xaf2e92c1b96310ebull;
// Float-build chain golden, which includes the pair-layout chain.
constexpr uint64_t kChainGolden = 0x08b6f9c28d73f173ull;
#endif

// Every radix-2 case in both directions is hashed into one running value, so a change in any
// kernel bit, case or seed changes the result.
TEST(Radix2Golden, KernelOutputsAreIdenticalAcrossPlatforms)
{
    uint64_t h = 1469598103934665603ull;
    // Seeds start at 1000 and advance by two per case (source, then twiddles); adding or
    // reordering cases shifts every later seed.
    uint32_t seed = 1000;
    for (const KernelCase& c : kernel_cases()) {
        const uint64_t n = c.D * 2 * c.m;
        const auto src = test_values(size_t(n) * size_t(c.is) + 2, seed++);
        const auto tw = test_values(c.D, seed++);
        for (bool backward : {false, true})
            h = fnv1a(run_case(c, backward, src, tw, size_t(n) * size_t(c.os) + 2, false), h);
    }
    // The hex print shows the new value when a deliberate change requires a new golden.
    EXPECT_EQ(h, kKernelGolden) << std::hex << h;
}

// One input of 2·1024+1 values serves every chain. Contiguous 2^10 uses 1024, strided 2^7 with
// stride 2 uses up to 257, and pair 2^9 with offset 1 uses 1025.
TEST(Radix2Golden, ChainOutputsAreIdenticalAcrossPlatforms)
{
    uint64_t h = 1469598103934665603ull;
    const auto x = test_values(2 * 1024 + 1, 4321);
    for (int64_t sign : {int64_t(-1), int64_t(1)}) {
        h = fnv1a(radix2_chain(Layout::Contig, 10, sign, x, 1, 1), h);
        // The strided chain uses the input stride 2 and output stride 3, so the hash also pins
        // where outputs land.
        h = fnv1a(radix2_chain(Layout::Strided, 7, sign, x, 2, 3), h);
#if !DAXO_FFT_DOUBLE
        h = fnv1a(radix2_chain(Layout::Pair, 9, sign, x, 2, 2), h);
#endif
    }
    // Covers both directions and, in the float build, the pair chain as well.
    EXPECT_EQ(h, kChainGolden) << std::hex << h;
}

// ---- every radix: scalar models written from the butterflies' definitions ----

constexpr int kRadices[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 19, 23, 29, 31, 37};

// The odd primes of kRadices. Radix 2 is excluded, so model_butterfly handles it separately.
bool is_prime_radix(int F)
{
    for (int p : {3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37})
        if (F == p) return true;
    return false;
}

// cos(2πk/F) and the positive sin(2πk/F) of the radix's pool.
template <int F>
fft_real pool_value(bool sine, int k)
{
    // Values come straight from the compile-time pool the kernels are built with, so the models
    // use the kernels' exact constants.
    return sine ? stage_pools::Pool<F, false>::sin(k) : stage_pools::Pool<F, false>::cos(k);
}

// Maps a run-time radix to its pool. Radices 2 and 4 have no pool; asking for one records a test
// failure and returns 0.
fft_real pool(int F, bool sine, int k)
{
    switch (F) {
    case 3: return pool_value<3>(sine, k);
    case 5: return pool_value<5>(sine, k);
    case 6: return pool_value<6>(sine, k);
    case 7: return pool_value<7>(sine, k);
    case 8: return pool_value<8>(sine, k);
    case 9: return pool_value<9>(sine, k);
    case 10: return pool_value<10>(sine, k);
    case 11: return pool_value<11>(sine, k);
    case 12: return pool_value<12>(sine, k);
    case 13: return pool_value<13>(sine, k);
    case 16: return pool_value<16>(sine, k);
    case 17: return pool_value<17>(sine, k);
    case 19: return pool_value<19>(sine, k);
    case 23: return pool_value<23>(sine, k);
    case 29: return pool_value<29>(sine, k);
    case 31: return pool_value<31>(sine, k);
    case 37: return pool_value<37>(sine, k);
    default: ADD_FAILURE() << "no pool for radix " << F; return 0;
    }
}

using cx = fft_complex;
cx c_add(cx a, cx b) { return {a.re + b.re, a.im + b.im}; }
cx c_sub(cx a, cx b) { return {a.re - b.re, a.im - b.im}; }
cx c_neg(cx a) { return {-a.re, -a.im}; }
cx rot_p(cx a, cx b) { return {a.re - b.im, a.im + b.re}; }  // a + i·b
cx rot_m(cx a, cx b) { return {a.re + b.im, a.im - b.re}; }  // a - i·b
// Scales each component by c, with one rounding per component.
cx c_mul(fft_real c, cx b) { return {c * b.re, c * b.im}; }
cx c_fma(cx a, fft_real c, cx b) { return {std::fma(c, b.re, a.re), std::fma(c, b.im, a.im)}; }  // a + c·b

// Symmetric prime form with the fold rule evaluated at run time.
void model_prime(int F, bool bwd, cx* x)
{
    // h = (F−1)/2 mirrored pairs: t[j] = x_j + x_(F−j) feeds the cosines, u[j] = x_j − x_(F−j) the
    // sines.
    const int h = (F - 1) / 2;
    // The sine sign: −1 forward and +1 backward, so backward uses the same pool with the opposite
    // sine.
    const fft_real s = bwd ? 1 : -1;
    std::vector<cx> t(static_cast<size_t>(h + 1)), u(static_cast<size_t>(h + 1)), y(static_cast<size_t>(F));
    for (int j = 1; j <= h; ++j) {
        t[size_t(j)] = c_add(x[j], x[F - j]);
        u[size_t(j)] = c_sub(x[j], x[F - j]);
    }
    // Output 0 sums the pair sums first and adds x0 last. SumOrderOfOutputZero checks this order
    // in the float build.
    cx y0 = t[1];
    for (int j = 2; j <= h; ++j) y0 = c_add(y0, t[size_t(j)]);
    y[0] = c_add(y0, x[0]);
    for (int k = 1; k <= h; ++k) {
        // A collects x0 + Σ cos·t[j] as a chain of fma in j order.
        cx A = x[0];
        // B starts from the j=1 term as a rounded product, since jk = k ≤ h needs no fold; later
        // terms are fused on.
        cx B = c_mul(s * pool(F, true, k), u[1]);
        for (int j = 1; j <= h; ++j) {
            // Fold rule: r = jk mod F above h uses pool index F−r, whose cosine is the same and
            // whose sine flips sign, hence −u[j]. Example F=7, k=2, j=3: r=6 > 3 gives f=1 with
            // −u3.
            const int r = (j * k) % F;
            const int f = r <= h ? r : F - r;
            A = c_fma(A, pool(F, false, f), t[size_t(j)]);
            if (j >= 2) B = c_fma(B, s * pool(F, true, f), r <= h ? u[size_t(j)] : c_neg(u[size_t(j)]));
        }
        // y_k = A + iB and y_(F−k) = A − iB share their A and B.
        y[size_t(k)] = rot_p(A, B);
        y[size_t(F - k)] = rot_m(A, B);
    }
    std::copy(y.begin(), y.end(), x);
}

// a and b combine inputs 0 and 2, g and h inputs 1 and 3. Forward X1 = b − i·h; backward swaps the
// two rotations.
void model_r4(bool bwd, cx* x)
{
    const cx a = c_add(x[0], x[2]), b = c_sub(x[0], x[2]), g = c_add(x[1], x[3]), h = c_sub(x[1], x[3]);
    x[0] = c_add(a, g);
    x[2] = c_sub(a, g);
    x[1] = bwd ? rot_p(b, h) : rot_m(b, h);
    x[3] = bwd ? rot_m(b, h) : rot_p(b, h);
}

// C and S are the k=1 pool entries, with S signed by direction. The six inputs reduce to P, Q, V
// and W before the three output pairs.
void model_r6(bool bwd, cx* x)
{
    const fft_real C = pool(6, false, 1), S = (bwd ? 1 : -1) * pool(6, true, 1);
    const cx a = c_add(x[0], x[3]), b = c_sub(x[0], x[3]);
    const cx T1 = c_add(x[1], x[5]), U1 = c_sub(x[1], x[5]), T2 = c_add(x[2], x[4]), U2 = c_sub(x[2], x[4]);
    const cx P = c_add(T1, T2), Q = c_sub(T1, T2), V = c_add(U1, U2), W = c_sub(U1, U2);
    // A1 = b + C·Q and A2 = a + C·(−P), each one fma; B1 and B2 are plain products by S.
    const cx A1 = c_fma(b, C, Q), A2 = c_fma(a, C, c_neg(P)), B1 = c_mul(S, V), B2 = c_mul(S, W);
    x[0] = c_add(P, a);
    x[3] = c_sub(b, Q);
    x[1] = rot_p(A1, B1);
    x[5] = rot_m(A1, B1);
    x[2] = rot_p(A2, B2);
    x[4] = rot_m(A2, B2);
}

// a and b are sums and differences at distance 4. fr and fl choose i·v's sign so that one code
// path serves both directions.
void model_r8(bool bwd, cx* x)
{
    const fft_real c = pool(8, false, 1);
    cx a[4], b[4];
    for (int p = 0; p < 4; ++p) {
        a[p] = c_add(x[p], x[p + 4]);
        b[p] = c_sub(x[p], x[p + 4]);
    }
    auto fr = [&](cx u, cx v) { return bwd ? rot_p(u, v) : rot_m(u, v); };  // forward a - i·b
    auto fl = [&](cx u, cx v) { return bwd ? rot_m(u, v) : rot_p(u, v); };  // forward a + i·b
    const cx e0 = c_add(a[0], a[2]), e2 = c_sub(a[0], a[2]), o0 = c_add(a[1], a[3]), o2 = c_sub(a[1], a[3]);
    const cx g = c_sub(b[1], b[3]), h = c_add(b[1], b[3]);
    // Only the pool's k=1 cosine is used, in both the cosine and sine roles, with +c for P, Q and
    // −c for R, S.
    const cx P = c_fma(b[0], c, g), Q = c_fma(b[2], c, h), R = c_fma(b[0], -c, g), S = c_fma(b[2], -c, h);
    x[0] = c_add(e0, o0);
    x[4] = c_sub(e0, o0);
    x[2] = fr(e2, o2);
    x[6] = fl(e2, o2);
    x[1] = fr(P, Q);
    x[7] = fl(P, Q);
    x[5] = fr(R, S);
    x[3] = fl(R, S);
}

// c and d hold the k=1..4 pool cosines and signed sines. Entry 3 stands for the third-of-a-turn
// terms.
void model_r9(bool bwd, cx* x)
{
    const fft_real s = bwd ? 1 : -1;
    fft_real c[5], d[5];
    for (int k = 1; k <= 4; ++k) {
        c[k] = pool(9, false, k);
        d[k] = s * pool(9, true, k);
    }
    cx t[5], u[5];
    for (int j = 1; j <= 4; ++j) {
        t[j] = c_add(x[j], x[9 - j]);
        u[j] = c_sub(x[j], x[9 - j]);
    }
    const cx S = c_add(c_add(t[2], t[1]), t[4]), P = c_add(t[3], x[0]);
    // a0 = x0 + c3·t3 seeds the three nested fma chains below, each visiting c1, c2, c4 in its own
    // order.
    const cx a0 = c_fma(x[0], c[3], t[3]), b0 = c_mul(d[3], u[3]);
    const cx A3 = c_fma(P, c[3], S), B3 = c_mul(d[3], c_add(c_sub(u[1], u[2]), u[4]));
    const cx A1 = c_fma(c_fma(c_fma(a0, c[1], t[1]), c[2], t[2]), c[4], t[4]);
    const cx B1 = c_fma(c_fma(c_fma(b0, d[1], u[1]), d[2], u[2]), d[4], u[4]);
    const cx A2 = c_fma(c_fma(c_fma(a0, c[2], t[1]), c[4], t[2]), c[1], t[4]);
    // B2 carries negated u terms, which is why output 2 below takes rot_m and output 7 takes
    // rot_p.
    const cx B2 = c_fma(c_fma(c_fma(b0, d[2], c_neg(u[1])), d[4], c_neg(u[2])), d[1], u[4]);
    const cx A4 = c_fma(c_fma(c_fma(a0, c[4], t[1]), c[1], t[2]), c[2], t[4]);
    const cx B4 = c_fma(c_fma(c_fma(b0, d[4], u[1]), d[1], c_neg(u[2])), d[2], c_neg(u[4]));
    x[0] = c_add(S, P);
    x[3] = rot_p(A3, B3);
    x[6] = rot_m(A3, B3);
    x[1] = rot_p(A1, B1);
    x[8] = rot_m(A1, B1);
    x[2] = rot_m(A2, B2);
    x[7] = rot_p(A2, B2);
    x[4] = rot_p(A4, B4);
    x[5] = rot_m(A4, B4);
}

// Two cosine and two signed sine entries (k=1, 2). a and b combine inputs 0 and 5, and the four
// mirrored pairs give t and u.
void model_r10(bool bwd, cx* x)
{
    const fft_real s = bwd ? 1 : -1;
    const fft_real c1 = pool(10, false, 1), s1 = s * pool(10, true, 1);
    const fft_real c2 = pool(10, false, 2), s2 = s * pool(10, true, 2);
    // fma(a, c, b) = b + a·c as the butterfly's definition writes it.
    auto fma3 = [](cx a, fft_real c, cx b) { return c_fma(b, c, a); };
    const cx a = c_add(x[5], x[0]), b = c_sub(x[0], x[5]);
    cx t[5], u[5];
    for (int p = 1; p <= 4; ++p) {
        t[p] = c_add(x[10 - p], x[p]);
        u[p] = c_sub(x[p], x[10 - p]);
    }
    // e and o are sums and differences of the t pairs, g and f of the u pairs.
    const cx e1 = c_add(t[4], t[1]), e2 = c_add(t[3], t[2]), o1 = c_sub(t[1], t[4]), o2 = c_sub(t[2], t[3]);
    const cx g1 = c_add(u[4], u[1]), f1 = c_sub(u[1], u[4]), g2 = c_add(u[3], u[2]), f2 = c_sub(u[2], u[3]);
    // Each output pair is an fma chain on b or a with cosines, and a scaled sine sum.
    const cx C1 = fma3(o2, c2, fma3(o1, c1, b)), S1 = fma3(g2, s2, c_mul(s1, g1));
    const cx C3 = fma3(c_neg(o2), c1, fma3(c_neg(o1), c2, b)), S3 = fma3(c_neg(g2), s1, c_mul(s2, g1));
    const cx C2 = fma3(c_neg(e2), c1, fma3(e1, c2, a)), S2 = fma3(f2, s1, c_mul(s2, f1));
    const cx C4 = fma3(e2, c2, fma3(c_neg(e1), c1, a)), S4 = fma3(c_neg(f2), s2, c_mul(s1, f1));
    // Output 0 adds the pair sums before a; output 5 forms o2 − o1 before adding b.
    x[0] = c_add(c_add(e2, e1), a);
    x[5] = c_add(c_sub(o2, o1), b);
    x[1] = rot_p(C1, S1);
    x[9] = rot_m(C1, S1);
    x[3] = rot_p(C3, S3);
    x[7] = rot_m(C3, S3);
    x[2] = rot_p(C2, S2);
    x[8] = rot_m(C2, S2);
    x[4] = rot_p(C4, S4);
    x[6] = rot_m(C4, S4);
}

// Radix 12: the forward butterfly with its (h, -1/2) pool, the backward one
// in its own terms (E, E', S, S', W, c1, s1), so that the two definitions
// are checked independently.
void model_r12(bool bwd, cx* x)
{
    // h and half are the k=1 pool cosine and sine. The forward branch uses −half; the backward
    // branch calls them c1 and s1.
    const fft_real h = pool(12, false, 1), half = pool(12, true, 1);
    cx t[6], u[6];
    for (int p = 1; p <= 5; ++p) {
        t[p] = c_add(x[12 - p], x[p]);
        u[p] = c_sub(x[p], x[12 - p]);
    }
    // t0 and u0 combine inputs 0 and 6; t and u hold the five mirrored pairs.
    const cx t0 = c_add(x[6], x[0]), u0 = c_sub(x[0], x[6]);
    cx y[12];
    // Forward branch: fma3(a, c, b) = b + a·c as in the forward definition.
    if (!bwd) {
        auto fma3 = [](cx a, fft_real c, cx b) { return c_fma(b, c, a); };
        const fft_real mhalf = -half;
        const cx a3 = c_add(x[9], x[3]), b3 = c_sub(x[3], x[9]);
        const cx T15 = c_add(t[5], t[1]), T24 = c_add(t[4], t[2]), D24 = c_sub(t[2], t[4]), U15 = c_add(u[5], u[1]);
        const cx A = c_add(a3, t0), V15 = c_sub(u[1], u[5]), B = c_sub(t0, a3), U24 = c_add(u[4], u[2]);
        const cx V24 = c_sub(u[2], u[4]), D15 = c_sub(t[1], t[5]), S = c_add(T15, T24), Dd = c_sub(T15, T24);
        const cx P = c_sub(u0, D24), Q = c_sub(U15, b3);
        // Output pair 3/9 needs no constant: P ∓ iQ.
        y[3] = rot_m(P, Q);
        y[9] = rot_p(P, Q);
        const cx C1 = fma3(c_neg(D24), mhalf, fma3(D15, h, u0)), S1 = fma3(c_neg(U15), mhalf, fma3(U24, h, b3));
        y[1] = rot_m(C1, S1);
        y[11] = rot_p(C1, S1);
        const cx C5 = fma3(c_neg(D24), mhalf, fma3(c_neg(D15), h, u0));
        const cx S5 = fma3(c_neg(U15), mhalf, fma3(c_neg(U24), h, b3));
        y[5] = rot_m(C5, S5);
        y[7] = rot_p(C5, S5);
        // Outputs 2/10 and 4/8 use h on the u sums or differences, and −half on the t
        // combinations.
        const cx R2 = c_mul(h, c_add(V15, V24)), C2 = fma3(c_neg(Dd), mhalf, B);
        y[2] = rot_m(C2, R2);
        y[10] = rot_p(C2, R2);
        const cx R4 = c_mul(h, c_sub(V15, V24)), C4 = fma3(S, mhalf, A);
        y[4] = rot_m(C4, R4);
        y[8] = rot_p(C4, R4);
        y[0] = c_add(S, A);
        y[6] = c_sub(B, Dd);
    } else {
        // Backward branch, written in its own intermediate terms so the two directions are checked
        // independently.
        const fft_real c1 = h, s1 = half;
        const cx t3 = c_add(x[3], x[9]), u3 = c_sub(x[3], x[9]);
        const cx E = c_add(t0, t3), E2 = c_sub(t0, t3), Fs = c_add(t[1], t[5]), G = c_add(t[2], t[4]);
        const cx S = c_add(Fs, G), S2 = c_sub(Fs, G);
        y[0] = c_add(E, S);
        y[6] = c_sub(E2, S2);
        // Outputs 4/8 and 2/10 take s1 fused onto E or E2 and c1 times combinations of u.
        const cx U4 = c_fma(E, -s1, S), V4 = c_mul(c1, c_sub(c_sub(u[1], u[5]), c_sub(u[2], u[4])));
        y[4] = rot_p(U4, V4);
        y[8] = rot_m(U4, V4);
        const cx U2 = c_fma(E2, s1, S2), V2 = c_mul(c1, c_add(c_sub(u[1], u[5]), c_sub(u[2], u[4])));
        y[2] = rot_p(U2, V2);
        y[10] = rot_m(U2, V2);
        const cx U3 = c_sub(u0, c_sub(t[2], t[4])), V3 = c_sub(c_add(u[1], u[5]), u3);
        y[3] = rot_p(U3, V3);
        y[9] = rot_m(U3, V3);
        // Outputs 1 and 5 share two nested fmas differing only in the sign of c1; W is the sine
        // sum both V1 and V5 use.
        const cx U1 = c_fma(c_fma(u0, c1, c_sub(t[1], t[5])), s1, c_sub(t[2], t[4]));
        const cx U5 = c_fma(c_fma(u0, -c1, c_sub(t[1], t[5])), s1, c_sub(t[2], t[4]));
        const cx W = c_fma(u3, s1, c_add(u[1], u[5]));
        const cx V1 = c_fma(W, c1, c_add(u[2], u[4])), V5 = c_fma(W, -c1, c_add(u[2], u[4]));
        y[1] = rot_p(U1, V1);
        y[11] = rot_m(U1, V1);
        y[5] = rot_p(U5, V5);
        y[7] = rot_m(U5, V5);
    }
    // Outputs go to a temporary and are copied back at the end, because they are computed out of
    // index order from the inputs.
    std::copy(y, y + 12, x);
}

// Radix 16 with the pool's negated sines used as the forward definition
// does: + s8·y as (-s8)·(-y), ± s4·z with -s4.
void model_r16(bool bwd, cx* x)
{
    // c8, c4 are pool cosines k=1, 2; ms8, ms4 are the negated pool sines.
    const fft_real c8 = pool(16, false, 1), ms8 = -pool(16, true, 1);
    const fft_real c4 = pool(16, false, 2), ms4 = -pool(16, true, 2);
    auto fr = [&](cx u, cx v) { return bwd ? rot_p(u, v) : rot_m(u, v); };  // forward u - i·v
    auto fl = [&](cx u, cx v) { return bwd ? rot_m(u, v) : rot_p(u, v); };  // forward u + i·v
    cx a[8], b[8], e[4], d[4];
    // a and b are sums and differences at distance 8; e and d repeat that on a at distance 4.
    for (int n = 0; n < 8; ++n) {
        a[n] = c_add(x[n], x[n + 8]);
        b[n] = c_sub(x[n], x[n + 8]);
    }
    for (int n = 0; n < 4; ++n) {
        e[n] = c_add(a[n], a[n + 4]);
        d[n] = c_sub(a[n], a[n + 4]);
    }
    cx y[16];
    // The even quarter gives outputs 0, 8, 4 and 12 with no constants.
    const cx g0 = c_add(e[0], e[2]), h0 = c_sub(e[0], e[2]), g1 = c_add(e[1], e[3]), h1 = c_sub(e[1], e[3]);
    y[0] = c_add(g0, g1);
    y[8] = c_sub(g0, g1);
    y[4] = fr(h0, h1);
    y[12] = fl(h0, h1);
    const cx yy = c_sub(d[1], d[3]), z = c_add(d[1], d[3]);
    // Outputs 2, 6, 10, 14 come from d with ±c4 and ±ms4 in single fmas.
    const cx P6 = c_fma(d[0], -c4, yy), Q6 = c_fma(d[2], ms4, z), P2 = c_fma(d[0], c4, yy), Q2 = c_fma(d[2], -ms4, z);
    y[6] = fl(P6, Q6);
    y[10] = fr(P6, Q6);
    y[2] = fr(P2, Q2);
    y[14] = fl(P2, Q2);
    const cx y1 = c_sub(b[1], b[7]), z1 = c_add(b[1], b[7]), y3 = c_sub(b[3], b[5]), z3 = c_add(b[3], b[5]);
    const cx y2 = c_sub(b[2], b[6]), z2 = c_add(b[2], b[6]);
    // r1..r4 fuse a c8 product with ms8 or the reverse, so c8 and ms8 each appear first in two of
    // them.
    const cx r1 = c_fma(c_mul(c8, y1), ms8, c_neg(y3)), r2 = c_fma(c_mul(c8, z3), ms8, c_neg(z1));
    const cx r3 = c_fma(c_mul(ms8, y1), c8, y3), r4 = c_fma(c_mul(ms8, z3), c8, z1);
    // f0..f3 fuse the c4 and ms4 terms onto the odd sums and differences; with r1..r4 they give
    // the odd outputs.
    const cx f0 = c_fma(b[0], c4, y2), f1 = c_fma(b[0], -c4, y2), f2 = c_fma(b[4], -ms4, z2), f3 = c_fma(b[4], ms4, z2);
    const cx P1 = c_add(f0, r1), Q1 = c_add(f2, r2), P7 = c_sub(f0, r1), Q7 = c_sub(f2, r2);
    const cx P5 = c_add(f1, r3), Q5 = c_add(f3, r4), P3 = c_sub(f1, r3), Q3 = c_sub(f3, r4);
    y[1] = fr(P1, Q1);
    y[15] = fl(P1, Q1);
    y[7] = fl(P7, Q7);
    y[9] = fr(P7, Q7);
    y[5] = fr(P5, Q5);
    y[11] = fl(P5, Q5);
    y[3] = fl(P3, Q3);
    y[13] = fr(P3, Q3);
    // Copied back whole because outputs are formed from all of x before any is stored.
    std::copy(y, y + 16, x);
}

void model_butterfly(int F, bool bwd, cx* x)
{
    // Primes take the general symmetric form. 2, 4, 6, 8, 9, 10, 12 and 16 take their own models;
    // any other radix records a failure.
    if (is_prime_radix(F)) return model_prime(F, bwd, x);
    switch (F) {
    case 2: {
        const cx a = x[0], t = x[1];
        x[0] = c_add(a, t);
        x[1] = c_sub(a, t);
        return;
    }
    case 4: return model_r4(bwd, x);
    case 6: return model_r6(bwd, x);
    case 8: return model_r8(bwd, x);
    case 9: return model_r9(bwd, x);
    case 10: return model_r10(bwd, x);
    case 12: return model_r12(bwd, x);
    case 16: return model_r16(bwd, x);
    default: ADD_FAILURE() << "no model for radix " << F;
    }
}

// One stage of radix F on one transform; tw in the plain layout.
void model_stage(int F, bool bwd, Pos pos, uint64_t D, uint64_t m, int64_t is, int64_t os, const cx* tw, const cx* src,
                 cx* dst)
{
    // The same indexing as model_radix2 widened to F elements: input p of butterfly (j, k) at
    // j·F·m + p·m + k.
    std::vector<cx> x(static_cast<size_t>(F));
    for (uint64_t j = 0; j < D; ++j)
        for (uint64_t k = 0; k < m; ++k) {
            for (int p = 0; p < F; ++p) x[size_t(p)] = src[int64_t(j * F * m + p * m + k) * is];
            // Twiddles apply to inputs 1..F−1 under the same first/middle/last rule, read from the
            // plain table at j·(F−1)+p−1.
            if (pos == Pos::Last || (pos == Pos::Middle && j > 0))
                for (int p = 1; p < F; ++p) x[size_t(p)] = model_twiddle(x[size_t(p)], tw[j * (F - 1) + p - 1]);
            model_butterfly(F, bwd, x.data());
            // Output q of butterfly (j, k) is written to q·D·m + j·m + k, times the output stride.
            for (int q = 0; q < F; ++q) dst[int64_t(q * D * m + j * m + k) * os] = x[size_t(q)];
        }
}

// The interleaved layout of a plain table: groups in pairs, w(j, p) then
// w(j+1, p) for each p; an odd last group plain.
std::vector<cx> interleave(const std::vector<cx>& plain, int F, uint64_t D)
{
    // Starts from a copy so an odd last group stays plain. Example F=3 with groups a and b: [a0 a1
    // b0 b1] becomes [a0 b0 a1 b1].
    std::vector<cx> out = plain;
    const size_t w = size_t(F - 1);
    // Only whole pairs that fit in the table are reordered.
    for (uint64_t j = 0; j + 1 < D && (j + 2) * w <= plain.size(); j += 2)
        for (size_t p = 0; p < w; ++p) {
            out[j * w + 2 * p] = plain[j * w + p];
            out[j * w + 2 * p + 1] = plain[(j + 1) * w + p];
        }
    return out;
}

// Runs the table's kernel of radix F (or the model) on one case.
std::vector<cx> run_radix(int F, const KernelCase& c, bool bwd, const std::vector<cx>& src,
                          const std::vector<cx>& tw_plain, size_t dst_len, bool model)
{
    // The sentinel fill lets both model and kernel outputs show any stray or missing writes.
    std::vector<cx> dst(dst_len, cx{fft_real(99), fft_real(-99)});
    if (model) {
        model_stage(F, bwd, pos_of(c.kind), c.D, c.m, c.is, c.os, tw_plain.data(), src.data(), dst.data());
        if (is_pair(c.kind))
            model_stage(F, bwd, pos_of(c.kind), c.D, c.m, c.is, c.os, tw_plain.data(), src.data() + 1, dst.data() + 1);
        return dst;
    }
    // Column F−1 of the row for this kind and direction.
    const StageKernelFn fn = stage_kernel_tables[stage_table_index(c.kind, bwd)][F - 1];
    EXPECT_NE(fn, nullptr) << "radix " << F << " kind " << c.kind;
    // A missing kernel leaves the sentinels, so the comparison fails instead of calling through
    // null.
    if (fn == nullptr) return dst;
    // Only last-stage contiguous kernels of radices that twiddles_last_paired reports take the
    // interleaved table; every model uses the plain one.
    const bool interleaved = c.kind == STAGE_LAST_CONTIG && twiddles_last_paired(uint64_t(F));
    const std::vector<cx> tw = interleaved ? interleave(tw_plain, F, c.D) : tw_plain;
    StageDescriptor st{};
    st.kernel = fn;
    st.remaining = c.m;
    st.prior = c.D;
    st.istride = c.is;
    st.ostride = c.os;
    st.twiddles = pos_of(c.kind) == Pos::First ? nullptr : tw.data();
    st.radix = uint64_t(F);
    st.sign = 0;  // never read by a generated kernel
    fn(&st, src.data(), dst.data());
    return dst;
}

// Equal values, +0 and -0 counting as equal (every other bit must agree).
bool same_values(const std::vector<cx>& a, const std::vector<cx>& b)
{
    // Uses == on each component, so −0 matches +0 but a NaN never matches.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i].re == b[i].re && a[i].im == b[i].im)) return false;
    return true;
}

// m and D of 1, 2, 3, 5 and 7, strides 2 and 3, every kind of the build.
std::vector<KernelCase> radix_cases()
{
    // Each m from 1, 2, 3, 5, 7 gives first-stage cases (D=1) and last-stage cases (m=1),
    // contiguous and strided, plus pairs in the float build.
    std::vector<KernelCase> c;
    for (uint64_t m : {1, 2, 3, 5, 7}) {
        c.push_back({STAGE_FIRST_CONTIG, 1, m, 1, 1});
        c.push_back({STAGE_FIRST_STRIDED, 1, m, 2, 3});
        c.push_back({STAGE_LAST_CONTIG, m, 1, 1, 1});
        c.push_back({STAGE_LAST_STRIDED, m, 1, 3, 2});
#if !DAXO_FFT_DOUBLE
        c.push_back({STAGE_FIRST_PAIR, 1, m, 2, 3});
        c.push_back({STAGE_LAST_PAIR, m, 1, 3, 2});
#endif
    }
    // Middle stages take their own (D, m) shapes, from a single group to odd counts on both sides.
    for (auto [D, m] : {std::pair<uint64_t, uint64_t>{1, 3}, {2, 1}, {2, 2}, {3, 7}, {7, 3}, {5, 5}}) {
        c.push_back({STAGE_MIDDLE_CONTIG, D, m, 1, 1});
#if !DAXO_FFT_DOUBLE
        c.push_back({STAGE_MIDDLE_PAIR, D, m, 2, 2});
#endif
    }
    return c;
}

// Strided extent of D·F·m elements plus two slots, for the pair offset and a spare.
size_t span(const KernelCase& c, int F, int64_t stride)
{
    return size_t(c.D * uint64_t(F) * c.m) * size_t(stride) + 2;
}

// Parameterised over each radix of kRadices by the instantiation below.
class RadixKernels : public ::testing::TestWithParam<int> {};

TEST_P(RadixKernels, EveryKernelMatchesScalarModel)
{
    const int F = GetParam();
    // Seeds start at F·1000, so each radix draws its own data.
    uint32_t seed = uint32_t(F) * 1000;
    for (const KernelCase& c : radix_cases()) {
        const auto src = test_values(span(c, F, c.is), seed++);
        const auto tw = test_values(size_t(c.D) * size_t(F - 1), seed++);  // group 0 not 1
        for (bool bwd : {false, true}) {
            const auto got = run_radix(F, c, bwd, src, tw, span(c, F, c.os), false);
            const auto want = run_radix(F, c, bwd, src, tw, span(c, F, c.os), true);
            // Equality by value, not bits: kernel and model may differ only in the sign of zero.
            EXPECT_TRUE(same_values(got, want)) << "radix " << F << " kind " << c.kind << " D " << c.D << " m " << c.m
                                                << " backward " << bwd;
        }
    }
}

TEST_P(RadixKernels, FirstStageInPlaceEqualsOutOfPlace)
{
    // In-place first stages for every radix: owned positions take the out-of-place result, and all
    // others keep the input.
    const int F = GetParam();
    for (const KernelCase& c : radix_cases()) {
        if (pos_of(c.kind) != Pos::First) continue;
        KernelCase e = c;
        // In place needs one stride, the larger of the two.
        e.is = e.os = std::max(c.is, c.os);
        const auto src = test_values(span(e, F, e.is), 31);
        for (bool bwd : {false, true}) {
            // An empty table is passed; first stages read no twiddles.
            const auto out = run_radix(F, e, bwd, src, {}, src.size(), false);
            std::vector<cx> buf = src;
            StageDescriptor st{};
            st.remaining = e.m;
            st.prior = 1;
            st.istride = st.ostride = e.is;
            st.radix = uint64_t(F);
            stage_kernel_tables[stage_table_index(e.kind, bwd)][F - 1](&st, buf.data(), buf.data());
            for (size_t i = 0; i < buf.size(); ++i) {
                // Owned positions are multiples of is below F·m·is, plus the next slot for pairs.
                // Example F=3, m=2, is=3 owns 0, 3, …, 15, and pairs also 1, 4, …, 16.
                const bool owned = i < size_t(F) * e.m * size_t(e.is) &&
                                   (i % size_t(e.is) == 0 || (is_pair(e.kind) && i % size_t(e.is) == 1));
                const cx want = owned ? out[i] : src[i];
                EXPECT_EQ(0, std::memcmp(&want, &buf[i], sizeof(cx))) << "radix " << F << " kind " << e.kind << " i " << i;
            }
        }
    }
}

// Backward on conjugated data and twiddles is the conjugate of forward, up
// to the sign of zero results (radix 12 forms its outputs 1, 5, 7 and 11 in
// another order backward, so those may differ in the last bit).
TEST_P(RadixKernels, BackwardMirrorsForward)
{
    // Backward run on conjugated input and twiddles must equal the conjugated forward output.
    const int F = GetParam();
    // Takes the vector by value and returns the flipped copy, leaving the caller's data alone.
    auto conj = [](std::vector<cx> v) {
        for (auto& x : v) x.im = -x.im;
        return v;
    };
    for (const KernelCase& c : radix_cases()) {
        const auto src = test_values(span(c, F, c.is), 77);
        const auto tw = test_values(size_t(c.D) * size_t(F - 1), 78);
        const auto fwd = run_radix(F, c, false, src, tw, span(c, F, c.os), false);
        const auto bwd = run_radix(F, c, true, conj(src), conj(tw), span(c, F, c.os), false);
        const uint64_t n = c.D * uint64_t(F) * c.m;
        for (uint64_t e = 0; e < n; ++e) {
            // q is the butterfly output this element belongs to, the block index e / (D·m).
            const uint64_t q = e / (c.D * c.m);
            if (F == 12 && (q == 1 || q == 5 || q == 7 || q == 11)) continue;
            for (int t = 0; t < (is_pair(c.kind) ? 2 : 1); ++t) {
                const size_t i = size_t(e) * size_t(c.os) + size_t(t);
                // Compared with ==, so zero results may differ in sign.
                EXPECT_TRUE(fwd[i].re == bwd[i].re && fwd[i].im == -bwd[i].im)
                    << "radix " << F << " kind " << c.kind << " output " << e;
            }
        }
    }
}

// A count of zero or less (m in first and middle stages, D in middle and
// last stages) writes nothing; the counts are read as signed 64-bit values.
TEST_P(RadixKernels, EmptyCountsWriteNothing)
{
    // Each count is zero or, as a signed 64-bit value, negative; each kernel must write nothing at
    // all.
    const int F = GetParam();
    // 0, all ones (−1 signed) and 2^63 (the most negative signed value).
    const uint64_t none[] = {0, ~uint64_t(0), uint64_t(1) << 63};
    // Small buffers suffice because nothing may be read or written; the 16-slot destination must
    // stay all sentinels.
    const auto src = test_values(size_t(4 * F), 5);
    const auto tw = test_values(size_t(4 * F), 6);
    for (const KernelCase& c : radix_cases())
        for (uint64_t zero : none)
            for (int which = 0; which < 2; ++which) {
                KernelCase e = c;
                const Pos p = pos_of(c.kind);
                // First and last stages have a single count (m or D), so only the first pass of
                // which applies. Middle stages try m on the first pass and D on the second.
                if (p == Pos::First && which == 1) continue;
                if (p == Pos::Last && which == 1) continue;
                if (p == Pos::Last || (p == Pos::Middle && which == 1))
                    e.D = zero;
                else
                    e.m = zero;
                // Compared by bits, so even a zero written over a sentinel is caught.
                const std::vector<cx> sentinel(16, cx{fft_real(99), fft_real(-99)});
                for (bool bwd : {false, true})
                    EXPECT_TRUE(same_bits(run_radix(F, e, bwd, src, tw, 16, false), sentinel))
                        << "radix " << F << " kind " << c.kind << " m " << e.m << " D " << e.D;
            }
}

// A middle stage of one group reads no twiddle (the table pointer is null
// here) and gives, bit for bit, what the first stage of its layout gives.
TEST_P(RadixKernels, MiddleStageOfOneGroupIsTheFirstStage)
{
    // A middle stage with prior 1 must match the first stage of its layout bit for bit, without
    // touching the null twiddle table.
    const int F = GetParam();
    struct Twin {
        StageKernelKind middle, first;
        int64_t stride;
    };
    // The contiguous twin always; the pair twin only in the float build.
    std::vector<Twin> twins = {{STAGE_MIDDLE_CONTIG, STAGE_FIRST_CONTIG, 1}};
#if !DAXO_FFT_DOUBLE
    twins.push_back({STAGE_MIDDLE_PAIR, STAGE_FIRST_PAIR, 2});
#endif
    for (const Twin& t : twins)
        for (uint64_t m : {1, 2, 5}) {
            // Enough for F·m strided elements plus two slots, with a seed that differs by radix
            // and m.
            const auto src = test_values(size_t(F) * size_t(m) * size_t(t.stride) + 2, uint32_t(F * 10) + uint32_t(m));
            for (bool bwd : {false, true}) {
                auto run = [&](StageKernelKind kind) {
                    std::vector<cx> dst(src.size(), cx{fft_real(99), fft_real(-99)});
                    StageDescriptor st{};
                    st.remaining = m;
                    st.prior = 1;
                    st.istride = st.ostride = t.stride;
                    st.radix = uint64_t(F);
                    // Null table: a middle kernel that read group 0's twiddle could not produce a
                    // matching result.
                    st.twiddles = nullptr;
                    stage_kernel_tables[stage_table_index(kind, bwd)][F - 1](&st, src.data(), dst.data());
                    return dst;
                };
                // The two runs share source and sentinel fill, so any difference in writes fails.
                EXPECT_TRUE(same_bits(run(t.middle), run(t.first)))
                    << "radix " << F << " kind " << t.middle << " m " << m << " backward " << bwd;
            }
        }
}

// Contiguous radix-16 stages whose rows lie whole multiples of the cache's
// way size apart (every row of a side in one level-1 set) run in line
// blocks: first stages with both sides in conflict, middle stages with the
// output side (the input side too in one), and last stages, each against the
// scalar model; steps of half a way beside them.
TEST(RadixKernelsLineBlocks, ConflictingStridesMatchScalarModel)
{
    constexpr int F = 16;
    // S is the number of complex elements in one level-1 way. m or D of S, 2S or S/2 places rows
    // whole ways or half ways apart.
    constexpr uint64_t S = daxo::simd::kL1WayBytes / sizeof(cx);  // elements in one way
    // First stages with m of S, 2S and S/2; middle stages with various (D, m); and last stages
    // with D of S, 2S and S/2.
    const KernelCase cases[] = {
        {STAGE_FIRST_CONTIG, 1, S, 1, 1},      {STAGE_FIRST_CONTIG, 1, 2 * S, 1, 1},
        {STAGE_FIRST_CONTIG, 1, S / 2, 1, 1},  {STAGE_MIDDLE_CONTIG, 2, S / 2, 1, 1},
        {STAGE_MIDDLE_CONTIG, 16, S / 16, 1, 1}, {STAGE_MIDDLE_CONTIG, 2, S, 1, 1},
        {STAGE_MIDDLE_CONTIG, 4, S / 8, 1, 1},  {STAGE_LAST_CONTIG, S, 1, 1, 1},
        {STAGE_LAST_CONTIG, 2 * S, 1, 1, 1},   {STAGE_LAST_CONTIG, S / 2, 1, 1, 1},
    };
    // Seeds from 9000, two per case as elsewhere.
    uint32_t seed = 9000;
    for (const KernelCase& c : cases) {
        const auto src = test_values(span(c, F, c.is), seed++);
        const auto tw = test_values(size_t(c.D) * size_t(F - 1), seed++);
        for (bool bwd : {false, true}) {
            const auto got = run_radix(F, c, bwd, src, tw, span(c, F, c.os), false);
            const auto want = run_radix(F, c, bwd, src, tw, span(c, F, c.os), true);
            EXPECT_TRUE(same_values(got, want))
                << "kind " << c.kind << " D " << c.D << " m " << c.m << " backward " << bwd;
        }
    }
}

// Test names become "r" plus the radix, such as r17.
INSTANTIATE_TEST_SUITE_P(AllRadices, RadixKernels, ::testing::ValuesIn(kRadices),
                         [](const ::testing::TestParamInfo<int>& i) {
                             std::string name = "r";
                             name += std::to_string(i.param);
                             return name;
                         });

// ---- exact cases of the butterflies ---------------------------------------------

// One first-stage butterfly (strided kernel, m = 1) on x.
std::vector<cx> butterfly_of(int F, bool bwd, std::vector<cx> x)
{
    // One butterfly: one group, m=1, unit strides, first-stage strided kernel, so y is exactly the
    // butterfly's output for x.
    std::vector<cx> y(static_cast<size_t>(F));
    StageDescriptor st{};
    st.remaining = 1;
    st.prior = 1;
    st.istride = st.ostride = 1;
    st.radix = uint64_t(F);
    stage_kernel_tables[stage_table_index(STAGE_FIRST_STRIDED, bwd)][F - 1](&st, x.data(), y.data());
    return y;
}

// All zeros except v at position at.
std::vector<cx> impulse(int F, int at, cx v = {1, 0})
{
    std::vector<cx> x(size_t(F), cx{0, 0});
    x[size_t(at)] = v;
    return x;
}

// Every output must equal the impulse value exactly, for every radix and direction.
TEST(RadixExactCases, ImpulseAtZeroReachesEveryOutputUnchanged)
{
    for (int F : kRadices)
        for (bool bwd : {false, true}) {
            const cx v{fft_real(0.75), fft_real(-3.5)};
            for (const cx& y : butterfly_of(F, bwd, impulse(F, 0, v)))
                EXPECT_TRUE(y.re == v.re && y.im == v.im) << "radix " << F;
        }
}

// For primes, the impulse at 1 gives y_k = cos + i·(signed sin) with the pool's exact bits, and
// y_(F−k) its conjugate.
TEST(RadixExactCases, PrimeImpulseAtOneReturnsThePool)
{
    for (int F : kRadices) {
        if (!is_prime_radix(F)) continue;
        for (bool bwd : {false, true}) {
            const auto y = butterfly_of(F, bwd, impulse(F, 1));
            EXPECT_TRUE(y[0].re == 1 && y[0].im == 0);
            for (int k = 1; k <= (F - 1) / 2; ++k) {
                const fft_real c = pool(F, false, k), s = (bwd ? 1 : -1) * pool(F, true, k);
                EXPECT_EQ(0, std::memcmp(&y[size_t(k)].re, &c, sizeof c)) << F << " " << k;
                EXPECT_EQ(0, std::memcmp(&y[size_t(k)].im, &s, sizeof s)) << F << " " << k;
                EXPECT_TRUE(y[size_t(F - k)].re == c && y[size_t(F - k)].im == -s) << F << " " << k;
            }
        }
    }
}

// Impulses whose outputs are exact: at input 1 of radices 4, 6, 8, 9 (two
// outputs), 12 and 16 (two outputs); at the middle input of 6, 10 and 12.
TEST(RadixExactCases, ImpulsesWithExactOutputs)
{
    // r3 is the radix-3 pool sine, which also serves as the exact-output value in the radix-6 and
    // radix-9 rows.
    const fft_real r3 = pool(3, true, 1);
    struct Expect {
        int F, at;
        bool bwd;
        std::vector<std::pair<int, cx>> outputs;
    };
    const fft_real c8 = pool(8, false, 1), h12 = pool(12, false, 1);
    // Each row lists only the outputs that come out exact; the others are left unchecked.
    const std::vector<Expect> cases = {
        {4, 1, false, {{0, {1, 0}}, {1, {0, -1}}, {2, {-1, 0}}, {3, {0, 1}}}},
        {4, 1, true, {{0, {1, 0}}, {1, {0, 1}}, {2, {-1, 0}}, {3, {0, -1}}}},
        {6, 1, false, {{0, {1, 0}}, {1, {0.5, -r3}}, {2, {-0.5, -r3}}, {3, {-1, 0}}, {4, {-0.5, r3}}, {5, {0.5, r3}}}},
        {6, 3, false, {{0, {1, 0}}, {1, {-1, 0}}, {2, {1, 0}}, {3, {-1, 0}}, {4, {1, 0}}, {5, {-1, 0}}}},
        {8, 1, false, {{0, {1, 0}}, {1, {c8, -c8}}, {2, {0, -1}}, {3, {-c8, -c8}}, {4, {-1, 0}}, {5, {-c8, c8}},
                       {6, {0, 1}}, {7, {c8, c8}}}},
        {8, 1, true, {{1, {c8, c8}}, {2, {0, 1}}, {7, {c8, -c8}}}},
        {9, 1, false, {{3, {-0.5, -r3}}, {6, {-0.5, r3}}}},
        {12, 1, true, {{0, {1, 0}}, {1, {h12, 0.5}}, {2, {0.5, h12}}, {3, {0, 1}}, {4, {-0.5, h12}}, {5, {-h12, 0.5}},
                       {6, {-1, 0}}, {7, {-h12, -0.5}}, {11, {h12, -0.5}}}},
        {12, 1, false, {{1, {h12, -0.5}}, {3, {0, -1}}, {11, {h12, 0.5}}}},
        {16, 1, false, {{1, {pool(16, false, 1), -pool(16, true, 1)}}, {2, {pool(16, false, 2), -pool(16, true, 2)}},
                        {4, {0, -1}}, {8, {-1, 0}}}},
    };
    for (const Expect& e : cases) {
        const auto y = butterfly_of(e.F, e.bwd, impulse(e.F, e.at));
        for (const auto& [q, v] : e.outputs)
            EXPECT_TRUE(y[size_t(q)].re == v.re && y[size_t(q)].im == v.im)
                << "radix " << e.F << " at " << e.at << " bwd " << e.bwd << " q " << q << ": " << y[size_t(q)].re
                << ", " << y[size_t(q)].im;
    }
    // The middle impulse (2 − i at F/2) must give (−1)^q·(2 − i) at every output q, exactly.
    for (int F : {6, 10, 12})
        for (bool bwd : {false, true}) {
            const auto y = butterfly_of(F, bwd, impulse(F, F / 2, {2, -1}));
            for (int q = 0; q < F; ++q) {
                const fft_real sgn = q % 2 ? -1 : 1;
                EXPECT_TRUE(y[size_t(q)].re == 2 * sgn && y[size_t(q)].im == -sgn) << F << " q " << q;
            }
        }
}

// Equal inputs: X0 = F·v; the outputs the butterflies' definitions make
// exactly zero are exactly zero.
TEST(RadixExactCases, EqualInputs)
{
    // With all inputs 1 + 0i, output 0 is F exactly, and the listed outputs must be exactly zero
    // in both directions.
    const cx v{1, 0};
    struct Expect {
        int F;
        std::vector<int> zeros;
    };
    const std::vector<Expect> cases = {
        {3, {1, 2}}, {8, {1, 2, 3, 4, 5, 6, 7}}, {9, {3, 6}}, {10, {1, 3, 5, 7, 9}},
        {12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, {16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const Expect& e : cases)
        for (bool bwd : {false, true}) {
            const auto y = butterfly_of(e.F, bwd, std::vector<cx>(size_t(e.F), v));
            EXPECT_TRUE(y[0].re == fft_real(e.F) && y[0].im == 0) << e.F;
            for (int q : e.zeros) EXPECT_TRUE(y[size_t(q)].re == 0 && y[size_t(q)].im == 0) << e.F << " q " << q;
        }
}

// The order of the X0 sum: 1, 2^24, 1 at inputs 0, 1, 2 give 2^24 in the
// float build where the sums of the pairs come first and x0 last (the exact
// sum 2^24 + 2 where the butterfly pairs x0 with x2 first).
TEST(RadixExactCases, SumOrderOfOutputZero)
{
#if !DAXO_FFT_DOUBLE
    // 2^24 + 1 rounds back to 2^24 in float. Primes sum the pairs first (t1 = 2^24) and add x0
    // last, giving 2^24. Radices 4, 8 and 16 form x0 + x2 = 2 first and get 2^24 + 2 exactly.
    for (int F : kRadices) {
        // Radix 2 has no input 2.
        if (F == 2) continue;
        std::vector<cx> x(size_t(F), cx{0, 0});
        x[0] = {1, 0};
        x[1] = {16777216.0f, 0};
        x[2] = {1, 0};
        const bool pairs_x0_with_x2 = F == 4 || F == 8 || F == 16;
        const fft_real want = pairs_x0_with_x2 ? 16777218.0f : 16777216.0f;
        for (bool bwd : {false, true}) EXPECT_EQ(butterfly_of(F, bwd, x)[0].re, want) << "radix " << F;
    }
#else
    // In double these sums are all exact, so order cannot show.
    GTEST_SKIP() << "float build only";
#endif
}

// All inputs 1 + 0i: X0 = F exactly; every other output has a zero
// imaginary part and, as its real part, the rounding residue of the cosine
// chain, which pins the chain's order: for X1 = X_(F-1) 2^-20 (float) and
// 2^-50 (double) at radix 31, -5·2^-23 and -5·2^-51 at radix 37.
TEST(RadixExactCases, AllOnesLeaveTheCosineChainResidue)
{
#if DAXO_FFT_DOUBLE
    const std::pair<int, fft_real> cases[] = {{31, std::ldexp(1.0, -50)}, {37, -5 * std::ldexp(1.0, -51)}};
#else
    const std::pair<int, fft_real> cases[] = {{31, std::ldexp(1.0f, -20)}, {37, -5 * std::ldexp(1.0f, -23)}};
#endif
    for (const auto& [F, want] : cases)
        for (bool bwd : {false, true}) {
            // The residue is expected in both directions and at both ends, X1 and X_(F−1).
            const auto y = butterfly_of(F, bwd, std::vector<cx>(size_t(F), cx{1, 0}));
            EXPECT_TRUE(y[0].re == fft_real(F) && y[0].im == 0) << F;
            EXPECT_EQ(y[1].re, want) << F << " backward " << bwd;
            EXPECT_EQ(y[size_t(F - 1)].re, want) << F << " backward " << bwd;
            // With real inputs and symmetric pairs, every imaginary part must be exactly zero.
            for (int q = 1; q < F; ++q) EXPECT_EQ(y[size_t(q)].im, 0) << F << " q " << q;
        }
}

// Spot checks of the pools against the values the kernels must carry.
TEST(RadixExactCases, PoolBitPatterns)
{
    // Copies only sizeof v bytes into a zeroed 64-bit integer, so float patterns compare against
    // 32-bit constants.
    auto bits = [](fft_real v) {
        uint64_t b = 0;
        std::memcpy(&b, &v, sizeof v);
        return b;
    };
#if DAXO_FFT_DOUBLE
    EXPECT_EQ(bits(pool(3, true, 1)), 0x3febb67ae8584cabull);   // one unit above the nearest
    EXPECT_EQ(bits(pool(5, false, 1)), 0x3fd3c6ef372fe94full);  // one unit below
    EXPECT_EQ(bits(pool(10, false, 2)), 0x3fd3c6ef372fe94full);
    EXPECT_EQ(bits(pool(12, false, 1)), 0x3febb67ae8584cabull);
    EXPECT_EQ(bits(pool(16, false, 2)), 0x3fe6a09e667f3bcdull);
    EXPECT_EQ(bits(pool(16, true, 2)), 0x3fe6a09e667f3bccull);  // s4 one unit below c4
    EXPECT_EQ(bits(pool(9, true, 1)), 0x3fe491b7523c161cull);
    EXPECT_EQ(pool(17, true, 7), 0.52643216287735606);
    EXPECT_EQ(pool(19, true, 9), 0.16459459028073403);
    EXPECT_EQ(pool(19, false, 5), -0.082579345472332269);
    // The cosines and sines of the double angle (2π·k)/F, not always the
    // doubles nearest to the exact values.
    EXPECT_EQ(pool(23, false, 6), -0.06824241336467088);  // nearest: -0.06824241336467098
    EXPECT_EQ(pool(31, false, 1), 0.9795299412524945);
    EXPECT_EQ(-pool(31, true, 1), -0.20129852008866006);
    EXPECT_EQ(pool(31, false, 8), -0.05064916883871264);
    EXPECT_EQ(-pool(31, true, 15), -0.10116832198743272);
    EXPECT_EQ(pool(37, false, 1), 0.9856159103477085);
    EXPECT_EQ(-pool(37, true, 1), -0.16900082032184907);
    EXPECT_EQ(pool(37, false, 9), 0.04244120319614846);
    EXPECT_EQ(-pool(37, true, 9), -0.9990989662046814);
    EXPECT_EQ(-pool(37, true, 18), -0.0848059244755095);
#else
    // Forward sines are the negated pool sines.
    EXPECT_EQ(pool(23, false, 1), 0.9629172682762146f);
    EXPECT_EQ(-pool(23, true, 1), -0.269796758890152f);
    EXPECT_EQ(pool(23, false, 6), -0.06824241578578949f);
    EXPECT_EQ(pool(23, false, 11), -0.9906859397888184f);
    EXPECT_EQ(-pool(23, true, 11), -0.13616664707660675f);
    EXPECT_EQ(pool(29, false, 1), 0.9766205549240112f);
    EXPECT_EQ(-pool(29, true, 1), -0.2149704396724701f);
    EXPECT_EQ(pool(29, false, 14), -0.9941379427909851f);
    EXPECT_EQ(pool(31, false, 1), 0.9795299f);
    EXPECT_EQ(-pool(31, true, 1), -0.20129852f);
    EXPECT_EQ(pool(31, false, 8), -0.05064917f);
    EXPECT_EQ(-pool(31, true, 15), -0.10116832f);
    EXPECT_EQ(pool(37, false, 1), 0.9856159f);
    EXPECT_EQ(-pool(37, true, 1), -0.16900082f);
    EXPECT_EQ(pool(37, false, 9), 0.042441204f);
    EXPECT_EQ(-pool(37, true, 9), -0.99909896f);
    EXPECT_EQ(-pool(37, true, 18), -0.08480593f);
    EXPECT_EQ(bits(pool(3, true, 1)), 0x3f5db3d7u);
    EXPECT_EQ(bits(pool(5, false, 1)), 0x3e9e377au);
    EXPECT_EQ(bits(pool(9, false, 4)), 0xbf708fb2u);
    EXPECT_EQ(bits(pool(16, false, 1)), bits(0.923879504f));
#endif
    // Every value close to the exact one: the few listed or angle-rule
    // doubles are some units off (up to 39 for radix 31's s15, still within
    // 6 units of 2^-53 in absolute terms).
    const long double pi = 3.141592653589793238462643383279502884L;
    // Every pool entry must lie within 6 half-ulps of the true cosine or sine.
    for (int F : kRadices) {
        // Radices 2 and 4 have no pool.
        if (F == 2 || F == 4) continue;
        // Entries per radix: one for 6, 8 and 12, two for 10 and 16, four for 9, and (F−1)/2 for
        // primes. Example F=31 gives 15.
        const int count = F == 8 || F == 6 || F == 12 ? 1 : F == 10 || F == 16 ? 2 : F == 9 ? 4 : (F - 1) / 2;
        for (int k = 1; k <= count; ++k) {
            const long double a = 2 * pi * k / F;
            // Half an epsilon, the size of a rounding unit near 1.
            const long double ulp = std::numeric_limits<fft_real>::epsilon() / 2;
            EXPECT_LE(std::fabs(pool(F, false, k) - std::cos(a)), 6 * ulp) << F << " " << k;
            EXPECT_LE(std::fabs(pool(F, true, k) - std::sin(a)), 6 * ulp) << F << " " << k;
        }
    }
}

// ---- chains of mixed radices ------------------------------------------------------

// n = Π radices as one stage per radix straight from the tables (first,
// middle…, last), ping-pong through two buffers; returns the output array.
std::vector<cx> stage_chain(Layout layout, const std::vector<int>& radices, int64_t sign, const std::vector<cx>& in,
                            int64_t is, int64_t os)
{
    // n is the product of the radices. Example {4, 3}: n = 12.
    uint64_t n = 1;
    for (int F : radices) n *= uint64_t(F);
    // Any sign other than −1 selects the backward tables.
    const bool bwd = sign != -1;
    // Pair chains keep two interleaved transforms in the intermediate buffers.
    const int64_t inner = layout == Layout::Pair ? 2 : 1;
    // Middle stages are contiguous except in the pair layout; first and last follow the layout.
    const auto kind = [&](Pos p) {
        if (layout == Layout::Pair)
            return p == Pos::First ? STAGE_FIRST_PAIR : p == Pos::Middle ? STAGE_MIDDLE_PAIR : STAGE_LAST_PAIR;
        if (p == Pos::Middle) return STAGE_MIDDLE_CONTIG;
        if (layout == Layout::Contig) return p == Pos::First ? STAGE_FIRST_CONTIG : STAGE_LAST_CONTIG;
        return p == Pos::First ? STAGE_FIRST_STRIDED : STAGE_LAST_STRIDED;
    };
    // Each ping-pong buffer holds n·inner elements plus a spare.
    std::vector<cx> a(n * uint64_t(inner) + 1), b(n * uint64_t(inner) + 1);
    // Zero-filled and sized to the strided output.
    std::vector<cx> out(size_t(n) * size_t(os) + 1, cx{0, 0});
    std::vector<std::vector<cx>> tables;
    const cx* src = in.data();
    uint64_t D = 1;
    const int c = int(radices.size());
    for (int i = 0; i < c; ++i) {
        const uint64_t F = uint64_t(radices[size_t(i)]);
        // With one radix the only stage is First, which writes straight to out.
        const Pos p = i == 0 ? Pos::First : i == c - 1 ? Pos::Last : Pos::Middle;
        StageDescriptor st{};
        st.kernel = stage_kernel_tables[stage_table_index(kind(p), bwd)][F - 1];
        st.prior = D;
        // remaining = n/(D·F). Example {4, 3}: stage 0 has D=1, m=3; stage 1 has D=4, m=1.
        st.remaining = n / (D * F);
        st.radix = F;
        st.sign = sign;
        // The outer input stride applies only to the first stage and the outer output stride only
        // to the last; between stages the layout stays packed.
        st.istride = i == 0 ? is : inner;
        st.ostride = i == c - 1 ? os : inner;
        // The first stage gets no table; later stages get one of D·(F−1) entries, kept alive in
        // tables.
        if (i > 0) {
            tables.emplace_back(D * (F - 1));
            // The last contiguous stage takes the library's table with m=1, which may be
            // interleaved; every other stage takes the plain layout.
            if (p == Pos::Last && layout == Layout::Contig)
                twiddles_stage(tables.back().data(), int64_t(n), F, D, 1, sign);
            else
                twiddles_stage_plain(tables.back().data(), int64_t(n), F, D, st.remaining, sign);
            st.twiddles = tables.back().data();
        }
        // Intermediate stages alternate between a and b, so no stage reads and writes the same
        // buffer.
        cx* dst = i == c - 1 ? out.data() : (i % 2 == 0 ? a.data() : b.data());
        st.kernel(&st, src, dst);
        src = dst;
        // Groups multiply by each radix. Example {4, 3}: D goes 1, 4, 12.
        D *= F;
    }
    return out;
}

// Puts the radix under test first, in the middle, and last: {R,4,3}, {4,R,3} and {3,R}.
std::vector<std::vector<int>> chains_of(int R)
{
    return {{R, 4, 3}, {4, R, 3}, {3, R}};
}

TEST(RadixChains, EveryRadixFirstMiddleAndLastMatchesDft)
{
    const long double eps = std::numeric_limits<fft_real>::epsilon();
    for (int R : kRadices)
        for (const auto& radices : chains_of(R)) {
            int64_t n = 1;
            for (int F : radices) n *= F;
            // Forward and backward roots of n are shared by every layout and sign.
            const auto w_f = fft_test::roots(n, -1), w_b = fft_test::roots(n, 1);
            for (Layout layout : {Layout::Contig, Layout::Strided
#if !DAXO_FFT_DOUBLE
                                  , Layout::Pair
#endif
                 }) {
                const int64_t is = layout == Layout::Contig ? 1 : 2;
                const int64_t os = layout == Layout::Contig ? 1 : layout == Layout::Pair ? 2 : 3;
                // The seed depends on n and R, so each chain draws its own input.
                const auto x = fft_test::random_signal<cx>(n * is + 1, uint32_t(n + R));
                for (int64_t sign : {int64_t(-1), int64_t(1)}) {
                    const auto X = stage_chain(layout, radices, sign, x, is, os);
                    const auto& w = sign == -1 ? w_f : w_b;
                    // Every bin in the contiguous layout, a sample in the others.
                    const int64_t step = layout == Layout::Contig ? 1 : 5;
                    for (int t = 0; t < (layout == Layout::Pair ? 2 : 1); ++t) {
                        const long double nx = fft_test::norm2(x.data() + t, is, n);
                        long double worst = 0;
                        for (int64_t k = 0; k < n; k += step) {
                            const ldc ref = fft_test::dft_bin(x.data() + t, is, n, k, w);
                            const ldc got(X[size_t(k * os + t)].re, X[size_t(k * os + t)].im);
                            worst = std::max(worst, std::abs(got - ref) / nx);
                        }
                        // The worst bin error relative to the input norm must stay under 2·eps·(1
                        // + log2 n). Example n=48 allows about 13 eps.
                        EXPECT_LE(worst, 2 * eps * (1 + std::log2((long double)n)))
                            << "radices " << radices[0] << "," << radices[1] << " n " << n << " layout "
                            << int(layout) << " sign " << sign;
                    }
                }
            }
        }
}

// ---- golden results of every radix ----------------------------------------------

// Every radix's kernels on fixed data, and chains with the library's
// twiddles, recorded on x86-64: the AArch64 build must reproduce them.
#if DAXO_FFT_DOUBLE
constexpr uint64_t kRadixKernelGolden = 0x512fecb3ce6d37daull;
constexpr uint64_t kRadixChainGolden = 0x0ad8529582a18891ull;
#else
constexpr uint64_t kRadixKernelGolden = 0xab0957b4f23da3b5ull;
constexpr uint64_t kRadixChainGolden = 0x48f7bc7ce95c0916ull;
#endif

// Hashes every radix on every case of radix_cases in both directions, in the order of kRadices.
TEST(RadixGolden, KernelOutputsAreIdenticalAcrossPlatforms)
{
    uint64_t h = 1469598103934665603ull;
    // Seeds from 5000, two per case, running on across radices.
    uint32_t seed = 5000;
    for (int F : kRadices)
        for (const KernelCase& c : radix_cases()) {
            const auto src = test_values(span(c, F, c.is), seed++);
            const auto tw = test_values(size_t(c.D) * size_t(F - 1), seed++);
            for (bool bwd : {false, true}) h = fnv1a(run_radix(F, c, bwd, src, tw, span(c, F, c.os), false), h);
        }
    EXPECT_EQ(h, kRadixKernelGolden) << std::hex << h;
}

TEST(RadixGolden, ChainOutputsAreIdenticalAcrossPlatforms)
{
    uint64_t h = 1469598103934665603ull;
    // Chains mix radices so that every radix with a pool appears in some position, and each chain
    // runs in every layout of the build.
    const std::vector<std::vector<int>> chains = {{8, 16, 8}, {10, 10, 10}, {16, 16}, {12, 9, 5}, {19, 17}, {13, 11},
                                                  {7, 6, 4}, {3, 2, 12}, {31, 29, 23}, {4, 37, 3}, {23, 8}, {2, 31}};
    for (const auto& radices : chains) {
        int64_t n = 1;
        for (int F : radices) n *= F;
        // 2n+1 values cover the strided input stride 2 and the pair offset 1.
        const auto x = test_values(size_t(2 * n + 1), uint32_t(n));
        for (int64_t sign : {int64_t(-1), int64_t(1)}) {
            h = fnv1a(stage_chain(Layout::Contig, radices, sign, x, 1, 1), h);
            h = fnv1a(stage_chain(Layout::Strided, radices, sign, x, 2, 3), h);
#if !DAXO_FFT_DOUBLE
            h = fnv1a(stage_chain(Layout::Pair, radices, sign, x, 2, 2), h);
#endif
        }
    }
    // Any change in a kernel, a twiddle, a chain or this list changes the hash.
    EXPECT_EQ(h, kRadixChainGolden) << std::hex << h;
}

}  // namespace
