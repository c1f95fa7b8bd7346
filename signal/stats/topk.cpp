// Top-k: the dstLen largest elements of a strided source with their
// positions, largest first. Both algorithms gather the elements that exist
// (the first n strided elements within 4 * srcLen bytes; NaN left out) as
// order keys with their positions, then
// - partition: randomised three-way selection of the t = min(dstLen, n)
//   largest, then a full sort of those t (equal values in any order);
// - radix: a filter on the top 8 key bits keeps the buckets that hold the t
//   largest, then a stable LSD sort (equal values in increasing position).
// Floats are ordered by totalOrder (+0 before -0). After the c results the
// remaining entries get the sentinels Init wrote, so no entry keeps an
// earlier call's result. The source is read whole into the buffer before
// anything is written: dstVal or dstIdx may lie over it.
#include <climits>

#include "signal/stats/sort_keys.h"
#include "signal/stats/topk_choice.h"

using namespace daxo::sig;
using namespace daxo::sig::sorting;

namespace daxo::sig::sorting::topk_detail {

template <class T> inline T sentinel() noexcept {
    if constexpr (std::is_floating_point_v<T>) return -3.40282347e38f;
    else return INT32_MIN;
}

template <class T> inline int64_t buffer_bytes(Alg alg, int srcLen) noexcept {
    const int64_t L = srcLen;
    return alg == Alg::Partition ? 8 * L : 16 * L + (std::is_floating_point_v<T> ? 2048 : 1024);
}

template <class T>
inline DaxoStatus init(int srcLen, T* dstVal, int32_t* dstIdx, int dstLen, int algType, uint8_t** pBuffer) noexcept {
    if (!dstIdx || !pBuffer || !dstVal) return DAXO_STS_NULL_PTR_ERR;
    if (srcLen <= 0 || dstLen <= 0) return DAXO_STS_SIZE_ERR;
    Alg alg;
    if (!choose(algType, srcLen, dstLen, &alg)) return DAXO_STS_BAD_ARG_ERR;
    const int64_t bytes = buffer_bytes<T>(alg, srcLen);
    if (bytes > 2147483631) return DAXO_STS_OVERFLOW_ERR;
    uint8_t* b = DAXOS_Malloc_8u(int((bytes + 15) & ~int64_t(15)));
    if (!b) return DAXO_STS_MEM_ALLOC_ERR;
    *pBuffer = b;
    for (int i = 0; i < dstLen; ++i) {
        dstVal[i] = sentinel<T>();
        dstIdx[i] = -1;
    }
    return DAXO_STS_NO_ERR;
}

template <class T> inline bool is_nan(T v) noexcept {
    if constexpr (std::is_floating_point_v<T>) return v != v;
    else return false;
}

template <class T>
inline DaxoStatus select(const T* src, int srcIndex, int srcStride, int srcLen, T* dstVal, int32_t* dstIdx, int dstLen,
                         int algType, uint8_t* buffer) noexcept {
    if (!dstIdx || !buffer || !dstVal || !src) return DAXO_STS_NULL_PTR_ERR;
    if (srcIndex < 0 || srcLen > INT_MAX - srcIndex) return DAXO_STS_SIZE_ERR;
    if (srcStride <= 0) return DAXO_STS_STEP_ERR;
    if (srcLen <= 0 || dstLen <= 0) return DAXO_STS_SIZE_ERR;
    Alg alg;
    if (!choose(algType, srcLen, dstLen, &alg)) return DAXO_STS_BAD_ARG_ERR;

    // The elements that exist: offsets i * srcStride below 4 * srcLen.
    const idx L = srcLen;
    const idx n = std::min<idx>(L, (4 * L + srcStride - 1) / srcStride);
    uint32_t* keys = reinterpret_cast<uint32_t*>(buffer);
    int32_t* pos = reinterpret_cast<int32_t*>(buffer + 4 * L);
    idx m = 0;  // candidates
    for (idx i = 0; i < n; ++i) {
        const T v = load_strided<T>(src, i, srcStride);
        if (is_nan(v)) continue;
        keys[m] = to_key(v);
        pos[m] = int32_t(i);
        ++m;
    }
    const idx t = std::min<idx>(dstLen, m);
    if (t > 0 && alg == Alg::Partition) {
        const Paired<uint32_t> a{keys, pos};
        PivotRng rng = PivotRng::from_clock();
        idx lo = 0, hi = m - 1;
        while (hi > lo) {  // the t largest into [0, t)
            const Split s = partition3<true>(a, lo, hi, rng);
            if (t - 1 < s.k) hi = s.k - 1;
            else if (t - 1 < s.j) break;
            else lo = s.j;
        }
        quicksort3<true>(a, 0, t - 1, rng);
    } else if (t > 0) {
        // Layout: keys [L], positions [L], scratch keys [L], scratch positions [L].
        uint32_t* keys2 = reinterpret_cast<uint32_t*>(buffer + 8 * L);
        int32_t* pos2 = reinterpret_cast<int32_t*>(buffer + 12 * L);
        idx kept = m;
        if (double(m) > 1.4 * double(t)) {
            idx hist[256] = {};
            for (idx i = 0; i < m; ++i) ++hist[keys[i] >> 24];
            int b = 255;
            for (idx total = hist[255]; total < t; total += hist[--b]) {}
            kept = 0;
            for (idx i = 0; i < m; ++i)
                if (int(keys[i] >> 24) >= b) keys[kept] = keys[i], pos[kept] = pos[i], ++kept;
        }
        radix_sort<true, uint32_t, true>(keys, keys2, pos, pos2, kept);  // keys sorted too: the copy-out reads them
    }
    // Values come back from their keys (the source is not read again, so
    // the results may be written over it).
    for (idx r = 0; r < t; ++r) {
        dstVal[r] = from_key<T>(keys[r]);
        dstIdx[r] = srcIndex + pos[r];
    }
    for (idx r = t; r < dstLen; ++r) {
        dstVal[r] = sentinel<T>();
        dstIdx[r] = -1;
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::sorting::topk_detail

namespace topk = daxo::sig::sorting::topk_detail;

extern "C" {

DaxoStatus DAXOS_TopKInit_32s(int srcLen, int32_t* dstVal, int32_t* dstIdx, int dstLen, int algType, uint8_t** pBuffer) { return topk::init(srcLen, dstVal, dstIdx, dstLen, algType, pBuffer); }
DaxoStatus DAXOS_TopKInit_32f(int srcLen, float* dstVal, int32_t* dstIdx, int dstLen, int algType, uint8_t** pBuffer) { return topk::init(srcLen, dstVal, dstIdx, dstLen, algType, pBuffer); }
DaxoStatus DAXOS_TopK_32s(const int32_t* src, int srcIndex, int srcStride, int srcLen, int32_t* dstVal, int32_t* dstIdx, int dstLen, int algType, uint8_t* buffer) { return topk::select(src, srcIndex, srcStride, srcLen, dstVal, dstIdx, dstLen, algType, buffer); }
DaxoStatus DAXOS_TopK_32f(const float* src, int srcIndex, int srcStride, int srcLen, float* dstVal, int32_t* dstIdx, int dstLen, int algType, uint8_t* buffer) { return topk::select(src, srcIndex, srcStride, srcLen, dstVal, dstIdx, dstLen, algType, buffer); }
DaxoStatus DAXOS_TopKRelease(uint8_t* buffer) { return release_work_buffer(buffer); }

}  // extern "C"
