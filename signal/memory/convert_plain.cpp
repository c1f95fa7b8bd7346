// Unscaled conversions: exact widenings, conversions to floating point,
// float <-> double, two saturating narrowings and the 24-bit unpackings.
//
// The rounding conversions (32s -> 32f, 64s -> 64f, 64f -> 32f) are plain
// language conversions: they round in the calling thread's rounding mode and
// honour its flush-to-zero setting, and a NaN stays a quiet NaN with its
// payload, as the processor's conversion instructions do.
#include "daxo_signal.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "platform/simd.h"
#include "signal/common/frame.h"
#include "signal/common/pack24.h"

namespace daxo::sig {
namespace {

template <class S, class D>
struct CastOp {
    D operator()(S x) const noexcept { return static_cast<D>(x); }
};

// Saturating narrowing of an integer to the range of D.
template <class S, class D>
struct NarrowOp {
    D operator()(S x) const noexcept {
        using W = std::common_type_t<S, D, int>;  // holds both ranges
        constexpr W lo = std::numeric_limits<D>::min();
        constexpr W hi = std::numeric_limits<D>::max();
        return static_cast<D>(std::clamp<W>(x, lo, hi));
    }
};

// 24-bit unpacking, then exact conversion to D (every 24-bit value is a float).
// A block is sixteen elements, 48 bytes, read as bytes 0..15, 12..27, 24..39
// and 32..47 (never past the block); one byte shuffle per four elements puts
// the three bytes into the low bytes of each 32-bit lane (zero above) or, for
// the signed type, into the high bytes, where an arithmetic shift right by 8
// extends the sign.
template <class E, class D>
struct Unpack24Op {
    static constexpr bool is_signed = std::is_same_v<E, Daxo24s>;
    static constexpr int block = 16;
    D operator()(const E& e) const noexcept { return static_cast<D>(load24(e)); }
    void block_op(const E* s, D* d) const noexcept {
        using namespace simd;
        using I = std::conditional_t<is_signed, int32_t, uint32_t>;
        constexpr uint8_t z = 255;  // an index out of range: a zero byte
        alignas(16) static constexpr uint8_t idx[2][2][16] = {
            {{0, 1, 2, z, 3, 4, 5, z, 6, 7, 8, z, 9, 10, 11, z}, {4, 5, 6, z, 7, 8, 9, z, 10, 11, 12, z, 13, 14, 15, z}},
            {{z, 0, 1, 2, z, 3, 4, 5, z, 6, 7, 8, z, 9, 10, 11}, {z, 4, 5, 6, z, 7, 8, 9, z, 10, 11, 12, z, 13, 14, 15}}};
        const auto* p = reinterpret_cast<const uint8_t*>(s);
        const Vec<uint8_t> first = load(idx[is_signed][0]), last = load(idx[is_signed][1]);
        for (int j = 0; j < 4; ++j) {
            Vec<I> v = reinterpret<I>(j < 3 ? tbl(load(p + 12 * j), first) : tbl(load(p + 32), last));
            if constexpr (is_signed) v = shr<8>(v);
            if constexpr (std::is_same_v<D, float>) store(d + 4 * j, cvt_fp(reinterpret<int32_t>(v)));
            else store(d + 4 * j, v);
        }
    }
};

template <class S, class D>
DaxoStatus cast(const S* src, D* dst, int len) noexcept {
    return frame::unary(src, dst, len, CastOp<S, D>{});
}

}  // namespace
}  // namespace daxo::sig

using namespace daxo::sig;

extern "C" {

DaxoStatus DAXOS_Convert_8s16s(const int8_t* s, int16_t* d, int n) { return cast(s, d, n); }
DaxoStatus DAXOS_Convert_16s32s(const int16_t* s, int32_t* d, int n) { return cast(s, d, n); }
DaxoStatus DAXOS_Convert_8u32f(const uint8_t* s, float* d, int n) { return cast(s, d, n); }
DaxoStatus DAXOS_Convert_8s32f(const int8_t* s, float* d, int n) { return cast(s, d, n); }
DaxoStatus DAXOS_Convert_16u32f(const uint16_t* s, float* d, int n) { return cast(s, d, n); }
DaxoStatus DAXOS_Convert_16s32f(const int16_t* s, float* d, int n) { return cast(s, d, n); }
DaxoStatus DAXOS_Convert_32s32f(const int32_t* s, float* d, int n) { return cast(s, d, n); }
DaxoStatus DAXOS_Convert_32s64f(const int32_t* s, double* d, int n) { return cast(s, d, n); }
DaxoStatus DAXOS_Convert_64s64f(const int64_t* s, double* d, int n) { return cast(s, d, n); }
DaxoStatus DAXOS_Convert_32f64f(const float* s, double* d, int n) { return cast(s, d, n); }
DaxoStatus DAXOS_Convert_64f32f(const double* s, float* d, int n) { return cast(s, d, n); }

DaxoStatus DAXOS_Convert_32s16s(const int32_t* s, int16_t* d, int n) {
    return frame::unary(s, d, n, NarrowOp<int32_t, int16_t>{});
}
DaxoStatus DAXOS_Convert_8s8u(const int8_t* s, uint8_t* d, int n) {
    return frame::unary(s, d, n, NarrowOp<int8_t, uint8_t>{});
}

// Every length from 1 is accepted, for the signed forms as for the unsigned.
DaxoStatus DAXOS_Convert_24u32u(const Daxo24u* s, uint32_t* d, int n) {
    return frame::unary(s, d, n, Unpack24Op<Daxo24u, uint32_t>{});
}
DaxoStatus DAXOS_Convert_24s32s(const Daxo24s* s, int32_t* d, int n) {
    return frame::unary(s, d, n, Unpack24Op<Daxo24s, int32_t>{});
}
DaxoStatus DAXOS_Convert_24u32f(const Daxo24u* s, float* d, int n) {
    return frame::unary(s, d, n, Unpack24Op<Daxo24u, float>{});
}
DaxoStatus DAXOS_Convert_24s32f(const Daxo24s* s, float* d, int n) {
    return frame::unary(s, d, n, Unpack24Op<Daxo24s, float>{});
}

}  // extern "C"
