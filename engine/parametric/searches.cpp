/*
 * Inverts the rotorcraft's power model: from a given power it finds a speed or weight, and from
 * fuel flow the altitude of best range. Where it can, a search first reduces a three-variable
 * series to a polynomial in one variable, so that a step costs one short evaluation, and then
 * walks along that variable with shrinking steps. The maximum-speed search starts at the
 * least-power speed, and the speed search asks the maximum-speed search for its cap; a power of 0
 * breaks that circle. Arguments arrive by value and may be altered freely, but the model data is
 * shared: the searches count evaluations in it and set up its lifting surfaces and tip speed.
 */
#include "parametric/searches.h"

#include <array>
#include <cmath>

#include "parametric/air_data.h"
#include "parametric/parametric_constants.h"
#include "parametric/polynomials.h"
#include "parametric/power.h"

namespace orvan {

namespace {

constexpr double kTenKnots = 10.0;
// Also what ends the mutual calls: a speed search without power takes this cap and does not ask
// APX_max_speed.
constexpr double kNoSpeedCap = 500.0;       // kt, when no power is given
constexpr double kRangeFraction = 0.99;     // of the best range merit
constexpr double kHoverWeightStep = 1000.0;  // lb
constexpr double kWeightStepDivisor = 100.0;
constexpr double kAltitudeStep = 1000.0;      // ft
constexpr double kLapsePerThousandFeet = -2.0;  // deg C
constexpr int kMaxAltitudeSteps = 60;         // per walk: 60 000 ft at the first step
constexpr int kSpeedPasses = 3;
// For the hover search this means steps of 1000, 100, 10 and 1 lb; the forward search starts at a
// hundredth of the given weight instead.
constexpr int kWeightPasses = 4;
// Steps of 1000, 100, 10 and 1 ft.
constexpr int kAltitudePasses = 4;

using Reduced = std::array<double, kMaxReducedDegree + 2>;

// Counts the steps of one search and says when the bound is met.
class Walk {
  public:
    // Counts before comparing, so the first kMaxWalkSteps calls give false. A search keeps one
    // Walk for all its passes, so the bound covers their sum and not each pass alone.
    bool over() { return ++steps_ > kMaxWalkSteps; }

  private:
    int steps_ = 0;
};

// The first variable of the rotor series before its division by scale1. Rotor speed is referred by
// the square root of the temperature ratio, so cold air raises it.
double referred_rotor_speed(const ApxArgs& args) {
    return args.a.rotorSpeed / std::sqrt(APX_rotor_temperature_ratio(args.b.temperature));
}

// The advance ratio is speed over tip speed. With a tip speed of 700 ft/s and 1.688 ft/s per knot
// the factor is about 415, so a ratio of 0.3 is about 124 kt.
double knots_per_advance_ratio(const ApxModelData& data) {
    return data.tipSpeed / kApxFeetPerSecondPerKnot;
}

// The power whose coefficient equals the series' factor.
double power_unit(const PolyFit3D& s, const ApxArgs& args, const ApxModelData& data) {
    // Relies on the coefficient being proportional to power: the factor over the coefficient of
    // one unit of power. An increment divided by this can be added to the bare polynomial before
    // the factor is applied.
    return s.factor / APX_power_coefficient(1.0, args.b, data);
}

// The forward series reduced to one variable, with the drag area and the
// increment of a search: its power per step is one polynomial in m (or c).
struct ForwardPower {
    // Coefficients of the kept variable, lowest degree first as APX_partial leaves them for the
    // evaluation.
    Reduced r{};
    double u = 0.0;
    // Increments in multiples of u, not in power.
    double i = 0.0;
    double f = 0.0;
    // Number of units. The power from at() is for all of them, so callers that compare with one
    // unit's power divide by n.
    double n = 0.0;
    double h = 0.0;
    double t = 0.0;
    double rho = 0.0;  // the air density at h and t, worked out once per search
    // Stays false when the series cannot be reduced or the increments are undefined; callers must
    // test it before they evaluate.
    bool ready = false;

