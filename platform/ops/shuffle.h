// Permutations.
#pragma once
#include "platform/emu/emu.h"

namespace daxo::simd {

// Each permutation forwards to the emu function of the same name; ext takes its lane offset N at
// compile time.
template <class T> inline Vec<T> zip1(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::zip1(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> zip2(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::zip2(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> uzp1(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::uzp1(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> uzp2(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::uzp2(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> trn1(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::trn1(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> trn2(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::trn2(to_emu(a), to_emu(b))); }
template <int N, class T> inline Vec<T> ext(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::ext<N>(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> rev64(Vec<T> a) noexcept { return from_emu(emu::rev64(to_emu(a))); }
template <class T> inline Vec<T> rev32(Vec<T> a) noexcept { return from_emu(emu::rev32(to_emu(a))); }
template <class T> inline Vec<T> rev16(Vec<T> a) noexcept { return from_emu(emu::rev16(to_emu(a))); }
// This is a bit copy of all 16 bytes with no lane value converted, so reinterpret<std::uint32_t>
// of a float vector holding 1.0f yields 0x3F800000 in that lane. The static_assert only rejects
// vector types of different size.
template <class U, class T> inline Vec<U> reinterpret(Vec<T> a) noexcept {
  static_assert(sizeof(Vec<U>) == sizeof(Vec<T>));
  Vec<U> r;
  std::memcpy(&r.v, &a.v, 16);
  return r;
}
template <class T> inline Vec<T> combine(Vec<T> lo, Vec<T> hi) noexcept { return from_emu(emu::combine(to_emu(lo), to_emu(hi))); }
template <class T> inline Vec<T> get_low(Vec<T> a) noexcept { return from_emu(emu::get_low(to_emu(a))); }
template <class T> inline Vec<T> get_high(Vec<T> a) noexcept { return from_emu(emu::get_high(to_emu(a))); }
// The table lookups take one to four table vectors, passed as Vec, Vec2, Vec3 or Vec4, together
// with a vector of std::uint8_t indices.
template <class T> inline Vec<T> tbl(Vec<T> table, Vec<std::uint8_t> idx) noexcept { return from_emu(emu::tbl(to_emu(table), to_emu(idx))); }
template <class T> inline Vec<T> tbl2(Vec2<T> table, Vec<std::uint8_t> idx) noexcept { return from_emu(emu::tbl2(to_emu(table), to_emu(idx))); }
template <class T> inline Vec<T> tbl3(Vec3<T> table, Vec<std::uint8_t> idx) noexcept { return from_emu(emu::tbl3(to_emu(table), to_emu(idx))); }
template <class T> inline Vec<T> tbl4(Vec4<T> table, Vec<std::uint8_t> idx) noexcept { return from_emu(emu::tbl4(to_emu(table), to_emu(idx))); }
template <class T> inline Vec<std::uint8_t> top_bytes(Vec4<T> x, Vec4<T> y) noexcept { return from_emu(emu::top_bytes(to_emu(x), to_emu(y))); }
// This holds the result of load4_top: the three members of emu::Load4Top, each converted with
// from_emu, under the same names x, y and top.
template <class T> struct Load4Top {
  Vec4<T> x, y;
  Vec<std::uint8_t> top;
};
// Both pointers are taken by reference and handed to emu::load4_top as they are, so any change it
// makes to them is seen by the caller.
template <class T> inline Load4Top<T> load4_top(const T*& a, const T*& b) noexcept {
  const emu::Load4Top<T> r = emu::load4_top(a, b);
  return {from_emu(r.x), from_emu(r.y), from_emu(r.top)};
}

}  // namespace daxo::simd
