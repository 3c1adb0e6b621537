// The Tessily model's chart collection ("Tessily.col"): plausible charts
// shaped by textbook performance scaling, and a closed-form variant whose
// curves are straight lines in X and Z, so results can be worked by hand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "chartkit/chart_description.h"

namespace tessily_data {

enum class ChartVariant { plausible, closed_form };

// Y = a + b X + c Z of a closed-form chart.
struct Plane {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double at(double x, double z) const { return a + b * x + c * z; }
};

// The closed-form plane of a chart id (std::out_of_range for an id the
// collection lacks).
Plane closed_form_plane(std::int32_t chart_id);

// The chart ids the collection holds.
std::vector<std::int32_t> tessily_chart_ids();

chartkit::Collection tessily_charts(ChartVariant variant);

// Writes Tessily.col of the variant into the directory.
void write_tessily_charts(const std::filesystem::path& directory, ChartVariant variant);

}  // namespace tessily_data
