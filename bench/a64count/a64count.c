/* a64count.c - executed-instruction driver for signal and image exports.
 *
 * Each case calls one export over a buffer of n elements (or an image of n
 * pixels) and, beside it, a plain C loop of the same formula, compiled at -O3
 * for AArch64: the loop a simple auto-vectorising compiler makes of the rule.
 * tools/a64count-signal-image.sh runs it under qemu-aarch64 with an
 * instruction-count plugin; this program only does the calls:
 *
 *   a64count list                      the case names
 *   a64count units NAME                n, the units of one call (after setup)
 *   a64count check NAME                ours and the plain loop on the case's
 *                                      data; "ok", or the first mismatch
 *   a64count run NAME ours|plain|none REPS
 *                                      setup, then 1 + REPS calls (none: only
 *                                      the restore of in-place inputs)
 *
 * Adding a case: one line in `cases` and, when no existing one fits, a setup
 * (fills the sources A, B, the parameters and n), the call of the export on
 * O (its output, or its in-place data) and a plain loop writing P the same
 * way. In-place cases give the bytes that are restored from K before every
 * call. Data stay within the ranges where the export's rule and the loop
 * agree bit for bit (no NaN unless the case is about NaN).
 */
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "daxo_image.h"
#include "daxo_signal.h"

/* Size in bytes of each of the five work buffers (4 MiB). Every case's sources, outputs and staged
   data must fit inside one buffer, including complex data at 2*n elements and packed 24-bit data
   at 3*n bytes, because no setup checks its sizes against this limit. */
#define MAXB (1u << 22)
/* Marks the plain loops so the compiler may not inline them into their callers; each one stays a
   separate function body. */
#define NOINLINE __attribute__((noinline))

/* A and B are the read-only sources. O receives the export's result and P the plain loop's. K
   holds the pristine in-place data that main copies into O and P; s_agg uses K for its row mask
   instead. main allocates all five before setup runs, each MAXB bytes and 64-byte aligned, and
   zeroes O and P, so bytes that neither side writes still compare equal. */
static unsigned char *A, *B, *O, *P, *K; /* sources, ours, plain, pristine in-place data */
/* Every setup assigns n. The o_ and p_ functions read it directly as their length, compared_bytes
   multiplies the per-unit size by it, and "units" prints it. */
static long n;                           /* units of one call */
/* Only the image setups assign W and H. DSTEP and the fallback length in compared_bytes are
   derived from them. */
static int W, H;                         /* image size */
/* Zero unless the setup sets it; only one setup runs per process. When non-zero, "check" copies
   this many bytes from K into both O and P, and "run" copies them into the target before every
   call. compared_bytes also uses it as the length when a case gives no other size. */
static size_t inplace;                   /* bytes restored from K before each call */
/* Created by the reconstruction setups through their Init calls and passed to every reconstruct
   call of the process. */
static DaxoiMorphReconstructBuffer *rbuf;

/* A fixed seed makes every process generate the same data, so "check" and each "run" of a case
   work on identical inputs. */
static uint32_t seed = 12345u;
/* Linear congruential step with 32-bit wrap-around. Returning seed >> 8 keeps the top 24 bits, so
   every value lies in 0..16777215. Wider values are built by shifting several draws into place and
   combining them. */
static uint32_t rnd(void) { seed = seed * 1664525u + 1013904223u; return seed >> 8; }

/* ---- rounding and saturation of the plain loops ---------------------------- */
static inline double sat(double x, double lo, double hi) { return x < lo ? lo : (x > hi ? hi : x); }
/* The clamp is done in double and the cast then truncates toward zero. Callers round first, so the
   cast sees a whole number: sat_u8(300.0) gives 255 and sat_u8(-3.0) gives 0. */
static inline uint8_t sat_u8(double x) { return (uint8_t)sat(x, 0, 255); }
/* Same clamp for 0..65535; e.g. 70000.0 becomes 65535. */
static inline uint16_t sat_u16(double x) { return (uint16_t)sat(x, 0, 65535); }
/* Same clamp for -32768..32767; e.g. -40000.0 becomes -32768. */
static inline int16_t sat_i16(double x) { return (int16_t)sat(x, -32768, 32767); }
/* Both bounds are exact in double, so clamped values cast to int32 without loss; e.g. 3e9 becomes
   2147483647. */
static inline int32_t sat_i32(double x) { return (int32_t)sat(x, -2147483648.0, 2147483647.0); }
/* Integer clamp used by the YUV loop, whose terms are already integers after the shifts; e.g. 300
   gives 255 and -4 gives 0. */
static inline uint8_t clamp_u8i(int x) { return (uint8_t)(x < 0 ? 0 : (x > 255 ? 255 : x)); }

/* ---- data ------------------------------------------------------------------ */
static void fill_u8(void *p, long k, int lo, int hi) { uint8_t *q = p; for (long i = 0; i < k; i++) q[i] = (uint8_t)(lo + rnd() % (unsigned)(hi - lo + 1)); }
/* Draws are taken modulo the inclusive span hi - lo + 1 and added to lo. Since rnd() is below
   2^24, this is uniform for the 16-bit spans. */
static void fill_u16(void *p, long k, int lo, int hi) { uint16_t *q = p; for (long i = 0; i < k; i++) q[i] = (uint16_t)(lo + rnd() % (unsigned)(hi - lo + 1)); }
/* The modulo is taken in unsigned arithmetic and then converted to int before lo is added, so
   negative lower bounds such as -32768 work. */
static void fill_i16(void *p, long k, int lo, int hi) { int16_t *q = p; for (long i = 0; i < k; i++) q[i] = (int16_t)(lo + (int)(rnd() % (unsigned)(hi - lo + 1))); }
/* Because rnd() is below 2^24, a span wider than 16777216 yields only lo..lo+16777215. For
   example, fill_i32(A, n, 1, 2000000000) produces values 1..16777216, and fill_i32(A, n, -1000,
   1000000000) produces values up to 16776215. */
static void fill_i32(void *p, long k, int lo, int hi) { int32_t *q = p; for (long i = 0; i < k; i++) q[i] = lo + (int32_t)(rnd() % (unsigned)(hi - lo + 1)); }
/* The value is computed in double, then rounded to float. It takes one of 65536 evenly spaced
   steps from lo up to, but excluding, hi; e.g. -4..4 steps by 1/8192. */
static void fill_f32(void *p, long k, double lo, double hi) { float *q = p; for (long i = 0; i < k; i++) q[i] = (float)(lo + (hi - lo) * (rnd() % 65536) / 65536.0); }
/* The same 65536-step grid in double. Steps such as 8/65536 are powers of two, so the grid points
   are exact. */
static void fill_f64(void *p, long k, double lo, double hi) { double *q = p; for (long i = 0; i < k; i++) q[i] = lo + (hi - lo) * (rnd() % 65536) / 65536.0; }
/* divisors with about one zero in 16 (the dividend of a zero divisor is never 0) */
static void zeros_u8(uint8_t *d, uint8_t *s) { for (long i = 0; i < n; i++) if (rnd() % 16 == 0) { d[i] = 0; if (!s[i]) s[i] = 1; } }

/* ---- signal: scaled divisions --------------------------------------------- */
static void s_u8_pair(void) { n = 4096; fill_u8(A, n, 0, 255); fill_u8(B, n, 0, 255); zeros_u8(A, B); }
/* The export takes the divisor vector A first and the dividend B second, with scale 1.0; the plain
   loop below computes B / A. */
static void o_div_8u(void) { DAXOS_Div_8u_S(A, B, O, (int)n, 1.0); }
/* The quotient is formed in float, scaled, rounded to nearest even by rintf and saturated. A zero
   divisor gives 255 for a non-zero dividend and 0 for 0 / 0. Example: b = 200, a = 3 gives 66.67,
   which becomes 67. */
static NOINLINE void p_div_8u(void) {
    const uint8_t *a = A, *b = B; uint8_t *d = P; const float mul = 1.0f;
    for (long i = 0; i < n; i++) d[i] = a[i] ? sat_u8(rintf(((float)b[i] / (float)a[i]) * mul)) : (b[i] ? 255 : 0);
}
/* Scale 0.5 with half-away rounding. The plain loop multiplies by 1 / 0.5 = 2 and uses roundf,
   which rounds halves away from zero. */
static void o_div_round_8u(void) { DAXOS_Div_Round_8u_S(A, B, O, (int)n, DAXO_ROUND_HALF_AWAY, 0.5); }
/* Example of where roundf differs from rintf: b = 1, a = 4 gives 0.25 * 2 = 0.5, which roundf
   makes 1 but rintf would make 0. Zero divisors behave as in p_div_8u. */
static NOINLINE void p_div_round_8u(void) {
    const uint8_t *a = A, *b = B; uint8_t *d = P; const float mul = 2.0f;
    for (long i = 0; i < n; i++) d[i] = a[i] ? sat_u8(roundf(((float)b[i] / (float)a[i]) * mul)) : (b[i] ? 255 : 0);
}
/* Divisors lie in -3000..3000 and dividends in -2000000..2000000. About one divisor in 16 is
   zeroed, and a zero dividend paired with it is replaced by 5, so 0 / 0 never occurs and the
   dividend's sign always picks the saturation end. */
static void s_i32_pair(void) {
    n = 4096; fill_i32(A, n, -3000, 3000); fill_i32(B, n, -2000000, 2000000);
    int32_t *a = (int32_t *)A, *b = (int32_t *)B;
    for (long i = 0; i < n; i++) if (rnd() % 16 == 0) { a[i] = 0; if (!b[i]) b[i] = 5; }
}
static void o_div_32s(void) { DAXOS_Div_32s_S((int32_t *)A, (int32_t *)B, (int32_t *)O, (int)n, 1.0); }
/* The quotient is computed in double and rounded to nearest even; e.g. -7 / 2 = -3.5 becomes -4. A
   zero divisor gives INT32_MAX for a positive dividend and INT32_MIN otherwise; setup guarantees
   that dividend is non-zero. */
static NOINLINE void p_div_32s(void) {
    const int32_t *a = (const int32_t *)A, *b = (const int32_t *)B; int32_t *d = (int32_t *)P; const double mul = 1.0;
    for (long i = 0; i < n; i++) d[i] = a[i] ? sat_i32(rint(((double)b[i] / (double)a[i]) * mul)) : (b[i] > 0 ? INT32_MAX : INT32_MIN);
}
/* Same zero-divisor scheme as s_i32_pair, with 16-bit divisors in -300..300 and 32-bit dividends
   in -2000000..2000000. */
static void s_i16_i32(void) {
    n = 4096; fill_i16(A, n, -300, 300); fill_i32(B, n, -2000000, 2000000);
    int16_t *a = (int16_t *)A; int32_t *b = (int32_t *)B;
    for (long i = 0; i < n; i++) if (rnd() % 16 == 0) { a[i] = 0; if (!b[i]) b[i] = 5; }
}
static void o_div_32s16s(void) { DAXOS_Div_32s16s_S((int16_t *)A, (int32_t *)B, (int16_t *)O, (int)n, 1.0); }
/* Every dividend is below 2^24 in magnitude, so converting it to float is exact. The 16-bit
   saturation is exercised: 2000000 / 1 clamps to 32767. A zero divisor gives INT16_MAX or
   INT16_MIN by the dividend's sign. */
static NOINLINE void p_div_32s16s(void) {
    const int16_t *a = (const int16_t *)A; const int32_t *b = (const int32_t *)B; int16_t *d = (int16_t *)P; const float mul = 1.0f;
    for (long i = 0; i < n; i++) d[i] = a[i] ? sat_i16(rintf(((float)b[i] / (float)a[i]) * mul)) : (b[i] > 0 ? INT16_MAX : INT16_MIN);
}
/* The divisor A has components in -200..200 and the dividend B in -20000..20000. About one divisor
   in 16 is set to 0 + 0i; the dividend is left as is. */
static void s_c16_pair(void) {
    n = 4096; fill_i16(A, 2 * n, -200, 200); fill_i16(B, 2 * n, -20000, 20000);
    Daxo16sc *a = (Daxo16sc *)A;
    for (long i = 0; i < n; i++) if (rnd() % 16 == 0) a[i].re = a[i].im = 0;
}
static void o_div_16sc(void) { DAXOS_Div_16sc_S((Daxo16sc *)A, (Daxo16sc *)B, (Daxo16sc *)O, (int)n, 1.0); }
/* B / A is computed as B * conj(A) / |A|^2, with exact 64-bit integer products and one double
   division per part. Example: a = (1, 1), b = (2, 0) gives q = 2, re = 2, im = -2, so the result
   is (1, -1). A zero divisor gives 0 + 0i. */
static NOINLINE void p_div_16sc(void) {
    const Daxo16sc *a = (const Daxo16sc *)A, *b = (const Daxo16sc *)B; Daxo16sc *d = (Daxo16sc *)P; const double mul = 1.0;
    for (long i = 0; i < n; i++) {
        /* |A|^2 is at most 2 * 200^2 = 80000, and the cross terms stay far inside int64, so q, re
           and im are exact. */
        const int64_t q = (int64_t)a[i].re * a[i].re + (int64_t)a[i].im * a[i].im;
        const int64_t re = (int64_t)a[i].re * b[i].re + (int64_t)a[i].im * b[i].im;
        const int64_t im = (int64_t)a[i].re * b[i].im - (int64_t)a[i].im * b[i].re;
        d[i].re = q ? sat_i16(rint((double)re / (double)q * mul)) : 0;
        d[i].im = q ? sat_i16(rint((double)im / (double)q * mul)) : 0;
    }
}
/* Both complex vectors have components on the ±4 grid; no divisor is forced to zero here. */
static void s_c64_pair(void) { n = 2048; fill_f64(A, 2 * n, -4, 4); fill_f64(B, 2 * n, -4, 4); }
static void o_div_64fc(void) { DAXOS_Div_64fc((Daxo64fc *)A, (Daxo64fc *)B, (Daxo64fc *)O, (int)n); }
/* The loop takes one reciprocal of |a|^2 and multiplies both parts by it, rather than dividing
   each part. The result therefore carries the rounding of that formula. */
static NOINLINE void p_div_64fc(void) {
    const Daxo64fc *a = (const Daxo64fc *)A, *b = (const Daxo64fc *)B; Daxo64fc *d = (Daxo64fc *)P;
    for (long i = 0; i < n; i++) {
        const double r = 1.0 / (a[i].re * a[i].re + a[i].im * a[i].im);
        d[i].re = (a[i].re * b[i].re + a[i].im * b[i].im) * r;
        d[i].im = (a[i].re * b[i].im - a[i].im * b[i].re) * r;
    }
}

/* In-place variant: A is the divisor, and K holds the pristine dividends, 16 bytes per complex
   element. main copies them into O and P before each call. */
static void s_c64_pair_i(void) { n = 2048; inplace = 16 * (size_t)n; fill_f64(A, 2 * n, -4, 4); fill_f64(K, 2 * n, -4, 4); }
/* The export overwrites O, holding the dividends, with the quotients. */
static void o_div_64fc_i(void) { DAXOS_Div_64fc_I((Daxo64fc *)A, (Daxo64fc *)O, (int)n); }
/* Divides the dividends held in P in place, by the same reciprocal formula as p_div_64fc. */
static NOINLINE void p_div_64fc_i(void) {
    const Daxo64fc *a = (const Daxo64fc *)A; Daxo64fc *d = (Daxo64fc *)P;
    for (long i = 0; i < n; i++) {
        const double r = 1.0 / (a[i].re * a[i].re + a[i].im * a[i].im);
        const double re = (a[i].re * d[i].re + a[i].im * d[i].im) * r;
        d[i].im = (a[i].re * d[i].im - a[i].im * d[i].re) * r;
        /* The new real part waits in re until the imaginary part is computed. Writing d[i].re
           first would feed the new value into d[i].im's formula. */
        d[i].re = re;
    }
}

/* ---- signal: constants ----------------------------------------------------- */
static void s_u16(void) {
    /* Unsigned 16-bit values over the full range. About one in 16 is zeroed so the zero-divisor
       branch of the reverse division runs. */
    n = 4096; fill_u16(A, n, 0, 65535);
    uint16_t *a = (uint16_t *)A;
    for (long i = 0; i < n; i++) if (rnd() % 16 == 0) a[i] = 0;
}
/* Reverse division: the constant 40000 is divided by each element of A. */
static void o_divcrev_16u(void) { DAXOS_DivCRev_16u((uint16_t *)A, 40000, (uint16_t *)O, (int)n); }
/* A zero element gives 65535. Otherwise 40000 / a is rounded to nearest even: a = 3 gives
   13333.33, which becomes 13333, and a = 1 gives 40000. */
static NOINLINE void p_divcrev_16u(void) {
    const uint16_t *a = (const uint16_t *)A; uint16_t *d = (uint16_t *)P; const float v = 40000.0f;
    for (long i = 0; i < n; i++) d[i] = a[i] ? sat_u16(rintf(v / (float)a[i])) : 65535;
}
/* Full-range bytes, shared by several single-source 8-bit cases. */
static void s_u8(void) { n = 4096; fill_u8(A, n, 0, 255); }
/* Divides each byte by the constant 7 with scale 1.0. */
static void o_divc_8u(void) { DAXOS_DivC_8u_S(A, 7, O, (int)n, 1.0); }
/* The division is done in float and rounded to nearest even; e.g. 255 / 7 = 36.43 becomes 36. No
   saturation occurs for this divisor. */
static NOINLINE void p_divc_8u(void) {
    const uint8_t *a = A; uint8_t *d = P; const float v = 7.0f, mul = 1.0f;
    for (long i = 0; i < n; i++) d[i] = sat_u8(rintf(((float)a[i] / v) * mul));
}
/* Divides each 16-bit value by 7 with scale 1.0. */
static void o_divc_16u(void) { DAXOS_DivC_16u_S((uint16_t *)A, 7, (uint16_t *)O, (int)n, 1.0); }
/* The division is done in double; e.g. 65535 / 7 = 9362.14 becomes 9362. */
static NOINLINE void p_divc_16u(void) {
    const uint16_t *a = (const uint16_t *)A; uint16_t *d = (uint16_t *)P; const double v = 7.0, mul = 1.0;
    for (long i = 0; i < n; i++) d[i] = sat_u16(rint(((double)a[i] / v) * mul));
}
/* Full-range signed 16-bit values, shared by the 16s division, normalisation, square root and
   conversion cases. */
static void s_i16(void) { n = 4096; fill_i16(A, n, -32768, 32767); }
/* Divides by the negative constant -7 with scale 1.0. */
static void o_divc_16s(void) { DAXOS_DivC_16s_S((int16_t *)A, -7, (int16_t *)O, (int)n, 1.0); }
/* Multiplies by the float reciprocal of -7 instead of dividing, so results follow that rounding.
   Example: -32768 * (1 / -7) gives about 4681.14, which becomes 4681. */
static NOINLINE void p_divc_16s(void) {
    const int16_t *a = (const int16_t *)A; int16_t *d = (int16_t *)P; const float r = 1.0f / -7.0f, mul = 1.0f;
    for (long i = 0; i < n; i++) d[i] = sat_i16(rintf(((float)a[i] * r) * mul));
}
/* Full-range complex 16-bit values. */
static void s_c16(void) { n = 4096; fill_i16(A, 2 * n, -32768, 32767); }
/* Divides by the constant 3 - 2i, whose squared magnitude is 13. */
static void o_divc_16sc(void) { DAXOS_DivC_16sc_S((Daxo16sc *)A, (Daxo16sc){3, -2}, (Daxo16sc *)O, (int)n, 1.0); }
/* x / (3 - 2i) = x * (3 + 2i) / 13, with the integer product exact and one double multiply by w
   per part. */
static NOINLINE void p_divc_16sc(void) {
    const Daxo16sc *a = (const Daxo16sc *)A; Daxo16sc *d = (Daxo16sc *)P; const double w = (1.0 / 13.0) * 1.0;
    for (long i = 0; i < n; i++) {
        /* Check: a = (13, 0) gives re = 39 and im = 26, so the result is (3, 2), which is 13 / (3
           - 2i). The largest magnitude is 32768 * 5 / 13, about 12603, so the 16-bit saturation
           never binds on this data. */
        const int64_t re = (int64_t)a[i].re * 3 + (int64_t)a[i].im * -2, im = (int64_t)a[i].im * 3 - (int64_t)a[i].re * -2;
        d[i].re = sat_i16(rint((double)re * w));
        d[i].im = sat_i16(rint((double)im * w));
    }
}

