/* Signal library: streaming a signal through the fixed-ratio polyphase
 * resampler, 44.1 kHz to 48 kHz, in blocks of any size. Shows how many input
 * samples to pass, how much history to keep and where, how *pTime advances
 * and how many outputs come back: the streamed output equals, bit for bit,
 * one call over the whole signal, and output i is the signal at input time
 * i*Q/P. The 16s run is streamed the same way. Exits non-zero when a result
 * is wrong. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "daxo_signal.h"

#define IN_RATE 44100
#define OUT_RATE 48000
#define TAPS 24     /* taps per phase filter asked for (the Init may round up) */
#define TOTAL 4410  /* input samples: 0.1 s */
#define CAP 2048    /* the stream buffer, in samples */

static int failures = 0;
static void expect(int ok, const char *what)
{
    if (!ok) {
        printf("WRONG: %s\n", what);
        ++failures;
    }
}

/* The input: two tones well inside both rates' bands, given at any time. */
static double signal_at(double k)
{
    const double pi = 3.14159265358979323846;
    return 0.5 * sin(2 * pi * 1000.0 * k / IN_RATE) + 0.25 * sin(2 * pi * 5000.0 * k / IN_RATE + 0.3);
}

/* Stream buffer positions past the samples held are set to NaN: a read
 * beyond the look-ahead would show as a NaN output. */
static void poison(float *from, int count)
{
    int i;
    for (i = 0; i < count; ++i) from[i] = NAN;
}

