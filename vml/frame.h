// Loop frame and argument checks shared by every vector math function.
//
// A function first checks its arguments (a rejected call prints one line on
// standard error and touches nothing), then walks the arrays: blocks of
// several 128-bit vectors, then single vectors, then a scalar tail computed
// by the C math library. A kernel computes every lane of a vector and a mask
// of the lanes its approximation does not cover; those lanes are recomputed
// by the scalar function, lane 0 first, before the vector is stored. A step
// reads all of its inputs before it writes anything, so in-place calls give
// the same results as separate arrays.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "platform/simd.h"

namespace daxo::vml {

template <class T> constexpr int kLanes = 16 / int(sizeof(T));
template <class T> using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
template <class T> using SBits = std::conditional_t<sizeof(T) == 4, int32_t, int64_t>;

template <class T> inline Bits<T> bits(T x) { return std::bit_cast<Bits<T>>(x); }
template <class T> inline T from_bits(Bits<T> u) { return std::bit_cast<T>(u); }
inline float f32(uint32_t u) { return std::bit_cast<float>(u); }
inline double f64(uint64_t u) { return std::bit_cast<double>(u); }

// ---------------------------------------------------------------- checks

inline bool check_unary(const char* name, int n, const void* a, const void* r) {
  if (r == nullptr || n <= 0 || a == nullptr) {
    std::fprintf(stderr, "VML %s : Invalid parameter about src = %p, dst = %p, len = %d.\n", name,
                 a, r, n);
    return false;
  }
  return true;
}

inline bool check_binary(const char* name, int n, const void* a, const void* b, const void* r) {
  if (a == nullptr || b == nullptr || r == nullptr || n <= 0) {
    std::fprintf(stderr,
                 "VML %s : Invalid parameter about src1 = %p, src2 = %p, dst = %p, len = %d.\n",
                 name, a, b, r, n);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- frame shape

// How a function walks its arrays: blocks of `block` elements (0: none),
// entered while n - i >= block (or > block when `strict`), then single
// vectors while n - i >= lanes (or > lanes when `singles_strict`) when
// `singles`, then the scalar tail.
struct Shape {
  int block;
  bool strict;
  bool singles;
  bool singles_strict = false;
};

template <class T> constexpr Shape kStandard{4 * kLanes<T>, false, true};

// ---------------------------------------------------------------- unary

// K provides:
//   static T value(T x)             the vector kernel's result for one lane, or
//   static void vector(const T* x, T* y)  the results of one whole vector
//                                   (kernels built on processor operations);
//                                   it may return the vector's lane test as
//                                   a lane mask, which replaces flagged()
//                                   for the common path
//   kRolled                         optional: the vectors of a block one at
//                                   a time instead of interleaved
//   static bool flagged(T x)        the lane test (only if K::kHasLaneTest)
//   static T scalar(T x)            the scalar function of tails and flagged lanes
//   static T rare(T x)              optional: the kernel's own formula for the
//                                   lanes its test flags, used instead of scalar()
// Lanes are computed independently; value() and flagged() must give the
// result the kernel defines for a lane whatever the other lanes hold.
template <class T, class K>
inline T flagged_lane(T x) {
  if constexpr (requires { K::rare(x); }) return K::rare(x);
  else return K::scalar(x);
}

// The results of L elements (whole vectors) into y, flagged lanes included.
template <class T, class K, int L>
inline void unary_block(const T* a, T* y) {
  Bits<T> any = 0;
  if constexpr (requires { K::vector(a, y); }) {
    if constexpr (std::is_void_v<decltype(K::vector(a, y))>) {
      for (int j = 0; j < L; j += kLanes<T>) K::vector(a + j, y + j);
      if constexpr (K::kHasLaneTest)
        for (int j = 0; j < L; ++j) any |= K::flagged(a[j]) ? Bits<T>(1) : Bits<T>(0);
    } else {
      // The masks of the block's vectors, joined and reduced once. A
      // kernel that holds more constants than the registers keep across
      // interleaved vectors asks for one vector at a time (kRolled).
      using M = decltype(K::vector(a, y));
      M m = simd::zero<typename M::value_type>();
      if constexpr (requires { K::kRolled; }) {
#pragma GCC unroll 1
        for (int j = 0; j < L; j += kLanes<T>) m = simd::or_(m, K::vector(a + j, y + j));
      } else {
#pragma GCC unroll 8
        for (int j = 0; j < L; j += kLanes<T>) m = simd::or_(m, K::vector(a + j, y + j));
      }
      any = simd::maxv(simd::reinterpret<uint32_t>(m));
    }
  } else {
    // One pass computes each lane's value and its flag, so that a lane test
    // that needs intermediate results shares them with the value.
    for (int j = 0; j < L; ++j) {
      y[j] = K::value(a[j]);
      if constexpr (K::kHasLaneTest) any |= K::flagged(a[j]) ? Bits<T>(1) : Bits<T>(0);
    }
  }
  if constexpr (K::kHasLaneTest) {
    if (any) [[unlikely]] {
      for (int j = 0; j < L; ++j)
        if (K::flagged(a[j])) y[j] = flagged_lane<T, K>(a[j]);
    }
  }
}

template <class T, class K, int L>
inline void unary_step(const T* a, T* r) {
  // Inputs are read straight from a; results go to a local block that is
  // stored only at the end, so r may equal a.
  T y[L];
  unary_block<T, K, L>(a, y);
  std::memcpy(r, y, sizeof y);
}

template <class T, class K, Shape S>
inline void unary_frame(int n, const T* a, T* r) {
  constexpr int W = kLanes<T>;
  int i = 0;
  if constexpr (S.block > 0) {
    while (S.strict ? n - i > S.block : n - i >= S.block) {
      unary_step<T, K, S.block>(a + i, r + i);
      i += S.block;
    }
  }
  if constexpr (S.singles) {
    while (S.singles_strict ? n - i > W : n - i >= W) {
      unary_step<T, K, W>(a + i, r + i);
      i += W;
    }
  }
  for (; i < n; ++i) r[i] = K::scalar(a[i]);
}

// A checked unary entry: the argument check, then the frame.
template <class T, class K, Shape S = kStandard<T>>
inline void unary_entry(const char* name, int n, const T* a, T* r) {
  if (check_unary(name, n, a, r)) unary_frame<T, K, S>(n, a, r);
}

// ---------------------------------------------------------------- sine and cosine together

// The pair has its own check and fixed texts: a NULL pointer first, then the
// length.
inline bool check_sincos(int n, const void* a, const void* s, const void* c) {
  if (a == nullptr || s == nullptr || c == nullptr) {
    std::fwrite("VML : Null Pointer Exception.\n", 1, 30, stderr);
    return false;
  }
  if (n <= 0) {
    std::fwrite("VML : Invalid Length, please check your input.\n", 1, 47, stderr);
    return false;
  }
  return true;
}

// Two unary kernels on the same input: each step computes the first
// kernel's results (flagged lanes included), then the second's, from the
// inputs as read, and only then stores them to s and c; so s and c hold
// exactly what the two unary frames write, and either may be the input array.
template <class T, class K1, class K2, int L>
inline void unary2_step(const T* a, T* s, T* c) {
  T ys[L], yc[L];
  unary_block<T, K1, L>(a, ys);
  unary_block<T, K2, L>(a, yc);
  std::memcpy(s, ys, sizeof ys);
  std::memcpy(c, yc, sizeof yc);
}

template <class T, class K1, class K2, Shape S>
inline void unary2_frame(int n, const T* a, T* s, T* c) {
  constexpr int W = kLanes<T>;
  int i = 0;
  if constexpr (S.block > 0) {
    while (S.strict ? n - i > S.block : n - i >= S.block) {
      unary2_step<T, K1, K2, S.block>(a + i, s + i, c + i);
      i += S.block;
    }
  }
  if constexpr (S.singles) {
    while (S.singles_strict ? n - i > W : n - i >= W) {
      unary2_step<T, K1, K2, W>(a + i, s + i, c + i);
      i += W;
    }
  }
  for (; i < n; ++i) {
    const T x = a[i];
    s[i] = K1::scalar(x);
    c[i] = K2::scalar(x);
  }
}

// ---------------------------------------------------------------- two operands

// K provides value(x, y, odd) (odd: the lane's index within its vector is
// odd) or vector(x, y, out) for a whole vector, and flagged(x, y) and
// scalar(x, y) as for the unary frame. A kernel whose result depends on the
// lane's parity sets kUsesParity; its lanes are then visited in pairs so
// that the parity is a constant of the code.
template <class K>
constexpr bool uses_parity() {
  if constexpr (requires { K::kUsesParity; }) return K::kUsesParity;
  else return false;
}

template <class T, class K, int L>
inline void binary_step(const T* a, const T* b, T* r) {
  T y[L];
  Bits<T> any = 0;
  // One pass computes each lane's value and its flag, so that a kernel
  // whose lane test needs intermediate results computes them once.
  if constexpr (requires { K::vector(a, b, y); }) {
    for (int j = 0; j < L; j += kLanes<T>) K::vector(a + j, b + j, y + j);
    if constexpr (K::kHasLaneTest)
      for (int j = 0; j < L; ++j) any |= K::flagged(a[j], b[j]) ? Bits<T>(1) : Bits<T>(0);
  } else if constexpr (uses_parity<K>()) {
    for (int j = 0; j < L; j += 2) {
      y[j] = K::value(a[j], b[j], false);
      y[j + 1] = K::value(a[j + 1], b[j + 1], true);
      if constexpr (K::kHasLaneTest)
        any |= (K::flagged(a[j], b[j]) || K::flagged(a[j + 1], b[j + 1])) ? Bits<T>(1) : Bits<T>(0);
    }
  } else {
    for (int j = 0; j < L; ++j) {
      y[j] = K::value(a[j], b[j], false);
      if constexpr (K::kHasLaneTest) any |= K::flagged(a[j], b[j]) ? Bits<T>(1) : Bits<T>(0);
    }
  }
  if constexpr (K::kHasLaneTest) {
    if (any) [[unlikely]] {
      for (int j = 0; j < L; ++j)
        if (K::flagged(a[j], b[j])) y[j] = K::scalar(a[j], b[j]);
    }
  }
  std::memcpy(r, y, sizeof y);
}

template <class T, class K, Shape S>
inline void binary_frame(int n, const T* a, const T* b, T* r) {
  constexpr int W = kLanes<T>;
  int i = 0;
  if constexpr (S.block > 0) {
    while (S.strict ? n - i > S.block : n - i >= S.block) {
      binary_step<T, K, S.block>(a + i, b + i, r + i);
      i += S.block;
    }
  }
  if constexpr (S.singles) {
    while (S.singles_strict ? n - i > W : n - i >= W) {
      binary_step<T, K, W>(a + i, b + i, r + i);
      i += W;
    }
  }
  for (; i < n; ++i) r[i] = K::scalar(a[i], b[i]);
}

}  // namespace daxo::vml
