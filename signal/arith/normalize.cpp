// Normalisation: dst = (src - vSub) / vDiv through R = 1/vDiv and
// C = -(vSub/vDiv), each rounded once per call (per part for a complex
// subtrahend).
//
// The float forms evaluate (x - vSub) * R for short vectors (up to 63
// elements for 32f, 127 for 32fc) and fma(x, R, C) from 64 / 128 elements
// on; the double forms always fuse. Within one call every element follows
// the same order. The scaled 16-bit forms round half to even and saturate.
#include "signal/arith/fp_narrow.h"
#include "signal/arith/ops.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;
namespace fpn = daxo::sig::arith::fpn;
namespace simd = daxo::simd;

namespace daxo::sig::normalize_detail {

// One element (real, or a complex record part by part) in the precision P.
template <class E, bool Fused> struct Norm {
    using P = part_type<E>;
    static constexpr bool cplx = is_complex_v<E>;
    static constexpr int L = simd::Vec<P>::lanes;
    static constexpr int block = 2 * L / (cplx ? 2 : 1);
    // Short vectors (the unfused order) run two blocks a loop step.
    static constexpr int unroll = Fused ? 1 : 2;
    P sub_re, sub_im, c_re, c_im, r;
    P part(P x, P sub, P c) const noexcept {
        if constexpr (Fused) return std::fma(x, r, c);
        else return (x - sub) * r;
    }
    E operator()(const E& x) const noexcept {
        if constexpr (cplx) return E{part(x.re, sub_re, c_re), part(x.im, sub_im, c_im)};
        else return part(x, sub_re, c_re);
    }
    // the per-lane constants: (re, im) pairs for complex records
    static simd::Vec<P> lanes(P re, P im) noexcept {
        if constexpr (cplx) return simd::zip1(simd::dup(re), simd::dup(im));
        else return simd::dup(re);
    }
    simd::Vec<P> vec(simd::Vec<P> x) const noexcept {
        if constexpr (Fused) return simd::fmla(lanes(c_re, c_im), x, simd::dup(r));
        else return simd::mul(simd::sub(x, lanes(sub_re, sub_im)), simd::dup(r));
    }
    void block_op(const E* s, E* d) const noexcept {
        const P* x = reinterpret_cast<const P*>(s);
        P* y = reinterpret_cast<P*>(d);
        const auto x0 = simd::load(x), x1 = simd::load(x + L);
        simd::store(y, vec(x0));
        simd::store(y + L, vec(x1));
    }
};

// Float and double forms: the fused order from `fuse_from` elements on.
template <class E, class S>
DaxoStatus normalize(const E* src, E* dst, int len, S vSub, part_type<E> vDiv, int fuse_from) noexcept {
    using P = part_type<E>;
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst),
                                           vDiv == P(0) ? DAXO_STS_DIV_BY_ZERO_ERR : DAXO_STS_NO_ERR))
        return st;
    P sre, sim = 0;
    if constexpr (is_complex_v<E>) {
        sre = vSub.re;
        sim = vSub.im;
    } else {
        sre = vSub;
    }
    const P r = P(1) / vDiv, cre = -(sre / vDiv), cim = -(sim / vDiv);
    if (len >= fuse_from) frame::for_each_unary(src, dst, len, Norm<E, true>{sre, sim, cre, cim, r});
    else frame::for_each_unary(src, dst, len, Norm<E, false>{sre, sim, cre, cim, r});
    return DAXO_STS_NO_ERR;
}

// 16s_S: M * fma(x, R, C) in float, rounded half to even, saturated.
struct Norm16s {
    float r, c, m;
    int16_t operator()(int16_t x) const noexcept { return round_sat<int16_t>(double(m * std::fma(float(x), r, c))); }
    simd::Vec<float> vec(simd::Vec<float> x) const noexcept { return simd::mul(simd::dup(m), simd::fmla(simd::dup(c), x, simd::dup(r))); }
};
// 16sc_S: fma(x, Q, -(vSub * Q)) in double per part, Q = M / vDiv.
struct Norm16sc {
    double q, c_re, c_im;
    Daxo16sc operator()(const Daxo16sc& x) const noexcept {
        return Daxo16sc{round_sat<int16_t>(std::fma(double(x.re), q, c_re)), round_sat<int16_t>(std::fma(double(x.im), q, c_im))};
    }
    // one record (re, im) per register
    simd::Vec<double> vec(simd::Vec<double> x) const noexcept {
        return simd::fmla(simd::zip1(simd::dup(c_re), simd::dup(c_im)), x, simd::dup(q));
    }
};
template <class E, class W, int Block, class Rule> using RoundEven = fpn::RoundMap<E, part_type<E>, W, RoundRule::NearestEven, Block, Rule>;

