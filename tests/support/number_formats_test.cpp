#include "number_formats.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using support::Bytes;

// Exact closed-form values: an integer times a power of two.
double times_two_to(double value, int power) {
    return std::ldexp(value, power);
}

template <std::size_t N>
Bytes<N> big_endian_bytes(std::uint64_t bits) {
    Bytes<N> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * (N - 1 - i)));
    }
    return bytes;
}

// A VAX value lies in a file with its sign-and-exponent word last: file byte
// i holds byte (i + 2) mod N of the big-endian bit string.
template <std::size_t N>
Bytes<N> vax_file_bytes(std::uint64_t bits) {
    const Bytes<N> ordered = big_endian_bytes<N>(bits);
    Bytes<N> file{};
    for (std::size_t i = 0; i < N; ++i) file[i] = ordered[(i + 2) % N];
    return file;
}

// Checks value and sign bit, so that negative zero differs from zero.
void expect_same(double actual, double expected) {
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << "value " << expected;
}

struct FloatCase {
    Bytes<4> bytes;
    double expected;
};

TEST(IbmFloat, DecodesKnownPatterns) {
    const std::vector<FloatCase> cases = {
        {{0x41, 0x10, 0x00, 0x00}, 1.0},
        {{0xC2, 0x76, 0xA0, 0x00}, -118.625},
        {{0x00, 0x00, 0x00, 0x00}, 0.0},
        {{0x80, 0x00, 0x00, 0x00}, -0.0},
        {{0xC1, 0x10, 0x00, 0x00}, -1.0},
        {{0x40, 0x80, 0x00, 0x00}, 0.5},
        {{0x42, 0x64, 0x00, 0x00}, 100.0},
        {{0x3F, 0x10, 0x00, 0x00}, 1.0 / 256.0},                    // exponent below 64
        {{0x41, 0x01, 0x00, 0x00}, 1.0 / 16.0},                     // unnormalised fraction
        {{0x41, 0xFF, 0xFF, 0xFF}, 16.0 - times_two_to(1.0, -20)},  // all 24 fraction bits
        {{0x60, 0x10, 0x00, 0x00}, times_two_to(1.0, 124)},         // near the top of float range
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "bytes " << std::hex << int{c.bytes[0]} << " " << int{c.bytes[1]});
        expect_same(support::ibm_float(c.bytes), c.expected);
    }
}

TEST(IbmFloat, NarrowsValuesOutsideFloatRange) {
    // Largest normalised value, (1 - 2^-24) * 16^63, and smallest, 16^-65.
    EXPECT_EQ(support::ibm_float({0x7F, 0xFF, 0xFF, 0xFF}), std::numeric_limits<float>::infinity());
    EXPECT_EQ(support::ibm_float({0xFF, 0xFF, 0xFF, 0xFF}),
              -std::numeric_limits<float>::infinity());
    EXPECT_EQ(support::ibm_float({0x00, 0x10, 0x00, 0x00}), 0.0f);
}

struct DoubleCase {
    std::uint64_t bits;  // the 8 bytes as one big-endian number
    double expected;
};

TEST(IbmDouble, DecodesKnownPatternsAndWholeRange) {
    const std::vector<DoubleCase> cases = {
        {0x4110000000000000, 1.0},
        {0xC276A00000000000, -118.625},
        {0x0000000000000000, 0.0},
        {0x8000000000000000, -0.0},
        // Smallest normalised value, 16^-65, far below float range.
        {0x0010000000000000, times_two_to(1.0, -260)},
        // (1 - 2^-24) * 16^63, far above float range.
        {0x7FFFFFFF00000000, times_two_to(1.0 - times_two_to(1.0, -24), 252)},
        {0xC110000000000000, -1.0},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "bits " << std::hex << c.bits);
        expect_same(support::ibm_double(big_endian_bytes<8>(c.bits)), c.expected);
    }
}

