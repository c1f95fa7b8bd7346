// Triangle generator: a piecewise-linear counterpart of the cosine, +1 at
// phase 0, -1 at pi + asymmetry, +1 again at 2 pi; the complex forms add the
// wave delayed by (h1 + 2 pi) / 2 as imaginary part. The 16-bit and single
// precision forms evaluate every element from its own phase; the double forms
// walk the phase (segments) or the value (reflections at the peaks) and store
// the phase that follows the last element.
#include <cmath>

#include "daxo_signal.h"
#include "platform/simd.h"
#include "signal/arith/fp_narrow.h"
#include "signal/generate/common.h"

namespace daxo::sig::generate::triangle_detail {

// The element rules: the value times the magnitude in double, rounded once to
// float, or truncated toward zero and saturated to int16.
inline int16_t scaled(int16_t, double m, double v) noexcept { return truncated<int16_t>(m * v); }
inline float scaled(float, double m, double v) noexcept { return float(m * v); }
inline double scaled(double, double m, double v) noexcept { return m * v; }
template <class R> inline void put(R* d, ptrdiff_t n, double m, double re, double) noexcept { d[n] = scaled(R{}, m, re); }
inline void put(Daxo16sc* d, ptrdiff_t n, double m, double re, double im) noexcept { d[n] = {scaled(int16_t{}, m, re), scaled(int16_t{}, m, im)}; }
inline void put(Daxo32fc* d, ptrdiff_t n, double m, double re, double im) noexcept { d[n] = {scaled(float{}, m, re), scaled(float{}, m, im)}; }
inline void put(Daxo64fc* d, ptrdiff_t n, double, double re, double im) noexcept { d[n] = {re, im}; }
inline void put(double* d, ptrdiff_t n, double, double re, double) noexcept { d[n] = re; }

template <class D, class M, class F>
DaxoStatus check(const D* dst, M magnitude, F rel_freq, F asymmetry, const F* phase, int len) noexcept {
    if (DaxoStatus st = check_phase(dst, phase)) return st;
    const double a = double(asymmetry);
    if (a <= -kPi || a >= kPi) return DAXO_STS_GEN_PARAM_ERR;
    if (len <= 0) return DAXO_STS_SIZE_ERR;
    if (magnitude <= M(0)) return DAXO_STS_GEN_PARAM_ERR;
    if (rel_freq < F(0) || rel_freq >= F(0.5)) return DAXO_STS_GEN_PARAM_ERR;
    return DAXO_STS_NO_ERR;
}

// ---- 16-bit and single-precision forms: every phase on its own -------------

struct Direct {
    double h1, h2, inv1, inv2, two1, two2, mid;  // mid = (h1 + 2 pi) / 2
    explicit Direct(double asym) noexcept
        : h1(kPi + asym), h2(kPi - asym), inv1(1.0 / h1), inv2(1.0 / h2), two1(2.0 / h1), two2(2.0 / h2),
          mid((h1 + kTwoPi) / 2.0) {}

    // The remaining elements after the register groups (the groups use
    // DirectLanes below, in a different operation order).
    double re_scalar(double t) const noexcept {
        return t < h1 ? std::fma(-two1, t, 1.0) : std::fma(t - kTwoPi, two2, 1.0);
    }
    void c_scalar(double t, double& re, double& im) const noexcept {
        re = t < h1 ? std::fma(-two1, t, 1.0) : (t - kTwoPi) * two2 + 1.0;
        if (t <= h2 / 2.0) im = two2 * t;
        else if (t < mid) im = (kPi - t) * two1;
        else im = (t - kTwoPi) * two2;
    }
};

// The block part on two-lane double registers, two elements per register
// (all in double; fused where named):
//   re:  t < h1: 1 - (2t)(1/h1) fused; else 1 + 2(t - 2 pi)(1/h2) fused
//   complex re: t < h1: 1 - (1/h1)(2t) fused; else (2(t - 2 pi)(1/h2)) + 1
//   complex im: t >= mid: 2(t - 2 pi)(1/h2); else t >= h2/2: 2(pi - t)(1/h1);
//               else (1/h2)(2t)
namespace simd = daxo::simd;
using VD = simd::Vec<double>;

struct DirectLanes {
    VD h1, h2_half, mid, inv1, inv2, one, pi, two_pi, f, q, m;
    DirectLanes(const Direct& w, double f_, double q_, double m_) noexcept
        : h1(simd::dup(w.h1)), h2_half(simd::dup(w.h2 / 2.0)), mid(simd::dup(w.mid)), inv1(simd::dup(w.inv1)),
          inv2(simd::dup(w.inv2)), one(simd::dup(1.0)), pi(simd::dup(kPi)), two_pi(simd::dup(kTwoPi)),
          f(simd::dup(f_)), q(simd::dup(q_)), m(simd::dup(m_)) {}

