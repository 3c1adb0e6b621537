// Chart series built in code over member charts whose answers are known in
// closed form: every member is the family y = x + z + s, with the shift s a
// (multi)linear function of the axis values, so Y, X and Z are linear in s
// and the series must reproduce them exactly. Also the axis range codes and
// texts, the relaying of member answers and failures, single points, limits
// and the refusal of trees that cannot be walked.

#include "hypchart.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <locale>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chart.h"
#include "chart_math.h"
#include "curve.h"
#include "xyz.h"

namespace chartlib {
namespace {

constexpr double kU = -9999.99;  // the undefined value
constexpr double kExact = 1e-9;  // linear data through linear interpolation

// What a member chart at the axis values (a, b, c, d) looks like.
struct MemberSpec {
    double shift = 0.0;        // s in y = x + z + s
    double yMax = kU;          // family yMax; kU: from the samples
    double curveXMax = 20.0;   // where the curves end (the family runs to x = 20)
    bool secondPanel = false;  // a second panel y = x + z + s + 10
    bool singlePoint = false;  // one-point curves x = z + s, y = 2 z - s instead
};
using MemberFactory = std::function<MemberSpec(double a, double b, double c, double d)>;

// Family y = x + z + s on x = 0, 2, ..., curveXMax and z = 0, 5, 10; x limits 0 to 20.
std::unique_ptr<XYZ> LineFamily(const MemberSpec& spec, double extra) {
    auto family = std::make_unique<XYZ>();
    std::vector<double> xs;
    for (double x = 0.0; x <= spec.curveXMax + 1e-12; x += 2.0) xs.push_back(x);
    for (const double z : {0.0, 5.0, 10.0}) {
        std::vector<double> ys;
        for (const double x : xs) ys.push_back(x + z + spec.shift + extra);
        auto curve = std::make_unique<Curve>();
        curve->SetPoints(xs, ys);
        curve->SetZValue(z);
        curve->ComputeLimits();
        curve->UpdateSlopes();
        family->AddCurve(std::move(curve));
    }
    const double yMin = spec.shift + extra;
    const double yMax = spec.yMax == kU ? spec.curveXMax + 10.0 + spec.shift + extra : spec.yMax;
    family->SetLimits(0.0, 20.0, yMin, yMax, 0.0, 10.0);
    family->SetCornerExtension(Corner::kUpperRight, true);
    return family;
}

// One-point curves at z = 0, 5, 10: the point (z + s, 2 z - s).
std::unique_ptr<XYZ> SinglePointFamily(const MemberSpec& spec) {
    auto family = std::make_unique<XYZ>();
    for (const double z : {0.0, 5.0, 10.0}) {
        auto curve = std::make_unique<Curve>();
        curve->SetPoints({z + spec.shift}, {2.0 * z - spec.shift});
        curve->SetZValue(z);
        curve->ComputeLimits();
        family->AddCurve(std::move(curve));
    }
    family->SetLimits(spec.shift, 10.0 + spec.shift, -spec.shift, 20.0 - spec.shift, 0.0, 10.0);
    return family;
}

// Axis values per level, from the root: D, C, B, A.
using AxisGrid = std::array<std::vector<double>, 4>;

// A series and everything it links, kept alive as the collection would.
class TestSeries {
  public:
    TestSeries(std::int32_t dimension, const AxisGrid& grid, MemberFactory factory)
        : grid_(grid), factory_(std::move(factory)) {
        series.SetTitle("Takeoff distance");
        series.SetDimension(dimension);
        series.SetAAxis("Weight", "lb");
        series.SetBAxis("Temp", "deg C");
        series.SetCAxis("Alt", "ft");
        series.SetDAxis("Wind", "kt");
        std::array<double, 4> at{};
        AddGroup(0, at);
        series.SetChartIds(ids);
        series.SetNodes(nodes);
        EXPECT_TRUE(series.LinkCharts(Lookup()));
    }

    std::function<Chart*(ChartId)> Lookup() {
        return [this](ChartId id) -> Chart* {
            const auto found = charts.find(id);
            return found == charts.end() ? nullptr : found->second.get();
        };
    }

    HyperChart series;
    std::vector<ChartId> ids;
    std::vector<HyperTreeNode> nodes;
    std::map<ChartId, std::unique_ptr<Chart>> charts;

