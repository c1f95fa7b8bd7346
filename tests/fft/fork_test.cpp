// A process that forks after its FFT pools have workers: the child has none
// of the parent's threads, so it starts with an empty pool of the parent's
// thread count and makes workers when it first spawns; cleanup and a new
// initialisation work there; the parent's pool goes on as before. A fork
// taken while other threads of the parent run pooled transforms, or stop
// and prepare a pool, leaves the child no lock held by a thread it lacks.
//
// Children report through their exit code and always _exit; an alarm turns
// a hung child into a failure instead of a hung run.
//
// Two runners cannot follow a child that starts threads after a
// multithreaded fork: ThreadSanitizer (of this toolchain) still counts the
// parent's threads as alive and stops the child when a new thread reuses the
// stack, and so the identity, of one of them; qemu-user (7.2) aborts the
// child at its first new thread, in any program. Under them the children do
// all but start threads (cleanup, init, their thread counts), while the
// parent's side runs in full; native and sanitizer builds run the children's
// pooled executions.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <complex>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "thread_count.h"
#include "zam_fft.h"

namespace {

constexpr int kLength = 64;
constexpr int kBatch = 64;  // 4096 elements: spread over the pool at 4 threads
constexpr int kThreads = 4;
constexpr unsigned kChildSeconds = 60;

// AddressSanitizer's allocator (of this toolchain) is not locked across
// fork: a child forked while another thread of the parent allocates (as a
// thread does when it starts, or a pool when it stops and restarts) can hang
// in its own first allocation. Under it the parent's other threads only run
// pooled executions, which allocate nothing once their workers exist.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kParentThreadsMayAllocate = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kParentThreadsMayAllocate = false;
#else
constexpr bool kParentThreadsMayAllocate = true;
#endif
#else
constexpr bool kParentThreadsMayAllocate = true;
#endif

#if defined(__SANITIZE_THREAD__) || DAXO_EMULATED_FORK_CHILD_STARTS_NO_THREAD
constexpr bool kChildMayStartThreads = false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kChildMayStartThreads = false;
#else
constexpr bool kChildMayStartThreads = true;
#endif
#else
constexpr bool kChildMayStartThreads = true;
#endif

struct Single {
    using Complex = zam_fftf_complex;
    using Plan = zam_fftf_plan;
    static constexpr auto plan_many = &zam_fftf_plan_many_dft;
    static constexpr auto execute = &zam_fftf_execute;
    static constexpr auto destroy = &zam_fftf_destroy_plan;
    static constexpr auto init = &zam_fftf_init_threads;
    static constexpr auto cleanup = &zam_fftf_cleanup_threads;
    static constexpr auto set_threads = &zam_fftf_plan_with_nthreads;
    static constexpr double tolerance = 2e-5;
};

struct Double {
    using Complex = zam_fft_complex;
    using Plan = zam_fft_plan;
    static constexpr auto plan_many = &zam_fft_plan_many_dft;
    static constexpr auto execute = &zam_fft_execute;
    static constexpr auto destroy = &zam_fft_destroy_plan;
    static constexpr auto init = &zam_fft_init_threads;
    static constexpr auto cleanup = &zam_fft_cleanup_threads;
    static constexpr auto set_threads = &zam_fft_plan_with_nthreads;
    static constexpr double tolerance = 1e-12;
};

// A batch of forward transforms planned with kThreads threads, and the
// output of its first execution.
template <class A>
struct Batch {
    using C = typename A::Complex;
    std::vector<C> in, out, first;
    typename A::Plan plan = nullptr;

