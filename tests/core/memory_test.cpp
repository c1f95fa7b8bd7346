#include "daxo_core.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

uintptr_t addr(const void *p) { return reinterpret_cast<uintptr_t>(p); }

uintptr_t stored_below(const void *p)
{
    uintptr_t raw;
    std::memcpy(&raw, static_cast<const char *>(p) - 8, sizeof raw);
    return raw;
}

void store_below(void *p, uintptr_t raw) { std::memcpy(static_cast<char *>(p) - 8, &raw, sizeof raw); }

TEST(AlignPtr, RoundsUpToPowersOfTwo)
{
    struct Case {
        uintptr_t in;
        int align;
        uintptr_t want;
    };
    const Case cases[] = {
        {0x1000, 64, 0x1000},        // already aligned: unchanged
        {0x1001, 64, 0x1040},
        {0x103F, 64, 0x1040},
        {0x1041, 1, 0x1041},         // align 1 returns the pointer
        {0x1003, 4, 0x1004},
        {0xFFF, 4096, 0x1000},
        {0, 64, 0},
        // -align is sign-extended: the bits above 32 survive.
        {0x123456789, 1 << 30, 0x140000000},
        {0x123456789, INT_MIN, 0x180000000},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(addr(DAXO_AlignPtr(reinterpret_cast<const void *>(c.in), c.align)), c.want)
            << std::hex << c.in << " / " << std::dec << c.align;
    }
}

TEST(Malloc, RejectsEmptyAndNegativeSizes)
{
    for (int n : {0, -1, -5, INT_MIN}) EXPECT_EQ(DAXO_Malloc(n), nullptr) << n;
}

TEST(Malloc, AlignedBlockLayout)
{
    for (int n : {1, 7, 63, 64, 65, 1000, 4096, 100003}) {
        auto *p = static_cast<unsigned char *>(DAXO_Malloc(n));
        ASSERT_NE(p, nullptr) << n;
        EXPECT_EQ(addr(p) % 64, 0u) << n;
        const uintptr_t raw = stored_below(p);
        EXPECT_GE(addr(p) - raw, 8u) << n;
        EXPECT_LE(addr(p) - raw, 71u) << n;
        // The whole usable range belongs to the block (checked by the
        // sanitizer build).
        std::memset(p, 0x5A, static_cast<size_t>(n));
        EXPECT_EQ(p[n - 1], 0x5A);
        DAXO_Free(p);
    }
}

TEST(Malloc, SizeNearIntMaxDoesNotWrap)
{
    // n + 72 must be formed in 64 bits; a 32-bit sum would wrap.
    const int n = INT_MAX - 10;
    auto *p = static_cast<unsigned char *>(DAXO_Malloc(n));
    if (p == nullptr) GTEST_SKIP() << "no 2 GiB available";
    EXPECT_EQ(addr(p) % 64, 0u);
    p[0] = 1;
    p[n - 1] = 2;  // far past any wrapped size
    EXPECT_EQ(p[n - 1], 2);
    DAXO_Free(p);
}

TEST(Free, NullIsIgnored)
{
    DAXO_Free(nullptr);
}

// Hand-made blocks: a stored address outside 8..71 bytes below the pointer
// must never reach free() (which would abort on such an address, or report
// a double free when the block is freed again below).
TEST(Free, IgnoresStoredAddressOutsideWindow)
{
    auto *buf = static_cast<unsigned char *>(std::malloc(512));
    ASSERT_NE(buf, nullptr);
    unsigned char *p = buf + 256;
    const uintptr_t pa = addr(p);
    const uintptr_t stored[] = {
        pa, pa - 1, pa - 7,      // too close
        pa - 72, pa - 73, pa - 200, // too far
        pa + 8, pa + 64,         // above the pointer
        0, UINTPTR_MAX - 15,     // nonsense values near the ends of the address space
    };
    for (uintptr_t raw : stored) {
        store_below(p, raw);
        DAXO_Free(p);
        EXPECT_EQ(stored_below(p), raw);
    }
    // A real allocation whose start lies outside the window is not released
    // either: freeing it here must succeed.
    struct Fake {
        size_t pointer_offset;  // where the fake pointer lies in the allocation
        size_t stored_offset;   // the address stored below it
    };
    for (const Fake f : {Fake{8, 8}, Fake{8, 4}, Fake{72, 0}, Fake{100, 0}}) {
        auto *raw = static_cast<unsigned char *>(std::malloc(256));
        ASSERT_NE(raw, nullptr);
        store_below(raw + f.pointer_offset, addr(raw + f.stored_offset));
        DAXO_Free(raw + f.pointer_offset);
        std::free(raw);
    }
    std::free(buf);
}

TEST(Free, ReleasesEveryOffsetInsideWindow)
{
    // Blocks of 64 KiB stay out of the allocator's per-thread caches, so
    // the heap statistics show whether they went back. Under the sanitizer
    // the leak checker catches a block that was not released.
    constexpr size_t block = 65536;
    for (uintptr_t d = 8; d <= 71; ++d) {
#if !defined(__SANITIZE_ADDRESS__)
        const size_t before = mallinfo2().uordblks;
#endif
        auto *raw = static_cast<unsigned char *>(std::malloc(block));
        ASSERT_NE(raw, nullptr);
        unsigned char *p = raw + d;
        store_below(p, addr(raw));
        DAXO_Free(p);
#if !defined(__SANITIZE_ADDRESS__)
        EXPECT_LT(mallinfo2().uordblks, before + block / 2) << "offset " << d;
#endif
    }
}

} // namespace
