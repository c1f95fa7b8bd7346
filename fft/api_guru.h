// The guru constructors: transform and batch dimensions given as explicit
// records.  Checks and problem description live in describe_guru (callable
// without planning); plan_guru widens the caller's records and plans.
#pragma once

#include "fft/api_plan.h"

// The seven forms, each with a 32-bit (guru) and a 64-bit (guru64) twin.
enum class GuruForm { DFT, R2C, C2R, R2R, SPLIT_DFT, SPLIT_R2C, SPLIT_C2R };

// The arrays as the form takes them: interleaved forms use in and out; the
// split forms the real parts in in/out and the imaginary parts in ii/io.
struct GuruArrays {
    void* in;
    void* ii;
    void* out;
    void* io;
};

// Checks the arguments of a guru (wide = false) or guru64 (wide = true)
// constructor in their documented order and fills *problem (zeroed first).
// dims and batch are the caller's records widened to 64 bits, NULL where the
// caller passed NULL; only the first min(rank, 3) and min(batch_rank, 3)
// entries are read, and only once the ranks are known to be valid.
bool describe_guru(FftPlan* problem, GuruForm form, bool wide, int rank, const FftDim* dims,
                   int batch_rank, const FftDim* batch, GuruArrays arrays, int sign,
                   const int* kind);

// The layout rules of the complex guru forms (dimensions nested innermost
// last, batch dimensions nested); exact arithmetic.  `dropped_unit` marks a
// rank-0 problem made from one dimension of length 1, which has no batch
// rules.  True when the layout is accepted.
bool validate_guru_dims(int rank, const FftDim* dims, int batch_rank, const FftDim* batch,
                        bool dropped_unit);

// Widens the caller's records (zam_fftf_dim or zam_fftf_dim64 and their
// double-precision twins) and plans the problem; NULL when a check fails,
// memory runs out or no solver accepts.
template <class Dim>
FftPlan* plan_guru(GuruForm form, int rank, const Dim* dims, int batch_rank, const Dim* batch,
                   GuruArrays arrays, int sign, const int* kind)
{
    constexpr bool wide = sizeof(dims->n) == 8;
    FftDim d[3] = {}, b[3] = {};
    for (int i = 0; dims && rank <= 3 && i < rank; ++i)
        d[i] = {dims[i].n, dims[i].is, dims[i].os};
    for (int i = 0; batch && batch_rank <= 3 && i < batch_rank; ++i)
        b[i] = {batch[i].n, batch[i].is, batch[i].os};
    FftPlan p;
    if (!describe_guru(&p, form, wide, rank, dims ? d : nullptr, batch_rank, batch ? b : nullptr,
                       arrays, sign, kind))
        return nullptr;
    return plan_described(p);
}
