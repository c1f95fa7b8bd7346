// DAXOS_Convolve_32f on a signal of n = 10^6 beside a plain -O3 loop, in the
// same run:
//  - kernels of 16 and 64 taps by the direct method, in either argument order
//    (signal first: /0, kernel first: /1), beside a plain direct loop (each
//    output a scalar sum in increasing k);
//  - 4096 taps by the FFT method (algType given) beside, when FFTW is found,
//    an FFTW convolution of the same length (two real-to-complex transforms,
//    the spectral product, one complex-to-real transform and the scaling).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "daxo_signal.h"
#if DAXO_BENCH_FFTW
#include <fftw3.h>
#endif

namespace {

constexpr int kLen = 1000000;

std::vector<float> noise(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<float> v(static_cast<std::size_t>(n));
    for (auto& x : v) x = u(rng);
    return v;
}

void run_conv(benchmark::State& st, int alg) {
    const int taps = int(st.range(0));
    const bool kernel_first = st.range(1) != 0;
    const auto h = noise(taps, 1), x = noise(kLen, 2);
    std::vector<float> dst(std::size_t(kLen + taps - 1));
    DaxoConvSpec* spec = nullptr;
    if (DAXOS_ConvInit_32f(kLen, taps, alg, &spec) != 0) {
        st.SkipWithError("Init failed");
        return;
    }
    for (auto _ : st) {
        if (kernel_first) DAXOS_Convolve_32f(h.data(), taps, x.data(), kLen, dst.data(), spec);
        else DAXOS_Convolve_32f(x.data(), kLen, h.data(), taps, dst.data(), spec);
        benchmark::ClobberMemory();
    }
    DAXOS_ConvRelease_32f(spec);
    st.SetItemsProcessed(int64_t(st.iterations()) * kLen);
}
void BM_conv_direct(benchmark::State& st) { run_conv(st, DAXO_ALG_DIRECT); }
void BM_conv_fft(benchmark::State& st) { run_conv(st, DAXO_ALG_FFT); }

// The plain loop: every output a scalar sum over its k range.
void BM_conv_plain(benchmark::State& st) {
    const int taps = int(st.range(0));
    const auto h = noise(taps, 1), x = noise(kLen, 2);
    const long n = long(kLen) + taps - 1;
    std::vector<float> dst(static_cast<std::size_t>(n));
    for (auto _ : st) {
        for (long i = 0; i < n; ++i) {
            float acc = 0.0f;
            const long lo = std::max(0L, i - taps + 1), hi = std::min(i, long(kLen) - 1);
            for (long k = lo; k <= hi; ++k) acc += x[std::size_t(k)] * h[std::size_t(i - k)];
            dst[std::size_t(i)] = acc;
        }
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * kLen);
}

#if DAXO_BENCH_FFTW
void BM_conv_fftw(benchmark::State& st) {
    const int taps = int(st.range(0));
    const auto h = noise(taps, 1), x = noise(kLen, 2);
    const int n = kLen + taps - 1;
    int fl = 1;
    while (fl < n) fl *= 2;
    float* t = fftwf_alloc_real(std::size_t(fl));
    fftwf_complex* A = fftwf_alloc_complex(std::size_t(fl / 2 + 1));
    fftwf_complex* B = fftwf_alloc_complex(std::size_t(fl / 2 + 1));
    fftwf_plan fwd = fftwf_plan_dft_r2c_1d(fl, t, A, FFTW_ESTIMATE);
    fftwf_plan inv = fftwf_plan_dft_c2r_1d(fl, B, t, FFTW_ESTIMATE);
    std::vector<float> dst(static_cast<std::size_t>(n));
    const float r = 1.0f / float(fl);
    for (auto _ : st) {
        std::memcpy(t, x.data(), sizeof(float) * kLen);
        std::memset(t + kLen, 0, sizeof(float) * std::size_t(fl - kLen));
        fftwf_execute_dft_r2c(fwd, t, A);
        std::memcpy(t, h.data(), sizeof(float) * std::size_t(taps));
        std::memset(t + taps, 0, sizeof(float) * std::size_t(fl - taps));
        fftwf_execute_dft_r2c(fwd, t, B);
        for (int i = 0; i <= fl / 2; ++i) {
            const float re = A[i][0] * B[i][0] - A[i][1] * B[i][1], im = A[i][1] * B[i][0] + A[i][0] * B[i][1];
            B[i][0] = re;
            B[i][1] = im;
        }
        fftwf_execute_dft_c2r(inv, B, t);
        for (int i = 0; i < n; ++i) dst[std::size_t(i)] = t[i] * r;
        benchmark::ClobberMemory();
    }
    fftwf_destroy_plan(fwd);
    fftwf_destroy_plan(inv);
    fftwf_free(t);
    fftwf_free(A);
    fftwf_free(B);
    st.SetItemsProcessed(int64_t(st.iterations()) * kLen);
}
BENCHMARK(BM_conv_fftw)->Arg(4096)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_conv_direct)->Args({16, 0})->Args({16, 1})->Args({64, 0})->Args({64, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_conv_plain)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_conv_fft)->Args({4096, 0})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
