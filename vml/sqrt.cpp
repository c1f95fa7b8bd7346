// Square root.
//
// Method: the reciprocal square-root estimate (8 bits) refined by Newton
// steps y <- y * (3 - x*y*y)/2, two for float and three for double, each
// step's (3 - p*q)/2 rounded once as the Arm FRSQRTS instruction does; the
// result is y * x. Lanes that are zero, subnormal, negative, NaN, infinite
// or at least 2^126 (float) / 2^1022 (double) take the correctly rounded
// scalar square root, as do the tail elements.
// Measured accuracy of the vector path (dense sweep against long double,
// `vml_bench --accuracy`): float 2.81 ulp, double 2.94 ulp; flagged lanes and
// tails are correctly rounded.
#include <cmath>

#include "vml/frame.h"
#include "platform/simd.h"
#include "zam_vml.h"

namespace daxo::vml {
namespace {

template <class T> struct Sqrt {
  static constexpr bool kHasLaneTest = true;
  static constexpr int kSteps = sizeof(T) == 4 ? 2 : 3;
  static constexpr Bits<T> kMin = sizeof(T) == 4 ? 0x00800000u : 0x0010000000000000ull;
  // Float lanes from 2^126 and double lanes from 2^1022 are flagged. In
  // double, y*y ~ 1/x is subnormal from 2^1022 on: flush-to-zero would make
  // it 0 and each Newton step would multiply y by 1.5.
  static constexpr Bits<T> kRange = sizeof(T) == 4 ? 0x7e000000u : 0x7fc0000000000000ull;

  static bool flagged(T x) { return Bits<T>(bits(x) - kMin) >= kRange; }
  static simd::Vec<Bits<T>> vector(const T* in, T* out) {
    using namespace daxo::simd;
    using S = SBits<T>;
    const Vec<T> x = load(in);
    Vec<T> y = rsqrte(x);
    for (int s = 0; s < kSteps; ++s) y = mul(y, rsqrts(x, mul(y, y)));
    store(out, mul(y, x));
    // The lane test: the unsigned comparison as a signed one of the
    // operands with their top bits flipped.
    constexpr Bits<T> kTop = Bits<T>(1) << (8 * sizeof(T) - 1);
    const Vec<Bits<T>> v = sub(reinterpret<Bits<T>>(x), simd::dup(kMin));
    return cmgt(reinterpret<S>(xor_(v, simd::dup(kTop))), simd::dup(S((kRange - 1) ^ kTop)));
  }
  static T scalar(T x) { return std::sqrt(x); }
};

template <class T>
void vsqrt(const char* name, int n, const T* a, T* r) {
  if (!check_unary(name, n, a, r)) return;
  unary_frame<T, Sqrt<T>, kStandard<T>>(n, a, r);
}

}  // namespace
}  // namespace daxo::vml

using namespace daxo::vml;

extern "C" {
DAXO_API void vssqrt(int n, const float* a, float* r) { vsqrt<float>("vssqrt", n, a, r); }
DAXO_API void vdsqrt(int n, const double* a, double* r) { vsqrt<double>("vdsqrt", n, a, r); }
DAXO_API void ZamVmlVsSqrtLa(int, const float*, float*) __attribute__((alias("vssqrt")));
DAXO_API void ZamVmlVdSqrtLa(int, const double*, double*) __attribute__((alias("vdsqrt")));
}
