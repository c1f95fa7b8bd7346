// Values the kernels are known to give, in vector positions and in tail
// positions, including the results that are deliberately one unit away
// from the correctly rounded value.
#include <cmath>

#include "tests/vml/common.h"
#include "zam_vml.h"

using namespace vmltest;

namespace {

template <class T>
T pow_in_vector(void (*fn)(int, const T*, const T*, T*), T x, T y, int lane = 0) {
  T a[12], b[12], r[12];
  for (int i = 0; i < 12; ++i) a[i] = T(3), b[i] = T(0.5);
  a[lane] = x, b[lane] = y;
  fn(12, a, b, r);
  return r[lane];
}

struct F32 { float x; uint32_t want; };
struct F64 { double x; uint64_t want; };

TEST(VmlValues, SquareRoot) {
  for (F32 c : {F32{1, 0x3f800000}, F32{4, 0x40000000}, F32{9, 0x40400000}, F32{100, 0x41200000},
                F32{0.25f, 0x3f000000}, F32{2, 0x3fb504f4}, F32{-0.0f, 0x80000000}})
    EXPECT_EQ(bits(in_vector(vssqrt, c.x)), c.want) << c.x;
  for (F64 c : {F64{1, 0x3ff0000000000000}, F64{4, 0x4000000000000000}, F64{9, 0x4008000000000000},
                F64{100, 0x4024000000000000}, F64{0.25, 0x3fe0000000000000}})
    EXPECT_EQ(bits(in_vector(vdsqrt, c.x)), c.want) << c.x;
  // The tail takes the correctly rounded root.
  EXPECT_EQ(bits(alone(vssqrt, 2.0f)), 0x3fb504f3u);
  EXPECT_TRUE(std::isnan(in_vector(vssqrt, -1.0f)));
  EXPECT_EQ(in_vector(vssqrt, std::numeric_limits<float>::infinity()), std::numeric_limits<float>::infinity());
  // 2^126 is beyond the kernel's range and gets the exact 2^63.
  EXPECT_EQ(bits(in_vector(vssqrt, from<float>(0x7e800000u))), 0x5f000000u);
}

TEST(VmlValues, Exponential) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(bits(in_vector(vsexp, 0.0f)), 0x3f800000u);
  EXPECT_EQ(bits(in_vector(vsexp, -0.0f)), 0x3f800000u);
  EXPECT_EQ(bits(in_vector(vsexp, 1.0f)), 0x402df855u);
  EXPECT_EQ(bits(alone(vsexp, 1.0f)), bits(std::exp(1.0f)));
  EXPECT_FLOAT_EQ(in_vector(vsexp, 88.72f), 3.3931806e+38f);
  EXPECT_EQ(in_vector(vsexp, 88.73f), inf);
  EXPECT_EQ(bits(in_vector(vsexp, -103.0f)), 1u);
  EXPECT_EQ(bits(in_vector(vsexp, -104.0f)), 0u);
  EXPECT_EQ(bits(in_vector(vsexp, -140.0f)), 0u);
  EXPECT_EQ(in_vector(vsexp, 140.0f), inf);
  EXPECT_EQ(in_vector(vsexp, inf), inf);
  EXPECT_EQ(bits(in_vector(vsexp, -inf)), 0u);
  EXPECT_TRUE(std::isnan(in_vector(vsexp, std::numeric_limits<float>::quiet_NaN())));
  // One lane far out of range puts the whole vector through the split
  // scale; the ordinary lanes keep their values.
  {
    float a[4] = {100.0f, 1.0f, -1.5f, 0.3f}, r[4], s[4];
    vsexp(4, a, r);
    float o[4] = {2.0f, 1.0f, -1.5f, 0.3f};
    vsexp(4, o, s);
    EXPECT_EQ(r[0], inf);
    for (int j = 1; j < 4; ++j) EXPECT_EQ(bits(r[j]), bits(s[j])) << j;
  }

  const double dinf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(bits(in_vector(vdexp, 0.0)), 0x3ff0000000000000u);
  EXPECT_EQ(bits(in_vector(vdexp, -0.0)), 0x3ff0000000000000u);
  EXPECT_EQ(bits(in_vector(vdexp, 1.0)), 0x4005bf0a8b14576au);
  EXPECT_EQ(bits(alone(vdexp, 1.0)), bits(std::exp(1.0)));
  EXPECT_EQ(in_vector(vdexp, 709.78), 1.7928227943945155e+308);
  EXPECT_EQ(in_vector(vdexp, 710.0), dinf);
  EXPECT_EQ(bits(in_vector(vdexp, -745.0)), 1u);
  EXPECT_EQ(bits(in_vector(vdexp, -745.2)), 0u);
  EXPECT_EQ(bits(in_vector(vdexp, -800.0)), 0u);
  EXPECT_EQ(bits(in_vector(vdexp, -dinf)), 0u);
  EXPECT_EQ(in_vector(vdexp, dinf), dinf);
  EXPECT_EQ(in_vector(vdexp, 900.0), dinf);
  // A signalling NaN comes back quiet with its payload.
  EXPECT_EQ(bits(in_vector(vdexp, from<double>(0x7ff0000000000123u))), 0x7ff8000000000123u);
}

