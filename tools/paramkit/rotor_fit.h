// Textbook rotor power coefficients (momentum theory with an induced-power
// factor, blade-element profile power), and the hover and forward-flight
// series fitted to them in the variables a parametric model reads.
#pragma once

#include "paramkit/xpt_description.h"

namespace paramkit {

struct RotorCoefficients {
    double solidity = 0.0;
    double profile_drag = 0.0;     // mean blade profile drag coefficient
    double induced_factor = 1.15;  // induced power over ideal
    double mach_growth = 1.5;      // profile power growth per unit of referred rotor speed over 1
};

// Induced inflow ratio at advance ratio mu (level flight, Glauert).
double induced_inflow(double ct, double mu);
// Power coefficient of the rotor alone (induced and profile), at referred
// rotor speed n (per cent), advance ratio mu and thrust coefficient ct.
double rotor_power_coefficient(const RotorCoefficients& rotor, double n, double mu, double ct);

// The thrust coefficients and advance ratios the series hold: every thrust a
// sample's declared weights give from its densest to its thinnest air, and
// every advance ratio its declared airspeeds reach there.
inline constexpr double kLeastThrust = 0.001;
inline constexpr double kGreatestThrust = 0.03;
inline constexpr double kLeastForwardMu = 0.04;
inline constexpr double kGreatestForwardMu = 0.86;

// Hover series over (referred rotor speed, height, effective thrust
// coefficient): linear in rotor speed, constant in height, quartic in ct.
Series3 fit_hover_series(const RotorCoefficients& rotor);
// Forward series over (referred rotor speed, advance ratio, thrust
// coefficient): linear, of degree 8 and quartic.
Series3 fit_forward_series(const RotorCoefficients& rotor);

// The value of a series as the format defines it, for checking fits.
double series_value(const Series3& s, double u, double v, double w);

}  // namespace paramkit
