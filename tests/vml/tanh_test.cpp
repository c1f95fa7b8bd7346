// Hyperbolic tangent: the kernels against the reference model (with the
// library's own tables, read through its objects), the fitted rows against
// tanh, and the quoted rows and results (flush-to-zero: ftz_test.cpp).
#include <cmath>

#include "tests/vml/check.h"
#include "vml/hyp_tables.h"
#include "zam_vml.h"

using namespace vmltest;
using daxo::vml::tanh_table;
using daxo::vml::tanhf_table;

namespace {

// Float reference for the model: std::tanh picks the float overload here, so this rounds through
// float rather than double.
float tanhf_(float x) { return std::tanh(x); }
double tanh_(double x) { return std::tanh(x); }
// Applies the model's lane kernel with the library's float table to each of w lanes in turn,
// giving the scalar loop the model compares against.
void tanhf_vec(const float* x, float* y, int w) {
  for (int j = 0; j < w; ++j) y[j] = M::tanhf_lane(x[j], tanhf_table);
}
void tanh_vec(const double* x, double* y, int w) {
  for (int j = 0; j < w; ++j) y[j] = M::tanh_lane(x[j], tanh_table);
}

// Row boundaries (both signs, with neighbours) and the lane-test bounds.
template <class T>
std::vector<T> tanh_inputs(double first, int per_binade, int rows, double bound) {
  // Holds ten values per row boundary (two bit patterns below and above, each with both signs),
  // seven patterns around the lane-test bound, and two uniform samples.
  std::vector<T> v;
  for (int i = 0; i <= rows; ++i) {
    // Start of row i: binade i / per_binade above first, split into per_binade equal steps. For
    // float (first 2^-5, 16 per binade), i = 17 gives 2^-4 * (1 + 1/16) = 0.06640625, and i = 133
    // gives 8 * (1 + 5/16) = 10.5.
    double b = std::ldexp(first, i / per_binade) * (1 + double(i % per_binade) / per_binade);
    for (int d = -2; d <= 2; ++d)
      for (T s : {T(1), T(-1)}) v.push_back(s * from<T>(U<T>(bits(T(b)) + U<T>(d))));
  }
  // The bound is sampled on its positive side only; the symmetry check elsewhere covers the
  // negated lanes.
  for (int d = -3; d <= 3; ++d) v.push_back(from<T>(U<T>(bits(T(bound)) + U<T>(d))));
  append(v, uniform<T>(20000, T(-bound - 1), T(bound + 1), 81));
  // A dense sample near zero, where row 0 and the small-argument path meet.
  append(v, uniform<T>(5000, T(-0.2), T(0.2), 82));
  return v;
}

// Float rows are 16 per binade from 2^-5 and double rows 8 per binade from 0.125, so the counts
// 133 and 59 reach the last fitted boundary of each table.
TEST(VmlTanh, MatchesModel) {
  check<float>({"vstanh", vstanh, ZamVmlVsTanhLa, standard<float>(tanhf_vec, tanhf_),
                tanh_inputs<float>(0x1p-5, 16, 133, 9.0)});
  check<double>({"vdtanh", vdtanh, ZamVmlVdTanhLa, standard<double>(tanh_vec, tanh_),
                 tanh_inputs<double>(0.125, 8, 59, 19.0)});
}

TEST(VmlTanh, QuotedResults) {
  // At the lane bound the kernel returns the largest value below 1, not 1 itself.
  EXPECT_EQ(bits(in_vector(vstanh, 9.0f)), 0x3f7fffffu);
  EXPECT_EQ(bits(in_vector(vstanh, -9.0f)), 0xbf7fffffu);
  EXPECT_EQ(bits(in_vector(vdtanh, 19.0)), 0x3fefffffffffffffull);
  // One step past the float bound, the result matches the C library exactly.
  EXPECT_EQ(in_vector(vstanh, 9.000001f), std::tanh(9.000001f));
  EXPECT_EQ(in_vector(vdtanh, INFINITY * 1.0), 1.0);
  EXPECT_EQ(in_vector(vdtanh, -INFINITY * 1.0), -1.0);
  // Zeros and subnormals, including a negative subnormal, return their input bit for bit, sign
  // kept.
  for (float x : {0.0f, -0.0f, 0x1p-149f, -0x1p-130f}) EXPECT_EQ(bits(in_vector(vstanh, x)), bits(x));
  for (double x : {0.0, -0.0}) EXPECT_EQ(bits(in_vector(vdtanh, x)), bits(x));
  // tanh(-x) = -tanh(x) in the vector lanes.
  std::vector<float> f = uniform<float>(4096, 0.0f, 9.0f, 83), nf = f;
  std::vector<double> d = uniform<double>(4096, 0.0, 19.0, 84), nd = d;
  for (auto& x : nf) x = -x;
  for (auto& x : nd) x = -x;
  auto rf = run(vstanh, f), rnf = run(vstanh, nf);
  auto rd = run(vdtanh, d), rnd = run(vdtanh, nd);
  // Comparing bits makes the sign of every result count; the failing input is streamed into the
  // message.
  for (size_t i = 0; i < f.size(); ++i) ASSERT_EQ(bits(rnf[i]), bits(-rf[i])) << f[i];
  for (size_t i = 0; i < d.size(); ++i) ASSERT_EQ(bits(rnd[i]), bits(-rd[i])) << d[i];
}

TEST(VmlTanh, QuotedRowsAndConstants) {
  const double f0[4] = {0.0, 1.0000000080972835, -3.8282289125186144e-06, -0.33309708258468135};
  const double f64r[4] = {-0.009555196230190082, 1.0753981257948841, -0.21441940992357175,
                          -0.09937485603633135};
  const double f131[4] = {0.9999765477215884, 7.17731302015398e-06, -7.342066660497444e-07,
                          2.509841882843541e-08};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(tanhf_table[0][k], f0[k]);
    EXPECT_EQ(tanhf_table[64][k], f64r[k]);
    EXPECT_EQ(tanhf_table[131][k], f131[k]);
    // Row 133 is the constant polynomial 1, so inputs past the last fitted row evaluate to exactly
    // 1.
    EXPECT_EQ(tanhf_table[133][k], k == 0 ? 1.0 : 0.0);
  }
  EXPECT_EQ(tanhf_table[1][0], -1.8473839563304073e-08);
  EXPECT_EQ(tanhf_table[132][3], 9.233192745401905e-09);
  // 134 rows of four doubles: 134 * 32 = 4288 bytes.
  EXPECT_EQ(sizeof tanhf_table, 4288u);
  // 60 rows of sixteen doubles, 128 bytes each.
  EXPECT_EQ(sizeof tanh_table, 60u * 128u);
  EXPECT_EQ(tanh_table[0][1], 0.0);
  EXPECT_EQ(tanh_table[0][11], -0.00532000281158629);
  EXPECT_EQ(tanh_table[1][0], 1.2486633753371638e-18);
  EXPECT_EQ(tanh_table[1][1], 0.13203707039220292);
  EXPECT_EQ(tanh_table[1][12], -0.1328125);
  EXPECT_EQ(bits(tanh_table[58][1]), 0x3feffffffffffffeull);
  EXPECT_EQ(tanh_table[58][11], -4.6556039649086543e-20);
  EXPECT_EQ(bits(tanh_table[58][12]), 0xc03287e0c98f84e5ull);
  EXPECT_EQ(tanh_table[57][12], -17.0);
  // Columns 13 to 15 are the same in every row (1, 0, 0).
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(tanh_table[i][13], 1.0);
    EXPECT_EQ(tanh_table[i][14], 0.0);
    EXPECT_EQ(tanh_table[i][15], 0.0);
  }
  EXPECT_EQ(tanh_table[59][1], 1.0);
  for (int k = 2; k <= 12; ++k) EXPECT_EQ(tanh_table[59][k], 0.0);
}

