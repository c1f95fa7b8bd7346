// Complex magnitudes |z| = sqrt(re^2 + im^2) of interleaved or split
// elements. Every element of a function follows one rule whatever its
// position. The float and double forms keep their plain formula where its sum
// of squares is finite and normal; elsewhere they take a form without
// intermediate overflow or underflow.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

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
// overflows nor underflows before the root.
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
        r = std::sqrt(t1 * t1 - (b * (-b) - t2 * (a + t1)));
    } else {
        const double y1 = with_hi_word(hb), y2 = b - y1;
        const double t1 = with_hi_word(ha + 0x00100000u), t2 = (a + a) - t1;
        r = std::sqrt(t1 * y1 - (w * (-w) - (t1 * y2 + t2 * b)));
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

// _32fc: re*re + im*im in float without a fused operation.
struct MagPlain32 {
    float operator()(const Daxo32fc& z) const noexcept {
        const float s = z.re * z.re + z.im * z.im;
        return finite_normal(s) ? std::sqrt(s) : magnitude_in_double(z.re, z.im);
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
struct MagProtected {
    double operator()(const Daxo64fc& z) const noexcept { return protected_magnitude(z.re, z.im); }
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
struct Mag16s32f {
    float operator()(int16_t re, int16_t im) const noexcept { return std::sqrt(sum16_float(re, im)); }
};
// _16s_S: the float root times the single multiplier in float.
struct Mag16sS {
    float mulf;
    int16_t operator()(int16_t re, int16_t im) const noexcept { return scale_f32<int16_t>(std::sqrt(sum16_float(re, im)), mulf); }
};
// _16sc_S: the exact sum in double, double root and multiplier.
struct Mag16scS {
    double mul;
    int16_t operator()(const Daxo16sc& z) const noexcept {
        const double s = double(int64_t(z.re) * z.re + int64_t(z.im) * z.im);
        return scale_f64<int16_t>(std::sqrt(s), mul);
    }
};
// _32sc_S: fma(im, im, re*re) in double.
struct Mag32scS {
    double mul;
    int32_t operator()(const Daxo32sc& z) const noexcept {
        const double re = z.re, im = z.im;
        return scale_f64<int32_t>(std::sqrt(std::fma(im, im, re * re)), mul);
    }
};

}  // namespace daxo::sig::magnitude_detail

using namespace daxo::sig::magnitude_detail;

extern "C" {

DaxoStatus DAXOS_Magnitude_32fc(const Daxo32fc* src, float* dst, int len) { return frame::unary(src, dst, len, MagPlain32{}); }
DaxoStatus DAXOS_Magnitude_64fc(const Daxo64fc* src, double* dst, int len) { return frame::unary(src, dst, len, MagProtected{}); }
DaxoStatus DAXOS_Magnitude_32f(const float* srcRe, const float* srcIm, float* dst, int len) { return frame::binary(srcRe, srcIm, dst, len, MagFused{}); }
DaxoStatus DAXOS_Magnitude_64f(const double* srcRe, const double* srcIm, double* dst, int len) { return frame::binary(srcRe, srcIm, dst, len, MagFused{}); }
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
