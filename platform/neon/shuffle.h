// AArch64: permutations.
#pragma once
#include "platform/ops/shuffle.h"

namespace daxo::simd {

// Binds lane permutations to single AArch64 permute instructions: zip, unzip, transpose, extract,
// element reversal, half combination and byte table lookup, each one intrinsic on the .v register.
// load4_top is the one multi-instruction routine. It is a single asm block that loads two 64-byte
// blocks of doubles and gathers their top bytes into one vector. With a = (a0, a1, a2, a3) and b =
// (b0, b1, b2, b3), zip1 gives (a0, b0, a1, b1) and zip2 gives (a2, b2, a3, b3).
inline Vec<float> zip1(Vec<float> a, Vec<float> b) noexcept { return {vzip1q_f32(a.v, b.v)}; }
inline Vec<float> zip2(Vec<float> a, Vec<float> b) noexcept { return {vzip2q_f32(a.v, b.v)}; }
// uzp1 takes the even lanes of a and then of b, giving (a0, a2, b0, b2), and uzp2 takes the odd
// ones, giving (a1, a3, b1, b3); together they undo zip1 and zip2.
inline Vec<float> uzp1(Vec<float> a, Vec<float> b) noexcept { return {vuzp1q_f32(a.v, b.v)}; }
inline Vec<float> uzp2(Vec<float> a, Vec<float> b) noexcept { return {vuzp2q_f32(a.v, b.v)}; }
// trn1 gives (a0, b0, a2, b2) and trn2 gives (a1, b1, a3, b3), transposing each 2x2 block of lane
// pairs.
inline Vec<float> trn1(Vec<float> a, Vec<float> b) noexcept { return {vtrn1q_f32(a.v, b.v)}; }
inline Vec<float> trn2(Vec<float> a, Vec<float> b) noexcept { return {vtrn2q_f32(a.v, b.v)}; }
inline Vec<double> zip1(Vec<double> a, Vec<double> b) noexcept { return {vzip1q_f64(a.v, b.v)}; }
inline Vec<double> zip2(Vec<double> a, Vec<double> b) noexcept { return {vzip2q_f64(a.v, b.v)}; }
inline Vec<std::uint8_t> zip1(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vzip1q_u8(a.v, b.v)}; }
inline Vec<std::uint8_t> zip2(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vzip2q_u8(a.v, b.v)}; }
inline Vec<std::uint8_t> uzp1(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vuzp1q_u8(a.v, b.v)}; }
inline Vec<std::int32_t> uzp1(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vuzp1q_s32(a.v, b.v)}; }
inline Vec<std::int32_t> uzp2(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vuzp2q_s32(a.v, b.v)}; }
inline Vec<std::uint8_t> uzp2(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vuzp2q_u8(a.v, b.v)}; }
inline Vec<std::int16_t> zip1(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vzip1q_s16(a.v, b.v)}; }
inline Vec<std::int16_t> zip2(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vzip2q_s16(a.v, b.v)}; }
inline Vec<std::int16_t> trn1(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vtrn1q_s16(a.v, b.v)}; }
inline Vec<std::int16_t> trn2(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vtrn2q_s16(a.v, b.v)}; }
// Concatenates a and then b and takes lanes starting at N: ext<1> gives (a1, a2, a3, b0); N must
// be a constant below the lane count.
template <int N> inline Vec<float> ext(Vec<float> a, Vec<float> b) noexcept { return {vextq_f32(a.v, b.v, N)}; }
template <int N> inline Vec<double> ext(Vec<double> a, Vec<double> b) noexcept { return {vextq_f64(a.v, b.v, N)}; }
template <int N> inline Vec<std::uint8_t> ext(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vextq_u8(a.v, b.v, N)}; }
template <int N> inline Vec<std::int16_t> ext(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vextq_s16(a.v, b.v, N)}; }
// rev64 reverses lanes inside each 64-bit half, giving (a1, a0, a3, a2) for float; rev32 and rev16
// on bytes swap the byte order within each 32-bit or 16-bit unit.
inline Vec<float> rev64(Vec<float> a) noexcept { return {vrev64q_f32(a.v)}; }
inline Vec<std::uint8_t> rev64(Vec<std::uint8_t> a) noexcept { return {vrev64q_u8(a.v)}; }
inline Vec<std::int16_t> rev64(Vec<std::int16_t> a) noexcept { return {vrev64q_s16(a.v)}; }
inline Vec<std::uint8_t> rev32(Vec<std::uint8_t> a) noexcept { return {vrev32q_u8(a.v)}; }
inline Vec<std::uint8_t> rev16(Vec<std::uint8_t> a) noexcept { return {vrev16q_u8(a.v)}; }
// Joins the low half of lo with the low half of hi, dropping the high halves of both; get_high
// moves the high half down and zeroes the top.
inline Vec<float> combine(Vec<float> lo, Vec<float> hi) noexcept { return {vcombine_f32(vget_low_f32(lo.v), vget_low_f32(hi.v))}; }
inline Vec<std::uint8_t> combine(Vec<std::uint8_t> lo, Vec<std::uint8_t> hi) noexcept { return {vcombine_u8(vget_low_u8(lo.v), vget_low_u8(hi.v))}; }
inline Vec<std::uint16_t> combine(Vec<std::uint16_t> lo, Vec<std::uint16_t> hi) noexcept { return {vcombine_u16(vget_low_u16(lo.v), vget_low_u16(hi.v))}; }
inline Vec<std::int16_t> combine(Vec<std::int16_t> lo, Vec<std::int16_t> hi) noexcept { return {vcombine_s16(vget_low_s16(lo.v), vget_low_s16(hi.v))}; }
inline Vec<float> get_high(Vec<float> a) noexcept { return {vcombine_f32(vget_high_f32(a.v), vdup_n_f32(0))}; }
// Each result byte is t[idx] when idx < 16 and 0 otherwise; tbl2, tbl3 and tbl4 extend the table
// to 32, 48 and 64 bytes.
inline Vec<std::uint8_t> tbl(Vec<std::uint8_t> t, Vec<std::uint8_t> idx) noexcept { return {vqtbl1q_u8(t.v, idx.v)}; }
inline Vec<std::uint8_t> tbl3(Vec3<std::uint8_t> t, Vec<std::uint8_t> idx) noexcept { return {vqtbl3q_u8((uint8x16x3_t{{t.v[0].v, t.v[1].v, t.v[2].v}}), idx.v)}; }
inline Vec<std::uint8_t> tbl2(Vec2<std::uint8_t> t, Vec<std::uint8_t> idx) noexcept { return {vqtbl2q_u8((uint8x16x2_t{{t.v[0].v, t.v[1].v}}), idx.v)}; }
inline Vec<std::uint8_t> tbl4(Vec4<std::uint8_t> t, Vec<std::uint8_t> idx) noexcept { return {vqtbl4q_u8((uint8x16x4_t{{t.v[0].v, t.v[1].v, t.v[2].v, t.v[3].v}}), idx.v)}; }

