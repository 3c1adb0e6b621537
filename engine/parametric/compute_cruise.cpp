#include "parametric/air_data.h"
#include "parametric/argument_records.h"
#include "parametric/computation_steps.h"
#include "parametric/computations.h"
#include "parametric/polynomials.h"
#include "parametric/power.h"
#include "parametric/searches.h"

namespace orvan {

namespace {

constexpr double kNotRequestedFactor = 1.0;
constexpr double kFitClimbRate = 1400.0;  // ft/min: fit 3 above it, fit 2 below
constexpr int kLowClimbFit = 2;
constexpr int kHighClimbFit = 3;
constexpr double kTailPowerCap = 100.0;
constexpr int kTailPasses = 2;

class ComputeCruise : ApxResultSteps<kResultsCruise, kFlagsCruise> {
  public:
    ComputeCruise(const ConditionBlock& block, ApxResultBlock<kResultsCruise>& r,
                  const ApxRequestFlags<kFlagsCruise>& f, ApxModelData& data)
        : ApxResultSteps(r, f), c_(block), d_(data) {}

    void run();

  private:
    // CAP(set, variant): the list-1 index is set whether or not the result is wanted.
    double cap(int set, int variant) {
        a_.c.list1Index = c_.configIndex[set][0][variant];
        return APX_capped_power(a_, c_.configIndex[set][1][variant], d_);
    }
    void cap_result(int result, int flag_index, int set, int variant) {
        if (flag(flag_index)) {
            r(result) = cap(set, variant);
        } else {
            a_.c.list1Index = c_.configIndex[set][0][variant];
            r(result) = kApxUndefined;
        }
    }
    double least_power_speed() { return APX_eas(APX_speed_search(0, 0.0, a_, 0.0, d_), q_); }
    double factor(int flag_index, double v) {
        return flag(flag_index) ? APX_temperature_factor(a_.b.temperature, v, d_)
                                : kNotRequestedFactor;
    }
    // The searches of one condition from the least-power speed in result 12.
    void limit_speeds(std::int8_t set, int rmin, int fmin, int rmax, int fmax, int rw, int fw,
                      int rws, int fws, int power_result, int airspeed_result);
    void first_condition();
    void middle_condition();
    void last_condition();
    void single_unit_copies();
    void tail();

