// Native operations against the portable model: loads and stores, widening
// and narrowing, permutations, complex arithmetic, estimates, conversions.
#include "check.h"

namespace plt {
namespace {

// Native and model overloads share one name, so a single generic lambda passed to check_mixed can
// build a table argument for either vector type.
template <class T> VecArray<T, 2> pair_of(Vec<T> a, Vec<T> b) { return {{a, b}}; }
template <class T> emu::VecArray<T, 2> pair_of(const emu::Vec<T>& a, const emu::Vec<T>& b) { return {{a, b}}; }
template <class T> VecArray<T, 3> triple_of(Vec<T> a, Vec<T> b, Vec<T> c) { return {{a, b, c}}; }
template <class T> emu::VecArray<T, 3> triple_of(const emu::Vec<T>& a, const emu::Vec<T>& b, const emu::Vec<T>& c) { return {{a, b, c}}; }
template <class T> VecArray<T, 4> quad_of(Vec<T> a, Vec<T> b, Vec<T> c, Vec<T> d) { return {{a, b, c, d}}; }
template <class T> emu::VecArray<T, 4> quad_of(const emu::Vec<T>& a, const emu::Vec<T>& b, const emu::Vec<T>& c, const emu::Vec<T>& d) { return {{a, b, c, d}}; }

// Empty fixture; it runs each typed test in this group once per AllLanes type.
template <class T> class NativeVsModelData : public ::testing::Test {};
TYPED_TEST_SUITE(NativeVsModelData, AllLanes);

TYPED_TEST(NativeVsModelData, LoadStore) {
  using T = TypeParam;
  // The buffers hold four vectors plus one element, so four-register loads and stores that start
  // one element in stay in bounds.
  constexpr int n = Vec<T>::lanes;
  Pool<T> pool(8);
  T src[4 * n + 1], got[4 * n + 1], want[4 * n + 1];
  // Element i is lane i % n of pool vector i / n, so src lists the pool's lanes in order.
  for (int i = 0; i < 4 * n + 1; ++i) src[i] = pool.get(i / n).lane[i % n];
  // Unaligned on purpose: one element past a 16-byte boundary.
  const T* p = src + 1;
  EXPECT_TRUE(same(load(p), emu::load(p)));
  EXPECT_TRUE(same(load_lo(p), emu::load_lo(p)));
  EXPECT_TRUE(same(daxo::simd::dup(p[2]), emu::dup(p[2])));
  EXPECT_TRUE(same(zero<T>(), emu::zero<T>()));
  EXPECT_TRUE(same(dup_lane<1>(load(p)), emu::dup_lane<1>(emu::load(p))));
  // Lanes 0 and n - 1 check both ends of the lane index range.
  EXPECT_TRUE(same_scalar(get_lane<0>(load(p)), emu::get_lane<0>(emu::load(p))));
  EXPECT_TRUE(same_scalar(get_lane<n - 1>(load(p)), emu::get_lane<n - 1>(emu::load(p))));
  EXPECT_TRUE(same(set_lane<0>(load(p), p[5]), emu::set_lane<0>(emu::load(p), p[5])));
  EXPECT_TRUE(same(set_lane<1>(load(p), p[5]), emu::set_lane<1>(emu::load(p), p[5])));
  // Native multi-register results are converted with to_emu and compared register by register with
  // the model's arrays.
  EXPECT_TRUE(same_any(to_emu(load2(p)), emu::load2(p)));
  EXPECT_TRUE(same_any(to_emu(load3(p)), emu::load3(p)));
  EXPECT_TRUE(same_any(to_emu(load4(p)), emu::load4(p)));
  EXPECT_TRUE(same_any(to_emu(load_pair(p)), emu::load_pair(p)));
  EXPECT_TRUE(same_any(to_emu(load_lo_pair(p)), emu::load_lo_pair(p)));
  // The two halves of a 64-bit pair are the 16 bytes at p, each high half zero.
  const Vec2<T> lo_pair = load_lo_pair(p);
  EXPECT_TRUE(same(to_emu(combine(lo_pair.v[0], lo_pair.v[1])), emu::load(p)));
  EXPECT_TRUE(same(to_emu(get_high(lo_pair.v[0])), emu::zero<T>()));
  EXPECT_TRUE(same(to_emu(get_high(lo_pair.v[1])), emu::zero<T>()));
  // len runs from 0 to n inclusive, which covers the empty and the full case. Both buffers start
  // as the same 0x5a pattern, so memcmp also catches any write past len.
  for (int len = 0; len <= n; ++len) {
    EXPECT_TRUE(same(load_partial(p, len), emu::load_partial(p, len))) << len;
    std::memset(got, 0x5a, sizeof got);
    std::memset(want, 0x5a, sizeof want);
    store_partial(got, load(p), len);
    emu::store_partial(want, emu::load(p), len);
    EXPECT_EQ(std::memcmp(got, want, sizeof got), 0) << "store_partial " << len;
  }
  // Each side writes one element into its own buffer after the same fill. The whole buffers are
  // then compared, so bytes before and after the written range must match as well.
  auto stores = [&](auto native_store, auto model_store) {
    std::memset(got, 0x5a, sizeof got);
    std::memset(want, 0x5a, sizeof want);
    native_store(got + 1);
    model_store(want + 1);
    return std::memcmp(got, want, sizeof got) == 0;
  };
  EXPECT_TRUE(stores([&](T* d) { store(d, load(p)); }, [&](T* d) { emu::store(d, emu::load(p)); }));
  EXPECT_TRUE(stores([&](T* d) { store_lo(d, load(p)); }, [&](T* d) { emu::store_lo(d, emu::load(p)); }));
  // The de-interleaving loads feed straight into the matching stores, so each pair is checked on
  // the same source data on both sides.
  EXPECT_TRUE(stores([&](T* d) { store2(d, load2(p)); }, [&](T* d) { emu::store2(d, emu::load2(p)); }));
  EXPECT_TRUE(stores([&](T* d) { store3(d, load3(p)); }, [&](T* d) { emu::store3(d, emu::load3(p)); }));
  EXPECT_TRUE(stores([&](T* d) { store4(d, load4(p)); }, [&](T* d) { emu::store4(d, emu::load4(p)); }));
  // The pair stores take two separate vectors: the one at p and the one n elements after it.
  EXPECT_TRUE(stores([&](T* d) { store_pair(d, load(p), load(p + n)); },
                     [&](T* d) { emu::store_pair(d, emu::load(p), emu::load(p + n)); }));
  EXPECT_TRUE(stores([&](T* d) { store_lo_pair(d, load(p), load(p + n)); },
                     [&](T* d) { emu::store_lo_pair(d, emu::load(p), emu::load(p + n)); }));
  // The streaming pair store at an unaligned and at a 16-byte aligned address.
  EXPECT_TRUE(stores([&](T* d) { store_pair_stream(d, load(p), load(p + n)); stream_fence(); },
                     [&](T* d) { emu::store(d, emu::load(p)); emu::store(d + n, emu::load(p + n)); }));
  // aligned is three vectors long. Only the first two are written and compared, and stream_fence
  // is called before the read, as in the unaligned case.
  alignas(16) T aligned[2 * n + n];
  std::memset(aligned, 0x5a, sizeof aligned);
  store_pair_stream(aligned, load(p), load(p + n));
  stream_fence();
  // 2 * 16 bytes are exactly the two stored vectors; the trailing n elements are not compared.
  EXPECT_EQ(std::memcmp(aligned, p, 2 * 16), 0) << "store_pair_stream aligned";
  // The de-interleaving loads followed by the interleaving stores are the identity.
  EXPECT_TRUE(stores([&](T* d) { store3(d, load3(p)); }, [&](T* d) { std::memcpy(d, p, 3 * 16); }));
  // The top-byte loads and the banked stores are checked only for double lanes.
  if constexpr (std::is_same_v<T, double>) {
    // LD4 of two arrays (here overlapping) with their top bytes, and ST4
    // from every register quad: the values and the advanced pointers.
    const T *a = p, *b = src, *ma = p, *mb = src;
    // The four pointers are passed so that the calls can move them. Native and model calls get
    // separate copies that start equal.
    const Load4Top<T> got = load4_top(a, b);
    const emu::Load4Top<T> want = emu::load4_top(ma, mb);
    EXPECT_TRUE(same_any(to_emu(got.x), want.x));
    EXPECT_TRUE(same_any(to_emu(got.y), want.y));
    EXPECT_TRUE(same(to_emu(got.top), want.top));
    // Each pointer must move by 8 doubles, four 2-lane registers, and the model's pointers must
    // end where the native ones do.
    EXPECT_TRUE(a == p + 8 && b == src + 8 && ma == a && mb == b);
    EXPECT_TRUE(same(to_emu(top_bytes(load4(p), load4(src))), emu::top_bytes(emu::load4(p), emu::load4(src))));
    // Checks store4_next for one compile-time bank B. Each side must leave its pointer exactly 8
    // elements past where it started.
    auto store_next = [&]<int B>(std::integral_constant<int, B>) {
      EXPECT_TRUE(stores([&](T* d) { T* q = d; store4_next<B>(q, load4(p)); EXPECT_EQ(q, d + 8); },
                         [&](T* d) { T* q = d; emu::store4_next<B>(q, emu::load4(p)); EXPECT_EQ(q, d + 8); }))
          << "bank " << B;
    };
    // The fold expands store_next for B = 0 through 7.
    [&]<int... B>(std::integer_sequence<int, B...>) { (store_next(std::integral_constant<int, B>{}), ...); }(std::make_integer_sequence<int, 8>{});
    Vec<T> v = load(p);
    // v must equal the vector loaded from p after it has passed through materialize.
    materialize(v);
    EXPECT_TRUE(same(to_emu(v), emu::load(p)));
  }
}

// Top bytes in their order (byte 2 j + l: lane l of register j, x then y)
// from values of known sign and exponent.
TEST(NativeVsModel, TopBytesOrder) {
  Vec4<double> x, y;
  std::uint8_t want[16];
  for (int j = 0; j < 8; ++j)
    for (int l = 0; l < 2; ++l) {
      // For k = 5, e = 80 - 1023, so the biased exponent is 80 = 0b00001010000 and its top seven
      // bits give 5. For k = 0 the value is subnormal, its exponent field is 0 and so is its top
      // byte apart from the sign.
      const int k = 2 * j + l, e = 16 * k - 1023;  // biased exponent 16 k: top seven bits k
      const double v = std::ldexp(l ? -1.5 : 1.5, e);
      // Lane 1 carries the negative value, so its expected byte also has the sign bit set, for
      // example 0x85 for k = 5.
      want[k] = std::uint8_t((l ? 0x80 : 0) | k);
      // Registers 0 to 3 go to x and registers 4 to 7 go to y.
      Vec<double>& r = j < 4 ? x.v[j] : y.v[j - 4];
      // Lane 0 is written into a fresh zero vector and lane 1 into that result, so both lanes of r
      // are set before top_bytes reads them.
      r = l ? set_lane<1>(r, v) : set_lane<0>(daxo::simd::dup(0.0), v);
    }
  const emu::Vec<std::uint8_t> got = to_emu(top_bytes(x, y));
  // The bytes are compared as int so that a failure prints numbers, not characters.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(int(got.lane[i]), int(want[i])) << "byte " << i;
}

TYPED_TEST(NativeVsModelData, Permutations) {
  using T = TypeParam;
  check<T, 2>("zip1", [](auto a, auto b) { return zip1(a, b); });
  check<T, 2>("zip2", [](auto a, auto b) { return zip2(a, b); });
  check<T, 2>("uzp1", [](auto a, auto b) { return uzp1(a, b); });
  check<T, 2>("uzp2", [](auto a, auto b) { return uzp2(a, b); });
  check<T, 2>("trn1", [](auto a, auto b) { return trn1(a, b); });
  check<T, 2>("trn2", [](auto a, auto b) { return trn2(a, b); });
  check<T, 2>("ext<1>", [](auto a, auto b) { return ext<1>(a, b); });
  // Offsets 1 and lanes-1 are the smallest and the largest nonzero ext offsets.
  check<T, 2>("ext<lanes-1>", [](auto a, auto b) { return ext<Vec<T>::lanes - 1>(a, b); });
  check<T, 2>("combine", [](auto a, auto b) { return combine(a, b); });
  check<T, 1>("get_low", [](auto a) { return get_low(a); });
  check<T, 1>("get_high", [](auto a) { return get_high(a); });
  // A reversal is checked only where the lane is narrower than the reversed block, so 8-byte lanes
  // skip all three.
  if constexpr (sizeof(T) < 8) check<T, 1>("rev64", [](auto a) { return rev64(a); });
  if constexpr (sizeof(T) < 4) check<T, 1>("rev32", [](auto a) { return rev32(a); });
  // Only byte lanes get the table lookups.
  if constexpr (sizeof(T) < 2) {
    check<T, 1>("rev16", [](auto a) { return rev16(a); });
    // Indices 0..31 and 0..63: half of them out of range.
    check_mixed<T, std::uint8_t>("tbl", [](auto t, auto i) { return tbl(t, shr<3>(i)); });
    check_mixed<T, std::uint8_t>("tbl2", [](auto t, auto i) { return tbl2(pair_of(t, not_(t)), shr<2>(i)); });
    check_mixed<T, std::uint8_t>("tbl3", [](auto t, auto i) {
      return tbl3(triple_of(t, not_(t), rev64(t)), shr<1>(i));  // indices 0..127: 48..127 give 0
    });
    check_mixed<T, std::uint8_t>("tbl4", [](auto t, auto i) {
      return tbl4(quad_of(t, not_(t), rev64(t), rev32(t)), shr<1>(i));  // indices 0..127: 64..127 give 0
    });
  }
  // A round trip through a byte vector must give back the same bits.
  check<T, 1>("reinterpret", [](auto a) { return reinterpret<T>(reinterpret<std::uint8_t>(a)); });
}

TYPED_TEST(NativeVsModelData, WidenNarrow) {
  using T = TypeParam;
  // Widening is checked only from integer lanes of at most 4 bytes.
  if constexpr (is_int_v<T> && sizeof(T) <= 4) {
    check<T, 1>("widen_lo", [](auto a) { return widen_lo(a); });
    check<T, 1>("widen_hi", [](auto a) { return widen_hi(a); });
  }
  if constexpr (is_int_v<T> && sizeof(T) >= 2) {
    using N = narrow_t<T>;
    // nb is the bit width of the narrow type; for int32_t lanes it is 16. The shifts by nb are the
    // largest narrowing shifts checked.
    constexpr int nb = 4 * sizeof(T);
    check<T, 1>("narrow", [](auto a) { return narrow(a); });
    check<T, 1>("narrow_sat", [](auto a) { return narrow_sat(a); });
    // The first input is a narrow vector lo of type N and the second is a wide vector.
    check_mixed<N, T>("narrow_hi", [](auto lo, auto a) { return narrow_hi(lo, a); });
    check_mixed<N, T>("narrow_sat_hi", [](auto lo, auto a) { return narrow_sat_hi(lo, a); });
    check<T, 1>("shr_narrow<1>", [](auto a) { return shr_narrow<1>(a); });
    check<T, 1>("shr_narrow<nb>", [](auto a) { return shr_narrow<nb>(a); });
    check<T, 1>("rshr_narrow<3>", [](auto a) { return rshr_narrow<3>(a); });
    check<T, 1>("rshr_narrow<nb>", [](auto a) { return rshr_narrow<nb>(a); });
    check<T, 1>("qshr_narrow<2>", [](auto a) { return qshr_narrow<2>(a); });
    check<T, 1>("qrshr_narrow<1>", [](auto a) { return qrshr_narrow<1>(a); });
    check<T, 1>("qrshr_narrow<nb/2>", [](auto a) { return qrshr_narrow<nb / 2>(a); });
    check<T, 1>("qrshr_narrow<nb>", [](auto a) { return qrshr_narrow<nb>(a); });
    // Signed inputs are also narrowed with saturation into the unsigned narrow type U.
    if constexpr (std::is_signed_v<T>) {
      using U = std::make_unsigned_t<N>;
      check<T, 1>("narrow_sat_unsigned", [](auto a) { return narrow_sat_unsigned(a); });
      check_mixed<U, T>("narrow_sat_unsigned_hi", [](auto lo, auto a) { return narrow_sat_unsigned_hi(lo, a); });
      check<T, 1>("qshr_narrow_unsigned<3>", [](auto a) { return qshr_narrow_unsigned<3>(a); });
      check<T, 1>("qrshr_narrow_unsigned<1>", [](auto a) { return qrshr_narrow_unsigned<1>(a); });
      check<T, 1>("qrshr_narrow_unsigned<nb>", [](auto a) { return qrshr_narrow_unsigned<nb>(a); });
    }
  }
}

template <class T> class NativeVsModelFloat : public ::testing::Test {};
// Only the floating-point lane types in FloatLanes are run.
TYPED_TEST_SUITE(NativeVsModelFloat, FloatLanes);

TYPED_TEST(NativeVsModelFloat, Complex) {
  using T = TypeParam;
  check<T, 3>("fcmla<0>", [](auto c, auto a, auto b) { return fcmla<0>(c, a, b); });
  check<T, 3>("fcmla<90>", [](auto c, auto a, auto b) { return fcmla<90>(c, a, b); });
  check<T, 3>("fcmla<180>", [](auto c, auto a, auto b) { return fcmla<180>(c, a, b); });
  check<T, 3>("fcmla<270>", [](auto c, auto a, auto b) { return fcmla<270>(c, a, b); });
  check<T, 2>("fcadd<90>", [](auto a, auto b) { return fcadd<90>(a, b); });
  check<T, 2>("fcadd<270>", [](auto a, auto b) { return fcadd<270>(a, b); });
}

TYPED_TEST(NativeVsModelFloat, Estimates) {
  using T = TypeParam;
  check<T, 1>("recpe", [](auto a) { return recpe(a); });
  check<T, 1>("rsqrte", [](auto a) { return rsqrte(a); });
  check<T, 2>("recps", [](auto a, auto b) { return recps(a, b); });
  check<T, 2>("rsqrts", [](auto a, auto b) { return rsqrts(a, b); });
  // The Newton sequences the vector code uses, on estimates of real inputs.
  check<T, 1>("recpe+recps", [](auto a) { auto e = recpe(a); return mul(e, recps(a, e)); });
  // rsqrts gets a * r and r rather than a and r, and its result scales r for one refinement step.
  check<T, 1>("rsqrte+rsqrts", [](auto a) { auto r = rsqrte(a); return mul(r, rsqrts(mul(a, r), r)); });
}

TYPED_TEST(NativeVsModelFloat, Conversions) {
  using T = TypeParam;
  using S = signed_t<T>;
  using U = unsigned_t<T>;
  check<T, 1>("cvt_rn", [](auto a) { return cvt_rn(a); });
  check<T, 1>("cvt_ra", [](auto a) { return cvt_ra(a); });
  check<T, 1>("cvt_rz", [](auto a) { return cvt_rz(a); });
  check<T, 1>("cvt_rm", [](auto a) { return cvt_rm(a); });
  check<T, 1>("cvt_rp", [](auto a) { return cvt_rp(a); });
  check<T, 1>("cvt_rn unsigned", [](auto a) { return cvt_rn<U>(a); });
  check<T, 1>("cvt_rz unsigned", [](auto a) { return cvt_rz<U>(a); });
  check<T, 1>("cvt_rm unsigned", [](auto a) { return cvt_rm<U>(a); });
  // cvt_fp converts integer lanes back to T. The integer type is the input type, so T's
  // environments from envs_for are passed explicitly.
  check<S, 1>("cvt_fp", [](auto a) { return cvt_fp(a); }, envs_for<T>());
  check<U, 1>("cvt_fp unsigned", [](auto a) { return cvt_fp(a); }, envs_for<T>());
  // The fixed-point conversions are skipped for half.
  if constexpr (!std::is_same_v<T, half>) {
    check<T, 1>("cvt_rz_fixed<1>", [](auto a) { return cvt_rz_fixed<1>(a); });
    check<T, 1>("cvt_rz_fixed<16>", [](auto a) { return cvt_rz_fixed<16>(a); });
    check<S, 1>("cvt_fp_fixed<1>", [](auto a) { return cvt_fp_fixed<1>(a); }, envs_for<T>());
    check<S, 1>("cvt_fp_fixed<16>", [](auto a) { return cvt_fp_fixed<16>(a); }, envs_for<T>());
  }
  // cvt_rz_narrow takes two double inputs and is checked only for double lanes.
  if constexpr (std::is_same_v<T, double>) {
    // 2^31 - 1, 2^31, -2^31 and beyond, +-inf and NaN are in the pool
    check<T, 2>("cvt_rz_narrow", [](auto a, auto b) { return cvt_rz_narrow(a, b); });
    check<std::int32_t, 1>("cvt_fp_lo", [](auto a) { return cvt_fp_lo(a); }, envs_for<T>());
    check<std::int32_t, 1>("cvt_fp_hi", [](auto a) { return cvt_fp_hi(a); }, envs_for<T>());
  }
  // cvt_lo and cvt_hi are skipped for double; narrowing to fnarrow_t is skipped for half.
  if constexpr (!std::is_same_v<T, double>) {
    check<T, 1>("cvt_lo", [](auto a) { return cvt_lo(a); });
    check<T, 1>("cvt_hi", [](auto a) { return cvt_hi(a); });
  }
  if constexpr (!std::is_same_v<T, half>) {
    using N = fnarrow_t<T>;
    check<T, 1>("cvt_narrow", [](auto a) { return cvt_narrow(a); });
    check_mixed<N, T>("cvt_narrow_hi", [](auto lo, auto a) { return cvt_narrow_hi(lo, a); }, envs_for<T>());
    // The mode is captured by value, so each pass checks cvt_narrow under one explicit rounding
    // mode.
    for (RoundMode m : {RoundMode::nearest, RoundMode::up, RoundMode::down, RoundMode::toward_zero})
      check<T, 1>("cvt_narrow(mode)", [m](auto a) { return cvt_narrow(a, m); });
  }
  check<T, 1>("rint_n", [](auto a) { return rint_n(a); });
  check<T, 1>("rint_a", [](auto a) { return rint_a(a); });
  check<T, 1>("rint_z", [](auto a) { return rint_z(a); });
  check<T, 1>("rint_m", [](auto a) { return rint_m(a); });
  check<T, 1>("rint_p", [](auto a) { return rint_p(a); });
  check<T, 1>("rint_x", [](auto a) { return rint_x(a); });
}

// Vec256<T> (one register on x86-64, two elsewhere): every operation
// equals the 128-bit operation on each half, in every environment, and the
// loads, stores and halves move the bytes unchanged.
template <class T>
void check_vec256() {
  // kHalf is the lane count of one 128-bit half: 4 for float and 2 for double.
  constexpr int kHalf = Vec<T>::lanes;
  Pool<T> pool(kVectors);
  // Returns an AssertionResult that names the half that differs, so ASSERT_TRUE prints where the
  // mismatch is.
  const auto halves = [](Vec256<T> got, Vec<T> lo, Vec<T> hi) {
    if (auto r = same(low_half(got), to_emu(lo)); !r) return r << " (low half)";
    if (auto r = same(high_half(got), to_emu(hi)); !r) return r << " (high half)";
    return ::testing::AssertionSuccess();
  };
  // The scoped objects hold each environment's rounding mode and flush setting for the body of the
  // loop.
  for (const FpEnv& env : envs_for<T>()) {
    ScopedRoundMode rm(env.mode);
    ScopedFlushToZero fz(env.flush);
    // Pool vectors k and k + 1 form the low and high halves, so every inner vector serves as both
    // a low and a high half.
    for (int k = 0; k + 1 < pool.count(); ++k) {
      const Vec<T> a0 = from_emu(pool.get(k, 0)), a1 = from_emu(pool.get(k + 1, 0));
      const Vec<T> b0 = from_emu(pool.get(k, 1)), b1 = from_emu(pool.get(k + 1, 1));
      const Vec<T> c0 = from_emu(pool.get(k, 2)), c1 = from_emu(pool.get(k + 1, 2));
      const Vec256<T> a = join(a0, a1), b = join(b0, b1), c = join(c0, c1);
      // ctx is a lambda, so the message is built only when an assertion streams it after a
      // failure.
      const auto ctx = [&] { return ::testing::Message() << "vector " << k << ", mode " << int(env.mode) << ", flush " << env.flush; };
      ASSERT_TRUE(halves(a, a0, a1)) << "join " << ctx();
      ASSERT_TRUE(halves(add(a, b), add(a0, b0), add(a1, b1))) << "add " << ctx();
      ASSERT_TRUE(halves(sub(a, b), sub(a0, b0), sub(a1, b1))) << "sub " << ctx();
      ASSERT_TRUE(halves(mul(a, b), mul(a0, b0), mul(a1, b1))) << "mul " << ctx();
      ASSERT_TRUE(halves(fmla(c, a, b), fmla(c0, a0, b0), fmla(c1, a1, b1))) << "fmla " << ctx();
      ASSERT_TRUE(halves(fmls(c, a, b), fmls(c0, a0, b0), fmls(c1, a1, b1))) << "fmls " << ctx();
      ASSERT_TRUE(halves(dup_lane<0>(a), dup_lane<0>(a0), dup_lane<0>(a1))) << "dup_lane<0> " << ctx();
      ASSERT_TRUE(halves(dup_lane<1>(a), dup_lane<1>(a0), dup_lane<1>(a1))) << "dup_lane<1> " << ctx();
      // Float halves have four lanes, so lanes 2 and 3 get their own checks.
      if constexpr (kHalf == 4) {
        ASSERT_TRUE(halves(dup_lane<2>(a), dup_lane<2>(a0), dup_lane<2>(a1))) << "dup_lane<2> " << ctx();
        ASSERT_TRUE(halves(dup_lane<3>(a), dup_lane<3>(a0), dup_lane<3>(a1))) << "dup_lane<3> " << ctx();
      }
      ASSERT_TRUE(halves(fcmla<0>(c, a, b), fcmla<0>(c0, a0, b0), fcmla<0>(c1, a1, b1))) << "fcmla<0> " << ctx();
      ASSERT_TRUE(halves(fcmla<90>(c, a, b), fcmla<90>(c0, a0, b0), fcmla<90>(c1, a1, b1))) << "fcmla<90> " << ctx();
      ASSERT_TRUE(halves(fcmla<180>(c, a, b), fcmla<180>(c0, a0, b0), fcmla<180>(c1, a1, b1))) << "fcmla<180> " << ctx();
      ASSERT_TRUE(halves(fcmla<270>(c, a, b), fcmla<270>(c0, a0, b0), fcmla<270>(c1, a1, b1))) << "fcmla<270> " << ctx();
      ASSERT_TRUE(halves(fcadd<90>(a, b), fcadd<90>(a0, b0), fcadd<90>(a1, b1))) << "fcadd<90> " << ctx();
      ASSERT_TRUE(halves(fcadd<270>(a, b), fcadd<270>(a0, b0), fcadd<270>(a1, b1))) << "fcadd<270> " << ctx();
      ASSERT_TRUE(halves(combine(a, b), combine(a0, b0), combine(a1, b1))) << "combine " << ctx();
      // combine_high of the 256-bit vectors must equal, in each half, combine of the high 64 bits
      // of that half's inputs.
      ASSERT_TRUE(halves(combine_high(a, b), combine(get_high(a0), get_high(b0)), combine(get_high(a1), get_high(b1))))
          << "combine_high " << ctx();
      // Taking lane k % kHalf makes the broadcast value move across the lanes of the fourth pool
      // operand.
      const T x = pool.get(k, 3).lane[k % kHalf];
      ASSERT_TRUE(halves(dup256(x), daxo::simd::dup(x), daxo::simd::dup(x))) << "dup256 " << ctx();
    }
  }
  // Unaligned on purpose: one element past a 16-byte boundary.
  constexpr int n = 2 * kHalf;
  // got has one sentinel element before and one after the n elements that store256 writes.
  T src[n + 1], got[n + 2];
  for (int i = 0; i <= n; ++i) src[i] = pool.get(i).lane[1];
  // T(-1) is the sentinel value in both float and double.
  for (T& g : got) g = T(-1);
  const Vec256<T> v = load256(src + 1);
  EXPECT_TRUE(halves(v, load(src + 1), load(src + 1 + kHalf)));
  store256(got + 1, v);
  // Both sentinels must be unchanged, so store256 wrote exactly n elements.
  EXPECT_TRUE(same_scalar(got[0], T(-1)) && same_scalar(got[n + 1], T(-1)));
  for (int i = 1; i <= n; ++i) EXPECT_TRUE(same_scalar(got[i], src[i])) << i;
  // The 64 bits at src + 1 in every 64-bit place.
  const Vec<T> pair = load_lo(src + 1);
  // Both halves must hold the 64-bit pair in each of their two 64-bit places.
  EXPECT_TRUE(halves(load256_dup64(src + 1), combine(pair, pair), combine(pair, pair)));
}

// The same checks run for double and for float halves.
TEST(Vec256Double, OperationsAreTheHalvesOperations) { check_vec256<double>(); }
TEST(Vec256Float, OperationsAreTheHalvesOperations) { check_vec256<float>(); }
// Vec256<uint16_t> (one register on x86-64, two elsewhere): the wrapping
// arithmetic and the widening of bytes are the 128-bit operations on each half.
TEST(Vec256Uint16, OperationsAreTheHalvesOperations) {
  using T = std::uint16_t;
  // The byte pool supplies the inputs for widen256.
  Pool<T> pool(kVectors);
  Pool<std::uint8_t> bytes(kVectors);
  const auto halves = [](Vec256<T> got, Vec<T> lo, Vec<T> hi) {
    if (auto r = same(low_half(got), to_emu(lo)); !r) return r << " (low half)";
    if (auto r = same(high_half(got), to_emu(hi)); !r) return r << " (high half)";
    return ::testing::AssertionSuccess();
  };
  // As in check_vec256, pool vectors k and k + 1 form the two halves.
  for (int k = 0; k + 1 < pool.count(); ++k) {
    const Vec<T> a0 = from_emu(pool.get(k, 0)), a1 = from_emu(pool.get(k + 1, 0));
    const Vec<T> b0 = from_emu(pool.get(k, 1)), b1 = from_emu(pool.get(k + 1, 1));
    const Vec256<T> a = join(a0, a1), b = join(b0, b1);
    ASSERT_TRUE(halves(a, a0, a1)) << "join " << k;
    ASSERT_TRUE(halves(add(a, b), add(a0, b0), add(a1, b1))) << "add " << k;
    ASSERT_TRUE(halves(sub(a, b), sub(a0, b0), sub(a1, b1))) << "sub " << k;
    ASSERT_TRUE(halves(mul(a, b), mul(a0, b0), mul(a1, b1))) << "mul " << k;
    // A 128-bit half holds 8 uint16_t lanes, hence k % 8.
    const T x = pool.get(k, 2).lane[k % 8];
    ASSERT_TRUE(halves(dup256(x), daxo::simd::dup(x), daxo::simd::dup(x))) << "dup256 " << k;
    // k % bytes.count() keeps the index within the byte pool.
    const Vec<std::uint8_t> v = from_emu(bytes.get(k % bytes.count()));
    // widen256 of 16 bytes must equal widen_lo as its low half and widen_hi as its high half.
    ASSERT_TRUE(halves(widen256(v), widen_lo(v), widen_hi(v))) << "widen256 " << k;
  }
  // Unaligned on purpose: one element past a 16-byte boundary.
  T src[17], got[18];
  // src holds 16 elements after a one-element offset, and load(src + 9) reads the second half 8
  // elements later.
  for (int i = 0; i < 17; ++i) src[i] = pool.get(i).lane[1];
  // 0xabcd is the sentinel at got[0] and got[17].
  for (T& g : got) g = 0xabcd;
  const Vec256<T> v = load256(src + 1);
  EXPECT_TRUE(halves(v, load(src + 1), load(src + 9)));
  store256(got + 1, v);
  EXPECT_TRUE(got[0] == 0xabcd && got[17] == 0xabcd);
  for (int i = 1; i < 17; ++i) EXPECT_EQ(got[i], src[i]) << i;
}

TEST(NativeVsModelIntegerEstimates, Unsigned32) {
  // Only uint32_t lanes are checked for the integer estimates.
  check<std::uint32_t, 1>("urecpe", [](auto a) { return urecpe(a); });
  check<std::uint32_t, 1>("ursqrte", [](auto a) { return ursqrte(a); });
}

}  // namespace
}  // namespace plt
