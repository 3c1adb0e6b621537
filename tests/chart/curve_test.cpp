// Curves: range handling, searches for x, building and derived curves, and
// the shared straight-line helpers. Expected values are worked by hand or
// follow from the geometry of straight lines and parabolas.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "chart_math.h"
#include "common/chart_families.h"
#include "curve.h"

namespace chartlib {
namespace {

struct Points {
    std::vector<double> x;
    std::vector<double> y;
};

std::unique_ptr<Curve> MakeCurve(const Points& p, double z = 0.0) {
    return chart_test_support::MakeCurve(p.x, p.y, z);
}

Points PointsOf(const Curve& c) {
    Points p;
    for (std::int32_t i = 0; i < c.GetNumberOfPoints(); ++i) {
        p.x.push_back(c.GetNthX(i));
        p.y.push_back(c.GetNthY(i));
    }
    return p;
}

// Every test starts with splines, whatever an earlier one left behind.
class CurveTest : public ::testing::Test {
  protected:
    void SetUp() override { currentChartLinear = 0; }
    void TearDown() override { currentChartLinear = 0; }
};

TEST(ChartMath, WithinToleranceIncludesBothEnds) {
    struct Case {
        double a, tolerance, b;
        bool expected;
    };
    const Case cases[] = {
        {1.0, 0.5, 1.5, true},   {1.0, 0.5, 0.5, true},   {1.0, 0.5, 1.0, true},
        {1.0, 0.5, 1.75, false}, {1.0, 0.5, 0.25, false}, {-2.0, 0.25, -2.25, true},
        {1.0, 0.0, 1.0, true},   {1.0, -0.5, 1.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithinTolerance(c.a, c.tolerance, c.b), c.expected)
            << c.a << " " << c.tolerance << " " << c.b;
    }
}

TEST(ChartMath, LinearInterpolateCases) {
    struct Case {
        double x, x1, y1, x2, y2, expected;
    };
    const Case cases[] = {
        {1.5, 1, 2, 2, 4, 3},                // between the ends
        {3.0, 1, 2, 2, 4, 6},                // beyond them, on the same line
        {2.0, 2, 5, 2, 7, kUndefinedValue},  // vertical segment with different ends
        {2.0, 2, 5, 2, 5, 5},                // both ends the same point
        {9.0, 0, 1, 4, 1, 1},                // horizontal
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(LinearInterpolate(c.x, c.x1, c.y1, c.x2, c.y2), c.expected) << c.x;
    }
}

TEST(ChartMath, PointAtFractionCases) {
    struct Case {
        double x1, y1, x2, y2, f, x, y;
    };
    const Case cases[] = {
        {0, 0, 4, 2, 0.25, 1, 0.5},      // along a sloping segment
        {1, 2, 1.000001, 6, 0.5, 1, 4},  // narrower than 1e-05: x stays, y moves
        {0, 2, 1e-05, 6, 0.25, 0, 3},    // exactly 1e-05 wide still counts as narrow
        {0, 3, 8, 3, 0.75, 6, 3},        // horizontal: y stays
        {2, 1, 4, 5, 1.5, 5, 7},         // beyond the far end
    };
    for (const Case& c : cases) {
        const auto [x, y] = PointAtFraction(c.x1, c.y1, c.x2, c.y2, c.f);
        EXPECT_DOUBLE_EQ(x, c.x) << c.x1 << " " << c.f;
        EXPECT_DOUBLE_EQ(y, c.y) << c.x1 << " " << c.f;
    }
}

TEST_F(CurveTest, NewCurveIsEmptyAndDirty) {
    const Curve c;
    EXPECT_EQ(c.GetNumberOfPoints(), 0);
    EXPECT_EQ(c.GetZValue(), 0.0);
    EXPECT_TRUE(c.SlopesDirty());
    EXPECT_EQ(c.GetXMin(), 0.0);
    EXPECT_EQ(c.GetYMax(), 0.0);
}

TEST_F(CurveTest, EvaluatesOnlyInsideItsBoundsWithSnappingMargin) {
    const auto c = MakeCurve({{1, 2, 3, 4, 5}, {2, 3, 5, 4, 6}});
    struct Case {
        double x, expected;
    };
    const Case cases[] = {
        {1 - 0.00005, 2},  // just below xMin: moved onto it
        {5 + 0.00005, 6},  // just above xMax: moved onto it
        {1 - 0.0002, kUndefinedValue},
        {5 + 0.0002, kUndefinedValue},
        {3, 5},  // on a point: that point's y, exactly
        {4, 4},
    };
    for (const Case& k : cases) EXPECT_EQ(c->YAt(k.x), k.expected) << k.x;
    EXPECT_EQ(c->TangentSlopeAt(0.5), kUndefinedValue);
    EXPECT_EQ(c->SnapToEnds(1.00005), 1.0);
    EXPECT_EQ(c->SnapToEnds(1.5), 1.5);
}

TEST_F(CurveTest, BracketIndicesOnAscendingPoints) {
    const auto c = MakeCurve({{0, 1, 2, 3}, {0, 1, 0, 1}});
    EXPECT_EQ(c->FindLowerIndex(1.5), 1);
    EXPECT_EQ(c->FindUpperIndex(1.5), 2);
    EXPECT_EQ(c->FindLowerIndex(2.0), 2);
    EXPECT_EQ(c->FindUpperIndex(2.0), 2);
    EXPECT_EQ(c->FindLowerIndex(-1.0), -1);
    EXPECT_EQ(c->FindUpperIndex(4.0), 4);
}

// The searches' definitions, written as plain scans over every point.
std::int32_t LastNotAbove(const Points& p, double x) {
    std::int32_t found = -1;
    for (std::size_t i = 0; i < p.x.size(); ++i)
        if (x >= p.x[i]) found = static_cast<std::int32_t>(i);
    return found;
}

std::int32_t FirstNotBelow(const Points& p, double x) {
    for (std::size_t i = 0; i < p.x.size(); ++i)
        if (x <= p.x[i]) return static_cast<std::int32_t>(i);
    return static_cast<std::int32_t>(p.x.size());
}

TEST_F(CurveTest, BracketSearchesMatchTheirDefinitionsInAnyOrder) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> step(0, 2);  // 0 repeats an x
    std::uniform_real_distribution<double> where(-2.0, 40.0);
    for (int trial = 0; trial < 50; ++trial) {
        Points p;
        double x = 0.0;
        for (int i = 0; i < 12; ++i) {
            x += step(rng);
            p.x.push_back(x);
            p.y.push_back(i);
        }
        const auto c = MakeCurve(p);
        std::vector<double> queries(p.x);
        for (int k = 0; k < 30; ++k) queries.push_back(where(rng));
        std::shuffle(queries.begin(), queries.end(), rng);
        for (double q : queries) {
            EXPECT_EQ(c->FindLowerIndex(q), LastNotAbove(p, q)) << q;
            EXPECT_EQ(c->FindUpperIndex(q), FirstNotBelow(p, q)) << q;
        }
    }
    // Points running backwards (a swapped falling curve) are scanned as they are.
    const auto backwards = MakeCurve({{1, 2, 3}, {3, 2, 1}})->SwapAxes();
    EXPECT_EQ(backwards->FindLowerIndex(2.5), 2);
    EXPECT_EQ(backwards->FindUpperIndex(2.5), 0);
}

// Slopes cached by UpdateSlopes are the ones a dirty curve computes on demand.
TEST_F(CurveTest, CachedSlopesEqualSlopesComputedOnDemand) {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> value(-5.0, 5.0);
    for (int trial = 0; trial < 20; ++trial) {
        Curve dirty;
        for (int i = 0; i < 9; ++i) dirty.AddPoint(i + 0.1 * value(rng), value(rng));
        dirty.ComputeLimits();
        Curve clean(dirty);
        clean.UpdateSlopes();
        ASSERT_TRUE(dirty.SlopesDirty());
        ASSERT_FALSE(clean.SlopesDirty());
        for (std::int32_t i = 0; i < 9; ++i) EXPECT_EQ(clean.SlopeAt(i), dirty.SlopeAt(i));
        for (double x = dirty.GetXMin(); x <= dirty.GetXMax(); x += 0.37)
            EXPECT_EQ(clean.YAt(x), dirty.YAt(x));
    }
}

// A clean curve evaluates well inside its segments from its caches and
// elsewhere as a dirty one does; either way the answers are the dirty
// curve's, bit for bit, also on copies. The x values probe every edge of the
// cached case: points and their neighbours, the snapping margin at both
// ends, stored bounds wider than the points, and runs of repeated x.
TEST_F(CurveTest, CachedEvaluationMatchesOnDemandAtEveryKindOfX) {
    const struct {
        const char* name;
        Points points;
        double widen;  // how far the stored x bounds lie beyond the points
    } cases[] = {
        {"smooth", {{0, 0.7, 1.5, 2.2, 3.0, 4.1}, {1, 3, 2, 5, 4, 6}}, 0.0},
        {"wide bounds", {{0, 0.7, 1.5, 2.2, 3.0, 4.1}, {1, 3, 2, 5, 4, 6}}, 0.5},
        {"repeated x", {{0, 1, 1, 2, 3, 3, 4}, {0, 2, 2, 1, 3, 5, 4}}, 0.0},
        {"narrow first segment", {{0, 0.00005, 1, 2, 3}, {0, 1, 2, 1, 0}}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Curve dirty;
        dirty.SetPoints(c.points.x, c.points.y);
        dirty.ComputeLimits();
        dirty.SetLimits(dirty.GetXMin() - c.widen, dirty.GetXMax() + c.widen, dirty.GetYMin(),
                        dirty.GetYMax());
        Curve clean(dirty);
        clean.UpdateSlopes();
        ASSERT_FALSE(clean.SlopesDirty());
        Curve assigned;
        assigned.Assign(clean);
        std::vector<double> xs;
        for (const double end : {dirty.GetXMin(), dirty.GetXMax()}) {
            for (const double off : {-2e-4, -1e-4, -5e-5, 0.0, 5e-5, 1e-4, 1.0001e-4, 2e-4}) {
                xs.push_back(end + off);
            }
        }
        for (const double x : c.points.x) {
            xs.insert(xs.end(), {x, std::nextafter(x, -1e9), std::nextafter(x, 1e9), x + 0.3});
        }
        xs.push_back(std::nan(""));
        for (const double x : xs) {
            const double expected = dirty.YAt(x);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(clean.YAt(x)),
                      std::bit_cast<std::uint64_t>(expected))
                << "x = " << x;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(assigned.YAt(x)),
                      std::bit_cast<std::uint64_t>(expected))
                << "x = " << x;
        }
    }
}

