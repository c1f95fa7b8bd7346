// window_model.h - a scalar model of the window functions, element by
// element: which part (block, scalar, centre, end) produces each index, the
// cosine each part uses (rotation recurrence from its start values, or the C
// library's cos), the weight in each type's precision with std::fma where a
// step is fused, and the element rule of each type.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "daxo_signal.h"

namespace wmodel {

// sin(2 pi i / 64) to double from a long double evaluation; the quarter
// points exact and index 32 the window's constant 1.2246e-16.
inline double hamming_sine(int i) {
    if (i == 0) return 0.0;
    if (i == 16) return 1.0;
    if (i == 48) return -1.0;
    if (i == 32) return 1.2246e-16;
    const long double pi = 3.14159265358979323846264338327950288L;
    return double(std::sin(2.0L * pi * (long double)i / 64.0L));
}

// Fam picks the weight formula in run and Prec picks the arithmetic path. Each sample type gets a
// Prec through its Tr entry, so the same Fam gives differently rounded weights per type.
enum class Fam { Bartlett, Hann, Hamming, Blackman, BlackmanStd, BlackmanOpt, Kaiser };
enum class Prec { Double, Wide, Narrow };

// float product -> int16 the scalar way: saturate first, then nearest with
// ties to even detected on the fraction.
inline int16_t conv16(float p) {
    // A NaN product becomes 0. Saturation is checked in double before any rounding, so only
    // in-range values reach the int16 cast. Ties go to the even neighbour: 2.5 keeps ip 2 (even),
    // 3.5 becomes 4, and -2.5 stays -2 because fmod(-2, 2) compares equal to zero.
    if (std::isnan(p)) return 0;
    const double d = p;
    if (d >= 32767.0) return 32767;
    if (d <= -32768.0) return -32768;
    double ip;
    const double f = std::modf(d, &ip);
    double r = ip;
    if (std::fabs(f) == 0.5) {
        if (std::fmod(ip, 2.0) != 0.0) r = ip + std::copysign(1.0, f);
    } else if (std::fabs(f) > 0.5) {
        r = ip + std::copysign(1.0, f);
    }
    return int16_t(r);
}

template <class T> struct Tr;
// Each Tr entry gives the weight type W, the lane count L that sets the block split in run, and
// the precision class P. apply scales one sample, or both parts of a complex one, by the weight,
// and the int16 types round through conv16.
template <> struct Tr<int16_t> {
    using W = float; static constexpr int L = 4; static constexpr Prec P = Prec::Narrow;
    static int16_t apply(int16_t x, float w) { return conv16(float(x) * w); }
};
template <> struct Tr<Daxo16sc> {
    using W = float; static constexpr int L = 4; static constexpr Prec P = Prec::Narrow;
    static Daxo16sc apply(Daxo16sc x, float w) { return {conv16(float(x.re) * w), conv16(float(x.im) * w)}; }
};
template <> struct Tr<float> {
    using W = float; static constexpr int L = 4; static constexpr Prec P = Prec::Wide;
    static float apply(float x, float w) { return x * w; }
};
template <> struct Tr<Daxo32fc> {
    using W = float; static constexpr int L = 4; static constexpr Prec P = Prec::Wide;
    static Daxo32fc apply(Daxo32fc x, float w) { return {x.re * w, x.im * w}; }
};
template <> struct Tr<double> {
    using W = double; static constexpr int L = 2; static constexpr Prec P = Prec::Double;
    static double apply(double x, double w) { return x * w; }
};
template <> struct Tr<Daxo64fc> {
    using W = double; static constexpr int L = 2; static constexpr Prec P = Prec::Double;
    static Daxo64fc apply(Daxo64fc x, double w) { return {x.re * w, x.im * w}; }
};

// ---- the start values of the four-lane generator -------------------------
inline double poly(double r, bool cosine) {
    // The loop evaluates the polynomial in r*r by Horner with fma. Both returns compute r plus r
    // cubed times p and differ only in which product is fused, so the cosine flag changes the
    // rounding, not the formula.
    const double C[7] = {-0.1666666666666626, 0.008333333333291278, -0.00019841269826540578,
                         2.7557316777625683e-06, -2.5051890975380964e-08, 1.6048414030217128e-10,
                         -7.37705809619668e-13};
    const double r2 = r * r;
    double p = C[6];
    for (int i = 5; i >= 0; --i) p = std::fma(r2, p, C[i]);
    return cosine ? std::fma(r2 * p, r, r) : std::fma(p, r * r2, r);
}
// start_cos and start_sin use this bit of the bit pattern of np to choose the sign of their
// result.
inline bool low_bit(double x) { uint64_t b; std::memcpy(&b, &x, 8); return b & 1; }
// Subtracting n times the constant in three fused steps keeps more of the remainder's bits than a
// single subtraction would.
inline double reduce3(double r, double n) {
    r = std::fma(-n, 3.141592653589793, r);
    r = std::fma(-n, 1.224646799147353e-16, r);
    return std::fma(-n, 2.165713347843828e-32, r);
}
inline double start_cos(double x) {
    const double r = std::fabs(x);
    // Very small inputs return 1 directly, and inputs beyond the threshold fall back to the C
    // library's cos.
    if (r < 1.4901e-08) return 1.0;
    if (r > 8388608.0) return std::cos(x);
    const double np = std::fma(0.3183098861837907, r + 1.5707963267948966, 6755399441055744.0);
    // n is np with the added constant taken back off and a further half subtracted. The remainder
    // after reduce3 by n is what the polynomial sees.
    const double n = np - 6755399441055744.0 - 0.5;
    const double v = poly(reduce3(r, n), true);
    return low_bit(np) ? -v : v;
}
inline double start_sin(double x) {
    const double r = std::fabs(x);
    if (r > 8388608.0) return std::sin(x);
    const double np = std::fma(0.3183098861837907, r, 6755399441055744.0);
    const double n = np - 6755399441055744.0;
    const double v = poly(reduce3(r, n), false);
    // The sign of x and the low bit of np each flip the result, since the polynomial was evaluated
    // on fabs(x).
    return ((x < 0) != low_bit(np)) ? -v : v;
}

// c(k) for the block indices k < B, B = L * floor(N / 2L).
inline std::vector<double> block_cosines(int n, int lanes) {
    // th is the angle step between neighbouring indices, and b is a multiple of lanes. For n = 11,
    // four lanes give b = 4*(11/8) = 4 and two lanes give b = 2*(11/4) = 4.
    const double th = 6.283185307179586 / double(n - 1);
    const int b = lanes * (n / (2 * lanes));
    std::vector<double> out(size_t(b > 0 ? b : 0));
    double c[4], s[4], rc, rs;
    if (lanes == 2) {
        double s1, c1;
        sincos(th, &s1, &c1);
        c[0] = 1.0; c[1] = c1; s[0] = 0.0; s[1] = s1;
        sincos(th + th, &rs, &rc);
    } else {
        const double a[4] = {0.0, th, th + th, th * 3.0};
        for (int j = 0; j < 4; ++j) { c[j] = start_cos(a[j]); s[j] = start_sin(a[j]); }
        sincos(th * 4.0, &rs, &rc);
    }
    // Lane j holds the cosine and sine of angle (k0 + j)*th. After each store it advances by
    // lanes*th (rc, rs) through the angle-addition formulas in fma form, so errors build up along
    // each lane.
    for (int k0 = 0; k0 < b; k0 += lanes)
        for (int j = 0; j < lanes; ++j) {
            out[size_t(k0 + j)] = c[j];
            const double cc = std::fma(-s[j], rs, c[j] * rc);
            const double ss = std::fma(c[j], rs, s[j] * rc);
            c[j] = cc; s[j] = ss;
        }
    return out;
}

// ---- weights --------------------------------------------------------------
inline float narrow_blackman_scalar(double c, float a) {
    // The cosine is rounded to float and the alpha term is computed in float. The half-cosine term
    // is computed in double, and the two are summed in double and rounded to float once.
    const float cf = float(c);
    const float t2 = std::fma(-a, cf * cf, a);
    const double t1 = std::fma(-0.5, double(cf), 0.5);
    return float(double(t2) + t1);
}
// The weight is 0.5 - 0.5c + a(1 - c*c). With a = -0.16, c = 1 gives 0 and c = -1 gives 1.
template <class S>
S blackman(S c, S a) { return std::fma(S(-0.5), c, S(0.5)) + std::fma(-a, c * c, a); }

inline double kaiser_series_d(double q) {
    // The terms are products of q/(j*j), so the sum stops once adding a term no longer changes s,
    // or on NaN. For q = 0 the first term is 0 and the result is 1.
    double s = 1, t = 1;
    for (int j = 1;; ++j) {
        t = t * (q / double(j * j));
        double nx = s + t;
        if (nx == s || std::isnan(nx)) return nx;
        s = nx;
    }
}
inline float kaiser_series_f(float q) {
    float s = 1, t = 1;
    // The float series always adds exactly 32 terms with no early stop.
    for (int j = 1; j <= 32; ++j) { t = t * (q / float(j * j)); s = s + t; }
    return s;
}

// One window on one source.
template <class T>
std::vector<T> run(Fam fam, const std::vector<T>& src, double param) {
    using W = typename Tr<T>::W;
    constexpr int L = Tr<T>::L;
    constexpr Prec P = Tr<T>::P;
    const int n = int(src.size());
    // dst starts as a copy, so any index the symmetric loops never write keeps its source value.
    std::vector<T> dst(src);
    const double th = 6.283185307179586 / double(n - 1);
    const int last = n - 1;

    if (fam == Fam::Hamming) {
        // The two end samples are scaled by E directly, not by a cosine, with each type's own
        // rounding. float goes through double, the complex float type uses 0.08f, and the integer
        // types use nearbyint in the current rounding mode.
        constexpr double E = 0.08000000000000002;
        auto end = [&](T x) -> T {
            if constexpr (std::is_same_v<T, double>) return x * E;
            else if constexpr (std::is_same_v<T, Daxo64fc>) return T{x.re * E, x.im * E};
            else if constexpr (std::is_same_v<T, float>) return float(double(x) * E);
            else if constexpr (std::is_same_v<T, Daxo32fc>) return T{x.re * 0.08f, x.im * 0.08f};
            else if constexpr (std::is_same_v<T, int16_t>) return int16_t(std::nearbyint(double(x) * E));
            else return T{int16_t(std::nearbyint(double(x.re) * E)), int16_t(std::nearbyint(double(x.im) * E))};
        };
        dst[0] = end(src[0]);
        dst[size_t(last)] = end(src[size_t(last)]);
        int groups = 0;
        // groups counts the L-wide blocks starting at index 1 below lim, and the bound is tighter
        // for the float paths. For n = 20 and L = 4, lim = 7 gives k0 = 1 and 5, so groups = 2 and
        // indices 1..8 are block ones while 9 is scalar.
        const int lim = (P == Prec::Double) ? (n - 2) / 2 : (n - 6) / 2;
        for (int k0 = 1; k0 < lim; k0 += L) ++groups;
        // Each weight is applied at k and at last - k, and the loop stops before the middle.
        for (int k = 1; k < last - k; ++k) {
            W w;
            if constexpr (P == Prec::Double) {
                w = std::fma(-std::cos(double(k) * th), 0.46, 0.54);
            }
            if constexpr (P != Prec::Double) {
                const bool block = k < 1 + L * groups;
                if (block) {
                    const int k0 = 1 + ((k - 1) / L) * L;
                    const float g = float(64.0 / double(n - 1));
                    // x is k times a float step. t is its nearest table index and m its offset.
                    // The cosine comes from table entries i and 16 - i, where sin at 16 - i equals
                    // cos at i, combined with cm and sm by angle addition.
                    const float x = (float(k0) + float(k - k0)) * g;
                    const float t = std::nearbyint(x);
                    const float m = x - t;
                    const float m2 = m * m;
                    const float cm = std::fma(m2, -0.0048173899f, 1.0f);
                    const float sm = std::fma(m2, -0.00015767166f, 0.09817477f);
                    const int i = int(t);
                    // ((16 - i) % 64 + 64) % 64 keeps the table index in 0..63 when 16 - i is
                    // negative: for i = 20 it gives 60.
                    const float c = std::fma(-(sm * m), float(hamming_sine(i % 64)), float(hamming_sine(((16 - i) % 64 + 64) % 64)) * cm);
                    w = 0.54f - c * 0.46f;
                } else {
                    // This path derives x in double but takes t by truncating x rounded to float,
                    // not by nearest. c is rounded to float before the weight is formed.
                    const double x = (double(k) * (64.0 / double(n - 1) * 0.09817477042468103)) * 10.185916357881302;
                    const double t = std::trunc(float(x));
                    const double m = x - t;
                    const double m2 = m * m;
                    const double cm = std::fma(m2, -0.004817389940423465, 1.0);
                    const double sm = std::fma(m2, -0.00015767166072981726, 0.09817477042468103);
                    const int i = int(t);
                    double c = std::fma(cm, hamming_sine(((16 - i) % 64 + 64) % 64), -((sm * m) * hamming_sine(i % 64)));
                    c = double(float(c));
                    w = float(std::fma(-c, 0.46, 0.54));
                }
            }
            dst[size_t(k)] = Tr<T>::apply(src[size_t(k)], w);
            dst[size_t(last - k)] = Tr<T>::apply(src[size_t(last - k)], w);
        }
        return dst;  // an odd centre keeps the source value
    }

    // b is computed as in block_cosines, so cb covers exactly the indices k < b.
    const int b = L * (n / (2 * L));
    std::vector<double> cb;
    if (fam == Fam::Hann || fam == Fam::Blackman || fam == Fam::BlackmanStd || fam == Fam::BlackmanOpt)
        cb = block_cosines(n, L);
    // Kaiser denominator.
    const W ka = W(param);
    W kd = 1;
    if (fam == Fam::Kaiser) {
        // At the centre, km = k(last - k) peaks at last*last/4, so h = ka*last/4. That equals x,
        // and the centre weight comes out as 1.
        const W x = W(W(ka * W(last)) * W(0.5)) * W(0.5);
        if constexpr (P == Prec::Double) kd = kaiser_series_d(x * x);
        else kd = kaiser_series_f(x * x);
    }
    double alpha_d = param;
    float alpha_f = float(param);
    // BlackmanStd fixes alpha at -0.16, rounded through float on the non-double paths. Wide
    // Blackman also rounds param through float.
    if (fam == Fam::BlackmanStd) { alpha_d = (P == Prec::Double) ? -0.16 : double(-0.16f); alpha_f = -0.16f; }
    if (fam == Fam::Blackman && P == Prec::Wide) alpha_d = double(float(param));
    double opt_a = 0;
    if (fam == Fam::BlackmanOpt) {
        // The optimal alpha depends on n through cos(th). The double path keeps half of it in
        // opt_a and uses a separate formula.
        if constexpr (P == Prec::Narrow) { const float cf = float(std::cos(th)); alpha_f = -0.5f / (cf + 1.0f); }
        else if constexpr (P == Prec::Wide) alpha_d = -0.5 / (std::cos(th) + 1.0);
        else { double s, c; sincos(th, &s, &c); opt_a = -0.25 / (c + 1.0); }
    }

    // Indices below b take their cosine from cb and the rest call std::cos. An odd centre is never
    // written.
    for (int k = 0; k < last - k; ++k) {
        const bool block = k < b;
        W w = 0;
        switch (fam) {
        case Fam::Bartlett:
            // The Bartlett weight is 2k/(n-1). For n = 5, k = 0 gives 0, k = 1 gives 0.5, and the
            // centre k = 2 keeps its source value.
            if constexpr (P == Prec::Double) w = double(k) * (2.0 / double(n - 1));
            else w = float(k) * (2.0f / float(n - 1));
            break;
        case Fam::Hann: {
            const double c = block ? cb[size_t(k)] : std::cos(double(k) * th);
            if constexpr (P == Prec::Double) w = std::fma(-c, 0.5, 0.5);
            else if constexpr (P == Prec::Wide) w = float(std::fma(-c, 0.5, 0.5));
            else w = block ? std::fma(-float(c), 0.5f, 0.5f) : float(std::fma(-double(float(c)), 0.5, 0.5));
            break;
        }
        case Fam::Blackman:
        case Fam::BlackmanStd:
        case Fam::BlackmanOpt: {
            const double c = block ? cb[size_t(k)] : std::cos(double(k) * th);
            if constexpr (P == Prec::Double) {
                if (fam == Fam::BlackmanOpt) {
                    const double bb = 0.5 + opt_a;
                    // With t2 = 2c*c - 1, t1 - opt_a*t2 expands to 0.5 - 0.5c + 2*opt_a(1 - c*c),
                    // which is the blackman form with alpha = 2*opt_a. The block and scalar paths
                    // fuse t2 differently.
                    const double t1 = std::fma(-0.5, c, bb);
                    const double t2 = block ? std::fma(c * c, 2.0, -1.0) : std::fma(c + c, c, -1.0);
                    w = std::fma(-opt_a, t2, t1);
                } else {
                    w = blackman(c, alpha_d);
                }
            } else if constexpr (P == Prec::Wide) {
                w = float(blackman(c, alpha_d));
            } else {
                w = block ? blackman(float(c), alpha_f) : narrow_blackman_scalar(c, alpha_f);
            }
            break;
        }
        case Fam::Kaiser: {
            W km;
            if (block) {
                const int k0 = (k / L) * L;
                // Block indices rebuild k as k0 plus its lane offset in W precision before forming
                // k(last - k).
                const W kk = W(k0) + W(k - k0);
                km = kk * (W(last) - kk);
            } else {
                km = W(k) * W(last - k);
            }
            const W h = (ka * std::sqrt(km)) * W(0.5);
            if constexpr (P == Prec::Double) w = kaiser_series_d(h * h) / kd;
            else w = kaiser_series_f(h * h) / kd;
            break;
        }
        default: break;
        }
        dst[size_t(k)] = Tr<T>::apply(src[size_t(k)], w);
        dst[size_t(last - k)] = Tr<T>::apply(src[size_t(last - k)], w);
    }
    return dst;
}

}  // namespace wmodel
