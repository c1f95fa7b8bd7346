// Accuracy of every function against a long-double reference, in units in
// the last place of the result: the bounds docs/vml.md states. Arguments:
// bit patterns over the whole range (both signs, subnormals, infinities,
// NaNs), magnitudes from 2^-30 to 2^30, and the ranges [-800, 800] and
// [-4, 4]. Under emulation (AArch64, where long double is computed in
// software) a tenth of them. The second name of each function is the same
// entry (the same address).
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "tests/vml/common.h"
#include "zam_vml.h"

using namespace vmltest;

namespace {

using LD = long double;

#if defined(__aarch64__)
constexpr size_t kScale = 10;
#else
constexpr size_t kScale = 1;
#endif

// |got - exact| in units of the last place of the correctly rounded result
// (subnormal results: of the smallest subnormal). A NaN must be NaN; a
// result beyond the largest finite value is measured in units of the
// largest binade.
template <class T>
double ulps(T got, LD exact) {
  using Lim = std::numeric_limits<T>;
  if (std::isnan(exact)) return std::isnan(got) ? 0 : INFINITY;
  if (std::isnan(got)) return INFINITY;
  const T nearest = T(exact);
  if (got == nearest && std::signbit(got) == std::signbit(nearest)) return 0;
  if (std::isinf(got) || std::isinf(exact)) {
    if (std::isinf(got) && std::isinf(exact)) return (got > 0) == (exact > 0) ? 0 : INFINITY;
    const LD big = std::isinf(got) ? std::copysign(LD(Lim::max()) * 2, LD(got)) : LD(got);
    const LD ref = std::isinf(exact) ? std::copysign(LD(Lim::max()) * 2, exact) : exact;
    return double(std::fabs(big - ref) / std::ldexp(LD(1), Lim::max_exponent - Lim::digits));
  }
  const T mag = std::isinf(nearest) ? Lim::max() : std::fabs(nearest);
  const int e = mag == 0 ? Lim::min_exponent - 1 : std::max(std::ilogb(mag), Lim::min_exponent - 1);
  return double(std::fabs(LD(got) - exact) / std::ldexp(LD(1), e - Lim::digits + 1));
}

// A fixed integer sequence (the same on every machine).
struct Sequence {
  uint64_t s;
  uint64_t next() { return s = s * 6364136223846793005ull + 1442695040888963407ull, s ^ (s >> 29); }
  double unit() { return double(next() >> 11) * 0x1p-53; }
};

template <class T>
std::vector<T> arguments(uint64_t seed) {
  Sequence g{seed};
  std::vector<T> v;
  const size_t n = 200000 / kScale;
  for (size_t i = 0; i < n; ++i) v.push_back(from<T>(U<T>(g.next())));
  for (size_t i = 0; i < n; ++i)
    v.push_back(T(std::ldexp(1 + g.unit(), int(g.next() % 61) - 30) * (g.next() & 1 ? 1 : -1)));
  for (size_t i = 0; i < n / 2; ++i) v.push_back(T((2 * g.unit() - 1) * 800));
  for (size_t i = 0; i < n / 2; ++i) v.push_back(T((2 * g.unit() - 1) * 4));
  for (T s : specials<T>()) v.push_back(s);
  return v;
}

template <class T>
struct Unary {
  const char* name;
  void (*fn)(int, const T*, T*);
  void (*second)(int, const T*, T*);
  LD (*exact)(LD);
  double bound;
};

template <class T>
struct Binary {
  const char* name;
  void (*fn)(int, const T*, const T*, T*);
  void (*second)(int, const T*, const T*, T*);
  LD (*exact)(LD, LD);
  double bound;
};

// The two names of a function are one entry. The addresses pass through
// volatile objects so that the compiler cannot fold the comparison.
template <class F>
bool same_entry(F a, F b) {
  volatile uintptr_t x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
  return x == y;
}

template <class T>
void check(const Unary<T>& f) {
  SCOPED_TRACE(f.name);
  EXPECT_TRUE(same_entry(f.fn, f.second));
  const std::vector<T> a = arguments<T>(11);
  std::vector<T> r(a.size());
  f.fn(int(a.size()), a.data(), r.data());
  double worst = 0;
  size_t at = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const double e = ulps(r[i], f.exact(LD(a[i])));
    if (e > worst) worst = e, at = i;
  }
  EXPECT_LE(worst, f.bound) << "argument " << std::hexfloat << double(a[at]) << " gives " << double(r[at]);
}

