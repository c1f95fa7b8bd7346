// Scalar model of the YCbCr / YUV to RGB conversions, written formula by
// formula from their definitions (independent of the library's records).
// `>>` on int is arithmetic in C++20.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace to_rgb_model {

// Holds a converted pixel as plain ints. Every set below passes each channel through c8, and the
// textbook inverses pass each through rnd8, so every returned channel lies in 0..255.
struct Rgb {
    int r, g, b;
};
using SetFn = Rgb (*)(int y, int cb, int cr);
// Clamping happens only after the final shift, so intermediate sums may go far outside 0..255. For
// example, c8(-146) gives 0.
inline int c8(int v) { return std::clamp(v, 0, 255); }

// ---- BT.601 / BT.709 studio range ------------------------------------------------------
inline Rgb ycc601_q3(int Y, int Cb, int Cr) {
    const int d = Y - 16, u = Cb - 128, v = Cr - 128;
    // 4769/512 is about 9.31, or 255/219 in eighths. The +4 is half of the final >>3, so results
    // round. With Y=235 and Cb=Cr=128: d=219, (219*4769)>>9 = 2039, t = 2043, and 2043>>3 = 255.
    const int t = ((d * 4769) >> 9) + 4;
    return {c8((t + ((v * 6537) >> 9)) >> 3), c8((t - (((v * 3330) >> 9) + ((u * 1605) >> 9))) >> 3), c8((t + ((u * 8263) >> 9)) >> 3)};
}
inline Rgb ycc601_q4(int Y, int Cb, int Cr) {
    const int d = Y - 16, u = Cb - 128, v = Cr - 128;
    // This is the Q4 counterpart. 9535/512 is about 18.62, and +8 is half of the final >>4. With
    // Y=235: (219*9535)>>9 = 4078, plus 8 gives 4086, and 4086>>4 = 255.
    const int t = ((d * 9535) >> 9) + 8;
    return {c8((t + ((v * 13074) >> 9)) >> 4), c8((t - (((v * 6660) >> 9) + ((u * 3211) >> 9))) >> 4), c8((t + ((u * 16523) >> 9)) >> 4)};
}
inline Rgb ycc601_q4_floor(int Y, int Cb, int Cr) {
    const int d = Y - 16, u = Cb - 128, v = Cr - 128;
    // There is no rounding bias here, and G adds the floored negative products instead of
    // subtracting floored positive ones. For v=1, (1*-6660)>>9 = -14, while -((6660)>>9) = -13.
    const int t = (d * 9536) >> 9;
    return {c8((t + ((v * 13074) >> 9)) >> 4), c8((t + ((v * -6660) >> 9) + ((u * -3203) >> 9)) >> 4), c8((t + ((u * 16523) >> 9)) >> 4)};
}
inline Rgb ycc709_q4(int Y, int Cb, int Cr) {
    const int d = Y - 16, u = Cb - 128, v = Cr - 128;
    // The rounding bias added to t here is 4, not the 8 of ycc601_q4, before the same final >>4.
    const int t = ((d * 9535) >> 9) + 4;
    return {c8((t + ((v * 14688) >> 9)) >> 4), c8((t - (((v * 4375) >> 9) + ((u * 1745) >> 9))) >> 4), c8((t + ((u * 17326) >> 9)) >> 4)};
}
// The 16-bit sets written with Y itself, as the definitions also give them.
inline Rgb ycc601_q16(int Y, int Cb, int Cr) {
    const int u = Cb - 128, v = Cr - 128;
    // 76282*16 = 1220512, and 1187744 is that minus 32768. So the constant both removes the 16
    // offset of Y and adds half of the >>16 for rounding.
    return {c8((76282 * Y + 104593 * v - 1187744) >> 16), c8((76282 * Y - 53279 * v - 25689 * u - 1187744) >> 16),
            c8((76282 * Y + 132184 * u - 1187744) >> 16)};
}
inline Rgb ycc601_q16_alt(int Y, int Cb, int Cr) {
    const int u = Cb - 128, v = Cr - 128;
    // Here 76284*16 = 1220544, and 1187776 = 1220544 - 32768, which gives the same
    // offset-plus-rounding form with slightly larger coefficients.
    return {c8((76284 * Y + 104595 * v - 1187776) >> 16), c8((76284 * Y - 53281 * v - 25690 * u - 1187776) >> 16),
            c8((76284 * Y + 132186 * u - 1187776) >> 16)};
}
inline Rgb ycc601_q16_floor(int Y, int Cb, int Cr) {
    const int u = Cb - 128, v = Cr - 128;
    // The constant is exactly 76284*16, with no 32768 added, so each channel truncates instead of
    // rounding.
    return {c8((76284 * Y + 104595 * v - 1220544) >> 16), c8((76284 * Y - 53281 * v - 25690 * u - 1220544) >> 16),
            c8((76284 * Y + 132186 * u - 1220544) >> 16)};
}
inline Rgb ycc709_q16(int Y, int Cb, int Cr) {
    const int u = Cb - 128, v = Cr - 128;
    return {c8((76284 * Y + 117506 * v - 1187776) >> 16), c8((76284 * Y - 34996 * v - 13959 * u - 1187776) >> 16),
            c8((76284 * Y + 138609 * u - 1187776) >> 16)};
}
inline Rgb ycc601_q16_offs(int Y, int Cb, int Cr) {
    // This form takes Cb and Cr without subtracting 128. The only place their centring can happen
    // is the single constant term of each channel.
    return {c8((76284 * Y + 104595 * Cr - 14608761) >> 16), c8((76284 * Y - 53281 * Cr - 25690 * Cb + 8887730) >> 16),
            c8((76284 * Y + 132186 * Cb - 18140365) >> 16)};
}
inline Rgb i420(int Y, int U, int V) {
    const int d = Y - 16, u = U - 128, v = V - 128;
    // 298/256 is about 1.164, and +128 rounds the >>8. With Y=235 and U=V=128: 298*219 + 128 =
    // 65390, and 65390>>8 = 255.
    return {c8((298 * d + 408 * v + 128) >> 8), c8((298 * d - 100 * u - 208 * v + 128) >> 8), c8((298 * d + 516 * u + 128) >> 8)};
}

