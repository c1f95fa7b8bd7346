// A child forked while another thread holds one of the libraries' locks (a
// matrix product under way, the first fill of the cache list) must be able
// to make the same calls at once. Each child runs under an alarm, so a lock
// inherited in its locked state fails the test instead of stalling it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <thread>
#include <vector>

#include "daxo_core.h"
#include "daxo_signal.h"

namespace {

// The first fill of the cache list opens files below this path; while
// `slow_cache_reads` is set, the first such open takes 200 ms, long enough
// to fork inside the fill.
std::atomic<bool> slow_cache_reads{false};
std::atomic<int> cache_opens{0};

}  // namespace

// Every open of this program, the core library's included, comes here.
extern "C" __attribute__((visibility("default"))) int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = mode_t(va_arg(ap, int));
        va_end(ap);
    }
    if (slow_cache_reads.load() && std::strstr(path, "/cpu0/cache/") != nullptr && cache_opens.fetch_add(1) == 0)
        usleep(200000);
    return int(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

namespace {

constexpr unsigned kChildSeconds = 20;

// Runs f in a forked child under an alarm; its exit status: 0 when f gave
// true, 1 when false, 128 + the signal that ended it.
template <class F> int in_child(F f) {
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(kChildSeconds);
        _exit(f() ? 0 : 1);
    }
    if (pid < 0) return -1;
    int st = 0;
    if (waitpid(pid, &st, 0) != pid) return -1;
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

// {1 2; 3 4} · {5 6; 7 8}, exact in float.
bool small_product() {
    const float a[4] = {1, 2, 3, 4}, b[4] = {5, 6, 7, 8}, want[4] = {19, 22, 43, 50};
    float c[4] = {};
    return DAXOS_MMul_32f(a, b, c, 2, 2, 2) == DAXO_STS_NO_ERR && std::memcmp(c, want, sizeof c) == 0;
}

TEST(Fork, ChildMakesAProductWhileAnotherThreadWasInsideOne) {
#if defined(__aarch64__)  // emulated: smaller products, fewer children
    constexpr int n = 96, kForks = 20;
#else
    constexpr int n = 384, kForks = 100;
#endif
    const std::size_t nn = std::size_t(n) * n;
    std::vector<double> a(nn, 0.5), b(nn, 0.25), c(nn);
    std::atomic<bool> stop{false};
    std::atomic<int> products{0};
    std::thread busy([&] {
        while (!stop.load()) {
            DAXOS_MMul_64f(a.data(), b.data(), c.data(), n, n, n);
            products.fetch_add(1);
        }
    });
    while (products.load() == 0) std::this_thread::yield();
    int failed = 0, first = 0;
    for (int i = 0; i < kForks && failed == 0; ++i) {
        const int st = in_child(small_product);
        if (st != 0) ++failed, first = st;
    }
    stop = true;
    busy.join();
    EXPECT_EQ(failed, 0) << "a child ended with status " << first << " (" << 128 + SIGALRM << ": it hung)";
    EXPECT_EQ(c[0], 0.125 * n);
}

TEST(Fork, ChildReadsTheCacheListWhileAnotherThreadWasFillingIt) {
    slow_cache_reads = true;
    std::thread filler([] {
        DaxoCacheParam* list = nullptr;
        DAXO_GetCacheParams(&list);
    });
    for (int i = 0; i < 2000 && cache_opens.load() == 0; ++i) usleep(1000);
    const bool inside = cache_opens.load() != 0;
    const int st = !inside ? -1 : in_child([] {
        DaxoCacheParam* list = nullptr;
        const DaxoStatus s = DAXO_GetCacheParams(&list);
        return s == DAXO_STS_NO_ERR || s == DAXO_STS_NOT_SUPPORTED_ERR;
    });
    filler.join();
    slow_cache_reads = false;
    ASSERT_TRUE(inside) << "the list was filled before, or not from these files";
    EXPECT_EQ(st, 0) << (st == 128 + SIGALRM ? "the child hung" : "");
}

}  // namespace
