// Trigonometric functions and powers: the real forms hand the vector to the
// vector math library (after the tangent's and the power's domain scans).
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "signal/arith/elemath.h"
#include "signal/arith/ops.h"
#include "signal/common/work_buffers.h"
#include "zam_vml.h"

using namespace daxo::sig;
using namespace daxo::sig::elemath;
using namespace daxo::sig::arith;

namespace daxo::sig::trig_detail {

// 304 when any element is infinite.
template <class T>
DaxoStatus scan_infinite(const T* src, std::ptrdiff_t len) noexcept {
    bool bad = false;
    for (std::ptrdiff_t i = 0; i < len; ++i) bad |= std::isinf(src[i]);
    return bad ? DAXO_STS_DOMAIN_WARN : DAXO_STS_NO_ERR;
}

// A pair (base, exponent) outside the power's domain: a negative base with a
// non-integral exponent (NaN counts as non-integral, +-inf as integral), or a
// zero base with a negative exponent.
template <class T>
bool pow_domain_fault(T base, T e) noexcept {
    const bool non_integral = !(e == std::floor(e));
    return (base < T(0) && non_integral) || (base == T(0) && e < T(0));
}

template <class T>
DaxoStatus pow_scanned(void (*fn)(int, const T*, const T*, T*), const T* src1, const T* src2, T* dst, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src1, src2, dst)) return st;
    bool bad = false;
    for (int i = 0; i < len; ++i) bad |= pow_domain_fault(src1[i], src2[i]);
    fn(len, src1, src2, dst);
    return bad ? DAXO_STS_DOMAIN_WARN : DAXO_STS_NO_ERR;
}


// ---- complex sine and cosine ---------------------------------------------------

// The band of imaginary parts in which cosh and sinh overflow although the
// products with sin and cos of the real part may not: there e^|b| is
// replaced by E * H with E = e^(|b| - lo) and H half the largest finite value.
template <class T> struct TrigBand;
template <> struct TrigBand<float> {
    static constexpr float lo = std::bit_cast<float>(0x42B17218u);   // 88.72283935546875
    static constexpr float hi = std::bit_cast<float>(0x43400074u);   // 192.00177001953125
    static constexpr double half_max = std::bit_cast<double>(0x47DFFFFFE0000000ull);
    static double band_exp(double b) noexcept { return double(std::exp(float(std::fabs(float(b))) - lo)); }
};
template <> struct TrigBand<double> {
    static constexpr double lo = std::bit_cast<double>(0x40862E42FEFA39EFull);  // 709.782712893384
    static constexpr double hi = std::bit_cast<double>(0x4096B8E421B3D5D9ull);  // 1454.2227848147652
    static constexpr double half_max = std::bit_cast<double>(0x7FDFFFFFFFFFFFFFull);
    static double band_exp(double b) noexcept { return std::exp(std::fabs(b) - lo); }
};

// sin z = sin a cosh b + i cos a sinh b; cos z = cos a cosh b - i sin a sinh b,
// in double (float parts widened, the results rounded once). The sines,
// cosines and hyperbolic functions are the vector math library's, over the
// parts of a piece of the vector at a time.
template <bool Cosine, class C> void ctrig_piece(const C* z, C* dst, int n) noexcept {
    using P = part_t<C>;
    using B = TrigBand<P>;
    constexpr int piece = 256;
    double a[piece] = {}, b[piece] = {}, s[piece], c[piece], ch[piece], sh[piece];  // (zeroed: the compiler cannot see that n elements are set)
    for (int i = 0; i < n; ++i) {
        a[i] = z[i].re;
        b[i] = z[i].im;
    }
    vdsincos(n, a, s, c);
    vdcosh(n, b, ch);
    vdsinh(n, b, sh);
    for (int i = 0; i < n; ++i) {
        double re, im;
        const double ab = std::fabs(b[i]);
        if (ab < B::lo || ab > B::hi) {
            re = Cosine ? c[i] * ch[i] : s[i] * ch[i];
            im = Cosine ? -(s[i] * sh[i]) : c[i] * sh[i];
        } else {  // inside the band, or b NaN
            const double E = B::band_exp(b[i]), H = B::half_max;
            if (!Cosine) {
                re = (s[i] * E) * H;
                im = b[i] > 0 ? (c[i] * E) * H : ((-E) * c[i]) * H;
            } else {
                re = (c[i] * E) * H;
                im = b[i] > 0 ? ((-E) * s[i]) * H : (s[i] * E) * H;
            }
        }
        if (a[i] == 0) (Cosine ? im : re) = 0.0;
        dst[i] = C{static_cast<P>(re), static_cast<P>(im)};
    }
}
template <bool Cosine, class C> DaxoStatus ctrig(const C* src, C* dst, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    for (int i = 0; i < len; i += 256) ctrig_piece<Cosine>(src + i, dst + i, len - i < 256 ? len - i : 256);
    return DAXO_STS_NO_ERR;
}

