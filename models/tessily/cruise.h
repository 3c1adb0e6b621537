// The cruise modes, three families for four, three and two engines: speed
// by drag-index band (3145, 3199, 3196), given calibrated airspeed (3121,
// 3191, 3209) and speed by weight (3188, 3047, 3208).
#pragma once

#include <cstdint>
#include <span>

#include "chart_access.h"
#include "orvan_plugin.h"

namespace tessily {

std::int16_t ComputeCruiseBandSpeed(std::int16_t engines, PluginBlock* block);
std::int16_t ComputeCruiseWeightSpeed(std::int16_t engines, PluginBlock* block);
std::int16_t ComputeCruiseGivenSpeed(std::int16_t engines, PluginBlock* block);

std::int16_t HandleMode3145(PluginBlock* block);
std::int16_t HandleMode3199(PluginBlock* block);
std::int16_t HandleMode3196(PluginBlock* block);
std::int16_t HandleMode3121(PluginBlock* block);
std::int16_t HandleMode3191(PluginBlock* block);
std::int16_t HandleMode3209(PluginBlock* block);
std::int16_t HandleMode3188(PluginBlock* block);
std::int16_t HandleMode3047(PluginBlock* block);
std::int16_t HandleMode3208(PluginBlock* block);

// The SHP of one road: its two chart steps from the altitude give the
// target, which the solve chart turns into SHP at the density altitude.
std::int16_t DetermineShp(std::span<const ChainStep> road, ChartId solve_chart, double altitude,
                          double density_altitude, double accepted_density_altitude, double* shp,
                          PluginBlock* block);

// The SHP (the solve chart's Z) at which the chart's Y at the density
// altitude meets the target, by bisection over the SHP the chart answers
// for there.
std::int16_t SolveShpOnChart(ChartId solve_chart, double target, double density_altitude,
                             double* shp, PluginBlock* block);

inline constexpr char kCannotDetermineShpText[] =
    "\nCannot determine SHP for given Density Altitude, Gross Weight and Airspeed\n";

// Rounds after which the bisection gives up, with kCannotDetermineShpText.
inline constexpr int kMaxShpRounds = 200;

}  // namespace tessily
