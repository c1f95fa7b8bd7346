// AArch64: widening, narrowing and narrowing shifts.
#pragma once
#include "platform/ops/widen_narrow.h"

namespace daxo::simd {

// Binds lane width changes to AArch64 widen, narrow and narrowing-shift instructions. Widening
// splits a vector into two: widen_lo takes the lower half of the lanes and widen_hi the upper
// half, with sign extension for signed lanes and zero extension for unsigned ones. Narrowing puts
// the half-width lanes in the low half of the result and zeroes the high half. Each _hi form
// instead keeps the low half of lo and puts the narrowed a in the high half, so a narrow followed
// by its _hi form packs two wide vectors into one.
inline Vec<std::int16_t> widen_lo(Vec<std::int8_t> a) noexcept { return {vmovl_s8(vget_low_s8(a.v))}; }
// int8 -3 becomes int16 -3, while uint8 253 stays 253 under zero extension.
inline Vec<std::int16_t> widen_hi(Vec<std::int8_t> a) noexcept { return {vmovl_high_s8(a.v)}; }
inline Vec<std::uint16_t> widen_lo(Vec<std::uint8_t> a) noexcept { return {vmovl_u8(vget_low_u8(a.v))}; }
inline Vec<std::uint16_t> widen_hi(Vec<std::uint8_t> a) noexcept { return {vmovl_high_u8(a.v)}; }
inline Vec<std::int32_t> widen_lo(Vec<std::int16_t> a) noexcept { return {vmovl_s16(vget_low_s16(a.v))}; }
inline Vec<std::int32_t> widen_hi(Vec<std::int16_t> a) noexcept { return {vmovl_high_s16(a.v)}; }
inline Vec<std::uint32_t> widen_lo(Vec<std::uint16_t> a) noexcept { return {vmovl_u16(vget_low_u16(a.v))}; }
inline Vec<std::uint32_t> widen_hi(Vec<std::uint16_t> a) noexcept { return {vmovl_high_u16(a.v)}; }
inline Vec<std::int64_t> widen_lo(Vec<std::int32_t> a) noexcept { return {vmovl_s32(vget_low_s32(a.v))}; }
inline Vec<std::int64_t> widen_hi(Vec<std::int32_t> a) noexcept { return {vmovl_high_s32(a.v)}; }

inline Vec<std::uint64_t> widen_lo(Vec<std::uint32_t> a) noexcept { return {vmovl_u32(vget_low_u32(a.v))}; }
inline Vec<std::uint64_t> widen_hi(Vec<std::uint32_t> a) noexcept { return {vmovl_high_u32(a.v)}; }

// Keeps only the low bits of each lane, so values wrap: int16 300 gives int8 44 (300 - 256).
inline Vec<std::int8_t> narrow(Vec<std::int16_t> a) noexcept { return {vcombine_s8(vmovn_s16(a.v), vdup_n_s8(0))}; }
inline Vec<std::uint8_t> narrow(Vec<std::uint16_t> a) noexcept { return {vcombine_u8(vmovn_u16(a.v), vdup_n_u8(0))}; }
inline Vec<std::uint16_t> narrow(Vec<std::uint32_t> a) noexcept { return {vcombine_u16(vmovn_u32(a.v), vdup_n_u16(0))}; }
inline Vec<std::int16_t> narrow(Vec<std::int32_t> a) noexcept { return {vcombine_s16(vmovn_s32(a.v), vdup_n_s16(0))}; }
// Clamps to the narrow range: int16 300 gives 127 and -300 gives -128; uint16 300 gives 255.
inline Vec<std::int8_t> narrow_sat(Vec<std::int16_t> a) noexcept { return {vcombine_s8(vqmovn_s16(a.v), vdup_n_s8(0))}; }
inline Vec<std::uint8_t> narrow_sat(Vec<std::uint16_t> a) noexcept { return {vcombine_u8(vqmovn_u16(a.v), vdup_n_u8(0))}; }
inline Vec<std::int16_t> narrow_sat(Vec<std::int32_t> a) noexcept { return {vcombine_s16(vqmovn_s32(a.v), vdup_n_s16(0))}; }
inline Vec<std::uint16_t> narrow_sat(Vec<std::uint32_t> a) noexcept { return {vcombine_u16(vqmovn_u32(a.v), vdup_n_u16(0))}; }
inline Vec<std::int32_t> narrow_sat(Vec<std::int64_t> a) noexcept { return {vcombine_s32(vqmovn_s64(a.v), vdup_n_s32(0))}; }
// Signed input is clamped to the unsigned narrow range: -5 gives 0 and 300 gives 255.
inline Vec<std::uint8_t> narrow_sat_unsigned(Vec<std::int16_t> a) noexcept { return {vcombine_u8(vqmovun_s16(a.v), vdup_n_u8(0))}; }
inline Vec<std::uint16_t> narrow_sat_unsigned(Vec<std::int32_t> a) noexcept { return {vcombine_u16(vqmovun_s32(a.v), vdup_n_u16(0))}; }
inline Vec<std::uint32_t> narrow_sat_unsigned(Vec<std::int64_t> a) noexcept { return {vcombine_u32(vqmovun_s64(a.v), vdup_n_u32(0))}; }
inline Vec<std::int8_t> narrow_sat_hi(Vec<std::int8_t> lo, Vec<std::int16_t> a) noexcept { return {vqmovn_high_s16(vget_low_s8(lo.v), a.v)}; }
inline Vec<std::uint16_t> narrow_sat_hi(Vec<std::uint16_t> lo, Vec<std::uint32_t> a) noexcept { return {vqmovn_high_u32(vget_low_u16(lo.v), a.v)}; }
inline Vec<std::uint32_t> narrow_sat_unsigned_hi(Vec<std::uint32_t> lo, Vec<std::int64_t> a) noexcept { return {vqmovun_high_s64(vget_low_u32(lo.v), a.v)}; }
// narrow_hi truncates like narrow; the other _hi forms saturate like narrow_sat and
// narrow_sat_unsigned.
inline Vec<std::int8_t> narrow_hi(Vec<std::int8_t> lo, Vec<std::int16_t> a) noexcept { return {vmovn_high_s16(vget_low_s8(lo.v), a.v)}; }
inline Vec<std::int16_t> narrow_sat_hi(Vec<std::int16_t> lo, Vec<std::int32_t> a) noexcept { return {vqmovn_high_s32(vget_low_s16(lo.v), a.v)}; }
inline Vec<std::int32_t> narrow_sat_hi(Vec<std::int32_t> lo, Vec<std::int64_t> a) noexcept { return {vqmovn_high_s64(vget_low_s32(lo.v), a.v)}; }
inline Vec<std::uint8_t> narrow_sat_hi(Vec<std::uint8_t> lo, Vec<std::uint16_t> a) noexcept { return {vqmovn_high_u16(vget_low_u8(lo.v), a.v)}; }
inline Vec<std::uint8_t> narrow_sat_unsigned_hi(Vec<std::uint8_t> lo, Vec<std::int16_t> a) noexcept { return {vqmovun_high_s16(vget_low_u8(lo.v), a.v)}; }
inline Vec<std::uint16_t> narrow_sat_unsigned_hi(Vec<std::uint16_t> lo, Vec<std::int32_t> a) noexcept { return {vqmovun_high_s32(vget_low_u16(lo.v), a.v)}; }

// Shifts each lane right by N and keeps the low half-width bits; N must be a constant from 1 to
// the narrow width. uint16 0x12F0 >> 8 gives 0x12.
template <int N> inline Vec<std::int16_t> shr_narrow(Vec<std::int32_t> a) noexcept { return {vcombine_s16(vshrn_n_s32(a.v, N), vdup_n_s16(0))}; }
template <int N> inline Vec<std::uint8_t> shr_narrow(Vec<std::uint16_t> a) noexcept { return {vcombine_u8(vshrn_n_u16(a.v, N), vdup_n_u8(0))}; }
// Adds 1 << (N - 1) before shifting: 0x12F0 + 0x80 = 0x1370, so rshr_narrow<8> gives 0x13 where
// shr_narrow gives 0x12.
template <int N> inline Vec<std::int16_t> rshr_narrow(Vec<std::int32_t> a) noexcept { return {vcombine_s16(vrshrn_n_s32(a.v, N), vdup_n_s16(0))}; }
template <int N> inline Vec<std::uint8_t> rshr_narrow(Vec<std::uint16_t> a) noexcept { return {vcombine_u8(vrshrn_n_u16(a.v, N), vdup_n_u8(0))}; }
// The q forms saturate instead of wrapping: int32 0x123456 >> 4 is 0x12345, which is above 32767,
// so the result is 32767.
template <int N> inline Vec<std::int16_t> qshr_narrow(Vec<std::int32_t> a) noexcept { return {vcombine_s16(vqshrn_n_s32(a.v, N), vdup_n_s16(0))}; }
template <int N> inline Vec<std::uint8_t> qshr_narrow(Vec<std::uint16_t> a) noexcept { return {vcombine_u8(vqshrn_n_u16(a.v, N), vdup_n_u8(0))}; }
template <int N> inline Vec<std::int16_t> qrshr_narrow(Vec<std::int32_t> a) noexcept { return {vcombine_s16(vqrshrn_n_s32(a.v, N), vdup_n_s16(0))}; }
template <int N> inline Vec<std::int8_t> qrshr_narrow(Vec<std::int16_t> a) noexcept { return {vcombine_s8(vqrshrn_n_s16(a.v, N), vdup_n_s8(0))}; }
template <int N> inline Vec<std::uint8_t> qrshr_narrow(Vec<std::uint16_t> a) noexcept { return {vcombine_u8(vqrshrn_n_u16(a.v, N), vdup_n_u8(0))}; }
// Signed input, unsigned result: a negative shifted value gives 0 and one past the maximum gives
// 255 or 65535; the qr forms round first, as rshr_narrow does.
template <int N> inline Vec<std::uint8_t> qshr_narrow_unsigned(Vec<std::int16_t> a) noexcept { return {vcombine_u8(vqshrun_n_s16(a.v, N), vdup_n_u8(0))}; }
template <int N> inline Vec<std::uint16_t> qshr_narrow_unsigned(Vec<std::int32_t> a) noexcept { return {vcombine_u16(vqshrun_n_s32(a.v, N), vdup_n_u16(0))}; }
template <int N> inline Vec<std::uint8_t> qrshr_narrow_unsigned(Vec<std::int16_t> a) noexcept { return {vcombine_u8(vqrshrun_n_s16(a.v, N), vdup_n_u8(0))}; }
template <int N> inline Vec<std::uint16_t> qrshr_narrow_unsigned(Vec<std::int32_t> a) noexcept { return {vcombine_u16(vqrshrun_n_s32(a.v, N), vdup_n_u16(0))}; }

}  // namespace daxo::simd
