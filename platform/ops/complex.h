// Armv8.3 complex multiply-accumulate and add on interleaved (re, im) lanes.
#pragma once
#include "platform/emu/emu.h"

namespace daxo::simd {

template <int Rot, class T> inline Vec<T> fcmla(Vec<T> acc, Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::fcmla<Rot>(to_emu(acc), to_emu(a), to_emu(b))); }
template <int Rot, class T> inline Vec<T> fcadd(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::fcadd<Rot>(to_emu(a), to_emu(b))); }

}  // namespace daxo::simd
