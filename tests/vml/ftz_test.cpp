// Flush-to-zero must not change any result that is not itself subnormal:
// every function is swept over every exponent of its type (several
// mantissas, both signs) and over the neighbourhoods of the bounds its lane
// tests use, with flush-to-zero off and on, and the two results must agree
// bit for bit. Subnormal inputs and results are left out: flushing those is
// what the mode asks for. A new kernel joins by a line in the tables below.
#include <cmath>
#include <limits>
#include <vector>

#include "daxo_core.h"
#include "tests/vml/common.h"
#include "zam_vml.h"

namespace vmltest {
namespace {

template <class T> using Unary = void (*)(int, const T*, T*);
template <class T> using Binary = void (*)(int, const T*, const T*, T*);

template <class T> bool subnormal(T x) { return std::fpclassify(x) == FP_SUBNORMAL; }

// Every exponent from the smallest normal to the largest finite, with
// mantissas that put the value at both ends and the middle of its binade,
// both signs; then +-40 units in the last place around each extra bound.
template <class T>
std::vector<T> sweep(const std::vector<T>& bounds) {
  using L = std::numeric_limits<T>;
  std::vector<T> v;
  for (int e = L::min_exponent - 1; e < L::max_exponent; ++e)
    for (T m : {T(1), T(1.0625), T(1.5), T(1.75), T(2) - L::epsilon()})
      for (T s : {T(1), T(-1)}) v.push_back(s * std::ldexp(m, e));
  for (T b : bounds)
    for (int d = -40; d <= 40; ++d)
      for (T s : {T(1), T(-1)})
        if (T x = s * from<T>(U<T>(bits(b) + d)); !subnormal(x)) v.push_back(x);
  v.push_back(L::infinity());
  v.push_back(-L::infinity());
  return v;
}

template <class T>
void expect_unaffected(const char* name, Unary<T> fn, const std::vector<T>& bounds) {
  SCOPED_TRACE(name);
  const std::vector<T> in = sweep<T>(bounds);
  std::vector<T> plain(in.size()), flushed(in.size());
  fn(int(in.size()), in.data(), plain.data());
  ASSERT_EQ(DAXO_SetDenormAreZeros(1), 0);
  fn(int(in.size()), in.data(), flushed.data());
  DAXO_SetDenormAreZeros(0);
  int bad = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    if (subnormal(plain[i]) || same(flushed[i], plain[i])) continue;
    if (++bad <= 5)
      ADD_FAILURE() << std::hexfloat << in[i] << ": " << flushed[i] << " under flush-to-zero, " << plain[i]
                    << " without";
  }
  EXPECT_EQ(bad, 0);
}

// Binary functions: every pair of a coarser sweep (every fourth exponent)
// against a few second operands of each kind.
template <class T>
void expect_unaffected(const char* name, Binary<T> fn, const std::vector<T>& seconds) {
  SCOPED_TRACE(name);
  using L = std::numeric_limits<T>;
  std::vector<T> a, b;
  for (int e = L::min_exponent - 1; e < L::max_exponent; e += 4)
    for (T m : {T(1), T(1.5), T(2) - L::epsilon()})
      for (T s : {T(1), T(-1)})
        for (T y : seconds) {
          a.push_back(s * std::ldexp(m, e));
          b.push_back(y);
          a.push_back(y);
          b.push_back(s * std::ldexp(m, e));
        }
  std::vector<T> plain(a.size()), flushed(a.size());
  fn(int(a.size()), a.data(), b.data(), plain.data());
  ASSERT_EQ(DAXO_SetDenormAreZeros(1), 0);
  fn(int(a.size()), a.data(), b.data(), flushed.data());
  DAXO_SetDenormAreZeros(0);
  int bad = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (subnormal(plain[i]) || same(flushed[i], plain[i])) continue;
    if (++bad <= 5)
      ADD_FAILURE() << std::hexfloat << "(" << a[i] << ", " << b[i] << "): " << flushed[i]
                    << " under flush-to-zero, " << plain[i] << " without";
  }
  EXPECT_EQ(bad, 0);
}

