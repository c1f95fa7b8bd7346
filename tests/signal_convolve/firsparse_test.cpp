// Sparse FIR: a scalar model of its chain (bit for bit), a dense long-double
// FIR (within rounding), streams split into calls, the delay line's exchange
// and the Init checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "daxo_signal.h"
#include "signal_memory/guarded.h"

namespace {

// One test filter: tap values and their delays as parallel vectors, taps[j] applied to the input
// pos[j] samples back.
struct Case { std::vector<float> taps; std::vector<int32_t> pos; };

// Deterministic for a given seed. The first delay is drawn from 0..3 and each later one exceeds
// the previous by 1..maxGap, so delays are non-negative and strictly increasing and pos.back() is
// the largest. For example, T = 3 with maxGap = 1 yields three consecutive delays such as {2, 3,
// 4}. Taps are uniform in [-1, 1).
Case make_case(int T, int maxGap, unsigned seed) {
    std::mt19937 g(seed);
    Case c;
    int32_t p = std::uniform_int_distribution<int>(0, 3)(g);
    for (int i = 0; i < T; ++i) {
        c.pos.push_back(p);
        c.taps.push_back(std::uniform_real_distribution<float>(-1, 1)(g));
        p += std::uniform_int_distribution<int>(1, maxGap)(g);
    }
    return c;
}

// hist: x[-D] .. x[n]; the chain over the taps from the largest delay down.
float model(const Case& c, const std::vector<float>& hist, long at) {
    float y = 0.0f;
    // The fused multiply-adds run from the last index (largest delay) down to index 0, and the
    // bit-for-bit check depends on that order. With at = D + n and every pos[j] <= D, the index at
    // - pos[j] never goes below 0.
    for (int j = int(c.pos.size()) - 1; j >= 0; --j) y = std::fma(hist[at - c.pos[j]], c.taps[j], y);
    return y;
}

TEST(FirSparse, ChainDenseAndSplits) {
    std::mt19937 g(11);
    // (T, gap) pairs. {1, 1} yields a single tap whose delay may be 0, so D can be 0 here.
    for (auto [T, gap] : std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {5, 9}, {40, 30}, {17, 3}}) {
        const Case c = make_case(T, gap, unsigned(T * 7 + gap));
        // The largest delay is the delay line's length.
        const int D = c.pos.back();
        std::vector<float> dly(D), src(300);
        for (auto& x : dly) x = std::uniform_real_distribution<float>(-1, 1)(g);
        for (auto& x : src) x = std::uniform_real_distribution<float>(-1, 1)(g);
        // dly[0] plays x[-1] (newest first). Reversing it gives hist[0] = x[-D] and hist[D-1] =
        // x[-1], and appending src puts x[n] at hist[D + n].
        std::vector<float> hist(dly.rbegin(), dly.rend());  // oldest first
        hist.insert(hist.end(), src.begin(), src.end());
        // Each split sums to 300. The length-1 calls are shorter than most delay lines, so state
        // must carry across calls.
        for (std::vector<int> parts : {std::vector<int>{300}, {7, 50, 43, 200}, {1, 1, 15, 16, 17, 250}}) {
            DaxoFirSparseSpec* spec = nullptr;
            // With D = 0 a delay line must not be given: the second test shows Init returns a size
            // error then.
            ASSERT_EQ(DAXOS_FIRSparseInit_32f(c.taps.data(), c.pos.data(), T, D ? dly.data() : nullptr, &spec), 0);
            // Guarded reports writes past either end through guards_intact.
            Guarded<float> out(300);
            int at = 0;
            for (int n : parts) {
                ASSERT_EQ(DAXOS_FIRSparse_32f(src.data() + at, out.data() + at, n, spec), 0);
                at += n;
            }
            ASSERT_TRUE(out.guards_intact());
            // Samples and taps all lie in [-1, 1], so each output is at most the sum of |taps|. T
            // steps of float rounding give the T * scale * epsilon bound against the long-double
            // sum.
            long double scale = 0;
            for (float t : c.taps) scale += std::fabs((long double)t);
            for (int n = 0; n < 300; ++n) {
                ASSERT_TRUE(same_bits(out[n], model(c, hist, D + n))) << "T " << T << " n " << n;
                long double dense = 0;
                for (int j = 0; j < T; ++j) dense += (long double)c.taps[j] * hist[D + n - c.pos[j]];
                ASSERT_LE(std::fabs(out[n] - dense), T * scale * std::numeric_limits<float>::epsilon());
            }
            if (D > 0) {  // the last D inputs, newest first
                std::vector<float> d(D);
                ASSERT_EQ(DAXOS_FIRSparseGetDlyLine_32f(spec, d.data()), 0);
                // The delay line reads back newest first, d[i] = x[299 - i] = hist[D + 299 - i],
                // whatever the split.
                for (int i = 0; i < D; ++i) ASSERT_EQ(d[i], hist[D + 299 - i]) << "T " << T << " D " << D << " i " << i << " parts " << parts.size();
            }
            DAXOS_FIRSparseRelease_32f(spec);
        }
    }
}

