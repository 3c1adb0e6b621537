// Flight-path angles, vertical speed, climb gradient and climb rate.
#include <cmath>
#include <numbers>

#include "support/air_data.h"
#include "support/navigation.h"
#include "support/units.h"

namespace {

constexpr float kHalfPi = static_cast<float>(std::numbers::pi / 2.0);
// The climb-gradient and climb-rate routines compute in single precision
// with the short forms of their factors.
constexpr float kFeetPerNauticalMile = units::kFeetPerNauticalMileShort;
constexpr float kRadPerDegree = static_cast<float>(units::kRadiansPerDegreeShort);
constexpr float kFeetPerSecondPerKnot = units::kFeetPerSecondPerKnotShort;
constexpr float kSecondsPerMinute = static_cast<float>(units::kSecondsPerMinute);

}  // namespace

float CLC_flight_path_angle(float altitude1, float altitude2, float distance, std::int16_t* error) {
    *error = 0;
    if (distance < 0.0f) {
        *error = CLC_ERR_PATH_DISTANCE;
        return 0.0f;
    }
    const float height = altitude2 - altitude1;
    // Straight up or down; no height change at all counts as down.
    if (distance == 0.0f) return height > 0.0f ? kHalfPi : -kHalfPi;
    return static_cast<float>(std::atan(static_cast<double>(height) / distance));
}

float CLC_vertical_speed(float angle, float speed, std::int16_t* error) {
    *error = 0;
    if (speed == 0.0f) {
        *error = CLC_ERR_VERTICAL_SPEED;
        return 0.0f;
    }
    return static_cast<float>(std::tan(angle)) * speed;
}

float CLC_climb_gradient_angle(float altitude1, float altitude2, float distance_nm,
                               std::int16_t* error) {
    *error = 0;
    const float distance = distance_nm * kFeetPerNauticalMile;
    return CLC_flight_path_angle(altitude1, altitude2, distance, error) / kRadPerDegree;
}

float CLC_climb_rate(float angle_deg, float speed_kt, std::int16_t* error) {
    *error = 0;
    const float speed = speed_kt * kFeetPerSecondPerKnot;
    return CLC_vertical_speed(angle_deg * kRadPerDegree, speed, error) * kSecondsPerMinute;
}
