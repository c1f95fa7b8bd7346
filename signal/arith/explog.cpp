// Exponentials and logarithms. The float and double forms hand the vector to
// the vector math library after a pre-scan that decides the warning status.
#include <bit>
#include <cmath>
#include <cstdint>

#include "signal/arith/elemath.h"
#include "signal/arith/explog_tables.h"
#include "signal/arith/ops.h"
#include "zam_vml.h"

using namespace daxo::sig;
using namespace daxo::sig::elemath;
using namespace daxo::sig::arith;

namespace daxo::sig::explog_detail {

// Bounds of the exponential's pre-scan: an element above `hi` overflows (202),
// one below `lo` underflows (203). Comparisons are strict; NaN never offends.
template <class T> struct ExpBounds;
template <> struct ExpBounds<float> {
    static constexpr float hi = std::bit_cast<float>(0x42B17217u);  // 88.72283172607422
    static constexpr float lo = std::bit_cast<float>(0xC2AEAC4Fu);  // -87.33654022216797
};
template <> struct ExpBounds<double> {
    static constexpr double hi = std::bit_cast<double>(0x40862E42FD75E204ull);  // 709.78271
    static constexpr double lo = std::bit_cast<double>(0xC086232BD9018E75ull);  // -708.39641
};

// The first group holding an offending element decides: 202 before 203.
template <class T>
DaxoStatus scan_exp(const T* src, std::ptrdiff_t len) noexcept {
    return first_group_status(
        src, len, [](T x) { return x > ExpBounds<T>::hi ? 2 : (x < ExpBounds<T>::lo ? 1 : 0); },
        [](int c) { return c == 2 ? DAXO_STS_OVERFLOW_ERR : DAXO_STS_UNDERFLOW_ERR; });
}

// Logarithms: a zero (303) before a negative element (304) in the first
// offending group.
template <class T>
DaxoStatus scan_log(const T* src, std::ptrdiff_t len) noexcept {
    return first_group_status(
        src, len, [](T x) { return x == T(0) ? 2 : (x < T(0) ? 1 : 0); },
        [](int c) { return c == 2 ? DAXO_STS_SINGULARITY_WARN : DAXO_STS_DOMAIN_WARN; });
}


// ---- integer exponentials ---------------------------------------------------------
// e^x * 2^-k as S * T[j mod 64] * P(d) * M with j = round(x * 64/ln 2),
// d = (x * 64/ln 2 - j)/64, S = 2^(j div 64) from a float exponent field
// (0 below, +inf above its range) and P the quartic a4 * 2^d. Every element
// takes this form (the argument clamped to +-2079.44165 in float).
inline float poly_a(uint32_t bits) noexcept { return std::bit_cast<float>(bits); }

struct ExpArg {
    int32_t j;
    double e;
};
inline ExpArg exp_arg(int32_t x) noexcept {
    const float lim = std::bit_cast<float>(0x4501F711u);  // 2079.44165
    float xf = static_cast<float>(x);
    xf = xf > lim ? lim : (xf < -lim ? -lim : xf);
    const double e = double(xf) * std::bit_cast<double>(0x40571547652B82FEull);  // 64/ln 2
    const float ef = static_cast<float>(e);
    const int32_t j = static_cast<int32_t>(ef + (ef < 0 ? -0.5f : 0.5f));  // half away from zero
    return {j, e};
}
inline float exp_scale_pow(int32_t j) noexcept {
    int32_t b = (j >> 6) + 127;
    b = b < 0 ? 0 : (b > 255 ? 255 : b);
    return std::bit_cast<float>(uint32_t(b) << 23);
}

struct Exp32s {
    double mul;
    int32_t operator()(int32_t x) const noexcept {
        const ExpArg a = exp_arg(x);
        const double d = (a.e - a.j) * 0.015625;
        const double P = std::fma(std::fma(std::fma(d + poly_a(exp_poly_a1_bits), d, poly_a(exp_poly_a2_bits)), d,
                                           poly_a(exp_poly_a3_bits)),
                                  d, poly_a(exp_poly_a4_bits));
        const double v = double(exp_scale_pow(a.j)) * exp_table[a.j & 63] * P * mul;
        return round_sat<int32_t>(v);
    }
};
struct Exp16s {
    float mulf;
    int16_t operator()(int16_t x) const noexcept {
        const ExpArg a = exp_arg(x);
        const float d = static_cast<float>(a.e - a.j) * 0.015625f;
        const float P = std::fma(std::fma(std::fma(d + poly_a(exp_poly_a1_bits), d, poly_a(exp_poly_a2_bits)), d,
                                          poly_a(exp_poly_a3_bits)),
                                 d, poly_a(exp_poly_a4_bits));
        float v = ((static_cast<float>(exp_table[a.j & 63]) * exp_scale_pow(a.j)) * P) * mulf;
        v = v > 32767.0f ? 32767.0f : (v < -32768.0f ? -32768.0f : v);
        return round_sat<int16_t>(double(v));
    }
};

// ---- integer logarithms -------------------------------------------------------------
// ln x = E ln 2 + L_k + ln(1 + u), u = g R_k (+ r), from the float of x: E
// its exponent, k the top eight mantissa bits, g the low fifteen times 2^-23.
// Zero and negative elements give the type's minimum.
template <class D> struct LnInt {
    float mulf;
    D operator()(int32_t x) const noexcept {
        if (x <= 0) return std::numeric_limits<D>::min();
        const uint32_t bits = std::bit_cast<uint32_t>(static_cast<float>(x));
        const int E = int(bits >> 23) - 127;
        const uint32_t k = (bits >> 15) & 0xFFu;
        const float g = float(bits & 0x7FFFu) * 0x1p-23f;
        const float r = k == 255 ? std::bit_cast<float>(0xBB000000u) : 0.0f;
        const LogPair& lp = log_pairs[k];
        const float u = std::fma(g, static_cast<float>(lp.inv_c), r);
        const float h = static_cast<float>(std::fma(double(E), std::bit_cast<double>(0x3FE62E42FEFA39EFull), lp.ln_c));
        const float res = std::fma(u, std::fma(u, std::fma(u, std::bit_cast<float>(0x3EAAAAABu), -0.5f), 1.0f), h);
        float v = res * mulf;
        const float lo = float(std::numeric_limits<D>::min()), hi = sizeof(D) == 4 ? 2147483648.0f : 32767.0f;
        v = v > hi ? hi : (v < lo ? lo : v);
        return round_sat<D>(double(v));
    }
};

// The warning of the integer logarithms: in groups of four (the last len mod 4
// elements forming one more), the last group holding an offending element
// decides, 301 (a zero) before 302 (a negative element) inside it.
template <class S> DaxoStatus scan_int_log(const S* src, std::ptrdiff_t len) noexcept {
    DaxoStatus st = DAXO_STS_NO_ERR;
    for (std::ptrdiff_t i = 0; i < len; i += 4) {
        bool zero = false, neg = false;
        for (std::ptrdiff_t j = i; j < len && j < i + 4; ++j) {
            zero |= src[j] == 0;
            neg |= src[j] < 0;
        }
        if (zero) st = DAXO_STS_LN_ZERO_ARG_WARN;
        else if (neg) st = DAXO_STS_LN_NEG_ARG_WARN;
    }
    return st;
}

template <class T, class Op>
DaxoStatus int_scaled(const T* src, T* dst, int len, double scale, const Op& op) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale))) return st;
    frame::for_each_unary(src, dst, len, op);
    return DAXO_STS_NO_ERR;
}
template <class T, class Op>
DaxoStatus int_log(const T* src, T* dst, int len, double scale, const Op& op) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale))) return st;
    const DaxoStatus warn = scan_int_log(src, len);
    frame::for_each_unary(src, dst, len, op);
    return warn;
}

}  // namespace daxo::sig::explog_detail