template <class T>
void check(const Binary<T>& f) {
  SCOPED_TRACE(f.name);
  EXPECT_TRUE(same_entry(f.fn, f.second));
  std::vector<T> a = arguments<T>(12), b = arguments<T>(13);
  // Powers: bases from 2^-20 to 2^20 with exponents whose results stay in range.
  Sequence g{14};
  const double span = sizeof(T) == 4 ? 20 : 60;
  for (size_t i = 0; i < 100000 / kScale; ++i) {
    a.push_back(T(std::ldexp(1 + g.unit(), int(g.next() % 41) - 20)));
    b.push_back(T((2 * g.unit() - 1) * span));
  }
  std::vector<T> r(a.size());
  f.fn(int(a.size()), a.data(), b.data(), r.data());
  double worst = 0;
  size_t at = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const double e = ulps(r[i], f.exact(LD(a[i]), LD(b[i])));
    if (e > worst) worst = e, at = i;
  }
  EXPECT_LE(worst, f.bound) << "arguments " << std::hexfloat << double(a[at]) << ", " << double(b[at]) << " give "
                            << double(r[at]);
}

LD sqrt_(LD a) { return sqrtl(a); }
LD exp_(LD a) { return expl(a); }
LD ln_(LD a) { return logl(a); }
LD log10_(LD a) { return log10l(a); }
LD pow_(LD a, LD b) { return powl(a, b); }
LD sin_(LD a) { return sinl(a); }
LD cos_(LD a) { return cosl(a); }
LD tan_(LD a) { return tanl(a); }
LD atan_(LD a) { return atanl(a); }
LD atan2_(LD a, LD b) { return atan2l(a, b); }
LD sinh_(LD a) { return sinhl(a); }
LD cosh_(LD a) { return coshl(a); }
LD tanh_(LD a) { return tanhl(a); }
LD asinh_(LD a) { return asinhl(a); }
LD acosh_(LD a) { return acoshl(a); }
LD atanh_(LD a) { return atanhl(a); }

// The sine and cosine of vssincos / vdsincos, each against its reference.
template <class T>
void check_sincos(void (*fn)(int, const T*, T*, T*), void (*second)(int, const T*, T*, T*), double bound) {
  EXPECT_TRUE(same_entry(fn, second));
  const std::vector<T> a = arguments<T>(15);
  std::vector<T> s(a.size()), c(a.size());
  fn(int(a.size()), a.data(), s.data(), c.data());
  double worst = 0;
  for (size_t i = 0; i < a.size(); ++i)
    worst = std::max({worst, ulps(s[i], sinl(LD(a[i]))), ulps(c[i], cosl(LD(a[i])))});
  EXPECT_LE(worst, bound);
}

// The arithmetic (one IEEE operation per element, checked against the
// scalar operation by the frame tests) under both names.
TEST(VmlAccuracy, SecondNamesAreTheSameEntries) {
  EXPECT_TRUE(same_entry(vsadd, ZamVmlVsAddLa));
  EXPECT_TRUE(same_entry(vdadd, ZamVmlVdAddLa));
  EXPECT_TRUE(same_entry(vssub, ZamVmlVsSubLa));
  EXPECT_TRUE(same_entry(vdsub, ZamVmlVdSubLa));
  EXPECT_TRUE(same_entry(vsmul, ZamVmlVsMulLa));
  EXPECT_TRUE(same_entry(vdmul, ZamVmlVdMulLa));
  EXPECT_TRUE(same_entry(vsdiv, ZamVmlVsDivLa));
  EXPECT_TRUE(same_entry(vddiv, ZamVmlVdDivLa));
  EXPECT_TRUE(same_entry(vssqr, ZamVmlVsSqrLa));
  EXPECT_TRUE(same_entry(vdsqr, ZamVmlVdSqrLa));
}

