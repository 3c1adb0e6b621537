// The speeds, weights and altitude a parametric rotorcraft derives from
// power, each found by decade stepping: walk while a condition holds, back
// off, divide the step by ten, and correct by half a step at the end. Every
// walk is bounded; a search that meets its bound, or a power that is
// undefined, gives the undefined value.
#pragma once

#include <cstdint>

#include "parametric/argument_records.h"
#include "parametric/model_data.h"

namespace orvan {

// The largest degree of the kept variable a search reduces a series to.
inline constexpr int kMaxReducedDegree = 40;
// The most steps one walk of a search takes.
inline constexpr int kMaxWalkSteps = 20000;

// Criterion 0: the speed of least power; 1: the faster speed at which
// distance per fuel falls to 99 per cent of its best, no faster than the
// maximum speed at power (kt).
double APX_speed_search(std::int8_t criterion, double power, ApxArgs args, double wind,
                        ApxModelData& data);
double APX_max_speed(double power, ApxArgs args, ApxModelData& data);
// 0.0 when the power holds hover out of ground effect.
double APX_min_speed(double power, ApxArgs args, ApxModelData& data);
double APX_max_hover_weight(double power, ApxArgs args, ApxModelData& data);
double APX_max_weight(double power, ApxArgs args, ApxModelData& data);
double APX_optimum_altitude(ApxArgs args, double wind, ApxModelData& data);

}  // namespace orvan
