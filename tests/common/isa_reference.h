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

// Sea-level speed of sound in ft/s.
inline double sea_level_speed_of_sound() {
    return std::sqrt(kGamma * kGasConstant * kT0) / kFoot;
}

}  // namespace isa_reference
