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

}  // namespace

void APX_compute_6007(ConditionBlock c, ApxResultBlock<kResults6007>& results,
                      ApxRequestFlags<kFlags6007> flags, ApxModelData& d) {
    const auto flag = [&](int k) { return flags[static_cast<std::size_t>(k)] != 0; };
    const auto r = [&](int k) -> double& { return results[static_cast<std::size_t>(k)]; };
    const auto set = [&](int result, int flag_index, auto&& value) {
        r(result) = flag(flag_index) ? value() : kApxUndefined;
    };
    APX_use_point(c, c.landingPoint);
    ApxArgs a;
    a.a = APX_make_args_a(c);
    a.a.heightAboveGround = c.heightAboveGround;
    a.b = APX_make_args_b(c);
    a.c = APX_make_args_c(c);
    a.d = APX_make_args_d(c);
    a.e = APX_make_args_e(c);
    const auto required = [&] { return APX_power_required(a, d); };
    const auto hover_weight = [&](double p) { return APX_max_hover_weight(p, a, d); };

    a.a.trueAirspeed = 0.0;
    a.c.unitCount = 1;
    a.c.value = c.firstCondition;
    r(15) = flag(2) ? APX_temperature_factor(a.b.temperature, c.firstCondition, d)
                    : kNotRequestedFactor;
    a.c.list1Index = c.configIndex[1][0][0];
    set(11, 5, [&] { return APX_capped_power(a, c.configIndex[1][1][0], d); });
    a.a.heightAboveGround = d.heightAboveGroundCopy;
    set(13, 17, required);
    set(7, 11, [&] { return hover_weight(r(11)); });
    a.a.heightAboveGround = d.oogeHeight;
    set(14, 14, required);
    set(9, 8, [&] { return hover_weight(r(11)); });

    if (d.unitCount <= 1) {
        // One unit: the middle condition is the first; the last is not
        // computed, so its results are undefined rather than an earlier call's.
        r(6) = r(15);
        r(2) = r(11);
        r(4) = r(14);
        r(1) = r(9);
        r(3) = r(13);
        r(0) = r(7);
        for (int k : {5, 16, 12, 8, 10}) r(k) = kApxUndefined;
    } else {
        r(5) = (c.firstCondition + c.lastCondition) / 2.0;
        a.c.unitCount = 2;
        a.c.value = r(5);
        r(6) = flag(0) ? APX_temperature_factor(a.b.temperature, r(5), d) : kNotRequestedFactor;
        a.c.list1Index = c.configIndex[0][0][0];
        set(2, 3, [&] { return APX_capped_power(a, c.configIndex[0][1][0], d); });
        a.a.heightAboveGround = d.heightAboveGroundCopy;
        set(3, 15, required);
        set(0, 9, [&] { return hover_weight(r(2)); });
        a.a.heightAboveGround = d.oogeHeight;
        set(4, 12, required);
        set(1, 6, [&] { return hover_weight(r(2)); });
        a.c.unitCount = 1;
        a.c.value = c.lastCondition;
        r(16) = flag(1) ? APX_temperature_factor(a.b.temperature, c.lastCondition, d)
                        : kNotRequestedFactor;
        a.c.list1Index = c.configIndex[1][0][0];
        set(12, 4, [&] { return APX_capped_power(a, c.configIndex[1][1][0], d); });
        a.a.heightAboveGround = d.heightAboveGroundCopy;
        set(8, 10, [&] { return hover_weight(r(12)); });
        a.a.heightAboveGround = d.oogeHeight;
        set(10, 7, [&] { return hover_weight(r(12)); });
    }
    r(17) = d.polarCurves.curveCount >= 1 && flag(18)
                ? APX_polar_pick(c.polarValue, c.polarAngle, d)
                : kApxUndefined;
}

}  // namespace orvan
