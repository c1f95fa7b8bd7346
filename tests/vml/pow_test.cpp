// Power against the reference model, bit for bit: random bases and exponents
// over the whole range and over the ranges the kernels compute themselves,
// every special pairing, every frame position and in-place use.
#include "tests/vml/check.h"
#include "zam_vml.h"

using namespace vmltest;
namespace M = vmlmodel;

namespace {

std::vector<float> model_vspow(const std::vector<float>& a, const std::vector<float>& b) {
  int n = int(a.size());
  std::vector<float> r(a.size());
  int end = M::vector_end(n, 4, 12, false, false);
  for (int i = 0; i < end; i += 4) M::powf_vec(&a[i], &b[i], &r[i], 4);
  for (int i = end; i < n; ++i) r[i] = std::pow(a[i], b[i]);
  return r;
}

std::vector<double> model_vdpow(const std::vector<double>& a, const std::vector<double>& b) {
  int n = int(a.size());
  std::vector<double> r(a.size());
  int end = M::vector_end(n, 2, 0, false, true);
  for (int i = 0; i < end; i += 2) M::pow_pair(&a[i], &b[i], &r[i]);
  for (int i = end; i < n; ++i) r[i] = std::pow(a[i], b[i]);
  return r;
}

TEST(VmlPow, FloatMatchesModel) { check2<float>("vspow", vspow, ZamVmlVsPowLa, model_vspow); }
TEST(VmlPow, DoubleMatchesModel) { check2<double>("vdpow", vdpow, ZamVmlVdPowLa, model_vdpow); }

}  // namespace
