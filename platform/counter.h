// Free-running tick counter of the processor.
#pragma once
#include <cstdint>
#if defined(__aarch64__)
#elif defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace daxo::simd {

// AArch64: CNTVCT_EL0, read directly without a preceding ISB, so the read may
// be reordered with neighbouring instructions (callers only want a cheap
// timestamp). x86-64: the time-stamp counter (RDTSC).
inline std::uint64_t read_virtual_counter() noexcept {
#if defined(__aarch64__)
  std::uint64_t v;
  __asm__ __volatile__("mrs %0, cntvct_el0" : "=r"(v));
  return v;
#elif defined(__x86_64__)
  return __rdtsc();
#else
  return 0;
#endif
}

// Frequency of the counter above in Hz (CNTFRQ_EL0); 0 where the processor
// does not publish it (x86-64).
inline std::uint64_t virtual_counter_frequency() noexcept {
#if defined(__aarch64__)
  std::uint64_t v;
  __asm__ __volatile__("mrs %0, cntfrq_el0" : "=r"(v));
  return v;
#else
  return 0;
#endif
}

}  // namespace daxo::simd
