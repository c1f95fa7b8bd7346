// Helpers shared by the vector math tests.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vmltest {

template <class T> using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
template <class T> inline U<T> bits(T x) { return std::bit_cast<U<T>>(x); }
template <class T> inline T from(U<T> u) { return std::bit_cast<T>(u); }

// Bit-for-bit equality; any NaN matches any NaN.
template <class T> inline bool same(T a, T b) {
  return (std::isnan(a) && std::isnan(b)) || bits(a) == bits(b);
}

// Compares whole arrays and reports the first few differing elements with
// their inputs as bit patterns.
template <class T>
::testing::AssertionResult all_same(const std::vector<T>& got, const std::vector<T>& want,
                                    const std::vector<T>& in, const std::vector<T>* in2 = nullptr) {
  int bad = 0;
  std::string msg;
  for (size_t i = 0; i < got.size(); ++i) {
    if (same(got[i], want[i])) continue;
    if (++bad <= 5) {
      char buf[200];
      std::snprintf(buf, sizeof buf, "\n  [%zu] of %zu: in %#llx, %#llx got %#llx want %#llx", i,
                    got.size(), (unsigned long long)bits(in[i]),
                    in2 ? (unsigned long long)bits((*in2)[i]) : 0ull,
                    (unsigned long long)bits(got[i]), (unsigned long long)bits(want[i]));
      msg += buf;
    }
  }
  if (bad == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << bad << " elements differ" << msg;
}

// Special values of the element type, both signs where it matters.
template <class T>
std::vector<T> specials() {
  using L = std::numeric_limits<T>;
  std::vector<T> v = {T(0), -T(0), L::denorm_min(), -L::denorm_min(), L::min(), -L::min(),
                      from<T>(U<T>(bits(L::min()) - 1)), L::max(), -L::max(), L::infinity(),
                      -L::infinity(), L::quiet_NaN(), -L::quiet_NaN(), L::signaling_NaN(),
                      T(1), T(-1), T(2), T(0.5), T(10), L::epsilon(), T(1) - L::epsilon()};
  return v;
}

// Every 'stride'-th bit pattern of the type (with a random start), so the
// whole range, both signs, subnormals, infinities and NaNs are all visited.
inline std::vector<float> float_sweep(uint32_t stride, uint32_t seed) {
  std::vector<float> v;
  for (uint64_t u = seed % stride; u < (uint64_t(1) << 32); u += stride)
    v.push_back(std::bit_cast<float>(uint32_t(u)));
  return v;
}

inline std::vector<double> random_doubles(size_t n, uint64_t seed) {
  std::mt19937_64 g(seed);
  std::vector<double> v(n);
  for (auto& x : v) x = std::bit_cast<double>(g());
  return v;
}

template <class T>
std::vector<T> uniform(size_t n, T lo, T hi, uint64_t seed) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> d{double(lo), double(hi)};
  std::vector<T> v(n);
  for (auto& x : v) x = T(d(g));
  return v;
}

// f(x) computed in a vector position: the element is placed in a full block
// of ordinary values (2.0) so that it is not in the tail.
template <class T>
T in_vector(void (*fn)(int, const T*, T*), T x, int lane = 1) {
  constexpr int n = 64 / sizeof(T);
  T a[n], r[n];
  for (T& v : a) v = T(2);
  a[lane] = x;
  fn(n, a, r);
  return r[lane];
}

template <class T>
T alone(void (*fn)(int, const T*, T*), T x) {
  T r;
  fn(1, &x, &r);
  return r;
}

template <class T>
void append(std::vector<T>& a, const std::vector<T>& b) { a.insert(a.end(), b.begin(), b.end()); }

}  // namespace vmltest