TEST_F(CurveTest, OnePointCurve) {
    const auto c = MakeCurve({{2}, {7}});
    EXPECT_EQ(c->YAt(2.0), 7.0);
    EXPECT_EQ(c->YAt(2.5), kUndefinedValue);
    struct Case {
        double y;
        ChartStatus status;
        double x1;
    };
    const Case cases[] = {
        {7.00005, ChartStatus::kSuccess, 2},
        {7.0, ChartStatus::kSuccess, 2},
        {7.5, ChartStatus::kYAboveMax, kUndefinedValue},
        {6.5, ChartStatus::kYBelowMin, kUndefinedValue},
    };
    for (const Case& k : cases) {
        double x1 = 0;
        double x2 = 0;
        EXPECT_EQ(c->FindXForY(k.y, &x1, &x2), k.status) << k.y;
        EXPECT_EQ(x1, k.x1) << k.y;
        EXPECT_EQ(x2, kUndefinedValue);
    }
    EXPECT_EQ(c->FindYBracketForward(7.0), std::make_pair(-1, -1));
}

TEST_F(CurveTest, YBracketsFromEitherEnd) {
    // Rises to 4 at x = 2, falls back to 0.
    const auto c = MakeCurve({{0, 1, 2, 3, 4}, {0, 2, 4, 2, 0}});
    EXPECT_EQ(c->FindYBracketForward(3.0), std::make_pair(1, 2));
    EXPECT_EQ(c->FindYBracketBackward(3.0), std::make_pair(2, 3));
    EXPECT_EQ(c->FindYBracketForward(2.00005), std::make_pair(1, 1));
    EXPECT_EQ(c->FindYBracketBackward(2.0), std::make_pair(3, 3));
    EXPECT_EQ(c->FindYBracketForward(4.0), std::make_pair(2, 2));
    EXPECT_EQ(c->FindYBracketBackward(4.0), std::make_pair(2, 2));
    EXPECT_EQ(c->FindYBracketForward(5.0), std::make_pair(-1, -1));
    EXPECT_TRUE(c->HasTwoXForY(3.0));
    EXPECT_FALSE(c->HasTwoXForY(4.0)) << "the peak is one point, met once";
    EXPECT_FALSE(c->HasTwoXForY(5.0));
}