// ---- analog YUV -----------------------------------------------------------------------
inline Rgb yuv_q16_lo(int Y, int U, int V) {
    const int u = U - 128, v = V - 128;
    // Y is used unscaled, and 74710/65536 is about 1.140, matching textbook_yuv. There is no bias,
    // so results truncate. With Y=U=V=0, G = (3304960 + 4873600)>>16 = 124, as in the worked
    // table.
    return {c8((65536 * Y + 74710 * v) >> 16), c8((65536 * Y - 25820 * u - 38075 * v) >> 16), c8((65536 * Y + 133168 * u) >> 16)};
}
inline Rgb yuv_q16_b(int Y, int U, int V, int rb, int g) {
    const int u = U - 128, v = V - 128;
    // rb is added before the shift for R and B, and g for G. The value 32768 rounds half up. For
    // input (64,0,75), R is 234621>>16 = 3 with rb=0, but 267389>>16 = 4 with rb=32768.
    return {c8((65536 * Y + 74711 * v + rb) >> 16), c8((65536 * Y - 25821 * u - 38076 * v + g) >> 16), c8((65536 * Y + 133169 * u + rb) >> 16)};
}
inline Rgb yuv_q16(int Y, int U, int V) { return yuv_q16_b(Y, U, V, 0, 0); }
inline Rgb yuv_q16_rb_round(int Y, int U, int V) { return yuv_q16_b(Y, U, V, 32768, 0); }
inline Rgb yuv_q16_round(int Y, int U, int V) { return yuv_q16_b(Y, U, V, 32768, 32768); }
inline Rgb yuv_q13_lo(int Y, int U, int V) {
    const int u = U - 128, v = V - 128;
    // These are the same coefficients in Q13, where 8192 stands for 1.0.
    return {c8((8192 * Y + 9338 * v) >> 13), c8((8192 * Y - 3227 * u - 4759 * v) >> 13), c8((8192 * Y + 16645 * u) >> 13)};
}
// 16 U' and 16 V' as 16-bit values, each product in 32 bits, halving add.
inline Rgb yuv_half(int Y, int U, int V, int kr, int kgu, int kgv, int kb) {
    // 16*(U-128) spans -2048..2032, so it fits int16. Because 16*k>>16 equals k/4096, each term is
    // twice the Q13 value, which is why 2*Y appears and the sum is shifted >>1.
    const std::int16_t u16 = std::int16_t(16 * (U - 128)), v16 = std::int16_t(16 * (V - 128));
    return {c8((2 * Y + ((v16 * kr) >> 16)) >> 1), c8((2 * Y + ((u16 * -kgu) >> 16) + ((v16 * -kgv) >> 16)) >> 1),
            c8((2 * Y + ((u16 * kb) >> 16)) >> 1)};
}
inline Rgb yuv_q13_half_lo(int Y, int U, int V) { return yuv_half(Y, U, V, 9338, 3227, 4759, 16645); }
// Each constant here is one more than its counterpart in yuv_q13_half_lo.
inline Rgb yuv_q13_half(int Y, int U, int V) { return yuv_half(Y, U, V, 9339, 3228, 4760, 16646); }
inline Rgb yuv_q13(int Y, int U, int V) {
    const int u = U - 128, v = V - 128;
    // Multiplying by 8 and shifting >>16 floors v*9339/8192 directly. Y is added with no final
    // shift.
    return {c8(Y + ((8 * v * 9339) >> 16)), c8(Y + ((8 * u * -3228) >> 16) + ((8 * v * -4760) >> 16)), c8(Y + ((8 * u * 16646) >> 16))};
}
inline Rgb yuv_q13_round(int Y, int U, int V) {
    const int u = U - 128, v = V - 128;
    // Shifting the products >>9 leaves four fractional bits, and +8 rounds the final >>4. B uses
    // 16646, while R and G keep the lower constants.
    return {c8((16 * Y + ((v * 9338) >> 9) + 8) >> 4), c8((16 * Y - ((u * 3227) >> 9) - ((v * 4759) >> 9) + 8) >> 4),
            c8((16 * Y + ((u * 16646) >> 9) + 8) >> 4)};
}
inline Rgb yuv_q12(int Y, int U, int V) {
    const int u = U - 128, v = V - 128;
    // 4669/512 is about 9.12, which is 1.140 in eighths. 8*Y+4 supplies luma plus half of the
    // final >>3.
    return {c8((8 * Y + 4 + ((v * 4669) >> 9)) >> 3), c8((8 * Y + 4 - (((v * 2380) >> 9) + ((u * 1614) >> 9))) >> 3),
            c8((8 * Y + 4 + ((u * 8323) >> 9)) >> 3)};
}

