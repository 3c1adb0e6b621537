// The parametric numerics on the sample twin rotorcraft's data, against
// closed forms, standard-atmosphere tables and GSL's minimiser and root
// solver.
#include <gsl/gsl_errno.h>
#include <gsl/gsl_min.h>
#include <gsl/gsl_roots.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "models/rotorcraft.h"
#include "parametric/air_data.h"
#include "parametric/argument_records.h"
#include "parametric/parametric_constants.h"
#include "parametric/parametric_model.h"
#include "parametric/polynomials.h"
#include "parametric/power.h"
#include "parametric/searches.h"

namespace fs = std::filesystem;
using namespace orvan;

namespace {


// The twin's model, opened once per process.
ParametricModel& twin() {
    // A local static, so the lambda runs at the first call and later calls return the same object.
    // The tests share this one mutable model: a test that alters its data must either work on a
    // copy or leave the data as it was found.
    static std::unique_ptr<ParametricModel> model = [] {
        // The process id keeps test processes that run side by side from writing and deleting each
        // other's sample files.
        const fs::path dir =
            fs::temp_directory_path() / ("parametric_numerics_" + std::to_string(::getpid()));
        sample_models::write_parametric_sample(sample_models::twin_rotorcraft(), dir);
        ParametricOpenResult opened = APX_open_model(dir / "rotor2.xpt", dir / "rotor2.cfg",
                                                     sample_models::kTwinRotorcraftId);
        // The files go before the model is first used, so the tests work from what the open call
        // has already loaded.
        fs::remove_all(dir);
        // The explicit move is needed because a unique_ptr cannot be copied and a member of a
        // local object is not moved implicitly on return.
        return std::move(opened.model);
    }();
    return *model;
}

// Records for a point of the twin: 17000 lb at sea level, standard day.
ApxArgs point(double weight = 17000.0, double altitude = 0.0, double temperature = 15.0) {
    // A copy of the conditions, so that setting a point here leaves the shared model's own block
    // as it was.
    ConditionBlock block = twin().conditions;
    APX_use_point(block, ApxPoint{weight, altitude, temperature});
    ApxArgs args = APX_make_args(block);
    // Two units; a count of zero makes the power functions answer kApxUndefined. The first list
    // has three entries, so index 0 is in range.
    args.c.unitCount = 2;
    args.c.list1Index = 0;
    args.c.list2Index = -1;
    return args;
}

// GSL takes a plain function pointer and a void pointer, which cannot carry a capturing lambda.
// The void pointer must therefore hold the address of a live std::function of exactly this type.
double gsl_function_call(double x, void* params) {
    return (*static_cast<std::function<double(double)>*>(params))(x);
}

// Reference minimiser. The value at guess must lie below the values at lo and hi, or GSL reports
// an error, and its default handler aborts the process. The function is taken by value, so the
// address given to GSL stays valid until the solver is freed.
double gsl_minimum(std::function<double(double)> f, double lo, double guess, double hi) {
    gsl_function fn{&gsl_function_call, &f};
    gsl_min_fminimizer* s = gsl_min_fminimizer_alloc(gsl_min_fminimizer_brent);
    gsl_min_fminimizer_set(s, &fn, guess, lo, hi);
    double x = guess;
    // A minimum is flat: near it rounding hides the differences between values, so the bracket
    // need not shrink to 1e-9. The cap ends the loop then, and the last estimate is returned.
    for (int i = 0; i < 200; ++i) {
        gsl_min_fminimizer_iterate(s);
        x = gsl_min_fminimizer_x_minimum(s);
        if (gsl_min_test_interval(gsl_min_fminimizer_x_lower(s), gsl_min_fminimizer_x_upper(s),
                                  1e-9, 0.0) == GSL_SUCCESS) {
            break;
        }
    }
    gsl_min_fminimizer_free(s);
    return x;
}

// Reference root finder. The function must have opposite signs at lo and hi, which callers arrange
// by subtracting the wanted value from a rising or falling curve.
double gsl_root(std::function<double(double)> f, double lo, double hi) {
    gsl_function fn{&gsl_function_call, &f};
    gsl_root_fsolver* s = gsl_root_fsolver_alloc(gsl_root_fsolver_brent);
    gsl_root_fsolver_set(s, &fn, lo, hi);
    double x = lo;
    for (int i = 0; i < 200; ++i) {
        gsl_root_fsolver_iterate(s);
        x = gsl_root_fsolver_root(s);
        if (gsl_root_test_interval(gsl_root_fsolver_x_lower(s), gsl_root_fsolver_x_upper(s), 1e-9,
                                   0.0) == GSL_SUCCESS) {
            break;
        }
    }
    gsl_root_fsolver_free(s);
    return x;
}

TEST(ParametricAirData, DensityRatioFollowsTheStandardAtmosphere) {
    // Exact comparisons are meant here: sea level at 15 C is the reference point, where the ratio
    // has to be 1 without rounding.
    EXPECT_EQ(APX_density_ratio(0.0, 15.0), 1.0);
    EXPECT_EQ(APX_density(0.0, 15.0), 0.0023769);
    EXPECT_EQ(APX_density_altitude(0.0023769), 0.0);
    // ISA density ratios (standard tables) at standard temperatures.
    struct Row {
        double h, t, sigma;
    };
    // The temperatures follow the standard lapse of 1.9812 C per 1000 ft: at 5000 ft, 15 - 9.906 =
    // 5.094.
    for (const Row& row : {Row{5000.0, 5.094, 0.8617}, Row{10000.0, -4.812, 0.7385},
                           Row{20000.0, -24.624, 0.5328}}) {
        EXPECT_NEAR(APX_density_ratio(row.h, row.t), row.sigma, 0.0005) << row.h;
        // The density altitude of a standard day is the pressure altitude.
        EXPECT_NEAR(APX_density_altitude(APX_density(row.h, row.t)), row.h, 25.0) << row.h;
    }
    // Hotter air is thinner.
    EXPECT_LT(APX_density_ratio(5000.0, 30.0), APX_density_ratio(5000.0, 5.0));
}

TEST(ParametricAirData, SpeedOfSoundAndRatios) {
    // 661.5 kt at 15 C in the standard tables; the model's constant gives ft/s.
    EXPECT_NEAR(APX_speed_of_sound(15.0), 1116.4, 0.3);
    // The square root is of the absolute temperature in Rankine: 15 C gives 27 + 491.7 = 518.7,
    // whose root 22.775 times 49.01428 is about 1116.3 ft/s.
    EXPECT_DOUBLE_EQ(APX_speed_of_sound(15.0), 49.01428 * std::sqrt(15.0 * 9.0 / 5.0 + 491.7));
    EXPECT_EQ(APX_pressure_ratio(0.0), 1.0);
    EXPECT_NEAR(APX_pressure_ratio(10000.0), 0.6877, 0.0005);  // ISA table
    EXPECT_DOUBLE_EQ(APX_temperature_ratio(15.0), 1.0);
    EXPECT_DOUBLE_EQ(APX_rotor_temperature_ratio(15.0), 1.0);
}

TEST(ParametricRotor, CoefficientsHaveTheirClosedForms) {
    ParametricModel& m = twin();
    const ApxModelData& d = m.data;
    const ApxArgsB sea{0.0, 15.0};
    const double rho_a = 0.0023769 * d.diskArea;
    const double vt = d.tipSpeed;
    // Thrust is divided by density, disk area and the tip speed squared. Power takes the cube of
    // the tip speed, and 550 turns horsepower into foot-pounds per second.
    EXPECT_DOUBLE_EQ(APX_thrust_coefficient(17000.0, sea, d), 17000.0 / (rho_a * vt * vt));
    EXPECT_DOUBLE_EQ(APX_power_coefficient(1000.0, sea, d), 1000.0 * 550.0 / (rho_a * vt * vt * vt));
    // The round trip shows that the two conversions are inverses, whatever the value of the
    // coefficient in between.
    EXPECT_NEAR(APX_power_from_coefficient(APX_power_coefficient(1000.0, sea, d), sea, d), 1000.0,
                1e-9);
    // Parasite power: the drag of f square feet at V, D V = 0.5 rho V^3 f,
    // times (1 + 6 mu^4) for the rotor's advance.
    const double v = 150.0 * 1.689;
    const double mu = v / vt;
    const double f = 32.0;
    // With v = 150 x 1.689 = 253.35 ft/s and 32 square feet, the drag part alone is about 1124 hp.
    // The bracket then raises it by the advance ratio's fourth power.
    const double closed = 0.5 * 0.0023769 * v * v * v * f / 550.0 * (6.0 * std::pow(mu, 4) + 1.0);
    EXPECT_NEAR(APX_parasite_power(f, 150.0, 0.0, 15.0, d), closed, 1e-9 * closed);
    // Either factor at zero must give exactly zero, with no constant left over.
    EXPECT_EQ(APX_parasite_power(0.0, 150.0, 0.0, 15.0, d), 0.0);
    EXPECT_EQ(APX_parasite_power(f, 0.0, 0.0, 15.0, d), 0.0);
}

TEST(ParametricRotor, ClimbAddsWeightTimesRateOverEfficiency) {
    ParametricModel& m = twin();
    ApxArgs args = point();
    args.a.trueAirspeed = 80.0;
    // Out of ground effect, so the height plays no part and the difference between the two powers
    // is the climb alone.
    args.a.heightAboveGround = m.data.oogeHeight;
    const double level = APX_rotor_power(args.a, args.b, m.data);
    args.a.climbRate = 1000.0;
    const double climbing = APX_rotor_power(args.a, args.b, m.data);
    // 33000 ft-lb per minute make one horsepower: 1000 ft/min at 17000 lb is about 515 hp, before
    // the division by the climb efficiency.
    EXPECT_NEAR(climbing - level, 1000.0 * 17000.0 / (m.data.climbEfficiency * 33000.0), 1e-9);
    // The model is shared, so a tip speed left changed by the power calculation would shift the
    // results of later tests.
    EXPECT_EQ(m.data.tipSpeed, m.data.tipSpeed100);  // put back
}

TEST(ParametricRotor, GroundEffectFormulasAndHoverInGroundEffect) {
    ParametricModel& m = twin();
    const ApxModelData& d = m.data;
    const double diameter = d.rotorDiameter;
    const double h = 10.0;
    // Law 1 unweighted (the sample's weighting is 0): the factor is 1.
    EXPECT_EQ(APX_ground_factor(h, d), 1.0);
    // The weight and the law are changed on a copy, because the hover comparison below still uses
    // the shared model's own settings.
    ApxModelData weighted = d;
    weighted.groundEffectWeight = 1.0;
    const double law1 = 1.36771 - 1.57913 * std::exp(-std::sqrt(2.0) * h / diameter);
    // The exponential can outweigh the constant close to the ground, so the first law is floored
    // at zero.
    EXPECT_DOUBLE_EQ(APX_ground_factor(h, weighted), law1 < 0.0 ? 0.0 : law1);
    weighted.groundEffectLaw = 2;
    // The second law is capped at 1 instead: its constant 1.028 would otherwise carry the factor
    // past 1 at great heights.
    EXPECT_DOUBLE_EQ(APX_ground_factor(100.0, weighted),
                     std::min(1.0, 1.028 - 1.25 * std::exp(-2.0 * 100.0 / diameter)));
    const double hz = h + d.groundEffectOffset;
    // The divisor grows as the rotor nears the ground: with hz at one diameter it is about 1.005,
    // at a fifth of a diameter about 1.254. The offset is added to the height before the ratio is
    // formed.
    EXPECT_DOUBLE_EQ(APX_ground_effect_divisor(h, d),
                     0.03364 * hz / diameter + 0.06907 * diameter / hz + 0.90186);
    // Hovering low needs less power than out of ground effect.
    ApxArgs args = point();
    args.a.heightAboveGround = 5.0;
    const double low = APX_rotor_power(args.a, args.b, m.data);
    args.a.heightAboveGround = m.data.oogeHeight;
    const double high = APX_rotor_power(args.a, args.b, m.data);
    EXPECT_LT(low, high);
}

TEST(ParametricRotor, LowSpeedBlendJoinsHoverAndForward) {
    ParametricModel& m = twin();
    ApxArgs args = point();
    args.a.heightAboveGround = m.data.oogeHeight;
    // The threshold is an advance ratio. Times the tip speed it is a speed in ft/s, and 1.689 ft/s
    // make one knot.
    const double knots_at_threshold = m.data.muThreshold * m.data.tipSpeed / 1.689;
    args.a.trueAirspeed = 0.0;
    const double hover = APX_rotor_power(args.a, args.b, m.data);
    // Barely above zero, the speed is no longer the hover case itself, so a jump between hover and
    // the start of the blend would show here.
    args.a.trueAirspeed = 1e-6;
    EXPECT_NEAR(APX_rotor_power(args.a, args.b, m.data), hover, 1e-3);
    // One part in 1e9 under the threshold and then exactly on it: the speeds hardly differ, so a
    // larger change in power could only come from the two formulas failing to meet.
    args.a.trueAirspeed = knots_at_threshold * (1.0 - 1e-9);
    const double below = APX_rotor_power(args.a, args.b, m.data);
    args.a.trueAirspeed = knots_at_threshold;
    const double at = APX_rotor_power(args.a, args.b, m.data);
    EXPECT_NEAR(below, at, 1e-3);
}

TEST(ParametricPower, RamFactorIsOneAtRestAndGrowsWithMach) {
    ParametricModel& m = twin();
    ApxArgs args = point();
    args.a.trueAirspeed = 0.0;
    const double rest = APX_power_available(0, args, m.data);
    args.a.trueAirspeed = 150.0;
    const double moving = APX_power_available(0, args, m.data);
    const double mach = 150.0 * 1.689 / APX_speed_of_sound(15.0);
    // The rest case divides out everything but the ram term. At 150 kt the Mach number is about
    // 0.227, so the base is about 1.0103; 3.5 is the exponent of the isentropic pressure ratio for
    // air.
    EXPECT_NEAR(moving / rest, std::pow(1.0 + 0.2 * mach * mach, m.data.referredExp[1] + 3.5),
                1e-12);
}

TEST(ParametricPower, UndefinedAirspeedOrUnitsGiveNoPower) {
    ParametricModel& m = twin();
    ApxArgs args = point();
    args.a.trueAirspeed = kApxUndefined;
    EXPECT_EQ(APX_power_available(1, args, m.data), kApxUndefined);
    // A new point for the next case, so that only one input is invalid at a time and the answer
    // cannot come from the earlier one.
    args = point();
    args.c.unitCount = 0;
    EXPECT_EQ(APX_power_available(1, args, m.data), kApxUndefined);
    EXPECT_EQ(APX_power_required(args, m.data), kApxUndefined);
    args = point();
    args.c.list1Index = 7;  // the list has three entries
    EXPECT_EQ(APX_power_available(1, args, m.data), kApxUndefined);
}

TEST(ParametricPower, SideOneDiffersFromSideZeroByTheIncrementsOnly) {
    ParametricModel& m = twin();
    ApxArgs args = point();
    // With no option selected the two sides must agree exactly; the next case then shows that the
    // whole difference comes from the option's increment.
    EXPECT_EQ(APX_power_available(1, args, m.data), APX_power_available(0, args, m.data));
    args.d.options[1] = 1;  // the particle separator: a constant 4 per cent on side 1
    EXPECT_NEAR(APX_power_available(0, args, m.data) - APX_power_available(1, args, m.data), 4.0,
                1e-9);
}

TEST(ParametricPower, NoOptionGivesTheBaseIncrementAndCombinedItemsReplaceTheirTables) {
    ParametricModel& m = twin();
    ApxArgs args = point();
    // The increment is stated on the engine side of the transmission, hence the division by its
    // efficiency.
    EXPECT_EQ(APX_sum_increments(0, args, m.data),
              m.data.baseIncrement / m.data.transmissionEfficiency);
    args.d.options[0] = 1;
    const double stores = APX_sum_increments(0, args, m.data);
    // The same record is reused, so option 0 must be cleared before option 2 is measured alone,
    // and set again for the pair.
    args.d.options[0] = 0;
    args.d.options[2] = 1;
    const double hoist = APX_sum_increments(0, args, m.data);
    args.d.options[0] = 1;
    const double both = APX_sum_increments(0, args, m.data);
    EXPECT_NE(both, stores + hoist);  // the combined table answers instead
    EXPECT_NEAR(both, 9.0, 1e-9);     // 1 x 9.0 at sea level
    EXPECT_NEAR(hoist, 3.5, 1e-9);    // half of the second constant, 7
}

TEST(ParametricPolynomials, PartialEvaluationEqualsTheFullSum) {
    const ApxModelData& d = twin().data;
    for (const auto& [n, mu, ct] : {std::tuple{100.0, 0.2, 0.006}, std::tuple{95.0, 0.35, 0.009},
                                    std::tuple{104.0, 0.08, 0.004}}) {
        // APX_partial folds two of the three variables into coefficients for the kept one. It
        // takes arguments already divided by their scales and leaves out the series' factor, which
        // is why the factor is multiplied in here, while APX_series_value takes the raw values.
        const PolyFit3D& f = d.forwardPoly;
        double r[kMaxReducedDegree + 2];
        ASSERT_TRUE(APX_partial(f, ApxKept::third, n / f.scale1, mu / f.scale2, r, std::size(r)));
        const double full = APX_series_value(f, n, mu, ct);
        EXPECT_NEAR(f.factor * APX_poly1(ct / f.scale3, f.degree3, r), full, 1e-13 * std::fabs(full));
        // The same series reduced the other way, keeping the second variable; both reductions must
        // reproduce one and the same sum.
        ASSERT_TRUE(APX_partial(f, ApxKept::second, n / f.scale1, ct / f.scale3, r, std::size(r)));
        EXPECT_NEAR(f.factor * APX_poly1(mu / f.scale2, f.degree2, r), full, 1e-13 * std::fabs(full));
        const PolyFit3D& h = d.hoverPoly;
        // In hover the second variable is zero, so only the terms without it contribute.
        ASSERT_TRUE(APX_partial(h, ApxKept::third, n / h.scale1, 0.0, r, std::size(r)));
        const double hover = APX_series_value(h, n, 0.0, ct);
        EXPECT_NEAR(h.factor * APX_poly1(ct / h.scale3, h.degree3, r), hover, 1e-13 * hover);
        const PolyFit3D& flow = d.fuelFlowPoly;
        // The fuel flow has its own reduction, over the first two variables, which leaves a
        // polynomial in the third.
        ASSERT_TRUE(APX_flow_partial(flow, 5000.0 / flow.scale1, 10.0 / flow.scale2, r, std::size(r)));
        const double fuel = APX_series_value(flow, 5000.0, 10.0, 700.0);
        EXPECT_NEAR(flow.factor * APX_poly1(700.0 / flow.scale3, flow.degree3, r), fuel, 1e-12 * fuel);
    }
    // A buffer too short for the kept degree's coefficients must be refused through the return
    // value, not overrun.
    double too_small[1];
    EXPECT_FALSE(APX_partial(d.forwardPoly, ApxKept::second, 1.0, 1.0, too_small, 1));
}

TEST(ParametricPolynomials, AnEmptySeriesIsZeroInEveryEvaluation) {
    // A degree of -1 beside others: no planes at all, as the reader leaves it.
    for (const std::array<std::int16_t, 3>& degrees :
         {std::array<std::int16_t, 3>{3, -1, 2}, {3, 2, -1}, {-1, 2, 2}}) {
        PolyFit3D s;
        s.degree1 = degrees[0];
        s.degree2 = degrees[1];
        s.degree3 = degrees[2];
        s.scale1 = s.scale2 = s.scale3 = s.factor = 1.0;
        EXPECT_EQ(APX_series_value(s, 1.0, 2.0, 3.0), 0.0);
        // Filled with 7 so that a coefficient the reduction fails to write cannot pass for the
        // zero expected below.
        double r[4] = {7.0, 7.0, 7.0, 7.0};
        for (const ApxKept kept : {ApxKept::second, ApxKept::third}) {
            const std::int16_t kept_degree = kept == ApxKept::second ? s.degree2 : s.degree3;
            // Success depends on the kept degree alone. For degrees 3, -1, 2, keeping the second
            // fails because there is nothing to hold, while keeping the third succeeds with three
            // zero coefficients.
            EXPECT_EQ(APX_partial(s, kept, 1.0, 2.0, r, std::size(r)), kept_degree >= 0);
            for (int k = 0; k <= kept_degree; ++k) EXPECT_EQ(r[k], 0.0);
        }
    }
}

TEST(ParametricPolynomials, TemperatureFactorStaysWithinItsBounds) {
    const ApxModelData& d = twin().data;
    for (double t : {-80.0, -20.0, 15.0, 35.0, 80.0}) {
        const double f = APX_temperature_factor(t, 1.0, d);
        EXPECT_LE(f, 1.0);
        // The floor is the second argument, here 1, divided by scale2.
        EXPECT_GE(f, 1.0 / d.temperatureFactorPoly.scale2);
    }
    EXPECT_EQ(APX_temperature_factor(35.0, 1.0, d), APX_temperature_factor(35.0, 1.0, d));
    EXPECT_LT(APX_temperature_factor(40.0, 1.0, d), APX_temperature_factor(20.0, 1.0, d));
    // Above the clamp the factor no longer changes.
    EXPECT_EQ(APX_temperature_factor(60.0, 1.0, d), APX_temperature_factor(90.0, 1.0, d));
    // A second value above the scale lifts the floor above 1.
    EXPECT_EQ(APX_temperature_factor(15.0, 20.0, d), 2.0);
}

TEST(ParametricFamilies, InterpolationExtendsAndRefusesFlatSegments) {
    CurveFamilyRecord f;
    f.curveCount = 2;
    f.maxPoint = 1;
    f.pointCounts = {2, 2};
    f.parameters = {10.0, 20.0};
    // The rows are shaped from the point counts, so the counts have to be set first.
    f.x = orvan::CurveRows(f.pointCounts);
    f.y = orvan::CurveRows(f.pointCounts);
    f.x(0, 0) = 0.0, f.x(0, 1) = 10.0, f.y(0, 0) = 0.0, f.y(0, 1) = 10.0;  // y = x
    f.x(1, 0) = 0.0, f.x(1, 1) = 10.0, f.y(1, 0) = 10.0, f.y(1, 1) = 30.0;  // y = 10 + 2x
    // The first argument is the abscissa, the second the curve parameter. At x = 5 the curves give
    // 5 and 20, so the result changes by 1.5 per unit of parameter, inside the family and beyond
    // it.
    EXPECT_EQ(APX_interp_family(5.0, 10.0, f), 5.0);    // an interior parameter exactly
    EXPECT_EQ(APX_interp_family(20.0, 10.0, f), 20.0);  // past the last abscissa
    EXPECT_EQ(APX_interp_family(5.0, 30.0, f), 35.0);   // past the last curve: 5 + 2 x 15
    EXPECT_EQ(APX_interp_family(5.0, 0.0, f), -10.0);   // below the first: 5 - 15
    // Both abscissas of the second curve are now 0, which leaves its segment no slope. Parameter
    // 15 lies between the curves, so the flat one is needed and the answer is undefined.
    f.x(1, 1) = 0.0;
    EXPECT_EQ(APX_interp_family(5.0, 15.0, f), kApxUndefined);
    // A family without curves counts as zero, not as undefined.
    EXPECT_EQ(APX_interp_family(5.0, 15.0, CurveFamilyRecord{}), 0.0);
}

TEST(ParametricFamilies, PolarPickFirstCurveReachingTheValue) {
    // Radii 17, 30, 45 and 200 kt ahead, categories 1, 2, 3 and 0.
    const ApxModelData& d = twin().data;
    // The first radius not below the value decides: 10 is within 17, while 20 passes 17 and is
    // within 30. The result is the curve's category, not its index.
    EXPECT_EQ(APX_polar_pick(10.0, 0.0, d), 1.0);
    EXPECT_EQ(APX_polar_pick(20.0, 0.0, d), 2.0);
    EXPECT_EQ(APX_polar_pick(45.0, 0.0, d), 3.0);  // on a radius: that curve
    EXPECT_EQ(APX_polar_pick(99.0, 0.0, d), 0.0);
    EXPECT_EQ(APX_polar_pick(250.0, 0.0, d), 0.0);   // beyond every radius: the last
    EXPECT_EQ(APX_polar_pick(20.0, 400.0, d), 1.0);  // outside the angles: curve 0
}

// The least-power speed search finds the minimum of the power it walks on.
TEST(ParametricSearches, LeastPowerSpeedAgreesWithBrent) {
    ParametricModel& m = twin();
    ApxModelData& d = m.data;
    for (const auto& [w, altitude, temperature] :
         {std::tuple{17000.0, 0.0, 15.0}, std::tuple{20000.0, 6000.0, 0.0},
          std::tuple{12000.0, 2000.0, 30.0}}) {
        // Plain copies: a lambda may not capture a structured binding.
        const double h = altitude;
        const double t = temperature;
        const ApxArgs args = point(w, h, t);
        // The rest of the loop rebuilds the power curve that this search walks on, so that GSL can
        // minimise it independently.
        const double ours = APX_speed_search(0, 0.0, args, 0.0, d);
        const PolyFit3D& f = d.forwardPoly;
        double r[kMaxReducedDegree + 2];
        const double c = APX_thrust_coefficient(w, args.b, d) / f.scale3;
        // Weight and rotor speed are fixed during the search, so the series is reduced once to a
        // polynomial in advance ratio. The rotor speed is first referred to standard temperature.
        ASSERT_TRUE(APX_partial(f, ApxKept::second,
                                args.a.rotorSpeed / std::sqrt(APX_rotor_temperature_ratio(t)) / f.scale1,
                                c, r, std::size(r)));
        // Dividing by the coefficient of one unit of power turns the polynomial's coefficient into
        // power.
        const double u = f.factor / APX_power_coefficient(1.0, args.b, d);
        const double fa = d.airframeDragArea - d.dragAreaAllowance + args.a.dragArea;
        // Knots to scaled advance ratio in one factor, so the solver can work in knots.
        const double per_knot = 1.689 / d.tipSpeed / f.scale2;
        const double brent = gsl_minimum(
            [&](double v) { return APX_forward_power_at(h, t, v * per_knot, fa, r, u, 0.0, d); },
            30.0, 70.0, 130.0);
        EXPECT_NEAR(ours, brent, 0.1) << w << " " << altitude;
        // Fixed limits as well, since agreement with Brent alone would not reveal an error in the
        // curve that both share.
        EXPECT_GT(ours, 55.0);
        EXPECT_LT(ours, 90.0);
    }
}

TEST(ParametricSearches, MaximumSpeedAgreesWithBrentsRoot) {
    ParametricModel& m = twin();
    ApxModelData& d = m.data;
    ApxArgs args = point();
    // Powers in per cent of one engine's rated power.
    for (double p : {80.0, 95.0, 110.0}) {
        const double ours = APX_max_speed(p, args, d);
        // The power given is on the engine side: the transmission takes its share and the
        // accessories theirs before the rotor gets the rest.
        const double target = p * d.transmissionEfficiency - d.accessoryPower;
        const PolyFit3D& f = d.forwardPoly;
        double r[kMaxReducedDegree + 2];
        const double c = APX_thrust_coefficient(args.a.weight, args.b, d) / f.scale3;
        // The 1.0 is the rotor speed over its scale; at 15 C the temperature ratio is 1 and needs
        // no correction.
        ASSERT_TRUE(APX_partial(f, ApxKept::second, 1.0, c, r, std::size(r)));
        const double u = f.factor / APX_power_coefficient(1.0, args.b, d);
        // Must run before totalDragArea is read on the next line, since that total is part of the
        // surfaces' working data.
        APX_surfaces_setup(d);
        const double fa = args.a.dragArea + d.surfaceWork.totalDragArea - d.dragAreaAllowance;
        // The increments come back on the engine side, so the efficiency is multiplied in again.
        // The division by u expresses them in the units of the reduced series.
        const double i = (APX_sum_increments(0, args, d) * d.transmissionEfficiency - d.accessoryPower) / u;
        const double per_knot = 1.689 / d.tipSpeed / f.scale2;
        // The bracket starts at 80 kt to keep out the slow crossing, where power falls through the
        // same target as speed rises. The curve is for the whole aircraft, so it is halved for the
        // two units.
        const double brent = gsl_root(
            [&](double v) {
                return APX_forward_power_at(0.0, 15.0, v * per_knot, fa, r, u, i, d) / 2.0 - target;
            },
            80.0, 250.0);
        EXPECT_NEAR(ours, brent, 0.1) << p;
    }
}

TEST(ParametricSearches, PowerRequiredAtTheMaximumHoverWeightGivesThePowerBack) {
    ParametricModel& m = twin();
    ApxModelData d = m.data;  // a copy without accessory power
    d.accessoryPower = 0.0;
    ApxArgs args = point();
    args.e.powerRequiredFactor = 1.0;
    args.a.heightAboveGround = d.oogeHeight;
    args.a.trueAirspeed = 0.0;
    for (double p : {70.0, 87.0, 104.0}) {
        const double w = APX_max_hover_weight(p, args, d);
        ApxArgs at = args;
        at.a.weight = w;
        // Feeds the weight found back through the forward calculation. The tolerance of 0.01 per
        // cent corresponds to little more than one pound.
        const double back = APX_power_required(at, d);
        // One pound of weight is worth about 0.008 per cent here.
        EXPECT_NEAR(back, p, 0.01) << p;
        const double brent = gsl_root(
            [&](double weight) {
                ApxArgs x = args;
                x.a.weight = weight;
                return APX_power_required(x, d) - p;
            },
            5000.0, 40000.0);
        EXPECT_NEAR(w, brent, 1.0) << p;
    }
    // Hover weight falls with altitude and with temperature.
    const double sea = APX_max_hover_weight(87.0, point(), d);
    // 3 C is the standard day at 6000 ft with 2 C lost per 1000 ft, so this case varies altitude
    // alone; the next one varies temperature alone at sea level.
    ApxArgs high = point(17000.0, 6000.0, 3.0);
    const double up = APX_max_hover_weight(87.0, high, d);
    ApxArgs hot = point(17000.0, 0.0, 35.0);
    const double warm = APX_max_hover_weight(87.0, hot, d);
    EXPECT_GT(sea, up);
    EXPECT_GT(sea, warm);
}

TEST(ParametricSearches, MinimumSpeedIsZeroWhenHoverIsPossible) {
    ParametricModel& m = twin();
    ApxArgs args = point();
    // 175 per cent is enough to hover at this weight, so no forward speed is needed; 70 per cent
    // is not.
    EXPECT_EQ(APX_min_speed(175.0, args, m.data), 0.0);
    const double vmin = APX_min_speed(70.0, args, m.data);
    EXPECT_GT(vmin, 0.0);
    // The minimum speed is the slow crossing of the power curve, so it must lie below the speed of
    // least power.
    EXPECT_LT(vmin, APX_speed_search(0, 0.0, args, 0.0, m.data));
    EXPECT_EQ(m.data.tipSpeed, m.data.tipSpeed100);
}

TEST(ParametricSearches, UndefinedPowerGivesUndefinedResults) {
    ParametricModel& m = twin();
    ApxArgs args = point();
    EXPECT_EQ(APX_max_hover_weight(kApxUndefined, args, m.data), kApxUndefined);
    EXPECT_EQ(APX_max_speed(kApxUndefined, args, m.data), kApxUndefined);
    EXPECT_EQ(APX_min_speed(kApxUndefined, args, m.data), kApxUndefined);
    EXPECT_EQ(APX_max_weight(kApxUndefined, args, m.data), kApxUndefined);
    // No power given: the speed is capped at 500 kt instead of the maximum speed.
    EXPECT_LT(APX_speed_search(1, 0.0, args, 0.0, m.data), 500.0);
}

TEST(ParametricSearches, AWalkThatNeverEndsIsBounded) {
    ApxModelData d = twin().data;
    // A power that every weight holds: the weight walk would never end.
    ApxArgs args = point();
    args.a.heightAboveGround = d.oogeHeight;
    // With degree 0 only the constant term in the thrust coefficient remains. The search must then
    // give up with kApxUndefined and not return the weight at which it happened to stop.
    d.hoverPoly.degree3 = 0;  // a power that no longer grows with weight
    EXPECT_EQ(APX_max_hover_weight(87.0, args, d), kApxUndefined);
}

// The walk starts at sea level and goes up while the merit improves, so what
// it finds is the first best on its grids, not a minimiser's answer over any
// interval: the sample's merit is best near 16000 ft.
TEST(ParametricSearches, OptimumAltitudeIsBestOnItsGrid) {
    ParametricModel& m = twin();
    ApxArgs args = point();
    args.a.heightAboveGround = m.data.oogeHeight;
    const double ours = APX_optimum_altitude(args, 0.0, m.data);
    // Fatal on purpose: the comparisons below would mean nothing if computed from the undefined
    // marker.
    ASSERT_NE(ours, kApxUndefined);
    // Distance per unit of fuel at altitude h. Altitude and temperature must be set before the
    // speed search, and the speed before the power and fuel flow, as each step reads the ones
    // before. At 16000 ft the temperature is 15 - 0 - 32 = -17 C.
    const auto merit = [&](double h) {
        ApxArgs at = args;
        at.b.temperature = args.b.temperature - 2.0 * (args.b.pressureAltitude / 1000.0) -
                           2.0 * h / 1000.0;
        at.b.pressureAltitude = h;
        at.a.trueAirspeed = APX_speed_search(1, 0.0, at, 0.0, m.data);
        const double fuel = APX_fuel_flow(at, APX_power_required(at, m.data), m.data);
        return at.a.trueAirspeed / fuel;
    };
    // On the last grid (1 ft) the half-step back lands between two points
    // whose merits are no better than the best.
    EXPECT_GE(merit(ours + 0.5), merit(ours + 1.5));
    EXPECT_GE(merit(ours + 0.5), merit(ours + 1000.0));
}

}  // namespace
