// Loads, stores, lane access. Generic forms run the portable model; the
// processor files add exact native overloads for the common lane types.
#pragma once
#include "platform/emu/emu.h"

namespace daxo::simd {

template <class T> inline Vec<T> load(const T* p) noexcept { return from_emu(emu::load(p)); }
template <class T> inline void store(T* p, Vec<T> a) noexcept { emu::store(p, to_emu(a)); }
template <class T> inline Vec<T> zero() noexcept { return from_emu(emu::zero<T>()); }
template <class T> inline Vec<T> dup(T x) noexcept { return from_emu(emu::dup(x)); }
template <class T> inline Vec<T> load_partial(const T* p, int n) noexcept { return from_emu(emu::load_partial(p, n)); }
template <class T> inline void store_partial(T* p, Vec<T> a, int n) noexcept { emu::store_partial(p, to_emu(a), n); }
template <class T> inline Vec<T> load_lo(const T* p) noexcept { return from_emu(emu::load_lo(p)); }
template <class T> inline void store_lo(T* p, Vec<T> a) noexcept { emu::store_lo(p, to_emu(a)); }
template <int I, class T> inline T get_lane(Vec<T> a) noexcept { return emu::get_lane<I>(to_emu(a)); }
template <int I, class T> inline Vec<T> set_lane(Vec<T> a, T x) noexcept { return from_emu(emu::set_lane<I>(to_emu(a), x)); }
template <int I, class T> inline Vec<T> dup_lane(Vec<T> a) noexcept { return from_emu(emu::dup_lane<I>(to_emu(a))); }
template <class T> inline Vec2<T> load2(const T* p) noexcept { return from_emu(emu::load2(p)); }
template <class T> inline Vec3<T> load3(const T* p) noexcept { return from_emu(emu::load3(p)); }
template <class T> inline Vec4<T> load4(const T* p) noexcept { return from_emu(emu::load4(p)); }
template <class T> inline void store2(T* p, Vec2<T> a) noexcept { emu::store2(p, to_emu(a)); }
template <class T> inline void store3(T* p, Vec3<T> a) noexcept { emu::store3(p, to_emu(a)); }
template <class T> inline void store4(T* p, Vec4<T> a) noexcept { emu::store4(p, to_emu(a)); }
template <int Bank, class T> inline void store4_next(T*& p, Vec4<T> a) noexcept { emu::store4_next<Bank>(p, to_emu(a)); }
template <class T> inline Vec2<T> load_pair(const T* p) noexcept { return from_emu(emu::load_pair(p)); }
template <class T> inline void store_pair(T* p, Vec<T> a, Vec<T> b) noexcept { emu::store_pair(p, to_emu(a), to_emu(b)); }
template <class T> inline Vec2<T> load_lo_pair(const T* p) noexcept { return from_emu(emu::load_lo_pair(p)); }
template <class T> inline void store_lo_pair(T* p, Vec<T> a, Vec<T> b) noexcept { emu::store_lo_pair(p, to_emu(a), to_emu(b)); }
// 32 bytes at p (a, then b) with a hint that they will not be read soon;
// the bytes written are those of two stores. After a run of them,
// stream_fence() makes them ordered before the caller's later stores.
template <class T> inline void store_pair_stream(T* p, Vec<T> a, Vec<T> b) noexcept {
  emu::store(p, to_emu(a));
  emu::store(p + Vec<T>::lanes, to_emu(b));
}
// The value computed before this point on every path: the compiler can
// no longer move its computation below a later branch (where the operands
// would stay live instead). No instruction; no value changes.
#if !defined(DAXO_SIMD_NEON) && !defined(DAXO_SIMD_X86)
template <class T> inline void materialize(Vec<T>&) noexcept {}
#endif
#if !defined(DAXO_SIMD_X86)
inline void stream_fence() noexcept { __asm__ __volatile__("" ::: "memory"); }
#endif

}  // namespace daxo::simd
