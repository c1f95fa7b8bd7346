// Process-wide processor feature words.
#pragma once

#include <cstdint>

namespace daxo::core {

// Plain bit sets: the library attaches no behaviour to individual bits.
struct FeatureWords {
    uint64_t enabled;    // derived from current by narrow_features
    uint64_t supported;  // bits a caller may select; fixed after load
    uint64_t current;    // the selected bits
};

// The words of this process (starting at 2, 2, 2 until a load-time profile
// replaces them).
FeatureWords &feature_words();

// Selects the supported bits of `features`. Returns 0, or 201 (nothing
// supported requested) with the words unchanged. The enabled word keeps the
// highest of bits 1..3 that is selected (bit 0 when none is) together with
// bit 4.
inline int narrow_features(FeatureWords &w, uint64_t features)
{
    const uint64_t m = features & w.supported;
    if (m == 0) return 201;
    w.current = m;
    const uint64_t level = (m & 8u) ? 8u : (m & 4u) ? 4u : (m & 2u) ? 2u : 1u;
    w.enabled = level | (m & 16u);
    return 0;
}

} // namespace daxo::core