/* ---- signal: inverse threshold, normalisation ------------------------------ */
static void s_c32(void) { n = 2048; fill_f32(A, 2 * n, -3, 3); }
/* Inverse threshold with level 1.0. */
static void o_ltinv_32fc(void) { DAXOS_Threshold_LTInv_32fc((Daxo32fc *)A, (Daxo32fc *)O, (int)n, 1.0f); }
/* Works in double. Below the level, the result is conj(x) / |x| times 1 / level; at or above it,
   conj(x) / |x|^2, which is 1 / x. Example: (0.5, 0) has m = 0.5, giving (1, -0); (2, 0) has g =
   4, giving (0.5, -0). */
static NOINLINE void p_ltinv_32fc(void) {
    const Daxo32fc *a = (const Daxo32fc *)A; Daxo32fc *d = (Daxo32fc *)P; const double level = 1.0, rr = 1.0f / 1.0f;
    for (long i = 0; i < n; i++) {
        const double re = a[i].re, im = a[i].im, g = re * re + im * im, m = sqrt(g);
        if (m < level) { d[i].re = (float)(re * rr / m); d[i].im = (float)(-(im * rr) / m); }
        else { d[i].re = (float)(re / g); d[i].im = (float)(-im / g); }
    }
}
/* Normalisation: subtract 100, divide by 3, scale 1.0. */
static void o_norm_16s(void) { DAXOS_Normalize_16s_S((int16_t *)A, (int16_t *)O, (int)n, 100, 3, 1.0); }
/* Evaluates (x - 100) / 3 as one fused x * (1/3) + (-100/3) in float, then rounds to nearest even.
   Example: x = 103 gives 1. */
static NOINLINE void p_norm_16s(void) {
    const int16_t *a = (const int16_t *)A; int16_t *d = (int16_t *)P; const float r = 1.0f / 3.0f, c = -(100.0f / 3.0f), m = 1.0f;
    for (long i = 0; i < n; i++) d[i] = sat_i16(rintf(m * fmaf((float)a[i], r, c)));
}
/* Complex normalisation: subtract 100 - 50i, divide by 3. */
static void o_norm_16sc(void) { DAXOS_Normalize_16sc_S((Daxo16sc *)A, (Daxo16sc *)O, (int)n, (Daxo16sc){100, -50}, 3, 1.0); }
/* Each part is computed as a double fma of the element, 1/3, and the negated offset over 3; for
   the imaginary part that offset is +50/3. */
static NOINLINE void p_norm_16sc(void) {
    const Daxo16sc *a = (const Daxo16sc *)A; Daxo16sc *d = (Daxo16sc *)P;
    const double q = 1.0 / 3.0, cre = -(100.0 * q), cim = -(-50.0 * q);
    for (long i = 0; i < n; i++) { d[i].re = sat_i16(rint(fma((double)a[i].re, q, cre))); d[i].im = sat_i16(rint(fma((double)a[i].im, q, cim))); }
}

/* short float vectors: (x - vSub) * (1 / vDiv) below the fused form's threshold */
static void s_f32_short(void) { n = 48; fill_f32(A, n, -1000, 1000); }
/* Normalisation with a subtrahend of 0.1 and a divisor of 3 on a 48-element vector. */
static void o_norm_32f_short(void) { DAXOS_Normalize_32f((float *)A, (float *)O, (int)n, 0.1f, 3.0f); }
/* Two roundings per element: the subtraction, then the multiply by the rounded reciprocal of 3. */
static NOINLINE void p_norm_32f_short(void) {
    const float *a = (const float *)A; float *d = (float *)P; const float sub = 0.1f, r = 1.0f / 3.0f;
    for (long i = 0; i < n; i++) d[i] = (a[i] - sub) * r;
}
/* 100 complex elements on the ±1000 grid. */
static void s_c32_short(void) { n = 100; fill_f32(A, 2 * n, -1000, 1000); }
/* Complex normalisation with a subtrahend of 0.1 - 0.2i and a divisor of 3. */
static void o_norm_32fc_short(void) { DAXOS_Normalize_32fc((Daxo32fc *)A, (Daxo32fc *)O, (int)n, (Daxo32fc){0.1f, -0.2f}, 3.0f); }
/* Each part gets its own subtraction and multiply by 1/3 in float, as in the real short case. */
static NOINLINE void p_norm_32fc_short(void) {
    const Daxo32fc *a = (const Daxo32fc *)A; Daxo32fc *d = (Daxo32fc *)P; const float r = 1.0f / 3.0f;
    for (long i = 0; i < n; i++) { d[i].re = (a[i].re - 0.1f) * r; d[i].im = (a[i].im - -0.2f) * r; }
}

/* ---- signal: square roots --------------------------------------------------- */
static void s_root_i32(void) { n = 4096; fill_i32(A, n, -1000, 1000000000); }
/* Full-range complex 16-bit values for the integer complex square root. */
static void s_c16_root(void) { n = 4096; fill_i16(A, 2 * n, -32768, 32767); }
/* Complex float values on the ±10 grid. */
static void s_c32_root(void) { n = 2048; fill_f32(A, 2 * n, -10, 10); }
/* Complex double values on the ±10 grid. */
static void s_c64_root(void) { n = 2048; fill_f64(A, 2 * n, -10, 10); }
/* Square root of each byte with scale 1.0. */
static void o_sqrt_8u(void) { DAXOS_Sqrt_8u_S(A, O, (int)n, 1.0); }
/* Every byte is exact in float. For example, sqrt(255) is 15.97, which becomes 16, so no
   saturation occurs. */
static NOINLINE void p_sqrt_8u(void) {
    const uint8_t *a = A; uint8_t *d = P; const float mul = 1.0f;
    for (long i = 0; i < n; i++) d[i] = sat_u8(rintf(sqrtf((float)a[i]) * mul));
}
/* Square root of each unsigned 16-bit value with scale 1.0. */
static void o_sqrt_16u(void) { DAXOS_Sqrt_16u_S((uint16_t *)A, (uint16_t *)O, (int)n, 1.0); }
/* The largest result, sqrt(65535) at about 256, fits easily; values below 2^24 convert to float
   exactly. */
static NOINLINE void p_sqrt_16u(void) {
    const uint16_t *a = (const uint16_t *)A; uint16_t *d = (uint16_t *)P; const float mul = 1.0f;
    for (long i = 0; i < n; i++) d[i] = sat_u16(rintf(sqrtf((float)a[i]) * mul));
}
/* Square root of signed 16-bit values with scale 1.0. */
static void o_sqrt_16s(void) { DAXOS_Sqrt_16s_S((int16_t *)A, (int16_t *)O, (int)n, 1.0); }
/* A negative input makes sqrt return NaN, and r == r is false only for NaN, so those elements
   become 0. Example: -4 gives 0 and 32767 gives 181. */
static NOINLINE void p_sqrt_16s(void) {
    const int16_t *a = (const int16_t *)A; int16_t *d = (int16_t *)P; const double mul = 1.0;
    for (long i = 0; i < n; i++) { const double r = rint(sqrt((double)a[i]) * mul); d[i] = r == r ? sat_i16(r) : 0; }
}
/* Square root of 32-bit inputs into 16-bit outputs. s_root_i32's values lie in -1000..16776215
   because of rnd()'s 24-bit range. */
static void o_sqrt_32s16s(void) { DAXOS_Sqrt_32s16s_S((int32_t *)A, (int16_t *)O, (int)n, 1.0); }
/* All inputs are below 2^24 in magnitude, so the float conversion is exact. The largest root is
   about 4096, so saturation never binds. Negative inputs give NaN, which the r == r test maps to
   0. */
static NOINLINE void p_sqrt_32s16s(void) {
    const int32_t *a = (const int32_t *)A; int16_t *d = (int16_t *)P; const float mul = 1.0f;
    for (long i = 0; i < n; i++) { const float r = rintf(sqrtf((float)a[i]) * mul); d[i] = r == r ? sat_i16(r) : 0; }
}
/* Principal square root of complex 16-bit values with scale 1.0. */
static void o_sqrt_16sc(void) { DAXOS_Sqrt_16sc_S((Daxo16sc *)A, (Daxo16sc *)O, (int)n, 1.0); }
/* Uses x = sqrt((|z| + re) / 2) and y = sqrt((|z| - re) / 2), with y taking the sign of im.
   Example: (3, 4) gives m = 5, x = 2 and y = 1, and (2 + i)^2 = 3 + 4i. */
static NOINLINE void p_sqrt_16sc(void) {
    const Daxo16sc *a = (const Daxo16sc *)A; Daxo16sc *d = (Daxo16sc *)P; const float mul = 1.0f;
    for (long i = 0; i < n; i++) {
        /* Each square is at most 2^30 and fits int32. Adding the second square through uint32
           keeps the worst case, (-32768, -32768) with a sum of 2^31, representable before the
           float conversion. */
        const float q = (float)(uint32_t)((int32_t)a[i].re * a[i].re + (uint32_t)((int32_t)a[i].im * a[i].im));
        const float m = sqrtf(q), re = (float)a[i].re;
        const float x = sqrtf(fabsf((m + re) * 0.5f)), y = sqrtf(fabsf((m - re) * 0.5f));
        d[i].re = sat_i16(rintf(x * mul));
        d[i].im = sat_i16(rintf((a[i].im < 0 ? -y : y) * mul));
    }
}
/* Principal square root of complex floats, without a scale. */
static void o_sqrt_32fc(void) { DAXOS_Sqrt_32fc((Daxo32fc *)A, (Daxo32fc *)O, (int)n); }
/* Computed in double with the half-values x and y, m = |z| / 2, t = sqrt(|x| + m) and u = im /
   (2t). For re > 0 the result is (t, u). For re < 0 it is (|u|, ±t), with the sign taken from im.
   For re = 0 it is (t, ±t). */
static NOINLINE void p_sqrt_32fc(void) {
    const Daxo32fc *a = (const Daxo32fc *)A; Daxo32fc *d = (Daxo32fc *)P;
    for (long i = 0; i < n; i++) {
        /* Check: z = (-3, 4) gives x = -1.5, m = 2.5, t = 2 and u = 1, so the result is (1, 2).
           Indeed (1 + 2i)^2 = -3 + 4i. */
        const double re = a[i].re, im = a[i].im, x = re * 0.5, y = im * 0.5;
        const double m = sqrt(x * x + y * y), t = sqrt(fabs(x) + m), u = im * (0.5 * (1.0 / t));
        /* signbit treats an imaginary part of -0.0 as negative, so the result's imaginary part is
           -t. The 64fc loop below tests im < 0 and gives +t there. */
        const double st = signbit(a[i].im) ? -t : t;
        d[i].re = (float)(re < 0 ? fabs(u) : t);
        d[i].im = (float)(re > 0 ? u : st);
    }
}
/* Principal square root of complex doubles, without a scale. */
static void o_sqrt_64fc(void) { DAXOS_Sqrt_64fc((Daxo64fc *)A, (Daxo64fc *)O, (int)n); }
/* Same formula as p_sqrt_32fc, kept in double with no final narrowing. Example: (3, 4) gives (2,
   1). */
static NOINLINE void p_sqrt_64fc(void) {
    const Daxo64fc *a = (const Daxo64fc *)A; Daxo64fc *d = (Daxo64fc *)P;
    for (long i = 0; i < n; i++) {
        const double re = a[i].re, im = a[i].im, x = re * 0.5, y = im * 0.5;
        const double m = sqrt(x * x + y * y), t = sqrt(fabs(x) + m), u = im * (0.5 * (1.0 / t));
        const double st = im < 0 ? -t : t;
        d[i].re = re < 0 ? fabs(u) : t;
        d[i].im = re > 0 ? u : st;
    }
}

/* ---- signal: 64-bit division by a constant (in place, exact) ----------------- */
static void s_divc_64s(void) {
    /* In-place 64-bit data of 8 bytes per element. Only K is filled; main copies it into O and P. */
    n = 4096; inplace = 8 * (size_t)n;
    int64_t *k = (int64_t *)K;
    /* Three 24-bit draws shifted to bits 40, 16 and 0 and combined cover all 64 bits. 2^62 is then
       subtracted from the resulting pattern. */
    for (long i = 0; i < n; i++) k[i] = (int64_t)(((uint64_t)rnd() << 40) ^ ((uint64_t)rnd() << 16) ^ rnd()) - (INT64_C(1) << 62);
}
/* Divides the in-place data by -1000003 with scale 1.0. */
static void o_divc_64s(void) { DAXOS_DivC_64s_IS(-1000003, (int64_t *)O, (int)n, 1.0); }
/* |x| / d rounded half to even in 64-bit integers, with the sign of the quotient */
static NOINLINE void p_divc_64s(void) {
    /* negv records that the divisor is negative. d holds its magnitude. */
    int64_t *v = (int64_t *)P; const uint64_t d = 1000003; const int negv = 1;
    for (long i = 0; i < n; i++) {
        const int64_t x = v[i];
        /* The magnitude is taken through unsigned negation, so INT64_MIN gives 2^63 without signed
           overflow. q and r are the truncated quotient and the remainder of the magnitudes. */
        const uint64_t mx = x < 0 ? 0 - (uint64_t)x : (uint64_t)x, q = mx / d, r = mx - q * d;
        /* Rounds up when the remainder exceeds half the divisor, and on an exact half only when q
           is odd. Example: mx = 1500005 gives q = 1 and r = 500002, which is greater than 500001,
           so qt = 2. */
        const uint64_t qt = q + (r > d - r || (r == d - r && (q & 1)));
        /* The result is negative when exactly one of x and the divisor is negative. In the example
           above, x = 1500005 becomes -2. */
        v[i] = ((x < 0) != negv) ? (int64_t)(0 - qt) : (int64_t)qt;
    }
}
/* Scale 8.0: the quotient is further divided by 2^3 with its own rounding. */
static void o_divc_64s_k3(void) { DAXOS_DivC_64s_IS(-1000003, (int64_t *)O, (int)n, 8.0); }
/* Works from the truncated quotient q and remainder r of |x| / d. It then rounds q / 8, using r as
   the sticky part of the discarded fraction. */
static NOINLINE void p_divc_64s_k3(void) {
    int64_t *v = (int64_t *)P; const uint64_t d = 1000003; const int negv = 1, t = 3;
    for (long i = 0; i < n; i++) {
        const int64_t x = v[i];
        const uint64_t mx = x < 0 ? 0 - (uint64_t)x : (uint64_t)x, q = mx / d, r = mx - q * d;
        /* lo holds the three bits that are shifted out, h = 4 is their half-way value, and qs is
           the truncated result. */
        const uint64_t lo = q & ((1u << t) - 1), h = 1u << (t - 1), qs = q >> t;
        /* A tie is exact only when lo == h and r == 0; then qs is kept if even. Example: q = 12
           and r = 0 gives lo = 4 and qs = 1 (odd), so the result is 2. If r != 0, lo == h already
           means more than half, so it rounds up. */
        const uint64_t qt = qs + (lo > h || (lo == h && (r != 0 || (qs & 1))));
        v[i] = ((x < 0) != negv) ? (int64_t)(0 - qt) : (int64_t)qt;
    }
}

/* ---- signal: counting sorts (in place) -------------------------------------- */
static void s_sort_8u(void) { n = 4096; inplace = (size_t)n; fill_u8(K, n, 0, 255); }
/* Sorts O in place; main has copied the 4096 unsorted bytes from K into it. */
static void o_sort_8u(void) { DAXOS_SortAscend_8u_I(O, (int)n); }
/* Counting sort: count each byte value, then write the values back in ascending order. */
static NOINLINE void p_sort_8u(void) {
    /* Static, so the table is not on the stack. Each call clears it, because "run" calls the loop
       repeatedly. */
    static uint32_t c[256];
    uint8_t *v = P;
    memset(c, 0, sizeof c);
    for (long i = 0; i < n; i++) c[v[i]]++;
    /* at advances by c[k] after value k's run is written. Example: counts 2, 1 for values 0, 1
       produce 0, 0, 1. */
    for (long k = 0, at = 0; k < 256; at += c[k], k++) memset(v + at, (int)k, c[k]);
}
/* 16384 full-range 16-bit values, 32 KiB of in-place data restored from K. */
static void s_sort_16u(void) { n = 16384; inplace = 2 * (size_t)n; fill_u16(K, n, 0, 65535); }
static void o_sort_16u(void) { DAXOS_SortAscend_16u_I((uint16_t *)O, (int)n); }
/* Same counting sort over 65536 counters. The table is 256 KiB and static, and it is cleared on
   every call. */
static NOINLINE void p_sort_16u(void) {
    static uint32_t c[65536];
    uint16_t *v = (uint16_t *)P;
    memset(c, 0, sizeof c);
    for (long i = 0; i < n; i++) c[v[i]]++;
    /* Writes each value k exactly c[k] times with a per-element loop, since memset cannot fill
       16-bit values. */
    for (long k = 0, at = 0; k < 65536; k++) for (uint32_t j = 0; j < c[k]; j++) v[at++] = (uint16_t)k;
}

/* ---- signal: masked aggregates ---------------------------------------------- */
static uint8_t *mask; /* one NULL row in 32 */
/* A receives 32-bit values in -1000000..1000000 and B doubles on the ±1e6 grid. The mask lives in
   K, one byte per row, with 1 marking a masked row about once in 32. inplace stays 0, so main
   never overwrites K. */
static void s_agg(void) {
    n = 4096; fill_i32(A, n, -1000000, 1000000); fill_f64(B, n, -1e6, 1e6);
    mask = K; for (long i = 0; i < n; i++) mask[i] = rnd() % 32 == 0;
}
/* The 64-bit sum goes to O[0..7] and the flag from the export's fourth argument to O[8]; the table
   compares 9 bytes. */
static void o_aggsum_32s(void) { uint8_t ov; DAXOS_AggSum_32s((int32_t *)A, (int)n, mask, &ov, (int64_t *)O); O[8] = ov; }
/* Masked rows add 0. With at most 4096 rows of magnitude 1e6, the sum stays within about ±4.1e9,
   and the plain loop writes 0 for the flag byte. */
static NOINLINE void p_aggsum_32s(void) {
    const int32_t *a = (const int32_t *)A; int64_t s = 0;
    for (long i = 0; i < n; i++) s += mask[i] ? 0 : a[i];
    memcpy(P, &s, 8); P[8] = 0;
}
/* Maximum of the unmasked 32-bit rows into the first 4 bytes of O. */
static void o_aggmax_32s(void) { DAXOS_AggMax_32s((int32_t *)A, (int)n, mask, (int32_t *)O); }
/* Masked rows count as INT32_MIN, so they never raise the result above an unmasked value. */
static NOINLINE void p_aggmax_32s(void) {
    const int32_t *a = (const int32_t *)A; int32_t m = INT32_MIN;
    for (long i = 0; i < n; i++) { const int32_t v = mask[i] ? INT32_MIN : a[i]; m = v > m ? v : m; }
    memcpy(P, &m, 4);
}
/* Maximum of the unmasked doubles in B into the first 8 bytes of O. */
static void o_aggmax_64f(void) { DAXOS_AggMax_64f((double *)B, (int)n, mask, (double *)O); }
/* Masked rows count as -INFINITY. Every unmasked value is finite, so any unmasked row beats them. */
static NOINLINE void p_aggmax_64f(void) {
    const double *a = (const double *)B; double m = -INFINITY;
    for (long i = 0; i < n; i++) { const double v = mask[i] ? -INFINITY : a[i]; m = v > m ? v : m; }
    memcpy(P, &m, 8);
}
/* Boolean maximum with no mask, so every row counts. */
static void o_aggmax_bool(void) { DAXOS_AggMax_bool(A, (int)n, NULL, O); }
/* ORs all bytes and reports 1 for any non-zero byte, so a true value stored as 7 still yields
   exactly 1. */
static NOINLINE void p_aggmax_bool(void) {
    const uint8_t *a = A; uint8_t m = 0;
    for (long i = 0; i < n; i++) m |= a[i];
    P[0] = m != 0;
}
/* All bytes are false except a 7 at index n - 3, so the result is true only because of an element
   near the end. */
