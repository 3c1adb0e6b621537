// Number patterns laid out by the fast routes (whole numbers, values shown as
// zero, exact scaling, extended precision for large values) against a plain
// reference: the 15-significant-digit form that std::to_chars gives, rounded
// at the pattern's last decimal place in decimal text, halves away from zero.
#include "textconv/text_conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using textconv::NumberPattern;
using textconv::PatternText;

// What Reference() needs to know of a pattern. required_decimals is the place of the last '0'
// after the point, not a count of zeros.
struct ReferencePattern {
  int min_integer_digits = 0;
  int decimals = 0;
  int required_decimals = 0;
  bool has_point = false;
};

// Splits the pattern at its point and counts on each side: "######0.0##" gives one integer digit,
// three decimals, one of them required. Without a point the whole text is the integer part and the
// decimals stay 0.
ReferencePattern ReadPattern(const std::string& pattern) {
  ReferencePattern p;
  const auto point = pattern.find('.');
  for (char c : pattern.substr(0, point)) p.min_integer_digits += c == '0' ? 1 : 0;
  if (point == std::string::npos) return p;
  p.has_point = true;
  for (char c : pattern.substr(point + 1)) {
    if (c != '0' && c != '#') continue;
    ++p.decimals;
    if (c == '0') p.required_decimals = p.decimals;
  }
  return p;
}

// Works on decimal text throughout, so no binary rounding enters after the 15-digit conversion.
// For 2.675 and "0.00" the digits are 267500000000000, the integer "2" and the fraction
// "67500000000000"; the '5' in third place rounds it to "2.68". x must be finite, since the text
// of an infinity or a NaN has no exponent to split at.
std::string Reference(double x, const std::string& pattern_text) {
  const ReferencePattern p = ReadPattern(pattern_text);
  char text[64];
  // Fourteen places after the point plus the one digit before it make 15 significant digits. The
  // sign is left out here and decided after rounding.
  const std::string scientific(
      text, std::to_chars(text, text + sizeof text, std::fabs(x), std::chars_format::scientific, 14).ptr);
  const auto e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e)) {
    if (c != '.') digits += c;
  }
  // Adding 1 turns the scientific exponent into the number of digits before the point: 12.5 is
  // 1.25e+01 and gives 2, 0.05 is 5e-02 and gives -1, which puts one zero ahead of its digits in
  // the fraction.
  const int exponent = std::atoi(scientific.c_str() + e + 1) + 1;
  // Integer and fraction digit strings of the 15-digit form.
  std::string integer = exponent > 0 ? digits.substr(0, static_cast<std::size_t>(std::min(exponent, 15))) : "0";
  // Places beyond the 15 known digits are zeros: 1e20 has 21 integer digits, so six are appended.
  if (exponent > 15) integer.append(static_cast<std::size_t>(exponent - 15), '0');
  std::string fraction = exponent > 0 ? (exponent < 15 ? digits.substr(static_cast<std::size_t>(exponent)) : "")
                                      : std::string(static_cast<std::size_t>(-exponent), '0') + digits;
  // Rounded at the pattern's last place, halves away from zero.
  const auto decimals = static_cast<std::size_t>(p.decimals);
  // Must be read before the resize below cuts the deciding digit off. A fraction no longer than
  // the pattern's decimals has nothing to round.
  bool up = fraction.size() > decimals && fraction[decimals] >= '5';
  fraction.resize(decimals, '0');
  // Carries leftward for as long as it meets nines: 9.9996 at two decimals turns "99" into "00"
  // and leaves the carry to the integer digits.
  for (auto it = fraction.rbegin(); up && it != fraction.rend(); ++it) {
    up = *it == '9';
    *it = up ? '0' : static_cast<char>(*it + 1);
  }
  for (auto it = integer.rbegin(); up && it != integer.rend(); ++it) {
    up = *it == '9';
    *it = up ? '0' : static_cast<char>(*it + 1);
  }
  // A carry out of the first digit needs a new one: "9" has become "0" and now reads "10".
  if (up) integer.insert(integer.begin(), '1');
  // Judged on the rounded digits, so that -0.0001 at two decimals loses its minus sign.
  const bool shown_as_zero = integer.find_first_not_of('0') == std::string::npos &&
                             fraction.find_first_not_of('0') == std::string::npos;
  // For an integer part of zeros alone the search finds nothing and the whole string goes. The
  // padding below then restores as many zeros as the pattern asks for: one for "0.0", none for
  // "#.#".
  integer.erase(0, integer.find_first_not_of('0'));
  if (static_cast<int>(integer.size()) < p.min_integer_digits)
    integer.insert(0, static_cast<std::size_t>(p.min_integer_digits) - integer.size(), '0');
  while (static_cast<int>(fraction.size()) > p.required_decimals && fraction.back() == '0') fraction.pop_back();
  std::string out = x < 0 && !shown_as_zero ? "-" : "";
  out += integer;
  // The point stays even when all optional decimals were dropped, so 25 under "0.#####" is "25.";
  // a pattern such as "0.", with no decimals, writes no point.
  if (p.has_point && p.decimals > 0) out += "." + fraction;
  return out;
}

