// The vector path must give the same bits on every processor. Each function
// runs over a fixed set of inputs that its kernel computes itself (no lane
// goes to the C library, whose last bits may differ between platforms), and
// a hash of the results is compared with the value recorded for them; the
// same constants are checked natively and under emulation on AArch64.
#include "tests/vml/common.h"
#include "zam_vml.h"

using namespace vmltest;

namespace {

constexpr int kN = 4800;  // a whole number of blocks for every frame

// Inputs between lo and hi from a fixed integer sequence (no library
// distributions, whose algorithms are not fixed).
template <class T>
std::vector<T> fixed_inputs(double lo, double hi, uint64_t seed) {
  std::vector<T> v(kN);
  uint64_t s = seed;
  for (T& x : v) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    double u = double(s >> 11) * 0x1p-53;
    x = T(lo + (hi - lo) * u);
  }
  return v;
}

template <class T>
uint64_t hash(const std::vector<T>& r) {
  uint64_t h = 1469598103934665603ull;
  for (T x : r) {
    uint64_t u = uint64_t(bits(x));
    for (int k = 0; k < int(sizeof(T)); ++k) h = (h ^ ((u >> (8 * k)) & 0xff)) * 1099511628211ull;
  }
  return h;
}

// `drop`: elements at the end that the function leaves to the C library.
template <class T>
uint64_t run1(void (*fn)(int, const T*, T*), double lo, double hi, uint64_t seed, int drop = 0) {
  std::vector<T> a = fixed_inputs<T>(lo, hi, seed), r(kN);
  fn(kN, a.data(), r.data());
  r.resize(kN - drop);
  return hash(r);
}

template <class T>
uint64_t run2(void (*fn)(int, const T*, const T*, T*), double lo, double hi, double blo, double bhi) {
  std::vector<T> a = fixed_inputs<T>(lo, hi, 1), b = fixed_inputs<T>(blo, bhi, 2), r(kN);
  fn(kN, a.data(), b.data(), r.data());
  return hash(r);
}

TEST(VmlGolden, VectorPathIsTheSameOnEveryProcessor) {
  struct Row { const char* name; uint64_t got, want; };
  const Row rows[] = {
      {"vssqrt", run1<float>(vssqrt, 1e-30, 1e30, 3), 0x5c198994357f5c09ull},
      {"vdsqrt", run1<double>(vdsqrt, 1e-300, 1e300, 3), 0xb79fe19e86de3235ull},
      {"vsexp", run1<float>(vsexp, -150, 150, 4), 0xec441b1349ec7cf1ull},
      {"vdexp", run1<double>(vdexp, -1000, 1000, 4), 0x75cda651e3ef46d5ull},
      {"vsln", run1<float>(vsln, 1e-30, 3e38, 5), 0xa668858cfef64414ull},
      {"vdln", run1<double>(vdln, 1e-300, 1e300, 5), 0x4cb9c6dd83f8c37full},
      {"vslog10", run1<float>(vslog10, 1e-3, 1e3, 6), 0xc4dfb98ea2b7cce3ull},
      {"vdlog10", run1<double>(vdlog10, 1e-3, 1e3, 6), 0xc80e59490e19515full},
      {"vspow", run2<float>(vspow, 0.1, 10, -30, 30), 0x6e9332864970522dull},
      {"vdpow", run2<double>(vdpow, 0.01, 100, -150, 150), 0xc8ba903e9aaafd0dull},
      {"vssin", run1<float>(vssin, -1e6, 1e6, 7), 0x35f85f24d08a7333ull},
      {"vdsin", run1<double>(vdsin, -8e6, 8e6, 7), 0x64e980e523fbf286ull},
      {"vscos", run1<float>(vscos, -20, 20, 8), 0x71de4dd20ee23172ull},
      {"vdcos", run1<double>(vdcos, -20, 20, 8), 0x6d5a4d20c757581full},
      {"vstan", run1<float>(vstan, -2e5, 2e5, 9), 0x56c7561dcc38010eull},
      {"vstan", run1<float>(vstan, -2, 2, 10), 0x3a04a4dfc7cc0e0cull},
      {"vdtan", run1<double>(vdtan, -8e6, 8e6, 9), 0x460b2574bcdcc36cull},
      {"vsatan", run1<float>(vsatan, -100, 100, 11), 0xbfbfac50f20a4188ull},
      {"vdatan", run1<double>(vdatan, 0.016, 63.9, 11, 2), 0x79a115462227df87ull},
      {"vdatan", run1<double>(vdatan, -63.9, -0.016, 12, 2), 0x16b69dac85e4ea59ull},
      {"vsatan2", run2<float>(vsatan2, -10, 10, -10, 10), 0x1063be2e98102751ull},
      {"vdatan2", run2<double>(vdatan2, -1e5, 1e5, -10, 10), 0xf62ceaeb176adae3ull},
      {"vssinh", run1<float>(vssinh, -87, 87, 13), 0xe7ed853d21f39fb6ull},
      {"vscosh", run1<float>(vscosh, -87, 87, 14), 0x814045334d35c368ull},
      {"vdsinh", run1<double>(vdsinh, -707, 707, 13), 0x85cd4e67a0d8e69cull},
      {"vdcosh", run1<double>(vdcosh, -707, 707, 14), 0xb5ea6eaf42ea9af7ull},
      {"vsasinh", run1<float>(vsasinh, 0.07, 1e9, 15), 0x4667767ae2686260ull},
      {"vsasinh", run1<float>(vsasinh, -3, -0.07, 16), 0xb045550e68186d93ull},
      {"vdasinh", run1<double>(vdasinh, -1e12, -1, 15), 0x2d37fb113324155dull},
      {"vsacosh", run1<float>(vsacosh, -2, 1e9, 17), 0x07ca0865d929200eull},
      {"vdacosh", run1<double>(vdacosh, 1.2, 1e12, 17), 0x9df863ced10c2e37ull},
      {"vsatanh", run1<float>(vsatanh, -0.9999, 0.9999, 18), 0xc46aa248865f5f9aull},
      {"vdatanh", run1<double>(vdatanh, -0.9999, 0.9999, 18), 0x5aebc104e2c14c83ull},
      {"vstanh", run1<float>(vstanh, -9, 9, 19), 0xc3dd96e5d0f1a00full},
      {"vdtanh", run1<double>(vdtanh, -19, 19, 19), 0x3afbf9a3fe502acdull},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.name << std::hex << " 0x" << r.got;
}

}  // namespace
