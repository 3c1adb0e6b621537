/*
 * Exercises the layer between the plugin and the chart library: single evaluations, chains of
 * them, the search for a valid Z range, value operations and the roads that join several charts.
 * Most tests first build a ScriptedCharts object whose callback plays the chart library, then call
 * the layer and compare status, values and message text. The ClosedFormRoads tests open a
 * collection of charts with known formulas instead, so their results can be worked out by hand.
 * Failures show up in a message buffer or, for roads and accepted chains, in the record's error
 * list.
 */
#include "chart_access.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chartlib.h"
#include "plugin_values.h"
#include "tessily_fixtures.h"

namespace {

using tessily::ChainStep;
using tessily::kUndefined;
using tessily::MessageBuffer;
using tessily_test::ScriptedAnswer;
using tessily_test::ScriptedCharts;

enum class Wrapper { y, y_keep_z, x, z };

// Sends one set of arguments to the wrapper under test, so that a single test body serves all
// four. Scripts that ignore the chart can leave it at 1; the test of a lacking chart passes its
// own.
std::int16_t call(Wrapper w, double in1, double in2, double* r1, double* r2, double* limit,
                  MessageBuffer& buffer, ChartId chart = 1) {
    switch (w) {
        case Wrapper::y:
            return tessily::EvaluateChartY(chart, in1, in2, r1, r2, limit, buffer);
        case Wrapper::y_keep_z:
            return tessily::EvaluateChartYKeepZ(chart, in1, in2, r1, r2, limit, buffer);
        case Wrapper::x:
            return tessily::EvaluateChartX(chart, in1, in2, r1, r2, limit, buffer);
        default:
            return tessily::EvaluateChartZ(chart, in1, in2, r1, r2, limit, buffer);
    }
}

struct WrapperCase {
    const char* name;
    Wrapper wrapper;
    ScriptedAnswer answer;
    std::int16_t status;
    // The value expected in r1, which need not be the scripted answer: it can be kUndefined, or
    // the Z input where y_keep_z meets two answers.
    double first;
    const char* message;
};

class ChartWrapper : public testing::TestWithParam<WrapperCase> {};

TEST_P(ChartWrapper, TurnsTheChartLibrarysAnswerIntoThePluginsStatus) {
    const WrapperCase& c = GetParam();
    ScriptedCharts charts([&](char, ChartId, double, double) { return c.answer; });
    MessageBuffer buffer;
    buffer.length = 3;  // whatever the caller left there
    double r1 = 0.0;
    double r2 = 0.0;
    double limit = 0.0;
    EXPECT_EQ(call(c.wrapper, 10.0, 20.0, &r1, &r2, &limit, buffer), c.status);
    EXPECT_EQ(r1, c.first);
    EXPECT_EQ(std::string(buffer.text), c.message);
    // One call of a wrapper must evaluate the chart exactly once. The assertion also guards the
    // read of element 0 below.
    ASSERT_EQ(charts.lengths_on_entry.size(), 1u);
    // The wrapper has to offer the full 512 characters, not the 3 left in the buffer by the
    // caller; a stale length would cut the library's message short.
    EXPECT_EQ(charts.lengths_on_entry[0], 512);
}

// The fields are status, first answer, second answer, limit and message. A limit of kUndefined
// means that the library reported none, and this decides how a corner status is treated.
const ScriptedAnswer kOk{0, 5.0, 0.0, kUndefined, ""};
const ScriptedAnswer kCornerNoLimit{CHT_CORNER_UPPER_RIGHT, 5.0, 0.0, kUndefined, "Corner.\n"};
// With a limit of 7.0 the corner counts as a failure: the status is kept, the answer becomes
// kUndefined and "Limit exceeded." is added to the message. The same kind of corner without a
// limit gives status 0 and keeps 5.0.
const ScriptedAnswer kCornerLimit{CHT_CORNER_LOWER_LEFT, 5.0, 0.0, 7.0, "Corner.\n"};
const ScriptedAnswer kTwo{CHT_TWO_ANSWERS, 5.0, 6.0, kUndefined, "Found 2 answers."};
// The answers lie 0.00004 apart, near enough for the X wrapper to return the first with status 0.
// In kApart they differ by 0.5 and the two-answer status stays.
const ScriptedAnswer kClose{CHT_TWO_ANSWERS, 100.00004, 100.00008, kUndefined, "Found 2 answers."};
const ScriptedAnswer kApart{CHT_TWO_ANSWERS, 100.0, 100.5, kUndefined, "Found 2 answers."};
const ScriptedAnswer kNoAnswer{CHT_NO_ANSWER, 5.0, 0.0, kUndefined, "Could not calculate."};

// The wrappers differ most on failure. With no answer, both Y wrappers leave the library's 5.0 in
// r1, while X and Z replace it with kUndefined. With two answers, y_keep_z succeeds and returns
// its Z input of 20, but y reports the status. The library's message is kept even where the status
// becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ChartWrapper,
    testing::Values(
        WrapperCase{"YSuccess", Wrapper::y, kOk, 0, 5.0, ""},
        WrapperCase{"YCornerWithoutLimit", Wrapper::y, kCornerNoLimit, 0, 5.0, "Corner.\n"},
        WrapperCase{"YCornerWithLimit", Wrapper::y, kCornerLimit, CHT_CORNER_LOWER_LEFT, kUndefined,
                    "Corner.\nLimit exceeded.\n"},
        WrapperCase{"YTwoAnswers", Wrapper::y, kTwo, CHT_TWO_ANSWERS, 5.0, "Found 2 answers."},
        WrapperCase{"YNoAnswer", Wrapper::y, kNoAnswer, CHT_NO_ANSWER, 5.0, "Could not calculate."},
        WrapperCase{"KeepZTwoAnswersTakesZ", Wrapper::y_keep_z, kTwo, 0, 20.0, "Found 2 answers."},
        WrapperCase{"KeepZCornerWithLimit", Wrapper::y_keep_z, kCornerLimit, CHT_CORNER_LOWER_LEFT,
                    kUndefined, "Corner.\nLimit exceeded.\n"},
        WrapperCase{"KeepZNoAnswer", Wrapper::y_keep_z, kNoAnswer, CHT_NO_ANSWER, 5.0,
                    "Could not calculate."},
        WrapperCase{"XCloseAnswersAreOne", Wrapper::x, kClose, 0, 100.00004, "Found 2 answers."},
        WrapperCase{"XAnswersApart", Wrapper::x, kApart, CHT_TWO_ANSWERS, 100.0,
                    "Found 2 answers."},
        WrapperCase{"XNoAnswerIsUndefined", Wrapper::x, kNoAnswer, CHT_NO_ANSWER, kUndefined,
                    "Could not calculate."},
        WrapperCase{"XCornerWithLimit", Wrapper::x, kCornerLimit, CHT_CORNER_LOWER_LEFT, kUndefined,
                    "Corner.\nLimit exceeded.\n"},
        WrapperCase{"ZTwoAnswers", Wrapper::z, kTwo, CHT_TWO_ANSWERS, 5.0, "Found 2 answers."},
        WrapperCase{"ZNoAnswerIsUndefined", Wrapper::z, kNoAnswer, CHT_NO_ANSWER, kUndefined,
                    "Could not calculate."},
        WrapperCase{"ZCornerWithoutLimit", Wrapper::z, kCornerNoLimit, 0, 5.0, "Corner.\n"}),
    [](const testing::TestParamInfo<WrapperCase>& info) { return std::string(info.param.name); });

