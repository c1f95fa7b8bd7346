// The complex base-10 logarithm: the stated special values and long-double
// references across the whole magnitude range.
#include <complex>

#include "mathtest.h"

using namespace mathtest;

namespace {

TEST(SignalMathLog10c, SpecialValues) {
    // The five inputs are a zero, a zero with a negative real part, a pair whose float squares
    // would overflow, a NaN part, and infinities on both axes.
    const Daxo32fc z[5] = {{0, 0}, {-0.0f, 0.0f}, {1e30f, 1e30f}, {NAN, 1}, {INFINITY, -INFINITY}};
    Daxo32fc d[5];
    ASSERT_EQ(DAXOS_Log10_32fc(z, d, 5), 0);
    // The imaginary part of log10 z is arg z divided by ln 10. The negative-zero input has
    // argument pi, so its expected imaginary part is pi times this factor, rounded to float.
    const float pl = float(M_PI * 0.4342944819032518);
    EXPECT_TRUE(d[0].re == -INFINITY && d[0].im == 0 && !std::signbit(d[0].im));
    EXPECT_TRUE(d[1].re == -INFINITY && d[1].im == pl);
    // For (1e30, 1e30) the modulus is sqrt(2)·1e30, so the real part is 30 + log10(sqrt 2) ≈
    // 30.150515 and the imaginary part is (pi/4)/ln 10 ≈ 0.34109408. Squaring 1e30 in float gives
    // infinity, so these values need a modulus formed without that square.
    EXPECT_NEAR(d[2].re, 30.150515f, 2e-5);
    EXPECT_NEAR(d[2].im, 0.34109408f, 1e-7);
    EXPECT_TRUE(std::isnan(d[3].re) && std::isnan(d[3].im));
    EXPECT_EQ(d[4].re, INFINITY);
    EXPECT_NEAR(d[4].im, -0.25 * M_PI * 0.4342944819032518, 1e-7);
    // A null source gives the null-pointer error, and a length of zero gives the size error.
    EXPECT_EQ(DAXOS_Log10_32fc(nullptr, d, 1), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_Log10_64fc(reinterpret_cast<const Daxo64fc*>(z), reinterpret_cast<Daxo64fc*>(d), 0), DAXO_STS_SIZE_ERR);
}

TEST(SignalMathLog10c, AgainstLongDouble) {
    for (int n : lengths()) {
        std::vector<Daxo32fc> z(static_cast<size_t>(n));
        std::vector<Daxo64fc> w(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            // For the floats, both parts share one decimal exponent, reaching from below the float
            // normal range up to near the largest float. For the doubles, both parts share a
            // second exponent within ±300.
            const double e = uniform<double>(-40, 38), e2 = uniform<double>(-300, 300);
            z[size_t(i)] = {float(uniform<double>(-1, 1) * std::pow(10.0, e)), float(uniform<double>(-1, 1) * std::pow(10.0, e))};
            w[size_t(i)] = {uniform<double>(-1, 1) * std::pow(10.0, e2), uniform<double>(-1, 1) * std::pow(10.0, e2)};
        }
        Guarded<Daxo32fc> d(n);
        Guarded<Daxo64fc> g(n);
        ASSERT_EQ(DAXOS_Log10_32fc(z.data(), d.data(), n), 0);
        ASSERT_EQ(DAXOS_Log10_64fc(w.data(), g.data(), n), 0);
        for (int i = 0; i < n; ++i) {
            const Daxo32fc a = z[size_t(i)];
            const Daxo64fc b = w[size_t(i)];
            // The references come from long double hypot and atan2, with the angle turned into
            // base 10 by the same factor as above.
            const long double ra = std::log10(std::hypot((long double)a.re, (long double)a.im));
            const long double ia = std::atan2((long double)a.im, (long double)a.re) * 0.43429448190325182765L;
            // The real part gets a relative bound (1e-6 for float, 1e-14 for double) plus the same
            // amount as an absolute bound for results near zero. The imaginary part gets an
            // absolute bound only.
            ASSERT_LE(std::fabs(d[i].re - ra), std::fabs(ra) * 1e-6L + 1e-6L) << a.re << " " << a.im;
            ASSERT_LE(std::fabs(d[i].im - ia), 1e-6L) << a.re << " " << a.im;
            const long double rb = std::log10(std::hypot((long double)b.re, (long double)b.im));
            const long double ib = std::atan2((long double)b.im, (long double)b.re) * 0.43429448190325182765L;
            ASSERT_LE(std::fabs(g[i].re - rb), std::fabs(rb) * 1e-14L + 1e-14L) << b.re << " " << b.im;
            ASSERT_LE(std::fabs(g[i].im - ib), 1e-14L) << b.re << " " << b.im;
        }
        ASSERT_TRUE(d.guards_intact() && g.guards_intact());
    }
}

}  // namespace
