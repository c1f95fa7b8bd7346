// x86-64: Vec256<float> and Vec256<double> in one AVX register.  Each
// instruction works on the two 128-bit halves alike (the in-lane shuffles),
// so every lane is the one of the Vec<T> overloads.  The operations are
// written once over the lane type; x86::avx<T> names the instruction of
// each lane width.
#pragma once
#include "platform/ops/vec256.h"
#include "platform/x86/complex_estimate.h"
#include "platform/x86/widen_narrow.h"

namespace daxo::simd {

namespace x86 {
// Only declared here. Specializations exist for float, double and uint16_t lanes. Using avx<T>
// with any other lane type fails to compile, as does using a member that a specialization lacks.
template <class T> struct avx;
template <> struct avx<float> {
  using half = __m128;
  using reg = __m256;
  static half lo(reg a) noexcept { return _mm256_castps256_ps128(a); }
  static half hi(reg a) noexcept { return _mm256_extractf128_ps(a, 1); }
  // _mm256_set_m128 takes the upper half first, hence the order (hi, lo). So join(lo(a), hi(a))
  // gives back a.
  static reg join(half lo, half hi) noexcept { return _mm256_set_m128(hi, lo); }
  static reg load(const float* p) noexcept { return _mm256_loadu_ps(p); }
  static void store(float* p, reg a) noexcept { _mm256_storeu_ps(p, a); }
  static reg dup(float x) noexcept { return _mm256_set1_ps(x); }
  // Broadcasts the 64 bits at p, which are two floats, into every 64-bit slot. For p = {x, y} the
  // result is x y x y x y x y, so p must have two readable floats.
  static reg load_dup64(const float* p) noexcept { return _mm256_castpd_ps(_mm256_broadcast_sd(reinterpret_cast<const double*>(p))); }
  // In each 128-bit half, takes the low two lanes of a and then the low two of b: a0 a1 b0 b1 | a4
  // a5 b4 b5.
  static reg combine(reg a, reg b) noexcept { return _mm256_shuffle_ps(a, b, _MM_SHUFFLE(1, 0, 1, 0)); }
  // Same pattern with lanes 2 and 3: a2 a3 b2 b3 | a6 a7 b6 b7.
  static reg combine_high(reg a, reg b) noexcept { return _mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 2, 3, 2)); }
  static reg add(reg a, reg b) noexcept { return _mm256_add_ps(a, b); }
  static reg sub(reg a, reg b) noexcept { return _mm256_sub_ps(a, b); }
  static reg mul(reg a, reg b) noexcept { return _mm256_mul_ps(a, b); }
  static reg fmadd(reg a, reg b, reg c) noexcept { return _mm256_fmadd_ps(a, b, c); }
  // Gives c - a*b with a single rounding.
  static reg fnmadd(reg a, reg b, reg c) noexcept { return _mm256_fnmadd_ps(a, b, c); }
  static reg xor_(reg a, reg b) noexcept { return _mm256_xor_ps(a, b); }
  // Subtracts in the even lanes and adds in the odd ones: a0 - b0, a1 + b1, a2 - b2, and so on.
  static reg addsub(reg a, reg b) noexcept { return _mm256_addsub_ps(a, b); }
  // I (0 to 3) picks a lane within each half. For example, dup_lane<1> gives a1 four times, then
  // a5 four times.
  template <int I> static reg dup_lane(reg a) noexcept { return _mm256_shuffle_ps(a, a, _MM_SHUFFLE(I, I, I, I)); }
  // Of each complex pair: the real part in both places, the imaginary part
  // in both places, the two parts exchanged.
  static reg dup_re(reg a) noexcept { return _mm256_moveldup_ps(a); }
  // Duplicates the odd lanes: a1 a1 a3 a3 a5 a5 a7 a7.
  static reg dup_im(reg a) noexcept { return _mm256_movehdup_ps(a); }
  // Swaps neighbours: a1 a0 a3 a2 a5 a4 a7 a6.
  static reg swap_pairs(reg a) noexcept { return _mm256_permute_ps(a, _MM_SHUFFLE(2, 3, 0, 1)); }
  // -0.0 has only the sign bit set. Xor with this mask flips the sign of the even (real) lanes and
  // leaves the odd ones unchanged; neg_odd does the reverse.
  static reg neg_even() noexcept { return _mm256_setr_ps(-0.0f, 0.0f, -0.0f, 0.0f, -0.0f, 0.0f, -0.0f, 0.0f); }
  static reg neg_odd() noexcept { return _mm256_setr_ps(0.0f, -0.0f, 0.0f, -0.0f, 0.0f, -0.0f, 0.0f, -0.0f); }
};
template <> struct avx<double> {
  using half = __m128d;
  using reg = __m256d;
  static half lo(reg a) noexcept { return _mm256_castpd256_pd128(a); }
  static half hi(reg a) noexcept { return _mm256_extractf128_pd(a, 1); }
  static reg join(half lo, half hi) noexcept { return _mm256_set_m128d(hi, lo); }
  static reg load(const double* p) noexcept { return _mm256_loadu_pd(p); }
  static void store(double* p, reg a) noexcept { _mm256_storeu_pd(p, a); }
  static reg dup(double x) noexcept { return _mm256_set1_pd(x); }
  // For double the 64 bits are one element, so all four lanes get p[0].
  static reg load_dup64(const double* p) noexcept { return _mm256_broadcast_sd(p); }
  // Takes the low element of each half of a, then of b: a0 b0 | a2 b2. This is the same 64-bit
  // selection as the float combine, and combine_high takes the upper elements.
  static reg combine(reg a, reg b) noexcept { return _mm256_unpacklo_pd(a, b); }
  static reg combine_high(reg a, reg b) noexcept { return _mm256_unpackhi_pd(a, b); }
  static reg add(reg a, reg b) noexcept { return _mm256_add_pd(a, b); }
  static reg sub(reg a, reg b) noexcept { return _mm256_sub_pd(a, b); }
  static reg mul(reg a, reg b) noexcept { return _mm256_mul_pd(a, b); }
  static reg fmadd(reg a, reg b, reg c) noexcept { return _mm256_fmadd_pd(a, b, c); }
  static reg fnmadd(reg a, reg b, reg c) noexcept { return _mm256_fnmadd_pd(a, b, c); }
  static reg xor_(reg a, reg b) noexcept { return _mm256_xor_pd(a, b); }
  static reg addsub(reg a, reg b) noexcept { return _mm256_addsub_pd(a, b); }
  template <int I> static reg dup_lane(reg a) noexcept { return _mm256_shuffle_pd(a, a, I * 15); }
  static reg dup_re(reg a) noexcept { return _mm256_movedup_pd(a); }
  static reg dup_im(reg a) noexcept { return _mm256_unpackhi_pd(a, a); }
  // Immediate 5 (binary 0101) swaps the two elements of each half: a1 a0 a3 a2.
  static reg swap_pairs(reg a) noexcept { return _mm256_permute_pd(a, 5); }
  static reg neg_even() noexcept { return _mm256_setr_pd(-0.0, 0.0, -0.0, 0.0); }
  static reg neg_odd() noexcept { return _mm256_setr_pd(0.0, -0.0, 0.0, -0.0); }
};
// Wrapping 16-bit integer lanes: the arithmetic only.
template <> struct avx<std::uint16_t> {
  using half = __m128i;
  using reg = __m256i;
  static half lo(reg a) noexcept { return _mm256_castsi256_si128(a); }
  static half hi(reg a) noexcept { return _mm256_extracti128_si256(a, 1); }
  static reg join(half lo, half hi) noexcept { return _mm256_set_m128i(hi, lo); }
  static reg load(const std::uint16_t* p) noexcept { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void store(std::uint16_t* p, reg a) noexcept { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), a); }
  // The cast to short keeps the bit pattern, so 65535 is broadcast as 0xFFFF.
  static reg dup(std::uint16_t x) noexcept { return _mm256_set1_epi16(short(x)); }
  static reg add(reg a, reg b) noexcept { return _mm256_add_epi16(a, b); }
  static reg sub(reg a, reg b) noexcept { return _mm256_sub_epi16(a, b); }
  // Keeps only the low 16 bits of each product. For example, 300 * 300 = 90000 gives 24464.
  static reg mul(reg a, reg b) noexcept { return _mm256_mullo_epi16(a, b); }
};
}  // namespace x86

