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

// A number pattern read once, for callers that lay out many values by the
// same few patterns: PatternText(x, NumberPattern(p)) equals PatternText(x, p).
struct NumberPattern {
  constexpr explicit NumberPattern(std::string_view pattern) {
    std::size_t i = 0;
    for (; i < pattern.size() && pattern[i] != '.'; ++i) {
      if (pattern[i] == '0') ++min_integer_digits;
    }
    if (i == pattern.size()) return;
    has_point = true;
    for (++i; i < pattern.size(); ++i) {
      if (pattern[i] != '0' && pattern[i] != '#') continue;
      ++decimals;
      if (pattern[i] == '0') required_decimals = decimals;
      zero_below /= 10;
    }
  }

  std::size_t min_integer_digits = 0;
  std::size_t decimals = 0;           // digit places after the point
  std::size_t required_decimals = 0;  // up to the last "0" after the point
  bool has_point = false;
  // Magnitudes below this show as zero: 0.4 units of the last decimal place,
  // safely below the half whatever the rounding of this bound.
  double zero_below = 0.4;
};

std::string PatternText(double x, const NumberPattern& pattern);

// The most characters PatternText can give by this pattern: a sign, the
// integer digits (a double has at most 309; the pattern's "0"s may ask for
// more), the point and the decimals.
constexpr std::size_t PatternTextRoom(const NumberPattern& pattern) {
  constexpr std::size_t kMostIntegerDigits = 310;  // 309 and a carry
  const std::size_t integer = pattern.min_integer_digits > kMostIntegerDigits ? pattern.min_integer_digits
                                                                               : kMostIntegerDigits;
  return 1 + integer + 1 + pattern.decimals;
}

// Writes PatternText(x, pattern) at out, which has room for
// PatternTextRoom(pattern) characters, and returns the end of the text: for
// building long lines of many values in one buffer.
char* WritePatternText(char* out, double x, const NumberPattern& pattern);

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
// with a number. "12-" reads as 12, "-" and "." read as 0. A number beyond
// the range of a double ("1e400") reads as an infinity of its sign, never as
// a number it is not; one nearer zero than the smallest double ("1e-400")
// reads as the nearest double, a zero of its sign or a denormal.
double LeadingNumber(std::string_view text);

// Whether the whole text, less surrounding blanks, reads as a number: a
// number beyond the range of a double is none.
bool IsNumericText(std::string_view text);

// The text less its leading and trailing blanks (spaces only: a TAB is a
// field separator in the table file and must survive).
std::string Trimmed(std::string_view text);

// A fixed text of exactly n characters: shorter values padded with blanks on
// the right, longer ones cut.
std::string FixedText(std::string_view text, std::size_t n);

}  // namespace textconv
