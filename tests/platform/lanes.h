// Shared helpers of the processor-layer tests: value pools with the special
// cases of each lane type, and a lane-by-lane comparison in which NaN matches
// any NaN and everything else must match bit for bit.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/simd.h"

namespace plt {

using namespace daxo::simd;

// Types for which is_float_v is false never count as NaN, so same_lane compares them byte for
// byte; float types go through emu::is_nan_.
template <class T> inline bool lane_nan(T x) {
  if constexpr (is_float_v<T>) return emu::is_nan_(x);
  else return false;
}
// Builds the failure text for one lane: floats in hex-float form with their bit pattern, half
// widened through to_float to double for the same form, integers as signed decimal plus the mask_t
// bit pattern; snprintf cuts anything past the 64-byte buffer.
template <class T> inline std::string show(T x) {
  char buf[64];
  if constexpr (std::is_same_v<T, half>) std::snprintf(buf, sizeof buf, "%a (0x%04x)", double(to_float(x)), x.bits);
  else if constexpr (std::is_floating_point_v<T>) std::snprintf(buf, sizeof buf, "%a (0x%llx)", double(x), (unsigned long long)emu::bits_of(x));
  else std::snprintf(buf, sizeof buf, "%lld / 0x%llx", (long long)x, (unsigned long long)(mask_t<T>)x);
  return buf;
}
// A NaN matches only another NaN, whatever its sign or payload; every other pair must have
// identical bytes, so 0.0 and -0.0 differ here although they compare equal with ==.
template <class T> inline bool same_lane(T a, T b) {
  if (lane_nan(a) || lane_nan(b)) return lane_nan(a) && lane_nan(b);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Stops at the first mismatching lane and reports its index with both values, so later mismatches
// in the same vector are not listed.
template <class T>
inline ::testing::AssertionResult same(const emu::Vec<T>& got, const emu::Vec<T>& want) {
  for (int i = 0; i < emu::Vec<T>::lanes; ++i)
    if (!same_lane(got.lane[i], want.lane[i]))
      return ::testing::AssertionFailure() << "lane " << i << ": got " << show(got.lane[i]) << ", want " << show(want.lane[i]);
  return ::testing::AssertionSuccess();
}
// Native vectors are converted with to_emu first, so one lane loop serves both forms.
template <class T>
inline ::testing::AssertionResult same(Vec<T> got, const emu::Vec<T>& want) { return same(to_emu(got), want); }
// For single lanes taken out with get_lane, with the same NaN and bitwise rules as same_lane.
template <class T>
inline ::testing::AssertionResult same_scalar(T got, T want) {
  if (same_lane(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << show(got) << ", want " << show(want);
}

// Special values of each lane type, followed by random ones.
template <class T> inline std::vector<T> specials() {
  std::vector<T> v;
  // Half values are given as bit patterns, so signed zeros, NaN payloads and subnormals are built
  // exactly without any conversion rounding.
  if constexpr (std::is_same_v<T, half>) {
    for (std::uint16_t b : {0x0000, 0x8000, 0x0001, 0x8001, 0x03ff, 0x0400, 0x3c00, 0xbc00, 0x3800, 0x3e00, 0x4100,
                            0xc100, 0x7bff, 0xfbff, 0x7c00, 0xfc00, 0x7e00, 0x7d00, 0x3555, 0x0200, 0x5bff, 0x6400})
      v.push_back(half::from_bits(b));
  } else if constexpr (std::is_floating_point_v<T>) {
    using L = std::numeric_limits<T>;
    // Each literal is a double converted to T, so the list differs for float and double: for
    // float, entries past its range or precision round, e.g. T(0x1p-1024) becomes 0, which can
    // leave duplicate values in the list.
    T s[] = {T(0), -T(0), T(1), T(-1), T(0.5), T(-0.5), T(1.5), T(2.5), T(-2.5), T(3.5), T(0.49999997), T(1) / T(3),
             L::min(), -L::min(), L::denorm_min(), -L::denorm_min(), L::min() / 2, L::max(), -L::max(), L::infinity(),
             -L::infinity(), L::quiet_NaN(), -L::quiet_NaN(), L::signaling_NaN(), T(2147483647.0), T(2147483648.0),
             T(-2147483648.0), T(-2147483904.0), T(4294967296.0), T(9.2233720368547758e18), T(-9.2233720368547758e18),
             T(1.8446744073709552e19), T(65504), T(65520), T(0x1p-128), T(0x1p126), T(0x1p-1024), T(0x1p1022),
             T(8388608.5), T(4503599627370497.0), T(-0.0000001), T(1e30)};
    v.assign(std::begin(s), std::end(s));
  } else {
    using L = std::numeric_limits<T>;
    // Values outside T's range wrap on conversion (T(128) is -128 for int8_t, T(-1) is the maximum
    // for unsigned types), so the narrow types also get duplicates.
    T s[] = {T(0), T(1), T(2), T(3), T(-1), T(-2), L::min(), L::max(), T(L::min() + 1), T(L::max() - 1), T(L::max() / 2),
             T(L::max() / 2 + 1), T(L::min() / 2), T(7), T(8), T(15), T(16), T(31), T(127), T(128), T(255), T(-128),
             T(-129), T(32767), T(32768), T(-32768), T(65535), T(-65536)};
    v.assign(std::begin(s), std::end(s));
  }
  // The size of this list sets nspecial_ in Pool and so how many leading vectors pair specials.
  return v;
}

template <class T> inline T random_value(std::mt19937_64& g) {
  std::uint64_t r = g();
  if constexpr (std::is_same_v<T, half>) {
    // Any 16-bit pattern, so NaNs, infinities and subnormals appear at random too.
    return half::from_bits(std::uint16_t(r));
  } else if constexpr (std::is_floating_point_v<T>) {
    // Mostly moderate magnitudes (to exercise rounding), sometimes any bits.
    if (r % 4 == 0) return emu::from_bits<T>(mask_t<T>(g()));
    // The top 53 bits of a draw over 2^53 give a fraction in [0, 1), scaled by 2^-20 up to 2^19
    // since g() % 40 - 20 runs from -20 to 19; bit 1 of r picks the sign.
    double m = std::ldexp(double(g() >> 11) / 9007199254740992.0, int(g() % 40) - 20);
    return T((r & 2) ? -m : m);
  } else {
    // Integers take the first sizeof(T) bytes of the 64-bit draw's object representation.
    T x;
    std::memcpy(&x, &r, sizeof(T));
    return x;
  }
}

// A pool of inputs. The first vectors pair every special value with every
// other one (operand 0 walks the specials slowly, operand 1 quickly, operand 2
// at another stride); the rest mix specials and random values at varying
// offsets so that every lane position sees them.
template <class T> class Pool {
 public:
  // count_ rounds nspecial_ squared up to whole vectors and adds the random ones: for float, 42
  // specials and 4 lanes give 1764 / 4 = 441 pair vectors, plus 400 makes 841; vals_ is then
  // filled to random_vectors * lanes + 64 values in total, specials included.
  explicit Pool(int random_vectors, std::uint64_t seed = 1) : g_(seed) {
    vals_ = specials<T>();
    nspecial_ = vals_.size();
    count_ = int((nspecial_ * nspecial_ + Vec<T>::lanes - 1) / Vec<T>::lanes) + random_vectors;
    while (vals_.size() < std::size_t(random_vectors) * Vec<T>::lanes + 64) vals_.push_back(random_value<T>(g_));
  }
  int count() const { return count_; }
  // The result depends only on k and salt, never on g_, so repeated calls return the same vector
  // and operands built with different salts line up by k.
  emu::Vec<T> get(int k, int salt = 0) const {
    emu::Vec<T> r;
    const std::size_t s = nspecial_, n = vals_.size();
    for (int i = 0; i < emu::Vec<T>::lanes; ++i) {
      std::size_t idx = std::size_t(k) * emu::Vec<T>::lanes + std::size_t(i);
      // Inside the first s*s flat lane indices, salt 0 gives idx / s and salt 1 gives idx % s, so
      // operands 0 and 1 together visit every ordered pair of specials; with s = 42, salt 0 holds
      // vals_[0] for indices 0 to 41 while salt 1 steps through vals_[0..41].
      if (idx < s * s)
        r.lane[i] = vals_[salt == 0 ? idx / s : salt == 1 ? idx % s : (idx * 7 + 3) % s];
      else
        r.lane[i] = vals_[(idx * std::size_t(salt * 7 + 3) + std::size_t(salt) * 13) % n];
    }
    return r;
  }

 private:
  // Used only while the constructor fills vals_.
  std::mt19937_64 g_;
  // Specials first, then random values; the later vectors index over the whole list, specials
  // included.
  std::vector<T> vals_;
  // How many leading entries of vals_ are specials; the pair region has nspecial_ squared lanes.
  std::size_t nspecial_ = 0;
  int count_ = 0;
};

using AllLanes = ::testing::Types<std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t,
                                  std::int64_t, std::uint64_t, half, float, double>;
using FloatLanes = ::testing::Types<half, float, double>;
using IntLanes = ::testing::Types<std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t,
                                  std::int64_t, std::uint64_t>;

inline constexpr int kVectors = 400;  // random vectors after the special pairs

}  // namespace plt
