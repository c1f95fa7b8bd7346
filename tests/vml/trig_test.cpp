// Sine, cosine and both together against the reference model, bit for bit,
// with the results quoted for them, the pair's own checks and messages, and
// the same results under flush-to-zero.
#include <cstdio>

#include "daxo_core.h"
#include "platform/simd.h"
#include "tests/vml/check.h"
#include "zam_vml.h"

using namespace vmltest;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

namespace {

float sinf_(float x) { return std::sin(x); }
float tanf_(float x) { return std::tan(x); }
double tan_(double x) { return std::tan(x); }
float atanf_(float x) { return std::atan(x); }
double atan_(double x) { return std::atan(x); }
float atan2f_(float y, float x) { return std::atan2(y, x); }
double atan2_(double y, double x) { return std::atan2(y, x); }
float cosf_(float x) { return std::cos(x); }
double sin_(double x) { return std::sin(x); }
double cos_(double x) { return std::cos(x); }

// Around the lane-test bound (as bit patterns, both signs) and a sample of
// the kernel's range, including arguments next to multiples of pi/2.
template <class T>
std::vector<T> around(U<T> bound, double range, uint64_t seed) {
  std::vector<T> v;
  for (int d = -3; d <= 3; ++d)
    for (T s : {T(1), T(-1)}) v.push_back(s * from<T>(U<T>(bound + d)));
  for (int k = 1; k < 2000; k += 7) {
    T m = T(k * 1.5707963267948966);
    for (int d = -2; d <= 2; ++d) v.push_back(from<T>(U<T>(bits(m) + d)));
  }
  append(v, uniform<T>(20000, T(-range), T(range), seed));
  append(v, uniform<T>(20000, T(-8), T(8), seed + 1));
  return v;
}

TEST(VmlTrig, SineAndCosineMatchModel) {
  auto ff = around<float>(0x49800000u, 1048576.0, 51);
  check<float>({"vssin", vssin, ZamVmlVsSinLa, standard<float>(M::sinf_vec, sinf_), ff});
  check<float>({"vscos", vscos, ZamVmlVsCosLa, standard<float>(M::cosf_vec, cosf_), ff});
  auto dd = around<double>(0x4160000000000000ull, 8388608.0, 52);
  check<double>({"vdsin", vdsin, ZamVmlVdSinLa, standard<double>(M::sin_vec, sin_), dd});
  check<double>({"vdcos", vdcos, ZamVmlVdCosLa, standard<double>(M::cos_vec, cos_), dd});
}

template <class T>
using SinCos = void (*)(int, const T*, T*, T*);

// s and c hold exactly what the sine and the cosine write for the same n,
// at every length and offset, in place on either output, under both names.
template <class T>
void check_together(SinCos<T> both, SinCos<T> alias, Fn<T> sin, Fn<T> cos, U<T> bound) {
  std::vector<T> in = around<T>(bound, 1e6, 53);
  append(in, specials<T>());
  std::mt19937_64 g(54);
  std::shuffle(in.begin(), in.end(), g);
  auto expect_same = [&](const std::vector<T>& a) {
    int n = int(a.size());
    std::vector<T> s(a.size() + 1, T(-7)), c(a.size() + 1, T(-7));
    both(n, a.data(), s.data(), c.data());
    std::vector<T> ws = run(sin, a), wc = run(cos, a);
    ws.push_back(T(-7)), wc.push_back(T(-7));  // nothing written past the end
    std::vector<T> a1 = a;
    a1.push_back(T(0));
    return all_same(s, ws, a1) && all_same(c, wc, a1);
  };
  EXPECT_TRUE(expect_same(in));
  for (int n = 1; n <= 40; ++n)
    for (size_t off : {size_t(0), size_t(3), in.size() - 40})
      ASSERT_TRUE(expect_same(std::vector<T>(in.begin() + off, in.begin() + off + n))) << n;
  std::vector<T> a(in.begin(), in.begin() + 1001);
  std::vector<T> ws = run(sin, a), wc = run(cos, a);
  std::vector<T> s = a, c(a.size());
  both(int(a.size()), s.data(), s.data(), c.data());
  EXPECT_TRUE(all_same(s, ws, a));
  EXPECT_TRUE(all_same(c, wc, a));
  s.assign(a.size(), T(0)), c = a;
  alias(int(a.size()), c.data(), s.data(), c.data());
  EXPECT_TRUE(all_same(s, ws, a));
  EXPECT_TRUE(all_same(c, wc, a));
}

TEST(VmlTrig, SineAndCosineTogetherEqualTheSeparateFunctions) {
  check_together<float>(vssincos, ZamVmlVsSinCosLa, vssin, vscos, 0x49800000u);
  check_together<double>(vdsincos, ZamVmlVdSinCosLa, vdsin, vdcos, 0x4160000000000000ull);
}

template <class T>
void check_messages(SinCos<T> fn) {
  const std::string null_msg = "VML : Null Pointer Exception.\n";
  const std::string len_msg = "VML : Invalid Length, please check your input.\n";
  ASSERT_EQ(null_msg.size(), 30u);
  ASSERT_EQ(len_msg.size(), 47u);
  std::vector<T> a(8, T(1)), s(8, T(-5)), c(8, T(-5));
  struct Bad { const T* a; T* s; T* c; int n; const std::string* msg; };
  for (Bad b : {Bad{a.data(), nullptr, c.data(), 5, &null_msg}, Bad{nullptr, s.data(), c.data(), 5, &null_msg},
                Bad{a.data(), s.data(), nullptr, 5, &null_msg}, Bad{nullptr, s.data(), c.data(), 0, &null_msg},
                Bad{a.data(), nullptr, nullptr, -1, &null_msg}, Bad{a.data(), s.data(), c.data(), 0, &len_msg},
                Bad{a.data(), s.data(), c.data(), -3, &len_msg}}) {
    CaptureStderr();
    fn(b.n, b.a, b.s, b.c);
    EXPECT_EQ(GetCapturedStderr(), *b.msg) << b.n;
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(s[i] == T(-5) && c[i] == T(-5));
  }
  CaptureStderr();
  fn(8, a.data(), s.data(), c.data());
  EXPECT_EQ(GetCapturedStderr(), "");
}

TEST(VmlTrig, SineAndCosineTogetherMessages) {
  check_messages<float>(vssincos);
  check_messages<double>(vdsincos);
}

TEST(VmlTrig, QuotedSineAndCosineValues) {
  for (float z : {0.0f, -0.0f}) {
    EXPECT_EQ(bits(in_vector(vssin, z)), bits(z));
    EXPECT_EQ(bits(in_vector(vscos, z)), 0x3f800000u);
  }
  for (double z : {0.0, -0.0}) {
    EXPECT_EQ(bits(in_vector(vdsin, z)), bits(z));
    EXPECT_EQ(bits(in_vector(vdcos, z)), 0x3fefffffffffffffull);
  }
  // Subnormal inputs come back unchanged from the sine.
  for (uint32_t u : {0x00000001u, 0x807fffffu, 0x00400000u})
    EXPECT_EQ(bits(in_vector(vssin, from<float>(u))), u);
  EXPECT_EQ(bits(in_vector(vdsin, from<double>(0x800fffffffffffffull))), 0x800fffffffffffffull);
  EXPECT_EQ(bits(in_vector(vdsin, from<double>(0x3ff921fb54442d18ull))), 0x3feffffffffffffeull);
  EXPECT_EQ(bits(in_vector(vssin, from<float>(0x3fc90fdbu))), 0x3f800000u);
  EXPECT_EQ(bits(in_vector(vscos, from<float>(0x40490fdbu))), 0xbf800000u);
  // The bound itself is computed by the kernel, the next value by the C
  // library in double.
  const float fb = 1048576.0f, fn = from<float>(0x49800001u);
  EXPECT_EQ(bits(in_vector(vssin, fb)), bits(M::sincosf_lane(fb, false)));
  EXPECT_EQ(bits(in_vector(vscos, -fb)), bits(M::sincosf_lane(-fb, true)));
  EXPECT_EQ(bits(in_vector(vssin, fn)), bits(float(std::sin(double(fn)))));
  EXPECT_EQ(bits(in_vector(vscos, fn)), bits(float(std::cos(double(fn)))));
  const double db = 8388608.0, dn = from<double>(0x4160000000000001ull);
  EXPECT_EQ(bits(in_vector(vdsin, db)), bits(M::sincos_lane(db, false)));
  EXPECT_EQ(bits(in_vector(vdcos, dn)), bits(std::cos(dn)));
  // Infinite and NaN lanes come back NaN; the neighbours keep their values.
  float a[8] = {0.5f, INFINITY, 2.0f, NAN, -INFINITY, 1.0f, 3.0f, 4.0f}, r[8];
  vssin(8, a, r);
  for (int j : {1, 3, 4}) EXPECT_TRUE(std::isnan(r[j])) << j;
  for (int j : {0, 2, 5, 6, 7}) EXPECT_EQ(bits(r[j]), bits(M::sincosf_lane(a[j], false))) << j;
  double s, c, z = 0.0;
  vdsincos(1, &z, &s, &c);  // the tail: the C library's values
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(c, 1.0);
  double zz[2] = {0.0, 0.0}, ss[2], cc[2];
  vdsincos(2, zz, ss, cc);
  EXPECT_EQ(bits(ss[0]), 0u);
  EXPECT_EQ(bits(cc[1]), 0x3fefffffffffffffull);
}

// Flush-to-zero: inputs near the lane-test bounds and inputs whose
// intermediate results come near the smallest normal (tiny arguments, where
// r*r underflows) give the same results as without it. Subnormal inputs and
// results are excluded: flushing them is what the mode asks for.
template <class T>
std::vector<T> ftz_inputs(U<T> bound) {
  std::vector<T> v;
  for (int d = -40; d <= 40; ++d)
    for (T s : {T(1), T(-1)}) v.push_back(s * from<T>(U<T>(bound + d)));
  const int emin = std::numeric_limits<T>::min_exponent;
  for (int e = emin; e < emin + 80; ++e)
    for (T m : {T(1), T(1.1), T(1.7), T(-1.3)}) v.push_back(std::ldexp(m, e - 1));
  for (int e = -30; e < 2; ++e) v.push_back(std::ldexp(T(1.25), e));
  v.resize(v.size() / 16 * 16);
  return v;
}

template <class T>
void expect_same_under_ftz(const char* name, Fn<T> fn, const std::vector<T>& in) {
  SCOPED_TRACE(name);
  std::vector<T> plain = run(fn, in);
  ASSERT_EQ(DAXO_SetDenormAreZeros(1), 0);
  std::vector<T> flushed = run(fn, in);
  DAXO_SetDenormAreZeros(0);
  for (size_t i = 0; i < in.size(); ++i) {
    if (std::fpclassify(plain[i]) == FP_SUBNORMAL) continue;
    EXPECT_TRUE(same(flushed[i], plain[i]))
        << std::hexfloat << in[i] << ": " << flushed[i] << " vs " << plain[i];
  }
}

TEST(VmlTrig, SineAndCosineUnderFlushToZero) {
  auto fi = ftz_inputs<float>(0x49800000u);
  expect_same_under_ftz<float>("vssin", vssin, fi);
  expect_same_under_ftz<float>("vscos", vscos, fi);
  auto di = ftz_inputs<double>(0x4160000000000000ull);
  expect_same_under_ftz<double>("vdsin", vdsin, di);
  expect_same_under_ftz<double>("vdcos", vdcos, di);
}

TEST(VmlTrig, TangentMatchesModel) {
  check<float>({"vstan", vstan, ZamVmlVsTanLa, standard<float>(M::tanf_vec, tanf_),
                around<float>(0x48800000u, 262144.0, 61)});
  // Blocks of four (two vectors), then single vectors of two.
  check<double>({"vdtan", vdtan, ZamVmlVdTanLa,
                 [](const std::vector<double>& a) { return M::unary<double>(a, 4, false, M::tan_vec, tan_); },
                 around<double>(0x4160000000000000ull, 8388608.0, 62)});
}

// The model's reciprocal estimate is written from the architecture's
// definition; the library's comes from platform/. They agree on every
// input class the odd path can meet (and on the others).
TEST(VmlTrig, ReciprocalEstimateFollowsTheArchitecture) {
  std::vector<float> v = float_sweep(4099, 63);
  for (uint32_t u : {0x333bbd2eu, 0x00000001u, 0x00400000u, 0x007fffffu, 0x00800000u, 0x7f7fffffu, 0x3f800000u})
    v.push_back(from<float>(u));
  for (float x : v) {
    if (std::fabs(x) >= 0x1p126f) continue;  // results subnormal: not used by the kernel
    ASSERT_TRUE(same(M::frecpe(x), daxo::simd::recpe(x))) << std::hexfloat << x;
  }
}

TEST(VmlTrig, QuotedTangentValues) {
  EXPECT_EQ(bits(in_vector(vstan, 0.0f)), 0u);
  EXPECT_EQ(bits(in_vector(vstan, -0.0f)), 0x80000000u);
  EXPECT_EQ(bits(in_vector(vdtan, 0.0)), 0u);
  EXPECT_EQ(bits(in_vector(vdtan, -0.0)), 0x8000000000000000ull);
  // tan(1): odd quadrant, one unit above the correctly rounded 0x3fc75923.
  EXPECT_EQ(bits(in_vector(vstan, 1.0f)), 0x3fc75924u);
  EXPECT_EQ(bits(in_vector(vstan, -1.0f)), 0xbfc75924u);
  // pi/2 rounded up: t = 0x333bbd2e, estimate 0x4bae8000, first step
  // 0x4bae8a4a, second step factor exactly 1.
  const float t = from<float>(0x333bbd2eu);
  const float e0 = M::frecpe(t);
  EXPECT_EQ(bits(e0), 0x4bae8000u);
  const float e1 = e0 * M::frecps(t, e0);
  EXPECT_EQ(bits(e1), 0x4bae8a4au);
  EXPECT_EQ(M::frecps(t, e1), 1.0f);
  EXPECT_EQ(bits(in_vector(vstan, from<float>(0x3fc90fdbu))), 0xcbae8a4au);
  EXPECT_EQ(bits(in_vector(vdtan, from<double>(0x3fe921fb54442d18ull))), 0x3feffffffffffffeull);
  EXPECT_EQ(bits(in_vector(vdtan, from<double>(0x3ff921fb54442d18ull))), 0x434d02967c31cdb5ull);
  // The bounds: computed by the kernel, the next value by the C library.
  EXPECT_EQ(bits(in_vector(vstan, 262144.0f)), bits(M::tanf_lane(262144.0f)));
  EXPECT_EQ(bits(in_vector(vstan, from<float>(0x48800001u))), bits(std::tan(from<float>(0x48800001u))));
  EXPECT_EQ(bits(in_vector(vdtan, -8388608.0)), bits(M::tan_lane(-8388608.0)));
  EXPECT_EQ(bits(in_vector(vdtan, from<double>(0x4160000000000001ull))),
            bits(std::tan(from<double>(0x4160000000000001ull))));
  EXPECT_TRUE(std::isnan(in_vector(vstan, std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(in_vector(vdtan, -std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(in_vector(vdtan, std::numeric_limits<double>::quiet_NaN())));
}

// Both kernels reduce x itself: results for x and -x are exact negations.
TEST(VmlTrig, TangentIsOdd) {
  std::vector<float> f = uniform<float>(4096, -262144.0f, 262144.0f, 64), nf(f.size()), rf(f.size()), rnf(f.size());
  append(f, uniform<float>(4096, -4.0f, 4.0f, 65));
  nf.resize(f.size()), rf.resize(f.size()), rnf.resize(f.size());
  for (size_t i = 0; i < f.size(); ++i) nf[i] = -f[i];
  vstan(int(f.size()), f.data(), rf.data());
  vstan(int(f.size()), nf.data(), rnf.data());
  for (size_t i = 0; i < f.size(); ++i) ASSERT_EQ(bits(rnf[i]), bits(-rf[i])) << f[i];
  std::vector<double> d = uniform<double>(4096, -8388608.0, 8388608.0, 66);
  append(d, uniform<double>(4096, -4.0, 4.0, 67));
  std::vector<double> nd(d.size()), rd(d.size()), rnd(d.size());
  for (size_t i = 0; i < d.size(); ++i) nd[i] = -d[i];
  vdtan(int(d.size()), d.data(), rd.data());
  vdtan(int(d.size()), nd.data(), rnd.data());
  for (size_t i = 0; i < d.size(); ++i) ASSERT_EQ(bits(rnd[i]), bits(-rd[i])) << d[i];
}

TEST(VmlTrig, TangentUnderFlushToZero) {
  expect_same_under_ftz<float>("vstan", vstan, ftz_inputs<float>(0x48800000u));
  expect_same_under_ftz<double>("vdtan", vdtan, ftz_inputs<double>(0x4160000000000000ull));
}

// ------------------------------------------------------------ arc tangents

template <class T>
std::vector<T> near(std::initializer_list<T> centres, int spread) {
  std::vector<T> v;
  for (T c : centres)
    for (int d = -spread; d <= spread; ++d)
      for (T s : {T(1), T(-1)}) v.push_back(s * from<T>(U<T>(bits(c) + d)));
  return v;
}

TEST(VmlTrig, ArcTangentMatchesModel) {
  std::vector<float> fx = near<float>({1.0f, 0x1p126f, 0x1p-63f, 0x1p-126f}, 3);
  append(fx, uniform<float>(20000, -100.0f, 100.0f, 71));
  append(fx, uniform<float>(20000, -1.5f, 1.5f, 72));
  check<float>({"vsatan", vsatan, ZamVmlVsAtanLa, standard<float>(M::atanf_vec, atanf_), fx});
  // Single pairs while more than two elements remain.
  std::vector<double> dx = near<double>({0x1p-6, 64.0, 63.99, 0.0156249, 1.0, 0x1.04p-6, 65.0}, 3);
  append(dx, uniform<double>(20000, -70.0, 70.0, 73));
  append(dx, uniform<double>(20000, -0.05, 0.05, 74));
  check<double>({"vdatan", vdatan, ZamVmlVdAtanLa,
                 [](const std::vector<double>& a) { return M::unary<double>(a, 0, false, M::atan_vec, atan_, true); },
                 dx});
}

TEST(VmlTrig, TwoArgumentArcTangentMatchesModel) {
  // Both operands around the lane-test bounds and of every sign, and the
  // diagonal |y| = |x| where the octant changes.
  auto extra = [](auto lo, auto hi, uint64_t seed) {
    using T = decltype(lo);
    std::vector<T> b = near<T>({lo, hi, T(1), T(3)}, 2);
    std::vector<T> x, y;
    for (T p : b)
      for (T q : b) y.push_back(p), x.push_back(q);
    std::vector<T> u = uniform<T>(30000, T(-50), T(50), seed), v = uniform<T>(30000, T(-50), T(50), seed + 1);
    append(y, u), append(x, v);
    append(y, u), append(x, u);
    for (T& w : u) w = -w;
    append(y, u), append(x, v);
    return std::pair{y, x};
  };
  auto [fy, fx] = extra(0x1p-126f, 0x1p127f, 75);
  check2<float>("vsatan2", vsatan2, ZamVmlVsAtan2La,
                [](const std::vector<float>& a, const std::vector<float>& b) {
                  return M::binary<float>(a, b, 16, M::atan2f_lane, atan2f_);
                },
                fy, fx);
  auto [dy, dx] = extra(0x1p-1020, 0x1p993, 76);
  // Blocks of four (two vectors), then single vectors.
  check2<double>("vdatan2", vdatan2, ZamVmlVdAtan2La,
                 [](const std::vector<double>& a, const std::vector<double>& b) {
                   return M::binary<double>(a, b, 4, M::atan2_lane, atan2_);
                 },
                 dy, dx);
}

template <class T>
T in_vector2(void (*fn)(int, const T*, const T*, T*), T y, T x, int lane = 2) {
  constexpr int n = 64 / sizeof(T);
  T a[n], b[n], r[n];
  for (int i = 0; i < n; ++i) a[i] = T(0.5), b[i] = T(2);
  a[lane] = y, b[lane] = x;
  fn(n, a, b, r);
  return r[lane];
}

TEST(VmlTrig, QuotedArcTangentValues) {
  const float finf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(bits(in_vector(vsatan, finf)), 0x3fc90fdbu);
  EXPECT_EQ(bits(in_vector(vsatan, -finf)), 0xbfc90fdbu);
  EXPECT_EQ(bits(in_vector(vsatan, 0.0f)), 0u);
  EXPECT_EQ(bits(in_vector(vsatan, -0.0f)), 0x80000000u);
  EXPECT_TRUE(std::isnan(in_vector(vsatan, std::numeric_limits<float>::quiet_NaN())));
  // 1.0 is not above 1: no reduction.
  EXPECT_EQ(bits(in_vector(vsatan, 1.0f)), bits(M::atanf_sum(1.0f, 0.0f)));
  // vdatan: the table's first and last used pairs, and atan outside them.
  double r4[4], a4[4] = {0x1p-6, 63.99, 64.0, 0.0156249};
  vdatan(4, a4, r4);
  EXPECT_EQ(bits(r4[0]), bits(M::atan_lane(0x1p-6)));
  EXPECT_EQ(bits(r4[1]), bits(M::atan_lane(63.99)));
  EXPECT_EQ(bits(r4[2]), bits(std::atan(64.0)));
  EXPECT_EQ(bits(r4[3]), bits(std::atan(0.0156249)));
  double a5[5] = {64.0, 0.5, -0.5, 1e-300, 2.5}, r5[5];
  vdatan(5, a5, r5);  // two pairs, then one element by atan
  EXPECT_EQ(bits(r5[0]), bits(std::atan(64.0)));
  EXPECT_EQ(bits(r5[1]), bits(M::atan_lane(0.5)));   // beside an out-of-range partner
  EXPECT_EQ(bits(r5[2]), bits(-M::atan_lane(0.5)));  // odd bit for bit
  EXPECT_EQ(bits(r5[3]), bits(std::atan(1e-300)));
  EXPECT_EQ(bits(r5[4]), bits(std::atan(2.5)));
  for (int n : {1, 2}) {
    double a[2] = {0.5, 3.0}, r[2];
    vdatan(n, a, r);
    for (int i = 0; i < n; ++i) EXPECT_EQ(bits(r[i]), bits(std::atan(a[i]))) << n;
  }
  // vsatan2 on the diagonal: the polynomial at 1, then pi minus it, negated.
  const float p1 = M::atanf_sum(1.0f, 0.0f), pi = from<float>(0x40490fdbu);
  EXPECT_EQ(bits(in_vector2(vsatan2, 1.0f, 1.0f)), bits(p1));
  EXPECT_EQ(bits(in_vector2(vsatan2, 1.0f, -1.0f)), bits(pi - p1));
  EXPECT_EQ(bits(in_vector2(vsatan2, -1.0f, -1.0f)), bits(-(pi - p1)));
  EXPECT_EQ(bits(in_vector2(vsatan2, 0.0f, -1.0f)), bits(std::atan2(0.0f, -1.0f)));
  EXPECT_EQ(bits(in_vector2(vsatan2, -0.0f, -1.0f)), bits(std::atan2(-0.0f, -1.0f)));
  // vdatan2 hands finite but extreme operands to atan2.
  EXPECT_EQ(bits(in_vector2(vdatan2, 1.0, 0x1p993)), bits(std::atan2(1.0, 0x1p993)));
  EXPECT_EQ(bits(in_vector2(vdatan2, 0x1p-1021, 1.0)), bits(std::atan2(0x1p-1021, 1.0)));
  EXPECT_EQ(bits(in_vector2(vdatan2, 0x1p-1020, 1.0)), bits(M::atan2_lane(0x1p-1020, 1.0)));
  EXPECT_EQ(bits(in_vector2(vdatan2, -2.0, -3.0)), bits(M::atan2_lane(-2.0, -3.0)));
}

// The table method gives exact negations for negated arguments.
TEST(VmlTrig, DoubleArcTangentIsOdd) {
  std::vector<double> x = uniform<double>(20000, 0x1p-6, 64.0, 77), nx(x.size()), r(x.size()), nr(x.size());
  for (size_t i = 0; i < x.size(); ++i) nx[i] = -x[i];
  vdatan(int(x.size()), x.data(), r.data());
  vdatan(int(x.size()), nx.data(), nr.data());
  for (size_t i = 0; i + 2 < x.size(); ++i) ASSERT_EQ(bits(nr[i]), bits(-r[i])) << x[i];
}

template <class T>
void expect_same_under_ftz2(const char* name, void (*fn)(int, const T*, const T*, T*),
                            std::initializer_list<T> values) {
  SCOPED_TRACE(name);
  std::vector<T> y, x;
  std::vector<T> v = near<T>(values, 2);
  // Subnormal operands are left out: reading them as zero is what the mode asks for.
  for (T p : v)
    for (T q : v)
      if (std::fpclassify(p) != FP_SUBNORMAL && std::fpclassify(q) != FP_SUBNORMAL)
        y.push_back(p), x.push_back(q);
  y.resize(y.size() / 16 * 16), x.resize(y.size());
  std::vector<T> plain(y.size()), flushed(y.size());
  fn(int(y.size()), y.data(), x.data(), plain.data());
  ASSERT_EQ(DAXO_SetDenormAreZeros(1), 0);
  fn(int(y.size()), y.data(), x.data(), flushed.data());
  DAXO_SetDenormAreZeros(0);
  for (size_t i = 0; i < y.size(); ++i) {
    // Results whose exact value is below the smallest normal are flushed.
    if (std::fabs(std::atan2((long double)y[i], (long double)x[i])) < std::numeric_limits<T>::min()) continue;
    EXPECT_TRUE(same(flushed[i], plain[i])) << std::hexfloat << y[i] << ", " << x[i] << ": " << flushed[i]
                                            << " vs " << plain[i];
  }
}

TEST(VmlTrig, ArcTangentsUnderFlushToZero) {
  std::vector<float> f = ftz_inputs<float>(0x3f800000u);
  append(f, near<float>({0x1p126f, 0x1.fffffep127f}, 40));
  f.resize(f.size() / 16 * 16);
  expect_same_under_ftz<float>("vsatan", vsatan, f);
  std::vector<double> d = ftz_inputs<double>(0x3f90000000000000ull);
  append(d, ftz_inputs<double>(0x4050000000000000ull));
  expect_same_under_ftz<double>("vdatan", vdatan, d);
  expect_same_under_ftz2<float>("vsatan2", vsatan2, {0x1p-126f, 0x1p-100f, 1.0f, 0x1p26f, 0x1p127f});
  expect_same_under_ftz2<double>("vdatan2", vdatan2, {0x1p-1020, 0x1p-600, 1.0, 0x1p500, 0x1p992});
}

}  // namespace
