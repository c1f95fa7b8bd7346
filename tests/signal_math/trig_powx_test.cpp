// Complex sine and cosine against long double, and the powers with a
// constant exponent: exact integral powers, the non-integral path against
// long double, the zero and domain rules with their statuses, and the work
// buffer failure.
#include <complex>
#include <cfloat>
#include <limits>

#include "mathtest.h"

using namespace mathtest;

namespace {

template <class C, class P = decltype(C{}.re)>
void check_ctrig(DaxoStatus (*fn)(const C*, C*, int), bool cosine, double bmax, long double tol) {
    for (int n : lengths()) {
        std::vector<C> z(static_cast<size_t>(n));
        for (auto& v : z) v = {P(uniform<double>(-20, 20)), P(uniform<double>(-bmax, bmax))};
        Guarded<C> d(n);
        ASSERT_EQ(fn(z.data(), d.data(), n), 0);
        for (int i = 0; i < n; ++i) {
            const long double a = z[size_t(i)].re, b = z[size_t(i)].im;
            const long double re = cosine ? std::cos(a) * std::cosh(b) : std::sin(a) * std::cosh(b);
            const long double im = cosine ? -std::sin(a) * std::sinh(b) : std::cos(a) * std::sinh(b);
            const long double mag = std::cosh(b);  // error scale of both parts
            const long double top = std::numeric_limits<P>::max();
            if (std::fabs(re) > top || std::fabs(im) > top) continue;  // beyond the type: overflow is right
            // inside the overflow band e^|b| is formed from a rounded ln(max): a few more ulps
            const long double band = sizeof(P) == 4 ? 88.72L : 709.78L;
            const long double t = std::fabs(b) >= band ? tol * 1024 : tol;
            ASSERT_LE(std::fabs(d[i].re - re), mag * t) << a << " " << b;
            ASSERT_LE(std::fabs(d[i].im - im), mag * t) << a << " " << b;
        }
        ASSERT_TRUE(d.guards_intact());
    }
}

TEST(SignalMathTrig, ComplexSinCos) {
    check_ctrig<Daxo32fc>(DAXOS_Sin_32fc, false, 100, 0x1p-23L);
    check_ctrig<Daxo32fc>(DAXOS_Cos_32fc, true, 100, 0x1p-23L);
    check_ctrig<Daxo64fc>(DAXOS_Sin_64fc, false, 800, 0x1p-50L);
    check_ctrig<Daxo64fc>(DAXOS_Cos_64fc, true, 800, 0x1p-50L);
    const Daxo64fc c[3] = {{0, 710}, {1e-300, 1000}, {1, 1500}};
    Daxo64fc d[3];
    ASSERT_EQ(DAXOS_Cos_64fc(c, d, 3), 0);
    EXPECT_NEAR(d[0].re / 1.1169973830808557e308, 1.0, 1e-13);
    EXPECT_TRUE(d[0].im == 0 && !std::signbit(d[0].im));
    EXPECT_TRUE(std::isfinite(d[1].im) && d[1].im != 0 && std::isinf(d[1].re));
    EXPECT_TRUE(std::isinf(d[2].re) && std::isinf(d[2].im));
    const Daxo32fc s[2] = {{-0.0f, 1}, {1, NAN}};
    Daxo32fc e[2];
    ASSERT_EQ(DAXOS_Sin_32fc(s, e, 2), 0);
    EXPECT_TRUE(e[0].re == 0 && !std::signbit(e[0].re));
    EXPECT_EQ(e[0].im, float(std::sinh(1.0)));
    EXPECT_TRUE(std::isnan(e[1].re) && std::isnan(e[1].im));
    // Across pieces of the vector, in place as out of place.
    std::vector<Daxo64fc> w(600), wo(600);
    for (size_t i = 0; i < w.size(); ++i) w[i] = {double(i) * 0.05 - 15, double(i % 50) * 0.4 - 10};
    ASSERT_EQ(DAXOS_Cos_64fc(w.data(), wo.data(), int(w.size())), 0);
    ASSERT_EQ(DAXOS_Cos_64fc(w.data(), w.data(), int(w.size())), 0);
    for (size_t i = 0; i < w.size(); ++i) ASSERT_TRUE(same(w[i], wo[i])) << i;
    EXPECT_EQ(DAXOS_Sin_32fc(nullptr, e, 1), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_Cos_64fc(c, d, 0), DAXO_STS_SIZE_ERR);
}

// The status of the real powers: the last offending element decides.
template <class T> DaxoStatus powx_status(const std::vector<T>& x, T val) {
    const bool integral = val == std::trunc(val) && std::fabs(val) < 2147483648.0;
    DaxoStatus st = DAXO_STS_NO_ERR;
    for (T v : x) {
        if (integral) {
            if (val < 0 && v == 0) st = DAXO_STS_SINGULARITY_WARN;
        } else if (v < 0) {
            st = DAXO_STS_DOMAIN_WARN;
        } else if (v == 0 && !(val > 0)) {
            st = DAXO_STS_SINGULARITY_WARN;
        }
    }
    return st;
}

template <class T>
void check_powx(DaxoStatus (*fn)(const T*, T*, int, T), T val, long double tol) {
    SCOPED_TRACE(val);
    for (int n : lengths()) {
        std::vector<T> x(static_cast<size_t>(n));
        for (auto& v : x) v = T(uniform<double>(0.01, 8));
        if (n > 3) {
            x[size_t(uniform_int<int>(0, n - 1))] = T(-2.5);
            x[size_t(uniform_int<int>(0, n - 1))] = T(0);
            x[size_t(uniform_int<int>(0, n - 1))] = std::numeric_limits<T>::quiet_NaN();
        }
        Guarded<T> d(n);
        ASSERT_EQ(fn(x.data(), d.data(), n, val), powx_status(x, val)) << n;
        for (int i = 0; i < n; ++i) {
            const T v = x[size_t(i)];
            const bool integral = val == std::trunc(val);
            if (std::isnan(v)) {
                ASSERT_TRUE(std::isnan(d[i]) || (integral && val == 0));
                continue;
            }
            if (v == 0) {
                if (val > 0) ASSERT_EQ(d[i], T(0));
                else if (val == 0) ASSERT_EQ(d[i], T(1));
                else ASSERT_EQ(d[i], std::numeric_limits<T>::infinity());
                continue;
            }
            if (v < 0 && !integral) {
                ASSERT_TRUE(std::isnan(d[i]));
                continue;
            }
            const long double want = std::pow((long double)v, (long double)val);
            ASSERT_LE(std::fabs(d[i] - want), std::fabs(want) * tol) << v << "^" << val;
        }
        ASSERT_TRUE(d.guards_intact());
        std::vector<T> y = x;
        ASSERT_EQ(fn(y.data(), y.data(), n, val), powx_status(x, val));
        for (int i = 0; i < n; ++i) ASSERT_TRUE(same(y[size_t(i)], d[i]));
    }
}

TEST(SignalMathTrig, Powx) {
    for (double v : {3.0, -2.0, 0.0, 1.0, 2.9999999999, 0.5, -0.5, -1.25, 7.0}) {
        check_powx<double>(DAXOS_Powx_64f_A53, v, 0x1p-44L);
        check_powx<double>(DAXOS_Powx_64f_A26, v, 0x1p-44L);
        check_powx<float>(DAXOS_Powx_32f_A24, float(v), 0x1p-23L);
        check_powx<float>(DAXOS_Powx_32f_A11, float(v), 0x1p-23L);
    }
    // exact cubes by repeated multiplication; 2.9999999999 takes e^(val ln x)
    const double two[1] = {2};
    double d[3];
    ASSERT_EQ(DAXOS_Powx_64f_A53(two, d, 1, 3.0), 0);
    EXPECT_EQ(d[0], 8.0);
    ASSERT_EQ(DAXOS_Powx_64f_A53(two, d, 1, 2.9999999999), 0);
    EXPECT_NEAR(d[0], 7.9999999994, 1e-9);
    // 1/power as IEEE gives it, in every position: -0 with val -1 gives -inf
    const double mz[3] = {-0.0, 1, -0.0};
    ASSERT_EQ(DAXOS_Powx_64f_A53(mz, d, 3, -1.0), DAXO_STS_SINGULARITY_WARN);
    EXPECT_EQ(d[0], -HUGE_VAL);
    EXPECT_EQ(d[2], -HUGE_VAL);
    const float tiny[3] = {1, 1, 1e-30f};
    float f[3];
    ASSERT_EQ(DAXOS_Powx_32f_A24(tiny, f, 3, -2.0f), DAXO_STS_NO_ERR);
    EXPECT_EQ(f[2], INFINITY);
    const double h[3] = {-4, 0, 4};
    ASSERT_EQ(DAXOS_Powx_64f_A53(h, d, 3, 0.5), DAXO_STS_DOMAIN_WARN);
    EXPECT_TRUE(std::isnan(d[0]) && d[1] == 0 && std::fabs(d[2] - 2) < 1e-15);
    ASSERT_EQ(DAXOS_Powx_64f_A53(h + 1, d, 1, -0.5), DAXO_STS_SINGULARITY_WARN);
    EXPECT_EQ(d[0], HUGE_VAL);
    // Long float vectors go through double a piece at a time: the values are
    // the double form's rounded once, in place too, and the last warning of
    // the whole vector is returned (a negative element early, a zero late).
    std::vector<float> lx(5000);
    for (size_t i = 0; i < lx.size(); ++i) lx[i] = 0.001f + float(i) * 0.37f;
    lx[10] = -3;
    lx[4500] = 0;
    std::vector<double> ld(lx.begin(), lx.end()), lr(lx.size());
    ASSERT_EQ(DAXOS_Powx_64f_A53(ld.data(), lr.data(), int(ld.size()), -0.5), DAXO_STS_SINGULARITY_WARN);
    std::vector<float> lf(lx.size()), li = lx;
    ASSERT_EQ(DAXOS_Powx_32f_A24(lx.data(), lf.data(), int(lx.size()), -0.5f), DAXO_STS_SINGULARITY_WARN);
    ASSERT_EQ(DAXOS_Powx_32f_A24(li.data(), li.data(), int(li.size()), -0.5f), DAXO_STS_SINGULARITY_WARN);
    for (size_t i = 0; i < lx.size(); ++i) {
        ASSERT_TRUE(same(lf[i], static_cast<float>(lr[i]))) << i;
        ASSERT_TRUE(same(li[i], lf[i])) << i;
    }
    lx[4500] = 1;
    ASSERT_EQ(DAXOS_Powx_32f_A24(lx.data(), lf.data(), int(lx.size()), -0.5f), DAXO_STS_DOMAIN_WARN);
    // (a work buffer that cannot be had is tested in test_signal_math_alloc)
    Guarded<float> g(4);
    EXPECT_EQ(DAXOS_Powx_32f_A24(nullptr, g.data(), 0, 0.5f), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_Powx_64f_A50(h, d, 0, 0.5), DAXO_STS_SIZE_ERR);
}

TEST(SignalMathTrig, ComplexPowx) {
    for (int n : lengths()) {
        std::vector<Daxo32fc> z(static_cast<size_t>(n));
        for (auto& v : z) v = {uniform<float>(-3, 3), uniform<float>(-3, 3)};
        const Daxo32fc val{uniform<float>(-2, 2), uniform<float>(-1, 1)};
        Guarded<Daxo32fc> d(n);
        ASSERT_EQ(DAXOS_Powx_32fc_A24(z.data(), d.data(), n, val), 0);
        for (int i = 0; i < n; ++i) {
            const std::complex<long double> w = std::pow(std::complex<long double>(z[size_t(i)].re, z[size_t(i)].im),
                                                         std::complex<long double>(val.re, val.im));
            const long double tol = std::abs(w) * 1e-5L + 1e-30L;
            ASSERT_LE(std::fabs(d[i].re - w.real()), tol) << i;
            ASSERT_LE(std::fabs(d[i].im - w.imag()), tol) << i;
        }
        ASSERT_TRUE(d.guards_intact());
        std::vector<Daxo32fc> y = z;
        ASSERT_EQ(DAXOS_Powx_32fc_A21(y.data(), y.data(), n, val), 0);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(same(y[size_t(i)], d[i]));
    }
    const Daxo32fc zero[1] = {{0, 0}}, m1[1] = {{-1, 0}};
    Daxo32fc o[1];
    ASSERT_EQ(DAXOS_Powx_32fc_A24(zero, o, 1, Daxo32fc{2, 0}), 0);
    EXPECT_TRUE(o[0].re == 0 && o[0].im == 0);
    ASSERT_EQ(DAXOS_Powx_32fc_A24(zero, o, 1, Daxo32fc{-1, 0}), 0);
    EXPECT_TRUE(o[0].re == INFINITY && std::isnan(o[0].im));
    ASSERT_EQ(DAXOS_Powx_32fc_A11(m1, o, 1, Daxo32fc{0.5f, 0}), 0);
    EXPECT_NEAR(o[0].re, 0, 1e-7);
    EXPECT_NEAR(o[0].im, 1, 1e-7);
}

// Large and non-finite phases. Bases of modulus 1 (i, -i, -1) keep ln r = 0
// exact, so phi = p theta is the one double product the function forms, and
// m = e^(-q theta). Below about 3.37e9 (p < 2^31 for z = i) the octant count
// of the polynomial fits 32 bits; past it the count used to wrap and the
// result was huge or infinite (i^(2^32) gave (inf, -inf)). Each phase is
// placed in every position of 7 elements (pairs and the odd last one) among
// ordinary ones, and compared with the long double cosine and sine of the
// same double phase, times m.
TEST(SignalMathTrig, ComplexPowxLargeAndNonFinitePhase) {
    const long double half_pi = M_PI / 2;  // theta of i, as the function has it
    struct Case {
        Daxo32fc z;
        Daxo32fc val;
        long double theta;
    };
    const float p31 = 0x1p31f;
    const Case kCases[] = {
        {{0, 1}, {p31 - 128, 0}, half_pi},              // just inside the polynomial's range
        {{0, 1}, {p31, 0}, half_pi},                    // the first phase past it
        {{0, 1}, {p31 + 256, 0}, half_pi},
        {{0, 1}, {0x1p32f, 0}, half_pi},                // the reported case
        {{0, 1}, {1e10f, 0}, half_pi},
        {{0, -1}, {-1e10f, 0.25f}, -half_pi},
        {{-1, 0}, {3e9f, -0.5f}, M_PI},
        {{0, 1}, {1e30f, 0}, half_pi},
        {{0, 1}, {FLT_MAX, 0}, half_pi},
        {{0, 1}, {-FLT_MAX, 0}, half_pi},
    };
    const Daxo32fc other{0.75f, -0.5f};
    for (const Case& c : kCases)
        for (int at = 0; at < 7; ++at) {
            std::vector<Daxo32fc> z(7, other);
            z[size_t(at)] = c.z;
            Guarded<Daxo32fc> d(7);
            ASSERT_EQ(DAXOS_Powx_32fc_A24(z.data(), d.data(), 7, c.val), 0);
            const double phi = double(c.val.re) * double(c.theta);
            const long double m = std::exp(-(long double)c.val.im * c.theta);
            const long double re = m * std::cos((long double)phi), im = m * std::sin((long double)phi);
            const std::string what = "p " + std::to_string(c.val.re) + " at " + std::to_string(at);
            ASSERT_LE(std::fabs(d[at].re - re), m * 0x1p-22L) << what << " got " << d[at].re << " want " << double(re);
            ASSERT_LE(std::fabs(d[at].im - im), m * 0x1p-22L) << what << " got " << d[at].im << " want " << double(im);
            ASSERT_TRUE(d.guards_intact());
            // the others keep their value
            Daxo32fc alone[1];
            ASSERT_EQ(DAXOS_Powx_32fc_A24(&other, alone, 1, c.val), 0);
            for (int i = 0; i < 7; ++i)
                if (i != at) ASSERT_TRUE(same(d[i], alone[0])) << what << " element " << i;
        }
    // A NaN or infinite phase, from the data or the exponent: NaN in both
    // parts, in every position.
    const float inf = INFINITY, nan = NAN;
    const struct {
        Daxo32fc z, val;
    } kNonFinite[] = {
        {{nan, 0}, {2, 0}},   {{0, nan}, {0.5f, 0}}, {{inf, 0}, {2, 0}},  {{inf, 1}, {0.5f, 1}},
        {{1, inf}, {2, 0}},   {{inf, inf}, {2, 0}},  {{0, 1}, {inf, 0}},  {{0, 1}, {nan, 0}},
        {{2, 1}, {1, inf}},   {{2, 1}, {1, nan}},
    };
    for (const auto& c : kNonFinite)
        for (int at = 0; at < 5; ++at) {
            std::vector<Daxo32fc> z(5, other);
            z[size_t(at)] = c.z;
            Guarded<Daxo32fc> d(5);
            ASSERT_EQ(DAXOS_Powx_32fc_A24(z.data(), d.data(), 5, c.val), 0);
            ASSERT_TRUE(std::isnan(d[at].re) && std::isnan(d[at].im))
                << c.z.re << "," << c.z.im << " ^ " << c.val.re << "," << c.val.im << " at " << at << ": " << d[at].re
                << "," << d[at].im;
            ASSERT_TRUE(d.guards_intact());
        }
}

}  // namespace
