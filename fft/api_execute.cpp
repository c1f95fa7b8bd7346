// Execution, destruction, memory and version functions.  The execute
// functions are gates: they test their pointers and hand the arrays, as
// given, to the executor the planner installed.  Each build defines the
// functions of its own precision; XFFTGetVersion exists in both.
#include <cstdlib>
#include <cstring>

#include "zam_fft.h"

#include "fft/plan.h"

namespace {

template <class Handle>
FftPlan* plan_of(Handle p)
{
    return reinterpret_cast<FftPlan*>(p);
}

void run(FftPlan* plan, void* in, void* out)
{
    if (plan && in && out)
        plan->execute(plan, in, out);
}

// A plan made before its arrays existed has nothing recorded to run on.
void run_recorded(FftPlan* plan)
{
    if (plan && plan->in && plan->out)
        plan->execute(plan, plan->in, plan->out);
}

// Only split plans have a split executor; any other plan ignores the call.
void run_split(FftPlan* plan, fft_real* ri, fft_real* ii, fft_real* ro, fft_real* io)
{
    if (plan && plan->execute_split)
        plan->execute_split(plan, ri, ii, ro, io);
}

void destroy(FftPlan* plan)
{
    if (!plan)
        return;
    release_plan_tree(plan);
    std::free(plan);
}

void copy_text(char* field, const char* text)
{
    std::memcpy(field, text, std::strlen(text) + 1);
}

}  // namespace

#if !DAXO_FFT_DOUBLE

extern "C" {

void zam_fftf_execute(const zam_fftf_plan p)
{
    run_recorded(plan_of(p));
}

void zam_fftf_execute_dft(const zam_fftf_plan p, zam_fftf_complex* in, zam_fftf_complex* out)
{
    run(plan_of(p), in, out);
}

void zam_fftf_execute_dft_r2c(const zam_fftf_plan p, float* in, zam_fftf_complex* out)
{
    run(plan_of(p), in, out);
}

void zam_fftf_execute_dft_c2r(const zam_fftf_plan p, zam_fftf_complex* in, float* out)
{
    run(plan_of(p), in, out);
}

void zam_fftf_execute_r2r(const zam_fftf_plan p, float* in, float* out)
{
    run(plan_of(p), in, out);
}

void zam_fftf_execute_split_dft(const zam_fftf_plan p, float* ri, float* ii, float* ro, float* io)
{
    if (ri && ii && ro && io)
        run_split(plan_of(p), ri, ii, ro, io);
}

void zam_fftf_execute_split_dft_r2c(const zam_fftf_plan p, float* in, float* ro, float* io)
{
    if (in && ro && io)
        run_split(plan_of(p), in, nullptr, ro, io);
}

void zam_fftf_execute_split_dft_c2r(const zam_fftf_plan p, float* ri, float* ii, float* out)
{
    if (ri && ii && out)
        run_split(plan_of(p), ri, ii, out, nullptr);
}

void zam_fftf_destroy_plan(zam_fftf_plan p)
{
    destroy(plan_of(p));
}

void* zam_fftf_malloc(uint64_t bytes)
{
    return aligned_calloc(bytes);
}

void zam_fftf_free(void* p)
{
    aligned_free(p);
}

void zam_fftf_cleanup(void)
{
    // Plans are built afresh each time: there is no planning state to drop.
}

const char zam_fftf_version[24] = "fft version: 2.0.2.B001";

}  // extern "C"

#else  // double precision

extern "C" {

void zam_fft_execute(const zam_fft_plan p)
{
    run_recorded(plan_of(p));
}

void zam_fft_execute_dft(const zam_fft_plan p, zam_fft_complex* in, zam_fft_complex* out)
{
    run(plan_of(p), in, out);
}

void zam_fft_execute_dft_r2c(const zam_fft_plan p, double* in, zam_fft_complex* out)
{
    run(plan_of(p), in, out);
}

void zam_fft_execute_dft_c2r(const zam_fft_plan p, zam_fft_complex* in, double* out)
{
    run(plan_of(p), in, out);
}

void zam_fft_execute_r2r(const zam_fft_plan p, double* in, double* out)
{
    run(plan_of(p), in, out);
}

void zam_fft_execute_split_dft(const zam_fft_plan p, double* ri, double* ii, double* ro, double* io)
{
    if (ri && ii && ro && io)
        run_split(plan_of(p), ri, ii, ro, io);
}

void zam_fft_execute_split_dft_r2c(const zam_fft_plan p, double* in, double* ro, double* io)
{
    if (in && ro && io)
        run_split(plan_of(p), in, nullptr, ro, io);
}

void zam_fft_execute_split_dft_c2r(const zam_fft_plan p, double* ri, double* ii, double* out)
{
    if (ri && ii && out)
        run_split(plan_of(p), ri, ii, out, nullptr);
}

void zam_fft_destroy_plan(zam_fft_plan p)
{
    destroy(plan_of(p));
}

void* zam_fft_malloc(uint64_t bytes)
{
    return aligned_calloc(bytes);
}

void zam_fft_free(void* p)
{
    aligned_free(p);
}

void zam_fft_cleanup(void)
{
    // Plans are built afresh each time: there is no planning state to drop.
}

const char zam_fft_version[24] = "fft version: 2.0.2.B001";

}  // extern "C"

#endif


extern "C" int XFFTGetVersion(XFFTVersion* v)
{
    if (!v)
        return 0;
    copy_text(v->product_name, "Velmora Sorvanta");
    copy_text(v->product_release, "23.0.RC2");
    copy_text(v->component_name, "Sorvanta-zam");
    copy_text(v->component_version, "2.0.0");
    copy_text(v->compiler, "gcc");
    copy_text(v->package_name, "sorvanta-zam-fft");
    copy_text(v->package_version, "2.0.0");
    return 1;
}
