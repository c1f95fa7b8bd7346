// Exponentials and logarithms. The float and double forms hand the vector to
// the vector math library after a pre-scan that decides the warning status.
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/simd.h"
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
// The bounds are written as bit patterns, so each holds an exact float (or double) value, and the
// strict comparisons in scan_exp test against exactly that value.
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
    // Rank 2 is overflow and rank 1 underflow, and the larger rank wins inside a group. A float
    // group {-100, 100} therefore yields overflow: 100 exceeds hi and -100 falls below lo. A NaN
    // fails both comparisons and ranks 0.
    return first_group_status(
        src, len, [](T x) { return x > ExpBounds<T>::hi ? 2 : (x < ExpBounds<T>::lo ? 1 : 0); },
        [](int c) { return c == 2 ? DAXO_STS_OVERFLOW_ERR : DAXO_STS_UNDERFLOW_ERR; });
}

// Logarithms: a zero (303) before a negative element (304) in the first
// offending group.
template <class T>
DaxoStatus scan_log(const T* src, std::ptrdiff_t len) noexcept {
    // -0.0 compares equal to zero and so counts as a singularity, while a NaN fails both tests. A
    // group {-1, 0} reports the singularity status.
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

// j is the rounded table-and-scale index. e keeps the unrounded x·64/ln 2 in double, so the
// fraction e - j survives for the polynomial.
struct ExpArg {
    int32_t j;
    double e;
};
// For x = -1: e ≈ -92.33 and j = -92. Since -92 = -2·64 + 36, the result is 2^-2 times table entry
// 36 times the polynomial of (e - j)/64.
inline ExpArg exp_arg(int32_t x) noexcept {
    const float lim = std::bit_cast<float>(0x4501F711u);  // 2079.44165
    float xf = static_cast<float>(x);
    // Clamping keeps the scaled argument, and therefore j, within a bounded range for int32 inputs
    // of any size.
    xf = xf > lim ? lim : (xf < -lim ? -lim : xf);
    const double e = double(xf) * std::bit_cast<double>(0x40571547652B82FEull);  // 64/ln 2
    const float ef = static_cast<float>(e);
    // The cast truncates toward zero, so adding ±0.5 first rounds half away from zero: 2.5 gives 3
    // and -2.5 gives -3.
    const int32_t j = static_cast<int32_t>(ef + (ef < 0 ? -0.5f : 0.5f));  // half away from zero
    return {j, e};
}
// j >> 6 floors for negative j, so j = -1 gives b = 126 and 0.5, while j = 130 gives b = 129 and
// 4.0. A b clamped to 0 builds the bit pattern of 0.0f, and 255 that of +inf.
inline float exp_scale_pow(int32_t j) noexcept {
    int32_t b = (j >> 6) + 127;
    b = b < 0 ? 0 : (b > 255 ? 255 : b);
    return std::bit_cast<float>(uint32_t(b) << 23);
}

// ---- four lanes of the same arithmetic --------------------------------------------
namespace vec {
using namespace daxo::simd;
using F = Vec<float>;
using D = Vec<double>;
using I = Vec<int32_t>;

// Table entries by lane (the index lanes are in range).
template <class Get> F gather4f(I idx, Get get) noexcept {
    // Spills the four index lanes to memory, fetches each entry through get, then reloads the
    // results as one vector.
    alignas(16) int32_t k[4];
    store(k, idx);
    alignas(16) float v[4] = {get(k[0]), get(k[1]), get(k[2]), get(k[3])};
    return load(v);
}
// Four doubles need two two-lane vectors: lanes 0 and 1 go to lo, lanes 2 and 3 to hi.
template <class Get> void gather4d(I idx, Get get, D& lo, D& hi) noexcept {
    alignas(16) int32_t k[4];
    store(k, idx);
    alignas(16) double v[4] = {get(k[0]), get(k[1]), get(k[2]), get(k[3])};
    lo = load(v);
    hi = load(v + 2);
}

// exp_arg on four lanes: j, and e in two double halves.
inline I exp_arg(I x, D& elo, D& ehi) noexcept {
    // Lane-wise copy of the scalar exp_arg. It clamps in float, scales in two double halves,
    // narrows back to float, then rounds half away from zero.
    const F lim = simd::dup(std::bit_cast<float>(0x4501F711u));
    const F xf = min(max(cvt_fp(x), neg(lim)), lim);
    const D k = simd::dup(std::bit_cast<double>(0x40571547652B82FEull));
    elo = mul(cvt_lo(xf), k);
    ehi = mul(cvt_hi(xf), k);
    const F ef = cvt_narrow_hi(cvt_narrow(elo), ehi);
    // bsl picks -0.5 in lanes where ef is negative and 0.5 elsewhere, and cvt_rz truncates,
    // matching the scalar cast.
    const F half = bsl(cmlt(ef, simd::dup(0.0f)), simd::dup(-0.5f), simd::dup(0.5f));
    return cvt_rz<int32_t>(add(ef, half));
}
inline F exp_scale_pow(I j) noexcept {
    // Same exponent-field construction as the scalar exp_scale_pow, with min and max doing the
    // clamp to 0..255.
    const I b = min(max(add(shr<6>(j), simd::dup<int32_t>(127)), simd::dup<int32_t>(0)), simd::dup<int32_t>(255));
    return reinterpret<float>(shl<23>(b));
}
// Evaluates the quartic in Horner form, (((d + a1)·d + a2)·d + a3)·d + a4, as the scalar operators
// do with std::fma. T is float or double according to the lanes.
template <class V> V exp_poly(V d) noexcept {
    using T = typename V::value_type;
    const V a1 = simd::dup(T(poly_a(exp_poly_a1_bits))), a2 = simd::dup(T(poly_a(exp_poly_a2_bits))),
            a3 = simd::dup(T(poly_a(exp_poly_a3_bits))), a4 = simd::dup(T(poly_a(exp_poly_a4_bits)));
    return fmla(a4, fmla(a3, fmla(a2, add(d, a1), d), d), d);
}
// j & 63 stays in 0..63 for negative j too, because two's complement keeps the low six bits: -3
// gives 61, paired with j >> 6 = -1.
inline I low6(I j) noexcept { return and_(j, simd::dup<int32_t>(63)); }
}  // namespace vec

// The int32 exponential does all its products in double, with mul as the scale multiplier.
// block_op reads and writes four elements per call.
struct Exp32s {
    static constexpr int block = 4;
    double mul;
    void block_op(const int32_t* s, int32_t* dst) const noexcept {
        using namespace vec;
        D elo, ehi;
        const I j = exp_arg(load(s), elo, ehi);
        const D sixtyfourth = simd::dup(0.015625), m = simd::dup(this->mul);
        D tlo, thi;
        gather4d(low6(j), [](int32_t k) { return exp_table[k]; }, tlo, thi);
        const F pw = exp_scale_pow(j);
        const D jlo = cvt_lo(cvt_fp(j)), jhi = cvt_hi(cvt_fp(j));
        // Each half forms 2^(j div 64) · table · P(d) · mul in the same multiplication order as
        // operator().
        const D vlo = simd::mul(simd::mul(simd::mul(cvt_lo(pw), tlo), exp_poly(simd::mul(sub(elo, jlo), sixtyfourth))), m);
        const D vhi = simd::mul(simd::mul(simd::mul(cvt_hi(pw), thi), exp_poly(simd::mul(sub(ehi, jhi), sixtyfourth))), m);
        // Rounding goes to int64 first, and narrow_sat then clamps to the int32 range, the block
        // form of round_sat<int32_t>.
        store(dst, combine(narrow_sat(cvt_rn<int64_t>(vlo)), narrow_sat(cvt_rn<int64_t>(vhi))));
    }
    int32_t operator()(int32_t x) const noexcept {
        const ExpArg a = exp_arg(x);
        // d is the leftover fraction (e - j)/64, at most about 1/128 in size since j is e rounded.
        const double d = (a.e - a.j) * 0.015625;
        const double P = std::fma(std::fma(std::fma(d + poly_a(exp_poly_a1_bits), d, poly_a(exp_poly_a2_bits)), d,
                                           poly_a(exp_poly_a3_bits)),
                                  d, poly_a(exp_poly_a4_bits));
        // j & 63 and j >> 6 split j into a table index and a power of two: j = 92 gives entry 28
        // and 2^1.
        const double v = double(exp_scale_pow(a.j)) * exp_table[a.j & 63] * P * mul;
        return round_sat<int32_t>(v);
    }
};
// The int16 exponential works in float throughout, with table entries converted from double and
// mulf as the multiplier.
struct Exp16s {
    static constexpr int block = 4;
    float mulf;
    void block_op(const int16_t* s, int16_t* dst) const noexcept {
        using namespace vec;
        D elo, ehi;
        // Four int16 elements are loaded and widened to int32 lanes, so block_op consumes four per
        // call like the int32 form.
        const I j = exp_arg(widen_lo(load_lo(s)), elo, ehi);
        const F jf = cvt_fp(j);
        // e - j is taken in double per half before narrowing, so the fraction is not lost to float
        // rounding of the large e.
        const F e_j = cvt_narrow_hi(cvt_narrow(sub(elo, cvt_lo(jf))), sub(ehi, cvt_hi(jf)));
        const F P = exp_poly(mul(e_j, simd::dup(0.015625f)));
        const F t = gather4f(low6(j), [](int32_t k) { return static_cast<float>(exp_table[k]); });
        F v = mul(mul(mul(t, exp_scale_pow(j)), P), simd::dup(mulf));
        // Clamping to the int16 range before the int32 conversion keeps an overflowing or infinite
        // product at 32767 or -32768.
        v = max(min(v, simd::dup(32767.0f)), simd::dup(-32768.0f));
        store_lo(dst, narrow_sat(cvt_rn<int32_t>(v)));
    }
    int16_t operator()(int16_t x) const noexcept {
        const ExpArg a = exp_arg(x);
        const float d = static_cast<float>(a.e - a.j) * 0.015625f;
        const float P = std::fma(std::fma(std::fma(d + poly_a(exp_poly_a1_bits), d, poly_a(exp_poly_a2_bits)), d,
                                          poly_a(exp_poly_a3_bits)),
                                 d, poly_a(exp_poly_a4_bits));
        // Same multiplication order as block_op: table entry, then scale power, then polynomial,
        // then mulf.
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
    // Four elements per block_op; the int16 form widens them to int32 lanes first.
    static constexpr int block = 4;
    float mulf;
    void block_op(const D* s, D* dst) const noexcept {
        using namespace vec;
        I x;
        if constexpr (sizeof(D) == 2) x = widen_lo(load_lo(s));
        else x = load(s);
        // All pieces come from the float of x. For x = 3 the float is 1.5·2^1, so E = 1, k = 128
        // and g = 0. That gives u = 0 and a result of ln 2 plus the table's ln_c at entry 128.
        const Vec<uint32_t> bits = reinterpret<uint32_t>(cvt_fp(x));
        const I E = sub(reinterpret<int32_t>(shr<23>(bits)), simd::dup<int32_t>(127));
        const I k = reinterpret<int32_t>(and_(shr<15>(bits), simd::dup<uint32_t>(0xFFu)));
        const F g = mul(cvt_fp(reinterpret<int32_t>(and_(bits, simd::dup<uint32_t>(0x7FFFu)))), simd::dup(0x1p-23f));
        // Lanes with k = 255 get the fixed correction r added to u. The cmeq mask selects its bit
        // pattern, and other lanes get 0.0f.
        const F r = reinterpret<float>(and_(reinterpret<uint32_t>(cmeq(k, simd::dup<int32_t>(255))), simd::dup<uint32_t>(0xBB000000u)));
        const F inv = gather4f(k, [](int32_t i) { return static_cast<float>(log_pairs[i].inv_c); });
        vec::D lnlo, lnhi;
        gather4d(k, [](int32_t i) { return log_pairs[i].ln_c; }, lnlo, lnhi);
        // u = g·inv_c + r, the same fused step as the scalar std::fma.
        const F u = fmla(r, g, inv);
        const vec::D ln2 = simd::dup(std::bit_cast<double>(0x3FE62E42FEFA39EFull));
        const F Ef = cvt_fp(E);  // exact
        // h = E·ln 2 + ln_c is summed in double per half and only then narrowed, as in operator().
        const F h = cvt_narrow_hi(cvt_narrow(fmla(lnlo, cvt_lo(Ef), ln2)), fmla(lnhi, cvt_hi(Ef), ln2));
        const F c3 = simd::dup(std::bit_cast<float>(0x3EAAAAABu));
        // Horner form h + u·(1 + u·(-0.5 + u·c3)): a truncated series for ln(1 + u) added to h.
        const F res = fmla(h, u, fmla(simd::dup(1.0f), u, fmla(simd::dup(-0.5f), u, c3)));
        const float lo = float(std::numeric_limits<D>::min()), hi = sizeof(D) == 4 ? 2147483648.0f : 32767.0f;
        const F v = max(min(mul(res, simd::dup(mulf)), simd::dup(hi)), simd::dup(lo));
        // Lanes with x ≤ 0 take the type's minimum regardless of v, as the early return in
        // operator() does.
        const I q = bsl(cmgt(x, simd::dup<int32_t>(0)), cvt_rn<int32_t>(v), simd::dup<int32_t>(std::numeric_limits<D>::min()));
        if constexpr (sizeof(D) == 2) store_lo(dst, narrow_sat(q));
        else store(dst, q);
    }
    D operator()(int32_t x) const noexcept {
        // The float decomposition below assumes a positive value, so zero and negative inputs
        // return before it.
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
    // Groups without a zero or a negative leave st unchanged, so st ends as the status of the last
    // offending group. With {0, 1, 1, 1, -1}, the zero in the first group is overridden by the
    // negative in the second, giving the negative-argument warning.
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
    // No element is written when the combined check reports a status.
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale))) return st;
    frame::for_each_unary(src, dst, len, op);
    return DAXO_STS_NO_ERR;
}
template <class T, class Op>
DaxoStatus int_log(const T* src, T* dst, int len, double scale, const Op& op) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale))) return st;
    // The scan reads src before for_each_unary writes dst. In the in-place _IS forms these are one
    // buffer, so scanning afterwards would inspect logarithms, not inputs.
    const DaxoStatus warn = scan_int_log(src, len);
    frame::for_each_unary(src, dst, len, op);
    return warn;
}

}  // namespace daxo::sig::explog_detail

