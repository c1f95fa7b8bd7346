// Multirate FIR filters: the specification (the taps rearranged into a phase
// table whose column n mod U, read over its R rows, gives output n) and the
// seven filtering functions over it. The zero-stuffed stream is never formed:
// output n is the chain over rows r = 0 ... R-1 and stream samples
// q(n) + r, q(n) = (downPhase + U - upPhase + n*D) / U in 64 bits.
#include <algorithm>

#include "signal/common/overlap.h"
#include "signal/filter/delay_lines.h"
#include "signal/filter/fir.h"

namespace daxo::sig::fir::mr_detail {

// A family of specifications: tap type T; Mixed for float taps on complex
// float data (float rows, complex float staging).
template <class T, bool Mixed> struct Family {
    using C = std::conditional_t<Mixed, Daxo32fc, T>;  // staging element
    static constexpr rec::Kind kind = Mixed ? rec::Kind::FirMRMixed : rec::Kind::FirMR;
    static constexpr rec::Prec prec = rec::prec_of<T>;
    static constexpr int64_t extra = kBlock<real_of<T>> - 1;  // periodic entries after the U columns
    static constexpr int64_t elem = sizeof(C);
    static constexpr int64_t taps_bound = (int64_t(1) << 31) / elem - 2;  // also the staging bound
    static constexpr int64_t rows_bound = elem;
};

// The source samples the staging buffer holds after the R delay samples:
// H = floor(B / U), B = D(l + 1) + U + 15 rounded down to a multiple of 16,
// l = floor(tapsLen / D) + 16 rounded down to a multiple of 16 (H >= R).
inline int64_t staged_room(int64_t L, int64_t U, int64_t D) noexcept {
    const int64_t l = (L / D + 16) / 16 * 16;
    return (D * (l + 1) + U + 15) / 16 * 16 / U;
}

template <class T, bool Mixed> struct SpecLayout {
    rec::Layout lay{sizeof(DaxoFirMrSpec)};
    rec::Area<T> taps;
    rec::Area<void*> rowp;
    rec::Area<T> rows;
    SpecLayout(int64_t L, int64_t R, int64_t U) noexcept
        : taps(lay.add<T>(L)), rowp(lay.add<void*>(R)), rows(lay.add<T>(R * (U + Family<T, Mixed>::extra))) {}
};

template <class T, bool Mixed>
DaxoStatus init(const T* taps, int tapsLen, int upFactor, int upPhase, int downFactor, int downPhase,
                DaxoFirMrSpec** pSpec) noexcept {
    using F = Family<T, Mixed>;
    using C = typename F::C;
    constexpr int64_t kMax = 2147483647;
    if (!pSpec || !taps) return DAXO_STS_NULL_PTR_ERR;
    if (tapsLen < 1) return DAXO_STS_SIZE_ERR;
    if (upFactor < 1 || downFactor < 1) return DAXO_STS_FIRMR_FACTOR_ERR;
    if (upPhase >= upFactor || downPhase >= downFactor || downPhase < 0 || upPhase < 0) return DAXO_STS_FIRMR_PHASE_ERR;
    const int64_t U = upFactor, D = downFactor, L = tapsLen;
    if (D >= (kMax - D - U) / U || L >= kMax - U || L > F::taps_bound) return DAXO_STS_OVERFLOW_ERR;
    const int64_t R = (L + U - 1) / U;
    if (R >= kMax / (U + 15) / F::rows_bound) return DAXO_STS_OVERFLOW_ERR;
    const int64_t l = (L / D + 16) / 16 * 16;
    if (l + 1 >= kMax / D - U - D || D * (l + 1) + U + 15 > kMax) return DAXO_STS_OVERFLOW_ERR;
    const int64_t H = staged_room(L, U, D);
    if (R >= kMax - H || R + H > F::taps_bound) return DAXO_STS_OVERFLOW_ERR;
    const SpecLayout<T, Mixed> lay(L, R, U);
    rec::Layout work(0);
    work.add<C>(R + H);  // the delay line and at least R source samples (H >= R)
    if (lay.lay.check(rec::Layout::kMallocMax, DAXO_STS_OVERFLOW_ERR) || work.check(rec::Layout::kMallocMax, DAXO_STS_OVERFLOW_ERR))
        return DAXO_STS_OVERFLOW_ERR;

    rec::Builder<DaxoFirMrSpec> b(F::kind, F::prec);
    if (DaxoStatus st = b.allocate(lay.lay)) return st;
    void* w = DAXO_Malloc(int(work.bytes()));
    if (DaxoStatus st = b.adopt_block(w)) return st;
    DaxoFirMrSpec* s = b.get();
    s->tapsLen = tapsLen;
    s->work = w;
    s->upFactor = upFactor;
    s->upPhase = upPhase;
    s->downFactor = downFactor;
    s->downPhase = downPhase;
    T* h = lay.taps.in(s);
    std::memcpy(h, taps, sizeof(T) * std::size_t(L));
    s->taps = h;
    void** rowp = lay.rowp.in(s);
    T* rows = lay.rows.in(s);
    const int64_t width = U + F::extra;
    std::memset(static_cast<void*>(rows), 0, sizeof(T) * std::size_t(R * width));
    for (int64_t r = R - 1; r >= 0; --r) {
        T* row = rows + r * width;
        rowp[r] = row;
        const int64_t g = R - 1 - r;
        int64_t v = downPhase + U - upPhase;
        for (int64_t j = 0; j < U; ++j, v += D) {
            const int64_t k = g * U + v % U;
            if (k < L) row[j] = h[k];
        }
        for (int64_t i = 0; i < F::extra; ++i) row[U + i] = row[i];  // copies of copies when U is small
    }
    s->phaseTable = rowp;
    *pSpec = b.finish();
    return DAXO_STS_NO_ERR;
}

// dst == src with D > U: the outputs in increasing order, k at a time, from
// a window of the stream held in the staging buffer (room samples after the
// R delay samples). Output n reads stream samples q(n) ... q(n) + R - 1 and
// replaces source sample n (stream sample n + R); q(n) >= n, so after the
// outputs before b are stored the window still holds every sample in
// [q(b), b + R) that a later output needs, and the samples past the window
// are read from the source before they are replaced. With k outputs the
// window spans at most R + room samples.
template <class C, class T, class D>
void in_place_ahead(const T* const* rows, const Columns& g, D* io, int64_t numIn, int64_t numOut, const D* dlySrc, D* dlyDst,
                    C* x, int64_t room) noexcept {
    const int64_t R = g.R, total = numIn + R, k = (room - 1) * g.U / g.D + 1;
    int64_t w0 = 0, w1 = 0;  // x[i - w0] holds stream sample i for w0 <= i < w1
    for (int64_t a = 0; a < numOut;) {
        const int64_t b = std::min(numOut, a + k);
        const int64_t lo = g.q(a), hi = std::min(total, std::max(g.q(b - 1), b) + R);
        if (lo >= w1) {
            w0 = w1 = lo;
        } else if (lo > w0) {
            std::memmove(static_cast<void*>(x), x + (lo - w0), sizeof(C) * std::size_t(w1 - lo));
            w0 = lo;
        }
        for (; w1 < hi; ++w1) x[w1 - w0] = w1 < R ? (dlySrc ? widen(dlySrc[w1]) : C{}) : widen(io[w1 - R]);
        if (a == 0) delay_out(io, idx(numIn), dlySrc, dlyDst, idx(R));  // the delay line has been read
        columns<C>(rows, g, static_cast<const C*>(x), w0, io, a, b);
        a = b;
    }
}

// dst == src with D <= U: output n reads source samples up to index n only,
// so the outputs from first on run from the last down, one block or one
// output at a time, each read whole before it is stored.
template <class C, class T, class D>
void in_place_behind(const T* const* rows, const Columns& g, D* io, int64_t first, int64_t numOut) noexcept {
    constexpr int64_t B = kBlock<real_of<C>>;
    int64_t e = numOut;
    for (; (e - first) % B != 0; --e) columns<C>(rows, g, static_cast<const D*>(io), g.R, io, e - 1, e);
    for (; e > first; e -= B) columns<C>(rows, g, static_cast<const D*>(io), g.R, io, e - B, e);
}

// A filtering call. T: the tap type of the specification it takes.
template <class D, class T, bool Mixed>
DaxoStatus filter(const D* src, D* dst, int numIters, DaxoFirMrSpec* spec, const D* dlySrc, D* dlyDst) noexcept {
    using F = Family<T, Mixed>;
    using C = compute_t<D>;
    if (DaxoStatus st = check_call(src, dst, numIters, spec, F::kind, F::prec)) return st;
    if (!spec->phaseTable || !spec->taps || !spec->work) return DAXO_STS_NULL_PTR_ERR;
    if (spec->upFactor <= 0 || spec->downFactor <= 0) return DAXO_STS_FIRMR_FACTOR_ERR;
    const int64_t U = spec->upFactor, Dn = spec->downFactor, N = numIters;
    if (N >= 2147483647 / U || N >= 2147483647 / Dn) return DAXO_STS_OVERFLOW_ERR;
    const Columns g{U, Dn, int64_t(spec->downPhase) + U - spec->upPhase, (int64_t(spec->tapsLen) + U - 1) / U};
    const T* const* rows = reinterpret_cast<const T* const*>(spec->phaseTable);
    for (int64_t r = 0; r < g.R; ++r)
        if (!rows[r]) return DAXO_STS_NULL_PTR_ERR;
    const int64_t numIn = Dn * N, numOut = U * N;
    if (DaxoStatus st = overlap::partial(overlap::range(src, numIn), overlap::range(dst, numOut))) return st;
    if (DaxoStatus st = delay_lines_apart(src, numIn, dst, numOut, dlySrc, dlyDst, g.R)) return st;
    C* x = static_cast<C*>(spec->work);
    const bool same = static_cast<const void*>(src) == static_cast<const void*>(dst);
    if (same && Dn > U) {
        in_place_ahead<C>(rows, g, dst, numIn, numOut, dlySrc, dlyDst, x, staged_room(spec->tapsLen, U, Dn));
        return DAXO_STS_NO_ERR;
    }
    // Outputs before n0 reach into the delay line (q(n) < R) and read a
    // staged copy: the R delay samples, then up to R source samples.
    const int64_t n0 = std::min(numOut, g.R * U > g.c ? (g.R * U - g.c + Dn - 1) / Dn : int64_t(0));
    if (n0 > 0) {
        const int64_t m = std::min(numIn, g.R);
        stage(x, dlySrc, idx(g.R), src, idx(m), idx(g.R - m));
    }
    if (same) {
        delay_out(src, idx(numIn), dlySrc, dlyDst, idx(g.R));
        in_place_behind<C>(rows, g, dst, n0, numOut);
        if (n0 > 0) columns<C>(rows, g, static_cast<const C*>(x), 0, dst, 0, n0);
        return DAXO_STS_NO_ERR;
    }
    if (n0 > 0) columns<C>(rows, g, static_cast<const C*>(x), 0, dst, 0, n0);
    columns<C>(rows, g, src, g.R, dst, n0, numOut);
    delay_out(src, idx(numIn), dlySrc, dlyDst, idx(g.R));
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::fir::mr_detail

using namespace daxo::sig::fir::mr_detail;
using daxo::sig::rec::Kind;
using daxo::sig::rec::Prec;

extern "C" {

DaxoStatus DAXOS_FIRMRInit_32f(const float* taps, int tapsLen, int upFactor, int upPhase, int downFactor, int downPhase, DaxoFirMrSpec** pSpec) { return init<float, false>(taps, tapsLen, upFactor, upPhase, downFactor, downPhase, pSpec); }
DaxoStatus DAXOS_FIRMRInit_64f(const double* taps, int tapsLen, int upFactor, int upPhase, int downFactor, int downPhase, DaxoFirMrSpec** pSpec) { return init<double, false>(taps, tapsLen, upFactor, upPhase, downFactor, downPhase, pSpec); }
DaxoStatus DAXOS_FIRMRInit_32fc(const Daxo32fc* taps, int tapsLen, int upFactor, int upPhase, int downFactor, int downPhase, DaxoFirMrSpec** pSpec) { return init<Daxo32fc, false>(taps, tapsLen, upFactor, upPhase, downFactor, downPhase, pSpec); }
DaxoStatus DAXOS_FIRMRInit_64fc(const Daxo64fc* taps, int tapsLen, int upFactor, int upPhase, int downFactor, int downPhase, DaxoFirMrSpec** pSpec) { return init<Daxo64fc, false>(taps, tapsLen, upFactor, upPhase, downFactor, downPhase, pSpec); }
DaxoStatus DAXOS_FIRMRInit32f_32fc(const float* taps, int tapsLen, int upFactor, int upPhase, int downFactor, int downPhase, DaxoFirMrSpec** pSpec) { return init<float, true>(taps, tapsLen, upFactor, upPhase, downFactor, downPhase, pSpec); }

DaxoStatus DAXOS_FIRMRRelease_32f(DaxoFirMrSpec* spec) { return daxo::sig::rec::release_kinds(spec, Prec::F32, Kind::FirMR, Kind::FirMRMixed); }
DaxoStatus DAXOS_FIRMRRelease_64f(DaxoFirMrSpec* spec) { return daxo::sig::rec::release_kinds(spec, Prec::F64, Kind::FirMR); }
DaxoStatus DAXOS_FIRMRRelease_32fc(DaxoFirMrSpec* spec) { return daxo::sig::rec::release_kinds(spec, Prec::F32C, Kind::FirMR); }
DaxoStatus DAXOS_FIRMRRelease_64fc(DaxoFirMrSpec* spec) { return daxo::sig::rec::release_kinds(spec, Prec::F64C, Kind::FirMR); }
DaxoStatus DAXOS_FIRMRRelease32f_32fc(DaxoFirMrSpec* spec) { return DAXOS_FIRMRRelease_32f(spec); }

DaxoStatus DAXOS_FIRMR_32f(const float* src, float* dst, int numIters, DaxoFirMrSpec* spec, const float* dlySrc, float* dlyDst) { return filter<float, float, false>(src, dst, numIters, spec, dlySrc, dlyDst); }
DaxoStatus DAXOS_FIRMR_64f(const double* src, double* dst, int numIters, DaxoFirMrSpec* spec, const double* dlySrc, double* dlyDst) { return filter<double, double, false>(src, dst, numIters, spec, dlySrc, dlyDst); }
DaxoStatus DAXOS_FIRMR_32fc(const Daxo32fc* src, Daxo32fc* dst, int numIters, DaxoFirMrSpec* spec, const Daxo32fc* dlySrc, Daxo32fc* dlyDst) { return filter<Daxo32fc, Daxo32fc, false>(src, dst, numIters, spec, dlySrc, dlyDst); }
DaxoStatus DAXOS_FIRMR_64fc(const Daxo64fc* src, Daxo64fc* dst, int numIters, DaxoFirMrSpec* spec, const Daxo64fc* dlySrc, Daxo64fc* dlyDst) { return filter<Daxo64fc, Daxo64fc, false>(src, dst, numIters, spec, dlySrc, dlyDst); }
DaxoStatus DAXOS_FIRMR32f_32fc(const Daxo32fc* src, Daxo32fc* dst, int numIters, DaxoFirMrSpec* spec, const Daxo32fc* dlySrc, Daxo32fc* dlyDst) { return filter<Daxo32fc, float, true>(src, dst, numIters, spec, dlySrc, dlyDst); }
DaxoStatus DAXOS_FIRMR_16s(const int16_t* src, int16_t* dst, int numIters, DaxoFirMrSpec* spec, const int16_t* dlySrc, int16_t* dlyDst) { return filter<int16_t, float, false>(src, dst, numIters, spec, dlySrc, dlyDst); }
DaxoStatus DAXOS_FIRMR_16sc(const Daxo16sc* src, Daxo16sc* dst, int numIters, DaxoFirMrSpec* spec, const Daxo16sc* dlySrc, Daxo16sc* dlyDst) { return filter<Daxo16sc, Daxo32fc, false>(src, dst, numIters, spec, dlySrc, dlyDst); }

}  // extern "C"
