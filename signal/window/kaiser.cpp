// Kaiser window: w(k) = I0(alpha sqrt(k (N-1-k))) / I0(alpha (N-1) / 2), each
// weight from its own Bessel series: in float with 32 terms (16s, 32f and
// their complex forms), in double until the sum stops changing (64f, 64fc).
#include <cmath>

#include "daxo_signal.h"
#include "signal/window/frame.h"

namespace daxo::sig::window::kaiser_detail {

// I0 as the series of q = (x/2)^2: t(j) = t(j-1) * (q / j^2), summed until
// the sum stops changing (or turns NaN); continues from sum s and term t
// with term j. Under an upward rounding direction a tiny positive term still
// moves the sum by one unit, so the series also ends once the term is below
// 2^-60 of the sum: in round-to-nearest the sum has stopped changing before
// that, so results there are the same.
inline constexpr double kNegligible = 0x1p-60;
inline bool negligible(double t, double s) noexcept { return t < s * kNegligible; }
inline double series_from(double q, double s, double t, int j) noexcept {
    for (;; ++j) {
        t = t * (q / (double(j) * double(j)));
        const double next = s + t;
        if (next == s || std::isnan(next) || negligible(t, s)) return next;
        s = next;
    }
}
inline double series(double q) noexcept { return series_from(q, 1.0, 1.0, 1); }
template <class V>
inline V series(V q) noexcept {
    using S = lane_t<V>;
    if constexpr (std::is_same_v<S, float>) {
        V s = splat<V>(1.0f), t = splat<V>(1.0f);
        for (int j = 1; j <= 32; ++j) {
            t = fmul(t, fdiv(q, splat<V>(float(j * j))));
            s = fadd(s, t);
        }
        return s;
    } else {
        // Two double lanes side by side with the terms of the scalar series
        // while neither lane stops; a lane that goes on after the other
        // stopped finishes on its own from where it is, so each lane sums
        // exactly the terms the scalar series sums.
        using U = simd::mask_t<double>;
        V s = splat<V>(1.0), t = s;
        for (int j = 1;; ++j) {
            t = fmul(t, fdiv(q, splat<V>(double(j) * double(j))));
            const V next = fadd(s, t);
            // a lane stops when its sum no longer changes, is NaN, or its
            // term is negligible (as in series_from)
            const simd::Vec<U> stop = simd::or_(simd::orn(simd::cmeq(next, s), simd::cmeq(next, next)),
                                                simd::cmlt(t, fmul(s, splat<V>(kNegligible))));
            if (simd::maxv(simd::reinterpret<uint32_t>(stop)) == 0) {
                s = next;
                continue;
            }
            const bool go0 = simd::get_lane<0>(stop) == 0, go1 = simd::get_lane<1>(stop) == 0;
            const double r0 = go0 ? series_from(simd::get_lane<0>(q), simd::get_lane<0>(next), simd::get_lane<0>(t), j + 1) : simd::get_lane<0>(next);
            const double r1 = go1 ? series_from(simd::get_lane<1>(q), simd::get_lane<1>(next), simd::get_lane<1>(t), j + 1) : simd::get_lane<1>(next);
            return simd::set_lane<1>(simd::dup<double>(r0), r1);
        }
    }
}

template <class T>
class Kaiser {
public:
    using W = typename Elem<T>::W;
    static constexpr int L = Elem<T>::L;
    Kaiser(ptrdiff_t n, W alpha) noexcept : alpha_(alpha), last_(W(n - 1)), n1_(n - 1) {
        const W x = W(W(alpha * last_) * W(0.5)) * W(0.5);
        denom_ = series(x * x);
        W lanes[L];
        for (int j = 0; j < L; ++j) lanes[j] = W(j);
        iota_ = simd::load(lanes);
    }
    Vec<W> block(ptrdiff_t k0) const noexcept {
        const Vec<W> k = fadd(splat<Vec<W>>(W(k0)), iota_);
        return weight(fmul(k, fsub(splat<Vec<W>>(last_), k)));
    }
    W scalar(ptrdiff_t k) const noexcept { return weight(W(k) * W(n1_ - k)); }

private:
    template <class V>
    V weight(V km) const noexcept {
        const V h = fmul(fmul(splat<V>(alpha_), fsqrt(km)), splat<V>(W(0.5)));
        return fdiv(series(fmul(h, h)), splat<V>(denom_));
    }
    W alpha_, last_, denom_;
    ptrdiff_t n1_;
    Vec<W> iota_;
};

template <class T, class A>
DaxoStatus run_kaiser(const T* src, T* dst, int len, A alpha) noexcept {
    if (DaxoStatus st = check(src, dst, len, 1)) return st;
    const double limit = std::is_same_v<A, double> ? 308.0 : 38.0;
    if (double(std::fabs(alpha)) * double(len - 1) * 0.5 > limit) return DAXO_STS_KAISER_ALPHA_ERR;
    Kaiser<T> w(len, alpha);
    divide(src, dst, len, w);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::window::kaiser_detail

using daxo::sig::window::kaiser_detail::run_kaiser;

extern "C" {
DaxoStatus DAXOS_WinKaiser_16s(const int16_t* src, int16_t* dst, int len, float alpha) { return run_kaiser(src, dst, len, alpha); }
DaxoStatus DAXOS_WinKaiser_16sc(const Daxo16sc* src, Daxo16sc* dst, int len, float alpha) { return run_kaiser(src, dst, len, alpha); }
DaxoStatus DAXOS_WinKaiser_32f(const float* src, float* dst, int len, float alpha) { return run_kaiser(src, dst, len, alpha); }
DaxoStatus DAXOS_WinKaiser_32fc(const Daxo32fc* src, Daxo32fc* dst, int len, float alpha) { return run_kaiser(src, dst, len, alpha); }
DaxoStatus DAXOS_WinKaiser_64f(const double* src, double* dst, int len, double alpha) { return run_kaiser(src, dst, len, alpha); }
DaxoStatus DAXOS_WinKaiser_64fc(const Daxo64fc* src, Daxo64fc* dst, int len, double alpha) { return run_kaiser(src, dst, len, alpha); }
}