TEST(ChartWrapper, InverseAnswersFromALimitEmptyTheLayersBuffer) {
    ScriptedCharts charts([](char, ChartId, double, double) { return kCornerNoLimit; });
    MessageBuffer own;
    double r1 = 0.0;
    double r2 = 0.0;
    double limit = 0.0;
    // This is the layer's shared buffer, not the one passed to the call. An X evaluation that ends
    // on a corner without a limit empties it, even though the caller gave its own; the Y
    // evaluation below leaves it alone.
    tessily::ChartMessageBuffer.assign("old message");
    EXPECT_EQ(tessily::EvaluateChartX(1, 1.0, 2.0, &r1, &r2, &limit, own), 0);
    EXPECT_EQ(tessily::ChartMessageBuffer.text[0], '\0');
    tessily::ChartMessageBuffer.assign("old message");
    EXPECT_EQ(tessily::EvaluateChartY(1, 1.0, 2.0, &r1, &r2, &limit, own), 0);
    EXPECT_EQ(std::string(tessily::ChartMessageBuffer.text), "old message");
}

TEST(ChartWrapper, LimitTextIsAppendedWithinTheBuffer) {
    // 510 characters leave room in the 512-character buffer for one more and the terminator, so
    // only the "L" of "Limit exceeded." fits.
    const std::string full(510, 'm');
    ScriptedCharts charts([&](char, ChartId, double, double) {
        return ScriptedAnswer{CHT_CORNER_UPPER_LEFT, 1.0, 0.0, 2.0, full};
    });
    MessageBuffer buffer;
    double r1 = 0.0;
    double r2 = 0.0;
    double limit = 0.0;
    EXPECT_EQ(tessily::EvaluateChartY(1, 1.0, 2.0, &r1, &r2, &limit, buffer),
              CHT_CORNER_UPPER_LEFT);
    EXPECT_EQ(buffer.view(), full + "L");
}

