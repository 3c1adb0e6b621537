// Densifying a curve by halving its longest segment: the quick path gives
// bit for bit the points of adding them one at a time, over curves of every
// kind it meets (straight-line and Akima curves, clean and stale slopes,
// segments too short to halve, bounds wider than the points, repeated x),
// and a thousand points cost little.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "chart_math.h"
#include "curve.h"

namespace chartlib {
namespace {

// The one-at-a-time path, as the curve's public operations give it.
void HalveOneAtATime(Curve& curve, std::int32_t count) {
    while (curve.GetNumberOfPoints() < count) {
        const double x = curve.LongestSegmentMidX();
        curve.AddPoint(x, curve.YAt(x));
    }
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The same points, bit for bit, with the same slopes and slope state.
::testing::AssertionResult SamePoints(const Curve& quick, const Curve& slow) {
    if (quick.GetNumberOfPoints() != slow.GetNumberOfPoints()) {
        return ::testing::AssertionFailure()
               << quick.GetNumberOfPoints() << " points against " << slow.GetNumberOfPoints();
    }
    for (std::int32_t i = 0; i < quick.GetNumberOfPoints(); ++i) {
        if (!SameBits(quick.GetNthX(i), slow.GetNthX(i)) ||
            !SameBits(quick.GetNthY(i), slow.GetNthY(i)) ||
            !SameBits(quick.GetNthSlope(i), slow.GetNthSlope(i))) {
            return ::testing::AssertionFailure() << "point " << i << " differs";
        }
    }
    if (quick.SlopesDirty() != slow.SlopesDirty()) {
        return ::testing::AssertionFailure() << "slope states differ";
    }
    return ::testing::AssertionSuccess();
}

struct Shape {
    bool tinySteps;    // some segments shorter than the snapping tolerance
    bool repeatedX;    // some points share an x
    bool widerBounds;  // stored bounds beyond the points
    bool cleanSlopes;  // UpdateSlopes before densifying
};

std::unique_ptr<Curve> RandomCurve(std::mt19937& random, std::int32_t points, const Shape& shape) {
    std::uniform_real_distribution<double> step(0.1, 5.0);
    std::normal_distribution<double> value(0.0, 20.0);
    std::bernoulli_distribution rare(0.2);
    std::vector<double> x, y;
    double at = value(random);
    for (std::int32_t i = 0; i < points; ++i) {
        x.push_back(at);
        y.push_back(value(random));
        double next = step(random);
        if (shape.tinySteps && rare(random)) next = 1e-5;
        if (shape.repeatedX && rare(random)) next = 0.0;
        at += next;
    }
    auto curve = std::make_unique<Curve>();
    curve->SetPoints(x, y);
    curve->ComputeLimits();
    if (shape.widerBounds) {
        curve->SetLimits(curve->GetXMin() - 3.0, curve->GetXMax() + 3.0, curve->GetYMin(),
                         curve->GetYMax());
    }
    if (shape.cleanSlopes) curve->UpdateSlopes();
    return curve;
}

class SegmentHalvingTest : public ::testing::Test {
  protected:
    void TearDown() override { currentChartLinear = 0; }
};

TEST_F(SegmentHalvingTest, QuickPathAddsTheSamePointsAsOneAtATime) {
    std::mt19937 random(20261212);
    const Shape shapes[] = {{false, false, false, false}, {true, false, false, false},
                            {false, true, false, false},  {false, false, true, false},
                            {false, false, false, true},  {true, true, true, true}};
    for (const std::int16_t linear : {0, 1}) {
        currentChartLinear = linear;
        for (const Shape& shape : shapes) {
            for (std::int32_t points = 2; points <= 12; ++points) {
                for (const std::int32_t count : {points + 1, points + 7, 4 * points + 3, 80}) {
                    const auto quick = RandomCurve(random, points, shape);
                    const auto slow = quick->Clone();
                    quick->HalveLongestSegmentsTo(count);
                    HalveOneAtATime(*slow, count);
                    ASSERT_TRUE(SamePoints(*quick, *slow)) << count << " from " << points;
                }
            }
        }
    }
}

// Curves whose order of halving turns on how the waiting segments are kept:
// rounds of equally long segments, halved in curve order (lengths exactly
// equal, or equal but for their last bits); a segment twice the others,
// whose halves tie with segments already sorted; a spike and lengths over
// many binades, whose new segments outrank the rest of their round; a gentle
// bend, whose lengths differ in more bits than one radix digit holds.
TEST_F(SegmentHalvingTest, LongRunsAddTheSamePointsAsOneAtATime) {
    struct Shaped {
        const char* name;
        std::vector<double> x;
        std::vector<double> y;
    };
    const double third = 100.0 / 3.0;
    const Shaped shapes[] = {
        {"equal segments", {0, 1, 2, 3}, {1, 3, 5, 7}},
        {"equal but for the last bits",
         {0, third, 2 * third, 100},
         {10, 10 + third, 10 + 2 * third, 110}},
        {"one segment twice the others", {0, 2, 3, 4, 5}, {0, 2, 3, 4, 5}},
        {"a spike", {0, 1, 2, 3, 4}, {0, 0, 25, 0, 0}},
        {"lengths over many binades", {0, 1e-4, 1e-2, 1, 100}, {0, 1e-4, 0, 1, 0}},
        {"a gentle bend", {0, 10, 20, 30, 40}, {0, 0.001, 0.004, 0.009, 0.016}},
    };
    for (const std::int16_t linear : {0, 1}) {
        currentChartLinear = linear;
        for (const Shaped& shape : shapes) {
            for (const std::int32_t count : {40, 300, 1100}) {
                Curve quick;
                quick.SetPoints(shape.x, shape.y);
                quick.ComputeLimits();
                const auto slow = quick.Clone();
                quick.HalveLongestSegmentsTo(count);
                HalveOneAtATime(*slow, count);
                EXPECT_TRUE(SamePoints(quick, *slow))
                    << shape.name << " to " << count << (linear != 0 ? ", straight lines" : "");
            }
        }
    }
}

// A four-point curve brought to the point count of a thousand-point
// neighbour, as an intermediate curve between the two does: once took a
// quarter of a second per Z search; now far below a millisecond each.
TEST_F(SegmentHalvingTest, ThousandPointsAreQuick) {
    std::mt19937 random(7);
    const auto curve = RandomCurve(random, 4, {false, false, false, false});
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 20; ++round) {
        curve->Clone()->HalveLongestSegmentsTo(1000);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    EXPECT_LT(spent.count(), 1.0);  // generous: sanitizer builds run many times slower
}

}  // namespace
}  // namespace chartlib
