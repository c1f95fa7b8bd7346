// The worker pool (see pool.h).
//
// Hand-over protocol, one word per worker: the spawner fills the task and
// stores kPosted (release); the worker sees it (acquire), runs the task and
// stores kIdle (release); the joining spawner sees that (acquire) and puts
// the worker back on the free list.  kExit stops an idle worker.  Every
// store is followed by a notify, and every waiter ends in a blocking wait,
// so the spin limit (which follows the current thread count) can change
// at any time without stranding anybody.
//
// Workers are joinable: cleanup and the library's destructor join each
// worker they stop, so nothing of the library runs on a stopped worker once
// they return (the library may then be unloaded).  Busy workers are left
// alone; stopping the pool while one of its spawns runs is the caller's
// error.
//
// Fork: a child process has only the thread that called fork, so the
// workers on the free list have no thread there.  Fork handlers hold both
// pool locks across the fork (a child never inherits a lock taken by a
// thread it does not have), and the child sets its free list aside: it
// starts with no worker, keeps the thread count and the prepared state, and
// makes fresh workers at its first spawn.  The parent's pool is untouched.
#include "fft/pool.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

#include "fft/plan.h"
#include "platform/fpcr.h"

namespace pool_detail {

constexpr int64_t kMaxThreads = 512;
constexpr int64_t kSpinThreads = 48;  // thread counts that spin before blocking
constexpr int kSpinRounds = 1 << 14;

enum : uint32_t { kIdle = 0, kPosted = 1, kExit = 2 };

struct PoolWorker {
    std::atomic<uint32_t> state{kIdle};
    PoolTaskFn fn = nullptr;
    PoolTask task{};
    uint64_t fp_control = 0;  // the spawner's floating-point control word
    PoolWorker* next_free = nullptr;
    pthread_t thread{};
};

std::atomic<int64_t> thread_count{1};
std::atomic<bool> ready{false};
std::mutex setup_mutex;  // prepare and stop
std::mutex free_mutex;   // the free list
PoolWorker* free_list = nullptr;

void* (*allocate_worker)(size_t bytes) = std::malloc;
int (*start_thread)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) = pthread_create;

// Waits until `word` no longer holds `value` and returns what it holds.
uint32_t wait_while(std::atomic<uint32_t>& word, uint32_t value)
{
    if (thread_count.load(std::memory_order_relaxed) <= kSpinThreads)
        for (int i = 0; i < kSpinRounds; ++i) {
            const uint32_t v = word.load(std::memory_order_acquire);
            if (v != value)
                return v;
        }
    for (;;) {
        const uint32_t v = word.load(std::memory_order_acquire);
        if (v != value)
            return v;
        word.wait(value, std::memory_order_acquire);
    }
}

void publish(std::atomic<uint32_t>& word, uint32_t value)
{
    word.store(value, std::memory_order_release);
    word.notify_all();
}

void* worker_main(void* arg)
{
    auto* w = static_cast<PoolWorker*>(arg);
    namespace fp = daxo::simd;
    while (wait_while(w->state, kIdle) == kPosted) {
        const uint64_t own = fp::get_fp_control();
        fp::set_fp_control(w->fp_control);
        w->fn(&w->task);
        fp::set_fp_control(own);
        publish(w->state, kIdle);
    }
    return nullptr;
}

PoolWorker* pop_idle()
{
    std::lock_guard<std::mutex> g(free_mutex);
    PoolWorker* w = free_list;
    if (w)
        free_list = w->next_free;
    return w;
}

void push_idle(PoolWorker* w)
{
    std::lock_guard<std::mutex> g(free_mutex);
    w->next_free = free_list;
    free_list = w;
}

PoolWorker* make_worker()
{
    void* memory = allocate_worker(sizeof(PoolWorker));
    if (!memory)
        return nullptr;
    auto* w = new (memory) PoolWorker;
    pthread_attr_t attr;
    int rc = pthread_attr_init(&attr);
    if (rc == 0) {
        pthread_attr_setscope(&attr, PTHREAD_SCOPE_SYSTEM);
        rc = start_thread(&w->thread, &attr, worker_main, w);
        pthread_attr_destroy(&attr);
    }
    if (rc != 0) {
        w->~PoolWorker();
        std::free(memory);
        return nullptr;
    }
    return w;
}

// Stops every idle worker, waiting for each thread to end.
void stop_idle_workers()
{
    PoolWorker* list;
    {
        std::lock_guard<std::mutex> g(free_mutex);
        list = free_list;
        free_list = nullptr;
    }
    while (list) {
        PoolWorker* w = list;
        list = w->next_free;
        publish(w->state, kExit);
        pthread_join(w->thread, nullptr);
        w->~PoolWorker();
        std::free(w);
    }
}

