// Exponentials and logarithms. The float and double forms hand the vector to
// the vector math library after a pre-scan that decides the warning status.
#include <bit>
#include <cmath>

#include "signal/arith/elemath.h"
#include "zam_vml.h"

using namespace daxo::sig;
using namespace daxo::sig::elemath;

namespace daxo::sig::explog_detail {

// Bounds of the exponential's pre-scan: an element above `hi` overflows (202),
// one below `lo` underflows (203). Comparisons are strict; NaN never offends.
template <class T> struct ExpBounds;
template <> struct ExpBounds<float> {
    static constexpr float hi = std::bit_cast<float>(0x42B17217u);  // 88.72283172607422
    static constexpr float lo = std::bit_cast<float>(0xC2AEAC4Fu);  // -87.33654022216797
};
template <> struct ExpBounds<double> {
    static constexpr double hi = std::bit_cast<double>(0x40862E42FD75E204ull);  // 709.78271
    static constexpr double lo = std::bit_cast<double>(0xC086232BD9018E75ull);  // -708.39641
};

// The first group holding an offending element decides: 202 before 203.
template <class T>
DaxoStatus scan_exp(const T* src, std::ptrdiff_t len) noexcept {
    return first_group_status(
        src, len, [](T x) { return x > ExpBounds<T>::hi ? 2 : (x < ExpBounds<T>::lo ? 1 : 0); },
        [](int c) { return c == 2 ? DAXO_STS_OVERFLOW_ERR : DAXO_STS_UNDERFLOW_ERR; });
}

// Logarithms: a zero (303) before a negative element (304) in the first
// offending group.
template <class T>
DaxoStatus scan_log(const T* src, std::ptrdiff_t len) noexcept {
    return first_group_status(
        src, len, [](T x) { return x == T(0) ? 2 : (x < T(0) ? 1 : 0); },
        [](int c) { return c == 2 ? DAXO_STS_SINGULARITY_WARN : DAXO_STS_DOMAIN_WARN; });
}

}  // namespace daxo::sig::explog_detail

using namespace daxo::sig::explog_detail;

extern "C" {

DaxoStatus DAXOS_Exp_32f(const float* src, float* dst, int len) { return vml_unary_scanned(vsexp, src, dst, len, scan_exp<float>); }
DaxoStatus DAXOS_Exp_64f(const double* src, double* dst, int len) { return vml_unary_scanned(vdexp, src, dst, len, scan_exp<double>); }
DaxoStatus DAXOS_Exp_32f_I(float* srcDst, int len) { return DAXOS_Exp_32f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Exp_64f_I(double* srcDst, int len) { return DAXOS_Exp_64f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Ln_32f(const float* src, float* dst, int len) { return vml_unary_scanned(vsln, src, dst, len, scan_log<float>); }
DaxoStatus DAXOS_Ln_64f(const double* src, double* dst, int len) { return vml_unary_scanned(vdln, src, dst, len, scan_log<double>); }
DaxoStatus DAXOS_Ln_32f_I(float* srcDst, int len) { return DAXOS_Ln_32f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Ln_64f_I(double* srcDst, int len) { return DAXOS_Ln_64f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Log10_32f(const float* src, float* dst, int len) { return vml_unary_scanned(vslog10, src, dst, len, scan_log<float>); }
DaxoStatus DAXOS_Log10_64f(const double* src, double* dst, int len) { return vml_unary_scanned(vdlog10, src, dst, len, scan_log<double>); }

}  // extern "C"
