// Flip (reverse the element order) and NaN replacement.
#include "daxo_signal.h"

#include <limits>

#include "platform/simd.h"
#include "signal/common/elements.h"
#include "signal/common/frame.h"

namespace daxo::sig {
namespace {

// Elements of 8 and 16 bytes move in blocks of four 16-byte registers: a
// register holds two elements, whose halves are swapped (EXT #8), or one.
// The narrower types are reversed by the compiler's own vector code.
template <class T>
inline constexpr bool wide_elements = sizeof(T) == 8 || sizeof(T) == 16;

namespace simd = daxo::simd;
using VB = simd::Vec<uint8_t>;

template <class T>
struct Mirror {
    static constexpr int per_reg = int(16 / sizeof(T));
    static constexpr int block = 4 * per_reg;  // elements of one block
    static VB reversed(VB v) noexcept {
        if constexpr (sizeof(T) == 8) return simd::ext<8>(v, v);
        else return v;
    }
    // The block of elements p[0 .. block-1], each register reversed, in reverse register order.
    static void load(const T* p, VB (&r)[4]) noexcept {
        const uint8_t* b = reinterpret_cast<const uint8_t*>(p);
        for (int k = 0; k < 4; ++k) r[3 - k] = reversed(simd::load(b + 16 * k));
    }
    static void store(T* p, const VB (&r)[4]) noexcept {
        uint8_t* b = reinterpret_cast<uint8_t*>(p);
        for (int k = 0; k < 4; ++k) simd::store(b + 16 * k, r[k]);
    }
};

template <class T> DaxoStatus flip_inplace(T* srcDst, int len) noexcept;

// dst[len - 1 - i] = src[i]. Elements travel as bit patterns (whole words
// of the element's size), so NaN payloads and negative zeros are kept.
// dst == src is reversed in place; other overlaps are not detected.
template <class T>
DaxoStatus flip(const T* src, T* dst, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    if (src == dst) return flip_inplace(dst, len);
    int i = 0;
    if constexpr (wide_elements<T>) {
        using M = Mirror<T>;
        for (; i + M::block <= len; i += M::block) {
            VB r[4];
            M::load(src + i, r);
            M::store(dst + (len - i - M::block), r);
        }
    }
    using W = bits_t<T>;
    const W* s = reinterpret_cast<const W*>(src);
    W* d = reinterpret_cast<W*>(dst) + (len - 1);
    for (; i < len; ++i) d[-i] = s[i];
    return DAXO_STS_NO_ERR;
}

// Exchange mirror pairs from both ends toward the middle; an odd length
// keeps its middle element.
template <class T>
DaxoStatus flip_inplace(T* srcDst, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, srcDst)) return st;
    int i = 0;
    if constexpr (wide_elements<T>) {
        using M = Mirror<T>;
        for (; 2 * (i + M::block) <= len; i += M::block) {
            T* lo = srcDst + i;
            T* hi = srcDst + (len - i - M::block);
            VB a[4], b[4];
            M::load(lo, a);
            M::load(hi, b);
            M::store(lo, b);
            M::store(hi, a);
        }
    }
    using W = bits_t<T>;
    W* lo = reinterpret_cast<W*>(srcDst);
    W* hi = lo + (len - 1);
    for (int pairs = len / 2; i < pairs; ++i) {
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
