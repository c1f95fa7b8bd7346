// FIR filters beside plain -O3 loops, in the same run:
//  - DAXOS_FIRSR_32f at n = 10^6: the direct form with 16, 64 and 256 taps and
//    the FFT form with 256, beside a plain direct loop (each output a scalar
//    sum over the taps) and, when FFTW is found, an FFTW overlap-save of the
//    same block length (real-to-complex, spectral product, complex-to-real);
//  - DAXOS_FIRMR_32f (up 3, down 2, 96 taps, 10^6 outputs) beside a plain
//    polyphase loop (each output a scalar sum over its R taps).
#include <benchmark/benchmark.h>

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

void run_sr(benchmark::State& st, int alg) {
    const int taps = int(st.range(0));
    const auto h = noise(taps, 1), src = noise(kLen, 2);
    std::vector<float> dst(kLen), dly(static_cast<std::size_t>(taps));
    DaxoFirSrSpec* spec = nullptr;
    if (DAXOS_FIRSRInit_32f(h.data(), taps, kLen, alg, &spec) != 0) {
        st.SkipWithError("Init failed");
        return;
    }
    for (auto _ : st) {
        DAXOS_FIRSR_32f(src.data(), dst.data(), kLen, spec, dly.data(), dly.data());
        benchmark::ClobberMemory();
    }
    DAXOS_FIRSRRelease_32f(spec);
    st.SetItemsProcessed(int64_t(st.iterations()) * kLen);
}
void BM_firsr_direct(benchmark::State& st) { run_sr(st, DAXO_ALG_DIRECT); }
void BM_firsr_fft(benchmark::State& st) { run_sr(st, DAXO_ALG_FFT); }

// The plain loop: the input staged after taps - 1 zeros, each output a sum
// in tap order.
void BM_firsr_plain(benchmark::State& st) {
    const int taps = int(st.range(0));
    const auto h = noise(taps, 1), src = noise(kLen, 2);
    std::vector<float> x(static_cast<std::size_t>(kLen + taps - 1)), dst(kLen);
    for (auto _ : st) {
        std::memcpy(x.data() + taps - 1, src.data(), sizeof(float) * kLen);
        for (int n = 0; n < kLen; ++n) {
            float acc = 0.0f;
            for (int k = 0; k < taps; ++k) acc += h[std::size_t(k)] * x[std::size_t(n + taps - 1 - k)];
            dst[std::size_t(n)] = acc;
        }
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * kLen);
}

#if DAXO_BENCH_FFTW
// FFTW overlap-save with the block length the FFT form chooses (4 * 256).
void BM_firsr_fftw(benchmark::State& st) {
    const int taps = int(st.range(0)), N = 4 * taps, S = N - taps + 1;
    const auto h = noise(taps, 1), src = noise(kLen, 2);
    std::vector<float> dst(kLen);
    float* t = fftwf_alloc_real(std::size_t(N));
    fftwf_complex* X = fftwf_alloc_complex(std::size_t(N / 2 + 1));
    fftwf_complex* H = fftwf_alloc_complex(std::size_t(N / 2 + 1));
    fftwf_plan fwd = fftwf_plan_dft_r2c_1d(N, t, X, FFTW_MEASURE);
    fftwf_plan inv = fftwf_plan_dft_c2r_1d(N, X, t, FFTW_MEASURE);
    std::memset(t, 0, sizeof(float) * std::size_t(N));
    std::memcpy(t, h.data(), sizeof(float) * std::size_t(taps));
    fftwf_execute_dft_r2c(fwd, t, H);
    const float scale = 1.0f / float(N);
    for (auto _ : st) {
        for (int p = 0; p < kLen; p += S) {
            for (int j = 0; j < N; ++j) {
                const int i = p - (taps - 1) + j;
                t[j] = (i >= 0 && i < kLen) ? src[std::size_t(i)] : 0.0f;
            }
            fftwf_execute_dft_r2c(fwd, t, X);
            for (int k = 0; k <= N / 2; ++k) {
                const float re = X[k][0] * H[k][0] - X[k][1] * H[k][1];
                const float im = X[k][0] * H[k][1] + X[k][1] * H[k][0];
                X[k][0] = re;
                X[k][1] = im;
            }
            fftwf_execute_dft_c2r(inv, X, t);
            const int c = (kLen - p < S) ? kLen - p : S;
            for (int j = 0; j < c; ++j) dst[std::size_t(p + j)] = t[taps - 1 + j] * scale;
        }
        benchmark::ClobberMemory();
    }
    fftwf_destroy_plan(fwd);
    fftwf_destroy_plan(inv);
    fftwf_free(t);
    fftwf_free(X);
    fftwf_free(H);
    st.SetItemsProcessed(int64_t(st.iterations()) * kLen);
}
BENCHMARK(BM_firsr_fftw)->Arg(256)->Unit(benchmark::kMillisecond);
#endif

constexpr int kU = 3, kD = 2, kTaps = 96, kIters = kLen / kU;

void BM_firmr(benchmark::State& st) {
    const auto h = noise(kTaps, 3), src = noise(kIters * kD, 4);
    std::vector<float> dst(static_cast<std::size_t>(kIters) * kU);
    DaxoFirMrSpec* spec = nullptr;
    DAXOS_FIRMRInit_32f(h.data(), kTaps, kU, 0, kD, 0, &spec);
    for (auto _ : st) {
        DAXOS_FIRMR_32f(src.data(), dst.data(), kIters, spec, nullptr, nullptr);
        benchmark::ClobberMemory();
    }
    DAXOS_FIRMRRelease_32f(spec);
    st.SetItemsProcessed(int64_t(st.iterations()) * kIters * kU);
}

// The plain polyphase loop: output n sums the taps k = n*D mod U, + U, ...
// against the samples (n*D - k) / U (zeros before the start).
void BM_firmr_plain(benchmark::State& st) {
    const auto h = noise(kTaps, 3), src = noise(kIters * kD, 4);
    std::vector<float> dst(static_cast<std::size_t>(kIters) * kU);
    const int nOut = kIters * kU;
    for (auto _ : st) {
        for (int n = 0; n < nOut; ++n) {
            const int base = n * kD;
            float acc = 0.0f;
            for (int k = base % kU; k < kTaps; k += kU) {
                const int m = (base - k) / kU;
                if (m >= 0) acc += h[std::size_t(k)] * src[std::size_t(m)];
            }
            dst[std::size_t(n)] = acc;
        }
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * nOut);
}

BENCHMARK(BM_firsr_direct)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_firsr_fft)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_firsr_plain)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_firmr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_firmr_plain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
