/*
 * Works out the power the units can deliver and the fuel they burn. APX_power_available starts
 * from APX_unit_power, which picks one of three power models by powerType, and corrects the result
 * for losses, temperature, airspeed and options; APX_fuel_flow takes a power back through the
 * losses and into one of two flow models. A lookup out of range or an absent series gives
 * kApxUndefined, which is tested after each step because arithmetic on it would yield an
 * ordinary-looking number.
 */
#include <cmath>

#include "parametric/air_data.h"
#include "parametric/parametric_constants.h"
#include "parametric/polynomials.h"
#include "parametric/power.h"

namespace orvan {

namespace {

constexpr double kRamCoefficient = 0.2;  // (1 + 0.2 M^2)
constexpr double kRamExponentBase = 3.5;
constexpr double kInvertFirstStep = 100.0;
constexpr int kInvertPasses = 3;
constexpr int kWalkLimit = 100000;  // steps of one walk; sane data needs a few dozen

bool entry_exists(std::int16_t k, std::size_t count) {
    return k >= 0 && static_cast<std::size_t>(k) < count;
}

// Two series in a row: the first turns s and temperature into an intermediate q, the second turns
// q and altitude into the power of one unit, which n multiplies.
double power_chain(std::int16_t n, double s, double h, double t, const ApxModelData& data) {
    const double q = APX_series_value(data.powerPolyA, s, t);
    if (apx_undefined(q)) return kApxUndefined;
    const double p = APX_series_value(data.powerPolyB, q, h);
    return apx_undefined(p) ? kApxUndefined : p * n;
}

double power_list_poly(std::int16_t n, std::int16_t k, double h, double t,
                       const ApxModelData& data) {
    if (!entry_exists(k, data.powerTables.size())) return kApxUndefined;
    const double p = APX_series_value(data.powerTables[static_cast<std::size_t>(k)].poly, h, t);
    return apx_undefined(p) ? kApxUndefined : p * n;
}

// The setting s is divided by a power of the temperature ratio and capped at powerReferredUpper
// before the series sees it; there is no lower cap. The series value is then scaled back to actual
// conditions by powers of the temperature and pressure ratios.
double power_referred(std::int16_t n, double t, double h, double s, const ApxModelData& data) {
    const double theta = APX_temperature_ratio(t);
    double sr = s / std::pow(theta, data.referredExp[0]);
    if (sr > data.powerReferredUpper) sr = data.powerReferredUpper;
    const double q = APX_series_value(data.powerReferredPoly, sr, h);
    if (apx_undefined(q)) return kApxUndefined;
    return (std::pow(theta, data.referredExp[1]) * data.referredScale) *
           std::pow(APX_pressure_ratio(h), data.referredExp[2]) * q * n;
}

}  // namespace

double APX_unit_power(const ApxArgs& args, const ApxModelData& data) {
    const std::int16_t n = args.c.unitCount;
    const std::int16_t k = args.c.list1Index;
    const double h = args.b.pressureAltitude;
    const double t = args.b.temperature;
    // Types 0 and 2 use the index to fetch a value from list1 and feed it to their series, while
    // type 1 uses it to choose a whole series from powerTables. The range check therefore differs
    // by type.
    switch (data.powerType) {
        case 0:
            if (!entry_exists(k, data.list1.size())) return kApxUndefined;
            return power_chain(n, data.list1[static_cast<std::size_t>(k)].value, h, t, data);
        case 1:
            return power_list_poly(n, k, h, t, data);
        case 2:
            if (!entry_exists(k, data.list1.size())) return kApxUndefined;
            return power_referred(n, t, h, data.list1[static_cast<std::size_t>(k)].value, data);
        default:  // no power model
            return kApxUndefined;
    }
}

double APX_power_available(std::int16_t side, ApxArgs args, ApxModelData& data) {
    const double n = static_cast<double>(args.c.unitCount);
    // Both are divisors further down.
    if (n == 0.0 || data.transmissionEfficiency == 0.0) return kApxUndefined;
    // An undefined airspeed has no ram factor.
    if (apx_undefined(args.a.trueAirspeed)) return kApxUndefined;
    const double t = args.b.temperature;
    const double mach =
        args.a.trueAirspeed * kApxFeetPerSecondPerKnot / APX_speed_of_sound(t);
    double p = APX_unit_power(args, data);
    if (apx_undefined(p)) return kApxUndefined;
    // APX_unit_power covers all units, so the accessory term and the efficiency apply to the total
    // before the division by n. With 1900 from two units, accessoryPower 20 and efficiency 0.96,
    // (1900 + 20) / 0.96 = 2000, or 1000 per unit before the remaining factors.
    p = (p + data.accessoryPower) / data.transmissionEfficiency;
    const double factor = APX_temperature_factor(t, args.c.value, data);
    if (apx_undefined(factor)) return kApxUndefined;
    p = p * factor;
    p = p / n;
    // The ram factor is 1 at rest and grows with airspeed: at Mach 0.2 the base is 1.008, which
    // with referredExp[1] at 0 gives about 1.028.
    p = p * std::pow(1.0 + kRamCoefficient * mach * mach, data.referredExp[1] + kRamExponentBase);
    p = p * args.e.powerAvailableFactor;
    // Increments count against the power available, so they are subtracted, after the factor above
    // and unscaled by it. Side 0 leaves them out.
    if (side != 0) {
        const double increments = APX_sum_increments(side, args, data);
        if (apx_undefined(increments)) return kApxUndefined;
        p = p - increments;
    }
    return p;
}

// Searches for s by walking upward in steps of 100, then 10, then 1, until the chain's value is no
// longer below target / n; this relies on the value rising with s. If that happens at s = 437, the
// walks stop at 500, 440 and 437, and the result is 436.5.
double APX_power_chain_invert(std::int16_t n, double target, double h, double t,
                              const ApxModelData& data) {
    if (n == 0) return kApxUndefined;
    double s = 0.0;
    double step = kInvertFirstStep;
    for (int pass = 0; pass < kInvertPasses; ++pass) {
        int steps = 0;
        double v = 0.0;
        do {
            s = s + step;
            v = power_chain(n, s, h, t, data);
            // The count restarts with each pass. It ends a walk whose target the series never
            // reaches.
            if (apx_undefined(v) || ++steps > kWalkLimit) return kApxUndefined;
        } while (v < target / n);
        if (pass < kInvertPasses - 1) {
            // Two steps back puts the start of the finer walk below the crossing: from 500 to 300,
            // then from 440 to 420. The last pass skips this, so s and step still describe the
            // final stop.
            s = s - 2.0 * step;
            step = step / 10.0;
        }
    }
    // The crossing lies within the last step, so its midpoint is returned.
    return s - step / 2.0;
}

double APX_list2_value(const ApxArgsC& c, const ApxModelData& data) {
    if (!entry_exists(c.list2Index, data.list2.size())) return kApxUndefined;
    return data.list2[static_cast<std::size_t>(c.list2Index)].value;
}

// Divides p by the same temperature and pressure terms that power_referred multiplies by, reads
// the flow from a one-variable series, and scales it back with a separate pair of exponents,
// referredExp[3] and [4].
double APX_fuel_flow_referred(std::int16_t n, double h, double t, double p, double m,
                              const ApxModelData& data) {
    const double theta = APX_temperature_ratio(t);
    const double delta = APX_pressure_ratio(h);
    const double pr =
        p / ((std::pow(theta, data.referredExp[1]) * data.referredScale) *
             std::pow(delta, data.referredExp[2]));
    const double g = APX_series_value(data.referredFlowPoly, pr);
    if (apx_undefined(g)) return kApxUndefined;
    return ((std::pow(theta, data.referredExp[3]) * data.referredScale) *
            std::pow(delta, data.referredExp[4]) * g) *
           n * m;
}

double APX_fuel_flow(ApxArgs args, double power, const ApxModelData& data) {
    if (apx_undefined(power)) return kApxUndefined;
    const std::int16_t n = args.c.unitCount;
    const double h = args.b.pressureAltitude;
    const double t = args.b.temperature;
    // Reverses the loss step of APX_power_available: a power of 1000 at efficiency 0.96 with
    // accessoryPower 20 becomes 940.
    const double p = power * data.transmissionEfficiency - data.accessoryPower;
    double f = 0.0;
    if (data.fuelFlowType == 0) {
        // The argument order is altitude, temperature, power, the same order APX_flow_partial
        // relies on when it keeps the third variable.
        const double base = APX_series_value(data.fuelFlowPoly, h, t, p);
        if (apx_undefined(base)) return kApxUndefined;
        f = base * args.e.fuelFlowFactor * static_cast<double>(n);
    } else if (data.fuelFlowType == 1) {
        f = APX_fuel_flow_referred(n, h, t, p, args.e.fuelFlowFactor, data);
        if (apx_undefined(f)) return kApxUndefined;
    } else {
        return kApxUndefined;  // no fuel-flow model
    }
    // Option flows are added after the flow factor and the unit count, so neither scales them. A
    // set option adds the fixed increments of both blocks in its row.
    for (std::size_t j = 0; j < 4; ++j) {
        if (args.d.options[j] != 0) {
            f = (data.incrementBlocks[j][0].fixedIncrement +
                 data.incrementBlocks[j][1].fixedIncrement) +
                f;
        }
    }
    return f;
}

double APX_list2_poly2(int index, std::int16_t count, double x, double y, double multiplier,
                       const ApxModelData& data) {
    // The index is compared as a signed int, so a negative one is refused before the cast turns it
    // into a huge size.
    if (index < 0 || index >= static_cast<int>(data.list2Polys.size())) return kApxUndefined;
    const double v = APX_series_value(data.list2Polys[static_cast<std::size_t>(index)], x, y);
    return apx_undefined(v) ? kApxUndefined : v * multiplier * static_cast<double>(count);
}

double APX_list2_poly1(int index, double x, const ApxModelData& data) {
    if (index < 0 || index >= static_cast<int>(data.list2Poly1.size())) return kApxUndefined;
    return APX_series_value(data.list2Poly1[static_cast<std::size_t>(index)], x);
}

}  // namespace orvan