// LD4 into v16..v19 and v20..v23, then TBL over the first quad and TBX over
// the second as two 64-byte tables, in one statement: the quads stay where
// the loads put them (GCC 12 copies a quad it assembles itself). The top
// bytes of a table are its bytes 8 i + 7; an index past the table gives
// zero (TBL) or keeps the byte (TBX).
// The memory clobber stands for the 128 bytes read.
inline Load4Top<double> load4_top(const double*& a, const double*& b) noexcept {
  // kX puts bytes 7, 15, ..., 63 of the x table into result bytes 0-7, and its 255s zero bytes
  // 8-15. kY leaves bytes 0-7 alone and fills bytes 8-15 from the y table. On little-endian, byte
  // 8i+7 is the sign-and-exponent byte of a double. Because LD4 spreads memory order across the
  // registers, result bytes 0-7 come from doubles 0, 4, 1, 5, 2, 6, 3, 7 of a's block.
  const uint8x16_t kX = {7, 15, 23, 31, 39, 47, 55, 63, 255, 255, 255, 255, 255, 255, 255, 255};
  const uint8x16_t kY = {255, 255, 255, 255, 255, 255, 255, 255, 7, 15, 23, 31, 39, 47, 55, 63};
  register float64x2_t x0 __asm__("v16"), x1 __asm__("v17"), x2 __asm__("v18"), x3 __asm__("v19");
  register float64x2_t y0 __asm__("v20"), y1 __asm__("v21"), y2 __asm__("v22"), y3 __asm__("v23");
  // All outputs are early-clobber because the loads and TBL write them before kX and kY are read;
  // without that, t could share kY's register.
  uint8x16_t t;
  __asm__("ld4 {v16.2d - v19.2d}, [%9], #64\n\t"
          "ld4 {v20.2d - v23.2d}, [%10], #64\n\t"
          "tbl %8.16b, {v16.16b - v19.16b}, %11.16b\n\t"
          "tbx %8.16b, {v20.16b - v23.16b}, %12.16b"
          : "=&w"(x0), "=&w"(x1), "=&w"(x2), "=&w"(x3), "=&w"(y0), "=&w"(y1), "=&w"(y2), "=&w"(y3), "=&w"(t),
            "+r"(a), "+r"(b)
          : "w"(kX), "w"(kY)
          : "memory");
  // a and b have each moved 64 bytes past where they started, one 8-double block.
  return {{{{x0}, {x1}, {x2}, {x3}}}, {{{y0}, {y1}, {y2}, {y3}}}, {t}};
}

}  // namespace daxo::simd
