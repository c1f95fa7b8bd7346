// Statistics family of the signal library beside plain scalar loops doing
// the same job (compiled in this file at the build's optimisation level,
// without reassociation), memcpy of the same source bytes, and a direct
// cblas_sgemm for the matrix product. Sizes: 1,024 elements (in cache) and
// 4,000,000 (memory bound); bytes per second count source bytes.
#include <benchmark/benchmark.h>
#include <cblas.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "daxo_signal.h"

namespace {

// Works like the sort file's generator, but floats are uniform in [-100, 100). Integer types
// narrow the 64-bit draw, so int16_t inputs span the whole type.
template <class T> std::vector<T> data(std::size_t n, uint64_t seed) {
    std::mt19937_64 g(seed);
    std::vector<T> v(n);
    for (auto& x : v) {
        if constexpr (std::is_floating_point_v<T>) x = T(std::uniform_real_distribution<double>(-100, 100)(g));
        else x = T(g());
    }
    return v;
}

// Counts only source bytes: per_element bytes for each of range(0) elements, per iteration.
void bytes(benchmark::State& st, std::size_t per_element) {
    st.SetBytesProcessed(int64_t(st.iterations()) * st.range(0) * int64_t(per_element));
}

// ---- memcpy of the same source ----------------------------------------------
template <class T, int Sources> void BM_memcpy(benchmark::State& st) {
    // Sources scales the element count, so the copy reads as many bytes as an operation with that
    // many inputs. BM_memcpy<float, 2> matches the two float columns of the dot product.
    const std::size_t n = std::size_t(st.range(0)) * Sources;
    auto a = data<T>(n, 1);
    std::vector<T> d(n);
    for (auto _ : st) {
        std::memcpy(d.data(), a.data(), n * sizeof(T));
        benchmark::DoNotOptimize(d.data());
        benchmark::ClobberMemory();
    }
    // As in the library rows, only source bytes count, not the bytes memcpy writes.
    bytes(st, Sources * sizeof(T));
}

// ---- one-source reductions: library call vs plain loop ---------------------------
template <class T, class F> void run(benchmark::State& st, F body) {
    // The input is built once, outside timing; body receives a const pointer and performs the
    // whole reduction each iteration.
    const int n = int(st.range(0));
    const auto v = data<T>(n, 2);
    const T* x = v.data();
    for (auto _ : st) body(x, n);
    bytes(st, sizeof(T));
}

void BM_Sum_32f_hint0(benchmark::State& st) {
    run<float>(st, [](const float* x, int n) { float r; DAXOS_Sum_32f(x, n, &r, DAXO_HINT_NONE); benchmark::DoNotOptimize(r); });
}
void BM_Sum_32f_hint0_plain(benchmark::State& st) {
    // Accumulates in double and rounds once at the end; this is the plain loop paired with
    // DAXO_HINT_NONE. The hint1 pair below accumulates in float instead.
    run<float>(st, [](const float* x, int n) { double s = 0; for (int i = 0; i < n; ++i) s += x[i]; float r = float(s); benchmark::DoNotOptimize(r); });
}
void BM_Sum_32f_hint1(benchmark::State& st) {
    run<float>(st, [](const float* x, int n) { float r; DAXOS_Sum_32f(x, n, &r, DAXO_HINT_FAST); benchmark::DoNotOptimize(r); });
}
void BM_Sum_32f_hint1_plain(benchmark::State& st) {
    run<float>(st, [](const float* x, int n) { float s = 0; for (int i = 0; i < n; ++i) s += x[i]; benchmark::DoNotOptimize(s); });
}
void BM_Sum_64f(benchmark::State& st) {
    run<double>(st, [](const double* x, int n) { double r; DAXOS_Sum_64f(x, n, &r); benchmark::DoNotOptimize(r); });
}
void BM_Sum_64f_plain(benchmark::State& st) {
    run<double>(st, [](const double* x, int n) { double s = 0; for (int i = 0; i < n; ++i) s += x[i]; benchmark::DoNotOptimize(s); });
}
void BM_Norm_L2_32f(benchmark::State& st) {
    run<float>(st, [](const float* x, int n) { float r; DAXOS_Norm_L2_32f(x, n, &r); benchmark::DoNotOptimize(r); });
}
void BM_Norm_L2_32f_plain(benchmark::State& st) {
    // Sums the squares in float, then takes a single sqrt.
    run<float>(st, [](const float* x, int n) { float s = 0; for (int i = 0; i < n; ++i) s += x[i] * x[i]; float r = std::sqrt(s); benchmark::DoNotOptimize(r); });
}
void BM_MinMax_32f(benchmark::State& st) {
    run<float>(st, [](const float* x, int n) { float lo, hi; DAXOS_MinMax_32f(x, n, &lo, &hi); benchmark::DoNotOptimize(lo); benchmark::DoNotOptimize(hi); });
}
void BM_MinMax_32f_plain(benchmark::State& st) {
    // Seeds lo and hi from x[0], so n must be at least 1; both registered sizes satisfy this.
    run<float>(st, [](const float* x, int n) { float lo = x[0], hi = x[0];
                   for (int i = 1; i < n; ++i) { lo = x[i] < lo ? x[i] : lo; hi = x[i] > hi ? x[i] : hi; }
                   benchmark::DoNotOptimize(lo); benchmark::DoNotOptimize(hi); });
}
void BM_Sum_16s_S(benchmark::State& st) {
    run<int16_t>(st, [](const int16_t* x, int n) { int16_t r; DAXOS_Sum_16s_S(x, n, &r, 1024.0); benchmark::DoNotOptimize(r); });
}
void BM_Sum_16s_S_plain(benchmark::State& st) {
    // Sums exactly in int64_t, divides by 1024 (the scale passed to DAXOS_Sum_16s_S), rounds with
    // nearbyint (ties to even) and clamps to int16_t. A sum of 2560 gives 2.5 → 2, and a sum of
    // -40,000,000 gives -39062.5, which clamps to -32768.
    run<int16_t>(st, [](const int16_t* x, int n) { int64_t s = 0; for (int i = 0; i < n; ++i) s += x[i];
                   const double v = std::nearbyint(double(s) / 1024.0);
                   int16_t r = int16_t(std::clamp(v, -32768.0, 32767.0)); benchmark::DoNotOptimize(r); });
}
void BM_Max_16s(benchmark::State& st) {
    run<int16_t>(st, [](const int16_t* x, int n) { int16_t r; DAXOS_Max_16s(x, n, &r); benchmark::DoNotOptimize(r); });
}
void BM_Max_16s_plain(benchmark::State& st) {
    // Like the MinMax loop, this seeds from x[0] and requires n ≥ 1.
    run<int16_t>(st, [](const int16_t* x, int n) { int16_t m = x[0]; for (int i = 1; i < n; ++i) m = std::max(m, x[i]); benchmark::DoNotOptimize(m); });
}

void BM_DotProd_32f(benchmark::State& st) {
    const int n = int(st.range(0));
    auto a = data<float>(n, 3), b = data<float>(n, 4);
    for (auto _ : st) {
        float r;
        DAXOS_DotProd_32f(a.data(), b.data(), n, &r);
        benchmark::DoNotOptimize(r);
    }
    // Two float inputs are read per element, so 8 bytes are counted.
    bytes(st, 2 * sizeof(float));
}
void BM_DotProd_32f_plain(benchmark::State& st) {
    const int n = int(st.range(0));
    auto a = data<float>(n, 3), b = data<float>(n, 4);
    for (auto _ : st) {
        float s = 0;
        for (int i = 0; i < n; ++i) s += a[i] * b[i];
        benchmark::DoNotOptimize(s);
    }
    bytes(st, 2 * sizeof(float));
}

// ---- matrix product --------------------------------------------------------------
void BM_MMul_32f(benchmark::State& st) {
    // Both operands are square n by n matrices with fixed seeds, so the library and cblas rows
    // multiply identical matrices. The product costs 2n^3 flops: 4,194,304 at n = 128 and
    // 268,435,456 at n = 512.
    const int n = int(st.range(0));
    auto a = data<float>(std::size_t(n) * n, 5), b = data<float>(std::size_t(n) * n, 6);
    std::vector<float> d(std::size_t(n) * n);
    for (auto _ : st) {
        DAXOS_MMul_32f(a.data(), b.data(), d.data(), n, n, n);
        benchmark::DoNotOptimize(d.data());
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * 2 * int64_t(n) * n * n);  // flops
}
void BM_MMul_32f_cblas(benchmark::State& st) {
    const int n = int(st.range(0));
    auto a = data<float>(std::size_t(n) * n, 5), b = data<float>(std::size_t(n) * n, 6);
    std::vector<float> d(std::size_t(n) * n);
    for (auto _ : st) {
        // Row-major with no transposes, alpha 1 and beta 0, so d is overwritten with a times b.
        // Every leading dimension is n because the rows are packed.
        cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, n, n, n, 1.0f, a.data(), n, b.data(), n, 0.0f, d.data(), n);
        benchmark::DoNotOptimize(d.data());
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * 2 * int64_t(n) * n * n);
}