static void s_bool(void) { n = 4096; memset(A, 0, (size_t)n); A[n - 3] = 7; }
/* Boolean minimum with no mask. */
static void o_aggmin_bool(void) { DAXOS_AggMin_bool(A, (int)n, NULL, O); }
/* ANDs the non-zero test of every byte. s_bool_ones has a single 0 at n - 3, so the result is 0. */
static NOINLINE void p_aggmin_bool(void) {
    const uint8_t *a = A; uint8_t m = 1;
    for (long i = 0; i < n; i++) m &= a[i] != 0;
    P[0] = m;
}
/* All bytes are 1 except a 0 at index n - 3. */
static void s_bool_ones(void) { n = 4096; memset(A, 1, (size_t)n); A[n - 3] = 0; }
/* Reads s_agg's 32-bit A as 16-bit values: the first 4096 halves, taken from the first 2048 32-bit
   rows. The mask is applied to the same 4096 indices. */
static void o_aggmax_16s(void) { DAXOS_AggMax_16s((int16_t *)A, (int)n, mask, (int16_t *)O); }
/* Masked rows count as INT16_MIN, as in the 32-bit maximum. */
static NOINLINE void p_aggmax_16s(void) {
    const int16_t *a = (const int16_t *)A; int16_t m = INT16_MIN;
    for (long i = 0; i < n; i++) { const int16_t v = mask[i] ? INT16_MIN : a[i]; m = v > m ? v : m; }
    memcpy(P, &m, 2);
}
/* Boolean maximum with s_agg's mask. */
static void o_aggmax_boolm(void) { DAXOS_AggMax_bool(A, (int)n, mask, O); }
/* Masked rows contribute 0 to the OR. */
static NOINLINE void p_aggmax_boolm(void) {
    const uint8_t *a = A; uint8_t m = 0;
    for (long i = 0; i < n; i++) m |= mask[i] ? 0 : a[i];
    P[0] = m != 0;
}
/* Reuses s_agg for its mask, then makes A all false except a 7 at n - 3. It unmasks that row so
   the masked result is 1. */
static void s_agg_bool(void) { s_agg(); memset(A, 0, (size_t)n); A[n - 3] = 7; mask[n - 3] = 0; }

/* ---- signal: conjugation ------------------------------------------------------- */
static void s_conj16(void) { n = 4096; fill_i16(A, 2 * n, -32768, 32767); }
/* Complex floats on the ±4 grid. */
static void s_conj32(void) { n = 4096; fill_f32(A, 2 * n, -4, 4); }
/* Complex doubles on the ±4 grid. */
static void s_conj64(void) { n = 2048; fill_f64(A, 2 * n, -4, 4); }
/* Conjugate of complex 16-bit values. */
static void o_conj_16sc(void) { DAXOS_Conj_16sc((const Daxo16sc *)A, (Daxo16sc *)O, (int)n); }
/* Copies the real part and negates the imaginary part with saturation. -(-32768) is not
   representable in 16 bits, so it becomes 32767. */
static NOINLINE void p_conj_16sc(void) {
    const int16_t *a = (const int16_t *)A; int16_t *d = (int16_t *)P;
    for (long i = 0; i < n; i++) { d[2 * i] = a[2 * i]; d[2 * i + 1] = a[2 * i + 1] == INT16_MIN ? INT16_MAX : (int16_t)-a[2 * i + 1]; }
}
static void o_conj_32fc(void) { DAXOS_Conj_32fc((const Daxo32fc *)A, (Daxo32fc *)O, (int)n); }
/* Float negation flips only the sign bit, so 0.0 becomes -0.0 and the bytes match exactly. */
static NOINLINE void p_conj_32fc(void) {
    const float *a = (const float *)A; float *d = (float *)P;
    for (long i = 0; i < n; i++) { d[2 * i] = a[2 * i]; d[2 * i + 1] = -a[2 * i + 1]; }
}
static void o_conj_64fc(void) { DAXOS_Conj_64fc((const Daxo64fc *)A, (Daxo64fc *)O, (int)n); }
/* Same as the float form on 8-byte parts. */
static NOINLINE void p_conj_64fc(void) {
    const double *a = (const double *)A; double *d = (double *)P;
    for (long i = 0; i < n; i++) { d[2 * i] = a[2 * i]; d[2 * i + 1] = -a[2 * i + 1]; }
}

/* ---- signal: magnitudes and power spectra ------------------------------------ */
static void s_f32_pair(void) { n = 4096; fill_f32(A, n, -1000, 1000); fill_f32(B, n, -1000, 1000); }
/* Two double vectors of 2048 elements on the ±1000 grid. */
static void s_f64_pair(void) { n = 2048; fill_f64(A, n, -1000, 1000); fill_f64(B, n, -1000, 1000); }
/* Complex floats on the ±1000 grid. */
static void s_cf32(void) { n = 4096; fill_f32(A, 2 * n, -1000, 1000); }
/* Complex doubles on the ±1000 grid. */
static void s_cf64(void) { n = 2048; fill_f64(A, 2 * n, -1000, 1000); }
/* Two full-range 16-bit vectors. */
static void s_i16_full_pair(void) { n = 4096; fill_i16(A, n, -32768, 32767); fill_i16(B, n, -32768, 32767); }
/* Full-range complex 16-bit values. */
static void s_c16_full(void) { n = 4096; fill_i16(A, 2 * n, -32768, 32767); }
/* Combining a draw shifted left by 8 with a second draw covers all 32 bits, so the complex 32-bit
   parts span the full signed range. */
static void s_c32s_full(void) { n = 2048; int32_t *q = (int32_t *)A; for (long i = 0; i < 2 * n; i++) q[i] = (int32_t)((rnd() << 8) ^ rnd()); }
/* Uses 64-bit arithmetic because two squares of -32768 sum to 2^31, which overflows int32. */
static inline int64_t sq16(int16_t re, int16_t im) { return (int64_t)re * re + (int64_t)im * im; }
/* Magnitude of separate real and imaginary float vectors. */
static void o_mag_32f(void) { DAXOS_Magnitude_32f((float *)A, (float *)B, (float *)O, (int)n); }
/* b * b is rounded first. fmaf then adds a * a to it with a single rounding before the root. */
static NOINLINE void p_mag_32f(void) {
    const float *a = (const float *)A, *b = (const float *)B; float *d = (float *)P;
    for (long i = 0; i < n; i++) d[i] = sqrtf(fmaf(a[i], a[i], b[i] * b[i]));
}
static void o_mag_64f(void) { DAXOS_Magnitude_64f((double *)A, (double *)B, (double *)O, (int)n); }
static NOINLINE void p_mag_64f(void) {
    const double *a = (const double *)A, *b = (const double *)B; double *d = (double *)P;
    for (long i = 0; i < n; i++) d[i] = sqrt(fma(a[i], a[i], b[i] * b[i]));
}
/* Magnitude of complex floats. */
static void o_mag_32fc(void) { DAXOS_Magnitude_32fc((Daxo32fc *)A, (float *)O, (int)n); }
/* The sum of two separately rounded squares in float, then sqrtf. */
static NOINLINE void p_mag_32fc(void) {
    const float *a = (const float *)A; float *d = (float *)P;
    for (long i = 0; i < n; i++) d[i] = sqrtf(a[2 * i] * a[2 * i] + a[2 * i + 1] * a[2 * i + 1]);
}
/* the same with the whole rule: sums outside the normal range take the double formula */
static inline int fnormal(float s) { return s >= 1.17549435e-38f && s <= 3.40282347e38f; }
/* Takes the double formula for any sum outside the normal float range. On this grid the smallest
   non-zero square is about 9.3e-4, so only an exact (0, 0) element takes that branch; it gives 0
   either way. */
static NOINLINE void p_mag_32fc_rule(void) {
    const float *a = (const float *)A; float *d = (float *)P;
    for (long i = 0; i < n; i++) {
        const float re = a[2 * i], im = a[2 * i + 1], s = re * re + im * im;
        d[i] = fnormal(s) ? sqrtf(s) : (float)sqrt((double)re * re + (double)im * im);
    }
}
/* Same rule for the fused two-vector form. s comes from fmaf, as in p_mag_32f. */
static NOINLINE void p_mag_32f_rule(void) {
    const float *a = (const float *)A, *b = (const float *)B; float *d = (float *)P;
    for (long i = 0; i < n; i++) {
        const float s = fmaf(a[i], a[i], b[i] * b[i]);
        d[i] = fnormal(s) ? sqrtf(s) : (float)sqrt((double)a[i] * a[i] + (double)b[i] * b[i]);
    }
}
/* the protected magnitude (split words, power-of-two scaling) */
static inline uint64_t dbits(double x) { uint64_t u; memcpy(&u, &x, 8); return u; }
static inline double dfrom(uint64_t u) { double x; memcpy(&x, &u, 8); return x; }
/* Computes sqrt(re^2 + im^2) with a >= b, working on the high 32-bit words of the doubles.
   Operands are rescaled by a power of two when needed. The square-sum is then split into exactly
   multiplied high parts plus correction terms, and the scaling is undone at the end. */
static inline double protected_mag(double re, double im) {
    double x = fabs(re), y = fabs(im), a = x > y ? x : y, b = x > y ? y : x;
    uint32_t ha = (uint32_t)(dbits(a) >> 32), hb = (uint32_t)(dbits(b) >> 32);
    /* A zero smaller operand returns a directly, which also covers (0, 0). */
    if (b == 0) return a;
    /* Either operand infinite gives +infinity, even when the other is NaN. */
    if (isinf(b) || isinf(a)) return HUGE_VAL;
    /* A high word of 0x7FF00000 or above in a means infinity or NaN. Together with the NaN test on
       b, NaNs reach a + b and propagate. */
    if (hb == 0x7FF80000u || ha >= 0x7FF00000u || isnan(b)) return a + b;
    /* Past this high-word gap between a and b, the smaller operand is returned folded into a + b. */
    if ((int64_t)ha - (int64_t)hb > 0x03C00000) return a + b;
    int s = 0;
    /* A high word of at most 0x000FFFFF means b has a zero exponent field, so both operands are
       multiplied by 2^1022. The other two branches shift the exponent fields by 600 directly. s
       records the scaling. */
    if (hb <= 0x000FFFFFu) { a *= 0x1p1022; b *= 0x1p1022; s = 1022; }
    else if (hb < 0x23D00000u) { a = dfrom(dbits(a) + (600ull << 52)); b = dfrom(dbits(b) + (600ull << 52)); s = 600; }
    else if (ha > 0x5F300000u) { a = dfrom(dbits(a) - (600ull << 52)); b = dfrom(dbits(b) - (600ull << 52)); s = -600; }
    /* Re-reads the high words after scaling, since the splits below use them. */
    ha = (uint32_t)(dbits(a) >> 32); hb = (uint32_t)(dbits(b) >> 32);
    /* w is the difference of the scaled operands. Its size relative to b picks which exact
       decomposition is used. */
    const double w = a - b;
    double r;
    /* t1 keeps the high word of a with the low 32 bits zeroed, so it has at most 21 significant
       bits and t1 * t1 is exact. Since a = t1 + t2, a^2 + b^2 = t1^2 + t2 * (a + t1) + b^2. */
    if (w > b) {
        const double t1 = dfrom((uint64_t)ha << 32), t2 = a - t1;
        /* The subtractions of negated terms add b^2 and t2 * (a + t1) to t1^2, inside a single
           sqrt. */
        r = sqrt(t1 * t1 - (b * (-b) - t2 * (a + t1)));
    } else {
        /* Splits b into y1 + y2 and 2a into t1 + t2, where adding 0x00100000 to the high word
           doubles a. This uses a^2 + b^2 = w^2 + 2ab with 2ab = t1 * y1 + t1 * y2 + t2 * b. */
        const double y1 = dfrom((uint64_t)hb << 32), y2 = b - y1, t1 = dfrom((uint64_t)(ha + 0x00100000u) << 32), t2 = (a + a) - t1;
        r = sqrt(t1 * y1 - (w * (-w) - (t1 * y2 + t2 * b)));
    }
    /* 0x3FF0000000000000 is the bit pattern of 1.0. Subtracting s from its exponent field gives
       2^-s, which undoes the scaling; e.g. s = 600 multiplies by 2^-600. */
    return r * dfrom(0x3FF0000000000000ull - (uint64_t)((int64_t)s << 52));
}
/* Magnitude of complex doubles, checked against the scaled split-word formula. */
static void o_mag_64fc(void) { DAXOS_Magnitude_64fc((Daxo64fc *)A, (double *)O, (int)n); }
static NOINLINE void p_mag_64fc(void) {
    const double *a = (const double *)A; double *d = (double *)P;
    for (long i = 0; i < n; i++) d[i] = protected_mag(a[2 * i], a[2 * i + 1]);
}
/* Magnitude of two 16-bit vectors into float. */
static void o_mag_16s32f(void) { DAXOS_Magnitude_16s32f((int16_t *)A, (int16_t *)B, (float *)O, (int)n); }
/* The exact square sum is clamped to INT32_MAX before conversion. Only (-32768, -32768), with a
   sum of 2^31, reaches the clamp. */
static NOINLINE void p_mag_16s32f(void) {
    const int16_t *a = (const int16_t *)A, *b = (const int16_t *)B; float *d = (float *)P;
    for (long i = 0; i < n; i++) { const int64_t s = sq16(a[i], b[i]); d[i] = sqrtf((float)(s > INT32_MAX ? INT32_MAX : s)); }
}
/* Magnitude of two 16-bit vectors into 16 bits, scale 1.0. */
static void o_mag_16s_S(void) { DAXOS_Magnitude_16s_S((int16_t *)A, (int16_t *)B, (int16_t *)O, (int)n, 1.0); }
/* Same clamped sum; the float root is rounded to nearest even and saturated. Example: sqrt(2^31)
   is about 46341, which saturates to 32767. */
static NOINLINE void p_mag_16s_S(void) {
    const int16_t *a = (const int16_t *)A, *b = (const int16_t *)B; int16_t *d = (int16_t *)P;
    for (long i = 0; i < n; i++) { const int64_t s = sq16(a[i], b[i]); d[i] = sat_i16(rintf(sqrtf((float)(s > INT32_MAX ? INT32_MAX : s)) * 1.0f)); }
}
/* Magnitude of complex 16-bit values into 16 bits, scale 1.0. */
static void o_mag_16sc_S(void) { DAXOS_Magnitude_16sc_S((Daxo16sc *)A, (int16_t *)O, (int)n, 1.0); }
/* The root of the exact 64-bit sum is taken in double, with no 32-bit clamp, then rounded and
   saturated. */
static NOINLINE void p_mag_16sc_S(void) {
    const int16_t *a = (const int16_t *)A; int16_t *d = (int16_t *)P;
    for (long i = 0; i < n; i++) d[i] = sat_i16(rint(sqrt((double)sq16(a[2 * i], a[2 * i + 1])) * 1.0));
}
/* Magnitude of complex 32-bit values into 32 bits, scale 1.0. */
static void o_mag_32sc_S(void) { DAXOS_Magnitude_32sc_S((Daxo32sc *)A, (int32_t *)O, (int)n, 1.0); }
/* Squares of up to 2^62 are not exact in double: re * re is rounded, then fma adds im * im with a
   single rounding. Roots up to about 3.04e9 saturate at INT32_MAX. */
static NOINLINE void p_mag_32sc_S(void) {
    const int32_t *a = (const int32_t *)A; int32_t *d = (int32_t *)P;
    for (long i = 0; i < n; i++) { const double re = a[2 * i], im = a[2 * i + 1]; d[i] = sat_i32(rint(sqrt(fma(im, im, re * re)) * 1.0)); }
}
/* Power spectrum of two 16-bit vectors into float. */
static void o_ps_16s32f(void) { DAXOS_PowerSpectr_16s32f((int16_t *)A, (int16_t *)B, (float *)O, (int)n); }
/* The exact integer square sum is converted to float, rounding to 24 significant bits. */
static NOINLINE void p_ps_16s32f(void) {
    const int16_t *a = (const int16_t *)A, *b = (const int16_t *)B; float *d = (float *)P;
    for (long i = 0; i < n; i++) d[i] = (float)sq16(a[i], b[i]);
}
/* Power spectrum of complex 16-bit values into float. */
static void o_ps_16sc32f(void) { DAXOS_PowerSpectr_16sc32f((Daxo16sc *)A, (float *)O, (int)n); }
static NOINLINE void p_ps_16sc32f(void) {
    const int16_t *a = (const int16_t *)A; float *d = (float *)P;
    for (long i = 0; i < n; i++) d[i] = (float)sq16(a[2 * i], a[2 * i + 1]);
}
/* scale 16: k = 4 */
static void o_ps_16s_S(void) { DAXOS_PowerSpectr_16s_S((int16_t *)A, (int16_t *)B, (int16_t *)O, (int)n, 16.0); }
/* sq16 is never negative, so >> 4 divides by 16 rounding down and only the upper bound needs
   saturating. Example: (100, 100) gives 20000 >> 4 = 1250; 2^31 >> 4 = 134217728, which becomes
   32767. */
static NOINLINE void p_ps_16s_S(void) {
    const int16_t *a = (const int16_t *)A, *b = (const int16_t *)B; int16_t *d = (int16_t *)P;
    for (long i = 0; i < n; i++) { const int64_t v = sq16(a[i], b[i]) >> 4; d[i] = (int16_t)(v > 32767 ? 32767 : v); }
}
/* Power spectrum of complex 16-bit values into 16 bits, scale 16. */
static void o_ps_16sc_S(void) { DAXOS_PowerSpectr_16sc_S((Daxo16sc *)A, (int16_t *)O, (int)n, 16.0); }
/* The interleaved form of p_ps_16s_S, with the same shift and upper saturation. */
static NOINLINE void p_ps_16sc_S(void) {
    const int16_t *a = (const int16_t *)A; int16_t *d = (int16_t *)P;
    for (long i = 0; i < n; i++) { const int64_t v = sq16(a[2 * i], a[2 * i + 1]) >> 4; d[i] = (int16_t)(v > 32767 ? 32767 : v); }
}
static void o_ps_32fc(void) { DAXOS_PowerSpectr_32fc((Daxo32fc *)A, (float *)O, (int)n); }
/* Two separately rounded float squares, then their rounded sum; no fma. */
static NOINLINE void p_ps_32fc(void) {
    const float *a = (const float *)A; float *d = (float *)P;
    for (long i = 0; i < n; i++) d[i] = a[2 * i] * a[2 * i] + a[2 * i + 1] * a[2 * i + 1];
}
static void o_ps_64fc(void) { DAXOS_PowerSpectr_64fc((Daxo64fc *)A, (double *)O, (int)n); }
/* The double analogue of p_ps_32fc, also unfused. */
static NOINLINE void p_ps_64fc(void) {
    const double *a = (const double *)A; double *d = (double *)P;
    for (long i = 0; i < n; i++) d[i] = a[2 * i] * a[2 * i] + a[2 * i + 1] * a[2 * i + 1];
}
static void o_ps_32f(void) { DAXOS_PowerSpectr_32f((float *)A, (float *)B, (float *)O, (int)n); }
/* The fused form: b * b is rounded, then fmaf adds a * a with one rounding. */
static NOINLINE void p_ps_32f(void) {
    const float *a = (const float *)A, *b = (const float *)B; float *d = (float *)P;
    for (long i = 0; i < n; i++) d[i] = fmaf(a[i], a[i], b[i] * b[i]);
}
static void o_ps_64f(void) { DAXOS_PowerSpectr_64f((double *)A, (double *)B, (double *)O, (int)n); }
/* Unfused double sum, as written; it matches the export only if the compiler does not contract it. */
static NOINLINE void p_ps_64f(void) {
    const double *a = (const double *)A, *b = (const double *)B; double *d = (double *)P;
    for (long i = 0; i < n; i++) d[i] = a[i] * a[i] + b[i] * b[i];
}

/* ---- signal: flips, complex parts, logic, extrema with indices ----------------- */
static void o_flip_64f(void) { DAXOS_Flip_64f((double *)A, (double *)O, (int)n); }
/* Copies 8-byte bit patterns through uint64, so signs of zero and any NaN payloads survive byte
   for byte. */
static NOINLINE void p_flip_64f(void) {
    const uint64_t *a = (const uint64_t *)A; uint64_t *d = (uint64_t *)P;
    for (long i = 0; i < n; i++) d[n - 1 - i] = a[i];
}
/* Reversing 2048 complex floats moves whole 8-byte elements, which is exactly p_flip_64f's
   reversal of 8-byte words. The table therefore pairs this export with that loop on s_f64_pair
   data. */
