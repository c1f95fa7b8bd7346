// SUM and AVG aggregates against an __int128 model that applies the stated
// overflow rule (same-sign operands, different-sign result, by wrapped
// arithmetic), plus the listed fixed cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "daxo_signal.h"

namespace {

// The __extension__ keyword keeps pedantic builds from warning about the compiler's __int128
// types, which the model needs so that 64-bit sums and 128-bit decimal sums can be computed
// without losing bits.
__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

// This is the largest magnitude the decimal range accepts, 10^38 - 1 as named where it is used
// below, built from a high and a low 64-bit word; a sum whose magnitude exceeds it must raise the
// overflow flag.
const u128 kMax38 = (u128(0x4B3B4CA85A86C47Aull) << 64) | 0x098A223FFFFFFFFFull;

// The reference result: sum is the wrapped accumulator, overflow latches at the first addition
// that breaks the sign rule, and count counts every unmasked row, including rows after the
// overflow.
struct Model {
    i128 sum = 0;
    bool overflow = false;
    int64_t count = 0;
};

// Wrapped addition at `bits` (64 or 128) with the sign rule.
Model model(const std::vector<i128>& rows, const std::vector<uint8_t>& mask, int bits) {
    // The rows are folded strictly left to right, because the overflow latch and the wrapped value
    // depend on order.
    Model m;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // An empty mask means no NULL rows. Any nonzero byte marks a NULL row, which is why
        // random_mask uses both 1 and 200.
        if (!mask.empty() && mask[i]) continue;
        ++m.count;
        // After overflow, rows are still counted but no longer added. For {INT64_MAX, 1, 5},
        // INT64_MAX + 1 wraps to INT64_MIN and sets the flag, and the 5 is skipped, so the sum
        // stays INT64_MIN.
        if (m.overflow) continue;
        i128 r;
        // The 64-bit path truncates both values to their low words, adds them as uint64_t for
        // defined wraparound, then reinterprets the result as int64_t and sign-extends it back.
        // This avoids signed-overflow undefined behaviour.
        if (bits == 64) r = i128(int64_t(uint64_t(u128(m.sum)) + uint64_t(u128(rows[i]))));
        else r = i128(u128(m.sum) + u128(rows[i]));
        // Overflow means both operands have the same sign and the result's sign differs, with zero
        // counted as non-negative. In 128 bits, -2^126 + -2^126 gives -2^127, which is still
        // negative, so no flag is set.
        if ((m.sum < 0) == (rows[i] < 0) && (r < 0) != (m.sum < 0)) m.overflow = true;
        // The wrapped result is stored even on the row that overflows, so the expected sum is the
        // value just after the first overflow.
        m.sum = r;
    }
    return m;
}

// |v| for every v, -2^127 included.
u128 magnitude(i128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); }

// The encoding is the low word of |v|, then the high word with bit 63 as the sign. Zero always
// comes out as {0, 0}, never negative zero.
DaxoDecimal128 sm(i128 v) {  // sign-magnitude of |v| < 2^127
    const bool neg = v < 0;
    const u128 mag = neg ? u128(-v) : u128(v);
    return {uint64_t(mag), uint64_t(mag >> 64) | (neg ? 0x8000000000000000ull : 0)};
}

// Mode 0 returns an empty vector, for which callers pass nullptr. Mode 2 marks every row NULL, and
// mode 1 marks about a third of the rows using the values 1 or 200. Each call draws from g, so the
// masks depend on call order.
std::vector<uint8_t> random_mask(std::mt19937_64& g, int n, int mode) {
    std::vector<uint8_t> m;
    if (mode == 0) return m;
    m.resize(n);
    for (auto& b : m) b = mode == 2 ? 1 : uint8_t((g() % 3 == 0) ? (g() % 2 ? 1 : 200) : 0);
    return m;
}

