// pack24.h - the packed 24-bit element types: three bytes per element, least
// significant first, no padding, no alignment; Daxo24s is two's complement.
#pragma once

#include <cstdint>

#include "daxo_core.h"

namespace daxo::sig {

// Element i of a packed array, widened to 32 bits (zero- or sign-extended
// from bit 23). Reads exactly the element's three bytes.
inline uint32_t load24(const Daxo24u& e) noexcept {
    return uint32_t(e.b[0]) | (uint32_t(e.b[1]) << 8) | (uint32_t(e.b[2]) << 16);
}
inline int32_t load24(const Daxo24s& e) noexcept {
    const uint32_t u = uint32_t(e.b[0]) | (uint32_t(e.b[1]) << 8) | (uint32_t(e.b[2]) << 16);
    return int32_t(u ^ 0x800000u) - 0x800000;  // sign extension from bit 23
}

// Store the low 24 bits of r (two's complement for negative values).
template <class E>
inline E make24(int32_t r) noexcept {
    const uint32_t u = uint32_t(r);
    return E{{uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16)}};
}

// Ranges of the packed types, for saturation.
struct Range24u {
    static constexpr int32_t lo = 0, hi = 0xFFFFFF;
};
struct Range24s {
    static constexpr int32_t lo = -0x800000, hi = 0x7FFFFF;
};

}  // namespace daxo::sig
