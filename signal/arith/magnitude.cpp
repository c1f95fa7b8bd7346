// Complex magnitudes |z| = sqrt(re^2 + im^2) of interleaved or split
// elements. Every element of a function follows one rule whatever its
// position. The float and double forms keep their plain formula where its sum
// of squares is finite and normal; elsewhere they take a form without
// intermediate overflow or underflow.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "signal/arith/fp_narrow.h"
#include "signal/arith/ops.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;

namespace daxo::sig::magnitude_detail {

inline uint32_t hi_word(double x) noexcept { return uint32_t(std::bit_cast<uint64_t>(x) >> 32); }
inline double with_hi_word(uint32_t hi) noexcept { return std::bit_cast<double>(uint64_t(hi) << 32); }
inline double add_exponent(double x, int64_t e) noexcept {
    return std::bit_cast<double>(std::bit_cast<uint64_t>(x) + uint64_t(e << 52));
}

// The protected magnitude: the operands are scaled by a power of two into a
// safe range and the sum of squares is formed from split words, so neither
// overflows nor underflows before the root. Every term of the sums is +0 or
// more and is added, none negated: a negated product may be compiled as the
// negation of the rounded product or as the product of a negation, which
// round differently in an upward or downward direction, so the registers and
// this rule (MagProtected) would part there.
inline double protected_magnitude(double re, double im) noexcept {
    double x = std::fabs(re), y = std::fabs(im);
    double a = x > y ? x : y, b = x > y ? y : x;  // a NaN real part lands in b
    uint32_t ha = hi_word(a), hb = hi_word(b);
    if (b == 0) return a;
    if (std::isinf(b) || std::isinf(a)) return HUGE_VAL;
    if (hb == 0x7FF80000u || ha >= 0x7FF00000u || std::isnan(b)) return a + b;
    if (int64_t(ha) - int64_t(hb) > 0x03C00000) return a + b;
    int log2s = 0;
    if (hb <= 0x000FFFFFu) {  // b subnormal
        a *= 0x1p1022;
        b *= 0x1p1022;
        log2s = 1022;
    } else if (hb < 0x23D00000u) {  // b below 2^-450
        a = add_exponent(a, 600);
        b = add_exponent(b, 600);
        log2s = 600;
    } else if (ha > 0x5F300000u) {  // a above 2^500
        a = add_exponent(a, -600);
        b = add_exponent(b, -600);
        log2s = -600;
    }
    ha = hi_word(a);
    hb = hi_word(b);
    const double w = a - b;
    double r;
    if (w > b) {
        const double t1 = with_hi_word(ha), t2 = a - t1;
        r = std::sqrt(t1 * t1 + (b * b + t2 * (a + t1)));
    } else {
        const double y1 = with_hi_word(hb), y2 = b - y1;
        const double t1 = with_hi_word(ha + 0x00100000u), t2 = (a + a) - t1;
        r = std::sqrt(t1 * y1 + (w * w + (t1 * y2 + t2 * b)));
    }
    const double inv_s = std::bit_cast<double>(0x3FF0000000000000ull - uint64_t(int64_t(log2s) << 52));
    return r * inv_s;
}

inline bool finite_normal(float s) noexcept { return s >= FLT_MIN && s <= FLT_MAX; }
inline bool finite_normal(double s) noexcept { return s >= DBL_MIN && s <= DBL_MAX; }

// In double, rounded once to float (the float forms outside the normal range).
inline float magnitude_in_double(float re, float im) noexcept {
    const double r = re, i = im;
    return static_cast<float>(std::sqrt(r * r + i * i));
}

// ---- register blocks ------------------------------------------------------------
//
// The blocks compute the fast formula on whole registers and test once per
// block whether it holds for every lane; a block where some lane needs the
// other rule is redone element by element with the scalar rule.

namespace simd = daxo::simd;
template <class T> using V = simd::Vec<T>;
using VU = V<uint32_t>;

// Interleaving of 32-bit lanes through the float form of the shuffles.
template <bool High> inline VU zip32(VU a, VU b) noexcept {
    const auto fa = simd::reinterpret<float>(a), fb = simd::reinterpret<float>(b);
    return simd::reinterpret<uint32_t>(High ? simd::zip2(fa, fb) : simd::zip1(fa, fb));
}

// Whether a block's sums of squares are finite normal numbers, tested once
// per block.
// Floats by their top bytes (sign and upper seven exponent bits, 16 sums per
// register after two rounds of odd-byte selection): a byte in [1, 126] is a
// positive sum with exponent field in [2, 253], finite and normal. The test
// accepts every sum in [2^-125, 2^127) and no sum outside the normal range
// (zeros, subnormals, infinities and NaNs of either sign); the few normal
// sums it leaves out take the scalar rule, which gives them the same root.
// Doubles by their upper words: the bits less those of the smallest normal
// are below the span of the finite normals exactly for positive finite
// normal numbers (the lower words of the smallest normal and of the largest
// finite value are 0 and all ones).
template <int K> inline bool all_finite_normal(const V<float> (&s)[K]) noexcept {
    static_assert(K % 4 == 0, "groups of four registers");
    auto bytes = [](V<float> x) { return simd::reinterpret<uint8_t>(x); };
    V<uint8_t> m;
    for (int k = 0; k < K; k += 4) {
        const auto top = simd::uzp2(simd::uzp2(bytes(s[k]), bytes(s[k + 1])), simd::uzp2(bytes(s[k + 2]), bytes(s[k + 3])));
        const auto off = simd::sub(top, simd::dup(uint8_t(1)));
        m = k == 0 ? off : simd::max(m, off);
    }
    return simd::maxv(m) < 126;
}
inline VU span_offset(V<double> s0, V<double> s1) noexcept {
    const VU hi = simd::reinterpret<uint32_t>(simd::uzp2(simd::reinterpret<float>(s0), simd::reinterpret<float>(s1)));
    return simd::sub(hi, simd::dup(0x00100000u));
}
template <int K> inline bool all_finite_normal(const V<double> (&s)[K]) noexcept {
    static_assert(K % 2 == 0, "pairs of registers");
    VU m = span_offset(s[0], s[1]);
    for (int k = 2; k < K; k += 2) m = simd::max(m, span_offset(s[k], s[k + 1]));
    return simd::maxv(m) < 0x7FE00000u;
}

// K registers of sums (F lanes each): their roots when all are finite
// normal numbers, else the scalar rule op(src[i]...) for each element, kept
// out of line (with its arguments in registers) so that the block loop keeps
// its registers.
template <int N, class F, class Op, class... S>
[[gnu::noinline, gnu::cold]] void each_element(F* d, const Op& op, const S*... src) noexcept {
    for (int i = 0; i < N; ++i) d[i] = op(src[i]...);
}
template <class F, int K, class Op, class... S>
[[gnu::always_inline]] inline void roots_or(const V<F> (&s)[K], F* d, const Op& op, const S*... src) noexcept {
    constexpr int L = V<F>::lanes;
    if (!all_finite_normal(s)) return each_element<K * L>(d, op, src...);
    for (int k = 0; k < K; ++k) simd::store(d + k * L, simd::sqrt(s[k]));
}

// Registers per block: eight of floats, four of doubles (one test each).
template <class F> inline constexpr int regs = sizeof(F) == 4 ? 8 : 4;

// _32fc: re*re + im*im in float without a fused operation; sixteen
// registers per block (the test and the loop shared by 64 elements).
struct MagPlain32 {
    static constexpr int K = 2 * regs<float>;
    static constexpr int block = 4 * K;
    static constexpr int ahead = 1024;
    float operator()(const Daxo32fc& z) const noexcept {
        const float s = z.re * z.re + z.im * z.im;
        return finite_normal(s) ? std::sqrt(s) : magnitude_in_double(z.re, z.im);
    }
    // the squares of two registers of (re, im) pairs, added pairwise (FADDP)
    [[gnu::always_inline]] void block_op(const Daxo32fc* z, float* d) const noexcept {
        const float* p = &z[0].re;
        V<float> s[K];
        for (int k = 0; k < K; ++k) {
            const auto a = simd::load(p + 8 * k), b = simd::load(p + 8 * k + 4);
            s[k] = simd::padd(simd::mul(a, a), simd::mul(b, b));
        }
        roots_or(s, d, *this, z);
    }
};
// _32f, _64f: fma(re, re, im*im).
struct MagFused {
    float operator()(float re, float im) const noexcept {
        const float s = std::fma(re, re, im * im);
        return finite_normal(s) ? std::sqrt(s) : magnitude_in_double(re, im);
    }
    double operator()(double re, double im) const noexcept {
        const double s = std::fma(re, re, im * im);
        return finite_normal(s) ? std::sqrt(s) : protected_magnitude(re, im);
    }
};
template <class F>
struct MagFusedBlock : MagFused {
    static constexpr int K = regs<F>;
    static constexpr int block = K * V<F>::lanes;
    template <class T>
    void block_op(const T* re, const T* im, T* d) const noexcept {
        constexpr int L = V<T>::lanes;
        V<T> s[K];
        for (int k = 0; k < K; ++k) {
            const auto x = simd::load(re + k * L), y = simd::load(im + k * L);
            s[k] = simd::fmla(simd::mul(y, y), x, x);
        }
        roots_or(s, d, *this, re, im);
    }
};

// _64fc, the protected magnitude on registers of two elements. With
// a = max(|re|, |im|), b = min(|re|, |im|) and ha, hb their upper words,
// a block of four elements takes the registers when every element has
// ha <= 0x5F300000 (finite, no NaN, no scaling from above) and either
// ha - hb > 0x03C00000 (the result a + b) or hb >= 0x23D00000 (no scaling
// from below): there the scalar rule runs the same operations with s = 1.
struct MagProtected {
    static constexpr int block = 4;
    double operator()(const Daxo64fc& z) const noexcept { return protected_magnitude(z.re, z.im); }
    struct Pair {
        V<double> a, b;
    };
    static V<double> low_word_cleared(V<double> x) noexcept {
        return simd::reinterpret<double>(simd::and_(simd::reinterpret<uint64_t>(x), simd::dup(uint64_t(0xFFFFFFFF00000000u))));
    }
    // The root of the unscaled rule (both branches formed, one chosen), its
    // sums in the scalar rule's order.
    static V<double> root(V<double> a, V<double> b) noexcept {
        using namespace simd;
        const auto w = sub(a, b);
        const auto t1 = low_word_cleared(a), t2 = sub(a, t1);
        const auto r1 = add(mul(t1, t1), add(mul(b, b), mul(t2, add(a, t1))));
        const auto y1 = low_word_cleared(b), y2 = sub(b, y1);
        const auto u1 = reinterpret<double>(add(reinterpret<uint64_t>(t1), simd::dup(uint64_t(1) << 52)));
        const auto u2 = sub(add(a, a), u1);
        const auto r2 = add(mul(u1, y1), add(mul(w, w), add(mul(u1, y2), mul(u2, b))));
        return sqrt(bsl(cmgt(w, b), r1, r2));
    }
    void block_op(const Daxo64fc* z, double* d) const noexcept {
        using namespace simd;
        Pair p[2];
        for (int k = 0; k < 2; ++k) {
            const auto v = load2(&z[2 * k].re);
            const auto x = abs(v.v[0]), y = abs(v.v[1]);
            p[k] = {max(x, y), min(x, y)};
        }
        auto hi = [](V<double> u, V<double> v) { return reinterpret<uint32_t>(uzp2(reinterpret<float>(u), reinterpret<float>(v))); };
        const VU ha = hi(p[0].a, p[1].a), hb = hi(p[0].b, p[1].b);
        const VU apart = cmgt(sub(ha, hb), simd::dup(0x03C00000u));
        const VU slow = or_(cmgt(ha, simd::dup(0x5F300000u)), bic(cmgt(simd::dup(0x23D00000u), hb), apart));
        if (maxv(slow) != 0) {
            for (int i = 0; i < 4; ++i) d[i] = (*this)(z[i]);
            return;
        }
        const V<uint64_t> sum[2] = {reinterpret<uint64_t>(zip32<false>(apart, apart)), reinterpret<uint64_t>(zip32<true>(apart, apart))};
        for (int k = 0; k < 2; ++k) store(d + 2 * k, bsl(sum[k], add(p[k].a, p[k].b), root(p[k].a, p[k].b)));
    }
};
// _16sc32f: float(re)^2 rounded, fma(im, im, .) in float, float root.
struct Mag16sc32f {
    float operator()(const Daxo16sc& z) const noexcept {
        const float re = z.re, im = z.im;
        return std::sqrt(std::fma(im, im, re * re));
    }
};
// The exact 16-bit sum saturated to 2^31 - 1 (which rounds to the same float
// 2^31) and rounded to float.
inline float sum16_float(int16_t re, int16_t im) noexcept {
    const int64_t s = int64_t(re) * re + int64_t(im) * im;
    return static_cast<float>(s > INT32_MAX ? int64_t(INT32_MAX) : s);
}
// The same for eight split pairs: exact squares, a saturating sum (only
// (-32768, -32768) reaches 2^31), one rounding to float.
inline void sums16_float(const int16_t* re, const int16_t* im, V<float> (&s)[2]) noexcept {
    const auto x = simd::load(re), y = simd::load(im);
    s[0] = simd::cvt_fp(simd::adds(simd::mull_lo(x, x), simd::mull_lo(y, y)));
    s[1] = simd::cvt_fp(simd::adds(simd::mull_hi(x, x), simd::mull_hi(y, y)));
}
struct Mag16s32f {
    static constexpr int block = 8;
    float operator()(int16_t re, int16_t im) const noexcept { return std::sqrt(sum16_float(re, im)); }
    void block_op(const int16_t* re, const int16_t* im, float* d) const noexcept {
        V<float> s[2];
        sums16_float(re, im, s);
        for (int k = 0; k < 2; ++k) simd::store(d + 4 * k, simd::sqrt(s[k]));
    }
};
// _16s_S: the float root times the single multiplier in float.
struct Mag16sS {
    static constexpr int block = 8;
    float mulf;
    int16_t operator()(int16_t re, int16_t im) const noexcept { return scale_f32<int16_t>(std::sqrt(sum16_float(re, im)), mulf); }
    void block_op(const int16_t* re, const int16_t* im, int16_t* d) const noexcept {
        V<float> s[2];
        sums16_float(re, im, s);
        const auto m = simd::dup(mulf);
        V<int32_t> q[2];
        for (int k = 0; k < 2; ++k) q[k] = simd::cvt_rn<int32_t>(simd::mul(simd::sqrt(s[k]), m));
        simd::store(d, simd::narrow_sat_hi(simd::narrow_sat(q[0]), q[1]));
    }
};
// Exact unsigned 32-bit values to double: the double with upper word
// 0x43300000 and lower word u is 2^52 + u, so subtracting 2^52 leaves u.
inline void u32_to_double(VU u, V<double> (&out)[2]) noexcept {
    const auto top = simd::dup(0x43300000u);
    const auto b = simd::dup(0x1p52);
    out[0] = simd::sub(simd::reinterpret<double>(zip32<false>(u, top)), b);
    out[1] = simd::sub(simd::reinterpret<double>(zip32<true>(u, top)), b);
}
// Integral doubles (or +-inf, NaN) of eight elements to int16 with saturation.
inline V<int16_t> narrow16(const V<double> (&r)[4]) noexcept {
    V<int16_t> out[1];
    arith::fpn::narrow_to<int16_t, 8>(r, out);
    return out[0];
}
// _16sc_S: the exact sum in double, double root and multiplier.
struct Mag16scS {
    static constexpr int block = 8;
    double mul;
    int16_t operator()(const Daxo16sc& z) const noexcept {
        const double s = double(int64_t(z.re) * z.re + int64_t(z.im) * z.im);
        return scale_f64<int16_t>(std::sqrt(s), mul);
    }
    void block_op(const Daxo16sc* z, int16_t* d) const noexcept {
        const auto m = simd::dup(mul);
        V<double> r[4];
        for (int k = 0; k < 2; ++k) {
            const auto v = simd::load(&z[4 * k].re);
            // re^2 + im^2 wraps only for (-32768, -32768): exact as unsigned
            V<double> s[2];
            u32_to_double(simd::reinterpret<uint32_t>(simd::mull_padd(v, v)), s);
            for (int j = 0; j < 2; ++j) r[2 * k + j] = simd::rint_n(simd::mul(simd::sqrt(s[j]), m));
        }
        simd::store(d, narrow16(r));
    }
};
// _32sc_S: fma(im, im, re*re) in double.
struct Mag32scS {
    static constexpr int block = 4;
    double mul;
    int32_t operator()(const Daxo32sc& z) const noexcept {
        const double re = z.re, im = z.im;
        return scale_f64<int32_t>(std::sqrt(std::fma(im, im, re * re)), mul);
    }
    void block_op(const Daxo32sc* z, int32_t* d) const noexcept {
        const auto v = simd::load2(&z[0].re);
        V<double> re[2], im[2];
        re[0] = simd::cvt_fp_lo(v.v[0]), re[1] = simd::cvt_fp_hi(v.v[0]);
        im[0] = simd::cvt_fp_lo(v.v[1]), im[1] = simd::cvt_fp_hi(v.v[1]);
        const auto m = simd::dup(mul);
        V<double> r[2];
        for (int j = 0; j < 2; ++j)
            r[j] = simd::rint_n(simd::mul(simd::sqrt(simd::fmla(simd::mul(re[j], re[j]), im[j], im[j])), m));
        // the values are +0 or more (or NaN, which converts to 0): the
        // saturating narrowing
        simd::store(d, simd::cvt_rz_narrow(r[0], r[1]));
    }
};

}  // namespace daxo::sig::magnitude_detail

