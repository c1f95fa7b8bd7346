// Operations on Vec256 (see platform/types.h): each one is the Vec<T>
// operation of the same name on the low and the high half.  The processor
// files add one-register overloads where Vec256 is native.
#pragma once
#include "platform/ops/arith.h"
#include "platform/ops/complex.h"
#include "platform/ops/load_store.h"
#include "platform/ops/shuffle.h"
#include "platform/ops/widen_narrow.h"

namespace daxo::simd {

template <class T> inline Vec<T> low_half(Vec256<T> a) noexcept { return a.v.half[0]; }
template <class T> inline Vec<T> high_half(Vec256<T> a) noexcept { return a.v.half[1]; }
template <class T> inline Vec256<T> join(Vec<T> lo, Vec<T> hi) noexcept {
  Vec256<T> r;
  r.v.half[0] = lo;
  r.v.half[1] = hi;
  return r;
}
template <class T> inline Vec256<T> load256(const T* p) noexcept { return join(load(p), load(p + Vec<T>::lanes)); }
template <class T> inline void store256(T* p, Vec256<T> a) noexcept {
  store(p, low_half(a));
  store(p + Vec<T>::lanes, high_half(a));
}
template <class T> inline Vec256<T> dup256(T x) noexcept { return join(dup<T>(x), dup<T>(x)); }
// The 64 bits at p in every 64-bit place (a complex float, or one double).
template <class T> inline Vec256<T> load256_dup64(const T* p) noexcept {
  const Vec<T> h = load_lo(p);
  return join(combine(h, h), combine(h, h));
}
// In each half, the low (combine) or the high (combine_high) 64 bits of a,
// then those of b.
template <class T> inline Vec256<T> combine(Vec256<T> a, Vec256<T> b) noexcept {
  return join(combine(low_half(a), low_half(b)), combine(high_half(a), high_half(b)));
}
template <class T> inline Vec256<T> combine_high(Vec256<T> a, Vec256<T> b) noexcept {
  return join(combine(get_high(low_half(a)), get_high(low_half(b))), combine(get_high(high_half(a)), get_high(high_half(b))));
}
template <class T> inline Vec256<T> add(Vec256<T> a, Vec256<T> b) noexcept { return join(add(low_half(a), low_half(b)), add(high_half(a), high_half(b))); }
template <class T> inline Vec256<T> sub(Vec256<T> a, Vec256<T> b) noexcept { return join(sub(low_half(a), low_half(b)), sub(high_half(a), high_half(b))); }
template <class T> inline Vec256<T> mul(Vec256<T> a, Vec256<T> b) noexcept { return join(mul(low_half(a), low_half(b)), mul(high_half(a), high_half(b))); }
template <class T> inline Vec256<T> fmla(Vec256<T> acc, Vec256<T> a, Vec256<T> b) noexcept {
  return join(fmla(low_half(acc), low_half(a), low_half(b)), fmla(high_half(acc), high_half(a), high_half(b)));
}
template <class T> inline Vec256<T> fmls(Vec256<T> acc, Vec256<T> a, Vec256<T> b) noexcept {
  return join(fmls(low_half(acc), low_half(a), low_half(b)), fmls(high_half(acc), high_half(a), high_half(b)));
}
// The lanes of a widened to twice their width: widen_lo in the low half,
// widen_hi in the high half.
template <class T> inline Vec256<wide_t<T>> widen256(Vec<T> a) noexcept { return join(widen_lo(a), widen_hi(a)); }
// Lane I of each half, broadcast within that half.
template <int I, class T> inline Vec256<T> dup_lane(Vec256<T> a) noexcept { return join(dup_lane<I>(low_half(a)), dup_lane<I>(high_half(a))); }
template <int Rot, class T> inline Vec256<T> fcmla(Vec256<T> acc, Vec256<T> a, Vec256<T> b) noexcept {
  return join(fcmla<Rot>(low_half(acc), low_half(a), low_half(b)), fcmla<Rot>(high_half(acc), high_half(a), high_half(b)));
}
template <int Rot, class T> inline Vec256<T> fcadd(Vec256<T> a, Vec256<T> b) noexcept {
  return join(fcadd<Rot>(low_half(a), low_half(b)), fcadd<Rot>(high_half(a), high_half(b)));
}

}  // namespace daxo::simd
