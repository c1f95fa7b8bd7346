// Argument checks and their messages, the add/subtract/multiply loops,
// division and square.
#include <cstdio>

#include "tests/vml/common.h"
#include "zam_vml.h"

using namespace vmltest;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

namespace {

// Builds the exact text a rejected unary call must print to stderr, passing the same pointers
// through printf's %p so that the pointer spelling matches whatever the platform's printf
// produces.
std::string fmt_unary(const char* name, const void* a, const void* r, int n) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "VML %s : Invalid parameter about src = %p, dst = %p, len = %d.\n",
                name, a, r, n);
  return buf;
}

// The same for a two-operand call, with both source pointers in order before the destination.
std::string fmt_binary(const char* name, const void* a, const void* b, const void* r, int n) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "VML %s : Invalid parameter about src1 = %p, src2 = %p, dst = %p, len = %d.\n",
                name, a, b, r, n);
  return buf;
}

// The name is the one the message must carry, which can differ from the entry called: the second
// names are listed under their lower-case names.
template <class T> struct Unary { const char* name; void (*fn)(int, const T*, T*); };
template <class T> struct Binary { const char* name; void (*fn)(int, const T*, const T*, T*); };

template <class T>
void check_unary_rejects(const Unary<T>& f) {
  SCOPED_TRACE(f.name);
  // The destination is filled with -5 so that any element a rejected call writes shows up as a
  // changed value.
  std::vector<T> a(8, T(2)), r(8, T(-5));
  struct Bad { const T* a; T* r; int n; };
  // Zero length, negative length, null source, null destination, and everything bad at once; each
  // alone must be enough to reject the call.
  for (Bad c : {Bad{a.data(), r.data(), 0}, Bad{a.data(), r.data(), -3}, Bad{nullptr, r.data(), 8},
                Bad{a.data(), nullptr, 8}, Bad{nullptr, nullptr, -1}}) {
    CaptureStderr();
    f.fn(c.n, c.a, c.r);
    EXPECT_EQ(GetCapturedStderr(), fmt_unary(f.name, c.a, c.r, c.n));
    // ASSERT stops at the first write, because r is shared by all cases and one stray write would
    // make the later checks meaningless.
    for (T v : r) ASSERT_EQ(v, T(-5));
  }
  // A good call prints nothing.
  CaptureStderr();
  // After the rejections, a valid call of 8 elements proves that the capture itself works and that
  // nothing is printed on success.
  f.fn(8, a.data(), r.data());
  EXPECT_EQ(GetCapturedStderr(), "");
}

template <class T>
void check_binary_rejects(const Binary<T>& f) {
  SCOPED_TRACE(f.name);
  std::vector<T> a(8, T(2)), b(8, T(3)), r(8, T(-5));
  struct Bad { const T* a; const T* b; T* r; int n; };
  // Besides the single faults, the last case has every pointer null and length 0, so the message
  // must show three null pointers and len = 0.
  for (Bad c : {Bad{a.data(), b.data(), r.data(), 0}, Bad{a.data(), b.data(), r.data(), -40},
                Bad{nullptr, b.data(), r.data(), 8}, Bad{a.data(), nullptr, r.data(), 8},
                Bad{a.data(), b.data(), nullptr, 8}, Bad{nullptr, nullptr, nullptr, 0}}) {
    CaptureStderr();
    f.fn(c.n, c.a, c.b, c.r);
    EXPECT_EQ(GetCapturedStderr(), fmt_binary(f.name, c.a, c.b, c.r, c.n));
    for (T v : r) ASSERT_EQ(v, T(-5));
  }
  CaptureStderr();
  f.fn(8, a.data(), b.data(), r.data());
  EXPECT_EQ(GetCapturedStderr(), "");
}

