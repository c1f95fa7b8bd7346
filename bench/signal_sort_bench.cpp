// Sorts, top-k and column hashes of the signal library beside the standard
// library in the same run: sorts of 10^6 random elements against std::sort
// and std::stable_sort (every iteration restores the input with memcpy, in
// both columns alike); TopK at n = 10^6 against std::partial_sort and
// std::nth_element plus a sort of the k; hashes of 4,000,000 rows in bytes
// per second beside memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "daxo_signal.h"

namespace {

// Element count for every sort and top-k benchmark.
constexpr int kSortN = 1000000;
// Row count for the hash benchmarks and their memcpy baseline.
constexpr int kRows = 4000000;

// Returns n values from an mt19937_64 seeded with seed, so equal seeds give every variant of a
// benchmark the same input. Floating types are uniform in [-1e6, 1e6), while integer types take
// the 64-bit draw narrowed to T. As a result, uint8_t has only 256 distinct values, with many
// duplicates among 10^6 elements.
template <class T> std::vector<T> data(std::size_t n, uint64_t seed) {
    std::mt19937_64 g(seed);
    std::vector<T> v(n);
    for (auto& x : v) {
        if constexpr (std::is_floating_point_v<T>) x = T(std::uniform_real_distribution<double>(-1e6, 1e6)(g));
        else x = T(g());
    }
    return v;
}

template <class T> struct Fns;
// Binds one element type to its library entry points. dt sizes the radix buffer at init, cmp sorts
// in place by comparison, and radix sorts in place using the buffer. rank writes an ascending
// index permutation into i and leaves v unchanged, since it takes v as const.
#define FNS(T, C, DT, CMP)                                                                              \
    template <> struct Fns<T> {                                                                         \
        static constexpr DaxoDataType dt = DT;                                                          \
        static void cmp(T* v, int n) { CMP; }                                                           \
        static void radix(T* v, int n, uint8_t* b) { DAXOS_SortRadixAscend_##C##_I(v, n, b); }          \
        static void rank(const T* v, int32_t* i, int n, uint8_t* b) { DAXOS_SortRadixIndexAscend_##C(v, sizeof(T), i, n, b); } \
    };
FNS(uint8_t, 8u, DAXO_DT_8U, DAXOS_SortAscend_8u_I(v, n))
FNS(int16_t, 16s, DAXO_DT_16S, DAXOS_SortAscend_16s_I(v, n))
FNS(int32_t, 32s, DAXO_DT_32S, DAXOS_SortAscend_32s_I(v, n))
FNS(float, 32f, DAXO_DT_32F, DAXOS_SortAscend_32f_I(v, n))
FNS(double, 64f, DAXO_DT_64F, DAXOS_SortAscend_64f_I(v, n))
#undef FNS

enum Which { Cmp, Radix, RadixIndex, StdSort, StdStable };

// W is a template argument, so each instantiation takes one fixed branch of the switch and the
// ifs. The radix buffer b is allocated only for the two radix variants, before timing starts.
template <class T, Which W> void BM_sort(benchmark::State& st) {
    const auto in = data<T>(kSortN, 1);
    std::vector<T> v(kSortN);
    std::vector<int32_t> idx(kSortN);
    uint8_t* b = nullptr;
    if (W == Radix) DAXOS_SortRadixInit(kSortN, Fns<T>::dt, &b);
    if (W == RadixIndex) DAXOS_SortRadixIndexInit(kSortN, Fns<T>::dt, &b);
    for (auto _ : st) {
        // Restores the unsorted input before every sort, inside the timed loop. Every variant
        // therefore pays the same copy of kSortN * sizeof(T) bytes, and none sorts data that is
        // already sorted.
        std::memcpy(v.data(), in.data(), kSortN * sizeof(T));
        switch (W) {
        case Cmp: Fns<T>::cmp(v.data(), kSortN); break;
        case Radix: Fns<T>::radix(v.data(), kSortN, b); break;
        case RadixIndex: Fns<T>::rank(v.data(), idx.data(), kSortN, b); break;
        case StdSort: std::sort(v.begin(), v.end()); break;
        case StdStable: std::stable_sort(v.begin(), v.end()); break;
        }
        benchmark::DoNotOptimize(v.data());
        // Keeps idx alive as well, since only RadixIndex writes it.
        benchmark::DoNotOptimize(idx.data());
    }
    DAXOS_SortRadixRelease(b);
    st.SetItemsProcessed(int64_t(st.iterations()) * kSortN);
}

#define SORTS(T)                                          \
    BENCHMARK(BM_sort<T, Cmp>)->Unit(benchmark::kMillisecond);        \
    BENCHMARK(BM_sort<T, Radix>)->Unit(benchmark::kMillisecond);      \
    BENCHMARK(BM_sort<T, RadixIndex>)->Unit(benchmark::kMillisecond); \
    BENCHMARK(BM_sort<T, StdSort>)->Unit(benchmark::kMillisecond);    \
    BENCHMARK(BM_sort<T, StdStable>)->Unit(benchmark::kMillisecond);
SORTS(uint8_t)
SORTS(int16_t)
SORTS(int32_t)
SORTS(float)
SORTS(double)

// ---- top-k -----------------------------------------------------------------
template <int Alg> void BM_topk(benchmark::State& st) {
    // k comes from the argument (10, 1000 or 100000). Init receives val and idx once, outside
    // timing. The timed loop reads the const input without restoring it, because the call cannot
    // reorder it.
    const int k = int(st.range(0));
    const auto in = data<float>(kSortN, 2);
    std::vector<float> val(k);
    std::vector<int32_t> idx(k);
    uint8_t* b = nullptr;
    DAXOS_TopKInit_32f(kSortN, val.data(), idx.data(), k, Alg, &b);
    for (auto _ : st) {
        DAXOS_TopK_32f(in.data(), 0, 4, kSortN, val.data(), idx.data(), k, Alg, b);
        benchmark::DoNotOptimize(val.data());
    }
    DAXOS_TopKRelease(b);
}
void BM_topk_partial_sort(benchmark::State& st) {
    const int k = int(st.range(0));
    const auto in = data<float>(kSortN, 2);
    std::vector<float> v(kSortN);
    for (auto _ : st) {
        // partial_sort reorders v, so the input is restored every iteration. std::greater places
        // the k largest values first, in descending order.
        std::memcpy(v.data(), in.data(), kSortN * 4);
        std::partial_sort(v.begin(), v.begin() + k, v.end(), std::greater<float>());
        benchmark::DoNotOptimize(v.data());
    }
}
void BM_topk_nth_element(benchmark::State& st) {
    const int k = int(st.range(0));
    const auto in = data<float>(kSortN, 2);
    std::vector<float> v(kSortN);
    for (auto _ : st) {
        std::memcpy(v.data(), in.data(), kSortN * 4);
        // Puts the k-th largest value at index k - 1 with all larger values before it, then sorts
        // only those k. The result is the same descending top k that partial_sort produces.
        std::nth_element(v.begin(), v.begin() + (k - 1), v.end(), std::greater<float>());
        std::sort(v.begin(), v.begin() + k, std::greater<float>());
        benchmark::DoNotOptimize(v.data());
    }
}
BENCHMARK(BM_topk<1>)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_topk<2>)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_topk<0>)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_topk_partial_sort)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_topk_nth_element)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- hashes ----------------------------------------------------------------
template <class T> void BM_memcpy_rows(benchmark::State& st) {
    // Baseline that copies the same column bytes the matching hash reads.
    const auto a = data<T>(kRows, 3);
    std::vector<T> d(kRows);
    for (auto _ : st) {
        std::memcpy(d.data(), a.data(), kRows * sizeof(T));
        benchmark::DoNotOptimize(d.data());
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * kRows * int64_t(sizeof(T)));
}
void BM_hash_32s(benchmark::State& st) {
    const auto a = data<int32_t>(kRows, 3);
    std::vector<uint64_t> h(kRows);
    for (auto _ : st) {
        DAXOS_Hash_32s(a.data(), kRows, nullptr, h.data());
        benchmark::DoNotOptimize(h.data());
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * kRows * 4);
}
void BM_hash_64f(benchmark::State& st) {
    const auto a = data<double>(kRows, 3);
    std::vector<uint64_t> h(kRows);
    for (auto _ : st) {
        DAXOS_Hash_64f(a.data(), kRows, nullptr, h.data());
        benchmark::DoNotOptimize(h.data());
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * kRows * 8);
}
void BM_hash_varchar16(benchmark::State& st) {  // rows of 16 bytes
    const auto a = data<uint8_t>(std::size_t(kRows) * 16, 4);
    // off has kRows + 1 entries, so row i spans off[i] to off[i + 1]. Every row is 16 bytes, and
    // the last offset, 64,000,000, fits int32_t.
    std::vector<int32_t> off(kRows + 1);
    for (int i = 0; i <= kRows; ++i) off[i] = 16 * i;
    std::vector<uint64_t> h(kRows);
    for (auto _ : st) {
        DAXOS_Hash_varchar(a.data(), off.data(), kRows, nullptr, h.data());
        benchmark::DoNotOptimize(h.data());
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * kRows * 16);
}
void BM_combine(benchmark::State& st) {
    const auto a = data<uint64_t>(kRows, 5), b = data<uint64_t>(kRows, 6);
    std::vector<uint64_t> d(kRows);
    for (auto _ : st) {
        DAXOS_CombineHash(a.data(), b.data(), kRows, d.data());
        benchmark::DoNotOptimize(d.data());
    }
    // Counts the two 8-byte input hashes per row; as in the other hash rows, the output column is
    // not counted.
    st.SetBytesProcessed(int64_t(st.iterations()) * kRows * 16);
}
BENCHMARK(BM_memcpy_rows<int32_t>);
BENCHMARK(BM_hash_32s);
BENCHMARK(BM_memcpy_rows<double>);
BENCHMARK(BM_hash_64f);
BENCHMARK(BM_hash_varchar16);
BENCHMARK(BM_combine);

}  // namespace

BENCHMARK_MAIN();
