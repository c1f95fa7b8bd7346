// MAX and MIN aggregates of database columns. A masked form starts from its
// first accepted row (the start value of its type only when every row is
// NULL) and merges the later accepted rows with the same rule as the
// unmasked form, so a mask of zeros gives the unmasked result: doubles by the
// NaN-propagating maximum and minimum of the vector reductions (any accepted
// NaN gives NaN), integers and decimals exactly, booleans as truth values
// (any non-zero byte is true; results 0 or 1). Unmasked 16s, 32s and 64f
// columns go to DAXOS_Max_ / DAXOS_Min_. Varchar rows compare as unsigned
// byte strings (a proper prefix is smaller); the first of equal rows wins.
#include <algorithm>
#include <limits>

#include "signal/common/frame.h"
#include "signal/stats/columns.h"
#include "signal/stats/extrema.h"

using namespace daxo::sig;
using namespace daxo::sig::columns;

namespace daxo::sig::columns::agg_minmax_detail {

using stats::MaxOp;
using stats::MinOp;
using stats::V;

template <bool IsMax> struct Pick {
    template <class T> static T one(T a, T b) noexcept {
        if constexpr (std::is_floating_point_v<T>) return IsMax ? MaxOp::one(a, b) : MinOp::one(a, b);
        else return IsMax ? std::max(a, b) : std::min(a, b);
    }
};

// The merged value of the accepted rows (row values through `value`), or
// `start` when every row is NULL.
template <bool IsMax, class R, class T, class F>
inline R reduce_rows(const T* src, int len, DaxoNullMask mask, R start, F value) noexcept {
    bool any = false;
    R acc = start;
    for_each_row(len, mask, [&](idx i) {
        const R v = value(src[i]);
        acc = any ? Pick<IsMax>::one(acc, v) : v;
        any = true;
    });
    return acc;
}

// The same merge of the accepted rows for types with vector max/min: a block
// of rows the mask accepts entirely goes into a vector accumulator (it starts
// at the operation's identity, so it only ever holds merged rows), the other
// rows one at a time; the two meet at the end. Max and min are associative
// and commutative (see extrema.h), so the order of merging does not matter.
template <bool IsMax, class T> inline T reduce_blocks(const T* src, idx len, const uint8_t* mask, T start) noexcept {
    using Op = std::conditional_t<IsMax, MaxOp, MinOp>;
    constexpr idx L = V<T>::lanes;
    constexpr idx B = L > 8 ? L : 8;  // rows per block: whole mask words, whole registers
    T ident;
    if constexpr (std::is_floating_point_v<T>) ident = IsMax ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    else ident = IsMax ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
    V<T> vacc = simd::dup(ident);
    bool vany = false, any = false;
    T acc = start;
    auto take = [&](T v) noexcept {
        acc = any ? Pick<IsMax>::one(acc, v) : v;
        any = true;
    };
    idx i = 0;
    for (; i + B <= len; i += B) {
        uint64_t w = 0;
        for (idx k = 0; k < B; k += 8) w |= read_le64(mask + i + k);
        if (w == 0) {
            for (idx k = 0; k < B; k += L) vacc = Op::vec(vacc, simd::load(src + i + k));
            vany = true;
            continue;
        }
        for (idx j = i; j < i + B; ++j)
            if (mask[j] == 0) take(src[j]);
    }
    for (; i < len; ++i)
        if (mask[i] == 0) take(src[i]);
    if (vany) take(Op::across(vacc));
    return acc;
}

constexpr auto as_is = [](auto v) noexcept { return v; };
constexpr auto truth = [](uint8_t v) noexcept { return uint8_t(v != 0); };
constexpr auto decimal = [](const DaxoDecimal128& v) noexcept { return decimal_value(v); };

template <bool IsMax, class T>
inline DaxoStatus extreme(const T* src, int len, DaxoNullMask mask, T* out, DaxoStatus (*plain)(const T*, int, T*)) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, out)) return st;
    if (!mask && plain) {
        T r;
        const DaxoStatus st = plain(src, len, &r);
        *out = r;
        return st;
    }
    const T start = IsMax ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
    if constexpr (std::is_same_v<T, int64_t>) *out = reduce_rows<IsMax>(src, len, mask, start, as_is);
    else *out = reduce_blocks<IsMax>(src, len, mask, start);
    return DAXO_STS_NO_ERR;
}

template <bool IsMax> inline DaxoStatus extreme_bool(const uint8_t* src, int len, DaxoNullMask mask, uint8_t* out) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, out)) return st;
    // Any non-zero byte is true, so the truth of the merged bytes is the
    // merge of their truths; the start value (0 for max, 1 for min) stays
    // when no row is accepted.
    using Op = std::conditional_t<IsMax, MaxOp, MinOp>;
    const uint8_t start = IsMax ? 0 : 1;
    const uint8_t r = mask ? reduce_blocks<IsMax>(src, len, mask, start) : stats::fold<Op>(stats::Plain<uint8_t>{src}, len, start);
    *out = truth(r);
    return DAXO_STS_NO_ERR;
}

