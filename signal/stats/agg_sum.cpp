// SUM and AVG aggregates of database columns: NULL rows skipped, integers in
// an int64, decimals in a 128-bit two's complement accumulator, doubles one
// at a time in index order. At the first overflow the flag is set, the
// wrapped result stays and no later row is added (the mean forms still count
// the accepted rows). A decimal sum whose magnitude exceeds 10^38 - 1 also
// sets the flag (tested on the accumulator, so -2^127, written as {0, 0},
// is flagged too); between the rows only the 128-bit overflow counts. The mean forms return the sum and the count, not a quotient.
#include "signal/common/frame.h"
#include "signal/stats/columns.h"

using namespace daxo::sig;
using namespace daxo::sig::columns;

namespace daxo::sig::columns::agg_sum_detail {

// Accumulators: add() returns false when the addition overflows (the wrapped
// result is kept).
struct IntAcc {
    int64_t s = 0;
    template <class T> bool add(T v) noexcept { return !__builtin_add_overflow(s, int64_t(v), &s); }
};
struct DoubleAcc {
    double s = 0.0;
    bool add(double v) noexcept {
        s += v;
        return true;
    }
};
struct DecimalAcc {
    i128 s = 0;
    template <class T> bool add(const T& v) noexcept { return !__builtin_add_overflow(s, decimal_value(v), &s); }
};

template <class Acc, class T>
inline int64_t accumulate(const T* src, int len, DaxoNullMask mask, Acc& acc, uint8_t& overflow) noexcept {
    int64_t count = 0;
    bool live = true;
    for_each_row(len, mask, [&](idx i) {
        ++count;
        if (live && !acc.add(src[i])) live = false;
    });
    overflow = live ? 0 : 1;
    return count;
}

template <class T> inline DaxoStatus sum_int(const T* src, int len, DaxoNullMask mask, uint8_t* pOverflow, int64_t* pSum) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, pOverflow, pSum)) return st;
    IntAcc a;
    accumulate(src, len, mask, a, *pOverflow);
    *pSum = a.s;
    return DAXO_STS_NO_ERR;
}
template <class T>
inline DaxoStatus mean_int(const T* src, int len, DaxoNullMask mask, uint8_t* pOverflow, double* pSum, int64_t* pCount) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, pOverflow, pSum, pCount)) return st;
    IntAcc a;
    *pCount = accumulate(src, len, mask, a, *pOverflow);
    *pSum = double(a.s);
    return DAXO_STS_NO_ERR;
}
inline DaxoStatus sum_double(const double* src, int len, DaxoNullMask mask, uint8_t* pOverflow, double* pSum, int64_t* pCount) noexcept {
    DoubleAcc a;
    const int64_t n = accumulate(src, len, mask, a, *pOverflow);
    *pSum = a.s;
    if (pCount) *pCount = n;
    return DAXO_STS_NO_ERR;
}
template <class T>
inline void sum_decimal(const T* src, int len, DaxoNullMask mask, uint8_t* pOverflow, DaxoDecimal128* pSum, int64_t* pCount) noexcept {
    DecimalAcc a;
    const int64_t n = accumulate(src, len, mask, a, *pOverflow);
    if (*pOverflow == 0 && decimal_out_of_range(a.s)) *pOverflow = 1;
    *pSum = decimal_row(a.s);
    if (pCount) *pCount = n;
}

}  // namespace daxo::sig::columns::agg_sum_detail

using namespace daxo::sig::columns::agg_sum_detail;

extern "C" {

DaxoStatus DAXOS_AggSum_16s(const int16_t* src, int len, DaxoNullMask nullMask, uint8_t* pOverflow, int64_t* pSum) { return sum_int(src, len, nullMask, pOverflow, pSum); }
DaxoStatus DAXOS_AggSum_32s(const int32_t* src, int len, DaxoNullMask nullMask, uint8_t* pOverflow, int64_t* pSum) { return sum_int(src, len, nullMask, pOverflow, pSum); }
DaxoStatus DAXOS_AggSum_64s(const int64_t* src, int len, DaxoNullMask nullMask, uint8_t* pOverflow, int64_t* pSum) { return sum_int(src, len, nullMask, pOverflow, pSum); }
DaxoStatus DAXOS_AggMean_16s(const int16_t* src, int len, DaxoNullMask nullMask, uint8_t* pOverflow, double* pSum, int64_t* pCount) { return mean_int(src, len, nullMask, pOverflow, pSum, pCount); }
DaxoStatus DAXOS_AggMean_32s(const int32_t* src, int len, DaxoNullMask nullMask, uint8_t* pOverflow, double* pSum, int64_t* pCount) { return mean_int(src, len, nullMask, pOverflow, pSum, pCount); }
DaxoStatus DAXOS_AggMean_64s(const int64_t* src, int len, DaxoNullMask nullMask, uint8_t* pOverflow, double* pSum, int64_t* pCount) { return mean_int(src, len, nullMask, pOverflow, pSum, pCount); }

DaxoStatus DAXOS_AggSum_64f(const double* src, int len, DaxoNullMask nullMask, uint8_t* pOverflow, double* pSum) {
    if (DaxoStatus st = frame::check_vectors(len, src, pOverflow, pSum)) return st;
    return sum_double(src, len, nullMask, pOverflow, pSum, nullptr);
}
DaxoStatus DAXOS_AggMean_64f(const double* src, int len, DaxoNullMask nullMask, uint8_t* pOverflow, double* pSum, int64_t* pCount) {
    if (DaxoStatus st = frame::check_vectors(len, src, pOverflow, pSum, pCount)) return st;
    return sum_double(src, len, nullMask, pOverflow, pSum, pCount);
}

DaxoStatus DAXOS_AggSum_decimal64(const DaxoDecimal64* src, int len, DaxoNullMask nullMask, uint8_t* pOverflow, DaxoDecimal128* pSum) {
    if (DaxoStatus st = frame::check_vectors(len, src, pOverflow, pSum)) return st;
    sum_decimal(src, len, nullMask, pOverflow, pSum, nullptr);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_AggSum_decimal128(const DaxoDecimal128* src, int len, DaxoNullMask nullMask, uint8_t* pOverflow, DaxoDecimal128* pSum) {
    if (DaxoStatus st = frame::check_vectors(len, src, pOverflow, pSum)) return st;
    sum_decimal(src, len, nullMask, pOverflow, pSum, nullptr);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_AggMean_decimal64(const DaxoDecimal64* src, int len, DaxoNullMask nullMask, uint8_t* pOverflow, DaxoDecimal128* pSum, int64_t* pCount) {
    if (DaxoStatus st = frame::check_vectors(len, src, pOverflow, pSum, pCount)) return st;
    sum_decimal(src, len, nullMask, pOverflow, pSum, pCount);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_AggMean_decimal128(const DaxoDecimal128* src, int len, DaxoNullMask nullMask, uint8_t* pOverflow, DaxoDecimal128* pSum, int64_t* pCount) {
    if (DaxoStatus st = frame::check_vectors(len, src, pOverflow, pSum, pCount)) return st;
    sum_decimal(src, len, nullMask, pOverflow, pSum, pCount);
    return DAXO_STS_NO_ERR;
}

}  // extern "C"
