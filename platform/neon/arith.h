// AArch64: arithmetic instructions.
#pragma once
#include "platform/ops/arith.h"

namespace daxo::simd {


// Wraps AArch64 NEON arithmetic intrinsics as overloads on the Vec<T> lane types. Each function
// takes and returns Vec values by value and works on the raw register held in the member v. The
// lane type picks the overload, so one name such as add, min or padal dispatches to the intrinsic
// of matching width and signedness, and a call compiles only for the lane types that have an
// overload here. Plain integer operations wrap modulo the lane width, the adds, subs and
// q-prefixed forms saturate, and the mull, mlal and padal forms return lanes twice as wide as
// their inputs.
inline Vec<std::int8_t> add(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {vaddq_s8(a.v, b.v)}; }
// Integer add and sub wrap modulo 2^bits: uint8 200 + 100 gives 44, and 5 - 10 gives 251; use adds
// or subs to clamp instead.
inline Vec<std::uint8_t> add(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vaddq_u8(a.v, b.v)}; }
inline Vec<std::int16_t> add(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vaddq_s16(a.v, b.v)}; }
inline Vec<std::uint16_t> add(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vaddq_u16(a.v, b.v)}; }
inline Vec<std::int32_t> add(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vaddq_s32(a.v, b.v)}; }
inline Vec<std::uint32_t> add(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {vaddq_u32(a.v, b.v)}; }
inline Vec<std::int64_t> add(Vec<std::int64_t> a, Vec<std::int64_t> b) noexcept { return {vaddq_s64(a.v, b.v)}; }
inline Vec<std::uint64_t> add(Vec<std::uint64_t> a, Vec<std::uint64_t> b) noexcept { return {vaddq_u64(a.v, b.v)}; }
inline Vec<half> add(Vec<half> a, Vec<half> b) noexcept { return {vaddq_f16(a.v, b.v)}; }
inline Vec<float> add(Vec<float> a, Vec<float> b) noexcept { return {vaddq_f32(a.v, b.v)}; }
inline Vec<double> add(Vec<double> a, Vec<double> b) noexcept { return {vaddq_f64(a.v, b.v)}; }

inline Vec<std::int8_t> sub(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {vsubq_s8(a.v, b.v)}; }
inline Vec<std::uint8_t> sub(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vsubq_u8(a.v, b.v)}; }
inline Vec<std::int16_t> sub(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vsubq_s16(a.v, b.v)}; }
inline Vec<std::uint16_t> sub(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vsubq_u16(a.v, b.v)}; }
inline Vec<std::int32_t> sub(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vsubq_s32(a.v, b.v)}; }
inline Vec<std::uint32_t> sub(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {vsubq_u32(a.v, b.v)}; }
inline Vec<std::int64_t> sub(Vec<std::int64_t> a, Vec<std::int64_t> b) noexcept { return {vsubq_s64(a.v, b.v)}; }
inline Vec<std::uint64_t> sub(Vec<std::uint64_t> a, Vec<std::uint64_t> b) noexcept { return {vsubq_u64(a.v, b.v)}; }
inline Vec<half> sub(Vec<half> a, Vec<half> b) noexcept { return {vsubq_f16(a.v, b.v)}; }
inline Vec<float> sub(Vec<float> a, Vec<float> b) noexcept { return {vsubq_f32(a.v, b.v)}; }
inline Vec<double> sub(Vec<double> a, Vec<double> b) noexcept { return {vsubq_f64(a.v, b.v)}; }

