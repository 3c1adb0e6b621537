// The gross-weight utility modes over hyper-chart 9 (a quantity by gross
// weight): 7280 the fuel burnt between an initial and an ending weight, 7279
// the initial weight from the ending one and the fuel, 7278 the ending weight
// from the initial one and the fuel, through the hyper-chain of hyper-charts
// 9 and 20.
#pragma once

#include <cstdint>

#include "chartlib.h"
#include "orvan_plugin.h"

namespace tessily {

std::int16_t ComputeUtilityMode7280(PluginBlock* block);
std::int16_t ComputeUtilityMode7279(PluginBlock* block);
std::int16_t ComputeUtilityMode7278(PluginBlock* block);

// Adds the message of every failed corner of the chain's last stage; 0, -1
// when the axis values cannot be read, or the last failed corner's status.
std::int16_t ReportHyperChainCornerErrors(HyperChainId chain, PluginBlock* block);

}  // namespace tessily
