// Complex parts: real and imaginary parts, splitting, interleaving and
// conjugation of 16sc, 32fc and 64fc vectors.
//
// Parts are moved as bit patterns (part-sized unsigned words), so NaN
// payloads, signalling NaNs and negative zeros arrive unchanged.
#include "daxo_signal.h"

#include <limits>
#include <type_traits>

#include "signal/common/elements.h"
#include "signal/common/frame.h"

namespace daxo::sig {
namespace {

// The complex record C viewed as two words of its part's size.
template <class C>
struct Pair {
    using W = bits_t<part_t<C>>;
    W re, im;
};

template <class C>
const Pair<C>* words(const C* p) noexcept { return reinterpret_cast<const Pair<C>*>(p); }
template <class C>
Pair<C>* words(C* p) noexcept { return reinterpret_cast<Pair<C>*>(p); }
template <class R>
const bits_t<R>* words_r(const R* p) noexcept { return reinterpret_cast<const bits_t<R>*>(p); }
template <class R>
bits_t<R>* words_r(R* p) noexcept { return reinterpret_cast<bits_t<R>*>(p); }

enum class Part { Re, Im };

// Explicit blocks for splitting and interleaving double (and, interleaving,
// float) parts, where the compiler's own loop is no wider than one register
// (on wider vectors its loop moves more bytes per instruction).
constexpr bool kPartBlocks = simd::kCompilerVectorBits == 128;

// Eight 64fc records, one per register, loaded in pairs (LDP); the real parts
// of two neighbours are their low lanes (ZIP1), the imaginary parts their high
// lanes (ZIP2). (The 16sc and 32fc parts are left to the compiler's vectorised
// loop, which already runs at a plain loop's count.)
struct Split8 {
    static constexpr int block = 8;
    simd::Vec2<double> v[4];  // records 2k and 2k + 1
    explicit Split8(const void* src) noexcept {
        const double* s = static_cast<const double*>(src);
        for (int k = 0; k < 4; ++k) v[k] = simd::load_pair(s + 4 * k);
    }
    // The eight real (P = 0) or imaginary (P = 1) parts.
    template <int P>
    void store(void* dst) const noexcept {
        double* d = static_cast<double*>(dst);
        for (int k = 0; k < 4; ++k)
            simd::store(d + 2 * k, P == 0 ? simd::zip1(v[k].v[0], v[k].v[1]) : simd::zip2(v[k].v[0], v[k].v[1]));
    }
};
template <class C>
constexpr bool kSplitBlocks = kPartBlocks && std::is_same_v<part_t<C>, double>;

template <Part which, class C>
DaxoStatus part(const C* src, part_t<C>* dst, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    const auto* s = words(src);
    auto* d = words_r(dst);
    int i = 0;
    if constexpr (kSplitBlocks<C>)
        for (; i + Split8::block <= len; i += Split8::block) Split8(s + i).store<which == Part::Re ? 0 : 1>(d + i);
    for (; i < len; ++i) d[i] = (which == Part::Re) ? s[i].re : s[i].im;
    return DAXO_STS_NO_ERR;
}

template <class C>
DaxoStatus cplx_to_real(const C* src, part_t<C>* dstRe, part_t<C>* dstIm, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, dstRe, dstIm)) return st;
    const auto* s = words(src);
    auto* re = words_r(dstRe);
    auto* im = words_r(dstIm);
    int i = 0;
    if constexpr (kSplitBlocks<C>) {
        for (; i + Split8::block <= len; i += Split8::block) {
            const Split8 p(s + i);
            p.store<0>(re + i);
            p.store<1>(im + i);
        }
    }
    for (; i < len; ++i) {
        re[i] = s[i].re;
        im[i] = s[i].im;
    }
    return DAXO_STS_NO_ERR;
}

