// The operations against independent references: hand-derived tables of the
// Arm edge cases and scalar formulas. Run through the public (native)
// functions, so on AArch64 these are also checks of the hardware itself.
#include <algorithm>
#include <complex>

#include "lanes.h"

namespace plt {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kSNaN = std::numeric_limits<float>::signaling_NaN();

// Applies a unary operation to a vector with every lane set to x and returns the lanes in emu
// form.
template <class T> emu::Vec<T> run1(Vec<T> (*op)(Vec<T>), T x) { return to_emu(op(daxo::simd::dup(x))); }
// Reinterprets the bits, with no numeric conversion, so exact patterns can be written.
float bitsf(std::uint32_t b) { return std::bit_cast<float>(b); }

TEST(ModelReference, MinMaxSignedZerosAndNaNs) {
  struct Case { float a, b, max, min, maxnm, minnm; };
  // max and min return NaN when either operand is a NaN, while maxnm and minnm return the number
  // when only one is a quiet NaN; a signaling NaN gives NaN from all four, and +0 counts as
  // greater than -0 in either operand order.
  const Case cases[] = {
      {0.0f, -0.0f, 0.0f, -0.0f, 0.0f, -0.0f},   {-0.0f, 0.0f, 0.0f, -0.0f, 0.0f, -0.0f},
      {-0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f}, {1.0f, 2.0f, 2.0f, 1.0f, 2.0f, 1.0f},
      {kNaN, 1.0f, kNaN, kNaN, 1.0f, 1.0f},       {1.0f, kNaN, kNaN, kNaN, 1.0f, 1.0f},
      {kSNaN, 1.0f, kNaN, kNaN, kNaN, kNaN},      {-kInf, kNaN, kNaN, kNaN, -kInf, -kInf},
      {kInf, -kInf, kInf, -kInf, kInf, -kInf},
  };
  for (const Case& c : cases) {
    Vec<float> a = daxo::simd::dup(c.a), b = daxo::simd::dup(c.b);
    // dup fills every lane, so reading each operation from a different lane also checks that lanes
    // other than 0 are computed.
    EXPECT_TRUE(same_scalar(get_lane<0>(max(a, b)), c.max)) << c.a << " " << c.b;
    EXPECT_TRUE(same_scalar(get_lane<1>(min(a, b)), c.min)) << c.a << " " << c.b;
    EXPECT_TRUE(same_scalar(get_lane<2>(maxnm(a, b)), c.maxnm)) << c.a << " " << c.b;
    EXPECT_TRUE(same_scalar(get_lane<3>(minnm(a, b)), c.minnm)) << c.a << " " << c.b;
  }
}

TEST(ModelReference, FloatToIntegerRoundingAndSaturation) {
  struct Case { float x; std::int32_t rn, ra, rz, rm, rp; std::uint32_t urz; };
  // From the table: rn rounds ties to even (2.5 to 2), ra ties away (2.5 to 3), rz toward zero, rm
  // toward minus infinity and rp toward plus infinity (1e-40 gives 1); NaN gives 0, out-of-range
  // values saturate, and the unsigned form gives 0 for negatives but holds 2147483648 exactly.
  const Case cases[] = {
      {0.5f, 0, 1, 0, 0, 1, 0},          {1.5f, 2, 2, 1, 1, 2, 1},         {2.5f, 2, 3, 2, 2, 3, 2},
      {-0.5f, 0, -1, 0, -1, 0, 0},       {-2.5f, -2, -3, -2, -3, -2, 0},   {-2.7f, -3, -3, -2, -3, -2, 0},
      {-0.0f, 0, 0, 0, 0, 0, 0},         {kNaN, 0, 0, 0, 0, 0, 0},         {kInf, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, UINT32_MAX},
      {-kInf, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, 0},
      {2147483648.0f, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 2147483648u},
      {-2147483648.0f, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, 0},
      {-2147483904.0f, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, 0},
      {5e9f, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, UINT32_MAX},
      {8388609.0f, 8388609, 8388609, 8388609, 8388609, 8388609, 8388609u},
      {1e-40f, 0, 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    Vec<float> v = daxo::simd::dup(c.x);
    EXPECT_EQ(get_lane<0>(cvt_rn(v)), c.rn) << c.x;
    EXPECT_EQ(get_lane<1>(cvt_ra(v)), c.ra) << c.x;
    EXPECT_EQ(get_lane<2>(cvt_rz(v)), c.rz) << c.x;
    EXPECT_EQ(get_lane<3>(cvt_rm(v)), c.rm) << c.x;
    EXPECT_EQ(get_lane<0>(cvt_rp(v)), c.rp) << c.x;
    EXPECT_EQ(get_lane<1>(cvt_rz<std::uint32_t>(v)), c.urz) << c.x;
  }
  // The conversions do not depend on the rounding direction of the thread.
  ScopedRoundMode up(RoundMode::up);
  EXPECT_EQ(get_lane<0>(cvt_rn(daxo::simd::dup(2.5f))), 2);
  EXPECT_EQ(get_lane<0>(cvt_rz(daxo::simd::dup(-2.5f))), -2);
  // Double to 64-bit integers saturate at both ends.
  Vec<double> d = set_lane<1>(daxo::simd::dup(1e19), -1e19);
  EXPECT_EQ(get_lane<0>(cvt_rz(d)), INT64_MAX);
  EXPECT_EQ(get_lane<1>(cvt_rz(d)), INT64_MIN);
  EXPECT_EQ(get_lane<0>(cvt_rz<std::uint64_t>(d)), 10000000000000000000ull);
  EXPECT_EQ(get_lane<1>(cvt_rz<std::uint64_t>(d)), 0u);
}

TEST(ModelReference, RoundToIntegralKeepsTheSignOfZero) {
  struct Case { float x, n, a, z, m, p; };
  // -0.3 rounds to -0 in every mode except m, which gives -1; same_scalar compares bits, so a +0
  // result where -0 is expected fails.
  const Case cases[] = {
      {-0.5f, -0.0f, -1.0f, -0.0f, -1.0f, -0.0f}, {0.5f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f},
      {-0.3f, -0.0f, -0.0f, -0.0f, -1.0f, -0.0f}, {2.5f, 2.0f, 3.0f, 2.0f, 2.0f, 3.0f},
      {-1.5f, -2.0f, -2.0f, -1.0f, -2.0f, -1.0f}, {8388609.0f, 8388609.0f, 8388609.0f, 8388609.0f, 8388609.0f, 8388609.0f},
      {kInf, kInf, kInf, kInf, kInf, kInf},       {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN},
  };
  for (const Case& c : cases) {
    Vec<float> v = daxo::simd::dup(c.x);
    EXPECT_TRUE(same_scalar(get_lane<0>(rint_n(v)), c.n)) << c.x;
    EXPECT_TRUE(same_scalar(get_lane<0>(rint_a(v)), c.a)) << c.x;
    EXPECT_TRUE(same_scalar(get_lane<0>(rint_z(v)), c.z)) << c.x;
    EXPECT_TRUE(same_scalar(get_lane<0>(rint_m(v)), c.m)) << c.x;
    EXPECT_TRUE(same_scalar(get_lane<0>(rint_p(v)), c.p)) << c.x;
    // rint_x follows the thread's direction, nearest by default here, so it must match the n
    // column.
    EXPECT_TRUE(same_scalar(get_lane<0>(rint_x(v)), c.n)) << c.x;
  }
  // Under down rint_x floors (2.5 to 2, -2.5 to -3) while rint_n ignores the direction.
  ScopedRoundMode down(RoundMode::down);
  EXPECT_TRUE(same_scalar(get_lane<0>(rint_x(daxo::simd::dup(2.5f))), 2.0f));
  EXPECT_TRUE(same_scalar(get_lane<0>(rint_x(daxo::simd::dup(-2.5f))), -3.0f));
}

TEST(ModelReference, ReciprocalEstimateSpecialsAndAccuracy) {
  struct Case { float x; std::uint32_t recpe; };
  const Case cases[] = {
      {bitsf(0x333bbd2e), 0x4bae8000},  // 4.37113883e-08: the documented odd-quadrant tangent value
      {1.0f, 0x3f7f8000},               {-1.0f, 0xbf7f8000},
      {0.0f, 0x7f800000},               {-0.0f, 0xff800000},
      {kInf, 0x00000000},               {-kInf, 0x80000000},
      {0x1p-128f, 0x7f7f8000},          // smallest input whose reciprocal is finite
      {0x1p-129f, 0x7f800000},          // below it: overflow to infinity
      {0x1p126f, 0x007fc000},           // subnormal results without flush-to-zero
      {0x1p127f, 0x003fe000},
  };
  // Results are compared as bit patterns, so the sign of zero and infinite results counts; NaN is
  // checked with isnan, since its pattern is not fixed here.
  for (const Case& c : cases) EXPECT_EQ(emu::bits_of(get_lane<0>(recpe(daxo::simd::dup(c.x)))), c.recpe) << c.x;
  EXPECT_TRUE(std::isnan(get_lane<0>(recpe(daxo::simd::dup(kNaN)))));
  {
    // Flush-to-zero flushes the subnormal input (infinite estimate) and the
    // huge input's subnormal result; toward zero an overflow stops at the largest float.
    ScopedFlushToZero fz(true);
    EXPECT_EQ(emu::bits_of(get_lane<0>(recpe(daxo::simd::dup(0x1p-130f)))), 0x7f800000u);
    EXPECT_EQ(emu::bits_of(get_lane<0>(recpe(daxo::simd::dup(0x1p126f)))), 0x00000000u);
  }
  {
    ScopedRoundMode rz(RoundMode::toward_zero);
    EXPECT_EQ(emu::bits_of(get_lane<0>(recpe(daxo::simd::dup(0x1p-129f)))), 0x7f7fffffu);
  }
  // Every 8-bit bucket over a few binades: within 1/256 of the reciprocal.
  for (int e : {-100, -1, 0, 1, 60})
    for (int f = 0; f < 256; ++f) {
      // x sits in the middle of each of the 256 buckets formed by the top 8 fraction bits, e.g. e
      // = 0, f = 0 gives 1 + 1/512; the estimate times x must be within 1/256 of 1.
      float x = std::ldexp(1.0f + (f + 0.5f) / 256.0f, e);
      float r = get_lane<0>(recpe(daxo::simd::dup(x)));
      EXPECT_LT(std::fabs(double(r) * x - 1.0), 1.0 / 256) << x;
    }
}

TEST(ModelReference, ReciprocalSquareRootEstimateSpecialsAndAccuracy) {
  // Signed zeros give infinities of the same sign, +infinity gives +0, and any negative input
  // including -infinity gives NaN.
  EXPECT_EQ(emu::bits_of(get_lane<0>(rsqrte(daxo::simd::dup(0.0f)))), 0x7f800000u);
  EXPECT_EQ(emu::bits_of(get_lane<0>(rsqrte(daxo::simd::dup(-0.0f)))), 0xff800000u);
  EXPECT_EQ(emu::bits_of(get_lane<0>(rsqrte(daxo::simd::dup(kInf)))), 0x00000000u);
  EXPECT_TRUE(std::isnan(get_lane<0>(rsqrte(daxo::simd::dup(-1.0f)))));
  EXPECT_TRUE(std::isnan(get_lane<0>(rsqrte(daxo::simd::dup(-kInf)))));
  EXPECT_EQ(emu::bits_of(get_lane<0>(rsqrte(daxo::simd::dup(1.0f)))), 0x3f7f8000u);
  EXPECT_EQ(emu::bits_of(get_lane<0>(rsqrte(daxo::simd::dup(4.0f)))), 0x3eff8000u);
  // The reference uses float(x), the value actually passed, so the check does not depend on how
  // the double rounds to float.
  for (double x : {1e-45, 1e-40, 1.5e-39})  // subnormals are normalised, not flushed
    EXPECT_LT(std::fabs(double(get_lane<0>(rsqrte(daxo::simd::dup(float(x))))) * std::sqrt(double(float(x))) - 1.0), 1.0 / 128) << x;
  // The exponents mix odd and even values, both cases of halving the exponent under the square
  // root; the bound, 1/128, is looser than recpe's.
  for (int e : {-120, -3, 0, 1, 2, 77})
    for (int f = 0; f < 256; ++f) {
      float x = std::ldexp(1.0f + (f + 0.5f) / 256.0f, e);
      double r = get_lane<0>(rsqrte(daxo::simd::dup(x)));
      EXPECT_LT(std::fabs(r * std::sqrt(double(x)) - 1.0), 1.0 / 128) << x;
    }
  // Double precision uses the same 8-bit estimate.
  EXPECT_EQ(emu::bits_of(get_lane<0>(rsqrte(daxo::simd::dup(4.0)))), 0x3fdff00000000000ull);
}

TEST(ModelReference, NewtonStepsAreFusedAndHandleTheirSpecials) {
  // recps = 2 - a*b and rsqrts = (3 - a*b)/2, each with a single rounding.
  const float a = 1.0f + 0x1p-12f, b = 1.0f - 0x1p-12f;  // a*b = 1 - 2^-24 exactly
  // 2 - (1 - 2^-24) = 1 + 2^-24, representable, so recps returns it exactly.
  EXPECT_EQ(get_lane<0>(recps(daxo::simd::dup(a), daxo::simd::dup(b))), 1.0f + 0x1p-24f);
  EXPECT_EQ(get_lane<0>(rsqrts(daxo::simd::dup(a), daxo::simd::dup(b))), 1.0f);  // 1 + 2^-25 rounds to even
  // A zero times an infinity gives 2 for recps and 1.5 for rsqrts instead of NaN, in either
  // operand order and for either sign of zero.
  EXPECT_EQ(get_lane<0>(recps(daxo::simd::dup(0.0f), daxo::simd::dup(kInf))), 2.0f);
  EXPECT_EQ(get_lane<0>(recps(daxo::simd::dup(-kInf), daxo::simd::dup(0.0f))), 2.0f);
  EXPECT_EQ(get_lane<0>(rsqrts(daxo::simd::dup(kInf), daxo::simd::dup(-0.0f))), 1.5f);
  // 2 - infinity * 2 is -infinity.
  EXPECT_EQ(get_lane<0>(recps(daxo::simd::dup(kInf), daxo::simd::dup(2.0f))), -kInf);
  // (3 - 2^128)/2 is finite although 3 - 2^128 is not.
  EXPECT_EQ(get_lane<0>(rsqrts(daxo::simd::dup(0x1p64f), daxo::simd::dup(0x1p64f))), -0x1p127f);
  // A subnormal operand on either side: (3 - 2^-22)/2 is exact.
  EXPECT_EQ(get_lane<0>(rsqrts(daxo::simd::dup(0x1p-149f), daxo::simd::dup(0x1p127f))), 1.5f - 0x1p-23f);
  EXPECT_EQ(get_lane<0>(rsqrts(daxo::simd::dup(0x1p127f), daxo::simd::dup(0x1p-149f))), 1.5f - 0x1p-23f);
  // The documented two-step sequence for 4.37113883e-08.
  Vec<float> t = daxo::simd::dup(bitsf(0x333bbd2e));
  // One Newton step: x0 = recpe(t), then x0 times (2 - t * x0), with recps computing the bracket.
  Vec<float> e1 = mul(recpe(t), recps(t, recpe(t)));
  EXPECT_EQ(emu::bits_of(get_lane<0>(e1)), 0x4bae8a4au);
}

TEST(ModelReference, ComplexMultiplyAccumulateMatchesComplexArithmetic) {
  // Small integers: every product and sum is exact, so the result must equal
  // the complex formula exactly.
  std::mt19937 g(3);
  // Inputs are integers in [-100, 100]; products stay within 10^4 and sums within a few times
  // that, all exact in float.
  for (int i = 0; i < 200; ++i) {
    float in[12];
    for (float& x : in) x = float(int(g() % 201) - 100);
    // Each vector holds two complex numbers as (real, imaginary) pairs in lanes 2k and 2k+1.
    Vec<float> acc = load(in), a = load(in + 4), b = load(in + 8);
    // By the references below: rotations 0 then 90 add a*b, 0 then 270 add conj(a)*b, 180 then 270
    // subtract a*b; fcadd 90 adds i*b and 270 subtracts it.
    emu::Vec<float> prod = to_emu(fcmla<90>(fcmla<0>(acc, a, b), a, b));
    emu::Vec<float> conj = to_emu(fcmla<270>(fcmla<0>(acc, a, b), a, b));
    emu::Vec<float> neg = to_emu(fcmla<270>(fcmla<180>(acc, a, b), a, b));
    emu::Vec<float> plus_i = to_emu(fcadd<90>(a, b)), minus_i = to_emu(fcadd<270>(a, b));
    for (int k = 0; k < 2; ++k) {
      // The reference reads its operands straight from the input array, not from vector lanes.
      std::complex<double> c(in[2 * k], in[2 * k + 1]), x(in[4 + 2 * k], in[5 + 2 * k]), y(in[8 + 2 * k], in[9 + 2 * k]);
      std::complex<double> w1 = c + x * y, w2 = c + std::conj(x) * y, w3 = c - x * y;
      std::complex<double> w4 = x + std::complex<double>(0, 1) * y, w5 = x - std::complex<double>(0, 1) * y;
      EXPECT_EQ(prod.lane[2 * k], w1.real());
      EXPECT_EQ(prod.lane[2 * k + 1], w1.imag());
      EXPECT_EQ(conj.lane[2 * k], w2.real());
      EXPECT_EQ(conj.lane[2 * k + 1], w2.imag());
      EXPECT_EQ(neg.lane[2 * k], w3.real());
      EXPECT_EQ(neg.lane[2 * k + 1], w3.imag());
      EXPECT_EQ(plus_i.lane[2 * k], w4.real());
      EXPECT_EQ(plus_i.lane[2 * k + 1], w4.imag());
      EXPECT_EQ(minus_i.lane[2 * k], w5.real());
      EXPECT_EQ(minus_i.lane[2 * k + 1], w5.imag());
    }
  }
  // Each lane is fused: (1+2^-12)^2 - (1+2^-11) leaves exactly 2^-24, which
  // a separately rounded product would lose.
  const float u = 1.0f + 0x1p-12f;
  // fcmla<0> uses only the real part of a: lane 0 adds a.re*b.re and lane 1 adds a.re*b.im, so
  // with av[0] and both bv lanes set to u both lanes get u*u = 1 + 2^-11 + 2^-24.
  float acc[4] = {-(1.0f + 0x1p-11f), -(1.0f + 0x1p-11f), 0, 0}, av[4] = {u, 0, 0, 0}, bv[4] = {u, u, 0, 0};
  emu::Vec<float> r = to_emu(fcmla<0>(load(acc), load(av), load(bv)));
  EXPECT_EQ(r.lane[0], 0x1p-24f);
  EXPECT_EQ(r.lane[1], 0x1p-24f);
  // (1 + 2^-27)^2 = 1 + 2^-26 + 2^-54; subtracting 1 + 2^-26 leaves 2^-54 when fused.
  Vec<double> dacc = daxo::simd::dup(-(1.0 + 0x1p-26)), du = daxo::simd::dup(1.0 + 0x1p-27);
  EXPECT_EQ(get_lane<1>(fcmla<0>(dacc, du, du)), 0x1p-54);
  EXPECT_EQ(get_lane<0>(fmla(dacc, du, du)), 0x1p-54);
  // Rounded first, the product loses 2^-54, below half an ulp (2^-53) at 1, so the sum is exactly
  // 0.
  EXPECT_EQ(get_lane<0>(mul_add_unfused(dacc, du, du)), 0.0);
}

TEST(ModelReference, SaturatingNarrowingAgainstClamp) {
  // Every int16 value is tried; each operation is read from a different lane of the same broadcast
  // input.
  for (int v = -32768; v <= 32767; ++v) {
    Vec<std::int16_t> x = daxo::simd::dup(std::int16_t(v));
    ASSERT_EQ(get_lane<0>(narrow_sat(x)), std::clamp(v, -128, 127)) << v;
    ASSERT_EQ(get_lane<8>(narrow_sat(x)), 0) << v;  // high half is zero
    ASSERT_EQ(get_lane<1>(narrow_sat_unsigned(x)), std::clamp(v, 0, 255)) << v;
    // Plain narrowing keeps the low byte: 300 gives 44.
    ASSERT_EQ(get_lane<2>(narrow(x)), std::int8_t(std::uint8_t(v & 0xff))) << v;
    // Adding 8, half of 2^4, before the arithmetic shift rounds halves upward: 24 gives 2, -24
    // gives -1.
    ASSERT_EQ(get_lane<3>(qrshr_narrow<4>(x)), std::clamp((v + 8) >> 4, -128, 127)) << v;
    ASSERT_EQ(get_lane<4>(qrshr_narrow_unsigned<3>(x)), std::clamp((v + 4) >> 3, 0, 255)) << v;
    Vec<std::uint16_t> u = daxo::simd::dup(std::uint16_t(v));
    // The unsigned source only saturates at the top, 255.
    ASSERT_EQ(get_lane<5>(narrow_sat(u)), std::min(int(std::uint16_t(v)), 255)) << v;
  }
  // 32-bit to 16-bit narrowing: -70000 clamps to -32768 signed and to 0 unsigned, 70000 to 65535.
  Vec<std::int32_t> w = daxo::simd::dup(std::int32_t(-70000));
  EXPECT_EQ(get_lane<0>(narrow_sat(w)), -32768);
  EXPECT_EQ(get_lane<0>(narrow_sat_unsigned(w)), 0);
  EXPECT_EQ(get_lane<0>(narrow_sat_unsigned(daxo::simd::dup(std::int32_t(70000)))), 65535);
}

TEST(ModelReference, FixedPointMultipliesAndShifts) {
  struct Case { std::int16_t a, b, qdmulh, qrdmulh; };
  // qdmulh is (2ab) >> 16, saturated: -32768 squared doubles to 2^31 and clamps to 32767; qrdmulh
  // adds 2^15 first, so 1 * 16384 gives (32768 + 32768) >> 16 = 1 where qdmulh gives 0, and -1 *
  // 16384 gives 0 instead of -1.
  const Case cases[] = {
      {-32768, -32768, 32767, 32767}, {16384, 16384, 8192, 8192}, {-32768, 32767, -32767, -32767},
      {1, 1, 0, 0},                   {1, 16384, 0, 1},           {-1, 16384, -1, 0},
  };
  for (const Case& c : cases) {
    Vec<std::int16_t> a = daxo::simd::dup(c.a), b = daxo::simd::dup(c.b);
    EXPECT_EQ(get_lane<0>(qdmulh(a, b)), c.qdmulh) << c.a << "*" << c.b;
    EXPECT_EQ(get_lane<0>(qrdmulh(a, b)), c.qrdmulh) << c.a << "*" << c.b;
  }
  struct Shift { std::int16_t a, count, shl, rshl; };
  // A negative count shifts right: shl truncates toward minus infinity (-3 by -1 gives -2), rshl
  // rounds ((3 + 1) >> 1 = 2, (5 + 2) >> 2 = 1); left shifts wrap without saturating (1 by 15
  // gives -32768); count 0x101 acts as 1, so only its low byte is used.
  const Shift shifts[] = {
      {1, 15, -32768, -32768}, {1, 16, 0, 0},       {-1, -16, -1, 0},  {-1, -100, -1, 0},
      {3, -1, 1, 2},           {-3, -1, -2, -1},    {5, -2, 1, 1},     {0x4000, 0x101, -32768, -32768},
  };
  for (const Shift& s : shifts) {
    Vec<std::int16_t> a = daxo::simd::dup(s.a), c = daxo::simd::dup(s.count);
    EXPECT_EQ(get_lane<0>(shl(a, c)), s.shl) << s.a << " by " << s.count;
    EXPECT_EQ(get_lane<0>(rshl(a, c)), s.rshl) << s.a << " by " << s.count;
  }
  // An unsigned lane shifted right by its width gives 0, with no sign fill.
  EXPECT_EQ(get_lane<0>(shl(daxo::simd::dup(std::uint16_t(0xffff)), daxo::simd::dup(std::int16_t(-16)))), 0);
  EXPECT_EQ(get_lane<0>(shr<16>(daxo::simd::dup(std::int16_t(-5)))), -1);
  EXPECT_EQ(get_lane<0>(rshr<16>(daxo::simd::dup(std::int16_t(-32768)))), 0);  // (-32768 + 32768) >> 16
  // (255 + 2) >> 2 = 64: the rounding sum 257 does not wrap at 8 bits.
  EXPECT_EQ(get_lane<0>(rshr<2>(daxo::simd::dup(std::uint8_t(255)))), 64);
  // 4096 << 4 = 65536 saturates to 32767; -4097 << 4 = -65552 saturates to -32768.
  EXPECT_EQ(get_lane<0>(qshl<4>(daxo::simd::dup(std::int16_t(4096)))), 32767);
  EXPECT_EQ(get_lane<0>(qshl<4>(daxo::simd::dup(std::int16_t(-4097)))), -32768);
  // saturating shift by vector: any non-zero lane shifted by the width or more
  // saturates to its sign's bound; right shifts truncate like shl
  struct QShift { std::int16_t a, count, r; };
  // -1 by 15 is exactly -32768, not a saturation; 1 by 15 (32768) clamps to 32767, and a zero lane
  // stays 0 for any count.
  const QShift qshifts[] = {{1, 14, 16384}, {1, 15, 32767}, {-1, 15, -32768}, {-1, 16, -32768}, {1, 100, 32767},
                            {0, 100, 0},    {3, -1, 1},     {-3, -1, -2},      {1, 0x101, 2}};
  for (const QShift& q : qshifts)
    EXPECT_EQ(get_lane<0>(qshl(daxo::simd::dup(q.a), daxo::simd::dup(q.count))), q.r) << q.a << " by " << q.count;
  // 1 << 64 saturates the unsigned lane to all ones; -1 << 63 is exactly INT64_MIN.
  EXPECT_EQ(get_lane<0>(qshl(daxo::simd::dup(std::uint64_t(1)), daxo::simd::dup(std::int64_t(64)))), ~std::uint64_t(0));
  EXPECT_EQ(get_lane<0>(qshl(daxo::simd::dup(std::int64_t(-1)), daxo::simd::dup(std::int64_t(63)))), INT64_MIN);
}

TEST(ModelReference, PermutationsAndInterleavedAccess) {
  std::int16_t s[32];
  for (int i = 0; i < 32; ++i) s[i] = std::int16_t(i);
  // a holds 0 to 7 and b 8 to 15, so each expected value names its source lane.
  Vec<std::int16_t> a = load(s), b = load(s + 8);
  auto lanes = [](Vec<std::int16_t> v) { std::vector<int> r; emu::Vec<std::int16_t> e = to_emu(v); for (auto x : e.lane) r.push_back(x); return r; };
  EXPECT_EQ(lanes(zip1(a, b)), (std::vector<int>{0, 8, 1, 9, 2, 10, 3, 11}));
  EXPECT_EQ(lanes(zip2(a, b)), (std::vector<int>{4, 12, 5, 13, 6, 14, 7, 15}));
  EXPECT_EQ(lanes(uzp1(a, b)), (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14}));
  EXPECT_EQ(lanes(uzp2(a, b)), (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15}));
  EXPECT_EQ(lanes(trn1(a, b)), (std::vector<int>{0, 8, 2, 10, 4, 12, 6, 14}));
  EXPECT_EQ(lanes(trn2(a, b)), (std::vector<int>{1, 9, 3, 11, 5, 13, 7, 15}));
  EXPECT_EQ(lanes(ext<3>(a, b)), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
  // rev64 reverses within each group of four 16-bit lanes, rev32 within each pair; combine takes
  // the low halves of a and b, get_high moves a's high half down and zeroes the rest.
  EXPECT_EQ(lanes(rev64(a)), (std::vector<int>{3, 2, 1, 0, 7, 6, 5, 4}));
  EXPECT_EQ(lanes(rev32(a)), (std::vector<int>{1, 0, 3, 2, 5, 4, 7, 6}));
  EXPECT_EQ(lanes(combine(a, b)), (std::vector<int>{0, 1, 2, 3, 8, 9, 10, 11}));
  EXPECT_EQ(lanes(get_high(a)), (std::vector<int>{4, 5, 6, 7, 0, 0, 0, 0}));
  // load3 splits interleaved triples starting at s[1], so v[0] takes every third element from 1
  // and v[2] from 3; load2 splits even and odd elements.
  Vec3<std::int16_t> t = load3(s + 1);
  EXPECT_EQ(lanes(t.v[0]), (std::vector<int>{1, 4, 7, 10, 13, 16, 19, 22}));
  EXPECT_EQ(lanes(t.v[2]), (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24}));
  Vec2<std::int16_t> p = load2(s);
  EXPECT_EQ(lanes(p.v[1]), (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15}));
  // addv(a) = 0 + 1 + ... + 7 = 28; padd sums adjacent lanes of a and then of b (0 + 1 = 1 up to
  // 14 + 15 = 29).
  EXPECT_EQ(addv(a), 28);
  EXPECT_EQ(maxv(b), 15);
  EXPECT_EQ(lanes(padd(a, b)), (std::vector<int>{1, 5, 9, 13, 17, 21, 25, 29}));
}

TEST(ModelReference, HorizontalFloatSumUsesThePairwiseOrder) {
  // ((a0+a1)+(a2+a3)) gives 0 here (each inner sum drops the 1); a
  // sequential sum gives 1. Constant inputs also check that the compiler's
  // folding of the reduction keeps this order.
  float v[4] = {1e8f, 1.0f, -1e8f, 1.0f};
  EXPECT_EQ(addv(load(v)), 0.0f + (float(1e8f + 1.0f) + float(-1e8f + 1.0f)));
  // Lane 0 of padd is v[0] + v[1], rounded in float: 1e8 + 1 gives 1e8.
  EXPECT_EQ(get_lane<0>(padd(load(v), load(v))), float(1e8f + 1.0f));
}

}  // namespace
}  // namespace plt