TEST(VmlFlushToZero, UnaryFloat) {
  expect_unaffected<float>("vssqrt", vssqrt, {0x1p126f, 0x1p-126f});
  expect_unaffected<float>("vsexp", vsexp, {88.72f, -87.33f, -103.97f});
  expect_unaffected<float>("vsln", vsln, {0x1p-126f, 0x1p127f});
  expect_unaffected<float>("vslog10", vslog10, {0x1p-126f, 0x1p127f});
  expect_unaffected<float>("vssin", vssin, {0x1p20f, 105414.35f});
  expect_unaffected<float>("vscos", vscos, {0x1p20f, 105414.35f});
  expect_unaffected<float>("vstan", vstan, {0x1p20f, 0x1p-12f});
  expect_unaffected<float>("vsatan", vsatan, {0x1p-12f, 0x1p25f});
  expect_unaffected<float>("vssinh", vssinh, {87.0f});
  expect_unaffected<float>("vscosh", vscosh, {87.0f});
  expect_unaffected<float>("vstanh", vstanh, {9.0f, 0x1p-5f});
  expect_unaffected<float>("vsasinh", vsasinh, {0.0625f, 0x1p30f});
  expect_unaffected<float>("vsacosh", vsacosh, {1.0f, 0x1p30f});
  expect_unaffected<float>("vsatanh", vsatanh, {1.0f, 0x1p-64f});
}

TEST(VmlFlushToZero, UnaryDouble) {
  expect_unaffected<double>("vdsqrt", vdsqrt, {0x1p1022, 0x1p1021, 0x1p1023, 0x1p-1022});
  expect_unaffected<double>("vdexp", vdexp, {709.78, -708.39, -745.13});
  expect_unaffected<double>("vdln", vdln, {0x1p-1022, 0x1p1023});
  expect_unaffected<double>("vdlog10", vdlog10, {0x1p-1022, 0x1p1023});
  expect_unaffected<double>("vdsin", vdsin, {0x1p23, 0x1p-26});
  expect_unaffected<double>("vdcos", vdcos, {0x1p23, 0x1p-26});
  expect_unaffected<double>("vdtan", vdtan, {0x1p23, 0x1p-26});
  expect_unaffected<double>("vdatan", vdatan, {64.0, 0x1p-6});
  expect_unaffected<double>("vdsinh", vdsinh, {707.0});
  expect_unaffected<double>("vdcosh", vdcosh, {707.0});
  expect_unaffected<double>("vdtanh", vdtanh, {19.0, 0.125});
  expect_unaffected<double>("vdasinh", vdasinh, {1.0, 0x1p30});
  expect_unaffected<double>("vdacosh", vdacosh, {1.2, 0x1p30});
  expect_unaffected<double>("vdatanh", vdatanh, {1.0, 0x1p-32, 0x1p-512});
}

TEST(VmlFlushToZero, Binary) {
  expect_unaffected<float>("vspow", vspow, {2.0f, 0.5f, -3.0f, 0x1p-20f, 1e6f});
  expect_unaffected<double>("vdpow", vdpow, {2.0, 0.5, -3.0, 0x1p-40, 1e12});
  expect_unaffected<float>("vsatan2", vsatan2, {1.0f, -2.5f, 0x1p-60f, 0x1p60f});
  expect_unaffected<double>("vdatan2", vdatan2, {1.0, -2.5, 0x1p-500, 0x1p500});
  expect_unaffected<float>("vsdiv", vsdiv, {3.0f, 0x1p-100f, 0x1p100f});
  expect_unaffected<double>("vddiv", vddiv, {3.0, 0x1p-900, 0x1p900});
}

}  // namespace
}  // namespace vmltest
