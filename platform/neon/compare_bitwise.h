// AArch64: comparisons, bitwise operations and shifts.
#pragma once
#include "platform/ops/bitwise.h"
#include "platform/ops/compare.h"

namespace daxo::simd {

// Wraps AArch64 NEON comparison, bitwise-logic and shift intrinsics as overloads on Vec<T>, chosen
// by lane type. Each comparison returns a mask in the unsigned type of the same lane width, with
// every lane all ones where the condition holds and zero elsewhere. That is the form the bitwise
// operations and bsl take, so a compare followed by bsl selects whole lanes. Shifts come either as
// templates with a compile-time count or with per-lane counts held in a signed vector, where a
// negative count shifts right.
inline Vec<std::uint8_t> cmeq(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vceqq_u8(a.v, b.v)}; }
// Signed inputs still yield an unsigned mask; a true lane reads as 0xFF, not -1.
inline Vec<std::uint8_t> cmeq(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {vceqq_s8(a.v, b.v)}; }
inline Vec<std::uint16_t> cmeq(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vceqq_s16(a.v, b.v)}; }
inline Vec<std::uint16_t> cmeq(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vceqq_u16(a.v, b.v)}; }
inline Vec<std::uint32_t> cmeq(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vceqq_s32(a.v, b.v)}; }
inline Vec<std::uint32_t> cmeq(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {vceqq_u32(a.v, b.v)}; }
inline Vec<std::uint64_t> cmeq(Vec<std::int64_t> a, Vec<std::int64_t> b) noexcept { return {vceqq_s64(a.v, b.v)}; }
// Float equality is false whenever either lane is NaN, so cmeq(x, x) is zero exactly in the NaN
// lanes; +0.0 and -0.0 compare equal.
inline Vec<std::uint16_t> cmeq(Vec<half> a, Vec<half> b) noexcept { return {vceqq_f16(a.v, b.v)}; }
inline Vec<std::uint32_t> cmeq(Vec<float> a, Vec<float> b) noexcept { return {vceqq_f32(a.v, b.v)}; }
inline Vec<std::uint64_t> cmeq(Vec<double> a, Vec<double> b) noexcept { return {vceqq_f64(a.v, b.v)}; }
// Signed and unsigned orderings differ, so the overload matters: byte 0x80 is greater than 0x01 as
// uint8 (128) but less as int8 (-128).
inline Vec<std::uint8_t> cmgt(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vcgtq_u8(a.v, b.v)}; }
inline Vec<std::uint8_t> cmgt(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {vcgtq_s8(a.v, b.v)}; }
inline Vec<std::uint16_t> cmgt(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vcgtq_s16(a.v, b.v)}; }
inline Vec<std::uint16_t> cmgt(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vcgtq_u16(a.v, b.v)}; }
inline Vec<std::uint32_t> cmgt(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vcgtq_s32(a.v, b.v)}; }
inline Vec<std::uint32_t> cmgt(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {vcgtq_u32(a.v, b.v)}; }
inline Vec<std::uint64_t> cmgt(Vec<std::int64_t> a, Vec<std::int64_t> b) noexcept { return {vcgtq_s64(a.v, b.v)}; }
// Ordered float compares are false with NaN, so cmgt and cmle are not complements there: both give
// zero in a NaN lane.
inline Vec<std::uint16_t> cmgt(Vec<half> a, Vec<half> b) noexcept { return {vcgtq_f16(a.v, b.v)}; }
inline Vec<std::uint32_t> cmgt(Vec<float> a, Vec<float> b) noexcept { return {vcgtq_f32(a.v, b.v)}; }
inline Vec<std::uint64_t> cmgt(Vec<double> a, Vec<double> b) noexcept { return {vcgtq_f64(a.v, b.v)}; }
inline Vec<std::uint8_t> cmge(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vcgeq_u8(a.v, b.v)}; }
inline Vec<std::uint16_t> cmge(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vcgeq_s16(a.v, b.v)}; }
inline Vec<std::uint32_t> cmge(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vcgeq_s32(a.v, b.v)}; }
inline Vec<std::uint16_t> cmge(Vec<half> a, Vec<half> b) noexcept { return {vcgeq_f16(a.v, b.v)}; }
inline Vec<std::uint32_t> cmge(Vec<float> a, Vec<float> b) noexcept { return {vcgeq_f32(a.v, b.v)}; }
inline Vec<std::uint64_t> cmge(Vec<double> a, Vec<double> b) noexcept { return {vcgeq_f64(a.v, b.v)}; }
// Less-than and less-or-equal are the greater-than forms with the operands swapped, and follow the
// same signedness and NaN rules.
inline Vec<std::uint8_t> cmlt(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vcltq_u8(a.v, b.v)}; }
inline Vec<std::uint16_t> cmlt(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vcltq_s16(a.v, b.v)}; }
inline Vec<std::uint32_t> cmlt(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vcltq_s32(a.v, b.v)}; }
inline Vec<std::uint32_t> cmlt(Vec<float> a, Vec<float> b) noexcept { return {vcltq_f32(a.v, b.v)}; }
inline Vec<std::uint64_t> cmlt(Vec<double> a, Vec<double> b) noexcept { return {vcltq_f64(a.v, b.v)}; }
inline Vec<std::uint8_t> cmle(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vcleq_u8(a.v, b.v)}; }
inline Vec<std::uint16_t> cmle(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vcleq_s16(a.v, b.v)}; }
inline Vec<std::uint32_t> cmle(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vcleq_s32(a.v, b.v)}; }
inline Vec<std::uint32_t> cmle(Vec<float> a, Vec<float> b) noexcept { return {vcleq_f32(a.v, b.v)}; }
inline Vec<std::uint64_t> cmle(Vec<double> a, Vec<double> b) noexcept { return {vcleq_f64(a.v, b.v)}; }
// Test-bits sets a lane to all ones when a & b is nonzero: 0x0C and 0x04 give 0xFF, while 0x0C and
// 0x03 give 0.
inline Vec<std::uint8_t> cmtst(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vtstq_u8(a.v, b.v)}; }
inline Vec<std::uint16_t> cmtst(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vtstq_u16(a.v, b.v)}; }
inline Vec<std::uint32_t> cmtst(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {vtstq_u32(a.v, b.v)}; }
// cage and cagt compare absolute values: cagt(-3, 2) is true because 3 > 2, while cmgt(-3, 2) is
// false.
inline Vec<std::uint32_t> cage(Vec<float> a, Vec<float> b) noexcept { return {vcageq_f32(a.v, b.v)}; }
inline Vec<std::uint64_t> cage(Vec<double> a, Vec<double> b) noexcept { return {vcageq_f64(a.v, b.v)}; }
inline Vec<std::uint32_t> cagt(Vec<float> a, Vec<float> b) noexcept { return {vcagtq_f32(a.v, b.v)}; }
inline Vec<std::uint64_t> cagt(Vec<double> a, Vec<double> b) noexcept { return {vcagtq_f64(a.v, b.v)}; }