TEST(IbmDouble, KeepsOnlySinglePrecisionFraction) {
    // Exponent 0 (byte 0x40), so the value is the fraction: F * 2^-56 for
    // the 56-bit fraction F. Its leading bit is 2^52, so 24 significant bits
    // reach down to 2^29; 2^28 is half a unit there. The fraction is summed
    // bit by bit in single precision: bits below half a unit are lost, and
    // half a unit rounds to even when it is added.
    constexpr std::uint64_t kExponentZero = 0x40ull << 56;
    const auto p = [](int power) { return std::uint64_t{1} << power; };
    struct Case {
        std::uint64_t fraction;
        std::uint64_t expected_fraction;
    };
    const std::vector<Case> cases = {
        {p(52) + p(29) + p(27) + p(0), p(52) + p(29)},  // below half a unit: cut off
        {p(52) + p(29) + p(28) + p(5), p(52) + p(30)},  // half a unit onto odd: up
        {p(52) + p(28) + p(3), p(52)},                  // half a unit onto even: stays
        {p(56) - 1, p(56)},                             // 56 ones round up to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fraction " << std::hex << c.fraction);
        const double expected = times_two_to(static_cast<double>(c.expected_fraction), -56);
        EXPECT_EQ(support::ibm_double(big_endian_bytes<8>(kExponentZero | c.fraction)), expected);
    }
    // The largest normalised value comes back as exactly 16^63.
    EXPECT_EQ(support::ibm_double(big_endian_bytes<8>(0x7FFFFFFFFFFFFFFF)), times_two_to(1.0, 252));
}

TEST(VaxFloat, DecodesKnownPatterns) {
    const std::vector<FloatCase> cases = {
        {{0x00, 0x00, 0x40, 0x80}, 1.0},
        {{0x00, 0x00, 0x00, 0x00}, 0.0},
        {{0x00, 0x00, 0xC0, 0x80}, -1.0},
        {{0x00, 0x00, 0x41, 0x00}, 2.0},
        {{0x40, 0x00, 0xC3, 0xED}, -118.625},
        // Smallest normalised value, 2^-128, and largest, (1 - 2^-24) * 2^127.
        {{0x00, 0x00, 0x00, 0x80}, times_two_to(1.0, -128)},
        {{0xFF, 0xFF, 0x7F, 0xFF}, times_two_to(1.0 - times_two_to(1.0, -24), 127)},
        // Exponent 0 with other bits set goes through the same formula.
        {{0x00, 0x00, 0x00, 0x40}, 0.75 * times_two_to(1.0, -128)},
        {{0x00, 0x00, 0x80, 0x00}, -times_two_to(1.0, -129)},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "bytes " << std::hex << int{c.bytes[2]} << " " << int{c.bytes[3]});
        expect_same(support::vax_float(c.bytes), c.expected);
    }
}

TEST(VaxDouble, DecodesKnownPatterns) {
    // Bit strings: sign bit 63, excess-128 exponent in bits 62..55, then the
    // fraction below the hidden half.
    const std::vector<DoubleCase> cases = {
        {0x4080000000000000, 1.0},
        {0xC3ED400000000000, -118.625},
        {0x0000000000000000, 0.0},
        {0x0080000000000000, times_two_to(1.0, -128)},
        {0xC080000000000000, -1.0},
        // 55 fraction ones: the mantissa sum reaches 1 and the value 2^127.
        {0x7FFFFFFFFFFFFFFF, times_two_to(1.0, 127)},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "bits " << std::hex << c.bits);
        expect_same(support::vax_double(vax_file_bytes<8>(c.bits)), c.expected);
    }
}

TEST(VaxDouble, KeepsOnlySinglePrecisionMantissa) {
    // Exponent 128, so the value is the mantissa: 1/2 plus fraction bits, the
    // one worth 2^-w at bit 56 - w. With the hidden half, 24 significant bits
    // reach down to 2^-24; 2^-25 is half a unit there.
    constexpr std::uint64_t kExponent128 = 0x80ull << 55;
    const auto weight = [](int w) { return std::uint64_t{1} << (56 - w); };
    struct Case {
        std::uint64_t fraction;
        double expected;
    };
    const std::vector<Case> cases = {
        {weight(24) + weight(26) + weight(56), 0.5 + times_two_to(1.0, -24)},
        {weight(24) + weight(25), 0.5 + times_two_to(1.0, -23)},
        {weight(25) + weight(40), 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fraction " << std::hex << c.fraction);
        EXPECT_EQ(support::vax_double(vax_file_bytes<8>(kExponent128 | c.fraction)), c.expected);
    }
}

TEST(LittleEndianBytes, ReversesAndLoadsLittleEndian) {
    constexpr Bytes<4> kBytes = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(support::load_little_endian(kBytes), 0x12345678u);
    EXPECT_EQ(support::load_little_endian(support::reversed(kBytes)), 0x78563412u);
    EXPECT_EQ(support::store_little_endian<8>(0x0102030405060708ull),
              (Bytes<8>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(support::load_little_endian(Bytes<2>{0xFE, 0xFF}), 0xFFFEu);
}

}  // namespace
