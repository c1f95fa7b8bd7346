// Worked values of the arithmetic family: fixed inputs with their known
// results, each run at several positions (lengths 1, 5 and 37, the value in
// every element) so a vector block and the scalar remainder both meet it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "daxo_signal.h"

namespace {

// Named bounds for the 64-bit wants, which are compared as int64 after widen.
constexpr int64_t I64MAX = std::numeric_limits<int64_t>::max();
constexpr int64_t I64MIN = std::numeric_limits<int64_t>::min();

// One worked value: run(len) fills a vector of len elements with the case's
// inputs, calls the export and returns the results widened to int64.
struct Case {
    std::string what;
    // Takes the length, so one Case runs unchanged at each length WorkedValues tries.
    std::function<std::vector<int64_t>(int)> run;
    // Every element of the widened result must equal this value. Unsigned 64-bit results appear
    // here after conversion to int64, so 2^63 reads as I64MIN and UINT64_MAX as -1.
    int64_t want;
};

// Converts each element by value, so float results are checked as integers: 32767^2 = 1073676289
// becomes 1073676288 in single precision, which is the want of the Mul_16s32f case.
template <class T> std::vector<int64_t> widen(const std::vector<T>& v) { return {v.begin(), v.end()}; }

// Binary export with every element of src1 = a and src2 = b.
template <class S1, class S2, class D, class F> auto bin(S1 a, S2 b, F f) {
    // The lambda captures the operands and the export by value, so the Case can run later at any
    // length. Both sources repeat one value, so every position of every length sees the same
    // inputs.
    return [=](int n) {
        std::vector<S1> x(n, a);
        std::vector<S2> y(n, b);
        std::vector<D> d(n);
        // A wrong status is reported, but the values are still returned and compared, so one run
        // shows both kinds of failure.
        EXPECT_EQ(f(x.data(), y.data(), d.data(), n), 0);
        return widen(d);
    };
}
// Constant export: src = a, constant val.
template <class S, class V, class D, class F> auto cst(S a, V val, F f) {
    return [=](int n) {
        std::vector<S> x(n, a);
        std::vector<D> d(n);
        EXPECT_EQ(f(x.data(), val, d.data(), n), 0);
        return widen(d);
    };
}
// In-place constant export: srcDst = a.
template <class V, class D, class F> auto cst_i(V val, D a, F f) {
    // The destination starts filled with a and is overwritten in place, with val first as in the
    // _I exports. The Abs cases pass a dummy int as val and wrap the export in a lambda that drops
    // it.
    return [=](int n) {
        std::vector<D> d(n, a);
        EXPECT_EQ(f(val, d.data(), n), 0);
        return widen(d);
    };
}
// Accumulating export: srcDst = acc.
template <class S, class D, class F> auto accum(S a, S b, D acc, F f) {
    // Every element of srcDst starts at acc, so the want is acc plus one product, scaled. For
    // example, 3 + 1*2 = 5 at scale 2 is 2.5, which rounds to the even 2.
    return [=](int n) {
        std::vector<S> x(n, a), y(n, b);
        std::vector<D> d(n, acc);
        EXPECT_EQ(f(x.data(), y.data(), d.data(), n), 0);
        return widen(d);
    };
}

template <class F> auto scaled(F f, double scale) {
    // Appends the scale after whatever arguments the caller passes. This turns, for example,
    // DAXOS_Add_16s_S into a function of (src1, src2, dst, len) that bin can call. The generic
    // lambda forwards each argument with its own type.
    return [=](auto... a) { return f(a..., scale); };
}
// The 64-bit constant forms take a rounding mode before the scale.
template <class F> auto moded(F f, int mode, double scale) {
    // Appends mode and then scale. The AddC_64s_S wants at scale 2: 3.5 goes to 3 under mode 0 and
    // to 4 under modes 1 and 2, while -3.5 goes to -3 under modes 0 and 2 and to -4 under mode 1.
    // Modes 7 and -1 give -1 for -1.5, as mode 0 does. For AddC_64u_S, UINT64_MAX + 1 = 2^64 at
    // scale 2^65 is exactly 0.5, which gives 0 under mode 1 and 1 under mode 2.
    return [=](auto... a) { return f(a..., mode, scale); };
}

// Built once, on the first call, as a function-local static and returned by reference, so every
// run reuses the same lambdas. Traces of some wants: Add_8u_S 255+255 at scale 4 is 127.5, which
// ties to the even 128. AddC_8u_S with 255+2 at scale 512 needs the unsaturated 257: 257/512 is
// just above a half and gives 1, while 256/512 is an exact tie and gives 0. A sum saturated to 255
// first would give 0 in both. Add_16s_S at k = 2 takes 10 to 2.5, hence 2, and 11 to 2.75, hence
// 3.
const std::vector<Case>& cases() {
    // The Sub exports subtract the first source from the second, so bin(-1, 32767) is 32767 -
    // (-1). Sub_32s_S max - min at scale 2 is 2147483647.5, which rounds to the even 2^31 and then
    // saturates. Mul_16u16s_S 65535 * -32768 / 2^16 = -32767.5 rounds to -32768. Mul_16s_S
    // 519*32329 = 16778751, and 16778751/1024 = 16385.499; in single precision that product
    // becomes 16778752, which would tie up to 16386. MulC_64s_IS min*min is 2^126: it gives 1 at
    // scale 2^126 and an exact half, hence 0, at scale 2^127.
    static const std::vector<Case> c = {
        // k = 0 for every scale in (0.5, 2): plain saturation
        {"Add_16s_S 30000+30000 scale 1", bin<int16_t, int16_t, int16_t>(30000, 30000, scaled(DAXOS_Add_16s_S, 1.0)), 32767},
        {"Add_16s_S 30000+30000 scale 1.5", bin<int16_t, int16_t, int16_t>(30000, 30000, scaled(DAXOS_Add_16s_S, 1.5)), 32767},
        {"Add_16s_S 30000+30000 scale 0.75", bin<int16_t, int16_t, int16_t>(30000, 30000, scaled(DAXOS_Add_16s_S, 0.75)), 32767},
        {"Add_16s_S 30000+30000 scale 1.9999", bin<int16_t, int16_t, int16_t>(30000, 30000, scaled(DAXOS_Add_16s_S, 1.9999)), 32767},
        // k = 1 (scales 2 and 3) and k = 2: ties to even
        {"Add_16s_S 5 scale 2", bin<int16_t, int16_t, int16_t>(2, 3, scaled(DAXOS_Add_16s_S, 2.0)), 2},
        {"Add_16s_S 7 scale 3", bin<int16_t, int16_t, int16_t>(3, 4, scaled(DAXOS_Add_16s_S, 3.0)), 4},
        {"Add_16s_S -5 scale 2", bin<int16_t, int16_t, int16_t>(-2, -3, scaled(DAXOS_Add_16s_S, 2.0)), -2},
        {"Add_16s_S -7 scale 2", bin<int16_t, int16_t, int16_t>(-3, -4, scaled(DAXOS_Add_16s_S, 2.0)), -4},
        {"Add_16s_S 6 scale 4", bin<int16_t, int16_t, int16_t>(3, 3, scaled(DAXOS_Add_16s_S, 4.0)), 2},
        {"Add_16s_S 10 scale 4", bin<int16_t, int16_t, int16_t>(5, 5, scaled(DAXOS_Add_16s_S, 4.0)), 2},
        {"Add_16s_S 11 scale 4", bin<int16_t, int16_t, int16_t>(5, 6, scaled(DAXOS_Add_16s_S, 4.0)), 3},
        // k < 0: saturating shifts, however large
        {"Add_16s_S 20000 scale 0.5", bin<int16_t, int16_t, int16_t>(20000, 0, scaled(DAXOS_Add_16s_S, 0.5)), 32767},
        {"Add_16s_S -20000 scale 0.5", bin<int16_t, int16_t, int16_t>(-20000, 0, scaled(DAXOS_Add_16s_S, 0.5)), -32768},
        {"Add_16s_S 101 scale 0.5", bin<int16_t, int16_t, int16_t>(100, 1, scaled(DAXOS_Add_16s_S, 0.5)), 202},
        {"Add_16s_S 1 scale 2^-200", bin<int16_t, int16_t, int16_t>(1, 0, scaled(DAXOS_Add_16s_S, 0x1p-200)), 32767},
        {"Add_16s_S 0 scale 2^-200", bin<int16_t, int16_t, int16_t>(1, -1, scaled(DAXOS_Add_16s_S, 0x1p-200)), 0},
        {"Add_16s_S -1 smallest subnormal scale", bin<int16_t, int16_t, int16_t>(-1, 0, scaled(DAXOS_Add_16s_S, 4.9406564584124654e-324)), -32768},
        {"Add_16s_S 32767+32767 largest scale", bin<int16_t, int16_t, int16_t>(32767, 32767, scaled(DAXOS_Add_16s_S, 1.7976931348623157e308)), 0},
        // 8-bit forms
        {"Add_8u_S 3+2 scale 2", bin<uint8_t, uint8_t, uint8_t>(3, 2, scaled(DAXOS_Add_8u_S, 2.0)), 2},
        {"Add_8u_S 255+255 scale 2", bin<uint8_t, uint8_t, uint8_t>(255, 255, scaled(DAXOS_Add_8u_S, 2.0)), 255},
        {"Add_8u_S 255+255 scale 4", bin<uint8_t, uint8_t, uint8_t>(255, 255, scaled(DAXOS_Add_8u_S, 4.0)), 128},
        {"Add_8u_S 100+50 scale 0.5", bin<uint8_t, uint8_t, uint8_t>(100, 50, scaled(DAXOS_Add_8u_S, 0.5)), 255},
        {"AddC_8u_S 257 scale 512", cst<uint8_t, uint8_t, uint8_t>(255, 2, scaled(DAXOS_AddC_8u_S, 512.0)), 1},
        {"AddC_8u_S 256 scale 512", cst<uint8_t, uint8_t, uint8_t>(255, 1, scaled(DAXOS_AddC_8u_S, 512.0)), 0},
        {"AddC_8u_S 510 scale 1024", cst<uint8_t, uint8_t, uint8_t>(255, 255, scaled(DAXOS_AddC_8u_S, 1024.0)), 0},
        // plain saturating and wrapping sums
        {"Add_16u 60000+10000", bin<uint16_t, uint16_t, uint16_t>(60000, 10000, DAXOS_Add_16u), 65535},
        {"Add_32u 4e9+1e9", bin<uint32_t, uint32_t, uint32_t>(4000000000u, 1000000000u, DAXOS_Add_32u), 4294967295},
        {"Add_8u16u 255+255", bin<uint8_t, uint8_t, uint16_t>(255, 255, DAXOS_Add_8u16u), 510},
        {"Add_16s32s_I wraps", bin<int16_t, int32_t, int32_t>(1, 2147483647, [](const int16_t* s, const int32_t* sd, int32_t* d, int n) {
             // The in-place export reads and overwrites its second argument, so the 32s operand is
             // copied into d first. 1 + INT32_MAX then wraps to INT32_MIN instead of saturating.
             std::copy(sd, sd + n, d);
             return DAXOS_Add_16s32s_I(s, d, n);
         }), -2147483648LL},
        {"AddC_16s_I 32767+2", cst_i<int16_t, int16_t>(2, 32767, DAXOS_AddC_16s_I), 32767},
        {"AddC_16s_I -32768-2", cst_i<int16_t, int16_t>(-2, -32768, DAXOS_AddC_16s_I), -32768},
        {"Abs_16s -32768", cst_i<int, int16_t>(0, -32768, [](int, int16_t* d, int n) { return DAXOS_Abs_16s_I(d, n); }), 32767},
        {"Abs_32s INT_MIN", cst_i<int, int32_t>(0, INT32_MIN, [](int, int32_t* d, int n) { return DAXOS_Abs_32s_I(d, n); }), 2147483647},
        // 64-bit scaled sums: exact 65-bit values
        {"Add_64s_S max+max scale 2", bin<int64_t, int64_t, int64_t>(I64MAX, I64MAX, scaled(DAXOS_Add_64s_S, 2.0)), I64MAX},
        {"Add_64s_S min+min scale 2", bin<int64_t, int64_t, int64_t>(I64MIN, I64MIN, scaled(DAXOS_Add_64s_S, 2.0)), I64MIN},
        {"Add_64s_S min+min scale 2^64", bin<int64_t, int64_t, int64_t>(I64MIN, I64MIN, scaled(DAXOS_Add_64s_S, 0x1p64)), -1},
        {"Add_64s_S 3 scale 2", bin<int64_t, int64_t, int64_t>(1, 2, scaled(DAXOS_Add_64s_S, 2.0)), 2},
        {"Add_64s_S 5 scale 2", bin<int64_t, int64_t, int64_t>(2, 3, scaled(DAXOS_Add_64s_S, 2.0)), 2},
        {"Add_64s_S min+min scale 2^65", bin<int64_t, int64_t, int64_t>(I64MIN, I64MIN, scaled(DAXOS_Add_64s_S, 0x1p65)), 0},
        {"AddC_64u_S 2^64 scale 2 mode 0", cst<uint64_t, uint64_t, uint64_t>(UINT64_MAX, 1, moded(DAXOS_AddC_64u_S, 0, 2.0)), I64MIN},
        {"AddC_64u_S 2^64 scale 2 mode 1", cst<uint64_t, uint64_t, uint64_t>(UINT64_MAX, 1, moded(DAXOS_AddC_64u_S, 1, 2.0)), I64MIN},
        {"AddC_64u_S 2^64 scale 0.5", cst<uint64_t, uint64_t, uint64_t>(UINT64_MAX, 1, moded(DAXOS_AddC_64u_S, 1, 0.5)), -1},
        {"AddC_64u_S 2^64+2^63 mode 1 scale 2^64", cst<uint64_t, uint64_t, uint64_t>(UINT64_MAX, (uint64_t(1) << 63) + 1, moded(DAXOS_AddC_64u_S, 1, 0x1p64)), 2},
        {"AddC_64u_S 2^63 mode 1 scale 2^64", cst<uint64_t, uint64_t, uint64_t>(uint64_t(1) << 62, uint64_t(1) << 62, moded(DAXOS_AddC_64u_S, 1, 0x1p64)), 0},
        {"AddC_64u_S 2^64 mode 1 scale 2^65", cst<uint64_t, uint64_t, uint64_t>(UINT64_MAX, 1, moded(DAXOS_AddC_64u_S, 1, 0x1p65)), 0},
        {"AddC_64u_S 2^64 mode 2 scale 2^65", cst<uint64_t, uint64_t, uint64_t>(UINT64_MAX, 1, moded(DAXOS_AddC_64u_S, 2, 0x1p65)), 1},
        {"AddC_64s_S 7 mode 0", cst<int64_t, int64_t, int64_t>(3, 4, moded(DAXOS_AddC_64s_S, 0, 2.0)), 3},
        {"AddC_64s_S 7 mode 1", cst<int64_t, int64_t, int64_t>(3, 4, moded(DAXOS_AddC_64s_S, 1, 2.0)), 4},
        {"AddC_64s_S 7 mode 2", cst<int64_t, int64_t, int64_t>(3, 4, moded(DAXOS_AddC_64s_S, 2, 2.0)), 4},
        {"AddC_64s_S -7 mode 0", cst<int64_t, int64_t, int64_t>(-3, -4, moded(DAXOS_AddC_64s_S, 0, 2.0)), -3},
        {"AddC_64s_S -7 mode 1", cst<int64_t, int64_t, int64_t>(-3, -4, moded(DAXOS_AddC_64s_S, 1, 2.0)), -4},
        {"AddC_64s_S -7 mode 2", cst<int64_t, int64_t, int64_t>(-3, -4, moded(DAXOS_AddC_64s_S, 2, 2.0)), -3},
        {"AddC_64s_S -3 mode 0", cst<int64_t, int64_t, int64_t>(-1, -2, moded(DAXOS_AddC_64s_S, 0, 2.0)), -1},
        {"AddC_64s_S -3 mode 1", cst<int64_t, int64_t, int64_t>(-1, -2, moded(DAXOS_AddC_64s_S, 1, 2.0)), -2},
        {"AddC_64s_S -3 mode 7", cst<int64_t, int64_t, int64_t>(-1, -2, moded(DAXOS_AddC_64s_S, 7, 2.0)), -1},
        {"AddC_64s_S -3 mode -1", cst<int64_t, int64_t, int64_t>(-1, -2, moded(DAXOS_AddC_64s_S, -1, 2.0)), -1},
        {"AddC_64s_S 2^63-3 + min mode 2", cst<int64_t, int64_t, int64_t>(I64MAX - 2, I64MIN, moded(DAXOS_AddC_64s_S, 2, 2.0)), -1},
        // subtraction
        {"Sub_16s 32767-(-1)", bin<int16_t, int16_t, int16_t>(-1, 32767, DAXOS_Sub_16s), 32767},
        {"Sub_16s -32768-1", bin<int16_t, int16_t, int16_t>(1, -32768, DAXOS_Sub_16s), -32768},
        {"Sub_8u_S 3-10", bin<uint8_t, uint8_t, uint8_t>(10, 3, scaled(DAXOS_Sub_8u_S, 1.0)), 0},
        {"Sub_8u_S 10-3", bin<uint8_t, uint8_t, uint8_t>(3, 10, scaled(DAXOS_Sub_8u_S, 1.0)), 7},
        {"Sub_8u_S 128 scale 2^-9", bin<uint8_t, uint8_t, uint8_t>(0, 128, scaled(DAXOS_Sub_8u_S, 0x1p-9)), 255},
        {"Sub_16s_S 3 scale 3", bin<int16_t, int16_t, int16_t>(0, 3, scaled(DAXOS_Sub_16s_S, 3.0)), 2},
        {"Sub_32s_S max-min scale 1", bin<int32_t, int32_t, int32_t>(INT32_MIN, INT32_MAX, scaled(DAXOS_Sub_32s_S, 1.0)), INT32_MAX},
        {"Sub_32s_S max-min scale 2", bin<int32_t, int32_t, int32_t>(INT32_MIN, INT32_MAX, scaled(DAXOS_Sub_32s_S, 2.0)), INT32_MAX},
        {"Sub_32s_S min-max scale 2", bin<int32_t, int32_t, int32_t>(INT32_MAX, INT32_MIN, scaled(DAXOS_Sub_32s_S, 2.0)), INT32_MIN},
        {"Sub_32s_S max-0 scale 2", bin<int32_t, int32_t, int32_t>(0, INT32_MAX, scaled(DAXOS_Sub_32s_S, 2.0)), 1073741824},
        {"SubCRev_16u_S 100-30", cst<uint16_t, uint16_t, uint16_t>(30, 100, scaled(DAXOS_SubCRev_16u_S, 1.0)), 70},
        {"SubCRev_16u_S 100-130", cst<uint16_t, uint16_t, uint16_t>(130, 100, scaled(DAXOS_SubCRev_16u_S, 1.0)), 0},
        // multiplication
        {"Mul_16s -32768*-32768", bin<int16_t, int16_t, int16_t>(-32768, -32768, DAXOS_Mul_16s), 32767},
        {"Mul_16s -32768*1", bin<int16_t, int16_t, int16_t>(-32768, 1, DAXOS_Mul_16s), -32768},
        {"Mul_8u16u 255*255", bin<uint8_t, uint8_t, uint16_t>(255, 255, DAXOS_Mul_8u16u), 65025},
        {"Mul_8u_S 15*17 scale 1", bin<uint8_t, uint8_t, uint8_t>(15, 17, scaled(DAXOS_Mul_8u_S, 1.0)), 255},
        {"Mul_8u_S 6 scale 4", bin<uint8_t, uint8_t, uint8_t>(2, 3, scaled(DAXOS_Mul_8u_S, 4.0)), 2},
        {"Mul_8u_S 10 scale 4", bin<uint8_t, uint8_t, uint8_t>(2, 5, scaled(DAXOS_Mul_8u_S, 4.0)), 2},
        {"Mul_8u_S 14 scale 4", bin<uint8_t, uint8_t, uint8_t>(2, 7, scaled(DAXOS_Mul_8u_S, 4.0)), 4},
        {"Mul_8u_S 3 scale 3", bin<uint8_t, uint8_t, uint8_t>(1, 3, scaled(DAXOS_Mul_8u_S, 3.0)), 2},
        {"Mul_8u_S 100 scale 0.5", bin<uint8_t, uint8_t, uint8_t>(10, 10, scaled(DAXOS_Mul_8u_S, 0.5)), 200},
        {"Mul_8u_S 128 scale 0.5", bin<uint8_t, uint8_t, uint8_t>(2, 64, scaled(DAXOS_Mul_8u_S, 0.5)), 255},
        {"Mul_16u16s_S 65535*-32768 scale 1", bin<uint16_t, int16_t, int16_t>(65535, -32768, scaled(DAXOS_Mul_16u16s_S, 1.0)), -32768},
        {"Mul_16u16s_S 65535*-32768 scale 2^16", bin<uint16_t, int16_t, int16_t>(65535, -32768, scaled(DAXOS_Mul_16u16s_S, 65536.0)), -32768},
        {"Mul_16s32s_S -32768^2", bin<int16_t, int16_t, int32_t>(-32768, -32768, scaled(DAXOS_Mul_16s32s_S, 1.0)), 1073741824},
        {"Mul_32s_S 65536^2 scale 1", bin<int32_t, int32_t, int32_t>(65536, 65536, scaled(DAXOS_Mul_32s_S, 1.0)), INT32_MAX},
        {"Mul_32s_S 65536^2 scale 4", bin<int32_t, int32_t, int32_t>(65536, 65536, scaled(DAXOS_Mul_32s_S, 4.0)), 1073741824},
        // 2^53 - 1 scaled by 2^-54 lies just below one half: 0 in every position
        {"Mul_32s_S 2^53-1 scale 2^54", bin<int32_t, int32_t, int32_t>(441650591, 20394401, scaled(DAXOS_Mul_32s_S, 0x1p54)), 0},
        // 2^24 + 3*2^9 - 1 = 519 * 32329; the exact quotient lies below the half
        {"Mul_16s_S 2^24+1535 scale 2^10", bin<int16_t, int16_t, int16_t>(519, 32329, scaled(DAXOS_Mul_16s_S, 1024.0)), 16385},
        {"Mul_16s32f 32767^2", bin<int16_t, int16_t, float>(32767, 32767, DAXOS_Mul_16s32f), 1073676288},
        // multiplication by a constant
        {"MulC_8u_S 16*16", cst<uint8_t, uint8_t, uint8_t>(16, 16, scaled(DAXOS_MulC_8u_S, 1.0)), 255},
        {"MulC_8u_S 3 scale 2", cst<uint8_t, uint8_t, uint8_t>(1, 3, scaled(DAXOS_MulC_8u_S, 2.0)), 2},
        {"MulC_8u_S 5 scale 2", cst<uint8_t, uint8_t, uint8_t>(1, 5, scaled(DAXOS_MulC_8u_S, 2.0)), 2},
        {"MulC_16s_I -32768*-1", cst_i<int16_t, int16_t>(-32768, -1, DAXOS_MulC_16s_I), 32767},
        // the exact product, as Mul_16s_S (not rounded to single precision first)
        {"MulC_16s_S 2^24+1535 scale 2^10", cst<int16_t, int16_t, int16_t>(519, 32329, scaled(DAXOS_MulC_16s_S, 1024.0)), 16385},
        {"MulC_32s_S 2^53-1 scale 2^54", cst<int32_t, int32_t, int32_t>(441650591, 20394401, scaled(DAXOS_MulC_32s_S, 0x1p54)), 0},
        {"MulC_64s_IS 2^40*2^40", cst_i<int64_t, int64_t>(int64_t(1) << 40, int64_t(1) << 40, scaled(DAXOS_MulC_64s_IS, 1.0)), I64MAX},
        {"MulC_64s_IS 2^40*-2^40", cst_i<int64_t, int64_t>(int64_t(1) << 40, -(int64_t(1) << 40), scaled(DAXOS_MulC_64s_IS, 1.0)), I64MIN},
        {"MulC_64s_IS max*1", cst_i<int64_t, int64_t>(1, I64MAX - 2, scaled(DAXOS_MulC_64s_IS, 1.0)), I64MAX - 2},
        {"MulC_64s_IS (2^53+1)*3 scale 2", cst_i<int64_t, int64_t>(3, (int64_t(1) << 53) + 1, scaled(DAXOS_MulC_64s_IS, 2.0)), (int64_t(3) << 52) + 2},
        {"MulC_64s_IS min*min scale 2^127", cst_i<int64_t, int64_t>(I64MIN, I64MIN, scaled(DAXOS_MulC_64s_IS, 0x1p127)), 0},
        {"MulC_64s_IS min*min scale 2^126", cst_i<int64_t, int64_t>(I64MIN, I64MIN, scaled(DAXOS_MulC_64s_IS, 0x1p126)), 1},
        {"MulC_64f64s_IS 0.5*3", cst_i<double, int64_t>(0.5, 3, scaled(DAXOS_MulC_64f64s_IS, 1.0)), 2},
        {"MulC_64f64s_IS NaN", cst_i<double, int64_t>(std::nan(""), 3, scaled(DAXOS_MulC_64f64s_IS, 1.0)), 0},
        {"MulC_64f64s_IS +inf*5", cst_i<double, int64_t>(INFINITY, 5, scaled(DAXOS_MulC_64f64s_IS, 1.0)), I64MAX},
        {"MulC_64f64s_IS +inf*-5", cst_i<double, int64_t>(INFINITY, -5, scaled(DAXOS_MulC_64f64s_IS, 1.0)), I64MIN},
        {"MulC_64f64s_IS +inf*0", cst_i<double, int64_t>(INFINITY, 0, scaled(DAXOS_MulC_64f64s_IS, 1.0)), 0},
        // exact: multiplying by 1 leaves every element unchanged
        {"MulC_64f64s_IS 1*(2^52+1)", cst_i<double, int64_t>(1.0, (int64_t(1) << 52) + 1, scaled(DAXOS_MulC_64f64s_IS, 1.0)), (int64_t(1) << 52) + 1},
        {"MulC_64f64s_IS 1*(max-1)", cst_i<double, int64_t>(1.0, I64MAX - 1, scaled(DAXOS_MulC_64f64s_IS, 1.0)), I64MAX - 1},
        {"MulC_64f64s_IS 0.25*(2^60+3) scale 0.5", cst_i<double, int64_t>(0.25, (int64_t(1) << 60) + 3, scaled(DAXOS_MulC_64f64s_IS, 0.5)), (int64_t(1) << 59) + 2},
        {"MulC_64f64s_IS 2^-1074*max scale 2^-1000", cst_i<double, int64_t>(4.9406564584124654e-324, I64MAX, scaled(DAXOS_MulC_64f64s_IS, 0x1p-1000)), 0},
        {"MulC_Low_32f16s 0.5*3", cst<float, float, int16_t>(3.0f, 0.5f, DAXOS_MulC_Low_32f16s), 2},
        {"MulC_Low_32f16s 0.5*5", cst<float, float, int16_t>(5.0f, 0.5f, DAXOS_MulC_Low_32f16s), 2},
        {"MulC_Low_32f16s 0.5*-3", cst<float, float, int16_t>(-3.0f, 0.5f, DAXOS_MulC_Low_32f16s), -2},
        {"MulC_Low_32f16s 1e6", cst<float, float, int16_t>(1e6f, 1.0f, DAXOS_MulC_Low_32f16s), 32767},
        {"MulC_Low_32f16s NaN", cst<float, float, int16_t>(NAN, 1.0f, DAXOS_MulC_Low_32f16s), 0},
        {"MulC_Low_32f16s -inf", cst<float, float, int16_t>(-INFINITY, 1.0f, DAXOS_MulC_Low_32f16s), -32768},
        {"MulC_32f16s_S 5 scale 2", cst<float, float, int16_t>(5.0f, 1.0f, scaled(DAXOS_MulC_32f16s_S, 2.0)), 2},
        // a tiny non-zero product scaled up by 2^200 saturates; zero stays 0
        {"MulC_32f16s_S 1e-30 scale 2^-200", cst<float, float, int16_t>(1e-30f, 1.0f, scaled(DAXOS_MulC_32f16s_S, 0x1p-200)), 32767},
        {"MulC_32f16s_S 2^-149 scale 2^-130", cst<float, float, int16_t>(0x1p-149f, 1.0f, scaled(DAXOS_MulC_32f16s_S, 0x1p-130)), 0},
        {"MulC_32f16s_S 0 scale 2^-200", cst<float, float, int16_t>(0.0f, 1.0f, scaled(DAXOS_MulC_32f16s_S, 0x1p-200)), 0},
        // accumulating products
        {"AddProduct_16s_S 32767+100*100", accum<int16_t, int16_t>(100, 100, 32767, scaled(DAXOS_AddProduct_16s_S, 1.0)), 32767},
        {"AddProduct_16s_S 0+(-32768)^2", accum<int16_t, int16_t>(-32768, -32768, 0, scaled(DAXOS_AddProduct_16s_S, 1.0)), 32767},
        {"AddProduct_16s_S 32767^2 scale 2^16", accum<int16_t, int16_t>(32767, 32767, 0, scaled(DAXOS_AddProduct_16s_S, 65536.0)), 16383},
        {"AddProduct_16s_S 2^24+1535 scale 2^10", accum<int16_t, int16_t>(519, 32329, 0, scaled(DAXOS_AddProduct_16s_S, 1024.0)), 16385},
        {"AddProduct_16s32s_S 3+1*2 scale 2", accum<int16_t, int32_t>(1, 2, 3, scaled(DAXOS_AddProduct_16s32s_S, 2.0)), 2},
        {"AddProduct_16s32s_S max+2^30", accum<int16_t, int32_t>(-32768, -32768, INT32_MAX, scaled(DAXOS_AddProduct_16s32s_S, 1.0)), INT32_MAX},
        {"AddProduct_32s_S 2^53-1 scale 2^54", accum<int32_t, int32_t>(134217728, 67108864, -1, scaled(DAXOS_AddProduct_32s_S, 0x1p54)), 0},
    };
    // The static vector lives until program exit, so the returned reference and the captured
    // lambdas stay valid for every run.
    return c;
}

TEST(SignalArithCases, WorkedValues) {
    // Each case runs at three lengths, and a mismatch names the case, the length and the element.
    for (const Case& c : cases()) {
        for (int n : {1, 5, 37}) {
            const std::vector<int64_t> got = c.run(n);
            for (int i = 0; i < n; ++i) {
                if (got[i] != c.want) {
                    ADD_FAILURE() << c.what << " len " << n << " element " << i << ": got " << got[i] << ", want " << c.want;
                    // Stops at the first wrong element of a run, so a case that fails everywhere
                    // is reported once per length rather than once per element.
                    break;
                }
            }
        }
    }
}

// Every element of v equals (re, im); a failure names the element.
template <class C, class P>
void expect_all_parts(const std::vector<C>& v, P re, P im) {
    // Compares both parts exactly with ==, so -0 equals 0 and a NaN part never matches; the index
    // goes into the failure message.
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_TRUE(v[i].re == re && v[i].im == im) << i;
}

// The 32sc products are exact for every element: all parts -2^31 (I = 2^63),
// the real part 2^62 + 2^31 + 1 at k = 32, and zeros from k = 64 on.
TEST(SignalArithCases, ComplexIntegerProducts) {
    for (int n : {1, 4, 5, 11}) {
        // (-2^31, -2^31) squared is (2^62 - 2^62, 2 * 2^62) = (0, 2^63). The real part cancels
        // exactly and the imaginary part saturates to INT32_MAX at scale 1. At scale 2^64 the
        // imaginary part is exactly one half, which rounds to the even 0.
        std::vector<Daxo32sc> a(n, Daxo32sc{INT32_MIN, INT32_MIN}), d(n);
        ASSERT_EQ(DAXOS_Mul_32sc_S(a.data(), a.data(), d.data(), n, 1.0), 0);
        expect_all_parts(d, 0, INT32_MAX);
        // MulC with a[0] as its constant must agree with the vector form on the same operands.
        ASSERT_EQ(DAXOS_MulC_32sc_S(a.data(), a[0], d.data(), n, 1.0), 0);
        expect_all_parts(d, 0, INT32_MAX);
        ASSERT_EQ(DAXOS_Mul_32sc_S(a.data(), a.data(), d.data(), n, 0x1p64), 0);
        expect_all_parts(d, 0, 0);

        // The real part is 2^62 - 3 * (-715827883) = 2^62 + 2^31 + 1. Over 2^32 that is 2^30 + 0.5
        // + 2^-32, just above the half, so the result is 2^30 + 1. If the sum were rounded to
        // double first, it would lose its last 1 and tie down to the even 2^30.
        std::vector<Daxo32sc> x(n, Daxo32sc{INT32_MIN, 3}), y(n, Daxo32sc{INT32_MIN, -715827883});
        ASSERT_EQ(DAXOS_Mul_32sc_S(x.data(), y.data(), d.data(), n, 0x1p32), 0);
        for (int i = 0; i < n; ++i) EXPECT_EQ(d[i].re, (1 << 30) + 1) << "element " << i << " of " << n;

        // (-32768, -32768) squared is (0, 2^31), whose imaginary part saturates to 32767 in both
        // the vector and the constant form.
        std::vector<Daxo16sc> s(n, Daxo16sc{-32768, -32768}), e(n);
        ASSERT_EQ(DAXOS_Mul_16sc_S(s.data(), s.data(), e.data(), n, 1.0), 0);
        expect_all_parts(e, 0, 32767);
        ASSERT_EQ(DAXOS_MulC_16sc_S(s.data(), s[0], e.data(), n, 1.0), 0);
        expect_all_parts(e, 0, 32767);
        std::vector<Daxo16sc> t(n, Daxo16sc{10, -20});
        // (10, -20) - (1, -1) = (9, -19): the constant is subtracted from each source element.
        ASSERT_EQ(DAXOS_SubC_16sc_S(t.data(), Daxo16sc{1, -1}, e.data(), n, 1.0), 0);
        expect_all_parts(e, 9, -19);
    }
}

// Floating-point worked values, in every position.
TEST(SignalArithCases, FloatingPoint) {
    // Every worked value here is exact in its format, so parts are compared with ==.
    for (int n : {1, 4, 5, 9}) {
        std::vector<Daxo32fc> a(n, Daxo32fc{1, 2}), b(n, Daxo32fc{3, 4}), d(n);
        // (1 + 2i)(3 + 4i) = (3 - 8, 4 + 6) = (-5, 10).
        ASSERT_EQ(DAXOS_Mul_32fc(a.data(), b.data(), d.data(), n), 0);
        expect_all_parts(d, -5, 10);
        std::vector<Daxo32fc> s(n, Daxo32fc{3, 4});
        // (3 + 4i) * i = (-4, 3), in single and in double precision.
        ASSERT_EQ(DAXOS_MulC_32fc(s.data(), Daxo32fc{0, 1}, d.data(), n), 0);
        expect_all_parts(d, -4, 3);
        std::vector<Daxo64fc> s64(n, Daxo64fc{3, 4}), d64(n);
        ASSERT_EQ(DAXOS_MulC_64fc(s64.data(), Daxo64fc{0, 1}, d64.data(), n), 0);
        expect_all_parts(d64, -4, 3);
        std::vector<float> two(n, 2.0f);
        // The real source scales both parts: 2 * (3, 4) = (6, 8).
        ASSERT_EQ(DAXOS_Mul_32f32fc(two.data(), s.data(), d.data(), n), 0);
        expect_all_parts(d, 6, 8);

        // fused: -(1 + 2^-11) + (1 + 2^-12)^2 = 2^-24 exactly; unfused gives 0
        const float x = 1.0f + 0x1p-12f;
        std::vector<float> p(n, x), acc(n, -(1.0f + 0x1p-11f));
        ASSERT_EQ(DAXOS_AddProduct_32f(p.data(), p.data(), acc.data(), n), 0);
        for (int i = 0; i < n; ++i) EXPECT_EQ(acc[i], 0x1p-24f) << i;
        std::fill(acc.begin(), acc.end(), -(1.0f + 0x1p-11f));
        ASSERT_EQ(DAXOS_AddProductC_32f(p.data(), x, acc.data(), n), 0);
        for (int i = 0; i < n; ++i) EXPECT_EQ(acc[i], 0x1p-24f) << i;

        std::vector<float> inf(n, INFINITY), diff(n);
        // inf - inf is NaN in every element, and the call still returns 0.
        ASSERT_EQ(DAXOS_Sub_32f(inf.data(), inf.data(), diff.data(), n), 0);
        for (int i = 0; i < n; ++i) EXPECT_TRUE(std::isnan(diff[i])) << i;
        std::vector<float> zero(n, 0.0f);
        // The reversed form computes val - src. 0 - 0 under round to nearest is +0, whereas
        // negating 0 - 0 would give -0, so the sign bit is checked.
        ASSERT_EQ(DAXOS_SubCRev_32f(zero.data(), 0.0f, diff.data(), n), 0);
        for (int i = 0; i < n; ++i) EXPECT_FALSE(std::signbit(diff[i])) << i;
        std::vector<int16_t> p16(n, 32767), m16(n, -32768);
        // Like the integer Sub forms, this subtracts the first source from the second: -32768 -
        // 32767 = -65535, exact in single precision.
        ASSERT_EQ(DAXOS_Sub_16s32f(p16.data(), m16.data(), diff.data(), n), 0);
        for (int i = 0; i < n; ++i) EXPECT_EQ(diff[i], -65535.0f) << i;
        std::vector<float> negz(n, -0.0f);
        // The absolute value must clear the sign of -0, which a comparison such as x < 0 ? -x : x
        // would keep.
        ASSERT_EQ(DAXOS_Abs_32f_I(negz.data(), n), 0);
        for (int i = 0; i < n; ++i) EXPECT_FALSE(std::signbit(negz[i])) << i;
    }
}

} // namespace
