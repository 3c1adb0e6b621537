// Intermediate curves built only around one x: for every x a forward solve
// may ask about, the few points give bit for bit what the whole curve gives
// (its x limits and y at x inside them; the y, point y and point slope at
// the end x lies beyond), over pairs of every kind (equal and unequal point
// counts, curves of 1 to 4 points, even sampling, straight lines and Akima,
// repeated x and pairs too narrow to blend in x), at x on, near and between
// the points and around both ends. A Z search on a long curve beside a short
// one then costs a few points per trial, not the whole curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chart_math.h"
#include "common/chart_families.h"
#include "curve.h"
#include "intermediate_curve.h"
#include "xyz.h"

namespace chartlib {
namespace {

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Shape {
    bool repeatedX = false;    // some points share an x
    bool widerBounds = false;  // stored bounds beyond the points
};

std::unique_ptr<Curve> RandomCurve(std::mt19937& random, std::int32_t points, double z,
                                   double start, const Shape& shape) {
    std::uniform_real_distribution<double> step(0.1, 5.0);
    std::normal_distribution<double> value(0.0, 20.0);
    std::bernoulli_distribution rare(0.15);
    std::vector<double> x, y;
    double at = start;
    for (std::int32_t i = 0; i < points; ++i) {
        x.push_back(at);
        y.push_back(value(random));
        at += shape.repeatedX && rare(random) ? 0.0 : step(random);
    }
    auto curve = chart_test_support::CurveThrough(x, y, z);
    if (shape.widerBounds) {
        curve->SetLimits(curve->GetXMin() - 1.0, curve->GetXMax() + 1.0, curve->GetYMin(),
                         curve->GetYMax());
    }
    return curve;
}

// x values worth asking about on a curve: every point, one ulp either side,
// between neighbours, and around both ends in and beyond the snapping tolerance.
std::vector<double> Probes(const Curve& c) {
    std::vector<double> xs;
    const double inf = std::numeric_limits<double>::infinity();
    for (std::int32_t i = 0; i < c.GetNumberOfPoints(); ++i) {
        const double x = c.GetNthX(i);
        xs.insert(xs.end(), {x, std::nextafter(x, -inf), std::nextafter(x, inf)});
        if (i + 1 < c.GetNumberOfPoints()) {
            const double next = c.GetNthX(i + 1);
            xs.insert(xs.end(), {x + (next - x) * 0.37, x + (next - x) / 2.0});
        }
    }
    for (const double end : {c.GetXMin(), c.GetXMax()}) {
        for (const double d : {1e-6, 5e-5, 1e-4, 1.5e-4, 0.01, 3.0}) {
            xs.insert(xs.end(), {end - d, end + d});
        }
    }
    return xs;
}

// What a family's forward solve reads of its curve at x (see XYZ::SolveForY).
void ExpectAnswersAlike(const Curve& whole, const Curve& local, double x,
                        const std::string& where) {
    SCOPED_TRACE(where + " x=" + std::to_string(x));
    ASSERT_TRUE(SameBits(whole.GetXMin(), local.GetXMin()));
    ASSERT_TRUE(SameBits(whole.GetXMax(), local.GetXMax()));
    ASSERT_TRUE(SameBits(whole.GetZValue(), local.GetZValue()));
    // Its y limits are those of its own points.
    std::vector<double> ys;
    for (std::int32_t i = 0; i < local.GetNumberOfPoints(); ++i) ys.push_back(local.GetNthY(i));
    const auto [yLow, yHigh] = std::minmax_element(ys.begin(), ys.end());
    ASSERT_TRUE(SameBits(*yLow, local.GetYMin()));
    ASSERT_TRUE(SameBits(*yHigh, local.GetYMax()));
    if (x >= whole.GetXMin() - kChartTolerance && x <= whole.GetXMax() + kChartTolerance) {
        ASSERT_TRUE(SameBits(whole.YAt(x), local.YAt(x))) << whole.YAt(x) << " " << local.YAt(x);
        return;
    }
    const double end = x < whole.GetXMin() ? whole.GetXMin() : whole.GetXMax();
    ASSERT_TRUE(SameBits(whole.YAt(end), local.YAt(end)))
        << whole.YAt(end) << " " << local.YAt(end) << " " << whole.GetNumberOfPoints() << " "
        << local.GetNumberOfPoints() << " " << end;
    ASSERT_TRUE(SameBits(whole.SlopeAtPointX(end), local.SlopeAtPointX(end)));
    ASSERT_TRUE(SameBits(whole.YAtPointX(end), local.YAtPointX(end)));
}

struct PairCase {
    std::int32_t pointsA;
    std::int32_t pointsB;
    std::int32_t evenPoints;  // 0: paired by halving the longest segments
    Shape shape;
};

class IntermediateCurveTest : public ::testing::Test {
  protected:
    void TearDown() override { currentChartLinear = 0; }

