// Slope generator: dst[n] = offset + slope * n as one fused multiply-add in
// the parameters' precision (float for 8u to 32f, double for 32u to 64f),
// rounded to nearest-even and saturated for the integer types. Each element
// is formed directly from its index, so long ramps neither drift nor stall.
#include <cmath>

#include "daxo_signal.h"
#include "signal/common/frame.h"
#include "signal/generate/common.h"

namespace daxo::sig::generate::slope_detail {

template <class D, class P>
DaxoStatus slope(D* dst, int len, P offset, P step) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, dst)) return st;
    for (ptrdiff_t n = 0; n < len; ++n) dst[n] = nearest<D>(double(std::fma(step, P(n), offset)));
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
