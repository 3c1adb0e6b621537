#include "number_formats.h"

#include <cmath>
#include <limits>
#include <span>

namespace support {
namespace {

// Values beyond float's range narrow to infinity, as IEEE 754 conversion does.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

constexpr std::uint8_t kSignBit = 0x80;
constexpr std::uint8_t kLowSevenBits = 0x7F;
constexpr int kIbmExponentBias = 64;  // power of 16
constexpr int kBitsPerHexDigit = 4;
constexpr int kVaxExponentBias = 128;  // power of 2
constexpr std::size_t kIbmFractionFirstBit = 8;
constexpr std::size_t kVaxFractionFirstBit = 9;
constexpr float kVaxHiddenBit = 0.5f;
constexpr float kVaxFirstFractionBit = 0.25f;
constexpr float kIbmFirstFractionBit = 0.5f;

// Adds every set bit from `first_bit` on (bit 0 being the top bit of byte 0)
// to `sum`, most significant first, the first worth `first_weight` and each
// next one half the one before. Single precision on purpose: an 8-byte value
// keeps about 24 significant bits, as readers of these files have always seen.
float accumulate_bits(std::span<const std::uint8_t> bytes, std::size_t first_bit, float sum,
                      float first_weight) {
    float weight = first_weight;
    const std::size_t bit_count = bytes.size() * 8;
    for (std::size_t bit = first_bit; bit < bit_count; ++bit) {
        const auto mask = static_cast<std::uint8_t>(0x80u >> (bit % 8));
        if ((bytes[bit / 8] & mask) != 0) sum += weight;
        weight *= 0.5f;
    }
    return sum;
}

double sign_of(std::uint8_t first_byte) {
    return (first_byte & kSignBit) != 0 ? -1.0 : 1.0;
}

template <std::size_t N>
double ibm_value(const Bytes<N>& bytes) {
    const int exponent = (bytes[0] & kLowSevenBits) - kIbmExponentBias;
    const float fraction = accumulate_bits(bytes, kIbmFractionFirstBit, 0.0f, kIbmFirstFractionBit);
    return std::ldexp(1.0, kBitsPerHexDigit * exponent) * fraction * sign_of(bytes[0]);
}

// The file's last two bytes carry sign and exponent; moving them to the front
// gives one big-endian bit string.
template <std::size_t N>
Bytes<N> vax_bit_order(const Bytes<N>& bytes) {
    Bytes<N> ordered{};
    std::rotate_copy(bytes.begin(), bytes.end() - 2, bytes.end(), ordered.begin());
    return ordered;
}

template <std::size_t N>
double vax_value(const Bytes<N>& file_bytes) {
    const Bytes<N> bits = vax_bit_order(file_bytes);
    if (std::all_of(bits.begin(), bits.end(), [](std::uint8_t b) { return b == 0; })) return 0.0;
    const int exponent = ((bits[0] & kLowSevenBits) << 1) | (bits[1] >> 7);
    const float mantissa =
        accumulate_bits(bits, kVaxFractionFirstBit, kVaxHiddenBit, kVaxFirstFractionBit);
    return std::ldexp(static_cast<double>(mantissa), exponent - kVaxExponentBias) *
           sign_of(bits[0]);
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