    // Must run before at() or at_b(), which read rho. Altitude and temperature therefore stay
    // fixed for the whole life of the object.
    void at_point(const ApxArgsB& b) {
        h = b.pressureAltitude;
        t = b.temperature;
        rho = APX_density(h, t);
    }
    // For a walk over speed: r was reduced with the thrust coefficient held.
    double at(double m, ApxModelData& data) const {
        ++data.searchEvaluations;
        return APX_forward_power_in(rho, m, f, r.data(), u, i, data);
    }
    // For a walk over weight: r was reduced over c, and m is passed separately because the drag
    // still depends on the speed.
    double at_b(double m, double c, ApxModelData& data) const {
        ++data.searchEvaluations;
        return APX_forward_power_in_b(rho, m, c, f, r.data(), u, i, data);
    }
};

// Drag area and increment of the speed-of-least-power search.
ForwardPower speed_search_power(const ApxArgs& args, ApxModelData& data) {
    ForwardPower p;
    const PolyFit3D& s = data.forwardPoly;
    p.at_point(args.b);
    p.n = static_cast<double>(args.c.unitCount);
    p.u = power_unit(s, args, data);
    const double c = APX_thrust_coefficient(args.a.weight, args.b, data) / s.scale3;
    // Rotor speed and thrust are held and the second variable, the scaled advance ratio, is kept.
    // A failed reduction returns an object that is not ready.
    if (!APX_partial(s, ApxKept::second, referred_rotor_speed(args) / s.scale1, c, p.r.data(),
                     p.r.size())) {
        return p;
    }
    // Uses the airframe's own drag area, whereas limit_search_power takes the total from the
    // surface calculation.
    p.f = data.airframeDragArea - data.dragAreaAllowance + args.a.dragArea;
    const double increments = APX_sum_increments(0, args, data);
    if (apx_undefined(increments)) return p;
    p.i = increments / p.u;
    p.ready = true;
    return p;
}

// Drag area (with the lifting surfaces) and converted increment of the
// maximum- and minimum-speed and weight searches; r reduced over m or c.
ForwardPower limit_search_power(const ApxArgs& args, ApxKept kept, double fixed,
                                ApxModelData& data) {
    // The meaning of fixed follows kept: with the second variable kept it is the scaled thrust
    // coefficient, with the third kept it is the scaled advance ratio.
    ForwardPower p;
    const PolyFit3D& s = data.forwardPoly;
    p.at_point(args.b);
    p.n = static_cast<double>(args.c.unitCount);
    p.u = power_unit(s, args, data);
    if (!APX_partial(s, kept, referred_rotor_speed(args) / s.scale1, fixed, p.r.data(),
                     p.r.size())) {
        return p;
    }
    // Has to come before the next statement, which reads the total drag area this call works out.
    APX_surfaces_setup(data);
    p.f = args.a.dragArea + data.surfaceWork.totalDragArea - data.dragAreaAllowance;
    const double increments = APX_sum_increments(0, args, data);
    if (apx_undefined(increments)) return p;
    // The same conversion as rotor_side, then divided by u, so that the increments match targets
    // that went through rotor_side.
    p.i = (increments * data.transmissionEfficiency - data.accessoryPower) / p.u;
    p.ready = true;
    return p;
}

// Holds the thrust coefficient of the given weight and keeps speed as the variable; shared by the
// maximum- and minimum-speed searches.
ForwardPower speed_limit_power(const ApxArgs& args, ApxModelData& data) {
    const double c = APX_thrust_coefficient(args.a.weight, args.b, data) / data.forwardPoly.scale3;
    return limit_search_power(args, ApxKept::second, c, data);
}

// Takes a power to the side of the transmission where the rotor series works. With an efficiency
// of 0.95 and 20 of accessory power, 1000 becomes 950 - 20 = 930.
double rotor_side(double power, const ApxModelData& data) {
    return power * data.transmissionEfficiency - data.accessoryPower;
}

// m is the advance ratio divided by scale2, so scale2 is multiplied back before the change to
// knots.
double speed_of(double m, const ApxModelData& data) {
    return m * data.forwardPoly.scale2 * knots_per_advance_ratio(data);
}

// The inverse of speed_of at 10 kt: feeding the result to speed_of gives 10 again.
double ten_knot_step(const ApxModelData& data) {
    return kTenKnots * kApxFeetPerSecondPerKnot / data.tipSpeed / data.forwardPoly.scale2;
}

// The range merit of the speed search at m.
struct Merit {
    // Held by reference, so the ForwardPower must outlive the Merit.
    const ForwardPower& power;
    std::int8_t criterion;
    double w;
    // The fuel-flow series as a polynomial in power at the search's altitude and temperature;
    // filled only for criterion 1 with fuel-flow type 0.
    Reduced g{};
    bool referred_flow = false;