// Integer mul keeps only the low half of each product: int16 300 * 300 = 90000 wraps to 24464;
// mul_high, the mull forms or qdmulh keep the upper bits.
inline Vec<std::int8_t> mul(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {vmulq_s8(a.v, b.v)}; }
inline Vec<std::uint8_t> mul(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vmulq_u8(a.v, b.v)}; }
inline Vec<std::int16_t> mul(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vmulq_s16(a.v, b.v)}; }
inline Vec<std::uint16_t> mul(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vmulq_u16(a.v, b.v)}; }
inline Vec<std::int32_t> mul(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vmulq_s32(a.v, b.v)}; }
inline Vec<std::uint32_t> mul(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {vmulq_u32(a.v, b.v)}; }
inline Vec<half> mul(Vec<half> a, Vec<half> b) noexcept { return {vmulq_f16(a.v, b.v)}; }
inline Vec<float> mul(Vec<float> a, Vec<float> b) noexcept { return {vmulq_f32(a.v, b.v)}; }
inline Vec<double> mul(Vec<double> a, Vec<double> b) noexcept { return {vmulq_f64(a.v, b.v)}; }

// Division and square root follow IEEE rules per lane: x / 0 gives a signed infinity, while 0 / 0
// and the square root of a negative value give NaN.
inline Vec<half> div(Vec<half> a, Vec<half> b) noexcept { return {vdivq_f16(a.v, b.v)}; }
inline Vec<float> div(Vec<float> a, Vec<float> b) noexcept { return {vdivq_f32(a.v, b.v)}; }
inline Vec<double> div(Vec<double> a, Vec<double> b) noexcept { return {vdivq_f64(a.v, b.v)}; }
inline Vec<half> sqrt(Vec<half> a) noexcept { return {vsqrtq_f16(a.v)}; }
inline Vec<float> sqrt(Vec<float> a) noexcept { return {vsqrtq_f32(a.v)}; }
inline Vec<double> sqrt(Vec<double> a) noexcept { return {vsqrtq_f64(a.v)}; }

// Integer negation wraps, so the lane minimum (int8 -128) maps to itself; qneg clamps that one
// case to the maximum instead.
inline Vec<std::int8_t> neg(Vec<std::int8_t> a) noexcept { return {vnegq_s8(a.v)}; }
inline Vec<std::int16_t> neg(Vec<std::int16_t> a) noexcept { return {vnegq_s16(a.v)}; }
inline Vec<std::int32_t> neg(Vec<std::int32_t> a) noexcept { return {vnegq_s32(a.v)}; }
inline Vec<std::int64_t> neg(Vec<std::int64_t> a) noexcept { return {vnegq_s64(a.v)}; }
inline Vec<half> neg(Vec<half> a) noexcept { return {vnegq_f16(a.v)}; }
inline Vec<float> neg(Vec<float> a) noexcept { return {vnegq_f32(a.v)}; }
inline Vec<double> neg(Vec<double> a) noexcept { return {vnegq_f64(a.v)}; }
// Integer abs also leaves the minimum unchanged (int16 -32768 stays -32768); float abs only clears
// the sign bit, so -0.0 becomes +0.0 and a NaN stays NaN.
inline Vec<std::int8_t> abs(Vec<std::int8_t> a) noexcept { return {vabsq_s8(a.v)}; }
inline Vec<std::int16_t> abs(Vec<std::int16_t> a) noexcept { return {vabsq_s16(a.v)}; }
inline Vec<std::int32_t> abs(Vec<std::int32_t> a) noexcept { return {vabsq_s32(a.v)}; }
inline Vec<std::int64_t> abs(Vec<std::int64_t> a) noexcept { return {vabsq_s64(a.v)}; }
inline Vec<half> abs(Vec<half> a) noexcept { return {vabsq_f16(a.v)}; }
inline Vec<float> abs(Vec<float> a) noexcept { return {vabsq_f32(a.v)}; }
inline Vec<double> abs(Vec<double> a) noexcept { return {vabsq_f64(a.v)}; }
// Saturating abs differs from abs only at the lane minimum, which becomes the maximum: int16
// -32768 gives 32767.
inline Vec<std::int8_t> qabs(Vec<std::int8_t> a) noexcept { return {vqabsq_s8(a.v)}; }
inline Vec<std::int16_t> qabs(Vec<std::int16_t> a) noexcept { return {vqabsq_s16(a.v)}; }
inline Vec<std::int32_t> qabs(Vec<std::int32_t> a) noexcept { return {vqabsq_s32(a.v)}; }
inline Vec<std::int16_t> qneg(Vec<std::int16_t> a) noexcept { return {vqnegq_s16(a.v)}; }
inline Vec<std::int32_t> qneg(Vec<std::int32_t> a) noexcept { return {vqnegq_s32(a.v)}; }

