// Stage plans: a complex transform of length n = F_0·F_1·…·F_(c-1) computed as
// c self-sorting (Stockham) stages, one per radix, each run by one call of a
// stage kernel.  Also the kernel tables through which the solvers find a
// generated kernel, and the generic stage for radices without one.
#pragma once

#include <cstdint>

#include "fft/plan.h"

struct StageDescriptor;

// Runs one stage: reads src, writes dst (see StageDescriptor for the map).
using StageKernelFn = void (*)(const StageDescriptor* stage, const fft_complex* src,
                               fft_complex* dst);

// One stage.  With F = radix, D = prior, m = remaining (n = D·F·m), for every
// group j < D and position k < m the stage reads
//     x_p = src[(j·F·m + p·m + k)·istride],  p < F,
// multiplies x_p (p >= 1) by the twiddle w(j, p) = ω_n(s·p·j·m) unless this is
// the first stage, and writes the unscaled length-F DFT of sign s
//     y_q = Σ_p x_p·e^(s·2πi·pq/F)  to  dst[(q·D·m + j·m + k)·ostride].
// Chained from D = 1 to m = 1 this yields the transform in natural order.
struct StageDescriptor {
    StageKernelFn kernel;
    uint64_t remaining;      // m
    uint64_t prior;          // D
    int64_t istride;         // in complex elements
    int64_t ostride;
    const fft_complex* twiddles;  // D·(F-1) values; NULL for the first stage
    uint64_t radix;          // F
    int64_t sign;            // read only by the generic stage
};
static_assert(sizeof(StageDescriptor) == 64);

// The stages of one transform in execution order, as stored at the start of
// a plan's auxiliary block.
struct StagePlan {
    uint64_t count;
    StageDescriptor stages[1];  // `count` records
};

// Kernel kinds by stage position and data layout.  The pair layout (two
// transforms interleaved element by element, one 16-byte position each)
// exists in the float build only.  Middle stages only ever run between
// contiguous buffers, so there is no middle strided kind.
enum StageKernelKind : int {
    STAGE_FIRST_PAIR = 0,
    STAGE_FIRST_CONTIG = 1,
    STAGE_FIRST_STRIDED = 2,
    STAGE_MIDDLE_PAIR = 3,
    STAGE_MIDDLE_CONTIG = 4,
    STAGE_LAST_PAIR = 5,
    STAGE_LAST_CONTIG = 6,
    STAGE_LAST_STRIDED = 7,
};

inline constexpr int kStageRadixSlots = 37;  // slot F-1 for radix F = 1 … 37
#if DAXO_FFT_DOUBLE
// first contig, first strided, middle contig, last contig, last strided,
// each forward then backward.
inline constexpr int kStageKernelArrays = 10;
#else
// array 2·kind + direction (0 forward, 1 backward).
inline constexpr int kStageKernelArrays = 16;
#endif

extern const StageKernelFn (&stage_kernel_tables)[kStageKernelArrays][kStageRadixSlots];

// Index into stage_kernel_tables of a kind and direction in this build, or -1
// for a pair kind in the double build.
int stage_table_index(StageKernelKind kind, bool backward);

// Kernel lookups; NULL for a radix outside 1 … 37 or one without a kernel.
StageKernelFn lookup_first_stage_kernel(const FftPlan* plan, uint64_t radix);
StageKernelFn lookup_middle_stage_kernel(const FftPlan* plan, uint64_t radix);
StageKernelFn lookup_middle_stage_kernel_plain(const FftPlan* plan, uint64_t radix);
StageKernelFn lookup_last_stage_kernel(const FftPlan* plan, uint64_t radix);
StageKernelFn lookup_last_stage_kernel_plain(const FftPlan* plan, uint64_t radix);

// Largest radix the generic stage computes.  Its working storage lives on the
// stack so that execution never allocates and cannot fail; the solvers never
// hand it a larger radix.
inline constexpr uint64_t kGenericMaxRadix = 48;

// The generic stage: a direct O(F²) DFT per butterfly in the symmetric form,
// reading plain twiddles and the sign field.  Does nothing when a pointer is
// NULL or the radix is 0 or above kGenericMaxRadix.
void stage_generic(const StageDescriptor* stage, const fft_complex* src, fft_complex* dst);
#if !DAXO_FFT_DOUBLE
// Pair layout: the two interleaved transforms one after the other.
void stage_generic_pair(const StageDescriptor* stage, const fft_complex* src, fft_complex* dst);
#endif
void generic_radix_butterfly(fft_complex* dst, const fft_complex* src, const StageDescriptor* stage);
