// Spectral transforms of the signal library beside what they wrap or
// replace, in one run:
//  - DAXOS_FFTCToC_32fc and DAXOS_FFTRToC_32f at orders 10 and 16 (normFlag
//    4, no scaling, and 1, forward scaled) beside the bare zam_fftf plan on
//    the same arrays, and FFTW (FFTW_MEASURE) when it is installed;
//  - DAXOS_Goertz_32f and DAXOS_RandUniform_32f at n = 10^6 beside plain
//    scalar loops (Horner from the last element; drand48 per element).
// Compare the rows' times: wrapper / bare, library / plain.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench_pair.h"
#include "daxo_signal.h"
#include "zam_fft.h"

#if DAXO_BENCH_FFTW
#include <fftw3.h>
#endif

namespace {

// Fills n samples with sin(0.001·i) + 0.5·cos(0.37·i), a slow and a fast component whose sum stays
// within ±1.5. The real-input rows and the Goertz rows share it, so each pair of rows works on
// identical data.
std::vector<float> real_signal(int n) {
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i) v[i] = float(std::sin(0.001 * i) + 0.5 * std::cos(0.37 * i));
    return v;
}

// ---- FFT wrappers beside the bare plan ----------------------------------------------------

void BM_FFTCToC_32fc(benchmark::State& st) {
    // range(0) is the order and range(1) the normFlag from the Args pairs below. Order 10 gives n
    // = 1024 points and order 16 gives 65536.
    const int order = int(st.range(0)), flag = int(st.range(1)), n = 1 << order;
    // arrays first, then the plan, in the order the bare row makes them
    std::vector<Daxo32fc> x(n, Daxo32fc{1.0f, 0.5f}), y(n);
    DaxoFftSpec* spec = nullptr;
    // The spec is built once outside the timed loop, so only the transforms are measured, and it
    // is released after the loop.
    DAXOS_FFTCToCInit_32fc(order, 1, flag, &spec);
    for (auto _ : st) {
        // Out of place: x is never written, so every iteration transforms the same input.
        DAXOS_FFTCToC_32fc(x.data(), y.data(), spec);
        // Makes the stores into y count as visible, so the compiler cannot drop a transform whose
        // result is otherwise unused.
        benchmark::ClobberMemory();
    }
    // Items are input points, so the items/s column compares rows of the same order directly.
    st.SetItemsProcessed(int64_t(st.iterations()) * n);
    DAXOS_FFTCToCRelease_32fc(spec);
}
void BM_bare_fftf_c2c(benchmark::State& st) {
    const int n = 1 << int(st.range(0));
    std::vector<Daxo32fc> x(n, Daxo32fc{1.0f, 0.5f}), y(n);
    // The plan is made without arrays and gets x and y at each execute. The casts assume Daxo32fc
    // and zam_fftf_complex share a layout.
    zam_fftf_plan p = zam_fftf_plan_dft_1d(n, nullptr, nullptr, ZAM_FFT_FORWARD, 0);
    for (auto _ : st) {
        zam_fftf_execute_dft(p, reinterpret_cast<zam_fftf_complex*>(x.data()), reinterpret_cast<zam_fftf_complex*>(y.data()));
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * n);
    zam_fftf_destroy_plan(p);
}

void BM_FFTRToC_32f(benchmark::State& st) {
    const int order = int(st.range(0)), flag = int(st.range(1)), n = 1 << order;
    const std::vector<float> x = real_signal(n);
    // A real transform of n points yields n/2 + 1 complex bins, 513 for order 10.
    std::vector<Daxo32fc> y(n / 2 + 1);
    DaxoFftSpec* spec = nullptr;
    // A nonzero return marks the row as failed instead of timing with a null spec. Nothing has
    // been allocated yet that would need releasing.
    if (DAXOS_FFTRToCInit_32f(order, flag, &spec) != 0) {
        st.SkipWithError("no real-to-complex plan");
        return;
    }
    for (auto _ : st) {
        DAXOS_FFTRToC_32f(x.data(), y.data(), spec);
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * n);
    DAXOS_FFTRToCRelease_32f(spec);
}
void BM_bare_fftf_r2c(benchmark::State& st) {
    const int n = 1 << int(st.range(0));
    zam_fftf_plan p = zam_fftf_plan_dft_r2c_1d(n, nullptr, nullptr, 0);
    // A null plan reports the error before any arrays are built.
    if (!p) {
        st.SkipWithError("no real-to-complex plan");
        return;
    }
    std::vector<float> x = real_signal(n);
    std::vector<Daxo32fc> y(n / 2 + 1);
    for (auto _ : st) {
        zam_fftf_execute_dft_r2c(p, x.data(), reinterpret_cast<zam_fftf_complex*>(y.data()));
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * n);
    zam_fftf_destroy_plan(p);
}

