// Normalisation: the two evaluation orders of the float forms bit for bit
// (switching at 64 / 128 elements), the fused double forms, and the scaled
// 16-bit forms through nearbyint of the working-precision value.
#include "harness.h"

using namespace harness;

namespace {

// Lengths 1 to 70 cover every short length and the 64-element switch of the real float form; 126
// to 129 straddle the 128 switch of the complex float form; 4099 adds one long vector.
template <class T> std::vector<int> norm_lengths() {
    std::vector<int> l;
    for (int n = 1; n <= 70; ++n) l.push_back(n);
    for (int n : {126, 127, 128, 129, 4099}) l.push_back(n);
    return l;
}

// Both orders multiply by the reciprocal r = 1/div instead of dividing each element. The plain
// order rounds x - sub and then the product; the fused order rounds c = -(sub/div) once and x*r +
// c once in the fma, so the two can differ in the last bit.
template <class T> T part_rule(T x, T sub, T div, bool fused) {
    const T r = T(1) / div, c = -(sub / div);
    return fused ? std::fma(x, r, c) : (x - sub) * r;
}

// fuse_from is the first length expected to use the fused order; 1 means every length is fused.
template <class T> void check_real(DaxoStatus (*fn)(const T*, T*, int, T, T), DaxoStatus (*fn_i)(T*, int, T, T), int fuse_from) {
    Rng g(sizeof(T) * 31);
    for (int len : norm_lengths<T>()) {
        const auto a = random_vector<T>(g, len);
        T sub = random<T>(g), div = random<T>(g);
        // A zero divisor is the error case checked below, so a random zero is replaced.
        if (div == 0) div = T(3);
        Guarded<T> d(len);
        ASSERT_EQ(fn(a.data(), d.data(), len, sub, div), 0);
        compare("Normalize real", "", d.data(), len, 1.0, [&](int i) { return part_rule(a[i], sub, div, len >= fuse_from); });
        // The in-place form runs on a copy and must match the out-of-place result bit for bit, so
        // both forms must pick the same order at each length.
        std::vector<T> io = a;
        ASSERT_EQ(fn_i(io.data(), len, sub, div), 0);
        for (int i = 0; i < len; ++i) ASSERT_TRUE(same(io[i], d.v[i]));
        EXPECT_TRUE(d.guard_intact());
    }
    // Status 1 is a null pointer, 2 a length below 1, 3 a zero divisor, with -0 counted as zero;
    // the last check shows failed calls leave the destination untouched.
    T x[2] = {1, 2}, y[2] = {7, 7};
    EXPECT_EQ(fn(nullptr, y, 2, 0, 0), 1);
    EXPECT_EQ(fn(x, y, 0, 0, 0), 2);
    EXPECT_EQ(fn(x, y, 2, 1, -T(0)), 3);
    EXPECT_EQ(fn_i(y, 2, 1, T(0)), 3);
    EXPECT_TRUE(y[0] == 7 && y[1] == 7);
}

template <class C, class P> void check_complex(DaxoStatus (*fn)(const C*, C*, int, C, P), DaxoStatus (*fn_i)(C*, int, C, P), int fuse_from) {
    Rng g(sizeof(C) * 17);
    for (int len : norm_lengths<C>()) {
        const auto a = random_vector<C>(g, len);
        const C sub = random<C>(g);
        P div = random<P>(g);
        if (div == 0) div = P(3);
        Guarded<C> d(len);
        ASSERT_EQ(fn(a.data(), d.data(), len, sub, div), 0);
        compare("Normalize complex", "", d.data(), len, 1.0, [&](int i) {
            const bool f = len >= fuse_from;
            return C{part_rule(a[i].re, sub.re, div, f), part_rule(a[i].im, sub.im, div, f)};
        });
        std::vector<C> io = a;
        ASSERT_EQ(fn_i(io.data(), len, sub, div), 0);
        for (int i = 0; i < len; ++i) ASSERT_TRUE(same(io[i], d.v[i]));
        EXPECT_TRUE(d.guard_intact());
    }
    C x[1] = {{1, 2}}, y[1] = {{7, 7}};
    EXPECT_EQ(fn(x, nullptr, 1, C{}, 0), 1);
    EXPECT_EQ(fn(x, y, -1, C{}, 0), 2);
    EXPECT_EQ(fn(x, y, 1, C{}, -P(0)), 3);
    EXPECT_TRUE(y[0].re == 7);
}

TEST(SignalNormalize, FloatOrders) {
    check_real<float>(DAXOS_Normalize_32f, DAXOS_Normalize_32f_I, 64);
    check_real<double>(DAXOS_Normalize_64f, DAXOS_Normalize_64f_I, 1);
    check_complex<Daxo32fc, float>(DAXOS_Normalize_32fc, DAXOS_Normalize_32fc_I, 128);
    check_complex<Daxo64fc, double>(DAXOS_Normalize_64fc, DAXOS_Normalize_64fc_I, 1);
}

// Every element gets the same input, so all results of one call must agree: the order depends on
// length alone. With 0.7, 0.1 and 3 the two orders differ in the last bit, 63 taking the plain
// order and 64 the fused one.
TEST(SignalNormalize, LengthDecidesTheOrder) {
    for (int len : {63, 64}) {
        std::vector<float> a(len, 0.7f), d(len);
        ASSERT_EQ(DAXOS_Normalize_32f(a.data(), d.data(), len, 0.1f, 3.0f), 0);
        uint32_t bits;
        std::memcpy(&bits, &d[len - 1], 4);
        if (len == 64) EXPECT_EQ(bits, 0x3E4CCCCDu);
        else EXPECT_EQ(bits, 0x3E4CCCCCu);
        for (float x : d) EXPECT_EQ(x, d[0]);
    }
    // An infinite divisor is not an error: r is 0 and c is -0, so every finite element, 3e300
    // included, becomes zero.
    std::vector<double> b = {1, -2, 3e300}, e(3);
    ASSERT_EQ(DAXOS_Normalize_64f(b.data(), e.data(), 3, 0, HUGE_VAL), 0);
    for (double x : e) EXPECT_EQ(x, 0);
}

// 16s: M * fma(x, R, C) in float; 16sc: fma(x, Q, -(vSub Q)) in double.
int16_t norm16s_model(int16_t x, int16_t sub, int div, int k) {
    const float d = float(div), r = 1.0f / d, c = -(float(sub) / d);
    // The float multiplier 2^-k is 0 from k = 150 and infinity from k = -128, the bounds
    // ScaleRule.Multipliers expects of scale_mul_f32; an infinite multiplier times a zero part
    // gives NaN, which becomes 0.
    const float m = k >= 150 ? 0.0f : k <= -128 ? HUGE_VALF : float(std::ldexp(1.0, -k));
    const double v = double(m * std::fma(float(x), r, c));
    if (std::isnan(v)) return 0;
    if (v >= 32767) return 32767;
    if (v <= -32768) return -32768;
    return int16_t(std::nearbyint(v));
}
int16_t norm16sc_part(int16_t x, int16_t sub, int div, int k) {
    // k is held at -1000 or above so q stays finite: at k = -1060 an infinite q would make -(0 *
    // q) NaN and turn every part into 0, while the test below expects non-zero parts to saturate
    // and zero parts to stay 0.
    const double q = std::ldexp(1.0, -std::max(k, -1000)) / double(div);
    const double v = std::fma(double(x), q, -(double(sub) * q));
    if (std::isnan(v)) return 0;
    if (v >= 32767) return 32767;
    if (v <= -32768) return -32768;
    return int16_t(std::nearbyint(v));
}

TEST(SignalNormalize, Scaled) {
    Rng g(1616);
    for (std::size_t si = 0; si < scales().size(); ++si) {
        const double scale = scales()[si];
        const int k = shift_of(scale);
        for (int len : lengths_for(si)) {
            const auto a = random_vector<int16_t>(g, len);
            const auto c = random_vector<Daxo16sc>(g, len);
            const int16_t sub = random<int16_t>(g);
            const Daxo16sc csub = random<Daxo16sc>(g);
            // An arithmetic right shift of a random 32-bit value by 0 to 30 bits spreads divisor
            // magnitudes over the whole int range, signs included; a zero draw becomes -7.
            int div = int(int32_t(g())) >> int(g() % 31);
            if (div == 0) div = -7;
            Guarded<int16_t> d(len);
            Guarded<Daxo16sc> e(len);
            ASSERT_EQ(DAXOS_Normalize_16s_S(a.data(), d.data(), len, sub, div, scale), 0);
            ASSERT_EQ(DAXOS_Normalize_16sc_S(c.data(), e.data(), len, csub, div, scale), 0);
            compare("Normalize_16s_S", "", d.data(), len, scale, [&](int i) { return norm16s_model(a[i], sub, div, k); });
            compare("Normalize_16sc_S", "", e.data(), len, scale, [&](int i) {
                return Daxo16sc{norm16sc_part(c[i].re, csub.re, div, k), norm16sc_part(c[i].im, csub.im, div, k)};
            });
            std::vector<int16_t> io = a;
            std::vector<Daxo16sc> ioc = c;
            ASSERT_EQ(DAXOS_Normalize_16s_IS(io.data(), len, sub, div, scale), 0);
            ASSERT_EQ(DAXOS_Normalize_16sc_IS(ioc.data(), len, csub, div, scale), 0);
            for (int i = 0; i < len; ++i) ASSERT_TRUE(io[i] == d.v[i] && same(ioc[i], e.v[i]));
            EXPECT_TRUE(d.guard_intact() && e.guard_intact());
        }
    }
    // At scale 1 and divisor 2, r = 0.5 and c = -50: 103 gives 1.5 and 105 gives 2.5, both
    // rounding to the even 2, and -32768 gives exactly -16434.
    const int16_t x[3] = {103, 105, -32768};
    int16_t d[3];
    ASSERT_EQ(DAXOS_Normalize_16s_S(x, d, 3, 100, 2, 1.0), 0);
    EXPECT_TRUE(d[0] == 2 && d[1] == 2 && d[2] == -16434);
    const int16_t m = 32767;
    // Scale 0.5 gives k = -1 and multiplier 2: (32767*0.5 - 50)*2 = 32667.
    ASSERT_EQ(DAXOS_Normalize_16s_S(&m, d, 1, 100, 2, 0.5), 0);
    EXPECT_EQ(d[0], 32667);
    const Daxo16sc z{3, 3};
    Daxo16sc w;
    // q = -0.5: re is 3*(-0.5) - 1*(-0.5) = -1 and im is -1.5 - 0.5 = -2.
    ASSERT_EQ(DAXOS_Normalize_16sc_S(&z, &w, 1, Daxo16sc{1, -1}, -2, 1.0), 0);
    EXPECT_TRUE(w.re == -1 && w.im == -2);
    // a zero subtrahend at the smallest scales: non-zero results saturate, zero stays zero
    const Daxo16sc y[2] = {{0, 5}, {-3, 0}};
    Daxo16sc v[2];
    ASSERT_EQ(DAXOS_Normalize_16sc_S(y, v, 2, Daxo16sc{0, 0}, 1, 0x1p-1060), 0);
    EXPECT_TRUE(v[0].re == 0 && v[0].im == 32767 && v[1].re == -32768 && v[1].im == 0);
    // checks: the divisor before the scale
    int16_t io[2] = {7, 7};
    // The order of checks: a zero length (2) before the divisor (3) before the scale (20 for the
    // 0.0 scale here); a null destination (1) also wins over a zero divisor, and a NaN scale loses
    // to one.
    EXPECT_EQ(DAXOS_Normalize_16s_IS(io, 2, 0, 1, 0.0), 20);
    EXPECT_EQ(DAXOS_Normalize_16s_IS(io, 2, 0, 0, 0.0), 3);
    EXPECT_EQ(DAXOS_Normalize_16s_IS(io, 0, 0, 0, 0.0), 2);
    EXPECT_EQ(DAXOS_Normalize_16sc_S(&z, nullptr, 1, z, 0, 0.0), 1);
    EXPECT_EQ(DAXOS_Normalize_16sc_IS(&w, 1, z, 0, std::numeric_limits<double>::quiet_NaN()), 3);
    EXPECT_TRUE(io[0] == 7 && io[1] == 7);
}

} // namespace
