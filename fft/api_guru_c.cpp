// The public guru and guru64 constructors: each hands its arguments, in its
// form, to plan_guru.  ZAM_NAME gives the build's prefix (zam_fftf_ or
// zam_fft_); it is undefined again at the end of this file.
#include "zam_fft.h"

#include "fft/api_guru.h"

#if !DAXO_FFT_DOUBLE
// `#if` treats an undefined DAXO_FFT_DOUBLE as 0, so this single-precision prefix is the default
// when the build defines nothing.
#  define ZAM_NAME(name) zam_fftf_##name
#else
// Any nonzero DAXO_FFT_DOUBLE selects the double-precision names, so one build defines only one
// set of constructors.
#  define ZAM_NAME(name) zam_fft_##name
#endif

namespace api_guru_c_detail {

using Plan = ZAM_NAME(plan);
using Dim = ZAM_NAME(dim);
using Dim64 = ZAM_NAME(dim64);
using Complex = ZAM_NAME(complex);
using R2rKind = ZAM_NAME(r2r_kind);
// kinds() reads the caller's kind array as int, so the enumeration must have int's size or kind[i]
// would land on the wrong bytes.
static_assert(sizeof(R2rKind) == sizeof(int));

// The handle is the FftPlan address itself, so plan_guru's nullptr for a refused or unsolvable
// problem reaches the caller as a null handle.
Plan handle(FftPlan* plan)
{
    return reinterpret_cast<Plan>(plan);
}

// The kinds are read as plain integers: values outside the enumeration are
// refused by the checks.
const int* kinds(const R2rKind* kind)
{
    // A null kind array stays null, and describe_guru accepts it only for a 32-bit real-to-real
    // problem of rank 0.
    return reinterpret_cast<const int*>(kind);
}

}  // namespace api_guru_c_detail