// ---- power with a constant exponent --------------------------------------------------

// x^|n| by binary exponentiation in double (m = |n| as an unsigned number).
inline double int_power(double x, uint32_t m) noexcept {
    double r = 1.0, b = x;
    while (m > 1) {
        if (m & 1u) r *= b;
        b *= b;
        m >>= 1;
    }
    return r * b;
}

// val as a saturated, truncated int32, and whether that integer is val.
template <class T> bool integral_exponent(T val, int32_t& n) noexcept {
    if (val != val) n = 0;
    else if (val >= T(2147483647.0)) n = INT32_MAX;
    else if (val <= T(-2147483648.0)) n = INT32_MIN;
    else n = static_cast<int32_t>(val);
    return static_cast<T>(n) == val;
}

// Integral exponent n: x^n for n > 0, 1 for n = 0 (NaN and zero included),
// 1/x^|n| as IEEE gives it for n < 0; 303 when n < 0 meets a zero element.
template <class T> DaxoStatus powx_integral(const T* src, T* dst, int len, int32_t n) noexcept {
    const uint32_t m = n < 0 ? uint32_t(0) - uint32_t(n) : uint32_t(n);
    bool zero = false;
    for (int i = 0; i < len; ++i) {
        const double x = src[i];
        if (n == 0) {
            dst[i] = T(1);
            continue;
        }
        const double p = int_power(x, m);
        zero |= (n < 0 && x == 0);
        dst[i] = static_cast<T>(n > 0 ? p : 1.0 / p);
    }
    return zero ? DAXO_STS_SINGULARITY_WARN : DAXO_STS_NO_ERR;
}

// Non-integral exponent over doubles: negative elements give NaN (304), zeros
// +0 for val > 0 and +inf (303) otherwise, NaN stays NaN, and each run of
// positive elements gets e^(val ln x) through the library's logarithm,
// multiplication by a constant and exponential. The last offending element
// decides the status. src and dst may be the same array.
inline DaxoStatus powx_nonintegral(const double* src, double* dst, int len, double val) noexcept {
    DaxoStatus st = DAXO_STS_NO_ERR;
    constexpr int chunk = 512;
    for (int c0 = 0; c0 < len; c0 += chunk) {
        const int c1 = c0 + chunk < len ? c0 + chunk : len;
        int i = c0;
        while (i < c1) {
            const double x = src[i];
            if (x > 0) {
                int j = i + 1;
                while (j < c1 && src[j] > 0) ++j;
                DAXOS_Ln_64f(src + i, dst + i, j - i);
                DAXOS_MulC_64f(dst + i, val, dst + i, j - i);
                DAXOS_Exp_64f_I(dst + i, j - i);
                i = j;
                continue;
            }
            if (x < 0) {
                dst[i] = std::numeric_limits<double>::quiet_NaN();
                st = DAXO_STS_DOMAIN_WARN;
            } else if (x == 0) {
                if (val > 0) {
                    dst[i] = 0.0;
                } else {
                    dst[i] = HUGE_VAL;
                    st = DAXO_STS_SINGULARITY_WARN;
                }
            } else {
                dst[i] = x;  // NaN
            }
            ++i;
        }
    }
    return st;
}