  private:
    // Lays out the group of level index i (0 = D) and, below it, its children.
    std::int32_t AddGroup(std::size_t i, std::array<double, 4>& at) {
        const auto start = static_cast<std::int32_t>(nodes.size());
        const std::vector<double>& values = grid_[i];
        nodes.resize(nodes.size() + values.size());
        nodes[static_cast<std::size_t>(start)].numberOfNodes =
            static_cast<std::int16_t>(values.size());
        for (std::size_t j = 0; j < values.size(); ++j) {
            const std::size_t k = static_cast<std::size_t>(start) + j;
            nodes[k].value = values[j];
            at[i] = values[j];
            if (i < 3) {
                nodes[k].firstChild = static_cast<std::int16_t>(AddGroup(i + 1, at));
            } else {
                nodes[k].chartId = MakeMember(factory_(at[3], at[2], at[1], at[0]));
            }
        }
        return start;
    }

    ChartId MakeMember(const MemberSpec& spec) {
        const ChartId id = 1000 + static_cast<ChartId>(charts.size());
        auto chart = std::make_unique<Chart>();
        chart->SetId(id);
        // Appended rather than "M" + ...: g++ 12 warns falsely (-Wrestrict) on
        // a literal prepended to a temporary string.
        std::string name = "M";
        chart->SetName(name += std::to_string(id));
        chart->SetTitle("Member");
        chart->SetFigureNumber("1");
        chart->SetPageNumber("2");
        std::vector<XYZId> panelIds;
        AddPanel(*chart, spec.singlePoint ? SinglePointFamily(spec) : LineFamily(spec, 0.0),
                 panelIds);
        if (spec.secondPanel) AddPanel(*chart, LineFamily(spec, 10.0), panelIds);
        ids.push_back(id);
        charts[id] = std::move(chart);
        return id;
    }

    void AddPanel(Chart& chart, std::unique_ptr<XYZ> family, std::vector<XYZId>& panelIds) {
        const XYZId id = static_cast<XYZId>(families_.size());
        family->SetId(id);
        panelIds.push_back(id);
        chart.SetXYZIds(panelIds);
        chart.LinkXYZ(id, *family);
        families_.push_back(std::move(family));
    }

    AxisGrid grid_;
    MemberFactory factory_;
    std::vector<std::unique_ptr<XYZ>> families_;
};

const std::string kPrefix = "In Chart Series Takeoff distance:\n";

// A series over A alone (dimension 4), members at A = 0, 2, 5.
const AxisGrid kAOnly = {{{0.0}, {0.0}, {0.0}, {0.0, 2.0, 5.0}}};

struct Result {
    ChartStatus status;
    double answer = 0.0;
    double second = 0.0;
    std::string text;
};

enum class Op { kX, kY, kZ, kZY, kZYSwitches };

// The two inputs are (x, z) for Y, (y, z) for X and (x, y) for Z.
Result Evaluate(const HyperChart& series, Op op, double in1, double in2, double A, double B = 0.0,
                double C = 0.0, double D = 0.0) {
    Result r{};
    std::ostringstream out;
    switch (op) {
        case Op::kX:
            r.status = series.EvaluateX(in1, in2, A, B, C, D, &r.answer, &r.second, out);
            break;
        case Op::kY:
            r.status = series.EvaluateY(in1, in2, A, B, C, D, &r.answer, &r.second, out);
            break;
        case Op::kZ:
            r.status = series.EvaluateZ(in1, in2, A, B, C, D, &r.answer, &r.second, out);
            break;
        case Op::kZY:
            r.status = series.EvaluateZY(in1, in2, 1.0, A, B, C, D, &r.answer, &r.second, out);
            break;
        case Op::kZYSwitches:
            r.status = series.EvaluateZY(in1, in2, 1.0, std::uint8_t{0}, A, B, C, D, &r.answer,
                                         &r.second, out);
            break;
    }
    r.text = out.str();
    return r;
}

Result SinglePoint(const HyperChart& series, double input, double A, double B = 0.0) {
    Result r{};
    std::ostringstream out;
    r.status = series.SinglePointEvaluate(input, A, B, 0.0, 0.0, &r.answer, &r.second, out);
    r.text = out.str();
    return r;
}

// ---- Interpolation between members ----

TEST(HyperChart, ReproducesMembersLinearInAInEveryMode) {
    const auto shift = [](double a) { return 1.5 * a; };
    TestSeries t(4, kAOnly, [&](double a, double, double, double) { return MemberSpec{shift(a)}; });
    struct Case {
        Op op;
        double in1, in2;
        std::function<double(double s)> expected;
        double tolerance;
    };
    // Y = x + z + s, X = y - z - s, Z = y - x - s.
    const Case cases[] = {
        {Op::kY, 7.0, 3.0, [](double s) { return 10.0 + s; }, kExact},
        {Op::kX, 20.0, 4.0, [](double s) { return 16.0 - s; }, kExact},
        {Op::kZ, 6.0, 14.0, [](double s) { return 8.0 - s; }, 1e-3},
        {Op::kZY, 6.0, 14.0, [](double s) { return 8.0 - s; }, 1e-3},
        {Op::kZYSwitches, 6.0, 14.0, [](double s) { return 8.0 - s; }, 1e-3},
    };
    for (const Case& c : cases) {
        for (const double A : {0.0, 1.0, 2.0, 3.5, 4.2, 5.0}) {
            SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(c.op) << " A " << A);
            const Result r = Evaluate(t.series, c.op, c.in1, c.in2, A);
            EXPECT_EQ(r.status, ChartStatus::kSuccess);
            EXPECT_NEAR(r.answer, c.expected(shift(A)), c.tolerance);
            EXPECT_EQ(r.second, kU);
            EXPECT_EQ(r.text, "");
        }
    }
}

TEST(HyperChart, ReproducesMultilinearMembersOverFourAxes) {
    // Multilinear in (a, b, c, d): interpolation axis by axis is exact for it.
    const auto shift = [](double a, double b, double c, double d) {
        return 1.0 + 0.5 * a + 0.3 * b + 0.2 * c + 0.1 * d + 0.05 * a * b + 0.02 * c * d +
               0.01 * a * b * c * d;
    };
    const AxisGrid grid = {{{0.0, 4.0}, {0.0, 1.0, 3.0}, {-2.0, 2.0}, {0.0, 2.0, 5.0}}};
    TestSeries t(7, grid, [&](double a, double b, double c, double d) {
        return MemberSpec{shift(a, b, c, d)};
    });
    ASSERT_EQ(t.series.CheckTree(), HyperTreeFault::kNone);
    ASSERT_EQ(t.series.GetNumberOfCharts(), 36);
    const std::array<double, 4> points[] = {
        {0.0, -2.0, 0.0, 0.0}, {5.0, 2.0, 3.0, 4.0}, {1.0, 0.5, 2.0, 1.0},
        {3.3, -1.1, 0.4, 3.7}, {2.0, 0.0, 1.0, 2.0}, {4.9, 1.9, 2.9, 0.1},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p[0] << " " << p[1] << " " << p[2] << " " << p[3]);
        const Result r = Evaluate(t.series, Op::kY, 7.0, 3.0, p[0], p[1], p[2], p[3]);
        EXPECT_EQ(r.status, ChartStatus::kSuccess);
        EXPECT_NEAR(r.answer, 10.0 + shift(p[0], p[1], p[2], p[3]), kExact);
    }
}

