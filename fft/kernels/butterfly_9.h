// Radix-9 butterfly: the symmetric direct form over the pairs (p, 9-p), not
// factored into 3-point transforms; outputs 3 and 6 take a shorter form.
// With c_k = cos(2πk/9), d_k = s·sin(2πk/9), every step fused where a
// constant multiplies a term, chains evaluated left to right:
//   t_j = x_j + x_(9-j), u_j = x_j - x_(9-j)  (j = 1 … 4)
//   S = (t2 + t1) + t4, P = t3 + x0, a0 = fl(x0 + c3·t3), b0 = fl(d3·u3)
//   y0 = S + P
//   A3 = fl(P + c3·S), B3 = fl(((u1 - u2) + u4)·d3); y3 = A3 + i·B3, y6 = A3 - i·B3
//   A1 = a0 + c1·t1 + c2·t2 + c4·t4, B1 = b0 + d1·u1 + d2·u2 + d4·u4;
//     y1 = A1 + i·B1, y8 = A1 - i·B1
//   A2 = a0 + c2·t1 + c4·t2 + c1·t4, B2 = b0 - d2·u1 - d4·u2 + d1·u4;
//     y2 = A2 - i·B2, y7 = A2 + i·B2
//   A4 = a0 + c4·t1 + c1·t2 + c2·t4, B4 = b0 + d4·u1 - d1·u2 - d2·u4;
//     y4 = A4 + i·B4, y5 = A4 - i·B4
// The directions differ only in the sign of the d_k.
#pragma once

#include "fft/kernels/pool.h"

namespace stage_bfly {

template <bool Backward, class Pool = stage_pools::Pool<9, Backward>>
struct Radix9 {
    static constexpr int radix = 9;
    using P = Pool;
    template <class V>
    static void run(V* x)
    {
        constexpr fft_real c1 = P::c(1), c2 = P::c(2), c3 = P::c(3), c4 = P::c(4);
        constexpr fft_real d1 = P::s(1), d2 = P::s(2), d3 = P::s(3), d4 = P::s(4);
        const V x0 = x[0];
        const V t1 = V::add(x[1], x[8]), u1 = V::sub(x[1], x[8]);
        const V t2 = V::add(x[2], x[7]), u2 = V::sub(x[2], x[7]);
        const V t3 = V::add(x[3], x[6]), u3 = V::sub(x[3], x[6]);
        const V t4 = V::add(x[4], x[5]), u4 = V::sub(x[4], x[5]);
        const V S = V::add(V::add(t2, t1), t4);
        const V Pv = V::add(t3, x0);
        const V a0 = V::fmac(x0, c3, t3);
        const V b0 = V::scale(d3, u3);
        x[0] = V::add(S, Pv);
        const V A3 = V::fmac(Pv, c3, S);
        const V B3 = V::scale(d3, V::add(V::sub(u1, u2), u4));
        x[3] = V::add_ipos(A3, B3);
        x[6] = V::add_ineg(A3, B3);
        const V A1 = V::fmac(V::fmac(V::fmac(a0, c1, t1), c2, t2), c4, t4);
        const V B1 = V::fmac(V::fmac(V::fmac(b0, d1, u1), d2, u2), d4, u4);
        x[1] = V::add_ipos(A1, B1);
        x[8] = V::add_ineg(A1, B1);
        const V A2 = V::fmac(V::fmac(V::fmac(a0, c2, t1), c4, t2), c1, t4);
        const V B2 = V::fmac(V::fmsc(V::fmsc(b0, d2, u1), d4, u2), d1, u4);
        x[2] = V::add_ineg(A2, B2);
        x[7] = V::add_ipos(A2, B2);
        const V A4 = V::fmac(V::fmac(V::fmac(a0, c4, t1), c1, t2), c2, t4);
        const V B4 = V::fmsc(V::fmsc(V::fmac(b0, d4, u1), d1, u2), d2, u4);
        x[4] = V::add_ipos(A4, B4);
        x[5] = V::add_ineg(A4, B4);
    }
};

}  // namespace stage_bfly
