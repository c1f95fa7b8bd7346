// The library's worker pool and its thread count.
//
// pool_spawn cuts `total` items into at most 512 contiguous chunks, runs all
// but the last on pooled worker threads and the last on the calling thread,
// and returns when every chunk is done.  Workers are made when no idle one
// exists and kept for reuse.  A waiter (an idle worker, or a spawner joining
// its tasks) spins a short bounded time when the thread count is 48 or less
// and then blocks, so an idle pool uses no processor.  Tasks run under the
// spawner's flush-to-zero and rounding mode.  A child process made by fork
// starts with no worker (the parent's threads are not in it), the parent's
// thread count and prepared state, and makes workers at its first spawn.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <cstdint>

// The argument of a task: it handles items index * chunk up to
// (index + 1) * chunk - 1, clipped to the real number of items, which it
// learns from its context.
struct PoolTask {
    uint64_t chunk;
    uint64_t index;
    void* data;
};
using PoolTaskFn = void (*)(PoolTask* task);

// Prepares the pool (no thread is started); always 1.
int pool_init();
// Stops and frees the idle workers and returns the pool to its unprepared
// state; always 0.  The thread count keeps its value.
int pool_cleanup();
bool pool_ready();
// Sets the thread count plans copy from now on, clamped to 1..512, and
// prepares the pool when needed.
void pool_set_nthreads(int n);

// Runs fn over `total` items (nothing when total is 0).  granularity is a
// power of two; chunks are multiples of it.  A spawn on an unprepared pool
// prepares it; a worker that cannot be made leaves its task to the caller.
void pool_spawn(uint64_t total, uint64_t nthreads, uint64_t granularity, PoolTaskFn fn,
                void* data);

namespace pool_detail {
// Hooks for tests: how worker records are allocated and threads started.
extern void* (*allocate_worker)(size_t bytes);
extern int (*start_thread)(pthread_t* thread, const pthread_attr_t* attr,
                           void* (*start)(void*), void* arg);
// The number of idle workers on the free list.
uint64_t idle_workers();
}  // namespace pool_detail
