// Power spectra: re^2 + im^2 of interleaved or split complex elements. The
// scaled 16-bit forms shift the exact power and truncate.
#include <cmath>
#include <cstdint>

#include "signal/arith/ops.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;

namespace daxo::sig::powerspectr_detail {

// re*re + im*im, each product rounded, then the sum (no fused operation).
struct PowerF {
    template <class T> T operator()(T re, T im) const noexcept { return re * re + im * im; }
    template <class C> auto operator()(const C& z) const noexcept { return (*this)(z.re, z.im); }
};
// fma(re, re, im*im): im^2 rounded, re^2 added with one rounding.
struct PowerFused {
    float operator()(float re, float im) const noexcept { return std::fma(re, re, im * im); }
};
// The exact integer power (at most 2^31) rounded once to float.
struct PowerInt {
    static int64_t exact(int16_t re, int16_t im) noexcept { return int64_t(re) * re + int64_t(im) * im; }
    float operator()(int16_t re, int16_t im) const noexcept { return static_cast<float>(exact(re, im)); }
    float operator()(const Daxo16sc& z) const noexcept { return (*this)(z.re, z.im); }
};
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

template <class S, class D, class Op>
DaxoStatus split_scaled(const S* re, const S* im, D* dst, int len, double scale, Op make) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, re, im, dst), check_scale(scale))) return st;
    frame::for_each_binary(re, im, dst, len, make(scale_shift(scale)));
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::powerspectr_detail

using namespace daxo::sig::powerspectr_detail;

extern "C" {

DaxoStatus DAXOS_PowerSpectr_32fc(const Daxo32fc* src, float* dst, int len) { return frame::unary(src, dst, len, PowerF{}); }
DaxoStatus DAXOS_PowerSpectr_64fc(const Daxo64fc* src, double* dst, int len) { return frame::unary(src, dst, len, PowerF{}); }
DaxoStatus DAXOS_PowerSpectr_32f(const float* srcRe, const float* srcIm, float* dst, int len) { return frame::binary(srcRe, srcIm, dst, len, PowerFused{}); }
DaxoStatus DAXOS_PowerSpectr_64f(const double* srcRe, const double* srcIm, double* dst, int len) { return frame::binary(srcRe, srcIm, dst, len, PowerF{}); }
DaxoStatus DAXOS_PowerSpectr_16sc32f(const Daxo16sc* src, float* dst, int len) { return frame::unary(src, dst, len, PowerInt{}); }
DaxoStatus DAXOS_PowerSpectr_16s32f(const int16_t* srcRe, const int16_t* srcIm, float* dst, int len) { return frame::binary(srcRe, srcIm, dst, len, PowerInt{}); }
DaxoStatus DAXOS_PowerSpectr_16s_S(const int16_t* srcRe, const int16_t* srcIm, int16_t* dst, int len, double scale) {
    return split_scaled(srcRe, srcIm, dst, len, scale, [](int k) { return PowerScaled{k}; });
}
DaxoStatus DAXOS_PowerSpectr_16sc_S(const Daxo16sc* src, int16_t* dst, int len, double scale) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale))) return st;
    frame::for_each_unary(src, dst, len, PowerScaled{scale_shift(scale)});
    return DAXO_STS_NO_ERR;
}

}  // extern "C"
