/*
 * Computes two takeoff modes, each giving a lift-off distance and a distance to the obstacle from
 * chart chains. Both read the same inputs, and they need a density altitude whose temperature and
 * altitude passed their range checks before running a chain. Mode 5025 adds the wind and speeds
 * from a chart, while 5059 gives constant speeds. Failures lower the status to -1, but the outputs
 * are set in either case.
 */
#include "other_takeoff.h"

#include "chart_access.h"
#include "family_buffers.h"
#include "input_checks.h"
#include "performance_math.h"
#include "plugin_values.h"
#include "record_access.h"
#include "takeoff.h"
#include "wind_inputs.h"

namespace tessily {

namespace {

constexpr std::uint16_t kShpInput = 1052;
constexpr std::uint16_t kGrossWeight = 730;
constexpr std::uint16_t kOat = 1144;
constexpr std::uint16_t kPressureAltitude = 956;
constexpr std::uint16_t kSlope = 1073;
constexpr ChartId kShortFieldSpeeds = 62;

// The fixed speeds of the maximum-effort takeoff (kt).
constexpr double kMaxEffortVro = 130.0;
constexpr double kMaxEffortLiftOff = 136.0;
constexpr double kMaxEffortObstacle = 140.0;

struct Inputs {
    double shp;
    double gw;
    double oat;
    double pa;
    double slope;
};

// The initialiser follows the member order of Inputs; as the members are all doubles, a swapped
// pair would compile unnoticed.
Inputs read_inputs(const PluginBlock* block) {
    return {GetInputValue(kShpInput, block), GetInputValue(kGrossWeight, block),
            GetInputValue(kOat, block), GetInputValue(kPressureAltitude, block),
            GetInputValue(kSlope, block)};
}

// The density altitude when temperature and altitude pass their checks.
bool density_altitude(const Inputs& in, double* da, PluginBlock* block) {
    // The second check is skipped when the first fails, so a bad temperature hides a bad altitude
    // until it is corrected. On failure da is left as the caller set it.
    if (CheckInputRange(kOat, block) != 0 || CheckInputRange(kPressureAltitude, block) != 0) {
        return false;
    }
    *da = DensityAltitude(in.pa, in.oat);
    return true;
}

bool chain(std::span<const ChainStep> steps, double start, double* destination,
           PluginBlock* block) {
    return EvaluateChainAccepted(steps, start, destination, TakeoffMessageBuffer, block);
}

}  // namespace

std::int16_t ComputeTakeoffMode5025(PluginBlock* block) {
    BeginComputation(block, TakeoffMessageBuffer);
    const Inputs in = read_inputs(block);
    std::int16_t status = 0;
    double hw = kUndefined;
    double xw = kUndefined;
    double gust = kUndefined;
    // Goes out as output 8001 unless CheckCrossWind replaces it.
    double flag = 99.0;
    if (!RunwayWind(ReadWindInputs(block), &hw, &xw, &gust, TakeoffMessageBuffer, block)) {
        status = -1;
    }
    CheckCrossWind(xw, &flag, block);

    double speeds[3] = {kUndefined, kUndefined, kUndefined};  // 1007, 1093, 506
    // Runs downwards so that speeds[i] lines up with the output ids 1007, 1093 and 506; reordering
    // one list means reordering the others.
    const double configurations[3] = {3.0, 2.0, 1.0};
    for (int i = 0; i < 3; ++i) {
        // A failed lookup does not stop the loop, so the remaining speeds are still given.
        if (!LookUpY(kShortFieldSpeeds, in.gw, configurations[i], &speeds[i], TakeoffMessageBuffer,
                     block)) {
            status = -1;
        }
    }

    double da = kUndefined;
    double lift_off = kUndefined;
    double to_obstacle = kUndefined;
    if (density_altitude(in, &da, block)) {
        // Density altitude starts both chains and the head wind is their last correction, so
        // RunwayWind must have run by now. Slope enters the lift-off chain but not the obstacle
        // chain.
        const ChainStep lift_off_steps[] = {{61, 0, kStepY, in.gw},
                                            {63, 1, kStepY, in.shp},
                                            {64, 1, kStepY, in.slope},
                                            {65, 1, kStepY, hw}};
        const ChainStep obstacle_steps[] = {
            {66, 0, kStepY, in.gw}, {68, 1, kStepY, in.shp}, {69, 1, kStepY, hw}};
        if (!chain(lift_off_steps, da, &lift_off, block)) status = -1;
        // Independent of the lift-off result: each chain starts again from da, so one distance can
        // be given without the other.
        if (!chain(obstacle_steps, da, &to_obstacle, block)) status = -1;
    } else {
        status = -1;
    }
    SetOutputValues({{1007, speeds[0]},
                     {1093, speeds[1]},
                     {506, speeds[2]},
                     {1990, da},
                     {1512, lift_off},
                     {574, to_obstacle},
                     {1627, hw},
                     {692, gust},
                     {1628, xw},
                     {8001, flag}},
                    block);
    return status;
}

std::int16_t ComputeTakeoffMode5059(PluginBlock* block) {
    BeginComputation(block, TakeoffMessageBuffer);
    const Inputs in = read_inputs(block);
    std::int16_t status = 0;
    double da = kUndefined;
    double lift_off = kUndefined;
    double to_obstacle = kUndefined;
    if (density_altitude(in, &da, block)) {
        // The roles differ from mode 5025: here the shp input starts the chain and density
        // altitude is its second step. Swapping them would read the charts on the wrong axes.
        const ChainStep lift_off_steps[] = {
            {70, 0, kStepY, in.gw}, {71, 1, kStepY, da}, {73, 1, kStepY, in.slope}};
        const ChainStep obstacle_steps[] = {{192, 0, kStepY, in.gw}, {193, 1, kStepY, da}};
        if (!chain(lift_off_steps, in.shp, &lift_off, block)) status = -1;
        if (!chain(obstacle_steps, in.shp, &to_obstacle, block)) status = -1;
    } else {
        status = -1;
    }
    // The three speeds are constants, so they are given even when the range checks fail and both
    // distances stay undefined.
    SetOutputValues({{1007, kMaxEffortVro},
                     {8400, kMaxEffortLiftOff},
                     {8193, kMaxEffortObstacle},
                     {1990, da},
                     {1512, lift_off},
                     {574, to_obstacle}},
                    block);
    return status;
}

}  // namespace tessily
