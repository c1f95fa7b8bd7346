// kaiser_table.h - the Kaiser-windowed sinc table of the polyphase
// resamplers: one builder (and one Bessel series) for the arbitrary-ratio
// table and the fixed-ratio prototype.
#pragma once

#include <cmath>
#include <cstdint>

#include "daxo_signal.h"

namespace daxo::sig::kaiser_detail {

// B(y) = sum_k y^k / (k!)^2 = I0(2*sqrt(y)), term by term until the sum stops
// changing (or turns NaN).
inline double bessel_series(double y) noexcept {
    double s = 1.0, term = 1.0;
    for (double k = 1.0;; k += 1.0) {
        term = term * y / (k * k);
        const double next = term + s;
        if (next == s || next != next) return next;
        s = next;
    }
}

// Kaiser parameters the table can use: at least 1 (NaN refused) and small
// enough that I0(alpha), the window's normaliser, stays finite (alpha up to
// about 713); a larger one would turn every entry into NaN.
inline bool usable_alpha(float alpha) noexcept {
    if (!(alpha >= 1)) return false;
    const double a = double(alpha) / 2;
    return std::isfinite(bessel_series(a * a));
}

// T[0] = rolloff and, for 0 < x < count,
//   T[x] = I0(alpha*sqrt(1 - (x/span)^2)) / I0(alpha) * sin((x*w)*rolloff) / (x*w),
// then scaled so that T[0] + 2 * (the entries at the multiples of period)
// is 1: the taps met at one output time sum to one. The sine is the C
// library's.
inline void kaiser_sinc(double* T, int64_t count, double w, double rolloff, double alpha, double span,
                        int64_t period) noexcept {
    const double inv_norm = 1.0 / bessel_series((alpha / 2) * (alpha / 2));
    const double inv_span = 1.0 / span;
    T[0] = rolloff;
    for (int64_t x = 1; x < count; ++x) {
        const double r = double(x) * inv_span;
        const double v = std::sqrt(1.0 - r * r) * alpha * 0.5;
        const double win = bessel_series(v * v) * inv_norm;
        const double xw = double(x) * w;
        T[x] = win * (std::sin(xw * rolloff) / xw);
    }
    double s = 0.0;
    for (int64_t x = period; x < count; x += period) s += T[x];
    const double scale = 1.0 / (2.0 * s + T[0]);
    DAXOS_MulC_64f_I(scale, T, int(count));  // count < 2^31 by the callers
}

}  // namespace daxo::sig::kaiser_detail
