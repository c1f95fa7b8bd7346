// A program linking every library starts with no thread but its own: none
// of the libraries (nor what they link, such as CBLAS) starts threads when
// it is loaded, and the matrix product starts none when it runs. The test
// runs without OPENBLAS_NUM_THREADS in its environment, so nothing hides a
// threaded CBLAS.
//
// The count is compared with that of a child forked at once: a child of
// fork has exactly one of the program's threads, so its count is what the
// runner itself adds (none natively, the emulator's own threads under
// user-mode emulation).
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "daxo_core.h"
#include "daxo_image.h"
#include "daxo_signal.h"
#include "thread_count.h"
#include "zam_fft.h"
#include "zam_vml.h"

namespace {

// One export of each library, so that each is linked and loaded.
const void* const kOneOfEach[] = {
    reinterpret_cast<const void*>(&DAXO_GetLibVersion),
    reinterpret_cast<const void*>(&DAXOS_GetLibVersion),
    reinterpret_cast<const void*>(&DAXOI_Copy_8u_C1R),
    reinterpret_cast<const void*>(&zam_fftf_version),
    reinterpret_cast<const void*>(&zam_fft_version),
    reinterpret_cast<const void*>(&vsadd),
};

// The thread count of a freshly forked child, or -1.
int runner_threads()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(process_thread_count());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(LoadThreads, NoLibraryStartsAThread)
{
    for (const void* f : kOneOfEach)
        ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::getenv("OPENBLAS_NUM_THREADS"), nullptr)
        << "the test must run without OPENBLAS_NUM_THREADS";
    const int at_start = process_thread_count();
    const int runner = runner_threads();
    ASSERT_GE(runner, 1);
    EXPECT_EQ(at_start, runner) << "threads started while loading the libraries";

    // The matrix product runs on the calling thread and leaves none behind.
    const int n = 64;
    std::vector<float> a(size_t(n) * n, 1.0f), b(a.size(), 0.5f), c(a.size());
    ASSERT_EQ(DAXOS_MMul_32f(a.data(), b.data(), c.data(), n, n, n), DAXO_STS_NO_ERR);
    EXPECT_EQ(c[0], 32.0f);
    EXPECT_EQ(process_thread_count(), runner) << "threads left by the matrix product";
}

}  // namespace
