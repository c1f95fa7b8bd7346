// The running median filter beside a plain loop that copies each window,
// sorts it with std::sort and takes the middle, in the same run: 32f and 8u,
// n = 10^6, masks 3, 5, 9, 11 and 31 (the benchmark argument).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "daxo_signal.h"

namespace {

constexpr int kLen = 1000000;

template <class T> std::vector<T> noise() {
    std::mt19937 rng(1);
    std::vector<T> v(kLen);
    for (auto& x : v) x = T(rng() % 251);
    return v;
}

template <class T> DaxoStatus median(const T* s, T* d, int n, int m, uint8_t* b);
template <> DaxoStatus median<float>(const float* s, float* d, int n, int m, uint8_t* b) {
    return DAXOS_FilterMedian_32f(s, d, n, m, nullptr, nullptr, b);
}
template <> DaxoStatus median<uint8_t>(const uint8_t* s, uint8_t* d, int n, int m, uint8_t* b) {
    return DAXOS_FilterMedian_8u(s, d, n, m, nullptr, nullptr, b);
}
template <class T> constexpr DaxoDataType type_of = std::is_same_v<T, float> ? DAXO_DT_32F : DAXO_DT_8U;

template <class T> void BM_median(benchmark::State& st) {
    const int mask = int(st.range(0));
    const auto src = noise<T>();
    std::vector<T> dst(kLen);
    uint8_t* buf = nullptr;
    DAXOS_FilterMedianInit(mask, type_of<T>, &buf);
    for (auto _ : st) {
        median<T>(src.data(), dst.data(), kLen, mask, buf);
        benchmark::ClobberMemory();
    }
    DAXOS_FilterMedianRelease(buf);
    st.SetItemsProcessed(int64_t(st.iterations()) * kLen);
}

// The plain loop: every window copied (the first ones padded with src[0]),
// sorted and its middle taken.
template <class T> void BM_median_plain(benchmark::State& st) {
    const int mask = int(st.range(0));
    const auto src = noise<T>();
    std::vector<T> dst(kLen), w(mask);
    for (auto _ : st) {
        for (int i = 0; i < kLen; ++i) {
            for (int j = 0; j < mask; ++j) {
                const int k = i - mask + 1 + j;
                w[j] = src[k < 0 ? 0 : k];
            }
            std::sort(w.begin(), w.end());
            dst[i] = w[mask / 2];
        }
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * kLen);
}

void masks(benchmark::internal::Benchmark* b) {
    for (int m : {3, 5, 9, 11, 31}) b->Arg(m);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK_TEMPLATE(BM_median, float)->Apply(masks);
BENCHMARK_TEMPLATE(BM_median_plain, float)->Apply(masks);
BENCHMARK_TEMPLATE(BM_median, uint8_t)->Apply(masks);
BENCHMARK_TEMPLATE(BM_median_plain, uint8_t)->Apply(masks);

}  // namespace

BENCHMARK_MAIN();
