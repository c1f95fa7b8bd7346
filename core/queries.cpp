// Machine queries of the running system.
#include "daxo_core.h"
#include "core/sysinfo.h"

#include <pthread.h>
#include <unistd.h>

namespace {

namespace si = daxo::core::sysinfo;

si::QueryState query_state;
const si::SystemView running_system{"", &::sysconf};

// A child has only the thread that called fork, so a fill under way in
// another thread would leave the lock held there for good. Fork handlers
// take it before the fork (that fill finishes first) and release it in
// the parent and in the child; glibc drops them when the library is
// unloaded.
__attribute__((constructor)) void hold_fill_lock_across_fork()
{
    pthread_atfork([] { query_state.fill.lock(); }, [] { query_state.fill.unlock(); },
                   [] { query_state.fill.unlock(); });
}

} // namespace

extern "C" DAXO_API DaxoStatus DAXO_GetL2CacheSize(int32_t *size)
{
    return si::query_l2_size(query_state, running_system, size);
}

extern "C" DAXO_API DaxoStatus DAXO_GetMaxCacheSizeB(int32_t *size)
{
    return si::query_max_size(query_state, running_system, size);
}

extern "C" DAXO_API DaxoStatus DAXO_GetCacheParams(DaxoCacheParam **list)
{
    return si::query_cache_params(query_state, running_system, list);
}

extern "C" DAXO_API DaxoStatus DAXO_GetCpuFreqMhz(int32_t *mhz)
{
    return si::query_cpu_mhz(running_system, mhz);
}

extern "C" DAXO_API DaxoStatus DAXO_Init(void)
{
    // Warms the cached answers; the results themselves do not matter here.
    int32_t l2 = 0;
    int32_t largest = 0;
    DaxoCacheParam *list = nullptr;
    DAXO_GetL2CacheSize(&l2);
    DAXO_GetMaxCacheSizeB(&largest);
    DAXO_GetCacheParams(&list);
    return DAXO_STS_NO_ERR;
}
