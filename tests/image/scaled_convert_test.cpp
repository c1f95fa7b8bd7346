// Scaled depth conversions (_S) against references written apart from the
// library: integer sources against division with remainder in 128-bit
// integers, float sources against the modf rounding of x * 2^-c in double.
#include <cfloat>
#include <climits>

#include "daxo_core.h"
#include "platform/fpcr.h"
#include "scale_harness.h"

using namespace image_test;
using daxo::simd::RoundMode;
using daxo::simd::ScopedRoundMode;

namespace {

// A signed 128-bit integer that holds shifted values and quotients of the reference beyond 64
// bits.
__extension__ typedef __int128 i128;

#ifdef DAXO_TEST_EMULATED
// Set when DAXO_TEST_EMULATED is defined; the 16-bit source sweeps then take every seventh value.
constexpr bool kEmulated = true;
#else
constexpr bool kEmulated = false;
#endif

// Saturates a 128-bit value to D's range before the conversion, so overflow becomes the nearest
// limit.
template <class D>
D clamp128(i128 v) {
    const i128 lo = std::numeric_limits<D>::min(), hi = std::numeric_limits<D>::max();
    return static_cast<D>(v < lo ? lo : v > hi ? hi : v);
}

// v * 2^-c rounded by mode (0 toward zero, 1 ties to even, 2 ties away) and
// saturated, by division with remainder.
template <class D>
D ref_int(std::int64_t v, int c, int mode) {
    // For c <= 0 the value is multiplied by 2^-c. The shift is capped at 80, where any nonzero
    // 32-bit source already passes every destination limit and the product still fits in 128 bits.
    if (c <= 0) {
        const int s = -c > 80 ? 80 : -c;
        return clamp128<D>(i128(v) * (i128(1) << s));
    }
    // Shifts above 100 act as 100: the divisor passes every 32-bit source, so q is 0 and twice the
    // remainder is below den, giving 0 in each mode.
    const int cc = c > 100 ? 100 : c;
    const i128 den = i128(1) << cc;
    i128 q = i128(v) / den;  // toward zero
    const i128 rem = i128(v) % den;
    // Twice |rem| against den compares the dropped fraction with one half without leaving
    // integers. Example: mode 1, v = 2040, c = 4 gives q = 127 and rem = 8, so twice equals den; q
    // is odd and becomes 128, which clamp128 turns into 127 for int8, while v = 2024 gives q =
    // 126, which stays.
    const i128 twice = 2 * (rem < 0 ? -rem : rem);
    const int sign = v < 0 ? -1 : 1;
    // q was truncated toward zero, so rounding moves it by sign, away from zero.
    if (mode == 1 && (twice > den || (twice == den && (q % 2 != 0)))) q += sign;
    if (mode == 2 && twice >= den) q += sign;
    return clamp128<D>(q);
}

// Values of a 32-bit source for shift c: boundaries, ties and their
// neighbours at this c, and random values.
template <class S>
std::vector<S> values32(int c, std::mt19937& rng) {
    // Anchors at the bounds of the 8-, 16-, 24- and 32-bit ranges and their neighbours, and values
    // just above 2^24 whose low bits are all ones.
    std::vector<std::int64_t> v = {0, 1, 2, 3, 5, 7, (1 << 24) - 1, 1 << 24, (1 << 24) + 1, (1LL << 24) + 1023,
                                   (1LL << 24) + 255, 2147483647LL, 2147483648LL, 2147483649LL, 4294967295LL,
                                   4294967294LL, 65535, 65536, 32767, 32768};
    // For c from 1 to 33, (q << c) + 2^(c - 1) is an exact tie at q + 0.5 after the shift, and d =
    // -1 and 1 lie one unit to each side, for quotients at the destination limits.
    if (c >= 1 && c <= 33)
        for (std::int64_t q : {0LL, 1LL, 2LL, 126LL, 127LL, 128LL, 254LL, 255LL, 256LL, 32766LL, 32767LL, 32768LL,
                               65534LL, 65535LL, 65536LL, 2147483646LL, 2147483647LL})
            for (std::int64_t d : {-1LL, 0LL, 1LL}) v.push_back((q << c) + (std::int64_t(1) << (c - 1)) + d);
    for (int i = 0; i < 300; ++i) v.push_back(std::int64_t(rng()));
    for (int i = 0; i < 60; ++i) v.push_back(std::int64_t(rng() >> (rng() % 32)));
    std::vector<S> out;
    for (std::int64_t x : v) {
        // Only the low 32 bits are kept; a signed source takes that pattern and its negation, each
        // read as two's complement, so negative values appear too.
        const std::int64_t m = x & 0xffffffffLL;
        if constexpr (std::is_signed_v<S>) {
            out.push_back(static_cast<S>(static_cast<std::uint32_t>(m)));
            out.push_back(static_cast<S>(static_cast<std::uint32_t>(-m)));
        } else {
            out.push_back(static_cast<S>(m));
        }
    }
    // The type limits are always in the set.
    out.push_back(std::numeric_limits<S>::min());
    out.push_back(std::numeric_limits<S>::max());
    return out;
}

template <class S>
std::vector<S> all_values(std::mt19937& rng, int c) {
    // 8- and 16-bit sources are tried over every value, or every seventh for 16-bit when emulated,
    // with the maximum appended so the top value is always present; 32-bit sources take the
    // shift-dependent set.
    if constexpr (sizeof(S) <= 2) {
        (void)rng;
        (void)c;
        std::vector<S> out;
        const int stride = (kEmulated && sizeof(S) == 2) ? 7 : 1;
        for (std::int64_t x = std::numeric_limits<S>::min(); x <= std::numeric_limits<S>::max(); x += stride)
            out.push_back(static_cast<S>(x));
        out.push_back(std::numeric_limits<S>::max());
        return out;
    } else {
        return values32<S>(c, rng);
    }
}

// The _S export signature: images, size, then the rounding mode and the scale, where a scale of
// 2^c divides by 2^c.
template <class S, class D>
using IntFn = DaxoStatus (*)(const S*, int, D*, int, DaxoiSize, int, double);

// Every mode (every c > 0) and c from below the saturation bound to above the
// zero bound, widths 1 to 40.
template <class S, class D>
void sweep_int(IntFn<S, D> fn, const char* name, int cLo, int cHi, bool modeAlways) {
    // For each c the export is called with scale 2^c and held to ref_int's v * 2^-c; widths cycle
    // through 1 to 40 across runs, and the first mismatch ends the sweep.
    std::mt19937 rng(1234);
    int run = 0;
    for (int c = cLo; c <= cHi; ++c) {
        const std::vector<S> vals = all_values<S>(rng, c);
        // with c <= 0 the mode is never examined: 3 must be accepted (but not by 32u32s)
        const std::vector<int> modes = c > 0 ? std::vector<int>{0, 1, 2} : std::vector<int>{modeAlways ? 1 : 3};
        // With c <= 0, mode 3 is out of range but must be accepted; 32u32s checks the mode at
        // every scale, so it gets mode 1 there.
        for (int mode : modes) {
            const int width = 1 + (run++ % 40);
            const double scale = std::ldexp(1.0, c);
            const std::string what = std::string(name) + " c=" + std::to_string(c) + " mode=" + std::to_string(mode);
            const bool ok = check_map<S, D>(
                vals, width, 1, 1,
                [&](const S* s, int ss, D* d, int ds, DaxoiSize roi) { return fn(s, ss, d, ds, roi, mode, scale); },
                [&](S v) { return ref_int<D>(std::int64_t(v), c, mode); }, what, rng);
            if (!ok) return;
        }
    }
}

TEST(ScaledConvertInt, EqualsExactDivision) {
    sweep_int<std::uint8_t, std::int8_t>(DAXOI_Convert_8u8s_C1R_S, "8u8s", -8, 10, false);
    sweep_int<std::uint16_t, std::int8_t>(DAXOI_Convert_16u8s_C1R_S, "16u8s", -8, 18, false);
    sweep_int<std::uint16_t, std::int16_t>(DAXOI_Convert_16u16s_C1R_S, "16u16s", -16, 18, false);
    sweep_int<std::int16_t, std::int8_t>(DAXOI_Convert_16s8s_C1R_S, "16s8s", -8, 18, false);
    sweep_int<std::uint32_t, std::uint8_t>(DAXOI_Convert_32u8u_C1R_S, "32u8u", -9, 34, false);
    sweep_int<std::uint32_t, std::int8_t>(DAXOI_Convert_32u8s_C1R_S, "32u8s", -8, 34, false);
    sweep_int<std::uint32_t, std::uint16_t>(DAXOI_Convert_32u16u_C1R_S, "32u16u", -17, 34, false);
    sweep_int<std::uint32_t, std::int16_t>(DAXOI_Convert_32u16s_C1R_S, "32u16s", -16, 34, false);
    sweep_int<std::uint32_t, std::int32_t>(DAXOI_Convert_32u32s_C1R_S, "32u32s", -32, 34, true);
    sweep_int<std::int32_t, std::uint16_t>(DAXOI_Convert_32s16u_C1R_S, "32s16u", -17, 33, false);
    sweep_int<std::int32_t, std::int16_t>(DAXOI_Convert_32s16s_C1R_S, "32s16s", -16, 34, false);
}

// Examples worked out by hand: the shift rule and single values.
TEST(ScaledConvertInt, HandExamples) {
    // Converts one pixel, with the destination preset to 0x5a so an unwritten result shows.
    auto one = [](auto fn, auto v, int mode, double scale, auto want) {
        decltype(want) out = 0x5a;
        const DaxoStatus st = fn(&v, int(sizeof v), &out, int(sizeof out), DaxoiSize{1, 1}, mode, scale);
        EXPECT_EQ(st, DAXO_STS_NO_ERR);
        EXPECT_EQ(long(out), long(want)) << "source " << long(v) << " mode " << mode << " scale " << scale;
    };
    const double inf = HUGE_VAL, nan = std::nan("");
    // shift rule: 3 -> 1, 0.3 -> -1, 0.75 -> 0, -4 -> 2, -0.25 -> -1, -0.5 -> 0, 0/inf/NaN -> 0
    one(DAXOI_Convert_16u16s_C1R_S, std::uint16_t(7), 0, 3.0, std::int16_t(3));
    one(DAXOI_Convert_16u16s_C1R_S, std::uint16_t(7), 0, 0.3, std::int16_t(14));
    one(DAXOI_Convert_16u16s_C1R_S, std::uint16_t(7), 0, 0.75, std::int16_t(7));
    one(DAXOI_Convert_16u16s_C1R_S, std::uint16_t(7), 0, -4.0, std::int16_t(1));
    one(DAXOI_Convert_16u16s_C1R_S, std::uint16_t(7), 0, -0.25, std::int16_t(14));
    one(DAXOI_Convert_16u16s_C1R_S, std::uint16_t(7), 0, -0.5, std::int16_t(7));
    // Zero, infinite and NaN scales give shift 0, so mode 9 is never examined and 40000 saturates
    // to 32767.
    for (double s : {0.0, -0.0, inf, -inf, nan}) one(DAXOI_Convert_16u16s_C1R_S, std::uint16_t(40000), 9, s, std::int16_t(32767));
    // The smallest subnormal scale also saturates source 1, so its shift is -15 or lower: 1 * 2^15
    // = 32768 already passes 32767.
    one(DAXOI_Convert_16u16s_C1R_S, std::uint16_t(1), 0, 4.9406564584124654e-324, std::int16_t(32767));
    // ties and saturation after rounding
    one(DAXOI_Convert_16u8s_C1R_S, std::uint16_t(2040), 1, 16.0, std::int8_t(127));
    one(DAXOI_Convert_16u8s_C1R_S, std::uint16_t(2024), 1, 16.0, std::int8_t(126));
    // -32768 / 2^16 = -0.5: mode 2 moves it away from zero to -1, mode 1 to the even 0.
    one(DAXOI_Convert_16s8s_C1R_S, std::int16_t(-32768), 2, 65536.0, std::int8_t(-1));
    one(DAXOI_Convert_16s8s_C1R_S, std::int16_t(-32768), 1, 65536.0, std::int8_t(0));
    // 2^31 / 2^32 = 0.5: even rounding gives 0, mode 2 gives 1.
    one(DAXOI_Convert_32u8u_C1R_S, std::uint32_t(2147483648u), 1, 4294967296.0, std::uint8_t(0));
    one(DAXOI_Convert_32u8u_C1R_S, std::uint32_t(2147483648u), 2, 4294967296.0, std::uint8_t(1));
    // 4294967295 / 2 = 2147483647.5 rounds to 2^31 and saturates to INT32_MAX.
    one(DAXOI_Convert_32u32s_C1R_S, std::uint32_t(4294967295u), 1, 2.0, std::int32_t(2147483647));
    // INT32_MIN / 2^32 = -0.5, which mode 2 takes to -1.
    one(DAXOI_Convert_32s16s_C1R_S, std::int32_t(INT32_MIN), 2, 4294967296.0, std::int16_t(-1));
    // (2^24 + 1023) / 1024 = 16384 + 1023/1024, which mode 0 truncates to 16384.
    one(DAXOI_Convert_32u16s_C1R_S, std::uint32_t((1u << 24) + 1023), 0, 1024.0, std::int16_t(16384));
    // (2^24 + 255) / 512 = 32768 + 255/512, below one half, so mode 2 keeps 32768.
    one(DAXOI_Convert_32u16u_C1R_S, std::uint32_t((1u << 24) + 255), 2, 512.0, std::uint16_t(32768));
    // (2^31 - 1) / 2^32 is just below one half, so mode 2 gives 0.
    one(DAXOI_Convert_32u16u_C1R_S, std::uint32_t(2147483647u), 2, 4294967296.0, std::uint16_t(0));
}

// Check order: 1, 2, 600, 602, 603, then 605 only for c > 0; 32u32s tests
// the mode between 600 and 602 for every scale. Nothing is written.
TEST(ScaledConvertInt, StatusOrder) {
    std::vector<std::uint16_t> src(64, 1000);
    std::vector<std::int8_t> dst(64, 0x33);
    auto call = [&](bool nullSrc, int w, int ss, int ds, int mode, double scale) {
        return DAXOI_Convert_16u8s_C1R_S(nullSrc ? nullptr : src.data(), ss, dst.data(), ds, DaxoiSize{w, 2}, mode,
                                         scale);
    };
    // A null source is reported ahead of zero width and the bad mode 9.
    EXPECT_EQ(call(true, 0, 0, 0, 9, 4), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(call(false, 0, 0, 0, 9, 4), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(call(false, 4, 0, 1, 9, 4), DAXO_STS_STEP_ERR);
    EXPECT_EQ(call(false, 4, 9, 4, 9, 4), DAXO_STS_STEP_ALIGN_ERR);  // odd step of a 16-bit image
    // A source step of 6 is shorter than four 16-bit pixels.
    EXPECT_EQ(call(false, 4, 6, 4, 9, 4), DAXO_STS_STEP_SIZE_ERR);
    // A destination step of 3 is shorter than four 8-bit pixels.
    EXPECT_EQ(call(false, 4, 8, 3, 9, 4), DAXO_STS_STEP_SIZE_ERR);
    // Scale 4 is a shift above 0, so mode 3 is examined and refused.
    EXPECT_EQ(call(false, 4, 8, 4, 3, 4), DAXO_STS_MODE_ERR);
    EXPECT_EQ(call(false, 4, 8, 4, -1, 0x1p40), DAXO_STS_MODE_ERR);  // even where only zeros would be written
    // No refused call wrote to the destination.
    for (auto v : dst) ASSERT_EQ(v, 0x33);
    // At scales 1.0 and 0.25 the shift is 0 or below, so mode 3 passes; 1000 scaled up saturates
    // to 127.
    EXPECT_EQ(call(false, 4, 8, 4, 3, 1.0), DAXO_STS_NO_ERR);
    EXPECT_EQ(call(false, 4, 8, 4, 3, 0.25), DAXO_STS_NO_ERR);
    EXPECT_EQ(dst[0], 127);

    std::vector<std::uint32_t> s32(8, 5);
    std::vector<std::int32_t> d32(8, 77);
    auto call32 = [&](int ss, int ds, int mode, double scale) {
        return DAXOI_Convert_32u32s_C1R_S(s32.data(), ss, d32.data(), ds, DaxoiSize{2, 2}, mode, scale);
    };
    // A zero step is still reported before the mode.
    EXPECT_EQ(call32(0, 8, 3, 1.0), DAXO_STS_STEP_ERR);
    EXPECT_EQ(call32(9, 3, 3, 1.0), DAXO_STS_MODE_ERR);  // before 602 and 603, for every scale
    // With mode 1 the odd source step is reported.
    EXPECT_EQ(call32(9, 8, 1, 1.0), DAXO_STS_STEP_ALIGN_ERR);
    // A destination step of 4 is shorter than two 32-bit pixels.
    EXPECT_EQ(call32(8, 4, 1, 1.0), DAXO_STS_STEP_SIZE_ERR);
    for (auto v : d32) ASSERT_EQ(v, 77);
    // 32-bit sources: 605 after 603, only for c > 0
    std::vector<std::int16_t> d16(8, 77);
    // At scale 4 the bad mode 3 is not reported, since the 2-byte destination step, short of two
    // 16-bit pixels, comes first.
    EXPECT_EQ(DAXOI_Convert_32s16s_C1R_S(reinterpret_cast<const std::int32_t*>(s32.data()), 8, d16.data(), 2,
                                          DaxoiSize{2, 2}, 3, 4.0),
              DAXO_STS_STEP_SIZE_ERR);
    // Scale 0.5 is a shift below zero, so mode 5 is accepted and 5 becomes 10.
    EXPECT_EQ(DAXOI_Convert_32s16s_C1R_S(reinterpret_cast<const std::int32_t*>(s32.data()), 8, d16.data(), 4,
                                          DaxoiSize{2, 2}, 5, 0.5),
              DAXO_STS_NO_ERR);
    EXPECT_EQ(d16[0], 10);
}

// ---- float sources ------------------------------------------------------------

// The rounding of x (double) by the mode with the saturation tests first.
template <class D>
D ref_round(double x, int mode) {
    // Saturation comes first, so infinities and values past the limits never reach modf; NaN fails
    // both tests and maps to 0.
    const double hi = double(std::numeric_limits<D>::max()), lo = double(std::numeric_limits<D>::min());
    if (x >= hi) return std::numeric_limits<D>::max();
    if (x <= lo) return std::numeric_limits<D>::min();
    if (x != x) return 0;
    double i;
    const double f = std::modf(x, &i);
    // Mode 0 truncates toward zero, i being the integer part with x's sign.
    if (mode == 0) return static_cast<D>(i);
    // x +- 0.5 is not exact for a double source just below a half
    // (0.49999999999999994 + 0.5 rounds to 1), so the fraction decides.
    if (mode == 1) {
        if (std::fabs(f) != 0.5) return static_cast<D>(std::fabs(f) < 0.5 ? i : (x > 0 ? i + 1 : i - 1));
        // An exact half goes to the even integer: 2.5 keeps 2, and -3.5 gives i = -3, odd, so -4.
        return static_cast<D>(std::fmod(i, 2.0) == 0.0 ? i : (x > 0 ? i + 1 : i - 1));
    }
    // Mode 2 moves halves and above away from zero, so -2.5 gives -3.
    if (std::fabs(f) < 0.5) return static_cast<D>(i);
    return static_cast<D>(x > 0 ? i + 1 : i - 1);
}

template <class S, class D>
std::vector<S> float_values(int c, std::mt19937& rng) {
    // Sources for shift c are built as multiples of p = 2^c, so after the export divides by 2^c
    // they fall on chosen values.
    const double hi = double(std::numeric_limits<D>::max()), lo = double(std::numeric_limits<D>::min());
    const double p = std::ldexp(1.0, c > 1100 ? 1100 : (c < -1100 ? -1100 : c));
    std::vector<double> v = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 1.5, 2.5, -2.5, 3.5, -3.5, 0.49999997, 1e-45, -1e-45,
                             1e-40, 1.17549435e-38, 3.4e38, -3.4e38, HUGE_VAL, -HUGE_VAL, std::nan(""), 1e300, -1e300,
                             4.9e-324};
    // Anchors k: small integers, the limits of the 8-, 16- and 32-bit types and D's own limits
    // with neighbours; each gets offsets of ±0.5, ±0.25 and 0 in both signs, and the doubles next
    // to k + 0.5 on each side.
    for (double k : {0.0, 1.0, 2.0, 126.0, 127.0, 128.0, 254.0, 255.0, 32766.0, 32767.0, 65534.0, 65535.0,
                     2147483646.0, 2147483647.0, 4294967294.0, 4294967295.0, hi - 1, hi, hi + 1, lo, lo - 1, lo + 1}) {
        for (double d : {-0.5, 0.5, 0.25, -0.25, 0.0})
            for (double sg : {1.0, -1.0}) v.push_back(sg * (k + d) * p);
        v.push_back(std::nextafter((k + 0.5) * p, HUGE_VAL));
        v.push_back(std::nextafter((k + 0.5) * p, -HUGE_VAL));
    }
    // 200 random values up to 2.5 times the larger limit's magnitude, so many saturate.
    std::uniform_real_distribution<double> u(-2.5, 2.5);
    const double span = std::max(hi, -lo);
    for (int i = 0; i < 200; ++i) v.push_back(u(rng) * span * p);
    // 60 floats from random bit patterns, which can include NaNs, infinities and subnormals.
    for (int i = 0; i < 60; ++i) {
        std::uint32_t b = rng();
        float f;
        std::memcpy(&f, &b, 4);
        v.push_back(f);
    }
    std::vector<S> out;
    // For float S each double is rounded to float here, and the model starts from that rounded
    // source.
    for (double x : v) out.push_back(static_cast<S>(x));
    return out;
}

template <class S, class D>
using FloatFn = DaxoStatus (*)(const S*, int, D*, int, DaxoiSize, int, double);

template <class S, class D>
bool sweep_float(FloatFn<S, D> fn, const char* name, bool ftz) {
    std::mt19937 rng(99);
    int run = 0;
    // Shifts from -1074, the exponent of the smallest subnormal double, to 1023, including values
    // around the float and double exponent edges.
    const std::vector<int> shifts = {-1074, -1023, -150, -128, -127, -126, -31, -16, -8, -1, 0, 1, 2, 8, 9, 16,
                                     31, 32, 126, 127, 149, 150, 1000, 1023};
    for (int c : shifts) {
        const std::vector<S> vals = float_values<S, D>(c, rng);
        // built from its bits: ldexp would flush a subnormal scale under FTZ
        double scale = std::ldexp(1.0, c);
        if (c < -1022) {
            const std::uint64_t bits = std::uint64_t{1} << (c + 1074);
            std::memcpy(&scale, &bits, sizeof scale);
        }
        for (int mode = 0; mode <= 2; ++mode) {
            const int width = 1 + (run++ % 40);
            const std::string what = std::string(name) + " c=" + std::to_string(c) + " mode=" + std::to_string(mode) +
                                     (ftz ? " ftz" : "");
            // h = 2^-c for the model; c == 0 takes the source unchanged.
            const double h = std::pow(2.0, -double(c));
            // The first mismatch returns false, ending this export's sweep.
            if (!check_map<S, D>(
                    vals, width, 1, 1,
                    [&](const S* s, int ss, D* d, int ds, DaxoiSize roi) { return fn(s, ss, d, ds, roi, mode, scale); },
                    [&](S v) { return ref_round<D>(c == 0 ? double(v) : double(v) * h, mode); }, what, rng))
                return false;
        }
    }
    return true;
}

// The ten float-source exports in one pass; sweep_float's result is not used, so each export runs
// even after another fails.
void sweep_all_float(bool ftz) {
    sweep_float<float, std::uint32_t>(DAXOI_Convert_32f32u_C1R_S, "32f32u", ftz);
    sweep_float<float, std::int32_t>(DAXOI_Convert_32f32s_C1R_S, "32f32s", ftz);
    sweep_float<float, std::uint8_t>(DAXOI_Convert_32f8u_C1R_S, "32f8u", ftz);
    sweep_float<float, std::int8_t>(DAXOI_Convert_32f8s_C1R_S, "32f8s", ftz);
    sweep_float<float, std::uint16_t>(DAXOI_Convert_32f16u_C1R_S, "32f16u", ftz);
    sweep_float<float, std::int16_t>(DAXOI_Convert_32f16s_C1R_S, "32f16s", ftz);
    sweep_float<double, std::uint8_t>(DAXOI_Convert_64f8u_C1R_S, "64f8u", ftz);
    sweep_float<double, std::int8_t>(DAXOI_Convert_64f8s_C1R_S, "64f8s", ftz);
    sweep_float<double, std::uint16_t>(DAXOI_Convert_64f16u_C1R_S, "64f16u", ftz);
    sweep_float<double, std::int16_t>(DAXOI_Convert_64f16s_C1R_S, "64f16s", ftz);
}

TEST(ScaledConvertFloat, EqualsModfModel) { sweep_all_float(false); }

// With flush-to-zero set the model runs under the same setting: subnormal
// operands count as zero on both, and no result depends on its column.
TEST(ScaledConvertFloat, EqualsModfModelFlushToZero) {
    // Flush-to-zero is set through the library before the sweep and set back to 0 after it.
    ASSERT_EQ(DAXO_SetDenormAreZeros(1), DAXO_STS_NO_ERR);
    sweep_all_float(true);
    DAXO_SetDenormAreZeros(0);
}

// The caller's rounding direction changes nothing: v * 2^-c is formed exactly
// whatever the direction, then rounded by the mode the call names. The values
// make v * 2^-c an integer, a half or a quarter, where a multiplier one unit
// off 2^-c would move the result. Expectations are taken in round-to-nearest
// before the direction changes; only the conversion runs under it.
template <class S, class D>
void check_directions(FloatFn<S, D> fn, const char* name) {
    // Target values of v * 2^-c: integers, halves and quarters of both signs; each source is p *
    // 2^c, exact at these shifts.
    const double products[] = {6, 10, 200, 22.5, 2.5, 3.5, 4.5, 0.5, 1.5, 22, 7.25, 7.75, 1, 2, 255,
                               -6, -2.5, -3.5, -0.5, -22.5, -7.75, 127.5, 65535, 32767.5, 12345, 3.75};
    const int shifts[] = {-1, 1, -4, 3, -21, 17};
    const RoundMode dirs[] = {RoundMode::nearest, RoundMode::up, RoundMode::down, RoundMode::toward_zero};
    for (int c : shifts) {
        std::vector<S> vals;
        for (double p : products) vals.push_back(static_cast<S>(std::ldexp(p, c)));
        const int n = int(vals.size());
        for (int mode = 0; mode <= 2; ++mode) {
            std::vector<D> want(vals.size());
            // Expectations come from the source shifted back, computed before any direction is
            // set.
            for (int i = 0; i < n; ++i) want[i] = ref_round<D>(std::ldexp(double(vals[i]), -c), mode);
            for (RoundMode dir : dirs) {
                // the whole row, and a row starting five elements in, so every
                // value meets the vector blocks and the element tail
                for (int off : {0, 5}) {
                    // The destination is preset so unwritten cells show; off = 5 moves both
                    // pointers and shortens the row.
                    std::vector<D> got(vals.size(), D(0x5a));
                    DaxoStatus st;
                    {
                        // The direction dir holds only inside these braces, around the conversion
                        // call.
                        ScopedRoundMode g(dir);
                        st = fn(vals.data() + off, int(sizeof(S)) * (n - off), got.data() + off,
                                int(sizeof(D)) * (n - off), DaxoiSize{n - off, 1}, mode, std::ldexp(1.0, c));
                    }
                    ASSERT_EQ(st, DAXO_STS_NO_ERR) << name;
                    for (int i = off; i < n; ++i)
                        EXPECT_EQ((long long)got[i], (long long)want[i])
                            << name << " source " << double(vals[i]) << " scale 2^" << c << " mode " << mode
                            << " caller direction " << int(dir);
                }
            }
        }
    }
}

TEST(ScaledConvertFloat, CallerRoundingDirectionChangesNothing) {
    // the three cases first seen to depend on the caller's direction
    auto one = [](auto fn, auto v, int mode, double scale, RoundMode dir, auto want) {
        decltype(want) out = 0x5a;
        DaxoStatus st;
        {
            ScopedRoundMode g(dir);
            st = fn(&v, int(sizeof v), &out, int(sizeof out), DaxoiSize{1, 1}, mode, scale);
        }
        EXPECT_EQ(st, DAXO_STS_NO_ERR);
        EXPECT_EQ((long long)out, (long long)want) << "source " << double(v) << " direction " << int(dir);
    };
    const float a[] = {3.0f, 5.0f, 100.0f, 11.25f};
    const std::int32_t aw[] = {6, 10, 200, 22};
    // Scale 0.5 multiplies by 2: 3, 5 and 100 give 6, 10 and 200, and 11.25 gives 22.5, which mode
    // 0 truncates to 22 even under a downward direction.
    for (int i = 0; i < 4; ++i) one(DAXOI_Convert_32f32s_C1R_S, a[i], 0, 0.5, RoundMode::down, aw[i]);
    const double b[] = {5.0, 7.0, 9.0, 1.0};
    const std::uint8_t bw[] = {2, 4, 4, 0};
    // Scale 2 halves: 2.5, 3.5, 4.5 and 0.5 go to the even 2, 4, 4 and 0 under an upward
    // direction.
    for (int i = 0; i < 4; ++i) one(DAXOI_Convert_64f8u_C1R_S, b[i], 1, 2.0, RoundMode::up, bw[i]);
    // 11.25 * 2 = 22.5, which mode 2 takes away from zero to 23 under truncation.
    one(DAXOI_Convert_32f16u_C1R_S, 11.25f, 2, 0.5, RoundMode::toward_zero, std::uint16_t(23));

    check_directions<float, std::uint32_t>(DAXOI_Convert_32f32u_C1R_S, "32f32u");
    check_directions<float, std::int32_t>(DAXOI_Convert_32f32s_C1R_S, "32f32s");
    check_directions<float, std::uint8_t>(DAXOI_Convert_32f8u_C1R_S, "32f8u");
    check_directions<float, std::int8_t>(DAXOI_Convert_32f8s_C1R_S, "32f8s");
    check_directions<float, std::uint16_t>(DAXOI_Convert_32f16u_C1R_S, "32f16u");
    check_directions<float, std::int16_t>(DAXOI_Convert_32f16s_C1R_S, "32f16s");
    check_directions<double, std::uint8_t>(DAXOI_Convert_64f8u_C1R_S, "64f8u");
    check_directions<double, std::int8_t>(DAXOI_Convert_64f8s_C1R_S, "64f8s");
    check_directions<double, std::uint16_t>(DAXOI_Convert_64f16u_C1R_S, "64f16u");
    check_directions<double, std::int16_t>(DAXOI_Convert_64f16s_C1R_S, "64f16s");
}

TEST(ScaledConvertFloat, HandExamples) {
    auto one = [](auto fn, auto v, int mode, double scale, auto want) {
        decltype(want) out = 0x5a;
        EXPECT_EQ(fn(&v, int(sizeof v), &out, int(sizeof out), DaxoiSize{1, 1}, mode, scale), DAXO_STS_NO_ERR);
        EXPECT_EQ((long long)out, (long long)want) << "source " << double(v) << " mode " << mode << " scale " << scale;
    };
    // Scales 1.5, 0.75 and 1.0 leave 2.5 unshifted, so only the mode acts: truncation gives 2,
    // even rounding 2, and mode 2 gives 3.
    one(DAXOI_Convert_32f32s_C1R_S, 2.5f, 0, 1.5, 2);
    one(DAXOI_Convert_32f32s_C1R_S, 2.5f, 1, 0.75, 2);
    one(DAXOI_Convert_32f32s_C1R_S, 2.5f, 2, 1.0, 3);
    // Scale 0.5 doubles 1.25 to 2.5, an even tie to 2.
    one(DAXOI_Convert_32f32s_C1R_S, 1.25f, 1, 0.5, 2);
    one(DAXOI_Convert_32f32s_C1R_S, 5.0f, 2, -0.5, 5);  // -0.5 gives no shift
    // 4294967040 is the largest float below 2^32 and fits uint32 exactly; 2^32 saturates to
    // UINT32_MAX.
    one(DAXOI_Convert_32f32u_C1R_S, 4294967040.0f, 0, 1.0, 4294967040u);
    one(DAXOI_Convert_32f32u_C1R_S, 4294967296.0f, 0, 1.0, 4294967295u);
    one(DAXOI_Convert_32f32s_C1R_S, float(HUGE_VAL), 1, 0x1p150, 2147483647);  // inf stays inf in every column
    // Scale 2^-150 multiplies by 2^150, far past 255.
    one(DAXOI_Convert_32f8u_C1R_S, 1.0f, 0, 0x1p-150, std::uint8_t(255));
    // 131071 / 2 = 65535.5, an even tie to 65536, then saturated to 65535.
    one(DAXOI_Convert_32f16u_C1R_S, 131071.0f, 1, 2.0, std::uint16_t(65535));
    // 65535 / 256 = 255.996..., which rounds to 256.
    one(DAXOI_Convert_64f16u_C1R_S, 65535.0, 1, 256.0, std::uint16_t(256));
    // -127.5 goes away from zero to -128, which is still in range.
    one(DAXOI_Convert_64f8s_C1R_S, -127.5, 2, 1.0, std::int8_t(-128));
}

// Status order: 1, 2, 600, 602, 603, 605 (the mode last, for every scale).
TEST(ScaledConvertFloat, StatusOrderAndInPlace) {
    std::vector<float> src(16, 1.5f);
    std::vector<std::int16_t> dst(16, 0x77);
    auto call = [&](bool nullDst, int w, int ss, int ds, int mode) {
        return DAXOI_Convert_32f16s_C1R_S(src.data(), ss, nullDst ? nullptr : dst.data(), ds, DaxoiSize{w, 2}, mode,
                                          1.0);
    };
    // Float source, int16 destination, scale 1.0; each call fails the check after the last one
    // passed: null pointer, size, step, alignment of either step, step size, then the mode.
    EXPECT_EQ(call(true, 0, 0, 0, 3), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(call(false, 0, 0, 0, 3), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(call(false, 4, 16, 0, 3), DAXO_STS_STEP_ERR);
    EXPECT_EQ(call(false, 4, 19, 3, 3), DAXO_STS_STEP_ALIGN_ERR);  // 4*width + 3 is refused
    // A destination step of 9 is odd for int16.
    EXPECT_EQ(call(false, 4, 16, 9, 3), DAXO_STS_STEP_ALIGN_ERR);
    // 12 bytes of source are short of four floats.
    EXPECT_EQ(call(false, 4, 12, 8, 3), DAXO_STS_STEP_SIZE_ERR);
    // With valid steps, mode 3 is refused even at scale 1.0, unlike the integer sources.
    EXPECT_EQ(call(false, 4, 16, 8, 3), DAXO_STS_MODE_ERR);
    EXPECT_EQ(call(false, 4, 16, 8, -1), DAXO_STS_MODE_ERR);
    // No refused call wrote to the destination.
    for (auto v : dst) ASSERT_EQ(v, 0x77);
    std::vector<std::int8_t> s8(16, -128);
    std::vector<double> d64(16, 0.0);
    // The unscaled 8s64f form keeps the same order: 28 is not a multiple of 8.
    EXPECT_EQ(DAXOI_Convert_8s64f_C1R(s8.data(), 3, d64.data(), 28, DaxoiSize{3, 2}), DAXO_STS_STEP_ALIGN_ERR);
    // 16 bytes are short of three doubles.
    EXPECT_EQ(DAXOI_Convert_8s64f_C1R(s8.data(), 3, d64.data(), 16, DaxoiSize{3, 2}), DAXO_STS_STEP_SIZE_ERR);
    EXPECT_EQ(DAXOI_Convert_8s64f_C1R(s8.data(), 3, d64.data(), 24, DaxoiSize{3, 2}), DAXO_STS_NO_ERR);
    // d64[5] is row 1, column 2 with a 24-byte step, holding -128 converted.
    EXPECT_EQ(d64[5], -128.0);

    // In place equals out of place.
    std::mt19937 rng(5);
    for (int mode = 0; mode <= 2; ++mode)
        for (double scale : {1.0, 8.0, 0.125, 0x1p-140}) {
            // Three rows of 37 from the c = 3 value set, for each mode and for scales down to
            // 2^-140; out-of-place and in-place results must match bytewise.
            std::vector<float> buf = float_values<float, std::uint32_t>(3, rng);
            buf.resize(37 * 3);
            std::vector<std::uint32_t> out(buf.size());
            ASSERT_EQ(DAXOI_Convert_32f32u_C1R_S(buf.data(), 37 * 4, out.data(), 37 * 4, DaxoiSize{37, 3}, mode, scale),
                      DAXO_STS_NO_ERR);
            ASSERT_EQ(DAXOI_Convert_32f32u_C1IR_S(buf.data(), 37 * 4, DaxoiSize{37, 3}, mode, scale), DAXO_STS_NO_ERR);
            EXPECT_EQ(std::memcmp(buf.data(), out.data(), out.size() * 4), 0) << "mode " << mode << " scale " << scale;
        }
    // The in-place form also refuses mode 7.
    EXPECT_EQ(DAXOI_Convert_32f32u_C1IR_S(src.data(), 16, DaxoiSize{4, 1}, 7, 1.0), DAXO_STS_MODE_ERR);
}

}  // namespace
