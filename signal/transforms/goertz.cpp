// Single-frequency DFT X(f) = sum_n x[n] e^(-2 pi i f n), by Horner's rule on
// interleaved lanes: four float lanes or two double lanes in one register,
// the rotation factors formed once per call in double (each rounded once to
// float for the single-precision forms). Every fused multiply-add is written
// out; the lane count, the block order (last block first) and the pairwise
// lane sum fix the rounding.
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "daxo_signal.h"
#include "platform/simd.h"
#include "signal/common/frame.h"

namespace daxo::sig::goertz_detail {

namespace simd = daxo::simd;

// The factors of a call: lane l rotates by (cos l w, sin l w), a block step
// by (cos L w, sin L w).
template <class T> struct Factors {
    static constexpr int L = simd::Vec<T>::lanes;
    T cl[L], sl[L];
    T c, s;
};

template <class T> Factors<T> factors(double relFreq) noexcept {
    Factors<T> f;
    const double w = relFreq * 6.283185307179586;
    double S, C;
    ::sincos(w, &S, &C);
    const double c2 = std::fma(2 * C, C, -1.0), s2 = (2 * S) * C;
    f.cl[0] = T(1), f.sl[0] = T(0);
    f.cl[1] = T(C), f.sl[1] = T(S);
    if constexpr (Factors<T>::L == 4) {
        f.cl[2] = T(c2), f.sl[2] = T(s2);
        f.cl[3] = T(std::fma(4 * C, C, -3.0) * C), f.sl[3] = T(std::fma(-4 * S, S, 3.0) * S);
        f.c = T(std::fma(2 * c2, c2, -1.0)), f.s = T((2 * s2) * c2);
    } else {
        f.c = T(c2), f.s = T(s2);
    }
    return f;
}

template <class T> struct Parts {
    simd::Vec<T> re, im;
};

// Lane loads: L consecutive elements, real (imaginary parts zero) or
// complex (de-interleaved).
template <class T, class S> Parts<T> load_block(const S* x) noexcept {
    if constexpr (std::is_same_v<S, T>) {
        return {simd::load(x), simd::zero<T>()};
    } else {
        const auto v = simd::load2(&x[0].re);
        return {v.v[0], v.v[1]};
    }
}
template <class T> void split(const T& x, T& re, T& im) noexcept { re = x, im = T(0); }
template <class C, class T> void split(const C& x, T& re, T& im) noexcept { re = x.re, im = x.im; }

template <class T, class S, class C>
DaxoStatus run(const S* src, int len, C* dst, T relFreq, bool acceptOne) noexcept {
    if (!src || !dst) return DAXO_STS_NULL_PTR_ERR;
    if (len < 1) return DAXO_STS_SIZE_ERR;
    if (relFreq < T(0)) return DAXO_STS_REL_FREQ_ERR;
    if (acceptOne ? relFreq > T(1) : relFreq >= T(1)) return DAXO_STS_REL_FREQ_ERR;

    constexpr bool real = std::is_same_v<S, T>;
    constexpr int L = simd::Vec<T>::lanes;
    const Factors<T> f = factors<T>(double(relFreq));
    const auto c = simd::dup(f.c), s = simd::dup(f.s);

    // Start: the last len mod L elements in lanes 0.., the rest zero.
    const int full = len / L, r = len % L;
    alignas(16) T zr0[L] = {}, zi0[L] = {};
    for (int l = 0; l < r; ++l) split(src[full * L + l], zr0[l], zi0[l]);
    auto zr = simd::load(zr0), zi = simd::load(zi0);
    for (int b = full - 1; b >= 0; --b) {
        const Parts<T> x = load_block<T>(src + b * L);
        // zr = (xr + zr c) + zi s; zi = (xi + zi c) - zr_old s
        const auto nr = simd::fmla(simd::fmla(x.re, zr, c), zi, s);
        const auto ci = real ? simd::mul(zi, c) : simd::fmla(x.im, zi, c);
        zi = simd::fmls(ci, zr, s);
        zr = nr;
    }
    alignas(16) T ar[L], ai[L];
    simd::store(ar, zr);
    simd::store(ai, zi);
    // Lane l rotated by e^(-i l w): Re = cos zr + r(sin zi), Im = cos zi - r(sin zr).
    T re[L], im[L];
    for (int l = 0; l < L; ++l) {
        re[l] = std::fma(f.cl[l], ar[l], f.sl[l] * ai[l]);
        im[l] = std::fma(f.cl[l], ai[l], -(f.sl[l] * ar[l]));
    }
    if constexpr (L == 4) {
        dst->re = (re[0] + re[1]) + (re[2] + re[3]);
        dst->im = (im[0] + im[1]) + (im[2] + im[3]);
    } else {
        dst->re = re[0] + re[1];
        dst->im = im[0] + im[1];
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::goertz_detail

extern "C" {

DaxoStatus DAXOS_Goertz_32f(const float* src, int len, Daxo32fc* dst, float relFreq) { return daxo::sig::goertz_detail::run<float>(src, len, dst, relFreq, false); }
DaxoStatus DAXOS_Goertz_64f(const double* src, int len, Daxo64fc* dst, double relFreq) { return daxo::sig::goertz_detail::run<double>(src, len, dst, relFreq, false); }
DaxoStatus DAXOS_Goertz_32fc(const Daxo32fc* src, int len, Daxo32fc* dst, float relFreq) { return daxo::sig::goertz_detail::run<float>(src, len, dst, relFreq, true); }
DaxoStatus DAXOS_Goertz_64fc(const Daxo64fc* src, int len, Daxo64fc* dst, double relFreq) { return daxo::sig::goertz_detail::run<double>(src, len, dst, relFreq, false); }

}  // extern "C"
