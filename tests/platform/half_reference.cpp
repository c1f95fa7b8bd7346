// The binary16 model against an independent reference: every finite half
// value is enumerated and sorted, and a value is rounded by locating its two
// neighbours in that list (quad precision holds every exact sum, product and
// fused product of halves).
#include <algorithm>

#include "lanes.h"
#include "platform/quad.h"

namespace plt {
namespace {

using quad = daxo::simd::float128;

// Exact value of a half from its fields (not through to_float).
quad exact_slow(std::uint16_t b) {
  int e = (b >> 10) & 0x1f, m = b & 0x3ff;
  quad v = e == 0 ? quad(m) : quad(m + 1024);
  int shift = (e == 0 ? 1 : e) - 25;
  for (; shift > 0; --shift) v *= 2;
  for (; shift < 0; ++shift) v /= 2;
  return (b & 0x8000) ? -v : v;
}

struct Exact {
  quad v[0x10000];
  Exact() {
    for (unsigned b = 0; b < 0x10000; ++b) v[b] = exact_slow(std::uint16_t(b));
  }
};
quad exact(std::uint16_t b) {
  static const Exact* e = new Exact;
  return e->v[b];
}

struct HalfTable {
  std::vector<std::uint16_t> bits;  // finite halves in increasing order, +0 only
  std::vector<quad> vals;           // their values
  HalfTable() {
    for (unsigned b = 0; b < 0x10000; ++b)
      if (((b >> 10) & 0x1f) != 0x1f && b != 0x8000) bits.push_back(std::uint16_t(b));
    std::sort(bits.begin(), bits.end(), [](std::uint16_t x, std::uint16_t y) { return exact(x) < exact(y); });
    for (std::uint16_t b : bits) vals.push_back(exact(b));
  }
  // Rounds an exact value to half in direction m; `neg_zero` tells the sign of a zero result.
  std::uint16_t round(quad v, RoundMode m, bool neg_zero = false) const {
    const quad max = exact(0x7bff), ulp_top = exact(0x7bff) - exact(0x7bfe);
    // Beyond the largest finite value: nearest goes to infinity from half an
    // ulp above it; the directed modes to infinity or to the largest value.
    if (v > max) {
      if (m == RoundMode::nearest) return v >= max + ulp_top / 2 ? 0x7c00 : 0x7bff;
      return m == RoundMode::up ? 0x7c00 : 0x7bff;
    }
    if (v < -max) {
      if (m == RoundMode::nearest) return v <= -(max + ulp_top / 2) ? 0xfc00 : 0xfbff;
      return m == RoundMode::down ? 0xfc00 : 0xfbff;
    }
    auto vit = std::lower_bound(vals.begin(), vals.end(), v);
    auto it = bits.begin() + (vit - vals.begin());
    std::uint16_t hi = *it;
    std::uint16_t r;
    if (exact(hi) == v) {
      r = hi;
    } else {
      std::uint16_t lo = *(it - 1);
      quad dl = v - exact(lo), dh = exact(hi) - v;
      switch (m) {
        case RoundMode::up: r = hi; break;
        case RoundMode::down: r = lo; break;
        case RoundMode::toward_zero: r = v > 0 ? lo : hi; break;
        default: r = dl < dh ? lo : dh < dl ? hi : ((lo & 1) ? hi : lo); break;
      }
    }
    if (r == 0 && (v < 0 || (v == 0 && neg_zero))) r = 0x8000;
    return r;
  }
};
const HalfTable& table() {
  static const HalfTable t;
  return t;
}

const RoundMode kModes[] = {RoundMode::nearest, RoundMode::up, RoundMode::down, RoundMode::toward_zero};

TEST(HalfReference, WideningIsExactForEveryPattern) {
  for (unsigned b = 0; b < 0x10000; ++b) {
    half h = half::from_bits(std::uint16_t(b));
    float f = to_float(h);
    if (((b >> 10) & 0x1f) == 0x1f && (b & 0x3ff)) {
      ASSERT_TRUE(std::isnan(f)) << b;
    } else if (((b >> 10) & 0x1f) == 0x1f) {
      ASSERT_TRUE(std::isinf(f) && std::signbit(f) == bool(b & 0x8000)) << b;
    } else {
      ASSERT_TRUE(quad(f) == exact(std::uint16_t(b)) && std::signbit(f) == bool(b & 0x8000)) << b;
      for (RoundMode m : kModes) ASSERT_EQ(half_from_float(f, m).bits, b) << "round trip " << b;
    }
  }
}

TEST(HalfReference, NarrowingFromFloatInEveryDirection) {
  // Every half, the midpoints between neighbours and the floats next to them,
  // plus random floats across the range and the overflow boundary.
  std::vector<float> in;
  const auto& t = table().bits;
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    float lo = float(exact(t[i])), mid = float((exact(t[i]) + exact(t[i + 1])) / 2);
    for (float x : {lo, mid, std::nextafter(mid, -1e9f), std::nextafter(mid, 1e9f)}) { in.push_back(x); in.push_back(-x); }
  }
  std::mt19937 g(5);
  for (int i = 0; i < 20000; ++i) in.push_back(std::bit_cast<float>(std::uint32_t(g())));
  for (float x : {65504.0f, 65519.996f, 65520.0f, 65536.0f, 1e10f, 0x1p-25f, 0x1.000002p-25f, 0x1p-26f, 1e-30f, 1e-45f})
    for (float s : {1.0f, -1.0f}) in.push_back(x * s);
  for (RoundMode m : kModes)
    for (float x : in) {
      if (std::isnan(x)) {
        ASSERT_TRUE(is_nan(half_from_float(x, m)));
        continue;
      }
      std::uint16_t want = std::isinf(x) ? (x > 0 ? 0x7c00 : 0xfc00) : table().round(quad(x), m, std::signbit(x));
      ASSERT_EQ(half_from_float(x, m).bits, want) << "x=" << x << " mode " << int(m);
    }
}

TEST(HalfReference, NarrowingFromDoubleRoundsOnce) {
  // Values a float rounding would move onto a half midpoint first.
  const auto& t = table().bits;
  std::mt19937 g(9);
  for (int i = 0; i < 20000; ++i) {
    std::size_t k = g() % (t.size() - 1);
    quad mid = (exact(t[k]) + exact(t[k + 1])) / 2;
    double x = double(mid) + (g() & 1 ? 1 : -1) * std::ldexp(double(mid), -40);
    for (RoundMode m : kModes) ASSERT_EQ(half_from_double(x, m).bits, table().round(quad(x), m)) << x;
  }
}

TEST(HalfReference, ArithmeticRoundsOnceInTheCurrentDirection) {
  std::mt19937 g(11);
  auto finite = [&] {
    std::uint16_t b;
    do b = std::uint16_t(g()); while (((b >> 10) & 0x1f) == 0x1f);
    return half::from_bits(b);
  };
  for (RoundMode m : kModes) {
    ScopedRoundMode guard(m);
    for (int i = 0; i < 20000; ++i) {
      half a = finite(), b = finite(), c = finite();
      quad qa = exact(a.bits), qb = exact(b.bits), qc = exact(c.bits);
      // An exact zero sum x + y is negative when both terms are, +0 for
      // terms of opposite signs (-0 when rounding down).
      auto sum_sign = [&](bool x_neg, bool y_neg) { return x_neg == y_neg ? x_neg : m == RoundMode::down; };
      const bool an = a.bits >> 15, bn = b.bits >> 15, cn = c.bits >> 15;
      ASSERT_EQ(add(a, b).bits, table().round(qa + qb, m, sum_sign(an, bn)));
      ASSERT_EQ(sub(a, b).bits, table().round(qa - qb, m, sum_sign(an, !bn)));
      ASSERT_EQ(mul(a, b).bits, table().round(qa * qb, m, an != bn));
      if (qb != 0) {
        ASSERT_EQ(div(a, b).bits, table().round(qa / qb, m, an != bn));
      }
      ASSERT_EQ(fmla(c, a, b).bits, table().round(qa * qb + qc, m, sum_sign(an != bn, cn)))
          << std::hex << a.bits << " " << b.bits << " " << c.bits;
    }
  }
}

TEST(HalfReference, VectorConversionsMatchTheScalarModel) {
  // Vec<half> narrowing and widening agree with the scalar functions above.
  std::mt19937 g(13);
  for (RoundMode m : kModes)
    for (int i = 0; i < 2000; ++i) {
      float f[4];
      for (float& x : f) x = std::ldexp(float(std::int32_t(g())) / 2147483648.0f, int(g() % 44) - 28);
      emu::Vec<half> n = to_emu(cvt_narrow(load(f), m));
      for (int k = 0; k < 4; ++k) ASSERT_EQ(n.lane[k].bits, half_from_float(f[k], m).bits);
      for (int k = 4; k < 8; ++k) ASSERT_EQ(n.lane[k].bits, 0);
      emu::Vec<float> w = to_emu(cvt_lo(from_emu(n)));
      for (int k = 0; k < 4; ++k) ASSERT_EQ(emu::bits_of(w.lane[k]), emu::bits_of(to_float(n.lane[k])));
    }
}

}  // namespace
}  // namespace plt