using namespace daxo::sig::explog_detail;

extern "C" {

// The scan runs before vsexp for the same reason: the _I forms pass one buffer as both source and
// destination.
DaxoStatus DAXOS_Exp_32f(const float* src, float* dst, int len) { return vml_unary_scanned(vsexp, src, dst, len, scan_exp<float>); }
DaxoStatus DAXOS_Exp_64f(const double* src, double* dst, int len) { return vml_unary_scanned(vdexp, src, dst, len, scan_exp<double>); }
// In-place forms pass the buffer as both source and destination.
DaxoStatus DAXOS_Exp_32f_I(float* srcDst, int len) { return DAXOS_Exp_32f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Exp_64f_I(double* srcDst, int len) { return DAXOS_Exp_64f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Ln_32f(const float* src, float* dst, int len) { return vml_unary_scanned(vsln, src, dst, len, scan_log<float>); }
DaxoStatus DAXOS_Ln_64f(const double* src, double* dst, int len) { return vml_unary_scanned(vdln, src, dst, len, scan_log<double>); }
DaxoStatus DAXOS_Ln_32f_I(float* srcDst, int len) { return DAXOS_Ln_32f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Ln_64f_I(double* srcDst, int len) { return DAXOS_Ln_64f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Log10_32f(const float* src, float* dst, int len) { return vml_unary_scanned(vslog10, src, dst, len, scan_log<float>); }
DaxoStatus DAXOS_Log10_64f(const double* src, double* dst, int len) { return vml_unary_scanned(vdlog10, src, dst, len, scan_log<double>); }

// Scale is built only when scale_valid accepts scale; otherwise the op carries a zero multiplier.
// The int32 exponential takes the double multiplier mul, while the int16 and logarithm forms take
// the float mulf.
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