static void o_flip_32fc(void) { DAXOS_Flip_32fc((Daxo32fc *)A, (Daxo32fc *)O, (int)n); }
/* In-place reversal of 2048 doubles, 16 KiB restored from K. */
static void s_flip_64f_i(void) { n = 2048; inplace = 8 * (size_t)n; fill_f64(K, n, -4, 4); }
static void o_flip_64f_i(void) { DAXOS_Flip_64f_I((double *)O, (int)n); }
/* Swaps mirrored pairs over the first half. An odd n would leave the middle element in place; here
   n is 2048. */
static NOINLINE void p_flip_64f_i(void) {
    uint64_t *d = (uint64_t *)P;
    for (long i = 0; i < n / 2; i++) { const uint64_t t = d[i]; d[i] = d[n - 1 - i]; d[n - 1 - i] = t; }
}
static void o_flip_64fc(void) { DAXOS_Flip_64fc((Daxo64fc *)A, (Daxo64fc *)O, (int)n); }
/* Reverses whole 16-byte complex elements. */
static NOINLINE void p_flip_64fc(void) {
    const Daxo64fc *a = (const Daxo64fc *)A; Daxo64fc *d = (Daxo64fc *)P;
    for (long i = 0; i < n; i++) d[n - 1 - i] = a[i];
}
/* Interleaves the real vector A and imaginary vector B into complex doubles. */
static void o_r2c_64f(void) { DAXOS_RealToCplx_64f((double *)A, (double *)B, (Daxo64fc *)O, (int)n); }
/* Element i of A goes to d[2i] and element i of B to d[2i + 1]. */
static NOINLINE void p_r2c_64f(void) {
    const double *a = (const double *)A, *b = (const double *)B; double *d = (double *)P;
    for (long i = 0; i < n; i++) { d[2 * i] = a[i]; d[2 * i + 1] = b[i]; }
}
static void o_r2c_32f(void) { DAXOS_RealToCplx_32f((float *)A, (float *)B, (Daxo32fc *)O, (int)n); }
static NOINLINE void p_r2c_32f(void) {
    const float *a = (const float *)A, *b = (const float *)B; float *d = (float *)P;
    for (long i = 0; i < n; i++) { d[2 * i] = a[i]; d[2 * i + 1] = b[i]; }
}
/* Splits complex doubles into real parts at O and imaginary parts at O + n doubles. The 16
   compared bytes per unit cover both halves. */
static void o_c2r_64fc(void) { DAXOS_CplxToReal_64fc((Daxo64fc *)A, (double *)O, (double *)O + n, (int)n); }
/* Real parts fill P[0..n) and imaginary parts P[n..2n), as doubles. */
static NOINLINE void p_c2r_64fc(void) {
    const double *a = (const double *)A; double *d = (double *)P;
    for (long i = 0; i < n; i++) { d[i] = a[2 * i]; d[n + i] = a[2 * i + 1]; }
}
/* Extracts the real parts only. */
static void o_real_64fc(void) { DAXOS_Real_64fc((Daxo64fc *)A, (double *)O, (int)n); }
static NOINLINE void p_real_64fc(void) {
    const double *a = (const double *)A; double *d = (double *)P;
    for (long i = 0; i < n; i++) d[i] = a[2 * i];
}
/* Two full-range byte vectors. */
static void s_u8_logic(void) { n = 4096; fill_u8(A, n, 0, 255); fill_u8(B, n, 0, 255); }
static void o_and_8u(void) { DAXOS_And_8u(A, B, O, (int)n); }
static NOINLINE void p_and_8u(void) { for (long i = 0; i < n; i++) P[i] = A[i] & B[i]; }
/* Values lie in 0..16777215, since the span exceeds rnd()'s 24-bit range. */
static void s_u32_logic(void) { n = 4096; fill_i32(A, n, 0, 2000000000); fill_i32(B, n, 0, 2000000000); }
/* Bitwise exclusive or of two 32-bit vectors. */
static void o_xor_32u(void) { DAXOS_Xor_32u((uint32_t *)A, (uint32_t *)B, (uint32_t *)O, (int)n); }
static NOINLINE void p_xor_32u(void) {
    const uint32_t *a = (const uint32_t *)A, *b = (const uint32_t *)B; uint32_t *d = (uint32_t *)P;
    for (long i = 0; i < n; i++) d[i] = a[i] ^ b[i];
}
/* Values lie in 1..254, so neither the extreme 0 nor 255 appears. The result depends on the
   comparisons rather than on hitting a bound. */
static void s_mmi_8u(void) { n = 16384; fill_u8(A, n, 1, 254); }
/* Result layout in O: minimum byte at 0, maximum at 1, their int indices at bytes 4..7 and 8..11.
   Bytes 2 and 3 stay zero on both sides, and the table compares 12 bytes. */
static void o_mmi_8u(void) { int lo, hi; DAXOS_MinMaxIndx_8u(A, (int)n, O, &lo, O + 1, &hi); memcpy(O + 4, &lo, 4); memcpy(O + 8, &hi, 4); }
/* Strict comparisons keep the first index of each extreme. Example: 5, 3, 3 gives the minimum 3 at
   index 1, not 2. */
static NOINLINE void p_mmi_8u(void) {
    uint8_t mn = A[0], mx = A[0]; int lo = 0, hi = 0;
    for (long i = 1; i < n; i++) { if (A[i] < mn) { mn = A[i]; lo = (int)i; } if (A[i] > mx) { mx = A[i]; hi = (int)i; } }
    P[0] = mn; P[1] = mx; memcpy(P + 4, &lo, 4); memcpy(P + 8, &hi, 4);
}
/* Values lie in 1..16777216, limited by rnd()'s range. */
static void s_mmi_32u(void) { n = 4096; fill_i32(A, n, 1, 2000000000); }
/* Layout: minimum at bytes 0..3, maximum at 4..7, their indices at 8..11 and 12..15; 16 bytes are
   compared. */
static void o_mmi_32u(void) { int lo, hi; DAXOS_MinMaxIndx_32u((uint32_t *)A, (int)n, (uint32_t *)O, &lo, (uint32_t *)O + 1, &hi); memcpy(O + 8, &lo, 4); memcpy(O + 12, &hi, 4); }
/* Same first-occurrence scan on unsigned 32-bit values. */
static NOINLINE void p_mmi_32u(void) {
    const uint32_t *a = (const uint32_t *)A; uint32_t mn = a[0], mx = a[0]; int lo = 0, hi = 0;
    for (long i = 1; i < n; i++) { if (a[i] < mn) { mn = a[i]; lo = (int)i; } if (a[i] > mx) { mx = a[i]; hi = (int)i; } }
    memcpy(P, &mn, 4); memcpy(P + 4, &mx, 4); memcpy(P + 8, &lo, 4); memcpy(P + 12, &hi, 4);
}

/* ---- signal: scaled products, sums and accumulations ------------------------ */
/* gscale picks the regime (1: k = 0, saturation only; 8: k = 3, rounding); the
 * plain loops multiply by 1 / gscale, exact for these powers of two. */
static double gscale;
/* Each value combines two draws into 32 bits, covering the whole int32 range. */
static void fill_i32_full(void *p, long k) { int32_t *q = p; for (long i = 0; i < k; i++) q[i] = (int32_t)((rnd() << 8) ^ rnd()); }
/* Operands lie in -50000..50000. Products reach 2.5e9, beyond INT32_MAX, so k = 0 exercises
   saturation. */
static void s_m32(double sc) { gscale = sc; n = 4096; fill_i32(A, n, -50000, 50000); fill_i32(B, n, -50000, 50000); }
/* Scale 1: k = 0, saturation only. */
static void s_m32_k0(void) { s_m32(1.0); }
/* Scale 8: k = 3, with rounding. */
static void s_m32_k3(void) { s_m32(8.0); }
/* Elementwise 32-bit product with the scale held in gscale. */
static void o_mul_32s(void) { DAXOS_Mul_32s_S((int32_t *)A, (int32_t *)B, (int32_t *)O, (int)n, gscale); }
/* The int64 product is exact and converts to double exactly, since it is below 2^53. Multiplying
   by 1 / gscale is exact. With k = 3, 12 gives 1.5, which becomes 2, and 20 gives 2.5, which
   becomes 2. */
static NOINLINE void p_mul_32s(void) {
    const int32_t *a = (const int32_t *)A, *b = (const int32_t *)B; int32_t *d = (int32_t *)P; const double mul = 1.0 / gscale;
    for (long i = 0; i < n; i++) d[i] = sat_i32(rint((double)((int64_t)a[i] * b[i]) * mul));
}
/* Product with the constant -31337. */
static void o_mulc_32s(void) { DAXOS_MulC_32s_S((int32_t *)A, -31337, (int32_t *)O, (int)n, gscale); }
/* v is int64, so a[i] * v is computed in 64 bits. |-31337 * 50000| is about 1.57e9, so even k = 0
   stays inside int32. */
static NOINLINE void p_mulc_32s(void) {
    const int32_t *a = (const int32_t *)A; int32_t *d = (int32_t *)P; const double mul = 1.0 / gscale; const int64_t v = -31337;
    for (long i = 0; i < n; i++) d[i] = sat_i32(rint((double)(a[i] * v) * mul));
}
/* Same operands as s_m32, plus a full-range 32-bit accumulator in K that is restored before every
   call. */
static void s_acc32(double sc) { s_m32(sc); inplace = 4 * (size_t)n; fill_i32_full(K, n); }
/* Accumulation with scale 1 (k = 0). */
static void s_acc32_k0(void) { s_acc32(1.0); }
/* Accumulation with scale 8 (k = 3). */
static void s_acc32_k3(void) { s_acc32(8.0); }
/* Adds the scaled product of A and B into the accumulator in O. */
static void o_addprod_32s(void) { DAXOS_AddProduct_32s_S((int32_t *)A, (int32_t *)B, (int32_t *)O, (int)n, gscale); }
/* The product and the old accumulator value are summed exactly in int64, then scaled, rounded and
   saturated. The table compares the in-place bytes. */
static NOINLINE void p_addprod_32s(void) {
    const int32_t *a = (const int32_t *)A, *b = (const int32_t *)B; int32_t *d = (int32_t *)P; const double mul = 1.0 / gscale;
    for (long i = 0; i < n; i++) d[i] = sat_i32(rint((double)((int64_t)a[i] * b[i] + d[i]) * mul));
}
/* Complex 32-bit parts in -40000..40000. A complex product's part sums two terms of up to 1.6e9,
   reaching 3.2e9, so k = 0 saturates. */
static void s_sc32(double sc) { gscale = sc; n = 4096; fill_i32(A, 2 * n, -40000, 40000); fill_i32(B, 2 * n, -40000, 40000); }
/* Complex product with scale 1 (k = 0). */
static void s_sc32_k0(void) { s_sc32(1.0); }
/* Complex product with scale 8 (k = 3). */
static void s_sc32_k3(void) { s_sc32(8.0); }
static void o_mul_32sc(void) { DAXOS_Mul_32sc_S((Daxo32sc *)A, (Daxo32sc *)B, (Daxo32sc *)O, (int)n, gscale); }
/* Both parts of the complex product are formed exactly in int64, then scaled by 1 / gscale,
   rounded to nearest even and saturated. */
static NOINLINE void p_mul_32sc(void) {
    const Daxo32sc *a = (const Daxo32sc *)A, *b = (const Daxo32sc *)B; Daxo32sc *d = (Daxo32sc *)P; const double mul = 1.0 / gscale;
    for (long i = 0; i < n; i++) {
        const int64_t re = (int64_t)a[i].re * b[i].re - (int64_t)a[i].im * b[i].im;
        const int64_t im = (int64_t)a[i].im * b[i].re + (int64_t)a[i].re * b[i].im;
        d[i].re = sat_i32(rint((double)re * mul));
        d[i].im = sat_i32(rint((double)im * mul));
    }
}
/* Product with the complex constant -31337 + 27183i. */
static void o_mulc_32sc(void) { DAXOS_MulC_32sc_S((Daxo32sc *)A, (Daxo32sc){-31337, 27183}, (Daxo32sc *)O, (int)n, gscale); }
/* vr and vi are int64, which promotes each part product to 64 bits before the sum. */
static NOINLINE void p_mulc_32sc(void) {
    const Daxo32sc *a = (const Daxo32sc *)A; Daxo32sc *d = (Daxo32sc *)P; const double mul = 1.0 / gscale; const int64_t vr = -31337, vi = 27183;
    for (long i = 0; i < n; i++) {
        d[i].re = sat_i32(rint((double)(a[i].re * vr - a[i].im * vi) * mul));
        d[i].im = sat_i32(rint((double)(a[i].im * vr + a[i].re * vi) * mul));
    }
}
/* Parts in -200..200. Every product and sum fits int and is exact in float. */
static void s_sc16(double sc) { gscale = sc; n = 4096; fill_i16(A, 2 * n, -200, 200); fill_i16(B, 2 * n, -200, 200); }
/* Complex 16-bit product with scale 1 (k = 0). */
static void s_sc16_k0(void) { s_sc16(1.0); }
/* Complex 16-bit product with scale 8 (k = 3). */
static void s_sc16_k3(void) { s_sc16(8.0); }
static void o_mul_16sc(void) { DAXOS_Mul_16sc_S((Daxo16sc *)A, (Daxo16sc *)B, (Daxo16sc *)O, (int)n, gscale); }
/* Exact int products, a float multiply by the power-of-two reciprocal, then rintf and saturation. */
static NOINLINE void p_mul_16sc(void) {
    const Daxo16sc *a = (const Daxo16sc *)A, *b = (const Daxo16sc *)B; Daxo16sc *d = (Daxo16sc *)P; const float mul = (float)(1.0 / gscale);
    for (long i = 0; i < n; i++) {
        const int re = a[i].re * b[i].re - a[i].im * b[i].im, im = a[i].im * b[i].re + a[i].re * b[i].im;
        d[i].re = sat_i16(rintf((float)re * mul));
        d[i].im = sat_i16(rintf((float)im * mul));
    }
}
/* Product with the constant -123 + 77i. */
static void o_mulc_16sc(void) { DAXOS_MulC_16sc_S((Daxo16sc *)A, (Daxo16sc){-123, 77}, (Daxo16sc *)O, (int)n, gscale); }
/* Worst case 200 * 123 + 200 * 77 = 40000 exceeds 32767, so k = 0 reaches saturation. */
static NOINLINE void p_mulc_16sc(void) {
    const Daxo16sc *a = (const Daxo16sc *)A; Daxo16sc *d = (Daxo16sc *)P; const float mul = (float)(1.0 / gscale); const int vr = -123, vi = 77;
    for (long i = 0; i < n; i++) {
        d[i].re = sat_i16(rintf((float)(a[i].re * vr - a[i].im * vi) * mul));
        d[i].im = sat_i16(rintf((float)(a[i].im * vr + a[i].re * vi) * mul));
    }
}
/* Full-range 32-bit parts for both complex operands. */
static void s_a32(double sc) { gscale = sc; n = 4096; fill_i32_full(A, 2 * n); fill_i32_full(B, 2 * n); }
/* Addition with scale 1 (k = 0). */
static void s_a32_k0(void) { s_a32(1.0); }
/* Addition with scale 8 (k = 3). */
static void s_a32_k3(void) { s_a32(8.0); }
/* Complex addition is the same as adding 2n independent 32-bit parts, which add_32s_parts does. */
static void o_add_32sc(void) { DAXOS_Add_32sc_S((Daxo32sc *)A, (Daxo32sc *)B, (Daxo32sc *)O, (int)n, gscale); }
/* Sums m pairs in int64 without overflow, then scales, rounds to nearest even and saturates. */
static NOINLINE void add_32s_parts(long m) {
    const int32_t *a = (const int32_t *)A, *b = (const int32_t *)B; int32_t *d = (int32_t *)P; const double mul = 1.0 / gscale;
    for (long i = 0; i < m; i++) d[i] = sat_i32(rint((double)((int64_t)a[i] + b[i]) * mul));
}
/* Covers both parts of each of the n complex elements. */
static void p_add_32sc(void) { add_32s_parts(2 * n); }
/* Real 32-bit addition sharing the complex data; only the first n values are used. */
static void o_add_32s(void) { DAXOS_Add_32s_S((int32_t *)A, (int32_t *)B, (int32_t *)O, (int)n, gscale); }
static void p_add_32s(void) { add_32s_parts(n); }
/* Adds the constant -2000000000 + 1999999999i, which pushes many sums past the int32 range. */
static void o_addc_32sc(void) { DAXOS_AddC_32sc_S((Daxo32sc *)A, (Daxo32sc){-2000000000, 1999999999}, (Daxo32sc *)O, (int)n, gscale); }
/* Each part is widened to int64 before the constant is added, so saturation is decided on the
   exact sum. */
static NOINLINE void p_addc_32sc(void) {
    const Daxo32sc *a = (const Daxo32sc *)A; Daxo32sc *d = (Daxo32sc *)P; const double mul = 1.0 / gscale;
    for (long i = 0; i < n; i++) {
        d[i].re = sat_i32(rint((double)((int64_t)a[i].re - 2000000000) * mul));
        d[i].im = sat_i32(rint((double)((int64_t)a[i].im + 1999999999) * mul));
    }
}
/* Full-range complex 16-bit parts. Sums reach ±65535, beyond int16. */
static void s_a16(double sc) { gscale = sc; n = 4096; fill_i16(A, 2 * n, -32768, 32767); fill_i16(B, 2 * n, -32768, 32767); }
static void s_a16_k0(void) { s_a16(1.0); }
static void s_a16_k3(void) { s_a16(8.0); }
/* Complex 16-bit addition with the scale held in gscale. */
static void o_add_16sc(void) { DAXOS_Add_16sc_S((Daxo16sc *)A, (Daxo16sc *)B, (Daxo16sc *)O, (int)n, gscale); }
/* Sums up to 65535 in magnitude are exact in float, so only the power-of-two scale, rintf and the
   clamp shape the result. */
static NOINLINE void p_add_16sc(void) {
    const int16_t *a = (const int16_t *)A, *b = (const int16_t *)B; int16_t *d = (int16_t *)P; const float mul = (float)(1.0 / gscale);
    for (long i = 0; i < 2 * n; i++) d[i] = sat_i16(rintf((float)(a[i] + b[i]) * mul));
}

/* the scaled 64-bit sums: the 65-bit sum, exactly, rounded half to even */
static int gshift;
/* Three 24-bit draws shifted to bits 40, 20 and 0 overlap in bits 20..23 and 40..43, which the
   combining mixes. Together they cover all 64 bits. */
static void fill_i64_full(void *p, long k) { int64_t *q = p; for (long i = 0; i < k; i++) q[i] = (int64_t)(((uint64_t)rnd() << 40) ^ ((uint64_t)rnd() << 20) ^ rnd()); }
/* gshift keeps the integer exponent, and gscale is the same 2^k passed to the export. */
static void s_a64(int k) { gshift = k; gscale = ldexp(1.0, k); n = 4096; fill_i64_full(A, n); fill_i64_full(B, n); }
/* 64-bit addition with k = 0. */
static void s_a64_k0(void) { s_a64(0); }
/* 64-bit addition with k = 3. */
static void s_a64_k3(void) { s_a64(3); }
/* Adds two full-range 64-bit vectors with scale 2^k. */
static void o_add_64s(void) { DAXOS_Add_64s_S((int64_t *)A, (int64_t *)B, (int64_t *)O, (int)n, gscale); }
/* Divides v by 2^k, rounding half to even, then saturates to int64. The arithmetic shift gives the
   floor, and r is the never-negative remainder. Example: v = -12, k = 3 gives q = -2 and r = 4, a
   tie with q even, so the result is -2. */
static inline int64_t round64(__int128 v, int k) {
    if (k > 0) {
        const __int128 q = v >> k, r = v & (((__int128)1 << k) - 1), h = (__int128)1 << (k - 1);
        v = q + (r > h || (r == h && (q & 1)));
    }
    return v > INT64_MAX ? INT64_MAX : (v < INT64_MIN ? INT64_MIN : (int64_t)v);
}
/* The 65-bit sum is exact in __int128, so rounding and saturation act on the true value. */
static NOINLINE void p_add_64s(void) {
    const int64_t *a = (const int64_t *)A, *b = (const int64_t *)B; int64_t *d = (int64_t *)P; const int k = gshift;
    for (long i = 0; i < n; i++) d[i] = round64((__int128)a[i] + b[i], k);
}
/* Adds the constant -1234567890123456789 with explicit nearest-even rounding. */
static void o_addc_64s(void) { DAXOS_AddC_64s_S((int64_t *)A, -1234567890123456789LL, (int64_t *)O, (int)n, DAXO_ROUND_NEAREST_EVEN, gscale); }
/* Subtracts the constant's magnitude from each element in __int128, then applies the same rounding
   as the vector sum. */
