// The decimal form of a double at 15 significant digits, the precision every
// shown number passes through before it is laid out.
#pragma once

#include <string>

namespace textconv::detail {

struct DecimalForm {
  bool negative = false;
  std::string digits;  // significant digits, no trailing zeros; "0" for zero
  int exponent = 0;    // value = 0.d1d2d3... x 10^exponent
};

// x must be finite.
DecimalForm ToDecimalForm(double x);

}  // namespace textconv::detail
