// Complex 1-D transforms, single and double precision, out of place:
// time per transform and the conventional 5 n log2(n) / time rate ("mflops").
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "zam_fft.h"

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

BENCHMARK_TEMPLATE(BM_c2c_1d, Single)->Name("fftf_c2c_pow2")->Apply(powers_of_two);
BENCHMARK_TEMPLATE(BM_c2c_1d, Double)->Name("fft_c2c_pow2")->Apply(powers_of_two);
BENCHMARK_TEMPLATE(BM_c2c_1d, Single)->Name("fftf_c2c_mixed")->Apply(mixed_lengths);
BENCHMARK_TEMPLATE(BM_c2c_1d, Double)->Name("fft_c2c_mixed")->Apply(mixed_lengths);

}  // namespace

BENCHMARK_MAIN();
