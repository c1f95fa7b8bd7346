// Which top-k algorithm a call uses: the three-way partition or the radix
// pass, given algType (0 automatic, 1 partition, 2 radix) and the lengths.
#pragma once

#include <algorithm>

namespace daxo::sig::sorting::topk_detail {

enum class Alg { Partition, Radix };

// The algorithm for (algType, srcLen, dstLen); false for an unknown type.
inline bool choose(int algType, int srcLen, int dstLen, Alg* alg) noexcept {
    switch (algType) {
    case 1: *alg = Alg::Partition; return true;
    case 2: *alg = Alg::Radix; return true;
    case 0:
        *alg = (std::min(dstLen, srcLen) <= 32 || srcLen <= 2048 || srcLen > 134217727) ? Alg::Partition : Alg::Radix;
        return true;
    default: return false;
    }
}

}  // namespace daxo::sig::sorting::topk_detail
