/*
 * Builds the model's chart collection from a table of chart recipes and writes it out.
 * chart_specs() joins the power recipes below with those of the takeoff, landing, descent, utility
 * and cruise builders, and each recipe becomes a sampled curve family and a one-panel chart that
 * share its id. ChartVariant decides what is sampled: the plausible function or the closed-form
 * plane. The list is rebuilt on each call, so id lookups and the written collection draw on the
 * same recipes and no state is kept between calls.
 */
#include "tessily/tessily_charts.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "chartkit/collection_writer.h"
#include "charts/sample_builders.h"
#include "tessily/chart_recipe.h"
#include "tessily/tessily_aircraft.h"

namespace tessily_data {

namespace {

using chartkit::Axis;

constexpr char kCreator = 'P';


}  // namespace

// An entry gives the X axis, the Z axis that tells the curves apart, and then the Y axis of the
// result. The grid holds the first X, the last X, the step and the Z values of the curves; the
// function and the plane both take (X, Z).
std::vector<ChartSpec> power_chart_specs() {
    const Axis altitude{"PRESSURE ALTITUDE", "FT"};
    const Axis power{"POWER PARAMETER", ""};
    const Axis shp{"SHAFT HORSEPOWER", "SHP"};
    const Axis tit{"TURBINE INLET TEMPERATURE", "DEG C"};
    const Axis oat{"OUTSIDE AIR TEMPERATURE", "DEG C"};
    const Axis inlet{"ENGINE INLET TEMPERATURE", "DEG C"};
    const Axis mach{"MACH NUMBER", ""};
    const Axis flow_parameter{"FUEL FLOW PARAMETER", ""};
    const Axis none{"", ""};
    // The power road and the fuel-flow road each begin at the inlet
    // temperature.
    const auto inlet_chart = [&](std::int32_t id) -> ChartSpec {
        // Charts 8 and 12 differ only in id, so a change here alters both. In the closed form Mach
        // 0.5 at 10 deg C gives 50 * 0.5 + 10 = 35 deg C.
        return {id,
                "ENGINE INLET TEMPERATURE",
                mach,
                oat,
                inlet,
                {0, 0.8, 0.1, steps(-60, 50, 10)},
                aircraft::inlet_temperature,
                {0.0, 50.0, 1.0}};
    };
    return {
        {3,
         "CENTER OF GRAVITY LIMITS",
         {"GROSS WEIGHT", "LB"},
         {"BOUNDARY", ""},
         {"CENTER OF GRAVITY", "% MAC"},
         {70000, 155000, 5000, {1, 2, 3, 4}},
         [](double w, double n) {
             // Boundaries 1 and 2 are forward limits 2 % MAC apart, 3 and 4 aft limits 3 % MAC
             // apart. At 120,000 lb the forward base is 14 + 1 = 15 and the aft base 30 - 0.5 =
             // 29.5, so the curves read 15, 17, 29.5 and 32.5.
             const double forward = 14.0 + 2e-5 * (w - 70000.0);
             const double aft = 30.0 - 1e-5 * (w - 70000.0);
             return n <= 2.0 ? forward + 2.0 * (n - 1.0) : aft + 3.0 * (n - 3.0);
         },
         {4.0, 0.00001, 7.0}},
        {6,
         "POWER PARAMETER FROM TIT",
         tit,
         inlet,
         power,
         // Down to the least power a light aircraft cruises on at 100 KCAS.
         {400, 1150, 50, steps(-70, 80, 10)},
         // The power parameter whose turbine inlet temperature is t.
         [](double t, double t2) { return (t - 500.0 - 1.5 * t2) / 4.4; },
         {-500.0 / 4.4, 1.0 / 4.4, -1.5 / 4.4}},
        {7,
         "SHP FROM POWER PARAMETER",
         power,
         altitude,
         shp,
         {0, 160, 10, steps(0, 40000, 5000)},
         aircraft::shp_of_power_parameter,
         {0.0, 50.0, -0.05}},
        inlet_chart(8),
        {10,
         "FUEL FLOW PER ENGINE",
         flow_parameter,
         altitude,
         {"FUEL FLOW", "LB/HR"},
         {50, 1000, 50, steps(0, 40000, 5000)},
         aircraft::fuel_flow_of_parameter,
         {0.0, 1.8, -0.01}},
        {11,
         "FUEL FLOW PARAMETER FROM TIT",
         tit,
         inlet,
         flow_parameter,
         {400, 1150, 50, steps(-70, 80, 10)},
         aircraft::fuel_flow_parameter,
         {-300.0, 1.0, -0.5}},
        inlet_chart(12),
        {13,
         "TIT FROM POWER PARAMETER",
         power,
         oat,
         tit,
         {20, 140, 10, steps(-60, 70, 10)},
         [](double p, double t) {
             // The squared term bends the plausible curve and is zero at a power parameter of 80.
             // The closed form drops it and so is the exact inverse of chart 6's plane: 100 at 10
             // deg C gives 500 + 440 + 15 = 955, and (955 - 500 - 15) / 4.4 is 100 again.
             return 500.0 + 4.4 * p + 0.005 * (p - 80.0) * (p - 80.0) + 1.5 * t;
         },
         {500.0, 4.4, 1.5}},
        {14,
         "TAKEOFF SHP",
         altitude,
         power,
         shp,
         {-1000, 10000, 1000, steps(20, 140, 10)},
         [](double h, double p) { return 50.0 * p * std::pow(pressure_ratio(h), 0.8); },
         {0.0, -0.1, 50.0}},
        {34,
         "RCR FACTOR",
         {"RUNWAY CONDITION READING", "RCR"},
         none,
         {"RCR FACTOR", ""},
         {2, 26, 2, kSingleCurve},
         [](double r, double) { return std::pow(r / 25.0, 0.9); },
         {0.0, 0.04, 0.0}},
        {195,
         "MINIMUM RECOMMENDED RCR",
         {"CROSSWIND", "KTS"},
         none,
         {"MINIMUM RCR", "RCR"},
         {0, 50, 5, kSingleCurve},
         [](double x, double) { return 4.0 + 0.012 * x * x; },
         {4.0, 0.4, 0.0}},
    };
}

namespace {

std::vector<ChartSpec> chart_specs() {
    std::vector<ChartSpec> specs = power_chart_specs();
    for (auto more : {takeoff_chart_specs(), landing_chart_specs(), descent_chart_specs(),
                      utility_chart_specs(), cruise_road_chart_specs()}) {
        specs.insert(specs.end(), more.begin(), more.end());
    }
    return specs;
}

chartkit::Family family(const ChartSpec& spec, ChartVariant variant) {
    // A recipe may carry a separate grid for the plausible curves; an empty Z list means it has
    // none. The closed form uses the common grid in either case.
    const Grid& grid = variant == ChartVariant::plausible && !spec.plausible_grid.z.empty()
                           ? spec.plausible_grid
                           : spec.grid;
    return sampled_family(spec.id, sample_charts::numbered("TES", spec.id, ".XYZ"), grid,
                          [&](double x, double z) {
                              // spec and variant are held by reference, so this function must not
                              // be called after family() returns.
                              return variant == ChartVariant::plausible ? spec.plausible(x, z)
                                                                        : spec.closed_form.at(x, z);
                          });
}

chartkit::Header header() {
    chartkit::Header h;
    h.toName = "TO 1T-TESSILY-1-1";
    h.toDate = "15 MAR 2019";
    h.changeNumber = "3";
    h.changeDate = "1 SEP 2021";
    h.supplementNumber = "1";
    h.supplementDate = "10 JAN 2022";
    h.dataVersion = 2.1;
    h.dataDate = "DATA OF 10 JAN 2022";
    return h;
}

}  // namespace

Plane closed_form_plane(std::int32_t chart_id) {
    for (const ChartSpec& spec : chart_specs()) {
        if (spec.id == chart_id) return spec.closed_form;
    }
    throw std::out_of_range("no chart " + std::to_string(chart_id));
}

std::vector<std::int32_t> tessily_chart_ids() {
    std::vector<std::int32_t> ids;
    for (const ChartSpec& spec : chart_specs()) ids.push_back(spec.id);
    return ids;
}

chartkit::Collection tessily_charts(ChartVariant variant) {
    chartkit::Collection collection;
    collection.header = header();
    for (const ChartSpec& spec : chart_specs()) {
        collection.families.push_back(family(spec, variant));
        collection.charts.push_back(
            sample_charts::one_panel_chart(spec.id, spec.title, spec.x, spec.z, spec.y));
    }
    add_hyper_charts(collection, variant);
    return collection;
}

// Both variants use the same file name, so keeping both takes two directories.
void write_tessily_charts(const std::filesystem::path& directory, ChartVariant variant) {
    chartkit::write_collection(tessily_charts(variant), directory / "Tessily.col", kCreator);
}

}  // namespace tessily_data
