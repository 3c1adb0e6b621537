/*
 * Computes airspeed conversions, drag-polar power, engine temperature and fuel flow, and stall,
 * climb and descent speeds from closed formulas. Speeds come in and go out in knots, while the
 * lift, drag and CLC_ conversions work in feet per second. Power required runs from calibrated to
 * equivalent airspeed, through the polar at sea-level density, then to the actual density. Fuel
 * flow runs from shaft horsepower to a power parameter, a turbine temperature and a flow
 * parameter. The functions keep no state, so call order is free.
 */
#include "tessily/tessily_aircraft.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "support/air_data.h"
#include "tessily/chart_recipe.h"

namespace tessily_data::aircraft {

namespace {

constexpr double kFpsPerKnot = 1.68780986;
constexpr double kSeaLevelDensity = 0.0023769;  // slug/ft^3
constexpr double kFootPoundsPerHorsepower = 550.0;
constexpr double kWingArea = 1745.0;  // ft^2

// The drag polar: CD = CD0 + drag-index and engine-out increments + k CL^2.
constexpr double kZeroLiftDrag = 0.0240;
constexpr double kDragPerBandValue = 0.0020;    // stores of one more drag index band
constexpr double kDragPerEngineOut = 0.0030;    // feathered propeller and rudder trim
constexpr double kInducedDragFactor = 0.0398;   // 1 / (pi x aspect ratio 10 x e 0.8)
constexpr double kPropellerEfficiency = 0.82;

// The engine's power and fuel flow lapse with the pressure ratio, which
// stays at its tropopause value above it.
constexpr double kTropopause = 36089.0;  // ft

double engine_lapse(double altitude) {
    return std::pow(pressure_ratio(std::min(altitude, kTropopause)), 0.8);
}

// Maximum lift coefficients at flap settings (per cent of travel). The
// no-flap approach, 1.3 VS flaps up, is 1.52 VS with the landing flaps.
constexpr double kLandingFlapLift = 2.19;
struct FlapLift {
    double percent;
    double lift;
};
// Stall speed varies as one over the square root of lift, so the speed ratio is squared: 2.19 /
// 1.169^2 gives about 1.60. Entries must stay in ascending percent for the search in maximum_lift.
const FlapLift kFlapLift[] = {{0.0, kLandingFlapLift / ((1.52 / 1.3) * (1.52 / 1.3))},
                              {25.0, 1.80},
                              {50.0, 1.95},
                              {100.0, kLandingFlapLift}};

// Interpolates linearly between the entries around the setting and holds the end values outside 0
// to 100. For 37.5 per cent it takes 25 and 50, giving 1.80 + 0.15 * 0.5 = 1.875.
double maximum_lift(double percent) {
    const auto* after = std::find_if(std::begin(kFlapLift), std::end(kFlapLift),
                                     [&](const FlapLift& f) { return f.percent >= percent; });
    if (after == std::begin(kFlapLift)) return after->lift;
    if (after == std::end(kFlapLift)) return std::prev(after)->lift;
    const FlapLift& before = *std::prev(after);
    return before.lift +
           (after->lift - before.lift) * (percent - before.percent) / (after->percent - before.percent);
}

}  // namespace

double tas_from_cas(double kcas, double altitude, double deviation) {
    return CLC_cas_to_tas(static_cast<float>(kcas * kFpsPerKnot), static_cast<float>(altitude),
                          static_cast<float>(deviation)) /
           kFpsPerKnot;
}

double tas_from_mach(double mach, double altitude, double deviation) {
    return CLC_mach_to_tas(static_cast<float>(mach), static_cast<float>(altitude),
                           static_cast<float>(deviation)) /
           kFpsPerKnot;
}

// TAS over EAS is one over the square root of the density ratio, so a ratio of 1.25 gives 0.64.
double density_ratio(double altitude, double deviation) {
    const double tas_per_eas =
        CLC_tas_eas_ratio(static_cast<float>(altitude), static_cast<float>(deviation));
    return 1.0 / (tas_per_eas * tas_per_eas);
}

// At a given CAS and pressure altitude, EAS does not depend on temperature, so a standard day
// serves for both factors.
double eas_from_cas(double kcas, double altitude) {
    return tas_from_cas(kcas, altitude, 0.0) * std::sqrt(density_ratio(altitude, 0.0));
}

// Shaft horsepower per engine at sea-level density; speed and engine count must be above zero
// because both divide. At 200 knots, 120000 lb, band value 1 and four engines, drag is about 8100
// lb and the result about 1515.
double power_index(double eas, double weight, double band_value, double engines) {
    const double v = eas * kFpsPerKnot;
    const double q = 0.5 * kSeaLevelDensity * v * v;
    const double lift = weight / (q * kWingArea);
    const double drag_coefficient = kZeroLiftDrag + kDragPerBandValue * (band_value - 1.0) +
                                    kDragPerEngineOut * (4.0 - engines) +
                                    kInducedDragFactor * lift * lift;
    const double drag = q * kWingArea * drag_coefficient;
    return drag * v / (kFootPoundsPerHorsepower * kPropellerEfficiency) / engines;
}

double power_required(double kcas, double weight, double altitude, double deviation,
                      double band_value, double engines) {
    // Drag is fixed by EAS, but power is drag times TAS, hence the division. Temperature deviation
    // enters only here.
    return power_index(eas_from_cas(kcas, altitude), weight, band_value, engines) /
           std::sqrt(density_ratio(altitude, deviation));
}

double mach_from_cas(double kcas, double altitude, double deviation) {
    return CLC_cas_to_mach(static_cast<float>(kcas * kFpsPerKnot), static_cast<float>(altitude),
                           static_cast<float>(deviation));
}

double inlet_temperature(double mach, double oat) {
    return (oat + 273.15) * (1.0 + 0.2 * mach * mach) - 273.15;
}

double shp_of_power_parameter(double power_parameter, double altitude) {
    return 50.0 * power_parameter * engine_lapse(altitude);
}

double tit_of_power_parameter(double power_parameter, double inlet) {
    return 500.0 + 4.4 * power_parameter + 1.5 * inlet;
}

double fuel_flow_parameter(double tit, double inlet) {
    return tit - 300.0 - 0.5 * inlet + 0.0002 * (tit - 600.0) * (tit - 600.0);
}

double fuel_flow_of_parameter(double parameter, double altitude) {
    return 1.8 * parameter * engine_lapse(altitude);
}

double fuel_flow(double shp, double altitude, double oat, double mach) {
    const double inlet = inlet_temperature(mach, oat);
    // Horsepower is proportional to the parameter, so dividing by the value at 1.0 inverts the
    // relation and keeps both directions consistent.
    const double tit = tit_of_power_parameter(shp / shp_of_power_parameter(1.0, altitude), inlet);
    return fuel_flow_of_parameter(fuel_flow_parameter(tit, inlet), altitude);
}

double high_speed_descent_tas(double altitude, double deviation) {
    return std::min(tas_from_mach(kHighSpeedDescentMach, altitude, deviation),
                    tas_from_cas(kMaximumOperatingSpeed, altitude, deviation));
}

// Sea-level density makes this an equivalent airspeed. At 100000 lb with full flaps it is about
// 87.9 knots.
double stall_speed(double weight, double flaps_percent) {
    return std::sqrt(2.0 * weight / (kSeaLevelDensity * kWingArea * maximum_lift(flaps_percent))) /
           kFpsPerKnot;
}

double climb_speed(double engines, double band_value) {
    if (engines <= 2.0) return 180.0;
    return 200.0 - 5.0 * (4.0 - engines) - 2.0 * (band_value - 1.0);
}

double distance_flown(const std::function<double(double)>& tas,
                      const std::function<double(double)>& minutes_per_foot, double altitude) {
    if (altitude <= 0.0) return 0.0;
    // Simpson's rule on steps of at most 100 ft.
    const int steps = 2 * std::max(1, static_cast<int>(std::ceil(altitude / 200.0)));
    const double h = altitude / steps;
    double sum = 0.0;
    for (int i = 0; i <= steps; ++i) {
        const double weight = i == 0 || i == steps ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        const double x = i * h;
        sum += weight * tas(x) * minutes_per_foot(x);
    }
    // The sum is in knot-minutes; dividing by 60 gives nautical miles.
    return sum * h / 3.0 / 60.0;
}

}  // namespace tessily_data::aircraft
