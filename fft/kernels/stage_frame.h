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
// the float build, one complex double in the double build; twice that in a
// register pair for the power-of-two radices where that is one register:
// cvec::WideOf), VN the narrow vector of one complex value, VP the pair
// vector (one 16-byte position of two interleaved transforms).
#pragma once

#include <cstdint>

#include "fft/kernels/cvec.h"
#include "fft/stage.h"
#include "platform/cache.h"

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

// Rows in one level-1 set.  A stage reads F rows `step` elements apart
// and writes F rows another step apart.  When a step is a multiple of the
// cache's way size (platform/cache.h) every row of that side falls into one
// set (or a few), and more rows than the set has ways evict each line
// between the neighbouring positions that share it: every access misses.
// Such a stage runs in line blocks: one 64-byte line of each conflicting
// row is copied with whole registers, the butterflies of those positions
// run between buffers, and the outputs leave line by line, so that each
// line of the arrays is touched in one burst.  The butterflies and their
// arithmetic are the ones of the plain loops.
inline constexpr int64_t kLineElements = static_cast<int64_t>(sv::kCacheLineBytes / sizeof(fft_complex));
// Positions (or groups) per block: up to four lines of every row, fewer
// when the count is not a multiple of that (it is one of a line).
inline constexpr int64_t kBlockElements = 4 * kLineElements;

inline int64_t block_width(int64_t count)
{
    int64_t w = kBlockElements;
    while (count % w != 0) w /= 2;
    return w;
}

// Whether F rows `step` elements apart overfill a level-1 set.  Such a step
// is a whole number of lines.
inline bool rows_conflict(int64_t F, int64_t step)
{
    const uint64_t bytes = static_cast<uint64_t>(step) * sizeof(fft_complex);
    if (bytes == 0) return false;
    const uint64_t low = bytes & (~bytes + 1);  // largest power of two dividing the step
    if (low < sv::kCacheLineBytes) return false;  // neighbouring rows in other sets
    const uint64_t sets = low >= sv::kL1WayBytes ? 1 : sv::kL1WayBytes / low;
    return (static_cast<uint64_t>(F) + sets - 1) / sets > sv::kL1Ways;
}

// The radices whose contiguous stages may run in line blocks: the largest
// radix of the power-of-two plans, whose strides are the ones that land on
// whole multiples of the way size.
inline constexpr bool line_blocked(int F)
{
    return F == 16;
}

// w complex values (whole lines), copied with whole 128-bit registers.
inline void copy_lines(fft_complex* dst, const fft_complex* src, int64_t w)
{
    constexpr int64_t per = 16 / static_cast<int64_t>(sizeof(fft_real));
    const fft_real* s = &src->re;
    fft_real* d = &dst->re;
    for (int64_t i = 0; i < 2 * w; i += per) sv::store(d + i, sv::load(s + i));
}

// Positions k < count of one group, input rows in_step and output rows
// out_step apart; VW::lanes adjacent positions per vector, then a narrow
// tail (a four-lane VW leaves the rest to its two-lane half first).
// Twiddled: inputs p >= 1 multiplied by tw[p - 1], broadcast once to all
// lanes and reused for every k.
template <class B, class VW, class VN, bool Twiddled>
inline void positions(const fft_complex* src, int64_t in_step, fft_complex* dst, int64_t out_step, int64_t count,
                      const fft_complex* tw)
{
    int64_t k = 0;
    if constexpr (VW::lanes > 2) {
        if constexpr (Twiddled) {
            constexpr int F = B::radix;
            VW ww[F - 1];
            for (int p = 0; p < F - 1; ++p) ww[p] = VW::broadcast(tw + p);
            for (; k + VW::lanes <= count; k += VW::lanes)
                butterfly_twiddled<B, VW>(src + k, in_step, dst + k, out_step, ww);
        } else {
            for (; k + VW::lanes <= count; k += VW::lanes) butterfly_plain<B, VW>(src + k, in_step, dst + k, out_step);
        }
        if (k < count)
            positions<B, cvec::HalfOf<VW>, VN, Twiddled>(src + k, in_step, dst + k, out_step, count - k, tw);
    } else if constexpr (Twiddled) {
        constexpr int F = B::radix;
        VW ww[F - 1];
        VN wn[F - 1];
        for (int p = 0; p < F - 1; ++p) {
            ww[p] = VW::broadcast(tw + p);
            wn[p] = VN::broadcast(tw + p);
        }
        for (; k + VW::lanes <= count; k += VW::lanes)
            butterfly_twiddled<B, VW>(src + k, in_step, dst + k, out_step, ww);
        for (; k < count; ++k) butterfly_twiddled<B, VN>(src + k, in_step, dst + k, out_step, wn);
    } else {
        (void)tw;
        for (; k + VW::lanes <= count; k += VW::lanes) butterfly_plain<B, VW>(src + k, in_step, dst + k, out_step);
        for (; k < count; ++k) butterfly_plain<B, VN>(src + k, in_step, dst + k, out_step);
    }
}

