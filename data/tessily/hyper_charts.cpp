// The hyper-charts of the climb, cruise and gross-weight modes. Every member
// chart is one curve family at one point of the axis grid. The closed-form
// variant's members are linear in X, Z and the axis values, so that the
// chart library's interpolation between members gives them back exactly.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "chartkit/axis_tree.h"
#include "charts/sample_builders.h"
#include "support/air_data.h"
#include "tessily/chart_recipe.h"
#include "tessily/tessily_aircraft.h"

namespace tessily_data {

namespace {

using chartkit::Axis;
using chartkit::AxisGrid;
using chartkit::GridIndex;

using Surface = std::function<double(double x, double z, double a, double b, double c)>;

struct HyperSpec {
    std::int32_t id;
    const char* title;
    std::int32_t dimension;
    Axis x;
    Axis z;
    Axis y;
    Axis a;
    Axis b;
    Axis c;
    Grid members;
    AxisGrid axes;
    Surface plausible;
    Surface closed_form;
};

constexpr std::int32_t kFirstMemberChart = 20000;  // member chart ids: 20000 + 100 id + n

const Axis kEngines{"ENGINES OPERATING", ""};
const Axis kBandValue{"DRAG INDEX BAND VALUE", ""};
const Axis kAltitude{"PRESSURE ALTITUDE", "FT"};
const Axis kWeight{"GROSS WEIGHT", "LB"};
const Axis kNone{"", ""};

AxisGrid grid(std::vector<double> a, std::vector<double> b, std::vector<double> c = {0.0}) {
    AxisGrid g;
    g.a = std::move(a);
    g.b = std::move(b);
    g.c = std::move(c);
    return g;
}

void add_hyper_chart(chartkit::Collection& collection, const HyperSpec& spec,
                     ChartVariant variant) {
    const AxisGrid& g = spec.axes;
    const Surface& surface = variant == ChartVariant::plausible ? spec.plausible : spec.closed_form;
    std::int32_t next = kFirstMemberChart + 100 * spec.id;
    auto tree = chartkit::axis_grid(g, [&](const GridIndex& i) {
        const std::int32_t id = next++;
        const double a = g.a[i.a];
        const double b = g.b[i.b];
        const double c = g.c[i.c];
        collection.families.push_back(
            sampled_family(id, sample_charts::numbered("HYP", id, ".XYZ"), spec.members,
                           [&](double x, double z) { return surface(x, z, a, b, c); }));
        collection.charts.push_back(sample_charts::one_panel_chart(
            id, sample_charts::numbered(std::string(spec.title) + " ", id), spec.x, spec.z,
            spec.y));
        return id;
    });
    chartkit::HyperChart h;
    h.id = spec.id;
    h.title = spec.title;
    h.dimension = spec.dimension;
    h.a = spec.a;
    h.b = spec.b;
    h.c = spec.c;
    h.nodes = chartkit::flatten_axis_tree(tree);
    h.chartIds = chartkit::member_chart_ids(h.nodes);
    collection.hyperCharts.push_back(std::move(h));
}

// A cumulative climb value at an altitude, growing with the weight and
// temperature index, fewer engines and more drag.
double climb_scale(double index, double n, double bv) {
    return (1.0 + 0.000005 * (index - 120000.0)) * (1.0 + 0.1 * (4.0 - n)) *
           (1.0 + 0.03 * (bv - 1.0));
}

Surface climb_value(double per_1000_ft) {
    return [per_1000_ft](double h, double index, double n, double bv, double) {
        return per_1000_ft * h / 1000.0 * climb_scale(index, n, bv) * (1.0 + h / 80000.0);
    };
}

// Minutes per foot of the climb time chart (0.5 min per 1000 ft at sea
// level) at unit scale.
double climb_minutes_per_foot(double h) {
    return 0.5 / 1000.0 * (1.0 + h / 40000.0);
}

// Ground covered by the climb at unit scale: its speed schedule's true
// airspeed on a standard day over the climb time chart's time. Read at the
// same few altitudes and speeds for every member chart, so kept.
double climb_ground(double h, double n, double bv) {
    static std::mutex guard;
    static std::map<std::pair<double, double>, double> known;
    const double kcas = aircraft::climb_speed(n, bv);
    const std::lock_guard<std::mutex> lock(guard);
    const auto key = std::make_pair(kcas, h);
    const auto found = known.find(key);
    if (found != known.end()) return found->second;
    const double ground = aircraft::distance_flown(
        [kcas](double x) { return aircraft::tas_from_cas(kcas, x, 0.0); }, climb_minutes_per_foot,
        h);
    known.emplace(key, ground);
    return ground;
}

// The climb distance chart: the ground covered in the time of the climb
// time chart.
double climb_distance(double h, double index, double n, double bv) {
    return climb_scale(index, n, bv) * climb_ground(h, n, bv);
}

// The ceiling (pressure altitude, ft) at climb power of a weight-temperature
// index with n engines and band value bv: 34500 ft at an index of 40000 with
// four engines, 45 ft lower for each 1000 of index (30900 ft at 120000 lb on
// a standard day), 3000 ft lower with three engines and 7000 ft with two,
// 400 ft lower for each band value.
constexpr double kLightIndex = 40000.0;
constexpr double kCeilingPerIndex = 0.045;  // ft
constexpr double kClimbTit = 970.0;         // deg C: a higher TIT gives no higher ceiling
constexpr double kCeilingPerTit = 12.0;     // ft per deg C below it
// Hyper-chart 8 stays this far below the climb charts' ceiling, so that a
// climb to the ceiling it gives passes the limit charts.
constexpr double kCeilingReading = 40.0;  // ft

double ceiling_top(double n, double bv) {
    const double engines_out = n >= 4.0 ? 0.0 : (n >= 3.0 ? 3000.0 : 7000.0);
    return 34500.0 - engines_out - 400.0 * (bv - 1.0);
}

double ceiling_altitude(double index, double n, double bv) {
    return ceiling_top(n, bv) - kCeilingPerIndex * (index - kLightIndex);
}

// The index whose ceiling is h; no lower than -60000, where the climb values
// stay positive.
double index_at_ceiling(double h, double n, double bv) {
    return std::max(kLightIndex + (ceiling_top(n, bv) - h) / kCeilingPerIndex, -60000.0);
}

Surface linear(double k, double x, double z, double a, double b, double c = 0.0) {
    return [=](double xx, double zz, double aa, double bb, double cc) {
        return k + x * xx + z * zz + a * aa + b * bb + c * cc;
    };
}

std::vector<HyperSpec> climb_specs() {
    const Grid climb{0, 36000, 2000, steps(40000, 190000, 15000)};
    const Grid single{0, 36000, 2000, kSingleCurve};
    const Grid speed{0, 36000, 2000, {1.0, 2.0}};
    const Grid ceiling{70000, 160000, 10000, steps(-30, 30, 10)};
    const AxisGrid ceiling_axes = grid({2, 3, 4}, {1, 2, 3, 4, 5}, {800, 970, 1010, 1083});
    const Axis index{"WEIGHT-TEMPERATURE INDEX", ""};
    const Axis fuel{"FUEL", "LB"};
    const Axis time{"TIME", "MIN"};
    const Axis distance{"DISTANCE", "NM"};
    const AxisGrid axes = grid({2, 3, 4}, {1, 2, 3, 4, 5});
    // The limit at an altitude is the value there of the index whose
    // ceiling it is: a climb above its ceiling exceeds it.
    const auto limit = [](Surface value) {
        return [value](double h, double, double n, double bv, double) {
            return value(h, index_at_ceiling(h, n, bv), n, bv, 0.0);
        };
    };
    const Surface distance_value = [](double h, double index, double n, double bv, double) {
        return climb_distance(h, index, n, bv);
    };
    // Hyper-chart 8: the density altitude of the ceiling at the deviation.
    const Surface ceiling_density_altitude = [](double w, double deviation, double n, double bv,
                                                double tit) {
        const double lower = kCeilingPerTit * std::max(kClimbTit - tit, 0.0);
        const double pressure_altitude =
            ceiling_altitude(w + 1000.0 * deviation, n, bv) - kCeilingReading - lower;
        return static_cast<double>(CLC_density_alt(static_cast<float>(pressure_altitude),
                                                   static_cast<float>(deviation)));
    };
    return {
        {19,
         "CLIMB SPEED",
         5,
         kAltitude,
         kNone,
         {"CLIMB SPEED", "KCAS"},
         kEngines,
         kBandValue,
         kNone,
         speed,
         axes,
         [](double, double, double n, double bv, double) { return aircraft::climb_speed(n, bv); },
         linear(182.0, -0.0015, 0.0, 5.0, -2.0)},
        {14, "CLIMB FUEL", 5, kAltitude, index, fuel, kEngines, kBandValue, kNone, climb, axes,
         climb_value(40.0), linear(0.0, 0.04, 0.0001, 10.0, 20.0)},
        {12, "CLIMB TIME", 5, kAltitude, index, time, kEngines, kBandValue, kNone, climb, axes,
         climb_value(0.5), linear(0.0, 0.0005, 0.00001, 0.1, 0.2)},
        {10, "CLIMB DISTANCE", 5, kAltitude, index, distance, kEngines, kBandValue, kNone, climb,
         axes, distance_value, linear(0.0, 0.0025, 0.00005, 0.5, 1.0)},
        {15, "CLIMB FUEL LIMIT", 5, kAltitude, kNone, fuel, kEngines, kBandValue, kNone, single,
         axes, limit(climb_value(40.0)), linear(1000.0, 0.08, 0.0, 0.0, 0.0)},
        {13, "CLIMB TIME LIMIT", 5, kAltitude, kNone, time, kEngines, kBandValue, kNone, single,
         axes, limit(climb_value(0.5)), linear(100.0, 0.001, 0.0, 0.0, 0.0)},
        {11, "CLIMB DISTANCE LIMIT", 5, kAltitude, kNone, distance, kEngines, kBandValue, kNone,
         single, axes, limit(distance_value), linear(500.0, 0.005, 0.0, 0.0, 0.0)},
        {8,
         "CLIMB CEILING",
         6,
         kWeight,
         {"TEMPERATURE DEVIATION", "DEG C"},
         {"DENSITY ALTITUDE", "FT"},
         kEngines,
         kBandValue,
         {"TURBINE INLET TEMPERATURE", "DEG C"},
         ceiling,
         ceiling_axes,
         ceiling_density_altitude,
         // Closed form: 30000 ft at 120000 lb, standard day, four engines,
         // band 1, TIT 1010.
         linear(17650.0, -0.12, -30.0, 3000.0, -400.0, 15.0)},
    };
}

// The speeds (KCAS) the drag-index-speed and weight-speed cruises fly: the
// first by the drag index band's schedule, the second W / 1000 + 90.
double band_speed(double w, double h, double bv, double n) {
    const double clean = 0.0005 * w + 205.0 - h / 1000.0 - (4.0 - n) * 10.0;
    if (bv <= 3.0) return clean;
    if (bv >= 4.0) return 0.0005 * w + 180.0 - 2.0 * h / 1000.0 - (4.0 - n) * 10.0;
    return clean - (h / 1000.0 + 25.0) * (bv - 3.0);
}

double weight_speed(double w, double, double, double) {
    return w / 1000.0 + 90.0;
}

constexpr double kPerDegreeAltitude = 20000.0;  // ft

std::vector<HyperSpec> cruise_specs() {
    const Grid by_altitude{70000, 160000, 10000, steps(0, 35000, 5000)};
    const Grid single{70000, 160000, 10000, kSingleCurve};
    const AxisGrid axes = grid({1, 2, 3, 4, 5}, {2, 3, 4});
    const Axis altitude_z{"PRESSURE ALTITUDE", "FT"};
    const Axis shp{"SHAFT HORSEPOWER", "SHP"};
    const Axis per_degree{"SHP CHANGE PER DEG C", "SHP/DEG C"};
    const Axis flow{"FUEL FLOW PER ENGINE", "LB/HR"};
    // Every cruise chart reads the one power-required curve at the speed
    // its family flies: SHP per engine on a standard day, its change per
    // degree of deviation (taken at the middle of the cruise altitudes, as
    // the chart has no altitude), and the fuel flow of that power.
    using Speed = double (*)(double w, double h, double bv, double n);
    const auto power = [](Speed speed) -> Surface {
        return [speed](double w, double h, double bv, double n, double) {
            return aircraft::power_required(speed(w, h, bv, n), w, h, 0.0, bv, n);
        };
    };
    const auto change = [](Speed speed) -> Surface {
        return [speed](double w, double, double bv, double n, double) {
            const double kcas = speed(w, kPerDegreeAltitude, bv, n);
            return (aircraft::power_required(kcas, w, kPerDegreeAltitude, 1.0, bv, n) -
                    aircraft::power_required(kcas, w, kPerDegreeAltitude, -1.0, bv, n)) /
                   2.0;
        };
    };
    const auto fuel_flow = [](Speed speed) -> Surface {
        return [speed](double w, double h, double bv, double n, double) {
            const double kcas = speed(w, h, bv, n);
            return aircraft::fuel_flow(aircraft::power_required(kcas, w, h, 0.0, bv, n), h,
                                       CLC_std_temp_at_altitude(static_cast<std::int32_t>(h)),
                                       aircraft::mach_from_cas(kcas, h, 0.0));
        };
    };
    const Speed band = band_speed;
    const Speed weight = weight_speed;
    return {
        {2, "CRUISE SHP - DRAG INDEX SPEED", 5, kWeight, altitude_z, shp, kBandValue, kEngines,
         kNone, by_altitude, axes, power(band), linear(600.0, 0.01, 0.02, 50.0, -200.0)},
        {4, "CRUISE SHP PER DEG - DRAG INDEX SPEED", 5, kWeight, kNone, per_degree, kBandValue,
         kEngines, kNone, single, axes, change(band), linear(5.0, 0.00005, 0.0, 0.5, 1.0)},
        {3, "CRUISE FUEL FLOW - DRAG INDEX SPEED", 5, kWeight, altitude_z, flow, kBandValue,
         kEngines, kNone, by_altitude, axes, fuel_flow(band),
         linear(300.0, 0.003, -0.004, 10.0, 20.0)},
        {5, "CRUISE SHP - WEIGHT SPEED", 5, kWeight, altitude_z, shp, kBandValue, kEngines, kNone,
         by_altitude, axes, power(weight), linear(500.0, 0.01, 0.02, 40.0, -150.0)},
        {7, "CRUISE SHP PER DEG - WEIGHT SPEED", 5, kWeight, kNone, per_degree, kBandValue,
         kEngines, kNone, single, axes, change(weight), linear(4.0, 0.00005, 0.0, 0.5, 1.0)},
        {6, "CRUISE FUEL FLOW - WEIGHT SPEED", 5, kWeight, altitude_z, flow, kBandValue, kEngines,
         kNone, by_altitude, axes, fuel_flow(weight), linear(280.0, 0.003, -0.004, 10.0, 20.0)},
    };
}

// Hyper-chart 9 gives a quantity that falls by one for each pound of gross
// weight, hyper-chart 20 the weight back from the quantity: the two are
// exact inverses, in both variants.
std::vector<HyperSpec> weight_specs() {
    const Axis configuration{"CONFIGURATION", ""};
    const Axis quantity{"FUEL CAPACITY REMAINING", "LB"};
    const AxisGrid axes = grid({1, 2, 3, 4}, {1, 2, 3, 4, 5});
    const Grid altitudes = {0, 0, 0, steps(0, 40000, 10000)};
    Grid by_weight = altitudes;
    by_weight.x_first = 60000;
    by_weight.x_last = 170000;
    by_weight.x_step = 5000;
    Grid by_quantity = altitudes;
    by_quantity.x_first = -10000;
    by_quantity.x_last = 110000;
    by_quantity.x_step = 5000;
    const Surface q = linear(160000.0, -1.0, 0.1, -100.0, -200.0);
    const Surface w = linear(160000.0, -1.0, 0.1, -100.0, -200.0);
    return {
        {9, "FUEL CAPACITY REMAINING", 5, kWeight, kAltitude, quantity, configuration, kBandValue,
         kNone, by_weight, axes, q, q},
        {20, "GROSS WEIGHT FROM FUEL CAPACITY", 5, quantity, kAltitude, kWeight, configuration,
         kBandValue, kNone, by_quantity, axes, w, w},
    };
}

}  // namespace

void add_hyper_charts(chartkit::Collection& collection, ChartVariant variant) {
    // One family of specs at a time: GCC 12 at -O3 warns wrongly
    // (-Wmaybe-uninitialized) on a braced list of the three vectors.
    for (const HyperSpec& spec : climb_specs()) add_hyper_chart(collection, spec, variant);
    for (const HyperSpec& spec : cruise_specs()) add_hyper_chart(collection, spec, variant);
    for (const HyperSpec& spec : weight_specs()) add_hyper_chart(collection, spec, variant);
}

}  // namespace tessily_data
