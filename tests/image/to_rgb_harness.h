// Destinations and source fills shared by the YCbCr / YUV to RGB tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <random>
#include <vector>

#include "image/colour_harness.h"
#include "image/to_rgb_model.h"

namespace to_rgb_test {

using colour_test::Img;
using to_rgb_model::Rgb;
using to_rgb_model::SetFn;

// Destination layouts: packed R, G, B or B, G, R (with the caller's alpha,
// the fourth byte kept, or 0 in the fourth byte), or three planes.
enum class D { rgb3, bgr3, rgba, bgra, keep4, zero4, planes };
inline int dst_bytes(D k) { return k == D::rgb3 || k == D::bgr3 ? 3 : k == D::planes ? 1 : 4; }

inline Img make_dst(D k, std::int64_t w, int h, std::mt19937& rng, bool tight = false) {
    const int st = colour_test::any_step(w * dst_bytes(k), rng, tight);
    if (k == D::planes) return Img({st, st, st}, {h, h, h}, rng);
    return Img({st}, {h}, rng);
}

inline void put(Img& d, D k, int y, std::int64_t x, Rgb c, std::uint8_t alpha) {
    if (k == D::planes) {
        d.at(0, y, x) = std::uint8_t(c.r), d.at(1, y, x) = std::uint8_t(c.g), d.at(2, y, x) = std::uint8_t(c.b);
        return;
    }
    const bool bgr = k == D::bgr3 || k == D::bgra;
    const int n = dst_bytes(k);
    std::uint8_t* p = &d.at(0, y, x * n);
    p[0] = std::uint8_t(bgr ? c.b : c.r), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(bgr ? c.r : c.b);
    if (k == D::rgba || k == D::bgra) p[3] = alpha;
    if (k == D::zero4) p[3] = 0;
}

// The sets' sample of a sweep: every (Y, Cb, Cr) natively, a seeded sample
// under emulation and sanitizers.
inline std::vector<std::uint32_t> sweep_colours() {
    std::vector<std::uint32_t> c;
    if (colour_test::kEmulated) {
        std::mt19937 rng(24);
        for (int i = 0; i < 1 << 16; ++i) c.push_back(rng() & 0xffffff);
    } else {
        c.resize(1 << 24);
        for (std::uint32_t i = 0; i < c.size(); ++i) c[i] = i;
    }
    return c;
}

// A round trip of n packed R, G, B pixels: every byte within `tol`, or for
// YUV (`yuv_tol` > 0) within `yuv_tol` wherever the textbook U and V of the
// pixel lie in 1..254.
inline void expect_round_trip(const std::uint8_t* rgb, const std::uint8_t* back, std::int64_t n, int tol, bool yuv) {
    for (std::int64_t p = 0; p < n; ++p) {
        const double r = rgb[3 * p], g = rgb[3 * p + 1], b = rgb[3 * p + 2];
        const double y = 0.299 * r + 0.587 * g + 0.114 * b, u = 0.492 * (b - y) + 128, v = 0.877 * (r - y) + 128;
        if (yuv && (u < 1 || u > 254 || v < 1 || v > 254)) continue;
        for (int k = 0; k < 3; ++k) ASSERT_LE(std::abs(rgb[3 * p + k] - back[3 * p + k]), tol) << "pixel " << p << " channel " << k;
    }
}

// Calls f(base, h) for images of width w and h rows that hold the sweep's
// colours from index base on, until a fatal failure.
template <class F> void for_sweep_chunks(std::size_t total, int w, F&& f) {
    const int chunk_rows = std::max(1, (1 << 18) / w);
    for (std::size_t base = 0; base < total && !::testing::Test::HasFatalFailure(); base += std::size_t(chunk_rows) * w)
        f(base, int(std::min<std::size_t>(chunk_rows, (total - base + w - 1) / w)));
}

}  // namespace to_rgb_test
