// Vector math speed against a loop over the C library's scalar function, in
// the same run, for n = 1,000 and 1,000,000; the table printed at the end
// gives scalar time / vector time per function, and, when SLEEF is installed,
// the time of its 128-bit u10 and u35 forms on the same inputs over ours.
//
// `vml_bench --accuracy` instead sweeps each function's vector path densely
// against a long-double reference and prints the largest error in ulp.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/simd.h"
#include "zam_vml.h"

#ifdef DAXO_BENCH_SLEEF
#include <sleef.h>
#endif

namespace {

// One set of buffers per benchmark row: a and b are the inputs, and r is the output. Rows for
// one-operand functions leave b unread.
template <class T> struct Arrays {
  std::vector<T> a, b, r, c;  // c: the second output of sine-and-cosine
};

template <class T>
Arrays<T> make(size_t n, double lo, double hi, double blo, double bhi) {
  // The fixed seed gives the vml, libm and SLEEF rows of the same function, type and n identical
  // inputs.
  std::mt19937_64 g(42);
  // a is drawn from [lo, hi) and b from [blo, bhi). r and c are only sized and zero-filled, since
  // the functions under test write them.
  std::uniform_real_distribution<double> da(lo, hi), db(blo, bhi);
  Arrays<T> s;
  s.a.resize(n), s.b.resize(n), s.r.resize(n), s.c.resize(n);
  for (size_t i = 0; i < n; ++i) s.a[i] = T(da(g)), s.b[i] = T(db(g));
  return s;
}

// lo and hi bound the first operand, and blo and bhi the second. One-operand functions pass 0 and
// 1 for the unused pair.
struct Range { double lo, hi, blo, bhi; };

template <class T, class Vml, class Ref>
void register_pair(const char* name, Range rg, Vml vml, Ref ref) {
  for (int n : {1000, 1000000}) {
    // Names such as "f32/sqrt/1000" get a "vml/" or "libm/" prefix. print_ratios pairs rows by
    // exactly this text after the prefix.
    std::string suffix = std::string(sizeof(T) == 4 ? "/f32/" : "/f64/") + name + "/" + std::to_string(n);
    // The lambda captures n, rg, vml and ref by value because it runs after register_pair has
    // returned.
    benchmark::RegisterBenchmark(("vml" + suffix).c_str(), [=](benchmark::State& st) {
      // Inputs are built inside the run function but before the timed loop, so generating them is
      // not measured.
      Arrays<T> s = make<T>(size_t(n), rg.lo, rg.hi, rg.blo, rg.bhi);
      for (auto _ : st) {
        // Two-input callables, including every one-operand function wrapped by unary, take this
        // branch. Anything else is called in the sine-and-cosine form (n, input, sines into r,
        // cosines into c).
        if constexpr (std::is_invocable_v<Vml, int, const T*, const T*, T*>)
          vml(n, s.a.data(), s.b.data(), s.r.data());
        else
          vml(n, s.a.data(), s.r.data(), s.c.data());
        benchmark::ClobberMemory();
      }
      st.SetItemsProcessed(st.iterations() * n);
    });
    benchmark::RegisterBenchmark(("libm" + suffix).c_str(), [=](benchmark::State& st) {
      Arrays<T> s = make<T>(size_t(n), rg.lo, rg.hi, rg.blo, rg.bhi);
      for (auto _ : st) {
        if constexpr (std::is_invocable_v<Vml, int, const T*, const T*, T*>) {
          // The reference is applied one element at a time, so the ratio compares a scalar loop
          // with one vector call over the same n.
          for (int i = 0; i < n; ++i) s.r[i] = ref(s.a[i], s.b[i]);
        } else {
          // For the sine-and-cosine case, the reference writes both outputs through pointers into
          // r and c, as the vector call does.
          for (int i = 0; i < n; ++i) ref(s.a[i], &s.r[i], &s.c[i]);
        }
        benchmark::ClobberMemory();
      }
      st.SetItemsProcessed(st.iterations() * n);
    });
  }
}

// U1 is the one-operand vector signature, which unary adapts. U2 is passed to register_pair as it
// is and already matches the four-argument form.
template <class T> using U1 = void (*)(int, const T*, T*);
template <class T> using U2 = void (*)(int, const T*, const T*, T*);

#ifdef DAXO_BENCH_SLEEF
// SLEEF's 128-bit forms over the same arrays, one vector per call (n is a
// multiple of the vector width here).
template <class T> using NativeVec = decltype(daxo::simd::Vec<T>{}.v);

// Kind: 1 one operand, 2 two operands, 3 sine and cosine together.
template <class T, int Kind, class F>
void register_sleef(const char* name, const char* form, Range rg, F f) {
  using V = NativeVec<T>;
  // The number of lanes per 128-bit vector: 4 floats or 2 doubles. Both lengths, 1000 and 1000000,
  // are multiples of either.
  constexpr int W = 16 / int(sizeof(T));
  for (int n : {1000, 1000000}) {
    std::string id = std::string(form) + (sizeof(T) == 4 ? "/f32/" : "/f64/") + name + "/" + std::to_string(n);
    benchmark::RegisterBenchmark(id.c_str(), [=](benchmark::State& st) {
      Arrays<T> s = make<T>(size_t(n), rg.lo, rg.hi, rg.blo, rg.bhi);
      for (auto _ : st) {
        // memcpy loads and stores 16 bytes without requiring alignment of the vector elements. y
        // is loaded for every kind even though kinds 1 and 3 ignore it.
        for (int i = 0; i < n; i += W) {
          V x, y;
          std::memcpy(&x, &s.a[i], 16);
          std::memcpy(&y, &s.b[i], 16);
          if constexpr (Kind == 1) {
            V r = f(x);
            std::memcpy(&s.r[i], &r, 16);
          } else if constexpr (Kind == 2) {
            V r = f(x, y);
            std::memcpy(&s.r[i], &r, 16);
          } else {
            // SLEEF's sine-and-cosine result holds the sines in x and the cosines in y, stored to
            // r and c like the vml row's outputs.
            auto r = f(x);
            std::memcpy(&s.r[i], &r.x, 16);
            std::memcpy(&s.c[i], &r.y, 16);
          }
        }
        benchmark::ClobberMemory();
      }
      st.SetItemsProcessed(st.iterations() * n);
    });
  }
}

// Registers four rows per function: float and double, each in the u10 and u35 forms. Token pasting
// turns sinf4 into Sleef_sinf4_u10 and Sleef_sinf4_u35.
#define DAXO_SLEEF_PAIR(name, kind, range, f4, d2)                          \
  register_sleef<float, kind>(name, "sleef10", range, Sleef_##f4##_u10);      \
  register_sleef<float, kind>(name, "sleef35", range, Sleef_##f4##_u35);      \
  register_sleef<double, kind>(name, "sleef10", range, Sleef_##d2##_u10);     \
  register_sleef<double, kind>(name, "sleef35", range, Sleef_##d2##_u35)

void register_sleef_all() {
  // These ranges equal register_all's for the same names. Together with make's fixed seed, the
  // SLEEF rows therefore time the same arrays as the vml and libm rows they are printed beside.
  const Range trig{-10, 10, 0, 1}, atan_r{-50, 50, 0, 1}, atan2_r{-100, 100, -100, 100};
  DAXO_SLEEF_PAIR("sin", 1, trig, sinf4, sind2);
  DAXO_SLEEF_PAIR("cos", 1, trig, cosf4, cosd2);
  DAXO_SLEEF_PAIR("sincos", 3, trig, sincosf4, sincosd2);
  DAXO_SLEEF_PAIR("tan", 1, trig, tanf4, tand2);
  DAXO_SLEEF_PAIR("atan", 1, atan_r, atanf4, atand2);
  DAXO_SLEEF_PAIR("atan2", 2, atan2_r, atan2f4, atan2d2);
  const Range hyp{-5, 5, 0, 1}, ahyp{1.2, 100, 0, 1}, atanh_r{-0.99, 0.99, 0, 1};
  DAXO_SLEEF_PAIR("sinh", 1, hyp, sinhf4, sinhd2);
  DAXO_SLEEF_PAIR("cosh", 1, hyp, coshf4, coshd2);
  DAXO_SLEEF_PAIR("tanh", 1, hyp, tanhf4, tanhd2);
  // The inverse hyperbolic functions have no u35 form.
  register_sleef<float, 1>("asinh", "sleef10", ahyp, Sleef_asinhf4_u10);
  register_sleef<double, 1>("asinh", "sleef10", ahyp, Sleef_asinhd2_u10);
  register_sleef<float, 1>("acosh", "sleef10", ahyp, Sleef_acoshf4_u10);
  register_sleef<double, 1>("acosh", "sleef10", ahyp, Sleef_acoshd2_u10);
  register_sleef<float, 1>("atanh", "sleef10", atanh_r, Sleef_atanhf4_u10);
  register_sleef<double, 1>("atanh", "sleef10", atanh_r, Sleef_atanhd2_u10);
}
#undef DAXO_SLEEF_PAIR
#else
void register_sleef_all() {}
#endif

// Adapts a one-operand vector function to the two-operand signature by ignoring b. register_pair
// then handles it through its first branch.
template <class T>
auto unary(U1<T> f) { return [f](int n, const T* a, const T*, T* r) { f(n, a, r); }; }

void register_all() {
  // pos is strictly positive for sqrt and the logarithms. The exp ranges keep results finite: e^80
  // fits in float, and e^700 fits in double. pow_r's worst case, 10^10, also fits in float.
  const Range pos{1e-3, 1e3, 0, 1}, expf_r{-80, 80, 0, 1}, expd_r{-700, 700, 0, 1},
              pow_r{0.1, 10, -10, 10}, any{-1e3, 1e3, -1e3, 1e3};
  // Floating-point functions (the scalar reference is the C library's).
  register_pair<float>("sqrt", pos, unary<float>(vssqrt), [](float x, float) { return std::sqrt(x); });
  // Each function is registered once per type. Together with the two lengths, this gives four
  // vml/libm pairs per name.
  register_pair<double>("sqrt", pos, unary<double>(vdsqrt), [](double x, double) { return std::sqrt(x); });
  register_pair<float>("exp", expf_r, unary<float>(vsexp), [](float x, float) { return std::exp(x); });
  register_pair<double>("exp", expd_r, unary<double>(vdexp), [](double x, double) { return std::exp(x); });
  register_pair<float>("ln", pos, unary<float>(vsln), [](float x, float) { return std::log(x); });
  register_pair<double>("ln", pos, unary<double>(vdln), [](double x, double) { return std::log(x); });
  register_pair<float>("log10", pos, unary<float>(vslog10), [](float x, float) { return std::log10(x); });
  register_pair<double>("log10", pos, unary<double>(vdlog10), [](double x, double) { return std::log10(x); });
  register_pair<float>("pow", pow_r, U2<float>(vspow), [](float x, float y) { return std::pow(x, y); });
  register_pair<double>("pow", pow_r, U2<double>(vdpow), [](double x, double y) { return std::pow(x, y); });
  // sin_wide times the same kernels with |x| up to 1e5, next to the sin rows limited to |x| ≤ 10.
  const Range trig{-10, 10, 0, 1}, wide{-1e5, 1e5, 0, 1};
  register_pair<float>("sin", trig, unary<float>(vssin), [](float x, float) { return std::sin(x); });
  register_pair<double>("sin", trig, unary<double>(vdsin), [](double x, double) { return std::sin(x); });
  register_pair<float>("sin_wide", wide, unary<float>(vssin), [](float x, float) { return std::sin(x); });
  register_pair<double>("sin_wide", wide, unary<double>(vdsin), [](double x, double) { return std::sin(x); });
  register_pair<float>("cos", trig, unary<float>(vscos), [](float x, float) { return std::cos(x); });
  register_pair<double>("cos", trig, unary<double>(vdcos), [](double x, double) { return std::cos(x); });
  // Passed unwrapped: the sine-and-cosine branches of register_pair call it with outputs r and c.
  register_pair<float>("sincos", trig, vssincos, [](float x, float* s, float* c) { *s = std::sin(x), *c = std::cos(x); });
  register_pair<double>("sincos", trig, vdsincos, [](double x, double* s, double* c) { *s = std::sin(x), *c = std::cos(x); });
  register_pair<float>("tan", trig, unary<float>(vstan), [](float x, float) { return std::tan(x); });
  register_pair<double>("tan", trig, unary<double>(vdtan), [](double x, double) { return std::tan(x); });
  // The double arc tangent's table covers 2^-6 <= |x| < 64; beyond, atan.
  const Range atan_r{-50, 50, 0, 1}, atan2_r{-100, 100, -100, 100};
  register_pair<float>("atan", atan_r, unary<float>(vsatan), [](float x, float) { return std::atan(x); });
  register_pair<double>("atan", atan_r, unary<double>(vdatan), [](double x, double) { return std::atan(x); });
  // The first operand a is the ordinate y and b the abscissa x, matching std::atan2(y, x).
  register_pair<float>("atan2", atan2_r, U2<float>(vsatan2), [](float y, float x) { return std::atan2(y, x); });
  register_pair<double>("atan2", atan2_r, U2<double>(vdatan2), [](double y, double x) { return std::atan2(y, x); });
  // Hyperbolic functions; the inverse sine and cosine on the range their
  // double kernels compute (from 1 and 1.2).
  const Range hyp{-5, 5, 0, 1}, ahyp{1.2, 100, 0, 1}, atanh_r{-0.99, 0.99, 0, 1};
  register_pair<float>("sinh", hyp, unary<float>(vssinh), [](float x, float) { return std::sinh(x); });
  register_pair<double>("sinh", hyp, unary<double>(vdsinh), [](double x, double) { return std::sinh(x); });
  register_pair<float>("cosh", hyp, unary<float>(vscosh), [](float x, float) { return std::cosh(x); });
  register_pair<double>("cosh", hyp, unary<double>(vdcosh), [](double x, double) { return std::cosh(x); });
  register_pair<float>("tanh", hyp, unary<float>(vstanh), [](float x, float) { return std::tanh(x); });
  register_pair<double>("tanh", hyp, unary<double>(vdtanh), [](double x, double) { return std::tanh(x); });
  register_pair<float>("asinh", ahyp, unary<float>(vsasinh), [](float x, float) { return std::asinh(x); });
  register_pair<double>("asinh", ahyp, unary<double>(vdasinh), [](double x, double) { return std::asinh(x); });
  register_pair<float>("acosh", ahyp, unary<float>(vsacosh), [](float x, float) { return std::acosh(x); });
  register_pair<double>("acosh", ahyp, unary<double>(vdacosh), [](double x, double) { return std::acosh(x); });
  register_pair<float>("atanh", atanh_r, unary<float>(vsatanh), [](float x, float) { return std::atanh(x); });
  register_pair<double>("atanh", atanh_r, unary<double>(vdatanh), [](double x, double) { return std::atanh(x); });
  // Arithmetic: the reference is a plain scalar loop.
  register_pair<float>("add", any, U2<float>(vsadd), [](float x, float y) { return x + y; });
  register_pair<double>("add", any, U2<double>(vdadd), [](double x, double y) { return x + y; });
  register_pair<float>("sub", any, U2<float>(vssub), [](float x, float y) { return x - y; });
  register_pair<double>("sub", any, U2<double>(vdsub), [](double x, double y) { return x - y; });
  register_pair<float>("mul", any, U2<float>(vsmul), [](float x, float y) { return x * y; });
  register_pair<double>("mul", any, U2<double>(vdmul), [](double x, double y) { return x * y; });
  register_pair<float>("div", any, U2<float>(vsdiv), [](float x, float y) { return x / y; });
  register_pair<double>("div", any, U2<double>(vddiv), [](double x, double y) { return x / y; });
  // The second operand is generated but unused, so sqr is timed like any other one-operand
  // function.
  register_pair<float>("sqr", any, unary<float>(vssqr), [](float x, float) { return x * x; });
  register_pair<double>("sqr", any, unary<double>(vdsqr), [](double x, double) { return x * x; });
}

// Collects each run's time so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Per-iteration CPU time keyed by the full row name. The map is ordered, so print_ratios lists
  // functions alphabetically, and a repeated name keeps only its last run.
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run>& runs) override {
    // Processor time: the runs are single-threaded, and it is steadier than
    // wall time on a shared machine.
    for (const Run& r : runs) ns[r.benchmark_name()] = r.GetAdjustedCPUTime();
    // The console output is still printed. This reporter only records times on the side.
    ConsoleReporter::ReportRuns(runs);
  }
  // libm (and SLEEF) time / vml time, per function and length.
  void print_ratios() const {
    // The columns are function/n, the vml time, then each reference time with its ratio. A ratio
    // above 1 means the vml row was faster.
    std::printf("\n%-22s %12s %12s %8s %12s %8s %12s %8s\n", "function/n", "vml ns", "libm ns", "ratio",
                "sleef10 ns", "ratio", "sleef35 ns", "ratio");
    for (const auto& [name, t] : ns) {
      // rfind at position 0 is a prefix test: only rows starting with "vml/" start a line.
      if (name.rfind("vml/", 0) != 0) continue;
      // Drops the four-character prefix: "vml/f64/exp/1000" becomes "f64/exp/1000", which is then
      // looked up under "libm/" and the SLEEF prefixes.
      const std::string fn = name.substr(4);
      auto it = ns.find("libm/" + fn);
      // A vml row without a libm partner prints no line.
      if (it == ns.end()) continue;
      std::printf("%-22s %12.0f %12.0f %8.2f", fn.c_str(), t, it->second, it->second / t);
      for (const char* form : {"sleef10/", "sleef35/"}) {
        auto s = ns.find(form + fn);
        // SLEEF columns print only when that form exists. The inverse hyperbolic lines therefore
        // end after the sleef10 pair.
        if (s != ns.end()) std::printf(" %12.0f %8.2f", s->second, s->second / t);
      }
      std::printf("\n");
    }
  }
};

// ------------------------------------------------------------------ accuracy

// `--accuracy=NAME` sweeps only the functions whose name contains NAME.
const char* g_only = "";
// A function is swept only when the text after "--accuracy=" occurs in its name. For example,
// "--accuracy=sin" runs vssin, vdsin, vssinh, vdsinh, vsasinh and vdasinh.
bool skip(const char* name) { return std::strstr(name, g_only) == nullptr; }

template <class T>
long double ulp_error(T got, long double ref) {
  // Two NaNs count as agreement.
  if (std::isnan(got) && std::isnan(ref)) return 0;
  // Any infinity on either side is exact only when both values are equal. Otherwise 1e9 ulp is
  // returned, far above any real error, so the mismatch becomes the worst point.
  if (std::isinf(ref) || std::isinf(got)) return (long double)got == ref ? 0 : 1e9L;
  int e;
  // frexp writes ref as m·2^e with m in [0.5, 1). The ulp is then 2^(e − digits): for ref = 1.0, e
  // = 1 and a float ulp is 2^(1−24) = 2^−23.
  std::frexp(ref, &e);
  const int digits = std::numeric_limits<T>::digits;
  const int emin = std::numeric_limits<T>::min_exponent;
  // Clamping e at min_exponent keeps the ulp fixed below the normal range. For float, that is
  // 2^(−125−24) = 2^−149, the subnormal spacing.
  long double ulp = std::ldexp(1.0L, std::max(e, emin) - digits);
  return std::fabs((long double)got - ref) / ulp;
}

template <class T, class F, class R>
void sweep1(const char* name, F f, R ref, const std::vector<T>& in) {
  if (skip(name)) return;
  std::vector<T> out(in.size());
  // One call over the whole input, the way the kernel is used in the timing rows. The errors are
  // measured afterwards against the long-double reference.
  f(int(in.size()), in.data(), out.data());
  long double worst = 0;
  T at = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    long double e = ulp_error(out[i], ref((long double)in[i]));
    // Keeps the first input with the largest error. Ties do not replace it.
    if (e > worst) worst = e, at = in[i];
  }
  std::printf("%-8s max %.3Lf ulp at %.17g (%zu points)\n", name, worst, double(at), in.size());
}

template <class T, class F, class R>
void sweep2(const char* name, F f, R ref, const std::vector<T>& x, const std::vector<T>& y) {
  if (skip(name)) return;
  std::vector<T> out(x.size());
  f(int(x.size()), x.data(), y.data(), out.data());
  long double worst = 0;
  size_t at = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    long double e = ulp_error(out[i], ref((long double)x[i], (long double)y[i]));
    // Stores the index rather than a value, so both operands of the worst point can be printed.
    if (e > worst) worst = e, at = i;
  }
  std::printf("%-8s max %.3Lf ulp at x=%.17g y=%.17g (%zu points)\n", name, worst, double(x[at]),
              double(y[at]), x.size());
}

// Every float between lo and hi in steps of `stride` bit patterns, in
// chunks that are whole blocks (so no element falls into the scalar tail).
template <class F, class R>
void sweep_floats(const char* name, F f, R ref, float lo, float hi, uint32_t stride) {
  if (skip(name)) return;
  uint32_t a, b;
  // The bit patterns of same-signed floats grow with magnitude, so stepping the integer by stride
  // walks the floats in order. The swap allows the range to be given either way round.
  std::memcpy(&a, &lo, 4), std::memcpy(&b, &hi, 4);
  if (a > b) std::swap(a, b);
  std::vector<float> in, out;
  long double worst = 0;
  float at = 0;
  size_t count = 0;
  // u is 64-bit so that u += stride cannot wrap past the largest 32-bit pattern and loop forever.
  for (uint64_t u = a; u <= b;) {
    in.clear();
    // Chunks hold at most 2^20 inputs, so memory stays bounded however wide the range is.
    for (; u <= b && in.size() < (1u << 20); u += stride) {
      uint32_t w = uint32_t(u);
      float x;
      std::memcpy(&x, &w, 4);
      in.push_back(x);
    }
    // Only the last chunk can be short, since 2^20 is a multiple of 16. It is cut down to whole
    // blocks of 16, so 1000003 points become 1000000, and the cut points go unchecked.
    in.resize(in.size() / 16 * 16);
    out.resize(in.size());
    f(int(in.size()), in.data(), out.data());
    for (size_t i = 0; i < in.size(); ++i) {
      long double e = ulp_error(out[i], ref((long double)in[i]));
      if (e > worst) worst = e, at = in[i];
    }
    count += in.size();
  }
  std::printf("%-8s max %.3Lf ulp at %.9g (%zu points)\n", name, worst, double(at), count);
}

// With log_scale, the logarithm is drawn uniformly, so each decade gets an equal share of points.
// Across 1e-300 to 1e300, each decade gets about 1/600 of them. Each seed makes its sweep
// reproducible.
std::vector<double> doubles(double lo, double hi, size_t n, bool log_scale, uint64_t seed) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> d(log_scale ? std::log(lo) : lo, log_scale ? std::log(hi) : hi);
  std::vector<double> v(n);
  for (double& x : v) x = log_scale ? std::exp(d(g)) : d(g);
  return v;
}

