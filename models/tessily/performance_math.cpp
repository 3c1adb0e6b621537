/*
 * Supplies the atmosphere, airspeed, wind and weight formulas behind the performance modes,
 * working in knots, feet and degrees. Much of it adapts arguments for the support library, which
 * takes single precision, whole feet, feet per second or radians, and converts the answers back.
 * The two wind functions share geometry and end_head, so the angles one reports belong to the
 * components the other returns. Refusals reach the caller in different ways: through a message
 * buffer, an optional string with an undefined result, or a status.
 */
#include "performance_math.h"

#include <algorithm>
#include <cmath>

#include "plugin_values.h"
#include "support/air_data.h"
#include "support/narrowing.h"
#include "support/navigation.h"
#include "support/standard_atmosphere.h"
#include "support/units.h"
#include "support/wind_arc.h"

namespace tessily {

namespace {

constexpr double kTropopause = air_data::kStdTropopause;            // ft
constexpr double kSeaLevelKelvin = air_data::kSeaLevelTemperature;  // K
constexpr double kLapseRate = air_data::kStdLapseRate;              // K per ft
constexpr double kHalfCircle = 180.0;                               // deg
constexpr double kQuarterCircle = 90.0;                             // deg
constexpr double kFullCircle = 360.0;                               // deg
constexpr double kBankRadiansPerDegree = 0.017453292519943278;

// Altitudes cross to the support library as whole feet, truncated; a far
// altitude stays far.
std::int32_t whole_feet(double altitude) {
    // Falls back to 0 ft when the conversion yields no value.
    return narrowing::saturated32(altitude).value_or(0);
}

float single(double value) {
    return static_cast<float>(value);
}

// Keeps unknown kinds out of ConvertAirspeed, whose default branches take whatever is left to be
// kFourthKind.
bool valid_pair(std::int16_t kind_in, std::int16_t kind_out) {
    const bool in = kind_in == kTrueAirspeed || kind_in == kCalibratedAirspeed ||
                    kind_in == kMachNumber || kind_in == kFourthKind;
    const bool out = kind_out == kTrueAirspeed || kind_out == kCalibratedAirspeed ||
                     kind_out == kMachNumber || kind_out == kFourthKind;
    return in && out;
}

struct Components {
    double head = 0.0;   // kt, positive from ahead
    double cross = 0.0;  // kt, magnitude
};

// The components of a wind of speed (kt) at a relative angle (deg).
Components at(double speed, double relative_angle) {
    // The support call works in feet per second and radians, so both components are turned back
    // into knots on return.
    const WindRecord wind{CLC_knots_to_fps(single(speed)),
                          units::radians_from_degrees(relative_angle)};
    float cross = 0.0f;
    float head = 0.0f;
    CLC_wind_components(0.0, &wind, &cross, &head);
    return {units::knots_from_fps(head), units::knots_from_fps(cross)};
}

// 0 and 360 are the same direction; without the last two cases that pair would be treated as an
// arc.
bool steady_direction(double a, double b) {
    return a == b || (a == kFullCircle && b == 0.0) || (a == 0.0 && b == kFullCircle);
}

double without_full_circle(double direction) {
    return direction == kFullCircle ? 0.0 : direction;
}

// Where the wind components are taken, before the speeds are applied.
struct WindGeometry {
    bool steady = false;
    bool tail_in_arc = false;
    double head_a = 0.0;  // relative angles of the arc's ends (deg)
    double head_b = 0.0;
    double cross_a = 0.0;  // relative angles for the cross wind (deg)
    double cross_b = 0.0;
};

WindGeometry geometry(double a, double b, double runway) {
    WindGeometry g;
    if (steady_direction(a, b)) {
        g.steady = true;
        // With a single direction both ends get the same angle, so code that compares the ends
        // works unchanged.
        g.head_a = g.head_b = g.cross_a = g.cross_b = a - runway;
        return g;
    }
    a = without_full_circle(a);
    b = without_full_circle(b);
    runway = without_full_circle(runway);
    g.head_a = orvan::wrap_degrees(a - runway);
    g.head_b = orvan::wrap_degrees(b - runway);
    // The tail direction is opposite the runway heading: for runway 90 it is 270, which an arc
    // from 240 to 300 contains.
    g.tail_in_arc = orvan::arc_contains(a, b, orvan::wrap_degrees(runway + kHalfCircle));
    // Tells whether the wind can blow straight across. The two beam directions lie 180 degrees
    // apart, so an arc of at least that span reaches one of them. The strict test may leave out
    // the ends, because an end exactly on the beam already has a relative angle with the full
    // cross wind.
    const bool beam =
        orvan::arc_span(a, b) >= kHalfCircle ||
        orvan::arc_strictly_contains(a, b, orvan::wrap_degrees(runway + kQuarterCircle)) ||
        orvan::arc_strictly_contains(a, b, orvan::wrap_degrees(runway - kQuarterCircle));
    g.cross_a = beam ? kQuarterCircle : g.head_a;
    g.cross_b = beam ? kQuarterCircle : g.head_b;
    return g;
}

// The head wind at one end of the arc: the steady speed's when it blows
// from ahead, else the gust speed's (a gust never adds to a head wind).
double end_head(double wind, double gusting, double angle) {
    const double steady = at(wind, angle).head;
    return steady > 0.0 ? steady : at(gusting, angle).head;
}

// The wind is tested first, so its text wins when both speeds are negative.
bool negative_speed(double wind, double gust, MessageBuffer& buffer) {
    if (wind < 0.0) {
        buffer.assign(kWindNegativeText);
        return true;
    }
    if (gust < 0.0) {
        buffer.assign(kGustNegativeText);
        return true;
    }
    return false;
}

}  // namespace

double StandardTemperature(double pressure_altitude) {
    return CLC_std_temp_at_altitude(whole_feet(pressure_altitude));
}

// The altitude is cut to whole feet here, whereas DensityAltitude passes its own altitude argument
// on with the fraction kept.
double TemperatureDeviation(double pressure_altitude, double temperature) {
    return CLC_temp_deviation(whole_feet(pressure_altitude), single(temperature));
}

double DensityAltitude(double pressure_altitude, double temperature) {
    return CLC_density_alt(single(pressure_altitude),
                           single(TemperatureDeviation(pressure_altitude, temperature)));
}

std::int16_t ConvertAirspeed(std::int16_t kind_in, double speed, std::int16_t kind_out,
                             double* result, double pressure_altitude, double deviation) {
    // Returns before anything is written, so result keeps the caller's value on -1.
    if (!valid_pair(kind_in, kind_out)) return -1;
    float cas = 0.0f;
    float tas = 0.0f;
    float mach = 0.0f;
    float kind5 = 0.0f;
    // A Mach number has no unit to convert; the other kinds are given in knots and passed on in
    // feet per second.
    const float given = kind_in == kMachNumber ? single(speed) : CLC_knots_to_fps(single(speed));
    switch (kind_in) {
        case kTrueAirspeed:
            tas = given;
            break;
        case kCalibratedAirspeed:
            cas = given;
            break;
        case kMachNumber:
            mach = given;
            break;
        default:
            kind5 = given;
            break;
    }
    std::int16_t error = 0;
    CLC_convert_airspeed(kind_in, single(pressure_altitude), single(deviation), &cas, &tas, &mach,
                         &kind5, &error);
    switch (kind_out) {
        case kTrueAirspeed:
            *result = units::knots_from_fps(tas);
            break;
        case kCalibratedAirspeed:
            *result = units::knots_from_fps(cas);
            break;
        case kMachNumber:
            *result = mach;
            break;
        default:
            *result = units::knots_from_fps(kind_in == kFourthKind ? kind5 : cas);
            break;
    }
    return 0;
}

// A negative speed leaves the three results untouched and still returns 0, so the caller has to
// look in the buffer to notice the refusal.
std::int16_t WindComponentsWithGust(double direction_a, double direction_b, double wind,
                                    double gust, double runway_heading, double* head_wind,
                                    double* cross_wind, double* gust_increment,
                                    MessageBuffer& buffer) {
    if (negative_speed(wind, gust, buffer)) return 0;
    // A gust at or below the wind adds nothing: wind 20 with gust 15 gives an increment of 0 and
    // keeps 20, while wind 10 with gust 25 gives 15 and 25.
    const double increment = std::max(gust - wind, 0.0);
    const double gusting = wind + increment;
    const WindGeometry g = geometry(direction_a, direction_b, runway_heading);
    double head = 0.0;
    if (g.steady) {
        head = end_head(wind, gusting, g.head_a);
    } else if (g.tail_in_arc) {
        // Somewhere in the arc the wind blows straight from behind, so the whole gust speed counts
        // as tail wind.
        head = -gusting;
    } else {
        // Without the tail direction in the arc, the direction farthest from the runway heading is
        // one of the ends, so the smaller head wind of the two is the lowest. Rounding waits until
        // after the comparison.
        head = std::min(end_head(wind, gusting, g.head_a), end_head(wind, gusting, g.head_b));
    }
    const double cross = std::max(at(gusting, g.cross_a).cross, at(gusting, g.cross_b).cross);
    *head_wind = orvan::round_wind_component(head);
    *cross_wind = orvan::round_wind_component(cross);
    *gust_increment = orvan::round_wind_component(increment);
    return 0;
}

std::int16_t WindCriticalAngles(double direction_a, double direction_b, double wind, double gust,
                                double runway_heading, double* head_angle, double* cross_angle,
                                MessageBuffer& buffer) {
    // As in WindComponentsWithGust, a refusal shows in the buffer alone, with a return of 0 and
    // both angles untouched.
    if (negative_speed(wind, gust, buffer)) return 0;
    const double gusting = wind + std::max(gust - wind, 0.0);
    const WindGeometry g = geometry(direction_a, direction_b, runway_heading);
    double head = g.head_a;
    if (g.tail_in_arc) {
        head = kHalfCircle;
    } else if (!g.steady && end_head(wind, gusting, g.head_b) < end_head(wind, gusting, g.head_a)) {
        head = g.head_b;
    }
    const double cross =
        at(gusting, g.cross_b).cross > at(gusting, g.cross_a).cross ? g.cross_b : g.cross_a;
    *head_angle = orvan::round_wind_component(head);
    *cross_angle = orvan::round_wind_component(cross);
    return 0;
}

double SqrtTemperatureRatio(double temperature, double pressure_altitude, std::string* message) {
    if (pressure_altitude >= kTropopause) {
        return ((6.73559e-10 * temperature - 1.3374e-6) * temperature + 0.0020527) * temperature +
               1.12169;
    }
    // The absolute temperature over the standard one at this altitude: 15 degrees C at sea level
    // gives 1, and so a root of 1.
    const double ratio = units::kelvin_from_celsius(temperature) /
                         (kSeaLevelKelvin - kLapseRate * pressure_altitude);
    if (ratio < 0.0) {
        // The message is optional and is left alone on success, so a caller that reuses a string
        // must clear it first.
        if (message != nullptr) *message = "Attempted division by zero.";
        return kUndefined;
    }
    return std::sqrt(ratio);
}

double TasEasRatio(double pressure_altitude, double deviation) {
    return CLC_tas_eas_ratio(single(pressure_altitude), single(deviation));
}

double RelativeHumidity(double temperature, double dew_point) {
    double humidity = 0.0;
    CLC_humidity_from_dew_point(temperature, dew_point, &humidity);
    return humidity;
}

// Head wind scales with b and c, calm or tail wind with e and g, so e must not be 0 even for zero
// wind. With wind 10, b 50, c 0.2 and d 1000 the result is 1.04 * 1000 = 1040.
double WindFactor(double wind, double b, double c, double d, double e, double g) {
    return wind > 0.0 ? (1.0 + wind / b * c) * d : (1.0 + wind / e * g) * d;
}

double CelsiusToFahrenheit(double celsius) {
    return units::fahrenheit_from_celsius(celsius);
}

double FahrenheitToCelsius(double fahrenheit) {
    return units::celsius_from_fahrenheit(fahrenheit);
}

// Carries the deviation from standard to the other altitude: 25 degrees C at sea level is 10 above
// standard, so 10000 ft gives about -4.8 + 10 = 5.2.
double TemperatureAtAltitude(double altitude1, double temperature1, double altitude2) {
    return TemperatureDeviation(altitude1, temperature1) + StandardTemperature(altitude2);
}

double PressureAltitudeFromDensityAltitude(double density_altitude, double deviation) {
    return CLC_pressure_alt_from_density_alt(single(density_altitude), single(deviation));
}

double DensityRatio(double pressure_altitude, double temperature) {
    return air_data::standard_density_ratio(pressure_altitude, temperature);
}

double GroundSpeedFactor(double course, double true_airspeed, double wind_direction,
                         double wind_speed, std::string* message) {
    const char* refusal = nullptr;
    double factor = kUndefined;
    if (true_airspeed < 0.0) {
        refusal = "True airspeed < 0 Knots.";
    } else if (wind_speed < 0.0) {
        refusal = "Wind speed < 0 Knots.";
    } else {
        std::int16_t error = 0;
        factor = CLC_range_factor(single(true_airspeed), single(wind_speed),
                                  single(course - wind_direction), &error);
        // The factor computed alongside an error is dropped, and the caller gets kUndefined.
        if (error != 0) refusal = "True airspeed too low.";
    }
    if (refusal == nullptr) return factor;
    if (message != nullptr) *message = refusal;
    return kUndefined;
}

// The load of a level turn: 100000 at 60 degrees of bank counts as 200000. The cosine nears 0
// towards 90 degrees, so the result grows without limit there.
double BankedWeight(double weight, double bank_degrees) {
    return weight / std::cos(bank_degrees * kBankRadiansPerDegree);
}

namespace {

// The numbers 45 are passed to the trigonometric functions as written.
double angle_formula(double a, double b, double c, bool use_sin) {
    const double t = std::atan(a - b) / a;
    const double part = use_sin ? std::sin(t) : std::cos(t);
    return part * std::sin(45.0) * (a - b) / std::sin(45.0 + t) + c;
}

}  // namespace

double AngleFormulaSin(double a, double b, double c) {
    return angle_formula(a, b, c, true);
}

double AngleFormulaCos(double a, double b, double c) {
    return angle_formula(a, b, c, false);
}

}  // namespace tessily
