// Otsu's threshold of an 8u image: the level that maximises the between-class
// variance, computed from the 256-bin histogram in single precision in a
// fixed order (the fused steps are explicit std::fma calls), so that ties and
// near-ties resolve the same way on every machine.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "image/stats/stats_common.h"

namespace daxo::image::otsu_detail {

inline DaxoStatus otsu(const std::uint8_t* pSrc, int srcStep, DaxoiSize roi, std::uint8_t* pThreshold) {
    const ImageShape src{pSrc, srcStep, 1, 1};
    const DaxoStatus st = first_failure(check_pointers(pSrc, pThreshold), check_sizes(roi),
                                        check_steps_positive(srcStep), check_row_lengths(roi.width, src));
    if (st != DAXO_STS_NO_ERR) return st;

    std::int64_t hist[1][256];  // 64-bit counters
    stats::count_values_8u<1>(pSrc, srcStep, roi, hist);
    const double n = static_cast<double>(std::int64_t{roi.width} * roi.height);
    float p[256];
    float meanTotal = 0.0f;
    for (int k = 0; k < 256; ++k) {
        p[k] = static_cast<float>(static_cast<double>(hist[0][k]) / n);
        meanTotal = std::fma(p[k], static_cast<float>(k), meanTotal);
    }
    constexpr double kLow = 1.1920928955078125e-7;          // 2^-23
    constexpr double kHigh = 0.99999988079071044921875;     // 1 - 2^-23
    float w = 0.0f, m = 0.0f, best = 0.0f;
    for (int i = 0; i < 256; ++i) {
        m = m * w;  // class-0 mean back to a first moment
        w = w + p[i];
        const float w1 = 1.0f - w;
        const double lo = w < w1 ? w : w1, hi = w < w1 ? w1 : w;
        if (lo < kLow || hi > kHigh) continue;
        const float v = w * w1;
        m = std::fma(p[i], static_cast<float>(i), m);
        m = m / w;
        float d = std::fma(-w, m, meanTotal);  // class-1 first moment, one rounding
        d = d / w1;
        d = m - d;
        d = d * d;
        const float s = v * d;
        if (s > best) {
            best = s;
            *pThreshold = static_cast<std::uint8_t>(i);
        }
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::otsu_detail

extern "C" DaxoStatus DAXOI_ComputeThreshold_Otsu_8u_C1R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize,
                                                         uint8_t* pThreshold) {
    return daxo::image::otsu_detail::otsu(pSrc, srcStep, roiSize, pThreshold);
}
