// The constant pool of a radix as values of the build's element type.
//
// c(k) = cos(2πk/F) and s(k) = s·sin(2πk/F), s = -1 forward and +1 backward:
// the two directions share the cosines and differ in the sign of the sines.
// Bits selects the stored values: the stage kernels' (stage_pools) or the
// single-transform kernels' (direct_pools), which differ in a few doubles.
#pragma once

#include <bit>

#include "fft/kernels/direct_pools.h"
#include "fft/kernels/stage_pools.h"
#include "fft/plan.h"

namespace stage_pools {

template <int F, bool Backward, template <int> class Bits = PoolBits>
struct Pool {
    static constexpr fft_real cos(int k)
    {
#if DAXO_FFT_DOUBLE
        return std::bit_cast<double>(Bits<F>::cos64[k - 1]);
#else
        return std::bit_cast<float>(Bits<F>::cos32[k - 1]);
#endif
    }
    static constexpr fft_real sin(int k)
    {
#if DAXO_FFT_DOUBLE
        return std::bit_cast<double>(Bits<F>::sin64[k - 1]);
#else
        return std::bit_cast<float>(Bits<F>::sin32[k - 1]);
#endif
    }
    static constexpr fft_real c(int k) { return cos(k); }
    static constexpr fft_real s(int k) { return Backward ? sin(k) : -sin(k); }
};

}  // namespace stage_pools

namespace direct_pools {

template <int F, bool Backward>
using Pool = stage_pools::Pool<F, Backward, PoolBits>;

}  // namespace direct_pools
