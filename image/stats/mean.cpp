// Means: plain per-channel means of 8u, 16u, 16s and 32f images and the
// masked means of one channel.
//
// Integer data: each row's per-channel sum is exact (vector lanes widened
// and folded into 64-bit sums before they can overflow), converted to double
// and added to the channel's total, rows in order.
// 32f data: the partial sums have a fixed lane layout, which fixes the
// rounding: four float partials over pixels 4k + m (fast), or a double pair
// over the even and odd pixels (accurate, DAXO_HINT_ACCURATE); masked means
// use eight double partials over pixels 8k + m.
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "image/stats/stats_common.h"

namespace daxo::image::mean_detail {

using stats::Layout;

// ---- exact integer row sums ---------------------------------------------

template <class T> struct IntLanes;
template <> struct IntLanes<std::uint8_t> { using W = std::uint16_t; static constexpr int kFlush = 128; };
template <> struct IntLanes<std::uint16_t> { using W = std::uint32_t; static constexpr int kFlush = 16384; };
template <> struct IntLanes<std::int16_t> { using W = std::int32_t; static constexpr int kFlush = 16384; };

// Adds the exact per-channel sums of one row of `width` pixels to sum[].
// Each block of K registers covers whole pixels; every register widens into
// two accumulators, whose lanes are folded by channel every kFlush blocks
// (before a lane can overflow) and at the end of the row.
template <class T, int C>
inline void add_row_sums(const T* s, std::int64_t width, std::int64_t* sum) {
    using W = typename IntLanes<T>::W;
    using VW = simd::Vec<W>;
    constexpr int lanes = simd::Vec<T>::lanes;
    constexpr int K = stats::regs_per_block<C>;
    constexpr std::int64_t kBlockPixels = std::int64_t{K} * lanes / C;
    const std::int64_t blocks = width / kBlockPixels;
    VW acc[K][2];
    const auto flush = [&] {
        for (int k = 0; k < K; ++k)
            for (int h = 0; h < 2; ++h) {
                W lane[lanes / 2];
                simd::store(lane, acc[k][h]);
                for (int j = 0; j < lanes / 2; ++j) sum[stats::lane_channel<C, lanes>(k, h * lanes / 2 + j)] += lane[j];
                acc[k][h] = simd::zero<W>();
            }
    };
    for (auto& a : acc) a[0] = a[1] = simd::zero<W>();
    stats::in_chunks(blocks, IntLanes<T>::kFlush, [&](std::int64_t b0, std::int64_t b1) {
        std::int64_t b = b0;
        if constexpr (C == 1) {
            // One channel: adjacent lanes may be summed in pairs, two blocks
            // at a time into the two accumulators.
            for (; b + 1 < b1; b += 2) {
                acc[0][0] = simd::padal(acc[0][0], simd::load(s + b * lanes));
                acc[0][1] = simd::padal(acc[0][1], simd::load(s + (b + 1) * lanes));
            }
            if (b < b1) acc[0][0] = simd::padal(acc[0][0], simd::load(s + b * lanes));
        } else {
            for (; b < b1; ++b)
                for (int k = 0; k < K; ++k) {
                    const auto v = simd::load(s + (b * K + k) * lanes);
                    acc[k][0] = simd::add(acc[k][0], simd::widen_lo(v));
                    acc[k][1] = simd::add(acc[k][1], simd::widen_hi(v));
                }
        }
    }, flush);
    for (std::int64_t i = blocks * kBlockPixels * C; i < width * C; ++i) sum[i % C] += s[i];
}

// ---- 32f row sums ---------------------------------------------------------

// Fast: float partials P0..P3 per channel over pixels 4k + m of the row's
// whole blocks of four pixels, summed ((P0 + P1) + P2) + P3 in float; then the
// remaining pixels one by one in double. In a block of 4 pixels (C registers)
// element e = 4 * reg + lane is channel e % C of pixel e / C, so each lane is
// one partial.
// Accurate: double partials E (even pixels) and O (odd pixels) per channel
// over the row's whole pixel pairs, then total += E + O, then an odd last
// pixel. In a pair (2C elements, C double registers) element e is channel
// e % C of the pair's pixel e / C.
// The partials of G rows are formed side by side (independent chains of
// additions); they reach the totals row by row, in row order.
template <int C, int G, bool Accurate>
inline void add_rows_32f(const float* const* s, std::int64_t width, double* total) {
    double rowSum[G][C];
    if constexpr (Accurate) {
        const std::int64_t pairs = width / 2;
        simd::Vec<double> acc[G][C];
        for (auto& row : acc)
            for (auto& a : row) a = simd::zero<double>();
        for (std::int64_t p = 0; p < pairs; ++p)
            for (int g = 0; g < G; ++g)
                for (int q = 0; q < C; ++q)
                    acc[g][q] = simd::add(acc[g][q], simd::cvt_lo(simd::load_lo(s[g] + (p * C + q) * 2)));
        for (int g = 0; g < G; ++g) {
            double lane[2 * C];
            for (int q = 0; q < C; ++q) simd::store(lane + 2 * q, acc[g][q]);
            for (int c = 0; c < C; ++c) rowSum[g][c] = lane[c] + lane[C + c];
        }
    } else {
        const std::int64_t blocks = width / 4;
        simd::Vec<float> acc[G][C];
        for (auto& row : acc)
            for (auto& a : row) a = simd::zero<float>();
        for (std::int64_t b = 0; b < blocks; ++b)
            for (int g = 0; g < G; ++g)
                for (int k = 0; k < C; ++k) acc[g][k] = simd::add(acc[g][k], simd::load(s[g] + (b * C + k) * 4));
        for (int g = 0; g < G; ++g) {
            float lane[C * 4];
            for (int k = 0; k < C; ++k) simd::store(lane + 4 * k, acc[g][k]);
            for (int c = 0; c < C; ++c) {
                float p = lane[c] + lane[C + c];
                p = p + lane[2 * C + c];
                p = p + lane[3 * C + c];
                rowSum[g][c] = static_cast<double>(p);
            }
        }
    }
    const std::int64_t done = Accurate ? width / 2 * 2 : width / 4 * 4;
    for (int g = 0; g < G; ++g)
        for (int c = 0; c < C; ++c) {
            total[c] += rowSum[g][c];
            for (std::int64_t x = done; x < width; ++x) total[c] += static_cast<double>(s[g][x * C + c]);
        }
}

template <int C, bool Accurate>
inline void add_image_32f(const float* pSrc, int srcStep, DaxoiSize roi, double* total) {
    constexpr int G = 4;
    int r = 0;
    for (; r + G <= roi.height; r += G) {
        const float* rows[G];
        for (int g = 0; g < G; ++g) rows[g] = row_at(pSrc, srcStep, r + g);
        add_rows_32f<C, G, Accurate>(rows, roi.width, total);
    }
    for (; r < roi.height; ++r) {
        const float* row = row_at(pSrc, srcStep, r);
        add_rows_32f<C, 1, Accurate>(&row, roi.width, total);
    }
}

// ---- plain means ------------------------------------------------------------

template <class T, Layout L>
inline DaxoStatus mean_image(const T* pSrc, int srcStep, DaxoiSize roi, double* pMean, bool accurate = false) {
    constexpr int C = stats::channels<L>;
    const ImageShape src{pSrc, srcStep, static_cast<int>(sizeof(T)), C};
    const DaxoStatus st = first_failure(check_pointers(pSrc, pMean), check_sizes(roi), check_steps_positive(srcStep),
                                        check_step_alignment(src), check_row_lengths(roi.width, src));
    if (st != DAXO_STS_NO_ERR) return st;
    double total[C] = {};
    if constexpr (std::is_floating_point_v<T>) {
        if (accurate) add_image_32f<C, true>(pSrc, srcStep, roi, total);
        else add_image_32f<C, false>(pSrc, srcStep, roi, total);
    } else {
        for (int r = 0; r < roi.height; ++r) {
            std::int64_t sum[C] = {};
            add_row_sums<T, C>(row_at(pSrc, srcStep, r), roi.width, sum);
            for (int c = 0; c < C; ++c) total[c] += static_cast<double>(sum[c]);
        }
    }
    if constexpr (C == 1) {
        pMean[0] = total[0] / static_cast<double>(roi.height) / static_cast<double>(roi.width);
    } else {
        const double n = static_cast<double>(std::int64_t{roi.height} * roi.width);
        for (int c = 0; c < C; ++c) pMean[c] = total[c] / n;
    }
    return DAXO_STS_NO_ERR;
}

// ---- masked means -----------------------------------------------------------

// C = 1 (C1MR) or 3 (C3CMR, channel coi - 1). The three-channel forms hold
// the mask step to 3 x width.
template <class T, int C>
inline DaxoStatus masked_mean(const T* pSrc, int srcStep, const std::uint8_t* pMask, int maskStep, DaxoiSize roi,
                              int coi, double* pMean) {
    const ImageShape src{pSrc, srcStep, static_cast<int>(sizeof(T)), C};
    const ImageShape mask{pMask, maskStep, 1, C};
    const DaxoStatus coiStatus = C == 3 && (coi < 1 || coi > 3) ? DAXO_STS_COI_ERR : DAXO_STS_NO_ERR;
    const DaxoStatus st = first_failure(check_pointers(pSrc, pMask, pMean), check_sizes(roi),
                                        check_steps_positive(srcStep, maskStep), check_step_alignment(src, mask),
                                        coiStatus, check_row_lengths(roi.width, src, mask));
    if (st != DAXO_STS_NO_ERR) return st;
    const int off = C == 3 ? coi - 1 : 0;
    double total = 0.0;
    std::int64_t count = 0;
    for (int r = 0; r < roi.height; ++r) {
        const T* s = row_at(pSrc, srcStep, r);
        const std::uint8_t* m = row_at(pMask, maskStep, r);
        if constexpr (std::is_floating_point_v<T>) {
            const std::int64_t blocks = roi.width / 8;
            double part[8] = {};
            for (std::int64_t b = 0; b < blocks; ++b)
                for (int k = 0; k < 8; ++k) {
                    const std::int64_t x = 8 * b + k;
                    part[k] += m[x] != 0 ? static_cast<double>(s[x * C + off]) : 0.0;
                    count += m[x] != 0;
                }
            double row = part[0];
            for (int k = 1; k < 8; ++k) row = row + part[k];
            total += row;
            for (std::int64_t x = blocks * 8; x < roi.width; ++x)
                if (m[x] != 0) {
                    total += static_cast<double>(s[x * C + off]);
                    ++count;
                }
        } else {
            std::int64_t sum = 0;
            for (std::int64_t x = 0; x < roi.width; ++x)
                if (m[x] != 0) {
                    sum += s[x * C + off];
                    ++count;
                }
            total += static_cast<double>(sum);
        }
    }
    // No selected pixel: 0/0 (NaN) for the integer types, the +0.0 total for 32f.
    if constexpr (std::is_floating_point_v<T>) pMean[0] = count != 0 ? total / static_cast<double>(count) : total;
    else pMean[0] = total / static_cast<double>(count);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::mean_detail

// The family's names through an alias of its own, which no name of another
// file of a unity build can make ambiguous.
namespace stats_mean = daxo::image::mean_detail;

extern "C" {

DaxoStatus DAXOI_Mean_8u_C1R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean) { return stats_mean::mean_image<uint8_t, stats_mean::Layout::C1>(pSrc, srcStep, roiSize, pMean); }
DaxoStatus DAXOI_Mean_8u_C3R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean) { return stats_mean::mean_image<uint8_t, stats_mean::Layout::C3>(pSrc, srcStep, roiSize, pMean); }
DaxoStatus DAXOI_Mean_8u_C4R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean) { return stats_mean::mean_image<uint8_t, stats_mean::Layout::C4>(pSrc, srcStep, roiSize, pMean); }
DaxoStatus DAXOI_Mean_16u_C1R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean) { return stats_mean::mean_image<uint16_t, stats_mean::Layout::C1>(pSrc, srcStep, roiSize, pMean); }
DaxoStatus DAXOI_Mean_16u_C3R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean) { return stats_mean::mean_image<uint16_t, stats_mean::Layout::C3>(pSrc, srcStep, roiSize, pMean); }
DaxoStatus DAXOI_Mean_16u_C4R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean) { return stats_mean::mean_image<uint16_t, stats_mean::Layout::C4>(pSrc, srcStep, roiSize, pMean); }
DaxoStatus DAXOI_Mean_16s_C1R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean) { return stats_mean::mean_image<int16_t, stats_mean::Layout::C1>(pSrc, srcStep, roiSize, pMean); }
DaxoStatus DAXOI_Mean_16s_C3R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean) { return stats_mean::mean_image<int16_t, stats_mean::Layout::C3>(pSrc, srcStep, roiSize, pMean); }
DaxoStatus DAXOI_Mean_16s_C4R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean) { return stats_mean::mean_image<int16_t, stats_mean::Layout::C4>(pSrc, srcStep, roiSize, pMean); }
DaxoStatus DAXOI_Mean_32f_C1R(const float* pSrc, int srcStep, DaxoiSize roiSize, double* pMean, DaxoHint hint) { return stats_mean::mean_image<float, stats_mean::Layout::C1>(pSrc, srcStep, roiSize, pMean, hint == DAXO_HINT_ACCURATE); }
DaxoStatus DAXOI_Mean_32f_C3R(const float* pSrc, int srcStep, DaxoiSize roiSize, double* pMean, DaxoHint hint) { return stats_mean::mean_image<float, stats_mean::Layout::C3>(pSrc, srcStep, roiSize, pMean, hint == DAXO_HINT_ACCURATE); }
DaxoStatus DAXOI_Mean_32f_C4R(const float* pSrc, int srcStep, DaxoiSize roiSize, double* pMean, DaxoHint hint) { return stats_mean::mean_image<float, stats_mean::Layout::C4>(pSrc, srcStep, roiSize, pMean, hint == DAXO_HINT_ACCURATE); }
DaxoStatus DAXOI_Mean_8u_C1MR(const uint8_t* pSrc, int srcStep, const uint8_t* pMask, int maskStep, DaxoiSize roiSize, double* pMean) { return stats_mean::masked_mean<uint8_t, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pMean); }
DaxoStatus DAXOI_Mean_16u_C1MR(const uint16_t* pSrc, int srcStep, const uint8_t* pMask, int maskStep, DaxoiSize roiSize, double* pMean) { return stats_mean::masked_mean<uint16_t, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pMean); }
DaxoStatus DAXOI_Mean_32f_C1MR(const float* pSrc, int srcStep, const uint8_t* pMask, int maskStep, DaxoiSize roiSize, double* pMean) { return stats_mean::masked_mean<float, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pMean); }
DaxoStatus DAXOI_Mean_8u_C3CMR(const uint8_t* pSrc, int srcStep, const uint8_t* pMask, int maskStep, DaxoiSize roiSize, int coi, double* pMean) { return stats_mean::masked_mean<uint8_t, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pMean); }
DaxoStatus DAXOI_Mean_16u_C3CMR(const uint16_t* pSrc, int srcStep, const uint8_t* pMask, int maskStep, DaxoiSize roiSize, int coi, double* pMean) { return stats_mean::masked_mean<uint16_t, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pMean); }
DaxoStatus DAXOI_Mean_32f_C3CMR(const float* pSrc, int srcStep, const uint8_t* pMask, int maskStep, DaxoiSize roiSize, int coi, double* pMean) { return stats_mean::masked_mean<float, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pMean); }

}  // extern "C"