#if DAXO_BENCH_FFTW
void BM_fftw_c2c(benchmark::State& st) {
    const int n = 1 << int(st.range(0));
    // The fftwf_alloc_* buffers are freed with fftwf_free, after the plan that refers to them is
    // destroyed.
    fftwf_complex* x = fftwf_alloc_complex(n);
    fftwf_complex* y = fftwf_alloc_complex(n);
    // Planned before x is filled because FFTW_MEASURE runs trial transforms that overwrite the
    // arrays. The input is written afterwards.
    fftwf_plan p = fftwf_plan_dft_1d(n, x, y, FFTW_FORWARD, FFTW_MEASURE);
    for (int i = 0; i < n; ++i) x[i][0] = 1.0f, x[i][1] = 0.5f;
    for (auto _ : st) {
        // fftwf_execute uses the arrays bound at planning, so no pointers are passed per call.
        fftwf_execute(p);
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * n);
    fftwf_destroy_plan(p);
    fftwf_free(x);
    fftwf_free(y);
}
void BM_fftw_r2c(benchmark::State& st) {
    const int n = 1 << int(st.range(0));
    float* x = fftwf_alloc_real(n);
    fftwf_complex* y = fftwf_alloc_complex(n / 2 + 1);
    fftwf_plan p = fftwf_plan_dft_r2c_1d(n, x, y, FFTW_MEASURE);
    const std::vector<float> v = real_signal(n);
    for (int i = 0; i < n; ++i) x[i] = v[i];
    for (auto _ : st) {
        fftwf_execute(p);
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * n);
    fftwf_destroy_plan(p);
    fftwf_free(x);
    fftwf_free(y);
}
#endif

// ---- single-bin DFT and uniform generator beside plain loops ------------------------------

void BM_Goertz_32f(benchmark::State& st) {
    const int n = int(st.range(0));
    const std::vector<float> x = real_signal(n);
    Daxo32fc out;
    for (auto _ : st) {
        // Reduces all n samples to one complex value at frequency 0.1234. DoNotOptimize keeps that
        // single result alive.
        DAXOS_Goertz_32f(x.data(), n, &out, 0.1234f);
        benchmark::DoNotOptimize(out);
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * n);
}
// Horner's rule from the last element, one complex multiply-add per element.
void BM_Goertz_32f_plain(benchmark::State& st) {
    const int n = int(st.range(0));
    const std::vector<float> x = real_signal(n);
    // c and s are the cosine and sine of 2π·0.1234, the rotation applied per sample.
    const float c = float(std::cos(2 * M_PI * 0.1234)), s = float(std::sin(2 * M_PI * 0.1234));
    for (auto _ : st) {
        float zr = 0, zi = 0;
        // Computes z ← x[i] + z·(c − i·s), so z ends as Σ x[i]·e^(−i·2π·0.1234·i). For n = 2:
        // after i = 1, z = x[1]; after i = 0, z = x[0] + x[1]·(c − i·s).
        for (int i = n - 1; i >= 0; --i) {
            const float r = x[i] + zr * c + zi * s;
            zi = zi * c - zr * s;
            zr = r;
        }
        benchmark::DoNotOptimize(zr);
        benchmark::DoNotOptimize(zi);
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * n);
}

void BM_RandUniform_32f(benchmark::State& st) {
    const int n = int(st.range(0));
    DaxoRandState* s = nullptr;
    // Seed 7 and bounds −1 to 1 match the plain row's srand48(7) and −1 + 2·drand48(). The state
    // lives across iterations, so each iteration continues the stream.
    DAXOS_RandUniformInit_32f(&s, 7, -1.0f, 1.0f);
    std::vector<float> v(n);
    for (auto _ : st) {
        DAXOS_RandUniform_32f(v.data(), n, s);
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * n);
    DAXOS_RandUniformRelease_32f(s);
}
void BM_RandUniform_32f_plain(benchmark::State& st) {
    const int n = int(st.range(0));
    std::vector<float> v(n);
    for (auto _ : st) {
        // Reseeded inside the timed loop, so every iteration regenerates the same sequence and the
        // reseed is part of the measured time.
        srand48(7);
        // drand48 returns values in [0, 1), so −1 + 2·u lies in [−1, 1) before rounding to float.
        for (int i = 0; i < n; ++i) v[i] = float(-1.0 + drand48() * 2.0);
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * n);
}

}  // namespace

// Each wrapper row right after the bare plan's row of the same order.
BENCHMARK(BM_bare_fftf_c2c)->Arg(10);
// Each Args pair is {order, normFlag}. Flag 4 is the unscaled form and 1 the scaled forward form,
// each at the same order as the bare row just above it.
BENCHMARK(BM_FFTCToC_32fc)->Args({10, 4})->Args({10, 1});
BENCHMARK(BM_bare_fftf_c2c)->Arg(16);
BENCHMARK(BM_FFTCToC_32fc)->Args({16, 4})->Args({16, 1});
BENCHMARK(BM_bare_fftf_r2c)->Arg(10);
BENCHMARK(BM_FFTRToC_32f)->Args({10, 4})->Args({10, 1});
BENCHMARK(BM_bare_fftf_r2c)->Arg(16);
BENCHMARK(BM_FFTRToC_32f)->Args({16, 4})->Args({16, 1});
#if DAXO_BENCH_FFTW
// The FFTW rows exist only when DAXO_BENCH_FFTW is set, at both orders.
BENCHMARK(BM_fftw_c2c)->Arg(10)->Arg(16);
BENCHMARK(BM_fftw_r2c)->Arg(10)->Arg(16);
#endif
// Both the library and plain rows use n = 10^6 samples.
BENCHMARK(BM_Goertz_32f)->Arg(1000000);
BENCHMARK(BM_Goertz_32f_plain)->Arg(1000000);
BENCHMARK(BM_RandUniform_32f)->Arg(1000000);
BENCHMARK(BM_RandUniform_32f_plain)->Arg(1000000);

// Supplies main, which parses the benchmark flags and runs every row registered above.
BENCHMARK_MAIN();
