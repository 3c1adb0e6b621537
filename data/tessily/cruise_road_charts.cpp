// The chart roads of the given-speed cruise: for each road a speed index
// from altitude and airspeed, a power index from the speed index and gross
// weight, and the solve chart whose Y at a density altitude grows with SHP.
#include "tessily/chart_recipe.h"

namespace tessily_data {

namespace {

using chartkit::Axis;

struct RoadCharts {
    std::int32_t first;
    std::int32_t second;
    std::int32_t solve;
    double road_factor;  // more drag on the later roads
    double engines;
};

void add_road(std::vector<ChartSpec>& specs, const RoadCharts& r) {
    const Axis speed_index{"SPEED INDEX", ""};
    const Axis power_index{"POWER INDEX", ""};
    const double f = r.road_factor;
    const double g = r.engines / 4.0;
    specs.push_back({r.first,
                     "CRUISE SPEED INDEX",
                     {"PRESSURE ALTITUDE", "FT"},
                     {"CALIBRATED AIRSPEED", "KCAS"},
                     speed_index,
                     {0, 35000, 5000, steps(100, 350, 25)},
                     [](double h, double cas) { return cas * (1.0 + h / 60000.0); },
                     {0.0, 0.003, 1.0}});
    specs.push_back({r.second,
                     "CRUISE POWER INDEX",
                     speed_index,
                     {"GROSS WEIGHT", "LB"},
                     power_index,
                     {100, 650, 25, steps(70000, 160000, 10000)},
                     [f](double s, double w) {
                         return f * (150.0 * (s / 100.0) * (s / 100.0) + 0.005 * (w - 120000.0));
                     },
                     {-600.0 * f, 2.0 * f, 0.005 * f}});
    specs.push_back({r.solve,
                     "CRUISE POWER AVAILABLE",
                     {"DENSITY ALTITUDE", "FT"},
                     {"SHAFT HORSEPOWER", "SHP"},
                     power_index,
                     {-2000, 40000, 2000, steps(500, 5000, 250)},
                     [g](double da, double shp) { return 0.4 * g * shp * (1.0 - da / 100000.0); },
                     {0.0, -0.005, 0.4 * g}});
}

}  // namespace

std::vector<ChartSpec> cruise_road_chart_specs() {
    std::vector<ChartSpec> specs;
    const RoadCharts roads[] = {
        {191, 190, 189, 1.00, 4}, {291, 290, 289, 1.05, 4}, {300, 299, 298, 1.10, 4},
        {310, 309, 308, 1.15, 4}, {316, 315, 314, 1.20, 4}, {285, 284, 283, 1.00, 3},
        {294, 293, 292, 1.05, 3}, {303, 301, 304, 1.10, 3}, {313, 312, 311, 1.15, 3},
        {288, 287, 286, 1.00, 2}, {297, 296, 295, 1.05, 2}, {307, 306, 305, 1.10, 2},
    };
    for (const RoadCharts& r : roads) add_road(specs, r);
    return specs;
}

}  // namespace tessily_data
