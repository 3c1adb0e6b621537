#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "decimal_form.h"
#include "textconv/text_conversions.h"

namespace textconv {

namespace {

using detail::kPowersOfTen;

// ---------------------------------------------------------------------------
// The general route, over the 15-digit decimal form's digit string.

// A magnitude rounded at a pattern's last decimal place: value =
// 0.d1d2... x 10^exponent with `size` significant digits and no trailing
// zeros; size 0 when it rounds to zero.
struct RoundedDigits {
  detail::DigitArray digits{};
  int size = 0;
  int exponent = 0;
};

// Halves away from zero: the form holds the magnitude.
RoundedDigits RoundAt(const detail::DecimalForm& form, std::size_t decimals) {
  RoundedDigits r;
  if (form.IsZero()) return r;
  r.exponent = form.exponent;
  const std::int64_t kept = form.exponent + static_cast<std::int64_t>(decimals);
  if (kept < 0) return r;
  r.digits = form.digits;
  r.size = form.size;
  if (kept < form.size) r.size = detail::RoundDigitsAt(r.digits, static_cast<int>(kept), r.exponent);
  return r;
}

char* WriteZeros(char* out, std::int64_t count) {
  return count > 0 ? std::fill_n(out, count, '0') : out;
}

// The integer part shows all its digits, at least the pattern's "0"s.
char* WriteIntegerPart(char* out, const RoundedDigits& r, std::size_t min_digits) {
  const std::int64_t digits = r.size > 0 ? std::max(r.exponent, 0) : 0;
  out = WriteZeros(out, static_cast<std::int64_t>(min_digits) - digits);
  if (digits == 0) return out;
  const std::int64_t shown = std::min<std::int64_t>(digits, r.size);
  out = std::copy_n(r.digits.data(), shown, out);
  return WriteZeros(out, digits - shown);
}

// The decimals up to the last significant one, at least the required ones.
char* WriteFraction(char* out, const RoundedDigits& r, std::size_t required) {
  const std::int64_t significant = r.size > 0 ? std::max(r.size - r.exponent, 0) : 0;
  const std::int64_t length = std::max(static_cast<std::int64_t>(required), significant);
  const std::int64_t leading_zeros = r.size > 0 ? std::min<std::int64_t>(std::max(-r.exponent, 0), length) : length;
  out = WriteZeros(out, leading_zeros);
  const int first = std::max(r.exponent, 0);
  const int shown = std::max(r.size - first, 0);
  out = std::copy_n(r.digits.data() + first, shown, out);
  return WriteZeros(out, length - leading_zeros - shown);
}

char* WriteByDigits(char* out, double x, const NumberPattern& pattern) {
  const detail::DecimalForm form = detail::ToDecimalForm(x);
  const RoundedDigits r = RoundAt(form, pattern.decimals);
  if (form.negative && r.size > 0) *out++ = '-';  // a value shown as zero has no sign
  out = WriteIntegerPart(out, r, pattern.min_integer_digits);
  if (!pattern.has_point || pattern.decimals == 0) return out;
  *out++ = '.';
  return WriteFraction(out, r, pattern.required_decimals);
}

// ---------------------------------------------------------------------------
// The fast routes, over whole numbers: the magnitude rounded at the
// pattern's last decimal place is whole + fraction / 10^fraction_places.

struct ScaledValue {
  std::uint64_t whole = 0;
  std::uint64_t fraction = 0;
  std::size_t fraction_places = 0;
};

// Whole numbers below 10^15 are their own 15-digit form.
constexpr double kWholeNumberLimit = 1e15;
// Patterns within these limits take the fast routes, which fill runs of
// zeros of these fixed lengths at once: 44 characters at most, well inside
// the room of any pattern.
constexpr std::size_t kMaxFastDecimals = 18;
constexpr std::size_t kMaxFastIntegerZeros = 24;

// n / 10^k by a constant divisor for each k, which the compiler turns into a
// multiplication: a division by a variable costs tens of cycles.
template <std::size_t K>
std::uint64_t QuotientByPower(std::uint64_t n) {
  return n / kPowersOfTen[K];
}

template <std::size_t... K>
constexpr auto QuotientTable(std::index_sequence<K...>) {
  return std::array<std::uint64_t (*)(std::uint64_t), sizeof...(K)>{&QuotientByPower<K>...};
}

constexpr auto kQuotients = QuotientTable(std::make_index_sequence<kPowersOfTen.size()>());

// The 15-digit form digits x 10^-places rounded at `decimals` places, halves
// away from zero.
ScaledValue RoundFifteenDigits(std::uint64_t digits, std::size_t places, std::size_t decimals) {
  std::uint64_t kept = digits;
  if (places > decimals) {
    const std::size_t dropped = places - decimals;
    const std::uint64_t quotient = kQuotients[dropped](digits);
    const std::uint64_t rest = digits - quotient * kPowersOfTen[dropped];
    kept = quotient + (rest >= kPowersOfTen[dropped] / 2 ? 1 : 0);
    places = decimals;
  }
  const std::uint64_t whole = kQuotients[places](kept);
  return {whole, kept - whole * kPowersOfTen[places], places};
}

// Zero, whole numbers and the exact route; false where the general route
// must do it.
bool ScaleFast(double a, const NumberPattern& pattern, ScaledValue& value) {
  if (pattern.decimals > kMaxFastDecimals || pattern.min_integer_digits > kMaxFastIntegerZeros) return false;
  if (a < pattern.zero_below) return true;
  if (a < kWholeNumberLimit && static_cast<double>(static_cast<std::uint64_t>(a)) == a) {
    value.whole = static_cast<std::uint64_t>(a);
    return true;
  }
  if (!(a >= detail::kExactRangeMin && a < detail::kExactRangeEnd)) return false;
  detail::FifteenDigits fifteen;
  if (!detail::ExactFifteenDigits(a, fifteen)) return false;
  value = RoundFifteenDigits(fifteen.digits, static_cast<std::size_t>(detail::kSignificantDigits - fifteen.exponent),
                             pattern.decimals);
  return true;
}

// The number of decimal digits of n > 0.
std::size_t DigitCount(std::uint64_t n) {
  const auto guess = static_cast<std::size_t>((std::bit_width(n) * 1233) >> 12);  // floor(bits x log10 2)
  return guess + (n >= kPowersOfTen[guess] ? 1 : 0);
}

char* WriteScaled(char* out, bool negative, const ScaledValue& v, const NumberPattern& pattern) {
  if (negative && (v.whole != 0 || v.fraction != 0)) *out++ = '-';  // a value shown as zero has no sign
  const std::size_t whole_digits = v.whole == 0 ? 0 : DigitCount(v.whole);
  std::memset(out, '0', kMaxFastIntegerZeros);
  if (whole_digits < pattern.min_integer_digits) out += pattern.min_integer_digits - whole_digits;
  if (v.whole != 0) out = std::to_chars(out, out + whole_digits, v.whole).ptr;
  if (!pattern.has_point || pattern.decimals == 0) return out;
  *out++ = '.';
  // The fraction's places less its trailing zeros, but at least the required.
  std::size_t places = v.fraction == 0 ? 0 : v.fraction_places;
  std::uint64_t fraction = v.fraction;
  while (places > pattern.required_decimals && fraction % 10 == 0) {
    fraction /= 10;
    --places;
  }
  std::memset(out, '0', kMaxFastDecimals);
  if (fraction != 0) std::to_chars(out + places - DigitCount(fraction), out + places, fraction);
  return out + std::max(places, pattern.required_decimals);
}

// From 2^53 up a magnitude is a whole number whose 15-digit form fills the
// integer part: its digits, then zeros; the decimals are all zero.
char* WriteLarge(char* out, bool negative, const detail::FifteenDigits& large, const NumberPattern& pattern) {
  if (negative) *out++ = '-';
  const auto integer_digits = static_cast<std::size_t>(large.exponent);
  if (integer_digits < pattern.min_integer_digits) out = std::fill_n(out, pattern.min_integer_digits - integer_digits, '0');
  out = std::to_chars(out, out + detail::kSignificantDigits, large.digits).ptr;
  out = std::fill_n(out, integer_digits - detail::kSignificantDigits, '0');
  if (!pattern.has_point || pattern.decimals == 0) return out;
  *out++ = '.';
  return std::fill_n(out, pattern.required_decimals, '0');
}

}  // namespace

char* WritePatternText(char* out, double x, const NumberPattern& pattern) {
  if (!std::isfinite(x)) {
    const std::string text = NumberText(x);
    return std::copy(text.begin(), text.end(), out);
  }
  const double a = std::fabs(x);
  ScaledValue scaled;
  if (ScaleFast(a, pattern, scaled)) return WriteScaled(out, std::signbit(x), scaled, pattern);
  detail::FifteenDigits large;
  if (a >= detail::kNoHalvesFrom && detail::ExtendedFifteenDigits(a, large))
    return WriteLarge(out, std::signbit(x), large, pattern);
  return WriteByDigits(out, x, pattern);
}

std::string PatternText(double x, const NumberPattern& pattern) {
  constexpr std::size_t kStackRoom = 512;
  const std::size_t room = PatternTextRoom(pattern);
  if (room <= kStackRoom) {
    char text[kStackRoom];
    return std::string(text, WritePatternText(text, x, pattern));
  }
  std::string text(room, '\0');
  text.resize(static_cast<std::size_t>(WritePatternText(text.data(), x, pattern) - text.data()));
  return text;
}

std::string PatternText(double x, std::string_view pattern) { return PatternText(x, NumberPattern(pattern)); }

}  // namespace textconv