// Complex power z^val in polar form: m = r^p e^(-q theta), phi = q ln r + p theta.
// Every element follows the pairs' rule (the logarithm and exponentials of the
// library, the sine and cosine by the polynomial below); an odd last element
// is computed as one more pair with its own value twice.
// The polynomial counts octants of |phi| in 32 bits: while |phi| 4/pi is below
// 2^32 - 1 the count, made even, fits, and the three-part pi/4 (within 2^-79
// of it) leaves the reduced argument exact to far below a float's precision.
// A larger phase (from about 3.37e9) takes the C library's sine and cosine,
// which reduce it exactly; an infinite or NaN phase gives NaN for both.
inline void sincos_poly(double phi, double& sn, double& cs) noexcept {
    const double ax = std::fabs(phi);
    const double octants = ax * 1.27323954473516;
    if (!(octants < 4294967295.0)) {
        if (std::isfinite(phi)) {
            sn = std::sin(phi);
            cs = std::cos(phi);
        } else {
            sn = cs = std::numeric_limits<double>::quiet_NaN();
        }
        return;
    }
    uint32_t j = static_cast<uint32_t>(octants);
    j = (j + 1u) & ~1u;
    const double y = j;
    const double x = ((ax - y * 0.78515625) - y * 2.4187564849853516e-4) - y * 3.774894977445941e-8;
    const double z = x * x;
    double cp = 1.0 - z / 2 + z * z * (4.166664568298827e-2 + z * (-1.388731625493765e-3 + z * 2.443315711809948e-05));
    double sp = x + x * z * (-0.16666654611 + z * (8.3321608736e-3 - z * 1.9515295891e-4));
    if (j & 2u) std::swap(sp, cp);
    if (((j & 4u) != 0) != (phi < 0)) sp = -sp;
    if (((static_cast<uint64_t>(j) - 2u) & 4u) == 0) cp = -cp;
    sn = sp;
    cs = cp;
}

inline void powx_complex_pair(const Daxo32fc* z, Daxo32fc* out, int count, double p, double q) noexcept {
    double r[2] = {1, 1}, th[2] = {0, 0}, lnr[2], rp[2], eq[2];
    bool zero[2] = {false, false};
    for (int e = 0; e < count; ++e) {
        const double a = z[e].re, b = z[e].im;
        if (std::fabs(a) < 1e-50 && std::fabs(b) < 1e-50) {
            zero[e] = true;
            continue;
        }
        r[e] = std::sqrt(std::fma(a, a, b * b));
        double t;
        if (std::fabs(a) < 1e-50) t = b > 0 ? M_PI / 2 : -M_PI / 2;
        else t = std::atan(b / a);
        if (a < 0) t = b < 0 ? t - M_PI : t + M_PI;
        th[e] = t;
    }
    if (count == 1) {
        r[1] = r[0];
        th[1] = th[0];
    }
    DAXOS_Ln_64f(r, lnr, 2);
    const double a1[2] = {p * lnr[0], p * lnr[1]}, a2[2] = {-q * th[0], -q * th[1]};
    DAXOS_Exp_64f(a1, rp, 2);
    DAXOS_Exp_64f(a2, eq, 2);
    for (int e = 0; e < count; ++e) {
        if (zero[e]) {
            const float nan = std::numeric_limits<float>::quiet_NaN();
            out[e] = p > 0 ? Daxo32fc{0, 0} : (p < 0 ? Daxo32fc{HUGE_VALF, nan} : Daxo32fc{nan, nan});
            continue;
        }
        const double phi = std::fma(q, lnr[e], p * th[e]);
        double sn, cs;
        sincos_poly(phi, sn, cs);
        out[e] = {static_cast<float>((eq[e] * cs) * rp[e]), static_cast<float>((eq[e] * sn) * rp[e])};
    }
}

}  // namespace daxo::sig::trig_detail

using namespace daxo::sig::trig_detail;

