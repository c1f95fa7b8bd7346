// frame.h - the argument-check frame and element-wise loops shared by every
// DAXOS_ element-wise function.
//
// How to write an exported function with it:
//
//   // 1. The element rule, once, as a small function object. operator() is the
//   //    scalar rule; a vector path is optional: give the struct
//   //    `static constexpr int block = B;` and
//   //    `void block_op(const S* src, D* dst) const` that computes exactly the
//   //    B elements src[0..B-1] -> dst[0..B-1] with the platform layer
//   //    (platform/simd.h). The loops below run the block form over the first
//   //    B*floor(len/B) elements and operator() over the rest, so both must
//   //    give the same result for every element.
//   struct NegOp {
//       int16_t operator()(int16_t x) const { return sat_i<int16_t>(-int32_t(x)); }  // scale.h
//   };
//
//   //    Streaming prefetch (optional, for long streams): give the struct
//   //    `static constexpr int ahead = N;` and the block loop issues one read
//   //    hint per source and block, N bytes past the block's first element of
//   //    that source; `static constexpr int ahead_dst = N;` does the same for
//   //    the destination with the write hint. An op without them gets no
//   //    extra instruction.
//
//   //    Unrolling (optional, unary loops): `static constexpr int unroll = U;`
//   //    runs U blocks a loop step while U blocks remain, then single blocks,
//   //    so the loop's own instructions (and the hints' share of them) are
//   //    spread over more elements while the element-by-element rest stays
//   //    shorter than one block.
//
//   // 2. The exported function: checks in the library's order, then one loop.
//   extern "C" DAXO_API DaxoStatus DAXOS_Neg_16s(const int16_t* src, int16_t* dst, int len) {
//       return frame::unary(src, dst, len, NegOp{});
//   }
//
//   // Extra checks (rounding mode, level, scale) follow pointers and length,
//   // in that order; each is a DaxoStatus computed beforehand (they are pure):
//   //   return frame::unary_checked(src, dst, len, op, check_round_mode(m), scale_st);
//
//   // In-place forms pass the same pointer twice:
//   //   frame::unary(srcDst, srcDst, len, op)         unary _I
//   //   frame::binary(src, srcDst, srcDst, len, op)   binary _I (srcDst is operand 2)
//   // A constant form captures `val` in the op and uses frame::unary.
//
// Aliasing: a destination may be the same array as a source (element i is
// always read before element i is written, and block_op reads its whole block
// before storing), but must not otherwise overlap one.
//
// Nothing here throws or allocates; every entry point is noexcept, so no
// exception can reach the C boundary.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "daxo_core.h"
#include "platform/prefetch.h"

