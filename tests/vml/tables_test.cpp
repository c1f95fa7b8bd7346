// The exported constant tables against their defining rules (computed here
// in long double) and against the entries quoted for them.
#include <cmath>
#include <initializer_list>

#include "tests/vml/common.h"
#include "vml/tables.h"

using namespace vmltest;

namespace {

// Returns the raw bit pattern, so comparisons catch a wrong last bit or a sign of zero. The float
// overload gives 32 bits, which widen with zero high bits into the uint64_t fields of the Row
// structs below.
uint64_t b(double x) { return bits(x); }
uint32_t b(float x) { return bits(x); }

// Long double has 64 significant bits, so rounding it to double is the
// correctly rounded value except in cases far rarer than these tables.
uint64_t nearest(long double v) { return bits(double(v) + 0.0); }  // +0, not -0

// Quoted entries of a logarithm table: the bits of invc and logc at index i.
struct QuotedEntry { int i; uint64_t invc, logc; };
// Works on any indexable table whose entries have invc and logc fields. Each failure streams the
// index i, so a mismatch names the entry.
template <class Table>
void expect_quoted(const Table& t, std::initializer_list<QuotedEntry> entries) {
  for (const QuotedEntry& r : entries) {
    EXPECT_EQ(b(t[r.i].invc), r.invc) << r.i;
    EXPECT_EQ(b(t[r.i].logc), r.logc) << r.i;
  }
}

// Each header word is compared as bits against its quoted pattern. Fields that are already
// integers, such as one_bits, index_mask, min and max, go in as they are. Float patterns widen
// into the 64-bit Row with zero high bits.
TEST(VmlTables, HeaderFields) {
  struct Row { uint64_t got, want; };
  const auto& ef = G_VML_EXPF_DATA;
  const auto& e = G_VML_EXP_DATA;
  const auto& lf = G_VML_LOGF_DATA;
  const auto& l10 = G_VML_LOG10F_DATA;
  const auto& ld = G_VML_LOG_DATA;
  const auto& pf = G_VML_POWF_DATA;
  const auto& pl = G_LIBM_POW_LOG_DATA;
  for (Row r : {Row{b(ef.shift), 0x4b400000}, Row{b(ef.inv_ln2), 0x3fb8aa3b},
                Row{b(ef.neg_ln2_hi), 0xbf317200}, Row{b(ef.neg_ln2_lo), 0xb5bfbe8e},
                Row{ef.one_bits, 0x3f800000}, Row{b(ef.bound), 0x42fc0000},
                Row{b(ef.poly[0]), 0x3c072010}, Row{b(ef.poly[4]), 0x3f7ffff6},
                Row{b(e.shift), 0x4338000000000000}, Row{e.index_mask, 255},
                Row{b(e.bound), 0x4086000000000000}, Row{b(e.inv_ln2), 0x40771547652b82fe},
                Row{b(e.neg_ln2_hi), 0xbf662e42fefa39ef}, Row{b(e.neg_ln2_lo), 0xbbfabc9e3b39803f},
                Row{b(e.poly[0]), 0x3fdfffffffffffd4}, Row{b(e.poly[2]), 0x3fa5555576a59599},
                Row{lf.min, 0x00800000}, Row{lf.max, 0x7f800000}, Row{b(lf.ln2), 0x3f317218},
                Row{b(lf.poly[0]), 0xbeffffe4}, Row{b(lf.poly[6]), 0xbe1f39be},
                Row{l10.max, 0x7f7fffff}, Row{b(l10.log10_2_hi), 0x3e9a2100},
                Row{b(l10.log10_2_lo), 0xb64af600}, Row{b(l10.poly[0]), 0x3ede5bd9},
                Row{b(l10.poly[8]), 0x3d8063b4}, Row{ld.min, 0x0010000000000000},
                Row{ld.max, 0x7ff0000000000000}, Row{b(ld.ln2), 0x3fe62e42fefa39ef},
                Row{b(ld.poly[0]), 0xbfdffffffffffff7}, Row{b(ld.poly[4]), 0xbfc554e550bd501e},
                Row{pf.off, 0x3f35d000}, Row{pf.index_mask, 31}, Row{pf.top_mask, 0xff800000},
                Row{b(pf.shift), 0x59c00000}, Row{b(pf.log_poly[0]), 0xc026ff5daa3b3d7c},
                Row{b(pf.log_poly[3]), 0x4047154764a815cb}, Row{b(pf.exp_poly[0]), 0x3ebc6af84b912394},
                Row{b(pf.exp_poly[2]), 0x3f962e42ff0c52d6}, Row{b(pl.ln2_hi), 0x3fe62e42fefa3800},
                Row{b(pl.ln2_lo), 0x3d2ef35793c76730}, Row{b(pl.poly[0]), 0xbfe0000000000000},
                Row{b(pl.poly[6]), 0x3ff0002b8b263fc3}})
    EXPECT_EQ(r.got, r.want) << std::hex << r.want;
  // Layouts: the field order and sizes are part of the exported objects.
  EXPECT_EQ(sizeof(VmlExpfData), 11 * 4u);
  // Nine 8-byte header words plus the 256-entry table that PowersOfTwo walks.
  EXPECT_EQ(sizeof(VmlExpData), (9 + 256) * 8u);
  EXPECT_EQ(sizeof(VmlLogfData), 10 * 4u);
  EXPECT_EQ(sizeof(VmlLog10fData), 13 * 4u);
  // Eight header words plus 128 entries of invc and logc, the 128 that LogReciprocals walks.
  EXPECT_EQ(sizeof(VmlLogData), (8 + 256) * 8u);
  // The 32 sixteen-byte log_table entries and the 32 eight-byte exp_table entries match the loop
  // bounds in PowersOfTwo and FloatPowerLogarithm.
  EXPECT_EQ(sizeof(VmlPowfData), 24 + 32 * 16 + 4 * 8 + 32 * 8 + 3 * 8u);
  // Nine header words plus 128 entries of four doubles (invc, pad, logc, logctail), which makes
  // 512 words.
  EXPECT_EQ(sizeof(LibmPowLogData), (9 + 512) * 8u);
}

// Each table entry is the bit pattern of 2^(j/N), minus j shifted into a fixed bit position.
// Adding that shift back must give the correctly rounded power.
TEST(VmlTables, PowersOfTwo) {
  // Example: at j = 128, 128·2^44 = 2^51, so table[128] must equal bits(2^0.5) − 2^51. The quoted
  // t[128] below pins that value exactly.
  for (int j = 0; j < 256; ++j)
    EXPECT_EQ(G_VML_EXP_DATA.table[j] + uint64_t(j) * (uint64_t(1) << 44),
              nearest(std::exp2l((long double)j / 256))) << j;
  // With 32 entries the shift is 2^47. At j = 16 this is 16·2^47 = 2^51 again, so p[16] and t[128]
  // hold the same word, as the quoted values show.
  for (int j = 0; j < 32; ++j)
    EXPECT_EQ(G_VML_POWF_DATA.exp_table[j] + uint64_t(j) * (uint64_t(1) << 47),
              nearest(std::exp2l((long double)j / 32))) << j;
  // The quoted words fix the exact bits, independent of how accurate exp2l is on the build
  // platform.
  const uint64_t* t = G_VML_EXP_DATA.table;
  EXPECT_EQ(t[0], 0x3ff0000000000000u);
  EXPECT_EQ(t[1], 0x3feffb1afa5abcbfu);
  EXPECT_EQ(t[2], 0x3feff63da9fb3335u);
  EXPECT_EQ(t[128], 0x3feea09e667f3bcdu);
  EXPECT_EQ(t[255], 0x3feff9d96b2a23d9u);
  const uint64_t* p = G_VML_POWF_DATA.exp_table;
  EXPECT_EQ(p[0], 0x3ff0000000000000u);
  EXPECT_EQ(p[1], 0x3fefd9b0d3158574u);
  EXPECT_EQ(p[16], 0x3feea09e667f3bcdu);
}

// Reads the double whose bits are off + i·2^shift, and the next step's double, as long double, and
// averages them. The result is the centre of subinterval i. With shift 45, one step is 2^-7 of the
// binade's power of two.
long double midpoint(uint64_t off, int i, int shift) {
  return ((long double)from<double>(off + uint64_t(i) * (uint64_t(1) << shift)) +
          (long double)from<double>(off + uint64_t(i + 1) * (uint64_t(1) << shift))) / 2;
}

TEST(VmlTables, LogReciprocals) {
  const auto& t = G_VML_LOG_DATA.table;
  for (int i = 0; i < 128; ++i) {
    if (i != 74 && i != 75) {
      // Entries 74 and 75 don't follow the midpoint rule. Their quoted rows give 75 an invc of
      // exactly 1 and a logc of 0.
      long double want = 1 / midpoint(0x3fe6900900000000, i, 45);
      // The reciprocals only have to be near 1/midpoint, within a relative 2^-32, not exact.
      EXPECT_LE(std::fabs(t[i].invc / want - 1), std::ldexp(1.0L, -32)) << i;
    }
    // This holds for every entry, including 74 and 75. For invc = 1, −log gives −0, and nearest
    // adds +0.0, which turns it into +0, so the quoted logc of 0 matches.
    EXPECT_EQ(b(t[i].logc), nearest(-std::log((long double)t[i].invc))) << i;
  }
  expect_quoted(t, {{0, 0x3ff6a133d0dec120, 0xbfd62fe995eb963a}, {1, 0x3ff6815f2f3e42ed, 0xbfd5d5a48dad6b67},
                    {11, 0x3ff5554d555b3fcb, 0xbfd2694a11421af9}, {19, 0x3ff47ad9e84af28f, 0xbfcf98ee587fd434},
                    {69, 0x3ff062491aee9904, 0xbf9847fe3bdead9c}, {74, 0x3ff010037d38bcc2, 0xbf6ff6fe1feb4e53},
                    {75, 0x3ff0000000000000, 0}, {76, 0x3fefc06d493cca10, 0x3f7fe91885ec8e20},
                    {107, 0x3fe9998e1480b618, 0x3fcc903161240163}, {127, 0x3fe6c162fc9cbe02, 0x3fd5d1d758e45217}});
}

// Float bits stepped by 2^18 split a binade into 32 parts of 2^-5 each. Here logc is scaled: it
// holds −32·log2(invc), correctly rounded.
TEST(VmlTables, FloatPowerLogarithm) {
  const auto& t = G_VML_POWF_DATA.log_table;
  for (int i = 0; i < 32; ++i) {
    long double lo = from<float>(uint32_t(0x3f35d000u + i * (1u << 18)));
    long double hi = from<float>(uint32_t(0x3f35d000u + (i + 1) * (1u << 18)));
    // Entries 18 and 19 are exempt from the midpoint rule. The quoted row 18 has invc exactly 1
    // and logc 0.
    if (i != 18 && i != 19) {
      EXPECT_LE(std::fabs(t[i].invc * (lo + hi) / 2 - 1), 6e-8L) << i;
    }
    EXPECT_EQ(b(t[i].logc), nearest(-32 * std::log2((long double)t[i].invc))) << i;
  }
  expect_quoted(t, {{0, 0x3ff6489890582816, 0xc02e960f97b22702}, {1, 0x3ff5cf19b35e3472, 0xc02c993406cd4db6},
                    {17, 0x3ff0441d42a93328, 0xbfe85d713190fb90}, {18, 0x3ff0000000000000, 0},
                    {19, 0x3fef1d006c855e86, 0x3ff4c1cc07312997}, {31, 0x3fe6c77f37cff2a1, 0x402f61e2a2f67f3f}});
}

// This table follows an exact rule. invc is 1/m rounded to a multiple of 1/128 when m < 1, and to
// a multiple of 1/256 otherwise. logc is −ln(invc) rounded to a multiple of 2^-43.
TEST(VmlTables, DoublePowerLogarithm) {
  const auto& t = G_LIBM_POW_LOG_DATA.table;
  for (int i = 0; i < 128; ++i) {
    long double m = midpoint(0x3fe6955500000000, i, 45);
    // Example from the quoted row 0: invc = 1.4140625 = 181/128.
    long double invc = m < 1 ? std::round(128 / m) / 128 : std::round(256 / m) / 256;
    long double ln = -std::log(invc);
    long double logc = std::round(ln * 0x1p43L) / 0x1p43L;
    EXPECT_EQ(t[i].invc, double(invc)) << i;
    // The pad field of every entry must be +0.0 or −0.0, since this compares values and not bits.
    EXPECT_EQ(t[i].pad, 0.0) << i;
    EXPECT_EQ(t[i].logc, double(logc)) << i;
    // logctail carries ln - logc; long double resolves it only to the
    // rounding error of its own logarithm (the quoted rows below pin the
    // exact values).
    EXPECT_NEAR(t[i].logctail, double(ln - logc), std::ldexp(std::fabs(ln), -60)) << i;
  }
  // Rows 63 and 64 both round 128/m to 134, so both have invc = 134/128 = 1.046875 and identical
  // logc and tail.
  struct Row { int i; double invc, logc, tail; };
  for (Row r : {Row{0, 1.4140625, -0.3464667673462145, 5.929407345889625e-15},
                Row{63, 1.046875, -0.045809536031242715, -5.148849572685811e-14},
                Row{64, 1.046875, -0.045809536031242715, -5.148849572685811e-14},
                Row{127, 0.7109375, 0.3411707574027787, -1.156568624616423e-14}}) {
    EXPECT_EQ(t[r.i].invc, r.invc) << r.i;
    EXPECT_EQ(t[r.i].logc, r.logc) << r.i;
    EXPECT_EQ(t[r.i].logctail, r.tail) << r.i;
  }
}

}  // namespace

