// Copy, move, set, zero, flip and NaN replacement.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

#include "daxo_signal.h"
#include "guarded.h"

namespace {

// Lengths just under, at and just over 8, 16 and 32, plus longer runs, so each function meets both
// whole blocks and leftover tail elements.
const int kLengths[] = {1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 33, 100, 1023};

// For each length, copy must reproduce the source byte for byte, set must store val's exact bits
// in every slot, and zero must store T{} bits. Each result is written into a fresh Guarded buffer,
// so any write past n elements shows up as a broken guard.
template <class T>
void check_copy_set_zero(DaxoStatus (*copy)(const T*, T*, int), DaxoStatus (*set)(T, T*, int),
                         DaxoStatus (*zero)(T*, int)) {
    for (int n : kLengths) {
        SCOPED_TRACE(n);
        // Seeding with the length gives each length its own random bytes. These can include NaNs,
        // so the check uses memcmp rather than ==.
        const auto src = random_elements<T>(n, n);
        Guarded<T> dst(n);
        ASSERT_EQ(copy(src.data(), dst.data(), n), 0);
        EXPECT_EQ(std::memcmp(dst.data(), src.data(), n * sizeof(T)), 0);
        EXPECT_TRUE(dst.guards_intact());

        // A random bit pattern, possibly a NaN. same_bits compares bytes, so such a value still
        // matches itself where == would not.
        const T val = random_elements<T>(1, 1000 + n)[0];
        Guarded<T> filled(n);
        ASSERT_EQ(set(val, filled.data(), n), 0);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(same_bits(filled[i], val)) << i;
        EXPECT_TRUE(filled.guards_intact());

        Guarded<T> zeroed(n);
        ASSERT_EQ(zero(zeroed.data(), n), 0);
        // T{} is value-initialized, so for floating types the check requires +0 with the sign bit
        // clear, not -0.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(same_bits(zeroed[i], T{})) << i;
        EXPECT_TRUE(zeroed.guards_intact());
    }
}

TEST(Movement, CopySetZeroMoveBitPatterns) {
    check_copy_set_zero(DAXOS_Copy_8u, DAXOS_Set_8u, DAXOS_Zero_8u);
    check_copy_set_zero(DAXOS_Copy_16s, DAXOS_Set_16s, DAXOS_Zero_16s);
    check_copy_set_zero(DAXOS_Copy_32s, DAXOS_Set_32s, DAXOS_Zero_32s);
    check_copy_set_zero(DAXOS_Copy_32f, DAXOS_Set_32f, DAXOS_Zero_32f);
    check_copy_set_zero(DAXOS_Copy_64s, DAXOS_Set_64s, DAXOS_Zero_64s);
    check_copy_set_zero(DAXOS_Copy_64f, DAXOS_Set_64f, DAXOS_Zero_64f);
    check_copy_set_zero(DAXOS_Copy_16sc, DAXOS_Set_16sc, DAXOS_Zero_16sc);
    check_copy_set_zero(DAXOS_Copy_32sc, DAXOS_Set_32sc, DAXOS_Zero_32sc);
    check_copy_set_zero(DAXOS_Copy_64sc, DAXOS_Set_64sc, DAXOS_Zero_64sc);
    check_copy_set_zero(DAXOS_Copy_32fc, DAXOS_Set_32fc, DAXOS_Zero_32fc);
    check_copy_set_zero(DAXOS_Copy_64fc, DAXOS_Set_64fc, DAXOS_Zero_64fc);
    // The move functions on separate arrays behave like the copies.
    check_copy_set_zero(DAXOS_Move_8u, DAXOS_Set_8u, DAXOS_Zero_8u);
    check_copy_set_zero(DAXOS_Move_64fc, DAXOS_Set_64fc, DAXOS_Zero_64fc);
}

// 0x7F800001 has an all-ones exponent with the quiet bit clear, so it is a signalling NaN. Copy
// and Set must pass it through unchanged, Set must keep the sign bit of -0, and Zero must clear
// every bit.
TEST(Movement, SignalsAndSignsSurvive) {
    const float snan = std::bit_cast<float>(0x7F800001u);
    float f[3] = {snan, 0, 0};
    float g[3];
    ASSERT_EQ(DAXOS_Copy_32f(f, g, 1), 0);
    EXPECT_EQ(std::bit_cast<uint32_t>(g[0]), 0x7F800001u);
    ASSERT_EQ(DAXOS_Set_32f(snan, g, 3), 0);
    EXPECT_EQ(std::bit_cast<uint32_t>(g[2]), 0x7F800001u);
    ASSERT_EQ(DAXOS_Set_32f(-0.0f, g, 3), 0);
    EXPECT_EQ(std::bit_cast<uint32_t>(g[1]), 0x80000000u);
    double d[2] = {-1.0, -1.0};
    // Overwriting -1.0 shows that Zero writes real zeros, whatever the buffer held before.
    ASSERT_EQ(DAXOS_Zero_64f(d, 2), 0);
    EXPECT_EQ(std::bit_cast<uint64_t>(d[1]), 0u);
    int64_t q[2];
    ASSERT_EQ(DAXOS_Set_64s(-1, q, 2), 0);
    EXPECT_EQ(static_cast<uint64_t>(q[1]), ~uint64_t(0));
    Daxo16sc c[5];
    ASSERT_EQ(DAXOS_Set_16sc(Daxo16sc{1, -2}, c, 5), 0);
    EXPECT_EQ(c[4].re, 1);
    EXPECT_EQ(c[4].im, -2);
}

// Move gives the memmove result for every overlap, in both directions.
template <class T>
void check_move(DaxoStatus (*move)(const T*, T*, int)) {
    // The buffer holds n + 80 = 180 elements with the source at 40. The destination lands between
    // 40 - 33 = 7 and 40 + 40 + 60 = 140, so it always stays inside the buffer.
    const int n = 100;
    for (int shift : {-33, -17, -16, -3, -1, 0, 1, 3, 15, 16, 17, 40}) {
        for (int len : {1, 5, 16, 17, 60}) {
            std::vector<T> a = random_elements<T>(n + 80, 7 + shift);
            std::vector<T> expect = a;
            const int from = 40, to = from + shift;
            // Staging the source through tmp reads every value before any is overwritten, which
            // matches memmove for overlapping ranges in either direction.
            std::vector<T> tmp(expect.begin() + from, expect.begin() + from + len);
            std::copy(tmp.begin(), tmp.end(), expect.begin() + to);
            ASSERT_EQ(move(a.data() + from, a.data() + to, len), 0);
            // The whole buffer is compared, so elements outside the destination must also be left
            // as they were.
            ASSERT_EQ(std::memcmp(a.data(), expect.data(), a.size() * sizeof(T)), 0) << shift << " " << len;
        }
    }
}

TEST(Movement, MoveHandlesEveryOverlap) {
    check_move(DAXOS_Move_8u);
    check_move(DAXOS_Move_16s);
    check_move(DAXOS_Move_32s);
    check_move(DAXOS_Move_32f);
    check_move(DAXOS_Move_64s);
    check_move(DAXOS_Move_64f);
    check_move(DAXOS_Move_16sc);
    check_move(DAXOS_Move_32sc);
    check_move(DAXOS_Move_64sc);
    check_move(DAXOS_Move_32fc);
    check_move(DAXOS_Move_64fc);
}

// A copy whose source and destination are the same array must leave every value as it was.
TEST(Movement, CopyOntoItselfKeepsValues) {
    std::vector<int32_t> v(37);
    std::iota(v.begin(), v.end(), -5);
    const auto before = v;
    ASSERT_EQ(DAXOS_Copy_32s(v.data(), v.data(), 37), 0);
    EXPECT_EQ(v, before);
}

// Flips: out of place, in place, and out of place with dst == src (the
// in-place result) against a reversed copy.
template <class T>
void check_flip(DaxoStatus (*flip)(const T*, T*, int), DaxoStatus (*flip_i)(T*, int)) {
    // Every length from 1 to 17 and those around 32, with 64 and 999 for long runs, so both
    // block-sized passes and the middle element of odd lengths are covered.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 25, 26, 27, 28, 29, 30, 31, 32, 33, 64, 999}) {
        SCOPED_TRACE(n);
        const auto src = random_elements<T>(n, 99 + n);
        std::vector<T> rev(src.rbegin(), src.rend());
        Guarded<T> dst(n);
        ASSERT_EQ(flip(src.data(), dst.data(), n), 0);
        EXPECT_EQ(std::memcmp(dst.data(), rev.data(), n * sizeof(T)), 0);
        EXPECT_TRUE(dst.guards_intact());
        // The in-place variant works on a guarded copy of the source, so stray writes past either
        // end would break the guards.
        Guarded<T> io(n);
        std::memcpy(io.data(), src.data(), n * sizeof(T));
        ASSERT_EQ(flip_i(io.data(), n), 0);
        EXPECT_EQ(std::memcmp(io.data(), rev.data(), n * sizeof(T)), 0);
        EXPECT_TRUE(io.guards_intact());
        Guarded<T> same(n);
        std::memcpy(same.data(), src.data(), n * sizeof(T));
        // Out of place with dst equal to src must give the same result as the in-place flip.
        ASSERT_EQ(flip(same.data(), same.data(), n), 0);
        EXPECT_EQ(std::memcmp(same.data(), rev.data(), n * sizeof(T)), 0) << "dst == src";
        EXPECT_TRUE(same.guards_intact());
    }
}

