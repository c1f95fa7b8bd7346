// FIR design by the window method against a long-double model of the
// windowed ideal response, for every design and window and N = 5-64:
// symmetry, normalised gains, the worked Hann example and the statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "daxo_signal.h"
#include "../signal_memory/guarded.h"

namespace {

using LD = long double;
// Pi to more digits than a long double holds, so the literal rounds to the nearest long double;
// the model uses it instead of a double pi so that its own error stays well below the 1e-12
// tolerances of the test.
const LD kPiL = 3.141592653589793238462643383279502884L;

// The enumerators double as indices into kNames and as the int range Low..Stop walked by the main
// test, so a new kind must be added in all three places and keep Stop last.
enum Kind { Low, High, Pass, Stop };
const char* kNames[] = {"lowpass", "highpass", "bandpass", "bandstop"};

// Lowpass and highpass take only lo as their cutoff; hi reaches the library only for the band
// designs.
DaxoStatus run(Kind k, double* taps, int n, int win, int norm, uint8_t* buf, double lo, double hi) {
    switch (k) {
    case Low: return DAXOS_FIRGenLowpass_64f(taps, n, win, norm, buf, lo);
    case High: return DAXOS_FIRGenHighpass_64f(taps, n, win, norm, buf, lo);
    case Pass: return DAXOS_FIRGenBandpass_64f(taps, n, win, norm, buf, lo, hi);
    default: return DAXOS_FIRGenBandstop_64f(taps, n, win, norm, buf, lo, hi);
    }
}

// Both halves of the window come from the same k = min(i, n-1-i), so the model is exactly
// symmetric. For n = 5, i = 1 and i = 3 both give k = 1, x = pi/2 and a Hann value of 0.5.
LD window(int win, int n, int i) {
    const int k = std::min(i, n - 1 - i);
    // The centre tap of an odd length is set to exactly 1 rather than computed through cos, which
    // could round below 1.
    if ((n & 1) && i == n / 2) return 1.0L;
    const LD x = 2 * kPiL * k / (n - 1);
    switch (win) {
    case DAXO_WIN_BARTLETT: return 2.0L * k / (n - 1);
    case DAXO_WIN_BLACKMAN_OPT: {
        // For any a, the three terms cancel to 0 at k = 0, so this window's end taps are zero as
        // Hann's are.
        const LD a = -0.5L / (1 + std::cos(2 * kPiL / (n - 1)));
        return (a + 1) / 2 - 0.5L * std::cos(x) - (a / 2) * std::cos(2 * x);
    }
    case DAXO_WIN_HAMMING: return 0.54L - 0.46L * std::cos(x);
    // Hann, and also the result for any code not named above; the statuses test relies on the
    // library refusing such codes with 409.
    default: return 0.5L - 0.5L * std::cos(x);
    }
}

// The windowed ideal response, unnormalised.
std::vector<LD> model(Kind k, int n, int win, LD lo, LD hi) {
    std::vector<LD> h(n);
    // t = i - m is a half-integer for even n, so the t == 0 branch is reached only at the centre
    // of an odd length.
    const LD m = (n - 1) / 2.0L;
    for (int i = 0; i < n; ++i) {
        const LD t = i - m;
        LD v;
        if (t == 0) {
            // The t -> 0 limits of the sinc forms below. For a lowpass with lo = 0.25 this gives
            // 0.5, the centre tap of the Hann example.
            v = k == Low ? 2 * lo : k == High ? 1 - 2 * lo : k == Pass ? 2 * (hi - lo) : 1 + 2 * (lo - hi);
        } else {
            // Evaluated at once with lo, so s = sin(2*pi*lo*t) is shared by every design below.
            const LD s = [&](LD f) { return std::sin(2 * kPiL * f * t); }(lo);
            switch (k) {
            case Low: v = s / (kPiL * t); break;
            case High: v = (n & 1) ? -s / (kPiL * t) : -std::cos(2 * kPiL * lo * t) / (kPiL * t); break;
            case Pass: v = (std::sin(2 * kPiL * hi * t) - s) / (kPiL * t); break;
            // sin(pi*t) is 0 for odd n and +-1 for even n, so the all-pass term matters only at
            // even lengths.
            default: v = (std::sin(kPiL * t) + s - std::sin(2 * kPiL * hi * t)) / (kPiL * t); break;
            }
        }
        h[i] = v * window(win, n, i);
    }
    return h;
}

// The response magnitude at the design's reference frequency.
LD ref_gain(Kind k, const double* taps, int n, LD lo, LD hi) {
    // Each design's gain is measured where it should be 1. Highpass uses the alternating sum,
    // which is the response at half the sample rate. Bandpass uses the cosine at the band centre,
    // taken about the tap centre m so that the linear phase drops out. Lowpass and bandstop use
    // the plain sum, which is the response at DC.
    const LD m = (n - 1) / 2.0L;
    LD s = 0;
    for (int i = 0; i < n; ++i) {
        switch (k) {
        case High: s += ((i & 1) ? -1 : 1) * LD(taps[i]); break;
        case Pass: s += LD(taps[i]) * std::cos(2 * kPiL * ((lo + hi) / 2) * (i - m)); break;
        default: s += taps[i]; break;
        }
    }
    return std::fabs(s);
}

struct Buffer {
    uint8_t* p = nullptr;
    ~Buffer() { DAXOS_FIRGenRelease(p); }
};

TEST(FirGen, MatchesWindowedIdealResponse) {
    Buffer buf;
    // The buffer is sized for 64, the largest n the loops reach.
    ASSERT_EQ(DAXOS_FIRGenInit_64f(64, &buf.p), 0);
    // Each pair is {lo, hi}; the lowpass and highpass designs read only the first value.
    const double edges[][2] = {{0.05, 0.2}, {0.125, 0.375}, {0.21, 0.29}, {0.02, 0.49}, {0.3, 0.45}};
    for (int n = 5; n <= 64; ++n) {
        for (int k = Low; k <= Stop; ++k) {
            for (int win = 0; win <= 3; ++win) {
                for (const auto& e : edges) {
                    const auto want = model(Kind(k), n, win, e[0], e[1]);
                    // Norm 1 must give gain 1 and taps equal to the model divided by the model's
                    // gain; norm 2 must match norm 0 byte for byte.
                    for (int norm : {0, 1, 2}) {
                        Guarded<double> taps(n);
                        const DaxoStatus st = run(Kind(k), taps.data(), n, win, norm, buf.p, e[0], e[1]);
                        ASSERT_EQ(st, 0);
                        ASSERT_TRUE(taps.guards_intact());
                        const std::string where = std::string(kNames[k]) + " n " + std::to_string(n) + " window " +
                                                  std::to_string(win) + " norm " + std::to_string(norm) + " f " +
                                                  std::to_string(e[0]) + "/" + std::to_string(e[1]);
                        // Symmetric, antisymmetric for the even highpass; exactly.
                        const double sign = (k == High && n % 2 == 0) ? -1.0 : 1.0;
                        // The mirrored tap must be exactly equal, or exactly negated, with no
                        // tolerance.
                        for (int i = 0; i < n / 2; ++i) ASSERT_EQ(taps[n - 1 - i], sign * taps[i]) << where;
                        LD g = 1;
                        if (norm == 1) {
                            const LD model_gain = ref_gain(Kind(k), taps.data(), n, e[0], e[1]);
                            ASSERT_NEAR(double(model_gain), 1.0, 1e-12) << where;
                            // The gain the taps were divided by, from the model.
                            std::vector<double> raw(n);
                            for (int i = 0; i < n; ++i) raw[i] = double(want[i]);
                            // The model taps are rounded to double before their gain is taken,
                            // just as the library divides its own double taps.
                            g = ref_gain(Kind(k), raw.data(), n, e[0], e[1]);
                        }
                        // The tolerance scales with the largest tap, so taps near zero are held to
                        // peak*1e-12 and not to a relative error they cannot meet.
                        LD peak = 0;
                        for (LD v : want) peak = std::max(peak, std::fabs(v / g));
                        for (int i = 0; i < n; ++i)
                            ASSERT_NEAR(double(taps[i]), double(want[i] / g), double(peak) * 1e-12) << where << " i " << i;
                        if (norm == 2) {
                            std::vector<double> t0(n);
                            ASSERT_EQ(run(Kind(k), t0.data(), n, win, 0, buf.p, e[0], e[1]), 0);
                            // memcmp also tells -0.0 from +0.0, so norm 2 must repeat norm 0 down
                            // to the signs of zeros.
                            ASSERT_EQ(std::memcmp(t0.data(), taps.data(), n * sizeof(double)), 0) << where;
                        }
                    }
                }
            }
        }
    }
}

// With n = 5 and lo = 0.25, taps 1 and 3 are (1/pi) * Hann 0.5 = 1/(2*pi), the centre is 2*0.25 =
// 0.5 and the ends are 0 because Hann is 0 at k = 0.
TEST(FirGen, HannExample) {
    Buffer buf;
    ASSERT_EQ(DAXOS_FIRGenInit_64f(5, &buf.p), 0);
    double taps[5];
    ASSERT_EQ(DAXOS_FIRGenLowpass_64f(taps, 5, DAXO_WIN_HANN, 0, buf.p, 0.25), 0);
    const double want[5] = {0, 0.15915494309189532, 0.5, 0.15915494309189532, 0};
    for (int i = 0; i < 5; ++i) {
        // Nonzero taps may differ from the expected value by at most one double step above it.
        if (want[i] == 0) EXPECT_EQ(taps[i], 0.0) << i;
        else EXPECT_LE(std::fabs(taps[i] - want[i]), std::nextafter(want[i], 1.0) - want[i]) << i;
    }
    ASSERT_EQ(DAXOS_FIRGenLowpass_64f(taps, 5, DAXO_WIN_HANN, 1, buf.p, 0.25), 0);
    // Norm 1 divides by the DC sum 0.5 + 1/pi = 0.8183, so 0.5 becomes 0.6110 and 1/(2*pi) becomes
    // 0.1945.
    const double wantn[3] = {0, 0.19449226482417134, 0.6110154703516573};
    for (int i = 0; i < 3; ++i) {
        if (wantn[i] == 0) EXPECT_EQ(taps[i], 0.0) << i;
        else EXPECT_LE(std::fabs(taps[i] - wantn[i]), std::nextafter(wantn[i], 1.0) - wantn[i]) << i;
    }
    EXPECT_EQ(taps[3], taps[1]);
}

TEST(FirGen, Statuses) {
    Buffer buf;
    ASSERT_EQ(DAXOS_FIRGenInit_64f(16, &buf.p), 0);
    struct Case { Kind k; bool taps, buf; int n, win; double lo, hi; DaxoStatus want; };
    // Lengths below 5 are refused. So are edges at or beyond 0 or 0.5, and bands whose lo is not
    // below hi.
    const Case cases[] = {
        {Low, false, true, 8, 0, 0.2, 0, 1},     {Low, true, false, 8, 0, 0.2, 0, 1},
        {Low, true, true, 4, 0, 0.2, 0, 2},      {Low, true, true, 8, 0, 0.0, 0, 2},
        {High, true, true, 8, 0, 0.5, 0, 2},     {High, true, true, 8, 0, -0.1, 0, 2},
        {Pass, true, true, 8, 0, 0.2, 0.2, 2},   {Stop, true, true, 8, 0, 0.3, 0.2, 2},
        {Pass, true, true, 8, 0, 0.0, 0.2, 2},   {Stop, true, true, 8, 0, 0.1, 0.5, 2},
        {Low, true, true, 4, 9, 0.2, 0, 2},      // length before window type
    };
    for (const Case& c : cases) {
        Guarded<double> taps(16);
        // The library is always given norm 1 here; on every failure the guarded taps must stay as
        // they were.
        EXPECT_EQ(run(c.k, c.taps ? taps.data() : nullptr, c.n, c.win, 1, c.buf ? buf.p : nullptr, c.lo, c.hi), c.want);
        EXPECT_TRUE(taps.untouched());
    }
    // An unknown window: 409 with the buffer holding N ones, the taps untouched.
    for (int bad : {-1, 4, 100}) {
        Guarded<double> taps(9);
        // The buffer is zeroed first, so the ones checked below can only have been written by the
        // refused call.
        std::memset(buf.p, 0, 9 * sizeof(double));
        EXPECT_EQ(run(Pass, taps.data(), 9, bad, 1, buf.p, 0.1, 0.2), 409);
        EXPECT_TRUE(taps.untouched());
        for (int i = 0; i < 9; ++i) EXPECT_EQ(reinterpret_cast<double*>(buf.p)[i], 1.0);
    }
    uint8_t* p = nullptr;
    // The null output pointer is checked before the length; p must stay null through every refused
    // Init.
    EXPECT_EQ(DAXOS_FIRGenInit_64f(5, nullptr), 1);
    EXPECT_EQ(DAXOS_FIRGenInit_64f(4, &p), 2);
    EXPECT_EQ(DAXOS_FIRGenInit_64f(-5, &p), 2);
    // Both large lengths are refused with 202, not 2.
    EXPECT_EQ(DAXOS_FIRGenInit_64f(134217727, &p), 202);
    EXPECT_EQ(DAXOS_FIRGenInit_64f(89478485, &p), 202);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(DAXOS_FIRGenRelease(nullptr), 0);
}

}  // namespace
