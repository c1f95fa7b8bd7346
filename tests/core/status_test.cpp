/*
 * Checks the library's status-text lookup against its own table of 29 code-and-text pairs. Each
 * listed code must give exactly its text. Every other code in a wide range, and the integer
 * extremes, must give one shared not-found string. Repeated calls for the same code must return
 * the same pointer.
 */
#include "daxo_core.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <string>

namespace {

// Compared by content here; later checks compare pointers to show there is only one such string.
const char *const kNotFound = "Not Found This Error Description";

// The 29 codes that have a text, written out independently of the library.
const std::map<int, std::string> &texts()
{
    static const std::map<int, std::string> t = {
        {0, "No Error"},
        {1, "Null Pointer Error"},
        {2, "Vector size <= 0 Error"},
        {3, "An attempt to divide by zero"},
        {5, "Invalid threshold bounds"},
        {6, "Negative value of the level in the threshold operation"},
        {7, "Incorrect argument/parameter of the function"},
        {17, "Invalid mask size"},
        {18, " Indicates an error when zcType has an invalid value"},
        {19, "Shift value is less than zero"},
        {20, "Scale bounds are out of range"},
        {200, "This system does not support this function"},
        {201, "This feature is not defined"},
        {202, "Overflow in the operation"},
        {203, "Underflow in the operation"},
        {301, "Zero value(s) of the argument in the function Ln"},
        {302, "Negative value(s) of the argument in the function Ln"},
        {303, "Singularity in the operation"},
        {304, "Argument is out of the function domain"},
        {306, "Indicates a warning when level and a vector element are equal to zero"},
        {307, "Even size of the Median Filter mask was replaced by the odd one"},
        {400, "Sampling factor is less than or equal to zero"},
        {401, "Phase value is out of range, 0 \u2264 phase < factor"},
        {405, "Indicates an error when the dataType value is not supported"},
        {406, "The algorithm type is not supported"},
        {407, "MR FIR sampling factor is less than or equal to zero"},
        {408, "Sampling phase parameter is negative, or greater than or equal to the sampling factor"},
        {409, "The window type is not supported"},
        {600, "Step value is not valid"},
    };
    return t;
}

TEST(StatusString, EveryTextIsExact)
{
    // Guards the table itself: a key written twice in the initializer would collapse into one
    // entry and leave fewer than 29.
    ASSERT_EQ(texts().size(), 29u);
    for (const auto &[code, text] : texts()) {
        EXPECT_STREQ(DAXO_GetStatusString(code), text.c_str()) << "code " << code;
    }
}

TEST(StatusString, SpecialBytes)
{
    EXPECT_EQ(DAXO_GetStatusString(18)[0], ' ');
    const char *t = DAXO_GetStatusString(401);
    const char *le = std::strstr(t, "0 ");
    ASSERT_NE(le, nullptr);
    EXPECT_EQ(static_cast<unsigned char>(le[2]), 0xE2);
    EXPECT_EQ(static_cast<unsigned char>(le[3]), 0x89);
    EXPECT_EQ(static_cast<unsigned char>(le[4]), 0xA4);
    EXPECT_EQ(std::strlen(t), std::strlen("Phase value is out of range, 0 X phase < factor") + 2);
}

TEST(StatusString, CodesWithoutTextGiveNotFound)
{
    // Named codes that have no text, negative and unassigned values.
    for (int code : {9, 10, 14, 15, 21, 22, 204, 300, 305, 308, 309, 402, 403, 404, 410, 411,
                     601, 602, 603, 604, 605, 606, 607, 608, 610, 611, 612, 624, 625, 626, 627,
                     628, -1, -200, 4, 8, 100000, INT_MIN, INT_MAX}) {
        EXPECT_STREQ(DAXO_GetStatusString(code), kNotFound) << "code " << code;
    }
    // Every other value in a wide range either has its own text or the
    // one shared not-found text.
    const char *nf = DAXO_GetStatusString(-1);
    // Codes that have their own text are skipped; every other value must give the very pointer
    // returned for -1.
    for (int code = -2000; code <= 2000; ++code) {
        if (texts().count(code)) continue;
        EXPECT_EQ(DAXO_GetStatusString(code), nf) << "code " << code;
    }
}

TEST(StatusString, SamePointerEveryCall)
{
    // Pointers, not contents, are compared, so each text must come from fixed storage rather than
    // a buffer made per call.
    for (int code : {0, 18, 401, 600, 9, -7}) {
        EXPECT_EQ(DAXO_GetStatusString(code), DAXO_GetStatusString(code));
    }
}

} // namespace
