// The density relations shared by the calculators, the step interpreter and
// the plug-in model: the troposphere law below the tropopause, and above it
// the standard atmosphere's upper layers (the isothermal layer first), each
// joining the one below at its base.
#include "support/standard_atmosphere.h"

#include <array>
#include <cmath>
#include <limits>

#include "support/units.h"

namespace air_data {

namespace {

// A layer of the standard atmosphere above the tropopause: its base altitude
// (ft), its temperature there (K) and its lapse rate (K/ft, positive where
// the temperature rises with height).
struct Layer {
    double base;
    double temperature;
    double lapse;
};

constexpr double feet_of_metres(double metres) {
    return metres / units::kMetresPerFoot;
}
constexpr double per_foot_of_per_kilometre(double per_kilometre) {
    return per_kilometre / 1000.0 * units::kMetresPerFoot;
}

// The layers from the tropopause (11 km) to where the standard atmosphere's
// closed forms end (84.852 km), altitudes geopotential.
constexpr std::array<Layer, 6> kUpperLayers = {{
    {kTropopause, kTropopauseTemperature, 0.0},
    {feet_of_metres(20000.0), 216.65, per_foot_of_per_kilometre(1.0)},
    {feet_of_metres(32000.0), 228.65, per_foot_of_per_kilometre(2.8)},
    {feet_of_metres(47000.0), 270.65, 0.0},
    {feet_of_metres(51000.0), 270.65, per_foot_of_per_kilometre(-2.8)},
    {feet_of_metres(71000.0), 214.65, per_foot_of_per_kilometre(-2.0)},
}};
constexpr double kTop = feet_of_metres(84852.0);

// g / R in K/ft, as the isothermal layer's decay holds it.
constexpr double kGravityOverGasConstant = kStratosphereDecay * kTropopauseTemperature;

double top_of(std::size_t layer) {
    return layer + 1 < kUpperLayers.size() ? kUpperLayers[layer + 1].base : kTop;
}

// Which ratio a relation follows: pressure, or density (pressure over
// temperature, so it falls by one power of the temperature more).
enum class Ratio { pressure, density };

double exponent(const Layer& layer, Ratio ratio) {
    return kGravityOverGasConstant / layer.lapse + (ratio == Ratio::density ? 1.0 : 0.0);
}

// The change of ln ratio over a rise (ft) from the layer's base.
double log_change(const Layer& layer, double rise, Ratio ratio) {
    if (layer.lapse == 0.0) return -kGravityOverGasConstant * rise / layer.temperature;
    return -exponent(layer, ratio) * std::log1p(layer.lapse * rise / layer.temperature);
}

// The rise (ft) from the layer's base over which ln ratio changes by change.
double rise_of(const Layer& layer, double change, Ratio ratio) {
    if (layer.lapse == 0.0) return -change * layer.temperature / kGravityOverGasConstant;
    return layer.temperature * std::expm1(-change / exponent(layer, ratio)) / layer.lapse;
}

// ln ratio at an altitude above the tropopause, from its value there; no
// number above the last layer.
double log_ratio_above_tropopause(double altitude, double at_tropopause, Ratio ratio) {
    double at_base = at_tropopause;
    for (std::size_t i = 0; i < kUpperLayers.size(); ++i) {
        const Layer& layer = kUpperLayers[i];
        const double top = top_of(i);
        if (altitude <= top) return at_base + log_change(layer, altitude - layer.base, ratio);
        at_base += log_change(layer, top - layer.base, ratio);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The altitude above the tropopause of ln ratio, given its value there; no
// number for a ratio below the last layer's top.
double altitude_above_tropopause(double log_ratio, double at_tropopause, Ratio ratio) {
    double at_base = at_tropopause;
    for (std::size_t i = 0; i < kUpperLayers.size(); ++i) {
        const Layer& layer = kUpperLayers[i];
        const double at_top = at_base + log_change(layer, top_of(i) - layer.base, ratio);
        if (log_ratio >= at_top) return layer.base + rise_of(layer, log_ratio - at_base, ratio);
        at_base = at_top;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// ln delta by the troposphere law.
double troposphere_log_pressure_ratio(double altitude) {
    const double theta_std =
        (kSeaLevelTemperature - kStdLapseRate * altitude) / kSeaLevelTemperature;
    return kRatioPressureExponent * std::log(theta_std);
}

// ln delta at a pressure altitude.
double log_pressure_ratio(double altitude) {
    if (!(altitude > kTropopause)) return troposphere_log_pressure_ratio(altitude);
    return log_ratio_above_tropopause(altitude, troposphere_log_pressure_ratio(kTropopause),
                                      Ratio::pressure);
}

// The pressure altitude of ln delta: the inverse of log_pressure_ratio.
double altitude_of_log_pressure_ratio(double log_delta) {
    const double at_tropopause = troposphere_log_pressure_ratio(kTropopause);
    if (log_delta < at_tropopause) {
        return altitude_above_tropopause(log_delta, at_tropopause, Ratio::pressure);
    }
    return (1.0 - std::exp(log_delta / kRatioPressureExponent)) * kPressureAltitudeScale;
}

// ln sigma of a density altitude by the troposphere relation.
double troposphere_log_density_ratio(double density_altitude) {
    return std::log(1.0 - density_altitude / kDensityAltitudeScale) / kDensityAltitudeExponent;
}

// ln sigma of a density altitude.
double log_density_ratio_of_density_altitude(double density_altitude) {
    if (!(density_altitude > kTropopause)) return troposphere_log_density_ratio(density_altitude);
    return log_ratio_above_tropopause(
        density_altitude, troposphere_log_density_ratio(kTropopause), Ratio::density);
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
