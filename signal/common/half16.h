// half16.h - IEEE binary16 <-> binary32 conversions with an explicit
// rounding direction, on the bit patterns (no floating-point environment is
// read or changed, and subnormals are never flushed).
#pragma once

#include <bit>
#include <cstdint>

namespace daxo::sig {

enum class HalfRound { TowardZero, NearestEven };

// binary32 -> binary16. Finite values round in the chosen direction: toward
// zero never leaves the finite range (65504 at most); to nearest, magnitudes
// from 65520 become infinities. Infinities stay infinite; a NaN becomes a
// quiet NaN with the sign and the top ten payload bits.
template <HalfRound R>
inline uint16_t float_to_half(float f) noexcept {
    const uint32_t b = std::bit_cast<uint32_t>(f);
    const uint32_t sign = (b >> 16) & 0x8000u;
    const uint32_t a = b & 0x7FFFFFFFu;
    if (a >= 0x7F800000u)  // infinity or NaN
        return uint16_t(sign | 0x7C00u | (a > 0x7F800000u ? 0x0200u | ((a >> 13) & 0x3FFu) : 0u));
    // Magnitude a = m * 2^(E-150) with E the biased exponent and m the
    // significand with its leading one (E >= 1). In units of the half result
    // (2^-24 for subnormal halves, 2^(E-127-10) for normal ones) the kept
    // part is m >> s; the s dropped bits decide the rounding.
    const uint32_t E = a >> 23;
    uint32_t h, rem, halfway;
    if (E >= 113) {  // normal half range (or overflow): drop 13 bits
        h = (a >> 13) - (112u << 10);
        rem = a & 0x1FFFu;
        halfway = 0x1000u;
    } else if (E >= 90) {  // subnormal half: shift 126 - E in 14 .. 36
        const uint32_t m = (a & 0x7FFFFFu) | 0x800000u;
        const uint32_t s = 126u - E;
        if (s >= 32) {
            h = 0;
            rem = m;  // m < 2^24 <= halfway
            halfway = 0xFFFFFFFFu;
        } else {
            h = m >> s;
            rem = m & ((1u << s) - 1u);
            halfway = 1u << (s - 1u);
        }
    } else {  // below 2^-37 (float subnormals included): far below 2^-25
        h = 0;
        rem = a;
        halfway = a + 1u;
    }
    if constexpr (R == HalfRound::NearestEven) {
        h += (rem > halfway || (rem == halfway && (h & 1u))) ? 1u : 0u;
        if (h > 0x7C00u) h = 0x7C00u;  // overflow: infinity
    } else {
        if (h >= 0x7C00u) h = 0x7BFFu;  // the largest finite half
    }
    return uint16_t(sign | h);
}

// binary16 -> binary32, exact; a NaN becomes a quiet NaN of the same sign
// and payload.
inline float half_to_float(uint16_t hb) noexcept {
    const uint32_t sign = uint32_t(hb & 0x8000u) << 16;
    const uint32_t e = (hb >> 10) & 0x1Fu;
    const uint32_t m = hb & 0x3FFu;
    uint32_t bits;
    if (e == 0x1F) {
        bits = sign | 0x7F800000u | (m << 13) | (m ? 0x400000u : 0u);
    } else if (e != 0) {
        bits = sign | ((e + 112u) << 23) | (m << 13);
    } else if (m == 0) {
        bits = sign;
    } else {
        // Subnormal half m * 2^-24: normalise m (1 .. 1023) into a float.
        const int lz = std::countl_zero(m) - 21;  // shifts to bring bit 10 up
        const uint32_t mn = (m << lz) & 0x3FFu;
        bits = sign | (uint32_t(113 - lz) << 23) | (mn << 13);
    }
    return std::bit_cast<float>(bits);
}

}  // namespace daxo::sig
