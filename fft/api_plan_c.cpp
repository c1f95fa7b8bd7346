// The public plan constructors: the batched forms hand their arguments to
// plan_many; the 1-D, 2-D, 3-D and rank-d forms are batches of one with unit
// strides.  Each build defines the functions of its own precision.
#include "zam_fft.h"

#include "fft/api_plan.h"

// Both builds reinterpret kind arrays as int in kinds(), and this assert checks that the
// enumeration has int's size.
static_assert(sizeof(zam_fftf_r2r_kind) == sizeof(int));

namespace {

// Handle is the precision's public plan type, so one helper serves both builds. The FftPlan
// address is passed through unchanged, nullptr included.
template <class Handle>
Handle handle(FftPlan* plan)
{
    return reinterpret_cast<Handle>(plan);
}

// The kinds are read as plain integers: a caller may pass values outside
// the enumeration, which the checks then refuse.
const int* kinds(const zam_fftf_r2r_kind* kind)
{
    // A null array stays null, and describe_problem refuses it for R2R. Each entry must also lie
    // in 0..10.
    return reinterpret_cast<const int*>(kind);
}

}  // namespace

#if !DAXO_FFT_DOUBLE

extern "C" {

// flags is unnamed and never read. describe_problem refuses any sign other than -1 or 1, and it
// checks that idist and odist are positive only when howmany != 1.
zam_fftf_plan zam_fftf_plan_many_dft(int rank, const int* n, int howmany, zam_fftf_complex* in, const int* inembed,
    int istride, int idist, zam_fftf_complex* out, const int* onembed, int ostride, int odist, int sign,
    unsigned)
{
    // For an in-place batch of 2-D transforms with unit stride, a dist shorter than n[1] is
    // refused. So is a strided batch whose transforms neither follow one another nor interleave.
    return handle<zam_fftf_plan>(plan_many(PlanFamily::C2C, rank, n, howmany, in, inembed, istride, idist, out,
        onembed, ostride, odist, sign, nullptr));
}

// An in-place R2C row holds 2*(n/2+1) reals: n = 8 gives input rows of 10 reals and output rows of
// 5 complex, while out of place the input row is 8 reals. onembed, the half-spectrum side, must
// have an innermost entry above n/2.
zam_fftf_plan zam_fftf_plan_many_dft_r2c(int rank, const int* n, int howmany, float* in,
    const int* inembed, int istride, int idist, zam_fftf_complex* out, const int* onembed, int ostride,
    int odist, unsigned)
{
    return handle<zam_fftf_plan>(plan_many(PlanFamily::R2C, rank, n, howmany, in, inembed, istride, idist, out,
        onembed, ostride, odist, 0, nullptr));
}

// Here inembed is the half-spectrum side: for n = 7 its innermost entry must be at least 4 (7/2 +
// 1). An in-place output row is padded to 8 reals.
zam_fftf_plan zam_fftf_plan_many_dft_c2r(int rank, const int* n, int howmany, zam_fftf_complex* in,
    const int* inembed, int istride, int idist, float* out, const int* onembed, int ostride,
    int odist, unsigned)
{
    return handle<zam_fftf_plan>(plan_many(PlanFamily::C2R, rank, n, howmany, in, inembed, istride, idist, out,
        onembed, ostride, odist, 0, nullptr));
}

// Each of the rank kinds must lie in 0..10. They are copied into the record only after
// problem_layout_sound passes, so the array need not outlive the call.
zam_fftf_plan zam_fftf_plan_many_r2r(int rank, const int* n, int howmany, float* in, const int* inembed,
    int istride, int idist, float* out, const int* onembed, int ostride, int odist,
    const zam_fftf_r2r_kind* kind, unsigned)
{
    return handle<zam_fftf_plan>(plan_many(PlanFamily::R2R, rank, n, howmany, in, inembed, istride, idist, out,
        onembed, ostride, odist, 0, kinds(kind)));
}

// This is a batch of one: with howmany = 1 the dist arguments are never checked and no batch
// dimension is recorded.
zam_fftf_plan zam_fftf_plan_dft_1d(int n, zam_fftf_complex* in, zam_fftf_complex* out, int sign, unsigned flags)
{
    const int len[1] = {n};
    return zam_fftf_plan_many_dft(1, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, sign, flags);
}

// The row-major strides come from fill_problem_dims: n0 = 3 and n1 = 4 give dims {3, 4, 4} and {4,
// 1, 1} as {n, is, os}.
zam_fftf_plan zam_fftf_plan_dft_2d(int n0, int n1, zam_fftf_complex* in, zam_fftf_complex* out, int sign, unsigned flags)
{
    const int len[2] = {n0, n1};
    return zam_fftf_plan_many_dft(2, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, sign, flags);
}

// The middle dimension gets stride n2 and the outer one n1 * n2, each the product of the stored
// lengths inside it.
zam_fftf_plan zam_fftf_plan_dft_3d(int n0, int n1, int n2, zam_fftf_complex* in, zam_fftf_complex* out, int sign,
    unsigned flags)
{
    const int len[3] = {n0, n1, n2};
    return zam_fftf_plan_many_dft(3, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, sign, flags);
}

// A dist of 0 is accepted here because howmany is 1. rank must be 1 to 3, and n must hold rank
// positive lengths.
zam_fftf_plan zam_fftf_plan_dft(int rank, const int* n, zam_fftf_complex* in, zam_fftf_complex* out, int sign, unsigned flags)
{
    return zam_fftf_plan_many_dft(rank, n, 1, in, nullptr, 1, 0, out, nullptr, 1, 0, sign, flags);
}

// Out of place, n = 8 reads 8 reals and writes 5 complex; in place the same array must hold 10
// reals.
zam_fftf_plan zam_fftf_plan_dft_r2c_1d(int n, float* in, zam_fftf_complex* out, unsigned flags)
{
    const int len[1] = {n};
    return zam_fftf_plan_many_dft_r2c(1, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, flags);
}

// Out of place, n0 = 3 and n1 = 8 give an input row stride of 8 reals and an output row stride of
// 5 complex. In place the input stride becomes 10.
zam_fftf_plan zam_fftf_plan_dft_r2c_2d(int n0, int n1, float* in, zam_fftf_complex* out, unsigned flags)
{
    const int len[2] = {n0, n1};
    return zam_fftf_plan_many_dft_r2c(2, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, flags);
}

// The outer input stride is n1 times the padded or plain inner row: n1 = 2 and n2 = 8 in place
// give 2 * 10 = 20.
zam_fftf_plan zam_fftf_plan_dft_r2c_3d(int n0, int n1, int n2, float* in, zam_fftf_complex* out,
    unsigned flags)
{
    const int len[3] = {n0, n1, n2};
    return zam_fftf_plan_many_dft_r2c(3, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, flags);
}

zam_fftf_plan zam_fftf_plan_dft_r2c(int rank, const int* n, float* in, zam_fftf_complex* out, unsigned flags)
{
    return zam_fftf_plan_many_dft_r2c(rank, n, 1, in, nullptr, 1, 0, out, nullptr, 1, 0, flags);
}

// The input holds n/2 + 1 complex values: n = 6 reads 4 and writes 6 reals, or rows of 8 reals
// when in place.
zam_fftf_plan zam_fftf_plan_dft_c2r_1d(int n, zam_fftf_complex* in, float* out, unsigned flags)
{
    const int len[1] = {n};
    return zam_fftf_plan_many_dft_c2r(1, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, flags);
}

// Only the innermost dimension is halved: n0 = 5 and n1 = 6 give an input row stride of 4 complex
// and an output row stride of 6 reals, or 8 in place.
zam_fftf_plan zam_fftf_plan_dft_c2r_2d(int n0, int n1, zam_fftf_complex* in, float* out, unsigned flags)
{
    const int len[2] = {n0, n1};
    return zam_fftf_plan_many_dft_c2r(2, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, flags);
}

zam_fftf_plan zam_fftf_plan_dft_c2r_3d(int n0, int n1, int n2, zam_fftf_complex* in, float* out,
    unsigned flags)
{
    const int len[3] = {n0, n1, n2};
    return zam_fftf_plan_many_dft_c2r(3, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, flags);
}

zam_fftf_plan zam_fftf_plan_dft_c2r(int rank, const int* n, zam_fftf_complex* in, float* out, unsigned flags)
{
    return zam_fftf_plan_many_dft_c2r(rank, n, 1, in, nullptr, 1, 0, out, nullptr, 1, 0, flags);
}

// The single kind is wrapped in a one-entry array because the batched form reads one kind per
// dimension.
zam_fftf_plan zam_fftf_plan_r2r_1d(int n, float* in, float* out, zam_fftf_r2r_kind kind, unsigned flags)
{
    const int len[1] = {n};
    const zam_fftf_r2r_kind k[1] = {kind};
    return zam_fftf_plan_many_r2r(1, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, k, flags);
}

// kind0 goes with n0 and kind1 with n1, in the order of the length array.
zam_fftf_plan zam_fftf_plan_r2r_2d(int n0, int n1, float* in, float* out, zam_fftf_r2r_kind kind0, zam_fftf_r2r_kind kind1,
    unsigned flags)
{
    const int len[2] = {n0, n1};
    const zam_fftf_r2r_kind k[2] = {kind0, kind1};
    return zam_fftf_plan_many_r2r(2, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, k, flags);
}

zam_fftf_plan zam_fftf_plan_r2r_3d(int n0, int n1, int n2, float* in, float* out, zam_fftf_r2r_kind kind0, zam_fftf_r2r_kind kind1,
    zam_fftf_r2r_kind kind2, unsigned flags)
{
    const int len[3] = {n0, n1, n2};
    const zam_fftf_r2r_kind k[3] = {kind0, kind1, kind2};
    return zam_fftf_plan_many_r2r(3, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, k, flags);
}

// kind must hold rank entries, and a null kind array yields a null plan.
zam_fftf_plan zam_fftf_plan_r2r(int rank, const int* n, float* in, float* out, const zam_fftf_r2r_kind* kind, unsigned flags)
{
    return zam_fftf_plan_many_r2r(rank, n, 1, in, nullptr, 1, 0, out, nullptr, 1, 0, kind, flags);
}

}  // extern "C"

