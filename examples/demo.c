/* A tour of the libraries: prints what each one answers on this machine. */
#include <stdio.h>
#include <string.h>

#include "daxo_core.h"
#include "daxo_image.h"
#include "daxo_signal.h"
#include "zam_fft.h"
#include "zam_vml.h"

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
    rc = strcpy_s(text, 4, "too long");
    printf("strcpy_s into 4 bytes -> %d\n", rc);

    int32_t l2 = 0;
    DaxoStatus st = DAXO_GetL2CacheSize(&l2);
    if (st == DAXO_STS_NO_ERR) printf("L2 cache: %ld bytes\n", (long)l2);
    else printf("L2 cache: %s\n", DAXO_GetStatusString(st));
    uint64_t features = 0;
    DAXO_GetCpuFeatures(&features);
    printf("cpu features: current %#llx, enabled %#llx\n", (unsigned long long)features,
           (unsigned long long)DAXO_GetEnabledCpuFeatures());
    return 0;
}
