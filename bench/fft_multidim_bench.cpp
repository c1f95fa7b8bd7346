// Two- and three-dimensional transforms, the cosine and sine kinds and a rank-0
// transpose, one thread, single and double precision.  Each row times ours
// and a peer alternately in rounds on this thread's processor clock, keeping
// each one's best round; "ratio" is the peer's time over ours (above 1:
// faster than the peer).  The peer is FFTW (plans with FFTW_MEASURE) when it
// is installed, and memcpy of the same bytes for the transpose.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "zam_fft.h"

#if DAXO_BENCH_FFTW
#include <fftw3.h>
#endif

namespace {

double thread_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

// Ours and the peer, each a ready-to-run call; flops estimate per call.
struct Pair {
    std::function<void()> ours, peer;
    std::function<void()> cleanup;
    double work;  // bytes or flop estimate, only for the reps count
};

void time_pair(benchmark::State& state, Pair p)
{
    if (!p.ours || !p.peer) {
        state.SkipWithError("no plan");
        if (p.cleanup) p.cleanup();
        return;
    }
    for (auto _ : state) {
        p.ours();
        benchmark::ClobberMemory();
    }
    const int64_t reps = std::max<int64_t>(1, int64_t(2e8 / p.work));
    double ours = 1e30, theirs = 1e30;
    for (int round = 0; round < 5; ++round) {
        double t = thread_seconds();
        for (int64_t i = 0; i < reps; ++i) p.ours();
        ours = std::min(ours, (thread_seconds() - t) / double(reps));
        t = thread_seconds();
        for (int64_t i = 0; i < reps; ++i) p.peer();
        theirs = std::min(theirs, (thread_seconds() - t) / double(reps));
    }
    state.counters["us"] = ours * 1e6;
    state.counters["peer_us"] = theirs * 1e6;
    state.counters["ratio"] = theirs / ours;
    p.cleanup();
}

template <class T>
void fill(T* a, size_t count)
{
    for (size_t i = 0; i < count; ++i) a[i] = T(std::sin(0.37 * double(i)) + 0.25 * std::cos(0.011 * double(i)));
}

// A rank-0 transpose of 2048 x 2048 elements beside memcpy of the same
// bytes.  Complex elements go through the complex guru form with one
// transform dimension of length 1, which becomes a rank-0 problem whose
// batch layout is not checked for nesting (a transposition is not nested);
// real elements go through the real-to-real guru form with rank 0.  The
// in-place rows transpose the first array onto itself.
template <bool Dbl, bool Cpx, bool InPlace = false>
void BM_transpose(benchmark::State& state)
{
    using R = std::conditional_t<Dbl, double, float>;
    const int n = 2048;
    const size_t reals = size_t(n) * n * (Cpx ? 2 : 1);
    R* a = static_cast<R*>(Dbl ? zam_fft_malloc(reals * sizeof(R)) : zam_fftf_malloc(reals * sizeof(R)));
    R* b = static_cast<R*>(Dbl ? zam_fft_malloc(reals * sizeof(R)) : zam_fftf_malloc(reals * sizeof(R)));
    fill(a, reals);
    Pair p;
    p.work = double(reals) * sizeof(R);
    R* const out = InPlace ? a : b;
    if constexpr (Dbl) {
        using C = zam_fft_complex;
        const zam_fft_dim hd[2] = {{n, n, 1}, {n, 1, n}}, unit = {1, 1, 1};
        zam_fft_plan q = Cpx ? zam_fft_plan_guru_dft(1, &unit, 2, hd, reinterpret_cast<C*>(a), reinterpret_cast<C*>(out), -1, 0)
                             : zam_fft_plan_guru_r2r(0, nullptr, 2, hd, a, out, nullptr, 0);
        if (q) p.ours = [q] { zam_fft_execute(q); };
        p.cleanup = [q, a, b] { if (q) zam_fft_destroy_plan(q); zam_fft_free(a); zam_fft_free(b); };
    } else {
        using C = zam_fftf_complex;
        const zam_fftf_dim hd[2] = {{n, n, 1}, {n, 1, n}}, unit = {1, 1, 1};
        zam_fftf_plan q = Cpx ? zam_fftf_plan_guru_dft(1, &unit, 2, hd, reinterpret_cast<C*>(a), reinterpret_cast<C*>(out), -1, 0)
                              : zam_fftf_plan_guru_r2r(0, nullptr, 2, hd, a, out, nullptr, 0);
        if (q) p.ours = [q] { zam_fftf_execute(q); };
        p.cleanup = [q, a, b] { if (q) zam_fftf_destroy_plan(q); zam_fftf_free(a); zam_fftf_free(b); };
    }
    p.peer = [a, b, reals] { std::memcpy(b, a, reals * sizeof(R)); };
    time_pair(state, p);
}

#if DAXO_BENCH_FFTW
enum class Job { C2C2, R2C2, C2C3, R2R };

// One job in one precision: shape from the job, sizes from the argument.
template <bool Dbl>
void BM_vs_fftw(benchmark::State& state)
{
    using R = std::conditional_t<Dbl, double, float>;
    const Job job = Job(state.range(0));
    const int n = int(state.range(1));
    const int kind = int(state.range(2));  // cosine or sine kind of the R2R job
    int rank = 1, dims[3] = {n, n, n};
    size_t reals_in, reals_out;
    switch (job) {
    case Job::C2C2: rank = 2; reals_in = reals_out = size_t(2) * n * n; break;
    case Job::R2C2: rank = 2; reals_in = size_t(n) * n; reals_out = size_t(2) * n * (n / 2 + 1); break;
    case Job::C2C3: rank = 3; reals_in = reals_out = size_t(2) * n * n * n; break;
    default: rank = 1; reals_in = reals_out = size_t(n); break;
    }
    auto alloc = [](size_t c) { return static_cast<R*>(Dbl ? zam_fft_malloc(c * sizeof(R)) : zam_fftf_malloc(c * sizeof(R))); };
    auto release = [](void* q) { if (Dbl) zam_fft_free(q); else zam_fftf_free(q); };
    R *x = alloc(reals_in), *y = alloc(reals_out), *px = alloc(reals_in), *py = alloc(reals_out);
    // Peer plan first (FFTW_MEASURE overwrites the arrays), then data.
    void* peer = nullptr;
    void* ours = nullptr;
    if constexpr (Dbl) {
        switch (job) {
        case Job::C2C2: case Job::C2C3:
            peer = fftw_plan_dft(rank, dims, (fftw_complex*)px, (fftw_complex*)py, FFTW_FORWARD, FFTW_MEASURE);
            ours = zam_fft_plan_dft(rank, dims, (zam_fft_complex*)x, (zam_fft_complex*)y, -1, 0);
            break;
        case Job::R2C2:
            peer = fftw_plan_dft_r2c(rank, dims, px, (fftw_complex*)py, FFTW_MEASURE);
            ours = zam_fft_plan_dft_r2c(rank, dims, x, (zam_fft_complex*)y, 0);
            break;
        default:
            peer = fftw_plan_r2r_1d(n, px, py, fftw_r2r_kind(kind), FFTW_MEASURE);
            ours = zam_fft_plan_r2r_1d(n, x, y, zam_fft_r2r_kind(kind), 0);
            break;
        }
    } else {
        switch (job) {
        case Job::C2C2: case Job::C2C3:
            peer = fftwf_plan_dft(rank, dims, (fftwf_complex*)px, (fftwf_complex*)py, FFTW_FORWARD, FFTW_MEASURE);
            ours = zam_fftf_plan_dft(rank, dims, (zam_fftf_complex*)x, (zam_fftf_complex*)y, -1, 0);
            break;
        case Job::R2C2:
            peer = fftwf_plan_dft_r2c(rank, dims, px, (fftwf_complex*)py, FFTW_MEASURE);
            ours = zam_fftf_plan_dft_r2c(rank, dims, x, (zam_fftf_complex*)y, 0);
            break;
        default:
            peer = fftwf_plan_r2r_1d(n, px, py, fftw_r2r_kind(kind), FFTW_MEASURE);
            ours = zam_fftf_plan_r2r_1d(n, x, y, zam_fftf_r2r_kind(kind), 0);
            break;
        }
    }
    fill(x, reals_in);
    std::copy(x, x + reals_in, px);
    Pair p;
    double total = 1;
    for (int k = 0; k < rank; ++k) total *= n;
    p.work = 5 * total * std::log2(total + 1);
    if (ours) {
        if constexpr (Dbl) p.ours = [ours] { zam_fft_execute(zam_fft_plan(ours)); };
        else p.ours = [ours] { zam_fftf_execute(zam_fftf_plan(ours)); };
    }
    if (peer) {
        if constexpr (Dbl) p.peer = [peer] { fftw_execute(fftw_plan(peer)); };
        else p.peer = [peer] { fftwf_execute(fftwf_plan(peer)); };
    }
    p.cleanup = [=] {
        if constexpr (Dbl) {
            if (ours) zam_fft_destroy_plan(zam_fft_plan(ours));
            if (peer) fftw_destroy_plan(fftw_plan(peer));
        } else {
            if (ours) zam_fftf_destroy_plan(zam_fftf_plan(ours));
            if (peer) fftwf_destroy_plan(fftwf_plan(peer));
        }
        release(x); release(y); release(px); release(py);
    };
    time_pair(state, p);
}

void jobs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"job", "n", "kind"});
    b->Args({int(Job::C2C2), 1024, 0})->Args({int(Job::R2C2), 1024, 0})->Args({int(Job::C2C3), 128, 0});
    // REDFT10 (5) at two sizes, then every other cosine and sine kind; the
    // kind values are the same in both interfaces.
    b->Args({int(Job::R2R), 1024, 5})->Args({int(Job::R2R), 65536, 5});
    for (int kind : {4, 6, 7, 8, 9, 10}) b->Args({int(Job::R2R), 1024, kind});
}

BENCHMARK_TEMPLATE(BM_vs_fftw, false)->Name("fftf_multidim_vs_fftw")->Apply(jobs)->Iterations(3);
BENCHMARK_TEMPLATE(BM_vs_fftw, true)->Name("fft_multidim_vs_fftw")->Apply(jobs)->Iterations(3);
#endif

BENCHMARK_TEMPLATE(BM_transpose, false, true)->Name("fftf_transpose_2048_complex_vs_memcpy")->Iterations(3);
BENCHMARK_TEMPLATE(BM_transpose, true, true)->Name("fft_transpose_2048_complex_vs_memcpy")->Iterations(3);
BENCHMARK_TEMPLATE(BM_transpose, false, false)->Name("fftf_transpose_2048_real_vs_memcpy")->Iterations(3);
BENCHMARK_TEMPLATE(BM_transpose, true, false)->Name("fft_transpose_2048_real_vs_memcpy")->Iterations(3);
BENCHMARK_TEMPLATE(BM_transpose, false, true, true)->Name("fftf_transpose_2048_complex_in_place_vs_memcpy")->Iterations(3);
BENCHMARK_TEMPLATE(BM_transpose, true, true, true)->Name("fft_transpose_2048_complex_in_place_vs_memcpy")->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
