// Exported 32f-to-integer conversions with a rounding mode.
//
// Mode 0 truncates, 1 rounds to nearest with ties to even, and every other
// value rounds to nearest with ties away from zero; no value is rejected.
// The interleaved layouts hand whole rows to the named row converters (modes
// 1 and other) or truncate in place (mode 0); AC4 converts channels 0..2 of
// each pixel and never writes the destination's alpha element.
#include "image/convert/convert.h"
#include "image/convert/round.h"
#include "image/convert/row_converters.h"
#include "image/convert/rows_32f.h"

namespace daxo::image {
namespace {

// The row converters of each destination type; `n` is the row length in
// elements and the steps are in elements of each side.
template <class D> struct NamedRows;
// Each specialization forwards the flattened row length n together with n minus 8 (n minus 4 for
// the 16-bit types), in the same argument order as the truncating call below. Here n stays 64-bit.
// For a short row the difference is negative: a C1 row of width 5 gives n = 5 and passes -3.
template <> struct NamedRows<std::uint8_t> {
    static void even(const float* s, std::uint8_t* d, std::int64_t n, int rows, int ss, int ds) {
        convert_32f8u_rows_near_even(s, d, n - 8, n, rows, ss, ds);
    }
    static void away(const float* s, std::uint8_t* d, std::int64_t n, int rows, int ss, int ds) {
        convert_32f8u_rows_near_away(s, d, n - 8, n, rows, ss, ds);
    }
};
// The int casts lose nothing. The row-length check requires srcStep, an int, to be at least n
// times 4 bytes, so n is at most INT_MAX / 4 and n - 8 cannot wrap.
template <> struct NamedRows<std::int8_t> {
    static void even(const float* s, std::int8_t* d, std::int64_t n, int rows, int ss, int ds) {
        convert_32f8s_rows_near_even(s, d, static_cast<int>(n) - 8, static_cast<int>(n), rows, ss, ds);
    }
    static void away(const float* s, std::int8_t* d, std::int64_t n, int rows, int ss, int ds) {
        convert_32f8s_rows_near_away(s, d, static_cast<int>(n) - 8, static_cast<int>(n), rows, ss, ds);
    }
};
// 16-bit destinations subtract 4 rather than 8; otherwise the forwarding and the int casts match
// the 8-bit forms.
template <> struct NamedRows<std::uint16_t> {
    static void even(const float* s, std::uint16_t* d, std::int64_t n, int rows, int ss, int ds) {
        convert_32f16u_rows_near_even(s, d, static_cast<int>(n) - 4, static_cast<int>(n), rows, ss, ds);
    }
    static void away(const float* s, std::uint16_t* d, std::int64_t n, int rows, int ss, int ds) {
        convert_32f16u_rows_near_away(s, d, static_cast<int>(n) - 4, static_cast<int>(n), rows, ss, ds);
    }
};
// Same shape as the unsigned 16-bit form; only the named converters differ.
template <> struct NamedRows<std::int16_t> {
    static void even(const float* s, std::int16_t* d, std::int64_t n, int rows, int ss, int ds) {
        convert_32f16s_rows_near_even(s, d, static_cast<int>(n) - 4, static_cast<int>(n), rows, ss, ds);
    }
    static void away(const float* s, std::int16_t* d, std::int64_t n, int rows, int ss, int ds) {
        convert_32f16s_rows_near_away(s, d, static_cast<int>(n) - 4, static_cast<int>(n), rows, ss, ds);
    }
};

// Validates first and writes nothing when a check fails, then dispatches on the layout and on
// roundMode. The AC4 branch passes byte steps and the region size through unchanged. The other
// layouts flatten each row to n elements and hand all roi.height rows to one converter call with
// element steps.
template <ConvLayout L, class D>
DaxoStatus convert_32f_image(const float* pSrc, int srcStep, D* pDst, int dstStep, DaxoiSize roi, int roundMode) {
    // Source elements count as 4 bytes and destination elements as sizeof(D), each with the
    // layout's channel count. So AC4 width 10 into 8u needs srcStep of at least 160 and dstStep of
    // at least 40, or the call returns 603.
    const DaxoStatus st = check_convert<L>(pSrc, srcStep, pDst, dstStep, roi);
    if (st != DAXO_STS_NO_ERR) return st;
    // The mode is chosen once per image, not per row; roundMode 2 and -1 both reach
    // Round::NearAway.
    if constexpr (L == ConvLayout::AC4) {
        if (roundMode == 0) convert_rows_32f_ac4<D, Round::Zero>(pSrc, srcStep, pDst, dstStep, roi);
        else if (roundMode == 1) convert_rows_32f_ac4<D, Round::NearEven>(pSrc, srcStep, pDst, dstStep, roi);
        else convert_rows_32f_ac4<D, Round::NearAway>(pSrc, srcStep, pDst, dstStep, roi);
    } else {
        // The checks guarantee whole-element steps and a row length that fits an int.
        const std::int64_t n = std::int64_t{roi.width} * conv_channels<L>;
        // Both divisions are exact. Alignment was checked for the 4-byte float side and for 2-byte
        // destinations, and 1-byte destinations divide by 1. For example, srcStep 1000 with a 16u
        // dstStep of 502 gives ss 250 and ds 251.
        const int ss = srcStep / static_cast<int>(sizeof(float));
        const int ds = dstStep / static_cast<int>(sizeof(D));
        // Truncation goes through the generic template, with block_of<D> where the named
        // converters use a fixed 8 or 4.
        if (roundMode == 0) convert_rows_32f<D, Round::Zero>(pSrc, pDst, n - block_of<D>, n, roi.height, ss, ds);
        else if (roundMode == 1) NamedRows<D>::even(pSrc, pDst, n, roi.height, ss, ds);
        else NamedRows<D>::away(pSrc, pDst, n, roi.height, ss, ds);
    }
    // The row converters return nothing, so once the checks pass no pixel value can change the
    // returned status.
    return DAXO_STS_NO_ERR;
}

}  // namespace
}  // namespace daxo::image

