// Charts built in code over curve families whose answers are known in closed
// form: Y, X and Z through one panel and through several, the chart's range
// checks, two answers, corner extension and every message the chart writes.

#include "chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chart_math.h"
#include "common/chart_families.h"
#include "curve.h"
#include "xyz.h"

namespace chartlib {
namespace {

using chart_test_support::Grid;
using chart_test_support::MakeFamily;
using chart_test_support::Shape;

// Checks against it use EXPECT_EQ, so an output has to hold exactly this double, not something
// close to it.
constexpr double kU = -9999.99;  // the undefined value

// y = 0.01 x^2 + x + z: sampled on evenly spaced x, Akima slopes and the
// Hermite cubic reproduce a quadratic exactly, and intermediate curves
// between equal x grids are exact too.
double Rising(double x, double z) {
    // z is a plain offset, so curves for different z have the same shape and a straight
    // interpolation in z adds no error. At x = 20, z = 20 the value is 4 + 20 + 20 = 44, the y
    // maximum that several tests below rely on.
    return 0.01 * x * x + x + z;
}
double RisingSlope(double x) {
    return 0.02 * x + 1.0;
}
// Mirror image of Rising. The corner tests need it because a falling curve leaves its left end
// upwards and its right end downwards, which a rising one cannot do.
double Falling(double x, double z) {
    return z - (0.01 * x * x + x);
}
double FallingSlope(double x) {
    return -RisingSlope(x);
}
// A valley with its bottom z at x = 10: two x for every y above the bottom.
double Valley(double x, double z) {
    // At z = 0 the curve falls from y = 10 at x = 0 to y = 0 at x = 10 and climbs back to 10 at x
    // = 20, so the two x for one y lie symmetrically around 10.
    return 0.1 * (x - 10.0) * (x - 10.0) + z;
}
// x of Rising for y at z (the positive root).
double RisingInverse(double y, double z) {
    // Solves 0.01 x^2 + x + (z - y) = 0. For y = 5, z = 0 the root is sqrt(1.2) = 1.09545, which
    // gives x = 4.772. The result is non-negative as long as y is not below z.
    return (-1.0 + std::sqrt(1.0 + 0.04 * (y - z))) / 0.02;
}

// A chart over families it keeps alive, as the collection would.
class TestChart {
  public:
    // These four texts reappear in kPrefix; change one and the other has to follow.
    TestChart() {
        chart.SetName("CRUISE");
        chart.SetTitle("Fuel flow");
        chart.SetFigureNumber("A6-3");
        chart.SetPageNumber("A6-12");
    }
    // Takes ownership and returns a reference that stays valid while the TestChart lives. Ids run
    // 100, 101 and so on, in the order of adding, which is also the order of the panels. The
    // complete id list is handed over again on each call, while only the new family is linked, so
    // the tests also depend on SetXYZIds keeping the links made earlier.
    XYZ& Add(std::unique_ptr<XYZ> family) {
        const XYZId id = static_cast<XYZId>(families_.size()) + 100;
        family->SetId(id);
        ids_.push_back(id);
        chart.SetXYZIds(ids_);
        // Linking before the move below is fine: moving the unique_ptr changes its owner, not the
        // address of the family.
        chart.LinkXYZ(id, *family);
        families_.push_back(std::move(family));
        return *families_.back();
    }

    Chart chart;

