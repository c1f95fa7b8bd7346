/*
 * Holds the test gate's countdown: 0 means disarmed, otherwise each work allocation decrements it
 * and the one reaching 0 is refused.
 */
#include "signal/common/work_buffers.h"

namespace daxo::sig {

namespace work_detail {
int64_t g_fail_countdown = 0;
}

void work_alloc_fail_at(int64_t n) noexcept { work_detail::g_fail_countdown = n > 0 ? n : 0; }

bool work_alloc_refused() noexcept {
    if (work_detail::g_fail_countdown == 0) return false;
    return --work_detail::g_fail_countdown == 0;
}

}  // namespace daxo::sig
