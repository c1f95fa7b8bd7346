// Trigonometric functions and powers: the real forms hand the vector to the
// vector math library (after the tangent's and the power's domain scans).
#include <cmath>

#include "signal/arith/elemath.h"
#include "zam_vml.h"

using namespace daxo::sig;
using namespace daxo::sig::elemath;

namespace daxo::sig::trig_detail {

// 304 when any element is infinite.
template <class T>
DaxoStatus scan_infinite(const T* src, std::ptrdiff_t len) noexcept {
    bool bad = false;
    for (std::ptrdiff_t i = 0; i < len; ++i) bad |= std::isinf(src[i]);
    return bad ? DAXO_STS_DOMAIN_WARN : DAXO_STS_NO_ERR;
}

// A pair (base, exponent) outside the power's domain: a negative base with a
// non-integral exponent (NaN counts as non-integral, +-inf as integral), or a
// zero base with a negative exponent.
template <class T>
bool pow_domain_fault(T base, T e) noexcept {
    const bool non_integral = !(e == std::floor(e));
    return (base < T(0) && non_integral) || (base == T(0) && e < T(0));
}

template <class T>
DaxoStatus pow_scanned(void (*fn)(int, const T*, const T*, T*), const T* src1, const T* src2, T* dst, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src1, src2, dst)) return st;
    bool bad = false;
    for (int i = 0; i < len; ++i) bad |= pow_domain_fault(src1[i], src2[i]);
    fn(len, src1, src2, dst);
    return bad ? DAXO_STS_DOMAIN_WARN : DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::trig_detail

using namespace daxo::sig::trig_detail;

extern "C" {

DaxoStatus DAXOS_Sin_32f(const float* src, float* dst, int len) { return vml_unary(vssin, src, dst, len); }
DaxoStatus DAXOS_Sin_64f(const double* src, double* dst, int len) { return vml_unary(vdsin, src, dst, len); }
DaxoStatus DAXOS_Cos_32f(const float* src, float* dst, int len) { return vml_unary(vscos, src, dst, len); }
DaxoStatus DAXOS_Cos_64f(const double* src, double* dst, int len) { return vml_unary(vdcos, src, dst, len); }
DaxoStatus DAXOS_Tan_32f(const float* src, float* dst, int len) { return vml_unary_scanned(vstan, src, dst, len, scan_infinite<float>); }
DaxoStatus DAXOS_Tan_64f(const double* src, double* dst, int len) { return vml_unary_scanned(vdtan, src, dst, len, scan_infinite<double>); }
DaxoStatus DAXOS_Arctan_32f(const float* src, float* dst, int len) { return vml_unary(vsatan, src, dst, len); }
DaxoStatus DAXOS_Arctan_64f(const double* src, double* dst, int len) { return vml_unary(vdatan, src, dst, len); }
DaxoStatus DAXOS_Arctan_32f_I(float* srcDst, int len) { return DAXOS_Arctan_32f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Arctan_64f_I(double* srcDst, int len) { return DAXOS_Arctan_64f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Arctan2_32f(const float* src1, const float* src2, float* dst, int len) { return vml_binary(vsatan2, src1, src2, dst, len); }
DaxoStatus DAXOS_Arctan2_64f(const double* src1, const double* src2, double* dst, int len) { return vml_binary(vdatan2, src1, src2, dst, len); }
DaxoStatus DAXOS_Pow_32f(const float* src1, const float* src2, float* dst, int len) { return pow_scanned(vspow, src1, src2, dst, len); }
DaxoStatus DAXOS_Pow_64f(const double* src1, const double* src2, double* dst, int len) { return pow_scanned(vdpow, src1, src2, dst, len); }

}  // extern "C"
