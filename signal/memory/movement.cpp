// Copy, move, set and zero: bit-pattern data movement over whole elements.
#include "daxo_signal.h"

#include <cstring>

#include "signal/common/elements.h"
#include "signal/common/frame.h"

namespace daxo::sig {
namespace {

// Copy: the destination must not overlap the source unless it is the same
// array, which then keeps its values.
template <class T>
DaxoStatus copy(const T* src, T* dst, int len) noexcept {
    // A non-zero status from frame::check_vectors is returned before any memory is touched, so a
    // failed check leaves dst as it was.
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    // memcpy must not be given overlapping ranges, and identical ranges overlap completely, so src
    // == dst is skipped because the array already holds its values. The byte count is formed in
    // std::size_t, e.g. len 1000 of 16-byte elements gives 16000 bytes.
    if (src != dst) std::memcpy(dst, src, static_cast<std::size_t>(len) * sizeof(T));
    return DAXO_STS_NO_ERR;
}

// Move: the memmove result for any overlap.
template <class T>
DaxoStatus move(const T* src, T* dst, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    // memmove copies as if through a temporary buffer, so dst = src + 1 with len 4 shifts the four
    // elements up by one place without reading an element it has already overwritten.
    std::memmove(dst, src, static_cast<std::size_t>(len) * sizeof(T));
    return DAXO_STS_NO_ERR;
}

// Set: the value's bit pattern is stored unchanged into every element (a
// float signalling NaN must not pass through a floating-point register
// operation, so the fill runs on an unsigned word of the element's size).
template <class T>
DaxoStatus set(T val, T* dst, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, dst)) return st;
    using W = bits_t<T>;
    // The fill works on w, the unsigned word holding val's bits, so no floating-point operation
    // ever sees the value.
    const W w = to_bits(val);
    if constexpr (sizeof(T) == 1) {
        // memset stores the low byte of its int argument into every byte, and for one-byte
        // elements that byte is w itself; e.g. w 0x7F fills len bytes with 0x7F.
        std::memset(dst, static_cast<int>(w), static_cast<std::size_t>(len));
    } else {
        // Word stores through memcpy keep the access alias-safe; the compiler
        // turns the loop into full-width vector stores.
        unsigned char* out = reinterpret_cast<unsigned char*>(dst);
        // Element i starts at byte i * sizeof(W); for a 4-byte float and len 3 the words go to
        // offsets 0, 4 and 8.
        for (std::size_t i = 0, n = static_cast<std::size_t>(len); i < n; ++i)
            std::memcpy(out + i * sizeof(W), &w, sizeof(W));
    }
    return DAXO_STS_NO_ERR;
}

// Zero: all-zero bits (+0.0 for floating-point elements).
template <class T>
DaxoStatus zero(T* dst, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, dst)) return st;
    // All-zero bits read as 0 for integers, +0.0 for IEEE floats and (0, 0) for the complex types,
    // so one memset serves every element type.
    std::memset(dst, 0, static_cast<std::size_t>(len) * sizeof(T));
    return DAXO_STS_NO_ERR;
}

}  // namespace
}  // namespace daxo::sig

using namespace daxo::sig;