// Both parts present, floating point: four registers of real parts and four
// of imaginary parts (LDP), interleaved lane by lane (ZIP1 / ZIP2) into eight
// registers of records.
template <class C>
struct InterleaveOp {
    using P = part_t<C>;
    using W = typename Pair<C>::W;
    static constexpr int lanes = int(16 / sizeof(P));
    static constexpr int block = 4 * lanes;
    Pair<C> operator()(W re, W im) const noexcept { return {re, im}; }
    void block_op(const W* re, const W* im, Pair<C>* dst) const noexcept {
        const P* r = reinterpret_cast<const P*>(re);
        const P* m = reinterpret_cast<const P*>(im);
        P* d = reinterpret_cast<P*>(dst);
        simd::Vec2<P> a[2], b[2];
        for (int k = 0; k < 2; ++k) {
            a[k] = simd::load_pair(r + 2 * k * lanes);
            b[k] = simd::load_pair(m + 2 * k * lanes);
        }
        for (int k = 0; k < 4; ++k) {
            const simd::Vec<P> x = a[k / 2].v[k % 2], y = b[k / 2].v[k % 2];
            simd::store_pair(d + 2 * k * lanes, simd::zip1(x, y), simd::zip2(x, y));
        }
    }
};

// Either part may be missing (NULL): that part is written as zero bits
// (integer 0 or +0.0). Only both missing, or no destination, is an error.
template <class C>
DaxoStatus real_to_cplx(const part_t<C>* srcRe, const part_t<C>* srcIm, C* dst, int len) noexcept {
    if (srcRe == nullptr && srcIm == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (DaxoStatus st = frame::check_vectors(len, dst)) return st;
    auto* d = words(dst);
    const auto* re = words_r(srcRe);
    const auto* im = words_r(srcIm);
    using W = typename Pair<C>::W;
    if (re != nullptr && im != nullptr) {
        if constexpr (kPartBlocks && std::is_floating_point_v<part_t<C>>)
            frame::for_each_binary(re, im, d, len, InterleaveOp<C>{});
        else
            for (int i = 0; i < len; ++i) d[i] = {re[i], im[i]};
    } else if (re != nullptr) {
        for (int i = 0; i < len; ++i) d[i] = {re[i], W(0)};
    } else {
        for (int i = 0; i < len; ++i) d[i] = {W(0), im[i]};
    }
    return DAXO_STS_NO_ERR;
}

// Conjugation. Floating-point parts flip the sign bit and nothing else (+0
// becomes -0, a NaN keeps its payload); integer parts negate with
// saturation, so -32768 becomes 32767. Blocks: floating point flips the sign
// bits of the odd (imaginary) lanes with one exclusive or, eight registers of
// parts moved by four pair loads and four pair stores (LDP / STP); integers
// take the saturating negation (SQNEG) in the odd lanes of four registers and
// keep the even ones.
template <class C>
struct ConjOp {
    using P = part_t<C>;
    using M = simd::mask_t<P>;
    static constexpr int lanes = int(16 / sizeof(P));
    static constexpr int regs = std::numeric_limits<P>::is_integer ? 4 : 8;
    static constexpr int block = int(regs * 16 / sizeof(C));
    // the bits to flip (floating point) or the lanes to negate (integers) of the odd lanes
    static constexpr M odd_bits = std::numeric_limits<P>::is_integer ? M(~M(0)) : M(M(1) << (8 * sizeof(M) - 1));
    alignas(16) static constexpr M odd[16] = {0, odd_bits, 0, odd_bits, 0, odd_bits, 0, odd_bits,
                                              0, odd_bits, 0, odd_bits, 0, odd_bits, 0, odd_bits};
    void block_op(const C* src, C* dst) const noexcept {
        const simd::Vec<M> m = simd::load(odd);
        const P* s = reinterpret_cast<const P*>(src);
        P* d = reinterpret_cast<P*>(dst);
        if constexpr (std::numeric_limits<P>::is_integer) {
            simd::Vec<P> v[4];
            for (int k = 0; k < 4; ++k) v[k] = simd::load(s + k * lanes);
            for (int k = 0; k < 4; ++k) v[k] = simd::bsl(m, simd::qneg(v[k]), v[k]);
            for (int k = 0; k < 4; ++k) simd::store(d + k * lanes, v[k]);
        } else {
            auto flip = [&m](simd::Vec<P> v) { return simd::reinterpret<P>(simd::xor_(simd::reinterpret<M>(v), m)); };
            simd::Vec2<P> v[regs / 2];
            for (int k = 0; k < regs / 2; ++k) v[k] = simd::load_pair(s + 2 * k * lanes);
            for (int k = 0; k < regs / 2; ++k) simd::store_pair(d + 2 * k * lanes, flip(v[k].v[0]), flip(v[k].v[1]));
        }
    }
    C operator()(C z) const noexcept {
        using P = part_t<C>;
        if constexpr (std::numeric_limits<P>::is_integer) {
            z.im = (z.im == std::numeric_limits<P>::min()) ? std::numeric_limits<P>::max() : P(-z.im);
        } else {
            using W = bits_t<P>;
            constexpr W sign = W(1) << (8 * sizeof(W) - 1);
            z.im = std::bit_cast<P>(W(to_bits(z.im) ^ sign));
        }
        return z;
    }
};

template <class C>
DaxoStatus conj(const C* src, C* dst, int len) noexcept {
    return frame::unary(src, dst, len, ConjOp<C>{});
}

}  // namespace
}  // namespace daxo::sig