namespace daxo::sig::frame {

// ---------------------------------------------------------------------------
// Status flow
// ---------------------------------------------------------------------------

// 1 when any of the vector pointers is NULL, else 2 when len < 1, else 0.
// All pointers are tested before the length.
template <class... P>
constexpr DaxoStatus check_vectors(int len, const P*... ptrs) noexcept {
    if (((ptrs == nullptr) || ...)) return DAXO_STS_NULL_PTR_ERR;
    if (len < 1) return DAXO_STS_SIZE_ERR;
    return DAXO_STS_NO_ERR;
}

// The first nonzero status of a list, in argument order (0 when all pass).
template <class... S>
constexpr DaxoStatus first_error(S... st) noexcept {
    DaxoStatus r = DAXO_STS_NO_ERR;
    ((r = (r != DAXO_STS_NO_ERR) ? r : DaxoStatus(st)), ...);
    return r;
}

// Rounding-mode argument: 0 toward zero, 1 nearest-even, 2 half away.
enum class Round { Zero = DAXO_ROUND_ZERO, NearestEven = DAXO_ROUND_NEAREST_EVEN, HalfAway = DAXO_ROUND_HALF_AWAY };

constexpr bool valid_round_mode(int mode) noexcept { return mode >= 0 && mode <= 2; }

// ---------------------------------------------------------------------------
// Element-wise loops (no checks; callers have validated everything)
// ---------------------------------------------------------------------------

template <class Op, class S, class D>
concept UnaryBlock = requires(const Op& op, const S* s, D* d) {
    { Op::block } -> std::convertible_to<int>;
    op.block_op(s, d);
};
template <class Op, class S1, class S2, class D>
concept BinaryBlock = requires(const Op& op, const S1* a, const S2* b, D* d) {
    { Op::block } -> std::convertible_to<int>;
    op.block_op(a, b, d);
};
template <class Op, class D>
concept FillBlock = requires(const Op& op, D* d) {
    { Op::block } -> std::convertible_to<int>;
    op.block_op(d);
};
template <class Op, class S1, class S2, class D>
concept AccumulateBlock = requires(const Op& op, const S1* a, const S2* b, D* d) {
    { Op::block } -> std::convertible_to<int>;
    op.block_op(a, b, d);
};

// Prefetch distances in bytes declared by an op (0: none).
template <class Op>
constexpr int ahead_src() noexcept {
    if constexpr (requires { Op::ahead; }) return int(Op::ahead);
    else return 0;
}
template <class Op>
constexpr int ahead_dst() noexcept {
    if constexpr (requires { Op::ahead_dst; }) return int(Op::ahead_dst);
    else return 0;
}
// Blocks per loop step declared by an op (1: none).
template <class Op>
constexpr int unroll_of() noexcept {
    if constexpr (requires { Op::unroll; }) return int(Op::unroll);
    else return 1;
}

// The hints of one block of B elements: every source at the op's `ahead`,
// the destination at its `ahead_dst`, one hint per 64 bytes of the block's
// span in that array (one for blocks up to 64 bytes). The address may lie
// past an array's end: a hint never faults, and it is formed as an integer.
// (Every helper here is always inlined: GCC counts a function that holds
// only prefetches as free of side effects and may delete its calls.)
template <int Ahead, int Span, bool Store>
[[gnu::always_inline]] inline void prefetch_span(const void* p) noexcept {
    const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(p) + std::uintptr_t(Ahead);
    for (int o = 0; o < Span; o += 64) {
        if constexpr (Store) ::daxo::simd::prefetch_stream_store_l1(a + std::uintptr_t(o));
        else ::daxo::simd::prefetch_stream_l1(a + std::uintptr_t(o));
    }
}
template <class Op, std::ptrdiff_t B, class D, class... S>
[[gnu::always_inline]] inline void prefetch_block(D* dst, const S*... src) noexcept {
    if constexpr (ahead_src<Op>() > 0) (prefetch_span<ahead_src<Op>(), int(B * sizeof(S)), false>(src), ...);
    if constexpr (ahead_dst<Op>() > 0) prefetch_span<ahead_dst<Op>(), int(B * sizeof(D)), true>(dst);
}

// dst[i] = op(src[i])
template <class S, class D, class Op>
inline void for_each_unary(const S* src, D* dst, std::ptrdiff_t len, const Op& op) noexcept {
    std::ptrdiff_t i = 0;
    if constexpr (UnaryBlock<Op, S, D>) {
        constexpr std::ptrdiff_t B = Op::block;
        if constexpr (unroll_of<Op>() > 1) {
            constexpr std::ptrdiff_t U = unroll_of<Op>();
            for (; i + U * B <= len; i += U * B) {
                prefetch_block<Op, U * B>(dst + i, src + i);
#pragma GCC unroll 16
                for (std::ptrdiff_t u = 0; u < U; ++u) op.block_op(src + i + u * B, dst + i + u * B);
            }
        }
        for (; i + B <= len; i += B) {
            prefetch_block<Op, B>(dst + i, src + i);
            op.block_op(src + i, dst + i);
        }
    }
    for (; i < len; ++i) dst[i] = op(src[i]);
}

// dst[i] = op(src1[i], src2[i])
template <class S1, class S2, class D, class Op>
inline void for_each_binary(const S1* src1, const S2* src2, D* dst, std::ptrdiff_t len,
                            const Op& op) noexcept {
    std::ptrdiff_t i = 0;
    if constexpr (BinaryBlock<Op, S1, S2, D>) {
        constexpr std::ptrdiff_t B = Op::block;
        for (; i + B <= len; i += B) {
            prefetch_block<Op, B>(dst + i, src1 + i, src2 + i);
            op.block_op(src1 + i, src2 + i, dst + i);
        }
    }
    for (; i < len; ++i) dst[i] = op(src1[i], src2[i]);
}

// dst[i] = op()  (fills; the value lives in the op)
template <class D, class Op>
inline void for_each_fill(D* dst, std::ptrdiff_t len, const Op& op) noexcept {
    std::ptrdiff_t i = 0;
    if constexpr (FillBlock<Op, D>) {
        constexpr std::ptrdiff_t B = Op::block;
        for (; i + B <= len; i += B) {
            prefetch_block<Op, B>(dst + i);
            op.block_op(dst + i);
        }
    }
    for (; i < len; ++i) dst[i] = op();
}

// srcDst[i] = op(src1[i], src2[i], srcDst[i])  (accumulating forms; the
// block form receives srcDst as its destination and reads it itself)
template <class S1, class S2, class D, class Op>
inline void for_each_accumulate(const S1* src1, const S2* src2, D* srcDst, std::ptrdiff_t len,
                                const Op& op) noexcept {
    std::ptrdiff_t i = 0;
    if constexpr (AccumulateBlock<Op, S1, S2, D>) {
        constexpr std::ptrdiff_t B = Op::block;
        for (; i + B <= len; i += B) {
            prefetch_block<Op, B>(srcDst + i, src1 + i, src2 + i);
            op.block_op(src1 + i, src2 + i, srcDst + i);
        }
    }
    for (; i < len; ++i) srcDst[i] = op(src1[i], src2[i], srcDst[i]);
}

// ---------------------------------------------------------------------------
// Checked entry points: pointers, length, then the extra statuses in order.
// ---------------------------------------------------------------------------

template <class S, class D, class Op, class... Extra>
inline DaxoStatus unary_checked(const S* src, D* dst, int len, const Op& op, Extra... extra) noexcept {
    if (DaxoStatus st = first_error(check_vectors(len, src, dst), extra...)) return st;
    for_each_unary(src, dst, len, op);
    return DAXO_STS_NO_ERR;
}
template <class S, class D, class Op>
inline DaxoStatus unary(const S* src, D* dst, int len, const Op& op) noexcept {
    return unary_checked(src, dst, len, op);
}

template <class S1, class S2, class D, class Op, class... Extra>
inline DaxoStatus binary_checked(const S1* src1, const S2* src2, D* dst, int len, const Op& op,
                                 Extra... extra) noexcept {
    if (DaxoStatus st = first_error(check_vectors(len, src1, src2, dst), extra...)) return st;
    for_each_binary(src1, src2, dst, len, op);
    return DAXO_STS_NO_ERR;
}
template <class S1, class S2, class D, class Op>
inline DaxoStatus binary(const S1* src1, const S2* src2, D* dst, int len, const Op& op) noexcept {
    return binary_checked(src1, src2, dst, len, op);
}

template <class D, class Op, class... Extra>
inline DaxoStatus fill_checked(D* dst, int len, const Op& op, Extra... extra) noexcept {
    if (DaxoStatus st = first_error(check_vectors(len, dst), extra...)) return st;
    for_each_fill(dst, len, op);
    return DAXO_STS_NO_ERR;
}
template <class D, class Op>
inline DaxoStatus fill(D* dst, int len, const Op& op) noexcept {
    return fill_checked(dst, len, op);
}

template <class S1, class S2, class D, class Op, class... Extra>
inline DaxoStatus accumulate_checked(const S1* src1, const S2* src2, D* srcDst, int len,
                                     const Op& op, Extra... extra) noexcept {
    if (DaxoStatus st = first_error(check_vectors(len, src1, src2, srcDst), extra...)) return st;
    for_each_accumulate(src1, src2, srcDst, len, op);
    return DAXO_STS_NO_ERR;
}
template <class S1, class S2, class D, class Op>
inline DaxoStatus accumulate(const S1* src1, const S2* src2, D* srcDst, int len, const Op& op) noexcept {
    return accumulate_checked(src1, src2, srcDst, len, op);
}

}  // namespace daxo::sig::frame
