// Checked addition, subtraction, multiplication, division and square.
//
// Every result is a single IEEE operation rounded to nearest in every path,
// so these functions are exact to the last bit on every processor. Add,
// subtract and multiply check their arguments and hand them unchanged to the
// exported unchecked loops; division walks single vectors then scalars;
// square uses the standard frame.
#include "platform/simd.h"
#include "vml/frame.h"
#include "zam_vml.h"

namespace daxo::vml {
namespace {

// Both paths do one IEEE division, so a quotient is the same whether its element falls in a vector
// or in the scalar tail; with no lane test, no element is sent to a fallback.
template <class T> struct Div {
  static constexpr bool kHasLaneTest = false;
  static void vector(const T* a, const T* b, T* r) {
    using namespace daxo::simd;
    store(r, div(load(a), load(b)));
  }
  static T scalar(T x, T y) { return x / y; }
};

// The vector path multiplies x by itself in one rounding, just as the scalar path does, so vector
// and tail results agree bit for bit.
template <class T> struct Sqr {
  static constexpr bool kHasLaneTest = false;
  static void vector(const T* a, T* r) {
    using namespace daxo::simd;
    const Vec<T> x = load(a);
    store(r, mul(x, x));
  }
  static T scalar(T x) { return x * x; }
};

// If `check_binary` fails, the function returns before the frame runs, so nothing is written to r.
template <class T>
void vdiv(const char* name, int n, const T* a, const T* b, T* r) {
  if (!check_binary(name, n, a, b, r)) return;
  binary_frame<T, Div<T>, Shape{0, false, true}>(n, a, b, r);
}

// Square uses the standard frame, the same as the other unary kernels built on `unary_frame`.
template <class T>
void vsqr(const char* name, int n, const T* a, T* r) {
  if (!check_unary(name, n, a, r)) return;
  unary_frame<T, Sqr<T>, kStandard<T>>(n, a, r);
}

// This is the signature of the exported unchecked loops (`AsmVs…La` / `AsmVd…La`) that addition,
// subtraction and multiplication hand their work to.
template <class T>
using Loop = void (*)(int, const T*, const T*, T*);

// The checks run first, and only after they pass are n and the three pointers passed unchanged to
// the loop; a failed check leaves r untouched.
template <class T>
void checked_loop(const char* name, Loop<T> loop, int n, const T* a, const T* b, T* r) {
  if (!check_binary(name, n, a, b, r)) return;
  loop(n, a, b, r);
}

}  // namespace
}  // namespace daxo::vml

using namespace daxo::vml;

extern "C" {
// Each entry passes its own exported name to the checks, so a rejected argument is reported under
// that name.
DAXO_API void vsadd(int n, const float* a, const float* b, float* r) { checked_loop<float>("vsadd", AsmVsAddLa, n, a, b, r); }
DAXO_API void vdadd(int n, const double* a, const double* b, double* r) { checked_loop<double>("vdadd", AsmVdAddLa, n, a, b, r); }
DAXO_API void vssub(int n, const float* a, const float* b, float* r) { checked_loop<float>("vssub", AsmVsSubLa, n, a, b, r); }
DAXO_API void vdsub(int n, const double* a, const double* b, double* r) { checked_loop<double>("vdsub", AsmVdSubLa, n, a, b, r); }
DAXO_API void vsmul(int n, const float* a, const float* b, float* r) { checked_loop<float>("vsmul", AsmVsMulLa, n, a, b, r); }
DAXO_API void vdmul(int n, const double* a, const double* b, double* r) { checked_loop<double>("vdmul", AsmVdMulLa, n, a, b, r); }
// Division and square go through the frame templates in this file, not through the `Asm` loops.
DAXO_API void vsdiv(int n, const float* a, const float* b, float* r) { vdiv<float>("vsdiv", n, a, b, r); }
DAXO_API void vddiv(int n, const double* a, const double* b, double* r) { vdiv<double>("vddiv", n, a, b, r); }
DAXO_API void vssqr(int n, const float* a, float* r) { vsqr<float>("vssqr", n, a, r); }
DAXO_API void vdsqr(int n, const double* a, double* r) { vsqr<double>("vdsqr", n, a, r); }

// Second names: the same entries.
DAXO_API void ZamVmlVsAddLa(int, const float*, const float*, float*) __attribute__((alias("vsadd")));
// GCC's `alias` attribute needs its target defined in this same translation unit, so the second
// names share the address of the entries above and add no extra call.
DAXO_API void ZamVmlVdAddLa(int, const double*, const double*, double*) __attribute__((alias("vdadd")));
DAXO_API void ZamVmlVsSubLa(int, const float*, const float*, float*) __attribute__((alias("vssub")));
DAXO_API void ZamVmlVdSubLa(int, const double*, const double*, double*) __attribute__((alias("vdsub")));
DAXO_API void ZamVmlVsMulLa(int, const float*, const float*, float*) __attribute__((alias("vsmul")));
DAXO_API void ZamVmlVdMulLa(int, const double*, const double*, double*) __attribute__((alias("vdmul")));
DAXO_API void ZamVmlVsDivLa(int, const float*, const float*, float*) __attribute__((alias("vsdiv")));
DAXO_API void ZamVmlVdDivLa(int, const double*, const double*, double*) __attribute__((alias("vddiv")));
DAXO_API void ZamVmlVsSqrLa(int, const float*, float*) __attribute__((alias("vssqr")));
DAXO_API void ZamVmlVdSqrLa(int, const double*, double*) __attribute__((alias("vdsqr")));
}
