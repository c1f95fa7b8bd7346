// Scalar models shared by the morphology tests: the IEEE 754-2019 minimum
// and maximum (a NaN wins, -0 counts below +0) and an equality that takes
// any NaN for any NaN and tells zeros apart by sign.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace morph_test {

template <class T>
T ieee_pick(T a, T b, bool max) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<T>::quiet_NaN();
        if (a == 0 && b == 0) return (std::signbit(a) != max) ? a : b;
    }
    return max ? (b > a ? b : a) : (b < a ? b : a);
}

template <class T>
bool same(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
        return a == b && std::signbit(a) == std::signbit(b);
    } else {
        return a == b;
    }
}

}  // namespace morph_test
