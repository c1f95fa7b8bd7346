// Test-signal generators: tone, triangle, Jaehne and slope against scalar
// models of their formulas (bit for bit, every type, lengths 1-70 and long
// ones), against long-double ideals within their error bounds, the checks in
// their order with nothing written on failure, and the phase contract.
#include <limits>

#include "common.h"
#include "generate_model.h"

using namespace gentest;

namespace {

// Drives the library's tone, triangle, Jaehne and slope generators. For tone and triangle,
// overloaded wrappers reach each element type, and the Gen traits give each type its magnitude and
// frequency types, whether it is complex, and how a model (re, im) pair becomes an element. Each
// MatchesModel test sweeps the shared lengths with ordinary, boundary and NaN parameters and
// demands output bit-equal to gmodel with the guards intact. Accuracy tests bound the drift from
// long-double ideals, a bound that grows with the element index; the check tests fix which status
// each bad argument gets, in what order, and that a failure stores nothing.
constexpr double kTwoPi = gmodel::kTwoPi;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- element conversion of the tone and triangle values --------------------
template <class T> struct Gen;
// 16-bit forms take the magnitude times the model value and truncate toward zero with saturation,
// so 100 cos 1 = 54.03 becomes 54.
template <> struct Gen<int16_t> {
    using M = int16_t; using F = float; static constexpr bool complex = false;
    static int16_t make(double m, gmodel::Pair p) { return gmodel::truncated<int16_t>(m * p.re); }
};
// Float forms round the double product once to float.
template <> struct Gen<float> {
    using M = float; using F = float; static constexpr bool complex = false;
    static float make(double m, gmodel::Pair p) { return float(m * p.re); }
};
template <> struct Gen<double> {
    using M = double; using F = double; static constexpr bool complex = false;
    static double make(double m, gmodel::Pair p) { return p.re * m; }
};
// Complex 16-bit forms truncate each half on its own.
template <> struct Gen<Daxo16sc> {
    using M = int16_t; using F = float; static constexpr bool complex = true;
    static Daxo16sc make(double m, gmodel::Pair p) { return {gmodel::truncated<int16_t>(m * p.re), gmodel::truncated<int16_t>(m * p.im)}; }
};
template <> struct Gen<Daxo32fc> {
    using M = float; using F = float; static constexpr bool complex = true;
    static Daxo32fc make(double m, gmodel::Pair p) { return {float(m * p.re), float(m * p.im)}; }
};
template <> struct Gen<Daxo64fc> {
    using M = double; using F = double; static constexpr bool complex = true;
    static Daxo64fc make(double m, gmodel::Pair p) { return {p.re * m, p.im * m}; }
};

// ---- tone ------------------------------------------------------------------
DaxoStatus tone(int16_t* d, int n, int16_t m, float f, float* p) { return DAXOS_Tone_16s(d, n, m, f, p); }
DaxoStatus tone(float* d, int n, float m, float f, float* p) { return DAXOS_Tone_32f(d, n, m, f, p); }
DaxoStatus tone(double* d, int n, double m, double f, double* p) { return DAXOS_Tone_64f(d, n, m, f, p); }
DaxoStatus tone(Daxo16sc* d, int n, int16_t m, float f, float* p) { return DAXOS_Tone_16sc(d, n, m, f, p); }
DaxoStatus tone(Daxo32fc* d, int n, float m, float f, float* p) { return DAXOS_Tone_32fc(d, n, m, f, p); }
DaxoStatus tone(Daxo64fc* d, int n, double m, double f, double* p) { return DAXOS_Tone_64fc(d, n, m, f, p); }

template <class T>
void tone_matches_model() {
    using G = Gen<T>;
    using M = typename G::M;
    using F = typename G::F;
    // Passed on as the model's step, so the model splits recurrence and direct tail where the
    // library does: 4 for 16-bit magnitudes, 2 otherwise.
    const int step = std::is_same_v<M, int16_t> ? 4 : 2;
    // Complex forms are swept up to just below 1 and real forms stay below 0.5, the limits
    // ChecksInOrder pins down; NaN passes the checks.
    const std::vector<double> freqs = G::complex ? std::vector<double>{0.0, 0.013, 0.1234, 0.37, 0.49, 0.83, 0.999, kNaN}
                                                 : std::vector<double>{0.0, 0.013, 0.1234, 0.37, 0.49, kNaN};
    const M mag = std::is_same_v<M, int16_t> ? M(32767) : M(1234.5);
    for (int n : lengths())
        for (double fd : freqs)
            for (double ph : {0.0, 1.3, 6.2, kNaN}) {
                const F f = F(fd);
                F phase = F(ph);
                // Kept to show that tone stores the phase back unchanged; same() lets a NaN phase
                // match itself.
                const F before = phase;
                Guarded<T> dst(static_cast<size_t>(n));
                ASSERT_EQ(tone(dst.data(), n, mag, f, &phase), DAXO_STS_NO_ERR);
                EXPECT_TRUE(same(phase, before));
                // The model gets the float-rounded f and phase, not fd and ph, so it starts from
                // exactly what the library received.
                const auto v = gmodel::tone_values(n, double(f), double(phase), G::complex, step);
                // A NaN frequency or phase passes the checks; 16-bit elements are then 0.
                for (int i = 0; i < n; ++i) {
                    // Gen scales by mag and converts for each type; for 16-bit forms, NaN values
                    // turn into 0 through truncated.
                    const T want = G::make(double(mag), v[size_t(i)]);
                    ASSERT_TRUE(same(dst[size_t(i)], want)) << "len " << n << " f " << fd << " phase " << ph << " at " << i
                                                            << ": " << show(dst[size_t(i)]) << " want " << show(want);
                }
                ASSERT_TRUE(dst.guards_intact());
            }
}

TEST(Tone, MatchesModel16s) { tone_matches_model<int16_t>(); }
TEST(Tone, MatchesModel32f) { tone_matches_model<float>(); }
TEST(Tone, MatchesModel64f) { tone_matches_model<double>(); }
TEST(Tone, MatchesModel16sc) { tone_matches_model<Daxo16sc>(); }
TEST(Tone, MatchesModel32fc) { tone_matches_model<Daxo32fc>(); }
TEST(Tone, MatchesModel64fc) { tone_matches_model<Daxo64fc>(); }

TEST(Tone, AccuracyAgainstIdeal) {
    const long double tp = 6.283185307179586476925286766559L;
    for (double f : {0.013, 0.1234, 0.37, 0.4999}) {
        const int n = 100000;
        std::vector<double> d(static_cast<size_t>(n));
        std::vector<Daxo64fc> dc(static_cast<size_t>(n));
        double ph = 2.5;
        const double mag = 3.0;
        ASSERT_EQ(DAXOS_Tone_64f(d.data(), n, mag, f, &ph), DAXO_STS_NO_ERR);
        // Both calls start from ph 2.5, which the real call stores back unchanged.
        ASSERT_EQ(DAXOS_Tone_64fc(dc.data(), n, mag, f, &ph), DAXO_STS_NO_ERR);
        // g grows as sin(4 pi f) approaches zero, where the step-by-two recurrence amplifies
        // rounding, so f 0.4999 gets the widest bound.
        const long double g = 1 + 1 / std::fabs(std::sin(2 * tp * f));
        for (int i = 0; i < n; i += 7) {
            const long double a = ph + tp * f * i;
            // The bound grows linearly with the index because recurrence errors accumulate; the
            // 2^-50 term covers element 0.
            const long double tol = 4.0L * (i + 1) * std::ldexp(1.0L, -52) * g * mag + std::ldexp(1.0L, -50);
            ASSERT_LE(std::fabs(d[size_t(i)] - mag * std::cos(a)), tol) << f << " " << i;
            ASSERT_LE(std::fabs(dc[size_t(i)].re - mag * std::cos(a)), tol) << f << " " << i;
            ASSERT_LE(std::fabs(dc[size_t(i)].im - mag * std::sin(a)), tol) << f << " " << i;
        }
    }
}

TEST(Tone, ChecksInOrder) {
    Guarded<float> g(8);
    float ph = 1.0f, bad = 7.0f, neg = -0.5f;
    float two_pi_f = float(kTwoPi);  // above the double bound
    // A float phase just below the limit, accepted after all the failing calls.
    float below = 6.283185005187988f;
    // A null phase pointer and a null destination both give the null-pointer status, the latter
    // even with a bad phase.
    EXPECT_EQ(DAXOS_Tone_32f(g.data(), 8, 1.0f, 0.1f, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_Tone_32f(nullptr, 8, 1.0f, 0.1f, &bad), DAXO_STS_NULL_PTR_ERR);
    // Length 0 with a bad phase reports the phase, so the phase is checked before the size; the
    // same length with a valid phase gets the size status.
    EXPECT_EQ(DAXOS_Tone_32f(g.data(), 0, 1.0f, 0.1f, &bad), DAXO_STS_GEN_PARAM_ERR);
    EXPECT_EQ(DAXOS_Tone_32f(g.data(), 8, 1.0f, 0.1f, &neg), DAXO_STS_GEN_PARAM_ERR);
    EXPECT_EQ(DAXOS_Tone_32f(g.data(), 8, 1.0f, 0.1f, &two_pi_f), DAXO_STS_GEN_PARAM_ERR);
    EXPECT_EQ(DAXOS_Tone_32f(g.data(), 0, 1.0f, 0.1f, &ph), DAXO_STS_SIZE_ERR);
    // Zero magnitude, a negative frequency and 0.5 are all rejected for real forms.
    EXPECT_EQ(DAXOS_Tone_32f(g.data(), 8, 0.0f, 0.1f, &ph), DAXO_STS_GEN_PARAM_ERR);
    EXPECT_EQ(DAXOS_Tone_32f(g.data(), 8, 1.0f, -0.1f, &ph), DAXO_STS_GEN_PARAM_ERR);
    EXPECT_EQ(DAXOS_Tone_32f(g.data(), 8, 1.0f, 0.5f, &ph), DAXO_STS_GEN_PARAM_ERR);
    // None of the failing calls wrote into g or its guards.
    EXPECT_TRUE(g.untouched());
    EXPECT_EQ(DAXOS_Tone_32f(g.data(), 8, 1.0f, 0.1f, &below), DAXO_STS_NO_ERR);
    Guarded<Daxo32fc> c(4);
    // Complex forms reject 1.0 but accept 0.5.
    EXPECT_EQ(DAXOS_Tone_32fc(c.data(), 4, 1.0f, 1.0f, &ph), DAXO_STS_GEN_PARAM_ERR);
    EXPECT_TRUE(c.untouched());
    EXPECT_EQ(DAXOS_Tone_32fc(c.data(), 4, 1.0f, 0.5f, &ph), DAXO_STS_NO_ERR);
    Guarded<int16_t> s(4);
    // A negative 16-bit magnitude is rejected.
    EXPECT_EQ(DAXOS_Tone_16s(s.data(), 4, int16_t(-3), 0.1f, &ph), DAXO_STS_GEN_PARAM_ERR);
    double dph = kNaN;
    Guarded<double> d(5);
    EXPECT_EQ(DAXOS_Tone_64f(d.data(), 5, kNaN, kNaN, &dph), DAXO_STS_NO_ERR);  // NaN passes
    int16_t t16[7] = {1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(DAXOS_Tone_16s(t16, 7, 100, float(kNaN), &ph), DAXO_STS_NO_ERR);
    EXPECT_EQ(t16[0], 54);  // 100 cos 1: the phase alone
    for (int i = 1; i < 7; ++i) EXPECT_EQ(t16[i], 0);  // integer outputs of NaN are 0
    float nph = float(kNaN);
    // With a NaN phase, every 16-bit triangle element is 0 as well.
    EXPECT_EQ(DAXOS_Triangle_16s(t16, 7, 100, 0.1f, 0.0f, &nph), DAXO_STS_NO_ERR);
    for (int16_t x : t16) EXPECT_EQ(x, 0);
    // rel_freq 0: every element repeats element 0.
    double z = 0.75;
    std::vector<double> r(10);  // even: no element from the C library
    // With f 0, cos w is 1, so each recurrence step reproduces its seed exactly and every element
    // equals element 0.
    ASSERT_EQ(DAXOS_Tone_64f(r.data(), 10, 2.0, 0.0, &z), DAXO_STS_NO_ERR);
    for (double x : r) EXPECT_EQ(x, r[0]);
}

// ---- triangle ----------------------------------------------------------------
DaxoStatus tri(int16_t* d, int n, int16_t m, float f, float a, float* p) { return DAXOS_Triangle_16s(d, n, m, f, a, p); }
DaxoStatus tri(float* d, int n, float m, float f, float a, float* p) { return DAXOS_Triangle_32f(d, n, m, f, a, p); }
DaxoStatus tri(double* d, int n, double m, double f, double a, double* p) { return DAXOS_Triangle_64f(d, n, m, f, a, p); }
DaxoStatus tri(Daxo16sc* d, int n, int16_t m, float f, float a, float* p) { return DAXOS_Triangle_16sc(d, n, m, f, a, p); }
DaxoStatus tri(Daxo32fc* d, int n, float m, float f, float a, float* p) { return DAXOS_Triangle_32fc(d, n, m, f, a, p); }
DaxoStatus tri(Daxo64fc* d, int n, double m, double f, double a, double* p) { return DAXOS_Triangle_64fc(d, n, m, f, a, p); }

template <class T>
void triangle_matches_model() {
    using G = Gen<T>;
    using M = typename G::M;
    using F = typename G::F;
    // Double forms go through the walking model and advance the stored phase; float and 16-bit
    // forms use the direct model and leave the phase alone.
    constexpr bool walks = std::is_same_v<F, double>;
    // Block length for the direct model's i < b split: 2 for 32fc, 4 for the other types.
    const int step = std::is_same_v<T, Daxo32fc> ? 2 : 4;
    const M mag = std::is_same_v<M, int16_t> ? M(30000) : M(2.75);
    for (int n : lengths())
        for (double fd : {0.0, 0.01, 0.1, 0.105, 0.13, 0.14, 0.3, 0.49, kNaN})
            for (double asym : {0.0, 1.0, -3.14159, 3.0, kNaN})
                for (double ph : {0.0, 2.0, 6.0, kNaN}) {
                    const F f = F(fd), a = F(asym);
                    F phase = F(ph);
                    Guarded<T> dst(static_cast<size_t>(n));
                    ASSERT_EQ(tri(dst.data(), n, mag, f, a, &phase), DAXO_STS_NO_ERR);
                    std::vector<T> want(static_cast<size_t>(n));
                    if constexpr (walks) {
                        double next;
                        // double(F(ph)) is the phase as passed, because for double forms the call
                        // has already overwritten phase.
                        const auto v = gmodel::triangle_walk(n, double(mag), double(f), double(a), double(F(ph)), G::complex, &next);
                        ASSERT_TRUE(same(double(phase), next)) << n << " " << fd;
                        for (int i = 0; i < n; ++i) {
                            if constexpr (G::complex) want[size_t(i)] = T{v[size_t(i)].re, v[size_t(i)].im};
                            else want[size_t(i)] = T(v[size_t(i)].re);
                        }
                    } else {
                        ASSERT_TRUE(same(phase, F(ph)));
                        const int b = n - n % step;
                        for (int i = 0; i < n; ++i)
                            want[size_t(i)] = G::make(double(mag), gmodel::triangle_direct(i, i < b, G::complex, double(f), double(a), double(F(ph))));
                    }
                    // The message clamps the index to 0, so it always indexes within range.
                    const long i = first_difference(dst.data(), want.data(), size_t(n));
                    ASSERT_EQ(i, -1) << "len " << n << " f " << fd << " asym " << asym << " phase " << ph << ": "
                                     << show(dst[size_t(i < 0 ? 0 : i)]) << " want " << show(want[size_t(i < 0 ? 0 : i)]);
                    ASSERT_TRUE(dst.guards_intact());
                }
}

TEST(Triangle, MatchesModel16s) { triangle_matches_model<int16_t>(); }
TEST(Triangle, MatchesModel32f) { triangle_matches_model<float>(); }
TEST(Triangle, MatchesModel64f) { triangle_matches_model<double>(); }
TEST(Triangle, MatchesModel16sc) { triangle_matches_model<Daxo16sc>(); }
TEST(Triangle, MatchesModel32fc) { triangle_matches_model<Daxo32fc>(); }
TEST(Triangle, MatchesModel64fc) { triangle_matches_model<Daxo64fc>(); }

// The ideal wave at phase t (period 2 pi as the generator's double constant).
long double ideal_re(long double t, long double h1, long double h2) {
    // fmod of a nonnegative t lands in [0, period), so t below h1 falls on the falling edge and
    // the rest on the rising one.
    const long double tp = kTwoPi;
    t = std::fmod(t, tp);
    return t < h1 ? 1 - 2 * t / h1 : 1 + 2 * (t - tp) / h2;
}

TEST(Triangle, AccuracyAgainstIdeal) {
    const long double pi = gmodel::kPi;
    for (double f : {0.01, 0.1234, 0.3}) {
        for (double asym : {0.0, 1.5, -2.0}) {
            const int n = 50000;
            const long double h1 = pi + asym, h2 = pi - asym;
            // g grows as the narrower of h1 and h2 shrinks, since a phase error moves the value
            // most on the steeper edge.
            const long double g = 1 + 2 * pi / std::min(h1, h2);
            std::vector<double> d(static_cast<size_t>(n));
            std::vector<Daxo64fc> dc(static_cast<size_t>(n));
            std::vector<float> df(static_cast<size_t>(n));
            double ph = 1.25, ph2 = 1.25;
            float phf = 1.25f;
            const double mag = 4.0;
            ASSERT_EQ(DAXOS_Triangle_64f(d.data(), n, mag, f, asym, &ph), DAXO_STS_NO_ERR);
            ASSERT_EQ(DAXOS_Triangle_64fc(dc.data(), n, mag, f, asym, &ph2), DAXO_STS_NO_ERR);
            ASSERT_EQ(DAXOS_Triangle_32f(df.data(), n, float(mag), float(f), float(asym), &phf), DAXO_STS_NO_ERR);
            for (int i = 0; i < n; i += 3) {
                const long double t = 1.25L + (long double)kTwoPi * f * i;
                const long double tol = 4.0L * (i + 1) * std::ldexp(1.0L, -52) * g * mag;
                const long double re = mag * ideal_re(t, h1, h2);
                // The imaginary ideal is the same wave shifted by (h1 + 2 pi) / 2.
                const long double im = mag * ideal_re(t + (h1 + kTwoPi) / 2, h1, h2);
                ASSERT_LE(std::fabs(d[size_t(i)] - re), tol) << f << " " << asym << " " << i;
                ASSERT_LE(std::fabs(dc[size_t(i)].re - re), tol) << f << " " << asym << " " << i;
                ASSERT_LE(std::fabs(dc[size_t(i)].im - im), tol) << f << " " << asym << " " << i;
                // The float form is judged at its own float-rounded frequency, with an extra
                // relative 2^-24 for the final rounding to float.
                const long double tf = 1.25L + (long double)kTwoPi * (long double)float(f) * i;
                const long double ref = mag * ideal_re(tf, h1, h2);
                const long double tolf = 4.0L * (i + 1) * std::ldexp(1.0L, -52) * g * mag + std::ldexp(std::fabs(ref), -24) + 1e-30L;
                ASSERT_LE(std::fabs(df[size_t(i)] - ref), tolf) << f << " " << asym << " " << i;
            }
            // The stored phase continues the wave: a second call picks up.
            std::vector<double> more(100);
            // The first 64f call stored ph back, so this call carries on from element n.
            ASSERT_EQ(DAXOS_Triangle_64f(more.data(), 100, mag, f, asym, &ph), DAXO_STS_NO_ERR);
            for (int i = 0; i < 100; ++i) {
                const long double t = 1.25L + (long double)kTwoPi * f * (n + i);
                ASSERT_LE(std::fabs(more[size_t(i)] - mag * ideal_re(t, h1, h2)), 1e-9L) << i;
            }
        }
    }
}

TEST(Triangle, ChecksAndEdgeValues) {
    Guarded<int16_t> g(8);
    float ph = 0.0f, bad = 7.0f;
    // As with tone: the phase pointer first, then the phase before the size, then magnitude and
    // frequency.
    EXPECT_EQ(DAXOS_Triangle_16s(g.data(), 8, 1000, 0.25f, 0.0f, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_Triangle_16s(g.data(), 0, 1000, 0.25f, 0.0f, &bad), DAXO_STS_GEN_PARAM_ERR);
    // An asymmetry of plus or minus pi is rejected; -3.14159, just inside, is accepted further
    // down.
    EXPECT_EQ(DAXOS_Triangle_16s(g.data(), 8, 1000, 0.25f, float(gmodel::kPi), &ph), DAXO_STS_GEN_PARAM_ERR);
    EXPECT_EQ(DAXOS_Triangle_16s(g.data(), 8, 1000, 0.25f, -float(gmodel::kPi), &ph), DAXO_STS_GEN_PARAM_ERR);
    EXPECT_EQ(DAXOS_Triangle_16s(g.data(), 0, 1000, 0.25f, 0.0f, &ph), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_Triangle_16s(g.data(), 8, 0, 0.25f, 0.0f, &ph), DAXO_STS_GEN_PARAM_ERR);
    EXPECT_EQ(DAXOS_Triangle_16s(g.data(), 8, 1000, 0.5f, 0.0f, &ph), DAXO_STS_GEN_PARAM_ERR);
    Guarded<Daxo64fc> c(4);
    double dph = 1.0;
    // Complex triangles reject 0.5, although complex tones accept it.
    EXPECT_EQ(DAXOS_Triangle_64fc(c.data(), 4, 1.0, 0.5, 0.0, &dph), DAXO_STS_GEN_PARAM_ERR);
    EXPECT_EQ(DAXOS_Triangle_64fc(c.data(), 0, 1.0, 0.2, 0.0, &dph), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(dph, 1.0);  // nothing stored on failure
    EXPECT_TRUE(g.untouched() && c.untouched());
    EXPECT_EQ(DAXOS_Triangle_16s(g.data(), 8, 1000, 0.25f, -3.14159f, &ph), DAXO_STS_NO_ERR);

    int16_t w[8];
    // f 0.25 moves the phase a quarter period per element: t = 0, pi/2, pi, 3 pi/2, 2 pi gives
    // 1000, 0, -1000, 0, 1000.
    ASSERT_EQ(DAXOS_Triangle_16s(w, 8, 1000, 0.25f, 0.0f, &ph), DAXO_STS_NO_ERR);
    EXPECT_EQ(w[0], 1000);
    EXPECT_EQ(w[1], 0);
    EXPECT_EQ(w[2], -1000);
    EXPECT_EQ(w[3], 0);
    EXPECT_EQ(w[4], 1000);
    float p1 = 0.1f;
    ASSERT_EQ(DAXOS_Triangle_16s(w, 8, 1000, 0.25f, 0.0f, &p1), DAXO_STS_NO_ERR);
    // 1 - 0.2/pi = 0.9363..., times 1000 and truncated, gives 936; the 16-bit form stores the
    // phase back unchanged.
    EXPECT_EQ(w[0], 936);
    EXPECT_EQ(p1, 0.1f);
    // One full period later: phase 6.0 comes back after 10 elements at 0.1.
    double p6 = 6.0;
    std::vector<double> d(10);
    ASSERT_EQ(DAXOS_Triangle_64f(d.data(), 10, 1.0, 0.1, 0.0, &p6), DAXO_STS_NO_ERR);
    EXPECT_NEAR(p6, 6.0, 1e-14);
    // A complex element at phase 0 is {m, 0}.
    Daxo32fc z[1];
    float p0 = 0.0f;
    ASSERT_EQ(DAXOS_Triangle_32fc(z, 1, 5.0f, 0.1f, 0.5f, &p0), DAXO_STS_NO_ERR);
    EXPECT_EQ(z[0].re, 5.0f);
    EXPECT_EQ(z[0].im, 0.0f);
}

// ---- Jaehne -------------------------------------------------------------------
template <class D, class M>
void jaehne_matches(DaxoStatus (*fn)(D*, int, M), std::vector<M> mags) {
    for (int n : lengths())
        for (M m : mags) {
            Guarded<D> dst(static_cast<size_t>(n));
            ASSERT_EQ(fn(dst.data(), n, m), DAXO_STS_NO_ERR);
            const std::vector<D> want = gmodel::jaehne<D>(n, m);
            const long i = first_difference(dst.data(), want.data(), size_t(n));
            ASSERT_EQ(i, -1) << "len " << n << " mag " << double(m) << " at " << i;
            ASSERT_TRUE(dst.guards_intact());
        }
}

TEST(Jaehne, MatchesModel) {
    // Magnitudes include 0 and each type's maximum, plus, for the floating forms, 1e30 and NaN.
    jaehne_matches<uint8_t, uint8_t>(DAXOS_VectorJaehne_8u, {0, 1, 100, 200, 255});
    jaehne_matches<uint16_t, uint16_t>(DAXOS_VectorJaehne_16u, {0, 3, 30000, 40000, 65535});
    jaehne_matches<int16_t, int16_t>(DAXOS_VectorJaehne_16s, {0, 7, 32767});
    jaehne_matches<int32_t, int32_t>(DAXOS_VectorJaehne_32s, {0, 1000, 2147483647});
    jaehne_matches<float, float>(DAXOS_VectorJaehne_32f, {0.0f, 1.5f, 1e30f, float(kNaN)});
    jaehne_matches<double, double>(DAXOS_VectorJaehne_64f, {0.0, 2.25, kNaN});
}

TEST(Jaehne, AccuracyAgainstIdeal) {
    const long double pi = 3.14159265358979323846264338327950288L;
    for (int n : {17, 1000, 100003}) {
        std::vector<float> f(static_cast<size_t>(n));
        std::vector<double> d(static_cast<size_t>(n));
        ASSERT_EQ(DAXOS_VectorJaehne_32f(f.data(), n, 3.0f), DAXO_STS_NO_ERR);
        ASSERT_EQ(DAXOS_VectorJaehne_64f(d.data(), n, 3.0), DAXO_STS_NO_ERR);
        for (int i = 0; i < n; ++i) {
            // The ideal is 3 sin(pi i^2 / (2 n)); both bounds grow with n, the float one faster
            // because the float form builds its argument in float.
            const long double ideal = 3 * std::sin(pi * (long double)i * i / (2.0L * n));
            ASSERT_LE(std::fabs(f[size_t(i)] - ideal), (n + 1) * std::ldexp(3.0L, -21) + std::ldexp(3.0L, -24)) << n << " " << i;
            ASSERT_LE(std::fabs(d[size_t(i)] - ideal), (n + 1) * std::ldexp(3.0L, -50)) << n << " " << i;
        }
    }
}

TEST(Jaehne, ChecksAndEdgeValues) {
    Guarded<int16_t> g(4);
    EXPECT_EQ(DAXOS_VectorJaehne_16s(nullptr, 4, 5), DAXO_STS_NULL_PTR_ERR);
    // Length 0 with a negative magnitude gives the size status, so here size is checked before
    // magnitude.
    EXPECT_EQ(DAXOS_VectorJaehne_16s(g.data(), 0, -5), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_VectorJaehne_16s(g.data(), 4, -5), DAXO_STS_GEN_PARAM_ERR);
    Guarded<float> f(4);
    EXPECT_EQ(DAXOS_VectorJaehne_32f(f.data(), 4, -1.0f), DAXO_STS_GEN_PARAM_ERR);
    Guarded<double> d(4);
    EXPECT_EQ(DAXOS_VectorJaehne_64f(d.data(), 4, -1.0), DAXO_STS_GEN_PARAM_ERR);
    Guarded<int32_t> s(4);
    EXPECT_EQ(DAXOS_VectorJaehne_32s(s.data(), 4, -1), DAXO_STS_GEN_PARAM_ERR);
    EXPECT_TRUE(g.untouched() && f.untouched() && d.untouched() && s.untouched());
    // len 1: the formula's value (the magnitude for the unsigned forms).
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    int16_t s16 = 9;
    EXPECT_EQ(DAXOS_VectorJaehne_8u(&u8, 1, 200), DAXO_STS_NO_ERR);
    EXPECT_EQ(u8, 200);
    EXPECT_EQ(DAXOS_VectorJaehne_16u(&u16, 1, 999), DAXO_STS_NO_ERR);
    EXPECT_EQ(u16, 999);
    EXPECT_EQ(DAXOS_VectorJaehne_16s(&s16, 1, 999), DAXO_STS_NO_ERR);
    EXPECT_EQ(s16, 0);
    uint8_t e[4];
    ASSERT_EQ(DAXOS_VectorJaehne_8u(e, 4, 200), DAXO_STS_NO_ERR);
    EXPECT_EQ(e[0], 200);
    EXPECT_EQ(e[2], 255);  // 200 + 200 sin(pi/2) saturates
}

// ---- slope --------------------------------------------------------------------
template <class D, class P>
void slope_matches(DaxoStatus (*fn)(D*, int, P, P)) {
    // Includes a NaN offset and an infinite slope; with infinity, element 0 is NaN (infinity times
    // 0) and the rest are infinite, which integer forms turn into 0 and their maximum.
    const std::vector<std::pair<double, double>> params = {
        {0.0, 1.0}, {0.5, 1.0}, {-10.0, 1.0}, {3.25, -0.37}, {-1e10, 1e9}, {100.0, 0.001}, {0.0, 0.1},
        {kNaN, 1.0}, {0.0, std::numeric_limits<double>::infinity()}};
    for (int n : lengths())
        for (auto [o, s] : params) {
            Guarded<D> dst(static_cast<size_t>(n));
            ASSERT_EQ(fn(dst.data(), n, P(o), P(s)), DAXO_STS_NO_ERR);
            for (int i = 0; i < n; ++i) {
                // The model computes offset + slope i as one fma in the parameter type P, so forms
                // with float parameters round once to float before converting.
                const D want = gmodel::nearest<D>(double(std::fma(P(s), P(i), P(o))));
                ASSERT_TRUE(same(dst[size_t(i)], want)) << "len " << n << " offset " << o << " slope " << s << " at " << i;
            }
            ASSERT_TRUE(dst.guards_intact());
        }
    Guarded<D> g(4);
    EXPECT_EQ(fn(nullptr, 4, P(0), P(1)), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(fn(g.data(), 0, P(0), P(1)), DAXO_STS_SIZE_ERR);
    // Negative lengths get the size status too.
    EXPECT_EQ(fn(g.data(), -1, P(0), P(1)), DAXO_STS_SIZE_ERR);
    EXPECT_TRUE(g.untouched());
}

TEST(Slope, MatchesModelAndChecks) {
    slope_matches<uint8_t, float>(DAXOS_VectorSlope_8u);
    slope_matches<uint16_t, float>(DAXOS_VectorSlope_16u);
    slope_matches<int16_t, float>(DAXOS_VectorSlope_16s);
    slope_matches<float, float>(DAXOS_VectorSlope_32f);
    slope_matches<uint32_t, double>(DAXOS_VectorSlope_32u);
    slope_matches<int32_t, double>(DAXOS_VectorSlope_32s);
    slope_matches<double, double>(DAXOS_VectorSlope_64f);
}

TEST(Slope, EdgeValues) {
    int16_t s[6];
    // 0.5 + i rounds to even: 0.5, 1.5, 2.5, 3.5, 4.5 and 5.5 become 0, 2, 2, 4, 4 and 6.
    ASSERT_EQ(DAXOS_VectorSlope_16s(s, 6, 0.5f, 1.0f), DAXO_STS_NO_ERR);
    EXPECT_EQ(std::vector<int16_t>(s, s + 6), (std::vector<int16_t>{0, 2, 2, 4, 4, 6}));
    std::vector<uint8_t> u(40);
    ASSERT_EQ(DAXOS_VectorSlope_8u(u.data(), 40, -10.0f, 1.0f), DAXO_STS_NO_ERR);
    // Negative values saturate at 0, and i 10 gives exactly 0.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(u[size_t(i)], i <= 10 ? 0 : i - 10);
    // A long ramp in small steps neither stalls nor drifts.
    const int n = 200000;
    std::vector<uint8_t> r(static_cast<size_t>(n));
    // Element i is about i / 1000 rounded to nearest: 199999 gives 200, 64000 gives 64 and 150000
    // gives 150.
    ASSERT_EQ(DAXOS_VectorSlope_8u(r.data(), n, 0.0f, 0.001f), DAXO_STS_NO_ERR);
    EXPECT_EQ(r[199999], 200);
    EXPECT_EQ(r[64000], 64);
    EXPECT_EQ(r[150000], 150);
    std::vector<uint32_t> w(8);
    // -2.5 + i: i 2 gives -0.5, which saturates to 0.
    ASSERT_EQ(DAXOS_VectorSlope_32u(w.data(), 8, -2.5, 1.0), DAXO_STS_NO_ERR);
    EXPECT_EQ(w[2], 0u);
    EXPECT_EQ(w[3], 0u);  // 0.5 to even
    EXPECT_EQ(w[4], 2u);  // 1.5 to even
    // 4294967290 + 2 i passes the maximum from i 3 on, so element 7 saturates.
    ASSERT_EQ(DAXOS_VectorSlope_32u(w.data(), 8, 4294967290.0, 2.0), DAXO_STS_NO_ERR);
    EXPECT_EQ(w[7], 4294967295u);
    Guarded<double> d(6);
    ASSERT_EQ(DAXOS_VectorSlope_64f(d.data(), 6, 1.0, 0.5), DAXO_STS_NO_ERR);
    EXPECT_EQ(d[5], 3.5);
    EXPECT_TRUE(d.guards_intact());
    // Far along a float ramp the value is the rounded exact one.
    std::vector<float> f(static_cast<size_t>(1 << 20));
    ASSERT_EQ(DAXOS_VectorSlope_32f(f.data(), 1 << 20, 0.0f, 0.1f), DAXO_STS_NO_ERR);
    // The expected value is the exact product rounded once to float, the result a float fma with
    // offset 0 gives.
    EXPECT_EQ(f.back(), float(double(0.1f) * double((1 << 20) - 1)));
}

}  // namespace
