// Typed allocation, release, status text and version forwarding.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "daxo_signal.h"

namespace {

struct AllocCase {
    const char* name;
    void* (*alloc)(int);
    int64_t size;  // element size in bytes
};

template <class T, T* (*F)(int)>
void* erase(int n) { return F(n); }

const AllocCase kAllocators[] = {
    {"8u", erase<uint8_t, DAXOS_Malloc_8u>, 1},     {"8s", erase<int8_t, DAXOS_Malloc_8s>, 1},
    {"16u", erase<uint16_t, DAXOS_Malloc_16u>, 2},  {"16s", erase<int16_t, DAXOS_Malloc_16s>, 2},
    {"8sc", erase<Daxo8sc, DAXOS_Malloc_8sc>, 2},   {"32u", erase<uint32_t, DAXOS_Malloc_32u>, 4},
    {"32s", erase<int32_t, DAXOS_Malloc_32s>, 4},   {"32f", erase<float, DAXOS_Malloc_32f>, 4},
    {"16sc", erase<Daxo16sc, DAXOS_Malloc_16sc>, 4}, {"64u", erase<uint64_t, DAXOS_Malloc_64u>, 8},
    {"64s", erase<int64_t, DAXOS_Malloc_64s>, 8},   {"64f", erase<double, DAXOS_Malloc_64f>, 8},
    {"32sc", erase<Daxo32sc, DAXOS_Malloc_32sc>, 8}, {"32fc", erase<Daxo32fc, DAXOS_Malloc_32fc>, 8},
    {"64sc", erase<Daxo64sc, DAXOS_Malloc_64sc>, 16}, {"64fc", erase<Daxo64fc, DAXOS_Malloc_64fc>, 16},
};

TEST(Alloc, RejectsCountsOutsideTheByteRange) {
    for (const auto& c : kAllocators) {
        SCOPED_TRACE(c.name);
        const int64_t largest = INT32_MAX / c.size;
        EXPECT_EQ(c.alloc(0), nullptr);
        EXPECT_EQ(c.alloc(-5), nullptr);
        EXPECT_EQ(c.alloc(INT32_MIN), nullptr);
        if (largest < INT32_MAX) {
            // One element more would make the byte count reach 2^31; a count
            // whose 32-bit product wraps to a small positive value is refused too.
            EXPECT_EQ(c.alloc(static_cast<int>(largest + 1)), nullptr);
            EXPECT_EQ(c.alloc(INT32_MAX), nullptr);
            const int64_t wraps = ((int64_t(1) << 32) + 64) / c.size;  // product mod 2^32 == 64
            if (wraps <= INT32_MAX) {
                EXPECT_EQ(c.alloc(static_cast<int>(wraps)), nullptr);
            }
        }
    }
}

TEST(Alloc, BlocksAreAlignedWritableAndReleasable) {
    for (const auto& c : kAllocators) {
        SCOPED_TRACE(c.name);
        for (int n : {1, 3, 64, 1000}) {
            void* p = c.alloc(n);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
            std::memset(p, 0x5A, static_cast<size_t>(n * c.size));  // the whole block is usable
            if (n == 3)
                DAXO_Free(p);  // the core's release accepts the typed blocks
            else
                DAXOS_Free(p);
        }
    }
    DAXOS_Free(nullptr);
    DAXOS_Free(DAXO_Malloc(100));  // and the typed release accepts the core's blocks
}

// A pointer without the core's mark below it is left alone (the word below
// it here is zero, far from the pointer).
TEST(Alloc, ForeignPointersAreIgnored) {
    std::vector<uint64_t> words(8, 0);
    DAXOS_Free(&words[4]);
    EXPECT_EQ(words[3], 0u);
}

// The largest count is accepted: the request reaches the core allocator,
// which either provides the bytes or fails as a direct request of the same
// size does.
TEST(Alloc, LargestCountIsForwarded) {
    void* p = DAXOS_Malloc_64fc(134217727);
    if (p == nullptr) {
        void* q = DAXO_Malloc(134217727 * 16);
        EXPECT_EQ(q, nullptr);
        DAXO_Free(q);
    }
    DAXOS_Free(p);
}

TEST(Forwarders, StatusTextAndVersionComeFromTheCore) {
    EXPECT_STREQ(DAXOS_GetStatusString(DAXO_STS_SCALE_RANGE_ERR), "Scale bounds are out of range");
    EXPECT_STREQ(DAXOS_GetStatusString(DAXO_STS_DIV_BY_ZERO_WARN), "Not Found This Error Description");
    for (int code : {0, 1, 2, 7, 402, -1, 12345}) EXPECT_EQ(DAXOS_GetStatusString(code), DAXO_GetStatusString(code));
    const DaxoLibraryVersion* v = DAXOS_GetLibVersion();
    EXPECT_EQ(v, DAXO_GetLibVersion());
    EXPECT_EQ(v, DAXOS_GetLibVersion());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->major, 2);
    EXPECT_EQ(v->minor, 0);
}

}  // namespace
