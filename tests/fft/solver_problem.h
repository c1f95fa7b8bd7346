// A single complex problem record for the white-box solver tests.
#pragma once

#include "fft/plan.h"

namespace fft_test {

inline FftPlan c2c_problem(int64_t n, int64_t is = 1, int64_t os = 1, int64_t sign = -1)
{
    FftPlan p{};
    p.kind = FFT_KIND_C2C;
    p.sign = sign;
    p.layout = FFT_LAYOUT_INTERLEAVED;
    p.rank = 1;
    p.dims[0] = {n, is, os};
    p.nthreads = 1;
    return p;
}

}  // namespace fft_test
