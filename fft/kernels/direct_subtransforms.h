// Sub-transforms of the two-pass single-transform kernels that are not stage
// butterflies: lengths 10 and 12 (n = 30, 60, 120) and 8 and 16 (n = 32, 64,
// 128, 256).  Each has the butterfly interface of stage_frame.h (radix and
// run(V*)), so the frame's first- and last-stage loops run it.  Their sums
// are grouped otherwise than in the butterflies of the same radices, and the
// products of 8 and 16 are rounded on their own, which fixes each output's
// rounding.  The constants are immediates of the kernels, not pool values.
//
// Notation below: S_θ carries the direction's sign (negative forward);
// "a + b·c" is a fused step onto a, "b·c" alone a rounded product.
#pragma once

#include <bit>
#include <cstdint>

#include "fft/kernels/butterfly_common.h"

namespace direct_sub {

// A constant as the float build holds it (bit pattern) and as the double
// build holds it (decimal value, exactly as written).
constexpr fft_real konst(uint32_t float_bits, double value)
{
#if DAXO_FFT_DOUBLE
    (void)float_bits;
    return value;
#else
    (void)value;
    return std::bit_cast<float>(float_bits);
#endif
}

inline constexpr fft_real kCos30 = konst(0x3F5DB3D7u, 0.8660254037844387);
inline constexpr fft_real kSin60 = konst(0x3F5DB3D7u, 0.8660254037844387);
inline constexpr fft_real kHalf = konst(0x3F000000u, 0.5);
inline constexpr fft_real kCos36 = konst(0x3F4F1BBDu, 0.8090169943749475);
inline constexpr fft_real kSin36 = konst(0x3F167918u, 0.5877852522924731);
inline constexpr fft_real kCos72 = konst(0x3E9E377Au, 0.3090169943749474);
inline constexpr fft_real kSin72 = konst(0x3F737871u, 0.9510565162951535);
inline constexpr fft_real kCos22 = konst(0x3F6C835Eu, 0.9238795325112867);  // cos π/8
inline constexpr fft_real kSin22 = konst(0x3EC3EF15u, 0.3826834323650898);  // sin π/8
inline constexpr fft_real kCos45 = konst(0x3F3504F3u, 0.7071067811865476);
inline constexpr fft_real kSin45 = konst(0x3F3504F3u, 0.7071067811865475);

constexpr fft_real signed_sine(bool backward, fft_real magnitude) { return backward ? magnitude : -magnitude; }

// Length 10:
//   e = a0 + a5, d = a0 - a5, t_j = a_j + a_(10-j), u_j = a_j - a_(10-j);
//   p = t1 + t4, q = t1 - t4, r = u1 + u4, v = u1 - u4,
//   P = t2 + t3, Q = t2 - t3, R = u2 + u3, V = u2 - u3;
//   X0 = e + (p + P), X5 = d - (q - Q);
//   A1 = d + q·c36 + Q·c72, B1 = r·S36 + R·S72   → X1, X9
//   A2 = e - P·c36 + p·c72, B2 = V·S36 + v·S72   → X2, X8
//   A3 = d - q·c72 - Q·c36, B3 = r·S72 - R·S36   → X3, X7
//   A4 = e - p·c36 + P·c72, B4 = v·S36 - V·S72   → X4, X6
//   X_k = A_k + i·B_k, X_(10-k) = A_k - i·B_k.
template <bool Backward>
struct Sub10 {
    static constexpr int radix = 10;
    template <class V>
    static void run(V* a)
    {
        constexpr fft_real c36 = kCos36, c72 = kCos72;
        constexpr fft_real S36 = signed_sine(Backward, kSin36), S72 = signed_sine(Backward, kSin72);
        const V e = V::add(a[0], a[5]), d = V::sub(a[0], a[5]);
        const V t1 = V::add(a[1], a[9]), u1 = V::sub(a[1], a[9]);
        const V t2 = V::add(a[2], a[8]), u2 = V::sub(a[2], a[8]);
        const V t3 = V::add(a[3], a[7]), u3 = V::sub(a[3], a[7]);
        const V t4 = V::add(a[4], a[6]), u4 = V::sub(a[4], a[6]);
        const V p = V::add(t1, t4), q = V::sub(t1, t4), r = V::add(u1, u4), v = V::sub(u1, u4);
        const V P = V::add(t2, t3), Q = V::sub(t2, t3), R = V::add(u2, u3), W = V::sub(u2, u3);
        const V A1 = V::fmac(V::fmac(d, c36, q), c72, Q), B1 = V::fmac(V::scale(S36, r), S72, R);
        const V A2 = V::fmac(V::fmsc(e, c36, P), c72, p), B2 = V::fmac(V::scale(S36, W), S72, v);
        const V A3 = V::fmsc(V::fmsc(d, c72, q), c36, Q), B3 = V::fmsc(V::scale(S72, r), S36, R);
        const V A4 = V::fmac(V::fmsc(e, c36, p), c72, P), B4 = V::fmsc(V::scale(S36, v), S72, W);
        a[0] = V::add(e, V::add(p, P));
        a[5] = V::sub(d, V::sub(q, Q));
        a[1] = V::add_ipos(A1, B1);
        a[9] = V::add_ineg(A1, B1);
        a[2] = V::add_ipos(A2, B2);
        a[8] = V::add_ineg(A2, B2);
        a[3] = V::add_ipos(A3, B3);
        a[7] = V::add_ineg(A3, B3);
        a[4] = V::add_ipos(A4, B4);
        a[6] = V::add_ineg(A4, B4);
    }
};

// Length 12:
//   e = a0 + a6, d = a0 - a6, t_j, u_j as above (j = 1 … 5);
//   p = t1 + t5, q = t1 - t5, r = u1 + u5, v = u1 - u5,
//   P = t2 + t4, Q = t2 - t4, R = u2 + u4, V = u2 - u4;
//   g = P + e, h = p + t3, Y0 = g + h, Y6 = g - h;
//   A1 = d + q·c30 + Q·c60, B1 = r·S30 + R·S60 ∓ u3          → Y1, Y11
//   A2 = (e - t3) + (p - P)·c60, B2 = (v + V)·S60            → Y2, Y10
//   A3 = d - Q, B3 = u3 - r: Y3 = A3 ± i·B3, Y9 = A3 ∓ i·B3
//   A4 = (e + t3) - p·c60 - P·c60, B4 = v·S60 - V·S60        → Y4, Y8
//   A5 = d - q·c30 + Q·c60, B5 = r·S30 - R·S60 ∓ u3          → Y5, Y7
// (upper signs forward); the ±1 sines are exchanged between the directions
// as subtractions, additions and rotations.
template <bool Backward>
struct Sub12 {
    static constexpr int radix = 12;
    template <class V>
    static void run(V* a)
    {
        constexpr fft_real c30 = kCos30, c60 = kHalf;
        constexpr fft_real S30 = signed_sine(Backward, kHalf), S60 = signed_sine(Backward, kSin60);
        const V e = V::add(a[0], a[6]), d = V::sub(a[0], a[6]);
        const V t1 = V::add(a[1], a[11]), u1 = V::sub(a[1], a[11]);
        const V t2 = V::add(a[2], a[10]), u2 = V::sub(a[2], a[10]);
        const V t3 = V::add(a[3], a[9]), u3 = V::sub(a[3], a[9]);
        const V t4 = V::add(a[4], a[8]), u4 = V::sub(a[4], a[8]);
        const V t5 = V::add(a[5], a[7]), u5 = V::sub(a[5], a[7]);
        const V p = V::add(t1, t5), q = V::sub(t1, t5), r = V::add(u1, u5), v = V::sub(u1, u5);
        const V P = V::add(t2, t4), Q = V::sub(t2, t4), R = V::add(u2, u4), W = V::sub(u2, u4);
        const V g = V::add(P, e), h = V::add(p, t3);
        const V A1 = V::fmac(V::fmac(d, c30, q), c60, Q);
        V B1 = V::fmac(V::scale(S30, r), S60, R);
        const V A2 = V::fmac(V::sub(e, t3), c60, V::sub(p, P)), B2 = V::scale(S60, V::add(v, W));
        const V A3 = V::sub(d, Q), B3 = V::sub(u3, r);
        const V A4 = V::fmsc(V::fmsc(V::add(e, t3), c60, p), c60, P), B4 = V::fmsc(V::scale(S60, v), S60, W);
        const V A5 = V::fmac(V::fmsc(d, c30, q), c60, Q);
        V B5 = V::fmsc(V::scale(S30, r), S60, R);
        if constexpr (Backward) {
            B1 = V::add(B1, u3);
            B5 = V::add(B5, u3);
        } else {
            B1 = V::sub(B1, u3);
            B5 = V::sub(B5, u3);
        }
        a[0] = V::add(g, h);
        a[6] = V::sub(g, h);
        a[1] = V::add_ipos(A1, B1);
        a[11] = V::add_ineg(A1, B1);
        a[2] = V::add_ipos(A2, B2);
        a[10] = V::add_ineg(A2, B2);
        a[3] = stage_bfly::rot_pos<Backward>(A3, B3);
        a[9] = stage_bfly::rot_neg<Backward>(A3, B3);
        a[4] = V::add_ipos(A4, B4);
        a[8] = V::add_ineg(A4, B4);
        a[5] = V::add_ipos(A5, B5);
        a[7] = V::add_ineg(A5, B5);
    }
};

// Length 8, with ρ = -i forward and +i backward and the magnitudes h, h_t
// (h_t = h, or sin π/4 for the even half of length 16):
//   e_j = a_j + a_(j+4), d_j = a_j - a_(j+4);
//   p = e0 + e2, q = e1 + e3, u = e0 - e2, v = e1 - e3;
//   X0 = p + q, X4 = p - q, X2 = u + ρv, X6 = u - ρv;
//   g = (d1 - d3)·h, t = (d1 + d3)·h_t (rounded products);
//   A = d0 + g, B = d2 + t: X1 = A + ρB, X7 = A - ρB;
//   A = d0 - g, B = d2 - t: X5 = A + ρB, X3 = A - ρB.
template <bool Backward, bool HalfOf16 = false>
struct Sub8 {
    static constexpr int radix = 8;
    template <class V>
    static void run(V* a)
    {
        using stage_bfly::rot_neg;
        using stage_bfly::rot_pos;
        constexpr fft_real h = kCos45, ht = HalfOf16 ? kSin45 : kCos45;
        const V e0 = V::add(a[0], a[4]), d0 = V::sub(a[0], a[4]);
        const V e1 = V::add(a[1], a[5]), d1 = V::sub(a[1], a[5]);
        const V e2 = V::add(a[2], a[6]), d2 = V::sub(a[2], a[6]);
        const V e3 = V::add(a[3], a[7]), d3 = V::sub(a[3], a[7]);
        const V p = V::add(e0, e2), q = V::add(e1, e3), u = V::sub(e0, e2), v = V::sub(e1, e3);
        const V g = V::scale(h, V::sub(d1, d3)), t = V::scale(ht, V::add(d1, d3));
        const V A1 = V::add(d0, g), B1 = V::add(d2, t);
        const V A5 = V::sub(d0, g), B5 = V::sub(d2, t);
        // A + ρB is a - i·b forward: rot_neg; A - ρB: rot_pos.
        a[0] = V::add(p, q);
        a[4] = V::sub(p, q);
        a[2] = rot_neg<Backward>(u, v);
        a[6] = rot_pos<Backward>(u, v);
        a[1] = rot_neg<Backward>(A1, B1);
        a[7] = rot_pos<Backward>(A1, B1);
        a[5] = rot_neg<Backward>(A5, B5);
        a[3] = rot_pos<Backward>(A5, B5);
    }
};

// Length 16 (c = cos π/8, σ = sin π/8, h = cos π/4, h' = sin π/4):
//   e_j = a_j + a_(j+8), d_j = a_j - a_(j+8);  X_2m = (Sub8 with h' of e)_m;
//   p_j = d_j + d_(8-j), q_j = d_j - d_(8-j) (j = 1 … 3); w = q2·h, z = p2·h';
//   P = d0 + w, Q = d4 + z, U = q1·c + q3·σ, V = p3·c + p1·σ;
//     A = P ± U, B = Q ± V: X1 / X9 = A + ρB, X15 / X7 = A - ρB;
//   P = d0 - w, Q = d4 - z, U = -q1·σ + q3·c, V = p1·c - p3·σ;
//     A = P ± U, B = Q ± V: X5 / X13 = A + ρB, X11 / X3 = A - ρB.
template <bool Backward>
struct Sub16 {
    static constexpr int radix = 16;
    template <class V>
    static void run(V* a)
    {
        using stage_bfly::rot_neg;
        using stage_bfly::rot_pos;
        constexpr fft_real c = kCos22, s = kSin22, h = kCos45, hp = kSin45;
        V e[8], d[8];
        for (int j = 0; j < 8; ++j) {
            e[j] = V::add(a[j], a[j + 8]);
            d[j] = V::sub(a[j], a[j + 8]);
        }
        const V p1 = V::add(d[1], d[7]), q1 = V::sub(d[1], d[7]);
        const V p2 = V::add(d[2], d[6]), q2 = V::sub(d[2], d[6]);
        const V p3 = V::add(d[3], d[5]), q3 = V::sub(d[3], d[5]);
        const V w = V::scale(h, q2), z = V::scale(hp, p2);
        const V P = V::add(d[0], w), Q = V::add(d[4], z);
        const V U = V::fmac(V::scale(c, q1), s, q3), W = V::fmac(V::scale(c, p3), s, p1);
        const V P2 = V::sub(d[0], w), Q2 = V::sub(d[4], z);
        const V U2 = V::fmac(V::scale(-s, q1), c, q3), W2 = V::fmsc(V::scale(c, p1), s, p3);
        const V A1 = V::add(P, U), B1 = V::add(Q, W), A9 = V::sub(P, U), B9 = V::sub(Q, W);
        const V A5 = V::add(P2, U2), B5 = V::add(Q2, W2), A13 = V::sub(P2, U2), B13 = V::sub(Q2, W2);
        Sub8<Backward, true>::run(e);
        for (int m = 0; m < 8; ++m) a[2 * m] = e[m];
        a[1] = rot_neg<Backward>(A1, B1);
        a[15] = rot_pos<Backward>(A1, B1);
        a[9] = rot_neg<Backward>(A9, B9);
        a[7] = rot_pos<Backward>(A9, B9);
        a[5] = rot_neg<Backward>(A5, B5);
        a[11] = rot_pos<Backward>(A5, B5);
        a[13] = rot_neg<Backward>(A13, B13);
        a[3] = rot_pos<Backward>(A13, B13);
    }
};

}  // namespace direct_sub
