// An independent reference atmosphere for tests: the ISA written in SI units
// from its defining constants, not from the library's foot-based ones.
#pragma once

#include <algorithm>
#include <cmath>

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

// Sea-level speed of sound in ft/s.
inline double sea_level_speed_of_sound() {
    return std::sqrt(kGamma * kGasConstant * kT0) / kFoot;
}

}  // namespace isa_reference
