// Human-readable texts of the status codes.
#include "daxo_core.h"

#include <cstdint>

namespace {

struct StatusText {
    int32_t code;
    const char *text;
};

// Ascending by code. Every value not listed here (including the named codes
// that have no text) answers the not-found text.
constexpr StatusText status_text_table[] = {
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
    // U+2264 LESS-THAN OR EQUAL TO, spelled as its UTF-8 bytes so that the
    // table does not depend on the source character set.
    {401, "Phase value is out of range, 0 \xE2\x89\xA4 phase < factor"},
    {405, "Indicates an error when the dataType value is not supported"},
    {406, "The algorithm type is not supported"},
    {407, "MR FIR sampling factor is less than or equal to zero"},
    {408, "Sampling phase parameter is negative, or greater than or equal to the sampling factor"},
    {409, "The window type is not supported"},
    {600, "Step value is not valid"},
};

constexpr const char *not_found_text = "Not Found This Error Description";

} // namespace

extern "C" DAXO_API const char *DAXO_GetStatusString(int code)
{
    for (const StatusText &row : status_text_table) {
        if (row.code == code) return row.text;
    }
    return not_found_text;
}
