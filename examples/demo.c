/* A tour of the libraries: prints what each one answers on this machine. */
#include <stdio.h>
#include <string.h>

#include "daxo_core.h"
#include "daxo_image.h"
#include "daxo_signal.h"
#include "zam_fft.h"
#include "zam_vml.h"

/* Prints what each library returns and always exits 0: unlike the other examples, it checks no
   result. */
int main(void)
{
    const DaxoLibraryVersion *v = DAXO_GetLibVersion();
    printf("DAXO %d.%d.%d (build date %s)\n", v->major, v->minor, v->patch, v->build_date);
    printf("status 0: %s\n", DAXO_GetStatusString(0));
    printf("status 1: %s\n", DAXO_GetStatusString(1));

    void *block = DAXO_Malloc(1000);
    printf("DAXO_Malloc(1000) -> %p (64-byte aligned: %s)\n", block,
           ((uintptr_t)block % 64) == 0 ? "yes" : "no");
    DAXO_Free(block);

    char text[16];
    int rc = strcpy_s(text, sizeof text, "bounded copy");
    printf("strcpy_s -> %d \"%s\"\n", rc, text);
    /* Only 4 bytes of room for a 9-byte text; only the status is printed, and the core example
       expects 162 for such a call. */
    rc = strcpy_s(text, 4, "too long");
    printf("strcpy_s into 4 bytes -> %d\n", rc);

    int32_t l2 = 0;
    DaxoStatus st = DAXO_GetL2CacheSize(&l2);
    /* The cache size is printed only on success; otherwise the status text shows why it is
       missing. */
    if (st == DAXO_STS_NO_ERR) printf("L2 cache: %ld bytes\n", (long)l2);
    else printf("L2 cache: %s\n", DAXO_GetStatusString(st));
    uint64_t features = 0;
    DAXO_GetCpuFeatures(&features);
    printf("cpu features: current %#llx, enabled %#llx\n", (unsigned long long)features,
           (unsigned long long)DAXO_GetEnabledCpuFeatures());

    /* FFT: the transform of a unit impulse is all ones. */
    zam_fftf_complex x[8] = {{1.0f, 0.0f}}, X[8];
    /* x holds a unit impulse at 0 with zeros after it, so every X[k], X[5] included, should print
       as 1+0i. */
    zam_fftf_plan plan = zam_fftf_plan_dft_1d(8, x, X, ZAM_FFT_FORWARD, 0);
    if (plan) {
        zam_fftf_execute(plan);
        printf("FFT of an impulse, length 8: X[0] = %g%+gi, X[5] = %g%+gi\n", X[0].re, X[0].im, X[5].re, X[5].im);
        zam_fftf_destroy_plan(plan);
    }

    /* Vector math. */
    float e_in[4] = {0.0f, 1.0f, 2.0f, -1.0f}, e_out[4];
    /* Expected about 1, 2.718282, 7.389056 and 0.3678794. */
    vsexp(4, e_in, e_out);
    printf("vsexp(0, 1, 2, -1) = %.7g %.7g %.7g %.7g\n", e_out[0], e_out[1], e_out[2], e_out[3]);

    /* Signal: add, then a scaled conversion with rounding and saturation. */
    float a[4] = {1.5f, 2.5f, 1000.0f, -70000.0f}, b[4] = {1.0f, 1.0f, 1.0f, 1.0f}, sum[4];
    int16_t q[4];
    DAXOS_Add_32f(a, b, sum, 4);
    /* The sums are 2.5, 3.5, 1001 and -69999. Rounding to nearest even gives 2, 4 and 1001, and
       -69999 saturates to -32768. */
    DAXOS_Convert_32f16s_S(sum, q, 4, DAXO_ROUND_NEAREST_EVEN, 1.0);
    printf("DAXOS_Add_32f + DAXOS_Convert_32f16s_S -> %d %d %d %d\n", q[0], q[1], q[2], q[3]);
    printf("DAXOS_Add_32f with a NULL source -> status %d (%s)\n",
           DAXOS_Add_32f(NULL, b, sum, 4), DAXO_GetStatusString(DAXOS_Add_32f(NULL, b, sum, 4)));

    /* Image: a 2 x 2 RGB image copied into RGBA, leaving the alpha bytes alone. */
    uint8_t rgb[2 * 6] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    uint8_t rgba[2 * 8];
    /* The 0xEE fill prints as 238, which makes the untouched alpha bytes visible. */
    memset(rgba, 0xEE, sizeof rgba);
    DaxoiSize roi = {2, 2};
    /* Rows are 6 bytes in and 8 bytes out, so the output should read 1 2 3 238 4 5 6 238 … 10 11
       12 238. */
    DAXOI_Copy_8u_C3AC4R(rgb, 6, rgba, 8, roi);
    printf("DAXOI_Copy_8u_C3AC4R ->");
    for (int i = 0; i < 16; ++i) printf(" %d", rgba[i]);
    printf("\n");
    return 0;
}
