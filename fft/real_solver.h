// Plan-building helpers shared by the real-data solvers: checked buffer
// sizes, owned work and twiddle blocks, and the one complex child.
#pragma once

#include <cstdint>

#include "fft/plan.h"

namespace real_solver {

// count·unit bytes; false when the product does not fit in 64 bits.
bool checked_bytes(uint64_t count, uint64_t unit, uint64_t* bytes);

// An owned, zeroed work buffer of `bytes` bytes; false when it cannot be made.
bool attach_work(FftPlan* plan, uint64_t bytes);
// An owned work buffer of `count` complex elements.
bool attach_complex_work(FftPlan* plan, uint64_t count);

// The owned twiddle table of a half-length-N pass (N complex elements, not
// yet filled); NULL when it cannot be made.
fft_complex* attach_half_twiddles(FftPlan* plan, uint64_t N);

// The record's one child: a single complex transform {length, 1, 1} of the
// given sign, interleaved, planned for the arrays the executor will hand it
// (`in`, `out`); the parent's thread count is kept.  Not yet planned; NULL
// when the record cannot be made.
FftPlan* attach_complex_child(FftPlan* plan, int64_t length, int64_t sign, void* in, void* out);

// Is this one transform (no batch) of rank 1 of the given kind?
inline bool single_1d(const FftPlan* plan, FftKind kind)
{
    return plan->kind == kind && plan->howmany_rank == 0 && plan->rank == 1;
}

// Unit strides on both sides.
inline bool unit_strides(const FftPlan* plan)
{
    return plan->dims[0].is == 1 && plan->dims[0].os == 1;
}

}  // namespace real_solver

namespace real_solver {

// A single real-to-real transform of rank 1 of the given kind and length >= 2.
inline bool single_r2r(const FftPlan* plan, int32_t r2r_kind)
{
    return plan->kind == FFT_KIND_R2R && plan->r2r_kind[0] == r2r_kind && plan->howmany_rank == 0 &&
           plan->rank == 1 && plan->dims[0].n >= 2;
}

// The work buffer of `units`·16 bytes (checked) and the twiddle table of a
// half-length-N pass; NULL when either cannot be made.
fft_complex* attach_pass_buffers(FftPlan* plan, uint64_t units, uint64_t N);

}  // namespace real_solver