TEST_F(CurveTest, FindsXForYOnAStraightLine) {
    const auto c = MakeCurve({{0, 1, 2, 4, 5}, {1, 3, 5, 9, 11}});  // y = 2x + 1
    struct Case {
        double y, x;
    };
    for (const Case& k : {Case{4.0, 1.5}, Case{10.2, 4.6}, Case{5.0, 2.0}}) {
        double x1 = 0;
        double x2 = 0;
        EXPECT_EQ(c->FindXForY(k.y, &x1, &x2), ChartStatus::kSuccess);
        // Met within a thousandth of the segment's rise (doubled), i.e. x within half that.
        EXPECT_NEAR(x1, k.x, 0.004) << k.y;
        EXPECT_NEAR(c->YAt(x1), k.y, 0.008) << k.y;
        EXPECT_EQ(x2, kUndefinedValue);
    }
}

TEST_F(CurveTest, FindsBothXWhereTheCurveTurnsBack) {
    const auto c = MakeCurve({{0, 1, 2, 3, 4}, {0, 2, 4, 2, 0}});
    double x1 = 0;
    double x2 = 0;
    double x3 = 0;
    EXPECT_EQ(c->FindBothXForY(3.0, &x1, &x2, &x3), ChartStatus::kTwoAnswers);
    EXPECT_GT(x1, 1.0);
    EXPECT_LT(x1, 2.0);
    EXPECT_GT(x2, 2.0);
    EXPECT_LT(x2, 3.0);
    EXPECT_NEAR(c->YAt(x1), 3.0, 2 * 0.002);
    EXPECT_NEAR(c->YAt(x2), 3.0, 0.002);
    EXPECT_NEAR(x1 + x2, 4.0, 0.01) << "the curve is symmetric about x = 2";
    EXPECT_EQ(x3, kUndefinedValue);

    EXPECT_EQ(c->FindBothXForY(4.0, &x1, &x2, &x3), ChartStatus::kSuccess);
    EXPECT_EQ(x1, 2.0);
    EXPECT_EQ(x2, kUndefinedValue);
}

