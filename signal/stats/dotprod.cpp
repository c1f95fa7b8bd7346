// Dot products Σ src1[i]·src2[i], neither operand conjugated.
//
// Floating-point members follow the blocked order of reduce.h:
//   32f, 32f32fc     float,  B 8, P 8, fused terms, ((p0+p4)+(p2+p6)) + ((p1+p5)+(p3+p7))
//   32fc             float,  B 8, P 8, complex products added, same combining
//   32f64f, 64f      double, B 2, P 2, fused terms
//   64fc             double, B 4, P 4, complex products added, (p0+p2) + (p1+p3)
//   32f32fc64fc, 64f64fc   double, B 4, P 2, fused terms per part
//   32fc64fc         double, B 4, P 2, the four exact products as separate
//                    terms; remaining elements add the complex product
// Integer members: blocks of 8 (16-bit) or 4 (32-bit) products summed into
// two double partial sums; the 64-bit complex results and 16s64s are exact.
#include "signal/stats/reduce.h"

using namespace daxo::sig;
using namespace daxo::sig::stats;

namespace daxo::sig::stats::dot_detail {

// ---- float accumulation, B 8, P 8 ----------------------------------------

// src1 real; src2 with N parts (1: real, 2: complex, each part fused alone).
template <int N> struct DotFloat {
    static constexpr idx B = 8;
    const float* a;
    const float* b;  // parts
    struct Partials { V<float> lo[N], hi[N]; };
    struct Sum { float s[N]; };
    Partials start() const noexcept {
        Partials p;
        for (int c = 0; c < N; ++c) p.lo[c] = p.hi[c] = simd::zero<float>();
        return p;
    }
    void block(Partials& p, idx i) const noexcept {
        const V<float> a0 = simd::load(a + i), a1 = simd::load(a + i + 4);
        const auto b0 = load_parts<N>(b + N * i), b1 = load_parts<N>(b + N * (i + 4));
        for (int c = 0; c < N; ++c) {
            p.lo[c] = simd::fmla(p.lo[c], a0, b0.v[c]);
            p.hi[c] = simd::fmla(p.hi[c], a1, b1.v[c]);
        }
    }
    Sum combine(const Partials& p) const noexcept {
        Sum s;
        for (int c = 0; c < N; ++c) s.s[c] = comb_split(p.lo[c], p.hi[c]);
        return s;
    }
    void tail(Sum& s, idx i) const noexcept {
        for (int c = 0; c < N; ++c) s.s[c] = std::fma(a[i], b[N * i + c], s.s[c]);
    }
};

// Complex by complex, the element's product added: float B 8, P 8 or double
// B 4, P 4 (two registers of partial sums per part either way).
template <class T> struct DotComplex {
    static constexpr idx step = V<T>::lanes;
    static constexpr idx B = 2 * step;
    const T* a;  // parts
    const T* b;
    struct Partials { V<T> lo[2], hi[2]; };
    struct Sum { T s[2]; };
    Partials start() const noexcept {
        Partials p;
        for (int c = 0; c < 2; ++c) p.lo[c] = p.hi[c] = simd::zero<T>();
        return p;
    }
    void half(V<T>* acc, idx i) const noexcept {
        const auto x = simd::load2(a + 2 * i), y = simd::load2(b + 2 * i);
        V<T> re, im;
        cprod(x.v[0], x.v[1], y.v[0], y.v[1], re, im);
        acc[0] = simd::add(acc[0], re);
        acc[1] = simd::add(acc[1], im);
    }
    void block(Partials& p, idx i) const noexcept {
        half(p.lo, i);
        half(p.hi, i + step);
    }
    Sum combine(const Partials& p) const noexcept { return {{comb_split(p.lo[0], p.hi[0]), comb_split(p.lo[1], p.hi[1])}}; }
    void tail(Sum& s, idx i) const noexcept {
        const auto q = cprod(a[2 * i], a[2 * i + 1], b[2 * i], b[2 * i + 1]);
        s.s[0] = s.s[0] + q.re;
        s.s[1] = s.s[1] + q.im;
    }
};

// ---- double accumulation -----------------------------------------------------

// Two elements as doubles (floats widened exactly).
inline V<double> wide2(const double* p) noexcept { return simd::load(p); }
inline V<double> wide2(const float* p) noexcept { return simd::cvt_lo(simd::load_lo(p)); }

// Real by real, B 2, P 2, fused.
template <class S> struct DotDouble {
    static constexpr idx B = 2;
    const S* a;
    const S* b;
    V<double> start() const noexcept { return simd::zero<double>(); }
    void block(V<double>& p, idx i) const noexcept { p = simd::fmla(p, wide2(a + i), wide2(b + i)); }
    double combine(V<double> p) const noexcept { return comb_tree(p); }
    void tail(double& s, idx i) const noexcept { s = std::fma(double(a[i]), double(b[i]), s); }
};

// Real by complex in double, B 4, P 2: each part fused.
template <class S> struct DotRealComplex {
    static constexpr idx B = 4;
    const S* a;
    const S* b;  // parts
    struct Partials { V<double> p[2]; };
    struct Sum { double s[2]; };
    Partials start() const noexcept { return {{simd::zero<double>(), simd::zero<double>()}}; }
    void pair(Partials& p, idx i) const noexcept {  // elements i, i + 1
        const V<double> x = wide2(a + i);
        const V<double> y0 = wide2(b + 2 * i), y1 = wide2(b + 2 * i + 2);  // re, im, re, im
        p.p[0] = simd::fmla(p.p[0], x, simd::uzp1(y0, y1));
        p.p[1] = simd::fmla(p.p[1], x, simd::uzp2(y0, y1));
    }
    void block(Partials& p, idx i) const noexcept {
        pair(p, i);
        pair(p, i + 2);
    }
    Sum combine(const Partials& p) const noexcept { return {{comb_tree(p.p[0]), comb_tree(p.p[1])}}; }
    void tail(Sum& s, idx i) const noexcept {
        s.s[0] = std::fma(double(a[i]), double(b[2 * i]), s.s[0]);
        s.s[1] = std::fma(double(a[i]), double(b[2 * i + 1]), s.s[1]);
    }
};

// Complex float by complex float in double, B 4, P 2: the four products of an
// element are exact and enter as separate terms, grouped by kind.
struct DotComplexWide {
    static constexpr idx B = 4;
    const float* a;  // parts
    const float* b;
    struct Partials { V<double> re, im; };
    struct Sum { double s[2]; };
    Partials start() const noexcept { return {simd::zero<double>(), simd::zero<double>()}; }
    void block(Partials& p, idx i) const noexcept {
        const auto x = simd::load2(a + 2 * i), y = simd::load2(b + 2 * i);
        const V<double> ar0 = simd::cvt_lo(x.v[0]), ar1 = simd::cvt_hi(x.v[0]);
        const V<double> ai0 = simd::cvt_lo(x.v[1]), ai1 = simd::cvt_hi(x.v[1]);
        const V<double> br0 = simd::cvt_lo(y.v[0]), br1 = simd::cvt_hi(y.v[0]);
        const V<double> bi0 = simd::cvt_lo(y.v[1]), bi1 = simd::cvt_hi(y.v[1]);
        p.re = simd::add(p.re, simd::mul(ar0, br0));
        p.re = simd::add(p.re, simd::mul(ar1, br1));
        p.re = simd::sub(p.re, simd::mul(ai0, bi0));
        p.re = simd::sub(p.re, simd::mul(ai1, bi1));
        p.im = simd::add(p.im, simd::mul(ar0, bi0));
        p.im = simd::add(p.im, simd::mul(ar1, bi1));
        p.im = simd::add(p.im, simd::mul(ai0, br0));
        p.im = simd::add(p.im, simd::mul(ai1, br1));
    }
    Sum combine(const Partials& p) const noexcept { return {{comb_tree(p.re), comb_tree(p.im)}}; }
    void tail(Sum& s, idx i) const noexcept {
        const auto q = cprod(double(a[2 * i]), double(a[2 * i + 1]), double(b[2 * i]), double(b[2 * i + 1]));
        s.s[0] = s.s[0] + q.re;
        s.s[1] = s.s[1] + q.im;
    }
};

// ---- integer sources, double partial sums ------------------------------------

// 16-bit: blocks of 8; s0 gets the exact sum of the products of elements
// 0, 1, 4, 5 of each block, s1 that of 2, 3, 6, 7. Scaled: (s0 + s1)·2^-k, then
// every remaining element fused as (src1·2^-k)·src2 onto the running value.
template <bool Scaled> struct Dot16 {
    static constexpr idx B = 8;
    const int16_t* a;
    const int16_t* b;
    double mul;
    V<double> start() const noexcept { return simd::zero<double>(); }
    void block(V<double>& p, idx i) const noexcept {
        const V<int16_t> x = simd::load(a + i), y = simd::load(b + i);
        const V<int32_t> lo = simd::mull_lo(x, y), hi = simd::mull_hi(x, y);
        const V<int64_t> w = simd::add(simd::widen_lo(lo), simd::widen_lo(hi));  // p0+p4, p1+p5
        const V<int64_t> z = simd::add(simd::widen_hi(lo), simd::widen_hi(hi));  // p2+p6, p3+p7
        p = simd::add(p, simd::cvt_fp(simd::padd(w, z)));
    }
    double combine(V<double> p) const noexcept { return Scaled ? comb_tree(p) * mul : comb_tree(p); }
    void tail(double& s, idx i) const noexcept {
        if constexpr (Scaled) s = std::fma(double(a[i]) * mul, double(b[i]), s);
        else s = s + double(int32_t(a[i]) * int32_t(b[i]));
    }
};

// 32-bit second source: blocks of 4; each product exact in int64, converted to
// double; s0 gets the double sum of elements 0 and 1, s1 that of 2 and 3.
template <class S1> struct Dot32 {
    static constexpr idx B = 4;
    const S1* a;
    const int32_t* b;
    double mul;
    static V<int32_t> load4(const int32_t* p) noexcept { return simd::load(p); }
    static V<int32_t> load4(const int16_t* p) noexcept { return simd::widen_lo(simd::load_lo(p)); }
    V<double> start() const noexcept { return simd::zero<double>(); }
    void block(V<double>& p, idx i) const noexcept {
        const V<int32_t> x = load4(a + i), y = simd::load(b + i);
        const V<double> d01 = simd::cvt_fp(simd::mull_lo(x, y)), d23 = simd::cvt_fp(simd::mull_hi(x, y));
        p = simd::add(p, simd::padd(d01, d23));
    }
    double combine(V<double> p) const noexcept { return comb_tree(p) * mul; }
    void tail(double& s, idx i) const noexcept { s = std::fma(double(a[i]) * mul, double(b[i]), s); }
};

// The exact value of an integer dot product (its sign decides the result
// where the scale would overflow the double steps).
template <class S1, class S2> inline i128 exact_dot(const S1* a, const S2* b, idx n) noexcept {
    i128 s = 0;
    for (idx i = 0; i < n; ++i) s += i128(int64_t(a[i]) * int64_t(b[i]));
    return s;
}

template <class S1, class S2, class Rule>
inline DaxoStatus scaled_dot(const S1* a, const S2* b, int len, int32_t* out, double scale) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, b, out, a), check_scale(scale))) return st;
    const Scale sc(scale);
    if (scale_overflows(sc)) {
        *out = saturate_by_sign<int32_t>(sign_of(exact_dot(a, b, len)));
    } else {
        *out = round_sat<int32_t>(blocked(Rule{a, b, sc.mul}, len));
    }
    return DAXO_STS_NO_ERR;
}

