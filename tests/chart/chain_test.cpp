// Chains built in code over charts whose answers are known in closed form:
// the composed answer, the mapping of the carried value to X or Z, the
// carry-on rules after limits, two answers and corner extensions, the stop
// on a stage without an answer, and the refusal of unknown members.
#include "chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chart.h"
#include "chart_math.h"
#include "common/chart_families.h"
#include "curve.h"
#include "xyz.h"

namespace chartlib {
namespace {

using chart_test_support::Grid;
using chart_test_support::MakeFamily;
using chart_test_support::Shape;

constexpr double kU = -9999.99;  // the undefined value

// A collection in miniature: it owns charts and their families and finds
// charts by id.
class Charts : public ChartResolver {
  public:
    // The strings set here are built from the id so that Prefix can rebuild them, so a change to
    // one needs the same change in the other. Adding an id a second time replaces and destroys the
    // earlier chart, along with the references handed out to it.
    Chart& Add(ChartId id) {
        auto chart = std::make_unique<Chart>();
        chart->SetId(id);
        chart->SetName("C" + std::to_string(id));
        chart->SetTitle("Stage");
        chart->SetFigureNumber("F" + std::to_string(id));
        chart->SetPageNumber("P");
        // Taken before the move, which leaves chart null; the Chart itself stays at its place on
        // the heap, so the reference stays good.
        Chart& ref = *chart;
        charts_[id] = std::move(chart);
        return ref;
    }
    // The chart must have been added before, or at() throws. Family ids run from 1 across all
    // charts together, not per chart: after three panels anywhere, the next one is 4. The vector
    // owns the families; its growth moves only the pointers, so the reference linked into the
    // chart stays valid.
    XYZ& AddPanel(ChartId id, std::unique_ptr<XYZ> family) {
        Chart& chart = *charts_.at(id);
        const XYZId xyzId = static_cast<XYZId>(families_.size()) + 1;
        family->SetId(xyzId);
        std::vector<XYZId> ids = chart.GetXYZIds();
        ids.push_back(xyzId);
        chart.SetXYZIds(ids);
        chart.LinkXYZ(xyzId, *family);
        families_.push_back(std::move(family));
        return *families_.back();
    }
    Chart& AddChart(ChartId id, const Shape& shape, const std::vector<double>& xs,
                    const std::vector<double>& zs) {
        Chart& chart = Add(id);
        AddPanel(id, MakeFamily(shape, xs, zs));
        return chart;
    }
    // An unknown id answers null rather than throwing, which leaves it to Chain to refuse the
    // member with its own exception.
    const Chart* FindChart(ChartId id) const override {
        const auto found = charts_.find(id);
        return found == charts_.end() ? nullptr : found->second.get();
    }
    static std::string Prefix(ChartId id) {
        return "In chart C" + std::to_string(id) + " (Stage, fig. F" + std::to_string(id) +
               ")\non page P:\n";
    }

