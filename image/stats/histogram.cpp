// Histogram specifications and histograms.
//
// A specification is one DAXO_Malloc block: the header, then the levels of
// all channels, then two working arrays of the same length. Bin k of a
// channel counts the values v with level[k] <= v < level[k+1].
//
// Counting: 8u rows are first counted per value (no bins involved), and the
// 256 value counts then go to their bins; 16u, 16s and 32f values find their
// bin by a binary search over the channel's levels. A channel that holds a
// NaN level is counted bin by bin with the ordered compares of the
// definition, so a bin with a NaN bound counts nothing. Bins stop at 2^31 - 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "image/stats/stats_common.h"
#include "platform/fpcr.h"

// The header of one DAXO_Malloc block; levels, counts and bounds point into the same block, each
// at an array of as many 4-byte slots as all channels' levels together, and the whole record is
// released by one DAXO_Free.
struct DaxoiHistogramSpec {
    std::int32_t id;
    std::int32_t nChannels;
    std::int32_t nLevels[4];
    std::int32_t uniform;
    float* levels;
    std::int32_t* counts;
    std::uint32_t* bounds;  // working slots of the integer forms
};

namespace daxo::image::histogram_detail {

// The limit on the sum of all channels' levels, which keeps the 12 bytes per level plus the header
// within an int allocation size.
constexpr std::int64_t kMaxLevels = 50000000;

// float or double to int32 toward zero, saturating, NaN to 0 (the Arm rule).
inline std::int32_t trunc_to_int32(double x) {
    // NaN is tested first because every ordered compare below is false for it; e.g. 3.9 gives 3,
    // -3.9 gives -3 and 3e9 gives INT32_MAX.
    if (x != x) return 0;
    if (x >= 2147483647.0) return INT32_MAX;
    if (x <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(x);
}

inline bool valid_type(DaxoDataType t) { return t == DAXO_DT_8U || t == DAXO_DT_16U || t == DAXO_DT_16S || t == DAXO_DT_32F; }

inline DaxoStatus check_type_channels(DaxoDataType type, int nChannels) {
    // The type is tested before the channel count, so a call with both wrong reports the data type
    // error.
    if (!valid_type(type)) return DAXO_STS_DATA_TYPE_ERR;
    if (nChannels != 1 && nChannels != 3 && nChannels != 4) return DAXO_STS_CHANNELS_ERR;
    return DAXO_STS_NO_ERR;
}

// Allocates a record for the level counts; 202 beyond 50,000,000 levels.
inline DaxoStatus allocate(const int* nLevels, int nChannels, int uniform, DaxoiHistogramSpec** out) {
    // Both callers reject a channel with fewer than two levels before calling this, so every term
    // is at least 2.
    std::int64_t total = 0;
    for (int c = 0; c < nChannels; ++c) total += nLevels[c];
    if (total > kMaxLevels) return DAXO_STS_OVERFLOW_ERR;
    // The header is rounded up to a multiple of 64 bytes, so the level array starts 64 bytes past
    // a multiple of 64 from the block start.
    const std::int64_t header = (sizeof(DaxoiHistogramSpec) + 63) / 64 * 64;
    const std::int64_t bytes = header + total * 12;  // at most 600,000,064: fits an int
    void* block = DAXO_Malloc(static_cast<int>(bytes));
    if (block == nullptr) return DAXO_STS_MEM_ALLOC_ERR;
    auto* spec = static_cast<DaxoiHistogramSpec*>(block);
    unsigned char* base = static_cast<unsigned char*>(block) + header;
    spec->id = DAXOI_HISTOGRAM_SPEC_ID;
    spec->nChannels = nChannels;
    // Unused channels hold 0 so that level_offset, which sums the earlier channels, never adds
    // stale counts.
    for (int c = 0; c < 4; ++c) spec->nLevels[c] = c < nChannels ? nLevels[c] : 0;
    spec->uniform = uniform;
    spec->levels = reinterpret_cast<float*>(base);
    // The three arrays follow one another, each total * 4 bytes long: levels, then counts, then
    // bounds.
    spec->counts = reinterpret_cast<std::int32_t*>(base + 4 * total);
    spec->bounds = reinterpret_cast<std::uint32_t*>(base + 8 * total);
    *out = spec;
    return DAXO_STS_NO_ERR;
}

// Start of channel c's levels in the shared array, as the sum of the earlier counts; e.g. nLevels
// {5, 3, 4} puts channel 2 at offset 8.
inline std::int64_t level_offset(const DaxoiHistogramSpec* s, int c) {
    std::int64_t off = 0;
    for (int k = 0; k < c; ++k) off += s->nLevels[k];
    return off;
}

inline DaxoStatus histogram_init(DaxoDataType type, const float* const* pLevels, const int* nLevels, int nChannels,
                       DaxoiHistogramSpec** ppSpec) {
    // Each channel's level array must be non-null before any level is read by the next check.
    const auto arrays = [&]() -> DaxoStatus {
        for (int c = 0; c < nChannels; ++c)
            if (pLevels[c] == nullptr) return DAXO_STS_NULL_PTR_ERR;
        return DAXO_STS_NO_ERR;
    };
    const auto levels = [&]() -> DaxoStatus {
        for (int c = 0; c < nChannels; ++c) {
            if (nLevels[c] < 2) return DAXO_STS_HIST_LEVELS_ERR;
            for (int k = 0; k + 1 < nLevels[c]; ++k)
                if (pLevels[c][k] > pLevels[c][k + 1]) return DAXO_STS_ZC_TYPE_ERR;
        }
        return DAXO_STS_NO_ERR;
    };
    DaxoiHistogramSpec* spec = nullptr;
    const DaxoStatus st = first_failure(check_type_channels(type, nChannels), [&] { return check_pointers(ppSpec, nLevels, pLevels); },
                                        arrays, levels, [&] { return allocate(nLevels, nChannels, 0, &spec); });
    if (st != DAXO_STS_NO_ERR) return st;
    float* out = spec->levels;
    for (int c = 0; c < nChannels; ++c)
        for (int k = 0; k < nLevels[c]; ++k) *out++ = type == DAXO_DT_32F ? pLevels[c][k] : std::ceil(pLevels[c][k]);
    *ppSpec = spec;
    return DAXO_STS_NO_ERR;
}

// Evenly spaced levels of one channel from a to b.
inline void uniform_levels(DaxoDataType type, float a, float b, int n, float* lv) {
    // Integer types: the inner levels are k * (b - a) / (n - 1) + a truncated toward zero; e.g. a
    // = 0, b = 10, n = 4 gives 0, 3, 6, 10.
    if (type != DAXO_DT_32F) {
        const double d = static_cast<double>(b - a);
        lv[0] = static_cast<float>(trunc_to_int32(a));
        lv[n - 1] = static_cast<float>(trunc_to_int32(b));
        for (int k = 1; k <= n - 2; ++k)
            lv[k] = static_cast<float>(trunc_to_int32(static_cast<double>(k) * d / static_cast<double>(n - 1) + a));
        return;
    }
    // Float levels are built outward from the midpoint, so that they mirror one another around it,
    // and the two ends are then set to a and b exactly.
    const double step = (static_cast<double>(b) - static_cast<double>(a)) / static_cast<double>(n - 1);
    const double mid = static_cast<double>(a + b) * 0.5;
    // With an odd n the midpoint is a level and the first pair lies one step away; with an even n
    // the first pair lies half a step away and overwrites lv[m]. E.g. n = 4, a = 0, b = 3 gives 0,
    // 1, 2, 3.
    double g = n % 2 != 0 ? step : step * 0.5;
    const int m = n / 2;
    lv[m] = static_cast<float>(mid);
    for (int j = 0; j <= m - 2; ++j) {
        lv[n % 2 != 0 ? m + 1 + j : m + j] = static_cast<float>(mid + g);
        lv[m - 1 - j] = static_cast<float>(mid - g);
        g = g + step;
    }
    lv[0] = a;
    lv[n - 1] = b;
}

inline DaxoStatus histogram_uniform_init(DaxoDataType type, const float* lower, const float* upper, const int* nLevels,
                               int nChannels, DaxoiHistogramSpec** ppSpec) {
    const simd::ScopedNearest nearest;  // the record never depends on the caller's rounding direction
    const auto levels = [&]() -> DaxoStatus {
        for (int c = 0; c < nChannels; ++c) {
            if (nLevels[c] < 2) return DAXO_STS_HIST_LEVELS_ERR;
            // A NaN bound passes this test, as it compares false.
            if (lower[c] > upper[c]) return DAXO_STS_ZC_TYPE_ERR;
        }
        return DAXO_STS_NO_ERR;
    };
    DaxoiHistogramSpec* spec = nullptr;
    const DaxoStatus st =
        first_failure(check_type_channels(type, nChannels), [&] { return check_pointers(lower, upper, ppSpec, nLevels); },
                      levels, [&] { return allocate(nLevels, nChannels, 1, &spec); });
    if (st != DAXO_STS_NO_ERR) return st;
    *ppSpec = spec;
    // Each channel's levels go to its own slice of the shared array, found by level_offset.
    for (int c = 0; c < nChannels; ++c) uniform_levels(type, lower[c], upper[c], nLevels[c], spec->levels + level_offset(spec, c));
    return DAXO_STS_NO_ERR;
}

inline DaxoStatus histogram_get_levels(const DaxoiHistogramSpec* spec, float* const* pLevels) {
    const auto arrays = [&]() -> DaxoStatus {
        // spec is tested for null before this reads nChannels, since check_pointers comes first in
        // the list below.
        for (int c = 0; c < spec->nChannels; ++c)
            if (pLevels[c] == nullptr) return DAXO_STS_NULL_PTR_ERR;
        return DAXO_STS_NO_ERR;
    };
    const DaxoStatus st = first_failure(check_pointers(spec, pLevels),
                                        [&] { return spec->id == DAXOI_HISTOGRAM_SPEC_ID ? DAXO_STS_NO_ERR : DAXO_STS_SPEC_ID_ERR; },
                                        arrays);
    if (st != DAXO_STS_NO_ERR) return st;
    for (int c = 0; c < spec->nChannels; ++c)
        std::memcpy(pLevels[c], spec->levels + level_offset(spec, c), sizeof(float) * spec->nLevels[c]);
    return DAXO_STS_NO_ERR;
}

// ---- counting -----------------------------------------------------------

// The bin of v among n levels, or -1: the last level <= v, when that is not
// the top level.
inline std::int64_t bin_of(const float* lv, int n, float v) {
    // upper_bound gives the first level above v, so minus one is the last level <= v. With levels
    // {0, 10, 20}, 15 gives bin 1, while 20 (the top level is an exclusive bound), -1 and NaN
    // (never below a level) give -1. The levels must be sorted and free of NaN.
    const std::int64_t k = std::upper_bound(lv, lv + n, v) - lv - 1;
    return k >= 0 && k <= n - 2 ? k : -1;
}

inline void add_saturated(std::int32_t& bin, std::int64_t n) {
    // The sum is formed in 64 bits, so adding a large 8u value count cannot wrap before the clamp.
    const std::int64_t s = std::int64_t{bin} + n;
    bin = s > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(s);
}

template <class T>
inline T read(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

template <class T, int C>
inline DaxoStatus histogram(const T* pSrc, int srcStep, DaxoiSize roi, std::int32_t* const* hist, DaxoiHistogramSpec* spec) {
    const ImageShape src{pSrc, srcStep, static_cast<int>(sizeof(T)), C};
    const auto channelPointers = [&]() -> DaxoStatus {
        for (int c = 0; c < C; ++c)
            if (hist[c] == nullptr) return DAXO_STS_NULL_PTR_ERR;
        return DAXO_STS_NO_ERR;
    };
    // The spec may have more channels than the image; only the first C are used. There is no step
    // alignment test, as the reads go through memcpy.
    const DaxoStatus st = first_failure(
        check_pointers(hist, pSrc, spec), channelPointers, check_sizes(roi), check_steps_positive(srcStep),
        [&] { return spec->id == DAXOI_HISTOGRAM_SPEC_ID ? DAXO_STS_NO_ERR : DAXO_STS_SPEC_ID_ERR; },
        [&] { return spec->nChannels < C ? DAXO_STS_CHANNELS_ERR : DAXO_STS_NO_ERR; },
        check_row_lengths(roi.width, src));
    if (st != DAXO_STS_NO_ERR) return st;

    const float* lv[C];
    int n[C];
    bool nanLevels[C];
    for (int c = 0; c < C; ++c) {
        lv[c] = spec->levels + level_offset(spec, c);
        n[c] = spec->nLevels[c];
        nanLevels[c] = std::any_of(lv[c], lv[c] + n[c], [](float x) { return x != x; });
        // Each of the n - 1 bins is cleared, so the histogram replaces the caller's values rather
        // than adding to them.
        std::fill(hist[c], hist[c] + (n[c] - 1), 0);
    }
    // Counts one value (or `times` equal values) of channel c.
    const auto count = [&](int c, float v, std::int64_t times) {
        if (!nanLevels[c]) {
            const std::int64_t k = bin_of(lv[c], n[c], v);
            if (k >= 0) add_saturated(hist[c][k], times);
        } else {
            // Linear scan with the definition's ordered compares: a bin with a NaN bound, or with
            // two equal bounds, never counts a value.
            for (int k = 0; k + 1 < n[c]; ++k)
                if (v >= lv[c][k] && v < lv[c][k + 1]) add_saturated(hist[c][k], times);
        }
    };
    if constexpr (std::is_same_v<T, std::uint8_t>) {
        // One pass counts each of the 256 values per channel; the bins are then looked up at most
        // 256 times per channel instead of once per pixel.
        std::int64_t values[C][256];
        stats::count_values_8u<C>(pSrc, srcStep, roi, values);
        for (int c = 0; c < C; ++c)
            for (int v = 0; v < 256; ++v)
                if (values[c][v] != 0) count(c, static_cast<float>(v), values[c][v]);
    } else {
        for (int r = 0; r < roi.height; ++r) {
            const unsigned char* s = stats::byte_row(pSrc, srcStep, r);
            for (std::int64_t x = 0; x < roi.width; ++x)
                for (int c = 0; c < C; ++c) count(c, static_cast<float>(read<T>(s + (x * C + c) * sizeof(T))), 1);
        }
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::histogram_detail

// The family's names through an alias of its own, which no name of another
// file of a unity build can make ambiguous.
namespace stats_histogram = daxo::image::histogram_detail;

extern "C" {

// The 8u, 16u and 16s forms store rounded-up levels, so GetLevels returns them rounded rather than
// as the caller gave them.
DaxoStatus DAXOI_HistogramInit(DaxoDataType dataType, const float* const* pLevels, const int* nLevels, int nChannels, DaxoiHistogramSpec** ppSpec) { return stats_histogram::histogram_init(dataType, pLevels, nLevels, nChannels, ppSpec); }
DaxoStatus DAXOI_HistogramUniformInit(DaxoDataType dataType, const float* lowerLevel, const float* upperLevel, const int* nLevels, int nChannels, DaxoiHistogramSpec** ppSpec) { return stats_histogram::histogram_uniform_init(dataType, lowerLevel, upperLevel, nLevels, nChannels, ppSpec); }
DaxoStatus DAXOI_HistogramGetLevels(const DaxoiHistogramSpec* pSpec, float* const* pLevels) { return stats_histogram::histogram_get_levels(pSpec, pLevels); }
// One free releases the header and all three arrays, as they share one block.
DaxoStatus DAXOI_HistogramRelease(DaxoiHistogramSpec* pSpec) { DAXO_Free(pSpec); return DAXO_STS_NO_ERR; }

// The one-channel forms pass the address of pHist as a one-element array of channel pointers.
DaxoStatus DAXOI_Histogram_8u_C1R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* pHist, DaxoiHistogramSpec* pSpec) { return stats_histogram::histogram<uint8_t, 1>(pSrc, srcStep, roiSize, &pHist, pSpec); }
DaxoStatus DAXOI_Histogram_16u_C1R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* pHist, DaxoiHistogramSpec* pSpec) { return stats_histogram::histogram<uint16_t, 1>(pSrc, srcStep, roiSize, &pHist, pSpec); }
DaxoStatus DAXOI_Histogram_16s_C1R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* pHist, DaxoiHistogramSpec* pSpec) { return stats_histogram::histogram<int16_t, 1>(pSrc, srcStep, roiSize, &pHist, pSpec); }
DaxoStatus DAXOI_Histogram_32f_C1R(const float* pSrc, int srcStep, DaxoiSize roiSize, int32_t* pHist, DaxoiHistogramSpec* pSpec) { return stats_histogram::histogram<float, 1>(pSrc, srcStep, roiSize, &pHist, pSpec); }
// The three-channel forms need a spec of at least three channels, and pHist must hold three
// non-null bin arrays.
DaxoStatus DAXOI_Histogram_8u_C3R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec) { return stats_histogram::histogram<uint8_t, 3>(pSrc, srcStep, roiSize, pHist, pSpec); }
DaxoStatus DAXOI_Histogram_16u_C3R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec) { return stats_histogram::histogram<uint16_t, 3>(pSrc, srcStep, roiSize, pHist, pSpec); }
DaxoStatus DAXOI_Histogram_16s_C3R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec) { return stats_histogram::histogram<int16_t, 3>(pSrc, srcStep, roiSize, pHist, pSpec); }
DaxoStatus DAXOI_Histogram_32f_C3R(const float* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec) { return stats_histogram::histogram<float, 3>(pSrc, srcStep, roiSize, pHist, pSpec); }
// The four-channel forms count all four channels, alpha included, each into its own array of
// nLevels[c] - 1 bins.
DaxoStatus DAXOI_Histogram_8u_C4R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec) { return stats_histogram::histogram<uint8_t, 4>(pSrc, srcStep, roiSize, pHist, pSpec); }
DaxoStatus DAXOI_Histogram_16u_C4R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec) { return stats_histogram::histogram<uint16_t, 4>(pSrc, srcStep, roiSize, pHist, pSpec); }
DaxoStatus DAXOI_Histogram_16s_C4R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec) { return stats_histogram::histogram<int16_t, 4>(pSrc, srcStep, roiSize, pHist, pSpec); }
DaxoStatus DAXOI_Histogram_32f_C4R(const float* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec) { return stats_histogram::histogram<float, 4>(pSrc, srcStep, roiSize, pHist, pSpec); }

}  // extern "C"
