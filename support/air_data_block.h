// The process-wide air-data block: its lifecycle, the way routines reach it
// (the live block, or a scratch block when none exists), and the atmosphere
// state it caches.
#pragma once

#include <utility>

#include "support/air_data.h"
#include "support/standard_atmosphere.h"

namespace air_data {

// Cache markers of a new block: no request ever asks for these, so the first
// request always computes.
inline constexpr float kNewBlockAltitude = -19999.0f;  // ft
inline constexpr float kNewBlockDeviation = -99.0f;    // degC

// Fills a block as a new one: signature, cache markers, supersonic table and
// the default kind-5 routines; the atmosphere ratios are zero.
void build_block(AirDataBlock& block);

// Runs fn on the live block; without one, on a scratch block built as a new
// block would be, so that a call before CLC_init computes instead of crashing
// and still leaves no block behind.
template <class Fn>
decltype(auto) with_block(Fn&& fn) {
    if (AirDataBlock* live = CLC_block()) return std::forward<Fn>(fn)(*live);
    AirDataBlock scratch{};
    build_block(scratch);
    return std::forward<Fn>(fn)(scratch);
}

// Atmosphere state held in a block (atmosphere.cpp).
void temperature_ratio(AirDataBlock& block, float altitude, float deviation);
void pressure_ratio(AirDataBlock& block, float altitude);
void set_atmosphere(AirDataBlock& block, float altitude, float deviation);
double speed_of_sound(AirDataBlock& block, float altitude, float deviation);  // ft/s

}  // namespace air_data
