// MAX and MIN aggregates against exact references over the accepted rows:
// integers and __int128 decimals by value, doubles with any NaN giving NaN
// and +0 above -0, booleans as truth values, varchar as unsigned strings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "daxo_signal.h"

namespace {

// The __extension__ keyword keeps pedantic builds from warning about __int128, which holds decoded
// decimal values for comparison.
__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

// This decodes sign-magnitude into an i128. -0 decodes to 0, so comparisons treat both zeros as
// equal.
i128 dec(const DaxoDecimal128& d) {
    const i128 m = i128((u128(d.hi & 0x7FFFFFFFFFFFFFFFull) << 64) | d.lo);
    return (d.hi >> 63) ? -m : m;
}

// Mode 0 gives all zeros, but callers pass nullptr instead. Mode 1 marks about a third of the rows
// with a byte from 1 to 255, and mode 2 marks every row.
std::vector<uint8_t> mask_of(std::mt19937_64& g, int n, int mode) {
    std::vector<uint8_t> m(n, 0);
    for (auto& b : m) b = mode == 2 ? 1 : (mode == 1 && g() % 3 == 0) ? uint8_t(1 + g() % 255) : 0;
    return m;
}

// start is returned when no row is accepted. Otherwise the first accepted row seeds the result
// whatever its value. +0 beats -0 for max and loses for min, and any accepted NaN makes the result
// NaN.
double ref_double(bool isMax, const std::vector<double>& v, const std::vector<uint8_t>& m, double start) {
    bool any = false, nan = false;
    double r = start;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (m[i]) continue;
        if (std::isnan(v[i])) nan = true;
        if (!any) r = v[i];
        else if (isMax ? (v[i] > r || (v[i] == 0 && r == 0 && !std::signbit(v[i]))) : (v[i] < r || (v[i] == 0 && r == 0 && std::signbit(v[i])))) r = v[i];
        any = true;
    }
    return nan ? std::numeric_limits<double>::quiet_NaN() : r;
}