  private:
    std::map<ChartId, std::unique_ptr<Chart>> charts_;
    std::vector<std::unique_ptr<XYZ>> families_;
};

// y = 0.01 x^2 + x + z: Akima on an even grid reproduces it exactly.
double Rising(double x, double z) {
    return 0.01 * x * x + x + z;
}
// The derivative of Rising in x; z only shifts the curve, so one slope serves for all z. Extended
// needs it at the curve's ends.
double RisingSlope(double x) {
    return 0.02 * x + 1.0;
}
double Falling(double x, double z) {
    return z - Rising(x, 0);
}
double FallingSlope(double x) {
    return -RisingSlope(x);
}
// Straight lines: reproduced exactly through x and through z.
double Line(double x, double z) {
    // X and Z weigh differently, so a swapped mapping shows in the answer: Line(5, 3) is 9.5,
    // Line(3, 5) is 12.5.
    return 0.5 * x + 2.0 * z + 1.0;
}

struct ChainRun {
    ChartStatus status;
    double y;
    std::vector<std::int16_t> codes;
    std::string text;
};

// The codes start at 77, so a stage whose code the chain leaves unwritten fails the comparison.
// The second list needs one value per stage, since only its bare pointer is passed on.
ChainRun Evaluate(const Chain& chain, double input, const std::vector<double>& second) {
    ChainRun run{};
    run.codes.assign(static_cast<std::size_t>(chain.GetNumberOfStages()), 77);
    std::ostringstream out;
    run.status = chain.Evaluate(input, second.data(), &run.y, run.codes.data(), out);
    run.text = out.str();
    return run;
}

class ChainTest : public ::testing::Test {
  protected:
    // The straight-line switch is global, and these tests need the spline: between the grid points
    // 2 and 4 a chord gives 3.10 at x = 3 where Rising(3, 0) is 3.09, far outside the 1e-9
    // allowed.
    void SetUp() override { currentChartLinear = 0; }
    void TearDown() override { currentChartLinear = 0; }
    IdCounter ids_{0};  // keeps the process-wide counter for the test that watches it
};

// With flag 0 the carried value becomes the second chart's X and s1 its Z; with flag 1 they change
// places. Input 3 with s0 = 5 gives 8.09 from stage 1, then 4.045 + 14 + 1 = 19.045 for s1 = 7.
// The flagged case 3, 0, 4 carries 3.09 as Z: 2 + 6.18 + 1 = 9.18.
TEST_F(ChainTest, TwoChartsGiveTheComposedClosedForm) {
    Charts cc;
    cc.AddChart(1, Rising, Grid(0, 20, 2), {0, 10, 20});
    cc.AddChart(2, Line, Grid(0, 60, 5), {0, 10, 20});
    const struct {
        std::int16_t flag;  // the second stage's mapping
        double input, s0, s1;
    } cases[] = {{0, 3, 5, 7}, {0, 12.5, 0, 20}, {0, 20, 20, 0}, {1, 3, 0, 4}, {1, 4.5, 1.5, 40}};
    for (const auto& c : cases) {
        const ChartId ids[] = {1, 2};
        const std::int16_t mapping[] = {0, c.flag};
        IdCounter counter(0);
        const Chain chain(2, ids, mapping, &cc, counter);
        const double first = 0.01 * c.input * c.input + c.input + c.s0;
        const double expected =
            c.flag != 0 ? 0.5 * c.s1 + 2.0 * first + 1.0 : 0.5 * first + 2.0 * c.s1 + 1.0;
        const ChainRun run = Evaluate(chain, c.input, {c.s0, c.s1});
        EXPECT_EQ(run.status, ChartStatus::kSuccess) << c.input;
        EXPECT_NEAR(run.y, expected, 1e-9) << c.input;
        EXPECT_EQ(run.codes, (std::vector<std::int16_t>{0, 0}));
        EXPECT_EQ(run.text, "");
    }
}

// Any flag other than 0 means Z, hence the -3. The two readings are told apart by their answers: 6
// as X gives 6.36, 6 as Z gives 6.
TEST_F(ChainTest, OneChartTakesTheInputAsXOrAsZByItsFlag) {
    Charts cc;
    cc.AddChart(4, Rising, Grid(0, 20, 2), {0, 10, 20});
    const ChartId ids[] = {4};
    for (const std::int16_t flag : {0, 1, -3}) {
        const std::int16_t mapping[] = {flag};
        const Chain chain(1, ids, mapping, &cc, ids_);
        EXPECT_EQ(chain.GetMapping(0), flag != 0);
        const ChainRun run = Evaluate(chain, 6, {0});
        EXPECT_EQ(run.status, ChartStatus::kSuccess);
        EXPECT_NEAR(run.y, flag != 0 ? Rising(0, 6) : Rising(6, 0), 1e-9) << flag;
    }
}

// With a count of 0 the null arrays are allowed, and the input must come back unchanged, so the
// comparison is exact.
TEST_F(ChainTest, NoStagesGiveTheInput) {
    Charts cc;
    const Chain chain(0, nullptr, nullptr, &cc, ids_);
    double y = 0;
    std::ostringstream out;
    EXPECT_EQ(chain.Evaluate(12.25, nullptr, &y, nullptr, out), ChartStatus::kSuccess);
    EXPECT_EQ(y, 12.25);
}

// A first stage that ends on one of the carried codes, and the value it carries.
struct CarryCase {
    const char* what;
    std::function<void(Charts&)> build;  // chart 1
    double input, s0;
    ChartStatus code;
    double carried;
};

// The curves run from x = 2 to 18 while the limits reach from 0 to 20, which leaves a strip at
// each side that is inside the limits but off the curves. There the corner extension has to
// answer. The wide Y limits keep a Y code from taking its place.
std::unique_ptr<XYZ> CornerFamily(double (*shape)(double, double), Corner corner) {
    auto family = MakeFamily(shape, Grid(2, 18, 2), {0, 10, 20});
    family->SetLimits(0, 20, -100, 100, 0, 20);
    family->SetCornerExtension(corner, true);
    return family;
}

// Shape and corner are captured by value because the builder runs later, in the test's loop, when
// these parameters are gone.
std::function<void(Charts&)> Corner1(double (*shape)(double, double), Corner corner) {
    return [shape, corner](Charts& cc) {
        cc.Add(1);
        cc.AddPanel(1, CornerFamily(shape, corner));
    };
}

// A straight line from the curve's end with its end slope, not the curve continued. For Rising at
// x = 0.5, z = 10 from the end at 2: 12.04 - 1.04 * 1.5 = 10.48, where the formula itself would
// give 10.5025.
double Extended(double (*shape)(double, double), double (*slope)(double), double end, double x,
                double z) {
    return shape(end, z) + slope(end) * (x - end);
}

TEST_F(ChainTest, CarriesTheValueOnPastLimitsTwoAnswersAndCornersWithoutText) {
    const CarryCase cases[] = {
        {"two answers",
         [](Charts& cc) {
             cc.Add(1);
             // Both panels cover x = 4 and answer 10 and 12 at z = 0; the 10, from the panel added
             // first, is expected to be carried.
             cc.AddPanel(
                 1, MakeFamily([](double, double z) { return 10 + z; }, Grid(0, 10, 5), {0, 10}));
             cc.AddPanel(
                 1, MakeFamily([](double, double z) { return 12 + z; }, Grid(0, 10, 5), {0, 10}));
         },
         4, 0, ChartStatus::kTwoAnswers, 10},
        {"above Y limit",
         [](Charts& cc) {
             cc.Add(1);
             // Rising(20, 20) is 44, above the limit of 30, so the limit itself is carried on.
             cc.AddPanel(1, MakeFamily(Rising, Grid(0, 20, 2), {0, 10, 20}))
                 .SetLimits(0, 20, 0, 30, 0, 20);
         },
         20, 20, ChartStatus::kYAboveMax, 30},
        {"below Y limit",
         [](Charts& cc) {
             cc.Add(1);
             // Rising(0, 0) is 0, below the limit of 5, so 5 is carried; the upper limit of 44 is
             // the family's highest value and cuts nothing off.
             cc.AddPanel(1, MakeFamily(Rising, Grid(0, 20, 2), {0, 10, 20}))
                 .SetLimits(0, 20, 5, 44, 0, 20);
         },
         0, 0, ChartStatus::kYBelowMin, 5},
        {"upper left", Corner1(Falling, Corner::kUpperLeft), 1, 10, ChartStatus::kCornerUpperLeft,
         Extended(Falling, FallingSlope, 2, 1, 10)},
        {"upper right", Corner1(Rising, Corner::kUpperRight), 19, 10,
         ChartStatus::kCornerUpperRight, Extended(Rising, RisingSlope, 18, 19, 10)},
        {"lower right", Corner1(Falling, Corner::kLowerRight), 19.5, 10,
         ChartStatus::kCornerLowerRight, Extended(Falling, FallingSlope, 18, 19.5, 10)},
        {"lower left", Corner1(Rising, Corner::kLowerLeft), 0.5, 10, ChartStatus::kCornerLowerLeft,
         Extended(Rising, RisingSlope, 2, 0.5, 10)},
    };
    for (const CarryCase& c : cases) {
        Charts cc;
        c.build(cc);
        // The X range reaches below 0 because the falling corner cases carry negative values, down
        // to -13.28; stage 2 must succeed so that stage 1 alone decides the status.
        cc.AddChart(2, Line, Grid(-40, 60, 5), {0, 10});
        const ChartId ids[] = {1, 2};
        const std::int16_t mapping[] = {0, 0};
        const Chain chain(2, ids, mapping, &cc, ids_);
        const ChainRun run = Evaluate(chain, c.input, {c.s0, 3});
        // The chain answers with one status of its own for all these cases; which limit or corner
        // it was shows only in the stage's code.
        EXPECT_EQ(run.status, ChartStatus::kChainPassedLimit) << c.what;
        EXPECT_EQ(ToCode(ChartStatus::kChainPassedLimit), -500);
        EXPECT_NEAR(run.y, Line(c.carried, 3), 1e-9) << c.what;
        EXPECT_EQ(run.codes, (std::vector<std::int16_t>{ToCode(c.code), 0})) << c.what;
        EXPECT_EQ(run.text, "") << c.what;
    }
}

TEST_F(ChainTest, StageWithoutAnAnswerStopsTheChainWithItsText) {
    Charts cc;
    cc.AddChart(1, Line, Grid(0, 100, 5), {0, 10});
    // Chart 2: two panels with a gap between x = 10 and x = 12.
    cc.AddChart(2, Rising, Grid(0, 10, 2), {0, 5});
    // The second panel widens the chart's X range to 0 to 20, so x = 11 is within the chart's
    // limits but on neither panel, and the answer is a missing one rather than an exceeded limit.
    cc.AddPanel(2, MakeFamily(Rising, Grid(12, 20, 2), {0, 20}));
    cc.AddChart(3, Line, Grid(0, 100, 5), {0, 10});
    const ChartId ids[] = {1, 2, 3};
    const std::int16_t mapping[] = {0, 0, 0};
    const Chain chain(3, ids, mapping, &cc, ids_);
    const struct {
        double input;  // stage 1 answers Line(input, 2) = 0.5 input + 5
        ChartStatus code;
        std::string text;
    } cases[] = {
        {12, ChartStatus::kNoAnswer,  // x = 11 lies in the gap between the panels
         "Could not calculate Y for an input X of 11 N/D and a Z of 5 N/D.\n"},
        {40, ChartStatus::kXAboveMax,  // x = 25 lies beyond the chart
         "Maximum X value of 20 N/D exceeded with input X of 25 N/D.\n"
         "Use a value between 0 N/D and 20 N/D.\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        // Text already in the stream must survive: the chain appends its message.
        out << "earlier\n";
        double y = 0;
        // Starting from 9 shows that the chain also writes 0 for the third stage, which it never
        // reaches.
        std::int16_t codes[] = {9, 9, 9};
        const double second[] = {2, 5, 1};
        EXPECT_EQ(chain.Evaluate(c.input, second, &y, codes, out), c.code) << c.input;
        EXPECT_EQ(y, kU);
        EXPECT_EQ(codes[0], 0);
        EXPECT_EQ(codes[1], ToCode(c.code));
        EXPECT_EQ(codes[2], 0);
        EXPECT_EQ(out.str(), "earlier\n" + Charts::Prefix(2) + c.text);
    }
}

TEST_F(ChainTest, UnknownMemberThrowsItsIdAndUsesUpNoId) {
    Charts cc;
    cc.AddChart(1, Line, Grid(0, 10, 5), {0, 10});
    cc.AddChart(2, Line, Grid(0, 10, 5), {0, 10});
    const std::int16_t mapping[] = {0, 1, 0};
    IdCounter counter(0);
    const ChartId good[] = {1, 2, 1};
    const Chain first(3, good, mapping, &cc, counter);
    EXPECT_EQ(first.GetId(), 0);
    // The unknown id stands last, after two good members, so the refusal has to come even when the
    // earlier stages were found.
    const ChartId bad[] = {2, 1, 57};
    try {
        const Chain chain(3, bad, mapping, &cc, counter);
        ADD_FAILURE() << "no exception";
    } catch (const Chain::InvalidIdException& e) {
        EXPECT_EQ(e.GetId(), 57);
    }
    const Chain next(3, good, mapping, &cc, counter);
    // The refused chain lies between ids 0 and 1, so it took none from the counter.
    EXPECT_EQ(next.GetId(), 1);

    // The process-wide counter behaves alike.
    const ChainId before = ChainIdCounter().Peek();
    EXPECT_THROW(Chain(3, bad, mapping, &cc), Chain::InvalidIdException);
    const Chain a(3, good, mapping, &cc);
    const Chain b(2, good, mapping, &cc);
    EXPECT_EQ(a.GetId(), before);
    EXPECT_EQ(b.GetId(), before + 1);
    // Holds only while no earlier chain in the process draws from the default counter; the other
    // tests here pass a counter of their own for that reason.
    EXPECT_EQ(before, 0);  // the first chain of the process
}

// A count the caller got wrong is refused rather than read as a huge size.
TEST_F(ChainTest, NegativeCountIsRefused) {
    Charts cc;
    const ChartId ids[] = {1};
    const std::int16_t mapping[] = {0};
    // A start other than 0 makes an untouched counter distinguishable from a fresh or reset one.
    IdCounter counter(5);
    try {
        const Chain chain(-1, ids, mapping, &cc, counter);
        ADD_FAILURE() << "no exception";
    } catch (const Chain::InvalidCountException& e) {
        EXPECT_EQ(e.GetCount(), -1);
    }
    EXPECT_EQ(counter.Peek(), 5);
}

TEST_F(ChainTest, StatusesMayBeAbsent) {
    Charts cc;
    cc.AddChart(1, Line, Grid(0, 100, 5), {0, 10});
    // One chart may serve several stages: Line(4, 1) is 5, and Line(5, 2) is 7.5.
    const ChartId ids[] = {1, 1};
    const std::int16_t mapping[] = {0, 0};
    const Chain chain(2, ids, mapping, &cc, ids_);
    const double second[] = {1, 2};
    double y = 0;
    std::ostringstream out;
    EXPECT_EQ(chain.Evaluate(4, second, &y, nullptr, out), ChartStatus::kSuccess);
    EXPECT_NEAR(y, Line(Line(4, 1), 2), 1e-12);
}

#ifndef NDEBUG
TEST_F(ChainTest, MissingYIsAProgrammingError) {
    // The threadsafe style runs the test binary anew for the dying child instead of continuing
    // from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Charts cc;
    // A chain without stages may be given null for the other arrays, so the null y is the only
    // thing left to object to.
    const Chain chain(0, nullptr, nullptr, &cc, ids_);
    std::ostringstream out;
    EXPECT_DEATH(chain.Evaluate(1, nullptr, nullptr, nullptr, out),
                 "Invalid y parameter in Chain::Evaluate");
}
#endif

}  // namespace
}  // namespace chartlib
