// Multiplication by a constant over the shared harness.
#include "harness.h"
#include "refs.h"

using namespace harness;
using namespace refs;

namespace {

// c times s: re = fma(c.re, s.re, -r(c.im*s.im)); the imaginary part rounds
// c.im*s.re first in 32fc and c.re*s.im first in 64fc.
Daxo32fc cmulc32_ref(Daxo32fc s, Daxo32fc c) { return {std::fma(c.re, s.re, -(c.im * s.im)), std::fma(c.re, s.im, c.im * s.re)}; }
Daxo64fc cmulc64_ref(Daxo64fc s, Daxo64fc c) { return {std::fma(c.re, s.re, -(c.im * s.im)), std::fma(c.im, s.re, c.re * s.im)}; }

// The single-precision product, then scaled by 2^-k, rounded to nearest even
// and saturated; NaN gives 0.
int16_t mulc_32f16s_ref(float s, float val, int k) {
    // The product is rounded to float first; scaling that value in double by 2^-k is exact while
    // it stays in double's range, so the only rounding left is nearbyint's.
    const float p = val * s;
    const double x = std::ldexp(double(p), -k);
    // NaN must be caught here: both comparisons below are false for NaN, so it would otherwise
    // reach nearbyint and the int16_t conversion.
    if (std::isnan(x)) return 0;
    // Saturation comes before rounding, so 32767.6 yields 32767 instead of rounding to 32768,
    // which int16_t cannot hold; infinities land here too.
    if (x >= 32767.0) return 32767;
    if (x <= -32768.0) return -32768;
    return int16_t(std::nearbyint(x));
}

// Constant rules take (source element, constant) and ConstantS rules add k. MulC_16s_I,
// MulC_64s_IS and MulC_64f64s_IS are tested in place only, the 32f16s forms out of place only, and
// MulC_Low_32f16s reuses the 32f16s rule at k = 0.
const auto kMulC = std::make_tuple(
    Constant<float, float, float>{"MulC_32f", DAXOS_MulC_32f, DAXOS_MulC_32f_I, ieee_mul},
    Constant<double, double, double>{"MulC_64f", DAXOS_MulC_64f, DAXOS_MulC_64f_I, ieee_mul},
    Constant<Daxo32fc, Daxo32fc, Daxo32fc>{"MulC_32fc", DAXOS_MulC_32fc, DAXOS_MulC_32fc_I, cmulc32_ref},
    Constant<Daxo64fc, Daxo64fc, Daxo64fc>{"MulC_64fc", DAXOS_MulC_64fc, DAXOS_MulC_64fc_I, cmulc64_ref},
    Constant<int16_t, int16_t, int16_t>{"MulC_16s_I", nullptr, DAXOS_MulC_16s_I, sat_prod<int16_t>},
    ConstantS<uint8_t, uint8_t, uint8_t>{"MulC_8u_S", DAXOS_MulC_8u_S, DAXOS_MulC_8u_IS, sc_prod<uint8_t>},
    ConstantS<uint16_t, uint16_t, uint16_t>{"MulC_16u_S", DAXOS_MulC_16u_S, DAXOS_MulC_16u_IS, sc_prod<uint16_t>},
    ConstantS<int16_t, int16_t, int16_t>{"MulC_16s_S", DAXOS_MulC_16s_S, DAXOS_MulC_16s_IS, sc_prod<int16_t>},
    ConstantS<int32_t, int32_t, int32_t>{"MulC_32s_S", DAXOS_MulC_32s_S, DAXOS_MulC_32s_IS, sc_prod53<int32_t>},
    ConstantS<Daxo16sc, Daxo16sc, Daxo16sc>{"MulC_16sc_S", DAXOS_MulC_16sc_S, DAXOS_MulC_16sc_IS, sc_cprod<Daxo16sc>},
    ConstantS<Daxo32sc, Daxo32sc, Daxo32sc>{"MulC_32sc_S", DAXOS_MulC_32sc_S, DAXOS_MulC_32sc_IS, sc_cprod<Daxo32sc>},
    ConstantS<int64_t, int64_t, int64_t>{"MulC_64s_IS", nullptr, DAXOS_MulC_64s_IS, sc_prod<int64_t>},
    ConstantS<int64_t, double, int64_t>{"MulC_64f64s_IS", nullptr, DAXOS_MulC_64f64s_IS, mul64f_exact},
    ConstantS<float, float, int16_t>{"MulC_32f16s_S", DAXOS_MulC_32f16s_S, nullptr, mulc_32f16s_ref},
    Constant<float, float, int16_t>{"MulC_Low_32f16s", DAXOS_MulC_Low_32f16s, nullptr,
                                    [](float s, float v) { return mulc_32f16s_ref(s, v, 0); }});

} // namespace

TEST(SignalMulC, MatchesModel) { run_all(kMulC); }
TEST(SignalMulC, Statuses) { check_all_errors(kMulC); }