// Each size runs with no mask, a random mask and an all-NULL mask. With big set, the values span
// the whole int64 range and can overflow; otherwise they stay small.
TEST(AggSum, IntegersAgainstModel) {
    std::mt19937_64 g(7);
    for (int n : {1, 8, 13, 100, 1003})
        for (int mode : {0, 1, 2})
            for (int big : {0, 1}) {
                std::vector<int64_t> s64(n);
                std::vector<int32_t> s32(n);
                std::vector<i128> r64(n), r32(n);
                for (int i = 0; i < n; ++i) {
                    // g() % 2001 - 1000 keeps the small values in [-1000, 1000].
                    s64[i] = big ? int64_t(g()) : int64_t(g() % 2001) - 1000;
                    // int32 rows add into 64 bits: 1003 rows below 2^31 sum to under about 2.2e12,
                    // far below 2^63, so the flag must stay 0.
                    s32[i] = int32_t(g());
                    r64[i] = s64[i], r32[i] = s32[i];
                }
                const std::vector<uint8_t> mask = random_mask(g, n, mode);
                const uint8_t* mp = mask.empty() ? nullptr : mask.data();
                // Each output starts at a sentinel, so a call that leaves an output unwritten
                // fails the comparisons.
                uint8_t of = 9;
                int64_t sum = 1, count = -1;
                double dsum = 1;
                const Model m64 = model(r64, mask, 64);
                ASSERT_EQ(DAXOS_AggSum_64s(s64.data(), n, mp, &of, &sum), 0);
                EXPECT_EQ(sum, int64_t(m64.sum));
                EXPECT_EQ(of, m64.overflow ? 1 : 0);
                // The mean form returns the sum as a double plus the count rather than dividing,
                // so it follows the same 64-bit model.
                ASSERT_EQ(DAXOS_AggMean_64s(s64.data(), n, mp, &of, &dsum, &count), 0);
                // The double is the wrapped int64 sum converted, so after overflow the mean
                // reports the wrapped value.
                EXPECT_EQ(dsum, double(int64_t(m64.sum)));
                EXPECT_EQ(count, m64.count);
                // int32 rows are checked with the 64-bit model because they accumulate into int64.
                const Model m32 = model(r32, mask, 64);
                ASSERT_EQ(DAXOS_AggSum_32s(s32.data(), n, mp, &of, &sum), 0);
                EXPECT_EQ(sum, int64_t(m32.sum));
                EXPECT_EQ(of, 0);
                // Decimal64 rows: 128-bit sums never overflow here.
                DaxoDecimal128 d{1, 1};
                // The same int64 rows, read as decimal64 values, accumulate in 128 bits and come
                // back as a sign-magnitude DaxoDecimal128.
                ASSERT_EQ(DAXOS_AggMean_decimal64(s64.data(), n, mp, &of, &d, &count), 0);
                const Model md = model(r64, mask, 128);
                const DaxoDecimal128 want = sm(md.sum);
                EXPECT_TRUE(d.lo == want.lo && d.hi == want.hi);
                // 1003 rows below 2^63 sum to under 2^73, far below 10^38, so this range test
                // always expects 0 here.
                EXPECT_EQ(of, (magnitude(md.sum) > kMax38) ? 1 : 0);
                EXPECT_EQ(count, md.count);
            }
}

