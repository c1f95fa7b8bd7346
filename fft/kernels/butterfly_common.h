// Helpers shared by the butterflies: compile-time loops and the rotations
// whose sense depends on the direction.
#pragma once

#include <utility>

#include "fft/kernels/pool.h"

namespace stage_bfly {

// Calls f(std::integral_constant<int, i>) for i = First … Last, so that every
// index inside f is a compile-time constant.
template <int First, class Fn, int... I>
inline void static_for_impl(Fn&& f, std::integer_sequence<int, I...>)
{
    (f(std::integral_constant<int, First + I>{}), ...);
}

template <int First, int Last, class Fn>
inline void static_for(Fn&& f)
{
    if constexpr (Last >= First) static_for_impl<First>(f, std::make_integer_sequence<int, Last - First + 1>{});
}

// a + i·b forward and a - i·b backward (rot_pos), and the reverse (rot_neg),
// for the butterflies whose directions exchange their rotations.
template <bool Backward, class V>
inline V rot_pos(V a, V b)
{
    if constexpr (Backward)
        return V::add_ineg(a, b);
    else
        return V::add_ipos(a, b);
}

template <bool Backward, class V>
inline V rot_neg(V a, V b)
{
    if constexpr (Backward)
        return V::add_ipos(a, b);
    else
        return V::add_ineg(a, b);
}

}  // namespace stage_bfly
