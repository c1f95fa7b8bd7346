// Largest and smallest elements and magnitudes of a vector, and the
// element-wise larger or smaller of two vectors.
//
// One rule for every element (extrema.h): integers exactly, floating point by
// the NaN-propagating maximum and minimum, so any NaN gives NaN and
// max(+0, -0) = +0. Every reduction starts from the first element (its
// magnitude for MaxAbs and MinAbs). Signed magnitudes saturate: -32768 has
// the magnitude 32767.
#include "signal/stats/extrema.h"

using namespace daxo::sig;
using namespace daxo::sig::stats;

namespace daxo::sig::stats::minmax_detail {

// reduce_one folds Op over all len elements, seeded with the first element, so no identity value
// is needed and a one-element vector returns that element. With Magnitude set it folds the Mag
// view instead, so MaxAbs and MinAbs store a magnitude rather than the signed element. Example:
// MaxAbs_16s of {3, -7, 5} folds 3, 7, 5 and stores 7.
template <class Op, bool Magnitude, class T>
inline DaxoStatus reduce_one(const T* src, int len, T* out) noexcept {
    // The check runs before src[0] is read. When it fails, its status is returned and out is left
    // unwritten.
    if (DaxoStatus st = frame::check_vectors(len, src, out)) return st;
    if constexpr (Magnitude) {
        // s.at(0) is element 0's magnitude, so the seed has the same form as every value the fold
        // compares.
        const Mag<Plain<T>> s{{src}};
        *out = fold<Op>(s, len, s.at(0));
    } else {
        *out = fold<Op>(Plain<T>{src}, len, src[0]);
    }
    return DAXO_STS_NO_ERR;
}

// reduce_both gets the minimum and maximum from a single fold_both pass, both seeded with src[0].
// For {4} both outputs are 4. For {2, 9, -1} they are -1 and 9.
template <class T>
inline DaxoStatus reduce_both(const T* src, int len, T* pMin, T* pMax) noexcept {
    // pMin and pMax are written only after the whole scan, and only when this check passes.
    if (DaxoStatus st = frame::check_vectors(len, src, pMin, pMax)) return st;
    // Both results are held in r before either store. pMin and pMax may therefore be the same
    // address; the maximum is stored last and wins.
    const auto r = fold_both(Plain<T>{src}, len, src[0]);
    *pMin = r.lo;
    *pMax = r.hi;
    return DAXO_STS_NO_ERR;
}

// dst[i] = Op(src1[i], src2[i]), one register at a time.
template <class T, class Op> struct EveryOp {
    // block_op covers block elements per call, one register from each source. operator() applies
    // the same Op to a single element.
    static constexpr int block = V<T>::lanes;
    T operator()(T a, T b) const noexcept { return Op::one(a, b); }
    // Both registers are loaded before the store, so within a block d may be the same memory as a
    // or b. The in-place forms below rely on this.
    void block_op(const T* a, const T* b, T* d) const noexcept { simd::store(d, Op::vec(simd::load(a), simd::load(b))); }
};

// every takes Op first, so callers name only Op and T is deduced from the pointers.
// frame::binary's status is returned unchanged.
template <class Op, class T>
inline DaxoStatus every(const T* src1, const T* src2, T* dst, int len) noexcept {
    return frame::binary(src1, src2, dst, len, EveryOp<T, Op>{});
}

}  // namespace daxo::sig::stats::minmax_detail

using namespace daxo::sig::stats::minmax_detail;

