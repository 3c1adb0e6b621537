// The utility modes: airspeed, temperature and power (7175, 7223, 7281,
// 7282), and the chart look-ups and centre-of-gravity limits (7182, 7197,
// 7240, 7244, 7260, 7277, 7283).
#pragma once

#include <cstdint>

#include "orvan_plugin.h"

namespace tessily {

// Declares eleven entry points of one shape, each taking the plugin block by pointer and returning
// a 16-bit integer, so one function pointer type can hold them all. The pointer is not const, so a
// mode may write to its block.
std::int16_t ComputeUtilityMode7175(PluginBlock* block);
std::int16_t ComputeUtilityMode7223(PluginBlock* block);
std::int16_t ComputeUtilityMode7281(PluginBlock* block);
std::int16_t ComputeUtilityMode7282(PluginBlock* block);

std::int16_t ComputeUtilityMode7182(PluginBlock* block);
std::int16_t ComputeUtilityMode7197(PluginBlock* block);
std::int16_t ComputeUtilityMode7240(PluginBlock* block);
std::int16_t ComputeUtilityMode7244(PluginBlock* block);
std::int16_t ComputeUtilityMode7260(PluginBlock* block);
std::int16_t ComputeUtilityMode7277(PluginBlock* block);
std::int16_t ComputeUtilityMode7283(PluginBlock* block);

}  // namespace tessily