static NOINLINE void p_addc_64s(void) {
    const int64_t *a = (const int64_t *)A; int64_t *d = (int64_t *)P; const int k = gshift;
    for (long i = 0; i < n; i++) d[i] = round64((__int128)a[i] - 1234567890123456789LL, k);
}
/* 32f times a constant into 16s, in single precision */
static void s_f16(double sc) { gscale = sc; n = 4096; fill_f32(A, n, -60000, 60000); }
/* Scale 1: rounding and saturation only. */
static void s_f16_k0(void) { s_f16(1.0); }
/* Scale 8. */
static void s_f16_k3(void) { s_f16(8.0); }
/* Multiplies the float data by 0.75 into 16 bits with scale gscale. */
static void o_mulc_32f16s(void) { DAXOS_MulC_32f16s_S((float *)A, 0.75f, (int16_t *)O, (int)n, gscale); }
/* 0.75f * a[i] is rounded, then multiplied by the exact power-of-two reciprocal. With inputs up to
   ±60000, products reach ±45000, which saturates. */
static NOINLINE void p_mulc_32f16s(void) {
    const float *a = (const float *)A; int16_t *d = (int16_t *)P; const float mul = (float)(1.0 / gscale);
    for (long i = 0; i < n; i++) d[i] = sat_i16(rintf(0.75f * a[i] * mul));
}
/* The same product without a scale argument. */
static void o_mulc_low_32f16s(void) { DAXOS_MulC_Low_32f16s((float *)A, 0.75f, (int16_t *)O, (int)n); }
/* The k = 0 formula: one float product, then rintf and 16-bit saturation. */
static NOINLINE void p_mulc_low_32f16s(void) {
    const float *a = (const float *)A; int16_t *d = (int16_t *)P;
    for (long i = 0; i < n; i++) d[i] = sat_i16(rintf(0.75f * a[i]));
}

/* 64s times a constant, in place: the exact 128-bit product v scaled by
 * 2^-t, rounded half to even and saturated (t < 0: a saturating left shift) */
static inline int64_t scale128(__int128 v, int t) {
    /* Non-negative t rounds through round64. A shift of 127 or more would exceed the 128-bit
       width, so it returns 0 directly. */
    if (t >= 0) return t < 127 ? round64(v, t) : 0;
    /* Left shifts are capped at 63, since a larger one saturates every non-zero value. */
    const int s = -t > 63 ? 63 : -t;
    /* A value above INT64_MAX >> s would overflow when shifted left by s. Any positive value
       saturates once -t exceeds 63. */
    if (v > ((__int128)INT64_MAX >> s) || (-t > 63 && v > 0)) return INT64_MAX;
    if (v < ((__int128)INT64_MIN >> s) || (-t > 63 && v < 0)) return INT64_MIN;
    /* Shifts the two's-complement pattern as unsigned, since left-shifting a negative signed value
       is undefined in C. Example: v = -5, t = -3 gives -40. */
    return (int64_t)((uint64_t)(int64_t)v << s);
}
/* mostly values of up to 41 bits (products of up to 61 bits), one in eight of
 * the full range (saturating) */
static void s_m64(int k) {
    /* In-place 64-bit data, 32 KiB restored from K before each call. */
    gshift = k; gscale = ldexp(1.0, k); n = 4096; inplace = 8 * (size_t)n;
    int64_t *q = (int64_t *)K;
    fill_i64_full(K, n);
    /* About seven values in eight are shifted right by 23 bits, keeping their sign. The rest keep
       the full range, so their products saturate. */
    for (long i = 0; i < n; i++) if (rnd() % 8) q[i] >>= 23;
}
/* Multiplication with k = 0. */
static void s_m64_k0(void) { s_m64(0); }
/* Multiplication with k = 3. */
static void s_m64_k3(void) { s_m64(3); }
/* Multiplication with k = -3, a saturating left shift. */
static void s_m64_km3(void) { s_m64(-3); }
/* Multiplies the in-place data by the constant -1000003 with scale 2^k. */
static void o_mulc_64s(void) { DAXOS_MulC_64s_IS(-1000003, (int64_t *)O, (int)n, gscale); }
/* The exact 128-bit product goes through scale128 with t = k. */
static NOINLINE void p_mulc_64s(void) {
    int64_t *v = (int64_t *)P; const int k = gshift;
    for (long i = 0; i < n; i++) v[i] = scale128((__int128)v[i] * -1000003, k);
}
/* times a double: val = m 2^(e-53) with an integer m, so the exact value is
 * x m 2^-(k - e + 53) */
static double gval;
/* Stores the double constant, then builds the same in-place data as s_m64. */
static void s_m64f(double val, int k) { gval = val; s_m64(k); }
/* Constant -0.3 with k = 0. */
static void s_m64f_k0(void) { s_m64f(-0.3, 0); }
/* Constant -0.3 with k = 3. */
static void s_m64f_k3(void) { s_m64f(-0.3, 3); }
/* Constant -0.3 with k = -3. */
static void s_m64f_km3(void) { s_m64f(-0.3, -3); }
/* Constant 1e-6 with k = 0, a much smaller constant. */
static void s_m64f_small(void) { s_m64f(1e-6, 0); }
/* Multiplies the in-place 64-bit data by the double constant with scale 2^k. */
static void o_mulc_64f64s(void) { DAXOS_MulC_64f64s_IS(gval, (int64_t *)O, (int)n, gscale); }
static NOINLINE void p_mulc_64f64s(void) {
    int64_t *v = (int64_t *)P; int e;
    /* frexp returns a fraction in [0.5, 1) and an exponent e, and ldexp by 53 turns the fraction
       into the integer m. Example: -0.3 gives -0.6 and e = -1, so t = k + 54, which stays positive
       even for k = -3. */
    const int64_t m = (int64_t)ldexp(frexp(gval, &e), 53); const int t = gshift - e + 53;
    for (long i = 0; i < n; i++) v[i] = scale128((__int128)v[i] * m, t);
}

/* ---- signal: Kaiser window, triangle ----------------------------------------- */
static double i0_series(double q) {
    /* Sums q^j / (j!)^2 term by term: each term is the previous one times q / j^2. With q = h^2,
       this is the modified Bessel function of order zero at 2h. */
    double s = 1.0, t = 1.0;
    /* Stops as soon as adding a term leaves the sum unchanged, or the sum becomes NaN. */
    for (int j = 1;; ++j) { t = t * (q / (double)(j * j)); const double nx = s + t; if (nx == s || isnan(nx)) return nx; s = nx; }
}
/* 1024 samples on the ±1 grid. */
static void s_kaiser(void) { n = 1024; fill_f64(A, n, -1, 1); }
/* Kaiser window with alpha 0.02. */
static void o_kaiser_64f(void) { DAXOS_WinKaiser_64f((double *)A, (double *)O, (int)n, 0.02); }
/* The window is symmetric: each weight is computed once and applied to samples k and n - 1 - k.
   With n even, the n / 2 iterations cover every sample. */
static NOINLINE void p_kaiser_64f(void) {
    const double *a = (const double *)A; double *d = (double *)P; const double alpha = 0.02, last = (double)(n - 1);
    /* The denominator uses the centre value: h reaches alpha * (n - 1) / 4 when k(n - 1 - k) peaks
       at ((n - 1) / 2)^2, which is this x. */
    const double x = alpha * last * 0.5 * 0.5, den = i0_series(x * x);
    for (long k = 0; k < n / 2; k++) {
        /* At k = 0, h = 0 and the series is 1, so the end weights are 1 / den. */
        const double h = alpha * sqrt((double)k * (last - (double)k)) * 0.5, w = i0_series(h * h) / den;
        d[k] = a[k] * w; d[n - 1 - k] = a[n - 1 - k] * w;
    }
}
/* The float Kaiser window on the same data. */
static void o_kaiser_32f(void) { DAXOS_WinKaiser_32f((float *)A, (float *)O, (int)n, 0.02f); }
/* Same symmetric structure in float. The series always runs exactly 32 terms with no early exit; q
   peaks near (0.02 * 1023 / 4)^2, about 26.2. */
static NOINLINE void p_kaiser_32f(void) {
    const float *a = (const float *)A; float *d = (float *)P; const float alpha = 0.02f, last = (float)(n - 1);
    const float x = alpha * last * 0.5f * 0.5f, q0 = x * x;
    float s0 = 1.0f, t0 = 1.0f;
    for (int j = 1; j <= 32; j++) { t0 = t0 * (q0 / (float)(j * j)); s0 = s0 + t0; }
    for (long k = 0; k < n / 2; k++) {
        const float h = alpha * sqrtf((float)k * (last - (float)k)) * 0.5f, q = h * h;
        float s = 1.0f, t = 1.0f;
        for (int j = 1; j <= 32; j++) { t = t * (q / (float)(j * j)); s = s + t; }
        const float w = s / s0;
        d[k] = a[k] * w; d[n - 1 - k] = a[n - 1 - k] * w;
    }
}
/* Double-precision 2π and π, shared by both triangle formulas. */
static const double kTwoPi = 6.283185307179586, kPi = 3.141592653589793;
/* The generators have no sources; only n is set. */
static void s_tri(void) { n = 4096; }
/* A fresh local phase of 0.5 for each call, so every call starts from the same phase. */
static void o_tri_32f(void) { float ph = 0.5f; DAXOS_Triangle_32f((float *)O, (int)n, 1.0f, 0.01f, 0.3f, &ph); }
/* the value of element i of the triangle (phase 0.5, asymmetry 0.3, frequency 0.01) */
static inline double tri_value(long i) {
    /* The asymmetry 0.3f is widened from float, so it equals the value the export receives. h1 and
       h2 split the period into the falling and rising stretches. */
    const double h1 = kPi + (double)0.3f, h2 = kPi - (double)0.3f, inv1 = 1.0 / h1, inv2 = 1.0 / h2;
    /* x is the running phase in cycles, and t is its fractional part mapped onto [0, 2π). */
    const double x = fma((double)0.01f, (double)i, (double)0.5f / kTwoPi), t = kTwoPi * (x - floor(x));
    /* Falls from 1 at t = 0 to -1 at t = h1, then rises back toward 1 at t = 2π. For example, t =
       h1 gives 1 - 2 = -1. */
    return t < h1 ? fma(-(2.0 * t), inv1, 1.0) : fma(2.0 * (t - kTwoPi), inv2, 1.0);
}
/* Magnitude 1.0, rounded once to float. */
static NOINLINE void p_tri_32f(void) {
    float *d = (float *)P;
    for (long i = 0; i < n; i++) d[i] = (float)(1.0 * tri_value(i));
}
/* 16-bit triangle with magnitude 1000. */
static void o_tri_16s(void) { float ph = 0.5f; DAXOS_Triangle_16s((int16_t *)O, (int)n, 1000, 0.01f, 0.3f, &ph); }
/* Scales by 1000 and truncates toward zero rather than rounding; e.g. 999.7 becomes 999. */
static NOINLINE void p_tri_16s(void) {
    int16_t *d = (int16_t *)P;
    for (long i = 0; i < n; i++) d[i] = sat_i16(trunc(1000.0 * tri_value(i)));
}

/* complex forms: (re, im) of element i of the same wave (group formulas) */
static inline void tri_c(long i, double *re, double *im) {
    /* mid is the midpoint between h1 and 2π. It and h2 / 2 pick which formula gives the imaginary
       part. */
    const double h1 = kPi + (double)0.3f, h2 = kPi - (double)0.3f, inv1 = 1.0 / h1, inv2 = 1.0 / h2, mid = (h1 + kTwoPi) / 2.0;
    const double x = fma((double)0.01f, (double)i, (double)0.5f / kTwoPi), t = kTwoPi * (x - floor(x));
    *re = t < h1 ? fma(-inv1, 2.0 * t, 1.0) : (2.0 * (t - kTwoPi)) * inv2 + 1.0;
    *im = t >= mid ? (2.0 * (t - kTwoPi)) * inv2 : t >= h2 / 2.0 ? (2.0 * (kPi - t)) * inv1 : inv2 * (2.0 * t);
}
/* Complex float triangle with the same frequency, phase and asymmetry. */
static void o_tri_32fc(void) { float ph = 0.5f; DAXOS_Triangle_32fc((Daxo32fc *)O, (int)n, 1.0f, 0.01f, 0.3f, &ph); }
/* Both parts come from tri_c, each rounded once to float. */
static NOINLINE void p_tri_32fc(void) {
    float *d = (float *)P;
    for (long i = 0; i < n; i++) { double re, im; tri_c(i, &re, &im); d[2 * i] = (float)(1.0 * re); d[2 * i + 1] = (float)(1.0 * im); }
}
/* Complex 16-bit triangle with magnitude 1000. */
static void o_tri_16sc(void) { float ph = 0.5f; DAXOS_Triangle_16sc((Daxo16sc *)O, (int)n, 1000, 0.01f, 0.3f, &ph); }
/* Both parts are truncated toward zero after scaling, as in p_tri_16s. */
static NOINLINE void p_tri_16sc(void) {
    int16_t *d = (int16_t *)P;
    for (long i = 0; i < n; i++) { double re, im; tri_c(i, &re, &im); d[2 * i] = sat_i16(trunc(1000.0 * re)); d[2 * i + 1] = sat_i16(trunc(1000.0 * im)); }
}

/* ---- signal: scaled conversions, 24-bit unpacking ---------------------------
 * Scale 4 (k = 2, the product path) unless the name says otherwise, rounding
 * to nearest even (rint in the default direction); data reach past the
 * destination's range so that saturation is exercised. */
static inline int8_t sat_i8(double x) { return (int8_t)sat(x, -128, 127); }
/* 2^63 is exact in double, so any value at or above it saturates high and anything below -2^63
   saturates low. Every value between converts directly. */
static inline int64_t sat_i64(double x) { return x >= 9223372036854775808.0 ? INT64_MAX : (x < -9223372036854775808.0 ? INT64_MIN : (int64_t)x); }
/* Two draws combined to fill 32 bits, giving full-range unsigned values. */
static void fill_u32(void *p, long k) { uint32_t *q = p; for (long i = 0; i < k; i++) q[i] = (rnd() << 8) ^ rnd(); }
/* Builds a 64-bit pattern, then shifts it right arithmetically to keep a sign-extended value of
   the given width. bits = 40 gives roughly ±2^39. */
static void fill_i64(void *p, long k, int bits) { int64_t *q = p; for (long i = 0; i < k; i++) q[i] = (int64_t)(((uint64_t)rnd() << 40) ^ ((uint64_t)rnd() << 20) ^ rnd()) >> (64 - bits); }
/* Stores the low three bytes, least significant first, so negative values keep their
   two's-complement pattern. */
static void put24(uint8_t *o, int32_t r) { o[0] = (uint8_t)r; o[1] = (uint8_t)(r >> 8); o[2] = (uint8_t)(r >> 16); }
/* Doubles on the ±3e9 grid. Every even element is multiplied by 1e-7, down to about ±300, so both
   the in-range and saturating paths run. */
static void s_cvt_f64(void) { n = 4096; fill_f64(A, n, -3e9, 3e9); double *a = (double *)A; for (long i = 0; i < n; i += 2) a[i] *= 1e-7; }
/* Values up to about ±4e19, beyond ±2^63, so the int64 conversion saturates. */
static void s_cvt_f64_big(void) { n = 4096; fill_f64(A, n, -4e19, 4e19); }
/* Defines one case pair per destination type: the export with nearest-even rounding and scale 4.0,
   and a loop multiplying by 0.25, rounding with rint and saturating with satf. */
#define CVT64F(name, D, satf)                                                                                \
    static void o_##name(void) { DAXOS_Convert_##name((const double *)A, (D *)O, (int)n, DAXO_ROUND_NEAREST_EVEN, 4.0); } \
    static NOINLINE void p_##name(void) {                                                                    \
        const double *a = (const double *)A; D *d = (D *)P; const double mul = 0.25;                          \
        for (long i = 0; i < n; i++) d[i] = satf(rint(a[i] * mul));                                           \
    }
/* Instances for all six 64f destination types share s_cvt_f64 except 64f64s_S, whose table row
   uses s_cvt_f64_big. */
CVT64F(64f8u_S, uint8_t, sat_u8)
CVT64F(64f8s_S, int8_t, sat_i8)
CVT64F(64f16u_S, uint16_t, sat_u16)
CVT64F(64f16s_S, int16_t, sat_i16)
CVT64F(64f32s_S, int32_t, sat_i32)
CVT64F(64f64s_S, int64_t, sat_i64)
static void s_c32s(void) { n = 4096; fill_i32(A, n, -200000, 200000); }
/* 32-bit to 16-bit with scale 4.0. */
static void o_32s16s_S(void) { DAXOS_Convert_32s16s_S((const int32_t *)A, (int16_t *)O, (int)n, 4.0); }
/* ±200000 * 0.25 = ±50000 exceeds int16, so saturation is reached. */
static NOINLINE void p_32s16s_S(void) {
    const int32_t *a = (const int32_t *)A; int16_t *d = (int16_t *)P; const double mul = 0.25;
    for (long i = 0; i < n; i++) d[i] = sat_i16(rint((double)a[i] * mul));
}
/* Signed 40-bit values. */
static void s_c64s(void) { n = 4096; fill_i64(A, n, 40); }
/* 64-bit to 32-bit with nearest-even rounding and scale 4.0. */
static void o_64s32s_S(void) { DAXOS_Convert_64s32s_S((const int64_t *)A, (int32_t *)O, (int)n, DAXO_ROUND_NEAREST_EVEN, 4.0); }
/* Values below 2^53 convert to double exactly. 2^39 / 4 = 2^37 still saturates int32. */
static NOINLINE void p_64s32s_S(void) {
    const int64_t *a = (const int64_t *)A; int32_t *d = (int32_t *)P; const double mul = 0.25;
    for (long i = 0; i < n; i++) d[i] = sat_i32(rint((double)a[i] * mul));
}
/* ±4e7 / 4 = ±1e7 reaches past the signed 24-bit range of -8388608..8388607. */
static void s_c32s24(void) { n = 4096; fill_i32(A, n, -40000000, 40000000); }
/* 32-bit to packed signed 24-bit with scale 4.0. */
static void o_32s24s_S(void) { DAXOS_Convert_32s24s_S((const int32_t *)A, (Daxo24s *)O, (int)n, 4.0); }
/* Rounds, clamps to the 24-bit range, then writes three bytes per element. */
static NOINLINE void p_32s24s_S(void) {
    const int32_t *a = (const int32_t *)A; uint8_t *d = P; const double mul = 0.25;
    for (long i = 0; i < n; i++) put24(d + 3 * i, (int32_t)sat(rint((double)a[i] * mul), -8388608, 8388607));
}
/* Full-range unsigned 32-bit values. */
static void s_c32u(void) { n = 4096; fill_u32(A, n); }
/* Unsigned 32-bit to packed 24-bit with scale 4.0. */
static void o_32u24u_S(void) { DAXOS_Convert_32u24u_S((const uint32_t *)A, (Daxo24u *)O, (int)n, 4.0); }
/* The clamp is taken on 0..16777215 after the double multiply and rint. */
static NOINLINE void p_32u24u_S(void) {
    const uint32_t *a = (const uint32_t *)A; uint8_t *d = P; const double mul = 0.25;
    for (long i = 0; i < n; i++) put24(d + 3 * i, (int32_t)sat(rint((double)a[i] * mul), 0, 16777215));
}
/* Scale 1.0: no rounding is involved. */
static void o_32u24u_S1(void) { DAXOS_Convert_32u24u_S((const uint32_t *)A, (Daxo24u *)O, (int)n, 1.0); }
/* A plain clamp at 16777215 before packing. */
static NOINLINE void p_32u24u_S1(void) {
    const uint32_t *a = (const uint32_t *)A; uint8_t *d = P;
    for (long i = 0; i < n; i++) put24(d + 3 * i, (int32_t)(a[i] > 16777215u ? 16777215u : a[i]));
}
/* Scale 0.25, which multiplies by 4. */
static void o_32u24u_S4(void) { DAXOS_Convert_32u24u_S((const uint32_t *)A, (Daxo24u *)O, (int)n, 0.25); }
/* 4 * 4194304 = 16777216 would overflow 24 bits, so inputs above 4194303 saturate; the others are
   shifted exactly. */
