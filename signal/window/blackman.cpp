// Blackman windows: w(k) = (0.5 - 0.5 c) + alpha (1 - c^2), c = cos(2 pi k /
// (N - 1)) from the frame's generator, with the caller's alpha or the optimal
// alpha = -0.5 / (1 + cos(2 pi / (N - 1))). The standard forms (alpha = -0.16)
// and the in-place forms forward through the exported symbols
// (window_forward.cpp).
#include <cmath>

#include "daxo_signal.h"
#include "signal/window/frame.h"

namespace daxo::sig::window::blackman_detail {

// alpha as double (double and wide forms) and as float (16-bit forms).
struct Blackman {
    double ad;
    float af;
    template <class S>
    S alpha() const noexcept {
        if constexpr (std::is_same_v<S, float>) return af;
        else return ad;
    }
    template <bool Block, class V>
    V eval(V c) const noexcept {
        const V a = splat<V>(alpha<lane_t<V>>());
        const V t1 = fmsub(splat<V>(0.5), splat<V>(0.5), c);
        const V t2 = fmsub(a, a, fmul(c, c));
        return fadd(t1, t2);
    }
    // 16-bit scalar part: the alpha term in float, the cosine term in double.
    float narrow_scalar(double c) const noexcept {
        const float cf = float(c);
        const float t2 = fmsub(af, af, cf * cf);
        const double t1 = fmsub(0.5, 0.5, double(cf));
        return float(double(t2) + t1);
    }
};

// The double optimal window, rearranged: w = (0.5 + a) - 0.5 c - a (2c^2 - 1)
// with a = -0.25 / (cos theta + 1).
struct Optimal64 {
    double a, b;
    template <bool Block, class V>
    V eval(V c) const noexcept {
        const V t1 = fmsub(splat<V>(b), splat<V>(0.5), c);
        const V t2 = Block ? fmadd(splat<V>(-1.0), fmul(c, c), splat<V>(2.0))
                           : fmadd(splat<V>(-1.0), fadd(c, c), c);
        return fmsub(t1, splat<V>(a), t2);
    }
};

template <class T, class F>
DaxoStatus blackman_run(const T* src, T* dst, int len, int min_len, const F& f) noexcept {
    return run_cosine(src, dst, len, min_len, ByPrec<prec_of<T>, F>{f});
}

template <class T, class A>
DaxoStatus run_blackman(const T* src, T* dst, int len, A alpha) noexcept {
    return blackman_run(src, dst, len, 3, Blackman{double(alpha), float(alpha)});
}

template <class T>
DaxoStatus run_optimal(const T* src, T* dst, int len) noexcept {
    if (DaxoStatus st = check(src, dst, len, 4)) return st;
    const double theta = angle_step(len);
    if constexpr (prec_of<T> == Prec::Double) {
        double s, c;
        ::sincos(theta, &s, &c);
        const double a = -0.25 / (c + 1.0);
        return blackman_run(src, dst, len, 4, Optimal64{a, 0.5 + a});
    } else if constexpr (prec_of<T> == Prec::Wide) {
        return blackman_run(src, dst, len, 4, Blackman{-0.5 / (std::cos(theta) + 1.0), 0.0f});
    } else {
        const float cf = float(std::cos(theta));
        return blackman_run(src, dst, len, 4, Blackman{0.0, -0.5f / (cf + 1.0f)});
    }
}

}  // namespace daxo::sig::window::blackman_detail

using daxo::sig::window::blackman_detail::run_blackman;
using daxo::sig::window::blackman_detail::run_optimal;

extern "C" {
DaxoStatus DAXOS_WinBlackman_16s(const int16_t* src, int16_t* dst, int len, float alpha) { return run_blackman(src, dst, len, alpha); }
DaxoStatus DAXOS_WinBlackman_16sc(const Daxo16sc* src, Daxo16sc* dst, int len, float alpha) { return run_blackman(src, dst, len, alpha); }
DaxoStatus DAXOS_WinBlackman_32f(const float* src, float* dst, int len, float alpha) { return run_blackman(src, dst, len, alpha); }
DaxoStatus DAXOS_WinBlackman_32fc(const Daxo32fc* src, Daxo32fc* dst, int len, float alpha) { return run_blackman(src, dst, len, alpha); }
DaxoStatus DAXOS_WinBlackman_64f(const double* src, double* dst, int len, double alpha) { return run_blackman(src, dst, len, alpha); }
DaxoStatus DAXOS_WinBlackman_64fc(const Daxo64fc* src, Daxo64fc* dst, int len, double alpha) { return run_blackman(src, dst, len, alpha); }

DaxoStatus DAXOS_WinBlackmanOpt_16s(const int16_t* src, int16_t* dst, int len) { return run_optimal(src, dst, len); }
DaxoStatus DAXOS_WinBlackmanOpt_16sc(const Daxo16sc* src, Daxo16sc* dst, int len) { return run_optimal(src, dst, len); }
DaxoStatus DAXOS_WinBlackmanOpt_32f(const float* src, float* dst, int len) { return run_optimal(src, dst, len); }
DaxoStatus DAXOS_WinBlackmanOpt_32fc(const Daxo32fc* src, Daxo32fc* dst, int len) { return run_optimal(src, dst, len); }
DaxoStatus DAXOS_WinBlackmanOpt_64f(const double* src, double* dst, int len) { return run_optimal(src, dst, len); }
DaxoStatus DAXOS_WinBlackmanOpt_64fc(const Daxo64fc* src, Daxo64fc* dst, int len) { return run_optimal(src, dst, len); }
}
