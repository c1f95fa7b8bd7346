// The loops of every stage kernel, written once over the butterfly.
//
// A butterfly B provides `static constexpr int radix` and
//     template <class V> static void run(V* x)
// which replaces the radix inputs x[0 … F-1] (already multiplied by their
// twiddles) by the outputs y[0 … F-1] of the length-F DFT of B's direction.
// A radix only adds its butterfly (and constants); the loops, the index map,
// the twiddle handling and the vector grouping live here.
//
// V is a vector of complex values (see cvec.h): VW the wide vector of the
// contiguous kernels (two positions or two groups per 128-bit register in
// the float build, one complex double in the double build), VN the narrow
// vector of one complex value, VP the pair vector (one 16-byte position of
// two interleaved transforms).
#pragma once

#include <cstdint>

#include "fft/kernels/cvec.h"
#include "fft/stage.h"

namespace stage_frame {

template <class B, class V>
inline void butterfly_plain(const fft_complex* src, int64_t in_step, fft_complex* dst, int64_t out_step)
{
    V x[B::radix];
    for (int p = 0; p < B::radix; ++p) x[p] = V::load(src + p * in_step);
    B::run(x);
    for (int q = 0; q < B::radix; ++q) V::store(dst + q * out_step, x[q]);
}

template <class B, class V>
inline void butterfly_twiddled(const fft_complex* src, int64_t in_step, fft_complex* dst,
                               int64_t out_step, const V* w)
{
    V x[B::radix];
    x[0] = V::load(src);
    for (int p = 1; p < B::radix; ++p) x[p] = V::twiddle(V::load(src + p * in_step), w[p - 1]);
    B::run(x);
    for (int q = 0; q < B::radix; ++q) V::store(dst + q * out_step, x[q]);
}

// Positions k < m of one untwiddled group with unit strides: VW::lanes
// adjacent positions per vector, then a narrow tail.
template <class B, class VW, class VN>
inline void contig_positions(const fft_complex* src, fft_complex* dst, int64_t m, int64_t out_step)
{
    int64_t k = 0;
    for (; k + VW::lanes <= m; k += VW::lanes) butterfly_plain<B, VW>(src + k, m, dst + k, out_step);
    for (; k < m; ++k) butterfly_plain<B, VN>(src + k, m, dst + k, out_step);
}

// First stage (D = 1, no twiddles), unit strides.
template <class B, class VW, class VN>
void first_contig(const StageDescriptor* st, const fft_complex* src, fft_complex* dst)
{
    const int64_t m = static_cast<int64_t>(st->remaining);
    contig_positions<B, VW, VN>(src, dst, m, m);
}

// First stage, any strides; V is the narrow vector (strided layout) or the
// pair vector (pair layout): one position per vector either way.
template <class B, class V>
void first_strided(const StageDescriptor* st, const fft_complex* src, fft_complex* dst)
{
    const int64_t m = static_cast<int64_t>(st->remaining);
    const int64_t is = st->istride, os = st->ostride;
    for (int64_t k = 0; k < m; ++k) butterfly_plain<B, V>(src + k * is, m * is, dst + k * os, m * os);
}

// Middle stage, unit strides.  Group 0's twiddles are all 1: it runs like a
// first stage and its table entries are never read.  A count of groups or
// positions below one writes nothing.  Every other group loads
// its F-1 twiddles once, broadcast to all lanes, and reuses them for all k.
template <class B, class VW, class VN>
void middle_contig(const StageDescriptor* st, const fft_complex* src, fft_complex* dst)
{
    constexpr int F = B::radix;
    const int64_t m = static_cast<int64_t>(st->remaining);
    const int64_t D = static_cast<int64_t>(st->prior);
    if (D < 1 || m < 1) return;
    const int64_t out_step = D * m;
    contig_positions<B, VW, VN>(src, dst, m, out_step);
    for (int64_t j = 1; j < D; ++j) {
        const fft_complex* tw = st->twiddles + j * (F - 1);
        VW ww[F - 1];
        VN wn[F - 1];
        for (int p = 0; p < F - 1; ++p) {
            ww[p] = VW::broadcast(tw + p);
            wn[p] = VN::broadcast(tw + p);
        }
        const fft_complex* s = src + j * F * m;
        fft_complex* d = dst + j * m;
        int64_t k = 0;
        for (; k + VW::lanes <= m; k += VW::lanes) butterfly_twiddled<B, VW>(s + k, m, d + k, out_step, ww);
        for (; k < m; ++k) butterfly_twiddled<B, VN>(s + k, m, d + k, out_step, wn);
    }
}

// Middle stage, pair layout: one position of both transforms per vector,
// each twiddle applied to both.
template <class B, class VP>
void middle_pair(const StageDescriptor* st, const fft_complex* src, fft_complex* dst)
{
    constexpr int F = B::radix;
    const int64_t m = static_cast<int64_t>(st->remaining);
    const int64_t D = static_cast<int64_t>(st->prior);
    const int64_t is = st->istride, os = st->ostride;
    if (D < 1 || m < 1) return;
    const int64_t out_step = D * m * os;
    for (int64_t k = 0; k < m; ++k) butterfly_plain<B, VP>(src + k * is, m * is, dst + k * os, out_step);
    for (int64_t j = 1; j < D; ++j) {
        const fft_complex* tw = st->twiddles + j * (F - 1);
        VP w[F - 1];
        for (int p = 0; p < F - 1; ++p) w[p] = VP::broadcast(tw + p);
        for (int64_t k = 0; k < m; ++k)
            butterfly_twiddled<B, VP>(src + (j * F * m + k) * is, m * is, dst + (j * m + k) * os, out_step, w);
    }
}

// Last stage (m = 1), unit strides.  Every group is multiplied, group 0
// included.  A two-lane VW takes groups j, j+1 together: input p of both
// groups gathered into one vector, the interleaved table giving both groups'
// twiddles in one load, outputs q of both groups adjacent in dst.  An odd
// last group (and every group of a one-lane VW) reads the plain layout.
template <class B, class VW, class VN>
void last_contig(const StageDescriptor* st, const fft_complex* src, fft_complex* dst)
{
    constexpr int F = B::radix;
    const int64_t D = static_cast<int64_t>(st->prior);
    int64_t j = 0;
    if constexpr (VW::lanes == 2) {
        for (; j + 1 < D; j += 2) {
            const fft_complex* tw = st->twiddles + j * (F - 1);
            VW x[F];
            x[0] = VW::load_split(src + j * F, src + (j + 1) * F);
            for (int p = 1; p < F; ++p)
                x[p] = VW::twiddle(VW::load_split(src + j * F + p, src + (j + 1) * F + p),
                                   VW::load(tw + 2 * (p - 1)));
            // Group 0 (and every group) is multiplied by its table entries:
            // input 0 has no twiddle by definition (w(j, 0) = 1).
            B::run(x);
            for (int q = 0; q < F; ++q) VW::store(dst + q * D + j, x[q]);
        }
    }
    const auto narrow_group = [&](int64_t g) {
        const fft_complex* tw = st->twiddles + g * (F - 1);
        VN w[F - 1];
        for (int p = 0; p < F - 1; ++p) w[p] = VN::load(tw + p);
        butterfly_twiddled<B, VN>(src + g * F, 1, dst + g, D, w);
    };
    if constexpr (VW::lanes == 2) {
        // At most the odd last group is left.
        if (j < D) narrow_group(j);
    } else {
        for (; j < D; ++j) narrow_group(j);
    }
}

// Last stage, any strides (VN) or pair layout (VP): plain twiddles, one group
// per step, each twiddle applied to every lane.
template <class B, class V>
void last_strided(const StageDescriptor* st, const fft_complex* src, fft_complex* dst)
{
    constexpr int F = B::radix;
    const int64_t D = static_cast<int64_t>(st->prior);
    const int64_t is = st->istride, os = st->ostride;
    for (int64_t j = 0; j < D; ++j) {
        const fft_complex* tw = st->twiddles + j * (F - 1);
        V w[F - 1];
        for (int p = 0; p < F - 1; ++p) w[p] = V::broadcast(tw + p);
        butterfly_twiddled<B, V>(src + j * F * is, is, dst + j * os, D * os, w);
    }
}

// The kernel of butterfly B for one kind and layout: what every generated
// stage kernel instantiates.
template <class B, StageKernelKind Kind>
inline void run_stage(const StageDescriptor* st, const fft_complex* src, fft_complex* dst)
{
    using cvec::Narrow;
    using cvec::Wide;
    if constexpr (Kind == STAGE_FIRST_CONTIG)
        first_contig<B, Wide, Narrow>(st, src, dst);
    else if constexpr (Kind == STAGE_FIRST_STRIDED)
        first_strided<B, Narrow>(st, src, dst);
    else if constexpr (Kind == STAGE_MIDDLE_CONTIG)
        middle_contig<B, Wide, Narrow>(st, src, dst);
    else if constexpr (Kind == STAGE_LAST_CONTIG)
        last_contig<B, Wide, Narrow>(st, src, dst);
    else if constexpr (Kind == STAGE_LAST_STRIDED)
        last_strided<B, Narrow>(st, src, dst);
#if !DAXO_FFT_DOUBLE
    else if constexpr (Kind == STAGE_FIRST_PAIR)
        first_strided<B, cvec::Pair>(st, src, dst);
    else if constexpr (Kind == STAGE_MIDDLE_PAIR)
        middle_pair<B, cvec::Pair>(st, src, dst);
    else if constexpr (Kind == STAGE_LAST_PAIR)
        last_strided<B, cvec::Pair>(st, src, dst);
#endif
    else
        static_assert(Kind != Kind, "no such kernel kind in this build");
}

}  // namespace stage_frame
