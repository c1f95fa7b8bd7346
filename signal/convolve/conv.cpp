// Linear convolution through a record (direct or FFT method, chosen at Init)
// and the biased window of the convolution (direct, no record).
#include <cstdint>

#include "daxo_signal.h"
#include "signal/arith/ops.h"
#include "signal/common/overlap.h"
#include "signal/convolve/conv_common.h"

namespace daxo::sig::conv_detail {

using convc::Block;

// Largest src1Len + src2Len of an FFT record: 2^27 (float), 2^26 (double).
template <class T> inline constexpr int64_t kFftSumLimit = sizeof(T) == 4 ? (int64_t(1) << 27) : (int64_t(1) << 26);

// Checks the arguments and fixes the method for one pair of source lengths. A direct record holds
// only the edge array, while an FFT record holds a work buffer, two half spectra and two plans
// sized by the transform length.
template <class T> DaxoStatus init(int src1Len, int src2Len, int algType, DaxoConvSpec** pSpec) noexcept {
    using C = typename fftp::Lib<T>::cplx;
    const simd::ScopedNearest nearest;  // the record never depends on the caller's rounding direction
    if (!pSpec) return DAXO_STS_NULL_PTR_ERR;
    if (src1Len < 1 || src2Len < 1) return DAXO_STS_SIZE_ERR;
    // AUTO picks FFT only when both sources exceed 16 elements and their lengths sum above 512: 20
    // and 600 give FFT, while 16 and 1000 stay direct.
    const bool fft = algType == DAXO_ALG_FFT ||
                     (algType == DAXO_ALG_AUTO && std::min(src1Len, src2Len) > 16 && int64_t(src1Len) + src2Len > 512);
    rec::Builder<DaxoConvSpec> b(rec::Kind::Conv, rec::prec_of<T>);
    if (!fft) {
        rec::Layout lay(sizeof(DaxoConvSpec));
        const auto edge = lay.add<T>(Block<T>::kEdge);
        if (DaxoStatus st = b.allocate(lay)) return st;
        b->method = convc::kDirect;
        b->work = edge.in(b.get());
        *pSpec = b.finish();
        return DAXO_STS_NO_ERR;
    }
    // Checked before the length is derived, so the transform length fits the int the planners
    // take: a sum of 600 gives n = 599 and fl = 1024, and the 2^27 cap keeps fl at most 2^27.
    if (int64_t(src1Len) + src2Len > kFftSumLimit<T>) return DAXO_STS_OVERFLOW_ERR;
    const int64_t fl = convc::fft_len(int64_t(src1Len) + src2Len - 1);
    rec::Layout lay(sizeof(DaxoConvSpec));
    const auto work = lay.add<T>(fl);
    // A real transform of fl points yields fl / 2 + 1 complex bins, so each spectrum holds that
    // many.
    const auto s1 = lay.add<C>(fl / 2 + 1);
    const auto s2 = lay.add<C>(fl / 2 + 1);
    if (DaxoStatus st = b.allocate(lay)) return st;
    fftp::plan_t<T> pf = nullptr, pi = nullptr;
    if (DaxoStatus st = b.adopt(fftp::Plan<T>(fftp::Lib<T>::r2c(int(fl))), &pf)) return st;
    if (DaxoStatus st = b.adopt(fftp::Plan<T>(fftp::Lib<T>::c2r(int(fl))), &pi)) return st;
    b->method = convc::kFft;
    b->fftLen = int32_t(fl);
    b->work = work.in(b.get());
    b->spectrum1 = s1.in(b.get());
    b->spectrum2 = s2.in(b.get());
    b->planForward = pf;
    b->planInverse = pi;
    *pSpec = b.finish();
    return DAXO_STS_NO_ERR;
}

// The record's fftLen must equal fft_len(len1 + len2 - 1), so other lengths with the same power of
// two are accepted: an Init with 300 and 300 (n = 599, fl = 1024) also serves 500 and 500 (n =
// 999).
template <class T>
DaxoStatus convolve(const T* src1, int len1, const T* src2, int len2, T* dst, DaxoConvSpec* spec) noexcept {
    using Lib = fftp::Lib<T>;
    using C = typename Lib::cplx;
    if (!dst || !spec || !src2 || !src1) return DAXO_STS_NULL_PTR_ERR;
    if (len1 < 1 || len2 < 1) return DAXO_STS_SIZE_ERR;
    if (DaxoStatus st = rec::check_tag(spec, rec::Kind::Conv, rec::prec_of<T>)) return st;
    const int64_t n = int64_t(len1) + len2 - 1;
    // The overlap status is computed here but returned only after the record checks, so a length
    // mismatch or missing buffer is reported ahead of an overlap.
    const DaxoStatus apart = overlap::any(overlap::range(dst, n), overlap::range(src1, len1), overlap::range(src2, len2));
    if (spec->method != convc::kDirect) {
        const int64_t fl = spec->fftLen;
        if (convc::fft_len(n) != fl) return DAXO_STS_SPEC_LEN_MISMATCH_ERR;
        if (!spec->work || !spec->spectrum1 || !spec->spectrum2 || !spec->planForward || !spec->planInverse)
            return DAXO_STS_NULL_PTR_ERR;
        if (apart) return apart;
        T* work = static_cast<T*>(spec->work);
        C* a = static_cast<C*>(spec->spectrum1);
        C* b = static_cast<C*>(spec->spectrum2);
        const auto pf = static_cast<fftp::plan_t<T>>(spec->planForward);
        // The one work buffer carries each zero-padded source in turn, and each transform finishes
        // before the second source is placed. Because fl >= n, the circular product equals the
        // linear convolution.
        convc::place(src1, len1, work, fl);
        Lib::run_r2c(pf, work, a);
        convc::place(src2, len2, work, fl);
        Lib::run_r2c(pf, work, b);
        // The bin-wise product is written over the second spectrum, which the inverse transform
        // then reads.
        frame::for_each_binary(a, b, b, std::ptrdiff_t(fl / 2 + 1), arith::CMulF<C>{});
        Lib::run_c2r(static_cast<fftp::plan_t<T>>(spec->planInverse), b, work);
        // The inverse transform is unnormalised, so each output is scaled by 1 / fl. Only the
        // first n of the fl values reach dst.
        frame::for_each_unary(work, dst, std::ptrdiff_t(n), arith::VecConst<T, arith::MulF>{T(1) / T(fl)});
        return DAXO_STS_NO_ERR;
    }
    // For the direct method, work is the edge array of convolve_range.
    if (!spec->work) return DAXO_STS_NULL_PTR_ERR;
    if (apart) return apart;
    convc::convolve_range(src1, len1, src2, len2, 0, n, dst, static_cast<T*>(spec->work));
    return DAXO_STS_NO_ERR;
}

// Writes outputs bias .. bias + dstLen - 1 of the full convolution, with zeros outside 0 .. len1 +
// len2 - 2. For example, with len1 = 3, len2 = 2, bias = -1 and dstLen = 6, dst[0] and dst[5] are
// 0 and dst[1 .. 4] hold outputs 0 .. 3.
DaxoStatus biased(const float* src1, int len1, const float* src2, int len2, float* dst, int dstLen, int bias) noexcept {
    if (!dst || !src2 || !src1) return DAXO_STS_NULL_PTR_ERR;
    if (dstLen < 1 || len2 < 1 || len1 < 1) return DAXO_STS_SIZE_ERR;
    if (DaxoStatus st = overlap::any(overlap::range(dst, dstLen), overlap::range(src1, len1), overlap::range(src2, len2))) return st;
    // The edge array lives on the stack, so this form needs no record.
    float edge[Block<float>::kEdge];
    convc::convolve_range(src1, len1, src2, len2, int64_t(bias), int64_t(bias) + dstLen, dst, edge);
    return DAXO_STS_NO_ERR;
}

template <class T> DaxoStatus release(DaxoConvSpec* spec) noexcept { return rec::release_kinds(spec, rec::prec_of<T>, rec::Kind::Conv); }

}  // namespace daxo::sig::conv_detail



extern "C" {

// These are C entry points that forward to the templates, passing the algorithm type as an int.
DaxoStatus DAXOS_ConvInit_32f(int src1Len, int src2Len, DaxoAlgType algType, DaxoConvSpec** pSpec) { return daxo::sig::conv_detail::init<float>(src1Len, src2Len, algType, pSpec); }
DaxoStatus DAXOS_ConvInit_64f(int src1Len, int src2Len, DaxoAlgType algType, DaxoConvSpec** pSpec) { return daxo::sig::conv_detail::init<double>(src1Len, src2Len, algType, pSpec); }
DaxoStatus DAXOS_Convolve_32f(const float* src1, int len1, const float* src2, int len2, float* dst, DaxoConvSpec* spec) { return daxo::sig::conv_detail::convolve(src1, len1, src2, len2, dst, spec); }
DaxoStatus DAXOS_Convolve_64f(const double* src1, int len1, const double* src2, int len2, double* dst, DaxoConvSpec* spec) { return daxo::sig::conv_detail::convolve(src1, len1, src2, len2, dst, spec); }
DaxoStatus DAXOS_ConvBiased_32f(const float* src1, int len1, const float* src2, int len2, float* dst, int dstLen, int bias) { return daxo::sig::conv_detail::biased(src1, len1, src2, len2, dst, dstLen, bias); }
DaxoStatus DAXOS_ConvRelease_32f(DaxoConvSpec* spec) { return daxo::sig::conv_detail::release<float>(spec); }
DaxoStatus DAXOS_ConvRelease_64f(DaxoConvSpec* spec) { return daxo::sig::conv_detail::release<double>(spec); }

}  // extern "C"
