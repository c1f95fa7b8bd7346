// In-place sorts without a work buffer: bytes by counting, 16-bit vectors by
// counting from 4096 elements on (a 65536-counter table for the call; by
// comparison when it cannot be had), the rest by comparison. Floating-point
// vectors come out in totalOrder, so NaNs and signed zeros have fixed places.
#include <algorithm>

#include "signal/stats/sort_keys.h"

using namespace daxo::sig;
using namespace daxo::sig::sorting;

namespace daxo::sig::sorting::compare_detail {

template <bool Desc, class T> inline DaxoStatus sort_vector(T* v, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, v)) return st;
    if constexpr (sizeof(T) == 1) {
        int32_t counters[256];
        counting_sort<Desc>(v, len, counters);
        return DAXO_STS_NO_ERR;
    } else {
        if constexpr (sizeof(T) == 2) {
            if (len >= 4096) {
                if (int32_t* counters = DAXOS_Malloc_32s(65536)) {
                    counting_sort<Desc>(v, len, counters);
                    DAXOS_Free(counters);
                    return DAXO_STS_NO_ERR;
                }
            }
        }
        std::sort(v, v + len, [](T a, T b) noexcept { return before<Desc>(a, b); });
        return DAXO_STS_NO_ERR;
    }
}

}  // namespace daxo::sig::sorting::compare_detail

using daxo::sig::sorting::compare_detail::sort_vector;

extern "C" {

DaxoStatus DAXOS_SortAscend_8u_I(uint8_t* srcDst, int len) { return sort_vector<false>(srcDst, len); }
DaxoStatus DAXOS_SortAscend_16u_I(uint16_t* srcDst, int len) { return sort_vector<false>(srcDst, len); }
DaxoStatus DAXOS_SortAscend_16s_I(int16_t* srcDst, int len) { return sort_vector<false>(srcDst, len); }
DaxoStatus DAXOS_SortAscend_32s_I(int32_t* srcDst, int len) { return sort_vector<false>(srcDst, len); }
DaxoStatus DAXOS_SortAscend_32f_I(float* srcDst, int len) { return sort_vector<false>(srcDst, len); }
DaxoStatus DAXOS_SortAscend_64f_I(double* srcDst, int len) { return sort_vector<false>(srcDst, len); }
DaxoStatus DAXOS_SortDescend_8u_I(uint8_t* srcDst, int len) { return sort_vector<true>(srcDst, len); }
DaxoStatus DAXOS_SortDescend_16u_I(uint16_t* srcDst, int len) { return sort_vector<true>(srcDst, len); }
DaxoStatus DAXOS_SortDescend_16s_I(int16_t* srcDst, int len) { return sort_vector<true>(srcDst, len); }
DaxoStatus DAXOS_SortDescend_32s_I(int32_t* srcDst, int len) { return sort_vector<true>(srcDst, len); }
DaxoStatus DAXOS_SortDescend_32f_I(float* srcDst, int len) { return sort_vector<true>(srcDst, len); }
DaxoStatus DAXOS_SortDescend_64f_I(double* srcDst, int len) { return sort_vector<true>(srcDst, len); }

}  // extern "C"