// Bounds in ulp.
TEST(VmlAccuracy, FloatWithinStatedBounds) {
  const Unary<float> unary[] = {
      {"vssqrt", vssqrt, ZamVmlVsSqrtLa, sqrt_, 3},
      {"vsexp", vsexp, ZamVmlVsExpLa, exp_, 3},        {"vsln", vsln, ZamVmlVsLnLa, ln_, 4},
      {"vslog10", vslog10, ZamVmlVsLog10La, log10_, 3}, {"vssin", vssin, ZamVmlVsSinLa, sin_, 2},
      {"vscos", vscos, ZamVmlVsCosLa, cos_, 2},        {"vstan", vstan, ZamVmlVsTanLa, tan_, 4},
      {"vsatan", vsatan, ZamVmlVsAtanLa, atan_, 3},    {"vssinh", vssinh, ZamVmlVsSinhLa, sinh_, 2},
      {"vscosh", vscosh, ZamVmlVsCoshLa, cosh_, 3},    {"vstanh", vstanh, ZamVmlVsTanhLa, tanh_, 2},
      {"vsasinh", vsasinh, ZamVmlVsAsinhLa, asinh_, 3}, {"vsacosh", vsacosh, ZamVmlVsAcoshLa, acosh_, 3},
      {"vsatanh", vsatanh, ZamVmlVsAtanhLa, atanh_, 3},
  };
  const Binary<float> binary[] = {
      {"vspow", vspow, ZamVmlVsPowLa, pow_, 2},  {"vsatan2", vsatan2, ZamVmlVsAtan2La, atan2_, 3},
  };
  for (const auto& f : unary) check(f);
  for (const auto& f : binary) check(f);
  check_sincos<float>(vssincos, ZamVmlVsSinCosLa, 2);
}

TEST(VmlAccuracy, DoubleWithinStatedBounds) {
  const Unary<double> unary[] = {
      {"vdsqrt", vdsqrt, ZamVmlVdSqrtLa, sqrt_, 3},
      {"vdexp", vdexp, ZamVmlVdExpLa, exp_, 2},        {"vdln", vdln, ZamVmlVdLnLa, ln_, 3},
      {"vdlog10", vdlog10, ZamVmlVdLog10La, log10_, 4}, {"vdsin", vdsin, ZamVmlVdSinLa, sin_, 4},
      {"vdcos", vdcos, ZamVmlVdCosLa, cos_, 4},        {"vdtan", vdtan, ZamVmlVdTanLa, tan_, 3},
      {"vdatan", vdatan, ZamVmlVdAtanLa, atan_, 3},    {"vdsinh", vdsinh, ZamVmlVdSinhLa, sinh_, 3},
      {"vdcosh", vdcosh, ZamVmlVdCoshLa, cosh_, 3},    {"vdtanh", vdtanh, ZamVmlVdTanhLa, tanh_, 3},
      {"vdasinh", vdasinh, ZamVmlVdAsinhLa, asinh_, 3}, {"vdacosh", vdacosh, ZamVmlVdAcoshLa, acosh_, 3},
      {"vdatanh", vdatanh, ZamVmlVdAtanhLa, atanh_, 3},
  };
  const Binary<double> binary[] = {
      {"vdpow", vdpow, ZamVmlVdPowLa, pow_, 2},  {"vdatan2", vdatan2, ZamVmlVdAtan2La, atan2_, 3},
  };
  for (const auto& f : unary) check(f);
  for (const auto& f : binary) check(f);
  check_sincos<double>(vdsincos, ZamVmlVdSinCosLa, 4);
}

}  // namespace