int accuracy() {
  const float fmin = std::numeric_limits<float>::min();
  // Float arguments: every 5th or 7th bit pattern of the kernel's range.
  sweep_floats("vssqrt", vssqrt, [](long double x) { return std::sqrt(x); }, fmin, 0x1.fffffep125f, 7);
  // Negative and non-negative exp arguments are swept separately because a single bit-pattern walk
  // covers only one sign.
  sweep_floats("vsexp", vsexp, [](long double x) { return std::exp(x); }, -0.0f, -103.0f, 5);
  sweep_floats("vsexp", vsexp, [](long double x) { return std::exp(x); }, 0.0f, 88.72f, 5);
  sweep_floats("vsln", vsln, [](long double x) { return std::log(x); }, fmin, 3.4e38f, 7);
  sweep_floats("vslog10", vslog10, [](long double x) { return std::log10(x); }, fmin, 3.4e38f, 7);
  sweep1<double>("vdsqrt", vdsqrt, [](long double x) { return std::sqrt(x); }, doubles(1e-300, 1e300, 16000000, true, 1));
  sweep1<double>("vdexp", vdexp, [](long double x) { return std::exp(x); }, doubles(-708, 709, 16000000, false, 2));
  sweep1<double>("vdln", vdln, [](long double x) { return std::log(x); }, doubles(1e-300, 1e300, 16000000, true, 3));
  // A second, uniform sweep near 1, where the log-scaled sweep over 600 decades places few points.
  sweep1<double>("vdln", vdln, [](long double x) { return std::log(x); }, doubles(0.7, 1.5, 16000000, false, 4));
  sweep1<double>("vdlog10", vdlog10, [](long double x) { return std::log10(x); }, doubles(1e-300, 1e300, 16000000, true, 5));
  sweep1<double>("vdlog10", vdlog10, [](long double x) { return std::log10(x); }, doubles(0.7, 1.5, 16000000, false, 6));
  // Sine and cosine: the whole kernel range, and |x| <= 8 more densely.
  const auto sinl_ = [](long double x) { return std::sin(x); };
  const auto cosl_ = [](long double x) { return std::cos(x); };
  sweep_floats("vssin", vssin, sinl_, 0.0f, 1048576.0f, 97);
  // Each trigonometric kernel gets a coarse stride over the wide range and a finer stride for
  // small arguments.
  sweep_floats("vssin", vssin, sinl_, 0.0f, 8.0f, 17);
  sweep_floats("vscos", vscos, cosl_, 0.0f, 1048576.0f, 97);
  sweep_floats("vscos", vscos, cosl_, 0.0f, 8.0f, 17);
  sweep1<double>("vdsin", vdsin, sinl_, doubles(-8388608, 8388608, 16000000, false, 10));
  sweep1<double>("vdsin", vdsin, sinl_, doubles(-8, 8, 16000000, false, 11));
  sweep1<double>("vdcos", vdcos, cosl_, doubles(-8388608, 8388608, 16000000, false, 12));
  sweep1<double>("vdcos", vdcos, cosl_, doubles(-8, 8, 16000000, false, 13));
  const auto tanl_ = [](long double x) { return std::tan(x); };
  sweep_floats("vstan", vstan, tanl_, 0.0f, 262144.0f, 97);
  sweep_floats("vstan", vstan, tanl_, 0.0f, 8.0f, 17);
  sweep1<double>("vdtan", vdtan, tanl_, doubles(-8388608, 8388608, 16000000, false, 14));
  sweep1<double>("vdtan", vdtan, tanl_, doubles(-8, 8, 16000000, false, 15));
  const auto atanl_ = [](long double x) { return std::atan(x); };
  const auto atan2l_ = [](long double y, long double x) { return std::atan2(y, x); };
  sweep_floats("vsatan", vsatan, atanl_, 0.0f, 3.4e38f, 97);
  sweep1<double>("vdatan", vdatan, atanl_, doubles(0x1p-6, 64.0, 16000000, true, 16));
  {
    // Ordinates and abscissas of both signs over magnitudes 1e-6 .. 1e6.
    std::vector<double> m = doubles(1e-6, 1e6, 16000000, true, 17), s = doubles(-1, 1, 16000000, false, 18);
    std::vector<double> y(m.size()), x(m.size());
    // y takes the magnitude m with the sign of s, and x = 1000·s, so |x| ≤ 1000.
    for (size_t i = 0; i < m.size(); ++i) y[i] = std::copysign(m[i], s[i]), x[i] = s[i] * 1000;
    sweep2<double>("vdatan2", vdatan2, atan2l_, y, x);
    // The float copies round the double inputs. sweep2 widens those rounded values, so vsatan2 is
    // compared against the reference at exactly the points it was given.
    std::vector<float> fy(y.begin(), y.end()), fx(x.begin(), x.end());
    sweep2<float>("vsatan2", vsatan2, atan2l_, fy, fx);
  }
  // Hyperbolic functions over their kernels' ranges.
  const auto sinhl_ = [](long double x) { return std::sinh(x); };
  const auto coshl_ = [](long double x) { return std::cosh(x); };
  const auto tanhl_ = [](long double x) { return std::tanh(x); };
  const auto asinhl_ = [](long double x) { return std::asinh(x); };
  const auto acoshl_ = [](long double x) { return std::acosh(x); };
  const auto atanhl_ = [](long double x) { return std::atanh(x); };
  sweep_floats("vssinh", vssinh, sinhl_, 0.0f, 87.0f, 5);
  sweep_floats("vscosh", vscosh, coshl_, 0.0f, 87.0f, 5);
  sweep_floats("vstanh", vstanh, tanhl_, 0.0f, 9.0f, 5);
  sweep_floats("vsasinh", vsasinh, asinhl_, 0.0626f, 3.4e38f, 5);
  sweep_floats("vsacosh", vsacosh, acoshl_, 1.0f, 3.4e38f, 5);
  sweep_floats("vsatanh", vsatanh, atanhl_, 0.0f, 0.99999994f, 5);
  sweep1<double>("vdsinh", vdsinh, sinhl_, doubles(-707, 707, 16000000, false, 20));
  sweep1<double>("vdsinh", vdsinh, sinhl_, doubles(1e-300, 1, 4000000, true, 21));
  sweep1<double>("vdcosh", vdcosh, coshl_, doubles(-707, 707, 16000000, false, 22));
  sweep1<double>("vdtanh", vdtanh, tanhl_, doubles(-19, 19, 16000000, false, 23));
  sweep1<double>("vdtanh", vdtanh, tanhl_, doubles(1e-300, 1, 4000000, true, 24));
  sweep1<double>("vdasinh", vdasinh, asinhl_, doubles(1, 1e300, 16000000, true, 25));
  sweep1<double>("vdasinh", vdasinh, asinhl_, doubles(1, 4, 4000000, false, 26));
  sweep1<double>("vdacosh", vdacosh, acoshl_, doubles(1.2, 1e300, 16000000, true, 27));
  sweep1<double>("vdacosh", vdacosh, acoshl_, doubles(1.2, 4, 4000000, false, 28));
  sweep1<double>("vdatanh", vdatanh, atanhl_, doubles(-1 + 0x1p-53, 1 - 0x1p-53, 16000000, false, 29));
  sweep1<double>("vdatanh", vdatanh, atanhl_, doubles(1e-300, 1, 4000000, true, 30));
  const auto powl_ = [](long double x, long double y) { return std::pow(x, y); };
  {
    std::vector<float> x, y;
    std::mt19937_64 g(7);
    std::uniform_real_distribution<double> lx(std::log(1e-3), std::log(1e3)), uy(-12, 12);
    for (int i = 0; i < 6000000; ++i) {
      float a = float(std::exp(lx(g))), b = float(uy(g));
      // Keeps a pair only when |b·log2 a| < 125, so a^b = 2^(b·log2 a) stays inside float's normal
      // range. For example, a = 1000 and b = 12 give about 119.6 and are kept.
      if (std::fabs(b * std::log2(a)) < 125) x.push_back(a), y.push_back(b);
    }
    // x is truncated first, and y is then cut to the same length so the pairs stay aligned.
    x.resize(x.size() / 12 * 12), y.resize(x.size());
    sweep2<float>("vspow", vspow, powl_, x, y);
  }
  {
    // Bases up to 1000 and exponents up to ±100 reach at most 10^300, which double represents.
    std::vector<double> x = doubles(1e-3, 1e3, 16000000, true, 8), y = doubles(-100, 100, 16000000, false, 9);
    sweep2<double>("vdpow", vdpow, powl_, x, y);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Scanned before benchmark::Initialize sees the arguments. Any argument whose first 10
  // characters are "--accuracy" runs the sweeps and exits without timing anything.
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--accuracy", 10) == 0) {
      // The text after "=" becomes the name filter, and g_only points into argv, which lives for
      // the whole run.
      if (argv[i][10] == '=') g_only = argv[i] + 11;
      return accuracy();
    }
  // Rows must be registered before RunSpecifiedBenchmarks. Initialize then applies flags such as
  // the benchmark filter to them.
  register_all();
  register_sleef_all();
  benchmark::Initialize(&argc, argv);
  // The reporter gets every run through ReportRuns, so print_ratios can pair rows only after all
  // of them have finished.
  RatioReporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  rep.print_ratios();
  benchmark::Shutdown();
  return 0;
}