// A bracket from -6 to 6 on y = x: the target -5 must be met where the
// curve is -5, and the segment's rise (12) sets a usable tolerance.
TEST_F(CurveTest, FindsNegativeYAcrossZeroBySignedComparison) {
    const auto c = MakeCurve({{-10, -6, 6, 10}, {-10, -6, 6, 10}});
    double x1 = 0;
    double x2 = 0;
    EXPECT_EQ(c->FindXForY(-5.0, &x1, &x2), ChartStatus::kSuccess);
    EXPECT_NEAR(x1, -5.0, 2 * 12.0 / 1000.0);

    // Straight at the midpoint +5 first: a magnitude test would stop there.
    const auto line = MakeCurve({{-20, -10, 0, 10, 30}, {-20, -10, 0, 10, 30}});
    double x = kUndefinedValue;
    line->DivideAndConquerX(-15, 25, -5.0, 0.001, true, &x, 0);
    EXPECT_NEAR(x, -5.0, 0.001);
}

TEST_F(CurveTest, BisectionWithZeroToleranceStopsAtTheFinestInterval) {
    const auto line = MakeCurve({{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}});
    double x = kUndefinedValue;
    line->DivideAndConquerX(0, 1, 1.0 / 3.0, 0.0, true, &x, 0);
    EXPECT_NEAR(x, 1.0 / 3.0, 1e-15);
}