// ---- column aggregates: booleans unmasked, masked columns with one NULL row in 32
template <class T, class F> void run_masked(benchmark::State& st, F body) {
    // Reuses seed 2 from run, so masked rows see the same values as unmasked ones. The mask comes
    // from a separate generator seeded with 3, and g() % 32 == 0 sets each byte with probability
    // 1/32.
    const int n = int(st.range(0));
    const auto v = data<T>(n, 2);
    std::mt19937_64 g(3);
    std::vector<uint8_t> m(static_cast<std::size_t>(n));
    for (auto& b : m) b = g() % 32 == 0;
    for (auto _ : st) body(v.data(), m.data(), n);
    // Only the value bytes are counted, not the mask bytes read alongside them.
    bytes(st, sizeof(T));
}
void BM_AggMax_bool(benchmark::State& st) {
    // The input is random bytes 0..255, not only 0 and 1; nullptr goes in the mask position for
    // the unmasked case.
    run<uint8_t>(st, [](const uint8_t* x, int n) { uint8_t r; DAXOS_AggMax_bool(x, n, nullptr, &r); benchmark::DoNotOptimize(r); });
}
void BM_AggMax_bool_plain(benchmark::State& st) {
    // ORs every byte together, so the result is true exactly when some byte is nonzero.
    run<uint8_t>(st, [](const uint8_t* x, int n) { uint8_t m = 0; for (int i = 0; i < n; ++i) m |= x[i]; uint8_t r = m != 0; benchmark::DoNotOptimize(r); });
}
void BM_AggMin_bool(benchmark::State& st) {
    run<uint8_t>(st, [](const uint8_t* x, int n) { uint8_t r; DAXOS_AggMin_bool(x, n, nullptr, &r); benchmark::DoNotOptimize(r); });
}
void BM_AggMax_32s_mask(benchmark::State& st) {
    run_masked<int32_t>(st, [](const int32_t* x, const uint8_t* m, int n) { int32_t r; DAXOS_AggMax_32s(x, n, m, &r); benchmark::DoNotOptimize(r); });
}
void BM_AggMax_32s_mask_plain(benchmark::State& st) {
    run_masked<int32_t>(st, [](const int32_t* x, const uint8_t* m, int n) {
        // Masked rows contribute INT32_MIN, which can never raise the maximum; if every row were
        // masked, the result would stay INT32_MIN.
        int32_t r = INT32_MIN; for (int i = 0; i < n; ++i) r = std::max(r, m[i] ? INT32_MIN : x[i]); benchmark::DoNotOptimize(r); });
}
void BM_AggMax_64f_mask(benchmark::State& st) {
    run_masked<double>(st, [](const double* x, const uint8_t* m, int n) { double r; DAXOS_AggMax_64f(x, n, m, &r); benchmark::DoNotOptimize(r); });
}
void BM_AggMax_16s_mask(benchmark::State& st) {
    run_masked<int16_t>(st, [](const int16_t* x, const uint8_t* m, int n) { int16_t r; DAXOS_AggMax_16s(x, n, m, &r); benchmark::DoNotOptimize(r); });
}

