// Sparse FIR filter: few non-zero taps at strictly increasing delays. Every
// output is one fused chain over the taps from the largest delay down;
// blocks of 16 outputs run the chains in vector lanes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "daxo_signal.h"
#include "platform/simd.h"
#include "signal/common/overlap.h"
#include "signal/common/record.h"

// Taps and delays reversed (largest delay first); the delay-line buffer of
// D + R floats (R = D rounded up to 16): [0, D) holds x[-D] .. x[-1], the
// rest receives the first samples of a call.
struct DaxoFirSparseSpec {
    daxo::sig::rec::Header hdr;
    int32_t nzTapsLen;
    int32_t maxDelay;
    float* taps;
    int32_t* delays;
    float* dlyLine;
};

namespace daxo::sig::firsparse_detail {

inline int64_t round16(int64_t d) noexcept { return (d + 15) / 16 * 16; }

// dst[n - n0] for outputs n in [n0, n1), x[m] read as xb[m].
inline void outputs(const DaxoFirSparseSpec* s, const float* xb, int64_t n0, int64_t n1, float* dst) noexcept {
    constexpr int L = simd::Vec<float>::lanes;
    const int32_t T = s->nzTapsLen;
    const float* t = s->taps;
    const int32_t* dl = s->delays;
    int64_t n = n0;
    for (; n + 16 <= n1; n += 16) {
        simd::Vec<float> acc[4] = {simd::zero<float>(), simd::zero<float>(), simd::zero<float>(), simd::zero<float>()};
        for (int32_t j = 0; j < T; ++j) {
            const auto q = simd::dup(t[j]);
            const float* x = xb + (n - dl[j]);
            for (int k = 0; k < 4; ++k) acc[k] = simd::fmla(acc[k], q, simd::load(x + k * L));
        }
        for (int k = 0; k < 4; ++k) simd::store(dst + (n - n0) + k * L, acc[k]);
    }
    for (; n < n1; ++n) {
        float y = 0.0f;
        for (int32_t j = 0; j < T; ++j) y = std::fma(xb[n - dl[j]], t[j], y);
        dst[n - n0] = y;
    }
}

DaxoStatus init(const float* nzTaps, const int32_t* nzTapPos, int nzTapsLen, const float* dlyLine,
                DaxoFirSparseSpec** pSpec) noexcept {
    if (!nzTapPos || !nzTaps) return DAXO_STS_NULL_PTR_ERR;
    if (nzTapsLen < 1) return DAXO_STS_SIZE_ERR;
    if (!pSpec) return DAXO_STS_NULL_PTR_ERR;
    if (nzTapPos[0] < 0) return DAXO_STS_FIRSPARSE_DELAY_ERR;
    for (int i = 0; i + 1 < nzTapsLen; ++i)
        if (nzTapPos[i] >= nzTapPos[i + 1]) return DAXO_STS_FIRSPARSE_DELAY_ERR;
    const int64_t T = nzTapsLen, D = nzTapPos[nzTapsLen - 1];
    // The block as laid out by the original design: header, taps and delays
    // (each rounded up to 16 bytes), 2D + 15 delay floats, 16 bytes per tap.
    const int64_t bytes = int64_t(sizeof(DaxoFirSparseSpec)) + 2 * round16(4 * T) + round16(4 * (2 * D + 15)) + 16 * T;
    if (T >= 134217727 || D >= 268435455 || bytes >= (int64_t(1) << 31) - 1) return DAXO_STS_OVERFLOW_ERR;
    rec::Layout lay(sizeof(DaxoFirSparseSpec));
    const auto ta = lay.add<float>(T);
    const auto de = lay.add<int32_t>(T);
    const auto dy = lay.add<float>(D + round16(D) + 16);
    rec::Builder<DaxoFirSparseSpec> b(rec::Kind::FirSparse, rec::Prec::F32);
    if (DaxoStatus st = b.allocate(lay)) return st;
    if (dlyLine && D == 0) return DAXO_STS_SIZE_ERR;  // a delay line of no samples
    b->nzTapsLen = int32_t(T);
    b->maxDelay = int32_t(D);
    b->taps = ta.in(b.get());
    b->delays = de.in(b.get());
    b->dlyLine = dy.in(b.get());
    for (int64_t i = 0; i < T; ++i) {
        b->taps[i] = nzTaps[T - 1 - i];
        b->delays[i] = nzTapPos[T - 1 - i];
    }
    std::memset(b->dlyLine, 0, sizeof(float) * std::size_t(dy.count));
    if (dlyLine)
        for (int64_t i = 0; i < D; ++i) b->dlyLine[i] = dlyLine[D - 1 - i];
    *pSpec = b.finish();
    return DAXO_STS_NO_ERR;
}

inline DaxoStatus check(const DaxoFirSparseSpec* s) noexcept {
    return rec::check_tag(s, rec::Kind::FirSparse, rec::Prec::F32);
}

DaxoStatus filter(const float* src, float* dst, int len, DaxoFirSparseSpec* spec) noexcept {
    if (!dst || !src) return DAXO_STS_NULL_PTR_ERR;
    if (len < 1) return DAXO_STS_SIZE_ERR;
    if (!spec) return DAXO_STS_NULL_PTR_ERR;
    if (DaxoStatus st = check(spec)) return st;
    if (!spec->taps || !spec->delays || !spec->dlyLine) return DAXO_STS_NULL_PTR_ERR;
    if (DaxoStatus st = overlap::partial(overlap::range(src, len), overlap::range(dst, len))) return st;
    const int64_t D = spec->maxDelay, R = round16(D);
    float* buf = spec->dlyLine;
    if (src == dst) {
        // In pieces of at most R + 16 samples, each staged after the delay
        // line before its outputs replace it; the delay line then advances
        // within the buffer.
        for (int64_t p = 0; p < len; p += R + 16) {
            const int64_t m = std::min<int64_t>(len - p, R + 16);
            std::memcpy(buf + D, src + p, sizeof(float) * std::size_t(m));
            outputs(spec, buf + D, 0, m, dst + p);
            std::memmove(buf, buf + m, sizeof(float) * std::size_t(D));
        }
        return DAXO_STS_NO_ERR;
    }
    const int64_t l0 = std::min<int64_t>(len, R);
    std::memcpy(buf + D, src, sizeof(float) * std::size_t(l0));
    outputs(spec, buf + D, 0, l0, dst);
    if (len > l0) outputs(spec, src, l0, len, dst + l0);
    if (len < D) {
        std::memmove(buf, buf + len, sizeof(float) * std::size_t(D - len));
        std::memcpy(buf + (D - len), src, sizeof(float) * std::size_t(len));
    } else if (D > 0) {
        std::memcpy(buf, src + (len - D), sizeof(float) * std::size_t(D));
    }
    return DAXO_STS_NO_ERR;
}

DaxoStatus get_delay(const DaxoFirSparseSpec* spec, float* dstDlyLine) noexcept {
    if (!spec) return DAXO_STS_NULL_PTR_ERR;
    if (DaxoStatus st = check(spec)) return st;
    if (!spec->dlyLine || !dstDlyLine) return DAXO_STS_NULL_PTR_ERR;
    const int64_t D = spec->maxDelay;
    if (D < 1) return DAXO_STS_SIZE_ERR;
    for (int64_t i = 0; i < D; ++i) dstDlyLine[i] = spec->dlyLine[D - 1 - i];
    return DAXO_STS_NO_ERR;
}

DaxoStatus set_delay(DaxoFirSparseSpec* spec, const float* srcDlyLine) noexcept {
    if (!spec) return DAXO_STS_NULL_PTR_ERR;
    if (DaxoStatus st = check(spec)) return st;
    if (!spec->dlyLine) return DAXO_STS_NULL_PTR_ERR;
    const int64_t D = spec->maxDelay;
    if (D < 1) return DAXO_STS_SIZE_ERR;
    for (int64_t i = 0; i < D; ++i) spec->dlyLine[i] = srcDlyLine ? srcDlyLine[D - 1 - i] : 0.0f;
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::firsparse_detail

extern "C" {

DaxoStatus DAXOS_FIRSparseInit_32f(const float* nzTaps, const int32_t* nzTapPos, int nzTapsLen, const float* dlyLine, DaxoFirSparseSpec** pSpec) { return daxo::sig::firsparse_detail::init(nzTaps, nzTapPos, nzTapsLen, dlyLine, pSpec); }
DaxoStatus DAXOS_FIRSparse_32f(const float* src, float* dst, int len, DaxoFirSparseSpec* spec) { return daxo::sig::firsparse_detail::filter(src, dst, len, spec); }
DaxoStatus DAXOS_FIRSparseGetDlyLine_32f(const DaxoFirSparseSpec* spec, float* dstDlyLine) { return daxo::sig::firsparse_detail::get_delay(spec, dstDlyLine); }
DaxoStatus DAXOS_FIRSparseSetDlyLine_32f(DaxoFirSparseSpec* spec, const float* srcDlyLine) { return daxo::sig::firsparse_detail::set_delay(spec, srcDlyLine); }
DaxoStatus DAXOS_FIRSparseRelease_32f(DaxoFirSparseSpec* spec) { return daxo::sig::rec::release_kinds(spec, daxo::sig::rec::Prec::F32, daxo::sig::rec::Kind::FirSparse); }

}  // extern "C"
