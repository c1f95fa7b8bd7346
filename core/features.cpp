// Processor feature words.
#include "daxo_core.h"
#include "core/feature_words.h"

namespace daxo::core {

FeatureWords &feature_words()
{
    // A function-local static, so the words are built on first use, even when a load-time
    // constructor asks first; they hold 2, 2, 2 until a profile replaces them.
    static FeatureWords words{2, 2, 2};
    return words;
}

} // namespace daxo::core

using daxo::core::feature_words;

extern "C" DAXO_API uint64_t DAXO_GetEnabledCpuFeatures(void)
{
    return feature_words().enabled.load(std::memory_order_relaxed);
}

extern "C" DAXO_API DaxoStatus DAXO_SetCpuFeatures(uint64_t features)
{
    // For example, features 0x1F with supported 3 selects 3 and enables 2.
    return daxo::core::narrow_features(feature_words(), features);
}

extern "C" DAXO_API DaxoStatus DAXO_GetCpuFeatures(uint64_t *features)
{
    if (features == nullptr) return DAXO_STS_NULL_PTR_ERR;
    *features = feature_words().current.load(std::memory_order_relaxed);
    return DAXO_STS_NO_ERR;
}