static NOINLINE void p_32u24u_S4(void) {
    const uint32_t *a = (const uint32_t *)A; uint8_t *d = P;
    for (long i = 0; i < n; i++) put24(d + 3 * i, (int32_t)(a[i] > 4194303u ? 16777215u : 4u * a[i]));
}
/* Signed 32-bit to 24-bit with scale 1.0. */
static void o_32s24s_S1(void) { DAXOS_Convert_32s24s_S((const int32_t *)A, (Daxo24s *)O, (int)n, 1.0); }
/* An integer clamp to -8388608..8388607. */
static NOINLINE void p_32s24s_S1(void) {
    const int32_t *a = (const int32_t *)A; uint8_t *d = P;
    for (long i = 0; i < n; i++) put24(d + 3 * i, a[i] < -8388608 ? -8388608 : (a[i] > 8388607 ? 8388607 : a[i]));
}
/* 16-bit to 8-bit signed with scale 4.0. */
static void o_16s8s_S(void) { DAXOS_Convert_16s8s_S((const int16_t *)A, (int8_t *)O, (int)n, DAXO_ROUND_NEAREST_EVEN, 4.0); }
/* Rounds in float and clamps with fmaxf and fminf; 32767 * 0.25 gives 8192, which becomes 127. */
static NOINLINE void p_16s8s_S(void) {
    const int16_t *a = (const int16_t *)A; int8_t *d = (int8_t *)P; const float mul = 0.25f;
    for (long i = 0; i < n; i++) d[i] = (int8_t)fminf(fmaxf(rintf((float)a[i] * mul), -128.0f), 127.0f);
}
/* Unsigned to signed 8-bit with scale 4.0. */
static void o_8u8s_S(void) { DAXOS_Convert_8u8s_S(A, (int8_t *)O, (int)n, DAXO_ROUND_NEAREST_EVEN, 4.0); }
/* 255 * 0.25 = 63.75 rounds to 64, so the upper clamp never binds on this data. */
static NOINLINE void p_8u8s_S(void) {
    const uint8_t *a = A; int8_t *d = (int8_t *)P; const float mul = 0.25f;
    for (long i = 0; i < n; i++) d[i] = (int8_t)fminf(rintf((float)a[i] * mul), 127.0f);
}
/* Scale 0.25, multiplying by 4. */
static void o_8u8s_Sup(void) { DAXOS_Convert_8u8s_S(A, (int8_t *)O, (int)n, DAXO_ROUND_NEAREST_EVEN, 0.25); }
/* The multiply is a shift by 2 in int. 32 * 4 = 128 already saturates to 127. */
static NOINLINE void p_8u8s_Sup(void) {
    const uint8_t *a = A; int8_t *d = (int8_t *)P;
    for (long i = 0; i < n; i++) { const int v = a[i] << 2; d[i] = (int8_t)(v > 127 ? 127 : v); }
}
/* Packed 3-byte elements, 3n random bytes. */
static void s_u24(void) { n = 4096; fill_u8(A, 3 * n, 0, 255); }
/* Unpacks 24-bit unsigned values to 32 bits. */
static void o_24u32u(void) { DAXOS_Convert_24u32u((const Daxo24u *)A, (uint32_t *)O, (int)n); }
/* Bytes are little-endian: byte 0 is the least significant. */
static NOINLINE void p_24u32u(void) {
    const uint8_t *a = A; uint32_t *d = (uint32_t *)P;
    for (long i = 0; i < n; i++) d[i] = a[3 * i] | (uint32_t)a[3 * i + 1] << 8 | (uint32_t)a[3 * i + 2] << 16;
}
/* Unpacks 24-bit signed values to 32 bits. */
static void o_24s32s(void) { DAXOS_Convert_24s32s((const Daxo24s *)A, (int32_t *)O, (int)n); }
/* Places the three bytes in the top 24 bits, then shifts right by 8 arithmetically to sign-extend.
   Example: bytes 00 00 80 give -8388608. */
static NOINLINE void p_24s32s(void) {
    const uint8_t *a = A; int32_t *d = (int32_t *)P;
    for (long i = 0; i < n; i++) d[i] = (int32_t)((uint32_t)a[3 * i] << 8 | (uint32_t)a[3 * i + 1] << 16 | (uint32_t)a[3 * i + 2] << 24) >> 8;
}
/* Unpacked unsigned value converted to float. */
static void o_24u32f(void) { DAXOS_Convert_24u32f((const Daxo24u *)A, (float *)O, (int)n); }
/* Values below 2^24 convert to float exactly. */
static NOINLINE void p_24u32f(void) {
    const uint8_t *a = A; float *d = (float *)P;
    for (long i = 0; i < n; i++) d[i] = (float)(int32_t)(a[3 * i] | (uint32_t)a[3 * i + 1] << 8 | (uint32_t)a[3 * i + 2] << 16);
}
/* Sign-extended value converted to float. */
static void o_24s32f(void) { DAXOS_Convert_24s32f((const Daxo24s *)A, (float *)O, (int)n); }
/* Same sign extension as p_24s32s, then an exact conversion. */
static NOINLINE void p_24s32f(void) {
    const uint8_t *a = A; float *d = (float *)P;
    for (long i = 0; i < n; i++) d[i] = (float)((int32_t)((uint32_t)a[3 * i] << 8 | (uint32_t)a[3 * i + 1] << 16 | (uint32_t)a[3 * i + 2] << 24) >> 8);
}

/* Floats on the ±3e7 grid. Every even element is multiplied by 1e-5, down to about ±300, so
   saturating and in-range values alternate. */
static void s_cvt_f32(void) { n = 4096; fill_f32(A, n, -3e7, 3e7); float *a = (float *)A; for (long i = 0; i < n; i += 2) a[i] *= 1e-5f; }
/* The float-source counterpart of CVT64F: a 0.25 multiply, rintf, then satf. */
#define CVT32F(name, D, satf)                                                                                \
    static void o_##name(void) { DAXOS_Convert_##name((const float *)A, (D *)O, (int)n, DAXO_ROUND_NEAREST_EVEN, 4.0); } \
    static NOINLINE void p_##name(void) {                                                                    \
        const float *a = (const float *)A; D *d = (D *)P; const float mul = 0.25f;                            \
        for (long i = 0; i < n; i++) d[i] = satf(rintf(a[i] * mul));                                          \
    }
/* Both float cases use s_cvt_f32 data. */
CVT32F(32f8u_S, uint8_t, sat_u8)
CVT32F(32f16s_S, int16_t, sat_i16)
static void o_32f24u_S(void) { DAXOS_Convert_32f24u_S((const float *)A, (Daxo24u *)O, (int)n, 4.0); }
/* Rounds in float, clamps to 0..16777215 in double, then packs three bytes. */
static NOINLINE void p_32f24u_S(void) {
    const float *a = (const float *)A; uint8_t *d = P; const float mul = 0.25f;
    for (long i = 0; i < n; i++) put24(d + 3 * i, (int32_t)sat(rintf(a[i] * mul), 0, 16777215));
}

/* ---- image: reconstruction by dilation (in place) --------------------------
 * The unit is one pixel of one pass of the plain loop, a Jacobi sweep repeated
 * until nothing changes: n = W * H * (its passes), whatever order ours uses to
 * reach the same fixed point. */
#define RECON_PLAIN(T, name)                                                                          \
    static int name(const T *mk, T *m, T *buf) {                                                      \
        const long Bw = W + 2;                                                                        \
        for (int passes = 1;; passes++) {                                                             \
            for (long y = 0; y < H; y++) {                                                            \
                T *r = buf + (y + 1) * Bw;                                                            \
                memcpy(r + 1, m + y * W, sizeof(T) * (size_t)W);                                      \
                r[0] = r[1];                                                                          \
                r[W + 1] = r[W];                                                                      \
            }                                                                                         \
            memcpy(buf, buf + Bw, sizeof(T) * (size_t)Bw);                                            \
            memcpy(buf + (H + 1) * Bw, buf + H * Bw, sizeof(T) * (size_t)Bw);                         \
            int changed = 0;                                                                          \
            for (long y = 0; y < H; y++) {                                                            \
                const T *r0 = buf + y * Bw, *r1 = r0 + Bw, *r2 = r1 + Bw, *k = mk + y * W;            \
                T *o = m + y * W;                                                                     \
                for (long x = 0; x < W; x++) {                                                        \
                    T v = r0[x];                                                                      \
                    v = r0[x + 1] > v ? r0[x + 1] : v; v = r0[x + 2] > v ? r0[x + 2] : v;             \
                    v = r1[x] > v ? r1[x] : v; v = r1[x + 1] > v ? r1[x + 1] : v;                     \
                    v = r1[x + 2] > v ? r1[x + 2] : v; v = r2[x] > v ? r2[x] : v;                     \
                    v = r2[x + 1] > v ? r2[x + 1] : v; v = r2[x + 2] > v ? r2[x + 2] : v;             \
                    v = k[x] < v ? k[x] : v;                                                          \
                    changed |= v != o[x];                                                             \
                    o[x] = v;                                                                         \
                }                                                                                     \
            }                                                                                         \
            if (!changed) return passes;                                                              \
        }                                                                                             \
    }
/* The macro gives name(mk, m, buf). Each pass copies m into buf with a one-pixel replicated border
   (W + 2 by H + 2). Every pixel then becomes min(mask, max of its 3x3 neighbourhood in the copy),
   so all reads see the previous pass. It returns the pass count, including the final unchanged
   pass. */
RECON_PLAIN(uint8_t, recon_8u)
RECON_PLAIN(float, recon_32f)
static unsigned char *rscratch;
/* a serpentine corridor: rows 0, 2, 4, ... open, joined at alternating ends */
static void s_recon_serp(void) {
    /* Mask 200 on even rows plus one pixel per odd row, at column W - 1 for rows 1, 5, ... and at
       column 0 for rows 3, 7, .... This forms one winding corridor from pixel 0. */
    W = 32; H = 32; uint8_t *mk = A, *m = K;
    for (int y = 0; y < H; y++) for (int x = 0; x < W; x++) mk[y * W + x] = (y % 2 == 0 || x == ((y / 2) % 2 ? 0 : W - 1)) ? 200 : 0;
    /* The marker in K is zero except for the seed of 200 at pixel 0, the corridor's start. */
    memset(m, 0, (size_t)(W * H)); m[0] = 200;
    inplace = (size_t)(W * H);
    /* Creates rbuf for an 8-bit one-channel image of this size. */
    DAXOI_MorphReconstructInit_8u((DaxoiSize){W, H}, DAXO_DT_8U, 1, &rbuf);
    /* 8 bytes per bordered pixel are enough for either element type. */
    rscratch = malloc((size_t)(W + 2) * (H + 2) * 8);
    /* Runs the plain reconstruction once on a copy in P to count its passes. n is W * H times that
       count. main later restores P from K before any checked or timed call. */
    memcpy(P, K, inplace); n = (long)W * H * recon_8u(A, P, rscratch);
}
/* an open image: the mask open but for scattered holes, one seed in a corner */
static void s_recon_open(void) {
    W = 64; H = 64; uint8_t *mk = A, *m = K;
    /* About one mask pixel in eight is a 0 hole; the rest lie in 100..199. */
    for (int i = 0; i < W * H; i++) mk[i] = rnd() % 8 ? (uint8_t)(100 + rnd() % 100) : 0;
    /* The seed and its mask pixel are both 255, so the seed keeps its value through
       reconstruction. */
    memset(m, 0, (size_t)(W * H)); m[0] = mk[0] = 255;
    inplace = (size_t)(W * H);
    DAXOI_MorphReconstructInit_8u((DaxoiSize){W, H}, DAXO_DT_8U, 1, &rbuf);
    rscratch = malloc((size_t)(W + 2) * (H + 2) * 8);
    memcpy(P, K, inplace); n = (long)W * H * recon_8u(A, P, rscratch);
}
/* Reconstructs O in place under the mask A. Both steps are W bytes. */
static void o_recon_8u(void) { DAXOI_MorphReconstructDilate_8u_C1IR(A, W, O, W, (DaxoiSize){W, H}, rbuf, DAXOI_NORM_SQUARE); }
/* The returned pass count is ignored here; only setup uses it. */
static NOINLINE void p_recon_8u(void) { recon_8u(A, P, rscratch); }
/* Float version of the open image: mask values are multiples of 0.25 in 25..49.75, with zero
   holes. */
static void s_recon_open_32f(void) {
    W = 64; H = 64; float *mk = (float *)A, *m = (float *)K;
    for (int i = 0; i < W * H; i++) mk[i] = rnd() % 8 ? (float)(100 + rnd() % 100) * 0.25f : 0.0f;
    for (int i = 0; i < W * H; i++) m[i] = 0.0f;
    m[0] = mk[0] = 255.0f;
    /* 4 bytes per pixel of in-place marker data. */
    inplace = sizeof(float) * (size_t)(W * H);
    /* Creates rbuf for a 32-bit float one-channel image. */
    DAXOI_MorphReconstructInit_32f((DaxoiSize){W, H}, DAXO_DT_32F, 1, &rbuf);
    rscratch = malloc((size_t)(W + 2) * (H + 2) * 8);
    /* Counts the plain passes on a copy in P, as the 8-bit setups do. */
    memcpy(P, K, inplace); n = (long)W * H * recon_32f((float *)A, (float *)P, (float *)rscratch);
}
/* Row steps are given in bytes, 4 * W for floats. */
static void o_recon_32f(void) {
    /* In-place reconstruction of O under the float mask A. */
    DAXOI_MorphReconstructDilate_32f_C1IR((float *)A, 4 * W, (float *)O, 4 * W, (DaxoiSize){W, H}, rbuf, DAXOI_NORM_SQUARE);
}
/* Calls the float instance of the reconstruction loop on P. */
static NOINLINE void p_recon_32f(void) { recon_32f((const float *)A, (float *)P, (float *)rscratch); }

/* ---- image: 3x3 dilation of doubles ------------------------------------------ */
/* The region starts one row and one column into A; its step leaves room for the
 * column after the region. Neighbours before the region's first element (the
 * row above it, the element left of its first pixel) are not part of the rule. */
#define DSTEP (W + 8)
/* Fills H + 3 rows of DSTEP doubles, so the rows around the region exist. n counts region pixels
   only. */
static void s_dil3(void) { W = 64; H = 32; n = (long)W * H; fill_f64(A, (long)(H + 3) * DSTEP, -100, 100); }
/* The region starts at A + DSTEP + 1. The destination uses the same byte step, and compared_bytes
   depends on that layout. */
static void o_dil3(void) {
    /* Passes the source and destination steps as 8 * DSTEP bytes. */
    DAXOI_Dilate3x3_64f_C1R((double *)A + DSTEP + 1, 8 * DSTEP, (double *)O, 8 * DSTEP, (DaxoiSize){W, H});
}
/* Raises v to x when x is larger. */
#define MAXTO(v, x) v = (x) > v ? (x) : v
/* Row y's neighbours are rows y - 1, y and y + 1 of the region, read through src. */
static NOINLINE void p_dil3(void) {
    const long s = DSTEP; const double *src = (const double *)A + s + 1; double *d = (double *)P;
    for (long y = 0; y < H; y++) {
        const double *r0 = src + (y - 1) * s, *r1 = r0 + s, *r2 = r1 + s;
        double *o = d + y * s;
        /* The first two rows are the only ones that touch memory before the region's first
           element. Row 0's upper row and any element left of src[0] are skipped. */
        if (y < 2) {
            for (long x = 0; x < W; x++) {
                /* Starts from -DBL_MAX so that any included neighbour replaces it. */
                double v = -1.7976931348623157e308;
                /* Row 1's upper row is region row 0. At x = 0 its left neighbour is src[-1], which
                   lies before the region. */
                if (y == 1) { if (x > 0) MAXTO(v, r0[x - 1]); MAXTO(v, r0[x]); MAXTO(v, r0[x + 1]); }
                /* At y = 0, x = 0 the left neighbour is src[-1] and is skipped. At y = 1 it is
                   src[s - 1], which lies after the start and counts. */
                if (y == 1 || x > 0) MAXTO(v, r1[x - 1]);
                MAXTO(v, r1[x]); MAXTO(v, r1[x + 1]); MAXTO(v, r2[x - 1]); MAXTO(v, r2[x]); MAXTO(v, r2[x + 1]);
                o[x] = v;
            }
            continue;
        }
        /* From row 2 on, all nine neighbours lie after the region's first element, so every one is
           taken. */
        for (long x = 0; x < W; x++) {
            double v = r0[x - 1];
            MAXTO(v, r0[x]); MAXTO(v, r0[x + 1]); MAXTO(v, r1[x - 1]); MAXTO(v, r1[x]); MAXTO(v, r1[x + 1]);
            MAXTO(v, r2[x - 1]); MAXTO(v, r2[x]); MAXTO(v, r2[x + 1]);
            o[x] = v;
        }
    }
}

