// Transpose and copy kernels.  One engine serves every element kind: an
// element is E bytes (a real, a complex element, or a wide 16-byte element
// of complex elements), moved whole through the processor layer.  Only
// where each element lands is fixed; the order of the moves follows the
// block shapes.  The plain transposes move register groups (a few source
// rows of 16 / E elements each) that write 32-byte destination runs; within
// a block of 32 x 32 elements the groups run down one source line's width
// of columns at a time, so each source line and each destination line is
// used whole by groups that follow each other, however the power-of-two
// strides map the lines onto the sets of the first-level cache.
#include "fft/transpose.h"

#include <algorithm>

#include "platform/prefetch.h"
#include "platform/simd.h"

namespace transpose_detail {

namespace sv = daxo::simd;

constexpr uint64_t kWide = 16 / sizeof(fft_complex);  // complex elements per wide element

// One element of `Bytes` bytes.
template <int Bytes>
inline void move_element(const fft_real* s, fft_real* d)
{
    if constexpr (Bytes == 16)
        sv::store(d, sv::load(s));
    else if constexpr (Bytes == 8)
        sv::store_lo(d, sv::load_lo(s));
    else
        *d = *s;
}

template <uint64_t K, class U>
inline void move(const U* s, U* d)
{
    move_element<int(K * sizeof(U))>(reinterpret_cast<const fft_real*>(s),
                                      reinterpret_cast<fft_real*>(d));
}

using Real = fft_real;
using V = sv::Vec<fft_real>;

// The low (high) 64-bit halves of two registers side by side: two complex
// floats, or two reals of the double build, as whole units.
inline V zip_lo64(V a, V b)
{
    if constexpr (sizeof(Real) == 8)
        return sv::zip1(a, b);
    else
        return sv::reinterpret<Real>(sv::zip1(sv::reinterpret<double>(a), sv::reinterpret<double>(b)));
}

inline V zip_hi64(V a, V b)
{
    if constexpr (sizeof(Real) == 8)
        return sv::zip2(a, b);
    else
        return sv::reinterpret<Real>(sv::zip2(sv::reinterpret<double>(a), sv::reinterpret<double>(b)));
}

// How a group writes its 32-byte destination runs: through the caches, or
// streamed past them (a matrix far larger than the caches, not read back
// soon); finish() orders streamed stores before the caller's later ones.
struct CachedRuns {
    static void put(Real* d, V a, V b)
    {
        sv::store(d, a);
        sv::store(d + V::lanes, b);
    }
    static void finish() {}
};

struct StreamedRuns {
    static void put(Real* d, V a, V b) { sv::store_pair_stream(d, a, b); }
    static void finish() { sv::stream_fence(); }
};

// Source rows of a register group of E-byte elements: two registers of
// destination (32 bytes) per column, a whole 64-byte line for reals of
// four bytes, whose 32-byte runs would leave sixteen lines of one cache
// set half written.
constexpr uint64_t group_rows(int E)
{
    return E == 4 ? 16 : uint64_t(32 / E);
}

// One register group of E-byte elements (group_rows(E) source rows of
// 16 / E elements); strides in reals.
template <int E, class Runs>
inline void group(const Real* s, Real* d, uint64_t ss, uint64_t ds)
{
    if constexpr (E == 16) {
        Runs::put(d, sv::load(s), sv::load(s + ss));
    } else if constexpr (E == 8) {
        const V r0 = sv::load(s), r1 = sv::load(s + ss), r2 = sv::load(s + 2 * ss),
                r3 = sv::load(s + 3 * ss);
        Runs::put(d, zip_lo64(r0, r1), zip_lo64(r2, r3));
        Runs::put(d + ds, zip_hi64(r0, r1), zip_hi64(r2, r3));
    } else {
        static_assert(E == 4, "element of 4, 8 or 16 bytes");
        V c[4][4];
        for (int h = 0; h < 4; ++h) {
            const Real* p = s + 4 * h * ss;
            const V r0 = sv::load(p), r1 = sv::load(p + ss), r2 = sv::load(p + 2 * ss),
                    r3 = sv::load(p + 3 * ss);
            const V t0 = sv::zip1(r0, r1), t1 = sv::zip2(r0, r1), t2 = sv::zip1(r2, r3),
                    t3 = sv::zip2(r2, r3);
            c[h][0] = zip_lo64(t0, t2);
            c[h][1] = zip_hi64(t0, t2);
            c[h][2] = zip_lo64(t1, t3);
            c[h][3] = zip_hi64(t1, t3);
        }
        for (int k = 0; k < 4; ++k) {
            Runs::put(d + k * ds, c[0][k], c[1][k]);
            Runs::put(d + k * ds + 8, c[2][k], c[3][k]);
        }
    }
}

// A whole block of rows x cols elements (strides in reals): the groups
// column band by column band, each band's groups down the rows so that
// its destination runs follow each other; the leftover columns and rows
// element by element.  Ahead (bytes, 0 for none): as a group starts a
// band, each of its source rows is prefetched that far past the band.
template <int E, class Runs, uint64_t Ahead = 0>
void group_block(const Real* src, Real* dst, uint64_t rows, uint64_t cols, uint64_t ss,
                 uint64_t ds)
{
    constexpr uint64_t L = 16 / E, W = E / sizeof(Real), line = 64 / E, G = group_rows(E);
    const uint64_t rf = rows - rows % G, cf = cols - cols % L;
    for (uint64_t j0 = 0; j0 < cf; j0 += line) {
        const uint64_t j1 = std::min(j0 + line, cf);
        for (uint64_t i = 0; i < rf; i += G) {
            if constexpr (Ahead != 0)
                for (uint64_t r = 0; r < G; ++r)
                    sv::prefetch_stream_l1(reinterpret_cast<std::uintptr_t>(src + (i + r) * ss + j0 * W) + Ahead);
            for (uint64_t j = j0; j < j1; j += L)
                group<E, Runs>(src + i * ss + j * W, dst + j * ds + i * W, ss, ds);
        }
    }
    for (uint64_t j = 0; j < cols; ++j)
        for (uint64_t i = j < cf ? rf : 0; i < rows; ++i)
            move_element<E>(src + i * ss + j * W, dst + j * ds + i * W);
}

// Blocks of 32 x 32 elements, source rows outermost.
constexpr uint64_t kBlock = 32;

template <int E, class Runs, uint64_t Ahead = 0>
void blocked(const Real* src, Real* dst, uint64_t rows, uint64_t cols, uint64_t ss, uint64_t ds)
{
    constexpr uint64_t W = E / sizeof(Real);
    for (uint64_t i = 0; i < rows; i += kBlock)
        for (uint64_t j = 0; j < cols; j += kBlock)
            group_block<E, Runs, Ahead>(src + i * ss + j * W, dst + j * ds + i * W,
                                        std::min(kBlock, rows - i), std::min(kBlock, cols - j), ss, ds);
    Runs::finish();
}

// How far the tile kernels prefetch along their source rows: 64 bytes in
// the real tiles, 128 in the complex tiles and bands.
constexpr uint64_t kRealAhead = 64;
constexpr uint64_t kComplexAhead = 128;

// Entry points on typed pointers with strides in elements of that type.
template <class Runs = CachedRuns, uint64_t Ahead = 0>
void transpose_complex(const fft_complex* src, fft_complex* dst, uint64_t rows, uint64_t cols,
                       uint64_t ss, uint64_t ds)
{
    blocked<int(sizeof(fft_complex)), Runs, Ahead>(&src->re, &dst->re, rows, cols, 2 * ss, 2 * ds);
}

template <class Runs = CachedRuns, uint64_t Ahead = 0>
void transpose_real(const Real* src, Real* dst, uint64_t rows, uint64_t cols, uint64_t ss,
                    uint64_t ds)
{
    blocked<int(sizeof(Real)), Runs, Ahead>(src, dst, rows, cols, ss, ds);
}

// The tile kernels: cached runs, prefetching along the source rows.
inline void real_tiles(const Real* src, Real* dst, uint64_t rows, uint64_t cols, uint64_t ss, uint64_t ds)
{
    transpose_real<CachedRuns, kRealAhead>(src, dst, rows, cols, ss, ds);
}

inline void complex_tiles(const fft_complex* src, fft_complex* dst, uint64_t rows, uint64_t cols, uint64_t ss,
                          uint64_t ds)
{
    transpose_complex<CachedRuns, kComplexAhead>(src, dst, rows, cols, ss, ds);
}

// Wide elements; strides in complex elements.
inline void transpose_wide(const fft_complex* src, fft_complex* dst, uint64_t rows, uint64_t cols,
                           uint64_t ss, uint64_t ds)
{
    blocked<16, CachedRuns>(&src->re, &dst->re, rows, cols, 2 * ss, 2 * ds);
}

// The largest power of two not above r, halved when r is one.
inline uint64_t split_point(uint64_t r)
{
    uint64_t h = uint64_t(1) << (63 - __builtin_clzll(r));
    return h == r ? h / 2 : h;
}

// Recursive halving down to blocks of at most 16 x 16 elements; `tw`
// (optional) is laid out as the source and moves with it.
template <uint64_t K, class U, class Base>
void halving(const U* src, U* dst, const U* tw, uint64_t rows, uint64_t cols, uint64_t ss,
             uint64_t ds, const Base& base)
{
    if (rows == 0 || cols == 0)
        return;
    while (rows > std::max<uint64_t>(cols, 16)) {
        const uint64_t h = split_point(rows);
        halving<K>(src, dst, tw, h, cols, ss, ds, base);
        src += h * ss;
        tw = tw ? tw + h * ss : tw;
        dst += h * K;
        rows -= h;
    }
    while (cols > 16) {
        const uint64_t h = split_point(cols);
        halving<K>(src, dst, tw, rows, h, ss, ds, base);
        src += h * K;
        tw = tw ? tw + h * K : tw;
        dst += h * ds;
        cols -= h;
    }
    base(src, dst, tw, rows, cols, ss, ds);
}

// A wide element (K complex elements in one register) times its twiddles,
// by the vector path.
inline sv::Vec<fft_real> twiddle_wide(sv::Vec<fft_real> s, sv::Vec<fft_real> w)
{
    const auto p = sv::mul(sv::trn1(s, s), w);  // (s.re w.re, s.re w.im), rounded
    return sv::fcmla<90>(p, s, w);              // (p_re - s.im w.im, p_im + s.im w.re), fused
}

struct TwiddledBase {
    void operator()(const fft_complex* src, fft_complex* dst, const fft_complex* tw,
                    uint64_t rows, uint64_t cols, uint64_t ss, uint64_t ds) const
    {
        for (uint64_t j = 0; j < cols; ++j)
            for (uint64_t i = 0; i < rows; ++i) {
                const fft_complex* s = src + i * ss + j * kWide;
                const fft_complex* w = tw + i * ss + j * kWide;
                sv::store(&dst[j * ds + i * kWide].re,
                          twiddle_wide(sv::load(&s->re), sv::load(&w->re)));
            }
    }
};

}  // namespace transpose_detail


