// Small builders shared by the sample collection sources.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chartkit/chart_description.h"

namespace sample_charts {

// prefix, the decimal id, then suffix. Built by appending: GCC 12 at -O3
// warns wrongly (-Wrestrict) on a literal plus a temporary string.
inline std::string numbered(std::string prefix, std::int32_t id, std::string_view suffix = {}) {
    prefix += std::to_string(id);
    prefix += suffix;
    return prefix;
}

// The curve for z sampled at x = first, first + step, ..., last.
template <typename F>
chartkit::Curve sampled_curve(double z, double first, double last, double step, F y) {
    chartkit::Curve curve;
    curve.z = z;
    const auto count = static_cast<std::int32_t>(std::lround((last - first) / step)) + 1;
    for (std::int32_t i = 0; i < count; ++i) {
        const double x = first + i * step;
        curve.points.push_back({x, y(x, z)});
    }
    return curve;
}

// A one-panel chart over the family of the same id.
inline chartkit::Chart one_panel_chart(std::int32_t id, std::string title, chartkit::Axis x,
                                       chartkit::Axis z, chartkit::Axis y) {
    chartkit::Chart chart;
    chart.id = id;
    chart.title = std::move(title);
    chart.name = numbered("CH-", id);
    chart.figureNumber = numbered("A", id);
    chart.pageNumber = std::to_string(100 + id);
    chart.x = std::move(x);
    chart.z = std::move(z);
    chart.y = std::move(y);
    chart.width = 640;
    chart.height = 480;
    chart.panels = {id};
    return chart;
}

// The hyper-charts of the main collection, their member charts and families.
void add_series(chartkit::Collection& collection);

// A dimension-4 series over two member charts at A = 0 and A = 10.
chartkit::HyperChart two_member_series(std::int32_t id, std::int32_t lowChart,
                                       std::int32_t highChart);

}  // namespace sample_charts
