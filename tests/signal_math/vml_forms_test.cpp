// The real float and double forms that hand the vector to the vector math
// library: exactly that library's values, the pre-scans' statuses, the
// checks' statuses, in place, and nothing written outside len.
#include <functional>
#include <limits>

#include "mathtest.h"
#include "zam_vml.h"

using namespace mathtest;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The status model of a pre-scan: groups of G elements (the last len mod G
// forming one more), the first group with an offending element decides, the
// higher class winning inside it.
template <class T>
DaxoStatus group_model(const std::vector<T>& x, int G, const std::function<int(T)>& cls,
                       DaxoStatus hi_status, DaxoStatus lo_status) {
    // group_model walks the vector in groups of G, and cls maps each element to 0 (fine), 1 (lower
    // class) or 2 (higher class). For example, with G = 4, n = 6, x[1] of class 1 and x[5] of
    // class 2, the groups are 0..3 and 4..5, and lo_status is returned before the second group is
    // read.
    const int n = int(x.size());
    for (int g = 0; g < n; g += G) {
        int worst = 0;
        // The j < n bound makes the last len mod G elements one short group. Taking the maximum
        // means class 2 beats class 1 inside a group, whichever comes first.
        for (int j = g; j < n && j < g + G; ++j) worst = std::max(worst, cls(x[size_t(j)]));
        if (worst == 2) return hi_status;
        if (worst == 1) return lo_status;
    }
    return DAXO_STS_NO_ERR;
}

// Fn is the out-of-place export, FnI the in-place one, and Vml the reference library's signature
// with the count first.
template <class T> using Fn = DaxoStatus (*)(const T*, T*, int);
template <class T> using FnI = DaxoStatus (*)(T*, int);
template <class T> using Vml = void (*)(int, const T*, T*);

// lo and hi stay double and are converted by uniform<T>. The specials are cast with T(...), so the
// double infinities and NaN also serve float.
struct UnaryCase {
    const char* name;
    double lo, hi;                 // random range
    std::vector<double> specials;  // sprinkled in
};

// Compare an export with its vector math function on inputs made by `make`;
// `status` models the expected status for each input vector.
template <class T>
void run_unary(const char* name, Fn<T> fn, FnI<T> fn_i, Vml<T> vml, const UnaryCase& c,
               const std::function<DaxoStatus(const std::vector<T>&)>& status) {
    // For every length and three repetitions, the reference output, the export's status and
    // values, the guard bytes and, where given, the in-place form are checked against one input
    // vector.
    SCOPED_TRACE(name);
    for (int n : lengths()) {
        for (int rep = 0; rep < 3; ++rep) {
            std::vector<T> x(static_cast<size_t>(n));
            for (auto& v : x) v = uniform<T>(c.lo, c.hi);
            // a special value at a random position in some vectors (every position over the reps)
            if (rep > 0 && !c.specials.empty()) {
                const size_t p = size_t(uniform_int<int>(0, n - 1));
                x[p] = T(c.specials[size_t(uniform_int<int>(0, int(c.specials.size()) - 1))]);
            }
            std::vector<T> want(static_cast<size_t>(n));
            vml(n, x.data(), want.data());
            Guarded<T> got(n);
            // The expected status is modelled on the same unmodified x that both the reference and
            // the export read.
            ASSERT_EQ(fn(x.data(), got.data(), n), status(x)) << "n=" << n;
            for (int i = 0; i < n; ++i) ASSERT_TRUE(same(got[i], want[size_t(i)])) << "n=" << n << " i=" << i;
            ASSERT_TRUE(got.guards_intact());
            // fn_i is nullptr for the forms tested here without an in-place export (Sin, Cos, Tan,
            // Log10).
            if (fn_i) {
                std::vector<T> y = x;
                // The in-place form must give the out-of-place status and the reference values.
                ASSERT_EQ(fn_i(y.data(), n), status(x));
                for (int i = 0; i < n; ++i) ASSERT_TRUE(same(y[size_t(i)], want[size_t(i)]));
            }
        }
    }
}

// A null destination with length 0 must still give the pointer error, so pointers are checked
// before the length. Negative lengths are size errors. On every error the destination stays
// untouched.
template <class T> void check_errors(Fn<T> fn) {
    T src[4] = {1, 2, 3, 4};
    Guarded<T> dst(4);
    EXPECT_EQ(fn(nullptr, dst.data(), 4), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(fn(src, nullptr, 0), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(fn(src, dst.data(), 0), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(fn(src, dst.data(), -3), DAXO_STS_SIZE_ERR);
    EXPECT_TRUE(dst.untouched());
}
// The in-place form follows the same order: null before size. A refused call leaves the element at
// 0.5.
template <class T> void check_errors_i(FnI<T> fn) {
    EXPECT_EQ(fn(nullptr, 0), DAXO_STS_NULL_PTR_ERR);
    T v[1] = {T(0.5)};
    EXPECT_EQ(fn(v, 0), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(v[0], T(0.5));
}

// Used for Sin, Cos and Arctan: even infinite, NaN or huge inputs expect no warning.
template <class T> DaxoStatus no_warning(const std::vector<T>&) { return DAXO_STS_NO_ERR; }

// Shared by sin, cos, tan and arctan: signed zeros, both infinities, NaN and large magnitudes.
const UnaryCase kTrig{"trig", -10, 10, {0.0, -0.0, kInf, -kInf, kNaN, 1e6, -3e9, 1e30}};

TEST(SignalMathVml, SinCosArctan) {
    run_unary<float>("Sin_32f", DAXOS_Sin_32f, nullptr, vssin, kTrig, no_warning<float>);
    run_unary<double>("Sin_64f", DAXOS_Sin_64f, nullptr, vdsin, kTrig, no_warning<double>);
    run_unary<float>("Cos_32f", DAXOS_Cos_32f, nullptr, vscos, kTrig, no_warning<float>);
    run_unary<double>("Cos_64f", DAXOS_Cos_64f, nullptr, vdcos, kTrig, no_warning<double>);
    run_unary<float>("Arctan_32f", DAXOS_Arctan_32f, DAXOS_Arctan_32f_I, vsatan, kTrig, no_warning<float>);
    run_unary<double>("Arctan_64f", DAXOS_Arctan_64f, DAXOS_Arctan_64f_I, vdatan, kTrig, no_warning<double>);
    // The error paths of Tan, Exp, Ln, Log10 and Sqrt are checked here with the trig forms; their
    // values are tested below.
    for (auto fn : {DAXOS_Sin_32f, DAXOS_Cos_32f, DAXOS_Tan_32f, DAXOS_Arctan_32f, DAXOS_Exp_32f, DAXOS_Ln_32f, DAXOS_Log10_32f, DAXOS_Sqrt_32f})
        check_errors<float>(fn);
    for (auto fn : {DAXOS_Sin_64f, DAXOS_Cos_64f, DAXOS_Tan_64f, DAXOS_Arctan_64f, DAXOS_Exp_64f, DAXOS_Ln_64f, DAXOS_Log10_64f, DAXOS_Sqrt_64f})
        check_errors<double>(fn);
    for (auto fn : {DAXOS_Arctan_32f_I, DAXOS_Exp_32f_I, DAXOS_Ln_32f_I, DAXOS_Sqrt_32f_I}) check_errors_i<float>(fn);
    for (auto fn : {DAXOS_Arctan_64f_I, DAXOS_Exp_64f_I, DAXOS_Ln_64f_I, DAXOS_Sqrt_64f_I}) check_errors_i<double>(fn);
}

// No grouping for Tan: an infinite element anywhere gives the domain warning, whatever its
// position.
template <class T> DaxoStatus any_infinite(const std::vector<T>& x) {
    for (T v : x)
        if (std::isinf(v)) return DAXO_STS_DOMAIN_WARN;
    return DAXO_STS_NO_ERR;
}

TEST(SignalMathVml, Tan) {
    run_unary<float>("Tan_32f", DAXOS_Tan_32f, nullptr, vstan, kTrig, any_infinite<float>);
    run_unary<double>("Tan_64f", DAXOS_Tan_64f, nullptr, vdtan, kTrig, any_infinite<double>);
    // {0, +inf, 1, 2, 3}: 304 and NaN for the infinite element; a large finite float: 0.
    const float x[5] = {0, INFINITY, 1, 2, 3};
    float d[5];
    // The infinite element at index 1 raises the warning and gets NaN.
    EXPECT_EQ(DAXOS_Tan_32f(x, d, 5), DAXO_STS_DOMAIN_WARN);
    EXPECT_TRUE(std::isnan(d[1]));
    const float big = 4286578688.0f;
    // A finite input gives no warning, however large; only infinities offend.
    EXPECT_EQ(DAXOS_Tan_32f(&big, d, 1), DAXO_STS_NO_ERR);
}

// hi and lo are fixed bit patterns per width. The comparisons are strict, so an element equal to a
// bound is class 0, and NaN, failing both, is class 0 too.
template <class T> int exp_class(T x) {
    const T hi = sizeof(T) == 4 ? T(std::bit_cast<float>(0x42B17217u)) : T(std::bit_cast<double>(0x40862E42FD75E204ull));
    const T lo = sizeof(T) == 4 ? T(std::bit_cast<float>(0xC2AEAC4Fu)) : T(std::bit_cast<double>(0xC086232BD9018E75ull));
    return x > hi ? 2 : (x < lo ? 1 : 0);
}
// -0 == 0 holds, so either signed zero is class 2 (singularity); negatives, -inf included, are
// class 1 (domain); NaN is class 0.
template <class T> int log_class(T x) { return x == T(0) ? 2 : (x < T(0) ? 1 : 0); }

TEST(SignalMathVml, ExpPreScan) {
    const UnaryCase c{"exp", -80, 80, {100.0, -100.0, 1000.0, -1000.0, kNaN, kInf, -kInf, 88.72283172607422, -87.33654022216797}};
    run_unary<float>("Exp_32f", DAXOS_Exp_32f, DAXOS_Exp_32f_I, vsexp, c, [](const std::vector<float>& x) {
        // Float groups hold 4 elements and double groups 2. Overflow is the higher class,
        // underflow the lower.
        return group_model<float>(x, 4, exp_class<float>, DAXO_STS_OVERFLOW_ERR, DAXO_STS_UNDERFLOW_ERR);
    });
    run_unary<double>("Exp_64f", DAXOS_Exp_64f, DAXOS_Exp_64f_I, vdexp, c, [](const std::vector<double>& x) {
        return group_model<double>(x, 2, exp_class<double>, DAXO_STS_OVERFLOW_ERR, DAXO_STS_UNDERFLOW_ERR);
    });
    // The first offending group decides: element 1 underflows before element 5 overflows.
    std::vector<float> x(8, 1.0f);
    x[5] = 100.0f;
    x[1] = -100.0f;
    std::vector<float> d(8);
    EXPECT_EQ(DAXOS_Exp_32f(x.data(), d.data(), 8), DAXO_STS_UNDERFLOW_ERR);
    // Inside one group the overflow wins; an offending last element of an odd length counts.
    x.assign(8, 0.0f);
    // -1000 and 1000 share group 0, and class 2 wins inside it.
    x[2] = -1000.0f;
    x[3] = 1000.0f;
    EXPECT_EQ(DAXOS_Exp_32f(x.data(), d.data(), 8), DAXO_STS_OVERFLOW_ERR);
    // Length 5 gives groups 0..3 and a lone element 4, which alone decides here.
    x.assign(5, 0.0f);
    x[4] = 1000.0f;
    EXPECT_EQ(DAXOS_Exp_32f(x.data(), d.data(), 5), DAXO_STS_OVERFLOW_ERR);
    EXPECT_EQ(d[4], INFINITY);
    // The bound itself offends nowhere, in a group or alone.
    const float b = std::bit_cast<float>(0x42B17217u);
    // Four copies of the bound fill one group, and the single call tests the bound alone.
    x.assign(4, b);
    EXPECT_EQ(DAXOS_Exp_32f(x.data(), d.data(), 4), DAXO_STS_NO_ERR);
    EXPECT_EQ(DAXOS_Exp_32f(x.data(), d.data(), 1), DAXO_STS_NO_ERR);
}

TEST(SignalMathVml, LogPreScan) {
    const UnaryCase c{"log", 1e-3, 1e3, {0.0, -0.0, -1.0, -kInf, kInf, kNaN, 1e-40}};
    // Ln and Log10 share one model per type: singularity is the higher class, domain the lower.
    const auto m32 = [](const std::vector<float>& x) {
        return group_model<float>(x, 4, log_class<float>, DAXO_STS_SINGULARITY_WARN, DAXO_STS_DOMAIN_WARN);
    };
    const auto m64 = [](const std::vector<double>& x) {
        return group_model<double>(x, 2, log_class<double>, DAXO_STS_SINGULARITY_WARN, DAXO_STS_DOMAIN_WARN);
    };
    run_unary<float>("Ln_32f", DAXOS_Ln_32f, DAXOS_Ln_32f_I, vsln, c, m32);
    run_unary<double>("Ln_64f", DAXOS_Ln_64f, DAXOS_Ln_64f_I, vdln, c, m64);
    run_unary<float>("Log10_32f", DAXOS_Log10_32f, nullptr, vslog10, c, m32);
    run_unary<double>("Log10_64f", DAXOS_Log10_64f, nullptr, vdlog10, c, m64);
    const double a[3] = {1, 1, -5}, b[3] = {-5, 0, 1};
    double d[3];
    // In a, -5 is the only offender. In b, -5 and 0 share one double group of two, so the zero
    // wins although the negative comes first.
    EXPECT_EQ(DAXOS_Log10_64f(a, d, 3), DAXO_STS_DOMAIN_WARN);
    EXPECT_EQ(DAXOS_Log10_64f(b, d, 3), DAXO_STS_SINGULARITY_WARN);
    // In float groups of four, -1 and 0 share group 0, and the zero's singularity wins.
    const float g[4] = {2, -1, 0, 3};
    float e[4];
    EXPECT_EQ(DAXOS_Ln_32f(g, e, 4), DAXO_STS_SINGULARITY_WARN);
    const float nz[1] = {-0.0f}, nan[2] = {NAN, 1};
    // A negative zero is a singularity. A NaN offends nowhere and gives NaN.
    EXPECT_EQ(DAXOS_Ln_32f(nz, e, 1), DAXO_STS_SINGULARITY_WARN);
    EXPECT_EQ(DAXOS_Ln_32f(nan, e, 2), DAXO_STS_NO_ERR);
    EXPECT_TRUE(std::isnan(e[0]));
}

TEST(SignalMathVml, SqrtReal) {
    const UnaryCase c{"sqrt", 0, 1e6, {-1.0, -0.0, 0.0, kNaN, kInf, -kInf, 1e-320}};
    // One generic lambda serves both types. Any element below zero gives the warning, with no
    // groups. -0 is not below zero, and NaN compares false, so neither warns; -inf does.
    const auto neg = [](const auto& x) {
        for (auto v : x)
            if (v < 0) return DAXO_STS_SQRT_NEG_ARG_WARN;
        return DAXO_STS_NO_ERR;
    };
    run_unary<float>("Sqrt_32f", DAXOS_Sqrt_32f, DAXOS_Sqrt_32f_I, vssqrt, c, neg);
    run_unary<double>("Sqrt_64f", DAXOS_Sqrt_64f, DAXOS_Sqrt_64f_I, vdsqrt, c, neg);
    // Only the -1 warns. The -0 element keeps its sign through the root.
    const float x[8] = {4, -1, 0, -0.0f, 9, 16, 25, 36};
    float d[8];
    EXPECT_EQ(DAXOS_Sqrt_32f(x, d, 8), DAXO_STS_SQRT_NEG_ARG_WARN);
    EXPECT_TRUE(std::isnan(d[1]));
    EXPECT_TRUE(std::signbit(d[3]) && d[3] == 0);
    // In place, -0 stays negative and raises no warning.
    double y[2] = {-0.0, 4};
    EXPECT_EQ(DAXOS_Sqrt_64f_I(y, 2), DAXO_STS_NO_ERR);
    EXPECT_TRUE(std::signbit(y[0]));
}

TEST(SignalMathVml, Arctan2AndPow) {
    for (int n : lengths()) {
        std::vector<double> a(static_cast<size_t>(n)), b(static_cast<size_t>(n)), want(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            a[size_t(i)] = uniform<double>(-4, 4);
            b[size_t(i)] = uniform<double>(-4, 4);
        }
        if (n > 3) {
            // For n > 3, one exponent is made integral and the first base is zero, so a zero base
            // with a negative exponent occurs whenever b[0] < 0.
            b[size_t(n / 2)] = std::floor(b[size_t(n / 2)]);  // integral exponents too
            a[0] = 0.0;
        }
        // The float operands are rounded copies of the doubles, so their status is modelled
        // separately on af and bf.
        std::vector<float> af(a.begin(), a.end()), bf(b.begin(), b.end()), wantf(static_cast<size_t>(n));
        Guarded<double> got(n);
        Guarded<float> gotf(n);
        // Arctan2 has no warning of its own, so only values and NO_ERR are checked.
        vdatan2(n, a.data(), b.data(), want.data());
        ASSERT_EQ(DAXOS_Arctan2_64f(a.data(), b.data(), got.data(), n), DAXO_STS_NO_ERR);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(same(got[i], want[size_t(i)]));
        vsatan2(n, af.data(), bf.data(), wantf.data());
        ASSERT_EQ(DAXOS_Arctan2_32f(af.data(), bf.data(), gotf.data(), n), DAXO_STS_NO_ERR);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(same(gotf[i], wantf[size_t(i)]));
        // the power's domain: a negative base with a non-integral exponent, or a zero base with a negative one
        DaxoStatus st = DAXO_STS_NO_ERR, stf = DAXO_STS_NO_ERR;
        for (int i = 0; i < n; ++i) {
            const size_t j = size_t(i);
            // Any offending pair anywhere decides, with no groups. floor(NaN) != NaN holds, so a
            // NaN exponent on a negative base offends, while a NaN base fails both tests.
            if ((a[j] < 0 && std::floor(b[j]) != b[j]) || (a[j] == 0 && b[j] < 0)) st = DAXO_STS_DOMAIN_WARN;
            if ((af[j] < 0 && std::floor(bf[j]) != bf[j]) || (af[j] == 0 && bf[j] < 0)) stf = DAXO_STS_DOMAIN_WARN;
        }
        vdpow(n, a.data(), b.data(), want.data());
        ASSERT_EQ(DAXOS_Pow_64f(a.data(), b.data(), got.data(), n), st);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(same(got[i], want[size_t(i)]));
        vspow(n, af.data(), bf.data(), wantf.data());
        ASSERT_EQ(DAXOS_Pow_32f(af.data(), bf.data(), gotf.data(), n), stf);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(same(gotf[i], wantf[size_t(i)]));
        ASSERT_TRUE(got.guards_intact() && gotf.guards_intact());
    }
    const float y1[1] = {1}, x0[1] = {0}, y0[1] = {0}, xm1[1] = {-1};
    float d[3];
    // atan2(1, 0) and atan2(0, -1) must equal pi/2 and pi rounded to float.
    ASSERT_EQ(DAXOS_Arctan2_32f(y1, x0, d, 1), 0);
    EXPECT_EQ(d[0], float(M_PI / 2));
    ASSERT_EQ(DAXOS_Arctan2_32f(y0, xm1, d, 1), 0);
    EXPECT_EQ(d[0], float(M_PI));
    const double base[3] = {1, 2, -8}, e13[3] = {1, 1, 1.0 / 3}, e3[1] = {3}, m8[1] = {-8}, z[1] = {0}, m1[1] = {-1};
    double r[3];
    EXPECT_EQ(DAXOS_Pow_64f(base, e13, r, 3), DAXO_STS_DOMAIN_WARN);  // the offending pair last
    EXPECT_TRUE(std::isnan(r[2]));
    // An integral exponent on a negative base is allowed: (-8)^3 = -512 exactly.
    EXPECT_EQ(DAXOS_Pow_64f(m8, e3, r, 1), DAXO_STS_NO_ERR);
    EXPECT_EQ(r[0], -512.0);
    // A zero base with a negative exponent is a domain warning here, not the singularity of Ln,
    // and yields +inf.
    EXPECT_EQ(DAXOS_Pow_64f(z, m1, r, 1), DAXO_STS_DOMAIN_WARN);
    EXPECT_EQ(r[0], kInf);
    const double nb[1] = {kNaN}, ne[1] = {kNaN}, mi[1] = {-kInf}, two[1] = {2};
    EXPECT_EQ(DAXOS_Pow_64f(nb, m1, r, 1), DAXO_STS_NO_ERR);   // a NaN base never offends
    EXPECT_EQ(DAXOS_Pow_64f(m8, ne, r, 1), DAXO_STS_DOMAIN_WARN);  // a NaN exponent is not integral
    // -inf with an integral exponent raises no warning.
    EXPECT_EQ(DAXOS_Pow_64f(mi, two, r, 1), DAXO_STS_NO_ERR);
    // A null source with length 0 gives the pointer error first; a valid pointer with length 0
    // gives the size error.
    EXPECT_EQ(DAXOS_Pow_64f(nullptr, two, r, 0), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_Pow_64f(base, two, r, 0), DAXO_STS_SIZE_ERR);
    // The second source pointer is checked too.
    EXPECT_EQ(DAXOS_Arctan2_32f(y1, nullptr, d, 1), DAXO_STS_NULL_PTR_ERR);
}

}  // namespace
