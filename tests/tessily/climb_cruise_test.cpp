// The climb, cruise and gross-weight modes: worked cases on the closed-form
// charts, properties on the plausible ones, and the two searches against a
// root solver.
#include <gsl/gsl_errno.h>
#include <gsl/gsl_roots.h>

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart_access.h"
#include "cruise.h"
#include "model_session.h"
#include "performance_math.h"

namespace {

using tessily::kUndefined;
using tessily_data::ChartVariant;
using tessily_test::ChartOverrides;
using tessily_test::ModelSession;
using tessily_test::ScriptedAnswer;

// A root of f on [low, high] by Brent's method.
template <typename F>
double brent_root(F f, double low, double high, double tolerance) {
    gsl_function function;
    function.function = [](double x, void* p) { return (*static_cast<F*>(p))(x); };
    function.params = &f;
    gsl_root_fsolver* solver = gsl_root_fsolver_alloc(gsl_root_fsolver_brent);
    gsl_root_fsolver_set(solver, &function, low, high);
    double root = low;
    for (int i = 0; i < 200; ++i) {
        gsl_root_fsolver_iterate(solver);
        root = gsl_root_fsolver_root(solver);
        if (gsl_root_test_interval(gsl_root_fsolver_x_lower(solver),
                                   gsl_root_fsolver_x_upper(solver), tolerance,
                                   0.0) == GSL_SUCCESS) {
            break;
        }
    }
    gsl_root_fsolver_free(solver);
    return root;
}

// The sample lists the density altitude only in the climbs to the ceiling,
// which compute it; here every climb lists it, to see what the others write.
tessilykit::Description every_climb_lists_density_altitude() {
    tessilykit::Description d = tessily_data::tessily_description();
    for (tessilykit::Mode& mode : d.modes) {
        if (mode.category != 0 || mode.outputs.size() < 2 || mode.outputs[1].id == 566) continue;
        tessilykit::Output density;
        density.id = 566;
        density.name = "DENSITY ALTITUDE";
        density.units = "FT";
        mode.outputs.insert(mode.outputs.begin() + 1, density);
    }
    return d;
}

class Climb : public testing::Test {
  protected:
    ModelSession session_{ChartVariant::closed_form, every_climb_lists_density_altitude()};
};

// Climb charts 0.04 h + 0.0001 index + 10 n + 20 bv (fuel), 0.0005 h + ...
// (time), 0.0025 h + ... (distance): the differences are per foot climbed.
TEST_F(Climb, ToAGivenAltitudeWorkedByHand) {
    session_.mode(2058);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_NEAR(session_.out(661), 0.04 * 20000, 1e-6);
    EXPECT_NEAR(session_.out(1163), 0.0005 * 20000, 1e-6);
    EXPECT_NEAR(session_.out(570), 0.0025 * 20000, 1e-6);
    EXPECT_EQ(session_.out(415), 20000);
    EXPECT_EQ(session_.out(566), kUndefined);
    EXPECT_EQ(session_.out(1991), 120000);
    // Speed 182 - 0.0015 h + 5 n - 2 bv at sea level, four engines, band 1.
    EXPECT_NEAR(session_.out(1085), 182 + 20 - 2, 1e-9);
}

TEST_F(Climb, FixedSpeedWithTwoEngines) {
    session_.mode(2149);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_EQ(session_.out(1085), 180);
}

TEST_F(Climb, EqualAndDescendingAltitudes) {
    tessily_test::expect_altitude_order(session_, 2150, 11000,
                                        "Error : Initial Altitude > Ending Altitude ", 661);
}

// One hyper-chart answers a fixed value; every other chart is the chart
// library's.
class FixedHyperChart : public tessily::ChartBackend {
  public:
    FixedHyperChart(HyperChartId chart, double answer) : chart_(chart), answer_(answer) {
        tessily::InstallChartBackend(this);
    }
    ~FixedHyperChart() override { tessily::InstallChartBackend(nullptr); }
    CHT_status hyper_chart_evaluate_y(HyperChartId id, double x, double z, double a, double b,
                                      double c, double d, double* answer, double* second,
                                      char* buffer, std::int16_t* length) override {
        if (id != chart_) {
            return ChartBackend::hyper_chart_evaluate_y(id, x, z, a, b, c, d, answer, second,
                                                        buffer, length);
        }
        *answer = answer_;
        return 0;
    }

