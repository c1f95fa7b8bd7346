// generate_model.h - scalar models of the test-signal generators, element by
// element, with std::fma where a step is fused and the same library calls
// (the signal library's cosine and sine services, the vector math library's
// block sines, the C library's cos, sin and sincos).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "daxo_signal.h"
#include "zam_vml.h"

namespace gmodel {

// Computes, element by element in plain double arithmetic, the values the tests expect from each
// generator. It repeats the library's operation order, fused steps and library calls so that
// results can match bit for bit. tone_values and triangle_direct return unscaled (re, im) pairs
// that the tests then scale and convert; triangle_walk returns values already scaled, plus the
// phase to store back; jaehne returns finished elements. nearest and truncated are the two integer
// conversions: both saturate and map NaN to 0, and they differ only in rounding.
constexpr double kTwoPi = 6.283185307179586, kPi = 3.141592653589793;

// Nearest-even, saturated, NaN -> 0; and truncated, saturated.
template <class D>
D nearest(double v) {
    // Floating destinations only convert; the saturation below applies to integer types. Example
    // for int16_t, with nearbyint under the default rounding mode: 2.5 gives 2, 3.5 gives 4 and
    // 40000 gives 32767.
    if constexpr (!std::is_integral_v<D>) return D(v);
    if (std::isnan(v)) return 0;
    const double lo = double(std::numeric_limits<D>::min()), hi = double(std::numeric_limits<D>::max());
    if (v >= hi) return std::numeric_limits<D>::max();
    if (v <= lo) return std::numeric_limits<D>::min();
    return D(std::nearbyint(v));
}
template <class D>
D truncated(double v) {
    if (std::isnan(v)) return 0;
    const double lo = double(std::numeric_limits<D>::min()), hi = double(std::numeric_limits<D>::max());
    if (v >= hi) return std::numeric_limits<D>::max();
    if (v <= lo) return std::numeric_limits<D>::min();
    // Rounds toward zero: -2.7 gives -2, and -40000 saturates to -32768.
    return D(std::trunc(v));
}

// Values (re, im) in double before scaling: the tone's c(n), s(n).
struct Pair { double re, im; };

// The seeds c(0), c(1) and cos w come from the library cosine. With k2 = 2 cos w, c(2) and c(3)
// follow c(n) = k2 c(n-1) - c(n-2). From n 4 the recurrence steps by two with kk = k2 k2 - 2, that
// is c(n) = kk c(n-2) - c(n-4), up to b, the length rounded down to a multiple of step. Elements
// from b on are direct cos or sincos of phi + w n. Example: len 10, step 4 gives b 8, so elements
// 4 to 7 come from the recurrence and 8 and 9 are direct.
inline std::vector<Pair> tone_values(int len, double f, double phi, bool complex, int step) {
    const double w = f * kTwoPi;
    double a[3] = {phi, phi + w, w}, c3[3], s2[2] = {0, 0};
    DAXOS_Cos_64f(a, c3, 3);
    // Real forms leave the sines at zero; the im half is unused for them.
    if (complex) DAXOS_Sin_64f(a, s2, 2);
    const double k2 = c3[2] + c3[2];
    const double kk = std::fma(k2, k2, -2.0);
    // At least four slots, so the seeds c[2] and c[3] always fit; for len below 4 both loops are
    // empty and the extra slots are dropped.
    std::vector<double> c(static_cast<size_t>(std::max(len, 4))), s(c.size());
    c[0] = c3[0]; c[1] = c3[1]; s[0] = s2[0]; s[1] = s2[1];
    c[2] = std::fma(k2, c[1], -c[0]); c[3] = std::fma(k2, c[2], -c[1]);
    s[2] = std::fma(k2, s[1], -s[0]); s[3] = std::fma(k2, s[2], -s[1]);
    const int b = len - len % step;
    for (int n = 4; n < b; ++n) {
        c[size_t(n)] = std::fma(kk, c[size_t(n - 2)], -c[size_t(n - 4)]);
        s[size_t(n)] = std::fma(kk, s[size_t(n - 2)], -s[size_t(n - 4)]);
    }
    for (int n = std::max(b, 4); n < len; ++n) {
        const double x = std::fma(w, double(n), phi);
        if (complex) sincos(x, &s[size_t(n)], &c[size_t(n)]);
        else c[size_t(n)] = std::cos(x);
    }
    std::vector<Pair> out(static_cast<size_t>(len));
    for (int n = 0; n < len; ++n) out[size_t(n)] = {c[size_t(n)], s[size_t(n)]};
    return out;
}

// Triangle, 16-bit and single-precision forms: (re, im) of element n.
inline Pair triangle_direct(int n, bool block, bool complex, double f, double asym, double phi) {
    // h1 is the width of the falling edge and h2 the width of the rising one; asym 0 makes both
    // edges pi wide.
    const double h1 = kPi + asym, h2 = kPi - asym;
    // t is the phase of element n reduced into [0, 2 pi), taken from the fraction of f n + phi / 2
    // pi. Example: f 0.25, phi 0, n 1 gives t = pi/2, and with asym 0, re = 1 - 2 (pi/2) / pi = 0.
    const double x = std::fma(f, double(n), phi / kTwoPi);
    const double t = kTwoPi * (x - std::floor(x));
    // mid and h2 / 2 bound the three linear pieces of the imaginary part.
    const double mid = (h1 + kTwoPi) / 2;
    Pair p{0, 0};
    if (!complex) {
        // block picks one grouping for elements inside whole blocks and the other for the tail;
        // the two round differently, so the test passes i < b.
        if (block) p.re = t < h1 ? std::fma(-(2 * t), 1 / h1, 1.0) : std::fma(2 * (t - kTwoPi), 1 / h2, 1.0);
        else p.re = t < h1 ? std::fma(-(2 / h1), t, 1.0) : std::fma(t - kTwoPi, 2 / h2, 1.0);
        return p;
    }
    if (block) {
        p.re = t < h1 ? std::fma(-(1 / h1), 2 * t, 1.0) : (2 * (t - kTwoPi)) * (1 / h2) + 1;
        p.im = t >= mid ? (2 * (t - kTwoPi)) * (1 / h2) : t >= h2 / 2 ? (2 * (kPi - t)) * (1 / h1) : (1 / h2) * (2 * t);
    } else {
        p.re = t < h1 ? std::fma(-(2 / h1), t, 1.0) : (t - kTwoPi) * (2 / h2) + 1;
        p.im = t <= h2 / 2 ? (2 / h2) * t : t < mid ? (kPi - t) * (2 / h1) : (t - kTwoPi) * (2 / h2);
    }
    return p;
}

// Triangle, double forms: the values (already times the magnitude) and the
// phase stored back.
inline std::vector<Pair> triangle_walk(int len, double m, double f, double asym, double phi, bool complex, double* next) {
    // The stored phase is phi + 2 pi f len with whole periods removed, landing in [0, 2 pi); a
    // NaN, or any value still outside that range, falls back to 0.
    double p = std::fma(double(len) * kTwoPi, f, phi);
    p = std::fma(-std::floor(p * 0.15915494309189535), kTwoPi, p);
    if (!(p >= 0 && p < kTwoPi)) p = 0;
    *next = p;
    const double h1 = kPi + asym, h2 = kPi - asym;
    // phi2, offset by (h1 + 2 pi) / 2 and wrapped once, drives the imaginary part.
    double phi2 = phi + (h1 + kTwoPi) / 2;
    if (phi2 > kTwoPi) phi2 -= kTwoPi;
    std::vector<Pair> out(static_cast<size_t>(len));
    // From these frequencies up, each element is evaluated from its own phase; below them, values
    // are walked forward by increments.
    if (f >= (complex ? 0.11 : 0.14)) {
        // val is the linear piece at phase t: m - 2 m t / h1 on the falling edge, reaching -m at
        // h1, and m (2 t - h1 - 2 pi) / h2 on the rising edge, back at m at 2 pi.
        auto val = [&](double t) { return t > h1 ? std::fma(t, (m + m) / h2, (-m * (h1 + kTwoPi)) / h2) : std::fma(t, -((m + m) / h1), m); };
        // One subtraction is enough because each step adds less than 2 pi.
        auto wrap = [](double& t) { if (t > kTwoPi) t -= kTwoPi; };
        if (complex) {
            double ta = phi, tb = phi2;
            for (int n = 0; n < len; ++n) {
                wrap(ta); wrap(tb);
                out[size_t(n)] = {val(ta), val(tb)};
                ta += kTwoPi * f; tb += kTwoPi * f;
            }
        } else {
            // Real forms run two phases, even elements from ta and odd elements from tb, each
            // advancing two elements' worth per pass.
            double ta = phi, tb = std::fma(kTwoPi, f, phi);
            if (tb > kTwoPi) tb -= kTwoPi;
            const double st = 2 * (kTwoPi * f);
            for (int n = 0; n < len; n += 2) {
                wrap(ta);
                out[size_t(n)].re = val(ta);
                if (n + 1 < len) { wrap(tb); out[size_t(n + 1)].re = val(tb); }
                ta += st; tb += st;
            }
        }
        return out;
    }
    struct Seq { double v, inc; };
    const double m4 = m * 12.566370614359172;
    // up and down are the per-element changes of the value along the rising and the falling edge.
    const double up = (f * m4) / h2, down = -(f * m4) / h1;
    auto start = [&](double t0) {
        // start turns phase t0 into a value and a direction; at t0 = h1 it starts at -m, rising.
        if (t0 >= h1) return Seq{m * (((t0 - h1) + (t0 - h1)) / h2 - 1), up};
        return Seq{m * (1 - (t0 + t0) / h1), down};
    };
    auto step = [&](Seq& q) {
        q.v = q.v + q.inc;
        const bool rising = q.inc > 0;
        // An overshoot past the peak is folded onto the falling edge and scaled by the edge-width
        // ratio, e = m - (h2/h1)(v - m); if that would land below -m, the value instead drops by
        // m4 / h2 and keeps rising.
        if (rising && q.v > m) {
            const double e = std::fma(-(h2 / h1), q.v, std::fma(h2 / h1, m, m));
            if (e >= -m) { q.v = e; q.inc = down; } else q.v = q.v - m4 / h2;
        } else if ((!rising || complex) && q.v < -m) {
            const double e = std::fma(-(h1 / h2), q.v, std::fma(-(h1 / h2), m, -m));
            if (e <= m) { q.v = e; q.inc = up; } else q.v = q.v + m4 / h1;
        }
    };
    Seq a = start(phi), b = start(phi2);
    for (int n = 0; n < len; ++n) {
        out[size_t(n)] = {a.v, complex ? b.v : 0.0};
        step(a);
        if (complex) step(b);
    }
    return out;
}

// Jaehne: element n of each form.
template <class D, class M>
std::vector<D> jaehne(int len, M mag) {
    std::vector<D> out(static_cast<size_t>(len));
    // A single element is mag for the unsigned forms and 0 for all others.
    if (len == 1) { out[0] = std::is_unsigned_v<D> ? D(mag) : D(0); return out; }
    constexpr bool dbl = std::is_same_v<D, int32_t> || std::is_same_v<D, double>;
    // int32 and double forms take their sines eight at a time in double, the others sixteen at a
    // time in float; the block call covers only the whole groups below b.
    const int g = dbl ? 8 : 16;
    const int b = len - len % g;
    // Arguments of every element, then the block sines sixteen (eight) at a
    // time from the vector math library.
    std::vector<float> xf(static_cast<size_t>(len)), sf(static_cast<size_t>(len));
    std::vector<double> xd(static_cast<size_t>(len)), sd(static_cast<size_t>(len));
    for (int n = 0; n < len; ++n) {
        if (dbl) { const double e = 1.5707963267948966 / double(len); xd[size_t(n)] = (e * n) * n; }
        else { const float e = float(1.5707963267948966 / double(len)); xf[size_t(n)] = (e * float(n)) * float(n); xd[size_t(n)] = xf[size_t(n)]; }
    }
    for (int i = 0; i < b; i += g) {
        if (dbl) vdsin(8, &xd[size_t(i)], &sd[size_t(i)]);
        else vssin(16, &xf[size_t(i)], &sf[size_t(i)]);
    }
    for (int n = 0; n < len; ++n) {
        const size_t i = size_t(n);
        if (n < b) {
            // Unsigned forms lift the sine so values run from 0 to 2 mag, computed as a float fma;
            // nearest then saturates, so 8u with mag 200 and a sine of 1 gives 400, which becomes
            // 255.
            if constexpr (std::is_unsigned_v<D>) out[i] = nearest<D>(double(std::fma(sf[i], float(mag), float(mag))));
            else if constexpr (dbl) out[i] = nearest<D>(double(mag) * sd[i]);
            else out[i] = nearest<D>(double(float(mag) * sf[i]));
        } else {
            // Tail elements use the double std::sin, then round through float wherever the block
            // path works in float.
            const double s = std::sin(xd[i]);
            const double M2 = double(mag);
            if constexpr (std::is_unsigned_v<D>) out[i] = nearest<D>(double(float(std::fma(s, M2, M2))));
            else if constexpr (dbl) out[i] = nearest<D>(s * M2);
            else out[i] = nearest<D>(double(float(s * M2)));
        }
    }
    return out;
}

}  // namespace gmodel
