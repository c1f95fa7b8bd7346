// Real-to-complex and complex-to-real 1-D transforms, single and double
// precision, out of place, one thread: time per transform, and, when FFTW is
// installed, FFTW's r2c and c2r (plans made with FFTW_MEASURE) timed in the
// same run.  "ratio" is FFTW's time over ours (above 1: faster than FFTW).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "zam_fft.h"

#if DAXO_BENCH_FFTW
#include <fftw3.h>
#endif

namespace {

// Gathers the single-precision r2c and c2r planning, execution, plan destruction and the library's
// allocator behind one set of names, so that Case and both benchmarks serve either precision
// through the template parameter.
struct Single {
    using real = float;
    using complex = zam_fftf_complex;
    using plan = zam_fftf_plan;
    // Flags 0; a null return means no plan for this length, which Case leaves in plan and the
    // benchmarks turn into a skipped row.
    static plan make_r2c(int n, real* in, complex* out) { return zam_fftf_plan_dft_r2c_1d(n, in, out, 0); }
    static plan make_c2r(int n, complex* in, real* out) { return zam_fftf_plan_dft_c2r_1d(n, in, out, 0); }
    static void r2c(plan p, real* in, complex* out) { zam_fftf_execute_dft_r2c(p, in, out); }
    static void c2r(plan p, complex* in, real* out) { zam_fftf_execute_dft_c2r(p, in, out); }
    static void destroy(plan p) { zam_fftf_destroy_plan(p); }
    static void* alloc(uint64_t bytes) { return zam_fftf_malloc(bytes); }
    static void release(void* p) { zam_fftf_free(p); }
};

// Mirrors Single member for member with double and the zam_fft_ calls; the templates use both, so
// a member added to one must be added to the other.
struct Double {
    using real = double;
    using complex = zam_fft_complex;
    using plan = zam_fft_plan;
    static plan make_r2c(int n, real* in, complex* out) { return zam_fft_plan_dft_r2c_1d(n, in, out, 0); }
    static plan make_c2r(int n, complex* in, real* out) { return zam_fft_plan_dft_c2r_1d(n, in, out, 0); }
    static void r2c(plan p, real* in, complex* out) { zam_fft_execute_dft_r2c(p, in, out); }
    static void c2r(plan p, complex* in, real* out) { zam_fft_execute_dft_c2r(p, in, out); }
    static void destroy(plan p) { zam_fft_destroy_plan(p); }
    static void* alloc(uint64_t bytes) { return zam_fft_malloc(bytes); }
    static void release(void* p) { zam_fft_free(p); }
};

#if DAXO_BENCH_FFTW
// Takes void pointers so the peer arrays, which P::alloc returns untyped, can be passed straight
// in; FFTW_MEASURE tries candidate plans on these arrays and overwrites them.
struct FftwSingle {
    using plan = fftwf_plan;
    static plan make_r2c(int n, void* in, void* out)
    {
        return fftwf_plan_dft_r2c_1d(n, static_cast<float*>(in), static_cast<fftwf_complex*>(out), FFTW_MEASURE);
    }
    static plan make_c2r(int n, void* in, void* out)
    {
        return fftwf_plan_dft_c2r_1d(n, static_cast<fftwf_complex*>(in), static_cast<float*>(out), FFTW_MEASURE);
    }
    // Runs on the arrays bound at planning, unlike P::r2c and P::c2r, which are handed their
    // arrays on each call.
    static void run(plan p) { fftwf_execute(p); }
    static void destroy(plan p) { fftwf_destroy_plan(p); }
};

struct FftwDouble {
    using plan = fftw_plan;
    static plan make_r2c(int n, void* in, void* out)
    {
        return fftw_plan_dft_r2c_1d(n, static_cast<double*>(in), static_cast<fftw_complex*>(out), FFTW_MEASURE);
    }
    static plan make_c2r(int n, void* in, void* out)
    {
        return fftw_plan_dft_c2r_1d(n, static_cast<fftw_complex*>(in), static_cast<double*>(out), FFTW_MEASURE);
    }
    static void run(plan p) { fftw_execute(p); }
    static void destroy(plan p) { fftw_destroy_plan(p); }
};
#endif

// Processor time used by the calling thread alone, in seconds, so time spent waiting while other
// processes run is not counted against either side.
double thread_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

// One direction: r2c (forward = true) or c2r.
template <class P, bool forward>
struct Case {
    // Transform length; x holds n reals and X holds n / 2 + 1 complex bins, e.g. 513 bins for n =
    // 1024.
    int n;
    typename P::real* x = nullptr;
    typename P::complex* X = nullptr;
    typename P::plan plan = nullptr;

