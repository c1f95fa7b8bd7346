// Thresholds and inverse thresholds against plain models: comparisons
// written out element by element, the signed-zero and NaN rules of max/min
// spelled out, long-double references for the complex magnitudes.
#include "harness.h"

using namespace harness;

namespace {

// Tests the threshold family against plain scalar models. run_rule draws reproducible inputs per
// rule and level, biases them toward the level, its negation and negative zero, runs the
// out-of-place and in-place forms, and compares every element with the model. The two macros
// expand run_rule over each element type and every level from levels(). Hand-worked cases pin
// exact values and status codes. The complex clamp and inverse tests use long-double references
// with a one-unit float tolerance from near_f. The status test fixes which check wins when several
// inputs are bad.
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();

// ---- models ---------------------------------------------------------------------

// LT: the larger of x and level, GT: the smaller; a NaN gives NaN; among
// zeros +0 is the larger.
template <class T> T lt_model(T x, T l) {
    // Zeros compare equal, so x < l alone would keep x's sign. Here x = -0 and l = +0 give +0,
    // because only two negative zeros give -0.
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(x) || std::isnan(l)) return std::numeric_limits<T>::quiet_NaN();
        if (x == 0 && l == 0) return (std::signbit(x) && std::signbit(l)) ? -T(0) : T(0);
    }
    return x < l ? l : x;
}
template <class T> T gt_model(T x, T l) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(x) || std::isnan(l)) return std::numeric_limits<T>::quiet_NaN();
        // This is the mirror of lt_model: any negative zero among the two makes the result -0, so
        // x = +0 and l = -0 give -0.
        if (x == 0 && l == 0) return (std::signbit(x) || std::signbit(l)) ? -T(0) : T(0);
    }
    return x > l ? l : x;
}
// Widening before fabs keeps the most negative integers representable. For int32_t, INT32_MIN
// gives 2147483648 rather than overflowing.
template <class T> long double mag(T x) { return std::fabs((long double)x); } // exact for every type here
template <class T> T lt_abs_model(T x, T l) {
    if constexpr (std::is_floating_point_v<T>)
        if (std::isnan(x)) return -l;
    // A replacement takes the sign of x, and zeros go to +l because x >= 0 holds for both -0.0 and
    // +0. For x = -50 and l = 100: 50 is below 100, so the result is -100. For x = -32768 the
    // magnitude 32768 passes, so x is kept.
    return !(mag(x) >= (long double)l) ? (x >= 0 ? l : T(-l)) : x; // "not at least the level": a NaN level replaces
}
template <class T> T gt_abs_model(T x, T l) {
    if constexpr (std::is_floating_point_v<T>)
        if (std::isnan(x)) return -l;
    // GTAbs replaces elements above the level with the level carrying x's sign. Example: INT32_MIN
    // with l = 100 has magnitude 2147483648 > 100, so it gives -100.
    return !((long double)l >= mag(x)) ? (x >= 0 ? l : T(-l)) : x;
}
template <class T> T lt_absval_model(T x, T l, T v) {
    long double m = mag(x);
    if constexpr (std::is_integral_v<T>) m = std::min(m, (long double)std::numeric_limits<T>::max());
    // A negative level is below every magnitude, so nothing is replaced. With l = -5 the element
    // -32766 survives, as WorkedValues checks.
    return m < (long double)l ? v : x;
}

// ---- a runner for one-array rules ----------------------------------------------------

template <class T> std::vector<T> threshold_input(Rng& g, int len, T level) {
    auto v = random_vector<T>(g, len);
    for (auto& x : v) {
        // Each of the eight residues has probability one in eight. Residues 0 to 2 plant the
        // special values, and the rest keep the random draw.
        const auto r = g() % 8;
        if (r == 0) x = level; // equal to the level: never replaced
        if constexpr (std::is_integral_v<T>) {
            // Negating in the unsigned type avoids signed overflow when level is the type's
            // minimum. For int16_t, -32768 becomes 32768 unsigned and converts back to -32768.
            if (r == 1) x = T(std::make_unsigned_t<T>(0) - std::make_unsigned_t<T>(level)); // -level, wrapping
        } else {
            if (r == 1) x = -level;
            // Negative zeros occur only for floating types, where they reach the signed-zero
            // branches of lt_model and gt_model.
            if (r == 2) x = -T(0);
        }
    }
    return v;
}

// out(src, dst, len) and in(srcDst, len) against model(x), for lengths 1 ... 70
// and one long vector.
template <class T, class Out, class In, class Model>
void run_rule(const std::string& name, T level, Out out, In in, Model model) {
    // Mixing a hash of the level's text into the name seed gives each (rule, level) pair its own
    // repeatable stream.
    Rng g(seed_of(name.c_str()) ^ std::hash<std::string>{}(str(level)));
    std::vector<int> lens;
    for (int n = 1; n <= 70; ++n) lens.push_back(n);
    // Every length from 1 to 70 is followed by one long, odd-sized vector.
    lens.push_back(4099);
    for (int len : lens) {
        const auto a = threshold_input<T>(g, len, level);
        Guarded<T> d(len), io(len);
        // Both forms start from the same input copy and are judged against the same model value,
        // so they must also agree with each other.
        std::copy(a.begin(), a.end(), io.v.begin());
        ASSERT_EQ(out(a.data(), d.data(), len), 0) << name;
        ASSERT_EQ(in(io.data(), len), 0) << name;
        for (int i = 0; i < len; ++i) {
            const T want = model(a[i]);
            if (!same(d.v[i], want) || !same(io.v[i], want)) {
                ADD_FAILURE() << name << " level " << str(level) << " len " << len << " element " << i << ": " << str(a[i])
                              << " -> " << str(d.v[i]) << " / in place " << str(io.v[i]) << ", want " << str(want);
                // Only the first mismatch per length is reported, which keeps a systematic error
                // to one message per length.
                break;
            }
        }
        // Checked once per length after the comparison, for both the out-of-place and the in-place
        // buffers.
        EXPECT_TRUE(d.guard_intact() && io.guard_intact()) << name;
    }
}

