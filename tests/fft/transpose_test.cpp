// Transpose and copy kernels against a naive transpose, over the shape
// classes of their loops (whole tiles, band leftovers, corners, halving
// splits, odd pair counts); the twiddled products against a scalar model of
// their rounding order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "dft_reference.h"
#include "fft/transpose.h"

namespace {

using namespace fft_test;

// Checks each transpose and copy kernel against index arithmetic written out in the test. Buffers
// get padded strides and seeded contents, a kernel runs once, and every destination slot is
// compared bitwise with either the transposed source element or its prior value. Strided kernels
// share one shape table, while the fixed tile, band, square and pair-layout kernels get their own
// loops. The twiddled products are compared exactly with std::fma expressions that fix which
// product is rounded first. kPairs is true only when fft_real is four bytes, the build in which
// the expectations below place transforms in interleaved pairs.
constexpr bool kPairs = sizeof(fft_real) == 4;

// Each fft_real component of each element gets an integer in [-1000, 1000] from a generator seeded
// with seed, so equal seeds give equal buffers and every value is exact in float or double; E must
// consist only of fft_real components.
template <class E>
std::vector<E> filled(size_t count, uint32_t seed)
{
    std::vector<E> v(count);
    std::mt19937 gen(seed);
    for (E& e : v) {
        fft_real* r = reinterpret_cast<fft_real*>(&e);
        for (size_t i = 0; i < sizeof(E) / sizeof(fft_real); ++i)
            r[i] = fft_real(int(gen() % 2001) - 1000);
    }
    return v;
}

// Compares object bytes, so +0 and -0 differ; the integer fills produce only +0, so a mismatch
// means an element was misplaced or altered.
template <class E>
bool same(const E& a, const E& b)
{
    return std::memcmp(&a, &b, sizeof(E)) == 0;
}

struct Dims {
    uint64_t rows, cols;
};

// The second line: blocks of 32 x 32 with leftovers of every register
// group (up to 15 rows, 3 columns) inside and at the edges, single rows and
// columns.
const Dims kShapes[] = {{0, 5}, {5, 0},  {1, 1},   {3, 7},   {15, 31}, {16, 32}, {16, 48},
                        {16, 47}, {17, 17}, {33, 64}, {64, 48}, {70, 20}, {8, 130}, {100, 3},
                        {1, 67}, {67, 1}, {41, 37}, {47, 66}, {64, 64}, {79, 35}};

// Any transpose of elements E with padded strides; the destination outside
// the transposed positions must keep its sentinel.
template <class E, class Fn>
void check_transpose(Fn fn, const char* what)
{
    for (const Dims& d : kShapes) {
        // Strides exceed the row lengths by 3 source and 5 destination elements, so a kernel that
        // assumes stride equals width touches the wrong slots; e.g. 16x32 uses ss 35 and ds 21.
        const uint64_t ss = d.cols + 3, ds = d.rows + 5;
        // The extra element keeps the buffer non-empty for zero-row shapes, and the seed differs
        // per shape.
        const std::vector<E> src = filled<E>(size_t(d.rows * ss + 1), uint32_t(d.rows * 7 + d.cols));
        // dst is seeded with 99 and copied into before, so each padding slot can be checked as
        // unchanged.
        std::vector<E> dst = filled<E>(size_t(d.cols * ds + 1), 99), before = dst;
        fn(src.data(), dst.data(), d.rows, d.cols, ss, ds);
        // Destination row j is source column j: slot (j, i) must hold src(i, j) for i < rows and
        // keep its old value in the ds - rows padding slots; e.g. for 3x7, ds = 8 and slots 3..7
        // of each of the 7 rows are padding.
        for (uint64_t j = 0; j < d.cols; ++j)
            for (uint64_t i = 0; i < ds; ++i) {
                const E& got = dst[size_t(j * ds + i)];
                const E& want = i < d.rows ? src[size_t(i * ss + j)] : before[size_t(j * ds + i)];
                ASSERT_TRUE(same(got, want)) << what << " " << d.rows << "x" << d.cols << " at ("
                                             << j << ", " << i << ")";
            }
    }
}

TEST(Transpose, ComplexKernels)
{
    check_transpose<fft_complex>(transpose_cpx_tiled, "tiled");
    check_transpose<fft_complex>(transpose_cpx_halving, "halving");
    check_transpose<fft_complex>(
        [](const fft_complex* s, fft_complex* d, uint64_t r, uint64_t c, uint64_t ss, uint64_t ds) {
            // transpose_cpx_recursive takes the two strides in the opposite order from the other
            // kernels, so the adapter swaps them to fit the common (ss, ds) signature.
            transpose_cpx_recursive(s, d, r, c, ds, ss);
        },
        "recursive");
    check_transpose<fft_complex>(transpose_cpx_streamed, "streamed");
}

TEST(Transpose, RealKernels)
{
    check_transpose<fft_real>(transpose_fp_bands8, "bands8");
    check_transpose<fft_real>(transpose_fp_bands64, "bands64");
    check_transpose<fft_real>(transpose_fp_streamed, "streamed");
}

// Holds 16 / sizeof(fft_complex) complex values in one 16-byte aligned element, so one check
// covers the wide kernel in either precision.
struct alignas(16) WideElement {
    fft_complex c[16 / sizeof(fft_complex)];
};

TEST(Transpose, WideKernels)
{
    check_transpose<WideElement>(
        [](const WideElement* s, WideElement* d, uint64_t r, uint64_t c, uint64_t ss, uint64_t ds) {
            // The wide kernel addresses fft_complex values, so strides counted in WideElements are
            // multiplied by the k complex values each element holds.
            constexpr uint64_t k = 16 / sizeof(fft_complex);
            transpose_wide_recursive(s->c, d->c, r, c, ss * k, ds * k);
        },
        "wide");
}

// The fixed tile and band kernels place exactly their block.
TEST(Transpose, TilesAndBands)
{
    const uint64_t ss = 40, ds = 41;
    const std::vector<fft_complex> src = filled<fft_complex>(64 * ss, 3);
    std::vector<fft_complex> dst(64 * ds);
    // Tile size is fixed in bytes: tr = 128 / sizeof(fft_complex) rows by tc = 256 /
    // sizeof(fft_complex) columns, e.g. 16 by 32 when fft_complex is 8 bytes.
    const uint64_t tr = 128 / sizeof(fft_complex), tc = 256 / sizeof(fft_complex);
    transpose_cpx_tile(src.data(), ss, dst.data(), ds);
    for (uint64_t i = 0; i < tr; ++i)
        for (uint64_t j = 0; j < tc; ++j)
            ASSERT_TRUE(same(dst[j * ds + i], src[i * ss + j]));
    // For quads 2 and 4 the band must carry the first 6 columns of 8 and 16 source rows; band
    // starts zeroed, and the first slot of destination row 6 must still be zero afterwards.
    for (uint64_t quads : {2, 4}) {
        std::vector<fft_complex> band(64 * ds);
        transpose_cpx_band(3, quads, src.data(), ss, band.data(), ds);
        const uint64_t rows = quads == 4 ? 16 : 8;
        for (uint64_t i = 0; i < rows; ++i)
            for (uint64_t j = 0; j < 6; ++j)
                ASSERT_TRUE(same(band[j * ds + i], src[i * ss + j]));
        EXPECT_TRUE(same(band[6 * ds], fft_complex{0, 0}));
    }
    // Real tile: 8 source rows by 64 bytes of columns (16 floats or 8 doubles), source stride 20,
    // destination stride 9.
    const std::vector<fft_real> rs = filled<fft_real>(8 * 20, 5);
    std::vector<fft_real> rd(16 * 9);
    transpose_fp_tile(rs.data(), rd.data(), 20, 9);
    for (uint64_t i = 0; i < 8; ++i)
        for (uint64_t j = 0; j < 64 / sizeof(fft_real); ++j)
            ASSERT_EQ(rd[j * 9 + i], rs[i * 20 + j]);
    // Wide block: 8 rows by 4 columns of WideElements, with strides 6 and 9 elements passed in
    // fft_complex units.
    std::vector<WideElement> wd(4 * 9);
    const std::vector<WideElement> ws = filled<WideElement>(8 * 6, 8);
    constexpr uint64_t k = 16 / sizeof(fft_complex);
    transpose_wide_block(ws[0].c, wd[0].c, 6 * k, 9 * k);
    for (uint64_t i = 0; i < 8; ++i)
        for (uint64_t j = 0; j < 4; ++j)
            ASSERT_TRUE(same(wd[j * 9 + i], ws[i * 6 + j]));
}

TEST(Transpose, ContiguousCopy)
{
    // Counts include 0 and straddle 4 and 32; the slot just past count must keep -7. With the
    // arguments 1 and count the copied length is their product, and the later call with -2 and 2
    // must write nothing.
    for (int64_t count : {0, 1, 3, 4, 31, 32, 33, 100}) {
        const std::vector<fft_real> src = filled<fft_real>(size_t(count + 1), 11);
        std::vector<fft_real> dst(size_t(count + 1), -7);
        copy_contiguous_fp(src.data(), dst.data(), 1, count);
        for (int64_t i = 0; i < count; ++i)
            ASSERT_EQ(dst[size_t(i)], src[size_t(i)]);
        EXPECT_EQ(dst[size_t(count)], -7);
    }
    std::vector<fft_real> src(4, 1), dst(4, 0);
    copy_contiguous_fp(src.data(), dst.data(), -2, 2);  // negative product: nothing
    EXPECT_EQ(dst[0], 0);
}

TEST(Transpose, SquareInPlace)
{
    // The n x n block sits in rows of stride s = n + 2, so the two trailing slots of each row must
    // be unchanged; complex and real kernels run on separately seeded copies and are checked in
    // one pass.
    for (uint64_t n : {1, 2, 7, 8, 9, 16, 21, 33, 64, 70}) {  // above 32: blocks swapped in pairs
        const uint64_t s = n + 2;
        const std::vector<fft_complex> c0 = filled<fft_complex>(n * s, uint32_t(n));
        std::vector<fft_complex> c = c0;
        transpose_cpx_square_inplace(c.data(), n, s);
        const std::vector<fft_real> r0 = filled<fft_real>(n * s, uint32_t(n + 1));
        std::vector<fft_real> r = r0;
        transpose_fp_square_inplace(r.data(), n, s);
        for (uint64_t i = 0; i < n; ++i)
            for (uint64_t j = 0; j < s; ++j) {
                const bool inside = j < n;
                ASSERT_TRUE(same(c[i * s + j], inside ? c0[j * s + i] : c0[i * s + j])) << n;
                ASSERT_EQ(r[i * s + j], inside ? r0[j * s + i] : r0[i * s + j]) << n;
            }
    }
}

// Pair layout: element k of transform t at src[k * stride + t] goes to the
// pair block of t (float build) or row t (double build), and back.
TEST(Transpose, PairLayoutRoundTrip)
{
    for (uint64_t count : {1, 2, 3, 4, 7}) {
        for (uint64_t n : {1, 5, 16, 33}) {
            const uint64_t stride = count + 2;
            const std::vector<fft_complex> src = filled<fft_complex>(n * stride, uint32_t(n + count));
            std::vector<fft_complex> work(count * n), back(n * stride);
            transpose_pairs_c(src.data(), work.data(), n, count, n, stride);
            for (uint64_t t = 0; t < count; ++t)
                for (uint64_t k = 0; k < n; ++k) {
                    const bool paired = kPairs && t + 1 - t % 2 < count - count % 2 + (t % 2);
                    // Element k of transform t is expected at (t / 2) * 2n + 2k + t % 2 when t
                    // lies in a complete pair in the float build, else at t * n + k; e.g. count 3,
                    // n 5, float: transforms 0 and 1 alternate in work[0..9] and transform 2 fills
                    // work[10..14].
                    const uint64_t at = kPairs && (t < count - count % 2)
                                            ? (t / 2) * 2 * n + 2 * k + t % 2
                                            : t * n + k;
                    (void)paired;
                    ASSERT_TRUE(same(work[at], src[k * stride + t])) << count << " " << n;
                }
            // transpose_pairs_a must restore every element to src's strided position; only the
            // first count slots of each row are compared.
            transpose_pairs_a(work.data(), back.data(), count, n, stride, n);
            for (uint64_t k = 0; k < n; ++k)
                for (uint64_t t = 0; t < count; ++t)
                    ASSERT_TRUE(same(back[k * stride + t], src[k * stride + t]));
        }
    }
}

// Rounding order of the twiddled products, against scalar models.
TEST(Transpose, TwiddleRoundingOrder)
{
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> u(-1, 1);
    // Vector path: the s.re products are rounded alone and the s.im terms fused into them; scalar
    // path: the s.im products are rounded and the s.re terms fused. EXPECT_EQ demands exact
    // equality over 2000 random pairs in [-1, 1).
    for (int i = 0; i < 2000; ++i) {
        const fft_complex s = {fft_real(u(gen)), fft_real(u(gen))};
        const fft_complex w = {fft_real(u(gen)), fft_real(u(gen))};
        const fft_real p_re = s.re * w.re, p_im = s.re * w.im;
        const fft_complex v = twiddle_vector_path(s, w);
        EXPECT_EQ(v.re, std::fma(-s.im, w.im, p_re));
        EXPECT_EQ(v.im, std::fma(s.im, w.re, p_im));
        const fft_real q_re = s.im * w.im, q_im = s.im * w.re;
        const fft_complex c = twiddle_scalar_path(s, w);
        EXPECT_EQ(c.re, std::fma(s.re, w.re, -q_re));
        EXPECT_EQ(c.im, std::fma(s.re, w.im, q_im));
    }
    // The twiddled pair transpose uses the vector path on pairs and the
    // scalar path on an odd last transform.
    const uint64_t count = 3, n = 20, os = 5;
    // Source and twiddles use the pair layout of the previous test. In the float build transforms
    // 0 and 1 interleave at 2k + t and expect the vector path, while transform 2 is plain at t * n
    // + k and expects the scalar path; in the double build every transform is plain and expects
    // the vector path. Results land at dst[k * os + t].
    const std::vector<fft_complex> src = filled<fft_complex>(count * n, 1);
    std::vector<fft_complex> tw(count * n), dst(n * os);
    for (uint64_t i = 0; i < count * n; ++i)
        tw[i] = {fft_real(std::cos(0.1 * double(i))), fft_real(std::sin(0.1 * double(i)))};
    transpose_pairs_twiddled(src.data(), dst.data(), tw.data(), count, n, os, n);
    for (uint64_t t = 0; t < count; ++t)
        for (uint64_t k = 0; k < n; ++k) {
            const uint64_t at = kPairs && t < 2 ? 2 * k + t : t * n + k;
            const fft_complex want = kPairs && t == 2 ? twiddle_scalar_path(src[at], tw[at])
                                                      : twiddle_vector_path(src[at], tw[at]);
            ASSERT_TRUE(same(dst[k * os + t], want)) << t << " " << k;
        }
}

}  // namespace
