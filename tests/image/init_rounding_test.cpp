// Records do not depend on the caller's rounding direction when they are
// made: the resize tables and the uniform histogram levels built under each
// directed mode equal those built in round-to-nearest. Only the Init runs
// under the directed mode; the test does no arithmetic inside that scope.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "daxo_image.h"
#include "platform/fpcr.h"

namespace {

using daxo::simd::RoundMode;
using daxo::simd::ScopedRoundMode;

const RoundMode kDirected[] = {RoundMode::up, RoundMode::down, RoundMode::toward_zero};

// Resizes a 1280 x 4 three-channel image to 1920 x 6 with a record made
// under `dir`, in round-to-nearest; also returns the record's tables.
struct ResizeResult {
    std::vector<std::uint8_t> pixels;
    std::vector<std::int32_t> index;  // yIndex then xIndex
    std::vector<std::int16_t> weights;  // yFrac then xWeights
    double xScale = 0, yScale = 0;
    std::int32_t edges[4] = {};
};

ResizeResult resize(RoundMode dir) {
    constexpr int sw = 1280, sh = 4, dw = 1920, dh = 6, ch = 3;
    DaxoiResizeLinearSpec* spec = nullptr;
    ResizeResult r;
    {
        ScopedRoundMode g(dir);
        if (DAXOI_ResizeLinearInit_8u({sw, sh}, {dw, dh}, &spec) != DAXO_STS_NO_ERR) return r;
    }
    r.xScale = spec->xScale;
    r.yScale = spec->yScale;
    r.edges[0] = spec->firstCol, r.edges[1] = spec->firstRow, r.edges[2] = spec->lastCol, r.edges[3] = spec->lastRow;
    r.index.assign(spec->yIndex, spec->yIndex + dh);
    r.index.insert(r.index.end(), spec->xIndex, spec->xIndex + dw);
    r.weights.assign(spec->yFrac, spec->yFrac + dh);
    r.weights.insert(r.weights.end(), spec->xWeights, spec->xWeights + 4 * dw);
    std::mt19937 rng(5);
    std::vector<std::uint8_t> src(std::size_t(sw) * sh * ch);
    for (auto& v : src) v = std::uint8_t(rng());
    r.pixels.assign(std::size_t(dw) * dh * ch, 0);
    const std::uint8_t border = 0;
    if (DAXOI_ResizeLinear_8u_C3R(src.data(), sw * ch, r.pixels.data(), dw * ch, {0, 0}, {dw, dh}, 0x01, &border,
                                  spec) != DAXO_STS_NO_ERR)
        r.pixels.clear();
    DAXOI_ResizeLinearRelease_8u(spec);
    return r;
}

TEST(InitRounding, ResizeRecordIndependentOfDirection) {
    const ResizeResult want = resize(RoundMode::nearest);
    ASSERT_FALSE(want.pixels.empty());
    for (RoundMode dir : kDirected) {
        const ResizeResult got = resize(dir);
        ASSERT_EQ(got.pixels.size(), want.pixels.size()) << int(dir);
        std::size_t diff = 0;
        for (std::size_t i = 0; i < got.pixels.size(); ++i) diff += got.pixels[i] != want.pixels[i];
        EXPECT_EQ(diff, 0u) << "record made in direction " << int(dir) << " changes " << diff << " output bytes";
        EXPECT_EQ(got.index, want.index) << int(dir);
        EXPECT_EQ(got.weights, want.weights) << int(dir);
        EXPECT_EQ(std::memcmp(&got.xScale, &want.xScale, sizeof(double)), 0) << int(dir);
        EXPECT_EQ(std::memcmp(&got.yScale, &want.yScale, sizeof(double)), 0) << int(dir);
        EXPECT_EQ(std::memcmp(got.edges, want.edges, sizeof want.edges), 0) << int(dir);
    }
}

// Uniform levels of three channels (32f and 16s), as GetLevels copies them.
std::vector<float> uniform_levels(DaxoDataType type, RoundMode dir) {
    const float lower[3] = {0.1f, -1000.3f, 7.0f}, upper[3] = {1000.7f, 33.3f, 7.9f};
    const int n[3] = {1001, 257, 14};
    DaxoiHistogramSpec* spec = nullptr;
    {
        ScopedRoundMode g(dir);
        if (DAXOI_HistogramUniformInit(type, lower, upper, n, 3, &spec) != DAXO_STS_NO_ERR) return {};
    }
    std::vector<float> lv(n[0] + n[1] + n[2]);
    float* const p[3] = {lv.data(), lv.data() + n[0], lv.data() + n[0] + n[1]};
    if (DAXOI_HistogramGetLevels(spec, p) != DAXO_STS_NO_ERR) lv.clear();
    DAXOI_HistogramRelease(spec);
    return lv;
}

TEST(InitRounding, UniformHistogramLevelsIndependentOfDirection) {
    for (DaxoDataType type : {DAXO_DT_32F, DAXO_DT_16S}) {
        const std::vector<float> want = uniform_levels(type, RoundMode::nearest);
        ASSERT_FALSE(want.empty());
        for (RoundMode dir : kDirected) {
            const std::vector<float> got = uniform_levels(type, dir);
            ASSERT_EQ(got.size(), want.size());
            std::size_t diff = 0;
            for (std::size_t i = 0; i < got.size(); ++i) diff += std::memcmp(&got[i], &want[i], sizeof(float)) != 0;
            EXPECT_EQ(diff, 0u) << "type " << int(type) << " direction " << int(dir) << ": " << diff << " levels differ";
        }
    }
}

// The caller's direction is handed back on success and on a refused call.
TEST(InitRounding, CallerDirectionRestored) {
    for (RoundMode dir : kDirected) {
        ScopedRoundMode g(dir);
        DaxoiResizeLinearSpec* spec = nullptr;
        ASSERT_EQ(DAXOI_ResizeLinearInit_8u({16, 16}, {24, 24}, &spec), DAXO_STS_NO_ERR);
        EXPECT_EQ(daxo::simd::get_round_mode(), dir);
        DAXOI_ResizeLinearRelease_8u(spec);
        EXPECT_NE(DAXOI_ResizeLinearInit_8u({1, 16}, {24, 24}, &spec), DAXO_STS_NO_ERR);
        EXPECT_EQ(daxo::simd::get_round_mode(), dir);
    }
}

}  // namespace
