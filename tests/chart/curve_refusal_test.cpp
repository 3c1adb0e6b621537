// Curves given what they cannot answer: broken preconditions stop with their
// assertion texts, and degenerate data (duplicate x, equal z, no points, stale
// slopes) gets a defined answer instead of a division by zero or a read past
// the points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "chart_math.h"
#include "common/chart_families.h"
#include "curve.h"

namespace chartlib {
namespace {

using chart_test_support::MakeCurve;

class CurveRefusalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        currentChartLinear = 0;
    }
    void TearDown() override { currentChartLinear = 0; }
};

#ifndef NDEBUG
// A death-test pattern that matches text literally.
std::string Literally(const std::string& text) {
    std::string pattern;
    for (char ch : text) {
        if (std::string("\\^$.|?*+()[]{}").find(ch) != std::string::npos) pattern += '\\';
        pattern += ch;
    }
    return pattern;
}

TEST_F(CurveRefusalTest, BrokenPreconditionsStopWithTheirTexts) {
    const auto c = MakeCurve({0, 1, 2, 3}, {0, 2, 1, 3});
    double x1 = 0;
    double x2 = 0;
    double x3 = 0;
    EXPECT_DEATH(c->SlopeAt(4), Literally("n >= 0 && n < this->slopeArray.size() && "
                                          "\"Index out of range in Curve::SlopeAt\""));
    EXPECT_DEATH(c->SlopeAt(-1), Literally("Index out of range in Curve::SlopeAt"));
    EXPECT_DEATH(c->FindXForY(9.0, &x1, &x2),
                 Literally("bounds.first != -1 && bounds.second != -1"));
    EXPECT_DEATH(c->FindBothXForY(-9.0, &x1, &x2, &x3),
                 Literally("first.first != -1 && first.second != -1"));
    EXPECT_DEATH(c->DivideAndConquerX(0, 3, 1.5, 0.01, true, &x1, MAX_RECURSION_LEVEL),
                 Literally("recursion_level < MAX_RECURSION_LEVEL && "
                           "\"Tried to infinite recurse in Curve::DivideAndConquerX\""));
    const auto upper = MakeCurve({0, 1, 2, 3}, {5, 6, 7, 8}, 1.0);
    EXPECT_DEATH(c->ConstructIntermediateCurve(*upper, std::nan(""), 0),
                 Literally("zPercentage >= 0.0 && zPercentage <= 1.0 && "
                           "\"Weird zPercentage in Curve::ConstructIntermediateCurve\""));
    EXPECT_DEATH(c->GetNthX(4), Literally("i >= 0 && this->numberOfPoints == this->xArray.size()"
                                          " && i < this->xArray.size()"));
    EXPECT_DEATH(c->GetNthY(-1), Literally("i >= 0 && this->numberOfPoints == this->yArray.size()"
                                           " && i < this->yArray.size()"));
}

TEST_F(CurveRefusalTest, UnequalSequencesStopWithTheSizeTexts) {
    Curve c;
    EXPECT_DEATH(c.SetPoints({0, 1}, {0}), Literally("this->xArray.size() == this->yArray.size()"));
    EXPECT_DEATH(c.SetPoints({0, 1}, {0, 1}, {0}),
                 Literally("this->xArray.size() == this->slopeArray.size()"));
}

TEST_F(CurveRefusalTest, SubCurveOfReversedPointsStops) {
    // A swapped falling curve runs backwards in x, so the indices come reversed.
    const auto falling = MakeCurve({1, 2, 3}, {3, 2, 1});
    const auto swapped = falling->SwapAxes();
    EXPECT_DEATH(swapped->SubCurve(1.5, 2.5), Literally("i2 >= i1"));
}
#endif

// Stored bounds wider than the points, as a file may hold them: no point at
// or below x1 gives no section rather than a stop.
TEST_F(CurveRefusalTest, SubCurveBelowThePointsGivesNone) {
    auto wide = MakeCurve({0, 1, 2, 3}, {0, 1, 2, 3});
    wide->SetLimits(-5, 3, 0, 3);
    EXPECT_EQ(wide->SubCurve(-4, 1), nullptr);
    EXPECT_NE(wide->SubCurve(0, 1), nullptr);
}

