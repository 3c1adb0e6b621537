// The run the computations with a fixed result block share: the records built
// at the mode's point, the first condition (one unit counted); then, with more
// than one unit, the middle (two units) and the last condition (one unit), or
// with one unit the middle results copied from the first and the last ones
// undefined rather than an earlier call's; then the tail. A computation
// derives from ApxConditionRun<Itself, ...> and supplies start(),
// first_condition(), middle_condition(), last_condition(), tail() and the
// tables kSingleUnitCopies (middle result, first-condition result) and
// kNotComputed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "parametric/air_data.h"
#include "parametric/argument_records.h"
#include "parametric/computation_steps.h"
#include "parametric/condition_block.h"
#include "parametric/model_data.h"
#include "parametric/polynomials.h"
#include "parametric/power.h"
#include "parametric/searches.h"

namespace orvan {

struct ApxResultCopy {
    int to;
    int from;
};

// A result and the flag that asks for it; an empty slot where a condition
// has no such result.
struct ApxSlot {
    static constexpr int kNone = -1;
    int result = kNone;
    int flag = kNone;
};

template <typename Derived, std::size_t Results, std::size_t Flags>
class ApxConditionRun : protected ApxResultSteps<Results, Flags> {
  public:
    ApxConditionRun(const ConditionBlock& block, ApxResultBlock<Results>& results,
                    const ApxRequestFlags<Flags>& flags, ApxModelData& data)
        : ApxResultSteps<Results, Flags>(results, flags), c_(block), d_(data) {}

    void run() {
        Derived& self = static_cast<Derived&>(*this);
        self.start();
        self.first_condition();
        if (d_.unitCount <= 1) {
            for (const ApxResultCopy copy : Derived::kSingleUnitCopies) {
                this->r(copy.to) = this->r(copy.from);
            }
            for (const int k : Derived::kNotComputed) this->r(k) = kApxUndefined;
        } else {
            self.middle_condition();
            self.last_condition();
        }
        self.tail();
    }

  protected:
    static constexpr double kNotRequestedFactor = 1.0;

    // The records built at the point, and Q for it.
    void start_at(const ApxPoint& point) {
        a_ = APX_make_args_at(c_, point);
        q_ = APX_root_density_ratio(a_.b);
    }
    // The point's weight, pressure altitude and temperature into the records.
    void at_point(const ApxPoint& point) {
        a_.a.weight = point.weight;
        a_.b.pressureAltitude = point.pressureAltitude;
        a_.b.temperature = point.temperature;
        q_ = APX_root_density_ratio(a_.b);
    }
    // Into a condition: the units counted, the condition value v and its
    // temperature factor.
    void condition(int units, double v, int factor_result, int factor_flag) {
        a_.c.unitCount = static_cast<std::int8_t>(units);
        a_.c.value = v;
        factor(factor_result, factor_flag, v);
    }
    std::int8_t index(int set, int kind, int variant) const {
        return c_.configIndex[set][kind][variant];
    }
    // The temperature factor for the condition value v, 1.0 when not wanted.
    void factor(int result, int flag_index, double v) {
        this->r(result) = this->flag(flag_index) ? APX_temperature_factor(a_.b.temperature, v, d_)
                                                 : kNotRequestedFactor;
    }
    template <typename Compute>
    void set_slot(ApxSlot slot, Compute&& value) {
        if (slot.result != ApxSlot::kNone) this->set(slot.result, slot.flag, value);
    }
    double cap(std::int8_t i2) { return APX_capped_power(a_, i2, d_); }
    // CAP(set, variant): the configured list-1 entry, capped by the list-2 one.
    double cap_at(int set, int variant) {
        a_.c.list1Index = index(set, 0, variant);
        return cap(index(set, 1, variant));
    }
    // The list-1 index is set whether or not the result is wanted.
    void cap_result(int result, int flag_index, int set, int variant) {
        a_.c.list1Index = index(set, 0, variant);
        this->set(result, flag_index, [&] { return cap(index(set, 1, variant)); });
    }
    double required() { return APX_power_required(a_, d_); }
    double hover_weight(double p) { return APX_max_hover_weight(p, a_, d_); }
    double least_power_speed() { return APX_eas(APX_speed_search(0, 0.0, a_, 0.0, d_), q_); }
    // The least-power speed s when it can be flown, and the 99 per cent range
    // speed within the check's power.
    void flyable_speeds(const ApxFeasibility& check, double s, int rf, int ff, int rc, int fc) {
        this->r(rf) = check.flyable && this->flag(ff) ? s : kApxUndefined;
        this->r(rc) = check.flyable && this->flag(fc)
                          ? APX_eas(APX_speed_search(1, check.pa, a_, 0.0, d_), q_)
                          : kApxUndefined;
    }
    // The minimum and maximum speeds (EAS), two searches each from the
    // least-power speed s with the capped power of list-2 index i2.
    void min_max_speeds(double s, std::int8_t i2, int rmin, int fmin, int rmax, int fmax) {
        this->set(rmin, fmin, [&] { return APX_two_pass(APX_min_speed, s, q_, i2, a_, d_); });
        this->set(rmax, fmax, [&] { return APX_two_pass(APX_max_speed, s, q_, i2, a_, d_); });
    }
    void all_units() { a_.c.unitCount = static_cast<std::int8_t>(d_.unitCount & 0xFF); }
    void polar_pick(int result, int flag_index) {
        this->r(result) = d_.polarCurves.curveCount >= 1 && this->flag(flag_index)
                              ? APX_polar_pick(c_.polarValue, c_.polarAngle, d_)
                              : kApxUndefined;
    }

    ConditionBlock c_;
    ApxModelData& d_;
    ApxArgs a_;
    double q_ = 1.0;
};

}  // namespace orvan