// Bitwise operations act on raw bits, so lane width does not change the bits of the result; the
// overloads differ only in the Vec type returned.
inline Vec<std::uint8_t> and_(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vandq_u8(a.v, b.v)}; }
inline Vec<std::uint16_t> and_(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vandq_u16(a.v, b.v)}; }
inline Vec<std::uint32_t> and_(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {vandq_u32(a.v, b.v)}; }
inline Vec<std::uint64_t> and_(Vec<std::uint64_t> a, Vec<std::uint64_t> b) noexcept { return {vandq_u64(a.v, b.v)}; }
inline Vec<std::int16_t> and_(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vandq_s16(a.v, b.v)}; }
inline Vec<std::int32_t> and_(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vandq_s32(a.v, b.v)}; }
inline Vec<std::uint8_t> or_(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vorrq_u8(a.v, b.v)}; }
inline Vec<std::uint16_t> or_(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vorrq_u16(a.v, b.v)}; }
inline Vec<std::uint32_t> or_(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {vorrq_u32(a.v, b.v)}; }
inline Vec<std::uint64_t> or_(Vec<std::uint64_t> a, Vec<std::uint64_t> b) noexcept { return {vorrq_u64(a.v, b.v)}; }
inline Vec<std::uint8_t> xor_(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {veorq_u8(a.v, b.v)}; }
inline Vec<std::uint32_t> xor_(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {veorq_u32(a.v, b.v)}; }
inline Vec<std::uint64_t> xor_(Vec<std::uint64_t> a, Vec<std::uint64_t> b) noexcept { return {veorq_u64(a.v, b.v)}; }
// Bit clear computes a & ~b, keeping the bits of a that are not set in b: bic(0xFF, 0x0F) gives
// 0xF0.
inline Vec<std::uint8_t> bic(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vbicq_u8(a.v, b.v)}; }
inline Vec<std::int16_t> bic(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vbicq_s16(a.v, b.v)}; }
inline Vec<std::int32_t> bic(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vbicq_s32(a.v, b.v)}; }
inline Vec<std::int64_t> bic(Vec<std::int64_t> a, Vec<std::int64_t> b) noexcept { return {vbicq_s64(a.v, b.v)}; }
// Unsigned 64-bit compares follow the same mask rules as the narrower lanes, with all 64 bits set
// when true.
inline Vec<std::uint64_t> cmeq(Vec<std::uint64_t> a, Vec<std::uint64_t> b) noexcept { return {vceqq_u64(a.v, b.v)}; }
inline Vec<std::uint64_t> cmgt(Vec<std::uint64_t> a, Vec<std::uint64_t> b) noexcept { return {vcgtq_u64(a.v, b.v)}; }
inline Vec<std::uint64_t> cmge(Vec<std::uint64_t> a, Vec<std::uint64_t> b) noexcept { return {vcgeq_u64(a.v, b.v)}; }
inline Vec<std::uint64_t> cmtst(Vec<std::uint64_t> a, Vec<std::uint64_t> b) noexcept { return {vtstq_u64(a.v, b.v)}; }
inline Vec<std::uint64_t> bic(Vec<std::uint64_t> a, Vec<std::uint64_t> b) noexcept { return {vbicq_u64(a.v, b.v)}; }
// Per-lane shift by the signed count in the low byte of each lane of c: a positive count shifts
// left, a negative one shifts right logically, and a count of 64 or more either way gives 0.
inline Vec<std::uint64_t> shl(Vec<std::uint64_t> a, Vec<std::int64_t> c) noexcept { return {vshlq_u64(a.v, c.v)}; }
// Saturating left shift clamps to all ones when set bits would be shifted out: the top bit alone
// shifted left by 1 gives the uint64 maximum.
inline Vec<std::uint64_t> qshl(Vec<std::uint64_t> a, Vec<std::int64_t> c) noexcept { return {vqshlq_u64(a.v, c.v)}; }
inline Vec<std::uint32_t> bic(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {vbicq_u32(a.v, b.v)}; }
// Or-not computes a | ~b: orn(0x00, 0x0F) gives 0xF0.
inline Vec<std::uint8_t> orn(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vornq_u8(a.v, b.v)}; }
// Flips every bit of each lane, which turns a compare mask into its inverse.
inline Vec<std::uint8_t> not_(Vec<std::uint8_t> a) noexcept { return {vmvnq_u8(a.v)}; }
inline Vec<std::uint32_t> not_(Vec<std::uint32_t> a) noexcept { return {vmvnq_u32(a.v)}; }
// Bitwise select takes each result bit from a where m has a 1 and from b where m has a 0. With a
// compare mask this picks whole lanes: bsl(cmgt(x, y), x, y) gives the per-lane maximum.
inline Vec<std::uint8_t> bsl(Vec<std::uint8_t> m, Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vbslq_u8(m.v, a.v, b.v)}; }
inline Vec<std::int16_t> bsl(Vec<std::uint16_t> m, Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vbslq_s16(m.v, a.v, b.v)}; }
inline Vec<std::uint16_t> bsl(Vec<std::uint16_t> m, Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {vbslq_u16(m.v, a.v, b.v)}; }
inline Vec<std::int32_t> bsl(Vec<std::uint32_t> m, Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {vbslq_s32(m.v, a.v, b.v)}; }
// For half, float and double the mask is the unsigned type of the same width, and the selected
// lane bits are copied unchanged.
inline Vec<half> bsl(Vec<std::uint16_t> m, Vec<half> a, Vec<half> b) noexcept { return {vbslq_f16(m.v, a.v, b.v)}; }
inline Vec<float> bsl(Vec<std::uint32_t> m, Vec<float> a, Vec<float> b) noexcept { return {vbslq_f32(m.v, a.v, b.v)}; }
inline Vec<double> bsl(Vec<std::uint64_t> m, Vec<double> a, Vec<double> b) noexcept { return {vbslq_f64(m.v, a.v, b.v)}; }

