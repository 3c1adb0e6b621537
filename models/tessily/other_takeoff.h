// The two shorter takeoff modes: 5025 (speeds from a chart, head wind in
// both distance chains) and 5059 (fixed speeds, no wind).
#pragma once

#include <cstdint>

#include "orvan_plugin.h"

namespace tessily {

std::int16_t ComputeTakeoffMode5025(PluginBlock* block);
std::int16_t ComputeTakeoffMode5059(PluginBlock* block);

}  // namespace tessily
