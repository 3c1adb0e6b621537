#include "decimal_form.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace textconv::detail {

namespace {
constexpr int kSignificantDigits = 15;
}

DecimalForm ToDecimalForm(double x) {
  DecimalForm form;
  if (x == 0.0) {
    // push_back, not = "0": g++ 12 warns falsely (-Wrestrict) on the assignment.
    form.digits.push_back('0');
    return form;
  }
  form.negative = x < 0.0;
  // "d.dddddddddddddde+XX": to_chars rounds the exact binary value correctly.
  std::array<char, 40> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), form.negative ? -x : x,
                                 std::chars_format::scientific, kSignificantDigits - 1);
  (void)ec;
  const std::string text(buf.data(), end);
  const auto e_pos = text.find('e');
  for (std::size_t i = 0; i < e_pos; ++i) {
    if (text[i] != '.') form.digits += text[i];
  }
  while (form.digits.size() > 1 && form.digits.back() == '0') form.digits.pop_back();
  form.exponent = std::atoi(text.c_str() + e_pos + 1) + 1;
  return form;
}

}  // namespace textconv::detail
