// 64-byte aligned blocks: the C allocator's address is kept in the eight bytes
// just below the pointer handed out, so the block can be released again.
#include "daxo_core.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Extra bytes per request: 8 for the stored address and up to 63 to reach
// the next multiple of 64, plus one so that the block never ends exactly at
// the caller's last byte.
constexpr int64_t block_overhead = 72;
constexpr uintptr_t min_offset = 8;   // smallest distance raw -> p
constexpr uintptr_t max_offset = 71;  // largest distance raw -> p

} // namespace

extern "C" DAXO_API void *DAXO_AlignPtr(const void *ptr, int align)
{
    // align - 1 and -align are 32-bit quantities, sign-extended to the
    // address width (formed unsigned so that no value overflows).
    const int32_t add = static_cast<int32_t>(static_cast<uint32_t>(align) - 1u);
    const int32_t mask = static_cast<int32_t>(0u - static_cast<uint32_t>(align));
    const uintptr_t a = reinterpret_cast<uintptr_t>(ptr);
    const uintptr_t r = (a + static_cast<uintptr_t>(static_cast<intptr_t>(add)))
                      & static_cast<uintptr_t>(static_cast<intptr_t>(mask));
    return reinterpret_cast<void *>(r);
}

extern "C" DAXO_API void *DAXO_Malloc(int n)
{
    if (n <= 0) return nullptr;
    // The sum is formed in 64 bits: n + 72 would overflow int near 2^31.
    void *raw = std::malloc(static_cast<size_t>(static_cast<int64_t>(n) + block_overhead));
    if (raw == nullptr) return nullptr;
    // Only the address is handed on (the new bytes are not read).
    const uintptr_t first = reinterpret_cast<uintptr_t>(raw) + min_offset;
    void *p = DAXO_AlignPtr(reinterpret_cast<const void *>(first), 64);
    std::memcpy(static_cast<char *>(p) - sizeof(void *), &raw, sizeof(void *));
    return p;
}

extern "C" DAXO_API void DAXO_Free(void *p)
{
    if (p == nullptr) return;
    void *raw;
    std::memcpy(&raw, static_cast<const char *>(p) - sizeof(void *), sizeof(void *));
    const uintptr_t pa = reinterpret_cast<uintptr_t>(p);
    const uintptr_t ra = reinterpret_cast<uintptr_t>(raw);
    // Only a pointer that DAXO_Malloc could have produced is released; the
    // distance is taken without wrap-around, so a stored value above p (or
    // near the top of the address space) never qualifies.
    if (ra <= pa && pa - ra >= min_offset && pa - ra <= max_offset) std::free(raw);
}