    ConditionBlock c_;
    ApxModelData& d_;
    ApxArgs a_;
    double q_ = 1.0;
    ApxFeasibility check_;
};

void ComputeCruise::limit_speeds(std::int8_t /*set*/, int rmin, int fmin, int rmax, int fmax,
                                 int rw, int fw, int rws, int fws, int power_result,
                                 int airspeed_result) {
    const double pa = cap(1, 0);
    if (apx_undefined(pa) || check_.pr > pa) {
        for (int k : {rmin, rmax, rw, rws}) r(k) = kApxUndefined;
        return;
    }
    const double s = r(12);
    set(rmin, fmin, [&] { return APX_two_pass(APX_min_speed, s, q_, c_.configIndex[1][1][0], a_, d_); });
    set(rmax, fmax, [&] { return APX_two_pass(APX_max_speed, s, q_, c_.configIndex[1][1][0], a_, d_); });
    a_.a.trueAirspeed = APX_tas(r(airspeed_result), q_);
    set(rw, fw, [&] {
        if (apx_undefined(a_.a.trueAirspeed)) return kApxUndefined;
        return APX_max_weight(r(power_result), a_, d_);
    });
    set(rws, fws, [&] {
        if (apx_undefined(r(rw))) return kApxUndefined;
        a_.a.weight = r(rw);
        return least_power_speed();
    });
    a_.a.weight = c_.weight;
}

void ComputeCruise::first_condition() {
    a_.c.unitCount = 1;
    a_.c.value = c_.firstCondition;
    r(29) = factor(2, c_.firstCondition);
    r(23) = c_.airspeed2;
    set(25, 5, [&] { return APX_tas(c_.airspeed2, q_); });
    a_.a.trueAirspeed = r(25);
    cap_result(31, 14, 1, 0);
    cap_result(33, 17, 1, 1);
    a_.a.heightAboveGround = d_.oogeHeight;
    set(27, 8, [&] {
        return apx_undefined(a_.a.trueAirspeed) ? kApxUndefined : APX_power_required(a_, d_);
    });
    set(28, 11, [&] { return APX_fuel_flow(a_, r(27), d_); });
    if (flag(18) || flag(19) || flag(20)) {
        a_.c.unitCount = static_cast<std::int8_t>(d_.unitCount > 1 ? 2 : 1);
        r(12) = least_power_speed();
        a_.c.unitCount = 1;
    } else {
        r(12) = kApxUndefined;
    }
    check_ = APX_feasibility(r(12), q_, c_.configIndex[1][1][1], a_, d_);
    r(35) = check_.flyable && flag(20) ? r(12) : kApxUndefined;
    r(37) = check_.flyable && flag(24) ? APX_eas(APX_speed_search(1, check_.pa, a_, 0.0, d_), q_)
                                       : kApxUndefined;
}

void ComputeCruise::middle_condition() {
    limit_speeds(1, 15, 26, 17, 28, 19, 30, 21, 32, 31, 25);
    r(8) = (c_.firstCondition + c_.lastCondition) / 2.0;
    a_.c.unitCount = 2;
    r(4) = c_.airspeed;
    set(5, 3, [&] { return APX_tas(c_.airspeed, q_); });
    a_.a.trueAirspeed = r(5);
    a_.c.value = r(8);
    r(9) = factor(0, r(8));
    cap_result(10, 12, 0, 0);
    if (flag(21)) {
        if (!flag(18)) r(12) = least_power_speed();
        a_.a.trueAirspeed = APX_tas(r(12), q_);
        const double rate = APX_climb_rate_for(r(10), a_, d_);
        // A rate that is no number picks fit 2, as a failed comparison does.
        const int fit = !apx_undefined(rate) && !(rate < kFitClimbRate) ? kHighClimbFit : kLowClimbFit;
        r(13) = apx_undefined(a_.a.trueAirspeed) || apx_undefined(rate)
                    ? kApxUndefined
                    : APX_list2_poly1(fit, a_.a.trueAirspeed, d_);
    } else {
        r(13) = kApxUndefined;
    }
    a_.a.trueAirspeed = r(5);
    a_.a.climbRate = 0.0;
    a_.c.value = r(8);
    cap_result(11, 15, 0, 1);
    a_.a.heightAboveGround = d_.oogeHeight;
    set(6, 6, [&] {
        return apx_undefined(a_.a.trueAirspeed) ? kApxUndefined : APX_power_required(a_, d_);
    });
    set(7, 9, [&] { return APX_fuel_flow(a_, r(6), d_); });
    set(12, 18, [&] { return least_power_speed(); });
    set(14, 22, [&] {
        double p = cap(0, 1);
        a_.a.trueAirspeed = APX_max_speed(p, a_, d_);
        p = cap(0, 1);
        a_.a.trueAirspeed = APX_max_speed(p, a_, d_);
        if (apx_undefined(a_.a.trueAirspeed)) return kApxUndefined;
        p = cap(0, 1);
        return APX_eas(APX_speed_search(1, p, a_, 0.0, d_), q_);
    });
}

void ComputeCruise::last_condition() {
    a_.c.unitCount = 1;
    a_.c.value = c_.lastCondition;
    r(30) = factor(1, c_.lastCondition);
    r(24) = c_.airspeed3;
    if (flag(4)) {
        r(26) = APX_tas(c_.airspeed3, q_);
        a_.a.trueAirspeed = r(26);
    } else {
        r(26) = kApxUndefined;
        a_.a.trueAirspeed = apx_undefined(r(25)) ? 0.0 : r(25);
    }
    cap_result(32, 13, 1, 0);
    cap_result(34, 16, 1, 1);
    check_ = APX_feasibility(r(12), q_, c_.configIndex[1][1][1], a_, d_);
    r(36) = check_.flyable && flag(19) ? r(12) : kApxUndefined;
    r(38) = check_.flyable && flag(23) ? APX_eas(APX_speed_search(1, check_.pa, a_, 0.0, d_), q_)
                                       : kApxUndefined;
    limit_speeds(1, 16, 25, 18, 27, 20, 29, 22, 31, 32, 26);
}

// With one unit the middle condition is the first, and the last condition is
// not computed: its results are undefined rather than an earlier call's.
void ComputeCruise::single_unit_copies() {
    r(9) = r(29);
    r(4) = r(23);
    r(5) = r(25);
    r(10) = r(31);
    r(11) = r(33);
    r(6) = r(27);
    r(7) = r(28);
    r(12) = r(35);
    r(14) = r(37);
    for (int k : {8, 13, 15, 16, 17, 18, 19, 20, 21, 22, 24, 26, 30, 32, 34, 36, 38}) {
        r(k) = kApxUndefined;
    }
}

void ComputeCruise::tail() {
    if (!flag(34) || d_.list2.empty() || apx_undefined(r(0))) {
        r(3) = kApxUndefined;
        return;
    }
    a_.c.list1Index = 1;
    a_.a.trueAirspeed = r(0) / q_;
    a_.c.unitCount = static_cast<std::int8_t>(d_.unitCount & 0xFF);
    double s = kApxUndefined;
    for (int pass = 0; pass < kTailPasses; ++pass) {
        double p = APX_power_available(1, a_, d_);
        if (p > d_.list2[0].value) p = d_.list2[0].value;
        if (p > kTailPowerCap) p = kTailPowerCap;
        s = APX_eas(APX_max_speed(p, a_, d_), q_);
        if (apx_undefined(s)) break;
        a_.a.trueAirspeed = s / q_;
    }
    r(3) = s;
}

void ComputeCruise::run() {
    APX_use_point(c_, c_.cruisePoint);
    a_ = APX_make_args(c_);
    q_ = APX_root_density_ratio(a_.b);
    set(0, 33, [&] { return APX_altitude_table_a(a_.a.weight, a_.b, d_); });
    set(1, 35, [&] { return APX_altitude_table_b(a_.a.weight, a_.b, d_); });
    set(2, 36, [&] { return APX_altitude_table_c(a_.a.weight, a_.b, d_); });
    first_condition();
    if (d_.unitCount <= 1) {
        single_unit_copies();
    } else {
        middle_condition();
        last_condition();
    }
    tail();
}

}  // namespace

void APX_compute_3158(ConditionBlock block, ApxResultBlock<kResultsCruise>& results,
                      ApxRequestFlags<kFlagsCruise> flags, ApxModelData& data) {
    ComputeCruise(block, results, flags, data).run();
}

}  // namespace orvan