// Computes acc + a * b with a single rounding, so the result can differ in the last bit from mul
// followed by add.
inline Vec<half> fmla(Vec<half> acc, Vec<half> a, Vec<half> b) noexcept { return {vfmaq_f16(acc.v, a.v, b.v)}; }
inline Vec<float> fmla(Vec<float> acc, Vec<float> a, Vec<float> b) noexcept { return {vfmaq_f32(acc.v, a.v, b.v)}; }
inline Vec<double> fmla(Vec<double> acc, Vec<double> a, Vec<double> b) noexcept { return {vfmaq_f64(acc.v, a.v, b.v)}; }
// Computes acc - a * b, also with one rounding; the product is negated, not acc.
inline Vec<half> fmls(Vec<half> acc, Vec<half> a, Vec<half> b) noexcept { return {vfmsq_f16(acc.v, a.v, b.v)}; }
inline Vec<float> fmls(Vec<float> acc, Vec<float> a, Vec<float> b) noexcept { return {vfmsq_f32(acc.v, a.v, b.v)}; }
inline Vec<double> fmls(Vec<double> acc, Vec<double> a, Vec<double> b) noexcept { return {vfmsq_f64(acc.v, a.v, b.v)}; }
template <int I> inline Vec<float> fmla_lane(Vec<float> acc, Vec<float> a, Vec<float> b) noexcept { return {vfmaq_laneq_f32(acc.v, a.v, b.v, I)}; }
template <int I> inline Vec<double> fmla_lane(Vec<double> acc, Vec<double> a, Vec<double> b) noexcept { return {vfmaq_laneq_f64(acc.v, a.v, b.v, I)}; }
template <int I> inline Vec<float> fmls_lane(Vec<float> acc, Vec<float> a, Vec<float> b) noexcept { return {vfmsq_laneq_f32(acc.v, a.v, b.v, I)}; }
template <int I> inline Vec<double> fmls_lane(Vec<double> acc, Vec<double> a, Vec<double> b) noexcept { return {vfmsq_laneq_f64(acc.v, a.v, b.v, I)}; }
// Same lane broadcast as fmla_lane but without an accumulator: each result lane is a[i] * b[I].
template <int I> inline Vec<float> mul_lane(Vec<float> a, Vec<float> b) noexcept { return {vmulq_laneq_f32(a.v, b.v, I)}; }
template <int I> inline Vec<double> mul_lane(Vec<double> a, Vec<double> b) noexcept { return {vmulq_laneq_f64(a.v, b.v, I)}; }
// Integer multiply-accumulate acc + a * b; both the product and the sum wrap in the lane width, as
// with mul then add.
inline Vec<std::int16_t> mla(Vec<std::int16_t> acc, Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vmlaq_s16(acc.v, a.v, b.v)}; }
inline Vec<std::int32_t> mla(Vec<std::int32_t> acc, Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vmlaq_s32(acc.v, a.v, b.v)}; }
// Integer acc - a * b with the same wrapping as mla.
inline Vec<std::int16_t> mls(Vec<std::int16_t> acc, Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vmlsq_s16(acc.v, a.v, b.v)}; }
inline Vec<std::int32_t> mls(Vec<std::int32_t> acc, Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vmlsq_s32(acc.v, a.v, b.v)}; }