TEST_F(CurveTest, AddPointKeepsAscendingOrder) {
    Curve c;
    c.AddPoint(2, 20);  // into an empty curve
    c.AddPoint(1, 10);  // below all: first
    c.AddPoint(4, 40);  // above all: last
    c.AddPoint(2, 21);  // equal x: just before the existing point
    c.AddPoint(3, 30);
    const Points p = PointsOf(c);
    EXPECT_EQ(p.x, (std::vector<double>{1, 2, 2, 3, 4}));
    EXPECT_EQ(p.y, (std::vector<double>{10, 21, 20, 30, 40}));
    EXPECT_TRUE(c.SlopesDirty());
    EXPECT_EQ(c.GetXMax(), 0.0) << "bounds wait for ComputeLimits";
    c.ComputeLimits();
    EXPECT_EQ(c.GetXMin(), 1.0);
    EXPECT_EQ(c.GetXMax(), 4.0);
    EXPECT_EQ(c.GetYMin(), 10.0);
    EXPECT_EQ(c.GetYMax(), 40.0);
}

TEST_F(CurveTest, AddPointMovesTheStoredSlopesWithTheirPoints) {
    // Three points with stored slopes; the added point holds slope 0.
    struct Case {
        double x;
        Points expected;
        std::vector<double> slopes;
    };
    const Case cases[] = {
        {-1, {{-1, 0, 1, 2}, {99, 10, 11, 12}}, {0, 0.5, 1.5, 2.5}},  // first
        {0.5, {{0, 0.5, 1, 2}, {10, 99, 11, 12}}, {0.5, 0, 1.5, 2.5}},
        {1.5, {{0, 1, 1.5, 2}, {10, 11, 99, 12}}, {0.5, 1.5, 0, 2.5}},
        {3, {{0, 1, 2, 3}, {10, 11, 12, 99}}, {0.5, 1.5, 2.5, 0}},  // last
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        Curve c;
        c.SetPoints({0, 1, 2}, {10, 11, 12}, {0.5, 1.5, 2.5});
        c.AddPoint(k.x, 99);
        const Points p = PointsOf(c);
        EXPECT_EQ(p.x, k.expected.x);
        EXPECT_EQ(p.y, k.expected.y);
        std::vector<double> slopes;
        for (std::int32_t i = 0; i < c.GetNumberOfPoints(); ++i) slopes.push_back(c.GetNthSlope(i));
        EXPECT_EQ(slopes, k.slopes);
    }
}

TEST_F(CurveTest, CloneCopiesPointsBoundsZAndSlopeState) {
    const auto c = MakeCurve({{0, 1, 2, 3}, {1, 4, 2, 5}}, 7.5);
    const auto copy = c->Clone();
    EXPECT_EQ(copy->GetZValue(), 7.5);
    EXPECT_FALSE(copy->SlopesDirty());
    EXPECT_EQ(copy->GetYMax(), 5.0);
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(copy->GetNthX(i), c->GetNthX(i));
        EXPECT_EQ(copy->GetNthSlope(i), c->GetNthSlope(i));
    }
    Curve target;
    target.AddPoint(9, 9);
    target.Assign(*c);
    EXPECT_EQ(target.GetNumberOfPoints(), 4);
    EXPECT_EQ(target.YAt(1.5), c->YAt(1.5));
}

