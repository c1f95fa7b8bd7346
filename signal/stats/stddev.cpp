// Mean and sample standard deviation (divisor len - 1).
//
// Floating-point forms take the mean from Mean_32f / Mean_64f, read it back
// as written, and sum the squared deviations (x - m)² in double by fused
// multiply-adds in the blocked order B 4, P 2 (combined p0 + p1). The 16-bit
// forms take the exact double mean sum / len and use B 8, P 2; both results
// are then scaled, rounded to even and saturated.
#include "signal/stats/reduce.h"

using namespace daxo::sig;
using namespace daxo::sig::stats;

namespace daxo::sig::stats::stddev_detail {

// Squared deviations about m, in double, B = 4 (float source) or 8 (int16).
template <class S> struct SquaredDev {
    static constexpr idx B = std::is_same_v<S, int16_t> ? 8 : 4;
    const S* x;
    double m;
    static void pairs(const float* p, V<double>* out) noexcept {
        const V<float> v = simd::load(p);
        out[0] = simd::cvt_lo(v);
        out[1] = simd::cvt_hi(v);
    }
    static void pairs(const double* p, V<double>* out) noexcept {
        out[0] = simd::load(p);
        out[1] = simd::load(p + 2);
    }
    static void pairs(const int16_t* p, V<double>* out) noexcept {
        const V<int16_t> v = simd::load(p);
        const V<int32_t> lo = simd::widen_lo(v), hi = simd::widen_hi(v);
        out[0] = simd::cvt_fp(simd::widen_lo(lo));
        out[1] = simd::cvt_fp(simd::widen_hi(lo));
        out[2] = simd::cvt_fp(simd::widen_lo(hi));
        out[3] = simd::cvt_fp(simd::widen_hi(hi));
    }
    V<double> start() const noexcept { return simd::zero<double>(); }
    void block(V<double>& p, idx i) const noexcept {
        V<double> e[B / 2];
        pairs(x + i, e);
        const V<double> mv = simd::dup(m);
        for (idx j = 0; j < B / 2; ++j) {
            const V<double> d = simd::sub(e[j], mv);
            p = simd::fmla(p, d, d);
        }
    }
    double combine(V<double> p) const noexcept { return comb_tree(p); }
    void tail(double& s, idx i) const noexcept {
        const double d = double(x[i]) - m;
        s = std::fma(d, d, s);
    }
};

template <class S> inline double deviation(const S* x, int len, double m) noexcept {
    return std::sqrt(blocked(SquaredDev<S>{x, m}, len) / double(len - 1));
}

// Floating-point forms: pStdDev, then len, then the mean's own checks (the
// mean is taken into a local, so *pMean may lie in src: both results are
// computed before either is stored).
template <class T, class MeanFn>
inline DaxoStatus float_form(const T* src, int len, T* pMean, T* pStdDev, MeanFn mean) noexcept {
    if (pStdDev == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (len < 2) return DAXO_STS_SIZE_ERR;
    T mt{};
    if (DaxoStatus st = mean(pMean ? &mt : nullptr)) return st;
    const double m = double(mt);
    // A NaN or infinite mean has no finite deviation: NaN, not a false 0.
    const T sd = std::isfinite(m) ? T(deviation(src, len, m)) : std::numeric_limits<T>::quiet_NaN();
    *pMean = mt;
    *pStdDev = sd;
    return DAXO_STS_NO_ERR;
}

template <class D>
inline DaxoStatus int_form(const int16_t* src, int len, D* pMean, D* pStdDev, double scale) noexcept {
    if (src == nullptr || pMean == nullptr || pStdDev == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (len < 2) return DAXO_STS_SIZE_ERR;
    if (DaxoStatus st = check_scale(scale)) return st;
    const Scale sc(scale);
    const double m = double(isum16<1>(src, len).s[0]) / double(len);
    const double s = deviation(src, len, m);
    *pMean = scaled<D>(m, sc, RoundRule::NearestEven);
    *pStdDev = scaled<D>(s, sc, RoundRule::NearestEven);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::stats::stddev_detail

using namespace daxo::sig::stats::stddev_detail;

extern "C" {

DaxoStatus DAXOS_MeanStdDev_32f(const float* src, int len, float* pMean, float* pStdDev, DaxoHint hint) {
    return float_form(src, len, pMean, pStdDev, [&](float* m) { return DAXOS_Mean_32f(src, len, m, hint); });
}
DaxoStatus DAXOS_MeanStdDev_64f(const double* src, int len, double* pMean, double* pStdDev) {
    return float_form(src, len, pMean, pStdDev, [&](double* m) { return DAXOS_Mean_64f(src, len, m); });
}
DaxoStatus DAXOS_MeanStdDev_16s_S(const int16_t* src, int len, int16_t* pMean, int16_t* pStdDev, double scale) {
    return int_form(src, len, pMean, pStdDev, scale);
}
DaxoStatus DAXOS_MeanStdDev_16s32s_S(const int16_t* src, int len, int32_t* pMean, int32_t* pStdDev, double scale) {
    return int_form(src, len, pMean, pStdDev, scale);
}

DaxoStatus DAXOS_StdDev_32f(const float* src, int len, float* pStdDev, DaxoHint hint) {
    float m = 0;
    return DAXOS_MeanStdDev_32f(src, len, &m, pStdDev, hint);
}
DaxoStatus DAXOS_StdDev_64f(const double* src, int len, double* pStdDev) {
    double m = 0;
    return DAXOS_MeanStdDev_64f(src, len, &m, pStdDev);
}
DaxoStatus DAXOS_StdDev_16s_S(const int16_t* src, int len, int16_t* pStdDev, double scale) {
    int16_t m = 0;
    return DAXOS_MeanStdDev_16s_S(src, len, &m, pStdDev, scale);
}
DaxoStatus DAXOS_StdDev_16s32s_S(const int16_t* src, int len, int32_t* pStdDev, double scale) {
    int32_t m = 0;
    return DAXOS_MeanStdDev_16s32s_S(src, len, &m, pStdDev, scale);
}

}  // extern "C"