extern "C" {

// Each wrapper only fixes Op, Magnitude and the element type. All the work and checks happen in
// reduce_one.
DaxoStatus DAXOS_Max_16s(const int16_t* src, int len, int16_t* pMax) { return reduce_one<MaxOp, false>(src, len, pMax); }
DaxoStatus DAXOS_Max_32s(const int32_t* src, int len, int32_t* pMax) { return reduce_one<MaxOp, false>(src, len, pMax); }
DaxoStatus DAXOS_Max_32f(const float* src, int len, float* pMax) { return reduce_one<MaxOp, false>(src, len, pMax); }
DaxoStatus DAXOS_Max_64f(const double* src, int len, double* pMax) { return reduce_one<MaxOp, false>(src, len, pMax); }
DaxoStatus DAXOS_Min_16s(const int16_t* src, int len, int16_t* pMin) { return reduce_one<MinOp, false>(src, len, pMin); }
DaxoStatus DAXOS_Min_32s(const int32_t* src, int len, int32_t* pMin) { return reduce_one<MinOp, false>(src, len, pMin); }
DaxoStatus DAXOS_Min_32f(const float* src, int len, float* pMin) { return reduce_one<MinOp, false>(src, len, pMin); }
DaxoStatus DAXOS_Min_64f(const double* src, int len, double* pMin) { return reduce_one<MinOp, false>(src, len, pMin); }
// For {-5, 3}, MaxAbs stores 5 and MinAbs stores 3, never the signed -5.
DaxoStatus DAXOS_MaxAbs_16s(const int16_t* src, int len, int16_t* pMaxAbs) { return reduce_one<MaxOp, true>(src, len, pMaxAbs); }
DaxoStatus DAXOS_MaxAbs_32s(const int32_t* src, int len, int32_t* pMaxAbs) { return reduce_one<MaxOp, true>(src, len, pMaxAbs); }
DaxoStatus DAXOS_MaxAbs_32f(const float* src, int len, float* pMaxAbs) { return reduce_one<MaxOp, true>(src, len, pMaxAbs); }
DaxoStatus DAXOS_MaxAbs_64f(const double* src, int len, double* pMaxAbs) { return reduce_one<MaxOp, true>(src, len, pMaxAbs); }
DaxoStatus DAXOS_MinAbs_16s(const int16_t* src, int len, int16_t* pMinAbs) { return reduce_one<MinOp, true>(src, len, pMinAbs); }
DaxoStatus DAXOS_MinAbs_32s(const int32_t* src, int len, int32_t* pMinAbs) { return reduce_one<MinOp, true>(src, len, pMinAbs); }
DaxoStatus DAXOS_MinAbs_32f(const float* src, int len, float* pMinAbs) { return reduce_one<MinOp, true>(src, len, pMinAbs); }
DaxoStatus DAXOS_MinAbs_64f(const double* src, int len, double* pMinAbs) { return reduce_one<MinOp, true>(src, len, pMinAbs); }

// The MinMax forms also cover the unsigned 8-, 16- and 32-bit types, which have no single-extreme
// reduction here.
DaxoStatus DAXOS_MinMax_8u(const uint8_t* src, int len, uint8_t* pMin, uint8_t* pMax) { return reduce_both(src, len, pMin, pMax); }
DaxoStatus DAXOS_MinMax_16u(const uint16_t* src, int len, uint16_t* pMin, uint16_t* pMax) { return reduce_both(src, len, pMin, pMax); }
DaxoStatus DAXOS_MinMax_32u(const uint32_t* src, int len, uint32_t* pMin, uint32_t* pMax) { return reduce_both(src, len, pMin, pMax); }
DaxoStatus DAXOS_MinMax_16s(const int16_t* src, int len, int16_t* pMin, int16_t* pMax) { return reduce_both(src, len, pMin, pMax); }
DaxoStatus DAXOS_MinMax_32s(const int32_t* src, int len, int32_t* pMin, int32_t* pMax) { return reduce_both(src, len, pMin, pMax); }
DaxoStatus DAXOS_MinMax_32f(const float* src, int len, float* pMin, float* pMax) { return reduce_both(src, len, pMin, pMax); }
DaxoStatus DAXOS_MinMax_64f(const double* src, int len, double* pMin, double* pMax) { return reduce_both(src, len, pMin, pMax); }

// Out-of-place forms: dst[i] = Op(src1[i], src2[i]) for each i below len.
DaxoStatus DAXOS_MaxEvery_32f(const float* src1, const float* src2, float* dst, int len) { return every<MaxOp>(src1, src2, dst, len); }
DaxoStatus DAXOS_MaxEvery_64f(const double* src1, const double* src2, double* dst, int len) { return every<MaxOp>(src1, src2, dst, len); }
DaxoStatus DAXOS_MinEvery_32f(const float* src1, const float* src2, float* dst, int len) { return every<MinOp>(src1, src2, dst, len); }
DaxoStatus DAXOS_MinEvery_64f(const double* src1, const double* src2, double* dst, int len) { return every<MinOp>(src1, src2, dst, len); }
// The in-place float forms call the exported out-of-place function with srcDst as both second
// source and destination, giving srcDst[i] = Op(src[i], srcDst[i]).
DaxoStatus DAXOS_MaxEvery_32f_I(const float* src, float* srcDst, int len) { return DAXOS_MaxEvery_32f(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_MaxEvery_64f_I(const double* src, double* srcDst, int len) { return DAXOS_MaxEvery_64f(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_MinEvery_32f_I(const float* src, float* srcDst, int len) { return DAXOS_MinEvery_32f(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_MinEvery_64f_I(const double* src, double* srcDst, int len) { return DAXOS_MinEvery_64f(src, srcDst, srcDst, len); }
// The in-place integer forms call every directly, because no out-of-place 16s or 32s entry exists.
DaxoStatus DAXOS_MaxEvery_16s_I(const int16_t* src, int16_t* srcDst, int len) { return every<MaxOp>(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_MaxEvery_32s_I(const int32_t* src, int32_t* srcDst, int len) { return every<MaxOp>(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_MinEvery_16s_I(const int16_t* src, int16_t* srcDst, int len) { return every<MinOp>(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_MinEvery_32s_I(const int32_t* src, int32_t* srcDst, int len) { return every<MinOp>(src, srcDst, srcDst, len); }

}  // extern "C"
