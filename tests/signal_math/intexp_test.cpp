// The integer exponentials and logarithms: the stated values, the method's
// bias, every position alike, the warnings' order and the exported constants.
#include <bit>
#include <limits>

#include "mathtest.h"

using namespace mathtest;

namespace {

TEST(SignalMathIntExp, Exponentials) {
    // 22 and 100 overflow int32, -1 rounds to 0, and 0 gives exactly 1.
    const int32_t x[6] = {0, 20, 21, 22, -1, 100};
    int32_t d[6];
    // Status 0 is no error.
    ASSERT_EQ(DAXOS_Exp_32s_S(x, d, 6, 1.0), 0);
    EXPECT_EQ(d[0], 1);
    EXPECT_EQ(d[1], int32_t(std::llround(std::exp(20.0L))) - 8);  // the method's stated bias
    EXPECT_EQ(d[2], int32_t(std::llround(std::exp(21.0L))) - 23);
    // e^22 is about 3.58e9, over INT32_MAX, so the result saturates.
    EXPECT_EQ(d[3], INT32_MAX);
    EXPECT_EQ(d[4], 0);
    EXPECT_EQ(d[5], INT32_MAX);
    const int16_t y[2] = {0, 1};
    int16_t e[2];
    // A scale of 2^-14 multiplies by 16384: e^0 gives 16384, and e^1 * 16384 is about 44536, which
    // saturates at 32767.
    ASSERT_EQ(DAXOS_Exp_16s_S(y, e, 2, 0x1p-14), 0);
    EXPECT_EQ(e[0], 16384);
    EXPECT_EQ(e[1], 32767);
    for (int n : lengths()) {
        for (double scale : {0x1p-20, 1.0, 0x1p10}) {
            std::vector<int32_t> a(static_cast<size_t>(n));
            std::vector<int16_t> b(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                a[size_t(i)] = uniform_int<int32_t>(-30, 40);
                b[size_t(i)] = uniform_int<int16_t>(-20, 20);
            }
            Guarded<int32_t> ga(n);
            Guarded<int16_t> gb(n);
            ASSERT_EQ(DAXOS_Exp_32s_S(a.data(), ga.data(), n, scale), 0);
            ASSERT_EQ(DAXOS_Exp_16s_S(b.data(), gb.data(), n, scale), 0);
            // M is 1/scale for the three scales used: 2^20, 1 or 2^-10.
            const long double M = std::ldexp(1.0L, scale == 1.0 ? 0 : (scale < 1 ? 20 : -10));
            for (int i = 0; i < n; ++i) {
                const long double wa = std::exp((long double)a[size_t(i)]) * M;
                // Within half a unit plus 5e-8 relative; near the top only a floor is checked,
                // since the result may saturate or fall just short.
                if (wa < 2147483000.0L) ASSERT_LE(std::fabs(ga[i] - wa), 0.5L + wa * 5e-8L) << a[size_t(i)];
                else ASSERT_GE(ga[i], 2147483000 - 200);
                const long double wb = std::exp((long double)b[size_t(i)]) * M;
                if (wb < 32767) ASSERT_LE(std::fabs(gb[i] - wb), 0.5L + wb * 2e-6L) << b[size_t(i)];
                else ASSERT_EQ(gb[i], 32767);
            }
            ASSERT_TRUE(ga.guards_intact() && gb.guards_intact());
            // The in-place IS form on a copy must give the out-of-place results element for
            // element.
            std::vector<int32_t> ai = a;
            ASSERT_EQ(DAXOS_Exp_32s_IS(ai.data(), n, scale), 0);
            for (int i = 0; i < n; ++i) ASSERT_EQ(ai[size_t(i)], ga[i]);
        }
    }
    Guarded<int32_t> u(2);
    EXPECT_EQ(DAXOS_Exp_32s_S(x, u.data(), 2, 0.0), DAXO_STS_SCALE_RANGE_ERR);
    // A null source with scale 0 reports the pointer, so the null check precedes the scale check.
    EXPECT_EQ(DAXOS_Exp_32s_S(nullptr, u.data(), 2, 0.0), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_Exp_16s_IS(nullptr, 0, NAN), DAXO_STS_NULL_PTR_ERR);
    // Length 0 with scale 0 reports the size, so the order is null, then size, then scale.
    EXPECT_EQ(DAXOS_Exp_32s_S(x, u.data(), 0, 0.0), DAXO_STS_SIZE_ERR);
    EXPECT_TRUE(u.untouched());
}

TEST(SignalMathIntExp, Logarithms) {
    // the last len mod 4 elements form one more group, in which a zero wins
    const int32_t a[3] = {0, -7, 1}, b[3] = {-7, 0, 1}, c[3] = {1, -7, 1};
    int32_t d[3];
    ASSERT_EQ(DAXOS_Ln_32s_S(a, d, 3, 1.0), DAXO_STS_LN_ZERO_ARG_WARN);
    EXPECT_TRUE(d[0] == INT32_MIN && d[1] == INT32_MIN && d[2] == 0);
    ASSERT_EQ(DAXOS_Ln_32s_S(b, d, 3, 1.0), DAXO_STS_LN_ZERO_ARG_WARN);
    ASSERT_EQ(DAXOS_Ln_32s_S(c, d, 3, 1.0), DAXO_STS_LN_NEG_ARG_WARN);
    // the last offending group decides
    std::vector<int32_t> g = {1, 0, 1, 1, 5, -3, 2, 2, 9};
    std::vector<int32_t> o(g.size());
    ASSERT_EQ(DAXOS_Ln_32s_S(g.data(), o.data(), 9, 1.0), DAXO_STS_LN_NEG_ARG_WARN);
    g[8] = 0;
    ASSERT_EQ(DAXOS_Ln_32s_S(g.data(), o.data(), 9, 1.0), DAXO_STS_LN_ZERO_ARG_WARN);
    const int16_t m[1] = {32767};
    int16_t e[1];
    // ln 32767 is about 10.397, which rounds to 10.
    ASSERT_EQ(DAXOS_Ln_16s_S(m, e, 1, 1.0), 0);
    EXPECT_EQ(e[0], 10);
    for (int n : lengths()) {
        for (double scale : {0x1p-20, 0x1p-10, 1.0, 4.0}) {
            // k = log2(scale), so the expected result ln(x) * 2^-k equals ln(x) / scale.
            const int k = scale == 1.0 ? 0 : (scale == 4.0 ? 2 : (scale < 1e-5 ? -20 : -10));
            std::vector<int32_t> x(static_cast<size_t>(n));
            std::vector<int16_t> y(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                x[size_t(i)] = uniform_int<int32_t>(1, INT32_MAX);
                y[size_t(i)] = uniform_int<int16_t>(1, 32767);
            }
            Guarded<int32_t> gx(n);
            Guarded<int16_t> gy(n);
            ASSERT_EQ(DAXOS_Ln_32s_S(x.data(), gx.data(), n, scale), 0);
            ASSERT_EQ(DAXOS_Ln_16s_S(y.data(), gy.data(), n, scale), 0);
            for (int i = 0; i < n; ++i) {
                const long double wx = std::log((long double)x[size_t(i)]) * std::ldexp(1.0L, -k);
                const long double wy = std::log((long double)y[size_t(i)]) * std::ldexp(1.0L, -k);
                // the float result: within one half plus the float spacing of the value
                ASSERT_LE(std::fabs(gx[i] - wx), 0.5L + wx * 0x1p-21L + std::ldexp(1.0L, -k) * 1e-6L) << x[size_t(i)];
                if (wy < 32767) ASSERT_LE(std::fabs(gy[i] - wy), 0.5L + wy * 0x1p-21L) << y[size_t(i)];
                else ASSERT_EQ(gy[i], 32767);
            }
            ASSERT_TRUE(gx.guards_intact() && gy.guards_intact());
        }
    }
    Guarded<int16_t> u(1);
    EXPECT_EQ(DAXOS_Ln_16s_S(m, u.data(), 1, -1.0), DAXO_STS_SCALE_RANGE_ERR);
    EXPECT_EQ(DAXOS_Ln_16s_IS(nullptr, 1, 1.0), DAXO_STS_NULL_PTR_ERR);
    EXPECT_TRUE(u.untouched());
}

// Every position follows one rule: a whole array (blocks) gives what the
// same elements give one at a time, over every 16-bit value and a spread of
// 32-bit ones, at scales that round, saturate and underflow.
template <class T, class F> void same_in_blocks(const std::vector<T>& x, F f, double scale) {
    std::vector<T> whole(x.size()), one(x.size());
    const DaxoStatus st = f(x.data(), whole.data(), int(x.size()), scale);
    // Only the sign of the status is checked, since Ln warns on the zero and negative inputs used
    // here.
    ASSERT_GE(st, 0);
    for (size_t i = 0; i < x.size(); ++i) ASSERT_GE(f(&x[i], &one[i], 1, scale), 0);
    for (size_t i = 0; i < x.size(); ++i) ASSERT_EQ(whole[i], one[i]) << x[i] << " scale " << scale;
}

TEST(SignalMathIntExp, BlocksMatchSingleElements) {
    std::vector<int16_t> all16;
    // All 65536 int16_t values.
    for (int v = -32768; v <= 32767; ++v) all16.push_back(int16_t(v));
    std::vector<int32_t> wide32;
    for (int v = -2200; v <= 2200; ++v) wide32.push_back(v);
    // 1, 4, 13, 40, ... up to INT32_MAX, with each value's negative too, added to the dense range
    // around zero.
    for (int64_t v = 1; v <= INT32_MAX; v = v * 3 + 1) {
        wide32.push_back(int32_t(v));
        wide32.push_back(int32_t(-v));
    }
    wide32.push_back(INT32_MAX);
    wide32.push_back(INT32_MIN);
    // The scales run from 2^-30 to 2^40, so results round, saturate and underflow.
    for (double scale : {0x1p-30, 0x1p-14, 1.0, 0x1p8, 0x1p40}) {
        same_in_blocks(all16, DAXOS_Exp_16s_S, scale);
        same_in_blocks(all16, DAXOS_Ln_16s_S, scale);
        same_in_blocks(wide32, DAXOS_Exp_32s_S, scale);
        same_in_blocks(wide32, DAXOS_Ln_32s_S, scale);
    }
}

TEST(SignalMathIntExp, Constants) {
    // Each exported coefficient must hold exactly these bits.
    EXPECT_EQ(std::bit_cast<uint32_t>(EXP_POLY_A1), 0x40B7AA3Du);
    EXPECT_EQ(std::bit_cast<uint32_t>(EXP_POLY_A2), 0x41C6BB64u);
    EXPECT_EQ(std::bit_cast<uint32_t>(EXP_POLY_A3), 0x428F5AD6u);
    EXPECT_EQ(std::bit_cast<uint32_t>(EXP_POLY_A4), 0x42CED13Au);
    EXPECT_EQ(std::bit_cast<uint64_t>(EXP_POLY64_A0), 0x3FC1B251FAD355AFull);
    EXPECT_EQ(std::bit_cast<uint64_t>(EXP_POLY64_A1), 0x3FEFD3B7B511E5BBull);
    EXPECT_EQ(std::bit_cast<uint64_t>(EXP_POLY64_A2), 0x4016F55AF7352E9Full);
    EXPECT_EQ(std::bit_cast<uint64_t>(EXP_POLY64_A3), 0x4038D76C6C8C1C95ull);
    EXPECT_EQ(std::bit_cast<uint64_t>(EXP_POLY64_A4), 0x4051EB5AB9AE4A11ull);
    EXPECT_EQ(std::bit_cast<uint64_t>(EXP_POLY64_A5), 0x4059DA2747AF3F1Aull);
}

}  // namespace
