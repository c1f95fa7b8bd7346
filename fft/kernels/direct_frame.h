// The two shapes of single-transform kernel, written once over the
// butterfly and the layout (see direct_kernels.h for the contract).
//
// Straight-line kernel: butterfly B run once over the n inputs, with the
// single-transform pools as B's constants; the contiguous one moves
// neighbouring elements two per load and store.  Two-pass kernel of n = L·M:
// pass 1 is the first-stage loop of stage_frame.h (radix L over the M
// columns, remaining length M) from the input into an n-element buffer on
// the stack, pass 2 its last-stage loop (radix M over the L rows, twiddled
// by the plan's table, L groups) from the buffer into the output.  The
// frame's loops give each layout its vector grouping: two columns, then two
// rows per vector with interleaved twiddles, in the float build's contiguous
// kernels; one column or row per vector otherwise.
#pragma once

#include <cstdint>

#include "fft/kernels/butterfly_common.h"
#include "fft/kernels/direct_kernels.h"
#include "fft/kernels/stage_frame.h"

namespace direct_frame {

enum class Layout { Contig, Strided, Pair };

inline constexpr int64_t kElementBytes = static_cast<int64_t>(sizeof(fft_complex));

// Contiguous straight-line kernel: the inputs loaded and the outputs stored
// two neighbours per access (an odd last element alone), the butterfly
// between them.
template <class B>
inline void contig_pairs(fft_complex* out, const fft_complex* in)
{
    using V = cvec::Narrow;
    constexpr int F = B::radix;
    V x[F];
    stage_bfly::static_for<0, F / 2 - 1>([&](auto K) { V::load_two(in + 2 * K, x[2 * K], x[2 * K + 1]); });
    if constexpr (F % 2 == 1) x[F - 1] = V::load(in + F - 1);
    B::run(x);
    stage_bfly::static_for<0, F / 2 - 1>([&](auto K) { V::store_two(out + 2 * K, x[2 * K], x[2 * K + 1]); });
    if constexpr (F % 2 == 1) V::store(out + F - 1, x[F - 1]);
}

// Up to radix 19 the whole kernel is one block with no call.  From radix 23
// on the butterfly holds more values than there are vector registers, and
// the compiler's own split of it (steps out of line, values on the stack)
// runs fewer instructions than one block that spills.
inline constexpr int kOneBlockRadixMax = 19;

template <class B>
[[gnu::flatten]] void straight_contig_block(fft_complex* out, const fft_complex* in, int64_t, int64_t,
                                            const fft_complex*, const void*)
{
    contig_pairs<B>(out, in);
}

template <class B>
void straight_contig_split(fft_complex* out, const fft_complex* in, int64_t, int64_t, const fft_complex*,
                           const void*)
{
    contig_pairs<B>(out, in);
}

template <class B>
constexpr DirectKernelFn straight_contig()
{
    if constexpr (B::radix <= kOneBlockRadixMax)
        return &straight_contig_block<B>;
    else
        return &straight_contig_split<B>;
}

// Strided and pair straight-line kernels: one element (one 16-byte
// position of both transforms) per access.
template <class B, Layout L>
void straight(fft_complex* out, const fft_complex* in, int64_t is_bytes, int64_t os_bytes,
              const fft_complex*, const void*)
{
    static_assert(L != Layout::Contig, "the contiguous layout has straight_contig()");
    // Byte strides are element strides times the element size: the
    // division is exact, and 64-bit whatever the stride.
    const int64_t is = is_bytes / kElementBytes, os = os_bytes / kElementBytes;
#if !DAXO_FFT_DOUBLE
    if constexpr (L == Layout::Pair) {
        stage_frame::butterfly_plain<B, cvec::Pair>(in, is, out, os);
        return;
    }
#endif
    stage_frame::butterfly_plain<B, cvec::Narrow>(in, is, out, os);
}

template <class B1, class B2, Layout L>
void two_pass(fft_complex* out, const fft_complex* in, int64_t is_bytes, int64_t os_bytes,
              const fft_complex* twiddles, const void*)
{
    constexpr int64_t Lr = B1::radix, M = B2::radix;
    constexpr int64_t inner = L == Layout::Pair ? 2 : 1;  // buffer positions, in elements
    alignas(64) fft_complex buffer[Lr * M * inner];
    StageDescriptor first{};
    first.remaining = M;
    first.prior = 1;
    first.radix = Lr;
    StageDescriptor last{};
    last.remaining = 1;
    last.prior = Lr;
    last.radix = M;
    last.twiddles = twiddles;
    if constexpr (L == Layout::Contig) {
        stage_frame::first_contig<B1, cvec::WideOf<B1::radix>, cvec::Narrow>(&first, in, buffer);
        stage_frame::last_contig<B2, cvec::WideOf<B2::radix>, cvec::Narrow>(&last, buffer, out);
    } else {
        first.istride = is_bytes / kElementBytes;
        first.ostride = inner;
        last.istride = inner;
        last.ostride = os_bytes / kElementBytes;
#if !DAXO_FFT_DOUBLE
        if constexpr (L == Layout::Pair) {
            stage_frame::first_strided<B1, cvec::Pair>(&first, in, buffer);
            stage_frame::last_strided<B2, cvec::Pair>(&last, buffer, out);
            return;
        }
#endif
        stage_frame::first_strided<B1, cvec::Narrow>(&first, in, buffer);
        stage_frame::last_strided<B2, cvec::Narrow>(&last, buffer, out);
    }
}

// The table row of one length: kernels Kernel<Backward, Layout>.
template <template <bool, Layout> class K>
constexpr DirectKernelEntry row(uint64_t n)
{
#if DAXO_FFT_DOUBLE
    return {n, K<false, Layout::Contig>::fn, K<true, Layout::Contig>::fn, K<false, Layout::Strided>::fn,
            K<true, Layout::Strided>::fn, nullptr, nullptr};
#else
    return {n,
            K<false, Layout::Contig>::fn,
            K<true, Layout::Contig>::fn,
            K<false, Layout::Strided>::fn,
            K<true, Layout::Strided>::fn,
            K<false, Layout::Pair>::fn,
            K<true, Layout::Pair>::fn};
#endif
}

}  // namespace direct_frame
