// Single-rate FIR filters: the specification (the taps reversed, the choice
// between the direct chain and FFT overlap-save, for the FFT form the filter
// spectrum and two plans) and the seven filtering functions over it.
#include <algorithm>

#include "signal/common/overlap.h"
#include "signal/filter/delay_lines.h"
#include "signal/filter/fir.h"


namespace daxo::sig::fir::sr_detail {

// A family of specifications: tap type T; Mixed for float taps on complex
// float data.
template <class T, bool Mixed> struct Family {
    using P = real_of<T>;
    using C = std::conditional_t<Mixed, Daxo32fc, T>;  // data element (filtered in)
    using Cp = typename fftp::Lib<P>::cplx;
    static constexpr bool real_fft = !is_cplx<C>;
    static constexpr rec::Kind kind = Mixed ? rec::Kind::FirSRMixed : rec::Kind::FirSR;
    static constexpr rec::Prec prec = rec::prec_of<T>;
    static constexpr int64_t auto_taps = real_fft ? 95 : 31;        // auto: FFT above this many taps
    static constexpr int64_t direct_bound = (int64_t(1) << 31) / int64_t(sizeof(T)) - 1;
    static constexpr int64_t fft_bound = sizeof(P) == 4 ? 44739241 : 22369620;

    // Work buffer bytes: the staging area of L - 1 + M data elements, or the
    // three transform areas of N complex elements.
    static int64_t work_direct(int64_t L, int64_t M) noexcept {
        if constexpr (sizeof(T) == 4) return (8 * (L + M) + 75) / 16 * 16;
        else if constexpr (sizeof(T) == 8) return 16 * (L + M) + 128;
        else return 32 * (L + M) + 240;
    }
    static int64_t work_fft(int64_t N) noexcept {
        if constexpr (sizeof(T) == 4) return 24 * N + 64;
        else if constexpr (std::is_same_v<T, double>) return 48 * N + 128;
        else if constexpr (sizeof(T) == 8) return 32 * N + 128;
        else return 64 * N + 240;
    }
};

// The specification block: the record, the reversed taps, then (FFT form)
// room for 2*N complex elements of spectrum.
template <class T, bool Mixed>
struct SpecLayout {
    using F = Family<T, Mixed>;
    rec::Layout lay{sizeof(DaxoFirSrSpec)};
    rec::Area<T> taps;
    rec::Area<typename F::Cp> spectrum;
    SpecLayout(int64_t L, int64_t N) noexcept : taps(lay.add<T>(L)), spectrum(lay.add<typename F::Cp>(2 * N)) {}
    bool fits() const noexcept { return !lay.overflowed() && lay.bytes() <= rec::Layout::kMallocMax; }
};

// The FFT length of the overlap-save form, 0 when a size is out of bounds.
template <class T, bool Mixed> int64_t fft_len(int64_t L, int64_t M) noexcept {
    using F = Family<T, Mixed>;
    int64_t P = 1;
    if (L >= 2)
        for (P = 2; P < L; P *= 2) {}
    if (P > 536870911) return 0;
    const int64_t N = (M - 1 <= 2 * P - L) ? 2 * P : 4 * P;
    if (N > F::fft_bound || M >= F::direct_bound - L) return 0;
    if (!SpecLayout<T, Mixed>(L, N).fits() || F::work_fft(N) > int64_t(rec::Layout::kMallocMax)) return 0;
    return N;
}

template <class C> inline void conj_all(C* z, idx n) noexcept {
    for (idx i = 0; i < n; ++i) z[i].im = -z[i].im;
}

template <class T, bool Mixed>
DaxoStatus init(const T* taps, int tapsLen, int maxLen, int algType, DaxoFirSrSpec** pSpec) noexcept {
    using F = Family<T, Mixed>;
    using P = typename F::P;
    using Lb = fftp::Lib<P>;
    using Cp = typename F::Cp;
    const simd::ScopedNearest nearest;  // the record never depends on the caller's rounding direction
    if (!pSpec || !taps) return DAXO_STS_NULL_PTR_ERR;
    if (tapsLen <= 0) return DAXO_STS_SIZE_ERR;
    if (tapsLen > 536870911) return DAXO_STS_OVERFLOW_ERR;
    if (maxLen <= 0) return DAXO_STS_SIZE_ERR;
    const int64_t L = tapsLen, M = maxLen;
    int64_t N = 0;
    switch (algType) {
    case DAXO_ALG_DIRECT: break;
    case DAXO_ALG_FFT:
        if ((N = fft_len<T, Mixed>(L, M)) == 0) return DAXO_STS_OVERFLOW_ERR;
        break;
    case DAXO_ALG_AUTO:
        if (L > F::auto_taps && M > 5119) N = fft_len<T, Mixed>(L, M);
        break;
    default: return DAXO_STS_ALG_TYPE_ERR;
    }
    const bool fft = N > 0;
    const SpecLayout<T, Mixed> lay(L, N);
    const int64_t work = fft ? F::work_fft(N) : F::work_direct(L, M);
    if (!fft && M >= F::direct_bound - L) return DAXO_STS_OVERFLOW_ERR;
    if (!lay.fits() || work > int64_t(rec::Layout::kMallocMax)) return DAXO_STS_OVERFLOW_ERR;

    rec::Builder<DaxoFirSrSpec> b(F::kind, F::prec);
    if (DaxoStatus st = b.allocate(lay.lay)) return st;
    void* w = DAXO_Malloc(int(work));
    if (DaxoStatus st = b.adopt_block(w)) return st;
    DaxoFirSrSpec* s = b.get();
    s->tapsLen = tapsLen;
    s->maxLen = maxLen;
    s->algType = fft ? DAXO_ALG_FFT : DAXO_ALG_DIRECT;
    s->work = w;
    T* rev = lay.taps.in(s);
    for (int64_t j = 0; j < L; ++j) rev[j] = taps[L - 1 - j];
    s->taps = rev;
    if (fft) {
        s->fftLen = int32_t(N);
        Cp* h = lay.spectrum.in(s);
        s->spectrum = h;
        std::memset(static_cast<void*>(h), 0, sizeof(Cp) * std::size_t(N));
        fftp::plan_t<P> fwd = nullptr, inv = nullptr;
        if constexpr (F::real_fft) {
            if (DaxoStatus st = b.adopt(fftp::Plan<P>(Lb::r2c(int(N))), &fwd)) return st;
            if (DaxoStatus st = b.adopt(fftp::Plan<P>(Lb::c2r(int(N))), &inv)) return st;
            // The reversed taps zero-padded to N, staged in the work buffer.
            P* g = static_cast<P*>(w);
            std::memcpy(g, rev, sizeof(P) * std::size_t(L));
            std::memset(static_cast<void*>(g + L), 0, sizeof(P) * std::size_t(N - L));
            Lb::run_r2c(fwd, g, h);
        } else {
            if (DaxoStatus st = b.adopt(fftp::Plan<P>(Lb::c2c(int(N), ZAM_FFT_FORWARD)), &fwd)) return st;
            if (DaxoStatus st = b.adopt(fftp::Plan<P>(Lb::c2c(int(N), ZAM_FFT_BACKWARD)), &inv)) return st;
            for (int64_t j = 0; j < L; ++j) {
                if constexpr (Mixed) h[j] = Cp{rev[j], P(0)};
                else h[j] = rev[j];
            }
            conj_all(h, idx(L));
            Lb::run(fwd, h, h);
        }
        conj_all(h, idx(N));
        s->planForward = fwd;
        s->planInverse = inv;
    }
    *pSpec = b.finish();
    return DAXO_STS_NO_ERR;
}

// Overlap-save: blocks of N samples (the L - 1 before the block's first
// output, then up to S = N - L new ones), forward transform, product with
// the spectrum, inverse transform, S outputs scaled by 1/N. The output
// delay line is written once the first block is staged, before any output
// (the delay line given is not read after that block). When dst is src,
// each block's outputs replace the L - 1 samples the next block starts
// with: they are kept in X (free once the product is formed) before the
// outputs are stored.
template <class D>
void overlap_save(const D* src, D* dst, idx n, const DaxoFirSrSpec& s, const D* dlySrc, D* dlyDst) noexcept {
    using C = compute_t<D>;
    using P = real_of<C>;
    using Lb = fftp::Lib<P>;
    using Cp = typename Lb::cplx;
    constexpr bool real = !is_cplx<C>;
    const idx N = s.fftLen, L1 = idx(s.tapsLen) - 1, S = N - L1 - 1;
    Cp* X = static_cast<Cp*>(s.work);
    Cp* Y = X + N;
    C* Tb = reinterpret_cast<C*>(Y + N);
    D* carry = reinterpret_cast<D*>(X);  // src == dst: the L - 1 samples before the next block
    const bool same = static_cast<const void*>(src) == static_cast<const void*>(dst);
    const Cp* H = static_cast<const Cp*>(s.spectrum);
    const auto fwd = static_cast<fftp::plan_t<P>>(s.planForward);
    const auto inv = static_cast<fftp::plan_t<P>>(s.planInverse);
    const arith::VecConst<P, arith::MulF> scale{P(1) / P(N)};
    const idx bins = real ? N / 2 + 1 : N;
    for (idx p = 0; p < n; p += S) {
        if (p == 0) {
            const idx c = std::min(n, N - L1);
            stage(Tb, dlySrc, L1, src, c, N - L1 - c);
            delay_out(src, n, dlySrc, dlyDst, L1);
        } else {
            const idx c = std::min(N, n - p + L1);
            if (same) stage(Tb, static_cast<const D*>(carry), L1, src + p, c - L1, N - c);
            else stage(Tb, static_cast<const D*>(nullptr), 0, src + (p - L1), c, N - c);
        }
        if constexpr (real) Lb::run_r2c(fwd, Tb, X);
        else Lb::run(fwd, Tb, X);
        frame::for_each_binary(H, X, Y, bins, arith::CMulF<Cp>{});
        if constexpr (real) Lb::run_c2r(inv, Y, Tb);
        else Lb::run(inv, Y, Tb);
        if (same && p + S < n) std::memcpy(static_cast<void*>(carry), src + (p + S - L1), sizeof(D) * std::size_t(L1));
        const idx count = std::min(S, n - p), parts = real ? count : 2 * count;
        P* t = reinterpret_cast<P*>(Tb);
        if constexpr (std::is_same_v<C, D>) {
            frame::for_each_unary(t, reinterpret_cast<P*>(dst + p), parts, scale);
        } else {
            frame::for_each_unary(t, t, parts, scale);
            emit(Tb, dst + p, count);
        }
    }
}

// A filtering call. T: the tap type of the specification it takes.
template <class D, class T, bool Mixed>
DaxoStatus filter(const D* src, D* dst, int numIters, DaxoFirSrSpec* spec, const D* dlySrc, D* dlyDst) noexcept {
    using F = Family<T, Mixed>;
    using C = compute_t<D>;
    if (DaxoStatus st = check_call(src, dst, numIters, spec, F::kind, F::prec)) return st;
    if (spec->algType == DAXO_ALG_FFT && (!spec->planForward || !spec->planInverse || !spec->spectrum))
        return DAXO_STS_NULL_PTR_ERR;
    if (!spec->taps || !spec->work) return DAXO_STS_NULL_PTR_ERR;
    const idx n = numIters, L = spec->tapsLen;
    const bool direct_form = spec->algType == DAXO_ALG_DIRECT;
    if (direct_form && numIters > spec->maxLen) return DAXO_STS_SIZE_ERR;  // the staging area holds maxLen samples
    if (DaxoStatus st = overlap::partial(overlap::range(src, n), overlap::range(dst, n))) return st;
    if (DaxoStatus st = delay_lines_apart(src, n, dst, n, dlySrc, dlyDst, L - 1)) return st;
    if (direct_form) {
        // The staged copy holds the whole stream, so dst may be src; the
        // output delay line is its last L - 1 samples.
        C* x = static_cast<C*>(spec->work);
        stage(x, dlySrc, L - 1, src, n, 0);
        direct(static_cast<const T*>(spec->taps), L, static_cast<const C*>(x), dst, n);
        if (dlyDst) emit(x + n, dlyDst, L - 1);
    } else {
        overlap_save(src, dst, n, *spec, dlySrc, dlyDst);
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::fir::sr_detail

using namespace daxo::sig::fir::sr_detail;
using daxo::sig::rec::Kind;
using daxo::sig::rec::Prec;

extern "C" {

DaxoStatus DAXOS_FIRSRInit_32f(const float* taps, int tapsLen, int maxLen, DaxoAlgType algType, DaxoFirSrSpec** pSpec) { return init<float, false>(taps, tapsLen, maxLen, algType, pSpec); }
DaxoStatus DAXOS_FIRSRInit_64f(const double* taps, int tapsLen, int maxLen, DaxoAlgType algType, DaxoFirSrSpec** pSpec) { return init<double, false>(taps, tapsLen, maxLen, algType, pSpec); }
DaxoStatus DAXOS_FIRSRInit_32fc(const Daxo32fc* taps, int tapsLen, int maxLen, DaxoAlgType algType, DaxoFirSrSpec** pSpec) { return init<Daxo32fc, false>(taps, tapsLen, maxLen, algType, pSpec); }
DaxoStatus DAXOS_FIRSRInit_64fc(const Daxo64fc* taps, int tapsLen, int maxLen, DaxoAlgType algType, DaxoFirSrSpec** pSpec) { return init<Daxo64fc, false>(taps, tapsLen, maxLen, algType, pSpec); }
DaxoStatus DAXOS_FIRSRInit32f_32fc(const float* taps, int tapsLen, int maxLen, DaxoAlgType algType, DaxoFirSrSpec** pSpec) { return init<float, true>(taps, tapsLen, maxLen, algType, pSpec); }

DaxoStatus DAXOS_FIRSRRelease_32f(DaxoFirSrSpec* spec) { return daxo::sig::rec::release_kinds(spec, Prec::F32, Kind::FirSR, Kind::FirSRMixed); }
DaxoStatus DAXOS_FIRSRRelease_64f(DaxoFirSrSpec* spec) { return daxo::sig::rec::release_kinds(spec, Prec::F64, Kind::FirSR); }
DaxoStatus DAXOS_FIRSRRelease_32fc(DaxoFirSrSpec* spec) { return daxo::sig::rec::release_kinds(spec, Prec::F32C, Kind::FirSR); }
DaxoStatus DAXOS_FIRSRRelease_64fc(DaxoFirSrSpec* spec) { return daxo::sig::rec::release_kinds(spec, Prec::F64C, Kind::FirSR); }
DaxoStatus DAXOS_FIRSRRelease32f_32fc(DaxoFirSrSpec* spec) { return DAXOS_FIRSRRelease_32f(spec); }

DaxoStatus DAXOS_FIRSR_32f(const float* src, float* dst, int numIters, DaxoFirSrSpec* spec, const float* dlySrc, float* dlyDst) { return filter<float, float, false>(src, dst, numIters, spec, dlySrc, dlyDst); }
DaxoStatus DAXOS_FIRSR_64f(const double* src, double* dst, int numIters, DaxoFirSrSpec* spec, const double* dlySrc, double* dlyDst) { return filter<double, double, false>(src, dst, numIters, spec, dlySrc, dlyDst); }
DaxoStatus DAXOS_FIRSR_32fc(const Daxo32fc* src, Daxo32fc* dst, int numIters, DaxoFirSrSpec* spec, const Daxo32fc* dlySrc, Daxo32fc* dlyDst) { return filter<Daxo32fc, Daxo32fc, false>(src, dst, numIters, spec, dlySrc, dlyDst); }
DaxoStatus DAXOS_FIRSR_64fc(const Daxo64fc* src, Daxo64fc* dst, int numIters, DaxoFirSrSpec* spec, const Daxo64fc* dlySrc, Daxo64fc* dlyDst) { return filter<Daxo64fc, Daxo64fc, false>(src, dst, numIters, spec, dlySrc, dlyDst); }
DaxoStatus DAXOS_FIRSR32f_32fc(const Daxo32fc* src, Daxo32fc* dst, int numIters, DaxoFirSrSpec* spec, const Daxo32fc* dlySrc, Daxo32fc* dlyDst) { return filter<Daxo32fc, float, true>(src, dst, numIters, spec, dlySrc, dlyDst); }
DaxoStatus DAXOS_FIRSR_16s(const int16_t* src, int16_t* dst, int numIters, DaxoFirSrSpec* spec, const int16_t* dlySrc, int16_t* dlyDst) { return filter<int16_t, float, false>(src, dst, numIters, spec, dlySrc, dlyDst); }
DaxoStatus DAXOS_FIRSR_16sc(const Daxo16sc* src, Daxo16sc* dst, int numIters, DaxoFirSrSpec* spec, const Daxo16sc* dlySrc, Daxo16sc* dlyDst) { return filter<Daxo16sc, Daxo32fc, false>(src, dst, numIters, spec, dlySrc, dlyDst); }

}  // extern "C"
