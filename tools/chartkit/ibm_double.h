// IBM hexadecimal floating point, 8 bytes: a sign bit, a 7-bit exponent of
// 16 in excess 64 and a 56-bit fraction with no hidden digit, written most
// significant byte first.
#pragma once

#include <array>
#include <cstdint>

namespace chartkit {

// The bytes of value in file order. Every finite IEEE double inside the
// format's range converts exactly (the 53-bit significand fits the 56-bit
// fraction whatever the hexadecimal shift). Zero keeps its sign.
// std::domain_error for infinities and NaNs, std::range_error for
// magnitudes outside 16^-65 to 16^63.
std::array<std::uint8_t, 8> ibm_double_bytes(double value);

}  // namespace chartkit