// ---- exact 64-bit integer dot products ---------------------------------------

// Σ a·b over int16 (16s64s); sums of even and odd product lanes kept apart
// for the complex forms: the caller passes b's lanes already arranged.
struct LaneSums { int64_t even, odd; };
inline LaneSums lane_dot16(const int16_t* a, const int16_t* b, idx n, bool swap_b, bool dup_a) noexcept {
    // n: int16 values of b; a has n values, or n / 2 when dup_a (each used twice)
    V<int64_t> acc = simd::zero<int64_t>();  // lanes: even, odd products
    V<int64_t> acc2 = simd::zero<int64_t>();
    idx i = 0;
    for (; i + 8 <= n; i += 8) {
        V<int16_t> x = dup_a ? simd::zip1(simd::load_lo(a + i / 2), simd::load_lo(a + i / 2)) : simd::load(a + i);
        V<int16_t> y = simd::load(b + i);
        if (swap_b) y = simd::rev32(y);
        const V<int32_t> lo = simd::mull_lo(x, y), hi = simd::mull_hi(x, y);
        acc = simd::add(acc, simd::add(simd::widen_lo(lo), simd::widen_hi(lo)));
        acc2 = simd::add(acc2, simd::add(simd::widen_lo(hi), simd::widen_hi(hi)));
    }
    const V<int64_t> t = simd::add(acc, acc2);
    LaneSums s{simd::get_lane<0>(t), simd::get_lane<1>(t)};
    for (; i < n; ++i) {
        const int16_t x = dup_a ? a[i / 2] : a[i];
        const int16_t y = swap_b ? b[i ^ 1] : b[i];
        ((i & 1) ? s.odd : s.even) += int64_t(int32_t(x) * int32_t(y));
    }
    return s;
}

