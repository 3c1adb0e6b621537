// Wind, navigation and turn mathematics: wind components and the wind
// triangle, the range factor, flight-path angles and climb rates, climb and
// descent paths at a constant speed kind, spherical-earth navigation (great
// circle, rhumb line, position from a station, TACAN cut), turn radius, rate
// and bank, the turn-geometry chain between two fixes, and angle helpers.
//
// Units: distances in feet, speeds in feet per second (knots only where a name
// says so), angles in radians, variations in tenths of a degree. Courses are
// clockwise from true north and brought into (0, 2pi], so north is 2pi.
// Latitudes are positive north, longitudes positive WEST. A wind direction is
// the direction the wind blows from. Routines that can fail write a ClcError
// code (support/air_data.h) into the caller's error word.
#pragma once

#include <cstdint>

struct WindRecord {
    double speed;      // ft/s
    double direction;  // rad, the direction the wind blows from
};

struct GeoPosition {
    double latitude;   // rad, positive north
    double longitude;  // rad, positive west
};

struct RangeBearing {
    double distance;  // ft
    double course;    // rad, clockwise from true north
};

// Turn selector: the low two bits pick the turn performance, the rest (masked
// with CLC_TURN_MANOEUVRE_MASK) the manoeuvre.
inline constexpr std::uint8_t CLC_TURN_PERFORMANCE_MASK = 0x03;
inline constexpr std::uint8_t CLC_TURN_BY_BANK = 1;         // value is a bank angle (deg)
inline constexpr std::uint8_t CLC_TURN_BY_LOAD_FACTOR = 2;  // value is a load factor
inline constexpr std::uint8_t CLC_TURN_MANOEUVRE_MASK = 0xFC;
inline constexpr std::uint8_t CLC_TURN_FORCE_RIGHT = 8;  // turn to the fix, to the right
inline constexpr std::uint8_t CLC_TURN_FORCE_LEFT = 16;  // turn to the fix, to the left
inline constexpr std::uint8_t CLC_TURN_NONE = 32;        // fly direct
inline constexpr std::uint8_t CLC_TURN_INTERCEPT = 64;
inline constexpr std::uint8_t CLC_TURN_LEAD = 128;

// Winds and speeds.
void CLC_wind_vector(double course, const WindRecord* wind, float* across, float* along);
void CLC_wind_components(double course, const WindRecord* wind, float* crosswind, float* headwind);
void CLC_wind_components_deg(std::int16_t course_deg, const WindRecord* wind, float* crosswind,
                             float* headwind);
void CLC_gust_components(std::int16_t course_deg, const WindRecord* wind, float gust_speed,
                         float* crosswind, float* headwind);
void CLC_tas_to_gs(const WindRecord* wind, float tas, double course, float* ground_speed,
                   double* heading, std::int16_t* error);
void CLC_gs_to_tas(const WindRecord* wind, float ground_speed, double course, float* tas,
                   double* heading, std::int16_t* error);
float CLC_range_factor(float tas, float wind_speed, float wind_angle_deg, std::int16_t* error);
float CLC_range_factor_rad(float tas, float wind_speed, float wind_angle, std::int16_t* error);

// Flight path.
float CLC_flight_path_angle(float altitude1, float altitude2, float distance, std::int16_t* error);
float CLC_vertical_speed(float angle, float speed, std::int16_t* error);
float CLC_climb_gradient_angle(float altitude1, float altitude2, float distance_nm,
                               std::int16_t* error);
float CLC_climb_rate(float angle_deg, float speed_kt, std::int16_t* error);
void CLC_climb_path(std::int16_t kind, float altitude, float deviation, float cas, float tas,
                    float mach, float kind5, float path_angle, float duration, float* horizontal,
                    float* height, float* cas_out, float* tas_out, float* mach_out,
                    float* kind5_out, std::int16_t* error);
void CLC_descent_path(std::int16_t kind, float altitude, float deviation, float cas, float tas,
                      float mach, float kind5, float path_angle, float duration, float* horizontal,
                      float* height, float* cas_out, float* tas_out, float* mach_out,
                      float* kind5_out, std::int16_t* error);

// Navigation.
void CLC_great_circle(const GeoPosition* from, const GeoPosition* to, RangeBearing* out);
double CLC_great_circle_final_course(const GeoPosition* from, const GeoPosition* to);
double CLC_great_circle_distance(const GeoPosition* from, const GeoPosition* to);
void CLC_rhumbline(const GeoPosition* from, const GeoPosition* to, RangeBearing* out);
void CLC_radial_dme(const GeoPosition* station, const RangeBearing* range_bearing,
                    std::int16_t variation, GeoPosition* out);
