// The five wind inputs of the takeoff and landing modes and their
// components on the runway.
#pragma once

#include <cstdint>

#include "message_buffer.h"
#include "orvan_plugin.h"

namespace tessily {

// Inputs 1622 to 1626: wind directions from and to, wind and gust speeds,
// runway heading.
inline constexpr std::uint16_t kWindInputs[5] = {1622, 1623, 1624, 1625, 1626};

struct WindInputs {
    double values[5];
};

WindInputs ReadWindInputs(const PluginBlock* block);

// Head wind, cross wind and gust increment; false, with the buffer's
// message added, when one of them stays undefined.
bool RunwayWind(const WindInputs& wind, double* hw, double* xw, double* gust, MessageBuffer& buffer,
                PluginBlock* block);

}  // namespace tessily
