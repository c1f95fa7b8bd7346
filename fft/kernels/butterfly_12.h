// Radix-12 butterfly: the symmetric direct form over the pairs (p, 12-p)
// and (0, 6), with only h = cos(π/6) and 1/2 as constants (every twelfth
// root has components 0, ±1/2, ±h or ±1).  Forward, with rot−/rot+ the
// rotations a - i·b / a + i·b:
//   a0 = x6 + x0, b0 = x0 - x6, a3 = x9 + x3, b3 = x3 - x9,
//   t_p = x_(12-p) + x_p, u_p = x_p - x_(12-p)  (p = 1, 2, 4, 5)
//   T15 = t5 + t1, T24 = t4 + t2, D24 = t2 - t4, U15 = u5 + u1, A = a3 + a0,
//   V15 = u1 - u5, B = a0 - a3, U24 = u4 + u2, V24 = u2 - u4, D15 = t1 - t5,
//   S = T15 + T24, Dd = T15 - T24, P = b0 - D24, Q = U15 - b3
//   X3 = rot−(P, Q), X9 = rot+(P, Q)
//   C1 = (b0 + h·D15) + D24/2,  S1 = (b3 + h·U24) + U15/2   (fused, h first)
//   C5 = (b0 - h·D15) + D24/2,  S5 = (b3 - h·U24) + U15/2
//   X1 = rot−(C1, S1), X11 = rot+(C1, S1), X5 = rot−(C5, S5), X7 = rot+(C5, S5)
//   R2 = h·(V15 + V24), C2 = B + Dd/2;  X2 = rot−(C2, R2), X10 = rot+(C2, R2)
//   R4 = h·(V15 - V24), C4 = A - S/2;   X4 = rot−(C4, R4), X8 = rot+(C4, R4)
//   X0 = S + A, X6 = B - Dd
// Backward: every rotation exchanged, and the sine sums of outputs 1, 5, 7
// and 11 formed through the shared W = b3 + U15/2 as W ± h·U24.
#pragma once

#include "fft/kernels/butterfly_common.h"

namespace stage_bfly {

template <bool Backward, class Pool = stage_pools::Pool<12, Backward>>
struct Radix12 {
    static constexpr int radix = 12;
    using P = Pool;
    template <class V>
    static void run(V* x)
    {
        constexpr fft_real h = P::c(1), half = P::sin(1);
        const V a0 = V::add(x[6], x[0]), b0 = V::sub(x[0], x[6]);
        const V a3 = V::add(x[9], x[3]), b3 = V::sub(x[3], x[9]);
        const V t1 = V::add(x[11], x[1]), u1 = V::sub(x[1], x[11]);
        const V t2 = V::add(x[10], x[2]), u2 = V::sub(x[2], x[10]);
        const V t4 = V::add(x[8], x[4]), u4 = V::sub(x[4], x[8]);
        const V t5 = V::add(x[7], x[5]), u5 = V::sub(x[5], x[7]);
        const V T15 = V::add(t5, t1), T24 = V::add(t4, t2), D24 = V::sub(t2, t4), U15 = V::add(u5, u1);
        const V A = V::add(a3, a0), V15 = V::sub(u1, u5), B = V::sub(a0, a3), U24 = V::add(u4, u2);
        const V V24 = V::sub(u2, u4), D15 = V::sub(t1, t5), S = V::add(T15, T24), Dd = V::sub(T15, T24);
        const V Pv = V::sub(b0, D24), Q = V::sub(U15, b3);
        x[3] = rot_neg<Backward>(Pv, Q);
        x[9] = rot_pos<Backward>(Pv, Q);
        const V C1 = V::fmac(V::fmac(b0, h, D15), half, D24);
        const V C5 = V::fmac(V::fmsc(b0, h, D15), half, D24);
        V S1, S5;
        if constexpr (Backward) {
            const V W = V::fmac(b3, half, U15);
            S1 = V::fmac(W, h, U24);
            S5 = V::fmsc(W, h, U24);
        } else {
            S1 = V::fmac(V::fmac(b3, h, U24), half, U15);
            S5 = V::fmac(V::fmsc(b3, h, U24), half, U15);
        }
        x[1] = rot_neg<Backward>(C1, S1);
        x[11] = rot_pos<Backward>(C1, S1);
        x[5] = rot_neg<Backward>(C5, S5);
        x[7] = rot_pos<Backward>(C5, S5);
        const V R2 = V::scale(h, V::add(V15, V24)), C2 = V::fmac(B, half, Dd);
        x[2] = rot_neg<Backward>(C2, R2);
        x[10] = rot_pos<Backward>(C2, R2);
        const V R4 = V::scale(h, V::sub(V15, V24)), C4 = V::fmsc(A, half, S);
        x[4] = rot_neg<Backward>(C4, R4);
        x[8] = rot_pos<Backward>(C4, R4);
        x[0] = V::add(S, A);
        x[6] = V::sub(B, Dd);
    }
};

}  // namespace stage_bfly