namespace transpose_detail {

// One complex element in the low lanes of a register (all of it in the
// double build).
inline sv::Vec<fft_real> load_one(const fft_complex& c)
{
    if constexpr (sizeof(fft_complex) == 16)
        return sv::load(&c.re);
    else
        return sv::load_lo(&c.re);
}

inline void store_one(fft_complex& c, sv::Vec<fft_real> v)
{
    if constexpr (sizeof(fft_complex) == 16)
        sv::store(&c.re, v);
    else
        sv::store_lo(&c.re, v);
}

}  // namespace transpose_detail

fft_complex twiddle_vector_path(fft_complex s, fft_complex w)
{
    fft_complex r;
    transpose_detail::store_one(r, transpose_detail::twiddle_wide(transpose_detail::load_one(s), transpose_detail::load_one(w)));
    return r;
}

fft_complex twiddle_scalar_path(fft_complex s, fft_complex w)
{
    const auto sv_ = transpose_detail::load_one(s), wv = transpose_detail::load_one(w);
    const fft_real sign[4] = {-1, 1, -1, 1};
    transpose_detail::sv::Vec<fft_real> w_swapped;  // (w.im, w.re)
    if constexpr (sizeof(fft_real) == 4)
        w_swapped = transpose_detail::sv::rev64(wv);
    else
        w_swapped = transpose_detail::sv::ext<1>(wv, wv);
    const auto q = transpose_detail::sv::mul(transpose_detail::sv::trn2(sv_, sv_), w_swapped);           // (s.im w.im, s.im w.re)
    const auto signed_q = transpose_detail::sv::mul(q, transpose_detail::sv::load(sign));                  // (-q_re, q_im), exact
    fft_complex r;
    transpose_detail::store_one(r, transpose_detail::sv::fmla(signed_q, transpose_detail::sv::trn1(sv_, sv_), wv));  // fused
    return r;
}

void copy_contiguous_fp(const fft_real* src, fft_real* dst, int64_t rows, int64_t cols)
{
    int64_t count;
    if (__builtin_mul_overflow(rows, cols, &count) || count <= 0)
        return;
    constexpr int64_t lanes = 16 / sizeof(fft_real);
    int64_t i = 0;
    for (; i + lanes <= count; i += lanes)
        transpose_detail::sv::store(dst + i, transpose_detail::sv::load(src + i));
    for (; i < count; ++i)
        dst[i] = src[i];
}

void transpose_fp_tile(const fft_real* src, fft_real* dst, uint64_t ss, uint64_t ds)
{
    transpose_detail::real_tiles(src, dst, 8, 64 / sizeof(fft_real), ss, ds);
}

void transpose_fp_bands8(const fft_real* src, fft_real* dst, uint64_t rows, uint64_t cols,
                         uint64_t ss, uint64_t ds)
{
    transpose_detail::real_tiles(src, dst, rows, cols, ss, ds);
}

void transpose_fp_bands64(const fft_real* src, fft_real* dst, uint64_t rows, uint64_t cols,
                          uint64_t ss, uint64_t ds)
{
    transpose_detail::real_tiles(src, dst, rows, cols, ss, ds);
}

void transpose_fp_streamed(const fft_real* src, fft_real* dst, uint64_t rows, uint64_t cols,
                           uint64_t ss, uint64_t ds)
{
    transpose_detail::transpose_real<transpose_detail::StreamedRuns>(src, dst, rows, cols, ss, ds);
}

