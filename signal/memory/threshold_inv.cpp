// Inverse thresholds: the reciprocal of every element with its magnitude
// bounded by R = 1/level (level > 0), or the plain reciprocal (level 0 or
// NaN), where zero elements give +infinity and the warning 306.
//
// Every element follows one rule whatever its position; a NaN element gives
// NaN. The complex form computes g = |z|^2, m = |z| and the result parts in
// double from the float parts and rounds each part once, so only exact zeros
// take the zero path (and count for 306).
#include <limits>

#include "signal/arith/ops.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;
namespace simd = daxo::simd;

namespace daxo::sig::threshold_inv_detail {

// level > 0: +-0 -> +R, 0 < |x| < level -> +-R, otherwise 1/x (NaN stays).
template <class T> struct Bounded {
    static constexpr int L = simd::Vec<T>::lanes;
    static constexpr int block = 2 * L;
    T level, r;
    T operator()(T x) const noexcept {
        if (std::fabs(x) < level) return x < 0 ? -r : r;
        return T(1) / x;
    }
    simd::Vec<T> vec(simd::Vec<T> x) const noexcept {
        const auto small = simd::cmlt(simd::abs(x), simd::dup(level));
        const auto bound = simd::bsl(simd::cmlt(x, simd::zero<T>()), simd::dup(T(-r)), simd::dup(r));
        return simd::bsl(small, bound, simd::div(simd::dup(T(1)), x));
    }
    void block_op(const T* s, T* d) const noexcept {
        const auto x0 = simd::load(s), x1 = simd::load(s + L);
        simd::store(d, vec(x0));
        simd::store(d + L, vec(x1));
    }
};

// level 0 or NaN: +-0 -> +inf (recorded), otherwise 1/x.
template <class T> struct Plain {
    static constexpr int L = simd::Vec<T>::lanes;
    static constexpr int block = 2 * L;
    WarnFlag<simd::mask_t<T>> zero;
    T operator()(T x) const noexcept {
        if (x == T(0)) {
            zero.add(true);
            return std::numeric_limits<T>::infinity();
        }
        return T(1) / x;
    }
    simd::Vec<T> vec(simd::Vec<T> x) const noexcept {
        const auto z = simd::cmeq(x, simd::zero<T>());
        zero.add(z);
        return simd::bsl(z, simd::dup(std::numeric_limits<T>::infinity()), simd::div(simd::dup(T(1)), x));
    }
    void block_op(const T* s, T* d) const noexcept {
        const auto x0 = simd::load(s), x1 = simd::load(s + L);
        simd::store(d, vec(x0));
        simd::store(d + L, vec(x1));
    }
};

template <class T> DaxoStatus inv(const T* src, T* dst, int len, T level) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst),
                                           level < 0 ? DAXO_STS_THRESH_NEG_LEVEL_ERR : DAXO_STS_NO_ERR))
        return st;
    if (level > 0) {
        frame::for_each_unary(src, dst, len, Bounded<T>{level, T(1) / level});
        return DAXO_STS_NO_ERR;
    }
    Plain<T> op{};
    frame::for_each_unary(src, dst, len, op);
    return op.zero.status(DAXO_STS_INV_ZERO_LEVEL_WARN);
}

