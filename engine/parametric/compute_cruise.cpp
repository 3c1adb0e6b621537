/*
 * Computes cruise powers, fuel flow, speed limits and weights at the cruise point for up to three
 * conditions, each with its own airspeed. A condition stores its airspeed and capped powers as
 * results, and later steps read those back. The outer conditions test the least-power speed in
 * result 12, keep the outcome in check_, and search speeds and weights only where the power
 * suffices; wanted results that fail go to the unheld list with a reason. The first condition's
 * limit searches run at the start of middle_condition, so the order of the steps matters.
 */
#include <initializer_list>
#include <utility>
#include <vector>

#include "parametric/computations.h"
#include "parametric/condition_run.h"

namespace orvan {

namespace {

// Exactly 1400 picks fit 3, because middle_condition tests for not less; 1399 picks fit 2.
constexpr double kFitClimbRate = 1400.0;  // ft/min: fit 3 above it, fit 2 below
constexpr int kLowClimbFit = 2;
constexpr int kHighClimbFit = 3;
constexpr double kTailPowerCap = 100.0;
constexpr int kTailPasses = 2;

class ComputeCruise : public ApxConditionRun<ComputeCruise, kResultsCruise, kFlagsCruise> {
  public:
    ComputeCruise(const ConditionBlock& block, ApxResultBlock<kResultsCruise>& results,
                  const ApxRequestFlags<kFlagsCruise>& flags, ApxModelData& data,
                  std::vector<ApxUnheldResult>& unheld)
        : ApxConditionRun(block, results, flags, data), unheld_(unheld) {
        unheld_.clear();
    }

  private:
    friend ApxConditionRun;

    // Each pair holds a middle-condition result and its first-condition counterpart: 10 and 31 are
    // capped powers, 12 and 35 least-power speeds.
    static constexpr ApxResultCopy kSingleUnitCopies[] = {
        {9, 29}, {4, 23}, {5, 25}, {10, 31}, {11, 33}, {6, 27}, {7, 28}, {12, 35}, {14, 37}};
    // Besides the midpoint, the climb result 13 and the last condition's results, this holds 15 to
    // 22, the limit searches of both outer conditions.
    static constexpr int kNotComputed[] = {8,  13, 15, 16, 17, 18, 19, 20, 21,
                                           22, 24, 26, 30, 32, 34, 36, 38};

    // The power required at the true airspeed the records hold.
    double required_at_speed() {
        return apx_undefined(a_.a.trueAirspeed) ? kApxUndefined : required();
    }
    // The searches of one condition from the least-power speed in result 12.
    void limit_speeds(int rmin, int fmin, int rmax, int fmax, int rw, int fw, int rws, int fws,
                      int power_result, int airspeed_result);
    void start();
    void first_condition();
    void middle_condition();
    void last_condition();
    void tail();
    // Lists each wanted result of (result, flag) pairs that one unit cannot
    // give at the power required and available.
    void unheld(std::initializer_list<std::pair<int, int>> slots, double required,
                double available, ApxUnheldReason reason = ApxUnheldReason::power_short);
    // The least-power and range speeds of a one-unit condition, and why they
    // are missing when it cannot be flown.
    void one_unit_speeds(double s, int rf, int ff, int rc, int fc);

