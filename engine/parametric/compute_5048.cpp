/*
 * Works out hover weights and powers at the takeoff point for up to three conditions, and speeds
 * at the cruise point. Each condition writes its capped powers into the result block, and hover
 * reads the variant-0 one back to find the weights it holds. The first and last conditions also
 * pass the least-power speed in result 8 through speed_checks, which searches minimum and maximum
 * speed only if that speed can be flown. All steps share one set of argument records, so the
 * point, airspeed, weight and height must be set again before a step that depends on them.
 */
#include "parametric/computations.h"
#include "parametric/condition_run.h"

namespace orvan {

namespace {

// The first condition takes the capped power at a hover weight equal to
// maxWeight; the middle and last conditions the power at maxWeight.
constexpr ApxWeightCompare kAtMost = ApxWeightCompare::at_most;
constexpr ApxWeightCompare kLessThan = ApxWeightCompare::less_than;

// One condition's hover results: the maximum hover weights for its variant-0
// capped power, and the powers at the weight maxWeight allows, at the height
// out of ground effect and at the model's height above ground.
struct HoverSlots {
    int power;  // the condition's variant-0 capped power
    ApxWeightCompare compare;
    ApxSlot ooge_required;
    ApxSlot ooge_weight;
    ApxSlot allowed_power;
    ApxSlot ground_required;
    ApxSlot ground_weight;
    ApxSlot allowed_required;
};

class Compute5048 : public ApxConditionRun<Compute5048, kResults5048, kFlags5048> {
  public:
    using ApxConditionRun::ApxConditionRun;

  private:
    friend ApxConditionRun;

    // Each pair joins a middle-condition result to the first-condition result of the same kind: 0
    // and 16 are the variant-0 capped powers, 5 and 25 the powers required out of ground effect.
    // Renumbering a slot below means changing its pair too.
    static constexpr ApxResultCopy kSingleUnitCopies[] = {{15, 34}, {0, 16}, {1, 18}, {5, 25},
                                                          {7, 28},  {3, 22}, {4, 24}, {6, 26},
                                                          {2, 20},  {8, 30}, {9, 32}};
    // These are the midpoint in result 14 and the results that last_condition writes.
    static constexpr int kNotComputed[] = {14, 35, 17, 19, 29, 23, 27, 21, 31, 33, 11, 13};

