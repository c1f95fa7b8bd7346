// Scaled depth conversions (names ending in _S): integer sources divided or
// multiplied by 2^c exactly, float and double sources multiplied by 2^-c in
// double; every result rounded by the caller's mode and saturated. Also the
// plain widening of signed bytes to doubles.
#include "image/convert/convert.h"
#include "image/convert/row_converters.h"
#include "image/scale/scale_rules.h"

using namespace daxo::image;
using namespace daxo::image::scaled;

namespace daxo::image::scaled_convert_detail {

// Unscaled 32f rows (shift 0) go through the float conversions' row
// converters; the toward-zero rows of the 16-bit destinations have no
// converter of their own and take the scaled walk with h = 1.
template <class D>
struct Unscaled32f {
    // Rows are read through srcStep, which operator() divides by 4, the size of a float, because
    // the row converters take their source step in floats rather than bytes.
    const float* src;
    int srcStep;
    D* dst;
    // This step goes unchanged to the 8-bit converters, whose step is in bytes, and is halved for
    // the 16-bit ones, whose step is in 16-bit units.
    int dstStep;
    DaxoiSize roi;

    // Picks one converter from mode: 0 truncates, 1 rounds halves to even, and any other value
    // rounds halves away from zero. That converter then handles all roi.height rows of roi.width
    // elements in one call. Returns true when it converted; it returns false, with nothing
    // written, only for mode 0 on a 16-bit destination.
    bool operator()(int mode) const {
        const int w = roi.width, h = roi.height, ss = srcStep / 4;
        if constexpr (std::is_same_v<D, std::uint8_t>) {
            auto* f = mode == 0 ? convert_32f8u_rows_trunc : mode == 1 ? convert_32f8u_rows_near_even : convert_32f8u_rows_near_away;
            // The 8u converters take both widths as 64-bit integers, so w is widened before
            // subtracting. The walk gets its block count from this argument: w = 20 gives 12, so
            // 12 / 8 + 1 = 2 blocks of 8 and the last 4 elements one by one. w = 5 gives -3, no
            // blocks and 5 single elements.
            f(src, dst, std::int64_t{w} - 8, w, h, ss, dstStep);
        } else if constexpr (std::is_same_v<D, std::int8_t>) {
            auto* f = mode == 0 ? convert_32f8s_rows_trunc : mode == 1 ? convert_32f8s_rows_near_even : convert_32f8s_rows_near_away;
            // This uses the same block arithmetic as the 8u case, with the widths passed as int.
            f(src, dst, w - 8, w, h, ss, dstStep);
        } else if constexpr (std::is_same_v<D, std::uint16_t>) {
            // The row converters have no truncating form for 16u or 16s, so this returns before
            // the destination is touched. The other modes use blocks of 4: w = 10 gives 6, so 6 /
            // 4 + 1 = 2 blocks and 2 single elements.
            if (mode == 0) return false;
            (mode == 1 ? convert_32f16u_rows_near_even : convert_32f16u_rows_near_away)(src, dst, w - 4, w, h, ss, dstStep / 2);
        } else {
            // 16s follows the 16u rules: mode 0 returns false, and the other modes use blocks of 4
            // and a halved destination step.
            if (mode == 0) return false;
            (mode == 1 ? convert_32f16s_rows_near_even : convert_32f16s_rows_near_away)(src, dst, w - 4, w, h, ss, dstStep / 2);
        }
        return true;
    }
};
// Exact widening of signed bytes to doubles.
inline DaxoStatus widen_to_double(const std::int8_t* pSrc, int srcStep, double* pDst, int dstStep, DaxoiSize roi) {
    // When check_c1 returns anything other than DAXO_STS_NO_ERR, that status goes back to the
    // caller before any element is read or written.
    const DaxoStatus st = check_c1(pSrc, srcStep, pDst, dstStep, roi);
    if (st != DAXO_STS_NO_ERR) return st;
    // Every value from -128 to 127 is exact in a double, so no rounding or saturation is needed:
    // -128 gives -128.0.
    map_rows<1>(pSrc, srcStep, pDst, dstStep, roi, [](std::int8_t v) { return static_cast<double>(v); });
    return DAXO_STS_NO_ERR;
}

// This deduction guide lets the exports write Unscaled32f{pSrc, srcStep, pDst, dstStep, roiSize}
// and have D deduced from the destination pointer, so the 32f16u export gets D = std::uint16_t.
template <class D>
Unscaled32f(const float*, int, D*, int, DaxoiSize) -> Unscaled32f<D>;

}  // namespace daxo::image::scaled_convert_detail

