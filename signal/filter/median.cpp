// Running median filter over a causal window of t samples (t = maskSize,
// or maskSize - 1 for an even mask), with input and output delay lines and
// in-place forms.
//
// Windows of 3, 5, 7 and 9 samples away from the start run on a vector
// insertion network of minimum/maximum operations, one register of outputs
// per step; every other window (the first t - 1 outputs, the leftovers of the
// vector loop, other mask sizes) is copied into the work buffer and its
// element h selected. Floating-point windows follow one order on both paths:
// -0 below +0, and a window holding a NaN gives NaN (the vector minimum and
// maximum propagate NaN, the selection looks for one first).
#include "daxo_signal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/simd.h"
#include "signal/common/overlap.h"
#include "signal/common/work_buffers.h"
#include "signal/filter/delay_lines.h"

namespace daxo::sig::median_detail {

namespace simd = daxo::simd;

// Selection keys: integers order as themselves; floating-point values map to
// integers that order -0 below +0 (the bits, with the magnitude bits of
// negative values inverted), NaN flagged on the way.
template <class T> struct Keys {
    using K = T;
    static K key(const T* p, bool&) noexcept { return *p; }
    static T value(K k) noexcept { return k; }
};
template <class F> struct FloatKeys {
    using K = std::conditional_t<sizeof(F) == 4, int32_t, int64_t>;
    static constexpr K mag = std::numeric_limits<K>::max();
    static constexpr K inf = sizeof(F) == 4 ? K(0x7f800000) : K(0x7ff0000000000000);
    static K flip(K b) noexcept { return b ^ ((b >> (8 * sizeof(K) - 1)) & mag); }
    static K key(const F* p, bool& nan) noexcept {  // a byte read: p may alias the keys
        K b;
        std::memcpy(&b, p, sizeof(b));
        nan |= (b & mag) > inf;
        return flip(b);
    }
    static F value(K k) noexcept {
        const K b = flip(k);
        F r;
        std::memcpy(&r, &b, sizeof(r));
        return r;
    }
};
template <> struct Keys<float> : FloatKeys<float> {};
template <> struct Keys<double> : FloatKeys<double> {};

// The median (element h ascending) of the window win[0..t-1], built as keys
// in buf (which may be win itself): short windows sorted by insertion as they
// are read, long ones selected with nth_element. A NaN gives NaN.
template <class T> T select(const T* win, int64_t t, int64_t h, T* buf) noexcept {
    using KT = Keys<T>;
    using K = typename KT::K;
    K* k = reinterpret_cast<K*>(buf);
    bool nan = false;
    if (t <= 24) {
        for (int64_t j = 0; j < t; ++j) {
            const K x = KT::key(win + j, nan);
            int64_t i = j;
            for (; i > 0 && x < k[i - 1]; --i) k[i] = k[i - 1];
            k[i] = x;
        }
    } else {
        for (int64_t j = 0; j < t; ++j) k[j] = KT::key(win + j, nan);
        std::nth_element(k, k + h, k + t);
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (nan) return std::numeric_limits<T>::quiet_NaN();
    }
    return KT::value(k[h]);
}

// Outputs dst[i] for i in [i0, i1), i1 - i0 a multiple of the lane count:
// the first t - 1 values of each window are sorted by insertion (minimum /
// maximum pairs), then the median is min(s[h], max(s[h-1], x[i])).
template <class T, int t> void network(const T* src, T* dst, int64_t i0, int64_t i1) noexcept {
    using V = simd::Vec<T>;
    constexpr int L = V::lanes;
    constexpr int h = (t - 1) / 2;
    for (int64_t i = i0; i < i1; i += L) {
        const T* base = src + i - (t - 1);
        V s[t - 1];
        s[0] = simd::load(base);
        for (int j = 1; j < t - 1; ++j) {
            s[j] = simd::load(base + j);
            for (int k = j - 1; k >= 0; --k) {
                const V lo = simd::min(s[k], s[k + 1]);
                s[k + 1] = simd::max(s[k], s[k + 1]);
                s[k] = lo;
            }
        }
        const V x = simd::load(base + t - 1);
        simd::store(dst + i, simd::min(s[h], simd::max(s[h - 1], x)));
    }
}

template <class T> void network_for(int64_t t, const T* src, T* dst, int64_t i0, int64_t i1) noexcept {
    switch (t) {
    case 3: network<T, 3>(src, dst, i0, i1); break;
    case 5: network<T, 5>(src, dst, i0, i1); break;
    case 7: network<T, 7>(src, dst, i0, i1); break;
    case 9: network<T, 9>(src, dst, i0, i1); break;
    default: break;
    }
}

// The out-of-place filter after its checks. buf holds t elements.
template <class T>
void run(const T* src, T* dst, int64_t len, int64_t t, const T* dlySrc, T* dlyDst, T* buf) noexcept {
    const int64_t h = (t - 1) / 2;
    if (t == 1) {
        std::memcpy(dst, src, std::size_t(len) * sizeof(T));
        return;
    }
    // Windows that reach back before src[0].
    for (int64_t i = 0; i < t - 1; ++i) {
        const int64_t back = t - 1 - i;
        if (dlySrc) std::memcpy(buf, dlySrc + i, std::size_t(back) * sizeof(T));
        else std::fill(buf, buf + back, src[0]);
        std::memcpy(buf + back, src, std::size_t(i + 1) * sizeof(T));
        dst[i] = select(buf, t, h, buf);
    }
    int64_t i = t - 1;
    if (t <= 9) {
        constexpr int64_t L = simd::Vec<T>::lanes;
        const int64_t end = i + (len - i) / L * L;
        network_for(t, src, dst, i, end);
        i = end;
    }
    for (; i < len; ++i) dst[i] = select(src + i - t + 1, t, h, buf);
    if (dlyDst) std::memcpy(dlyDst, src + len - t + 1, std::size_t(t - 1) * sizeof(T));
}

inline int window_of(int maskSize) noexcept { return (maskSize & 1) ? maskSize : maskSize - 1; }
inline DaxoStatus done_status(int maskSize) noexcept {
    return (maskSize & 1) ? DAXO_STS_NO_ERR : DAXO_STS_EVEN_MASK_WARN;
}

// Through a temporary copy of the source (9 when it cannot be had, with
// nothing written), into srcDst.
template <class T>
DaxoStatus through_copy(T* srcDst, int len, int maskSize, const T* dlySrc, T* dlyDst, uint8_t* buffer) noexcept {
    WorkBuffers<T> tmp(len);
    if (!tmp.ok()) return DAXO_STS_MEM_ALLOC_ERR;
    T* copy = tmp.template get<0>();
    std::memcpy(copy, srcDst, std::size_t(len) * sizeof(T));
    run<T>(copy, srcDst, len, window_of(maskSize), dlySrc, dlyDst, reinterpret_cast<T*>(buffer));
    return done_status(maskSize);
}

// dst == src is served as the in-place forms serve it.
template <class T>
DaxoStatus filter(const T* src, T* dst, int len, int maskSize, const T* dlySrc, T* dlyDst,
                  uint8_t* buffer) noexcept {
    if (!buffer || !dst || !src) return DAXO_STS_NULL_PTR_ERR;
    if (len < 1) return DAXO_STS_SIZE_ERR;
    if (maskSize < 1 || len < maskSize) return DAXO_STS_MASK_SIZE_ERR;
    if (DaxoStatus st = overlap::partial(overlap::range(src, len), overlap::range(dst, len))) return st;
    if (DaxoStatus st = delay_lines_apart(src, len, dst, len, dlySrc, dlyDst, window_of(maskSize) - 1)) return st;
    if (src == dst) return through_copy(dst, len, maskSize, dlySrc, dlyDst, buffer);
    run(src, dst, len, window_of(maskSize), dlySrc, dlyDst, reinterpret_cast<T*>(buffer));
    return done_status(maskSize);
}

// In place: the source goes to a temporary first.
template <class T>
DaxoStatus filter_inplace(T* srcDst, int len, int maskSize, const T* dlySrc, T* dlyDst, uint8_t* buffer) noexcept {
    if (!buffer || !srcDst) return DAXO_STS_NULL_PTR_ERR;
    if (len < 1) return DAXO_STS_SIZE_ERR;
    if (maskSize < 1 || len < maskSize) return DAXO_STS_MASK_SIZE_ERR;
    if (DaxoStatus st = delay_lines_apart(srcDst, len, srcDst, len, dlySrc, dlyDst, window_of(maskSize) - 1)) return st;
    return through_copy(srcDst, len, maskSize, dlySrc, dlyDst, buffer);
}

// Element size and the mask size limit of each accepted data type.
inline DaxoStatus init(int maskSize, DaxoDataType dataType, uint8_t** pBuffer) noexcept {
    if (!pBuffer) return DAXO_STS_NULL_PTR_ERR;
    if (maskSize <= 0) return DAXO_STS_MASK_SIZE_ERR;
    int64_t size, limit;
    switch (dataType) {
    case DAXO_DT_8U: size = 1, limit = 2147483632; break;
    case DAXO_DT_16S: size = 2, limit = 1073741816; break;
    case DAXO_DT_32S: size = 4, limit = 536870908; break;
    case DAXO_DT_32F: size = 4, limit = 536870908; break;
    case DAXO_DT_64F: size = 8, limit = 268435454; break;
    default: return DAXO_STS_DATA_TYPE_NOT_SUPPORTED_ERR;
    }
    if (maskSize >= limit) return DAXO_STS_MASK_SIZE_ERR;
    const int64_t bytes = (size * window_of(maskSize) + 15) / 16 * 16;
    if (bytes > std::numeric_limits<int>::max()) return DAXO_STS_MEM_ALLOC_ERR;
    uint8_t* p = DAXOS_Malloc_8u(static_cast<int>(bytes));
    if (!p) return DAXO_STS_MEM_ALLOC_ERR;
    *pBuffer = p;
    return done_status(maskSize);
}

}  // namespace daxo::sig::median_detail

