// Power against the reference model, bit for bit: random bases and exponents
// over the whole range and over the ranges the kernels compute themselves,
// every special pairing, every frame position and in-place use.
#include "tests/vml/common.h"
#include "tests/vml/model.h"
#include "zam_vml.h"

using namespace vmltest;
namespace M = vmlmodel;

namespace {

std::vector<float> model_vspow(const std::vector<float>& a, const std::vector<float>& b) {
  int n = int(a.size());
  std::vector<float> r(a.size());
  int end = M::vector_end(n, 4, 12, false, false);
  for (int i = 0; i < end; i += 4) M::powf_vec(&a[i], &b[i], &r[i], 4);
  for (int i = end; i < n; ++i) r[i] = std::pow(a[i], b[i]);
  return r;
}

std::vector<double> model_vdpow(const std::vector<double>& a, const std::vector<double>& b) {
  int n = int(a.size());
  std::vector<double> r(a.size());
  int end = M::vector_end(n, 2, 0, false, true);
  for (int i = 0; i < end; i += 2) M::pow_pair(&a[i], &b[i], &r[i]);
  for (int i = end; i < n; ++i) r[i] = std::pow(a[i], b[i]);
  return r;
}

template <class T>
void pairs(std::vector<T>& x, std::vector<T>& y, uint64_t seed) {
  constexpr bool f = sizeof(T) == 4;
  // Bases and exponents the kernels handle themselves, and results near the
  // edges of the range.
  append(x, uniform<T>(40000, T(0), T(10), seed));
  append(y, uniform<T>(40000, T(-60), T(60), seed + 1));
  append(x, uniform<T>(20000, T(0.5), T(2), seed + 2));
  append(y, uniform<T>(20000, f ? T(-300) : T(-2000), f ? T(300) : T(2000), seed + 3));
  append(x, uniform<T>(10000, T(1e-30), T(1e30), seed + 4));
  append(y, uniform<T>(10000, T(-5), T(5), seed + 5));
  // Whole-range bit patterns for both operands.
  std::mt19937_64 g(seed + 6);
  for (int i = 0; i < 20000; ++i) {
    x.push_back(from<T>(U<T>(g())));
    y.push_back(from<T>(U<T>(g())));
  }
  // Every special base against every special exponent, and small integers.
  std::vector<T> s = specials<T>();
  for (T v : {T(3), T(-2), T(0.25), T(1e-40), T(1024), T(126), T(127), T(128), T(-149), T(200),
              T(1023), T(1024), T(-1074), T(0x1p-66), T(0x1p-65), T(0x1p62), T(0x1p63)})
    s.push_back(v);
  for (T a : s)
    for (T b : s) {
      x.push_back(a);
      y.push_back(b);
    }
}

template <class T, class Model>
void check(const char* name, void (*fn)(int, const T*, const T*, T*),
           void (*alias)(int, const T*, const T*, T*), Model model) {
  SCOPED_TRACE(name);
  std::vector<T> x, y;
  pairs(x, y, 100);
  auto run = [&](auto f, const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<T> r(a.size(), T(-7));
    f(int(a.size()), a.data(), b.data(), r.data());
    return r;
  };
  EXPECT_TRUE(all_same(run(fn, x, y), model(x, y), x, &y));
  for (int n = 1; n <= 40; ++n)
    for (size_t off : {size_t(0), size_t(1), x.size() - 40}) {
      std::vector<T> a(x.begin() + off, x.begin() + off + n), b(y.begin() + off, y.begin() + off + n);
      ASSERT_TRUE(all_same(run(fn, a, b), model(a, b), a, &b)) << "n = " << n << " offset " << off;
    }
  std::vector<T> a(x.begin(), x.begin() + 1001), b(y.begin(), y.begin() + 1001);
  std::vector<T> sep = run(fn, a, b), ia = a, ib = b;
  fn(int(a.size()), ia.data(), b.data(), ia.data());
  fn(int(a.size()), a.data(), ib.data(), ib.data());
  EXPECT_TRUE(all_same(ia, sep, a));
  EXPECT_TRUE(all_same(ib, sep, a));
  EXPECT_TRUE(all_same(run(alias, a, b), sep, a));
}

TEST(VmlPow, FloatMatchesModel) { check<float>("vspow", vspow, ZamVmlVsPowLa, model_vspow); }
TEST(VmlPow, DoubleMatchesModel) { check<double>("vdpow", vdpow, ZamVmlVdPowLa, model_vdpow); }

}  // namespace
