// Sampling up (zero stuffing) and down (keeping every factor-th sample) by an
// integer factor. Elements move as bit patterns of their size, so one
// template per direction serves all six element types.
#include "daxo_signal.h"

#include <cstdint>
#include <cstring>

#include "signal/common/elements.h"
#include "signal/common/overlap.h"

namespace daxo::sig::sampling_detail {

// Checks shared by both directions: pointers, length, factor, phase.
inline DaxoStatus check(const void* src, const void* dst, const int* pDstLen, const int* pPhase, int srcLen,
                        int factor) noexcept {
    if (!src || !dst || !pDstLen || !pPhase) return DAXO_STS_NULL_PTR_ERR;
    if (srcLen <= 0) return DAXO_STS_SIZE_ERR;
    if (factor <= 0) return DAXO_STS_SAMPLE_FACTOR_ERR;
    if (*pPhase < 0 || *pPhase >= factor) return DAXO_STS_SAMPLE_PHASE_ERR;
    return DAXO_STS_NO_ERR;
}

// dst[phase + k*factor] = src[k], every other element of the srcLen*factor
// outputs zero bits. The phase is only read. dst is cleared before src is
// read: dst overlapping src, the same address included, gives 625.
template <std::size_t S>
DaxoStatus up(const void* src, int srcLen, void* dst, int* pDstLen, int factor, const int* pPhase) noexcept {
    if (DaxoStatus st = check(src, dst, pDstLen, pPhase, srcLen, factor)) return st;
    if (factor >= 2147483647 / srcLen) return DAXO_STS_SAMPLE_FACTOR_ERR;
    using W = typename bits_of_size<S>::type;
    const int64_t n = int64_t(srcLen) * factor;
    const int64_t phase = *pPhase;
    auto* out = static_cast<unsigned char*>(dst);
    const auto* in = static_cast<const unsigned char*>(src);
    if (DaxoStatus st = overlap::any(overlap::range(out, n * int64_t(S)), overlap::range(in, int64_t(srcLen) * int64_t(S)))) return st;
    std::memset(out, 0, std::size_t(n) * S);
    for (int64_t k = 0; k < srcLen; ++k) {
        W w;
        std::memcpy(&w, in + k * S, S);
        std::memcpy(out + (phase + k * factor) * S, &w, S);
    }
    *pDstLen = static_cast<int>(n);
    return DAXO_STS_NO_ERR;
}

// dst[i] = src[phase + i*factor]; the phase becomes the offset of the next
// kept sample from the start of the following block. The forward loop never
// writes ahead of the sample it reads, so dst == src is the in-place form; a
// partial overlap would overwrite samples not yet read and gives 625. A call
// that keeps no sample writes no byte of dst, which then overlaps nothing.
template <std::size_t S>
DaxoStatus down(const void* src, int srcLen, void* dst, int* pDstLen, int factor, int* pPhase) noexcept {
    if (DaxoStatus st = check(src, dst, pDstLen, pPhase, srcLen, factor)) return st;
    using W = typename bits_of_size<S>::type;
    const int64_t phase = *pPhase;
    const int64_t n = (int64_t(factor) + srcLen - phase - 1) / factor;
    auto* out = static_cast<unsigned char*>(dst);
    const auto* in = static_cast<const unsigned char*>(src);
    if (n > 0)
        if (DaxoStatus st = overlap::partial(overlap::range(in, int64_t(srcLen) * int64_t(S)), overlap::range(out, n * int64_t(S)))) return st;
    for (int64_t i = 0; i < n; ++i) {
        W w;
        std::memcpy(&w, in + (phase + i * factor) * S, S);
        std::memcpy(out + i * S, &w, S);
    }
    *pDstLen = static_cast<int>(n);
    *pPhase = static_cast<int>((int64_t(factor) + phase - srcLen % factor) % factor);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::sampling_detail

using namespace daxo::sig;
namespace smp = daxo::sig::sampling_detail;

extern "C" {

DaxoStatus DAXOS_SampleUp_16s(const int16_t* src, int srcLen, int16_t* dst, int* pDstLen, int factor, int* pPhase) { return smp::up<sizeof(int16_t)>(src, srcLen, dst, pDstLen, factor, pPhase); }
DaxoStatus DAXOS_SampleUp_32f(const float* src, int srcLen, float* dst, int* pDstLen, int factor, int* pPhase) { return smp::up<sizeof(float)>(src, srcLen, dst, pDstLen, factor, pPhase); }
DaxoStatus DAXOS_SampleUp_64f(const double* src, int srcLen, double* dst, int* pDstLen, int factor, int* pPhase) { return smp::up<sizeof(double)>(src, srcLen, dst, pDstLen, factor, pPhase); }
DaxoStatus DAXOS_SampleUp_16sc(const Daxo16sc* src, int srcLen, Daxo16sc* dst, int* pDstLen, int factor, int* pPhase) { return smp::up<sizeof(Daxo16sc)>(src, srcLen, dst, pDstLen, factor, pPhase); }
DaxoStatus DAXOS_SampleUp_32fc(const Daxo32fc* src, int srcLen, Daxo32fc* dst, int* pDstLen, int factor, int* pPhase) { return smp::up<sizeof(Daxo32fc)>(src, srcLen, dst, pDstLen, factor, pPhase); }
DaxoStatus DAXOS_SampleUp_64fc(const Daxo64fc* src, int srcLen, Daxo64fc* dst, int* pDstLen, int factor, int* pPhase) { return smp::up<sizeof(Daxo64fc)>(src, srcLen, dst, pDstLen, factor, pPhase); }

DaxoStatus DAXOS_SampleDown_16s(const int16_t* src, int srcLen, int16_t* dst, int* pDstLen, int factor, int* pPhase) { return smp::down<sizeof(int16_t)>(src, srcLen, dst, pDstLen, factor, pPhase); }
DaxoStatus DAXOS_SampleDown_32f(const float* src, int srcLen, float* dst, int* pDstLen, int factor, int* pPhase) { return smp::down<sizeof(float)>(src, srcLen, dst, pDstLen, factor, pPhase); }
DaxoStatus DAXOS_SampleDown_64f(const double* src, int srcLen, double* dst, int* pDstLen, int factor, int* pPhase) { return smp::down<sizeof(double)>(src, srcLen, dst, pDstLen, factor, pPhase); }
DaxoStatus DAXOS_SampleDown_16sc(const Daxo16sc* src, int srcLen, Daxo16sc* dst, int* pDstLen, int factor, int* pPhase) { return smp::down<sizeof(Daxo16sc)>(src, srcLen, dst, pDstLen, factor, pPhase); }
DaxoStatus DAXOS_SampleDown_32fc(const Daxo32fc* src, int srcLen, Daxo32fc* dst, int* pDstLen, int factor, int* pPhase) { return smp::down<sizeof(Daxo32fc)>(src, srcLen, dst, pDstLen, factor, pPhase); }
DaxoStatus DAXOS_SampleDown_64fc(const Daxo64fc* src, int srcLen, Daxo64fc* dst, int* pDstLen, int factor, int* pPhase) { return smp::down<sizeof(Daxo64fc)>(src, srcLen, dst, pDstLen, factor, pPhase); }

}  // extern "C"