    explicit Case(int len) : n(len)
    {
        x = static_cast<typename P::real*>(P::alloc(uint64_t(n) * sizeof(typename P::real)));
        X = static_cast<typename P::complex*>(P::alloc(uint64_t(n / 2 + 1) * sizeof(typename P::complex)));
        // The direction picks which array is input; when either allocation fails the plan stays
        // null and the benchmark skips the row.
        if (x && X) plan = forward ? P::make_r2c(n, x, X) : P::make_c2r(n, X, x);
    }
    // Fills both arrays whatever the direction, so the input is always set; the run then
    // overwrites the other one.
    void fill()
    {
        for (int i = 0; i < n; ++i) x[i] = typename P::real(std::sin(0.37 * i) + 0.25 * std::cos(0.011 * i));
        for (int k = 0; k <= n / 2; ++k) X[k] = {typename P::real(std::cos(0.3 * k)), typename P::real(std::sin(0.7 * k))};
    }
    void run()
    {
        if (forward) P::r2c(plan, x, X);
        else P::c2r(plan, X, x);
    }
    // The plan is destroyed only if one was made, while both arrays are released in every case.
    ~Case()
    {
        if (plan) P::destroy(plan);
        P::release(x);
        P::release(X);
    }
};

template <class P, bool forward>
void BM_real(benchmark::State& state)
{
    // Owning the arrays and plan in c means the early return after a skip still frees them through
    // the destructor.
    Case<P, forward> c(int(state.range(0)));
    if (!c.plan) {
        state.SkipWithError("no plan for this length");
        return;
    }
    c.fill();
    for (auto _ : state) {
        c.run();
        benchmark::ClobberMemory();
    }
    // The rate uses 2.5 n log2 n, half the complex 5 n log2 n; for n = 1024 that is 25,600 flop
    // per transform, and the counter divides it by the time per iteration.
    const double n = double(c.n);
    state.counters["mflops"] = benchmark::Counter(2.5 * n * std::log2(n) * 1e-6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

#if DAXO_BENCH_FFTW
// The two timed alternately in rounds on this thread's processor clock,
// keeping each one's best round, so that load from other processes and
// drift weigh on both alike.
template <class P, class W, bool forward>
void BM_real_vs_fftw(benchmark::State& state)
{
    // Separate arrays px and pX keep the peer's planning, which overwrites its arrays, away from
    // c's data and plan.
    Case<P, forward> c(int(state.range(0)));
    const int n = c.n;
    // FFTW_MEASURE overwrites the arrays while planning: plan first, then fill.
    void* px = P::alloc(uint64_t(n) * sizeof(typename P::real));
    void* pX = P::alloc(uint64_t(n / 2 + 1) * sizeof(typename P::complex));
    typename W::plan peer = (px && pX) ? (forward ? W::make_r2c(n, px, pX) : W::make_c2r(n, pX, px)) : nullptr;
    if (!c.plan || !peer) {
        state.SkipWithError("no plan for this length");
    } else {
        c.fill();
        // Copies the filled input so both transforms start from identical data.
        std::copy(c.x, c.x + n, static_cast<typename P::real*>(px));
        std::copy(c.X, c.X + n / 2 + 1, static_cast<typename P::complex*>(pX));
        // The framework's own loop times only ours; the comparison counters come from the rounds
        // below.
        for (auto _ : state) {
            c.run();
            benchmark::ClobberMemory();
        }
        // Sizes each timed block at about 2e7 flop: n = 1024 gives 781 reps, while n = 2^20 (about
        // 5.2e7 flop) truncates to 0 and is raised to 1.
        const int64_t reps = std::max<int64_t>(1, int64_t(2e7 / (2.5 * n * std::log2(double(n)))));
        double ours = 1e30, theirs = 1e30;
        for (int round = 0; round < 7; ++round) {
            double t = thread_seconds();
            for (int64_t i = 0; i < reps; ++i) {
                c.run();
                benchmark::ClobberMemory();
            }
            ours = std::min(ours, (thread_seconds() - t) / double(reps));
            t = thread_seconds();
            for (int64_t i = 0; i < reps; ++i) {
                W::run(peer);
                benchmark::ClobberMemory();
            }
            theirs = std::min(theirs, (thread_seconds() - t) / double(reps));
        }
        state.counters["us"] = ours * 1e6;
        state.counters["fftw_us"] = theirs * 1e6;
        // FFTW's time over ours, so above 1 means ours is faster.
        state.counters["ratio"] = theirs / ours;
    }
    // The destructor of c handles our plan and arrays; only the peer's plan and arrays are freed
    // here.
    if (peer) W::destroy(peer);
    P::release(px);
    P::release(pX);
}

// Each direction and precision runs at 1024, 65536 and 2^20 points, the same lengths as the plain
// rows below.
BENCHMARK_TEMPLATE(BM_real_vs_fftw, Single, FftwSingle, true)->Name("fftf_r2c_vs_fftw")->Arg(1024)->Arg(65536)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_real_vs_fftw, Single, FftwSingle, false)->Name("fftf_c2r_vs_fftw")->Arg(1024)->Arg(65536)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_real_vs_fftw, Double, FftwDouble, true)->Name("fft_r2c_vs_fftw")->Arg(1024)->Arg(65536)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_real_vs_fftw, Double, FftwDouble, false)->Name("fft_c2r_vs_fftw")->Arg(1024)->Arg(65536)->Arg(1 << 20);
#endif

BENCHMARK_TEMPLATE(BM_real, Single, true)->Name("fftf_r2c")->Arg(1024)->Arg(65536)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_real, Single, false)->Name("fftf_c2r")->Arg(1024)->Arg(65536)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_real, Double, true)->Name("fft_r2c")->Arg(1024)->Arg(65536)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_real, Double, false)->Name("fft_c2r")->Arg(1024)->Arg(65536)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
