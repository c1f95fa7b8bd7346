// Radix-16 butterfly: the 4 × 4 decomposition with the internal twiddles
// and the ±i of the outer 4-point transforms folded into the real constants
// c8 = cos(π/8), s8 = sin(π/8), c4 = cos(π/4), s4 = sin(π/4) (two stored
// values: c4 multiplies differences, s4 sums).  Forward:
//   a_n = x_n + x_(n+8), b_n = x_n - x_(n+8)  (n = 0 … 7)
//   e_n = a_n + a_(n+4), d_n = a_n - a_(n+4)  (n = 0 … 3)
//   g0 = e0 + e2, h0 = e0 - e2, g1 = e1 + e3, h1 = e1 - e3;
//   X0 = g0 + g1, X8 = g0 - g1, X4 = h0 - i·h1, X12 = h0 + i·h1
//   y = d1 - d3, z = d1 + d3; P6 = d0 - c4·y, Q6 = d2 - s4·z,
//   P2 = d0 + c4·y, Q2 = d2 + s4·z (fused);
//   X6 = P6 + i·Q6, X10 = P6 - i·Q6, X2 = P2 - i·Q2, X14 = P2 + i·Q2
//   y1 = b1 - b7, z1 = b1 + b7, y3 = b3 - b5, z3 = b3 + b5, y2 = b2 - b6,
//   z2 = b2 + b6
//   r1 = fl(c8·y1) + s8·y3, r2 = fl(c8·z3) + s8·z1,
//   r3 = fl(-s8·y1) + c8·y3, r4 = fl(-s8·z3) + c8·z1       (second term fused)
//   f0 = b0 + c4·y2, f1 = b0 - c4·y2, f2 = b4 + s4·z2, f3 = b4 - s4·z2
//   P1 = f0 + r1, Q1 = f2 + r2: X1 = P1 - i·Q1, X15 = P1 + i·Q1
//   P7 = f0 - r1, Q7 = f2 - r2: X7 = P7 + i·Q7, X9 = P7 - i·Q7
//   P5 = f1 + r3, Q5 = f3 + r4: X5 = P5 - i·Q5, X11 = P5 + i·Q5
//   P3 = f1 - r3, Q3 = f3 - r4: X3 = P3 + i·Q3, X13 = P3 - i·Q3
// Backward: the same steps with every rotation exchanged.
#pragma once

#include "fft/kernels/butterfly_common.h"

namespace stage_bfly {

template <bool Backward, class Pool = stage_pools::Pool<16, Backward>>
struct Radix16 {
    static constexpr int radix = 16;
    using P = Pool;
    template <class V>
    static void run(V* x)
    {
        constexpr fft_real c8 = P::c(1), s8 = P::sin(1), c4 = P::c(2), s4 = P::sin(2);
        V a[8], b[8];
        for (int n = 0; n < 8; ++n) {
            a[n] = V::add(x[n], x[n + 8]);
            b[n] = V::sub(x[n], x[n + 8]);
        }
        const V e0 = V::add(a[0], a[4]), d0 = V::sub(a[0], a[4]);
        const V e1 = V::add(a[1], a[5]), d1 = V::sub(a[1], a[5]);
        const V e2 = V::add(a[2], a[6]), d2 = V::sub(a[2], a[6]);
        const V e3 = V::add(a[3], a[7]), d3 = V::sub(a[3], a[7]);
        const V g0 = V::add(e0, e2), h0 = V::sub(e0, e2), g1 = V::add(e1, e3), h1 = V::sub(e1, e3);
        x[0] = V::add(g0, g1);
        x[8] = V::sub(g0, g1);
        x[4] = rot_neg<Backward>(h0, h1);
        x[12] = rot_pos<Backward>(h0, h1);
        const V y = V::sub(d1, d3), z = V::add(d1, d3);
        const V P6 = V::fmsc(d0, c4, y), Q6 = V::fmsc(d2, s4, z);
        const V P2 = V::fmac(d0, c4, y), Q2 = V::fmac(d2, s4, z);
        x[6] = rot_pos<Backward>(P6, Q6);
        x[10] = rot_neg<Backward>(P6, Q6);
        x[2] = rot_neg<Backward>(P2, Q2);
        x[14] = rot_pos<Backward>(P2, Q2);
        const V y1 = V::sub(b[1], b[7]), z1 = V::add(b[1], b[7]);
        const V y3 = V::sub(b[3], b[5]), z3 = V::add(b[3], b[5]);
        const V y2 = V::sub(b[2], b[6]), z2 = V::add(b[2], b[6]);
        const V r1 = V::fmac(V::scale(c8, y1), s8, y3), r2 = V::fmac(V::scale(c8, z3), s8, z1);
        const V r3 = V::fmac(V::scale(-s8, y1), c8, y3), r4 = V::fmac(V::scale(-s8, z3), c8, z1);
        const V f0 = V::fmac(b[0], c4, y2), f1 = V::fmsc(b[0], c4, y2);
        const V f2 = V::fmac(b[4], s4, z2), f3 = V::fmsc(b[4], s4, z2);
        const V P1 = V::add(f0, r1), Q1 = V::add(f2, r2);
        x[1] = rot_neg<Backward>(P1, Q1);
        x[15] = rot_pos<Backward>(P1, Q1);
        const V P7 = V::sub(f0, r1), Q7 = V::sub(f2, r2);
        x[7] = rot_pos<Backward>(P7, Q7);
        x[9] = rot_neg<Backward>(P7, Q7);
        const V P5 = V::add(f1, r3), Q5 = V::add(f3, r4);
        x[5] = rot_neg<Backward>(P5, Q5);
        x[11] = rot_pos<Backward>(P5, Q5);
        const V P3 = V::sub(f1, r3), Q3 = V::sub(f3, r4);
        x[3] = rot_pos<Backward>(P3, Q3);
        x[13] = rot_neg<Backward>(P3, Q3);
    }
};

}  // namespace stage_bfly