  private:
    HyperChartId chart_;
    double answer_;
};

constexpr HyperChartId kFuelLimitChart = 15;
constexpr HyperChartId kCeilingChart = 8;

TEST_F(Climb, FuelAtItsLimitIsUsedAndAboveItDiscarded) {
    session_.mode(2058);
    // Fuel at 20000 ft: 0.04 x 20000 + 0.0001 x 120000 + 10 x 4 + 20 x 1.
    const double fuel = 800 + 12 + 40 + 20;
    {
        FixedHyperChart limit(kFuelLimitChart, fuel);
        ASSERT_EQ(session_.calc(), 0) << session_.error_text();
        EXPECT_NEAR(session_.out(661), 800, 1e-6);
    }
    FixedHyperChart limit(kFuelLimitChart, fuel - 0.01);
    EXPECT_EQ(session_.calc(), -1);
    EXPECT_EQ(session_.errors(),
              std::vector<std::string>{"Error :  Charted Value above Chart Limits "});
    EXPECT_EQ(session_.out(661), kUndefined);
    EXPECT_NEAR(session_.out(1163), 10, 1e-6);
}

TEST_F(Climb, CeilingSearchAgreesWithARootSolver) {
    session_.mode(2124);
    for (double deviation : {-20.0, 0.0, 15.0}) {
        session_.set(1142, deviation);
        ASSERT_EQ(session_.calc(), 0) << session_.error_text();
        const double target = session_.out(566);
        // 17650 - 0.12 GW - 30 dev + 3000 n - 400 bv + 15 TIT.
        EXPECT_NEAR(target, 17650 - 14400 - 30 * deviation + 12000 - 400 + 15 * 970, 1e-6);
        const double root = brent_root(
            [&](double h) {
                return tessily::DensityAltitude(h, tessily::StandardTemperature(h) + deviation) -
                       target;
            },
            target - 10000, target + 10000, 0.01);
        // The search stops within 10 ft of density altitude.
        EXPECT_NEAR(session_.out(415), root, 15.0) << deviation;
        EXPECT_NEAR(session_.out(661), 0.04 * session_.out(415), 1e-6);
    }
}

// 30 degrees colder than standard, a ceiling density altitude of 36300 ft
// lies above the tropopause's pressure altitude, where the density altitude
// follows the isothermal layer without a gap: the search finds it, and the
// pressure altitude's density altitude is the ceiling (the fuel, time and
// distance charts, which end at 36000 ft, then refuse it).
TEST_F(Climb, CeilingSearchFindsItsPressureAltitudeAcrossTheTropopause) {
    session_.mode(2124);
    session_.set(1142, -30.0);
    FixedHyperChart ceiling(kCeilingChart, 36300.0);
    session_.calc();
    for (const std::string& error : session_.errors()) {
        EXPECT_EQ(error.find("No pressure altitude found"), std::string::npos) << error;
    }
    const double found = session_.out(415);
    EXPECT_GT(found, 36089.0);
    EXPECT_NEAR(tessily::DensityAltitude(found, tessily::StandardTemperature(found) - 30.0),
                36300.0, 10.0);
}

// A ceiling beyond any altitude the atmosphere has lies outside the search's
// reach: the search gives up, and says so.
TEST_F(Climb, CeilingSearchThatFindsNoPressureAltitudeSaysSo) {
    session_.mode(2124);
    session_.set(1142, -30.0);
    FixedHyperChart ceiling(kCeilingChart, 1e30);
    EXPECT_EQ(session_.calc(), -1);
    const std::vector<std::string> errors = session_.errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(),
              "Error : No pressure altitude found for the ceiling density altitude ");
    EXPECT_EQ(session_.out(415), kUndefined);
    EXPECT_EQ(session_.out(566), 1e30);
}