// ---- textbook inverses (for the sanity bounds) -------------------------------------------
inline int rnd8(double v) { return int(std::clamp(std::floor(v + 0.5), 0.0, 255.0)); }
inline Rgb textbook_ycc601(int Y, int Cb, int Cr) {
    // Studio-range Y (16..235) is stretched by 255/219 and chroma by 255/224 before the full-range
    // BT.601 matrix, so Y=235 gives y=255.
    const double y = (Y - 16) * 255.0 / 219, pb = (Cb - 128) * 255.0 / 224, pr = (Cr - 128) * 255.0 / 224;
    return {rnd8(y + 1.402 * pr), rnd8(y - 0.344136 * pb - 0.714136 * pr), rnd8(y + 1.772 * pb)};
}
inline Rgb textbook_ycc709(int Y, int Cb, int Cr) {
    const double y = (Y - 16) * 255.0 / 219, pb = (Cb - 128) * 255.0 / 224, pr = (Cr - 128) * 255.0 / 224;
    return {rnd8(y + 1.5748 * pr), rnd8(y - 0.187324 * pb - 0.468124 * pr), rnd8(y + 1.8556 * pb)};
}
// Y is used as is, with no studio-range offset. Only U and V are centred on 128.
inline Rgb textbook_yuv(int Y, int U, int V) {
    const double u = U - 128, v = V - 128;
    return {rnd8(Y + 1.140 * v), rnd8(Y - 0.394 * u - 0.581 * v), rnd8(Y + 2.032 * u)};
}

