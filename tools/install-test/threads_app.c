/* The FFT thread count a program starts with, as a user finds it: a float
 * complex transform of 2^14 points, planned at the library's count, starts
 * count - 1 workers when it runs. Built by the install test with
 * `pkg-config daxo_signal daxo_fftf`. Calling FFT functions only, the
 * program starts no worker: the linker's default --as-needed leaves
 * libDAXO_core out, and the count stays 1. Built with -DCALL_CORE it also
 * calls the core library, which is then loaded and sets eight threads: seven
 * workers. Exits non-zero when the number of workers is not that. */
#include <dirent.h>
#include <stdio.h>

#include "zam_fft.h"
#ifdef CALL_CORE
#include "daxo_core.h"
#endif

#define N 16384

static int process_threads(void)
{
    DIR *dir = opendir("/proc/self/task");
    int n = 0;
    struct dirent *e;
    if (!dir) return -1;
    while ((e = readdir(dir)) != NULL)
        if (e->d_name[0] != '.') ++n;
    closedir(dir);
    return n;
}

int main(void)
{
#ifdef CALL_CORE
    const int want = 7;
    if (DAXO_GetLibVersion() == NULL) return 1;
#else
    const int want = 0;
#endif
    zam_fftf_complex *x = zam_fftf_malloc(N * sizeof *x);
    if (!x) return 1;
    for (int i = 0; i < N; ++i) {
        x[i].re = (float)(i % 7);
        x[i].im = 0.0f;
    }
    const int before = process_threads();
    zam_fftf_plan p = zam_fftf_plan_dft_1d(N, x, x, ZAM_FFT_FORWARD, 0);
    if (!p || before < 1) return 1;
    zam_fftf_execute(p);
    const int workers = process_threads() - before;
    /* The sum of the input: 16384 / 7 whole periods of 0 .. 6 and a rest. */
    const float sum = (float)(2340 * 21 + 0 + 1 + 2 + 3);
    const int right = x[0].re == sum && x[0].im == 0.0f;
    zam_fftf_destroy_plan(p);
    zam_fftf_free(x);
    printf("FFT threads %s: %d workers (want %d), %s\n", want ? "with the core library" : "without it",
           workers, want, right ? "right result" : "WRONG result");
    return workers == want && right ? 0 : 1;
}
