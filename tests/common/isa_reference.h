// An independent reference atmosphere for tests: the ISA written in SI units
// from its defining constants, not from the library's foot-based ones.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace isa_reference {

inline constexpr double kFoot = 0.3048;            // m
inline constexpr double kG0 = 9.80665;             // m/s^2
inline constexpr double kGasConstant = 287.05287;  // J/(kg K)
inline constexpr double kT0 = 288.15;              // K
inline constexpr double kLapse = 0.0065;           // K/m
inline constexpr double kTropopauseM = 11000.0;    // m
inline constexpr double kTropopauseT = 216.65;     // K
inline constexpr double kGamma = 1.4;

// Standard temperature (K) at a pressure altitude in feet.
inline double temperature(double feet) {
    return std::max(kT0 - kLapse * feet * kFoot, kTropopauseT);
}

// Standard pressure ratio at a pressure altitude in feet.
inline double delta(double feet) {
    const double m = feet * kFoot;
    const double exponent = kG0 / (kGasConstant * kLapse);
    if (m <= kTropopauseM) return std::pow(temperature(feet) / kT0, exponent);
    return std::pow(kTropopauseT / kT0, exponent) *
           std::exp(-kG0 * (m - kTropopauseM) / (kGasConstant * kTropopauseT));
}

// Pressure altitude in feet of a standard pressure ratio: the troposphere's
// law inverted, and the isothermal layer's above the tropopause.
inline double pressure_altitude(double pressure_ratio) {
    const double exponent = kG0 / (kGasConstant * kLapse);
    const double tropopause_delta = std::pow(kTropopauseT / kT0, exponent);
    if (pressure_ratio >= tropopause_delta) {
        return kT0 / kLapse * (1.0 - std::pow(pressure_ratio, 1.0 / exponent)) / kFoot;
    }
    const double scale_height = kGasConstant * kTropopauseT / kG0;  // m
    return (kTropopauseM + scale_height * std::log(tropopause_delta / pressure_ratio)) / kFoot;
}

// Density ratio of air at a pressure altitude in feet and a temperature in K.
inline double sigma(double feet, double kelvin) {
    return delta(feet) * kT0 / kelvin;
}

// Density altitude in feet of a density ratio: the standard altitude whose
// density it is, in the troposphere or in the isothermal layer above it.
inline double density_altitude(double density_ratio) {
    const double exponent = kG0 / (kGasConstant * kLapse) - 1.0;
    const double tropopause_feet = kTropopauseM / kFoot;
    const double tropopause_sigma = sigma(tropopause_feet, kTropopauseT);
    if (density_ratio >= tropopause_sigma) {
        return kT0 / kLapse * (1.0 - std::pow(density_ratio, 1.0 / exponent)) / kFoot;
    }
    const double scale_height = kGasConstant * kTropopauseT / kG0;  // m
    return (kTropopauseM + scale_height * std::log(tropopause_sigma / density_ratio)) / kFoot;
}

// Standard density ratio at a density altitude in feet.
inline double sigma_of_density_altitude(double feet) {
    return sigma(feet, temperature(feet));
}

// Pressure altitude in feet whose air at the ISA deviation (K) has the
// standard density of the density altitude in feet, by bisection.
inline double pressure_altitude_of_density_altitude(double density_feet, double deviation) {
    const double target = sigma_of_density_altitude(density_feet);
    double low = -20000.0;
    double high = 150000.0;
    for (int i = 0; i < 200; ++i) {
        const double middle = 0.5 * (low + high);
        (sigma(middle, temperature(middle) + deviation) > target ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

// The 1976 standard atmosphere's layers to its last closed form at 84.852 km
// (geopotential): each layer's base altitude (m), base temperature (K), lapse
// rate (K/m) and base pressure (Pa) as its tables publish them.
namespace us1976 {

struct Layer {
    double base, kelvin, lapse, pascal;
};
inline constexpr Layer kLayers[] = {
    {0.0, 288.15, -0.0065, 101325.0},      {11000.0, 216.65, 0.0, 22632.06},
    {20000.0, 216.65, 0.001, 5474.889},    {32000.0, 228.65, 0.0028, 868.0187},
    {47000.0, 270.65, 0.0, 110.9063},      {51000.0, 270.65, -0.0028, 66.93887},
    {71000.0, 214.65, -0.002, 3.956420},
};
inline constexpr double kTop = 84852.0;      // m
inline constexpr double kGasConstant = 8.31432 / 0.0289644;  // J/(kg K), R* / M0

inline const Layer& layer_of(double m) {
    std::size_t i = 0;
    while (i + 1 < std::size(kLayers) && m >= kLayers[i + 1].base) ++i;
    return kLayers[i];
}

// Standard temperature (K) at an altitude in feet.
inline double temperature(double feet) {
    const double m = feet * kFoot;
    const Layer& layer = layer_of(m);
    return layer.kelvin + layer.lapse * (m - layer.base);
}

// Standard pressure ratio at an altitude in feet.
inline double delta(double feet) {
    const double m = feet * kFoot;
    const Layer& layer = layer_of(m);
    const double pascal =
        layer.lapse == 0.0
            ? layer.pascal * std::exp(-kG0 * (m - layer.base) / (kGasConstant * layer.kelvin))
            : layer.pascal * std::pow(layer.kelvin / temperature(feet),
                                      kG0 / (kGasConstant * layer.lapse));
    return pascal / kLayers[0].pascal;
}

// Standard density ratio at an altitude in feet.
inline double sigma(double feet) {
    return delta(feet) * kT0 / temperature(feet);
}

// The altitude in feet, between 5 km below sea level and the top, at which
// the rising function f (of feet) reaches the target, by bisection.
template <typename Rising>
double altitude_where(Rising f, double target) {
    double low = -5000.0 / kFoot;
    double high = kTop / kFoot;
    for (int i = 0; i < 200; ++i) {
        const double middle = 0.5 * (low + high);
        (f(middle) < target ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

// Pressure altitude in feet of the air at a temperature (K) whose density is
// the standard density of the density altitude in feet.
inline double pressure_altitude_of_density_altitude(double density_feet, double kelvin) {
    const double pressure_ratio = sigma(density_feet) * kelvin / kT0;
    return altitude_where([](double feet) { return -delta(feet); }, -pressure_ratio);
}

}  // namespace us1976

// Sea-level speed of sound in ft/s.
inline double sea_level_speed_of_sound() {
    return std::sqrt(kGamma * kGasConstant * kT0) / kFoot;
}

}  // namespace isa_reference