    bool unlimited() const { return flag(37); }
    void hover(const HoverSlots& h);
    void speed_checks(std::int8_t i2, int rf, int ff, int rc, int fc, int rmin, int fmin, int rmax,
                      int fmax);
    void start();
    void first_condition();
    void middle_condition();
    void last_condition();
    void tail();
};

// The capped power must already be in result h.power. The weight out of ground effect comes before
// both allowed-weight results, which read it and are undefined when it is.
void Compute5048::hover(const HoverSlots& h) {
    a_.a.heightAboveGround = d_.oogeHeight;
    set_slot(h.ooge_required, [&] { return required(); });
    set_slot(h.ooge_weight, [&] { return hover_weight(r(h.power)); });
    set_slot(h.allowed_power, [&] {
        return APX_power_at_allowed_weight(r(h.ooge_weight.result), r(h.power), c_.maxWeight,
                                           unlimited(), h.compare, a_, d_);
    });
    // The allowed-power step may have left maxWeight in the records; without this the ground
    // results would be computed for the wrong weight.
    a_.a.weight = c_.takeoffPoint.weight;
    a_.a.heightAboveGround = d_.heightAboveGroundCopy;
    set_slot(h.ground_required, [&] { return required(); });
    set_slot(h.ground_weight, [&] { return hover_weight(r(h.power)); });
    set_slot(h.allowed_required, [&] {
        return APX_required_at_allowed_weight(r(h.ooge_weight.result), c_.maxWeight, unlimited(),
                                              a_, d_);
    });
    a_.a.weight = c_.takeoffPoint.weight;
}

void Compute5048::speed_checks(std::int8_t i2, int rf, int ff, int rc, int fc, int rmin, int fmin,
                               int rmax, int fmax) {
    const double s = r(8);
    const ApxFeasibility check = APX_feasibility(s, q_, i2, a_, d_);
    flyable_speeds(check, s, rf, ff, rc, fc);
    if (!check.flyable) {
        r(rmin) = kApxUndefined;
        r(rmax) = kApxUndefined;
        return;
    }
    min_max_speeds(s, i2, rmin, fmin, rmax, fmax);
}

void Compute5048::start() {
    start_at(c_.takeoffPoint);
    a_.a.heightAboveGround = c_.heightAboveGround;
}

void Compute5048::first_condition() {
    a_.a.trueAirspeed = 0.0;
    condition(1, c_.firstCondition, 34, 2);
    cap_result(16, 5, 1, 0);
    cap_result(18, 8, 1, 1);
    hover({16, kAtMost, {25, 23}, {28, 11}, {22, 17}, {24, 26}, {26, 14}, {20, 20}});
    // Three outputs rest on this speed: result 8 itself (flag 27) and the checked speeds of the
    // last and first conditions (flags 28 and 29). The search is skipped when none is wanted.
    if (flag(27) || flag(28) || flag(29)) {
        at_point(c_.cruisePoint);
        r(8) = APX_least_power_speed_all_units(q_, a_, d_);
    } else {
        r(8) = kApxUndefined;
    }
    // APX_capped_power sets only the list-2 index, so the list-1 selection has to be in place
    // before the checks.
    a_.c.list1Index = index(1, 0, 0);
    speed_checks(index(1, 1, 0), 30, 29, 32, 32, 10, 34, 12, 36);
    at_point(c_.takeoffPoint);
}

void Compute5048::middle_condition() {
    r(14) = (c_.firstCondition + c_.lastCondition) / 2.0;
    a_.a.trueAirspeed = 0.0;
    condition(2, r(14), 15, 0);
    cap_result(0, 3, 0, 0);
    cap_result(1, 6, 0, 1);
    hover({0, kLessThan, {5, 21}, {7, 9}, {3, 15}, {4, 24}, {6, 12}, {2, 18}});
    at_point(c_.cruisePoint);
    set(8, 27, [&] { return least_power_speed(); });
    set(9, 30, [&] { return APX_range_speed_at_max_speed(index(0, 1, 1), q_, a_, d_); });
}

void Compute5048::last_condition() {
    at_point(c_.takeoffPoint);
    a_.a.trueAirspeed = 0.0;
    condition(1, c_.lastCondition, 35, 1);
    cap_result(17, 4, 1, 0);
    cap_result(19, 7, 1, 1);
    // The empty slots are the two powers required at the takeoff weight, which this condition does
    // not report.
    hover({17, kLessThan, {}, {29, 10}, {23, 16}, {}, {27, 13}, {21, 19}});
    at_point(c_.cruisePoint);
    speed_checks(index(1, 1, 1), 31, 28, 33, 31, 11, 33, 13, 35);
}

void Compute5048::tail() {
    at_point(c_.takeoffPoint);
    // Flag 37 also lifts the weight limit in hover, so this result accompanies the unlimited
    // figures. A maxWeight of 0 counts as none given.
    if (c_.maxWeight != 0.0 && flag(37)) {
        all_units();
        a_.a.trueAirspeed = 0.0;
        a_.a.weight = c_.maxWeight;
        r(36) = required();
    } else {
        r(36) = kApxUndefined;
    }
    polar_pick(37, 38);
}

}  // namespace

void APX_compute_5048(ConditionBlock block, ApxResultBlock<kResults5048>& results,
                      ApxRequestFlags<kFlags5048> flags, ApxModelData& data) {
    Compute5048(block, results, flags, data).run();
}

}  // namespace orvan
