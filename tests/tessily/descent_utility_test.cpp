// The descent modes and the utility modes that read plain charts, on the
// closed-form charts, worked by hand from the charts' planes.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_session.h"
#include "performance_math.h"

namespace {

using tessily::kUndefined;
using tessily_data::ChartVariant;
using tessily_test::ModelSession;

// Slack allowed in x7 when 7282 is checked at the end. One unit of x7 is worth 4.4 in the expected
// value, so the comparison there tolerates 4.4 * 0.05 = 0.22.
constexpr double kInverse = 0.05;

// The framework builds a new fixture for each test, so inputs set in one test do not reach the
// next. Within one test the session carries on from step to step.
class Descent : public testing::Test {
  protected:
    ModelSession session_{ChartVariant::closed_form};
};

// From 25000 ft to sea level: distance and time per 1000 ft of each
// sub-mode's charts; the fuel at its rate.
TEST_F(Descent, SubModesWorkedByHand) {
    struct Case {
        std::int16_t mode;
        double distance;
        double time;
        double fuel;
    };
    // With 25 steps of 1000 ft, 4031 uses 3 and 0.4 per step, giving 75 and 10, and burns 10 * 35
    // = 350. For 4079 the time is 0.5 per step, and its three fuel terms split 12.5 into 2.5, 5
    // and 5: the parts above 20000 ft, down to 10000 ft, and below.
    for (const Case& c :
         {Case{4031, 75, 10, 350}, Case{4042, 87.5, 8.75, 437.5},
          Case{4079, 90, 12.5, 2.5 * 75 + 5 * 50 + 5 * 35}, Case{4002, 100, 9.5, 475}}) {
        session_.mode(c.mode);
        ASSERT_EQ(session_.calc(), 0) << c.mode << session_.error_text();
        EXPECT_NEAR(session_.out(570), c.distance, 1e-9) << c.mode;
        EXPECT_NEAR(session_.out(1163), c.time, 1e-9) << c.mode;
        EXPECT_NEAR(session_.out(661), c.fuel, 1e-9) << c.mode;
    }
}

TEST_F(Descent, SpeedsOfEachSubMode) {
    session_.mode(4031);
    session_.calc();
    // The 11 is 0.0001 * 110000, the weight term that the band test below varies.
    EXPECT_NEAR(session_.out(1090), 209 - 25 + 11, 1e-9);  // charted at 110000 lb
    session_.mode(4079);
    session_.calc();
    EXPECT_NEAR(session_.out(1090), 275 - 25, 1e-9);
    session_.mode(4002);
    session_.calc();
    EXPECT_EQ(session_.out(1090), 300);
    session_.mode(4042);
    session_.calc();
    double cas = 0.0;
    // The expected speed comes from the library's own conversion at 25000 ft, so an exact
    // comparison is possible where the chart sums need a tolerance.
    tessily::ConvertAirspeed(tessily::kMachNumber, 0.711, tessily::kCalibratedAirspeed, &cas, 25000,
                             0);
    EXPECT_EQ(session_.out(1090), cas);
    session_.set(419, 40000);  // beyond its limits
    session_.calc();
    // The calculation just before gave a valid speed, so this also shows that an old result does
    // not survive a failed run.
    EXPECT_EQ(session_.out(1090), kUndefined);
}

TEST_F(Descent, WeightBandIsChartedAt110000) {
    session_.mode(4031);
    // Both ends belong to the band: 110000 and 140000 read as 110000 and give 195, while 140001 is
    // read as itself and gives 198.0001. One pound moves the result by 0.0001, far more than the
    // tolerance, so a shifted edge would show.
    for (const auto& [weight, charted] : std::vector<std::pair<double, double>>{
             {109999, 109999}, {110000, 110000}, {140000, 110000}, {140001, 140001}}) {
        session_.set(730, weight);
        session_.calc();
        EXPECT_NEAR(session_.out(1090), 209 - 25 + 0.0001 * charted, 1e-9) << weight;
    }
}

TEST_F(Descent, FuelBandsBetweenAltitudes) {
    session_.mode(4079);
    // From 15000 to 12000 ft is three steps at 0.5, so 1.5 at the middle rate of 50. The second
    // descent, 20000 to 5000 ft, crosses the change of rate at 10000 ft: 5 at 50, then 2.5 at 35.
    session_.set(419, 15000);
    session_.set(417, 12000);
    session_.calc();
    EXPECT_NEAR(session_.out(661), 1.5 * 50, 1e-9);
    session_.set(419, 20000);
    session_.set(417, 5000);
    session_.calc();
    EXPECT_NEAR(session_.out(661), 5 * 50 + 2.5 * 35, 1e-9);
}

TEST_F(Descent, EqualAndClimbingAltitudes) {
    tessily_test::expect_altitude_order(session_, 4002, 13000,
                                        "Error : Initial Altitude < Ending Altitude ", 570);
}

TEST_F(Descent, DeviationOutOfRangeStopsWithStatusZero) {
    session_.mode(4031);
    session_.set(1142, 50);
    // A status of 0 does not mean there are results here. A caller has to look at the error list
    // or at the undefined outputs.
    EXPECT_EQ(session_.calc(), 0);
    EXPECT_EQ(session_.out(570), kUndefined);
    EXPECT_EQ(session_.out(1090), kUndefined);
    EXPECT_FALSE(session_.errors().empty());
}

class Utility : public testing::Test {
  protected:
    ModelSession session_{ChartVariant::closed_form};
};

// Modes that only read charts, each at its defaults and the gross weight
// given, worked from the charts' planes.
TEST_F(Utility, ChartLookUpsWorkedByHand) {
    struct Case {
        std::int16_t mode;
        double gross_weight;  // 0: the default
        // Output number and expected value, with an optional tolerance as the third member, as
        // 1190 uses.
        std::vector<ModelSession::Expected> expected;
    };
    // The products and sums are left unreduced to show the chart terms: 7260 scales one base of 80
    // by four factors, so 1470 is 104 and 432 is 121.6.
    const Case cases[] = {
        {7182, 0, {{1765, 4600 - 1200 - 150}, {1753, 4600 - 1200}}},
        {7197, 0, {{1614, 6.5}, {1190, 6500, 1e-6}}},
        {7260, 100000, {{1470, 80 * 1.3}, {8183, 80 * 1.35}, {8182, 80 * 1.42}, {432, 80 * 1.52}}},
        {7277, 0, {{979, 194 - 24}, {969, 181 - 12 - 0.75}, {1423, 181 - 36 - 1.5}}},
    };
    for (const Case& c : cases) {
        session_.mode(c.mode);
        if (c.gross_weight != 0) session_.set(730, c.gross_weight);
        // Puts the mode number into failures reported from inside expect_outputs, which would
        // otherwise not tell which case failed.
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(session_.calc(), 0);
        session_.expect_outputs(c.expected);
    }
}

TEST_F(Utility, StallSpeedsWithTheirCorrections) {
    session_.mode(7240);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_EQ(session_.out(584), 120000);
    session_.expect_outputs({{1444, 100}, {8402, 94}, {8403, 89.2}, {8404, 76}});
    session_.set(928, 4);
    session_.set(1052, 4000);
    session_.set(581, 800);
    ASSERT_EQ(session_.calc(), 0);
    // The 32 comes from 928 and 1052 together, as the turn test below shows by setting just those
    // two. The 5 belongs to 581.
    EXPECT_NEAR(session_.out(1444), 100 - 32 + 5, 1e-9);
    session_.set(448, 60);
    session_.calc();
    // At 60 degrees the load factor 1 / cos 60 is 2, so 120000 becomes 240000. The cosine is not
    // exact in floating point, hence the wider tolerance.
    EXPECT_NEAR(session_.out(584), 240000, 1e-3);
    session_.set(1052, 6000);  // out of range: no power correction, no outputs
    session_.calc();
    EXPECT_EQ(session_.out(1444), kUndefined);
}

TEST_F(Utility, StallSpeedsInTurns) {
    session_.mode(7244);
    ASSERT_EQ(session_.calc(), 0);
    // The four outputs share 60 + 15 and differ in the first term, giving 115, 109, 104 and 91.
    session_.expect_outputs(
        {{8420, 40 + 60 + 15}, {8419, 34 + 60 + 15}, {8421, 29 + 60 + 15}, {8418, 16 + 60 + 15}});
    session_.set(928, 4);
    session_.set(1052, 4000);
    session_.calc();
    EXPECT_NEAR(session_.out(8420), 115 - 32, 1e-9);
}

TEST_F(Utility, CentreOfGravity) {
    session_.mode(7283);
    ASSERT_EQ(session_.calc(), 0);
    session_.expect_outputs({{659, 12.2}, {8196, 19.2}, {658, 33.2}});
    EXPECT_EQ(session_.out(8002), 0);
    session_.set(484, 45);
    session_.calc();
    // Outside the charted areas the result is the code 99 with a warning, not an undefined output.
    EXPECT_EQ(session_.out(8002), 99);
    EXPECT_EQ(session_.warning_texts(), std::vector<std::string>{"Cannot determine CG Area"});
}

TEST_F(Utility, AirspeedConversionByKind) {
    session_.mode(7175);
    session_.set(1549, 2);
    ASSERT_EQ(session_.calc(), 0);
    const double tas = session_.out(1099);
    const double mach = session_.out(1094);
    EXPECT_EQ(session_.out(1085), 200);
    EXPECT_EQ(session_.out(1090), 200);
    session_.set(1549, 5);
    ASSERT_EQ(session_.calc(), 0);
    // Kinds 2 and 5 must lead to the same 1099 and 1094 to the last bit, so the values kept from
    // the first run are compared exactly.
    EXPECT_EQ(session_.out(1099), tas);
    EXPECT_EQ(session_.out(1094), mach);
    session_.set(1549, 4);
    // An unknown kind fails with -1, whereas the Mach value above 1.0 further down is reported
    // with status 0 and undefined outputs. Comparing whole error lists also shows that the earlier
    // message is gone by then.
    EXPECT_EQ(session_.calc(), -1);
    EXPECT_EQ(session_.errors(), std::vector<std::string>{"Error : Speed Type is invalid entry "});
    session_.set(1549, 3);
    session_.set(1083, 1.01);
    EXPECT_EQ(session_.calc(), 0);
    EXPECT_EQ(session_.errors(),
              std::vector<std::string>{"Error : Mach input is greater than 1.0 "});
    EXPECT_EQ(session_.out(1099), kUndefined);
    // The limit itself is accepted: 1.01 is refused and 1.0 is not.
    session_.set(1083, 1.0);
    EXPECT_EQ(session_.calc(), 0);
    EXPECT_NE(session_.out(1099), kUndefined);
}

TEST_F(Utility, TemperaturesFromAReading) {
    session_.mode(7223);
    session_.set(1254, 5);
    ASSERT_EQ(session_.calc(), 0);
    const double mach = session_.out(1094);
    // The checks below use the Mach number the model itself found. A result of zero would satisfy
    // them trivially, so it is bounded first.
    EXPECT_GT(mach, 0.3);
    EXPECT_NEAR(session_.out(1133), 5 - 40 * mach, 1e-6);
    EXPECT_NEAR(session_.out(1550), 40 * mach, 1e-6);
    EXPECT_NEAR(session_.out(1139), 5 - 40 * mach - tessily::StandardTemperature(20000), 1e-6);
}

TEST_F(Utility, PowerRoadsWorkedByHand) {
    session_.mode(7281);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    const double m = session_.out(1992);
    const double inlet = 50 * m - 25;
    // Solves the relation used for 7282 the other way round: x7 is what remains of 970 after 500
    // and 1.5 * inlet, divided by 4.4, and the power is 50 * x7 less 1000 for 20000 ft.
    EXPECT_NEAR(session_.out(1052), 50 * (970 - 500 - 1.5 * inlet) / 4.4 - 0.05 * 20000, 1e-6);
    EXPECT_NEAR(session_.out(664), 1.8 * (970 - 300 - 0.5 * inlet) - 0.01 * 20000, 1e-6);
    session_.mode(7282);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    // Undoes the power formula above: (3000 + 1000) / 50 = 80, which contributes 4.4 * 80 = 352 to
    // the expected value.
    const double x7 = (3000 + 0.05 * 20000) / 50.0;
    const double tit = 4.4 * x7 + 500 + 1.5 * (50 * session_.out(1992) - 25);
    EXPECT_NEAR(session_.out(1228), tit, 4.4 * kInverse);
}

}  // namespace
