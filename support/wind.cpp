// Wind components, the wind triangle both ways and the range factor.
#include <cmath>
#include <numbers>

#include "support/air_data.h"
#include "support/navigation.h"
#include "support/units.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRadPerDegree = units::kRadiansPerDegree;
constexpr double kMinGroundSpeed = 0.000001;     // ft/s
// Half-width of the band around pi in which CLC_gs_to_tas takes the wind as a direct tailwind.
constexpr double kTailwindTolerance = 0.000001;  // rad
constexpr float kMinRangeFactorTas = 1.0f;       // same unit as the wind
constexpr float kRangeFactorFailed = -1.0f;

// The ground-speed factor for a wind at `angle` off the nose; the error word
// is written only on failure.
float range_factor(float tas, float wind_speed, double angle, std::int16_t* error) {
    // The speed divides below, so anything under 1 is refused before the ratio is formed.
    if (tas < kMinRangeFactorTas) {
        *error = CLC_ERR_RANGE_FACTOR_TAS;
        return kRangeFactorFailed;
    }
    // Only the ratio of wind to airspeed matters, so any unit will do if both share it. A wind of
    // 50 at an airspeed of 200 gives 0.75 from dead ahead and about 0.97 from abeam.
    const double r = static_cast<double>(wind_speed) / tas;
    // Not clamped: a wind too strong to hold the course gives no number.
    return static_cast<float>(std::cos(std::asin(r * std::sin(angle))) - r * std::cos(angle));
}

}  // namespace

// The direction is where the wind comes from, in radians like the course. The results describe the
// air's motion: along is negative in a headwind, across is negative for a wind from the right. A
// wind of 20 from 90 degrees right of the course gives across = -20.
void CLC_wind_vector(double course, const WindRecord* wind, float* across, float* along) {
    const double d = wind->direction - course;
    *across = static_cast<float>(-wind->speed * std::sin(d));
    *along = static_cast<float>(-wind->speed * std::cos(d));
}

// Turns the vector into pilot's terms: the crosswind loses its side, and the headwind is positive
// from ahead and negative from behind.
void CLC_wind_components(double course, const WindRecord* wind, float* crosswind, float* headwind) {
    float across = 0.0f;
    float along = 0.0f;
    CLC_wind_vector(course, wind, &across, &along);
    *crosswind = std::fabs(across);
    *headwind = -along;
}

void CLC_wind_components_deg(std::int16_t course_deg, const WindRecord* wind, float* crosswind,
                             float* headwind) {
    const float course = static_cast<float>(course_deg * kRadPerDegree);
    float cross = 0.0f;
    float head = 0.0f;
    CLC_wind_components(course, wind, &cross, &head);
    *crosswind = CLC_fps_to_knots(cross);
    *headwind = CLC_fps_to_knots(head);
}

void CLC_gust_components(std::int16_t course_deg, const WindRecord* wind, float gust_speed,
                         float* crosswind, float* headwind) {
    // A copy, so the caller's record keeps its steady speed. A gust no stronger than the steady
    // wind changes nothing.
    WindRecord gusting = *wind;
    if (gust_speed > gusting.speed) gusting.speed = gust_speed;
    CLC_wind_components_deg(course_deg, &gusting, crosswind, headwind);
}

// Splits the wind about the course, then finds the heading that cancels the cross part. With an
// airspeed of 200 and a wind of 100 from 90 degrees right, the correction is asin(0.5) = 30
// degrees and the ground speed 173.2.
void CLC_tas_to_gs(const WindRecord* wind, float tas, double course, float* ground_speed,
                   double* heading, std::int16_t* error) {
    *error = 0;
    if (wind->speed == 0.0) {
        *ground_speed = tas;
        *heading = course;
        // This path returns the course as given, without normalizing it.
        return;
    }
    const double d = wind->direction - course;
    const float head = static_cast<float>(wind->speed * std::cos(d));
    const float cross = static_cast<float>(wind->speed * std::sin(d));
    // Crab into the crosswind so that the track stays on the course.
    const double correction = CLC_asin(static_cast<double>(cross) / tas);
    double new_heading = course + correction;
    *ground_speed = static_cast<float>(tas * std::cos(correction) - head);
    // The wind leaves no forward progress, for example an airspeed of 100 into a headwind of 100.
    // Speed and heading are both zeroed along with the error.
    if (*ground_speed <= kMinGroundSpeed) {
        *ground_speed = 0.0f;
        new_heading = 0.0;
        *error = CLC_ERR_GROUND_SPEED;
    }
    *heading = CLC_normalize_angle(new_heading);
}

// Inverse of CLC_tas_to_gs. The error word is only cleared; no case here sets it.
void CLC_gs_to_tas(const WindRecord* wind, float ground_speed, double course, float* tas,
                   double* heading, std::int16_t* error) {
    *error = 0;
    const double w = wind->speed;
    double new_heading = course;
    if (w == 0.0) {
        *tas = ground_speed;
    } else {
        const double d = wind->direction - course;
        // Straight along the course the speeds simply add or subtract and the heading stays the
        // course.
        if (std::fabs(d - kPi) < kTailwindTolerance) {
            *tas = static_cast<float>(ground_speed - w);
        } else if (d == 0.0) {
            *tas = static_cast<float>(ground_speed + w);
        } else {
            // Law of cosines for the airspeed, then the sine rule for the crab angle. A ground
            // speed of 173.2 with a wind of 100 from 90 degrees right gives back 200 and 30
            // degrees.
            const double g = ground_speed;
            *tas = static_cast<float>(std::sqrt(g * g + w * w + 2.0 * g * w * std::cos(d)));
            new_heading = course + CLC_asin(std::sin(d) * w / *tas);
        }
    }
    *heading = CLC_normalize_angle(new_heading);
}

// On success the error word keeps its old value, so clear it before the call.
float CLC_range_factor_rad(float tas, float wind_speed, float wind_angle, std::int16_t* error) {
    return range_factor(tas, wind_speed, wind_angle, error);
}

float CLC_range_factor(float tas, float wind_speed, float wind_angle_deg, std::int16_t* error) {
    return range_factor(tas, wind_speed, wind_angle_deg * kRadPerDegree, error);
}