// Chains over charts whose answer shows which inputs reached them.
ScriptedAnswer encode(char solve, ChartId chart, double in1, double in2) {
    // Chart 99 is set aside to give two answers, for the test of a chain that stops.
    if (chart == 99) return {CHT_TWO_ANSWERS, 1.0, 2.0, kUndefined, "Found 2 answers."};
    // A single-point evaluation gives its X answer as input + 1000 and its Y answer as input +
    // 2000, so the result tells which of the two was carried on.
    if (solve == 's') return {0, in1 + 1000.0, in1 + 2000.0, kUndefined, ""};
    // The weight of 100 on the first input makes swapped inputs visible: 2 and 3 give 203, but 3
    // and 2 give 302.
    return {0, in1 * 100.0 + in2, 0.0, kUndefined, ""};
}

TEST(Chain, CarriesEachAnswerIntoTheNextStepByItsFeed) {
    ScriptedCharts charts(encode);
    // A step holds its chart, feed, kind and own value. Feed 0 puts the carried value on X and the
    // step's value on Z; feed 1 swaps them.
    const ChainStep steps[] = {{1, 0, tessily::kStepY, 3.0}, {2, 1, tessily::kStepY, 4.0}};
    double result = 0.0;
    std::int16_t counter = 0;
    MessageBuffer buffer;
    EXPECT_EQ(tessily::EvaluateChainEnh(steps, 2.0, &result, &counter, buffer), 0);
    // Step 1: X = 2 (carried), Z = 3 -> 203; step 2: X = 4, Z = 203 -> 603.
    EXPECT_EQ(result, 603.0);
    EXPECT_EQ(counter, 2);
}

TEST(Chain, SinglePointStepsCarryTheirXOrYAnswer) {
    ScriptedCharts charts(encode);
    double result = 0.0;
    std::int16_t counter = 0;
    MessageBuffer buffer;
    const ChainStep carry_x[] = {{1, 0, tessily::kStepSinglePointX, 0.0}};
    EXPECT_EQ(tessily::EvaluateChainEnh(carry_x, 5.0, &result, &counter, buffer), 0);
    EXPECT_EQ(result, 1005.0);
    const ChainStep carry_y[] = {{1, 0, tessily::kStepSinglePointY, 0.0}};
    EXPECT_EQ(tessily::EvaluateChainEnh(carry_y, 5.0, &result, &counter, buffer), 0);
    EXPECT_EQ(result, 2005.0);
    // Feed 1 evaluates at the step's own 7 instead of the carried 5, and the plain single-point
    // kind carries the Y answer: 7 + 2000.
    const ChainStep step_value[] = {{1, 1, tessily::kStepSinglePoint, 7.0}};
    EXPECT_EQ(tessily::EvaluateChainEnh(step_value, 5.0, &result, &counter, buffer), 0);
    EXPECT_EQ(result, 2007.0);
}

TEST(Chain, UnknownKindStopsWithItsMessage) {
    ScriptedCharts charts(encode);
    const ChainStep steps[] = {
        {1, 0, tessily::kStepY, 3.0}, {2, 0, 119, 4.0}, {3, 0, tessily::kStepY, 5.0}};
    double result = 0.0;
    std::int16_t counter = 0;
    MessageBuffer buffer;
    EXPECT_EQ(tessily::EvaluateChainEnh(steps, 2.0, &result, &counter, buffer), -1);
    // The counter includes the step that failed. The single evaluation counted below shows that
    // neither the unknown kind nor the step after it reached a chart.
    EXPECT_EQ(counter, 2);
    EXPECT_STREQ(buffer.text, "Bad value sent to EvaluateChainEnh() function.");
    // The length counts the characters of the message without its terminator.
    EXPECT_EQ(buffer.length, 46);
    EXPECT_EQ(charts.evaluations, 1);
}