namespace med = daxo::sig::median_detail;

extern "C" {

DaxoStatus DAXOS_FilterMedianInit(int maskSize, DaxoDataType dataType, uint8_t** pBuffer) { return med::init(maskSize, dataType, pBuffer); }
DaxoStatus DAXOS_FilterMedianRelease(uint8_t* buffer) { DAXOS_Free(buffer); return DAXO_STS_NO_ERR; }

DaxoStatus DAXOS_FilterMedian_8u(const uint8_t* src, uint8_t* dst, int len, int maskSize, const uint8_t* pDlySrc, uint8_t* pDlyDst, uint8_t* buffer) { return med::filter(src, dst, len, maskSize, pDlySrc, pDlyDst, buffer); }
DaxoStatus DAXOS_FilterMedian_16s(const int16_t* src, int16_t* dst, int len, int maskSize, const int16_t* pDlySrc, int16_t* pDlyDst, uint8_t* buffer) { return med::filter(src, dst, len, maskSize, pDlySrc, pDlyDst, buffer); }
DaxoStatus DAXOS_FilterMedian_32s(const int32_t* src, int32_t* dst, int len, int maskSize, const int32_t* pDlySrc, int32_t* pDlyDst, uint8_t* buffer) { return med::filter(src, dst, len, maskSize, pDlySrc, pDlyDst, buffer); }
DaxoStatus DAXOS_FilterMedian_32f(const float* src, float* dst, int len, int maskSize, const float* pDlySrc, float* pDlyDst, uint8_t* buffer) { return med::filter(src, dst, len, maskSize, pDlySrc, pDlyDst, buffer); }
DaxoStatus DAXOS_FilterMedian_64f(const double* src, double* dst, int len, int maskSize, const double* pDlySrc, double* pDlyDst, uint8_t* buffer) { return med::filter(src, dst, len, maskSize, pDlySrc, pDlyDst, buffer); }

DaxoStatus DAXOS_FilterMedian_8u_I(uint8_t* srcDst, int len, int maskSize, const uint8_t* pDlySrc, uint8_t* pDlyDst, uint8_t* buffer) { return med::filter_inplace(srcDst, len, maskSize, pDlySrc, pDlyDst, buffer); }
DaxoStatus DAXOS_FilterMedian_16s_I(int16_t* srcDst, int len, int maskSize, const int16_t* pDlySrc, int16_t* pDlyDst, uint8_t* buffer) { return med::filter_inplace(srcDst, len, maskSize, pDlySrc, pDlyDst, buffer); }
DaxoStatus DAXOS_FilterMedian_32s_I(int32_t* srcDst, int len, int maskSize, const int32_t* pDlySrc, int32_t* pDlyDst, uint8_t* buffer) { return med::filter_inplace(srcDst, len, maskSize, pDlySrc, pDlyDst, buffer); }
DaxoStatus DAXOS_FilterMedian_32f_I(float* srcDst, int len, int maskSize, const float* pDlySrc, float* pDlyDst, uint8_t* buffer) { return med::filter_inplace(srcDst, len, maskSize, pDlySrc, pDlyDst, buffer); }
DaxoStatus DAXOS_FilterMedian_64f_I(double* srcDst, int len, int maskSize, const double* pDlySrc, double* pDlyDst, uint8_t* buffer) { return med::filter_inplace(srcDst, len, maskSize, pDlySrc, pDlyDst, buffer); }

}  // extern "C"
