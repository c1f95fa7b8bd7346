// Throughput of the processor layer's hot operations (x86 fast paths and
// NEON alike): fused multiply-add, reciprocal square root with two Newton
// steps, saturating narrowing and the complex multiply-accumulate.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/simd.h"

namespace {

using namespace daxo::simd;

// kN = 4096 is a multiple of both 4 and 8, so the loops below that step by 4 lanes, or by 8 with
// two loads, cover every element with no leftover tail.
constexpr int kN = 4096;

// Values repeat every 977 elements because of i % 977, so they stay bounded for any n. For
// example, ramp(kN, 0.1f, 0.37f) gives x[976] = 0.1 + 0.37·976 ≈ 361.2, and x[977] drops back to
// 0.1, which keeps the reciprocal and rsqrt inputs positive.
std::vector<float> ramp(int n, float start, float step) {
  std::vector<float> v(n);
  for (int i = 0; i < n; ++i) v[i] = start + step * float(i % 977);
  return v;
}

void BM_fmla_f32(benchmark::State& st) {
  auto a = ramp(kN, 0.5f, 1e-3f), b = ramp(kN, 1.5f, 2e-3f);
  std::vector<float> c(kN, 0.25f);
  for (auto _ : st) {
    // c is both the accumulator that is read and the destination that is written, so each timed
    // pass starts from the previous pass's results. DoNotOptimize on c.data() keeps the stores
    // from being dropped.
    for (int i = 0; i < kN; i += 4) store(&c[i], fmla(load(&c[i]), load(&a[i]), load(&b[i])));
    benchmark::DoNotOptimize(c.data());
  }
  st.SetItemsProcessed(st.iterations() * kN);
}
BENCHMARK(BM_fmla_f32);

void BM_rsqrte_2steps_f32(benchmark::State& st) {
  auto x = ramp(kN, 0.1f, 0.37f);
  std::vector<float> y(kN);
  for (auto _ : st) {
    for (int i = 0; i < kN; i += 4) {
      Vec<float> v = load(&x[i]);
      Vec<float> r = rsqrte(v);
      // Each line is one Newton step. rsqrts(v·r, r) forms the correction factor, and multiplying
      // it into r refines the estimate from rsqrte. The second step repeats this on the refined r.
      r = mul(r, rsqrts(mul(v, r), r));
      r = mul(r, rsqrts(mul(v, r), r));
      store(&y[i], r);
    }
    benchmark::DoNotOptimize(y.data());
  }
  st.SetItemsProcessed(st.iterations() * kN);
}
BENCHMARK(BM_rsqrte_2steps_f32);

void BM_recpe_2steps_f32(benchmark::State& st) {
  auto x = ramp(kN, 0.1f, 0.37f);
  std::vector<float> y(kN);
  for (auto _ : st) {
    for (int i = 0; i < kN; i += 4) {
      Vec<float> v = load(&x[i]);
      Vec<float> e = recpe(v);
      // Same two-step refinement for the reciprocal: recps(v, e) gives the correction factor that
      // scales the recpe estimate e.
      e = mul(e, recps(v, e));
      e = mul(e, recps(v, e));
      store(&y[i], e);
    }
    benchmark::DoNotOptimize(y.data());
  }
  st.SetItemsProcessed(st.iterations() * kN);
}
BENCHMARK(BM_recpe_2steps_f32);

void BM_narrow_sat_s32_s16(benchmark::State& st) {
  std::vector<std::int32_t> x(kN);
  // 7919·i stays below 32.5 million for i < 4096, so it fits in int. The values lie in [-100000,
  // 99999], mostly outside int16 range, so the saturating narrow clamps often.
  for (int i = 0; i < kN; ++i) x[i] = (i * 7919) % 200000 - 100000;
  std::vector<std::int16_t> y(kN);
  for (auto _ : st) {
    // Each step of 8 turns two 4-lane int32 loads into one 8-lane int16 store. narrow_sat fills
    // the low half from x[i], and narrow_sat_hi appends x[i + 4] as the high half.
    for (int i = 0; i < kN; i += 8)
      store(&y[i], narrow_sat_hi(narrow_sat(load(&x[i])), load(&x[i + 4])));
    benchmark::DoNotOptimize(y.data());
  }
  st.SetItemsProcessed(st.iterations() * kN);
}
BENCHMARK(BM_narrow_sat_s32_s16);

void BM_fcmla_complex_mul_acc_f32(benchmark::State& st) {
  auto a = ramp(kN, 0.5f, 1e-3f), b = ramp(kN, -1.5f, 2e-3f);
  std::vector<float> c(kN, 0.0f);
  for (auto _ : st) {
    for (int i = 0; i < kN; i += 4) {
      Vec<float> acc = load(&c[i]), x = load(&a[i]), y = load(&b[i]);
      // Rotation 0 followed by rotation 90 adds the full complex product of the interleaved (re,
      // im) pairs in x and y into acc. c keeps accumulating across passes.
      store(&c[i], fcmla<90>(fcmla<0>(acc, x, y), x, y));
    }
    benchmark::DoNotOptimize(c.data());
  }
  // Items are counted as kN / 2 because each complex value takes two floats.
  st.SetItemsProcessed(st.iterations() * kN / 2);
}
BENCHMARK(BM_fcmla_complex_mul_acc_f32);

void BM_fcmla_complex_mul_acc_f64(benchmark::State& st) {
  std::vector<double> a(kN, 0.75), b(kN, -1.25), c(kN, 0.0);
  for (auto _ : st) {
    for (int i = 0; i < kN; i += 2) {
      Vec<double> acc = load(&c[i]), x = load(&a[i]), y = load(&b[i]);
      store(&c[i], fcmla<90>(fcmla<0>(acc, x, y), x, y));
    }
    benchmark::DoNotOptimize(c.data());
  }
  st.SetItemsProcessed(st.iterations() * kN / 2);
}
BENCHMARK(BM_fcmla_complex_mul_acc_f64);

void BM_half_narrow_f32(benchmark::State& st) {
  auto x = ramp(kN, -3.0f, 0.013f);
  std::vector<half> y(kN);
  for (auto _ : st) {
    // Same two-half pattern as the integer narrowing: two 4-float loads become one 8-element half
    // store.
    for (int i = 0; i < kN; i += 8) store(&y[i], cvt_narrow_hi(cvt_narrow(load(&x[i])), load(&x[i + 4])));
    benchmark::DoNotOptimize(y.data());
  }
  st.SetItemsProcessed(st.iterations() * kN);
}
BENCHMARK(BM_half_narrow_f32);

}  // namespace
// BENCHMARK_MAIN supplies main, which parses the benchmark flags and runs every registered
// benchmark.
BENCHMARK_MAIN();
