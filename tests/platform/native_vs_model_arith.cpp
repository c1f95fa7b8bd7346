// Native operations against the portable model: arithmetic, bitwise,
// shifts and comparisons, over every lane type they are defined for.
#include "check.h"

namespace plt {
namespace {

// Empty fixture; it exists only so TYPED_TEST_SUITE can run each test body once for every lane
// type in AllLanes.
template <class T> class NativeVsModel : public ::testing::Test {};
TYPED_TEST_SUITE(NativeVsModel, AllLanes);

// is_int_v is needed here because std::is_signed_v is also true for float and double, so this
// holds only for signed integer lanes.
template <class T> inline constexpr bool is_sint = is_int_v<T> && std::is_signed_v<T>;

// Each check gets a name, the number of input vectors the generic lambda takes, and the lambda.
// Operations that exist only for some lane types sit behind if constexpr, so the body still
// compiles for every type in AllLanes.
TYPED_TEST(NativeVsModel, ElementwiseArithmetic) {
  using T = TypeParam;
  check<T, 2>("add", [](auto a, auto b) { return add(a, b); });
  check<T, 2>("sub", [](auto a, auto b) { return sub(a, b); });
  check<T, 2>("mul", [](auto a, auto b) { return mul(a, b); });
  check<T, 1>("neg", [](auto a) { return neg(a); });
  check<T, 1>("abs", [](auto a) { return abs(a); });
  check<T, 2>("min", [](auto a, auto b) { return min(a, b); });
  check<T, 2>("max", [](auto a, auto b) { return max(a, b); });
  check<T, 2>("abd", [](auto a, auto b) { return abd(a, b); });
  check<T, 2>("padd", [](auto a, auto b) { return padd(a, b); });
  check<T, 1>("addv", [](auto a) { return addv(a); });
  check<T, 1>("maxv", [](auto a) { return maxv(a); });
  check<T, 1>("minv", [](auto a) { return minv(a); });
  if constexpr (is_float_v<T>) {
    check<T, 2>("div", [](auto a, auto b) { return div(a, b); });
    check<T, 1>("sqrt", [](auto a) { return sqrt(a); });
    check<T, 3>("fmla", [](auto c, auto a, auto b) { return fmla(c, a, b); });
    check<T, 3>("fmls", [](auto c, auto a, auto b) { return fmls(c, a, b); });
    check<T, 3>("mul_add_unfused", [](auto c, auto a, auto b) { return mul_add_unfused(c, a, b); });
    check<T, 3>("mul_sub_unfused", [](auto c, auto a, auto b) { return mul_sub_unfused(c, a, b); });
    // Lane index 1 exercises the by-lane forms with a lane other than the first.
    check<T, 3>("fmla_lane<1>", [](auto c, auto a, auto b) { return fmla_lane<1>(c, a, b); });
    check<T, 3>("fmls_lane<1>", [](auto c, auto a, auto b) { return fmls_lane<1>(c, a, b); });
    check<T, 2>("mul_lane<1>", [](auto a, auto b) { return mul_lane<1>(a, b); });
    check<T, 2>("minnm", [](auto a, auto b) { return minnm(a, b); });
    check<T, 2>("maxnm", [](auto a, auto b) { return maxnm(a, b); });
  } else {
    check<T, 3>("mla", [](auto c, auto a, auto b) { return mla(c, a, b); });
    check<T, 3>("mls", [](auto c, auto a, auto b) { return mls(c, a, b); });
    check<T, 2>("adds", [](auto a, auto b) { return adds(a, b); });
    check<T, 2>("subs", [](auto a, auto b) { return subs(a, b); });
    check<T, 2>("hadd", [](auto a, auto b) { return hadd(a, b); });
    check<T, 2>("rhadd", [](auto a, auto b) { return rhadd(a, b); });
    check<T, 2>("hsub", [](auto a, auto b) { return hsub(a, b); });
  }
  // qabs and qneg run only on signed integer lanes.
  if constexpr (is_sint<T>) {
    check<T, 1>("qabs", [](auto a) { return qabs(a); });
    check<T, 1>("qneg", [](auto a) { return qneg(a); });
  }
  // mul_high is checked only for 2-byte integer lanes, and qdmulh and qrdmulh only for signed 2-
  // and 4-byte lanes.
  if constexpr (is_int_v<T> && sizeof(T) == 2) check<T, 2>("mul_high", [](auto a, auto b) { return mul_high(a, b); });
  if constexpr (is_sint<T> && (sizeof(T) == 2 || sizeof(T) == 4)) {
    check<T, 2>("qdmulh", [](auto a, auto b) { return qdmulh(a, b); });
    check<T, 2>("qrdmulh", [](auto a, auto b) { return qrdmulh(a, b); });
  }
  // Lanes of 8 bytes skip this block.
  if constexpr (is_int_v<T> && sizeof(T) <= 4) {
    check<T, 2>("mull_lo", [](auto a, auto b) { return mull_lo(a, b); });
    check<T, 2>("mull_hi", [](auto a, auto b) { return mull_hi(a, b); });
    check<T, 2>("mull_padd", [](auto a, auto b) { return mull_padd(a, b); });
    // The accumulator is built with mull_hi and swapped operands, so it already has the widened
    // type while the check still draws only two random inputs. mlal_hi and padal do the same with
    // mull_lo.
    check<T, 2>("mlal_lo", [](auto a, auto b) { return mlal_lo(mull_hi(b, a), a, b); });
    check<T, 2>("mlal_hi", [](auto a, auto b) { return mlal_hi(mull_lo(b, a), a, b); });
    check<T, 2>("padal", [](auto a, auto b) { return padal(mull_lo(b, a), a); });
  }
}

// M is the mask type for T. check_mixed uses it to pass a random mask as the first operand.
TYPED_TEST(NativeVsModel, BitwiseAndCompare) {
  using T = TypeParam;
  using M = mask_t<T>;
  check<T, 2>("and_", [](auto a, auto b) { return and_(a, b); });
  check<T, 2>("or_", [](auto a, auto b) { return or_(a, b); });
  check<T, 2>("xor_", [](auto a, auto b) { return xor_(a, b); });
  check<T, 2>("bic", [](auto a, auto b) { return bic(a, b); });
  check<T, 2>("orn", [](auto a, auto b) { return orn(a, b); });
  check<T, 1>("not_", [](auto a) { return not_(a); });
  // The select mask comes from a real comparison, so every mask lane is all ones or all zeros.
  check<T, 2>("bsl", [](auto a, auto b) { return bsl(cmgt(a, b), b, a); });
  // The second source is b rotated by one lane, so the two sources differ lane by lane under
  // arbitrary mask bits.
  check_mixed<M, T>("bsl random mask", [](auto m, auto b) { return bsl(m, b, ext<1>(b, b)); });
  check<T, 2>("cmeq", [](auto a, auto b) { return cmeq(a, b); });
  // The second argument is ignored; it only keeps the two-input form of check.
  check<T, 2>("cmeq self", [](auto a, auto) { return cmeq(a, a); });
  check<T, 2>("cmgt", [](auto a, auto b) { return cmgt(a, b); });
  check<T, 2>("cmge", [](auto a, auto b) { return cmge(a, b); });
  check<T, 2>("cmlt", [](auto a, auto b) { return cmlt(a, b); });
  check<T, 2>("cmle", [](auto a, auto b) { return cmle(a, b); });
  // cmtst runs only on integer lanes, and cage and cagt only on floating-point lanes.
  if constexpr (is_int_v<T>) check<T, 2>("cmtst", [](auto a, auto b) { return cmtst(a, b); });
  if constexpr (is_float_v<T>) {
    check<T, 2>("cage", [](auto a, auto b) { return cage(a, b); });
    check<T, 2>("cagt", [](auto a, auto b) { return cagt(a, b); });
  }
}

// Called once per count N. The guards keep each operation within the counts it accepts for a lane
// of bits bits: left shifts take 0 to bits-1 and right shifts take 1 to bits. For 8-bit lanes, N
// == 8 checks only the right shifts and N == 0 checks only the left ones.
template <class T, int N> void check_shifts_by() {
  constexpr int bits = 8 * sizeof(T);
  if constexpr (N < bits) {
    check<T, 1>("shl<n>", [](auto a) { return shl<N>(a); });
    check<T, 1>("qshl<n>", [](auto a) { return qshl<N>(a); });
  }
  if constexpr (N >= 1 && N <= bits) {
    check<T, 1>("shr<n>", [](auto a) { return shr<N>(a); });
    check<T, 1>("rshr<n>", [](auto a) { return rshr<N>(a); });
    check<T, 2>("sra<n>", [](auto c, auto a) { return sra<N>(c, a); });
  }
}

// Float lanes run an empty body.
TYPED_TEST(NativeVsModel, Shifts) {
  using T = TypeParam;
  if constexpr (is_int_v<T>) {
    constexpr int bits = 8 * sizeof(T);
    // For 16-bit lanes these counts are 0, 1, 3, 8, 15 and 16, which covers both ends of each
    // range in check_shifts_by.
    check_shifts_by<T, 0>();
    check_shifts_by<T, 1>();
    check_shifts_by<T, 3>();
    check_shifts_by<T, bits / 2>();
    check_shifts_by<T, bits - 1>();
    check_shifts_by<T, bits>();
    // Counts around the lane width in both directions, including ones only
    // the low byte of the count lane makes small.
    using S = signed_t<T>;
    emu::Vec<S> counts[4];
    // c walks from -bits-3 up to bits+3 and then restarts. For 8-bit lanes it cycles through -11
    // to 11 across all lanes of the four vectors.
    int c = -bits - 3;
    for (auto& v : counts)
      for (auto& l : v.lane) { l = S(c); c = c > bits + 2 ? -bits - 3 : c + 1; }
    // 0x101 has low byte 1 but a full value of 257. 8-bit lanes cannot hold it and use 1 instead.
    // -128 is the most negative byte.
    counts[3].lane[0] = S(sizeof(T) > 1 ? 0x101 : 1);
    counts[3].lane[1] = S(-128);
    Pool<T> pool(kVectors);
    for (int k = 0; k < pool.count(); ++k) {
      emu::Vec<T> a = pool.get(k, 0);
      // Pool vector k is paired with count vector k % 4, so successive vectors use different
      // counts.
      const emu::Vec<S>& cnt = counts[k % 4];
      ASSERT_TRUE(same(shl(from_emu(a), from_emu(cnt)), emu::shl(a, cnt))) << "shl by vector, " << k;
      ASSERT_TRUE(same(rshl(from_emu(a), from_emu(cnt)), emu::rshl(a, cnt))) << "rshl by vector, " << k;
      ASSERT_TRUE(same(qshl(from_emu(a), from_emu(cnt)), emu::qshl(a, cnt))) << "qshl by vector, " << k;
    }
  }
}

}  // namespace
}  // namespace plt
