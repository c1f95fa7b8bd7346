// Planning of long single-precision batches on 1 and 8 threads: the time
// to make the plan, and the bytes it holds (counter plan_MB: the C
// allocator's count of bytes in use after planning minus before, so work
// buffers count whether or not they were touched yet).  Batches of 8
// transforms of the prime 1,048,573 (Bluestein, convolution through a
// four-step child) and 64 of the prime 65,537 (Rader).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "zam_fft.h"

namespace {

double bytes_in_use()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
#else
    return 0.0;
#endif
}

void BM_plan_memory(benchmark::State& state)
{
    const int n = int(state.range(0)), count = int(state.range(1));
    const size_t len = size_t(n) * size_t(count);
    auto* in = static_cast<zam_fftf_complex*>(zam_fftf_malloc(len * sizeof(zam_fftf_complex)));
    auto* out = static_cast<zam_fftf_complex*>(zam_fftf_malloc(len * sizeof(zam_fftf_complex)));
    for (size_t i = 0; i < len; ++i) {
        in[i].re = float(std::sin(0.37 * double(i)));
        in[i].im = float(std::cos(0.11 * double(i)));
    }
    zam_fftf_plan_with_nthreads(int(state.range(2)));
    const int nn[1] = {n};
    double held = 0.0;
    for (auto _ : state) {
        const double before = bytes_in_use();
        zam_fftf_plan plan = zam_fftf_plan_many_dft(1, nn, count, in, nullptr, 1, n, out, nullptr, 1, n,
                                                    ZAM_FFT_FORWARD, 0u);
        state.PauseTiming();
        if (!plan) {
            state.SkipWithError("no plan");
            break;
        }
        held = bytes_in_use() - before;
        zam_fftf_destroy_plan(plan);
        state.ResumeTiming();
    }
    zam_fftf_plan_with_nthreads(1);
    zam_fftf_free(in);
    zam_fftf_free(out);
    state.counters["plan_MB"] = held / 1e6;
}

}  // namespace

BENCHMARK(BM_plan_memory)
    ->ArgNames({"n", "count", "threads"})
    ->Args({1048573, 8, 1})
    ->Args({1048573, 8, 8})
    ->Args({65537, 64, 1})
    ->Args({65537, 64, 8})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

BENCHMARK_MAIN();
