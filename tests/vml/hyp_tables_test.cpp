// The tables of the hyperbolic functions: every quoted word, the sizes, and
// the entries that follow a rule against that rule (in long double). The
// internal tables are read through the library's objects.
#include <cmath>
#include <cstring>

#include "tests/vml/common.h"
#include "vml/hyp_tables.h"
#include "vml/tables.h"

using namespace vmltest;

namespace {

// Returns the error in units of 2^(ilogb(got) - 52), the spacing of doubles in got's binade, so
// 0.5 is exactly half an ulp and callers allow 0.5001 for the rounding of the long double
// reference. A zero got has no binade, which is why the loops below skip the entries that are
// zero.
long double ld_nearest_check(long double v, double got) {
  // |got - v| must not exceed half an ulp of got (long double keeps 11 more bits).
  return std::fabs((long double)got - v) / std::ldexp(1.0L, std::ilogb(got) - 52);
}

template <class W, class S>
void expect_words(const S& s, std::initializer_list<W> want) {
  // Fails and returns if the expected list does not cover the object exactly, so a word added to
  // or removed from the struct shows up here rather than as shifted comparisons.
  ASSERT_EQ(sizeof(S), want.size() * sizeof(W));
  W got[sizeof(S) / sizeof(W)];
  // Copying the bytes reads the struct as an array of W in field order without aliasing it.
  std::memcpy(got, &s, sizeof got);
  size_t i = 0;
  for (W w : want) {
    EXPECT_EQ(got[i], w) << "word " << i;
    ++i;
  }
}

TEST(VmlHypTables, InverseSineAndCosineWords) {
  expect_words<uint32_t>(G_VML_ASINCOSHF_DATA,
                         {0x007fffff, 0xffff0000, 0x3f800000, 0x3f2aaaab, 0x3d800000, 0x4e800000,
                          0x30800000, 0x41f80000, 0x3f317218, 0x7f800000, 0x3f000000, 0x3ec00000,
                          0x3ea00000, 0xbf000000, 0x3eaaaa94, 0xbe80058e, 0x3e4ce190, 0xbe28ad37,
                          0x3e0fcb12, 0xbe1ad9e3, 0x3e0d84ed});
  expect_words<uint64_t>(G_VML_ASINCOSH_DATA,
                         {0xffffffffff000000, 0x3ff0000000000000, 0x3ff0000000000000,
                          0x3ff3333333333333, 0x41d0000000000000, 0x3e10000000000000,
                          0x403f000000000000, 0x7ff0000000000000, 0x3fe0000000000000,
                          0x3fd8000000000000, 0x3fd4000000000000, 0x3fd1800000000000,
                          0x3fcf800000000000});
}

TEST(VmlHypTables, SineAndCosineWords) {
  expect_words<uint32_t>(G_VML_SINCOSHF_DATA,
                         {0x4b400000, 0x3fb8aa3b, 0x3f317000, 0x3805fdf4, 0x80000000, 0x3f000000,
                          0x42ae0000, 0x3f000000, 0x3e2aaa57, 0x3d2aaa72, 0x3c091461, 0x3ab6a8a3});
  // The sizes fix the layout: 2152 = 12 header words of 8 bytes + 257 table doubles
  // (t[0]..t[256]), and 2136 = 11 header words + 128 entries of two doubles (p[0]..p[127]).
  EXPECT_EQ(sizeof G_VML_COSH_DATA, 2152u);
  EXPECT_EQ(sizeof G_VML_SINH_DATA, 2136u);
  uint64_t ch[12], sh[11];
  std::memcpy(ch, &G_VML_COSH_DATA, sizeof ch);
  std::memcpy(sh, &G_VML_SINH_DATA, sizeof sh);
  const uint64_t want_ch[12] = {0x42b8000000000000, 0x3ff71547652b82fe, 0x3fe62e42fefc0000,
                                0xbdac610ca86c3899, 0x7fffffffffffffff, 0xff,
                                0x7ff0000000000000, 0x0010000000000000, 0x4086180000000000,
                                0x3fdffffffffffdbd, 0x3fc5555570813e14, 0x3fa55555cf16d299};
  const uint64_t want_sh[11] = {0x42c8000000000000, 0x3ff71547652b82fe, 0x3fe62e42fefa0000,
                                0x3d7cf79abc9e3b3a, 0x8000000000000000, 0x7f,
                                0x4086180000000000, 0x3fdffffffffffdbd, 0x3fc55555555554ad,
                                0x3fa55555cf16d299, 0x3f8111115712f425};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(ch[i], want_ch[i]) << i;
  for (int i = 0; i < 11; ++i) EXPECT_EQ(sh[i], want_sh[i]) << i;
  // Quoted entries.
  const double* t = G_VML_COSH_DATA.table;
  EXPECT_EQ(bits(t[0]), 0x3fe0000000000000u);
  EXPECT_EQ(bits(t[1]), 0x3fe00b1afa5abcbfu);
  EXPECT_EQ(bits(t[2]), 0x3fe0163da9fb3335u);
  EXPECT_EQ(bits(t[128]), 0x3fe6a09e667f3bcdu);
  EXPECT_EQ(bits(t[255]), 0x3fefe9d96b2a23d9u);
  EXPECT_EQ(bits(t[256]), 0x3ff0000000000000u);
  const VmlSinhEntry* p = G_VML_SINH_DATA.table;
  EXPECT_EQ(bits(p[0].s), 0u);
  EXPECT_EQ(bits(p[0].h), 0x3fe0000000000000u);
  EXPECT_EQ(bits(p[1].s), 0x3f762e4a19bd1e74u);
  EXPECT_EQ(bits(p[1].h), 0x3fdfd3c22b8f71f1u);
  // By the rules checked below, p[64].s = sinh(ln2/2) = sqrt(2)/4 and p[64].h = 2^(-1/2)/2 =
  // sqrt(2)/4, which is why both quoted words are equal.
  EXPECT_EQ(bits(p[64].s), 0x3fd6a09e667f3bcdu);
  EXPECT_EQ(bits(p[64].h), 0x3fd6a09e667f3bcdu);
  EXPECT_EQ(bits(p[127].s), 0x3fe7c8a35691d856u);
  EXPECT_EQ(bits(p[127].h), 0x3fd0163da9fb3335u);
  // Every entry within half an ulp of its rule.
  const long double ln2 = std::log(2.0L);
  for (int j = 0; j <= 256; ++j)
    EXPECT_LE(ld_nearest_check(std::exp2(j / 256.0L) / 2, t[j]), 0.5001L) << j;
  // Starts at 1 because p[0].s is zero and is checked exactly above.
  for (int j = 1; j < 128; ++j) {
    EXPECT_LE(ld_nearest_check(std::sinh(j * ln2 / 128), p[j].s), 0.5001L) << j;
    EXPECT_LE(ld_nearest_check(std::exp2(-j / 128.0L) / 2, p[j].h), 0.5001L) << j;
  }
}

TEST(VmlHypTables, InverseTangentLogarithms) {
  // Entry R - 512 holds -ln(R/512) up to R = 724 and -ln(R/1024) above, so the sign flips between
  // t[212] = -ln(724/512) < 0 and t[213] = -ln(725/1024) > 0; t[0] is pinned to negative zero and
  // t[512] to positive zero.
  const double* t = daxo::vml::atanh_log_table;
  EXPECT_EQ(bits(t[0]), 0x8000000000000000u);
  EXPECT_EQ(bits(t[1]), 0xbf5ff802a9ab10e6u);
  EXPECT_EQ(t[600 - 512], -0.15860503017663857);
  EXPECT_EQ(bits(t[724 - 512]), 0xbfd62c82f2b9c795u);
  EXPECT_EQ(bits(t[725 - 512]), 0x3fd61965cdb02c1fu);
  EXPECT_EQ(t[1000 - 512], 0.023716526617316044);
  EXPECT_EQ(bits(t[1023 - 512]), 0x3f50020055655889u);
  EXPECT_EQ(bits(t[512]), 0u);
  // R = 512 and R = 1024 give the zero entries checked above, so the loop covers 513 to 1023.
  for (int R = 513; R < 1024; ++R) {
    long double v = -std::log((long double)R / (R <= 724 ? 512 : 1024));
    EXPECT_LE(ld_nearest_check(v, t[R - 512]), 0.5001L) << R;
  }
}

}  // namespace