// The complex rule. Bounded (level > 0, R = 1/level in float): an exact zero
// gives (+-R by the sign of re, -(im R)); 0 < m < level gives the value of
// magnitude R with the phase of 1/z; otherwise conj(z)/g. Plain: an exact
// zero gives (+-inf by the sign of re, -(im/2)) and is recorded. A NaN part
// gives (NaN, NaN); an infinite part gives zeros with the signs of conj(z).
struct Complex {
    static constexpr int block = 4;
    bool bounded;
    float level, r;
    WarnFlag<uint32_t> zero;
    Daxo32fc operator()(const Daxo32fc& z) const noexcept {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        if (std::isnan(z.re) || std::isnan(z.im)) return Daxo32fc{nan, nan};
        if (z.re == 0.0f && z.im == 0.0f) {
            if (bounded) return Daxo32fc{std::copysign(r, z.re), -(z.im * r)};
            zero.add(true);
            return Daxo32fc{std::copysign(std::numeric_limits<float>::infinity(), z.re), -(0.5f * z.im)};
        }
        if (std::isinf(z.re) || std::isinf(z.im)) return Daxo32fc{std::copysign(0.0f, z.re), std::copysign(0.0f, -z.im)};
        const double re = z.re, im = z.im, g = re * re + im * im, m = std::sqrt(g);
        if (bounded && m < double(level)) {
            const double rr = r;
            return Daxo32fc{static_cast<float>(re * rr / m), static_cast<float>(-(im * rr) / m)};
        }
        return Daxo32fc{static_cast<float>(re / g), static_cast<float>(-im / g)};
    }
    // The last case on two records per double register; a block holding a
    // zero, infinite or NaN element takes the rule above element by element.
    using VD = simd::Vec<double>;
    void half(VD re, VD im, VD& out_re, VD& out_im) const noexcept {
        const VD g = simd::add(simd::mul(re, re), simd::mul(im, im));
        out_re = simd::div(re, g);
        out_im = simd::div(simd::neg(im), g);
        if (!bounded) return;
        const VD m = simd::sqrt(g), rr = simd::dup(double(r));
        const auto near = simd::cmlt(m, simd::dup(double(level)));
        out_re = simd::bsl(near, simd::div(simd::mul(re, rr), m), out_re);
        out_im = simd::bsl(near, simd::div(simd::neg(simd::mul(im, rr)), m), out_im);
    }
    void block_op(const Daxo32fc* s, Daxo32fc* d) const noexcept {
        const auto z = simd::load2(&s[0].re);
        const auto inf = simd::dup(std::numeric_limits<float>::infinity());
        const auto zf = simd::zero<float>();
        const auto finite = simd::and_(simd::cmlt(simd::abs(z.v[0]), inf), simd::cmlt(simd::abs(z.v[1]), inf));
        const auto ordinary = simd::bic(finite, simd::and_(simd::cmeq(z.v[0], zf), simd::cmeq(z.v[1], zf)));
        if (simd::maxv(simd::cmeq(ordinary, simd::zero<uint32_t>())) != 0) {
            for (int i = 0; i < block; ++i) d[i] = (*this)(s[i]);
            return;
        }
        VD re0, im0, re1, im1;
        half(simd::cvt_lo(z.v[0]), simd::cvt_lo(z.v[1]), re0, im0);
        half(simd::cvt_hi(z.v[0]), simd::cvt_hi(z.v[1]), re1, im1);
        simd::Vec2<float> out;
        out.v[0] = simd::cvt_narrow_hi(simd::cvt_narrow(re0), re1);
        out.v[1] = simd::cvt_narrow_hi(simd::cvt_narrow(im0), im1);
        simd::store2(&d[0].re, out);
    }
};

} // namespace daxo::sig::threshold_inv_detail

using namespace daxo::sig::threshold_inv_detail;

extern "C" {

DaxoStatus DAXOS_Threshold_LTInv_32f(const float* src, float* dst, int len, float level) { return inv(src, dst, len, level); }
DaxoStatus DAXOS_Threshold_LTInv_64f(const double* src, double* dst, int len, double level) { return inv(src, dst, len, level); }
DaxoStatus DAXOS_Threshold_LTInv_32fc(const Daxo32fc* src, Daxo32fc* dst, int len, float level) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst),
                                           level < 0 ? DAXO_STS_THRESH_NEG_LEVEL_ERR : DAXO_STS_NO_ERR))
        return st;
    Complex op{level > 0, level, 1.0f / level, {}};
    frame::for_each_unary(src, dst, len, op);
    return op.zero.status(DAXO_STS_INV_ZERO_LEVEL_WARN);
}
DaxoStatus DAXOS_Threshold_LTInv_32f_I(float* srcDst, int len, float level) { return DAXOS_Threshold_LTInv_32f(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_LTInv_64f_I(double* srcDst, int len, double level) { return DAXOS_Threshold_LTInv_64f(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_LTInv_32fc_I(Daxo32fc* srcDst, int len, float level) { return DAXOS_Threshold_LTInv_32fc(srcDst, srcDst, len, level); }

} // extern "C"
