/* Vector math: element-wise functions on float and double arrays, checked
 * against the C math library. vs... functions take float, vd... double;
 * the length comes first, the outputs last. Exits non-zero when a result is
 * wrong. */
#include <math.h>
#include <stdio.h>

#include "zam_vml.h"

#define N 37 /* not a multiple of the vector block: the tail is used too */

static int failures = 0;
static void expect(int ok, const char *what)
{
    if (!ok) {
        printf("WRONG: %s\n", what);
        ++failures;
    }
}

/* Relative difference, with an absolute floor near zero. */
static double rel(double got, double want)
{
    const double d = fabs(got - want), m = fabs(want);
    return m > 1e-30 ? d / m : d;
}

int main(void)
{
    float a[N], b[N], r[N];
    double da[N], dr[N], ds[N], dc[N];
    int i;

    for (i = 0; i < N; ++i) {
        a[i] = -3.0f + 0.17f * (float)i;
        b[i] = 0.5f + 0.05f * (float)i;
        da[i] = -2.0 + 0.11 * i;
    }

    vsexp(N, a, r);
    for (i = 0; i < N; ++i) expect(rel(r[i], exp((double)a[i])) < 2e-6, "vsexp");

    /* atan2 takes the ordinate first: r[i] = atan2(a[i], b[i]). */
    vsatan2(N, a, b, r);
    for (i = 0; i < N; ++i) expect(rel(r[i], atan2((double)a[i], (double)b[i])) < 2e-6, "vsatan2");

    /* Outputs may be the input arrays. */
    vdsincos(N, da, ds, dc);
    for (i = 0; i < N; ++i)
        expect(rel(ds[i], sin(da[i])) < 1e-14 && rel(dc[i], cos(da[i])) < 1e-14, "vdsincos");
    for (i = 0; i < N; ++i) dr[i] = da[i];
    vdtanh(N, dr, dr);
    for (i = 0; i < N; ++i) expect(rel(dr[i], tanh(da[i])) < 1e-14, "vdtanh in place");

    /* Arithmetic is one IEEE operation per element: exact comparisons hold. */
    vsmul(N, a, b, r);
    for (i = 0; i < N; ++i) expect(r[i] == a[i] * b[i], "vsmul");

    /* A bad argument writes one line to standard error and changes nothing. */
    r[0] = 42.0f;
    printf("vml example: the next line on standard error is expected\n");
    fflush(stdout);
    vsexp(0, a, r);
    expect(r[0] == 42.0f, "a rejected call leaves the output");

    printf("vml example: %s\n", failures ? "FAILED" : "all results as expected");
    return failures != 0;
}
