// Column hashes against the published XXH64 values, a plain byte-wise
// reference of the algorithm, the stated mixing formula and the NULL-row rule.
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

// ---- plain XXH64 (seed 0), written from the published description ------------
const uint64_t P1 = 11400714785074694791ull, P2 = 14029467366897019727ull, P3 = 1609587929392839161ull,
               P4 = 9650029242287828579ull, P5 = 2870177450012600261ull;
// Every call uses a count from 1 to 31.
uint64_t rol(uint64_t x, unsigned r) { return (x << r) | (x >> (64 - r)); }
// The bytes are read little-endian whatever the host order, highest byte first into the low end;
// {0x01, 0x02} with 2 bytes gives 0x0201.
uint64_t le(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int b = bytes - 1; b >= 0; --b) v = (v << 8) | p[b];
    return v;
}
// One accumulator round, all modulo 2^64: add lane * P2, rotate left 31, then multiply by P1.
uint64_t step(uint64_t acc, uint64_t lane) {
    acc += lane * P2;
    acc = rol(acc, 31);
    return acc * P1;
}
// Inputs of 32 bytes or more run four accumulators over 32-byte stripes and merge them; shorter
// inputs start from P5. Then the full length is added, and the leftover 8-, 4- and 1-byte pieces
// are folded in before the final avalanche.
uint64_t ref_xxh64(const uint8_t* p, std::size_t n) {
    std::size_t i = 0;
    uint64_t h;
    if (n >= 32) {
        // These are the seed-0 starting values; 0 - P1 wraps modulo 2^64.
        uint64_t acc[4] = {P1 + P2, P2, 0, 0 - P1};
        while (i + 32 <= n) {
            for (int a = 0; a < 4; ++a) acc[a] = step(acc[a], le(p + i + 8 * a, 8));
            i += 32;
        }
        // The four accumulators are combined with different rotations, then each is folded in
        // again through step and a multiply-add.
        h = rol(acc[0], 1) + rol(acc[1], 7) + rol(acc[2], 12) + rol(acc[3], 18);
        for (int a = 0; a < 4; ++a) {
            h ^= step(0, acc[a]);
            h = h * P1 + P4;
        }
    } else {
        h = P5;
    }
    // This adds the whole input length, not the count of remaining bytes.
    h += n;
    while (i + 8 <= n) {
        h ^= step(0, le(p + i, 8));
        h = rol(h, 27) * P1 + P4;
        i += 8;
    }
    if (i + 4 <= n) {
        h ^= le(p + i, 4) * P1;
        h = rol(h, 23) * P2 + P3;
        i += 4;
    }
    while (i < n) {
        // p[i] promotes and multiplies as uint64_t because P5 is uint64_t.
        h ^= p[i] * P5;
        h = rol(h, 11) * P1;
        ++i;
    }
    // The final avalanche, so that every input bit reaches every output bit.
    h ^= h >> 33;
    h *= P2;
    h ^= h >> 29;
    h *= P3;
    h ^= h >> 32;
    return h;
}
// This equals step(0, v), the expected hash of fixed-width values. mix(0) is 0, so zero hashes to
// 0.
uint64_t mix(uint64_t v) { return rol(v * P2, 31) * P1; }

// This hashes a one-row varchar column with offsets {0, size}. An empty string passes a dummy byte
// so the data pointer is never null, since Checks shows that null data returns 1.
uint64_t varchar_one(const std::string& s) {
    const int32_t off[2] = {0, int32_t(s.size())};
    uint64_t h = 0;
    const uint8_t dummy = 0;
    EXPECT_EQ(DAXOS_Hash_varchar(s.empty() ? &dummy : reinterpret_cast<const uint8_t*>(s.data()), off, 1, nullptr, &h), 0);
    return h;
}

TEST(Hash, PublishedXxh64Values) {
    EXPECT_EQ(varchar_one(""), 0xEF46DB3751D8E999ull);
    EXPECT_EQ(varchar_one("abc"), 0x44BC2CF5AD770999ull);
    EXPECT_EQ(varchar_one("Nobody inspects the spammish repetition"), 0xFBCEA83C8A378BF1ull);
    const uint8_t* e = reinterpret_cast<const uint8_t*>("");
    EXPECT_EQ(ref_xxh64(e, 0), 0xEF46DB3751D8E999ull);
}

