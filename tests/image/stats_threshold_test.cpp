// Clamping, value and two-sided thresholds and their dispatchers: every
// export against a scalar model of its rule over random images rich in
// special values (type extremes, +-0, +-inf, NaN), widths 1..70 and 1920, in
// and out of place, with guard bytes; the argument checks in their orders;
// and the examples of the rules.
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

// The threshold families: GT and LT clamp to the threshold, GTVal and LTVal write a separate
// value, and Both is the two-sided LTValGTVal form.
enum class Fam { GT, LT, GTVal, LTVal, Both };

// processed counts the channels the export changes; AC4 stores four channels and leaves the fourth
// as it was.
struct LayoutInfo {
    const char* code;  // without the R / IR suffix
    int ch, processed;
};
const LayoutInfo kLayouts[] = {{"C1", 1, 1}, {"C3", 3, 3}, {"AC4", 4, 3}, {"C4", 4, 4}};

// Parameters per channel: GT and LT take one threshold, GTVal and LTVal take a threshold and a
// value, and Both takes thresholdLT, valueLT, thresholdGT and valueGT in that order.
int param_count(Fam f) { return f == Fam::Both ? 4 : f == Fam::GT || f == Fam::LT ? 1 : 2; }
const char* fam_name(Fam f) {
    switch (f) {
        case Fam::GT: return "GT";
        case Fam::LT: return "LT";
        case Fam::GTVal: return "GTVal";
        case Fam::LTVal: return "LTVal";
        default: return "LTValGTVal";
    }
}

template <class T> const char* type_code();
template <> const char* type_code<uint8_t>() { return "8u"; }
template <> const char* type_code<uint16_t>() { return "16u"; }
template <> const char* type_code<int16_t>() { return "16s"; }
template <> const char* type_code<float>() { return "32f"; }

// Resolves an export by name in the global symbol scope, throwing when it is absent.
void* symbol(const std::string& name) {
    void* p = dlsym(RTLD_DEFAULT, name.c_str());
    if (p == nullptr) throw std::runtime_error("missing export " + name);
    return p;
}

// One call of a threshold export through its real signature. `par[j]` points
// to the channel values of parameter j; the one-channel forms take them by
// value. cmpOp < -100 means "no cmpOp argument".
template <class T>
DaxoStatus call(void* fp, bool inPlace, bool scalar, int np, const T* src, int ss, T* dst, int ds, DaxoiSize roi,
                const T* const* par, int cmpOp = -1000) {
    // Dispatchers take one extra trailing int, the comparison selector, after the parameters.
    const bool disp = cmpOp > -100;
    // The one-channel forms take parameters by value; a null parameter pointer becomes T{} there,
    // since nothing can be dereferenced.
    auto v = [&](int j) { return par[j] == nullptr ? T{} : *par[j]; };
// Casts the looked-up pointer to the export's exact C signature and calls it. The in-place forms
// take only the destination image and its step, while the out-of-place forms take source and
// destination. ARGS is redefined before each use to pass the parameters as values or pointers.
#define DAXO_TEST_CALL(...)                                                                                  \
    do {                                                                                                     \
        if (inPlace) {                                                                                       \
            if (disp) return reinterpret_cast<DaxoStatus (*)(T*, int, DaxoiSize, __VA_ARGS__, int)>(fp)(    \
                dst, ds, roi, ARGS, cmpOp);                                                                  \
            return reinterpret_cast<DaxoStatus (*)(T*, int, DaxoiSize, __VA_ARGS__)>(fp)(dst, ds, roi, ARGS); \
        }                                                                                                    \
        if (disp) return reinterpret_cast<DaxoStatus (*)(const T*, int, T*, int, DaxoiSize, __VA_ARGS__, int)>( \
            fp)(src, ss, dst, ds, roi, ARGS, cmpOp);                                                         \
        return reinterpret_cast<DaxoStatus (*)(const T*, int, T*, int, DaxoiSize, __VA_ARGS__)>(fp)(         \
            src, ss, dst, ds, roi, ARGS);                                                                    \
    } while (0)
    if (scalar) {
        if (np == 1) {
#define ARGS v(0)
            DAXO_TEST_CALL(T);
#undef ARGS
        } else if (np == 2) {
#define ARGS v(0), v(1)
            DAXO_TEST_CALL(T, T);
#undef ARGS
        } else {
#define ARGS v(0), v(1), v(2), v(3)
            DAXO_TEST_CALL(T, T, T, T);
#undef ARGS
        }
    } else {
        if (np == 1) {
#define ARGS par[0]
            DAXO_TEST_CALL(const T*);
#undef ARGS
        } else if (np == 2) {
#define ARGS par[0], par[1]
            DAXO_TEST_CALL(const T*, const T*);
#undef ARGS
        } else {
#define ARGS par[0], par[1], par[2], par[3]
            DAXO_TEST_CALL(const T*, const T*, const T*, const T*);
#undef ARGS
        }
    }
#undef DAXO_TEST_CALL
}

