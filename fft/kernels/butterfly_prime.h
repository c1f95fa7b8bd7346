// The butterfly of the prime radices 3 to 37: the symmetric direct form over
// the h = (F-1)/2 input pairs (j, F-j).
//
//   t_j = x_j + x_(F-j),  u_j = x_j - x_(F-j)                    (j = 1 … h)
//   y_0 = (…((t_1 + t_2) + t_3) + … + t_h) + x_0                 (x_0 last)
//   for k = 1 … h, with r = j·k mod F folded to f = min(r, F-r) and
//   σ = +1 when r <= h, -1 otherwise:
//     A_k = x_0, then A_k = fl(A_k + c(f)·t_j) for j = 1 … h      (fused)
//     B_k = fl(s(k)·u_1), then B_k = fl(B_k + σ·s(f)·u_j) for j = 2 … h
//     y_k = A_k + i·B_k,  y_(F-k) = A_k - i·B_k
// σ = -1 is a fused multiply-subtract, the same value as adding s(f)·(-u_j).
// The fold table is resolved at compile time; the directions differ only in
// the sign of the pool's sines.  From radix 23 on a step holds more values
// (inputs, sums, differences, broadcast constants, twiddles) than there are
// vector registers; the compiler spills what does not fit, and the operation
// order above stays the only thing fixed.
#pragma once

#include "fft/kernels/butterfly_common.h"

namespace stage_bfly {

template <int F, bool Backward, class Pool = stage_pools::Pool<F, Backward>>
struct Prime {
    static constexpr int radix = F;
    static constexpr int h = (F - 1) / 2;
    using P = Pool;

    static constexpr int fold(int j, int k)
    {
        const int r = (j * k) % F;
        return r <= h ? r : F - r;
    }
    static constexpr bool flipped(int j, int k) { return (j * k) % F > h; }

    template <class V>
    static void run(V* x)
    {
        V t[h + 1], u[h + 1];
        static_for<1, h>([&](auto J) {
            constexpr int j = J;
            t[j] = V::add(x[j], x[F - j]);
            u[j] = V::sub(x[j], x[F - j]);
        });
        V y0 = t[1];
        static_for<2, h>([&](auto J) { y0 = V::add(y0, t[J]); });
        y0 = V::add(y0, x[0]);
        static_for<1, h>([&](auto K) {
            constexpr int k = K;
            V a = x[0];
            static_for<1, h>([&](auto J) { a = V::fmac(a, P::c(fold(J, k)), t[J]); });
            V b = V::scale(P::s(k), u[1]);
            static_for<2, h>([&](auto J) {
                constexpr int j = J;
                if constexpr (flipped(j, k))
                    b = V::fmsc(b, P::s(fold(j, k)), u[j]);
                else
                    b = V::fmac(b, P::s(fold(j, k)), u[j]);
            });
            x[k] = V::add_ipos(a, b);
            x[F - k] = V::add_ineg(a, b);
        });
        x[0] = y0;
    }
};

}  // namespace stage_bfly