TEST(Chain, TwoAnswersStopTheChain) {
    ScriptedCharts charts(encode);
    const ChainStep steps[] = {{99, 0, tessily::kStepY, 3.0}, {2, 0, tessily::kStepY, 4.0}};
    double result = 0.0;
    std::int16_t counter = 0;
    MessageBuffer buffer;
    EXPECT_EQ(tessily::EvaluateChainEnh(steps, 2.0, &result, &counter, buffer), CHT_TWO_ANSWERS);
    // The chain ends at the first step, with the library's status as its own, so chart 2 is not
    // reached.
    EXPECT_EQ(counter, 1);
}

TEST(Chain, NoStepsLeaveTheStartValue) {
    ScriptedCharts charts(encode);
    double result = 0.0;
    // Starts at 9 so that the 0 expected below proves an empty chain still writes the counter.
    std::int16_t counter = 9;
    MessageBuffer buffer;
    EXPECT_EQ(tessily::EvaluateChainEnh({}, 4.5, &result, &counter, buffer), 0);
    EXPECT_EQ(result, 4.5);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(charts.evaluations, 0);
}

// Two panels: X 0 to 50 with Z 1 to 3, and X 40 to 100 with Z 2 to 6.
class PanelCharts : public ScriptedCharts {
  public:
    explicit PanelCharts(Script script) : ScriptedCharts(std::move(script)) {}
    // The comma operator stores the value first and then returns 0, the success status. The other
    // overrides use the same form.
    CHT_status chart_x_min(ChartId, double* v) override { return *v = 0.0, 0; }
    CHT_status chart_x_max(ChartId, double* v) override { return *v = 100.0, 0; }
    CHT_status chart_panel_count(ChartId, std::int32_t* n) override { return *n = 2, 0; }
    CHT_status chart_panel_id(ChartId, std::int32_t i, XYZId* id) override {
        // Indexes 0 and 1 give the ids 10 and 11, by which the panel functions tell the panels
        // apart. A loop that runs past the last panel gets an error status.
        if (i > 1) return CHT_INDEX_OUT_OF_RANGE;
        return *id = 10 + i, 0;
    }
    CHT_status panel_x_min(XYZId id, double* v) override { return *v = id == 10 ? 0.0 : 40.0, 0; }
    CHT_status panel_x_max(XYZId id, double* v) override { return *v = id == 10 ? 50.0 : 100.0, 0; }
    CHT_status panel_z_min(XYZId id, double* v) override { return *v = id == 10 ? 1.0 : 2.0, 0; }
    CHT_status panel_z_max(XYZId id, double* v) override { return *v = id == 10 ? 3.0 : 6.0, 0; }
};

ScriptedAnswer answers_everywhere(char, ChartId, double, double) {
    return {0, 1.0, 0.0, kUndefined, ""};
}

TEST(ZRange, SpansThePanelsThatCoverX) {
    PanelCharts charts(answers_everywhere);
    double low = 0.0;
    double high = 0.0;
    // X = 45 lies in both panels, so the range is their union, 1 to 6. X = 10 lies only in the
    // first, which gives 1 to 3.
    EXPECT_EQ(tessily::GetPanelZRange(1, 45.0, &low, &high), 0);
    EXPECT_EQ(low, 1.0);
    EXPECT_EQ(high, 6.0);
    EXPECT_EQ(tessily::GetPanelZRange(1, 10.0, &low, &high), 0);
    EXPECT_EQ(high, 3.0);
    // X = 150 is beyond both panels. Both outputs must be overwritten with kUndefined, since they
    // still hold the range found for X = 10.
    EXPECT_EQ(tessily::FindValidZRange(1, 150.0, &low, &high), -1);
    EXPECT_EQ(low, kUndefined);
    EXPECT_EQ(high, kUndefined);
}

TEST(ZRange, UnchangedWhereTheChartAnswersThroughout) {
    PanelCharts charts(answers_everywhere);
    double low = 0.0;
    double high = 0.0;
    EXPECT_EQ(tessily::FindValidZRange(1, 45.0, &low, &high), 0);
    EXPECT_EQ(low, 1.0);
    EXPECT_EQ(high, 6.0);
}

