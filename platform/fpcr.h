// Per-thread floating-point control: flush-to-zero and rounding direction.
//
// AArch64: FPCR. FZ is bit 24 (flushes subnormal inputs and outputs of
// single and double precision arithmetic); RMode is bits 23..22
// (00 nearest-even, 01 toward +inf, 10 toward -inf, 11 toward zero).
// x86-64: MXCSR. Arm's FZ maps to FTZ (bit 15) together with DAZ (bit 6),
// because FZ flushes both inputs and outputs; RMode maps to RC (bits 14..13),
// and the x87 control word is kept in step through <cfenv> so that long
// double code sees the same direction.
// Every function changes only the named field and keeps every other bit.
#pragma once
#include <cfenv>
#include <cstdint>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace daxo::simd {

// Encoded as FPCR.RMode.
enum class RoundMode : unsigned { nearest = 0, up = 1, down = 2, toward_zero = 3 };

// The whole control word: FPCR on AArch64, MXCSR on x86-64.
inline std::uint64_t get_fp_control() noexcept {
#if defined(__aarch64__)
  std::uint64_t v;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(v));
  return v;
#elif defined(__x86_64__)
  return _mm_getcsr();
#else
  return 0;
#endif
}

inline void set_fp_control(std::uint64_t v) noexcept {
#if defined(__aarch64__)
  __asm__ __volatile__("msr fpcr, %0" : : "r"(v) : "memory");
#elif defined(__x86_64__)
  _mm_setcsr(static_cast<unsigned>(v));
#else
  (void)v;
#endif
}

#if defined(__aarch64__)
inline constexpr std::uint64_t fp_control_flush_bits = std::uint64_t{1} << 24;
// FPCR holds no status: the sticky exception flags live in FPSR.
inline constexpr std::uint64_t fp_control_status_bits = 0;
#else
inline constexpr std::uint64_t fp_control_flush_bits = (1u << 15) | (1u << 6);
// MXCSR bits 5..0 are the sticky exception flags, not controls.
inline constexpr std::uint64_t fp_control_status_bits = 0x3f;
#endif

inline bool get_flush_to_zero() noexcept {
#if defined(__aarch64__)
  return (get_fp_control() & fp_control_flush_bits) != 0;
#elif defined(__x86_64__)
  // Both FTZ and DAZ together model FZ; either one alone already flushes.
  return (get_fp_control() & fp_control_flush_bits) != 0;
#else
  return false;
#endif
}

inline void set_flush_to_zero(bool on) noexcept {
  std::uint64_t v = get_fp_control();
  v = on ? (v | fp_control_flush_bits) : (v & ~fp_control_flush_bits);
  set_fp_control(v);
}

inline RoundMode get_round_mode() noexcept {
#if defined(__aarch64__)
  return static_cast<RoundMode>((get_fp_control() >> 22) & 3u);
#elif defined(__x86_64__)
  // MXCSR.RC: 00 nearest, 01 down, 10 up, 11 toward zero.
  switch ((get_fp_control() >> 13) & 3u) {
    case 0: return RoundMode::nearest;
    case 1: return RoundMode::down;
    case 2: return RoundMode::up;
    default: return RoundMode::toward_zero;
  }
#else
  switch (std::fegetround()) {
    case FE_UPWARD: return RoundMode::up;
    case FE_DOWNWARD: return RoundMode::down;
    case FE_TOWARDZERO: return RoundMode::toward_zero;
    default: return RoundMode::nearest;
  }
#endif
}

inline void set_round_mode(RoundMode m) noexcept {
#if defined(__aarch64__)
  std::uint64_t v = get_fp_control();
  v = (v & ~(std::uint64_t{3} << 22)) | (std::uint64_t(m) << 22);
  set_fp_control(v);
#else
  // fesetround sets MXCSR.RC and the x87 control word and keeps everything else.
  switch (m) {
    case RoundMode::nearest: std::fesetround(FE_TONEAREST); break;
    case RoundMode::up: std::fesetround(FE_UPWARD); break;
    case RoundMode::down: std::fesetround(FE_DOWNWARD); break;
    case RoundMode::toward_zero: std::fesetround(FE_TOWARDZERO); break;
  }
#endif
}

// Sets a rounding direction for a scope, then restores the rounding direction
// and every control bit exactly as they were on entry.
class ScopedRoundMode {
 public:
  explicit ScopedRoundMode(RoundMode m) noexcept
      : saved_(get_fp_control()), saved_mode_(get_round_mode()) {
    set_round_mode(m);
  }
  ~ScopedRoundMode() {
    set_round_mode(saved_mode_);
    // Exception flags raised inside the scope stay raised.
    set_fp_control((saved_ & ~fp_control_status_bits) | (get_fp_control() & fp_control_status_bits));
  }
  ScopedRoundMode(const ScopedRoundMode&) = delete;
  ScopedRoundMode& operator=(const ScopedRoundMode&) = delete;

 private:
  std::uint64_t saved_;
  RoundMode saved_mode_;
};

// Round-to-nearest for the scope of an Init, whatever direction the caller
// has set: the tables, plans and constants a record keeps are computed in it,
// so a record never depends on the direction in force when it was made. On
// every exit the caller's direction and controls come back.
class ScopedNearest : public ScopedRoundMode {
 public:
  ScopedNearest() noexcept : ScopedRoundMode(RoundMode::nearest) {}
};

// Sets flush-to-zero for a scope and restores the previous setting.
class ScopedFlushToZero {
 public:
  explicit ScopedFlushToZero(bool on) noexcept : saved_(get_flush_to_zero()) {
    set_flush_to_zero(on);
  }
  ~ScopedFlushToZero() { set_flush_to_zero(saved_); }
  ScopedFlushToZero(const ScopedFlushToZero&) = delete;
  ScopedFlushToZero& operator=(const ScopedFlushToZero&) = delete;

 private:
  bool saved_;
};

}  // namespace daxo::simd
