// Norms (infinity, L1, L2, squared L2) of a vector and of the difference of
// two vectors. Every NormDiff function computes what its Norm twin computes
// with the element x[i] replaced by d[i] = src1[i] - src2[i] (one rounded
// subtraction per part for floating point, exact for 16-bit integers).
//
// Floating-point L1 and L2 norms follow the blocked order of reduce.h:
//   L1_32f, L2_32f          float,  B 4, P 4, (p0 + p1) + (p2 + p3); L2 fuses v·v
//   L1_64f, L2_64f          double, B 2, P 2, p0 + p1
//   L1_32fc64f              double, B 4, P 2: block elements add sqrt(q) taken in
//                           float and widened; remaining ones sqrt of the widened q
//   L1_64fc64f              double, B 2, P 2, sqrt(q)
//   L2_32fc64f              float blocks B 4, P 4 fusing re² then im², combined
//                           in float and widened; remaining elements add q in double
//   L2_64fc64f              double, B 2, P 2 fusing re² then im²; remaining add q
// with q = re² + im² formed as re·re fused onto the rounded im·im.
// Infinity norms take the maximum magnitude (extrema.h: any NaN gives NaN);
// 16-bit norms are exact integer maxima and sums (int64); the _S forms scale
// by 2^-k and truncate toward zero.
#include "signal/stats/extrema.h"

using namespace daxo::sig;
using namespace daxo::sig::stats;