uint64_t idle_workers()
{
    std::lock_guard<std::mutex> g(free_mutex);
    uint64_t n = 0;
    for (PoolWorker* w = free_list; w; w = w->next_free)
        ++n;
    return n;
}

// Records of the workers the parent process had when it forked: their
// threads do not exist in this process, so they are never posted, stopped
// or joined.  They stay allocated (reachable from here): freeing them would
// touch words the parent's threads last wrote with no ordering this process
// can establish, and a child inherits at most the parent's idle workers.
PoolWorker* forked_away = nullptr;

// Taken in the order every other path takes them: setup, then free list.
void lock_for_fork()
{
    setup_mutex.lock();
    free_mutex.lock();
}

void unlock_in_parent()
{
    free_mutex.unlock();
    setup_mutex.unlock();
}

void reset_in_child()
{
    PoolWorker** tail = &forked_away;
    while (*tail)
        tail = &(*tail)->next_free;
    *tail = free_list;
    free_list = nullptr;
    free_mutex.unlock();
    setup_mutex.unlock();
}

// Once per library, when it is loaded (glibc drops the handlers again when
// the library is unloaded).
__attribute__((constructor)) void register_fork_handlers()
{
    pthread_atfork(lock_for_fork, unlock_in_parent, reset_in_child);
}

// Unloading the library (or leaving the process) stops the idle workers.
__attribute__((destructor)) void stop_pool_at_unload()
{
    std::lock_guard<std::mutex> g(setup_mutex);
    stop_idle_workers();
}

}  // namespace pool_detail


int64_t get_nthreads()
{
    return pool_detail::thread_count.load(std::memory_order_relaxed);
}

int pool_init()
{
    if (pool_detail::ready.load(std::memory_order_acquire))
        return 1;
    std::lock_guard<std::mutex> g(pool_detail::setup_mutex);
    pool_detail::ready.store(true, std::memory_order_release);
    return 1;
}

int pool_cleanup()
{
    std::lock_guard<std::mutex> g(pool_detail::setup_mutex);
    if (!pool_detail::ready.load(std::memory_order_relaxed))
        return 0;
    pool_detail::stop_idle_workers();
    pool_detail::ready.store(false, std::memory_order_release);
    return 0;
}

bool pool_ready()
{
    return pool_detail::ready.load(std::memory_order_acquire);
}

void pool_set_nthreads(int n)
{
    if (!pool_ready())
        pool_init();
    const int64_t clamped = n < 1 ? 1 : n > pool_detail::kMaxThreads ? pool_detail::kMaxThreads : n;
    pool_detail::thread_count.store(clamped, std::memory_order_relaxed);
}

void pool_spawn(uint64_t total, uint64_t nthreads, uint64_t granularity, PoolTaskFn fn,
                void* data)
{
    if (total == 0)
        return;
    if (!pool_ready())
        pool_init();
    const uint64_t threads =
        nthreads < 1 ? 1 : nthreads > uint64_t(pool_detail::kMaxThreads) ? uint64_t(pool_detail::kMaxThreads) : nthreads;
    const uint64_t per = (total + threads - 1) / threads;
    const uint64_t chunk = (per + granularity - 1) / granularity * granularity;
    const uint64_t tasks = (total + chunk - 1) / chunk;

    pool_detail::PoolWorker* posted[pool_detail::kMaxThreads - 1];
    uint64_t left_over[pool_detail::kMaxThreads - 1];
    uint64_t posted_count = 0, left_count = 0;
    const uint64_t fp_control = daxo::simd::get_fp_control();
    for (uint64_t i = 0; i + 1 < tasks; ++i) {
        pool_detail::PoolWorker* w = pool_detail::pop_idle();
        if (!w)
            w = pool_detail::make_worker();
        if (!w) {
            left_over[left_count++] = i;  // no worker: the caller runs it
            continue;
        }
        w->fn = fn;
        w->task = {chunk, i, data};
        w->fp_control = fp_control;
        pool_detail::publish(w->state, pool_detail::kPosted);
        posted[posted_count++] = w;
    }
    PoolTask own = {chunk, tasks - 1, data};
    fn(&own);
    for (uint64_t k = 0; k < left_count; ++k) {
        PoolTask t = {chunk, left_over[k], data};
        fn(&t);
    }
    for (uint64_t k = 0; k < posted_count; ++k) {
        pool_detail::wait_while(posted[k]->state, pool_detail::kPosted);
        pool_detail::push_idle(posted[k]);
    }
}