template <bool IsMax>
inline DaxoStatus extreme_decimal(const DaxoDecimal128* src, int len, DaxoNullMask mask, DaxoDecimal128* out) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, out)) return st;
    const i128 limit = i128((u128(kMaxHi) << 64) | kMaxLo);
    *out = decimal_row(reduce_rows<IsMax>(src, len, mask, IsMax ? -limit : limit, decimal));
    return DAXO_STS_NO_ERR;
}

// -1, 0, 1 as row a is less than, equal to or greater than row b.
inline int compare_bytes(const uint8_t* a, idx na, const uint8_t* b, idx nb) noexcept {
    const idx n = std::min(na, nb);
    if (n > 0)
        if (const int c = std::memcmp(a, b, std::size_t(n))) return c < 0 ? -1 : 1;
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

template <bool IsMax>
inline DaxoStatus extreme_varchar(const uint8_t* data, const int32_t* offsets, int len, uint8_t* dst, int* pDstLen) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, data, offsets, dst, pDstLen)) return st;
    auto row_len = [&](idx i) { return std::max<idx>(0, idx(offsets[i + 1]) - idx(offsets[i])); };
    idx best = 0;
    for (idx i = 1; i < len; ++i) {
        const int c = compare_bytes(data + offsets[i], row_len(i), data + offsets[best], row_len(best));
        if (IsMax ? c > 0 : c < 0) best = i;
    }
    const idx n = row_len(best);
    *pDstLen = int(n);
    if (n > 0) std::memcpy(dst, data + offsets[best], std::size_t(n));
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::columns::agg_minmax_detail

using namespace daxo::sig::columns::agg_minmax_detail;

extern "C" {

DaxoStatus DAXOS_AggMax_16s(const int16_t* src, int len, DaxoNullMask nullMask, int16_t* pMax) { return extreme<true>(src, len, nullMask, pMax, DAXOS_Max_16s); }
DaxoStatus DAXOS_AggMax_32s(const int32_t* src, int len, DaxoNullMask nullMask, int32_t* pMax) { return extreme<true>(src, len, nullMask, pMax, DAXOS_Max_32s); }
DaxoStatus DAXOS_AggMax_64s(const int64_t* src, int len, DaxoNullMask nullMask, int64_t* pMax) { return extreme<true, int64_t>(src, len, nullMask, pMax, nullptr); }
DaxoStatus DAXOS_AggMax_64f(const double* src, int len, DaxoNullMask nullMask, double* pMax) { return extreme<true>(src, len, nullMask, pMax, DAXOS_Max_64f); }
DaxoStatus DAXOS_AggMax_bool(const uint8_t* src, int len, DaxoNullMask nullMask, uint8_t* pMax) { return extreme_bool<true>(src, len, nullMask, pMax); }
DaxoStatus DAXOS_AggMax_decimal128(const DaxoDecimal128* src, int len, DaxoNullMask nullMask, DaxoDecimal128* pMax) { return extreme_decimal<true>(src, len, nullMask, pMax); }
DaxoStatus DAXOS_AggMax_varchar(const uint8_t* data, const int32_t* offsets, int len, uint8_t* dst, int* pDstLen) { return extreme_varchar<true>(data, offsets, len, dst, pDstLen); }
DaxoStatus DAXOS_AggMin_16s(const int16_t* src, int len, DaxoNullMask nullMask, int16_t* pMin) { return extreme<false>(src, len, nullMask, pMin, DAXOS_Min_16s); }
DaxoStatus DAXOS_AggMin_32s(const int32_t* src, int len, DaxoNullMask nullMask, int32_t* pMin) { return extreme<false>(src, len, nullMask, pMin, DAXOS_Min_32s); }
DaxoStatus DAXOS_AggMin_64s(const int64_t* src, int len, DaxoNullMask nullMask, int64_t* pMin) { return extreme<false, int64_t>(src, len, nullMask, pMin, nullptr); }
DaxoStatus DAXOS_AggMin_64f(const double* src, int len, DaxoNullMask nullMask, double* pMin) { return extreme<false>(src, len, nullMask, pMin, DAXOS_Min_64f); }
DaxoStatus DAXOS_AggMin_bool(const uint8_t* src, int len, DaxoNullMask nullMask, uint8_t* pMin) { return extreme_bool<false>(src, len, nullMask, pMin); }
DaxoStatus DAXOS_AggMin_decimal128(const DaxoDecimal128* src, int len, DaxoNullMask nullMask, DaxoDecimal128* pMin) { return extreme_decimal<false>(src, len, nullMask, pMin); }
DaxoStatus DAXOS_AggMin_varchar(const uint8_t* data, const int32_t* offsets, int len, uint8_t* dst, int* pDstLen) { return extreme_varchar<false>(data, offsets, len, dst, pDstLen); }

}  // extern "C"