// Integer min and max pick per lane with no rounding; which overload is chosen decides whether the
// comparison is signed or unsigned.
inline Vec<std::int8_t> min(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {vminq_s8(a.v, b.v)}; }
inline Vec<std::uint8_t> min(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vminq_u8(a.v, b.v)}; }
inline Vec<std::int16_t> min(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vminq_s16(a.v, b.v)}; }
inline Vec<std::uint16_t> min(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vminq_u16(a.v, b.v)}; }
inline Vec<std::int32_t> min(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vminq_s32(a.v, b.v)}; }
inline Vec<std::uint32_t> min(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {vminq_u32(a.v, b.v)}; }
// Float min and max return NaN in any lane where either input is NaN.
inline Vec<half> min(Vec<half> a, Vec<half> b) noexcept { return {vminq_f16(a.v, b.v)}; }
inline Vec<float> min(Vec<float> a, Vec<float> b) noexcept { return {vminq_f32(a.v, b.v)}; }
inline Vec<double> min(Vec<double> a, Vec<double> b) noexcept { return {vminq_f64(a.v, b.v)}; }
inline Vec<std::int8_t> max(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {vmaxq_s8(a.v, b.v)}; }
inline Vec<std::uint8_t> max(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vmaxq_u8(a.v, b.v)}; }
inline Vec<std::int16_t> max(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vmaxq_s16(a.v, b.v)}; }
inline Vec<std::uint16_t> max(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vmaxq_u16(a.v, b.v)}; }
inline Vec<std::int32_t> max(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vmaxq_s32(a.v, b.v)}; }
inline Vec<std::uint32_t> max(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {vmaxq_u32(a.v, b.v)}; }
inline Vec<half> max(Vec<half> a, Vec<half> b) noexcept { return {vmaxq_f16(a.v, b.v)}; }
inline Vec<float> max(Vec<float> a, Vec<float> b) noexcept { return {vmaxq_f32(a.v, b.v)}; }
inline Vec<double> max(Vec<double> a, Vec<double> b) noexcept { return {vmaxq_f64(a.v, b.v)}; }
// minnm and maxnm return the numeric input when exactly one lane input is a quiet NaN: minnm(NaN,
// 2) gives 2 where min gives NaN.
inline Vec<half> minnm(Vec<half> a, Vec<half> b) noexcept { return {vminnmq_f16(a.v, b.v)}; }
inline Vec<float> minnm(Vec<float> a, Vec<float> b) noexcept { return {vminnmq_f32(a.v, b.v)}; }
inline Vec<double> minnm(Vec<double> a, Vec<double> b) noexcept { return {vminnmq_f64(a.v, b.v)}; }
inline Vec<half> maxnm(Vec<half> a, Vec<half> b) noexcept { return {vmaxnmq_f16(a.v, b.v)}; }
inline Vec<float> maxnm(Vec<float> a, Vec<float> b) noexcept { return {vmaxnmq_f32(a.v, b.v)}; }
inline Vec<double> maxnm(Vec<double> a, Vec<double> b) noexcept { return {vmaxnmq_f64(a.v, b.v)}; }

