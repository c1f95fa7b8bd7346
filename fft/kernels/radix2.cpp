// Radix-2 stage kernels.  The butterfly has no constant: y0 = x0 + t,
// y1 = x0 - t with t = x1 (already multiplied by its twiddle where the stage
// has one).  The twiddle tables carry the direction, so the backward kernels
// are the forward ones.
#include "fft/kernels/stage_frame.h"
#include "fft/kernels/stage_kernels.h"

namespace {

// Works in place on x[0] and x[1]. For example, x0 = 3 and x1 = 1 give 4 and 2.
struct Radix2 {
    static constexpr int radix = 2;
    template <class V>
    static void run(V* x)
    {
        // Both inputs are read first, because x[0] is overwritten before x[1] is formed.
        const V a = x[0], t = x[1];
        x[0] = V::add(a, t);
        x[1] = V::sub(a, t);
    }
};

using namespace stage_frame;
using cvec::Narrow;
using cvec::Wide;

}  // namespace

// Blocks is left at its default, so this stage never takes the line-block path. m = st->remaining
// sets both the row step and the position count.
void stage_first_r2_fwd_contig(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    first_contig<Radix2, Wide, Narrow>(st, s, d);
}

// A first stage has no twiddles, so backward runs exactly like forward.
void stage_first_r2_bwd_contig(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    first_contig<Radix2, Wide, Narrow>(st, s, d);
}

// Uses st->istride and st->ostride, with one position per Narrow vector.
void stage_first_r2_fwd_strided(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    first_strided<Radix2, Narrow>(st, s, d);
}

void stage_first_r2_bwd_strided(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    first_strided<Radix2, Narrow>(st, s, d);
}

// Group 0 runs untwiddled; group j ≥ 1 reads the single entry twiddles + j, since F - 1 = 1.
// Returns at once if prior or remaining is below 1.
void stage_middle_r2_fwd_contig(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    middle_contig<Radix2, Wide, Narrow>(st, s, d);
}

void stage_middle_r2_bwd_contig(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    middle_contig<Radix2, Wide, Narrow>(st, s, d);
}

// Every group is multiplied, group 0 included. The two-lane Wide vector reads the table
// interleaved pair by pair.
void stage_last_r2_fwd_contig(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    last_contig<Radix2, Wide, Narrow>(st, s, d);
}

void stage_last_r2_bwd_contig(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    last_contig<Radix2, Wide, Narrow>(st, s, d);
}

void stage_last_r2_fwd_strided(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    last_strided<Radix2, Narrow>(st, s, d);
}

void stage_last_r2_bwd_strided(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    last_strided<Radix2, Narrow>(st, s, d);
}

#if !DAXO_FFT_DOUBLE
// Float build only: each vector holds one position of two adjacent transforms.
void stage_first_r2_fwd_pair(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    first_strided<Radix2, cvec::Pair>(st, s, d);
}

void stage_first_r2_bwd_pair(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    first_strided<Radix2, cvec::Pair>(st, s, d);
}

// Each group's twiddle is broadcast so both transforms get it.
void stage_middle_r2_fwd_pair(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    middle_pair<Radix2, cvec::Pair>(st, s, d);
}

void stage_middle_r2_bwd_pair(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    middle_pair<Radix2, cvec::Pair>(st, s, d);
}

void stage_last_r2_fwd_pair(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    last_strided<Radix2, cvec::Pair>(st, s, d);
}

void stage_last_r2_bwd_pair(const StageDescriptor* st, const fft_complex* s, fft_complex* d)
{
    last_strided<Radix2, cvec::Pair>(st, s, d);
}

#endif
