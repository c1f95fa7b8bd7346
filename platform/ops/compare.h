// Comparisons: all-ones / zero masks of the unsigned type of the same width.
#pragma once
#include "platform/emu/emu.h"

namespace daxo::simd {

// Each result lane is an all-ones or zero mask of type mask_t<T>, even for float or signed inputs,
// ready for bsl or for and_ with data. Every comparison is its own emu call, so at this level cmlt
// and cmle are not cmgt and cmge with the operands swapped.
template <class T> inline Vec<mask_t<T>> cmeq(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::cmeq(to_emu(a), to_emu(b))); }
template <class T> inline Vec<mask_t<T>> cmgt(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::cmgt(to_emu(a), to_emu(b))); }
template <class T> inline Vec<mask_t<T>> cmge(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::cmge(to_emu(a), to_emu(b))); }
template <class T> inline Vec<mask_t<T>> cmlt(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::cmlt(to_emu(a), to_emu(b))); }
template <class T> inline Vec<mask_t<T>> cmle(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::cmle(to_emu(a), to_emu(b))); }
template <class T> inline Vec<mask_t<T>> cmtst(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::cmtst(to_emu(a), to_emu(b))); }
template <class T> inline Vec<mask_t<T>> cage(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::cage(to_emu(a), to_emu(b))); }
template <class T> inline Vec<mask_t<T>> cagt(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::cagt(to_emu(a), to_emu(b))); }

}  // namespace daxo::simd
