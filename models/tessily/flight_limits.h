// The limits a cruise is flown within: the power the engines give at its
// altitude, the aircraft's ceiling, its maximum operating speed and its
// stall speed flaps up. A cruise computed beyond one still answers its
// numbers, with a warning naming the limit passed, so that no success holds
// a condition the aircraft cannot hold without a word.
#pragma once

#include <cstdint>

#include "orvan_plugin.h"

namespace tessily {

// Maximum operating speed (KCAS): the 300 KCAS descent flies at it.
inline constexpr double kMaximumOperatingSpeed = 300.0;

inline constexpr char kPowerLimitText[] = "SHP exceeds Maximum Power Available";
inline constexpr char kCeilingLimitText[] = "Altitude above Ceiling";
inline constexpr char kSpeedLimitText[] = "Airspeed exceeds Max Operating Speed";
inline constexpr char kStallLimitText[] = "Airspeed below Stall Speed";
// Ends the name of a limit in the warning that it was not checked.
inline constexpr char kNotCheckedText[] = " not checked: ";

// One cruise condition as its mode computed it. Ids name the variables the
// warnings compare; a value left undefined is not checked.
struct CruiseCondition {
    double engines = 4.0;
    double altitude;        // pressure altitude (ft), input 417
    double gross_weight;    // lb
    double deviation;       // temperature deviation from standard (deg C)
    double band_value;      // of the drag index
    double shp;             // per engine, output 1052
    double cas;             // KCAS
    std::uint16_t cas_id;   // the input or output that holds it
    bool cas_is_input;
};

// The maximum power available (SHP per engine, bleed air off) at a
// pressure altitude, from the chart the maximum power mode reads; -1 with
// the chart's message added when it fails.
std::int16_t MaximumPowerAvailable(double altitude, double* shp, PluginBlock* block);

// Adds a warning for each limit the condition passes: its SHP above the
// maximum power available, its altitude above the ceiling of its engines,
// weight, day and drag, its calibrated airspeed above the maximum operating
// speed or below the stall speed flaps up at its weight. A limit that
// cannot be found there (its chart does not reach the condition) leaves
// the cruise's answer as it is and adds a warning that it was not checked.
void CheckCruiseLimits(const CruiseCondition& condition, PluginBlock* block);

}  // namespace tessily
