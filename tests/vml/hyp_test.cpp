// Hyperbolic functions and their inverses against the reference model, bit
// for bit, with the results quoted for them, their symmetries and their
// frames (flush-to-zero: ftz_test.cpp).
#include <cstdio>

#include "tests/vml/check.h"
#include "zam_vml.h"

using namespace vmltest;

namespace {

float sinhf_(float x) { return std::sinh(x); }
float coshf_(float x) { return std::cosh(x); }
float asinhf_(float x) { return std::asinh(x); }
float acoshf_(float x) { return std::acosh(x); }
float atanhf_(float x) { return std::atanh(x); }
double sinh_(double x) { return std::sinh(x); }
double cosh_(double x) { return std::cosh(x); }
double asinh_(double x) { return std::asinh(x); }
double acosh_(double x) { return std::acosh(x); }
double atanh_(double x) { return std::atanh(x); }

// A bound and its neighbours (as bit patterns), both signs.
template <class T>
void around(std::vector<T>& v, T bound, int width = 3) {
  for (int d = -width; d <= width; ++d)
    for (T s : {T(1), T(-1)}) v.push_back(s * from<T>(U<T>(bits(bound) + U<T>(d))));
}

// Every lane-test bound of the family with its neighbours, and samples of
// the kernels' ranges.
template <class T>
std::vector<T> hyp_inputs(uint64_t seed) {
  std::vector<T> v;
  for (double b : {0.0625, 1.0, 1.2, 0x1p30, 87.0, 707.0, 9.0, 19.0, 0.5, 2.0, 0x1p-31, 0x1p-32})
    around<T>(v, T(b));
  append(v, uniform<T>(20000, T(-1), T(1), seed));
  append(v, uniform<T>(20000, T(-30), T(30), seed + 1));
  append(v, uniform<T>(5000, T(0.99), T(1), seed + 2));
  append(v, uniform<T>(5000, T(1), T(1.3), seed + 3));
  append(v, uniform<T>(5000, T(-1e-6), T(1e-6), seed + 4));
  append(v, uniform<T>(5000, T(-720), T(720), seed + 5));
  return v;
}

template <class T>
Model<T> framed(void (*vec)(const T*, T*, int), T (*tail)(T), int block, bool strict) {
  return [=](const std::vector<T>& a) { return M::unary<T>(a, block, strict, vec, tail); };
}

TEST(VmlHyp, SineAndCosineMatchModel) {
  auto f = hyp_inputs<float>(61);
  check<float>({"vssinh", vssinh, ZamVmlVsSinhLa, framed<float>(M::sinhf_vec, sinhf_, 16, true), f});
  check<float>({"vscosh", vscosh, ZamVmlVsCoshLa, framed<float>(M::coshf_vec, coshf_, 16, true), f});
  auto d = hyp_inputs<double>(62);
  check<double>({"vdsinh", vdsinh, ZamVmlVdSinhLa, framed<double>(M::sinh_vec, sinh_, 6, true), d});
  check<double>({"vdcosh", vdcosh, ZamVmlVdCoshLa, framed<double>(M::cosh_vec, cosh_, 6, true), d});
}

TEST(VmlHyp, InverseSineAndCosineMatchModel) {
  auto f = hyp_inputs<float>(63);
  append(f, uniform<float>(5000, 0x1p29f, 0x1p31f, 64));
  check<float>({"vsasinh", vsasinh, ZamVmlVsAsinhLa,
                standard<float>(M::lanes_vec<float, M::asinhf_lane>, asinhf_), f});
  check<float>({"vsacosh", vsacosh, ZamVmlVsAcoshLa,
                standard<float>(M::lanes_vec<float, M::acoshf_lane>, acoshf_), f});
  auto d = hyp_inputs<double>(65);
  append(d, uniform<double>(5000, 0x1p29, 0x1p31, 66));
  check<double>({"vdasinh", vdasinh, ZamVmlVdAsinhLa,
                 standard<double>(M::lanes_vec<double, M::asinh_lane>, asinh_), d});
  check<double>({"vdacosh", vdacosh, ZamVmlVdAcoshLa,
                 standard<double>(M::lanes_vec<double, M::acosh_lane>, acosh_), d});
}

// Doubles whose 1 + s lands near 1024/725 and 1024/724 times a power of two
// (R = 725 and 724), and whose s is near 2^-31.
std::vector<double> atanh_inputs() {
  std::vector<double> v = hyp_inputs<double>(67);
  for (double e : {1.0, 2.0, 4.0, 64.0, 1024.0})
    for (double g : {1024.0 / 725, 1024.0 / 724, 1.41241, 1.41436, 1.4134, 1.4139}) {
      double w = g * e;            // 1 + s
      double s = w - 1.0, a = s / (2.0 + s);  // s = 2a / (1 - a)
      for (int d = -300; d <= 300; d += 3) v.push_back(from<double>(bits(a) + uint64_t(int64_t(d) << 20)));
    }
  for (int d = -40; d <= 40; ++d) v.push_back(from<double>(bits(0x1p-32) + uint64_t(d)));
  return v;
}

TEST(VmlHyp, InverseTangentMatchesModel) {
  std::vector<float> f = hyp_inputs<float>(68);
  around<float>(f, 1.0f, 40);
  check<float>({"vsatanh", vsatanh, ZamVmlVsAtanhLa,
                standard<float>(M::lanes_vec<float, M::atanhf_lane>, atanhf_), f});
  check<double>({"vdatanh", vdatanh, ZamVmlVdAtanhLa,
                 standard<double>(M::lanes_vec<double, M::atanh_lane>, atanh_), atanh_inputs()});
}

TEST(VmlHyp, QuotedResults) {
  EXPECT_EQ(bits(in_vector(vsacosh, 1.0f)), 0u);
  for (float x : {0.5f, 0.0f, -0.0f, -INFINITY, -1.0f, 0.99999994f})
    EXPECT_EQ(bits(in_vector(vsacosh, x)), 0x7fc00000u) << x;
  EXPECT_EQ(in_vector(vsacosh, INFINITY), INFINITY);
  EXPECT_TRUE(std::isnan(in_vector(vsacosh, NAN)));
  EXPECT_EQ(in_vector(vsacosh, 0x1p30f), 31.0f * 0x1.62e430p-1f);
  EXPECT_EQ(in_vector(vdacosh, double(INFINITY)), INFINITY);
  EXPECT_EQ(in_vector(vdasinh, -double(INFINITY)), -INFINITY);
  EXPECT_EQ(in_vector(vsasinh, -INFINITY), -INFINITY);
  // sinh and cosh of 2 ln 2.
  EXPECT_EQ(in_vector(vdcosh, 1.3862943611198906), 2.125);
  EXPECT_EQ(in_vector(vdsinh, 1.3862943611198906), 1.875);
  for (float x : {0.0f, -0.0f}) {
    EXPECT_EQ(in_vector(vscosh, x), 1.0f);
    EXPECT_EQ(bits(in_vector(vssinh, x)), bits(x));
    EXPECT_EQ(bits(in_vector(vsatanh, x)), bits(x));
  }
  for (double x : {0.0, -0.0}) {
    EXPECT_EQ(in_vector(vdcosh, x), 1.0);
    EXPECT_EQ(bits(in_vector(vdsinh, x)), bits(x));
    EXPECT_EQ(bits(in_vector(vdatanh, x)), bits(x));
  }
  EXPECT_EQ(in_vector(vsatanh, 1e-20f), 1e-20f);
  EXPECT_EQ(in_vector(vdatanh, 1e-300), 1e-300);
  // The largest value below 1.
  EXPECT_NEAR(in_vector(vsatanh, 0.99999994f), 8.66434f, 1e-5);
  EXPECT_EQ(in_vector(vdatanh, 1 - 0x1p-53), 18.714973875118524);
  EXPECT_EQ(in_vector(vsatanh, 1.0f), INFINITY);
  EXPECT_EQ(in_vector(vdatanh, -1.0), -INFINITY);
  EXPECT_TRUE(std::isnan(in_vector(vsatanh, 1.5f)));
  // Beyond the bounds: the C library's overflow.
  EXPECT_EQ(in_vector(vscosh, 90.0f), INFINITY);
  EXPECT_EQ(in_vector(vssinh, -90.0f), -INFINITY);
  EXPECT_EQ(in_vector(vdcosh, 711.0), INFINITY);
}

// In the vector lanes odd functions give -f(x) for -x and cosh f(x), bit for
// bit (lanes that the C library computes are not covered by the claim).
TEST(VmlHyp, Symmetry) {
  auto f = uniform<float>(4000, 0.0f, 87.0f, 71);
  auto d = uniform<double>(4000, 0.0, 707.0, 72);
  append(f, uniform<float>(4000, 0.0f, 1.0f, 73));
  append(d, uniform<double>(4000, 0.0, 1.0, 74));
  auto neg = [](auto v) { for (auto& x : v) x = -x; return v; };
  auto expect_odd = [&](auto fn, const auto& v, bool even) {
    auto p = run(fn, v), m = run(fn, neg(v));
    for (size_t i = 0; i < v.size(); ++i)
      ASSERT_EQ(bits(m[i]), bits(even ? p[i] : -p[i])) << v[i];
  };
  f.resize(f.size() / 16 * 16), d.resize(d.size() / 8 * 8);
  expect_odd(vssinh, f, false);
  expect_odd(vscosh, f, true);
  expect_odd(vdsinh, d, false);
  expect_odd(vdcosh, d, true);
  std::vector<float> fa;
  std::vector<double> da;
  for (float x : f) fa.push_back(x / 88.0f);
  for (double x : d) da.push_back(x / 708.0);
  expect_odd(vsatanh, fa, false);
  expect_odd(vdatanh, da, false);
  for (float& x : f) x += 0.0626f;
  for (double& x : d) x += 1.0;
  expect_odd(vsasinh, f, false);
  expect_odd(vdasinh, d, false);
}

// vscosh with n = 16 takes four single vectors, not a block; vdcosh with
// n = 7 a block of six, then cosh: the C library's value appears only at
// the tail position.
TEST(VmlHyp, Frames) {
  std::vector<float> f(16, 0.3f);
  f[15] = 88.0f;  // flagged: the C library's value in every position
  std::vector<float> rf = run(vscosh, f);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(bits(rf[i]), bits(M::sinhcoshf_lane(0.3f, true)));
  EXPECT_EQ(rf[15], std::cosh(88.0f));
  std::vector<double> d(7, 0.7);
  std::vector<double> rd = run(vdcosh, d);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bits(rd[i]), bits(M::cosh_lane(0.7)));
  EXPECT_EQ(rd[6], std::cosh(0.7));
}

}  // namespace
