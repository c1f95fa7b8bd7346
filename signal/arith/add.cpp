// Addition and absolute value: Add, AddC (except the 64-bit scaled constant
// forms, in add64.cpp) and Abs.
#include "signal/arith/ops.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;

namespace {

// AddCR<T> holds AddV with a constant as its right operand. AddCRc does the same with
// PartWise<AddV> for the complex constants. Both are built as {{}, val}: a value-initialized
// functor, then the constant.
template <class T> using AddCR = BindRight<AddV, T>;
template <class T> using AddCRc = BindRight<PartWise<AddV>, T>;

} // namespace

extern "C" {

// ---- plain sums: exact, saturating, wrapping or IEEE ----------------------
DaxoStatus DAXOS_Add_8u16u(const uint8_t* src1, const uint8_t* src2, uint16_t* dst, int len) { return frame::binary(src1, src2, dst, len, Saturated<uint16_t, AddV>{}); }
// Add_16u, Add_32u and Add_16s use VecPartwise with SatAdd of their own lane type. Add_8u16u
// instead writes uint16_t results through Saturated<uint16_t, AddV>.
DaxoStatus DAXOS_Add_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len) { return frame::binary(src1, src2, dst, len, VecPartwise<uint16_t, SatAdd<uint16_t>>{}); }
DaxoStatus DAXOS_Add_32u(const uint32_t* src1, const uint32_t* src2, uint32_t* dst, int len) { return frame::binary(src1, src2, dst, len, VecPartwise<uint32_t, SatAdd<uint32_t>>{}); }
// In-place forms pass srcDst both as the second source and as the destination, so every result is
// written back into srcDst.
DaxoStatus DAXOS_Add_32u_I(const uint32_t* src, uint32_t* srcDst, int len) { return DAXOS_Add_32u(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Add_16s(const int16_t* src1, const int16_t* src2, int16_t* dst, int len) { return frame::binary(src1, src2, dst, len, VecPartwise<int16_t, SatAdd<int16_t>>{}); }
DaxoStatus DAXOS_Add_16s_I(const int16_t* src, int16_t* srcDst, int len) { return DAXOS_Add_16s(src, srcDst, srcDst, len); }
// Takes two int16_t sources and writes a float destination through ToFloat<float, AddV> rather
// than VecPartwise.
DaxoStatus DAXOS_Add_16s32f(const int16_t* src1, const int16_t* src2, float* dst, int len) { return frame::binary(src1, src2, dst, len, ToFloat<float, AddV>{}); }
DaxoStatus DAXOS_Add_32f(const float* src1, const float* src2, float* dst, int len) { return frame::binary(src1, src2, dst, len, VecPartwise<float, AddF>{}); }
DaxoStatus DAXOS_Add_32f_I(const float* src, float* srcDst, int len) { return DAXOS_Add_32f(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Add_64f(const double* src1, const double* src2, double* dst, int len) { return frame::binary(src1, src2, dst, len, VecPartwise<double, AddF>{}); }
DaxoStatus DAXOS_Add_64f_I(const double* src, double* srcDst, int len) { return DAXOS_Add_64f(src, srcDst, srcDst, len); }
// The complex sums use the same VecPartwise<..., AddF> form as the float and double ones, with the
// complex type as the lane type.
DaxoStatus DAXOS_Add_32fc(const Daxo32fc* src1, const Daxo32fc* src2, Daxo32fc* dst, int len) { return frame::binary(src1, src2, dst, len, VecPartwise<Daxo32fc, AddF>{}); }
DaxoStatus DAXOS_Add_32fc_I(const Daxo32fc* src, Daxo32fc* srcDst, int len) { return DAXOS_Add_32fc(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Add_64fc(const Daxo64fc* src1, const Daxo64fc* src2, Daxo64fc* dst, int len) { return frame::binary(src1, src2, dst, len, VecPartwise<Daxo64fc, AddF>{}); }
DaxoStatus DAXOS_Add_64fc_I(const Daxo64fc* src, Daxo64fc* srcDst, int len) { return DAXOS_Add_64fc(src, srcDst, srcDst, len); }

// srcDst + src kept modulo 2^32.
DaxoStatus DAXOS_Add_16s32s_I(const int16_t* src, int32_t* srcDst, int len) {
    // The add is done in uint32_t, where overflow wraps instead of being undefined, and the
    // conversion back to int32_t is modular: b = INT32_MAX with a = 1 gives INT32_MIN. int32_t(a)
    // sign-extends first, so a = -1 adds 0xFFFFFFFF, which wraps around to b - 1.
    return frame::binary(src, srcDst, srcDst, len, [](int16_t a, int32_t b) noexcept {
        return static_cast<int32_t>(static_cast<uint32_t>(b) + static_cast<uint32_t>(int32_t(a)));
    });
}

// ---- constants ----------------------------------------------------------
DaxoStatus DAXOS_AddC_32f(const float* src, float val, float* dst, int len) { return frame::unary(src, dst, len, VecConst<float, AddF>{val}); }
// The in-place constant forms reorder the arguments: srcDst becomes both source and destination,
// and val moves to the second place.
DaxoStatus DAXOS_AddC_32f_I(float val, float* srcDst, int len) { return DAXOS_AddC_32f(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_AddC_64f(const double* src, double val, double* dst, int len) { return frame::unary(src, dst, len, VecConst<double, AddF>{val}); }
DaxoStatus DAXOS_AddC_64f_I(double val, double* srcDst, int len) { return DAXOS_AddC_64f(srcDst, val, srcDst, len); }
// Complex constants go through BindRight<AddF, ...> rather than VecConst, which only the float and
// double AddC forms use.
DaxoStatus DAXOS_AddC_32fc(const Daxo32fc* src, Daxo32fc val, Daxo32fc* dst, int len) { return frame::unary(src, dst, len, BindRight<AddF, Daxo32fc>{{}, val}); }
DaxoStatus DAXOS_AddC_32fc_I(Daxo32fc val, Daxo32fc* srcDst, int len) { return DAXOS_AddC_32fc(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_AddC_64fc(const Daxo64fc* src, Daxo64fc val, Daxo64fc* dst, int len) { return frame::unary(src, dst, len, BindRight<AddF, Daxo64fc>{{}, val}); }
DaxoStatus DAXOS_AddC_64fc_I(Daxo64fc val, Daxo64fc* srcDst, int len) { return DAXOS_AddC_64fc(srcDst, val, srcDst, len); }
// Only an in-place form exists for 16s. The bound constant add is wrapped in Saturated<int16_t,
// ...>, the same wrapper Add_8u16u uses.
DaxoStatus DAXOS_AddC_16s_I(int16_t val, int16_t* srcDst, int len) { return frame::unary(srcDst, srcDst, len, Saturated<int16_t, AddCR<int16_t>>{{{}, val}}); }

// ---- scaled sums: saturate(round(v * 2^-k)) of the exact sum v ------------
// The 8-bit sums scale down in binary16 for every k >= 1 (the multiplier is 0
// from k = 25 on, where every result is 0 anyway); AddC up to k = 9.
DaxoStatus DAXOS_Add_8u_S(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len, double scale) { return scaled_binary<Half8Rule<1100>>(src1, src2, dst, len, scale, AddV{}); }
// Forwards with srcDst as second source and destination, keeping the same scale.
DaxoStatus DAXOS_Add_8u_IS(const uint8_t* src, uint8_t* srcDst, int len, double scale) { return DAXOS_Add_8u_S(src, srcDst, srcDst, len, scale); }
// The 16-bit forms call scaled_binary with its default rule. The 32-bit and complex forms name
// LaneRule, and the 8-bit form names Half8Rule<1100>.
DaxoStatus DAXOS_Add_16u_S(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len, double scale) { return scaled_binary(src1, src2, dst, len, scale, AddV{}); }
DaxoStatus DAXOS_Add_16u_IS(const uint16_t* src, uint16_t* srcDst, int len, double scale) { return DAXOS_Add_16u_S(src, srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Add_16s_S(const int16_t* src1, const int16_t* src2, int16_t* dst, int len, double scale) { return scaled_binary(src1, src2, dst, len, scale, AddV{}); }
DaxoStatus DAXOS_Add_16s_IS(const int16_t* src, int16_t* srcDst, int len, double scale) { return DAXOS_Add_16s_S(src, srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Add_32s_S(const int32_t* src1, const int32_t* src2, int32_t* dst, int len, double scale) { return scaled_binary<LaneRule>(src1, src2, dst, len, scale, AddV{}); }
DaxoStatus DAXOS_Add_32s_IS(const int32_t* src, int32_t* srcDst, int len, double scale) { return DAXOS_Add_32s_S(src, srcDst, srcDst, len, scale); }
// The complex scaled sums pass PartWise<AddV> where the real ones pass AddV, and use LaneRule like
// the 32-bit form.
DaxoStatus DAXOS_Add_16sc_S(const Daxo16sc* src1, const Daxo16sc* src2, Daxo16sc* dst, int len, double scale) { return scaled_binary<LaneRule>(src1, src2, dst, len, scale, PartWise<AddV>{}); }
DaxoStatus DAXOS_Add_16sc_IS(const Daxo16sc* src, Daxo16sc* srcDst, int len, double scale) { return DAXOS_Add_16sc_S(src, srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Add_32sc_S(const Daxo32sc* src1, const Daxo32sc* src2, Daxo32sc* dst, int len, double scale) { return scaled_binary<LaneRule>(src1, src2, dst, len, scale, PartWise<AddV>{}); }
DaxoStatus DAXOS_Add_32sc_IS(const Daxo32sc* src, Daxo32sc* srcDst, int len, double scale) { return DAXOS_Add_32sc_S(src, srcDst, srcDst, len, scale); }

// Takes the same path as Add_8u_S but through scaled_unary, with the constant bound to the right
// of AddV and Half8Rule<9> as the rule.
DaxoStatus DAXOS_AddC_8u_S(const uint8_t* src, uint8_t val, uint8_t* dst, int len, double scale) { return scaled_unary<Half8Rule<9>>(src, dst, len, scale, AddCR<uint8_t>{{}, val}); }
DaxoStatus DAXOS_AddC_8u_IS(uint8_t val, uint8_t* srcDst, int len, double scale) { return DAXOS_AddC_8u_S(srcDst, val, srcDst, len, scale); }
// The 16-bit constant forms leave the rule at the scaled_unary default, as Add_16u_S does for
// scaled_binary.
DaxoStatus DAXOS_AddC_16u_S(const uint16_t* src, uint16_t val, uint16_t* dst, int len, double scale) { return scaled_unary(src, dst, len, scale, AddCR<uint16_t>{{}, val}); }
DaxoStatus DAXOS_AddC_16u_IS(uint16_t val, uint16_t* srcDst, int len, double scale) { return DAXOS_AddC_16u_S(srcDst, val, srcDst, len, scale); }
DaxoStatus DAXOS_AddC_16s_S(const int16_t* src, int16_t val, int16_t* dst, int len, double scale) { return scaled_unary(src, dst, len, scale, AddCR<int16_t>{{}, val}); }
DaxoStatus DAXOS_AddC_16s_IS(int16_t val, int16_t* srcDst, int len, double scale) { return DAXOS_AddC_16s_S(srcDst, val, srcDst, len, scale); }
DaxoStatus DAXOS_AddC_32s_S(const int32_t* src, int32_t val, int32_t* dst, int len, double scale) { return scaled_unary<LaneRule>(src, dst, len, scale, AddCR<int32_t>{{}, val}); }
DaxoStatus DAXOS_AddC_32s_IS(int32_t val, int32_t* srcDst, int len, double scale) { return DAXOS_AddC_32s_S(srcDst, val, srcDst, len, scale); }
// AddCRc binds the Daxo16sc constant to PartWise<AddV>, matching the functor the complex
// Add_16sc_S uses.
DaxoStatus DAXOS_AddC_16sc_S(const Daxo16sc* src, Daxo16sc val, Daxo16sc* dst, int len, double scale) { return scaled_unary<LaneRule>(src, dst, len, scale, AddCRc<Daxo16sc>{{}, val}); }
DaxoStatus DAXOS_AddC_16sc_IS(Daxo16sc val, Daxo16sc* srcDst, int len, double scale) { return DAXOS_AddC_16sc_S(srcDst, val, srcDst, len, scale); }
DaxoStatus DAXOS_AddC_32sc_S(const Daxo32sc* src, Daxo32sc val, Daxo32sc* dst, int len, double scale) { return scaled_unary<LaneRule>(src, dst, len, scale, AddCRc<Daxo32sc>{{}, val}); }
DaxoStatus DAXOS_AddC_32sc_IS(Daxo32sc val, Daxo32sc* srcDst, int len, double scale) { return DAXOS_AddC_32sc_S(srcDst, val, srcDst, len, scale); }

// ---- absolute values ------------------------------------------------------
DaxoStatus DAXOS_Abs_16s(const int16_t* src, int16_t* dst, int len) { return frame::unary(src, dst, len, AbsV{}); }
// srcDst is passed as both source and destination.
DaxoStatus DAXOS_Abs_16s_I(int16_t* srcDst, int len) { return DAXOS_Abs_16s(srcDst, srcDst, len); }
// AbsV serves all four Abs types, and the lane type comes from the pointer arguments.
DaxoStatus DAXOS_Abs_32s(const int32_t* src, int32_t* dst, int len) { return frame::unary(src, dst, len, AbsV{}); }
DaxoStatus DAXOS_Abs_32s_I(int32_t* srcDst, int len) { return DAXOS_Abs_32s(srcDst, srcDst, len); }
DaxoStatus DAXOS_Abs_32f(const float* src, float* dst, int len) { return frame::unary(src, dst, len, AbsV{}); }
DaxoStatus DAXOS_Abs_32f_I(float* srcDst, int len) { return DAXOS_Abs_32f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Abs_64f(const double* src, double* dst, int len) { return frame::unary(src, dst, len, AbsV{}); }
DaxoStatus DAXOS_Abs_64f_I(double* srcDst, int len) { return DAXOS_Abs_64f(srcDst, srcDst, len); }

} // extern "C"