// The variable scale limits each magnitude to scale bits. At 126, pairs of same-signed 2^126 rows
// reach ±2^127, the edge of the 128-bit accumulator.
TEST(AggSum, Decimal128AgainstModel) {
    std::mt19937_64 g(8);
    for (int n : {1, 9, 64, 333})
        for (int mode : {0, 1})
            for (int scale : {20, 100, 126}) {
                std::vector<DaxoDecimal128> rows(n);
                std::vector<i128> r(n);
                for (int i = 0; i < n; ++i) {
                    // Shifting right by 128 - scale keeps at most scale significant bits; for
                    // scale 20 the shift is 108.
                    u128 mag = ((u128(g()) << 64) | g()) >> (127 - scale + 1);
                    // Forcing exactly 2^126 makes overflowing and boundary sums likely rather than
                    // rare.
                    if (scale == 126 && g() % 2) mag = u128(1) << 126;
                    const bool neg = g() % 2;
                    // The sign goes into bit 63 of hi. Magnitudes stay below 2^127, so that bit is
                    // free.
                    rows[i] = {uint64_t(mag), uint64_t(mag >> 64) | (neg ? 0x8000000000000000ull : 0)};
                    r[i] = neg ? -i128(mag) : i128(mag);
                }
                const std::vector<uint8_t> mask = random_mask(g, n, mode);
                const Model m = model(r, mask, 128);
                uint8_t of = 9;
                DaxoDecimal128 s{7, 7};
                int64_t count = 0;
                ASSERT_EQ(DAXOS_AggMean_decimal128(rows.data(), n, mask.empty() ? nullptr : mask.data(), &of, &s, &count), 0);
                EXPECT_EQ(count, m.count);
                // After a model overflow only the flag is checked. Otherwise the written words
                // must equal the model sum, with the flag set when its magnitude passes 10^38 - 1.
                if (!m.overflow) {
                    const DaxoDecimal128 want = sm(m.sum);
                    EXPECT_TRUE(s.lo == want.lo && s.hi == want.hi) << n << " " << scale;
                    EXPECT_EQ(of, (magnitude(m.sum) > kMax38) ? 1 : 0);
                } else {
                    EXPECT_EQ(of, 1);
                }
            }
}