TEST(ClimbPlausible, FuelTimeAndDistanceAddAcrossAnySplit) {
    ModelSession session(ChartVariant::plausible);
    session.mode(2150);
    const auto climb = [&](double from, double to, std::uint16_t output) {
        session.set(419, from);
        session.set(417, to);
        EXPECT_EQ(session.calc(), 0) << from << " " << to << session.error_text();
        return session.out(output);
    };
    for (std::uint16_t output : {661, 1163, 570}) {
        const double whole = climb(1000, 27000, output);
        for (double split : {1000.0 + 1e-3, 7000.0, 13500.0, 26999.0}) {
            EXPECT_NEAR(climb(1000, split, output) + climb(split, 27000, output), whole,
                        1e-9 * whole)
                << output << " " << split;
        }
    }
}

class Cruise : public testing::Test {
  protected:
    // The mode at 120000 lb and 20000 ft, the point the cases are worked at.
    void at_worked_point(std::int16_t mode) {
        session_.mode(mode);
        session_.set(730, 120000);
        session_.set(417, 20000);
    }
    ModelSession session_{ChartVariant::closed_form};
};

TEST_F(Cruise, BandSpeedsWorkedByHand) {
    struct Case {
        std::int16_t mode;
        double banded;
        double speed;
    };
    // 0.0005 x 120000 - (4 - n) 10 + 205 - 20 (bands 0 to 2), the band-3
    // blend with band value 3.5, 180 - 40 (bands 4 and 5).
    for (const Case& c : {Case{3145, 0, 245}, Case{3196, 0, 225}, Case{3145, 590, 222.5},
                          Case{3145, 700, 200}, Case{3199, 1500, 190}}) {
        at_worked_point(c.mode);
        session_.set(581, c.banded);
        ASSERT_EQ(session_.calc(), 0) << c.mode << session_.error_text();
        EXPECT_NEAR(session_.out(1090), c.speed, 1e-9) << c.mode << " " << c.banded;
    }
}

TEST_F(Cruise, BandPowerWorkedByHand) {
    at_worked_point(3145);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    // SHP 600 + 0.01 W + 0.02 H + 50 bv - 200 n; per degree 5 + 0.00005 W + 0.5 bv + n.
    EXPECT_NEAR(session_.out(8199), 5 + 6 + 0.5 + 4, 1e-9);
    EXPECT_NEAR(session_.out(1052), 600 + 1200 + 400 + 50 - 800, 1e-9);
    // Fuel flow 300 + 0.003 W - 0.004 H + 10 bv + 20 n, times four engines.
    EXPECT_NEAR(session_.out(673), 4 * (300 + 360 - 80 + 10 + 80), 1e-9);
    EXPECT_NEAR(session_.out(1077), session_.out(1099) / session_.out(673), 1e-12);
    session_.set(1139, 10);
    ASSERT_EQ(session_.calc(), 0);
    EXPECT_NEAR(session_.out(1052), 1450 + 10 * 15.5, 1e-9);
}

TEST_F(Cruise, WeightSpeedWorkedByHand) {
    at_worked_point(3208);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_NEAR(session_.out(1090), 120000 / 1000.0 + 90, 1e-9);
}

TEST_F(Cruise, GivenSpeedTemperatureLimits) {
    session_.mode(3121);
    for (double oat : {40.0, -60.0}) {
        session_.set(417, oat > 0 ? 0 : 30000);
        session_.set(1138, oat);
        session_.calc();
        EXPECT_EQ(session_.error_text().find("Density Altitude is out of charted limits"),
                  std::string::npos)
            << oat;
    }
    session_.set(417, 0);
    session_.set(1138, 40.5);
    EXPECT_EQ(session_.calc(), -1);
    EXPECT_NE(session_.error_text().find("Error : Density Altitude is out of charted limits |"),
              std::string::npos);
    EXPECT_EQ(session_.out(1052), kUndefined);
}

