// Hyper-chains built in code over series of charts whose answers are known
// in closed form: multilinear reproduction across the corners, stages that
// carry the caller's changed intermediate answers, the bracketing of the
// axes with its range texts, the corner bookkeeping, and the consistency
// checks that refuse series which cannot be chained.
#include "hypchain.h"

#include <gtest/gtest.h>

#include <algorithm>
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
#include "common/chart_families.h"
#include "curve.h"
#include "hypchart.h"
#include "xyz.h"

namespace chartlib {
namespace {

using chart_test_support::Grid;
using chart_test_support::MakeFamily;
using chart_test_support::Shape;

constexpr double kU = -9999.99;  // the undefined value

using Abcd = std::array<double, 4>;  // axis values A, B, C, D
// y of the member chart at axis values abcd, for (x, z).
using MemberShape = std::function<double(double x, double z, const Abcd& abcd)>;

// Describes one series to build. The tree has four levels whatever the dimension is, so an axis
// left alone keeps the single value 0 and adds one node per branch. The number of charts is the
// product of the four value counts: with A {0, 10} and B {100, 200} that is 2 * 2 * 1 * 1 = 4.
struct SeriesSpec {
    // Dimension 4 uses axis A alone, and each step up to 7 brings in B, C and D in turn. It is set
    // apart from the values, so a test can give a series a dimension that its tree was not built
    // for.
    std::int32_t dimension = 4;
    std::array<std::vector<double>, 4> values{{{0}, {0}, {0}, {0}}};  // per axis A to D
    MemberShape shape;
    std::vector<double> xs = Grid(0, 100, 10);
    std::vector<double> zs = Grid(0, 100, 50);
};

// A collection in miniature: owns series, their charts and families, and
// finds series by id.
class Library : public HyperChartResolver {
  public:
    // Builds the node tree from D down to A, gathers the member charts in the order the walk meets
    // them, and hands ids, nodes and charts to the series. The order of the members is also their
    // index in the series: with A {0, 10, 20} the chart at A = 20 has index 2.
    HyperChart& AddSeries(HyperChartId id, const SeriesSpec& spec) {
        auto series = std::make_unique<HyperChart>();
        series->SetId(id);
        series->SetTitle("S" + std::to_string(id));
        series->SetDimension(spec.dimension);
        series->SetAAxis("WEIGHT", "LB");
        series->SetBAxis("ALTITUDE", "FT");
        series->SetCAxis("TEMPERATURE", "DEG C");
        series->SetDAxis("DRAG INDEX", "N/D");
        std::vector<HyperTreeNode> nodes;
        std::vector<std::pair<ChartId, Chart*>> members;
        AddGroup(kHyperLevelD, Abcd{}, spec, nodes, members);
        std::vector<ChartId> ids;
        for (const auto& member : members) ids.push_back(member.first);
        series->SetChartIds(ids);
        series->SetNodes(nodes);
        for (const auto& member : members) series->LinkChart(member.first, *member.second);
        // The reference is taken before the pointer moves into the map. The series itself stays
        // where it is, so callers can go on changing it after a chain has been built over it.
        HyperChart& ref = *series;
        series_[id] = std::move(series);
        return ref;
    }
    // An id that was not added gives null, which is how the tests present an unknown member to the
    // chain.
    const HyperChart* FindHyperChart(HyperChartId id) const override {
        const auto found = series_.find(id);
        return found == series_.end() ? nullptr : found->second.get();
    }

  private:
    // Appends the group of the level's values and, below each node, its subtree.
    std::int16_t AddGroup(std::int32_t level, Abcd at, const SeriesSpec& spec,
                          std::vector<HyperTreeNode>& nodes,
                          std::vector<std::pair<ChartId, Chart*>>& members) {
        // Levels run from 4 for A to 7 for D, so level - 4 is the index of the axis in the arrays.
        const std::vector<double>& values = spec.values[static_cast<std::size_t>(level - 4)];
        const auto start = static_cast<std::int16_t>(nodes.size());
        // The whole group is laid out before any child, so siblings are adjacent and each subtree
        // follows them. With A {0, 10} and B {100, 200}, D is node 0, C node 1, B nodes 2 and 3,
        // the A group under B = 100 nodes 4 and 5, and the one under B = 200 nodes 6 and 7.
        nodes.resize(nodes.size() + values.size());
        // Only the first node of a group is given the group's size; a parent reaches it through
        // firstChild.
        nodes[static_cast<std::size_t>(start)].numberOfNodes =
            static_cast<std::int16_t>(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The axis values are passed by value, so what a subtree sets below here does not
            // reach the siblings of this level.
            at[static_cast<std::size_t>(level - 4)] = values[i];
            const std::size_t node = static_cast<std::size_t>(start) + i;
            nodes[node].value = values[i];
            // The A level is the bottom of the tree: its nodes name a chart, while those of the
            // levels above point to a group of children.
            if (level == kHyperLevelA) {
                nodes[node].chartId = AddChart(at, spec, members);
            } else {
                // The recursion grows the vector and may move its storage, so the child's index is
                // kept in a local and the node is looked up again by index afterwards. A reference
                // to the node held across the call would dangle.
                const std::int16_t child = AddGroup(level - 1, at, spec, nodes, members);
                nodes[node].firstChild = child;
            }
        }
        return start;
    }
    // Makes one chart over one family, both with the same id, whose curves follow the shape at
    // these fixed axis values. The chart and the series hold plain pointers, so ownership goes to
    // the library's vectors.
    ChartId AddChart(const Abcd& at, const SeriesSpec& spec,
                     std::vector<std::pair<ChartId, Chart*>>& members) {
        // Numbering runs on across all series of one library, so two series never share a chart
        // id. The first series added starts at 1000, and its third chart is titled M1002 in
        // messages.
        const ChartId id = nextChartId_++;
        auto chart = std::make_unique<Chart>();
        chart->SetId(id);
        chart->SetName("M" + std::to_string(id));
        chart->SetTitle("Member");
        chart->SetFigureNumber("F");
        chart->SetPageNumber("P");
        const MemberShape shape = spec.shape;
        auto family = MakeFamily([shape, at](double x, double z) { return shape(x, z, at); },
                                 spec.xs, spec.zs);
        family->SetId(id);
        chart->SetXYZIds({id});
        chart->LinkXYZ(id, *family);
        members.emplace_back(id, chart.get());
        families_.push_back(std::move(family));
        charts_.push_back(std::move(chart));
        return id;
    }

