// Bitwise logic (And, Or, Xor with a vector or a constant, Not), shifts by a
// constant count and byte swaps.
//
// Shifts: the count is a runtime value, but the platform's shifts take an
// immediate, so a count of 1 ... w - 1 selects one instantiation of the loop
// (with_count). Counts of w and more clear the destination (left, and right
// for unsigned elements) or become w - 1 (right, signed: the sign fill).
#include <utility>

#include "signal/arith/ops.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;
namespace simd = daxo::simd;

namespace daxo::sig::logic_detail {

// Every block loop of this file streams its sources with a prefetch this
// many bytes ahead.
constexpr int kAhead = 512;
// Gives the generic partwise and constant functors the prefetch distance kAhead, so their block
// loops stream like the file's own ops.
template <class Base> struct Streamed : Base {
    static constexpr int ahead = kAhead;
};

// Each logic op pairs a register form vec, used by the block loop, with a scalar form for the
// elements left over; the scalar result is cast back to T because & on 8 and 16-bit operands
// yields int.
struct AndOp {
    template <class V> static V vec(V a, V b) noexcept { return simd::and_(a, b); }
    template <class T> T operator()(T a, T b) const noexcept { return T(a & b); }
};
struct OrOp {
    template <class V> static V vec(V a, V b) noexcept { return simd::or_(a, b); }
    template <class T> T operator()(T a, T b) const noexcept { return T(a | b); }
};
struct XorOp {
    template <class V> static V vec(V a, V b) noexcept { return simd::xor_(a, b); }
    template <class T> T operator()(T a, T b) const noexcept { return T(a ^ b); }
};

// Complement with its own block loop: two registers per step, so block is twice the lanes of T,
// and both are loaded before either store.
template <class T> struct NotOp {
    static constexpr int ahead = kAhead;
    static constexpr int block = 2 * simd::Vec<T>::lanes;
    T operator()(T a) const noexcept { return T(~a); }
    void block_op(const T* s, T* d) const noexcept {
        constexpr int L = simd::Vec<T>::lanes;
        const auto x0 = simd::load(s), x1 = simd::load(s + L);
        simd::store(d, simd::not_(x0));
        simd::store(d + L, simd::not_(x1));
    }
};

// Both sources run element by element through VecPartwise with Op, wrapped in Streamed for the
// prefetch distance.
template <class Op, class T>
DaxoStatus logic2(const T* a, const T* b, T* d, int len) noexcept {
    return frame::binary(a, b, d, len, Streamed<VecPartwise<T, Op>>{});
}
// The constant is placed in the VecConst functor by brace initialization and paired with every
// element of s.
template <class Op, class T>
DaxoStatus logic_c(const T* s, T val, T* d, int len) noexcept {
    return frame::unary(s, d, len, Streamed<VecConst<T, Op>>{{val}});
}

// ---- shifts ------------------------------------------------------------------

// x shifted by the immediate N: left (bits shifted out are lost, signed
// elements wrap) or right (logical for unsigned, arithmetic for signed).
template <class T, bool Left, int N> struct ShiftOp {
    static constexpr int ahead = kAhead;
    using U = std::make_unsigned_t<T>;
    static constexpr int block = 2 * simd::Vec<T>::lanes;
    T operator()(T x) const noexcept {
        // The shift runs on the unsigned image of x and is cast back to U, so bits pushed past the
        // width of T are dropped: uint8_t 0x81 << 1 gives 0x02, int16_t -1 << 3 gives -8.
        if constexpr (Left) return static_cast<T>(static_cast<U>(static_cast<U>(x) << N));
        else return static_cast<T>(x >> N);
    }
    // N is a template argument, so the register shift takes its count as an immediate; each count
    // needs its own instantiation.
    static simd::Vec<T> vec(simd::Vec<T> x) noexcept {
        if constexpr (Left) return simd::shl<N>(x);
        else return simd::shr<N>(x);
    }
    // Two registers of T per step, matching block; both are loaded before either store.
    void block_op(const T* s, T* d) const noexcept {
        constexpr int L = simd::Vec<T>::lanes;
        const auto x0 = simd::load(s), x1 = simd::load(s + L);
        simd::store(d, vec(x0));
        simd::store(d + L, vec(x1));
    }
};

// Used for a zero count in the copying shift: the destination gets the source unchanged, one
// register per step.
template <class T> struct CopyOp {
    static constexpr int ahead = kAhead;
    static constexpr int block = simd::Vec<T>::lanes;
    T operator()(T x) const noexcept { return x; }
    void block_op(const T* s, T* d) const noexcept { simd::store(d, simd::load(s)); }
};
// A fill with no source, so it has no prefetch distance; only the 16u clear uses it.
template <class T> struct ClearOp {
    static constexpr int block = simd::Vec<T>::lanes;
    T operator()() const noexcept { return T(0); }
    void block_op(T* d) const noexcept { simd::store(d, simd::zero<T>()); }
};

// f(std::integral_constant<int, n>) for 1 <= n <= W - 1.
template <int W, class F, int... N>
void with_count_impl(int n, F&& f, std::integer_sequence<int, N...>) noexcept {
    ((n == N + 1 ? (f(std::integral_constant<int, N + 1>{}), 0) : 0), ...);
}
// Calls f with the compile-time count equal to n: the fold compares n with each of 1 ... W - 1 and
// calls f only on the match, so an n outside that range calls nothing and the caller must bring n
// into it first. E.g. W = 16, n = 5: N = 4 matches and f receives integral_constant<int, 5>.
template <int W, class F> void with_count(int n, F&& f) noexcept {
    with_count_impl<W>(n, f, std::make_integer_sequence<int, W - 1>{});
}

// The element zero functions of the movement family clear 8u, 16s and 32s
// destinations; 16u elements are cleared here.
inline DaxoStatus clear(uint8_t* d, int len) noexcept { return DAXOS_Zero_8u(d, len); }
// The signed and byte destinations are cleared by the exported zero functions, and their status is
// returned as it stands.
inline DaxoStatus clear(int16_t* d, int len) noexcept { return DAXOS_Zero_16s(d, len); }
inline DaxoStatus clear(int32_t* d, int len) noexcept { return DAXOS_Zero_32s(d, len); }
// The fill itself gives no status; shift has already checked the destination and length before a
// clear is reached.
inline DaxoStatus clear(uint16_t* d, int len) noexcept {
    frame::for_each_fill(d, len, ClearOp<uint16_t>{});
    return DAXO_STS_NO_ERR;
}

template <bool Left, class T>
DaxoStatus shift(const T* src, int val, T* dst, int len) noexcept {
    // The pointer and length check comes first, then a negative count gives DAXO_STS_SHIFT_ERR;
    // either status returns before any element is written.
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst),
                                           val < 0 ? DAXO_STS_SHIFT_ERR : DAXO_STS_NO_ERR))
        return st;
    constexpr int w = 8 * sizeof(T);
    // A zero count copies, because with_count has no instantiation for 0 (its counts start at 1).
    if (val == 0) {
        frame::for_each_unary(src, dst, len, CopyOp<T>{});
        return DAXO_STS_NO_ERR;
    }
    // Counts of w and more would shift every bit out: left shifts and unsigned right shifts clear,
    // while a signed right shift by w - 1 leaves only sign bits, e.g. int16_t -5 with val 40 gives
    // -1 and 5 gives 0.
    if (val >= w) {
        if (Left || std::is_unsigned_v<T>) return clear(dst, len);
        val = w - 1; // the sign fill
    }
    // decltype(n)::value is the count as a constant, selecting ShiftOp<T, Left, val>; with val now
    // in 1 ... w - 1, exactly one loop runs.
    with_count<w>(val, [&](auto n) { frame::for_each_unary(src, dst, len, ShiftOp<T, Left, decltype(n)::value>{}); });
    return DAXO_STS_NO_ERR;
}

