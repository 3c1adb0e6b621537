#include <cmath>
#include <string>

#include "decimal_form.h"
#include "textconv/text_conversions.h"

namespace textconv {

namespace {

struct NumberPattern {
  std::size_t min_integer_digits = 0;
  std::size_t decimals = 0;           // digit places after the point
  std::size_t required_decimals = 0;  // up to the last "0" after the point
  bool has_point = false;
};

NumberPattern ParsePattern(std::string_view pattern) {
  NumberPattern p;
  const auto point = pattern.find('.');
  const std::string_view integer = pattern.substr(0, point);
  for (char c : integer) {
    if (c == '0') ++p.min_integer_digits;
  }
  if (point == std::string_view::npos) return p;
  p.has_point = true;
  for (char c : pattern.substr(point + 1)) {
    if (c != '0' && c != '#') continue;
    ++p.decimals;
    if (c == '0') p.required_decimals = p.decimals;
  }
  return p;
}

// The magnitude as integer and fraction digit strings, exact to 15
// significant digits.
void SplitDigits(const detail::DecimalForm& form, std::string& integer, std::string& fraction) {
  const int e = form.exponent;
  const std::string& d = form.digits;
  const auto n = static_cast<int>(d.size());
  if (e <= 0) {
    integer = "0";
    fraction = std::string(static_cast<std::size_t>(-e), '0') + d;
  } else if (e >= n) {
    integer = d + std::string(static_cast<std::size_t>(e - n), '0');
    fraction.clear();
  } else {
    integer = d.substr(0, static_cast<std::size_t>(e));
    fraction = d.substr(static_cast<std::size_t>(e));
  }
}

// Adds one unit in the last place of integer+fraction.
void CarryUp(std::string& integer, std::string& fraction) {
  for (auto it = fraction.rbegin(); it != fraction.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  for (auto it = integer.rbegin(); it != integer.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  integer.insert(integer.begin(), '1');
}

// Halves away from zero: the digit strings hold the magnitude.
void RoundAt(std::string& integer, std::string& fraction, std::size_t decimals) {
  if (fraction.size() <= decimals) {
    fraction.resize(decimals, '0');
    return;
  }
  const bool up = fraction[decimals] >= '5';
  fraction.resize(decimals);
  if (up) CarryUp(integer, fraction);
}

}  // namespace

std::string PatternText(double x, std::string_view pattern) {
  if (!std::isfinite(x)) return NumberText(x);
  const NumberPattern p = ParsePattern(pattern);
  const detail::DecimalForm form = detail::ToDecimalForm(x);
  std::string integer;
  std::string fraction;
  SplitDigits(form, integer, fraction);
  RoundAt(integer, fraction, p.decimals);

  const bool nonzero = integer.find_first_not_of('0') != std::string::npos ||
                       fraction.find_first_not_of('0') != std::string::npos;
  integer.erase(0, integer.find_first_not_of('0'));
  if (integer.size() < p.min_integer_digits) {
    integer.insert(0, p.min_integer_digits - integer.size(), '0');
  }
  while (fraction.size() > p.required_decimals && fraction.back() == '0') fraction.pop_back();

  std::string out = form.negative && nonzero ? "-" : "";
  out += integer;
  if (p.has_point && p.decimals > 0) out += "." + fraction;
  return out;
}

}  // namespace textconv
