// Histogram specifications and histograms: stored and uniform levels, counts
// against the half-open bin definition for every type and layout (levels in
// and out of range, infinite, equal, NaN), and the argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "image_harness.h"

using image_test::Plane;

namespace {

// Owns one specification for a scope. The destructor releases even when Init failed and left p
// null, which works because DAXOI_HistogramRelease(nullptr) returns 0 in ChecksInOrder.
struct Spec {
    DaxoiHistogramSpec* p = nullptr;
    ~Spec() { DAXOI_HistogramRelease(p); }
};

// Reads back every channel's levels into one flat vector, channel after channel. Each channel gets
// a buffer of exactly n[c] floats, so n must match the counts the specification was built with.
// For example, n = {3} returns three values.
std::vector<float> levels_of(DaxoiHistogramSpec* s, int nCh, const int* n) {
    std::vector<std::vector<float>> out(nCh);
    std::vector<float*> ptr(nCh);
    for (int c = 0; c < nCh; ++c) {
        out[c].resize(n[c]);
        ptr[c] = out[c].data();
    }
    EXPECT_EQ(DAXOI_HistogramGetLevels(s, ptr.data()), 0);
    std::vector<float> flat;
    for (auto& v : out) flat.insert(flat.end(), v.begin(), v.end());
    return flat;
}

TEST(ImageHistogramSpec, StoredAndUniformLevels) {
    {
        const float l[3] = {0.5f, 10.2f, 255.9f};
        const float* pl[1] = {l};
        const int n[1] = {3};
        Spec s;
        // For an 8u specification, stored levels come back rounded up to whole numbers (0.5 → 1,
        // 10.2 → 11, 255.9 → 256). The 32f specification below keeps them unchanged.
        ASSERT_EQ(DAXOI_HistogramInit(DAXO_DT_8U, pl, n, 1, &s.p), 0);
        EXPECT_EQ(levels_of(s.p, 1, n), (std::vector<float>{1, 11, 256}));
        Spec f;
        ASSERT_EQ(DAXOI_HistogramInit(DAXO_DT_32F, pl, n, 1, &f.p), 0);
        EXPECT_EQ(levels_of(f.p, 1, n), (std::vector<float>{0.5f, 10.2f, 255.9f}));
    }
    // Expected uniform levels per type. For integer types the expected values are truncated toward
    // zero: 10/3 ≈ 3.33 → 3, 6.67 → 6, and ±10.5 → ±10. They saturate to the 32-bit range for ±3e9
    // and give 0 for a NaN bound. Equal bounds (7, 7) are accepted and repeat the value.
    struct U {
        DaxoDataType type;
        float a, b;
        int n;
        std::vector<float> want;
    } cases[] = {
        {DAXO_DT_8U, 0, 256, 5, {0, 64, 128, 192, 256}},
        {DAXO_DT_16S, -10.5f, 10.5f, 3, {-10, 0, 10}},
        {DAXO_DT_8U, 0, 10, 4, {0, 3, 6, 10}},
        {DAXO_DT_32F, 0, 1, 4, {0, 0.33333334f, 0.6666667f, 1}},
        {DAXO_DT_32F, 0, 1, 5, {0, 0.25f, 0.5f, 0.75f, 1}},
        {DAXO_DT_32F, 0, 1, 2, {0, 1}},
        {DAXO_DT_16U, 7, 7, 3, {7, 7, 7}},
        {DAXO_DT_8U, -3e9f, 3e9f, 3, {-2147483648.f, 0, 2147483647.f}},
        // Integer conversions: NaN gives 0 (a NaN bound passes the order test).
        {DAXO_DT_16S, NAN, 10, 3, {0, 0, 10}},
    };
    for (const auto& c : cases) {
        Spec s;
        // One channel only, so the addresses of the single bound and count fields serve as the
        // per-channel arrays.
        ASSERT_EQ(DAXOI_HistogramUniformInit(c.type, &c.a, &c.b, &c.n, 1, &s.p), 0);
        EXPECT_EQ(levels_of(s.p, 1, &c.n), c.want) << c.type << " " << c.a << " " << c.b << " " << c.n;
    }
    // A 32f uniform spacing with many levels: mid +- g by repeated addition.
    {
        const float a = -1.3f, b = 7.9f;
        const int n = 11;
        Spec s;
        ASSERT_EQ(DAXOI_HistogramUniformInit(DAXO_DT_32F, &a, &b, &n, 1, &s.p), 0);
        const auto got = levels_of(s.p, 1, &n);
        // Models the 32f spacing with a = -1.3, b = 7.9, n = 11: step = 9.2 / 10 = 0.92, and mid
        // is the float sum a + b halved in double (≈ 3.3).
        const double step = (double(b) - double(a)) / (n - 1), mid = double(a + b) * 0.5;
        double g = step;
        std::vector<float> want(n);
        want[5] = float(mid);
        // Levels grow outward from the middle index 5 by repeated addition of step. This fills
        // indices 6..9 and 4..1, so 5 ± g uses g = step, 2·step, and so on, accumulated rather
        // than multiplied.
        for (int j = 0; j <= 3; ++j) {
            want[6 + j] = float(mid + g);
            want[4 - j] = float(mid - g);
            g += step;
        }
        // The two ends are the given bounds exactly, not mid ± 5·step.
        want[0] = a;
        want[n - 1] = b;
        EXPECT_EQ(got, want);
    }
}

TEST(ImageHistogramSpec, ChecksInOrder) {
    const float l0[2] = {3, 3}, bad[2] = {3, 2}, one[1] = {1};
    const float* ok[2] = {l0, l0};
    int n2[2] = {2, 2};
    // Sentinel pointer. Every failing call below must leave it untouched, which is checked after
    // the Init cases.
    DaxoiHistogramSpec* s = reinterpret_cast<DaxoiHistogramSpec*>(0x1);
    // An unknown type (9) is reported as 22 before the two-channel count is looked at.
    EXPECT_EQ(DAXOI_HistogramInit(9, ok, n2, 2, &s), 22);
    // The channel count 2 is refused (611) before any null pointer is noticed. With one channel
    // and null levels, the next call reaches the null check instead.
    EXPECT_EQ(DAXOI_HistogramInit(DAXO_DT_8U, nullptr, nullptr, 2, nullptr), 611);
    EXPECT_EQ(DAXOI_HistogramInit(DAXO_DT_8U, nullptr, n2, 1, &s), 1);
    const float* withNull[3] = {l0, nullptr, l0};
    int n3[3] = {1, 2, 2};
    // Every channel's level pointer is checked before any level count, so the null in channel 1
    // wins over channel 0's count of 1.
    EXPECT_EQ(DAXOI_HistogramInit(DAXO_DT_8U, withNull, n3, 3, &s), 1);  // before channel 0's level count
    const float* decFirst[3] = {bad, one, l0};
    int n3b[3] = {2, 1, 2};
    // Channels are checked one after the other. Channel 0's decreasing levels {3, 2} give 18
    // before channel 1's single level is seen.
    EXPECT_EQ(DAXOI_HistogramInit(DAXO_DT_8U, decFirst, n3b, 3, &s), 18);
    const float* oneFirst[3] = {one, bad, l0};
    int n3c[3] = {1, 2, 2};
    // Here channel 0 has only one level, giving 612 before channel 1's decreasing pair is reached.
    EXPECT_EQ(DAXOI_HistogramInit(DAXO_DT_8U, oneFirst, n3c, 3, &s), 612);
    EXPECT_EQ(s, reinterpret_cast<DaxoiHistogramSpec*>(0x1));  // never written on failure
    // More than 50,000,000 levels in all give 202 (before any allocation).
    const float lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    // 20,000,000 + 20,000,000 + 10,000,001 = 50,000,001 levels, one over the limit.
    int big[3] = {20000000, 20000000, 10000001};
    EXPECT_EQ(DAXOI_HistogramUniformInit(DAXO_DT_8U, lo, hi, big, 3, &s), 202);
    const float rev = 2;
    // The lower bound 2 exceeds the upper bound 0.
    EXPECT_EQ(DAXOI_HistogramUniformInit(DAXO_DT_8U, &rev, lo, n2, 1, &s), 18);
    EXPECT_EQ(DAXOI_HistogramUniformInit(DAXO_DT_8U, lo, nullptr, n2, 1, &s), 1);
    EXPECT_EQ(DAXOI_HistogramRelease(nullptr), 0);
    // GetLevels: NULL, then the tag.
    Spec t;
    ASSERT_EQ(DAXOI_HistogramUniformInit(DAXO_DT_8U, lo, hi, n2, 1, &t.p), 0);
    float out[2];
    float* po[1] = {out};
    EXPECT_EQ(DAXOI_HistogramGetLevels(t.p, nullptr), 1);
    std::int32_t saved;
    // The first four bytes of the specification are its tag. They are saved so they can be
    // restored before Spec's destructor releases the specification.
    std::memcpy(&saved, t.p, 4);
    const std::int32_t wrong = 5;
    std::memcpy(t.p, &wrong, 4);
    EXPECT_EQ(DAXOI_HistogramGetLevels(t.p, po), 21);
    std::memcpy(t.p, &saved, 4);
    EXPECT_EQ(DAXOI_HistogramGetLevels(t.p, po), 0);
}

// Counts by the definition: level k <= v < level k+1, compared in float.
template <class T>
std::vector<int> model(const Plane& p, DaxoiSize roi, int ch, int c, const std::vector<float>& lv) {
    std::vector<int> bins(lv.size() - 1, 0);
    for (int r = 0; r < roi.height; ++r)
        for (int x = 0; x < roi.width; ++x) {
            const float v = float(p.get<T>(r, std::int64_t(x) * ch + c));
            for (std::size_t k = 0; k + 1 < lv.size(); ++k)
                if (v >= lv[k] && v < lv[k + 1]) ++bins[k];
        }
    return bins;
}

// Makes 2 to 13 sorted levels over a range wider than the type's values, so some bins lie partly
// or wholly outside. Integer levels are rounded up, so they match what an integer specification
// stores.
template <class T>
std::vector<float> random_levels(std::mt19937& rng, bool is32f) {
    const int n = 2 + int(rng() % 12);
    std::vector<float> lv(n);
    const float lo = std::is_same_v<T, uint8_t> ? -20.f : std::is_same_v<T, int16_t> ? -40000.f : -100.f;
    const float hi = std::is_same_v<T, uint8_t> ? 300.f : std::is_same_v<T, float> ? 100.f : 70000.f;
    for (auto& l : lv) {
        l = std::uniform_real_distribution<float>(lo, hi)(rng);
        if (!is32f) l = std::ceil(l);
    }
    std::sort(lv.begin(), lv.end());
    // Copies the smallest level over a random slot to make a duplicate. The second sort puts the
    // copy back into order.
    if (rng() % 4 == 0) lv[rng() % n] = lv[0];  // equal neighbours somewhere
    std::sort(lv.begin(), lv.end());
    if (rng() % 5 == 0) lv[0] = -INFINITY;
    if (rng() % 5 == 0) lv[n - 1] = INFINITY;
    // The NaN is placed after sorting, so it can sit anywhere. Init still accepts it, as the
    // uniform cases show for NaN bounds.
    if (rng() % 7 == 0) lv[rng() % n] = NAN;  // accepted: its bins count nothing
    return lv;
}

// Runs 12 random trials for each layout (1, 3 and 4 channels) and checks every reported channel
// against model. Widths are 1..70 and heights 1..3. Integer pixels are raw generator output
// truncated to T.
template <class T, class F1, class FN>
void hist_model(DaxoDataType type, F1 c1, FN c3, FN c4, std::mt19937& rng) {
    for (int ch : {1, 3, 4})
        for (int trial = 0; trial < 12; ++trial) {
            const int w = 1 + int(rng() % 70);
            const DaxoiSize roi{w, 1 + int(rng() % 3)};
            // No alignment is required: odd steps for the wider types too.
            const int step = int(std::int64_t(w) * ch * sizeof(T)) + int(rng() % 3);
            Plane p(step, roi.height, rng);
            for (int r = 0; r < roi.height; ++r)
                for (std::int64_t i = 0; i < std::int64_t(w) * ch; ++i) {
                    if constexpr (std::is_floating_point_v<T>) {
                        const float sp[] = {NAN, INFINITY, -INFINITY, 0.0f, -0.0f};
                        // About one float pixel in six is a special value: NaN, ±infinity or a
                        // signed zero.
                        p.set<T>(r, i, rng() % 6 == 0 ? sp[rng() % 5] : std::uniform_real_distribution<float>(-120.f, 120.f)(rng));
                    } else {
                        p.set<T>(r, i, T(rng()));
                    }
                }
            std::vector<std::vector<float>> lv(4);
            std::vector<const float*> pl(4);
            int n[4];
            for (int c = 0; c < 4; ++c) {
                lv[c] = random_levels<T>(rng, type == DAXO_DT_32F);
                pl[c] = lv[c].data();
                n[c] = int(lv[c].size());
            }
            Spec s;
            // Four channels of levels are always built. The one- and three-channel layouts use
            // only the leading ones.
            ASSERT_EQ(DAXOI_HistogramInit(type, pl.data(), n, 4, &s.p), 0);  // four channels serve every layout
            std::vector<std::vector<int32_t>> out(4);
            std::vector<int32_t*> po(4);
            for (int c = 0; c < 4; ++c) {
                // Each buffer holds n+1 entries: n-1 bins and two sentinels. Every bin must be
                // overwritten.
                out[c].assign(n[c] + 1, 12345);  // stale counts must not survive
                po[c] = out[c].data();
            }
            const T* src = reinterpret_cast<const T*>(p.origin());
            const DaxoStatus st = ch == 1 ? c1(src, step, roi, po[0], s.p) : ch == 3 ? c3(src, step, roi, po.data(), s.p)
                                                                              : c4(src, step, roi, po.data(), s.p);
            ASSERT_EQ(st, 0);
            for (int c = 0; c < ch; ++c) {
                const auto want = model<T>(p, roi, ch, c, lv[c]);
                // Compares only the n-1 bins, leaving out the two trailing sentinel entries.
                ASSERT_EQ(std::vector<int32_t>(out[c].begin(), out[c].end() - 2), want) << "ch " << ch << " c " << c;
                // Index n-1 is the first slot after the bins and must still hold its sentinel.
                EXPECT_EQ(out[c][n[c] - 1], 12345);  // nothing past the bins
            }
        }
}

TEST(ImageHistogram, CountsMatchTheBinDefinition) {
    // A single generator seeded once feeds all four types, so the data each type sees depends on
    // the order of these calls.
    std::mt19937 rng(9);
    hist_model<uint8_t>(DAXO_DT_8U, DAXOI_Histogram_8u_C1R, DAXOI_Histogram_8u_C3R, DAXOI_Histogram_8u_C4R, rng);
    hist_model<uint16_t>(DAXO_DT_16U, DAXOI_Histogram_16u_C1R, DAXOI_Histogram_16u_C3R, DAXOI_Histogram_16u_C4R, rng);
    hist_model<int16_t>(DAXO_DT_16S, DAXOI_Histogram_16s_C1R, DAXOI_Histogram_16s_C3R, DAXOI_Histogram_16s_C4R, rng);
    hist_model<float>(DAXO_DT_32F, DAXOI_Histogram_32f_C1R, DAXOI_Histogram_32f_C3R, DAXOI_Histogram_32f_C4R, rng);
}

TEST(ImageHistogram, Examples) {
    std::vector<uint8_t> img(256);
    for (int i = 0; i < 256; ++i) img[i] = uint8_t(i);
    auto run = [&](std::vector<float> lv) {
        Spec s;
        const float* pl[1] = {lv.data()};
        const int n = int(lv.size());
        EXPECT_EQ(DAXOI_HistogramInit(DAXO_DT_8U, pl, &n, 1, &s.p), 0);
        std::vector<int32_t> out(n - 1, -1);
        EXPECT_EQ(DAXOI_Histogram_8u_C1R(img.data(), 256, {256, 1}, out.data(), s.p), 0);
        return std::vector<int>(out.begin(), out.end());
    };
    // The row holds each value 0..255 once. Half-open bins give these results: [0, 255) leaves 255
    // out, [-10, 0) is empty, [-10, 1) holds only 0, and 0..99 / 100..255 split as 100 and 156.
    EXPECT_EQ(run({0, 256}), (std::vector<int>{256}));
    EXPECT_EQ(run({0, 255}), (std::vector<int>{255}));
    EXPECT_EQ(run({-10, 0}), (std::vector<int>{0}));
    EXPECT_EQ(run({-10, 1}), (std::vector<int>{1}));
    EXPECT_EQ(run({300, 400}), (std::vector<int>{0}));
    EXPECT_EQ(run({0, 100, 1000, 2000}), (std::vector<int>{100, 156, 0}));
    // 32f: levels 0, 1 over 0.0, 0.5, 1.0 count 2; a NaN pixel counts nowhere.
    const float lv[2] = {0, 1};
    const float* pl[1] = {lv};
    const int n = 2;
    Spec s;
    ASSERT_EQ(DAXOI_HistogramInit(DAXO_DT_32F, pl, &n, 1, &s.p), 0);
    const float px[4] = {0.0f, 0.5f, 1.0f, NAN};
    int32_t c = -1;
    // A step of 16 bytes is exactly four floats. 1.0 is the excluded upper level and NaN matches
    // no bin, leaving 0.0 and 0.5.
    ASSERT_EQ(DAXOI_Histogram_32f_C1R(px, 16, {4, 1}, &c, s.p), 0);
    EXPECT_EQ(c, 2);
}

TEST(ImageHistogram, ChecksInOrder) {
    const float lo = 0, hi = 256;
    const int n = 5;
    Spec one;
    ASSERT_EQ(DAXOI_HistogramUniformInit(DAXO_DT_16U, &lo, &hi, &n, 1, &one.p), 0);
    std::vector<uint16_t> img(64, 3);
    int32_t a[4] = {7, 7, 7, 7}, b[4] = {7, 7, 7, 7}, c[4] = {7, 7, 7, 7};
    int32_t* three[3] = {a, b, nullptr};
    int32_t* ok3[3] = {a, b, c};
    // A null output pointer in a three-channel call is reported (1) before the one-channel
    // specification is refused.
    EXPECT_EQ(DAXOI_Histogram_16u_C3R(img.data(), 48, {4, 1}, three, one.p), 1);
    EXPECT_EQ(DAXOI_Histogram_16u_C1R(img.data(), 8, {4, 1}, nullptr, one.p), 1);
    EXPECT_EQ(DAXOI_Histogram_16u_C1R(img.data(), 8, {0, 1}, a, one.p), 2);
    EXPECT_EQ(DAXOI_Histogram_16u_C1R(img.data(), 0, {4, 1}, a, one.p), 600);
    // Four 16u pixels need 8 bytes. An odd step of 9 still succeeds, while 7 is too short.
    EXPECT_EQ(DAXOI_Histogram_16u_C1R(img.data(), 9, {4, 1}, a, one.p), 0);  // no alignment test
    EXPECT_EQ(DAXOI_Histogram_16u_C1R(img.data(), 7, {4, 1}, a, one.p), 603);
    // A one-channel specification refuses the three-channel layout (611),
    // right after the tag and before the row length.
    EXPECT_EQ(DAXOI_Histogram_16u_C3R(img.data(), 2, {4, 1}, ok3, one.p), 611);
    std::int32_t saved;
    std::memcpy(&saved, one.p, 4);
    const std::int32_t wrong = 1;
    std::memcpy(one.p, &wrong, 4);
    // A bad tag is reported before the layout mismatch.
    EXPECT_EQ(DAXOI_Histogram_16u_C3R(img.data(), 2, {4, 1}, ok3, one.p), 21);
    std::memcpy(one.p, &saved, 4);
    // No failed call wrote to the third channel's output.
    EXPECT_EQ(c[0], 7);
}

}  // namespace
