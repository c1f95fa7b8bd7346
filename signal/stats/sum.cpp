// Sums and means of real, complex and integer vectors.
//
// Floating-point sums follow the blocked order of reduce.h:
//   float accumulator (hint 1):  B 4, P 4, (p0 + p1) + (p2 + p3)
//   double accumulator (float source, any other hint): B 4, P 2, p0 + p1
//   64f:  B 2, P 2, p0 + p1
//   64fc: B 8, P 2, pairs added first (p0: x0+x1, x4+x5; p1: x2+x3, x6+x7)
// Complex sources sum their real and imaginary parts separately.
// Integer sums are exact (int64), then scaled once.
#include "signal/stats/reduce.h"

using namespace daxo::sig;
using namespace daxo::sig::stats;

namespace daxo::sig::stats::sum_detail {

// A float source of N parts summed in Acc: float (hint 1: B 4, P 4, with
// Div dividing every element by d first, the hint-1 mean) or double (B 4,
// P 2: each register of 4 floats enters as two widened pairs).
template <class Acc, int N, bool Div = false> struct PartSum {
    static constexpr idx B = 4;
    const float* x;
    float d;
    struct Partials { V<Acc> p[N]; };
    struct Sum { Acc s[N]; };
    V<float> term(V<float> v) const noexcept { return Div ? simd::div(v, simd::dup(d)) : v; }
    Acc term(float v) const noexcept { return Div ? v / d : Acc(v); }
    Partials start() const noexcept {
        Partials p;
        for (int c = 0; c < N; ++c) p.p[c] = simd::zero<Acc>();
        return p;
    }
    void block(Partials& p, idx i) const noexcept {
        const auto r = load_parts<N>(x + N * i);
        for (int c = 0; c < N; ++c) {
            if constexpr (std::is_same_v<Acc, float>) p.p[c] = simd::add(p.p[c], term(r.v[c]));
            else p.p[c] = simd::add(simd::add(p.p[c], simd::cvt_lo(r.v[c])), simd::cvt_hi(r.v[c]));
        }
    }
    Sum combine(const Partials& p) const noexcept {
        Sum s;
        for (int c = 0; c < N; ++c) s.s[c] = comb_tree(p.p[c]);
        return s;
    }
    void tail(Sum& s, idx i) const noexcept {
        for (int c = 0; c < N; ++c) s.s[c] = s.s[c] + term(x[N * i + c]);
    }
};

// 64f: B 2, P 2.
struct DoubleSum {
    static constexpr idx B = 2;
    const double* x;
    V<double> start() const noexcept { return simd::zero<double>(); }
    void block(V<double>& p, idx i) const noexcept { p = simd::add(p, simd::load(x + i)); }
    double combine(V<double> p) const noexcept { return comb_tree(p); }
    void tail(double& s, idx i) const noexcept { s = s + x[i]; }
};

// 64fc: B 8, P 2 per part, neighbouring pairs added before they enter.
struct ComplexDoubleSum {
    static constexpr idx B = 8;
    const double* x;  // interleaved parts
    struct Partials { V<double> p[2]; };
    struct Sum { double s[2]; };
    Partials start() const noexcept { return {{simd::zero<double>(), simd::zero<double>()}}; }
    void block(Partials& p, idx i) const noexcept {
        const double* b = x + 2 * i;
        const auto e01 = simd::load2(b), e23 = simd::load2(b + 4), e45 = simd::load2(b + 8), e67 = simd::load2(b + 12);
        for (int c = 0; c < 2; ++c) {
            p.p[c] = simd::add(p.p[c], simd::padd(e01.v[c], e23.v[c]));  // x0+x1, x2+x3
            p.p[c] = simd::add(p.p[c], simd::padd(e45.v[c], e67.v[c]));  // x4+x5, x6+x7
        }
    }
    Sum combine(const Partials& p) const noexcept { return {{comb_tree(p.p[0]), comb_tree(p.p[1])}}; }
    void tail(Sum& s, idx i) const noexcept {
        s.s[0] = s.s[0] + x[2 * i];
        s.s[1] = s.s[1] + x[2 * i + 1];
    }
};

constexpr bool fast_hint(int hint) noexcept { return hint == DAXO_HINT_FAST; }

// Sum (Mean = false) or mean of a float vector of N parts; the result parts
// go to out[0 .. N-1].
template <int N, bool Mean>
inline void float_sum(const float* x, int len, int hint, float* out) noexcept {
    if (fast_hint(hint)) {
        const auto s = blocked(PartSum<float, N, Mean>{x, float(len)}, len);
        for (int c = 0; c < N; ++c) out[c] = s.s[c];
    } else {
        const auto s = blocked(PartSum<double, N>{x, 1.0f}, len);
        for (int c = 0; c < N; ++c) out[c] = float(Mean ? s.s[c] / double(len) : s.s[c]);
    }
}

// Integer sum or mean, each part scaled, rounded to even and saturated.
template <class D, int N, class S>
inline void int_result(const S* x, int len, const Scale& sc, bool mean, D* out) noexcept {
    int64_t s[N];
    if constexpr (std::is_same_v<S, int16_t>) {
        const auto r = isum16<N>(x, len);
        for (int c = 0; c < N; ++c) s[c] = r.s[c];
    } else {
        s[0] = isum32(x, len);
    }
    for (int c = 0; c < N; ++c) out[c] = scaled<D>(double(s[c]), sc, RoundRule::NearestEven, mean ? double(len) : 1.0);
}

template <class D, int N, class S, class Out>
inline DaxoStatus int_sum(const S* src, int len, Out* out, double scale, bool mean, bool check = true) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, out), check ? check_scale(scale) : DAXO_STS_NO_ERR))
        return st;
    const Scale sc(check || scale_valid(scale) ? scale : 1.0);
    int_result<D, N>(reinterpret_cast<const S*>(src), len, sc, mean, reinterpret_cast<D*>(out));
    return DAXO_STS_NO_ERR;
}