// Tiles of 256 source bytes per row: 16 x 32 complex floats, 8 x 16
// complex doubles.
namespace transpose_detail {
constexpr uint64_t kTileRows = 128 / sizeof(fft_complex);
constexpr uint64_t kTileCols = 256 / sizeof(fft_complex);
}  // namespace transpose_detail

void transpose_cpx_band(uint64_t steps, uint64_t row_quads, const fft_complex* src, uint64_t ss,
                        fft_complex* dst, uint64_t ds)
{
    const uint64_t rows = row_quads >= 4 ? 16 : 8;
    transpose_detail::complex_tiles(src, dst, rows, 2 * steps, ss, ds);
}

void transpose_cpx_tile(const fft_complex* src, uint64_t ss, fft_complex* dst, uint64_t ds)
{
    transpose_detail::complex_tiles(src, dst, transpose_detail::kTileRows, transpose_detail::kTileCols, ss, ds);
}

void transpose_cpx_tiled(const fft_complex* src, fft_complex* dst, uint64_t rows, uint64_t cols,
                         uint64_t ss, uint64_t ds)
{
    transpose_detail::complex_tiles(src, dst, rows, cols, ss, ds);
}

void transpose_cpx_halving(const fft_complex* src, fft_complex* dst, uint64_t rows, uint64_t cols,
                           uint64_t ss, uint64_t ds)
{
    transpose_detail::transpose_complex(src, dst, rows, cols, ss, ds);
}

void transpose_cpx_streamed(const fft_complex* src, fft_complex* dst, uint64_t rows, uint64_t cols,
                            uint64_t ss, uint64_t ds)
{
    transpose_detail::transpose_complex<transpose_detail::StreamedRuns>(src, dst, rows, cols, ss, ds);
}

void transpose_cpx_recursive(const fft_complex* src, fft_complex* dst, uint64_t rows,
                             uint64_t cols, uint64_t ds, uint64_t ss)
{
    transpose_cpx_halving(src, dst, rows, cols, ss, ds);
}

void transpose_wide_block(const fft_complex* src, fft_complex* dst, uint64_t ss, uint64_t ds)
{
    transpose_detail::transpose_wide(src, dst, 8, 4, ss, ds);
}

void transpose_wide_recursive(const fft_complex* src, fft_complex* dst, uint64_t rows,
                              uint64_t cols, uint64_t ss, uint64_t ds)
{
    transpose_detail::transpose_wide(src, dst, rows, cols, ss, ds);
}

void transpose_wide_twiddled_recursive(const fft_complex* src, fft_complex* dst,
                                       const fft_complex* tw, uint64_t rows, uint64_t cols,
                                       uint64_t ss, uint64_t ds)
{
    transpose_detail::halving<transpose_detail::kWide>(src, dst, tw, rows, cols, ss, ds, transpose_detail::TwiddledBase{});
}