    // Whole and local curves at many z between the pair, compared at every probe.
    static void CompareOnPair(const Curve& a, const Curve& b, const PairCase& pc,
                              const std::string& where) {
        const std::int32_t wanted = std::max(a.GetNumberOfPoints(), b.GetNumberOfPoints());
        const auto basis = pc.evenPoints > 0 ? a.EvenIntermediateBasisWith(b, pc.evenPoints)
                                             : a.IntermediateBasisWith(b, wanted);
        ASSERT_NE(basis, nullptr);
        Curve local;  // reused, as a family reuses it
        const double zA = a.GetZValue();
        const double zB = b.GetZValue();
        for (const double f : {0.0, 1e-9, 0.25, 0.5, 0.731, 1.0 - 1e-9, 1.0}) {
            const double z = f == 1.0 ? zB : zA + (zB - zA) * f;
            const auto whole = pc.evenPoints > 0 ? a.ConstructEvenIntermediateCurve(b, z, pc.evenPoints)
                                                 : a.ConstructIntermediateCurve(b, z, wanted);
            ASSERT_NE(whole, nullptr);
            for (const double x : Probes(*whole)) {
                basis->Around(z, x, local);
                ExpectAnswersAlike(*whole, local, x, where + " z=" + std::to_string(z));
                if (HasFatalFailure()) return;
            }
        }
    }
};

TEST_F(IntermediateCurveTest, AroundAnXAnswersAsTheWholeCurve) {
    const PairCase cases[] = {
        {12, 12, 0, {}},      {30, 30, 0, {}},     {4, 40, 0, {}},        {40, 4, 0, {}},
        {1, 25, 0, {}},       {25, 1, 0, {}},      {2, 30, 0, {}},        {3, 17, 0, {}},
        {2, 2, 0, {}},        {3, 3, 0, {}},       {4, 4, 0, {}},         {9, 11, 0, {}},
        {20, 7, 0, {true}},   {15, 15, 0, {true}}, {20, 6, 0, {false, true}},
        {12, 20, 37, {}},     {5, 8, 9, {}},       {30, 4, 120, {}},      {1, 10, 50, {}},
        {10, 10, 2, {}},      {6, 9, 1, {}},       {14, 14, 25, {false, true}},
    };
    std::mt19937 random(20261212);
    std::uniform_real_distribution<double> offset(-3.0, 3.0);
    for (const std::int16_t linear : {std::int16_t{0}, std::int16_t{1}}) {
        currentChartLinear = linear;
        for (const PairCase& pc : cases) {
            const auto a = RandomCurve(random, pc.pointsA, 2.0, offset(random), pc.shape);
            const auto b = RandomCurve(random, pc.pointsB, 7.5, offset(random), pc.shape);
            CompareOnPair(*a, *b, pc,
                          "linear=" + std::to_string(linear) + " A=" + std::to_string(pc.pointsA) +
                              " B=" + std::to_string(pc.pointsB) +
                              " even=" + std::to_string(pc.evenPoints));
            if (HasFatalFailure()) return;
        }
    }
}

// Points of the two curves within the vertical-segment width of each other in
// x keep A's x whatever z is, so the blended x may fall out of order: the
// answers stay those of the whole curve.
TEST_F(IntermediateCurveTest, PairsThatMayFallOutOfOrderStillAnswerAsTheWholeCurve) {
    std::vector<double> x, yA, yB, xB;
    for (int i = 0; i < 30; ++i) {
        x.push_back(i * 1.0);
        yA.push_back(std::sin(i * 0.4) * 10.0);
        yB.push_back(std::cos(i * 0.3) * 10.0 + 5.0);
        // Every third point of B sits within 1e-5 of A's, so keeps A's x,
        // while B's point before it lies beyond that x.
        const double shift = i % 3 == 0 ? 0.3 : (i % 3 == 1 ? 1.0 + 5e-6 : 8e-6);
        xB.push_back(i * 1.0 + shift);
    }
    const auto a = chart_test_support::CurveThrough(x, yA, 0.0);
    const auto b = chart_test_support::CurveThrough(xB, yB, 1.0);
    CompareOnPair(*a, *b, {30, 30, 0, {}}, "narrow pairs");
}

// A family of a long straight line beside a short one: y = x + z exactly.
std::unique_ptr<XYZ> LongBesideShort(std::int32_t longPoints) {
    auto family = std::make_unique<XYZ>();
    for (const auto& curve : {std::pair{0.0, longPoints}, std::pair{10.0, 4}}) {
        const double z = curve.first;
        std::vector<double> xs;
        for (std::int32_t i = 0; i < curve.second; ++i) {
            xs.push_back(100.0 * i / (curve.second - 1));
        }
        family->AddCurve(chart_test_support::SampledCurve([z](double x) { return x + z; }, xs, z));
    }
    family->SetLimits(0, 100, -10, 120, 0, 10);
    return family;
}

TEST_F(IntermediateCurveTest, ZSearchOnALongCurveBuildsOnlyAFewPointsPerTrial) {
    constexpr std::int32_t kLong = 10000;
    const auto family = LongBesideShort(kLong);
    double z1 = 0, z2 = 0, zLimit = 0;
    std::ostringstream msg;
    ASSERT_EQ(family->SolveForZ(37.1, 37.1 + 6.25, &z1, &z2, &zLimit, "", "", "", "", msg),
              ChartStatus::kSuccess);
    EXPECT_NEAR(z1, 6.25, 2e-4);
    // An unreachable target runs all four passes (up to 400 trials).
    ASSERT_EQ(family->SolveForZ(37.1, 119.0, &z1, &z2, &zLimit, "", "", "", "", msg),
              ChartStatus::kNoAnswer);
    ASSERT_EQ(family->SolveForZY(37.1, 119.0, 1e-6, &z1, &z2, &zLimit, "", "", "", "", msg),
              ChartStatus::kNoAnswer);
    // A whole intermediate curve per trial would place kLong points each time.
    EXPECT_LT(family->IntermediatePointsPlaced(), kLong);
}

}  // namespace
}  // namespace chartlib
