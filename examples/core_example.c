/* Core library: status texts, aligned blocks, bounds-checked copies, the
 * processor feature words and the calling thread's flush-to-zero mode.
 * Exits non-zero when a result is wrong. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "daxo_core.h"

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
    /* Every status has a text; 0 is success. */
    printf("status %d: %s\n", DAXO_STS_NULL_PTR_ERR, DAXO_GetStatusString(DAXO_STS_NULL_PTR_ERR));
    expect(DAXO_GetStatusString(DAXO_STS_NO_ERR) != NULL, "status text");

    /* 64-byte aligned blocks, released with DAXO_Free. */
    {
        void *p = DAXO_Malloc(1000);
        expect(p != NULL && (uintptr_t)p % 64 == 0, "DAXO_Malloc is 64-byte aligned");
        DAXO_Free(p);
        expect(DAXO_Malloc(0) == NULL, "DAXO_Malloc(0) gives NULL");
    }

    /* Bounded copies: sizes count the terminating zero byte. */
    {
        char text[8];
        expect(strcpy_s(text, sizeof text, "seven!!") == 0 && strcmp(text, "seven!!") == 0, "strcpy_s fits");
        expect(strcpy_s(text, sizeof text, "eight!!!") == 162, "strcpy_s: 162 when it does not fit");
    }

    /* Feature words are plain bit sets: nothing in the libraries changes
     * behaviour by them. After load, the current word is 7 (the processor
     * has half-precision and complex-number instructions) or 3. */
    {
        uint64_t current = 0;
        expect(DAXO_GetCpuFeatures(&current) == DAXO_STS_NO_ERR && (current == 7 || current == 3),
               "feature word after load");
    }

    /* Flush-to-zero of the calling thread: subnormal results become zero. */
    {
        volatile float tiny = 1e-30f, scale = 1e-10f;
        float product;
        DAXO_SetDenormAreZeros(1);
        product = tiny * scale;
        expect(product == 0.0f, "flush-to-zero on");
        DAXO_SetDenormAreZeros(0);
        product = tiny * scale;
        expect(product > 0.0f, "flush-to-zero off");
    }

    printf("core example: %s\n", failures ? "FAILED" : "all results as expected");
    return failures != 0;
}
