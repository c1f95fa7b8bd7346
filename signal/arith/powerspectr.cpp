// Power spectra: re^2 + im^2 of interleaved or split complex elements. The
// scaled 16-bit forms shift the exact power and truncate.
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "signal/arith/ops.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;

namespace daxo::sig::powerspectr_detail {

namespace simd = daxo::simd;
template <class T> using V = simd::Vec<T>;

// Every member has a register block (4 floats, 2 doubles or 8 sixteen-bit
// pairs per register, computing what the scalar rule computes) and streams
// its sources with a prefetch `ahead` bytes in front of the block.

// re*re + im*im, each product rounded, then the sum (no fused operation).
template <class F>
V<F> power_f(V<F> re, V<F> im) noexcept { return simd::add(simd::mul(re, re), simd::mul(im, im)); }

struct PowerF {
    template <class T> T operator()(T re, T im) const noexcept { return re * re + im * im; }
    template <class C> auto operator()(const C& z) const noexcept { return (*this)(z.re, z.im); }
};
// Interleaved: the squares of two registers of (re, im) pairs added
// pairwise (FADDP), four result registers per step.
template <class F, int Ahead>
struct PowerCplx : PowerF {
    using C = std::conditional_t<std::is_same_v<F, float>, Daxo32fc, Daxo64fc>;
    static constexpr int L = V<F>::lanes;
    static constexpr int block = 4 * L;
    static constexpr int ahead = Ahead;
    void block_op(const C* z, F* d) const noexcept {
        const F* p = &z[0].re;
        for (int k = 0; k < 4; ++k) {
            const auto a = simd::load(p + 2 * L * k), b = simd::load(p + 2 * L * k + L);
            simd::store(d + k * L, simd::padd(simd::mul(a, a), simd::mul(b, b)));
        }
    }
};
// Split: the same rule, or the fused one (fma(re, re, im*im): im^2 rounded,
// re^2 added with one rounding) of the float member.
template <class F, bool Fused, int Ahead>
struct PowerSplit {
    static constexpr int L = V<F>::lanes;
    static constexpr int block = 4 * L;
    static constexpr int ahead = Ahead;
    F operator()(F re, F im) const noexcept {
        if constexpr (Fused) return std::fma(re, re, im * im);
        else return re * re + im * im;
    }
    void block_op(const F* re, const F* im, F* d) const noexcept {
        for (int k = 0; k < 4; ++k) {
            const auto x = simd::load(re + k * L), y = simd::load(im + k * L);
            simd::store(d + k * L, Fused ? simd::fmla(simd::mul(y, y), x, x) : power_f(x, y));
        }
    }
};

// The exact integer power (at most 2^31) of eight 16-bit pairs, as unsigned
// 32-bit lanes (only (-32768, -32768) reaches 2^31).
inline void powers16(const int16_t* re, const int16_t* im, V<uint32_t> (&p)[2]) noexcept {
    const auto x = simd::load(re), y = simd::load(im);
    p[0] = simd::reinterpret<uint32_t>(simd::add(simd::mull_lo(x, x), simd::mull_lo(y, y)));
    p[1] = simd::reinterpret<uint32_t>(simd::add(simd::mull_hi(x, x), simd::mull_hi(y, y)));
}
inline void powers16(const Daxo16sc* z, V<uint32_t> (&p)[2]) noexcept {
    for (int k = 0; k < 2; ++k) {
        const auto v = simd::load(&z[4 * k].re);
        p[k] = simd::reinterpret<uint32_t>(simd::mull_padd(v, v));
    }
}

// The two block forms (split and interleaved) of a rule whose `put` stores
// the results of eight exact powers.
template <class Rule>
struct Powers8 : Rule {
    using Rule::Rule;
    static constexpr int block = 8;
    template <class D>
    void block_op(const int16_t* re, const int16_t* im, D* d) const noexcept {
        V<uint32_t> p[2];
        powers16(re, im, p);
        this->put(p, d);
    }
    template <class D>
    void block_op(const Daxo16sc* z, D* d) const noexcept {
        V<uint32_t> p[2];
        powers16(z, p);
        this->put(p, d);
    }
};

// The exact integer power rounded once to float.
struct PowerInt {
    static int64_t exact(int16_t re, int16_t im) noexcept { return int64_t(re) * re + int64_t(im) * im; }
    float operator()(int16_t re, int16_t im) const noexcept { return static_cast<float>(exact(re, im)); }
    float operator()(const Daxo16sc& z) const noexcept { return (*this)(z.re, z.im); }
};
template <int Ahead>
struct PowerIntRule : PowerInt {
    static constexpr int ahead = Ahead;
    static void put(const V<uint32_t> (&p)[2], float* d) noexcept {
        for (int k = 0; k < 2; ++k) simd::store(d + 4 * k, simd::cvt_fp(p[k]));
    }
};
template <int Ahead> using PowerIntBlock = Powers8<PowerIntRule<Ahead>>;

// min(floor(p * 2^-k), 32767) of the exact power p: a truncating right shift
// for k > 0, a saturating left shift for k < 0 (every non-zero power
// saturates from k = -15 on).
struct PowerScaled {
    int k;
    int16_t operator()(int16_t re, int16_t im) const noexcept {
        const int64_t p = PowerInt::exact(re, im);
        int64_t v;
        if (k >= 0) v = k > 40 ? 0 : (p >> k);
        else v = (p == 0) ? 0 : (-k >= 16 ? 32767 : (p << -k));
        return static_cast<int16_t>(v > 32767 ? 32767 : v);
    }
    int16_t operator()(const Daxo16sc& z) const noexcept { return (*this)(z.re, z.im); }
};
// On registers: a power above `over` gives 32767 (for k >= 0 the powers
// whose quotient passes 32767, for k < 0 those whose shifted value would),
// every other one p shifted by k with USHL (right for k > 0, no bits lost
// to the left for k < 0).
template <int Ahead>
struct PowerScaledRule : PowerScaled {
    static constexpr int ahead = Ahead;
    uint32_t over;
    int32_t count;
    explicit PowerScaledRule(int k_) noexcept : PowerScaled{k_} {
        if (k >= 0) {
            over = k >= 17 ? UINT32_MAX : (uint32_t(32768) << k) - 1;  // floor(p / 2^k) > 32767
            count = -(k > 32 ? 32 : k);
        } else {
            const int m = -k;
            over = m >= 15 ? 0 : uint32_t(32767) >> m;  // p << m > 32767
            count = m > 31 ? 31 : m;
        }
    }
    void put(const V<uint32_t> (&p)[2], int16_t* d) const noexcept {
        const auto top = simd::dup(int32_t(32767));
        V<int32_t> r[2];
        for (int j = 0; j < 2; ++j)
            r[j] = simd::bsl(simd::cmgt(p[j], simd::dup(over)), top,
                             simd::reinterpret<int32_t>(simd::shl(p[j], simd::dup(count))));
        simd::store(d, simd::narrow_sat_hi(simd::narrow_sat(r[0]), r[1]));
    }
};

template <int Ahead> using PowerScaledBlock = Powers8<PowerScaledRule<Ahead>>;

}  // namespace daxo::sig::powerspectr_detail

