// Number and text conversions shared by the desktop program, the workbook
// library and the calculators program. Every function here is independent of
// the process locale: the point is the decimal separator, month names and
// day-half designators are the classic ones, and rounding is done in decimal.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace textconv {

// A real number as plain text: at most 15 significant digits, no trailing
// zeros and no trailing point ("-9999.99", "0.5", "250"). Exponent form
// ("1E+20", "1E-20") where the plain form would need more than 15 digits
// before the point or more than 15 zeros after it.
std::string NumberText(double x);

// NumberText with a blank in place of a minus sign when x is not negative,
// and without the 0 before the point when |x| < 1: " 3010", "-2", " .5", "-.25".
std::string SignedNumberText(double x);

// A number laid out by a pattern of "0" (digit always shown), "#" (digit shown
// only when significant) and "." (the point). The integer part always shows
// all its digits; the value is rounded at the pattern's last decimal place,
// halves away from zero, on the value's 15-significant-digit decimal form
// (so 2.675 with "0.00" gives "2.68", though its binary value is below). A
// value that rounds to zero shows no minus sign. A
// pattern whose decimals are all "#" keeps its point when no decimal digit is
// left: "0.#####" shows 25 as "25.".
std::string PatternText(double x, std::string_view pattern);

// A date and time laid out by a pattern made of these fields and literal
// characters between them: "yyyy" four-digit year, "mmm" abbreviated month
// name ("Jan" .. "Dec"), "mm" month (or minutes right after "hh" or "h"),
// "m" month without leading zero (minutes after an hour field), "dd"/"d" day,
// "hh"/"h" hour (00-23, or 01-12 when the pattern holds "AMPM"), "nn" minutes,
// "ss" seconds, "AMPM" the designator "AM" or "PM". Examples: "hhmmss",
// "mmm d yyyy", "hh:mm:ss AMPM".
std::string PatternText(const std::tm& when, std::string_view pattern);

// The number written at the start of a text (leading blanks skipped; digits
// with an optional sign, point and exponent); 0 when the text does not start
// with a number. "12-" reads as 12, "-" and "." read as 0, and so does a
// number beyond the range of a double.
double LeadingNumber(std::string_view text);

// Whether the whole text, less surrounding blanks, reads as a number.
bool IsNumericText(std::string_view text);

// The text less its leading and trailing blanks (spaces only: a TAB is a
// field separator in the table file and must survive).
std::string Trimmed(std::string_view text);

// A fixed text of exactly n characters: shorter values padded with blanks on
// the right, longer ones cut.
std::string FixedText(std::string_view text, std::size_t n);

}  // namespace textconv
