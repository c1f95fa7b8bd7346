// Extrema with the index of their first occurrence.
//
// The result is that of a plain scan in index order where an element
// replaces the running value only when it is strictly better: the extreme
// and its first index. A vector pass finds the extreme (extrema.h), then a
// block / lane / tail search finds the first element equal to it, and that
// element is reported (so of equal +0 and -0 the first is kept). Any NaN in
// a floating-point source gives NaN at the index of the first NaN. Signed
// magnitudes saturate (-32768 has the magnitude 32767) and equal saturated
// magnitudes tie.
#include "signal/stats/extrema.h"

using namespace daxo::sig;
using namespace daxo::sig::stats;

namespace daxo::sig::stats::indexed_detail {

template <class Op, class Src>
inline idx extreme_index(const Src& s, idx n) noexcept {
    const auto v = fold<Op>(s, n, s.at(0));
    return first_equal(s, n, v);
}

template <class Op, bool Magnitude, class T>
inline DaxoStatus indexed_one(const T* src, int len, T* pVal, int* pIndx) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, pVal, pIndx)) return st;
    idx i;
    if constexpr (Magnitude) {
        const Mag<Plain<T>> s{{src}};
        i = extreme_index<Op>(s, len);
        *pVal = s.at(i);
    } else {
        i = extreme_index<Op>(Plain<T>{src}, len);
        *pVal = src[i];
    }
    *pIndx = int(i);
    return DAXO_STS_NO_ERR;
}

// The unsigned sources are streamed with a prefetch 512 (8u), 1024 (16u) or
// 2048 (32u) bytes ahead.
template <class T>
inline constexpr int stream_ahead = std::is_unsigned_v<T> ? 512 * int(sizeof(T)) : 0;

template <class T>
inline DaxoStatus indexed_both(const T* src, int len, T* pMin, int* pMinIndx, T* pMax, int* pMaxIndx) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, pMin, pMinIndx, pMax, pMaxIndx)) return st;
    const Plain<T> s{src};
    const auto r = fold_both<Plain<T>, stream_ahead<T>>(s, len, src[0]);
    const idx lo = first_equal(s, len, r.lo);
    const idx hi = is_nan_value(r.hi) ? lo : first_equal(s, len, r.hi);
    // Every result is read before any is stored: an out-value may lie in src.
    const T mn = src[lo], mx = src[hi];
    *pMin = mn;
    *pMinIndx = int(lo);
    *pMax = mx;
    *pMaxIndx = int(hi);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::stats::indexed_detail

using namespace daxo::sig::stats::indexed_detail;

extern "C" {

DaxoStatus DAXOS_MaxIndx_16s(const int16_t* src, int len, int16_t* pMax, int* pIndx) { return indexed_one<MaxOp, false>(src, len, pMax, pIndx); }
DaxoStatus DAXOS_MaxIndx_32s(const int32_t* src, int len, int32_t* pMax, int* pIndx) { return indexed_one<MaxOp, false>(src, len, pMax, pIndx); }
DaxoStatus DAXOS_MaxIndx_32f(const float* src, int len, float* pMax, int* pIndx) { return indexed_one<MaxOp, false>(src, len, pMax, pIndx); }
DaxoStatus DAXOS_MaxIndx_64f(const double* src, int len, double* pMax, int* pIndx) { return indexed_one<MaxOp, false>(src, len, pMax, pIndx); }
DaxoStatus DAXOS_MinIndx_16s(const int16_t* src, int len, int16_t* pMin, int* pIndx) { return indexed_one<MinOp, false>(src, len, pMin, pIndx); }
DaxoStatus DAXOS_MinIndx_32s(const int32_t* src, int len, int32_t* pMin, int* pIndx) { return indexed_one<MinOp, false>(src, len, pMin, pIndx); }
DaxoStatus DAXOS_MinIndx_32f(const float* src, int len, float* pMin, int* pIndx) { return indexed_one<MinOp, false>(src, len, pMin, pIndx); }
DaxoStatus DAXOS_MinIndx_64f(const double* src, int len, double* pMin, int* pIndx) { return indexed_one<MinOp, false>(src, len, pMin, pIndx); }
DaxoStatus DAXOS_MaxAbsIndx_16s(const int16_t* src, int len, int16_t* pMaxAbs, int* pIndx) { return indexed_one<MaxOp, true>(src, len, pMaxAbs, pIndx); }
DaxoStatus DAXOS_MaxAbsIndx_32s(const int32_t* src, int len, int32_t* pMaxAbs, int* pIndx) { return indexed_one<MaxOp, true>(src, len, pMaxAbs, pIndx); }
DaxoStatus DAXOS_MinAbsIndx_16s(const int16_t* src, int len, int16_t* pMinAbs, int* pIndx) { return indexed_one<MinOp, true>(src, len, pMinAbs, pIndx); }
DaxoStatus DAXOS_MinAbsIndx_32s(const int32_t* src, int len, int32_t* pMinAbs, int* pIndx) { return indexed_one<MinOp, true>(src, len, pMinAbs, pIndx); }

DaxoStatus DAXOS_MinMaxIndx_8u(const uint8_t* src, int len, uint8_t* pMin, int* pMinIndx, uint8_t* pMax, int* pMaxIndx) { return indexed_both(src, len, pMin, pMinIndx, pMax, pMaxIndx); }
DaxoStatus DAXOS_MinMaxIndx_16u(const uint16_t* src, int len, uint16_t* pMin, int* pMinIndx, uint16_t* pMax, int* pMaxIndx) { return indexed_both(src, len, pMin, pMinIndx, pMax, pMaxIndx); }
DaxoStatus DAXOS_MinMaxIndx_32u(const uint32_t* src, int len, uint32_t* pMin, int* pMinIndx, uint32_t* pMax, int* pMaxIndx) { return indexed_both(src, len, pMin, pMinIndx, pMax, pMaxIndx); }
DaxoStatus DAXOS_MinMaxIndx_16s(const int16_t* src, int len, int16_t* pMin, int* pMinIndx, int16_t* pMax, int* pMaxIndx) { return indexed_both(src, len, pMin, pMinIndx, pMax, pMaxIndx); }
DaxoStatus DAXOS_MinMaxIndx_32s(const int32_t* src, int len, int32_t* pMin, int* pMinIndx, int32_t* pMax, int* pMaxIndx) { return indexed_both(src, len, pMin, pMinIndx, pMax, pMaxIndx); }
DaxoStatus DAXOS_MinMaxIndx_32f(const float* src, int len, float* pMin, int* pMinIndx, float* pMax, int* pMaxIndx) { return indexed_both(src, len, pMin, pMinIndx, pMax, pMaxIndx); }
DaxoStatus DAXOS_MinMaxIndx_64f(const double* src, int len, double* pMin, int* pMinIndx, double* pMax, int* pMaxIndx) { return indexed_both(src, len, pMin, pMinIndx, pMax, pMaxIndx); }

}  // extern "C"