// The rules in the words of their definition. 32f compares are ordered, so a
// NaN satisfies neither v <= t nor v >= t.
template <class T>
T model(Fam f, T v, const T* p) {
    switch (f) {
        // Applies the rule to one element. For 32f a NaN element fails v <= t, so GT and GTVal
        // replace it, e.g. GT with t = 1 turns NaN into 1. A NaN threshold fails every compare, so
        // every element becomes the parameter.
        case Fam::GT: return v <= p[0] ? v : p[0];
        case Fam::LT: return v >= p[0] ? v : p[0];
        case Fam::GTVal: return v <= p[0] ? v : p[1];
        case Fam::LTVal: return v >= p[0] ? v : p[1];
        default:
            // The negated compares send a NaN element to valueLT, since NaN >= t is false. The low
            // side is tested before the high side.
            if (!(v >= p[0])) return p[1];  // below thresholdLT
            if (!(v <= p[2])) return p[3];  // above thresholdGT
            return v;
    }
}

template <class T>
std::vector<T> specials() {
    using L = std::numeric_limits<T>;
    // Specials include both NaN signs, the smallest denormal and both zero signs. For integers
    // they include both extremes and their neighbours.
    if constexpr (std::is_floating_point_v<T>)
        return {0.0f, -0.0f, 1.0f, -1.0f, L::infinity(), -L::infinity(), L::quiet_NaN(), -L::quiet_NaN(),
                FLT_MAX, -FLT_MAX, L::denorm_min(), 0.5f, 100.0f, -100.0f};
    else
        return {L::min(), L::max(), T(L::min() + 1), T(L::max() - 1), T(0), T(1), T(100), T(L::max() / 2)};
}

template <class T>
T random_value(std::mt19937& rng) {
    const auto sp = specials<T>();
    // One value in three is a special; the rest are uniform in [-200, 200) for 32f or a raw 32-bit
    // draw truncated to T for integers.
    if (rng() % 3 == 0) return sp[rng() % sp.size()];
    if constexpr (std::is_floating_point_v<T>) return std::uniform_real_distribution<float>(-200.f, 200.f)(rng);
    else return static_cast<T>(rng());
}

// Random thresholds for channel c; the two-sided forms need tLT <= tGT
// (a NaN threshold passes that test).
template <class T>
void random_params(Fam f, std::mt19937& rng, T (&par)[4][4]) {
    for (int c = 0; c < 4; ++c) {
        for (int j = 0; j < 4; ++j) par[j][c] = random_value<T>(rng);
        if (f == Fam::Both) {
            // The swap orders each channel's two thresholds, so the rows that expect status 0 are
            // not refused for reversed thresholds.
            if (par[0][c] > par[2][c]) std::swap(par[0][c], par[2][c]);
        }
    }
}

// E.g. GTVal, 16s, C3, in place gives "DAXOI_Threshold_GTVal_16s_C3IR". As a dispatcher the family
// part becomes "Val_" for value forms and is dropped for GT/LT, giving
// "DAXOI_Threshold_Val_16s_C3IR".
template <class T>
std::string fn_name(Fam f, const LayoutInfo& l, bool inPlace, bool dispatcher = false) {
    std::string mid = dispatcher ? (f == Fam::GT || f == Fam::LT ? "" : "Val_") : std::string(fam_name(f)) + "_";
    return "DAXOI_Threshold_" + mid + type_code<T>() + "_" + l.code + (inPlace ? "IR" : "R");
}

