#include "parametric/air_data.h"
#include "parametric/argument_records.h"
#include "parametric/computation_steps.h"
#include "parametric/computations.h"
#include "parametric/entry_tables.h"
#include "parametric/polynomials.h"
#include "parametric/power.h"
#include "parametric/searches.h"

namespace orvan {

namespace {

constexpr double kPolarStart = 200.0;
constexpr double kPolarStep = 10.0;
constexpr int kPolarPasses = 5;
// The walk down the polar values stops here: no radius of sane data is this
// far below the start.
constexpr double kPolarLowest = -1.0e6;
constexpr int kSecondFit = 2;
constexpr int kThirdFit = 3;

// Two maximum-speed searches, the second at the power available at the speed
// the first found; EAS.
double max_speed_twice(double v_start, double q, ApxArgs& a, ApxModelData& d) {
    return APX_two_pass(APX_max_speed, v_start, q, a, d,
                        [&] { return APX_power_available(1, a, d); });
}

// Mode 7024's entries: a power, and the maximum hover weights it holds out of
// ground effect and at height 0.
struct HoverEntries {
    ApxArgs& a;
    ApxModelData& d;
    bool list1;  // else list 2

    void begin(std::size_t i) {
        a.c.unitCount = 1;
        (list1 ? a.c.list1Index : a.c.list2Index) = static_cast<std::int8_t>(i);
    }
    double value() { return list1 ? APX_power_available(1, a, d) : APX_list2_value(a.c, d); }
    std::pair<double, double> pair(int /*units*/, double p) {
        a.a.heightAboveGround = d.oogeHeight;
        const double out_of_ground_effect = APX_max_hover_weight(p, a, d);
        a.a.heightAboveGround = 0.0;
        return {out_of_ground_effect, APX_max_hover_weight(p, a, d)};
    }
    void two_units() { a.c.unitCount = 2; }
};

// Mode 7023's entries: a power, the maximum speed it gives and the climb rate
// at which the power required equals it, at the airspeed of the unit count.
struct CruiseEntries {
    ApxArgs& a;
    ApxModelData& d;
    const ConditionBlock& c;
    double q;
    double v;                      // the least-power speed, EAS
    bool list1;                    // else list 2
    double limit = kApxUndefined;  // list 2: the entry's value

