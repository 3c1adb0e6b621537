// The density relations shared by the calculators, the step interpreter and
// the plug-in model: the troposphere law below the tropopause, the
// isothermal layer above it, each joining the other there.
#include "support/standard_atmosphere.h"

#include <cmath>

#include "support/units.h"

namespace air_data {

namespace {

// Whether the isothermal layer serves the altitude: above the tropopause and
// below the end of the troposphere law's domain (its temperature at zero),
// where the relation keeps giving no number as it always has.
bool isothermal(double altitude, double domain_end) {
    return altitude > kTropopause && altitude < domain_end;
}

// ln delta at a pressure altitude.
double log_pressure_ratio(double altitude) {
    const bool upper = isothermal(altitude, kPressureAltitudeScale);
    const double law_altitude = upper ? kTropopause : altitude;
    const double theta_std =
        (kSeaLevelTemperature - kStdLapseRate * law_altitude) / kSeaLevelTemperature;
    const double log_delta = kRatioPressureExponent * std::log(theta_std);
    if (!upper) return log_delta;
    return log_delta - kStratosphereDecay * (altitude - kTropopause);
}

// The pressure altitude of ln delta: the inverse of log_pressure_ratio.
double altitude_of_log_pressure_ratio(double log_delta) {
    const double at_tropopause = log_pressure_ratio(kTropopause);
    if (log_delta < at_tropopause) {
        return kTropopause - (log_delta - at_tropopause) / kStratosphereDecay;
    }
    return (1.0 - std::exp(log_delta / kRatioPressureExponent)) * kPressureAltitudeScale;
}

// ln sigma of a density altitude.
double log_density_ratio_of_density_altitude(double density_altitude) {
    const bool upper = isothermal(density_altitude, kDensityAltitudeScale);
    const double law_altitude = upper ? kTropopause : density_altitude;
    const double log_sigma =
        std::log(1.0 - law_altitude / kDensityAltitudeScale) / kDensityAltitudeExponent;
    if (!upper) return log_sigma;
    return log_sigma - kStratosphereDecay * (density_altitude - kTropopause);
}

}  // namespace

double standard_density_ratio(double altitude, double celsius) {
    return std::exp(log_pressure_ratio(altitude) +
                    std::log(kSeaLevelTemperature / units::kelvin_from_celsius(celsius)));
}

double pressure_altitude_of_density_altitude(double density_altitude, double celsius) {
    // ln delta = ln sigma + ln(T / 288.15).
    const double log_temperature_ratio =
        std::log(units::kelvin_from_celsius(celsius)) - std::log(kSeaLevelTemperature);
    return altitude_of_log_pressure_ratio(log_density_ratio_of_density_altitude(density_altitude) +
                                          log_temperature_ratio);
}

}  // namespace air_data
