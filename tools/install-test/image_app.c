/* A user of the installed image library: copies a region and asks core for
 * the version, with only daxo::DAXO_image named at link time. */
#include <stdint.h>
#include <stdio.h>

#include "daxo_image.h"

int main(void)
{
    uint8_t src[3][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}, dst[3][4] = {{0}};
    DaxoiSize roi = {3, 2};
    if (DAXOI_Copy_8u_C1R(&src[0][0], 4, &dst[0][0], 4, roi) != DAXO_STS_NO_ERR) return 1;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            if (dst[y][x] != (y < 2 && x < 3 ? src[y][x] : 0)) return 1;
    const DaxoLibraryVersion *v = DAXO_GetLibVersion();
    if (!v) return 1;
    printf("image from the prefix: copied 3x2, DAXO %d.%d.%d\n", v->major, v->minor, v->patch);
    return 0;
}
