// common.h - checks and element conversions shared by the test-signal
// generators.
#pragma once

#include <cmath>
#include <cstdint>

#include "daxo_core.h"
#include "signal/common/scale.h"

namespace daxo::sig::generate {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

// The phase of the tone and triangle generators: NULL pointers give 1, a
// phase outside [0, 2 pi) (widened to double) gives 10; NaN passes.
template <class D, class P>
inline DaxoStatus check_phase(const D* dst, const P* phase) noexcept {
    if (phase == nullptr || dst == nullptr) return DAXO_STS_NULL_PTR_ERR;
    const double p = double(*phase);
    if (p < 0.0 || p >= kTwoPi) return DAXO_STS_GEN_PARAM_ERR;
    return DAXO_STS_NO_ERR;
}

// Element rules: nearest-even and saturated (NaN -> 0) for integers, or
// truncated toward zero and saturated.
template <class D>
inline D nearest(double v) noexcept {
    if constexpr (std::is_integral_v<D>) return round_sat<D>(v);
    else return D(v);
}
template <class D>
inline D truncated(double v) noexcept { return round_sat<D>(v, RoundRule::Zero); }

}  // namespace daxo::sig::generate
