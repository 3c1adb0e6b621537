// The charts of the takeoff modes: minimum control speeds, speed schedules,
// the field-length road to the rotation speed, decision speed and takeoff
// distances, rates of climb, the climb-out factor and obstacle heights.
#include <algorithm>
#include <cmath>

#include "tessily/chart_recipe.h"

namespace tessily_data {

namespace {

using chartkit::Axis;

const Axis kDensityAltitude{"DENSITY ALTITUDE", "FT"};
const Axis kPressureAltitude{"PRESSURE ALTITUDE", "FT"};
const Axis kShp{"SHAFT HORSEPOWER", "SHP"};
const Axis kWeight{"GROSS WEIGHT", "LB"};
const Axis kSpeed{"CALIBRATED AIRSPEED", "KCAS"};
const Axis kDistance{"DISTANCE", "FT"};
const Axis kRateOfClimb{"RATE OF CLIMB", "FT/MIN"};
const Axis kBand{"DRAG INDEX BAND VALUE", ""};
const Axis kDeviation{"TEMPERATURE DEVIATION", "DEG C"};
const Axis kSlope{"RUNWAY SLOPE", "PERCENT"};
const Axis kHeadWind{"HEADWIND", "KTS"};
const Axis kNone{"", ""};

const Grid kWeights{70000, 160000, 5000, steps(70000, 160000, 10000)};

double weight_ratio(double weight) {
    return weight / 120000.0;
}

// The takeoff road's charts reach down to the density altitude and the
// temperature deviation of a -30 deg C day at sea level (about -5500 ft, ISA
// -45); colder, the minimum control speed in the air would pass the rotation
// speed.
constexpr double kColdestDensityAltitude = -6000.0;  // ft
constexpr double kColdestDeviation = -50.0;          // deg C
const Grid kColdDays{kColdestDensityAltitude, 12000, 1000, kSingleCurve};

// A correction chart whose plausible curves begin at the cold end: at the
// coldest density altitude, or the coldest deviation.
ChartSpec colder(ChartSpec spec) {
    Grid grid = spec.grid;
    grid.x_first = grid.x_first < -1000.0 ? kColdestDensityAltitude : kColdestDeviation;
    spec.plausible_grid = grid;
    return spec;
}

// The takeoff schedule's speeds (KCAS) by weight; none below the floor that
// keeps it clear of the minimum control speeds.
double schedule_speed(double weight, int speed) {
    const double base[] = {140.0, 130.0, 124.0, 118.0};
    const double floor[] = {126.0, 118.0, 112.0, 106.0};
    return std::max(base[speed] * std::sqrt(weight_ratio(weight)), floor[speed]);
}

// The field-length road. With an engine failing at a speed V, the field
// length to go on with the takeoff falls as V rises:
// C_go w / s^0.6 exp(-k_go (V - Vr)) times the altitude growth, with w the
// weight ratio, s the power ratio (SHP / 4300) and Vr the schedule's
// rotation speed. The decision speed is the lowest V whose field length fits
// the runway (raised to the minimum control speed when below it), so it lies
// below Vr wherever the field length at Vr fits. The runway needed to rotate
// with all engines at V rises with V: C_rot w / s^0.6 exp(k_rot (V - Vr)).
constexpr double kGoFieldLength = 4700.0;        // ft at Vr, 120000 lb, 4300 SHP, sea level
constexpr double kGoSlope = 0.045;               // per KCAS
constexpr double kRotationFieldLength = 3500.0;  // ft
constexpr double kRotationSlope = 0.08;          // per KCAS
constexpr double kPowerExponent = 0.6;
constexpr double kFieldOffset = 1.0;  // keeps speeds below 60 KCAS under 7.75

double schedule_rotation_speed(double weight) {
    return schedule_speed(weight, 3);
}

double power_term(double shp) {
    return kPowerExponent * std::log(shp / 4300.0);
}

}  // namespace

// g++ 12 at -O3 takes the vectors of this list's temporaries for
// uninitialised when it destroys them: a false alarm of its own.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
std::vector<ChartSpec> takeoff_chart_specs() {
    const Axis sigma{"DENSITY FACTOR", ""};
    const Axis vmca{"VMC AIR", "KCAS"};
    const Axis thrust{"THRUST FACTOR", ""};
    const Axis acceleration{"ACCELERATION PARAMETER", ""};
    const Axis schedule{"SCHEDULE SPEED PARAMETER", "KCAS"};
    const Axis runway_parameter{"RUNWAY PARAMETER", "FT"};
    const Axis takeoff_parameter{"TAKEOFF PARAMETER", ""};
    const Axis run_parameter{"GROUND RUN PARAMETER", ""};
    const Axis climb_factor{"CLIMB-OUT FACTOR", ""};
    const Axis height{"HEIGHT ABOVE LIFT-OFF", "FT"};
    return {
        // Minimum control speed in the air.
        {15,
         "DENSITY FACTOR",
         kDensityAltitude,
         kNone,
         sigma,
         {-2000, 12000, 1000, kSingleCurve},
         [](double da, double) { return std::pow(1.0 - 6.8756e-6 * da, 4.2559); },
         {1.0, -2e-5, 0.0},
         kColdDays},
        {16,
         "VMC AIR",
         kShp,
         sigma,
         vmca,
         {1500, 5000, 500, steps(0.6, 1.1, 0.1)},
         [](double shp, double s) { return 20.0 + 0.01 * shp * s + 40.0 * s; },
         {10.0, 0.01, 50.0},
         Grid{1500, 5000, 500, steps(0.6, 1.3, 0.1)}},
        {17,
         "VMC AIR - TAKEOFF FLAPS",
         vmca,
         kNone,
         vmca,
         {50, 150, 10, kSingleCurve},
         [](double v, double) { return 0.97 * v - 2.0; },
         {-5.0, 1.0, 0.0}},
        // Speed schedules.
        {25,
         "TAKEOFF SPEED SCHEDULE",
         kWeight,
         {"SPEED", ""},
         kSpeed,
         {70000, 160000, 5000, {0, 1, 2, 3}},
         [](double w, double i) { return schedule_speed(w, static_cast<int>(i)); },
         {100.0, 0.0003, -7.0}},
        {26,
         "THRUST FACTOR",
         kShp,
         kDensityAltitude,
         thrust,
         {1500, 5000, 500, steps(-2000, 12000, 2000)},
         [](double shp, double da) { return shp / 4000.0 * (1.0 - 2e-5 * da); },
         {0.0, 0.00025, -0.00002},
         Grid{1500, 5000, 500, steps(kColdestDensityAltitude, 12000, 2000)}},
        {27,
         "ACCELERATION PARAMETER",
         kWeight,
         thrust,
         acceleration,
         {70000, 160000, 5000, steps(0.2, 1.6, 0.1)},
         [](double w, double t) { return t / weight_ratio(w); },
         {0.48, -0.000004, 1.0}},
        {30,
         "SCHEDULE SPEED PARAMETER",
         acceleration,
         {"SPEED", ""},
         schedule,
         {0.0, 2.6, 0.1, {0, 1, 2, 3, 4}},
         // Each speed of the schedule less 18 KCAS, 6 KCAS lower for each unit
         // of acceleration parameter above 1.
         [](double a, double i) {
             const double base[] = {118.0, 121.0, 124.0, 130.0, 140.0};
             return base[static_cast<int>(i)] - 18.0 - 6.0 * (a - 1.0);
         },
         {100.0, 10.0, 5.0}},
        {28,
         "ALTERNATE TAKEOFF SPEEDS",
         schedule,
         kWeight,
         kSpeed,
         {80, 160, 5, steps(70000, 160000, 10000)},
         // Not below the parameter plus 8 KCAS, which keeps the light end
         // clear of the minimum control speeds.
         [](double s, double w) {
             return std::max((s + 18.0) * std::sqrt(weight_ratio(w)), s + 8.0);
         },
         {-12.0, 1.0, 0.0001}},
        // Rotation speed against the field length.
        {38,
         "RUNWAY PARAMETER",
         kDensityAltitude,
         runway_parameter,
         {"RUNWAY LENGTH", "FT"},
         {-2000, 12000, 1000, steps(1000, 17000, 1000)},
         [](double da, double p) { return p * altitude_growth(da); },
         {0.0, 0.3, 1.0},
         Grid{kColdestDensityAltitude, 12000, 1000, steps(1000, 21000, 1000)}},
        {37,
         "EFFECTIVE RUNWAY",
         {"RCR FACTOR", ""},
         runway_parameter,
         runway_parameter,
         {0.0, 1.2, 0.1, steps(1000, 17000, 1000)},
         [](double f, double p) { return p * (0.5 + 0.5 * f); },
         {-5000.0, 5000.0, 1.0}},
        // The takeoff parameter is k_rot V - 0.6 ln s: beyond the chart's
        // 14 the runway is long enough for the schedule's rotation speed.
        {36,
         "TAKEOFF PARAMETER",
         takeoff_parameter,
         kWeight,
         runway_parameter,
         {0.5, 16, 0.5, steps(70000, 160000, 10000)},
         [](double p, double w) {
             return kRotationFieldLength * weight_ratio(w) *
                    std::exp(p - kRotationSlope * schedule_rotation_speed(w));
         },
         {-6000.0, 1000.0, 0.05},
         Grid{4.5, 14, 0.25, steps(70000, 160000, 10000)}},
        {35,
         "ROTATION SPEED",
         kShp,
         kSpeed,
         takeoff_parameter,
         {1500, 5000, 500, steps(60, 180, 10)},
         [](double shp, double v) { return kRotationSlope * v - power_term(shp); },
         {-4.0, -0.0005, 0.1}},
        // Field length (39 to 41) and ground run (49, 50, 52) to a speed.
        // The field parameter is 1 + k_go V + 0.6 ln s; the weight field
        // parameter the field length in thousands of feet at sea level.
        {39,
         "FIELD LENGTH PARAMETER",
         kShp,
         kSpeed,
         {"FIELD PARAMETER", ""},
         {1500, 5000, 500, steps(60, 180, 10)},
         [](double shp, double v) { return kFieldOffset + kGoSlope * v + power_term(shp); },
         {-3.0, -0.0005, 0.1}},
        {40,
         "FIELD PARAMETER FOR WEIGHT",
         {"FIELD PARAMETER", ""},
         kWeight,
         {"WEIGHT FIELD PARAMETER", ""},
         {0, 16, 1, steps(70000, 160000, 10000)},
         [](double b, double w) {
             return kGoFieldLength / 1000.0 * weight_ratio(w) *
                    std::exp(kFieldOffset + kGoSlope * schedule_rotation_speed(w) - b);
         },
         {-12.0, 1.0, 0.0001},
         Grid{2.5, 9.5, 0.25, steps(70000, 160000, 10000)}},
        {41,
         "CRITICAL FIELD LENGTH",
         kDensityAltitude,
         {"WEIGHT FIELD PARAMETER", ""},
         kDistance,
         {-2000, 12000, 1000, steps(0, 22, 1)},
         [](double da, double a) { return 1000.0 * a * altitude_growth(da); },
         {0.0, 0.5, 1000.0},
         Grid{kColdestDensityAltitude, 12000, 1000, steps(0, 40, 1)}},
        {49,
         "GROUND RUN PARAMETER",
         kShp,
         kSpeed,
         run_parameter,
         {1500, 5000, 500, steps(60, 180, 10)},
         [](double shp, double v) { return (v / 100.0) * (v / 100.0) * 4000.0 / shp; },
         {0.2, -0.0002, 0.02}},
        {50,
         "GROUND RUN PARAMETER FOR WEIGHT",
         run_parameter,
         kWeight,
         run_parameter,
         {0, 10, 0.5, steps(70000, 160000, 10000)},
         [](double g, double w) { return g * weight_ratio(w); },
         {-1.2, 1.0, 0.00001}},
        {52,
         "GROUND RUN",
         kDensityAltitude,
         run_parameter,
         kDistance,
         {-2000, 12000, 1000, steps(0, 14, 1)},
         [](double da, double g) { return 2500.0 * g * altitude_growth(da); },
         {0.0, 0.3, 2500.0},
         Grid{kColdestDensityAltitude, 12000, 1000, steps(0, 14, 1)}},
        // Rates of climb, four engines (42 to 45) and three engines (46 to 48).
        {42,
         "RATE OF CLIMB - 4 ENGINES",
         kPressureAltitude,
         kWeight,
         kRateOfClimb,
         {-1000, 10000, 1000, steps(70000, 160000, 10000)},
         [](double pa, double w) { return 2400.0 / weight_ratio(w) * (1.0 - 3e-5 * pa); },
         {4800.0, -0.08, -0.02}},
        colder(correction(44, "RATE OF CLIMB FOR TEMPERATURE - 4 ENG", kDeviation, kRateOfClimb,
                          {-40, 40, 10, steps(0, 6000, 250)},
                          [](double dev, double roc) { return roc * (1.0 - 0.005 * dev); },
                          {0.0, -10.0, 1.0})),
        correction(45, "RATE OF CLIMB FOR DRAG - 4 ENG", kBand, kRateOfClimb,
                   {1, 5, 1, steps(0, 6000, 250)},
                   [](double bv, double roc) { return roc - 60.0 * (bv - 1.0); },
                   {60.0, -60.0, 1.0}),
        {46,
         "RATE OF CLIMB - 3 ENGINES",
         kPressureAltitude,
         kWeight,
         kRateOfClimb,
         {-1000, 10000, 1000, steps(70000, 160000, 10000)},
         [](double pa, double w) { return 1500.0 / weight_ratio(w) * (1.0 - 3.5e-5 * pa); },
         {3000.0, -0.05, -0.0125}},
        colder(correction(47, "RATE OF CLIMB FOR TEMPERATURE - 3 ENG", kDeviation, kRateOfClimb,
                          {-40, 40, 10, steps(0, 6000, 250)},
                          [](double dev, double roc) { return roc * (1.0 - 0.006 * dev); },
                          {0.0, -10.0, 1.0})),
        correction(48, "RATE OF CLIMB FOR DRAG - 3 ENG", kBand, kRateOfClimb,
                   {1, 5, 1, steps(0, 6000, 250)},
                   [](double bv, double roc) { return roc - 70.0 * (bv - 1.0); },
                   {60.0, -60.0, 1.0}),
        // Climb-out factor and the obstacle heights.
        {58,
         "CLIMB-OUT FACTOR",
         kShp,
         kWeight,
         climb_factor,
         {1500, 5000, 500, steps(70000, 160000, 10000)},
         [](double shp, double w) { return 5.0 * shp / 4300.0 / weight_ratio(w); },
         {5.5, 0.001, -0.00004}},
        colder(correction(57, "CLIMB-OUT FACTOR FOR ALTITUDE", kDensityAltitude, climb_factor,
                          {-2000, 12000, 1000, steps(0, 12, 0.5)},
                          [](double da, double f) { return f * (1.0 - 3e-5 * da); },
                          {0.0, -0.0001, 1.0})),
        correction(56, "CLIMB-OUT FACTOR FOR DRAG", kBand, climb_factor,
                   {1, 5, 1, steps(0, 12, 0.5)},
                   [](double bv, double f) { return f - 0.2 * (bv - 1.0); }, {0.2, -0.2, 1.0}),
        {59,
         "HEIGHT AT OBSTACLE - 3 ENGINES",
         climb_factor,
         height,
         kDistance,
         {1, 12, 1, steps(0, 500, 50)},
         [](double f, double h) { return 200.0 + h * 80.0 / f; },
         {2000.0, -300.0, 16.0}},
        {60,
         "HEIGHT AT OBSTACLE - 4 ENGINES",
         climb_factor,
         height,
         kDistance,
         {1, 12, 1, steps(0, 500, 50)},
         [](double f, double h) { return 200.0 + h * 65.0 / f; },
         {2500.0, -400.0, 13.0}},
        // Short-field takeoff.
        colder({61,
         "LIFT-OFF DISTANCE BASE",
         kDensityAltitude,
         kWeight,
         kDistance,
         {-2000, 12000, 1000, steps(70000, 160000, 10000)},
         [](double da, double w) { return 2000.0 * weight_ratio(w) * altitude_growth(da); },
         {-400.0, 0.06, 0.02}}),
        {62,
         "SHORT FIELD SPEEDS",
         kWeight,
         {"SPEED", ""},
         kSpeed,
         {70000, 160000, 5000, {1, 2, 3}},
         [](double w, double i) {
             const double base[] = {0.0, 140.0, 124.0, 118.0};
             return base[static_cast<int>(i)] * std::sqrt(weight_ratio(w));
         },
         {120.0, 0.0002, -8.0}},
        correction(63, "LIFT-OFF DISTANCE FOR POWER", kShp, kDistance,
                   {1500, 5000, 500, steps(0, 9000, 500)},
                   [](double shp, double d) { return d * 4300.0 / shp; }, {2150.0, -0.5, 1.0}),
        correction(64, "LIFT-OFF DISTANCE FOR SLOPE", kSlope, kDistance,
                   {-2, 2, 0.5, steps(0, 9000, 500)},
                   [](double s, double d) { return d * (1.0 + 0.08 * s); }, {0.0, 160.0, 1.0}),
        correction(65, "LIFT-OFF DISTANCE FOR WIND", kHeadWind, kDistance,
                   {-20, 40, 5, steps(0, 9000, 500)},
                   [](double hw, double d) { return d * (1.0 - 0.01 * hw); }, {0.0, -20.0, 1.0}),
        colder({66,
         "LIFT-OFF TO OBSTACLE BASE",
         kDensityAltitude,
         kWeight,
         kDistance,
         {-2000, 12000, 1000, steps(70000, 160000, 10000)},
         [](double da, double w) { return 1200.0 * weight_ratio(w) * altitude_growth(da); },
         {0.0, 0.036, 0.01}}),
        correction(68, "LIFT-OFF TO OBSTACLE FOR POWER", kShp, kDistance,
                   {1500, 5000, 500, steps(0, 6000, 250)},
                   [](double shp, double d) { return d * 4300.0 / shp; }, {1290.0, -0.3, 1.0}),
        correction(69, "LIFT-OFF TO OBSTACLE FOR WIND", kHeadWind, kDistance,
                   {-20, 40, 5, steps(0, 6000, 250)},
                   [](double hw, double d) { return d * (1.0 - 0.01 * hw); }, {0.0, -12.0, 1.0}),
        // Maximum-effort takeoff.
        {70,
         "MAX EFFORT LIFT-OFF BASE",
         kShp,
         kWeight,
         kDistance,
         {1500, 5000, 500, steps(70000, 160000, 10000)},
         [](double shp, double w) { return 1800.0 * weight_ratio(w) * 4300.0 / shp; },
         {1720.0, -0.4, 0.015}},
        colder(correction(71, "MAX EFFORT LIFT-OFF FOR ALTITUDE", kDensityAltitude, kDistance,
                          {-2000, 12000, 1000, steps(0, 9000, 500)},
                          [](double da, double d) { return d * altitude_growth(da); },
                          {0.0, 0.06, 1.0})),
        correction(73, "MAX EFFORT LIFT-OFF FOR SLOPE", kSlope, kDistance,
                   {-2, 2, 0.5, steps(0, 9000, 500)},
                   [](double s, double d) { return d * (1.0 + 0.08 * s); }, {0.0, 150.0, 1.0}),
        {192,
         "MAX EFFORT TO OBSTACLE BASE",
         kShp,
         kWeight,
         kDistance,
         {1500, 5000, 500, steps(70000, 160000, 10000)},
         [](double shp, double w) { return 1000.0 * weight_ratio(w) * 4300.0 / shp; },
         {875.0, -0.25, 0.01}},
        colder(correction(193, "MAX EFFORT TO OBSTACLE FOR ALTITUDE", kDensityAltitude, kDistance,
                          {-2000, 12000, 1000, steps(0, 6000, 250)},
                          [](double da, double d) { return d * altitude_growth(da); },
                          {0.0, 0.04, 1.0})),
    };
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace tessily_data
