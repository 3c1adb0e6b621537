/*
 * Turns a double into its shown text. A finite number passes through its 15-digit decimal form,
 * whose exponent chooses plain or exponent notation; NaN and the infinities have fixed words.
 * SignedNumberText reworks the result, keeping a place for the sign.
 */
#include <charconv>
#include <cmath>
#include <string>

#include "decimal_form.h"
#include "textconv/text_conversions.h"

namespace textconv {

namespace {

// Beyond these decimal exponents the plain form would need more than 15
// digits before the point or more than 15 zeros after it.
constexpr int kPlainExponentMax = 15;
constexpr int kPlainExponentMin = -14;

std::string_view NonFiniteText(double x) {
  // NaN goes first: it compares false with 0.0 and would come out as "Inf".
  if (std::isnan(x)) return "NaN";
  return x < 0.0 ? "-Inf" : "Inf";
}

void AppendExponentText(std::string& out, const detail::DecimalForm& form) {
  const std::string_view digits = form.Digits();
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out += digits.substr(1);
  }
  // The form's point stands before the first digit, here after it, so the exponent drops by one:
  // digits 15 with exponent 21 give "1.5E+20".
  const int e = form.exponent - 1;
  out += e < 0 ? "E-" : "E+";
  char e_digits[8];
  const auto end = std::to_chars(e_digits, e_digits + sizeof e_digits, e < 0 ? -e : e).ptr;
  if (end - e_digits < 2) out += '0';
  out.append(e_digits, end);
}

void AppendPlainText(std::string& out, const detail::DecimalForm& form) {
  const std::string_view digits = form.Digits();
  const int n = form.size;
  const int e = form.exponent;
  // Digits 5 with exponent -1 give "0.05", 12 with 4 give "1200", 125 with 2 give "12.5".
  if (e <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-e), '0');
    out += digits;
  } else if (e >= n) {
    out += digits;
    out.append(static_cast<std::size_t>(e - n), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(e));
    out += '.';
    out += digits.substr(static_cast<std::size_t>(e));
  }
}

}  // namespace

std::string NumberText(double x) {
  if (!std::isfinite(x)) return std::string(NonFiniteText(x));
  const detail::DecimalForm form = detail::ToDecimalForm(x);
  // Tested before the sign is written, so negative zero also gives "0".
  if (form.IsZero()) return "0";
  std::string out;
  if (form.negative) out += '-';
  if (form.exponent <= kPlainExponentMax && form.exponent >= kPlainExponentMin) {
    AppendPlainText(out, form);
  } else {
    AppendExponentText(out, form);
  }
  return out;
}

std::string SignedNumberText(double x) {
  std::string text = NumberText(x);
  const bool negative = !text.empty() && text[0] == '-';
  const std::size_t start = negative ? 1 : 0;
  // 0.5 becomes " .5" and -0.5 becomes "-.5"; zero has no point and stays " 0".
  if (text.compare(start, 2, "0.") == 0) text.erase(start, 1);
  return negative ? text : " " + text;
}

}  // namespace textconv
