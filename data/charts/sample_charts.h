// The sample chart collections: every way the chart library evaluates,
// over data whose answers are known in closed form (see the comments beside
// each family in sample_charts.cpp and sample_series.cpp), and the program
// helper that writes them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "chartkit/chart_description.h"

namespace sample_charts {

// Families and charts of the main collection. A family and the one-panel
// chart over it share their number.
inline constexpr std::int32_t kQuadratic = 1;         // y = 0.01 x^2 + x + z
inline constexpr std::int32_t kLeftPanel = 201;       // y = 3 x + z on x 0 to 10
inline constexpr std::int32_t kRightPanel = 202;      // y = x + 20 + z on x 10 to 20
inline constexpr std::int32_t kTwoPanels = 2;         // the chart over both panels
inline constexpr std::int32_t kHump = 3;              // y = z + 10 - 0.1 (x - 10)^2
inline constexpr std::int32_t kRisingCorners = 4;     // y = x + z, lower left and upper right
inline constexpr std::int32_t kFallingCorners = 5;    // y = 30 - x - z, upper left and lower right
inline constexpr std::int32_t kKinkedLines = 6;       // piecewise linear, Linear chart
inline constexpr std::int32_t kSinglePoints = 7;      // x = 100 + 2 z, y = 50 - 0.5 z
inline constexpr std::int32_t kPairLimited = 8;       // y = 2 x + z over the shared x range
inline constexpr std::int32_t kEvenIntermediate = 9;  // y = 2 x + z, even samples
inline constexpr std::int32_t kHalfSlope = 10;        // y = 0.5 x + z
inline constexpr std::int32_t kMiddlePanel = 203;     // y = x + z on x 5 to 15
inline constexpr std::int32_t kOverlappingPanels = 14;  // left and middle panels: two answers

// Hyper-charts of the main collection; their member charts and families are
// numbered from 100 times the hyper-chart id.
inline constexpr std::int32_t kSeriesA = 21;      // dimension 4: y = x + z + A
inline constexpr std::int32_t kSeriesAB = 22;     // dimension 5: y = x + z + A + 2B
inline constexpr std::int32_t kSeriesABC = 23;    // dimension 6: y = x + z + A + 2B + 3C
inline constexpr std::int32_t kSeriesABCD = 24;   // dimension 7: y = x + z + A + 2B + 3C + 4D
inline constexpr std::int32_t kChainFirst = 31;   // dimension 5: y = x + z + A + 2B
inline constexpr std::int32_t kChainSecond = 32;  // same axes and tree: y = 0.5 x + z + A + B
inline constexpr std::int32_t kChainMismatch =
    33;  // same axes, A nodes 0 and 20: y = x + z + 0.5A + 2B

// The small collection that refusal tests cut and damage: two one-panel
// charts (y = x + z and y = x + z + 10) and a dimension-4 series over them
// at A = 0 and A = 10 (so y = x + z + A).
inline constexpr std::int32_t kSmallLow = 11;
inline constexpr std::int32_t kSmallHigh = 12;
inline constexpr std::int32_t kSmallSeries = 13;

// Every evaluation path; file version 19, family sub-version 12.
chartkit::Collection sample_collection();
// The quadratic family and its chart in the oldest layout: no maker tag
// (file version 0, so no supplement texts and no Linear flags) and family
// sub-version 9 (no corner ranges, switches or LSGS).
chartkit::Collection legacy_collection();
// A few kilobytes holding one of each record kind.
chartkit::Collection small_collection();
// A large collection of families with one chart each, for timing: every
// family holds curvesPerFamily curves of pointsPerCurve points.
chartkit::Collection bulk_collection(std::int32_t families, std::int32_t curvesPerFamily,
                                     std::int32_t pointsPerCurve);

// File names of the three sample collections.
inline constexpr std::string_view kSampleFile = "sample_charts.col";
inline constexpr std::string_view kLegacyFile = "legacy_charts.col";
inline constexpr std::string_view kSmallFile = "small_charts.col";

// Writes the three sample collections into the directory (created when
// missing) under the creator letter. std::runtime_error when a file cannot
// be written; the writer's own exceptions for a letter it cannot write.
void write_all(const std::filesystem::path& directory, char creator = 'P');

}  // namespace sample_charts
