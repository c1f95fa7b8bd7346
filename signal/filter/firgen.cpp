// FIR filter design by the window method: lowpass, highpass, bandpass and
// bandstop taps in double precision, windowed and optionally normalised.
//
// The ideal response sin(2*pi*f*t)/(pi*t) at t = i - (N-1)/2 comes from a
// second-order oscillator per band edge: P_k = (cos k*w, sin k*w) advances by
// P_k = 2cos(w) P_k-1 - P_k-2 (one fused multiply-add per component), and a
// fixed coefficient pair C per edge turns P_i into sin(2*pi*f*t_i)/pi, so the
// first half costs one division per tap; the second half is its mirror.
#include "daxo_signal.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace daxo::sig::firgen_detail {

constexpr double kPi = 3.141592653589793;
constexpr double k2Pi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kInvPi = 0.3183098861837907;

enum class Design { Lowpass, Highpass, Bandpass, Bandstop };

// P_k = (cos k*w, sin k*w), starting at k = 0.
struct Oscillator {
    double m, c0, s0, c1, s1;
    explicit Oscillator(double w) noexcept : m(2.0 * std::cos(w)), c0(1.0), s0(0.0), c1(std::cos(w)), s1(std::sin(w)) {}
    void next() noexcept {
        const double c2 = std::fma(m, c1, -c0), s2 = std::fma(m, s1, -s0);
        c0 = c1, s0 = s1, c1 = c2, s1 = s2;
    }
};

// One band edge f: its oscillator and the pair C with C . P_i equal to
// sin(2*pi*f*t_i)/pi (or, for the even-length highpass, -cos(2*pi*f*t_i)/pi).
struct Edge {
    Oscillator osc;
    double a0, a1;
    Edge(double f, int n, bool cosine) noexcept : osc(f * k2Pi) {
        const double A = (f * kPi) * double(n - 1);
        const double sa = std::sin(A), ca = std::cos(A);
        if (cosine) a0 = -ca * kInvPi, a1 = -sa * kInvPi;
        else a0 = -sa * kInvPi, a1 = ca * kInvPi;
    }
    double term() const noexcept { return a0 * osc.c0 + a1 * osc.s0; }
};

// sin(pi*t_i)/pi of the even-length bandstop: +-1/pi alternating.
inline double bandstop_constant(int n, int i) noexcept {
    if (n & 1) return 0.0;
    const bool plus_at_even = (n % 4) == 0;
    return ((i & 1) == 0) == plus_at_even ? kInvPi : -kInvPi;
}

inline DaxoStatus apply_window(double* w, int n, int type) noexcept {
    if (type == DAXO_WIN_BLACKMAN_OPT) return DAXOS_WinBlackmanOpt_64f_I(w, n);
    if (type == DAXO_WIN_BARTLETT) return DAXOS_WinBartlett_64f_I(w, n);
    if (type == DAXO_WIN_HAMMING) return DAXOS_WinHamming_64f_I(w, n);
    if (type == DAXO_WIN_HANN) return DAXOS_WinHann_64f_I(w, n);
    return DAXO_STS_WIN_TYPE_ERR;
}

// Gain of the half taps[0..h-1] and the centre c at the design's reference
// frequency: 0 for lowpass and bandstop, 0.5 for the highpass, the band
// centre for the bandpass.
template <Design D> double gain(const double* taps, int n, int h, double c, double lo, double hi) noexcept {
    if constexpr (D == Design::Lowpass || D == Design::Bandstop) {
        double s = 0.0;
        DAXOS_Sum_64f(taps, h, &s);
        return std::fabs(2.0 * s + c);
    } else if constexpr (D == Design::Highpass) {
        double even = 0.0, odd = 0.0;
        int i = 0;
        for (; i + 1 < h; i += 2) even += taps[i], odd += taps[i + 1];
        double s = even - odd;
        if (h & 1) s += taps[h - 1];
        return (n & 1) ? std::fabs(2.0 * s + ((h & 1) ? -c : c)) : std::fabs(2.0 * s);
    } else {
        Oscillator o(kPi * (lo + hi));
        const double phi = ((lo + hi) * kHalfPi) * double(n - 1);
        const double cp = std::cos(phi), sp = std::sin(phi);
        double t = 0.0;
        for (int i = 0; i < h; ++i, o.next()) t += taps[i] * (cp * o.c0 + sp * o.s0);
        return std::fabs(2.0 * t + c);
    }
}

