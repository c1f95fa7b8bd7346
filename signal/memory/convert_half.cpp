// Half-precision conversions: 16s and 32f to binary16 in a chosen rounding
// direction, binary16 to 32f, and binary16 to 16s with scale and rounding.
//
// The rounding direction is applied by the conversion itself, so the
// caller's floating-point control register is neither read nor changed and
// its rounding mode is the same after every call, on every path.
#include "daxo_signal.h"

#include "platform/simd.h"
#include "signal/common/convert.h"
#include "signal/common/frame.h"
#include "signal/common/half16.h"
#include "signal/memory/convert_scaled.h"

namespace daxo::sig {
namespace {

// The half-precision functions read only 0 (toward zero) and 1 (nearest,
// ties to even); every other value, negative ones included, is 200.
inline DaxoStatus check_half_mode(int mode) noexcept {
    return static_cast<unsigned>(mode) > 1u ? DAXO_STS_NOT_SUPPORTED_ERR : DAXO_STS_NO_ERR;
}

// The library's half element and the platform's half lanes are the same
// 16-bit pattern.
inline const simd::half* lanes(const Daxo16f* p) noexcept { return reinterpret_cast<const simd::half*>(p); }
inline simd::half* lanes(Daxo16f* p) noexcept { return reinterpret_cast<simd::half*>(p); }

// Eight float lanes of a block: the float source itself, or int16 values
// widened exactly (every int16 is a float).
inline simd::Vec<float> float_lanes(const float* s) noexcept { return simd::load(s); }
inline simd::Vec<float> float_lanes(const int16_t* s) noexcept {
    return simd::cvt_fp(simd::widen_lo(simd::load_lo(s)));
}

// int16 values are exact in float, so one rounding to half suffices; the
// vector block rounds with the conversion's explicit direction.
template <class S, HalfRound R>
struct ToHalfOp {
    static constexpr int block = 8;
    static constexpr simd::RoundMode mode =
        R == HalfRound::TowardZero ? simd::RoundMode::toward_zero : simd::RoundMode::nearest;
    Daxo16f operator()(S x) const noexcept { return Daxo16f{float_to_half<R>(static_cast<float>(x))}; }
    void block_op(const S* s, Daxo16f* d) const noexcept {
        using namespace simd;
        store(lanes(d), combine(cvt_narrow(float_lanes(s), mode), cvt_narrow(float_lanes(s + 4), mode)));
    }
};

template <class S>
DaxoStatus to_half(const S* src, Daxo16f* dst, int len, int mode) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_half_mode(mode)))
        return st;
    if (mode == DAXO_ROUND_ZERO)
        frame::for_each_unary(src, dst, len, ToHalfOp<S, HalfRound::TowardZero>{});
    else
        frame::for_each_unary(src, dst, len, ToHalfOp<S, HalfRound::NearestEven>{});
    return DAXO_STS_NO_ERR;
}

struct FromHalfOp {
    static constexpr int block = 8;
    float operator()(Daxo16f h) const noexcept { return half_to_float(h.bits); }
    void block_op(const Daxo16f* s, float* d) const noexcept {
        const simd::Vec<simd::half> h = simd::load(lanes(s));
        simd::store(d, simd::cvt_lo(h));
        simd::store(d + 4, simd::cvt_hi(h));
    }
};

// p = x * M in single precision with M = 2^-k rounded to float (exact for
// -127 <= k <= 149, so exact products; +inf below, 0 above, where zeros and
// infinities give 0 as NaN products), then saturated and rounded.
template <RoundRule R>
struct HalfScaleOp {
    float mul;
    static constexpr int block = 8;
    int16_t operator()(Daxo16f h) const noexcept {
        return round_saturate<IntDest<int16_t>, R>(half_to_float(h.bits) * mul);
    }
    void block_op(const Daxo16f* s, int16_t* d) const noexcept {
        using namespace simd;
        const Vec<half> h = load(lanes(s));
        const Vec<float> m = dup(mul);
        const Vec<int32_t> q[2] = {cvt_by_rule<R>(simd::mul(cvt_lo(h), m)), cvt_by_rule<R>(simd::mul(cvt_hi(h), m))};
        store_sat<int16_t, 2>(d, q);
    }
};

DaxoStatus half_to_16s(const Daxo16f* src, int16_t* dst, int len, int mode, double scale) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_half_mode(mode),
                                           check_scale(scale)))
        return st;
    const int k = scale_shift(scale);
    const float mul = k == 0 ? 1.0f : scale_mul_f32(k);
    if (mode == DAXO_ROUND_ZERO)
        frame::for_each_unary(src, dst, len, HalfScaleOp<RoundRule::Zero>{mul});
    else
        frame::for_each_unary(src, dst, len, HalfScaleOp<RoundRule::NearestEven>{mul});
    return DAXO_STS_NO_ERR;
}

}  // namespace
}  // namespace daxo::sig

using namespace daxo::sig;

extern "C" {

DaxoStatus DAXOS_Convert_16s16f(const int16_t* s, Daxo16f* d, int n, DaxoRoundMode m) { return to_half(s, d, n, m); }
DaxoStatus DAXOS_Convert_32f16f(const float* s, Daxo16f* d, int n, DaxoRoundMode m) { return to_half(s, d, n, m); }
DaxoStatus DAXOS_Convert_16f32f(const Daxo16f* s, float* d, int n) { return frame::unary(s, d, n, FromHalfOp{}); }
DaxoStatus DAXOS_Convert_16f16s_S(const Daxo16f* s, int16_t* d, int n, DaxoRoundMode m, double sc) {
    return half_to_16s(s, d, n, m, sc);
}

}  // extern "C"