    // Outcome for the outer condition in hand. It must be assigned before one_unit_speeds or
    // limit_speeds, which both read it.
    ApxFeasibility check_;
    std::vector<ApxUnheldResult>& unheld_;
};

void ComputeCruise::unheld(std::initializer_list<std::pair<int, int>> slots, double required,
                           double available, ApxUnheldReason reason) {
    for (const auto& [result, flag_index] : slots) {
        // Only requested results are listed; one whose flag is off is undefined without being
        // reported.
        if (flag(flag_index)) unheld_.push_back({result, reason, required, available});
    }
}

void ComputeCruise::one_unit_speeds(double s, int rf, int ff, int rc, int fc) {
    flyable_speeds(check_, s, rf, ff, rc, fc);
    if (!check_.flyable) unheld({{rf, ff}, {rc, fc}}, check_.pr, check_.pa);
}

void ComputeCruise::limit_speeds(int rmin, int fmin, int rmax, int fmax, int rw, int fw, int rws,
                                 int fws, int power_result, int airspeed_result) {
    const double pa = cap_at(1, 0);
    // Power required from check_ is held against this condition's own cap. Equal powers pass: 80
    // against 80 goes on to the searches, while 81 against 80 leaves all four results undefined.
    if (apx_undefined(pa) || check_.pr > pa) {
        for (int k : {rmin, rmax, rw, rws}) r(k) = kApxUndefined;
        unheld({{rmin, fmin}, {rmax, fmax}, {rw, fw}, {rws, fws}}, check_.pr, pa);
        return;
    }
    min_max_speeds(r(12), index(1, 1, 0), rmin, fmin, rmax, fmax);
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
    // The speed search above may have left the found maximum weight in the records; later steps
    // need the condition's weight again.
    a_.a.weight = c_.weight;
    // The weight search found no weight one unit holds at this power.
    if (flag(fw) && apx_undefined(r(rw))) {
        unheld({{rw, fw}, {rws, fws}}, check_.pr, r(power_result), ApxUnheldReason::no_weight);
    }
}

void ComputeCruise::start() {
    start_at(c_.cruisePoint);
    set(0, 33, [&] { return APX_altitude_table_a(a_.a.weight, a_.b, d_); });
    set(1, 35, [&] { return APX_altitude_table_b(a_.a.weight, a_.b, d_); });
    set(2, 36, [&] { return APX_altitude_table_c(a_.a.weight, a_.b, d_); });
}

void ComputeCruise::first_condition() {
    condition(1, c_.firstCondition, 29, 2);
    r(23) = c_.airspeed2;
    set(25, 5, [&] { return APX_tas(c_.airspeed2, q_); });
    a_.a.trueAirspeed = r(25);
    cap_result(31, 14, 1, 0);
    cap_result(33, 17, 1, 1);
    // Cruise powers are taken out of ground effect, so the height is set before any power required
    // is computed.
    a_.a.heightAboveGround = d_.oogeHeight;
    set(27, 8, [&] { return required_at_speed(); });
    set(28, 11, [&] { return APX_fuel_flow(a_, r(27), d_); });
    // Flags 18, 20 and 19 ask for the least-power speed itself and for the checked speeds of the
    // first and last conditions, which all start from result 12.
    if (flag(18) || flag(19) || flag(20)) {
        r(12) = APX_least_power_speed_all_units(q_, a_, d_);
    } else {
        r(12) = kApxUndefined;
    }
    check_ = APX_feasibility(r(12), q_, index(1, 1, 1), a_, d_);
    one_unit_speeds(r(12), 35, 20, 37, 24);
}

void ComputeCruise::middle_condition() {
    // Finishes the first condition, using the records, result 12 and check_ as first_condition
    // left them. It has to stay ahead of the call to condition below, which moves on to the middle
    // one.
    limit_speeds(15, 26, 17, 28, 19, 30, 21, 32, 31, 25);
    r(8) = (c_.firstCondition + c_.lastCondition) / 2.0;
    condition(2, r(8), 9, 0);
    r(4) = c_.airspeed;
    set(5, 3, [&] { return APX_tas(c_.airspeed, q_); });
    a_.a.trueAirspeed = r(5);
    cap_result(10, 12, 0, 0);
    if (flag(21)) {
        // With flag 18 set, result 12 already holds the speed found in first_condition; otherwise
        // it is searched now, as the climb rate is taken at that speed.
        if (!flag(18)) r(12) = least_power_speed();
        a_.a.trueAirspeed = APX_tas(r(12), q_);
        const double rate = APX_climb_rate_for(r(10), a_, d_);
        // A rate that is no number picks fit 2, as a failed comparison does.
        const int fit =
            !apx_undefined(rate) && !(rate < kFitClimbRate) ? kHighClimbFit : kLowClimbFit;
        r(13) = apx_undefined(a_.a.trueAirspeed) || apx_undefined(rate)
                    ? kApxUndefined
                    : APX_list2_poly1(fit, a_.a.trueAirspeed, d_);
    } else {
        r(13) = kApxUndefined;
    }
    // The climb step left the least-power speed and a climb rate of 500 in the records. Without
    // these resets the capped power and the power required below would belong to a climb at
    // another speed.
    a_.a.trueAirspeed = r(5);
    a_.a.climbRate = 0.0;
    a_.c.value = r(8);
    cap_result(11, 15, 0, 1);
    a_.a.heightAboveGround = d_.oogeHeight;
    set(6, 6, [&] { return required_at_speed(); });
    set(7, 9, [&] { return APX_fuel_flow(a_, r(6), d_); });
    set(12, 18, [&] { return least_power_speed(); });
    set(14, 22, [&] { return APX_range_speed_at_max_speed(index(0, 1, 1), q_, a_, d_); });
}

void ComputeCruise::last_condition() {
    condition(1, c_.lastCondition, 30, 1);
    r(24) = c_.airspeed3;
    // Without flag 4 the third airspeed is not reported, yet the capped powers below still need a
    // speed in the records: result 25 serves, or 0 if that is undefined.
    if (flag(4)) {
        r(26) = APX_tas(c_.airspeed3, q_);
        a_.a.trueAirspeed = r(26);
    } else {
        r(26) = kApxUndefined;
        a_.a.trueAirspeed = apx_undefined(r(25)) ? 0.0 : r(25);
    }
    cap_result(32, 13, 1, 0);
    cap_result(34, 16, 1, 1);
    // Replaces the first condition's outcome, so the two calls after it judge this condition.
    check_ = APX_feasibility(r(12), q_, index(1, 1, 1), a_, d_);
    one_unit_speeds(r(12), 36, 19, 38, 23);
    limit_speeds(16, 25, 18, 27, 20, 29, 22, 31, 32, 26);
}

void ComputeCruise::tail() {
    // Result 0 supplies the starting speed, so it must have been requested as well; an empty list
    // 2 has no first entry to cap with.
    if (!flag(34) || d_.list2.empty() || apx_undefined(r(0))) {
        r(3) = kApxUndefined;
        return;
    }
    a_.c.list1Index = 1;
    a_.a.trueAirspeed = r(0) / q_;
    all_units();
    double s = kApxUndefined;
    // Power available depends on speed, so the second pass repeats the search with the power at
    // the speed the first found. The lowest of three values counts: 110 available, a first entry
    // of 105 and the cap of 100 give 100.
    for (int pass = 0; pass < kTailPasses; ++pass) {
        double p = APX_power_available(1, a_, d_);
        if (p > d_.list2[0].value) p = d_.list2[0].value;
        if (p > kTailPowerCap) p = kTailPowerCap;
        s = APX_eas(APX_max_speed(p, a_, d_), q_);
        // Stopping here keeps s undefined, which then becomes result 3.
        if (apx_undefined(s)) break;
        a_.a.trueAirspeed = s / q_;
    }
    r(3) = s;
}

}  // namespace

void APX_compute_3158(ConditionBlock block, ApxResultBlock<kResultsCruise>& results,
                      ApxRequestFlags<kFlagsCruise> flags, ApxModelData& data,
                      std::vector<ApxUnheldResult>& unheld) {
    ComputeCruise(block, results, flags, data, unheld).run();
}

}  // namespace orvan
