// Tone generator: magnitude * cos(phase + 2 pi rel_freq n) (complex: cos,
// sin), from three library cosines (two sines) and the three-term cosine
// recurrence c(n) = K c(n-2) - c(n-4), K = 2 cos 2w, run on element pairs;
// the last one to three elements are re-anchored with the C library.
#include <cmath>

#include "daxo_signal.h"
#include "platform/simd.h"
#include "signal/generate/common.h"

namespace daxo::sig::generate::tone_detail {

namespace simd = daxo::simd;
using simd::Vec;

// The scaling of a value v (double) by the magnitude, per magnitude type.
struct Scale16 {
    double m;
    int16_t operator()(double v) const noexcept { return truncated<int16_t>(m * v); }
};
struct Scale32 {
    double m;
    float operator()(double v) const noexcept { return float(m * v); }
};
struct Scale64 {
    double m;
    double operator()(double v) const noexcept { return v * m; }
};

template <class D> struct ScaleOf;
template <> struct ScaleOf<int16_t> { using type = Scale16; };
template <> struct ScaleOf<float> { using type = Scale32; };
template <> struct ScaleOf<double> { using type = Scale64; };

inline void put(int16_t* d, ptrdiff_t n, double c, double, const Scale16& s) noexcept { d[n] = s(c); }
inline void put(float* d, ptrdiff_t n, double c, double, const Scale32& s) noexcept { d[n] = s(c); }
inline void put(double* d, ptrdiff_t n, double c, double, const Scale64& s) noexcept { d[n] = s(c); }
inline void put(Daxo16sc* d, ptrdiff_t n, double c, double s, const Scale16& f) noexcept { d[n] = {f(c), f(s)}; }
inline void put(Daxo32fc* d, ptrdiff_t n, double c, double s, const Scale32& f) noexcept { d[n] = {f(c), f(s)}; }
inline void put(Daxo64fc* d, ptrdiff_t n, double c, double s, const Scale64& f) noexcept { d[n] = {f(c), f(s)}; }

// Step: 4 for the 16-bit forms, 2 for the others (the block part's B).
template <class D, bool Complex, int Step, class M, class F, class P>
DaxoStatus tone(D* dst, int len, M magnitude, F rel_freq, const P* phase) noexcept {
    // The phase check comes first, so a null destination or phase pointer reports the null-pointer
    // error even when the length or other parameters are also invalid.
    if (DaxoStatus st = check_phase(dst, phase)) return st;
    if (len <= 0) return DAXO_STS_SIZE_ERR;
    if (magnitude <= M(0)) return DAXO_STS_GEN_PARAM_ERR;
    // Real tones accept relative frequencies in [0, 0.5), complex tones in [0, 1); the comparison
    // is made in the frequency's own type.
    if (rel_freq < F(0) || rel_freq >= F(Complex ? 1.0 : 0.5)) return DAXO_STS_GEN_PARAM_ERR;

    using S = typename ScaleOf<M>::type;
    const S scale{double(magnitude)};
    // w is the phase advance per element, in radians.
    const double w = double(rel_freq) * kTwoPi;
    const double phi = double(*phase);

    // One library call gives cos(phi), cos(phi + w) and cos w; the sine call below reads only the
    // first two arguments.
    const double arg[3] = {phi, phi + w, w};
    double c[4], s[4] = {0, 0, 0, 0}, cw[3];
    DAXOS_Cos_64f(arg, cw, 3);
    c[0] = cw[0];
    c[1] = cw[1];
    const double k = cw[2];
    const double k2 = k + k;
    // kk = (2 cos w)^2 - 2 = 2 cos 2w, the K of the four-apart recurrence. For rel_freq 0.25 (w =
    // pi/2): k2 = 0, kk = -2, so c(n) = -2 c(n-2) - c(n-4).
    const double kk = std::fma(k2, k2, -2.0);
    // The seeds c[2] and c[3] come from the ordinary step-one recurrence c(n) = 2 cos w c(n-1) -
    // c(n-2).
    c[2] = std::fma(k2, c[1], -c[0]);
    c[3] = std::fma(k2, c[2], -c[1]);
    if constexpr (Complex) {
        DAXOS_Sin_64f(arg, s, 2);
        s[2] = std::fma(k2, s[1], -s[0]);
        s[3] = std::fma(k2, s[2], -s[1]);
    }
    const ptrdiff_t n = len;
    // The four seeds are stored directly; a length under four stops here after writing only its
    // elements.
    for (ptrdiff_t i = 0; i < 4 && i < n; ++i) put(dst, i, c[i], s[i], scale);

    // Block part: pairs (c(n), c(n+1)) = K (c(n-2), c(n-1)) - (c(n-4), c(n-3)).
    const ptrdiff_t b = n - n % Step;
    if (b > 4) {
        const Vec<double> kv = simd::dup<double>(kk);
        Vec<double> c0 = simd::load(c), c1 = simd::load(c + 2);
        Vec<double> s0 = simd::load(s), s1 = simd::load(s + 2);
        for (ptrdiff_t i = 4; i < b; i += 2) {
            // cn = K * c1 - c0 gives elements i and i + 1 from the two pairs before them, two and
            // four places back.
            const Vec<double> cn = simd::fmla(simd::neg(c0), kv, c1);
            c0 = c1;
            c1 = cn;
            if constexpr (Complex) {
                const Vec<double> sn = simd::fmla(simd::neg(s0), kv, s1);
                s0 = s1;
                s1 = sn;
            }
            // Lane 0 of the new pair is element i and lane 1 is element i + 1; for real forms the
            // sine lanes stay zero and are ignored.
            put(dst, i, simd::get_lane<0>(c1), simd::get_lane<0>(s1), scale);
            put(dst, i + 1, simd::get_lane<1>(c1), simd::get_lane<1>(s1), scale);
        }
    }
    // Tail: re-anchored on the library.
    for (ptrdiff_t i = b > 4 ? b : 4; i < n; ++i) {
        // Each tail element is computed from phi + w i, so recurrence error does not carry into
        // it.
        const double a = std::fma(w, double(i), double(*phase));
        if constexpr (Complex) {
            double si, co;
            ::sincos(a, &si, &co);
            put(dst, i, co, si, scale);
        } else {
            put(dst, i, std::cos(a), 0.0, scale);
        }
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::generate::tone_detail

using daxo::sig::generate::tone_detail::tone;

extern "C" {
// The 16-bit forms use Step 4 and the float and double forms use Step 2.
DaxoStatus DAXOS_Tone_16s(int16_t* dst, int len, int16_t magnitude, float rel_freq, float* phase) { return tone<int16_t, false, 4>(dst, len, magnitude, rel_freq, phase); }
DaxoStatus DAXOS_Tone_32f(float* dst, int len, float magnitude, float rel_freq, float* phase) { return tone<float, false, 2>(dst, len, magnitude, rel_freq, phase); }
DaxoStatus DAXOS_Tone_64f(double* dst, int len, double magnitude, double rel_freq, double* phase) { return tone<double, false, 2>(dst, len, magnitude, rel_freq, phase); }
DaxoStatus DAXOS_Tone_16sc(Daxo16sc* dst, int len, int16_t magnitude, float rel_freq, float* phase) { return tone<Daxo16sc, true, 4>(dst, len, magnitude, rel_freq, phase); }
DaxoStatus DAXOS_Tone_32fc(Daxo32fc* dst, int len, float magnitude, float rel_freq, float* phase) { return tone<Daxo32fc, true, 2>(dst, len, magnitude, rel_freq, phase); }
DaxoStatus DAXOS_Tone_64fc(Daxo64fc* dst, int len, double magnitude, double rel_freq, double* phase) { return tone<Daxo64fc, true, 2>(dst, len, magnitude, rel_freq, phase); }
}