// Runs one export (or a dispatcher forwarding to it) on a random image and
// compares every byte of the destination, guards and gaps included.
template <class T>
void run_model_case(Fam f, const LayoutInfo& l, bool inPlace, int dispatchOp, DaxoiSize roi, std::mt19937& rng) {
    // Source and destination steps are drawn separately and aligned to the element size, except in
    // place, where both are the source step.
    const int es = sizeof(T);
    const std::int64_t rowBytes = std::int64_t(roi.width) * l.ch * es;
    const int align = es;
    const int ss = image_test::random_step(rowBytes, align, rng);
    const int ds = inPlace ? ss : image_test::random_step(rowBytes, align, rng);
    Plane src(ss, roi.height, rng), dst(ds, roi.height, rng);
    for (int r = 0; r < roi.height; ++r)
        for (std::int64_t i = 0; i < std::int64_t(roi.width) * l.ch; ++i) {
            src.set<T>(r, i, random_value<T>(rng));
            // The destination is filled too, so elements the export must not touch hold values
            // that any stray write would change.
            dst.set<T>(r, i, random_value<T>(rng));
        }
    // In place, the source plane is both input and output.
    Plane& target = inPlace ? src : dst;
    T par[4][4];
    random_params<T>(f, rng, par);
    const Plane before = target;
    Plane want = target;
    // Starts from a full copy of the target, so padding, alpha and guard bytes are expected
    // unchanged. Then the rule is applied only at the elements image_test::for_each_moved visits
    // for this layout.
    image_test::for_each_moved(roi, l.ch, l.processed, [&](int r, std::int64_t i) {
        // Elements are interleaved, so element i belongs to channel i % l.ch.
        const int c = int(i % l.ch);
        const T p[4] = {par[0][c], par[1][c], par[2][c], par[3][c]};
        want.set<T>(r, i, model<T>(f, src.get<T>(r, i), p));
    });
    const bool scalar = l.ch == 1;
    const int np = param_count(f);
    const T* pp[4] = {par[0], par[1], par[2], par[3]};
    const bool disp = dispatchOp >= 0;
    const std::string name = fn_name<T>(f, l, inPlace, disp);
    const DaxoStatus st =
        call<T>(symbol(name), inPlace, scalar, np, reinterpret_cast<const T*>(src.origin()), ss,
                reinterpret_cast<T*>(target.origin()), ds, roi, pp, disp ? dispatchOp : -1000);
    ASSERT_EQ(st, 0) << name;
    // Compares the whole planes, so a write into padding, alpha or guards is caught, not only a
    // wrong value in the image.
    const auto diff = image_test::first_difference(target, want);
    ASSERT_EQ(diff, image_test::kSame) << name << " width " << roi.width << " byte " << diff;
    (void)before;
}

template <class T>
void model_all(Fam f, std::mt19937& rng) {
    for (const auto& l : kLayouts) {
        // The four-channel layout with all channels processed is tested only in the GTVal and
        // LTVal families, the only ones that have C4 exports here.
        if (l.ch == 4 && l.processed == 4 && (f != Fam::GTVal && f != Fam::LTVal)) continue;  // C4: value forms only
        for (bool inPlace : {false, true}) {
            // Every width from 1 to 70 plus 1920, with heights from 1 to 3.
            for (int w = 1; w <= 70; ++w) run_model_case<T>(f, l, inPlace, -1, {w, 1 + w % 3}, rng);
            run_model_case<T>(f, l, inPlace, -1, {1920, 2}, rng);
        }
    }
}

TEST(ImageThreshold, EveryExportMatchesTheModel) {
    std::mt19937 rng(7);
    for (Fam f : {Fam::GT, Fam::LT, Fam::GTVal, Fam::LTVal, Fam::Both}) {
        model_all<uint8_t>(f, rng);
        model_all<uint16_t>(f, rng);
        model_all<int16_t>(f, rng);
        model_all<float>(f, rng);
    }
}

