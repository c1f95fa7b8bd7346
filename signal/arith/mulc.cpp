// Multiplication by a constant: IEEE, saturating, scaled and exact 64-bit
// products.
#include "signal/arith/ops.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;
namespace simd = daxo::simd;

namespace {

template <class T> using MulCV = BindRight<MulV, T>;
template <class T> using CMulCV = BindRight<CMulV, T>;

// The complex constant c times s, the constant's parts broadcast once:
//   32fc: re = fma(c.re, s.re, -r(c.im*s.im)), im = fma(c.re, s.im, r(c.im*s.re))
//   64fc: re = fma(c.re, s.re, -r(c.im*s.im)), im = fma(c.im, s.re, r(c.re*s.im))
// (the precisions differ in which product of the imaginary part is rounded).
template <class C> struct CMulC {
    using P = part_t<C>;
    static constexpr bool f32 = std::is_same_v<P, float>;
    static constexpr int block = simd::Vec<P>::lanes;
    C c;
    C operator()(const C& s) const noexcept {
        if constexpr (f32) return {std::fma(c.re, s.re, -(c.im * s.im)), std::fma(c.re, s.im, c.im * s.re)};
        else return {std::fma(c.re, s.re, -(c.im * s.im)), std::fma(c.im, s.re, c.re * s.im)};
    }
    void block_op(const C* s, C* d) const noexcept {
        const auto x = simd::load2(&s[0].re);
        const auto cr = simd::dup(c.re), ci = simd::dup(c.im);
        simd::Vec2<P> r;
        r.v[0] = simd::fmla(simd::neg(simd::mul(ci, x.v[1])), cr, x.v[0]);
        r.v[1] = f32 ? simd::fmla(simd::mul(ci, x.v[0]), cr, x.v[1]) : simd::fmla(simd::mul(cr, x.v[1]), ci, x.v[0]);
        simd::store2(&d[0].re, r);
    }
};

// A float product val * src rounded to single precision, then scaled by 2^-k
// exactly: the product has 24 bits, so p * 2^-k is exact in double for every
// k that can matter. k is clamped to +-1000, where any non-zero float already
// saturates or falls below one half, so the multiplier is a finite non-zero
// power of two and neither 0 * inf nor inf * 0 can appear.
struct MulC32f16s {
    float val;
    double mul;
    int16_t operator()(float s) const noexcept {
        const float p = val * s;
        return round_sat<int16_t>(static_cast<double>(p) * mul);
    }
};

// The same in single precision on registers, for -127 <= k <= 126, where
// 2^-k is a normal float: p * 2^-k is then exact, or beyond 2^128 (infinity,
// which saturates as the exact value does), or below 2^-126 (rounding to 0 as
// the exact value does). FCVTNS rounds ties to even, saturates and turns NaN
// into 0; the narrowing saturates to 16 bits. Eight elements per step.
struct MulC32f16sVec : MulC32f16s {
    float mulf;
    static constexpr int block = 8;
    static constexpr int ahead = 512;
    void block_op(const float* s, int16_t* d) const noexcept {
        const auto v = simd::dup(val), m = simd::dup(mulf);
        const auto a = simd::cvt_rn<int32_t>(simd::mul(simd::mul(v, simd::load(s)), m));
        const auto b = simd::cvt_rn<int32_t>(simd::mul(simd::mul(v, simd::load(s + 4)), m));
        simd::store(d, simd::narrow_sat_hi(simd::narrow_sat(a), b));
    }
};

DaxoStatus mulc_32f16s(const float* src, float val, int16_t* dst, int len, int k) noexcept {
    const int kc = k < -1000 ? -1000 : (k > 1000 ? 1000 : k);
    const MulC32f16s op{val, std::ldexp(1.0, -kc)};
    if (k >= -127 && k <= 126) frame::for_each_unary(src, dst, len, MulC32f16sVec{op, std::ldexp(1.0f, -k)});
    else frame::for_each_unary(src, dst, len, op);
    return DAXO_STS_NO_ERR;
}

// 64s times 64s, exactly: the 127-bit product scaled in 128-bit integers.
// Products that fit 62 bits (the usual case) take the int64 form of the same
// rule, with its regime fixed per call.
template <Regime R> struct MulC64 {
    int64_t val;
    IntScaler<int64_t> narrow;
    ExactScaler<int64_t> wide;
    int64_t operator()(int64_t x) const noexcept {
        constexpr int64_t lim = int64_t(1) << 62;
        int64_t p;
        if (!__builtin_mul_overflow(x, val, &p) && p <= lim && p >= -lim) return narrow.template apply_regime<R>(p);
        return wide(i128(x) * i128(val));
    }
};

DaxoStatus mulc_64s(int64_t val, int64_t* srcDst, int len, double scale) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, srcDst), check_scale(scale))) return st;
    const int k = scale_shift(scale);
    const IntScaler<int64_t> narrow(k);
    const ExactScaler<int64_t> wide{k, RoundRule::NearestEven};
    auto run = [&]<Regime R>() { frame::for_each_unary(srcDst, srcDst, len, MulC64<R>{val, narrow, wide}); };
    switch (narrow.regime) {
    case Regime::Saturate: run.template operator()<Regime::Saturate>(); break;
    case Regime::ShiftUp: run.template operator()<Regime::ShiftUp>(); break;
    case Regime::ShiftDown: run.template operator()<Regime::ShiftDown>(); break;
    case Regime::Zero: run.template operator()<Regime::Zero>(); break;
    }
    return DAXO_STS_NO_ERR;
}