#else  // double precision

extern "C" {

// The double-precision build defines the same constructors over double and zam_fft_complex, with
// the same checks and layouts.
zam_fft_plan zam_fft_plan_many_dft(int rank, const int* n, int howmany, zam_fft_complex* in, const int* inembed,
    int istride, int idist, zam_fft_complex* out, const int* onembed, int ostride, int odist, int sign,
    unsigned)
{
    return handle<zam_fft_plan>(plan_many(PlanFamily::C2C, rank, n, howmany, in, inembed, istride, idist, out,
        onembed, ostride, odist, sign, nullptr));
}

zam_fft_plan zam_fft_plan_many_dft_r2c(int rank, const int* n, int howmany, double* in,
    const int* inembed, int istride, int idist, zam_fft_complex* out, const int* onembed, int ostride,
    int odist, unsigned)
{
    return handle<zam_fft_plan>(plan_many(PlanFamily::R2C, rank, n, howmany, in, inembed, istride, idist, out,
        onembed, ostride, odist, 0, nullptr));
}

zam_fft_plan zam_fft_plan_many_dft_c2r(int rank, const int* n, int howmany, zam_fft_complex* in,
    const int* inembed, int istride, int idist, double* out, const int* onembed, int ostride,
    int odist, unsigned)
{
    return handle<zam_fft_plan>(plan_many(PlanFamily::C2R, rank, n, howmany, in, inembed, istride, idist, out,
        onembed, ostride, odist, 0, nullptr));
}

zam_fft_plan zam_fft_plan_many_r2r(int rank, const int* n, int howmany, double* in, const int* inembed,
    int istride, int idist, double* out, const int* onembed, int ostride, int odist,
    const zam_fft_r2r_kind* kind, unsigned)
{
    return handle<zam_fft_plan>(plan_many(PlanFamily::R2R, rank, n, howmany, in, inembed, istride, idist, out,
        onembed, ostride, odist, 0, kinds(kind)));
}

// This delegates to the double batched form with a batch of one and unit strides, like its float
// twin.
zam_fft_plan zam_fft_plan_dft_1d(int n, zam_fft_complex* in, zam_fft_complex* out, int sign, unsigned flags)
{
    const int len[1] = {n};
    return zam_fft_plan_many_dft(1, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, sign, flags);
}

zam_fft_plan zam_fft_plan_dft_2d(int n0, int n1, zam_fft_complex* in, zam_fft_complex* out, int sign, unsigned flags)
{
    const int len[2] = {n0, n1};
    return zam_fft_plan_many_dft(2, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, sign, flags);
}

zam_fft_plan zam_fft_plan_dft_3d(int n0, int n1, int n2, zam_fft_complex* in, zam_fft_complex* out, int sign,
    unsigned flags)
{
    const int len[3] = {n0, n1, n2};
    return zam_fft_plan_many_dft(3, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, sign, flags);
}

zam_fft_plan zam_fft_plan_dft(int rank, const int* n, zam_fft_complex* in, zam_fft_complex* out, int sign, unsigned flags)
{
    return zam_fft_plan_many_dft(rank, n, 1, in, nullptr, 1, 0, out, nullptr, 1, 0, sign, flags);
}

zam_fft_plan zam_fft_plan_dft_r2c_1d(int n, double* in, zam_fft_complex* out, unsigned flags)
{
    const int len[1] = {n};
    return zam_fft_plan_many_dft_r2c(1, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, flags);
}

zam_fft_plan zam_fft_plan_dft_r2c_2d(int n0, int n1, double* in, zam_fft_complex* out, unsigned flags)
{
    const int len[2] = {n0, n1};
    return zam_fft_plan_many_dft_r2c(2, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, flags);
}

zam_fft_plan zam_fft_plan_dft_r2c_3d(int n0, int n1, int n2, double* in, zam_fft_complex* out,
    unsigned flags)
{
    const int len[3] = {n0, n1, n2};
    return zam_fft_plan_many_dft_r2c(3, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, flags);
}

// A rank outside 1..3 or a non-positive length yields a null plan, as in the fixed-rank forms.
zam_fft_plan zam_fft_plan_dft_r2c(int rank, const int* n, double* in, zam_fft_complex* out, unsigned flags)
{
    return zam_fft_plan_many_dft_r2c(rank, n, 1, in, nullptr, 1, 0, out, nullptr, 1, 0, flags);
}

zam_fft_plan zam_fft_plan_dft_c2r_1d(int n, zam_fft_complex* in, double* out, unsigned flags)
{
    const int len[1] = {n};
    return zam_fft_plan_many_dft_c2r(1, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, flags);
}

zam_fft_plan zam_fft_plan_dft_c2r_2d(int n0, int n1, zam_fft_complex* in, double* out, unsigned flags)
{
    const int len[2] = {n0, n1};
    return zam_fft_plan_many_dft_c2r(2, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, flags);
}

zam_fft_plan zam_fft_plan_dft_c2r_3d(int n0, int n1, int n2, zam_fft_complex* in, double* out,
    unsigned flags)
{
    const int len[3] = {n0, n1, n2};
    return zam_fft_plan_many_dft_c2r(3, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, flags);
}

zam_fft_plan zam_fft_plan_dft_c2r(int rank, const int* n, zam_fft_complex* in, double* out, unsigned flags)
{
    return zam_fft_plan_many_dft_c2r(rank, n, 1, in, nullptr, 1, 0, out, nullptr, 1, 0, flags);
}

zam_fft_plan zam_fft_plan_r2r_1d(int n, double* in, double* out, zam_fft_r2r_kind kind, unsigned flags)
{
    const int len[1] = {n};
    const zam_fft_r2r_kind k[1] = {kind};
    return zam_fft_plan_many_r2r(1, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, k, flags);
}

zam_fft_plan zam_fft_plan_r2r_2d(int n0, int n1, double* in, double* out, zam_fft_r2r_kind kind0, zam_fft_r2r_kind kind1,
    unsigned flags)
{
    const int len[2] = {n0, n1};
    const zam_fft_r2r_kind k[2] = {kind0, kind1};
    return zam_fft_plan_many_r2r(2, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, k, flags);
}

zam_fft_plan zam_fft_plan_r2r_3d(int n0, int n1, int n2, double* in, double* out, zam_fft_r2r_kind kind0, zam_fft_r2r_kind kind1,
    zam_fft_r2r_kind kind2, unsigned flags)
{
    const int len[3] = {n0, n1, n2};
    const zam_fft_r2r_kind k[3] = {kind0, kind1, kind2};
    return zam_fft_plan_many_r2r(3, len, 1, in, nullptr, 1, 1, out, nullptr, 1, 1, k, flags);
}

// The kinds are copied per dimension before planning, so the caller's array is read only during
// this call.
zam_fft_plan zam_fft_plan_r2r(int rank, const int* n, double* in, double* out, const zam_fft_r2r_kind* kind, unsigned flags)
{
    return zam_fft_plan_many_r2r(rank, n, 1, in, nullptr, 1, 0, out, nullptr, 1, 0, kind, flags);
}

}  // extern "C"

#endif
