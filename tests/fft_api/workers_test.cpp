// Which one-dimensional transforms run on the worker pool, and which give
// other last bits with one thread than with two or more: one table of the
// lengths at the edges of the rule docs/fft.md states, both precisions,
// every kind, through the public interface.
//
// Workers are counted in /proc/self/task: the pool is emptied before each
// plan is made, and a plan for eight threads that runs on the pool leaves
// seven idle workers behind. Executions on the pool stay native (they have
// been seen to stall under the emulator); there the plan tree shows whether
// the plan would start workers, and rows whose planning already runs a
// transform on the pool are left out.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "thread_count.h"
#include "zam_fft.h"

#define DAXO_FFT_DOUBLE 0
#include "fft/plan.h"  // the record's layout is the same in both precisions
#undef DAXO_FFT_DOUBLE

namespace {

#if defined(__aarch64__)
constexpr bool kEmulated = true;
#else
constexpr bool kEmulated = false;
#endif

constexpr int C2C = -1, R2C = -2, C2R = -3;  // others: the r2r kind

struct Row {
    bool single;
    int kind;
    int n;
    bool workers;     // with eight threads
    bool other_bits;  // one thread against two
    bool pooled_plan; // making the plan runs a transform on the pool
};

// A plan of the row, made at `threads` on arrays of 4n + 8 reals.
struct Plan {
    bool single;
    void* handle = nullptr;
    std::vector<double> in, out;  // storage for either precision

    Plan(const Row& r, int threads) : single(r.single), in(size_t(4) * r.n + 8), out(in.size())
    {
        std::mt19937_64 g(uint64_t(r.n) * 16 + uint64_t(r.kind + 3));
        std::uniform_real_distribution<double> u(-1, 1);
        if (single) {
            auto* x = reinterpret_cast<float*>(in.data());
            for (size_t i = 0; i < 2 * in.size(); ++i) x[i] = float(u(g));
            auto* y = reinterpret_cast<float*>(out.data());
            auto* X = reinterpret_cast<zam_fftf_complex*>(x);
            auto* Y = reinterpret_cast<zam_fftf_complex*>(y);
            zam_fftf_plan_with_nthreads(threads);
            handle = r.kind == C2C   ? zam_fftf_plan_dft_1d(r.n, X, Y, ZAM_FFT_FORWARD, 0)
                     : r.kind == R2C ? zam_fftf_plan_dft_r2c_1d(r.n, x, Y, 0)
                     : r.kind == C2R ? zam_fftf_plan_dft_c2r_1d(r.n, X, y, 0)
                                     : zam_fftf_plan_r2r_1d(r.n, x, y, zam_fftf_r2r_kind(r.kind), 0);
        } else {
            for (double& v : in) v = u(g);
            double* x = in.data();
            double* y = out.data();
            auto* X = reinterpret_cast<zam_fft_complex*>(x);
            auto* Y = reinterpret_cast<zam_fft_complex*>(y);
            zam_fft_plan_with_nthreads(threads);
            handle = r.kind == C2C   ? zam_fft_plan_dft_1d(r.n, X, Y, ZAM_FFT_FORWARD, 0)
                     : r.kind == R2C ? zam_fft_plan_dft_r2c_1d(r.n, x, Y, 0)
                     : r.kind == C2R ? zam_fft_plan_dft_c2r_1d(r.n, X, y, 0)
                                     : zam_fft_plan_r2r_1d(r.n, x, y, zam_fft_r2r_kind(r.kind), 0);
        }
    }
    ~Plan()
    {
        if (single)
            zam_fftf_destroy_plan(zam_fftf_plan(handle));
        else
            zam_fft_destroy_plan(zam_fft_plan(handle));
    }
    void execute()
    {
        if (single)
            zam_fftf_execute(zam_fftf_plan(handle));
        else
            zam_fft_execute(zam_fft_plan(handle));
    }
};

void empty_pools()
{
    zam_fftf_cleanup_threads();
    zam_fft_cleanup_threads();
}

// A stopped worker leaves /proc/self/task a moment after it is joined, and
// under the emulator or on a busy machine that moment can be long; new
// threads show at once. The count once it has fallen to `want` (or the last
// count, after five seconds).
int thread_count_down_to(int want)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int n = process_thread_count();
    while (n > want && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        n = process_thread_count();
    }
    return n;
}

// Whether the plan tree holds a step that runs on the pool.
bool spawns(const FftPlan* p)
{
    const std::string name = p->executor_name ? p->executor_name : "";
    if (name == "execute_multithread" && p->child_count > 1) return true;
    if (name == "execute_1d_r2c_multithread" || name == "execute_1d_c2r_multithread") return true;
    for (int i = 0; i < p->child_count; ++i)
        if (spawns(&p->children[i])) return true;
    return false;
}

