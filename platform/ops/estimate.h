// Reciprocal and reciprocal square-root estimates and Newton steps (vector
// and scalar forms, bit-exact to the Arm definitions).
#pragma once
#include "platform/emu/emu.h"

namespace daxo::simd {

template <class T> inline Vec<T> recpe(Vec<T> a) noexcept { return from_emu(emu::recpe(to_emu(a))); }
template <class T> inline Vec<T> rsqrte(Vec<T> a) noexcept { return from_emu(emu::rsqrte(to_emu(a))); }
template <class T> inline Vec<T> recps(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::recps(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> rsqrts(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::rsqrts(to_emu(a), to_emu(b))); }
// The integer forms accept only uint32_t lanes, checked by static_assert. They call the same
// emu::recpe and emu::rsqrte names as the floating forms, and overload resolution on the emu
// vector type picks the integer version.
template <class T> inline Vec<T> urecpe(Vec<T> a) noexcept {
  static_assert(std::is_same_v<T, std::uint32_t>);
  return from_emu(emu::recpe(to_emu(a)));
}
template <class T> inline Vec<T> ursqrte(Vec<T> a) noexcept {
  static_assert(std::is_same_v<T, std::uint32_t>);
  return from_emu(emu::rsqrte(to_emu(a)));
}

// These are scalar overloads for float, double and half. A plain scalar argument cannot match
// Vec<T>, so these non-template functions are the ones called, and each forwards to the emu scalar
// of the same name.
inline float recpe(float x) noexcept { return emu::recpe(x); }
inline double recpe(double x) noexcept { return emu::recpe(x); }
inline half recpe(half x) noexcept { return emu::recpe(x); }
inline float rsqrte(float x) noexcept { return emu::rsqrte(x); }
inline double rsqrte(double x) noexcept { return emu::rsqrte(x); }
inline half rsqrte(half x) noexcept { return emu::rsqrte(x); }
// recps and rsqrts take two operands, the inputs of a Newton step, in the same order as the vector
// forms.
inline float recps(float a, float b) noexcept { return emu::recps(a, b); }
inline double recps(double a, double b) noexcept { return emu::recps(a, b); }
inline half recps(half a, half b) noexcept { return emu::recps(a, b); }
inline float rsqrts(float a, float b) noexcept { return emu::rsqrts(a, b); }
inline double rsqrts(double a, double b) noexcept { return emu::rsqrts(a, b); }
inline half rsqrts(half a, half b) noexcept { return emu::rsqrts(a, b); }

}  // namespace daxo::simd