// The patterns of the desktop program, the workbook and the calculators,
// and a few that reach the routes' limits.
const char* const kPatterns[] = {
    "######0.0######", "######0",      "######0.0",  "######0.0#", "######0.0##", "######0.0###",
    "######0.0####",   "######0.0#####", "0.0000",   "0.#####",    "0.0#####",    "0.00",
    "0",               "00",           "#.#",        "#",          "0.",          "000000000000000000000000000.0",
    "0.000000000000000000", "0.0000000000000000000", "#.#########################",
};

// Edge values followed by 5000 rounds of random ones. The fixed seed lets a failing value come up
// again on the next run.
std::vector<double> Values() {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                2.5,
                                -2.5,
                                0.35,
                                2.675,
                                9.9996,
                                999999999999999.0,
                                999999999999999.5,
                                1e15,
                                9007199254740992.0,
                                1e-4,
                                1e14,
                                std::nextafter(1e14, 0.0),
                                std::nextafter(1e-4, 0.0),
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                -9999.99};
  std::mt19937_64 random(20261212);
  const auto draw = [&](std::uint64_t n) { return static_cast<std::int64_t>(random() % n); };
  for (int i = 0; i < 5000; ++i) {
    double bits_value = 0;
    const std::uint64_t bits = random();
    std::memcpy(&bits_value, &bits, sizeof bits);
    // Arbitrary bits can spell an infinity or a NaN, which Reference() cannot lay out.
    if (std::isfinite(bits_value)) values.push_back(bits_value);
    values.push_back(static_cast<double>(draw(2000001) - 1000000) / std::pow(10.0, static_cast<double>(draw(20))));
    // An integer below 2^53 scaled by a power of two from -100 to 99 stays exact.
    values.push_back(std::ldexp(static_cast<double>(draw(std::int64_t{1} << 53)), static_cast<int>(draw(200) - 100)));
    // Halves at a pattern's last place and at the 15th digit, and beside them.
    const double half = (static_cast<double>(draw(2000000) - 1000000) + 0.5) / std::pow(10.0, static_cast<double>(draw(8)));
    // A 15-digit integer plus 0.5 lies midway between two 15-digit forms, and is exact in a double
    // until the power of ten scales it.
    const double wide_half = (static_cast<double>(100000000000000 + draw(900000000000000)) + 0.5) *
                             std::pow(10.0, static_cast<double>(draw(320) - 30));
    for (double v : {half, wide_half}) {
      values.push_back(v);
      values.push_back(std::nextafter(v, 0.0));
      values.push_back(std::nextafter(v, std::numeric_limits<double>::infinity()));
    }
    // The exponent is a whole number, so the negative base gives no NaN; odd exponents give
    // negative values, even ones positive.
    values.push_back(std::pow(-static_cast<double>(draw(50) + 51), static_cast<double>(draw(200) - 100)));
  }
  return values;
}

// Sets each pattern against each value. The pattern is parsed once and reused for all values, and
// the tenth mismatch ends the test to keep the output readable.
TEST(PatternText, EveryRouteGivesTheFifteenDigitRounding) {
  const std::vector<double> values = Values();
  int failures = 0;
  for (const char* pattern : kPatterns) {
    const NumberPattern read(pattern);
    for (double x : values) {
      const std::string expected = Reference(x, pattern);
      if (PatternText(x, read) == expected) continue;
      // Hexadecimal output shows the exact double, which neighbours made by nextafter need to be
      // told apart.
      ADD_FAILURE() << "x = " << std::hexfloat << x << " pattern " << pattern << ": " << PatternText(x, read)
                    << " instead of " << expected;
      if (++failures == 10) return;
    }
  }
}

// The buffer has one character more than PatternTextRoom() asks for, filled with '#'. If the
// writer went past its room, that last character would change. The negative largest double needs a
// sign and 309 integer digits.
TEST(PatternText, WritesWithinItsRoom) {
  const NumberPattern full("######0.0######");
  std::vector<char> room(textconv::PatternTextRoom(full) + 1, '#');
  const double largest = std::numeric_limits<double>::max();
  char* end = textconv::WritePatternText(room.data(), -largest, full);
  ASSERT_LE(end - room.data(), static_cast<std::ptrdiff_t>(textconv::PatternTextRoom(full)));
  EXPECT_EQ(std::string(room.data(), end), PatternText(-largest, "######0.0######"));
  // The minus sign, the 15 significant digits and the first of the zeros that fill the remaining
  // places.
  EXPECT_EQ(std::string(room.data(), 17), "-1797693134862320");
  EXPECT_EQ(room.back(), '#');
}

}  // namespace
