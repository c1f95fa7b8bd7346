// Plan-building helpers shared by the real-data solvers: checked buffer
// sizes, owned work and twiddle blocks, and the one complex child.
#pragma once

#include <cstdint>

#include "fft/plan.h"

namespace real_solver {

// count·unit bytes; false when the product does not fit in 64 bits.
bool checked_bytes(uint64_t count, uint64_t unit, uint64_t* bytes);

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

// ---- Steps shared by the executors and solvers of the one-dimensional rows.

#include <cstring>

#include "fft/real_pass.h"

namespace real_solver {

inline const fft_complex* twiddles(const FftPlan* plan)
{
    return static_cast<const fft_complex*>(plan->aux);
}

// Even n = 2N, forward: z[m] = x[2m] + i·x[2m+1] is copied (unit strides)
// or gathered into work and transformed there in place by the child (the
// complex stages run faster in place than from a separate array); the split
// pass then writes the arrangement of Out with the output stride.
template <class Out>
void split_through_work(FftPlan* plan, void* in, void* out, bool gather)
{
    FftPlan* child = plan->children;
    auto* W = static_cast<fft_complex*>(plan->work);
    const int64_t N = plan->dims[0].n / 2;
    if (gather)
        gather_real_pairs(static_cast<const fft_real*>(in), W, N, plan->dims[0].is, 1);
    else
        std::memcpy(W, in, sizeof(fft_complex) * size_t(N));
    child->execute(child, W, W);
    real_pass::split_pass(W, 1, twiddles(plan), N,
                          Out{static_cast<typename Out::element*>(out), plan->dims[0].os, N});
}

// Odd n, forward: the strided real input widened into work and transformed
// in place by the full-length child; returns the spectrum (work).
fft_complex* forward_full_length(FftPlan* plan, void* in);
// Odd n, backward: work holds the Hermitian spectrum; the full-length child
// transforms it in place and the real parts go to the strided output.
void backward_full_length(FftPlan* plan, void* out);

// The full-length path of an odd length: work of n complex elements, the
// executor, and a complex child of length n and the given sign, planned.
int solve_full_length(FftPlan* plan, int64_t sign, FftExecuteFn execute, const char* name);

// The split path of a real-to-real kind of even length: work of (n + 2)·16
// bytes, the twiddle table, a forward child of length n/2 in place in work;
// then the unit-stride or the strided executor.
int solve_split(FftPlan* plan, FftExecuteFn unit, const char* unit_name, FftExecuteFn strided,
                const char* strided_name);

struct Executor {
    FftExecuteFn fn;
    const char* name;
};

// The even-length path of the real-to-complex and complex-to-real rows:
// the twiddle table, work of N complex elements when a stride is not 1, a
// complex child of length N and the given sign (planned for unit_in and
// unit_out with unit strides, for work otherwise); then the unit-stride
// executor, its multithreaded form when the plan has more than one thread
// and n > 16383, or the strided one.
int solve_half_length(FftPlan* plan, int64_t sign, void* unit_in, void* unit_out, Executor unit,
                      Executor threaded, Executor strided);

}  // namespace real_solver