using namespace daxo::sig::magnitude_detail;

extern "C" {

DaxoStatus DAXOS_Magnitude_32fc(const Daxo32fc* src, float* dst, int len) { return frame::unary(src, dst, len, MagPlain32{}); }
DaxoStatus DAXOS_Magnitude_64fc(const Daxo64fc* src, double* dst, int len) { return frame::unary(src, dst, len, MagProtected{}); }
DaxoStatus DAXOS_Magnitude_32f(const float* srcRe, const float* srcIm, float* dst, int len) { return frame::binary(srcRe, srcIm, dst, len, MagFusedBlock<float>{}); }
DaxoStatus DAXOS_Magnitude_64f(const double* srcRe, const double* srcIm, double* dst, int len) { return frame::binary(srcRe, srcIm, dst, len, MagFusedBlock<double>{}); }
DaxoStatus DAXOS_Magnitude_16sc32f(const Daxo16sc* src, float* dst, int len) { return frame::unary(src, dst, len, Mag16sc32f{}); }
DaxoStatus DAXOS_Magnitude_16s32f(const int16_t* srcRe, const int16_t* srcIm, float* dst, int len) { return frame::binary(srcRe, srcIm, dst, len, Mag16s32f{}); }
DaxoStatus DAXOS_Magnitude_16s_S(const int16_t* srcRe, const int16_t* srcIm, int16_t* dst, int len, double scale) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, srcRe, srcIm, dst), check_scale(scale))) return st;
    frame::for_each_binary(srcRe, srcIm, dst, len, Mag16sS{Scale(scale).mulf});
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Magnitude_16sc_S(const Daxo16sc* src, int16_t* dst, int len, double scale) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale))) return st;
    frame::for_each_unary(src, dst, len, Mag16scS{Scale(scale).mul});
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Magnitude_32sc_S(const Daxo32sc* src, int32_t* dst, int len, double scale) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale))) return st;
    frame::for_each_unary(src, dst, len, Mag32scS{Scale(scale).mul});
    return DAXO_STS_NO_ERR;
}

}  // extern "C"