namespace {

// The trigonometric tables: every word quoted for them, their sizes, and the
// entries with a rule (multiples of pi, arc tangents) against long double.
TEST(VmlTables, TrigonometricWords) {
  // Every word below is checked as bits against its quoted pattern. Integer fields such as masks,
  // shifts and bounds are compared directly.
  struct Row { uint64_t got, want; };
  const auto& sf = G_VML_SINCOSF_DATA;
  const auto& sd = G_VML_SINCOS_DATA;
  const auto& tf = G_VML_TANF_DATA;
  const auto& td = G_VML_TAN_DATA;
  const auto& af = G_VML_ATANF_DATA;
  const auto& a2f = G_VML_ATAN2F_DATA;
  const auto& a2 = G_VML_ATAN2_DATA;
  for (Row r : {Row{b(sf.shift), 0x4b400000}, Row{b(sf.inv_pi), 0x3ea2f983}, Row{b(sf.pi[0]), 0x40490fdb},
                Row{b(sf.pi[1]), 0xb3bbbd2e}, Row{b(sf.pi[2]), 0xa7772ced}, Row{sf.abs_mask, 0x7fffffff},
                Row{sf.parity_shift, 31}, Row{sf.bound, 0x49800000}, Row{b(sf.poly[0]), 0x362d973b},
                Row{b(sf.poly[1]), 0xb94fa175}, Row{b(sf.poly[2]), 0x3c0886fa}, Row{b(sf.poly[3]), 0xbe2aaaa4},
                Row{b(sd.shift), 0x4338000000000000}, Row{b(sd.inv_pi), 0x3fd45f306dc9c883},
                Row{b(sd.pi[0]), 0x400921fb54442d18}, Row{b(sd.pi[1]), 0x3ca1a62633145c06},
                Row{b(sd.pi[2]), 0x395c1cd129024e09}, Row{sd.abs_mask, 0x7fffffffffffffff},
                Row{sd.parity_shift, 63}, Row{sd.bound, 0x4160000000000000},
                Row{b(sd.poly[0]), 0xbd69f4a9c8b21dc9}, Row{b(sd.poly[1]), 0x3de60e88a10163f2},
                Row{b(sd.poly[2]), 0xbe5ae6361b7254e7}, Row{b(sd.poly[3]), 0x3ec71de382e8d62b},
                Row{b(sd.poly[4]), 0xbf2a01a019aeb4ff}, Row{b(sd.poly[5]), 0x3f8111111110b25e},
                Row{b(sd.poly[6]), 0xbfc55555555554c3},
                Row{b(tf.shift), 0x4b400000}, Row{b(tf.two_over_pi), 0x3f22f983}, Row{b(tf.pio2[0]), 0x3fc90fda},
                Row{b(tf.pio2[1]), 0x33a22168}, Row{b(tf.pio2[2]), 0x27c234c5}, Row{tf.abs_mask, 0x7fffffff},
                Row{b(tf.minus_one), 0xbf800000}, Row{tf.bound, 0x48800000}, Row{b(tf.poly[0]), 0x3eaaaa79},
                Row{b(tf.poly[1]), 0x3e08958e}, Row{b(tf.poly[2]), 0x3d5aede5}, Row{b(tf.poly[3]), 0x3cc71064},
                Row{b(tf.poly[4]), 0x3b5991d7}, Row{b(tf.poly[5]), 0x3c17eb82},
                Row{b(td.shift), 0x4338000000000000}, Row{b(td.two_over_pi), 0x3fe45f306dc9c883},
                Row{b(td.pio2[0]), 0x3ff921fb50000000}, Row{b(td.pio2[1]), 0x3e5110b460000000},
                Row{b(td.pio2[2]), 0x3c91a62633145c07}, Row{td.abs_mask, 0x7fffffffffffffff},
                Row{td.bound, 0x4160000000000000}, Row{b(td.p[0]), 0xc0c992d8d24f3f38},
                Row{b(td.p[1]), 0x413199eca5fc9ddd}, Row{b(td.p[2]), 0xc1711fead3299176},
                Row{b(td.q[0]), 0x40cab8a5eeb36572}, Row{b(td.q[1]), 0xc13427bc582abc96},
                Row{b(td.q[2]), 0x4177d98fc2ead8ef}, Row{b(td.q[3]), 0xc189afe03cbe5a31},
                Row{b(af.zero), 0}, Row{b(af.one), 0x3f800000}, Row{b(af.pio2), 0x3fc90fdb},
                Row{af.sign_mask, 0x80000000}, Row{b(af.poly[0]), 0xbeaaaa5d}, Row{b(af.poly[1]), 0x3e4cb9a7},
                Row{b(af.poly[2]), 0xbe116f9f}, Row{b(af.poly[3]), 0x3dd9ccf2}, Row{b(af.poly[4]), 0xbd995ffa},
                Row{b(af.poly[5]), 0x3d2e19b6}, Row{b(af.poly[6]), 0xbc82b80d}, Row{b(af.poly[7]), 0x3b390ccd},
                Row{b(a2f.pi), 0x40490fdb}, Row{b(a2f.pio2), 0x3fc90fdb}, Row{a2f.min_normal, 0x00800000},
                Row{a2f.inf, 0x7f800000}, Row{b(a2.pi), 0x400921fb54442d18}, Row{b(a2.pio2), 0x3ff921fb54442d18},
                Row{a2.bias, 0x8030000000000000}, Row{a2.bound, 0xfdd0000000000000},
                Row{a2.sign_mask, 0x8000000000000000}, Row{b(a2.zero), 0},
                Row{b(a2.poly[0]), 0xbfd55555555553c5}})
    EXPECT_EQ(r.got, r.want) << std::hex << r.want;
  // The header list above checks only poly[0] of the atan2 polynomial, so all 19 coefficients are
  // pinned here.
  const uint64_t atan2_poly[19] = {
      0xbfd55555555553c5, 0x3fc999999997b9dd, 0xbfc2492491e100bb, 0x3fbc71c704fb4f9f, 0xbfb745cfd878fee8,
      0x3fb3b1283c0ca0b1, 0xbfb11074e45f93e0, 0x3fae16a933b73622, 0xbfaacfe938e04fca, 0x3fa7e4b31d8a55ae,
      0xbfa4dee09915f638, 0x3fa14c4d24651f2e, 0xbf9a1006de22cdac, 0x3f90ff6a2a0d2286, 0xbf82399e74a75e56,
      0x3f6e5005f4c78c20, 0xbf521f657f3915da, 0x3f2b81666eb938af, 0xbef3cbf44a88555f};
  for (int i = 0; i < 19; ++i) EXPECT_EQ(b(a2.poly[i]), atan2_poly[i]) << i;
  // Each size is the sum of the fields checked above. For example, sincosf has 12 four-byte words
  // (shift, inv_pi, three pi parts, abs_mask, parity_shift, bound and four poly entries), which
  // makes 48 bytes.
  EXPECT_EQ(sizeof(VmlSincosfData), 48u);
  EXPECT_EQ(sizeof(VmlSincosData), 120u);
  EXPECT_EQ(sizeof(VmlTanfData), 56u);
  EXPECT_EQ(sizeof(VmlTanData), 112u);
  EXPECT_EQ(sizeof(VmlAtanfData), 48u);
  EXPECT_EQ(sizeof(VmlAtan2fData), 16u);
  // pi, pio2, bias, bound, sign_mask and zero, plus 19 coefficients, give 25 eight-byte words,
  // which makes 200 bytes.
  EXPECT_EQ(sizeof(VmlAtan2Data), 200u);
  // The six head words and the two 385-entry hi/lo tables take 12368 bytes, and the 80 bytes left
  // over hold pad.
  EXPECT_EQ(sizeof(LibmAtanData), 12448u);
}

// The last part of each split constant is the nearest remainder of the
// constant minus the leading parts.
TEST(VmlTables, SplitConstantsAddUp) {
  const long double pi = 3.141592653589793238462643383279502884L;
  const auto& sf = G_VML_SINCOSF_DATA;
  const auto& sd = G_VML_SINCOS_DATA;
  const auto& tf = G_VML_TANF_DATA;
  const auto& td = G_VML_TAN_DATA;
  // Single-word constants must be exactly the nearest float or double to the long double quotient.
  EXPECT_EQ(sf.inv_pi, float(1 / pi));
  EXPECT_EQ(tf.two_over_pi, float(2 / pi));
  EXPECT_EQ(sd.inv_pi, double(1 / pi));
  EXPECT_EQ(td.two_over_pi, double(2 / pi));
  // Long double knows pi to about 2^-64 of it, so the last parts are checked
  // to that (the generator computes them from 80 digits).
  EXPECT_NEAR(sf.pi[2], float(pi - sf.pi[0] - sf.pi[1]), 0x1p-62L);
  // The tolerance for pi/2 is half of the tolerance for pi, because the long double error scales
  // with the constant.
  EXPECT_NEAR(tf.pio2[2], float(pi / 2 - tf.pio2[0] - tf.pio2[1]), 0x1p-63L);
  EXPECT_NEAR(sd.pi[2], double(pi - sd.pi[0] - sd.pi[1]), 0x1p-62L);
  EXPECT_NEAR(td.pio2[2], double(pi / 2 - td.pio2[0] - td.pio2[1]), 0x1p-63L);
  // head[1] must be the remainder of pi/2 after the hex double written here.
  EXPECT_NEAR(G_LIBM_ATAN_DATA.head[1], double(pi / 2 - 0x1.921fb54442d18p+0L), 0x1p-63L);
}

TEST(VmlTables, ArcTangentTable) {
  const long double pi = 3.141592653589793238462643383279502884L;
  const LibmAtanData& t = G_LIBM_ATAN_DATA;
  const uint64_t head[6] = {0xbc4c6e2483bf3f66, 0x3c91a62633145c07, 0x3ff0000000000000,
                            0xbfd55555555538e7, 0x3fc9999987d442d7, 0xbfc2475d97497f9d};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(b(t.head[i]), head[i]) << i;
  for (int k = 0; k < 385; ++k) {
    // Builds the centre of interval k. The exponent field is 0x3f9 + k/32, the five top mantissa
    // bits are k % 32, and bit 46 adds half a step. For k = 0, c = (1 + 1/64)/64. For k = 384, c =
    // 64·(1 + 1/64) = 65, so the 385 entries span twelve binades plus one endpoint.
    double c = from<double>((uint64_t(0x3f9 + k / 32) << 52) | (uint64_t(k % 32) << 47) | (uint64_t(1) << 46));
    long double a = std::atan((long double)c);
    // hi is the nearest double; lo is the remainder to what long double resolves.
    EXPECT_EQ(b(t.table[k].hi), nearest(a)) << k;
    // lo is checked against a tolerance relative to a, because long double resolves atan only to
    // about 2^-62 of its size.
    EXPECT_NEAR(t.table[k].lo, double(a - t.table[k].hi), 0x1p-62L * a) << k;
    EXPECT_EQ(b(t.table_minus_pi[k].hi), nearest(a - pi)) << k;
    // Here a − pi can be as large as pi in magnitude, so the tolerance scales with pi.
    EXPECT_NEAR(t.table_minus_pi[k].lo, double((a - pi) - t.table_minus_pi[k].hi), 0x1p-62L * pi) << k;
  }
  EXPECT_EQ(b(t.table[0].hi), 0x3f903fa69e0a67d7u);
  EXPECT_EQ(b(t.table[0].lo), 0x3c124bc57a1e0b4cu);
  // These values agree with the rule: atan(65) − pi ≈ −1.5862 and atan(0.01587) − pi ≈ −3.1257.
  EXPECT_EQ(t.table_minus_pi[0].hi, -3.1257248448701245);
  EXPECT_EQ(t.table_minus_pi[384].hi, -1.5861797285754917);
  // Every pad word must be all zero bits, which also excludes −0.
  for (double z : t.pad) EXPECT_EQ(b(z), 0u);
}

}  // namespace
