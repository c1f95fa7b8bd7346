// Long and prime-length complex transforms: 2^20 and 2^22 points (four-step
// plans) on 1 and 8 threads, and the primes 1009 (Rader), 65537 (Rader
// over a four-step child) and 999983 (Bluestein) on 1 thread, single and
// double precision, forward, out of place.  The thread count is set
// explicitly for every run (loading libDAXO_core sets 8).  When FFTW was
// found at configure time, its plan of the same problem (FFTW_MEASURE, the
// same thread count) runs in the same benchmark: the two are timed
// alternately in rounds on the wall clock, keeping each one's best round,
// and "ratio" is FFTW's time over ours (above 1: we are faster).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "zam_fft.h"

#if DAXO_BENCH_FFTW
#include <fftw3.h>
#endif

namespace {

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Single {
    using complex = zam_fftf_complex;
    using plan = zam_fftf_plan;
    static plan make(int n, complex* in, complex* out) { return zam_fftf_plan_dft_1d(n, in, out, ZAM_FFT_FORWARD, 0); }
    static void run(plan p, complex* in, complex* out) { zam_fftf_execute_dft(p, in, out); }
    static void destroy(plan p) { zam_fftf_destroy_plan(p); }
    static void* alloc(uint64_t bytes) { return zam_fftf_malloc(bytes); }
    static void release(void* p) { zam_fftf_free(p); }
    static void threads(int n) { zam_fftf_plan_with_nthreads(n); }
#if DAXO_BENCH_FFTW
    using peer = fftwf_plan;
    static peer make_peer(int n, void* in, void* out, int threads)
    {
        static const int ready = fftwf_init_threads();
        (void)ready;
        fftwf_plan_with_nthreads(threads);
        return fftwf_plan_dft_1d(n, static_cast<fftwf_complex*>(in), static_cast<fftwf_complex*>(out), FFTW_FORWARD,
                                 FFTW_MEASURE);
    }
    static void run_peer(peer p) { fftwf_execute(p); }
    static void destroy_peer(peer p) { fftwf_destroy_plan(p); }
#endif
};

struct Double {
    using complex = zam_fft_complex;
    using plan = zam_fft_plan;
    static plan make(int n, complex* in, complex* out) { return zam_fft_plan_dft_1d(n, in, out, ZAM_FFT_FORWARD, 0); }
    static void run(plan p, complex* in, complex* out) { zam_fft_execute_dft(p, in, out); }
    static void destroy(plan p) { zam_fft_destroy_plan(p); }
    static void* alloc(uint64_t bytes) { return zam_fft_malloc(bytes); }
    static void release(void* p) { zam_fft_free(p); }
    static void threads(int n) { zam_fft_plan_with_nthreads(n); }
#if DAXO_BENCH_FFTW
    using peer = fftw_plan;
    static peer make_peer(int n, void* in, void* out, int threads)
    {
        static const int ready = fftw_init_threads();
        (void)ready;
        fftw_plan_with_nthreads(threads);
        return fftw_plan_dft_1d(n, static_cast<fftw_complex*>(in), static_cast<fftw_complex*>(out), FFTW_FORWARD,
                                FFTW_MEASURE);
    }
    static void run_peer(peer p) { fftw_execute(p); }
    static void destroy_peer(peer p) { fftw_destroy_plan(p); }
#endif
};

template <class P>
void BM_long(benchmark::State& state)
{
    const int n = int(state.range(0)), threads = int(state.range(1));
    const uint64_t bytes = uint64_t(n) * sizeof(typename P::complex);
    auto* in = static_cast<typename P::complex*>(P::alloc(bytes));
    auto* out = static_cast<typename P::complex*>(P::alloc(bytes));
    P::threads(threads);
    typename P::plan plan = (in && out) ? P::make(n, in, out) : nullptr;
#if DAXO_BENCH_FFTW
    // FFTW_MEASURE overwrites the arrays while planning: plan first, then fill.
    typename P::peer peer = plan ? P::make_peer(n, in, out, threads) : nullptr;
#endif
    if (!plan) {
        state.SkipWithError("no plan for this length");
    } else {
        for (int i = 0; i < n; ++i)
            in[i] = {decltype(in[i].re)(std::sin(0.37 * i)), decltype(in[i].re)(std::cos(0.11 * i))};
        for (auto _ : state) {
            P::run(plan, in, out);
            benchmark::ClobberMemory();
        }
        const double flop = 5.0 * n * std::log2(double(n));
#if DAXO_BENCH_FFTW
        if (peer) {
            const int64_t reps = std::max<int64_t>(1, int64_t(4e7 / flop));
            double ours = 1e30, theirs = 1e30;
            for (int round = 0; round < 7; ++round) {
                double t = now();
                for (int64_t i = 0; i < reps; ++i) {
                    P::run(plan, in, out);
                    benchmark::ClobberMemory();
                }
                ours = std::min(ours, (now() - t) / double(reps));
                t = now();
                for (int64_t i = 0; i < reps; ++i) {
                    P::run_peer(peer);
                    benchmark::ClobberMemory();
                }
                theirs = std::min(theirs, (now() - t) / double(reps));
            }
            state.counters["us"] = ours * 1e6;
            state.counters["fftw_us"] = theirs * 1e6;
            state.counters["ratio"] = theirs / ours;
        }
#endif
        state.counters["mflops"] = benchmark::Counter(flop * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
    }
#if DAXO_BENCH_FFTW
    if (peer) P::destroy_peer(peer);
#endif
    P::destroy(plan);
    P::threads(1);
    P::release(in);
    P::release(out);
}

// {n, threads}
void shapes(benchmark::internal::Benchmark* b)
{
    for (int threads : {1, 8})
        for (int n : {1 << 20, 1 << 22}) b->Args({n, threads});
    for (int n : {1009, 65537, 999983}) b->Args({n, 1});
    b->ArgNames({"n", "threads"})->UseRealTime();
}

BENCHMARK_TEMPLATE(BM_long, Single)->Name("fftf_long")->Apply(shapes);
BENCHMARK_TEMPLATE(BM_long, Double)->Name("fft_long")->Apply(shapes);

}  // namespace

BENCHMARK_MAIN();
