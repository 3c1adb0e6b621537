#include "number_formats.h"

#include <array>
#include <bit>
#include <limits>

namespace support {
namespace {

// Values beyond float's range narrow to infinity, as IEEE 754 conversion does.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

constexpr std::uint8_t kSignBit = 0x80;
constexpr std::uint8_t kLowSevenBits = 0x7F;
constexpr int kIbmExponentBias = 64;  // power of 16
constexpr int kBitsPerHexDigit = 4;
constexpr int kVaxExponentBias = 128;  // power of 2
constexpr int kVaxExponentValues = 256;
constexpr int kSingleSignificantBits = 24;

// The bytes as one big-endian unsigned number.
template <std::size_t N>
std::uint64_t big_endian_bits(const Bytes<N>& bytes, std::size_t first, std::size_t count) {
    std::uint64_t bits = 0;
    for (std::size_t i = first; i < first + count; ++i) bits = (bits << 8) | bytes[i];
    return bits;
}

// The sum of the bits of `bits`, taken most significant first into a
// single-precision accumulator, as an integer in the same units. Single
// precision on purpose: an 8-byte value keeps about 24 significant bits, as
// readers of these files have always seen. Such a sum is exact up to 24
// significant bits; the next bit is exactly half a unit of the last place and
// rounds to even; every later bit is less than half a unit and is lost.
std::uint64_t single_precision_sum(std::uint64_t bits) {
    const int width = std::bit_width(bits);
    if (width <= kSingleSignificantBits) return bits;
    const int dropped = width - kSingleSignificantBits;
    std::uint64_t kept = bits >> dropped;
    const bool half = ((bits >> (dropped - 1)) & 1u) != 0;
    if (half && (kept & 1u) != 0) ++kept;
    return kept << dropped;
}

constexpr double power_of_two(int exponent) {
    double value = 1.0;
    for (; exponent > 0; --exponent) value *= 2.0;
    for (; exponent < 0; ++exponent) value *= 0.5;
    return value;
}

// 16 to the power (stored exponent - 64), times the weight of the lowest
// fraction bit of an N-byte number; every entry is a power of two, so the
// products below are exact.
template <std::size_t N>
constexpr std::array<double, 128> ibm_scales() {
    std::array<double, 128> scales{};
    constexpr int fraction_bits = 8 * (static_cast<int>(N) - 1);
    for (int e = 0; e < 128; ++e) {
        scales[static_cast<std::size_t>(e)] =
            power_of_two(kBitsPerHexDigit * (e - kIbmExponentBias) - fraction_bits);
    }
    return scales;
}

// 2 to the power (stored exponent - 128), times the weight of the lowest
// mantissa bit (the hidden bit being worth 1/2).
template <std::size_t N>
constexpr std::array<double, kVaxExponentValues> vax_scales() {
    std::array<double, kVaxExponentValues> scales{};
    constexpr int mantissa_bits = 8 * static_cast<int>(N) - 8;  // hidden bit and fraction
    for (int e = 0; e < kVaxExponentValues; ++e) {
        scales[static_cast<std::size_t>(e)] = power_of_two(e - kVaxExponentBias - mantissa_bits);
    }
    return scales;
}

template <std::size_t N>
double ibm_value(const Bytes<N>& bytes) {
    static constexpr std::array<double, 128> kScales = ibm_scales<N>();
    const auto fraction = static_cast<double>(single_precision_sum(big_endian_bits(bytes, 1, N - 1)));
    const double magnitude = fraction * kScales[bytes[0] & kLowSevenBits];
    // A zero fraction keeps its sign: negative zero.
    return (bytes[0] & kSignBit) != 0 ? -magnitude : magnitude;
}

template <std::size_t N>
double vax_value(const Bytes<N>& file_bytes) {
    static constexpr std::array<double, kVaxExponentValues> kScales = vax_scales<N>();
    // The file's last two bytes carry sign and exponent; in front of the
    // others they give one big-endian bit string.
    const std::uint64_t bits = (big_endian_bits(file_bytes, N - 2, 2) << (8 * (N - 2))) |
                               big_endian_bits(file_bytes, 0, N - 2);
    if (bits == 0) return 0.0;
    constexpr int fraction_bits = 8 * static_cast<int>(N) - 9;
    const std::uint64_t hidden_bit = std::uint64_t{1} << fraction_bits;
    const std::uint64_t fraction = bits & (hidden_bit - 1);
    const auto exponent = static_cast<std::size_t>((bits >> fraction_bits) & 0xFFu);
    const double magnitude =
        static_cast<double>(single_precision_sum(hidden_bit | fraction)) * kScales[exponent];
    return (bits >> (8 * N - 1)) != 0 ? -magnitude : magnitude;
}

}  // namespace

float ibm_float(const Bytes<4>& bytes) {
    return static_cast<float>(ibm_value(bytes));
}
double ibm_double(const Bytes<8>& bytes) {
    return ibm_value(bytes);
}
float vax_float(const Bytes<4>& bytes) {
    return static_cast<float>(vax_value(bytes));
}
double vax_double(const Bytes<8>& bytes) {
    return vax_value(bytes);
}

}  // namespace support
