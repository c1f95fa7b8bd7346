// In-place sorts that report where each element came from: a randomised
// quicksort with a three-way partition (not stable). Pivots come from a
// generator private to the call, seeded from the calendar time; floating-
// point vectors are ordered by totalOrder, so data with NaN comes out sorted.
// The two arrays are written in step and must not share a byte (625).
#include "signal/common/overlap.h"
#include "signal/stats/sort_keys.h"

using namespace daxo::sig;
using namespace daxo::sig::sorting;

namespace daxo::sig::sorting::index_detail {

template <bool Desc, class T> inline DaxoStatus sort_with_index(T* v, int32_t* dstIdx, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, v, dstIdx)) return st;
    if (DaxoStatus st = overlap::any(overlap::range(dstIdx, len), overlap::range(v, len))) return st;
    for (int i = 0; i < len; ++i) dstIdx[i] = i;
    PivotRng rng = PivotRng::from_clock();
    quicksort3<Desc>(Paired<T>{v, dstIdx}, 0, idx(len) - 1, rng);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::sorting::index_detail

using daxo::sig::sorting::index_detail::sort_with_index;

extern "C" {

DaxoStatus DAXOS_SortIndexAscend_8u_I(uint8_t* srcDst, int32_t* dstIdx, int len) { return sort_with_index<false>(srcDst, dstIdx, len); }
DaxoStatus DAXOS_SortIndexAscend_16u_I(uint16_t* srcDst, int32_t* dstIdx, int len) { return sort_with_index<false>(srcDst, dstIdx, len); }
DaxoStatus DAXOS_SortIndexAscend_16s_I(int16_t* srcDst, int32_t* dstIdx, int len) { return sort_with_index<false>(srcDst, dstIdx, len); }
DaxoStatus DAXOS_SortIndexAscend_32s_I(int32_t* srcDst, int32_t* dstIdx, int len) { return sort_with_index<false>(srcDst, dstIdx, len); }
DaxoStatus DAXOS_SortIndexAscend_32f_I(float* srcDst, int32_t* dstIdx, int len) { return sort_with_index<false>(srcDst, dstIdx, len); }
DaxoStatus DAXOS_SortIndexAscend_64f_I(double* srcDst, int32_t* dstIdx, int len) { return sort_with_index<false>(srcDst, dstIdx, len); }
DaxoStatus DAXOS_SortIndexDescend_8u_I(uint8_t* srcDst, int32_t* dstIdx, int len) { return sort_with_index<true>(srcDst, dstIdx, len); }
DaxoStatus DAXOS_SortIndexDescend_16u_I(uint16_t* srcDst, int32_t* dstIdx, int len) { return sort_with_index<true>(srcDst, dstIdx, len); }
DaxoStatus DAXOS_SortIndexDescend_16s_I(int16_t* srcDst, int32_t* dstIdx, int len) { return sort_with_index<true>(srcDst, dstIdx, len); }
DaxoStatus DAXOS_SortIndexDescend_32s_I(int32_t* srcDst, int32_t* dstIdx, int len) { return sort_with_index<true>(srcDst, dstIdx, len); }
DaxoStatus DAXOS_SortIndexDescend_32f_I(float* srcDst, int32_t* dstIdx, int len) { return sort_with_index<true>(srcDst, dstIdx, len); }
DaxoStatus DAXOS_SortIndexDescend_64f_I(double* srcDst, int32_t* dstIdx, int len) { return sort_with_index<true>(srcDst, dstIdx, len); }

}  // extern "C"