// In place: own pointer and length checks, nothing to do for a zero count.
template <bool Left, class T>
DaxoStatus shift_i(int val, T* srcDst, int len) noexcept {
    // Only the one array is checked here; a zero count returns before any element is touched, and
    // a negative count reaches shift, which returns DAXO_STS_SHIFT_ERR.
    if (DaxoStatus st = frame::check_vectors(len, srcDst)) return st;
    if (val == 0) return DAXO_STS_NO_ERR;
    // srcDst is both source and destination; ShiftOp loads each block whole before storing it, so
    // no step reads an element it has already written.
    return shift<Left>(srcDst, val, srcDst, len);
}

// ---- byte swaps ------------------------------------------------------------------

template <class T> struct SwapOp {
    static constexpr int ahead = kAhead;
    static constexpr int block = 2 * simd::Vec<T>::lanes;
    // The scalar form uses the compiler byte-swap builtins chosen by the size of T; 8-byte T takes
    // the last branch.
    T operator()(T x) const noexcept {
        if constexpr (sizeof(T) == 2) return __builtin_bswap16(x);
        else if constexpr (sizeof(T) == 4) return __builtin_bswap32(x);
        else return __builtin_bswap64(x);
    }
    // The register form works on bytes: rev16, rev32 and rev64 reverse the bytes inside each 2, 4
    // or 8-byte group, which is one element of T.
    static simd::Vec<uint8_t> vec(simd::Vec<uint8_t> x) noexcept {
        if constexpr (sizeof(T) == 2) return simd::rev16(x);
        else if constexpr (sizeof(T) == 4) return simd::rev32(x);
        else return simd::rev64(x);
    }
    // Two 16-byte loads per step, the 32 bytes of block elements when a register holds 16 bytes;
    // both loads come before either store, so in-place calls see only unwritten data.
    void block_op(const T* s, T* d) const noexcept {
        const auto* p = reinterpret_cast<const uint8_t*>(s);
        auto* q = reinterpret_cast<uint8_t*>(d);
        const auto x0 = simd::load(p), x1 = simd::load(p + 16);
        simd::store(q, vec(x0));
        simd::store(q + 16, vec(x1));
    }
};

