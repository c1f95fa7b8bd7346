// Analytic signal by the frequency domain: forward FFT of the real input,
// positive bins doubled, negative bins cleared, inverse FFT, division by len.
#include <cstdint>
#include <cstring>

#include "daxo_signal.h"
#include "signal/common/fft_plan.h"
#include "signal/common/overlap.h"
#include "signal/common/record.h"

struct DaxoHilbertSpec {
    daxo::sig::rec::Header hdr;
    int32_t len;
    zam_fftf_plan fwdPlan;
    zam_fftf_plan invPlan;
};

namespace daxo::sig::hilbert_detail {

using L = fftp::Lib<float>;

DaxoStatus init(int len, DaxoHilbertSpec** pSpec) noexcept {
    const simd::ScopedNearest nearest;  // the record never depends on the caller's rounding direction
    if (!pSpec) return DAXO_STS_NULL_PTR_ERR;
    if (len < 1) return DAXO_STS_SIZE_ERR;
    rec::Builder<DaxoHilbertSpec> b(rec::Kind::Hilbert, rec::Prec::F32);
    if (DaxoStatus st = b.allocate(rec::Layout(sizeof(DaxoHilbertSpec)))) return st;
    fftp::Plan<float> fwd(L::c2c(len, ZAM_FFT_FORWARD)), inv(L::c2c(len, ZAM_FFT_BACKWARD));
    if (!fwd || !inv) return DAXO_STS_MEM_ALLOC_ERR;  // both handles and the Builder clean up
    if (DaxoStatus st = b.adopt(std::move(fwd), &b->fwdPlan)) return st;
    if (DaxoStatus st = b.adopt(std::move(inv), &b->invPlan)) return st;
    b->len = len;
    *pSpec = b.finish();
    return DAXO_STS_NO_ERR;
}

DaxoStatus run(const float* src, Daxo32fc* dst, int len, const DaxoHilbertSpec* spec) noexcept {
    if (!dst || !spec || !src) return DAXO_STS_NULL_PTR_ERR;
    if (DaxoStatus st = rec::check_tag(spec, rec::Kind::Hilbert, rec::Prec::F32)) return st;
    if (!spec->fwdPlan || !spec->invPlan) return DAXO_STS_NULL_PTR_ERR;
    if (len < 1) return DAXO_STS_SIZE_ERR;
    if (len != spec->len) return DAXO_STS_SPEC_LEN_MISMATCH_ERR;
    if (DaxoStatus st = overlap::any(overlap::range(dst, len), overlap::range(src, len))) return st;
    for (int i = 0; i < len; ++i) dst[i] = Daxo32fc{src[i], 0.0f};
    L::run(spec->fwdPlan, dst, dst);
    // Bins 1..p doubled, h+1..len-1 cleared; bin 0 and (even len) bin h kept.
    const int h = len / 2, p = (len % 2 == 0) ? h - 1 : h;
    if (p > 0) {
        float* d = &dst[1].re;
        frame::for_each_unary(d, d, 2 * std::ptrdiff_t(p), arith::VecConst<float, arith::MulF>{2.0f});
        std::memset(static_cast<void*>(dst + h + 1), 0, sizeof(Daxo32fc) * std::size_t(p));
    }
    L::run(spec->invPlan, dst, dst);
    fftp::divide(&dst[0].re, 2 * int64_t(len), static_cast<float>(len));
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::hilbert_detail

extern "C" {

DaxoStatus DAXOS_HilbertInit_32f32fc(int len, DaxoHilbertSpec** pSpec) { return daxo::sig::hilbert_detail::init(len, pSpec); }
DaxoStatus DAXOS_Hilbert_32f32fc(const float* src, Daxo32fc* dst, int len, const DaxoHilbertSpec* spec) { return daxo::sig::hilbert_detail::run(src, dst, len, spec); }
DaxoStatus DAXOS_HilbertRelease_32f32fc(DaxoHilbertSpec* spec) { return daxo::sig::rec::release_kinds(spec, daxo::sig::rec::Prec::F32, daxo::sig::rec::Kind::Hilbert); }

}  // extern "C"
