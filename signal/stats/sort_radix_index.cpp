// Stable index sorts of a strided source on a caller-held work buffer: the
// positions of the elements in sorted order, equal elements in increasing
// position in both directions. 8-bit and 16-bit keys are ranked by counting;
// wider keys are gathered once into the buffer (keys, then positions) and
// ranked by the LSD radix sort carrying the positions. Floating-point sources
// are ranked in totalOrder.
//
// Buffer: scatter area [len keys], keys [len], int32 positions [len].
#include "signal/stats/sort_keys.h"

using namespace daxo::sig;
using namespace daxo::sig::sorting;

namespace daxo::sig::sorting::rank_detail {

// Ranks len elements read from src every srcStride bytes and writes their positions to dstIdx;
// Desc selects the direction. Any failed check returns before dstIdx or the buffer is touched.
template <bool Desc, class T>
inline DaxoStatus rank(const T* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) noexcept {
    // Length and pointer checks come first, so a bad len or a null pointer is reported ahead of a
    // bad stride.
    if (DaxoStatus st = frame::check_vectors(len, src, dstIdx, buffer)) return st;
    // srcStride counts bytes and must cover at least one element: a float source needs at least 4,
    // so a stride of 2 is rejected.
    if (srcStride < int(sizeof(T))) return DAXO_STS_SIZE_ERR;
    // 8-bit and 16-bit types are ranked by counting, with the caller's buffer used as int32
    // storage; wider types take the key-and-radix path below.
    if constexpr (sizeof(T) <= 2) {
        counting_rank<Desc, T>(src, srcStride, dstIdx, len, reinterpret_cast<int32_t*>(buffer));
    } else {
        using K = key_t<T>;
        // The buffer is split into three areas of len entries each: the scatter area, the keys,
        // then the int32 positions. With 64-bit keys and len = 10, these start at byte offsets 0,
        // 80 and 160.
        K* scatter = reinterpret_cast<K*>(buffer);
        K* keys = scatter + len;
        int32_t* positions = reinterpret_cast<int32_t*>(keys + len);
        // The source is read only here, once per element. Each value becomes its order key, and
        // dstIdx starts as 0, 1, ..., len-1 so that the sort can carry each element's original
        // position.
        for (idx i = 0; i < len; ++i) {
            keys[i] = to_key(load_strided<T>(src, i, srcStride));
            dstIdx[i] = int32_t(i);
        }
        // The sort moves each position together with its key, so dstIdx ends with the source
        // positions in sorted order. The scatter and positions areas are its scratch space.
        radix_sort<Desc, K>(keys, scatter, dstIdx, positions, len);
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::sorting::rank_detail

using daxo::sig::sorting::rank_detail::rank;

extern "C" {

// Allocates the work buffer that the rank entry points for dataType take. The two constants are
// passed to init_work_buffer as they stand.
DaxoStatus DAXOS_SortRadixIndexInit(int len, DaxoDataType dataType, uint8_t** pBuffer) { return init_work_buffer(len, dataType, pBuffer, 12, 24); }
// Frees a buffer obtained from DAXOS_SortRadixIndexInit.
DaxoStatus DAXOS_SortRadixIndexRelease(uint8_t* buffer) { return release_work_buffer(buffer); }

// Ascending forms call rank<false>, with the element type deduced from src.
DaxoStatus DAXOS_SortRadixIndexAscend_8u(const uint8_t* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<false>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexAscend_16u(const uint16_t* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<false>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexAscend_16s(const int16_t* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<false>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexAscend_32u(const uint32_t* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<false>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexAscend_32s(const int32_t* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<false>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexAscend_32f(const float* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<false>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexAscend_64u(const uint64_t* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<false>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexAscend_64s(const int64_t* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<false>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexAscend_64f(const double* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<false>(src, srcStride, dstIdx, len, buffer); }
// Descending forms call rank<true>. They use the same checks and buffer as the ascending forms;
// only the direction flag differs.
DaxoStatus DAXOS_SortRadixIndexDescend_8u(const uint8_t* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<true>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexDescend_16u(const uint16_t* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<true>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexDescend_16s(const int16_t* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<true>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexDescend_32u(const uint32_t* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<true>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexDescend_32s(const int32_t* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<true>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexDescend_32f(const float* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<true>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexDescend_64u(const uint64_t* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<true>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexDescend_64s(const int64_t* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<true>(src, srcStride, dstIdx, len, buffer); }
DaxoStatus DAXOS_SortRadixIndexDescend_64f(const double* src, int srcStride, int32_t* dstIdx, int len, uint8_t* buffer) { return rank<true>(src, srcStride, dstIdx, len, buffer); }

}  // extern "C"
