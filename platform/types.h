// Vector types of the processor layer.
//
// `Vec<T>` is one 128-bit register of `lanes` = 16 / sizeof(T) elements, held
// in the processor's native type (NEON on AArch64, SSE on x86-64). The
// portable model `emu::Vec<T>` is a plain lane array; `to_emu`/`from_emu`
// move between them bit for bit.
#pragma once
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/half.h"

#if defined(__aarch64__)
#include <arm_neon.h>
#define DAXO_SIMD_NEON 1
#elif defined(__x86_64__) && defined(__AVX2__) && defined(__FMA__) && defined(__F16C__)
#include <immintrin.h>
#define DAXO_SIMD_X86 1
#endif

namespace daxo::simd {

// ---- element traits -------------------------------------------------------

template <class T>
inline constexpr bool is_float_v =
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, half>;

template <class T>
inline constexpr bool is_int_v = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <std::size_t Bytes, bool Signed> struct int_of_size;
template <> struct int_of_size<1, true> { using type = std::int8_t; };
template <> struct int_of_size<2, true> { using type = std::int16_t; };
template <> struct int_of_size<4, true> { using type = std::int32_t; };
template <> struct int_of_size<8, true> { using type = std::int64_t; };
template <> struct int_of_size<1, false> { using type = std::uint8_t; };
template <> struct int_of_size<2, false> { using type = std::uint16_t; };
template <> struct int_of_size<4, false> { using type = std::uint32_t; };
template <> struct int_of_size<8, false> { using type = std::uint64_t; };

// Unsigned integer of the same width: the lane type of comparison masks.
template <class T> using mask_t = typename int_of_size<sizeof(T), false>::type;
// Signed integer of the same width (shift counts, float -> int results).
template <class T> using signed_t = typename int_of_size<sizeof(T), true>::type;
template <class T> using unsigned_t = mask_t<T>;

// Integer of twice / half the width with the same signedness.
template <class T>
using wide_t = typename int_of_size<sizeof(T) * 2, std::is_signed_v<T>>::type;
template <class T>
using narrow_t = typename int_of_size<sizeof(T) / 2, std::is_signed_v<T>>::type;

// Floating type of the same width (int16 <-> half, int32 <-> float, int64 <-> double).
template <std::size_t Bytes> struct float_of_size;
template <> struct float_of_size<2> { using type = half; };
template <> struct float_of_size<4> { using type = float; };
template <> struct float_of_size<8> { using type = double; };
template <class T> using float_t_of = typename float_of_size<sizeof(T)>::type;

// ---- portable model ---------------------------------------------------------

namespace emu {
template <class T>
struct Vec {
  using value_type = T;
  static constexpr int lanes = int(16 / sizeof(T));
  alignas(16) T lane[lanes];
};
}  // namespace emu

// ---- native vector ----------------------------------------------------------

namespace detail {
template <class T> struct native;
#if defined(DAXO_SIMD_NEON)
template <> struct native<std::int8_t> { using type = int8x16_t; };
template <> struct native<std::uint8_t> { using type = uint8x16_t; };
template <> struct native<std::int16_t> { using type = int16x8_t; };
template <> struct native<std::uint16_t> { using type = uint16x8_t; };
template <> struct native<std::int32_t> { using type = int32x4_t; };
template <> struct native<std::uint32_t> { using type = uint32x4_t; };
template <> struct native<std::int64_t> { using type = int64x2_t; };
template <> struct native<std::uint64_t> { using type = uint64x2_t; };
template <> struct native<half> { using type = float16x8_t; };
template <> struct native<float> { using type = float32x4_t; };
template <> struct native<double> { using type = float64x2_t; };
#elif defined(DAXO_SIMD_X86)
template <class T> struct native { using type = __m128i; };
template <> struct native<float> { using type = __m128; };
template <> struct native<double> { using type = __m128d; };
#else
template <class T> struct native { struct type { alignas(16) unsigned char b[16]; }; };
#endif
}  // namespace detail

template <class T>
struct Vec {
  using value_type = T;
  using native_type = typename detail::native<T>::type;
  static constexpr int lanes = int(16 / sizeof(T));
  native_type v;
};

// Two, three or four vectors: the result of the de-interleaving loads.
template <class T, int K>
struct VecArray {
  Vec<T> v[K];
};
template <class T> using Vec2 = VecArray<T, 2>;
template <class T> using Vec3 = VecArray<T, 3>;
template <class T> using Vec4 = VecArray<T, 4>;

// Two 128-bit vectors handled as one value, Vec<T> `lo` in lanes 0 … lanes/2-1
// and `hi` above: one 256-bit register where the processor has it for T
// (float, double and uint16_t lanes on x86-64), a pair of registers otherwise.  Every
// operation on it (ops/vec256.h) is the Vec<T> operation of the same name on
// each half, so its lanes are exactly those of the 128-bit code.
namespace detail {
template <class T> struct native256 { struct type { Vec<T> half[2]; }; };
#if defined(DAXO_SIMD_X86)
template <> struct native256<float> { using type = __m256; };
template <> struct native256<double> { using type = __m256d; };
template <> struct native256<std::uint16_t> { using type = __m256i; };
#endif
}  // namespace detail

template <class T>
struct Vec256 {
  using value_type = T;
  static constexpr int lanes = int(32 / sizeof(T));
  typename detail::native256<T>::type v;
};

// Whether Vec256<T> is one register, so that its operations cost what the
// 128-bit ones do.
template <class T>
inline constexpr bool kVec256Native = !std::is_class_v<typename detail::native256<T>::type>;

// The widest vectors the compiler's own vectorised loops use, in bits: 256
// on x86-64-v3 (AVX2), 128 on AArch64 (Advanced SIMD). An explicit block of
// 128-bit operations pays off for plain data moves (splitting, interleaving)
// only where the compiler's loop is no wider.
#if defined(DAXO_SIMD_X86)
inline constexpr int kCompilerVectorBits = 256;
#else
inline constexpr int kCompilerVectorBits = 128;
#endif

// Whether int32 lanes convert to double and integral doubles to saturated
// int32 lanes in short native sequences (x86-64: CVTDQ2PD, CVTTPD2DQ) while
// conversions of 64-bit integer lanes are long emulations: code that can reach
// the same result either way takes the 32-bit route there, and the 64-bit one
// where those are single instructions (AArch64 SCVTF/FCVTZS).
#if defined(DAXO_SIMD_X86)
inline constexpr bool kInt32DoubleNative = true;
#else
inline constexpr bool kInt32DoubleNative = false;
#endif

// The number of 128-bit vector registers (32 on AArch64, 16 on x86-64):
// how many values a block can keep without spilling.
#if defined(DAXO_SIMD_NEON)
inline constexpr int kVectorRegisters = 32;
#else
inline constexpr int kVectorRegisters = 16;
#endif

namespace emu {
template <class T, int K>
struct VecArray {
  Vec<T> v[K];
};
}  // namespace emu

template <class T>
inline emu::Vec<T> to_emu(Vec<T> a) noexcept {
  emu::Vec<T> r;
  std::memcpy(r.lane, &a.v, 16);
  return r;
}
template <class T>
inline Vec<T> from_emu(const emu::Vec<T>& a) noexcept {
  Vec<T> r;
  std::memcpy(&r.v, a.lane, 16);
  return r;
}
template <class T, int K>
inline emu::VecArray<T, K> to_emu(const VecArray<T, K>& a) noexcept {
  emu::VecArray<T, K> r;
  for (int k = 0; k < K; ++k) r.v[k] = to_emu(a.v[k]);
  return r;
}
template <class T, int K>
inline VecArray<T, K> from_emu(const emu::VecArray<T, K>& a) noexcept {
  VecArray<T, K> r;
  for (int k = 0; k < K; ++k) r.v[k] = from_emu(a.v[k]);
  return r;
}

}  // namespace daxo::simd