using namespace daxo::sig::powerspectr_detail;

extern "C" {

DaxoStatus DAXOS_PowerSpectr_32fc(const Daxo32fc* src, float* dst, int len) { return frame::unary(src, dst, len, PowerCplx<float, 1024>{}); }
DaxoStatus DAXOS_PowerSpectr_64fc(const Daxo64fc* src, double* dst, int len) { return frame::unary(src, dst, len, PowerCplx<double, 2048>{}); }
DaxoStatus DAXOS_PowerSpectr_32f(const float* srcRe, const float* srcIm, float* dst, int len) { return frame::binary(srcRe, srcIm, dst, len, PowerSplit<float, true, 256>{}); }
DaxoStatus DAXOS_PowerSpectr_64f(const double* srcRe, const double* srcIm, double* dst, int len) { return frame::binary(srcRe, srcIm, dst, len, PowerSplit<double, false, 512>{}); }
DaxoStatus DAXOS_PowerSpectr_16sc32f(const Daxo16sc* src, float* dst, int len) { return frame::unary(src, dst, len, PowerIntBlock<512>{}); }
DaxoStatus DAXOS_PowerSpectr_16s32f(const int16_t* srcRe, const int16_t* srcIm, float* dst, int len) { return frame::binary(srcRe, srcIm, dst, len, PowerIntBlock<128>{}); }
DaxoStatus DAXOS_PowerSpectr_16s_S(const int16_t* srcRe, const int16_t* srcIm, int16_t* dst, int len, double scale) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, srcRe, srcIm, dst), check_scale(scale))) return st;
    frame::for_each_binary(srcRe, srcIm, dst, len, PowerScaledBlock<128>(scale_shift(scale)));
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_PowerSpectr_16sc_S(const Daxo16sc* src, int16_t* dst, int len, double scale) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale))) return st;
    frame::for_each_unary(src, dst, len, PowerScaledBlock<512>(scale_shift(scale)));
    return DAXO_STS_NO_ERR;
}

}  // extern "C"
