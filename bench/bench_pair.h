// bench_pair.h - a library call beside a plain scalar loop doing the same job,
// both timed in the same run per element count st.range(0).
//
//   DAXO_BENCH_PAIR(name, setup, library call, loop body over i < n)
//
// defines BM_name and BM_name_plain; `setup` runs once per benchmark with
// `n` in scope, the loop body sees `i`.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace daxo_bench {

// Runs `body` per iteration and records items.
template <class F> void run(benchmark::State& st, F&& body) {
    for (auto _ : st) {
        body();
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * st.range(0));
}

}  // namespace daxo_bench

#define DAXO_BENCH_PAIR(name, setup, lib, ...)                                       \
    void BM_##name(benchmark::State& st) {                                          \
        const int n = int(st.range(0));                                             \
        setup;                                                                      \
        daxo_bench::run(st, [&] { lib; });                                          \
    }                                                                               \
    void BM_##name##_plain(benchmark::State& st) {                                  \
        const int n = int(st.range(0));                                             \
        setup;                                                                      \
        daxo_bench::run(st, [&] { for (int i = 0; i < n; ++i) { __VA_ARGS__; } });  \
    }