TEST_F(CurveTest, SubCurveKeepsThePointsAroundTheRange) {
    const auto c = MakeCurve({{0, 1, 2, 3, 4, 5, 6}, {0, 1, 4, 2, 7, 3, 9}}, 3.0);
    const auto part = c->SubCurve(1.5, 4.5);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(PointsOf(*part).x, (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(part->GetZValue(), 3.0);
    EXPECT_EQ(part->GetXMin(), 1.0);
    EXPECT_EQ(part->GetYMax(), 7.0);
    EXPECT_TRUE(part->SlopesDirty());
    // Its end slopes come from its own points, as a fresh curve of them has.
    const auto fresh = MakeCurve(PointsOf(*part));
    EXPECT_EQ(part->SlopeAt(0), fresh->SlopeAt(0));
    EXPECT_NE(part->SlopeAt(0), c->SlopeAt(1));

    EXPECT_NE(c->SubCurve(2, 3), nullptr);
    EXPECT_EQ(c->SubCurve(3, 3), nullptr);
    EXPECT_EQ(c->SubCurve(4, 3), nullptr);
    EXPECT_EQ(c->SubCurve(-1, 3), nullptr);
    EXPECT_EQ(c->SubCurve(1, 7), nullptr);
}

TEST_F(CurveTest, SwapAxesExchangesXAndY) {
    const auto c = MakeCurve({{0, 1, 2, 3, 4}, {1, 3, 5, 7, 9}}, 2.0);  // y = 2x + 1
    const auto s = c->SwapAxes();
    EXPECT_EQ(s->GetZValue(), 2.0);
    EXPECT_EQ(PointsOf(*s).x, (std::vector<double>{1, 3, 5, 7, 9}));
    EXPECT_EQ(s->GetXMin(), 1.0);
    EXPECT_EQ(s->GetXMax(), 9.0);
    EXPECT_EQ(s->GetYMax(), 4.0);
    EXPECT_FALSE(s->SlopesDirty());
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(s->SlopeAt(i), 0.5);
    EXPECT_DOUBLE_EQ(s->YAt(6.0), 2.5);
}

TEST_F(CurveTest, LongestSegmentMidX) {
    struct Case {
        Points p;
        double expected;
    };
    const Case cases[] = {
        {{{0, 1, 5}, {0, 0, 0}}, 3.0},
        {{{0, 1, 2}, {0, 10, 10}}, 0.5},  // steep beats wide
        {{{0, 2, 4}, {0, 0, 0}}, 1.0},    // the first of equals
        {{{3}, {1}}, 3.0},
    };
    for (const Case& k : cases) EXPECT_EQ(MakeCurve(k.p)->LongestSegmentMidX(), k.expected);
}

// A (3 points, a tent) is densified to 5: first at x = 1 on its straight
// lines (y 2), then, with 4 points, at x = 3 on the Akima cubic between
// (2, 4, slope 2) and (4, 0, slope -4), which gives 3.5 there by hand.
TEST_F(CurveTest, IntermediateCurveDensifiesBothCurvesToTheSameCount) {
    const auto a = MakeCurve({{0, 2, 4}, {0, 4, 0}}, 0.0);
    const auto b = MakeCurve({{0, 1, 2, 3, 4}, {10, 10, 10, 10, 10}}, 10.0);
    const Points atA{{0, 1, 2, 3, 4}, {0, 2, 4, 3.5, 0}};
    struct Case {
        double z, fraction;
    };
    for (const Case& k : {Case{0.0, 0.0}, Case{10.0, 1.0}, Case{2.5, 0.25}}) {
        const auto r = a->ConstructIntermediateCurve(*b, k.z, 2);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetZValue(), k.z);
        ASSERT_EQ(r->GetNumberOfPoints(), 5);
        for (std::int32_t i = 0; i < 5; ++i) {
            const auto ui = static_cast<std::size_t>(i);
            EXPECT_NEAR(r->GetNthX(i), atA.x[ui], 1e-12);
            EXPECT_NEAR(r->GetNthY(i), atA.y[ui] + k.fraction * (10.0 - atA.y[ui]), 1e-12)
                << "z " << k.z << " point " << i;
        }
        EXPECT_FALSE(r->SlopesDirty());
        EXPECT_NEAR(r->GetYMin(), k.fraction * 10.0, 1e-12);
    }
    EXPECT_EQ(a->ConstructIntermediateCurve(*b, -0.1, 2), nullptr);
    EXPECT_EQ(a->ConstructIntermediateCurve(*b, 10.1, 2), nullptr);
    EXPECT_EQ(a->ConstructIntermediateCurve(*b, 5.0, 7)->GetNumberOfPoints(), 7);
}

TEST_F(CurveTest, IntermediateCurveWithOnePointCurvePairsEveryPointWithIt) {
    const auto a = MakeCurve({{2}, {2}}, 0.0);
    const auto b = MakeCurve({{0, 4}, {0, 4}}, 1.0);
    const auto r = a->ConstructIntermediateCurve(*b, 0.5, 0);
    ASSERT_EQ(r->GetNumberOfPoints(), 2);
    EXPECT_DOUBLE_EQ(r->GetNthX(0), 1.0);
    EXPECT_DOUBLE_EQ(r->GetNthY(0), 1.0);
    EXPECT_DOUBLE_EQ(r->GetNthX(1), 3.0);
    EXPECT_DOUBLE_EQ(r->GetNthY(1), 3.0);
}

// A: y = x on [0, 4]; B: y = x + 10 on [2, 10]; z a quarter of the way.
// Sample i is a quarter of the way from (i, i) to (2 + 2i, 12 + 2i).
TEST_F(CurveTest, EvenIntermediateCurveSamplesBothCurvesEvenly) {
    const auto a = MakeCurve({{0, 1, 2, 4}, {0, 1, 2, 4}}, 0.0);
    const auto b = MakeCurve({{2, 4, 6, 10}, {12, 14, 16, 20}}, 10.0);
    const auto r = a->ConstructEvenIntermediateCurve(*b, 2.5, 5);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->GetNumberOfPoints(), 5);
    for (std::int32_t i = 0; i < 5; ++i) {
        const double xa = i;
        const double xb = 2 + 2 * i;
        EXPECT_NEAR(r->GetNthX(i), xa + 0.25 * (xb - xa), 1e-12) << i;
        EXPECT_NEAR(r->GetNthY(i), xa + 0.25 * (xb + 10 - xa), 1e-12) << i;
    }
    EXPECT_EQ(r->GetZValue(), 2.5);
    EXPECT_DOUBLE_EQ(r->GetXMax(), 5.5);

    // z beyond B extrapolates.
    const auto beyond = a->ConstructEvenIntermediateCurve(*b, 20.0, 5);
    EXPECT_DOUBLE_EQ(beyond->GetNthX(0), 4.0);
    EXPECT_DOUBLE_EQ(beyond->GetNthY(0), 24.0);
    // Fewer than 2 samples: the paired construction, which refuses z outside.
    EXPECT_EQ(a->ConstructEvenIntermediateCurve(*b, 20.0, 1), nullptr);
    EXPECT_EQ(a->ConstructEvenIntermediateCurve(*b, 5.0, 1)->GetNumberOfPoints(), 4);
}

