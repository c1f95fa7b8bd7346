#include "daxo_core.h"
#include "core/feature_words.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using daxo::core::FeatureWords;
using daxo::core::narrow_features;

TEST(FeatureWords, NarrowingRule)
{
    struct Case {
        uint64_t supported;
        uint64_t request;
        int rc;
        uint64_t current;  // expected afterwards
        uint64_t enabled;
    };
    // Words start as {enabled 0xE0, supported, current 0xF0} so a refused
    // request visibly leaves them alone.
    const Case cases[] = {
        {7, 3, 0, 3, 2},
        {7, 1, 0, 1, 1},
        {7, 0x1F, 0, 7, 4},
        {7, 4, 0, 4, 4},
        {7, 0, 201, 0xF0, 0xE0},
        {7, 0x18, 201, 0xF0, 0xE0},   // nothing supported requested
        {0x1F, 0x18, 0, 0x18, 8 | 16},
        {0x1F, 0x10, 0, 0x10, 1 | 16},
        {0x1F, 0x0F, 0, 0x0F, 8},
        {0x1F, ~0ull, 0, 0x1F, 8 | 16},
        {2, 3, 0, 2, 2},
        {3, 1, 0, 1, 1},
    };
    for (const Case &c : cases) {
        FeatureWords w{0xE0, c.supported, 0xF0};
        EXPECT_EQ(narrow_features(w, c.request), c.rc) << c.supported << "/" << c.request;
        EXPECT_EQ(w.current, c.current) << c.supported << "/" << c.request;
        EXPECT_EQ(w.enabled, c.enabled) << c.supported << "/" << c.request;
        EXPECT_EQ(w.supported, c.supported);
    }
}

// The process words: whatever profile the library started with, bit 1 is
// selectable, bit 8 never is, and the enabled word follows the current one.
TEST(FeatureWords, ExportedGettersAndSetter)
{
    EXPECT_EQ(DAXO_GetCpuFeatures(nullptr), DAXO_STS_NULL_PTR_ERR);
    uint64_t before = 0;
    ASSERT_EQ(DAXO_GetCpuFeatures(&before), DAXO_STS_NO_ERR);
    const uint64_t enabled_before = DAXO_GetEnabledCpuFeatures();
    ASSERT_NE(before, 0u);

    for (uint64_t refused : {uint64_t{0}, uint64_t{0x100}}) {
        EXPECT_EQ(DAXO_SetCpuFeatures(refused), DAXO_STS_FEATURE_UNDEFINED_ERR);
        uint64_t now = 0;
        DAXO_GetCpuFeatures(&now);
        EXPECT_EQ(now, before);
        EXPECT_EQ(DAXO_GetEnabledCpuFeatures(), enabled_before);
    }

    ASSERT_EQ(DAXO_SetCpuFeatures(2 | 0x100), DAXO_STS_NO_ERR);
    uint64_t now = 0;
    DAXO_GetCpuFeatures(&now);
    EXPECT_EQ(now, 2u);
    EXPECT_EQ(DAXO_GetEnabledCpuFeatures(), 2u);

    // Selecting the original bits again restores both words.
    ASSERT_EQ(DAXO_SetCpuFeatures(before), DAXO_STS_NO_ERR);
    DAXO_GetCpuFeatures(&now);
    EXPECT_EQ(now, before);
    EXPECT_EQ(DAXO_GetEnabledCpuFeatures(), enabled_before);
}

} // namespace
