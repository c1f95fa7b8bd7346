// Float-to-integer conversion with a rounding rule and saturation.
//
// The result is the exact value of the float rounded by the rule and then
// clamped to the destination range, with NaN giving 0. Values at or beyond a
// bound give the bound; inside the range |x| < 65536, so x - trunc(x) is
// exact in single precision and the halfway test sees the true fraction
// (adding 0.5 in float would lift 0.49999997 to 1). Nothing here depends on
// the processor's current rounding mode.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace daxo::image {

enum class Round { Zero, NearEven, NearAway };

template <class D, Round R>
inline D round_saturate(float x) {
    constexpr float hi = static_cast<float>(std::numeric_limits<D>::max());
    constexpr float lo = static_cast<float>(std::numeric_limits<D>::min());
    float v = x == x ? x : 0.0f;  // NaN passes neither bound test and gives 0
    v = v >= hi ? hi : v;
    v = v <= lo ? lo : v;
    const float t = std::trunc(v);
    const std::int32_t it = static_cast<std::int32_t>(t);
    if constexpr (R == Round::Zero) {
        return static_cast<D>(it);
    } else {
        const float frac = std::fabs(v - t);
        std::int32_t up;
        if constexpr (R == Round::NearAway) {
            up = static_cast<std::int32_t>(frac >= 0.5f);
        } else {
            up = static_cast<std::int32_t>(frac > 0.5f) | (static_cast<std::int32_t>(frac == 0.5f) & it);
            up &= 1;
        }
        const std::int32_t sign = v < 0.0f ? -1 : 1;
        return static_cast<D>(it + up * sign);
    }
}

}  // namespace daxo::image
