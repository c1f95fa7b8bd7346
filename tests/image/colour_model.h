// Scalar model of the RGB to YCbCr / YUV conversions, written formula by
// formula from their definitions (independent of the library's records).
// `>>` on int is arithmetic in C++20.
#pragma once

#include <algorithm>
#include <cstdint>

namespace colour_model {

// One converted pixel: luma in y and the two chroma values in u and v. yuv_f3 is the only form
// here that fills v with -1 instead of a computed value.
struct Out {
    int y, u, v;
};
// Clamps to the 8-bit range, so sat8(-3) is 0 and sat8(300) is 255. The forms below apply it only
// where the code calls it, and several outputs are returned without it.
inline int sat8(int v) { return std::clamp(v, 0, 255); }

// ---- BT.601 YCbCr, one pixel -----------------------------------------------------
inline int q16_y(int r, int g, int b) { return (16843 * r + 33030 * g + 6423 * b + 1081344) >> 16; }
// The rounding constant j goes in before the 16-bit shift and 128 is added after it, with no
// clamp. q16 passes 32768 for j, while ycc_lone lets the caller choose j.
inline int lone_cb(int r, int g, int b, int j) { return ((-9699 * r - 19071 * g + 28770 * b + j) >> 16) + 128; }
inline int lone_cr(int r, int g, int b, int j) { return ((28770 * r - 24117 * g - 4653 * b + j) >> 16) + 128; }
// Worked case: for black, q16_y gives 1081344 >> 16 = 16, and both chroma values give (32768 >>
// 16) + 128 = 128.
inline Out q16(int r, int g, int b) { return {q16_y(r, g, b), lone_cb(r, g, b, 32768), lone_cr(r, g, b, 32768)}; }
// Each product is shifted by 8 on its own before the sum, so truncation happens per term. For
// white: 8422*255>>8 = 8389, 16515*255>>8 = 16450 and 3212*255>>8 = 3199. Adding 2112 gives 30150,
// and 30150 >> 7 = 235.
inline int q15_y(int r, int g, int b) { return sat8((2112 + ((8422 * r) >> 8) + ((16515 * g) >> 8) + ((3212 * b) >> 8)) >> 7); }
// Chroma with every product shifted by s (9 pixel, 10 pair sums, 11 quad sums).
inline int terms_cb(int r, int g, int b, int s) { return sat8((16448 + ((-9699 * r) >> s) + ((-19071 * g) >> s) + ((28770 * b) >> s)) >> 7); }
// Both chroma coefficient sets sum to zero, so for black the result is 16448 >> 7 = 128. For other
// greys, per-term floor shifts can move the result by one.
inline int terms_cr(int r, int g, int b, int s) { return sat8((16448 + ((28770 * r) >> s) + ((-24117 * g) >> s) + ((-4653 * b) >> s)) >> 7); }
// A single pixel uses shift 9, the same as pre8 below.
inline Out q15(int r, int g, int b) { return {q15_y(r, g, b), terms_cb(r, g, b, 9), terms_cr(r, g, b, 9)}; }
// Luma shifts each product by 8, adds 128, shifts by 8 again and adds 16 last, where q16_y folds
// everything into one constant. For black this gives (128 >> 8) + 16 = 16. Chroma is the q15 form.
inline Out pre8(int r, int g, int b) {
    return {((128 + ((16843 * r) >> 8) + ((33030 * g) >> 8) + ((6423 * b) >> 8)) >> 8) + 16, terms_cb(r, g, b, 9), terms_cr(r, g, b, 9)};
}

// ---- analog YUV 4:4:4, forms A to E -------------------------------------------------
inline Out yuv_a(int r, int g, int b) {
    // Luma is only capped at 255. The three luma weights sum to 65535, so white gives 19518 +
    // 38318 + 7441 = 65277, and 65277 >> 8 = 254. Adding 8192 before the >> 6 centres chroma at
    // 128.
    return {std::min(255, (((r * 19595) >> 8) + ((g * 38469) >> 8) + ((b * 7471) >> 8)) >> 8),
            sat8((((r * -4816) >> 9) + ((g * -9469) >> 9) + ((b * 14286) >> 9) + 8192) >> 6),
            sat8((((r * 20152) >> 9) + ((g * -16875) >> 9) + ((b * -3276) >> 9) + 8192) >> 6)};
}
// s is luma scaled by 2^16 with weights that sum to exactly 65536, so white gives s = 255 << 16
// and Y = 255 for either ybias. U subtracts s from b << 16 before rescaling; for white that
// difference is 0, so U = 128. Only V goes through sat8.
inline Out yuv_diff(int r, int g, int b, int ybias, int bias) {
    const int s = r * 19595 + g * 38470 + b * 7471;
    return {(s + ybias) >> 16, ((((b << 16) - s + bias) >> 16) * 32244 >> 16) + 128,
            sat8(((((r << 16) - s + bias) >> 16) * 57475 >> 16) + 128)};
}
// The B form truncates luma (ybias 0) and adds 32767 to the chroma differences; C rounds both with
// 32768.
inline Out yuv_b(int r, int g, int b) { return yuv_diff(r, g, b, 0, 32767); }
inline Out yuv_c(int r, int g, int b) { return yuv_diff(r, g, b, 32768, 32768); }
// Chroma is one sum shifted by 15, not per-term shifts. Luma uses 38469, so white gives 255*65535
// >> 16 = 254.
inline Out yuv_d(int r, int g, int b) {
    return {(r * 19595 + g * 38469 + b * 7471) >> 16, ((r * -4816 + g * -9469 + b * 14286) >> 15) + 128,
            sat8(((r * 20152 - g * 16875 - b * 3276) >> 15) + 128)};
}
inline Out yuv_e(int r, int g, int b) {
    // s is luma at twice scale. For white the terms are 152 + 299 + 58 = 509, so Y = min(255, 510
    // >> 1) = 255. U's factor 2*255 - 509 - 1 = 0 gives 128.
    const int s = ((4 * r * 9798) >> 16) + ((4 * g * 19235) >> 16) + ((4 * b * 3736) >> 16);
    return {std::min(255, (s + 1) >> 1), sat8((((2 * b - s - 1) * 16121) >> 16) + 128), sat8((((2 * r - s - 1) * 28737) >> 16) + 128)};
}

// Textbook BT.601 (for the sanity bounds): studio YCbCr and analog YUV.
inline Out textbook_ycc(double r, double g, double b) {
    const double y = 0.299 * r + 0.587 * g + 0.114 * b;
    // Truncating v + 0.5 rounds halves up for non-negative values. Anything below -0.5 becomes 0,
    // and the result is clamped to 255.
    auto rnd = [](double v) { return int(std::clamp(v + 0.5 >= 0 ? double(long(v + 0.5)) : 0.0, 0.0, 255.0)); };
    // Studio scaling: white (y = 255) maps luma to 16 + 219 = 235, and chroma spans 128 ± 112.
    return {rnd(16 + 219 * y / 255), rnd(128 + 224 * 0.5 * (b - y) / (0.886 * 255)), rnd(128 + 224 * 0.5 * (r - y) / (0.701 * 255))};
}
inline Out textbook_yuv(double r, double g, double b) {
    const double y = 0.299 * r + 0.587 * g + 0.114 * b;
    // Adding 1000 before the truncation makes it act as a floor for any v above about -1000.5, so
    // halves round up on both signs before the clamp.
    auto rnd = [](double v) { return int(std::clamp(double(long(v + 0.5 + 1000)) - 1000, 0.0, 255.0)); };
    return {rnd(y), rnd(0.492 * (b - y) + 128), rnd(0.877 * (r - y) + 128)};
}

}  // namespace colour_model

