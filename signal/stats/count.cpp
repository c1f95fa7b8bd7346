// Counting elements strictly inside a range, the nearest entry of an
// ascending table, and zero crossings.
//
// Zero-crossing counts are exact integers converted to float once: type 0
// counts neighbouring pairs whose product is negative (the float product
// for 32f, so a product that underflows to zero does not count), type 1 pairs
// whose sign bits differ, type 2 is half the sum of |sgn(x[i]) - sgn(x[i-1])|
// (the 16-bit form truncates it to a whole number; any NaN makes it NaN).
// The nearest search of a vector reads the whole table for every element,
// so its outputs must not share a byte with the table (625).
#include <climits>

#include "signal/common/overlap.h"
#include "signal/stats/reduce.h"

using namespace daxo::sig;
using namespace daxo::sig::stats;

namespace daxo::sig::stats::count_detail {

inline int64_t count_between(const int32_t* x, idx n, int32_t lo, int32_t hi) noexcept {
    const V<int32_t> l = simd::dup(lo), h = simd::dup(hi);
    V<int32_t> c = simd::zero<int32_t>();  // each lane gains at most n / 4 < 2^31
    idx i = 0;
    for (; i + 4 <= n; i += 4) {
        const V<int32_t> v = simd::load(x + i);
        const V<uint32_t> in = simd::and_(simd::cmgt(v, l), simd::cmlt(v, h));
        c = simd::sub(c, simd::reinterpret<int32_t>(in));  // all-ones lanes count 1
    }
    int64_t total = int64_t(uint32_t(simd::get_lane<0>(c))) + int64_t(uint32_t(simd::get_lane<1>(c))) +
            int64_t(uint32_t(simd::get_lane<2>(c))) + int64_t(uint32_t(simd::get_lane<3>(c)));
    for (; i < n; ++i) total += (x[i] > lo && x[i] < hi) ? 1 : 0;
    return total;
}

// Binary search as stated: an exact match at a midpoint is reported there;
// otherwise the closer of the two final neighbours, ties to the lower index.
inline void nearest(uint16_t v, uint16_t* outVal, int* outIndex, const uint16_t* t, int n) noexcept {
    int lo = 0, hi = n - 1;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (t[mid] == v) {
            *outVal = v;
            *outIndex = mid;
            return;
        }
        if (v > t[mid]) lo = mid;
        else hi = mid;
    }
    const int dlo = std::abs(int(t[lo]) - int(v)), dhi = std::abs(int(t[hi]) - int(v));
    const int at = dhi < dlo ? hi : lo;
    *outVal = t[at];
    *outIndex = at;
}

inline int sgn16(int16_t x) noexcept { return (x > 0) - (x < 0); }

template <class T>
inline float zero_crossings(const T* x, idx n, int type) noexcept {
    int64_t c = 0;
    if constexpr (std::is_same_v<T, float>) {
        if (type == 2 && n > 1) {  // len 1 has no pair: 0
            for (idx i = 0; i < n; ++i)
                if (x[i] != x[i]) return std::numeric_limits<float>::quiet_NaN();
        }
        for (idx i = 1; i < n; ++i) {
            const float a = x[i - 1], b = x[i];
            if (type == 0) c += (a * b < 0.0f);
            else if (type == 1) c += (std::signbit(a) != std::signbit(b));
            else c += std::abs(((b > 0) - (b < 0)) - ((a > 0) - (a < 0)));
        }
        return type == 2 ? float(double(c) * 0.5) : float(c);
    } else {
        for (idx i = 1; i < n; ++i) {
            const int16_t a = x[i - 1], b = x[i];
            if (type == 0) c += (int32_t(a) * int32_t(b) < 0);
            else if (type == 1) c += ((a < 0) != (b < 0));
            else c += std::abs(sgn16(b) - sgn16(a));
        }
        return float(type == 2 ? c / 2 : c);
    }
}

template <class T>
inline DaxoStatus zc_entry(const T* src, int len, float* out, int type) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, out)) return st;
    if (type < 0 || type > 2) return DAXO_STS_ZC_TYPE_ERR;
    *out = zero_crossings(src, len, type);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::stats::count_detail

using namespace daxo::sig::stats::count_detail;

extern "C" {

DaxoStatus DAXOS_CountInRange_32s(const int32_t* src, int len, int* pCounts, int lowerBound, int upperBound) {
    if (DaxoStatus st = frame::check_vectors(len, src, pCounts)) return st;
    if (lowerBound == INT_MAX || int64_t(lowerBound) + 1 >= int64_t(upperBound)) {
        *pCounts = 0;  // no integer lies strictly between the bounds
        return DAXO_STS_NO_ERR;
    }
    *pCounts = int(count_between(src, len, lowerBound, upperBound));
    return DAXO_STS_NO_ERR;
}

DaxoStatus DAXOS_FindNearestOne_16u(uint16_t inpVal, uint16_t* pOutVal, int* pOutIndex, const uint16_t* pTable, int tblLen) {
    if (pOutVal == nullptr || pOutIndex == nullptr || pTable == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (tblLen < 1) return DAXO_STS_SIZE_ERR;
    nearest(inpVal, pOutVal, pOutIndex, pTable, tblLen);
    return DAXO_STS_NO_ERR;
}

DaxoStatus DAXOS_FindNearest_16u(const uint16_t* pVals, uint16_t* pOutVals, int* pOutIndexes, int len, const uint16_t* pTable, int tblLen) {
    if (pVals == nullptr || pOutVals == nullptr || pOutIndexes == nullptr || pTable == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (len < 1 || tblLen < 1) return DAXO_STS_SIZE_ERR;
    const overlap::Range table = overlap::range(pTable, tblLen);
    if (DaxoStatus st = overlap::any(overlap::range(pOutVals, len), table)) return st;
    if (DaxoStatus st = overlap::any(overlap::range(pOutIndexes, len), table)) return st;
    for (int i = 0; i < len; ++i) nearest(pVals[i], &pOutVals[i], &pOutIndexes[i], pTable, tblLen);
    return DAXO_STS_NO_ERR;
}

DaxoStatus DAXOS_ZeroCrossing_16s32f(const int16_t* src, int len, float* pValZC, int zcType) { return zc_entry(src, len, pValZC, zcType); }
DaxoStatus DAXOS_ZeroCrossing_32f(const float* src, int len, float* pValZC, int zcType) { return zc_entry(src, len, pValZC, zcType); }

}  // extern "C"
