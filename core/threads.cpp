// Threading interface of the core library. Nothing here creates a thread:
// loops run on the calling thread and the thread count is always one.
#include "daxo_core.h"

extern "C" DAXO_API DaxoStatus DAXO_ParallelFor(int count, void *context, DaxoParallelBody body)
{
    if (context == nullptr || body == nullptr) return DAXO_STS_NULL_PTR_ERR;
    // Every index runs, in order, even after a failure; the first failure
    // is the one reported.
    int result = 0;
    for (int index = 0; index < count; ++index) {
        const int r = body(index, context);
        if (result == 0) result = r;
    }
    return result;
}

extern "C" DAXO_API DaxoStatus DAXO_SetNumberThreads(int n)
{
    return n <= 0 ? DAXO_STS_SIZE_ERR : DAXO_STS_NO_ERR;
}

extern "C" DAXO_API DaxoStatus DAXO_GetNumberThreads(int32_t *n)
{
    if (n == nullptr) return DAXO_STS_NULL_PTR_ERR;
    *n = 1;
    return DAXO_STS_NO_ERR;
}

extern "C" DAXO_API DaxoStatus DAXO_GetThreadType(int32_t *type)
{
    if (type == nullptr) return DAXO_STS_NULL_PTR_ERR;
    *type = 1;
    return DAXO_STS_NO_ERR;
}

extern "C" DAXO_API DaxoStatus DAXO_GetThreadIdx(int32_t *idx)
{
    if (idx == nullptr) return DAXO_STS_NULL_PTR_ERR;
    *idx = 0;
    return DAXO_STS_NO_ERR;
}
