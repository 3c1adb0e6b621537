// The helpers every calculator shell uses.
#include "exports/calculators.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "exports/shell.h"
#include "support/air_data.h"

namespace orvan::calculators {

namespace {

constexpr int kTenthsPerDegree = 10;

}  // namespace

void ensure_air_data() {
    // A block that cannot be made is not fatal: the support routines then
    // compute in a scratch block of their own.
    CLC_ensure();
}

std::optional<std::int32_t> whole_feet(double value) {
    if (std::isnan(value)) return std::nullopt;
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    if (value <= kLowest) return std::numeric_limits<std::int32_t>::min();
    if (value >= kHighest) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

std::int16_t tenths_of(std::int16_t degrees) {
    return static_cast<std::int16_t>(degrees * kTenthsPerDegree);
}

std::int16_t tenths_of(double degrees) {
    return shell::truncate16(degrees * kTenthsPerDegree);
}

}  // namespace orvan::calculators
