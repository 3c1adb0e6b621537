// The climb modes 2058, 2150, 2149 (to a given altitude) and 2124, 2148,
// 2147 (to the altitude hyper-chart 8 gives): fuel, time and distance of the
// climb from the climb hyper-charts, the climb speed and the ending altitude.
#pragma once

#include <cstdint>

#include "orvan_plugin.h"

namespace tessily {

std::int16_t ComputeClimb(std::int16_t sub_mode, PluginBlock* block);
std::int16_t HandleMode2058(PluginBlock* block);
std::int16_t HandleMode2150(PluginBlock* block);
std::int16_t HandleMode2149(PluginBlock* block);
std::int16_t HandleMode2124(PluginBlock* block);
std::int16_t HandleMode2148(PluginBlock* block);
std::int16_t HandleMode2147(PluginBlock* block);

// The pressure altitude whose density altitude (at the deviation) matches
// the one hyper-chart 8 gives; -1, with an error text, when the chart fails
// or 100 rounds do not settle.
std::int16_t ClimbEndingAltitude(double gw, double deviation, double engines, double band_value,
                                 double tit_value, double* ending_altitude,
                                 double* density_altitude, PluginBlock* block);

// The ceiling (pressure altitude, ft) at the climb power of the three- and
// two-engine ceiling climbs, for the engines, weight, day and drag index
// band value: what a cruise cannot be flown above.
std::int16_t CeilingAltitude(double gw, double deviation, double engines, double band_value,
                             double* ceiling, PluginBlock* block);

}  // namespace tessily