// Immediate left shift: N is a compile-time count from 0 to the lane width minus one, and bits
// shifted past the top are lost: shl<4> of uint8 0x3C gives 0xC0.
template <int N> inline Vec<std::uint8_t> shl(Vec<std::uint8_t> a) noexcept { return {vshlq_n_u8(a.v, N)}; }
template <int N> inline Vec<std::int16_t> shl(Vec<std::int16_t> a) noexcept { return {vshlq_n_s16(a.v, N)}; }
template <int N> inline Vec<std::uint16_t> shl(Vec<std::uint16_t> a) noexcept { return {vshlq_n_u16(a.v, N)}; }
template <int N> inline Vec<std::int32_t> shl(Vec<std::int32_t> a) noexcept { return {vshlq_n_s32(a.v, N)}; }
template <int N> inline Vec<std::uint32_t> shl(Vec<std::uint32_t> a) noexcept { return {vshlq_n_u32(a.v, N)}; }
template <int N> inline Vec<std::int64_t> shl(Vec<std::int64_t> a) noexcept { return {vshlq_n_s64(a.v, N)}; }
template <int N> inline Vec<std::uint64_t> shl(Vec<std::uint64_t> a) noexcept { return {vshlq_n_u64(a.v, N)}; }
// Immediate right shift: N runs from 1 to the lane width. Signed lanes shift arithmetically (int16
// -8 with N = 1 gives -4) and unsigned lanes logically, so shr<16> of a uint16 gives 0.
template <int N> inline Vec<std::uint8_t> shr(Vec<std::uint8_t> a) noexcept { return {vshrq_n_u8(a.v, N)}; }
template <int N> inline Vec<std::int16_t> shr(Vec<std::int16_t> a) noexcept { return {vshrq_n_s16(a.v, N)}; }
template <int N> inline Vec<std::uint16_t> shr(Vec<std::uint16_t> a) noexcept { return {vshrq_n_u16(a.v, N)}; }
template <int N> inline Vec<std::int32_t> shr(Vec<std::int32_t> a) noexcept { return {vshrq_n_s32(a.v, N)}; }
template <int N> inline Vec<std::uint32_t> shr(Vec<std::uint32_t> a) noexcept { return {vshrq_n_u32(a.v, N)}; }
template <int N> inline Vec<std::int64_t> shr(Vec<std::int64_t> a) noexcept { return {vshrq_n_s64(a.v, N)}; }
template <int N> inline Vec<std::uint64_t> shr(Vec<std::uint64_t> a) noexcept { return {vshrq_n_u64(a.v, N)}; }
// Rounding right shift adds 1 << (N-1) before shifting, with no intermediate overflow: rshr<2>(7)
// = (7+2) >> 2 gives 2 where shr gives 1, and uint8 rshr<1>(255) gives 128.
template <int N> inline Vec<std::uint8_t> rshr(Vec<std::uint8_t> a) noexcept { return {vrshrq_n_u8(a.v, N)}; }
template <int N> inline Vec<std::int16_t> rshr(Vec<std::int16_t> a) noexcept { return {vrshrq_n_s16(a.v, N)}; }
template <int N> inline Vec<std::uint16_t> rshr(Vec<std::uint16_t> a) noexcept { return {vrshrq_n_u16(a.v, N)}; }
template <int N> inline Vec<std::int32_t> rshr(Vec<std::int32_t> a) noexcept { return {vrshrq_n_s32(a.v, N)}; }
template <int N> inline Vec<std::uint32_t> rshr(Vec<std::uint32_t> a) noexcept { return {vrshrq_n_u32(a.v, N)}; }
template <int N> inline Vec<std::int64_t> rshr(Vec<std::int64_t> a) noexcept { return {vrshrq_n_s64(a.v, N)}; }
// Saturating immediate left shift clamps to the lane range: uint8 qshl<1>(200) gives 255, and
// int16 qshl<2>(10000) gives 32767.
template <int N> inline Vec<std::int16_t> qshl(Vec<std::int16_t> a) noexcept { return {vqshlq_n_s16(a.v, N)}; }
template <int N> inline Vec<std::uint16_t> qshl(Vec<std::uint16_t> a) noexcept { return {vqshlq_n_u16(a.v, N)}; }
template <int N> inline Vec<std::int32_t> qshl(Vec<std::int32_t> a) noexcept { return {vqshlq_n_s32(a.v, N)}; }
template <int N> inline Vec<std::uint8_t> qshl(Vec<std::uint8_t> a) noexcept { return {vqshlq_n_u8(a.v, N)}; }
// Per-lane saturating shift: a positive count shifts left and clamps, and a negative count shifts
// right without rounding or saturation; counts are signed even for unsigned data.
inline Vec<std::uint8_t> qshl(Vec<std::uint8_t> a, Vec<std::int8_t> c) noexcept { return {vqshlq_u8(a.v, c.v)}; }
inline Vec<std::int8_t> qshl(Vec<std::int8_t> a, Vec<std::int8_t> c) noexcept { return {vqshlq_s8(a.v, c.v)}; }
inline Vec<std::uint16_t> qshl(Vec<std::uint16_t> a, Vec<std::int16_t> c) noexcept { return {vqshlq_u16(a.v, c.v)}; }
inline Vec<std::uint32_t> qshl(Vec<std::uint32_t> a, Vec<std::int32_t> c) noexcept { return {vqshlq_u32(a.v, c.v)}; }
// Per-lane shift by the signed low byte of each lane of c: a positive count shifts left with
// wrap-off of high bits, and a negative count shifts right, arithmetically for signed lanes, so
// int16 -8 with count -1 gives -4.
inline Vec<std::int16_t> shl(Vec<std::int16_t> a, Vec<std::int16_t> c) noexcept { return {vshlq_s16(a.v, c.v)}; }
inline Vec<std::uint16_t> shl(Vec<std::uint16_t> a, Vec<std::int16_t> c) noexcept { return {vshlq_u16(a.v, c.v)}; }
inline Vec<std::int32_t> shl(Vec<std::int32_t> a, Vec<std::int32_t> c) noexcept { return {vshlq_s32(a.v, c.v)}; }
inline Vec<std::uint32_t> shl(Vec<std::uint32_t> a, Vec<std::int32_t> c) noexcept { return {vshlq_u32(a.v, c.v)}; }
inline Vec<std::int64_t> shl(Vec<std::int64_t> a, Vec<std::int64_t> c) noexcept { return {vshlq_s64(a.v, c.v)}; }
inline Vec<std::int16_t> qshl(Vec<std::int16_t> a, Vec<std::int16_t> c) noexcept { return {vqshlq_s16(a.v, c.v)}; }
inline Vec<std::int32_t> qshl(Vec<std::int32_t> a, Vec<std::int32_t> c) noexcept { return {vqshlq_s32(a.v, c.v)}; }
inline Vec<std::int64_t> qshl(Vec<std::int64_t> a, Vec<std::int64_t> c) noexcept { return {vqshlq_s64(a.v, c.v)}; }
// Rounding variant of the register shift: negative counts round to nearest, so 7 with count -2
// gives 2 where shl gives 1; positive counts shift left exactly as shl does.
inline Vec<std::int16_t> rshl(Vec<std::int16_t> a, Vec<std::int16_t> c) noexcept { return {vrshlq_s16(a.v, c.v)}; }
inline Vec<std::uint16_t> rshl(Vec<std::uint16_t> a, Vec<std::int16_t> c) noexcept { return {vrshlq_u16(a.v, c.v)}; }
inline Vec<std::int32_t> rshl(Vec<std::int32_t> a, Vec<std::int32_t> c) noexcept { return {vrshlq_s32(a.v, c.v)}; }
inline Vec<std::int64_t> rshl(Vec<std::int64_t> a, Vec<std::int64_t> c) noexcept { return {vrshlq_s64(a.v, c.v)}; }

}  // namespace daxo::simd