namespace daxo::sig::stats::norm_detail {

// ---- element values ---------------------------------------------------------

// v[i] of a real source (Diff: src1[i] - src2[i]).
template <class T, bool Diff> struct RealVals {
    using value_type = T;
    static constexpr idx step = V<T>::lanes;
    const T* a;
    const T* b;
    V<T> vec(idx i) const noexcept {
        if constexpr (Diff) return simd::sub(simd::load(a + i), simd::load(b + i));
        else return simd::load(a + i);
    }
    T at(idx i) const noexcept { return Diff ? T(a[i] - b[i]) : a[i]; }
};

// Complex parts of v[i] (parts arrays).
template <class T, bool Diff> struct ComplexVals {
    const T* a;
    const T* b;
    Regs<T, 2> vec(idx i) const noexcept {
        auto x = load_parts<2>(a + 2 * i);
        if constexpr (Diff) {
            const auto y = load_parts<2>(b + 2 * i);
            x.v[0] = simd::sub(x.v[0], y.v[0]);
            x.v[1] = simd::sub(x.v[1], y.v[1]);
        }
        return x;
    }
    T re(idx i) const noexcept { return Diff ? T(a[2 * i] - b[2 * i]) : a[2 * i]; }
    T im(idx i) const noexcept { return Diff ? T(a[2 * i + 1] - b[2 * i + 1]) : a[2 * i + 1]; }
};

// Squared magnitudes q of complex values, as a source for the maximum.
template <class T, bool Diff> struct SquaredMagnitudes {
    using value_type = T;
    static constexpr idx step = V<T>::lanes;
    ComplexVals<T, Diff> c;
    V<T> vec(idx i) const noexcept {
        const auto x = c.vec(i);
        return sqmag(x.v[0], x.v[1]);
    }
    T at(idx i) const noexcept { return sqmag(c.re(i), c.im(i)); }
};

// |v[i]| of 16-bit sources, exact in int32 (|-32768| = 32768, a difference
// reaches 65535).
template <bool Diff> struct Int16Magnitudes {
    using value_type = int32_t;
    static constexpr idx step = 4;
    const int16_t* a;
    const int16_t* b;
    V<int32_t> vec(idx i) const noexcept {
        V<int32_t> v = simd::widen_lo(simd::load_lo(a + i));
        if constexpr (Diff) v = simd::sub(v, simd::widen_lo(simd::load_lo(b + i)));
        return simd::abs(v);
    }
    int32_t at(idx i) const noexcept {
        const int32_t v = Diff ? int32_t(a[i]) - int32_t(b[i]) : int32_t(a[i]);
        return v < 0 ? -v : v;
    }
};

// ---- blocked sums ---------------------------------------------------------------

// Real L1 (sum of |v|) or L2 (fused v·v), B = P = one register.
template <class T, bool Diff, bool L2> struct RealNorm {
    static constexpr idx B = V<T>::lanes;
    RealVals<T, Diff> v;
    V<T> start() const noexcept { return simd::zero<T>(); }
    void block(V<T>& p, idx i) const noexcept {
        const V<T> x = v.vec(i);
        p = L2 ? simd::fmla(p, x, x) : simd::add(p, simd::abs(x));
    }
    T combine(V<T> p) const noexcept { return comb_tree(p); }
    void tail(T& s, idx i) const noexcept {
        const T x = v.at(i);
        s = L2 ? std::fma(x, x, s) : s + std::fabs(x);
    }
};

// Complex L1: sum of sqrt(q) in double. Float source: B 4, P 2, block
// elements take the float square root, remaining ones the double one.
template <class T, bool Diff> struct ComplexL1 {
    static constexpr idx B = std::is_same_v<T, float> ? 4 : 2;
    ComplexVals<T, Diff> v;
    V<double> start() const noexcept { return simd::zero<double>(); }
    void block(V<double>& p, idx i) const noexcept {
        const auto x = v.vec(i);
        const V<T> m = simd::sqrt(sqmag(x.v[0], x.v[1]));
        if constexpr (std::is_same_v<T, float>) p = simd::add(simd::add(p, simd::cvt_lo(m)), simd::cvt_hi(m));
        else p = simd::add(p, m);
    }
    double combine(V<double> p) const noexcept { return comb_tree(p); }
    void tail(double& s, idx i) const noexcept { s = s + std::sqrt(double(sqmag(v.re(i), v.im(i)))); }
};

// Complex L2: blocks fuse re² then im² into partial sums of the source
// precision (float: B 4, P 4; double: B 2, P 2), combined and widened; the
// remaining elements add q in double.
template <class T, bool Diff> struct ComplexL2 {
    static constexpr idx B = V<T>::lanes;
    ComplexVals<T, Diff> v;
    V<T> start() const noexcept { return simd::zero<T>(); }
    void block(V<T>& p, idx i) const noexcept {
        const auto x = v.vec(i);
        p = simd::fmla(simd::fmla(p, x.v[0], x.v[0]), x.v[1], x.v[1]);
    }
    double combine(V<T> p) const noexcept { return double(comb_tree(p)); }
    void tail(double& s, idx i) const noexcept { s = s + double(sqmag(v.re(i), v.im(i))); }
};

// ---- 16-bit sums ------------------------------------------------------------------

struct IntNorms { int64_t l1, l2; };

// Exact sums of |v| and v² over 16-bit values.
template <bool Diff> inline IntNorms int16_sums(const int16_t* a, const int16_t* b, idx n) noexcept {
    V<int64_t> s1 = simd::zero<int64_t>(), s2 = simd::zero<int64_t>();
    idx i = 0;
    for (; i + 8 <= n; i += 8) {
        const V<int16_t> x = simd::load(a + i);
        V<int32_t> lo = simd::widen_lo(x), hi = simd::widen_hi(x);
        if constexpr (Diff) {
            const V<int16_t> y = simd::load(b + i);
            lo = simd::sub(lo, simd::widen_lo(y));
            hi = simd::sub(hi, simd::widen_hi(y));
        }
        const V<int32_t> m = simd::add(simd::abs(lo), simd::abs(hi));  // <= 2 · 65535
        s1 = simd::add(s1, simd::add(simd::widen_lo(m), simd::widen_hi(m)));
        s2 = simd::add(s2, simd::add(simd::mull_lo(lo, lo), simd::mull_hi(lo, lo)));
        s2 = simd::add(s2, simd::add(simd::mull_lo(hi, hi), simd::mull_hi(hi, hi)));
    }
    IntNorms r{simd::addv(s1), simd::addv(s2)};
    for (; i < n; ++i) {
        const int64_t v = Diff ? int64_t(a[i]) - b[i] : int64_t(a[i]);
        r.l1 += v < 0 ? -v : v;
        r.l2 += v * v;
    }
    return r;
}

// ---- entry points ---------------------------------------------------------------

// Checks: Norm: src, pNorm; NormDiff: src2, pNorm, src1; then len; then scale.
template <bool Diff, class S, class D>
inline DaxoStatus norm_check(const S* a, const S* b, int len, const D* out) noexcept {
    return Diff ? frame::check_vectors(len, b, out, a) : frame::check_vectors(len, a, out);
}

enum class NormKind { Inf, L1, L2, L2Sqr };

template <NormKind K, bool Diff, class T>
inline T real_norm(const T* a, const T* b, int len) noexcept {
    const RealVals<T, Diff> v{a, b};
    if constexpr (K == NormKind::Inf) return fold<MaxOp>(Mag<RealVals<T, Diff>>{v}, len, T(0));
    else if constexpr (K == NormKind::L1) return blocked(RealNorm<T, Diff, false>{v}, len);
    else return std::sqrt(blocked(RealNorm<T, Diff, true>{v}, len));
}

// Complex sources: T is the part type, the result is D.
template <NormKind K, bool Diff, class T, class D>
inline D complex_norm(const T* a, const T* b, int len) noexcept {
    const ComplexVals<T, Diff> v{a, b};
    if constexpr (K == NormKind::Inf) {
        const T q = fold<MaxOp>(SquaredMagnitudes<T, Diff>{v}, len, T(0));
        return D(std::sqrt(double(q)));
    } else if constexpr (K == NormKind::L1) {
        return blocked(ComplexL1<T, Diff>{v}, len);
    } else {
        return std::sqrt(blocked(ComplexL2<T, Diff>{v}, len));
    }
}

// 16-bit sources: the unscaled value as a double.
template <NormKind K, bool Diff>
inline double int16_norm(const int16_t* a, const int16_t* b, int len) noexcept {
    if constexpr (K == NormKind::Inf) return double(fold<MaxOp>(Int16Magnitudes<Diff>{a, b}, len, 0));
    const IntNorms s = int16_sums<Diff>(a, b, len);
    if constexpr (K == NormKind::L1) return double(s.l1);
    else if constexpr (K == NormKind::L2) return std::sqrt(double(s.l2));
    else return double(s.l2);
}

template <NormKind K, bool Diff, class T, class D>
inline DaxoStatus real_entry(const T* a, const T* b, int len, D* out) noexcept {
    if (DaxoStatus st = norm_check<Diff>(a, b, len, out)) return st;
    *out = real_norm<K, Diff>(a, b, len);
    return DAXO_STS_NO_ERR;
}

template <NormKind K, bool Diff, class C, class D>
inline DaxoStatus complex_entry(const C* a, const C* b, int len, D* out) noexcept {
    if (DaxoStatus st = norm_check<Diff>(a, b, len, out)) return st;
    *out = complex_norm<K, Diff, part_t<C>, D>(parts(a), parts(b), len);
    return DAXO_STS_NO_ERR;
}

template <NormKind K, bool Diff>
inline DaxoStatus int16_float_entry(const int16_t* a, const int16_t* b, int len, float* out) noexcept {
    if (DaxoStatus st = norm_check<Diff>(a, b, len, out)) return st;
    if constexpr (K == NormKind::L1) *out = float(int16_sums<Diff>(a, b, len).l1);  // one rounding from int64
    else *out = float(int16_norm<K, Diff>(a, b, len));
    return DAXO_STS_NO_ERR;
}

template <NormKind K, bool Diff, class D>
inline DaxoStatus int16_scaled_entry(const int16_t* a, const int16_t* b, int len, D* out, double scale) noexcept {
    if (DaxoStatus st = frame::first_error(norm_check<Diff>(a, b, len, out), check_scale(scale))) return st;
    *out = scaled<D>(int16_norm<K, Diff>(a, b, len), Scale(scale), RoundRule::Zero);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::stats::norm_detail

using namespace daxo::sig::stats::norm_detail;
using daxo::sig::stats::norm_detail::NormKind;

extern "C" {

// ---- infinity norms ----
DaxoStatus DAXOS_Norm_Inf_32f(const float* src, int len, float* pNorm) { return DAXOS_MaxAbs_32f(src, len, pNorm); }
DaxoStatus DAXOS_Norm_Inf_64f(const double* src, int len, double* pNorm) { return DAXOS_MaxAbs_64f(src, len, pNorm); }
DaxoStatus DAXOS_NormDiff_Inf_32f(const float* src1, const float* src2, int len, float* pNorm) { return real_entry<NormKind::Inf, true>(src1, src2, len, pNorm); }
DaxoStatus DAXOS_NormDiff_Inf_64f(const double* src1, const double* src2, int len, double* pNorm) { return real_entry<NormKind::Inf, true>(src1, src2, len, pNorm); }
DaxoStatus DAXOS_Norm_Inf_32fc32f(const Daxo32fc* src, int len, float* pNorm) { return complex_entry<NormKind::Inf, false>(src, src, len, pNorm); }
DaxoStatus DAXOS_NormDiff_Inf_32fc32f(const Daxo32fc* src1, const Daxo32fc* src2, int len, float* pNorm) { return complex_entry<NormKind::Inf, true>(src1, src2, len, pNorm); }
DaxoStatus DAXOS_Norm_Inf_64fc64f(const Daxo64fc* src, int len, double* pNorm) { return complex_entry<NormKind::Inf, false>(src, src, len, pNorm); }
DaxoStatus DAXOS_NormDiff_Inf_64fc64f(const Daxo64fc* src1, const Daxo64fc* src2, int len, double* pNorm) { return complex_entry<NormKind::Inf, true>(src1, src2, len, pNorm); }
DaxoStatus DAXOS_Norm_Inf_16s32f(const int16_t* src, int len, float* pNorm) { return int16_float_entry<NormKind::Inf, false>(src, src, len, pNorm); }
DaxoStatus DAXOS_NormDiff_Inf_16s32f(const int16_t* src1, const int16_t* src2, int len, float* pNorm) { return int16_float_entry<NormKind::Inf, true>(src1, src2, len, pNorm); }
DaxoStatus DAXOS_Norm_Inf_16s32s_S(const int16_t* src, int len, int32_t* pNorm, double scale) { return int16_scaled_entry<NormKind::Inf, false>(src, src, len, pNorm, scale); }
DaxoStatus DAXOS_NormDiff_Inf_16s32s_S(const int16_t* src1, const int16_t* src2, int len, int32_t* pNorm, double scale) { return int16_scaled_entry<NormKind::Inf, true>(src1, src2, len, pNorm, scale); }

// ---- L1 ----
DaxoStatus DAXOS_Norm_L1_32f(const float* src, int len, float* pNorm) { return real_entry<NormKind::L1, false>(src, src, len, pNorm); }
DaxoStatus DAXOS_NormDiff_L1_32f(const float* src1, const float* src2, int len, float* pNorm) { return real_entry<NormKind::L1, true>(src1, src2, len, pNorm); }
DaxoStatus DAXOS_Norm_L1_64f(const double* src, int len, double* pNorm) { return real_entry<NormKind::L1, false>(src, src, len, pNorm); }
DaxoStatus DAXOS_NormDiff_L1_64f(const double* src1, const double* src2, int len, double* pNorm) { return real_entry<NormKind::L1, true>(src1, src2, len, pNorm); }
DaxoStatus DAXOS_Norm_L1_32fc64f(const Daxo32fc* src, int len, double* pNorm) { return complex_entry<NormKind::L1, false>(src, src, len, pNorm); }
DaxoStatus DAXOS_NormDiff_L1_32fc64f(const Daxo32fc* src1, const Daxo32fc* src2, int len, double* pNorm) { return complex_entry<NormKind::L1, true>(src1, src2, len, pNorm); }
DaxoStatus DAXOS_Norm_L1_64fc64f(const Daxo64fc* src, int len, double* pNorm) { return complex_entry<NormKind::L1, false>(src, src, len, pNorm); }
DaxoStatus DAXOS_NormDiff_L1_64fc64f(const Daxo64fc* src1, const Daxo64fc* src2, int len, double* pNorm) { return complex_entry<NormKind::L1, true>(src1, src2, len, pNorm); }
DaxoStatus DAXOS_Norm_L1_16s32f(const int16_t* src, int len, float* pNorm) { return int16_float_entry<NormKind::L1, false>(src, src, len, pNorm); }
DaxoStatus DAXOS_NormDiff_L1_16s32f(const int16_t* src1, const int16_t* src2, int len, float* pNorm) { return int16_float_entry<NormKind::L1, true>(src1, src2, len, pNorm); }
DaxoStatus DAXOS_Norm_L1_16s32s_S(const int16_t* src, int len, int32_t* pNorm, double scale) { return int16_scaled_entry<NormKind::L1, false>(src, src, len, pNorm, scale); }
DaxoStatus DAXOS_NormDiff_L1_16s32s_S(const int16_t* src1, const int16_t* src2, int len, int32_t* pNorm, double scale) { return int16_scaled_entry<NormKind::L1, true>(src1, src2, len, pNorm, scale); }
DaxoStatus DAXOS_Norm_L1_16s64s_S(const int16_t* src, int len, int64_t* pNorm, double scale) { return int16_scaled_entry<NormKind::L1, false>(src, src, len, pNorm, scale); }
DaxoStatus DAXOS_NormDiff_L1_16s64s_S(const int16_t* src1, const int16_t* src2, int len, int64_t* pNorm, double scale) { return int16_scaled_entry<NormKind::L1, true>(src1, src2, len, pNorm, scale); }

// ---- L2 and squared L2 ----
DaxoStatus DAXOS_Norm_L2_32f(const float* src, int len, float* pNorm) { return real_entry<NormKind::L2, false>(src, src, len, pNorm); }
DaxoStatus DAXOS_NormDiff_L2_32f(const float* src1, const float* src2, int len, float* pNorm) { return real_entry<NormKind::L2, true>(src1, src2, len, pNorm); }
DaxoStatus DAXOS_Norm_L2_64f(const double* src, int len, double* pNorm) { return real_entry<NormKind::L2, false>(src, src, len, pNorm); }
DaxoStatus DAXOS_NormDiff_L2_64f(const double* src1, const double* src2, int len, double* pNorm) { return real_entry<NormKind::L2, true>(src1, src2, len, pNorm); }
DaxoStatus DAXOS_Norm_L2_32fc64f(const Daxo32fc* src, int len, double* pNorm) { return complex_entry<NormKind::L2, false>(src, src, len, pNorm); }
DaxoStatus DAXOS_NormDiff_L2_32fc64f(const Daxo32fc* src1, const Daxo32fc* src2, int len, double* pNorm) { return complex_entry<NormKind::L2, true>(src1, src2, len, pNorm); }
DaxoStatus DAXOS_Norm_L2_64fc64f(const Daxo64fc* src, int len, double* pNorm) { return complex_entry<NormKind::L2, false>(src, src, len, pNorm); }
DaxoStatus DAXOS_NormDiff_L2_64fc64f(const Daxo64fc* src1, const Daxo64fc* src2, int len, double* pNorm) { return complex_entry<NormKind::L2, true>(src1, src2, len, pNorm); }
DaxoStatus DAXOS_Norm_L2_16s32f(const int16_t* src, int len, float* pNorm) { return int16_float_entry<NormKind::L2, false>(src, src, len, pNorm); }
DaxoStatus DAXOS_NormDiff_L2_16s32f(const int16_t* src1, const int16_t* src2, int len, float* pNorm) { return int16_float_entry<NormKind::L2, true>(src1, src2, len, pNorm); }
DaxoStatus DAXOS_Norm_L2_16s32s_S(const int16_t* src, int len, int32_t* pNorm, double scale) { return int16_scaled_entry<NormKind::L2, false>(src, src, len, pNorm, scale); }
DaxoStatus DAXOS_NormDiff_L2_16s32s_S(const int16_t* src1, const int16_t* src2, int len, int32_t* pNorm, double scale) { return int16_scaled_entry<NormKind::L2, true>(src1, src2, len, pNorm, scale); }
DaxoStatus DAXOS_Norm_L2Sqr_16s64s_S(const int16_t* src, int len, int64_t* pNorm, double scale) { return int16_scaled_entry<NormKind::L2Sqr, false>(src, src, len, pNorm, scale); }
DaxoStatus DAXOS_NormDiff_L2Sqr_16s64s_S(const int16_t* src1, const int16_t* src2, int len, int64_t* pNorm, double scale) { return int16_scaled_entry<NormKind::L2Sqr, true>(src1, src2, len, pNorm, scale); }

}  // extern "C"