// Calls through a second name (for example ZamVmlVsSqrLa) must still print the lower-case name
// given beside it.
TEST(VmlFrame, RejectedCallsPrintTheirMessageAndWriteNothing) {
  for (auto f : {Unary<float>{"vssqrt", vssqrt}, Unary<float>{"vsexp", vsexp},
                 Unary<float>{"vsln", vsln}, Unary<float>{"vslog10", vslog10},
                 Unary<float>{"vssqr", vssqr}, Unary<float>{"vssqr", ZamVmlVsSqrLa},
                 Unary<float>{"vssin", vssin}, Unary<float>{"vscos", vscos},
                 Unary<float>{"vstan", vstan}, Unary<float>{"vsatan", vsatan}})
    check_unary_rejects(f);
  for (auto f : {Unary<double>{"vdsqrt", vdsqrt}, Unary<double>{"vdexp", vdexp},
                 Unary<double>{"vdln", vdln}, Unary<double>{"vdlog10", vdlog10},
                 Unary<double>{"vdsqr", vdsqr}, Unary<double>{"vdexp", ZamVmlVdExpLa},
                 Unary<double>{"vdsin", vdsin}, Unary<double>{"vdcos", ZamVmlVdCosLa},
                 Unary<double>{"vdtan", ZamVmlVdTanLa}, Unary<double>{"vdatan", vdatan}})
    check_unary_rejects(f);
  for (auto f : {Binary<float>{"vsadd", vsadd}, Binary<float>{"vssub", vssub},
                 Binary<float>{"vsmul", vsmul}, Binary<float>{"vsdiv", vsdiv},
                 Binary<float>{"vspow", vspow}, Binary<float>{"vsadd", ZamVmlVsAddLa},
                 Binary<float>{"vsatan2", vsatan2}})
    check_binary_rejects(f);
  for (auto f : {Binary<double>{"vdadd", vdadd}, Binary<double>{"vdsub", vdsub},
                 Binary<double>{"vdmul", vdmul}, Binary<double>{"vddiv", vddiv},
                 Binary<double>{"vdpow", vdpow}, Binary<double>{"vdpow", ZamVmlVdPowLa},
                 Binary<double>{"vdatan2", ZamVmlVdAtan2La}})
    check_binary_rejects(f);
}

// The message text itself, spelled out once without the printf format.
TEST(VmlFrame, MessageTextIsExact) {
  // This expected text assumes printf spells a null %p as (nil), so it pins the wording
  // independently of fmt_unary.
  CaptureStderr();
  vsexp(0, nullptr, nullptr);
  EXPECT_EQ(GetCapturedStderr(),
            "VML vsexp : Invalid parameter about src = (nil), dst = (nil), len = 0.\n");
  CaptureStderr();
  vdpow(-2, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetCapturedStderr(),
            "VML vdpow : Invalid parameter about src1 = (nil), src2 = (nil), dst = (nil), len = -2.\n");
}

