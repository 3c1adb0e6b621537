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

std::string NonFiniteText(double x) {
  if (std::isnan(x)) return "NaN";
  return x < 0.0 ? "-Inf" : "Inf";
}

std::string ExponentText(const detail::DecimalForm& form) {
  std::string out = form.digits.substr(0, 1);
  if (form.digits.size() > 1) {
    out += '.';
    out.append(form.digits, 1);
  }
  const int e = form.exponent - 1;
  out += e < 0 ? "E-" : "E+";
  const std::string e_digits = std::to_string(e < 0 ? -e : e);
  if (e_digits.size() < 2) out += '0';
  return out + e_digits;
}

std::string PlainText(const detail::DecimalForm& form) {
  const int n = static_cast<int>(form.digits.size());
  const int e = form.exponent;
  if (e <= 0) return "0." + std::string(static_cast<std::size_t>(-e), '0') + form.digits;
  if (e >= n) return form.digits + std::string(static_cast<std::size_t>(e - n), '0');
  return form.digits.substr(0, static_cast<std::size_t>(e)) + "." +
         form.digits.substr(static_cast<std::size_t>(e));
}

}  // namespace

std::string NumberText(double x) {
  if (!std::isfinite(x)) return NonFiniteText(x);
  const detail::DecimalForm form = detail::ToDecimalForm(x);
  if (form.digits == "0") return "0";
  const bool plain = form.exponent <= kPlainExponentMax && form.exponent >= kPlainExponentMin;
  const std::string body = plain ? PlainText(form) : ExponentText(form);
  return form.negative ? "-" + body : body;
}

std::string SignedNumberText(double x) {
  std::string text = NumberText(x);
  const bool negative = !text.empty() && text[0] == '-';
  const std::size_t start = negative ? 1 : 0;
  if (text.compare(start, 2, "0.") == 0) text.erase(start, 1);
  return negative ? text : " " + text;
}

}  // namespace textconv
