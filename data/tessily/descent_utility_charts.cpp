// The charts of the descent modes (cumulative distance and time from sea
// level, descent speeds) and of the utility modes that read plain charts.
#include <cmath>
#include <functional>

#include "tessily/chart_recipe.h"
#include "tessily/tessily_aircraft.h"

namespace tessily_data {

namespace {

using chartkit::Axis;

const Axis kAltitude{"PRESSURE ALTITUDE", "FT"};
const Axis kWeight{"GROSS WEIGHT", "LB"};
const Axis kOat{"OUTSIDE AIR TEMPERATURE", "DEG C"};
const Axis kSpeed{"CALIBRATED AIRSPEED", "KCAS"};
const Axis kBank{"BANK ANGLE", "DEG"};

const std::vector<double> kWeights = steps(70000, 160000, 10000);

// Growth of a descent's time with weight: heavier aircraft a little more.
double weight_scale(double w) {
    return 0.8 + 0.2 * w / 110000.0;
}

// A cumulative descent time from sea level: per 1000 ft, heavier aircraft
// a little more.
ChartSpec descent_time(std::int32_t id, const char* title, double per_1000_ft) {
    return {id,
            title,
            kAltitude,
            kWeight,
            {"TIME", "MIN"},
            {0, 36000, 2000, kWeights},
            [per_1000_ft](double h, double w) {
                return per_1000_ft * h / 1000.0 * weight_scale(w) * (1.0 + h / 100000.0);
            },
            {0.0, per_1000_ft / 1000.0, 0.00001}};
}

// The true airspeed (kt) of a descent schedule at an altitude and weight on
// a standard day.
using Schedule = std::function<double(double h, double w)>;

// The cumulative descent distance from sea level: the ground covered at the
// schedule's true airspeed in the time of the matching time chart.
ChartSpec descent_distance(std::int32_t id, const char* title, double closed_form_per_1000_ft,
                           double per_1000_ft, Schedule tas) {
    return {id,
            title,
            kAltitude,
            kWeight,
            {"DISTANCE", "NM"},
            {0, 36000, 2000, kWeights},
            [per_1000_ft, tas](double h, double w) {
                return weight_scale(w) *
                       aircraft::distance_flown([&](double x) { return tas(x, w); },
                                                [per_1000_ft](double x) {
                                                    return per_1000_ft / 1000.0 *
                                                           (1.0 + x / 50000.0);
                                                },
                                                h);
            },
            {0.0, closed_form_per_1000_ft / 1000.0, 0.00001}};
}

// The normal descent's calibrated airspeed, held from top to bottom.
double normal_descent_speed(double w) {
    return 220.0 + 0.0001 * (w - 110000.0);
}

// Speeds of the descents that hold a calibrated airspeed (KCAS) or a Mach
// number.
Schedule at_cas(double kcas) {
    return [kcas](double h, double) { return aircraft::tas_from_cas(kcas, h, 0.0); };
}

// The flap setting (per cent of travel) of each curve of the stall speed
// chart, whose Z is the flap angle (deg).
double flaps_of_angle(double angle) {
    if (angle >= 40.0) return 100.0;
    if (angle >= 18.0) return 50.0;
    if (angle >= 10.0) return 25.0;
    return 0.0;
}

}  // namespace

std::vector<ChartSpec> descent_chart_specs() {
    return {
        descent_distance(267, "DESCENT DISTANCE - NORMAL", 3.0, 0.4,
                         [](double h, double w) {
                             return aircraft::tas_from_cas(normal_descent_speed(w), h, 0.0);
                         }),
        descent_time(268, "DESCENT TIME - NORMAL", 0.4),
        {269,
         "DESCENT SPEED - NORMAL",
         kAltitude,
         kWeight,
         kSpeed,
         {0, 36000, 2000, kWeights},
         [](double, double w) { return normal_descent_speed(w); },
         {209.0, -0.001, 0.0001}},
        descent_distance(270, "DESCENT DISTANCE - HIGH SPEED", 3.5, 0.35,
                         [](double h, double) { return aircraft::high_speed_descent_tas(h, 0.0); }),
        descent_time(271, "DESCENT TIME - HIGH SPEED", 0.35),
        descent_distance(274, "DESCENT DISTANCE - MAXIMUM RANGE", 3.6, 0.5, at_cas(275.0)),
        descent_time(276, "DESCENT TIME - MAXIMUM RANGE", 0.5),
        {277,
         "DESCENT SPEED - MAXIMUM RANGE",
         kAltitude,
         {"SCHEDULE", "KCAS"},
         kSpeed,
         {0, 36000, 2000, {250, 275, 300}},
         [](double, double z) { return z; },
         {0.0, -0.001, 1.0}},
        descent_distance(278, "DESCENT DISTANCE - 300 KCAS", 4.0, 0.38, at_cas(300.0)),
        descent_time(279, "DESCENT TIME - 300 KCAS", 0.38),
    };
}

std::vector<ChartSpec> utility_chart_specs() {
    // The level stall speed over the root of the cosine of the bank angle.
    const auto turn_stall = [](std::int32_t id, const char* title, double flaps_percent,
                               double closed_form_a) -> ChartSpec {
        return {id,
                title,
                kWeight,
                kBank,
                kSpeed,
                {70000, 160000, 10000, steps(0, 60, 10)},
                [flaps_percent](double w, double b) {
                    return aircraft::stall_speed(w, flaps_percent) /
                           std::sqrt(std::cos(b * M_PI / 180.0));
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
         [](double w, double f) { return aircraft::stall_speed(w, flaps_of_angle(f)); },
         {40.0, 0.0005, -0.6}},
        turn_stall(162, "STALL SPEED IN TURN - FLAPS UP", 0.0, 40.0),
        turn_stall(163, "STALL SPEED IN TURN - FLAPS 25%", 25.0, 34.0),
        turn_stall(164, "STALL SPEED IN TURN - FLAPS 50%", 50.0, 29.0),
        turn_stall(273, "STALL SPEED IN TURN - FLAPS 100%", 100.0, 16.0),
        {166,
         "APPROACH SPEEDS",
         kWeight,
         {"STALL SPEED FACTOR", ""},
         kSpeed,
         {70000, 160000, 5000, {1.3, 1.35, 1.42, 1.52}},
         // Multiples of the stall speed with the landing flaps.
         [](double w, double k) { return k * aircraft::stall_speed(w, 100.0); },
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
