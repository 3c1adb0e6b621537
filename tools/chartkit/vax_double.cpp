#include "chartkit/vax_double.h"

#include <cmath>
#include <stdexcept>

namespace chartkit {
namespace {

constexpr int kExponentBias = 128;       // excess-128 exponent of 2
constexpr int kMaxBiasedExponent = 255;  // eight exponent bits; 0 is kept for zero
constexpr int kFractionShift = 56;       // the first stored fraction bit is worth 1/4
constexpr int kExponentPosition = 55;
constexpr int kSignPosition = 63;
constexpr std::size_t kFirstWordBytes = 2;  // the pattern's first word goes last in the file

}  // namespace

std::array<std::uint8_t, 8> vax_double_bytes(double value) {
    if (!std::isfinite(value)) {
        throw std::domain_error("VAX doubles hold no infinities or NaNs");
    }
    std::array<std::uint8_t, 8> out{};
    if (value == 0.0) return out;
    int binaryExponent = 0;
    const double half = std::frexp(std::fabs(value), &binaryExponent);  // [0.5, 1)
    const int biased = binaryExponent + kExponentBias;
    if (biased < 1 || biased > kMaxBiasedExponent) {
        throw std::range_error("value outside the range of VAX D doubles");
    }
    const auto fraction =
        static_cast<std::uint64_t>(std::ldexp(half - 0.5, kFractionShift));  // exact
    std::uint64_t pattern = fraction | (static_cast<std::uint64_t>(biased) << kExponentPosition);
    if (std::signbit(value)) pattern |= std::uint64_t{1} << kSignPosition;
    std::array<std::uint8_t, 8> bigEndian{};
    for (int i = 0; i < 8; ++i) {
        bigEndian[i] = static_cast<std::uint8_t>(pattern >> (8 * (7 - i)));
    }
    for (std::size_t i = 0; i < 8; ++i) {
        out[i] = bigEndian[(i + kFirstWordBytes) % 8];
    }
    return out;
}

}  // namespace chartkit