TEST(AggMinMax, AgainstReferences) {
    std::mt19937_64 g(11);
    const double sp[] = {NAN, INFINITY, -INFINITY, 0.0, -0.0, 1.5, -2.5};
    for (int n : {1, 7, 8, 9, 16, 23, 200})
        for (int mode : {0, 1, 2})
            for (int withNan : {0, 1}) {
                std::vector<uint8_t> m = mask_of(g, n, mode);
                const uint8_t* mp = mode == 0 ? nullptr : m.data();
                std::vector<int64_t> s64(n);
                std::vector<int16_t> s16(n);
                std::vector<double> d(n);
                std::vector<DaxoDecimal128> q(n);
                std::vector<uint8_t> b(n);
                for (int i = 0; i < n; ++i) {
                    s64[i] = int64_t(g());
                    s16[i] = int16_t(g());
                    // About a third of the rows take ±0, 1.5 or -2.5 from sp[3..6]. The rest are
                    // multiples of 1/8 in [-125, 124.875].
                    d[i] = (g() % 3 == 0) ? sp[3 + g() % 4] : double(int64_t(g() % 2000) - 1000) / 8;
                    // With withNan set, about a fifth of the rows become NaN or ±inf from
                    // sp[0..2].
                    if (withNan && g() % 5 == 0) d[i] = sp[g() % 3];
                    // The high word keeps 62 bits plus a random sign, so magnitudes stay below
                    // 2^126.
                    q[i] = {g(), (g() & 0x3FFFFFFFFFFFFFFFull) | ((g() % 2) << 63)};
                    if (g() % 4 == 0) q[i].hi &= 0x8000000000000000ull, q[i].lo = 0;  // zeros of both signs
                    // The bool bytes are 0, 1 or 2, and 2 must count as true.
                    b[i] = uint8_t(g() % 3 == 0 ? 0 : g() % 3);
                }
                for (bool isMax : {true, false}) {
                    SCOPED_TRACE(testing::Message() << n << " mode " << mode << " max " << isMax);
                    bool any = false;
                    // These starts are the expected results when every row is NULL: the extreme on
                    // the opposite side, 0 for MAX of bool, and 1 for MIN of bool.
                    int64_t r64 = isMax ? INT64_MIN : INT64_MAX;
                    int16_t r16 = isMax ? INT16_MIN : INT16_MAX;
                    i128 rq = 0;
                    uint8_t rb = isMax ? 0 : 1;
                    // lim equals 10^38 - 1, so an all-NULL decimal MAX expects -lim and MIN
                    // expects +lim.
                    const i128 lim = i128((u128(0x4B3B4CA85A86C47Aull) << 64) | 0x098A223FFFFFFFFFull);
                    rq = isMax ? -lim : lim;
                    for (int i = 0; i < n; ++i) {
                        if (m[i]) continue;
                        const uint8_t t = b[i] != 0;
                        // The first accepted row seeds every reference, so the starting extremes
                        // never take part in a comparison.
                        if (!any) r64 = s64[i], r16 = s16[i], rq = dec(q[i]), rb = t;
                        r64 = isMax ? std::max(r64, s64[i]) : std::min(r64, s64[i]);
                        r16 = isMax ? std::max(r16, s16[i]) : std::min(r16, s16[i]);
                        rq = isMax ? std::max(rq, dec(q[i])) : std::min(rq, dec(q[i]));
                        rb = isMax ? std::max(rb, t) : std::min(rb, t);
                        any = true;
                    }
                    int64_t o64;
                    int16_t o16;
                    double od;
                    DaxoDecimal128 oq;
                    uint8_t ob;
                    ASSERT_EQ(isMax ? DAXOS_AggMax_64s(s64.data(), n, mp, &o64) : DAXOS_AggMin_64s(s64.data(), n, mp, &o64), 0);
                    EXPECT_EQ(o64, r64);
                    ASSERT_EQ(isMax ? DAXOS_AggMax_16s(s16.data(), n, mp, &o16) : DAXOS_AggMin_16s(s16.data(), n, mp, &o16), 0);
                    EXPECT_EQ(o16, r16);
                    ASSERT_EQ(isMax ? DAXOS_AggMax_bool(b.data(), n, mp, &ob) : DAXOS_AggMin_bool(b.data(), n, mp, &ob), 0);
                    EXPECT_EQ(ob, rb);
                    ASSERT_EQ(isMax ? DAXOS_AggMax_decimal128(q.data(), n, mp, &oq) : DAXOS_AggMin_decimal128(q.data(), n, mp, &oq), 0);
                    EXPECT_EQ(dec(oq), rq);
                    // A zero result must be written as positive {0, 0}, even when the chosen row
                    // was -0.
                    if (rq == 0) {
                        EXPECT_TRUE(oq.lo == 0 && oq.hi == 0);
                    }
                    ASSERT_EQ(isMax ? DAXOS_AggMax_64f(d.data(), n, mp, &od) : DAXOS_AggMin_64f(d.data(), n, mp, &od), 0);
                    const double rd = ref_double(isMax, d, m, isMax ? -1.7976931348623157e308 : 1.7976931348623157e308);
                    if (std::isnan(rd)) {
                        EXPECT_TRUE(std::isnan(od));
                    } else {
                        // Comparing signbit tells +0 from -0, which == alone cannot.
                        EXPECT_TRUE(od == rd && std::signbit(od) == std::signbit(rd)) << od << " " << rd;
                    }
                }
            }
}