TEST(HyperChart, IgnoresAxisValuesBeyondItsDimension) {
    TestSeries t4(4, kAOnly, [](double a, double, double, double) { return MemberSpec{a}; });
    const Result r4 = Evaluate(t4.series, Op::kY, 7.0, 3.0, 1.0, 123.0, -7.0, 1e6);
    EXPECT_EQ(r4.status, ChartStatus::kSuccess);
    EXPECT_NEAR(r4.answer, 11.0, kExact);

    const AxisGrid ab = {{{0.0}, {0.0}, {-2.0, 2.0}, {0.0, 2.0, 5.0}}};
    TestSeries t5(5, ab, [](double a, double b, double, double) { return MemberSpec{a + b}; });
    const Result r5 = Evaluate(t5.series, Op::kY, 7.0, 3.0, 1.0, 1.5, 99.0, -99.0);
    EXPECT_EQ(r5.status, ChartStatus::kSuccess);
    EXPECT_NEAR(r5.answer, 10.0 + 2.5, kExact);
}

TEST(HyperChart, UsesANodeAloneWithinTolerance) {
    // A steep shift tells interpolation from the node's own answer.
    TestSeries t(4, kAOnly, [](double a, double, double, double) { return MemberSpec{100.0 * a}; });
    struct Case {
        double A;
        double expected;
    };
    const Case cases[] = {
        {2.00009, 10.0 + 200.0},  // within 0.0001 of node 2: that chart alone
        {1.99991, 10.0 + 200.0},
        {-0.00009, 10.0},                 // just below the first node: still the node
        {5.00009, 10.0 + 500.0},          // just above the last node
        {2.0002, 10.0 + 100.0 * 2.0002},  // outside the tolerance: interpolated
        {1.0, 10.0 + 100.0},              // halfway: the mean of the two members
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.A);
        const Result r = Evaluate(t.series, Op::kY, 7.0, 3.0, c.A);
        EXPECT_EQ(r.status, ChartStatus::kSuccess);
        EXPECT_NEAR(r.answer, c.expected, kExact);
    }
}

