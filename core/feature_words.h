// Process-wide processor feature words.
#pragma once

#include <atomic>
#include <cstdint>

namespace daxo::core {

// Plain bit sets: the library attaches no behaviour to individual bits.
// Each word is atomic, since a caller may narrow them while other threads
// read them; a reader may see the old or the new value of each word.
struct FeatureWords {
    std::atomic<uint64_t> enabled;    // derived from current by narrow_features
    std::atomic<uint64_t> supported;  // bits a caller may select; fixed after load
    std::atomic<uint64_t> current;    // the selected bits

    void set(uint64_t e, uint64_t s, uint64_t c)
    {
        enabled.store(e, std::memory_order_relaxed);
        supported.store(s, std::memory_order_relaxed);
        current.store(c, std::memory_order_relaxed);
    }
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
    const uint64_t m = features & w.supported.load(std::memory_order_relaxed);
    if (m == 0) return 201;
    w.current.store(m, std::memory_order_relaxed);
    const uint64_t level = (m & 8u) ? 8u : (m & 4u) ? 4u : (m & 2u) ? 2u : 1u;
    w.enabled.store(level | (m & 16u), std::memory_order_relaxed);
    return 0;
}

} // namespace daxo::core