// Points that share an x: the spline's slopes stay finite, and at the shared
// x itself the curve has a y only where those points agree.
TEST_F(CurveRefusalTest, DuplicateXGivesFiniteSlopesAndNoSingleYOnTheStep) {
    const auto step = MakeCurve({0, 1, 2, 2, 3, 4}, {0, 1, 2, 5, 6, 7});
    for (std::int32_t i = 0; i < step->GetNumberOfPoints(); ++i)
        EXPECT_TRUE(std::isfinite(step->SlopeAt(i))) << i;
    EXPECT_EQ(step->YAt(2.0), kUndefinedValue);
    EXPECT_EQ(step->TangentSlopeAt(2.0), kUndefinedValue);
    EXPECT_TRUE(std::isfinite(step->YAt(1.5)));
    EXPECT_TRUE(std::isfinite(step->YAt(2.5)));
    EXPECT_EQ(step->YAt(1.0), 1.0);

    const auto repeated = MakeCurve({0, 1, 2, 2, 3, 4}, {0, 1, 2, 2, 3, 4});
    EXPECT_EQ(repeated->YAt(2.0), 2.0);

    const auto vertical = MakeCurve({1, 1}, {0, 4});
    EXPECT_EQ(vertical->SlopeAtPointX(1.0), kUndefinedValue);
    const auto threeVertical = MakeCurve({1, 1, 2}, {0, 4, 5});
    EXPECT_EQ(threeVertical->SlopeAtPointX(1.0), kUndefinedValue);
}

// A flat run swapped into a vertical one must not poison its neighbours.
TEST_F(CurveRefusalTest, SwappedFlatRunKeepsSlopesFinite) {
    const auto flat = MakeCurve({0, 1, 2, 3, 4, 5}, {0, 1, 2, 2, 3, 4});
    const auto swapped = flat->SwapAxes();
    EXPECT_FALSE(swapped->SlopesDirty());
    for (std::int32_t i = 0; i < swapped->GetNumberOfPoints(); ++i)
        EXPECT_TRUE(std::isfinite(swapped->GetNthSlope(i))) << i;
    EXPECT_TRUE(std::isfinite(swapped->YAt(2.5)));
}

// Two curves of the same z: the curve at that z is the first one, not a
// division of zero by zero.
TEST_F(CurveRefusalTest, IntermediateCurveBetweenCurvesOfOneZ) {
    const auto a = MakeCurve({0, 1, 2, 3}, {0, 1, 2, 3}, 5.0);
    const auto b = MakeCurve({0, 1, 2, 3}, {6, 7, 8, 9}, 5.0);
    const auto r = a->ConstructIntermediateCurve(*b, 5.0, 0);
    ASSERT_NE(r, nullptr);
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(r->GetNthY(i), a->GetNthY(i));
    const auto even = a->ConstructEvenIntermediateCurve(*b, 5.0, 4);
    ASSERT_NE(even, nullptr);
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(even->GetNthY(i), a->GetNthY(i));
}

TEST_F(CurveRefusalTest, CurveWithoutPoints) {
    const Curve empty;
    const auto other = MakeCurve({0, 1}, {0, 1}, 1.0);
    EXPECT_EQ(empty.YAt(0.0), kUndefinedValue);
    EXPECT_EQ(empty.LinearY(0.0), kUndefinedValue);
    EXPECT_EQ(empty.TangentSlopeAt(0.0), kUndefinedValue);
    EXPECT_EQ(empty.LongestSegmentMidX(), kUndefinedValue);
    EXPECT_EQ(empty.YAtPointX(0.0), kUndefinedValue);
    EXPECT_EQ(empty.SlopeAtPointX(0.0), kUndefinedValue);
    EXPECT_FALSE(empty.HasSlopeSignChange());
    EXPECT_FALSE(empty.HasTwoXForY(0.0));
    EXPECT_EQ(empty.ConstructIntermediateCurve(*other, 0.5, 4), nullptr);
    EXPECT_EQ(empty.ConstructEvenIntermediateCurve(*other, 0.5, 4), nullptr);
    EXPECT_EQ(empty.LinearYPair(0.0, 0, 1, 0, 1).first, kUndefinedValue);
}

// An intermediate curve built while straight lines rule keeps stale (zero)
// slope entries; the slope at its end point is still its Akima slope.
TEST_F(CurveRefusalTest, EndSlopeOfCurveBuiltInLinearModeIsNotStale) {
    const auto a = MakeCurve({0, 1, 2, 3, 4}, {0, 1, 4, 9, 16}, 0.0);
    const auto b = MakeCurve({0, 1, 2, 3, 4}, {0, 1, 4, 9, 16}, 1.0);
    currentChartLinear = 1;
    const auto r = a->ConstructIntermediateCurve(*b, 0.5, 0);
    ASSERT_TRUE(r->SlopesDirty());
    EXPECT_EQ(r->GetNthSlope(4), 0.0);
    // y = x^2 on even spacing: the Akima slope is the derivative, 8 at x = 4.
    EXPECT_DOUBLE_EQ(r->SlopeAtPointX(4.0), 8.0);
    EXPECT_DOUBLE_EQ(r->SlopeAtPointY(16.0), 8.0);
    EXPECT_FALSE(r->HasSlopeSignChange());
}

}  // namespace
}  // namespace chartlib
