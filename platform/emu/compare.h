// Portable model: comparisons. Each lane gives all ones (true) or zero;
// floating comparisons with a NaN operand are false.
#pragma once
#include "platform/emu/arith.h"

namespace daxo::simd::emu {

// Each lane is tested independently; for float lanes a NaN on either side makes the result false
// before the predicate runs, so even cmeq of a NaN with itself yields zero; other float inputs go
// through flush_in and up before the predicate sees them.
template <class T, class F> inline Vec<mask_t<T>> compare(const Vec<T>& a, const Vec<T>& b, F f) noexcept {
  return map2<mask_t<T>>(a, b, [&](T x, T y) {
    bool t;
    if constexpr (is_float_v<T>) t = !is_nan_(x) && !is_nan_(y) && f(up(flush_in(x)), up(flush_in(y)));
    else t = f(x, y);
    // The complement of zero sets every bit of the lane's mask width, giving the all-ones true
    // pattern.
    return t ? mask_t<T>(~mask_t<T>(0)) : mask_t<T>(0);
  });
}
template <class T> inline Vec<mask_t<T>> cmeq(const Vec<T>& a, const Vec<T>& b) noexcept {
  return compare(a, b, [](auto x, auto y) { return x == y; });
}
template <class T> inline Vec<mask_t<T>> cmgt(const Vec<T>& a, const Vec<T>& b) noexcept {
  return compare(a, b, [](auto x, auto y) { return x > y; });
}
template <class T> inline Vec<mask_t<T>> cmge(const Vec<T>& a, const Vec<T>& b) noexcept {
  return compare(a, b, [](auto x, auto y) { return x >= y; });
}
template <class T> inline Vec<mask_t<T>> cmlt(const Vec<T>& a, const Vec<T>& b) noexcept {
  return compare(a, b, [](auto x, auto y) { return x < y; });
}
template <class T> inline Vec<mask_t<T>> cmle(const Vec<T>& a, const Vec<T>& b) noexcept {
  return compare(a, b, [](auto x, auto y) { return x <= y; });
}
// CMTST: (a AND b) != 0.
template <class T> inline Vec<mask_t<T>> cmtst(const Vec<T>& a, const Vec<T>& b) noexcept {
  static_assert(is_int_v<T>);
  // Integer lanes only; for example 6 & 3 = 2, which is non-zero, so the lane becomes all ones,
  // while 4 & 3 = 0 gives zero.
  return compare(a, b, [](T x, T y) { return (x & y) != 0; });
}
// FACGE / FACGT: |a| >= |b|, |a| > |b|.
template <class T> inline Vec<mask_t<T>> cage(const Vec<T>& a, const Vec<T>& b) noexcept {
  static_assert(is_float_v<T>);
  // The predicate receives the widened values, so fabs compares magnitudes: -3 against 2 is true
  // here though cmge gives false.
  return compare(a, b, [](auto x, auto y) { return std::fabs(x) >= std::fabs(y); });
}
template <class T> inline Vec<mask_t<T>> cagt(const Vec<T>& a, const Vec<T>& b) noexcept {
  static_assert(is_float_v<T>);
  return compare(a, b, [](auto x, auto y) { return std::fabs(x) > std::fabs(y); });
}

}  // namespace daxo::simd::emu
