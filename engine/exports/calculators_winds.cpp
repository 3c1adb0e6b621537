// Wind, climb and turn calculators: knots, degrees and nautical miles in and
// out, the support library's wind triangle and turn routines underneath.
#include <cmath>

#include "exports/calculators.h"
#include "support/air_data.h"
#include "support/navigation.h"
#include "support/units.h"

using namespace orvan::calculators;

namespace {

WindRecord wind_of(double direction_deg, double speed_kt) {
    return WindRecord{CLC_knots_to_fps(f32(speed_kt)), direction_deg * units::kRadiansPerDegree};
}

// The angle between the course as given and the heading the triangle
// produced, not reduced to the smaller side.
double correction_of(double course_deg, double heading_rad) {
    return std::fabs(course_deg - heading_rad * units::kDegreesPerRadian);
}

// Whether a ground speed along the course leaves the aircraft going
// backwards through the air: a wind from behind faster than the ground speed
// (the wind's component against the course, added to the ground speed,
// below zero). No true airspeed or heading is then one the aircraft flies.
bool flies_backwards(const WindRecord& wind, float ground_speed, double course) {
    return ground_speed + wind.speed * std::cos(wind.direction - course) < 0.0;
}

using TurnRoutine = float (*)(float speed, float value, std::int16_t* error);

TurnRoutine turn_routine(std::int16_t selector, TurnRoutine by_bank, TurnRoutine by_load_factor) {
    switch (selector) {
        case ORVAN_TURN_BY_BANK:
            return by_bank;
        case ORVAN_TURN_BY_LOAD_FACTOR:
            return by_load_factor;
        default:
            return nullptr;
    }
}

// Runs the selected turn routine on the speed in knots; the result is
// undefined when the selector is unknown or the routine refuses the value.
ORVAN_status turn(double speed_kt, double value, std::int16_t selector, double* result,
                  TurnRoutine by_bank, TurnRoutine by_load_factor) {
    return calculate<Works::in_air_data>(
        {{Domain::speed, speed_kt}},
        [&]() -> ORVAN_status {
            const float speed = CLC_knots_to_fps(f32(speed_kt));
            const TurnRoutine routine = turn_routine(selector, by_bank, by_load_factor);
            if (routine == nullptr) {
                *result = ORVAN_UNDEFINED;
                return ORVAN_CALC_UNKNOWN_SELECTOR;
            }
            std::int16_t error = 0;
            *result = routine(speed, f32(value), &error);
            if (error == 0) return ORVAN_OK;
            *result = ORVAN_UNDEFINED;
            return ORVAN_FAILURE;
        },
        result);
}

}  // namespace

ORVAN_status ORVAN_calc_wind_components(double course, double wind_direction, double wind_speed,
                                        double* headwind, double* crosswind) {
    return calculate<Works::in_air_data>(
        {{Domain::wind_speed, wind_speed}},
        [&]() -> ORVAN_status {
            const WindRecord wind = wind_of(wind_direction, wind_speed);
            float across = 0.0f;
            float along = 0.0f;
            CLC_wind_vector(course * units::kRadiansPerDegree, &wind, &across, &along);
            // Along is the wind's velocity on the course, negative against it.
            *headwind = -along / units::kFeetPerSecondPerKnot;
            *crosswind = across / units::kFeetPerSecondPerKnot;
            return kNoStatus;
        },
        headwind, crosswind);
}

ORVAN_status ORVAN_tas_to_gs(double true_airspeed, double course, double wind_direction,
                             double wind_speed, double* ground_speed, double* correction) {
    return calculate<Works::in_air_data>(
        {{Domain::speed, true_airspeed}, {Domain::wind_speed, wind_speed}},
        [&]() -> ORVAN_status {
            const WindRecord wind = wind_of(wind_direction, wind_speed);
            float speed = 0.0f;
            double heading = 0.0;
            std::int16_t error = 0;
            CLC_tas_to_gs(&wind, CLC_knots_to_fps(f32(true_airspeed)),
                          course * units::kRadiansPerDegree, &speed, &heading, &error);
            if (error != 0) {
                *ground_speed = ORVAN_UNDEFINED;
                *correction = ORVAN_UNDEFINED;
                return ORVAN_FAILURE;
            }
            *ground_speed = CLC_fps_to_knots(speed);
            *correction = correction_of(course, heading);
            return ORVAN_OK;
        },
        ground_speed, correction);
}