TEST(FirSparse, DelayLineLayoutAndShortCalls) {
    const float tap = 3.0f;
    const int32_t pos = 5;
    // A single tap of 3 at delay 5 gives y[n] = 3 x[n-5]. So y[0] = 3 * x[-5] = 15 and y[1] = 3 *
    // x[-4] = 12, both taken from the line.
    const float line[5] = {1, 2, 3, 4, 5};  // x[-1] .. x[-5]
    DaxoFirSparseSpec* spec = nullptr;
    ASSERT_EQ(DAXOS_FIRSparseInit_32f(&tap, &pos, 1, line, &spec), 0);
    const float src[6] = {10, 20, 30, 40, 50, 60};
    float y[6];
    ASSERT_EQ(DAXOS_FIRSparse_32f(src, y, 2, spec), 0);  // len < D
    EXPECT_EQ(y[0], 15.0f);
    EXPECT_EQ(y[1], 12.0f);
    float d[5];
    ASSERT_EQ(DAXOS_FIRSparseGetDlyLine_32f(spec, d), 0);
    // After two inputs the newest-first line is x[1], x[0], x[-1], x[-2], x[-3], which is 20, 10,
    // 1, 2, 3.
    const float want[5] = {20, 10, 1, 2, 3};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d[i], want[i]);
    // A null line resets the state to zeros, as the Get below confirms.
    ASSERT_EQ(DAXOS_FIRSparseSetDlyLine_32f(spec, nullptr), 0);
    ASSERT_EQ(DAXOS_FIRSparseGetDlyLine_32f(spec, d), 0);
    for (float v : d) EXPECT_EQ(v, 0.0f);
    ASSERT_EQ(DAXOS_FIRSparseSetDlyLine_32f(spec, line), 0);
    // With the line restored, y[4] = 3 * x[-1] = 3 and y[5] = 3 * x[0] = 30.
    ASSERT_EQ(DAXOS_FIRSparse_32f(src, y, 6, spec), 0);
    EXPECT_EQ(y[0], 15.0f);
    EXPECT_EQ(y[4], 3.0f);
    EXPECT_EQ(y[5], 30.0f);
    DAXOS_FIRSparseRelease_32f(spec);

    // Delay 0: y = tap x; a given delay line, Get and Set give 2.
    const int32_t zero = 0;
    EXPECT_EQ(DAXOS_FIRSparseInit_32f(&tap, &zero, 1, line, &spec), DAXO_STS_SIZE_ERR);
    ASSERT_EQ(DAXOS_FIRSparseInit_32f(&tap, &zero, 1, nullptr, &spec), 0);
    ASSERT_EQ(DAXOS_FIRSparse_32f(src, y, 6, spec), 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(y[i], 3.0f * src[i]);
    EXPECT_EQ(DAXOS_FIRSparseGetDlyLine_32f(spec, d), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_FIRSparseSetDlyLine_32f(spec, line), DAXO_STS_SIZE_ERR);
    DAXOS_FIRSparseRelease_32f(spec);

    // 1000 taps, delays up to 5000, 64 samples: all through the buffer.
    const Case c = make_case(1000, 9, 4);
    ASSERT_EQ(DAXOS_FIRSparseInit_32f(c.taps.data(), c.pos.data(), 1000, nullptr, &spec), 0);
    std::vector<float> x(64, 1.0f), out(64);
    ASSERT_EQ(DAXOS_FIRSparse_32f(x.data(), out.data(), 64, spec), 0);
    std::vector<float> hist(c.pos.back(), 0.0f);
    hist.insert(hist.end(), x.begin(), x.end());
    for (int n = 0; n < 64; ++n) ASSERT_TRUE(same_bits(out[n], model(c, hist, c.pos.back() + n)));
    DAXOS_FIRSparseRelease_32f(spec);
}