using namespace daxo::image;

extern "C" {

// Each export fixes only the layout. The destination type comes from pDst and selects the
// NamedRows specialization and the row templates.
DaxoStatus DAXOI_Convert_32f8u_C1R(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                   DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

// Three floats per pixel become three bytes; width 7 gives a flattened row of n = 21.
DaxoStatus DAXOI_Convert_32f8u_C3R(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                   DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

DaxoStatus DAXOI_Convert_32f8u_C4R(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                   DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

// Only the AC4 layout takes the route with byte steps and the region size.
DaxoStatus DAXOI_Convert_32f8u_AC4R(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                    DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

// Signed 8-bit results use the int8_t specialization, whose converters receive n as an int.
DaxoStatus DAXOI_Convert_32f8s_C1R(const float* pSrc, int srcStep, int8_t* pDst, int dstStep,
                                   DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

DaxoStatus DAXOI_Convert_32f8s_C3R(const float* pSrc, int srcStep, int8_t* pDst, int dstStep,
                                   DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

DaxoStatus DAXOI_Convert_32f8s_C4R(const float* pSrc, int srcStep, int8_t* pDst, int dstStep,
                                   DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

// dstStep must cover 4 bytes per pixel here, although only three of them are written.
DaxoStatus DAXOI_Convert_32f8s_AC4R(const float* pSrc, int srcStep, int8_t* pDst, int dstStep,
                                    DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

// 16u results need an even dstStep (602 otherwise) and at least 2 bytes per element of the row
// (603 otherwise).
DaxoStatus DAXOI_Convert_32f16u_C1R(const float* pSrc, int srcStep, uint16_t* pDst, int dstStep,
                                    DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

DaxoStatus DAXOI_Convert_32f16u_C3R(const float* pSrc, int srcStep, uint16_t* pDst, int dstStep,
                                    DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

DaxoStatus DAXOI_Convert_32f16u_C4R(const float* pSrc, int srcStep, uint16_t* pDst, int dstStep,
                                    DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

// AC4 into 16u with width 10 needs a dstStep of at least 80 bytes.
DaxoStatus DAXOI_Convert_32f16u_AC4R(const float* pSrc, int srcStep, uint16_t* pDst, int dstStep,
                                     DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

// Same checks as the 16u form; the int16_t specialization only swaps the named converters.
DaxoStatus DAXOI_Convert_32f16s_C1R(const float* pSrc, int srcStep, int16_t* pDst, int dstStep,
                                    DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

DaxoStatus DAXOI_Convert_32f16s_C3R(const float* pSrc, int srcStep, int16_t* pDst, int dstStep,
                                    DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

DaxoStatus DAXOI_Convert_32f16s_C4R(const float* pSrc, int srcStep, int16_t* pDst, int dstStep,
                                    DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

// AC4 with signed 16-bit results uses convert_rows_32f_ac4 for every mode.
DaxoStatus DAXOI_Convert_32f16s_AC4R(const float* pSrc, int srcStep, int16_t* pDst, int dstStep,
                                     DaxoiSize roiSize, int roundMode) {
    return convert_32f_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);
}

}  // extern "C"
