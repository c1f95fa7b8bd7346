// Batched complex transforms on 1 and 8 threads: 1024 transforms of length
// 1024 (transforms n apart, and interleaved at distance 1) and 16 of length
// 2^16, single and double precision. When FFTW and its threads library were
// found at configure time, the same problems run through its plan_many
// (FFTW_MEASURE) in the same program; the ratio of the two times is the
// comparison.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "zam_fft.h"

#if DAXO_BENCH_FFTW
#include <fftw3.h>
#endif

namespace {

// Layout of one batch: stride is the step between elements of one transform, dist the step between
// the first elements of successive transforms.
struct Problem {
    int n, count, stride, dist;  // dist 1: interleaved (stride = count)
};

Problem problem_of(const benchmark::State& state)
{
    const int n = int(state.range(0)), count = int(state.range(1));
    const bool interleaved = state.range(2) != 0;
    // For n = 1024 and count = 1024, the contiguous case gives stride 1 and dist 1024; the
    // interleaved case gives stride 1024 and dist 1, so element k of transform j sits at j + k *
    // 1024.
    return interleaved ? Problem{n, count, count, 1} : Problem{n, count, 1, n};
}

// Real, Complex and Plan are given explicitly, while the callables are deduced from the function
// pointers passed in; the thread count is set before planning and set back to 1 afterwards.
template <class Real, class Complex, class Plan, class Make, class Run, class Destroy,
          class Threads>
void run_daxo(benchmark::State& state, Make make, Run run, Destroy destroy, Threads threads)
{
    const Problem p = problem_of(state);
    const size_t len = size_t(p.n) * size_t(p.count);
    // Each byte count is len * sizeof(Complex) with len a multiple of 1024, which meets
    // aligned_alloc's rule that the size be a multiple of the alignment.
    Complex* in = static_cast<Complex*>(std::aligned_alloc(64, len * sizeof(Complex)));
    Complex* out = static_cast<Complex*>(std::aligned_alloc(64, len * sizeof(Complex)));
    for (size_t i = 0; i < len; ++i)
        in[i] = {Real(std::sin(0.37 * double(i))), Real(std::cos(0.11 * double(i)))};
    threads(int(state.range(3)));
    const int nn[1] = {p.n};
    Plan plan = make(1, nn, p.count, in, nullptr, p.stride, p.dist, out, nullptr, p.stride,
                     p.dist, ZAM_FFT_FORWARD, 0u);
    // Without a plan the timing loop is skipped, but the buffers are still freed and the thread
    // count is still restored below.
    if (!plan) {
        state.SkipWithError("no plan");
    } else {
        for (auto _ : state) {
            run(plan, in, out);
            benchmark::ClobberMemory();
        }
        destroy(plan);
    }
    threads(1);
    std::free(in);
    std::free(out);
    // Items are whole transforms, so one iteration of the 1024-by-1024 shape counts 1024 items.
    state.SetItemsProcessed(int64_t(state.iterations()) * p.count);
}

void daxo_f(benchmark::State& s)
{
    run_daxo<float, zam_fftf_complex, zam_fftf_plan>(s, zam_fftf_plan_many_dft,
                                                     zam_fftf_execute_dft, zam_fftf_destroy_plan,
                                                     zam_fftf_plan_with_nthreads);
}

void daxo_d(benchmark::State& s)
{
    run_daxo<double, zam_fft_complex, zam_fft_plan>(s, zam_fft_plan_many_dft, zam_fft_execute_dft,
                                                    zam_fft_destroy_plan,
                                                    zam_fft_plan_with_nthreads);
}

#if DAXO_BENCH_FFTW
template <class Real, class Complex, class Plan, class Make, class Run, class Destroy,
          class Threads>
void run_fftw(benchmark::State& state, Make make, Run run, Destroy destroy, Threads threads)
{
    const Problem p = problem_of(state);
    const size_t len = size_t(p.n) * size_t(p.count);
    Complex* in = static_cast<Complex*>(std::aligned_alloc(64, len * sizeof(Complex)));
    Complex* out = static_cast<Complex*>(std::aligned_alloc(64, len * sizeof(Complex)));
    threads(int(state.range(3)));
    const int nn[1] = {p.n};
    // With FFTW_MEASURE, planning may overwrite both arrays, which is why the input is filled only
    // after the plan exists.
    Plan plan = make(1, nn, p.count, in, nullptr, p.stride, p.dist, out, nullptr, p.stride,
                     p.dist, FFTW_FORWARD, FFTW_MEASURE);
    for (size_t i = 0; i < len; ++i) {
        in[i][0] = Real(std::sin(0.37 * double(i)));
        in[i][1] = Real(std::cos(0.11 * double(i)));
    }
    for (auto _ : state) {
        run(plan, in, out);
        benchmark::ClobberMemory();
    }
    destroy(plan);
    std::free(in);
    std::free(out);
    state.SetItemsProcessed(int64_t(state.iterations()) * p.count);
}

void fftw_f(benchmark::State& s)
{
    // The function-local static runs FFTW's thread setup once per process, before the first
    // plan_with_nthreads call.
    static const int ready = fftwf_init_threads();
    (void)ready;
    run_fftw<float, fftwf_complex, fftwf_plan>(s, fftwf_plan_many_dft, fftwf_execute_dft,
                                               fftwf_destroy_plan, fftwf_plan_with_nthreads);
}

void fftw_d(benchmark::State& s)
{
    static const int ready = fftw_init_threads();
    (void)ready;
    run_fftw<double, fftw_complex, fftw_plan>(s, fftw_plan_many_dft, fftw_execute_dft,
                                              fftw_destroy_plan, fftw_plan_with_nthreads);
}
#endif

// {n, count, interleaved, threads}
void shapes(benchmark::internal::Benchmark* b)
{
    // Each registered benchmark gets six runs: three layouts, each on 1 and 8 threads.
    for (int threads : {1, 8}) {
        b->Args({1024, 1024, 0, threads});
        b->Args({1024, 1024, 1, threads});
        b->Args({65536, 16, 0, threads});
    }
    // Real time is reported because the work is spread over worker threads, whose time the main
    // thread's CPU time would not show.
    b->ArgNames({"n", "count", "interleaved", "threads"})->UseRealTime();
}

BENCHMARK(daxo_f)->Name("daxo_fftf_many")->Apply(shapes);
BENCHMARK(daxo_d)->Name("daxo_fft_many")->Apply(shapes);
#if DAXO_BENCH_FFTW
BENCHMARK(fftw_f)->Name("fftwf_many")->Apply(shapes);
BENCHMARK(fftw_d)->Name("fftw_many")->Apply(shapes);
#endif

}  // namespace

BENCHMARK_MAIN();
