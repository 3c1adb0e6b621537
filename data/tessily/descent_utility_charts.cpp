// The charts of the descent modes (cumulative distance and time from sea
// level, descent speeds) and of the utility modes that read plain charts.
#include <cmath>

#include "tessily/chart_recipe.h"

namespace tessily_data {

namespace {

using chartkit::Axis;

const Axis kAltitude{"PRESSURE ALTITUDE", "FT"};
const Axis kWeight{"GROSS WEIGHT", "LB"};
const Axis kOat{"OUTSIDE AIR TEMPERATURE", "DEG C"};
const Axis kSpeed{"CALIBRATED AIRSPEED", "KCAS"};
const Axis kBank{"BANK ANGLE", "DEG"};

const std::vector<double> kWeights = steps(70000, 160000, 10000);

// A cumulative descent value: per 1000 ft, heavier aircraft a little more.
ChartSpec descent_value(std::int32_t id, const char* title, Axis y, double per_1000_ft) {
    return {id,
            title,
            kAltitude,
            kWeight,
            std::move(y),
            {0, 36000, 2000, kWeights},
            [per_1000_ft](double h, double w) {
                return per_1000_ft * h / 1000.0 * (0.8 + 0.2 * w / 110000.0) * (1.0 + h / 100000.0);
            },
            {0.0, per_1000_ft / 1000.0, 0.00001}};
}

// A stall speed growing with the square root of the weight.
double stall(double base, double weight) {
    return base * std::sqrt(weight / 120000.0);
}

}  // namespace

std::vector<ChartSpec> descent_chart_specs() {
    const Axis distance{"DISTANCE", "NM"};
    const Axis time{"TIME", "MIN"};
    return {
        descent_value(267, "DESCENT DISTANCE - NORMAL", distance, 3.0),
        descent_value(268, "DESCENT TIME - NORMAL", time, 0.4),
        {269,
         "DESCENT SPEED - NORMAL",
         kAltitude,
         kWeight,
         kSpeed,
         {0, 36000, 2000, kWeights},
         [](double h, double w) { return 220.0 - 0.001 * h + 0.0001 * (w - 110000.0); },
         {209.0, -0.001, 0.0001}},
        descent_value(270, "DESCENT DISTANCE - HIGH SPEED", distance, 3.5),
        descent_value(271, "DESCENT TIME - HIGH SPEED", time, 0.35),
        descent_value(274, "DESCENT DISTANCE - MAXIMUM RANGE", distance, 3.6),
        descent_value(276, "DESCENT TIME - MAXIMUM RANGE", time, 0.5),
        {277,
         "DESCENT SPEED - MAXIMUM RANGE",
         kAltitude,
         {"SCHEDULE", "KCAS"},
         kSpeed,
         {0, 36000, 2000, {250, 275, 300}},
         [](double h, double z) { return z - 0.001 * h; },
         {0.0, -0.001, 1.0}},
        descent_value(278, "DESCENT DISTANCE - 300 KCAS", distance, 4.0),
        descent_value(279, "DESCENT TIME - 300 KCAS", time, 0.38),
    };
}

std::vector<ChartSpec> utility_chart_specs() {
    // The level stall speed over the root of the cosine of the bank angle.
    const auto turn_stall = [](std::int32_t id, const char* title, double level,
                               double closed_form_a) -> ChartSpec {
        return {id,
                title,
                kWeight,
                kBank,
                kSpeed,
                {70000, 160000, 10000, steps(0, 60, 10)},
                [level](double w, double b) {
                    return stall(level, w) / std::sqrt(std::cos(b * M_PI / 180.0));
                },
                {closed_form_a, 0.0005, 0.5}};
    };
    return {
        {1,
         "FUEL DENSITY",
         kOat,
         {"FUEL GRADE", ""},
         {"FUEL DENSITY", "LB/GAL"},
         {-60, 60, 10, {1, 2, 3}},
         [](double t, double g) { return 6.5 + 0.15 * (g - 1.0) - 0.004 * (t - 15.0); },
         {6.41, -0.004, 0.15}},
        {2,
         "MAXIMUM POWER AVAILABLE",
         kAltitude,
         {"BLEED AIR", ""},
         {"SHAFT HORSEPOWER", "SHP"},
         {0, 40000, 2000, kSingleCurve},
         [](double h, double bleed) {
             return 4600.0 * std::pow(pressure_ratio(std::min(h, 36089.0)), 0.7) - 150.0 * bleed;
         },
         {4600.0, -0.06, -150.0}},
        {32,
         "TRUE OAT FROM INDICATED OAT",
         {"INDICATED OAT", "DEG C"},
         {"MACH NUMBER", ""},
         kOat,
         {-60, 60, 10, steps(0, 0.8, 0.1)},
         [](double t, double m) { return (t + 273.15) / (1.0 + 0.18 * m * m) - 273.15; },
         {0.0, 1.0, -40.0}},
        {33,
         "STALL SPEEDS",
         {"EFFECTIVE GROSS WEIGHT", "LB"},
         {"FLAP SETTING", "PERCENT"},
         kSpeed,
         {60000, 330000, 10000, {0, 10, 18, 40}},
         [](double w, double f) { return stall(118.0 - 0.6 * f, w); },
         {40.0, 0.0005, -0.6}},
        turn_stall(162, "STALL SPEED IN TURN - FLAPS UP", 118.0, 40.0),
        turn_stall(163, "STALL SPEED IN TURN - FLAPS 25%", 112.0, 34.0),
        turn_stall(164, "STALL SPEED IN TURN - FLAPS 50%", 107.0, 29.0),
        turn_stall(273, "STALL SPEED IN TURN - FLAPS 100%", 94.0, 16.0),
        {166,
         "APPROACH SPEEDS",
         kWeight,
         {"STALL SPEED FACTOR", ""},
         kSpeed,
         {70000, 160000, 5000, {1.3, 1.35, 1.42, 1.52}},
         [](double w, double k) { return k * stall(86.0, w); },
         {-40.0, 0.0004, 80.0}},
        {280,
         "BRAKE ENERGY LIMIT SPEED",
         kWeight,
         {"", ""},
         kSpeed,
         {70000, 160000, 5000, kSingleCurve},
         [](double w, double) { return 180.0 - 0.0002 * (w - 70000.0); },
         {194.0, -0.0002, 0.0}},
        {281,
         "TIRE SPEED LIMIT",
         kWeight,
         kOat,
         {"GROUND SPEED", "KGS"},
         {70000, 160000, 5000, steps(-60, 60, 20)},
         [](double w, double t) { return 174.0 - 0.0001 * (w - 70000.0) - 0.05 * t; },
         {181.0, -0.0001, -0.05}},
        {282,
         "MAXIMUM BRAKING SPEED",
         kWeight,
         kOat,
         kSpeed,
         {70000, 160000, 5000, steps(-60, 60, 20)},
         [](double w, double t) { return 160.0 - 0.0003 * (w - 70000.0) - 0.1 * t; },
         {181.0, -0.0003, -0.1}},
    };
}

}  // namespace tessily_data
