// Radix-6 butterfly, in one pass over the pairs (1, 5), (2, 4) and the
// self-paired input 3, with C = cos(2π/6) and S = s·sin(2π/6):
//   a = x0 + x3, b = x0 - x3, T1 = x1 + x5, U1 = x1 - x5, T2 = x2 + x4,
//   U2 = x2 - x4;  P = T1 + T2, Q = T1 - T2, V = U1 + U2, W = U1 - U2;
//   y0 = P + a, y3 = b - Q;
//   A1 = fl(b + C·Q), A2 = fl(a - C·P) (fused), B1 = fl(S·V), B2 = fl(S·W);
//   y1 = A1 + i·B1, y5 = A1 - i·B1, y2 = A2 + i·B2, y4 = A2 - i·B2.
// The directions differ only in the sign of S.
#pragma once

#include "fft/kernels/pool.h"

namespace stage_bfly {

template <bool Backward, class Pool = stage_pools::Pool<6, Backward>>
struct Radix6 {
    static constexpr int radix = 6;
    using P = Pool;
    template <class V>
    static void run(V* x)
    {
        constexpr fft_real C = P::c(1), S = P::s(1);
        const V a = V::add(x[0], x[3]), b = V::sub(x[0], x[3]);
        const V T1 = V::add(x[1], x[5]), U1 = V::sub(x[1], x[5]);
        const V T2 = V::add(x[2], x[4]), U2 = V::sub(x[2], x[4]);
        const V Pv = V::add(T1, T2), Q = V::sub(T1, T2), Vv = V::add(U1, U2), W = V::sub(U1, U2);
        x[0] = V::add(Pv, a);
        x[3] = V::sub(b, Q);
        const V A1 = V::fmac(b, C, Q), A2 = V::fmsc(a, C, Pv);
        const V B1 = V::scale(S, Vv), B2 = V::scale(S, W);
        x[1] = V::add_ipos(A1, B1);
        x[5] = V::add_ineg(A1, B1);
        x[2] = V::add_ipos(A2, B2);
        x[4] = V::add_ineg(A2, B2);
    }
};

}  // namespace stage_bfly