// Three-byte elements: 16 per step as three byte planes (LD3), the first and
// last plane exchanged (ST3). Each block is read whole before it is stored.
struct Swap24Op {
    static constexpr int ahead = kAhead;
    // 16 elements are 48 bytes: three 16-byte planes holding the first, middle and last byte of
    // every element.
    static constexpr int block = 16;
    // The byte order is reversed and the middle byte stays: {1, 2, 3} becomes {3, 2, 1}, the same
    // result as exchanging the outer planes.
    Daxo24u operator()(Daxo24u x) const noexcept { return Daxo24u{{x.b[2], x.b[1], x.b[0]}}; }
    void block_op(const Daxo24u* s, Daxo24u* d) const noexcept {
        auto v = simd::load3(reinterpret_cast<const uint8_t*>(s));
        std::swap(v.v[0], v.v[2]);
        simd::store3(reinterpret_cast<uint8_t*>(d), v);
    }
};

} // namespace daxo::sig::logic_detail

using namespace daxo::sig::logic_detail;

extern "C" {

// ---- logic with a vector ----------------------------------------------------------
DaxoStatus DAXOS_And_8u(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len) { return logic2<AndOp>(src1, src2, dst, len); }
// The _I forms pass srcDst as the second source and as the destination, so the result overwrites
// the second operand in place.
DaxoStatus DAXOS_And_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len) { return logic2<AndOp>(src1, src2, dst, len); }
DaxoStatus DAXOS_And_32u(const uint32_t* src1, const uint32_t* src2, uint32_t* dst, int len) { return logic2<AndOp>(src1, src2, dst, len); }
DaxoStatus DAXOS_And_8u_I(const uint8_t* src, uint8_t* srcDst, int len) { return DAXOS_And_8u(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_And_16u_I(const uint16_t* src, uint16_t* srcDst, int len) { return DAXOS_And_16u(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_And_32u_I(const uint32_t* src, uint32_t* srcDst, int len) { return DAXOS_And_32u(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Or_8u(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len) { return logic2<OrOp>(src1, src2, dst, len); }
DaxoStatus DAXOS_Or_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len) { return logic2<OrOp>(src1, src2, dst, len); }
DaxoStatus DAXOS_Or_32u(const uint32_t* src1, const uint32_t* src2, uint32_t* dst, int len) { return logic2<OrOp>(src1, src2, dst, len); }
DaxoStatus DAXOS_Or_8u_I(const uint8_t* src, uint8_t* srcDst, int len) { return DAXOS_Or_8u(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Or_16u_I(const uint16_t* src, uint16_t* srcDst, int len) { return DAXOS_Or_16u(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Or_32u_I(const uint32_t* src, uint32_t* srcDst, int len) { return DAXOS_Or_32u(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Xor_8u(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len) { return logic2<XorOp>(src1, src2, dst, len); }
DaxoStatus DAXOS_Xor_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len) { return logic2<XorOp>(src1, src2, dst, len); }
DaxoStatus DAXOS_Xor_32u(const uint32_t* src1, const uint32_t* src2, uint32_t* dst, int len) { return logic2<XorOp>(src1, src2, dst, len); }
DaxoStatus DAXOS_Xor_8u_I(const uint8_t* src, uint8_t* srcDst, int len) { return DAXOS_Xor_8u(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Xor_16u_I(const uint16_t* src, uint16_t* srcDst, int len) { return DAXOS_Xor_16u(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Xor_32u_I(const uint32_t* src, uint32_t* srcDst, int len) { return DAXOS_Xor_32u(src, srcDst, srcDst, len); }

// ---- logic with a constant ------------------------------------------------------------
DaxoStatus DAXOS_AndC_8u(const uint8_t* src, uint8_t val, uint8_t* dst, int len) { return logic_c<AndOp>(src, val, dst, len); }
// The constant takes the element type, so its bits combine with every element unchanged; the _I
// forms reuse srcDst as source and destination.
DaxoStatus DAXOS_AndC_16u(const uint16_t* src, uint16_t val, uint16_t* dst, int len) { return logic_c<AndOp>(src, val, dst, len); }
DaxoStatus DAXOS_AndC_32u(const uint32_t* src, uint32_t val, uint32_t* dst, int len) { return logic_c<AndOp>(src, val, dst, len); }
DaxoStatus DAXOS_AndC_8u_I(uint8_t val, uint8_t* srcDst, int len) { return DAXOS_AndC_8u(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_AndC_16u_I(uint16_t val, uint16_t* srcDst, int len) { return DAXOS_AndC_16u(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_AndC_32u_I(uint32_t val, uint32_t* srcDst, int len) { return DAXOS_AndC_32u(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_OrC_8u(const uint8_t* src, uint8_t val, uint8_t* dst, int len) { return logic_c<OrOp>(src, val, dst, len); }
DaxoStatus DAXOS_OrC_16u(const uint16_t* src, uint16_t val, uint16_t* dst, int len) { return logic_c<OrOp>(src, val, dst, len); }
DaxoStatus DAXOS_OrC_32u(const uint32_t* src, uint32_t val, uint32_t* dst, int len) { return logic_c<OrOp>(src, val, dst, len); }
DaxoStatus DAXOS_OrC_8u_I(uint8_t val, uint8_t* srcDst, int len) { return DAXOS_OrC_8u(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_OrC_16u_I(uint16_t val, uint16_t* srcDst, int len) { return DAXOS_OrC_16u(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_OrC_32u_I(uint32_t val, uint32_t* srcDst, int len) { return DAXOS_OrC_32u(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_XorC_8u(const uint8_t* src, uint8_t val, uint8_t* dst, int len) { return logic_c<XorOp>(src, val, dst, len); }
DaxoStatus DAXOS_XorC_16u(const uint16_t* src, uint16_t val, uint16_t* dst, int len) { return logic_c<XorOp>(src, val, dst, len); }
DaxoStatus DAXOS_XorC_32u(const uint32_t* src, uint32_t val, uint32_t* dst, int len) { return logic_c<XorOp>(src, val, dst, len); }
DaxoStatus DAXOS_XorC_8u_I(uint8_t val, uint8_t* srcDst, int len) { return DAXOS_XorC_8u(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_XorC_16u_I(uint16_t val, uint16_t* srcDst, int len) { return DAXOS_XorC_16u(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_XorC_32u_I(uint32_t val, uint32_t* srcDst, int len) { return DAXOS_XorC_32u(srcDst, val, srcDst, len); }

// ---- complement -------------------------------------------------------------------------
DaxoStatus DAXOS_Not_8u(const uint8_t* src, uint8_t* dst, int len) { return frame::unary(src, dst, len, NotOp<uint8_t>{}); }
DaxoStatus DAXOS_Not_16u(const uint16_t* src, uint16_t* dst, int len) { return frame::unary(src, dst, len, NotOp<uint16_t>{}); }
DaxoStatus DAXOS_Not_32u(const uint32_t* src, uint32_t* dst, int len) { return frame::unary(src, dst, len, NotOp<uint32_t>{}); }
// In place through the copying form, with one array as source and destination.
DaxoStatus DAXOS_Not_8u_I(uint8_t* srcDst, int len) { return DAXOS_Not_8u(srcDst, srcDst, len); }

// ---- shifts ---------------------------------------------------------------------------------
DaxoStatus DAXOS_LShiftC_8u(const uint8_t* src, int val, uint8_t* dst, int len) { return shift<true>(src, val, dst, len); }
DaxoStatus DAXOS_LShiftC_16u(const uint16_t* src, int val, uint16_t* dst, int len) { return shift<true>(src, val, dst, len); }
DaxoStatus DAXOS_LShiftC_16s(const int16_t* src, int val, int16_t* dst, int len) { return shift<true>(src, val, dst, len); }
DaxoStatus DAXOS_LShiftC_32s(const int32_t* src, int val, int32_t* dst, int len) { return shift<true>(src, val, dst, len); }
DaxoStatus DAXOS_RShiftC_8u(const uint8_t* src, int val, uint8_t* dst, int len) { return shift<false>(src, val, dst, len); }
DaxoStatus DAXOS_RShiftC_16u(const uint16_t* src, int val, uint16_t* dst, int len) { return shift<false>(src, val, dst, len); }
DaxoStatus DAXOS_RShiftC_16s(const int16_t* src, int val, int16_t* dst, int len) { return shift<false>(src, val, dst, len); }
DaxoStatus DAXOS_RShiftC_32s(const int32_t* src, int val, int32_t* dst, int len) { return shift<false>(src, val, dst, len); }
// In-place shifts go through shift_i, which returns at once for a zero count instead of copying an
// array onto itself.
DaxoStatus DAXOS_LShiftC_8u_I(int val, uint8_t* srcDst, int len) { return shift_i<true>(val, srcDst, len); }
DaxoStatus DAXOS_LShiftC_16u_I(int val, uint16_t* srcDst, int len) { return shift_i<true>(val, srcDst, len); }
DaxoStatus DAXOS_LShiftC_16s_I(int val, int16_t* srcDst, int len) { return shift_i<true>(val, srcDst, len); }
DaxoStatus DAXOS_LShiftC_32s_I(int val, int32_t* srcDst, int len) { return shift_i<true>(val, srcDst, len); }
DaxoStatus DAXOS_RShiftC_8u_I(int val, uint8_t* srcDst, int len) { return shift_i<false>(val, srcDst, len); }
DaxoStatus DAXOS_RShiftC_16u_I(int val, uint16_t* srcDst, int len) { return shift_i<false>(val, srcDst, len); }
DaxoStatus DAXOS_RShiftC_16s_I(int val, int16_t* srcDst, int len) { return shift_i<false>(val, srcDst, len); }
DaxoStatus DAXOS_RShiftC_32s_I(int val, int32_t* srcDst, int len) { return shift_i<false>(val, srcDst, len); }

// ---- byte swaps -----------------------------------------------------------------------------
DaxoStatus DAXOS_SwapBytes_16u(const uint16_t* src, uint16_t* dst, int len) { return frame::unary(src, dst, len, SwapOp<uint16_t>{}); }
DaxoStatus DAXOS_SwapBytes_32u(const uint32_t* src, uint32_t* dst, int len) { return frame::unary(src, dst, len, SwapOp<uint32_t>{}); }
DaxoStatus DAXOS_SwapBytes_64u(const uint64_t* src, uint64_t* dst, int len) { return frame::unary(src, dst, len, SwapOp<uint64_t>{}); }
// Three-byte elements use Swap24Op, whose block is 16 elements through the plane loads.
DaxoStatus DAXOS_SwapBytes_24u(const Daxo24u* src, Daxo24u* dst, int len) { return frame::unary(src, dst, len, Swap24Op{}); }
// In place through the copying form; SwapOp loads each block before storing it.
DaxoStatus DAXOS_SwapBytes_16u_I(uint16_t* srcDst, int len) { return DAXOS_SwapBytes_16u(srcDst, srcDst, len); }
DaxoStatus DAXOS_SwapBytes_32u_I(uint32_t* srcDst, int len) { return DAXOS_SwapBytes_32u(srcDst, srcDst, len); }
DaxoStatus DAXOS_SwapBytes_64u_I(uint64_t* srcDst, int len) { return DAXOS_SwapBytes_64u(srcDst, srcDst, len); }
// Its own loop over the one array (the same element rule as the copying form).
DaxoStatus DAXOS_SwapBytes_24u_I(Daxo24u* srcDst, int len) { return frame::unary(srcDst, srcDst, len, Swap24Op{}); }

} // extern "C"