// Saturating add clamps to the lane range: uint8 200 + 100 gives 255, int8 100 + 100 gives 127,
// int8 -100 + -100 gives -128.
inline Vec<std::int8_t> adds(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {vqaddq_s8(a.v, b.v)}; }
inline Vec<std::uint8_t> adds(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vqaddq_u8(a.v, b.v)}; }
inline Vec<std::int16_t> adds(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vqaddq_s16(a.v, b.v)}; }
inline Vec<std::uint16_t> adds(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vqaddq_u16(a.v, b.v)}; }
inline Vec<std::int32_t> adds(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vqaddq_s32(a.v, b.v)}; }
inline Vec<std::uint32_t> adds(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {vqaddq_u32(a.v, b.v)}; }
inline Vec<std::int64_t> adds(Vec<std::int64_t> a, Vec<std::int64_t> b) noexcept { return {vqaddq_s64(a.v, b.v)}; }
inline Vec<std::uint64_t> adds(Vec<std::uint64_t> a, Vec<std::uint64_t> b) noexcept { return {vqaddq_u64(a.v, b.v)}; }
// Saturating subtract clamps the same way: uint8 5 - 10 gives 0, int8 -100 - 100 gives -128.
inline Vec<std::int8_t> subs(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {vqsubq_s8(a.v, b.v)}; }
inline Vec<std::uint8_t> subs(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vqsubq_u8(a.v, b.v)}; }
inline Vec<std::int16_t> subs(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vqsubq_s16(a.v, b.v)}; }
inline Vec<std::uint16_t> subs(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vqsubq_u16(a.v, b.v)}; }
inline Vec<std::int32_t> subs(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vqsubq_s32(a.v, b.v)}; }
inline Vec<std::uint32_t> subs(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {vqsubq_u32(a.v, b.v)}; }
inline Vec<std::int64_t> subs(Vec<std::int64_t> a, Vec<std::int64_t> b) noexcept { return {vqsubq_s64(a.v, b.v)}; }
// Halving add computes (a + b) >> 1 with a full-width intermediate, so it never overflows: uint8
// 255 + 255 gives 255. The shift rounds toward minus infinity, so int8 -3 and 0 give -2.
inline Vec<std::int8_t> hadd(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {vhaddq_s8(a.v, b.v)}; }
inline Vec<std::uint8_t> hadd(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vhaddq_u8(a.v, b.v)}; }
inline Vec<std::int16_t> hadd(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vhaddq_s16(a.v, b.v)}; }
inline Vec<std::uint16_t> hadd(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vhaddq_u16(a.v, b.v)}; }
inline Vec<std::int32_t> hadd(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vhaddq_s32(a.v, b.v)}; }
// Rounding halving add computes (a + b + 1) >> 1: uint8 3 and 4 give 4 where hadd gives 3.
inline Vec<std::uint8_t> rhadd(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vrhaddq_u8(a.v, b.v)}; }
inline Vec<std::int16_t> rhadd(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vrhaddq_s16(a.v, b.v)}; }
inline Vec<std::uint16_t> rhadd(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vrhaddq_u16(a.v, b.v)}; }
inline Vec<std::int32_t> rhadd(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vrhaddq_s32(a.v, b.v)}; }
// Halving subtract computes (a - b) >> 1 without intermediate overflow: int16 -32768 - 32767 =
// -65535 gives -32768.
inline Vec<std::int16_t> hsub(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vhsubq_s16(a.v, b.v)}; }
// Absolute difference |a - b| is computed exactly, so order does not matter: uint8 3 and 250 give
// 247, where sub would give 9.
inline Vec<std::uint8_t> abd(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vabdq_u8(a.v, b.v)}; }
// For signed lanes the difference is returned in the same signed type, so a difference above the
// maximum keeps its bit pattern: int8 -128 and 127 give 255, which reads as -1.
inline Vec<std::int8_t> abd(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {vabdq_s8(a.v, b.v)}; }
inline Vec<std::int16_t> abd(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vabdq_s16(a.v, b.v)}; }
inline Vec<std::uint16_t> abd(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vabdq_u16(a.v, b.v)}; }
inline Vec<std::int32_t> abd(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vabdq_s32(a.v, b.v)}; }
// Float absolute difference rounds once, on the subtraction, before the sign is cleared.
inline Vec<float> abd(Vec<float> a, Vec<float> b) noexcept { return {vabdq_f32(a.v, b.v)}; }
inline Vec<double> abd(Vec<double> a, Vec<double> b) noexcept { return {vabdq_f64(a.v, b.v)}; }
// Returns the upper 16 bits of each full 32-bit product, keeping lane order.
inline Vec<std::int16_t> mul_high(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept {
  // vmull_s16 forms exact int32 products of lanes 0..3 and vshrn_n_s32 shifts them right by 16
  // (arithmetic) and narrows them into the low half. vshrn_high_n_s32 does the same for lanes 4..7
  // and fills the upper half. Example: 16384 * 4 = 65536 gives 1, and -1 * 1 gives -1 because the
  // shift keeps the sign.
  return {vshrn_high_n_s32(vshrn_n_s32(vmull_s16(vget_low_s16(a.v), vget_low_s16(b.v)), 16), vmull_high_s16(a.v, b.v), 16)};
}
inline Vec<std::uint16_t> mul_high(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept {
  // Unsigned variant with a logical shift: 0xFFFF * 0xFFFF = 0xFFFE0001 gives 0xFFFE; a 16-bit
  // product cannot overflow the 32-bit intermediate.
  return {vshrn_high_n_u32(vshrn_n_u32(vmull_u16(vget_low_u16(a.v), vget_low_u16(b.v)), 16), vmull_high_u16(a.v, b.v), 16)};
}
// Saturating doubling multiply high returns (2 * a * b) >> 16 for int16 (>> 32 for int32), a Q15
// or Q31 fixed-point multiply: 0x4000 * 0x4000 (0.5 * 0.5) gives 0x2000 (0.25). Only minimum *
// minimum overflows, and it saturates to the maximum.
inline Vec<std::int16_t> qdmulh(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vqdmulhq_s16(a.v, b.v)}; }
inline Vec<std::int32_t> qdmulh(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vqdmulhq_s32(a.v, b.v)}; }
// Adds half the divisor before the shift, so the result rounds to nearest: 1 * 16384 gives 0 with
// qdmulh but 1 here, since (32768 + 32768) >> 16 = 1.
inline Vec<std::int16_t> qrdmulh(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vqrdmulhq_s16(a.v, b.v)}; }
inline Vec<std::int32_t> qrdmulh(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vqrdmulhq_s32(a.v, b.v)}; }