inline DaxoStatus scaled_checks(const void* src, const void* dst, int len, int vDiv, double scale) noexcept {
    return frame::first_error(frame::check_vectors(len, src, dst), vDiv == 0 ? DAXO_STS_DIV_BY_ZERO_ERR : DAXO_STS_NO_ERR,
                              check_scale(scale));
}

} // namespace daxo::sig::normalize_detail

using namespace daxo::sig::normalize_detail;

extern "C" {

DaxoStatus DAXOS_Normalize_32f(const float* src, float* dst, int len, float vSub, float vDiv) { return normalize(src, dst, len, vSub, vDiv, 64); }
DaxoStatus DAXOS_Normalize_64f(const double* src, double* dst, int len, double vSub, double vDiv) { return normalize(src, dst, len, vSub, vDiv, 1); }
DaxoStatus DAXOS_Normalize_32fc(const Daxo32fc* src, Daxo32fc* dst, int len, Daxo32fc vSub, float vDiv) { return normalize(src, dst, len, vSub, vDiv, 128); }
DaxoStatus DAXOS_Normalize_64fc(const Daxo64fc* src, Daxo64fc* dst, int len, Daxo64fc vSub, double vDiv) { return normalize(src, dst, len, vSub, vDiv, 1); }
DaxoStatus DAXOS_Normalize_32f_I(float* srcDst, int len, float vSub, float vDiv) { return DAXOS_Normalize_32f(srcDst, srcDst, len, vSub, vDiv); }
DaxoStatus DAXOS_Normalize_64f_I(double* srcDst, int len, double vSub, double vDiv) { return DAXOS_Normalize_64f(srcDst, srcDst, len, vSub, vDiv); }
DaxoStatus DAXOS_Normalize_32fc_I(Daxo32fc* srcDst, int len, Daxo32fc vSub, float vDiv) { return DAXOS_Normalize_32fc(srcDst, srcDst, len, vSub, vDiv); }
DaxoStatus DAXOS_Normalize_64fc_I(Daxo64fc* srcDst, int len, Daxo64fc vSub, double vDiv) { return DAXOS_Normalize_64fc(srcDst, srcDst, len, vSub, vDiv); }

DaxoStatus DAXOS_Normalize_16s_S(const int16_t* src, int16_t* dst, int len, int16_t vSub, int vDiv, double scale) {
    if (DaxoStatus st = scaled_checks(src, dst, len, vDiv, scale)) return st;
    const float d = float(vDiv);
    frame::for_each_unary(src, dst, len, RoundEven<int16_t, float, 16, Norm16s>{{1.0f / d, -(float(vSub) / d), scale_mul_f32(scale_shift(scale))}});
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Normalize_16sc_S(const Daxo16sc* src, Daxo16sc* dst, int len, Daxo16sc vSub, int vDiv, double scale) {
    if (DaxoStatus st = scaled_checks(src, dst, len, vDiv, scale)) return st;
    // 2^1000 already saturates every non-zero result; a finite multiplier
    // keeps vSub * Q from turning into 0 * inf for a zero subtrahend
    const int k = scale_shift(scale);
    const double q = scale_mul_f64(k < -1000 ? -1000 : k) / double(vDiv);
    frame::for_each_unary(src, dst, len, RoundEven<Daxo16sc, double, 8, Norm16sc>{{q, -(double(vSub.re) * q), -(double(vSub.im) * q)}});
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Normalize_16s_IS(int16_t* srcDst, int len, int16_t vSub, int vDiv, double scale) { return DAXOS_Normalize_16s_S(srcDst, srcDst, len, vSub, vDiv, scale); }
DaxoStatus DAXOS_Normalize_16sc_IS(Daxo16sc* srcDst, int len, Daxo16sc vSub, int vDiv, double scale) { return DAXOS_Normalize_16sc_S(srcDst, srcDst, len, vSub, vDiv, scale); }

} // extern "C"
