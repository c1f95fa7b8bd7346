/* Signal library: statuses, argument order of Sub, an FFT record with its
 * direction and normalisation, a Kaiser window from the usual beta, and a
 * random generator state. Exits non-zero when a result is wrong. */
#include <math.h>
#include <stdio.h>

#include "daxo_signal.h"

static int failures = 0;
static void expect(int ok, const char *what)
{
    if (!ok) {
        printf("WRONG: %s\n", what);
        ++failures;
    }
}

/* Modified Bessel function of order 0, by its power series. */
static double bessel_i0(double x)
{
    double sum = 1.0, term = 1.0;
    int j;
    for (j = 1; j < 60; ++j) {
        term *= (x / (2.0 * j)) * (x / (2.0 * j));
        sum += term;
    }
    return sum;
}

int main(void)
{
    const double pi = 3.14159265358979323846;
    int i;

    /* ---- statuses and argument order ---------------------------------------- */
    {
        float a[4] = {1, 2, 3, 4}, b[4] = {10, 20, 30, 40}, d[4] = {-1, -1, -1, -1};
        /* Sub computes src2 - src1 (and Div src2 / src1). */
        expect(DAXOS_Sub_32f(a, b, d, 4) == DAXO_STS_NO_ERR, "Sub status");
        for (i = 0; i < 4; ++i) expect(d[i] == b[i] - a[i], "Sub gives src2 - src1");
        /* A failed check returns its status before anything is written. */
        d[0] = -1;
        expect(DAXOS_Sub_32f(NULL, b, d, 4) == DAXO_STS_NULL_PTR_ERR, "NULL source gives 1");
        expect(DAXOS_Sub_32f(a, b, d, 0) == DAXO_STS_SIZE_ERR, "length 0 gives 2");
        expect(d[0] == -1, "a refused call writes nothing");
    }

    /* ---- FFT record: Init, transform, Release --------------------------------- */
    {
        enum { ORDER = 3, LEN = 1 << ORDER };
        Daxo32fc *x = DAXOS_Malloc_32fc(LEN), *X = DAXOS_Malloc_32fc(LEN), *back = DAXOS_Malloc_32fc(LEN);
        DaxoFftSpec *fwd = NULL, *inv = NULL;
        if (!x || !X || !back) return 1;
        /* direction > 0 is the forward transform (e^-2 pi i jk/n); note that
         * this is the opposite sign convention to ZAM_FFT_FORWARD (-1).
         * DAXO_FFT_NORM_INV divides the inverse by n and leaves the forward
         * unscaled. */
        expect(DAXOS_FFTCToCInit_32fc(ORDER, 1, DAXO_FFT_NORM_INV, &fwd) == DAXO_STS_NO_ERR, "forward Init");
        expect(DAXOS_FFTCToCInit_32fc(ORDER, -1, DAXO_FFT_NORM_INV, &inv) == DAXO_STS_NO_ERR, "inverse Init");
        if (!fwd || !inv) return 1;
        for (i = 0; i < LEN; ++i) x[i].re = x[i].im = 0.0f;
        x[1].re = 1.0f; /* impulse at position 1 */
        expect(DAXOS_FFTCToC_32fc(x, X, fwd) == DAXO_STS_NO_ERR, "forward transform");
        for (i = 0; i < LEN; ++i)
            expect(fabsf(X[i].re - (float)cos(2 * pi * i / LEN)) < 1e-6f &&
                       fabsf(X[i].im + (float)sin(2 * pi * i / LEN)) < 1e-6f,
                   "forward transform of an impulse is e^(-2 pi i k / n)");
        expect(DAXOS_FFTCToC_32fc(X, back, inv) == DAXO_STS_NO_ERR, "inverse transform");
        for (i = 0; i < LEN; ++i)
            expect(fabsf(back[i].re - x[i].re) < 1e-6f && fabsf(back[i].im) < 1e-6f, "inverse / n gives x back");
        /* One record serves one call at a time: give each thread its own. */
        DAXOS_FFTCToCRelease_32fc(fwd);
        DAXOS_FFTCToCRelease_32fc(inv);
        DAXOS_Free(x);
        DAXOS_Free(X);
        DAXOS_Free(back);
    }

    /* ---- Kaiser window -------------------------------------------------------- */
    {
        enum { LEN = 11 };
        const double beta = 5.0;
        /* w(k) = I0(alpha sqrt(k (N-1-k))) / I0(alpha (N-1)/2): the usual
         * shape parameter beta is alpha (N-1)/2. */
        const double alpha = 2.0 * beta / (LEN - 1);
        double ones[LEN], w[LEN];
        for (i = 0; i < LEN; ++i) ones[i] = 1.0;
        expect(DAXOS_WinKaiser_64f(ones, w, LEN, alpha) == DAXO_STS_NO_ERR, "Kaiser status");
        for (i = 0; i < LEN; ++i) {
            const double t = 2.0 * i / (LEN - 1) - 1.0;
            const double want = bessel_i0(beta * sqrt(1.0 - t * t)) / bessel_i0(beta);
            expect(fabs(w[i] - want) < 1e-12, "Kaiser window with beta = alpha (N-1)/2");
        }
    }

    /* ---- random generator: the seed comes last in the 8u and 16s Inits ------- */
    {
        DaxoRandState *state = NULL;
        uint8_t v1[64], v2[64];
        int in_range = 1, differs = 0;
        expect(DAXOS_RandUniformInit_8u(&state, 10, 20, 12345u) == DAXO_STS_NO_ERR, "RandUniformInit_8u");
        if (!state) return 1;
        DAXOS_RandUniform_8u(v1, 64, state);
        DAXOS_RandUniform_8u(v2, 64, state);
        for (i = 0; i < 64; ++i) {
            in_range = in_range && v1[i] >= 10 && v1[i] <= 20;
            differs = differs || v1[i] != v2[i];
        }
        expect(in_range, "uniform values within [low, high]");
        expect(!differs, "one state gives the same vector every call");
        DAXOS_RandUniformRelease_8u(state);
    }

    printf("signal example: %s\n", failures ? "FAILED" : "all results as expected");
    return failures != 0;
}
