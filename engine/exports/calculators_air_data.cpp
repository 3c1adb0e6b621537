// Airspeed, atmosphere and temperature calculators: knots, feet and degrees
// Celsius in, the support library's air-data routines underneath.
#include <cmath>
#include <limits>

#include "exports/calculators.h"
#include "support/air_data.h"
#include "support/narrowing.h"
#include "support/standard_atmosphere.h"
#include "support/units.h"

using namespace orvan::calculators;

namespace {

// Below the standard setting the lowest usable flight level rises 500 ft for
// every half inch of mercury the setting lies below 30 inches.
constexpr double kStandardSetting = 29.92;       // inHg
constexpr double kTransitionAltitude = 18000.0;  // ft
constexpr double kFeetPerSettingStep = 500.0;    // ft
constexpr double kSettingSteps = 60.0;           // 2 x 30 inHg
constexpr double kSettingStepsPerInch = 2.0;

// The two freezing levels: the temperature falling 2 degC or 1.5 degC for
// every 1000 ft above the elevation.
constexpr double kFirstLapseDegrees = 2.0;   // degC per 1000 ft
constexpr double kSecondLapseDegrees = 1.5;  // degC per 1000 ft
constexpr double kLapseStep = 1000.0;        // ft

// The gate in front of WorkingSpeeds::slot, whose default case would otherwise take an unknown
// kind for kind5. A kind added to one must be added to the other.
bool known_kind(std::int16_t kind) {
    return kind == CLC_TRUE_AIRSPEED || kind == CLC_CALIBRATED_AIRSPEED || kind == CLC_MACH ||
           kind == CLC_KIND5;
}

// The four working speeds of a conversion, in the support routines' units.
struct WorkingSpeeds {
    float cas = 0.0f;  // ft/s
    float tas = 0.0f;  // ft/s
    float mach = 0.0f;
    float kind5 = 0.0f;  // ft/s

    // Returns a reference, so the same lookup stores the speed given before the conversion and
    // reads the wanted one after it.
    float& slot(std::int16_t kind) {
        switch (kind) {
            case CLC_TRUE_AIRSPEED:
                return tas;
            case CLC_CALIBRATED_AIRSPEED:
                return cas;
            case CLC_MACH:
                return mach;
            default:
                return kind5;
        }
    }
};

// The routine takes whole feet in 32 bits. An altitude for which the narrowing gives no value
// becomes NaN, and every caller relies on that: NaN fails the test in above_absolute_zero, and
// finite_answer refuses it where that test is not made.
double std_temperature(double altitude) {
    const std::optional<std::int32_t> feet = narrowing::saturated32(altitude);
    if (!feet) return std::numeric_limits<double>::quiet_NaN();
    return CLC_std_temp_at_altitude(*feet);
}

// A day's temperature the air can have: above absolute zero (and a number).
bool above_absolute_zero(double celsius) { return units::kelvin_from_celsius(celsius) > 0.0; }

// The answer for a day at or below absolute zero: its result undefined.
ORVAN_status no_such_day(double* result) {
    *result = ORVAN_UNDEFINED;
    // finite_answer leaves outputs alone when the status is not ORVAN_OK, so the result has to be
    // set undefined here before this status is returned.
    return ORVAN_CALC_OUT_OF_RANGE;
}

}  // namespace

ORVAN_status ORVAN_convert_airspeed(int16_t from_kind, double value, int16_t to_kind,
                                    double* result, double altitude, double deviation) {
    return calculate<Works::in_air_data>(
        {{Domain::speed, value}},
        [&]() -> ORVAN_status {
            // An unknown kind is refused before anything is written, so the caller's result keeps
            // its old value, unlike the answer for an impossible day just below.
            if (!known_kind(from_kind) || !known_kind(to_kind)) return ORVAN_CALC_OUT_OF_RANGE;
            // The day's temperature is the standard one at this altitude plus the deviation.
            // Written as a negated test, this also refuses a NaN from either part.
            if (!above_absolute_zero(std_temperature(altitude) + deviation))
                return no_such_day(result);
            WorkingSpeeds speeds;
            // A Mach number has no unit and goes in as it is; the other kinds come in knots and
            // are stored in feet per second. The three slots not given start at 0.
            speeds.slot(from_kind) =
                from_kind == CLC_MACH ? f32(value) : CLC_knots_to_fps(f32(value));
            // With both kinds known the conversion cannot set its error word.
            std::int16_t unused_error = 0;
            CLC_convert_airspeed(from_kind, f32(altitude), f32(deviation), &speeds.cas,
                                 &speeds.tas, &speeds.mach, &speeds.kind5, &unused_error);
            // Read only after the routine has had all four slots by pointer. The division that
            // follows undoes the knots conversion for every kind but Mach.
            const double out = speeds.slot(to_kind);
            *result = to_kind == CLC_MACH ? out : out / units::kFeetPerSecondPerKnot;
            return ORVAN_OK;
        },
        result);
}

