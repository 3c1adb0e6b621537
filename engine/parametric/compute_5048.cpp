#include "parametric/argument_records.h"
#include "parametric/computation_steps.h"
#include "parametric/computations.h"
#include "parametric/power.h"
#include "parametric/polynomials.h"
#include "parametric/air_data.h"
#include "parametric/searches.h"

namespace orvan {

namespace {

constexpr double kNotRequestedFactor = 1.0;

class Compute5048 : ApxResultSteps<kResults5048, kFlags5048> {
  public:
    Compute5048(const ConditionBlock& block, ApxResultBlock<kResults5048>& r,
                const ApxRequestFlags<kFlags5048>& f, ApxModelData& data)
        : ApxResultSteps(r, f), c_(block), d_(data) {}

    void run();

  private:
    void at_point(const ApxPoint& point) {
        a_.a.weight = point.weight;
        a_.b.pressureAltitude = point.pressureAltitude;
        a_.b.temperature = point.temperature;
        q_ = APX_root_density_ratio(a_.b);
    }
    std::int8_t index(int set, int kind, int variant) const {
        return c_.configIndex[set][kind][variant];
    }
    void use_list1(std::int8_t i1) { a_.c.list1Index = i1; }
    double cap(std::int8_t i2) { return APX_capped_power(a_, i2, d_); }
    double required() { return APX_power_required(a_, d_); }
    double hover_weight(double p) { return APX_max_hover_weight(p, a_, d_); }
    bool unlimited() const { return flag(37); }
    void speed_checks(std::int8_t i2, int rf, int ff, int rc, int fc, int rmin, int fmin, int rmax,
                      int fmax);
    void first_condition();
    void middle_condition();
    void last_condition();
    void single_unit_copies();
    void tail();

