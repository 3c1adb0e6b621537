// The takeoff calculation of modes 5075 (power given) and 5076 (turbine
// temperature given): wind, runway and centre-of-gravity checks, engine
// power, minimum control speeds, the speed schedule, the rotation speed
// against the field length, the decision speed, then the distances and the
// obstacle clearance.
#pragma once

#include <cstdint>

#include "orvan_plugin.h"
#include "plugin_values.h"
#include "wind_inputs.h"

namespace tessily {

// Everything one takeoff calculation works with, from its inputs to the
// values and flags it writes at the end.
struct TakeoffState {
    PluginBlock* block = nullptr;
    std::int16_t sub_mode = 1;
    std::int16_t status = 0;

    // Inputs.
    double gw = kUndefined;
    double cg = kUndefined;
    double rsc = kUndefined;
    double rcr = kUndefined;
    double schedule = kUndefined;
    double oat = kUndefined;
    double pa = kUndefined;
    double vmca_term = kUndefined;
    double power_switch = kUndefined;
    double slope = kUndefined;
    double rwy = kUndefined;
    double banded = kUndefined;
    double obstacle_distance = kUndefined;
    double obstacle_height = kUndefined;
    WindInputs wind{};
    double tit_input = kUndefined;

    // Working values.
    double hw = kUndefined;
    double xw = kUndefined;
    double gust = kUndefined;
    double shp = kUndefined;       // raw SHP input (5075) or computed SHP (5076)
    double shp_copy = kUndefined;  // SHP after its range check
    double tit_out = kUndefined;   // output 1228 of mode 5075
    double tit = kUndefined;       // working TIT (5075) or the TIT input (5076)
    double da = kUndefined;
    double vmc_air = kUndefined;
    double vmc_air_flaps = kUndefined;
    double vmc_grd = kUndefined;
    double vro = kUndefined;
    double v8400 = kUndefined;
    double v1093 = kUndefined;
    double v8193 = kUndefined;
    double v506 = kUndefined;
    double vr = kUndefined;
    double vd = kUndefined;
    double rsc_factor = kUndefined;
    double wind_factor = kUndefined;
    double slope_factor = kUndefined;
    double band = kUndefined;
    double band_value = kUndefined;
    double cg_forward = kUndefined;
    double cg_gear_down = kUndefined;
    double cg_aft = kUndefined;
    double min_rcr = kUndefined;
    double rcr_factor = kUndefined;
    double shp95 = kUndefined;
    double d557 = kUndefined;
    double d577 = kUndefined;
    double d8194 = kUndefined;
    double d718 = kUndefined;
    double d1512 = kUndefined;
    double d485 = kUndefined;
    double roc972 = kUndefined;
    double roc1428 = kUndefined;
    double climb_factor = kUndefined;
    double d934 = kUndefined;
    double d574 = kUndefined;
    double h750 = kUndefined;
    double h747 = kUndefined;
    double c8038 = kUndefined;
    double c746 = kUndefined;

    // Flags; 99 marks a check that did not run.
    double f8001 = 99.0;
    double f8002 = 99.0;
    double f8003 = 0.0;
    double f8004 = 99.0;
    double f8005 = 99.0;
    double f8006 = 99.0;
    double f8007 = 99.0;
    double f8008 = 99.0;
    double f8009 = 0.0;
    double f8010 = 1.0;
    double f8011 = 0.0;
    double f8012 = 0.0;
    double f8013 = 0.0;
    double f8014 = 99.0;
    double f8015 = 0.0;

    // A failed step: its text (when there is one) added, the status -1.
    void fail(const char* text);
};

inline constexpr double kMaxCrossWind = 35.0;  // kt, recommended

std::int16_t ComputeTakeoff(std::int16_t sub_mode, PluginBlock* block);
std::int16_t HandleMode5075(PluginBlock* block);
std::int16_t HandleMode5076(PluginBlock* block);

// Distance of kind 4 (the field length) or any other kind (the ground run)
// to reach speed; written only when all three factors are defined.
std::int16_t TakeoffDistance(double shp, std::int16_t kind, double speed, double gw, double da,
                             double slope_factor, double wind_factor, double rsc_factor,
                             double* destination, PluginBlock* block);

// Steps 21 to 27: distances, the field length against the runway, rates of
// climb, the climb-out factor and the obstacle clearance.
void TakeoffDistancePhase(TakeoffState& s);

// The cross-wind check of the takeoff modes: flag 0 up to 35 kt, else 1
// with a warning; nothing for an undefined cross wind.
void CheckCrossWind(double xw, double* flag, PluginBlock* block);

}  // namespace tessily
