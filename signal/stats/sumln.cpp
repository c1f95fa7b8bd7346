// Sum of natural logarithms, each computed inline by a table-driven method:
// for x = 2^e · s (1 <= s < 2) with j the top 8 fraction bits and t the rest,
//   d = t·(1/c_j) + C_j          (1 + d = s / c_j, -2^-9 <= d < 2^-8)
//   ln x = e·ln 2 + ln c_j + ln(1 + d)
// with ln(1 + d) a short polynomial (single: to d³; double: the Taylor
// series to d⁸, split in odd and even parts). The terms are added one per
// element, in index order, to a float or double sum.
//
// A zero adds -inf (status 301), a negative element a NaN (302); the status
// is that of the last such element. NaN adds NaN, +inf adds +inf, and a
// positive subnormal adds its true logarithm, or counts as zero (301) when
// the calling thread flushes subnormals to zero.
#include <bit>

#include "signal/stats/reduce.h"
#include "signal/stats/sumln_table.h"

using namespace daxo::sig;
using namespace daxo::sig::stats;

namespace daxo::sig::stats::sumln_detail {

constexpr double ln2 = 0.6931471805599453;
constexpr float third_f = 0.3333333432674408f;  // 1/3 rounded to float

// How d is formed (the three single/double variants).
enum class LnReduce { FloatRounded, FloatFused, Double };

struct LnFields {
    int e;      // unbiased exponent
    int j;      // top 8 fraction bits
    double t;   // the remaining fraction bits as a value in [0, 2^-8)
};

// Positive normal x.
inline LnFields split(float x) noexcept {
    const uint32_t b = std::bit_cast<uint32_t>(x);
    return {int((b >> 23) & 0xff) - 127, int((b >> 15) & 0xff), std::ldexp(double(b & 0x7fff), -23)};
}
inline LnFields split(double x) noexcept {
    const uint64_t b = std::bit_cast<uint64_t>(x);
    return {int((b >> 52) & 0x7ff) - 1023, int((b >> 44) & 0xff), std::ldexp(double(b & ((uint64_t(1) << 44) - 1)), -52)};
}

// ln x of a positive normal x in float (single-precision polynomial).
template <LnReduce R> inline float ln_single(const LnFields& p) noexcept {
    const LogRow& row = log_table[p.j];
    const float c = p.j == 255 ? -0.001953125f : 0.0f;
    float d;
    if constexpr (R == LnReduce::FloatRounded) d = float(p.t * row.inv_c) + c;
    else d = float(std::fma(p.t, row.inv_c, double(c)));
    const double base = std::fma(double(p.e), ln2, row.ln_c);
    float u = std::fma(d, third_f, -0.5f);
    u = std::fma(u, d, 1.0f);
    const float poly = u * d;
    return float(double(poly) + base);
}

// ln x of a positive normal x in double.
inline double ln_double(const LnFields& p) noexcept {
    const LogRow& row = log_table[p.j];
    const double d = std::fma(p.t, row.inv_c, p.j == 255 ? -0.001953125 : 0.0);
    const double base = std::fma(double(p.e), ln2, row.ln_c);
    const double z = d * d;
    double o = std::fma(z, 0.14285714285714288, 0.2);
    o = std::fma(z, o, 0.3333333333333333);
    o = std::fma(z, o, 1.0);
    o = d * o;
    double w = std::fma(z, -0.125, -0.16666666666666666);
    w = std::fma(z, w, -0.25);
    w = std::fma(z, w, -0.5);
    return std::fma(z, w, o) + base;
}

// Classifies x (widened or not) and returns its term; status updates.
template <class Acc, class Elem, class Term>
inline Acc term_of(Elem x, bool ftz, DaxoStatus& st, Term ln) noexcept {
    constexpr Acc inf = std::numeric_limits<Acc>::infinity();
    if (x != x) return std::numeric_limits<Acc>::quiet_NaN();
    const bool sub = std::fpclassify(x) == FP_SUBNORMAL;
    if (x == 0 || (sub && ftz)) {
        st = DAXO_STS_LN_ZERO_ARG_WARN;
        return -inf;
    }
    if (x < 0) {
        st = DAXO_STS_LN_NEG_ARG_WARN;
        return std::numeric_limits<Acc>::quiet_NaN();
    }
    if (x == std::numeric_limits<Elem>::infinity()) return inf;
    if (sub) {
        // normalise exactly: x · 2^64 is normal, and its exponent drops by 64
        LnFields p = split(Elem(x * Elem(18446744073709551616.0)));
        p.e -= 64;
        return ln(p);
    }
    return ln(split(x));
}

template <class Acc, class S, class Term>
inline DaxoStatus sum_ln(const S* src, int len, Acc* pSum, Term ln) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, pSum, src)) return st;
    const bool ftz = simd::get_flush_to_zero();
    DaxoStatus st = DAXO_STS_NO_ERR;
    Acc s = 0;
    for (idx i = 0; i < len; ++i) s = s + ln(src[i], ftz, st);
    *pSum = s;
    return st;
}

}  // namespace daxo::sig::stats::sumln_detail

using namespace daxo::sig::stats::sumln_detail;

extern "C" {

DaxoStatus DAXOS_SumLn_32f(const float* src, int len, float* pSum) {
    return sum_ln(src, len, pSum, [](float x, bool ftz, DaxoStatus& st) {
        return term_of<float>(x, ftz, st, [](const LnFields& p) { return ln_single<LnReduce::FloatRounded>(p); });
    });
}
DaxoStatus DAXOS_SumLn_16s32f(const int16_t* src, int len, float* pSum) {
    return sum_ln(src, len, pSum, [](int16_t x, bool ftz, DaxoStatus& st) {
        return term_of<float>(float(x), ftz, st, [](const LnFields& p) { return ln_single<LnReduce::FloatFused>(p); });
    });
}
DaxoStatus DAXOS_SumLn_64f(const double* src, int len, double* pSum) {
    return sum_ln(src, len, pSum, [](double x, bool ftz, DaxoStatus& st) {
        return term_of<double>(x, ftz, st, [](const LnFields& p) { return ln_double(p); });
    });
}
// Each float is tested for zero and sign, then widened exactly (a float
// subnormal becomes a normal double) and takes the double method; nothing is
// allocated.
DaxoStatus DAXOS_SumLn_32f64f(const float* src, int len, double* pSum) {
    return sum_ln(src, len, pSum, [](float x, bool ftz, DaxoStatus& st) {
        if (ftz && std::fpclassify(x) == FP_SUBNORMAL) x = 0;  // as the widening would flush it
        return term_of<double>(double(x), ftz, st, [](const LnFields& p) { return ln_double(p); });
    });
}

}  // extern "C"