TEST(ZRange, NarrowedToWhereTheChartAnswers) {
    PanelCharts charts([](char, ChartId, double, double z) {
        // The chart answers only for Z from 2.5 to 5.0, inside the panels' 1 to 6, so both ends
        // have to move inwards.
        if (z < 2.5 || z > 5.0) return ScriptedAnswer{CHT_NO_ANSWER, 0, 0, kUndefined, "No."};
        return ScriptedAnswer{0, 1.0, 0.0, kUndefined, ""};
    });
    double low = 0.0;
    double high = 0.0;
    EXPECT_EQ(tessily::FindValidZRange(1, 45.0, &low, &high), 0);
    // A thousandth of the panels' span, here 0.005. Each end may fall short of the true edge by up
    // to twice that, so low lies in 2.5 to 2.51 and high in 4.99 to 5.0, but neither may lie where
    // the chart gives no answer.
    const double tolerance = (6.0 - 1.0) * 0.001;
    EXPECT_GE(low, 2.5);
    EXPECT_LE(low, 2.5 + 2 * tolerance);
    EXPECT_LE(high, 5.0);
    EXPECT_GE(high, 5.0 - 2 * tolerance);
}

struct CombineCase {
    double a;
    std::int32_t operation;
    double b;
    double result;
};

class Combine : public testing::TestWithParam<CombineCase> {};

TEST_P(Combine, GivesTheOperationsResult) {
    const CombineCase& c = GetParam();
    // Exact comparison also works for kUndefined, which must therefore be an ordinary value equal
    // to itself; a NaN would fail here.
    EXPECT_EQ(tessily::CombineValues(c.a, c.operation, c.b), c.result);
}

// Dividing by zero and the code 112 both give kUndefined. An undefined operand makes sums and
// products undefined, yet operation 104 still returns 0 for it, and 111 returns the defined
// operand where 110 returns kUndefined.
INSTANTIATE_TEST_SUITE_P(
    Operations, Combine,
    testing::Values(CombineCase{2, 100, 3, 5}, CombineCase{2, 101, 3, -1},
                    CombineCase{2, 102, 3, 6}, CombineCase{3, 103, 2, 1.5},
                    CombineCase{7, 103, 0, kUndefined}, CombineCase{2, 104, 2, 1},
                    CombineCase{2, 105, 2, 0}, CombineCase{3, 106, 2, 1}, CombineCase{2, 107, 2, 1},
                    CombineCase{2, 108, 3, 1}, CombineCase{3, 109, 2, 0}, CombineCase{2, 110, 3, 2},
                    CombineCase{2, 111, 3, 3}, CombineCase{2, 112, 3, kUndefined},
                    CombineCase{kUndefined, 104, 5, 0}, CombineCase{kUndefined, 100, 5, kUndefined},
                    CombineCase{5, 102, kUndefined, kUndefined},
                    CombineCase{kUndefined, 110, 5, kUndefined},
                    CombineCase{kUndefined, 111, 5, 5}));

// The shared roads on the closed-form charts, worked by hand from their planes.
class ClosedFormRoads : public testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so the collection is opened and the record is
    // made afresh every time.
    tessily_test::OpenCollection charts_{tessily_data::ChartVariant::closed_form};
    tessily_test::TestRecord record_{{}, {}};
};

TEST_F(ClosedFormRoads, Chart34) {
    double y = 0.0;
    EXPECT_EQ(tessily::EvaluateChart34(20.0, &y, record_.get()), 0);
    EXPECT_NEAR(y, 0.04 * 20.0, 1e-9);
    // An input of 40 is refused, and the road must leave an error in the record as well as return
    // -1.
    EXPECT_EQ(tessily::EvaluateChart34(40.0, &y, record_.get()), -1);
    EXPECT_EQ(record_->error_count > 0, true);
}

TEST_F(ClosedFormRoads, Charts7To6GiveTheTurbineTemperature) {
    const double shp = 3000.0;
    const double altitude = 10000.0;
    const double oat = -5.0;
    const double mach = 0.4;
    double tit = 0.0;
    ASSERT_EQ(tessily::EvaluateCharts7To6(shp, altitude, oat, mach, &tit, record_.get()), 0);
    // Chart 7 is read backwards, from power to X: (3000 + 500) / 50 = 70. Chart 8 gives 50 x 0.4 -
    // 5 = 15, and chart 6, also inverted, gives 4.4 x 70 + 500 + 22.5 = 830.5.
    const double x7 = (shp + 0.05 * altitude) / 50.0;  // Y7 = 50 X - 0.05 Z
    const double y8 = 50.0 * mach + oat;               // Y8 = 50 X + Z
    // Y6 = (X - 500 - 1.5 Z) / 4.4, to the accuracy of the chart library's inverse.
    EXPECT_NEAR(tit, 4.4 * x7 + 500.0 + 1.5 * y8, 0.05);
}

