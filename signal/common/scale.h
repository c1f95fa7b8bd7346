/*
 * scale.h - the scaled-result rule of the signal library's _S / _IS forms.
 *
 * A scaled form multiplies the exact value v of each element by 2^-k, rounds
 * and saturates it to the destination type:
 *
 *   check_scale(scale)     0, or DAXO_STS_SCALE_RANGE_ERR (20) for scale <= 0,
 *                          scale > DBL_MAX (+inf) or NaN.  Run it after the
 *                          pointer, length and own-argument checks.
 *   scale_shift(scale)     k = binary logarithm of the scale truncated toward
 *                          zero: (0.5, 2) -> 0, 2 and 3 -> 1, 0.5 -> -1,
 *                          0.25 -> -2; range -1074 ... 1023.  Zero, +-inf
 *                          and NaN give 0; a negative scale follows its
 *                          mantissa (-4 -> 2, but -0.5 -> 0: only +0.5
 *                          counts as an exact half).
 *   scale_mul_f64/f32/f16  the multiplier 2^-k in double / float / binary16
 *                          (the float one is +inf for k <= -128 and 0 for
 *                          k >= 150; the binary16 one, returned widened to
 *                          float, is exact for 1 <= k <= 24 and 0 beyond).
 *   Scale                  k and the multipliers, computed once per call.
 *
 * Rounding never depends on the floating-point environment: round_even()
 * and friends implement each mode directly, like the vector conversions.
 *
 *   sat_f<D>(r)            saturate an integral double (or +-inf / NaN) to D:
 *                          +inf and values above give the upper bound, -inf
 *                          and values below the lower bound, NaN gives 0.
 *   round_sat<D>(x, mode)  sat_f<D>(round_by(x, mode)).
 *   scale_f64<D>(v, mul)   round_sat<D>(v * mul) with the product in double.
 *   scale_f32<D>(v, mulf)  the same with the product in single precision.
 *   sat_i<D>(v)            saturate an exact integer (__int128) to D.
 *   scale_exact<D>(v, k, mode)
 *                          exact integer scaling of an integer |v| <= 2^126:
 *                          k < 0 is a saturating left shift by -k (any -k),
 *                          k > 0 a right shift rounded by the mode, k = 0
 *                          plain saturation.  No floating point involved;
 *                          this is the reference every other path must meet.
 *
 *   IntScaler<D, W>(k)     the same rule for int64 values |v| <= 2^62 (or
 *                          int32 values |v| <= 2^30), with
 *                          the regime and its constants fixed once per call
 *                          (apply() branches on the regime; the templated
 *                          apply_regime<R>() lets a loop pick it up front).
 *
 * Rounding rules (RoundRule): Zero (truncate toward zero), NearestEven,
 * HalfAway (ties away from zero), HalfUp (ties toward +infinity).
 * round_mode_from_int() reads a DaxoRoundMode the way the scaled 64-bit
 * additions do (0 zero, 1 nearest-even, any other value ties toward +inf).
 */
#ifndef DAXO_SIGNAL_COMMON_SCALE_H
#define DAXO_SIGNAL_COMMON_SCALE_H

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "daxo_core.h"