    // The phases of the elements whose indices are the lanes of idx.
    VD theta(VD idx) const noexcept {
        const VD x = simd::fmla(q, f, idx);
        return simd::mul(two_pi, simd::sub(x, simd::rint_m(x)));
    }
    VD re(VD t) const noexcept {
        const VD u = simd::sub(t, two_pi);
        return simd::bsl(simd::cmgt(h1, t), simd::fmls(one, simd::add(t, t), inv1), simd::fmla(one, simd::add(u, u), inv2));
    }
    // (re, im) of two elements, interleaved into two registers, times m.
    void c(VD t, VD (&out)[2]) const noexcept {
        const VD tt = simd::add(t, t), u = simd::sub(t, two_pi), a = simd::mul(simd::add(u, u), inv2);
        const VD re = simd::bsl(simd::cmgt(h1, t), simd::fmls(one, inv1, tt), simd::add(a, one));
        const VD p = simd::sub(pi, t);
        const VD im = simd::bsl(simd::cmge(t, mid), a,
                                simd::bsl(simd::cmge(t, h2_half), simd::mul(simd::add(p, p), inv1), simd::mul(inv2, tt)));
        out[0] = simd::mul(simd::zip1(re, im), m);
        out[1] = simd::mul(simd::zip2(re, im), m);
    }
    // Registers of the scaled values of elements i ... i + G - 1 in storage
    // order (G / 2 registers, or G for complex elements).
    template <bool Complex, int G>
    void group(ptrdiff_t i, VD* out) const noexcept {
        alignas(16) static constexpr double first[2] = {0.0, 1.0};
        VD idx = simd::add(simd::dup(double(i)), simd::load(first));
        for (int r = 0; r < G / 2; ++r) {
            const VD t = theta(idx);
            if constexpr (Complex) {
                VD two[2];
                c(t, two);
                out[2 * r] = two[0];
                out[2 * r + 1] = two[1];
            } else {
                out[r] = simd::mul(re(t), m);
            }
            idx = simd::add(idx, simd::dup(2.0));
        }
    }
};

// Four float values from two double registers, rounded once.
inline simd::Vec<float> to_float(const VD* v) noexcept { return simd::cvt_narrow_hi(simd::cvt_narrow(v[0]), v[1]); }
// Eight int16 values from four double registers, truncated and saturated.
inline simd::Vec<int16_t> to_int16(VD* v) noexcept {
    for (int k = 0; k < 4; ++k) v[k] = simd::rint_z(v[k]);
    simd::Vec<int16_t> out[1];
    arith::fpn::narrow_to<int16_t, 8>(v, out);
    return out[0];
}

// The elements 0 ... b - 1 (b a multiple of the group size) in groups.
template <bool Complex, class D>
void direct_blocks(D* dst, ptrdiff_t b, const DirectLanes& c) noexcept {
    if constexpr (std::is_same_v<D, float>) {
        for (ptrdiff_t i = 0; i < b; i += 4) {
            VD v[2];
            c.group<false, 4>(i, v);
            simd::store(dst + i, to_float(v));
        }
    } else if constexpr (std::is_same_v<D, Daxo32fc>) {
        for (ptrdiff_t i = 0; i < b; i += 2) {
            VD v[2];
            c.group<true, 2>(i, v);
            simd::store(&dst[i].re, to_float(v));
        }
    } else if constexpr (std::is_same_v<D, Daxo16sc>) {
        for (ptrdiff_t i = 0; i < b; i += 4) {
            VD v[4];
            c.group<true, 4>(i, v);
            simd::store(&dst[i].re, to_int16(v));
        }
    } else {
        static_assert(std::is_same_v<D, int16_t>, "the four direct forms");
        ptrdiff_t i = 0;
        for (; i + 8 <= b; i += 8) {
            VD v[4];
            c.group<false, 8>(i, v);
            simd::store(dst + i, to_int16(v));
        }
        if (i < b) {  // one group of four left: the lanes past it are not stored
            VD v[4];
            c.group<false, 8>(i, v);
            simd::store_lo(dst + i, to_int16(v));
        }
    }
}

template <bool Complex, int Step, class D, class M, class F>
DaxoStatus direct(D* dst, int len, M magnitude, F rel_freq, F asymmetry, const F* phase) noexcept {
    if (DaxoStatus st = check(dst, magnitude, rel_freq, asymmetry, phase, len)) return st;
    const Direct w{static_cast<double>(asymmetry)};
    const double q = double(*phase) / kTwoPi;
    const double f = double(rel_freq);
    const double m = double(magnitude);
    const ptrdiff_t n = len;
    const ptrdiff_t b = n - n % Step;
    auto theta = [&](ptrdiff_t i) noexcept {
        const double x = std::fma(f, double(i), q);
        return kTwoPi * (x - std::floor(x));
    };
    direct_blocks<Complex>(dst, b, DirectLanes(w, f, q, m));
    double re, im = 0.0;
    for (ptrdiff_t i = b; i < n; ++i) {
        if constexpr (Complex) w.c_scalar(theta(i), re, im);
        else re = w.re_scalar(theta(i));
        put(dst, i, m, re, im);
    }
    return DAXO_STS_NO_ERR;
}

// ---- double forms: walking the phase or the value ---------------------------

// The segment path's value at a phase t in [0, 2 pi].
struct Segments {
    double h1, a_up, b_up, b_down, m;
    double operator()(double t) const noexcept {
        return t > h1 ? std::fma(t, b_up, a_up) : std::fma(t, b_down, m);
    }
};
inline double wrap_once(double t) noexcept { return t > kTwoPi ? t - kTwoPi : t; }

// The incremental path: a running value reflected at the peaks.
class Walk {
public:
    Walk(double t0, double m, double f, double h1, double h2, bool complex) noexcept
        : m_(m), complex_(complex) {
        const double m4 = m * 12.566370614359172;
        up_ = (f * m4) / h2;
        down_ = -(f * m4) / h1;
        back_up_ = m4 / h2;
        back_down_ = m4 / h1;
        r21_ = h2 / h1;
        r12_ = h1 / h2;
        top_ = std::fma(r21_, m, m);
        bottom_ = std::fma(-r12_, m, -m);
        if (t0 >= h1) {
            const double d = t0 - h1;
            v_ = m * ((d + d) / h2 - 1.0);
            inc_ = up_;
        } else {
            v_ = m * (1.0 - (t0 + t0) / h1);
            inc_ = down_;
        }
    }
    double value() const noexcept { return v_; }
    void advance() noexcept {
        v_ = v_ + inc_;
        const bool rising = inc_ > 0.0;
        if (rising && v_ > m_) {
            const double e = std::fma(-r21_, v_, top_);
            if (e >= -m_) {
                v_ = e;
                inc_ = down_;
            } else {
                v_ = v_ - back_up_;
            }
        } else if ((!rising || complex_) && v_ < -m_) {
            const double e = std::fma(-r12_, v_, bottom_);
            if (e <= m_) {
                v_ = e;
                inc_ = up_;
            } else {
                v_ = v_ + back_down_;
            }
        }
    }

private:
    double m_;
    bool complex_;
    double up_, down_, back_up_, back_down_, r21_, r12_, top_, bottom_;
    double v_, inc_;
};

template <bool Complex, class D>
DaxoStatus walking(D* dst, int len, double m, double f, double asymmetry, double* phase) noexcept {
    if (DaxoStatus st = check(dst, m, f, asymmetry, phase, len)) return st;
    const double phi = *phase;
    double p = std::fma(double(len) * kTwoPi, f, phi);
    p = std::fma(-std::floor(p * 0.15915494309189535), kTwoPi, p);
    if (!(p >= 0.0 && p < kTwoPi)) p = 0.0;
    *phase = p;

    const double h1 = kPi + asymmetry, h2 = kPi - asymmetry;
    double phi2 = phi + (h1 + kTwoPi) / 2.0;
    if (phi2 > kTwoPi) phi2 -= kTwoPi;
    const ptrdiff_t n = len;

    if (f >= (Complex ? 0.11 : 0.14)) {
        const Segments seg{h1, (-m * (h1 + kTwoPi)) / h2, (m + m) / h2, -((m + m) / h1), m};
        const double step = kTwoPi * f;
        if constexpr (Complex) {
            double ta = phi, tb = phi2;
            for (ptrdiff_t i = 0; i < n; ++i) {
                ta = wrap_once(ta);
                tb = wrap_once(tb);
                put(dst, i, m, seg(ta), seg(tb));
                ta += step;
                tb += step;
            }
        } else {
            const double step2 = 2.0 * step;
            double ta = phi, tb = std::fma(kTwoPi, f, phi);
            if (tb > kTwoPi) tb -= kTwoPi;
            ptrdiff_t i = 0;
            for (; i + 1 < n; i += 2) {
                ta = wrap_once(ta);
                tb = wrap_once(tb);
                dst[i] = seg(ta);
                dst[i + 1] = seg(tb);
                ta += step2;
                tb += step2;
            }
            if (i < n) dst[i] = seg(wrap_once(ta));
        }
    } else {
        Walk re(phi, m, f, h1, h2, Complex);
        Walk im(phi2, m, f, h1, h2, Complex);
        for (ptrdiff_t i = 0; i < n; ++i) {
            put(dst, i, m, re.value(), Complex ? im.value() : 0.0);
            re.advance();
            if constexpr (Complex) im.advance();
        }
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::generate::triangle_detail

using daxo::sig::generate::triangle_detail::direct;
using daxo::sig::generate::triangle_detail::walking;

extern "C" {
DaxoStatus DAXOS_Triangle_16s(int16_t* dst, int len, int16_t magnitude, float rel_freq, float asymmetry, float* phase) { return direct<false, 4>(dst, len, magnitude, rel_freq, asymmetry, phase); }
DaxoStatus DAXOS_Triangle_32f(float* dst, int len, float magnitude, float rel_freq, float asymmetry, float* phase) { return direct<false, 4>(dst, len, magnitude, rel_freq, asymmetry, phase); }
DaxoStatus DAXOS_Triangle_16sc(Daxo16sc* dst, int len, int16_t magnitude, float rel_freq, float asymmetry, float* phase) { return direct<true, 4>(dst, len, magnitude, rel_freq, asymmetry, phase); }
DaxoStatus DAXOS_Triangle_32fc(Daxo32fc* dst, int len, float magnitude, float rel_freq, float asymmetry, float* phase) { return direct<true, 2>(dst, len, magnitude, rel_freq, asymmetry, phase); }
DaxoStatus DAXOS_Triangle_64f(double* dst, int len, double magnitude, double rel_freq, double asymmetry, double* phase) { return walking<false>(dst, len, magnitude, rel_freq, asymmetry, phase); }
DaxoStatus DAXOS_Triangle_64fc(Daxo64fc* dst, int len, double magnitude, double rel_freq, double asymmetry, double* phase) { return walking<true>(dst, len, magnitude, rel_freq, asymmetry, phase); }
}