// 64s times a double constant, exactly: val = m * 2^e with an integer m of at
// most 53 bits, so x * val * 2^-k = (x * m) * 2^-(k - e) with x * m exact in
// 128 bits. NaN gives 0; an infinite constant gives the bound of the sign of
// x * val for non-zero x and 0 for x = 0.
struct MulC64f {
    int64_t m;
    int shift; // k - e
    int64_t operator()(int64_t x) const noexcept { return scale_exact<int64_t>(i128(x) * i128(m), shift); }
};
struct MulC64fSpecial {
    double val;
    int64_t operator()(int64_t x) const noexcept {
        if (val != val || x == 0) return 0;
        return ((x < 0) != (val < 0)) ? INT64_MIN : INT64_MAX;
    }
};

DaxoStatus mulc_64f64s(double val, int64_t* srcDst, int len, double scale) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, srcDst), check_scale(scale))) return st;
    const int k = scale_shift(scale);
    if (!std::isfinite(val)) {
        frame::for_each_unary(srcDst, srcDst, len, MulC64fSpecial{val});
        return DAXO_STS_NO_ERR;
    }
    int e = 0;
    const double f = std::frexp(val, &e); // val = f * 2^e, 0.5 <= |f| < 1
    const auto m = static_cast<int64_t>(std::ldexp(f, 53));
    frame::for_each_unary(srcDst, srcDst, len, MulC64f{m, k - (e - 53)});
    return DAXO_STS_NO_ERR;
}

} // namespace

