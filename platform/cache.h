// Level-1 data cache geometry that the memory-layout decisions assume (the
// line blocks of the FFT stages): addresses a whole multiple of the way size
// apart share one set, which holds `ways` lines.
#pragma once
#include <cstdint>

namespace daxo::simd {

inline constexpr std::uint64_t kCacheLineBytes = 64;
#if defined(__aarch64__)
// 64 KiB, 4 ways (Neoverse N2, V1, V2) and 128 KiB, 8 ways: 16 KiB per way.
inline constexpr std::uint64_t kL1WayBytes = 16384;
inline constexpr std::uint64_t kL1Ways = 4;
#else
// 48 KiB, 12 ways (and 32 KiB, 8 ways): 4 KiB per way.
inline constexpr std::uint64_t kL1WayBytes = 4096;
inline constexpr std::uint64_t kL1Ways = 12;
#endif

}  // namespace daxo::simd
