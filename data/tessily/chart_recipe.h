// How the Tessily charts are described before they become curve families:
// the grid of X and Z values, a plausible shape and the closed-form plane.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chartkit/chart_description.h"
#include "charts/sample_builders.h"
#include "tessily/tessily_charts.h"

namespace tessily_data {

struct Grid {
    double x_first;
    double x_last;
    double x_step;
    std::vector<double> z;
};

struct ChartSpec {
    std::int32_t id;
    const char* title;
    chartkit::Axis x;
    chartkit::Axis z;
    chartkit::Axis y;
    Grid grid;
    std::function<double(double, double)> plausible;
    Plane closed_form;
    // The plausible variant's grid where its curves need another extent; none
    // (no values) where they share the grid above.
    Grid plausible_grid{};
};

inline std::vector<double> steps(double first, double last, double step) {
    std::vector<double> values;
    const auto count = static_cast<int>(std::lround((last - first) / step));
    for (int i = 0; i <= count; ++i) values.push_back(first + i * step);
    return values;
}

// A curve family with one curve for each Z of the grid, sampled from y(x, z).
template <typename F>
chartkit::Family sampled_family(std::int32_t id, std::string file_name, const Grid& grid, F y) {
    chartkit::Family family;
    family.id = id;
    family.fileName = std::move(file_name);
    for (double z : grid.z) {
        family.curves.push_back(
            sample_charts::sampled_curve(z, grid.x_first, grid.x_last, grid.x_step, y));
    }
    return family;
}

// Both curves of a one-parameter chart carry the same line, so a look-up
// at Z = 0 lies on a curve.
inline const std::vector<double> kSingleCurve = {0.0, 1.0};

// Pressure ratio of the standard atmosphere below the tropopause.
inline double pressure_ratio(double altitude_ft) {
    return std::pow(1.0 - 6.8756e-6 * altitude_ft, 5.2559);
}

// Growth of a distance with density altitude: 3 % per 1000 ft.
inline double altitude_growth(double density_altitude) {
    return 1.0 + 3e-5 * density_altitude;
}

// A chart that corrects a carried value (its Z, and its Y) by a condition
// (its X).
inline ChartSpec correction(std::int32_t id, const char* title, chartkit::Axis x,
                            chartkit::Axis carried, Grid grid,
                            std::function<double(double, double)> plausible, Plane plane) {
    return {id,      title,           std::move(x),         carried,
            carried, std::move(grid), std::move(plausible), plane};
}

// The charts of the power, check and shared roads; of the takeoff, landing
// and descent modes; of the utility modes.
std::vector<ChartSpec> power_chart_specs();
std::vector<ChartSpec> takeoff_chart_specs();
std::vector<ChartSpec> landing_chart_specs();
std::vector<ChartSpec> descent_chart_specs();
std::vector<ChartSpec> utility_chart_specs();
std::vector<ChartSpec> cruise_road_chart_specs();

// The hyper-charts of the climb, cruise and gross-weight modes, with their
// member charts.
void add_hyper_charts(chartkit::Collection& collection, ChartVariant variant);

}  // namespace tessily_data
