// conv_common.h - what the convolution and correlation records share: the
// FFT length rule, the method choice values, the record layout of both
// families and the lane-masked block of consecutive outputs.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "daxo_signal.h"
#include "platform/simd.h"
#include "signal/common/fft_plan.h"
#include "signal/common/record.h"

// Convolution record: the method chosen at Init and, for the FFT method, the
// buffers and plans of one transform length. The direct method keeps only the
// edge array (the ends of the longer source beside zeros).
struct DaxoConvSpec {
    daxo::sig::rec::Header hdr;
    int32_t method;  // 0 direct, 1 FFT
    int32_t fftLen;
    void* work;       // T[fftLen] (FFT) or T[4 * (block - 1)] (direct)
    void* spectrum1;  // complex[fftLen / 2 + 1]
    void* spectrum2;
    void* planForward;
    void* planInverse;
};

// Correlation record (auto and cross, real and complex). Real forms use
// spectrum1/spectrum2, complex forms work2.
struct DaxoCorrSpec {
    daxo::sig::rec::Header hdr;
    int32_t method;
    int32_t lagCount;  // auto: min(dstLen, srcLen); cross: the valid lag count (may be <= 0)
    int32_t fftLen;
    void* work;
    void* work2;
    void* spectrum1;
    void* spectrum2;
    void* planForward;
    void* planInverse;
};