extern "C" {

// ---- IEEE products -------------------------------------------------------------
DaxoStatus DAXOS_MulC_32f(const float* src, float val, float* dst, int len) { return frame::unary(src, dst, len, VecConst<float, MulF>{val}); }
DaxoStatus DAXOS_MulC_32f_I(float val, float* srcDst, int len) { return DAXOS_MulC_32f(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_MulC_64f(const double* src, double val, double* dst, int len) { return frame::unary(src, dst, len, VecConst<double, MulF>{val}); }
DaxoStatus DAXOS_MulC_64f_I(double val, double* srcDst, int len) { return DAXOS_MulC_64f(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_MulC_32fc(const Daxo32fc* src, Daxo32fc val, Daxo32fc* dst, int len) { return frame::unary(src, dst, len, CMulC<Daxo32fc>{val}); }
DaxoStatus DAXOS_MulC_32fc_I(Daxo32fc val, Daxo32fc* srcDst, int len) { return DAXOS_MulC_32fc(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_MulC_64fc(const Daxo64fc* src, Daxo64fc val, Daxo64fc* dst, int len) { return frame::unary(src, dst, len, CMulC<Daxo64fc>{val}); }
DaxoStatus DAXOS_MulC_64fc_I(Daxo64fc val, Daxo64fc* srcDst, int len) { return DAXOS_MulC_64fc(srcDst, val, srcDst, len); }

// ---- integer products ------------------------------------------------------------
DaxoStatus DAXOS_MulC_16s_I(int16_t val, int16_t* srcDst, int len) { return frame::unary(srcDst, srcDst, len, Saturated<int16_t, MulCV<int16_t>>{{{}, val}}); }

DaxoStatus DAXOS_MulC_8u_S(const uint8_t* src, uint8_t val, uint8_t* dst, int len, double scale) { return scaled_unary<Half8Rule<3>>(src, dst, len, scale, MulCV<uint8_t>{{}, val}); }
DaxoStatus DAXOS_MulC_8u_IS(uint8_t val, uint8_t* srcDst, int len, double scale) { return DAXOS_MulC_8u_S(srcDst, val, srcDst, len, scale); }
DaxoStatus DAXOS_MulC_16u_S(const uint16_t* src, uint16_t val, uint16_t* dst, int len, double scale) { return scaled_unary(src, dst, len, scale, MulCV<uint16_t>{{}, val}); }
DaxoStatus DAXOS_MulC_16u_IS(uint16_t val, uint16_t* srcDst, int len, double scale) { return DAXOS_MulC_16u_S(srcDst, val, srcDst, len, scale); }
// The exact product, like Mul_16s_S (no single-precision rounding of it).
DaxoStatus DAXOS_MulC_16s_S(const int16_t* src, int16_t val, int16_t* dst, int len, double scale) { return scaled_unary(src, dst, len, scale, MulCV<int16_t>{{}, val}); }
DaxoStatus DAXOS_MulC_16s_IS(int16_t val, int16_t* srcDst, int len, double scale) { return DAXOS_MulC_16s_S(srcDst, val, srcDst, len, scale); }
// The 64-bit product rounded to double first, then scaled.
DaxoStatus DAXOS_MulC_32s_S(const int32_t* src, int32_t val, int32_t* dst, int len, double scale) { return scaled_unary<DoubleRule>(src, dst, len, scale, MulCV<int32_t>{{}, val}); }
DaxoStatus DAXOS_MulC_32s_IS(int32_t val, int32_t* srcDst, int len, double scale) { return DAXOS_MulC_32s_S(srcDst, val, srcDst, len, scale); }
DaxoStatus DAXOS_MulC_16sc_S(const Daxo16sc* src, Daxo16sc val, Daxo16sc* dst, int len, double scale) { return scaled_unary<LaneRule>(src, dst, len, scale, CMulCV<Daxo16sc>{{}, val}); }
DaxoStatus DAXOS_MulC_16sc_IS(Daxo16sc val, Daxo16sc* srcDst, int len, double scale) { return DAXOS_MulC_16sc_S(srcDst, val, srcDst, len, scale); }
DaxoStatus DAXOS_MulC_32sc_S(const Daxo32sc* src, Daxo32sc val, Daxo32sc* dst, int len, double scale) { return scaled_unary<LaneRule>(src, dst, len, scale, CMulCV<Daxo32sc>{{}, val}); }
DaxoStatus DAXOS_MulC_32sc_IS(Daxo32sc val, Daxo32sc* srcDst, int len, double scale) { return DAXOS_MulC_32sc_S(srcDst, val, srcDst, len, scale); }

DaxoStatus DAXOS_MulC_64s_IS(int64_t val, int64_t* srcDst, int len, double scale) { return mulc_64s(val, srcDst, len, scale); }
DaxoStatus DAXOS_MulC_64f64s_IS(double val, int64_t* srcDst, int len, double scale) { return mulc_64f64s(val, srcDst, len, scale); }

// ---- 32f times a float constant into 16s ----------------------------------------
DaxoStatus DAXOS_MulC_32f16s_S(const float* src, float val, int16_t* dst, int len, double scale) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale))) return st;
    return mulc_32f16s(src, val, dst, len, scale_shift(scale));
}
DaxoStatus DAXOS_MulC_Low_32f16s(const float* src, float val, int16_t* dst, int len) {
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    return mulc_32f16s(src, val, dst, len, 0);
}

} // extern "C"
