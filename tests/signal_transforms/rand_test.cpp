// Uniform and Gaussian generators against a model built on the C library's
// srand48/drand48, value for value, for every type, block and tail; the
// process-wide drand48 stream must not move, and concurrent calls must not
// disturb each other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "daxo_signal.h"
#include "signal_memory/guarded.h"

namespace {

// Truncation toward zero with saturation, NaN to 0 (float types: rounding).
template <class T> T to_elem(long double v) {
    // Goes through double first, so a float result is rounded twice, long double to double and
    // then to float.
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(static_cast<double>(v));
    } else {
        // NaN is caught before trunc because it would fail both saturation tests and reach the
        // cast.
        if (std::isnan(v)) return 0;
        const long double t = std::trunc(v);
        // Saturation happens after truncation: for uint8_t, -3.7 truncates to -3 and gives 0, and
        // 300.9 truncates to 300 and gives 255.
        if (t <= std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
        if (t >= std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
        return static_cast<T>(t);
    }
}

// ---- models on srand48/drand48 ----------------------------------------------------------

template <class T> std::vector<T> uniform_model(T low, T high, unsigned seed, int len) {
    // Each model call reseeds the process-wide stream, so every model vector starts from the seed.
    srand48(seed);
    std::vector<T> out(len);
    // The library's blocking is copied: pairs for double, groups of eight otherwise; blocks and
    // tail use different arithmetic.
    const int B = std::is_same_v<T, double> ? 2 : 8;
    int i = 0;
    if constexpr (std::is_same_v<T, double>) {
        for (; i + B <= len; i += B)
            for (int j = 0; j < B; ++j) out[i + j] = std::fma(high - low, drand48(), low);
        // The tail takes one fresh draw per element in full double precision.
        for (; i < len; ++i) out[i] = std::fma(drand48(), high - low, low);
    } else {
        float diff;
        // The range is formed in int, so reversed bounds give a negative span: {200, 20} yields
        // diff -180, and values run from 200 downward.
        if constexpr (std::is_integral_v<T>) diff = float(int(high) - int(low));
        else diff = high - low;
        for (; i + B <= len; i += B) {
            float u[8];
            // All eight draws of a block are rounded to float before any output; the block fma is
            // then done in float.
            for (int j = 0; j < 8; ++j) u[j] = float(drand48());
            for (int j = 0; j < 8; ++j) out[i + j] = to_elem<T>(std::fma(u[j], diff, float(low)));
        }
        // Unlike the blocks, the draw stays in double here, so the same draw can map to a
        // different element in the tail.
        for (; i < len; ++i) out[i] = to_elem<T>(std::fma(drand48(), double(diff), double(low)));
    }
    return out;
}

// Marsaglia polar rejection: each try uses two draws, and rejections move the stream.
template <class W> void polar(W& x, W& y, W& s) {
    do {
        const W d1 = W(drand48()), d2 = W(drand48());
        x = std::fma(W(2), d1, W(-1));
        y = std::fma(W(2), d2, W(-1));
        s = std::fma(x, x, y * y);
    } while (s >= W(1) || s == W(0));
}

template <class T> std::vector<T> gauss_model(T mean, T sd, unsigned seed, int len) {
    using W = std::conditional_t<std::is_same_v<T, double>, double, float>;
    srand48(seed);
    std::vector<T> out(len);
    // Each polar pair fills two outputs, so a block of 4 (double) or 8 holds 2 or 4 pairs.
    const int B = std::is_same_v<T, double> ? 4 : 8;
    int i = 0;
    for (; i + B <= len; i += B)
        for (int p = 0; p < B / 2; ++p) {
            W x, y, s;
            polar(x, y, s);
            // Multiplying x and y by sqrt(-2 ln s / s) gives two independent standard normal
            // values.
            const W f = std::sqrt(std::log(s) * W(-2) / s);
            out[i + 2 * p] = to_elem<T>(std::fma(x * f, W(sd), W(mean)));
            out[i + 2 * p + 1] = to_elem<T>(std::fma(y * f, W(sd), W(mean)));
        }
    // The tail takes a full pair per element, keeps only x, and drops y.
    for (; i < len; ++i) {
        W x, y, s;
        polar(x, y, s);
        // f is recomputed in double from the float x and s, unlike the block path.
        const double f = std::sqrt(std::log(double(s)) * -2.0 / double(s));
        out[i] = to_elem<T>(std::fma(double(sd), double(x) * f, double(mean)));
    }
    return out;
}

// ---- per-type access ---------------------------------------------------------------------

template <class T> struct R;
// Maps each element type to its suffixed entry points, so the typed tests call one interface.
#define RAND_API(T, S, uinit, ginit)                                                                          \
    template <> struct R<T> {                                                                                 \
        static DaxoStatus uniform_init(DaxoRandState** p, T a, T b, unsigned s) { return uinit; }            \
        static DaxoStatus gauss_init(DaxoRandState** p, T a, T b, unsigned s) { return ginit; }              \
        static DaxoStatus uniform(T* d, int n, const DaxoRandState* st) { return DAXOS_RandUniform_##S(d, n, st); } \
        static DaxoStatus gauss(T* d, int n, const DaxoRandState* st) { return DAXOS_RandGauss_##S(d, n, st); }     \
        static DaxoStatus uniform_release(DaxoRandState* st) { return DAXOS_RandUniformRelease_##S(st); }     \
        static DaxoStatus gauss_release(DaxoRandState* st) { return DAXOS_RandGaussRelease_##S(st); }         \
    };
// The 8u and 16s Inits take (low, high, seed) while 32f and 64f take (seed, low, high); the
// macro's init expressions reorder them so that R<T> always takes (a, b, seed).
RAND_API(uint8_t, 8u, DAXOS_RandUniformInit_8u(p, a, b, s), DAXOS_RandGaussInit_8u(p, a, b, s))
RAND_API(int16_t, 16s, DAXOS_RandUniformInit_16s(p, a, b, s), DAXOS_RandGaussInit_16s(p, a, b, s))
RAND_API(float, 32f, DAXOS_RandUniformInit_32f(p, s, a, b), DAXOS_RandGaussInit_32f(p, s, a, b))
RAND_API(double, 64f, DAXOS_RandUniformInit_64f(p, s, a, b), DAXOS_RandGaussInit_64f(p, s, a, b))
#undef RAND_API

template <class T> bool same_vec(const T* a, const std::vector<T>& b) {
    // Compares bit patterns, so float results must match the model exactly, including the sign of
    // zero.
    return std::memcmp(a, b.data(), b.size() * sizeof(T)) == 0;
}

template <class T> class Rand : public ::testing::Test {};
using Types = ::testing::Types<uint8_t, int16_t, float, double>;
TYPED_TEST_SUITE(Rand, Types);

template <class T> std::vector<std::pair<T, T>> params() {
    // Covers equal bounds, full range, reversed bounds and, for gauss, means near the limit, such
    // as mean 250 with sd 20 saturating at 255.
    if constexpr (std::is_same_v<T, uint8_t>) return {{10, 10}, {0, 255}, {200, 20}, {250, 20}, {5, 20}, {0, 0}};
    else if constexpr (std::is_same_v<T, int16_t>) return {{-32768, 32767}, {100, -100}, {32767, 100}, {-5, 3000}, {7, 0}};
    else return {{T(-1), T(1)}, {T(3.5), T(-2)}, {T(1e3), T(0)}, {T(0.25), T(-7)}, {T(-1e30), T(1e30)}};
}

TYPED_TEST(Rand, EveryValueEqualsTheDrand48Model) {
    using T = TypeParam;
    for (const auto& [a, b] : params<T>()) {
        for (unsigned seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
            // One state serves every length below, which the test can pass only if calls do not
            // advance the state, since every model restarts from the seed.
            DaxoRandState *u = nullptr, *g = nullptr;
            ASSERT_EQ(R<T>::uniform_init(&u, a, b, seed), 0);
            ASSERT_EQ(R<T>::gauss_init(&g, a, b, seed), 0);
            // Lengths 1, 3 and 7 are tail only, 8 and 16 exact blocks, 9, 21 and 30 blocks plus
            // tail, and 1001 long.
            for (int len : {1, 3, 7, 8, 9, 16, 21, 30, 1001}) {
                SCOPED_TRACE(::testing::Message() << "params " << double(a) << ", " << double(b) << " seed " << seed << " len " << len);
                Guarded<T> du(len), dg(len);
                ASSERT_EQ(R<T>::uniform(du.data(), len, u), 0);
                ASSERT_EQ(R<T>::gauss(dg.data(), len, g), 0);
                // The guarded buffers show whether anything outside the len elements was written.
                EXPECT_TRUE(du.guards_intact() && dg.guards_intact());
                EXPECT_TRUE(same_vec(du.data(), uniform_model<T>(a, b, seed, len)));
                EXPECT_TRUE(same_vec(dg.data(), gauss_model<T>(a, b, seed, len)));
            }
            EXPECT_EQ(R<T>::uniform_release(u), 0);
            EXPECT_EQ(R<T>::gauss_release(g), 0);
        }
    }
}

TYPED_TEST(Rand, TheProcessStreamDoesNotMove) {
    using T = TypeParam;
    DaxoRandState* u = nullptr;
    ASSERT_EQ(R<T>::gauss_init(&u, T(1), T(2), 99), 0);
    // Records the second value after seeding 4242.
    srand48(4242);
    drand48();
    const double before = drand48();
    srand48(4242);
    // After reseeding and one draw, the next drand48 equals before only if the library's calls
    // below consume nothing from the process stream.
    drand48();
    std::vector<T> d(100);
    ASSERT_EQ(R<T>::gauss(d.data(), 100, u), 0);
    // A refused call on the wrong generator must leave the stream alone too.
    ASSERT_EQ(R<T>::uniform(d.data(), 100, u), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(drand48(), before);
    EXPECT_EQ(R<T>::gauss_release(u), 0);
}

TYPED_TEST(Rand, StatusesAndTags) {
    using T = TypeParam;
    DaxoRandState *u = nullptr, *g = nullptr;
    EXPECT_EQ(R<T>::uniform_init(nullptr, T(0), T(1), 1), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(R<T>::gauss_init(nullptr, T(0), T(1), 1), DAXO_STS_NULL_PTR_ERR);
    ASSERT_EQ(R<T>::uniform_init(&u, T(0), T(1), 1), 0);
    ASSERT_EQ(R<T>::gauss_init(&g, T(0), T(1), 1), 0);
    Guarded<T> d(8);
    EXPECT_EQ(R<T>::uniform(nullptr, 8, u), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(R<T>::uniform(d.data(), 8, nullptr), DAXO_STS_NULL_PTR_ERR);
    // Zero length is a size error, not a silent no-op.
    EXPECT_EQ(R<T>::uniform(d.data(), 0, u), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(R<T>::gauss(d.data(), -1, g), DAXO_STS_SIZE_ERR);
    // a state of the other generator or another type: 21, nothing written
    EXPECT_EQ(R<T>::uniform(d.data(), 8, g), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(R<T>::gauss(d.data(), 8, u), DAXO_STS_SPEC_ID_ERR);
    DaxoRandState* other = nullptr;
    // The foreign state is always a uniform state of another type: 8u for double, and 64f (seed 1,
    // range 0 to 1) for the rest.
    if constexpr (std::is_same_v<T, double>) ASSERT_EQ(DAXOS_RandUniformInit_8u(&other, 0, 1, 1), 0);
    else ASSERT_EQ(DAXOS_RandUniformInit_64f(&other, 1, 0, 1), 0);
    EXPECT_EQ(R<T>::uniform(d.data(), 8, other), DAXO_STS_SPEC_ID_ERR);
    // No refused call above may have written to d.
    EXPECT_TRUE(d.untouched());
    // Refused releases keep the states, which is why they are released by the right functions
    // below.
    EXPECT_EQ(R<T>::uniform_release(other), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(R<T>::gauss_release(u), DAXO_STS_SPEC_ID_ERR);
    if constexpr (std::is_same_v<T, double>) EXPECT_EQ(DAXOS_RandUniformRelease_8u(other), 0);
    else EXPECT_EQ(DAXOS_RandUniformRelease_64f(other), 0);
    EXPECT_EQ(R<T>::uniform_release(u), 0);
    EXPECT_EQ(R<T>::gauss_release(g), 0);
    // Releasing null succeeds.
    EXPECT_EQ(R<T>::uniform_release(nullptr), 0);
    EXPECT_EQ(R<T>::gauss_release(nullptr), 0);
}

TEST(RandEdges, ExamplesOfTheDefinition) {
    DaxoRandState* s = nullptr;
    ASSERT_EQ(DAXOS_RandUniformInit_32f(&s, 7, -1.0f, 1.0f), 0);
    std::vector<float> a(20), b(30), c(20);
    ASSERT_EQ(DAXOS_RandUniform_32f(a.data(), 20, s), 0);
    ASSERT_EQ(DAXOS_RandUniform_32f(b.data(), 30, s), 0);
    ASSERT_EQ(DAXOS_RandUniform_32f(c.data(), 20, s), 0);
    // a equals c because the state is not advanced by the 20- and 30-element calls.
    EXPECT_EQ(a, c);  // same state, same vector
    // Only the first two blocks of 8 agree; from element 16, a is tail arithmetic while b is still
    // in blocks.
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 16, b.begin()));  // two blocks
    EXPECT_EQ(DAXOS_RandUniformRelease_32f(s), 0);
    // saturation in blocks and tail alike, stdDev 0
    ASSERT_EQ(DAXOS_RandGaussInit_8u(&s, 250, 20, 3), 0);
    std::vector<uint8_t> g(1003);
    ASSERT_EQ(DAXOS_RandGauss_8u(g.data(), 1003, s), 0);
    EXPECT_GT(std::count(g.begin(), g.end(), uint8_t(255)), 300);
    EXPECT_EQ(DAXOS_RandGaussRelease_8u(s), 0);
    // With sd 0, fma(x*f, 0, mean) is exactly the mean in all 3 blocks of 4 and the one tail
    // element.
    ASSERT_EQ(DAXOS_RandGaussInit_64f(&s, 11, 3.25, 0.0), 0);
    std::vector<double> z(13);
    ASSERT_EQ(DAXOS_RandGauss_64f(z.data(), 13, s), 0);
    for (double v : z) EXPECT_EQ(v, 3.25);
    EXPECT_EQ(DAXOS_RandGaussRelease_64f(s), 0);
    // the variance of a long vector approaches sigma^2
    ASSERT_EQ(DAXOS_RandGaussInit_64f(&s, 5, 1.0, 3.0), 0);
    std::vector<double> v(200000);
    ASSERT_EQ(DAXOS_RandGauss_64f(v.data(), int(v.size()), s), 0);
    double m = 0, q = 0;
    for (double x : v) m += x;
    m /= v.size();
    for (double x : v) q += (x - m) * (x - m);
    q /= v.size() - 1;
    // The standard error of the mean is 3/sqrt(200000), about 0.0067, and that of the variance is
    // 9*sqrt(2/199999), about 0.028, so both tolerances are about five standard errors.
    EXPECT_NEAR(m, 1.0, 0.03);
    EXPECT_NEAR(q, 9.0, 0.15);
    EXPECT_EQ(DAXOS_RandGaussRelease_64f(s), 0);
}

// Calls on several threads at once give what each gives alone.
TEST(RandThreads, ConcurrentCallsAreIndependent) {
    DaxoRandState *u = nullptr, *g = nullptr;
    ASSERT_EQ(DAXOS_RandUniformInit_32f(&u, 1, 0.0f, 1.0f), 0);
    ASSERT_EQ(DAXOS_RandGaussInit_16s(&g, 0, 1000, 2), 0);
    // 4099 is 512 blocks of 8 plus a 3-element tail, so both paths run.
    const int n = 4099;
    std::vector<float> ru(n);
    std::vector<int16_t> rg(n);
    // References are computed on one thread before any sharing.
    ASSERT_EQ(DAXOS_RandUniform_32f(ru.data(), n, u), 0);
    ASSERT_EQ(DAXOS_RandGauss_16s(rg.data(), n, g), 0);
    std::vector<std::vector<float>> us(4, std::vector<float>(n));
    std::vector<std::vector<int16_t>> gs(4, std::vector<int16_t>(n));
    std::vector<std::thread> ts;
    for (int t = 0; t < 4; ++t)
        ts.emplace_back([&, t] {
            for (int r = 0; r < 5; ++r) {
                DAXOS_RandUniform_32f(us[t].data(), n, u);
                DAXOS_RandGauss_16s(gs[t].data(), n, g);
            }
        });
    for (auto& t : ts) t.join();
    for (int t = 0; t < 4; ++t) {
        // Checked after join, so each thread's last pass must equal the single-thread result.
        EXPECT_EQ(us[t], ru);
        EXPECT_EQ(gs[t], rg);
    }
    EXPECT_EQ(DAXOS_RandUniformRelease_32f(u), 0);
    EXPECT_EQ(DAXOS_RandGaussRelease_16s(g), 0);
}

}  // namespace
