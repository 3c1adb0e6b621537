// The chart roads of the given-speed cruise: for each road a speed index
// from altitude and airspeed, a power index from the speed index and gross
// weight, and the solve chart whose Y at a density altitude grows with SHP.
// Plausibly the speed index is the equivalent airspeed, the power index the
// power per engine at sea-level density that the aircraft's drag needs at it
// (with the road's drag index and engines), and the solve chart the SHP
// times the root of the density ratio of the density altitude.
#include <cmath>

#include "tessily/chart_recipe.h"
#include "tessily/tessily_aircraft.h"

namespace tessily_data {

namespace {

using chartkit::Axis;

struct RoadCharts {
    std::int32_t first;
    std::int32_t second;
    std::int32_t solve;
    double road_factor;  // more drag on the later roads (closed form)
    double engines;
    double band_value;  // the drag the road is drawn for
};

void add_road(std::vector<ChartSpec>& specs, const RoadCharts& r) {
    const Axis speed_index{"SPEED INDEX", ""};
    const Axis power_index{"POWER INDEX", ""};
    const double f = r.road_factor;
    const double g = r.engines / 4.0;
    const double n = r.engines;
    const double bv = r.band_value;
    specs.push_back({r.first,
                     "CRUISE SPEED INDEX",
                     {"PRESSURE ALTITUDE", "FT"},
                     {"CALIBRATED AIRSPEED", "KCAS"},
                     speed_index,
                     {0, 35000, 5000, steps(100, 350, 25)},
                     [](double h, double cas) { return aircraft::eas_from_cas(cas, h); },
                     {0.0, 0.003, 1.0}});
    specs.push_back({r.second,
                     "CRUISE POWER INDEX",
                     speed_index,
                     {"GROSS WEIGHT", "LB"},
                     power_index,
                     {100, 650, 25, steps(70000, 160000, 10000)},
                     [n, bv](double s, double w) { return aircraft::power_index(s, w, bv, n); },
                     {-600.0 * f, 2.0 * f, 0.005 * f}});
    specs.back().plausible_grid = Grid{80, 360, 10, steps(70000, 160000, 10000)};
    specs.push_back({r.solve,
                     "CRUISE POWER AVAILABLE",
                     {"DENSITY ALTITUDE", "FT"},
                     {"SHAFT HORSEPOWER", "SHP"},
                     power_index,
                     {-2000, 40000, 2000, steps(500, 5000, 250)},
                     [](double da, double shp) {
                         return shp * std::sqrt(aircraft::density_ratio(da, 0.0));
                     },
                     {0.0, -0.005, 0.4 * g}});
    specs.back().plausible_grid = Grid{-6000, 40000, 2000, steps(200, 5000, 200)};
}

}  // namespace

std::vector<ChartSpec> cruise_road_chart_specs() {
    std::vector<ChartSpec> specs;
    const RoadCharts roads[] = {
        {191, 190, 189, 1.00, 4, 1}, {291, 290, 289, 1.05, 4, 2}, {300, 299, 298, 1.10, 4, 3},
        {310, 309, 308, 1.15, 4, 4}, {316, 315, 314, 1.20, 4, 5}, {285, 284, 283, 1.00, 3, 1},
        {294, 293, 292, 1.05, 3, 2}, {303, 301, 304, 1.10, 3, 3}, {313, 312, 311, 1.15, 3, 4},
        {288, 287, 286, 1.00, 2, 1}, {297, 296, 295, 1.05, 2, 2}, {307, 306, 305, 1.10, 2, 3},
        {322, 321, 320, 1.20, 3, 5}, {325, 324, 323, 1.15, 2, 4}, {328, 327, 326, 1.20, 2, 5},
    };
    for (const RoadCharts& r : roads) add_road(specs, r);
    return specs;
}

}  // namespace tessily_data
