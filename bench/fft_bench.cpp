// Complex 1-D transforms, single and double precision, out of place:
// time per transform and the conventional 5 n log2(n) / time rate ("mflops").
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "zam_fft.h"

#if DAXO_BENCH_FFTW
#include <fftw3.h>
#endif

namespace {

struct Single {
    using complex = zam_fftf_complex;
    using plan = zam_fftf_plan;
    static plan make(int n, complex* in, complex* out)
    {
        return zam_fftf_plan_dft_1d(n, in, out, ZAM_FFT_FORWARD, 0);
    }
    static void run(plan p, complex* in, complex* out) { zam_fftf_execute_dft(p, in, out); }
    static void destroy(plan p) { zam_fftf_destroy_plan(p); }
    static void* alloc(uint64_t bytes) { return zam_fftf_malloc(bytes); }
    static void release(void* p) { zam_fftf_free(p); }
};

struct Double {
    using complex = zam_fft_complex;
    using plan = zam_fft_plan;
    static plan make(int n, complex* in, complex* out)
    {
        return zam_fft_plan_dft_1d(n, in, out, ZAM_FFT_FORWARD, 0);
    }
    static void run(plan p, complex* in, complex* out) { zam_fft_execute_dft(p, in, out); }
    static void destroy(plan p) { zam_fft_destroy_plan(p); }
    static void* alloc(uint64_t bytes) { return zam_fft_malloc(bytes); }
    static void release(void* p) { zam_fft_free(p); }
};

template <class P>
void BM_c2c_1d(benchmark::State& state)
{
    const int n = int(state.range(0));
    const uint64_t bytes = uint64_t(n) * sizeof(typename P::complex);
    auto* in = static_cast<typename P::complex*>(P::alloc(bytes));
    auto* out = static_cast<typename P::complex*>(P::alloc(bytes));
    typename P::plan plan = (in && out) ? P::make(n, in, out) : nullptr;
    if (!plan) {
        state.SkipWithError("no plan for this length");
    } else {
        for (int i = 0; i < n; ++i)
            in[i] = {decltype(in[i].re)(std::sin(0.37 * i)), decltype(in[i].re)(std::cos(0.11 * i))};
        for (auto _ : state) {
            P::run(plan, in, out);
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
        }
        // One iteration is one transform, so the time column is the time per
        // transform; "mflops" is 5 n log2(n) per transform over that time
        // (in millions per second: "2.5k/s" reads 2500).
        const double flop = 5.0 * n * std::log2(double(n));
        state.counters["mflops"] =
            benchmark::Counter(flop * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
    }
    P::destroy(plan);
    P::release(in);
    P::release(out);
}

void powers_of_two(benchmark::internal::Benchmark* b)
{
    for (int n = 16; n <= (1 << 20); n *= 2)
        b->Arg(n);
}

// 3, 5 and 7 times powers of two, and lengths with several small primes.
void mixed_lengths(benchmark::internal::Benchmark* b)
{
    for (int f : {3, 5, 7})
        for (int n = 16 * f; n <= (1 << 20); n *= 4)
            b->Arg(n);
    for (int n : {60, 360, 2160, 6000, 27000, 86400, 648000})  // 2^a 3^b 5^c
        b->Arg(n);
}

#if DAXO_BENCH_FFTW
// Ours against FFTW (plans made with FFTW_MEASURE) in the same run, forward,
// out of place: "gflops" is 5 n log2(n) per transform over our time,
// "fftw_gflops" FFTW's, "ratio" ours over FFTW's rate (above 1: faster).
struct FftwSingle {
    using plan = fftwf_plan;
    static plan make(int n, void* in, void* out)
    {
        return fftwf_plan_dft_1d(n, static_cast<fftwf_complex*>(in), static_cast<fftwf_complex*>(out), FFTW_FORWARD,
                                 FFTW_MEASURE);
    }
    static void run(plan p) { fftwf_execute(p); }
    static void destroy(plan p) { fftwf_destroy_plan(p); }
};

struct FftwDouble {
    using plan = fftw_plan;
    static plan make(int n, void* in, void* out)
    {
        return fftw_plan_dft_1d(n, static_cast<fftw_complex*>(in), static_cast<fftw_complex*>(out), FFTW_FORWARD,
                                FFTW_MEASURE);
    }
    static void run(plan p) { fftw_execute(p); }
    static void destroy(plan p) { fftw_destroy_plan(p); }
};

double thread_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

template <class P, class W>
void BM_vs_fftw(benchmark::State& state)
{
    const int n = int(state.range(0));
    const uint64_t bytes = uint64_t(n) * sizeof(typename P::complex);
    auto* in = static_cast<typename P::complex*>(P::alloc(bytes));
    auto* out = static_cast<typename P::complex*>(P::alloc(bytes));
    typename P::plan plan = (in && out) ? P::make(n, in, out) : nullptr;
    // FFTW_MEASURE overwrites the arrays while planning: plan first, then fill.
    typename W::plan peer = (in && out) ? W::make(n, in, out) : nullptr;
    if (!plan || !peer) {
        state.SkipWithError("no plan for this length");
    } else {
        for (int i = 0; i < n; ++i)
            in[i] = {decltype(in[i].re)(std::sin(0.37 * i)), decltype(in[i].re)(std::cos(0.11 * i))};
        for (auto _ : state) {
            P::run(plan, in, out);
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
        }
        // The two are timed alternately in rounds on this thread's processor
        // clock, keeping each one's best round, so that load from other
        // processes and drift between the runs weigh on both alike.
        const int64_t reps = std::max<int64_t>(1, int64_t(2e7 / (5.0 * n * std::log2(double(n)))));
        double ours = 1e30, theirs = 1e30;
        for (int round = 0; round < 7; ++round) {
            double t = thread_seconds();
            for (int64_t i = 0; i < reps; ++i) {
                P::run(plan, in, out);
                benchmark::ClobberMemory();
            }
            ours = std::min(ours, (thread_seconds() - t) / double(reps));
            t = thread_seconds();
            for (int64_t i = 0; i < reps; ++i) {
                W::run(peer);
                benchmark::ClobberMemory();
            }
            theirs = std::min(theirs, (thread_seconds() - t) / double(reps));
        }
        const double flop = 5.0 * n * std::log2(double(n));
        state.counters["gflops"] = flop / ours * 1e-9;
        state.counters["fftw_gflops"] = flop / theirs * 1e-9;
        state.counters["ratio"] = theirs / ours;
    }
    if (peer) W::destroy(peer);
    P::destroy(plan);
    P::release(in);
    P::release(out);
}

void compared_lengths(benchmark::internal::Benchmark* b)
{
    for (int n : {64, 256, 1024, 2048, 4096, 8192, 16384, 32768, 65536, 1 << 20, 1000, 3000, 4000, 16000, 86400, 151200})
        b->Arg(n);
}

// Lengths whose stages include the radices 23, 29, 31 and 37.
void large_prime_lengths(benchmark::internal::Benchmark* b)
{
    for (int n : {23 * 64, 29 * 128, 31 * 32, 31 * 31, 37 * 37, 31 * 31 * 31, 37 * 37 * 37})
        b->Arg(n);
}

// The lengths that one single-transform kernel computes.
void tabled_lengths(benchmark::internal::Benchmark* b)
{
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 19, 23, 29, 31, 37, 30, 32, 60, 64, 120, 128, 256})
        b->Arg(n);
}