template <int N, bool Mean, class T>
inline DaxoStatus float_entry(const T* src, int len, T* out, int hint) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, out)) return st;
    float_sum<N, Mean>(reinterpret_cast<const float*>(src), len, hint, reinterpret_cast<float*>(out));
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::stats::sum_detail

using namespace daxo::sig::stats::sum_detail;

extern "C" {

DaxoStatus DAXOS_Sum_32f(const float* src, int len, float* pSum, DaxoHint hint) { return float_entry<1, false>(src, len, pSum, hint); }
DaxoStatus DAXOS_Sum_32fc(const Daxo32fc* src, int len, Daxo32fc* pSum, DaxoHint hint) { return float_entry<2, false>(src, len, pSum, hint); }
DaxoStatus DAXOS_Mean_32f(const float* src, int len, float* pMean, DaxoHint hint) { return float_entry<1, true>(src, len, pMean, hint); }
DaxoStatus DAXOS_Mean_32fc(const Daxo32fc* src, int len, Daxo32fc* pMean, DaxoHint hint) { return float_entry<2, true>(src, len, pMean, hint); }

DaxoStatus DAXOS_Sum_64f(const double* src, int len, double* pSum) {
    if (DaxoStatus st = frame::check_vectors(len, src, pSum)) return st;
    *pSum = blocked(DoubleSum{src}, len);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Sum_64fc(const Daxo64fc* src, int len, Daxo64fc* pSum) {
    if (DaxoStatus st = frame::check_vectors(len, src, pSum)) return st;
    const auto s = blocked(ComplexDoubleSum{parts(src)}, len);
    *pSum = Daxo64fc{s.s[0], s.s[1]};
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Mean_64f(const double* src, int len, double* pMean) {
    if (pMean == nullptr) return DAXO_STS_NULL_PTR_ERR;
    double s = 0;
    if (DaxoStatus st = DAXOS_Sum_64f(src, len, &s)) return st;
    *pMean = s / double(len);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Mean_64fc(const Daxo64fc* src, int len, Daxo64fc* pMean) {
    if (pMean == nullptr) return DAXO_STS_NULL_PTR_ERR;
    Daxo64fc s{0, 0};
    if (DaxoStatus st = DAXOS_Sum_64fc(src, len, &s)) return st;
    *pMean = Daxo64fc{s.re / double(len), s.im / double(len)};
    return DAXO_STS_NO_ERR;
}

DaxoStatus DAXOS_Sum_16s_S(const int16_t* src, int len, int16_t* pSum, double scale) { return int_sum<int16_t, 1>(src, len, pSum, scale, false); }
DaxoStatus DAXOS_Sum_16s32s_S(const int16_t* src, int len, int32_t* pSum, double scale) { return int_sum<int32_t, 1>(src, len, pSum, scale, false); }
DaxoStatus DAXOS_Sum_32s_S(const int32_t* src, int len, int32_t* pSum, double scale) { return int_sum<int32_t, 1>(src, len, pSum, scale, false); }
DaxoStatus DAXOS_Sum_16sc_S(const Daxo16sc* src, int len, Daxo16sc* pSum, double scale) { return int_sum<int16_t, 2>(parts(src), len, pSum, scale, false); }
DaxoStatus DAXOS_Sum_16sc32sc_S(const Daxo16sc* src, int len, Daxo32sc* pSum, double scale) { return int_sum<int32_t, 2>(parts(src), len, pSum, scale, false); }
DaxoStatus DAXOS_Mean_16s_S(const int16_t* src, int len, int16_t* pMean, double scale) { return int_sum<int16_t, 1>(src, len, pMean, scale, true); }
DaxoStatus DAXOS_Mean_32s_S(const int32_t* src, int len, int32_t* pMean, double scale) { return int_sum<int32_t, 1>(src, len, pMean, scale, true); }
// No scale test here: a scale the other forms reject means multiplier 1.
DaxoStatus DAXOS_Mean_16sc_S(const Daxo16sc* src, int len, Daxo16sc* pMean, double scale) { return int_sum<int16_t, 2>(parts(src), len, pMean, scale, true, false); }

}  // extern "C"
