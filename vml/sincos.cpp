// Sine, cosine, and both at once.
//
// Method: |x| = n*pi + r with |r| <= pi/2, n = rint(|x| / pi) placed in the
// low significand bits by the 1.5 * 2^p shift (no integer conversion), r
// reduced with pi in three parts by fused multiply-adds, sin(r) by one odd
// polynomial (degree 9 in float, 15 in double); the parity of n, moved to the
// sign bit by one shift, and the sign of x are applied with exclusive-ORs.
// The cosine is the shifted sine: with m = rint((|x| + pi/2) / pi),
// cos(x) = (-1)^m * sin(|x| - (m - 1/2) * pi). Lanes with |x| above 2^20
// (float) or 2^23 (double), infinite or NaN take sin / cos in double (rounded
// to float for the float functions); the float tails take sinf / cosf.
// The double cosine of +-0 is 0x3fefffffffffffff, one unit below 1: the
// reduction leaves r = pi/2 - (pi/2 rounded) and the polynomial rounds down.
// Measured accuracy of the vector path (dense sweep against long double over
// the kernels' whole ranges, `vml_bench --accuracy`): float sine 1.81 ulp,
// cosine 1.93 ulp; double sine 3.38 ulp, cosine 3.41 ulp (the reduced
// argument reaches pi/2, so its own rounding counts twice near +-1).
#include <cmath>

#include "vml/frame.h"
#include "vml/tables.h"
#include "zam_vml.h"

namespace daxo::vml::sincos_detail {

template <class T> struct Data;
template <> struct Data<float> {
  static const VmlSincosfData& get() { return G_VML_SINCOSF_DATA; }
  static constexpr uint32_t kHalfPi = 0x3fc90fdbu;  // pi/2 rounded to float
};
template <> struct Data<double> {
  static const VmlSincosData& get() { return G_VML_SINCOS_DATA; }
  static constexpr uint64_t kHalfPi = 0x3ff921fb54442d18ull;
};

// sin(r) for |r| <= pi/2 (the two precisions finish the sum differently).
template <class T> inline T sin_poly(T r) {
  const auto& d = Data<T>::get();
  T r2 = r * r;
  T h = std::fma(d.poly[0], r2, d.poly[1]);
  if constexpr (sizeof(T) == 4) {
    h = std::fma(h, r2, d.poly[2]);
    h = std::fma(h, r2, d.poly[3]);
    return std::fma(h, r * r2, r);
  } else {
    for (int j = 2; j < 7; ++j) h = std::fma(r2, h, d.poly[j]);
    return std::fma(r2 * h, r, r);
  }
}

// r = a - n*pi, with pi in three parts.
template <class T> inline T reduce(T n, T a) {
  const auto& d = Data<T>::get();
  T r = std::fma(n, -d.pi[0], a);
  r = std::fma(n, -d.pi[1], r);
  return std::fma(n, -d.pi[2], r);
}

template <class T> struct Common {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(T x) {
    const auto& d = Data<T>::get();
    return (bits(x) & d.abs_mask) > d.bound;
  }
};

template <class T> struct Sin : Common<T> {
  static T value(T x) {
    const auto& d = Data<T>::get();
    const Bits<T> ux = bits(x);
    const T ax = from_bits<T>(ux & d.abs_mask);
    const Bits<T> sgn = ux & ~d.abs_mask;
    const T k = std::fma(ax, d.inv_pi, d.shift);
    const Bits<T> odd = bits(k) << d.parity_shift;
    const T y = sin_poly(reduce(k - d.shift, ax));
    return from_bits<T>(bits(y) ^ odd ^ sgn);
  }
  // Lanes beyond the bound: sin in double (float lanes widened and rounded back).
  static T rare(T x) { return T(std::sin(double(x))); }
  static T scalar(T x) { return std::sin(x); }
};

template <class T> struct Cos : Common<T> {
  static T value(T x) {
    const auto& d = Data<T>::get();
    const T ax = from_bits<T>(bits(x) & d.abs_mask);
    const T t = ax + from_bits<T>(Data<T>::kHalfPi);
    const T k = std::fma(t, d.inv_pi, d.shift);
    const Bits<T> odd = bits(k) << d.parity_shift;
    const T n = (k - d.shift) - T(0.5);
    const T y = sin_poly(reduce(n, ax));
    return from_bits<T>(bits(y) ^ odd);
  }
  static T rare(T x) { return T(std::cos(double(x))); }
  static T scalar(T x) { return std::cos(x); }
};


}  // namespace daxo::vml::sincos_detail

using namespace daxo::vml;

extern "C" {
DAXO_API void vssin(int n, const float* a, float* r) {
  if (check_unary("vssin", n, a, r)) unary_frame<float, sincos_detail::Sin<float>, kStandard<float>>(n, a, r);
}
DAXO_API void vdsin(int n, const double* a, double* r) {
  if (check_unary("vdsin", n, a, r)) unary_frame<double, sincos_detail::Sin<double>, kStandard<double>>(n, a, r);
}
DAXO_API void vscos(int n, const float* a, float* r) {
  if (check_unary("vscos", n, a, r)) unary_frame<float, sincos_detail::Cos<float>, kStandard<float>>(n, a, r);
}
DAXO_API void vdcos(int n, const double* a, double* r) {
  if (check_unary("vdcos", n, a, r)) unary_frame<double, sincos_detail::Cos<double>, kStandard<double>>(n, a, r);
}
DAXO_API void vssincos(int n, const float* a, float* s, float* c) {
  if (check_sincos(n, a, s, c))
    unary2_frame<float, sincos_detail::Sin<float>, sincos_detail::Cos<float>, kStandard<float>>(n, a, s, c);
}
DAXO_API void vdsincos(int n, const double* a, double* s, double* c) {
  if (check_sincos(n, a, s, c))
    unary2_frame<double, sincos_detail::Sin<double>, sincos_detail::Cos<double>, kStandard<double>>(n, a, s, c);
}
DAXO_API void ZamVmlVsSinLa(int, const float*, float*) __attribute__((alias("vssin")));
DAXO_API void ZamVmlVdSinLa(int, const double*, double*) __attribute__((alias("vdsin")));
DAXO_API void ZamVmlVsCosLa(int, const float*, float*) __attribute__((alias("vscos")));
DAXO_API void ZamVmlVdCosLa(int, const double*, double*) __attribute__((alias("vdcos")));
DAXO_API void ZamVmlVsSinCosLa(int, const float*, float*, float*) __attribute__((alias("vssincos")));
DAXO_API void ZamVmlVdSinCosLa(int, const double*, double*, double*) __attribute__((alias("vdsincos")));
}
