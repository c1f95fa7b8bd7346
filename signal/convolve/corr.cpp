// Normalised auto- and cross-correlation, real and complex, through tagged
// records: direct lag schemes in vector lanes (every lag's summation order
// fixed by its scheme), or FFT methods (the cross-correlation in segments of
// a fixed transform length).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "daxo_signal.h"
#include "signal/arith/ops.h"
#include "signal/common/overlap.h"
#include "signal/convolve/conv_common.h"

namespace daxo::sig::corr_detail {

// True only for the two complex element types; every other element, float and double included,
// takes the real paths below.
template <class E> inline constexpr bool cplx_v = std::is_same_v<E, Daxo32fc> || std::is_same_v<E, Daxo64fc>;
// The scalar each element is built from: float for Daxo32fc, double for Daxo64fc, and the element
// type itself for a real element.
template <class E> using part = std::conditional_t<cplx_v<E>, std::conditional_t<std::is_same_v<E, Daxo32fc>, float, double>, E>;

// ---------------------------------------------------------------------------
// The per-lag scheme: sum over i < c of conj(u[i]) v[i] in blocks of A
// registers (accumulator p, lane l takes element p * lanes + l of a block),
// then (float elements) blocks of one register into accumulator 0, the
// accumulators and lanes reduced pairwise, and the rest added in increasing i.
// A = 4 for every real lag and every cross lag, 2 for complex auto lags.
// ---------------------------------------------------------------------------

template <class P, int A> inline simd::Vec<P> reduce_accs(const simd::Vec<P>* a) noexcept {
    // The pairing is fixed as (a0 + a1) + (a2 + a3), so a lag's result does not depend on how the
    // compiler orders the adds. Any A other than 4 reduces only a[0] and a[1].
    if constexpr (A == 4) return simd::add(simd::add(a[0], a[1]), simd::add(a[2], a[3]));
    else return simd::add(a[0], a[1]);
}

// The complex term conj(u) v as one remaining element forms it.
template <class E> inline E conj_term(const E& u, const E& v) noexcept {
    // The real part rounds u.im*v.im first and then fuses u.re*v.re into it. The vector path in
    // lag_sum fuses both products one after the other, so a tail element is formed differently
    // from a block element.
    return E{std::fma(u.re, v.re, u.im * v.im), std::fma(u.re, v.im, -(v.re * u.im))};
}

// Returns the sum over i < c of u[i]*v[i], or conj(u[i])*v[i] for complex elements. Example with A
// = 4, L = 4 and c = 23: one block covers i = 0..15, the one-register loop covers 16..19, and the
// scalar tail covers 20..22.
template <class E, int A> E lag_sum(const E* u, const E* v, int64_t c) noexcept {
    using P = part<E>;
    constexpr int L = simd::Vec<P>::lanes;
    constexpr int64_t B = int64_t(A) * L;
    int64_t i = 0;
    if constexpr (!cplx_v<E>) {
        simd::Vec<P> acc[A];
        for (auto& a : acc) a = simd::zero<P>();
        for (; i + B <= c; i += B)
            for (int p = 0; p < A; ++p) acc[p] = simd::fmla(acc[p], simd::load(u + i + p * L), simd::load(v + i + p * L));
        // The one-register pass exists only when a register holds 4 elements. With any other
        // width, everything after the last full block goes to the scalar tail.
        if constexpr (L == 4)
            for (; i + L <= c; i += L) acc[0] = simd::fmla(acc[0], simd::load(u + i), simd::load(v + i));
        // The scalar tail continues from the reduced vector sum in increasing i, so its rounding
        // depends on that sum.
        P y = simd::addv(reduce_accs<P, A>(acc));
        for (; i < c; ++i) y = std::fma(u[i], v[i], y);
        return y;
    } else {
        simd::Vec<P> re[A], im[A];
        for (int p = 0; p < A; ++p) re[p] = im[p] = simd::zero<P>();
        auto step = [&](int p, int64_t at) {
            // load2 yields the real parts of L consecutive elements in v[0] and the imaginary
            // parts in v[1], as the products below use them.
            const auto U = simd::load2(&u[at].re), V = simd::load2(&v[at].re);
            // re += u.re*v.re, then re += u.im*v.im; each step is fused on its own.
            re[p] = simd::fmla(simd::fmla(re[p], U.v[0], V.v[0]), U.v[1], V.v[1]);
            // im += v.im*u.re, then im -= v.re*u.im, giving the imaginary part of conj(u)*v.
            im[p] = simd::fmls(simd::fmla(im[p], V.v[1], U.v[0]), V.v[0], U.v[1]);
        };
        for (; i + B <= c; i += B)
            for (int p = 0; p < A; ++p) step(p, i + p * L);
        if constexpr (L == 4)
            for (; i + L <= c; i += L) step(0, i);
        // Real and imaginary accumulators are reduced separately, with the same pairing.
        E y{simd::addv(reduce_accs<P, A>(re)), simd::addv(reduce_accs<P, A>(im))};
        // Each tail term is formed whole by conj_term and then added with plain, unfused
        // additions.
        for (; i < c; ++i) {
            const E t = conj_term(u[i], v[i]);
            y.re += t.re;
            y.im += t.im;
        }
        return y;
    }
}

// ---------------------------------------------------------------------------
// Auto-correlation lag groups: G consecutive lags share every load of x.
// ---------------------------------------------------------------------------

template <class E> inline constexpr int kGroup = std::is_same_v<E, float> ? 16 : std::is_same_v<E, Daxo32fc> ? 8 : 4;

// Lags q .. q + G - 1 of x (n elements) into out[0 .. G).
template <class E> void auto_group(const E* x, int64_t n, int64_t q, E* out) noexcept {
    using P = part<E>;
    // G lags share each load of x[i]. The value of L is the register width of the element's part
    // type.
    constexpr int G = kGroup<E>, L = simd::Vec<P>::lanes;
    // a = n - q is the term count of lag q. common is the first i at which lag q + G - 1 has run
    // out of samples. Example: n = 100, q = 16, G = 16 gives a = 84 and common = 69.
    const int64_t a = n - q, common = a - G + 1;
    E sum[G];
    int64_t i = 0;
    if constexpr (!cplx_v<E>) {
        simd::Vec<P> acc[G];
        for (auto& v : acc) v = simd::zero<P>();
        // Loads at x + i + q + g are shifted by one element per lag, so they are generally
        // unaligned.
        for (; i + L <= common; i += L) {
            const auto u = simd::load(x + i);
            for (int g = 0; g < G; ++g) acc[g] = simd::fmla(acc[g], u, simd::load(x + i + q + g));
        }
        // After this, the scalar loop extends every lag up to i = common in increasing order.
        for (int g = 0; g < G; ++g) sum[g] = simd::addv(acc[g]);
        for (; i < common; ++i)
            for (int g = 0; g < G; ++g) sum[g] = std::fma(x[i], x[i + q + g], sum[g]);
        // Lag g has a - g terms, that is i up to a - 1 - g. Those past common are summed from zero
        // in t and added once. In the example, lag g = 0 adds m = 69..83 here. The last lag (g = G
        // - 1) has none, which is why g stops at G - 2.
        for (int g = 0; g < G - 1; ++g) {
            P t = P(0);
            // This grouped order differs from lag_sum's order, so a lag's value depends on whether
            // auto_direct grouped it.
            for (int64_t m = common; m <= a - 1 - g; ++m) t = std::fma(x[m], x[m + q + g], t);
            sum[g] += t;
        }
    } else {
        simd::Vec<P> re[G], im[G];
        for (int g = 0; g < G; ++g) re[g] = im[g] = simd::zero<P>();
        for (; i + L <= common; i += L) {
            const auto U = simd::load2(&x[i].re);
            for (int g = 0; g < G; ++g) {
                const auto V = simd::load2(&x[i + q + g].re);
                re[g] = simd::fmla(simd::fmla(re[g], U.v[0], V.v[0]), U.v[1], V.v[1]);
                im[g] = simd::fmls(simd::fmla(im[g], V.v[1], U.v[0]), V.v[0], U.v[1]);
            }
        }
        for (int g = 0; g < G; ++g) sum[g] = E{simd::addv(re[g]), simd::addv(im[g])};
        for (; i < common; ++i)
            for (int g = 0; g < G; ++g) {
                const E& u = x[i];
                const E& v = x[i + q + g];
                // The same two fused steps per part as the vector path: re += u.re*v.re then +=
                // u.im*v.im.
                sum[g].re = std::fma(u.im, v.im, std::fma(u.re, v.re, sum[g].re));
                // im += v.im*u.re, then -= v.re*u.im, which is conj(u)*v again.
                sum[g].im = std::fma(-v.re, u.im, std::fma(v.im, u.re, sum[g].im));
            }
        for (int g = 0; g < G - 1; ++g) {
            E t{P(0), P(0)};
            for (int64_t m = common; m <= a - 1 - g; ++m) {
                // The complex leftover terms go through conj_term and plain additions, as in
                // lag_sum's tail.
                const E w = conj_term(x[m], x[m + q + g]);
                t.re += w.re;
                t.im += w.im;
            }
            sum[g].re += t.re;
            sum[g].im += t.im;
        }
    }
    for (int g = 0; g < G; ++g) out[g] = sum[g];
}

// The accumulator count lag_sum uses for auto-correlation lags outside a full group.
template <class E> inline constexpr int kAutoAcc = cplx_v<E> ? 2 : 4;

// Lags 0 .. lags - 1 of x (n elements), lags <= n.
template <class E> void auto_direct(const E* x, int64_t n, int64_t lags, E* out) noexcept {
    // Precondition lags <= n keeps n - k >= G for each full group, so common in auto_group is at
    // least 1.
    constexpr int G = kGroup<E>;
    int64_t k = 0;
    for (; k + G <= lags; k += G) auto_group(x, n, k, out + k);
    // Example, float with lags = 40: groups at k = 0 and 16 produce lags 0..31; lags 32..39 each
    // go through lag_sum with n - k terms.
    for (; k < lags; ++k) out[k] = lag_sum<E, kAutoAcc<E>>(x, x + k, n - k);
}

// ---------------------------------------------------------------------------
// FFT pieces, one template for real and one for complex elements.
// ---------------------------------------------------------------------------

template <class E> struct Fft;

// Real elements: forward is a real-to-complex transform of fl reals into fl/2 + 1 bins, and
// inverse writes fl reals back into work.
template <class T> struct FftReal {
    using Lib = fftp::Lib<T>;
    using C = typename Lib::cplx;
    // The number of spectrum bins a real transform of length fl produces.
    static int64_t bins(int64_t fl) noexcept { return fl / 2 + 1; }
    // Transform buf (fl reals) into spec; returns the spectrum.
    static C* forward(const DaxoCorrSpec* s, T* buf, void* spectrum) noexcept {
        // The input buf is left in place; the bins go to the separate spectrum area passed in.
        Lib::run_r2c(static_cast<fftp::plan_t<T>>(s->planForward), buf, static_cast<C*>(spectrum));
        return static_cast<C*>(spectrum);
    }
    // Inverse of spec into work; returns the result array.
    static T* inverse(const DaxoCorrSpec* s, C* spectrum) noexcept {
        // The result overwrites work, so the input placed there is gone after an inverse.
        Lib::run_c2r(static_cast<fftp::plan_t<T>>(s->planInverse), spectrum, static_cast<T*>(s->work));
        return static_cast<T*>(s->work);
    }
    static void* auto_spectrum(const DaxoCorrSpec* s) noexcept { return s->spectrum1; }
    // The segment buffer reuses work. In cross_norm, src1's bins are already in spectrum1 by then,
    // so they survive every segment.
    static T* segment_buffer(const DaxoCorrSpec* s) noexcept { return static_cast<T*>(s->work); }
    static void* segment_spectrum(const DaxoCorrSpec* s) noexcept { return s->spectrum2; }
    // A cross record needs the second spectrum for the segments; an auto record needs only
    // spectrum1.
    static bool complete(const DaxoCorrSpec* s, bool cross) noexcept {
        return s->work && s->spectrum1 && (!cross || s->spectrum2) && s->planForward && s->planInverse;
    }
};

// Complex elements: both transforms run in place on the buffer they are given, with fl bins.
template <class C> struct FftCplx {
    using T = part<C>;
    using Lib = fftp::Lib<T>;
    static int64_t bins(int64_t fl) noexcept { return fl; }
    // The spectrum argument is ignored; the bins replace buf.
    static C* forward(const DaxoCorrSpec* s, C* buf, void*) noexcept {
        Lib::run(static_cast<fftp::plan_t<T>>(s->planForward), buf, buf);
        return buf;
    }
    static C* inverse(const DaxoCorrSpec* s, C* spectrum) noexcept {
        Lib::run(static_cast<fftp::plan_t<T>>(s->planInverse), spectrum, spectrum);
        return spectrum;
    }
    // Complex records keep no separate spectra, so these return nullptr and forward ignores them.
    static void* auto_spectrum(const DaxoCorrSpec*) noexcept { return nullptr; }
    // Segments use work2, leaving src1's in-place spectrum in work untouched across segments.
    static C* segment_buffer(const DaxoCorrSpec* s) noexcept { return static_cast<C*>(s->work2); }
    static void* segment_spectrum(const DaxoCorrSpec*) noexcept { return nullptr; }
    static bool complete(const DaxoCorrSpec* s, bool cross) noexcept {
        // work2 is required only for cross-correlation.
        return s->work && (!cross || s->work2) && s->planForward && s->planInverse;
    }
};

// Each element type maps to its FFT family, the real ones by precision.
template <> struct Fft<float> : FftReal<float> {};
template <> struct Fft<double> : FftReal<double> {};
template <> struct Fft<Daxo32fc> : FftCplx<Daxo32fc> {};
template <> struct Fft<Daxo64fc> : FftCplx<Daxo64fc> {};

// count elements of src times 1/fl into dst (reciprocal multiplication).
template <class E> void scaled_copy(const E* src, E* dst, int64_t count, int64_t fl) noexcept {
    using P = part<E>;
    // A complex element is scaled as two parts, so 2*count parts pass through. The factor 1/fl is
    // rounded once and multiplied in, which is not the same as dividing by fl.
    constexpr int k = cplx_v<E> ? 2 : 1;
    frame::for_each_unary(reinterpret_cast<const P*>(src), reinterpret_cast<P*>(dst), std::ptrdiff_t(k * count),
                          arith::VecConst<P, arith::MulF>{P(1) / P(fl)});
}

// Largest srcLen + lagCount (auto) or src1Len + C (cross) of an FFT record.
template <class E> inline constexpr int64_t kAutoLimit = (int64_t(1) << 28) / (sizeof(E) / 4) + 1;
// Half of the auto limit. Example: Daxo32fc has sizeof/4 = 2, so src1Len + C may reach 2^26 + 1.
template <class E> inline constexpr int64_t kCrossLimit = (int64_t(1) << 27) / (sizeof(E) / 4) + 1;

// Builds one record holding the header and, for the FFT form, the work and spectrum areas laid out
// after it. Areas that are not added are left as default-constructed.
template <class E> DaxoStatus make(rec::Kind kind, int32_t lagCount, bool fft, int64_t fl, DaxoCorrSpec** pSpec) noexcept {
    using P = part<E>;
    using C = typename fftp::Lib<P>::cplx;
    const simd::ScopedNearest nearest;  // the record never depends on the caller's rounding direction
    rec::Builder<DaxoCorrSpec> b(kind, rec::prec_of<E>);
    rec::Layout lay(sizeof(DaxoCorrSpec));
    // Only a cross record gets the second area: work2 for complex elements, spectrum2 for real
    // ones.
    const bool cross = kind == rec::Kind::CrossCorr;
    rec::Area<E> work, work2;
    rec::Area<C> s1, s2;
    // Real FFT records hold fl reals of work plus fl/2 + 1 complex bins per spectrum; complex
    // records hold fl elements per area.
    if (fft) {
        work = lay.add<E>(fl);
        if constexpr (cplx_v<E>) {
            if (cross) work2 = lay.add<E>(fl);
        } else {
            s1 = lay.add<C>(fl / 2 + 1);
            if (cross) s2 = lay.add<C>(fl / 2 + 1);
        }
    }
    // A nonzero status from allocation is returned before any field is set.
    if (DaxoStatus st = b.allocate(lay)) return st;
    // The method and lagCount are written for both forms; the FFT fields are set only when fft is
    // true.
    b->method = fft ? convc::kFft : convc::kDirect;
    b->lagCount = lagCount;
    if (fft) {
        fftp::plan_t<P> pf = nullptr, pi = nullptr;
        if constexpr (cplx_v<E>) {
            // adopt places each plan under the builder and writes its handle to pf or pi. Any
            // failure returns its status at once.
            if (DaxoStatus st = b.adopt(fftp::Plan<P>(fftp::Lib<P>::c2c(int(fl), ZAM_FFT_FORWARD)), &pf)) return st;
            if (DaxoStatus st = b.adopt(fftp::Plan<P>(fftp::Lib<P>::c2c(int(fl), ZAM_FFT_BACKWARD)), &pi)) return st;
        } else {
            if (DaxoStatus st = b.adopt(fftp::Plan<P>(fftp::Lib<P>::r2c(int(fl))), &pf)) return st;
            if (DaxoStatus st = b.adopt(fftp::Plan<P>(fftp::Lib<P>::c2r(int(fl))), &pi)) return st;
        }
        // fl fits in int32 because init rejects lengths above kAutoLimit or kCrossLimit first.
        b->fftLen = int32_t(fl);
        b->work = work.in(b.get());
        b->work2 = work2.in(b.get());
        b->spectrum1 = s1.in(b.get());
        b->spectrum2 = s2.in(b.get());
        b->planForward = pf;
        b->planInverse = pi;
    }
    *pSpec = b.finish();
    return DAXO_STS_NO_ERR;
}

// ---------------------------------------------------------------------------
// Auto-correlation
// ---------------------------------------------------------------------------

template <class E> DaxoStatus auto_init(int srcLen, int dstLen, int algType, DaxoCorrSpec** pSpec) noexcept {
    // Checks run in order: pointer, then sizes, then the overflow limit.
    if (!pSpec) return DAXO_STS_NULL_PTR_ERR;
    if (dstLen < 1 || srcLen < 1) return DAXO_STS_SIZE_ERR;
    // Only lags below srcLen can be nonzero, so the record covers min(dstLen, srcLen) lags.
    const int64_t lags = std::min(dstLen, srcLen);
    // With AUTO, the direct form is kept when lags <= 32 and srcLen <= 2048 / lags (integer
    // division). Example: lags = 32 keeps srcLen up to 64 direct, and 65 switches to FFT. Any
    // algType other than FFT or AUTO gives the direct form.
    const bool fft = algType == DAXO_ALG_FFT || (algType == DAXO_ALG_AUTO && !(lags <= 32 && 2048 / lags >= srcLen));
    if (fft && srcLen + lags > kAutoLimit<E>) return DAXO_STS_OVERFLOW_ERR;
    // The FFT length is derived from srcLen + lags - 1. auto_norm recomputes it from the call's
    // lengths and refuses any mismatch.
    return make<E>(rec::Kind::AutoCorr, int32_t(lags), fft, fft ? convc::fft_len(srcLen + lags - 1) : 0, pSpec);
}

// Divides the lags by the normalisation's divisors.
template <class E, class Count> void normalise(E* out, int64_t n, int normType, int64_t biased, Count overlap) noexcept {
    using P = part<E>;
    constexpr int k = cplx_v<E> ? 2 : 1;
    // normType 1 multiplies every lag by the single rounded 1/biased. normType 2 divides each lag
    // by its own overlap count. Any other value leaves the raw sums.
    if (normType == 1) {
        P* p = reinterpret_cast<P*>(out);
        frame::for_each_unary(p, p, std::ptrdiff_t(k * n), arith::VecConst<P, arith::MulF>{P(1) / P(biased)});
    } else if (normType == 2) {
        for (int64_t j = 0; j < n; ++j) {
            // The overlap callback gives the number of terms of lag j. For auto-correlation that
            // is srcLen - j; example: srcLen = 10, lag 3 is divided by 7.
            const P d = P(overlap(j));
            if constexpr (cplx_v<E>) {
                out[j].re /= d;
                out[j].im /= d;
            } else {
                out[j] /= d;
            }
        }
    }
}

template <class E> DaxoStatus auto_norm(const E* src, int srcLen, E* dst, int dstLen, int normType, DaxoCorrSpec* spec) noexcept {
    // Error order: NULL pointers, sizes, record tag, FFT length, FFT areas, then buffer overlap.
    if (!dst || !spec || !src) return DAXO_STS_NULL_PTR_ERR;
    if (srcLen < 1 || dstLen < 1) return DAXO_STS_SIZE_ERR;
    if (DaxoStatus st = rec::check_tag(spec, rec::Kind::AutoCorr, rec::prec_of<E>)) return st;
    const int64_t L = std::min(dstLen, srcLen);
    const bool fft = spec->method != convc::kDirect;
    using F = Fft<E>;
    if (fft) {
        // The call must use lengths that give the same transform length the record was built for.
        if (convc::fft_len(srcLen + L - 1) != spec->fftLen) return DAXO_STS_SPEC_LEN_MISMATCH_ERR;
        if (!F::complete(spec, false)) return DAXO_STS_NULL_PTR_ERR;
    }
    // dst is cleared before src is read: any overlap is refused.
    if (DaxoStatus st = overlap::any(overlap::range(dst, dstLen), overlap::range(src, srcLen))) return st;
    // dst is zeroed in full, so lags L..dstLen-1 (when dstLen > srcLen) come out as 0.
    std::memset(static_cast<void*>(dst), 0, sizeof(E) * std::size_t(dstLen));
    if (fft) {
        const int64_t fl = spec->fftLen;
        E* work = static_cast<E*>(spec->work);
        // src goes into the fl-element work area before the forward transform.
        convc::place(src, srcLen, work, fl);
        auto* X = F::forward(spec, work, F::auto_spectrum(spec));
        const int64_t nb = F::bins(fl);
        // Each bin becomes |X|^2 = re*re + im*im with zero imaginary part. Its inverse is the
        // circular auto-correlation, where lag k sums conj(x[i])*x[i+k].
        for (int64_t i = 0; i < nb; ++i) X[i] = {std::fma(X[i].re, X[i].re, X[i].im * X[i].im), 0};
        // Only the first L results are kept, each scaled by 1/fl.
        scaled_copy(F::inverse(spec, X), dst, L, fl);
    } else {
        auto_direct(src, srcLen, L, dst);
    }
    // The biased divisor is srcLen for every lag; the unbiased divisor is srcLen - k for lag k.
    normalise(dst, L, normType, srcLen, [&](int64_t k) { return int64_t(srcLen) - k; });
    return DAXO_STS_NO_ERR;
}

// ---------------------------------------------------------------------------
// Cross-correlation
// ---------------------------------------------------------------------------

// Valid lags of a window: first = max(lowLag, 1 - len1), count = min(len2,
// lowLag + dstLen) - first (may be 0 or negative).
struct Window {
    // Lag m pairs src1[i] with src2[i + m], so the valid lags are 1 - len1 .. len2 - 1. Example:
    // len1 = 5, len2 = 8, dstLen = 6, lowLag = -7 gives first = -4 and count = min(8, -1) + 4 = 3,
    // that is lags -4..-2.
    int64_t first, count;
    Window(int64_t len1, int64_t len2, int64_t dstLen, int64_t lowLag) noexcept
        : first(std::max(lowLag, 1 - len1)), count(std::min(len2, lowLag + dstLen) - std::max(lowLag, 1 - len1)) {}
};

// Lags per FFT segment: all the lags, but at most max(len1, 128). Example: len1 = 50 and count =
// 1000 give 128.
inline int64_t segment_lags(int64_t count, int64_t len1) noexcept { return std::min(count, std::max<int64_t>(len1, 128)); }

template <class E>
DaxoStatus cross_init(int src1Len, int src2Len, int dstLen, int lowLag, int algType, DaxoCorrSpec** pSpec) noexcept {
    // Error order: pointer, then sizes, then overflow.
    if (!pSpec) return DAXO_STS_NULL_PTR_ERR;
    if (src2Len < 1 || dstLen < 1 || src1Len < 1) return DAXO_STS_SIZE_ERR;
    const Window w(src1Len, src2Len, dstLen, lowLag);
    // With no valid lag, the record stores the nonpositive count (clamped at INT32_MIN) and no
    // FFT. cross_norm then only clears dst.
    if (w.count <= 0) return make<E>(rec::Kind::CrossCorr, int32_t(std::max<int64_t>(w.count, INT32_MIN)), false, 0, pSpec);
    const int64_t C = segment_lags(w.count, src1Len);
    // With AUTO, the direct form is kept when C <= 64 and src1Len <= 4096 / C (integer division).
    const bool fft = algType == DAXO_ALG_FFT || (algType == DAXO_ALG_AUTO && !(C <= 64 && 4096 / C >= src1Len));
    if (fft && src1Len + C > kCrossLimit<E>) return DAXO_STS_OVERFLOW_ERR;
    return make<E>(rec::Kind::CrossCorr, int32_t(w.count), fft, fft ? convc::fft_len(src1Len + C - 1) : 0, pSpec);
}

// Returns dst[k] as the correlation at lag lowLag + k. Lags outside the valid window are left as
// zero.
template <class E>
DaxoStatus cross_norm(const E* src1, int len1, const E* src2, int len2, E* dst, int dstLen, int lowLag, int normType,
                      DaxoCorrSpec* spec) noexcept {
    using F = Fft<E>;
    // Error order: NULL pointers, sizes, record tag. The FFT checks come before the overlap result
    // is reported.
    if (!spec || !dst || !src2 || !src1) return DAXO_STS_NULL_PTR_ERR;
    if (len2 < 1 || dstLen < 1 || len1 < 1) return DAXO_STS_SIZE_ERR;
    if (DaxoStatus st = rec::check_tag(spec, rec::Kind::CrossCorr, rec::prec_of<E>)) return st;
    const Window w(len1, len2, dstLen, lowLag);
    // The overlap test is run now but reported later, so a length mismatch or missing area is
    // reported in preference to overlap.
    const DaxoStatus apart = overlap::any(overlap::range(dst, dstLen), overlap::range(src1, len1), overlap::range(src2, len2));
    // An empty window, or a record made for one, still refuses overlap and then only clears dst.
    if (spec->lagCount < 1 || w.count < 1) {
        if (apart) return apart;
        std::memset(static_cast<void*>(dst), 0, sizeof(E) * std::size_t(dstLen));
        return DAXO_STS_NO_ERR;
    }
    const bool fft = spec->method != convc::kDirect;
    if (fft) {
        if (convc::fft_len(len1 + segment_lags(w.count, len1) - 1) != spec->fftLen) return DAXO_STS_SPEC_LEN_MISMATCH_ERR;
        if (!F::complete(spec, true)) return DAXO_STS_NULL_PTR_ERR;
    }
    if (apart) return apart;
    std::memset(static_cast<void*>(dst), 0, sizeof(E) * std::size_t(dstLen));
    // out is the slot of lag w.first. In the Window example, out = dst + 3, and dst[0..2] (lags
    // -7..-5) stay zero.
    E* out = dst + (w.first - lowLag);
    if (fft) {
        // S = fl - len1 + 1 lags come from one segment. Example: fl = 256 and len1 = 100 give 157
        // lags per segment.
        const int64_t fl = spec->fftLen, S = fl - len1 + 1, nb = F::bins(fl);
        E* work = static_cast<E*>(spec->work);
        convc::place(src1, len1, work, fl);
        const auto* A = F::forward(spec, work, spec->spectrum1);
        // h counts lags still to do, u is the first lag of the segment, and at is its offset from
        // out.
        for (int64_t h = w.count, u = w.first, at = 0; h > 0; h -= S, u += S, at += S) {
            E* buf = F::segment_buffer(spec);
            std::memset(static_cast<void*>(buf), 0, sizeof(E) * std::size_t(fl));
            // buf[t] = src2[u + t] for 0 <= u + t < len2, and zero elsewhere. Example: u = -4
            // gives t0 = 4, so buf[4] = src2[0].
            const int64_t t0 = std::max<int64_t>(0, -u), t1 = std::min<int64_t>(fl, len2 - u);
            if (t1 > t0) std::memcpy(static_cast<void*>(buf + t0), src2 + (u + t0), sizeof(E) * std::size_t(t1 - t0));
            auto* B = F::forward(spec, buf, F::segment_spectrum(spec));
            for (int64_t i = 0; i < nb; ++i) {
                const auto a = A[i], b = B[i];
                // Each bin becomes conj(A)*B: re = b.re*a.re + b.im*a.im, im = a.re*b.im -
                // b.re*a.im.
                B[i].re = std::fma(b.re, a.re, b.im * a.im);
                B[i].im = std::fma(a.re, b.im, -(b.re * a.im));
            }
            // Result t is sum over i of conj(src1[i])*buf[i + t]. For t < S, i + t stays below fl,
            // so the circular sum equals the linear one. The last segment keeps only h results.
            scaled_copy(F::inverse(spec, B), out + at, std::min(S, h), fl);
        }
    } else {
        for (int64_t k = 0; k < w.count; ++k) {
            // i0 and i1 bound i so that both src1[i] and src2[i + m] exist. Example: len1 = 5,
            // len2 = 8, m = -4 gives i0 = 4, i1 = 5, a single term.
            const int64_t m = w.first + k, i0 = std::max<int64_t>(0, -m), i1 = std::min<int64_t>(len1, len2 - m);
            out[k] = lag_sum<E, 4>(src1 + i0, src2 + i0 + m, i1 - i0);
        }
    }
    // The biased divisor is min(len1, len2). The unbiased divisor is lag m's term count, min(len1
    // + m, len2) - max(m, 0), which equals i1 - i0 above.
    normalise(out, w.count, normType, std::min(len1, len2), [&](int64_t j) {
        const int64_t m = w.first + j;
        return std::min<int64_t>(len1 + m, len2) - std::max<int64_t>(m, 0);
    });
    return DAXO_STS_NO_ERR;
}

// Any correlation record, of either family and any element type.
inline DaxoStatus release(DaxoCorrSpec* spec) noexcept {
    // Releasing NULL succeeds and does nothing.
    if (!spec) return DAXO_STS_NO_ERR;
    // Only the family is checked, not the element precision, so any of the four release entries
    // accepts any correlation record.
    if (!convc::is_family(spec, rec::Kind::AutoCorr, rec::Kind::CrossCorr)) return DAXO_STS_SPEC_ID_ERR;
    rec::destroy_record(&spec->hdr);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::corr_detail

extern "C" {

// The C entries instantiate the templates per element type. algType is passed on as an int and
// compared with DAXO_ALG_FFT and DAXO_ALG_AUTO.
DaxoStatus DAXOS_AutoCorrInit_32f(int srcLen, int dstLen, DaxoAlgType algType, DaxoCorrSpec** pSpec) { return daxo::sig::corr_detail::auto_init<float>(srcLen, dstLen, algType, pSpec); }
DaxoStatus DAXOS_AutoCorrInit_64f(int srcLen, int dstLen, DaxoAlgType algType, DaxoCorrSpec** pSpec) { return daxo::sig::corr_detail::auto_init<double>(srcLen, dstLen, algType, pSpec); }
DaxoStatus DAXOS_AutoCorrInit_32fc(int srcLen, int dstLen, DaxoAlgType algType, DaxoCorrSpec** pSpec) { return daxo::sig::corr_detail::auto_init<Daxo32fc>(srcLen, dstLen, algType, pSpec); }
DaxoStatus DAXOS_AutoCorrInit_64fc(int srcLen, int dstLen, DaxoAlgType algType, DaxoCorrSpec** pSpec) { return daxo::sig::corr_detail::auto_init<Daxo64fc>(srcLen, dstLen, algType, pSpec); }
DaxoStatus DAXOS_AutoCorrNorm_32f(const float* src, int srcLen, float* dst, int dstLen, int normType, DaxoCorrSpec* spec) { return daxo::sig::corr_detail::auto_norm(src, srcLen, dst, dstLen, normType, spec); }
DaxoStatus DAXOS_AutoCorrNorm_64f(const double* src, int srcLen, double* dst, int dstLen, int normType, DaxoCorrSpec* spec) { return daxo::sig::corr_detail::auto_norm(src, srcLen, dst, dstLen, normType, spec); }
DaxoStatus DAXOS_AutoCorrNorm_32fc(const Daxo32fc* src, int srcLen, Daxo32fc* dst, int dstLen, int normType, DaxoCorrSpec* spec) { return daxo::sig::corr_detail::auto_norm(src, srcLen, dst, dstLen, normType, spec); }
DaxoStatus DAXOS_AutoCorrNorm_64fc(const Daxo64fc* src, int srcLen, Daxo64fc* dst, int dstLen, int normType, DaxoCorrSpec* spec) { return daxo::sig::corr_detail::auto_norm(src, srcLen, dst, dstLen, normType, spec); }
DaxoStatus DAXOS_CrossCorrInit_32f(int src1Len, int src2Len, int dstLen, int lowLag, DaxoAlgType algType, DaxoCorrSpec** pSpec) { return daxo::sig::corr_detail::cross_init<float>(src1Len, src2Len, dstLen, lowLag, algType, pSpec); }
DaxoStatus DAXOS_CrossCorrInit_64f(int src1Len, int src2Len, int dstLen, int lowLag, DaxoAlgType algType, DaxoCorrSpec** pSpec) { return daxo::sig::corr_detail::cross_init<double>(src1Len, src2Len, dstLen, lowLag, algType, pSpec); }
DaxoStatus DAXOS_CrossCorrInit_32fc(int src1Len, int src2Len, int dstLen, int lowLag, DaxoAlgType algType, DaxoCorrSpec** pSpec) { return daxo::sig::corr_detail::cross_init<Daxo32fc>(src1Len, src2Len, dstLen, lowLag, algType, pSpec); }
DaxoStatus DAXOS_CrossCorrInit_64fc(int src1Len, int src2Len, int dstLen, int lowLag, DaxoAlgType algType, DaxoCorrSpec** pSpec) { return daxo::sig::corr_detail::cross_init<Daxo64fc>(src1Len, src2Len, dstLen, lowLag, algType, pSpec); }
DaxoStatus DAXOS_CrossCorrNorm_32f(const float* src1, int len1, const float* src2, int len2, float* dst, int dstLen, int lowLag, int normType, DaxoCorrSpec* spec) { return daxo::sig::corr_detail::cross_norm(src1, len1, src2, len2, dst, dstLen, lowLag, normType, spec); }
DaxoStatus DAXOS_CrossCorrNorm_64f(const double* src1, int len1, const double* src2, int len2, double* dst, int dstLen, int lowLag, int normType, DaxoCorrSpec* spec) { return daxo::sig::corr_detail::cross_norm(src1, len1, src2, len2, dst, dstLen, lowLag, normType, spec); }
DaxoStatus DAXOS_CrossCorrNorm_32fc(const Daxo32fc* src1, int len1, const Daxo32fc* src2, int len2, Daxo32fc* dst, int dstLen, int lowLag, int normType, DaxoCorrSpec* spec) { return daxo::sig::corr_detail::cross_norm(src1, len1, src2, len2, dst, dstLen, lowLag, normType, spec); }
DaxoStatus DAXOS_CrossCorrNorm_64fc(const Daxo64fc* src1, int len1, const Daxo64fc* src2, int len2, Daxo64fc* dst, int dstLen, int lowLag, int normType, DaxoCorrSpec* spec) { return daxo::sig::corr_detail::cross_norm(src1, len1, src2, len2, dst, dstLen, lowLag, normType, spec); }
// All four release entries share one body.
DaxoStatus DAXOS_CorrRelease_32f(DaxoCorrSpec* spec) { return daxo::sig::corr_detail::release(spec); }
DaxoStatus DAXOS_CorrRelease_64f(DaxoCorrSpec* spec) { return daxo::sig::corr_detail::release(spec); }
DaxoStatus DAXOS_CorrRelease_32fc(DaxoCorrSpec* spec) { return daxo::sig::corr_detail::release(spec); }
DaxoStatus DAXOS_CorrRelease_64fc(DaxoCorrSpec* spec) { return daxo::sig::corr_detail::release(spec); }

}  // extern "C"