void transpose_pairs_c(const fft_complex* src, fft_complex* dst, uint64_t n, uint64_t count,
                       uint64_t dst_len, uint64_t src_stride)
{
    if (transpose_detail::kWide == 1) {
        transpose_wide_recursive(src, dst, n, count, src_stride, dst_len);
        return;
    }
    transpose_wide_recursive(src, dst, n, count / 2, src_stride, 2 * dst_len);
    if (count % 2)
        for (uint64_t k = 0; k < n; ++k)
            transpose_detail::move<1>(src + k * src_stride + count - 1, dst + (count - 1) * dst_len + k);
}

void transpose_pairs_a(const fft_complex* src, fft_complex* dst, uint64_t count, uint64_t n,
                       uint64_t dst_stride, uint64_t src_len)
{
    if (transpose_detail::kWide == 1) {
        transpose_wide_recursive(src, dst, count, n, src_len, dst_stride);
        return;
    }
    transpose_wide_recursive(src, dst, count / 2, n, 2 * src_len, dst_stride);
    if (count % 2)
        for (uint64_t k = 0; k < n; ++k)
            transpose_detail::move<1>(src + (count - 1) * src_len + k, dst + k * dst_stride + count - 1);
}

void transpose_pairs_twiddled(const fft_complex* src, fft_complex* dst, const fft_complex* tw,
                              uint64_t count, uint64_t n, uint64_t dst_stride, uint64_t src_len)
{
    if (transpose_detail::kWide == 1) {
        transpose_wide_twiddled_recursive(src, dst, tw, count, n, src_len, dst_stride);
        return;
    }
    transpose_wide_twiddled_recursive(src, dst, tw, count / 2, n, 2 * src_len, dst_stride);
    if (count % 2) {
        const uint64_t last = (count - 1) * src_len;
        for (uint64_t k = 0; k < n; ++k)
            dst[k * dst_stride + count - 1] = twiddle_scalar_path(src[last + k], tw[last + k]);
    }
}

namespace transpose_detail {

// rows x cols elements copied row by row (strides in reals), 16 bytes at
// a time and the tail element by element.
template <int E>
void copy_rows(const Real* src, Real* dst, uint64_t rows, uint64_t cols, uint64_t ss, uint64_t ds)
{
    constexpr uint64_t W = E / sizeof(Real), lanes = V::lanes;
    const uint64_t reals = cols * W, whole = reals - reals % lanes;
    for (uint64_t i = 0; i < rows; ++i) {
        const Real* s = src + i * ss;
        Real* d = dst + i * ds;
        for (uint64_t k = 0; k < whole; k += lanes)
            sv::store(d + k, sv::load(s + k));
        for (uint64_t k = whole; k < reals; k += W)
            move_element<E>(s + k, d + k);
    }
}

// An n x n matrix of E-byte elements (row stride s reals) transposed onto
// itself by the blocks of the out-of-place transposes: block (I, J) with
// I <= J is saved in a buffer on the stack, block (J, I) is transposed into
// its place, and the buffer into the place of (J, I); a diagonal block
// goes through the buffer alone.
template <int E>
void square_inplace(Real* a, uint64_t n, uint64_t s)
{
    constexpr uint64_t W = E / sizeof(Real);
    alignas(64) Real saved[kBlock * kBlock * W];
    for (uint64_t bi = 0; bi < n; bi += kBlock) {
        const uint64_t r = std::min(kBlock, n - bi);
        for (uint64_t bj = bi; bj < n; bj += kBlock) {
            const uint64_t c = std::min(kBlock, n - bj);
            Real* upper = a + bi * s + bj * W;  // r x c
            Real* lower = a + bj * s + bi * W;  // c x r
            copy_rows<E>(upper, saved, r, c, s, c * W);
            if (bj != bi)
                group_block<E, CachedRuns>(lower, upper, c, r, s, s);
            group_block<E, CachedRuns>(saved, lower, r, c, c * W, s);
        }
    }
}

}  // namespace transpose_detail

void transpose_cpx_square_inplace(fft_complex* a, uint64_t n, uint64_t stride)
{
    transpose_detail::square_inplace<int(sizeof(fft_complex))>(&a->re, n, 2 * stride);
}

void transpose_fp_square_inplace(fft_real* a, uint64_t n, uint64_t stride)
{
    transpose_detail::square_inplace<int(sizeof(fft_real))>(a, n, stride);
}