// Applies the same two sizes the other files use: 1,024 and 4,000,000 elements.
void sizes(benchmark::internal::Benchmark* b) { b->Arg(1024)->Arg(4000000); }

BENCHMARK(BM_memcpy<float, 1>)->Apply(sizes);
BENCHMARK(BM_memcpy<float, 2>)->Apply(sizes);
BENCHMARK(BM_memcpy<double, 1>)->Apply(sizes);
BENCHMARK(BM_memcpy<int16_t, 1>)->Apply(sizes);
BENCHMARK(BM_Sum_32f_hint0)->Apply(sizes);
BENCHMARK(BM_Sum_32f_hint0_plain)->Apply(sizes);
BENCHMARK(BM_Sum_32f_hint1)->Apply(sizes);
BENCHMARK(BM_Sum_32f_hint1_plain)->Apply(sizes);
BENCHMARK(BM_Sum_64f)->Apply(sizes);
BENCHMARK(BM_Sum_64f_plain)->Apply(sizes);
BENCHMARK(BM_DotProd_32f)->Apply(sizes);
BENCHMARK(BM_DotProd_32f_plain)->Apply(sizes);
BENCHMARK(BM_Norm_L2_32f)->Apply(sizes);
BENCHMARK(BM_Norm_L2_32f_plain)->Apply(sizes);
BENCHMARK(BM_MinMax_32f)->Apply(sizes);
BENCHMARK(BM_MinMax_32f_plain)->Apply(sizes);
BENCHMARK(BM_Sum_16s_S)->Apply(sizes);
BENCHMARK(BM_Sum_16s_S_plain)->Apply(sizes);
BENCHMARK(BM_Max_16s)->Apply(sizes);
BENCHMARK(BM_Max_16s_plain)->Apply(sizes);
BENCHMARK(BM_AggMax_bool)->Apply(sizes);
BENCHMARK(BM_AggMax_bool_plain)->Apply(sizes);
BENCHMARK(BM_AggMin_bool)->Apply(sizes);
BENCHMARK(BM_AggMax_16s_mask)->Apply(sizes);
BENCHMARK(BM_AggMax_32s_mask)->Apply(sizes);
BENCHMARK(BM_AggMax_32s_mask_plain)->Apply(sizes);
BENCHMARK(BM_AggMax_64f_mask)->Apply(sizes);
BENCHMARK(BM_MMul_32f)->Arg(16)->Arg(128)->Arg(512);
BENCHMARK(BM_MMul_32f_cblas)->Arg(16)->Arg(128)->Arg(512);

}  // namespace

BENCHMARK_MAIN();
