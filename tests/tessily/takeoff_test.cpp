// Modes 5075 and 5076 on the closed-form charts, worked by hand from the
// charts' planes, and their fallbacks on scripted charts.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_session.h"

namespace {

using tessily::kUndefined;
using tessily_data::ChartVariant;
using tessily_test::ChartOverrides;
using tessily_test::ModelSession;
using tessily_test::ScriptedAnswer;

// The chart library solves X and Z to within a small fraction of a unit.
constexpr double kInverse = 0.05;

class Takeoff : public testing::Test {
  protected:
    void SetUp() override { session_.mode(5075); }
    // Chart `which` gives the answer to every `solve` evaluation; the chart
    // library answers the rest.
    void script(ChartId which, char solve, const ScriptedAnswer& answer) {
        overrides_ = std::make_unique<ChartOverrides>(
            [=](char s, ChartId chart, double, double, ScriptedAnswer& a) {
                if (chart != which || s != solve) return false;
                a = answer;
                return true;
            });
    }
    ModelSession session_{ChartVariant::closed_form};
    std::unique_ptr<ChartOverrides> overrides_;
};

// At the defaults (120000 lb, 4300 SHP, sea level, 15 C, 8000 ft dry runway,
// no wind, simplified schedule) the planes give, step by step:
TEST_F(Takeoff, DefaultsWorkedByHand) {
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_EQ(session_.errors(), std::vector<std::string>{});
    // Power: 50 p - 0.1 PA = 4300, TIT = 500 + 4.4 p + 1.5 OAT.
    EXPECT_NEAR(session_.out(1228), 500 + 4.4 * 86 + 1.5 * 15, 4.4 * kInverse);
    EXPECT_EQ(session_.out(1052), 4300);
    EXPECT_DOUBLE_EQ(session_.out(8198), 0.95 * 4300);
    EXPECT_EQ(session_.out(566), 0.0);
    // VMC AIR = 10 + 0.01 SHP + 50 (density factor 1); chart 17 takes 5 off.
    EXPECT_NEAR(session_.out(1269), 103, 1e-9);
    EXPECT_NEAR(session_.out(1262), 98, 1e-9);
    // VMC GRD = 102 - 0.3 x 5.
    EXPECT_DOUBLE_EQ(session_.out(1279), 100.5);
    // Schedule: 100 + 0.0003 GW - 7 i.
    session_.expect_outputs({{506, 136}, {8193, 129}, {1093, 122}, {8400, 122}, {1007, 115}});
    // The field length allows 137.5 kt, far above VRO: VR is VRO.
    EXPECT_NEAR(session_.out(992), 115, 1e-9);
    EXPECT_EQ(session_.out(8012), 0);
    EXPECT_EQ(session_.out(8006), 1);
    // VD = 10 (b + 5.15) with b = 8 from an 8000 ft runway.
    EXPECT_NEAR(session_.out(558), 131.5, 10 * kInverse);
    EXPECT_EQ(session_.out(8011), 0);
    EXPECT_EQ(session_.out(1014), 1.0);
    // Ground run 50 v - 1650; field length 1000 (0.1 v - 5.15).
    session_.expect_outputs({{557, 50 * 115 - 1650, 1e-6},
                             {577, 1000 * (11.5 - 5.15), 1e-6},
                             {8194, 50 * 115 - 1650, 1e-6},
                             {718, 50 * 122 - 1650, 1e-6},
                             {1512, 50 * 122 - 1650, 1e-6},
                             {485, 50 * 80 - 1650, 1e-6}});
    EXPECT_EQ(session_.out(8007), 0);
    EXPECT_NEAR(session_.out(972), 2400, 1e-6);
    EXPECT_NEAR(session_.out(1428), 1500, 1e-6);
    EXPECT_NEAR(session_.out(496), 5.0, 1e-9);
    // Obstacle 1500 ft beyond the runway: 8000 + 1500 - 4450 from lift-off.
    EXPECT_NEAR(session_.out(934), 5050, 1e-6);
    EXPECT_NEAR(session_.out(750), (5050 - 500) / 16.0, kInverse);
    EXPECT_NEAR(session_.out(8038), (5050 - 500) / 16.0 - 50, kInverse);
    EXPECT_NEAR(session_.out(747), (5050 - 500) / 13.0, kInverse);
    EXPECT_NEAR(session_.out(746), (5050 - 500) / 13.0 - 50, kInverse);
    EXPECT_EQ(session_.out(8008), 0);
    EXPECT_EQ(session_.out(8014), 0);
    EXPECT_EQ(session_.out(8015), 0);
    EXPECT_EQ(session_.out(8001), 0);
    EXPECT_EQ(session_.out(8002), 0);
    EXPECT_EQ(session_.out(8004), 0);
    EXPECT_EQ(session_.out(8005), 0);
    EXPECT_EQ(session_.out(8010), 1);
    EXPECT_EQ(session_.warning_texts(), (std::vector<std::string>{"Simplified T/O Speed Schedule",
                                                                  "VR has been set equal to VRO"}));
    session_.expect_warning("VR has been set equal to VRO", {.relation = 4});
}

TEST_F(Takeoff, WindAndRunwayTermsCorrectTheDistances) {
    // A 20 kt head wind shortens by 1.25 % per kt, a 1 % up slope lengthens by 8 %.
    session_.set(1624, 20);
    session_.set(1073, 1);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_NEAR(session_.out(1627), 20, 1e-9);
    const double factor = 1.0 - 0.0125 * 20 + 0.08;
    EXPECT_NEAR(session_.out(557), factor * (50 * 115 - 1650), 1e-6);
    EXPECT_NEAR(session_.out(485), factor * (50 * 80 - 1650), 1e-6);
}

// The decision speed is the speed whose field length, corrected as the field
// length is (1 + wind + slope factors, times the surface factor), is the
// runway: a 10 kt tail wind (+20 %), a 1 % up slope (+8 %) and surface code 1
// (x 1.06). The planes' field length at v is 1000 (0.1 v - 5.15), so VD =
// 10 (runway / correction / 1000 + 5.15).
TEST_F(Takeoff, DecisionSpeedFieldLengthWithItsCorrectionsIsTheRunway) {
    session_.set(1624, 10);
    session_.set(1622, 180);
    session_.set(1623, 180);
    session_.set(1073, 1);
    session_.set(1016, 1);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    const double correction = (1.0 + 0.02 * 10 + 0.08) * 1.06;
    EXPECT_NEAR(session_.out(1627), -10, 1e-9);
    EXPECT_NEAR(session_.out(558), 10 * (8000 / correction / 1000 + 5.15), 10 * kInverse);
    EXPECT_EQ(session_.out(8011), 0);
}

TEST_F(Takeoff, WindMagnitudeLimits) {
    // A 6000 ft runway keeps the decision speed on its charts with the
    // strongest head wind, which halves the field length; the tail winds
    // take the 8000 ft one.
    session_.set(1013, 6000);
    session_.set(1624, 40);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_NEAR(session_.out(485), 0.5 * (50 * 80 - 1650), 1e-6);
    session_.set(1013, 8000);
    session_.set(1622, 180);
    session_.set(1623, 180);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_NEAR(session_.out(485), 1.8 * (50 * 80 - 1650), 1e-6);
    session_.set(1624, 41);
    EXPECT_EQ(session_.calc(), -1);
    EXPECT_EQ(session_.errors(),
              std::vector<std::string>{"Error :  Wind Magnitude is out of range "});
    EXPECT_EQ(session_.out(485), kUndefined);
    EXPECT_EQ(session_.out(558), kUndefined);
    // Without a field length the runway check has not run.
    EXPECT_EQ(session_.out(577), kUndefined);
    EXPECT_EQ(session_.out(8007), 99);
}

TEST_F(Takeoff, CrossWindFlag) {
    session_.set(1622, 90);
    session_.set(1623, 90);
    session_.set(1624, 35);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_EQ(session_.out(1628), 35);
    EXPECT_EQ(session_.out(8001), 0);
    session_.set(1624, 36);
    session_.calc();
    EXPECT_EQ(session_.out(8001), 1);
    session_.expect_warning("Max Recommended Crosswind Exceeded",
                            {.kind = 2, .first_value = 1628, .second_value = 35});
}

TEST_F(Takeoff, IcyRunwayRaisesVmcGround) {
    session_.set(981, 10);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_NEAR(session_.out(1279), 103, 1e-9);
    EXPECT_EQ(session_.out(8013), 1);
    EXPECT_NE(session_.warning("Icy Runway - VMC GRD set to VMC AIR"), nullptr);
    session_.set(981, 10.5);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_EQ(session_.out(1279), 100.5);
    EXPECT_EQ(session_.out(8013), 0);
}

TEST_F(Takeoff, WaterOrSlushMultipliesTheDistancesAndWarns) {
    session_.set(1016, 4);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_EQ(session_.out(1014), 1.5);
    EXPECT_NEAR(session_.out(485), 1.5 * (50 * 80 - 1650), 1e-6);
    EXPECT_EQ(session_.out(8009), 1);
    session_.expect_warning("T/O not rec - RSC>0.75in Water/Slush ",
                            {.kind = 4, .first_value = 1016, .second_value = 0.75});
}

TEST_F(Takeoff, ShortRunwayIsOverweight) {
    session_.set(1013, 6000);
    session_.calc();
    EXPECT_EQ(session_.out(8007), 1);
    session_.expect_warning("Aircraft overweight for takeoff",
                            {.first_value = 577, .relation = 4, .second_value = 1013});
}

TEST_F(Takeoff, AlternateScheduleGivesFiveChainSpeeds) {
    session_.set(8401, 2);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    // Thrust factor 0.00025 SHP = 1.075 at sea level and 120000 lb;
    // speed parameter 100 + 10 x + 5 i; speed = parameter - 12 + 0.0001 GW.
    const double base = 100 + 10 * 1.075;
    session_.expect_outputs({{1007, base, 1e-6},
                             {8400, base + 5, 1e-6},
                             {1093, base + 10, 1e-6},
                             {8193, base + 15, 1e-6},
                             {506, base + 20, 1e-6}});
    EXPECT_EQ(session_.out(8010), 2);
    EXPECT_NE(session_.warning("Alternate T/O Speed Schedule"), nullptr);
}

TEST_F(Takeoff, PowerLimitsRaiseTheirFlags) {
    session_.set(1052, 4700);
    session_.calc();
    EXPECT_EQ(session_.out(8005), 1);
    EXPECT_EQ(session_.out(1279), kUndefined);  // no VMC GRD above 4600 SHP
    EXPECT_NE(session_.warning("SHP limit exceeded"), nullptr);
}

// The rotation speed by the field length: v = r + head wind (1.5 x a tail
// wind) - 2 x slope, against VRO = 115.
class RotationSpeed : public Takeoff {
  protected:
    void with_r(double r) { script(35, 'z', {0, r, 0.0, kUndefined, ""}); }
};

TEST_F(RotationSpeed, CriticalAtEquality) {
    with_r(115);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_EQ(session_.out(992), 115);
    EXPECT_EQ(session_.out(8012), 2);
    EXPECT_EQ(session_.out(8006), 0);
    EXPECT_NE(session_.warning("Field length is critical"), nullptr);
}

TEST_F(RotationSpeed, CriticalBelowKeepsTheLowerSpeed) {
    with_r(112);
    session_.set(1624, 4);  // a 4 kt tail wind: 112 - 6 = 106
    session_.set(1622, 180);
    session_.set(1623, 180);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_NEAR(session_.out(992), 106, 1e-4);
    EXPECT_EQ(session_.out(8012), 2);
}

TEST_F(RotationSpeed, NearCriticalUpToFiveKnotsAbove) {
    with_r(120);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_EQ(session_.out(992), 115);
    EXPECT_EQ(session_.out(8012), 1);
    EXPECT_EQ(session_.warning_texts(), (std::vector<std::string>{"Simplified T/O Speed Schedule",
                                                                  "Field length near critical",
                                                                  "VR has been set equal to VRO"}));
    with_r(120.0001);
    session_.calc();
    EXPECT_EQ(session_.out(8012), 0);
}

TEST_F(RotationSpeed, NoAnswerAboveTheFloorFallsBackToVro) {
    script(35, 'z', {CHT_NO_ANSWER, 0.0, 0.0, kUndefined, "Could not calculate the speed."});
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_EQ(session_.out(992), 115);
    EXPECT_EQ(session_.out(8006), 1);
    session_.expect_warning("VR has been set equal to VRO", {.relation = 3});
}

TEST_F(RotationSpeed, TakeoffParameterAboveItsChartFallsBackToVro) {
    script(36, 'x', {CHT_Y_ABOVE_MAX, 0.0, 0.0, kUndefined, "Above the chart."});
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_EQ(session_.out(992), 115);
    session_.expect_warning("VR has been set equal to VRO", {.relation = 3});
}

TEST_F(RotationSpeed, OtherChainFailuresAreErrors) {
    // As the chart library leaves a failed answer.
    script(37, 'y', {CHT_NO_ANSWER, kUndefined, kUndefined, kUndefined, "Could not calculate."});
    EXPECT_EQ(session_.calc(), -1);
    EXPECT_EQ(session_.errors(), std::vector<std::string>{"Error : Could not calculate."});
    EXPECT_EQ(session_.out(8006), 99);
}

class DecisionSpeed : public Takeoff {
  protected:
    void answer(ChartId which, char solve, CHT_status status) {
        script(which, solve, {status, 0.0, 0.0, kUndefined, "Off the chart."});
    }
};

TEST_F(DecisionSpeed, WeightParameterAboveItsChartRaisesToVmcGround) {
    answer(40, 'x', CHT_Y_ABOVE_MAX);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_EQ(session_.out(558), 100.5);
    EXPECT_EQ(session_.out(8011), 1);
    session_.expect_warning("VD has been set equal to VMC GRD",
                            {.first_value = 558, .second_value = 1279});
}

TEST_F(DecisionSpeed, NoAnswerBelowTheFloorOnAnIcyRunwayRaisesToVmcAir) {
    answer(39, 'z', CHT_NO_ANSWER);
    session_.set(981, 8);
    session_.set(1013, 7000);  // b = 7 < 7.75
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_NEAR(session_.out(558), 103, 1e-9);
    EXPECT_EQ(session_.out(8011), 2);
    EXPECT_NE(session_.warning("VD has been set equal to VMC AIR"), nullptr);
}

TEST_F(DecisionSpeed, NoAnswerAboveTheFloorIsAnError) {
    answer(39, 'z', CHT_NO_ANSWER);
    EXPECT_EQ(session_.calc(), -1);
    EXPECT_EQ(session_.errors(), std::vector<std::string>{"Error : Off the chart."});
}

TEST_F(Takeoff, ObstacleBeyondTheHighestCurveIsCapped) {
    session_.set(579, 5000);  // 8550 ft from lift-off: above the 500 ft curves
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_EQ(session_.out(750), 500);
    EXPECT_EQ(session_.out(8038), 450);
    EXPECT_EQ(session_.out(747), 500);
    EXPECT_EQ(session_.out(746), 450);
    EXPECT_EQ(session_.out(8015), 1);
    session_.expect_warning("Hgt above Liftoff @ Obst capped at 500ft",
                            {.first_value = 750, .relation = 3});
}

TEST_F(Takeoff, ObstacleBeyondTheChartIsAnError) {
    session_.set(579, 20000);
    EXPECT_EQ(session_.calc(), -1);
    EXPECT_EQ(session_.out(750), kUndefined);
    EXPECT_EQ(session_.out(8008), 99);
    EXPECT_EQ(session_.out(8015), 0);
}

TEST_F(Takeoff, ObstacleBeforeLiftOffIsAnError) {
    session_.set(1013, 4000);
    session_.set(579, 0);
    EXPECT_EQ(session_.calc(), -1);
    const std::string text = session_.error_text();
    EXPECT_NE(text.find("Error : Obstacle Distance From LiftOff 3 Eng is negative |"),
              std::string::npos);
    EXPECT_NE(text.find("Error : Obstacle Distance From LiftOff 4 Eng is negative |"),
              std::string::npos);
    EXPECT_EQ(session_.out(934), kUndefined);
    EXPECT_EQ(session_.out(574), kUndefined);
}

TEST_F(Takeoff, ClearanceOfZeroCannotClear) {
    session_.set(935, (5050 - 500) / 13.0 + 10);  // above the four-engine height
    session_.calc();
    EXPECT_EQ(session_.out(8014), 1);
    EXPECT_EQ(session_.out(8008), 1);
    EXPECT_NE(session_.warning("Cannot Clear Obstacle - 4 Eng"), nullptr);
    EXPECT_NE(session_.warning("Cannot Clear Obstacle - 3 Eng"), nullptr);
}

TEST(TakeoffSurface, CodeBeyondTheFactorTableIsAnErrorHoweverFar) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double code;
        const char* shown;
    } cases[] = {{8, "8"},        {8.5, "8.5"},      {-1, "-1"},
                 {1e10, "1e+10"}, {-1e10, "-1e+10"}, {2147483648.0, "2.14748e+09"},
                 {inf, "inf"},    {-inf, "-inf"}};
    std::vector<double> codes;
    for (const auto& c : cases) codes.push_back(c.code);
    ModelSession session(ChartVariant::closed_form, tessily_test::surface_codes_offered(codes));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        session.mode(5075);
        session.set(1016, c.code);
        EXPECT_EQ(session.calc(), -1);
        EXPECT_EQ(session.out(1014), kUndefined);
        EXPECT_EQ(session.out(558), kUndefined);
        // A code that is no finite number fails its range check first,
        // even where the description offers it.
        const std::string expected =
            std::isinf(c.code)
                ? std::string("Input value of ") + c.shown + " out of range for ID 1016"
                : std::string("Runway surface condition ") + c.shown + " has no distance factor";
        EXPECT_NE(session.error_text().find(expected), std::string::npos) << session.error_text();
    }
}

TEST(TakeoffSurface, FractionalCodeTakesTheFactorOfItsWholePart) {
    ModelSession session(ChartVariant::closed_form,
                         tessily_test::surface_codes_offered({-0.5, 3.9, 7.99}));
    const struct {
        double code;
        double factor;
    } cases[] = {{-0.5, 1.0}, {3.9, 1.28}, {7.99, 1.28}};
    for (const auto& c : cases) {
        session.mode(5075);
        session.set(1016, c.code);
        session.calc();
        EXPECT_EQ(session.out(1014), c.factor) << c.code;
    }
}

TEST(TakeoffRoundTrip, TurbineTemperatureGivesBackThePower) {
    ModelSession session(ChartVariant::plausible);
    session.mode(5075);
    ASSERT_EQ(session.calc(), 0) << session.error_text();
    const double tit = session.out(1228);
    const double shp = session.out(1052);
    session.mode(5076);
    session.set(1228, tit);
    ASSERT_EQ(session.calc(), 0) << session.error_text();
    EXPECT_NEAR(session.out(1052), shp, 1.0);
}

}  // namespace
