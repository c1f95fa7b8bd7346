// Sums of logarithms: the table against long-double logarithms, every term
// bit-exact against a model of the stated method and within one unit in the
// last place of a long-double logarithm, the sums in index order, and the
// warning statuses.
#include <bit>

#include "platform/fpcr.h"
#include "signal/stats/sumln_table.h"
#include "stats_model.h"

namespace {

using namespace sm;
using daxo::sig::stats::sumln_detail::log_table;

TEST(SumLn, TableRowsAreCorrectlyRoundedLogarithms) {
    for (int j = 0; j < 256; ++j) {
        // Row j holds c = 1 + j/256, except the last row, which holds 2 instead of 1 + 255/256.
        // Each ln_c must be within half a unit in the last place of the long-double logarithm,
        // that is, correctly rounded to double.
        const long double c = j == 255 ? 2.0L : 1.0L + j / 256.0L;
        const long double l = std::log(c);
        const double ulp = std::nextafter(double(l), INFINITY) - double(l);
        EXPECT_LE(std::fabs((long double)log_table[j].ln_c - l), 0.5000001L * ulp) << j;
        EXPECT_EQ(log_table[j].inv_c, 1.0 / double(c)) << j;  // 1/c_j correctly rounded
    }
    // The last row is exactly ln 2 and 1/2, as its c of 2 requires.
    EXPECT_EQ(log_table[255].ln_c, 0.6931471805599453);
    EXPECT_EQ(log_table[255].inv_c, 0.5);
}

// The stated method, written from its description.
struct Fields { int e, j; double t; };
// Splits a positive normal float into the unbiased exponent e, the top 8 mantissa bits j (the
// table row) and the low 15 bits t as a fraction of 2^23. So x = 2^e * (1 + j/256 + t), with 0 <=
// t < 2^-8.
Fields fields32(float x) {
    const uint32_t b = std::bit_cast<uint32_t>(x);
    return {int(b >> 23) - 127, int((b >> 15) & 255), double(b & 32767) / 8388608.0};
}
// The same split for a double: 8 row bits, and the low 44 bits over 2^52.
Fields fields64(double x) {
    const uint64_t b = std::bit_cast<uint64_t>(x);
    return {int(b >> 52) - 1023, int((b >> 44) & 255), double(b & 0xfffffffffffull) / 4503599627370496.0};
}
float model32(float x, bool fused) {
    const Fields f = fields32(x);
    const double R = log_table[f.j].inv_c, L = log_table[f.j].ln_c;
    // For rows below 255, m/c - 1 is just t/c. Row 255 divides by 2 instead, and (2 - 1/256 + t)/2
    // - 1 = t/2 - 1/512, hence the added constant. Either way d = m/c - 1, and ln x = e ln 2 + ln
    // c + ln(1 + d).
    const float C = f.j == 255 ? -1.0f / 512 : 0.0f;
    // The fused form (the 16-bit-integer model) rounds t*R + C once, from double. The unfused form
    // rounds the product to float and then adds C in float.
    const float d = fused ? float(std::fma(f.t, R, C)) : float(f.t * R) + C;
    const double B = std::fma(double(f.e), 0.6931471805599453, L);
    // Computes d - d^2/2 + d^3/3 by Horner's rule in float, using the float nearest to 1/3.
    const float p = std::fma(std::fma(d, 0.3333333432674408f, -0.5f), d, 1.0f) * d;
    // The float polynomial is widened and added to the double base, and only the total is rounded
    // to float.
    return float(double(p) + B);
}
double model64(double x) {
    const Fields f = fields64(x);
    const double d = std::fma(f.t, log_table[f.j].inv_c, f.j == 255 ? -1.0 / 512 : 0.0);
    const double B = std::fma(double(f.e), 0.6931471805599453, log_table[f.j].ln_c);
    const double z = d * d;
    // o is the odd part d + d^3/3 + d^5/5 + d^7/7, and z*w is the even part -d^2/2 - d^4/4 - d^6/6
    // - d^8/8. So the return value is the series for ln(1 + d) to degree 8, plus the base.
    const double o = d * std::fma(z, std::fma(z, std::fma(z, 0.14285714285714288, 0.2), 0.3333333333333333), 1.0);
    const double w = std::fma(z, std::fma(z, std::fma(z, -0.125, -0.16666666666666666), -0.25), -0.5);
    return std::fma(z, w, o) + B;
}

std::vector<float> positives32(int n, uint64_t seed) {
    std::mt19937_64 g(seed);
    std::vector<float> v;
    // Random bit patterns from that of FLT_MIN up to that of FLT_MAX make every positive normal
    // float a candidate. The fixed values add the ends of table rows and of the range.
    for (int i = 0; i < n; ++i) v.push_back(std::bit_cast<float>(uint32_t(g() % 0x7f000000u) + 0x00800000u));
    for (float x : {1.0f, 2.0f, 0.5f, 1.999f, 3.999f, std::nextafter(2.0f, 0.0f), 1.0f + 0x1p-23f, FLT_MIN, FLT_MAX}) v.push_back(x);
    return v;
}
std::vector<double> positives64(int n, uint64_t seed) {
    std::mt19937_64 g(seed);
    std::vector<double> v;
    // The same range for doubles: DBL_MIN up to DBL_MAX.
    for (int i = 0; i < n; ++i) v.push_back(std::bit_cast<double>(g() % 0x7fe0000000000000ull + 0x0010000000000000ull));
    for (double x : {1.0, 2.0, 0.5, 1.999, 3.999, std::nextafter(2.0, 0.0), 1.0 + 0x1p-52, DBL_MIN, DBL_MAX}) v.push_back(x);
    return v;
}

TEST(SumLn, TermsFollowTheMethodAndStayWithinAnUlp) {
    for (float x : positives32(3000, 1)) {
        float r; double rd;
        // Each value is summed alone (n 1), so the result is a single term and must match the
        // unfused float model bit for bit.
        ASSERT_EQ(DAXOS_SumLn_32f(&x, 1, &r), 0);
        EXPECT_SAME(r, model32(x, false)) << x;
        const long double l = std::log((long double)x);
        EXPECT_LE(std::fabs(r - l), std::nextafter(std::fabs(float(l)), INFINITY) - std::fabs(float(l)) + 1e-45L) << x;
        ASSERT_EQ(DAXOS_SumLn_32f64f(&x, 1, &rd), 0);
        // The float-to-double member follows the double model on the widened value.
        EXPECT_SAME(rd, model64(double(x))) << x;
    }
    for (double x : positives64(3000, 2)) {
        double r;
        ASSERT_EQ(DAXOS_SumLn_64f(&x, 1, &r), 0);
        EXPECT_SAME(r, model64(x)) << x;
        const long double l = std::log((long double)x);
        const double ld = double(l);
        // one ulp, plus what the single double constant ln 2 loses when multiplied by e
        const long double ln2_err = 2.32e-17L * std::fabs((long double)fields64(x).e);
        EXPECT_LE(std::fabs(r - l), (long double)(std::nextafter(std::fabs(ld), INFINITY) - std::fabs(ld)) + ln2_err) << x;
    }
    for (int v = 1; v <= 32767; v += 7) {
        const int16_t s = int16_t(v);
        float r;
        ASSERT_EQ(DAXOS_SumLn_16s32f(&s, 1, &r), 0);
        // Integer inputs follow the fused model: the 16-bit member forms d with a single rounding.
        EXPECT_SAME(r, model32(float(v), true)) << v;
    }
}

TEST(SumLn, SumsAddTermsInIndexOrder) {
    for (idx n : {2, 5, 17, 1000}) {
        const auto xf = positives32(int(n), 10 + n);
        const auto xd = positives64(int(n), 20 + n);
        // These are running sums in index order: float rounding after each float addition, and
        // double for the two double results. Any other order or accumulator width would break bit
        // equality.
        float sf = 0; double sw = 0, sd = 0;
        for (float x : xf) { sf = sf + model32(x, false); sw = sw + model64(double(x)); }
        for (double x : xd) sd = sd + model64(x);
        float r; double rw, rd;
        ASSERT_EQ(DAXOS_SumLn_32f(xf.data(), int(xf.size()), &r), 0);
        ASSERT_EQ(DAXOS_SumLn_32f64f(xf.data(), int(xf.size()), &rw), 0);
        ASSERT_EQ(DAXOS_SumLn_64f(xd.data(), int(xd.size()), &rd), 0);
        EXPECT_SAME(r, sf);
        EXPECT_SAME(rw, sw);
        EXPECT_SAME(rd, sd);
    }
}

TEST(SumLn, StatedCasesAndSpecialElements) {
    double d;
    const double one = 1, two = 2, half = 0.5, pair[] = {0.5, 2};
    ASSERT_EQ(DAXOS_SumLn_64f(&one, 1, &d), 0); EXPECT_EQ(d, 0);
    ASSERT_EQ(DAXOS_SumLn_64f(&two, 1, &d), 0); EXPECT_EQ(d, 0.6931471805599453);
    ASSERT_EQ(DAXOS_SumLn_64f(&half, 1, &d), 0); EXPECT_EQ(d, -0.6931471805599453);
    // ln 0.5 and ln 2 come out as exact negatives of each other, so their sum is exactly 0.
    ASSERT_EQ(DAXOS_SumLn_64f(pair, 2, &d), 0); EXPECT_EQ(d, 0);
    float f;
    const float a[] = {1, 0}, b[] = {0, -1}, c[] = {-1, 0};
    // In each pair the status names the later offending element: {0,-1} reports the negative and
    // {-1,0} the zero. The value stays NaN once a negative has entered, since NaN + -inf is NaN.
    EXPECT_EQ(DAXOS_SumLn_32f(a, 2, &f), DAXO_STS_LN_ZERO_ARG_WARN); EXPECT_EQ(f, -INFINITY);
    EXPECT_EQ(DAXOS_SumLn_32f(b, 2, &f), DAXO_STS_LN_NEG_ARG_WARN); EXPECT_TRUE(std::isnan(f));
    EXPECT_EQ(DAXOS_SumLn_32f(c, 2, &f), DAXO_STS_LN_ZERO_ARG_WARN); EXPECT_TRUE(std::isnan(f));
    const float negzero = -0.0f;
    // -0 counts as a zero.
    EXPECT_EQ(DAXOS_SumLn_32f(&negzero, 1, &f), DAXO_STS_LN_ZERO_ARG_WARN);
    const int16_t s[] = {1, 2, 4}, m3 = -3;
    // ln 1 + ln 2 + ln 4 = 3 ln 2, rounded to float.
    ASSERT_EQ(DAXOS_SumLn_16s32f(s, 3, &f), 0); EXPECT_EQ(f, 2.0794415f);
    EXPECT_EQ(DAXOS_SumLn_16s32f(&m3, 1, &f), DAXO_STS_LN_NEG_ARG_WARN); EXPECT_TRUE(std::isnan(f));
    // NaN adds NaN, +inf adds +inf, status 0
    const float nan_inf[] = {2, NAN}, inf1[] = {2, INFINITY};
    EXPECT_EQ(DAXOS_SumLn_32f(nan_inf, 2, &f), 0); EXPECT_TRUE(std::isnan(f));
    EXPECT_EQ(DAXOS_SumLn_32f(inf1, 2, &f), 0); EXPECT_EQ(f, INFINITY);
    EXPECT_EQ(DAXOS_SumLn_32f64f(inf1, 2, &d), 0); EXPECT_EQ(d, INFINITY);
    // subnormals: the true logarithm
    const float sub = 0x1p-140f;
    ASSERT_EQ(DAXOS_SumLn_32f(&sub, 1, &f), 0);
    // 2^-140 is subnormal in float, yet its logarithm, -140 ln 2 or about -97.04, is returned
    // rather than -inf.
    EXPECT_NEAR(f, -140 * 0.69314718f, 1e-4);
    ASSERT_EQ(DAXOS_SumLn_32f64f(&sub, 1, &d), 0);
    // Widened to double, 2^-140 is normal, so the result is exactly the double model's.
    EXPECT_EQ(d, model64(0x1p-140));
    // 1.5 * 2^-1060 is subnormal in double, and the expected value is ln 1.5 - 1060 ln 2.
    const double subd = 0x1.8p-1060;
    ASSERT_EQ(DAXOS_SumLn_64f(&subd, 1, &d), 0);
    EXPECT_NEAR(d, std::log(1.5) - 1060 * std::log(2.0), 1e-12);
    {
        // under flush-to-zero a subnormal is a zero
        daxo::simd::ScopedFlushToZero ftz(true);
        EXPECT_EQ(DAXOS_SumLn_32f(&sub, 1, &f), DAXO_STS_LN_ZERO_ARG_WARN);
        EXPECT_EQ(f, -INFINITY);
        // The float-to-double member also sees the flushed float as a zero, so the float input is
        // treated as zero before any widening.
        EXPECT_EQ(DAXOS_SumLn_32f64f(&sub, 1, &d), DAXO_STS_LN_ZERO_ARG_WARN);
        EXPECT_EQ(DAXOS_SumLn_64f(&subd, 1, &d), DAXO_STS_LN_ZERO_ARG_WARN);
    }
    // the same sum for floats and their exact widening
    const auto xs = positives32(100, 77);
    // Every float widens to double exactly, so the two members must give bit-equal sums.
    std::vector<double> wide(xs.begin(), xs.end());
    double w1, w2;
    ASSERT_EQ(DAXOS_SumLn_32f64f(xs.data(), 100, &w1), 0);
    ASSERT_EQ(DAXOS_SumLn_64f(wide.data(), 100, &w2), 0);
    EXPECT_SAME(w1, w2);
}

TEST(SumLn, Errors) {
    float x = 1, r = 5;
    EXPECT_EQ(DAXOS_SumLn_32f(&x, 0, &r), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_SumLn_32f(nullptr, 1, &r), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_SumLn_32f(&x, 1, nullptr), DAXO_STS_NULL_PTR_ERR);
    double d = 5;
    // Failed calls leave both outputs at 5.
    EXPECT_EQ(DAXOS_SumLn_32f64f(&x, 0, &d), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(r, 5);
    EXPECT_EQ(d, 5);
}

}  // namespace