TEST_F(CurveTest, TangentSlopeOnStraightLines) {
    const auto c = MakeCurve({{0, 1, 3}, {0, 2, 3}});
    EXPECT_DOUBLE_EQ(c->TangentSlopeAt(0.5), 2.0);
    EXPECT_DOUBLE_EQ(c->TangentSlopeAt(1.0), 2.0) << "at a point: the segment arriving there";
    EXPECT_DOUBLE_EQ(c->TangentSlopeAt(0.0), 2.0) << "at the first point: the first segment";
    EXPECT_DOUBLE_EQ(c->TangentSlopeAt(3.0), 0.5);
}

// On y = x^2 (reproduced exactly by the spline on even spacing), the tangent
// at x0 meets x = 0 at -x0^2, so the tangent through (0, -4) touches at (2, 4).
TEST_F(CurveTest, FindsTangentPointThroughAPointOnTheLeftBorder) {
    Points p;
    for (int i = 0; i <= 10; ++i) {
        p.x.push_back(0.5 * i);
        p.y.push_back(0.25 * i * i);
    }
    const auto c = MakeCurve(p);
    const auto [x, y] = c->FindTangentPoint(-4.0);
    EXPECT_NEAR(x, 2.0, 1e-4);
    EXPECT_NEAR(y, 4.0, 4e-4);
    const auto none = c->FindTangentPoint(-100.0);
    EXPECT_EQ(none.first, kUndefinedValue);
    EXPECT_EQ(none.second, kUndefinedValue);
}

