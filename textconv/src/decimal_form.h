// The decimal form of a double at 15 significant digits, the precision every
// shown number passes through before it is laid out.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace textconv::detail {

inline constexpr int kSignificantDigits = 15;

inline constexpr std::array<std::uint64_t, 20> kPowersOfTen = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

using DigitArray = std::array<char, 17>;

// Cuts digits[0..size) to its first `kept` (0 <= kept < size) and rounds
// halves up on the first one dropped: a carry past the first digit leaves
// "1" and adds one to the exponent. Returns how many digits remain, less
// trailing zeros (0 when nothing is left).
int RoundDigitsAt(DigitArray& digits, int kept, int& exponent);

struct DecimalForm {
  bool negative = false;
  int exponent = 0;  // value = 0.d1d2d3... x 10^exponent
  int size = 1;
  // Significant digits, no trailing zeros; "0" for zero. Room for the 17
  // digits of a shortest form before it is cut to 15.
  DigitArray digits{'0'};

  std::string_view Digits() const { return {digits.data(), static_cast<std::size_t>(size)}; }
  bool IsZero() const { return size == 1 && digits[0] == '0'; }
};

// x must be finite. The exact binary value rounded to 15 significant digits,
// the nearest one of a tie by std::to_chars's rule.
DecimalForm ToDecimalForm(double x);

// The same form, always by std::to_chars at 15 significant digits: slower,
// the rule the other routes are held to.
DecimalForm ToDecimalFormByPrecision(double x);

// The 15-digit form as a whole number: magnitude = digits x 10^(exponent - 15)
// with 10^14 <= digits < 10^15.
struct FifteenDigits {
  std::uint64_t digits = 0;
  int exponent = 0;
};

// The 15-digit form worked out in whole numbers from the exact binary value,
// for magnitudes a in [kExactRangeMin, kExactRangeEnd) that are not whole
// numbers; false on an exact half, which std::to_chars decides by its rule.
inline constexpr double kExactRangeMin = 1e-4;
inline constexpr double kExactRangeEnd = 1e14;
bool ExactFifteenDigits(double a, FifteenDigits& form);

// The 15-digit form of a whole-number magnitude a >= kNoHalvesFrom worked out
// in extended precision; false where that cannot be sure of the rounding (or
// long double has no 64-bit mantissa here).
inline constexpr double kNoHalvesFrom = 9007199254740992.0;  // 2^53
bool ExtendedFifteenDigits(double a, FifteenDigits& form);

}  // namespace textconv::detail
