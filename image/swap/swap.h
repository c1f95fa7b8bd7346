// Channel swapping: destination channel i of every pixel takes source
// channel dstOrder[i] of the same pixel (C3R, AC4R, C4R, C4C3R, in place
// C3IR, C4IR); the three-to-four form C3C4R writes `val` for index 3 and keeps
// the destination channel for an index of 4 or more; AC4R keeps channel 3.
//
// The index rule becomes byte tables once per call: a block of P pixels is
// loaded as NS registers and each destination register is one table lookup
// over at most three consecutive source registers, followed by bitwise
// selects for the `val` lanes and the kept destination lanes. Only bits move,
// so 16s runs as 16u and 32f as 32s. The remaining pixels go one at a time,
// each read whole before it is written, so the in-place forms use the same
// kernel with the source equal to the destination.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "image/common/frame.h"
#include "platform/simd.h"

namespace daxo::image::swap_detail {

using Byte = std::uint8_t;
using ByteVec = simd::Vec<Byte>;

// Index rule of one form: source and destination channels, number of
// `dstOrder` entries, the largest valid index (the three-to-four form only
// refuses negative ones), and whether channel 3 of the destination is kept.
enum class SwapForm { C3, AC4, C4, C4C3, C3C4 };
template <SwapForm F> struct SwapRule;
template <> struct SwapRule<SwapForm::C3>   { static constexpr int sc = 3, dc = 3, n = 3; static constexpr unsigned maxIndex = 2; };
template <> struct SwapRule<SwapForm::AC4>  { static constexpr int sc = 4, dc = 4, n = 3; static constexpr unsigned maxIndex = 2; };
template <> struct SwapRule<SwapForm::C4>   { static constexpr int sc = 4, dc = 4, n = 4; static constexpr unsigned maxIndex = 3; };
template <> struct SwapRule<SwapForm::C4C3> { static constexpr int sc = 4, dc = 3, n = 3; static constexpr unsigned maxIndex = 3; };
template <> struct SwapRule<SwapForm::C3C4> { static constexpr int sc = 3, dc = 4, n = 4; static constexpr unsigned maxIndex = 0x7FFFFFFFu; };

// What destination channel c of a pixel receives.
enum class Source : std::uint8_t { Channel, Value, Keep };

template <SwapForm F>
inline Source source_of(const std::int32_t* order, int c, int& channel) {
    if (c >= SwapRule<F>::n) return Source::Keep;  // AC4 channel 3
    channel = order[c];
    if constexpr (F == SwapForm::C3C4) {
        if (channel == 3) return Source::Value;
        if (channel >= 4) return Source::Keep;
    }
    return Source::Channel;
}

// Block geometry: P pixels, NS source and ND destination registers. Blocks
// of three-channel rows are 48 bytes; four-channel rows use one register.
template <SwapForm F, int ES>
struct SwapBlock {
    static constexpr int sc = SwapRule<F>::sc, dc = SwapRule<F>::dc;
    static constexpr int P = (sc == 3 || dc == 3) ? 16 / ES : 4 / ES;
    static constexpr int NS = P * sc * ES / 16, ND = P * dc * ES / 16;
};

template <SwapForm F, int ES>
struct SwapTables {
    using B = SwapBlock<F, ES>;
    ByteVec index[B::ND];   // byte lookups relative to register base[o]
    int base[B::ND];
    ByteVec value[B::ND];   // lanes taking `val`
    ByteVec keep[B::ND];    // lanes keeping the destination
    ByteVec val;            // `val` at every element position
    bool anyValue = false, anyKeep = false;