using daxo::image::scaled_convert_detail::Unscaled32f;
using daxo::image::scaled_convert_detail::widen_to_double;

extern "C" {

// Each integer-source export forwards its arguments unchanged to convert_int_scaled, which deduces
// its types from the two pointers. The status it returns is the export's result.
DaxoStatus DAXOI_Convert_8u8s_C1R_S(const uint8_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_int_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
DaxoStatus DAXOI_Convert_16u8s_C1R_S(const uint16_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_int_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
DaxoStatus DAXOI_Convert_16u16s_C1R_S(const uint16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_int_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
DaxoStatus DAXOI_Convert_16s8s_C1R_S(const int16_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_int_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
DaxoStatus DAXOI_Convert_32u8u_C1R_S(const uint32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_int_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
DaxoStatus DAXOI_Convert_32u8s_C1R_S(const uint32_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_int_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
DaxoStatus DAXOI_Convert_32u16u_C1R_S(const uint32_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_int_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
DaxoStatus DAXOI_Convert_32u16s_C1R_S(const uint32_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_int_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
// Of the integer exports, only this one passes the extra trailing argument true.
DaxoStatus DAXOI_Convert_32u32s_C1R_S(const uint32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_int_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale, true); }
DaxoStatus DAXOI_Convert_32s16u_C1R_S(const int32_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_int_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
DaxoStatus DAXOI_Convert_32s16s_C1R_S(const int32_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_int_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
// The 32f-to-32-bit and 64f exports pass no Unscaled32f, which covers only 32f sources with 8- and
// 16-bit destinations.
DaxoStatus DAXOI_Convert_32f32u_C1R_S(const float* pSrc, int srcStep, uint32_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_float_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
DaxoStatus DAXOI_Convert_32f32s_C1R_S(const float* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_float_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
DaxoStatus DAXOI_Convert_64f8u_C1R_S(const double* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_float_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
DaxoStatus DAXOI_Convert_64f8s_C1R_S(const double* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_float_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
DaxoStatus DAXOI_Convert_64f16u_C1R_S(const double* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_float_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
DaxoStatus DAXOI_Convert_64f16s_C1R_S(const double* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_float_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale); }
// These four exports build an Unscaled32f over the same pointers, steps and roi that they hand to
// convert_float_scaled, so the shift-0 case can reach the row converters.
DaxoStatus DAXOI_Convert_32f8u_C1R_S(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_float_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale, Unscaled32f{pSrc, srcStep, pDst, dstStep, roiSize}); }
DaxoStatus DAXOI_Convert_32f8s_C1R_S(const float* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_float_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale, Unscaled32f{pSrc, srcStep, pDst, dstStep, roiSize}); }
DaxoStatus DAXOI_Convert_32f16u_C1R_S(const float* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_float_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale, Unscaled32f{pSrc, srcStep, pDst, dstStep, roiSize}); }
DaxoStatus DAXOI_Convert_32f16s_C1R_S(const float* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_float_scaled(pSrc, srcStep, pDst, dstStep, roiSize, roundMode, scale, Unscaled32f{pSrc, srcStep, pDst, dstStep, roiSize}); }
// Works in place: the float buffer is also the destination, viewed as uint32_t with the same step.
// Both element types are 4 bytes wide, so element i of every row sits at the same address on both
// sides.
DaxoStatus DAXOI_Convert_32f32u_C1IR_S(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, int roundMode, double scale) { return convert_float_scaled<float, uint32_t>(pSrcDst, srcDstStep, reinterpret_cast<uint32_t*>(pSrcDst), srcDstStep, roiSize, roundMode, scale); }
// There is no scale or rounding mode here, since the widening is exact.
DaxoStatus DAXOI_Convert_8s64f_C1R(const int8_t* pSrc, int srcStep, double* pDst, int dstStep, DaxoiSize roiSize) { return widen_to_double(pSrc, srcStep, pDst, dstStep, roiSize); }

}  // extern "C"