// A dispatcher gives exactly its member's result: 0 selects LT(Val), 4 GT(Val).
template <class T>
void dispatch_all(std::mt19937& rng) {
    for (const auto& l : kLayouts) {
        // No dispatcher is tested for the C4 layout.
        if (l.ch == 4 && l.processed == 4) continue;
        for (bool inPlace : {false, true})
            for (int op : {0, 4}) {
                // The plain dispatcher (no family in its name) is checked against the LT model for
                // selector 0 and the GT model for 4.
                run_model_case<T>(op == 0 ? Fam::LT : Fam::GT, l, inPlace, op, {37, 2}, rng);
                // value dispatchers: reuse the GTVal / LTVal model through Val_ names
                const Fam vf = op == 0 ? Fam::LTVal : Fam::GTVal;
                run_model_case<T>(vf, l, inPlace, op, {37, 2}, rng);
            }
    }
}

TEST(ImageThreshold, DispatchersForwardToTheirMembers) {
    std::mt19937 rng(11);
    dispatch_all<uint8_t>(rng);
    dispatch_all<uint16_t>(rng);
    dispatch_all<int16_t>(rng);
    dispatch_all<float>(rng);
}

// ---- argument checks ----------------------------------------------------

struct CheckSetup {
    // Passes null for both image pointers.
    bool nullImg = false;
    // Nulls the last parameter pointer; the one-channel forms take parameters by value, so those
    // rows are skipped there.
    bool nullParam = false;
    DaxoiSize roi{8, 2};
    int stepDelta = 0;   // bytes added to the exact row length (both steps)
    int stepOverride = 0;  // when non-zero, both steps
    // A reversed pair makes tLT (3) greater than tGT (2) in the last processed channel only, so a
    // check that looks at fewer channels misses it.
    bool reversed = false;  // two-sided: tLT > tGT in channel (processed - 1)
};

// Calls with the given defect; returns the status and checks that nothing
// was written.
template <class T>
DaxoStatus check_call(Fam f, const LayoutInfo& l, bool inPlace, const CheckSetup& cs, int cmpOp = -1000) {
    // A fixed seed gives every call the same image contents. Width is fixed at 8 pixels, and each
    // plane has 64 spare bytes per row and 3 rows, so a step in the tested range stays inside the
    // buffers.
    std::mt19937 rng(3);
    const int es = sizeof(T);
    const int rowBytes = 8 * l.ch * es;
    const int step = cs.stepOverride != 0 ? cs.stepOverride : rowBytes + cs.stepDelta;
    Plane src(rowBytes + 64, 3, rng), dst(rowBytes + 64, 3, rng);
    const Plane before = dst, beforeSrc = src;
    // Every channel gets tLT = 1 and tGT = 2, so the thresholds are ordered unless reversed is
    // set.
    T par[4][4] = {};
    for (int c = 0; c < 4; ++c) {
        par[0][c] = T(1);
        par[2][c] = T(2);
    }
    if (cs.reversed) {
        par[0][l.processed - 1] = T(3);
    }
    const T* pp[4] = {par[0], par[1], par[2], par[3]};
    // The last parameter is the threshold for GT/LT, the value for GTVal/LTVal and valueGT for the
    // two-sided form.
    if (cs.nullParam) pp[param_count(f) - 1] = nullptr;
    const bool disp = cmpOp > -100;
    const std::string name = fn_name<T>(f, l, inPlace, disp);
    Plane& target = inPlace ? src : dst;
    const DaxoStatus st = call<T>(symbol(name), inPlace, l.ch == 1, param_count(f),
                                  cs.nullImg ? nullptr : reinterpret_cast<const T*>(src.origin()), step,
                                  cs.nullImg ? nullptr : reinterpret_cast<T*>(target.origin()), step, cs.roi, pp,
                                  cmpOp);
    // A failing call must leave both planes byte for byte as they were, so the check is applied
    // only when the status is nonzero.
    if (st != 0) {
        EXPECT_EQ(image_test::first_difference(dst, before), image_test::kSame) << name;
        EXPECT_EQ(image_test::first_difference(src, beforeSrc), image_test::kSame) << name;
    }
    return st;
}

