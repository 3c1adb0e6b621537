// The five small records the parametric numerics take by value, cut from a
// computation's own copy of the condition block.
#pragma once

#include <array>
#include <cstdint>

#include "parametric/condition_block.h"

namespace orvan {

struct ApxArgsA {
    double rotorSpeed = 0.0;  // per cent
    double weight = 0.0;      // lb, the rotor thrust
    double dragArea = 0.0;    // additional drag area, ft^2
    double extraDownload = 0.0;
    double heightAboveGround = 0.0;  // ft
    double trueAirspeed = 0.0;       // kt
    double climbRate = 0.0;          // ft/min
};

struct ApxArgsB {
    double pressureAltitude = 0.0;  // ft
    double temperature = 0.0;       // deg C
};

struct ApxArgsC {
    std::int8_t list1Index = 0;  // entry 0 until a computation sets it
    std::int8_t list2Index = 0;  // negative: no list-2 limit
    std::int8_t unitCount = 0;
    double value = 0.0;  // second variable of the temperature factor
};

struct ApxArgsD {
    std::array<std::int16_t, kOptionCount> options{};
    std::array<double, kSettingCount> settings{};
};

struct ApxArgsE {
    double fuelFlowFactor = 0.0;
    double powerAvailableFactor = 0.0;
    double powerRequiredFactor = 0.0;
};

// The five records together, as every numeric routine receives them.
struct ApxArgs {
    ApxArgsA a;
    ApxArgsB b;
    ApxArgsC c;
    ApxArgsD d;
    ApxArgsE e;
};

ApxArgsA APX_make_args_a(const ConditionBlock& block);
ApxArgsB APX_make_args_b(const ConditionBlock& block);
ApxArgsC APX_make_args_c(const ConditionBlock& block);
ApxArgsD APX_make_args_d(const ConditionBlock& block);
ApxArgsE APX_make_args_e(const ConditionBlock& block);

// The prologue of every computation: the point's weight, pressure altitude
// and temperature copied into the working fields of the block.
void APX_use_point(ConditionBlock& block, const ApxPoint& point);
// The five records built in order from the block as it stands.
ApxArgs APX_make_args(const ConditionBlock& block);
// Both: the point copied into the block, then the records built from it.
ApxArgs APX_make_args_at(ConditionBlock& block, const ApxPoint& point);

}  // namespace orvan