// ---- Axis ranges ----

const AxisGrid kAB = {{{0.0}, {0.0}, {-2.0, 2.0}, {0.0, 2.0, 5.0}}};

TEST(HyperChartRange, AxisCodesFollowDimensionOrFailingAxis) {
    TestSeries chart4(4, kAOnly, [](double a, double, double, double) { return MemberSpec{a}; });
    TestSeries chart5(5, kAB, [](double a, double b, double, double) { return MemberSpec{a + b}; });
    TestSeries point5(5, kAB, [](double a, double b, double, double) {
        MemberSpec spec{a + b};
        spec.singlePoint = true;
        return spec;
    });
    const AxisGrid all = {{{0.0, 4.0}, {0.0, 1.0}, {-2.0, 2.0}, {0.0, 2.0, 5.0}}};
    TestSeries chart7(7, all, [](double a, double b, double, double) { return MemberSpec{a + b}; });
    TestSeries point7(7, all, [](double a, double b, double, double) {
        MemberSpec spec{a + b};
        spec.singlePoint = true;
        return spec;
    });
    struct Case {
        const HyperChart* series;
        bool singlePoint;
        std::array<double, 4> abcd;
        ChartStatus expected;
    };
    const Case cases[] = {
        {&chart4.series, false, {-0.00015, 0, 0, 0}, ChartStatus::kAxisABelowMin},
        {&chart4.series, false, {5.00015, 0, 0, 0}, ChartStatus::kAxisAAboveMax},
        // Dimension 5: the X, Y, Z and ZY codes name the dimension, whichever axis failed.
        {&chart5.series, false, {-1, 0, 0, 0}, ChartStatus::kAxisBBelowMin},
        {&chart5.series, false, {1, -3, 0, 0}, ChartStatus::kAxisBBelowMin},
        {&chart5.series, false, {6, 0, 0, 0}, ChartStatus::kAxisBAboveMax},
        {&chart5.series, false, {1, 3, 0, 0}, ChartStatus::kAxisBAboveMax},
        // The single-point codes name the failing axis.
        {&point5.series, true, {-1, 0, 0, 0}, ChartStatus::kAxisABelowMin},
        {&point5.series, true, {1, -3, 0, 0}, ChartStatus::kAxisBBelowMin},
        {&point5.series, true, {6, 0, 0, 0}, ChartStatus::kAxisAAboveMax},
        {&point5.series, true, {1, 3, 0, 0}, ChartStatus::kAxisBAboveMax},
        {&chart7.series, false, {1, 0, 0.5, -1}, ChartStatus::kAxisDBelowMin},
        {&chart7.series, false, {1, 0, 2, 1}, ChartStatus::kAxisDAboveMax},
        {&point7.series, true, {1, 0, -1, 1}, ChartStatus::kAxisCBelowMin},
        {&point7.series, true, {1, 0, 2, 1}, ChartStatus::kAxisCAboveMax},
        {&point7.series, true, {1, 0, 0.5, -1}, ChartStatus::kAxisDBelowMin},
        {&point7.series, true, {1, 0, 0.5, 5}, ChartStatus::kAxisDAboveMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.abcd[0] << " " << c.abcd[1] << " " << c.abcd[2] << " "
                                        << c.abcd[3] << " dim " << c.series->GetDimension());
        double answer = 0.0;
        double second = 0.0;
        std::ostringstream out;
        const auto [a, b, cc, d] = c.abcd;
        const ChartStatus status =
            c.singlePoint ? c.series->SinglePointEvaluate(4.0, a, b, cc, d, &answer, &second, out)
                          : c.series->EvaluateY(7.0, 3.0, a, b, cc, d, &answer, &second, out);
        EXPECT_EQ(status, c.expected);
        EXPECT_EQ(answer, kU);
        EXPECT_EQ(second, kU);
        EXPECT_EQ(out.str().rfind(kPrefix, 0), 0u);
    }
}

