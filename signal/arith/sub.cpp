// Subtraction: Sub (dst = src2 - src1), SubC (src - val), SubCRev (val - src).
#include "signal/arith/ops.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;

namespace {

using SubV2 = Flip<SubV>;            // src2 - src1 of the exact parts
using SubV2c = Flip<PartWise<SubV>>; // the same, part by part
// SubCV binds the constant as the right operand of SubV, so each element e gives e - val, as SubC
// defines. The SubC calls below build it as {{}, val}: the empty braces fill the SubV part and val
// is the bound constant.
template <class T> using SubCV = BindRight<SubV, T>;
// The complex form of SubCV: the constant is subtracted part by part, so (re, im) gives (re -
// val.re, im - val.im).
template <class T> using SubCVc = BindRight<PartWise<SubV>, T>;
// RevV binds the constant as the left operand instead, so each element e gives val - e, as SubCRev
// defines.
template <class T> using RevV = BindLeft<SubV, T>;
// The complex counterpart of RevV: (val.re - re, val.im - im).
template <class T> using RevVc = BindLeft<PartWise<SubV>, T>;

} // namespace

extern "C" {

// ---- vector minus vector ---------------------------------------------------
DaxoStatus DAXOS_Sub_16s(const int16_t* src1, const int16_t* src2, int16_t* dst, int len) { return frame::binary(src1, src2, dst, len, VecPartwise<int16_t, Swapped<SatSub<int16_t>>>{}); }
// The in-place form passes src as src1 and srcDst as both src2 and dst, so srcDst becomes srcDst -
// src. For example, src = 3 and srcDst = 10 give 7.
DaxoStatus DAXOS_Sub_16s_I(const int16_t* src, int16_t* srcDst, int len) { return DAXOS_Sub_16s(src, srcDst, srcDst, len); }
// The difference of two int16 values lies in [-65535, 65535], and a float holds every integer in
// that range exactly. So converting the exact difference from SubV2 to float rounds nothing.
DaxoStatus DAXOS_Sub_16s32f(const int16_t* src1, const int16_t* src2, float* dst, int len) { return frame::binary(src1, src2, dst, len, ToFloat<float, SubV2>{}); }
// Swapped hands the operands to SubF in reverse order, which gives src2 - src1 rather than src1 -
// src2.
DaxoStatus DAXOS_Sub_32f(const float* src1, const float* src2, float* dst, int len) { return frame::binary(src1, src2, dst, len, VecPartwise<float, Swapped<SubF>>{}); }
DaxoStatus DAXOS_Sub_32f_I(const float* src, float* srcDst, int len) { return DAXOS_Sub_32f(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Sub_64f(const double* src1, const double* src2, double* dst, int len) { return frame::binary(src1, src2, dst, len, VecPartwise<double, Swapped<SubF>>{}); }
DaxoStatus DAXOS_Sub_64f_I(const double* src, double* srcDst, int len) { return DAXOS_Sub_64f(src, srcDst, srcDst, len); }
// The complex forms reuse the same Swapped<SubF> pattern, with each record of parts as the element
// type.
DaxoStatus DAXOS_Sub_32fc(const Daxo32fc* src1, const Daxo32fc* src2, Daxo32fc* dst, int len) { return frame::binary(src1, src2, dst, len, VecPartwise<Daxo32fc, Swapped<SubF>>{}); }
DaxoStatus DAXOS_Sub_32fc_I(const Daxo32fc* src, Daxo32fc* srcDst, int len) { return DAXOS_Sub_32fc(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Sub_64fc(const Daxo64fc* src1, const Daxo64fc* src2, Daxo64fc* dst, int len) { return frame::binary(src1, src2, dst, len, VecPartwise<Daxo64fc, Swapped<SubF>>{}); }
DaxoStatus DAXOS_Sub_64fc_I(const Daxo64fc* src, Daxo64fc* srcDst, int len) { return DAXOS_Sub_64fc(src, srcDst, srcDst, len); }

// For 8-bit unsigned inputs the exact difference src2 - src1 lies in [-255, 255]. It is formed
// before the scale is applied, so it can be negative even though the output type is unsigned.
DaxoStatus DAXOS_Sub_8u_S(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len, double scale) { return scaled_binary(src1, src2, dst, len, scale, SubV2{}); }
DaxoStatus DAXOS_Sub_8u_IS(const uint8_t* src, uint8_t* srcDst, int len, double scale) { return DAXOS_Sub_8u_S(src, srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Sub_16u_S(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len, double scale) { return scaled_binary(src1, src2, dst, len, scale, SubV2{}); }
DaxoStatus DAXOS_Sub_16u_IS(const uint16_t* src, uint16_t* srcDst, int len, double scale) { return DAXOS_Sub_16u_S(src, srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Sub_16s_S(const int16_t* src1, const int16_t* src2, int16_t* dst, int len, double scale) { return scaled_binary(src1, src2, dst, len, scale, SubV2{}); }
DaxoStatus DAXOS_Sub_16s_IS(const int16_t* src, int16_t* srcDst, int len, double scale) { return DAXOS_Sub_16s_S(src, srcDst, srcDst, len, scale); }
// Among the scaled Sub forms, only the 32-bit and complex ones pass LaneRule. The difference of
// two int32 values can reach 2^32 - 1 in magnitude, which is beyond int32.
DaxoStatus DAXOS_Sub_32s_S(const int32_t* src1, const int32_t* src2, int32_t* dst, int len, double scale) { return scaled_binary<LaneRule>(src1, src2, dst, len, scale, SubV2{}); }
DaxoStatus DAXOS_Sub_32s_IS(const int32_t* src, int32_t* srcDst, int len, double scale) { return DAXOS_Sub_32s_S(src, srcDst, srcDst, len, scale); }
// SubV2c subtracts part by part, giving (re2 - re1, im2 - im1) before scaling.
DaxoStatus DAXOS_Sub_16sc_S(const Daxo16sc* src1, const Daxo16sc* src2, Daxo16sc* dst, int len, double scale) { return scaled_binary<LaneRule>(src1, src2, dst, len, scale, SubV2c{}); }
DaxoStatus DAXOS_Sub_16sc_IS(const Daxo16sc* src, Daxo16sc* srcDst, int len, double scale) { return DAXOS_Sub_16sc_S(src, srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Sub_32sc_S(const Daxo32sc* src1, const Daxo32sc* src2, Daxo32sc* dst, int len, double scale) { return scaled_binary<LaneRule>(src1, src2, dst, len, scale, SubV2c{}); }
DaxoStatus DAXOS_Sub_32sc_IS(const Daxo32sc* src, Daxo32sc* srcDst, int len, double scale) { return DAXOS_Sub_32sc_S(src, srcDst, srcDst, len, scale); }

// ---- vector minus constant ---------------------------------------------------
DaxoStatus DAXOS_SubC_16s_I(int16_t val, int16_t* srcDst, int len) { return frame::unary(srcDst, srcDst, len, Saturated<int16_t, SubCV<int16_t>>{{{}, val}}); }
// VecConst without its third argument subtracts val from each element: src - val.
DaxoStatus DAXOS_SubC_32f(const float* src, float val, float* dst, int len) { return frame::unary(src, dst, len, VecConst<float, SubF>{val}); }
// The in-place signatures take val first, while the out-of-place forms take src first. Each
// wrapper reorders its arguments and passes srcDst as both the source and the destination.
DaxoStatus DAXOS_SubC_32f_I(float val, float* srcDst, int len) { return DAXOS_SubC_32f(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_SubC_64f(const double* src, double val, double* dst, int len) { return frame::unary(src, dst, len, VecConst<double, SubF>{val}); }
DaxoStatus DAXOS_SubC_64f_I(double val, double* srcDst, int len) { return DAXOS_SubC_64f(srcDst, val, srcDst, len); }
// BindRight<SubF, ...> makes each record minus val. Here {} initializes the SubF part and val is
// the bound constant.
DaxoStatus DAXOS_SubC_32fc(const Daxo32fc* src, Daxo32fc val, Daxo32fc* dst, int len) { return frame::unary(src, dst, len, BindRight<SubF, Daxo32fc>{{}, val}); }
DaxoStatus DAXOS_SubC_32fc_I(Daxo32fc val, Daxo32fc* srcDst, int len) { return DAXOS_SubC_32fc(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_SubC_64fc(const Daxo64fc* src, Daxo64fc val, Daxo64fc* dst, int len) { return frame::unary(src, dst, len, BindRight<SubF, Daxo64fc>{{}, val}); }
DaxoStatus DAXOS_SubC_64fc_I(Daxo64fc val, Daxo64fc* srcDst, int len) { return DAXOS_SubC_64fc(srcDst, val, srcDst, len); }

// The constant is bound by value, and each element's exact difference from it is scaled by
// scaled_unary. For example, src = 10 and val = 20 give -10 before scaling.
DaxoStatus DAXOS_SubC_8u_S(const uint8_t* src, uint8_t val, uint8_t* dst, int len, double scale) { return scaled_unary(src, dst, len, scale, SubCV<uint8_t>{{}, val}); }
DaxoStatus DAXOS_SubC_8u_IS(uint8_t val, uint8_t* srcDst, int len, double scale) { return DAXOS_SubC_8u_S(srcDst, val, srcDst, len, scale); }
DaxoStatus DAXOS_SubC_16u_S(const uint16_t* src, uint16_t val, uint16_t* dst, int len, double scale) { return scaled_unary(src, dst, len, scale, SubCV<uint16_t>{{}, val}); }
DaxoStatus DAXOS_SubC_16u_IS(uint16_t val, uint16_t* srcDst, int len, double scale) { return DAXOS_SubC_16u_S(srcDst, val, srcDst, len, scale); }
DaxoStatus DAXOS_SubC_16s_S(const int16_t* src, int16_t val, int16_t* dst, int len, double scale) { return scaled_unary(src, dst, len, scale, SubCV<int16_t>{{}, val}); }
DaxoStatus DAXOS_SubC_16s_IS(int16_t val, int16_t* srcDst, int len, double scale) { return DAXOS_SubC_16s_S(srcDst, val, srcDst, len, scale); }
// As in Sub, the 32-bit form is the one that passes LaneRule, because element - val can leave the
// int32 range.
DaxoStatus DAXOS_SubC_32s_S(const int32_t* src, int32_t val, int32_t* dst, int len, double scale) { return scaled_unary<LaneRule>(src, dst, len, scale, SubCV<int32_t>{{}, val}); }
DaxoStatus DAXOS_SubC_32s_IS(int32_t val, int32_t* srcDst, int len, double scale) { return DAXOS_SubC_32s_S(srcDst, val, srcDst, len, scale); }
// The complex scaled SubC forms bind the whole Daxo16sc or Daxo32sc constant, and it is subtracted
// part by part.
DaxoStatus DAXOS_SubC_16sc_S(const Daxo16sc* src, Daxo16sc val, Daxo16sc* dst, int len, double scale) { return scaled_unary<LaneRule>(src, dst, len, scale, SubCVc<Daxo16sc>{{}, val}); }
DaxoStatus DAXOS_SubC_16sc_IS(Daxo16sc val, Daxo16sc* srcDst, int len, double scale) { return DAXOS_SubC_16sc_S(srcDst, val, srcDst, len, scale); }
DaxoStatus DAXOS_SubC_32sc_S(const Daxo32sc* src, Daxo32sc val, Daxo32sc* dst, int len, double scale) { return scaled_unary<LaneRule>(src, dst, len, scale, SubCVc<Daxo32sc>{{}, val}); }
DaxoStatus DAXOS_SubC_32sc_IS(Daxo32sc val, Daxo32sc* srcDst, int len, double scale) { return DAXOS_SubC_32sc_S(srcDst, val, srcDst, len, scale); }

// ---- constant minus vector ---------------------------------------------------
DaxoStatus DAXOS_SubCRev_32f(const float* src, float val, float* dst, int len) { return frame::unary(src, dst, len, VecConst<float, SubF, true>{val}); }
DaxoStatus DAXOS_SubCRev_32f_I(float val, float* srcDst, int len) { return DAXOS_SubCRev_32f(srcDst, val, srcDst, len); }
// The third template argument true reverses the operands of VecConst, giving val - src for each
// element.
DaxoStatus DAXOS_SubCRev_64f(const double* src, double val, double* dst, int len) { return frame::unary(src, dst, len, VecConst<double, SubF, true>{val}); }
DaxoStatus DAXOS_SubCRev_64f_I(double val, double* srcDst, int len) { return DAXOS_SubCRev_64f(srcDst, val, srcDst, len); }
// BindLeft puts the constant on the left of SubF, so each record yields val - record.
DaxoStatus DAXOS_SubCRev_32fc(const Daxo32fc* src, Daxo32fc val, Daxo32fc* dst, int len) { return frame::unary(src, dst, len, BindLeft<SubF, Daxo32fc>{{}, val}); }
DaxoStatus DAXOS_SubCRev_32fc_I(Daxo32fc val, Daxo32fc* srcDst, int len) { return DAXOS_SubCRev_32fc(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_SubCRev_64fc(const Daxo64fc* src, Daxo64fc val, Daxo64fc* dst, int len) { return frame::unary(src, dst, len, BindLeft<SubF, Daxo64fc>{{}, val}); }
DaxoStatus DAXOS_SubCRev_64fc_I(Daxo64fc val, Daxo64fc* srcDst, int len) { return DAXOS_SubCRev_64fc(srcDst, val, srcDst, len); }

// RevV gives val - element before scaling. For 8-bit inputs and val = 0, every difference is zero
// or negative, from 0 down to -255.
DaxoStatus DAXOS_SubCRev_8u_S(const uint8_t* src, uint8_t val, uint8_t* dst, int len, double scale) { return scaled_unary(src, dst, len, scale, RevV<uint8_t>{{}, val}); }
DaxoStatus DAXOS_SubCRev_8u_IS(uint8_t val, uint8_t* srcDst, int len, double scale) { return DAXOS_SubCRev_8u_S(srcDst, val, srcDst, len, scale); }
DaxoStatus DAXOS_SubCRev_16u_S(const uint16_t* src, uint16_t val, uint16_t* dst, int len, double scale) { return scaled_unary(src, dst, len, scale, RevV<uint16_t>{{}, val}); }
DaxoStatus DAXOS_SubCRev_16u_IS(uint16_t val, uint16_t* srcDst, int len, double scale) { return DAXOS_SubCRev_16u_S(srcDst, val, srcDst, len, scale); }
DaxoStatus DAXOS_SubCRev_16s_S(const int16_t* src, int16_t val, int16_t* dst, int len, double scale) { return scaled_unary(src, dst, len, scale, RevV<int16_t>{{}, val}); }
DaxoStatus DAXOS_SubCRev_16s_IS(int16_t val, int16_t* srcDst, int len, double scale) { return DAXOS_SubCRev_16s_S(srcDst, val, srcDst, len, scale); }
// As with Sub and SubC, the 32-bit reversed form passes LaneRule. For example, val = 2^31 - 1
// minus an element of -2^31 gives 2^32 - 1.
DaxoStatus DAXOS_SubCRev_32s_S(const int32_t* src, int32_t val, int32_t* dst, int len, double scale) { return scaled_unary<LaneRule>(src, dst, len, scale, RevV<int32_t>{{}, val}); }
DaxoStatus DAXOS_SubCRev_32s_IS(int32_t val, int32_t* srcDst, int len, double scale) { return DAXOS_SubCRev_32s_S(srcDst, val, srcDst, len, scale); }
DaxoStatus DAXOS_SubCRev_16sc_S(const Daxo16sc* src, Daxo16sc val, Daxo16sc* dst, int len, double scale) { return scaled_unary<LaneRule>(src, dst, len, scale, RevVc<Daxo16sc>{{}, val}); }
DaxoStatus DAXOS_SubCRev_16sc_IS(Daxo16sc val, Daxo16sc* srcDst, int len, double scale) { return DAXOS_SubCRev_16sc_S(srcDst, val, srcDst, len, scale); }
// The complex reversed forms subtract each record from val part by part, with the same scaled path
// as the 16-bit complex form.
DaxoStatus DAXOS_SubCRev_32sc_S(const Daxo32sc* src, Daxo32sc val, Daxo32sc* dst, int len, double scale) { return scaled_unary<LaneRule>(src, dst, len, scale, RevVc<Daxo32sc>{{}, val}); }
DaxoStatus DAXOS_SubCRev_32sc_IS(Daxo32sc val, Daxo32sc* srcDst, int len, double scale) { return DAXOS_SubCRev_32sc_S(srcDst, val, srcDst, len, scale); }

} // extern "C"
