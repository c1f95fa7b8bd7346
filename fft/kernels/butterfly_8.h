// Radix-8 butterfly: two 4-point transforms of the sums and differences at
// distance 4, joined by the eighth roots through c = cos(π/4) alone:
//   a04 = x0 + x4, b04 = x0 - x4, … a37 = x3 + x7, b37 = x3 - x7;
//   e0 = a04 + a26, e2 = a04 - a26, o0 = a15 + a37, o2 = a15 - a37;
//   y0 = e0 + o0, y4 = e0 - o0, y2 = e2 - i·o2, y6 = e2 + i·o2;
//   g = b15 - b37, h = b15 + b37;
//   P = fl(b04 + c·g), Q = fl(b26 + c·h), R = fl(b04 - c·g), S = fl(b26 - c·h);
//   y1 = P - i·Q, y7 = P + i·Q, y5 = R - i·S, y3 = R + i·S.
// Forward as written; backward with all six rotations exchanged.
#pragma once

#include "fft/kernels/butterfly_common.h"

namespace stage_bfly {

template <bool Backward, class Pool = stage_pools::Pool<8, Backward>>
struct Radix8 {
    static constexpr int radix = 8;
    template <class V>
    static void run(V* x)
    {
        constexpr fft_real c = Pool::c(1);
        const V a04 = V::add(x[0], x[4]), b04 = V::sub(x[0], x[4]);
        const V a15 = V::add(x[1], x[5]), b15 = V::sub(x[1], x[5]);
        const V a26 = V::add(x[2], x[6]), b26 = V::sub(x[2], x[6]);
        const V a37 = V::add(x[3], x[7]), b37 = V::sub(x[3], x[7]);
        const V e0 = V::add(a04, a26), e2 = V::sub(a04, a26);
        const V o0 = V::add(a15, a37), o2 = V::sub(a15, a37);
        x[0] = V::add(e0, o0);
        x[4] = V::sub(e0, o0);
        x[2] = rot_neg<Backward>(e2, o2);
        x[6] = rot_pos<Backward>(e2, o2);
        const V g = V::sub(b15, b37), h = V::add(b15, b37);
        const V P = V::fmac(b04, c, g), Q = V::fmac(b26, c, h);
        const V R = V::fmsc(b04, c, g), S = V::fmsc(b26, c, h);
        x[1] = rot_neg<Backward>(P, Q);
        x[7] = rot_pos<Backward>(P, Q);
        x[5] = rot_neg<Backward>(R, S);
        x[3] = rot_pos<Backward>(R, S);
    }
};

}  // namespace stage_bfly
