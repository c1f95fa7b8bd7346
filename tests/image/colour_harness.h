// Images of one or more guarded planes for the colour-conversion tests.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "image/image_harness.h"

namespace colour_test {

using image_test::Plane;

// Emulated and sanitized runs sweep a fixed sample instead of every colour.
#if defined(DAXO_TEST_EMULATED) || defined(__SANITIZE_ADDRESS__)
constexpr bool kEmulated = true;
#else
constexpr bool kEmulated = false;
#endif

// A packed image (one plane) or a planar one (n planes), each plane with its
// own step.
struct Img {
    std::vector<Plane> pl;
    std::vector<int> steps;
    std::uint8_t* ptr[4]{};
    const std::uint8_t* cptr[4]{};

    Img(std::vector<int> stepv, std::vector<int> heights, std::mt19937& rng) : steps(stepv) {
        for (std::size_t i = 0; i < stepv.size(); ++i) pl.emplace_back(stepv[i], heights[i], rng);
        fix();
    }
    Img(const Img& o) : pl(o.pl), steps(o.steps) { fix(); }
    Img& operator=(const Img& o) {
        pl = o.pl, steps = o.steps;
        fix();
        return *this;
    }
    void fix() {
        for (std::size_t i = 0; i < pl.size(); ++i) ptr[i] = pl[i].origin(), cptr[i] = pl[i].origin();
    }
    std::uint8_t* p(int i = 0) { return ptr[i]; }
    int step(int i = 0) const { return steps[i]; }
    std::uint8_t& at(int plane, int r, std::int64_t x) { return pl[plane].row(r)[x]; }
    bool same(const Img& o) const {
        for (std::size_t i = 0; i < pl.size(); ++i)
            if (image_test::first_difference(pl[i], o.pl[i]) != image_test::kSame) return false;
        return true;
    }
    // First difference as "plane i, offset k" for messages.
    std::string diff(const Img& o) const {
        for (std::size_t i = 0; i < pl.size(); ++i) {
            const auto d = image_test::first_difference(pl[i], o.pl[i]);
            if (d != image_test::kSame) {
                const int st = pl[i].step;
                return "plane " + std::to_string(i) + " row " + std::to_string(d >= 0 ? d / st : -1) + " byte " +
                       std::to_string(d >= 0 ? d % st : d) + ": got " + std::to_string(pl[i].mem[d + Plane::kGuard]) +
                       " want " + std::to_string(o.pl[i].mem[d + Plane::kGuard]);
            }
        }
        return "same";
    }
};

// A row step for `bytes` bytes of row: exact, or with a random gap.
inline int any_step(std::int64_t bytes, std::mt19937& rng, bool tight = false) {
    return tight ? int(bytes) : image_test::random_step(bytes, 1, rng);
}

// Widths that exercise every block/remainder split, and two large ones.
inline std::vector<int> test_widths() {
    std::vector<int> w;
    for (int i = 1; i <= 40; ++i) w.push_back(i);
    w.push_back(1920);
    w.push_back(kEmulated ? 333 : 2047);
    return w;
}

// A call on images that share one block of memory: refused with 625 and no
// byte of the block written, or served, leaving the block as `want`.
inline void expect_refused_or(DaxoStatus st, bool refused, const std::vector<std::uint8_t>& mem,
                              const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& want) {
    if (refused) {
        EXPECT_EQ(st, DAXO_STS_IN_PLACE_ERR);
        EXPECT_TRUE(mem == before);
    } else {
        EXPECT_EQ(st, DAXO_STS_NO_ERR);
        EXPECT_TRUE(mem == want);
    }
}

}  // namespace colour_test