TEST_F(CurveTest, SlopeSignChange) {
    EXPECT_TRUE(MakeCurve({{0, 1, 2, 3, 4}, {0, 2, 4, 2, 0}})->HasSlopeSignChange());
    EXPECT_FALSE(MakeCurve({{0, 1, 2, 3, 4}, {0, 1, 3, 6, 10}})->HasSlopeSignChange());
    EXPECT_FALSE(MakeCurve({{0, 1, 2, 3, 4}, {5, 4, 3, 2, 1}})->HasSlopeSignChange());
    // Flat in the middle: zero slopes are never a change.
    EXPECT_FALSE(MakeCurve({{0, 1, 2, 3, 4, 5}, {0, 1, 1, 1, 1, 2}})->HasSlopeSignChange());
}

TEST_F(CurveTest, PointQueries) {
    const auto c = MakeCurve({{0, 1, 2, 3}, {5, 6, 8, 11}});
    EXPECT_EQ(c->YAtPointX(2.00005), 8.0);
    EXPECT_EQ(c->YAtPointX(3.0), 11.0);
    EXPECT_EQ(c->YAtPointX(1.5), kUndefinedValue);
    EXPECT_EQ(c->XAtPointY(6.0), 1.0);
    EXPECT_EQ(c->XAtPointY(7.0), kUndefinedValue);
    EXPECT_EQ(c->IndexOfX(0.99995), 1);
    EXPECT_EQ(c->IndexOfX(4.0), -1);
    EXPECT_EQ(c->IndexOfY(11.0), 3);
    EXPECT_EQ(c->SlopeAtPointX(2.0), c->SlopeAt(2));
    EXPECT_EQ(c->SlopeAtPointY(5.0), c->SlopeAt(0));
    EXPECT_EQ(c->SlopeAtPointX(1.5), kUndefinedValue);

    const auto two = MakeCurve({{0, 2}, {1, 5}});
    EXPECT_DOUBLE_EQ(two->SlopeAtPointX(99.0), 2.0) << "two points: the segment, whatever x";
    const auto three = MakeCurve({{0, 1, 3}, {0, 2, 3}});
    EXPECT_DOUBLE_EQ(three->SlopeAtPointX(0.0), 2.0);
    EXPECT_DOUBLE_EQ(three->SlopeAtPointX(1.0), 2.0);
    EXPECT_DOUBLE_EQ(three->SlopeAtPointX(3.0), 0.5);
    EXPECT_DOUBLE_EQ(three->SlopeAtPointY(3.0), 0.5);
}

TEST_F(CurveTest, LengthAndLinearPairs) {
    const auto c = MakeCurve({{0, 3, 6}, {0, 4, 8}});
    EXPECT_DOUBLE_EQ(c->GetLength(), 10.0);
    const auto [first, second] = c->LinearYPair(1.5, 0, 1, 1, 2);
    EXPECT_DOUBLE_EQ(first, 2.0);
    EXPECT_DOUBLE_EQ(second, 2.0);
    const auto edge = c->LinearYPair(-0.00005, 0, 2, 2, 0);
    EXPECT_DOUBLE_EQ(edge.first, 0.0) << "snapped onto the first point";
}

}  // namespace
}  // namespace chartlib
