// Small vector helpers shared by the kernels written on processor
// operations: constants, bit views and table reads by lane.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/simd.h"

namespace daxo::vml::vec {

using simd::Vec;
using F = Vec<float>;
using D = Vec<double>;
using U32 = Vec<uint32_t>;
using U64 = Vec<uint64_t>;
using I32 = Vec<int32_t>;
using I64 = Vec<int64_t>;

inline F splat(float x) { return simd::dup(x); }
inline D splat(double x) { return simd::dup(x); }
inline U32 splat(uint32_t x) { return simd::dup(x); }
inline U64 splat(uint64_t x) { return simd::dup(x); }
inline I32 splat(int32_t x) { return simd::dup(x); }
inline I64 splat(int64_t x) { return simd::dup(x); }

// The bit patterns of a vector's lanes and back.
inline U32 ubits(F x) { return simd::reinterpret<uint32_t>(x); }
inline U64 ubits(D x) { return simd::reinterpret<uint64_t>(x); }
inline F as_f(U32 u) { return simd::reinterpret<float>(u); }
inline D as_d(U64 u) { return simd::reinterpret<double>(u); }
inline I32 sbits(F x) { return simd::reinterpret<int32_t>(x); }
inline I64 sbits(D x) { return simd::reinterpret<int64_t>(x); }

// x AND m on the bit patterns of the lanes.
inline F and_bits(F x, uint32_t m) { return as_f(simd::and_(ubits(x), splat(m))); }
inline D and_bits(D x, uint64_t m) { return as_d(simd::and_(ubits(x), splat(m))); }

// The table entries p0[0] and p1[0] as the two lanes of a vector.
inline D load_pair(const double* p0, const double* p1) {
  return simd::set_lane<1>(simd::dup(*p0), *p1);
}

// The double `o` bytes from `base` (table offsets computed in the vector
// registers already scaled, so that no lane needs a shift of its own).
inline const double* at_bytes(const void* base, std::ptrdiff_t o) {
  return reinterpret_cast<const double*>(static_cast<const char*>(base) + o);
}

}  // namespace daxo::vml::vec