// Each fitted row against tanh over a dense sweep of its interval, with the
// stored coefficients evaluated in long double.
TEST(VmlTanh, RowsMeetTheirAccuracy) {
  long double worst_f = 0, worst_d = 0;
  for (int i = 0; i <= 132; ++i) {
    // Row 0 spans 2^-30 to 2^-5. Row i from 1 up spans one sixteenth of binade (i - 1) / 16 - 5; i
    // = 17 gives 0.0625 to 0.06640625.
    long double lo = i == 0 ? 0x1p-30L : std::ldexp(1.0L, (i - 1) / 16 - 5) * (1 + ((i - 1) % 16) / 16.0L);
    long double hi = i == 0 ? 0x1p-5L : lo + std::ldexp(1.0L, (i - 1) / 16 - 5) / 16;
    const double* c = tanhf_table[i];
    for (int k = 0; k <= 2000; ++k) {
      long double t = lo + (hi - lo) * k / 2000;
      long double p = c[0] + t * (c[1] + t * (c[2] + t * c[3]));
      // The error is relative to tanh, so it is measured as a ratio and not a difference.
      long double e = std::fabs(p / std::tanh(t) - 1);
      worst_f = std::max(worst_f, e);
      ASSERT_LT(e, 0x1p-24L) << "float row " << i << " t " << double(t);
    }
  }
  for (int i = 0; i <= 58; ++i) {
    // Double rows are eighths of binades starting at 2^-3; row 1 spans 0.125 to 0.140625.
    long double lo = i == 0 ? 0x1p-30L : std::ldexp(1.0L, (i - 1) / 8 - 3) * (1 + ((i - 1) % 8) / 8.0L);
    long double hi = i == 0 ? 0.125L : lo + std::ldexp(1.0L, (i - 1) / 8 - 3) / 8;
    const double* w = tanh_table[i];
    for (int k = 0; k <= 2000; ++k) {
      long double t = lo + (hi - lo) * k / 2000;
      // w[12] recentres t on the row: in row 1 it is -0.1328125, the interval's midpoint, and in
      // row 57 (16 to 18) it is -17.
      long double u = t + w[12], p = 0;
      // Horner's rule over eleven coefficients, with w[11] the highest power and w[1] the constant
      // term.
      for (int j = 10; j >= 0; --j) p = p * u + w[1 + j];
      long double e = std::fabs(p / std::tanh(t) - 1);
      worst_d = std::max(worst_d, e);
      ASSERT_LT(e, 0x1p-52L) << "double row " << i << " t " << double(t);
    }
  }
  std::printf("largest relative error of a fitted row: float %.3Lg, double %.3Lg\n", worst_f, worst_d);
}

}  // namespace
