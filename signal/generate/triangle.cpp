// Triangle generator: a piecewise-linear counterpart of the cosine, +1 at
// phase 0, -1 at pi + asymmetry, +1 again at 2 pi; the complex forms add the
// wave delayed by (h1 + 2 pi) / 2 as imaginary part. The 16-bit and single
// precision forms evaluate every element from its own phase; the double forms
// walk the phase (segments) or the value (reflections at the peaks) and store
// the phase that follows the last element.
#include <cmath>

#include "daxo_signal.h"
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

    // Real forms.
    double re_block(double t) const noexcept {
        return t < h1 ? std::fma(-(2.0 * t), inv1, 1.0) : std::fma(2.0 * (t - kTwoPi), inv2, 1.0);
    }
    double re_scalar(double t) const noexcept {
        return t < h1 ? std::fma(-two1, t, 1.0) : std::fma(t - kTwoPi, two2, 1.0);
    }
    // Complex forms.
    void c_block(double t, double& re, double& im) const noexcept {
        re = t < h1 ? std::fma(-inv1, 2.0 * t, 1.0) : (2.0 * (t - kTwoPi)) * inv2 + 1.0;
        if (t >= mid) im = (2.0 * (t - kTwoPi)) * inv2;
        else if (t >= h2 / 2.0) im = (2.0 * (kPi - t)) * inv1;
        else im = inv2 * (2.0 * t);
    }
    void c_scalar(double t, double& re, double& im) const noexcept {
        re = t < h1 ? std::fma(-two1, t, 1.0) : (t - kTwoPi) * two2 + 1.0;
        if (t <= h2 / 2.0) im = two2 * t;
        else if (t < mid) im = (kPi - t) * two1;
        else im = (t - kTwoPi) * two2;
    }
};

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
    double re, im = 0.0;
    for (ptrdiff_t i = 0; i < b; ++i) {
        if constexpr (Complex) w.c_block(theta(i), re, im);
        else re = w.re_block(theta(i));
        put(dst, i, m, re, im);
    }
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
