// The common check of a unary function against its model: whole-range
// sweeps, special values and the kernel's own thresholds, at every position
// of the loop frame (block, single vector, tail), in place and under its
// second name.
#pragma once

#include <algorithm>
#include <functional>

#include "tests/vml/common.h"
#include "tests/vml/model.h"
#include "zam_vml.h"

namespace vmltest {

namespace M = vmlmodel;

template <class T> using Fn = void (*)(int, const T*, T*);
template <class T> using Model = std::function<std::vector<T>(const std::vector<T>&)>;

template <class T>
struct Case {
  const char* name;
  Fn<T> fn;
  Fn<T> alias;
  Model<T> model;
  std::vector<T> extra;  // inputs around the kernel's own thresholds
};

template <class T>
std::vector<T> run(Fn<T> fn, const std::vector<T>& a) {
  std::vector<T> r(a.size(), T(-7));
  fn(int(a.size()), a.data(), r.data());
  return r;
}

template <class T>
std::vector<T> inputs(const Case<T>& c) {
  std::vector<T> in;
  if constexpr (sizeof(T) == 4) append(in, float_sweep(4099, 11));
  else append(in, random_doubles(300000, 12));
  append(in, specials<T>());
  append(in, c.extra);
  append(in, uniform<T>(20000, T(-800), T(800), 13));
  append(in, uniform<T>(20000, T(0), T(4), 14));
  std::mt19937_64 g(15);
  std::shuffle(in.begin() + in.size() / 2, in.end(), g);
  return in;
}

template <class T>
void check(const Case<T>& c) {
  SCOPED_TRACE(c.name);
  std::vector<T> in = inputs(c);
  // The whole array: blocks, then single vectors, then the tail.
  EXPECT_TRUE(all_same(run(c.fn, in), c.model(in), in));
  // Every short length and some longer ones, at several offsets: each
  // element's path (block, single vector, tail) changes with n.
  for (int n = 1; n <= 40; ++n)
    for (size_t off : {size_t(0), size_t(5), in.size() - 40}) {
      std::vector<T> a(in.begin() + off, in.begin() + off + n);
      ASSERT_TRUE(all_same(run(c.fn, a), c.model(a), a)) << "n = " << n << " offset " << off;
    }
  // In place gives the same as separate arrays; the second name is the same entry.
  std::vector<T> a(in.begin(), in.begin() + 1003), sep = run(c.fn, a), ip = a;
  c.fn(int(ip.size()), ip.data(), ip.data());
  EXPECT_TRUE(all_same(ip, sep, a));
  EXPECT_TRUE(all_same(run(c.alias, a), sep, a));
}

template <class T>
Model<T> standard(void (*vec)(const T*, T*, int), T (*tail)(T), int block = 64 / int(sizeof(T))) {
  return [=](const std::vector<T>& a) { return M::unary<T>(a, block, false, vec, tail); };
}

// Operand pairs for a two-operand function: ranges a power computes itself,
// whole-range bit patterns, and every special value against every other.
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

// The same for a two-operand function, over pairs(), the special pairings
// and the function's own extra pairs (ex, ey).
template <class T, class Model>
void check2(const char* name, void (*fn)(int, const T*, const T*, T*),
            void (*alias)(int, const T*, const T*, T*), Model model, const std::vector<T>& ex = {},
            const std::vector<T>& ey = {}) {
  SCOPED_TRACE(name);
  std::vector<T> x, y;
  pairs(x, y, 100);
  append(x, ex);
  append(y, ey);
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

}  // namespace vmltest