// Runs the raw loop and the checked entry over the same operands and compares both with the scalar
// operation op, computed here in T.
template <class T, class Op>
void check_loop(void (*loop)(int, const T*, const T*, T*), void (*checked)(int, const T*, const T*, T*),
                Op op) {
  // Lengths around every step size (128-byte steps, single vectors, scalars).
  std::vector<T> a = uniform<T>(1100, T(-1e3), T(1e3), 3), b = uniform<T>(1100, T(-1e3), T(1e3), 4);
  // Element 5 pairs +inf with -inf, so add must give NaN, subtract +inf and multiply -inf; element
  // 9 multiplies by the smallest subnormal, which must not be flushed.
  a[5] = std::numeric_limits<T>::infinity(), b[5] = -a[5];
  b[9] = std::numeric_limits<T>::denorm_min();
  // A 128-byte step holds 32 floats or 16 doubles, so 15 to 17, 31 to 33 and 63 to 65 straddle
  // one, two and four steps; 1100 runs many steps and then a tail.
  for (int n : {1, 2, 3, 4, 5, 15, 16, 17, 31, 32, 33, 35, 36, 63, 64, 65, 100, 1100}) {
    // Each buffer is one element longer than n, and want keeps -9 there too, so the comparison
    // also covers the element after the end.
    std::vector<T> r(n + 1, T(-9)), q(n + 1, T(-9)), want(n + 1, T(-9));
    for (int i = 0; i < n; ++i) want[i] = op(a[i], b[i]);
    loop(n, a.data(), b.data(), r.data());
    checked(n, a.data(), b.data(), q.data());
    ASSERT_TRUE(all_same(r, want, a)) << n;  // the element after the end stays untouched
    ASSERT_TRUE(all_same(q, want, a)) << n;
  }
  // In place, on either operand.
  std::vector<T> x(a.begin(), a.begin() + 77), y(b.begin(), b.begin() + 77), want(77);
  for (int i = 0; i < 77; ++i) want[i] = op(x[i], y[i]);
  std::vector<T> x2 = x;
  // The loop writes into its first operand and the checked entry into its second; x2 keeps a copy
  // because x is overwritten.
  loop(77, x.data(), y.data(), x.data());
  checked(77, x2.data(), y.data(), y.data());
  EXPECT_TRUE(all_same(x, want, a));
  EXPECT_TRUE(all_same(y, want, a));
  // No length: nothing happens, and a negative length never loops.
  std::vector<T> r(4, T(-9));
  loop(0, a.data(), b.data(), r.data());
  loop(-5, a.data(), b.data(), r.data());
  // The most negative int, which cannot be negated, must also leave r untouched.
  loop(-2147483647 - 1, a.data(), b.data(), r.data());
  for (T v : r) EXPECT_EQ(v, T(-9));
}

// Double add is checked twice, once through its second name and once through vdadd.
TEST(VmlFrame, AddSubtractMultiplyEqualScalarLoops) {
  check_loop<float>(AsmVsAddLa, vsadd, [](float x, float y) { return x + y; });
  check_loop<float>(AsmVsSubLa, vssub, [](float x, float y) { return x - y; });
  check_loop<float>(AsmVsMulLa, vsmul, [](float x, float y) { return x * y; });
  check_loop<double>(AsmVdAddLa, ZamVmlVdAddLa, [](double x, double y) { return x + y; });
  check_loop<double>(AsmVdSubLa, vdsub, [](double x, double y) { return x - y; });
  check_loop<double>(AsmVdMulLa, vdmul, [](double x, double y) { return x * y; });
  check_loop<double>(AsmVdAddLa, vdadd, [](double x, double y) { return x + y; });
}

template <class T>
void check_div_sqr(void (*div)(int, const T*, const T*, T*), void (*sqr)(int, const T*, T*)) {
  // Pairs give 1/0 = inf, -1/0 = -inf, 0/0 = NaN, -0/2 = -0, 1/-0 = -inf, 0/-0 = NaN, and 7/0.1,
  // which is inexact.
  std::vector<T> a = {T(1), T(-1), T(0), T(-0.0), T(6), T(1), T(3), T(0), T(7)};
  std::vector<T> b = {T(0), T(0), T(0), T(2), T(3), T(-0.0), T(7), T(-0.0), T(0.1)};
  std::vector<T> r(a.size()), s(a.size());
  CaptureStderr();
  div(int(a.size()), a.data(), b.data(), r.data());
  EXPECT_EQ(GetCapturedStderr(), "");  // division by zero is not an error
  sqr(int(a.size()), a.data(), s.data());
  for (size_t i = 0; i < a.size(); ++i) {
    // same() compares bit for bit, so each quotient and square must equal the single rounded
    // scalar operation, including the sign of zero.
    EXPECT_TRUE(same(r[i], T(a[i] / b[i]))) << i;
    EXPECT_TRUE(same(s[i], T(a[i] * a[i]))) << i;
  }
  EXPECT_EQ(r[0], std::numeric_limits<T>::infinity());
  EXPECT_EQ(r[1], -std::numeric_limits<T>::infinity());
  EXPECT_TRUE(std::isnan(r[2]));
  EXPECT_TRUE(std::signbit(r[3]));
  // Lengths around the vector width, in place.
  std::vector<T> x = uniform<T>(37, T(-1e20), T(1e20), 5), y = uniform<T>(37, T(-3), T(3), 6);
  for (int n = 1; n <= 37; ++n) {
    std::vector<T> q(x.begin(), x.begin() + n), p(q);
    // Division writes into its first operand; y is only read, so later n reuse it unchanged.
    div(n, q.data(), y.data(), q.data());
    sqr(n, p.data(), p.data());
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(same(q[i], T(x[i] / y[i]))) << n << " " << i;
      ASSERT_TRUE(same(p[i], T(x[i] * x[i]))) << n << " " << i;
    }
  }
}

