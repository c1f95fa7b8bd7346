// Flip (reverse the element order) and NaN replacement.
#include "daxo_signal.h"

#include <limits>

#include "signal/common/elements.h"
#include "signal/common/frame.h"

namespace daxo::sig {
namespace {

// dst[len - 1 - i] = src[i]. Elements travel as bit patterns (whole words
// of the element's size), so NaN payloads and negative zeros are kept.
template <class T>
DaxoStatus flip(const T* src, T* dst, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    using W = bits_t<T>;
    const W* s = reinterpret_cast<const W*>(src);
    W* d = reinterpret_cast<W*>(dst) + (len - 1);
    for (int i = 0; i < len; ++i) d[-i] = s[i];
    return DAXO_STS_NO_ERR;
}

// Exchange mirror pairs from both ends toward the middle; an odd length
// keeps its middle element.
template <class T>
DaxoStatus flip_inplace(T* srcDst, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, srcDst)) return st;
    using W = bits_t<T>;
    W* lo = reinterpret_cast<W*>(srcDst);
    W* hi = lo + (len - 1);
    for (int i = 0, pairs = len / 2; i < pairs; ++i) {
        const W a = lo[i];
        lo[i] = hi[-i];
        hi[-i] = a;
    }
    return DAXO_STS_NO_ERR;
}

// Every NaN (quiet or signalling, either sign, any payload) becomes val; the
// test runs on the bit pattern: all exponent bits set and a non-zero fraction.
template <class F>
DaxoStatus replace_nan(F* srcDst, int len, F val) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, srcDst)) return st;
    using W = bits_t<F>;
    constexpr W magnitude = std::numeric_limits<W>::max() >> 1;
    const W inf = to_bits(std::numeric_limits<F>::infinity());
    const W v = to_bits(val);
    W* p = reinterpret_cast<W*>(srcDst);
    for (int i = 0; i < len; ++i) p[i] = ((p[i] & magnitude) > inf) ? v : p[i];
    return DAXO_STS_NO_ERR;
}

}  // namespace
}  // namespace daxo::sig

using namespace daxo::sig;

extern "C" {

DaxoStatus DAXOS_Flip_8u(const uint8_t* s, uint8_t* d, int n) { return flip(s, d, n); }
DaxoStatus DAXOS_Flip_16u(const uint16_t* s, uint16_t* d, int n) { return flip(s, d, n); }
DaxoStatus DAXOS_Flip_32f(const float* s, float* d, int n) { return flip(s, d, n); }
DaxoStatus DAXOS_Flip_64f(const double* s, double* d, int n) { return flip(s, d, n); }
DaxoStatus DAXOS_Flip_32fc(const Daxo32fc* s, Daxo32fc* d, int n) { return flip(s, d, n); }
DaxoStatus DAXOS_Flip_64fc(const Daxo64fc* s, Daxo64fc* d, int n) { return flip(s, d, n); }

DaxoStatus DAXOS_Flip_8u_I(uint8_t* p, int n) { return flip_inplace(p, n); }
DaxoStatus DAXOS_Flip_16u_I(uint16_t* p, int n) { return flip_inplace(p, n); }
DaxoStatus DAXOS_Flip_32f_I(float* p, int n) { return flip_inplace(p, n); }
DaxoStatus DAXOS_Flip_64f_I(double* p, int n) { return flip_inplace(p, n); }
DaxoStatus DAXOS_Flip_32fc_I(Daxo32fc* p, int n) { return flip_inplace(p, n); }
DaxoStatus DAXOS_Flip_64fc_I(Daxo64fc* p, int n) { return flip_inplace(p, n); }

DaxoStatus DAXOS_ReplaceNAN_32f_I(float* p, int n, float v) { return replace_nan(p, n, v); }
DaxoStatus DAXOS_ReplaceNAN_64f_I(double* p, int n, double v) { return replace_nan(p, n, v); }

}  // extern "C"
