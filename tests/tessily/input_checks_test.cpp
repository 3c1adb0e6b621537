/*
 * Checks how inputs are accepted or refused before and during a calculation: range and list
 * checks, refusal of values that are not finite, the bands of input 581, the RCR and CG checks
 * against charts, and the airspeed conversions. Each test builds a record, sets inputs in it by
 * ID, calls one or more checks and reads back the status, the outputs and the errors or warnings
 * left in the record. Messages accumulate there, so counts and indices depend on the order of
 * calls. Just the RCR and CG tests need an open chart collection.
 */
#include "input_checks.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chartlib.h"
#include "mode_table.h"
#include "record_access.h"
#include "plugin_values.h"
#include "tessily_fixtures.h"

namespace {

using tessily::kUndefined;
using tessily_test::list_input;
using tessily_test::range_input;
using tessily_test::TestRecord;

// Both ends and the default pass. The one record serves all three values, so the final count shows
// that none of them left an error.
TEST(InputRange, LimitsAreInclusive) {
    TestRecord record({range_input(1052, "SHAFT HORSEPOWER", 4300, 1500, 5000)}, {});
    for (double value : {1500.0, 5000.0, 4300.0}) {
        record.set(1052, value);
        EXPECT_EQ(tessily::CheckInputRange(1052, record.get()), 0) << value;
    }
    EXPECT_EQ(record->error_count, 0);
}

// The message is stored as two entries with the break before "Use", so a single refused value
// raises error_count by two. Other tests rely on that count.
TEST(InputRange, OutOfRangeGivesTheFivePartMessage) {
    TestRecord record({range_input(1052, "SHAFT HORSEPOWER", 4300, 1500, 5000)}, {});
    record.set(1052, 5001);
    EXPECT_EQ(tessily::CheckInputRange(1052, record.get()), -1);
    EXPECT_EQ(record.errors(),
              (std::vector<std::string>{
                  "Error : Input value of 5001.000000 out of range for ID 1052 - SHAFT HORSEPOWER",
                  "Use value between 1500.000000 and 5000.000000"}));
}

// The default 9 is not among the choices, yet it is accepted. The value 3 lies between 1 and 4 but
// is no choice, so it is refused: a list is matched item by item, not as an interval. The limits
// in the message come from the choices and leave the default out.
TEST(InputRange, ListAcceptsItsDefaultAndItsChoices) {
    TestRecord record({list_input(928, "CONFIGURATION", 9, {1, 2, 4})}, {});
    for (double value : {9.0, 1.0, 4.0}) {
        record.set(928, value);
        EXPECT_EQ(tessily::CheckInputRange(928, record.get()), 0) << value;
    }
    record.set(928, 3);
    EXPECT_EQ(tessily::CheckInputRange(928, record.get()), -1);
    ASSERT_EQ(record->error_count, 2);
    EXPECT_EQ(std::string(record->errors[1]), "value between 1.000000 and 4.000000");
}

// The text without its blanks: AddErrorText cuts it into pieces at blanks
// or points, dropping blanks there.
std::string unblanked(const std::string& text) {
    std::string kept;
    for (const char c : text) {
        if (c != ' ') kept += c;
    }
    return kept;
}

// The error pieces as one text, without blanks.
std::string joined(const std::vector<std::string>& pieces) {
    // Where a message is cut depends on its length, and blanks at a cut are lost. Removing the
    // blanks from every piece makes the result independent of the cuts, provided the expected text
    // goes through unblanked as well.
    std::string text;
    for (const std::string& piece : pieces) text += unblanked(piece);
    return text;
}

// NaN compares false with everything, so a check written as below minimum or above maximum would
// let it pass. The infinities do fail such a comparison, but not where an input has no limits.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

tessily::InputDescription typed(tessily::InputDescription input, std::int16_t type) {
    input.type = type;
    return input;
}

// For a range input the items hold its limits. With none left, the message ends after the name and
// has no "Use value between" part.
tessily::InputDescription without_limits(tessily::InputDescription input) {
    input.items.clear();
    return input;
}

// Covers each way an input can be described, including one without limits, where nothing but the
// finiteness test can refuse the value. The default of 2 is valid for all of them, so the refusal
// comes from the value set in the loop.
TEST(InputRange, NoFiniteNumberFailsEveryKindOfInputWithTheUsualText) {
    struct Kind {
        tessily::InputDescription input;
        std::string limits;  // the text's last part
    };
    const std::string between = " Use value between 1.000000 and 4.000000";
    const Kind kinds[] = {
        {range_input(10, "REAL", 2, 1, 4), between},
        {typed(range_input(20, "INTEGER", 2, 1, 4), ORVAN_PLUGIN_TYPE_INTEGER), between},
        {typed(list_input(30, "IDS", 2, {1, 2, 4}), ORVAN_PLUGIN_TYPE_ENUM_ID), between},
        {list_input(40, "VALUES", 2, {1, 2, 4}), between},
        {without_limits(range_input(50, "NO LIMITS", 2, 1, 4)), ""},
    };
    const struct {
        double value;
        const char* text;
    } values[] = {{kNaN, "nan"}, {kInfinity, "inf"}, {-kInfinity, "-inf"}};
    for (const Kind& kind : kinds) {
        for (const auto& value : values) {
            // A new record for each pair keeps the joined text down to one message.
            TestRecord record({kind.input}, {});
            record.set(kind.input.id, value.value);
            EXPECT_EQ(tessily::CheckInputRange(kind.input.id, record.get()), -1) << kind.input.name;
            EXPECT_EQ(joined(record.errors()),
                      unblanked("Error : Input value of " + std::string(value.text) +
                                " out of range for ID " + std::to_string(kind.input.id) + " - " +
                                kind.input.name + kind.limits));
        }
    }
}

// Two calls on one record. With finite inputs the first must change nothing, not even an older
// error. The second must drop that error, report both bad inputs in record order instead of
// stopping at the first, and reset the outputs.
TEST(InputRange, EveryInputThatIsNoNumberIsRefusedBeforeAnyComputation) {
    TestRecord record({range_input(10, "FIRST", 2, 1, 4), list_input(20, "SECOND", 1, {1, 2}),
                       range_input(30, "THIRD", 2, 1, 4)},
                      {tessily_test::output(901), tessily_test::output(902)});
    tessily::AddErrorText("an earlier calculation's", record.get());
    EXPECT_EQ(tessily::RefuseNonFiniteInputs(record.get()), 0);
    EXPECT_EQ(record->error_count, 1);  // nothing refused, nothing cleared

    // Stale results are planted so that the reset to kUndefined can be seen.
    record->modes[0].outputs[0].value = 5.0;
    record->modes[0].outputs[1].value = 6.0;
    record.set(10, kNaN);
    record.set(30, -kInfinity);
    EXPECT_EQ(tessily::RefuseNonFiniteInputs(record.get()), -1);
    EXPECT_EQ(joined(record.errors()),
              unblanked("Error : Input value of nan out of range for ID 10 - FIRST Use value "
                        "between 1.000000 and 4.000000 Error : Input value of -inf out of range "
                        "for ID 30 - THIRD Use value between 1.000000 and 4.000000"));
    EXPECT_EQ(record->modes[0].outputs[0].value, kUndefined);
    EXPECT_EQ(record->modes[0].outputs[1].value, kUndefined);
}

TEST(InputRange, TakeoffWithAnObstacleThatIsNoNumberIsRefused) {
    // Mode 5075 never range-checks its obstacle inputs; the dispatcher
    // refuses them before the mode computes.
    constexpr std::uint16_t kObstacleDistance = 579;
    constexpr std::uint16_t kObstacleHeight = 935;
    for (const double value : {kNaN, kInfinity, -kInfinity}) {
        TestRecord record({range_input(kObstacleDistance, "OBSTACLE DISTANCE", 0, 0, 50000),
                           range_input(kObstacleHeight, "OBSTACLE HEIGHT", 0, 0, 1000)},
                          {tessily_test::output(934), tessily_test::output(8038)}, 5075);
        // NaN goes into the distance and the two infinities into the height, so both inputs are
        // exercised, one bad value at a time.
        record.set(std::isnan(value) ? kObstacleDistance : kObstacleHeight, value);
        EXPECT_EQ(tessily::DispatchMode(record.get(), tessily::kModeTable,
                                        tessily::kModeTableCount),
                  -1);
        // Stops the test before errors[0] is read if nothing was reported.
        ASSERT_GE(record->error_count, 1);
        // A search with rfind from position 0 can match just at the start, which makes this a
        // prefix test.
        EXPECT_EQ(std::string(record->errors[0]).rfind("Error : Input value of ", 0), 0u)
            << record->errors[0];
        EXPECT_EQ(record->modes[0].outputs[0].value, kUndefined);
        EXPECT_EQ(record->modes[0].outputs[1].value, kUndefined);
    }
}

// An ID the mode does not have fails like a bad value, but with a message short enough for one
// entry.
TEST(InputRange, UnknownInputIsNamed) {
    TestRecord record({range_input(1052, "SHP", 1, 0, 2)}, {});
    EXPECT_EQ(tessily::CheckInputRange(999, record.get()), -1);
    EXPECT_EQ(record.errors(), std::vector<std::string>{"Error : Invalid input ID 999."});
}

// An input value v with the band, the value and the status expected for it.
struct BandCase {
    double v;
    double band;
    double value;
    std::int16_t status;
};

class Band : public testing::TestWithParam<BandCase> {};

TEST_P(Band, OfInput581) {
    const BandCase& c = GetParam();
    TestRecord record({range_input(581, "DRAG INDEX", 0, 0, 2000)}, {});
    record.set(581, c.v);
    double band = 0.0;
    double value = 0.0;
    // The record holds the same number as the argument because the function range-checks input 581
    // in the record, then picks the band from the argument.
    EXPECT_EQ(tessily::BandOfInput581(c.v, &band, &value, record.get()), c.status);
    EXPECT_EQ(band, c.band);
    EXPECT_DOUBLE_EQ(value, c.value);
}

// Upper ends belong to the lower band: 50 is band 0 and 51 is band 1, 1500 is band 5 and 1501 is
// past the last. The record allows up to 2000, so 1501 passes the range check and fails in the
// band lookup itself. The value is not simply band + 1: band 3 gives 3.5 and band 4 gives 4.
INSTANTIATE_TEST_SUITE_P(Table, Band,
                         testing::Values(BandCase{50, 0, 1, 0}, BandCase{51, 1, 2, 0},
                                         BandCase{260, 1, 2, 0}, BandCase{480, 2, 3, 0},
                                         BandCase{590, 3, 3.5, 0}, BandCase{700, 4, 4, 0},
                                         BandCase{1050, 4, 4, 0}, BandCase{1500, 5, 5, 0},
                                         BandCase{1501, 6, kUndefined, -1}));

// The argument 50 alone would give band 0. The record holds 200 against a maximum of 100, so the
// failed range check wins and gives the same band 6 and undefined value as a number past the last
// band.
TEST(Band, FailedRangeCheckGivesBandSix) {
    TestRecord record({range_input(581, "DRAG INDEX", 0, 0, 100)}, {});
    record.set(581, 200);
    double band = 0.0;
    double value = 0.0;
    EXPECT_EQ(tessily::BandOfInput581(50, &band, &value, record.get()), -1);
    EXPECT_EQ(band, 6.0);
    EXPECT_EQ(value, kUndefined);
    EXPECT_EQ(record->error_count, 2);
}

// The checks that read charts, on the closed-form charts.
class ChartChecks : public testing::Test {
  protected:
    // The checks find the open collection by themselves, so no test passes it on. Closed-form
    // charts let the expected numbers be worked out by hand.
    tessily_test::OpenCollection charts_{tessily_data::ChartVariant::closed_form};
};

// The minimum for 10 is 4 + 0.4 * 10 = 8, and an RCR of 5 lies below it. That is a warning, not a
// failure: the status stays 0 and the flag is set. The second operand is 895, not the computed 8.
TEST_F(ChartChecks, RcrBelowItsMinimumRaisesTheWarning) {
    TestRecord record({range_input(981, "RCR", 5, 2, 26)}, {});
    double minimum = kUndefined;
    double flag = 0.0;
    EXPECT_EQ(tessily::CheckRcr(10.0, 5.0, &minimum, &flag, record.get()), 0);
    EXPECT_NEAR(minimum, 4.0 + 0.4 * 10.0, 1e-9);
    EXPECT_EQ(flag, 1.0);
    ASSERT_EQ(record->warning_count, 1);
    const PluginWarning& w = record->warnings[0];
    EXPECT_EQ(w.kind, 3);
    EXPECT_STREQ(w.text, "RCR below Min Recommended RCR");
    EXPECT_EQ(w.first_value, 981.0);
    EXPECT_EQ(w.relation, 4);
    EXPECT_EQ(w.second_value, 895.0);
}

TEST_F(ChartChecks, RcrAtItsMinimumAndNegativeCrossWindDoNothing) {
    TestRecord record({range_input(981, "RCR", 5, 2, 26)}, {});
    double minimum = kUndefined;
    double flag = 0.0;
    // A negative first argument skips the chart, so the minimum stays undefined while the status
    // is still 0.
    EXPECT_EQ(tessily::CheckRcr(-1.0, 5.0, &minimum, &flag, record.get()), 0);
    EXPECT_EQ(minimum, kUndefined);
    // The tiny margin above 8 keeps rounding in the chart reading from putting the value below its
    // own minimum.
    EXPECT_EQ(tessily::CheckRcr(10.0, 8.0 + 1e-9, &minimum, &flag, record.get()), 0);
    EXPECT_EQ(flag, 0.0);
    EXPECT_EQ(record->warning_count, 0);
}

TEST_F(ChartChecks, RcrChartFailureAddsItsMessage) {
    TestRecord record({range_input(981, "RCR", 5, 2, 26)}, {});
    double minimum = kUndefined;
    double flag = 0.0;
    // Here 60 makes the chart reading fail. Unlike a low RCR, this gives -1 and an error.
    EXPECT_EQ(tessily::CheckRcr(60.0, 5.0, &minimum, &flag, record.get()), -1);
    EXPECT_GE(record->error_count, 1);
}

class CgArea : public ChartChecks {
  protected:
    // Boundaries of the closed-form chart 3 at 120000 lb: 4 + 1.2 + 7 Z.
    double area_of(double cg, TestRecord& record) {
        // FindCgArea range-checks input 484 in the record, so the CG is stored there as well as
        // passed.
        record.set(484, cg);
        double first = kUndefined;
        double second = kUndefined;
        double fourth = kUndefined;
        double area = 99.0;
        EXPECT_EQ(tessily::FindCgArea(cg, 120000.0, &first, &second, &fourth, &area, record.get()),
                  0);
        // Z = 1, 2 and 4 give 5.2 + 7 = 12.2, 5.2 + 14 = 19.2 and 5.2 + 28 = 33.2.
        EXPECT_NEAR(first, 12.2, 1e-9);
        EXPECT_NEAR(second, 19.2, 1e-9);
        EXPECT_NEAR(fourth, 33.2, 1e-9);
        // Kept for the boundary test, which needs the very doubles the function computed; a typed
        // 33.2 could fall on either side.
        fourth_ = fourth;
        second_ = second;
        return area;
    }
    double fourth_ = 0.0;
    double second_ = 0.0;
};

// Against boundaries of 12.2, 19.2 and 33.2, a CG of 22 is area 0, 34 is past the last and area 3,
// 30 is area 2, and 15 is area 1. Warnings pile up in the one record and 22 adds none, so the
// indices 0, 1 and 2 follow the order of the calls; moving a call means renumbering them.
TEST_F(CgArea, AreasAndTheirWarnings) {
    TestRecord record({range_input(484, "CG", 22, 0, 50)}, {});
    EXPECT_EQ(area_of(22.0, record), 0.0);
    EXPECT_EQ(record->warning_count, 0);
    EXPECT_EQ(area_of(34.0, record), 3.0);
    EXPECT_STREQ(record->warnings[0].text, "Aft CG Limit exceeded");
    EXPECT_EQ(record->warnings[0].relation, 4);
    EXPECT_EQ(area_of(30.0, record), 2.0);
    EXPECT_STREQ(record->warnings[1].text, "Aircraft in Aft CG Caution Area");
    EXPECT_EQ(record->warnings[1].relation, 1);
    EXPECT_EQ(record->warnings[1].second_value, 658.0);
    EXPECT_EQ(area_of(15.0, record), 1.0);
    EXPECT_STREQ(record->warnings[2].text, "Fwd Gear Down CG Limit exceeded");
    EXPECT_EQ(record->warnings[2].second_value, 8196.0);
}

TEST_F(CgArea, OnTheBoundaries) {
    TestRecord record({range_input(484, "CG", 22, 0, 50)}, {});
    area_of(22.0, record);
    EXPECT_EQ(area_of(fourth_, record), 2.0);
    EXPECT_EQ(area_of(second_, record), 0.0);
}

// A CG of 60 exceeds the input's maximum of 50. The function still returns 0, leaves the area and
// the boundary as they were, and adds one warning, so a caller cannot tell from the status that no
// area was found.
TEST_F(CgArea, UnacceptedCgCannotBePlaced) {
    TestRecord record({range_input(484, "CG", 22, 0, 50)}, {});
    record.set(484, 60.0);
    double first = kUndefined;
    double second = kUndefined;
    double fourth = kUndefined;
    double area = 99.0;
    EXPECT_EQ(tessily::FindCgArea(60.0, 120000.0, &first, &second, &fourth, &area, record.get()),
              0);
    EXPECT_EQ(area, 99.0);
    EXPECT_EQ(first, kUndefined);
    ASSERT_EQ(record->warning_count, 1);
    EXPECT_STREQ(record->warnings[0].text, "Cannot determine CG Area");
    EXPECT_EQ(record->warnings[0].kind, 0);
}

// kUndefined is refused just like a negative speed. The three refusals share one record and add
// one entry each, in call order; the blank at the end belongs to the text.
TEST(AirspeedChecks, NegativeSpeedsAreRefusedWithTheirMessage) {
    TestRecord record({}, {});
    double a = kUndefined;
    double b = kUndefined;
    double cas = kUndefined;
    EXPECT_EQ(tessily::ConvertFromMach(-0.1, 0, 0, &a, &b, &cas, record.get()), -1);
    EXPECT_EQ(tessily::ConvertFromTas(-1, 0, 0, &a, &b, &cas, record.get()), -1);
    EXPECT_EQ(tessily::ConvertFromCas(kUndefined, 0, 0, &a, &b, &cas, record.get()), -1);
    EXPECT_EQ(record.errors(),
              (std::vector<std::string>{"Error : Mach Number is invalid ",
                                        "Error : True Airspeed is invalid ",
                                        "Error : Calibrated Airspeed is invalid "}));
    EXPECT_EQ(a, kUndefined);
    EXPECT_EQ(cas, kUndefined);
}

// A test for negative speeds alone would let NaN and plus infinity through. The outputs must stay
// undefined, so that no such number spreads into later steps.
TEST(AirspeedChecks, SpeedsThatAreNoNumberAreRefusedWithTheirMessage) {
    for (const double speed : {kNaN, kInfinity, -kInfinity}) {
        TestRecord record({}, {});
        double a = kUndefined;
        double b = kUndefined;
        double cas = kUndefined;
        EXPECT_EQ(tessily::ConvertFromMach(speed, 0, 0, &a, &b, &cas, record.get()), -1);
        EXPECT_EQ(tessily::ConvertFromTas(speed, 0, 0, &a, &b, &cas, record.get()), -1);
        EXPECT_EQ(tessily::ConvertFromCas(speed, 0, 0, &a, &b, &cas, record.get()), -1);
        EXPECT_EQ(record.errors(),
                  (std::vector<std::string>{"Error : Mach Number is invalid ",
                                            "Error : True Airspeed is invalid ",
                                            "Error : Calibrated Airspeed is invalid "}));
        EXPECT_EQ(a, kUndefined);
        EXPECT_EQ(b, kUndefined);
        EXPECT_EQ(cas, kUndefined);
    }
}

// Starts from 200 KCAS at 20000 ft and feeds the resulting Mach number and true airspeed back
// through the other two conversions, which must return to the same speeds. The meaning of the
// first two outputs changes with the function, while the last is the calibrated airspeed in all
// three.
TEST(AirspeedChecks, ConversionsFillTheOtherKinds) {
    TestRecord record({}, {});
    double mach = 0.0;
    double tas = 0.0;
    double cas = 0.0;
    ASSERT_EQ(tessily::ConvertFromCas(200, 20000, 0, &mach, &tas, &cas, record.get()), 0);
    EXPECT_EQ(cas, 200.0);
    double tas2 = 0.0;
    double cas2 = 0.0;
    double cas3 = 0.0;
    ASSERT_EQ(tessily::ConvertFromMach(mach, 20000, 0, &tas2, &cas2, &cas3, record.get()), 0);
    EXPECT_NEAR(tas2, tas, 0.05);
    EXPECT_NEAR(cas2, 200.0, 0.05);
    EXPECT_EQ(cas3, cas2);
    double mach4 = 0.0;
    double cas4 = 0.0;
    double cas5 = 0.0;
    ASSERT_EQ(tessily::ConvertFromTas(tas, 20000, 0, &mach4, &cas4, &cas5, record.get()), 0);
    // Mach numbers are far smaller than speeds in knots, so they need a much tighter tolerance
    // than 0.05.
    EXPECT_NEAR(mach4, mach, 1e-5);
    EXPECT_NEAR(cas5, 200.0, 0.05);
}

}  // namespace