namespace daxo::sig::convc {

enum Method : int32_t { kDirect = 0, kFft = 1 };

// FFT length of a linear result of n elements: 1 for n = 1, else the smallest
// power of two at least n.
constexpr int64_t fft_len(int64_t n) noexcept {
    if (n <= 1) return 1;
    int64_t p = 2;
    while (p < n) p *= 2;
    return p;
}

// Lanes of one register and the N = 4 registers of a block of outputs.
template <class T> struct Block {
    using M = simd::mask_t<T>;
    static constexpr int L = simd::Vec<T>::lanes;
    static constexpr int N = 4 * L;
    static constexpr int E = N - 1;       // elements of each end kept in the edge array
    static constexpr int kEdge = 4 * E;   // 60 floats, 28 doubles
    // N zero masks, N full masks, N zero masks: a run of N starting at N - a
    // selects lanes l >= a, one starting at 2N - 1 - b selects lanes l <= b.
    static constexpr std::array<M, 3 * N> tab = [] {
        std::array<M, 3 * N> t{};
        for (int i = N; i < 2 * N; ++i) t[i] = ~M(0);
        return t;
    }();
};

// Edge array of v (nv >= N): [v[nv-E .. nv-1], E zeros, E zeros, v[0 .. E-1]].
template <class T> inline void fill_edge(const T* v, int64_t nv, T* edge) noexcept {
    constexpr int E = Block<T>::E;
    std::memcpy(edge, v + nv - E, sizeof(T) * E);
    std::fill(edge + E, edge + 3 * E, T(0));
    std::memcpy(edge + 3 * E, v, sizeof(T) * E);
}

// The N consecutive outputs out[l] = sum over b of B[b] * V[j + l - b], each
// lane a chain of fused multiply-adds from +0 over the valid b in increasing
// order of the first source's index: b ascending when B is the first source,
// descending when B is the second. Lanes whose V index falls outside V take
// no step at all (a select), so every lane equals the scalar chain.
// V has nv >= N elements and `edge` its edge array.
template <class T>
inline void block_outputs(const T* B, int64_t nb, const T* V, int64_t nv, const T* edge, int64_t j,
                          bool ascending, T* out) noexcept {
    using K = Block<T>;
    constexpr int L = K::L, N = K::N, E = K::E;
    simd::Vec<T> acc[4] = {simd::zero<T>(), simd::zero<T>(), simd::zero<T>(), simd::zero<T>()};
    const int64_t blo = std::max<int64_t>(0, j - nv + 1), bhi = std::min<int64_t>(j + N - 1, nb - 1);
    const int64_t ilo = std::max<int64_t>(blo, j - nv + N), ihi = std::min<int64_t>(bhi, j);
    auto inner = [&](int64_t b) {
        const auto x = simd::dup(B[b]);
        const T* p = V + (j - b);
        for (int q = 0; q < 4; ++q) acc[q] = simd::fmla(acc[q], x, simd::load(p + q * L));
    };
    auto masked = [&](int64_t b) {
        const int64_t o = j - b;
        const T* p;
        const typename K::M* m;
        if (o < 0) {
            p = edge + 3 * E + o;
            m = K::tab.data() + N + o;
        } else {
            p = edge + (o - (nv - E));
            m = K::tab.data() + (2 * N - nv + o);
        }
        const auto x = simd::dup(B[b]);
        for (int q = 0; q < 4; ++q)
            acc[q] = simd::bsl(simd::load(m + q * L), simd::fmla(acc[q], x, simd::load(p + q * L)), acc[q]);
    };
    if (ilo > ihi) {
        if (ascending)
            for (int64_t b = blo; b <= bhi; ++b) masked(b);
        else
            for (int64_t b = bhi; b >= blo; --b) masked(b);
    } else if (ascending) {
        for (int64_t b = blo; b < ilo; ++b) masked(b);
        for (int64_t b = ilo; b <= ihi; ++b) inner(b);
        for (int64_t b = ihi + 1; b <= bhi; ++b) masked(b);
    } else {
        for (int64_t b = bhi; b > ihi; --b) masked(b);
        for (int64_t b = ihi; b >= ilo; --b) inner(b);
        for (int64_t b = ilo - 1; b >= blo; --b) masked(b);
    }
    for (int q = 0; q < 4; ++q) simd::store(out + q * L, acc[q]);
}

// One output of the full convolution as the scalar chain: fused steps in
// increasing k from +0.
template <class T>
inline T scalar_output(const T* s1, int64_t len1, const T* s2, int64_t len2, int64_t n) noexcept {
    const int64_t klo = std::max<int64_t>(0, n - len2 + 1), khi = std::min<int64_t>(n, len1 - 1);
    T acc = T(0);
    for (int64_t k = klo; k <= khi; ++k) acc = std::fma(s1[k], s2[n - k], acc);
    return acc;
}

// Outputs n0 .. n1 - 1 of the full convolution into out[0 ..], zero where n
// lies outside [0, len1 + len2 - 2]. Blocks of N outputs share every load of
// the longer source (when it has at least N elements); the rest are single
// chains. edge: room for Block<T>::kEdge elements.
template <class T>
inline void convolve_range(const T* s1, int64_t len1, const T* s2, int64_t len2, int64_t n0, int64_t n1, T* out,
                           T* edge) noexcept {
    constexpr int N = Block<T>::N;
    const int64_t total = len1 + len2 - 1;
    const int64_t a = std::clamp<int64_t>(0, n0, n1), z = std::clamp<int64_t>(total, a, n1);
    std::fill(out, out + (a - n0), T(0));
    std::fill(out + (z - n0), out + (n1 - n0), T(0));
    int64_t n = a;
    const bool first_long = len1 > len2;
    const T* V = first_long ? s1 : s2;
    const int64_t nv = first_long ? len1 : len2;
    if (nv >= N) {
        fill_edge(V, nv, edge);
        const T* B = first_long ? s2 : s1;
        const int64_t nb = first_long ? len2 : len1;
        for (; n + N <= z; n += N) block_outputs(B, nb, V, nv, edge, n, !first_long, out + (n - n0));
    }
    for (; n < z; ++n) out[n - n0] = scalar_output(s1, len1, s2, len2, n);
}

// A record of family `kind` (any precision) or NULL.
inline bool is_family(const void* spec, rec::Kind a, rec::Kind b) noexcept {
    const auto* h = static_cast<const rec::Header*>(spec);
    return h && h->magic == rec::kMagic && (h->kind == a || h->kind == b);
}

// Copies n elements of src into buf and zeroes the rest of its len elements.
template <class T> inline void place(const T* src, int64_t n, T* buf, int64_t len) noexcept {
    std::memcpy(static_cast<void*>(buf), src, sizeof(T) * std::size_t(n));
    std::memset(static_cast<void*>(buf + n), 0, sizeof(T) * std::size_t(len - n));
}

}  // namespace daxo::sig::convc