    // For least power the m in fuel cancels the m in the numerator, w being 0. With m = 0.2, 500
    // per unit and a scale of 1, fuel is 100 and the merit 0.002, which is 1/500.
    double at(double m, const ApxArgs& args, ApxModelData& data) const {
        const double pm = power.at(m, data);
        const PolyFit3D& flow = data.fuelFlowPoly;
        double fuel = 0.0;
        if (criterion == 1 && referred_flow) {
            // A referred fuel-flow model has no fuel-flow series to reduce.
            fuel = APX_fuel_flow_referred(args.c.unitCount, power.h, power.t, pm / power.n, 1.0,
                                          data);
        } else if (criterion == 1) {
            const double p = pm / (power.n * flow.scale3);
            fuel = APX_poly1(p, flow.degree3, g.data()) * flow.factor * power.n;
        } else {
            // Least power: the merit is the reciprocal of the power whatever
            // the fuel-flow series' scale.
            const double scale = flow.scale3 != 0.0 ? flow.scale3 : 1.0;
            fuel = m * (pm / (power.n * scale));
        }
        return (m - w) / fuel;
    }
};

// The weight walks: down by d while the power exceeds the target, then
// passes up by d while the target exceeds it, backing off two steps and
// dividing the step by ten between passes; half a step back at the end.
// A walk that reaches no thrust at all has found no weight the power holds
// (the power needed without lift, for the speed and drag, already passes
// it): undefined, never a weight of 0 or less.
template <typename Power>
double weight_walk(Power&& power, double x, double d, double target) {
    // One count for the way down and all passes up. As an example, take a crossing at 12345.5, a
    // start at 10000 and a step of 1000. The passes stop at 13000, 12400, 12350 and 12346,
    // restarting from 11000, 12200 and 12330, and the half step gives 12345.5.
    Walk walk;
    while (power(x) > target) {
        if (walk.over()) return kApxUndefined;
        x = x - d;
        if (x <= 0.0) return kApxUndefined;
    }
    for (int pass = 0; pass < kWeightPasses; ++pass) {
        while (target > power(x)) {
            if (walk.over()) return kApxUndefined;
            x = x + d;
        }
        if (pass == kWeightPasses - 1) break;
        // The crossing lies within the last step, so one step back would do for a smooth curve;
        // the second leaves a margin below it.
        x = x - 2.0 * d;
        d = d / 10.0;
    }
    // The last step went from below the target to it or past it, so the middle of that step is at
    // most half a step out.
    return x - d / 2.0;
}

}  // namespace

double APX_speed_search(std::int8_t k, double power, ApxArgs args, double wind,
                        ApxModelData& data) {
    if (apx_undefined(power)) return kApxUndefined;
    // A power of 0 or less means no cap was asked for.
    const double vmax = power > 0.0 ? APX_max_speed(power, args, data) : kNoSpeedCap;
    if (apx_undefined(vmax)) return kApxUndefined;
    const ForwardPower fp = speed_search_power(args, data);
    if (!fp.ready || fp.n == 0.0) return kApxUndefined;
    // Wind counts only for range; for least power it is zero, so that m cancels in the merit.
    Merit merit{fp, k, k == 0 ? 0.0 : wind / knots_per_advance_ratio(data)};
    if (k == 1) {
        // Altitude and temperature do not change during the walk, so the series is reduced once
        // here to a polynomial in power.
        if (data.fuelFlowType == 0) {
            const PolyFit3D& flow = data.fuelFlowPoly;
            if (!APX_flow_partial(flow, args.b.pressureAltitude / flow.scale1,
                                  args.b.temperature / flow.scale2, merit.g.data(),
                                  merit.g.size())) {
                return kApxUndefined;
            }
        } else if (data.fuelFlowType == 1) {
            merit.referred_flow = true;
        } else {
            return kApxUndefined;
        }
    }
    const auto q = [&](double m) { return merit.at(m, args, data); };
    // The forward series is used from the advance-ratio threshold upward, so the walk starts there
    // and is held there after backing off.
    const double floor = data.muThreshold / data.forwardPoly.scale2;
    double d = ten_knot_step(data);
    double m = floor;
    double q0 = q(m);
    m = m + d;
    double q1 = q(m);
    Walk walk;
    for (int pass = 0; pass < kSpeedPasses; ++pass) {
        // Climbs while the last step raised the merit. With a peak at 73 kt and a floor of 40, the
        // passes stop at 80, 74 and 73.1, restarting from 60 and 72, and the half step gives
        // 73.05.
        while (q1 - q0 > 0.0) {
            if (walk.over()) return kApxUndefined;
            m = m + d;
            q0 = q1;
            q1 = q(m);
        }
        if (pass == kSpeedPasses - 1) break;
        // The merit fell between the last two points, so the peak may lie in either of the last
        // two intervals; one step back could start beyond it.
        m = m - 2.0 * d;
        if (m < floor) m = floor;
        d = d / 10.0;
        // Both merits belong to the old points once m has moved, so they are worked out afresh
        // before the next comparison.
        q0 = q(m);
        m = m + d;
        q1 = q(m);
    }
    m = m - d / 2.0;
    if (k == 1) {
        const double best = m;
        double qm = q(m);
        const double target = kRangeFraction * qm;
        for (int pass = 0; pass < kSpeedPasses; ++pass) {
            // Walks on past the peak to the fast side, where the merit has dropped to the target.
            // The step carries over from the first walk, so these passes use 0.1, 0.01 and 0.001
            // kt, and the step count carries over too.
            while (qm - target > 0.0) {
                if (walk.over()) return kApxUndefined;
                m = m + d;
                qm = q(m);
            }
            if (pass == kSpeedPasses - 1) break;
            m = m - 2.0 * d;
            // Keeps the walk on the fast side of the peak, since the same merit also occurs on the
            // slow side.
            if (m < best) m = best;
            if (m < floor) m = floor;
            d = d / 10.0;
            qm = q(m);
        }
    }
    if (m < floor) m = floor;
    double v = speed_of(m, data);
    if (v > vmax) v = vmax;
    return v;
}

double APX_max_speed(double power, ApxArgs args, ApxModelData& data) {
    if (apx_undefined(power)) return kApxUndefined;
    const double target = rotor_side(power, data);
    // Starting at the least-power speed puts the walk on the branch where power rises with speed,
    // so the crossing it meets is the upper one. The 0.0 keeps the speed search from calling back
    // here.
    const double v0 = APX_speed_search(0, 0.0, args, 0.0, data);
    if (apx_undefined(v0)) return kApxUndefined;
    const ForwardPower fp = speed_limit_power(args, data);
    if (!fp.ready || fp.n == 0.0) return kApxUndefined;
    const auto pw = [&](double m) { return fp.at(m, data) / fp.n; };
    double m = v0 / knots_per_advance_ratio(data) / data.forwardPoly.scale2;
    double d = ten_knot_step(data);
    Walk walk;
    for (int pass = 0; pass < kSpeedPasses; ++pass) {
        double pa = pw(m);
        m = m + d;
        double pb = pw(m);
        // The start is only near the minimum, so any remaining fall is passed first; otherwise the
        // next loop would stop at once.
        while (pb - pa < 0.0) {
            if (walk.over()) return kApxUndefined;
            m = m + d;
            pa = pb;
            pb = pw(m);
        }
        // Stops at the target, or where the power no longer rises.
        while (target > pb && pb > pa) {
            if (walk.over()) return kApxUndefined;
            m = m + d;
            pa = pb;
            pb = pw(m);
        }
        if (pass == kSpeedPasses - 1) break;
        m = m - d;
        // If the last step went down, the top may lie one interval earlier, so a second step back
        // is needed to restart before it.
        if (pb < pa) m = m - d;
        d = d / 10.0;
    }
    m = m - d / 2.0;
    return speed_of(m, data);
}

// Tries three regions in turn: hover, then speeds at or above the threshold by the forward series,
// then speeds below it by a cubic blend. The last two walk downward, because on the slow side the
// power needed grows as speed falls.
double APX_min_speed(double power, ApxArgs args, ApxModelData& data) {
    if (apx_undefined(power)) return kApxUndefined;
    const double target = rotor_side(power, data);
    const double c1 = APX_power_coefficient(1.0, args.b, data);
    const double target_coefficient = target * c1;
    ApxArgs hover = args;
    hover.a.trueAirspeed = 0.0;
    // Out of ground effect, so that nearness to the ground cannot make a hover look affordable.
    hover.a.heightAboveGround = data.oogeHeight;
    const double required = APX_power_required(hover, data);
    if (apx_undefined(required)) return kApxUndefined;
    if (rotor_side(required, data) < target) return 0.0;

    const ForwardPower fp = speed_limit_power(args, data);
    if (!fp.ready || fp.n == 0.0) return kApxUndefined;
    const auto pw = [&](double m) { return fp.at(m, data) / fp.n; };
    const double floor = data.muThreshold / data.forwardPoly.scale2;
    Walk walk;
    // Too little power at the threshold but enough at the least-power speed puts the crossing
    // between the two.
    if (pw(floor) > target) {
        // The least speed lies at or above the threshold.
        const double v0 = APX_speed_search(0, 0.0, args, 0.0, data);
        if (apx_undefined(v0)) return kApxUndefined;
        double m = v0 / knots_per_advance_ratio(data) / data.forwardPoly.scale2;
        double d = ten_knot_step(data);
        double pm = pw(m);
        while (target - pm > 0.0) {
            if (walk.over()) return kApxUndefined;
            m = m - d;
            pm = pw(m);
        }
        // Returns to the side where the power suffices, so that the next pass crosses the target
        // again from above.
        m = m + d;
        pm = pw(m);
        for (int pass = 0; pass < kSpeedPasses; ++pass) {
            while (target - pm > 0.0) {
                if (walk.over()) return kApxUndefined;
                m = m - d;
                pm = pw(m);
            }
            if (pass == kSpeedPasses - 1) break;
            m = m + d;
            d = d / 10.0;
            m = m - d;
            pm = pw(m);
        }
        // The crossing lies between m and m + d, so the half step goes up here, unlike in the
        // maximum-speed search.
        m = m + d / 2.0;
        return speed_of(m, data);
    }

    // Below the threshold: the low-speed blend, in power-coefficient units.
    const double increments = APX_sum_increments(0, args, data);
    if (apx_undefined(increments)) return kApxUndefined;
    const double ic = rotor_side(increments, data) * c1;
    const double g = APX_ground_factor(data.oogeHeight, data);
    const double n = referred_rotor_speed(args);
    // Rotor speed is in per cent of the speed that belongs to tipSpeed100: 97 per cent of 700 ft/s
    // gives 679. This writes the shared model data, and the change to knots at the end reads it.
    data.tipSpeed = args.a.rotorSpeed * data.tipSpeed100 / 100.0;
    const double ct = APX_thrust_coefficient(args.a.weight, args.b, data);
    const double cte = ((args.a.extraDownload + data.downloadFraction) * g + 1.0) * ct;
    const double mu_t = data.muThreshold;
    const double c0 = APX_series_value(data.hoverPoly, n, data.oogeHeight, cte);
    const double p1 = APX_forward_coefficient(n, mu_t, ct, data);
    // Slope of the forward series at the threshold by a forward difference, so that the blend can
    // be matched to the series there.
    const double slope =
        (APX_forward_coefficient(n, mu_t + kApxBlendStep, ct, data) - p1) / kApxBlendStep;
    if (apx_undefined(c0) || apx_undefined(p1)) return kApxUndefined;
    double c[4];
    APX_low_speed_cubic(c0, p1, slope, mu_t, c);
    const auto coefficient = [&](double mu) {
        ++data.searchEvaluations;
        double pc = 0.0;
        if (args.a.dragArea != 0.0) {
            pc = APX_parasite_power(args.a.dragArea,
                                    mu * data.forwardPoly.scale2 * knots_per_advance_ratio(data),
                                    args.b.pressureAltitude, args.b.temperature, data) *
                 c1;
        }
        return APX_poly1(mu, 3, c) + ic + pc;
    };
    double mu = mu_t;
    double d = mu_t / 10.0;
    double cm = coefficient(mu);
    for (int pass = 0; pass < kSpeedPasses; ++pass) {
        // Walks down from the threshold in tenths of it; the test on mu ends the walk at hover if
        // the target is not met before.
        while (cm < target_coefficient && mu >= 0.0) {
            if (walk.over()) return kApxUndefined;
            mu = mu - d;
            cm = coefficient(mu);
        }
        if (pass == kSpeedPasses - 1) break;
        mu = mu + d;
        d = d / 10.0;
        cm = coefficient(mu);
    }
    mu = mu + d / 2.0;
    // The walk may end a step below a hover: no speed is below 0.
    if (mu < 0.0) mu = 0.0;
    // mu comes from the unscaled threshold, so it goes to knots without scale2.
    return mu * knots_per_advance_ratio(data);
}

double APX_max_hover_weight(double power, ApxArgs args, ApxModelData& data) {
    if (apx_undefined(power)) return kApxUndefined;
    const double n = static_cast<double>(args.c.unitCount);
    // The hover polynomial is compared as the power of all units, so one unit's power is
    // multiplied by their number.
    const double target = rotor_side(power, data) * n;
    double h = args.a.heightAboveGround;
    // Above this height the ground has no further effect, so the series is not evaluated beyond
    // it.
    if (h > data.oogeHeight) h = data.oogeHeight;
    const PolyFit3D& s = data.hoverPoly;
    Reduced r{};
    if (!APX_partial(s, ApxKept::third, referred_rotor_speed(args) / s.scale1, h / s.scale2,
                     r.data(), r.size())) {
        return kApxUndefined;
    }
    const double u = power_unit(s, args, data);
    const double increments = APX_sum_increments(0, args, data);
    if (apx_undefined(increments)) return kApxUndefined;
    const double i = rotor_side(increments, data) / u;
    const auto pc = [&](double c) {
        ++data.searchEvaluations;
        return (APX_poly1(c, s.degree3, r.data()) + i) * u;
    };
    // The given weight is only the starting point; the walk goes down or up from there.
    double c = APX_thrust_coefficient(args.a.weight, args.b, data) / s.scale3;
    const double d = APX_thrust_coefficient(kHoverWeightStep, args.b, data) / s.scale3;
    c = weight_walk(pc, c, d, target);
    if (apx_undefined(c)) return kApxUndefined;
    const double g = APX_ground_factor(h, data);
    // The rotor also lifts the download on the airframe, so thrust is divided by that share to get
    // weight. With a fraction of 0.05, no extra and g = 1, a thrust of 10500 lb carries 10000 lb.
    double w = c * s.scale3 /
               (APX_thrust_coefficient(1.0, args.b, data) *
                ((args.a.extraDownload + data.downloadFraction) * g + 1.0));
    if (h < data.oogeHeight && args.a.trueAirspeed == 0.0) w = w * APX_ground_effect_divisor(h, data);
    return w;
}

double APX_max_weight(double power, ApxArgs args, ApxModelData& data) {
    if (apx_undefined(power)) return kApxUndefined;
    args.a.heightAboveGround = data.oogeHeight;
    if (args.a.trueAirspeed == 0.0) return APX_max_hover_weight(power, args, data);
    const double n = static_cast<double>(args.c.unitCount);
    // A hundredth of the given weight. A weight of 0 gives a step of 0, and a walk that has to
    // climb then runs to its bound and is undefined.
    const double dw = args.a.weight / kWeightStepDivisor;
    const double target = rotor_side(power, data) * n;
    const PolyFit3D& s = data.forwardPoly;
    const double m = args.a.trueAirspeed / (s.scale2 * knots_per_advance_ratio(data));
    // At or above the threshold the forward series serves alone, reduced to the thrust coefficient
    // at this fixed speed.
    if (m >= data.muThreshold / s.scale2) {
        const ForwardPower fp = limit_search_power(args, ApxKept::third, m, data);
        if (!fp.ready) return kApxUndefined;
        const auto pc = [&](double c) { return fp.at_b(m, c, data); };
        const double c = weight_walk(pc, APX_thrust_coefficient(args.a.weight, args.b, data) / s.scale3,
                                     APX_thrust_coefficient(dw, args.b, data) / s.scale3, target);
        if (apx_undefined(c)) return kApxUndefined;
        return c * s.scale3 / APX_thrust_coefficient(1.0, args.b, data);
    }
    // Below the threshold no single series holds, so each step works out the full required power.
    // That power is on the same side as the power argument, so the raw power is the target,
    // without rotor_side.
    const auto pr = [&](double w) {
        ++data.searchEvaluations;
        ApxArgs at = args;
        at.a.weight = w;
        return APX_power_required(at, data);
    };
    return weight_walk(pr, args.a.weight, dw, power);
}

double APX_optimum_altitude(ApxArgs args, double wind, ApxModelData& data) {
    double& h = args.b.pressureAltitude;
    double& t = args.b.temperature;
    t = t - 2.0 * (h / 1000.0);
    h = 0.0;
    double d = kAltitudeStep;
    // Temperature moves with altitude at a fixed lapse, so dt is recomputed whenever d shrinks:
    // 1000 ft goes with -2 degrees, 100 ft with -0.2.
    double dt = kLapsePerThousandFeet * d / 1000.0;
    double best = kApxUndefined;
    bool found = false;
    // Reads h and t through args, so changing them is enough to move the merit to a new altitude.
    // It also overwrites the airspeed in args, which the power calculation then uses.
    const auto merit = [&]() {
        args.a.trueAirspeed = APX_speed_search(1, 0.0, args, wind, data);
        if (apx_undefined(args.a.trueAirspeed)) return kApxUndefined;
        const double required = APX_power_required(args, data);
        const double fuel = APX_fuel_flow(args, required, data);
        if (apx_undefined(fuel) || fuel == 0.0) return kApxUndefined;
        return args.a.trueAirspeed / fuel;
    };
    for (int pass = 0; pass < kAltitudePasses; ++pass) {
        double q = merit();
        int steps = 0;
        // The first comparison of a pass needs the undefined value to lie below real merits.
        while (q > best) {
            if (++steps > kMaxAltitudeSteps) return kApxUndefined;
            found = true;
            best = q;
            h = h + d;
            t = t + dt;
            q = merit();
        }
        if (pass == kAltitudePasses - 1) break;
        // Altitude and temperature must go back together, or the later passes would run on a
        // different temperature profile.
        h = h - 2.0 * d;
        t = t - 2.0 * dt;
        d = d / 10.0;
        dt = kLapsePerThousandFeet * d / 1000.0;
        // The next pass restarts below the best point; keeping the old best would stop it at its
        // first comparison.
        best = kApxUndefined;
    }
    if (!found) return kApxUndefined;
    return h - d / 2.0;
}

}  // namespace orvan
