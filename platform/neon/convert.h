// AArch64: FCVT*, SCVTF/UCVTF, FCVTL/FCVTN and FRINT*.
#pragma once
#include "platform/ops/convert.h"

namespace daxo::simd {

// The unsigned results are asked for explicitly (cvt_rz<uint32_t>(v)).
template <class I, class T, class R>
concept cvt_to = std::is_same_v<cvt_result_t<I, T>, R>;

// Maps float-to-integer, integer-to-float, float-width and round-to-integral operations onto
// AArch64 conversion instructions, or short chains of them, for float, double, half and the
// integer lanes of matching width. The suffix of each float-to-integer name selects the rounding:
// n is nearest with ties to even, a is nearest with ties away from zero, z is toward zero, m is
// toward minus infinity and p is toward plus infinity. In that order, 2.5 gives 2, 3, 2, 2, 3 and
// -2.5 gives -2, -3, -2, -3, -2. Out-of-range inputs saturate to the integer limits and NaN gives
// 0.
template <class I = void> requires cvt_to<I, float, std::int32_t> inline Vec<std::int32_t> cvt_rn(Vec<float> a) noexcept { return {vcvtnq_s32_f32(a.v)}; }
template <class I = void> requires cvt_to<I, float, std::int32_t> inline Vec<std::int32_t> cvt_ra(Vec<float> a) noexcept { return {vcvtaq_s32_f32(a.v)}; }
template <class I = void> requires cvt_to<I, float, std::int32_t> inline Vec<std::int32_t> cvt_rz(Vec<float> a) noexcept { return {vcvtq_s32_f32(a.v)}; }
template <class I = void> requires cvt_to<I, float, std::int32_t> inline Vec<std::int32_t> cvt_rm(Vec<float> a) noexcept { return {vcvtmq_s32_f32(a.v)}; }
template <class I = void> requires cvt_to<I, float, std::int32_t> inline Vec<std::int32_t> cvt_rp(Vec<float> a) noexcept { return {vcvtpq_s32_f32(a.v)}; }
// Unlike the signed forms, these have no default for I, so they are chosen only when the caller
// names a type that cvt_result_t maps to the unsigned result; a negative input gives 0.
template <class I> requires cvt_to<I, float, std::uint32_t> inline Vec<std::uint32_t> cvt_rn(Vec<float> a) noexcept { return {vcvtnq_u32_f32(a.v)}; }
template <class I> requires cvt_to<I, float, std::uint32_t> inline Vec<std::uint32_t> cvt_rz(Vec<float> a) noexcept { return {vcvtq_u32_f32(a.v)}; }
template <class I = void> requires cvt_to<I, double, std::int64_t> inline Vec<std::int64_t> cvt_rn(Vec<double> a) noexcept { return {vcvtnq_s64_f64(a.v)}; }
template <class I = void> requires cvt_to<I, double, std::int64_t> inline Vec<std::int64_t> cvt_ra(Vec<double> a) noexcept { return {vcvtaq_s64_f64(a.v)}; }
template <class I = void> requires cvt_to<I, double, std::int64_t> inline Vec<std::int64_t> cvt_rz(Vec<double> a) noexcept { return {vcvtq_s64_f64(a.v)}; }
template <class I = void> requires cvt_to<I, double, std::int64_t> inline Vec<std::int64_t> cvt_rm(Vec<double> a) noexcept { return {vcvtmq_s64_f64(a.v)}; }
template <class I = void> requires cvt_to<I, double, std::int64_t> inline Vec<std::int64_t> cvt_rp(Vec<double> a) noexcept { return {vcvtpq_s64_f64(a.v)}; }
template <class I = void> requires cvt_to<I, half, std::int16_t> inline Vec<std::int16_t> cvt_rn(Vec<half> a) noexcept { return {vcvtnq_s16_f16(a.v)}; }
template <class I = void> requires cvt_to<I, half, std::int16_t> inline Vec<std::int16_t> cvt_rz(Vec<half> a) noexcept { return {vcvtq_s16_f16(a.v)}; }
template <class I = void> requires cvt_to<I, half, std::int16_t> inline Vec<std::int16_t> cvt_ra(Vec<half> a) noexcept { return {vcvtaq_s16_f16(a.v)}; }
template <class I> requires cvt_to<I, half, std::uint16_t> inline Vec<std::uint16_t> cvt_rn(Vec<half> a) noexcept { return {vcvtnq_u16_f16(a.v)}; }
// Scales by 2^Fbits before truncating, so with Fbits = 8 the value 1.5 becomes 384; the intrinsic
// accepts Fbits only as a constant in 1..32.
template <int Fbits, class I = void> requires cvt_to<I, float, std::int32_t> inline Vec<std::int32_t> cvt_rz_fixed(Vec<float> a) noexcept { return {vcvtq_n_s32_f32(a.v, Fbits)}; }

inline Vec<float> cvt_fp(Vec<std::int32_t> a) noexcept { return {vcvtq_f32_s32(a.v)}; }
inline Vec<float> cvt_fp(Vec<std::uint32_t> a) noexcept { return {vcvtq_f32_u32(a.v)}; }
inline Vec<double> cvt_fp(Vec<std::int64_t> a) noexcept { return {vcvtq_f64_s64(a.v)}; }
// Sign-extends lanes 0 and 1 to 64 bits and then converts them; every int32 is exact in a double,
// so nothing rounds. cvt_fp_hi does the same for lanes 2 and 3.
inline Vec<double> cvt_fp_lo(Vec<std::int32_t> a) noexcept { return {vcvtq_f64_s64(vmovl_s32(vget_low_s32(a.v)))}; }
inline Vec<double> cvt_fp_hi(Vec<std::int32_t> a) noexcept { return {vcvtq_f64_s64(vmovl_high_s32(a.v))}; }
// Truncates each double to int64 and then narrows with saturation: lo fills lanes 0-1 and hi fills
// lanes 2-3, and 3e9 becomes 3000000000 and then 2147483647.
inline Vec<std::int32_t> cvt_rz_narrow(Vec<double> lo, Vec<double> hi) noexcept {
  return {vqmovn_high_s64(vqmovn_s64(vcvtq_s64_f64(lo.v)), vcvtq_s64_f64(hi.v))};
}
inline Vec<double> cvt_fp(Vec<std::uint64_t> a) noexcept { return {vcvtq_f64_u64(a.v)}; }
inline Vec<half> cvt_fp(Vec<std::int16_t> a) noexcept { return {vcvtq_f16_s16(a.v)}; }
inline Vec<half> cvt_fp(Vec<std::uint16_t> a) noexcept { return {vcvtq_f16_u16(a.v)}; }
// Divides by 2^Fbits after converting, the inverse of cvt_rz_fixed: 384 with Fbits = 8 gives 1.5.
template <int Fbits> inline Vec<float> cvt_fp_fixed(Vec<std::int32_t> a) noexcept { return {vcvtq_n_f32_s32(a.v, Fbits)}; }

inline Vec<double> cvt_lo(Vec<float> a) noexcept { return {vcvt_f64_f32(vget_low_f32(a.v))}; }
inline Vec<double> cvt_hi(Vec<float> a) noexcept { return {vcvt_high_f64_f32(a.v)}; }
inline Vec<float> cvt_lo(Vec<half> a) noexcept { return {vcvt_f32_f16(vget_low_f16(a.v))}; }
inline Vec<float> cvt_hi(Vec<half> a) noexcept { return {vcvt_high_f32_f16(a.v)}; }
// The narrowed lanes sit in the low half and the high half is zero; cvt_narrow_hi keeps the low
// half of lo and writes the narrowed a into the high half, so narrow followed by narrow_hi packs
// two sources into one vector.
inline Vec<float> cvt_narrow(Vec<double> a) noexcept { return {vcombine_f32(vcvt_f32_f64(a.v), vdup_n_f32(0))}; }
inline Vec<half> cvt_narrow(Vec<float> a) noexcept { return {vcombine_f16(vcvt_f16_f32(a.v), vreinterpret_f16_u16(vdup_n_u16(0)))}; }
inline Vec<float> cvt_narrow_hi(Vec<float> lo, Vec<double> a) noexcept { return {vcvt_high_f32_f64(vget_low_f32(lo.v), a.v)}; }
inline Vec<half> cvt_narrow_hi(Vec<half> lo, Vec<float> a) noexcept { return {vcvt_high_f16_f32(vget_low_f16(lo.v), a.v)}; }
// The explicit-direction form sets FPCR.RMode around the native conversion.
inline Vec<half> cvt_narrow(Vec<float> a, RoundMode m) noexcept {
  ScopedRoundMode guard(m);
  float32x4_t x = a.v;
  __asm__ __volatile__("" : "+w"(x));  // keep the conversion inside the guarded region
  float16x4_t h = vcvt_f16_f32(x);
  // This second barrier makes h needed at this point, so the conversion cannot sink below it into
  // code that runs after the guard's scope ends.
  __asm__ __volatile__("" : "+w"(h));
  return {vcombine_f16(h, vreinterpret_f16_u16(vdup_n_u16(0)))};
}

inline Vec<float> rint_n(Vec<float> a) noexcept { return {vrndnq_f32(a.v)}; }
inline Vec<float> rint_a(Vec<float> a) noexcept { return {vrndaq_f32(a.v)}; }
inline Vec<float> rint_z(Vec<float> a) noexcept { return {vrndq_f32(a.v)}; }
inline Vec<float> rint_m(Vec<float> a) noexcept { return {vrndmq_f32(a.v)}; }
inline Vec<float> rint_p(Vec<float> a) noexcept { return {vrndpq_f32(a.v)}; }
// rint_x rounds with the mode currently in FPCR and may raise the inexact exception; the others
// use the fixed rounding named by their suffix. All of them return floating-point values, not
// integers.
inline Vec<float> rint_x(Vec<float> a) noexcept { return {vrndxq_f32(a.v)}; }
inline Vec<double> rint_n(Vec<double> a) noexcept { return {vrndnq_f64(a.v)}; }
inline Vec<double> rint_a(Vec<double> a) noexcept { return {vrndaq_f64(a.v)}; }
inline Vec<double> rint_z(Vec<double> a) noexcept { return {vrndq_f64(a.v)}; }
inline Vec<double> rint_m(Vec<double> a) noexcept { return {vrndmq_f64(a.v)}; }
inline Vec<double> rint_p(Vec<double> a) noexcept { return {vrndpq_f64(a.v)}; }
inline Vec<double> rint_x(Vec<double> a) noexcept { return {vrndxq_f64(a.v)}; }
inline Vec<half> rint_n(Vec<half> a) noexcept { return {vrndnq_f16(a.v)}; }
inline Vec<half> rint_a(Vec<half> a) noexcept { return {vrndaq_f16(a.v)}; }

}  // namespace daxo::simd