extern "C" {

// Only this form and its guru64 twin forward sign: describe_guru stores -1 for -1 and +1 for any
// other value. The trailing flags argument is unnamed and never read. plan_guru tells guru from
// guru64 by the size of the record's n field.
ZAM_NAME(plan) ZAM_NAME(plan_guru_dft)(int r, const ZAM_NAME(dim)* d, int hr, const ZAM_NAME(dim)* hd, ZAM_NAME(complex)* in, ZAM_NAME(complex)* out, int sign, unsigned) { return api_guru_c_detail::handle(plan_guru(GuruForm::DFT, r, d, hr, hd, {in, nullptr, out, nullptr}, sign, nullptr)); }
// The 0 passed as sign is not read: describe_guru fixes -1 for R2C, and +1 for C2R below.
ZAM_NAME(plan) ZAM_NAME(plan_guru_dft_r2c)(int r, const ZAM_NAME(dim)* d, int hr, const ZAM_NAME(dim)* hd, fft_real* in, ZAM_NAME(complex)* out, unsigned) { return api_guru_c_detail::handle(plan_guru(GuruForm::R2C, r, d, hr, hd, {in, nullptr, out, nullptr}, 0, nullptr)); }
ZAM_NAME(plan) ZAM_NAME(plan_guru_dft_c2r)(int r, const ZAM_NAME(dim)* d, int hr, const ZAM_NAME(dim)* hd, ZAM_NAME(complex)* in, fft_real* out, unsigned) { return api_guru_c_detail::handle(plan_guru(GuruForm::C2R, r, d, hr, hd, {in, nullptr, out, nullptr}, 0, nullptr)); }
// This form and its guru64 twin are the only ones that hand kind on; every other form passes
// nullptr.
ZAM_NAME(plan) ZAM_NAME(plan_guru_r2r)(int r, const ZAM_NAME(dim)* d, int hr, const ZAM_NAME(dim)* hd, fft_real* in, fft_real* out, const ZAM_NAME(r2r_kind)* kind, unsigned) { return api_guru_c_detail::handle(plan_guru(GuruForm::R2R, r, d, hr, hd, {in, nullptr, out, nullptr}, 0, api_guru_c_detail::kinds(kind))); }
// The split arrays map ri, ii, ro and io to in, ii, out and io, and in-place is judged by ri == ro
// alone. describe_guru fixes the sign at -1.
ZAM_NAME(plan) ZAM_NAME(plan_guru_split_dft)(int r, const ZAM_NAME(dim)* d, int hr, const ZAM_NAME(dim)* hd, fft_real* ri, fft_real* ii, fft_real* ro, fft_real* io, unsigned) { return api_guru_c_detail::handle(plan_guru(GuruForm::SPLIT_DFT, r, d, hr, hd, {ri, ii, ro, io}, 0, nullptr)); }
// Real input has no imaginary part, so ii stays null and only the output is split.
ZAM_NAME(plan) ZAM_NAME(plan_guru_split_dft_r2c)(int r, const ZAM_NAME(dim)* d, int hr, const ZAM_NAME(dim)* hd, fft_real* in, fft_real* ro, fft_real* io, unsigned) { return api_guru_c_detail::handle(plan_guru(GuruForm::SPLIT_R2C, r, d, hr, hd, {in, nullptr, ro, io}, 0, nullptr)); }
// Mirror of the form above: the input is split, the output is one real array, and io stays null.
ZAM_NAME(plan) ZAM_NAME(plan_guru_split_dft_c2r)(int r, const ZAM_NAME(dim)* d, int hr, const ZAM_NAME(dim)* hd, fft_real* ri, fft_real* ii, fft_real* out, unsigned) { return api_guru_c_detail::handle(plan_guru(GuruForm::SPLIT_C2R, r, d, hr, hd, {ri, ii, out, nullptr}, 0, nullptr)); }
// The guru64 twins make plan_guru call describe_guru with wide = true: rank 0 and null dims are
// refused, and the length-1 drop and the nesting rules of validate_guru_dims are skipped.
ZAM_NAME(plan) ZAM_NAME(plan_guru64_dft)(int r, const ZAM_NAME(dim64)* d, int hr, const ZAM_NAME(dim64)* hd, ZAM_NAME(complex)* in, ZAM_NAME(complex)* out, int sign, unsigned) { return api_guru_c_detail::handle(plan_guru(GuruForm::DFT, r, d, hr, hd, {in, nullptr, out, nullptr}, sign, nullptr)); }
ZAM_NAME(plan) ZAM_NAME(plan_guru64_dft_r2c)(int r, const ZAM_NAME(dim64)* d, int hr, const ZAM_NAME(dim64)* hd, fft_real* in, ZAM_NAME(complex)* out, unsigned) { return api_guru_c_detail::handle(plan_guru(GuruForm::R2C, r, d, hr, hd, {in, nullptr, out, nullptr}, 0, nullptr)); }
ZAM_NAME(plan) ZAM_NAME(plan_guru64_dft_c2r)(int r, const ZAM_NAME(dim64)* d, int hr, const ZAM_NAME(dim64)* hd, ZAM_NAME(complex)* in, fft_real* out, unsigned) { return api_guru_c_detail::handle(plan_guru(GuruForm::C2R, r, d, hr, hd, {in, nullptr, out, nullptr}, 0, nullptr)); }
// The in-place rule that a 1-D unbatched real-to-real transform keep is == os applies to the
// 32-bit form only, not here.
ZAM_NAME(plan) ZAM_NAME(plan_guru64_r2r)(int r, const ZAM_NAME(dim64)* d, int hr, const ZAM_NAME(dim64)* hd, fft_real* in, fft_real* out, const ZAM_NAME(r2r_kind)* kind, unsigned) { return api_guru_c_detail::handle(plan_guru(GuruForm::R2R, r, d, hr, hd, {in, nullptr, out, nullptr}, 0, api_guru_c_detail::kinds(kind))); }
ZAM_NAME(plan) ZAM_NAME(plan_guru64_split_dft)(int r, const ZAM_NAME(dim64)* d, int hr, const ZAM_NAME(dim64)* hd, fft_real* ri, fft_real* ii, fft_real* ro, fft_real* io, unsigned) { return api_guru_c_detail::handle(plan_guru(GuruForm::SPLIT_DFT, r, d, hr, hd, {ri, ii, ro, io}, 0, nullptr)); }
ZAM_NAME(plan) ZAM_NAME(plan_guru64_split_dft_r2c)(int r, const ZAM_NAME(dim64)* d, int hr, const ZAM_NAME(dim64)* hd, fft_real* in, fft_real* ro, fft_real* io, unsigned) { return api_guru_c_detail::handle(plan_guru(GuruForm::SPLIT_R2C, r, d, hr, hd, {in, nullptr, ro, io}, 0, nullptr)); }
ZAM_NAME(plan) ZAM_NAME(plan_guru64_split_dft_c2r)(int r, const ZAM_NAME(dim64)* d, int hr, const ZAM_NAME(dim64)* hd, fft_real* ri, fft_real* ii, fft_real* out, unsigned) { return api_guru_c_detail::handle(plan_guru(GuruForm::SPLIT_C2R, r, d, hr, hd, {ri, ii, out, nullptr}, 0, nullptr)); }

}  // extern "C"

#undef ZAM_NAME
