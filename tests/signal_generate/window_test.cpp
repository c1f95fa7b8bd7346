// Window functions: every export against the scalar model (bit for bit, all
// types, lengths 1-70 and long ones), in place against out of place, the
// checks and their order, the edge values, accuracy against long-double
// windows, and the forwarding of the _I and Std forms through the exported
// symbols.
#include <dlfcn.h>

#include <cfenv>
#include <cmath>

#include <functional>
#include <limits>

#include "common.h"
#include "window_model.h"

using namespace gentest;
using wmodel::Fam;

namespace {

// One export under test: name labels failure messages, fam selects the model's formula, min_len is
// the shortest length the export accepts (check_type skips shorter ones), fn and fn_i are the
// out-of-place and in-place calls with any extra argument already bound, and param is that
// argument as a double for the model (0 when the window has none).
template <class T>
struct Win {
    const char* name;
    Fam fam;
    int min_len;
    std::function<DaxoStatus(const T*, T*, int)> fn;
    std::function<DaxoStatus(T*, int)> fn_i;
    double param;
};

#define WIN(F, TY, FAM, MIN) \
    Win<TY>{#F "_" #TY, FAM, MIN, DAXOS_Win##F, DAXOS_Win##F##_I, 0.0}

// Binds the window's extra argument into both lambdas so parameterised exports fit the
// three-argument shape of Win. The export gets A(p), so a float export sees float(p), while param
// keeps p itself for wmodel::run.
template <class T, class A>
Win<T> with_param(const char* name, Fam fam, int min_len, DaxoStatus (*fn)(const T*, T*, int, A),
                  DaxoStatus (*fn_i)(T*, int, A), double p) {
    const A a = A(p);
    return Win<T>{name, fam, min_len, [fn, a](const T* s, T* d, int n) { return fn(s, d, n, a); },
                  [fn_i, a](T* s, int n) { return fn_i(s, n, a); }, p};
}

// Expands in the caller's scope to a vector v with the five fixed windows, then Blackman at three
// alphas. BlackmanOpt needs length 4; the rest need 3. Alpha -0.16 is the value at which Blackman
// equals BlackmanStd, as the forwarding test checks with a memcmp.
#define FAMILIES(TY, CODE)                                                                              \
    std::vector<Win<TY>> v = {                                                                          \
        {"Bartlett_" #CODE, Fam::Bartlett, 3, DAXOS_WinBartlett_##CODE, DAXOS_WinBartlett_##CODE##_I, 0}, \
        {"Hann_" #CODE, Fam::Hann, 3, DAXOS_WinHann_##CODE, DAXOS_WinHann_##CODE##_I, 0},                 \
        {"Hamming_" #CODE, Fam::Hamming, 3, DAXOS_WinHamming_##CODE, DAXOS_WinHamming_##CODE##_I, 0},     \
        {"BlackmanStd_" #CODE, Fam::BlackmanStd, 3, DAXOS_WinBlackmanStd_##CODE,                         \
         DAXOS_WinBlackmanStd_##CODE##_I, 0},                                                           \
        {"BlackmanOpt_" #CODE, Fam::BlackmanOpt, 4, DAXOS_WinBlackmanOpt_##CODE,                         \
         DAXOS_WinBlackmanOpt_##CODE##_I, 0},                                                           \
    };                                                                                                  \
    for (double a : {-0.16, 0.3, -2.5})                                                                 \
        v.push_back(with_param("Blackman_" #CODE, Fam::Blackman, 3, DAXOS_WinBlackman_##CODE,           \
                               DAXOS_WinBlackman_##CODE##_I, a));

template <class T> std::vector<Win<T>> windows();
// Each specialisation expands FAMILIES with its element type and export suffix; the macro leaves v
// declared, so the body ends with return v.
template <> std::vector<Win<int16_t>> windows() { FAMILIES(int16_t, 16s) return v; }
template <> std::vector<Win<Daxo16sc>> windows() { FAMILIES(Daxo16sc, 16sc) return v; }
template <> std::vector<Win<float>> windows() { FAMILIES(float, 32f) return v; }
template <> std::vector<Win<Daxo32fc>> windows() { FAMILIES(Daxo32fc, 32fc) return v; }
template <> std::vector<Win<double>> windows() { FAMILIES(double, 64f) return v; }
template <> std::vector<Win<Daxo64fc>> windows() { FAMILIES(Daxo64fc, 64fc) return v; }

template <class T> Win<T> kaiser(double alpha);
// Kaiser has min_len 1 because length 1 passes for any alpha and copies the element
// (KaiserAlphaLimit).
template <> Win<int16_t> kaiser(double a) { return with_param("Kaiser_16s", Fam::Kaiser, 1, DAXOS_WinKaiser_16s, DAXOS_WinKaiser_16s_I, a); }
template <> Win<Daxo16sc> kaiser(double a) { return with_param("Kaiser_16sc", Fam::Kaiser, 1, DAXOS_WinKaiser_16sc, DAXOS_WinKaiser_16sc_I, a); }
template <> Win<float> kaiser(double a) { return with_param("Kaiser_32f", Fam::Kaiser, 1, DAXOS_WinKaiser_32f, DAXOS_WinKaiser_32f_I, a); }
template <> Win<Daxo32fc> kaiser(double a) { return with_param("Kaiser_32fc", Fam::Kaiser, 1, DAXOS_WinKaiser_32fc, DAXOS_WinKaiser_32fc_I, a); }
template <> Win<double> kaiser(double a) { return with_param("Kaiser_64f", Fam::Kaiser, 1, DAXOS_WinKaiser_64f, DAXOS_WinKaiser_64f_I, a); }
template <> Win<Daxo64fc> kaiser(double a) { return with_param("Kaiser_64fc", Fam::Kaiser, 1, DAXOS_WinKaiser_64fc, DAXOS_WinKaiser_64fc_I, a); }

// Sets three outputs to special values. Floating P gets +inf, quiet NaN and -0. Integer P gets
// max, min and max again; for int16_t min is -32768.
template <class P>
void extremes(P& a, P& b, P& c) {
    if constexpr (std::is_floating_point_v<P>) {
        a = std::numeric_limits<P>::infinity();
        b = std::numeric_limits<P>::quiet_NaN();
        c = P(-0.0);
    } else {
        a = std::numeric_limits<P>::max();
        b = std::numeric_limits<P>::min();
        c = std::numeric_limits<P>::max();
    }
}
// Plants the values at indices 1, n-3 and n/2-1 so that they land on both sides of the centre. For
// n = 6 these are 1, 3 and 2. Complex elements take them in separate real and imaginary parts
// through two calls, and that needs at least index n-2 and 2 to exist. check_one calls this only
// when n >= 6.
template <class T>
void plant_extremes(std::vector<T>& v) {
    const size_t n = v.size();
    if constexpr (std::is_arithmetic_v<T>) {
        extremes(v[1], v[n - 3], v[n / 2 - 1]);
    } else {
        extremes(v[1].re, v[n - 3].im, v[n / 2 - 1].re);
        extremes(v[2].im, v[n - 2].re, v[n / 2 - 1].im);
    }
}

// One export at one length: the model's values, nothing beyond len written,
// the in-place form the same.
template <class T>
void check_one(const Win<T>& w, int n) {
    // Random source values; the same src feeds the export, the model and the in-place copy.
    std::vector<T> src(static_cast<size_t>(n));
    for (T& x : src) randomize(x);
    // Extreme elements: infinities, NaN and -0 for the floating types, the
    // range ends for the 16-bit ones (saturation where a weight exceeds 1).
    if (n >= 6) plant_extremes(src);
    // Guarded lets guards_intact() see any write past the n elements.
    Guarded<T> dst(static_cast<size_t>(n));
    // ASSERT_* in a void helper only returns from check_one, so the caller's loops go on to the
    // next case.
    ASSERT_EQ(w.fn(src.data(), dst.data(), n), DAXO_STS_NO_ERR) << w.name << " len " << n;
    // The model gets the double param, not the converted argument the export received.
    const std::vector<T> want = wmodel::run(w.fam, src, w.param);
    // The result is -1 when all n elements match bit for bit, otherwise the first differing index.
    // The i < 0 guard in the message keeps the subscript off size_t(-1).
    const long i = first_difference(dst.data(), want.data(), size_t(n));
    ASSERT_EQ(i, -1) << w.name << " param " << w.param << " len " << n << " index " << i << ": "
                     << show(dst[size_t(i < 0 ? 0 : i)]) << " want " << show(want[size_t(i < 0 ? 0 : i)]);
    ASSERT_TRUE(dst.guards_intact()) << w.name << " len " << n;
    // The in-place form starts from a copy of the same source and is compared with dst, so it has
    // to match the out-of-place result exactly and, through it, the model.
    Guarded<T> inplace(static_cast<size_t>(n));
    std::memcpy(inplace.data(), src.data(), sizeof(T) * size_t(n));
    ASSERT_EQ(w.fn_i(inplace.data(), n), DAXO_STS_NO_ERR);
    ASSERT_EQ(first_difference(inplace.data(), dst.data(), size_t(n)), -1) << w.name << " in place, len " << n;
    ASSERT_TRUE(inplace.guards_intact());
}

// Runs every family at every test length from its min_len upward, then Kaiser at chosen betas and
// NaN alpha.
template <class T>
void check_type() {
    for (const Win<T>& w : windows<T>())
        for (int n : lengths())
            if (n >= w.min_len) check_one(w, n);
    // Kaiser with beta = (N - 1) alpha / 2 at 5 and near the float limit;
    // also NaN (every weight NaN, 16-bit products 0) and 0 (all weights 1).
    const bool dbl = std::is_same_v<typename wmodel::Tr<T>::W, double>;
    for (int n : lengths())
        for (double beta : {5.0, dbl ? 300.0 : 37.5, 0.0}) {
            // alpha = 2 beta / (N - 1); for example n = 9 and beta 5 gives alpha 1.25. At n = 1 no
            // alpha can be derived, and any alpha passes, so 3.0 is used.
            const double a = n > 1 ? 2.0 * beta / double(n - 1) : 3.0;
            check_one(kaiser<T>(a), n);
        }
    // NaN alpha at a few short and odd/even lengths, checked against the model.
    for (int n : {1, 2, 7, 8, 9, 17})
        check_one(kaiser<T>(std::numeric_limits<double>::quiet_NaN()), n);
}

// One test per element type, so a failure in one type does not hide the others.
TEST(Window, Int16MatchesModel) { check_type<int16_t>(); }
TEST(Window, Int16ComplexMatchesModel) { check_type<Daxo16sc>(); }
TEST(Window, FloatMatchesModel) { check_type<float>(); }
TEST(Window, FloatComplexMatchesModel) { check_type<Daxo32fc>(); }
TEST(Window, DoubleMatchesModel) { check_type<double>(); }
TEST(Window, DoubleComplexMatchesModel) { check_type<Daxo64fc>(); }

// A NaN or infinite Blackman alpha: every weight but the copied centre is
// NaN; the 16-bit forms store 0.
TEST(Window, NonFiniteAlpha) {
    // Both NaN and +inf are passed as the Blackman alpha.
    for (double a : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        for (int n : {3, 9, 20}) {
            // The 16s and 64f exports go through the full model comparison at odd and even
            // lengths.
            check_one(with_param("Blackman_16s", Fam::Blackman, 3, DAXOS_WinBlackman_16s, DAXOS_WinBlackman_16s_I, a), n);
            check_one(with_param("Blackman_64f", Fam::Blackman, 3, DAXOS_WinBlackman_64f, DAXOS_WinBlackman_64f_I, a), n);
        }
        // A direct check without the model: nine elements of 1000, so index 4 is the centre and
        // keeps 1000, and every other 16-bit result is 0.
        std::vector<int16_t> s(9, 1000), d(9);
        ASSERT_EQ(DAXOS_WinBlackman_16s(s.data(), d.data(), 9, float(a)), DAXO_STS_NO_ERR);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(d[size_t(i)], i == 4 ? 1000 : 0) << i;
    }
}

// ---- checks ----------------------------------------------------------------

TEST(Window, ChecksInOrderAndNothingWritten) {
    // Each Case pairs a float export, with any alpha bound, with its minimum length.
    struct Case { const char* name; std::function<DaxoStatus(const float*, float*, int)> fn; int min_len; };
    const std::vector<Case> cases = {
        {"Bartlett", DAXOS_WinBartlett_32f, 3}, {"Hann", DAXOS_WinHann_32f, 3},
        {"Hamming", DAXOS_WinHamming_32f, 3}, {"BlackmanStd", DAXOS_WinBlackmanStd_32f, 3},
        {"BlackmanOpt", DAXOS_WinBlackmanOpt_32f, 4},
        {"Blackman", [](const float* s, float* d, int n) { return DAXOS_WinBlackman_32f(s, d, n, 0.5f); }, 3},
        {"Kaiser", [](const float* s, float* d, int n) { return DAXOS_WinKaiser_32f(s, d, n, 1.0f); }, 1},
    };
    float src[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const Case& c : cases) {
        // A fresh guarded destination per export, so untouched() covers only that export's failing
        // calls.
        Guarded<float> dst(8);
        // Null src with len 0 must report the null pointer, not the size, so the pointer check
        // comes first.
        EXPECT_EQ(c.fn(nullptr, dst.data(), 0), DAXO_STS_NULL_PTR_ERR) << c.name;
        EXPECT_EQ(c.fn(src, nullptr, 8), DAXO_STS_NULL_PTR_ERR) << c.name;
        EXPECT_EQ(c.fn(src, dst.data(), c.min_len - 1), DAXO_STS_SIZE_ERR) << c.name;
        EXPECT_EQ(c.fn(src, dst.data(), -5), DAXO_STS_SIZE_ERR) << c.name;
        // None of the four failing calls may have written to dst.
        EXPECT_TRUE(dst.untouched()) << c.name;
        EXPECT_EQ(c.fn(src, dst.data(), c.min_len), DAXO_STS_NO_ERR) << c.name;
    }
    // In-place forms report what the out-of-place function reports.
    EXPECT_EQ(DAXOS_WinHann_64f_I(nullptr, 10), DAXO_STS_NULL_PTR_ERR);
    double d2[2] = {1, 2};
    EXPECT_EQ(DAXOS_WinBartlett_64f_I(d2, 2), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_WinBlackmanOpt_64f_I(d2, 3), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(d2[0], 1.0);
    EXPECT_EQ(d2[1], 2.0);
}

TEST(Window, KaiserAlphaLimit) {
    float s[5] = {1, 1, 1, 1, 1}, d[5] = {};
    // With len 5, beta = 19 * (5 - 1) / 2 = 38.
    EXPECT_EQ(DAXOS_WinKaiser_32f(s, d, 5, 19.0f), DAXO_STS_NO_ERR);  // beta = 38 exactly
    // -19.5 gives |beta| = 39, just over 38, so the sign of alpha does not help it pass.
    EXPECT_EQ(DAXOS_WinKaiser_32f(s, d, 5, -19.5f), DAXO_STS_KAISER_ALPHA_ERR);
    double sd[5] = {1, 1, 1, 1, 1}, dd[5] = {};
    // For double, 154 at len 5 gives beta 308 and passes; 154.5 gives 309 and fails without
    // writing.
    EXPECT_EQ(DAXOS_WinKaiser_64f(sd, dd, 5, 154.0), DAXO_STS_NO_ERR);
    Guarded<double> g(5);
    EXPECT_EQ(DAXOS_WinKaiser_64f(sd, g.data(), 5, 154.5), DAXO_STS_KAISER_ALPHA_ERR);
    EXPECT_TRUE(g.untouched());
    // At len 2, alpha 100 gives beta 50: over the float limit, within the double one.
    EXPECT_EQ(DAXOS_WinKaiser_32f(s, d, 2, 100.0f), DAXO_STS_KAISER_ALPHA_ERR);
    EXPECT_EQ(DAXOS_WinKaiser_64f(sd, dd, 2, 100.0), DAXO_STS_NO_ERR);
    EXPECT_EQ(DAXOS_WinKaiser_64f(sd, dd, 2, std::numeric_limits<double>::infinity()), DAXO_STS_KAISER_ALPHA_ERR);
    // len 1: every alpha passes and the element is copied.
    float one = -3.5f, out = 0;
    // Length 1 skips the alpha check: even 1e30 and +inf return no error.
    EXPECT_EQ(DAXOS_WinKaiser_32f(&one, &out, 1, 1e30f), DAXO_STS_NO_ERR);
    EXPECT_EQ(out, -3.5f);
    EXPECT_EQ(DAXOS_WinKaiser_32f(&one, &out, 1, std::numeric_limits<float>::infinity()), DAXO_STS_NO_ERR);
    // Sign of alpha does not matter; alpha = 0 copies (16s too).
    int16_t s16[11], a16[11], b16[11];
    for (int i = 0; i < 11; ++i) s16[i] = int16_t(1000 * i - 5000);
    ASSERT_EQ(DAXOS_WinKaiser_16s(s16, a16, 11, 2.5f), DAXO_STS_NO_ERR);
    ASSERT_EQ(DAXOS_WinKaiser_16s(s16, b16, 11, -2.5f), DAXO_STS_NO_ERR);
    EXPECT_EQ(std::memcmp(a16, b16, sizeof a16), 0);
    ASSERT_EQ(DAXOS_WinKaiser_16s(s16, a16, 11, 0.0f), DAXO_STS_NO_ERR);
    EXPECT_EQ(std::memcmp(a16, s16, sizeof a16), 0);
}

// The double forms sum each Bessel series until it stops changing; under an
// upward direction a tiny positive term still moves the sum, so the series
// must end on the size of its terms too: every direction gives the
// round-to-nearest window to within its rounding errors (and returns at all).
TEST(Window, KaiserDoubleUnderEveryRoundingDirection) {
    // n = 37 is odd, so the weights are built around a centre element.
    constexpr int n = 37;
    std::vector<double> src(n, 1.0), ref(n), got(n);
    std::vector<Daxo64fc> csrc(n, Daxo64fc{1.0, -2.0}), cref(n), cgot(n);
    for (double alpha : {0.3, 2.5, 8.0}) {
        // Reference results are computed under the default round-to-nearest mode.
        ASSERT_EQ(DAXOS_WinKaiser_64f(src.data(), ref.data(), n, alpha), DAXO_STS_NO_ERR);
        ASSERT_EQ(DAXOS_WinKaiser_64fc(csrc.data(), cref.data(), n, alpha), DAXO_STS_NO_ERR);
        for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
            std::fesetround(mode);
            const DaxoStatus st = DAXOS_WinKaiser_64f(src.data(), got.data(), n, alpha);
            const DaxoStatus cst = DAXOS_WinKaiser_64fc(csrc.data(), cgot.data(), n, alpha);
            // Round-to-nearest is restored before any ASSERT can return, so a failure does not
            // leave the process in a directed mode.
            std::fesetround(FE_TONEAREST);
            ASSERT_EQ(st, DAXO_STS_NO_ERR);
            ASSERT_EQ(cst, DAXO_STS_NO_ERR);
            for (int i = 0; i < n; ++i) {
                // A relative tolerance of 1e-12 sits far above the double rounding error but would
                // catch a series cut short or run away.
                EXPECT_NEAR(got[i], ref[i], 1e-12 * std::fabs(ref[i])) << "alpha " << alpha << " mode " << mode << " i " << i;
                EXPECT_NEAR(cgot[i].im, cref[i].im, 1e-12 * std::fabs(cref[i].im)) << "alpha " << alpha << " mode " << mode << " i " << i;
            }
        }
    }
}

// ---- values the windows must give -----------------------------------------

TEST(Window, EdgeValues) {
    // Bartlett 16s, len 5 of 3: 1.5 rounds to the even 2.
    int16_t b3[5] = {3, 3, 3, 3, 3}, bo[5];
    // The weights at len 5 are 0, 0.5, 1, 0.5, 0, so 3 gives 0, 1.5, 3, 1.5, 0 before rounding.
    ASSERT_EQ(DAXOS_WinBartlett_16s(b3, bo, 5), DAXO_STS_NO_ERR);
    EXPECT_EQ(std::vector<int16_t>(bo, bo + 5), (std::vector<int16_t>{0, 2, 3, 2, 0}));
    // len 3: the ends times 0 (a negative float end gives -0), the centre copied.
    float f3[3] = {-2.0f, 7.25f, 5.0f}, fo[3];
    // At length 3 both Bartlett and Hann have end weights 0 and centre 1, so -2.0 gives -0.0 and
    // 5.0 gives +0.0.
    ASSERT_EQ(DAXOS_WinBartlett_32f(f3, fo, 3), DAXO_STS_NO_ERR);
    EXPECT_TRUE(same(fo[0], -0.0f) && same(fo[1], 7.25f) && same(fo[2], 0.0f));
    ASSERT_EQ(DAXOS_WinHann_32f(f3, fo, 3), DAXO_STS_NO_ERR);
    EXPECT_TRUE(same(fo[0], -0.0f) && same(fo[1], 7.25f) && same(fo[2], 0.0f));
    // Std 64f on ones.
    double one5[5] = {1, 1, 1, 1, 1}, o5[5];
    // At len 5 the interior weight is 0.42 - 0.5 cos(pi/2) + 0.08 cos(pi) = 0.34, stored as the
    // nearest double; the ends are 0.42 - 0.5 + 0.08 = 0.
    ASSERT_EQ(DAXOS_WinBlackmanStd_64f(one5, o5, 5), DAXO_STS_NO_ERR);
    EXPECT_EQ(std::vector<double>(o5, o5 + 5), (std::vector<double>{0, 0.33999999999999997, 1, 0.33999999999999997, 0}));
    // At len 4, k = 1 gives 0.42 + 0.25 - 0.04 = 0.63 in exact arithmetic.
    ASSERT_EQ(DAXOS_WinBlackmanStd_64f(one5, o5, 4), DAXO_STS_NO_ERR);
    EXPECT_EQ(std::vector<double>(o5, o5 + 4), (std::vector<double>{0, 0.6299999999999999, 0.6299999999999999, 0}));
    // Optimal 64f end weights: the rounding of 0.5 + a.
    std::vector<double> ones(9, 1.0), out(9);
    // Only the first 6 (and later 4) of the nine ones are used; the expected end values are exact
    // doubles.
    ASSERT_EQ(DAXOS_WinBlackmanOpt_64f(ones.data(), out.data(), 6), DAXO_STS_NO_ERR);
    EXPECT_EQ(out[0], 2.7755575615628914e-17);
    EXPECT_EQ(out[5], 2.7755575615628914e-17);
    ASSERT_EQ(DAXOS_WinBlackmanOpt_64f(ones.data(), out.data(), 9), DAXO_STS_NO_ERR);
    EXPECT_EQ(out[0], -2.7755575615628914e-17);
    ASSERT_EQ(DAXOS_WinBlackmanOpt_64f(ones.data(), out.data(), 4), DAXO_STS_NO_ERR);
    EXPECT_EQ(out[0], 0.0);
    std::vector<float> onesf(9, 1.0f), outf(9);
    // The float forms give exactly 0.0 at both ends for every length tried.
    for (int n : {4, 6, 9}) {
        ASSERT_EQ(DAXOS_WinBlackmanOpt_32f(onesf.data(), outf.data(), n), DAXO_STS_NO_ERR);
        EXPECT_EQ(outf[0], 0.0f);
        EXPECT_EQ(outf[size_t(n - 1)], 0.0f);
    }
    // Hamming ends: rounded (not truncated) in the 16-bit forms.
    int16_t h[3] = {1000, 1000, 1000}, ho[3];
    // The Hamming end weight is 0.08, so 1000 gives 80.
    ASSERT_EQ(DAXOS_WinHamming_16s(h, ho, 3), DAXO_STS_NO_ERR);
    EXPECT_EQ(std::vector<int16_t>(ho, ho + 3), (std::vector<int16_t>{80, 1000, 80}));
    int16_t h2[3] = {-13, 0, 19};
    // -13 * 0.08 = -1.04 rounds to -1, and 19 * 0.08 = 1.52 rounds to 2, where truncation would
    // give 1.
    ASSERT_EQ(DAXOS_WinHamming_16s(h2, ho, 3), DAXO_STS_NO_ERR);
    EXPECT_EQ(ho[0], -1);
    EXPECT_EQ(ho[2], 2);  // 1.52 to nearest
    Daxo16sc hc[3] = {{19, -13}, {5, 5}, {1000, -1000}}, hco[3];
    // Each part of a complex element is rounded on its own: {19, -13} becomes {2, -1}.
    ASSERT_EQ(DAXOS_WinHamming_16sc(hc, hco, 3), DAXO_STS_NO_ERR);
    EXPECT_TRUE(same(hco[0], Daxo16sc{2, -1}) && same(hco[2], Daxo16sc{80, -80}));
    // 32fc ends in float with 0.08f, 32f ends in double.
    float e[3] = {-861.6806640625f, 1, -861.6806640625f}, eo[3];
    // In double the product is about -68.9344531, whose nearest float is -68.93445587158203.
    ASSERT_EQ(DAXOS_WinHamming_32f(e, eo, 3), DAXO_STS_NO_ERR);
    EXPECT_EQ(eo[0], -68.93445587158203f);
    Daxo32fc ec[3] = {{-861.6806640625f, 0}, {1, 1}, {0, 0}}, eco[3];
    // With 0.08f the float product is about -68.9344516, which rounds to -68.9344482421875, one
    // float step from the 32f result.
    ASSERT_EQ(DAXOS_WinHamming_32fc(ec, eco, 3), DAXO_STS_NO_ERR);
    EXPECT_EQ(eco[0].re, -68.9344482421875f);
}

// Odd lengths copy the centre bit for bit (a NaN payload too); even lengths
// weight the two middle elements equally, below 1.
TEST(Window, CentreElement) {
    // 21 elements put the centre at index 10, where the NaN bit pattern goes.
    std::vector<float> s(21, 2.0f), d(21);
    uint32_t payload = 0x7fc12345;
    std::memcpy(&s[10], &payload, 4);
    for (auto fn : {DAXOS_WinHann_32f, DAXOS_WinHamming_32f, DAXOS_WinBartlett_32f, DAXOS_WinBlackmanStd_32f}) {
        ASSERT_EQ(fn(s.data(), d.data(), 21), DAXO_STS_NO_ERR);
        uint32_t got;
        // The bits are compared through memcpy, since a NaN never compares equal as a float.
        std::memcpy(&got, &d[10], 4);
        EXPECT_EQ(got, payload);
        // With 20 elements the middle pair is 9 and 10; both must get the same weight, and it must
        // be below 1 (2.0 in, less than 2.0 out).
        std::vector<float> t(20, 2.0f);
        ASSERT_EQ(fn(t.data(), d.data(), 20), DAXO_STS_NO_ERR);
        EXPECT_EQ(d[9], d[10]);
        EXPECT_LT(d[9], 2.0f);
    }
}

// ---- accuracy against long-double windows ---------------------------------

TEST(Window, AccuracyAgainstIdeal) {
    // Pi to long-double precision for the reference formulas.
    const long double pi = 3.14159265358979323846264338327950288L;
    for (int n : {3, 8, 9, 100, 1001, 65536}) {
        std::vector<double> ones(static_cast<size_t>(n), 1.0), hann(static_cast<size_t>(n)), bl(static_cast<size_t>(n));
        ASSERT_EQ(DAXOS_WinHann_64f(ones.data(), hann.data(), n), DAXO_STS_NO_ERR);
        ASSERT_EQ(DAXOS_WinBlackman_64f(ones.data(), bl.data(), n, -0.16), DAXO_STS_NO_ERR);
        for (int k = 0; k < n; ++k) {
            // The centre of an odd length is copied, not weighted, so it is not compared.
            if ((n & 1) && k == (n - 1) / 2) continue;
            // The window is symmetric, so each element is compared with the formula at its mirror
            // index nearer the start.
            const int kk = std::min(k, n - 1 - k);
            const long double c = std::cos(2 * pi * kk / (n - 1));
            // The allowed error grows with the distance from the end: kk = 0 allows 2 * 2^-52, kk
            // = 10 allows 12 * 2^-52.
            const long double tol = (kk + 2) * std::ldexp(1.0L, -52);
            EXPECT_LE(std::fabs(hann[size_t(k)] - (0.5L - 0.5L * c)), tol) << n << " " << k;
            // Blackman with alpha -0.16 uses the coefficients 0.42, 0.5 and 0.08 written here.
            const long double b = 0.42L - 0.5L * c + 0.08L * std::cos(4 * pi * kk / (n - 1));
            EXPECT_LE(std::fabs(bl[size_t(k)] - b), tol) << n << " " << k;
        }
    }
    // Kaiser against a long-double Bessel series.
    auto i0 = [](long double x) {
        long double s = 1, t = 1, q = x * x / 4;
        for (int j = 1; j < 500; ++j) { t *= q / ((long double)j * j); s += t; }
        return s;
    };
    for (int n : {2, 8, 33, 257}) {
        // Beta 38 is the float limit accepted in KaiserAlphaLimit.
        const double beta = 38.0;
        const double a = 2 * beta / (n - 1);
        std::vector<float> of(static_cast<size_t>(n), 1.0f), wf(static_cast<size_t>(n));
        std::vector<double> od(static_cast<size_t>(n), 1.0), wd(static_cast<size_t>(n));
        ASSERT_EQ(DAXOS_WinKaiser_32f(of.data(), wf.data(), n, float(a)), DAXO_STS_NO_ERR);
        ASSERT_EQ(DAXOS_WinKaiser_64f(od.data(), wd.data(), n, a), DAXO_STS_NO_ERR);
        // The float export received float(a), so its reference is built from that rounded alpha.
        const long double af = float(a);
        for (int k = 0; k < n; ++k) {
            if ((n & 1) && k == (n - 1) / 2) continue;
            // k(N - 1 - k) is the product whose square root, times alpha, gives the Bessel
            // argument at position k.
            const long double kmf = (long double)k * (n - 1 - k);
            const long double idf = i0(af * std::sqrt(kmf)) / i0(af * (n - 1) / 2);
            // The float window may differ by 5e-5 relative plus one float unit of the value.
            EXPECT_LE(std::fabs(wf[size_t(k)] - idf), 5e-5L * idf + std::ldexp(idf, -24)) << n << " " << k;
            const long double idd = i0(a * std::sqrt(kmf)) / i0((long double)a * (n - 1) / 2);
            EXPECT_LE(std::fabs(wd[size_t(k)] - idd), 1e-12L * idd) << n << " " << k;
        }
    }
}

// ---- forwarding through the exported symbols -------------------------------

}  // namespace

// The test program defines two out-of-place windows itself; its definitions
// come first in the dynamic symbol search, so the library's _I and Std forms
// must arrive here. They count the calls and pass them on.
namespace {
// Counts calls that reach the definitions below, whether they come from this test or from inside
// the library.
int g_hann64 = 0, g_blackman32 = 0;
// RTLD_NEXT looks up the next definition of the name after this object in the search order, which
// here is the library's own.
template <class Fn>
Fn next_definition(const char* name) { return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name)); }
}  // namespace

// Counts the call and passes it on unchanged to the library's Hann 64f.
extern "C" DaxoStatus DAXOS_WinHann_64f(const double* src, double* dst, int len) {
    using Fn = DaxoStatus (*)(const double*, double*, int);
    // The lookup runs once, at the first call, through the function-local static.
    static const Fn real = next_definition<Fn>("DAXOS_WinHann_64f");
    ++g_hann64;
    return real(src, dst, len);
}
// Counts the call and passes it on unchanged, alpha included, to the library's Blackman 32f.
extern "C" DaxoStatus DAXOS_WinBlackman_32f(const float* src, float* dst, int len, float alpha) {
    using Fn = DaxoStatus (*)(const float*, float*, int, float);
    static const Fn real = next_definition<Fn>("DAXOS_WinBlackman_32f");
    ++g_blackman32;
    return real(src, dst, len, alpha);
}

namespace {
TEST(Window, InPlaceAndStdFormsCallTheExportedFunctions) {
    double d[6] = {1, 2, 3, 4, 5, 6};
    const int h0 = g_hann64;
    // The in-place Hann form must go through the exported out-of-place symbol exactly once.
    EXPECT_EQ(DAXOS_WinHann_64f_I(d, 6), DAXO_STS_NO_ERR);
    EXPECT_EQ(g_hann64, h0 + 1);
    // Even a call that fails on size is counted, so the _I form hands the size check to the
    // exported function.
    EXPECT_EQ(DAXOS_WinHann_64f_I(d, 2), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(g_hann64, h0 + 2);
    float f[7] = {1, 2, 3, 4, 5, 6, 7}, g[7], e[7];
    const int b0 = g_blackman32;
    // The Std form of Blackman must call the exported Blackman 32f.
    EXPECT_EQ(DAXOS_WinBlackmanStd_32f(f, g, 7), DAXO_STS_NO_ERR);
    EXPECT_EQ(g_blackman32, b0 + 1);
    // The direct call raises the count to b0 + 2 and shows that Std equals alpha -0.16 bit for
    // bit.
    EXPECT_EQ(DAXOS_WinBlackman_32f(f, e, 7, -0.16f), DAXO_STS_NO_ERR);
    EXPECT_EQ(std::memcmp(g, e, sizeof g), 0);
    // The in-place Std form adds one more call, reaching b0 + 3, and its result matches e.
    EXPECT_EQ(DAXOS_WinBlackmanStd_32f_I(f, 7), DAXO_STS_NO_ERR);
    EXPECT_EQ(g_blackman32, b0 + 3);
    EXPECT_EQ(std::memcmp(f, e, sizeof f), 0);
    EXPECT_EQ(DAXOS_WinBlackman_32f_I(f, 7, 0.25f), DAXO_STS_NO_ERR);
    EXPECT_EQ(g_blackman32, b0 + 4);
}
}  // namespace