template <class T>
void checks_for_type() {
    const int es = sizeof(T);
    for (Fam f : {Fam::GT, Fam::LT, Fam::GTVal, Fam::LTVal, Fam::Both}) {
        for (const auto& l : kLayouts) {
            if (l.ch == 4 && l.processed == 4 && f != Fam::GTVal && f != Fam::LTVal) continue;
            for (bool inPlace : {false, true}) {
                const bool arrays = l.ch != 1;
                const std::string name = fn_name<T>(f, l, inPlace);
                // The rows are applied to every family, layout and placement, and the expected
                // statuses follow the order of the checks. A null image gives 1 even with width 0,
                // before the size check's 2. For multi-byte types a step one byte past the row
                // gives 602, and 8u accepts it. A step one element short gives 603.
                struct Row {
                    CheckSetup cs;
                    DaxoStatus want;
                } rows[] = {
                    {{.nullImg = true, .roi = {0, 2}}, 1},
                    {{.roi = {0, 2}}, 2},
                    {{.roi = {3, -1}}, 2},
                    {{.nullParam = true, .stepOverride = -1}, 600},
                    {{.stepOverride = 0 - 0, .reversed = false}, 0},
                    {{.nullParam = true, .stepDelta = es > 1 ? 1 : 0}, arrays ? 1 : 0},
                    {{.stepDelta = 1}, es > 1 ? 602 : 0},
                    {{.stepDelta = -es}, 603},
                };
                // A null-parameter row only applies to the array forms, whose parameters are
                // pointers.
                for (const auto& r : rows) {
                    if (r.cs.nullParam && !arrays) continue;
                    EXPECT_EQ(check_call<T>(f, l, inPlace, r.cs), r.want) << name;
                }
                if (f == Fam::Both) {
                    // Reversed thresholds: 5, also with a short step, except that
                    // the 8u C1R and C3R forms test the row length first.
                    EXPECT_EQ(check_call<T>(f, l, inPlace, {.reversed = true}), 5) << name;
                    // The row-length check precedes the threshold-order check only in the 8u
                    // out-of-place forms with fewer than four stored channels; every other form
                    // reports 5 first.
                    const bool rowFirst = es == 1 && !inPlace && l.ch != 4;
                    EXPECT_EQ(check_call<T>(f, l, inPlace, {.stepDelta = -es, .reversed = true}), rowFirst ? 603 : 5)
                        << name;
                }
            }
        }
    }
    // Dispatchers: any cmpOp other than 0 and 4 gives 605 before any other test.
    for (const auto& l : kLayouts) {
        if (l.ch == 4 && l.processed == 4) continue;
        for (bool inPlace : {false, true})
            for (Fam f : {Fam::GT, Fam::GTVal}) {
                // Width and height 0 with null images still give 605, so the selector is checked
                // before anything else. With a valid selector the null image is reported as 1.
                for (int op : {1, 2, 3, 5, -1})
                    EXPECT_EQ(check_call<T>(f, l, inPlace, {.nullImg = true, .roi = {0, 0}}, op), 605);
                EXPECT_EQ(check_call<T>(f, l, inPlace, {.nullImg = true}, 0), 1);
                EXPECT_EQ(check_call<T>(f, l, inPlace, {.nullImg = true}, 4), 1);
            }
    }
}

TEST(ImageThreshold, ChecksInOrderAndNothingWrittenOnFailure) {
    checks_for_type<uint8_t>();
    checks_for_type<uint16_t>();
    checks_for_type<int16_t>();
    checks_for_type<float>();
}

// ---- examples of the rules ---------------------------------------------

