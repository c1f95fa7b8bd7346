// Dilation, erosion, opening, closing, black-hat, top-hat and gradient with
// border: one-line members of the operation templates.
#include "daxo_image.h"
#include "image/morph_ops/morph_ops.h"

namespace daxo::image::morph {

// Region copy used when a flat or compound record has a trivial mask. For 8u the channel count
// picks the one-, three- or four-channel copy, and any count other than 1 or 3 takes the
// four-channel copy. The copy's status is returned unchanged.
DaxoStatus morph_copy_region(const std::uint8_t* s, int ss, std::uint8_t* d, int ds, DaxoiSize roi, int channels) {
    return channels == 1   ? DAXOI_Copy_8u_C1R(s, ss, d, ds, roi)
           : channels == 3 ? DAXOI_Copy_8u_C3R(s, ss, d, ds, roi)
                           : DAXOI_Copy_8u_C4R(s, ss, d, ds, roi);
}
// The family below makes only one-channel members for 16u and 16s, so the channel count is ignored
// and the one-channel copy is used.
DaxoStatus morph_copy_region(const std::uint16_t* s, int ss, std::uint16_t* d, int ds, DaxoiSize roi, int) {
    return DAXOI_Copy_16u_C1R(s, ss, d, ds, roi);
}
DaxoStatus morph_copy_region(const std::int16_t* s, int ss, std::int16_t* d, int ds, DaxoiSize roi, int) {
    return DAXOI_Copy_16s_C1R(s, ss, d, ds, roi);
}
// 32f follows the 8u rule: 1 and 3 select their own copies, and every other count selects the
// four-channel copy.
DaxoStatus morph_copy_region(const float* s, int ss, float* d, int ds, DaxoiSize roi, int channels) {
    return channels == 1   ? DAXOI_Copy_32f_C1R(s, ss, d, ds, roi)
           : channels == 3 ? DAXOI_Copy_32f_C3R(s, ss, d, ds, roi)
                           : DAXOI_Copy_32f_C4R(s, ss, d, ds, roi);
}

}  // namespace daxo::image::morph

using daxo::image::morph::MorphOp;
using daxo::image::morph::morph_check_order;
using daxo::image::morph::morph_flat_border;
using daxo::image::morph::morph_gradient;
using daxo::image::morph::morph_hat;
using daxo::image::morph::morph_open_close;

extern "C" {

// One-channel members take the border value by value, the others by pointer.
#define DAXO_MORPH_BORDER_C1(name, T, sfx, tmpl, Rec, op, rowFitsFirst)                                               \
    DAXO_API DaxoStatus name##_##sfx##_C1R(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roiSize,        \
                                           DaxoiBorderType borderType, T borderValue, Rec* pSpec) {                    \
        return tmpl<T, 1, op>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, &borderValue, pSpec,                 \
                              morph_check_order<T, 1>(rowFitsFirst));                                                 \
    }
// Three- and four-channel members pass the caller's array of C border values on as given. A NULL
// array is caught by the value check, which morph_check_order places third for these members. The
// false flag has no effect here, because only the 8u one-channel order reads it.
#define DAXO_MORPH_BORDER_CN(name, T, sfx, C, tmpl, Rec, op)                                                          \
    DAXO_API DaxoStatus name##_##sfx##_C##C##R(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roiSize,    \
                                               DaxoiBorderType borderType, const T* pBorderValue, Rec* pSpec) {        \
        return tmpl<T, C, op>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, pBorderValue, pSpec,                 \
                              morph_check_order<T, C>(false));                                                        \
    }
// Expands to eight exported members per operation: one channel for 8u, 16u, 16s and 32f, and three
// and four channels for 8u and 32f. Only the 8u one-channel member receives firstOf8u. For
// example, DAXOI_ErodeBorder_8u_C1R gets false and so compares the region with the record before
// the row length, while DAXOI_DilateBorder_8u_C1R tests the row length first. For the gradient, op
// only fills morph_gradient's unused template parameter.
#define DAXO_MORPH_BORDER_FAMILY(name, tmpl, Rec, op, firstOf8u)                                                      \
    DAXO_MORPH_BORDER_C1(name, uint8_t, 8u, tmpl, Rec, op, firstOf8u)                                                 \
    DAXO_MORPH_BORDER_C1(name, uint16_t, 16u, tmpl, Rec, op, false)                                                   \
    DAXO_MORPH_BORDER_C1(name, int16_t, 16s, tmpl, Rec, op, false)                                                    \
    DAXO_MORPH_BORDER_C1(name, float, 32f, tmpl, Rec, op, false)                                                      \
    DAXO_MORPH_BORDER_CN(name, uint8_t, 8u, 3, tmpl, Rec, op)                                                         \
    DAXO_MORPH_BORDER_CN(name, uint8_t, 8u, 4, tmpl, Rec, op)                                                         \
    DAXO_MORPH_BORDER_CN(name, float, 32f, 3, tmpl, Rec, op)                                                          \
    DAXO_MORPH_BORDER_CN(name, float, 32f, 4, tmpl, Rec, op)

// The 8u one-channel members test the row length before the region, except
// the erosion.
DAXO_MORPH_BORDER_FAMILY(DAXOI_DilateBorder, morph_flat_border, DaxoiMorphBorderSpec, MorphOp::max, true)
DAXO_MORPH_BORDER_FAMILY(DAXOI_ErodeBorder, morph_flat_border, DaxoiMorphBorderSpec, MorphOp::min, false)
DAXO_MORPH_BORDER_FAMILY(DAXOI_MorphOpenBorder, morph_open_close, DaxoiMorphAdvSpec, MorphOp::min, true)
DAXO_MORPH_BORDER_FAMILY(DAXOI_MorphCloseBorder, morph_open_close, DaxoiMorphAdvSpec, MorphOp::max, true)
DAXO_MORPH_BORDER_FAMILY(DAXOI_MorphBlackhatBorder, morph_hat, DaxoiMorphAdvSpec, MorphOp::max, true)
DAXO_MORPH_BORDER_FAMILY(DAXOI_MorphTophatBorder, morph_hat, DaxoiMorphAdvSpec, MorphOp::min, true)
DAXO_MORPH_BORDER_FAMILY(DAXOI_MorphGradientBorder, morph_gradient, DaxoiMorphAdvSpec, MorphOp::max, false)

#undef DAXO_MORPH_BORDER_FAMILY
#undef DAXO_MORPH_BORDER_CN
#undef DAXO_MORPH_BORDER_C1

}  // extern "C"
