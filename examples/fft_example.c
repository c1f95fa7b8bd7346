/* FFT libraries: a real transform and its inverse in single precision, a
 * batch of complex transforms in double precision. Shows that the
 * transforms are unnormalised, that r2c writes n/2 + 1 complex values, that
 * an out-of-place c2r leaves its input as it was, and one plan per thread.
 * Exits non-zero when a result is wrong. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "zam_fft.h"

#define N 16
#define BATCH 3

static int failures = 0;
static void expect(int ok, const char *what)
{
    if (!ok) {
        printf("WRONG: %s\n", what);
        ++failures;
    }
}

int main(void)
{
    const double pi = 3.14159265358979323846;
    int i, k, b;

    /* One plan runs on one thread at a time. A program that runs its plans
     * from several threads of its own may prefer plans that do not use the
     * library's workers; this count is copied by the plans made afterwards. */
    zam_fftf_plan_with_nthreads(1);

    /* ---- single precision, real to complex and back ---------------------- */
    float *x = zam_fftf_malloc(N * sizeof *x);
    float *y = zam_fftf_malloc(N * sizeof *y);
    zam_fftf_complex *X = zam_fftf_malloc((N / 2 + 1) * sizeof *X);
    zam_fftf_complex *X_copy = zam_fftf_malloc((N / 2 + 1) * sizeof *X_copy);
    if (!x || !y || !X || !X_copy) return 1;

    /* Plans record the arrays; making a plan does not touch them. */
    zam_fftf_plan fwd = zam_fftf_plan_dft_r2c_1d(N, x, X, 0);
    zam_fftf_plan inv = zam_fftf_plan_dft_c2r_1d(N, X, y, 0);
    if (!fwd || !inv) return 1;

    for (i = 0; i < N; ++i) x[i] = (float)(cos(2 * pi * 3 * i / N) + 0.25 * i);
    zam_fftf_execute(fwd);

    /* X[k] = sum_j x[j] e^(-2 pi i jk/N) for k = 0 .. N/2, not divided by N. */
    for (k = 0; k <= N / 2; ++k) {
        double re = 0, im = 0;
        for (i = 0; i < N; ++i) {
            re += x[i] * cos(2 * pi * i * k / N);
            im -= x[i] * sin(2 * pi * i * k / N);
        }
        expect(fabs(X[k].re - re) < 1e-4 * N && fabs(X[k].im - im) < 1e-4 * N, "r2c against the DFT");
    }

    /* The inverse gives N times the input back, and keeps its input. */
    memcpy(X_copy, X, (N / 2 + 1) * sizeof *X);
    zam_fftf_execute(inv);
    expect(memcmp(X, X_copy, (N / 2 + 1) * sizeof *X) == 0, "out-of-place c2r leaves its input");
    for (i = 0; i < N; ++i) expect(fabs(y[i] / N - x[i]) < 1e-5 * N, "c2r(r2c(x)) = N x");

    /* The same plan on other arrays of the same layout. */
    zam_fftf_execute_dft_r2c(fwd, y, X);
    expect(fabs(X[0].re - N * X_copy[0].re) < 1e-3 * N * N, "new-array execution");

    /* They need no alignment beyond their element type's: the results are
     * the same, bit for bit, wherever the arrays lie. */
    {
        float *in_block = zam_fftf_malloc((N + 1) * sizeof *in_block);
        float *out_block = zam_fftf_malloc((N + 3) * sizeof *out_block);
        if (!in_block || !out_block) return 1;
        float *x_moved = in_block + 1;                           /* 4 bytes past 64 */
        zam_fftf_complex *X_moved = (zam_fftf_complex *)(out_block + 1);
        memcpy(x_moved, x, N * sizeof *x);
        zam_fftf_execute_dft_r2c(fwd, x_moved, X_moved);
        expect(memcmp(X_moved, X_copy, (N / 2 + 1) * sizeof *X) == 0, "unaligned arrays, same bits");
        zam_fftf_free(in_block);
        zam_fftf_free(out_block);
    }

    zam_fftf_destroy_plan(fwd);
    zam_fftf_destroy_plan(inv);
    zam_fftf_free(x);
    zam_fftf_free(y);
    zam_fftf_free(X);
    zam_fftf_free(X_copy);

    /* ---- double precision, a batch of complex transforms ------------------ */
    {
        int n = N;
        zam_fft_complex *in = zam_fft_malloc(BATCH * N * sizeof *in);
        zam_fft_complex *out = zam_fft_malloc(BATCH * N * sizeof *out);
        if (!in || !out) return 1;
        /* BATCH transforms of length N, each contiguous, N elements apart. */
        zam_fft_plan many = zam_fft_plan_many_dft(1, &n, BATCH, in, NULL, 1, N, out, NULL, 1, N,
                                                  ZAM_FFT_FORWARD, 0);
        if (!many) return 1;
        for (b = 0; b < BATCH; ++b)
            for (i = 0; i < N; ++i) {
                in[b * N + i].re = (i == b) ? 1.0 : 0.0; /* impulse at position b */
                in[b * N + i].im = 0.0;
            }
        zam_fft_execute(many);
        /* The transform of an impulse at b is e^(-2 pi i b k / N). */
        for (b = 0; b < BATCH; ++b)
            for (k = 0; k < N; ++k) {
                const double re = cos(2 * pi * b * k / N), im = -sin(2 * pi * b * k / N);
                expect(fabs(out[b * N + k].re - re) < 1e-12 && fabs(out[b * N + k].im - im) < 1e-12,
                       "batched forward transform of impulses");
            }
        zam_fft_destroy_plan(many);
        zam_fft_free(in);
        zam_fft_free(out);
    }

    /* NULL plans and arrays are ignored by the execute functions. */
    zam_fft_execute(NULL);
    zam_fft_destroy_plan(NULL);

    printf("fft example: %s\n", failures ? "FAILED" : "all results as expected");
    return failures != 0;
}
