// The scaled 64-bit additions: the 65-bit sum v is scaled exactly in 128-bit
// integer arithmetic (a right shift rounded by the rule, or a saturating left
// shift), so no element depends on floating point.
#include "signal/arith/ops.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;

namespace {

// The rounding mode is read, never rejected: 0 truncates, 1 rounds ties to
// even, any other value rounds ties toward +infinity.
template <class T>
DaxoStatus addc64(const T* src, T val, T* dst, int len, DaxoRoundMode mode, double scale) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale))) return st;
    const ExactScaler<T> sc{scale_shift(scale), round_mode_from_int(mode)};
    frame::for_each_unary(src, dst, len, Scaled<T, ExactScaler<T>, BindRight<AddV, T>>{sc, {{}, val}});
    return DAXO_STS_NO_ERR;
}

} // namespace

extern "C" {

DaxoStatus DAXOS_Add_64s_S(const int64_t* src1, const int64_t* src2, int64_t* dst, int len, double scale) { return scaled_binary<WideRule>(src1, src2, dst, len, scale, AddV{}); }
DaxoStatus DAXOS_AddC_64s_S(const int64_t* src, int64_t val, int64_t* dst, int len, DaxoRoundMode rndMode, double scale) { return addc64(src, val, dst, len, rndMode, scale); }
DaxoStatus DAXOS_AddC_64u_S(const uint64_t* src, uint64_t val, uint64_t* dst, int len, DaxoRoundMode rndMode, double scale) { return addc64(src, val, dst, len, rndMode, scale); }

} // extern "C"
