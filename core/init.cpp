// Load-time set-up of the core library: the processor feature profile, and
// eight threads for every FFT plan made in this process afterwards.  Both
// FFT libraries are loaded (and set up) before this library, which needs
// them.  No thread is started here: the FFT pools make their workers when a
// plan first runs on them.
#include "daxo_core.h"
#include "zam_fft.h"
#include "core/feature_words.h"
#include "core/sysinfo.h"

namespace daxo::core::init_detail {

int32_t core_init_done = 0;

// Profile B when the processor has half-precision vector arithmetic and
// the complex-number instructions, else profile A.
void set_profile(FeatureWords &words, bool half_and_complex)
{
    if (half_and_complex) words.set(4, 7, 7);
    else words.set(2, 3, 3);
}

__attribute__((constructor)) void core_library_init()
{
    if (core_init_done != 0) return;
    const sysinfo::SystemView running_system{"", nullptr};
    set_profile(feature_words(), sysinfo::has_half_and_complex_arithmetic(running_system));
    zam_fftf_init_threads();
    zam_fftf_plan_with_nthreads(8);
    zam_fft_init_threads();
    zam_fft_plan_with_nthreads(8);
    core_init_done = 1;
}

} // namespace daxo::core::init_detail