TEST(AggSum, ListedCases) {
    uint8_t of;
    int64_t s, c;
    double d;
    // Both columns reach INT64_MIN with the flag set at the second row. In b, the later -1 would
    // bring the value back, but it neither clears the flag nor changes the sum.
    const int64_t a[3] = {INT64_MAX, 1, 5}, b[3] = {INT64_MAX, 1, -1};
    ASSERT_EQ(DAXOS_AggSum_64s(a, 3, nullptr, &of, &s), 0);
    EXPECT_EQ(of, 1);
    EXPECT_EQ(s, INT64_MIN);
    ASSERT_EQ(DAXOS_AggSum_64s(b, 3, nullptr, &of, &s), 0);
    EXPECT_EQ(of, 1);
    EXPECT_EQ(s, INT64_MIN);
    ASSERT_EQ(DAXOS_AggMean_64s(a, 3, nullptr, &of, &d, &c), 0);
    EXPECT_EQ(of, 1);
    EXPECT_EQ(c, 3);
    // The expected value is -2^63, the wrapped INT64_MIN as a double; the count still includes all
    // 3 rows.
    EXPECT_EQ(d, -9.223372036854775808e18);

    const int16_t h[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // When every row is NULL, the sum and count are 0, and the mean's double must be +0.0, not
    // -0.0.
    const uint8_t all[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    ASSERT_EQ(DAXOS_AggSum_16s(h, 9, all, &of, &s), 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(of, 0);
    ASSERT_EQ(DAXOS_AggMean_16s(h, 9, all, &of, &d, &c), 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(d, 0.0);
    EXPECT_FALSE(std::signbit(d));

    // The doubles are added in row order with no compensation. In f1, 1e16 + 1 is a tie at half an
    // ulp of 2 and rounds to the even 1e16, so the result is 0. In f2 it is 0 + 1 = 1. In f3, inf
    // + -inf is NaN and leaves the flag clear.
    const double f1[3] = {1e16, 1.0, -1e16}, f2[3] = {1e16, -1e16, 1.0}, f3[2] = {INFINITY, -INFINITY};
    ASSERT_EQ(DAXOS_AggSum_64f(f1, 3, nullptr, &of, &d), 0);
    EXPECT_EQ(d, 0.0);
    ASSERT_EQ(DAXOS_AggSum_64f(f2, 3, nullptr, &of, &d), 0);
    EXPECT_EQ(d, 1.0);
    ASSERT_EQ(DAXOS_AggMean_64f(f3, 2, nullptr, &of, &d, &c), 0);
    EXPECT_TRUE(std::isnan(d));
    EXPECT_EQ(of, 0);
    EXPECT_EQ(c, 2);

    DaxoDecimal128 r;
    // top holds the same words as kMax38, the largest value in range.
    const DaxoDecimal128 top = {0x098A223FFFFFFFFFull, 0x4B3B4CA85A86C47Aull};
    const DaxoDecimal128 p1[2] = {top, {1, 0}}, m1[2] = {top, {1, 0x8000000000000000ull}};
    // 10^38 - 1 + 1 leaves the range, so the flag is set, yet the carried sum is still written
    // with lo incremented.
    ASSERT_EQ(DAXOS_AggSum_decimal128(p1, 2, nullptr, &of, &r), 0);
    EXPECT_EQ(of, 1);
    EXPECT_EQ(r.hi, 0x4B3B4CA85A86C47Aull);
    EXPECT_EQ(r.lo, 0x098A224000000000ull);
    // top + (-1) stays in range, so the flag is clear.
    ASSERT_EQ(DAXOS_AggSum_decimal128(m1, 2, nullptr, &of, &r), 0);
    EXPECT_EQ(of, 0);
    // Two negative zeros sum to zero, which is written as positive {0, 0}.
    const DaxoDecimal128 nz[2] = {{0, 0x8000000000000000ull}, {0, 0x8000000000000000ull}};
    ASSERT_EQ(DAXOS_AggSum_decimal128(nz, 2, nullptr, &of, &r), 0);
    EXPECT_TRUE(r.lo == 0 && r.hi == 0 && of == 0);
    // -5 + 3 = -2, written as magnitude 2 with the sign bit.
    const DaxoDecimal128 ms[2] = {{5, 0x8000000000000000ull}, {3, 0}};
    ASSERT_EQ(DAXOS_AggSum_decimal128(ms, 2, nullptr, &of, &r), 0);
    EXPECT_TRUE(r.lo == 2 && r.hi == 0x8000000000000000ull && of == 0);
    // 2^126 + 2^126 reaches 2^127, which the 128-bit accumulator cannot hold, so the flag is set.
    const DaxoDecimal128 big[3] = {{0, 0x4000000000000000ull}, {0, 0x4000000000000000ull}, {5, 0}};
    ASSERT_EQ(DAXOS_AggSum_decimal128(big, 3, nullptr, &of, &r), 0);
    EXPECT_EQ(of, 1);
}

// Decimal sums at the ends of the 128-bit accumulator, through both the sum
// and the mean form: a sum of exactly -2^127 (no 128-bit overflow, but its
// magnitude has no sign-magnitude form) is out of range like its mirror;
// sums that pass 10^38 - 1 on the way and come back stay in range; sums past
// +-2^127 stop at the overflowing row. The model is the wrapped 128-bit
// addition with the sign rule, then the range test on the accumulator.
TEST(AggSum, Decimal128AtTheEndsOfTheAccumulator) {
    const i128 top = i128(kMax38);                   // 10^38 - 1
    const i128 p126 = i128(1) << 126, p127m1 = i128(~u128(0) >> 1);  // 2^126, 2^127 - 1
    const i128 half = top / 2 + 1;                   // 5 * 10^37
    // An empty mask in a case means nullptr is passed.
    struct Case { std::vector<i128> rows; std::vector<uint8_t> mask; };
    const Case cases[] = {
        {{-p126, -p126}, {}},                         // exactly -2^127
        {{p126, p126}, {}},                           // +2^127: the 128-bit addition overflows
        {{-top, -(p127m1 - top + 1)}, {}},            // -(10^38 - 1) - (2^127 - 10^38 + 1) = -2^127
        {{-top, -1}, {}},                             // -10^38
        {{top, 1}, {}},
        {{-top, 0, 5, -5}, {}},                       // in range at the end
        {{top, half, -top}, {}},                      // past 10^38 - 1 and back: in range
        {{-top, -half, top}, {}},
        {{-top, -top, top}, {}},                      // past -2^127: stops at the second row
        {{half, half, half, half, -half, -half, -half, -half}, {}},  // past +2^127 at the fourth row
        {{-p126, 7, -p126, -p126}, {0, 1, 0, 0}},     // -2^127 again, a NULL row in between
        {{-p126, -p126, 1}, {0, 0, 1}},
    };
    // Each case goes through both the sum and the mean entry points against one expectation.
    for (const Case& c : cases) {
        const int n = int(c.rows.size());
        std::vector<DaxoDecimal128> rows(n);
        for (int i = 0; i < n; ++i) {
            const u128 mag = magnitude(c.rows[i]);
            rows[i] = {uint64_t(mag), uint64_t(mag >> 64) | (c.rows[i] < 0 ? 0x8000000000000000ull : 0)};
        }
        const Model m = model(c.rows, c.mask, 128);
        const u128 mag = magnitude(m.sum);
        // A sum of exactly -2^127 has no model overflow, but its magnitude 2^127 exceeds kMax38,
        // so the flag is still expected.
        const uint8_t want_of = (m.overflow || mag > kMax38) ? 1 : 0;
        // The written words: the magnitude with the sign bit (-2^127 wraps to {0, 0}).
        const uint64_t want_lo = uint64_t(mag), want_hi = uint64_t(mag >> 64) ^ (m.sum < 0 ? 0x8000000000000000ull : 0);
        const uint8_t* mp = c.mask.empty() ? nullptr : c.mask.data();
        uint8_t of = 9;
        DaxoDecimal128 s{7, 7};
        int64_t count = -1;
        ASSERT_EQ(DAXOS_AggSum_decimal128(rows.data(), n, mp, &of, &s), 0);
        EXPECT_EQ(of, want_of) << "case " << (&c - cases);
        EXPECT_TRUE(s.lo == want_lo && s.hi == want_hi) << "case " << (&c - cases) << ": " << std::hex << s.hi << " " << s.lo;
        // The sentinels are reset so the mean call must write its own outputs.
        of = 9;
        s = {7, 7};
        ASSERT_EQ(DAXOS_AggMean_decimal128(rows.data(), n, mp, &of, &s, &count), 0);
        EXPECT_EQ(of, want_of) << "mean, case " << (&c - cases);
        EXPECT_TRUE(s.lo == want_lo && s.hi == want_hi) << "mean, case " << (&c - cases);
        // The count includes rows after an overflow, as in the model.
        EXPECT_EQ(count, m.count);
    }
    // The cases above as the fault showed them: -2^127 flagged, its mirror too.
    const DaxoDecimal128 neg[2] = {{0, 0xC000000000000000ull}, {0, 0xC000000000000000ull}};
    const DaxoDecimal128 pos[2] = {{0, 0x4000000000000000ull}, {0, 0x4000000000000000ull}};
    // The flag starts at 0, so only a written 1 passes. neg holds -2^126 twice and pos holds
    // +2^126 twice.
    uint8_t of = 0;
    DaxoDecimal128 r{7, 7};
    ASSERT_EQ(DAXOS_AggSum_decimal128(neg, 2, nullptr, &of, &r), 0);
    EXPECT_EQ(of, 1);
    of = 0;
    ASSERT_EQ(DAXOS_AggSum_decimal128(pos, 2, nullptr, &of, &r), 0);
    EXPECT_EQ(of, 1);
}

// The size check returns 2 for zero rows, and null pointers return 1. The null check wins over the
// size check, as with n = 0 and a null count. Outputs stay untouched on both errors.
TEST(AggSum, Checks) {
    const int64_t a[1] = {1};
    uint8_t of = 9;
    int64_t s = 9, c = 9;
    double d = 9;
    EXPECT_EQ(DAXOS_AggSum_64s(a, 0, nullptr, &of, &s), 2);
    EXPECT_EQ(DAXOS_AggSum_64s(a, 1, nullptr, nullptr, &s), 1);
    EXPECT_EQ(DAXOS_AggSum_64s(nullptr, 1, nullptr, &of, &s), 1);
    EXPECT_EQ(DAXOS_AggMean_64s(a, 0, nullptr, &of, &d, nullptr), 1);
    EXPECT_EQ(DAXOS_AggMean_64s(a, 0, nullptr, &of, &d, &c), 2);
    EXPECT_EQ(DAXOS_AggMean_64f(reinterpret_cast<const double*>(a), 1, nullptr, &of, nullptr, &c), 1);
    EXPECT_TRUE(of == 9 && s == 9 && c == 9 && d == 9);
}

}  // namespace
