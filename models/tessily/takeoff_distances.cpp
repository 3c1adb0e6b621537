// Steps 21 to 27 of the takeoff calculation: distances, the field length
// against the runway, rates of climb, the climb-out factor and whether the
// aircraft clears an obstacle beyond the runway end.
#include "chart_access.h"
#include "chart_backend.h"
#include "family_buffers.h"
#include "performance_math.h"
#include "record_access.h"
#include "takeoff.h"

namespace tessily {

namespace {

// TakeoffDistance compares its kind with 4 alone, so 5 works simply as a value that is not 4 and
// selects the ground-run charts.
constexpr std::int16_t kFieldLength = 4;
constexpr std::int16_t kGroundRun = 5;
constexpr double kDistanceTo80 = 80.0;  // kt
constexpr double kHeightCap = 500.0;    // ft, the charts' highest curve

// Each distance is tried on its own: a failed chart chain sets the status to -1 and the next one
// still runs. A lift-off distance left undefined here makes obstacle() return without a result for
// that case.
void distances(TakeoffState& s) {
    const auto distance = [&s](std::int16_t kind, double speed, double* destination) {
        if (TakeoffDistance(s.shp, kind, speed, s.gw, s.da, s.slope_factor, s.wind_factor,
                            s.rsc_factor, destination, s.block) != 0) {
            s.status = -1;
        }
    };
    if (!is_undefined(s.vr)) {
        distance(kGroundRun, s.vr, &s.d557);
        distance(kFieldLength, s.vr, &s.d577);
    }
    if (!is_undefined(s.vro)) distance(kGroundRun, s.vro, &s.d8194);
    if (!is_undefined(s.v8400)) distance(kGroundRun, s.v8400, &s.d718);
    if (!is_undefined(s.v1093)) distance(kGroundRun, s.v1093, &s.d1512);
    distance(kGroundRun, kDistanceTo80, &s.d485);

    // The field length once more, against the runway.
    if (TakeoffDistance(s.shp, kFieldLength, s.vr, s.gw, s.da, s.slope_factor, s.wind_factor,
                        s.rsc_factor, &s.d577, s.block) != 0) {
        // Flag 8007 keeps its initial 99 on this path, so a failed look-up reads as a check that
        // did not run, not as a runway that is too short.
        s.status = -1;
        return;
    }
    // Without a field length the check has not run.
    if (is_undefined(s.d577)) return;
    // Equality passes: a field length of 5000 on a runway of 5000 gives flag 0, and 5001 gives
    // flag 1 with the warning.
    if (s.d577 <= s.rwy) {
        s.f8007 = 0.0;
    } else {
        s.f8007 = 1.0;
        AddWarning(ORVAN_WARNING_INPUT_OUTPUT, "Aircraft overweight for takeoff", 577,
                   ORVAN_RELATION_GREATER, 1013, s.block);
    }
}

void rates_of_climb(TakeoffState& s) {
    const double deviation = TemperatureDeviation(s.pa, s.oat);
    // Pressure altitude enters the first chart and each result enters the next, with weight,
    // temperature deviation and band value as the further arguments. A failure in the first chain
    // does not stop the second.
    const auto chain = [&](ChartId first, ChartId second, ChartId third, double* destination) {
        const ChainStep steps[] = {{first, 0, kStepY, s.gw},
                                   {second, 1, kStepY, deviation},
                                   {third, 1, kStepY, s.band_value}};
        if (!EvaluateChainAccepted(steps, s.pa, destination, TakeoffMessageBuffer, s.block)) {
            s.status = -1;
        }
    };
    chain(42, 44, 45, &s.roc972);
    chain(46, 47, 48, &s.roc1428);
}

// One obstacle case: the lift-off distance and chart to use, and pointers to the state fields that
// receive the results. The two cases differ only in these values.
struct Obstacle {
    double lift_off;
    ChartId chart;
    double* distance;
    double* height;
    double* clearance;
    const char* negative_text;
    double height_operand;
};

void obstacle(TakeoffState& s, const Obstacle& o) {
    if (is_undefined(o.lift_off)) return;
    // Measured from lift-off, not from the runway end: runway 6000, obstacle 1000 beyond it and
    // lift-off at 4500 give 2500.
    const double d = s.rwy + s.obstacle_distance - o.lift_off;
    *o.distance = d;
    if (d < 0.0) {
        *o.distance = kUndefined;
        // The negative distance is withdrawn before the failure is recorded, so it never reaches
        // the outputs. Height and clearance stay undefined; a distance of exactly 0 goes on to the
        // chart.
        s.fail(o.negative_text);
        return;
    }
    double second = kUndefined;
    double limit = kUndefined;
    if (EvaluateChartZ(o.chart, s.climb_factor, d, o.height, &second, &limit,
                       TakeoffMessageBuffer) == 0) {
        *o.clearance = *o.height - s.obstacle_height;
        return;
    }
    double y_max = 0.0;
    Charts().chart_y_max(o.chart, &y_max);
    // The distance at which this climb factor reaches the 500 ft curve; it separates a point above
    // the curves from other causes of the failed look-up.
    double y500 = kUndefined;
    const std::int16_t at_cap = EvaluateChartY(o.chart, s.climb_factor, kHeightCap, &y500, &second,
                                               &limit, TakeoffMessageBuffer);
    // With y500 at 3000 and y_max at 10000, a distance of 4000 is capped, while 2500 and 12000
    // fail with the text in the message buffer.
    if (at_cap != 0 || d <= y500 || d > y_max) {
        s.fail(TakeoffMessageBuffer.text);
        return;
    }
    // Beyond the highest curve only: the height is capped, not refused.
    *o.height = kHeightCap;
    *o.clearance = kHeightCap - s.obstacle_height;
    // Both obstacle cases set this same flag; the operand of the warning, 750 or 747, tells which
    // height was capped.
    s.f8015 = 1.0;
    AddWarning(ORVAN_WARNING_OUTPUT_THRESHOLD, "Hgt above Liftoff @ Obst capped at 500ft",
               o.height_operand, ORVAN_RELATION_EQUAL, kHeightCap, s.block);
}

void clearance_flag(double clearance, double* flag, const char* text, double operand,
                    PluginBlock* block) {
    // An undefined clearance leaves the flag at 99. A clearance of exactly 0 counts as not
    // clearing, since only a positive one gives flag 0.
    if (is_undefined(clearance)) return;
    if (clearance > 0.0) {
        *flag = 0.0;
        return;
    }
    *flag = 1.0;
    AddWarning(ORVAN_WARNING_OUTPUT_THRESHOLD, text, operand, ORVAN_RELATION_LESS, 0.0, block);
}

}  // namespace

std::int16_t TakeoffDistance(double shp, std::int16_t kind, double speed, double gw, double da,
                             double slope_factor, double wind_factor, double rsc_factor,
                             double* destination, PluginBlock* block) {
    const bool field = kind == kFieldLength;
    const ChainStep steps[] = {{field ? 39 : 49, 0, kStepY, speed},
                               {field ? 40 : 50, 0, kStepY, gw},
                               {field ? 41 : 52, 1, kStepY, da}};
    double r = kUndefined;
    if (!EvaluateChainAccepted(steps, shp, &r, TakeoffMessageBuffer, block)) return -1;
    // With wind factor -0.10, slope factor 0.05, a chart result of 4000 and an RSC factor of 1.1
    // this gives 0.95 x 4000 x 1.1 = 4180. An undefined factor still returns 0, so callers must
    // test the destination as well as the status.
    if (!is_undefined(slope_factor) && !is_undefined(wind_factor) && !is_undefined(rsc_factor)) {
        *destination = (1.0 + wind_factor + slope_factor) * r * rsc_factor;
    }
    return 0;
}

// The distances must come first because the obstacle cases start from d718 and d1512. Weight, SHP,
// density altitude, band value and the three factors must already be in the state.
void TakeoffDistancePhase(TakeoffState& s) {
    distances(s);
    rates_of_climb(s);
    const ChainStep steps[] = {
        {58, 0, kStepY, s.gw}, {57, 1, kStepY, s.da}, {56, 1, kStepY, s.band_value}};
    // Without a climb factor neither obstacle case runs; both clearances then stay undefined and
    // the flags 8014 and 8008 are left as they were.
    if (!EvaluateChainAccepted(steps, s.shp, &s.climb_factor, TakeoffMessageBuffer, s.block)) {
        s.status = -1;
    } else {
        obstacle(s, {s.d718, 59, &s.d934, &s.h750, &s.c8038,
                     "Obstacle Distance From LiftOff 3 Eng is negative\n", 750});
        obstacle(s, {s.d1512, 60, &s.d574, &s.h747, &s.c746,
                     "Obstacle Distance From LiftOff 4 Eng is negative\n", 747});
    }
    clearance_flag(s.c746, &s.f8014, "Cannot Clear Obstacle - 4 Eng", 746, s.block);
    clearance_flag(s.c8038, &s.f8008, "Cannot Clear Obstacle - 3 Eng", 8038, s.block);
}

}  // namespace tessily