// The worked values of the YUV sets: R, G, B for eight (Y, U, V) inputs.
inline constexpr int kYuvInputs[8][3] = {{0, 0, 0}, {255, 255, 255}, {100, 200, 50}, {0, 0, 1}, {64, 0, 23}, {64, 0, 4}, {64, 1, 42}, {64, 0, 75}};
// out[i] holds the expected R, G, B for kYuvInputs[i] under f, and set names the set in messages.
struct YuvWorked {
    const char* set;
    SetFn f;
    Rgb out[8];
};
// The rows differ only in a few entries. For example, the rounding sets turn the R of input
// (64,0,75) into 4 where the truncating ones give 3.
inline const YuvWorked kYuvWorked[] = {
    {"yuv_rgb_q16_lo", yuv_q16_lo, {{0, 124, 0}, {255, 131, 255}, {11, 116, 246}, {0, 124, 0}, {0, 175, 0}, {0, 186, 0}, {0, 163, 0}, {3, 145, 0}}},
    {"yuv_rgb_q16", yuv_q16, {{0, 124, 0}, {255, 131, 255}, {11, 116, 246}, {0, 124, 0}, {0, 175, 0}, {0, 186, 0}, {0, 164, 0}, {3, 145, 0}}},
    {"yuv_rgb_q16_rb_round", yuv_q16_rb_round, {{0, 124, 0}, {255, 131, 255}, {11, 116, 246}, {0, 124, 0}, {0, 175, 0}, {0, 186, 0}, {0, 164, 0}, {4, 145, 0}}},
    {"yuv_rgb_q16_round", yuv_q16_round, {{0, 125, 0}, {255, 131, 255}, {11, 117, 246}, {0, 124, 0}, {0, 175, 0}, {0, 186, 0}, {0, 164, 0}, {4, 145, 0}}},
    {"yuv_rgb_q13_lo", yuv_q13_lo, {{0, 124, 0}, {255, 131, 255}, {11, 116, 246}, {0, 124, 0}, {0, 175, 0}, {0, 186, 0}, {0, 163, 0}, {3, 145, 0}}},
    {"yuv_rgb_q13_half_lo", yuv_q13_half_lo, {{0, 124, 0}, {255, 130, 255}, {11, 116, 246}, {0, 123, 0}, {0, 174, 0}, {0, 186, 0}, {0, 163, 0}, {3, 144, 0}}},
    {"yuv_rgb_q13_half", yuv_q13_half, {{0, 124, 0}, {255, 130, 255}, {11, 116, 246}, {0, 123, 0}, {0, 175, 0}, {0, 186, 0}, {0, 163, 0}, {3, 144, 0}}},
    {"yuv_rgb_q13", yuv_q13, {{0, 124, 0}, {255, 130, 255}, {11, 116, 246}, {0, 123, 0}, {0, 175, 0}, {0, 186, 0}, {0, 163, 0}, {3, 144, 0}}},
    {"yuv_rgb_q13_round", yuv_q13_round, {{0, 125, 0}, {255, 131, 255}, {11, 117, 246}, {0, 124, 0}, {0, 175, 0}, {0, 187, 0}, {0, 164, 0}, {4, 145, 0}}},
    {"yuv_rgb_q12", yuv_q12, {{0, 125, 0}, {255, 131, 255}, {11, 117, 246}, {0, 124, 0}, {0, 176, 0}, {0, 187, 0}, {0, 164, 0}, {4, 145, 0}}},
};

}  // namespace to_rgb_model
