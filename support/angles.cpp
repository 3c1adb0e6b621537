// Angle helpers: clamped arc functions, course normalisation, variation,
// polar forms and 14-bit fixed-point scaling.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "support/navigation.h"
#include "support/units.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRadPerTenthDegree = units::kRadiansPerTenthDegree;
// Within this many turns the one-turn-at-a-time loop runs as written; further
// out the angle is first reduced in one step so that the loop always ends.
constexpr double kLoopReductionLimit = 64.0 * kTwoPi;  // rad
constexpr double kFixed14Scale = 16384.0;              // 1.0 in 14-bit fixed point
constexpr int kFixed14Shift = 14;
constexpr std::int64_t kFixed14DirectLimit = 65536;  // larger operands are shifted first

std::int32_t saturate_to_int32(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, kLow, kHigh));
}

std::int32_t saturate_to_int32(std::int64_t value) {
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, kLow, kHigh));
}

}  // namespace

double CLC_clamp_unit(double value) {
    if (value < -1.0) return -1.0;
    if (value > 1.0) return 1.0;
    return value;  // NaN passes through
}

double CLC_asin(double value) {
    return std::asin(CLC_clamp_unit(value));
}

double CLC_acos(double value) {
    return std::acos(CLC_clamp_unit(value));
}

double CLC_normalize_angle(double angle) {
    if (!std::isfinite(angle)) return std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(angle) > kLoopReductionLimit) angle = std::fmod(angle, kTwoPi);
    while (angle <= 0.0) angle += kTwoPi;
    while (angle > kTwoPi) angle -= kTwoPi;
    return angle;
}

double CLC_opposite_angle(double angle) {
    return CLC_normalize_angle(angle - kPi);
}

double CLC_add_variation(double angle, std::int16_t tenths) {
    const double varied = angle + tenths * kRadPerTenthDegree;
    if (varied <= 0.0) return varied + kTwoPi;
    if (varied > kTwoPi) return varied - kTwoPi;
    return varied;
}

void CLC_to_polar(double x, double y, double* magnitude, double* angle) {
    *magnitude = std::sqrt(x * x + y * y);
    if (x == 0.0) {
        *angle = y > 0.0 ? kPi / 2.0 : (y < 0.0 ? 3.0 * kPi / 2.0 : 0.0);
        return;
    }
    if (y == 0.0) {
        *angle = x < 0.0 ? kPi : 0.0;
        return;
    }
    const double t = std::atan(std::fabs(y / x));
    if (x > 0.0 && y > 0.0) {
        *angle = t;
    } else if (x < 0.0 && y > 0.0) {
        *angle = kPi - t;
    } else if (x < 0.0 && y < 0.0) {
        *angle = kPi + t;
    } else if (x > 0.0 && y < 0.0) {
        *angle = kTwoPi - t;
    } else {
        *angle = t;  // a NaN coordinate: t is NaN too
    }
}

void CLC_from_polar(double magnitude, double angle, double* first, double* second) {
    *first = magnitude * std::sin(angle);
    *second = magnitude * std::cos(angle);
}

std::int32_t CLC_to_fixed14(double value) {
    if (value == 0.0) return 0;
    const double scaled = value * kFixed14Scale;
    const double whole = std::floor(scaled);
    const double rounded = scaled - whole >= 0.5 ? whole + 1.0 : whole;
    // Values beyond the 32-bit range saturate rather than overflow the conversion.
    return saturate_to_int32(rounded);
}

std::int32_t CLC_fixed14_multiply(std::int32_t a, std::int32_t b) {
    // 64-bit products: two operands of 65536 already overflow 32 bits.
    const std::int64_t wide_a = a;
    const std::int64_t wide_b = b;
    const std::int64_t mag_a = wide_a < 0 ? -wide_a : wide_a;
    const std::int64_t mag_b = wide_b < 0 ? -wide_b : wide_b;
    if (mag_a <= kFixed14DirectLimit && mag_b <= kFixed14DirectLimit) {
        return static_cast<std::int32_t>((wide_a * wide_b) >> kFixed14Shift);
    }
    // The larger operand loses its low bits first, keeping the product in range.
    if (mag_a > mag_b) return saturate_to_int32((wide_a >> kFixed14Shift) * wide_b);
    return saturate_to_int32((wide_b >> kFixed14Shift) * wide_a);
}
