// Radix-10 butterfly: even outputs from the sums x_p + x_(p+5), odd outputs
// from the differences, both in the symmetric form with the 10-point twist
// folded into the constants c1 = cos(π/5), s1 = s·sin(π/5), c2 = cos(2π/5),
// s2 = s·sin(2π/5).  fma(a, c, b) = b + a·c with one rounding:
//   a = x5 + x0, b = x0 - x5; t_p = x_(10-p) + x_p, u_p = x_p - x_(10-p)
//   e1 = t4 + t1, e2 = t3 + t2, o1 = t1 - t4, o2 = t2 - t3,
//   g1 = u4 + u1, f1 = u1 - u4, g2 = u3 + u2, f2 = u2 - u3
//   C1 = fma(o2, c2, fma(o1, c1, b)),    S1 = fma(g2, s2, g1·s1)
//   C3 = fma(-o2, c1, fma(-o1, c2, b)),  S3 = fma(-g2, s1, g1·s2)
//   C2 = fma(-e2, c1, fma(e1, c2, a)),   S2 = fma(f2, s1, f1·s2)
//   C4 = fma(e2, c2, fma(-e1, c1, a)),   S4 = fma(-f2, s2, f1·s1)
//   X_q = C_q + i·S_q, X_(10-q) = C_q - i·S_q  (q = 1 … 4)
//   X0 = (e2 + e1) + a, X5 = (o2 - o1) + b
// The directions differ only in the sign of s1 and s2.
#pragma once

#include "fft/kernels/pool.h"

namespace stage_bfly {

template <bool Backward, class Pool = stage_pools::Pool<10, Backward>>
struct Radix10 {
    static constexpr int radix = 10;
    using P = Pool;
    template <class V>
    static void run(V* x)
    {
        constexpr fft_real c1 = P::c(1), s1 = P::s(1), c2 = P::c(2), s2 = P::s(2);
        const V a = V::add(x[5], x[0]), b = V::sub(x[0], x[5]);
        const V t1 = V::add(x[9], x[1]), u1 = V::sub(x[1], x[9]);
        const V t2 = V::add(x[8], x[2]), u2 = V::sub(x[2], x[8]);
        const V t3 = V::add(x[7], x[3]), u3 = V::sub(x[3], x[7]);
        const V t4 = V::add(x[6], x[4]), u4 = V::sub(x[4], x[6]);
        const V e1 = V::add(t4, t1), e2 = V::add(t3, t2), o1 = V::sub(t1, t4), o2 = V::sub(t2, t3);
        const V g1 = V::add(u4, u1), f1 = V::sub(u1, u4), g2 = V::add(u3, u2), f2 = V::sub(u2, u3);
        const V C1 = V::fmac(V::fmac(b, c1, o1), c2, o2), S1 = V::fmac(V::scale(s1, g1), s2, g2);
        const V C3 = V::fmsc(V::fmsc(b, c2, o1), c1, o2), S3 = V::fmsc(V::scale(s2, g1), s1, g2);
        const V C2 = V::fmsc(V::fmac(a, c2, e1), c1, e2), S2 = V::fmac(V::scale(s2, f1), s1, f2);
        const V C4 = V::fmac(V::fmsc(a, c1, e1), c2, e2), S4 = V::fmsc(V::scale(s1, f1), s2, f2);
        x[0] = V::add(V::add(e2, e1), a);
        x[5] = V::add(V::sub(o2, o1), b);
        x[1] = V::add_ipos(C1, S1);
        x[9] = V::add_ineg(C1, S1);
        x[3] = V::add_ipos(C3, S3);
        x[7] = V::add_ineg(C3, S3);
        x[2] = V::add_ipos(C2, S2);
        x[8] = V::add_ineg(C2, S2);
        x[4] = V::add_ipos(C4, S4);
        x[6] = V::add_ineg(C4, S4);
    }
};

}  // namespace stage_bfly
