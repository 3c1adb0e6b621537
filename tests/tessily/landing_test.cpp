// Modes 6019 and 6005, and the two short takeoff modes 5025 and 5059, on the
// closed-form charts, worked by hand from the charts' planes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_session.h"

namespace {

using tessily::kUndefined;
using tessily_data::ChartVariant;
using tessily_test::ModelSession;

// Each test gets a fresh session with its own model directory and open chart library, so inputs
// set in one test cannot reach another.
class Landing : public testing::Test {
  protected:
    ModelSession session_{ChartVariant::closed_form};
};

// At 100000 lb, sea level, RCR 23 (chart 34: 0.92), no wind or slope:
// distance 1000 + 0.02 GW, then + 1000 - 1000 x 0.92; ground roll
// 500 + 0.015 GW, then + 800 - 800 x 0.92; speeds 70 + 0.0004 w + 5 c.
TEST_F(Landing, Mode6019WorkedByHand) {
    // Selecting the mode puts its inputs back to their defaults and its outputs to zero, so it has
    // to come before any input is set.
    session_.mode(6019);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    // The speeds are 70 + 40 + 5 c with c of 1, 2 and 5. The distance is 1000 + 2000 + 1000 - 920
    // = 3080, the ground roll 500 + 1500 + 800 - 736 = 2064, and 695 is the distance raised by 15
    // %.
    session_.expect_outputs({{8183, 115},
                             {1470, 120},
                             {1444, 135},
                             {8195, 0.92},
                             {708, 3080, 1e-6},
                             {805, 2064, 1e-6},
                             {695, 3080 * 1.15, 1e-6}});
    EXPECT_EQ(session_.out(1259), 0);
    EXPECT_EQ(session_.out(8004), 0);
    EXPECT_EQ(session_.warning_texts(), std::vector<std::string>{});
}

TEST_F(Landing, SwitchAndBandFactors) {
    session_.mode(6019);
    session_.set(1393, 1);
    session_.set(581, 800);  // band 4
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    // The two factors multiply each other and apply to distance and ground roll alike: 3080 x
    // 1.837 = 5657.96.
    EXPECT_NEAR(session_.out(708), 3080 * 1.1 * 1.67, 1e-6);
    EXPECT_NEAR(session_.out(805), 2064 * 1.1 * 1.67, 1e-6);
}

TEST_F(Landing, SpeedsUseTheNextMultipleOf5000) {
    session_.mode(6019);
    // Each pair is the weight given and the weight the speed is worked from. One pound over a
    // multiple goes up a whole step, 100001 to 105000, and gives 117; half a pound over keeps its
    // own value and gives 115.0002, so a fraction alone does not start a new step.
    for (const auto& [weight, charted] : std::vector<std::pair<double, double>>{
             {100000, 100000}, {100001, 105000}, {100000.5, 100000.5}, {99999, 100000}}) {
        session_.set(730, weight);
        session_.calc();
        EXPECT_NEAR(session_.out(8183), 70 + 0.0004 * charted + 5, 1e-9) << weight;
    }
}

TEST_F(Landing, HeavyWeightLeavesTheFlapsGroundRollUndefined) {
    session_.mode(6019);
    // The limit includes 115000 itself: the distance there is 1000 + 2300 + 80 = 3380 and output
    // 695 is 1.15 times that, 3887. One pound more takes the output away.
    session_.set(730, 115000);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_NEAR(session_.out(695), 1.15 * session_.out(708), 1e-6);
    session_.set(730, 115001);
    session_.calc();
    EXPECT_EQ(session_.out(695), kUndefined);
    EXPECT_EQ(session_.out(8004), 1);
    EXPECT_NE(session_.warning("Grd Roll T/O /APP Flaps inc greatly"), nullptr);
}

TEST_F(Landing, CrossWindWarningsByWeight) {
    session_.mode(6019);
    session_.set(1622, 90);
    session_.set(1623, 90);
    session_.set(1624, 30);
    session_.set(730, 95000);
    session_.calc();
    EXPECT_EQ(session_.out(8006), 1);
    EXPECT_EQ(session_.out(8005), 1);
    // Comparing the whole list also fixes the order of the two warnings and rules out a third.
    EXPECT_EQ(session_.warning_texts(),
              (std::vector<std::string>{"Land Flaps Landing not rec due to Xwind",
                                        "App Flaps Landing not rec due to Xwind"}));
    session_.set(730, 120000);
    session_.calc();
    EXPECT_EQ(session_.out(8006), 1);
    EXPECT_EQ(session_.out(8005), 0);
    // Just under 30 clears the remaining flag, so the limit at this weight includes 30 itself.
    session_.set(1624, 29.9);
    session_.calc();
    EXPECT_EQ(session_.out(8006), 0);
}

TEST_F(Landing, Mode6005WorkedByHand) {
    session_.mode(6005);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    // The speeds are 70 + 40 + 5 c again, here with c of 3 and 4, the steps between those of mode
    // 6019.
    EXPECT_NEAR(session_.out(432), 125, 1e-9);
    EXPECT_NEAR(session_.out(429), 130, 1e-9);
    EXPECT_NEAR(session_.out(789), 1.0, 1e-9);
    EXPECT_NEAR(session_.out(700), 3080 * 1.67, 1e-6);
    session_.set(730, 103880);
    session_.calc();
    EXPECT_EQ(session_.out(8004), 0);
    session_.set(730, 103881);
    session_.calc();
    EXPECT_EQ(session_.out(8004), 1);
    // The first value carries the id of the weight input, 730, not a weight. The relation and
    // second value are left empty and so go unchecked.
    session_.expect_warning("GW>103,880 - No Flap not recommended",
                            {.kind = 4, .first_value = 730});
}

TEST_F(Landing, OutOfRangeWeightRecordsItsMessageOncePerSpeed) {
    session_.mode(6019);
    session_.set(730, 200000);
    session_.calc();
    int range_messages = 0;
    for (const std::string& e : session_.errors()) {
        // Searching backwards from position 0 can match only at the start of the text. Long
        // messages are stored in pieces, and this counts the opening piece of each one.
        if (e.rfind("Error : Input value of 200000.000000", 0) == 0) ++range_messages;
    }
    EXPECT_EQ(range_messages, 3);
    EXPECT_EQ(session_.out(8183), kUndefined);
}

TEST(ShortTakeoff, Mode5025WorkedByHand) {
    ModelSession session(ChartVariant::closed_form);
    session.mode(5025);
    session.set(1624, 10);  // 10 kt head wind
    ASSERT_EQ(session.calc(), 0) << session.error_text();
    // The three speeds come to 120, 128 and 136.
    EXPECT_NEAR(session.out(1007), 120 + 24 - 24, 1e-9);
    EXPECT_NEAR(session.out(1093), 120 + 24 - 16, 1e-9);
    EXPECT_NEAR(session.out(506), 120 + 24 - 8, 1e-9);
    // 2000 base at 120000 lb, + 2150 - 0.5 SHP, + 160 x slope, - 20 x head wind.
    EXPECT_NEAR(session.out(1512), 2000 + 2150 - 0.5 * 4300 - 20 * 10, 1e-6);
    // 1200 base, + 1290 - 0.3 SHP, - 12 x head wind.
    EXPECT_NEAR(session.out(574), 1200 + 1290 - 0.3 * 4300 - 12 * 10, 1e-6);
    EXPECT_NEAR(session.out(1627), 10, 1e-9);
    EXPECT_EQ(session.out(8001), 0);
}

// A bad wind fails the calculation, yet what does not depend on the wind is still given.
TEST(ShortTakeoff, UndefinedHeadWindStillGivesTheSpeeds) {
    ModelSession session(ChartVariant::closed_form);
    session.mode(5025);
    session.set(1624, -1);
    EXPECT_EQ(session.calc(), -1);
    EXPECT_EQ(session.errors(), std::vector<std::string>{"Error : Wind Magnitude < 0 Knots."});
    EXPECT_NEAR(session.out(1007), 120, 1e-9);
    EXPECT_EQ(session.out(1512), kUndefined);
    EXPECT_EQ(session.out(574), kUndefined);
    // This output reports the failure with 99, where the good run above gives 0; it does not
    // become undefined.
    EXPECT_EQ(session.out(8001), 99);
}

TEST(MaximumEffortTakeoff, Mode5059WorkedByHand) {
    ModelSession session(ChartVariant::closed_form);
    session.mode(5059);
    ASSERT_EQ(session.calc(), 0) << session.error_text();
    // These speeds are constants rather than chart readings, so they are compared exactly. The
    // distances below come to 1800 and 1000.
    EXPECT_EQ(session.out(1007), 130);
    EXPECT_EQ(session.out(8400), 136);
    EXPECT_EQ(session.out(8193), 140);
    EXPECT_NEAR(session.out(1512), 1720 - 0.4 * 4300 + 0.015 * 120000, 1e-6);
    EXPECT_NEAR(session.out(574), 875 - 0.25 * 4300 + 0.01 * 120000, 1e-6);
}

TEST(MaximumEffortTakeoff, OutOfRangeTemperatureKeepsOnlyTheFixedSpeeds) {
    ModelSession session(ChartVariant::closed_form);
    session.mode(5059);
    session.set(1144, 60);
    EXPECT_EQ(session.calc(), -1);
    // Stops the test here if the list is empty, since the next line reads its first element.
    ASSERT_FALSE(session.errors().empty());
    EXPECT_EQ(session.errors()[0].rfind("Error : Input value of 60.000000 out of range", 0), 0u);
    EXPECT_EQ(session.out(1007), 130);
    EXPECT_EQ(session.out(8400), 136);
    EXPECT_EQ(session.out(8193), 140);
    EXPECT_EQ(session.out(1990), kUndefined);
    EXPECT_EQ(session.out(1512), kUndefined);
    EXPECT_EQ(session.out(574), kUndefined);
}

}  // namespace