extern "C" {

// The C entry points fix the template's element type through their pointer types and return its
// status unchanged.
DaxoStatus DAXOS_Copy_8u(const uint8_t* s, uint8_t* d, int n) { return copy(s, d, n); }
DaxoStatus DAXOS_Copy_16s(const int16_t* s, int16_t* d, int n) { return copy(s, d, n); }
DaxoStatus DAXOS_Copy_32s(const int32_t* s, int32_t* d, int n) { return copy(s, d, n); }
DaxoStatus DAXOS_Copy_32f(const float* s, float* d, int n) { return copy(s, d, n); }
DaxoStatus DAXOS_Copy_64s(const int64_t* s, int64_t* d, int n) { return copy(s, d, n); }
DaxoStatus DAXOS_Copy_64f(const double* s, double* d, int n) { return copy(s, d, n); }
DaxoStatus DAXOS_Copy_16sc(const Daxo16sc* s, Daxo16sc* d, int n) { return copy(s, d, n); }
DaxoStatus DAXOS_Copy_32sc(const Daxo32sc* s, Daxo32sc* d, int n) { return copy(s, d, n); }
DaxoStatus DAXOS_Copy_64sc(const Daxo64sc* s, Daxo64sc* d, int n) { return copy(s, d, n); }
DaxoStatus DAXOS_Copy_32fc(const Daxo32fc* s, Daxo32fc* d, int n) { return copy(s, d, n); }
DaxoStatus DAXOS_Copy_64fc(const Daxo64fc* s, Daxo64fc* d, int n) { return copy(s, d, n); }

// Move entry points cover the same element types as Copy, but they allow any overlap between the
// ranges.
DaxoStatus DAXOS_Move_8u(const uint8_t* s, uint8_t* d, int n) { return move(s, d, n); }
DaxoStatus DAXOS_Move_16s(const int16_t* s, int16_t* d, int n) { return move(s, d, n); }
DaxoStatus DAXOS_Move_32s(const int32_t* s, int32_t* d, int n) { return move(s, d, n); }
DaxoStatus DAXOS_Move_32f(const float* s, float* d, int n) { return move(s, d, n); }
DaxoStatus DAXOS_Move_64s(const int64_t* s, int64_t* d, int n) { return move(s, d, n); }
DaxoStatus DAXOS_Move_64f(const double* s, double* d, int n) { return move(s, d, n); }
DaxoStatus DAXOS_Move_16sc(const Daxo16sc* s, Daxo16sc* d, int n) { return move(s, d, n); }
DaxoStatus DAXOS_Move_32sc(const Daxo32sc* s, Daxo32sc* d, int n) { return move(s, d, n); }
DaxoStatus DAXOS_Move_64sc(const Daxo64sc* s, Daxo64sc* d, int n) { return move(s, d, n); }
DaxoStatus DAXOS_Move_32fc(const Daxo32fc* s, Daxo32fc* d, int n) { return move(s, d, n); }
DaxoStatus DAXOS_Move_64fc(const Daxo64fc* s, Daxo64fc* d, int n) { return move(s, d, n); }

// Set entry points take the fill value first and pass it by value to set.
DaxoStatus DAXOS_Set_8u(uint8_t v, uint8_t* d, int n) { return set(v, d, n); }
DaxoStatus DAXOS_Set_16s(int16_t v, int16_t* d, int n) { return set(v, d, n); }
DaxoStatus DAXOS_Set_32s(int32_t v, int32_t* d, int n) { return set(v, d, n); }
DaxoStatus DAXOS_Set_32f(float v, float* d, int n) { return set(v, d, n); }
DaxoStatus DAXOS_Set_64s(int64_t v, int64_t* d, int n) { return set(v, d, n); }
DaxoStatus DAXOS_Set_64f(double v, double* d, int n) { return set(v, d, n); }
DaxoStatus DAXOS_Set_16sc(Daxo16sc v, Daxo16sc* d, int n) { return set(v, d, n); }
DaxoStatus DAXOS_Set_32sc(Daxo32sc v, Daxo32sc* d, int n) { return set(v, d, n); }
DaxoStatus DAXOS_Set_64sc(Daxo64sc v, Daxo64sc* d, int n) { return set(v, d, n); }
DaxoStatus DAXOS_Set_32fc(Daxo32fc v, Daxo32fc* d, int n) { return set(v, d, n); }
DaxoStatus DAXOS_Set_64fc(Daxo64fc v, Daxo64fc* d, int n) { return set(v, d, n); }

// Zero entry points need no value; each one clears n elements of its type.
DaxoStatus DAXOS_Zero_8u(uint8_t* d, int n) { return zero(d, n); }
DaxoStatus DAXOS_Zero_16s(int16_t* d, int n) { return zero(d, n); }
DaxoStatus DAXOS_Zero_32s(int32_t* d, int n) { return zero(d, n); }
DaxoStatus DAXOS_Zero_32f(float* d, int n) { return zero(d, n); }
DaxoStatus DAXOS_Zero_64s(int64_t* d, int n) { return zero(d, n); }
DaxoStatus DAXOS_Zero_64f(double* d, int n) { return zero(d, n); }
DaxoStatus DAXOS_Zero_16sc(Daxo16sc* d, int n) { return zero(d, n); }
DaxoStatus DAXOS_Zero_32sc(Daxo32sc* d, int n) { return zero(d, n); }
DaxoStatus DAXOS_Zero_64sc(Daxo64sc* d, int n) { return zero(d, n); }
DaxoStatus DAXOS_Zero_32fc(Daxo32fc* d, int n) { return zero(d, n); }
DaxoStatus DAXOS_Zero_64fc(Daxo64fc* d, int n) { return zero(d, n); }

}  // extern "C"