    explicit Batch(int seed) : in(size_t(kLength) * kBatch), out(in.size())
    {
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = {decltype(C::re)((i * 7 + size_t(seed)) % 23) - 11,
                     decltype(C::re)((i * 5 + size_t(seed)) % 19) - 9};
        A::set_threads(kThreads);
        const int n[1] = {kLength};
        plan = A::plan_many(1, n, kBatch, in.data(), nullptr, 1, kLength, out.data(), nullptr, 1,
                            kLength, ZAM_FFT_FORWARD, 0);
        if (plan) {
            A::execute(plan);
            first = out;
        }
    }
    ~Batch()
    {
        if (plan)
            A::destroy(plan);
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Executes again; true when the output repeats the first one bit for bit.
    bool repeats()
    {
        std::fill(out.begin(), out.end(), C{});
        A::execute(plan);
        return std::memcmp(out.data(), first.data(), out.size() * sizeof(C)) == 0;
    }

    // The first output against a direct DFT, for transforms in every chunk.
    bool matches_reference() const
    {
        for (int t : {0, 17, 40, kBatch - 1})
            for (int k = 0; k < kLength; ++k) {
                std::complex<long double> sum = 0;
                for (int j = 0; j < kLength; ++j) {
                    const long double angle = -2.0L * 3.14159265358979323846264338327950288L *
                                              (long double)((j * k) % kLength) / kLength;
                    const C& x = in[size_t(t) * kLength + size_t(j)];
                    sum += std::complex<long double>(x.re, x.im) *
                           std::complex<long double>(std::cos(angle), std::sin(angle));
                }
                const C& y = first[size_t(t) * kLength + size_t(k)];
                const double scale = 300.0 * A::tolerance;  // inputs up to 11, 64 terms
                if (std::fabs(double(sum.real()) - y.re) > scale ||
                    std::fabs(double(sum.imag()) - y.im) > scale)
                    return false;
            }
        return true;
    }
};

// A joined thread can still be listed for a moment after the join returns
// (the kernel wakes the joiner before it removes the thread): waits up to
// two seconds for the count to come down to `expected`.
bool thread_count_settles_at(int expected)
{
    for (int i = 0; i < 2000; ++i) {
        if (process_thread_count() == expected)
            return true;
        usleep(1000);
    }
    return false;
}

enum class ChildStart { AsForked, CleanupFirst, CleanupThenInit };

// What a child does with an inherited batch; 0 when all went well.
template <class A>
int child_work(Batch<A>& batch, ChildStart start)
{
    const int before = process_thread_count();
    if (start != ChildStart::AsForked) {
        if (A::cleanup() != 0)
            return 10;
        if (process_thread_count() != before)
            return 11;
    }
    if (start == ChildStart::CleanupThenInit && A::init() != 1)
        return 12;
    if (!kChildMayStartThreads)
        return A::cleanup() == 0 && process_thread_count() == before ? 0 : 19;
    if (!batch.repeats())
        return 13;
    if (process_thread_count() <= before)  // the child made workers of its own
        return 14;
    const int with_workers = process_thread_count();
    if (!batch.repeats())  // and reuses them
        return 15;
    if (process_thread_count() != with_workers)
        return 16;
    if (A::cleanup() != 0 || !thread_count_settles_at(before))
        return 17;
    if (!batch.repeats())  // a spawn after cleanup prepares the pool again
        return 18;
    return 0;
}

// Runs body in a forked child with a watchdog; describes how it ended
// ("" when it exited 0).
template <class Body>
std::string in_child(Body body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return "fork failed";
    if (pid == 0) {
        alarm(kChildSeconds);
        _exit(body());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return "waitpid failed";
    if (WIFSIGNALED(status))
        return "child killed by signal " + std::to_string(WTERMSIG(status)) +
               (WTERMSIG(status) == SIGALRM ? " (hung)" : "");
    if (WEXITSTATUS(status) != 0)
        return "child exited with " + std::to_string(WEXITSTATUS(status));
    return "";
}

template <class A>
class Fork : public ::testing::Test {
protected:
    void TearDown() override
    {
        A::set_threads(1);
        A::cleanup();
    }
};
using Precisions = ::testing::Types<Single, Double>;
TYPED_TEST_SUITE(Fork, Precisions);

TYPED_TEST(Fork, ChildRunsPooledPlansAfterPooledExecutions)
{
    using A = TypeParam;
    Batch<A> batch(1);
    ASSERT_NE(batch.plan, nullptr);
    ASSERT_TRUE(batch.matches_reference());
    ASSERT_TRUE(batch.repeats());
    const int parent_threads = process_thread_count();
    for (ChildStart start :
         {ChildStart::AsForked, ChildStart::CleanupFirst, ChildStart::CleanupThenInit}) {
        EXPECT_EQ(in_child([&] { return child_work(batch, start); }), "")
            << "child start " << int(start);
        // The parent's pool keeps its workers and goes on working.
        EXPECT_EQ(process_thread_count(), parent_threads);
        EXPECT_TRUE(batch.repeats());
        EXPECT_EQ(process_thread_count(), parent_threads);
    }
    // A child of a child: the pool it inherits is the one its parent made.
    EXPECT_EQ(in_child([&] {
                  if (kChildMayStartThreads && !batch.repeats())
                      return 20;
                  const std::string inner = in_child([&] { return child_work(batch, ChildStart::AsForked); });
                  return inner.empty() ? 0 : 21;
              }),
              "");
}

// Forks while other threads of the parent run pooled transforms of both
// libraries and, except under AddressSanitizer, stop and prepare the
// single-precision pool.
TEST(ForkDuringPoolWork, ChildNeverHangs)
{
    Batch<Single> child_f(2), busy_f(3);
    Batch<Double> child_d(4), busy_d(5);
    ASSERT_TRUE(child_f.plan && busy_f.plan && child_d.plan && busy_d.plan);
    ASSERT_TRUE(child_f.matches_reference());
    ASSERT_TRUE(child_d.matches_reference());

    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0}, started{0};
    std::thread single([&] {
        for (bool first = true; !stop.load(); first = false) {
            if (!busy_f.repeats())
                wrong.fetch_add(1);
            if (first)
                started.fetch_add(1);
            if (kParentThreadsMayAllocate) {
                zam_fftf_cleanup_threads();
                zam_fftf_init_threads();
            }
        }
    });
    std::thread dbl([&] {
        for (bool first = true; !stop.load(); first = false) {
            if (!busy_d.repeats())
                wrong.fetch_add(1);
            if (first)
                started.fetch_add(1);
        }
    });
    while (started.load() < 2)  // both threads and their workers are running
        std::this_thread::yield();
    std::vector<std::string> failures;
    for (int round = 0; round < 12; ++round) {
        const std::string how = in_child([&] {
            if (int rc = child_work(child_f, ChildStart::AsForked))
                return rc;
            if (int rc = child_work(child_d, ChildStart::AsForked))
                return 30 + rc;
            return 0;
        });
        if (!how.empty())
            failures.push_back("round " + std::to_string(round) + ": " + how);
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 3));
    }
    stop.store(true);
    single.join();
    dbl.join();
    EXPECT_TRUE(failures.empty()) << failures.front() << " (" << failures.size() << " of 12)";
    EXPECT_EQ(wrong.load(), 0);
    zam_fftf_plan_with_nthreads(1);
    zam_fft_plan_with_nthreads(1);
    zam_fftf_cleanup_threads();
    zam_fft_cleanup_threads();
}

}  // namespace
