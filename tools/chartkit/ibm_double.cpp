/*
 * Converts a double by splitting it with frexp, rounding its power of 2 up to a power of 16 and
 * shifting the fraction right to make up the difference.
 */
#include "chartkit/ibm_double.h"

#include <cmath>
#include <stdexcept>

namespace chartkit {
namespace {

constexpr int kExponentBias = 64;        // excess-64 exponent of 16
constexpr int kMaxBiasedExponent = 127;  // seven exponent bits
constexpr int kFractionBits = 56;
constexpr std::uint8_t kSignBit = 0x80;

// Smallest h with 4h >= e: the power of 16 that leaves a fraction in [1/16, 1).
int hex_exponent_for(int binaryExponent) {
    if (binaryExponent >= 0) return (binaryExponent + 3) / 4;
    // Division truncates toward zero, which rounds up for negative exponents: -5 gives -1, and 4 *
    // -1 = -4 is still at least -5.
    return -((-binaryExponent) / 4);
}

}  // namespace

std::array<std::uint8_t, 8> ibm_double_bytes(double value) {
    if (!std::isfinite(value)) {
        throw std::domain_error("IBM hexadecimal doubles hold no infinities or NaNs");
    }
    std::array<std::uint8_t, 8> out{};
    const std::uint8_t sign = std::signbit(value) ? kSignBit : 0;
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        out[0] = sign;
        return out;
    }
    int binaryExponent = 0;
    const double half = std::frexp(magnitude, &binaryExponent);  // magnitude = half * 2^e
    const int hexExponent = hex_exponent_for(binaryExponent);
    const int biased = hexExponent + kExponentBias;
    if (biased < 0 || biased > kMaxBiasedExponent) {
        throw std::range_error("value outside the range of IBM hexadecimal doubles");
    }
    const int shift = 4 * hexExponent - binaryExponent;  // 0 to 3 leading zero bits
    // For 1.0, half is 0.5 and the binary exponent 1, so hexExponent is 1, biased 65 and shift 3.
    // The fraction is 0.5 * 2^53 = 2^52, and the bytes start 0x41 0x10.
    const auto fraction =
        static_cast<std::uint64_t>(std::ldexp(half, kFractionBits - shift));  // exact
    out[0] = static_cast<std::uint8_t>(sign | biased);
    for (int i = 1; i < 8; ++i) {
        out[i] = static_cast<std::uint8_t>(fraction >> (8 * (7 - i)));
    }
    return out;
}

}  // namespace chartkit
