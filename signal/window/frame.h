// frame.h - the frame shared by every window function of the signal library.
//
// A window function multiplies src[k] by a symmetric weight w(k) = w(N-1-k)
// and writes the product to dst[k] (dst may be src). The frame gives:
//
//   check(src, dst, len, min_len)   1 for a NULL pointer, 2 for len < min_len
//   Elem<T>                         per element type: weight type W, lane count
//                                   L of the block part (4 for the float and
//                                   16-bit types, 2 for the double types), and
//                                   how one real weight is applied (16s:
//                                   float product rounded to nearest-even and
//                                   saturated, NaN -> 0; complex: both parts)
//   divide(src, dst, N, weights)    block part (groups of L front indices from
//                                   both ends, B = L * floor(N / 2L) elements
//                                   at each end), scalar part up to the middle,
//                                   centre of an odd N copied unchanged
//   divide_hamming(...)             the Hamming layout: end elements by their
//                                   own rule, groups from index 1, scalar part,
//                                   centre copied
//   CosineGen<L>                    the cosine sequence c(n) = cos(n * theta),
//                                   theta = 2 pi / (N - 1), of the cosine-sum
//                                   windows: rotation recurrence in the block
//                                   part, started by sincos (two lanes) or by
//                                   the two-lane sine/cosine polynomial (four
//                                   lanes); the C library's cos in the scalar
//                                   part
//
// A family is a weights object with `block(k0)` (the L weights of front
// indices k0 .. k0+L-1, as a Vec<W>, called with increasing k0) and
// `scalar(k)` (one weight). Formulas are written once over the generic
// arithmetic below, which takes scalars and platform vectors alike; every
// fused step is explicit (the build never contracts).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "daxo_core.h"
#include "platform/simd.h"
#include "signal/common/scale.h"

