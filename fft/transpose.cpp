// Transpose and copy kernels.  One engine serves every element kind: an
// element is K adjacent units of U (a real, a complex element, or a wide
// 16-byte element of K complex elements), moved whole through the
// processor layer.  Only where each element lands is fixed; the order of
// the moves follows the tile and band shapes, which keep both sides of a
// block in the first-level cache.
#include "fft/transpose.h"

#include <algorithm>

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

template <uint64_t K, class U>
inline void swap(U* a, U* b)
{
    U t[K];
    move<K>(a, t);
    move<K>(b, a);
    move<K>(t, b);
}

// Rows [r0, r1) x columns [c0, c1) of the source, element by element.
template <uint64_t K, class U>
void block(const U* src, U* dst, uint64_t r0, uint64_t r1, uint64_t c0, uint64_t c1, uint64_t ss,
           uint64_t ds)
{
    for (uint64_t j = c0; j < c1; ++j)
        for (uint64_t i = r0; i < r1; ++i)
            move<K>(src + i * ss + j * K, dst + j * ds + i * K);
}

// Tiles of TR x TC source elements; the outer loop runs along the
// dimension with more whole tiles, leftovers at the end of each band and
// the corner last.
template <uint64_t K, uint64_t TR, uint64_t TC, class U>
void tiled(const U* src, U* dst, uint64_t rows, uint64_t cols, uint64_t ss, uint64_t ds)
{
    if (rows == 0 || cols == 0)
        return;
    if (rows / TR > cols / TC) {
        for (uint64_t r = 0; r < rows; r += TR)
            for (uint64_t c = 0; c < cols; c += TC)
                block<K>(src, dst, r, std::min(r + TR, rows), c, std::min(c + TC, cols), ss, ds);
    } else {
        for (uint64_t c = 0; c < cols; c += TC)
            for (uint64_t r = 0; r < rows; r += TR)
                block<K>(src, dst, r, std::min(r + TR, rows), c, std::min(c + TC, cols), ss, ds);
    }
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

template <uint64_t K>
struct PlainBase {
    template <class U>
    void operator()(const U* src, U* dst, const U*, uint64_t rows, uint64_t cols, uint64_t ss,
                    uint64_t ds) const
    {
        block<K>(src, dst, 0, rows, 0, cols, ss, ds);
    }
};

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
    transpose_detail::block<1>(src, dst, 0, 8, 0, 64 / sizeof(fft_real), ss, ds);
}

void transpose_fp_bands8(const fft_real* src, fft_real* dst, uint64_t rows, uint64_t cols,
                         uint64_t ss, uint64_t ds)
{
    transpose_detail::tiled<1, 8, 64 / sizeof(fft_real)>(src, dst, rows, cols, ss, ds);
}

void transpose_fp_bands64(const fft_real* src, fft_real* dst, uint64_t rows, uint64_t cols,
                          uint64_t ss, uint64_t ds)
{
    transpose_detail::tiled<1, 64, 16>(src, dst, rows, cols, ss, ds);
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
    transpose_detail::block<1>(src, dst, 0, rows, 0, 2 * steps, ss, ds);
}

void transpose_cpx_tile(const fft_complex* src, uint64_t ss, fft_complex* dst, uint64_t ds)
{
    transpose_detail::block<1>(src, dst, 0, transpose_detail::kTileRows, 0, transpose_detail::kTileCols, ss, ds);
}

void transpose_cpx_tiled(const fft_complex* src, fft_complex* dst, uint64_t rows, uint64_t cols,
                         uint64_t ss, uint64_t ds)
{
    transpose_detail::tiled<1, transpose_detail::kTileRows, transpose_detail::kTileCols>(src, dst, rows, cols, ss, ds);
}

void transpose_cpx_halving(const fft_complex* src, fft_complex* dst, uint64_t rows, uint64_t cols,
                           uint64_t ss, uint64_t ds)
{
    transpose_detail::halving<1>(src, dst, static_cast<const fft_complex*>(nullptr), rows, cols, ss, ds,
               transpose_detail::PlainBase<1>{});
}

void transpose_cpx_recursive(const fft_complex* src, fft_complex* dst, uint64_t rows,
                             uint64_t cols, uint64_t ds, uint64_t ss)
{
    transpose_cpx_halving(src, dst, rows, cols, ss, ds);
}

void transpose_wide_block(const fft_complex* src, fft_complex* dst, uint64_t ss, uint64_t ds)
{
    transpose_detail::block<transpose_detail::kWide>(src, dst, 0, 8, 0, 4, ss, ds);
}

void transpose_wide_recursive(const fft_complex* src, fft_complex* dst, uint64_t rows,
                              uint64_t cols, uint64_t ss, uint64_t ds)
{
    transpose_detail::halving<transpose_detail::kWide>(src, dst, static_cast<const fft_complex*>(nullptr), rows, cols, ss, ds,
                   transpose_detail::PlainBase<transpose_detail::kWide>{});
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

template <class U>
void square_inplace(U* a, uint64_t n, uint64_t s)
{
    const uint64_t blocks = n / 8;
    for (uint64_t b = 0; b < blocks; ++b) {
        for (uint64_t c = 0; c < b; ++c)
            for (uint64_t i = 0; i < 8; ++i)
                for (uint64_t j = 0; j < 8; ++j)
                    swap<1>(a + (8 * b + i) * s + 8 * c + j, a + (8 * c + j) * s + 8 * b + i);
        for (uint64_t i = 0; i < 8; ++i)
            for (uint64_t j = 0; j < i; ++j)
                swap<1>(a + (8 * b + i) * s + 8 * b + j, a + (8 * b + j) * s + 8 * b + i);
    }
    for (uint64_t i = 8 * blocks; i < n; ++i)
        for (uint64_t j = 0; j < i; ++j)
            swap<1>(a + i * s + j, a + j * s + i);
}

}  // namespace transpose_detail

void transpose_cpx_square_inplace(fft_complex* a, uint64_t n, uint64_t stride)
{
    transpose_detail::square_inplace(a, n, stride);
}

void transpose_fp_square_inplace(fft_real* a, uint64_t n, uint64_t stride)
{
    transpose_detail::square_inplace(a, n, stride);
}
