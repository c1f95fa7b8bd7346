// Fixed-ratio polyphase resampler: the rates reduce to Q inputs per P
// outputs; a Kaiser-windowed sinc prototype at P times the input rate is
// split into P phase filters, and each output is one dot product of a phase
// filter with consecutive inputs. The caller holds the time between blocks
// and may read or replace the phase filters. A destination sharing a byte
// with the samples a run reads gives 625.
#include "daxo_signal.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "signal/common/overlap.h"
#include "signal/common/record.h"
#include "signal/common/scale.h"
#include "signal/common/work_buffers.h"
#include "signal/resample/kaiser_table.h"
#include "signal/resample/polyphase_spec.h"


namespace daxo::sig::polyphase_fixed_detail {

using Spec = DaxoResamplingPolyphaseFixedSpec;

inline int64_t gcd(int64_t a, int64_t b) noexcept {
    while (b != 0) {
        const int64_t r = a % b;
        a = b, b = r;
    }
    return a;
}

// Places the prototype h (W + 1 values) into the phase slots of n + 4
// elements: phase 0 takes h(P*|i - n/2|) for i <= n, phase k > 0 takes
// h(|P*(i - n/2 + 1) - k|) for i < n.
template <class E>
void place(const E* h, E* bank, int64_t P, int64_t n) noexcept {
    for (int64_t k = 0; k < P; ++k) {
        E* slot = bank + k * (n + 4);
        if (k == 0) {
            for (int64_t i = 0; i <= n; ++i) slot[i] = h[P * (i > n / 2 ? i - n / 2 : n / 2 - i)];
        } else {
            for (int64_t i = 0; i < n; ++i) {
                const int64_t x = P * (i - n / 2 + 1) - k;
                slot[i] = h[x < 0 ? -x : x];
            }
        }
    }
}

template <class S>
DaxoStatus init(int inRate, int outRate, int len, DaxoHint hint, int* pLen, int* pHeight, Spec** ppSpec, float rolloff,
                float alpha) noexcept {
    const simd::ScopedNearest nearest;  // the record never depends on the caller's rounding direction
    if (!pLen || !pHeight || !ppSpec) return DAXO_STS_NULL_PTR_ERR;
    if (outRate < 1 || len < 1 || inRate < 1) return DAXO_STS_SIZE_ERR;
    // NaN refused as well, and an alpha whose Bessel normaliser overflows (a
    // NaN prototype).
    if (!(rolloff > 0) || rolloff > 1 || !kaiser_detail::usable_alpha(alpha)) return DAXO_STS_BAD_ARG_ERR;
    *ppSpec = nullptr;
    if (len > 536870910) return DAXO_STS_OVERFLOW_ERR;
    const int64_t g = gcd(inRate, outRate);
    const int64_t P = outRate / g;
    if (P > 268435455) return DAXO_STS_OVERFLOW_ERR;
    const int64_t n = (int64_t(len) + 3) & ~int64_t(3);
    if (n >= 2 * (2147483646 / P)) return DAXO_STS_OVERFLOW_ERR;
    const int64_t Q = inRate / g;
    const int64_t W = P * n / 2 + 1;
    const bool q14 = std::is_same_v<S, int16_t> && hint != DAXO_HINT_ACCURATE;
    const int64_t esize = q14 ? 2 : 4;

    rec::Layout lay(sizeof(Spec));
    const auto adv = lay.add<int16_t>((P + 7) / 8 * 8);
    const auto ptrs = lay.add<void*>((P + 1 + 3) / 4 * 4);
    const auto bank = lay.add<unsigned char>(P * (n + 4) * esize);
    const auto proto = lay.add<double>(W + 1);
    const auto proto16 = q14 ? lay.add<int16_t>(W + 1) : rec::Area<int16_t>{};
    const auto proto32 = q14 ? rec::Area<float>{} : lay.add<float>(W + 1);
    if (DaxoStatus st = lay.check(rec::Layout::kMallocMax, DAXO_STS_OVERFLOW_ERR)) return st;
    rec::Builder<Spec> b(rec::Kind::ResampleFixed, rec::prec_of<S>);
    if (DaxoStatus st = b.allocate(lay)) return st;
    Spec* s = b.get();
    std::memset(reinterpret_cast<unsigned char*>(s) + sizeof(Spec), 0, lay.bytes() - sizeof(Spec));

    // Input advance after an output of phase p: floor((p + Q)/P), one more
    // after phase 0 and one less before it (phase 0 taps start one input
    // earlier than the others). The table is 16-bit: larger steps are refused.
    int16_t* a = adv.in(s);
    for (int64_t p = 0; p < P; ++p) {
        const int64_t v = (p + Q) / P + (p == 0) - ((p + Q) % P == 0);
        if (v > 32767) return DAXO_STS_OVERFLOW_ERR;
        a[p] = int16_t(v);
    }
    unsigned char* bk = bank.in(s);
    void** pt = ptrs.in(s);
    for (int64_t k = 0; k < P; ++k) pt[k] = bk + k * (n + 4) * esize;

    const int64_t D = P >= Q ? P : Q;
    double* h = proto.in(s);
    kaiser_detail::kaiser_sinc(h, W, 3.141592653589793 / double(D), rolloff, alpha, double(W - 1), D);
    h[W] = h[W - 1];
    if (q14) {
        int16_t* h16 = proto16.in(s);
        DAXOS_MulC_64f_I(16384.0, h, int(W + 1));
        DAXOS_Convert_64f16s_S(h, h16, int(W + 1), DAXO_ROUND_NEAREST_EVEN, 1.0);
        place(h16, reinterpret_cast<int16_t*>(bk), P, n);
    } else {
        float* hf = proto32.in(s);
        DAXOS_Convert_64f32f(h, hf, int(W + 1));
        place(hf, reinterpret_cast<float*>(bk), P, n);
    }
    s->inFactor = int32_t(Q);
    s->outFactor = int32_t(P);
    s->filterGain = 1.0f;
    s->filterLen = int32_t(n);
    s->hint = hint;
    s->protoLen = int32_t(W);
    s->inputAdvance = a;
    s->phaseFilters = pt;
    s->q14 = q14;
    *pLen = int(n);
    *pHeight = int(P);
    *ppSpec = b.finish();
    return DAXO_STS_NO_ERR;
}

inline const Spec* view(const Spec* spec, rec::Prec prec) noexcept {
    return rec::view<Spec>(spec, rec::Kind::ResampleFixed, prec);
}

template <class S>
DaxoStatus run(const S* src, int len, S* dst, double* pTime, int* pOutLen, const Spec* spec, float outGain) noexcept {
    if (!src || !dst || !pTime || !pOutLen || !spec) return DAXO_STS_NULL_PTR_ERR;
    if (len <= 0) return DAXO_STS_SIZE_ERR;
    const Spec* s = view(spec, rec::prec_of<S>);
    if (!s) return DAXO_STS_SPEC_ID_ERR;
    const int64_t P = s->outFactor, n = s->filterLen, Q = s->inFactor;
    if (P <= 0 || n <= 0) return DAXO_STS_SIZE_ERR;
    if (std::is_same_v<S, int16_t> && len >= 2147483647 - n) return DAXO_STS_SIZE_ERR;
    if (Q <= 0) return DAXO_STS_SIZE_ERR;
    if (!s->inputAdvance || !s->phaseFilters) return DAXO_STS_NULL_PTR_ERR;

    const double t = *pTime;
    if (!std::isfinite(t) || std::fabs(t) >= 2147483648.0) return DAXO_STS_BAD_ARG_ERR;
    const double bd = std::floor(t);
    const int64_t b = int64_t(bd);
    const double phi = t - bd;
    const int64_t h0 = int64_t(std::floor(std::fma(double(P), phi, 0.5)));
    const int64_t l = b + (h0 != 0) - n / 2;
    if (l < 0) return DAXO_STS_BAD_ARG_ERR;
    const int64_t m = P * b + h0;
    if (m > 2147483646 || P * (b + len) > 2147483646) return DAXO_STS_OVERFLOW_ERR;
    const int64_t num = P * len - h0;
    const int64_t count = num / Q + (num % Q != 0);
    if (count > 2147483647) return DAXO_STS_BAD_ARG_ERR;
    // Outputs are written while later ones still read src[l] up to
    // src[b + len - 1 + n/2] (one more where the accurate 16-bit run
    // converts the whole range).
    const bool whole = std::is_same_v<S, int16_t> && s->hint == DAXO_HINT_ACCURATE;
    const int64_t hi = b + len + n / 2 + (whole && h0 != 0 ? 1 : 0);
    if (count > 0)
        if (DaxoStatus st = overlap::any(overlap::range(dst, count), overlap::range(src + l, hi - l))) return st;
    *pOutLen = int(count);

    double G = double(s->filterGain) * double(outGain);
    const float r = float(P) / float(Q);
    if (!(r > 1)) G = G * double(r);
    const bool accurate = s->hint == DAXO_HINT_ACCURATE;

    // The accurate 16-bit path reads a float copy of the block.
    float* copy = nullptr;
    if constexpr (std::is_same_v<S, int16_t>) {
        if (accurate) {
            copy = work_alloc<float>(int(len + n));
            if (!copy) return DAXO_STS_MEM_ALLOC_ERR;
            DAXOS_Convert_16s32f(src + l, copy, int(len + n));
        }
    }
    int64_t cur = l;
    int64_t phase = m % P;
    for (int64_t i = 0; i < count; ++i) {
        const int taps = int(n + (phase == 0));
        const void* f = s->phaseFilters[phase];
        if constexpr (std::is_same_v<S, float>) {
            if (accurate) {
                double dp = 0;
                DAXOS_DotProd_32f64f(src + cur, static_cast<const float*>(f), taps, &dp);
                dst[i] = float(G * dp);
            } else {
                float dp = 0;
                DAXOS_DotProd_32f(src + cur, static_cast<const float*>(f), taps, &dp);
                dst[i] = float(double(dp) * G);
            }
        } else {
            double y;
            if (accurate) {
                double dp = 0;
                DAXOS_DotProd_32f64f(copy + (cur - l), static_cast<const float*>(f), taps, &dp);
                y = G * dp;
            } else {
                int64_t dp = 0;
                DAXOS_DotProd_16s64s(src + cur, static_cast<const int16_t*>(f), taps, &dp);
                y = (double(dp) * G) * 0x1p-14;
            }
            dst[i] = round_sat<int16_t>(y);
        }
        cur += s->inputAdvance[phase];
        phase += Q % P;
        if (phase >= P) phase -= P;
    }
    DAXOS_Free(copy);
    // The time of the next output, m + count*Q at P times the input rate:
    // the phase actually used, not the caller's fraction, so a following
    // block starts exactly there. No output leaves the time as it was (len 1
    // with the phase rounded up to P; it still names the same next output).
    if (count > 0) *pTime = double(m + count * Q) / double(P);
    return DAXO_STS_NO_ERR;
}

// Set (to the record) or Get (from it): rows of stride elements, height rows.
template <class S, bool Set>
DaxoStatus transfer(S* bank, int stride, int height, Spec* spec) noexcept {
    if (!spec || !bank) return DAXO_STS_NULL_PTR_ERR;
    if (height <= 0 || stride <= 0) return DAXO_STS_SIZE_ERR;
    const Spec* s = view(spec, rec::prec_of<S>);
    if (!s) return DAXO_STS_SPEC_ID_ERR;
    const int64_t P = s->outFactor, n = s->filterLen;
    if (height > P) return DAXO_STS_BAD_ARG_ERR;
    if (n > 2147483642) return DAXO_STS_BAD_ARG_ERR;
    if (!s->phaseFilters) return DAXO_STS_NULL_PTR_ERR;
    const int64_t row = stride < n + 4 ? stride : n + 4;
    for (int64_t i = 0; i < height; ++i) {
        S* f = static_cast<S*>(s->phaseFilters[i]);
        S* r = bank + i * int64_t(stride);
        if (Set) std::memcpy(f, r, std::size_t(row) * sizeof(S));
        else std::memcpy(r, f, std::size_t(row) * sizeof(S));
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::polyphase_fixed_detail

namespace ppf = daxo::sig::polyphase_fixed_detail;

extern "C" {

DaxoStatus DAXOS_ResamplePolyphaseFixedInit_32f(int inRate, int outRate, int len, DaxoHint hint, int* pLen, int* pHeight, DaxoResamplingPolyphaseFixedSpec** ppSpec, float rolloff, float alpha) { return ppf::init<float>(inRate, outRate, len, hint, pLen, pHeight, ppSpec, rolloff, alpha); }
DaxoStatus DAXOS_ResamplePolyphaseFixedInit_16s(int inRate, int outRate, int len, DaxoHint hint, int* pLen, int* pHeight, DaxoResamplingPolyphaseFixedSpec** ppSpec, float rolloff, float alpha) { return ppf::init<int16_t>(inRate, outRate, len, hint, pLen, pHeight, ppSpec, rolloff, alpha); }
DaxoStatus DAXOS_ResamplePolyphaseFixed_32f(const float* src, int len, float* dst, double* pTime, int* pOutLen, const DaxoResamplingPolyphaseFixedSpec* spec, float outGain) { return ppf::run(src, len, dst, pTime, pOutLen, spec, outGain); }
DaxoStatus DAXOS_ResamplePolyphaseFixed_16s(const int16_t* src, int len, int16_t* dst, double* pTime, int* pOutLen, const DaxoResamplingPolyphaseFixedSpec* spec, float outGain) { return ppf::run(src, len, dst, pTime, pOutLen, spec, outGain); }
DaxoStatus DAXOS_ResamplePolyphaseSetFixedFilter_32f(const float* bank, int stride, int height, DaxoResamplingPolyphaseFixedSpec* spec) { return ppf::transfer<float, true>(const_cast<float*>(bank), stride, height, spec); }
DaxoStatus DAXOS_ResamplePolyphaseSetFixedFilter_16s(const int16_t* bank, int stride, int height, DaxoResamplingPolyphaseFixedSpec* spec) { return ppf::transfer<int16_t, true>(const_cast<int16_t*>(bank), stride, height, spec); }
DaxoStatus DAXOS_ResamplePolyphaseGetFixedFilter_32f(float* bank, int stride, int height, const DaxoResamplingPolyphaseFixedSpec* spec) { return ppf::transfer<float, false>(bank, stride, height, const_cast<DaxoResamplingPolyphaseFixedSpec*>(spec)); }
DaxoStatus DAXOS_ResamplePolyphaseGetFixedFilter_16s(int16_t* bank, int stride, int height, const DaxoResamplingPolyphaseFixedSpec* spec) { return ppf::transfer<int16_t, false>(bank, stride, height, const_cast<DaxoResamplingPolyphaseFixedSpec*>(spec)); }
DaxoStatus DAXOS_ResamplePolyphaseFixedRelease_32f(DaxoResamplingPolyphaseFixedSpec* spec) { return daxo::sig::rec::release_kinds(spec, daxo::sig::rec::Prec::F32, daxo::sig::rec::Kind::ResampleFixed); }
DaxoStatus DAXOS_ResamplePolyphaseFixedRelease_16s(DaxoResamplingPolyphaseFixedSpec* spec) { return daxo::sig::rec::release_kinds(spec, daxo::sig::rec::Prec::S16, daxo::sig::rec::Kind::ResampleFixed); }

}  // extern "C"
