// Independent references for the sample step-programmed model's answers:
// the closed forms of its tables, the standard atmosphere, the pitot
// relations and the wind geometry, worked out here rather than by the engine.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/isa_reference.h"

namespace sample_reference {

inline constexpr double kDegree = std::numbers::pi / 180.0;  // rad

// Knots in ft/s from the definitions: 1852 m per nautical mile, 0.3048 m per foot.
inline constexpr double kFpsPerKnot = 1852.0 / 3600.0 / 0.3048;

inline double isa_celsius(double feet) {
    return isa_reference::temperature(feet) - 273.15;
}

inline double speed_of_sound_kt(double feet, double deviation) {
    using namespace isa_reference;
    const double kelvin = temperature(feet) + deviation;
    return std::sqrt(kGamma * kGasConstant * kelvin) / kFoot / kFpsPerKnot;
}

// Subsonic pitot relations (gamma 1.4): impact pressure over static pressure.
inline double impact_over_static(double mach) {
    return std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0;
}

inline double mach_from_impact(double qc_over_p) {
    return std::sqrt(5.0 * (std::pow(qc_over_p + 1.0, 2.0 / 7.0) - 1.0));
}

inline double cas_to_mach(double cas_kt, double feet) {
    const double qc_over_p0 = impact_over_static(cas_kt / speed_of_sound_kt(0.0, 0.0));
    return mach_from_impact(qc_over_p0 / isa_reference::delta(feet));
}

inline double density_ratio(double feet, double deviation) {
    return isa_reference::delta(feet) * isa_reference::kT0 /
           (isa_reference::temperature(feet) + deviation);
}

// The troposphere's altitude (ft) of a standard density ratio.
inline double density_altitude(double sigma) {
    using namespace isa_reference;
    const double exponent = kG0 / (kGasConstant * kLapse) - 1.0;
    return kT0 / kLapse * (1.0 - std::pow(sigma, 1.0 / exponent)) / kFoot;
}

// The density altitude (ft) at a pressure altitude and ISA deviation: the
// standard altitude of the air's density, in the troposphere or in the
// isothermal layer above it.
inline double density_altitude_at(double feet, double deviation) {
    return isa_reference::density_altitude(density_ratio(feet, deviation));
}

// Magnus saturation vapour pressure (hPa), temperature in C: over ice at
// and below freezing, over water above.
inline double magnus(double celsius) {
    if (celsius <= 0.0) return 6.112 * std::exp(22.46 * celsius / (272.62 + celsius));
    return 6.112 * std::exp(17.62 * celsius / (243.12 + celsius));
}

// Relative humidity (percent) of a dew point at a temperature (C): the
// saturation pressures' ratio, a dew point above the temperature saturated.
inline double relative_humidity(double celsius, double dew_point) {
    return std::min(100.0, 100.0 * magnus(dew_point) / magnus(celsius));
}

// Ground speed over true airspeed with the wind at angle_deg off the nose.
inline double ground_speed_ratio(double tas, double wind, double angle_deg) {
    const double across = wind * std::sin(angle_deg * kDegree);
    return (std::sqrt(tas * tas - across * across) - wind * std::cos(angle_deg * kDegree)) / tas;
}

// Wind at angle a (deg) off the runway heading: the component along the
// runway (kt, negative for a tailwind), where a tailwind counts with the gust
// and a headwind without it, and the gust's component across the runway.
struct WindGeometry {
    double wind;
    double gusting;

    double head(double a) const {
        const double c = std::cos(a * kDegree);
        return c > 0.0 ? wind * c : gusting * c;
    }
    double cross(double a) const { return gusting * std::fabs(std::sin(a * kDegree)); }
};

struct WorstWind {
    double head;
    double cross;
};

// Sweeps the directions from `from` clockwise to `to` in 0.01 degree steps,
// both ends included; 0 and 360 together are one direction.
inline WorstWind sweep(const WindGeometry& g, double from, double to, double heading) {
    double span = std::fmod(to - from + 360.0, 360.0);
    WorstWind worst{g.head(from - heading), g.cross(from - heading)};
    const int steps = static_cast<int>(std::lround(span * 100.0));
    for (int k = 1; k <= steps; ++k) {
        const double a = (k == steps ? from + span : from + k / 100.0) - heading;
        worst.head = std::min(worst.head, g.head(a));
        worst.cross = std::max(worst.cross, g.cross(a));
    }
    return worst;
}

// Ground roll (ft) of the sample's tables at weight w (LB) and altitude h
// (FT): two polynomials in a = w / 1000, b = h / 1000 that meet at a = 15.
inline double ground_roll(double w, double h) {
    const double a = w / 1000.0;
    const double b = h / 1000.0;
    return (a <= 15.0 ? 100.0 + 50.0 * a : -650.0 + 100.0 * a) + 20.0 * b + 2.0 * a * b;
}

// The altitude (ft) at which the ground roll at weight w is g: the ground
// roll's polynomial solved for b.
inline double altitude_for_ground_roll(double w, double g) {
    const double a = w / 1000.0;
    return 1000.0 * (g - ground_roll(w, 0.0)) / (20.0 + 2.0 * a);
}

// Density factor of the sample's index table at temperature t (C) and
// altitude h (FT).
inline double density_factor(double t, double h) {
    return 1.0 + 0.0125 * t + h / 32000.0;
}

// The twin trainer's takeoff at weight w (LB), altitude h (FT), temperature
// t (C), flap item f (1 up, 2 down), n engines operating and slope s
// (percent): the standard-day roll G and distance D = 1.25 G + 10 s + 0.5
// s^4, both times the density factor, the engine factor (1.0 with two
// engines, 1.5 with one) and the flap factor (0.9 with flaps down).
struct TrainerTakeoff {
    double ground_roll;
    double takeoff_distance;
    double air_distance;
    double density_factor;
    double engine_factor;
};

inline TrainerTakeoff trainer_takeoff(double w, double h, double t, double f, double n, double s) {
    const double g = ground_roll(w, h);
    const double d = 1.25 * g + 10.0 * s + 0.5 * s * s * s * s;
    const double engine = n == 2.0 ? 1.0 : 1.5;
    const double flaps = f == 2.0 ? 0.9 : 1.0;
    const double factor = density_factor(t, h) * engine * flaps;
    return {g * factor, d * factor, (d - g) * factor, density_factor(t, h), engine};
}

// Climb rate (ft/min) of the sample's tables at weight w (LB) and
// temperature t (C), and the weight at which it is r.
inline double climb_rate(double w, double t) {
    return 4000.0 - 0.125 * w - 20.0 * t;
}
inline double weight_for_climb_rate(double r, double t) {
    return 8.0 * (4000.0 - 20.0 * t - r);
}

}  // namespace sample_reference
