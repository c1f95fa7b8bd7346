// Typed aligned allocation and the status-text and version forwarders.
#include "daxo_signal.h"

#include <cstdint>

namespace {

// A count is accepted when 1 <= len and len * size stays below 2^31, the
// core allocator's byte-count range. The product is formed in 64 bits.
template <class T>
T* typed_malloc(int len) noexcept {
    constexpr int64_t max_bytes = INT32_MAX;
    if (len < 1) return nullptr;
    const int64_t bytes = static_cast<int64_t>(len) * static_cast<int64_t>(sizeof(T));
    if (bytes > max_bytes) return nullptr;
    return static_cast<T*>(DAXO_Malloc(static_cast<int>(bytes)));
}

}  // namespace

extern "C" {

uint8_t* DAXOS_Malloc_8u(int len) { return typed_malloc<uint8_t>(len); }
int8_t* DAXOS_Malloc_8s(int len) { return typed_malloc<int8_t>(len); }
uint16_t* DAXOS_Malloc_16u(int len) { return typed_malloc<uint16_t>(len); }
int16_t* DAXOS_Malloc_16s(int len) { return typed_malloc<int16_t>(len); }
Daxo8sc* DAXOS_Malloc_8sc(int len) { return typed_malloc<Daxo8sc>(len); }
uint32_t* DAXOS_Malloc_32u(int len) { return typed_malloc<uint32_t>(len); }
int32_t* DAXOS_Malloc_32s(int len) { return typed_malloc<int32_t>(len); }
float* DAXOS_Malloc_32f(int len) { return typed_malloc<float>(len); }
Daxo16sc* DAXOS_Malloc_16sc(int len) { return typed_malloc<Daxo16sc>(len); }
uint64_t* DAXOS_Malloc_64u(int len) { return typed_malloc<uint64_t>(len); }
int64_t* DAXOS_Malloc_64s(int len) { return typed_malloc<int64_t>(len); }
double* DAXOS_Malloc_64f(int len) { return typed_malloc<double>(len); }
Daxo32sc* DAXOS_Malloc_32sc(int len) { return typed_malloc<Daxo32sc>(len); }
Daxo32fc* DAXOS_Malloc_32fc(int len) { return typed_malloc<Daxo32fc>(len); }
Daxo64sc* DAXOS_Malloc_64sc(int len) { return typed_malloc<Daxo64sc>(len); }
Daxo64fc* DAXOS_Malloc_64fc(int len) { return typed_malloc<Daxo64fc>(len); }

// Releases blocks of the typed allocators and of DAXO_Malloc alike (they are
// the same kind of block) under the core's rule: NULL, and a pointer that
// does not carry the core allocator's stored-address mark, are ignored.
void DAXOS_Free(void* block) { DAXO_Free(block); }

const char* DAXOS_GetStatusString(DaxoStatus status) { return DAXO_GetStatusString(status); }

const DaxoLibraryVersion* DAXOS_GetLibVersion(void) { return DAXO_GetLibVersion(); }

}  // extern "C"