using namespace daxo::sig;

extern "C" {

DaxoStatus DAXOS_Real_16sc(const Daxo16sc* s, int16_t* d, int n) { return part<Part::Re>(s, d, n); }
DaxoStatus DAXOS_Real_32fc(const Daxo32fc* s, float* d, int n) { return part<Part::Re>(s, d, n); }
DaxoStatus DAXOS_Real_64fc(const Daxo64fc* s, double* d, int n) { return part<Part::Re>(s, d, n); }
DaxoStatus DAXOS_Imag_16sc(const Daxo16sc* s, int16_t* d, int n) { return part<Part::Im>(s, d, n); }
DaxoStatus DAXOS_Imag_32fc(const Daxo32fc* s, float* d, int n) { return part<Part::Im>(s, d, n); }
DaxoStatus DAXOS_Imag_64fc(const Daxo64fc* s, double* d, int n) { return part<Part::Im>(s, d, n); }

DaxoStatus DAXOS_CplxToReal_16sc(const Daxo16sc* s, int16_t* re, int16_t* im, int n) { return cplx_to_real(s, re, im, n); }
DaxoStatus DAXOS_CplxToReal_32fc(const Daxo32fc* s, float* re, float* im, int n) { return cplx_to_real(s, re, im, n); }
DaxoStatus DAXOS_CplxToReal_64fc(const Daxo64fc* s, double* re, double* im, int n) { return cplx_to_real(s, re, im, n); }

DaxoStatus DAXOS_RealToCplx_16s(const int16_t* re, const int16_t* im, Daxo16sc* d, int n) { return real_to_cplx(re, im, d, n); }
DaxoStatus DAXOS_RealToCplx_32f(const float* re, const float* im, Daxo32fc* d, int n) { return real_to_cplx(re, im, d, n); }
DaxoStatus DAXOS_RealToCplx_64f(const double* re, const double* im, Daxo64fc* d, int n) { return real_to_cplx(re, im, d, n); }

DaxoStatus DAXOS_Conj_16sc(const Daxo16sc* s, Daxo16sc* d, int n) { return conj(s, d, n); }
DaxoStatus DAXOS_Conj_32fc(const Daxo32fc* s, Daxo32fc* d, int n) { return conj(s, d, n); }
DaxoStatus DAXOS_Conj_64fc(const Daxo64fc* s, Daxo64fc* d, int n) { return conj(s, d, n); }
DaxoStatus DAXOS_Conj_16sc_I(Daxo16sc* p, int n) { return conj(p, p, n); }
DaxoStatus DAXOS_Conj_32fc_I(Daxo32fc* p, int n) { return conj(p, p, n); }
DaxoStatus DAXOS_Conj_64fc_I(Daxo64fc* p, int n) { return conj(p, p, n); }

}  // extern "C"