// The same loop kept out of line: the plain and the line-block paths of a
// blocked radix share this one copy.
template <class B, class VW, class VN, bool Twiddled>
[[gnu::noinline]] void positions_outlined(const fft_complex* src, int64_t in_step, fft_complex* dst, int64_t out_step,
                                          int64_t count, const fft_complex* tw)
{
    positions<B, VW, VN, Twiddled>(src, in_step, dst, out_step, count, tw);
}

template <class B, class VW, class VN, bool Twiddled, bool Blocks>
inline void run_positions(const fft_complex* src, int64_t in_step, fft_complex* dst, int64_t out_step, int64_t count,
                          const fft_complex* tw)
{
    if constexpr (Blocks)
        positions_outlined<B, VW, VN, Twiddled>(src, in_step, dst, out_step, count, tw);
    else
        positions<B, VW, VN, Twiddled>(src, in_step, dst, out_step, count, tw);
}

// First stage in line blocks: both sides have the step m, a whole number
// of lines.
template <class B, class VW, class VN>
[[gnu::noinline]] void first_blocked(const fft_complex* src, fft_complex* dst, int64_t m)
{
    constexpr int F = B::radix;
    alignas(64) fft_complex ib[F * kBlockElements] = {};  // zeroed once per stage: the compiler cannot tell that the copies fill it
    alignas(64) fft_complex ob[F * kBlockElements];
    const int64_t w = block_width(m);
    for (int64_t k = 0; k < m; k += w) {
        for (int p = 0; p < F; ++p) copy_lines(ib + p * w, src + p * m + k, w);
        positions_outlined<B, VW, VN, false>(ib, w, ob, w, w, nullptr);
        for (int q = 0; q < F; ++q) copy_lines(dst + q * m + k, ob + q * w, w);
    }
}