// Checks in the order src2, pDp, src1, then len; then the body.
template <class S1, class S2, class D, class F>
inline DaxoStatus dot_entry(const S1* a, const S2* b, int len, D* out, F&& body) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, b, out, a)) return st;
    body();
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::stats::dot_detail

using namespace daxo::sig::stats::dot_detail;

extern "C" {

DaxoStatus DAXOS_DotProd_32f(const float* src1, const float* src2, int len, float* pDp) {
    return dot_entry(src1, src2, len, pDp, [&] { *pDp = blocked(DotFloat<1>{src1, src2}, len).s[0]; });
}
DaxoStatus DAXOS_DotProd_32f64f(const float* src1, const float* src2, int len, double* pDp) {
    return dot_entry(src1, src2, len, pDp, [&] { *pDp = blocked(DotDouble<float>{src1, src2}, len); });
}
DaxoStatus DAXOS_DotProd_64f(const double* src1, const double* src2, int len, double* pDp) {
    return dot_entry(src1, src2, len, pDp, [&] { *pDp = blocked(DotDouble<double>{src1, src2}, len); });
}
DaxoStatus DAXOS_DotProd_32f32fc(const float* src1, const Daxo32fc* src2, int len, Daxo32fc* pDp) {
    return dot_entry(src1, src2, len, pDp, [&] {
        const auto s = blocked(DotFloat<2>{src1, parts(src2)}, len);
        *pDp = Daxo32fc{s.s[0], s.s[1]};
    });
}
DaxoStatus DAXOS_DotProd_32f32fc64fc(const float* src1, const Daxo32fc* src2, int len, Daxo64fc* pDp) {
    return dot_entry(src1, src2, len, pDp, [&] {
        const auto s = blocked(DotRealComplex<float>{src1, parts(src2)}, len);
        *pDp = Daxo64fc{s.s[0], s.s[1]};
    });
}
DaxoStatus DAXOS_DotProd_64f64fc(const double* src1, const Daxo64fc* src2, int len, Daxo64fc* pDp) {
    return dot_entry(src1, src2, len, pDp, [&] {
        const auto s = blocked(DotRealComplex<double>{src1, parts(src2)}, len);
        *pDp = Daxo64fc{s.s[0], s.s[1]};
    });
}
DaxoStatus DAXOS_DotProd_32fc(const Daxo32fc* src1, const Daxo32fc* src2, int len, Daxo32fc* pDp) {
    return dot_entry(src1, src2, len, pDp, [&] {
        const auto s = blocked(DotComplex<float>{parts(src1), parts(src2)}, len);
        *pDp = Daxo32fc{s.s[0], s.s[1]};
    });
}
DaxoStatus DAXOS_DotProd_32fc64fc(const Daxo32fc* src1, const Daxo32fc* src2, int len, Daxo64fc* pDp) {
    return dot_entry(src1, src2, len, pDp, [&] {
        const auto s = blocked(DotComplexWide{parts(src1), parts(src2)}, len);
        *pDp = Daxo64fc{s.s[0], s.s[1]};
    });
}
DaxoStatus DAXOS_DotProd_64fc(const Daxo64fc* src1, const Daxo64fc* src2, int len, Daxo64fc* pDp) {
    return dot_entry(src1, src2, len, pDp, [&] {
        const auto s = blocked(DotComplex<double>{parts(src1), parts(src2)}, len);
        *pDp = Daxo64fc{s.s[0], s.s[1]};
    });
}

DaxoStatus DAXOS_DotProd_16s32f(const int16_t* src1, const int16_t* src2, int len, float* pDp) {
    return dot_entry(src1, src2, len, pDp, [&] { *pDp = float(blocked(Dot16<false>{src1, src2, 1.0}, len)); });
}
// Exact in int64 (|sum| < 2^61 for any int length).
DaxoStatus DAXOS_DotProd_16s64s(const int16_t* src1, const int16_t* src2, int len, int64_t* pDp) {
    return dot_entry(src1, src2, len, pDp, [&] {
        const auto s = lane_dot16(src1, src2, len, false, false);
        *pDp = s.even + s.odd;
    });
}
DaxoStatus DAXOS_DotProd_16s32s_S(const int16_t* src1, const int16_t* src2, int len, int32_t* pDp, double scale) {
    return scaled_dot<int16_t, int16_t, Dot16<true>>(src1, src2, len, pDp, scale);
}
DaxoStatus DAXOS_DotProd_16s32s32s_S(const int16_t* src1, const int32_t* src2, int len, int32_t* pDp, double scale) {
    return scaled_dot<int16_t, int32_t, Dot32<int16_t>>(src1, src2, len, pDp, scale);
}
DaxoStatus DAXOS_DotProd_32s_S(const int32_t* src1, const int32_t* src2, int len, int32_t* pDp, double scale) {
    return scaled_dot<int32_t, int32_t, Dot32<int32_t>>(src1, src2, len, pDp, scale);
}
DaxoStatus DAXOS_DotProd_16s16sc64sc(const int16_t* src1, const Daxo16sc* src2, int len, Daxo64sc* pDp) {
    return dot_entry(src1, src2, len, pDp, [&] {
        const auto s = lane_dot16(src1, parts(src2), 2 * idx(len), false, true);
        *pDp = Daxo64sc{s.even, s.odd};
    });
}
DaxoStatus DAXOS_DotProd_16sc64sc(const Daxo16sc* src1, const Daxo16sc* src2, int len, Daxo64sc* pDp) {
    return dot_entry(src1, src2, len, pDp, [&] {
        const auto r = lane_dot16(parts(src1), parts(src2), 2 * idx(len), false, false);  // re·re, im·im
        const auto i = lane_dot16(parts(src1), parts(src2), 2 * idx(len), true, false);   // re·im, im·re
        *pDp = Daxo64sc{r.even - r.odd, i.even + i.odd};
    });
}

}  // extern "C"
