// columns.h - database column conventions shared by the hashes and the
// aggregates: the null-mask walker and the XXH64 pieces.
//
// Null mask: one byte per row, non-zero = NULL (skipped); a NULL mask means
// no row is NULL. The walker reads eight mask bytes as one 64-bit word and
// takes a block whose word is zero whole, the others row by row, then the
// last len mod 8 rows singly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "daxo_signal.h"

namespace daxo::sig::columns {

using idx = std::ptrdiff_t;

// f(i) for every row i that is not NULL, in increasing order.
template <class F> inline void for_each_row(idx len, const uint8_t* mask, F&& f) noexcept {
    if (!mask) {
        for (idx i = 0; i < len; ++i) f(i);
        return;
    }
    idx i = 0;
    for (; i + 8 <= len; i += 8) {
        uint64_t w;
        std::memcpy(&w, mask + i, 8);
        if (w == 0) {
            for (idx j = 0; j < 8; ++j) f(i + j);
        } else {
            for (idx j = 0; j < 8; ++j)
                if (mask[i + j] == 0) f(i + j);
        }
    }
    for (; i < len; ++i)
        if (mask[i] == 0) f(i);
}

// ---- XXH64 (seed 0) -----------------------------------------------------------
inline constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
inline constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
inline constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
inline constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
inline constexpr uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

constexpr uint64_t rotl64(uint64_t x, int r) noexcept { return (x << r) | (x >> (64 - r)); }

// The accumulator step: acc + lane·P2, rotated by 31, times P1.
constexpr uint64_t xxh_round(uint64_t acc, uint64_t lane) noexcept { return rotl64(acc + lane * kPrime2, 31) * kPrime1; }

// Lanes are little-endian, as both supported processors store them.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "little-endian lanes");
inline uint64_t read_le64(const uint8_t* p) noexcept {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
inline uint64_t read_le32(const uint8_t* p) noexcept {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The published XXH64 with seed 0 of the n bytes at p.
inline uint64_t xxh64_bytes(const uint8_t* p, idx n) noexcept {
    const uint8_t* const end = p + n;
    uint64_t h;
    if (n >= 32) {
        uint64_t v1 = kPrime1 + kPrime2, v2 = kPrime2, v3 = 0, v4 = 0 - kPrime1;
        for (; end - p >= 32; p += 32) {
            v1 = xxh_round(v1, read_le64(p));
            v2 = xxh_round(v2, read_le64(p + 8));
            v3 = xxh_round(v3, read_le64(p + 16));
            v4 = xxh_round(v4, read_le64(p + 24));
        }
        h = rotl64(v1, 1) + rotl64(v2, 7) + rotl64(v3, 12) + rotl64(v4, 18);
        for (uint64_t v : {v1, v2, v3, v4}) h = (h ^ xxh_round(0, v)) * kPrime1 + kPrime4;
    } else {
        h = kPrime5;
    }
    h += uint64_t(n);
    for (; end - p >= 8; p += 8) h = rotl64(h ^ xxh_round(0, read_le64(p)), 27) * kPrime1 + kPrime4;
    if (end - p >= 4) {
        h = rotl64(h ^ (read_le32(p) * kPrime1), 23) * kPrime2 + kPrime3;
        p += 4;
    }
    for (; p < end; ++p) h = rotl64(h ^ (uint64_t(*p) * kPrime5), 11) * kPrime1;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

// XXH64 of the eight little-endian bytes of w.
inline uint64_t xxh64_word(uint64_t w) noexcept {
    uint8_t b[8];
    std::memcpy(b, &w, 8);
    return xxh64_bytes(b, 8);
}

}  // namespace daxo::sig::columns

namespace daxo::sig::columns {

// ---- 128-bit decimals: sign-magnitude rows on __int128 --------------------------
__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

inline constexpr uint64_t kSign = 0x8000000000000000ull;
inline constexpr uint64_t kMaxHi = 0x4B3B4CA85A86C47Aull;  // 10^38 - 1
inline constexpr uint64_t kMaxLo = 0x098A223FFFFFFFFFull;

// Two's complement value of a row (a negative zero is 0).
inline i128 decimal_value(const DaxoDecimal128& d) noexcept {
    const i128 mag = i128((u128(d.hi & ~kSign) << 64) | d.lo);
    return (d.hi & kSign) ? -mag : mag;
}
inline i128 decimal_value(DaxoDecimal64 d) noexcept { return i128(d); }

// Back to sign-magnitude: zero as {0, 0}; a negative value as its magnitude
// with bit 127 toggled (the sign bit for every magnitude below 2^127).
inline DaxoDecimal128 decimal_row(i128 v) noexcept {
    if (v >= 0) return {uint64_t(u128(v)), uint64_t(u128(v) >> 64)};
    const u128 mag = u128(0) - u128(v);
    return {uint64_t(mag), uint64_t(mag >> 64) ^ kSign};
}

// Magnitude above 10^38 - 1, tested on the two's complement value itself:
// -2^127 has no sign-magnitude form (its row would read as zero).
inline bool decimal_out_of_range(i128 v) noexcept {
    const u128 mag = v < 0 ? u128(0) - u128(v) : u128(v);
    return mag > ((u128(kMaxHi) << 64) | kMaxLo);
}

}  // namespace daxo::sig::columns
