// Phase, and conversions between Cartesian and polar form. They are built
// from the library's own exports (splitting, arctangents, sums, products,
// magnitudes) over work buffers (signal/common/work_buffers.h), which are
// released on every path.
#include <cmath>
#include <cstdint>

#include "daxo_core.h"
#include "signal/arith/elemath.h"
#include "signal/arith/ops.h"
#include "signal/common/overlap.h"
#include "signal/common/work_buffers.h"
#include "zam_vml.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;

namespace daxo::sig::polar_detail {

// Pi in precision P; phase_core adds it, with the sign of the imaginary part, to the arctangent
// whenever the real part is negative or NaN.
template <class P> constexpr P pi_v = P(3.141592653589793);

// These overloads pick the 32-bit or 64-bit export from the pointer type, so one phase_core
// template serves both float and double phases.
inline DaxoStatus arctan_i(float* p, int len) noexcept { return DAXOS_Arctan_32f_I(p, len); }
inline DaxoStatus arctan_i(double* p, int len) noexcept { return DAXOS_Arctan_64f_I(p, len); }
inline DaxoStatus add_i(const float* s, float* p, int len) noexcept { return DAXOS_Add_32f_I(s, p, len); }
inline DaxoStatus add_i(const double* s, double* p, int len) noexcept { return DAXOS_Add_64f_I(s, p, len); }

// phase[i] = atan(im/re) + c[i], c = +-0 for re >= 0 and +-pi for re < 0 or
// NaN (the sign of im chooses; a NaN im counts as negative). A zero real part
// of either sign divides as +0, so (-0, y) gives +-pi/2 as (+0, y) does.
template <class P, class S>
void phase_core(const S* re, const S* im, P* phase, P* corr, int len) noexcept {
    // The loop reads re[i] and im[i] before it writes phase[i]. Any other overlap is left to the
    // callers, through apart or staging.
    for (int i = 0; i < len; ++i) {
        // S and P differ where the sources stay int16_t. For example, Phase_16s32f instantiates
        // phase_core<float, int16_t> and widens each element here.
        const P r = static_cast<P>(re[i]), m = static_cast<P>(im[i]);
        // Adding +0 turns a -0 real part into +0, since -0 + +0 = +0. A zero real part therefore
        // yields an infinite quotient whose arctangent is +-pi/2.
        phase[i] = m / (r + P(0));
        const bool im_pos = m >= P(0);
        // Worked example: for (-1, 1) the quotient is -1, its arctangent is -pi/4, and +pi gives
        // 3pi/4. For (-1, -1) the quotient is 1, its arctangent is pi/4, and -pi gives -3pi/4.
        // Using -0 rather than +0 for a negative imaginary part keeps a negative-zero arctangent
        // negative after the add.
        corr[i] = (r >= P(0)) ? (im_pos ? P(0) : -P(0)) : (im_pos ? pi_v<P> : -pi_v<P>);
    }
    // Both steps run in place on phase. corr must have been filled by the loop first, because the
    // add reads it.
    arctan_i(phase, len);
    add_i(corr, phase, len);
}

// Each float phase goes through scale_f32 with the caller's multiplier. Per this file's
// PolarToCart_16sc_S comment, that is sat16(rne(phase * mulf)). For example, 3pi/4 (about 2.3562)
// times 4096 is 9650.97, which becomes 9651.
inline void scale_phase(const float* phase, int16_t* dst, int len, float mulf) noexcept {
    for (int i = 0; i < len; ++i) dst[i] = scale_f32<int16_t>(phase[i], mulf);
}

inline void sincos_of(int len, const float* a, float* s, float* c) noexcept { vssincos(len, a, s, c); }
inline void sincos_of(int len, const double* a, double* s, double* c) noexcept { vdsincos(len, a, s, c); }
inline void mul_i(const float* s, float* d, int len) noexcept { DAXOS_Mul_32f_I(s, d, len); }
inline void mul_i(const double* s, double* d, int len) noexcept { DAXOS_Mul_64f_I(s, d, len); }

// re = cos(theta) * magnitude, im = sin(theta) * magnitude.
template <class P> void polar_to_cart(const P* magn, const P* phase, P* re, P* im, int len) noexcept {
    // The sine goes into im and the cosine into re, and both are then scaled in place by magn. re
    // and im are therefore written before magn has been read.
    sincos_of(len, phase, im, re);
    mul_i(magn, re, len);
    mul_i(magn, im, len);
}

// 625 when an output (d2 may be NULL) shares a byte with a source: the
// outputs receive intermediate values before every source has been read.
template <class S, class D>
DaxoStatus apart(int len, const S* a, const S* b, const D* d1, const D* d2 = nullptr) noexcept {
    using overlap::any;
    using overlap::range;
    // Only output-to-source overlap is checked. A non-zero status from the d1 check is returned
    // before d2 is looked at.
    if (DaxoStatus st = any(range(d1, len), range(a, len), range(b, len))) return st;
    return d2 ? any(range(d2, len), range(a, len), range(b, len)) : DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::polar_detail

using namespace daxo::sig::polar_detail;

extern "C" {

// ---- phase ------------------------------------------------------------------------
DaxoStatus DAXOS_Phase_64fc(const Daxo64fc* src, double* dst, int len) {
    // A non-zero status from check_vectors is returned unchanged, before any allocation.
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    // The three buffers hold the real parts, the imaginary parts and the correction terms. Since
    // src is fully deinterleaved before dst is written, dst may overlap src and no apart check is
    // needed.
    WorkBuffers<double, double, double> b(len);
    if (!b.ok()) return DAXO_STS_MEM_ALLOC_ERR;
    DAXOS_CplxToReal_64fc(src, b.get<0>(), b.get<1>(), len);
    phase_core(b.get<0>(), b.get<1>(), dst, b.get<2>(), len);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Phase_32fc(const Daxo32fc* src, float* dst, int len) {
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    WorkBuffers<float, float, float> b(len);
    if (!b.ok()) return DAXO_STS_MEM_ALLOC_ERR;
    DAXOS_CplxToReal_32fc(src, b.get<0>(), b.get<1>(), len);
    phase_core(b.get<0>(), b.get<1>(), dst, b.get<2>(), len);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Phase_16sc32f(const Daxo16sc* src, float* dst, int len) {
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    // The split halves stay int16_t. Only the correction buffer is float, because the phase is
    // computed in float.
    WorkBuffers<int16_t, int16_t, float> b(len);
    if (!b.ok()) return DAXO_STS_MEM_ALLOC_ERR;
    DAXOS_CplxToReal_16sc(src, b.get<0>(), b.get<1>(), len);
    phase_core(b.get<0>(), b.get<1>(), dst, b.get<2>(), len);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Phase_16sc_S(const Daxo16sc* src, int16_t* dst, int len, double scale) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale))) return st;
    // Buffer 0 holds the corrections, 1 and 2 the int16_t halves, and 3 the float phase. The phase
    // is scaled to int16_t only after every source element has been read.
    WorkBuffers<float, int16_t, int16_t, float> b(len);
    if (!b.ok()) return DAXO_STS_MEM_ALLOC_ERR;
    DAXOS_CplxToReal_16sc(src, b.get<1>(), b.get<2>(), len);
    phase_core(b.get<1>(), b.get<2>(), b.get<3>(), b.get<0>(), len);
    scale_phase(b.get<3>(), dst, len, Scale(scale).mulf);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Phase_64f(const double* srcRe, const double* srcIm, double* dst, int len) {
    if (DaxoStatus st = frame::check_vectors(len, srcRe, srcIm, dst)) return st;
    // Only the correction buffer is needed, because phase_core reads the caller's arrays directly.
    // That is also why apart must reject a dst that overlaps either source.
    WorkBuffers<double> b(len);
    if (!b.ok()) return DAXO_STS_MEM_ALLOC_ERR;
    if (DaxoStatus st = apart(len, srcRe, srcIm, dst)) return st;
    phase_core(srcRe, srcIm, dst, b.get<0>(), len);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Phase_32f(const float* srcRe, const float* srcIm, float* dst, int len) {
    if (DaxoStatus st = frame::check_vectors(len, srcRe, srcIm, dst)) return st;
    WorkBuffers<float> b(len);
    if (!b.ok()) return DAXO_STS_MEM_ALLOC_ERR;
    if (DaxoStatus st = apart(len, srcRe, srcIm, dst)) return st;
    phase_core(srcRe, srcIm, dst, b.get<0>(), len);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Phase_16s32f(const int16_t* srcRe, const int16_t* srcIm, float* dst, int len) {
    if (DaxoStatus st = frame::check_vectors(len, srcRe, srcIm, dst)) return st;
    WorkBuffers<float> b(len);
    if (!b.ok()) return DAXO_STS_MEM_ALLOC_ERR;
    if (DaxoStatus st = apart(len, srcRe, srcIm, dst)) return st;
    phase_core(srcRe, srcIm, dst, b.get<0>(), len);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Phase_16s_S(const int16_t* srcRe, const int16_t* srcIm, int16_t* dst, int len, double scale) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, srcRe, srcIm, dst), check_scale(scale))) return st;
    // Buffer 0 holds the corrections and buffer 1 the float phase, which scale_phase then converts
    // into dst.
    WorkBuffers<float, float> b(len);
    if (!b.ok()) return DAXO_STS_MEM_ALLOC_ERR;
    if (DaxoStatus st = apart(len, srcRe, srcIm, dst)) return st;
    phase_core(srcRe, srcIm, b.get<1>(), b.get<0>(), len);
    scale_phase(b.get<1>(), dst, len, Scale(scale).mulf);
    return DAXO_STS_NO_ERR;
}

// ---- Cartesian to polar: the magnitude exports and atan2(im, re) ----------------------------
DaxoStatus DAXOS_CartToPolar_32f(const float* srcRe, const float* srcIm, float* dstMagn, float* dstPhase, int len) {
    // Both outputs are checked against both sources. The arctangent is written before the
    // magnitude export reads srcRe and srcIm again.
    if (DaxoStatus st = frame::check_vectors(len, srcRe, srcIm, dstMagn, dstPhase)) return st;
    if (DaxoStatus st = apart(len, srcRe, srcIm, dstMagn, dstPhase)) return st;
    DAXOS_Arctan2_32f(srcIm, srcRe, dstPhase, len);
    DAXOS_Magnitude_32f(srcRe, srcIm, dstMagn, len);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_CartToPolar_64f(const double* srcRe, const double* srcIm, double* dstMagn, double* dstPhase, int len) {
    if (DaxoStatus st = frame::check_vectors(len, srcRe, srcIm, dstMagn, dstPhase)) return st;
    if (DaxoStatus st = apart(len, srcRe, srcIm, dstMagn, dstPhase)) return st;
    DAXOS_Arctan2_64f(srcIm, srcRe, dstPhase, len);
    DAXOS_Magnitude_64f(srcRe, srcIm, dstMagn, len);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_CartToPolar_32fc(const Daxo32fc* src, float* dstMagn, float* dstPhase, int len) {
    if (DaxoStatus st = frame::check_vectors(len, src, dstMagn, dstPhase)) return st;
    // src is passed as both sources because one interleaved array supplies the real and imaginary
    // parts.
    if (DaxoStatus st = apart(len, src, src, dstMagn, dstPhase)) return st;
    // The outputs double as scratch space: dstMagn receives the real parts and dstPhase the
    // imaginary parts. The arctangent then runs in place on dstPhase. The magnitude must come
    // last, since until then dstMagn still holds the real parts that the arctangent reads.
    DAXOS_CplxToReal_32fc(src, dstMagn, dstPhase, len);
    DAXOS_Arctan2_32f(dstPhase, dstMagn, dstPhase, len);
    DAXOS_Magnitude_32fc(src, dstMagn, len);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_CartToPolar_64fc(const Daxo64fc* src, double* dstMagn, double* dstPhase, int len) {
    if (DaxoStatus st = frame::check_vectors(len, src, dstMagn, dstPhase)) return st;
    if (DaxoStatus st = apart(len, src, src, dstMagn, dstPhase)) return st;
    DAXOS_CplxToReal_64fc(src, dstMagn, dstPhase, len);
    DAXOS_Arctan2_64f(dstPhase, dstMagn, dstPhase, len);
    DAXOS_Magnitude_64fc(src, dstMagn, len);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_CartToPolar_16sc_S(const Daxo16sc* src, int16_t* dstMagn, int16_t* dstPhase, int len, double magnScale, double phaseScale) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dstMagn, dstPhase), check_scale(magnScale), check_scale(phaseScale)))
        return st;
    // Buffer 0 gets the real parts and buffer 1 the imaginary parts, widened from the int16_t
    // copies left in the outputs. The arctangent overwrites buffer 1. Only then is dstPhase
    // overwritten, by the phaseScale product, and dstMagn last, from src.
    WorkBuffers<float, float> b(len);
    if (!b.ok()) return DAXO_STS_MEM_ALLOC_ERR;
    if (DaxoStatus st = apart(len, src, src, dstMagn, dstPhase)) return st;
    DAXOS_CplxToReal_16sc(src, dstMagn, dstPhase, len);
    DAXOS_Convert_16s32f(dstMagn, b.get<0>(), len);
    DAXOS_Convert_16s32f(dstPhase, b.get<1>(), len);
    DAXOS_Arctan2_32f(b.get<1>(), b.get<0>(), b.get<1>(), len);
    DAXOS_MulC_Low_32f16s(b.get<1>(), Scale(phaseScale).mulf, dstPhase, len);
    DAXOS_Magnitude_16sc_S(src, dstMagn, len, magnScale);
    return DAXO_STS_NO_ERR;
}

// ---- polar to Cartesian ---------------------------------------------------------------------
DaxoStatus DAXOS_PolarToCart_32f(const float* srcMagn, const float* srcPhase, float* dstRe, float* dstIm, int len) {
    if (DaxoStatus st = frame::check_vectors(len, srcMagn, srcPhase, dstRe, dstIm)) return st;
    if (DaxoStatus st = apart(len, srcMagn, srcPhase, dstRe, dstIm)) return st;
    // The output-to-source check matters here because polar_to_cart writes dstRe and dstIm before
    // it multiplies by srcMagn.
    polar_to_cart(srcMagn, srcPhase, dstRe, dstIm, len);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_PolarToCart_64f(const double* srcMagn, const double* srcPhase, double* dstRe, double* dstIm, int len) {
    if (DaxoStatus st = frame::check_vectors(len, srcMagn, srcPhase, dstRe, dstIm)) return st;
    if (DaxoStatus st = apart(len, srcMagn, srcPhase, dstRe, dstIm)) return st;
    polar_to_cart(srcMagn, srcPhase, dstRe, dstIm, len);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_PolarToCart_32fc(const float* srcMagn, const float* srcPhase, Daxo32fc* dst, int len) {
    if (DaxoStatus st = frame::check_vectors(len, srcMagn, srcPhase, dst)) return st;
    // The results are staged in two buffers and interleaved only at the end. Because dst is
    // written after every source has been read, no apart check is made.
    WorkBuffers<float, float> b(len);
    if (!b.ok()) return DAXO_STS_MEM_ALLOC_ERR;
    polar_to_cart(srcMagn, srcPhase, b.get<0>(), b.get<1>(), len);
    DAXOS_RealToCplx_32f(b.get<0>(), b.get<1>(), dst, len);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_PolarToCart_64fc(const double* srcMagn, const double* srcPhase, Daxo64fc* dst, int len) {
    if (DaxoStatus st = frame::check_vectors(len, srcMagn, srcPhase, dst)) return st;
    WorkBuffers<double, double> b(len);
    if (!b.ok()) return DAXO_STS_MEM_ALLOC_ERR;
    polar_to_cart(srcMagn, srcPhase, b.get<0>(), b.get<1>(), len);
    DAXOS_RealToCplx_64f(b.get<0>(), b.get<1>(), dst, len);
    return DAXO_STS_NO_ERR;
}
// Staged 16 elements at a time (the last block padded to a multiple of four),
// so that every element takes the vector sine and cosine:
// theta = phase * P, re = sat16(rne((magn * cos theta) * M)),
// im = sat16(rne((sin theta * magn) * M)), all in float.
DaxoStatus DAXOS_PolarToCart_16sc_S(const int16_t* srcMagn, const int16_t* srcPhase, Daxo16sc* dst, int len, double magnScale, double phaseScale) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, srcMagn, srcPhase, dst), check_scale(magnScale), check_scale(phaseScale)))
        return st;
    // M scales the products and P scales the integer phases into radians. Both are float, so all
    // staging happens in float.
    const float M = Scale(magnScale).mulf, P = Scale(phaseScale).mulf;
    // The fixed stack blocks of 16 avoid any work-buffer allocation.
    float theta[16], s[16], c[16];
    for (int i0 = 0; i0 < len; i0 += 16) {
        const int n = len - i0 < 16 ? len - i0 : 16;
        // For example, with len = 37 the blocks are 16, 16 and 5. The last block has n = 5, which
        // is padded to 8. padded never exceeds 16, because n is at most 16.
        const int padded = (n + 3) & ~3;
        // The padding lanes hold 0. Their sine and cosine are computed but never stored, since the
        // loop below stops at n.
        for (int j = 0; j < padded; ++j) theta[j] = j < n ? float(srcPhase[i0 + j]) * P : 0.0f;
        vssincos(padded, theta, s, c);
        for (int j = 0; j < n; ++j) {
            const float m = float(srcMagn[i0 + j]);
            // The real part is magn times cosine and the imaginary part is sine times magn. Each
            // product is scaled by M and then saturated to int16_t.
            dst[i0 + j] = {scale_f32<int16_t>(m * c[j], M), scale_f32<int16_t>(s[j] * m, M)};
        }
    }
    return DAXO_STS_NO_ERR;
}

}  // extern "C"
