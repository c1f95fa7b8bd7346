// Arbitrary-ratio polyphase resampler: one wing of a Kaiser-windowed sinc,
// sampled step times per input interval, is interpolated linearly at each
// output's position; the caller holds the time between blocks. Outputs are
// written while later ones still read the source, so a destination sharing a
// byte with the samples the run reads gives 625.
#include "daxo_signal.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "signal/common/overlap.h"
#include "signal/common/record.h"
#include "signal/common/scale.h"
#include "signal/resample/kaiser_table.h"
#include "signal/resample/polyphase_spec.h"


namespace daxo::sig::polyphase_detail {

using Spec = DaxoResamplingPolyphaseSpec;

// Window, rolloff and alpha: ordered comparisons, NaN refused as well, and an
// alpha whose Bessel normaliser overflows (it would turn every entry into NaN).
inline DaxoStatus check_params(int step, float window, float rolloff, float alpha) noexcept {
    if (!(window > 2.0f / float(step))) return DAXO_STS_BAD_ARG_ERR;
    if (!(rolloff > 0) || rolloff > 1) return DAXO_STS_BAD_ARG_ERR;
    if (!kaiser_detail::usable_alpha(alpha)) return DAXO_STS_BAD_ARG_ERR;
    return DAXO_STS_NO_ERR;
}

// The record of both Inits; a 16-bit table unless `wide` (float entries).
inline DaxoStatus init(int step, DaxoHint hint, Spec** ppSpec, float window, float rolloff, float alpha,
                       bool wide) noexcept {
    const simd::ScopedNearest nearest;  // the record never depends on the caller's rounding direction
    if (!ppSpec) return DAXO_STS_NULL_PTR_ERR;
    if (step < 1) return DAXO_STS_SIZE_ERR;
    if (DaxoStatus st = check_params(step, window, rolloff, alpha)) return st;
    *ppSpec = nullptr;
    const double half = double(window) * 0.5 * step;
    if (!(half < 268435437.875)) return DAXO_STS_BAD_ARG_ERR;
    const int64_t f = int64_t(half), g = f + 1;
    // The table (g entries and a guard), then the design scratch.
    rec::Layout lay(sizeof(Spec));
    const auto tab_f = wide ? lay.add<float>(g + 1) : rec::Area<float>{};
    const auto tab_s = wide ? rec::Area<int16_t>{} : lay.add<int16_t>(g + 1);
    const auto scratch = lay.add<double>(g);
    if (DaxoStatus st = lay.check(rec::Layout::kMallocMax, DAXO_STS_BAD_ARG_ERR)) return st;
    rec::Builder<Spec> b(rec::Kind::Resample, wide ? rec::prec_of<float> : rec::prec_of<int16_t>);
    if (DaxoStatus st = b.allocate(lay)) return st;
    Spec* s = b.get();
    std::memset(reinterpret_cast<unsigned char*>(s) + sizeof(Spec), 0, lay.bytes() - sizeof(Spec));
    s->step = step;
    s->tableLen = int32_t(g);
    s->hint = hint;
    s->tableGain = 1.0f;
    double* T = scratch.in(s);
    const double pi_s = double(float(3.141592653589793 / step));
    kaiser_detail::kaiser_sinc(T, g, pi_s, rolloff, alpha, double(f), step);
    if (wide) {
        float* tab = tab_f.in(s);
        DAXOS_Convert_64f32f(T, tab, int(g));
        tab[g] = tab[g - 1];
        s->table = tab;
    } else {
        int16_t* tab = tab_s.in(s);
        double mx = 0, mn = 0;
        DAXOS_Max_64f(T, int(g), &mx);
        DAXOS_Min_64f(T, int(g), &mn);
        const double m = std::fabs(mx) > std::fabs(mn) ? std::fabs(mx) : std::fabs(mn);
        s->tableGain = float(m / 16383);
        DAXOS_MulC_64f_I(16383 / m, T, int(g));
        DAXOS_Convert_64f16s_S(T, tab, int(g), DAXO_ROUND_NEAREST_EVEN, 1.0);
        tab[g] = tab[g - 1];
        s->table = tab;
    }
    *ppSpec = b.finish();
    return DAXO_STS_NO_ERR;
}

// The filter at table position a (0 <= a < g): linear interpolation between
// adjacent entries, in double; the guard entry serves the last interval.
template <class E> inline double interp(const E* tab, int64_t g, double a) noexcept {
    int64_t ia = int64_t(a);
    if (ia > g - 1) ia = g - 1;  // a position rounded up onto g
    const double fr = a - double(ia);
    return double(tab[ia]) * (1.0 - fr) + double(tab[ia + 1]) * fr;
}

// ceil(num / den) for positive den, in double.
inline double ceil_div(double num, double den) noexcept {
    const double q = std::trunc(num / den);
    return q * den < num ? q + 1 : q;
}

// One wing: count taps at positions p, p + s', ... over src[k0 + dir*j],
// added in pairs to acc.
template <class S, class E>
inline double wing(double acc, const S* src, int64_t k0, int64_t dir, int64_t count, double p, double sp,
                   const E* tab, int64_t g) noexcept {
    int64_t j = 0;
    for (; j + 1 < count; j += 2) {
        const double a0 = double(j) * sp + p, a1 = a0 + sp;
        const double w0 = interp(tab, g, a0), w1 = interp(tab, g, a1);
        acc += w0 * double(src[k0 + dir * j]) + w1 * double(src[k0 + dir * (j + 1)]);
    }
    if (j < count) acc += interp(tab, g, double(j) * sp + p) * double(src[k0 + dir * j]);
    return acc;
}

// The bytes of samples [lo, hi) of src (lo >= 0), cut at the end of the
// address space: a time that far out has no array behind it.
template <class S> overlap::Range samples(const S* src, double lo, double hi) noexcept {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(src);
    const std::uintptr_t room = UINTPTR_MAX - at;
    const auto bytes = [room](double e) { return e * double(sizeof(S)) < double(room) ? std::uintptr_t(e * double(sizeof(S))) : room; };
    const std::uintptr_t first = bytes(lo);
    return {at + first, std::uint64_t(bytes(hi) - first)};
}

template <class S> S to_output(double y) noexcept {
    if constexpr (std::is_same_v<S, float>) return float(y);
    else return round_sat<int16_t>(y);  // NaN gives 0
}

// The run of both sample types over a table of entries E.
template <class S, class E>
DaxoStatus run(const S* src, int len, S* dst, double* pTime, int* pOutLen, const Spec* spec, double factor,
               float outGain, const E* tab) noexcept {
    const int64_t g = spec->tableLen;
    double sp = spec->step, G = double(spec->tableGain) * double(outGain);
    if (factor < 1) sp = spec->step * factor, G = G * factor;
    const double t0 = *pTime;
    if (!std::isfinite(t0) || std::fabs(t0) >= 0x1p62) return DAXO_STS_BAD_ARG_ERR;
    const double bd = std::floor(t0);
    const double phi = t0 - bd;
    const double need = ceil_div(double(g) - sp * phi, sp);
    if (!(need <= bd)) return DAXO_STS_BAD_ARG_ERR;
    const double nd = ceil_div((double(len) + bd - t0) * factor, 1.0);
    if (!(nd <= 2147483647.0)) return DAXO_STS_BAD_ARG_ERR;
    const int n = nd > 0 ? int(nd) : 0;
    const double inv = 1.0 / factor;
    // The run reads src[bd - need + 1] up to src[bd + len - 1 + ceil(g/s')],
    // or one further where its last time reaches bd + len and that output's
    // right wing reads past it (16s adds 1/factor step by step, and the sum
    // can carry just past bd + len). The last time is formed here exactly as
    // the loop forms it.
    if (n > 0) {
        double last = t0;
        if constexpr (std::is_same_v<S, float>) last = std::fma(double(n - 1), inv, t0);
        else for (int i = 1; i < n; ++i) last = last + inv;
        const double kd = std::floor(last);
        const double right = ceil_div(double(g) - (sp - (last - kd) * sp), sp);
        const double reach = kd + (right > 0 ? right : 0) + 1;  // one past the last sample read
        const double bound = bd + double(len) + ceil_div(double(g), sp);
        if (DaxoStatus st = overlap::any(overlap::range(dst, n), samples(src, bd - need + 1, reach > bound ? reach : bound)))
            return st;
    }
    *pOutLen = n;
    double t = t0;
    for (int i = 0; i < n; ++i) {
        if constexpr (std::is_same_v<S, float>) t = std::fma(double(i), inv, t0);
        const double kd = std::floor(t);
        const int64_t k = int64_t(kd);
        const double p = (t - kd) * sp;
        int64_t left = int64_t(ceil_div(double(g) - p, sp));
        if (left > k + 1) left = k + 1;  // never before src[0]
        const double pr = sp - p;
        const int64_t right = int64_t(ceil_div(double(g) - pr, sp));
        double acc = 0.0;
        acc = wing(acc, src, k, -1, left, p, sp, tab, g);
        acc = wing(acc, src, k + 1, 1, right > 0 ? right : 0, pr, sp, tab, g);
        dst[i] = to_output<S>(acc * G);
        if constexpr (!std::is_same_v<S, float>) t = t + inv;
    }
    if constexpr (std::is_same_v<S, float>) *pTime = n > 0 ? std::fma(double(n - 1), inv, t0) + inv : t0;
    else *pTime = t;
    return DAXO_STS_NO_ERR;
}

template <class S>
DaxoStatus resample(const S* src, int len, S* dst, double* pTime, int* pOutLen, const Spec* spec, double factor,
                    float outGain) noexcept {
    if (!src || !dst || !pTime || !pOutLen || !spec) return DAXO_STS_NULL_PTR_ERR;
    if (len <= 0) return DAXO_STS_SIZE_ERR;
    if (!(factor > 0) || !std::isfinite(factor)) return DAXO_STS_BAD_ARG_ERR;
    // The float table serves both runs; the 16-bit one only the 16s run.
    if (rec::view<Spec>(spec, rec::Kind::Resample, rec::Prec::F32))
        return run(src, len, dst, pTime, pOutLen, spec, factor, outGain, static_cast<const float*>(spec->table));
    if constexpr (std::is_same_v<S, int16_t>) {
        if (rec::view<Spec>(spec, rec::Kind::Resample, rec::Prec::S16))
            return run(src, len, dst, pTime, pOutLen, spec, factor, outGain, static_cast<const int16_t*>(spec->table));
    }
    return DAXO_STS_SPEC_ID_ERR;
}

// Release: a 16-bit Init may have handed out a float record (hint 2).
template <class S> DaxoStatus release(Spec* spec) noexcept {
    if (!spec) return DAXO_STS_NO_ERR;
    if (std::is_same_v<S, int16_t> && rec::view<Spec>(spec, rec::Kind::Resample, rec::Prec::F32))
        return rec::release(spec, rec::Prec::F32);
    return rec::release_kinds(spec, rec::prec_of<S>, rec::Kind::Resample);
}

}  // namespace daxo::sig::polyphase_detail

