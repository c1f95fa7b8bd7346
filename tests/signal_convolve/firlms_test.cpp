// LMS adaptive FIR: both variants against a scalar model of the filter's
// summation order and update rule, bit for bit; runs split into calls equal
// one call; the delay line's exchange; tags and failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "daxo_signal.h"
#include "signal_memory/guarded.h"

namespace {

// y over reversed taps t and window w (oldest first): for T >= 8 two 4-lane
// fused accumulators over blocks of 8, added lane by lane and reduced as
// (l0 + l1) + (l2 + l3); then a fused chain over the rest.
float model_y(const std::vector<float>& t, const float* w) {
    // T8 is the largest multiple of 8 not above T. For T = 13 there is one block of 8, then fused
    // steps for j = 8..12. For T = 3 the result is a plain fused chain from +0.
    const int T = int(t.size()), T8 = T / 8 * 8;
    float y = 0.0f;
    if (T8 > 0) {
        float a0[4] = {0, 0, 0, 0}, a1[4] = {0, 0, 0, 0};
        for (int b = 0; b < T8; b += 8)
            for (int l = 0; l < 4; ++l) {
                a0[l] = std::fma(t[b + l], w[b + l], a0[l]);
                a1[l] = std::fma(t[b + 4 + l], w[b + 4 + l], a1[l]);
            }
        float s[4];
        for (int l = 0; l < 4; ++l) s[l] = a0[l] + a1[l];
        // The lanes are reduced pairwise in the same order as lanes_reduce in the correlation
        // model.
        y = (s[0] + s[1]) + (s[2] + s[3]);
    }
    for (int j = T8; j < T; ++j) y = std::fma(t[j], w[j], y);
    return y;
}

// NaN maps to 0, and values at or beyond the int16 limits clamp to them, e.g. 40000.4 gives 32767.
// Clamping happens before rounding, so nearbyint only ever sees values inside the range.
int16_t sat16(float y) {
    if (std::isnan(y)) return 0;
    if (y >= 32767.0f) return 32767;
    if (y <= -32768.0f) return -32768;
    return int16_t(std::nearbyint(y));  // default rounding: nearest, ties to even
}

// The model: natural taps, and the whole history of samples.
template <class S> struct Model {
    // Taps are kept reversed so that t[j] pairs with w[j] in oldest-first order.
    std::vector<float> t;  // reversed
    std::vector<float> hist;
    Model(const std::vector<float>& taps, const std::vector<S>& dly, int idx) {
        const int T = int(taps.size());
        t.assign(taps.rbegin(), taps.rend());
        // idx is reduced into 0..T-1, so idx = -1 with T = 4 gives 3 and idx = T+2 gives 2. The
        // history then starts at dly[k] and wraps round.
        const int k = ((idx % T) + T) % T;
        for (int m = 0; m < T; ++m) hist.push_back(float(dly[(k + m) % T]));
    }
    void run(const std::vector<S>& src, const std::vector<S>& ref, float mu, std::vector<S>& out) {
        const int T = int(t.size());
        const float twoMu = mu + mu;
        for (std::size_t i = 0; i < src.size(); ++i) {
            hist.push_back(float(src[i]));
            // w is the last T history samples, with the newest input last. It is taken afresh
            // after every push_back because the vector may move.
            const float* w = hist.data() + hist.size() - T;
            const float y = model_y(t, w);
            if constexpr (std::is_same_v<S, float>) out.push_back(y);
            else out.push_back(sat16(y));
            // The error uses the unrounded float output even when the stored output is saturated
            // int16. mu + mu equals 2mu exactly.
            const float e = (float(ref[i]) - y) * twoMu;
            // Every tap is updated from the same window after the output is formed, so the new
            // taps affect only later samples.
            for (int j = 0; j < T; ++j) t[j] = std::fma(e, w[j], t[j]);
        }
    }
};

template <class S> struct Lms;
template <> struct Lms<float> {
    static DaxoStatus init(DaxoFirLmsState** p, const float* t, int n, const float* d, int k) { return DAXOS_FIRLMSInit_32f(p, t, n, d, k); }
    static DaxoStatus run(DaxoFirLmsState* s, const float* x, const float* r, float* y, int n, float mu) { return DAXOS_FIRLMS_32f(s, x, r, y, n, mu); }
    static DaxoStatus taps(const DaxoFirLmsState* s, float* t) { return DAXOS_FIRLMSGetTaps_32f(s, t); }
    static DaxoStatus get(const DaxoFirLmsState* s, float* d, int* k) { return DAXOS_FIRLMSGetDlyLine_32f(s, d, k); }
    static DaxoStatus set(DaxoFirLmsState* s, const float* d, int k) { return DAXOS_FIRLMSSetDlyLine_32f(s, d, k); }
    static DaxoStatus release(DaxoFirLmsState* s) { return DAXOS_FIRLMSRelease_32f(s); }
    // 16-bit samples run up to ±3000, and the 16-bit mu is far smaller to match.
    static float sample(std::mt19937& g) { return std::uniform_real_distribution<float>(-1, 1)(g); }
    static constexpr float mu = 0.01f;
};
template <> struct Lms<int16_t> {
    static DaxoStatus init(DaxoFirLmsState** p, const float* t, int n, const int16_t* d, int k) { return DAXOS_FIRLMSInit32f_16s(p, t, n, d, k); }
    static DaxoStatus run(DaxoFirLmsState* s, const int16_t* x, const int16_t* r, int16_t* y, int n, float mu) { return DAXOS_FIRLMS32f_16s(s, x, r, y, n, mu); }
    static DaxoStatus taps(const DaxoFirLmsState* s, float* t) { return DAXOS_FIRLMSGetTaps32f_16s(s, t); }
    static DaxoStatus get(const DaxoFirLmsState* s, int16_t* d, int* k) { return DAXOS_FIRLMSGetDlyLine32f_16s(s, d, k); }
    static DaxoStatus set(DaxoFirLmsState* s, const int16_t* d, int k) { return DAXOS_FIRLMSSetDlyLine32f_16s(s, d, k); }
    static DaxoStatus release(DaxoFirLmsState* s) { return DAXOS_FIRLMSRelease32f_16s(s); }
    static int16_t sample(std::mt19937& g) { return int16_t(std::uniform_int_distribution<int>(-3000, 3000)(g)); }
    static constexpr float mu = 1e-9f;
};

// Bit equality, with any two NaNs also accepted for float.
template <class S> bool same(S a, S b) { return same_bits(a, b) || (std::is_same_v<S, float> && std::isnan(float(a)) && std::isnan(float(b))); }

template <class S> class LmsTyped : public ::testing::Test {};
using Types = ::testing::Types<float, int16_t>;
TYPED_TEST_SUITE(LmsTyped, Types);

// Outputs, taps and the delay line after runs split at various points equal
// the model bit for bit.
TYPED_TEST(LmsTyped, MatchesModelInAnySplit) {
    using S = TypeParam;
    using A = Lms<S>;
    std::mt19937 g(7);
    for (int T : {1, 3, 8, 13, 32, 37}) {
        // The indices 0, 2, -1 and T+2 exercise the wrapping of the delay-line index in both
        // directions.
        for (int idx : {0, 2, -1, T + 2}) {
            std::vector<float> taps(T);
            for (auto& x : taps) x = std::uniform_real_distribution<float>(-0.5f, 0.5f)(g);
            std::vector<S> dly(T), src(150), ref(150);
            for (auto& x : dly) x = A::sample(g);
            for (auto& x : src) x = A::sample(g);
            for (auto& x : ref) x = A::sample(g);
            Model<S> m(taps, dly, idx);
            std::vector<S> want;
            m.run(src, ref, A::mu, want);
            // Each list gives the call lengths in order; a list that runs out leaves the rest to
            // one final call. For T = 8 the second list gives calls of 1, 7, 8, 9 and 7, then 118.
            // T-1 is replaced by 1 when T is 1.
            for (std::vector<int> parts : {std::vector<int>{150}, {1, T - 1 > 0 ? T - 1 : 1, T, T + 1, 7}, {T + 5, 1, 1, 2 * T}}) {
                DaxoFirLmsState* st = nullptr;
                ASSERT_EQ(A::init(&st, taps.data(), T, dly.data(), idx), 0);
                Guarded<S> out(150);
                int at = 0;
                for (std::size_t p = 0; at < 150; ++p) {
                    const int n = p < parts.size() ? std::min(parts[p], 150 - at) : 150 - at;
                    ASSERT_EQ(A::run(st, src.data() + at, ref.data() + at, out.data() + at, n, A::mu), 0);
                    at += n;
                }
                ASSERT_TRUE(out.guards_intact());
                for (int i = 0; i < 150; ++i) ASSERT_TRUE(same(out[i], want[i])) << "T " << T << " idx " << idx << " i " << i;
                std::vector<float> got(T);
                ASSERT_EQ(A::taps(st, got.data()), 0);
                // GetTaps returns the natural order, while the model holds the taps reversed.
                for (int j = 0; j < T; ++j) ASSERT_TRUE(same_bits(got[j], m.t[T - 1 - j])) << "tap " << j;
                std::vector<S> d(T);
                // k is preset to -5 so the check proves that get wrote it. After the runs the
                // index reads 0 and the line holds the last T inputs, oldest first.
                int k = -5;
                ASSERT_EQ(A::get(st, d.data(), &k), 0);
                EXPECT_EQ(k, 0);
                for (int j = 0; j < T; ++j) ASSERT_TRUE(same(d[j], src[150 - T + j]));
                A::release(st);
            }
        }
    }
}

TYPED_TEST(LmsTyped, DelayLineExchangeAndIndex) {
    using S = TypeParam;
    using A = Lms<S>;
    std::mt19937 g(3);
    const int T = 4;
    const float taps[T] = {0.25f, -0.5f, 1.0f, 0.125f};
    DaxoFirLmsState* st = nullptr;
    // A null delay line starts as zeros, and index -1 reads back as 3, i.e. T-1.
    ASSERT_EQ(A::init(&st, taps, T, nullptr, -1), 0);
    std::vector<S> d(T);
    int k = 0;
    ASSERT_EQ(A::get(st, d.data(), &k), 0);
    EXPECT_EQ(k, 3);
    for (S x : d) EXPECT_EQ(x, S(0));
    float t[T];
    ASSERT_EQ(A::taps(st, t), 0);  // unchanged right after Init
    for (int j = 0; j < T; ++j) EXPECT_EQ(t[j], taps[j]);
    const S line[T] = {S(1), S(2), S(3), S(4)};
    ASSERT_EQ(A::set(st, line, 6), 0);
    ASSERT_EQ(A::get(st, d.data(), &k), 0);
    // Index 6 set on a 4-tap line reads back as 2.
    EXPECT_EQ(k, 2);
    for (int j = 0; j < T; ++j) EXPECT_EQ(d[j], line[j]);

    // Set(Get()) restores a state: a detour through another delay line and
    // back continues exactly like an untouched twin.
    DaxoFirLmsState* twin = nullptr;
    // The twin starts directly from line and index 6. st reaches the same state through Get, a Set
    // to another line and a Set back, and the two must then give equal outputs.
    ASSERT_EQ(A::init(&twin, taps, T, line, 6), 0);
    std::vector<S> x(20), r(20);
    for (auto& v : x) v = A::sample(g);
    for (auto& v : r) v = A::sample(g);
    ASSERT_EQ(A::get(st, d.data(), &k), 0);
    const S other[T] = {S(9), S(8), S(7), S(6)};
    ASSERT_EQ(A::set(st, other, 1), 0);
    ASSERT_EQ(A::set(st, d.data(), k), 0);
    std::vector<S> y1(20), y2(20);
    ASSERT_EQ(A::run(st, x.data(), r.data(), y1.data(), 20, A::mu), 0);
    ASSERT_EQ(A::run(twin, x.data(), r.data(), y2.data(), 20, A::mu), 0);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(same(y1[i], y2[i]));
    A::release(st);
    A::release(twin);

    // Taps NULL: zeros; mu 0 keeps them.
    ASSERT_EQ(A::init(&st, nullptr, T, nullptr, 0), 0);
    // Null taps start at zero, and with mu 0 the error factor is 0, so the fused updates leave
    // them at +0.
    ASSERT_EQ(A::run(st, x.data(), r.data(), y1.data(), 20, 0.0f), 0);
    ASSERT_EQ(A::taps(st, t), 0);
    for (float v : t) EXPECT_EQ(v, 0.0f);
    A::release(st);
}

// 16-bit outputs are rounded and saturated (not wrapped); the error uses the
// unrounded output. NaN gives 0.
TEST(Lms16s, SaturatesAndAdaptsOnTheUnroundedOutput) {
    DaxoFirLmsState* st = nullptr;
    // 2.00002 × 20000 ≈ 40000.4 saturates to 32767 and the second sample to -32768. The taps are
    // then followed by hand using the unrounded outputs, so adapting on the saturated values would
    // give a different t3.
    const float tap = 2.00002f;
    ASSERT_EQ(DAXOS_FIRLMSInit32f_16s(&st, &tap, 1, nullptr, 0), 0);
    const int16_t x[3] = {20000, -20000, 3}, ref[3] = {0, 0, 0};
    int16_t y[3];
    const float mu = 1e-12f;
    ASSERT_EQ(DAXOS_FIRLMS32f_16s(st, x, ref, y, 3, mu), 0);
    EXPECT_EQ(y[0], 32767);
    EXPECT_EQ(y[1], -32768);
    const float y0 = tap * 20000.0f;
    const float t1 = std::fma((0.0f - y0) * (mu + mu), 20000.0f, tap);
    const float y1 = t1 * -20000.0f;
    const float t2 = std::fma((0.0f - y1) * (mu + mu), -20000.0f, t1);
    float got;
    ASSERT_EQ(DAXOS_FIRLMSGetTaps32f_16s(st, &got), 0);
    const float t3 = std::fma((0.0f - t2 * 3.0f) * (mu + mu), 3.0f, t2);
    EXPECT_EQ(got, t3);
    EXPECT_EQ(y[2], int16_t(std::nearbyint(t2 * 3.0f)));
    DAXOS_FIRLMSRelease32f_16s(st);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN tap makes the output NaN, which must be stored as 0.
    ASSERT_EQ(DAXOS_FIRLMSInit32f_16s(&st, &nan, 1, nullptr, 0), 0);
    ASSERT_EQ(DAXOS_FIRLMS32f_16s(st, x, ref, y, 1, mu), 0);
    EXPECT_EQ(y[0], 0);
    DAXOS_FIRLMSRelease32f_16s(st);
}

TEST(Lms, FailuresAndTags) {
    // A non-null sentinel lets the check after the failing inits show that none of them wrote st.
    DaxoFirLmsState* st = reinterpret_cast<DaxoFirLmsState*>(0x1);
    EXPECT_EQ(DAXOS_FIRLMSInit_32f(nullptr, nullptr, 4, nullptr, 0), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_FIRLMSInit_32f(&st, nullptr, 0, nullptr, 0), DAXO_STS_FIRLMS_LEN_ERR);
    EXPECT_EQ(DAXOS_FIRLMSInit32f_16s(&st, nullptr, (1 << 26) + 1, nullptr, 0), DAXO_STS_MEM_ALLOC_ERR);
    EXPECT_EQ(st, reinterpret_cast<DaxoFirLmsState*>(0x1));
    EXPECT_EQ(DAXOS_FIRLMSRelease_32f(nullptr), 0);

    DaxoFirLmsState *f = nullptr, *s = nullptr;
    ASSERT_EQ(DAXOS_FIRLMSInit_32f(&f, nullptr, 4, nullptr, 0), 0);
    ASSERT_EQ(DAXOS_FIRLMSInit32f_16s(&s, nullptr, 4, nullptr, 0), 0);
    const float x[4] = {1, 2, 3, 4};
    const int16_t xi[4] = {1, 2, 3, 4};
    Guarded<float> y(4);
    Guarded<int16_t> yi(4);
    float t[4];
    int k;
    EXPECT_EQ(DAXOS_FIRLMS_32f(f, nullptr, x, y.data(), 4, 0.1f), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_FIRLMS_32f(f, x, nullptr, y.data(), 4, 0.1f), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_FIRLMS_32f(f, x, x, nullptr, 4, 0.1f), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_FIRLMS_32f(nullptr, x, x, y.data(), 4, 0.1f), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_FIRLMS_32f(f, x, x, y.data(), 0, 0.1f), DAXO_STS_SIZE_ERR);
    // Each entry point refuses a state made by the other sample type's Init, and also a
    // convolution record.
    EXPECT_EQ(DAXOS_FIRLMS_32f(s, x, x, y.data(), 4, 0.1f), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(DAXOS_FIRLMS32f_16s(f, xi, xi, yi.data(), 4, 0.1f), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(DAXOS_FIRLMSGetTaps_32f(s, t), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(DAXOS_FIRLMSGetTaps32f_16s(f, t), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(DAXOS_FIRLMSGetDlyLine_32f(s, y.data(), &k), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(DAXOS_FIRLMSGetDlyLine32f_16s(f, yi.data(), &k), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(DAXOS_FIRLMSSetDlyLine_32f(s, x, 0), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(DAXOS_FIRLMSSetDlyLine32f_16s(f, xi, 0), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(DAXOS_FIRLMSGetTaps_32f(nullptr, t), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_FIRLMSGetTaps_32f(f, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_FIRLMSGetDlyLine_32f(f, y.data(), nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_FIRLMSSetDlyLine_32f(f, nullptr, 0), DAXO_STS_NULL_PTR_ERR);
    DaxoConvSpec* conv = nullptr;
    ASSERT_EQ(DAXOS_ConvInit_32f(4, 4, DAXO_ALG_DIRECT, &conv), 0);
    EXPECT_EQ(DAXOS_FIRLMS_32f(reinterpret_cast<DaxoFirLmsState*>(conv), x, x, y.data(), 4, 0.1f), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(DAXOS_FIRLMSRelease_32f(reinterpret_cast<DaxoFirLmsState*>(conv)), DAXO_STS_SPEC_ID_ERR);
    DAXOS_ConvRelease_32f(conv);
    EXPECT_TRUE(y.untouched());
    EXPECT_TRUE(yi.untouched());
    // Either Release frees either state.
    EXPECT_EQ(DAXOS_FIRLMSRelease_32f(s), 0);
    EXPECT_EQ(DAXOS_FIRLMSRelease32f_16s(f), 0);
}

}  // namespace
