// LMS adaptive FIR filter: each sample is filtered with the current taps, then
// every tap moves along its input by 2 mu (ref - y). One template over the
// sample type (float, int16); the state is one tagged record holding the
// reversed taps and a delay area of 3T samples.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "daxo_signal.h"
#include "platform/simd.h"
#include "signal/common/overlap.h"
#include "signal/common/record.h"
#include "signal/common/scale.h"

// The taps (reversed: position j holds tap T - 1 - j) and the delay area of
// 3T samples: [0, T) the circular delay line with its oldest sample at
// dlyIndex, [T, 2T) a copy of it, [2T, 3T) room for incoming samples.
struct DaxoFirLmsState {
    daxo::sig::rec::Header hdr;
    int32_t tapsLen;
    int32_t dlyIndex;
    float* taps;
    void* dlyLine;
};

namespace daxo::sig::firlms_detail {

inline constexpr int64_t kMaxTaps = int64_t(1) << 26;

template <class S> S* delay(const DaxoFirLmsState* s) noexcept { return static_cast<S*>(s->dlyLine); }

// Four window samples as floats (int16 converted exactly).
inline simd::Vec<float> load4(const float* p) noexcept { return simd::load(p); }
inline simd::Vec<float> load4(const int16_t* p) noexcept {
    return simd::cvt_fp(simd::widen_lo(simd::load_lo(p)));
}

inline void store_out(float* d, float y) noexcept { *d = y; }
// Nearest with ties to even, saturated to the int16 range; NaN gives 0.
inline void store_out(int16_t* d, float y) noexcept { *d = round_sat<int16_t>(double(y)); }

// r = i - T trunc(i / T), then (r + T) reduced the same way: [0, T).
inline int32_t reduce_index(int dlyIndex, int32_t T) noexcept {
    const int64_t r = int64_t(dlyIndex) % T;
    return int32_t((r + T) % T);
}

// Filters n samples; sample i reads the window win + i (T samples, oldest
// first) and ref[i], then writes dst[i], adapting the taps after each
// sample. ref[i] is read before dst[i] is stored, so dst may be ref.
template <class S>
void run_block(float* t, int32_t T, const S* win, const S* ref, S* dst, int64_t n, float twoMu) noexcept {
    const int32_t T8 = T / 8 * 8;
    for (int64_t i = 0; i < n; ++i) {
        const S* w = win + i;
        float y = 0.0f;
        if (T8 > 0) {
            auto a0 = simd::zero<float>(), a1 = simd::zero<float>();
            for (int32_t j = 0; j < T8; j += 8) {
                a0 = simd::fmla(a0, simd::load(t + j), load4(w + j));
                a1 = simd::fmla(a1, simd::load(t + j + 4), load4(w + j + 4));
            }
            y = simd::addv(simd::add(a0, a1));
        }
        for (int32_t j = T8; j < T; ++j) y = std::fma(t[j], float(w[j]), y);
        const float r = float(ref[i]);
        store_out(dst + i, y);
        const float e = (r - y) * twoMu;
        const auto ev = simd::dup(e);
        int32_t j = 0;
        for (; j + 4 <= T; j += 4) simd::store(t + j, simd::fmla(simd::load(t + j), ev, load4(w + j)));
        for (; j < T; ++j) t[j] = std::fma(e, float(w[j]), t[j]);
    }
}

template <class S>
DaxoStatus init(DaxoFirLmsState** pState, const float* taps, int tapsLen, const S* dlyLine, int dlyIndex) noexcept {
    if (!pState) return DAXO_STS_NULL_PTR_ERR;
    if (tapsLen < 1) return DAXO_STS_FIRLMS_LEN_ERR;
    if (tapsLen > kMaxTaps) return DAXO_STS_MEM_ALLOC_ERR;
    const int32_t T = tapsLen;
    rec::Layout lay(sizeof(DaxoFirLmsState));
    const auto ta = lay.add<float>(T);
    const auto da = lay.add<S>(3 * int64_t(T));
    rec::Builder<DaxoFirLmsState> b(rec::Kind::FirLMS, rec::prec_of<S>);
    if (DaxoStatus st = b.allocate(lay)) return st;
    float* t = ta.in(b.get());
    S* d = da.in(b.get());
    std::memset(t, 0, sizeof(float) * std::size_t(T));
    std::memset(d, 0, sizeof(S) * 3 * std::size_t(T));
    if (taps)
        for (int32_t j = 0; j < T; ++j) t[j] = taps[T - 1 - j];
    if (dlyLine) {
        std::memcpy(d, dlyLine, sizeof(S) * std::size_t(T));
        std::memcpy(d + T, dlyLine, sizeof(S) * std::size_t(T));
    }
    b->tapsLen = T;
    b->dlyIndex = reduce_index(dlyIndex, T);
    b->taps = t;
    b->dlyLine = d;
    *pState = b.finish();
    return DAXO_STS_NO_ERR;
}

template <class S> DaxoStatus check(const DaxoFirLmsState* s) noexcept {
    return rec::check_tag(s, rec::Kind::FirLMS, rec::prec_of<S>);
}

// At most T samples through the delay area: they are copied in after the
// window start k, filtered from there, and the delay line moves down.
template <class S>
void through_delay(DaxoFirLmsState* state, int32_t k, const S* src, const S* ref, S* dst, int64_t n, float twoMu) noexcept {
    const int32_t T = state->tapsLen;
    S* d = delay<S>(state);
    std::memcpy(d + T + k, src, sizeof(S) * std::size_t(n));
    run_block(state->taps, T, d + k + 1, ref, dst, n, twoMu);
    std::memmove(d, d + k + n, sizeof(S) * std::size_t(T));
}

template <class S>
DaxoStatus filter(DaxoFirLmsState* state, const S* src, const S* ref, S* dst, int len, float mu) noexcept {
    if (!dst || !ref || !src || !state) return DAXO_STS_NULL_PTR_ERR;
    if (len < 1) return DAXO_STS_SIZE_ERR;
    if (DaxoStatus st = check<S>(state)) return st;
    if (DaxoStatus st = overlap::partial(overlap::range(src, len), overlap::range(dst, len))) return st;
    if (DaxoStatus st = overlap::partial(overlap::range(ref, len), overlap::range(dst, len))) return st;
    const int32_t T = state->tapsLen, k = state->dlyIndex;
    S* d = delay<S>(state);
    const float twoMu = mu + mu;
    if (src == dst) {
        // T samples at a time through the delay area, which holds every
        // input a window still needs once its outputs replace the source.
        for (int64_t p = 0; p < len; p += T)
            through_delay(state, p == 0 ? k : 0, src + p, ref + p, dst + p, std::min<int64_t>(len - p, T), twoMu);
    } else if (len > T) {
        std::memcpy(d + T + k, src, sizeof(S) * std::size_t(T));
        run_block(state->taps, T, d + k + 1, ref, dst, T, twoMu);
        run_block(state->taps, T, src + 1, ref + T, dst + T, int64_t(len) - T, twoMu);
        std::memcpy(d, src + (len - T), sizeof(S) * std::size_t(T));
    } else {
        through_delay(state, k, src, ref, dst, len, twoMu);
    }
    state->dlyIndex = 0;
    return DAXO_STS_NO_ERR;
}

template <class S> DaxoStatus get_taps(const DaxoFirLmsState* state, float* dstTaps) noexcept {
    if (!state || !dstTaps) return DAXO_STS_NULL_PTR_ERR;
    if (DaxoStatus st = check<S>(state)) return st;
    const int32_t T = state->tapsLen;
    for (int32_t j = 0; j < T; ++j) dstTaps[j] = state->taps[T - 1 - j];
    return DAXO_STS_NO_ERR;
}

template <class S> DaxoStatus get_delay(const DaxoFirLmsState* state, S* dstDlyLine, int* pDlyIndex) noexcept {
    if (!dstDlyLine || !pDlyIndex || !state) return DAXO_STS_NULL_PTR_ERR;
    if (DaxoStatus st = check<S>(state)) return st;
    *pDlyIndex = state->dlyIndex;
    std::memcpy(dstDlyLine, delay<S>(state), sizeof(S) * std::size_t(state->tapsLen));
    return DAXO_STS_NO_ERR;
}

template <class S> DaxoStatus set_delay(DaxoFirLmsState* state, const S* srcDlyLine, int dlyIndex) noexcept {
    if (!state || !srcDlyLine) return DAXO_STS_NULL_PTR_ERR;
    if (DaxoStatus st = check<S>(state)) return st;
    const int32_t T = state->tapsLen;
    state->dlyIndex = reduce_index(dlyIndex, T);
    S* d = delay<S>(state);
    std::memcpy(d, srcDlyLine, sizeof(S) * std::size_t(T));
    std::memcpy(d + T, srcDlyLine, sizeof(S) * std::size_t(T));
    return DAXO_STS_NO_ERR;
}

// Either LMS state is freed by either Release; anything else is refused.
inline DaxoStatus release(DaxoFirLmsState* state) noexcept {
    if (!state) return DAXO_STS_NO_ERR;
    if (state->hdr.magic != rec::kMagic || state->hdr.kind != rec::Kind::FirLMS) return DAXO_STS_SPEC_ID_ERR;
    rec::destroy_record(&state->hdr);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::firlms_detail

extern "C" {

DaxoStatus DAXOS_FIRLMSInit_32f(DaxoFirLmsState** pState, const float* taps, int tapsLen, const float* dlyLine, int dlyIndex) { return daxo::sig::firlms_detail::init(pState, taps, tapsLen, dlyLine, dlyIndex); }
DaxoStatus DAXOS_FIRLMSInit32f_16s(DaxoFirLmsState** pState, const float* taps, int tapsLen, const int16_t* dlyLine, int dlyIndex) { return daxo::sig::firlms_detail::init(pState, taps, tapsLen, dlyLine, dlyIndex); }
DaxoStatus DAXOS_FIRLMS_32f(DaxoFirLmsState* state, const float* src, const float* ref, float* dst, int len, float mu) { return daxo::sig::firlms_detail::filter(state, src, ref, dst, len, mu); }
DaxoStatus DAXOS_FIRLMS32f_16s(DaxoFirLmsState* state, const int16_t* src, const int16_t* ref, int16_t* dst, int len, float mu) { return daxo::sig::firlms_detail::filter(state, src, ref, dst, len, mu); }
DaxoStatus DAXOS_FIRLMSGetTaps_32f(const DaxoFirLmsState* state, float* dstTaps) { return daxo::sig::firlms_detail::get_taps<float>(state, dstTaps); }
DaxoStatus DAXOS_FIRLMSGetTaps32f_16s(const DaxoFirLmsState* state, float* dstTaps) { return daxo::sig::firlms_detail::get_taps<int16_t>(state, dstTaps); }
DaxoStatus DAXOS_FIRLMSGetDlyLine_32f(const DaxoFirLmsState* state, float* dstDlyLine, int* pDlyIndex) { return daxo::sig::firlms_detail::get_delay(state, dstDlyLine, pDlyIndex); }
DaxoStatus DAXOS_FIRLMSGetDlyLine32f_16s(const DaxoFirLmsState* state, int16_t* dstDlyLine, int* pDlyIndex) { return daxo::sig::firlms_detail::get_delay(state, dstDlyLine, pDlyIndex); }
DaxoStatus DAXOS_FIRLMSSetDlyLine_32f(DaxoFirLmsState* state, const float* srcDlyLine, int dlyIndex) { return daxo::sig::firlms_detail::set_delay(state, srcDlyLine, dlyIndex); }
DaxoStatus DAXOS_FIRLMSSetDlyLine32f_16s(DaxoFirLmsState* state, const int16_t* srcDlyLine, int dlyIndex) { return daxo::sig::firlms_detail::set_delay(state, srcDlyLine, dlyIndex); }
DaxoStatus DAXOS_FIRLMSRelease_32f(DaxoFirLmsState* state) { return daxo::sig::firlms_detail::release(state); }
DaxoStatus DAXOS_FIRLMSRelease32f_16s(DaxoFirLmsState* state) { return daxo::sig::firlms_detail::release(state); }

}  // extern "C"
