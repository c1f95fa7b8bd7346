// FFT shift: dst[k] = src[(k + ceil(len/2)) mod len], bin 0 moved to the
// middle. One template over the element size; every block reads both of its
// sources before it writes, so the call is safe in place.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "daxo_signal.h"
#include "signal/common/frame.h"

namespace daxo::sig::fftshift_detail {

template <std::size_t S> struct Elem {
    unsigned char b[S];
};

template <std::size_t S> DaxoStatus shift(const void* src_, void* dst_, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src_, dst_)) return st;
    using E = Elem<S>;
    const E* src = static_cast<const E*>(src_);
    E* dst = static_cast<E*>(dst_);
    const std::ptrdiff_t h = len / 2, odd = len % 2;
    const E mid = src[h];  // read before anything is written
    constexpr std::ptrdiff_t B = 64 / S > 0 ? 64 / S : 1;
    E lo[B], hi[B];
    std::ptrdiff_t i = 0;
    for (; i + B <= h; i += B) {
        std::memcpy(hi, src + h + odd + i, sizeof hi);
        std::memcpy(lo, src + i, sizeof lo);
        std::memcpy(dst + i, hi, sizeof hi);
        std::memcpy(dst + h + i, lo, sizeof lo);
    }
    for (; i < h; ++i) {
        const E a = src[h + odd + i], b = src[i];
        dst[i] = a;
        dst[h + i] = b;
    }
    if (odd) dst[len - 1] = mid;
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::fftshift_detail

extern "C" {

DaxoStatus DAXOS_FFTShift_32f(const float* src, float* dst, int len) { return daxo::sig::fftshift_detail::shift<sizeof(float)>(src, dst, len); }
DaxoStatus DAXOS_FFTShift_64f(const double* src, double* dst, int len) { return daxo::sig::fftshift_detail::shift<sizeof(double)>(src, dst, len); }
DaxoStatus DAXOS_FFTShift_32fc(const Daxo32fc* src, Daxo32fc* dst, int len) { return daxo::sig::fftshift_detail::shift<sizeof(Daxo32fc)>(src, dst, len); }
DaxoStatus DAXOS_FFTShift_64fc(const Daxo64fc* src, Daxo64fc* dst, int len) { return daxo::sig::fftshift_detail::shift<sizeof(Daxo64fc)>(src, dst, len); }

}  // extern "C"
