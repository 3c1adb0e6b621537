// How computed values are written: the output pattern ladder of the grid and
// the table file, and the second line of a warning.
#pragma once

#include <string>

#include <textconv/text_conversions.h>

namespace talvera {

// A 16-bit integer from a real: nearest, halves to the even neighbour; values
// beyond the 16-bit range saturate at its ends.
short RoundToInteger(double value);

// The pattern an output value is written with; with decimal limiting the
// pattern follows the value's size (m = |value x 0.01|, strict comparisons).
const char* OutputPattern(double value, bool limit_decimals);

// The same pattern, read once for all values.
const textconv::NumberPattern& OutputNumberPattern(double value, bool limit_decimals);

// A numeric output as the grid shows it: the value as NumberText reads it,
// laid out by its output pattern, with the user's decimal separator.
std::string OutputValueText(double value, bool limit_decimals);

// A model or data file version as the windows and the report show it: four
// decimals, with the user's decimal separator.
std::string VersionText(double version);

// The line under a warning's text: five blanks, the kind words, the values
// (with the user's decimal separator) and the operator.
std::string WarningDetailLine(int kind, double first_value, int relation, double second_value);

}  // namespace talvera