// Pairwise add: the low half of the result holds sums of adjacent lanes of a and the high half
// those of b. For int32 that is [a0+a1, a2+a3, b0+b1, b2+b3]. Sums wrap in the lane width.
inline Vec<std::uint8_t> padd(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vpaddq_u8(a.v, b.v)}; }
inline Vec<std::int16_t> padd(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vpaddq_s16(a.v, b.v)}; }
inline Vec<std::int32_t> padd(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vpaddq_s32(a.v, b.v)}; }
// Dot product of adjacent int16 pairs: result lane k = a[2k]*b[2k] + a[2k+1]*b[2k+1], computed
// from exact int32 products.
inline Vec<std::int32_t> mull_padd(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept {
  // The low-lane products are passed first, so result lanes 0..1 come from input lanes 0..3 and
  // lanes 2..3 from input lanes 4..7. Only two -32768 * -32768 pairs in one lane reach 2^31, which
  // wraps to the int32 minimum.
  return {vpaddq_s32(vmull_s16(vget_low_s16(a.v), vget_low_s16(b.v)), vmull_high_s16(a.v, b.v))};
}
// Float pairwise add uses the same lane layout as the integer form, with each pair sum rounded
// once.
inline Vec<float> padd(Vec<float> a, Vec<float> b) noexcept { return {vpaddq_f32(a.v, b.v)}; }
inline Vec<double> padd(Vec<double> a, Vec<double> b) noexcept { return {vpaddq_f64(a.v, b.v)}; }
// Sums all lanes into a scalar of the lane type, so integer sums wrap: 16 lanes of 20 total 320
// and give 64 as uint8.
inline std::uint8_t addv(Vec<std::uint8_t> a) noexcept { return vaddvq_u8(a.v); }
inline std::int16_t addv(Vec<std::int16_t> a) noexcept { return vaddvq_s16(a.v); }
inline std::int32_t addv(Vec<std::int32_t> a) noexcept { return vaddvq_s32(a.v); }
// Written as two FADDP so that constant folding keeps the hardware's
// pairwise order (GCC folds vaddvq_f32 as a sequential sum).
inline float addv(Vec<float> a) noexcept {
  // p = [a0+a1, a2+a3, a0+a1, a2+a3]; the upper two lanes duplicate the lower two and are ignored
  // by the next step.
  float32x4_t p = vpaddq_f32(a.v, a.v);
  // Lane 0 of the second pass is (a0+a1)+(a2+a3). For {1e8f, 1, -1e8f, 1} this gives 0, while a
  // left-to-right sum gives 1.
  return vgetq_lane_f32(vpaddq_f32(p, p), 0);
}
// With only two lanes there is a single order, a0 + a1.
inline double addv(Vec<double> a) noexcept { return vaddvq_f64(a.v); }
// Scalar maximum or minimum across all lanes; an integer result is exact.
inline std::uint8_t maxv(Vec<std::uint8_t> a) noexcept { return vmaxvq_u8(a.v); }
inline std::int16_t maxv(Vec<std::int16_t> a) noexcept { return vmaxvq_s16(a.v); }
// The float forms of maxv and minv return NaN if any lane is NaN.
inline float maxv(Vec<float> a) noexcept { return vmaxvq_f32(a.v); }
inline std::uint16_t maxv(Vec<std::uint16_t> a) noexcept { return vmaxvq_u16(a.v); }
inline std::uint32_t maxv(Vec<std::uint32_t> a) noexcept { return vmaxvq_u32(a.v); }
inline std::uint8_t minv(Vec<std::uint8_t> a) noexcept { return vminvq_u8(a.v); }
inline std::int16_t minv(Vec<std::int16_t> a) noexcept { return vminvq_s16(a.v); }
inline float minv(Vec<float> a) noexcept { return vminvq_f32(a.v); }

// mull_lo multiplies the lower half of the lanes and mull_hi the upper half, each into lanes twice
// as wide, so products are exact: uint8 255 * 255 gives 65025. Calling both covers every input
// lane.
inline Vec<std::uint16_t> mull_lo(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vmull_u8(vget_low_u8(a.v), vget_low_u8(b.v))}; }
inline Vec<std::uint16_t> mull_hi(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vmull_high_u8(a.v, b.v)}; }
inline Vec<std::int32_t> mull_lo(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vmull_s16(vget_low_s16(a.v), vget_low_s16(b.v))}; }
inline Vec<std::int32_t> mull_hi(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vmull_high_s16(a.v, b.v)}; }
inline Vec<std::uint32_t> mull_lo(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vmull_u16(vget_low_u16(a.v), vget_low_u16(b.v))}; }
inline Vec<std::uint32_t> mull_hi(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vmull_high_u16(a.v, b.v)}; }
inline Vec<std::int64_t> mull_lo(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vmull_s32(vget_low_s32(a.v), vget_low_s32(b.v))}; }
inline Vec<std::int64_t> mull_hi(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vmull_high_s32(a.v, b.v)}; }
// Adds the exact widened products of the lower (mlal_lo) or upper (mlal_hi) half of the lanes to
// acc; only the int32 accumulation can wrap.
inline Vec<std::int32_t> mlal_lo(Vec<std::int32_t> acc, Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vmlal_s16(acc.v, vget_low_s16(a.v), vget_low_s16(b.v))}; }
inline Vec<std::int32_t> mlal_hi(Vec<std::int32_t> acc, Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vmlal_high_s16(acc.v, a.v, b.v)}; }
// Pairwise add and accumulate long: acc[i] + a[2i] + a[2i+1], with the pair sum widened. For uint8
// into uint16 each call adds at most 510 per lane, so 128 calls starting from zero stay below
// 65536 (128 * 510 = 65280).
inline Vec<std::uint16_t> padal(Vec<std::uint16_t> acc, Vec<std::uint8_t> a) noexcept { return {vpadalq_u8(acc.v, a.v)}; }
inline Vec<std::int16_t> padal(Vec<std::int16_t> acc, Vec<std::int8_t> a) noexcept { return {vpadalq_s8(acc.v, a.v)}; }
inline Vec<std::uint32_t> padal(Vec<std::uint32_t> acc, Vec<std::uint16_t> a) noexcept { return {vpadalq_u16(acc.v, a.v)}; }
inline Vec<std::int32_t> padal(Vec<std::int32_t> acc, Vec<std::int16_t> a) noexcept { return {vpadalq_s16(acc.v, a.v)}; }
inline Vec<std::uint64_t> padal(Vec<std::uint64_t> acc, Vec<std::uint32_t> a) noexcept { return {vpadalq_u32(acc.v, a.v)}; }
inline Vec<std::int64_t> padal(Vec<std::int64_t> acc, Vec<std::int32_t> a) noexcept { return {vpadalq_s32(acc.v, a.v)}; }

}  // namespace daxo::simd