// Every length up to two blocks of rows and a bit, one extreme row (for
// doubles also a NaN) at every position, and one NULL row at every position:
// the rows of whole unmasked blocks and the others meet in one result.
TEST(AggMinMax, BlockBoundaries) {
    // hot of -1 means no extreme row. nul of -2 passes no mask, -1 passes an all-valid mask, and
    // otherwise row nul is NULL.
    std::mt19937_64 g(5);
    for (int n = 1; n <= 33; ++n)  // an empty column is a size error
        for (int hot = -1; hot < n; ++hot)
            for (int nul = -2; nul < n; ++nul) {
                std::vector<uint8_t> m(std::size_t(n) + 1, 0);
                if (nul >= 0) m[nul] = uint8_t(1 + g() % 255);
                const uint8_t* mp = nul == -2 ? nullptr : m.data();
                for (bool isMax : {true, false}) {
                    SCOPED_TRACE(testing::Message() << n << " hot " << hot << " null " << nul << " max " << isMax);
                    std::vector<int16_t> s16(n + 1);
                    std::vector<int32_t> s32(n + 1);
                    std::vector<double> d(n + 1);
                    std::vector<uint8_t> b(n + 1);
                    for (int i = 0; i < n; ++i) {
                        s16[i] = int16_t(int(g() % 200) - 100);
                        s32[i] = int32_t(g() % 2000) - 1000;
                        d[i] = double(int(g() % 200) - 100) / 4;
                        // For MAX every bool starts false and for MIN every bool starts true, so
                        // only the hot row can change the result.
                        b[i] = isMax ? 0 : uint8_t(1 + g() % 3);
                    }
                    if (hot >= 0) {
                        s16[hot] = isMax ? INT16_MAX : INT16_MIN;
                        s32[hot] = isMax ? INT32_MAX : INT32_MIN;
                        // The parity of n + hot alternates between NaN and the infinity on the
                        // tested side, so both reach every position.
                        d[hot] = (n + hot) % 2 ? NAN : (isMax ? INFINITY : -INFINITY);
                        b[hot] = isMax ? uint8_t(1 + g() % 255) : 0;
                    }
                    bool any = false;
                    int16_t r16 = isMax ? INT16_MIN : INT16_MAX;
                    int32_t r32 = isMax ? INT32_MIN : INT32_MAX;
                    uint8_t rb = isMax ? 0 : 1;
                    for (int i = 0; i < n; ++i) {
                        if (m[i]) continue;
                        const uint8_t t = b[i] != 0;
                        if (!any) r16 = s16[i], r32 = s32[i], rb = t;
                        r16 = isMax ? std::max(r16, s16[i]) : std::min(r16, s16[i]);
                        r32 = isMax ? std::max(r32, s32[i]) : std::min(r32, s32[i]);
                        rb = isMax ? std::max(rb, t) : std::min(rb, t);
                        any = true;
                    }
                    int16_t o16;
                    int32_t o32;
                    double od;
                    uint8_t ob;
                    ASSERT_EQ(isMax ? DAXOS_AggMax_16s(s16.data(), n, mp, &o16) : DAXOS_AggMin_16s(s16.data(), n, mp, &o16), 0);
                    EXPECT_EQ(o16, r16);
                    ASSERT_EQ(isMax ? DAXOS_AggMax_32s(s32.data(), n, mp, &o32) : DAXOS_AggMin_32s(s32.data(), n, mp, &o32), 0);
                    EXPECT_EQ(o32, r32);
                    ASSERT_EQ(isMax ? DAXOS_AggMax_bool(b.data(), n, mp, &ob) : DAXOS_AggMin_bool(b.data(), n, mp, &ob), 0);
                    EXPECT_EQ(ob, rb);
                    ASSERT_EQ(isMax ? DAXOS_AggMax_64f(d.data(), n, mp, &od) : DAXOS_AggMin_64f(d.data(), n, mp, &od), 0);
                    // ref_double indexes the mask by row, so both vectors are trimmed to exactly n
                    // elements.
                    std::vector<uint8_t> mv(m.begin(), m.begin() + n);
                    const double rd = ref_double(isMax, std::vector<double>(d.begin(), d.begin() + n), mv,
                                                 isMax ? -1.7976931348623157e308 : 1.7976931348623157e308);
                    if (std::isnan(rd)) {
                        EXPECT_TRUE(std::isnan(od));
                    } else {
                        EXPECT_TRUE(od == rd && std::signbit(od) == std::signbit(rd)) << od << " " << rd;
                    }
                }
            }
}