TEST(ImageThreshold, Examples) {
    {
        // Two pixels against thresholds (10, 20, 30): the first pixel (50, 50, 50) is clamped to
        // (10, 20, 30). In the second pixel, 25 and 35 clamp to 20 and 30 while 5 stays.
        const uint8_t src[6] = {50, 50, 50, 5, 25, 35};
        uint8_t dst[6];
        const uint8_t t[3] = {10, 20, 30};
        ASSERT_EQ(DAXOI_Threshold_GT_8u_C3R(src, 6, dst, 6, {2, 1}, t), 0);
        EXPECT_EQ(std::vector<uint8_t>(dst, dst + 6), (std::vector<uint8_t>{10, 20, 30, 5, 20, 30}));
    }
    {
        uint8_t v[6] = {5, 10, 15, 20, 21, 200};
        // The parameters are thresholdLT 10, valueLT 200, thresholdGT 20 and valueGT 100. So 5
        // becomes 200, 10 to 20 stay, and 21 and 200 become 100.
        ASSERT_EQ(DAXOI_Threshold_LTValGTVal_8u_C1IR(v, 6, {6, 1}, 10, 200, 20, 100), 0);
        EXPECT_EQ(std::vector<uint8_t>(v, v + 6), (std::vector<uint8_t>{200, 10, 15, 20, 100, 100}));
    }
    {
        const float nan = std::numeric_limits<float>::quiet_NaN(), inf = INFINITY;
        float v[5] = {nan, inf, -inf, 1.0f, 0.5f};
        // NaN and +inf both fail v <= 1 and become 1, while -inf and the values at or below 1
        // stay.
        ASSERT_EQ(DAXOI_Threshold_GT_32f_C1IR(v, 20, {5, 1}, 1.0f), 0);
        EXPECT_EQ(v[0], 1.0f);
        EXPECT_EQ(v[1], 1.0f);
        EXPECT_EQ(v[2], -inf);
        EXPECT_EQ(v[3], 1.0f);
        float z[3] = {-0.0f, nan, -1.0f};
        // -0 >= 0 holds, so -0 keeps its sign bit. NaN and -1 fail the compare and become +0.
        ASSERT_EQ(DAXOI_Threshold_LT_32f_C1IR(z, 12, {3, 1}, 0.0f), 0);
        EXPECT_TRUE(std::signbit(z[0]) && z[0] == 0.0f);
        EXPECT_EQ(z[1], 0.0f);
        EXPECT_EQ(z[2], 0.0f);
        // A NaN threshold turns every element of its channel into that NaN.
        float w[4] = {1.0f, -inf, 0.0f, 3.0f};
        ASSERT_EQ(DAXOI_Threshold_LT_32f_C1IR(w, 16, {4, 1}, nan), 0);
        for (float x : w) EXPECT_TRUE(std::isnan(x));
    }
    {
        // Two-sided 32f: NaN becomes valueLT; -0 at +0 stays -0.
        float v[3] = {std::numeric_limits<float>::quiet_NaN(), -0.0f, INFINITY};
        // The NaN fails v >= 0 and takes valueLT 7. +inf exceeds thresholdGT 10 and takes valueGT
        // 9.
        ASSERT_EQ(DAXOI_Threshold_LTValGTVal_32f_C1IR(v, 12, {3, 1}, 0.0f, 7.0f, 10.0f, 9.0f), 0);
        EXPECT_EQ(v[0], 7.0f);
        EXPECT_TRUE(v[1] == 0.0f && std::signbit(v[1]));
        EXPECT_EQ(v[2], 9.0f);
    }
    {
        // The 32f AC4R member now refuses reversed thresholds like its siblings.
        const float src[4] = {3, 7, 12, 0}, t1[3] = {10, 10, 10}, v1[3] = {7, 7, 7}, t2[3] = {5, 5, 5}, v2[3] = {1, 1, 1};
        float dst[4] = {9, 9, 9, 9};
        EXPECT_EQ(DAXOI_Threshold_LTValGTVal_32f_AC4R(src, 16, dst, 16, {1, 1}, t1, v1, t2, v2), 5);
        EXPECT_EQ(dst[0], 9.0f);
    }
    {
        // An out-of-place form given one image (equal steps) works in place.
        std::vector<uint16_t> img(3 * 50);
        // Values are i * 997 truncated to 16 bits. E.g. element 0 is 0, below 1000, so it becomes
        // 1; element 1 is 997, below 20000, so it becomes 2.
        for (std::size_t i = 0; i < img.size(); ++i) img[i] = uint16_t(i * 997);
        std::vector<uint16_t> want = img;
        const uint16_t t[3] = {1000, 20000, 40000}, v[3] = {1, 2, 3};
        for (std::size_t i = 0; i < want.size(); ++i)
            if (want[i] < t[i % 3]) want[i] = v[i % 3];
        // The same buffer and step serve as source and destination, so each element is read and
        // written in place.
        ASSERT_EQ(DAXOI_Threshold_LTVal_16u_C3R(img.data(), 300, img.data(), 300, {50, 1}, t, v), 0);
        EXPECT_EQ(img, want);
    }
    {
        // AC4IR keeps a NaN alpha's exact bits.
        const uint32_t nanBits = 0x7fa12345u;
        float px[8];
        for (int i = 0; i < 8; ++i) px[i] = float(i);
        // Elements 3 and 7 are the alpha slots of the two pixels. The comparison reads their bits
        // back with memcpy because a NaN never equals itself.
        std::memcpy(&px[3], &nanBits, 4);
        std::memcpy(&px[7], &nanBits, 4);
        const float t[3] = {0, 0, 0}, v[3] = {-1, -1, -1};
        ASSERT_EQ(DAXOI_Threshold_GTVal_32f_AC4IR(px, 32, {2, 1}, t, v), 0);
        uint32_t a, b;
        std::memcpy(&a, &px[3], 4);
        std::memcpy(&b, &px[7], 4);
        EXPECT_EQ(a, nanBits);
        EXPECT_EQ(b, nanBits);
        // Element 4 (value 4) exceeds the threshold 0, so GTVal replaces it with -1; the alpha
        // slots keep their exact bits.
        EXPECT_EQ(px[4], -1.0f);
    }
}

}  // namespace