namespace colour_model {

// ---- pairs (4:2:2): Y of both pixels and the pair's chroma ----------------------------
struct PairOut {
    int y0, y1, u, v;
};
using PairFn = PairOut (*)(int, int, int, int, int, int);
using LoneFn = Out (*)(int, int, int);

// Chroma comes from the pair's channel sums, shifted by 10 rather than the single pixel's 9
// because the sums are twice as large.
inline PairOut ycc_q15_pair(int r0, int g0, int b0, int r1, int g1, int b1) {
    return {q15_y(r0, g0, b0), q15_y(r1, g1, b1), terms_cb(r0 + r1, g0 + g1, b0 + b1, 10), terms_cr(r0 + r1, g0 + g1, b0 + b1, 10)};
}
// Chroma is one expression over the pair sums, shifted by 17, one more than the lone form's 16. k
// is its rounding constant. Luma is q16_y per pixel.
template <int k> inline PairOut ycc_q17_pair(int r0, int g0, int b0, int r1, int g1, int b1) {
    const int rs = r0 + r1, gs = g0 + g1, bs = b0 + b1;
    return {q16_y(r0, g0, b0), q16_y(r1, g1, b1), ((-9699 * rs - 19071 * gs + 28770 * bs + k) >> 17) + 128,
            ((28770 * rs - 24117 * gs - 4653 * bs + k) >> 17) + 128};
}
// The one-pixel form with a chosen rounding constant. With j = 32768 it matches q16.
template <int j> inline Out ycc_lone(int r, int g, int b) { return {q16_y(r, g, b), lone_cb(r, g, b, j), lone_cr(r, g, b, j)}; }

// YUV 4:2:2 forms 1 to 9.
inline int yq_rg(int r, int g, int b) { return ((r * 9798 + g * 19235) >> 14) + ((b * 3736) >> 14); }
// q is luma at twice scale. yp puts the pair's luma on the scale of b0 + b1. For a white pair q =
// 451 + 58 = 509. With f1, yp = (1018 + 2) >> 1 = 510 and Y = 255. Without f1, yp = 509 and Y =
// 254. Both give U = 128.
inline PairOut yuv_f14(int r0, int g0, int b0, int r1, int g1, int b1, bool f1) {
    const int q0 = yq_rg(r0, g0, b0), q1 = yq_rg(r1, g1, b1);
    const int yp = f1 ? (q0 + q1 + 2) >> 1 : (q0 + q1) >> 1;
    const int yr = f1 ? 1 : 0;
    return {sat8((q0 + yr) >> 1), sat8((q1 + yr) >> 1), sat8(((((b0 + b1) - yp) * 16121) >> 16) + 128),
            sat8(((((r0 + r1) - yp) * 28737) >> 16) + 128)};
}
inline PairOut yuv_f1(int r0, int g0, int b0, int r1, int g1, int b1) { return yuv_f14(r0, g0, b0, r1, g1, b1, true); }
inline PairOut yuv_f4(int r0, int g0, int b0, int r1, int g1, int b1) { return yuv_f14(r0, g0, b0, r1, g1, b1, false); }
// The weights sum to 65536, so s16(255,255,255) is 255 << 16.
inline int s16(int r, int g, int b) { return r * 19595 + g * 38470 + b * 7471; }
// Chroma differences span two pixels, so the scaled product shifts by 17 instead of yuv_diff's 16.
// Only V is clamped.
inline PairOut yuv_f25(int r0, int g0, int b0, int r1, int g1, int b1, int ybias, int bias) {
    const int s0 = s16(r0, g0, b0), s1 = s16(r1, g1, b1);
    return {(s0 + ybias) >> 16, (s1 + ybias) >> 16, (((((b0 + b1) << 16) - s0 - s1 + bias) >> 16) * 32244 >> 17) + 128,
            sat8((((((r0 + r1) << 16) - s0 - s1 + bias) >> 16) * 57475 >> 17) + 128)};
}
inline PairOut yuv_f2(int r0, int g0, int b0, int r1, int g1, int b1) { return yuv_f25(r0, g0, b0, r1, g1, b1, 32768, 32768); }
inline PairOut yuv_f5(int r0, int g0, int b0, int r1, int g1, int b1) { return yuv_f25(r0, g0, b0, r1, g1, b1, 0, 65535); }
inline Out yuv_f3(int r, int g, int b) {
    const int s = s16(r, g, b);
    return {(s + 32768) >> 16, ((((b << 16) - s + 32768) >> 16) * 32244 >> 16) + 128, -1};
}
// Rounds x*c/256 to nearest, halves up. For example tr(255, 4899) gives (9759 + 1) >> 1 = 4880.
inline int tr(int x, int c) { return ((x * c >> 7) + 1) >> 1; }
// t is luma scaled by 64. For white the three tr terms are 4880 + 9579 + 1861 = 16320. That makes
// Y = 16320 >> 6 = 255, and (510 << 6) - 32640 = 0 gives chroma 128.
inline PairOut yuv_f6(int r0, int g0, int b0, int r1, int g1, int b1) {
    const int t0 = tr(r0, 4899) + tr(g0, 9617) + tr(b0, 1868), t1 = tr(r1, 4899) + tr(g1, 9617) + tr(b1, 1868);
    return {sat8(t0 >> 6), sat8(t1 >> 6), sat8((((((((b0 + b1) << 6) - (t0 + t1)) * 8061) >> 14) + 1) >> 7) + 128),
            sat8((((((((r0 + r1) << 6) - (t0 + t1)) * 14369) >> 14) + 1) >> 7) + 128)};
}
// pre scales each channel by 257/64, so 255 becomes 1023. q is then about twice the luma: for
// white q = 152 + 300 + 58 = 510 and Y = 255. The chroma difference 1023 - 1020 = 3 still yields
// 128.
inline PairOut yuv_f7(int r0, int g0, int b0, int r1, int g1, int b1) {
    auto pre = [](int x) { return (x * 257) >> 6; };
    r0 = pre(r0), g0 = pre(g0), b0 = pre(b0), r1 = pre(r1), g1 = pre(g1), b1 = pre(b1);
    const int q0 = ((r0 * 9798) >> 16) + ((g0 * 19235) >> 16) + ((b0 * 3736) >> 16);
    const int q1 = ((r1 * 9798) >> 16) + ((g1 * 19235) >> 16) + ((b1 * 3736) >> 16);
    const int yp = q0 + q1;
    return {sat8(q0 >> 1), sat8(q1 >> 1), sat8((((((b0 + b1) >> 1) - yp) * 16121) >> 17) + 128),
            sat8((((((r0 + r1) >> 1) - yp) * 28737) >> 17) + 128)};
}
// 2^15 scale with weights summing to 32769, so white gives s >> 15 = 255 and s - (255 << 15) =
// 255. With ub = 16383 U stays at 128. With ub = 0, (-255) >> 15 = -1 and -16121 >> 15 = -1, so
// the f9 form gives U = 127 for white.
inline Out yuv_f89(int r, int g, int b, int ub, int vb) {
    const int s = r * 9798 + g * 19235 + b * 3736;
    return {s >> 15, ((((b << 15) - s + ub) >> 15) * 16121 >> 15) + 128, sat8(((((r << 15) - s + vb) >> 15) * 28737 >> 15) + 128)};
}
inline Out yuv_f8(int r, int g, int b) { return yuv_f89(r, g, b, 16383, 32767); }
inline Out yuv_f9(int r, int g, int b) { return yuv_f89(r, g, b, 0, 0); }

}  // namespace colour_model

