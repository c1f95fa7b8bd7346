// Welch power spectral density: overlapping segments, windowed, transformed
// (wrapped modulo the transform length when it is shorter than a segment),
// squared magnitudes averaged and normalised by the window energy; real
// inputs give a one-sided density. Each call allocates its buffers, plans on
// them and frees everything before it returns.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "daxo_signal.h"
#include "signal/common/fft_plan.h"
#include "signal/common/record.h"

namespace daxo::sig::pwelch_detail {

template <class T> using cplx_t = typename fftp::Lib<T>::cplx;

// Window energy in the element precision: float in blocks of four,
// ((w0^2 + w1^2) + (w2^2 + w3^2)), double in blocks of two; the rest fused.
template <class T> T energy(const T* w, int64_t n) noexcept {
    // Block size in the element precision: 4 for float, 2 for double.
    constexpr int64_t B = std::is_same_v<T, float> ? 4 : 2;
    T sum = 0;
    int64_t j = 0;
    for (; j + B <= n; j += B) {
        if constexpr (B == 4) sum += (w[j] * w[j] + w[j + 1] * w[j + 1]) + (w[j + 2] * w[j + 2] + w[j + 3] * w[j + 3]);
        else sum += w[j] * w[j] + w[j + 1] * w[j + 1];
    }
    // Tail of fewer than B values; e.g. n = 10 in float sums two blocks of four, then fuses w[8]
    // and w[9].
    for (; j < n; ++j) sum = std::fma(w[j], w[j], sum);
    return sum;
}

// Multiplies a real sample, or both parts of a complex sample, by a real window value.
template <class S, class T> S weigh(const S& x, T w) noexcept {
    if constexpr (std::is_same_v<S, T>) return x * w;
    else return S{x.re * w, x.im * w};
}
// Fused multiply-add, used when a segment is folded onto a transform shorter than it.
template <class S, class T> S weigh_add(const S& x, T w, const S& acc) noexcept {
    if constexpr (std::is_same_v<S, T>) return std::fma(x, w, acc);
    else return S{std::fma(x.re, w, acc.re), std::fma(x.im, w, acc.im)};
}

// S is deduced from src and T is given by the wrapper; real S takes the r2c path with Lt/2 + 1
// bins, complex S the c2c path with Lt bins.
template <class T, class S>
DaxoStatus pwelch(const S* src, const T* win, T* dst, int srcLen, int nfft, int segLen, double overlap) noexcept {
    using C = cplx_t<T>;
    using L = fftp::Lib<T>;
    constexpr bool real = std::is_same_v<S, T>;
    if (!dst || !src) return DAXO_STS_NULL_PTR_ERR;
    if (srcLen <= 0 || segLen <= 0) return DAXO_STS_SIZE_ERR;
    // ovl in double before any conversion: NaN and huge values fail here.
    const double ovl_d = std::ceil(double(segLen) * overlap);
    // The overlap must round up to at least one sample and not exceed 0.95; e.g. segLen 10 with
    // overlap 0.5 gives ovl 5.
    if (!(ovl_d >= 1.0) || overlap > 0.95) return DAXO_STS_SIZE_ERR;
    const int ovl = static_cast<int>(ovl_d);
    // At overlap 0.95 ovl can still reach segLen, e.g. segLen 10 gives ceil(9.5) = 10, which would
    // make hop zero.
    if (ovl == segLen) return DAXO_STS_SIZE_ERR;
    // nfft may be below 1 or any value up to segLen.
    if (srcLen < segLen || segLen < nfft) return DAXO_STS_SIZE_ERR;
    if (srcLen >= (1 << 30) || segLen >= (std::is_same_v<T, float> ? (1 << 28) : (1 << 27))) return DAXO_STS_SIZE_ERR;

    // K is at least 1 because srcLen >= segLen; e.g. srcLen 100, segLen 10, ovl 5 give hop 5 and K
    // = 95/5 = 19 segments, the last starting at 90.
    const int64_t hop = segLen - ovl, K = (int64_t(srcLen) - ovl) / hop;
    // nfft below 1 or equal to segLen transforms whole segments; 1 <= nfft < segLen folds each
    // segment onto nfft points.
    const bool wrapped = !(nfft < 1 || nfft == segLen);
    const int64_t Lt = wrapped ? nfft : segLen;
    const int64_t B = real ? Lt / 2 + 1 : Lt;
    // Rounded up to a multiple of Lt; e.g. segLen 10 and nfft 4 give 12.
    const int64_t wlen = wrapped ? ((segLen - 1) / Lt + 1) * Lt : segLen;

    rec::Scratch<T> w(wlen), power(B), acc(B);
    rec::Scratch<S> seg(Lt);
    rec::Scratch<C> spec(B);
    fftp::Plan<T> plan;
    // The plan is made on the seg and spec buffers, so they must exist first; every later run uses
    // these same buffers.
    if (seg && spec) {
        if constexpr (real) plan = fftp::Plan<T>(L::r2c(int(Lt), seg.get(), spec.get()));
        else plan = fftp::Plan<T>(L::c2c(int(Lt), ZAM_FFT_FORWARD, seg.get(), spec.get()));
    }
    if (!w || !power || !acc || !seg || !spec || !plan) return DAXO_STS_MEM_ALLOC_ERR;

    // A given win must hold segLen values; a null win means a rectangular window of ones.
    if (win) std::memcpy(w.get(), win, sizeof(T) * std::size_t(segLen));
    else
        for (int64_t j = 0; j < segLen; ++j) w.get()[j] = T(1);
    for (int64_t j = segLen; j < wlen; ++j) w.get()[j] = T(0);
    // u is the mean square of the window over segLen values; the padding past segLen is not
    // included.
    const T u = energy(w.get(), segLen) / static_cast<T>(segLen);

    std::memset(acc.get(), 0, sizeof(T) * std::size_t(B));
    S* sb = seg.get();
    const T* wv = w.get();
    for (int64_t k = 0; k < K; ++k) {
        const S* x = src + k * hop;
        if (!wrapped) {
            for (int64_t j = 0; j < segLen; ++j) sb[j] = weigh(x[j], wv[j]);
        } else {
            std::memset(static_cast<void*>(sb), 0, sizeof(S) * std::size_t(Lt));
            // Blocks of Lt samples are summed into sb: segLen 10 with Lt 4 adds blocks of 4, 4 and
            // 2.
            for (int64_t b = 0; b * Lt < segLen; ++b) {
                const int64_t n = std::min<int64_t>(Lt, segLen - b * Lt);
                for (int64_t j = 0; j < n; ++j) sb[j] = weigh_add(x[b * Lt + j], wv[b * Lt + j], sb[j]);
            }
        }
        if constexpr (real) L::run_r2c(plan.get(), sb, spec.get());
        else L::run(plan.get(), sb, spec.get());
        if constexpr (std::is_same_v<T, float>) DAXOS_PowerSpectr_32fc(spec.get(), power.get(), int(B));
        else DAXOS_PowerSpectr_64fc(spec.get(), power.get(), int(B));
        // Each segment's power is added to acc, which is divided once after the loop.
        frame::for_each_binary(power.get(), acc.get(), acc.get(), B, arith::VecPartwise<T, arith::AddF>{});
    }
    // d = ((u K) segLen) 2 pi: the products in T, the factor 2 pi in double.
    const T uks = (u * static_cast<T>(K)) * static_cast<T>(segLen);
    fftp::divide(acc.get(), B, static_cast<T>(static_cast<double>(uks) * 6.283185307179586));
    if constexpr (real) {
        const int64_t inner = (Lt - 1) / 2;
        // Doubles bins 1..(Lt-1)/2 of the one-sided result: Lt 8 doubles bins 1..3 and keeps bin 0
        // and bin 4, Lt 7 doubles bins 1..3, all but bin 0.
        if (inner > 0) frame::for_each_unary(acc.get() + 1, acc.get() + 1, inner, arith::VecConst<T, arith::MulF>{T(2)});
    }
    // dst receives B values: Lt/2 + 1 for real input, Lt for complex input.
    std::memcpy(dst, acc.get(), sizeof(T) * std::size_t(B));
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::pwelch_detail

extern "C" {

DaxoStatus DAXOS_Pwelch_32f(const float* src, const float* win, float* dst, int srcLen, int nfft, int segLen, double overlap) { return daxo::sig::pwelch_detail::pwelch<float>(src, win, dst, srcLen, nfft, segLen, overlap); }
DaxoStatus DAXOS_Pwelch_64f(const double* src, const double* win, double* dst, int srcLen, int nfft, int segLen, double overlap) { return daxo::sig::pwelch_detail::pwelch<double>(src, win, dst, srcLen, nfft, segLen, overlap); }
DaxoStatus DAXOS_Pwelch_32fc(const Daxo32fc* src, const float* win, float* dst, int srcLen, int nfft, int segLen, double overlap) { return daxo::sig::pwelch_detail::pwelch<float>(src, win, dst, srcLen, nfft, segLen, overlap); }
DaxoStatus DAXOS_Pwelch_64fc(const Daxo64fc* src, const double* win, double* dst, int srcLen, int nfft, int segLen, double overlap) { return daxo::sig::pwelch_detail::pwelch<double>(src, win, dst, srcLen, nfft, segLen, overlap); }

}  // extern "C"
