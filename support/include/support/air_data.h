// Atmosphere and airspeed mathematics: the standard atmosphere with an ISA
// deviation, speed of sound, true/calibrated/Mach conversions through the
// pitot relations, density altitude, mean true airspeed over a band, humidity
// and the unit helpers that go with them.
//
// Units: pressure altitude in feet, temperatures and deviations in degrees
// Celsius, speeds in feet per second, Mach as a plain number. Routines that can
// fail write a small positive error code into the caller's error word.
#pragma once

#include <cstdint>

// Error codes written into a caller's error word.
enum ClcError : std::int16_t {
    CLC_ERR_RANGE_FACTOR_TAS = 4,   // range factor: true airspeed below 1
    CLC_ERR_TURN_GEOMETRY = 20,     // fix inside the turn circle, or not enough distance
    CLC_ERR_TURN_PERFORMANCE = 22,  // bad selector, load factor, bank or speed
    CLC_ERR_GROUND_SPEED = 24,      // ground speed not above 0.000001
    CLC_ERR_SPEED_KIND = 25,        // speed kind other than 1, 2, 3 and 5
    CLC_ERR_NO_BLOCK = 34,          // CLC_init: the air-data block could not be allocated
    CLC_ERR_VERTICAL_SPEED = 39,    // vertical speed with speed exactly 0
    CLC_ERR_PATH_DISTANCE = 40,     // negative horizontal distance
    CLC_ERR_LEAD_REVERSAL = 41,     // lead turn through a course reversal
    CLC_ERR_INTERCEPT_ANGLE = 42,   // intercept angle out of range
};

// Speed kinds.
enum ClcSpeedKind : std::int16_t {
    CLC_TRUE_AIRSPEED = 1,
    CLC_CALIBRATED_AIRSPEED = 2,
    CLC_MACH = 3,
    CLC_KIND5 = 5,
};

using ClcKind5Routine = float (*)(float speed, float altitude, float deviation);

inline constexpr int CLC_QC_TABLE_SIZE = 51;
inline constexpr char CLC_SIGNATURE[] = "The Quick Brown Fox Jumped Over The Lazy Dog!";

// The process-wide air-data block: the cached atmosphere state and the
// supersonic impact-pressure table.
struct AirDataBlock {
    char signature[46];
    float cached_altitude;
    float cached_deviation;
    double theta;
    double theta_std;
    double delta;
    double sigma;
    double sqrt_theta;
    float qc_table[CLC_QC_TABLE_SIZE];
    ClcKind5Routine kind5_to_cas;
    ClcKind5Routine cas_to_kind5;
};

// Lifecycle.
std::int16_t CLC_init();
// Makes sure a usable block exists, adding a user only when it has to make
// (or rebuild) one; for callers that use the block on every call and never
// release it, so that the user count stays bounded.
std::int16_t CLC_ensure();
std::int16_t CLC_term();
// The live block (null when there is none) and its user count; for callers
// that read the cached state and for tests.
AirDataBlock* CLC_block();
std::int32_t CLC_user_count();

// Temperatures and units.
float CLC_std_temp_at_altitude(std::int32_t altitude);
float CLC_temp_deviation(std::int32_t altitude, float temperature);
float CLC_temp_from_deviation(std::int32_t altitude, float deviation);
float CLC_temperature_to_C(float value, std::uint16_t unit_code);
float CLC_fps_to_knots(float speed);
double CLC_round(double value);
float CLC_knots_to_fps(float speed);
float CLC_feet_to_nm(float distance);
float CLC_nm_to_feet(float distance);
float CLC_add_seconds(float time_of_day, float offset);

// Atmosphere state.
void CLC_temperature_ratio(float altitude, float deviation);
void CLC_pressure_ratio(float altitude);
void CLC_set_atmosphere(float altitude, float deviation);
float CLC_air_density(float altitude, float deviation);
float CLC_air_pressure(float altitude, float deviation);
double CLC_speed_of_sound(float altitude, float deviation);
float CLC_tas_eas_ratio(float altitude, float deviation);

// Airspeeds.
float CLC_tas_to_mach(float tas, float altitude, float deviation);
float CLC_mach_to_tas(float mach, float altitude, float deviation);
float CLC_mach_to_cas(float mach, float altitude, float deviation);
float CLC_cas_to_mach(float cas, float altitude, float deviation);
float CLC_tas_to_cas(float tas, float altitude, float deviation);
float CLC_cas_to_tas(float cas, float altitude, float deviation);
float CLC_subsonic_impact_ratio(float mach);
float CLC_supersonic_impact_ratio(float mach);
float CLC_kind5_to_cas(float speed, float altitude, float deviation);
float CLC_cas_to_kind5(float speed, float altitude, float deviation);
void CLC_convert_airspeed(std::int16_t kind, float altitude, float deviation, float* cas,
                          float* tas, float* mach, float* kind5, std::int16_t* error);
void CLC_airspeed_to_tas(std::int16_t kind, float altitude, float deviation, float* cas, float* tas,
                         float* mach, float* kind5, std::int16_t* error);
float CLC_density_alt(float pressure_altitude, float deviation);
float CLC_pressure_alt_from_density_alt(float density_altitude, float deviation);
float CLC_mean_tas_for_cas(float cas, float altitude1, float altitude2, float deviation);
float CLC_mean_tas_for_kind5(float speed, float altitude1, float altitude2, float deviation);
float CLC_mean_tas_for_mach(float mach, float altitude1, float altitude2, float deviation);

// Humidity (temperatures of the vapour-pressure routines in degrees Rankine).
double CLC_vapor_pressure_ice(double temperature_r);
double CLC_vapor_pressure_water(double temperature_r);
void CLC_humidity_from_dew_point(double temperature, double dew_point, double* humidity);
