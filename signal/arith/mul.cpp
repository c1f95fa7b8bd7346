// Multiplication of two vectors: exact, saturating, scaled and IEEE products.
#include "signal/arith/ops.h"
#include "zam_vml.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;

namespace {

// Shared by the real floating-point products: the vectors are checked before the library routine
// is reached, and that routine takes the length first, then both sources and the destination.
template <class T>
DaxoStatus vml_product(void (*product)(int, const T*, const T*, T*), const T* src1, const T* src2, T* dst, int len) noexcept {
    // Any nonzero status from the checks returns at once, so the routine never runs on a rejected
    // length or pointer.
    if (DaxoStatus st = frame::check_vectors(len, src1, src2, dst)) return st;
    product(len, src1, src2, dst);
    // The routine returns nothing, so success is reported once it has run.
    return DAXO_STS_NO_ERR;
}

} // namespace

extern "C" {

// ---- plain products -----------------------------------------------------------
DaxoStatus DAXOS_Mul_8u16u(const uint8_t* src1, const uint8_t* src2, uint16_t* dst, int len) { return frame::binary(src1, src2, dst, len, Saturated<uint16_t, MulV>{}); }
// Per the file's heading, the 16-bit product is saturated: with the formula below at k = 0, 200 *
// 200 = 40000 becomes 32767.
DaxoStatus DAXOS_Mul_16s(const int16_t* src1, const int16_t* src2, int16_t* dst, int len) { return frame::binary(src1, src2, dst, len, Saturated<int16_t, MulV>{}); }
// The in-place forms pass srcDst as both the second source and the destination of the out-of-place
// form.
DaxoStatus DAXOS_Mul_16s_I(const int16_t* src, int16_t* srcDst, int len) { return DAXOS_Mul_16s(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Mul_16s32f(const int16_t* src1, const int16_t* src2, float* dst, int len) { return frame::binary(src1, src2, dst, len, ToFloat<float, MulV>{}); }
// The real floating-point products are the vector math library's: the checks
// here come first, so its own argument message is never printed.
DaxoStatus DAXOS_Mul_32f(const float* src1, const float* src2, float* dst, int len) { return vml_product(vsmul, src1, src2, dst, len); }
// Same in-place pattern, routed through the library product and its checks.
DaxoStatus DAXOS_Mul_32f_I(const float* src, float* srcDst, int len) { return DAXOS_Mul_32f(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Mul_64f(const double* src1, const double* src2, double* dst, int len) { return vml_product(vdmul, src1, src2, dst, len); }
DaxoStatus DAXOS_Mul_64f_I(const double* src, double* srcDst, int len) { return DAXOS_Mul_64f(src, srcDst, srcDst, len); }
// Each real element multiplies both parts of the complex element at the same position.
DaxoStatus DAXOS_Mul_32f32fc(const float* src1, const Daxo32fc* src2, Daxo32fc* dst, int len) { return frame::binary(src1, src2, dst, len, RealCMulF{}); }
DaxoStatus DAXOS_Mul_32f32fc_I(const float* src, Daxo32fc* srcDst, int len) { return DAXOS_Mul_32f32fc(src, srcDst, srcDst, len); }
// The complex product (ac - bd, ad + bc) is formed in the element type itself.
DaxoStatus DAXOS_Mul_32fc(const Daxo32fc* src1, const Daxo32fc* src2, Daxo32fc* dst, int len) { return frame::binary(src1, src2, dst, len, CMulF<Daxo32fc>{}); }
DaxoStatus DAXOS_Mul_32fc_I(const Daxo32fc* src, Daxo32fc* srcDst, int len) { return DAXOS_Mul_32fc(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Mul_64fc(const Daxo64fc* src1, const Daxo64fc* src2, Daxo64fc* dst, int len) { return frame::binary(src1, src2, dst, len, CMulF<Daxo64fc>{}); }
DaxoStatus DAXOS_Mul_64fc_I(const Daxo64fc* src, Daxo64fc* srcDst, int len) { return DAXOS_Mul_64fc(src, srcDst, srcDst, len); }

// ---- scaled products: the exact product P, saturate(round(P * 2^-k)) -----------
// 8-bit products scale down in binary16 for k = 1 ... 3.
DaxoStatus DAXOS_Mul_8u_S(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len, double scale) { return scaled_binary<Half8Rule<3>>(src1, src2, dst, len, scale, MulV{}); }
// As srcDst is both the second source and the destination, the checks and the scale rule are the
// same as for the out-of-place call.
DaxoStatus DAXOS_Mul_8u_IS(const uint8_t* src, uint8_t* srcDst, int len, double scale) { return DAXOS_Mul_8u_S(src, srcDst, srcDst, len, scale); }
// With the default rule, 300 * 300 = 90000 and k = 2 give round(22500) = 22500, inside the 16-bit
// unsigned range.
DaxoStatus DAXOS_Mul_16u_S(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len, double scale) { return scaled_binary(src1, src2, dst, len, scale, MulV{}); }
DaxoStatus DAXOS_Mul_16u_IS(const uint16_t* src, uint16_t* srcDst, int len, double scale) { return DAXOS_Mul_16u_S(src, srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Mul_16u16s_S(const uint16_t* src1, const int16_t* src2, int16_t* dst, int len, double scale) { return scaled_binary(src1, src2, dst, len, scale, MulV{}); }
// For signed parts, 200 * 200 = 40000 at k = 1 gives 20000, while at k = 0 it saturates to 32767.
DaxoStatus DAXOS_Mul_16s_S(const int16_t* src1, const int16_t* src2, int16_t* dst, int len, double scale) { return scaled_binary(src1, src2, dst, len, scale, MulV{}); }
DaxoStatus DAXOS_Mul_16s_IS(const int16_t* src, int16_t* srcDst, int len, double scale) { return DAXOS_Mul_16s_S(src, srcDst, srcDst, len, scale); }
// The 32-bit destination holds any 16-bit product unscaled, since 32768 * 32768 = 2^30.
DaxoStatus DAXOS_Mul_16s32s_S(const int16_t* src1, const int16_t* src2, int32_t* dst, int len, double scale) { return scaled_binary(src1, src2, dst, len, scale, MulV{}); }
// LaneRule scales and saturates the real and imaginary parts of each complex product separately.
DaxoStatus DAXOS_Mul_16sc_S(const Daxo16sc* src1, const Daxo16sc* src2, Daxo16sc* dst, int len, double scale) { return scaled_binary<LaneRule>(src1, src2, dst, len, scale, CMulV{}); }
DaxoStatus DAXOS_Mul_16sc_IS(const Daxo16sc* src, Daxo16sc* srcDst, int len, double scale) { return DAXOS_Mul_16sc_S(src, srcDst, srcDst, len, scale); }
// R and I of 32-bit parts need 65 bits: 64-bit lanes in the blocks (lanes.h),
// exact 128-bit scaling in the remainder.
DaxoStatus DAXOS_Mul_32sc_S(const Daxo32sc* src1, const Daxo32sc* src2, Daxo32sc* dst, int len, double scale) { return scaled_binary<LaneRule>(src1, src2, dst, len, scale, CMulV{}); }
// In place like the others; srcDst takes the role of both the second source and the destination.
DaxoStatus DAXOS_Mul_32sc_IS(const Daxo32sc* src, Daxo32sc* srcDst, int len, double scale) { return DAXOS_Mul_32sc_S(src, srcDst, srcDst, len, scale); }
// The 64-bit product is rounded to double first (53 bits), then scaled.
DaxoStatus DAXOS_Mul_32s_S(const int32_t* src1, const int32_t* src2, int32_t* dst, int len, double scale) { return scaled_binary<DoubleRule>(src1, src2, dst, len, scale, MulV{}); }
// The 53-bit rounding happens before scaling, so the in-place form gives the same results as the
// out-of-place one.
DaxoStatus DAXOS_Mul_32s_IS(const int32_t* src, int32_t* srcDst, int len, double scale) { return DAXOS_Mul_32s_S(src, srcDst, srcDst, len, scale); }

} // extern "C"
