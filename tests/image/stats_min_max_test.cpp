// Per-channel minima and maxima: every export against a scalar fold over
// random images (type extremes, +-0, +-inf, NaN), the early stop, the float
// start values, the NaN rules, and the argument checks.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "image_harness.h"

using image_test::Plane;

namespace {

// One pixel layout: the export name suffix, the channels stored per pixel, and how many channel
// results the export writes. AC4R stores four channels but reports three, so result slot 3 must
// stay untouched.
struct Lay {
    const char* code;
    int ch, reported;
};
const Lay kLays[] = {{"C1R", 1, 1}, {"C3R", 3, 3}, {"AC4R", 4, 3}, {"C4R", 4, 4}};

// Maps each tested element type to the type part of the export names, e.g. uint16_t to "16u".
template <class T> const char* tcode();
template <> const char* tcode<uint8_t>() { return "8u"; }
template <> const char* tcode<uint16_t>() { return "16u"; }
template <> const char* tcode<int16_t>() { return "16s"; }
template <> const char* tcode<float>() { return "32f"; }

template <class T>
using Fn = DaxoStatus (*)(const T*, int, DaxoiSize, T*);

// Builds the export name from the direction, type and layout, e.g. max, uint16_t and C3R give
// "DAXOI_Max_16u_C3R", and looks it up in the global symbol scope. An absent export throws, so the
// test fails instead of calling through a null pointer.
template <class T>
Fn<T> find(bool max, const Lay& l) {
    const std::string n = std::string("DAXOI_") + (max ? "Max_" : "Min_") + tcode<T>() + "_" + l.code;
    void* p = dlsym(RTLD_DEFAULT, n.c_str());
    if (p == nullptr) throw std::runtime_error("missing " + n);
    return reinterpret_cast<Fn<T>>(p);
}

// The result by definition: NaN pixels skipped (the four-channel float
// minimum: NaN wins), -0 below +0, start at -FLT_MAX / +FLT_MAX for 32f.
template <class T>
T model(bool max, bool propagate, const std::vector<T>& v) {
    // The fold starts at -FLT_MAX / +FLT_MAX for floats, not at -inf / +inf. So an image of only
    // -inf pixels (for max) or only NaN pixels still yields the start value.
    T m;
    if constexpr (std::is_floating_point_v<T>) m = max ? -FLT_MAX : FLT_MAX;
    else m = max ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    for (T x : v) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(x)) {
                // Only the propagating form (Min_32f_C4R) stops here, returning the first NaN met
                // in the channel. Every other form skips NaN pixels.
                if (propagate) return x;
                continue;
            }
            // order with -0 < +0: compare (value, sign) lexicographically
            const auto key = [](T a) { return std::pair<T, int>(a, std::signbit(a) ? 0 : 1); };
            // -0 == +0 compares equal, so the second key decides: -0 maps to (0, 0) and +0 to (0,
            // 1). A max therefore replaces -0 by +0 and a min replaces +0 by -0.
            if (max ? key(x) > key(m) : key(x) < key(m)) m = x;
        } else {
            if (max ? x > m : x < m) m = x;
        }
    }
    return m;
}

// Draws one pixel value. Heavy draws for integers give only the type extremes, which reach the
// value at which the export can stop scanning a channel early.
template <class T>
T special(std::mt19937& rng, bool heavy) {
    using L = std::numeric_limits<T>;
    if constexpr (std::is_floating_point_v<T>) {
        const T sp[] = {0.0f, -0.0f, L::infinity(), -L::infinity(), L::quiet_NaN(), FLT_MAX, -FLT_MAX, 1.5f};
        // With heavy off, a float is one of the eight specials with chance 1/8; otherwise it is
        // uniform in [-1000, 1000).
        if (heavy || rng() % 8 == 0) return sp[rng() % 8];
        return std::uniform_real_distribution<float>(-1000.f, 1000.f)(rng);
    } else {
        if (heavy) return rng() % 2 ? L::min() : L::max();
        // keep off the extremes most of the time so the early stop stays idle
        return static_cast<T>(L::min() / 2 + T(rng() % 1000));
    }
}