TEST_F(ClosedFormRoads, Charts12To10GiveTheFuelFlow) {
    const double tit = 950.0;
    const double altitude = 20000.0;
    const double oat = -25.0;
    const double mach = 0.5;
    double flow = 0.0;
    ASSERT_EQ(tessily::EvaluateCharts12To10(tit, altitude, oat, mach, &flow, record_.get()), 0);
    // With these inputs chart 12 gives 25 - 25 = 0, chart 11 gives 950 - 300 = 650, and the flow
    // is 1.8 x 650 - 200 = 970.
    const double y12 = 50.0 * mach + oat;
    const double y11 = tit - 300.0 - 0.5 * y12;
    EXPECT_NEAR(flow, 1.8 * y11 - 0.01 * altitude, 1e-6);
}

// The chart library says nothing of a chart its collection lacks: every
// wrapper, and a single-point step of a chain, names it.
TEST_F(ClosedFormRoads, AChartTheCollectionLacksIsNamed) {
    constexpr ChartId kLacking = 9999;
    const char* const kNamed = "Chart 9999 is not in the chart collection\n";
    for (Wrapper w : {Wrapper::y, Wrapper::y_keep_z, Wrapper::x, Wrapper::z}) {
        MessageBuffer buffer;
        // Text from an earlier call must be replaced, not kept or added to, when the library
        // itself supplies no message.
        buffer.assign("AN EARLIER MESSAGE");
        double r1 = 0.0;
        double r2 = 0.0;
        double limit = 0.0;
        EXPECT_EQ(call(w, 1.0, 2.0, &r1, &r2, &limit, buffer, kLacking), CHT_UNKNOWN_ID)
            << static_cast<int>(w);
        EXPECT_STREQ(buffer.text, kNamed) << static_cast<int>(w);
    }
    // The first step succeeds on chart 34, so the error must come from the second step, whose
    // chart is lacking.
    const ChainStep steps[] = {{34, 0, tessily::kStepY, 0.0},
                               {kLacking, 0, tessily::kStepSinglePoint, 0.0}};
    double result = 0.0;
    EXPECT_FALSE(tessily::EvaluateChainAccepted(steps, 20.0, &result, tessily::ChartMessageBuffer,
                                                record_.get()));
    ASSERT_EQ(record_->error_count, 1);
    // In the record the message gains the "Error : " prefix, and a space stands where the buffer's
    // text has its newline.
    EXPECT_STREQ(record_->errors[0], "Error : Chart 9999 is not in the chart collection ");
}

// Without a collection the failure says so.
TEST(ChartWrapper, AnEvaluationWithoutACollectionSaysSo) {
    ScriptedCharts charts([](char, ChartId, double, double) {
        // The scripted message is empty, so the text expected below can only come from the
        // wrapper.
        return ScriptedAnswer{CHT_NO_CURRENT_LIBRARY, kUndefined, kUndefined, kUndefined, ""};
    });
    MessageBuffer buffer;
    double r1 = 0.0;
    double r2 = 0.0;
    double limit = 0.0;
    EXPECT_EQ(tessily::EvaluateChartY(34, 1.0, 0.0, &r1, &r2, &limit, buffer),
              CHT_NO_CURRENT_LIBRARY);
    EXPECT_STREQ(buffer.text, "No chart collection is open\n");
}

TEST_F(ClosedFormRoads, FailureAddsTheChartLibrarysMessage) {
    double flow = 0.0;
    // Only the Mach number differs from the fuel flow case worked above: 3.0 instead of 0.5, which
    // makes the road fail.
    EXPECT_EQ(tessily::EvaluateCharts12To10(950.0, 20000.0, -25.0, 3.0, &flow, record_.get()), -1);
    ASSERT_GE(record_->error_count, 1);
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(std::string(record_->errors[0]).rfind("Error : ", 0), 0u);
}

}  // namespace