template <class T> std::vector<T> levels() {
    // Floating levels cover both zeros, an infinity and NaN. Integer levels include the type's
    // maximum and minimum, so the minimum exercises the wrapping -level input.
    if constexpr (std::is_floating_point_v<T>)
        return {T(0), -T(0), T(1.5), T(-2), T(1e-30), std::numeric_limits<T>::infinity(), std::numeric_limits<T>::quiet_NaN()};
    else
        return {T(0), T(5), T(-3), T(100), std::numeric_limits<T>::max(), std::numeric_limits<T>::min()};
}

// Runs every real rule for one type and one level. The replacement value is 7. LTValGTVal uses the
// same level as its lower and upper bounds, with 9 as the upper replacement, so only elements
// exactly equal to the level are kept.
#define DAXO_THR_TYPE(T, S)                                                                                             \
    for (T l : levels<T>()) {                                                                                           \
        const T v = T(7);                                                                                               \
        run_rule<T>("LT_" #S, l, [&](const T* s, T* d, int n) { return DAXOS_Threshold_LT_##S(s, d, n, l); },           \
                    [&](T* p, int n) { return DAXOS_Threshold_LT_##S##_I(p, n, l); }, [&](T x) { return lt_model(x, l); }); \
        run_rule<T>("GT_" #S, l, [&](const T* s, T* d, int n) { return DAXOS_Threshold_GT_##S(s, d, n, l); },           \
                    [&](T* p, int n) { return DAXOS_Threshold_GT_##S##_I(p, n, l); }, [&](T x) { return gt_model(x, l); }); \
        run_rule<T>("LTAbsVal_" #S, l, [&](const T* s, T* d, int n) { return DAXOS_Threshold_LTAbsVal_##S(s, d, n, l, v); }, \
                    [&](T* p, int n) { return DAXOS_Threshold_LTAbsVal_##S##_I(p, n, l, v); },                         \
                    [&](T x) { return lt_absval_model(x, l, v); });                                                     \
        run_rule<T>("LTValGTVal_" #S, l,                                                                                 \
                    [&](const T* s, T* d, int n) { return DAXOS_Threshold_LTValGTVal_##S(s, d, n, l, v, l, T(9)); },   \
                    [&](T* p, int n) { return DAXOS_Threshold_LTValGTVal_##S##_I(p, n, l, v, l, T(9)); },              \
                    [&](T x) { return x < l ? v : x > l ? T(9) : x; });                                                 \
        if (!(l < 0)) {                                                                                                 \
            run_rule<T>("LTAbs_" #S, l, [&](const T* s, T* d, int n) { return DAXOS_Threshold_LTAbs_##S(s, d, n, l); }, \
                        [&](T* p, int n) { return DAXOS_Threshold_LTAbs_##S##_I(p, n, l); },                           \
                        [&](T x) { return lt_abs_model(x, l); });                                                       \
            run_rule<T>("GTAbs_" #S, l, [&](const T* s, T* d, int n) { return DAXOS_Threshold_GTAbs_##S(s, d, n, l); }, \
                        [&](T* p, int n) { return DAXOS_Threshold_GTAbs_##S##_I(p, n, l); },                           \
                        [&](T x) { return gt_abs_model(x, l); });                                                       \
        }                                                                                                               \
    }

TEST(SignalThreshold, RealRules16s) { DAXO_THR_TYPE(int16_t, 16s) }
TEST(SignalThreshold, RealRules32s) { DAXO_THR_TYPE(int32_t, 32s) }
TEST(SignalThreshold, RealRules32f) { DAXO_THR_TYPE(float, 32f) }
TEST(SignalThreshold, RealRules64f) { DAXO_THR_TYPE(double, 64f) }
#undef DAXO_THR_TYPE

// LTVal and GTVal use -7 as the replacement value. The generic DAXOS_Threshold_##S entry is driven
// with op 0 and op 4, and its results must equal the LT and GT models respectively.
#define DAXO_THR_VAL(T, S)                                                                                              \
    for (T l : levels<T>()) {                                                                                           \
        const T v = T(-7);                                                                                              \
        run_rule<T>("LTVal_" #S, l, [&](const T* s, T* d, int n) { return DAXOS_Threshold_LTVal_##S(s, d, n, l, v); },  \
                    [&](T* p, int n) { return DAXOS_Threshold_LTVal_##S##_I(p, n, l, v); }, [&](T x) { return x < l ? v : x; }); \
        run_rule<T>("GTVal_" #S, l, [&](const T* s, T* d, int n) { return DAXOS_Threshold_GTVal_##S(s, d, n, l, v); },  \
                    [&](T* p, int n) { return DAXOS_Threshold_GTVal_##S##_I(p, n, l, v); }, [&](T x) { return x > l ? v : x; }); \
        run_rule<T>("dispatch LT " #S, l, [&](const T* s, T* d, int n) { return DAXOS_Threshold_##S(s, d, n, l, 0); },   \
                    [&](T* p, int n) { return DAXOS_Threshold_##S##_I(p, n, l, 0); }, [&](T x) { return lt_model(x, l); }); \
        run_rule<T>("dispatch GT " #S, l, [&](const T* s, T* d, int n) { return DAXOS_Threshold_##S(s, d, n, l, 4); },   \
                    [&](T* p, int n) { return DAXOS_Threshold_##S##_I(p, n, l, 4); }, [&](T x) { return gt_model(x, l); }); \
    }

// Only the 16s, 32f and 64f types are expanded here.
TEST(SignalThreshold, ValuesAndDispatch) {
    DAXO_THR_VAL(int16_t, 16s)
    DAXO_THR_VAL(float, 32f)
    DAXO_THR_VAL(double, 64f)
}
#undef DAXO_THR_VAL

TEST(SignalThreshold, WorkedValues) {
    int32_t s32[3] = {4, 5, 6}, d32[3];
    // At level 5, the 4 is raised to 5, and 5 and 6 are unchanged.
    ASSERT_EQ(DAXOS_Threshold_LT_32s(s32, d32, 3, 5), 0);
    EXPECT_TRUE(d32[0] == 5 && d32[1] == 5 && d32[2] == 6);
    int16_t s16[3] = {-2, -3, -32768}, d16[3];
    // At level -3, the -2 is lowered to -3, and -32768 is already below the level, so it stays.
    ASSERT_EQ(DAXOS_Threshold_GT_16s(s16, d16, 3, -3), 0);
    EXPECT_TRUE(d16[0] == -3 && d16[1] == -3 && d16[2] == -32768);
    float f[3] = {0.5f, 1, 2}, g[3];
    // With both bounds at 1, 0.5 becomes -1, the 1 is kept, and 2 becomes 9.
    ASSERT_EQ(DAXOS_Threshold_LTValGTVal_32f(f, g, 3, 1, -1, 1, 9), 0);
    EXPECT_TRUE(g[0] == -1 && g[1] == 1 && g[2] == 9);
    // A lower level of 2 above an upper level of 1 gives status 5.
    EXPECT_EQ(DAXOS_Threshold_LTValGTVal_32f(f, g, 3, 2, -1, 1, 9), 5);
    int16_t a[5] = {50, -50, 0, -32768, 150}, b[5];
    // The 0 becomes +100 and -32768 stays, since its magnitude 32768 reaches the level.
    ASSERT_EQ(DAXOS_Threshold_LTAbs_16s(a, b, 5, 100), 0);
    EXPECT_TRUE(b[0] == 100 && b[1] == -100 && b[2] == 100 && b[3] == -32768 && b[4] == 150);
    // A negative level gives status 6.
    EXPECT_EQ(DAXOS_Threshold_LTAbs_16s(a, b, 5, -1), 6);
    int32_t c[4] = {150, -150, INT32_MIN, 100}, e[4];
    ASSERT_EQ(DAXOS_Threshold_GTAbs_32s(c, e, 4, 100), 0);
    EXPECT_TRUE(e[0] == 100 && e[1] == -100 && e[2] == -100 && e[3] == 100);
    float h[3] = {kNaNf, -0.0f, -0.5f}, k[3];
    // The NaN becomes -1, -0.0 becomes +1, and -0.5 becomes -1.
    ASSERT_EQ(DAXOS_Threshold_LTAbs_32f(h, k, 3, 1), 0);
    EXPECT_TRUE(k[0] == -1 && k[1] == 1 && k[2] == -1);
    int16_t m[2] = {-32768, -32766}, n[2];
    // At level 32767 only -32766, whose magnitude is below the level, is replaced by 7.
    ASSERT_EQ(DAXOS_Threshold_LTAbsVal_16s(m, n, 2, 32767, 7), 0);
    EXPECT_TRUE(n[0] == -32768 && n[1] == 7);
    // Unlike LTAbs, a negative level here returns status 0 and replaces nothing.
    ASSERT_EQ(DAXOS_Threshold_LTAbsVal_16s(m, n, 2, -5, 7), 0);
    EXPECT_TRUE(n[0] == -32768 && n[1] == -32766);
    // a NaN level: NaN in every position, in place or not
    for (int len : {1, 3, 4, 5, 9}) {
        std::vector<float> x(len, 1.0f), y(len);
        ASSERT_EQ(DAXOS_Threshold_LT_32f(x.data(), y.data(), len, kNaNf), 0);
        for (float v : y) EXPECT_TRUE(std::isnan(v));
        x.assign(len, -0.0f);
        // A -0.0 element at level +0 must come back as +0, matching lt_model.
        ASSERT_EQ(DAXOS_Threshold_LT_32f_I(x.data(), len, 0.0f), 0);
        for (float v : x) EXPECT_TRUE(v == 0 && !std::signbit(v));
    }
}

// ---- complex --------------------------------------------------------------------------

// |got - want| within `ulps` units in the last place of float want.
bool near_f(float got, long double want, double ulps = 1.0) {
    // NaN matches only NaN, on either side.
    if (std::isnan(got) || std::isnan(double(want))) return std::isnan(got) && std::isnan(double(want));
    // A wanted value at least about one float unit above FLT_MAX accepts only an infinity of the
    // same sign.
    if (std::fabs(want) >= (long double)std::numeric_limits<float>::max() * (1 + 0x1p-24L)) return std::isinf(got) && (got > 0) == (want > 0);
    int e;
    std::frexp(double(std::fabs(want)), &e);
    // frexp writes want as f times 2^e with f in [0.5, 1), so one float unit is 2^(e-24). For 0.6,
    // e = 0 and the unit is 2^-24. The floor at denorm_min covers wanted values in the subnormal
    // range.
    const long double ulp = std::max(std::ldexp((long double)1, e - 24), (long double)std::numeric_limits<float>::denorm_min());
    return std::fabs((long double)got - want) <= ulps * ulp;
}

Daxo32fc rand_c(Rng& g) {
    std::uniform_real_distribution<double> u(-2, 2);
    // About one draw in ten is exactly zero. One is huge, one is tiny, one has a -0.0 real part,
    // and the remaining six have parts between 2^-3 and 2^2 in magnitude.
    const int r = int(g() % 10);
    if (r == 0) return {0, 0};
    if (r == 1) return {float(std::ldexp(u(g), 60 + int(g() % 60))), float(std::ldexp(u(g), 60 + int(g() % 60)))}; // |z|^2 beyond float
    // Exponents -140 to -101 put the parts near and below the smallest normal float, where the
    // squares underflow.
    if (r == 2) return {float(std::ldexp(u(g), -140 + int(g() % 40))), float(std::ldexp(u(g), -140 + int(g() % 40)))};
    if (r == 3) return {-0.0f, float(u(g))};
    return {float(std::ldexp(u(g), int(g() % 6) - 3)), float(std::ldexp(u(g), int(g() % 6) - 3))};
}

// Complex LT / GT: (re, im) * level / |z| when 0 < |z| < level (LT) or
// level < |z| < inf (GT), each part within one unit of the float result;
// other elements copied bit for bit.
void check_cclamp(bool less, float level) {
    Rng g(less ? 1 : 2);
    std::vector<int> lens;
    for (int n = 1; n <= 70; ++n) lens.push_back(n);
    lens.push_back(4099);
    for (int len : lens) {
        std::vector<Daxo32fc> a(len);
        for (auto& z : a) z = rand_c(g);
        Guarded<Daxo32fc> d(len), io(len);
        std::copy(a.begin(), a.end(), io.v.begin());
        ASSERT_EQ(less ? DAXOS_Threshold_LT_32fc(a.data(), d.data(), len, level) : DAXOS_Threshold_GT_32fc(a.data(), d.data(), len, level), 0);
        ASSERT_EQ(less ? DAXOS_Threshold_LT_32fc_I(io.data(), len, level) : DAXOS_Threshold_GT_32fc_I(io.data(), len, level), 0);
        for (int i = 0; i < len; ++i) {
            // The reference magnitude is computed in long double, so neither squaring overflows
            // nor underflows for any rand_c value.
            const long double re = a[i].re, im = a[i].im, m = std::sqrt(re * re + im * im), l = level;
            ASSERT_TRUE(same(io.v[i], d.v[i]));
            // Magnitudes within a relative 1e-12 of the level may land on either side after float
            // rounding, so they are not judged.
            if (std::fabs(m - l) <= l * 1e-12L) continue; // within a rounding of the level: either side
            // LT never touches a zero element and GT never touches an infinite magnitude. Such
            // elements must be copied.
            const bool hit = less ? (m < l && m > 0) : (m > l && std::isfinite(double(m)));
            if (!hit) {
                // Comparing bytes also distinguishes -0.0 from +0 and NaN payloads.
                ASSERT_TRUE(std::memcmp(&d.v[i], &a[i], sizeof(Daxo32fc)) == 0) << "copied " << str(a[i]) << " -> " << str(d.v[i]);
            } else {
                ASSERT_TRUE(near_f(d.v[i].re, re * l / m) && near_f(d.v[i].im, im * l / m))
                    << (less ? "LT " : "GT ") << level << ": " << str(a[i]) << " -> " << str(d.v[i]);
            }
        }
        EXPECT_TRUE(d.guard_intact());
    }
}

TEST(SignalThreshold, ComplexClamp) {
    // Level 0 leaves nothing for LT to scale and makes GT shrink every nonzero element to zero. At
    // 1e20, the huge rand_c elements sit on both sides of the level.
    for (float l : {0.0f, 0.7f, 1.0f, 3.0f, 1e20f}) {
        check_cclamp(true, l);
        check_cclamp(false, l);
    }
    Daxo32fc z[4] = {{0, 0}, {1, 0}, {0, -1}, {3, 4}}, d[4];
    ASSERT_EQ(DAXOS_Threshold_LT_32fc(z, d, 4, 2), 0);
    // At level 2, (1,0) becomes (2,0) and (0,-1) becomes (0,-2). Zero is kept, and (3,4), with
    // magnitude 5, is above the level.
    EXPECT_TRUE(d[0].re == 0 && d[0].im == 0 && d[1].re == 2 && d[1].im == 0 && d[2].re == 0 && d[2].im == -2);
    EXPECT_TRUE(d[3].re == 3 && d[3].im == 4);
    Daxo32fc y[3] = {{3, 4}, {1e20f, 0}, {0, 0}};
    ASSERT_EQ(DAXOS_Threshold_GT_32fc(y, d, 3, 1), 0);
    // (3,4) has magnitude 5, so at level 1 it scales to (0.6, 0.8).
    EXPECT_TRUE(near_f(d[0].re, 0.6L) && near_f(d[0].im, 0.8L));
    EXPECT_TRUE(d[1].re == 1 && d[1].im == 0);
    Daxo32fc w[2] = {{3, -4}, {0, 0}};
    ASSERT_EQ(DAXOS_Threshold_GT_32fc(w, d, 2, 0), 0);
    // Scaling (3,-4) to level 0 keeps each part's sign, giving (+0, -0). The zero element is not
    // above 0, so it is copied.
    EXPECT_TRUE(d[0].re == 0 && !std::signbit(d[0].re) && d[0].im == 0 && std::signbit(d[0].im));
    EXPECT_TRUE(d[1].re == 0 && d[1].im == 0);
    // Negative levels give status 6 for LT, GT and the generic entry with op 4.
    EXPECT_EQ(DAXOS_Threshold_LT_32fc(z, d, 4, -1), 6);
    EXPECT_EQ(DAXOS_Threshold_GT_32fc(z, d, 4, -1), 6);
    EXPECT_EQ(DAXOS_Threshold_32fc(z, d, 4, -1, 4), 6);
}

TEST(SignalThreshold, ComplexValue) {
    Rng g(3);
    for (float l : {0.0f, 1.0f, 2.5f}) {
        // The rule compares squared magnitudes against the squared level, so no square root enters
        // the expected results.
        const float l2 = l * l;
        const Daxo32fc v{9, -9};
        for (int len : {1, 3, 4, 5, 8, 13, 70, 4099}) {
            std::vector<Daxo32fc> a(len);
            for (auto& z : a) z = rand_c(g);
            // A NaN real part makes gg NaN, so both comparisons are false and element 0 must be
            // copied unchanged.
            a[0].re = kNaNf;
            Guarded<Daxo32fc> d(len), e(len);
            ASSERT_EQ(DAXOS_Threshold_LTVal_32fc(a.data(), d.data(), len, l, v), 0);
            ASSERT_EQ(DAXOS_Threshold_GTVal_32fc(a.data(), e.data(), len, l, v), 0);
            for (int i = 0; i < len; ++i) {
                // The reference squares with one fused step; re*re + im*im rounded separately
                // could fall on the other side of l2 near the level.
                const float gg = std::fma(a[i].re, a[i].re, a[i].im * a[i].im);
                ASSERT_TRUE(same(d.v[i], l2 > gg ? v : a[i])) << i;
                ASSERT_TRUE(same(e.v[i], gg > l2 ? v : a[i])) << i;
            }
            std::vector<Daxo32fc> io = a;
            ASSERT_EQ(DAXOS_Threshold_LTVal_32fc_I(io.data(), len, l, v), 0);
            for (int i = 0; i < len; ++i) ASSERT_TRUE(same(io[i], d.v[i]));
            io = a;
            ASSERT_EQ(DAXOS_Threshold_GTVal_32fc_I(io.data(), len, l, v), 0);
            for (int i = 0; i < len; ++i) ASSERT_TRUE(same(io[i], e.v[i]));
        }
    }
    Daxo32fc z[2] = {{3, 4}, {3, 3.9f}}, d[2];
    // (3,4) has magnitude exactly 5, which is not below level 5, so it is kept. (3, 3.9) is below
    // and becomes (9,9).
    ASSERT_EQ(DAXOS_Threshold_LTVal_32fc(z, d, 2, 5, Daxo32fc{9, 9}), 0);
    EXPECT_TRUE(d[0].re == 3 && d[0].im == 4 && d[1].re == 9 && d[1].im == 9);
    EXPECT_EQ(DAXOS_Threshold_LTVal_32fc(z, d, 2, -1, Daxo32fc{9, 9}), 6);
    EXPECT_EQ(DAXOS_Threshold_GTVal_32fc_I(z, 2, -1, Daxo32fc{9, 9}), 6);
}

// ---- statuses ----------------------------------------------------------------------------

TEST(SignalThreshold, Statuses) {
    float s[4] = {1, 2, 3, 4}, d[4] = {7, 7, 7, 7};
    // Any op other than 0 or 4 returns 7, and this check wins over null pointers, zero lengths and
    // negative levels.
    for (int op : {1, 2, 3, 5, -1}) {
        EXPECT_EQ(DAXOS_Threshold_32f(nullptr, d, 0, 1, op), 7);
        EXPECT_EQ(DAXOS_Threshold_32f(s, d, 4, 1, op), 7);
        EXPECT_EQ(DAXOS_Threshold_32f_I(nullptr, 4, 1, op), 7);
        EXPECT_EQ(DAXOS_Threshold_16s(nullptr, nullptr, 0, 1, op), 7);
        EXPECT_EQ(DAXOS_Threshold_64f_I(nullptr, 0, 1, op), 7);
        EXPECT_EQ(DAXOS_Threshold_32fc(nullptr, nullptr, 0, -1, op), 7);
    }
    // With a valid op, a null pointer gives 1 and a zero length gives 2.
    EXPECT_EQ(DAXOS_Threshold_32f(nullptr, d, 4, 1, 0), 1);
    EXPECT_EQ(DAXOS_Threshold_32f(s, d, 0, 1, 4), 2);
    EXPECT_EQ(DAXOS_Threshold_LT_32f(s, nullptr, 0, 1), 1);
    EXPECT_EQ(DAXOS_Threshold_LT_32f_I(d, -1, 1), 2);
    // Pointer and length checks come before the level check, which returns 6.
    EXPECT_EQ(DAXOS_Threshold_LTAbs_32f(nullptr, d, 4, -1), 1);
    EXPECT_EQ(DAXOS_Threshold_LTAbs_32f(s, d, 0, -1), 2);
    EXPECT_EQ(DAXOS_Threshold_LTAbs_32f(s, d, 4, -1), 6);
    EXPECT_EQ(DAXOS_Threshold_GTAbs_64f_I(reinterpret_cast<double*>(d), 2, -1), 6);
    EXPECT_EQ(DAXOS_Threshold_LTAbs_32f(s, d, 4, kNaNf), 0); // a NaN level passes every check
    for (float& x : d) x = 7;
    // A zero length is reported before reversed bounds, which give 5. A null pointer also gives 1
    // before 5.
    EXPECT_EQ(DAXOS_Threshold_LTValGTVal_32f(s, d, 0, 2, 0, 1, 0), 2);
    EXPECT_EQ(DAXOS_Threshold_LTValGTVal_32f(s, d, 4, 2, 0, 1, 0), 5);
    EXPECT_EQ(DAXOS_Threshold_LTValGTVal_16s_I(nullptr, 4, 2, 0, 1, 0), 1);
    int32_t i32[2] = {7, 7};
    EXPECT_EQ(DAXOS_Threshold_LTValGTVal_32s_I(i32, 2, 2, 0, 1, 0), 5);
    EXPECT_EQ(DAXOS_Threshold_LTAbs_32s_I(i32, 2, -1), 6);
    EXPECT_EQ(DAXOS_Threshold_LTAbsVal_32s_I(i32, 0, -1, 0), 2);
    // None of the failing calls may write to their buffers.
    EXPECT_TRUE(d[0] == 7 && d[3] == 7 && i32[0] == 7 && i32[1] == 7);
}

// ---- inverse thresholds ----------------------------------------------------------------

template <class T> T inv_model(T x, T level) {
    // NaN passes through unchanged.
    if (std::isnan(x)) return x;
    if (level > 0) {
        const T r = T(1) / level;
        // Elements below the level become plus or minus 1/level with x's sign, and -0.0 takes the
        // positive value because -0.0 < 0 is false.
        if (std::fabs(x) < level) return x < 0 ? -r : r;
        return T(1) / x;
    }
    // With a level that is not positive, including -0 and NaN, either zero maps to +infinity.
    if (x == 0) return std::numeric_limits<T>::infinity();
    return T(1) / x;
}

template <class T> void check_inv(DaxoStatus (*fn)(const T*, T*, int, T), DaxoStatus (*fn_i)(T*, int, T)) {
    Rng g(sizeof(T));
    const T nan = std::numeric_limits<T>::quiet_NaN();
    for (T level : {T(0), -T(0), T(2), T(1e-20), T(0.75), nan}) {
        for (int len = 1; len <= 70; ++len) {
            auto a = random_vector<T>(g, len);
            // In about one vector in three, zeros are replaced by 3, so both status 0 and status
            // 306 occur.
            if (g() % 3 == 0)
                for (auto& x : a)
                    if (x == 0) x = T(3);
            bool zero = false;
            for (T x : a) zero = zero || x == 0;
            // Status 306 is expected when the level is not positive and the input holds any zero.
            const DaxoStatus want = (!(level > 0) && zero) ? 306 : 0;
            Guarded<T> d(len);
            ASSERT_EQ(fn(a.data(), d.data(), len, level), want);
            compare("LTInv", "", d.data(), len, 1.0, [&](int i) { return inv_model(a[i], level); });
            std::vector<T> io = a;
            ASSERT_EQ(fn_i(io.data(), len, level), want);
            // The in-place form must reproduce the out-of-place bits, including when the status is
            // 306.
            for (int i = 0; i < len; ++i) ASSERT_TRUE(same(io[i], d.v[i]));
            EXPECT_TRUE(d.guard_intact());
        }
    }
    T x[2] = {1, 2}, y[2] = {7, 7};
    // The checks return 1 for a null source, 2 for a zero length and 6 for a negative level, and
    // leave y untouched.
    EXPECT_EQ(fn(nullptr, y, 0, -1), 1);
    EXPECT_EQ(fn(x, y, 0, -1), 2);
    EXPECT_EQ(fn(x, y, 2, -1), 6);
    EXPECT_EQ(fn_i(y, 2, -1), 6);
    EXPECT_TRUE(y[0] == 7 && y[1] == 7);
}

TEST(SignalThresholdInv, Real) {
    check_inv<float>(DAXOS_Threshold_LTInv_32f, DAXOS_Threshold_LTInv_32f_I);
    check_inv<double>(DAXOS_Threshold_LTInv_64f, DAXOS_Threshold_LTInv_64f_I);
    const float a[8] = {4, 2, 1, -1, 0, -0.0f, kInfF, -kInfF};
    float d[8];
    ASSERT_EQ(DAXOS_Threshold_LTInv_32f(a, d, 8, 2), 0);
    // At level 2, a 2 is not below the level, so it gives 1/2. Both zeros give +0.5, and the
    // infinities give signed zeros.
    const float want[8] = {0.25f, 0.5f, 0.5f, -0.5f, 0.5f, 0.5f, 0, -0.0f};
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(same(d[i], want[i])) << i;
    const double b[4] = {2, 0, -0.0, -4};
    double e[4];
    // The status is 306, yet every element is still written: both zeros become +HUGE_VAL and -4
    // becomes -0.25.
    ASSERT_EQ(DAXOS_Threshold_LTInv_64f(b, e, 4, 0), 306);
    EXPECT_TRUE(e[0] == 0.5 && e[1] == HUGE_VAL && e[2] == HUGE_VAL && e[3] == -0.25);
    // With only the first element, 2, no zero is present, so the status is 0.
    ASSERT_EQ(DAXOS_Threshold_LTInv_64f(b, e, 1, 0), 0);
    // five NaN elements: NaN in every position
    const float n[5] = {kNaNf, kNaNf, kNaNf, kNaNf, kNaNf};
    ASSERT_EQ(DAXOS_Threshold_LTInv_32f(n, d, 5, 2), 0);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(std::isnan(d[i])) << i;
}

// The complex form works on blocks of four records, and a block holding a
// zero, infinite or NaN element goes element by element: every element of a
// long call has the bits of a call on that element alone, at levels that
// bound some elements and none.
TEST(SignalThresholdInv, ComplexBlocksMatchSingleElements) {
    Rng g(3232);
    const float edge[] = {0.0f, -0.0f, 1e-45f, -1e-38f, 3.4e38f, -1.0f, 0.5f, 2.0f, 1e-30f, 1e30f};
    const Daxo32fc special[] = {{0.0f, 0.0f}, {-0.0f, 0.0f}, {0.0f, -0.0f}, {-0.0f, -0.0f}, {kInfF, 1.0f},
                                {2.0f, -kInfF}, {kNaNf, 0.0f}, {1.0f, kNaNf}};
    auto part = [&] {
        if (g() % 5 == 0) return edge[g() % std::size(edge)];
        // A shifted draw scaled by 2^-53 and shifted down by 0.5 gives parts in [-0.5, 0.5), which
        // are then scaled by 2^-20 to 2^19.
        return float(std::ldexp(double(int64_t(g() >> 11)) * 0x1p-53 - 0.5, int(g() % 40) - 20));
    };
    for (float level : {0.0f, 1.0f, 0.001f, 1e30f, kNaNf})
        for (int len : {1, 3, 4, 5, 8, 9, 31, 130}) {
            std::vector<Daxo32fc> a(static_cast<std::size_t>(len));
            // Odd lengths may hold special elements and even lengths never do, so block runs with
            // and without special elements both occur.
            const bool specials = len % 2 == 1; // else none at all
            for (auto& z : a) z = specials && g() % 6 == 0 ? special[g() % std::size(special)] : Daxo32fc{part(), part()};
            Guarded<Daxo32fc> d(len);
            // Statuses are ignored here; only the bits are compared against single-element calls.
            DAXOS_Threshold_LTInv_32fc(a.data(), d.data(), len, level);
            std::vector<Daxo32fc> io = a;
            DAXOS_Threshold_LTInv_32fc_I(io.data(), len, level);
            for (int i = 0; i < len; ++i) {
                Daxo32fc one;
                DAXOS_Threshold_LTInv_32fc(&a[i], &one, 1, level);
                ASSERT_TRUE(same(d.v[i], one) && same(io[i], one))
                    << "level " << level << " len " << len << " element " << i << ": " << str(a[i]) << " -> " << str(d.v[i]) << ", alone " << str(one);
            }
            EXPECT_TRUE(d.guard_intact());
        }
}

TEST(SignalThresholdInv, Complex) {
    Rng g(9);
    for (float level : {0.0f, 2.0f, 0.3f, 1e-30f, kNaNf}) {
        for (int len : {1, 2, 3, 4, 5, 9, 33, 70}) {
            std::vector<Daxo32fc> a(len);
            for (auto& z : a) z = rand_c(g);
            bool zero = false;
            for (auto& z : a) zero = zero || (z.re == 0 && z.im == 0);
            const bool bounded = level > 0;
            Guarded<Daxo32fc> d(len);
            // Status 306 is expected when the level is not positive and some element is exactly
            // zero.
            ASSERT_EQ(DAXOS_Threshold_LTInv_32fc(a.data(), d.data(), len, level), (!bounded && zero) ? 306 : 0);
            std::vector<Daxo32fc> io = a;
            ASSERT_EQ(DAXOS_Threshold_LTInv_32fc_I(io.data(), len, level), (!bounded && zero) ? 306 : 0);
            // r is the float reciprocal, widened. It is used only when the level is positive.
            const long double r = 1.0f / level;
            for (int i = 0; i < len; ++i) {
                ASSERT_TRUE(same(io[i], d.v[i]));
                const long double re = a[i].re, im = a[i].im, gg = re * re + im * im, m = std::sqrt(gg);
                if (gg == 0) {
                    // A zero element gives a real part of 1/level, or infinity when the level is
                    // not positive, carrying the input real sign. The imaginary part is a zero
                    // with the opposite sign to the input's imaginary part.
                    const float want_re = bounded ? std::copysign(float(r), a[i].re) : std::copysign(kInfF, a[i].re);
                    ASSERT_TRUE(same(d.v[i].re, want_re) && d.v[i].im == 0 && std::signbit(d.v[i].im) != std::signbit(a[i].im))
                        << str(a[i]) << " -> " << str(d.v[i]);
                    continue;
                }
                // The unbounded reciprocal is the conjugate divided by the squared magnitude.
                long double wr = re / gg, wi = -im / gg;
                if (bounded && std::fabs(m - level) <= level * 1e-12L) continue;
                if (bounded && m < level) {
                    // Below the level the direction of 1/z is kept and its magnitude becomes
                    // 1/level. Example: for (1,1) at level 2, m = 1.414 and wr = 0.5/1.414 =
                    // 0.35355, which is checked below.
                    wr = re * r / m;
                    wi = -im * r / m;
                }
                ASSERT_TRUE(near_f(d.v[i].re, wr) && near_f(d.v[i].im, wi))
                    << "level " << level << ": " << str(a[i]) << " -> " << str(d.v[i]) << ", want " << double(wr) << ", " << double(wi);
            }
            EXPECT_TRUE(d.guard_intact());
        }
    }
    // named values
    Daxo32fc z[4] = {{4, 0}, {1, 1}, {0, 0}, {-0.0f, 0}}, d[4];
    ASSERT_EQ(DAXOS_Threshold_LTInv_32fc(z, d, 4, 2), 0);
    // (4,0) becomes (0.25, -0), the conjugate giving the negative zero.
    EXPECT_TRUE(d[0].re == 0.25f && d[0].im == 0 && std::signbit(d[0].im));
    EXPECT_TRUE(near_f(d[1].re, 0.35355339059327376L) && near_f(d[1].im, -0.35355339059327376L));
    EXPECT_TRUE(d[2].re == 0.5f && d[2].im == 0 && std::signbit(d[2].im));
    EXPECT_TRUE(d[3].re == -0.5f && std::signbit(d[3].im));
    Daxo32fc y[3] = {{0, 0}, {-0.0f, -0.0f}, {2, 0}};
    ASSERT_EQ(DAXOS_Threshold_LTInv_32fc(y, d, 3, 0), 306);
    // (0,0) gives (+inf, -0) and (-0,-0) gives (-inf, +0), with the status still 306.
    EXPECT_TRUE(d[0].re == kInfF && d[0].im == 0 && std::signbit(d[0].im));
    EXPECT_TRUE(d[1].re == -kInfF && d[1].im == 0 && !std::signbit(d[1].im));
    EXPECT_TRUE(d[2].re == 0.5f && std::signbit(d[2].im));
    Daxo32fc x[4] = {{0, 1}, {1, 0}, {2, 0}, {0, 2}};
    ASSERT_EQ(DAXOS_Threshold_LTInv_32fc(x, d, 4, 0), 0);
    // Level 0 without zeros returns 0. For example, (0,1) becomes (0,-1).
    EXPECT_TRUE(d[0].re == 0 && d[0].im == -1 && d[1].re == 1 && d[2].re == 0.5f && d[3].im == -0.5f);
    // a tiny element is not a zero element, and its reciprocal is bounded
    Daxo32fc t{1e-30f, 0};
    ASSERT_EQ(DAXOS_Threshold_LTInv_32fc(&t, d, 1, 0), 0);
    EXPECT_TRUE(near_f(d[0].re, 1.0L / (long double)1e-30f) && d[0].im == 0);
    // At level 2 the same tiny element is below the level, so it becomes 1/2.
    ASSERT_EQ(DAXOS_Threshold_LTInv_32fc(&t, d, 1, 2), 0);
    EXPECT_EQ(d[0].re, 0.5f);
    Daxo32fc q[1] = {{kNaNf, 1}};
    ASSERT_EQ(DAXOS_Threshold_LTInv_32fc(q, d, 1, 2), 0);
    // A NaN part makes both output parts NaN.
    EXPECT_TRUE(std::isnan(d[0].re) && std::isnan(d[0].im));
    EXPECT_EQ(DAXOS_Threshold_LTInv_32fc(q, d, 1, -1), 6);
    EXPECT_EQ(DAXOS_Threshold_LTInv_32fc_I(nullptr, 1, -1), 1);
}

} // namespace
