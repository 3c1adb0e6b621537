#include "support/narrowing.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kIndefinite = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

struct Case {
    double value;
    std::int32_t integer_part;  // integer_part32
    std::int16_t low;           // low16
    std::int32_t saturated;     // saturated32
};

// Every caller that narrows a double goes through these three rules; the
// edges are where the copies they replaced used to disagree.
const Case kCases[] = {
    {0.0, 0, 0, 0},
    {-0.0, 0, 0, 0},
    {0.5, 0, 0, 0},  // halves go toward zero
    {-0.5, 0, 0, 0},
    {2.5, 2, 2, 2},
    {-2.5, -2, -2, -2},
    {2.9, 2, 2, 2},
    {-2.9, -2, -2, -2},
    {32767.0, 32767, 32767, 32767},
    {32768.0, 32768, -32768, 32768},  // 0x8000
    {65537.9, 65537, 1, 65537},       // 0x10001
    {-65537.0, -65537, -1, -65537},   // low word 0xFFFF
    {2147483647.0, kMax32, -1, kMax32},
    {2147483647.5, kMax32, -1, kMax32},  // integer part still fits
    {-2147483648.0, kMin32, 0, kMin32},
    {-2147483648.5, kMin32, 0, kMin32},
    {2147483648.0, kIndefinite, 0, kMax32},  // 2^31 has no 32-bit integer part
    {-2147483649.0, kIndefinite, 0, kMin32},
    {3e9, kIndefinite, 0, kMax32},
    {-3e9, kIndefinite, 0, kMin32},
    {4294967296.0 + 5.0, kIndefinite, 0, kMax32},
    {1e300, kIndefinite, 0, kMax32},
    {kInf, kIndefinite, 0, kMax32},
    {-kInf, kIndefinite, 0, kMin32},
};

TEST(Narrowing, EachRuleOnItsEdges) {
    for (const Case& c : kCases) {
        EXPECT_EQ(narrowing::integer_part32(c.value), c.integer_part) << c.value;
        EXPECT_EQ(narrowing::low16(c.value), c.low) << c.value;
        EXPECT_EQ(narrowing::saturated32(c.value), c.saturated) << c.value;
    }
}

TEST(Narrowing, NotANumberHasNoIntegerPart) {
    EXPECT_EQ(narrowing::integer_part32(kNaN), kIndefinite);
    EXPECT_EQ(narrowing::low16(kNaN), 0);
    EXPECT_EQ(narrowing::saturated32(kNaN), std::nullopt);
}

}  // namespace
