// Dilation, erosion, opening and closing with border against a brute-force
// model of the border rules (replicate, periodic mirror, type extreme,
// constant, sides in memory from either flag set) and of the window
// minimum or maximum, for every element type and layout; the statuses in
// each member's order; in place; the modes of the compound record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "daxo_image.h"
#include "image/morph_test_model.h"

namespace {

using morph_test::same;

// ---- the members of each element type and layout ----------------------------------

template <class T, int C> struct Members;
template <class T> using ValueArg1 = T;

// Maps an element type and channel count to its members by name suffix. `VT` is how the border
// value is passed: a scalar for one channel, or a pointer to C values otherwise, a difference
// `call` hides. Dilate and erode take the flat record, and the other five take the advanced one.
#define MEMBERS(T, C, sfx, VT)                                                                                     \
    template <> struct Members<T, C> {                                                                             \
        using Flat = DaxoStatus (*)(const T*, int, T*, int, DaxoiSize, DaxoiBorderType, VT, DaxoiMorphBorderSpec*); \
        using Adv = DaxoStatus (*)(const T*, int, T*, int, DaxoiSize, DaxoiBorderType, VT, DaxoiMorphAdvSpec*);     \
        static constexpr Flat dilate = DAXOI_DilateBorder_##sfx;                                                   \
        static constexpr Flat erode = DAXOI_ErodeBorder_##sfx;                                                     \
        static constexpr Adv open = DAXOI_MorphOpenBorder_##sfx;                                                   \
        static constexpr Adv close = DAXOI_MorphCloseBorder_##sfx;                                                 \
        static constexpr Adv blackhat = DAXOI_MorphBlackhatBorder_##sfx;                                           \
        static constexpr Adv tophat = DAXOI_MorphTophatBorder_##sfx;                                               \
        static constexpr Adv gradient = DAXOI_MorphGradientBorder_##sfx;                                           \
        static DaxoStatus flat_init(DaxoiSize r, const uint8_t* m, DaxoiSize ms, DaxoiMorphBorderSpec** p) {      \
            return DAXOI_MorphologyBorderInit_##sfx(r, m, ms, p);                                                  \
        }                                                                                                          \
        static DaxoStatus adv_init(DaxoiSize r, const uint8_t* m, DaxoiSize ms, DaxoiMorphAdvSpec** p) {          \
            return DAXOI_MorphAdvInit_##sfx(r, m, ms, p);                                                          \
        }                                                                                                          \
    };
// One specialisation for each element type and layout the model tests run.
MEMBERS(std::uint8_t, 1, 8u_C1R, std::uint8_t)
MEMBERS(std::uint16_t, 1, 16u_C1R, std::uint16_t)
MEMBERS(std::int16_t, 1, 16s_C1R, std::int16_t)
MEMBERS(float, 1, 32f_C1R, float)
MEMBERS(std::uint8_t, 3, 8u_C3R, const std::uint8_t*)
MEMBERS(std::uint8_t, 4, 8u_C4R, const std::uint8_t*)
MEMBERS(float, 3, 32f_C3R, const float*)
MEMBERS(float, 4, 32f_C4R, const float*)
#undef MEMBERS

// Calls a member with the border value in the member's form.
template <int C, class Fn, class T, class Rec>
DaxoStatus call(Fn fn, const T* src, int ss, T* dst, int ds, DaxoiSize roi, int bt, const T* value, Rec* spec) {
    // One channel takes the value itself, so only value[0] is read. Three and four channels take
    // the array, so `value` must hold C elements.
    if constexpr (C == 1) return fn(src, ss, dst, ds, roi, bt, value[0], spec);
    else return fn(src, ss, dst, ds, roi, bt, value, spec);
}

// For floats, one draw in 24 each gives NaN, -0 or -inf, and the rest give integers from -32 to
// 31, so equal values and ties inside a window are common. Integer types take the low bits of the
// draw.
template <class T>
T random_value(std::mt19937& rng) {
    if constexpr (std::is_floating_point_v<T>) {
        switch (rng() % 24) {
            case 0: return std::numeric_limits<T>::quiet_NaN();
            case 1: return -T(0);
            case 2: return -std::numeric_limits<T>::infinity();
            default: return T(int(rng() % 64) - 32);
        }
    } else {
        return T(rng());
    }
}
// The neutral value of the default border. Floats use plus or minus FLT_MAX rather than infinity,
// and integers use their type limits, for example -32768 and 32767 for 16s.
template <class T>
T extreme(bool max) {
    if constexpr (std::is_floating_point_v<T>) return max ? FLT_MAX : -FLT_MAX;
    else return max ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// ---- the model -----------------------------------------------------------------------

std::int64_t clamp_index(std::int64_t x, std::int64_t lo, std::int64_t hi) { return std::clamp(x, lo, hi); }
// Reflects x into [lo, hi] without repeating the edge pixel. With lo 0 and hi 3: -1 gives 1, -2
// gives 2, 4 gives 2 and 5 gives 1. A one-pixel range returns at once, because the walk would step
// out at both ends.
std::int64_t mirror_index(std::int64_t x, std::int64_t lo, std::int64_t hi) {
    const std::int64_t n = hi - lo + 1;
    if (n == 1) return lo;
    // Walk back and forth between the ends (an independent form of the rule).
    std::int64_t i = lo, d = 1;
    std::int64_t steps = x - lo;
    if (steps < 0) {
        d = -1;
        steps = -steps;
    }
    for (std::int64_t s = 0; s < steps; ++s) {
        if (i + d < lo || i + d > hi) d = -d;
        i += d;
    }
    return i;
}

// The odd mask copy (an even mask at the bottom right) and its anchor.
struct OddMask {
    int w, h;
    std::vector<std::uint8_t> m;
    // Width and height are rounded up to odd: 4 x 3 becomes 5 x 3, and 5 x 2 becomes 5 x 3. The
    // mask fills the bottom right, so any added column is on the left and any added row on top,
    // both zero.
    OddMask(const std::vector<std::uint8_t>& mask, int mw, int mh) : w(mw | 1), h(mh | 1), m(std::size_t(w) * h, 0) {
        for (int r = 0; r < mh; ++r)
            for (int c = 0; c < mw; ++c) m[std::size_t(h - mh + r) * w + (w - mw + c)] = mask[std::size_t(r) * mw + c];
    }
    // The anchor is the centre of the odd copy: a 5 x 3 copy has its anchor at (2, 1), so it
    // reaches 2 pixels left and right and 1 row up and down.
    int ax() const { return w / 2; }
    int ay() const { return h / 2; }
};

// An image of W x H pixels of C channels at the centre of a parent with
// `pad` pixels all round (the pixels a border in memory reads).
template <class T, int C>
struct Parent {
    // PW is the parent width in pixels. A pad of 4 covers the largest reach of the masks here,
    // which is 2.
    int W, H, pad, PW;
    std::vector<T> px;
    Parent(int W_, int H_, int pad_, std::mt19937& rng) : W(W_), H(H_), pad(pad_), PW(W_ + 2 * pad_) {
        px.resize(std::size_t(PW) * (H + 2 * pad) * C);
        for (auto& v : px) v = random_value<T>(rng);
    }
    // Takes region coordinates, valid from -pad to W - 1 + pad across and from -pad to H - 1 + pad
    // down.
    T at(std::int64_t r, std::int64_t c, int ch) const { return px[((r + pad) * PW + c + pad) * C + ch]; }
    T* region() { return px.data() + (std::size_t(pad) * PW + pad) * C; }
    // The step in bytes, as the members take it.
    int step() const { return int(PW * C * sizeof(T)); }
};

// Bordered value function B(r, c, ch) over region coordinates.
template <class T>
using Bordered = std::function<T(std::int64_t, std::int64_t, int)>;

// Border of the source by the rule of a single pass (compound = false) or
// of the first pass of a compound operation.
template <class T, int C>
Bordered<T> source_border(const Parent<T, C>& p, int bt, bool compound, bool max, const T* value, int top,
                          int bottom, int left, int right) {
    // For the first pass of a compound operation, the second-image side flags shift down onto the
    // first-image positions, so 0x200 reads the bottom from memory just like 0x20.
    int sides = bt & 0xF0;
    if (compound) sides |= (bt & 0xF00) >> 4;
    const bool whole = (bt & 0xF0) == 0xF0 || (compound && (bt & 0xF00) == 0xF00);
    const int kind = bt & 0xF;
    // The data the border rule sees is the region extended by the mask reach on each side that is
    // in memory. With the top in memory and a top reach of 1, rows -1 to H - 1 are data, and
    // replicate clamps to them.
    const std::int64_t loR = (sides & 0x10) ? -top : 0, hiR = (sides & 0x20) ? p.H - 1 + bottom : p.H - 1;
    const std::int64_t loC = (sides & 0x40) ? -left : 0, hiC = (sides & 0x80) ? p.W - 1 + right : p.W - 1;
    // The function captures the parent by reference, so it is valid only while `p` lives.
    return [=, &p](std::int64_t r, std::int64_t c, int ch) -> T {
        if (whole) return p.at(r, c, ch);
        const bool inData = r >= loR && r <= hiR && c >= loC && c <= hiC;
        // Replicate and mirror work over the extended data area, so in-memory pixels take part in
        // the reflection or clamping.
        if (kind == 1) return p.at(clamp_index(r, loR, hiR), clamp_index(c, loC, hiC), ch);
        if (kind == 3) return p.at(mirror_index(r, loR, hiR), mirror_index(c, loC, hiC), ch);
        if (inData) return p.at(r, c, ch);
        // Outside the data, the default kind gives the extreme opposite to the op, which never
        // wins: 0 for an 8u dilation, 255 for an 8u erosion. The constant kind gives value[ch].
        return kind == 5 ? extreme<T>(!max) : value[ch];
    };
}

// Border of the intermediate image I (W x H x C) for the second pass.
template <class T, int C>
Bordered<T> second_border(const std::vector<T>& I, int W, int H, int bt, bool max, const T* value) {
    // The intermediate image has no memory around it, so the second pass goes by the kind alone.
    // Exact 0xF0 or 0xF00, and kind 5, give the neutral extreme; kind 6 gives the constant, kind 1
    // replicates, and the rest mirror. model_result lets only kinds 1, 3, 5, 6 and those two exact
    // values reach this.
    return [=, &I](std::int64_t r, std::int64_t c, int ch) -> T {
        if (r >= 0 && r < H && c >= 0 && c < W) return I[(r * W + c) * C + ch];
        if (bt == 0xF0 || bt == 0xF00 || (bt & 0xF) == 5) return extreme<T>(!max);
        if ((bt & 0xF) == 6) return value[ch];
        if ((bt & 0xF) == 1) return I[(clamp_index(r, 0, H - 1) * W + clamp_index(c, 0, W - 1)) * C + ch];
        return I[(mirror_index(r, 0, H - 1) * W + mirror_index(c, 0, W - 1)) * C + ch];
    };
}

// op over the mask (reflected through the anchor when `rotated`).
template <class T, int C>
std::vector<T> window(const Bordered<T>& B, const OddMask& m, int W, int H, bool max, bool rotated) {
    // Folds the model's pick over the set taps of the odd mask, starting from the first tap.
    // Unrotated reads B at (y + dy, x + dx); rotated reads (y - dy, x - dx), which is the mask
    // reflected through its anchor. A mask with no set tap would leave T{}.
    std::vector<T> out(std::size_t(W) * H * C);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int ch = 0; ch < C; ++ch) {
                bool first = true;
                T acc{};
                for (int j = 0; j < m.h; ++j)
                    for (int i = 0; i < m.w; ++i) {
                        if (!m.m[std::size_t(j) * m.w + i]) continue;
                        const int dy = j - m.ay(), dx = i - m.ax();
                        const T v = rotated ? B(y - dy, x - dx, ch) : B(y + dy, x + dx, ch);
                        acc = first ? v : morph_test::ieee_pick(acc, v, max);
                        first = false;
                    }
                out[(std::size_t(y) * W + x) * C + ch] = acc;
            }
    return out;
}

// ---- comparisons --------------------------------------------------------------------

enum class Op { dilate, erode, open, close, blackhat, tophat, gradient };

struct MaskCase {
    int w, h;
    std::vector<std::uint8_t> m;
};

// A full square, two even-sized masks whose odd copies gain a zero row or column, and a single
// column that reaches two rows each way.
std::vector<MaskCase> masks() {
    return {
        {3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {4, 3, {0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0}},  // even and asymmetric
        {5, 2, {1, 0, 0, 0, 1, 0, 0, 1, 1, 0}},
        {1, 5, {1, 1, 0, 1, 1}},
    };
}

// Each known kind with no side, each single side, and pairs and triples of sides. Then the
// whole-memory set with kinds 0, 2, 5 and 14. For the compound members only, second-image sides
// alone and mixed with first-image sides, plus the whole second image with kinds 0, 5, 1 and 3,
// with or without a first-image top.
std::vector<int> border_types(bool compound) {
    std::vector<int> t;
    const int sides[] = {0, 0x10, 0x20, 0x40, 0x80, 0x30, 0xC0, 0x50, 0xA0, 0x70, 0xB0, 0xD0, 0xE0};
    for (int kind : {1, 3, 5, 6})
        for (int s : sides) t.push_back(kind | s);
    for (int v : {0xF0, 0xF2, 0xF5, 0xFE}) t.push_back(v);
    if (compound)
        for (int v : {0x201, 0x213, 0x316, 0x403, 0x805, 0xC03, 0xF00, 0xF05, 0xF10, 0xF01, 0xF13}) t.push_back(v);
    return t;
}

// a - b saturated as the type does: unsigned at 0, 16s clamped, floats
// rounded and bounded below by `lower` (by the IEEE maximum).
template <class T>
T sat_sub(T a, T b, T lower) {
    // For floats, the larger of `lower` and a - b by the model's pick. For integers, the
    // difference is taken in 64 bits and clamped to the type: 8u 3 - 9 gives 0, and 16s -30000 -
    // 10000 gives -32768.
    if constexpr (std::is_floating_point_v<T>) {
        return morph_test::ieee_pick(lower, T(a - b), true);
    } else {
        const long long d = (long long)a - (long long)b;
        return T(std::clamp<long long>(d, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
}

template <class T, int C>
DaxoStatus run_member(Op op, const T* src, int ss, T* dst, int ds, DaxoiSize roi, int bt, const T* value,
                      DaxoiMorphBorderSpec* flat, DaxoiMorphAdvSpec* adv) {
    using M = Members<T, C>;
    // The flat ops take `flat` and the rest take `adv`, so the pointer not used may be null.
    switch (op) {
        case Op::dilate: return call<C>(M::dilate, src, ss, dst, ds, roi, bt, value, flat);
        case Op::erode: return call<C>(M::erode, src, ss, dst, ds, roi, bt, value, flat);
        case Op::open: return call<C>(M::open, src, ss, dst, ds, roi, bt, value, adv);
        case Op::close: return call<C>(M::close, src, ss, dst, ds, roi, bt, value, adv);
        case Op::blackhat: return call<C>(M::blackhat, src, ss, dst, ds, roi, bt, value, adv);
        case Op::tophat: return call<C>(M::tophat, src, ss, dst, ds, roi, bt, value, adv);
        default: return call<C>(M::gradient, src, ss, dst, ds, roi, bt, value, adv);
    }
}

// The model's result of `op`, or 610.
template <class T, int C>
DaxoStatus model_result(Op op, const Parent<T, C>& p, const OddMask& om, int bt, int mode, const T* value,
                        std::vector<T>& out) {
    const int W = p.W, H = p.H;
    // The reach of the odd copy around its anchor: a 4 x 3 mask becomes 5 x 3 with its anchor at
    // (2, 1), giving top and bottom 1 and left and right 2.
    const int top = om.ay(), bottom = om.h - 1 - om.ay(), left = om.ax(), right = om.w - 1 - om.ax();
    const int kind = bt & 0xF;
    const bool known = kind == 1 || kind == 3 || kind == 5 || kind == 6;
    const bool flatOp = op == Op::dilate || op == Op::erode;
    const bool whole = (bt & 0xF0) == 0xF0 || (!flatOp && (bt & 0xF00) == 0xF00);
    // An unknown kind is refused unless every side comes from memory, since then the kind is never
    // used.
    if (!whole && !known) return DAXO_STS_BORDER_TYPE_ERR;
    if (flatOp) {
        const bool max = op == Op::dilate;
        // Dilation and erosion are one window over the source border, built by the single-pass
        // rule.
        out = window<T, C>(source_border<T, C>(p, bt, false, max, value, top, bottom, left, right), om, W, H, max, false);
        return 0;
    }
    if (op == Op::gradient) {
        if (!whole && kind == 5) return DAXO_STS_BORDER_TYPE_ERR;  // no single extreme serves both
        // The gradient is dilation minus erosion over one shared source border. `max` only affects
        // the default kind, which is either refused above or bypassed by `whole`.
        const Bordered<T> b = source_border<T, C>(p, bt, true, true, value, top, bottom, left, right);
        const std::vector<T> d = window<T, C>(b, om, W, H, true, false), e = window<T, C>(b, om, W, H, false, false);
        out.resize(d.size());
        // With the float floor of -inf, a - b stays as computed. The integer floor is the type
        // minimum, so 8u and 16u clamp at 0.
        const T unbounded = std::is_floating_point_v<T> ? -std::numeric_limits<T>::infinity() : T(0);
        for (std::size_t i = 0; i < d.size(); ++i) out[i] = sat_sub(d[i], e[i], std::is_floating_point_v<T> ? unbounded : std::numeric_limits<T>::min());
        return 0;
    }
    // Passing the first check is not enough: 0xF2 takes the whole first image from memory, but its
    // kind 2 is still refused for the intermediate image.
    if (bt != 0xF0 && bt != 0xF00 && !known) return DAXO_STS_BORDER_TYPE_ERR;  // the second pass refuses it
    // Closing and black-hat dilate first and then erode; opening and top-hat erode first and then
    // dilate.
    const bool firstMax = op == Op::close || op == Op::blackhat;
    const bool hat = op == Op::blackhat || op == Op::tophat;
    // Mode 0 reflects the second pass through the anchor, and float hats also reflect it in mode
    // 4. ClosingModes traces a case.
    const bool rotated = (std::is_floating_point_v<T> && hat) ? (mode == 0 || mode == 4) : mode == 0;
    const std::vector<T> first = window<T, C>(
        source_border<T, C>(p, bt, true, firstMax, value, top, bottom, left, right), om, W, H, firstMax, false);
    const std::vector<T> second =
        window<T, C>(second_border<T, C>(first, W, H, bt, !firstMax, value), om, W, H, !firstMax, rotated);
    if (!hat) {
        out = second;
        return 0;
    }
    T lower = std::numeric_limits<T>::min();
    // Integer hat differences clamp at the type minimum; float ones floor at 0, or at -FLT_MAX in
    // mode 4.
    if constexpr (std::is_floating_point_v<T>) lower = mode == 4 ? -FLT_MAX : T(0);
    out.resize(second.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W * C; ++x) {
            const std::size_t i = std::size_t(y) * W * C + x;
            // x runs over the elements of a row, so it names pixel x / C, channel x % C.
            const T src = p.at(y, x / C, x % C);
            // Top-hat is the source minus the opening, and black-hat is the closing minus the
            // source.
            out[i] = op == Op::blackhat ? sat_sub(second[i], src, lower) : sat_sub(src, second[i], lower);
        }
    return 0;
}

std::string describe(Op op, int mw, int mh, int W, int H, int bt, int mode) {
    return "op " + std::to_string(int(op)) + " mask " + std::to_string(mw) + "x" + std::to_string(mh) + " W " +
           std::to_string(W) + " H " + std::to_string(H) + " bt " + std::to_string(bt) + " mode " +
           std::to_string(mode);
}

// Runs one op over every mask, region size, mode and border type. It compares the status with the
// model, every region element with `want`, and every gap element, or the whole destination after a
// failure, with the fill value 17.
template <class T, int C>
void check_against_model(Op op, unsigned seed) {
    using M = Members<T, C>;
    std::mt19937 rng(seed);
    const bool compound = op != Op::dilate && op != Op::erode;
    // A 7 x 5 region, a single column 1 x 3 and a single row 4 x 1, so the border rules meet both
    // edges of a short dimension at once.
    const int sizes[][2] = {{7, 5}, {1, 3}, {4, 1}};
    T value[C];
    // Border values 5, 14, 23 and 32 by channel, all different, so a mixed-up channel shows.
    for (int c = 0; c < C; ++c) value[c] = T(5 + 9 * c);
    std::vector<int> modes = {0};
    // Only the two-pass hats and the opening and closing take a mode; the gradient and the flat
    // ops run in mode 0 alone.
    if (op == Op::open || op == Op::close || op == Op::blackhat || op == Op::tophat) modes = {0, 1, 4};
    for (const MaskCase& mc : masks())
        for (const auto& sz : sizes) {
            const int W = sz[0], H = sz[1];
            Parent<T, C> p(W, H, 4, rng);
            const OddMask om(mc.m, mc.w, mc.h);
            DaxoiMorphBorderSpec* flat = nullptr;
            DaxoiMorphAdvSpec* adv = nullptr;
            if (compound) {
                ASSERT_EQ(M::adv_init({W, H}, mc.m.data(), {mc.w, mc.h}, &adv), 0);
            } else {
                ASSERT_EQ(M::flat_init({W, H}, mc.m.data(), {mc.w, mc.h}, &flat), 0);
            }
            for (int mode : modes) {
                if (adv != nullptr) {
                    // The mode is set on the record once per sweep, and every border type in that
                    // sweep reuses it.
                    ASSERT_EQ(DAXOI_MorphSetMode(mode, adv), 0);
                }
                for (int bt : border_types(compound)) {
                    // Each destination row has three spare elements past the region, and they must
                    // keep their 17.
                    const int dstStep = int((W * C + 3) * sizeof(T));
                    std::vector<T> dst(std::size_t(W * C + 3) * H, T(17));
                    const DaxoStatus st = run_member<T, C>(op, p.region(), p.step(), dst.data(), dstStep, {W, H}, bt,
                                                           value, flat, adv);
                    const std::string what = describe(op, mc.w, mc.h, W, H, bt, mode);
                    std::vector<T> want;
                    const DaxoStatus wantStatus = model_result<T, C>(op, p, om, bt, mode, value, want);
                    ASSERT_EQ(st, wantStatus) << what;
                    for (int y = 0; y < H; ++y)
                        for (int e = 0; e < W * C + 3; ++e) {
                            const T got = dst[std::size_t(y) * (W * C + 3) + e];
                            if (e >= W * C || st != 0) {
                                ASSERT_EQ(got, T(17)) << what;  // outside the region, or after a failure
                                continue;
                            }
                            ASSERT_TRUE(same(got, want[std::size_t(y) * W * C + e]))
                                << what << " y " << y << " e " << e << " got " << double(got) << " want "
                                << double(want[std::size_t(y) * W * C + e]);
                        }
                }
            }
            DAXOI_MorphologyBorderRelease_8u_C1R(flat);
            DAXOI_MorphAdvRelease_8u_C1R(adv);
        }
}

template <class T, int C>
void check_all_ops(unsigned seed) {
    // Consecutive seeds give each op its own parents and values.
    check_against_model<T, C>(Op::dilate, seed);
    check_against_model<T, C>(Op::erode, seed + 1);
    check_against_model<T, C>(Op::open, seed + 2);
    check_against_model<T, C>(Op::close, seed + 3);
    check_against_model<T, C>(Op::blackhat, seed + 4);
    check_against_model<T, C>(Op::tophat, seed + 5);
    check_against_model<T, C>(Op::gradient, seed + 6);
}

TEST(MorphBorderOps, Model_8u_C1) { check_all_ops<std::uint8_t, 1>(100); }
TEST(MorphBorderOps, Model_16u_C1) { check_all_ops<std::uint16_t, 1>(200); }
TEST(MorphBorderOps, Model_16s_C1) { check_all_ops<std::int16_t, 1>(300); }
TEST(MorphBorderOps, Model_32f_C1) { check_all_ops<float, 1>(400); }
TEST(MorphBorderOps, Model_8u_C3) { check_all_ops<std::uint8_t, 3>(500); }
TEST(MorphBorderOps, Model_8u_C4) { check_all_ops<std::uint8_t, 4>(600); }
TEST(MorphBorderOps, Model_32f_C3) { check_all_ops<float, 3>(700); }
TEST(MorphBorderOps, Model_32f_C4) { check_all_ops<float, 4>(800); }

// 3 x 3 and 5 x 5 rectangles (the fused roll and emit) on rows of whole
// vectors with and without a tail, replicated border, against the window
// extreme pixel by pixel (floats with NaN, -0 and -inf among the values).
template <class T, int C>
void check_rectangles(unsigned seed) {
    // Full n x n masks with replicate and no in-memory sides, on rows whose step is exactly the
    // row, so rows touch in memory.
    std::mt19937 rng(seed);
    // Replicate never reads the border value, so zeros serve for up to four channels.
    const T value[4] = {};
    for (int n : {3, 5})
        for (int W : {37, 16})
            for (bool dilate : {true, false}) {
                const int H = 7, step = W * C * int(sizeof(T));
                std::vector<T> src(std::size_t(W) * H * C), dst(src.size());
                for (auto& v : src) v = random_value<T>(rng);
                const std::vector<std::uint8_t> mask(std::size_t(n) * n, 1);
                DaxoiMorphBorderSpec* spec = nullptr;
                ASSERT_EQ((Members<T, C>::flat_init({W, H}, mask.data(), {n, n}, &spec)), 0);
                const auto fn = dilate ? Members<T, C>::dilate : Members<T, C>::erode;
                const DaxoStatus st = call<C>(fn, src.data(), step, dst.data(), step, DaxoiSize{W, H}, 1, value, spec);
                DAXOI_MorphologyBorderRelease_8u_C1R(spec);
                ASSERT_EQ(st, 0);
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x)
                        for (int c = 0; c < C; ++c) {
                            // The expected value starts from the centre pixel and picks over all n
                            // * n clamped neighbours, including the centre again.
                            T want = src[(std::size_t(y) * W + x) * C + c];
                            for (int dy = -n / 2; dy <= n / 2; ++dy)
                                for (int dx = -n / 2; dx <= n / 2; ++dx) {
                                    const std::int64_t sy = clamp_index(y + dy, 0, H - 1), sx = clamp_index(x + dx, 0, W - 1);
                                    want = morph_test::ieee_pick(want, src[(std::size_t(sy) * W + sx) * C + c], dilate);
                                }
                            ASSERT_TRUE(same(dst[(std::size_t(y) * W + x) * C + c], want))
                                << n << "x" << n << " W " << W << " dilate " << dilate << " y " << y << " x " << x << " c " << c;
                        }
            }
}

TEST(MorphBorderOps, Rectangles) {
    check_rectangles<std::uint8_t, 1>(900);
    check_rectangles<std::uint16_t, 1>(901);
    check_rectangles<std::int16_t, 1>(902);
    check_rectangles<float, 1>(903);
    check_rectangles<std::uint8_t, 3>(904);
    check_rectangles<float, 4>(905);
}

// One-row mask 0 1 1, image 0 0 9 0 0 0, replicate: closing in mode 0
// reflects the second pass, mode 1 and 4 do not.
TEST(MorphBorderOps, ClosingModes) {
    // Mask 0 1 1 has its anchor at 1, so its taps are x and x + 1. Dilation takes the max of
    // src[x] and src[x + 1], giving 0 9 9 0 0 0. Mode 0 erodes with the reflected taps x - 1 and
    // x, giving 0 0 9 0 0 0, the source back. Unreflected taps x and x + 1 give 0 9 0 0 0 0.
    const std::uint8_t mask[3] = {0, 1, 1};
    const std::uint8_t src[6] = {0, 0, 9, 0, 0, 0};
    DaxoiMorphAdvSpec* spec = nullptr;
    ASSERT_EQ(DAXOI_MorphAdvInit_8u_C1R({6, 1}, mask, {3, 1}, &spec), 0);
    std::uint8_t dst[6];
    ASSERT_EQ(DAXOI_MorphCloseBorder_8u_C1R(src, 6, dst, 6, {6, 1}, 1, 0, spec), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(dst, dst + 6), (std::vector<std::uint8_t>{0, 0, 9, 0, 0, 0}));
    for (int mode : {1, 4}) {
        ASSERT_EQ(DAXOI_MorphSetMode(mode, spec), 0);
        ASSERT_EQ(DAXOI_MorphCloseBorder_8u_C1R(src, 6, dst, 6, {6, 1}, 1, 0, spec), 0);
        EXPECT_EQ(std::vector<std::uint8_t>(dst, dst + 6), (std::vector<std::uint8_t>{0, 9, 0, 0, 0, 0}));
    }
    DAXOI_MorphAdvRelease_8u_C1R(spec);
}

// In place equals out of place.
TEST(MorphBorderOps, InPlace) {
    std::mt19937 rng(9);
    const std::uint8_t mask[6] = {1, 1, 0, 0, 1, 1};
    // Rows are 12 floats (48 bytes) around a 9-pixel region, and only the region is compared. The
    // opening and the erosion run with each known kind and a border value of 2.
    const int W = 9, H = 6, step = 48;
    std::vector<float> src(std::size_t(step / 4) * H);
    for (auto& v : src) v = random_value<float>(rng);
    DaxoiMorphAdvSpec* adv = nullptr;
    DaxoiMorphBorderSpec* flat = nullptr;
    ASSERT_EQ(DAXOI_MorphAdvInit_32f_C1R({W, H}, mask, {3, 2}, &adv), 0);
    ASSERT_EQ(DAXOI_MorphologyBorderInit_32f_C1R({W, H}, mask, {3, 2}, &flat), 0);
    for (int bt : {1, 3, 5, 6}) {
        std::vector<float> a(src.size()), b = src;
        ASSERT_EQ(DAXOI_MorphOpenBorder_32f_C1R(src.data(), step, a.data(), step, {W, H}, bt, 2.0f, adv), 0);
        ASSERT_EQ(DAXOI_MorphOpenBorder_32f_C1R(b.data(), step, b.data(), step, {W, H}, bt, 2.0f, adv), 0);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) ASSERT_TRUE(same(a[y * 12 + x], b[y * 12 + x]));
        // `b` is reset to the source before the in-place erosion, because the in-place opening
        // overwrote it.
        b = src;
        ASSERT_EQ(DAXOI_ErodeBorder_32f_C1R(src.data(), step, a.data(), step, {W, H}, bt, 2.0f, flat), 0);
        ASSERT_EQ(DAXOI_ErodeBorder_32f_C1R(b.data(), step, b.data(), step, {W, H}, bt, 2.0f, flat), 0);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) ASSERT_TRUE(same(a[y * 12 + x], b[y * 12 + x]));
    }
    DAXOI_MorphAdvRelease_32f_C1R(adv);
    DAXOI_MorphologyBorderRelease_32f_C1R(flat);
}

// A trivial mask copies the region whatever the border type; a constant
// image stays constant under the default border.
TEST(MorphBorderOps, TrivialMaskAndDefaultBorder) {
    // Only the anchor is set, so each output is its own input and the border is never read. Border
    // type 0 is still accepted, but a null value pointer is refused even though no value would be
    // used.
    const std::uint8_t anchorOnly[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    std::vector<std::uint8_t> src(4 * 12);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = std::uint8_t(i * 7);
    DaxoiMorphBorderSpec* flat = nullptr;
    ASSERT_EQ(DAXOI_MorphologyBorderInit_8u_C3R({4, 4}, anchorOnly, {3, 3}, &flat), 0);
    std::vector<std::uint8_t> dst(src.size(), 0);
    const std::uint8_t v3[3] = {1, 2, 3};
    EXPECT_EQ(DAXOI_DilateBorder_8u_C3R(src.data(), 12, dst.data(), 12, {4, 4}, 0, v3, flat), 0);
    EXPECT_EQ(dst, src);
    EXPECT_EQ(DAXOI_DilateBorder_8u_C3R(src.data(), 12, dst.data(), 12, {4, 4}, 0, nullptr, flat), 1);
    DAXOI_MorphologyBorderRelease_8u_C3R(flat);

    // The ring leaves out the anchor. On a constant image with the default border, whose extreme
    // never wins, opening and closing still return -7 everywhere; the step is 10 bytes, five 16s
    // elements.
    const std::uint8_t ring[9] = {1, 1, 1, 1, 0, 1, 1, 1, 1};
    DaxoiMorphAdvSpec* adv = nullptr;
    ASSERT_EQ(DAXOI_MorphAdvInit_16s_C1R({5, 3}, ring, {3, 3}, &adv), 0);
    std::vector<std::int16_t> c(15, -7), d(15, 0);
    for (auto fn : {DAXOI_MorphOpenBorder_16s_C1R, DAXOI_MorphCloseBorder_16s_C1R}) {
        ASSERT_EQ(fn(c.data(), 10, d.data(), 10, {5, 3}, 5, 0, adv), 0);
        EXPECT_EQ(d, c);
    }
    DAXOI_MorphAdvRelease_16s_C1R(adv);
}


// The gradient leaves the record as it found it: an opening in mode 0 after
// it, with a mask whose rows are not symmetric about the anchor, is right.
TEST(MorphBorderOps, GradientThenOpeningOnOneRecord) {
    std::mt19937 rng(31);
    const std::vector<std::uint8_t> mask = {1, 1, 0, 0, 0, 1, 1, 1};  // 4 x 2: rows 0 and 1 of a 5 x 3 copy
    Parent<std::uint8_t, 1> p(7, 5, 4, rng);
    const OddMask om(mask, 4, 2);
    DaxoiMorphAdvSpec* adv = nullptr;
    ASSERT_EQ(DAXOI_MorphAdvInit_8u_C1R({7, 5}, mask.data(), {4, 2}, &adv), 0);
    const std::uint8_t v = 3;
    for (Op op : {Op::gradient, Op::open, Op::gradient, Op::blackhat, Op::close}) {
        std::vector<std::uint8_t> dst(7 * 5), want;
        // A destination step of 7 bytes equals the region width. Every run uses replicate, mode 0,
        // and the same record and parent, alternating the gradient with the two-pass ops.
        ASSERT_EQ((run_member<std::uint8_t, 1>(op, p.region(), p.step(), dst.data(), 7, {7, 5}, 1, &v, nullptr, adv)), 0);
        ASSERT_EQ((model_result<std::uint8_t, 1>(op, p, om, 1, 0, &v, want)), 0);
        EXPECT_EQ(dst, want) << int(op);
    }
    DAXOI_MorphAdvRelease_8u_C1R(adv);
}

// Top-hat and black-hat in place equal their out-of-place results; a trivial
// mask zeroes the region only.
TEST(MorphBorderOps, HatsInPlaceAndTrivialMask) {
    std::mt19937 rng(32);
    const std::uint8_t mask[6] = {1, 0, 1, 1, 1, 0};
    const int W = 6, H = 4, step = 16;  // 8 bytes of 16u per row, a gap of 4 elements
    std::vector<std::uint16_t> src(std::size_t(step / 2) * H);
    for (auto& x : src) x = std::uint16_t(rng());
    DaxoiMorphAdvSpec* adv = nullptr;
    ASSERT_EQ(DAXOI_MorphAdvInit_16u_C1R({W, H}, mask, {3, 2}, &adv), 0);
    // Mirror border, with the same record for both hats; in-place and out-of-place results must
    // agree inside the region.
    for (auto fn : {DAXOI_MorphTophatBorder_16u_C1R, DAXOI_MorphBlackhatBorder_16u_C1R}) {
        std::vector<std::uint16_t> out(src.size(), 7), in = src;
        ASSERT_EQ(fn(src.data(), step, out.data(), step, {W, H}, 3, 0, adv), 0);
        ASSERT_EQ(fn(in.data(), step, in.data(), step, {W, H}, 3, 0, adv), 0);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) EXPECT_EQ(in[y * 8 + x], out[y * 8 + x]);
    }
    DAXOI_MorphAdvRelease_16u_C1R(adv);
    const std::uint8_t anchorOnly[1] = {1};
    ASSERT_EQ(DAXOI_MorphAdvInit_16u_C1R({W, H}, anchorOnly, {1, 1}, &adv), 0);
    for (auto fn : {DAXOI_MorphTophatBorder_16u_C1R, DAXOI_MorphBlackhatBorder_16u_C1R, DAXOI_MorphGradientBorder_16u_C1R}) {
        std::vector<std::uint16_t> out(src.size(), 7);
        ASSERT_EQ(fn(src.data(), step, out.data(), step, {W, H}, 0, 0, adv), 0);  // border type not looked at
        // With only the anchor set, opening and closing equal the source, so all three differences
        // are 0. Elements 6 and 7 of each row lie outside the region and keep the fill 7.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < 8; ++x) EXPECT_EQ(out[y * 8 + x], x < W ? 0 : 7);
    }
    DAXOI_MorphAdvRelease_16u_C1R(adv);
}

// ---- statuses in each member's order ---------------------------------------------------

struct StatusCase {
    // One row of the status table: which pointers are null or swapped, the region, the source
    // step, the border type, and the status each of four members must return.
    const char* name;
    bool nullSrc, nullSpec, otherRecord, nullValue;
    DaxoiSize roi;
    int srcStep;
    int bt;
    int status8uDilate, status8uErode, status16u, status32fC3;
};

// The border names of daxo_core.h and of daxo_image.h have the same values,
// so a caller may pass either set; the sides of the compound operations'
// second image are named in daxo_image.h only.
TEST(MorphBorderOps, CoreAndImageBorderNamesAgree) {
    auto same_value = [](int a, int b) { return a == b; };
    static_assert(same_value(DAXO_BORDER_REPL, DAXOI_BORDER_REPLICATE) && DAXO_BORDER_REPL == 1);
    static_assert(same_value(DAXO_BORDER_MIRROR, DAXOI_BORDER_MIRROR) && DAXO_BORDER_MIRROR == 3);
    static_assert(same_value(DAXO_BORDER_DEFAULT, DAXOI_BORDER_DEFAULT) && DAXO_BORDER_DEFAULT == 5);
    static_assert(same_value(DAXO_BORDER_CONST, DAXOI_BORDER_CONST) && DAXO_BORDER_CONST == 6);
    static_assert(same_value(DAXO_BORDER_IN_MEM_TOP, DAXOI_BORDER_IN_MEM_TOP) &&
                  same_value(DAXO_BORDER_IN_MEM_BOTTOM, DAXOI_BORDER_IN_MEM_BOTTOM));
    static_assert(same_value(DAXO_BORDER_IN_MEM_LEFT, DAXOI_BORDER_IN_MEM_LEFT) &&
                  same_value(DAXO_BORDER_IN_MEM_RIGHT, DAXOI_BORDER_IN_MEM_RIGHT));
    static_assert(same_value(DAXO_BORDER_IN_MEM, DAXOI_BORDER_IN_MEM) && DAXO_BORDER_IN_MEM == 0xF0);
    // The second-image sides are the first-image ones shifted up four bits: 0xF0 becomes 0xF00,
    // and the top side 0x10 becomes 0x100.
    static_assert(DAXOI_BORDER_IN_MEM2 == DAXOI_BORDER_IN_MEM << 4 && DAXOI_BORDER_IN_MEM2_TOP == DAXOI_BORDER_IN_MEM_TOP << 4);
    // The tests pass plain ints wherever DaxoiBorderType is declared.
    static_assert(sizeof(DaxoiBorderType) == sizeof(int));
    SUCCEED();
}

// Each row brings in one more fault, so its status shows which check each member runs first. For
// example, with a short step and the wrong region, 8u dilation reports the row length while the
// others report the region. The 32f C3 member gets a null value in the last four fault rows, and
// that status comes before its step alignment.
TEST(MorphBorderOps, StatusOrder) {
    // Region 4 x 3; the records are made for 4 x 3.
    const StatusCase cases[] = {
        //                                   roi     srcStep bt  8uD  8uE  16u  32fC3
        {"null src", true, false, false, false, {0, 0}, 0, 0, 1, 1, 1, 1},
        {"size", false, true, false, false, {0, 3}, 0, 0, 2, 2, 2, 2},
        {"step", false, true, false, false, {4, 3}, 0, 0, 600, 600, 600, 600},
        {"null record", false, true, false, false, {4, 3}, 1, 0, 1, 1, 1, 1},
        {"other record", false, false, true, false, {4, 3}, 1, 0, 21, 21, 21, 21},
        {"short step and other region", false, false, false, true, {5, 3}, 1, 0, 603, 2, 2, 2},
        {"short step", false, false, false, true, {4, 3}, 1, 0, 603, 603, 603, 603},
        {"odd step", false, false, false, true, {4, 3}, 49, 1, 0, 0, 602, 1},
        {"null value", false, false, false, true, {4, 3}, 64, 1, 0, 0, 0, 1},
        {"border 0", false, false, false, false, {4, 3}, 64, 0, 610, 610, 610, 610},
        {"border 255", false, false, false, false, {4, 3}, 64, 255, 610, 610, 610, 610},
        {"border 2", false, false, false, false, {4, 3}, 64, 2, 610, 610, 610, 610},
        {"border 254", false, false, false, false, {4, 3}, 64, 254, 0, 0, 0, 0},
    };
    const std::uint8_t mask[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    // There are 16 rows of 64 bytes, and the region starts at row 4, byte 16, so memory exists on
    // all four sides for the in-memory types.
    std::vector<std::uint8_t> big(64 * 16, 1);  // the region inside a parent: in-memory sides exist
    std::uint8_t* src = big.data() + 4 * 64 + 16;
    DaxoiMorphBorderSpec *s8 = nullptr, *s16 = nullptr, *s32 = nullptr, *wrong = nullptr;
    ASSERT_EQ(DAXOI_MorphologyBorderInit_8u_C1R({4, 3}, mask, {3, 3}, &s8), 0);
    ASSERT_EQ(DAXOI_MorphologyBorderInit_16u_C1R({4, 3}, mask, {3, 3}, &s16), 0);
    ASSERT_EQ(DAXOI_MorphologyBorderInit_32f_C3R({4, 3}, mask, {3, 3}, &s32), 0);
    ASSERT_EQ(DAXOI_MorphologyBorderInit_8u_C4R({4, 3}, mask, {3, 3}, &wrong), 0);
    for (const StatusCase& c : cases) {
        auto run = [&](auto fn, auto* spec, auto elem, const auto* value, int expect, const char* member) {
            using T = std::remove_pointer_t<decltype(elem)>;
            std::vector<T> dst(256, T(3));
            const T* s = c.nullSrc ? nullptr : reinterpret_cast<const T*>(src);
            const int ss = c.srcStep == 1 ? 2 : c.srcStep;  // "1": too short for every member
            // The destination step is 0 only in the row whose source step is 0; otherwise it is
            // 64.
            const DaxoStatus st = fn(s, ss, dst.data(), c.srcStep == 0 ? 0 : 64, c.roi, c.bt, value,
                                     c.nullSpec ? nullptr : c.otherRecord ? wrong : spec);
            EXPECT_EQ(st, expect) << c.name << " " << member;
            if (st != 0) {
                for (const T& v : dst) ASSERT_EQ(v, T(3)) << c.name << " " << member;  // destination untouched
            }
        };
        const std::uint8_t v8 = 0;
        const std::uint16_t v16 = 0;
        const float v32[3] = {0, 0, 0};
        run([&](const std::uint8_t* a, int b, std::uint8_t* d, int e, DaxoiSize r, int bt, const std::uint8_t* v,
                DaxoiMorphBorderSpec* sp) { return DAXOI_DilateBorder_8u_C1R(a, b, d, e, r, bt, *v, sp); },
            s8, (std::uint8_t*)nullptr, &v8, c.status8uDilate, "dilate 8u");
        run([&](const std::uint8_t* a, int b, std::uint8_t* d, int e, DaxoiSize r, int bt, const std::uint8_t* v,
                DaxoiMorphBorderSpec* sp) { return DAXOI_ErodeBorder_8u_C1R(a, b, d, e, r, bt, *v, sp); },
            s8, (std::uint8_t*)nullptr, &v8, c.status8uErode, "erode 8u");
        run([&](const std::uint16_t* a, int b, std::uint16_t* d, int e, DaxoiSize r, int bt, const std::uint16_t* v,
                DaxoiMorphBorderSpec* sp) { return DAXOI_DilateBorder_16u_C1R(a, b, d, e, r, bt, *v, sp); },
            s16, (std::uint16_t*)nullptr, &v16, c.status16u, "dilate 16u");
        run([&](const float* a, int b, float* d, int e, DaxoiSize r, int bt, const float* v, DaxoiMorphBorderSpec* sp) {
            return DAXOI_ErodeBorder_32f_C3R(a, b, d, e, r, bt, v, sp);
        }, s32, (float*)nullptr, c.nullValue ? nullptr : v32, c.status32fC3, "erode 32f C3");
    }
    // The compound members: 4095 and a border type the second pass refuses.
    DaxoiMorphAdvSpec* adv = nullptr;
    ASSERT_EQ(DAXOI_MorphAdvInit_8u_C1R({4, 3}, mask, {3, 3}, &adv), 0);
    std::vector<std::uint8_t> dst(256, 3);
    // All four are refused. 4095 has kind 15; 0xF2 has the whole first image in memory but kind 2
    // for the intermediate; 0xFF0 is neither exactly 0xF0 nor 0xF00 and has kind 0; 0x100 has kind
    // 0 and only one second-image side.
    EXPECT_EQ(DAXOI_MorphOpenBorder_8u_C1R(src, 64, dst.data(), 64, {4, 3}, 4095, 0, adv), 610);
    EXPECT_EQ(DAXOI_MorphOpenBorder_8u_C1R(src, 64, dst.data(), 64, {4, 3}, 0xF2, 0, adv), 610);
    EXPECT_EQ(DAXOI_MorphOpenBorder_8u_C1R(src, 64, dst.data(), 64, {4, 3}, 0xFF0, 0, adv), 610);
    EXPECT_EQ(DAXOI_MorphOpenBorder_8u_C1R(src, 64, dst.data(), 64, {4, 3}, 0x100, 0, adv), 610);
    // The gradient tests the region before the row length, the hats after.
    EXPECT_EQ(DAXOI_MorphGradientBorder_8u_C1R(src, 2, dst.data(), 64, {5, 3}, 1, 0, adv), 2);
    EXPECT_EQ(DAXOI_MorphBlackhatBorder_8u_C1R(src, 2, dst.data(), 64, {5, 3}, 1, 0, adv), 603);
    // 0x105 is the default kind with only the second image's top in memory; the hats accept it.
    EXPECT_EQ(DAXOI_MorphTophatBorder_8u_C1R(src, 64, dst.data(), 64, {4, 3}, 0x105, 0, adv), 0);
    EXPECT_EQ(DAXOI_MorphGradientBorder_8u_C1R(src, 64, dst.data(), 64, {4, 3}, 0x105, 0, adv), 610);  // default kind
    // Refill the destination, so the check below shows that the refused gradient wrote nothing.
    std::fill(dst.begin(), dst.end(), 3);
    EXPECT_EQ(DAXOI_MorphGradientBorder_8u_C1R(src, 64, dst.data(), 64, {4, 3}, 5, 0, adv), 610);
    for (std::uint8_t v : dst) EXPECT_EQ(v, 3);
    // With the whole second image in memory, the gradient builds no border, so kind 5 is accepted.
    EXPECT_EQ(DAXOI_MorphGradientBorder_8u_C1R(src, 64, dst.data(), 64, {4, 3}, 0xF05, 0, adv), 0);
    EXPECT_EQ(DAXOI_MorphCloseBorder_8u_C1R(src, 64, dst.data(), 64, {4, 3}, 4094, 0, adv), 610);  // kind 14 in the second pass
    // 0xF01 replicates the intermediate image and is accepted.
    EXPECT_EQ(DAXOI_MorphCloseBorder_8u_C1R(src, 64, dst.data(), 64, {4, 3}, 0xF01, 0, adv), 0);
    // A flat record cast to an advanced one gets the wrong-record status.
    EXPECT_EQ(DAXOI_MorphCloseBorder_8u_C1R(src, 64, dst.data(), 64, {4, 3}, 1, 0,
                                            reinterpret_cast<DaxoiMorphAdvSpec*>(s8)), 21);
    DAXOI_MorphAdvRelease_8u_C1R(adv);
    // DAXOI_MorphRelease is used to release the flat records of every type made here.
    DAXOI_MorphRelease(s8);
    DAXOI_MorphRelease(s16);
    DAXOI_MorphRelease(s32);
    DAXOI_MorphRelease(wrong);
}

}  // namespace
