// Element-map tests for the scaled conversions and the scaling families: a
// source image is filled with a list of values (cycled), the function runs
// into a guarded destination, and every byte of the destination buffer must
// equal the snapshot with each region element replaced by the model's value
// (so guard bytes, row gaps and preserved alpha are checked too).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "image_harness.h"

namespace image_test {

template <class T>
bool is_nan_value(T v) {
    if constexpr (std::is_floating_point_v<T>) return v != v;
    else return false;
}

template <class T>
std::string show(T v) {
    if constexpr (std::is_floating_point_v<T>) {
        char b[64];
        std::snprintf(b, sizeof b, "%.17g", double(v));
        return b;
    } else {
        return std::to_string(static_cast<long long>(v));
    }
}

// Runs fn(src, srcStep, dst, dstStep, roi) -> status over `vals` laid out in
// rows of `width` pixels of `ch` channels (`moved` of them written), and
// compares with model(value). Returns false (after one failure message) on
// the first mismatch. Each row of the source and of the destination is
// followed by srcGap and dstGap unused elements (a random gap of 0 to 4 when
// negative).
template <class S, class D, class Fn, class Model>
bool check_map(const std::vector<S>& vals, int width, int ch, int moved, Fn&& fn, Model&& model,
               const std::string& what, std::mt19937& rng, int srcGap = -1, int dstGap = -1) {
    const std::int64_t perRow = std::int64_t(width) * ch;
    const std::int64_t movedPerRow = std::int64_t(width) * moved;
    const int height = int((std::int64_t(vals.size()) + movedPerRow - 1) / movedPerRow);
    const DaxoiSize roi{width, height < 1 ? 1 : height};
    auto step = [&](int elemBytes, int gap) {
        return gap < 0 ? random_step(perRow * elemBytes, elemBytes, rng) : int((perRow + gap) * elemBytes);
    };
    Plane src(step(int(sizeof(S)), srcGap), roi.height, rng);
    Plane dst(step(int(sizeof(D)), dstGap), roi.height, rng);
    std::size_t k = 0;
    for_each_moved(roi, ch, moved, [&](int r, std::int64_t i) { src.set<S>(r, i, vals[k++ % vals.size()]); });
    Plane want = dst;
    const Plane srcBefore = src;
    const DaxoStatus st = fn(reinterpret_cast<const S*>(src.origin()), src.step, reinterpret_cast<D*>(dst.origin()),
                             dst.step, roi);
    EXPECT_EQ(st, DAXO_STS_NO_ERR) << what;
    if (st != DAXO_STS_NO_ERR) return false;
    bool ok = true;
    for_each_moved(roi, ch, moved, [&](int r, std::int64_t i) {
        if (!ok) return;
        const S s = src.get<S>(r, i);
        const D e = model(s);
        const D got = dst.get<D>(r, i);
        if (is_nan_value(e) && is_nan_value(got)) {
            want.set<D>(r, i, got);
            return;
        }
        want.set<D>(r, i, e);
        if (std::memcmp(&e, &got, sizeof(D)) != 0) {
            ADD_FAILURE() << what << ": row " << r << " element " << i << " (width " << width << ") source "
                          << show(s) << " gives " << show(got) << ", expected " << show(e);
            ok = false;
        }
    });
    if (!ok) return false;
    const std::ptrdiff_t diff = first_difference(dst, want);
    EXPECT_EQ(diff, kSame) << what << ": byte outside the written elements changed (offset " << diff << ")";
    EXPECT_EQ(first_difference(src, srcBefore), kSame) << what << ": source changed";
    return diff == kSame;
}

}  // namespace image_test
