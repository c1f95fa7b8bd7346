/*
 * Checks that DAXO_GetLibVersion returns one non-null record, the same pointer on each call,
 * holding fixed numbers and date text. Also checks that DAXO_GetProductVersion rejects a null
 * record and otherwise writes only each field's text and terminator.
 */
#include "daxo_core.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(LibVersion, StaticRecord)
{
    const DaxoLibraryVersion *v = DAXO_GetLibVersion();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v, DAXO_GetLibVersion());
    EXPECT_EQ(v->major, 2);
    EXPECT_EQ(v->minor, 0);
    EXPECT_EQ(v->patch, 0);
    EXPECT_EQ(v->build, 0);
    EXPECT_STREQ(v->build_date, "2022.11.03");
}

TEST(ProductVersion, NullRecord)
{
    EXPECT_EQ(DAXO_GetProductVersion(nullptr), DAXO_STS_NULL_PTR_ERR);
}

TEST(ProductVersion, FillsEachFieldAndKeepsTheRest)
{
    DaxoProductVersion rec;
    // Prefilling every byte with 'X' makes each written byte detectable, so the inner loop can
    // show that nothing past a terminator was touched, up to byte 99 of each field.
    std::memset(&rec, 'X', sizeof rec);
    ASSERT_EQ(DAXO_GetProductVersion(&rec), DAXO_STS_NO_ERR);
    struct Field {
        const char *got;
        const char *want;
    };
    const Field fields[] = {
        {rec.product_name, "Velmora Sorvanta"}, {rec.product_release, "23.0.RC2"},
        {rec.component_name, "Sorvanta-daxo"},  {rec.component_version, "2.0.0"},
        {rec.compiler, "gcc"},                  {rec.package_name, "sorvanta-daxo"},
        {rec.package_version, "2.0.0"},
    };
    for (const Field &f : fields) {
        EXPECT_STREQ(f.got, f.want);
        // Text and terminator are written, the bytes behind stay as they were.
        for (size_t i = std::strlen(f.want) + 1; i < 100; ++i) {
            ASSERT_EQ(f.got[i], 'X') << f.want << " byte " << i;
        }
    }
}

} // namespace