    void begin(std::size_t i) {
        a.a.climbRate = 0.0;
        a.c.unitCount = 1;
        if (list1) {
            a.c.list1Index = static_cast<std::int8_t>(i);
            a.a.trueAirspeed = APX_tas(c.airspeed2, q);
        } else {
            a.c.list2Index = static_cast<std::int8_t>(i);
            a.a.trueAirspeed = APX_tas(v, q);
            limit = APX_list2_value(a.c, d);
        }
    }
    double value() { return list1 ? APX_power_available(1, a, d) : APX_list2_value(a.c, d); }
    // A list-1 power depends on the speed: two searches. A list-2 value does not.
    std::pair<double, double> pair(int units, double target) {
        const double speed =
            list1 ? max_speed_twice(v, q, a, d) : APX_eas(APX_max_speed(limit, a, d), q);
        a.a.trueAirspeed = APX_tas(units == 1 ? c.airspeed2 : c.airspeed, q);
        return {speed, APX_climb_rate_for(target, a, d)};
    }
    void two_units() {
        a.a.climbRate = 0.0;
        a.c.unitCount = 2;
        if (!list1) a.a.trueAirspeed = APX_tas(v, q);
    }
};

// The limiting weight of mode 7024 from two selected maximum hover weights.
double limiting_weight(const ConditionBlock& c, const ApxEntryResults7024& r,
                       const ApxModelData& d) {
    const bool one = d.unitCount == 1;
    const int set = one ? 1 : 0;
    const std::size_t array = one ? 1 : 2;
    const std::int8_t i1 = c.configIndex[set][0][0];
    const std::int8_t i2 = c.configIndex[set][1][0];
    if (!APX_index_in(i1, d.list1.size()) || !APX_index_in(i2, d.list2.size())) {
        return kApxUndefined;
    }
    double w = r.list1Results[array][static_cast<std::size_t>(i1)];
    const double other = r.list2Results[array][static_cast<std::size_t>(i2)];
    if (apx_undefined(w) || apx_undefined(other)) return kApxUndefined;
    if (w < other) w = other;
    return w;
}

// Downward from 200 while the pick is 0, five decades; undefined when the
// walk finds no end.
double polar_zero_search(double angle, const ApxModelData& d) {
    double x = kPolarStart;
    double step = kPolarStep;
    for (int pass = 0; pass < kPolarPasses; ++pass) {
        while (APX_polar_pick(x, angle, d) == 0.0) {
            if (x < kPolarLowest) return kApxUndefined;
            x = x - step;
        }
        x = x + step;
        step = step / 10.0;
    }
    return x;
}

}  // namespace

void APX_compute_7024(ConditionBlock c, ApxEntryResults7024& res, const ApxEntryFlags& flags,
                      ApxModelData& d, ApxCruiseLimits& limits) {
    ApxArgs a = APX_make_args_at(c, c.takeoffPoint);
    a.a.trueAirspeed = 0.0;
    const bool twin = d.unitCount > 1;
    APX_tabulate_entries(d.list1.size(), twin, flags.list1Flags, res.list1Results,
                         HoverEntries{a, d, true});
    APX_tabulate_entries(d.list2.size(), twin, flags.list2Flags, res.list2Results,
                         HoverEntries{a, d, false});

    a.a.weight = c.takeoffPoint.weight;
    a.c.unitCount = static_cast<std::int8_t>(d.unitCount & 0xFF);
    a.a.heightAboveGround = 0.0;
    const auto& s = flags.scalarFlags;
    res.result0 = s[0] != 0 ? APX_power_required(a, d) : kApxUndefined;
    limits.powerAvailable = APX_held_power_available(c, a, d);
    if (s[2] != 0) {
        const double w = limiting_weight(c, res, d);
        if (apx_undefined(w)) {
            res.scalarResults[0] = kApxUndefined;
        } else {
            a.a.weight = w < c.maxWeight ? w : c.maxWeight;
            res.scalarResults[0] = APX_power_required(a, d);
        }
    } else {
        res.scalarResults[0] = kApxUndefined;
    }
    const auto fit = [&](int index) {
        return APX_list2_poly2(index, d.unitCount, a.b.pressureAltitude, a.b.temperature,
                               a.e.fuelFlowFactor, d);
    };
    res.scalarResults[2] = s[4] != 0 ? fit(0) : kApxUndefined;
    res.scalarResults[1] = s[3] != 0 ? fit(1) : kApxUndefined;
    res.scalarResults[3] = s[5] != 0 ? fit(2) : kApxUndefined;
    res.scalarResults[4] = d.polarCurves.curveCount >= 1 && s[6] != 0
                               ? polar_zero_search(c.polarAngle, d)
                               : kApxUndefined;
}

void APX_compute_7023(ConditionBlock c, ApxEntryResults7023& res, const ApxEntryFlags& flags,
                      ApxModelData& d, ApxCruiseLimits& limits) {
    ApxArgs a = APX_make_args_at(c, c.cruisePoint);
    a.a.heightAboveGround = d.oogeHeight;
    a.a.trueAirspeed = 0.0;
    const double q = APX_root_density_ratio(a.b);
    const double v = APX_least_power_speed_all_units(q, a, d);
    const bool twin = d.unitCount > 1;
    APX_tabulate_entries(d.list1.size(), twin, flags.list1Flags, res.list1Results,
                         CruiseEntries{a, d, c, q, v, true});
    APX_tabulate_entries(d.list2.size(), twin, flags.list2Flags, res.list2Results,
                         CruiseEntries{a, d, c, q, v, false});

    a.a.climbRate = 0.0;
    a.a.trueAirspeed = APX_tas(d.unitCount == 1 ? c.airspeed2 : c.airspeed, q);
    const auto& s = flags.scalarFlags;
    const bool speed = !apx_undefined(a.a.trueAirspeed);
    res.result0 = s[0] != 0 && speed ? APX_power_required(a, d) : kApxUndefined;
    limits.powerAvailable = APX_held_power_available(c, a, d);
    limits.neverExceedSpeed = APX_altitude_table_a(a.a.weight, a.b, d);
    double fuel_flow = c.fuelFlow;
    if (s[1] != 0) {
        const double power =
            s[0] != 0 ? res.result0 : (speed ? APX_power_required(a, d) : kApxUndefined);
        res.result1 = APX_fuel_flow(a, power, d);
        fuel_flow = res.result1;
    } else {
        res.result1 = kApxUndefined;
    }
    // No fuel flow, or none known: no endurance and no fuel used.
    const bool flow = !apx_undefined(fuel_flow) && fuel_flow != 0.0;
    res.scalarResults[0] = s[2] != 0 && flow && !apx_undefined(c.fuelAmount)
                               ? c.fuelAmount / fuel_flow
                               : kApxUndefined;
    res.scalarResults[1] =
        s[3] != 0 && flow && !apx_undefined(c.timeHours) ? c.timeHours * fuel_flow : kApxUndefined;
    // Stored as an equivalent airspeed, as every speed the mode gives is, so
    // that it reads against the airspeeds flown.
    limits.stallLimitSpeed = APX_eas(APX_stall_limit_speed(a.a.weight, a.b, d), q);
    res.scalarResults[3] = s[5] != 0 ? limits.stallLimitSpeed : kApxUndefined;
    res.scalarResults[2] = s[4] != 0 ? APX_optimum_altitude(a, 0.0, d) : kApxUndefined;
    const double t = APX_tas(c.airspeed, q);
    const auto fit_difference = [&](int index) {
        const double value = APX_list2_poly1(index, t, d);
        return apx_undefined(t) || apx_undefined(value) ? kApxUndefined : value - t;
    };
    res.scalarResults[5] = s[7] != 0 ? fit_difference(kSecondFit) : kApxUndefined;
    res.scalarResults[4] = s[6] != 0 ? fit_difference(kThirdFit) : kApxUndefined;
}

}  // namespace orvan
