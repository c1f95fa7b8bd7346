// Records the side table's make= expressions call when one Init call does
// not fit in an expression (arrays of levels, a mask, result arrays).
#include <cstdint>
#include <vector>

#include "sweep/sweep.h"

namespace sweep {

const uint8_t sweep_mask3x3[9] = {0, 1, 0, 1, 1, 1, 0, 1, 0};

// Grey-level masks of 3 x 3 zeros (anchor at the centre).
const int32_t sweep_gray_mask_8u[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
const float sweep_gray_mask_32f[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};

// A histogram specification of `levels` uniform levels per channel.
DaxoStatus sweep_hist(int dataType, int channels, int64_t levels, DaxoiHistogramSpec** out) {
    float lower[4], upper[4];
    int n[4];
    for (int c = 0; c < 4; ++c) {
        lower[c] = dataType == DAXO_DT_16S ? -1000.0f : 0.0f;
        upper[c] = dataType == DAXO_DT_8U ? 256.0f : 1000.0f;
        n[c] = int(levels);
    }
    return DAXOI_HistogramUniformInit(dataType, lower, upper, n, channels, out);
}

// A top-k work buffer (Init writes its sentinels into result arrays it is
// given; these are scratch).
DaxoStatus sweep_topk(bool is_float, int64_t srcLen, int64_t dstLen, int64_t algType, uint8_t** out) {
    std::vector<int32_t> idx(std::size_t(dstLen > 0 ? dstLen : 1));
    if (is_float) {
        std::vector<float> val(idx.size());
        return DAXOS_TopKInit_32f(int(srcLen), val.data(), idx.data(), int(dstLen), int(algType), out);
    }
    std::vector<int32_t> val(idx.size());
    return DAXOS_TopKInit_32s(int(srcLen), val.data(), idx.data(), int(dstLen), int(algType), out);
}

// A compound morphology record for a 3 x 3 mask on an 8u image.
DaxoStatus sweep_morph_adv(DaxoiMorphAdvSpec** out) {
    static const uint8_t mask[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    return DAXOI_MorphAdvInit_8u_C1R(DaxoiSize{16, 8}, mask, DaxoiSize{3, 3}, out);
}

// A single-rate FIR specification of 5 taps made for numIters samples.
DaxoStatus sweep_firsr(int which, int64_t numIters, DaxoFirSrSpec** out) {
    const int maxLen = numIters > 0 ? int(numIters) : 1;
    const int alg = (maxLen % 2) ? DAXO_ALG_DIRECT : DAXO_ALG_FFT;
    static const float f[5] = {0.5f, -0.25f, 1.0f, 0.125f, 2.0f};
    static const double d[5] = {0.5, -0.25, 1.0, 0.125, 2.0};
    static const Daxo32fc fc[5] = {{0.5f, 1.0f}, {-0.25f, 0.0f}, {1.0f, -1.0f}, {0.125f, 0.5f}, {2.0f, 0.25f}};
    static const Daxo64fc dc[5] = {{0.5, 1.0}, {-0.25, 0.0}, {1.0, -1.0}, {0.125, 0.5}, {2.0, 0.25}};
    switch (which) {
    case 0: return DAXOS_FIRSRInit_32f(f, 5, maxLen, alg, out);
    case 1: return DAXOS_FIRSRInit_64f(d, 5, maxLen, alg, out);
    case 2: return DAXOS_FIRSRInit_32fc(fc, 5, maxLen, alg, out);
    case 3: return DAXOS_FIRSRInit_64fc(dc, 5, maxLen, alg, out);
    default: return DAXOS_FIRSRInit32f_32fc(f, 5, maxLen, alg, out);
    }
}

// Releases whichever kind it is (the other Releases refuse it with 21).
void sweep_firsr_free(DaxoFirSrSpec* spec) {
    if (DAXOS_FIRSRRelease_32f(spec) == 0) return;
    if (DAXOS_FIRSRRelease_64f(spec) == 0) return;
    if (DAXOS_FIRSRRelease_32fc(spec) == 0) return;
    DAXOS_FIRSRRelease_64fc(spec);
}

DaxoStatus sweep_rand_record(void** out) {
    DaxoRandState* s = nullptr;
    DaxoStatus st = DAXOS_RandUniformInit_8u(&s, 0, 10, 5);
    *out = s;
    return st;
}
DaxoStatus sweep_dft_record(void** out) {
    DaxoFftSpec* s = nullptr;
    DaxoStatus st = DAXOS_DFTCToCInit_32fc(4, 1, 4, &s);
    *out = s;
    return st;
}
DaxoStatus sweep_hist_record(void** out) {
    DaxoiHistogramSpec* s = nullptr;
    DaxoStatus st = sweep_hist(DAXO_DT_8U, 1, 2, &s);
    *out = s;
    return st;
}
DaxoStatus sweep_morph_record(void** out) {
    DaxoiMorphBorderSpec* s = nullptr;
    DaxoStatus st = DAXOI_MorphologyBorderInit_8u_C1R(DaxoiSize{4, 4}, sweep_mask3x3, DaxoiSize{3, 3}, &s);
    *out = s;
    return st;
}

// A multirate FIR specification: 6 taps, up 2 at phase 1, down 3 at phase 2.
DaxoStatus sweep_firmr(int which, DaxoFirMrSpec** out) {
    static const float f[6] = {0.5f, -0.25f, 1.0f, 0.125f, 2.0f, 0.75f};
    static const double d[6] = {0.5, -0.25, 1.0, 0.125, 2.0, 0.75};
    static const Daxo32fc fc[6] = {{0.5f, 1.0f}, {-0.25f, 0.0f}, {1.0f, -1.0f}, {0.125f, 0.5f}, {2.0f, 0.25f}, {0.0f, 1.0f}};
    static const Daxo64fc dc[6] = {{0.5, 1.0}, {-0.25, 0.0}, {1.0, -1.0}, {0.125, 0.5}, {2.0, 0.25}, {0.0, 1.0}};
    switch (which) {
    case 0: return DAXOS_FIRMRInit_32f(f, 6, 2, 1, 3, 2, out);
    case 1: return DAXOS_FIRMRInit_64f(d, 6, 2, 1, 3, 2, out);
    case 2: return DAXOS_FIRMRInit_32fc(fc, 6, 2, 1, 3, 2, out);
    case 3: return DAXOS_FIRMRInit_64fc(dc, 6, 2, 1, 3, 2, out);
    default: return DAXOS_FIRMRInit32f_32fc(f, 6, 2, 1, 3, 2, out);
    }
}

void sweep_firmr_free(DaxoFirMrSpec* spec) {
    if (DAXOS_FIRMRRelease_32f(spec) == 0) return;
    if (DAXOS_FIRMRRelease_64f(spec) == 0) return;
    if (DAXOS_FIRMRRelease_32fc(spec) == 0) return;
    DAXOS_FIRMRRelease_64fc(spec);
}

}  // namespace sweep