namespace pp = daxo::sig::polyphase_detail;

extern "C" {

DaxoStatus DAXOS_ResamplePolyphaseInit_32f(int step, DaxoHint hint, DaxoResamplingPolyphaseSpec** ppSpec, float window, float rolloff, float alpha) { return pp::init(step, hint, ppSpec, window, rolloff, alpha, true); }
DaxoStatus DAXOS_ResamplePolyphaseInit_16s(int step, DaxoHint hint, DaxoResamplingPolyphaseSpec** ppSpec, float window, float rolloff, float alpha) { return pp::init(step, hint, ppSpec, window, rolloff, alpha, hint == DAXO_HINT_ACCURATE); }
DaxoStatus DAXOS_ResamplePolyphase_32f(const float* src, int len, float* dst, double* pTime, int* pOutLen, const DaxoResamplingPolyphaseSpec* spec, double factor, float outGain) { return pp::resample(src, len, dst, pTime, pOutLen, spec, factor, outGain); }
DaxoStatus DAXOS_ResamplePolyphase_16s(const int16_t* src, int len, int16_t* dst, double* pTime, int* pOutLen, const DaxoResamplingPolyphaseSpec* spec, double factor, float outGain) { return pp::resample(src, len, dst, pTime, pOutLen, spec, factor, outGain); }
DaxoStatus DAXOS_ResamplePolyphaseRelease_32f(DaxoResamplingPolyphaseSpec* spec) { return pp::release<float>(spec); }
DaxoStatus DAXOS_ResamplePolyphaseRelease_16s(DaxoResamplingPolyphaseSpec* spec) { return pp::release<int16_t>(spec); }

}  // extern "C"