// These overloads take precedence over the generic ones of ops/vec256.h
// (same signature, more constrained).
template <class T> requires kVec256Native<T> inline Vec<T> low_half(Vec256<T> a) noexcept { return {x86::avx<T>::lo(a.v)}; }
// Each wrapper compiles only where avx<T> has the member it calls. The uint16_t traits lack
// load_dup64, combine, fmadd, dup_lane and the complex helpers.
template <class T> requires kVec256Native<T> inline Vec<T> high_half(Vec256<T> a) noexcept { return {x86::avx<T>::hi(a.v)}; }
template <class T> requires kVec256Native<T> inline Vec256<T> join(Vec<T> lo, Vec<T> hi) noexcept { return {x86::avx<T>::join(lo.v, hi.v)}; }
// Unaligned: p needs 32 readable bytes but no alignment. store256 behaves the same way.
template <class T> requires kVec256Native<T> inline Vec256<T> load256(const T* p) noexcept { return {x86::avx<T>::load(p)}; }
template <class T> requires kVec256Native<T> inline void store256(T* p, Vec256<T> a) noexcept { x86::avx<T>::store(p, a.v); }
template <class T> requires kVec256Native<T> inline Vec256<T> dup256(T x) noexcept { return {x86::avx<T>::dup(x)}; }
template <class T> requires kVec256Native<T> inline Vec256<T> load256_dup64(const T* p) noexcept { return {x86::avx<T>::load_dup64(p)}; }
template <class T> requires kVec256Native<T> inline Vec256<T> combine(Vec256<T> a, Vec256<T> b) noexcept { return {x86::avx<T>::combine(a.v, b.v)}; }
template <class T> requires kVec256Native<T> inline Vec256<T> combine_high(Vec256<T> a, Vec256<T> b) noexcept {
  return {x86::avx<T>::combine_high(a.v, b.v)};
}
template <class T> requires kVec256Native<T> inline Vec256<T> add(Vec256<T> a, Vec256<T> b) noexcept { return {x86::avx<T>::add(a.v, b.v)}; }
template <class T> requires kVec256Native<T> inline Vec256<T> sub(Vec256<T> a, Vec256<T> b) noexcept { return {x86::avx<T>::sub(a.v, b.v)}; }
template <class T> requires kVec256Native<T> inline Vec256<T> mul(Vec256<T> a, Vec256<T> b) noexcept { return {x86::avx<T>::mul(a.v, b.v)}; }
// The intrinsic takes the addend last, so acc moves to the third argument. The result is acc + a*b
// with one rounding, and fmls gives acc - a*b.
template <class T> requires kVec256Native<T> inline Vec256<T> fmla(Vec256<T> acc, Vec256<T> a, Vec256<T> b) noexcept {
  return {x86::avx<T>::fmadd(a.v, b.v, acc.v)};
}
template <class T> requires kVec256Native<T> inline Vec256<T> fmls(Vec256<T> acc, Vec256<T> a, Vec256<T> b) noexcept {
  return {x86::avx<T>::fnmadd(a.v, b.v, acc.v)};
}
// The template keyword is required because avx<T> depends on T.
template <int I, class T> requires kVec256Native<T> inline Vec256<T> dup_lane(Vec256<T> a) noexcept {
  return {x86::avx<T>::template dup_lane<I>(a.v)};
}

