#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "textconv/text_conversions.h"

namespace textconv {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// The length of the number at the start of s (no blanks), 0 when none.
std::size_t NumberLength(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t int_start = i;
  i = SkipDigits(s, i);
  std::size_t mantissa_digits = i - int_start;
  if (i < s.size() && s[i] == '.') {
    const std::size_t frac_start = i + 1;
    const std::size_t frac_end = SkipDigits(s, frac_start);
    mantissa_digits += frac_end - frac_start;
    i = frac_end;
  }
  if (mantissa_digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const std::size_t exp_end = SkipDigits(s, j);
    if (exp_end > j) i = exp_end;  // a dangling "e" is not part of the number
  }
  return i;
}

// Whether a number whose text is out of the double's range (a number, so
// with a digit that is not 0) is too large rather than too small: its first
// significant digit stands at 10^0 or above. The texts out of range are
// beyond 1.7e308 or below 2.5e-324, so 10^0 parts them safely.
bool IsTooLarge(std::string_view s) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  const std::size_t point = std::min(s.find_first_of(".eE"), s.size());
  const std::size_t first = s.find_first_of("123456789");
  // The place of the first significant digit, before the exponent: n digits
  // before the point give n; k zeros after it give -k.
  long long place = 0;
  if (first < point) {
    place = static_cast<long long>(point - first);
  } else {
    place = -static_cast<long long>(first - point - 1);
  }
  const std::size_t e = s.find_first_of("eE");
  if (e == std::string_view::npos) return place > 0;
  std::size_t i = e + 1;
  const bool negative = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  long long exponent = 0;
  constexpr long long kBeyondAnyPlace = 1'000'000'000'000LL;  // a text is far shorter
  for (; i < s.size() && exponent < kBeyondAnyPlace; ++i) exponent = exponent * 10 + (s[i] - '0');
  return place + (negative ? -exponent : exponent) > 0;
}

// The number s (a whole number text, no blanks) stands for: the nearest
// double, which for a magnitude below the smallest denormal is a zero of its
// sign; an infinity of its sign beyond the largest double.
double ParseNumber(std::string_view s) {
  if (s.empty()) return 0.0;
  const bool negative = s[0] == '-';
  if (s[0] == '+') s.remove_prefix(1);  // from_chars takes no plus sign
  double v = 0.0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  (void)ptr;
  if (ec == std::errc()) return v;
  if (ec != std::errc::result_out_of_range) return 0.0;
  const double magnitude = IsTooLarge(s) ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -magnitude : magnitude;
}

std::string_view TrimmedView(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

double LeadingNumber(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0.0;
  text.remove_prefix(first);
  return ParseNumber(text.substr(0, NumberLength(text)));
}

bool IsNumericText(std::string_view text) {
  const std::string_view t = TrimmedView(text);
  return !t.empty() && NumberLength(t) == t.size() && std::isfinite(ParseNumber(t));
}

std::string Trimmed(std::string_view text) { return std::string(TrimmedView(text)); }

std::string FixedText(std::string_view text, std::size_t n) {
  std::string out(text.substr(0, n));
  out.resize(n, ' ');
  return out;
}

}  // namespace textconv