template <Design D>
DaxoStatus design(double* taps, int n, int winType, int normalize, uint8_t* buffer, double lo, double hi) noexcept {
    constexpr bool two = D == Design::Bandpass || D == Design::Bandstop;
    if (!taps || !buffer) return DAXO_STS_NULL_PTR_ERR;
    if (n <= 4) return DAXO_STS_SIZE_ERR;
    if constexpr (two) {
        if (lo <= 0 || lo >= 0.5 || hi <= 0 || hi >= 0.5 || lo >= hi) return DAXO_STS_SIZE_ERR;
    } else {
        if (lo <= 0 || lo >= 0.5) return DAXO_STS_SIZE_ERR;
    }
    double* w = reinterpret_cast<double*>(buffer);
    for (int i = 0; i < n; ++i) w[i] = 1.0;
    if (DaxoStatus st = apply_window(w, n, winType)) return st;

    const int h = n / 2;
    const bool odd = n & 1;
    const double offset = -0.5 * double(n - 1);
    Edge e1(lo, n, D == Design::Highpass && !odd);
    Edge e2(two ? hi : lo, n, false);
    for (int i = 0; i < h; ++i) {
        double num;
        if constexpr (D == Design::Lowpass) num = e1.term();
        else if constexpr (D == Design::Highpass) num = odd ? -e1.term() : e1.term();
        else if constexpr (D == Design::Bandpass) num = e2.term() - e1.term();
        else num = bandstop_constant(n, i) + e1.term() - e2.term();
        taps[i] = num / (double(i) + offset) * w[i];
        e1.osc.next();
        if constexpr (two) e2.osc.next();
    }
    double c = 0.0;
    if (odd) {
        if constexpr (D == Design::Lowpass) c = lo + lo;
        else if constexpr (D == Design::Highpass) c = 1.0 - 2.0 * lo;
        else if constexpr (D == Design::Bandpass) c = 2.0 * (hi - lo);
        else c = 1.0 + 2.0 * (lo - hi);
    }

    DaxoStatus result = DAXO_STS_NO_ERR;
    if (normalize == 1) {
        const double g = gain<D>(taps, n, h, c, lo, hi);
        if (g == 0.0) {
            result = DAXO_STS_DIV_BY_ZERO_WARN;  // a zero gain cannot be normalised: taps kept as designed
        } else {
            c = c / g;
            if constexpr (D == Design::Highpass) {
                const double r = 1.0 / g;
                int i = 0;
                for (; i + 1 < h; i += 2) taps[i] *= r, taps[i + 1] *= r;
                if (h & 1) taps[h - 1] /= g;
            } else {
                DAXOS_DivC_64f(taps, g, taps, h);
            }
        }
    }
    const double sign = (D == Design::Highpass && !odd) ? -1.0 : 1.0;
    if (odd) taps[h] = c;
    for (int i = 0; i < h; ++i) taps[n - 1 - i] = sign * taps[i];
    return result;
}

// 16*N + (8*N rounded up to 16) bytes: the window and the oscillator space.
inline DaxoStatus init(int tapsLen, uint8_t** pBuffer) noexcept {
    if (!pBuffer) return DAXO_STS_NULL_PTR_ERR;
    if (tapsLen < 5) return DAXO_STS_SIZE_ERR;
    if (tapsLen > 134217726) return DAXO_STS_OVERFLOW_ERR;
    const int64_t win = (int64_t(8) * tapsLen + 15) / 16 * 16;
    if (int64_t(2147483647) - win <= int64_t(16) * tapsLen) return DAXO_STS_OVERFLOW_ERR;
    uint8_t* p = DAXOS_Malloc_8u(static_cast<int>(int64_t(16) * tapsLen + win));
    if (!p) return DAXO_STS_MEM_ALLOC_ERR;
    *pBuffer = p;
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::firgen_detail

namespace fg = daxo::sig::firgen_detail;

extern "C" {

DaxoStatus DAXOS_FIRGenInit_64f(int tapsLen, uint8_t** pBuffer) { return fg::init(tapsLen, pBuffer); }
DaxoStatus DAXOS_FIRGenRelease(uint8_t* buffer) { DAXOS_Free(buffer); return DAXO_STS_NO_ERR; }
DaxoStatus DAXOS_FIRGenLowpass_64f(double* taps, int tapsLen, DaxoWinType windowType, int normalize, uint8_t* buffer, double cutoff) { return fg::design<fg::Design::Lowpass>(taps, tapsLen, windowType, normalize, buffer, cutoff, 0.0); }
DaxoStatus DAXOS_FIRGenHighpass_64f(double* taps, int tapsLen, DaxoWinType windowType, int normalize, uint8_t* buffer, double cutoff) { return fg::design<fg::Design::Highpass>(taps, tapsLen, windowType, normalize, buffer, cutoff, 0.0); }
DaxoStatus DAXOS_FIRGenBandpass_64f(double* taps, int tapsLen, DaxoWinType windowType, int normalize, uint8_t* buffer, double lowCutoff, double highCutoff) { return fg::design<fg::Design::Bandpass>(taps, tapsLen, windowType, normalize, buffer, lowCutoff, highCutoff); }
DaxoStatus DAXOS_FIRGenBandstop_64f(double* taps, int tapsLen, DaxoWinType windowType, int normalize, uint8_t* buffer, double lowCutoff, double highCutoff) { return fg::design<fg::Design::Bandstop>(taps, tapsLen, windowType, normalize, buffer, lowCutoff, highCutoff); }

}  // extern "C"