// Result equality for the checks: any two NaNs match whatever their bits, and zeros must also
// agree in sign, so +0 does not pass for -0.
template <class T>
bool same(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
        return a == b && std::signbit(a) == std::signbit(b);
    } else {
        return a == b;
    }
}

// For each layout and direction, fills random images of many widths with three mixes of special
// values. It then checks each reported channel against model() over that channel's pixels in scan
// order.
template <class T>
void model_all(std::mt19937& rng) {
    for (const auto& l : kLays)
        for (bool max : {true, false}) {
            const auto fn = find<T>(max, l);
            // Only the four-channel, four-result float minimum lets a NaN win, as model()
            // describes.
            const bool propagate = std::is_floating_point_v<T> && !max && l.ch == 4 && l.reported == 4;
            for (int w : {1, 2, 3, 4, 5, 7, 8, 15, 16, 17, 31, 33, 47, 64, 65, 70, 1920}) {
                for (int heavy = 0; heavy < 3; ++heavy) {
                    // Heights cycle through 1 to 3 with the width, e.g. width 7 gives 2 rows and
                    // width 1920 gives 1.
                    const DaxoiSize roi{w, 1 + w % 3};
                    const int step = image_test::random_step(std::int64_t(w) * l.ch * sizeof(T), sizeof(T), rng);
                    Plane src(step, roi.height, rng);
                    // The values of each channel in row-major order, the same order in which
                    // model() folds them.
                    std::vector<std::vector<T>> per(4);
                    for (int r = 0; r < roi.height; ++r)
                        for (int x = 0; x < w; ++x)
                            for (int c = 0; c < l.ch; ++c) {
                                // heavy == 1: many specials; == 2: specials in a few pixels only
                                const T v = special<T>(rng, heavy == 1 || (heavy == 2 && rng() % 50 == 0));
                                src.set<T>(r, std::int64_t(x) * l.ch + c, v);
                                per[c].push_back(v);
                            }
                    T out[5];
                    // Filling every slot with 42 lets the check after the results detect a write
                    // into the first slot past them.
                    for (auto& o : out) o = T(42);
                    ASSERT_EQ(fn(reinterpret_cast<const T*>(src.origin()), step, roi, out), 0);
                    for (int c = 0; c < l.reported; ++c) {
                        const T want = model<T>(max, propagate, per[c]);
                        ASSERT_TRUE(same(out[c], want)) << (max ? "Max " : "Min ") << tcode<T>() << " " << l.code
                                                        << " w " << w << " c " << c << " got " << double(out[c])
                                                        << " want " << double(want);
                    }
                    EXPECT_EQ(out[l.reported], T(42)) << "wrote past the result";
                }
            }
        }
}

TEST(ImageMinMax, EveryExportMatchesTheModel) {
    std::mt19937 rng(5);
    model_all<uint8_t>(rng);
    model_all<uint16_t>(rng);
    model_all<int16_t>(rng);
    model_all<float>(rng);
}