// The buffer covers the last row's end: shift 7 plus 0 + 1 + ... + 100 = 5057 bytes.
TEST(Hash, VarcharEveryLengthAndOffset) {
    std::mt19937_64 g(1);
    std::vector<uint8_t> data(8 + 101 * 101);
    for (auto& b : data) b = uint8_t(g());
    // Rows of lengths 0..100, each shifted to every offset 0..7 in turn.
    for (int shift = 0; shift < 8; ++shift) {
        std::vector<int32_t> off(102);
        off[0] = shift;
        // Row n holds n bytes starting where row n - 1 ended. Each shift moves every start, so
        // lengths 0 to 100 are checked at every start alignment.
        for (int n = 0; n <= 100; ++n) off[n + 1] = off[n] + n;
        std::vector<uint64_t> h(101);
        ASSERT_EQ(DAXOS_Hash_varchar(data.data(), off.data(), 101, nullptr, h.data()), 0);
        for (int n = 0; n <= 100; ++n) ASSERT_EQ(h[n], ref_xxh64(data.data() + off[n], n)) << n << " " << shift;
    }
    // Decreasing offsets: an empty row.
    const int32_t bad[3] = {5, 2, 2};
    uint64_t h2[2];
    ASSERT_EQ(DAXOS_Hash_varchar(data.data(), bad, 2, nullptr, h2), 0);
    EXPECT_EQ(h2[0], 0xEF46DB3751D8E999ull);
    EXPECT_EQ(h2[1], 0xEF46DB3751D8E999ull);
}

TEST(Hash, FixedWidthMixers) {
    std::mt19937_64 g(2);
    const int n = 37;
    std::vector<int16_t> s16(n);
    std::vector<int32_t> s32(n);
    std::vector<int64_t> s64(n);
    for (int i = 0; i < n; ++i) s16[i] = int16_t(g()), s32[i] = int32_t(g()), s64[i] = int64_t(g());
    // -1 in 16 and 64 bits must hash alike, which shows that 16-bit values are sign-extended
    // before mixing. The 32-bit zero must hash to 0.
    s16[0] = -1, s32[0] = 0, s64[0] = -1;
    std::vector<uint64_t> h(n);
    ASSERT_EQ(DAXOS_Hash_16s(s16.data(), n, nullptr, h.data()), 0);
    for (int i = 0; i < n; ++i) ASSERT_EQ(h[i], mix(uint64_t(int64_t(s16[i]))));
    const uint64_t minus_one = h[0];
    ASSERT_EQ(DAXOS_Hash_32s(s32.data(), n, nullptr, h.data()), 0);
    for (int i = 0; i < n; ++i) ASSERT_EQ(h[i], mix(uint64_t(int64_t(s32[i]))));
    EXPECT_EQ(h[0], 0u);
    ASSERT_EQ(DAXOS_Hash_64s(s64.data(), n, nullptr, h.data()), 0);
    for (int i = 0; i < n; ++i) ASSERT_EQ(h[i], mix(uint64_t(s64[i])));
    EXPECT_EQ(h[0], minus_one);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A signalling NaN and a negative NaN carrying a payload join the plain NaNs, so every NaN
    // encoding is expected to hash to the single constant below.
    uint64_t snan_bits = 0x7FF0000000000001ull, neg_payload = 0xFFF8000000001234ull;
    double snan, negp;
    std::memcpy(&snan, &snan_bits, 8);
    std::memcpy(&negp, &neg_payload, 8);
    const double d[] = {nan, -nan, snan, negp, 0.0, -0.0, INFINITY, -INFINITY, 1.5, -2.25e300};
    uint64_t hd[10];
    ASSERT_EQ(DAXOS_Hash_64f(d, 10, nullptr, hd), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hd[i], 0xA7551CC48D5C0000ull) << i;
    EXPECT_EQ(hd[4], 0u);
    // -0.0 hashes from its raw bits, only the sign bit, so unlike +0.0 it is nonzero.
    EXPECT_NE(hd[5], 0u);
    for (int i = 5; i < 10; ++i) {
        uint64_t b;
        std::memcpy(&b, &d[i], 8);
        EXPECT_EQ(hd[i], mix(b)) << i;
    }

    // The byte 2 hashes like 1, so any nonzero byte counts as true.
    const uint8_t bools[3] = {1, 0, 2};
    uint64_t hb[3];
    ASSERT_EQ(DAXOS_Hash_bool(bools, 3, nullptr, hb), 0);
    EXPECT_EQ(hb[0], 1231u);
    EXPECT_EQ(hb[1], 1237u);
    EXPECT_EQ(hb[2], 1231u);

    std::vector<uint64_t> hc(n);
    // decimal64 hashes are the row's raw 64 bits, unchanged.
    ASSERT_EQ(DAXOS_Hash_decimal64(s64.data(), n, nullptr, hc.data()), 0);
    EXPECT_EQ(std::memcmp(hc.data(), s64.data(), n * 8), 0);
}