TEST(HyperChartRange, NamesAxisValueAndRangeInWords) {
    TestSeries t(5, kAB, [](double a, double b, double, double) { return MemberSpec{a + b}; });
    struct Case {
        double A, B;
        std::string text;
    };
    const Case cases[] = {
        {-1.0, 0.0,
         "Minimum Weight value of 0 lb exceeded with an input value of -1 lb.\n"
         "Valid values are in the range 0 lb and 5 lb.\n"},
        {6.5, 0.0,
         "Maximum Weight value of 5 lb exceeded with an input value of 6.5 lb.\n"
         "Valid values are in the range 0 lb and 5 lb.\n"},
        {1234567.0, 0.0,
         "Maximum Weight value of 5 lb exceeded with an input value of 1.23457e+06 lb.\n"
         "Valid values are in the range 0 lb and 5 lb.\n"},
        {1.0, -3.25,
         "Minimum Temp value of -2 deg C exceeded with an input value of -3.25 deg C.\n"
         "Valid values are in the range -2 deg C and 2 deg C.\n"},
        {1.0, 2.5,
         "Maximum Temp value of 2 deg C exceeded with an input value of 2.5 deg C.\n"
         "Valid values are in the range -2 deg C and 2 deg C.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result r = Evaluate(t.series, Op::kY, 7.0, 3.0, c.A, c.B);
        EXPECT_EQ(r.text, kPrefix + c.text);
    }
}

// A numeric punctuation with a decimal comma, as some process locales have.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(HyperChartRange, WritesNumbersInTheClassicLocale) {
    TestSeries t(4, kAOnly, [](double a, double, double, double) { return MemberSpec{a}; });
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    std::ostringstream out;  // takes the comma locale
    double answer = 0.0;
    double second = 0.0;
    const ChartStatus status = t.series.EvaluateY(7.0, 3.0, 6.5, 0, 0, 0, &answer, &second, out);
    std::locale::global(previous);
    EXPECT_EQ(status, ChartStatus::kAxisAAboveMax);
    EXPECT_NE(out.str().find("input value of 6.5 lb."), std::string::npos) << out.str();
}

// ---- What the members answer ----

TEST(HyperChartMembers, MemberFailureEndsWalkWithMemberText) {
    TestSeries t(4, kAOnly, [](double a, double, double, double) { return MemberSpec{a}; });
    // x = 25 lies beyond every member's X range: a failure in mode Y.
    std::ostringstream direct;
    double y1 = 0.0, y2 = 0.0, limit = 0.0;
    const ChartStatus memberStatus =
        t.charts.at(1000)->EvaluateY(25.0, 3.0, &y1, &y2, &limit, direct);
    ASSERT_EQ(memberStatus, ChartStatus::kXAboveMax);
    const Result r = Evaluate(t.series, Op::kY, 25.0, 3.0, 1.0);
    EXPECT_EQ(r.status, ChartStatus::kXAboveMax);
    EXPECT_EQ(r.answer, kU);
    EXPECT_EQ(r.second, kU);
    EXPECT_EQ(r.text, kPrefix + direct.str());
}