void CLC_tacan_cut(const GeoPosition* from, const GeoPosition* to, std::int16_t variation,
                   RangeBearing* out);

// Turn performance (speed ft/s, bank deg, radius ft, rate deg/s).
float CLC_turn_radius_bank(float speed, float bank, std::int16_t* error);
float CLC_turn_radius_load_factor(float speed, float load_factor, std::int16_t* error);
float CLC_turn_radius(float speed, float value, std::uint8_t selector, std::int16_t* error);
float CLC_turn_rate_bank(float speed, float bank, std::int16_t* error);
float CLC_turn_rate_load_factor(float speed, float load_factor, std::int16_t* error);
float CLC_turn_rate(float speed, float value, std::uint8_t selector, std::int16_t* error);
float CLC_standard_rate_bank(float speed, std::int16_t* error);
float CLC_half_rate_bank(float speed, std::int16_t* error);

// The same with the speed in knots.
float CLC_turn_radius_bank_knots(float speed_kt, float bank, std::int16_t* error);
float CLC_turn_radius_load_factor_knots(float speed_kt, float load_factor, std::int16_t* error);
float CLC_turn_radius_knots(float speed_kt, float value, std::uint8_t selector,
                            std::int16_t* error);
float CLC_turn_rate_bank_knots(float speed_kt, float bank, std::int16_t* error);
float CLC_turn_rate_load_factor_knots(float speed_kt, float load_factor, std::int16_t* error);
float CLC_turn_rate_knots(float speed_kt, float value, std::uint8_t selector, std::int16_t* error);
float CLC_standard_rate_bank_knots(float speed_kt, std::int16_t* error);
float CLC_half_rate_bank_knots(float speed_kt, std::int16_t* error);

// Turn geometry between two fixes.
void CLC_turn_path(const GeoPosition* from, const GeoPosition* to, double course, float speed,
                   float time_limit, std::uint8_t selector, float value, GeoPosition* roll_out,
                   GeoPosition* centre, RangeBearing* after, float* radius, float* turn_angle,
                   float* arc_length, float* turn_time, double* great_circle_course,
                   double intercept_angle, float* lead_distance, double* lead_angle,
                   GeoPosition* turn_start, GeoPosition* intercept_point,
                   std::int16_t* intercept_flag, std::int16_t* error);
void CLC_turn_to_fix(const GeoPosition* from, double course, const RangeBearing* great_circle,
                     float speed, float value, std::uint8_t selector, float time_limit,
                     RangeBearing* after, GeoPosition* roll_out, GeoPosition* centre, float* radius,
                     float* turn_angle, float* arc_length, float* turn_time, double intercept_angle,
                     float* lead_distance, double* lead_angle, GeoPosition* turn_start,
                     GeoPosition* intercept_point, std::int16_t* intercept_flag,
                     std::int16_t* error);
void CLC_lead_turn(const GeoPosition* from, double course, const RangeBearing* great_circle,
                   float speed, float value, std::uint8_t selector, float time_limit,
                   RangeBearing* after, GeoPosition* roll_out, GeoPosition* centre, float* radius,
                   float* turn_angle, float* arc_length, float* turn_time, double intercept_angle,
                   float* lead_distance, double* lead_angle, GeoPosition* turn_start,
                   GeoPosition* intercept_point, std::int16_t* intercept_flag, std::int16_t* error);
void CLC_turn_to_intercept(const GeoPosition* from, double course, const RangeBearing* great_circle,
                           float speed, float value, std::uint8_t selector, float time_limit,
                           RangeBearing* after, GeoPosition* roll_out, GeoPosition* centre,
                           float* radius, float* turn_angle, float* arc_length, float* turn_time,
                           double intercept_angle, float* lead_distance, double* lead_angle,
                           GeoPosition* turn_start, GeoPosition* intercept_point,
                           std::int16_t* intercept_flag, std::int16_t* error);

// Angle helpers.
double CLC_clamp_unit(double value);
double CLC_asin(double value);
double CLC_acos(double value);
double CLC_normalize_angle(double angle);
double CLC_opposite_angle(double angle);
double CLC_add_variation(double angle, std::int16_t tenths);
void CLC_to_polar(double x, double y, double* magnitude, double* angle);
void CLC_from_polar(double magnitude, double angle, double* first, double* second);
std::int32_t CLC_to_fixed14(double value);
std::int32_t CLC_fixed14_multiply(std::int32_t a, std::int32_t b);
