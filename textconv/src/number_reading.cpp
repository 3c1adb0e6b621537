#include <charconv>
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

double ParseNumber(std::string_view s) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);  // from_chars takes no plus sign
  double v = 0.0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  (void)ptr;
  return ec == std::errc() ? v : 0.0;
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
  return !t.empty() && NumberLength(t) == t.size();
}

std::string Trimmed(std::string_view text) { return std::string(TrimmedView(text)); }

std::string FixedText(std::string_view text, std::size_t n) {
  std::string out(text.substr(0, n));
  out.resize(n, ' ');
  return out;
}

}  // namespace textconv
