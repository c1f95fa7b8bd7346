// The reconstruction's scans and queue with scratch memory too small for the
// queue: rings of no entry to a few force rounds of rescans after dropped
// entries, and the result must still be the fixed point that the queue-based
// model reaches. The marker is first brought to the mask's side by the
// model's single pass, as the operation does.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "image/morph_ops/morph_reconstruct.h"
#include "image/morph_test_model.h"

namespace {

using daxo::image::morph::MorphOp;
namespace rd = daxo::image::morph::reconstruct_detail;
template <class T>
using simd_lanes_t = daxo::simd::mask_t<T>;

template <class T, bool dilate, bool square>
std::vector<T> hybrid_with_ring(std::vector<T> j, const std::vector<T>& g, int W, int H, std::int64_t ringEntries) {
    const std::int64_t words = (std::int64_t(W) * H + 63) / 64;
    std::vector<std::uint64_t> scratch(std::size_t(words + ringEntries / 2 + 1));
    const rd::Images<T> im{j.data(), g.data(), W * std::ptrdiff_t(sizeof(T)), W * std::ptrdiff_t(sizeof(T)), W, H};
    rd::hybrid<T, dilate ? MorphOp::max : MorphOp::min, square>(im, scratch.data(), words * 8 + ringEntries * 4);
    return j;
}

// One image pair: every ring size, both operations, both neighbourhoods.
template <class T>
void check_rings(const std::vector<T>& mask, const std::vector<T>& marker, int W, int H, const std::string& what) {
    for (bool dilate : {true, false})
        for (bool square : {true, false}) {
            std::vector<T> g = mask, m = marker;
            if (!dilate)
                for (std::size_t k = 0; k < g.size(); ++k) g[k] = T(255 - g[k]), m[k] = T(255 - m[k]);
            const std::vector<T> first = morph_test::one_pass(m, g, W, H, dilate, !square);
            const std::vector<T> want = morph_test::queue_reconstruct(first, g, W, H, dilate, !square);
            for (std::int64_t ring : {0, 1, 2, 5, W * H}) {
                std::vector<T> got;
                if (dilate) got = square ? hybrid_with_ring<T, true, true>(first, g, W, H, ring)
                                         : hybrid_with_ring<T, true, false>(first, g, W, H, ring);
                else got = square ? hybrid_with_ring<T, false, true>(first, g, W, H, ring)
                                  : hybrid_with_ring<T, false, false>(first, g, W, H, ring);
                ASSERT_EQ(got, want) << what << " dilate " << dilate << " square " << square << " ring " << ring;
            }
        }
}

template <class T>
void check_type() {
    for (bool spiral : {false, true}) {
        const int W = spiral ? 17 : 14, H = spiral ? 15 : 11;
        const std::vector<int> path = morph_test::corridor(spiral, W, H);
        std::vector<T> mask(std::size_t(W) * H, T(0)), marker(mask.size(), T(0));
        for (std::size_t k = 0; k < path.size(); ++k) mask[path[k]] = T(60 + (k * 37) % 190);
        marker[path.front()] = T(120);
        marker[path.back()] = T(250);
        marker[5] = T(200);  // above the mask in a wall or the corridor
        check_rings(mask, marker, W, H, spiral ? "spiral" : "serpentine");
    }
    std::mt19937 rng(7);
    for (int n = 0; n < 4; ++n) {
        const int W = 1 + int(rng() % 13), H = 1 + int(rng() % 10);
        std::vector<T> mask(std::size_t(W) * H), marker(mask.size());
        for (auto& v : mask) v = T(rng() % 4 == 0 ? 0 : rng() % 200);
        for (auto& v : marker) v = T(rng() % 9 == 0 ? rng() % 250 : 0);
        check_rings(mask, marker, W, H, "random " + std::to_string(W) + "x" + std::to_string(H));
    }
}

TEST(MorphReconstructQueue, SmallRingsReachTheSameFixedPoint) {
    check_type<std::uint8_t>();
    check_type<std::uint16_t>();
    check_type<float>();
    check_type<double>();
}

// The in-row recurrence on whole vectors (prefix clamps) and the lane test
// for pixels to queue against their one-element definitions, on rows of every
// length up to a few vectors with ties, signed zeros and infinities.
template <class T>
std::vector<T> row_values(std::mt19937& rng, int len) {
    std::vector<T> v(static_cast<std::size_t>(len));
    for (auto& x : v) {
        const unsigned r = rng() % 8;
        if constexpr (std::is_floating_point_v<T>) {
            const T special[] = {T(0), -T(0), std::numeric_limits<T>::infinity(), -std::numeric_limits<T>::infinity()};
            x = r < 4 ? special[r] : T(int(rng() % 7) - 3);
        } else {
            x = T(r < 2 ? std::numeric_limits<T>::max() * r : rng() % 6);
        }
    }
    return v;
}

template <class T, MorphOp op>
void check_row_pieces(unsigned seed) {
    constexpr MorphOp bound = op == MorphOp::max ? MorphOp::min : MorphOp::max;
    std::mt19937 rng(seed);
    constexpr int lanes = int(16 / sizeof(T));
    for (int len = 1; len <= 3 * lanes + 1; ++len)
        for (int trial = 0; trial < 6; ++trial) {
            const std::vector<T> j0 = row_values<T>(rng, len), m = row_values<T>(rng, len);
            for (bool rightwards : {true, false}) {
                std::vector<T> want = j0, got = j0;
                for (int k = 0; k < len; ++k) {
                    const int x = rightwards ? k : len - 1 - k, from = rightwards ? x - 1 : x + 1;
                    T v = want[x];
                    if (k > 0) v = daxo::image::morph::morph_pick_scalar<op>(v, want[from]);
                    want[x] = daxo::image::morph::morph_pick_scalar<bound>(m[x], v);
                }
                if (rightwards) rd::row_recurrence<T, op, true>(got.data(), m.data(), len);
                else rd::row_recurrence<T, op, false>(got.data(), m.data(), len);
                for (int x = 0; x < len; ++x)
                    ASSERT_TRUE(morph_test::same(got[x], want[x])) << "len " << len << " x " << x << " rightwards " << rightwards;
            }
        }
    // the lane test: every pair of a value set, lane by lane
    const std::vector<T> a = row_values<T>(rng, 64 * lanes), b = row_values<T>(rng, 64 * lanes);
    for (int i = 0; i < 64 * lanes; i += lanes) {
        const auto mask = rd::beyond_lanes<op>(daxo::simd::load(a.data() + i), daxo::simd::load(b.data() + i));
        simd_lanes_t<T> bits[lanes];
        daxo::simd::store(bits, mask);
        for (int k = 0; k < lanes; ++k)
            ASSERT_EQ(bits[k] != 0, rd::beyond<op>(a[i + k], b[i + k])) << double(a[i + k]) << " " << double(b[i + k]);
    }
}

TEST(MorphReconstructQueue, VectorRowPiecesMatchTheirDefinitions) {
    check_row_pieces<std::uint8_t, MorphOp::max>(1);
    check_row_pieces<std::uint8_t, MorphOp::min>(2);
    check_row_pieces<std::uint16_t, MorphOp::max>(3);
    check_row_pieces<std::uint16_t, MorphOp::min>(4);
    check_row_pieces<float, MorphOp::max>(5);
    check_row_pieces<float, MorphOp::min>(6);
    check_row_pieces<double, MorphOp::max>(7);
    check_row_pieces<double, MorphOp::min>(8);
}

}  // namespace