TEST(VmlFrame, DivisionAndSquareAreSingleIeeeOperations) {
  check_div_sqr<float>(vsdiv, vssqr);
  check_div_sqr<double>(ZamVmlVdDivLa, vdsqr);
}

}  // namespace

namespace {

// Each second name is the same function as its lower-case twin.
TEST(VmlFrame, SecondNamesGiveTheSameResults) {
  // Bases lie in [0.1, 9], so sqrt, ln, log10 and pow get positive first operands and give finite
  // results to compare.
  std::vector<float> fa = uniform<float>(37, 0.1f, 9.0f, 8), fb = uniform<float>(37, -3.0f, 3.0f, 9);
  std::vector<double> da = uniform<double>(37, 0.1, 9.0, 10), db = uniform<double>(37, -3.0, 3.0, 11);
  auto same_u = [](auto f, auto g, const auto& a) {
    // r1 and r2 start as copies of a only to get the right size; every element is overwritten by
    // the call.
    auto r1 = a, r2 = a;
    f(int(a.size()), a.data(), r1.data());
    g(int(a.size()), a.data(), r2.data());
    return all_same(r1, r2, a);
  };
  auto same_b = [](auto f, auto g, const auto& a, const auto& b) {
    auto r1 = a, r2 = a;
    f(int(a.size()), a.data(), b.data(), r1.data());
    g(int(a.size()), a.data(), b.data(), r2.data());
    return all_same(r1, r2, a);
  };
  EXPECT_TRUE(same_b(vsadd, ZamVmlVsAddLa, fa, fb));
  EXPECT_TRUE(same_b(vdadd, ZamVmlVdAddLa, da, db));
  EXPECT_TRUE(same_b(vssub, ZamVmlVsSubLa, fa, fb));
  EXPECT_TRUE(same_b(vdsub, ZamVmlVdSubLa, da, db));
  EXPECT_TRUE(same_b(vsmul, ZamVmlVsMulLa, fa, fb));
  EXPECT_TRUE(same_b(vdmul, ZamVmlVdMulLa, da, db));
  EXPECT_TRUE(same_b(vsdiv, ZamVmlVsDivLa, fa, fb));
  EXPECT_TRUE(same_b(vddiv, ZamVmlVdDivLa, da, db));
  EXPECT_TRUE(same_b(vspow, ZamVmlVsPowLa, fa, fb));
  EXPECT_TRUE(same_b(vdpow, ZamVmlVdPowLa, da, db));
  EXPECT_TRUE(same_u(vssqr, ZamVmlVsSqrLa, fa));
  EXPECT_TRUE(same_u(vdsqr, ZamVmlVdSqrLa, da));
  EXPECT_TRUE(same_u(vssqrt, ZamVmlVsSqrtLa, fa));
  EXPECT_TRUE(same_u(vdsqrt, ZamVmlVdSqrtLa, da));
  EXPECT_TRUE(same_u(vsexp, ZamVmlVsExpLa, fa));
  EXPECT_TRUE(same_u(vdexp, ZamVmlVdExpLa, da));
  EXPECT_TRUE(same_u(vsln, ZamVmlVsLnLa, fa));
  EXPECT_TRUE(same_u(vdln, ZamVmlVdLnLa, da));
  EXPECT_TRUE(same_u(vslog10, ZamVmlVsLog10La, fa));
  EXPECT_TRUE(same_u(vdlog10, ZamVmlVdLog10La, da));
}

}  // namespace