using namespace daxo::sig::explog_detail;

extern "C" {

DaxoStatus DAXOS_Exp_32f(const float* src, float* dst, int len) { return vml_unary_scanned(vsexp, src, dst, len, scan_exp<float>); }
DaxoStatus DAXOS_Exp_64f(const double* src, double* dst, int len) { return vml_unary_scanned(vdexp, src, dst, len, scan_exp<double>); }
DaxoStatus DAXOS_Exp_32f_I(float* srcDst, int len) { return DAXOS_Exp_32f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Exp_64f_I(double* srcDst, int len) { return DAXOS_Exp_64f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Ln_32f(const float* src, float* dst, int len) { return vml_unary_scanned(vsln, src, dst, len, scan_log<float>); }
DaxoStatus DAXOS_Ln_64f(const double* src, double* dst, int len) { return vml_unary_scanned(vdln, src, dst, len, scan_log<double>); }
DaxoStatus DAXOS_Ln_32f_I(float* srcDst, int len) { return DAXOS_Ln_32f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Ln_64f_I(double* srcDst, int len) { return DAXOS_Ln_64f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Log10_32f(const float* src, float* dst, int len) { return vml_unary_scanned(vslog10, src, dst, len, scan_log<float>); }
DaxoStatus DAXOS_Log10_64f(const double* src, double* dst, int len) { return vml_unary_scanned(vdlog10, src, dst, len, scan_log<double>); }

DaxoStatus DAXOS_Exp_32s_S(const int32_t* src, int32_t* dst, int len, double scale) { return int_scaled(src, dst, len, scale, Exp32s{scale_valid(scale) ? Scale(scale).mul : 0.0}); }
DaxoStatus DAXOS_Exp_32s_IS(int32_t* srcDst, int len, double scale) { return DAXOS_Exp_32s_S(srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Exp_16s_S(const int16_t* src, int16_t* dst, int len, double scale) { return int_scaled(src, dst, len, scale, Exp16s{scale_valid(scale) ? Scale(scale).mulf : 0.0f}); }
DaxoStatus DAXOS_Exp_16s_IS(int16_t* srcDst, int len, double scale) { return DAXOS_Exp_16s_S(srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Ln_32s_S(const int32_t* src, int32_t* dst, int len, double scale) { return int_log(src, dst, len, scale, LnInt<int32_t>{scale_valid(scale) ? Scale(scale).mulf : 0.0f}); }
DaxoStatus DAXOS_Ln_32s_IS(int32_t* srcDst, int len, double scale) { return DAXOS_Ln_32s_S(srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Ln_16s_S(const int16_t* src, int16_t* dst, int len, double scale) { return int_log(src, dst, len, scale, LnInt<int16_t>{scale_valid(scale) ? Scale(scale).mulf : 0.0f}); }
DaxoStatus DAXOS_Ln_16s_IS(int16_t* srcDst, int len, double scale) { return DAXOS_Ln_16s_S(srcDst, srcDst, len, scale); }

// The exponential polynomial's coefficients (exported data).
const float EXP_POLY_A1 = std::bit_cast<float>(exp_poly_a1_bits);
const float EXP_POLY_A2 = std::bit_cast<float>(exp_poly_a2_bits);
const float EXP_POLY_A3 = std::bit_cast<float>(exp_poly_a3_bits);
const float EXP_POLY_A4 = std::bit_cast<float>(exp_poly_a4_bits);
const double EXP_POLY64_A0 = std::bit_cast<double>(exp_poly64_a0_bits);
const double EXP_POLY64_A1 = std::bit_cast<double>(exp_poly64_a1_bits);
const double EXP_POLY64_A2 = std::bit_cast<double>(exp_poly64_a2_bits);
const double EXP_POLY64_A3 = std::bit_cast<double>(exp_poly64_a3_bits);
const double EXP_POLY64_A4 = std::bit_cast<double>(exp_poly64_a4_bits);
const double EXP_POLY64_A5 = std::bit_cast<double>(exp_poly64_a5_bits);

}  // extern "C"