TEST(FftWorkers, OneDimensionalTransformsAtTheEdgesOfTheRule)
{
    const bool f = true, d = false;
    const Row rows[] = {
        // c2c: a power of two above 4,096 (float) or 1,024 (double); 1,019
        // through 2,048 points in double (Bluestein), 65,537 through 65,536.
        {f, C2C, 4096, false, false, false},   {f, C2C, 8192, true, true, false},
        {f, C2C, 16384, true, true, false},    {f, C2C, 32768, true, false, false},
        {f, C2C, 196608, false, false, false}, {f, C2C, 65537, true, false, true},
        {f, C2C, 1019, false, false, false},   {d, C2C, 1024, false, false, false},
        {d, C2C, 2048, true, true, false},     {d, C2C, 8192, true, true, false},
        {d, C2C, 16384, true, false, false},   {d, C2C, 1019, true, true, true},
        // r2c and c2r: n/2 inside, and the pass above 16,383 (other bits in c2r).
        {f, R2C, 16382, false, false, false},  {f, R2C, 16384, true, true, false},
        {f, R2C, 20000, true, false, false},   {d, R2C, 2048, false, false, false},
        {d, R2C, 4096, true, true, false},     {d, R2C, 20000, true, false, false},
        {f, C2R, 16382, false, false, false},  {f, C2R, 20000, true, true, false},
        {d, C2R, 4096, true, true, false},
        // R2HC, HC2R, DHT: n/2 inside, no pass on the pool.
        {f, ZAM_FFT_R2HC, 8192, false, false, false}, {f, ZAM_FFT_R2HC, 16384, true, true, false},
        {f, ZAM_FFT_R2HC, 20000, false, false, false}, {d, ZAM_FFT_HC2R, 4096, true, true, false},
        {d, ZAM_FFT_DHT, 4096, true, true, false},
        // REDFT00: n - 1; RODFT00: n + 1 (65,537 through 65,536).
        {f, ZAM_FFT_REDFT00, 8192, false, false, false}, {f, ZAM_FFT_REDFT00, 8193, true, true, false},
        {f, ZAM_FFT_RODFT00, 8191, true, true, false},   {d, ZAM_FFT_RODFT00, 65536, true, false, true},
        // Types II and III: n/2, or an r2c of 4n for odd n.
        {f, ZAM_FFT_REDFT10, 16384, true, true, false},  {f, ZAM_FFT_REDFT10, 4095, false, false, false},
        {f, ZAM_FFT_REDFT10, 4097, true, false, false},  {f, ZAM_FFT_REDFT01, 4097, true, false, false},
        {d, ZAM_FFT_RODFT01, 4096, true, true, false},   {f, ZAM_FFT_RODFT10, 8192, false, false, false},
        // Type IV: n/4, or an r2c of 8n when 4 does not divide n.
        {f, ZAM_FFT_REDFT11, 16384, false, false, false}, {f, ZAM_FFT_REDFT11, 32768, true, true, false},
        {f, ZAM_FFT_REDFT11, 2046, false, false, false},  {f, ZAM_FFT_REDFT11, 2050, true, false, false},
        {d, ZAM_FFT_RODFT11, 8192, true, true, false},
    };
    // The threads of the process without workers: a runtime may start one of
    // its own with the first new thread (ThreadSanitizer does), so one is
    // made and joined first.
    const int initial = process_thread_count();
    ASSERT_GT(initial, 0);
    std::thread([] {}).join();
    const int base = thread_count_down_to(initial);
    ASSERT_LE(base, initial + 1);
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.single ? "float" : "double") + " kind " + std::to_string(r.kind) + " n " +
                     std::to_string(r.n));
        if (kEmulated && r.pooled_plan) continue;
        empty_pools();
        ASSERT_EQ(thread_count_down_to(base), base);
        {
            Plan eight(r, 8);
            ASSERT_NE(eight.handle, nullptr);
            EXPECT_EQ(spawns(static_cast<const FftPlan*>(eight.handle)), r.workers);
            EXPECT_EQ(process_thread_count() > base, r.pooled_plan);
            if (!kEmulated) {
                eight.execute();
                EXPECT_EQ(process_thread_count() - base, r.workers ? 7 : 0);
            }
        }
        empty_pools();
        ASSERT_EQ(thread_count_down_to(base), base);
        // One thread never starts a worker; two may change the last bits.
        Plan one(r, 1);
        ASSERT_NE(one.handle, nullptr);
        EXPECT_FALSE(spawns(static_cast<const FftPlan*>(one.handle)));
        one.execute();
        EXPECT_EQ(process_thread_count(), base);
        if (!kEmulated) {
            Plan two(r, 2);
            ASSERT_NE(two.handle, nullptr);
            two.execute();
            const bool same = std::memcmp(one.out.data(), two.out.data(), one.out.size() * sizeof(double)) == 0;
            EXPECT_EQ(!same, r.other_bits);
        }
    }
    empty_pools();
}

}  // namespace
