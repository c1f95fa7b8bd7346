// Work buffers of the element-wise functions that need scratch space.
//
// Every such buffer is taken through work_alloc(), one internal gate in front
// of the typed allocators, and held by a WorkBuffers guard that releases all
// of a call's buffers on every path, also when one of them could not be had.
// The gate lets white-box tests make the n-th allocation from now fail, so
// each allocating function can be driven through every failure path.
#pragma once

#include <cstdint>
#include <tuple>

#include "daxo_signal.h"

namespace daxo::sig {

// Arms the gate: the n-th work allocation from now fails (n >= 1); n = 0
// disarms it. Test use only; not thread-safe by design (tests run it alone).
void work_alloc_fail_at(int64_t n) noexcept;
// True when the gate refuses this allocation.
bool work_alloc_refused() noexcept;

namespace work_detail {
inline float* typed_alloc(float*, int len) noexcept { return DAXOS_Malloc_32f(len); }
inline double* typed_alloc(double*, int len) noexcept { return DAXOS_Malloc_64f(len); }
inline int16_t* typed_alloc(int16_t*, int len) noexcept { return DAXOS_Malloc_16s(len); }
inline uint8_t* typed_alloc(uint8_t*, int len) noexcept { return DAXOS_Malloc_8u(len); }
inline int32_t* typed_alloc(int32_t*, int len) noexcept { return DAXOS_Malloc_32s(len); }
}  // namespace work_detail

template <class T> T* work_alloc(int len) noexcept {
    if (work_alloc_refused()) return nullptr;
    return work_detail::typed_alloc(static_cast<T*>(nullptr), len);
}

// Buffers of one call, one per listed element type, each of len elements,
// allocated in order.
template <class... T> struct WorkBuffers {
    std::tuple<T*...> ptr;
    explicit WorkBuffers(int len) noexcept : ptr{work_alloc<T>(len)...} {}
    ~WorkBuffers() {
        std::apply([](auto*... p) { (DAXOS_Free(p), ...); }, ptr);
    }
    bool ok() const noexcept {
        return std::apply([](auto*... p) { return ((p != nullptr) && ...); }, ptr);
    }
    template <size_t I> auto get() const noexcept { return std::get<I>(ptr); }
    WorkBuffers(const WorkBuffers&) = delete;
    WorkBuffers& operator=(const WorkBuffers&) = delete;
};

}  // namespace daxo::sig
