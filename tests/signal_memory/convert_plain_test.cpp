// Unscaled conversions: exhaustive for 8- and 16-bit sources and for every
// 24-bit pattern, boundaries and random values for the wider ones.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "daxo_signal.h"
#include "guarded.h"

namespace {

template <class I>
std::vector<I> all_values() {
    std::vector<I> v;
    for (int64_t x = std::numeric_limits<I>::min(); x <= std::numeric_limits<I>::max(); ++x) v.push_back(I(x));
    return v;
}

// Runs f over src and compares every element with want(src[i]).
template <class S, class D, class Want>
void check(DaxoStatus (*f)(const S*, D*, int), const std::vector<S>& src, Want want) {
    const int n = static_cast<int>(src.size());
    Guarded<D> dst(src.size());
    ASSERT_EQ(f(src.data(), dst.data(), n), 0);
    EXPECT_TRUE(dst.guards_intact());
    for (int i = 0; i < n; ++i) {
        const D w = want(src[i]);
        ASSERT_TRUE(same_bits(dst[i], w)) << i << ": got " << +dst[i] << ", want " << +w;
    }
}

TEST(PlainConvert, ExactWideningsForEveryValue) {
    check(DAXOS_Convert_8s16s, all_values<int8_t>(), [](int8_t x) { return int16_t(x); });
    check(DAXOS_Convert_16s32s, all_values<int16_t>(), [](int16_t x) { return int32_t(x); });
    check(DAXOS_Convert_8u32f, all_values<uint8_t>(), [](uint8_t x) { return float(x); });
    check(DAXOS_Convert_8s32f, all_values<int8_t>(), [](int8_t x) { return float(x); });
    check(DAXOS_Convert_16u32f, all_values<uint16_t>(), [](uint16_t x) { return float(x); });
    check(DAXOS_Convert_16s32f, all_values<int16_t>(), [](int16_t x) { return float(x); });
}

TEST(PlainConvert, SaturatingNarrowings) {
    check(DAXOS_Convert_8s8u, all_values<int8_t>(), [](int8_t x) { return uint8_t(x < 0 ? 0 : x); });
    std::vector<int32_t> v = {40000, -40000, 32767, -32768, 32768, -32769, 0, -1, INT32_MAX, INT32_MIN};
    std::mt19937 rng(3);
    for (int i = 0; i < 5000; ++i) v.push_back(static_cast<int32_t>(rng()) >> (rng() % 31));
    check(DAXOS_Convert_32s16s, v, [](int32_t x) { return int16_t(x > 32767 ? 32767 : x < -32768 ? -32768 : x); });
}

// All 2^24 patterns, signed and unsigned, as integers and floats; the
// model builds each value from its bytes by the definition.
TEST(PlainConvert, Every24BitPattern) {
    const int n = 1 << 24;
    std::vector<Daxo24u> u(n);
    std::vector<Daxo24s> s(n);
    for (int i = 0; i < n; ++i) {
        u[i] = Daxo24u{{uint8_t(i), uint8_t(i >> 8), uint8_t(i >> 16)}};
        s[i] = Daxo24s{{uint8_t(i), uint8_t(i >> 8), uint8_t(i >> 16)}};
    }
    auto uval = [](const Daxo24u& e) { return int64_t(e.b[0]) + 256 * e.b[1] + 65536 * e.b[2]; };
    auto sval = [](const Daxo24s& e) {
        const int64_t v = int64_t(e.b[0]) + 256 * e.b[1] + 65536 * e.b[2];
        return e.b[2] >= 128 ? v - 16777216 : v;
    };
    check(DAXOS_Convert_24u32u, u, [&](const Daxo24u& e) { return uint32_t(uval(e)); });
    check(DAXOS_Convert_24s32s, s, [&](const Daxo24s& e) { return int32_t(sval(e)); });
    check(DAXOS_Convert_24u32f, u, [&](const Daxo24u& e) { return float(uval(e)); });
    check(DAXOS_Convert_24s32f, s, [&](const Daxo24s& e) { return float(sval(e)); });
}

// Every length from 1 is accepted, also by the signed forms, and exactly
// 3 * len source bytes are read (each source is a heap block of exactly that
// size, so the sanitizer build reports any read beyond it).
TEST(PlainConvert, ShortPackedVectors) {
    const Daxo24s all[3] = {{{0xFF, 0xFF, 0xFF}}, {{0x00, 0x00, 0x80}}, {{0xFF, 0xFF, 0x7F}}};
    for (int len : {1, 2, 3}) {
        const std::vector<Daxo24s> src(all, all + len);
        Guarded<int32_t> d(len);
        Guarded<float> f(len);
        ASSERT_EQ(DAXOS_Convert_24s32s(src.data(), d.data(), len), 0);
        ASSERT_EQ(DAXOS_Convert_24s32f(src.data(), f.data(), len), 0);
        const int32_t want[3] = {-1, -8388608, 8388607};
        for (int i = 0; i < len; ++i) {
            EXPECT_EQ(d[i], want[i]);
            EXPECT_EQ(f[i], float(want[i]));
        }
        EXPECT_TRUE(d.guards_intact() && f.guards_intact());
    }
    const Daxo24u one[1] = {{{0xFF, 0xFF, 0xFF}}};
    uint32_t r;
    ASSERT_EQ(DAXOS_Convert_24u32u(one, &r, 1), 0);
    EXPECT_EQ(r, 16777215u);
}

// Sources that end just before an unreadable page: a read past the 3 * len
// bytes faults in every build. Lengths around and beyond the blocks of the
// vector path, random bytes.
TEST(PlainConvert, PackedSourcesAreReadToTheirLastByteOnly) {
    const long page = sysconf(_SC_PAGESIZE);
    void* map = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(map, MAP_FAILED);
    auto* base = static_cast<uint8_t*>(map);
    ASSERT_EQ(mprotect(base + page, page, PROT_NONE), 0);
    std::mt19937 rng(11);
    for (int len = 1; len <= 40; ++len) {
        uint8_t* b = base + page - 3 * len;
        for (int i = 0; i < 3 * len; ++i) b[i] = uint8_t(rng());
        const auto* u = reinterpret_cast<const Daxo24u*>(b);
        const auto* s = reinterpret_cast<const Daxo24s*>(b);
        std::vector<uint32_t> du(len);
        std::vector<int32_t> ds(len);
        std::vector<float> fu(len), fs(len);
        ASSERT_EQ(DAXOS_Convert_24u32u(u, du.data(), len), 0);
        ASSERT_EQ(DAXOS_Convert_24s32s(s, ds.data(), len), 0);
        ASSERT_EQ(DAXOS_Convert_24u32f(u, fu.data(), len), 0);
        ASSERT_EQ(DAXOS_Convert_24s32f(s, fs.data(), len), 0);
        for (int i = 0; i < len; ++i) {
            const int32_t v = b[3 * i] + 256 * b[3 * i + 1] + 65536 * b[3 * i + 2];
            const int32_t sv = v >= 8388608 ? v - 16777216 : v;
            ASSERT_EQ(du[i], uint32_t(v)) << len << " " << i;
            ASSERT_EQ(ds[i], sv) << len << " " << i;
            ASSERT_EQ(fu[i], float(v)) << len << " " << i;
            ASSERT_EQ(fs[i], float(sv)) << len << " " << i;
        }
    }
    munmap(map, 2 * page);
}

// The rounding conversions follow the caller's rounding direction, like the
// language's conversions evaluated at run time in the same direction.
template <class S, class D>
void check_rounding(DaxoStatus (*f)(const S*, D*, int), const std::vector<S>& src, const std::vector<D>& near) {
    for (int fe : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        SCOPED_TRACE(fe);
        std::vector<D> want(src.size());
        std::fesetround(fe);
        volatile const S* vs = src.data();
        for (size_t i = 0; i < src.size(); ++i) want[i] = static_cast<D>(vs[i]);
        std::vector<D> got(src.size());
        const int st = f(src.data(), got.data(), static_cast<int>(src.size()));
        std::fesetround(FE_TONEAREST);
        ASSERT_EQ(st, 0);
        for (size_t i = 0; i < src.size(); ++i) ASSERT_TRUE(same_bits(got[i], want[i])) << i;
    }
    // Hand-checked values under the default direction.
    std::vector<D> got(near.size());
    ASSERT_EQ(f(src.data(), got.data(), static_cast<int>(near.size())), 0);
    for (size_t i = 0; i < near.size(); ++i) EXPECT_TRUE(same_bits(got[i], near[i])) << i;
}

TEST(PlainConvert, RoundingConversions) {
    std::mt19937_64 rng(11);
    std::vector<int32_t> i32 = {16777217, 2147483647, INT32_MIN, -16777217, 0, 1};
    for (int i = 0; i < 3000; ++i) i32.push_back(static_cast<int32_t>(rng()) >> (rng() % 31));
    check_rounding(DAXOS_Convert_32s32f, i32, std::vector<float>{16777216.0f, 2147483648.0f});

    std::vector<int64_t> i64 = {(int64_t(1) << 53) + 1, INT64_MAX, INT64_MIN, -(int64_t(1) << 53) - 3};
    for (int i = 0; i < 3000; ++i) i64.push_back(static_cast<int64_t>(rng()) >> (rng() % 63));
    check_rounding(DAXOS_Convert_64s64f, i64, std::vector<double>{9007199254740992.0});

    std::vector<double> f64 = {1e39, -1e39, 1e-50, -1e-50, 3.4028235677973366e38, 3.4028235677973362e38,
                               1e-40, 1.0 / 3, INFINITY, -INFINITY};
    for (int i = 0; i < 3000; ++i) f64.push_back(std::ldexp(double(rng() >> 11), int(rng() % 400) - 250 - 53));
    check_rounding(DAXOS_Convert_64f32f, f64,
                   std::vector<float>{INFINITY, -INFINITY, 0.0f, -0.0f, INFINITY, 3.4028234663852886e38f});

    std::vector<int32_t> exact = {INT32_MIN, INT32_MAX, 0, -1, 12345};
    check_rounding(DAXOS_Convert_32s64f, exact, std::vector<double>{-2147483648.0, 2147483647.0});
}

TEST(PlainConvert, FloatWideningAndNaNs) {
    std::vector<float> f = {1.0f, -0.0f, INFINITY, -INFINITY, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max()};
    check(DAXOS_Convert_32f64f, f, [](float x) { return double(x); });
    // NaNs stay NaN: quiet, same sign, the payload's top bits kept.
    const float fn[2] = {std::bit_cast<float>(0x7FA00001u), std::bit_cast<float>(0xFFC00000u)};
    double dn[2];
    ASSERT_EQ(DAXOS_Convert_32f64f(fn, dn, 2), 0);
    EXPECT_EQ(std::bit_cast<uint64_t>(dn[0]), 0x7FFC000020000000ull);
    EXPECT_EQ(std::bit_cast<uint64_t>(dn[1]), 0xFFF8000000000000ull);
    const double d[1] = {std::bit_cast<double>(0xFFF4000000000000ull)};
    float r[1];
    ASSERT_EQ(DAXOS_Convert_64f32f(d, r, 1), 0);
    EXPECT_EQ(std::bit_cast<uint32_t>(r[0]), 0xFFE00000u);
}

// With the core's flush-to-zero mode on, 64f -> 32f flushes results below
// the float normal range to zero, keeping the sign.
TEST(PlainConvert, FlushToZeroIsHonoured) {
    if (DAXO_SetDenormAreZeros(1) != 0) GTEST_SKIP() << "flush-to-zero not available";
    const double d[2] = {1e-40, -1e-40};
    float r[2] = {1, 1};
    const int st = DAXOS_Convert_64f32f(d, r, 2);
    DAXO_SetDenormAreZeros(0);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(std::bit_cast<uint32_t>(r[0]), 0u);
    EXPECT_EQ(std::bit_cast<uint32_t>(r[1]), 0x80000000u);
}

}  // namespace
