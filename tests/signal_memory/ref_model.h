// Independent scalar models of the conversion rules, in exact integer
// arithmetic: a finite value is an integer significand times a power of two,
// scaled by moving the exponent, rounded by inspecting the dropped bits and
// saturated by comparison. No floating-point rounding is involved.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace ref {

__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

enum Mode { TowardZero = 0, NearestEven = 1, HalfAway = 2 };

// The scale shift: log2(scale) truncated toward zero, from ilogb (floor).
inline int shift_of(double scale) {
    const int fl = std::ilogb(scale);
    if (scale >= 1.0) return fl;
    return std::ldexp(1.0, fl) == scale ? fl : fl + 1;
}

// round(M * 2^e) by the mode, then clamped to [lo, hi]; |M| < 2^64.
inline i128 round_scaled(i128 M, int e, Mode mode, i128 lo, i128 hi) {
    if (M == 0) return 0;
    const bool neg = M < 0;
    const u128 mag = neg ? u128(-M) : u128(M);
    i128 r;
    if (e >= 0) {
        if (e > 63) return neg ? lo : hi;  // |v| >= 2^64, beyond every range
        const u128 v = mag << e;           // < 2^127
        r = neg ? -i128(v) : i128(v);
    } else {
        const int s = -e;
        u128 q = 0;
        bool above = false, tie = false;
        if (s <= 100) {
            q = mag >> s;
            const u128 rem = mag & ((u128(1) << s) - 1);
            const u128 half = u128(1) << (s - 1);
            above = rem > half;
            tie = rem == half;
        }  // otherwise the value is far below one half
        bool up = false;
        if (mode == NearestEven) up = above || (tie && (q & 1));
        if (mode == HalfAway) up = above || tie;
        q += up;
        r = neg ? -i128(q) : i128(q);
    }
    return r < lo ? lo : (r > hi ? hi : r);
}

// Splits a finite double into M * 2^e with an integer M.
inline void split(double x, i128& M, int& e) {
    int ex = 0;
    const double f = std::frexp(x, &ex);
    M = static_cast<i128>(static_cast<int64_t>(std::ldexp(f, 53)));
    e = ex - 53;
}

// saturate(round(x * 2^-k)) for a floating-point x: NaN gives 0, infinities
// the bound of their sign.
inline i128 scale_round(double x, int k, Mode mode, i128 lo, i128 hi) {
    if (std::isnan(x)) return 0;
    if (std::isinf(x)) return x > 0 ? hi : lo;
    i128 M;
    int e;
    split(x, M, e);
    return round_scaled(M, e - k, mode, lo, hi);
}

// A binary16 pattern decoded by its definition (sign, 5-bit exponent with
// bias 15, 10-bit fraction); NaN patterns give NaN.
inline double half_value(uint16_t h) {
    const int s = h >> 15, e = (h >> 10) & 31, f = h & 1023;
    double v;
    if (e == 31) v = f ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
    else if (e == 0) v = std::ldexp(double(f), -24);
    else v = std::ldexp(double(1024 + f), e - 25);
    return s ? -v : v;
}

// Rounds a finite nonzero double to binary16 by the mode (toward zero or
// nearest even); returns the rounded value, +-65504 or +-inf on overflow.
inline double to_half_value(double x, Mode mode) {
    if (x == 0 || std::isnan(x) || std::isinf(x)) return x;
    const int q = std::max(std::ilogb(x) - 10, -24);  // quantum of the result
    i128 M;
    int e;
    split(x, M, e);
    const i128 big = i128(1) << 100;
    const i128 n = round_scaled(M, e - q, mode, -big, big);
    const double v = std::copysign(std::ldexp(double(n), q), x);  // a zero keeps x's sign
    if (std::fabs(v) > 65504.0)
        return mode == TowardZero ? std::copysign(65504.0, x) : std::copysign(HUGE_VAL, x);
    return v;
}

// The scales of a test sweep: every power of two from the extremes and
// across each boundary of the multipliers, and scales that are not powers
// of two (which truncate to the same shift).
inline std::vector<double> sweep_scales() {
    std::vector<double> s;
    for (int k : {-1074, -1060, -1024, -1023, -1000, -300, -200, -151, -150, -149, -130, -129, -128, -127,
                  -126, -64, -63, -40, -31, -24, -17, -16, -9, -8, -7, -3, -2, -1, 0, 1, 2, 3, 4, 7, 8,
                  9, 15, 16, 17, 23, 24, 25, 26, 31, 32, 52, 53, 54, 62, 63, 64, 100, 126, 127, 128,
                  149, 150, 151, 200, 1000, 1022, 1023})
        s.push_back(std::ldexp(1.0, k));
    for (double v : {1.5, 1.999, 0.75, 0.3, 3.0, 3.9, 6.0, 1e-5, 12345.678, 1e300, 1e-300,
                     std::numeric_limits<double>::max()})
        s.push_back(v);
    return s;
}

}  // namespace ref
