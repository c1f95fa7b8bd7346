// Add, subtract and multiply loops without argument checks.
//
// Each result is one IEEE operation rounded to nearest, so the loops give
// exactly what a plain scalar loop gives; their shape only serves speed:
// steps of 128 bytes per array (four quarters of two 16-byte vectors) with a
// streaming level-1 prefetch (PLDL1STRM on Arm) of both sources
// 512 and 640 bytes ahead (1024 and 1152 for double), then single vectors,
// then scalars. A length of 0 or less does nothing, and a negative length
// never loops.
#include <cstdint>

#include "platform/simd.h"
#include "vml/frame.h"
#include "zam_vml.h"

namespace daxo::vml {
namespace {

struct AddOp {
  template <class T> static T apply(T x, T y) { return x + y; }
  template <class T> static daxo::simd::Vec<T> apply(daxo::simd::Vec<T> x, daxo::simd::Vec<T> y) { return daxo::simd::add(x, y); }
};
struct SubOp {
  template <class T> static T apply(T x, T y) { return x - y; }
  template <class T> static daxo::simd::Vec<T> apply(daxo::simd::Vec<T> x, daxo::simd::Vec<T> y) { return daxo::simd::sub(x, y); }
};
struct MulOp {
  template <class T> static T apply(T x, T y) { return x * y; }
  template <class T> static daxo::simd::Vec<T> apply(daxo::simd::Vec<T> x, daxo::simd::Vec<T> y) { return daxo::simd::mul(x, y); }
};

// L elements as L / lanes vectors: all loads, then all stores, so that r
// may be a or b.
template <class T, class Op, int L>
inline void lanes(const T* a, const T* b, T* r) {
  using namespace daxo::simd;
  constexpr int W = kLanes<T>, V = L / W;
  Vec<T> y[V];
  for (int v = 0; v < V; ++v) y[v] = Op::apply(load(a + v * W), load(b + v * W));
  for (int v = 0; v < V; ++v) store(r + v * W, y[v]);
}

template <class T, class Op>
void asm_loop(int n, const T* a, const T* b, T* r) {
  if (n <= 0) return;
  constexpr int W = kLanes<T>;        // elements per 16-byte vector
  constexpr int kStep = 128 / int(sizeof(T));
  constexpr int kQuarter = kStep / 4; // two vectors
  constexpr int kAhead = sizeof(T) == 4 ? 512 : 1024;
  int i = 0;
  for (int steps = n / kStep; steps > 0; --steps, i += kStep) {
    // Addresses past the arrays are only hints, so they are formed as
    // integers rather than as out-of-range pointers.
    const uintptr_t qa = reinterpret_cast<uintptr_t>(a + i);
    const uintptr_t qb = reinterpret_cast<uintptr_t>(b + i);
    daxo::simd::prefetch_stream_l1(qa + kAhead);
    daxo::simd::prefetch_stream_l1(qb + kAhead);
    lanes<T, Op, kQuarter>(a + i, b + i, r + i);
    lanes<T, Op, kQuarter>(a + i + kQuarter, b + i + kQuarter, r + i + kQuarter);
    lanes<T, Op, kQuarter>(a + i + 2 * kQuarter, b + i + 2 * kQuarter, r + i + 2 * kQuarter);
    daxo::simd::prefetch_stream_l1(qa + kAhead + 128);
    daxo::simd::prefetch_stream_l1(qb + kAhead + 128);
    lanes<T, Op, kQuarter>(a + i + 3 * kQuarter, b + i + 3 * kQuarter, r + i + 3 * kQuarter);
  }
  for (; n - i >= W; i += W) lanes<T, Op, W>(a + i, b + i, r + i);
  for (; i < n; ++i) r[i] = Op::apply(a[i], b[i]);
}

}  // namespace
}  // namespace daxo::vml

using namespace daxo::vml;

extern "C" {
DAXO_API void AsmVsAddLa(int n, const float* a, const float* b, float* r) { asm_loop<float, AddOp>(n, a, b, r); }
DAXO_API void AsmVdAddLa(int n, const double* a, const double* b, double* r) { asm_loop<double, AddOp>(n, a, b, r); }
DAXO_API void AsmVsSubLa(int n, const float* a, const float* b, float* r) { asm_loop<float, SubOp>(n, a, b, r); }
DAXO_API void AsmVdSubLa(int n, const double* a, const double* b, double* r) { asm_loop<double, SubOp>(n, a, b, r); }
DAXO_API void AsmVsMulLa(int n, const float* a, const float* b, float* r) { asm_loop<float, MulOp>(n, a, b, r); }
DAXO_API void AsmVdMulLa(int n, const double* a, const double* b, double* r) { asm_loop<double, MulOp>(n, a, b, r); }
}