BENCHMARK_TEMPLATE(BM_vs_fftw, Single, FftwSingle)->Name("fftf_vs_fftw_direct")->Apply(tabled_lengths);
BENCHMARK_TEMPLATE(BM_vs_fftw, Double, FftwDouble)->Name("fft_vs_fftw_direct")->Apply(tabled_lengths);
BENCHMARK_TEMPLATE(BM_vs_fftw, Single, FftwSingle)->Name("fftf_vs_fftw")->Apply(compared_lengths);
BENCHMARK_TEMPLATE(BM_vs_fftw, Double, FftwDouble)->Name("fft_vs_fftw")->Apply(compared_lengths);
BENCHMARK_TEMPLATE(BM_vs_fftw, Single, FftwSingle)->Name("fftf_vs_fftw_primes")->Apply(large_prime_lengths);
BENCHMARK_TEMPLATE(BM_vs_fftw, Double, FftwDouble)->Name("fft_vs_fftw_primes")->Apply(large_prime_lengths);
#endif

BENCHMARK_TEMPLATE(BM_c2c_1d, Single)->Name("fftf_c2c_pow2")->Apply(powers_of_two);
BENCHMARK_TEMPLATE(BM_c2c_1d, Double)->Name("fft_c2c_pow2")->Apply(powers_of_two);
BENCHMARK_TEMPLATE(BM_c2c_1d, Single)->Name("fftf_c2c_mixed")->Apply(mixed_lengths);
BENCHMARK_TEMPLATE(BM_c2c_1d, Double)->Name("fft_c2c_mixed")->Apply(mixed_lengths);

}  // namespace

BENCHMARK_MAIN();
