// Mean and standard deviation: the deviation pass bit-exact against its
// blocked model about the written (or exact) mean.
#include "stats_model.h"

namespace {

using namespace sm;

// Sample deviation about a given mean m: squared deviations are fused in double into two partials
// over whole blocks of B, combined, the tail added one at a time, then divided by n − 1; for n =
// 5, B = 4, elements 0 to 3 alternate partials and element 4 follows.
template <class S> double model_dev(const S* x, idx n, double m, int B) {
    auto f = [&](double& p, idx i) { const double d = double(x[i]) - m; p = std::fma(d, d, p); };
    return std::sqrt(blocked<double>(n, B, 2, f, comb2<double>, f) / double(n - 1));
}

TEST(StdDev, FloatFormsFollowTheirOrder) {
    for (idx n : lengths()) {
        // Length 1 would divide by zero and is a size error.
        if (n < 2) continue;
        int set = 0;
        for (const auto& x : datasets<float>(n, 300 + n)) {
            ++set;
            for (int hint : {0, 1}) {
                float m = -1, s = -1, s2 = -1, mref = -1;
                ASSERT_EQ(DAXOS_MeanStdDev_32f(x.data(), int(n), &m, &s, hint), 0);
                ASSERT_EQ(DAXOS_Mean_32f(x.data(), int(n), &mref, hint), 0);
                EXPECT_SAME(m, mref);
                // The model is taken about the library's own mean, so only the deviation pass is
                // checked here; a non-finite mean must give NaN.
                const float want = std::isfinite(m) ? float(model_dev(x.data(), n, double(m), 4)) : NAN;
                EXPECT_SAME(s, want) << "n=" << n << " set " << set << " hint " << hint;
                ASSERT_EQ(DAXOS_StdDev_32f(x.data(), int(n), &s2, hint), 0);
                EXPECT_SAME(s2, s);
                // The deviation must still equal s, so the first element has to be read as it was
                // before the mean was stored.
                auto y = x;  // the mean written over the source's first element
                ASSERT_EQ(DAXOS_MeanStdDev_32f(y.data(), int(n), &y[0], &s2, hint), 0);
                EXPECT_SAME(y[0], m);
                EXPECT_SAME(s2, s) << "pMean on src[0], n=" << n << " set " << set << " hint " << hint;
            }
        }
        for (const auto& x : datasets<double>(n, 400 + n)) {
            double m = -1, s = -1, s2 = -1, mref = -1;
            ASSERT_EQ(DAXOS_MeanStdDev_64f(x.data(), int(n), &m, &s), 0);
            ASSERT_EQ(DAXOS_Mean_64f(x.data(), int(n), &mref), 0);
            EXPECT_SAME(m, mref);
            EXPECT_SAME(s, std::isfinite(m) ? model_dev(x.data(), n, m, 4) : NAN) << " n=" << n;
            ASSERT_EQ(DAXOS_StdDev_64f(x.data(), int(n), &s2), 0);
            EXPECT_SAME(s2, s);
            auto y = x;
            ASSERT_EQ(DAXOS_MeanStdDev_64f(y.data(), int(n), &y[0], &s2), 0);
            EXPECT_SAME(y[0], m);
            EXPECT_SAME(s2, s) << "pMean on src[0], n=" << n;
        }
    }
}

TEST(StdDev, SixteenBitForms) {
    for (idx n : {2, 3, 7, 8, 9, 15, 16, 17, 40, 1000, 4099}) {
        const auto x = randv<int16_t>(n, 500 + n);
        i128 sum = 0;
        for (auto v : x) sum += v;
        // The mean is exact up to one double division of an exact 128-bit sum.
        const double m = double(sum) / double(n);
        const double s = model_dev(x.data(), n, m, 8);
        for (double scale : scales()) {
            const int k = shift_of(scale);
            // Scales by 2^−k, rounds to nearest with ties to even, and saturates to [lo, hi];
            // below k = −960 the factor can overflow, so only the sign decides.
            auto conv = [&](double v, double lo, double hi) {
                if (k < -960) return v == 0 ? 0.0 : v > 0 ? hi : lo;
                const double y = v * std::ldexp(1.0, -k);
                return y >= hi ? hi : y <= lo ? lo : std::nearbyint(y);
            };
            int16_t a, b; int32_t c, d;
            ASSERT_EQ(DAXOS_MeanStdDev_16s_S(x.data(), int(n), &a, &b, scale), 0);
            EXPECT_EQ(a, conv(m, -32768, 32767)) << n << " " << scale;
            EXPECT_EQ(b, conv(s, -32768, 32767)) << n << " " << scale;
            ASSERT_EQ(DAXOS_MeanStdDev_16s32s_S(x.data(), int(n), &c, &d, scale), 0);
            EXPECT_EQ(c, conv(m, -2147483648.0, 2147483647.0));
            EXPECT_EQ(d, conv(s, -2147483648.0, 2147483647.0));
            int16_t b2; int32_t d2;
            ASSERT_EQ(DAXOS_StdDev_16s_S(x.data(), int(n), &b2, scale), 0);
            ASSERT_EQ(DAXOS_StdDev_16s32s_S(x.data(), int(n), &d2, scale), 0);
            // The deviation-only forms must agree with the combined ones.
            EXPECT_EQ(b2, b);
            EXPECT_EQ(d2, d);
        }
    }
}

TEST(StdDev, StatedCases) {
    const double x[] = {1, 2, 3, 4};
    double m, s;
    ASSERT_EQ(DAXOS_MeanStdDev_64f(x, 4, &m, &s), 0);
    EXPECT_EQ(m, 2.5);
    // Deviations ±1.5 and ±0.5 square to 5 in total; 5/3 has root 1.2909944487358056.
    EXPECT_EQ(s, 1.2909944487358056);
    const int16_t y[] = {1, 2, 3, 4}, z[] = {0, 3};
    int16_t a, b;
    // Mean 2.5 rounds to even, 2, and deviation 1.29 to 1; for {0, 3} mean 1.5 rounds to 2 and
    // √4.5 ≈ 2.12 to 2.
    ASSERT_EQ(DAXOS_MeanStdDev_16s_S(y, 4, &a, &b, 1), 0); EXPECT_EQ(a, 2); EXPECT_EQ(b, 1);
    ASSERT_EQ(DAXOS_MeanStdDev_16s_S(z, 2, &a, &b, 1), 0); EXPECT_EQ(a, 2); EXPECT_EQ(b, 2);
    // k = −1 doubles both: mean 5, deviation 2.58 rounds to 3.
    ASSERT_EQ(DAXOS_MeanStdDev_16s_S(y, 4, &a, &b, 0.5), 0); EXPECT_EQ(a, 5); EXPECT_EQ(b, 3);
    // a non-finite mean gives a NaN deviation, status 0
    const float inf[] = {1, INFINITY};
    float fm, fs;
    ASSERT_EQ(DAXOS_MeanStdDev_32f(inf, 2, &fm, &fs, 0), 0);
    EXPECT_EQ(fm, INFINITY);
    EXPECT_TRUE(std::isnan(fs));
}

TEST(StdDev, CheckOrder) {
    const double x[] = {1, 2, 3, 4, 5};
    double m = 7, s = 7;
    EXPECT_EQ(DAXOS_MeanStdDev_64f(x, 1, &m, &s), DAXO_STS_SIZE_ERR);
    // A null source with length 1 reports the size error, while a null output at length 0 reports
    // the null pointer error.
    EXPECT_EQ(DAXOS_MeanStdDev_64f(nullptr, 1, &m, &s), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_MeanStdDev_64f(nullptr, 5, &m, &s), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_MeanStdDev_64f(x, 5, nullptr, &s), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_MeanStdDev_64f(nullptr, 0, &m, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_StdDev_64f(nullptr, 3, &s), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_StdDev_64f(x, 3, nullptr), DAXO_STS_NULL_PTR_ERR);
    // No failing call writes its outputs.
    EXPECT_EQ(m, 7);
    EXPECT_EQ(s, 7);
    const int16_t y[] = {1, 2};
    int16_t a = 3, b = 3;
    EXPECT_EQ(DAXOS_MeanStdDev_16s_S(y, 1, &a, &b, 1), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_MeanStdDev_16s_S(y, 2, &a, &b, 0), DAXO_STS_SCALE_RANGE_ERR);
    EXPECT_EQ(DAXOS_MeanStdDev_16s_S(y, 2, nullptr, &b, 1), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_StdDev_16s_S(y, 2, nullptr, 1), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
}

}  // namespace