    SwapTables(const std::int32_t* order, const Byte* valBytes) {
        std::array<Byte, 16> v{};
        for (int g = 0; g < 16; ++g) v[g] = valBytes ? valBytes[g % ES] : 0;
        val = simd::load(v.data());
        for (int o = 0; o < B::ND; ++o) {
            std::array<int, 16> from{};
            std::array<Byte, 16> isValue{}, isKeep{};
            int lo = 1 << 30;
            for (int j = 0; j < 16; ++j) {
                const int g = 16 * o + j, pixel = g / (B::dc * ES), c = (g / ES) % B::dc, byte = g % ES;
                int ch = 0;
                const Source src = source_of<F>(order, c, ch);
                from[j] = -1;
                if (src == Source::Channel) {
                    from[j] = (pixel * B::sc + ch) * ES + byte;
                    lo = from[j] < lo ? from[j] : lo;
                }
                isValue[j] = src == Source::Value ? 0xFF : 0;
                isKeep[j] = src == Source::Keep ? 0xFF : 0;
                anyValue |= src == Source::Value;
                anyKeep |= src == Source::Keep;
            }
            // The lookup covers three registers from the lowest one used.
            int b = lo == (1 << 30) ? 0 : lo / 16;
            if (b > B::NS - 3 && B::NS >= 3) b = B::NS - 3;
            if (B::NS < 3) b = 0;
            base[o] = b;
            std::array<Byte, 16> idx{};
            for (int j = 0; j < 16; ++j) idx[j] = from[j] < 0 ? Byte{0xFF} : Byte(from[j] - 16 * b);
            index[o] = simd::load(idx.data());
            value[o] = simd::load(isValue.data());
            keep[o] = simd::load(isKeep.data());
        }
    }
};

// One row of `width` pixels; `s` may equal `d` (in place).
template <SwapForm F, class U>
inline void swap_row(const Byte* s, Byte* d, std::int64_t width, const std::int32_t* order, const Byte* valBytes,
                     const SwapTables<F, sizeof(U)>& t) {
    constexpr int ES = sizeof(U);
    using B = SwapBlock<F, ES>;
    constexpr int sbytes = B::sc * ES, dbytes = B::dc * ES;
    std::int64_t x = 0;
    for (; x + B::P <= width; x += B::P) {
        ByteVec v[B::NS + 2];
        for (int i = 0; i < B::NS; ++i) v[i] = simd::load(s + x * sbytes + 16 * i);
        v[B::NS] = v[B::NS + 1] = simd::dup(Byte{0});
        ByteVec r[B::ND];
        for (int o = 0; o < B::ND; ++o) {
            const int b = t.base[o];
            r[o] = simd::tbl3(simd::Vec3<Byte>{{v[b], v[b + 1], v[b + 2]}}, t.index[o]);
            if (t.anyValue) r[o] = simd::bsl(t.value[o], t.val, r[o]);
        }
        // Every source register is read before the destination is written.
        for (int o = 0; o < B::ND; ++o) {
            Byte* to = d + x * dbytes + 16 * o;
            if (t.anyKeep) r[o] = simd::bsl(t.keep[o], simd::load(to), r[o]);
            simd::store(to, r[o]);
        }
    }
    for (; x < width; ++x) {
        Byte px[4 * ES];
        std::memcpy(px, s + x * sbytes, sbytes);
        for (int c = 0; c < B::dc; ++c) {
            int ch = 0;
            const Source src = source_of<F>(order, c, ch);
            Byte* to = d + x * dbytes + c * ES;
            if (src == Source::Channel) std::memcpy(to, px + ch * ES, ES);
            else if (src == Source::Value) std::memcpy(to, valBytes, ES);
        }
    }
}

template <SwapForm F>
inline DaxoStatus check_order(const std::int32_t* order) {
    for (int i = 0; i < SwapRule<F>::n; ++i)
        if (static_cast<std::uint32_t>(order[i]) > SwapRule<F>::maxIndex) return DAXO_STS_CHANNEL_ORDER_ERR;
    return DAXO_STS_NO_ERR;
}

template <SwapForm F, class T>
inline DaxoStatus swap_channels(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roi,
                                const std::int32_t* dstOrder, const T* val = nullptr) {
    using R = SwapRule<F>;
    constexpr int es = sizeof(T);
    const ImageShape src{pSrc, srcStep, es, R::sc}, dst{pDst, dstStep, es, R::dc};
    const DaxoStatus st = first_failure(
        check_pointers(pSrc, pDst), check_sizes(roi), check_steps_positive(srcStep, dstStep),
        check_pointers(dstOrder), check_step_alignment(src, dst), check_row_lengths(roi.width, src),
        check_row_lengths(roi.width, dst), [&] { return check_order<F>(dstOrder); });
    if (st != DAXO_STS_NO_ERR) return st;
    const std::int32_t order[4] = {dstOrder[0], dstOrder[1], dstOrder[2], R::n == 4 ? dstOrder[3] : 0};
    if constexpr (F == SwapForm::C3C4)
        if (order[0] >= 4 && order[1] >= 4 && order[2] >= 4 && order[3] >= 4) return DAXO_STS_NO_ERR;
    const Byte* valBytes = reinterpret_cast<const Byte*>(val);
    const SwapTables<F, es> tables(order, valBytes);
    for (int r = 0; r < roi.height; ++r)
        swap_row<F, simd::unsigned_t<T>>(reinterpret_cast<const Byte*>(row_at(pSrc, srcStep, r)),
                                         reinterpret_cast<Byte*>(row_at(pDst, dstStep, r)), roi.width, order,
                                         valBytes, tables);
    return DAXO_STS_NO_ERR;
}

template <SwapForm F, class T>
inline DaxoStatus swap_channels_inplace(T* pSrcDst, int srcDstStep, DaxoiSize roi, const std::int32_t* dstOrder) {
    using R = SwapRule<F>;
    constexpr int es = sizeof(T);
    const ImageShape img{pSrcDst, srcDstStep, es, R::sc};
    const DaxoStatus st = first_failure(check_pointers(pSrcDst), check_sizes(roi), check_steps_positive(srcDstStep),
                                        check_pointers(dstOrder), check_step_alignment(img),
                                        check_row_lengths(roi.width, img), [&] { return check_order<F>(dstOrder); });
    if (st != DAXO_STS_NO_ERR) return st;
    const std::int32_t order[4] = {dstOrder[0], dstOrder[1], dstOrder[2], R::n == 4 ? dstOrder[3] : 0};
    const SwapTables<F, es> tables(order, nullptr);
    for (int r = 0; r < roi.height; ++r) {
        Byte* row = reinterpret_cast<Byte*>(row_at(pSrcDst, srcDstStep, r));
        swap_row<F, simd::unsigned_t<T>>(row, row, roi.width, order, nullptr, tables);
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::swap_detail