extern "C" {

DaxoStatus DAXOS_Sin_32f(const float* src, float* dst, int len) { return vml_unary(vssin, src, dst, len); }
DaxoStatus DAXOS_Sin_64f(const double* src, double* dst, int len) { return vml_unary(vdsin, src, dst, len); }
DaxoStatus DAXOS_Cos_32f(const float* src, float* dst, int len) { return vml_unary(vscos, src, dst, len); }
DaxoStatus DAXOS_Cos_64f(const double* src, double* dst, int len) { return vml_unary(vdcos, src, dst, len); }
DaxoStatus DAXOS_Tan_32f(const float* src, float* dst, int len) { return vml_unary_scanned(vstan, src, dst, len, scan_infinite<float>); }
DaxoStatus DAXOS_Tan_64f(const double* src, double* dst, int len) { return vml_unary_scanned(vdtan, src, dst, len, scan_infinite<double>); }
DaxoStatus DAXOS_Arctan_32f(const float* src, float* dst, int len) { return vml_unary(vsatan, src, dst, len); }
DaxoStatus DAXOS_Arctan_64f(const double* src, double* dst, int len) { return vml_unary(vdatan, src, dst, len); }
DaxoStatus DAXOS_Arctan_32f_I(float* srcDst, int len) { return DAXOS_Arctan_32f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Arctan_64f_I(double* srcDst, int len) { return DAXOS_Arctan_64f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Arctan2_32f(const float* src1, const float* src2, float* dst, int len) { return vml_binary(vsatan2, src1, src2, dst, len); }
DaxoStatus DAXOS_Arctan2_64f(const double* src1, const double* src2, double* dst, int len) { return vml_binary(vdatan2, src1, src2, dst, len); }
DaxoStatus DAXOS_Pow_32f(const float* src1, const float* src2, float* dst, int len) { return pow_scanned(vspow, src1, src2, dst, len); }
DaxoStatus DAXOS_Pow_64f(const double* src1, const double* src2, double* dst, int len) { return pow_scanned(vdpow, src1, src2, dst, len); }

// ---- complex sine and cosine ----------------------------------------------------------
DaxoStatus DAXOS_Sin_32fc(const Daxo32fc* src, Daxo32fc* dst, int len) { return ctrig<false>(src, dst, len); }
DaxoStatus DAXOS_Sin_64fc(const Daxo64fc* src, Daxo64fc* dst, int len) { return ctrig<false>(src, dst, len); }
DaxoStatus DAXOS_Cos_32fc(const Daxo32fc* src, Daxo32fc* dst, int len) { return ctrig<true>(src, dst, len); }
DaxoStatus DAXOS_Cos_64fc(const Daxo64fc* src, Daxo64fc* dst, int len) { return ctrig<true>(src, dst, len); }

// ---- powers with a constant exponent (every accuracy suffix gives the same result) ----
DaxoStatus DAXOS_Powx_64f_A53(const double* src, double* dst, int len, double val) {
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    int32_t n;
    if (integral_exponent(val, n)) return powx_integral(src, dst, len, n);
    return powx_nonintegral(src, dst, len, val);
}
DaxoStatus DAXOS_Powx_64f_A50(const double* src, double* dst, int len, double val) { return DAXOS_Powx_64f_A53(src, dst, len, val); }
DaxoStatus DAXOS_Powx_64f_A26(const double* src, double* dst, int len, double val) { return DAXOS_Powx_64f_A53(src, dst, len, val); }
// A failed work buffer returns 1 and writes nothing.
DaxoStatus DAXOS_Powx_32f_A24(const float* src, float* dst, int len, float val) {
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    int32_t n;
    if (integral_exponent(val, n)) return powx_integral(src, dst, len, n);
    // In double, a cache-sized piece at a time (each piece read before its
    // results are stored, so src may be dst); a later warning replaces an
    // earlier one as it does inside a piece.
    constexpr int piece = 2048;
    WorkBuffers<double, double> buf(len < piece ? len : piece);
    if (!buf.ok()) return DAXO_STS_NULL_PTR_ERR;
    DaxoStatus st = DAXO_STS_NO_ERR;
    for (int i = 0; i < len; i += piece) {
        const int n = len - i < piece ? len - i : piece;
        DAXOS_Convert_32f64f(src + i, buf.get<0>(), n);
        if (DaxoStatus w = powx_nonintegral(buf.get<0>(), buf.get<1>(), n, double(val))) st = w;
        DAXOS_Convert_64f32f(buf.get<1>(), dst + i, n);
    }
    return st;
}
DaxoStatus DAXOS_Powx_32f_A21(const float* src, float* dst, int len, float val) { return DAXOS_Powx_32f_A24(src, dst, len, val); }
DaxoStatus DAXOS_Powx_32f_A11(const float* src, float* dst, int len, float val) { return DAXOS_Powx_32f_A24(src, dst, len, val); }
DaxoStatus DAXOS_Powx_32fc_A24(const Daxo32fc* src, Daxo32fc* dst, int len, Daxo32fc val) {
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    for (int i = 0; i < len; i += 2) powx_complex_pair(src + i, dst + i, len - i >= 2 ? 2 : 1, val.re, val.im);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Powx_32fc_A21(const Daxo32fc* src, Daxo32fc* dst, int len, Daxo32fc val) { return DAXOS_Powx_32fc_A24(src, dst, len, val); }
DaxoStatus DAXOS_Powx_32fc_A11(const Daxo32fc* src, Daxo32fc* dst, int len, Daxo32fc val) { return DAXOS_Powx_32fc_A24(src, dst, len, val); }

}  // extern "C"