// -0 orders below +0 wherever the zeros lie: images whose extreme is a zero,
// with one zero of the winning sign at every position in turn.
TEST(ImageMinMax, FloatZerosOrderedWhereverTheyLie) {
    // Images whose extreme is a signed zero, so a wrong ordering of -0 against +0 shows up
    // directly.
    std::mt19937 rng(8);
    for (const auto& l : kLays)
        for (bool max : {true, false}) {
            const auto fn = find<float>(max, l);
            const bool propagate = !max && l.ch == 4 && l.reported == 4;
            for (int w : {1, 3, 4, 5, 16, 17, 19, 37, 1920}) {
                const DaxoiSize roi{w, 2};
                const int n = w * l.ch * 2;
                for (int trial = 0; trial < 6; ++trial) {
                    std::vector<float> img(n);
                    // Most pixels hold the losing zero and some hold a far value on the losing
                    // side. An odd trial plants one winning zero at a random index, so over the
                    // trials that zero falls in every channel and row position.
                    const float lose = max ? -0.0f : 0.0f, win = max ? 0.0f : -0.0f, far = max ? -5.0f : 5.0f;
                    for (auto& v : img) {
                        const int k = int(rng() % 8);
                        // One draw in eight is a NaN that must be skipped. The propagating form
                        // gets a far value instead, since a NaN would decide its result on its
                        // own.
                        v = k < 5 ? lose : k < 7 ? far : (propagate ? far : NAN);
                    }
                    if (trial % 2 == 1) img[rng() % n] = win;
                    float out[4];
                    // The step is the exact row length in bytes, w * channels * 4, with no
                    // padding.
                    ASSERT_EQ(fn(img.data(), w * l.ch * 4, roi, out), 0);
                    for (int c = 0; c < l.reported; ++c) {
                        std::vector<float> per;
                        // Gathers channel c from both rows by taking every l.ch-th element
                        // starting at c.
                        for (int i = c; i < n; i += l.ch) per.push_back(img[i]);
                        const float want = model<float>(max, propagate, per);
                        ASSERT_TRUE(same(out[c], want)) << (max ? "Max " : "Min ") << l.code << " w " << w << " c " << c
                                                        << " got " << out[c] << " want " << want;
                    }
                }
            }
        }
}

// Checks that a max stopping once its channels reach the type maximum still gives the same
// results.
TEST(ImageMinMax, EarlyStopChangesNoResult) {
    // First pixel (255, 255, 0); channel 2 reaches 255 only in the last pixel.
    const int w = 40, h = 5;
    std::vector<uint8_t> img(std::size_t(w) * 3 * h, 10);
    // Channels 0 and 1 reach 255 in the first pixel, so only channel 2 keeps the scan going until
    // the last pixel.
    img[0] = img[1] = 255;
    img[img.size() - 1] = 255;
    uint8_t out[3];
    ASSERT_EQ(DAXOI_Max_8u_C3R(img.data(), w * 3, {w, h}, out), 0);
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[1], 255);
    EXPECT_EQ(out[2], 255);
    // With the last pixel lowered, channel 2's true maximum is 200 from that same pixel; every
    // other channel-2 value is 10.
    img[img.size() - 1] = 200;
    ASSERT_EQ(DAXOI_Max_8u_C3R(img.data(), w * 3, {w, h}, out), 0);
    EXPECT_EQ(out[2], 200);
    // An alpha of 255 does not end the scan and is not reported.
    std::vector<uint8_t> a(4 * 20, 7);
    // Every alpha is 255, but channels 0 to 2 hold only 7. The expected 7s show the scan did not
    // end on the alpha, and the 99 left in slot 3 shows alpha is not reported.
    for (int x = 0; x < 20; ++x) a[4 * x + 3] = 255;
    uint8_t o4[4] = {1, 1, 1, 99};
    ASSERT_EQ(DAXOI_Max_8u_AC4R(a.data(), 80, {20, 1}, o4), 0);
    EXPECT_EQ(o4[0], 7);
    EXPECT_EQ(o4[2], 7);
    EXPECT_EQ(o4[3], 99);
}

