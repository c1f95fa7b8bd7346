// Scaled conversions from float and double to integers:
// dst[i] = saturate(round(src[i] * 2^-k)).
#include "daxo_signal.h"

#include <type_traits>

#include "signal/memory/convert_scaled.h"

using namespace daxo::sig;

namespace {

// An invalid mode is refused with 200 for unsigned 8/16-bit destinations and
// with 402 for signed ones.
template <class F, class D>
DaxoStatus float_to_int(const F* src, D* dst, int len, DaxoRoundMode mode, double scale) noexcept {
    // Chosen per instantiation from D's signedness alone. Both statuses are nonzero, so
    // convert_scaled always checks the mode here, accepting only 0, 1 and 2.
    constexpr DaxoStatus bad_mode = std::is_unsigned_v<D> ? DAXO_STS_NOT_SUPPORTED_ERR : DAXO_STS_ROUND_MODE_ERR;
    // convert_scaled checks the vectors, mode and scale, then scales by k = scale_shift(scale). A
    // float source multiplies in single precision while -126 <= k <= 126 and in double beyond. A
    // double source uses vector blocks while 2^-k is one normal double.
    return convert_scaled<F, IntDest<D>>(src, dst, len, mode, bad_mode, scale);
}

}  // namespace

extern "C" {

// Each wrapper picks F and D from its argument types. A bad mode returns its status before dst is
// written.
DaxoStatus DAXOS_Convert_32f8u_S(const float* s, uint8_t* d, int n, DaxoRoundMode m, double sc) { return float_to_int(s, d, n, m, sc); }
DaxoStatus DAXOS_Convert_32f16u_S(const float* s, uint16_t* d, int n, DaxoRoundMode m, double sc) { return float_to_int(s, d, n, m, sc); }
DaxoStatus DAXOS_Convert_64f8u_S(const double* s, uint8_t* d, int n, DaxoRoundMode m, double sc) { return float_to_int(s, d, n, m, sc); }
DaxoStatus DAXOS_Convert_64f16u_S(const double* s, uint16_t* d, int n, DaxoRoundMode m, double sc) { return float_to_int(s, d, n, m, sc); }
DaxoStatus DAXOS_Convert_32f8s_S(const float* s, int8_t* d, int n, DaxoRoundMode m, double sc) { return float_to_int(s, d, n, m, sc); }
DaxoStatus DAXOS_Convert_32f16s_S(const float* s, int16_t* d, int n, DaxoRoundMode m, double sc) { return float_to_int(s, d, n, m, sc); }
DaxoStatus DAXOS_Convert_32f32s_S(const float* s, int32_t* d, int n, DaxoRoundMode m, double sc) { return float_to_int(s, d, n, m, sc); }
DaxoStatus DAXOS_Convert_64f8s_S(const double* s, int8_t* d, int n, DaxoRoundMode m, double sc) { return float_to_int(s, d, n, m, sc); }
DaxoStatus DAXOS_Convert_64f16s_S(const double* s, int16_t* d, int n, DaxoRoundMode m, double sc) { return float_to_int(s, d, n, m, sc); }
DaxoStatus DAXOS_Convert_64f32s_S(const double* s, int32_t* d, int n, DaxoRoundMode m, double sc) { return float_to_int(s, d, n, m, sc); }
// Double source and int64 destination give a vector step of max(4, 16/8) = 4 elements.
DaxoStatus DAXOS_Convert_64f64s_S(const double* s, int64_t* d, int n, DaxoRoundMode m, double sc) { return float_to_int(s, d, n, m, sc); }

// The packed 24-bit forms always round to nearest, ties to even.
DaxoStatus DAXOS_Convert_32f24u_S(const float* s, Daxo24u* d, int n, double sc) {
    // A bad_mode of 0 makes convert_scaled skip the mode check. Blocks are 16 elements, clamped to
    // Dest::hi and packed into 48 bytes.
    return convert_scaled<float, Dest24u>(s, d, n, DAXO_ROUND_NEAREST_EVEN, 0, sc);
}
DaxoStatus DAXOS_Convert_32f24s_S(const float* s, Daxo24s* d, int n, double sc) {
    // The signed lanes are also clamped below at Dest::lo before packing.
    return convert_scaled<float, Dest24s>(s, d, n, DAXO_ROUND_NEAREST_EVEN, 0, sc);
}

}  // extern "C"