    ConditionBlock c_;
    ApxModelData& d_;
    ApxArgs a_;
    double q_ = 1.0;
};

void Compute5048::speed_checks(std::int8_t i2, int rf, int ff, int rc, int fc, int rmin, int fmin,
                               int rmax, int fmax) {
    const double s = r(8);
    const ApxFeasibility check = APX_feasibility(s, q_, i2, a_, d_);
    r(rf) = check.flyable && flag(ff) ? s : kApxUndefined;
    r(rc) = check.flyable && flag(fc)
                ? APX_eas(APX_speed_search(1, check.pa, a_, 0.0, d_), q_)
                : kApxUndefined;
    if (!check.flyable) {
        r(rmin) = kApxUndefined;
        r(rmax) = kApxUndefined;
        return;
    }
    set(rmin, fmin, [&] { return APX_two_pass(APX_min_speed, s, q_, i2, a_, d_); });
    set(rmax, fmax, [&] { return APX_two_pass(APX_max_speed, s, q_, i2, a_, d_); });
}

void Compute5048::first_condition() {
    a_.a.trueAirspeed = 0.0;
    a_.c.unitCount = 1;
    a_.c.value = c_.firstCondition;
    r(34) = flag(2) ? APX_temperature_factor(a_.b.temperature, c_.firstCondition, d_)
                    : kNotRequestedFactor;
    use_list1(index(1, 0, 0));
    set(16, 5, [&] { return cap(index(1, 1, 0)); });
    use_list1(index(1, 0, 1));
    set(18, 8, [&] { return cap(index(1, 1, 1)); });
    a_.a.heightAboveGround = d_.oogeHeight;
    set(25, 23, [&] { return required(); });
    set(28, 11, [&] { return hover_weight(r(16)); });
    set(22, 17, [&] {
        return APX_power_at_allowed_weight(r(28), r(16), c_.maxWeight, unlimited(),
                                           ApxWeightCompare::at_most, a_, d_);
    });
    a_.a.weight = c_.takeoffPoint.weight;
    a_.a.heightAboveGround = d_.heightAboveGroundCopy;
    set(24, 26, [&] { return required(); });
    set(26, 14, [&] { return hover_weight(r(16)); });
    set(20, 20, [&] {
        return APX_required_at_allowed_weight(r(28), c_.maxWeight, unlimited(), a_, d_);
    });
    a_.a.weight = c_.takeoffPoint.weight;
    if (flag(27) || flag(28) || flag(29)) {
        at_point(c_.cruisePoint);
        a_.c.unitCount = static_cast<std::int8_t>(d_.unitCount > 1 ? 2 : 1);
        r(8) = APX_eas(APX_speed_search(0, 0.0, a_, 0.0, d_), q_);
        a_.c.unitCount = 1;
    } else {
        r(8) = kApxUndefined;
    }
    use_list1(index(1, 0, 0));
    speed_checks(index(1, 1, 0), 30, 29, 32, 32, 10, 34, 12, 36);
    at_point(c_.takeoffPoint);
}

void Compute5048::middle_condition() {
    r(14) = (c_.firstCondition + c_.lastCondition) / 2.0;
    a_.a.trueAirspeed = 0.0;
    a_.c.unitCount = 2;
    a_.c.value = r(14);
    r(15) = flag(0) ? APX_temperature_factor(a_.b.temperature, r(14), d_) : kNotRequestedFactor;
    use_list1(index(0, 0, 0));
    set(0, 3, [&] { return cap(index(0, 1, 0)); });
    use_list1(index(0, 0, 1));
    set(1, 6, [&] { return cap(index(0, 1, 1)); });
    a_.a.heightAboveGround = d_.oogeHeight;
    set(5, 21, [&] { return required(); });
    set(7, 9, [&] { return hover_weight(r(0)); });
    set(3, 15, [&] {
        return APX_power_at_allowed_weight(r(7), r(0), c_.maxWeight, unlimited(),
                                           ApxWeightCompare::less_than, a_, d_);
    });
    a_.a.weight = c_.takeoffPoint.weight;
    a_.a.heightAboveGround = d_.heightAboveGroundCopy;
    set(4, 24, [&] { return required(); });
    set(6, 12, [&] { return hover_weight(r(0)); });
    set(2, 18, [&] {
        return APX_required_at_allowed_weight(r(7), c_.maxWeight, unlimited(), a_, d_);
    });
    a_.a.weight = c_.takeoffPoint.weight;
    at_point(c_.cruisePoint);
    set(8, 27, [&] { return APX_eas(APX_speed_search(0, 0.0, a_, 0.0, d_), q_); });
    set(9, 30, [&] {
        const std::int8_t i2 = index(0, 1, 1);
        double pa = cap(i2);
        a_.a.trueAirspeed = APX_max_speed(pa, a_, d_);
        pa = cap(i2);
        a_.a.trueAirspeed = APX_max_speed(pa, a_, d_);
        if (apx_undefined(a_.a.trueAirspeed)) return kApxUndefined;
        pa = cap(i2);
        return APX_eas(APX_speed_search(1, pa, a_, 0.0, d_), q_);
    });
    at_point(c_.takeoffPoint);
    a_.a.trueAirspeed = 0.0;
    a_.c.unitCount = 1;
    a_.c.value = c_.lastCondition;
}

void Compute5048::last_condition() {
    r(35) = flag(1) ? APX_temperature_factor(a_.b.temperature, c_.lastCondition, d_)
                    : kNotRequestedFactor;
    use_list1(index(1, 0, 0));
    set(17, 4, [&] { return cap(index(1, 1, 0)); });
    use_list1(index(1, 0, 1));
    set(19, 7, [&] { return cap(index(1, 1, 1)); });
    a_.a.heightAboveGround = d_.oogeHeight;
    set(29, 10, [&] { return hover_weight(r(17)); });
    set(23, 16, [&] {
        return APX_power_at_allowed_weight(r(29), r(17), c_.maxWeight, unlimited(),
                                           ApxWeightCompare::less_than, a_, d_);
    });
    a_.a.weight = c_.takeoffPoint.weight;
    a_.a.heightAboveGround = d_.heightAboveGroundCopy;
    set(27, 13, [&] { return hover_weight(r(17)); });
    set(21, 19, [&] {
        return APX_required_at_allowed_weight(r(29), c_.maxWeight, unlimited(), a_, d_);
    });
    a_.a.weight = c_.takeoffPoint.weight;
    at_point(c_.cruisePoint);
    speed_checks(index(1, 1, 1), 31, 28, 33, 31, 11, 33, 13, 35);
}

// With one unit the middle condition is the first, and the last condition is
// not computed: its results are undefined rather than an earlier call's.
void Compute5048::single_unit_copies() {
    r(15) = r(34);
    r(0) = r(16);
    r(1) = r(18);
    r(5) = r(25);
    r(7) = r(28);
    r(3) = r(22);
    r(4) = r(24);
    r(6) = r(26);
    r(2) = r(20);
    r(8) = r(30);
    r(9) = r(32);
    for (int k : {14, 35, 17, 19, 29, 23, 27, 21, 31, 33, 11, 13}) r(k) = kApxUndefined;
}

void Compute5048::tail() {
    at_point(c_.takeoffPoint);
    if (c_.maxWeight != 0.0 && flag(37)) {
        a_.c.unitCount = static_cast<std::int8_t>(d_.unitCount & 0xFF);
        a_.a.trueAirspeed = 0.0;
        a_.a.weight = c_.maxWeight;
        r(36) = required();
    } else {
        r(36) = kApxUndefined;
    }
    r(37) = d_.polarCurves.curveCount >= 1 && flag(38)
                ? APX_polar_pick(c_.polarValue, c_.polarAngle, d_)
                : kApxUndefined;
}

void Compute5048::run() {
    APX_use_point(c_, c_.takeoffPoint);
    a_.a = APX_make_args_a(c_);
    a_.a.heightAboveGround = c_.heightAboveGround;
    a_.b = APX_make_args_b(c_);
    a_.c = APX_make_args_c(c_);
    a_.d = APX_make_args_d(c_);
    a_.e = APX_make_args_e(c_);
    q_ = APX_root_density_ratio(a_.b);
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

void APX_compute_5048(ConditionBlock block, ApxResultBlock<kResults5048>& results,
                      ApxRequestFlags<kFlags5048> flags, ApxModelData& data) {
    Compute5048(block, results, flags, data).run();
}

}  // namespace orvan