    ChartId nextChartId_ = 1000;
    std::map<HyperChartId, std::unique_ptr<HyperChart>> series_;
    std::vector<std::unique_ptr<Chart>> charts_;
    std::vector<std::unique_ptr<XYZ>> families_;
};

// Builds a shape that adds an offset depending only on the axes to x + z. Answers at different
// corners then differ by g alone, so an error in bracketing or weighting shows up directly in the
// result.
MemberShape Plus(std::function<double(const Abcd&)> g) {
    return [g](double x, double z, const Abcd& at) { return x + z + g(at); };
}

// A stream locale that writes decimal commas.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// currentChartLinear is state outside the fixture, so it is set to 0 on both sides of every test.
// That way no test inherits a value from the one before, even if that one ended early.
class HyperChainTest : public ::testing::Test {
  protected:
    void SetUp() override { currentChartLinear = 0; }
    void TearDown() override { currentChartLinear = 0; }
    // Each test gets a new fixture and so a counter starting at 1, which makes the ids independent
    // of the order in which tests run.
    IdCounter ids_{1};  // keeps the process-wide counter for the test that watches it
};

// ---------------------------------------------------------------------------
// Evaluation

TEST_F(HyperChainTest, ReproducesMembersLinearInEachAxis) {
    // g is linear in each axis separately, so interpolation between the
    // corners of the bracketing box gives it exactly.
    const auto g = [](const Abcd& t) {
        return 0.5 * t[0] * t[1] - 2.0 * t[1] * t[2] + 0.1 * t[0] * t[2] * t[3] + 3.0 * t[0] -
               t[3] + 4.0;
    };
    // The cases cover points inside a box, points on nodes, and the ends of the axes. In the
    // third, the 5s stand on axes that dimension 4 does not use. In the last, A = 19.99995 is
    // close enough to the node at 20 to be read there.
    const struct {
        std::int32_t dimension;
        Abcd at;
    } cases[] = {
        {4, {13.7, 0, 0, 0}},   {4, {10, 0, 0, 0}},       {4, {0, 5, 5, 5}},
        {5, {3.5, 1.25, 0, 0}}, {5, {20, 3, 0, 0}},       {6, {17, 2.2, -4, 0}},
        {7, {6, 1.5, 3, 0.75}}, {7, {19.99995, 1, 5, 2}},
    };
    // Traced for the first case, A = 13.7: the corners at 10 and 20 answer 12 + 30 + 34 = 76 and
    // 12 + 30 + 64 = 106, and 76 + 0.37 * 30 = 87.1, which equals 12 + 30 + g.
    for (const auto& c : cases) {
        SeriesSpec spec;
        spec.dimension = c.dimension;
        spec.values[0] = {0, 10, 20};
        if (c.dimension > 4) spec.values[1] = {1, 2, 3};
        if (c.dimension > 5) spec.values[2] = {-5, 0, 5};
        if (c.dimension > 6) spec.values[3] = {0, 1, 2};
        spec.shape = Plus(g);
        spec.zs = Grid(-100, 100, 100);
        Library lib;
        lib.AddSeries(7, spec);
        const HyperChartId ids[] = {7};
        const std::int16_t mapping[] = {0};
        HyperChain chain(1, ids, mapping, &lib, ids_);
        // Two corners per axis in use, so 2, 4, 8 or 16 for dimensions 4 to 7. The count follows
        // from the dimension and is known before any axis values are given.
        EXPECT_EQ(chain.GetNumberOfCorners(), 1 << (c.dimension - 3));
        std::ostringstream out;
        ASSERT_EQ(chain.GetAxes(c.at[0], c.at[1], c.at[2], c.at[3], out), ChartStatus::kSuccess);
        ASSERT_EQ(chain.EvaluateY(0, 12, 30), ChartStatus::kSuccess) << c.dimension;
        // Axes beyond the dimension count as 0.
        Abcd used = c.at;
        // Dimension 4 starts clearing at index 1, which is B, while dimension 7 starts at 4 and
        // clears nothing.
        for (std::int32_t axis = c.dimension - 3; axis < 4; ++axis) used[axis] = 0;
        // A value within 0.0001 of a node is read at that node.
        for (std::size_t axis = 0; axis < 4; ++axis) {
            for (const double node : spec.values[axis]) {
                // Without this step the last case would miss: g changes by 4.5 per unit of A
                // there, so the 0.00005 to the node at 20 moves the expected value by 0.000225,
                // far more than the 1e-9 allowed.
                if (std::abs(used[axis] - node) <= 0.0001) used[axis] = node;
            }
        }
        EXPECT_NEAR(chain.Interpolate(), 12 + 30 + g(used), 1e-9) << c.dimension << " " << c.at[0];
        // A successful bracketing writes nothing to the caller's stream, not even the heading that
        // names the series.
        EXPECT_EQ(out.str(), "");
    }
}

// Between stages the caller may rewrite each corner's answer in place, and the next stage has to
// start from the rewritten value. The correction is linear, so the final answer still has a closed
// form to compare with.
TEST_F(HyperChainTest, TwoStagesCarryTheAnswersTheCallerChanged) {
    Library lib;
    SeriesSpec first;  // y = x + 2 z + a
    first.values[0] = {0, 10, 20};
    first.shape = [](double x, double z, const Abcd& t) { return x + 2 * z + t[0]; };
    lib.AddSeries(1, first);
    SeriesSpec second;  // y = 3 x + z + 2 a, with room in z for the changed answers
    second.values[0] = {0, 10, 20};
    second.shape = [](double x, double z, const Abcd& t) { return 3 * x + z + 2 * t[0]; };
    second.zs = Grid(0, 400, 200);
    lib.AddSeries(2, second);
    const HyperChartId ids[] = {1, 2};
    const std::int16_t mapping[] = {0, 1};  // the second stage takes the carried value as Z
    HyperChain chain(2, ids, mapping, &lib, ids_);

    // With these inputs the first stage gives 35 and 45 at A = 10 and 20, and the caller turns
    // them into 75 and 95. The second stage gives 12 + 75 + 20 = 107 and 12 + 95 + 40 = 147, and a
    // = 14 lies 0.4 of the way: 107 + 0.4 * 40 = 123.
    const double a = 14, x = 7, s0 = 9, s1 = 4;
    std::ostringstream out;
    ASSERT_EQ(chain.GetAxes(a, 0, 0, 0, out), ChartStatus::kSuccess);
    EXPECT_EQ(chain.GetLower(HyperAxis::kA), 10);
    EXPECT_EQ(chain.GetUpper(HyperAxis::kA), 20);
    EXPECT_EQ(chain.GetGiven(HyperAxis::kA), 14);
    ASSERT_EQ(chain.EvaluateY(0, x, s0), ChartStatus::kSuccess);
    for (std::int32_t k = 0; k < 2; ++k) {
        // The outputs start at values the call should replace, so the zeros and the empty message
        // checked below must have been written by it.
        double xIn = 0, zIn = 0, ak = 0, b = 1, c = 1, d = 1;
        // The chain hands out a pointer to its own stored answer, not a copy, so writing through
        // it changes what the next stage reads.
        double* answer = nullptr;
        double* second2 = nullptr;
        std::int16_t status = 5;
        std::string message = "old";
        ASSERT_EQ(chain.GetIntermediateValues(k, &xIn, &zIn, &ak, &b, &c, &d, &answer, &second2,
                                              &status, &message),
                  ChartStatus::kSuccess);
        // Corner 0 lies at the lower end of the A bracket and corner 1 at the upper end.
        EXPECT_EQ(ak, k == 0 ? 10 : 20);
        EXPECT_EQ(xIn, x);
        EXPECT_EQ(zIn, s0);
        EXPECT_EQ(b, 0);
        EXPECT_EQ(d, 0);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(message, "");
        EXPECT_NEAR(*answer, x + 2 * s0 + ak, 1e-9);
        *answer = 2 * *answer + 5;  // the caller's correction between the stages
    }
    ASSERT_EQ(chain.EvaluateY(1, -1234, s1), ChartStatus::kSuccess);  // first input unused now
    double xIn = 0, zIn = 0;
    chain.GetIntermediateValues(1, &xIn, &zIn, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr);
    // From the second stage on, the stage's own input is the last argument, and the mapping
    // decides where it goes. With mapping 1 the carried value fills Z, so s1 becomes X.
    EXPECT_EQ(xIn, s1);
    EXPECT_NEAR(zIn, 2 * (x + 2 * s0 + 20) + 5, 1e-9);
    // q(a) = 3 s1 + 2 (x + 2 s0 + a) + 5 + 2 a, linear in a.
    EXPECT_NEAR(chain.Interpolate(), 3 * s1 + 2 * (x + 2 * s0 + a) + 5 + 2 * a, 1e-9);
}

TEST_F(HyperChainTest, CornersTakeTheBracketByTheirBits) {
    Library lib;
    SeriesSpec spec;
    spec.dimension = 5;
    spec.values[0] = {0, 10};
    spec.values[1] = {100, 200};
    spec.shape = Plus([](const Abcd&) { return 0.0; });
    lib.AddSeries(3, spec);
    const HyperChartId ids[] = {3};
    const std::int16_t mapping[] = {0};
    HyperChain chain(1, ids, mapping, &lib, ids_);
    EXPECT_EQ(chain.GetNumberOfCorners(), 4);
    std::ostringstream out;
    // The 77 and 88 are for axes that dimension 5 does not use; the chain takes them as 0 rather
    // than refusing them.
    ASSERT_EQ(chain.GetAxes(4, 150, 77, 88, out), ChartStatus::kSuccess);
    EXPECT_EQ(chain.GetGiven(HyperAxis::kC), 0);  // beyond the dimension
    EXPECT_EQ(chain.GetGiven(HyperAxis::kD), 0);
    // Bit 0 of the corner number picks the end of the A bracket and bit 1 the end of the B
    // bracket. Corner 1 is (10, 100), corner 2 is (0, 200) and corner 3 is (10, 200).
    const double expectA[] = {0, 10, 0, 10};
    const double expectB[] = {100, 100, 200, 200};
    for (std::int32_t k = 0; k < 4; ++k) {
        double a = -1, b = -1, c = -1, d = -1;
        EXPECT_EQ(chain.GetIntermediateValues(k, nullptr, nullptr, &a, &b, &c, &d, nullptr, nullptr,
                                              nullptr, nullptr),
                  ChartStatus::kSuccess);
        EXPECT_EQ(a, expectA[k]) << k;
        EXPECT_EQ(b, expectB[k]) << k;
        EXPECT_EQ(c, 0);
        EXPECT_EQ(d, 0);
    }
    // Besides a negative corner, this tries the first one past this chain's 4, the first one past
    // the 16 of dimension 7, and 65536, which would turn into corner 0 if cut to 16 bits.
    for (const std::int32_t corner : {-1, 4, 16, 65536}) {
        EXPECT_EQ(chain.GetIntermediateValues(corner, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr, nullptr),
                  ChartStatus::kIndexOutOfRange)
            << corner;
    }
    EXPECT_EQ(ToCode(ChartStatus::kIndexOutOfRange), -3);
}

TEST_F(HyperChainTest, StageOutsideTheChainIsOutOfRange) {
    Library lib;
    SeriesSpec spec;
    spec.values[0] = {0, 10};
    spec.shape = Plus([](const Abcd& t) { return t[0]; });
    lib.AddSeries(1, spec);
    lib.AddSeries(2, spec);
    const HyperChartId ids[] = {1, 2};
    const std::int16_t mapping[] = {0, 0};
    HyperChain chain(2, ids, mapping, &lib, ids_);
    std::ostringstream out;
    // The axes are bracketed first, so that the refusals below can come only from the stage
    // number.
    ASSERT_EQ(chain.GetAxes(5, 0, 0, 0, out), ChartStatus::kSuccess);
    // 65536 would be stage 0 if it were narrowed to 16 bits.
    for (const std::int32_t stage : {-1, 2, 65536}) {
        EXPECT_EQ(chain.EvaluateY(stage, 1, 2), ChartStatus::kIndexOutOfRange) << stage;
    }
}

TEST_F(HyperChainTest, FailingCornerIsReportedWhileTheOthersKeepTheirAnswers) {
    Library lib;
    SeriesSpec spec;
    spec.values[0] = {0, 10, 20};
    spec.shape = Plus([](const Abcd& t) { return t[0]; });
    HyperChart& series = lib.AddSeries(4, spec);
    // The chart at A = 20 ends at x = 50.
    Chart* narrow = series.GetChart(2);
    ASSERT_NE(narrow, nullptr);
    // Only this family's x range is cut to 50; the charts at A = 0 and A = 10 still reach x = 100.
    narrow->GetXYZ(0)->SetLimits(0, 50, -1000, 1000, 0, 100);
    const HyperChartId ids[] = {4};
    const std::int16_t mapping[] = {0};
    HyperChain chain(1, ids, mapping, &lib, ids_);
    std::ostringstream out;
    // A = 15 is bracketed by 10 and 20, so corner 0 reads the full chart M1001 and corner 1 the
    // cut chart M1002.
    ASSERT_EQ(chain.GetAxes(15, 0, 0, 0, out), ChartStatus::kSuccess);
    // One failing corner makes the whole stage return its code, yet the remaining corner is
    // evaluated and keeps its own status and answer.
    EXPECT_EQ(chain.EvaluateY(0, 60, 5), ChartStatus::kXAboveMax);
    double* answer = nullptr;
    std::int16_t status = 0;
    std::string message;
    chain.GetIntermediateValues(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &answer,
                                nullptr, &status, &message);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(*answer, 60 + 5 + 10, 1e-9);
    EXPECT_EQ(message, "");
    chain.GetIntermediateValues(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &answer,
                                nullptr, &status, &message);
    EXPECT_EQ(status, ToCode(ChartStatus::kXAboveMax));
    EXPECT_EQ(*answer, kU);
    // The text is built from the outside in: the series, then the chart with its figure and page,
    // then the limit that was exceeded.
    const std::string text =
        "In Chart Series S4:\n"
        "In chart M1002 (Member, fig. F)\non page P:\n"
        "Maximum X value of 50 N/D exceeded with input X of 60 N/D.\n"
        "Use a value between 0 N/D and 50 N/D.\n";
    EXPECT_EQ(message, text);
    // No partial result is given: once a corner has failed, the interpolated value is the
    // undefined one, although corner 0 holds a good answer.
    EXPECT_EQ(chain.Interpolate(), kU);

    // A new bracket clears the corners but keeps their messages.
    ASSERT_EQ(chain.GetAxes(5, 0, 0, 0, out), ChartStatus::kSuccess);
    chain.GetIntermediateValues(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &answer,
                                nullptr, &status, &message);
    // The cleared answer is 0, not the undefined value, so a zero here does not mean that the
    // corner was evaluated.
    EXPECT_EQ(*answer, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(message, text);
    // The same x = 60 now succeeds because A = 5 uses only the charts at 0 and 10; the cut chart
    // at 20 is no longer a corner.
    EXPECT_EQ(chain.EvaluateY(0, 60, 5), ChartStatus::kSuccess);
    EXPECT_NEAR(chain.Interpolate(), 60 + 5 + 5, 1e-9);
}

// ---------------------------------------------------------------------------
// Bracketing the axes

TEST_F(HyperChainTest, AxisValuesBeyondTheirGroupsAreRefusedWithTheirTexts) {
    Library lib;
    SeriesSpec spec;
    spec.dimension = 7;
    spec.values = {{{0, 20}, {1000, 3000}, {-40, 40}, {0.5, 2.5}}};
    spec.shape = Plus([](const Abcd&) { return 0.0; });
    lib.AddSeries(9, spec);
    const HyperChartId ids[] = {9};
    const std::int16_t mapping[] = {0};
    HyperChain chain(1, ids, mapping, &lib, ids_);
    const std::string prefix = "In Chart Series S9:\n";
    // Each case puts one axis outside its group and keeps the other three inside, so the code and
    // text can come only from that axis. The -0.0002 and 2.5002 lie just beyond the 0.0001
    // tolerance. The 1234567 appears as 1.23457e+06 because the texts print six significant
    // digits.
    const struct {
        Abcd at;
        ChartStatus code;
        std::string text;
    } cases[] = {
        {{-0.0002, 2000, 0, 1},
         ChartStatus::kAxisABelowMin,
         "Minimum WEIGHT value of 0 LB exceeded with an input value of -0.0002 LB.\n"
         "Valid values are in the range 0 LB and 20 LB.\n"},
        {{20.5, 2000, 0, 1},
         ChartStatus::kAxisAAboveMax,
         "Maximum WEIGHT value of 20 LB exceeded with an input value of 20.5 LB.\n"
         "Valid values are in the range 0 LB and 20 LB.\n"},
        {{10, 999, 0, 1},
         ChartStatus::kAxisBBelowMin,
         "Minimum ALTITUDE value of 1000 FT exceeded with an input value of 999 FT.\n"
         "Valid values are in the range 1000 FT and 3000 FT.\n"},
        {{10, 1234567, 0, 1},
         ChartStatus::kAxisBAboveMax,
         "Maximum ALTITUDE value of 3000 FT exceeded with an input value of 1.23457e+06 FT.\n"
         "Valid values are in the range 1000 FT and 3000 FT.\n"},
        {{10, 2000, -41, 1},
         ChartStatus::kAxisCBelowMin,
         "Minimum TEMPERATURE value of -40 DEG C exceeded with an input value of -41 DEG C.\n"
         "Valid values are in the range -40 DEG C and 40 DEG C.\n"},
        {{10, 2000, 40.25, 1},
         ChartStatus::kAxisCAboveMax,
         "Maximum TEMPERATURE value of 40 DEG C exceeded with an input value of 40.25 DEG C.\n"
         "Valid values are in the range -40 DEG C and 40 DEG C.\n"},
        {{10, 2000, 0, 0.25},
         ChartStatus::kAxisDBelowMin,
         "Minimum DRAG INDEX value of 0.5 N/D exceeded with an input value of 0.25 N/D.\n"
         "Valid values are in the range 0.5 N/D and 2.5 N/D.\n"},
        {{10, 2000, 0, 2.5002},
         ChartStatus::kAxisDAboveMax,
         "Maximum DRAG INDEX value of 2.5 N/D exceeded with an input value of 2.5002 N/D.\n"
         "Valid values are in the range 0.5 N/D and 2.5 N/D.\n"},
    };
    // The last digit, 4 to 7, stands for axis A to D; the tens digit is 0 below the minimum and 1
    // above the maximum. The entries are matched to the cases by position, so both tables must
    // keep the same order.
    const std::int16_t codes[] = {-304, -314, -305, -315, -306, -316, -307, -317};
    std::size_t i = 0;
    for (const auto& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(chain.GetAxes(c.at[0], c.at[1], c.at[2], c.at[3], out), c.code);
        EXPECT_EQ(ToCode(c.code), codes[i++]);
        EXPECT_EQ(out.str(), prefix + c.text);
    }
    // Numbers keep their decimal point whatever the caller's stream's locale.
    std::ostringstream comma;
    // The locale takes ownership of the facet and deletes it with its last copy, so the new here
    // needs no matching delete.
    comma.imbue(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(chain.GetAxes(20.5, 2000, 0, 1, comma), ChartStatus::kAxisAAboveMax);
    EXPECT_EQ(comma.str(), prefix + cases[1].text);

    // A fails last: the brackets of D, C and B stay; the corner table and
    // the given values stay clear.
    std::ostringstream out;
    ASSERT_EQ(chain.GetAxes(-1, 2000, 10, 1, out), ChartStatus::kAxisABelowMin);
    EXPECT_EQ(chain.GetLower(HyperAxis::kD), 0.5);
    EXPECT_EQ(chain.GetUpper(HyperAxis::kD), 2.5);
    EXPECT_EQ(chain.GetLower(HyperAxis::kB), 1000);
    EXPECT_EQ(chain.GetUpper(HyperAxis::kB), 3000);
    EXPECT_EQ(chain.GetLower(HyperAxis::kA), 0);
    // An upper bound of 0 is what shows that A was left clear, since a completed bracket would
    // hold 20. The lower bound would be 0 either way.
    EXPECT_EQ(chain.GetUpper(HyperAxis::kA), 0);
    EXPECT_EQ(chain.GetGiven(HyperAxis::kB), 0);
    double b = -1;
    // Corner 15 takes the upper end of all four axes, so B would read 3000 had the corner table
    // been filled in.
    chain.GetIntermediateValues(15, nullptr, nullptr, nullptr, &b, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr);
    EXPECT_EQ(b, 0);
}

TEST_F(HyperChainTest, ValuesWithinTheToleranceTakeTheNearestNode) {
    Library lib;
    SeriesSpec spec;
    spec.values[0] = {10, 20, 30};
    spec.shape = Plus([](const Abcd& t) { return t[0]; });
    lib.AddSeries(1, spec);
    const HyperChartId ids[] = {1};
    const std::int16_t mapping[] = {0};
    HyperChain chain(1, ids, mapping, &lib, ids_);
    const struct {
        double a, lower, upper;
    } cases[] = {{9.99995, 10, 10}, {20.00008, 20, 20}, {30.0001, 30, 30}, {25, 20, 30}};
    // The first value lies below the lowest node and the third above the highest, yet both are
    // accepted because they are within the tolerance. On a node the bracket has no width and both
    // corners read the same chart; 25 lies between nodes and gives 1 + 2 + 25 = 28.
    for (const auto& c : cases) {
        std::ostringstream out;
        ASSERT_EQ(chain.GetAxes(c.a, 0, 0, 0, out), ChartStatus::kSuccess) << c.a;
        EXPECT_EQ(chain.GetLower(HyperAxis::kA), c.lower);
        EXPECT_EQ(chain.GetUpper(HyperAxis::kA), c.upper);
        ASSERT_EQ(chain.EvaluateY(0, 1, 2), ChartStatus::kSuccess);
        // On a node both corners hold that chart's answer.
        EXPECT_NEAR(chain.Interpolate(), 1 + 2 + (c.lower == c.upper ? c.lower : c.a), 1e-9);
    }
}

// A tree whose groups leave the nodes, or an axis value that is not a number,
// ends the bracketing instead of reading past the tree.
TEST_F(HyperChainTest, BrokenTreeOrNaNAxisGivesNoAnswer) {
    Library lib;
    SeriesSpec spec;
    spec.values[0] = {0, 10};
    spec.shape = Plus([](const Abcd&) { return 0.0; });
    HyperChart& series = lib.AddSeries(1, spec);
    const HyperChartId ids[] = {1};
    const std::int16_t mapping[] = {0};
    HyperChain chain(1, ids, mapping, &lib, ids_);
    std::ostringstream nan;
    // A NaN compares false with every node value, so it is neither below the minimum nor above the
    // maximum. The answer is the general code, and only the series heading is written, with no
    // range text.
    EXPECT_EQ(chain.GetAxes(std::nan(""), 0, 0, 0, nan), ChartStatus::kNoAnswer);
    EXPECT_EQ(nan.str(), "In Chart Series S1:\n");

    // For this series the nodes are D at 0, C at 1, B at 2 and the A group at 3 and 4. The cases
    // therefore damage the link below D, the link below B, the size of the A group and the size of
    // the C group, and last remove the whole tree.
    const std::vector<HyperTreeNode> good = series.GetNodes();
    const struct {
        const char* what;
        std::function<void(std::vector<HyperTreeNode>&)> damage;
    } cases[] = {
        {"child past the end", [](auto& n) { n[0].firstChild = 40; }},
        {"negative child", [](auto& n) { n[2].firstChild = -3; }},
        {"group past the end", [](auto& n) { n[3].numberOfNodes = 9; }},
        {"empty group", [](auto& n) { n[1].numberOfNodes = 0; }},
        {"no nodes", [](auto& n) { n.clear(); }},
    };
    for (const auto& c : cases) {
        std::vector<HyperTreeNode> nodes = good;
        c.damage(nodes);
        // The chain was built while the tree was intact and reads the series' nodes anew at each
        // bracketing, so the checks made at construction do not cover this.
        series.SetNodes(nodes);
        std::ostringstream out;
        EXPECT_EQ(chain.GetAxes(5, 0, 0, 0, out), ChartStatus::kNoAnswer) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Making a hyper-chain

struct MismatchCase {
    const char* what;
    std::function<void(HyperChart&)> change;  // applied to the second series
    std::string message;                      // empty: accepted
};

TEST_F(HyperChainTest, RefusesSeriesThatDisagreeWithTheFirst) {
    // Returns a change that alters one text of one axis, either its name or its units. The setters
    // take both texts together, so the other one is read first and passed back as it was.
    const auto axisTexts = [](HyperAxis axis, bool name) {
        // The returned function runs after this call has ended, so it keeps axis and name by
        // value.
        return [axis, name](HyperChart& h) {
            const auto set = [&](const std::string& n, const std::string& u) {
                switch (axis) {
                    case HyperAxis::kA:
                        h.SetAAxis(n, u);
                        break;
                    case HyperAxis::kB:
                        h.SetBAxis(n, u);
                        break;
                    case HyperAxis::kC:
                        h.SetCAxis(n, u);
                        break;
                    case HyperAxis::kD:
                        h.SetDAxis(n, u);
                        break;
                }
            };
            const std::string& oldName = axis == HyperAxis::kA   ? h.GetAAxisName()
                                         : axis == HyperAxis::kB ? h.GetBAxisName()
                                         : axis == HyperAxis::kC ? h.GetCAxisName()
                                                                 : h.GetDAxisName();
            const std::string& oldUnits = axis == HyperAxis::kA   ? h.GetAAxisUnits()
                                          : axis == HyperAxis::kB ? h.GetBAxisUnits()
                                          : axis == HyperAxis::kC ? h.GetCAxisUnits()
                                                                  : h.GetDAxisUnits();
            // Letter case counts.
            if (name) {
                set("x" + oldName.substr(1), oldUnits);
            } else {
                set(oldName, oldUnits + "s");
            }
        };
    };
    // Wraps damage to the node list as a change to a series: copy the nodes, alter the copy, put
    // it back.
    const auto nodes = [](std::function<void(std::vector<HyperTreeNode>&)> damage) {
        return [damage](HyperChart& h) {
            std::vector<HyperTreeNode> n = h.GetNodes();
            damage(n);
            h.SetNodes(n);
        };
    };
    // Every disagreement between the trees gives this one text, whichever field differs.
    const std::string tree = "Inconsistent HyperChart axis values in hyperchain creation.";
    // The comparison of trees is exact and covers every node: a value off by 1e-9 is refused
    // though a lookup tolerates 0.0001, as is a changed count in node 1, which does not head its
    // group. Chart ids and titles may differ, since each series has charts of its own.
    const MismatchCase cases[] = {
        {"dimension", [](HyperChart& h) { h.SetDimension(6); },
         "Inconsistent hyperchart dimensions during hyperchain creation."},
        {"A name", axisTexts(HyperAxis::kA, true), "A Axis Name mismatch in hyperchain creation."},
        {"A units", axisTexts(HyperAxis::kA, false),
         "A Axis Units mismatch in hyperchain creation."},
        {"B name", axisTexts(HyperAxis::kB, true), "B Axis Name mismatch in hyperchain creation."},
        {"B units", axisTexts(HyperAxis::kB, false),
         "B Axis Units mismatch in hyperchain creation."},
        {"C name", axisTexts(HyperAxis::kC, true), "C Axis Name mismatch in hyperchain creation."},
        {"C units", axisTexts(HyperAxis::kC, false),
         "C Axis Units mismatch in hyperchain creation."},
        {"D name", axisTexts(HyperAxis::kD, true), "D Axis Name mismatch in hyperchain creation."},
        {"D units", axisTexts(HyperAxis::kD, false),
         "D Axis Units mismatch in hyperchain creation."},
        {"name before units",
         [&](HyperChart& h) {
             // Two texts disagree here, and the A name is the one reported.
             axisTexts(HyperAxis::kC, false)(h);
             axisTexts(HyperAxis::kA, true)(h);
         },
         "A Axis Name mismatch in hyperchain creation."},
        {"node count", nodes([](auto& n) { n.push_back(n.back()); }), tree},
        {"group size", nodes([](auto& n) { n[1].numberOfNodes = 3; }), tree},
        {"first child", nodes([](auto& n) { n.back().firstChild = 1; }), tree},
        {"value", nodes([](auto& n) { n.back().value += 1e-9; }), tree},
        {"chart ids", nodes([](auto& n) { n.back().chartId = 5; }), ""},
        {"title", [](HyperChart& h) { h.SetTitle("Other"); }, ""},
    };
    for (const MismatchCase& c : cases) {
        SeriesSpec spec;
        spec.dimension = 7;
        spec.values = {{{0, 10}, {1, 2}, {3, 4}, {5, 6}}};
        spec.shape = Plus([](const Abcd&) { return 0.0; });
        Library lib;
        lib.AddSeries(11, spec);
        lib.AddSeries(12, spec);
        // The change goes to the last of three series while the first two agree, so the exception
        // must name 13, the one that disagrees, and the check must reach beyond the second series.
        HyperChart& third = lib.AddSeries(13, spec);
        c.change(third);
        const HyperChartId ids[] = {11, 12, 13};
        const std::int16_t mapping[] = {0, 1, 0};
        // A new counter for each case makes the first id drawn 1, and lets the check at the end of
        // the loop show that a refused chain drew none.
        IdCounter counter(1);
        if (c.message.empty()) {
            const HyperChain chain(3, ids, mapping, &lib, counter);
            EXPECT_EQ(chain.GetId(), 1) << c.what;
            continue;
        }
        try {
            const HyperChain chain(3, ids, mapping, &lib, counter);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const HyperChain::InconsistentHyperChartException& e) {
            EXPECT_EQ(e.GetId(), 13) << c.what;
            EXPECT_EQ(e.GetMessage(), c.message) << c.what;
        }
        EXPECT_EQ(counter.Peek(), 1) << c.what;
    }
}

TEST_F(HyperChainTest, ComparesOnlyTheAxesInUse) {
    const struct {
        std::int32_t dimension;
        std::function<void(HyperChart&)> change;
        std::string message;
    } cases[] = {
        {4, [](HyperChart& h) { h.SetBAxis("OTHER", "U"); }, ""},
        {5, [](HyperChart& h) { h.SetCAxis("OTHER", "U"); }, ""},
        {6, [](HyperChart& h) { h.SetDAxis("OTHER", "U"); }, ""},
        {5, [](HyperChart& h) { h.SetBAxis("OTHER", "FT"); },
         "B Axis Name mismatch in hyperchain creation."},
        {5, [](HyperChart& h) { h.SetDimension(6); },
         "Inconsistent hyperchart dimensions during hyperchain creation."},
    };
    // With dimension 4 only the texts of A are compared, with 5 those of A and B, and with 6 those
    // of A to C. A difference in an unused axis is let through; the dimension itself has to match.
    for (const auto& c : cases) {
        SeriesSpec spec;
        spec.dimension = c.dimension;
        spec.values[0] = {0, 10};
        spec.shape = Plus([](const Abcd&) { return 0.0; });
        Library lib;
        lib.AddSeries(1, spec);
        c.change(lib.AddSeries(2, spec));
        const HyperChartId ids[] = {1, 2};
        const std::int16_t mapping[] = {0, 0};
        std::string message;
        // An accepted chain leaves the message empty, which is also what the table holds for
        // accepted cases, so one comparison serves both outcomes.
        try {
            const HyperChain chain(2, ids, mapping, &lib, ids_);
        } catch (const HyperChain::InconsistentHyperChartException& e) {
            EXPECT_EQ(e.GetId(), 2);
            message = e.GetMessage();
        }
        EXPECT_EQ(message, c.message) << c.dimension;
    }
}

TEST_F(HyperChainTest, UnknownMemberThrowsItsIdBeforeAnyComparison) {
    Library lib;
    SeriesSpec spec;
    spec.values[0] = {0, 10};
    spec.shape = Plus([](const Abcd&) { return 0.0; });
    // Series 1 now has dimension 5 and series 2 still 4, so comparing them would raise the
    // inconsistency exception. Getting the unknown id 99 instead shows that all ids are looked up
    // first.
    lib.AddSeries(1, spec).SetDimension(5);
    lib.AddSeries(2, spec);
    const HyperChartId ids[] = {1, 2, 99};
    const std::int16_t mapping[] = {0, 0, 0};
    IdCounter counter(1);
    try {
        const HyperChain chain(3, ids, mapping, &lib, counter);
        ADD_FAILURE() << "no exception";
    } catch (const HyperChain::InvalidIdException& e) {
        EXPECT_EQ(e.GetId(), 99);
    }
    EXPECT_EQ(counter.Peek(), 1);
}

// Dimensions whose corners the slots cannot hold, and chains of no stage,
// are refused rather than walked past the corner arrays.
TEST_F(HyperChainTest, RefusesDimensionsAndCountsTheCornersCannotHold) {
    // These are the nearest values on either side of the accepted 4 to 7, and two far from it.
    // Dimension 8 would need 1 << 5 = 32 corners, twice the 16 that dimension 7 uses. The check
    // applies to a chain of a single series too, where there is nothing to compare it with.
    for (const std::int32_t dimension : {3, 8, 12, -1}) {
        Library lib;
        SeriesSpec spec;
        spec.values[0] = {0, 10};
        spec.shape = Plus([](const Abcd&) { return 0.0; });
        lib.AddSeries(6, spec).SetDimension(dimension);
        const HyperChartId ids[] = {6};
        const std::int16_t mapping[] = {0};
        try {
            const HyperChain chain(1, ids, mapping, &lib, ids_);
            ADD_FAILURE() << dimension << ": no exception";
        } catch (const HyperChain::InconsistentHyperChartException& e) {
            EXPECT_EQ(e.GetId(), 6);
            EXPECT_EQ(e.GetMessage(),
                      "Unsupported hyperchart dimension during hyperchain creation.");
        }
    }
    Library lib;
    const HyperChartId ids[] = {1};
    const std::int16_t mapping[] = {0};
    for (const std::int32_t count : {0, -1}) {
        try {
            const HyperChain chain(count, ids, mapping, &lib, ids_);
            ADD_FAILURE() << count << ": no exception";
        } catch (const HyperChain::InvalidCountException& e) {
            EXPECT_EQ(e.GetCount(), count);
        }
    }
    // None of the six refused constructions above drew an id from the fixture's counter.
    EXPECT_EQ(ids_.Peek(), 1);
}

TEST_F(HyperChainTest, ProcessWideIdsAreConsecutiveAndSkipFailedConstructions) {
    Library lib;
    SeriesSpec spec;
    spec.values[0] = {0, 10};
    spec.shape = Plus([](const Abcd&) { return 0.0; });
    lib.AddSeries(1, spec);
    // A chain may use the same series for more than one stage.
    const HyperChartId good[] = {1, 1};
    const HyperChartId bad[] = {1, 2};
    const std::int16_t mapping[] = {0, 0};
    // Other tests in the same process may have drawn ids already.
    const std::int32_t next = HyperChainIdCounter().Peek();
    EXPECT_GE(next, 1);
    // Id 2 is not in the library, so this construction throws. It comes before the good ones so
    // that an id drawn by it would shift both numbers checked below.
    EXPECT_THROW(HyperChain(2, bad, mapping, &lib), HyperChain::InvalidIdException);
    const HyperChain first(2, good, mapping, &lib);
    const HyperChain second(1, good, mapping, &lib);
    EXPECT_EQ(first.GetId(), next);
    EXPECT_EQ(second.GetId(), next + 1);
}

#ifndef NDEBUG
// The argument checks end the process only in builds without NDEBUG, so the test is compiled only
// there.
TEST_F(HyperChainTest, MissingArgumentsAreProgrammingErrors) {
    // In this style each death test starts the test program afresh instead of continuing from a
    // fork, which holds up better when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Library lib;
    const HyperChartId ids[] = {1};
    const std::int16_t mapping[] = {0};
    EXPECT_DEATH(HyperChain(1, nullptr, mapping, &lib),
                 "NULL ids parameter in HyperChain::HyperChain");
    // The library is empty, so id 1 is unknown as well. Dying with this text rather than throwing
    // shows that the pointers are checked before any id is looked up.
    EXPECT_DEATH(HyperChain(1, ids, nullptr, &lib),
                 "NULL mapping parameter in HyperChain::HyperChain");
    EXPECT_DEATH(HyperChain(1, ids, mapping, nullptr),
                 "NULL pCC parameter in HyperChain::HyperChain");
}
#endif

}  // namespace
}  // namespace chartlib
