// Per-row hashes of database columns and the hash combiner. Fixed-width
// values are mixed by one XXH64 accumulator step (no avalanche); every NaN
// double hashes like 0x7FF8000000000000; booleans (any non-zero byte is
// true) to 1231 or 1237; decimal64 to its value; decimal128 to the XOR of the
// XXH64 values of its magnitude words; byte strings to their XXH64 value.
// NULL rows keep what dst held. All hashes are unkeyed (seed 0).
#include "signal/common/frame.h"
#include "signal/stats/columns.h"

using namespace daxo::sig;
using namespace daxo::sig::columns;

namespace daxo::sig::columns::hash_detail {

constexpr uint64_t mix(uint64_t v) noexcept { return xxh_round(0, v); }

struct MixInt {
    template <class T> uint64_t operator()(T v) const noexcept { return mix(uint64_t(int64_t(v))); }
};
struct MixDouble {
    uint64_t operator()(double v) const noexcept {
        uint64_t b;
        std::memcpy(&b, &v, 8);
        if ((b & 0x7FF0000000000000ull) == 0x7FF0000000000000ull && (b & 0x000FFFFFFFFFFFFFull) != 0)
            b = 0x7FF8000000000000ull;
        return mix(b);
    }
};
struct HashBool {
    uint64_t operator()(uint8_t v) const noexcept { return v ? 1231 : 1237; }
};
struct HashDecimal64 {
    uint64_t operator()(int64_t v) const noexcept { return uint64_t(v); }
};
struct HashDecimal128 {
    uint64_t operator()(const DaxoDecimal128& v) const noexcept {
        return xxh64_word(v.lo) ^ xxh64_word(v.hi & 0x7FFFFFFFFFFFFFFFull);
    }
};

template <class T, class H>
inline DaxoStatus hash_column(const T* src, int len, DaxoNullMask nullMask, uint64_t* dst, H h) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, dst)) return st;
    for_each_row(len, nullMask, [&](idx i) { dst[i] = h(src[i]); });
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::columns::hash_detail

using namespace daxo::sig::columns::hash_detail;

extern "C" {

DaxoStatus DAXOS_Hash_16s(const int16_t* src, int len, DaxoNullMask nullMask, uint64_t* dst) { return hash_column(src, len, nullMask, dst, MixInt{}); }
DaxoStatus DAXOS_Hash_32s(const int32_t* src, int len, DaxoNullMask nullMask, uint64_t* dst) { return hash_column(src, len, nullMask, dst, MixInt{}); }
DaxoStatus DAXOS_Hash_64s(const int64_t* src, int len, DaxoNullMask nullMask, uint64_t* dst) { return hash_column(src, len, nullMask, dst, MixInt{}); }
DaxoStatus DAXOS_Hash_64f(const double* src, int len, DaxoNullMask nullMask, uint64_t* dst) { return hash_column(src, len, nullMask, dst, MixDouble{}); }
DaxoStatus DAXOS_Hash_bool(const uint8_t* src, int len, DaxoNullMask nullMask, uint64_t* dst) { return hash_column(src, len, nullMask, dst, HashBool{}); }
DaxoStatus DAXOS_Hash_decimal64(const DaxoDecimal64* src, int len, DaxoNullMask nullMask, uint64_t* dst) { return hash_column(src, len, nullMask, dst, HashDecimal64{}); }
DaxoStatus DAXOS_Hash_decimal128(const DaxoDecimal128* src, int len, DaxoNullMask nullMask, uint64_t* dst) { return hash_column(src, len, nullMask, dst, HashDecimal128{}); }

// Rows with decreasing offsets hash as empty rows.
DaxoStatus DAXOS_Hash_varchar(const uint8_t* data, const int32_t* offsets, int len, DaxoNullMask nullMask, uint64_t* dst) {
    if (DaxoStatus st = frame::check_vectors(len, data, offsets, dst)) return st;
    for_each_row(len, nullMask, [&](idx i) {
        const idx n = idx(offsets[i + 1]) - idx(offsets[i]);
        dst[i] = xxh64_bytes(data + offsets[i], n > 0 ? n : 0);
    });
    return DAXO_STS_NO_ERR;
}

DaxoStatus DAXOS_CombineHash(const uint64_t* src1, const uint64_t* src2, int len, uint64_t* dst) {
    if (DaxoStatus st = frame::check_vectors(len, src1, src2, dst)) return st;
    for (idx i = 0; i < len; ++i) dst[i] = src1[i] * 31 + src2[i];
    return DAXO_STS_NO_ERR;
}

}  // extern "C"