namespace colour_model {

// ---- quads (4:2:0): Y of the four pixels (row 0: 0, 1; row 1: 2, 3) and the chroma --
struct QuadOut {
    // y holds the four lumas in the order given above, with u and v shared by the quad.
    int y[4], u, v;
};
using QuadFn = QuadOut (*)(const int (&)[4][3]);
// Channel totals of the four pixels, each at most 1020 for 8-bit inputs.
struct Sums {
    int r = 0, g = 0, b = 0;
    explicit Sums(const int (&p)[4][3]) {
        for (const auto& x : p) r += x[0], g += x[1], b += x[2];
    }
};

// Quad sums are four times one pixel's channels, hence shift 11.
inline QuadOut ycc_q15_quad(const int (&p)[4][3]) {
    const Sums s(p);
    QuadOut o{{}, terms_cb(s.r, s.g, s.b, 11), terms_cr(s.r, s.g, s.b, 11)};
    for (int i = 0; i < 4; ++i) o.y[i] = q15_y(p[i][0], p[i][1], p[i][2]);
    return o;
}
// Shift 18 is the lone form's 16 plus two for the four-pixel sums, with the same 32768 rounding
// constant.
inline QuadOut ycc_q18_quad(const int (&p)[4][3]) {
    const Sums s(p);
    QuadOut o{{}, ((-9699 * s.r - 19071 * s.g + 28770 * s.b + 32768) >> 18) + 128, ((28770 * s.r - 24117 * s.g - 4653 * s.b + 32768) >> 18) + 128};
    for (int i = 0; i < 4; ++i) o.y[i] = q16_y(p[i][0], p[i][1], p[i][2]);
    return o;
}
// ss accumulates the four unshifted s16 values. The final >> 18 both rescales and divides by four.
// For white, ss equals s.b << 16 and the 131071 bias leaves 1, which still gives U = 128.
inline QuadOut yuv_p(const int (&p)[4][3]) {
    const Sums s(p);
    int ss = 0;
    QuadOut o{};
    for (int i = 0; i < 4; ++i) {
        const int v = s16(p[i][0], p[i][1], p[i][2]);
        o.y[i] = v >> 16, ss += v;
    }
    o.u = sat8(((((s.b << 16) - ss + 131071) >> 16) * 32244 >> 18) + 128);
    o.v = sat8(((((s.r << 16) - ss + 131071) >> 16) * 57475 >> 18) + 128);
    return o;
}
// st >> 1 and s.b << 5 bring the four 64-scaled lumas and the channel total to the same scale
// before the rounded multiply.
inline QuadOut yuv_k(const int (&p)[4][3]) {
    const Sums s(p);
    int st = 0;
    QuadOut o{};
    for (int i = 0; i < 4; ++i) {
        const int t = tr(p[i][0], 4899) + tr(p[i][1], 9617) + tr(p[i][2], 1868);
        o.y[i] = t >> 6, st += t;
    }
    o.u = sat8((((((s.b << 5) - (st >> 1)) * 8061 >> 14) + 1) >> 7) + 128);
    o.v = sat8((((((s.r << 5) - (st >> 1)) * 14369 >> 14) + 1) >> 7) + 128);
    return o;
}
// The weights sum to 16384, so luma is at 2^14 scale, with the template bias choosing truncation
// or rounding. U is not clamped.
template <int bias> inline QuadOut yuv_q(const int (&p)[4][3]) {
    const Sums s(p);
    int ss = 0;
    QuadOut o{};
    for (int i = 0; i < 4; ++i) {
        const int v = p[i][0] * 4899 + p[i][1] * 9617 + p[i][2] * 1868;
        o.y[i] = (v + bias) >> 14, ss += v;
    }
    o.u = ((((s.b << 14) - ss) >> 14) * 8061 >> 16) + 128;
    o.v = sat8(((((s.r << 14) - ss) >> 14) * 14369 >> 16) + 128);
    return o;
}
// q is luma at twice scale. sq >> 2 averages the four, and s.b >> 1 brings the quad total to the
// same two-pixel scale.
inline QuadOut yuv_bq(const int (&p)[4][3]) {
    const Sums s(p);
    int sq = 0;
    QuadOut o{};
    for (int i = 0; i < 4; ++i) {
        const int q = ((p[i][0] * 9798) >> 14) + ((p[i][1] * 19235) >> 14) + ((p[i][2] * 3736) >> 14);
        o.y[i] = sat8(q >> 1), sq += q;
    }
    o.u = sat8(((((s.b >> 1) - (sq >> 2)) * 16121) >> 16) + 128);
    o.v = sat8(((((s.r >> 1) - (sq >> 2)) * 28737) >> 16) + 128);
    return o;
}

}  // namespace colour_model
