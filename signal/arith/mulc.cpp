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

// 64s times an integer constant c, exactly: the 128-bit product P = x c
// (|P| <= 2^126) times 2^-t, rounded half to even and saturated, which is
// scale_exact(P, t). MulC_64s_IS takes c = val and t = k; MulC_64f64s_IS
// writes its constant val = m 2^(e - 53) with an integer m and takes c = m,
// t = k - e + 53. The regime is fixed once per call, and each element is the
// product's two words (MUL and SMULH on AArch64) and a few integer operations
// without a branch:
//   Keep       t = 0: P itself, saturated; P fits 64 bits when its high
//              word is the sign of its low word
//   Up         t < 0: the low word shifted left by s = min(-t, 63) while P
//              lies in [MIN >> s, MAX >> s] (no P != 0 for -t > 63), else
//              the bound of P's sign
//   Fraction   1 <= t <= 64 and -2^(t-1) <= c < 2^(t-1): the product by
//              c 2^(64-t) (which fits 64 bits) is P 2^(64-t), whose high word
//              is floor(P / 2^t) and whose low word holds the bits below the
//              point; it rounds up when that word exceeds one half, or equals
//              it with an odd quotient (the carry of low + 2^63 - 1 + the
//              quotient's last bit), and |P| / 2^t <= 2^62 never saturates
//   Down       1 <= t <= 63 otherwise: floor((P + 2^(t-1) - 1 + bit t of P)
//              / 2^t) across the two words (to nearest, exact halves to the
//              even quotient, as IntScaler's shift), then saturated; a step
//              whose two elements keep the products within 63 bits does it
//              in one word when |c| < 2^31 (DownSmall)
//   DownHigh   65 <= t <= 126: the same with the bias in both words; the
//              quotient is the high word shifted by t - 64, always in range
//   Zero       t >= 127: |P| 2^-t is at most one half, and a half goes to
//              the even 0
// Two elements per step (the loads and stores in pairs).
enum class Band { Keep, Up, Fraction, Down, DownSmall, DownHigh, Zero };

template <Band S> struct MulC64 {
    static constexpr int block = 2;
    int64_t c;               // Fraction: c 2^(64-t)
    int s = 0;               // Up: min(-t, 63); Down: t; DownHigh: t - 64
    int64_t lo = 0, hi = 0;  // Up: the range of P that shifts without saturating
    i128 bias = 0;           // Down, DownHigh: 2^(t-1) - 1
    uint64_t xlim = 0;       // Down, DownSmall: (2^62 - 1) / |c|

    MulC64(int64_t c_, int t) noexcept : c(c_) {
        if constexpr (S == Band::Fraction) {
            c = int64_t(uint64_t(c_) << (64 - t)); // t = 64: c itself
        } else if constexpr (S == Band::Up) {
            s = -t > 63 ? 63 : -t;
            hi = -t > 63 ? 0 : INT64_MAX >> s;
            lo = -t > 63 ? 0 : INT64_MIN >> s;
        } else if constexpr (S == Band::Down || S == Band::DownSmall || S == Band::DownHigh) {
            s = S == Band::DownHigh ? t - 64 : t;
            bias = (i128(1) << (t - 1)) - 1;
            const uint64_t m = c_ < 0 ? uint64_t(0) - uint64_t(c_) : uint64_t(c_);
            xlim = m == 0 ? 0 : ((uint64_t(1) << 62) - 1) / m;
        }
    }

    // the bound of the sign of P, from its high word
    static int64_t bound(int64_t h) noexcept { return (h >> 63) ^ INT64_MAX; }

    // the scaled value of the product p
    int64_t apply(i128 p) const noexcept {
        if constexpr (S == Band::Zero) {
            (void)p;
            return 0;
        } else {
            const auto l = uint64_t(p);
            const auto h = int64_t(p >> 64);
            if constexpr (S == Band::Keep) {
                return h == (int64_t(l) >> 63) ? int64_t(l) : bound(h);
            } else if constexpr (S == Band::Up) {
                const bool in = h == (int64_t(l) >> 63) && int64_t(l) <= hi && int64_t(l) >= lo;
                return in ? int64_t(l << s) : bound(h);
            } else if constexpr (S == Band::Fraction) {
                uint64_t sum;
                const bool up = __builtin_add_overflow(l, uint64_t(INT64_MAX) + uint64_t(h & 1), &sum);
                return h + int64_t(up);
            } else if constexpr (S == Band::Down || S == Band::DownSmall) {
                const uint64_t add = uint64_t(bias) + ((l >> s) & 1);
                const uint64_t ql0 = l + add;
                const int64_t qh0 = h + int64_t(ql0 < add); // the carry
                const uint64_t ql = (ql0 >> s) | (uint64_t(qh0) << (64 - s));
                const int64_t qh = qh0 >> s;
                return qh == (int64_t(ql) >> 63) ? int64_t(ql) : bound(h);
            } else {
                const i128 v = p + bias + ((h >> s) & 1);
                return int64_t(v >> 64) >> s;
            }
        }
    }
    int64_t operator()(int64_t x) const noexcept { return apply(i128(x) * i128(c)); }

    // DownSmall (|c| < 2^31): when both elements lie in [-X, X] with X =
    // (2^62 - 1) / |c|, both products fit 63 bits, and the same rounding in
    // one word can neither overflow nor leave the range
    void block_op(const int64_t* a, int64_t* d) const noexcept {
        const int64_t x0 = a[0], x1 = a[1];
        if constexpr (S == Band::DownSmall) {
            if (uint64_t(x0) + xlim <= 2 * xlim && uint64_t(x1) + xlim <= 2 * xlim) {
                const int64_t l0 = x0 * c, l1 = x1 * c, b = int64_t(bias);
                d[0] = (l0 + b + ((l0 >> s) & 1)) >> s;
                d[1] = (l1 + b + ((l1 >> s) & 1)) >> s;
                return;
            }
        }
        d[0] = (*this)(x0);
        d[1] = (*this)(x1);
    }
};

void mulc_64(int64_t c, int64_t* v, int len, int t) noexcept {
    auto run = [&]<Band S>() { frame::for_each_unary(v, v, len, MulC64<S>(c, t)); };
    if (t == 0) run.template operator()<Band::Keep>();
    else if (t < 0) run.template operator()<Band::Up>();
    else if (t <= 64 && c >= -(i128(1) << (t - 1)) && c < (i128(1) << (t - 1))) run.template operator()<Band::Fraction>();
    else if (t <= 63 && c > -(int64_t(1) << 31) && c < (int64_t(1) << 31)) run.template operator()<Band::DownSmall>();
    else if (t <= 63) run.template operator()<Band::Down>();
    else if (t <= 126) run.template operator()<Band::DownHigh>();
    else run.template operator()<Band::Zero>();
}

DaxoStatus mulc_64s(int64_t val, int64_t* srcDst, int len, double scale) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, srcDst), check_scale(scale))) return st;
    mulc_64(val, srcDst, len, scale_shift(scale));
    return DAXO_STS_NO_ERR;
}

// 64s times a double constant, exactly: val = m 2^(e - 53) with an integer m
// of at most 53 bits (0 for a zero val), so x val 2^-k = (x m) 2^-(k - e + 53).
// NaN gives 0; an infinite constant gives the bound of the sign of x val for
// non-zero x and 0 for x = 0.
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
    mulc_64(static_cast<int64_t>(std::ldexp(f, 53)), srcDst, len, k - (e - 53));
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
