// overlap.h - the range test of the exports whose destination must not
// overlap a source.
//
// An array of count elements of T covers the bytes [p, p + count*sizeof(T));
// two arrays overlap when they share a byte, and are the same array when
// they start at the same address (their element types and counts may
// differ). Counts are taken in 64 bits; the test is two subtractions and a
// comparison per pair, whatever the lengths.
//
//   // A streaming filter that serves src == dst and refuses a partial overlap:
//   if (DaxoStatus st = overlap::partial(overlap::range(src, n), overlap::range(dst, n))) return st;
//   // An export that refuses any overlap, src == dst included:
//   if (DaxoStatus st = overlap::any(overlap::range(dst, n), overlap::range(src1, len1),
//                                    overlap::range(src2, len2))) return st;
//
// Both give DAXO_STS_IN_PLACE_ERR (625) and are placed after an export's
// other argument checks, before anything is written.
#pragma once

#include <cstdint>

#include "daxo_core.h"

namespace daxo::sig::overlap {

struct Range {
    std::uintptr_t at;     // first byte
    std::uint64_t bytes;   // length in bytes
};

template <class T> inline Range range(const T* p, int64_t count) noexcept {
    return {reinterpret_cast<std::uintptr_t>(p), std::uint64_t(count) * sizeof(T)};
}

// True when a and b share a byte (no sum that could wrap).
inline bool meet(Range a, Range b) noexcept { return a.at >= b.at ? a.at - b.at < b.bytes : b.at - a.at < a.bytes; }

// 625 when src and dst share a byte without starting at the same address.
inline DaxoStatus partial(Range src, Range dst) noexcept {
    return src.at != dst.at && meet(src, dst) ? DAXO_STS_IN_PLACE_ERR : DAXO_STS_NO_ERR;
}

// 625 when dst shares a byte with any of the sources.
template <class... R> inline DaxoStatus any(Range dst, R... src) noexcept {
    return (meet(dst, src) || ...) ? DAXO_STS_IN_PLACE_ERR : DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::overlap
