// AArch64: LD1/ST1/DUP and the structure loads LD2..LD4 / ST2..ST4.
#pragma once
#include "platform/ops/load_store.h"

namespace daxo::simd {

// Binds vector load, store and broadcast operations to AArch64 instructions. These cover
// full-width and half-width moves, lane access, the de-interleaving structure loads LD2 to LD4
// with their interleaving stores, and a few paired or post-indexed forms written as inline
// assembly. Full loads and stores move 16 bytes and the half forms move 8. The assembly forms bind
// values to named registers or describe exact memory operands, so the compiler neither copies a
// register group nor loses track of the bytes touched. store4_next picks one of eight fixed
// register quads through the Quad specializations and advances the caller's pointer.
inline Vec<std::int8_t> load(const std::int8_t* p) noexcept { return {vld1q_s8(p)}; }
inline Vec<std::uint8_t> load(const std::uint8_t* p) noexcept { return {vld1q_u8(p)}; }
inline Vec<std::int16_t> load(const std::int16_t* p) noexcept { return {vld1q_s16(p)}; }
inline Vec<std::uint16_t> load(const std::uint16_t* p) noexcept { return {vld1q_u16(p)}; }
inline Vec<std::int32_t> load(const std::int32_t* p) noexcept { return {vld1q_s32(p)}; }
inline Vec<std::uint32_t> load(const std::uint32_t* p) noexcept { return {vld1q_u32(p)}; }
inline Vec<std::int64_t> load(const std::int64_t* p) noexcept { return {vld1q_s64(p)}; }
inline Vec<std::uint64_t> load(const std::uint64_t* p) noexcept { return {vld1q_u64(p)}; }
inline Vec<float> load(const float* p) noexcept { return {vld1q_f32(p)}; }
inline Vec<double> load(const double* p) noexcept { return {vld1q_f64(p)}; }
// Half lanes go through uint16 loads and a bit reinterpret, so the 16-bit patterns are carried
// over unchanged, NaN payloads included.
inline Vec<half> load(const half* p) noexcept { return {vreinterpretq_f16_u16(vld1q_u16(reinterpret_cast<const std::uint16_t*>(p)))}; }

inline void store(std::int8_t* p, Vec<std::int8_t> a) noexcept { vst1q_s8(p, a.v); }
inline void store(std::uint8_t* p, Vec<std::uint8_t> a) noexcept { vst1q_u8(p, a.v); }
inline void store(std::int16_t* p, Vec<std::int16_t> a) noexcept { vst1q_s16(p, a.v); }
inline void store(std::uint16_t* p, Vec<std::uint16_t> a) noexcept { vst1q_u16(p, a.v); }
inline void store(std::int32_t* p, Vec<std::int32_t> a) noexcept { vst1q_s32(p, a.v); }
inline void store(std::uint32_t* p, Vec<std::uint32_t> a) noexcept { vst1q_u32(p, a.v); }
inline void store(std::int64_t* p, Vec<std::int64_t> a) noexcept { vst1q_s64(p, a.v); }
inline void store(std::uint64_t* p, Vec<std::uint64_t> a) noexcept { vst1q_u64(p, a.v); }
inline void store(float* p, Vec<float> a) noexcept { vst1q_f32(p, a.v); }
inline void store(double* p, Vec<double> a) noexcept { vst1q_f64(p, a.v); }
inline void store(half* p, Vec<half> a) noexcept { vst1q_u16(reinterpret_cast<std::uint16_t*>(p), vreinterpretq_u16_f16(a.v)); }

// STNP: a pair store with the non-temporal hint (no alignment needed).
// Ordinary ordering rules apply to it, so stream_fence() is only a
// compiler barrier here.
template <class T> requires std::is_same_v<T, float> || std::is_same_v<T, double>
inline void store_pair_stream(T* p, Vec<T> a, Vec<T> b) noexcept {
  // Writes 32 bytes: a goes to p[0..lanes-1] and b right after it. The asm names no memory
  // operand, so the memory clobber stands in for that write and keeps the compiler from moving
  // other loads and stores across it.
  __asm__ __volatile__("stnp %q1, %q2, [%0]" : : "r"(p), "w"(a.v), "w"(b.v) : "memory");
}

// LDP / STP of two d registers (16 bytes; each loaded high half zero) or
// of two q registers (32 bytes): one access for two neighbouring vectors.
// Written out because the compiler does not pair the 64-bit loads (a load
// that clears the high half is not a plain move for it).  The "Ump" operand
// is the first vector's memory (its mode gives the pair's offset range),
// the "m" operand the second's, so the compiler sees every byte touched.
inline Vec2<float> load_lo_pair(const float* p) noexcept {
  // Reads 16 bytes: p[0] and p[1] go to lanes 0-1 of the first vector and p[2] and p[3] to the
  // second. Lanes 2-3 of both are zero, because writing a d register clears the rest of the q
  // register.
  Vec2<float> r;
  __asm__("ldp %d0, %d1, %2"
          : "=w"(r.v[0].v), "=w"(r.v[1].v)
          : "Ump"(*reinterpret_cast<const float32x2_t*>(p)), "m"(*reinterpret_cast<const float32x2_t*>(p + 2)));
  return r;
}
// Writes only lanes 0-1 of a to p[0..1] and lanes 0-1 of b to p[2..3]; the upper lanes of both are
// ignored.
inline void store_lo_pair(float* p, Vec<float> a, Vec<float> b) noexcept {
  __asm__("stp %d2, %d3, %0"
          : "=Ump"(*reinterpret_cast<float32x2_t*>(p)), "=m"(*reinterpret_cast<float32x2_t*>(p + 2))
          : "w"(a.v), "w"(b.v));
}
template <class T> requires std::is_same_v<T, float> || std::is_same_v<T, double>
inline Vec2<T> load_pair(const T* p) noexcept {
  using Q = decltype(Vec<T>::v);
  // Reads 2 x lanes elements, 32 bytes in all: for float, p[0..3] goes into the first vector and
  // p[4..7] into the second.
  Vec2<T> r;
  __asm__("ldp %q0, %q1, %2"
          : "=w"(r.v[0].v), "=w"(r.v[1].v)
          : "Ump"(*reinterpret_cast<const Q*>(p)), "m"(*reinterpret_cast<const Q*>(p + Vec<T>::lanes)));
  return r;
}
template <class T> requires std::is_same_v<T, float> || std::is_same_v<T, double>
inline void store_pair(T* p, Vec<T> a, Vec<T> b) noexcept {
  using Q = decltype(Vec<T>::v);
  // Writes a to p[0..lanes-1] and b to the next lanes elements, 32 bytes as a single STP.
  __asm__("stp %q2, %q3, %0"
          : "=Ump"(*reinterpret_cast<Q*>(p)), "=m"(*reinterpret_cast<Q*>(p + Vec<T>::lanes))
          : "w"(a.v), "w"(b.v));
}

// Broadcasts x to every lane.
inline Vec<std::int8_t> dup(std::int8_t x) noexcept { return {vdupq_n_s8(x)}; }
inline Vec<std::uint8_t> dup(std::uint8_t x) noexcept { return {vdupq_n_u8(x)}; }
inline Vec<std::int16_t> dup(std::int16_t x) noexcept { return {vdupq_n_s16(x)}; }
inline Vec<std::uint16_t> dup(std::uint16_t x) noexcept { return {vdupq_n_u16(x)}; }
inline Vec<std::int32_t> dup(std::int32_t x) noexcept { return {vdupq_n_s32(x)}; }
inline Vec<std::uint32_t> dup(std::uint32_t x) noexcept { return {vdupq_n_u32(x)}; }
inline Vec<std::int64_t> dup(std::int64_t x) noexcept { return {vdupq_n_s64(x)}; }
inline Vec<std::uint64_t> dup(std::uint64_t x) noexcept { return {vdupq_n_u64(x)}; }
inline Vec<float> dup(float x) noexcept { return {vdupq_n_f32(x)}; }
inline Vec<double> dup(double x) noexcept { return {vdupq_n_f64(x)}; }

// Reads only 8 bytes (2 floats, 8 bytes or 4 int16) and zeroes the high half, so it does not read
// past an 8-byte tail the way a 16-byte load would; store_lo likewise writes only 8 bytes.
inline Vec<float> load_lo(const float* p) noexcept { return {vcombine_f32(vld1_f32(p), vdup_n_f32(0))}; }
inline Vec<std::uint8_t> load_lo(const std::uint8_t* p) noexcept { return {vcombine_u8(vld1_u8(p), vdup_n_u8(0))}; }
inline Vec<std::int16_t> load_lo(const std::int16_t* p) noexcept { return {vcombine_s16(vld1_s16(p), vdup_n_s16(0))}; }
inline void store_lo(float* p, Vec<float> a) noexcept { vst1_f32(p, vget_low_f32(a.v)); }
inline void store_lo(std::uint8_t* p, Vec<std::uint8_t> a) noexcept { vst1_u8(p, vget_low_u8(a.v)); }
inline void store_lo(std::int16_t* p, Vec<std::int16_t> a) noexcept { vst1_s16(p, vget_low_s16(a.v)); }

template <int I> inline float get_lane(Vec<float> a) noexcept { return vgetq_lane_f32(a.v, I); }
template <int I> inline double get_lane(Vec<double> a) noexcept { return vgetq_lane_f64(a.v, I); }
template <int I> inline Vec<float> set_lane(Vec<float> a, float x) noexcept { return {vsetq_lane_f32(x, a.v, I)}; }
template <int I> inline Vec<double> set_lane(Vec<double> a, double x) noexcept { return {vsetq_lane_f64(x, a.v, I)}; }
template <int I> inline Vec<float> dup_lane(Vec<float> a) noexcept { return {vdupq_laneq_f32(a.v, I)}; }
template <int I> inline Vec<double> dup_lane(Vec<double> a) noexcept { return {vdupq_laneq_f64(a.v, I)}; }

// LD2 de-interleaves 2 x lanes elements: for float, p[0..7] splits into v[0] = p0, p2, p4, p6 and
// v[1] = p1, p3, p5, p7. load3 and load4 do the same with strides 3 and 4, so 48 bytes of packed
// three-channel data become three planes.
inline Vec2<float> load2(const float* p) noexcept { float32x4x2_t r = vld2q_f32(p); return {{{r.val[0]}, {r.val[1]}}}; }
inline Vec2<double> load2(const double* p) noexcept { float64x2x2_t r = vld2q_f64(p); return {{{r.val[0]}, {r.val[1]}}}; }
inline Vec2<std::int16_t> load2(const std::int16_t* p) noexcept { int16x8x2_t r = vld2q_s16(p); return {{{r.val[0]}, {r.val[1]}}}; }
inline Vec2<std::int32_t> load2(const std::int32_t* p) noexcept { int32x4x2_t r = vld2q_s32(p); return {{{r.val[0]}, {r.val[1]}}}; }
inline Vec3<std::uint8_t> load3(const std::uint8_t* p) noexcept { uint8x16x3_t r = vld3q_u8(p); return {{{r.val[0]}, {r.val[1]}, {r.val[2]}}}; }
inline Vec3<float> load3(const float* p) noexcept { float32x4x3_t r = vld3q_f32(p); return {{{r.val[0]}, {r.val[1]}, {r.val[2]}}}; }
inline Vec3<std::int16_t> load3(const std::int16_t* p) noexcept { int16x8x3_t r = vld3q_s16(p); return {{{r.val[0]}, {r.val[1]}, {r.val[2]}}}; }
inline Vec4<std::uint8_t> load4(const std::uint8_t* p) noexcept { uint8x16x4_t r = vld4q_u8(p); return {{{r.val[0]}, {r.val[1]}, {r.val[2]}, {r.val[3]}}}; }
inline Vec4<float> load4(const float* p) noexcept { float32x4x4_t r = vld4q_f32(p); return {{{r.val[0]}, {r.val[1]}, {r.val[2]}, {r.val[3]}}}; }
inline Vec4<double> load4(const double* p) noexcept { float64x2x4_t r = vld4q_f64(p); return {{{r.val[0]}, {r.val[1]}, {r.val[2]}, {r.val[3]}}}; }
// ST4 of doubles from four fixed registers: GCC 12 assembles the register
// list of vst4q_f64 from separately computed values through copies or the
// stack, while values bound to v28..v31 are computed in place. The "Q"
// operand is the 64 bytes written (one base register, no offset).
inline void store4(double* p, Vec4<double> a) noexcept {
  // Writes 8 doubles interleaved: lane k of a.v[j] goes to p[4k + j], so memory holds a.v[0][0],
  // a.v[1][0], a.v[2][0], a.v[3][0], a.v[0][1] and so on.
  register float64x2_t r0 __asm__("v28") = a.v[0].v;
  register float64x2_t r1 __asm__("v29") = a.v[1].v;
  register float64x2_t r2 __asm__("v30") = a.v[2].v;
  register float64x2_t r3 __asm__("v31") = a.v[3].v;
  __asm__("st4 {v28.2d - v31.2d}, %0"
          : "=Q"(*reinterpret_cast<double(*)[8]>(p))
          : "w"(r0), "w"(r1), "w"(r2), "w"(r3));
}
// ST4 of doubles, post-indexed, from the register quad of Bank
// (v[4 Bank] .. v[4 Bank + 3]): values computed in the quad their store
// reads need no copies (GCC 12 otherwise assembles a quad through copies or
// the stack). The pointer is the asm's address register; the memory
// clobber stands for the 64 bytes written.
namespace neon {
// Each expansion defines Quad<B> with a store that binds the four values to that bank's registers
// and runs a post-indexed ST4. The ST4 adds 64 to p after writing, so successive calls fill
// consecutive 8-double blocks.
#define DAXO_NEON_QUAD(B, R0, R1, R2, R3)                                                           \
  template <> struct Quad<B> {                                                                   \
    static void store(double*& p, Vec4<double> a) noexcept {                                   \
      register float64x2_t r0 __asm__(R0) = a.v[0].v, r1 __asm__(R1) = a.v[1].v;                 \
      register float64x2_t r2 __asm__(R2) = a.v[2].v, r3 __asm__(R3) = a.v[3].v;                 \
      __asm__ __volatile__("st4 {" R0 ".2d - " R3 ".2d}, [%0], #64"                              \
                           : "+r"(p) : "w"(r0), "w"(r1), "w"(r2), "w"(r3) : "memory");           \
    }                                                                                            \
  };
// Declared only: the eight specializations below cover banks 0..7, so any other Bank names an
// incomplete type and fails to compile.
template <int B> struct Quad;
DAXO_NEON_QUAD(0, "v0", "v1", "v2", "v3")
DAXO_NEON_QUAD(1, "v4", "v5", "v6", "v7")
DAXO_NEON_QUAD(2, "v8", "v9", "v10", "v11")
DAXO_NEON_QUAD(3, "v12", "v13", "v14", "v15")
DAXO_NEON_QUAD(4, "v16", "v17", "v18", "v19")
DAXO_NEON_QUAD(5, "v20", "v21", "v22", "v23")
DAXO_NEON_QUAD(6, "v24", "v25", "v26", "v27")
DAXO_NEON_QUAD(7, "v28", "v29", "v30", "v31")
#undef DAXO_NEON_QUAD
}  // namespace neon
// Under AAPCS64 the low 64 bits of v8..v15 are callee-saved, so using bank 2 or 3 makes the
// enclosing function save and restore them.
template <int Bank> inline void store4_next(double*& p, Vec4<double> a) noexcept { neon::Quad<Bank>::store(p, a); }
// See ops/load_store.h.
template <class T> inline void materialize(Vec<T>& a) noexcept { __asm__ __volatile__("" : "+w"(a.v)); }
// ST2 interleaves: p[2k] = lane k of v[0] and p[2k + 1] = lane k of v[1], 32 bytes in all for
// float or double; store3 and store4 interleave with strides 3 and 4.
inline void store2(float* p, Vec2<float> a) noexcept { vst2q_f32(p, (float32x4x2_t{{a.v[0].v, a.v[1].v}})); }
inline void store2(double* p, Vec2<double> a) noexcept { vst2q_f64(p, (float64x2x2_t{{a.v[0].v, a.v[1].v}})); }
inline void store2(std::int16_t* p, Vec2<std::int16_t> a) noexcept { vst2q_s16(p, (int16x8x2_t{{a.v[0].v, a.v[1].v}})); }
inline void store2(std::int32_t* p, Vec2<std::int32_t> a) noexcept { vst2q_s32(p, (int32x4x2_t{{a.v[0].v, a.v[1].v}})); }
inline void store3(std::uint8_t* p, Vec3<std::uint8_t> a) noexcept { vst3q_u8(p, (uint8x16x3_t{{a.v[0].v, a.v[1].v, a.v[2].v}})); }
inline void store3(float* p, Vec3<float> a) noexcept { vst3q_f32(p, (float32x4x3_t{{a.v[0].v, a.v[1].v, a.v[2].v}})); }
inline void store4(std::uint8_t* p, Vec4<std::uint8_t> a) noexcept { vst4q_u8(p, (uint8x16x4_t{{a.v[0].v, a.v[1].v, a.v[2].v, a.v[3].v}})); }
inline void store4(float* p, Vec4<float> a) noexcept { vst4q_f32(p, (float32x4x4_t{{a.v[0].v, a.v[1].v, a.v[2].v, a.v[3].v}})); }

// Same de-interleaving as the earlier load3 and load4, for uint16 and uint32 lanes; for uint16,
// load3 reads 24 elements and load4 reads 32.
inline Vec3<std::uint16_t> load3(const std::uint16_t* p) noexcept { uint16x8x3_t r = vld3q_u16(p); return {{{r.val[0]}, {r.val[1]}, {r.val[2]}}}; }
inline Vec3<std::uint32_t> load3(const std::uint32_t* p) noexcept { uint32x4x3_t r = vld3q_u32(p); return {{{r.val[0]}, {r.val[1]}, {r.val[2]}}}; }
inline Vec4<std::uint16_t> load4(const std::uint16_t* p) noexcept { uint16x8x4_t r = vld4q_u16(p); return {{{r.val[0]}, {r.val[1]}, {r.val[2]}, {r.val[3]}}}; }
inline Vec4<std::uint32_t> load4(const std::uint32_t* p) noexcept { uint32x4x4_t r = vld4q_u32(p); return {{{r.val[0]}, {r.val[1]}, {r.val[2]}, {r.val[3]}}}; }
inline void store3(std::uint16_t* p, Vec3<std::uint16_t> a) noexcept { vst3q_u16(p, (uint16x8x3_t{{a.v[0].v, a.v[1].v, a.v[2].v}})); }
inline void store3(std::uint32_t* p, Vec3<std::uint32_t> a) noexcept { vst3q_u32(p, (uint32x4x3_t{{a.v[0].v, a.v[1].v, a.v[2].v}})); }
inline void store4(std::uint16_t* p, Vec4<std::uint16_t> a) noexcept { vst4q_u16(p, (uint16x8x4_t{{a.v[0].v, a.v[1].v, a.v[2].v, a.v[3].v}})); }
inline void store4(std::uint32_t* p, Vec4<std::uint32_t> a) noexcept { vst4q_u32(p, (uint32x4x4_t{{a.v[0].v, a.v[1].v, a.v[2].v, a.v[3].v}})); }

}  // namespace daxo::simd