/* ---- image: flat 3x3 dilation with replicated border (the chord engine) --- */
static DaxoiMorphBorderSpec *mspec;
/* A 128x64 image of random bytes with a flat 3x3 structuring element of ones. */
static void s_dil3_8u(void) {
    W = 128; H = 64; n = (long)W * H; fill_u8(A, n, 0, 255);
    static const uint8_t ones[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    /* Builds mspec from the image size, the ones kernel and its 3x3 size. */
    DAXOI_MorphologyBorderInit_8u_C1R((DaxoiSize){W, H}, ones, (DaxoiSize){3, 3}, &mspec);
    /* The bordered copy needs (W + 2) * (H + 2) bytes. */
    rscratch = malloc((size_t)(W + 2) * (H + 2));
}
/* Replicated border, border value 0, and steps of W bytes on both sides. */
static void o_dil3_8u(void) { DAXOI_DilateBorder_8u_C1R(A, W, O, W, (DaxoiSize){W, H}, DAXOI_BORDER_REPLICATE, 0, mspec); }
/* Stages a copy with one replicated pixel on every side, then takes the maximum over each 3x3
   window. */
static NOINLINE void p_dil3_8u(void) {
    const long Bw = W + 2; uint8_t *buf = rscratch; const uint8_t *s = A; uint8_t *d = P;
    for (long y = 0; y < H; y++) {
        uint8_t *r = buf + (y + 1) * Bw;
        memcpy(r + 1, s + y * W, (size_t)W);
        r[0] = r[1];
        r[W + 1] = r[W];
    }
    /* The top and bottom border rows are copied after the side columns are filled, so the corners
       also replicate the nearest pixel. */
    memcpy(buf, buf + Bw, (size_t)Bw);
    memcpy(buf + (H + 1) * Bw, buf + H * Bw, (size_t)Bw);
    for (long y = 0; y < H; y++) {
        const uint8_t *r0 = buf + y * Bw, *r1 = r0 + Bw, *r2 = r1 + Bw;
        uint8_t *o = d + y * W;
        for (long x = 0; x < W; x++) {
            uint8_t v = r0[x];
            MAXTO(v, r0[x + 1]); MAXTO(v, r0[x + 2]); MAXTO(v, r1[x]); MAXTO(v, r1[x + 1]); MAXTO(v, r1[x + 2]);
            MAXTO(v, r2[x]); MAXTO(v, r2[x + 1]); MAXTO(v, r2[x + 2]);
            o[x] = v;
        }
    }
}

/* ---- image: YUV 4:2:2 packed to RGB (width a multiple of 16: one formula set) -- */
static void s_yuv422(void) { W = 64; H = 16; n = (long)W * H; fill_u8(A, 2 * n, 0, 255); }
/* Steps are 2 * W source bytes (two per pixel) and 3 * W destination bytes. */
static void o_yuv422(void) { DAXOI_YUV422ToRGB_8u_C2C3R(A, 2 * W, O, 3 * W, (DaxoiSize){W, H}); }
/* Rows have no padding, so the image is one run of n / 2 pixel pairs. Each 4-byte group is read as
   Y0, U, Y1, V. */
static NOINLINE void p_yuv422(void) {
    const uint8_t *s = A; uint8_t *d = P;
    for (long j = 0; j < n / 2; j++) {
        const int u = s[4 * j + 1] - 128, v = s[4 * j + 3] - 128;
        /* The chroma terms are computed once per pair: each is 16 * c * coefficient with an
           arithmetic shift right by 16, which rounds toward minus infinity. */
        const int rv = (16 * v * 9338) >> 16, gu = (16 * u * -3227) >> 16, gv = (16 * v * -4759) >> 16, bu = (16 * u * 16645) >> 16;
        for (int k = 0; k < 2; k++) {
            /* The luma is doubled so that (2Y + term) >> 1 halves the combined term. With U = V =
               128 every term is 0 and each channel equals Y. */
            const int y2 = 2 * s[4 * j + 2 * k];
            uint8_t *o = d + 6 * j + 3 * k;
            o[0] = clamp_u8i((y2 + rv) >> 1);
            o[1] = clamp_u8i((y2 + gu + gv) >> 1);
            o[2] = clamp_u8i((y2 + bu) >> 1);
        }
    }
}

/* ---- image: full-range scaling, four channels with alpha kept ------------------
 * 64x16 pixels; the plain loop maps channels 0..2 of every pixel (alpha, 0 in
 * both outputs, is never written). */
static void s_scale_8u(void) { W = 64; H = 16; n = (long)W * H; fill_u8(A, 4 * n, 0, 255); }
/* 16-bit unsigned 4-channel pixels. */
static void s_scale_16u(void) { W = 64; H = 16; n = (long)W * H; fill_u16(A, 4 * n, 0, 65535); }
/* 16-bit signed 4-channel pixels. */
static void s_scale_16s(void) { W = 64; H = 16; n = (long)W * H; fill_i16(A, 4 * n, -32768, 32767); }
static void s_scale_32s(void) {
    W = 64; H = 16; n = (long)W * H;
    /* Combining one draw with a second shifted left by 16 covers all 32 bits. */
    int32_t *a = (int32_t *)A; for (long i = 0; i < 4 * n; i++) a[i] = (int32_t)(rnd() ^ (rnd() << 16));
}
/* Converts channels 0..2 of each 4-channel pixel with EXPR on x. Channel 3 is never written, so it
   stays zero in P, as main's memset left it. */
#define AC4_LOOP(S, D, EXPR) \
    const S *s = (const S *)A; D *d = (D *)P; \
    for (long p = 0; p < n; p++) for (int k = 0; k < 3; k++) { const S x = s[4 * p + k]; d[4 * p + k] = (D)(EXPR); }
/* Destination step 8 * W bytes: four 16-bit channels. */
static void o_scale_8u16u(void) { DAXOI_Scale_8u16u_AC4R(A, 4 * W, (uint16_t *)O, 8 * W, (DaxoiSize){W, H}); }
/* Multiplying by 257 maps 0..255 onto 0..65535 exactly; 255 * 257 = 65535. */
static NOINLINE void p_scale_8u16u(void) { AC4_LOOP(uint8_t, uint16_t, x * 257u) }
static void o_scale_8u16s(void) { DAXOI_Scale_8u16s_AC4R(A, 4 * W, (int16_t *)O, 8 * W, (DaxoiSize){W, H}); }
/* 0 maps to -32768 and 255 to 255 * 257 - 32768 = 32767. */
static NOINLINE void p_scale_8u16s(void) { AC4_LOOP(uint8_t, int16_t, x * 257 - 32768) }
static void o_scale_8u32s(void) { DAXOI_Scale_8u32s_AC4R(A, 4 * W, (int32_t *)O, 16 * W, (DaxoiSize){W, H}); }
/* 255 * 16843009 = 4294967295. Minus 2^31, 0 maps to INT32_MIN and 255 to INT32_MAX. */
static NOINLINE void p_scale_8u32s(void) { AC4_LOOP(uint8_t, int32_t, (int64_t)x * 16843009 - 2147483648LL) }
/* Last argument 0 selects the integer rule in these calls. */
static void o_scale_16u8u(void) { DAXOI_Scale_16u8u_AC4R((uint16_t *)A, 8 * W, O, 4 * W, (DaxoiSize){W, H}, 0); }
/* Examples: 65535 gives (65280 + 128) >> 8 = 255, 128 gives 256 >> 8 = 1, and 127 gives 255 >> 8 =
   0. */
static NOINLINE void p_scale_16u8u(void) { AC4_LOOP(uint16_t, uint8_t, ((uint32_t)(x - (x >> 8)) + 128u) >> 8) }
/* Last argument 2, paired with a float loop. */
static void o_scale_16u8u_fp(void) { DAXOI_Scale_16u8u_AC4R((uint16_t *)A, 8 * W, O, 4 * W, (DaxoiSize){W, H}, 2); }
/* Multiplies by the float reciprocal of 257 and rounds halves away from zero; 128 gives 0.498,
   which becomes 0, and 65535 gives 255. */
static NOINLINE void p_scale_16u8u_fp(void) { AC4_LOOP(uint16_t, uint8_t, roundf((float)x * (1.0f / 257.0f))) }
static void o_scale_16s8u(void) { DAXOI_Scale_16s8u_AC4R((int16_t *)A, 8 * W, O, 4 * W, (DaxoiSize){W, H}, 0); }
/* Arithmetic shifts round down. Example: -32768 gives (-32768 + 128) >> 8 = -128, plus 128 is 0;
   32767 gives 32640 >> 8 = 127, plus 128 is 255. */
static NOINLINE void p_scale_16s8u(void) { AC4_LOOP(int16_t, uint8_t, ((x - (x >> 8)) >> 8) + 128) }
static void o_scale_32s8u(void) { DAXOI_Scale_32s8u_AC4R((int32_t *)A, 16 * W, O, 4 * W, (DaxoiSize){W, H}, 0); }
/* Example: INT32_MAX gives (2147483647 - 8388607) >> 24 = 127, so 255; INT32_MIN gives -2139095040
   >> 24 = -128, so 0. */
static NOINLINE void p_scale_32s8u(void) { AC4_LOOP(int32_t, uint8_t, (((int64_t)x - ((int64_t)x >> 8)) >> 24) + 128) }
static void o_scale_32s8u_fp(void) { DAXOI_Scale_32s8u_AC4R((int32_t *)A, 16 * W, O, 4 * W, (DaxoiSize){W, H}, 2); }
/* Shifts the value into 0..2^32 - 1, multiplies by the fixed double factor, and rounds halves away
   from zero with round. */
static NOINLINE void p_scale_32s8u_fp(void) { AC4_LOOP(int32_t, uint8_t, round(((double)x + 2147483648.0) * 5.9371814131736755e-8)) }
/* The four-channel form, which writes alpha too. */
static void o_scale_16u8u_c4(void) { DAXOI_Scale_16u8u_C4R((uint16_t *)A, 8 * W, O, 4 * W, (DaxoiSize){W, H}, 0); }
/* Applies the integer 16u-to-8u rule to all 4n values, channel 3 included. */
static NOINLINE void p_scale_16u8u_c4(void) {
    const uint16_t *s = (const uint16_t *)A; uint8_t *d = P;
    for (long i = 0; i < 4 * n; i++) { const uint16_t x = s[i]; d[i] = (uint8_t)(((uint32_t)(x - (x >> 8)) + 128u) >> 8); }
}

/* ---- image: Laplacian, replicated border -----------------------------------------
 * 128x64; the plain loop stages the bordered copy and sums the mask. */
static void s_lap_8u(void) { W = 128; H = 64; n = (long)W * H; fill_u8(A, n, 0, 255); rscratch = malloc((size_t)(W + 4) * (H + 4) * 4); }
/* The scratch of (W + 4) * (H + 4) * 4 bytes holds a two-pixel border of floats or bytes. */
static void s_lap_32f(void) { W = 128; H = 64; n = (long)W * H; fill_f32(A, n, -100, 100); rscratch = malloc((size_t)(W + 4) * (H + 4) * 4); }
/* Created on the first call and kept, so later repeated calls skip initialisation. */
static uint8_t *lapbuf;
/* Called with mask 0 by the 3x3 cases and 1 by the 5x5 cases, with replicated border. The 16-bit
   output step is 2 * W bytes. */
static void lap_8u(int mask) {
    if (!lapbuf) DAXOI_FilterLaplacianInit_8u16s_C1R((DaxoiSize){W, H}, 1, &lapbuf);
    DAXOI_FilterLaplacianBorder_8u16s_C1R(A, W, (int16_t *)O, 2 * W, (DaxoiSize){W, H}, mask, DAXOI_BORDER_REPLICATE, 0, lapbuf);
}
/* The float counterpart, with 4 * W byte steps on both sides. */
static void lap_32f(int mask) {
    if (!lapbuf) DAXOI_FilterLaplacianInit_32f_C1R((DaxoiSize){W, H}, 1, &lapbuf);
    DAXOI_FilterLaplacianBorder_32f_C1R((const float *)A, 4 * W, (float *)O, 4 * W, (DaxoiSize){W, H}, mask, DAXOI_BORDER_REPLICATE, 0, lapbuf);
}
/* The four wrappers fix the mask argument for each table row. */
static void o_lap3_8u(void) { lap_8u(0); }
static void o_lap5_8u(void) { lap_8u(1); }
static void o_lap3_32f(void) { lap_32f(0); }
static void o_lap5_32f(void) { lap_32f(1); }
/* the replicated bordered copy: r rows and columns around the image, row pitch W + 2r */
#define STAGE(T, r)                                                                            \
    const long Bw = W + 2 * (r); T *buf = (T *)rscratch; const T *src = (const T *)A;          \
    for (long y = -(r); y < H + (r); y++) {                                                    \
        const T *sr = src + (y < 0 ? 0 : y >= H ? H - 1 : y) * W; T *b = buf + (y + (r)) * Bw; \
        memcpy(b + (r), sr, sizeof(T) * (size_t)W);                                            \
        for (long k = 1; k <= (r); k++) { b[(r) - k] = sr[0]; b[W + (r) - 1 + k] = sr[W - 1]; } \
    }
/* 3x3 weights: corners 2, centre -8, edge neighbours 0. Results lie within ±2040, so they fit
   int16. */
static NOINLINE void p_lap3_8u(void) {
    STAGE(uint8_t, 1)
    int16_t *d = (int16_t *)P;
    for (long y = 0; y < H; y++) {
        const uint8_t *a = buf + y * Bw, *b = a + Bw, *c = b + Bw;
        for (long x = 0; x < W; x++) d[y * W + x] = (int16_t)(2 * (a[x] + a[x + 2] + c[x] + c[x + 2]) - 8 * b[x + 1]);
    }
}
/* 5x5 weights: outer corners 2; other outer-row and outer-column entries 4; inner orthogonal
   neighbours -8; centre -24; inner diagonals 0. They sum to 0, so a flat image gives 0, and the
   positive weights total 56 * 255 = 14280. */
static NOINLINE void p_lap5_8u(void) {
    STAGE(uint8_t, 2)
    int16_t *o = (int16_t *)P;
    for (long y = 0; y < H; y++)
        for (long x = 0; x < W; x++) {
            /* a through e are the five bordered rows around the output pixel, starting at its left
               edge. Index 2 is the centre column. */
            const uint8_t *a = buf + y * Bw + x, *b = a + Bw, *c = b + Bw, *d = c + Bw, *e = d + Bw;
            const int outer = 2 * (a[0] + a[4] + e[0] + e[4]) + 4 * (a[1] + a[2] + a[3] + e[1] + e[2] + e[3]);
            const int inner = 4 * (b[0] + b[4] + d[0] + d[4] + c[0] + c[4]) - 8 * (b[2] + d[2] + c[1] + c[3]) - 24 * c[2];
            o[y * W + x] = (int16_t)(outer + inner);
        }
}
/* The float 3x3 form: fmaf(-8, centre, 2 * corners), with the corners added as two pairs first.
   The grouping fixes the rounding. */
static NOINLINE void p_lap3_32f(void) {
    STAGE(float, 1)
    float *d = (float *)P;
    for (long y = 0; y < H; y++) {
        const float *a = buf + y * Bw, *b = a + Bw, *c = b + Bw;
        for (long x = 0; x < W; x++) d[y * W + x] = fmaf(-8.0f, b[x + 1], 2.0f * ((a[x] + a[x + 2]) + (c[x] + c[x + 2])));
    }
}
/* The float 5x5 form: one partial sum per kernel row, built with fmaf, then combined in a fixed
   order. */
static NOINLINE void p_lap5_32f(void) {
    STAGE(float, 2)
    float *o = (float *)P;
    for (long y = 0; y < H; y++)
        for (long x = 0; x < W; x++) {
            const float *l[5];
            for (int k = 0; k < 5; k++) l[k] = buf + (y + k) * Bw + x;
            float t[5];
            for (int k = 0; k < 5; k++) {
                /* ends holds the row's first and last taps, weighted 2 in the outer rows and 4 in
                   the inner ones. */
                const float *c = l[k], ends = c[0] + c[4];
                if (k == 0 || k == 4) t[k] = fmaf(4.0f, (c[3] + c[1]) + c[2], 2.0f * ends);
                else if (k == 2) t[k] = fmaf(-24.0f, c[2], fmaf(-8.0f, c[3] + c[1], 4.0f * ends));
                else t[k] = fmaf(-8.0f, c[2], 4.0f * ends);
            }
            /* The grouping ((t4 + t0) + t2) + (t3 + t1) sets the final rounding order. */
            o[y * W + x] = ((t[4] + t[0]) + t[2]) + (t[3] + t[1]);
        }
}

/* ---- image: flat 3x3 dilation of a packed 1-bit image (replicated border) -------
 * 128x64 pixels, source bits from bit 3 and destination bits from bit 5 of
 * each row (rows of 20 bytes). */
static void s_dil3_1u(void) {
    /* 20-byte rows hold 160 bits. The 128 source bits occupy bits 3..130 of each row. */
    W = 128; H = 64; n = (long)W * H; fill_u8(A, 20 * H, 0, 255);
    static const uint8_t ones[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    /* The same ones kernel, initialised for a 1-bit image. */
    DAXOI_MorphologyBorderInit_1u_C1R((DaxoiSize){W, H}, ones, (DaxoiSize){3, 3}, &mspec);
    /* The staged copy holds one unpacked bit per byte, with a one-pixel border. */
    rscratch = malloc((size_t)(W + 2) * (H + 2));
}
/* Source bit offset 3 and destination bit offset 5, both with 20-byte steps. */
static void o_dil3_1u(void) { DAXOI_DilateBorder_1u_C1R(A, 20, 3, O, 20, 5, (DaxoiSize){W, H}, DAXOI_BORDER_REPLICATE, 0, mspec); }
/* Unpacks the bits with replicated borders, ORs each 3x3 window, and packs the result from bit 5
   of each output row. */
static NOINLINE void p_dil3_1u(void) {
    const long Bw = W + 2; uint8_t *buf = rscratch; uint8_t *d = P;
    for (long y = -1; y <= H; y++) {
        const uint8_t *sr = A + (y < 0 ? 0 : y >= H ? H - 1 : y) * 20; uint8_t *b = buf + (y + 1) * Bw;
        /* Bit p of a row is bit p & 7 of byte p >> 3, least significant first. Border pixels clamp
           x and y to the image. */
        for (long x = -1; x <= W; x++) { const long p = 3 + (x < 0 ? 0 : x >= W ? W - 1 : x); b[x + 1] = (sr[p >> 3] >> (p & 7)) & 1; }
    }
    for (long y = 0; y < H; y++) {
        const uint8_t *r0 = buf + y * Bw, *r1 = r0 + Bw, *r2 = r1 + Bw;
        uint8_t *o = d + y * 20;
        for (long x = 0; x < W; x++) {
            const int v = r0[x] | r0[x + 1] | r0[x + 2] | r1[x] | r1[x + 1] | r1[x + 2] | r2[x] | r2[x + 1] | r2[x + 2];
            const long p = 5 + x;
            /* Replaces only this pixel's bit, so bits outside the 128 result bits keep their zero
               from main's memset. The 20 * 64 compared bytes include them. */
            o[p >> 3] = (uint8_t)((o[p >> 3] & ~(1u << (p & 7))) | ((unsigned)v << (p & 7)));
        }
    }
}

/* ---- the table ------------------------------------------------------------ */
typedef struct {
    /* name is what "list" prints and what argv[2] must equal; unit is printed beside n by "units". */
    const char *name, *unit;
    /* setup runs once per process. ours and plain each perform one complete call over the case's
       data. */
    void (*setup)(void), (*ours)(void), (*plain)(void);
    /* When non-zero, compared_bytes returns this value times n, unless out_bytes is set. */
    size_t out_bytes_per_unit; /* compared bytes of O and P per unit; 0: out_bytes */
    /* A fixed byte count to compare, for results whose size does not scale with n. It takes
       precedence over the per-unit size. */
    size_t out_bytes;
} Case;
/* main searches the table by name and keeps the last match, so names must be distinct. Rows may
   share setups and plain loops; Flip_32fc uses p_flip_64f. Zero in both size fields makes
   compared_bytes fall back to the in-place size or the 3x3 layout. */
static const Case cases[] = {
    {"Div_8u_S", "elem", s_u8_pair, o_div_8u, p_div_8u, 1, 0},
    {"Div_Round_8u_S", "elem", s_u8_pair, o_div_round_8u, p_div_round_8u, 1, 0},
    {"Div_32s_S", "elem", s_i32_pair, o_div_32s, p_div_32s, 4, 0},
    {"Div_32s16s_S", "elem", s_i16_i32, o_div_32s16s, p_div_32s16s, 2, 0},
    {"Div_16sc_S", "elem", s_c16_pair, o_div_16sc, p_div_16sc, 4, 0},
    {"Div_64fc", "elem", s_c64_pair, o_div_64fc, p_div_64fc, 16, 0},
    {"Div_64fc_I", "elem", s_c64_pair_i, o_div_64fc_i, p_div_64fc_i, 16, 0},
    {"DivCRev_16u", "elem", s_u16, o_divcrev_16u, p_divcrev_16u, 2, 0},
    {"DivC_8u_S", "elem", s_u8, o_divc_8u, p_divc_8u, 1, 0},
    {"DivC_16u_S", "elem", s_u16, o_divc_16u, p_divc_16u, 2, 0},
    {"DivC_16s_S", "elem", s_i16, o_divc_16s, p_divc_16s, 2, 0},
    {"DivC_16sc_S", "elem", s_c16, o_divc_16sc, p_divc_16sc, 4, 0},
    {"Threshold_LTInv_32fc", "elem", s_c32, o_ltinv_32fc, p_ltinv_32fc, 8, 0},
    {"Normalize_16s_S", "elem", s_i16, o_norm_16s, p_norm_16s, 2, 0},
    {"Normalize_16sc_S", "elem", s_c16, o_norm_16sc, p_norm_16sc, 4, 0},
    {"Normalize_32f(n=48)", "elem", s_f32_short, o_norm_32f_short, p_norm_32f_short, 4, 0},
    {"Normalize_32fc(n=100)", "elem", s_c32_short, o_norm_32fc_short, p_norm_32fc_short, 8, 0},
    {"Sqrt_8u_S", "elem", s_u8, o_sqrt_8u, p_sqrt_8u, 1, 0},
    {"Sqrt_16u_S", "elem", s_u16, o_sqrt_16u, p_sqrt_16u, 2, 0},
    {"Sqrt_16s_S", "elem", s_i16, o_sqrt_16s, p_sqrt_16s, 2, 0},
    {"Sqrt_32s16s_S", "elem", s_root_i32, o_sqrt_32s16s, p_sqrt_32s16s, 2, 0},
    {"Sqrt_16sc_S", "elem", s_c16_root, o_sqrt_16sc, p_sqrt_16sc, 4, 0},
    {"Sqrt_32fc", "elem", s_c32_root, o_sqrt_32fc, p_sqrt_32fc, 8, 0},
    {"Sqrt_64fc", "elem", s_c64_root, o_sqrt_64fc, p_sqrt_64fc, 16, 0},
    {"DivC_64s_IS", "elem", s_divc_64s, o_divc_64s, p_divc_64s, 0, 0},
    {"DivC_64s_IS(k=3)", "elem", s_divc_64s, o_divc_64s_k3, p_divc_64s_k3, 0, 0},
    {"SortAscend_8u_I", "elem", s_sort_8u, o_sort_8u, p_sort_8u, 1, 0},
    {"SortAscend_16u_I", "elem", s_sort_16u, o_sort_16u, p_sort_16u, 2, 0},
    {"AggSum_32s(mask)", "row", s_agg, o_aggsum_32s, p_aggsum_32s, 0, 9},
    {"AggMax_32s(mask)", "row", s_agg, o_aggmax_32s, p_aggmax_32s, 0, 4},
    {"AggMax_64f(mask)", "row", s_agg, o_aggmax_64f, p_aggmax_64f, 0, 8},
    {"AggMax_bool", "row", s_bool, o_aggmax_bool, p_aggmax_bool, 0, 1},
    {"AggMin_bool", "row", s_bool_ones, o_aggmin_bool, p_aggmin_bool, 0, 1},
    {"AggMax_16s(mask)", "row", s_agg, o_aggmax_16s, p_aggmax_16s, 0, 2},
    {"AggMax_bool(mask)", "row", s_agg_bool, o_aggmax_boolm, p_aggmax_boolm, 0, 1},
    {"Conj_16sc", "elem", s_conj16, o_conj_16sc, p_conj_16sc, 4, 0},
    {"Conj_32fc", "elem", s_conj32, o_conj_32fc, p_conj_32fc, 8, 0},
    {"Conj_64fc", "elem", s_conj64, o_conj_64fc, p_conj_64fc, 16, 0},
    {"Mul_32s_S(k=0)", "elem", s_m32_k0, o_mul_32s, p_mul_32s, 4, 0},
    {"Mul_32s_S(k=3)", "elem", s_m32_k3, o_mul_32s, p_mul_32s, 4, 0},
    {"MulC_32s_S(k=0)", "elem", s_m32_k0, o_mulc_32s, p_mulc_32s, 4, 0},
    {"MulC_32s_S(k=3)", "elem", s_m32_k3, o_mulc_32s, p_mulc_32s, 4, 0},
    {"AddProduct_32s_S(k=0)", "elem", s_acc32_k0, o_addprod_32s, p_addprod_32s, 0, 0},
    {"AddProduct_32s_S(k=3)", "elem", s_acc32_k3, o_addprod_32s, p_addprod_32s, 0, 0},
    {"Mul_32sc_S(k=0)", "elem", s_sc32_k0, o_mul_32sc, p_mul_32sc, 8, 0},
    {"Mul_32sc_S(k=3)", "elem", s_sc32_k3, o_mul_32sc, p_mul_32sc, 8, 0},
    {"MulC_32sc_S(k=0)", "elem", s_sc32_k0, o_mulc_32sc, p_mulc_32sc, 8, 0},
    {"MulC_32sc_S(k=3)", "elem", s_sc32_k3, o_mulc_32sc, p_mulc_32sc, 8, 0},
    {"Mul_16sc_S(k=0)", "elem", s_sc16_k0, o_mul_16sc, p_mul_16sc, 4, 0},
    {"Mul_16sc_S(k=3)", "elem", s_sc16_k3, o_mul_16sc, p_mul_16sc, 4, 0},
    {"MulC_16sc_S(k=0)", "elem", s_sc16_k0, o_mulc_16sc, p_mulc_16sc, 4, 0},
    {"MulC_16sc_S(k=3)", "elem", s_sc16_k3, o_mulc_16sc, p_mulc_16sc, 4, 0},
    {"Add_32sc_S(k=0)", "elem", s_a32_k0, o_add_32sc, p_add_32sc, 8, 0},
    {"Add_32sc_S(k=3)", "elem", s_a32_k3, o_add_32sc, p_add_32sc, 8, 0},
    {"Add_32s_S(k=0)", "elem", s_a32_k0, o_add_32s, p_add_32s, 4, 0},
    {"Add_32s_S(k=3)", "elem", s_a32_k3, o_add_32s, p_add_32s, 4, 0},
    {"AddC_32sc_S(k=0)", "elem", s_a32_k0, o_addc_32sc, p_addc_32sc, 8, 0},
    {"AddC_32sc_S(k=3)", "elem", s_a32_k3, o_addc_32sc, p_addc_32sc, 8, 0},
    {"Add_16sc_S(k=0)", "elem", s_a16_k0, o_add_16sc, p_add_16sc, 4, 0},
    {"Add_16sc_S(k=3)", "elem", s_a16_k3, o_add_16sc, p_add_16sc, 4, 0},
    {"Add_64s_S(k=0)", "elem", s_a64_k0, o_add_64s, p_add_64s, 8, 0},
    {"Add_64s_S(k=3)", "elem", s_a64_k3, o_add_64s, p_add_64s, 8, 0},
    {"AddC_64s_S(k=0)", "elem", s_a64_k0, o_addc_64s, p_addc_64s, 8, 0},
    {"AddC_64s_S(k=3)", "elem", s_a64_k3, o_addc_64s, p_addc_64s, 8, 0},
    {"MulC_32f16s_S(k=0)", "elem", s_f16_k0, o_mulc_32f16s, p_mulc_32f16s, 2, 0},
    {"MulC_32f16s_S(k=3)", "elem", s_f16_k3, o_mulc_32f16s, p_mulc_32f16s, 2, 0},
    {"MulC_Low_32f16s", "elem", s_f16_k0, o_mulc_low_32f16s, p_mulc_low_32f16s, 2, 0},
    {"MulC_64s_IS(k=0)", "elem", s_m64_k0, o_mulc_64s, p_mulc_64s, 0, 0},
    {"MulC_64s_IS(k=3)", "elem", s_m64_k3, o_mulc_64s, p_mulc_64s, 0, 0},
    {"MulC_64s_IS(k=-3)", "elem", s_m64_km3, o_mulc_64s, p_mulc_64s, 0, 0},
    {"MulC_64f64s_IS(k=0)", "elem", s_m64f_k0, o_mulc_64f64s, p_mulc_64f64s, 0, 0},
    {"MulC_64f64s_IS(k=3)", "elem", s_m64f_k3, o_mulc_64f64s, p_mulc_64f64s, 0, 0},
    {"MulC_64f64s_IS(k=-3)", "elem", s_m64f_km3, o_mulc_64f64s, p_mulc_64f64s, 0, 0},
    {"MulC_64f64s_IS(1e-6)", "elem", s_m64f_small, o_mulc_64f64s, p_mulc_64f64s, 0, 0},
    {"WinKaiser_64f", "elem", s_kaiser, o_kaiser_64f, p_kaiser_64f, 8, 0},
    {"WinKaiser_32f", "elem", s_kaiser, o_kaiser_32f, p_kaiser_32f, 4, 0},
    {"Triangle_32f", "elem", s_tri, o_tri_32f, p_tri_32f, 4, 0},
    {"Triangle_16s", "elem", s_tri, o_tri_16s, p_tri_16s, 2, 0},
    {"Triangle_32fc", "elem", s_tri, o_tri_32fc, p_tri_32fc, 8, 0},
    {"Triangle_16sc", "elem", s_tri, o_tri_16sc, p_tri_16sc, 4, 0},
    {"Magnitude_32f", "elem", s_f32_pair, o_mag_32f, p_mag_32f, 4, 0},
    {"Magnitude_64f", "elem", s_f64_pair, o_mag_64f, p_mag_64f, 8, 0},
    {"Magnitude_32fc", "elem", s_cf32, o_mag_32fc, p_mag_32fc, 4, 0},
    {"Magnitude_32fc(whole rule)", "elem", s_cf32, o_mag_32fc, p_mag_32fc_rule, 4, 0},
    {"Magnitude_32f(whole rule)", "elem", s_f32_pair, o_mag_32f, p_mag_32f_rule, 4, 0},
    {"Magnitude_64fc", "elem", s_cf64, o_mag_64fc, p_mag_64fc, 8, 0},
    {"Magnitude_16s32f", "elem", s_i16_full_pair, o_mag_16s32f, p_mag_16s32f, 4, 0},
    {"Magnitude_16s_S", "elem", s_i16_full_pair, o_mag_16s_S, p_mag_16s_S, 2, 0},
    {"Magnitude_16sc_S", "elem", s_c16_full, o_mag_16sc_S, p_mag_16sc_S, 2, 0},
    {"Magnitude_32sc_S", "elem", s_c32s_full, o_mag_32sc_S, p_mag_32sc_S, 4, 0},
    {"PowerSpectr_16s32f", "elem", s_i16_full_pair, o_ps_16s32f, p_ps_16s32f, 4, 0},
    {"PowerSpectr_16sc32f", "elem", s_c16_full, o_ps_16sc32f, p_ps_16sc32f, 4, 0},
    {"PowerSpectr_16s_S", "elem", s_i16_full_pair, o_ps_16s_S, p_ps_16s_S, 2, 0},
    {"PowerSpectr_16sc_S", "elem", s_c16_full, o_ps_16sc_S, p_ps_16sc_S, 2, 0},
    {"PowerSpectr_32fc", "elem", s_cf32, o_ps_32fc, p_ps_32fc, 4, 0},
    {"PowerSpectr_64fc", "elem", s_cf64, o_ps_64fc, p_ps_64fc, 8, 0},
    {"PowerSpectr_32f", "elem", s_f32_pair, o_ps_32f, p_ps_32f, 4, 0},
    {"PowerSpectr_64f", "elem", s_f64_pair, o_ps_64f, p_ps_64f, 8, 0},
    {"Flip_64f", "elem", s_f64_pair, o_flip_64f, p_flip_64f, 8, 0},
    {"Flip_32fc", "elem", s_f64_pair, o_flip_32fc, p_flip_64f, 8, 0},
    {"Flip_64f_I", "elem", s_flip_64f_i, o_flip_64f_i, p_flip_64f_i, 0, 0},
    {"Flip_64fc", "elem", s_cf64, o_flip_64fc, p_flip_64fc, 16, 0},
    {"RealToCplx_64f", "elem", s_f64_pair, o_r2c_64f, p_r2c_64f, 16, 0},
    {"RealToCplx_32f", "elem", s_f32_pair, o_r2c_32f, p_r2c_32f, 8, 0},
    {"CplxToReal_64fc", "elem", s_cf64, o_c2r_64fc, p_c2r_64fc, 16, 0},
    {"Real_64fc", "elem", s_cf64, o_real_64fc, p_real_64fc, 8, 0},
    {"And_8u", "elem", s_u8_logic, o_and_8u, p_and_8u, 1, 0},
    {"Xor_32u", "elem", s_u32_logic, o_xor_32u, p_xor_32u, 4, 0},
    {"MinMaxIndx_8u", "elem", s_mmi_8u, o_mmi_8u, p_mmi_8u, 0, 12},
    {"MinMaxIndx_32u", "elem", s_mmi_32u, o_mmi_32u, p_mmi_32u, 0, 16},
    {"Convert_32f8u_S", "elem", s_cvt_f32, o_32f8u_S, p_32f8u_S, 1, 0},
    {"Convert_32f16s_S", "elem", s_cvt_f32, o_32f16s_S, p_32f16s_S, 2, 0},
    {"Convert_32f24u_S", "elem", s_cvt_f32, o_32f24u_S, p_32f24u_S, 3, 0},
    {"Convert_64f8u_S", "elem", s_cvt_f64, o_64f8u_S, p_64f8u_S, 1, 0},
    {"Convert_64f8s_S", "elem", s_cvt_f64, o_64f8s_S, p_64f8s_S, 1, 0},
    {"Convert_64f16u_S", "elem", s_cvt_f64, o_64f16u_S, p_64f16u_S, 2, 0},
    {"Convert_64f16s_S", "elem", s_cvt_f64, o_64f16s_S, p_64f16s_S, 2, 0},
    {"Convert_64f32s_S", "elem", s_cvt_f64, o_64f32s_S, p_64f32s_S, 4, 0},
    {"Convert_64f64s_S", "elem", s_cvt_f64_big, o_64f64s_S, p_64f64s_S, 8, 0},
    {"Convert_32s16s_S", "elem", s_c32s, o_32s16s_S, p_32s16s_S, 2, 0},
    {"Convert_64s32s_S", "elem", s_c64s, o_64s32s_S, p_64s32s_S, 4, 0},
    {"Convert_32s24s_S", "elem", s_c32s24, o_32s24s_S, p_32s24s_S, 3, 0},
    {"Convert_32u24u_S", "elem", s_c32u, o_32u24u_S, p_32u24u_S, 3, 0},
    {"Convert_32u24u_S(scale 1)", "elem", s_c32u, o_32u24u_S1, p_32u24u_S1, 3, 0},
    {"Convert_32u24u_S(scale 1/4)", "elem", s_c32u, o_32u24u_S4, p_32u24u_S4, 3, 0},
    {"Convert_32s24s_S(scale 1)", "elem", s_c32s24, o_32s24s_S1, p_32s24s_S1, 3, 0},
    {"Convert_16s8s_S", "elem", s_i16, o_16s8s_S, p_16s8s_S, 1, 0},
    {"Convert_8u8s_S", "elem", s_u8, o_8u8s_S, p_8u8s_S, 1, 0},
    {"Convert_8u8s_S(scale 1/4)", "elem", s_u8, o_8u8s_Sup, p_8u8s_Sup, 1, 0},
    {"Convert_24u32u", "elem", s_u24, o_24u32u, p_24u32u, 4, 0},
    {"Convert_24s32s", "elem", s_u24, o_24s32s, p_24s32s, 4, 0},
    {"Convert_24u32f", "elem", s_u24, o_24u32f, p_24u32f, 4, 0},
    {"Convert_24s32f", "elem", s_u24, o_24s32f, p_24s32f, 4, 0},
    {"MorphReconstructDilate_8u(serpentine)", "px*pass", s_recon_serp, o_recon_8u, p_recon_8u, 0, 0},
    {"MorphReconstructDilate_8u(open)", "px*pass", s_recon_open, o_recon_8u, p_recon_8u, 0, 0},
    {"MorphReconstructDilate_32f(open)", "px*pass", s_recon_open_32f, o_recon_32f, p_recon_32f, 0, 0},
    {"DilateBorder_8u_C1R(3x3)", "pixel", s_dil3_8u, o_dil3_8u, p_dil3_8u, 1, 0},
    {"Dilate3x3_64f_C1R", "pixel", s_dil3, o_dil3, p_dil3, 0, 0},
    {"YUV422ToRGB_8u_C2C3R", "pixel", s_yuv422, o_yuv422, p_yuv422, 3, 0},
    {"Scale_8u16u_AC4R", "pixel", s_scale_8u, o_scale_8u16u, p_scale_8u16u, 8, 0},
    {"Scale_8u16s_AC4R", "pixel", s_scale_8u, o_scale_8u16s, p_scale_8u16s, 8, 0},
    {"Scale_8u32s_AC4R", "pixel", s_scale_8u, o_scale_8u32s, p_scale_8u32s, 16, 0},
    {"Scale_16u8u_AC4R", "pixel", s_scale_16u, o_scale_16u8u, p_scale_16u8u, 4, 0},
    {"Scale_16u8u_AC4R(hint2)", "pixel", s_scale_16u, o_scale_16u8u_fp, p_scale_16u8u_fp, 4, 0},
    {"Scale_16s8u_AC4R", "pixel", s_scale_16s, o_scale_16s8u, p_scale_16s8u, 4, 0},
    {"Scale_32s8u_AC4R", "pixel", s_scale_32s, o_scale_32s8u, p_scale_32s8u, 4, 0},
    {"Scale_32s8u_AC4R(hint2)", "pixel", s_scale_32s, o_scale_32s8u_fp, p_scale_32s8u_fp, 4, 0},
    {"Scale_16u8u_C4R", "pixel", s_scale_16u, o_scale_16u8u_c4, p_scale_16u8u_c4, 4, 0},
    {"FilterLaplacian_8u16s(3x3)", "pixel", s_lap_8u, o_lap3_8u, p_lap3_8u, 2, 0},
    {"FilterLaplacian_8u16s(5x5)", "pixel", s_lap_8u, o_lap5_8u, p_lap5_8u, 2, 0},
    {"FilterLaplacian_32f(3x3)", "pixel", s_lap_32f, o_lap3_32f, p_lap3_32f, 4, 0},
    {"FilterLaplacian_32f(5x5)", "pixel", s_lap_32f, o_lap5_32f, p_lap5_32f, 4, 0},
    {"DilateBorder_1u_C1R(3x3)", "pixel", s_dil3_1u, o_dil3_1u, p_dil3_1u, 0, 20 * 64},
};
/* Number of table rows, used by "list" and the name search. */
enum { NCASES = sizeof cases / sizeof cases[0] };

/* Picks the compare length in order: a fixed size, the per-unit size times n, the in-place size,
   else the layout of Dilate3x3_64f_C1R. Examples: Div_8u_S gives 1 * 4096. DivC_64s_IS gives
   32768. The Dilate layout gives 576 * 31 + 512 = 18368. */
static size_t compared_bytes(const Case *c) {
    if (c->out_bytes) return c->out_bytes;
    if (c->out_bytes_per_unit) return c->out_bytes_per_unit * (size_t)n;
    if (inplace) return inplace;
    /* Reached only by Dilate3x3_64f_C1R, the one row with both sizes zero and no in-place data. It
       covers H - 1 full strided rows plus W doubles of the last row. */
    return (size_t)(8 * DSTEP) * (size_t)(H - 1) + 8 * (size_t)W; /* the 3x3 rows */
}

/* Returns 0 on success, 1 on a mismatch, and 2 for a bad command line or unknown case. */
int main(int argc, char **argv) {
    /* No arguments at all also lists the cases. */
    if (argc < 2 || !strcmp(argv[1], "list")) {
        for (int i = 0; i < NCASES; i++) printf("%s\n", cases[i].name);
        return 0;
    }
    /* Any mode other than "list" needs a case name; without one the program exits with 2 and
       prints nothing. */
    if (argc < 3) return 2;
    const Case *c = NULL;
    /* The loop does not stop early, so a repeated name would select the last matching row. */
    for (int i = 0; i < NCASES; i++) if (!strcmp(cases[i].name, argv[2])) c = &cases[i];
    if (!c) { fprintf(stderr, "a64count: no case %s\n", argv[2]); return 2; }
    /* MAXB is a multiple of 64, as aligned_alloc requires of the size. */
    A = aligned_alloc(64, MAXB); B = aligned_alloc(64, MAXB); O = aligned_alloc(64, MAXB);
    P = aligned_alloc(64, MAXB); K = aligned_alloc(64, MAXB);
    /* Zeroing O and P lets bytes that neither side writes compare equal, such as alpha channels,
       strided gaps and unused bits. */
    memset(O, 0, MAXB); memset(P, 0, MAXB);
    /* Setup runs before any mode, so "units" reports the n it computes, including the
       reconstruction pass counts. */
    c->setup();
    if (!strcmp(argv[1], "units")) { printf("%ld %s\n", n, c->unit); return 0; }
    if (!strcmp(argv[1], "check")) {
        /* Both sides start from the same pristine in-place data. */
        if (inplace) { memcpy(O, K, inplace); memcpy(P, K, inplace); }
        /* The export runs first and the plain loop second, each on its own buffer. */
        c->ours();
        c->plain();
        /* The compare length is taken after setup, since it depends on n, inplace, W and H. */
        const size_t k = compared_bytes(c);
        /* Compares byte by byte and reports the first differing byte with both values, then exits
           with 1. */
        for (size_t i = 0; i < k; i++)
            if (O[i] != P[i]) {
                printf("MISMATCH at byte %zu of %zu: ours %02x plain %02x\n", i, k, O[i], P[i]);
                return 1;
            }
        printf("ok\n");
        return 0;
    }
    /* "run" needs both the side and the repetition count; otherwise control falls through to exit
       status 2. */
    if (!strcmp(argv[1], "run") && argc >= 5) {
        /* atoi gives 0 for a non-numeric count, which still makes one call. */
        const int reps = atoi(argv[4]);
        const char *who = argv[3];
        /* Any word other than "ours" or "plain", such as "none", leaves f NULL so no function is
           called. */
        void (*f)(void) = !strcmp(who, "ours") ? c->ours : !strcmp(who, "plain") ? c->plain : NULL;
        /* The restore goes into P for the plain loop and into O otherwise, so "none" performs
           exactly the restores that "ours" would. */
        unsigned char *target = f == c->plain ? P : O;
        /* reps + 1 passes: one call beyond the requested count. */
        for (int r = 0; r <= reps; r++) {
            /* Each call sees the same in-place input. Cases without in-place data rewrite their
               output on every call. */
            if (inplace) memcpy(target, K, inplace);
            if (f) f();
        }
        return 0;
    }
    return 2;
}
