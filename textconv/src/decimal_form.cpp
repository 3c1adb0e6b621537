#include "decimal_form.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>

namespace textconv::detail {

namespace {

constexpr std::uint64_t kFifteenDigitsMin = kPowersOfTen[kSignificantDigits - 1];
constexpr std::uint64_t kFifteenDigitsEnd = kPowersOfTen[kSignificantDigits];
// Integers below this have at most 15 digits, all exact in a double.
constexpr double kWholeNumberLimit = 1e15;
// Below this a double has fewer than 53 bits and its spacing can be coarser
// than the 15-digit one, so a short form says nothing of the exact value.
constexpr double kSmallestNormal = std::numeric_limits<double>::min();
// From kNoHalvesFrom up every double is a whole number and none lies on a
// 15-digit half: m x 2^q = (n + 1/2) x 10^k has no solution for q >= k.
// Scaled by a power of ten in extended precision, at most 4 roundings of
// 2^-64 each: a 15-digit whole number within 2^-12 of the exact one.
constexpr long double kExtendedMargin = 1.0L / 256;
constexpr int kMostExtendedPower = 12 * 27 - 1;

using Wide = unsigned __int128;

void DropTrailingZeros(DecimalForm& form) {
  while (form.size > 1 && form.digits[static_cast<std::size_t>(form.size - 1)] == '0') --form.size;
}

// Reads to_chars's scientific form "d.ddde+XX" (or "de-XX") of a magnitude.
void ReadScientific(const char* text, const char* end, DecimalForm& form) {
  const char* const e = std::find(text + 1, end, 'e');
  form.digits[0] = text[0];
  form.size = 1;
  if (e - text > 2) {  // the point and the digits after it
    std::copy(text + 2, e, form.digits.begin() + 1);
    form.size += static_cast<int>(e - text - 2);
  }
  int exponent = 0;
  std::from_chars(e + 2, end, exponent);
  form.exponent = (e[1] == '-' ? -exponent : exponent) + 1;
}

DecimalForm WholeNumberForm(std::uint64_t magnitude, int exponent_shift = 0) {
  DecimalForm form;
  char* const first = form.digits.data();
  form.size = static_cast<int>(std::to_chars(first, first + form.digits.size(), magnitude).ptr - first);
  form.exponent = form.size + exponent_shift;
  DropTrailingZeros(form);
  return form;
}

DecimalForm FromFifteenDigits(const FifteenDigits& fifteen) {
  return WholeNumberForm(fifteen.digits, fifteen.exponent - kSignificantDigits);
}

// Cuts a shortest form of 16 or 17 digits to 15, halves up. Only a 16-digit
// form ending in 5 cannot be cut so: the value itself may lie on either side
// of that half. Any other shortest form lies on the same side of every
// 15-digit half as the value (a nearer 15- or 16-digit decimal would have
// been the shortest form), and one of 15 digits or fewer is the nearest
// 15-digit decimal to the value outright, since the double's spacing is
// finer than half the 15-digit spacing (for normal numbers).
bool CutToFifteenDigits(DecimalForm& form) {
  if (form.size <= kSignificantDigits) return true;
  const char first_dropped = form.digits[kSignificantDigits];
  if (form.size == kSignificantDigits + 1 && first_dropped == '5') return false;
  form.size = RoundDigitsAt(form.digits, kSignificantDigits, form.exponent);
  return true;
}

int BinaryExponent(double a) { return static_cast<int>(std::bit_cast<std::uint64_t>(a) >> 52) - 1023; }

// A first guess at the decimal exponent e, 10^(e-1) <= a < 10^e, from the
// binary one k: floor(log10(2^k)) + 1, one below e or e itself.
int DecimalExponentGuess(double a) { return ((BinaryExponent(a) * 78913) >> 18) + 1; }

// Tries the decimal exponents from the guess until the rounded scaled value
// has 15 digits; `scaled` gives it for an exponent, false when it cannot.
template <typename Scaled>
bool FindFifteenDigits(double a, FifteenDigits& form, Scaled scaled) {
  form.exponent = DecimalExponentGuess(a);
  for (int tries = 0; tries < 4; ++tries) {
    if (!scaled(form.exponent, form.digits)) return false;
    if (form.digits < kFifteenDigitsMin) {
      --form.exponent;
    } else if (form.digits >= kFifteenDigitsEnd) {
      ++form.exponent;
    } else {
      return true;
    }
  }
  return false;
}

// 10^-k in extended precision for 0 <= k <= kMostExtendedPower, within
// three roundings: the two literals are rounded once each, their product
// once more.
long double ExtendedTenthPower(int k) {
  static constexpr std::array<long double, 12> kCoarse = {
      1e-0L,   1e-27L,  1e-54L,  1e-81L,  1e-108L, 1e-135L,
      1e-162L, 1e-189L, 1e-216L, 1e-243L, 1e-270L, 1e-297L,
  };
  static constexpr std::array<long double, 27> kFine = {
      1e-0L,  1e-1L,  1e-2L,  1e-3L,  1e-4L,  1e-5L,  1e-6L,  1e-7L,  1e-8L,
      1e-9L,  1e-10L, 1e-11L, 1e-12L, 1e-13L, 1e-14L, 1e-15L, 1e-16L, 1e-17L,
      1e-18L, 1e-19L, 1e-20L, 1e-21L, 1e-22L, 1e-23L, 1e-24L, 1e-25L, 1e-26L,
  };
  const auto n = static_cast<std::size_t>(k);
  return kCoarse[n / kFine.size()] * kFine[n % kFine.size()];
}

// Whether long double arithmetic really carries 64 bits here: it does not
// under some emulators (valgrind computes it in double precision).
bool HasExtendedPrecision() {
  if constexpr (std::numeric_limits<long double>::digits < 64) {
    return false;
  } else {
    volatile long double tiny = 1.0L / 9223372036854775808.0L;  // 2^-63
    return 1.0L + tiny != 1.0L;
  }
}

}  // namespace

int RoundDigitsAt(DigitArray& digits, int kept, int& exponent) {
  const auto at = [&digits](int i) -> char& { return digits[static_cast<std::size_t>(i)]; };
  int size = kept;
  if (at(kept) >= '5') {
    while (size > 0 && at(size - 1) == '9') --size;
    if (size == 0) {  // all nines, or nothing kept: one unit at the next place up
      digits[0] = '1';
      ++exponent;
      return 1;
    }
    ++at(size - 1);
  }
  while (size > 0 && at(size - 1) == '0') --size;
  return size;
}

bool ExactFifteenDigits(double a, FifteenDigits& form) {
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - static_cast<int>(bits >> 52);  // a = mantissa x 2^-shift, 6 <= shift <= 66 here
  return FindFifteenDigits(a, form, [mantissa, shift](int exponent, std::uint64_t& digits) {
    if (exponent < kSignificantDigits + 1 - static_cast<int>(kPowersOfTen.size()) || exponent > kSignificantDigits)
      return false;
    const Wide product = static_cast<Wide>(mantissa) * kPowersOfTen[static_cast<std::size_t>(kSignificantDigits - exponent)];
    const Wide whole = product >> shift;
    const Wide rest = product - (whole << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    if (rest == half) return false;
    digits = static_cast<std::uint64_t>(whole) + (rest > half ? 1 : 0);
    return true;
  });
}

// Extended precision: false when the scaled value lies too near a half to be
// sure of its rounding.
bool ExtendedFifteenDigits(double a, FifteenDigits& form) {
  if (!HasExtendedPrecision()) return false;
  return FindFifteenDigits(a, form, [a](int exponent, std::uint64_t& digits) {
    if (exponent < kSignificantDigits || exponent > kSignificantDigits + kMostExtendedPower) return false;
    const long double scaled = static_cast<long double>(a) * ExtendedTenthPower(exponent - kSignificantDigits);
    if (!(scaled < 1e17L)) return false;
    const auto whole = static_cast<std::uint64_t>(scaled);
    const long double fraction = scaled - static_cast<long double>(whole);
    if (fraction > 0.5L - kExtendedMargin && fraction < 0.5L + kExtendedMargin) return false;
    digits = whole + (fraction > 0.5L ? 1 : 0);
    return true;
  });
}

DecimalForm ToDecimalFormByPrecision(double x) {
  DecimalForm form;
  if (x == 0.0) return form;
  const bool negative = x < 0.0;
  // "d.dddddddddddddde+XX": to_chars rounds the exact binary value correctly.
  char text[40];
  const auto end = std::to_chars(text, text + sizeof text, negative ? -x : x, std::chars_format::scientific,
                                 kSignificantDigits - 1)
                       .ptr;
  ReadScientific(text, end, form);
  DropTrailingZeros(form);
  form.negative = negative;
  return form;
}

DecimalForm ToDecimalForm(double x) {
  if (x == 0.0) return DecimalForm{};
  const bool negative = x < 0.0;
  const double magnitude = negative ? -x : x;
  if (magnitude < kSmallestNormal) return ToDecimalFormByPrecision(x);
  DecimalForm form;
  FifteenDigits fifteen;
  if (magnitude < kWholeNumberLimit && static_cast<double>(static_cast<std::uint64_t>(magnitude)) == magnitude) {
    form = WholeNumberForm(static_cast<std::uint64_t>(magnitude));
  } else if (magnitude >= kExactRangeMin && magnitude < kExactRangeEnd && ExactFifteenDigits(magnitude, fifteen)) {
    form = FromFifteenDigits(fifteen);
  } else if (magnitude >= kNoHalvesFrom && ExtendedFifteenDigits(magnitude, fifteen)) {
    form = FromFifteenDigits(fifteen);
  } else {
    // The shortest form that reads back as the same double, at most 17 digits.
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific).ptr;
    ReadScientific(text, end, form);
    if (!CutToFifteenDigits(form)) return ToDecimalFormByPrecision(x);
  }
  form.negative = negative;
  return form;
}

}  // namespace textconv::detail
