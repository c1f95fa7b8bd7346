// Single-transform kernels: one whole complex DFT of a fixed length in one
// call, for the 26 lengths of direct_kernel_table.
//
// A kernel writes X_k = Σ_j x_j·e^(s·2πi·jk/n) (s = -1 forward, +1 backward,
// unnormalised) for element j at in + j·is_bytes and output k at
// out + k·os_bytes.  It reads its whole input before it writes any output,
// so in == out (in place) and any other overlap work.  Three layouts:
//   contiguous  unit strides; the byte strides are not read
//   strided     any byte strides (multiples of the element size, of any sign)
//   pair        float build only: each position holds element j of two
//               adjacent transforms (16 bytes), computed side by side
// Straight-line kernels (2 … 13, 16, 17, 19, 23, 29, 31, 37) need nothing
// else; the two-pass kernels (30, 32, 60, 64, 120, 128, 256 = L·M) also read
// the stage table of radix M with L groups and remaining length 1 that the
// solver builds for them: interleaved for the float build's contiguous
// kernels, plain otherwise.  No kernel reads `self`.
#pragma once

#include <cstdint>

#include "fft/plan.h"

using DirectKernelFn = void (*)(fft_complex* out, const fft_complex* in, int64_t is_bytes, int64_t os_bytes,
                                const fft_complex* twiddles, const void* self);

// One row of the table: the kernels of length n, by direction and layout.
// The pair columns are NULL in the double build.
struct DirectKernelEntry {
    uint64_t n;
    DirectKernelFn contig_fwd;
    DirectKernelFn contig_bwd;
    DirectKernelFn strided_fwd;
    DirectKernelFn strided_bwd;
    DirectKernelFn pair_fwd;
    DirectKernelFn pair_bwd;
};
static_assert(sizeof(DirectKernelEntry) == 56);

inline constexpr int kDirectKernelRows = 26;

// Rows in a fixed order (searched from the first by n): 2, 3, 4, 5, 6, 7, 8,
// 9, 10, 11, 12, 13, 16, 17, 19, 32, 64, 128, 256, 30, 60, 120, 23, 29, 31, 37.
extern const DirectKernelEntry direct_kernel_table[kDirectKernelRows];
