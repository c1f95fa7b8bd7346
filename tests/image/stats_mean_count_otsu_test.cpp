// Means, counts in range and Otsu's threshold: scalar models of their
// definitions (exact integer sums, the fixed float partial layouts), the
// worked examples, and the argument checks.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "image_harness.h"

using image_test::Plane;

namespace {

// ---- means -------------------------------------------------------------------

// Integer model: exact row sums in 64 bits (every partial is exact), then
// double totals; C1 divides by height then width.
template <class T>
std::vector<double> int_mean_model(const Plane& p, DaxoiSize roi, int ch) {
    std::vector<double> total(ch, 0.0);
    for (int r = 0; r < roi.height; ++r)
        for (int c = 0; c < ch; ++c) {
            std::int64_t sum = 0;
            for (int x = 0; x < roi.width; ++x) sum += p.get<T>(r, std::int64_t(x) * ch + c);
            total[c] += double(sum);
        }
    for (auto& t : total)
        t = ch == 1 ? t / roi.height / roi.width : t / double(std::int64_t(roi.height) * roi.width);
    return total;
}

// 32f model, in the words of the definition: fast = four float partials over
// pixels 4k+m summed ((P0+P1)+P2)+P3, tail in double; accurate = even / odd
// double sums, total += E + O, odd tail.
std::vector<double> float_mean_model(const Plane& p, DaxoiSize roi, int ch, bool accurate) {
    std::vector<double> total(ch, 0.0);
    const int w = roi.width;
    for (int r = 0; r < roi.height; ++r)
        for (int c = 0; c < ch; ++c) {
            auto x = [&](int j) { return p.get<float>(r, std::int64_t(j) * ch + c); };
            if (accurate) {
                double e = 0.0, o = 0.0;
                int j = 0;
                for (; j + 1 < w; j += 2) {
                    e += double(x(j));
                    o += double(x(j + 1));
                }
                total[c] += e + o;
                if (w % 2) total[c] += double(x(w - 1));
            } else {
                float part[4] = {0, 0, 0, 0};
                for (int k = 0; k < w / 4; ++k)
                    for (int m = 0; m < 4; ++m) part[m] += x(4 * k + m);
                float s = part[0] + part[1];
                s = s + part[2];
                s = s + part[3];
                total[c] += double(s);
                for (int j = w / 4 * 4; j < w; ++j) total[c] += double(x(j));
            }
        }
    for (auto& t : total)
        t = ch == 1 ? t / roi.height / roi.width : t / double(std::int64_t(roi.height) * roi.width);
    return total;
}

template <class T>
void fill_random(Plane& p, DaxoiSize roi, int ch, std::mt19937& rng) {
    for (int r = 0; r < roi.height; ++r)
        for (std::int64_t i = 0; i < std::int64_t(roi.width) * ch; ++i) {
            if constexpr (std::is_floating_point_v<T>) p.set<T>(r, i, std::uniform_real_distribution<float>(-1e4f, 1e4f)(rng));
            else p.set<T>(r, i, static_cast<T>(rng()));
        }
}

// NaN matches only NaN. Otherwise comparison is exact, so +0.0 and -0.0 count as equal, and the
// masked test checks the sign separately.
bool same_double(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b;
}

template <class T, class F>
void int_means(F c1, F c3, F c4, std::mt19937& rng) {
    for (int ch : {1, 3, 4}) {
        F fn = ch == 1 ? c1 : ch == 3 ? c3 : c4;
        for (int w : {1, 2, 5, 15, 16, 17, 33, 70, 1920}) {
            const DaxoiSize roi{w, 1 + w % 4};
            const int step = image_test::random_step(std::int64_t(w) * ch * sizeof(T), sizeof(T), rng);
            Plane p(step, roi.height, rng);
            fill_random<T>(p, roi, ch, rng);
            double out[5] = {0, 0, 0, 0, 7};
            ASSERT_EQ(fn(reinterpret_cast<const T*>(p.origin()), step, roi, out), 0);
            const auto want = int_mean_model<T>(p, roi, ch);
            for (int c = 0; c < ch; ++c) ASSERT_EQ(out[c], want[c]) << "ch " << ch << " w " << w;
            EXPECT_EQ(out[4], 7.0);
        }
    }
}

TEST(ImageMean, IntegerMeansAreExact) {
    std::mt19937 rng(1);
    int_means<uint8_t>(DAXOI_Mean_8u_C1R, DAXOI_Mean_8u_C3R, DAXOI_Mean_8u_C4R, rng);
    int_means<uint16_t>(DAXOI_Mean_16u_C1R, DAXOI_Mean_16u_C3R, DAXOI_Mean_16u_C4R, rng);
    int_means<int16_t>(DAXOI_Mean_16s_C1R, DAXOI_Mean_16s_C3R, DAXOI_Mean_16s_C4R, rng);
    // Long rows of the largest values stay exact.
    std::vector<uint8_t> a(8192 * 2, 255);
    double m = 0;
    ASSERT_EQ(DAXOI_Mean_8u_C1R(a.data(), 8192, {8192, 2}, &m), 0);
    EXPECT_EQ(m, 255.0);
    // 300000 × 65535 = 19,660,500,000 per channel, more than 32 bits can hold, so exactness needs
    // wide sums. The step is 300000 pixels × 3 channels × 2 bytes.
    std::vector<uint16_t> b(300000 * 3, 65535);
    double m3[3];
    ASSERT_EQ(DAXOI_Mean_16u_C3R(b.data(), 300000 * 6, {300000, 1}, m3), 0);
    for (double v : m3) EXPECT_EQ(v, 65535.0);
    // 5000 × -32768 = -163,840,000, with a step of 10000 bytes for 5000 two-byte pixels.
    std::vector<int16_t> c(5000, -32768);
    ASSERT_EQ(DAXOI_Mean_16s_C1R(c.data(), 10000, {5000, 1}, &m), 0);
    EXPECT_EQ(m, -32768.0);
}

TEST(ImageMean, FloatMeansFollowTheirPartialLayouts) {
    std::mt19937 rng(2);
    using Fn = DaxoStatus (*)(const float*, int, DaxoiSize, double*, DaxoHint);
    const Fn fns[] = {DAXOI_Mean_32f_C1R, DAXOI_Mean_32f_C3R, DAXOI_Mean_32f_C4R};
    const int chs[] = {1, 3, 4};
    for (int f = 0; f < 3; ++f)
        for (int hint : {0, 1, 2, 7})
            for (int w : {1, 2, 3, 4, 5, 7, 8, 9, 31, 70, 1920}) {
                const int ch = chs[f];
                const DaxoiSize roi{w, 1 + w % 3};
                const int step = image_test::random_step(std::int64_t(w) * ch * 4, 4, rng);
                Plane p(step, roi.height, rng);
                fill_random<float>(p, roi, ch, rng);
                double out[4];
                ASSERT_EQ(fns[f](reinterpret_cast<const float*>(p.origin()), step, roi, out, hint), 0);
                const auto want = float_mean_model(p, roi, ch, hint == 2);
                for (int c = 0; c < ch; ++c) ASSERT_EQ(out[c], want[c]) << "ch " << ch << " hint " << hint << " w " << w;
            }
    // The example: 1e8 followed by seven ones.
    const float row[8] = {100000000.f, 1, 1, 1, 1, 1, 1, 1};
    double m = 0;
    ASSERT_EQ(DAXOI_Mean_32f_C1R(row, 32, {8, 1}, &m, DAXO_HINT_ACCURATE), 0);
    // Accurate: 100000007 is exact in double, and / 8 gives 12500000.875.
    EXPECT_EQ(m, 12500000.875);
    ASSERT_EQ(DAXOI_Mean_32f_C1R(row, 32, {8, 1}, &m, DAXO_HINT_FAST), 0);
    // Fast: float spacing near 1e8 is 8. P0 = 1e8 + 1 stays 1e8, and adding P1..P3 (2 each) never
    // moves it, so the sevens are lost: 1e8 / 8 = 12500000. The default hint gives the same
    // result.
    EXPECT_EQ(m, 12500000.0);
    ASSERT_EQ(DAXOI_Mean_32f_C1R(row, 32, {8, 1}, &m, DAXO_HINT_NONE), 0);
    EXPECT_EQ(m, 12500000.0);
}

// Masked model: selected pixels only; 32f with eight double partials.
template <class T>
double masked_model(const Plane& p, const Plane& mask, DaxoiSize roi, int ch, int off) {
    double total = 0.0;
    std::int64_t count = 0;
    for (int r = 0; r < roi.height; ++r) {
        auto sel = [&](int x) { return mask.get<uint8_t>(r, x) != 0; };
        auto val = [&](int x) { return p.get<T>(r, std::int64_t(x) * ch + off); };
        if constexpr (std::is_floating_point_v<T>) {
            double part[8] = {};
            const int blocks = roi.width / 8;
            for (int k = 0; k < blocks; ++k)
                for (int m = 0; m < 8; ++m) part[m] += sel(8 * k + m) ? double(val(8 * k + m)) : 0.0;
            double row = part[0];
            for (int m = 1; m < 8; ++m) row = row + part[m];
            total += row;
            for (int x = blocks * 8; x < roi.width; ++x)
                if (sel(x)) total += double(val(x));
            for (int x = 0; x < roi.width; ++x) count += sel(x);
        } else {
            std::int64_t sum = 0;
            for (int x = 0; x < roi.width; ++x)
                if (sel(x)) {
                    sum += val(x);
                    ++count;
                }
            total += double(sum);
        }
    }
    // With nothing selected, a float mean returns the +0.0 total. An integer mean divides 0 by 0
    // and gives NaN.
    if (std::is_floating_point_v<T> && count == 0) return total;
    return total / double(count);
}

template <class T>
void masked_means(DaxoStatus (*c1)(const T*, int, const uint8_t*, int, DaxoiSize, double*),
                  DaxoStatus (*c3)(const T*, int, const uint8_t*, int, DaxoiSize, int, double*), std::mt19937& rng) {
    for (int ch : {1, 3})
        for (int density : {0, 1, 2})
            for (int w : {1, 7, 8, 9, 17, 70}) {
                const DaxoiSize roi{w, 3};
                const int step = image_test::random_step(std::int64_t(w) * ch * sizeof(T), sizeof(T), rng);
                // The mask step is drawn from at least w·ch bytes because the three-channel masked
                // call refuses a mask step equal to the width.
                const int mstep = image_test::random_step(std::int64_t(w) * ch, 1, rng);
                Plane p(step, roi.height, rng), mask(mstep, roi.height, rng);
                fill_random<T>(p, roi, ch, rng);
                for (int r = 0; r < roi.height; ++r)
                    for (int x = 0; x < w; ++x)
                        mask.set<uint8_t>(r, x, density == 0 ? 0 : density == 2 ? uint8_t(rng() | 1) : uint8_t(rng() % 3 == 0));
                if constexpr (std::is_floating_point_v<T>) {
                    // A NaN under an unselected pixel has no effect.
                    for (int x = 0; x < w; ++x)
                        if (mask.get<uint8_t>(0, x) == 0) p.set<float>(0, std::int64_t(x) * ch, NAN);
                }
                // coi is the 1-based channel of interest. The model reads channel coi - 1.
                for (int coi = 1; coi <= ch; ++coi) {
                    double out = -1;
                    const DaxoStatus st =
                        ch == 1 ? c1(reinterpret_cast<const T*>(p.origin()), step, mask.origin(), mstep, roi, &out)
                                : c3(reinterpret_cast<const T*>(p.origin()), step, mask.origin(), mstep, roi, coi, &out);
                    ASSERT_EQ(st, 0);
                    const double want = masked_model<T>(p, mask, roi, ch, coi - 1);
                    ASSERT_TRUE(same_double(out, want)) << "ch " << ch << " w " << w << " got " << out << " want " << want;
                    if (density == 0) {
                        if (std::is_floating_point_v<T>) EXPECT_TRUE(out == 0.0 && !std::signbit(out));
                        else EXPECT_TRUE(std::isnan(out));
                    }
                }
            }
}

TEST(ImageMean, MaskedMeans) {
    std::mt19937 rng(3);
    masked_means<uint8_t>(DAXOI_Mean_8u_C1MR, DAXOI_Mean_8u_C3CMR, rng);
    masked_means<uint16_t>(DAXOI_Mean_16u_C1MR, DAXOI_Mean_16u_C3CMR, rng);
    masked_means<float>(DAXOI_Mean_32f_C1MR, DAXOI_Mean_32f_C3CMR, rng);
}

TEST(ImageMean, ChecksInOrder) {
    std::vector<uint8_t> buf(512, 1);
    const auto* u8 = buf.data();
    const auto* u16 = reinterpret_cast<const uint16_t*>(buf.data());
    const auto* f32 = reinterpret_cast<const float*>(buf.data());
    double m[4] = {9, 9, 9, 9};
    // Each call runs as the array is built, in order, and its status is compared afterwards.
    struct Row {
        const char* what;
        DaxoStatus got, want;
    } rows[] = {
        {"null mean 32f C3", DAXOI_Mean_32f_C3R(f32, 48, {4, 1}, nullptr, 0), 1},
        {"null src width 0", DAXOI_Mean_8u_C1R(nullptr, 8, {0, 1}, m), 1},
        {"height 0", DAXOI_Mean_16s_C4R(reinterpret_cast<const int16_t*>(u16), 64, {4, 0}, m), 2},
        {"step 0", DAXOI_Mean_8u_C3R(u8, 0, {4, 1}, m), 600},
        {"16u odd", DAXOI_Mean_16u_C1R(u16, 9, {4, 1}, m), 602},
        {"32f step 18", DAXOI_Mean_32f_C1R(f32, 18, {4, 1}, m, 2), 602},
        {"8u C3 short", DAXOI_Mean_8u_C3R(u8, 11, {4, 2}, m), 603},
        {"8u C3 any step", DAXOI_Mean_8u_C3R(u8, 13, {4, 2}, m), 0},
        {"mask null", DAXOI_Mean_8u_C1MR(u8, 8, nullptr, 8, {4, 1}, m), 1},
        {"mask step 0", DAXOI_Mean_16u_C1MR(u16, 8, u8, 0, {4, 1}, m), 600},
        {"mask short", DAXOI_Mean_8u_C1MR(u8, 8, u8, 3, {4, 1}, m), 603},
        {"coi 0 beats short step", DAXOI_Mean_8u_C3CMR(u8, 3, u8, 3, {4, 1}, 0, m), 604},
        {"coi 4", DAXOI_Mean_32f_C3CMR(f32, 48, u8, 12, {4, 1}, 4, m), 604},
        {"coi after 602", DAXOI_Mean_16u_C3CMR(u16, 25, u8, 12, {4, 1}, 4, m), 602},
        {"C3CMR mask step = width", DAXOI_Mean_8u_C3CMR(u8, 12, u8, 4, {4, 1}, 1, m), 603},
        {"C3CMR mask step = 3 width", DAXOI_Mean_8u_C3CMR(u8, 12, u8, 12, {4, 1}, 1, m), 0},
    };
    double untouched = 9;
    for (const auto& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
    // A failing call leaves the mean it would have written untouched.
    EXPECT_EQ(DAXOI_Mean_8u_C1R(u8, 0, {4, 1}, &untouched), 600);
    EXPECT_EQ(untouched, 9.0);
}

// ---- count in range --------------------------------------------------------

template <class T>
void counts_model(DaxoStatus (*c1)(const T*, int, DaxoiSize, int*, T, T),
                  DaxoStatus (*c3)(const T*, int, DaxoiSize, int*, const T*, const T*),
                  DaxoStatus (*ac4)(const T*, int, DaxoiSize, int*, const T*, const T*), std::mt19937& rng) {
    for (int ch : {1, 3, 4})
        for (int w : {1, 3, 15, 16, 17, 47, 70, 1920}) {
            const DaxoiSize roi{w, 1 + w % 3};
            const int step = image_test::random_step(std::int64_t(w) * ch * sizeof(T), sizeof(T), rng);
            Plane p(step, roi.height, rng);
            for (int r = 0; r < roi.height; ++r)
                for (std::int64_t i = 0; i < std::int64_t(w) * ch; ++i) {
                    if constexpr (std::is_floating_point_v<T>) {
                        const float sp[] = {NAN, INFINITY, -INFINITY, 0.0f, -0.0f, 5.0f, 10.0f};
                        // Floats are mostly whole values -5..15, so they often hit the bounds
                        // exactly. About a quarter are special values.
                        p.set<T>(r, i, rng() % 4 == 0 ? sp[rng() % 7] : float(int(rng() % 21) - 5));
                    } else {
                        p.set<T>(r, i, T(rng()));
                    }
                }
            T lo[3], hi[3];
            for (int c = 0; c < 3; ++c) {
                if constexpr (std::is_floating_point_v<T>) {
                    lo[c] = float(int(rng() % 8) - 2);
                    hi[c] = rng() % 5 == 0 ? INFINITY : lo[c] + float(rng() % 8);
                    if (rng() % 5 == 0) lo[c] = -INFINITY;
                } else {
                    // hi = lo + 0..127 with lo <= 127, so bounds stay ordered and within 8 bits.
                    lo[c] = T(rng() % 128);
                    hi[c] = T(lo[c] + rng() % 128);
                }
            }
            int counts[4] = {5, -3, 100, 77};
            const int before[4] = {5, -3, 100, 77};
            const T* src = reinterpret_cast<const T*>(p.origin());
            const DaxoStatus st = ch == 1 ? c1(src, step, roi, counts, lo[0], hi[0])
                                  : ch == 3 ? c3(src, step, roi, counts, lo, hi)
                                            : ac4(src, step, roi, counts, lo, hi);
            ASSERT_EQ(st, 0);
            const int reported = ch == 1 ? 1 : 3;
            for (int c = 0; c < reported; ++c) {
                int want = before[c];
                for (int r = 0; r < roi.height; ++r)
                    for (int x = 0; x < w; ++x) {
                        const T v = p.get<T>(r, std::int64_t(x) * ch + c);
                        want += v >= lo[c] && v <= hi[c];
                    }
                ASSERT_EQ(counts[c], want) << "ch " << ch << " w " << w << " c " << c;
            }
            EXPECT_EQ(counts[3], 77);
        }
}

TEST(ImageCountInRange, MatchesTheModelAndAccumulates) {
    std::mt19937 rng(4);
    counts_model<uint8_t>(DAXOI_CountInRange_8u_C1R, DAXOI_CountInRange_8u_C3R, DAXOI_CountInRange_8u_AC4R, rng);
    counts_model<float>(DAXOI_CountInRange_32f_C1R, DAXOI_CountInRange_32f_C3R, DAXOI_CountInRange_32f_AC4R, rng);
    // Full 8u range counts everything; a counter near the top stays at 2^31 - 1.
    std::vector<uint8_t> img(300 * 4, 9);
    int c = INT32_MAX - 10;
    // 1200 pixels, all in range, added to 2^31 - 11 would overflow. The expected result holds the
    // counter at INT32_MAX.
    ASSERT_EQ(DAXOI_CountInRange_8u_C1R(img.data(), 300, {300, 4}, &c, 0, 255), 0);
    EXPECT_EQ(c, INT32_MAX);
}

TEST(ImageCountInRange, ChecksInOrder) {
    std::vector<uint8_t> buf(256, 0);
    const auto* u8 = buf.data();
    const auto* f32 = reinterpret_cast<const float*>(buf.data());
    int cnt[3] = {1, 2, 3};
    const uint8_t lo8[3] = {0, 0, 9}, hi8[3] = {5, 5, 5};
    const float lof[3] = {1, 0, 0}, hif[3] = {0, 1, 1};
    struct Row {
        const char* what;
        DaxoStatus got, want;
    } rows[] = {
        {"null counter", DAXOI_CountInRange_8u_C1R(u8, 8, {4, 1}, nullptr, 0, 1), 1},
        {"null bound array", DAXOI_CountInRange_8u_C3R(u8, 12, {4, 1}, cnt, nullptr, hi8), 1},
        {"width 0", DAXOI_CountInRange_32f_C1R(f32, 16, {0, 1}, cnt, 0, 1), 2},
        {"step 0", DAXOI_CountInRange_8u_C1R(u8, 0, {4, 1}, cnt, 5, 1), 600},
        {"8u bounds before short step", DAXOI_CountInRange_8u_C1R(u8, 2, {4, 1}, cnt, 10, 5), 18},
        {"8u C3 channel 2 reversed", DAXOI_CountInRange_8u_C3R(u8, 12, {4, 1}, cnt, lo8, hi8), 18},
        {"32f C1 bounds before 602", DAXOI_CountInRange_32f_C1R(f32, 17, {4, 1}, cnt, 1, 0), 18},
        {"32f C3 602 before bounds", DAXOI_CountInRange_32f_C3R(f32, 49, {4, 1}, cnt, lof, hif), 602},
        {"32f C3 bounds", DAXOI_CountInRange_32f_C3R(f32, 48, {4, 1}, cnt, lof, hif), 18},
        {"32f AC4 short", DAXOI_CountInRange_32f_AC4R(f32, 60, {4, 1}, cnt, hif, hif), 603},
    };
    for (const auto& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
    // No failing call changed the counters.
    EXPECT_EQ(cnt[0], 1);
    EXPECT_EQ(cnt[1], 2);
    EXPECT_EQ(cnt[2], 3);
}

// ---- Otsu ---------------------------------------------------------------------

uint8_t otsu(const std::vector<uint8_t>& v, int w, int h, uint8_t sentinel = 0xEE) {
    uint8_t t = sentinel;
    EXPECT_EQ(DAXOI_ComputeThreshold_Otsu_8u_C1R(v.data(), w, {w, h}, &t), 0);
    return t;
}

TEST(ImageOtsu, Examples) {
    EXPECT_EQ(otsu({7, 7, 7, 7}, 2, 2), 0xEE);  // one value: left as it was
    // The returned threshold is the top value of the lower class: {1, 2, 3, 4, 5, 6} splits into
    // {1, 2, 3} and {4, 5, 6}, giving 3, and 0..255 splits at 127.
    EXPECT_EQ(otsu({0, 0, 255, 255}, 2, 2), 0);
    EXPECT_EQ(otsu({10, 20}, 2, 1), 10);
    EXPECT_EQ(otsu({50, 60, 70}, 3, 1), 60);
    EXPECT_EQ(otsu({1, 2, 3, 4, 5, 6}, 6, 1), 3);
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = uint8_t(i);
    EXPECT_EQ(otsu(all, 256, 1), 127);
}

TEST(ImageOtsu, SkipsClassesBelowTwoToTheMinus23) {
    // 2^24 pixels of 200 with one (share 2^-24) or two (2^-23) pixels of 10.
    const int w = 4096, h = 4096;
    std::vector<uint8_t> img(std::size_t(w) * h, 200);
    img[12345] = 10;
    EXPECT_EQ(otsu(img, w, h), 0xEE);
    img[777777] = 10;
    EXPECT_EQ(otsu(img, w, h), 10);
}

TEST(ImageOtsu, ChecksInOrder) {
    std::vector<uint8_t> img(64, 3);
    img[1] = 200;
    uint8_t t = 0xEE;
    EXPECT_EQ(DAXOI_ComputeThreshold_Otsu_8u_C1R(img.data(), 8, {8, 2}, nullptr), 1);
    // A null source is reported even when the width is 0, before height 0 (2), step 0 (600) and a
    // 7-byte step for an 8-pixel row (603).
    EXPECT_EQ(DAXOI_ComputeThreshold_Otsu_8u_C1R(nullptr, 8, {0, 2}, &t), 1);
    EXPECT_EQ(DAXOI_ComputeThreshold_Otsu_8u_C1R(img.data(), 8, {8, 0}, &t), 2);
    EXPECT_EQ(DAXOI_ComputeThreshold_Otsu_8u_C1R(img.data(), 0, {8, 2}, &t), 600);
    EXPECT_EQ(DAXOI_ComputeThreshold_Otsu_8u_C1R(img.data(), 7, {8, 2}, &t), 603);
    EXPECT_EQ(t, 0xEE);
    // Fifteen pixels of 3 and one of 200 split at 3.
    EXPECT_EQ(DAXOI_ComputeThreshold_Otsu_8u_C1R(img.data(), 8, {8, 2}, &t), 0);
    EXPECT_EQ(t, 3);
}

}  // namespace
