// Radix-2 butterfly: y0 = x0 + x1, y1 = x0 - x1.  No constant; the twiddle
// tables carry the direction, so both directions run this butterfly.
#pragma once

namespace stage_bfly {

struct Radix2 {
    static constexpr int radix = 2;
    template <class V>
    static void run(V* x)
    {
        const V a = x[0], t = x[1];
        x[0] = V::add(a, t);
        x[1] = V::sub(a, t);
    }
};

}  // namespace stage_bfly
