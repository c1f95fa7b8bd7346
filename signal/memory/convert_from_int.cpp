// Scaled conversions from integers: narrowing and packed 24-bit results
// (round and saturate), and floating-point results (the scaled product).
#include "daxo_signal.h"

#include "signal/memory/convert_scaled.h"

namespace daxo::sig {
namespace {

// Integer source, floating-point result: v = F(src) (exact, except 32s into
// float, which rounds beyond 2^24), then v * 2^-k rounded once to F. The
// product is formed exactly in double, so a zero stays a zero and a tiny
// scale gives infinities, whatever the size of 2^-k.
template <class S, class F>
struct ScaleToFloatOp {
    double m1, m2;
    F operator()(S x) const noexcept {
        const F v = static_cast<F>(x);
        return static_cast<F>(static_cast<double>(v) * m1 * m2);
    }
};

template <class S, class F>
DaxoStatus int_to_float(const S* src, F* dst, int len, double scale) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale)))
        return st;
    const Pow2 m(scale_shift(scale));
    frame::for_each_unary(src, dst, len, ScaleToFloatOp<S, F>{m.m1, m.m2});
    return DAXO_STS_NO_ERR;
}

// 8u -> 8s reads every mode: 0 truncates, 1 rounds to nearest even, any
// other value rounds half away from zero. It never rejects a mode.
constexpr int lenient_mode(int mode) noexcept {
    return mode == DAXO_ROUND_ZERO || mode == DAXO_ROUND_NEAREST_EVEN ? mode : DAXO_ROUND_HALF_AWAY;
}

}  // namespace
}  // namespace daxo::sig

using namespace daxo::sig;

extern "C" {

DaxoStatus DAXOS_Convert_8u8s_S(const uint8_t* s, int8_t* d, int n, DaxoRoundMode m, double sc) {
    return convert_scaled<uint8_t, IntDest<int8_t>>(s, d, n, lenient_mode(m), 0, sc);
}
DaxoStatus DAXOS_Convert_16s8s_S(const int16_t* s, int8_t* d, int n, DaxoRoundMode m, double sc) {
    return convert_scaled<int16_t, IntDest<int8_t>>(s, d, n, m, DAXO_STS_ROUND_MODE_ERR, sc);
}
DaxoStatus DAXOS_Convert_32s16s_S(const int32_t* s, int16_t* d, int n, double sc) {
    return convert_scaled<int32_t, IntDest<int16_t>>(s, d, n, DAXO_ROUND_NEAREST_EVEN, 0, sc);
}
// The 64-bit source is rounded to double (nearest) before it is scaled.
DaxoStatus DAXOS_Convert_64s32s_S(const int64_t* s, int32_t* d, int n, DaxoRoundMode m, double sc) {
    return convert_scaled<int64_t, IntDest<int32_t>>(s, d, n, m, DAXO_STS_ROUND_MODE_ERR, sc);
}
DaxoStatus DAXOS_Convert_32u24u_S(const uint32_t* s, Daxo24u* d, int n, double sc) {
    return convert_scaled<uint32_t, Dest24u>(s, d, n, DAXO_ROUND_NEAREST_EVEN, 0, sc);
}
DaxoStatus DAXOS_Convert_32s24s_S(const int32_t* s, Daxo24s* d, int n, double sc) {
    return convert_scaled<int32_t, Dest24s>(s, d, n, DAXO_ROUND_NEAREST_EVEN, 0, sc);
}

DaxoStatus DAXOS_Convert_16s32f_S(const int16_t* s, float* d, int n, double sc) { return int_to_float(s, d, n, sc); }
DaxoStatus DAXOS_Convert_16s64f_S(const int16_t* s, double* d, int n, double sc) { return int_to_float(s, d, n, sc); }
DaxoStatus DAXOS_Convert_32s32f_S(const int32_t* s, float* d, int n, double sc) { return int_to_float(s, d, n, sc); }
DaxoStatus DAXOS_Convert_32s64f_S(const int32_t* s, double* d, int n, double sc) { return int_to_float(s, d, n, sc); }

}  // extern "C"
