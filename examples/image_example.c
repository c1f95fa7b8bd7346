/* Image library: a region inside a larger image (pointer to its first
 * pixel, row step in bytes, size by value), a two-sided threshold, BGR to
 * YCbCr 4:2:0 and a Laplacian filter with its work buffer. Exits non-zero
 * when a result is wrong. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "daxo_image.h"

static int failures = 0;
static void expect(int ok, const char *what)
{
    if (!ok) {
        printf("WRONG: %s\n", what);
        ++failures;
    }
}

static int near(int got, int want) { return got >= want - 1 && got <= want + 1; }

int main(void)
{
    int x, y;

    /* ---- a region of a larger image ----------------------------------------- */
    {
        enum { W = 8, H = 5, STEP = 10 }; /* rows of 10 bytes, 8 pixels used */
        uint8_t img[H * STEP];
        DaxoiSize roi = {4, 3};
        uint8_t *first = img + 1 * STEP + 2; /* region starts at row 1, column 2 */
        for (y = 0; y < H; ++y)
            for (x = 0; x < STEP; ++x) img[y * STEP + x] = (uint8_t)(90 + 3 * x + y);
        /* Below 100 -> 0, above 100 -> 255. With both levels equal, pixels
         * equal to the level keep their value: this is not a binarisation. */
        expect(DAXOI_Threshold_LTValGTVal_8u_C1IR(first, STEP, roi, 100, 0, 100, 255) == DAXO_STS_NO_ERR,
               "threshold status");
        for (y = 0; y < H; ++y)
            for (x = 0; x < STEP; ++x) {
                const int v0 = 90 + 3 * x + y, v = img[y * STEP + x];
                const int inside = y >= 1 && y < 1 + roi.height && x >= 2 && x < 2 + roi.width;
                const int want = !inside ? v0 : v0 < 100 ? 0 : v0 > 100 ? 255 : 100;
                expect(v == want, "threshold inside the region only, the level itself kept");
            }
        /* Steps are in bytes and are checked: a step shorter than a row is 603. */
        expect(DAXOI_Threshold_LTValGTVal_8u_C1IR(first, 3, roi, 100, 0, 100, 255) == DAXO_STS_STEP_SIZE_ERR,
               "short step gives 603");
    }

    /* ---- BGR to YCbCr 4:2:0 ------------------------------------------------- */
    {
        /* 4 x 2 BGR pixels: the left 2 x 2 quad blue, the right one half blue,
         * half black. Chroma is computed from the mean colour of each quad. */
        uint8_t bgr[2][4 * 3];
        uint8_t Y[2 * 4], Cb[2], Cr[2];
        uint8_t *planes[3];
        int steps[3] = {4, 2, 2};
        DaxoiSize roi = {4, 2};
        memset(bgr, 0, sizeof bgr);
        for (y = 0; y < 2; ++y) {
            bgr[y][0] = bgr[y][3] = 255;  /* B of pixels 0 and 1 */
            bgr[y][6] = (uint8_t)(y == 0 ? 255 : 0); /* pixel 2 blue in row 0 only */
            bgr[y][9] = (uint8_t)(y == 0 ? 255 : 0); /* pixel 3 blue in row 0 only */
        }
        planes[0] = Y, planes[1] = Cb, planes[2] = Cr;
        expect(DAXOI_BGRToYCbCr420_8u_C3P3R(&bgr[0][0], 12, planes, steps, roi) == DAXO_STS_NO_ERR, "4:2:0 status");
        /* BT.601 studio range: blue gives Y 41, Cb 240, Cr 110; black Y 16. */
        expect(near(Y[0], 41) && near(Y[4 + 3], 16), "luma");
        expect(near(Cb[0], 240) && near(Cr[0], 110), "chroma of a blue quad");
        expect(near(Cb[1], 184) && near(Cr[1], 119), "chroma of the quad's mean colour");
        /* An odd size converts the even part and returns 601. */
        {
            uint8_t src[3 * 9] = {0}, y3[9], c1[1], c2[1];
            uint8_t *p3[3];
            int s3[3] = {3, 1, 1};
            DaxoiSize odd = {3, 3};
            p3[0] = y3, p3[1] = c1, p3[2] = c2;
            expect(DAXOI_BGRToYCbCr420_8u_C3P3R(src, 9, p3, s3, odd) == DAXO_STS_ODD_SIZE_ERR, "odd size gives 601");
            expect(y3[0] == 16 && c1[0] == 128, "even part converted");
        }
    }

    /* ---- Laplacian: Init a work buffer, filter, Release ----------------------- */
    {
        enum { W = 5, H = 5 };
        uint8_t src[H][W];
        int16_t dst[H][W];
        uint8_t *buffer = NULL;
        DaxoiSize roi = {W, H};
        memset(src, 0, sizeof src);
        src[2][2] = 10;
        /* The buffer serves one call at a time; it may be reused for any
         * region no larger than the one it was made for. */
        expect(DAXOI_FilterLaplacianInit_8u16s_C1R(roi, 0, &buffer) == DAXO_STS_NO_ERR, "Laplacian Init");
        if (!buffer) return 1;
        /* 3 x 3 mask [2 0 2; 0 -8 0; 2 0 2]; borderType 1 replicates the edge. */
        expect(DAXOI_FilterLaplacianBorder_8u16s_C1R(&src[0][0], W, &dst[0][0], W * 2, roi, 0, 1, 0, buffer) ==
                   DAXO_STS_NO_ERR,
               "Laplacian status");
        for (y = 0; y < H; ++y)
            for (x = 0; x < W; ++x) {
                const int dy = y - 2, dx = x - 2;
                const int want = (dx == 0 && dy == 0) ? -80 : (abs(dx) == 1 && abs(dy) == 1) ? 20 : 0;
                expect(dst[y][x] == want, "Laplacian of an impulse");
            }
        DAXOI_FilterLaplacianRelease(buffer);
    }

    printf("image example: %s\n", failures ? "FAILED" : "all results as expected");
    return failures != 0;
}
