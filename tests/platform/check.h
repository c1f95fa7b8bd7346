// Runs one operation on the native vectors and on the portable model over a
// pool of inputs and requires identical lanes. A single generic lambda serves
// both: argument-dependent lookup picks daxo::simd::op for Vec and
// daxo::simd::emu::op for emu::Vec.
#pragma once
#include "lanes.h"

namespace plt {

// Every floating-point environment the operations must agree in.
struct FpEnv {
  RoundMode mode;
  bool flush;
};
inline const FpEnv kAllEnvs[] = {{RoundMode::nearest, false}, {RoundMode::up, false}, {RoundMode::down, false},
                                 {RoundMode::toward_zero, false}, {RoundMode::nearest, true}, {RoundMode::toward_zero, true},
                                 {RoundMode::up, true}, {RoundMode::down, true}};
inline const FpEnv kDefaultEnv[] = {{RoundMode::nearest, false}};

template <class T> inline auto envs_for() {
  if constexpr (is_float_v<T>) return std::vector<FpEnv>(std::begin(kAllEnvs), std::end(kAllEnvs));
  else return std::vector<FpEnv>(std::begin(kDefaultEnv), std::end(kDefaultEnv));
}

template <class R> inline ::testing::AssertionResult same_any(const emu::Vec<R>& got, const emu::Vec<R>& want) { return same(got, want); }
template <class R> inline ::testing::AssertionResult same_any(R got, R want) { return same_scalar(got, want); }
template <class R, int K>
inline ::testing::AssertionResult same_any(const emu::VecArray<R, K>& got, const emu::VecArray<R, K>& want) {
  for (int k = 0; k < K; ++k)
    if (auto r = same(got.v[k], want.v[k]); !r) return r << " (vector " << k << ")";
  return ::testing::AssertionSuccess();
}
template <class T> inline std::string show_vec(const emu::Vec<T>& v) {
  std::string s = "[";
  for (int i = 0; i < emu::Vec<T>::lanes; ++i) s += (i ? ", " : "") + show(v.lane[i]);
  return s + "]";
}

template <class X> inline auto model_of(const X& x) {
  if constexpr (requires { to_emu(x); }) return to_emu(x);
  else return x;
}

// op(a), op(a, b) or op(a, b, c) with a, b, c of lane type T.
template <class T, int Arity, class Op>
inline void check(const char* name, Op op, std::vector<FpEnv> envs = envs_for<T>()) {
  Pool<T> pool(kVectors);
  for (const FpEnv& env : envs) {
    ScopedRoundMode rm(env.mode);
    ScopedFlushToZero fz(env.flush);
    for (int k = 0; k < pool.count(); ++k) {
      emu::Vec<T> a = pool.get(k, 0), b = pool.get(k, 1), c = pool.get(k, 2);
      ::testing::AssertionResult r = ::testing::AssertionSuccess();
      if constexpr (Arity == 1) r = same_any(model_of(op(from_emu(a))), op(a));
      if constexpr (Arity == 2) r = same_any(model_of(op(from_emu(a), from_emu(b))), op(a, b));
      if constexpr (Arity == 3) r = same_any(model_of(op(from_emu(a), from_emu(b), from_emu(c))), op(a, b, c));
      ASSERT_TRUE(r) << name << ", inputs " << show_vec(a) << " " << show_vec(b) << " " << show_vec(c) << ", vector " << k << ", mode " << int(env.mode) << ", flush " << env.flush;
    }
  }
}

// op(a, b) where a has lane type A and b lane type B (mixed-type operations).
template <class A, class B, class Op>
inline void check_mixed(const char* name, Op op, std::vector<FpEnv> envs = envs_for<A>()) {
  Pool<A> pa(kVectors);
  Pool<B> pb(kVectors, 7);
  for (const FpEnv& env : envs) {
    ScopedRoundMode rm(env.mode);
    ScopedFlushToZero fz(env.flush);
    for (int k = 0; k < std::min(pa.count(), pb.count()); ++k) {
      emu::Vec<A> a = pa.get(k, 0);
      emu::Vec<B> b = pb.get(k, 1);
      ASSERT_TRUE(same_any(model_of(op(from_emu(a), from_emu(b))), op(a, b)))
          << name << ", inputs " << show_vec(a) << " " << show_vec(b) << ", vector " << k << ", mode " << int(env.mode) << ", flush " << env.flush;
    }
  }
}

}  // namespace plt