TEST(FirSparse, Failures) {
    const float taps[2] = {1, 2};
    // A non-null sentinel, so the check below can show that no failed Init writes to it.
    DaxoFirSparseSpec* spec = reinterpret_cast<DaxoFirSparseSpec*>(0x1);
    const int32_t ok[2] = {0, 3};
    EXPECT_EQ(DAXOS_FIRSparseInit_32f(nullptr, ok, 2, nullptr, &spec), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_FIRSparseInit_32f(taps, nullptr, 2, nullptr, &spec), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_FIRSparseInit_32f(taps, ok, 0, nullptr, nullptr), DAXO_STS_SIZE_ERR);  // length before pSpec
    EXPECT_EQ(DAXOS_FIRSparseInit_32f(taps, ok, 2, nullptr, nullptr), DAXO_STS_NULL_PTR_ERR);
    // A repeated delay, a negative delay and a decreasing pair: delays must be non-negative and
    // strictly increasing.
    for (auto bad : {std::vector<int32_t>{3, 3}, {-1, 2}, {2, 1}})
        EXPECT_EQ(DAXOS_FIRSparseInit_32f(taps, bad.data(), 2, nullptr, &spec), DAXO_STS_FIRSPARSE_DELAY_ERR);
    const int32_t far[2] = {0, 268435455};
    // Valid ordered delays, but a last delay this large is refused with an overflow status.
    EXPECT_EQ(DAXOS_FIRSparseInit_32f(taps, far, 2, nullptr, &spec), DAXO_STS_OVERFLOW_ERR);
    EXPECT_EQ(spec, reinterpret_cast<DaxoFirSparseSpec*>(0x1));

    // Delays 0 and 3 make a three-sample delay line, which Init zeroes since none is given.
    ASSERT_EQ(DAXOS_FIRSparseInit_32f(taps, ok, 2, nullptr, &spec), 0);
    const float x[4] = {1, 2, 3, 4};
    Guarded<float> y(4);
    EXPECT_EQ(DAXOS_FIRSparse_32f(nullptr, y.data(), 4, spec), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_FIRSparse_32f(x, nullptr, 4, spec), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_FIRSparse_32f(x, y.data(), 0, spec), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_FIRSparse_32f(x, y.data(), 4, nullptr), DAXO_STS_NULL_PTR_ERR);
    DaxoConvSpec* conv = nullptr;
    ASSERT_EQ(DAXOS_ConvInit_32f(4, 4, DAXO_ALG_DIRECT, &conv), 0);
    // A convolution spec passed as a sparse-FIR spec is caught by its identifier, not by a null
    // check.
    EXPECT_EQ(DAXOS_FIRSparse_32f(x, y.data(), 4, reinterpret_cast<DaxoFirSparseSpec*>(conv)), DAXO_STS_SPEC_ID_ERR);
    DAXOS_ConvRelease_32f(conv);
    // None of the failed calls above wrote any output element.
    EXPECT_TRUE(y.untouched());
    EXPECT_EQ(DAXOS_FIRSparseGetDlyLine_32f(nullptr, y.data()), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_FIRSparseGetDlyLine_32f(spec, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_FIRSparseSetDlyLine_32f(nullptr, x), DAXO_STS_NULL_PTR_ERR);
    // The delay line is untouched by a failed call: still zeros.
    float d[3];
    ASSERT_EQ(DAXOS_FIRSparseGetDlyLine_32f(spec, d), 0);
    for (float v : d) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(DAXOS_FIRSparseRelease_32f(spec), 0);
    // Releasing null is accepted and reports success.
    EXPECT_EQ(DAXOS_FIRSparseRelease_32f(nullptr), 0);
}

}  // namespace