TEST_F(Cruise, GivenSpeedPowerAgreesWithARootSolver) {
    session_.mode(3121);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    // The target of road A and the solve chart 189 at the density altitude.
    const double da = session_.out(1990);
    const double target = 2 * (200 + 0.003 * 20000) + 0.005 * 120000 - 600;
    double second = kUndefined;
    double limit = kUndefined;
    tessily::MessageBuffer buffer;
    const double root = brent_root(
        [&](double shp) {
            double y = kUndefined;
            tessily::EvaluateChartY(189, da, shp, &y, &second, &limit, buffer);
            return y - target;
        },
        500, 5000, 1e-6);
    EXPECT_NEAR(session_.out(1052), root, 0.01 / 0.4 + 1e-6);
    EXPECT_NEAR(root, (target + 0.005 * da) / 0.4, 1e-3);
}

TEST_F(Cruise, TargetBeyondTheSolveChartCannotGiveShp) {
    session_.mode(3121);
    session_.set(1085, 100);  // a power index below the chart's least
    session_.set(730, 70000);
    session_.calc();
    EXPECT_NE(session_.error_text().find(
                  "Error :  Cannot determine SHP for given Density Altitude, Gross Weight and|"),
              std::string::npos)
        << session_.error_text();
    EXPECT_EQ(session_.out(1052), kUndefined);
    EXPECT_EQ(session_.out(1228), kUndefined);
}

TEST_F(Cruise, BisectionThatNeverSettlesIsCapped) {
    // A solve chart whose answer never comes within 0.01 of the target.
    ChartOverrides jumping([](char solve, ChartId chart, double, double z, ScriptedAnswer& a) {
        if (chart != 189 || solve != 'y') return false;
        a = {0, z < 2750.0 ? 0.0 : 10000.0, 0.0, kUndefined, ""};
        return true;
    });
    session_.mode(3121);
    session_.calc();
    EXPECT_NE(session_.error_text().find("Cannot determine SHP"), std::string::npos);
    EXPECT_EQ(session_.out(1052), kUndefined);
}

class GrossWeight : public testing::Test {
  protected:
    ModelSession session_{ChartVariant::plausible};
};

TEST_F(GrossWeight, TheThreeModesRoundTrip) {
    session_.mode(7280);
    session_.set(731, 100000);
    session_.set(734, 118000);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    const double fuel = session_.out(1356);
    EXPECT_NEAR(fuel, 18000, 1e-6);
    session_.mode(7279);
    session_.set(731, 100000);
    session_.set(1356, fuel);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_NEAR(session_.out(734), 118000, 1e-6);
    session_.mode(7278);
    session_.set(734, 118000);
    session_.set(1356, fuel);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_NEAR(session_.out(731), 100000, 1e-6);
}

TEST_F(GrossWeight, WeightsInTheWrongOrder) {
    session_.mode(7280);
    session_.set(731, 120000);
    session_.set(734, 100000);
    EXPECT_EQ(session_.calc(), 0);
    EXPECT_EQ(session_.errors(), std::vector<std::string>{"Error :  Ending GW > Initial GW "});
    EXPECT_EQ(session_.out(1356), kUndefined);
}

TEST_F(GrossWeight, NoFuelGivesTheWeightBack) {
    session_.mode(7279);
    session_.set(1356, 0);
    ASSERT_EQ(session_.calc(), 0);
    EXPECT_EQ(session_.out(734), 100000);
}

TEST_F(GrossWeight, OneChainServesEveryCalculation) {
    session_.mode(7279);
    ASSERT_EQ(session_.calc(), 0);
    const HyperChartId ids[] = {9, 20};
    const std::int16_t flags[] = {0, 0};
    HyperChainId before = -1;
    ASSERT_EQ(CHT_CreateHyperChain(2, ids, flags, &before), 0);
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(session_.calc(), 0);
    HyperChainId after = -1;
    ASSERT_EQ(CHT_CreateHyperChain(2, ids, flags, &after), 0);
    EXPECT_EQ(after, before + 1);  // no calculation made a chain of its own
}

}  // namespace
