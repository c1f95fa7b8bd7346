// Radix sorts on a caller-held work buffer, in place: bytes and 16-bit
// vectors by counting (the buffer holds the counters), 32-bit and 64-bit
// vectors by a stable LSD radix sort over their order keys (the buffer holds
// one pass's output). Floating-point vectors come out in totalOrder.
#include "signal/stats/sort_keys.h"

using namespace daxo::sig;
using namespace daxo::sig::sorting;

namespace daxo::sig::sorting::radix_detail {

// Checks len and both pointers, then picks by element width. 8-bit and 16-bit elements are sorted
// by counting. Wider ones are turned into order keys, radix-sorted with the buffer as the second
// array of the alternating passes, then turned back. The buffer must come from DAXOS_SortRadixInit
// for this len and type.
template <bool Desc, class T> inline DaxoStatus radix_in_place(T* v, int len, uint8_t* buffer) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, v, buffer)) return st;
    // 16-bit sorts read the buffer as 65536 int32 counters and zero them here, so the buffer need
    // not be cleared between calls; byte sorts leave it unused and count in a table of their own.
    if constexpr (sizeof(T) <= 2) counting_sort<Desc>(v, len, reinterpret_cast<int32_t*>(buffer));
    else radix_sort_inplace<Desc>(v, len, buffer);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::sorting::radix_detail

using daxo::sig::sorting::radix_detail::radix_in_place;

extern "C" {

// 4 or 8 bytes per element give one scratch key each, as no positions ride along; e.g. 64-bit data
// with len 268435456 needs 2^31 bytes, above INT32_MAX, and is refused before any allocation.
DaxoStatus DAXOS_SortRadixInit(int len, DaxoDataType dataType, uint8_t** pBuffer) { return init_work_buffer(len, dataType, pBuffer, 4, 8); }
DaxoStatus DAXOS_SortRadixRelease(uint8_t* buffer) { return release_work_buffer(buffer); }

// Ascending is unsigned key order: for 16s, -32768 comes first; for 32f and 64f, -NaN comes first
// and +NaN last, with -0 before +0.
DaxoStatus DAXOS_SortRadixAscend_8u_I(uint8_t* srcDst, int len, uint8_t* buffer) { return radix_in_place<false>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixAscend_16u_I(uint16_t* srcDst, int len, uint8_t* buffer) { return radix_in_place<false>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixAscend_16s_I(int16_t* srcDst, int len, uint8_t* buffer) { return radix_in_place<false>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixAscend_32u_I(uint32_t* srcDst, int len, uint8_t* buffer) { return radix_in_place<false>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixAscend_32s_I(int32_t* srcDst, int len, uint8_t* buffer) { return radix_in_place<false>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixAscend_32f_I(float* srcDst, int len, uint8_t* buffer) { return radix_in_place<false>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixAscend_64u_I(uint64_t* srcDst, int len, uint8_t* buffer) { return radix_in_place<false>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixAscend_64s_I(int64_t* srcDst, int len, uint8_t* buffer) { return radix_in_place<false>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixAscend_64f_I(double* srcDst, int len, uint8_t* buffer) { return radix_in_place<false>(srcDst, len, buffer); }
// Descending walks the digit values from 255 down; since equal keys have equal bit patterns, this
// gives the exact reverse of the ascending result.
DaxoStatus DAXOS_SortRadixDescend_8u_I(uint8_t* srcDst, int len, uint8_t* buffer) { return radix_in_place<true>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixDescend_16u_I(uint16_t* srcDst, int len, uint8_t* buffer) { return radix_in_place<true>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixDescend_16s_I(int16_t* srcDst, int len, uint8_t* buffer) { return radix_in_place<true>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixDescend_32u_I(uint32_t* srcDst, int len, uint8_t* buffer) { return radix_in_place<true>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixDescend_32s_I(int32_t* srcDst, int len, uint8_t* buffer) { return radix_in_place<true>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixDescend_32f_I(float* srcDst, int len, uint8_t* buffer) { return radix_in_place<true>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixDescend_64u_I(uint64_t* srcDst, int len, uint8_t* buffer) { return radix_in_place<true>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixDescend_64s_I(int64_t* srcDst, int len, uint8_t* buffer) { return radix_in_place<true>(srcDst, len, buffer); }
DaxoStatus DAXOS_SortRadixDescend_64f_I(double* srcDst, int len, uint8_t* buffer) { return radix_in_place<true>(srcDst, len, buffer); }

}  // extern "C"
