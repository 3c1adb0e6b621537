// The landing modes: 6019 (flaps, three speeds, two distances and a derived
// ground roll) and 6005 (no flap, two speeds, a factor and one distance).
#pragma once

#include <cstdint>

#include "orvan_plugin.h"

namespace tessily {

std::int16_t ComputeLandingMode6019(PluginBlock* block);
std::int16_t ComputeLandingMode6005(PluginBlock* block);

// The chart-4 speed of a configuration at the gross weight raised to the
// next multiple of 5000 lb.
std::int16_t LandingSpeedByWeight(double gw, double configuration, double* destination,
                                  PluginBlock* block);

std::int16_t LandingDistanceChain(double da, double gw, double hw, double rcr_factor, double slope,
                                  double* destination, PluginBlock* block);

}  // namespace tessily
