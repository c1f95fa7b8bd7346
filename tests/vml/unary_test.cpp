// Square root, exponential and logarithms against the reference model, bit
// for bit, over whole-range sweeps, special values and each kernel's
// interesting ranges, at every position of the loop frame and in place.
#include "tests/vml/check.h"
#include "zam_vml.h"

using namespace vmltest;
namespace M = vmlmodel;

namespace {

// Each wrapper fixes one overload of the std function, so `standard<T>` can take it as a plain
// function pointer for the scalar reference.
float sqrtf_(float x) { return std::sqrt(x); }
double sqrt_(double x) { return std::sqrt(x); }
float expf_(float x) { return std::exp(x); }
double exp_(double x) { return std::exp(x); }
float logf_(float x) { return std::log(x); }
double log_(double x) { return std::log(x); }
float log10f_(float x) { return std::log10(x); }
double log10_(double x) { return std::log10(x); }

TEST(VmlUnary, SquareRootMatchesModel) {
  // The extra inputs sit on either side of the normal/subnormal boundary and on either side of
  // 0x7e800000, which the values test treats as 2^126, past the float kernel's range; the double
  // list places the same cases at its own boundaries.
  check<float>({"vssqrt", vssqrt, ZamVmlVsSqrtLa, standard<float>(M::sqrt_vec<float>, sqrtf_),
                {M::F(0x00800000), M::F(0x007fffff), M::F(0x7e800000), M::F(0x7e7fffff), 2.0f}});
  check<double>({"vdsqrt", vdsqrt, ZamVmlVdSqrtLa, standard<double>(M::sqrt_vec<double>, sqrt_),
                 {M::D(0x0010000000000000), M::D(0x000fffffffffffff), M::D(0x7fe0000000000000),
                  M::D(0x7fdfffffffffffff), 2.0}});
}

TEST(VmlUnary, ExponentialMatchesModel) {
  // The fixed cases straddle the float exponential's limits: 88.72 is still finite and 88.73
  // overflows, -103 gives the smallest subnormal and -104 gives zero; the last one is close to 126
  // ln 2.
  std::vector<float> fx = {87.69f, 88.0f, 88.72f, 88.73f, -87.69f, -103.0f, -104.0f, -133.4f,
                           -133.5f, 133.4f, 133.5f, 100.0f, 126.0f * 0.6931472f};
  // The sweep runs past both limits, so saturated and fallback lanes land in the same blocks as
  // ordinary lanes.
  append(fx, uniform<float>(20000, -140.0f, 140.0f, 21));
  check<float>({"vsexp", vsexp, ZamVmlVsExpLa, standard<float>(M::expf_vec, expf_), fx});
  std::vector<double> dx = {704.0, -704.0, 704.0000000000001, 709.78, 710.0, -745.0, -745.2,
                            -800.0, 886.7, 887.0, -887.0};
  append(dx, uniform<double>(20000, -900.0, 900.0, 22));
  // The double exponential is compared with the model's `unary` call, using arguments of its own,
  // instead of `standard<double>`.
  check<double>({"vdexp", vdexp, ZamVmlVdExpLa,
                 [](const std::vector<double>& a) { return M::unary<double>(a, 6, false, M::exp_vec, exp_); },
                 dx});
}

TEST(VmlUnary, LogarithmsMatchModel) {
  // These are the largest finite float, the smallest subnormal, and values just below and just
  // above 2/3 and 4/3.
  std::vector<float> fx = {M::F(0x7f7fffff), M::F(0x00000001), 0.6666666f, 0.6666667f, 1.3333333f,
                           1.3333334f};
  append(fx, uniform<float>(20000, 0.5f, 2.0f, 31));
  check<float>({"vsln", vsln, ZamVmlVsLnLa, standard<float>(M::lnf_vec, logf_), fx});
  // The natural and base-10 logarithms share one input list, so both kernels see the same boundary
  // and sweep values.
  check<float>({"vslog10", vslog10, ZamVmlVsLog10La, standard<float>(M::log10f_vec, log10f_), fx});
  // 0.70509 and 0.70508 lie on either side of the table's lower edge, and the powers of ten check
  // exact base-10 results.
  std::vector<double> dx = {0.70509, 0.70508, 1.0, 10.0, 100.0, 1000.0, M::D(0x7fefffffffffffff)};
  append(dx, uniform<double>(20000, 0.6, 1.6, 32));
  check<double>({"vdln", vdln, ZamVmlVdLnLa, standard<double>(M::ln_vec, log_), dx});
  check<double>({"vdlog10", vdlog10, ZamVmlVdLog10La, standard<double>(M::log10_vec, log10_), dx});
}

// One flagged lane changes only that lane: the other fifteen keep the
// vector results they have in a block without it.
TEST(VmlUnary, FlaggedLaneLeavesItsNeighboursAlone) {
  // First a block with every lane in the domain is run, then the same block with lane 6 set to -1,
  // where the logarithm is NaN.
  std::vector<float> a = uniform<float>(16, 0.5f, 3.0f, 41), clean(16), mixed(16);
  vsln(16, a.data(), clean.data());
  a[6] = -1.0f;
  vsln(16, a.data(), mixed.data());
  // The other lanes are compared bit for bit, and the failing index is printed.
  for (int j = 0; j < 16; ++j) {
    if (j == 6) EXPECT_TRUE(std::isnan(mixed[j]));
    else EXPECT_EQ(bits(mixed[j]), bits(clean[j])) << j;
  }
}

}  // namespace