TEST(HyperChartMembers, YLimitOfSolvedAxisTakesPartInInterpolation) {
    // y at x = 10, z = 5 is 15 + s; a member with yMax below that answers -201
    // with its yMax as the limit, and that limit is interpolated.
    struct Case {
        const char* what;
        std::function<bool(double a)> capped;
        ChartStatus expected;
        double answer;  // at A = 1, between the members at 0 and 2 (s = a)
    };
    const Case cases[] = {
        {"both capped", [](double) { return true; }, ChartStatus::kYAboveMax, (10.0 + 12.0) / 2},
        {"upper capped", [](double a) { return a >= 2.0; }, ChartStatus::kYAboveMax,
         (15.0 + 12.0) / 2},
        {"lower capped", [](double a) { return a < 1.0; }, ChartStatus::kSuccess,
         (10.0 + 17.0) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSeries t(4, kAOnly, [&](double a, double, double, double) {
            MemberSpec spec{a};
            if (c.capped(a)) spec.yMax = 10.0 + a;
            return spec;
        });
        const Result r = Evaluate(t.series, Op::kY, 10.0, 5.0, 1.0);
        EXPECT_EQ(r.status, c.expected);
        EXPECT_NEAR(r.answer, c.answer, kExact);
        EXPECT_EQ(r.second, kU);
        if (c.expected == ChartStatus::kSuccess) {
            EXPECT_EQ(r.text, "");
        } else {
            // The prefix, then the member charts' own texts.
            EXPECT_EQ(r.text.rfind(kPrefix + "In chart M", 0), 0u) << r.text;
        }
    }
}

TEST(HyperChartMembers, SecondAnswerSurvivesOnlyWhenBothMembersHaveTwo) {
    // A member with a second panel answers -200 with y + 10 as its second answer.
    struct Case {
        const char* what;
        std::function<bool(double a)> twoPanels;
        ChartStatus expected;
        double second;
    };
    const Case cases[] = {
        {"both", [](double) { return true; }, ChartStatus::kTwoAnswers, 10.0 + 1.0 + 10.0},
        {"lower only", [](double a) { return a < 1.0; }, ChartStatus::kSuccess, kU},
        {"upper only", [](double a) { return a >= 2.0; }, ChartStatus::kTwoAnswers, kU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSeries t(4, kAOnly, [&](double a, double, double, double) {
            MemberSpec spec{a};
            spec.secondPanel = c.twoPanels(a);
            return spec;
        });
        const Result r = Evaluate(t.series, Op::kY, 7.0, 3.0, 1.0);
        EXPECT_EQ(r.status, c.expected);
        EXPECT_NEAR(r.answer, 11.0, kExact);
        if (c.second == kU) {
            EXPECT_EQ(r.second, kU);
        } else {
            EXPECT_NEAR(r.second, c.second, kExact);
        }
        EXPECT_EQ(r.text, "");  // two answers are a result, not a failure
    }
}

TEST(HyperChartMembers, CornerAnswerTakesPartUnlessItRanPastTheChart) {
    // Curves end at x = 10 in a family running to x = 20: at x = 15 the upper
    // right corner continues y = x + z + s along its end slope, giving 20 + s.
    // With yMax below that the member has a limit, and its answer is undefined.
    struct Case {
        const char* what;
        std::function<MemberSpec(double a)> member;
        ChartStatus expected;
        double answer;
    };
    const auto shortCurves = [](double a, double yMax) {
        MemberSpec spec{a};
        spec.curveXMax = 10.0;
        spec.yMax = yMax;
        return spec;
    };
    const Case cases[] = {
        {"upper extended inside",
         [&](double a) { return a >= 2.0 ? shortCurves(a, 100.0) : MemberSpec{a}; },
         ChartStatus::kCornerUpperRight, 21.0},
        {"upper extended past yMax",
         [&](double a) { return a >= 2.0 ? shortCurves(a, 21.0) : MemberSpec{a}; },
         ChartStatus::kCornerUpperRight, kU},
        {"lower extended past yMax",
         [&](double a) { return a < 1.0 ? shortCurves(a, 19.0) : MemberSpec{a}; },
         ChartStatus::kSuccess, kU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSeries t(4, kAOnly, [&](double a, double, double, double) { return c.member(a); });
        const Result r = Evaluate(t.series, Op::kY, 15.0, 5.0, 1.0);
        EXPECT_EQ(r.status, c.expected);
        if (c.answer == kU) {
            EXPECT_EQ(r.answer, kU);
        } else {
            EXPECT_NEAR(r.answer, c.answer, kExact);
        }
        if (c.expected == ChartStatus::kCornerUpperRight) {
            EXPECT_NE(r.text.find("Corner extended upper right."), std::string::npos) << r.text;
        }
    }
}

TEST(HyperChartMembers, FailureClassificationPerMode) {
    using M = HyperChart::Mode;
    struct Case {
        ChartStatus code;
        bool failsX, failsY, failsZ;
    };
    const Case cases[] = {
        {ChartStatus::kSuccess, false, false, false},
        {ChartStatus::kTwoAnswers, false, false, false},
        {ChartStatus::kCornerUpperLeft, false, false, false},
        {ChartStatus::kCornerUpperRight, false, false, false},
        {ChartStatus::kCornerLowerRight, false, false, false},
        {ChartStatus::kCornerLowerLeft, false, false, false},
        {ChartStatus::kYAboveMax, true, false, true},
        {ChartStatus::kYBelowMin, true, false, true},
        {ChartStatus::kXAboveMax, false, true, true},
        {ChartStatus::kXBelowMin, false, true, true},
        {ChartStatus::kZAboveMax, true, true, false},
        {ChartStatus::kZBelowMin, true, true, false},
        {ChartStatus::kNoAnswer, true, true, true},
        {ChartStatus::kUndefinedInput, true, true, true},
        {ChartStatus::kAxisABelowMin, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToCode(c.code));
        EXPECT_EQ(HyperChart::IsFailure(M::kX, c.code), c.failsX);
        EXPECT_EQ(HyperChart::IsFailure(M::kY, c.code), c.failsY);
        EXPECT_EQ(HyperChart::IsFailure(M::kZ, c.code), c.failsZ);
    }
}

// ---- Single points ----

TEST(HyperChartSinglePoint, InterpolatesXAndYOfMembers) {
    // Member at (a, b): x = z + s and y = 2 z - s with s = a + 2 b.
    TestSeries t(5, kAB, [](double a, double b, double, double) {
        MemberSpec spec{a + 2.0 * b};
        spec.singlePoint = true;
        return spec;
    });
    for (const auto& [input, A, B] : std::vector<std::array<double, 3>>{
             {4.0, 1.0, 0.5}, {0.0, 0.0, -2.0}, {7.5, 3.3, 1.2}, {10.0, 5.0, 2.0}}) {
        SCOPED_TRACE(testing::Message() << input << " " << A << " " << B);
        const Result r = SinglePoint(t.series, input, A, B);
        const double s = A + 2.0 * B;
        EXPECT_EQ(r.status, ChartStatus::kSuccess);
        EXPECT_NEAR(r.answer, input + s, kExact);
        EXPECT_NEAR(r.second, 2.0 * input - s, kExact);
        EXPECT_EQ(r.text, "");
    }
}

TEST(HyperChartSinglePoint, MemberFailureWritesPrefixAndMemberText) {
    TestSeries t(4, kAOnly, [](double a, double, double, double) {
        MemberSpec spec{a};
        spec.singlePoint = true;
        return spec;
    });
    std::ostringstream direct;
    double x = 0.0, y = 0.0;
    ASSERT_EQ(t.charts.at(1000)->SinglePointEvaluate(11.0, &x, &y, direct),
              ChartStatus::kZAboveMax);
    const Result r = SinglePoint(t.series, 11.0, 1.0);
    EXPECT_EQ(r.status, ChartStatus::kZAboveMax);
    EXPECT_EQ(r.text, kPrefix + direct.str());
}

TEST(HyperChartSinglePoint, UndefinedMemberAnswerStaysUndefined) {
    // A member whose panel has no curves answers success with undefined x and y.
    TestSeries t(4, kAOnly, [](double a, double, double, double) {
        MemberSpec spec{a};
        spec.singlePoint = true;
        return spec;
    });
    XYZ empty;
    empty.SetLimits(0.0, 0.0, 0.0, 0.0, 0.0, 10.0);
    Chart& lower = *t.charts.at(1000);
    lower.SetXYZIds({77});
    lower.LinkXYZ(77, empty);
    const Result r = SinglePoint(t.series, 4.0, 1.0);
    EXPECT_EQ(r.status, ChartStatus::kSuccess);
    EXPECT_EQ(r.answer, kU);
    EXPECT_EQ(r.second, kU);
    const Result node = SinglePoint(t.series, 4.0, 2.0);  // the defined member alone
    EXPECT_NEAR(node.answer, 6.0, kExact);
    EXPECT_NEAR(node.second, 6.0, kExact);
}

// ---- Record, members and limits ----

TEST(HyperChartRecord, StartsWithDefaults) {
    const HyperChart series;
    EXPECT_EQ(series.GetId(), -1);
    EXPECT_EQ(series.GetTitle(), "");
    EXPECT_EQ(series.GetDimension(), 4);
    EXPECT_EQ(series.GetAAxisName(), "A");
    EXPECT_EQ(series.GetBAxisName(), "B");
    EXPECT_EQ(series.GetCAxisName(), "C");
    EXPECT_EQ(series.GetDAxisName(), "D");
    EXPECT_EQ(series.GetAAxisUnits(), "");
    EXPECT_EQ(series.GetBAxisUnits(), "");
    EXPECT_EQ(series.GetCAxisUnits(), "");
    EXPECT_EQ(series.GetDAxisUnits(), "");
    EXPECT_EQ(series.GetNumberOfCharts(), 0);
    std::ostringstream out;
    HyperChart titled;
    titled.SetTitle("Landing roll");
    titled.WriteMessagePrefix(out);
    EXPECT_EQ(out.str(), "In Chart Series Landing roll:\n");
}

TEST(HyperChartRecord, FindsMembersByIndexAndById) {
    TestSeries t(4, kAOnly, [](double a, double, double, double) { return MemberSpec{a}; });
    ASSERT_EQ(t.series.GetNumberOfCharts(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t.series.GetChart(i), t.charts.at(1000 + i).get());
        EXPECT_EQ(t.series.GetChartById(1000 + i), t.charts.at(1000 + i).get());
    }
    EXPECT_EQ(t.series.GetChart(-1), nullptr);
    EXPECT_EQ(t.series.GetChart(3), nullptr);
    EXPECT_EQ(t.series.GetChartById(999), nullptr);
}

TEST(HyperChartRecord, LimitsAreExtremesOverMembers) {
    const HyperChart empty;
    for (const double v : {empty.GetXMin(), empty.GetXMax(), empty.GetYMin(), empty.GetYMax(),
                           empty.GetZMin(), empty.GetZMax()}) {
        EXPECT_EQ(v, 0.0);
    }
    // Members with shifts 0, 2, 5: y runs from s to 30 + s; x 0 to 20; z 0 to 10.
    TestSeries t(4, kAOnly, [](double a, double, double, double) { return MemberSpec{a}; });
    EXPECT_EQ(t.series.GetXMin(), 0.0);
    EXPECT_EQ(t.series.GetXMax(), 20.0);
    EXPECT_EQ(t.series.GetYMin(), 0.0);
    EXPECT_EQ(t.series.GetYMax(), 35.0);
    EXPECT_EQ(t.series.GetZMin(), 0.0);
    EXPECT_EQ(t.series.GetZMax(), 10.0);
    // Shifts 5, 2, 0 in file order: the extremes are not the first member's.
    const AxisGrid falling = {{{0.0}, {0.0}, {0.0}, {0.0, 3.0, 5.0}}};
    TestSeries f(4, falling, [](double a, double, double, double) { return MemberSpec{5.0 - a}; });
    EXPECT_EQ(f.series.GetYMin(), 0.0);
    EXPECT_EQ(f.series.GetYMax(), 35.0);
}

// ---- Trees that cannot be walked ----

TEST(HyperChartRefusal, RefusesTreeThatCannotBeWalked) {
    // The sound tree of kAOnly: D at 0, C at 1, B at 2, A at 3 to 5.
    using Spoil = std::function<void(TestSeries&)>;
    const auto nodes = [](std::function<void(std::vector<HyperTreeNode>&)> change) -> Spoil {
        return [change](TestSeries& t) {
            change(t.nodes);
            t.series.SetNodes(t.nodes);
        };
    };
    struct Case {
        const char* what;
        Spoil spoil;
        HyperTreeFault fault;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"dimension 3", [](TestSeries& t) { t.series.SetDimension(3); },
         HyperTreeFault::kBadDimension},
        {"dimension 8", [](TestSeries& t) { t.series.SetDimension(8); },
         HyperTreeFault::kBadDimension},
        {"no nodes", [](TestSeries& t) { t.series.SetNodes({}); }, HyperTreeFault::kNoNodes},
        {"empty group", nodes([](auto& n) { n[3].numberOfNodes = 0; }), HyperTreeFault::kBadGroup},
        {"group past the end", nodes([](auto& n) { n[3].numberOfNodes = 4; }),
         HyperTreeFault::kBadGroup},
        {"child past the end", nodes([](auto& n) { n[2].firstChild = 6; }),
         HyperTreeFault::kBadChild},
        {"negative child", nodes([](auto& n) { n[0].firstChild = -1; }), HyperTreeFault::kBadChild},
        {"unsorted group", nodes([](auto& n) { n[4].value = 7.0; }),
         HyperTreeFault::kUnsortedGroup},
        {"NaN value", nodes([nan](auto& n) { n[3].value = nan; }), HyperTreeFault::kUnsortedGroup},
        {"chart not a member", nodes([](auto& n) { n[5].chartId = 999; }),
         HyperTreeFault::kUnknownMember},
        {"member not linked",
         [](TestSeries& t) {
             t.ids.push_back(999);
             t.series.SetChartIds(t.ids);
             EXPECT_FALSE(t.series.LinkCharts(t.Lookup()));
             t.nodes[5].chartId = 999;
             t.series.SetNodes(t.nodes);
         },
         HyperTreeFault::kUnlinkedMember},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSeries t(4, kAOnly, [](double a, double, double, double) { return MemberSpec{a}; });
        ASSERT_EQ(t.series.CheckTree(), HyperTreeFault::kNone);
        c.spoil(t);
        EXPECT_EQ(t.series.CheckTree(), c.fault);
        const Result r = Evaluate(t.series, Op::kY, 7.0, 3.0, 1.0);
        EXPECT_EQ(r.status, ChartStatus::kNoAnswer);
        EXPECT_EQ(r.answer, kU);
        EXPECT_EQ(r.second, kU);
        EXPECT_EQ(r.text, kPrefix + "The axis tree of this chart series is malformed.\n");
        EXPECT_EQ(SinglePoint(t.series, 4.0, 1.0).status, ChartStatus::kNoAnswer);
    }
}

TEST(HyperChartRefusal, NotANumberAxisValueIsNoAnswer) {
    TestSeries t(4, kAOnly, [](double a, double, double, double) { return MemberSpec{a}; });
    const Result r = Evaluate(t.series, Op::kY, 7.0, 3.0, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(r.status, ChartStatus::kNoAnswer);
    EXPECT_EQ(r.answer, kU);
    EXPECT_EQ(r.text.rfind(kPrefix, 0), 0u);
}

}  // namespace
}  // namespace chartlib