// The sign bit is cleared before hashing, so v and -v, including ±0, collide. The hash is XXH64 of
// the low word's bytes XOR XXH64 of the high word's bytes.
TEST(Hash, Decimal128IgnoresSign) {
    const DaxoDecimal128 v[] = {{5, 0}, {5, 0x8000000000000000ull}, {0, 0}, {0, 0x8000000000000000ull},
                                {0x098A223FFFFFFFFFull, 0x4B3B4CA85A86C47Aull}, {0x0123456789ABCDEFull, 0xFEDCBA9876543210ull}};
    uint64_t h[6];
    ASSERT_EQ(DAXOS_Hash_decimal128(v, 6, nullptr, h), 0);
    EXPECT_EQ(h[0], h[1]);
    EXPECT_EQ(h[2], h[3]);
    for (int i = 0; i < 6; ++i) {
        uint8_t lo[8], hi[8];
        const uint64_t hm = v[i].hi & 0x7FFFFFFFFFFFFFFFull;
        for (int b = 0; b < 8; ++b) lo[b] = uint8_t(v[i].lo >> (8 * b)), hi[b] = uint8_t(hm >> (8 * b));
        EXPECT_EQ(h[i], ref_xxh64(lo, 8) ^ ref_xxh64(hi, 8)) << i;
    }
}

// NULL rows, marked by 1 or 255, must keep the prefilled output. Lengths around 8 and 16 mix
// masked and unmasked groups.
TEST(Hash, NullRowsUntouched) {
    std::mt19937_64 g(3);
    for (int len : {1, 7, 8, 9, 16, 19, 64, 67}) {
        std::vector<int32_t> src(len);
        std::vector<uint8_t> mask(len);
        for (int i = 0; i < len; ++i) {
            src[i] = int32_t(g());
            const unsigned r = unsigned(g() % 4);
            mask[i] = r == 0 ? 1 : r == 1 ? 255 : 0;
        }
        if (len >= 16) std::fill(mask.begin() + 8, mask.begin() + 16, 0);  // one all-valid block
        std::vector<uint64_t> h(len, 0x1111);
        ASSERT_EQ(DAXOS_Hash_32s(src.data(), len, mask.data(), h.data()), 0);
        for (int i = 0; i < len; ++i) ASSERT_EQ(h[i], mask[i] ? 0x1111u : mix(uint64_t(int64_t(src[i])))) << len << " " << i;
        std::vector<int32_t> off(len + 1);
        // Offsets i to i + 1 make varchar row i the single byte i of the int32 buffer, not element
        // i.
        for (int i = 0; i <= len; ++i) off[i] = i;
        std::fill(h.begin(), h.end(), 0x2222);
        ASSERT_EQ(DAXOS_Hash_varchar(reinterpret_cast<const uint8_t*>(src.data()), off.data(), len, mask.data(), h.data()), 0);
        for (int i = 0; i < len; ++i)
            ASSERT_EQ(h[i], mask[i] ? 0x2222u : ref_xxh64(reinterpret_cast<const uint8_t*>(src.data()) + i, 1)) << i;
    }
}

TEST(Hash, Combine) {
    std::mt19937_64 g(4);
    const int n = 21;
    std::vector<uint64_t> a(n), b(n), d(n), z(n, 0);
    for (int i = 0; i < n; ++i) a[i] = g(), b[i] = g();
    ASSERT_EQ(DAXOS_CombineHash(a.data(), b.data(), n, d.data()), 0);
    // The combination is a * 31 + b modulo 2^64, so a zero first input yields b.
    for (int i = 0; i < n; ++i) ASSERT_EQ(d[i], a[i] * 31 + b[i]);
    ASSERT_EQ(DAXOS_CombineHash(z.data(), b.data(), n, d.data()), 0);
    EXPECT_EQ(d, b);
    std::vector<uint64_t> a2 = a;
    // The destination may alias the first input and give the same results.
    ASSERT_EQ(DAXOS_CombineHash(a2.data(), b.data(), n, a2.data()), 0);
    for (int i = 0; i < n; ++i) ASSERT_EQ(a2[i], a[i] * 31 + b[i]);
}

// n of 0 or -1 returns 2, and a null pointer returns 1 even when n is 0. d[0] must stay 9.
TEST(Hash, Checks) {
    int32_t s[1] = {1};
    uint64_t d[1] = {9};
    const int32_t off[2] = {0, 1};
    const uint8_t data[1] = {1};
    EXPECT_EQ(DAXOS_Hash_32s(s, 0, nullptr, d), 2);
    EXPECT_EQ(DAXOS_Hash_32s(s, 0, nullptr, nullptr), 1);
    EXPECT_EQ(DAXOS_Hash_64f(nullptr, 1, nullptr, d), 1);
    EXPECT_EQ(DAXOS_Hash_varchar(data, nullptr, 1, nullptr, d), 1);
    EXPECT_EQ(DAXOS_Hash_varchar(nullptr, off, 1, nullptr, d), 1);
    EXPECT_EQ(DAXOS_Hash_varchar(data, off, -1, nullptr, d), 2);
    EXPECT_EQ(DAXOS_CombineHash(d, nullptr, 1, d), 1);
    EXPECT_EQ(DAXOS_CombineHash(d, d, 0, d), 2);
    EXPECT_EQ(d[0], 9u);
}

}  // namespace
