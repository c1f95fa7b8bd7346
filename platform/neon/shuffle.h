// AArch64: permutations.
#pragma once
#include "platform/ops/shuffle.h"

namespace daxo::simd {

inline Vec<float> zip1(Vec<float> a, Vec<float> b) noexcept { return {vzip1q_f32(a.v, b.v)}; }
inline Vec<float> zip2(Vec<float> a, Vec<float> b) noexcept { return {vzip2q_f32(a.v, b.v)}; }
inline Vec<float> uzp1(Vec<float> a, Vec<float> b) noexcept { return {vuzp1q_f32(a.v, b.v)}; }
inline Vec<float> uzp2(Vec<float> a, Vec<float> b) noexcept { return {vuzp2q_f32(a.v, b.v)}; }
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
template <int N> inline Vec<float> ext(Vec<float> a, Vec<float> b) noexcept { return {vextq_f32(a.v, b.v, N)}; }
template <int N> inline Vec<double> ext(Vec<double> a, Vec<double> b) noexcept { return {vextq_f64(a.v, b.v, N)}; }
template <int N> inline Vec<std::uint8_t> ext(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {vextq_u8(a.v, b.v, N)}; }
template <int N> inline Vec<std::int16_t> ext(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {vextq_s16(a.v, b.v, N)}; }
inline Vec<float> rev64(Vec<float> a) noexcept { return {vrev64q_f32(a.v)}; }
inline Vec<std::uint8_t> rev64(Vec<std::uint8_t> a) noexcept { return {vrev64q_u8(a.v)}; }
inline Vec<std::int16_t> rev64(Vec<std::int16_t> a) noexcept { return {vrev64q_s16(a.v)}; }
inline Vec<std::uint8_t> rev32(Vec<std::uint8_t> a) noexcept { return {vrev32q_u8(a.v)}; }
inline Vec<std::uint8_t> rev16(Vec<std::uint8_t> a) noexcept { return {vrev16q_u8(a.v)}; }
inline Vec<float> combine(Vec<float> lo, Vec<float> hi) noexcept { return {vcombine_f32(vget_low_f32(lo.v), vget_low_f32(hi.v))}; }
inline Vec<std::uint8_t> combine(Vec<std::uint8_t> lo, Vec<std::uint8_t> hi) noexcept { return {vcombine_u8(vget_low_u8(lo.v), vget_low_u8(hi.v))}; }
inline Vec<std::uint16_t> combine(Vec<std::uint16_t> lo, Vec<std::uint16_t> hi) noexcept { return {vcombine_u16(vget_low_u16(lo.v), vget_low_u16(hi.v))}; }
inline Vec<std::int16_t> combine(Vec<std::int16_t> lo, Vec<std::int16_t> hi) noexcept { return {vcombine_s16(vget_low_s16(lo.v), vget_low_s16(hi.v))}; }
inline Vec<float> get_high(Vec<float> a) noexcept { return {vcombine_f32(vget_high_f32(a.v), vdup_n_f32(0))}; }
inline Vec<std::uint8_t> tbl(Vec<std::uint8_t> t, Vec<std::uint8_t> idx) noexcept { return {vqtbl1q_u8(t.v, idx.v)}; }
inline Vec<std::uint8_t> tbl3(Vec3<std::uint8_t> t, Vec<std::uint8_t> idx) noexcept { return {vqtbl3q_u8((uint8x16x3_t{{t.v[0].v, t.v[1].v, t.v[2].v}}), idx.v)}; }
inline Vec<std::uint8_t> tbl2(Vec2<std::uint8_t> t, Vec<std::uint8_t> idx) noexcept { return {vqtbl2q_u8((uint8x16x2_t{{t.v[0].v, t.v[1].v}}), idx.v)}; }
inline Vec<std::uint8_t> tbl4(Vec4<std::uint8_t> t, Vec<std::uint8_t> idx) noexcept { return {vqtbl4q_u8((uint8x16x4_t{{t.v[0].v, t.v[1].v, t.v[2].v, t.v[3].v}}), idx.v)}; }

}  // namespace daxo::simd