// First stage (D = 1, no twiddles), unit strides.  Blocks: the radix may
// run in line blocks (the stage kernels of a line_blocked radix; never the
// single-transform kernels, whose buffers are a few lines).
template <class B, class VW, class VN, bool Blocks = false>
void first_contig(const StageDescriptor* st, const fft_complex* src, fft_complex* dst)
{
    const int64_t m = static_cast<int64_t>(st->remaining);
    if constexpr (Blocks) {
        if (rows_conflict(B::radix, m)) {
            first_blocked<B, VW, VN>(src, dst, m);
            return;
        }
    }
    run_positions<B, VW, VN, false, Blocks>(src, m, dst, m, m, nullptr);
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

// Middle stage in line blocks: the output rows (D·m apart) overfill a set;
// m is a whole number of lines.  The input rows are read in place (m apart,
// they overfill a set only for steps of a whole way, past the lengths that
// the plans give radix 16).
template <class B, class VW, class VN>
[[gnu::noinline]] void middle_blocked(const StageDescriptor* st, const fft_complex* src, fft_complex* dst,
                                      int64_t m, int64_t D)
{
    constexpr int F = B::radix;
    alignas(64) fft_complex ob[F * kBlockElements];
    const int64_t out_step = D * m, w = block_width(m);
    for (int64_t j = 0; j < D; ++j) {
        const fft_complex* s = src + j * F * m;
        fft_complex* d = dst + j * m;
        for (int64_t k = 0; k < m; k += w) {
            if (j == 0)
                positions_outlined<B, VW, VN, false>(s + k, m, ob, w, w, nullptr);
            else
                positions_outlined<B, VW, VN, true>(s + k, m, ob, w, w, st->twiddles + j * (F - 1));
            for (int q = 0; q < F; ++q) copy_lines(d + q * out_step + k, ob + q * w, w);
        }
    }
}

// Middle stage, unit strides.  Group 0's twiddles are all 1: it runs like a
// first stage and its table entries are never read.  A count of groups or
// positions below one writes nothing.  Every other group loads
// its F-1 twiddles once, broadcast to all lanes, and reuses them for all k.
template <class B, class VW, class VN, bool Blocks = false>
void middle_contig(const StageDescriptor* st, const fft_complex* src, fft_complex* dst)
{
    constexpr int F = B::radix;
    const int64_t m = static_cast<int64_t>(st->remaining);
    const int64_t D = static_cast<int64_t>(st->prior);
    if (D < 1 || m < 1) return;
    const int64_t out_step = D * m;
    if constexpr (Blocks) {
        if (m % kLineElements == 0 && rows_conflict(F, out_step)) {
            middle_blocked<B, VW, VN>(st, src, dst, m, D);
            return;
        }
    }
    run_positions<B, VW, VN, false, Blocks>(src, m, dst, out_step, m, nullptr);
    for (int64_t j = 1; j < D; ++j)
        run_positions<B, VW, VN, true, Blocks>(src + j * F * m, m, dst + j * m, out_step, m,
                                               st->twiddles + j * (F - 1));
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

// Groups j <= g < end of a last stage (m = 1), unit strides; the outputs q
// of group g go to d + q·d_step + (g - j0).  Every group is multiplied,
// group 0 included.  A VW of two (four) lanes takes groups g, g+1 (… g+3)
// together: input p of those groups gathered into one vector, the table
// interleaved pair by pair giving their twiddles in one (two) loads, outputs
// q of those groups adjacent; a four-lane VW leaves the remaining groups to
// its two-lane half.  An odd last group (and every group of a one-lane VW)
// reads the plain layout.
template <class B, class VW, class VN>
inline void last_groups(const fft_complex* twiddles, const fft_complex* src, int64_t j, int64_t end, int64_t j0,
                        fft_complex* d, int64_t d_step)
{
    constexpr int F = B::radix;
    if constexpr (VW::lanes >= 2) {
        for (; j + (VW::lanes - 1) < end; j += VW::lanes) {
            const fft_complex* tw = twiddles + j * (F - 1);
            VW x[F];
            if constexpr (VW::lanes == 4) {
                // Inputs two by two: the groups' rows read whole, then
                // exchanged (F is even).
                for (int p = 0; p < F; p += 2)
                    VW::load_split_two(src + j * F + p, src + (j + 1) * F + p, x[p], x[p + 1]);
                for (int p = 1; p < F; ++p) x[p] = VW::twiddle(x[p], VW::load_paired(tw + 2 * (p - 1), 2 * (F - 1)));
            } else {
                x[0] = VW::load_split(src + j * F, src + (j + 1) * F);
                for (int p = 1; p < F; ++p)
                    x[p] = VW::twiddle(VW::load_split(src + j * F + p, src + (j + 1) * F + p),
                                       VW::load_paired(tw + 2 * (p - 1), 2 * (F - 1)));
            }
            // Group 0 (and every group) is multiplied by its table entries:
            // input 0 has no twiddle by definition (w(j, 0) = 1).
            B::run(x);
            for (int q = 0; q < F; ++q) VW::store(d + q * d_step + (j - j0), x[q]);
        }
    }
    if constexpr (VW::lanes > 2) {
        if (j < end) last_groups<B, cvec::HalfOf<VW>, VN>(twiddles, src, j, end, j0, d, d_step);
    } else {
        const auto narrow_group = [&](int64_t g) {
            const fft_complex* tw = twiddles + g * (F - 1);
            VN w[F - 1];
            for (int p = 0; p < F - 1; ++p) w[p] = VN::load(tw + p);
            butterfly_twiddled<B, VN>(src + g * F, 1, d + (g - j0), d_step, w);
        };
        if constexpr (VW::lanes == 2) {
            // At most the odd last group is left.
            if (j < end) narrow_group(j);
        } else {
            for (; j < end; ++j) narrow_group(j);
        }
    }
}

template <class B, class VW, class VN>
[[gnu::noinline]] void last_groups_outlined(const fft_complex* twiddles, const fft_complex* src, int64_t j,
                                            int64_t end, int64_t j0, fft_complex* d, int64_t d_step)
{
    last_groups<B, VW, VN>(twiddles, src, j, end, j0, d, d_step);
}

// Last stage in line blocks: the output rows (D apart) overfill a set; the
// input is read in order.  A block of groups at a time through a buffer.
template <class B, class VW, class VN>
[[gnu::noinline]] void last_blocked(const StageDescriptor* st, const fft_complex* src, fft_complex* dst, int64_t D)
{
    constexpr int F = B::radix;
    alignas(64) fft_complex ob[F * kBlockElements];
    const int64_t w = block_width(D);
    for (int64_t j = 0; j < D; j += w) {
        last_groups_outlined<B, VW, VN>(st->twiddles, src, j, j + w, j, ob, w);
        for (int q = 0; q < F; ++q) copy_lines(dst + q * D + j, ob + q * w, w);
    }
}

// Last stage (m = 1), unit strides: the groups in order.
template <class B, class VW, class VN, bool Blocks = false>
void last_contig(const StageDescriptor* st, const fft_complex* src, fft_complex* dst)
{
    const int64_t D = static_cast<int64_t>(st->prior);
    if constexpr (Blocks) {
        if (rows_conflict(B::radix, D))
            last_blocked<B, VW, VN>(st, src, dst, D);
        else
            last_groups_outlined<B, VW, VN>(st->twiddles, src, 0, D, 0, dst, D);
    } else {
        last_groups<B, VW, VN>(st->twiddles, src, 0, D, 0, dst, D);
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
    using Wide = cvec::WideOf<B::radix>;
    constexpr bool blocks = line_blocked(B::radix);
    if constexpr (Kind == STAGE_FIRST_CONTIG)
        first_contig<B, Wide, Narrow, blocks>(st, src, dst);
    else if constexpr (Kind == STAGE_FIRST_STRIDED)
        first_strided<B, Narrow>(st, src, dst);
    else if constexpr (Kind == STAGE_MIDDLE_CONTIG)
        middle_contig<B, Wide, Narrow, blocks>(st, src, dst);
    else if constexpr (Kind == STAGE_LAST_CONTIG)
        last_contig<B, Wide, Narrow, blocks>(st, src, dst);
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