  private:
    std::vector<XYZId> ids_;
    // Holds pointers, not XYZ objects, so growth of the vector leaves the families where they are
    // and the chart's links and the references returned by Add stay good.
    std::vector<std::unique_ptr<XYZ>> families_;
};

// The prefix ends with a line break, so whatever follows starts on its own line. Expected texts
// are compared whole, including line breaks.
const std::string kPrefix = "In chart CRUISE (Fuel flow, fig. A6-3)\non page A6-12:\n";

// The outcome of one evaluation. The numbers start at 0.0, so finding kU in one of them proves
// that the evaluation wrote it; a 0.0 found there proves nothing by itself.
struct Answers {
    ChartStatus status;
    double first = 0.0;
    double second = 0.0;
    double limit = 0.0;
    std::string text;
};

// The stream is new for each call, so the text holds what this one evaluation wrote and nothing
// from earlier ones.
Answers Y(const Chart& chart, double x, double z) {
    Answers a{};
    std::ostringstream out;
    a.status = chart.EvaluateY(x, z, &a.first, &a.second, &a.limit, out);
    a.text = out.str();
    return a;
}

// The known values are y and z here, in that order, and the limit returned is one of x.
Answers X(const Chart& chart, double y, double z) {
    Answers a{};
    std::ostringstream out;
    a.status = chart.EvaluateX(y, z, &a.first, &a.second, &a.limit, out);
    a.text = out.str();
    return a;
}

// Takes x and y, not a z: the two inputs are the axes, and z is what the chart has to find.
Answers Z(const Chart& chart, double x, double y) {
    Answers a{};
    std::ostringstream out;
    a.status = chart.EvaluateZ(x, y, &a.first, &a.second, &a.limit, out);
    a.text = out.str();
    return a;
}

// Evaluations write the global currentChartLinear. Resetting it before and after each test keeps a
// linear chart in one test from changing how curves are drawn in the next.
class ChartTest : public ::testing::Test {
  protected:
    void SetUp() override { currentChartLinear = 0; }
    void TearDown() override { currentChartLinear = 0; }
};

// ---------------------------------------------------------------------------
// The chart's own data

TEST_F(ChartTest, StartsWithDefaultAxisTextsAndNoPanels) {
    const Chart chart;
    EXPECT_EQ(chart.GetId(), -1);
    EXPECT_EQ(chart.GetXAxisName(), "X");
    EXPECT_EQ(chart.GetXAxisUnits(), "N/D");
    EXPECT_EQ(chart.GetYAxisName(), "Y");
    EXPECT_EQ(chart.GetYAxisUnits(), "N/D");
    EXPECT_EQ(chart.GetZAxisName(), "Z");
    EXPECT_EQ(chart.GetZAxisUnits(), "N/D");
    EXPECT_EQ(chart.GetLinear(), 0);
    EXPECT_EQ(chart.GetNumberOfXYZs(), 0);
}

TEST_F(ChartTest, WritesPrefixWithNameTitleFigureAndPage) {
    TestChart t;
    std::ostringstream out;
    t.chart.WriteMessagePrefix(out);
    EXPECT_EQ(out.str(), kPrefix);
}

TEST_F(ChartTest, FindsPanelsByIndexAndById) {
    TestChart t;
    XYZ& first = t.Add(MakeFamily(Rising, Grid(0, 10, 2), {0, 10}));
    XYZ& second = t.Add(MakeFamily(Rising, Grid(10, 20, 2), {0, 10}));
    EXPECT_EQ(t.chart.GetNumberOfXYZs(), 2);
    EXPECT_EQ(t.chart.GetXYZ(0), &first);
    EXPECT_EQ(t.chart.GetXYZ(1), &second);
    EXPECT_EQ(t.chart.GetXYZ(2), nullptr);
    // Indexes on either side of the valid range give null. The id 7 further down is unknown too,
    // because TestChart numbers its families from 100.
    EXPECT_EQ(t.chart.GetXYZ(-1), nullptr);
    EXPECT_EQ(t.chart.GetXYZById(second.GetId()), &second);
    EXPECT_EQ(t.chart.GetXYZById(7), nullptr);
}

TEST_F(ChartTest, LimitsAreExtremesOverPanels) {
    TestChart t;
    // The arguments are the lower and upper bound of x, then y, then z. The extremes are spread
    // over the panels: the first supplies yMin = -5, the second xMin, yMax and zMin, the third
    // xMax and zMax. A chart that looked at just one panel would fail.
    t.Add(MakeFamily(Rising, Grid(0, 10, 2), {0, 10})).SetLimits(2, 10, -5, 20, 0, 10);
    t.Add(MakeFamily(Rising, Grid(0, 10, 2), {0, 10})).SetLimits(-3, 8, 1, 40, -2, 6);
    t.Add(MakeFamily(Rising, Grid(0, 10, 2), {0, 10})).SetLimits(0, 12, -1, 30, 1, 15);
    EXPECT_EQ(t.chart.GetXMin(), -3);
    EXPECT_EQ(t.chart.GetXMax(), 12);
    EXPECT_EQ(t.chart.GetYMin(), -5);
    EXPECT_EQ(t.chart.GetYMax(), 40);
    EXPECT_EQ(t.chart.GetZMin(), -2);
    EXPECT_EQ(t.chart.GetZMax(), 15);
}

// ---------------------------------------------------------------------------
// One panel

TEST_F(ChartTest, OnePanelAnswersYOnTheQuadraticFamily) {
    TestChart t;
    t.Add(MakeFamily(Rising, Grid(0, 20, 2), {0, 10, 20}));
    // The inputs cover points between sampled x and between curves (3, 5), a point on a curve but
    // between samples (11, 10), and both extreme corners of the family.
    const struct {
        double x, z;
    } cases[] = {{3, 5}, {7.5, 12.5}, {0, 0}, {20, 20}, {11, 10}, {19.3, 1.7}};
    for (const auto& c : cases) {
        const Answers a = Y(t.chart, c.x, c.z);
        EXPECT_EQ(a.status, ChartStatus::kSuccess) << c.x << ", " << c.z;
        EXPECT_NEAR(a.first, Rising(c.x, c.z), 1e-9) << c.x << ", " << c.z;
        EXPECT_EQ(a.second, kU);
        EXPECT_EQ(a.limit, kU);
        EXPECT_EQ(a.text, "");
    }
}

TEST_F(ChartTest, OnePanelAnswersXOnTheQuadraticFamily) {
    TestChart t;
    t.Add(MakeFamily(Rising, Grid(0, 20, 2), {0, 10, 20}));
    const struct { double y, z; } cases[] = {{5, 0}, {17.3, 4}, {30, 12.5}, {41, 20}};
    for (const auto& c : cases) {
        const Answers a = X(t.chart, c.y, c.z);
        EXPECT_EQ(a.status, ChartStatus::kSuccess) << c.y << ", " << c.z;
        // The x search stops once y is met within 2/1000 of the segment's y
        // span (under 2.9 here), and the curve rises at least 1 per unit x.
        EXPECT_NEAR(a.first, RisingInverse(c.y, c.z), 0.006) << c.y << ", " << c.z;
        EXPECT_EQ(a.second, kU);
        EXPECT_EQ(a.text, "");
    }
}

TEST_F(ChartTest, OnePanelGivesBothXOfAValleyWithOnlyThePrefix) {
    TestChart t;
    t.Add(MakeFamily(Valley, Grid(0, 20, 2), {0, 10}));
    const Answers a = X(t.chart, 2.5, 0);  // 0.1 (x - 10)^2 = 2.5 at x = 5 and 15
    EXPECT_EQ(a.status, ChartStatus::kTwoAnswers);
    EXPECT_NEAR(a.first, 5, 0.01);
    EXPECT_NEAR(a.second, 15, 0.01);
    // When both answers come from the single panel, the prefix stands alone. The words "Found 2
    // answers." appear in the tests where two panels disagree.
    EXPECT_EQ(a.text, kPrefix);
}

TEST_F(ChartTest, OnePanelRelaysThePanelsTextAfterThePrefix) {
    TestChart t;
    t.chart.SetYAxis("FUEL FLOW", "LB/HR");
    XYZ& family = t.Add(MakeFamily(Rising, Grid(0, 20, 2), {0, 10, 20}));
    // Lowers yMax to 30 although the curves reach 44. The inputs x = 20 and z = 20 sit on their
    // own limits and are accepted, so the calculated y is the one thing out of range.
    family.SetLimits(0, 20, 0, 30, 0, 20);
    const Answers a = Y(t.chart, 20, 20);
    EXPECT_EQ(a.status, ChartStatus::kYAboveMax);
    EXPECT_NEAR(a.first, 44, 1e-9);  // the calculated value stays
    EXPECT_EQ(a.limit, 30);
    EXPECT_EQ(a.text, kPrefix +
                          "Calculated FUEL FLOW value of 44 LB/HR exceeds chart limits of \n"
                          "30 LB/HR.\n");
}

TEST_F(ChartTest, OnePanelAnswersZAndRelaysItsRangeText) {
    TestChart t;
    t.Add(MakeFamily(Rising, Grid(0, 20, 2), {0, 10, 20}));
    // The z expected are 10 - 5.25 = 4.75, 30 - 13.44 = 16.56 and 1.5 - 1.01 = 0.49, all within
    // the family's 0 to 20.
    const struct { double x, y; } cases[] = {{5, 10}, {12, 30}, {1, 1.5}};
    for (const auto& c : cases) {
        const Answers a = Z(t.chart, c.x, c.y);
        EXPECT_EQ(a.status, ChartStatus::kSuccess) << c.x << ", " << c.y;
        // Bisection stops with y met within 0.0001, and y grows by 1 per unit z.
        EXPECT_NEAR(a.first, c.y - 0.01 * c.x * c.x - c.x, 2e-4) << c.x << ", " << c.y;
        EXPECT_EQ(a.second, kU);
        EXPECT_EQ(a.text, "");
    }
    // The wording differs from the refusals of EvaluateY and EvaluateX below: for Z on one panel
    // the text relayed is the panel's own "exceeds the maximum value".
    const Answers far = Z(t.chart, 25, 30);
    EXPECT_EQ(far.status, ChartStatus::kXAboveMax);
    EXPECT_EQ(far.first, kU);
    EXPECT_EQ(far.text, kPrefix +
                            "X value of 25 N/D exceeds the maximum value of 20 N/D.\n"
                            "Valid values are within 0 N/D and 20 N/D.\n");
}

TEST_F(ChartTest, ZYPassesToleranceAndSwitchesToThePanel) {
    TestChart t;
    // Curves drawn from x = 0 on a chart whose border stands at x = 2.
    t.Add(MakeFamily(Rising, Grid(0, 20, 2), {0, 10, 20})).SetLimits(2, 20, 0, 44, 0, 20);
    double z1 = 0, z2 = 0, zLimit = 0;
    std::ostringstream out;
    EXPECT_EQ(t.chart.EvaluateZY(5, 20, 0.00001, &z1, &z2, &zLimit, out), ChartStatus::kSuccess);
    EXPECT_NEAR(z1, 20 - Rising(5, 0), 2e-4);
    EXPECT_EQ(z2, kU);

    // x = 1 lies on the drawn curves but left of the border at 2, so the call without switches
    // refuses it. The same inputs with 0x80 are accepted and give z = 10 - 1.01 = 8.99.
    EXPECT_EQ(t.chart.EvaluateZY(1, 10, 0.00001, &z1, &z2, &zLimit, out), ChartStatus::kXBelowMin);
    // A separate stream, so that the check for empty text is not disturbed by anything the refused
    // call wrote to out.
    std::ostringstream skipped;
    EXPECT_EQ(t.chart.EvaluateZY(1, 10, 0.00001, 0x80, &z1, &z2, &zLimit, skipped),
              ChartStatus::kSuccess);
    EXPECT_NEAR(z1, 10 - Rising(1, 0), 2e-4);
    EXPECT_EQ(skipped.str(), "");
}

// ---------------------------------------------------------------------------
// Range checks of Y and X

struct RangeCase {
    // Shown in failure output to tell which row broke; it takes no part in the evaluation.
    const char* what;
    // Also decides what input means: y when true, x when false.
    bool forX;  // EvaluateX instead of EvaluateY
    double input;
    double z;
    ChartStatus status;
    // The expected text without kPrefix, which the loop puts in front.
    std::string text;
};

TEST_F(ChartTest, RangeChecksRefuseInputsBeyondTheMarginInOrder) {
    TestChart t;
    t.Add(MakeFamily(Rising, Grid(0, 20, 2), {0, 10, 20}));  // x 0..20, y 0..44, z 0..20
    // The first row misses the limit by 0.00011, just past the margin of 0.0001 that the next test
    // shows to be accepted. Rows with both inputs out of range must report x or y, never z, since
    // z is checked second. Limits are those of the whole chart: y is refused against 44, though
    // the curve at z = 5 ends at 29. The large input shows that numbers are written with six
    // significant digits.
    const RangeCase cases[] = {
        {"x below", false, -0.00011, 5, ChartStatus::kXBelowMin,
         "Minimum X value of 0 N/D not met with input X of -0.00011 N/D.\n"
         "Use a value between 0 N/D and 20 N/D.\n"},
        {"x above", false, 25, 5, ChartStatus::kXAboveMax,
         "Maximum X value of 20 N/D exceeded with input X of 25 N/D.\n"
         "Use a value between 0 N/D and 20 N/D.\n"},
        {"x before z", false, -1, -1, ChartStatus::kXBelowMin,
         "Minimum X value of 0 N/D not met with input X of -1 N/D.\n"
         "Use a value between 0 N/D and 20 N/D.\n"},
        {"z below", false, 5, -0.5, ChartStatus::kZBelowMin,
         "Minimum Z value of 0 N/D not met with input Z of -0.5 N/D.\n"
         "Use a value between 0 N/D and 20 N/D.\n"},
        {"z above", false, 5, 20.5, ChartStatus::kZAboveMax,
         "Maximum Z value of 20 N/D exceeded with input Z of 20.5 N/D.\n"
         "Use a value between 0 N/D and 20 N/D.\n"},
        {"large input", false, 1234567, 5, ChartStatus::kXAboveMax,
         "Maximum X value of 20 N/D exceeded with input X of 1.23457e+06 N/D.\n"
         "Use a value between 0 N/D and 20 N/D.\n"},
        {"y below", true, -3, 5, ChartStatus::kYBelowMin,
         "Minimum Y value of 0 N/D not met with input Y of -3 N/D.\n"
         "Use a value between 0 N/D and 44 N/D.\n"},
        {"y above", true, 44.25, 5, ChartStatus::kYAboveMax,
         "Maximum Y value of 44 N/D exceeded with input Y of 44.25 N/D.\n"
         "Use a value between 0 N/D and 44 N/D.\n"},
        {"y before z", true, 50, 30, ChartStatus::kYAboveMax,
         "Maximum Y value of 44 N/D exceeded with input Y of 50 N/D.\n"
         "Use a value between 0 N/D and 44 N/D.\n"},
        {"z below for x", true, 10, -2, ChartStatus::kZBelowMin,
         "Minimum Z value of 0 N/D not met with input Z of -2 N/D.\n"
         "Use a value between 0 N/D and 20 N/D.\n"},
        {"z above for x", true, 10, 22, ChartStatus::kZAboveMax,
         "Maximum Z value of 20 N/D exceeded with input Z of 22 N/D.\n"
         "Use a value between 0 N/D and 20 N/D.\n"},
    };
    for (const RangeCase& c : cases) {
        const Answers a = c.forX ? X(t.chart, c.input, c.z) : Y(t.chart, c.input, c.z);
        EXPECT_EQ(a.status, c.status) << c.what;
        // A refusal still writes both answers and the limit, so a caller finds the undefined value
        // instead of whatever the variables held before.
        EXPECT_EQ(a.first, kU) << c.what;
        EXPECT_EQ(a.second, kU) << c.what;
        EXPECT_EQ(a.limit, kU) << c.what;
        EXPECT_EQ(a.text, kPrefix + c.text) << c.what;
    }
}

TEST_F(ChartTest, InputAtTheMarginPassesTheRangeCheck) {
    TestChart t;
    t.Add(MakeFamily(Rising, Grid(0, 20, 2), {0, 10, 20}));
    // The tolerance of 1e-9 tells moving from extrapolating: following the slope of 1 to x =
    // -0.0001 would give 19.9999, while the curve's start gives exactly 20.
    const Answers y = Y(t.chart, -0.0001, 20);
    EXPECT_EQ(y.status, ChartStatus::kSuccess);
    EXPECT_NEAR(y.first, 20, 1e-9);  // moved onto the curve's start
    // The same for y: the answer has to be the curve's start at x = 0, not an x near -0.0001.
    const Answers x = X(t.chart, -0.0001, 0);
    EXPECT_EQ(x.status, ChartStatus::kSuccess);
    EXPECT_NEAR(x.first, 0, 1e-9);
}

TEST_F(ChartTest, NamesTheChartsAxesInRangeMessages) {
    TestChart t;
    t.chart.SetXAxis("PRESSURE ALTITUDE", "FT");
    t.chart.SetZAxis("TEMPERATURE", "DEG C");
    // The z range starts below zero, so the message for z also shows a negative limit.
    t.Add(MakeFamily(Rising, Grid(0, 20, 2), {-10, 10}));
    EXPECT_EQ(Y(t.chart, 5, 12.5).text,
              kPrefix +
                  "Maximum TEMPERATURE value of 10 DEG C exceeded with input TEMPERATURE of 12.5 "
                  "DEG C.\nUse a value between -10 DEG C and 10 DEG C.\n");
    EXPECT_EQ(Y(t.chart, -2, 0).text,
              kPrefix +
                  "Minimum PRESSURE ALTITUDE value of 0 FT not met with input PRESSURE ALTITUDE "
                  "of -2 FT.\nUse a value between 0 FT and 20 FT.\n");
}

// A stream whose own locale writes decimal commas.
struct CommaDecimal : std::numpunct<char> {
    // Only the decimal sign is replaced; a number such as -2.5 would come out as -2,5 if the chart
    // wrote it with this locale.
    char do_decimal_point() const override { return ','; }
};

TEST_F(ChartTest, WritesNumbersWithADecimalPointWhateverTheStreamsLocale) {
    TestChart t;
    t.Add(MakeFamily(Rising, Grid(0, 20, 2), {0, 10, 20}));
    std::ostringstream out;
    // The locale takes ownership of the facet and deletes it with its last copy, so the bare new
    // needs no matching delete.
    out.imbue(std::locale(std::locale::classic(), new CommaDecimal));
    double y1 = 0, y2 = 0, yLimit = 0;
    // The input has a fractional part on purpose: whole numbers look the same in both locales and
    // would prove nothing.
    EXPECT_EQ(t.chart.EvaluateY(-2.5, 0, &y1, &y2, &yLimit, out), ChartStatus::kXBelowMin);
    EXPECT_EQ(out.str(), kPrefix +
                             "Minimum X value of 0 N/D not met with input X of -2.5 N/D.\n"
                             "Use a value between 0 N/D and 20 N/D.\n");
}

// ---------------------------------------------------------------------------
// Several panels

TEST_F(ChartTest, SeveralPanelsAnswerYFromThePanelThatHoldsX) {
    TestChart t;
    t.Add(MakeFamily(Rising, Grid(0, 10, 2), {0, 10, 20}));
    t.Add(MakeFamily(Rising, Grid(10, 20, 2), {0, 10, 20}));
    // x = 3 and x = 0 belong to the first panel alone, x = 15 and x = 20 to the second alone, and
    // x = 10 to both.
    const struct { double x, z; } cases[] = {{3, 5}, {15, 12}, {10, 7}, {0, 20}, {20, 0}};
    for (const auto& c : cases) {
        // At x = 10 both panels answer the same y: one answer.
        const Answers a = Y(t.chart, c.x, c.z);
        EXPECT_EQ(a.status, ChartStatus::kSuccess) << c.x;
        EXPECT_NEAR(a.first, Rising(c.x, c.z), 1e-9) << c.x;
        EXPECT_EQ(a.second, kU) << c.x;
        EXPECT_EQ(a.text, "") << c.x;
    }
}

Shape Level(double y) {
    // Flat curves that ignore x, so at z = 0 the answer is the captured y itself and the distance
    // between two panels' answers can be set directly. The capture is by value because the
    // returned function outlives the parameter.
    return [y](double, double z) { return y + z; };
}

TEST_F(ChartTest, TwoPanelAnswersWithinToleranceAreOneAnswer) {
    // Answers 0.00005 apart count as one and answers 0.00021 apart as two. The first two rows swap
    // the same pair to show that the earlier panel's value is kept, not the smaller one: the
    // second row returns 10.0001.
    const struct {
        double first, second;
        ChartStatus status;
        double y2;
        std::string text;
    } cases[] = {
        {10.00005, 10.0001, ChartStatus::kSuccess, kU, ""},
        {10.0001, 10.00005, ChartStatus::kSuccess, kU, ""},
        {10, 12, ChartStatus::kTwoAnswers, 12, kPrefix + "Found 2 answers."},
        {10, 10.00021, ChartStatus::kTwoAnswers, 10.00021, kPrefix + "Found 2 answers."},
    };
    for (const auto& c : cases) {
        TestChart t;
        t.Add(MakeFamily(Level(c.first), Grid(0, 10, 5), {0, 10}));
        t.Add(MakeFamily(Level(c.second), Grid(0, 10, 5), {0, 10}));
        const Answers a = Y(t.chart, 4, 0);
        EXPECT_EQ(a.status, c.status) << c.second;
        EXPECT_NEAR(a.first, c.first, 1e-12) << c.second;  // the earlier panel's answer
        // kU in the table marks rows without a second answer and is then compared exactly; a real
        // second answer is compared with a tolerance.
        if (c.y2 == kU) {
            EXPECT_EQ(a.second, kU);
        } else {
            EXPECT_NEAR(a.second, c.y2, 1e-12);
        }
        EXPECT_EQ(a.text, c.text) << c.second;
    }
}

TEST_F(ChartTest, SeveralPanelsWithoutAnAnswerCannotCalculateY) {
    TestChart t;
    // Together the panels span x from 0 to 20 and z from 0 to 20, so x = 11 and z = 5 pass the
    // chart's range check and the failure comes from the search through the panels.
    t.Add(MakeFamily(Rising, Grid(0, 10, 2), {0, 5}));
    t.Add(MakeFamily(Rising, Grid(12, 20, 2), {10, 20}));
    // x = 11 lies between the panels; x just left of the chart passes the
    // margin but no panel holds it: no panel tried.
    for (const double x : {11.0, -0.00005}) {
        std::ostringstream expected;
        // x goes through a stream rather than into a literal because the default format writes
        // -0.00005 as -5e-05, and the chart has to write it the same way.
        expected << kPrefix << "Could not calculate Y for an input X of " << x
                 << " N/D and a Z of 5 N/D.\n";
        const Answers a = Y(t.chart, x, 5);
        EXPECT_EQ(a.status, ChartStatus::kNoAnswer) << x;
        EXPECT_EQ(a.first, kU);
        EXPECT_EQ(a.text, expected.str()) << x;
    }
    // z = 7 is inside the chart but above the first panel and below the second:
    // both are tried, and the code of the last one stands.
    TestChart both;
    both.Add(MakeFamily(Rising, Grid(0, 20, 2), {0, 5}));
    both.Add(MakeFamily(Rising, Grid(0, 20, 2), {10, 20}));
    // The first panel fails because z is above its 5, the second because z is below its 10. The
    // status therefore depends on the order of the panels, while the text is the chart's general
    // message and not either panel's own.
    const Answers a = Y(both.chart, 3, 7);
    EXPECT_EQ(a.status, ChartStatus::kZBelowMin);
    EXPECT_EQ(a.text,
              kPrefix + "Could not calculate Y for an input X of 3 N/D and a Z of 7 N/D.\n");
}

// Curves drawn from x = 2 to 18 inside a family from x = 0 to 20, so the ends
// may be extended towards a corner; the y borders stand well away.
std::unique_ptr<XYZ> CornerFamily(const Shape& shape, Corner corner) {
    auto family = MakeFamily(shape, Grid(2, 18, 2), {0, 10, 20});
    // The x limits reach 2 beyond the drawn curves on both sides. That lets an input such as x = 1
    // pass the range check and yet fall off the curve's end, which is where extension applies.
    family->SetLimits(0, 20, -100, 100, 0, 20);
    family->SetCornerExtension(corner, true);
    return family;
}

// One row per corner, with a curve shape that runs towards that corner. slope must be the
// derivative of shape, since the expected answer is built from both.
struct CornerCase {
    Corner corner;
    double (*shape)(double, double);
    double (*slope)(double);
    double x;
    double end;  // the curve end extended
    ChartStatus status;
    const char* text;
};

const CornerCase kCorners[] = {
    {Corner::kUpperLeft, Falling, FallingSlope, 1, 2, ChartStatus::kCornerUpperLeft,
     "Corner extended upper left."},
    {Corner::kUpperRight, Rising, RisingSlope, 19, 18, ChartStatus::kCornerUpperRight,
     "Corner extended upper right."},
    {Corner::kLowerRight, Falling, FallingSlope, 19.5, 18, ChartStatus::kCornerLowerRight,
     "Corner extended lower right."},
    {Corner::kLowerLeft, Rising, RisingSlope, 0.5, 2, ChartStatus::kCornerLowerLeft,
     "Corner extended lower left."},
};

TEST_F(ChartTest, CornerExtensionIsNamedOnEitherRoad) {
    for (const CornerCase& c : kCorners) {
        const double z = 10;
        // The extension is a straight line from the curve's end with the slope it has there. Upper
        // left: Falling(2, 10) = 7.96 and the slope is -1.04, so x = 1 gives 7.96 + 1.04 = 9.00.
        // The quadratic carried on would give 8.99, far outside the tolerance, so the two cannot
        // be confused.
        const double expected = c.shape(c.end, z) + c.slope(c.end) * (c.x - c.end);
        // Runs each corner through a chart with one panel and then with two, expecting the same
        // status, value and text from both.
        for (const bool several : {false, true}) {
            TestChart t;
            t.Add(CornerFamily(c.shape, c.corner));
            // A panel far to the right, never holding x.
            if (several) t.Add(MakeFamily(Rising, Grid(30, 40, 2), {0, 20}));
            const Answers a = Y(t.chart, c.x, z);
            EXPECT_EQ(a.status, c.status) << c.text << several;
            EXPECT_NEAR(a.first, expected, 1e-9) << c.text << several;
            EXPECT_EQ(a.second, kU);
            EXPECT_EQ(a.text, kPrefix + c.text) << several;
        }
    }
}

TEST_F(ChartTest, CornerAnswerEqualToALaterPanelsAnswerIsSuccess) {
    TestChart t;
    t.Add(CornerFamily(Falling, Corner::kUpperLeft));
    // A straight family through the extension of the curve end at x = 2.
    const Shape tangent = [](double x, double z) {
        // At x = 1, z = 10 this gives 9.00, the same as the extended curve of the first panel.
        return Falling(2, z) + FallingSlope(2) * (x - 2);
    };
    t.Add(MakeFamily(tangent, Grid(0, 4, 2), {0, 10, 20}));
    const Answers a = Y(t.chart, 1, 10);
    // The first panel alone would report the upper left corner. A later panel that answers the
    // same y without extension turns the result into a plain success, and the corner's text goes
    // with it.
    EXPECT_EQ(a.status, ChartStatus::kSuccess);
    EXPECT_NEAR(a.first, tangent(1, 10), 1e-9);
    EXPECT_EQ(a.second, kU);
    EXPECT_EQ(a.text, "");
}

TEST_F(ChartTest, AnswerBeyondTheYLimitsIsAnAnswerWithoutText) {
    // The calculated y passes yMax (yMin) of the first panel; the second
    // panel holds x too but not z, and fails after the answer. The answer's
    // limit must survive it.
    const struct {
        double x, z;
        double yMin, yMax;
        ChartStatus status;
        double limit;
    } cases[] = {
        {20, 20, 0, 30, ChartStatus::kYAboveMax, 30},
        {0, 0, 5, 44, ChartStatus::kYBelowMin, 5},
    };
    for (const auto& c : cases) {
        TestChart t;
        t.Add(MakeFamily(Rising, Grid(0, 20, 2), {0, 10, 20}))
            .SetLimits(0, 20, c.yMin, c.yMax, 0, 20);
        // Covers the same x but z from 30 to 40, so it is tried after the first panel and fails
        // for both rows.
        t.Add(MakeFamily(Rising, Grid(0, 20, 2), {30, 40}));
        const Answers a = Y(t.chart, c.x, c.z);
        EXPECT_EQ(a.status, c.status);
        EXPECT_NEAR(a.first, Rising(c.x, c.z), 1e-9);
        EXPECT_EQ(a.second, kU);
        EXPECT_EQ(a.limit, c.limit);
        // With one panel the same situation writes the prefix and the panel's text; with several,
        // the status and the limit are the only signs that y passed its border.
        EXPECT_EQ(a.text, "");
    }
}

TEST_F(ChartTest, SeveralPanelsAnswerXFromThePanelsThatHoldY) {
    TestChart t;
    t.Add(MakeFamily(Rising, Grid(0, 10, 2), {0, 10, 20}));   // y 0..31
    t.Add(MakeFamily(Rising, Grid(10, 20, 2), {0, 10, 20}));  // y 11..44
    // y = 5: only the first holds it; y = 20 at z = 5: both do, but the
    // curve of the first ends at 16, so only the second answers.
    const struct { double y, z; } cases[] = {{5, 0}, {20, 5}, {40, 18}};
    for (const auto& c : cases) {
        const Answers a = X(t.chart, c.y, c.z);
        EXPECT_EQ(a.status, ChartStatus::kSuccess) << c.y;
        EXPECT_NEAR(a.first, RisingInverse(c.y, c.z), 0.006) << c.y;
        EXPECT_EQ(a.second, kU) << c.y;
        EXPECT_EQ(a.text, "") << c.y;
    }
}

// x = y - z - offset, drawn through a point at that x so the x search is exact.
std::unique_ptr<XYZ> Slanted(double offset, double xAtFive) {
    // xAtFive becomes the middle grid point and has to lie between 0 and 10. It must be the x
    // where the curve takes the y asked for: with offset -2 and the point 7, y is 7 - 2 = 5 at z =
    // 0. A search for y = 2.5 takes offset 0 and the point 2.5.
    return MakeFamily([offset](double x, double z) { return x + z + offset; }, {0, xAtFive, 10},
                      {0, 10});
}

TEST_F(ChartTest, TwoPanelXAnswersAreComparedWithinTolerance) {
    TestChart same;
    same.Add(Slanted(0, 5));
    // Gives x = 5.00005 for y = 5, close enough to the first panel's 5 to count as the same
    // answer.
    same.Add(Slanted(-0.00005, 5.00005));
    const Answers one = X(same.chart, 5, 0);
    EXPECT_EQ(one.status, ChartStatus::kSuccess);
    EXPECT_DOUBLE_EQ(one.first, 5);
    EXPECT_EQ(one.second, kU);
    EXPECT_EQ(one.text, "");

    TestChart apart;
    apart.Add(Slanted(0, 5));
    apart.Add(Slanted(-2, 7));
    const Answers two = X(apart.chart, 5, 0);
    EXPECT_EQ(two.status, ChartStatus::kTwoAnswers);
    EXPECT_DOUBLE_EQ(two.first, 5);
    EXPECT_DOUBLE_EQ(two.second, 7);
    EXPECT_EQ(two.text, kPrefix + "Found 2 answers.");
}

TEST_F(ChartTest, PanelWithTwoXEndsTheSearchWithoutText) {
    // Alone: both of its answers. After an earlier answer: that one and its first.
    TestChart alone;
    alone.Add(MakeFamily(Valley, Grid(0, 20, 2), {0, 10}));
    // Its y limits of 100 to 200 keep it from holding y = 2.5. It is there to make the chart one
    // of several panels, where the valley's two answers come back without even the prefix that a
    // lone panel writes.
    alone.Add(MakeFamily(Rising, Grid(0, 20, 2), {0, 10})).SetLimits(0, 20, 100, 200, 0, 10);
    const Answers a = X(alone.chart, 2.5, 0);
    EXPECT_EQ(a.status, ChartStatus::kTwoAnswers);
    EXPECT_NEAR(a.first, 5, 0.01);
    EXPECT_NEAR(a.second, 15, 0.01);
    EXPECT_EQ(a.text, "");

    TestChart after;
    after.Add(Slanted(0, 2.5));
    after.Add(MakeFamily(Valley, Grid(0, 20, 2), {0, 10}));
    // The first panel answers 2.5 and the valley 5 and 15. There is room for two answers, so 15 is
    // dropped.
    const Answers b = X(after.chart, 2.5, 0);
    EXPECT_EQ(b.status, ChartStatus::kTwoAnswers);
    EXPECT_DOUBLE_EQ(b.first, 2.5);
    EXPECT_NEAR(b.second, 5, 0.01);
    EXPECT_EQ(b.text, "");
}

TEST_F(ChartTest, SeveralPanelsWithoutAnAnswerCannotCalculateX) {
    TestChart t;
    t.chart.SetXAxis("DISTANCE", "FT");
    t.chart.SetYAxis("WEIGHT", "LB");
    t.chart.SetZAxis("FLAPS", "DEG");
    t.Add(MakeFamily(Rising, Grid(0, 5, 1), {0, 1}));    // y 0..6.25
    t.Add(MakeFamily(Rising, Grid(20, 25, 1), {0, 1}));  // y 24..32.25
    // y = 15 falls in the gap between the panels, 6.25 to 24, but inside the chart's overall
    // range, so the range check lets it through.
    const Answers a = X(t.chart, 15, 0.5);
    EXPECT_EQ(a.status, ChartStatus::kNoAnswer);
    EXPECT_EQ(a.first, kU);
    EXPECT_EQ(a.text, kPrefix +
                          "Could not calculate DISTANCE for an input WEIGHT of 15 LB and a FLAPS "
                          "of 0.5 DEG.\n");
}

TEST_F(ChartTest, XCornerOnSeveralPanelsKeepsItsLimit) {
    // y above the rising curve's top within the family: upper right corner,
    // x past the family's xMax, so the limit is xMax; the second panel holds
    // y but not z and fails afterwards.
    TestChart t;
    auto family = MakeFamily(Rising, Grid(2, 18, 2), {0, 10, 20});
    // Sets xMax to 18.5, half a unit past the last point of the curves, so that the extended
    // answer can land beyond it.
    family->SetLimits(0, 18.5, -100, 100, 0, 20);
    family->SetCornerExtension(Corner::kUpperRight, true);
    t.Add(std::move(family));
    t.Add(MakeFamily(Rising, Grid(0, 20, 2), {30, 40})).SetLimits(0, 20, 0, 100, 30, 40);
    const double top = Rising(18, 10);
    // Two units of x along the end slope: top is 31.24, the slope 1.36, so y = 33.96 and the
    // extension meets it at x = 18 + 2 = 20. The answer is not pulled back to 18.5; that value is
    // reported as the limit instead.
    const double y = top + 2 * RisingSlope(18);
    const Answers a = X(t.chart, y, 10);
    EXPECT_EQ(a.status, ChartStatus::kCornerUpperRight);
    EXPECT_NEAR(a.first, 20, 1e-9);
    EXPECT_EQ(a.limit, 18.5);
    EXPECT_EQ(a.text, kPrefix + "Corner extended upper right.");
}

TEST_F(ChartTest, SeveralPanelsSolveZWithThePrefixEvenOnSuccess) {
    TestChart t;
    t.Add(MakeFamily(Rising, Grid(0, 10, 2), {0, 10, 20}));
    t.Add(MakeFamily(Rising, Grid(10, 20, 2), {0, 10, 20}));
    const Answers a = Z(t.chart, 15, 30);
    EXPECT_EQ(a.status, ChartStatus::kSuccess);
    EXPECT_NEAR(a.first, 30 - Rising(15, 0), 2e-4);
    EXPECT_EQ(a.second, kU);
    // Unlike Z on one panel, which leaves the text empty on success, the road through several
    // panels leaves the prefix in the stream. A caller cannot take non-empty text as a sign of
    // failure.
    EXPECT_EQ(a.text, kPrefix);
}

TEST_F(ChartTest, ZSearchSkipsAPanelThatCannotReachY) {
    TestChart t;
    t.Add(MakeFamily(Rising, Grid(0, 20, 2), {0, 10, 20}));  // y 0..44
    t.Add(MakeFamily([](double x, double z) { return Rising(x, z) + 100; }, Grid(0, 20, 2),
                     {0, 10, 20}));  // y 100..144
    // At x = 5 the first panel reaches y from 5.25 to 25.25, far from 120. The second solves
    // 105.25 + z = 120, so z = 14.75.
    const Answers a = Z(t.chart, 5, 120);
    EXPECT_EQ(a.status, ChartStatus::kSuccess);
    EXPECT_NEAR(a.first, 20 - Rising(5, 0), 2e-4);
    EXPECT_EQ(a.text, kPrefix);  // the first panel's own text is dropped

    double z1 = 0, z2 = 0, zLimit = 0;
    std::ostringstream out;
    EXPECT_EQ(t.chart.EvaluateZY(5, 120, 0.00001, &z1, &z2, &zLimit, out), ChartStatus::kSuccess);
    EXPECT_NEAR(z1, 20 - Rising(5, 0), 2e-4);
    EXPECT_EQ(out.str(), kPrefix);
}

TEST_F(ChartTest, SeveralPanelsWithoutAnAnswerCannotCalculateZ) {
    TestChart t;
    t.chart.SetXAxis("OAT", "DEG C");
    t.chart.SetYAxis("TORQUE", "%");
    t.chart.SetZAxis("ALTITUDE", "FT");
    t.Add(MakeFamily(Rising, Grid(0, 10, 2), {0, 10}));
    t.Add(MakeFamily(Rising, Grid(12, 20, 2), {0, 10}));
    const std::string expected =
        kPrefix +
        "Could not calculate ALTITUDE for an input OAT of 11 DEG C and a TORQUE of 3 %.\n";
    const Answers a = Z(t.chart, 11, 3);  // no panel holds x
    EXPECT_EQ(a.status, ChartStatus::kNoAnswer);
    EXPECT_EQ(a.first, kU);
    EXPECT_EQ(a.second, kU);
    // The limit is 0.0 here, not kU like the two answers. Since Answers starts at 0.0 too, the
    // call below, with zLimit starting at 1, is what proves the chart writes it.
    EXPECT_EQ(a.limit, 0.0);
    EXPECT_EQ(a.text, expected);

    double z1 = 0, z2 = 0, zLimit = 1;
    std::ostringstream out;
    EXPECT_EQ(t.chart.EvaluateZY(11, 3, 0.001, 0x08, &z1, &z2, &zLimit, out),
              ChartStatus::kNoAnswer);
    EXPECT_EQ(zLimit, 0.0);
    EXPECT_EQ(out.str(), expected);
}

// ---------------------------------------------------------------------------
// Single point charts, the Linear flag and charts without panels

TEST_F(ChartTest, SinglePointChartAnswersWithoutPrefix) {
    // One-point curves: at z the point (2z, 3z + 1).
    auto family = std::make_unique<XYZ>();
    for (const double z : {0.0, 10.0, 20.0}) {
        auto curve = std::make_unique<Curve>();
        // One point per curve. The limits are computed after the points are set, and the curve is
        // filled in completely before AddCurve takes it over, because the local pointer is empty
        // afterwards.
        curve->SetPoints({2 * z}, {3 * z + 1});
        curve->SetZValue(z);
        curve->ComputeLimits();
        family->AddCurve(std::move(curve));
    }
    // The extremes of the three points: x from 0 to 40, y from 3 * 0 + 1 = 1 to 3 * 20 + 1 = 61.
    family->SetLimits(0, 40, 1, 61, 0, 20);
    TestChart single;
    single.chart.SetZAxis("GROSS WEIGHT", "LB");
    single.chart.SetLinear(1);
    single.Add(std::move(family));

    double x = 0, y = 0;
    std::ostringstream out;
    // z = 5 is halfway between the curves at 0 and 10, so the answer is halfway between the points
    // (0, 1) and (20, 31): x = 10, y = 16.
    EXPECT_EQ(single.chart.SinglePointEvaluate(5, &x, &y, out), ChartStatus::kSuccess);
    EXPECT_EQ(currentChartLinear, 1);
    EXPECT_NEAR(x, 10, 1e-12);
    EXPECT_NEAR(y, 16, 1e-12);
    EXPECT_EQ(out.str(), "");

    // The stream is used again, which works because the call above was checked to leave it empty.
    // The message names the chart's z axis but carries no prefix.
    EXPECT_EQ(single.chart.SinglePointEvaluate(25, &x, &y, out), ChartStatus::kZAboveMax);
    EXPECT_EQ(out.str(),
              "GROSS WEIGHT value of 25 LB exceeds the maximum value of 20 LB.\n"
              "Valid values are within 0 LB and 20 LB.\n");
}

TEST_F(ChartTest, LinearChartEvaluatesWithStraightLinesAndLeavesTheFlagSet) {
    TestChart spline;
    // One family serves both charts. It belongs to spline, which is declared before linear and so
    // outlives it.
    XYZ& shared = spline.Add(MakeFamily(Rising, Grid(0, 20, 2), {0, 10, 20}));
    Chart linear;
    linear.SetLinear(1);
    linear.SetXYZIds({shared.GetId()});
    linear.LinkXYZ(shared.GetId(), shared);

    // Between the points (0, 0) and (2, 2.04) a straight line gives 1.02, the
    // quadratic 1.01.
    EXPECT_NEAR(Y(linear, 1, 0).first, 1.02, 1e-12);
    EXPECT_EQ(currentChartLinear, 1);
    // The family asked directly still draws straight lines.
    double y = 0, yLimit = 0;
    std::ostringstream out;
    // The family has no flag of its own and follows the global left by the last chart evaluation.
    // This call therefore has to stay between the linear chart's evaluation and the spline
    // chart's, which sets the flag back to 0.
    EXPECT_EQ(shared.SolveForY(1, 0, &y, &yLimit, "X", "N/D", "Y", "N/D", "Z", "N/D", out),
              ChartStatus::kSuccess);
    EXPECT_NEAR(y, 1.02, 1e-12);

    EXPECT_NEAR(Y(spline.chart, 1, 0).first, 1.01, 1e-9);
    EXPECT_EQ(currentChartLinear, 0);
}

TEST_F(ChartTest, EveryEvaluationCopiesTheLinearFlag) {
    TestChart t;
    // A value other than 0 and 1 shows that the number is copied as it is and not reduced to on or
    // off.
    t.chart.SetLinear(3);
    t.Add(MakeFamily(Rising, Grid(0, 20, 2), {0, 10, 20}));
    const std::function<void(const Chart&)> operations[] = {
        [](const Chart& c) { Y(c, 100, 5); },  // even when the range check fails
        [](const Chart& c) { X(c, 10, 5); },
        [](const Chart& c) { Z(c, 5, 10); },
        [](const Chart& c) {
            double a = 0, b = 0, l = 0;
            std::ostringstream out;
            c.EvaluateZY(5, 10, 0.0001, &a, &b, &l, out);
        },
        [](const Chart& c) {
            double a = 0, b = 0, l = 0;
            std::ostringstream out;
            c.EvaluateZY(5, 10, 0.0001, 0x08, &a, &b, &l, out);
        },
    };
    for (const auto& operation : operations) {
        // Without this reset the 3 left by the previous operation would hide one that does not set
        // the flag.
        currentChartLinear = 0;
        operation(t.chart);
        EXPECT_EQ(currentChartLinear, 3);
    }
}

TEST_F(ChartTest, ChartWithoutPanelsFailsCleanly) {
    const Chart chart;
    EXPECT_EQ(chart.GetXMin(), 0.0);
    EXPECT_EQ(chart.GetZMax(), 0.0);
    // With no panels the limits are all reported as 0, yet x = 1 is not refused as above the
    // maximum; the chart goes straight to its general message. The names never set appear as empty
    // text between the fixed parts of the prefix.
    const Answers y = Y(chart, 1, 2);
    EXPECT_EQ(y.status, ChartStatus::kNoAnswer);
    EXPECT_EQ(y.text,
              "In chart  (, fig. )\non page :\n"
              "Could not calculate Y for an input X of 1 N/D and a Z of 2 N/D.\n");
    EXPECT_EQ(X(chart, 1, 2).status, ChartStatus::kNoAnswer);
    EXPECT_EQ(Z(chart, 1, 2).status, ChartStatus::kNoAnswer);
    double a = 0, b = 0;
    std::ostringstream out;
    EXPECT_EQ(chart.SinglePointEvaluate(1, &a, &b, out), ChartStatus::kNoAnswer);
}

TEST_F(ChartTest, PanelIdNeverLinkedIsLeftOut) {
    TestChart t;
    XYZ& family = t.Add(MakeFamily(Rising, Grid(0, 20, 2), {0, 10, 20}));
    // Replaces the list with the linked family and an id that no family was linked for. The count
    // follows the ids, so it is 2, while the limits and the evaluation pass over the empty place.
    t.chart.SetXYZIds({family.GetId(), 999});
    EXPECT_EQ(t.chart.GetNumberOfXYZs(), 2);
    EXPECT_EQ(t.chart.GetXYZ(1), nullptr);
    EXPECT_EQ(t.chart.GetXMax(), 20);
    const Answers a = Y(t.chart, 3, 5);
    EXPECT_EQ(a.status, ChartStatus::kSuccess);
    EXPECT_NEAR(a.first, Rising(3, 5), 1e-9);
}

}  // namespace
}  // namespace chartlib
