// The descent modes 4031, 4042, 4079 and 4002: distance, time and fuel of a
// descent between two pressure altitudes from the descent charts, and the
// descent airspeed.
#pragma once

#include <cstdint>

#include "orvan_plugin.h"

namespace tessily {

std::int16_t ComputeDescent(std::int16_t sub_mode, PluginBlock* block);
std::int16_t HandleMode4031(PluginBlock* block);
std::int16_t HandleMode4042(PluginBlock* block);
std::int16_t HandleMode4079(PluginBlock* block);
std::int16_t HandleMode4002(PluginBlock* block);

// The fuel of a descent at 35, 50 and 75 per unit of time in the bands up to
// 10000 ft, up to 20000 ft and above.
std::int16_t DescentFuelByAltitudeBand(double initial, double ending, double weight,
                                       double initial_time, double ending_time, double* fuel,
                                       PluginBlock* block);

}  // namespace tessily