// ---- the dispatchers call their members through the exported symbols -------

namespace {
// Counts calls that reach the interposed member below.
int g_forwardedGTVal = 0;
}  // namespace

// Interposes the member; the test program exports this definition (see
// CMakeLists.txt), so the library's dispatcher must reach it.
extern "C" DaxoStatus DAXOI_Threshold_GTVal_16s_C3IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize,
                                                      const int16_t* threshold, const int16_t* value) {
    using Fn = DaxoStatus (*)(int16_t*, int, DaxoiSize, const int16_t*, const int16_t*);
    // RTLD_NEXT finds the next definition of the name after this program, i.e. the library's own
    // member; the static resolves it once, on the first call.
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "DAXOI_Threshold_GTVal_16s_C3IR"));
    ++g_forwardedGTVal;
    return real(pSrcDst, srcDstStep, roiSize, threshold, value);
}

namespace {

TEST(ImageThreshold, DispatcherReachesTheExportedMember) {
    int16_t px[6] = {5, -2, 7, 0, 9, -9};
    const int16_t t[3] = {-1, -1, -1}, v[3] = {0, 0, 0};
    const int before = g_forwardedGTVal;
    // The thresholds are -1 and the values 0, so every element above -1 becomes 0 (5, 7, 0 and 9)
    // and -2 and -9 stay. The count rising by one shows the dispatcher called the member through
    // its exported symbol.
    ASSERT_EQ(DAXOI_Threshold_Val_16s_C3IR(px, 12, {2, 1}, t, v, DAXO_CMP_GREATER), 0);
    EXPECT_EQ(g_forwardedGTVal, before + 1);
    EXPECT_EQ(std::vector<int16_t>(px, px + 6), (std::vector<int16_t>{0, -2, 0, 0, 0, -9}));
    // Selector 3 is refused with 605, and the count is unchanged, so an invalid selector never
    // reaches the member.
    EXPECT_EQ(DAXOI_Threshold_Val_16s_C3IR(px, 12, {2, 1}, t, v, 3), 605);
    EXPECT_EQ(g_forwardedGTVal, before + 1);
}

}  // namespace
