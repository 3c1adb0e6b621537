#include "parametric/air_data.h"
#include "parametric/argument_records.h"
#include "parametric/computation_steps.h"
#include "parametric/computations.h"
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

bool on(const std::vector<std::int16_t>& flags, std::size_t i) {
    return i < flags.size() && flags[i] != 0;
}

double power_of_entry(bool wanted, ApxArgs& a, ApxModelData& d) {
    return wanted ? APX_power_available(1, a, d) : kApxUndefined;
}

// Two maximum-speed searches, the second at the power available at the speed
// the first found; EAS.
double max_speed_twice(double v_start, double q, ApxArgs& a, ApxModelData& d) {
    a.a.trueAirspeed = v_start / q;
    double p = APX_power_available(1, a, d);
    const double v = APX_eas(APX_max_speed(p, a, d), q);
    if (apx_undefined(v)) return kApxUndefined;
    a.a.trueAirspeed = v / q;
    p = APX_power_available(1, a, d);
    return APX_eas(APX_max_speed(p, a, d), q);
}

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
                      ApxModelData& d) {
    APX_use_point(c, c.takeoffPoint);
    ApxArgs a = APX_make_args(c);
    a.a.trueAirspeed = 0.0;
    const bool twin = d.unitCount > 1;
    // One list's entries: a power and the hover weights it holds at two heights.
    const auto tabulate = [&](std::size_t count, const auto& power,
                              std::array<std::vector<double>, kEntryResultArrays>& out,
                              const std::array<std::vector<std::int16_t>, kEntryFlagArrays>& f,
                              auto&& select) {
        for (std::size_t i = 0; i < count && i < out[0].size(); ++i) {
            a.c.unitCount = 1;
            select(i);
            out[0][i] = on(f[0], i) ? power() : kApxUndefined;
            const double p = out[0][i];
            a.a.heightAboveGround = d.oogeHeight;
            out[1][i] = on(f[1], i) ? APX_max_hover_weight(p, a, d) : kApxUndefined;
            a.a.heightAboveGround = 0.0;
            out[3][i] = on(f[1], i) ? APX_max_hover_weight(p, a, d) : kApxUndefined;
            if (twin) {
                a.c.unitCount = 2;
                a.a.heightAboveGround = d.oogeHeight;
                out[2][i] = on(f[2], i) ? APX_max_hover_weight(p, a, d) : kApxUndefined;
                a.a.heightAboveGround = 0.0;
                out[4][i] = on(f[2], i) ? APX_max_hover_weight(p, a, d) : kApxUndefined;
            } else {
                out[2][i] = out[1][i];
                out[4][i] = out[3][i];
            }
        }
    };
    tabulate(d.list1.size(), [&] { return APX_power_available(1, a, d); }, res.list1Results,
             flags.list1Flags, [&](std::size_t i) { a.c.list1Index = static_cast<std::int8_t>(i); });
    tabulate(d.list2.size(), [&] { return APX_list2_value(a.c, d); }, res.list2Results,
             flags.list2Flags, [&](std::size_t i) { a.c.list2Index = static_cast<std::int8_t>(i); });

    a.a.weight = c.takeoffPoint.weight;
    a.c.unitCount = static_cast<std::int8_t>(d.unitCount & 0xFF);
    a.a.heightAboveGround = 0.0;
    const auto& s = flags.scalarFlags;
    res.result0 = s[0] != 0 ? APX_power_required(a, d) : kApxUndefined;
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
                      ApxModelData& d) {
    APX_use_point(c, c.cruisePoint);
    ApxArgs a = APX_make_args(c);
    a.a.heightAboveGround = d.oogeHeight;
    a.a.trueAirspeed = 0.0;
    const double q = APX_root_density_ratio(a.b);
    const bool twin = d.unitCount > 1;
    a.c.unitCount = static_cast<std::int8_t>(twin ? 2 : 1);
    const double v = APX_eas(APX_speed_search(0, 0.0, a, 0.0, d), q);
    a.c.unitCount = 1;

    auto& l1 = res.list1Results;
    const auto& f1 = flags.list1Flags;
    for (std::size_t i = 0; i < d.list1.size() && i < l1[0].size(); ++i) {
        a.a.climbRate = 0.0;
        a.c.unitCount = 1;
        a.c.list1Index = static_cast<std::int8_t>(i);
        a.a.trueAirspeed = APX_tas(c.airspeed2, q);
        l1[0][i] = power_of_entry(on(f1[0], i), a, d);
        if (on(f1[1], i)) {
            l1[1][i] = max_speed_twice(v, q, a, d);
            a.a.trueAirspeed = APX_tas(c.airspeed2, q);
            l1[3][i] = APX_climb_rate_for(l1[0][i], a, d);
        } else {
            l1[1][i] = kApxUndefined;
            l1[3][i] = kApxUndefined;
        }
        if (twin) {
            a.a.climbRate = 0.0;
            a.c.unitCount = 2;
            if (on(f1[2], i)) {
                l1[2][i] = max_speed_twice(v, q, a, d);
                a.a.trueAirspeed = APX_tas(c.airspeed, q);
                l1[4][i] = APX_climb_rate_for(l1[0][i], a, d);
            } else {
                l1[2][i] = kApxUndefined;
                l1[4][i] = kApxUndefined;
            }
        } else {
            l1[2][i] = l1[1][i];
            l1[4][i] = l1[3][i];
        }
    }

    auto& l2 = res.list2Results;
    const auto& f2 = flags.list2Flags;
    for (std::size_t j = 0; j < d.list2.size() && j < l2[0].size(); ++j) {
        a.a.climbRate = 0.0;
        a.c.unitCount = 1;
        a.c.list2Index = static_cast<std::int8_t>(j);
        l2[0][j] = on(f2[0], j) ? APX_list2_value(a.c, d) : kApxUndefined;
        a.a.trueAirspeed = APX_tas(v, q);
        const double p = APX_list2_value(a.c, d);
        if (on(f2[1], j)) {
            l2[1][j] = APX_eas(APX_max_speed(p, a, d), q);
            a.a.trueAirspeed = APX_tas(c.airspeed2, q);
            l2[3][j] = APX_climb_rate_for(l2[0][j], a, d);
        } else {
            l2[1][j] = kApxUndefined;
            l2[3][j] = kApxUndefined;
        }
        if (twin) {
            a.a.climbRate = 0.0;
            a.c.unitCount = 2;
            a.a.trueAirspeed = APX_tas(v, q);
            if (on(f2[2], j)) {
                l2[2][j] = APX_eas(APX_max_speed(p, a, d), q);
                a.a.trueAirspeed = APX_tas(c.airspeed, q);
                l2[4][j] = APX_climb_rate_for(l2[0][j], a, d);
            } else {
                l2[2][j] = kApxUndefined;
                l2[4][j] = kApxUndefined;
            }
        } else {
            l2[2][j] = l2[1][j];
            l2[4][j] = l2[3][j];
        }
    }

    a.a.climbRate = 0.0;
    a.a.trueAirspeed = APX_tas(d.unitCount == 1 ? c.airspeed2 : c.airspeed, q);
    const auto& s = flags.scalarFlags;
    const bool speed = !apx_undefined(a.a.trueAirspeed);
    res.result0 = s[0] != 0 && speed ? APX_power_required(a, d) : kApxUndefined;
    double fuel_flow = c.fuelFlow;
    if (s[1] != 0) {
        const double power = s[0] != 0 ? res.result0 : (speed ? APX_power_required(a, d) : kApxUndefined);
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
    res.scalarResults[1] = s[3] != 0 && flow && !apx_undefined(c.timeHours)
                               ? c.timeHours * fuel_flow
                               : kApxUndefined;
    res.scalarResults[3] = s[5] != 0 ? APX_stall_limit_speed(a.a.weight, a.b, d) : kApxUndefined;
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
