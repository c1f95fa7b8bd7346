// Direct processor controls: the tick counter and the calling thread's
// flush-to-zero mode.
#include "daxo_core.h"
#include "platform/counter.h"
#include "platform/fpcr.h"

extern "C" DAXO_API uint64_t DAXO_GetCpuClock(void)
{
    return daxo::simd::read_virtual_counter();
}

extern "C" DAXO_API DaxoStatus DAXO_SetDenormAreZeros(int value)
{
    // Only the flush bits of the thread's control register change.
    daxo::simd::set_flush_to_zero(value != 0);
    return DAXO_STS_NO_ERR;
}
