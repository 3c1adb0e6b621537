// VAX D floating point as collection files hold it: the 64-bit pattern
// (sign bit, 8-bit exponent of 2 in excess 128, 55-bit fraction below a
// hidden leading bit worth 1/2) is cut into four 16-bit words, and the file
// carries words 1, 2, 3 and then word 0, each most significant byte first.
#pragma once

#include <array>
#include <cstdint>

namespace chartkit {

// The bytes of value in file order. Every finite IEEE double inside the
// format's range converts exactly (53 significant bits fit the 56 of the
// format). Zero of either sign is eight zero bytes; the format has no
// negative zero. std::domain_error for infinities and NaNs, std::range_error
// for magnitudes outside 2^-128 to 2^127.
std::array<std::uint8_t, 8> vax_double_bytes(double value);

}  // namespace chartkit