TEST(Flip, ReversesEveryLength) {
    check_flip(DAXOS_Flip_8u, DAXOS_Flip_8u_I);
    check_flip(DAXOS_Flip_16u, DAXOS_Flip_16u_I);
    check_flip(DAXOS_Flip_32f, DAXOS_Flip_32f_I);
    check_flip(DAXOS_Flip_64f, DAXOS_Flip_64f_I);
    check_flip(DAXOS_Flip_32fc, DAXOS_Flip_32fc_I);
    check_flip(DAXOS_Flip_64fc, DAXOS_Flip_64fc_I);
}

TEST(ReplaceNaN, OnlyNaNsOfAnyKindAreReplaced) {
    std::vector<uint32_t> bits = {0x3F800000u, 0x7FC00000u, 0x7F800000u, 0xFFC00000u, 0x80000000u,
                                  0x7F800001u, 0xFF800001u, 0x7FFFFFFFu, 0xFF800000u, 0x00000001u,
                                  0x7F7FFFFFu, 0xFFFFFFFFu};
    std::vector<float> v(bits.size());
    for (size_t i = 0; i < bits.size(); ++i) v[i] = std::bit_cast<float>(bits[i]);
    ASSERT_EQ(DAXOS_ReplaceNAN_32f_I(v.data(), static_cast<int>(v.size()), 0.0f), 0);
    for (size_t i = 0; i < bits.size(); ++i) {
        // With the sign bit cleared, a pattern is NaN exactly when it exceeds the infinity
        // pattern. For example, 0xFFC00000 masks to 0x7FC00000, which is greater, so it is
        // replaced. 0x7F800000 equals the infinity pattern, so that infinity is kept.
        const bool nan = (bits[i] & 0x7FFFFFFFu) > 0x7F800000u;
        EXPECT_EQ(std::bit_cast<uint32_t>(v[i]), nan ? 0u : bits[i]) << i;
    }
    std::vector<uint64_t> dbits = {0x7FF0000000000001ull, 0xFFF8000000000000ull, 0x7FF0000000000000ull,
                                   0x8000000000000000ull, 0x4000000000000000ull, 0x7FFFFFFFFFFFFFFFull,
                                   0xFFF0000000000000ull};
    std::vector<double> d(dbits.size());
    for (size_t i = 0; i < dbits.size(); ++i) d[i] = std::bit_cast<double>(dbits[i]);
    // The replacement -7.5 is checked by its bit pattern, so every replaced slot must hold exactly
    // those bits.
    ASSERT_EQ(DAXOS_ReplaceNAN_64f_I(d.data(), static_cast<int>(d.size()), -7.5), 0);
    for (size_t i = 0; i < dbits.size(); ++i) {
        const bool nan = (dbits[i] & 0x7FFFFFFFFFFFFFFFull) > 0x7FF0000000000000ull;
        EXPECT_EQ(std::bit_cast<uint64_t>(d[i]), nan ? std::bit_cast<uint64_t>(-7.5) : dbits[i]) << i;
    }
}

}  // namespace
