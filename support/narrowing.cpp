/*
 * Converts doubles to integers with the range tested before each cast, because casting a value
 * that does not fit is undefined.
 */
#include "support/narrowing.h"

#include <cmath>
#include <limits>

namespace narrowing {

namespace {

constexpr double kTwoTo31 = 2147483648.0;

}  // namespace

std::int32_t integer_part32(double value) {
    // Written so that NaN fails the test too.
    if (!(value > -kTwoTo31 - 1.0 && value < kTwoTo31)) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// Wraps modulo 65536: 40000 becomes -25536. NaN and values outside 32 bits give 0, the low half of
// the minimum.
std::int16_t low16(double value) {
    const auto bits = static_cast<std::uint32_t>(integer_part32(value));
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
}

std::optional<std::int32_t> saturated32(double value) {
    // NaN has no nearest limit, so it gives no value.
    if (std::isnan(value)) return std::nullopt;
    if (value <= -kTwoTo31) return std::numeric_limits<std::int32_t>::min();
    if (value >= kTwoTo31 - 1.0) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

}  // namespace narrowing
