// The charts of the landing modes: speeds by weight and configuration, the
// landing-distance and ground-roll roads, and the no-flap factor.
#include <cmath>

#include "tessily/chart_recipe.h"
#include "tessily/tessily_aircraft.h"

namespace tessily_data {

namespace {

using chartkit::Axis;

const Axis kDensityAltitude{"DENSITY ALTITUDE", "FT"};
const Axis kWeight{"GROSS WEIGHT", "LB"};
const Axis kDistance{"DISTANCE", "FT"};
const Axis kHeadWind{"HEADWIND", "KTS"};
const Axis kRcrFactor{"RCR FACTOR", ""};
const Axis kSlope{"RUNWAY SLOPE", "PERCENT"};

double weight_ratio(double weight) {
    return weight / 100000.0;
}

// The density altitudes of landings from a -54 C day at sea level to a
// 15 C day at 10000 ft and beyond.
const Grid kLandingDays{-10000, 16000, 1000, steps(70000, 160000, 10000)};

// Each distance correction carries distances up to 16000 ft.
Grid distances(double x_first, double x_last, double x_step) {
    return {x_first, x_last, x_step, steps(0, 16000, 500)};
}

}  // namespace

std::vector<ChartSpec> landing_chart_specs() {
    std::vector<ChartSpec> specs = {
        {4,
         "LANDING SPEEDS",
         kWeight,
         {"CONFIGURATION", ""},
         {"CALIBRATED AIRSPEED", "KCAS"},
         {70000, 160000, 5000, {1, 2, 3, 4, 5}},
         // Multiples of the stall speeds: the approach and threshold speeds
         // (1.35 and 1.3 VS) and the stall speed with the landing flaps; the
         // approach and touchdown speeds without flaps (1.3 and 1.15 VS
         // flaps up).
         [](double w, double c) {
             const struct {
                 double factor;
                 double flaps;
             } speeds[] = {{0.0, 0.0}, {1.35, 100.0}, {1.3, 100.0},
                           {1.3, 0.0}, {1.15, 0.0},   {1.0, 100.0}};
             const auto& speed = speeds[static_cast<int>(c)];
             return speed.factor * aircraft::stall_speed(w, speed.flaps);
         },
         {70.0, 0.0004, 5.0}},
        {178,
         "LANDING DISTANCE BASE",
         kDensityAltitude,
         kWeight,
         kDistance,
         {-2000, 12000, 1000, steps(70000, 160000, 10000)},
         [](double da, double w) { return 3000.0 * weight_ratio(w) * altitude_growth(da); },
         {1000.0, 0.1, 0.02}},
        correction(180, "LANDING DISTANCE FOR WIND", kHeadWind, kDistance, distances(-20, 40, 5),
                   [](double hw, double d) { return d * (1.0 - 0.01 * hw); }, {0.0, -30.0, 1.0}),
        correction(181, "LANDING DISTANCE FOR RCR", kRcrFactor, kDistance, distances(0.0, 1.2, 0.1),
                   [](double f, double d) { return d * (1.5 - 0.5 * f); }, {1000.0, -1000.0, 1.0}),
        correction(182, "LANDING DISTANCE FOR SLOPE", kSlope, kDistance, distances(-2, 2, 0.5),
                   [](double s, double d) { return d * (1.0 + 0.05 * s); }, {0.0, 200.0, 1.0}),
        {183,
         "GROUND ROLL BASE",
         kDensityAltitude,
         kWeight,
         kDistance,
         {-2000, 12000, 1000, steps(70000, 160000, 10000)},
         [](double da, double w) { return 1800.0 * weight_ratio(w) * altitude_growth(da); },
         {500.0, 0.05, 0.015}},
        correction(184, "GROUND ROLL FOR WIND", kHeadWind, kDistance, distances(-20, 40, 5),
                   [](double hw, double d) { return d * (1.0 - 0.012 * hw); }, {0.0, -20.0, 1.0}),
        correction(186, "GROUND ROLL FOR RCR", kRcrFactor, kDistance, distances(0.0, 1.2, 0.1),
                   [](double f, double d) { return d * (1.6 - 0.6 * f); }, {800.0, -800.0, 1.0}),
        correction(187, "GROUND ROLL FOR SLOPE", kSlope, kDistance, distances(-2, 2, 0.5),
                   [](double s, double d) { return d * (1.0 + 0.06 * s); }, {0.0, 150.0, 1.0}),
        {188,
         "NO FLAP FACTOR",
         kWeight,
         {"", ""},
         {"NO FLAP FACTOR", ""},
         {70000, 160000, 5000, kSingleCurve},
         [](double w, double) { return 1.0 + 0.000002 * (w - 100000.0); },
         {0.8, 0.000002, 0.0}},
    };
    for (ChartSpec& spec : specs) {
        if (spec.id == 178 || spec.id == 183) spec.plausible_grid = kLandingDays;
    }
    return specs;
}

}  // namespace tessily_data
