/*
 * Works out the power a rotor needs, through dimensionless coefficients that are turned into
 * horsepower at the end. APX_power_required calls APX_rotor_power, which takes the hover series,
 * the forward series or a cubic between them, then adds parasite and climb power. The coefficient
 * functions read data.tipSpeed, which APX_rotor_power replaces while it runs and puts back on both
 * ways out; surfaceWork is scratch space overwritten by the surface functions. Because of these
 * writes, one ApxModelData must not serve two such calculations at once.
 */
#include <cmath>

#include "parametric/air_data.h"
#include "parametric/parametric_constants.h"
#include "parametric/polynomials.h"
#include "parametric/power.h"

namespace orvan {

namespace {

// The boundary C_T / solidity = 0.1433 - 0.3506 mu^2, capped where the root
// stays real.
constexpr double kStallCap = 0.1233;
constexpr double kStallIntercept = 0.1433;
constexpr double kStallSlope = -0.3506;
constexpr double kSqrt2 = 1.4142135623730951;

// Density times disk area, the part of the thrust coefficient's divisor that does not depend on
// tip speed.
double rho_a(const ApxArgsB& b, const ApxModelData& data) {
    return APX_density(b.pressureAltitude, b.temperature) * data.diskArea;
}

}  // namespace

// The set-up call leaves surfaces[0] loaded but its lift share worked out at advance ratio 0,
// which is 0. The second call repeats the work at m, so the lift taken off ct is that of
// surfaces[0] alone.
double APX_forward_coefficient(double n, double m, double ct, ApxModelData& data) {
    APX_surfaces_setup(data);
    APX_surface_drag(m, data.diskArea, data);
    return APX_series_value(data.forwardPoly, n, m, ct - data.surfaceWork.liftShare);
}

// Solves c2 mu_t^2 + c3 mu_t^3 = p1 - c0 together with 2 c2 mu_t + 3 c3 mu_t^2 = s. For c0 = 1, p1
// = 2, s = 0 and mu_t = 1 this gives c3 = -2 and c2 = 3, and 1 + 3 - 2 is p1 again. mu_t must not
// be 0, as both divisors vanish with it.
void APX_low_speed_cubic(double c0, double p1, double s, double mu_t, double c[4]) {
    const double mt3 = mu_t * mu_t * mu_t;
    const double c3 = ((p1 - c0) - s * mu_t / 2.0) / (mt3 - 3.0 * mt3 / 2.0);
    const double c2 = (s - 3.0 * c3 * mu_t * mu_t) / (2.0 * mu_t);
    c[0] = c0;
    c[1] = 0.0;
    c[2] = c2;
    c[3] = c3;
}

double APX_thrust_coefficient(double thrust, const ApxArgsB& b, const ApxModelData& data) {
    const double vt = data.tipSpeed;
    return thrust / (rho_a(b, data) * vt * vt);
}

double APX_power_coefficient(double power, const ApxArgsB& b, const ApxModelData& data) {
    const double rho = APX_density(b.pressureAltitude, b.temperature);
    // Zero density would divide by zero; the coefficient is taken as 0 instead.
    if (rho == 0.0) return 0.0;
    const double vt = data.tipSpeed;
    return (power * kApxFootPoundsPerHorsepowerSecond) / (rho * data.diskArea * vt * vt * vt);
}

double APX_power_from_coefficient(double cp, const ApxArgsB& b, const ApxModelData& data) {
    return APX_power_from_coefficient_at(cp, APX_density(b.pressureAltitude, b.temperature), data);
}

// The inverse of APX_power_coefficient. Both must see the same tip speed, which enters cubed, or a
// power does not survive the round trip.
double APX_power_from_coefficient_at(double cp, double rho, const ApxModelData& data) {
    const double vt = data.tipSpeed;
    return (rho * data.diskArea * vt * vt * vt * cp) / kApxFootPoundsPerHorsepowerSecond;
}

// The cap also sets the lowest speed returned: at 0.1233 the root is sqrt(0.02 / 0.3506), about
// 0.239, which at a tip speed of 700 ft/s is about 99 kt. A lighter blade loading gives a higher
// speed.
double APX_stall_limit_speed(double thrust, const ApxArgsB& b, const ApxModelData& data) {
    double x = APX_thrust_coefficient(thrust, b, data) / data.solidity;
    if (x > kStallCap) x = kStallCap;
    return std::sqrt((x - kStallIntercept) / kStallSlope) * data.tipSpeed / kApxFeetPerSecondPerKnot;
}

double APX_ground_factor(double h, const ApxModelData& data) {
    const double d = data.rotorDiameter;
    double g = data.groundEffectLaw == 1 ? 1.36771 - 1.57913 * std::exp(-kSqrt2 * h / d)
                                         : 1.028 - 1.25 * std::exp(-2.0 * h / d);
    // Clamped before the weighting, so a weight of 0 gives 1 and a weight of 1 gives g itself.
    // Under the second law, a height of one diameter gives about 0.859, and a weight of 0.5 turns
    // that into about 0.929.
    if (g < 0.0) g = 0.0;
    if (g > 1.0) g = 1.0;
    return (g - 1.0) * data.groundEffectWeight + 1.0;
}

double APX_ground_effect_divisor(double h, const ApxModelData& data) {
    const double d = data.rotorDiameter;
    // The offset height must not be 0, since it is a divisor below. At half a diameter the result
    // is about 1.057, so a weight of 10000 counts as about 9462.
    const double hz = h + data.groundEffectOffset;
    return 0.03364 * hz / d + 0.06907 * d / hz + 0.90186;
}

// Works on whichever surface was last copied into surfaceWork. Only the lift share depends on u;
// the drag area is the same at any advance ratio.
void APX_surface_drag(double u, double a, ApxModelData& data) {
    SurfaceWork& w = data.surfaceWork;
    const double cl = w.surface.liftCoefficient;
    const double s = w.surface.area;
    const double ar = w.surface.aspectRatio;
    // Both outputs are cleared, so values of the surface handled before cannot carry over, and the
    // division by the aspect ratio is avoided.
    if (ar == 0.0 || s == 0.0) {
        w.liftShare = 0.0;
        w.surfaceDragArea = 0.0;
        return;
    }
    w.liftShare = a == 0.0 ? 0.0 : 0.5 * u * u * cl * s / a;
    const double e = 0.94 - 0.045 * std::pow(ar, 0.68);
    const double cd0 = 0.0014 * cl + (0.000516 * cl * cl + 0.0035 * cl * cl * cl) + 0.00536;
    // Induced and profile drag area, less the surface's reference drag area; the result can be
    // negative.
    w.surfaceDragArea = (cl * cl / (kApxPi * ar * e) + cd0) * s - w.surface.referenceDragArea;
}

void APX_surfaces_setup(ApxModelData& data) {
    SurfaceWork& w = data.surfaceWork;
    // Surface 1 goes first so that surface 0 stays loaded afterwards, as APX_forward_coefficient
    // needs. Swapping them would keep the drag total but change the lift share.
    w.surface = data.surfaces[1];
    APX_surface_drag(0.0, data.diskArea, data);
    w.totalDragArea = data.airframeDragArea + w.surfaceDragArea;
    w.surface = data.surfaces[0];
    APX_surface_drag(0.0, data.diskArea, data);
    w.totalDragArea += w.surfaceDragArea;
}

double APX_parasite_power(double f, double v, double h, double t, const ApxModelData& data) {
    if (v == 0.0 || f == 0.0) return 0.0;
    return APX_parasite_power_at(f, v, APX_density(h, t), data);
}

double APX_parasite_power_at(double f, double v, double rho, const ApxModelData& data) {
    // Repeated here because the forward-power functions call this directly.
    if (v == 0.0 || f == 0.0) return 0.0;
    const double mu = v * kApxFeetPerSecondPerKnot / data.tipSpeed;
    // The last bracket raises the cubic law at high speed: at mu = 0.3 it adds 6 x 0.0081, about
    // 4.9 percent.
    const double cp =
        mu * (0.5 * mu * mu * f / data.diskArea) * (6.0 * mu * mu * mu * mu + 1.0);
    return APX_power_from_coefficient_at(cp, rho, data);
}

double APX_rotor_power(const ApxArgsA& a, const ApxArgsB& b, ApxModelData& data) {
    double w = a.weight;
    double h = a.heightAboveGround;
    const double v = a.trueAirspeed;
    // Taken from the real height, before h may be replaced by oogeHeight below.
    const double g = APX_ground_factor(h, data);
    // Ground effect lowers the weight only at zero airspeed below oogeHeight. Otherwise h becomes
    // oogeHeight, so the hover series is read at that height. The lowered weight also enters the
    // climb term at the end.
    if (h < data.oogeHeight && v == 0.0) {
        w = w / APX_ground_effect_divisor(h, data);
    } else {
        h = data.oogeHeight;
    }
    const double saved_tip_speed = data.tipSpeed;
    const double n = a.rotorSpeed / std::sqrt(APX_rotor_temperature_ratio(b.temperature));
    // The rotor speed is in percent: 95 with a tipSpeed100 of 700 gives 665. The coefficient
    // functions below depend on this value.
    data.tipSpeed = a.rotorSpeed * data.tipSpeed100 / 100.0;
    const double ct = APX_thrust_coefficient(w, b, data);
    const double mu = v * kApxFeetPerSecondPerKnot / data.tipSpeed;
    const double mu_t = data.muThreshold;

    double cp = 0.0;
    double c0 = 0.0;
    // The hover value is needed at rest and as the low end of the blend. The test for 0 keeps
    // hover on this series even with a threshold of 0.
    if (mu == 0.0 || mu < mu_t) {
        // Download on the airframe raises the thrust the rotor must give, less so near the ground,
        // where g is smaller. The forward series takes ct without it.
        const double cte = ((a.extraDownload + data.downloadFraction) * g + 1.0) * ct;
        c0 = APX_series_value(data.hoverPoly, n, h, cte);
        cp = c0;
    }
    if (mu != 0.0) {
        if (mu >= mu_t) {
            cp = APX_forward_coefficient(n, mu, ct, data);
        } else {
            const double p1 = APX_forward_coefficient(n, mu_t, ct, data);
            // The slope of the forward series at the threshold, from a difference over 0.001.
            const double s =
                (APX_forward_coefficient(n, mu_t + kApxBlendStep, ct, data) - p1) / kApxBlendStep;
            double c[4];
            APX_low_speed_cubic(c0, p1, s, mu_t, c);
            if (mu > 0.0) cp = APX_poly1(mu, 3, c);
            // The cubic would blend -9999.99 into an ordinary-looking number, so an undefined
            // forward value has to be put back by hand.
            if (apx_undefined(p1)) cp = kApxUndefined;
        }
    }
    if (apx_undefined(cp) || apx_undefined(c0) || !std::isfinite(cp)) {
        data.tipSpeed = saved_tip_speed;
        return kApxUndefined;
    }
    double p = APX_power_from_coefficient(cp, b, data);
    // Run again because the hover path has not called it, and the drag total below needs both
    // surfaces.
    APX_surfaces_setup(data);
    const double f = (data.surfaceWork.totalDragArea - data.dragAreaAllowance) + a.dragArea;
    p += APX_parasite_power(f, v, b.pressureAltitude, b.temperature, data);
    // Weight times climb rate in ft/min, as horsepower: 10000 at 500 ft/min with an efficiency of
    // 0.8 is about 189.
    p += a.climbRate * w / (data.climbEfficiency * kApxFootPoundsPerHorsepowerMinute);
    data.tipSpeed = saved_tip_speed;
    return p;
}

double APX_power_required(ApxArgs args, ApxModelData& data) {
    const double n = static_cast<double>(args.c.unitCount);
    if (n == 0.0 || data.transmissionEfficiency == 0.0) return kApxUndefined;
    const double rotor = APX_rotor_power(args.a, args.b, data);
    if (apx_undefined(rotor)) return kApxUndefined;
    const double p = (rotor + data.accessoryPower) / data.transmissionEfficiency;
    // args is a copy, so handing the power on in settings[4] and clearing the index do not reach
    // the caller.
    args.d.settings[4] = p;
    args.c.list1Index = 0;
    const double i = APX_sum_increments(0, args, data);
    if (apx_undefined(i)) return kApxUndefined;
    // Increments are added to the total before it is shared among the units: (2000 + 100) / 2 =
    // 1050, then times the factor.
    return ((p + i) / n) * args.e.powerRequiredFactor;
}

double APX_forward_power_at(double h, double t, double m, double f, const double* r, double u,
                            double i, const ApxModelData& data) {
    return APX_forward_power_in(APX_density(h, t), m, f, r, u, i, data);
}

double APX_forward_power_at_b(double h, double t, double m, double c, double f, const double* r,
                              double u, double i, const ApxModelData& data) {
    return APX_forward_power_in_b(APX_density(h, t), m, c, f, r, u, i, data);
}

double APX_forward_power_in(double rho, double m, double f, const double* r, double u, double i,
                            const ApxModelData& data) {
    // r holds coefficients of the series' second variable and m is already divided by scale2, so
    // the speed below multiplies it back: m = 0.5, scale2 = 0.4 and a tip speed of 700 give about
    // 83 kt.
    const double p = (APX_poly1(m, data.forwardPoly.degree2, r) + i) * u;
    const double v = m * data.forwardPoly.scale2 * data.tipSpeed / kApxFeetPerSecondPerKnot;
    return p + APX_parasite_power_at(f, v, rho, data);
}

double APX_forward_power_in_b(double rho, double m, double c, double f, const double* r, double u,
                              double i, const ApxModelData& data) {
    // Here r belongs to the third variable, with c its scaled value; m serves only to give the
    // airspeed for the parasite power.
    const double p = (APX_poly1(c, data.forwardPoly.degree3, r) + i) * u;
    const double v = m * data.forwardPoly.scale2 * data.tipSpeed / kApxFeetPerSecondPerKnot;
    return p + APX_parasite_power_at(f, v, rho, data);
}

}  // namespace orvan