// Zero-extends all 16 bytes, so 0xFF becomes 255, not -1.
inline Vec256<std::uint16_t> widen256(Vec<std::uint8_t> a) noexcept { return {_mm256_cvtepu8_epi16(a.v)}; }

// Lanes hold interleaved (re, im) pairs. Rot 0 adds a.re*b to both parts, 90 adds a.im*(-b.im,
// b.re), 180 subtracts a.re*b, and 270 adds a.im*(b.im, -b.re). Rot 0 followed by 90 accumulates
// the full product: for a = 1+2i and b = 3+4i they add (3, 4) and (-8, 6), giving -5+10i.
template <int Rot, class T> requires kVec256Native<T> inline Vec256<T> fcmla(Vec256<T> acc, Vec256<T> a, Vec256<T> b) noexcept {
  static_assert(Rot == 0 || Rot == 90 || Rot == 180 || Rot == 270);
  using A = x86::avx<T>;
  if constexpr (Rot == 0) return {A::fmadd(A::dup_re(a.v), b.v, acc.v)};
  // swap_pairs turns (b.re, b.im) into (b.im, b.re), and neg_even then makes it (-b.im, b.re),
  // which is i*b.
  if constexpr (Rot == 90) return {A::fmadd(A::dup_im(a.v), A::xor_(A::swap_pairs(b.v), A::neg_even()), acc.v)};
  if constexpr (Rot == 180) return {A::fnmadd(A::dup_re(a.v), b.v, acc.v)};
  if constexpr (Rot == 270) return {A::fmadd(A::dup_im(a.v), A::xor_(A::swap_pairs(b.v), A::neg_odd()), acc.v)};
}
// Rot 90 gives a + i*b and 270 gives a - i*b. For 90, addsub with the swapped b yields (a.re -
// b.im, a.im + b.re); for a = 1+2i and b = 3+4i that is -3+5i. For 270, the swapped b with its odd
// lane negated is (b.im, -b.re), which is then added plainly.
template <int Rot, class T> requires kVec256Native<T> inline Vec256<T> fcadd(Vec256<T> a, Vec256<T> b) noexcept {
  static_assert(Rot == 90 || Rot == 270);
  using A = x86::avx<T>;
  if constexpr (Rot == 90) return {A::addsub(a.v, A::swap_pairs(b.v))};
  else return {A::add(a.v, A::xor_(A::swap_pairs(b.v), A::neg_odd()))};
}

}  // namespace daxo::simd
