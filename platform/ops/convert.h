// Conversions and round-to-integral.
#pragma once
#include "platform/emu/emu.h"

namespace daxo::simd {

// These lane-type helpers are re-exported from emu, so the signatures below name the same result
// types as the emu calls they forward to.
template <class I, class T> using cvt_result_t = emu::cvt_result_t<I, T>;
template <class T> using fwide_t = emu::fwide_t<T>;
template <class T> using fnarrow_t = emu::fnarrow_t<T>;

template <class I = void, class T> inline Vec<cvt_result_t<I, T>> cvt_rn(Vec<T> a) noexcept { return from_emu(emu::cvt_rn<I>(to_emu(a))); }
template <class I = void, class T> inline Vec<cvt_result_t<I, T>> cvt_ra(Vec<T> a) noexcept { return from_emu(emu::cvt_ra<I>(to_emu(a))); }
template <class I = void, class T> inline Vec<cvt_result_t<I, T>> cvt_rz(Vec<T> a) noexcept { return from_emu(emu::cvt_rz<I>(to_emu(a))); }
template <class I = void, class T> inline Vec<cvt_result_t<I, T>> cvt_rm(Vec<T> a) noexcept { return from_emu(emu::cvt_rm<I>(to_emu(a))); }
template <class I = void, class T> inline Vec<cvt_result_t<I, T>> cvt_rp(Vec<T> a) noexcept { return from_emu(emu::cvt_rp<I>(to_emu(a))); }
template <int Fbits, class I = void, class T> inline Vec<cvt_result_t<I, T>> cvt_rz_fixed(Vec<T> a) noexcept { return from_emu(emu::cvt_rz_fixed<Fbits, I>(to_emu(a))); }
template <class I> inline Vec<float_t_of<I>> cvt_fp(Vec<I> a) noexcept { return from_emu(emu::cvt_fp(to_emu(a))); }
// The requires clause limits this to int32_t lanes. Each call yields a two-lane Vec<double> from
// four int32 lanes, so cvt_fp_lo and cvt_fp_hi are both needed to convert all four.
template <class I> requires std::is_same_v<I, std::int32_t> inline Vec<double> cvt_fp_lo(Vec<I> a) noexcept { return from_emu(emu::cvt_fp_lo(to_emu(a))); }
template <class I> requires std::is_same_v<I, std::int32_t> inline Vec<double> cvt_fp_hi(Vec<I> a) noexcept { return from_emu(emu::cvt_fp_hi(to_emu(a))); }
// Going the other way, two double vectors of two lanes each fill the four int32 lanes of one
// result, with lo supplying one pair and hi the other.
template <class F> requires std::is_same_v<F, double> inline Vec<std::int32_t> cvt_rz_narrow(Vec<F> lo, Vec<F> hi) noexcept {
  return from_emu(emu::cvt_rz_narrow(to_emu(lo), to_emu(hi)));
}
template <int Fbits, class I> inline Vec<float_t_of<I>> cvt_fp_fixed(Vec<I> a) noexcept { return from_emu(emu::cvt_fp_fixed<Fbits>(to_emu(a))); }
// cvt_lo and cvt_hi return fwide_t lanes of a different width, so, as with cvt_fp_lo and
// cvt_fp_hi, one call does not cover all the input lanes.
template <class T> inline Vec<fwide_t<T>> cvt_lo(Vec<T> a) noexcept { return from_emu(emu::cvt_lo(to_emu(a))); }
template <class T> inline Vec<fwide_t<T>> cvt_hi(Vec<T> a) noexcept { return from_emu(emu::cvt_hi(to_emu(a))); }
template <class T> inline Vec<fnarrow_t<T>> cvt_narrow(Vec<T> a) noexcept { return from_emu(emu::cvt_narrow(to_emu(a))); }
// This overload takes the rounding mode as a RoundMode at run time; the one above passes none to
// emu.
template <class T> inline Vec<fnarrow_t<T>> cvt_narrow(Vec<T> a, RoundMode m) noexcept { return from_emu(emu::cvt_narrow(to_emu(a), m)); }
template <class T> inline Vec<fnarrow_t<T>> cvt_narrow_hi(Vec<fnarrow_t<T>> lo, Vec<T> a) noexcept { return from_emu(emu::cvt_narrow_hi(to_emu(lo), to_emu(a))); }
template <class T> inline Vec<T> rint_n(Vec<T> a) noexcept { return from_emu(emu::rint_n(to_emu(a))); }
template <class T> inline Vec<T> rint_a(Vec<T> a) noexcept { return from_emu(emu::rint_a(to_emu(a))); }
template <class T> inline Vec<T> rint_z(Vec<T> a) noexcept { return from_emu(emu::rint_z(to_emu(a))); }
template <class T> inline Vec<T> rint_m(Vec<T> a) noexcept { return from_emu(emu::rint_m(to_emu(a))); }
template <class T> inline Vec<T> rint_p(Vec<T> a) noexcept { return from_emu(emu::rint_p(to_emu(a))); }
// rint_x has no cvt_ counterpart; the other five rint forms share their suffixes with the cvt_
// conversions above.
template <class T> inline Vec<T> rint_x(Vec<T> a) noexcept { return from_emu(emu::rint_x(to_emu(a))); }

}  // namespace daxo::simd
