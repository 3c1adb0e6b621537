// Steps the per-mode computations share: the root of the density ratio, the
// capped power available, the feasibility check at a least-power speed, the
// two-pass speed searches and the climb-rate interpolation. Each works on the
// computation's own records, as the computation's steps left them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "parametric/argument_records.h"
#include "parametric/condition_block.h"
#include "parametric/model_data.h"
#include "parametric/parametric_constants.h"

namespace orvan {

// Q: the root of the density ratio of the point the B record holds.
double APX_root_density_ratio(const ApxArgsB& b);

// Power available on side 1, lowered to the list-2 entry i2 when i2 is not
// negative and its value is less (a tie keeps the power); list2Index := i2.
// Undefined for a list-2 index the list does not have.
double APX_capped_power(ApxArgs& args, std::int8_t i2, ApxModelData& data);

// result := flag ? value() : undefined (or `otherwise`).
template <typename Compute>
double APX_requested(std::int16_t flag, Compute&& value, double otherwise = kApxUndefined) {
    return flag != 0 ? value() : otherwise;
}

// A speed (EAS) times or over Q, undefined in, undefined out.
double APX_eas(double true_airspeed, double q);
double APX_tas(double eas, double q);

// Power needed at the allowed weight: weight w (limited to max_weight unless
// `unlimited`), or power p when w passes the comparison.
enum class ApxWeightCompare { at_most, less_than };
double APX_power_at_allowed_weight(double w, double p, double max_weight, bool unlimited,
                                   ApxWeightCompare compare, ApxArgs& args, ApxModelData& data);
double APX_required_at_allowed_weight(double w, double max_weight, bool unlimited, ApxArgs& args,
                                      ApxModelData& data);

// A wanted result that one unit cannot give, and why: the power required
// (per cent) above the power available at the condition, or no weight at
// which the power available holds it; the two powers as the condition had
// them.
enum class ApxUnheldReason { power_short, no_weight };
struct ApxUnheldResult {
    int result = 0;
    ApxUnheldReason reason = ApxUnheldReason::power_short;
    double required = 0.0;
    double available = 0.0;
};

// What the power required and the airspeed of a mode by power setting are
// held against: the capped power available of the condition its units fly
// (per unit: every unit on the first selection of set 0, one unit on that of
// set 1), the never-exceed speed and the retreating blade's stall limit
// speed (EAS) at its point.
struct ApxCruiseLimits {
    double powerAvailable = kApxUndefined;
    double neverExceedSpeed = kApxUndefined;
    double stallLimitSpeed = kApxUndefined;
};

// The capped power available of the condition the records' units fly.
double APX_held_power_available(const ConditionBlock& c, ApxArgs args, ApxModelData& data);

// Whether the least-power speed s (EAS) can be flown with the capped power
// of list-2 index i2: pa and pr are left for the steps after it.
struct ApxFeasibility {
    bool flyable = false;
    double pa = 0.0;
    double pr = 0.0;
};
ApxFeasibility APX_feasibility(double s, double q, std::int8_t i2, ApxArgs& args,
                               ApxModelData& data);

// Two searches: the second sees the power at the speed the first found. f is
// the minimum- or maximum-speed search, power() the power at the speed the
// records hold. EAS in, EAS out.
using ApxSpeedLimit = double (*)(double, ApxArgs, ApxModelData&);
template <typename Power>
double APX_two_pass(ApxSpeedLimit f, double s, double q, ApxArgs& args, ApxModelData& data,
                    Power&& power) {
    args.a.trueAirspeed = s / q;
    double p = power();
    const double v = APX_eas(f(p, args, data), q);
    if (apx_undefined(v)) return kApxUndefined;
    args.a.trueAirspeed = v / q;
    p = power();
    return APX_eas(f(p, args, data), q);
}
// The same with the capped power available of list-2 index i2.
double APX_two_pass(ApxSpeedLimit f, double s, double q, std::int8_t i2, ApxArgs& args,
                    ApxModelData& data);

// The least-power speed (EAS) with every unit counted (two at the most);
// unitCount is 1 afterwards.
double APX_least_power_speed_all_units(double q, ApxArgs& args, ApxModelData& data);

// The 99 per cent range speed (EAS) within the capped power of list-2 index
// i2, at the maximum speed that power gives after two searches from the
// speed the records hold; the searched speeds are left in trueAirspeed.
double APX_range_speed_at_max_speed(std::int8_t i2, double q, ApxArgs& args, ApxModelData& data);

// The climb rate (ft/min) at which the power required would equal target,
// by a straight line through 0 and 500 ft/min; climbRate is left at 500.
double APX_climb_rate_for(double target, ApxArgs& args, ApxModelData& data);

// The results and request flags of a mode with a fixed result block: result
// k is written with what a step computes when its flag is set, and the
// undefined value when it is not.
template <std::size_t Results, std::size_t Flags>
class ApxResultSteps {
  public:
    ApxResultSteps(ApxResultBlock<Results>& results, const ApxRequestFlags<Flags>& flags)
        : results_(results), flags_(flags) {}

    bool flag(int k) const { return flags_[static_cast<std::size_t>(k)] != 0; }
    double& r(int k) { return results_[static_cast<std::size_t>(k)]; }
    template <typename Compute>
    void set(int result, int flag_index, Compute&& value) {
        r(result) = flag(flag_index) ? value() : kApxUndefined;
    }

  private:
    ApxResultBlock<Results>& results_;
    const ApxRequestFlags<Flags>& flags_;
};

// A configuration byte as an index into a list of count entries.
bool APX_index_in(std::int8_t index, std::size_t count);

}  // namespace orvan