namespace daxo::sig {

__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

/* ---- scale check, shift and multipliers -------------------------------- */

constexpr bool scale_valid(double scale) noexcept {
    return scale > 0.0 && scale <= DBL_MAX; /* NaN fails both */
}

inline DaxoStatus check_scale(double scale) noexcept {
    return scale_valid(scale) ? DAXO_STS_NO_ERR : DAXO_STS_SCALE_RANGE_ERR;
}

/* scale = m * 2^e with 0.5 <= m < 1: k = e - 1 when e > 0 or m is exactly 0.5
 * (the scale is then 2^(e-1) times something in [1, 2)), else k = e. */
inline int scale_shift(double scale) noexcept {
    /* Read from the bits: zero, +-inf and NaN select no shift explicitly, and
     * a subnormal scale keeps its exponent when denormals-are-zero is set.
     * e and "m is +0.5" are those frexp reports. */
    uint64_t bits = 0;
    std::memcpy(&bits, &scale, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const uint64_t frac = bits & ((uint64_t{1} << 52) - 1);
    if (biased == 0x7ff || (biased == 0 && frac == 0)) return 0;
    int e;
    bool half; /* |m| is exactly 0.5 */
    if (biased != 0) {
        e = biased - 1022;
        half = frac == 0;
    } else {
        const int top = 63 - __builtin_clzll(frac); /* value = frac * 2^-1074 */
        e = top - 1073;
        half = frac == (uint64_t{1} << top);
    }
    const bool positiveHalf = half && (bits >> 63) == 0;
    return (e > 0 || positiveHalf) ? e - 1 : e;
}

/* 2^-k in double: exact for -1023 <= k <= 1074, +inf below, 0 above. The
 * ends are explicit: ldexp would round an overflow or underflow in the
 * caller's direction (DBL_MAX instead of +inf toward zero, the smallest
 * subnormal instead of 0 upward). */
inline double scale_mul_f64(int k) noexcept {
    if (k < -1023) return HUGE_VAL;
    if (k > 1074) return 0.0;
    return std::ldexp(1.0, -k);
}

/* 2^-k rounded to float: +inf for k <= -128, 0 for k >= 150 (2^-150 is a tie
 * between 0 and the smallest subnormal and goes to the even 0). */
inline float scale_mul_f32(int k) noexcept {
    if (k <= -128) return HUGE_VALF;
    if (k >= 150) return 0.0f;
    return static_cast<float>(scale_mul_f64(k));  // exact: 2^-149 .. 2^127
}

/* The binary16 multiplier of the 8-bit scale-down paths, widened to float:
 * 2^-k for 1 <= k <= 24 (2^-24 is binary16's smallest subnormal), 0 beyond;
 * 1 for k <= 0 (those regimes never use it). */
inline float scale_mul_f16(int k) noexcept {
    if (k <= 0) return 1.0f;
    if (k > 24) return 0.0f;
    return std::ldexp(1.0f, -k);
}

struct Scale {
    int k;        /* scale shift */
    double mul;   /* 2^-k in double */
    float mulf;   /* 2^-k in single precision */

    explicit Scale(double scale) noexcept
        : k(scale_shift(scale)), mul(scale_mul_f64(k)), mulf(scale_mul_f32(k)) {}
};

/* ---- rounding ---------------------------------------------------------- */

/* The first three take the values of DaxoRoundMode, so a validated mode
 * converts with RoundRule(mode); HalfUp is the 64-bit additions' reading. */
enum class RoundRule { Zero = 0, NearestEven = 1, HalfAway = 2, HalfUp = 3 };

/* DaxoRoundMode as the scaled 64-bit additions read it: never rejected. */
constexpr RoundRule round_mode_from_int(int mode) noexcept {
    return mode == 0 ? RoundRule::Zero : mode == 1 ? RoundRule::NearestEven : RoundRule::HalfUp;
}

/* Doubles of magnitude 2^52 and above (and inf, NaN) are already integral. */
inline bool is_integral_range(double x) noexcept { return !(std::fabs(x) < 4503599627370496.0); }

inline double round_even(double x) noexcept {
    if (is_integral_range(x)) return x;
    double t = std::trunc(x);
    const double f = std::fabs(x - t); /* exact */
    if (f > 0.5 || (f == 0.5 && std::fmod(t, 2.0) != 0.0)) t += std::copysign(1.0, x);
    return t;
}

inline double round_half_away(double x) noexcept {
    if (is_integral_range(x)) return x;
    double t = std::trunc(x);
    if (std::fabs(x - t) >= 0.5) t += std::copysign(1.0, x);
    return t;
}

inline double round_half_up(double x) noexcept {
    if (is_integral_range(x)) return x;
    const double f = std::floor(x);
    return (x - f >= 0.5) ? f + 1.0 : f; /* x - floor(x) is exact */
}

inline double round_by(double x, RoundRule mode) noexcept {
    switch (mode) {
    case RoundRule::Zero: return std::trunc(x);
    case RoundRule::HalfAway: return round_half_away(x);
    case RoundRule::HalfUp: return round_half_up(x);
    case RoundRule::NearestEven: break;
    }
    return round_even(x);
}

/* ---- saturation -------------------------------------------------------- */

template <class D>
struct Bounds {
    static_assert(std::is_integral_v<D>, "integer destinations only");
    static constexpr D lo = std::numeric_limits<D>::min();
    static constexpr D hi = std::numeric_limits<D>::max();
    /* lo is a power of two or 0, exact in double; hi as a double is exact up
     * to 32 bits and rounds up to 2^63 / 2^64 for the 64-bit types, which is
     * exactly the first value that must saturate. */
    static constexpr double lo_d = static_cast<double>(lo);
    static constexpr double hi_d = static_cast<double>(hi);
};

/* r integral (or +-inf, NaN). */
template <class D>
inline D sat_f(double r) noexcept {
    using B = Bounds<D>;
    if (r != r) return D(0);
    if (r >= B::hi_d) return B::hi;
    if (r <= B::lo_d) return B::lo;
    return static_cast<D>(r);
}

template <class D>
inline D round_sat(double x, RoundRule mode = RoundRule::NearestEven) noexcept {
    return sat_f<D>(round_by(x, mode));
}

/* v * 2^-k in double, then rounded and saturated (v already a double: any
 * rounding of v to 53 bits happened when the caller converted it). */
template <class D>
inline D scale_f64(double v, double mul, RoundRule mode = RoundRule::NearestEven) noexcept {
    return round_sat<D>(v * mul, mode);
}

/* v * 2^-k in single precision, widened exactly, rounded and saturated. */
template <class D>
inline D scale_f32(float v, float mulf, RoundRule mode = RoundRule::NearestEven) noexcept {
    const float p = v * mulf;
    return round_sat<D>(static_cast<double>(p), mode);
}

template <class D>
inline D sat_i(i128 v) noexcept {
    using B = Bounds<D>;
    if (v > static_cast<i128>(B::hi)) return B::hi;
    if (v < static_cast<i128>(B::lo)) return B::lo;
    return static_cast<D>(v);
}

/* ---- exact integer scaling --------------------------------------------- */

/* Round mag / 2^k (k >= 1) by the mode; negative tells the sign of v so that
 * ties toward +inf round the magnitude down for negative values. */
inline u128 shr_round(u128 mag, int k, bool negative, RoundRule mode) noexcept {
    if (k >= 128) return 0; /* mag <= 2^126 < half = 2^(k-1): below one half */
    const u128 q = mag >> k;
    const u128 rem = mag & ((u128(1) << k) - 1);
    const u128 half = u128(1) << (k - 1);
    bool up = false;
    switch (mode) {
    case RoundRule::Zero: up = false; break;
    case RoundRule::NearestEven: up = rem > half || (rem == half && (q & 1)); break;
    case RoundRule::HalfAway: up = rem >= half; break;
    case RoundRule::HalfUp: up = rem > half || (rem == half && !negative); break;
    }
    return q + (up ? 1 : 0);
}

/* v * 2^-k rounded by the mode and saturated to D, exactly, for |v| <= 2^126. */
template <class D>
inline D scale_exact(i128 v, int k, RoundRule mode = RoundRule::NearestEven) noexcept {
    using B = Bounds<D>;
    if (v == 0) return D(0);
    const bool neg = v < 0;
    const u128 mag = neg ? u128(0) - u128(v) : u128(v);
    if (k == 0) return sat_i<D>(v);
    if (k < 0) {
        /* A saturating left shift: exact until it leaves the range, then the
         * bound of v's sign, however large -k is. */
        const int s = -k;
        if (s >= 64 || (mag >> (126 - s)) != 0) return neg ? B::lo : B::hi;
        const i128 x = i128(mag << s);
        return sat_i<D>(neg ? -x : x);
    }
    const u128 q = shr_round(mag, k, neg, mode);
    return sat_i<D>(neg ? -i128(q) : i128(q));
}

/* The exact rule for integer values held in W (int64_t, or int32_t where the
 * values are small, which lets the loops vectorise), with the per-call
 * constants precomputed.  Precondition: |v| <= 2^(bits(W) - 2), i.e. 2^62 or
 * 2^30.  Every regime is branch-free per element:
 *   Saturate   clamp(v)
 *   ShiftUp    v << s, or the bound of v's sign once v leaves [up_lo, up_hi]
 *   ShiftDown  (v + 2^(k-1) - 1 + bit k of v) >> k: the floor shift rounds
 *              to nearest, and the added bit k turns exact halves to even
 *   Zero       0 (k > bits(W) - 2: |v| / 2^k <= 1/2, and a tie rounds to 0) */
enum class Regime { Saturate, ShiftUp, ShiftDown, Zero };

template <class D, class W = int64_t>
struct IntScaler {
    static_assert(std::is_same_v<W, int64_t> || std::is_same_v<W, int32_t>, "int32 or int64 values");
    using B = Bounds<D>;
    static constexpr int wbits = 8 * sizeof(W);
    Regime regime;
    int up;      /* left shift count for ShiftUp (capped at bits(W) - 1) */
    int down;    /* right shift count for ShiftDown (1 ... bits(W) - 2) */
    W up_hi;     /* largest v whose v << up stays <= hi */
    W up_lo;     /* smallest v whose v << up stays >= lo */
    W bias;      /* 2^(down-1) - 1 */

    explicit IntScaler(int k) noexcept : regime(Regime::Saturate), up(0), down(1), up_hi(0), up_lo(0), bias(0) {
        if (k < 0) {
            regime = Regime::ShiftUp;
            up = k < -(wbits - 1) ? wbits - 1 : -k;
            /* hi >> up and lo / 2^up (lo is 0 or -2^(n-1)), clamped to W */
            const uint64_t h = static_cast<uint64_t>(B::hi) >> (up < 64 ? up : 63);
            up_hi = h > static_cast<uint64_t>(std::numeric_limits<W>::max()) ? std::numeric_limits<W>::max() : static_cast<W>(h);
            const uint64_t l = (uint64_t(0) - static_cast<uint64_t>(int64_t(B::lo))) >> (up < 64 ? up : 63);
            up_lo = B::lo == 0 ? W(0)
                    : (l > static_cast<uint64_t>(std::numeric_limits<W>::max()) ? std::numeric_limits<W>::min() : static_cast<W>(-static_cast<int64_t>(l)));
            if (k < -(wbits - 1)) up_hi = up_lo = 0; /* every non-zero v saturates */
        } else if (k > wbits - 2) {
            regime = Regime::Zero;
            /* ShiftDown's constants still give 0 here for every allowed v,
             * so a loop that chose ShiftDown for a wider scaler stays exact */
            down = wbits - 1;
            bias = static_cast<W>((W(1) << (wbits - 2)) - 1);
        } else if (k > 0) {
            regime = Regime::ShiftDown;
            down = k;
            bias = static_cast<W>((W(1) << (k - 1)) - 1);
        }
    }

    static D clamp(W v) noexcept {
        if constexpr (sizeof(D) >= sizeof(W) && std::is_unsigned_v<D>) {
            return v < 0 ? D(0) : static_cast<D>(v);
        } else if constexpr (sizeof(D) >= sizeof(W)) {
            return static_cast<D>(v);
        } else {
            const W lo = static_cast<W>(B::lo), hi = static_cast<W>(B::hi);
            return static_cast<D>(v < lo ? lo : (v > hi ? hi : v));
        }
    }

    template <Regime R>
    D apply_regime(W v) const noexcept {
        using U = std::make_unsigned_t<W>;
        if constexpr (R == Regime::Saturate) {
            return clamp(v);
        } else if constexpr (R == Regime::ShiftUp) {
            /* inside [up_lo, up_hi] the shifted value is in D's range */
            const D shifted = static_cast<D>(static_cast<U>(v) << up);
            return v > up_hi ? B::hi : (v < up_lo ? B::lo : shifted);
        } else if constexpr (R == Regime::ShiftDown) {
            return clamp(static_cast<W>((v + bias + ((v >> down) & 1)) >> down));
        } else {
            (void)v;
            return D(0);
        }
    }

    D apply(W v) const noexcept {
        switch (regime) {
        case Regime::Saturate: return apply_regime<Regime::Saturate>(v);
        case Regime::ShiftUp: return apply_regime<Regime::ShiftUp>(v);
        case Regime::ShiftDown: return apply_regime<Regime::ShiftDown>(v);
        case Regime::Zero: break;
        }
        return D(0);
    }
};

} // namespace daxo::sig

#endif /* DAXO_SIGNAL_COMMON_SCALE_H */
