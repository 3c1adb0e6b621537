#include "textconv/typed_number.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <limits>

#include "textconv/text_conversions.h"

namespace textconv {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text less the commas that group the digits before the point by
// threes: they follow the leading blanks and sign, the first group has one
// to three digits and no leading zero ("0,500" is a decimal comma), every
// later one three. Nothing when any comma is not such a separator.
std::optional<std::string> WithoutGroupCommas(std::string_view typed) {
  std::size_t i = typed.find_first_not_of(' ');
  if (i == std::string_view::npos) i = typed.size();
  if (i < typed.size() && (typed[i] == '+' || typed[i] == '-')) ++i;
  const std::size_t first = i;
  while (i < typed.size() && IsDigit(typed[i])) ++i;
  const std::size_t lead = i - first;
  if (lead == 0 || lead > 3 || typed[first] == '0') return std::nullopt;
  std::string out(typed.substr(0, i));
  while (i < typed.size() && typed[i] == ',') {
    const std::size_t group = i + 1;
    std::size_t end = group;
    while (end < typed.size() && IsDigit(typed[end])) ++end;
    if (end - group != 3) return std::nullopt;
    out.append(typed.substr(group, 3));
    i = end;
  }
  const std::string_view rest = typed.substr(i);
  if (rest.find(',') != std::string_view::npos) return std::nullopt;
  out.append(rest);
  return out;
}

}  // namespace

char LocaleDecimalSeparator() {
  const std::lconv* conventions = std::localeconv();
  const char* point = conventions != nullptr ? conventions->decimal_point : nullptr;
  return point != nullptr && std::strcmp(point, ",") == 0 ? ',' : '.';
}

std::optional<std::string> TypedNumberText(std::string_view typed, char decimal_separator) {
  const std::size_t comma = typed.find(',');
  if (comma == std::string_view::npos) return std::string(typed);
  if (decimal_separator != ',') return WithoutGroupCommas(typed);
  // One decimal mark in all: a second one, either kind, leaves the number
  // in doubt ("1.234,5" groups by the German rule, which shows no number).
  const auto marks =
      std::count_if(typed.begin(), typed.end(), [](char c) { return c == ',' || c == '.'; });
  if (marks != 1) return std::nullopt;
  std::string out(typed);
  out[comma] = '.';
  return out;
}

std::optional<std::string> TypedNumberText(std::string_view typed) {
  return TypedNumberText(typed, LocaleDecimalSeparator());
}

bool IsTypedNumber(std::string_view typed) {
  const std::optional<std::string> classic = TypedNumberText(typed);
  return classic && IsNumericText(*classic);
}

double TypedLeadingNumber(std::string_view typed) {
  const std::optional<std::string> classic = TypedNumberText(typed);
  return classic ? LeadingNumber(*classic) : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace textconv
