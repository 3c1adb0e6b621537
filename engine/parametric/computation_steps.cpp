/*
 * Turns the argument records and the model data into powers, speeds and climb rates, and hands on
 * an undefined value where a step tests for one. Steps that take the records by reference leave
 * their last index, weight, airspeed or climb rate in them, so a caller that needs the earlier
 * value must write it back. APX_capped_power is the shared base: the feasibility check and the
 * speed searches ask it for the power at the airspeed the records then hold.
 */
#include "parametric/computation_steps.h"

#include <cmath>

#include "parametric/air_data.h"
#include "parametric/power.h"
#include "parametric/searches.h"

namespace orvan {

namespace {

constexpr double kClimbProbe = 500.0;  // ft/min

}  // namespace

// A density ratio of 0.81 gives 0.9, so a true airspeed of 100 is an equivalent airspeed of 90.
double APX_root_density_ratio(const ApxArgsB& b) {
    return std::pow(APX_density_ratio(b.pressureAltitude, b.temperature), 0.5);
}

double APX_capped_power(ApxArgs& args, std::int8_t i2, ApxModelData& data) {
    double p = APX_power_available(1, args, data);
    args.c.list2Index = i2;
    if (i2 >= 0) {
        const double limit = APX_list2_value(args.c, data);
        if (apx_undefined(limit)) return kApxUndefined;
        if (limit < p) p = limit;
    }
    return p;
}

// args is a copy, so the list indices chosen here do not reach the caller's records.
double APX_held_power_available(const ConditionBlock& c, ApxArgs args, ApxModelData& data) {
    const int set = data.unitCount > 1 ? 0 : 1;
    args.c.list1Index = c.configIndex[set][0][0];
    return APX_capped_power(args, c.configIndex[set][1][0], data);
}

double APX_eas(double true_airspeed, double q) {
    return apx_undefined(true_airspeed) ? kApxUndefined : true_airspeed * q;
}

double APX_tas(double eas, double q) {
    return apx_undefined(eas) ? kApxUndefined : eas / q;
}

// The weight in args changes only when the limit applies; it then stays at max_weight until the
// caller restores it. With w and max_weight both 5000, at_most returns p, while less_than computes
// the power required at 5000.
double APX_power_at_allowed_weight(double w, double p, double max_weight, bool unlimited,
                                   ApxWeightCompare compare, ApxArgs& args, ApxModelData& data) {
    if (apx_undefined(w)) return kApxUndefined;
    const bool within = compare == ApxWeightCompare::at_most ? w <= max_weight : w < max_weight;
    if (within || unlimited) return p;
    args.a.weight = max_weight;
    return APX_power_required(args, data);
}

double APX_required_at_allowed_weight(double w, double max_weight, bool unlimited, ApxArgs& args,
                                      ApxModelData& data) {
    if (apx_undefined(w)) return kApxUndefined;
    args.a.weight = w < max_weight || unlimited ? w : max_weight;
    return APX_power_required(args, data);
}

ApxFeasibility APX_feasibility(double s, double q, std::int8_t i2, ApxArgs& args,
                               ApxModelData& data) {
    ApxFeasibility check;
    args.a.trueAirspeed = s / q;
    // A negative speed skips both power calls and reports 0 available against 100 required, with
    // flyable still false.
    if (args.a.trueAirspeed < 0.0) {
        check.pa = 0.0;
        check.pr = 100.0;
        return check;
    }
    check.pa = APX_capped_power(args, i2, data);
    check.pr = APX_power_required(args, data);
    check.flyable = !apx_undefined(check.pa) && !apx_undefined(check.pr) && check.pr <= check.pa;
    return check;
}

double APX_two_pass(ApxSpeedLimit f, double s, double q, std::int8_t i2, ApxArgs& args,
                    ApxModelData& data) {
    return APX_two_pass(f, s, q, args, data, [&] { return APX_capped_power(args, i2, data); });
}

double APX_least_power_speed_all_units(double q, ApxArgs& args, ApxModelData& data) {
    args.c.unitCount = static_cast<std::int8_t>(data.unitCount > 1 ? 2 : 1);
    const double v = APX_eas(APX_speed_search(0, 0.0, args, 0.0, data), q);
    args.c.unitCount = 1;
    return v;
}

double APX_range_speed_at_max_speed(std::int8_t i2, double q, ApxArgs& args, ApxModelData& data) {
    double pa = APX_capped_power(args, i2, data);
    args.a.trueAirspeed = APX_max_speed(pa, args, data);
    pa = APX_capped_power(args, i2, data);
    args.a.trueAirspeed = APX_max_speed(pa, args, data);
    if (apx_undefined(args.a.trueAirspeed)) return kApxUndefined;
    pa = APX_capped_power(args, i2, data);
    return APX_eas(APX_speed_search(1, pa, args, 0.0, data), q);
}

// Takes the power required as linear in climb rate. With target 60, p0 50 and p1 70 the result is
// 10 * 500 / 20 = 250 ft/min. A target outside p0 to p1 is extrapolated, so the rate can be
// negative or above 500. A caller that next wants level flight must set climbRate back to 0.
double APX_climb_rate_for(double target, ApxArgs& args, ApxModelData& data) {
    args.a.climbRate = 0.0;
    const double p0 = APX_power_required(args, data);
    args.a.climbRate = kClimbProbe;
    const double p1 = APX_power_required(args, data);
    // An undefined target or power, or two equal powers, give no climb rate.
    if (apx_undefined(target) || apx_undefined(p0) || apx_undefined(p1) || p1 == p0) {
        return kApxUndefined;
    }
    return (target - p0) * (kClimbProbe - 0.0) / (p1 - p0) + 0.0;
}

bool APX_index_in(std::int8_t index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

}  // namespace orvan
