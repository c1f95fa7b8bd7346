// Morphology of packed binary images (1u, eight pixels a byte, least
// significant bit first): the byte operations on the image unpacked to one
// byte per pixel (0 or 1; 255 where a border takes the erosion extreme),
// with the byte border drivers without mirror, then packed again bit by bit.
// Bits of the destination outside the region's pixels are left as they are.
#include <bit>
#include <cstring>

#include "daxo_image.h"
#include "image/morph_ops/morph_ops.h"

namespace daxo::image::morph::binary_detail {

enum class BinaryOp { dilate, erode, open, close, blackhat, tophat, gradient };

constexpr bool is_compound(BinaryOp op) { return op != BinaryOp::dilate && op != BinaryOp::erode; }

// The operation whose border image 1 gets (MORPH_FILL_NONE: the gradient).
constexpr MorphFillKind first_fill(BinaryOp op) {
    switch (op) {
        case BinaryOp::dilate: case BinaryOp::close: case BinaryOp::blackhat: return MORPH_FILL_MIN;
        case BinaryOp::gradient: return MORPH_FILL_NONE;
        default: return MORPH_FILL_MAX;
    }
}

// Bit 0 of each of the eight bytes of w (byte k as stored, little-endian)
// as bit k of the result: the single bits, pairs and quarters move together
// by shifts.
inline std::uint8_t gather_bits(std::uint64_t w) {
    std::uint64_t x = w & 0x0101010101010101u;
    x = (x | (x >> 7)) & 0x0003000300030003u;
    x = (x | (x >> 14)) & 0x0000000F0000000Fu;
    return std::uint8_t(x | (x >> 28));
}

// Writes bit 0 of bytes[0 .. width-1] into the packed row from bit
// `bitOffset`: bit by bit up to a byte boundary, then a whole byte from each
// eight bytes, then the last bits.
void pack_row(const std::uint8_t* bytes, std::uint8_t* row, std::int64_t bitOffset, std::int64_t width) {
    auto put_bit = [&](std::int64_t j) {
        const std::int64_t p = bitOffset + j;
        const std::uint8_t bit = std::uint8_t(1u << (p & 7));
        if (bytes[j] & 1) row[p >> 3] |= bit;
        else row[p >> 3] &= std::uint8_t(~bit);
    };
    std::int64_t j = 0;
    for (; j < width && ((bitOffset + j) & 7) != 0; ++j) put_bit(j);
    for (; j + 8 <= width; j += 8) {
        static_assert(std::endian::native == std::endian::little);
        std::uint64_t w;
        std::memcpy(&w, bytes + j, sizeof w);
        row[(bitOffset + j) >> 3] = gather_bits(w);
    }
    for (; j < width; ++j) put_bit(j);
}

template <BinaryOp op, class Rec>
DaxoStatus run(const std::uint8_t* pSrc, int srcStep, int srcBitOffset, std::uint8_t* pDst, int dstStep,
               int dstBitOffset, DaxoiSize roi, int borderType, std::uint8_t borderValue, Rec* spec) {
    constexpr bool compound = is_compound(op);
    if (pSrc == nullptr || pDst == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (roi.width < 1 || roi.height < 1) return DAXO_STS_SIZE_ERR;
    if (srcStep < 1 || dstStep < 1) return DAXO_STS_STEP_ERR;
    DaxoStatus st;
    if constexpr (compound) st = morph_check_record(spec, 1, 1, true);
    else st = morph_check_record(spec, 1, 1);
    if (st != DAXO_STS_NO_ERR) return st;
    const std::int64_t W = roi.width, H = roi.height;
    // A row of W pixels must fit in the bits of a step.
    const bool rowFits = 8 * std::int64_t(srcStep) >= W && 8 * std::int64_t(dstStep) >= W;
    const bool roiMatch = spec->roiWidth == roi.width && spec->roiHeight == roi.height;
    if (compound && !rowFits) return DAXO_STS_STEP_SIZE_ERR;
    if (!roiMatch) return DAXO_STS_SIZE_ERR;
    if (!rowFits) return DAXO_STS_STEP_SIZE_ERR;
    if (srcBitOffset < 0 || dstBitOffset < 0) return DAXO_STS_STEP_ERR;
    if (srcBitOffset + W > 8 * std::int64_t(srcStep) || dstBitOffset + W > 8 * std::int64_t(dstStep))
        return DAXO_STS_STEP_ERR;

    const MorphBorderWidths w = morph_record_widths(spec);
    morph_copy_src_1u(pSrc, srcBitOffset, spec, &w, srcStep);
    if (unsigned(borderType) - 1u > (compound ? 4093u : 253u)) return DAXO_STS_BORDER_TYPE_ERR;
    MorphWorkBuffer wb;
    if constexpr (compound) morph_adv_work_buffer_init(&wb, spec, roi, borderType, first_fill(op), 1);
    else morph_work_buffer_init(&wb, spec, roi, borderType, first_fill(op), 1);
    const std::uint8_t value = morph_const_value_1u(borderValue);
    auto inmem = [&](int sides) { morph_border_inmem_1u(pSrc, srcBitOffset, &w, srcStep, sides, &wb); };
    constexpr BorderPass firstPass = compound ? BorderPass::first : BorderPass::single;
    st = morph_border_apply_with<std::uint8_t, 1, firstPass, false>(inmem, &w, &wb, &value);
    if (st != DAXO_STS_NO_ERR) return st;

    const std::ptrdiff_t stride = spec->rowStride;
    std::uint8_t* img1 = static_cast<std::uint8_t*>(spec->buffer);
    const std::uint8_t* source = img1 + w.top * stride + w.left;  // the unpacked region
    const MorphChordSet* set = spec->chordSet;
    const bool empty = set->count == 0;  // no member: the anchor alone
    auto out_row = [&](std::int64_t r) { return pDst + r * dstStep; };
    // The tables keep copies of their image rows (ownRow0), so finished rows
    // can wait in the working image until they are packed.
    // Image 1's row 0 is read by the build of output row 0 only, so it can hold
    // each finished row until it is packed (the gradient's dilation).
    std::uint8_t* const scratch1 = img1;

    if constexpr (!compound) {
        constexpr MorphOp pick = op == BinaryOp::dilate ? MorphOp::max : MorphOp::min;
        for (std::int64_t r = 0; r < H; ++r) {
            if (empty) {
                pack_row(source + r * stride, out_row(r), dstBitOffset, W);
                continue;
            }
            if (r == 0) morph_chord_build<std::uint8_t, 1, pick, true>(spec->chordTable, img1, set, 0, int(W), stride, w.top, w.left);
            else morph_chord_roll<std::uint8_t, 1, pick, true>(img1, spec->chordTable, set, int(r), int(W), stride, w.top, w.left);
            morph_chord_emit<std::uint8_t, 1, pick>(scratch1, spec->chordTable, set, 0, int(W), 0);
            pack_row(scratch1, out_row(r), dstBitOffset, W);
        }
        return DAXO_STS_NO_ERR;
    } else {
        std::uint8_t* img2 = morph_second_image<std::uint8_t>(spec);
        if constexpr (op == BinaryOp::gradient) {
            MorphChordTable erosion = morph_table_view(*spec->chordTableRotated, *set);
            for (std::int64_t r = 0; r < H; ++r) {
                if (empty) {
                    std::memset(scratch1, 0, std::size_t(W));
                    pack_row(scratch1, out_row(r), dstBitOffset, W);
                    continue;
                }
                if (r == 0) {
                    morph_chord_build<std::uint8_t, 1, MorphOp::max, true>(spec->chordTable, img1, set, 0, int(W), stride, w.top, w.left);
                    morph_chord_build<std::uint8_t, 1, MorphOp::min, true>(&erosion, img1, set, 0, int(W), stride, w.top, w.left);
                } else {
                    morph_chord_roll<std::uint8_t, 1, MorphOp::max, true>(img1, spec->chordTable, set, int(r), int(W), stride, w.top, w.left);
                    morph_chord_roll<std::uint8_t, 1, MorphOp::min, true>(img1, &erosion, set, int(r), int(W), stride, w.top, w.left);
                }
                std::uint8_t* e = img2 + r * stride;
                morph_chord_emit<std::uint8_t, 1, MorphOp::min>(e, &erosion, set, 0, int(W), 0);
                morph_chord_emit<std::uint8_t, 1, MorphOp::max>(scratch1, spec->chordTable, set, 0, int(W), 0,
                                                                [e](std::uint8_t* d, const std::uint8_t* row, std::ptrdiff_t n) {
                                                                    morph_combine_sub<std::uint8_t, MorphOp::max, false>(d, row, e, n, 0);
                                                                });
                pack_row(scratch1, out_row(r), dstBitOffset, W);
            }
            return DAXO_STS_NO_ERR;
        } else {
            constexpr MorphOp first = (op == BinaryOp::close || op == BinaryOp::blackhat) ? MorphOp::max : MorphOp::min;
            constexpr MorphOp second = morph_other(first);
            std::uint8_t* region2 = img2 + w.top * stride + w.left;
            if (empty) {
                for (std::int64_t r = 0; r < H; ++r) std::memcpy(region2 + r * stride, source + r * stride, std::size_t(W));
            } else {
                morph_chord_pass<std::uint8_t, 1, first>(img1, stride, w, spec->chordTable, set, region2, stride, int(W), int(H));
                if constexpr (first == MorphOp::min)  // the AND of bit 0: an all-border 255 counts as 1
                    for (std::int64_t r = 0; r < H; ++r)
                        for (std::int64_t j = 0; j < W; ++j) region2[r * stride + j] &= 1;
            }
            wb.data = img2;
            wb.fillKind = morph_fill_before(second);
            st = morph_border_apply_with<std::uint8_t, 1, BorderPass::second, false>([](int) {}, &w, &wb, &value);
            if (st != DAXO_STS_NO_ERR) return st;
            const bool rotated = spec->mode == 0;
            MorphChordTable* table = rotated ? spec->chordTableRotated : spec->chordTable;
            const MorphChordSet* set2 = rotated ? spec->chordSetRotated : set;
            // Image 2's row 0 is free once the second pass has built its table.
            std::uint8_t* const scratch2 = img2;
            for (std::int64_t r = 0; r < H; ++r) {
                const std::uint8_t* x = source + r * stride;
                if (empty) {
                    if constexpr (op == BinaryOp::open || op == BinaryOp::close) pack_row(x, out_row(r), dstBitOffset, W);
                    else {
                        std::memset(scratch1, 0, std::size_t(W));  // the source minus itself
                        pack_row(scratch1, out_row(r), dstBitOffset, W);
                    }
                    continue;
                }
                if (r == 0) morph_chord_build<std::uint8_t, 1, second, true>(table, img2, set2, 0, int(W), stride, w.top, w.left);
                else morph_chord_roll<std::uint8_t, 1, second, true>(img2, table, set2, int(r), int(W), stride, w.top, w.left);
                if constexpr (op == BinaryOp::open || op == BinaryOp::close) {
                    morph_chord_emit<std::uint8_t, 1, second>(scratch2, table, set2, 0, int(W), 0);
                } else {
                    // black-hat: closing - source; top-hat: source - opening. A
                    // closing of 255 (all border) counts as 1: 255 - s keeps bit 0 right.
                    morph_chord_emit<std::uint8_t, 1, second>(
                        scratch2, table, set2, 0, int(W), 0, [x](std::uint8_t* d, const std::uint8_t* row, std::ptrdiff_t n) {
                            morph_combine_sub<std::uint8_t, second, first == MorphOp::min>(d, row, x, n, 0);
                        });
                }
                pack_row(scratch2, out_row(r), dstBitOffset, W);
            }
            return DAXO_STS_NO_ERR;
        }
    }
}

}  // namespace daxo::image::morph::binary_detail

namespace daxo_morph_binary = daxo::image::morph::binary_detail;

extern "C" {

#define DAXO_MORPH_BINARY(name, op, Rec)                                                                             \
    DAXO_API DaxoStatus name##_1u_C1R(const uint8_t* pSrc, int srcStep, int srcBitOffset, uint8_t* pDst, int dstStep, \
                                      int dstBitOffset, DaxoiSize roiSize, DaxoiBorderType borderType,                 \
                                      uint8_t borderValue, Rec* pSpec) {                                              \
        return daxo_morph_binary::run<daxo_morph_binary::BinaryOp::op>(pSrc, srcStep, srcBitOffset, pDst, dstStep,    \
                                                                      dstBitOffset, roiSize, borderType, borderValue, \
                                                                      pSpec);                                         \
    }
DAXO_MORPH_BINARY(DAXOI_DilateBorder, dilate, DaxoiMorphBorderSpec)
DAXO_MORPH_BINARY(DAXOI_ErodeBorder, erode, DaxoiMorphBorderSpec)
DAXO_MORPH_BINARY(DAXOI_MorphOpenBorder, open, DaxoiMorphAdvSpec)
DAXO_MORPH_BINARY(DAXOI_MorphCloseBorder, close, DaxoiMorphAdvSpec)
DAXO_MORPH_BINARY(DAXOI_MorphBlackhatBorder, blackhat, DaxoiMorphAdvSpec)
DAXO_MORPH_BINARY(DAXOI_MorphTophatBorder, tophat, DaxoiMorphAdvSpec)
DAXO_MORPH_BINARY(DAXOI_MorphGradientBorder, gradient, DaxoiMorphAdvSpec)
#undef DAXO_MORPH_BINARY

}  // extern "C"
