/*
 * Cuts a condition block into argument records that hold copies, so a later change to the block
 * does not reach records already made. A point must therefore be written into the block before the
 * records are built.
 */
#include "parametric/argument_records.h"

namespace orvan {

ApxArgsA APX_make_args_a(const ConditionBlock& block) {
    ApxArgsA a;
    a.rotorSpeed = block.rotorSpeed;
    a.weight = block.weight;
    // Both areas count: 2.0 base and 3.0 extra give 5.0.
    a.dragArea = block.baseDragArea + block.extraDragArea;
    a.extraDownload = block.extraDownload;
    // The true airspeed is not set here and keeps its default of 0.0.
    a.heightAboveGround = 0.0;
    a.climbRate = block.climbRate;
    return a;
}

ApxArgsB APX_make_args_b(const ConditionBlock& block) {
    return ApxArgsB{block.pressureAltitude, block.temperature};
}

ApxArgsC APX_make_args_c(const ConditionBlock& block) {
    ApxArgsC c;
    c.unitCount = 0;
    c.value = block.firstCondition;
    return c;
}

ApxArgsD APX_make_args_d(const ConditionBlock& block) {
    return ApxArgsD{block.options, block.settings};
}

ApxArgsE APX_make_args_e(const ConditionBlock& block) {
    return ApxArgsE{block.fuelFlowFactor, block.powerAvailableFactor, block.powerRequiredFactor};
}

void APX_use_point(ConditionBlock& block, const ApxPoint& point) {
    block.weight = point.weight;
    block.pressureAltitude = point.pressureAltitude;
    block.temperature = point.temperature;
}

ApxArgs APX_make_args(const ConditionBlock& block) {
    ApxArgs args;
    args.a = APX_make_args_a(block);
    args.b = APX_make_args_b(block);
    args.c = APX_make_args_c(block);
    args.d = APX_make_args_d(block);
    args.e = APX_make_args_e(block);
    return args;
}

ApxArgs APX_make_args_at(ConditionBlock& block, const ApxPoint& point) {
    // The caller's block is changed and keeps the point's values after the return.
    APX_use_point(block, point);
    return APX_make_args(block);
}

}  // namespace orvan
