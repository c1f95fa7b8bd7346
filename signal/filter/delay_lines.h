// delay_lines.h - the overlap test of the filters that take their delay
// lines per call (single-rate and multirate FIR, running median).
//
// The output delay line is written, so it may share no byte with the source
// or the destination; the input delay line may be read after outputs are
// stored, so it may share none with the destination. Either gives
// DAXO_STS_IN_PLACE_ERR (625), the same address included. An input delay
// line over the source (both only read) and one array serving as both
// delay lines are served; a NULL delay line, or one of no samples, is never
// touched and meets nothing. Placed with the source and destination test,
// after a call's other checks, before anything is written.
#pragma once

#include <cstdint>

#include "signal/common/overlap.h"

namespace daxo::sig {

// numIn source and numOut destination elements, delay lines of keep.
template <class D>
inline DaxoStatus delay_lines_apart(const D* src, int64_t numIn, const D* dst, int64_t numOut, const D* dlySrc, const D* dlyDst,
                                    int64_t keep) noexcept {
    if (keep <= 0) return DAXO_STS_NO_ERR;
    const overlap::Range s = overlap::range(src, numIn), d = overlap::range(dst, numOut);
    if (dlyDst && overlap::any(overlap::range(dlyDst, keep), s, d)) return DAXO_STS_IN_PLACE_ERR;
    if (dlySrc && overlap::any(overlap::range(dlySrc, keep), d)) return DAXO_STS_IN_PLACE_ERR;
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig
