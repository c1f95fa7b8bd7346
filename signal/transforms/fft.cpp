// FFT and DFT wrappers: records over the zam_fftf_/zam_fft_ plans, the
// direction and normalisation conventions, and the final scaling.
//
// One template per step over precision T and record kind K; the FFT and DFT
// families differ only in their length rule (Guard). The inverse split
// transform runs the forward split plan on exchanged real and imaginary
// parts, so a split record needs one plan whatever its direction.
#include <cmath>
#include <cstdint>

#include "daxo_signal.h"
#include "signal/common/fft_plan.h"
#include "signal/common/overlap.h"
#include "signal/common/record.h"

// The record made by init and read by every execute call of one kind and precision; its header
// carries the kind and precision tag that check_tag tests, and it is freed through release_kinds.
struct DaxoFftSpec {
    daxo::sig::rec::Header hdr;
    void* plan;       // fftp::plan_t<T> of the record's precision
    // Transform length n: 2^order for FFT records, the given length for DFT records, at most 2^27;
    // the scaling divides by it.
    int32_t len;
    int32_t sign;     // -1 forward, +1 inverse (complex-to-complex kinds)
    // One of the values from DAXO_FFT_NORM_FWD through DAXO_FFT_NORM_NONE, checked at init and
    // looked up by divisor on each execute call.
    int32_t normFlag;
    double splitDummy;  // recorded as both split input arrays, never touched
};

namespace daxo::sig::fft_wrap {

using rec::Kind;
// Shared bound of both families: FFT orders 0..27, DFT lengths 1..2^27 = 134217728.
inline constexpr int kMaxOrder = 27;
inline constexpr int64_t kMaxLen = int64_t(1) << kMaxOrder;

// Length rules: FFT records take an order, DFT records a length.
struct FftGuard {
    // order above 27 (as unsigned, so negative ones too) -> 15
    static DaxoStatus init(int order, int64_t& n) noexcept {
        // Order 27 passes and gives n = 134217728; order 28 fails, and n is left unchanged on any
        // failure.
        if (static_cast<unsigned>(order) > unsigned(kMaxOrder)) return DAXO_STS_FFT_ORDER_ERR;
        n = int64_t(1) << order;
        return DAXO_STS_NO_ERR;
    }
    // Rechecks the stored length on each call: len - 1 taken as unsigned makes 0 and negatives
    // wrap to large values, so only 1..2^27 pass; len 0 becomes 0xFFFFFFFF and fails.
    static DaxoStatus exec(int32_t len) noexcept {
        return uint32_t(len - 1) > uint32_t(kMaxLen - 1) ? DAXO_STS_FFT_ORDER_ERR : DAXO_STS_NO_ERR;
    }
};
// Any length from 1 to 2^27, not only powers of two; a length above the bound is reported as an
// allocation error rather than a size error, at init and on each call alike.
struct DftGuard {
    static DaxoStatus init(int len, int64_t& n) noexcept {
        if (len < 1) return DAXO_STS_SIZE_ERR;
        if (len > kMaxLen) return DAXO_STS_MEM_ALLOC_ERR;
        n = len;
        return DAXO_STS_NO_ERR;
    }
    static DaxoStatus exec(int32_t len) noexcept {
        if (len < 1) return DAXO_STS_SIZE_ERR;
        return len > kMaxLen ? DAXO_STS_MEM_ALLOC_ERR : DAXO_STS_NO_ERR;
    }
};

// The scaling table: the divisor of a transform run in direction `forward`
// under normFlag, or 0 for none.
template <class T> T divisor(int normFlag, bool forward, int64_t n) noexcept {
    // A result of 0 means no scaling. With n = 8, NORM_FWD divides the forward transform by 8 and
    // leaves the inverse alone, NORM_INV does the reverse, NORM_SQRT divides both directions by
    // sqrt(8), about 2.83, and NORM_NONE falls to the default.
    switch (normFlag) {
    case DAXO_FFT_NORM_FWD: return forward ? static_cast<T>(n) : T(0);
    case DAXO_FFT_NORM_INV: return forward ? T(0) : static_cast<T>(n);
    case DAXO_FFT_NORM_SQRT: return static_cast<T>(std::sqrt(static_cast<double>(n)));
    default: return T(0);
    }
}
// count is in scalars of T, so callers pass twice the number of bins for interleaved complex data;
// the divisor comes from s.len, not from count.
template <class T> void scale(T* data, int64_t count, const DaxoFftSpec& s, bool forward) noexcept {
    if (const T d = divisor<T>(s.normFlag, forward, s.len); d != T(0)) fftp::divide(data, count, d);
}

// Picks the library call by kind at compile time; n and sign reach only the complex-to-complex
// plan, and the split plan is given the address of the record's splitDummy, so it can only be
// built once the record is allocated.
template <class T, Kind K> fftp::plan_t<T> make_plan(int n, int sign, DaxoFftSpec& s) noexcept {
    using L = fftp::Lib<T>;
    if constexpr (K == Kind::FftCToC) return L::c2c(n, sign);
    else if constexpr (K == Kind::FftRToC) return L::r2c(n);
    else if constexpr (K == Kind::FftCToR) return L::c2r(n);
    else return L::split(n, reinterpret_cast<T*>(&s.splitDummy));
}

// Checks pSpec, the length rule G and normFlag before anything is allocated, then fills len,
// normFlag and sign, builds the plan from them and stores it; *pSpec is written only when every
// step succeeds.
template <class T, Kind K, class G>
DaxoStatus init(int size, int direction, int normFlag, DaxoFftSpec** pSpec) noexcept {
    const simd::ScopedNearest nearest;  // the record never depends on the caller's rounding direction
    if (!pSpec) return DAXO_STS_NULL_PTR_ERR;
    int64_t n = 0;
    if (DaxoStatus st = G::init(size, n)) return st;
    if (normFlag < DAXO_FFT_NORM_FWD || normFlag > DAXO_FFT_NORM_NONE) return DAXO_STS_FFT_FLAG_ERR;
    const rec::Layout lay(sizeof(DaxoFftSpec));
    rec::Builder<DaxoFftSpec> b(K, rec::prec_of<T>);
    if (DaxoStatus st = b.allocate(lay)) return st;
    // n is at most 2^27 here, so it fits in int32_t.
    b->len = static_cast<int32_t>(n);
    b->normFlag = normFlag;
    // direction > 0 selects forward (-1); any other value, 0 or negative, selects inverse (+1).
    // Real kinds store 0 whatever the wrappers pass, since r2c always scales as forward and c2r as
    // inverse.
    b->sign = (K == Kind::FftCToC || K == Kind::FftCToCSplit) ? (direction > 0 ? -1 : +1) : 0;
    fftp::plan_t<T> p = nullptr;
    // len and sign must be set before this line because make_plan reads them from the record; the
    // Plan is handed to the Builder, its raw handle lands in p, and a failing status from adopt is
    // returned as is.
    if (DaxoStatus st = b.adopt(fftp::Plan<T>(make_plan<T, K>(b->len, b->sign, *b.get())), &p)) return st;
    // Stored untyped; plan_of casts it back by the caller's T, so the precision in the record's
    // tag is what keeps the two matched.
    b->plan = p;
    *pSpec = b.finish();
    return DAXO_STS_NO_ERR;
}

// After the NULL checks of the arrays: the record (1), its tag (21), its plan
// (1), the family's length rule.
template <class T, Kind K, class G> DaxoStatus check_spec(const DaxoFftSpec* s) noexcept {
    // The tag is tested before s->plan or s->len is read.
    if (!s) return DAXO_STS_NULL_PTR_ERR;
    if (DaxoStatus st = rec::check_tag(s, K, rec::prec_of<T>)) return st;
    if (!s->plan) return DAXO_STS_NULL_PTR_ERR;
    return G::exec(s->len);
}
template <class T> fftp::plan_t<T> plan_of(const DaxoFftSpec* s) noexcept {
    return static_cast<fftp::plan_t<T>>(s->plan);
}

// Serves both the out-of-place and the in-place entries, the latter passing one pointer as src and
// dst; dst is scaled as 2 * len interleaved scalars, and sign < 0 marks the forward direction.
template <class T, class G, class C>
DaxoStatus c2c(const C* src, C* dst, const DaxoFftSpec* s) noexcept {
    if (!src || !dst) return DAXO_STS_NULL_PTR_ERR;
    if (DaxoStatus st = check_spec<T, Kind::FftCToC, G>(s)) return st;
    fftp::Lib<T>::run(plan_of<T>(s), src, dst);
    scale(&dst[0].re, 2 * int64_t(s->len), *s, s->sign < 0);
    return DAXO_STS_NO_ERR;
}

template <class T, class G>
DaxoStatus split(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, const DaxoFftSpec* s) noexcept {
    if (!srcRe || !srcIm || !dstRe || !dstIm) return DAXO_STS_NULL_PTR_ERR;
    if (DaxoStatus st = check_spec<T, Kind::FftCToCSplit, G>(s)) return st;
    const bool forward = s->sign < 0;
    // For the inverse both the input and the output arrays change roles, so the results still land
    // in dstRe and dstIm with their meaning kept.
    if (forward) fftp::Lib<T>::run_split(plan_of<T>(s), srcRe, srcIm, dstRe, dstIm);
    else fftp::Lib<T>::run_split(plan_of<T>(s), srcIm, srcRe, dstIm, dstRe);
    // The two split arrays are scaled one at a time, len scalars each.
    scale(dstRe, s->len, *s, forward);
    scale(dstIm, s->len, *s, forward);
    return DAXO_STS_NO_ERR;
}

// Writes len/2 + 1 complex bins, e.g. 5 bins or 10 scalars for len 8, always scaled as a forward
// transform.
template <class T, class G, class C>
DaxoStatus r2c(const T* src, C* dst, const DaxoFftSpec* s) noexcept {
    if (!src || !dst) return DAXO_STS_NULL_PTR_ERR;
    if (DaxoStatus st = check_spec<T, Kind::FftRToC, G>(s)) return st;
    fftp::Lib<T>::run_r2c(plan_of<T>(s), src, dst);
    scale(&dst[0].re, 2 * (int64_t(s->len) / 2 + 1), *s, true);
    return DAXO_STS_NO_ERR;
}

// Reads len/2 + 1 complex bins and writes len reals scaled as an inverse transform; e.g. len 8
// reads 5 bins and writes 8 values.
template <class T, class G, class C>
DaxoStatus c2r(const C* src, T* dst, const DaxoFftSpec* s) noexcept {
    if (!src || !dst) return DAXO_STS_NULL_PTR_ERR;
    if (DaxoStatus st = check_spec<T, Kind::FftCToR, G>(s)) return st;
    // In place (dst == src) is served; arrays that overlap in part are not.
    if (DaxoStatus st = overlap::partial(overlap::range(src, int64_t(s->len) / 2 + 1), overlap::range(dst, s->len))) return st;
    fftp::Lib<T>::run_c2r(plan_of<T>(s), src, dst);
    scale(dst, s->len, *s, false);
    return DAXO_STS_NO_ERR;
}

// Any FFT or DFT record of the precision.
template <class T> DaxoStatus release(DaxoFftSpec* s) noexcept {
    // All four kinds of the precision are accepted, so every Release entry of one precision frees
    // any FFT or DFT record of that precision.
    return rec::release_kinds(s, rec::prec_of<T>, Kind::FftCToC, Kind::FftCToCSplit, Kind::FftRToC, Kind::FftCToR);
}

}  // namespace daxo::sig::fft_wrap

namespace fftwrap = daxo::sig::fft_wrap;

extern "C" {

// ---- Init ---------------------------------------------------------------------------------------
DaxoStatus DAXOS_FFTCToCInit_32fc(int order, int direction, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<float, fftwrap::Kind::FftCToC, fftwrap::FftGuard>(order, direction, normFlag, pSpec); }
DaxoStatus DAXOS_FFTCToCInit_64fc(int order, int direction, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<double, fftwrap::Kind::FftCToC, fftwrap::FftGuard>(order, direction, normFlag, pSpec); }
// These complex-to-complex forms take separate real and imaginary arrays and therefore build split
// records.
DaxoStatus DAXOS_FFTCToCInit_32f(int order, int direction, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<float, fftwrap::Kind::FftCToCSplit, fftwrap::FftGuard>(order, direction, normFlag, pSpec); }
DaxoStatus DAXOS_FFTCToCInit_64f(int order, int direction, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<double, fftwrap::Kind::FftCToCSplit, fftwrap::FftGuard>(order, direction, normFlag, pSpec); }
// The direction passed here has no effect: init stores sign 0 for the real kinds.
DaxoStatus DAXOS_FFTRToCInit_32f(int order, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<float, fftwrap::Kind::FftRToC, fftwrap::FftGuard>(order, 1, normFlag, pSpec); }
DaxoStatus DAXOS_FFTRToCInit_64f(int order, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<double, fftwrap::Kind::FftRToC, fftwrap::FftGuard>(order, 1, normFlag, pSpec); }
DaxoStatus DAXOS_FFTCToRInit_32f(int order, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<float, fftwrap::Kind::FftCToR, fftwrap::FftGuard>(order, 0, normFlag, pSpec); }
DaxoStatus DAXOS_FFTCToRInit_64f(int order, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<double, fftwrap::Kind::FftCToR, fftwrap::FftGuard>(order, 0, normFlag, pSpec); }
// DFT inits build the same kinds as the FFT inits and differ only in the guard, so the FFT and DFT
// executors of one kind pass each other's records through check_spec.
DaxoStatus DAXOS_DFTCToCInit_32fc(int len, int direction, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<float, fftwrap::Kind::FftCToC, fftwrap::DftGuard>(len, direction, normFlag, pSpec); }
DaxoStatus DAXOS_DFTCToCInit_64fc(int len, int direction, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<double, fftwrap::Kind::FftCToC, fftwrap::DftGuard>(len, direction, normFlag, pSpec); }
DaxoStatus DAXOS_DFTCToCInit_32f(int len, int direction, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<float, fftwrap::Kind::FftCToCSplit, fftwrap::DftGuard>(len, direction, normFlag, pSpec); }
DaxoStatus DAXOS_DFTCToCInit_64f(int len, int direction, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<double, fftwrap::Kind::FftCToCSplit, fftwrap::DftGuard>(len, direction, normFlag, pSpec); }
DaxoStatus DAXOS_DFTRToCInit_32f(int len, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<float, fftwrap::Kind::FftRToC, fftwrap::DftGuard>(len, 1, normFlag, pSpec); }
DaxoStatus DAXOS_DFTRToCInit_64f(int len, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<double, fftwrap::Kind::FftRToC, fftwrap::DftGuard>(len, 1, normFlag, pSpec); }
DaxoStatus DAXOS_DFTCToRInit_32f(int len, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<float, fftwrap::Kind::FftCToR, fftwrap::DftGuard>(len, 0, normFlag, pSpec); }
DaxoStatus DAXOS_DFTCToRInit_64f(int len, int normFlag, DaxoFftSpec** pSpec) { return fftwrap::init<double, fftwrap::Kind::FftCToR, fftwrap::DftGuard>(len, 0, normFlag, pSpec); }

// ---- execute --------------------------------------------------------------------------------------
DaxoStatus DAXOS_FFTCToC_32fc(const Daxo32fc* src, Daxo32fc* dst, const DaxoFftSpec* spec) { return fftwrap::c2c<float, fftwrap::FftGuard>(src, dst, spec); }
DaxoStatus DAXOS_FFTCToC_64fc(const Daxo64fc* src, Daxo64fc* dst, const DaxoFftSpec* spec) { return fftwrap::c2c<double, fftwrap::FftGuard>(src, dst, spec); }
// The in-place forms pass one pointer as both source and destination.
DaxoStatus DAXOS_FFTCToC_32fc_I(Daxo32fc* srcDst, const DaxoFftSpec* spec) { return fftwrap::c2c<float, fftwrap::FftGuard>(srcDst, srcDst, spec); }
DaxoStatus DAXOS_FFTCToC_64fc_I(Daxo64fc* srcDst, const DaxoFftSpec* spec) { return fftwrap::c2c<double, fftwrap::FftGuard>(srcDst, srcDst, spec); }
// The record is checked against the split kind, so it must come from a split init of the same
// precision.
DaxoStatus DAXOS_FFTCToC_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, const DaxoFftSpec* spec) { return fftwrap::split<float, fftwrap::FftGuard>(srcRe, srcIm, dstRe, dstIm, spec); }
DaxoStatus DAXOS_FFTCToC_64f(const double* srcRe, const double* srcIm, double* dstRe, double* dstIm, const DaxoFftSpec* spec) { return fftwrap::split<double, fftwrap::FftGuard>(srcRe, srcIm, dstRe, dstIm, spec); }
DaxoStatus DAXOS_FFTRToC_32f(const float* src, Daxo32fc* dst, const DaxoFftSpec* spec) { return fftwrap::r2c<float, fftwrap::FftGuard>(src, dst, spec); }
DaxoStatus DAXOS_FFTRToC_64f(const double* src, Daxo64fc* dst, const DaxoFftSpec* spec) { return fftwrap::r2c<double, fftwrap::FftGuard>(src, dst, spec); }
DaxoStatus DAXOS_FFTCToR_32f(const Daxo32fc* src, float* dst, const DaxoFftSpec* spec) { return fftwrap::c2r<float, fftwrap::FftGuard>(src, dst, spec); }
DaxoStatus DAXOS_FFTCToR_64f(const Daxo64fc* src, double* dst, const DaxoFftSpec* spec) { return fftwrap::c2r<double, fftwrap::FftGuard>(src, dst, spec); }
// These differ from the FFT executors only in the length rule applied to the stored len.
DaxoStatus DAXOS_DFTCToC_32fc(const Daxo32fc* src, Daxo32fc* dst, const DaxoFftSpec* spec) { return fftwrap::c2c<float, fftwrap::DftGuard>(src, dst, spec); }
DaxoStatus DAXOS_DFTCToC_64fc(const Daxo64fc* src, Daxo64fc* dst, const DaxoFftSpec* spec) { return fftwrap::c2c<double, fftwrap::DftGuard>(src, dst, spec); }
DaxoStatus DAXOS_DFTCToC_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, const DaxoFftSpec* spec) { return fftwrap::split<float, fftwrap::DftGuard>(srcRe, srcIm, dstRe, dstIm, spec); }
DaxoStatus DAXOS_DFTCToC_64f(const double* srcRe, const double* srcIm, double* dstRe, double* dstIm, const DaxoFftSpec* spec) { return fftwrap::split<double, fftwrap::DftGuard>(srcRe, srcIm, dstRe, dstIm, spec); }
DaxoStatus DAXOS_DFTRToC_32f(const float* src, Daxo32fc* dst, const DaxoFftSpec* spec) { return fftwrap::r2c<float, fftwrap::DftGuard>(src, dst, spec); }
DaxoStatus DAXOS_DFTRToC_64f(const double* src, Daxo64fc* dst, const DaxoFftSpec* spec) { return fftwrap::r2c<double, fftwrap::DftGuard>(src, dst, spec); }
DaxoStatus DAXOS_DFTCToR_32f(const Daxo32fc* src, float* dst, const DaxoFftSpec* spec) { return fftwrap::c2r<float, fftwrap::DftGuard>(src, dst, spec); }
DaxoStatus DAXOS_DFTCToR_64f(const Daxo64fc* src, double* dst, const DaxoFftSpec* spec) { return fftwrap::c2r<double, fftwrap::DftGuard>(src, dst, spec); }

// ---- Release (any record of the precision) -------------------------------------------------------
DaxoStatus DAXOS_FFTCToCRelease_32fc(DaxoFftSpec* spec) { return fftwrap::release<float>(spec); }
// Every Release entry calls the same per-precision routine; the kind in the entry name is not
// itself checked.
DaxoStatus DAXOS_FFTCToCRelease_64fc(DaxoFftSpec* spec) { return fftwrap::release<double>(spec); }
DaxoStatus DAXOS_FFTCToCRelease_32f(DaxoFftSpec* spec) { return fftwrap::release<float>(spec); }
DaxoStatus DAXOS_FFTCToCRelease_64f(DaxoFftSpec* spec) { return fftwrap::release<double>(spec); }
DaxoStatus DAXOS_FFTRToCRelease_32f(DaxoFftSpec* spec) { return fftwrap::release<float>(spec); }
DaxoStatus DAXOS_FFTRToCRelease_64f(DaxoFftSpec* spec) { return fftwrap::release<double>(spec); }
DaxoStatus DAXOS_FFTCToRRelease_32f(DaxoFftSpec* spec) { return fftwrap::release<float>(spec); }
DaxoStatus DAXOS_FFTCToRRelease_64f(DaxoFftSpec* spec) { return fftwrap::release<double>(spec); }
DaxoStatus DAXOS_DFTCToCRelease_32fc(DaxoFftSpec* spec) { return fftwrap::release<float>(spec); }
DaxoStatus DAXOS_DFTCToCRelease_64fc(DaxoFftSpec* spec) { return fftwrap::release<double>(spec); }
DaxoStatus DAXOS_DFTCToCRelease_32f(DaxoFftSpec* spec) { return fftwrap::release<float>(spec); }
DaxoStatus DAXOS_DFTCToCRelease_64f(DaxoFftSpec* spec) { return fftwrap::release<double>(spec); }
DaxoStatus DAXOS_DFTRToCRelease_32f(DaxoFftSpec* spec) { return fftwrap::release<float>(spec); }
DaxoStatus DAXOS_DFTRToCRelease_64f(DaxoFftSpec* spec) { return fftwrap::release<double>(spec); }
DaxoStatus DAXOS_DFTCToRRelease_32f(DaxoFftSpec* spec) { return fftwrap::release<float>(spec); }
DaxoStatus DAXOS_DFTCToRRelease_64f(DaxoFftSpec* spec) { return fftwrap::release<double>(spec); }

}  // extern "C"
