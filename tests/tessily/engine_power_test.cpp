/*
 * Checks the conversions between shaft horsepower and turbine inlet temperature, and the flags and
 * warnings raised when either passes its limit. The conversions read charts, so their fixture
 * keeps a chart collection open beside a record that holds the two inputs. A value goes into the
 * record as well as into the call, because the range check looks it up in the record by its ID.
 * Round trips run on both chart variants and hand-computed numbers on the closed-form one, while
 * the limit checks need no charts.
 */
#include "engine_power.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "chartlib.h"
#include "plugin_values.h"
#include "tessily_fixtures.h"

namespace {

using tessily::kUndefined;
using tessily_test::range_input;
using tessily_test::TestRecord;

// The conversions are given no chart handle, so charts_ has to be open while they run. gtest
// builds a new fixture for each test and parameter, which keeps errors from one test out of the
// next.
class Power : public testing::TestWithParam<tessily_data::ChartVariant> {
  protected:
    // The numbers are default, minimum and maximum: 1052 accepts 1500 to 5000 and 1228 accepts 700
    // to 1100.
    TestRecord record_{{range_input(1052, "SHAFT HORSEPOWER", 4300, 1500, 5000),
                        range_input(1228, "TURBINE INLET TEMPERATURE", 970, 700, 1100)},
                       {}};
    tessily_test::OpenCollection charts_{GetParam()};
};

// The points are chosen so that both directions stay in range. On the closed-form charts the
// hottest one, 4600 SHP at 7000 ft with bleed 1, gives p = (4600 + 700) / 50 = 106 and TIT = 500 +
// 466.4 + 42 = 1008.4, below the 1100 that input 1228 allows.
TEST_P(Power, TurbineTemperatureAndPowerRoundTrip) {
    for (double altitude : {0.0, 2500.0, 7000.0}) {
        for (double shp : {2500.0, 3800.0, 4600.0}) {
            for (double bleed : {0.0, 1.0}) {
                record_.set(1052, shp);
                double copy = kUndefined;
                double tit = kUndefined;
                double work = kUndefined;
                ASSERT_EQ(tessily::TitFromShp(shp, bleed, 15.0, altitude, &copy, &tit, &work,
                                              record_.get()),
                          0);
                EXPECT_EQ(copy, shp);
                // The way back range-checks input 1228, so the computed temperature must be in the
                // record before the call.
                record_.set(1228, tit);
                double back = kUndefined;
                ASSERT_EQ(
                    tessily::ShpFromTit(tit, bleed, 15.0, altitude, &back, &work, record_.get()),
                    0);
                // To the accuracy of the chart library's inverse solutions.
                EXPECT_NEAR(back, shp, 1.0) << altitude << " " << tit;
            }
        }
    }
    // The record is shared by all the loop passes, so one check here covers every conversion
    // above.
    EXPECT_EQ(record_->error_count, 0);
}

INSTANTIATE_TEST_SUITE_P(BothVariants, Power,
                         testing::Values(tessily_data::ChartVariant::plausible,
                                         tessily_data::ChartVariant::closed_form));

class ClosedFormPower : public Power {
  protected:
    // The chart library solves X and Z to within a small fraction of a unit.
    static constexpr double kInverse = 0.05;
};

TEST_P(ClosedFormPower, WorkedByHand) {
    record_.set(1052, 4600);
    double copy = kUndefined;
    double tit = kUndefined;
    double work = kUndefined;
    // Chart 14: SHP = 50 p - 0.1 PA gives p = 92; chart 13: TIT = 500 + 4.4 p + 1.5 t.
    ASSERT_EQ(tessily::TitFromShp(4600, 0, 15, 0, &copy, &tit, &work, record_.get()), 0);
    // 500 + 404.8 + 22.5 = 927.3.
    EXPECT_NEAR(tit, 500 + 4.4 * 92 + 1.5 * 15, kInverse);
    // Any non-zero switch raises the chart temperature by 13 degrees.
    ASSERT_EQ(tessily::TitFromShp(4600, 2, 15, 0, &copy, &tit, &work, record_.get()), 0);
    // The switch is 2 here and 1 in the round trip, and the rise is not scaled by it: 15 + 13 =
    // 28, so 500 + 404.8 + 42 = 946.8.
    EXPECT_NEAR(tit, 500 + 4.4 * 92 + 1.5 * 28, kInverse);
    record_.set(1228, 960);
    double shp = kUndefined;
    ASSERT_EQ(tessily::ShpFromTit(960, 0, 20, 5000, &shp, &work, record_.get()), 0);
    // p = 430 / 4.4 = 97.73, so SHP is about 4886.4 - 500 = 4386.4. The formula multiplies p by
    // 50, and so also the solver's error, hence the wider tolerance.
    EXPECT_NEAR(shp, 50 * (960 - 500 - 1.5 * 20) / 4.4 - 0.1 * 5000, 50 * kInverse);
}

// The outputs start at distinct values that are not kUndefined, so that an untouched output can be
// told from one reset on failure.
TEST_P(ClosedFormPower, OutOfRangeInputWritesNothing) {
    record_.set(1052, 6000);
    double copy = 1.0;
    double tit = 2.0;
    double work = 3.0;
    EXPECT_EQ(tessily::TitFromShp(6000, 0, 15, 0, &copy, &tit, &work, record_.get()), -1);
    EXPECT_EQ(copy, 1.0);
    EXPECT_EQ(tit, 2.0);
    // One refusal counts as two errors, because its message is too long for one entry and is
    // stored in two pieces.
    EXPECT_EQ(record_->error_count, 2);
}

// Unlike a refused input, a failure inside the charts does write the temperature: it receives the
// working value, still kUndefined. Starting tit at 0.0 proves that the write took place.
TEST_P(ClosedFormPower, ChartFailureKeepsTheWorkingValue) {
    record_.set(1052, 4600);
    double copy = kUndefined;
    double tit = 0.0;
    double work = kUndefined;
    // 20000 ft lies beyond chart 14's altitudes.
    EXPECT_EQ(tessily::TitFromShp(4600, 0, 15, 20000, &copy, &tit, &work, record_.get()), -1);
    EXPECT_EQ(tit, work);
    EXPECT_EQ(tit, kUndefined);
    EXPECT_GE(record_->error_count, 1);
}

// The expected numbers follow from the closed-form formulas, so this suite must not be run on the
// plausible variant.
INSTANTIATE_TEST_SUITE_P(ClosedForm, ClosedFormPower,
                         testing::Values(tessily_data::ChartVariant::closed_form));

// One row of the limit table: the two inputs, the flags expected afterwards and the expected
// warning, or nullptr for none. A flag of 99 means that the check must leave it as it was.
struct LimitCase {
    double shp;
    double tit;
    double shp_flag;
    double tit_flag;
    const char* warning;
};

class Limits : public testing::TestWithParam<LimitCase> {};

TEST_P(Limits, FlagsAndWarnings) {
    const LimitCase& c = GetParam();
    TestRecord record({}, {});
    double tit_flag = 99.0;
    double shp_flag = 99.0;
    // The flags come in the opposite order to the values: SHP is passed before TIT, but the TIT
    // flag before the SHP flag.
    tessily::CheckShpTitLimits(c.shp, c.tit, &tit_flag, &shp_flag, record.get());
    EXPECT_EQ(shp_flag, c.shp_flag);
    EXPECT_EQ(tit_flag, c.tit_flag);
    if (c.warning == nullptr) {
        EXPECT_EQ(record->warning_count, 0);
    } else {
        ASSERT_EQ(record->warning_count, 1);
        EXPECT_STREQ(record->warnings[0].text, c.warning);
        EXPECT_EQ(record->warnings[0].kind, 2);
        EXPECT_EQ(record->warnings[0].relation, 4);
    }
}

// Limits are inclusive: 4600 SHP raises nothing and 4600.01 does, and 1049 is still in the
// 30-minute band while 1049.01 is in the 5-minute one. An undefined value skips its half of the
// check, so the flag keeps its 99.
INSTANTIATE_TEST_SUITE_P(
    Table, Limits,
    testing::Values(LimitCase{4600, kUndefined, 0, 99, nullptr},
                    LimitCase{4600.01, kUndefined, 1, 99, "SHP limit exceeded"},
                    LimitCase{kUndefined, 1010, 99, 0, nullptr},
                    LimitCase{kUndefined, 1049, 99, 1, "TIT Limited to 30 Minutes"},
                    LimitCase{kUndefined, 1049.01, 99, 2, "TIT Limited to 5 Minutes"},
                    LimitCase{kUndefined, kUndefined, 99, 99, nullptr}));

// Both limits are passed at once, which fixes the order of the warnings, SHP before TIT. The first
// operand is the variable's ID stored as a double, the second the threshold passed; 1060 reports
// 1049, the upper of the two TIT limits.
TEST(Limits, WarningOperandsNameTheVariablesAndThresholds) {
    TestRecord record({}, {});
    double tit_flag = 99.0;
    double shp_flag = 99.0;
    tessily::CheckShpTitLimits(5000, 1060, &tit_flag, &shp_flag, record.get());
    ASSERT_EQ(record->warning_count, 2);
    EXPECT_EQ(record->warnings[0].first_value, 1052.0);
    EXPECT_EQ(record->warnings[0].second_value, 4600.0);
    EXPECT_EQ(record->warnings[1].first_value, 1228.0);
    EXPECT_EQ(record->warnings[1].second_value, 1049.0);
}

}  // namespace
