// Software prefetch hints. A hint never faults, so the address may lie past
// the end of an array; it is taken as an integer for that reason. The hints
// are always inlined: GCC counts a function that holds only a prefetch as
// free of side effects and deletes calls of it that were not inlined early.
#pragma once
#include <cstdint>

namespace daxo::simd {

// Streaming read into level 1: data that is read once and not reused.
// AArch64: PRFM PLDL1STRM. x86-64: PREFETCHT0 — the non-temporal form
// (PREFETCHNTA) skips the outer caches there and measured 30–40% slower on
// long streams, while the hint changes no result on either processor.
[[gnu::always_inline]] inline void prefetch_stream_l1(std::uintptr_t address) noexcept {
#if defined(__aarch64__)
  __builtin_prefetch(reinterpret_cast<const void*>(address), 0, 0);
#else
  __builtin_prefetch(reinterpret_cast<const void*>(address), 0, 3);
#endif
}

// Streaming write into level 1: a destination written once. AArch64: PRFM
// PSTL1STRM. x86-64: the write form of the hint (PREFETCHW where the
// processor has it, else PREFETCHT0).
[[gnu::always_inline]] inline void prefetch_stream_store_l1(std::uintptr_t address) noexcept {
#if defined(__aarch64__)
  __builtin_prefetch(reinterpret_cast<const void*>(address), 1, 0);
#else
  __builtin_prefetch(reinterpret_cast<const void*>(address), 1, 3);
#endif
}

}  // namespace daxo::simd
