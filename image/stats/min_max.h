// Per-channel maximum and minimum: one reduction over element type, layout
// and direction.
//
// Each row is read in vector blocks of whole pixels (stats_common.h), every
// lane keeping the extreme of its own column positions; after the row's
// blocks the lanes are folded into the channels' running extremes and the
// remaining pixels follow one by one. Integer members stop scanning once
// every reported channel holds the type's extreme (tested once per row).
//
// 32f: NaN pixels are skipped, and -0 orders below +0 wherever the pixels
// lie. The running extremes start at
// -FLT_MAX / +FLT_MAX, so images of NaN only, or of -inf only (maximum), give
// that start value. The four-channel float minimum instead lets a NaN pixel
// make its channel NaN.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "image/stats/stats_common.h"

namespace daxo::image::min_max_detail {

using stats::Layout;

enum class Direction { max, min };

template <class T, Direction D>
constexpr T start_value() {
    if constexpr (std::is_floating_point_v<T>) return D == Direction::max ? -FLT_MAX : FLT_MAX;
    else return D == Direction::max ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// The value after which an integer scan can stop.
template <class T, Direction D>
constexpr T final_value() {
    return D == Direction::max ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T, Direction D, bool PropagateNaN>
struct Fold {
    // The running extreme m after pixel v, by the rules of the vector lanes.
    static T scalar(T m, T v) {
        if constexpr (std::is_floating_point_v<T>) {
            if (v != v) return PropagateNaN ? v : m;
            if (m != m) return m;
            if (v == m) {  // equal zeros: -0 below +0
                const bool take = D == Direction::max ? std::signbit(m) && !std::signbit(v)
                                                      : !std::signbit(m) && std::signbit(v);
                return take ? v : m;
            }
        }
        if constexpr (D == Direction::max) return v > m ? v : m;
        else return v < m ? v : m;
    }

    // Lanes of a float accumulator are never NaN (but in the propagating
    // minimum): a strict compare-and-select passes over a NaN pixel. It keeps
    // the zero met first; the caller notes the zeros that must win (see
    // ZeroWatch) and mends the result at the end.
    static simd::Vec<T> vec(simd::Vec<T> m, simd::Vec<T> v) {
        if constexpr (std::is_floating_point_v<T> && !PropagateNaN) {
            return simd::bsl(D == Direction::max ? simd::cmgt(v, m) : simd::cmlt(v, m), v, m);
        } else {
            return D == Direction::max ? simd::max(m, v) : simd::min(m, v);
        }
    }
};

// The lanes' compare-and-select does not order -0 and +0. The zero that must
// win (+0 for a maximum, -0 for a minimum) is watched for by its bits; when
// the result is a zero and that zero occurred, it is the result.
template <Direction D>
struct ZeroWatch {
    using M = simd::Vec<std::uint32_t>;
    static constexpr std::uint32_t kBits = D == Direction::max ? 0x00000000u : 0x80000000u;
    static M see(M seen, simd::Vec<float> v) {
        return simd::or_(seen, simd::cmeq(simd::reinterpret<std::uint32_t>(v), simd::dup(kBits)));
    }
    static float winner() { return D == Direction::max ? 0.0f : -0.0f; }
};

template <class T, Layout L, Direction D>
inline DaxoStatus extreme(const T* pSrc, int srcStep, DaxoiSize roi, T* pOut) {
    constexpr int C = stats::channels<L>;
    constexpr int P = stats::processed<L>;
    constexpr int es = static_cast<int>(sizeof(T));
    constexpr bool kFloat = std::is_floating_point_v<T>;
    constexpr bool kPropagate = kFloat && L == Layout::C4 && D == Direction::min;
    using V = simd::Vec<T>;
    using F = Fold<T, D, kPropagate>;
    constexpr int lanes = V::lanes;
    constexpr int K = stats::regs_per_block<C>;
    constexpr int U = C == 1 ? 4 : 1;  // independent accumulators of one-channel rows
    constexpr std::int64_t kBlockPixels = std::int64_t{K} * lanes * U / C;

    const ImageShape src{pSrc, srcStep, es, C};
    const DaxoStatus st = first_failure(check_pointers(pSrc, pOut), check_sizes(roi), check_steps_positive(srcStep),
                                        check_step_alignment(src), check_row_lengths(roi.width, src));
    if (st != DAXO_STS_NO_ERR) return st;

    constexpr bool kZeros = kFloat && !kPropagate;
    using Z = ZeroWatch<D>;
    const V start = simd::dup(start_value<T, D>());
    T ext[4];
    bool zeroSeen[4] = {};
    for (int c = 0; c < 4; ++c) ext[c] = start_value<T, D>();
    const std::int64_t blocks = roi.width / kBlockPixels;
    for (int r = 0; r < roi.height; ++r) {
        const T* s = row_at(pSrc, srcStep, r);
        if (blocks > 0) {
            V acc[K * U];
            typename Z::M seen[K * U];
            for (auto& a : acc) a = start;
            for (auto& z : seen) z = simd::zero<std::uint32_t>();
#pragma GCC unroll 2
            for (std::int64_t b = 0; b < blocks; ++b) {
                const T* p = s + b * kBlockPixels * C;
                for (int k = 0; k < K * U; ++k) {
                    const V v = simd::load(p + k * lanes);
                    acc[k] = F::vec(acc[k], v);
                    if constexpr (kZeros) seen[k] = Z::see(seen[k], v);
                }
            }
            for (int k = 0; k < K; ++k) {
                // Registers k, k + K, ... hold the same channels.
                for (int u = 1; u < U; ++u) {
                    acc[k] = F::vec(acc[k], acc[k + u * K]);
                    if constexpr (kZeros) seen[k] = simd::or_(seen[k], seen[k + u * K]);
                }
                T lane[lanes];
                std::uint32_t zl[4];
                simd::store(lane, acc[k]);
                if constexpr (kZeros) simd::store(zl, seen[k]);
                for (int i = 0; i < lanes; ++i) {
                    const int c = stats::lane_channel<C, lanes>(k, i);
                    if (c >= P) continue;
                    ext[c] = F::scalar(ext[c], lane[i]);
                    if constexpr (kZeros) zeroSeen[c] = zeroSeen[c] || zl[i] != 0;
                }
            }
        }
        if constexpr (!kFloat) {
            bool done = true;
            for (int c = 0; c < P; ++c) done = done && ext[c] == final_value<T, D>();
            if (done) break;
        }
        for (std::int64_t x = blocks * kBlockPixels; x < roi.width; ++x)
            for (int c = 0; c < P; ++c) ext[c] = F::scalar(ext[c], s[x * C + c]);
    }
    if constexpr (kZeros)
        for (int c = 0; c < P; ++c)
            if (ext[c] == 0 && zeroSeen[c]) ext[c] = Z::winner();
    for (int c = 0; c < P; ++c) pOut[c] = ext[c];
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::min_max_detail