namespace daxo::sig::window {

namespace simd = daxo::simd;
using simd::Vec;
using std::ptrdiff_t;

// ---------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------

template <class T>
inline DaxoStatus check(const T* src, const T* dst, int len, int min_len) noexcept {
    if (src == nullptr || dst == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (len < min_len) return DAXO_STS_SIZE_ERR;
    return DAXO_STS_NO_ERR;
}

// ---------------------------------------------------------------------------
// Generic arithmetic over float, double, Vec<float> and Vec<double>
// ---------------------------------------------------------------------------

template <class V> struct lane_of { using type = V; };
template <class T> struct lane_of<Vec<T>> { using type = T; };
template <class V> using lane_t = typename lane_of<V>::type;

template <class V>
inline V splat(lane_t<V> x) noexcept {
    if constexpr (std::is_floating_point_v<V>) return x;
    else return simd::dup<lane_t<V>>(x);
}

inline float fadd(float a, float b) noexcept { return a + b; }
inline double fadd(double a, double b) noexcept { return a + b; }
template <class T> inline Vec<T> fadd(Vec<T> a, Vec<T> b) noexcept { return simd::add(a, b); }
inline float fsub(float a, float b) noexcept { return a - b; }
inline double fsub(double a, double b) noexcept { return a - b; }
template <class T> inline Vec<T> fsub(Vec<T> a, Vec<T> b) noexcept { return simd::sub(a, b); }
inline float fmul(float a, float b) noexcept { return a * b; }
inline double fmul(double a, double b) noexcept { return a * b; }
template <class T> inline Vec<T> fmul(Vec<T> a, Vec<T> b) noexcept { return simd::mul(a, b); }
inline float fdiv(float a, float b) noexcept { return a / b; }
inline double fdiv(double a, double b) noexcept { return a / b; }
template <class T> inline Vec<T> fdiv(Vec<T> a, Vec<T> b) noexcept { return simd::div(a, b); }
inline float fsqrt(float a) noexcept { return std::sqrt(a); }
inline double fsqrt(double a) noexcept { return std::sqrt(a); }
template <class T> inline Vec<T> fsqrt(Vec<T> a) noexcept { return simd::sqrt(a); }
// acc + a*b and acc - a*b, one rounding each.
inline float fmadd(float acc, float a, float b) noexcept { return std::fma(a, b, acc); }
inline double fmadd(double acc, double a, double b) noexcept { return std::fma(a, b, acc); }
template <class T> inline Vec<T> fmadd(Vec<T> acc, Vec<T> a, Vec<T> b) noexcept { return simd::fmla(acc, a, b); }
inline float fmsub(float acc, float a, float b) noexcept { return std::fma(-a, b, acc); }
inline double fmsub(double acc, double a, double b) noexcept { return std::fma(-a, b, acc); }
template <class T> inline Vec<T> fmsub(Vec<T> acc, Vec<T> a, Vec<T> b) noexcept { return simd::fmls(acc, a, b); }

// Four double lanes held as two lane pairs (lanes 0-1, 2-3).
struct Quad {
    Vec<double> lo, hi;
};
// Rounded once to float.
inline Vec<float> to_float(Quad q) noexcept {
    return simd::combine(simd::cvt_narrow(q.lo), simd::cvt_narrow(q.hi));
}

// ---------------------------------------------------------------------------
// Element types
// ---------------------------------------------------------------------------

// float product -> int16: nearest, ties to even, saturated, NaN -> 0.
inline int16_t round16(float p) noexcept { return sat_f<int16_t>(round_even(double(p))); }

template <class T> struct Elem;
template <> struct Elem<int16_t> {
    using W = float;
    static constexpr int L = 4;
    static int16_t apply(int16_t x, float w) noexcept { return round16(float(x) * w); }
};
template <> struct Elem<Daxo16sc> {
    using W = float;
    static constexpr int L = 4;
    static Daxo16sc apply(Daxo16sc x, float w) noexcept {
        return {round16(float(x.re) * w), round16(float(x.im) * w)};
    }
};
template <> struct Elem<float> {
    using W = float;
    static constexpr int L = 4;
    static float apply(float x, float w) noexcept { return x * w; }
};
template <> struct Elem<Daxo32fc> {
    using W = float;
    static constexpr int L = 4;
    static Daxo32fc apply(Daxo32fc x, float w) noexcept { return {x.re * w, x.im * w}; }
};
template <> struct Elem<double> {
    using W = double;
    static constexpr int L = 2;
    static double apply(double x, double w) noexcept { return x * w; }
};
template <> struct Elem<Daxo64fc> {
    using W = double;
    static constexpr int L = 2;
    static Daxo64fc apply(Daxo64fc x, double w) noexcept { return {x.re * w, x.im * w}; }
};

// The weights of a group in reversed lane order (for the mirror indices).
inline Vec<float> reversed(Vec<float> w) noexcept {
    const Vec<float> r = simd::rev64(w);
    return simd::ext<2>(r, r);
}
inline Vec<double> reversed(Vec<double> w) noexcept { return simd::ext<1>(w, w); }

// Applies L weights to the L elements starting at p (p may be q).
inline void apply_vec(const float* p, float* q, Vec<float> w) noexcept {
    simd::store(q, simd::mul(simd::load(p), w));
}
inline void apply_vec(const Daxo32fc* p, Daxo32fc* q, Vec<float> w) noexcept {
    const float* s = &p->re;
    float* d = &q->re;
    const Vec<float> a = simd::load(s), b = simd::load(s + 4);
    simd::store(d, simd::mul(a, simd::zip1(w, w)));
    simd::store(d + 4, simd::mul(b, simd::zip2(w, w)));
}
inline Vec<int16_t> mul16(Vec<int16_t> x, Vec<float> wlo, Vec<float> whi) noexcept {
    const Vec<float> a = simd::mul(simd::cvt_fp(simd::widen_lo(x)), wlo);
    const Vec<float> b = simd::mul(simd::cvt_fp(simd::widen_hi(x)), whi);
    return simd::narrow_sat_hi(simd::narrow_sat(simd::cvt_rn<int32_t>(a)), simd::cvt_rn<int32_t>(b));
}
inline void apply_vec(const int16_t* p, int16_t* q, Vec<float> w) noexcept {
    const Vec<float> a = simd::mul(simd::cvt_fp(simd::widen_lo(simd::load_lo(p))), w);
    simd::store_lo(q, simd::narrow_sat(simd::cvt_rn<int32_t>(a)));
}
inline void apply_vec(const Daxo16sc* p, Daxo16sc* q, Vec<float> w) noexcept {
    const int16_t* s = &p->re;
    int16_t* d = &q->re;
    simd::store(d, mul16(simd::load(s), simd::zip1(w, w), simd::zip2(w, w)));
}
inline void apply_vec(const double* p, double* q, Vec<double> w) noexcept {
    simd::store(q, simd::mul(simd::load(p), w));
}
inline void apply_vec(const Daxo64fc* p, Daxo64fc* q, Vec<double> w) noexcept {
    const double* s = &p->re;
    double* d = &q->re;
    simd::store(d, simd::mul(simd::load(s), simd::dup_lane<0>(w)));
    simd::store(d + 2, simd::mul(simd::load(s + 2), simd::dup_lane<1>(w)));
}

template <class T, class V>
inline void apply_group(const T* src, T* dst, ptrdiff_t k0, ptrdiff_t last, V w) noexcept {
    constexpr int L = Elem<T>::L;
    apply_vec(src + k0, dst + k0, w);
    apply_vec(src + (last - k0 - (L - 1)), dst + (last - k0 - (L - 1)), reversed(w));
}

template <class T, class W>
inline void apply_pair(const T* src, T* dst, ptrdiff_t k, ptrdiff_t last, W w) noexcept {
    dst[k] = Elem<T>::apply(src[k], w);
    dst[last - k] = Elem<T>::apply(src[last - k], w);
}

// ---------------------------------------------------------------------------
// Division of the work
// ---------------------------------------------------------------------------

template <class T, class Weights>
inline void divide(const T* src, T* dst, ptrdiff_t n, Weights& wts) noexcept {
    constexpr int L = Elem<T>::L;
    const ptrdiff_t last = n - 1;
    const ptrdiff_t b = L * (n / (2 * L));
    ptrdiff_t k = 0;
    for (; k < b; k += L) apply_group(src, dst, k, last, wts.block(k));
    for (; k < last - k; ++k) apply_pair(src, dst, k, last, wts.scalar(k));
    if (n & 1) dst[last / 2] = src[last / 2];
}

// Hamming layout: the two end elements take `ends` (an element function),
// groups of L front indices run from index 1 while the group's first index is
// below (N - 2L + 2) / 2, then single indices up to the middle, then the
// centre of an odd N is copied.
template <class T, class Weights, class Ends>
inline void divide_hamming(const T* src, T* dst, ptrdiff_t n, Weights& wts, const Ends& ends) noexcept {
    constexpr int L = Elem<T>::L;
    const ptrdiff_t last = n - 1;
    dst[0] = ends(src[0]);
    dst[last] = ends(src[last]);
    const ptrdiff_t limit = (n - 2 * L + 2) / 2;
    ptrdiff_t k = 1;
    for (; k < limit; k += L) apply_group(src, dst, k, last, wts.block(k));
    for (; k < last - k; ++k) apply_pair(src, dst, k, last, wts.scalar(k));
    if (n & 1) dst[last / 2] = src[last / 2];
}

// ---------------------------------------------------------------------------
// Cosine generator
// ---------------------------------------------------------------------------

inline double angle_step(ptrdiff_t n) noexcept { return 6.283185307179586 / double(n - 1); }

// Sine or cosine of one start angle by the reduction to [-pi/2, pi/2] and an
// odd polynomial; beyond 2^23 the C library's function.
struct StartPoly {
    static constexpr double shifter = 6755399441055744.0;
    static double odd_poly(double r, bool cosine) noexcept {
        const double r2 = r * r;
        double p = std::fma(r2, -7.37705809619668e-13, 1.6048414030217128e-10);
        p = std::fma(r2, p, -2.5051890975380964e-08);
        p = std::fma(r2, p, 2.7557316777625683e-06);
        p = std::fma(r2, p, -0.00019841269826540578);
        p = std::fma(r2, p, 0.008333333333291278);
        p = std::fma(r2, p, -0.1666666666666626);
        return cosine ? std::fma(r2 * p, r, r) : std::fma(p, r * r2, r);
    }
    static double reduce(double r, double n) noexcept {
        r = std::fma(-n, 3.141592653589793, r);
        r = std::fma(-n, 1.224646799147353e-16, r);
        return std::fma(-n, 2.165713347843828e-32, r);
    }
    static bool odd(double np) noexcept {
        uint64_t bits;
        std::memcpy(&bits, &np, sizeof bits);
        return (bits & 1) != 0;
    }
    static double cos(double x) noexcept {
        const double a = std::fabs(x);
        if (a < 1.4901e-08) return 1.0;
        if (a > 8388608.0) return std::cos(x);
        const double np = std::fma(0.3183098861837907, a + 1.5707963267948966, shifter);
        const double n = (np - shifter) - 0.5;
        const double v = odd_poly(reduce(a, n), true);
        return odd(np) ? -v : v;
    }
    static double sin(double x) noexcept {
        const double a = std::fabs(x);
        if (a > 8388608.0) return std::sin(x);
        const double np = std::fma(0.3183098861837907, a, shifter);
        const double n = np - shifter;
        const double v = odd_poly(reduce(a, n), false);
        return ((x < 0.0) != odd(np)) ? -v : v;
    }
};

// Rotation of the lanes (c, s) by the angle with cosine cr and sine sr.
template <class V>
inline void rotate(V& c, V& s, V cr, V sr) noexcept {
    const V c2 = fmsub(fmul(c, cr), s, sr);
    const V s2 = fmadd(fmul(s, cr), c, sr);
    c = c2;
    s = s2;
}

template <int L> class CosineGen;

// Two lanes: indices n, n+1.
template <>
class CosineGen<2> {
public:
    explicit CosineGen(double theta) noexcept : theta_(theta) {
        double s1, c1, s2, c2;
        ::sincos(theta, &s1, &c1);
        ::sincos(theta + theta, &s2, &c2);
        c_ = simd::set_lane<1>(simd::dup<double>(1.0), c1);
        s_ = simd::set_lane<1>(simd::dup<double>(0.0), s1);
        cr_ = simd::dup<double>(c2);
        sr_ = simd::dup<double>(s2);
    }
    // The cosines of the current group; the next call returns the next group.
    Vec<double> next() noexcept {
        const Vec<double> c = c_;
        rotate(c_, s_, cr_, sr_);
        return c;
    }
    double scalar(ptrdiff_t k) const noexcept { return std::cos(double(k) * theta_); }
    double theta() const noexcept { return theta_; }

private:
    double theta_;
    Vec<double> c_, s_, cr_, sr_;
};

// Four lanes: indices n .. n+3 as two lane pairs.
template <>
class CosineGen<4> {
public:
    explicit CosineGen(double theta) noexcept : theta_(theta) {
        const double a[4] = {0.0, theta, theta + theta, theta * 3.0};
        double c[4], s[4];
        for (int j = 0; j < 4; ++j) {
            c[j] = StartPoly::cos(a[j]);
            s[j] = StartPoly::sin(a[j]);
        }
        c_ = {simd::load(c), simd::load(c + 2)};
        s_ = {simd::load(s), simd::load(s + 2)};
        double s4, c4;
        ::sincos(theta * 4.0, &s4, &c4);
        cr_ = simd::dup<double>(c4);
        sr_ = simd::dup<double>(s4);
    }
    Quad next() noexcept {
        const Quad c = c_;
        rotate(c_.lo, s_.lo, cr_, sr_);
        rotate(c_.hi, s_.hi, cr_, sr_);
        return c;
    }
    double scalar(ptrdiff_t k) const noexcept { return std::cos(double(k) * theta_); }
    double theta() const noexcept { return theta_; }

private:
    double theta_;
    Quad c_, s_;
    Vec<double> cr_, sr_;
};

// A cosine-sum window on the generator: `Formula` gives
//   Vec<W> block(cosines of the group)   and   W scalar(double cosine).
template <class T, class Formula>
class CosineWeights {
public:
    CosineWeights(ptrdiff_t n, const Formula& f) noexcept : gen_(angle_step(n)), f_(f) {}
    auto block(ptrdiff_t) noexcept { return f_.block(gen_.next()); }
    typename Elem<T>::W scalar(ptrdiff_t k) const noexcept { return f_.scalar(gen_.scalar(k)); }
    double theta() const noexcept { return gen_.theta(); }

private:
    CosineGen<Elem<T>::L> gen_;
    Formula f_;
};

// Precision classes of the cosine-sum windows' weights.
enum class Prec {
    Double,  // 64f, 64fc: double weights
    Wide,    // 32f, 32fc: formed in double, rounded to float
    Narrow,  // 16s, 16sc: block part in float on cosines rounded to float
};
template <class T>
constexpr Prec prec_of = std::is_same_v<typename Elem<T>::W, double> ? Prec::Double
                         : (std::is_same_v<T, float> || std::is_same_v<T, Daxo32fc>) ? Prec::Wide
                                                                                       : Prec::Narrow;

// Adapts a cosine-sum formula to a precision class. F gives
//   template <bool Block, class V> V eval(V c) const   (V: double, float and
//       their vectors; Block tells the block part from the scalar part)
//   float narrow_scalar(double c) const                 (the 16-bit scalar part;
//                                                        needed by 16-bit forms only)
template <Prec P, class F>
struct ByPrec {
    F f;
    Vec<double> block(Vec<double> c) const noexcept { return f.template eval<true>(c); }
    Vec<float> block(Quad c) const noexcept {
        if constexpr (P == Prec::Wide)
            return to_float(Quad{f.template eval<true>(c.lo), f.template eval<true>(c.hi)});
        else
            return f.template eval<true>(to_float(c));
    }
    auto scalar(double c) const noexcept {
        if constexpr (P == Prec::Double) return f.template eval<false>(c);
        else if constexpr (P == Prec::Wide) return float(f.template eval<false>(c));
        else return f.narrow_scalar(c);
    }
};

// Runs a cosine-sum window: checks, then the frame's division.
template <class T, class Formula>
inline DaxoStatus run_cosine(const T* src, T* dst, int len, int min_len, const Formula& f) noexcept {
    if (DaxoStatus st = check(src, dst, len, min_len)) return st;
    CosineWeights<T, Formula> w(len, f);
    divide(src, dst, len, w);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::window
