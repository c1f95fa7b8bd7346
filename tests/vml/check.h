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

}  // namespace vmltest
