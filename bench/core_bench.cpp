// Aligned blocks against the C allocator, bounded copies against strcpy and
// memcpy.
#include "daxo_core.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Times one DAXO_Malloc/DAXO_Free pair per iteration at the same four sizes as BM_MallocFree, so
// the two lists line up row by row; DoNotOptimize keeps the returned pointer observable so the
// allocation cannot be dropped.
void BM_DaxoMallocFree(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        void *p = DAXO_Malloc(n);
        benchmark::DoNotOptimize(p);
        DAXO_Free(p);
    }
}
BENCHMARK(BM_DaxoMallocFree)->Arg(64)->Arg(1024)->Arg(65536)->Arg(1 << 20);

void BM_MallocFree(benchmark::State &state)
{
    const size_t n = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        void *p = std::malloc(n);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}
BENCHMARK(BM_MallocFree)->Arg(64)->Arg(1024)->Arg(65536)->Arg(1 << 20);

// Texts of the given length (without terminator), copied into a buffer of
// twice that size.
struct Texts {
    // The destination holds 2 * len + 16 bytes so every copy or append fits; for len 5 the source
    // is five 'q' characters and the destination is 26 bytes, room for the 6 bytes a copy writes
    // or the 7 an append after "a" writes.
    explicit Texts(size_t len) : src(len, 'q'), dst(2 * len + 16, '\0') {}
    std::string src;
    std::vector<char> dst;
};

void BM_StrcpyS(benchmark::State &state)
{
    Texts t(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(strcpy_s(t.dst.data(), t.dst.size(), t.src.c_str()));
        benchmark::ClobberMemory();
    }
    // Bytes per iteration count the terminator, so Arg 30 reports 31 bytes, the same figure all
    // three copy benchmarks use.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (state.range(0) + 1));
}
BENCHMARK(BM_StrcpyS)->Arg(5)->Arg(11)->Arg(30)->Arg(200)->Arg(4000);

void BM_Strcpy(benchmark::State &state)
{
    Texts t(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // Passing the pointer through DoNotOptimize hides the source contents from the compiler,
        // so strcpy still has to scan for the terminator.
        const char *s = t.src.c_str();
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(std::strcpy(t.dst.data(), s));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (state.range(0) + 1));
}
BENCHMARK(BM_Strcpy)->Arg(5)->Arg(11)->Arg(30)->Arg(200)->Arg(4000);

void BM_Memcpy(benchmark::State &state)
{
    Texts t(static_cast<size_t>(state.range(0)));
    // Copying size + 1 bytes includes the terminator, matching what strcpy writes;
    // DoNotOptimize(n) on each pass keeps the length from being treated as a compile-time
    // constant.
    size_t n = t.src.size() + 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(std::memcpy(t.dst.data(), t.src.c_str(), n));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (state.range(0) + 1));
}
BENCHMARK(BM_Memcpy)->Arg(5)->Arg(11)->Arg(30)->Arg(200)->Arg(4000);

// Appending a short piece to a short text, as when building a path.
void BM_StrcatS(benchmark::State &state)
{
    Texts t(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // The destination is reset to "a" on every pass so each append starts from the same short
        // text instead of growing by len each iteration and running past the buffer.
        t.dst[0] = 'a';
        t.dst[1] = '\0';
        benchmark::DoNotOptimize(strcat_s(t.dst.data(), t.dst.size(), t.src.c_str()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StrcatS)->Arg(5)->Arg(11)->Arg(30)->Arg(200);

} // namespace

BENCHMARK_MAIN();