TEST(VmlValues, Logarithms) {
  EXPECT_EQ(bits(in_vector(vsln, 1.0f)), 0u);
  EXPECT_EQ(bits(in_vector(vslog10, 1.0f)), 0u);
  EXPECT_EQ(bits(in_vector(vdln, 1.0)), 0u);
  EXPECT_EQ(bits(in_vector(vdlog10, 1.0)), 0u);
  EXPECT_EQ(bits(in_vector(vsln, 2.0f, 3)), 0x3f317218u);
  EXPECT_EQ(in_vector(vslog10, 10.0f), 1.0f);
  EXPECT_EQ(in_vector(vslog10, 100.0f), 2.0f);
  EXPECT_EQ(in_vector(vdln, 2.0), 0.6931471805599453);
  EXPECT_EQ(bits(in_vector(vdln, 10.0)), 0x40026bb1bbb55515u);
  EXPECT_EQ(bits(in_vector(vdlog10, 10.0)), 0x3fefffffffffffffu);
  EXPECT_EQ(in_vector(vdlog10, 100.0), 1.9999999999999998);
  EXPECT_EQ(in_vector(vdlog10, 1000.0), 3.0);
  // The largest float: the natural logarithm's kernel takes it, the base-10
  // kernel hands it to log10f.
  const float big = from<float>(0x7f7fffffu);
  EXPECT_NEAR(in_vector(vsln, big), 88.72283905f, 1e-5f);
  EXPECT_EQ(bits(in_vector(vslog10, big)), bits(std::log10(big)));
  EXPECT_EQ(bits(in_vector(vsln, from<float>(1u))), bits(std::log(from<float>(1u))));
  EXPECT_EQ(in_vector(vsln, 0.0f), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(in_vector(vdlog10, -0.0), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(in_vector(vdln, -1.0)));
  EXPECT_EQ(in_vector(vdln, std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
  // Either side of the table's lower edge A: entry 0 with k = 0 and entry
  // 127 with k = -1 must both give ln x to within an ulp.
  for (double x : {0.70509, 0.70508})
    EXPECT_NEAR(in_vector(vdln, x), std::log(x), 2e-16) << x;
}

TEST(VmlValues, Power) {
  EXPECT_EQ(pow_in_vector(vspow, 2.0f, 10.0f), 1024.0f);
  EXPECT_EQ(pow_in_vector(vspow, 10.0f, 2.0f), 100.0f);
  EXPECT_EQ(pow_in_vector(vspow, 2.0f, 0.5f), 1.41421356f);
  EXPECT_EQ(pow_in_vector(vspow, 2.0f, 200.0f), std::numeric_limits<float>::infinity());
  EXPECT_EQ(pow_in_vector(vspow, -2.0f, 3.0f), -8.0f);
  EXPECT_EQ(pow_in_vector(vspow, 0.0f, 0.0f), 1.0f);
  EXPECT_EQ(pow_in_vector(vdpow, 2.0, 10.0), 1024.0);
  EXPECT_EQ(pow_in_vector(vdpow, 10.0, 2.0, 1), 100.0);
  EXPECT_EQ(pow_in_vector(vdpow, 2.0, 0.5), std::sqrt(2.0));
  EXPECT_NEAR(pow_in_vector(vdpow, 7.0, 300.0), 3.38385702007491e+253, 1e239);
  EXPECT_EQ(pow_in_vector(vdpow, 0.5, 1000.0, 1), 9.332636185032189e-302);
  EXPECT_EQ(pow_in_vector(vdpow, 2.0, 1023.0), 8.98846567431158e+307);
  EXPECT_EQ(pow_in_vector(vdpow, 2.0, 1024.0), std::numeric_limits<double>::infinity());
  EXPECT_EQ(pow_in_vector(vdpow, 2.0, -1074.0), 5e-324);
  for (double y : {1e-19, -3.5, 77.0, 1e18, -1e18})
    EXPECT_EQ(pow_in_vector(vdpow, 1.0, y), 1.0) << y;
  EXPECT_EQ(pow_in_vector(vdpow, -2.0, 3.0), -8.0);
  EXPECT_EQ(pow_in_vector(vdpow, 5.0, 0.0), 1.0);
}

}  // namespace