TEST(ImageMinMax, FloatStartValuesAndNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // All -inf never exceeds the -FLT_MAX start, so the max reports -FLT_MAX. All NaN is skipped
    // entirely, leaving each start value.
    std::vector<float> v(9, -INFINITY);
    float m = 0;
    ASSERT_EQ(DAXOI_Max_32f_C1R(v.data(), 36, {9, 1}, &m), 0);
    EXPECT_EQ(m, -FLT_MAX);
    std::fill(v.begin(), v.end(), nan);
    ASSERT_EQ(DAXOI_Max_32f_C1R(v.data(), 36, {9, 1}, &m), 0);
    EXPECT_EQ(m, -FLT_MAX);
    ASSERT_EQ(DAXOI_Min_32f_C1R(v.data(), 36, {9, 1}, &m), 0);
    EXPECT_EQ(m, FLT_MAX);
    // NaN among numbers is skipped, wherever it lies.
    for (int at = 0; at < 9; ++at) {
        for (int i = 0; i < 9; ++i) v[i] = float(i);
        v[at] = nan;
        ASSERT_EQ(DAXOI_Max_32f_C1R(v.data(), 36, {9, 1}, &m), 0);
        EXPECT_EQ(m, at == 8 ? 7.0f : 8.0f);
    }
    // Min_32f_C4R: a NaN in channel 2 gives NaN there, true minima elsewhere.
    std::vector<float> px(4 * 6);
    // Element i holds i % 7. Channel 0 of the six pixels therefore holds 0, 4, 1, 5, 2, 6; each
    // channel's minimum is 0 unless a NaN is planted.
    for (int i = 0; i < 24; ++i) px[i] = float(i % 7);
    // Element 14 is channel 2 of pixel 3.
    px[4 * 3 + 2] = nan;
    float out[4];
    ASSERT_EQ(DAXOI_Min_32f_C4R(px.data(), 96, {6, 1}, out), 0);
    EXPECT_TRUE(std::isnan(out[2]));
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[3], 0.0f);
}

TEST(ImageMinMax, ChecksInOrder) {
    std::vector<uint8_t> buf(256, 0);
    uint8_t out8[4] = {9, 9, 9, 9};
    uint16_t out16[4] = {9, 9, 9, 9};
    float outf[4] = {9, 9, 9, 9};
    const auto u8 = buf.data();
    const auto u16 = reinterpret_cast<const uint16_t*>(buf.data());
    const auto f32 = reinterpret_cast<const float*>(buf.data());
    // Each call runs when the array is initialised, in the listed order. Every pair of
    // neighbouring rows changes one argument, so the statuses show which check each input trips
    // first, e.g. a null source gives 1 even with width 0.
    struct Row {
        const char* what;
        DaxoStatus got, want;
    } rows[] = {
        {"null src, width 0", DAXOI_Max_8u_C1R(nullptr, 8, {0, 1}, out8), 1},
        {"null result", DAXOI_Min_16s_C3R(reinterpret_cast<const int16_t*>(u16), 8, {1, 1}, nullptr), 1},
        {"width 0, step 0", DAXOI_Max_8u_C1R(u8, 0, {0, 1}, out8), 2},
        {"step 0", DAXOI_Max_8u_C1R(u8, 0, {1, 1}, out8), 600},
        {"8u width 3 step 5", DAXOI_Max_8u_C1R(u8, 5, {3, 2}, out8), 0},
        {"16u step 7", DAXOI_Max_16u_C1R(u16, 7, {3, 2}, out16), 602},
        {"16u width 4 step 6", DAXOI_Max_16u_C1R(u16, 6, {4, 2}, out16), 603},
        {"32f width 4 step 18", DAXOI_Max_32f_C1R(f32, 18, {4, 2}, outf), 602},
        {"32f width 4 step 12", DAXOI_Min_32f_C1R(f32, 12, {4, 2}, outf), 603},
        {"8u C3 width 4 step 11", DAXOI_Max_8u_C3R(u8, 11, {4, 2}, out8), 603},
        {"8u C3 width 4 step 12", DAXOI_Max_8u_C3R(u8, 12, {4, 2}, out8), 0},
    };
    for (const auto& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
    // Failing calls wrote nothing.
    EXPECT_EQ(out16[0], 9);
    EXPECT_EQ(outf[0], 9.0f);
}

}  // namespace