ORVAN_status ORVAN_gs_to_tas(double ground_speed, double course, double wind_direction,
                             double wind_speed, double* true_airspeed, double* correction) {
    return calculate<Works::in_air_data>(
        {{Domain::speed, ground_speed}, {Domain::wind_speed, wind_speed}},
        [&]() -> ORVAN_status {
            const WindRecord wind = wind_of(wind_direction, wind_speed);
            const float speed_fps = CLC_knots_to_fps(f32(ground_speed));
            const double course_rad = course * units::kRadiansPerDegree;
            if (flies_backwards(wind, speed_fps, course_rad)) return ORVAN_CALC_OUT_OF_RANGE;
            float speed = 0.0f;
            double heading = 0.0;
            std::int16_t error = 0;  // the way back reports no failure
            CLC_gs_to_tas(&wind, speed_fps, course_rad, &speed, &heading, &error);
            *true_airspeed = CLC_fps_to_knots(speed);
            *correction = correction_of(course, heading);
            return ORVAN_OK;
        },
        true_airspeed, correction);
}

ORVAN_status ORVAN_calc_range_factor(double course, double true_airspeed, double wind_direction,
                                     double wind_speed, double* factor) {
    const ORVAN_status status = calculate<Works::in_air_data>(
        {{Domain::speed, true_airspeed}, {Domain::wind_speed, wind_speed}},
        [&]() -> ORVAN_status {
            std::int16_t error = 0;
            const float value = CLC_range_factor(f32(true_airspeed), f32(wind_speed),
                                                 f32(course - wind_direction), &error);
            // Below 1 the airspeed is no airspeed the factor is defined for;
            // a headwind faster than the airspeed leaves no way forward.
            if (error == CLC_ERR_RANGE_FACTOR_TAS || value < 0.0f) return ORVAN_CALC_OUT_OF_RANGE;
            *factor = value;
            return ORVAN_OK;
        },
        factor);
    // Every refusal of its own leaves the factor undefined.
    if (status == ORVAN_CALC_OUT_OF_RANGE || status == ORVAN_CALC_OUT_OF_ORDER) {
        *factor = ORVAN_UNDEFINED;
    }
    return status;
}

ORVAN_status ORVAN_calc_climb_descent_rate(double altitude1, double altitude2, double speed,
                                           double distance, double* angle, double* rate) {
    return calculate<Works::in_air_data>(
        {{Domain::speed, speed}},
        [&]() -> ORVAN_status {
            std::int16_t error = 0;
            const float path_angle =
                CLC_climb_gradient_angle(f32(altitude1), f32(altitude2), f32(distance), &error);
            if (error != 0) {
                *angle = ORVAN_UNDEFINED;
                *rate = ORVAN_UNDEFINED;
                return ORVAN_FAILURE;
            }
            *angle = path_angle;
            const float vertical_speed = CLC_climb_rate(path_angle, f32(speed), &error);
            if (error != 0) {
                *rate = ORVAN_UNDEFINED;
                return ORVAN_FAILURE;
            }
            *rate = vertical_speed;
            return ORVAN_OK;
        },
        angle, rate);
}

ORVAN_status ORVAN_calc_turn_radius(double speed, double value, int16_t selector, double* radius) {
    return turn(speed, value, selector, radius, CLC_turn_radius_bank, CLC_turn_radius_load_factor);
}

ORVAN_status ORVAN_calc_turn_rate(double speed, double value, int16_t selector, double* rate) {
    return turn(speed, value, selector, rate, CLC_turn_rate_bank, CLC_turn_rate_load_factor);
}