TEST(AggMinMax, ListedCases) {
    const double ninf[1] = {-INFINITY};
    const uint8_t z[16] = {}, all[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    double r;
    // The first accepted row is -inf, and it is returned as is.
    ASSERT_EQ(DAXOS_AggMax_64f(ninf, 1, z, &r), 0);
    EXPECT_EQ(r, -INFINITY);  // the first accepted row, not the lowest finite value
    // With every row NULL, the result is the lowest finite double.
    ASSERT_EQ(DAXOS_AggMax_64f(ninf, 1, all, &r), 0);
    EXPECT_EQ(r, -1.7976931348623157e308);
    const double a[2] = {1.0, NAN}, b2[2] = {NAN, 1.0};
    ASSERT_EQ(DAXOS_AggMax_64f(a, 2, z, &r), 0);
    EXPECT_TRUE(std::isnan(r));
    ASSERT_EQ(DAXOS_AggMax_64f(b2, 2, z, &r), 0);
    EXPECT_TRUE(std::isnan(r));  // an accepted NaN stays

    // -5 and -0 give a maximum of zero, written with the sign bit cleared.
    DaxoDecimal128 q;
    const DaxoDecimal128 d1[2] = {{5, 0x8000000000000000ull}, {0, 0x8000000000000000ull}};
    ASSERT_EQ(DAXOS_AggMax_decimal128(d1, 2, nullptr, &q), 0);
    EXPECT_TRUE(q.lo == 0 && q.hi == 0);
    // -7 and -3 give a maximum of -3, which keeps its sign bit.
    const DaxoDecimal128 d2[2] = {{7, 0x8000000000000000ull}, {3, 0x8000000000000000ull}};
    ASSERT_EQ(DAXOS_AggMax_decimal128(d2, 2, z, &q), 0);
    EXPECT_TRUE(q.lo == 3 && q.hi == 0x8000000000000000ull);
    // With every row NULL, MIN returns +(10^38 - 1).
    ASSERT_EQ(DAXOS_AggMin_decimal128(d2, 2, all, &q), 0);
    EXPECT_TRUE(q.lo == 0x098A223FFFFFFFFFull && q.hi == 0x4B3B4CA85A86C47Aull);

    // Only row 0 is true. Masking rows 0 to 7 leaves only false rows, so MAX is 0.
    uint8_t bv[16] = {1};
    uint8_t m16[16] = {1, 1, 1, 1, 1, 1, 1, 1};
    uint8_t o;
    ASSERT_EQ(DAXOS_AggMax_bool(bv, 16, z, &o), 0);
    EXPECT_EQ(o, 1);
    ASSERT_EQ(DAXOS_AggMax_bool(bv, 16, m16, &o), 0);
    EXPECT_EQ(o, 0);
    // The false row is the ninth, so MIN must reach it.
    uint8_t nine[9] = {1, 1, 1, 1, 1, 1, 1, 1, 0};
    ASSERT_EQ(DAXOS_AggMin_bool(nine, 9, nullptr, &o), 0);
    EXPECT_EQ(o, 0);
    // The byte 2 is true, so MIN is 1.
    uint8_t twos[3] = {2, 2, 2};
    ASSERT_EQ(DAXOS_AggMin_bool(twos, 3, nullptr, &o), 0);
    EXPECT_EQ(o, 1);
}

// Rows are packed into one buffer with cumulative offsets. A NUL is appended so the buffer is
// never empty. When the length written is 0, the first destination byte is shown to prove nothing
// was written.
TEST(AggMinMax, Varchar) {
    auto run = [](bool isMax, const std::vector<std::string>& rows) {
        std::string data;
        std::vector<int32_t> off{0};
        for (const auto& s : rows) data += s, off.push_back(int32_t(data.size()));
        data += '\0';
        std::string dst(16, '#');
        int n = -1;
        const auto* p = reinterpret_cast<const uint8_t*>(data.data());
        auto* d = reinterpret_cast<uint8_t*>(dst.data());
        EXPECT_EQ(isMax ? DAXOS_AggMax_varchar(p, off.data(), int(rows.size()), d, &n)
                        : DAXOS_AggMin_varchar(p, off.data(), int(rows.size()), d, &n), 0);
        return n == 0 ? std::string("<empty>") + dst.substr(0, 1) : dst.substr(0, n);
    };
    // The comparison is byte-wise with a prefix ranking lower: "ab" < "abc" < "b".
    EXPECT_EQ(run(true, {"ab", "abc", "b"}), "b");
    EXPECT_EQ(run(false, {"ab", "abc", "b"}), "ab");
    // The empty string is the minimum, and it leaves the destination bytes untouched.
    EXPECT_EQ(run(false, {"", "a"}), "<empty>#");
    EXPECT_EQ(run(true, {"", "a"}), "a");
    EXPECT_EQ(run(true, {"", ""}), "<empty>#");
    // Bytes compare unsigned, so 0xC3 ranks above 'A'.
    EXPECT_EQ(run(true, {"\xC3", "A"}), "\xC3");
}

// A null result pointer returns 1 and zero rows return 2. Outputs and the destination keep their
// sentinels.
TEST(AggMinMax, Checks) {
    const int64_t a[1] = {4};
    int64_t r = 9;
    const int32_t off[2] = {0, 1};
    const uint8_t data[1] = {1};
    uint8_t dst[1] = {7};
    int n = 5;
    EXPECT_EQ(DAXOS_AggMax_64s(a, 0, nullptr, nullptr), 1);
    EXPECT_EQ(DAXOS_AggMax_64s(a, 0, nullptr, &r), 2);
    EXPECT_EQ(DAXOS_AggMin_varchar(data, off, 1, dst, nullptr), 1);
    EXPECT_EQ(DAXOS_AggMin_varchar(data, off, 0, dst, &n), 2);
    EXPECT_TRUE(r == 9 && n == 5 && dst[0] == 7);
}

}  // namespace
