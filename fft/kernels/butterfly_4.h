// Radix-4 butterfly, no constants:
//   a = x0 + x2, b = x0 - x2, g = x1 + x3, h = x1 - x3;
//   y0 = a + g, y2 = a - g;
//   forward  y1 = b - i·h, y3 = b + i·h;  backward the rotations exchanged.
#pragma once

#include "fft/kernels/butterfly_common.h"

namespace stage_bfly {

template <bool Backward>
struct Radix4 {
    static constexpr int radix = 4;
    template <class V>
    static void run(V* x)
    {
        const V a = V::add(x[0], x[2]), b = V::sub(x[0], x[2]);
        const V g = V::add(x[1], x[3]), h = V::sub(x[1], x[3]);
        x[0] = V::add(a, g);
        x[2] = V::sub(a, g);
        x[1] = rot_neg<Backward>(b, h);
        x[3] = rot_pos<Backward>(b, h);
    }
};

}  // namespace stage_bfly
