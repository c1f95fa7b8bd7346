// elemath.h - shared pieces of the element-wise math families (roots,
// exponentials and logarithms, trigonometry and powers, polar form): the
// calls into the vector math library behind the library's checks, and the
// pre-scans that decide a warning status before the whole vector is handed
// over.
//
// A pre-scan walks the vector in groups (four floats or two doubles, the last
// len mod 4 (mod 2) elements forming one more, shorter group); each group is
// classified by a rule that returns the group's status (0 when no element
// offends). `first_group_status` returns the status of the first offending
// group, `any_status` the status when any element offends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "daxo_signal.h"
#include "signal/common/frame.h"

namespace daxo::sig::elemath {

// Elements per pre-scan group: four floats or two doubles.
template <class T> inline constexpr std::ptrdiff_t group_v = sizeof(T) == 4 ? 4 : 2;

// The status of the first group holding an offending element. `rank(x)`
// gives an element's class (0 none, higher classes win inside a group) and
// `status(c)` the status of a class.
template <class T, class Rank, class Status>
inline DaxoStatus first_group_status(const T* src, std::ptrdiff_t len, const Rank& rank, const Status& status) noexcept {
    constexpr std::ptrdiff_t G = group_v<T>;
    for (std::ptrdiff_t i = 0; i < len; i += G) {
        const std::ptrdiff_t end = i + G < len ? i + G : len;
        int worst = 0;
        for (std::ptrdiff_t j = i; j < end; ++j) {
            const int c = rank(src[j]);
            worst = c > worst ? c : worst;
        }
        if (worst != 0) return status(worst);
    }
    return DAXO_STS_NO_ERR;
}

// The checks of a one-source vector-math call, then the call.
template <class T>
inline DaxoStatus vml_unary(void (*fn)(int, const T*, T*), const T* src, T* dst, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    fn(len, src, dst);
    return DAXO_STS_NO_ERR;
}

template <class T>
inline DaxoStatus vml_binary(void (*fn)(int, const T*, const T*, T*), const T* src1, const T* src2, T* dst,
                             int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src1, src2, dst)) return st;
    fn(len, src1, src2, dst);
    return DAXO_STS_NO_ERR;
}

// The checks, a pre-scan over the source, then the call; the pre-scan's
// status is returned after every element has been written.
template <class T, class Scan>
inline DaxoStatus vml_unary_scanned(void (*fn)(int, const T*, T*), const T* src, T* dst, int len,
                                    const Scan& scan) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    const DaxoStatus warn = scan(src, std::ptrdiff_t(len));
    fn(len, src, dst);
    return warn;
}

}  // namespace daxo::sig::elemath
