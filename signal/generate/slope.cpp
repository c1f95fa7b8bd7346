// Slope generator: dst[n] = offset + slope * n as one fused multiply-add in
// the parameters' precision (float for 8u to 32f, double for 32u to 64f),
// rounded to nearest-even and saturated for the integer types (NaN -> 0).
// Each element is formed directly from its index, so long ramps neither drift
// nor stall. Whole vectors of elements go through the platform layer; the
// conversions there round and saturate exactly like the scalar rule.
#include <cmath>

#include "daxo_signal.h"
#include "platform/simd.h"
#include "signal/common/frame.h"
#include "signal/generate/common.h"

namespace daxo::sig::generate::slope_detail {

namespace simd = daxo::simd;
using simd::Vec;

template <class P>
class Ramp {
public:
    using I = std::conditional_t<std::is_same_v<P, float>, int32_t, int64_t>;
    static constexpr int L = Vec<P>::lanes;
    Ramp(P offset, P step) noexcept : offset_(simd::dup<P>(offset)), step_(simd::dup<P>(step)) {
        I lanes[L];
        for (int j = 0; j < L; ++j) lanes[j] = I(j);
        iota_ = simd::load(lanes);
    }
    // Elements n .. n + L - 1.
    Vec<P> at(ptrdiff_t n) const noexcept {
        return simd::fmla(offset_, step_, simd::cvt_fp(simd::add(simd::dup<I>(I(n)), iota_)));
    }

private:
    Vec<P> offset_, step_;
    Vec<I> iota_;
};

// One vector of elements from n on; returns the number written.
template <class P> inline int put(P* d, const Ramp<P>& r, ptrdiff_t n) noexcept {
    simd::store(d + n, r.at(n));
    return Ramp<P>::L;
}
inline int put(int32_t* d, const Ramp<double>& r, ptrdiff_t n) noexcept {
    simd::store(d + n, simd::narrow_sat_hi(simd::narrow_sat(simd::cvt_rn<int64_t>(r.at(n))), simd::cvt_rn<int64_t>(r.at(n + 2))));
    return 4;
}
inline int put(uint32_t* d, const Ramp<double>& r, ptrdiff_t n) noexcept {
    simd::store(d + n, simd::narrow_sat_hi(simd::narrow_sat(simd::cvt_rn<uint64_t>(r.at(n))), simd::cvt_rn<uint64_t>(r.at(n + 2))));
    return 4;
}
inline Vec<int16_t> eight16s(const Ramp<float>& r, ptrdiff_t n) noexcept {
    return simd::narrow_sat_hi(simd::narrow_sat(simd::cvt_rn<int32_t>(r.at(n))), simd::cvt_rn<int32_t>(r.at(n + 4)));
}
inline Vec<uint16_t> eight16u(const Ramp<float>& r, ptrdiff_t n) noexcept {
    return simd::narrow_sat_hi(simd::narrow_sat(simd::cvt_rn<uint32_t>(r.at(n))), simd::cvt_rn<uint32_t>(r.at(n + 4)));
}
inline int put(int16_t* d, const Ramp<float>& r, ptrdiff_t n) noexcept {
    simd::store(d + n, eight16s(r, n));
    return 8;
}
inline int put(uint16_t* d, const Ramp<float>& r, ptrdiff_t n) noexcept {
    simd::store(d + n, eight16u(r, n));
    return 8;
}
inline int put(uint8_t* d, const Ramp<float>& r, ptrdiff_t n) noexcept {
    simd::store(d + n, simd::narrow_sat_hi(simd::narrow_sat(eight16u(r, n)), eight16u(r, n + 8)));
    return 16;
}

template <class D> constexpr int group = 16 / sizeof(D) < 2 ? 2 : 16 / sizeof(D);

template <class D, class P>
DaxoStatus slope(D* dst, int len, P offset, P step) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, dst)) return st;
    const Ramp<P> ramp(offset, step);
    constexpr ptrdiff_t G = group<D>;
    ptrdiff_t n = 0;
    for (; n + G <= len; n += G) put(dst, ramp, n);
    for (; n < len; ++n) dst[n] = nearest<D>(double(std::fma(step, P(n), offset)));
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::generate::slope_detail

using daxo::sig::generate::slope_detail::slope;

extern "C" {
DaxoStatus DAXOS_VectorSlope_8u(uint8_t* dst, int len, float offset, float slope_) { return slope(dst, len, offset, slope_); }
DaxoStatus DAXOS_VectorSlope_16u(uint16_t* dst, int len, float offset, float slope_) { return slope(dst, len, offset, slope_); }
DaxoStatus DAXOS_VectorSlope_16s(int16_t* dst, int len, float offset, float slope_) { return slope(dst, len, offset, slope_); }
DaxoStatus DAXOS_VectorSlope_32f(float* dst, int len, float offset, float slope_) { return slope(dst, len, offset, slope_); }
DaxoStatus DAXOS_VectorSlope_32u(uint32_t* dst, int len, double offset, double slope_) { return slope(dst, len, offset, slope_); }
DaxoStatus DAXOS_VectorSlope_32s(int32_t* dst, int len, double offset, double slope_) { return slope(dst, len, offset, slope_); }
DaxoStatus DAXOS_VectorSlope_64f(double* dst, int len, double offset, double slope_) { return slope(dst, len, offset, slope_); }
}