ORVAN_status ORVAN_calc_density_alt(double pressure_altitude, double deviation,
                                    double* density_altitude) {
    return calculate<Works::in_air_data>(
        [&]() -> ORVAN_status {
            // This must come before the routine is called, so that no density altitude is computed
            // for a day at or below absolute zero.
            if (!above_absolute_zero(std_temperature(pressure_altitude) + deviation))
                return no_such_day(density_altitude);
            *density_altitude = CLC_density_alt(f32(pressure_altitude), f32(deviation));
            // This is ORVAN_OK, so finite_answer still checks the output and can turn the answer
            // into out of range.
            return kNoStatus;
        },
        density_altitude);
}

ORVAN_status ORVAN_calc_density_ratio(double altitude, double temperature, double* density_ratio) {
    // Runs without the engine's hold, so the formula called here must stay free of the air-data
    // block; a change that needs the block needs Works::in_air_data too.
    return calculate<Works::alone>(
        [&]() -> ORVAN_status {
            *density_ratio = air_data::standard_density_ratio(altitude, temperature);
            return ORVAN_OK;
        },
        density_ratio);
}

ORVAN_status ORVAN_calc_pressure_altitude(double density_altitude, double temperature,
                                          double* pressure_altitude) {
    return calculate<Works::alone>(
        [&]() -> ORVAN_status {
            *pressure_altitude =
                air_data::pressure_altitude_of_density_altitude(density_altitude, temperature);
            return kNoStatus;
        },
        pressure_altitude);
}

ORVAN_status ORVAN_std_temp_at_altitude(double altitude, double* temperature) {
    return calculate<Works::in_air_data>(
        [&]() -> ORVAN_status {
            *temperature = std_temperature(altitude);
            return kNoStatus;
        },
        temperature);
}

ORVAN_status ORVAN_temp_at_altitude(double altitude1, double temperature1, double altitude2,
                                    double* temperature2) {
    return calculate<Works::in_air_data>(
        [&]() -> ORVAN_status {
            // The same ISA deviation at the second altitude.
            const std::optional<std::int32_t> feet1 = narrowing::saturated32(altitude1);
            // A day 10 degC warmer than standard at the first altitude is answered as standard
            // plus 10 at the second. A first altitude without a value in feet gives NaN, which
            // carries into the sum below.
            const double deviation = feet1 ? CLC_temp_deviation(*feet1, f32(temperature1))
                                           : std::numeric_limits<double>::quiet_NaN();
            *temperature2 = std_temperature(altitude2) + deviation;
            // The output is already written at this point, but no_such_day overwrites it. Both
            // temperatures are tested, since a possible day at one altitude can fall to absolute
            // zero or below at the other.
            if (!above_absolute_zero(temperature1) || !above_absolute_zero(*temperature2))
                return no_such_day(temperature2);
            return kNoStatus;
        },
        temperature2);
}

ORVAN_status ORVAN_F_to_C(double fahrenheit, double* celsius) {
    return calculate<Works::alone>(
        [&]() -> ORVAN_status {
            *celsius = units::celsius_from_fahrenheit(fahrenheit);
            return kNoStatus;
        },
        celsius);
}

ORVAN_status ORVAN_C_to_F(double celsius, double* fahrenheit) {
    return calculate<Works::alone>(
        [&]() -> ORVAN_status {
            *fahrenheit = units::fahrenheit_from_celsius(celsius);
            return kNoStatus;
        },
        fahrenheit);
}

ORVAN_status CLC_rel_humidity(double temperature, double dew_point, double* humidity) {
    return calculate<Works::in_air_data>(
        [&]() -> ORVAN_status {
            // The routine writes straight through the caller's pointer, which calculate has
            // already found not to be null.
            CLC_humidity_from_dew_point(temperature, dew_point, humidity);
            return kNoStatus;
        },
        humidity);
}

ORVAN_status ORVAN_calc_lowest_flight_level(double altimeter_setting, double* altitude) {
    // A negative setting is refused here. A NaN setting passes, fails the comparison with 29.92,
    // and comes out of the formula as NaN for finite_answer to refuse. For 29.50 the formula gives
    // 60 - 59 = 1 step, so 18500 ft.
    return calculate<Works::alone>(
        {{Domain::magnitude, altimeter_setting}},
        [&]() -> ORVAN_status {
            *altitude = altimeter_setting >= kStandardSetting
                            ? kTransitionAltitude
                            : kTransitionAltitude +
                                  kFeetPerSettingStep *
                                      (kSettingSteps - kSettingStepsPerInch * altimeter_setting);
            return kNoStatus;
        },
        altitude);
}

// At 15 degC and 1000 ft elevation the levels are 15 / 2 x 1000 + 1000 = 8500 ft and 15 / 1.5 x
// 1000 + 1000 = 11000 ft. A temperature below freezing gives levels under the elevation.
ORVAN_status ORVAN_calc_freeze_level(double temperature, double elevation, double* level1,
                                     double* level2) {
    return calculate<Works::alone>(
        [&]() -> ORVAN_status {
            *level1 = temperature / kFirstLapseDegrees * kLapseStep + elevation;
            *level2 = temperature / kSecondLapseDegrees * kLapseStep + elevation;
            return kNoStatus;
        },
        level1, level2);
}
