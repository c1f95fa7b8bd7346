// Argument checks of every export of this family, in the library's order:
// NULL pointer (1), length (2), the function's own mode (200 or 402), the
// scale (20); nothing is written when a check fails.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "daxo_signal.h"
#include "guarded.h"

namespace {

// Every export seen through one shape: up to three vector pointers, a
// length, a rounding mode and a scale (ignored where the function has none).
struct Entry {
    // Printed by SCOPED_TRACE on each failure, and searched for "16f" in ModeBeforeScale to tell
    // the half-precision functions apart.
    std::string name;
    // NullPointersComeFirstThenLength sets each of the first `pointers` arguments to NULL in turn;
    // the remaining wrapper arguments are ignored.
    int pointers;            // how many vector pointers the function takes
    // When true, pointers 0 and 1 are never nulled alone, because one missing source is a valid
    // call; only the destination is nulled alone, and both sources are nulled together.
    bool optional_sources;   // RealToCplx: one of the two sources may be NULL
    // Status expected for a rejected mode, DAXO_STS_NOT_SUPPORTED_ERR or DAXO_STS_ROUND_MODE_ERR.
    // When this is 0, ModeBeforeScale skips the entry, and the length check passes mode 1 instead
    // of the invalid 7.
    int bad_mode_status;     // 0 when the function takes no (checked) mode
    // Selects the ScaleRange test, and swaps a valid 1.0 for NaN or 0.0 where a later check must
    // win over an invalid scale.
    bool scaled;
    // Uniform call (a, b, c, len, mode, scale); each wrapper below forwards only the arguments its
    // function takes, in that function's order.
    std::function<int(void*, void*, void*, int, int, double)> call;
};

// Source then destination; the third pointer, the mode and the scale are dropped.
template <class S, class D>
Entry unary(const char* n, DaxoStatus (*f)(const S*, D*, int)) {
    return {n, 2, false, 0, false, [f](void* a, void* b, void*, int len, int, double) {
                return f(static_cast<const S*>(a), static_cast<D*>(b), len);
            }};
}
template <class T>
Entry inplace(const char* n, DaxoStatus (*f)(T*, int)) {
    return {n, 1, false, 0, false, [f](void* a, void*, void*, int len, int, double) { return f(static_cast<T*>(a), len); }};
}
template <class T>
Entry fill(const char* n, DaxoStatus (*f)(T, T*, int)) {
    return {n, 1, false, 0, false, [f](void* a, void*, void*, int len, int, double) { return f(T{}, static_cast<T*>(a), len); }};
}
template <class T>
Entry replace(const char* n, DaxoStatus (*f)(T*, int, T)) {
    return {n, 1, false, 0, false, [f](void* a, void*, void*, int len, int, double) { return f(static_cast<T*>(a), len, T(1)); }};
}
template <class S, class D>
Entry split(const char* n, DaxoStatus (*f)(const S*, D*, D*, int)) {
    return {n, 3, false, 0, false, [f](void* a, void* b, void* c, int len, int, double) {
                return f(static_cast<const S*>(a), static_cast<D*>(b), static_cast<D*>(c), len);
            }};
}
template <class S, class D>
Entry join(const char* n, DaxoStatus (*f)(const S*, const S*, D*, int)) {
    // Two sources, real then imaginary, and optional_sources set, since either may be NULL.
    return {n, 3, true, 0, false, [f](void* a, void* b, void* c, int len, int, double) {
                return f(static_cast<const S*>(a), static_cast<const S*>(b), static_cast<D*>(c), len);
            }};
}
template <class S, class D>
Entry moded(const char* n, DaxoStatus (*f)(const S*, D*, int, DaxoRoundMode), int bad) {
    // The int mode is passed unchanged, so out-of-range values such as 7 or INT32_MIN reach the
    // function.
    return {n, 2, false, bad, false, [f](void* a, void* b, void*, int len, int m, double) {
                return f(static_cast<const S*>(a), static_cast<D*>(b), len, m);
            }};
}
template <class S, class D>
Entry scaled(const char* n, DaxoStatus (*f)(const S*, D*, int, double)) {
    return {n, 2, false, 0, true, [f](void* a, void* b, void*, int len, int, double s) {
                return f(static_cast<const S*>(a), static_cast<D*>(b), len, s);
            }};
}
template <class S, class D>
Entry scaled_moded(const char* n, DaxoStatus (*f)(const S*, D*, int, DaxoRoundMode, double), int bad) {
    return {n, 2, false, bad, true, [f](void* a, void* b, void*, int len, int m, double s) {
                return f(static_cast<const S*>(a), static_cast<D*>(b), len, m, s);
            }};
}

// Stringizes the function name for Entry::name and adds the optional bad-mode status only when
// given, so E_(moded, F, NS) becomes moded("F", F, NS).
#define E_(shape, fn, ...) shape(#fn, fn __VA_OPT__(, ) __VA_ARGS__)

std::vector<Entry> all_entries() {
    // Which of the two bad-mode statuses an entry expects is fixed per function below; 0 marks a
    // function whose mode is read but never rejected.
    constexpr int NS = DAXO_STS_NOT_SUPPORTED_ERR, RM = DAXO_STS_ROUND_MODE_ERR;
    return {
        E_(unary, DAXOS_Copy_8u), E_(unary, DAXOS_Copy_16s), E_(unary, DAXOS_Copy_32s), E_(unary, DAXOS_Copy_32f),
        E_(unary, DAXOS_Copy_64s), E_(unary, DAXOS_Copy_64f), E_(unary, DAXOS_Copy_16sc), E_(unary, DAXOS_Copy_32sc),
        E_(unary, DAXOS_Copy_64sc), E_(unary, DAXOS_Copy_32fc), E_(unary, DAXOS_Copy_64fc),
        E_(unary, DAXOS_Move_8u), E_(unary, DAXOS_Move_16s), E_(unary, DAXOS_Move_32s), E_(unary, DAXOS_Move_32f),
        E_(unary, DAXOS_Move_64s), E_(unary, DAXOS_Move_64f), E_(unary, DAXOS_Move_16sc), E_(unary, DAXOS_Move_32sc),
        E_(unary, DAXOS_Move_64sc), E_(unary, DAXOS_Move_32fc), E_(unary, DAXOS_Move_64fc),
        E_(fill, DAXOS_Set_8u), E_(fill, DAXOS_Set_16s), E_(fill, DAXOS_Set_32s), E_(fill, DAXOS_Set_32f),
        E_(fill, DAXOS_Set_64s), E_(fill, DAXOS_Set_64f), E_(fill, DAXOS_Set_16sc), E_(fill, DAXOS_Set_32sc),
        E_(fill, DAXOS_Set_64sc), E_(fill, DAXOS_Set_32fc), E_(fill, DAXOS_Set_64fc),
        E_(inplace, DAXOS_Zero_8u), E_(inplace, DAXOS_Zero_16s), E_(inplace, DAXOS_Zero_32s), E_(inplace, DAXOS_Zero_32f),
        E_(inplace, DAXOS_Zero_64s), E_(inplace, DAXOS_Zero_64f), E_(inplace, DAXOS_Zero_16sc), E_(inplace, DAXOS_Zero_32sc),
        E_(inplace, DAXOS_Zero_64sc), E_(inplace, DAXOS_Zero_32fc), E_(inplace, DAXOS_Zero_64fc),
        E_(unary, DAXOS_Flip_8u), E_(unary, DAXOS_Flip_16u), E_(unary, DAXOS_Flip_32f), E_(unary, DAXOS_Flip_64f),
        E_(unary, DAXOS_Flip_32fc), E_(unary, DAXOS_Flip_64fc),
        E_(inplace, DAXOS_Flip_8u_I), E_(inplace, DAXOS_Flip_16u_I), E_(inplace, DAXOS_Flip_32f_I),
        E_(inplace, DAXOS_Flip_64f_I), E_(inplace, DAXOS_Flip_32fc_I), E_(inplace, DAXOS_Flip_64fc_I),
        E_(replace, DAXOS_ReplaceNAN_32f_I), E_(replace, DAXOS_ReplaceNAN_64f_I),
        E_(unary, DAXOS_Real_16sc), E_(unary, DAXOS_Real_32fc), E_(unary, DAXOS_Real_64fc),
        E_(unary, DAXOS_Imag_16sc), E_(unary, DAXOS_Imag_32fc), E_(unary, DAXOS_Imag_64fc),
        E_(split, DAXOS_CplxToReal_16sc), E_(split, DAXOS_CplxToReal_32fc), E_(split, DAXOS_CplxToReal_64fc),
        E_(join, DAXOS_RealToCplx_16s), E_(join, DAXOS_RealToCplx_32f), E_(join, DAXOS_RealToCplx_64f),
        E_(unary, DAXOS_Conj_16sc), E_(unary, DAXOS_Conj_32fc), E_(unary, DAXOS_Conj_64fc),
        E_(inplace, DAXOS_Conj_16sc_I), E_(inplace, DAXOS_Conj_32fc_I), E_(inplace, DAXOS_Conj_64fc_I),
        E_(unary, DAXOS_Convert_8s16s), E_(unary, DAXOS_Convert_16s32s), E_(unary, DAXOS_Convert_24u32u),
        E_(unary, DAXOS_Convert_24s32s), E_(unary, DAXOS_Convert_8u32f), E_(unary, DAXOS_Convert_8s32f),
        E_(unary, DAXOS_Convert_16u32f), E_(unary, DAXOS_Convert_16s32f), E_(unary, DAXOS_Convert_24u32f),
        E_(unary, DAXOS_Convert_24s32f), E_(unary, DAXOS_Convert_32s32f), E_(unary, DAXOS_Convert_32s64f),
        E_(unary, DAXOS_Convert_64s64f), E_(unary, DAXOS_Convert_32f64f), E_(unary, DAXOS_Convert_64f32f),
        E_(unary, DAXOS_Convert_32s16s), E_(unary, DAXOS_Convert_8s8u),
        E_(scaled_moded, DAXOS_Convert_32f8u_S, NS), E_(scaled_moded, DAXOS_Convert_32f16u_S, NS),
        E_(scaled_moded, DAXOS_Convert_64f8u_S, NS), E_(scaled_moded, DAXOS_Convert_64f16u_S, NS),
        E_(scaled_moded, DAXOS_Convert_32f8s_S, RM), E_(scaled_moded, DAXOS_Convert_32f16s_S, RM),
        E_(scaled_moded, DAXOS_Convert_32f32s_S, RM), E_(scaled_moded, DAXOS_Convert_64f8s_S, RM),
        E_(scaled_moded, DAXOS_Convert_64f16s_S, RM), E_(scaled_moded, DAXOS_Convert_64f32s_S, RM),
        E_(scaled_moded, DAXOS_Convert_64f64s_S, RM),
        E_(scaled, DAXOS_Convert_32f24u_S), E_(scaled, DAXOS_Convert_32f24s_S),
        E_(scaled_moded, DAXOS_Convert_8u8s_S, 0),  // reads every mode, rejects none
        E_(scaled_moded, DAXOS_Convert_16s8s_S, RM), E_(scaled_moded, DAXOS_Convert_64s32s_S, RM),
        E_(scaled, DAXOS_Convert_32s16s_S), E_(scaled, DAXOS_Convert_32u24u_S), E_(scaled, DAXOS_Convert_32s24s_S),
        E_(scaled, DAXOS_Convert_16s32f_S), E_(scaled, DAXOS_Convert_16s64f_S), E_(scaled, DAXOS_Convert_32s32f_S),
        E_(scaled, DAXOS_Convert_32s64f_S),
        E_(moded, DAXOS_Convert_16s16f, NS), E_(moded, DAXOS_Convert_32f16f, NS),
        E_(unary, DAXOS_Convert_16f32f), E_(scaled_moded, DAXOS_Convert_16f16s_S, NS),
    };
}

// Every buffer is large enough for 8 elements of the widest type.
struct Buffers {
    // 128 bytes per buffer is 8 elements of 16 bytes, the size of one Daxo64fc. The tests rely on
    // untouched() to show that a rejected call wrote nothing.
    Guarded<unsigned char> b[3] = {Guarded<unsigned char>(128), Guarded<unsigned char>(128), Guarded<unsigned char>(128)};
    // i must be 0, 1 or 2; the three pointers are passed in that order.
    void* ptr(int i) { return b[i].data(); }
    // All three buffers must be unchanged, including those a function does not use.
    bool untouched() const { return b[0].untouched() && b[1].untouched() && b[2].untouched(); }
};

// NaN and infinity serve as invalid scales, and NaN also as a scale that must not be reported when
// an earlier check fails.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// 139 exports minus the 19 covered by alloc_test gives 120 entries; adding an export means
// updating both the list and this number.
TEST(Checks, EveryExportIsListedOnce) {
    // 139 functions besides the allocators and forwarders of alloc_test.
    EXPECT_EQ(all_entries().size(), 139u - 19u);
}

TEST(Checks, NullPointersComeFirstThenLength) {
    for (const Entry& e : all_entries()) {
        SCOPED_TRACE(e.name);
        // Mode 1 is accepted by every moded function: the half-precision ones take 0 and 1, the
        // others 0 to 2.
        const int good_mode = 1;
        const double bad_scale = e.scaled ? kNaN : 1.0;
        // Each required pointer NULL on its own, with a bad length and scale.
        for (int which = 0; which < e.pointers; ++which) {
            if (e.optional_sources && which < 2) continue;
            Buffers buf;
            void* p[3] = {buf.ptr(0), buf.ptr(1), buf.ptr(2)};
            p[which] = nullptr;
            // Length 0 and an invalid scale are passed with the NULL pointer, so NULL_PTR_ERR
            // shows that the pointer check comes before the length and scale checks.
            EXPECT_EQ(e.call(p[0], p[1], p[2], 0, good_mode, bad_scale), DAXO_STS_NULL_PTR_ERR) << which;
            // With a valid length of 4 and scale of 1.0, only the pointer can be the cause of the
            // error.
            EXPECT_EQ(e.call(p[0], p[1], p[2], 4, good_mode, 1.0), DAXO_STS_NULL_PTR_ERR) << which;
            EXPECT_TRUE(buf.untouched());
        }
        // Each source may be NULL on its own, but not both; the result must be NULL_PTR_ERR even
        // with length 0.
        if (e.optional_sources) {  // both sources missing
            Buffers buf;
            EXPECT_EQ(e.call(nullptr, nullptr, buf.ptr(2), 4, 1, 1.0), DAXO_STS_NULL_PTR_ERR);
            EXPECT_EQ(e.call(nullptr, nullptr, buf.ptr(2), 0, 1, 1.0), DAXO_STS_NULL_PTR_ERR);
            EXPECT_TRUE(buf.untouched());
        }
        // Zero, negative and the most negative int are all rejected. The invalid mode 7 and scale
        // 0.0 passed alongside show that the length check also comes before the mode and scale
        // checks.
        for (int len : {0, -1, INT32_MIN}) {
            Buffers buf;
            EXPECT_EQ(e.call(buf.ptr(0), buf.ptr(1), buf.ptr(2), len, e.bad_mode_status ? 7 : 1,
                             e.scaled ? 0.0 : 1.0),
                      DAXO_STS_SIZE_ERR)
                << len;
            EXPECT_TRUE(buf.untouched());
        }
    }
}

TEST(Checks, ModeBeforeScale) {
    for (const Entry& e : all_entries()) {
        // Entries with status 0 are skipped, including Convert_8u8s_S, which reads every mode and
        // rejects none.
        if (e.bad_mode_status == 0) continue;
        SCOPED_TRACE(e.name);
        // The half-precision functions accept only 0 and 1; the others 0 to 2.
        const bool half = e.bad_mode_status == DAXO_STS_NOT_SUPPORTED_ERR && e.name.find("16f") != std::string::npos;
        std::vector<int> bad = {3, -1, INT32_MIN, INT32_MAX, 7};
        if (half) bad.push_back(2);
        for (int mode : bad) {
            Buffers buf;
            // Length 8 is valid, so the mode check alone decides the status.
            EXPECT_EQ(e.call(buf.ptr(0), buf.ptr(1), buf.ptr(2), 8, mode, 1.0), e.bad_mode_status) << mode;
            if (e.scaled) {
                // A scale of 0.0 is also invalid, yet the mode status is still expected, so the
                // mode is checked before the scale.
                EXPECT_EQ(e.call(buf.ptr(0), buf.ptr(1), buf.ptr(2), 8, mode, 0.0), e.bad_mode_status) << mode;
            }
            EXPECT_TRUE(buf.untouched());
        }
    }
}

TEST(Checks, ScaleRange) {
    for (const Entry& e : all_entries()) {
        if (!e.scaled) continue;
        SCOPED_TRACE(e.name);
        // Zero of either sign, negatives (down to the smallest negative subnormal), both
        // infinities and both NaN signs are rejected: only finite values above zero are valid.
        for (double s : {0.0, -0.0, -1.0, -kInf, kInf, kNaN, -kNaN, -4.9e-324}) {
            Buffers buf;
            EXPECT_EQ(e.call(buf.ptr(0), buf.ptr(1), buf.ptr(2), 8, 1, s), DAXO_STS_SCALE_RANGE_ERR) << s;
            EXPECT_TRUE(buf.untouched());
        }
        // The extremes of the valid range are accepted.
        for (double s : {std::numeric_limits<double>::max(), 4.9406564584124654e-324}) {
            Buffers buf;
            EXPECT_EQ(e.call(buf.ptr(0), buf.ptr(1), buf.ptr(2), 8, 1, s), DAXO_STS_NO_ERR) << s;
        }
    }
}

}  // namespace
