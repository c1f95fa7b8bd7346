// Count in range: adds to each channel's counter the pixels whose value lies
// in [lower, upper]. 32f compares are ordered, so NaN is never counted.
// A counter that would pass 2^31 - 1 stays there.
#include <cstdint>
#include <limits>
#include <type_traits>

#include "image/stats/stats_common.h"

namespace daxo::image::count_in_range_detail {

using stats::Layout;

// Lanes count in the element width; 8-bit lanes are folded every 255 blocks.
template <class T>
inline constexpr std::int64_t kFlushBlocks = sizeof(T) == 1 ? 255 : std::int64_t{1} << 30;

template <class T, int C, int P>
inline void count_row(const T* s, std::int64_t width, const T* lo, const T* hi, std::int64_t* count) {
    using V = simd::Vec<T>;
    using M = simd::mask_t<T>;
    constexpr int lanes = V::lanes;
    constexpr int K = stats::regs_per_block<C>;
    constexpr std::int64_t kBlockPixels = std::int64_t{K} * lanes / C;
    // Per-lane bounds; lanes of a channel that is not counted get a range
    // that holds nothing (lower above upper, or NaN).
    V vlo[K], vhi[K];
    for (int k = 0; k < K; ++k) {
        T l[lanes], h[lanes];
        for (int i = 0; i < lanes; ++i) {
            const int c = stats::lane_channel<C, lanes>(k, i);
            if (c < P) {
                l[i] = lo[c];
                h[i] = hi[c];
            } else if constexpr (std::is_floating_point_v<T>) {
                l[i] = h[i] = std::numeric_limits<T>::quiet_NaN();
            } else {
                l[i] = std::numeric_limits<T>::max();
                h[i] = std::numeric_limits<T>::min();
            }
        }
        vlo[k] = simd::load(l);
        vhi[k] = simd::load(h);
    }
    const std::int64_t blocks = width / kBlockPixels;
    simd::Vec<M> acc[K];
    const auto flush = [&] {
        for (int k = 0; k < K; ++k) {
            M lane[lanes];
            simd::store(lane, acc[k]);
            for (int i = 0; i < lanes; ++i) count[stats::lane_channel<C, lanes>(k, i)] += lane[i];
            acc[k] = simd::zero<M>();
        }
    };
    for (auto& a : acc) a = simd::zero<M>();
    stats::in_chunks(blocks, kFlushBlocks<T>, [&](std::int64_t b0, std::int64_t b1) {
#pragma GCC unroll 4
        for (std::int64_t b = b0; b < b1; ++b)
            for (int k = 0; k < K; ++k) {
                const V v = simd::load(s + (b * K + k) * lanes);
                const auto in = simd::and_(simd::cmge(v, vlo[k]), simd::cmle(v, vhi[k]));
                acc[k] = simd::sub(acc[k], in);  // an all-ones lane is -1
            }
    }, flush);
    for (std::int64_t x = blocks * kBlockPixels; x < width; ++x)
        for (int c = 0; c < P; ++c) {
            const T v = s[x * C + c];
            count[c] += v >= lo[c] && v <= hi[c];
        }
}

// The one-channel forms test the bounds before the step alignment, the
// three- and four-channel forms after it (the same for 8u, which has no
// alignment test).
template <class T, Layout L>
inline DaxoStatus count_in_range(const T* pSrc, int srcStep, DaxoiSize roi, int* counts, const T* lower,
                                 const T* upper) {
    constexpr int C = stats::channels<L>;
    constexpr int P = stats::processed<L>;
    const ImageShape src{pSrc, srcStep, static_cast<int>(sizeof(T)), C};
    const auto bounds = [&]() -> DaxoStatus {
        for (int c = 0; c < P; ++c)
            if (lower[c] > upper[c]) return DAXO_STS_ZC_TYPE_ERR;
        return DAXO_STS_NO_ERR;
    };
    const DaxoStatus head = first_failure(check_pointers(pSrc, counts, lower, upper), check_sizes(roi),
                                          check_steps_positive(srcStep));
    const auto align = [&] { return check_step_alignment(src); };
    const DaxoStatus st = C == 1 ? first_failure(head, bounds, align, check_row_lengths(roi.width, src))
                                 : first_failure(head, align, bounds, check_row_lengths(roi.width, src));
    if (st != DAXO_STS_NO_ERR) return st;
    std::int64_t found[4] = {};
    for (int r = 0; r < roi.height; ++r) count_row<T, C, P>(row_at(pSrc, srcStep, r), roi.width, lower, upper, found);
    for (int c = 0; c < P; ++c) {
        const std::int64_t sum = std::int64_t{counts[c]} + found[c];
        counts[c] = sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::count_in_range_detail

// The family's names through an alias of its own, which no name of another
// file of a unity build can make ambiguous.
namespace stats_count = daxo::image::count_in_range_detail;

extern "C" {

DaxoStatus DAXOI_CountInRange_8u_C1R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, int* counts, uint8_t lowerBound, uint8_t upperBound) { return stats_count::count_in_range<uint8_t, stats_count::Layout::C1>(pSrc, srcStep, roiSize, counts, &lowerBound, &upperBound); }
DaxoStatus DAXOI_CountInRange_8u_C3R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, int* counts, const uint8_t* lowerBound, const uint8_t* upperBound) { return stats_count::count_in_range<uint8_t, stats_count::Layout::C3>(pSrc, srcStep, roiSize, counts, lowerBound, upperBound); }
DaxoStatus DAXOI_CountInRange_8u_AC4R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, int* counts, const uint8_t* lowerBound, const uint8_t* upperBound) { return stats_count::count_in_range<uint8_t, stats_count::Layout::AC4>(pSrc, srcStep, roiSize, counts, lowerBound, upperBound); }
DaxoStatus DAXOI_CountInRange_32f_C1R(const float* pSrc, int srcStep, DaxoiSize roiSize, int* counts, float lowerBound, float upperBound) { return stats_count::count_in_range<float, stats_count::Layout::C1>(pSrc, srcStep, roiSize, counts, &lowerBound, &upperBound); }
DaxoStatus DAXOI_CountInRange_32f_C3R(const float* pSrc, int srcStep, DaxoiSize roiSize, int* counts, const float* lowerBound, const float* upperBound) { return stats_count::count_in_range<float, stats_count::Layout::C3>(pSrc, srcStep, roiSize, counts, lowerBound, upperBound); }
DaxoStatus DAXOI_CountInRange_32f_AC4R(const float* pSrc, int srcStep, DaxoiSize roiSize, int* counts, const float* lowerBound, const float* upperBound) { return stats_count::count_in_range<float, stats_count::Layout::AC4>(pSrc, srcStep, roiSize, counts, lowerBound, upperBound); }

}  // extern "C"