int main(void)
{
    static float x[TOTAL], whole[TOTAL + 64], ref[TOTAL * 2], streamed[TOTAL * 2];
    static float buf[CAP], chunk[CAP * 2];
    /* Input blocks as they might arrive from a device or a file. After the
     * fifth, 307 samples have arrived and 307 - LOOK = 2*147 are consumed:
     * the next call starts on a whole input sample. */
    static const int sizes[] = {1, 5, 64, 17, 220, 2, 999, 40, 3, 512};
    DaxoResamplingPolyphaseFixedSpec *spec = NULL;
    int n = 0, P = 0, Q, H, LOOK, refCount = 0, produced = 0, have, next, calls = 0, wholeStarts = 0, i;
    double time, dropped = 0, maxErr = 0;

    for (i = 0; i < TOTAL; ++i) x[i] = (float)signal_at(i);

    /* ---- the record ----------------------------------------------------------- */
    /* The rates reduce to P/Q = 160/147: P phase filters, one per output
     * position between two inputs; Q is how far (in 1/P of an input sample)
     * the next output lies. *pLen is the taps per phase n (TAPS rounded up to
     * a multiple of 4), *pHeight is P. The record is only read by the runs:
     * the whole stream state is the caller's time and buffer. */
    expect(DAXOS_ResamplePolyphaseFixedInit_32f(IN_RATE, OUT_RATE, TAPS, DAXO_HINT_NONE, &n, &P, &spec, 0.9f, 9.0f) ==
               DAXO_STS_NO_ERR,
           "Init");
    if (!spec) return 1;
    expect(n == 24 && P == 160, "n = 24 taps per phase, P = 160 phases");
    Q = (int)((long long)IN_RATE * P / OUT_RATE); /* 147: P is OUT_RATE/gcd, Q is IN_RATE/gcd */

    /* Each output reads the input samples at most n/2 from its time: a
     * stream keeps H = n/2 samples of history before buf[floor(time)] (the
     * run checks this: 7 otherwise), and LOOK = n/2 + 1 samples of
     * look-ahead after the last sample it passes (not checked; n/2 are
     * read, the one more only by the accurate 16s run from a time that is
     * not whole). */
    H = n / 2;
    LOOK = n / 2 + 1;

    /* ---- reference: one call over the whole signal ----------------------------- */
    /* Silence before and after: H zeros, the signal, LOOK zeros. Times are
     * counted in input samples from src[0], so the first output, at x[0],
     * has time H. len is the number of samples whose outputs are wanted:
     * the call produces every output before time H + TOTAL. */
    memset(whole, 0, sizeof whole);
    memcpy(whole + H, x, sizeof x);
    time = H;
    expect(DAXOS_ResamplePolyphaseFixed_32f(whole, TOTAL, ref, &time, &refCount, spec, 1.0f) == DAXO_STS_NO_ERR,
           "one call over the whole signal");
    expect(refCount == TOTAL * OUT_RATE / IN_RATE, "0.1 s in, 4800 outputs (0.1 s at 48 kHz) out");
    /* *pTime now names the next output's time: 4800 outputs Q/P apart. */
    expect(fabs(time - (H + (double)refCount * Q / P)) < 1e-9, "the returned time is the next output's");

    /* ---- streaming ------------------------------------------------------------ */
    /* buf holds [history | samples not yet consumed | look-ahead]; time is
     * the next output's time counted from buf[0]. Start with H samples of
     * silence as history and the first output at the first sample. */
    memset(buf, 0, sizeof buf);
    poison(buf + H, CAP - H);
    have = H;
    time = H;
    for (next = 0, i = 0; next < TOTAL; ++i) {
        int size = sizes[i % (int)(sizeof sizes / sizeof sizes[0])], len, count = -1, b, drop;
        const int last = next + size >= TOTAL;
        if (last) size = TOTAL - next;
        if (have + size + LOOK > CAP) {
            expect(0, "the stream buffer holds history, a block and its look-ahead");
            break;
        }
        /* A block arrives: append it. At the end of the stream, append LOOK
         * zeros as the look-ahead of the last samples (what follows them). */
        memcpy(buf + have, x + next, (size_t)size * sizeof(float));
        have += size;
        next += size;
        if (last) {
            memset(buf + have, 0, (size_t)LOOK * sizeof(float));
            have += LOOK;
        }
        /* How many to pass: the samples from buf[floor(time)] that have their
         * LOOK samples of look-ahead in the buffer; none yet is fine too. */
        b = (int)floor(time);
        len = have - LOOK - b;
        if (len <= 0) continue;
        /* A call starting on a whole input sample (an output every 147
         * inputs) reaches furthest back: n/2 samples before buf[b]. */
        wholeStarts += time == b;
        /* The call returns the outputs before time b + len, at most
         * ceil(len*P/Q) of them (the room chunk needs), their number in
         * count, and moves time on to the next output's. */
        expect(DAXOS_ResamplePolyphaseFixed_32f(buf, len, chunk, &time, &count, spec, 1.0f) == DAXO_STS_NO_ERR,
               "a streamed call");
        ++calls;
        expect(count >= 0 && (long long)count * Q <= (long long)len * P + Q - 1, "at most ceil(len*P/Q) outputs");
        if (count < 0 || produced + count > TOTAL * 2) break;
        memcpy(streamed + produced, chunk, (size_t)count * sizeof(float));
        produced += count;
        /* The next output's time, counted in the signal (x[0] at time 0):
         * produced*Q/P, whatever the blocks were. */
        expect(fabs(dropped + time - H - (double)produced * Q / P) < 1e-9, "time advances by Q/P per output");
        /* Keep H samples of history before floor(time) and drop the rest
         * from the front, moving time back by as many samples. */
        drop = (int)floor(time) - H;
        if (drop > 0) {
            memmove(buf, buf + drop, (size_t)(have - drop) * sizeof(float));
            have -= drop;
            time -= drop;
            dropped += drop;
            poison(buf + have, CAP - have);
        }
    }
    expect(calls > 10 && wholeStarts >= 2, "the stream took many calls, some from a whole sample");
    expect(produced == refCount, "as many outputs streamed as in one call");
    expect(produced == refCount && memcmp(streamed, ref, (size_t)refCount * sizeof(float)) == 0,
           "streamed outputs equal one call's, bit for bit");

    /* ---- what the outputs are ------------------------------------------------- */
    /* Output i is the input at time i*Q/P (in input samples from x[0]), the
     * tones passing the filter nearly unchanged; near both ends the silence
     * outside the signal enters the filter. */
    for (i = 0; i < refCount; ++i) {
        const double at = (double)i * Q / P;
        if (at >= H && at < TOTAL - H) {
            const double err = fabs(ref[i] - signal_at(at));
            if (err > maxErr) maxErr = err;
        }
    }
    expect(maxErr < 1e-4, "output i is the input at time i*Q/P");

    DAXOS_ResamplePolyphaseFixedRelease_32f(spec);
    printf("resample example: %d outputs in %d calls, largest error %.1e: %s\n", produced, calls, maxErr,
           failures ? "FAILED" : "all results as expected");
    return failures != 0;
}
