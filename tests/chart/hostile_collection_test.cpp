// Collections and calls made to break the chart library, each through the C
// interface as a caller meets them: the library refuses what it cannot
// evaluate (at open, or with a failure code and its text) and never stops
// the process or spends long on one answer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "chartkit/collection_writer.h"
#include "chartlib.h"
#include "charts/sample_charts.h"
#include "common/temp_path.h"
#include "xyz.h"

namespace {

namespace sc = sample_charts;

constexpr double kUndefined = -9999.99;
constexpr CHT_status kCannotOpen = -1;
constexpr CHT_status kNoAnswer = -208;

// A collection written to a file of its own and opened as the current
// library; closed and removed at the end.
class OpenedCollection {
  public:
    explicit OpenedCollection(const chartkit::Collection& collection) {
        chartkit::write_collection(collection, path_, 'P');
        status_ = CHT_OpenChartLibrary(path_.c_str(), &id_);
    }
    ~OpenedCollection() {
        if (status_ == 0) CHT_CloseChartLibrary(id_);
        std::remove(path_.c_str());
    }
    OpenedCollection(const OpenedCollection&) = delete;
    OpenedCollection& operator=(const OpenedCollection&) = delete;
    CHT_status status() const { return status_; }

  private:
    std::string path_ = test_support::unique_temp_path("hostile_collection", ".col");
    ChartLibraryId id_ = -1;
    CHT_status status_ = kCannotOpen;
};

chartkit::Family& FamilyOf(chartkit::Collection& collection, std::int32_t id) {
    for (chartkit::Family& family : collection.families) {
        if (family.id == id) return family;
    }
    ADD_FAILURE() << "no family " << id;
    return collection.families.front();
}

// A failure code and the text the caller's buffer received.
struct Refusal {
    CHT_status status;
    std::string text;
};

// ---- Even intermediate samples: a count that sizes the work ----

TEST(HostileCollection, EvenSampleCountBeyondTheBoundIsRefusedAtOpen) {
    chartkit::Collection collection = sc::sample_collection();
    FamilyOf(collection, sc::kEvenIntermediate).evenIntermediatePoints = 32767;
    const OpenedCollection opened(collection);
    EXPECT_EQ(opened.status(), kCannotOpen);
}

TEST(HostileCollection, EvenSampleCountAtTheBoundStillAnswers) {
    chartkit::Collection collection = sc::sample_collection();
    FamilyOf(collection, sc::kEvenIntermediate).evenIntermediatePoints =
        chartlib::kMaxEvenIntermediatePoints;
    const OpenedCollection opened(collection);
    ASSERT_EQ(opened.status(), 0);
    // Y = 2 x + z between the family's two straight lines.
    double z1 = 0, z2 = 0, zLimit = 0, y = 0, yLimit = 0;
    char buff[256] = "";
    std::int16_t length = sizeof buff;
    EXPECT_EQ(CHT_XYZEvaluateY(sc::kEvenIntermediate, 3.0, 4.0, &y, &yLimit, "", "", "", "", "", "",
                               buff, &length),
              0);
    EXPECT_NEAR(y, 10.0, 1e-9);
    length = sizeof buff;
    EXPECT_EQ(CHT_XYZEvaluateZY(sc::kEvenIntermediate, 3.0, 10.0, 0.001, &z1, &z2, &zLimit, "", "",
                                "", "", buff, &length),
              0);
    EXPECT_NEAR(z1, 4.0, 0.01);
}

// ---- Single-point evaluation of families that are not single points ----

TEST(HostileCollection, SinglePointEvaluationOfAnOrdinaryFamilyIsRefused) {
    const OpenedCollection opened(sc::sample_collection());
    ASSERT_EQ(opened.status(), 0);
    const std::string notSinglePoints =
        "Found a curve with more than one point in XYZ::SinglePointEvaluate";
    const struct {
        const char* what;
        std::function<CHT_status(double*, double*, char*, std::int16_t*)> call;
        std::string text;
    } cases[] = {
        {"family",
         [](double* x, double* y, char* b, std::int16_t* n) {
             return CHT_XYZSinglePointEvaluate(sc::kQuadratic, 10.0, x, y, "", "", b, n);
         },
         notSinglePoints},
        {"chart over it",
         [](double* x, double* y, char* b, std::int16_t* n) {
             return CHT_ChartSinglePointEvaluate(sc::kQuadratic, 10.0, x, y, b, n);
         },
         notSinglePoints},
        {"chart of two panels",
         [](double* x, double* y, char* b, std::int16_t* n) {
             return CHT_ChartSinglePointEvaluate(sc::kTwoPanels, 10.0, x, y, b, n);
         },
         "Bad Single Point Chart!"},
    };
    for (const auto& c : cases) {
        double x = 1.0, y = 1.0;
        char buff[256] = "untouched";
        std::int16_t length = sizeof buff;
        EXPECT_EQ(c.call(&x, &y, buff, &length), kNoAnswer) << c.what;
        EXPECT_EQ(buff, c.text) << c.what;
        EXPECT_EQ(x, kUndefined) << c.what;
        EXPECT_EQ(y, kUndefined) << c.what;
    }
    // The family of one-point curves still answers: x = 100 + 2 z, y = 50 - 0.5 z.
    double x = 0, y = 0;
    char buff[256] = "";
    std::int16_t length = sizeof buff;
    EXPECT_EQ(CHT_ChartSinglePointEvaluate(sc::kSinglePoints, 10.0, &x, &y, buff, &length), 0);
    EXPECT_NEAR(x, 120.0, 1e-9);
    EXPECT_NEAR(y, 45.0, 1e-9);
}

// ---- Curves that break what evaluation relies on ----

// The quadratic family's second curve, damaged one way.
struct CurveDamage {
    const char* what;
    std::function<void(chartkit::Curve&)> damage;
};

TEST(HostileCollection, CurvesBreakingTheirInvariantsAreRefusedAtOpen) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CurveDamage damages[] = {
        {"points out of x order", [](chartkit::Curve& c) { std::swap(c.points[3], c.points[4]); }},
        {"no points", [](chartkit::Curve& c) { c.points.clear(); }},
        {"x beyond the stored maximum",
         [](chartkit::Curve& c) {
             c.bounds = chartkit::CurveBounds{0.0, 19.0, 0.0, 50.0};
         }},
        {"y below the stored minimum",
         [](chartkit::Curve& c) {
             c.bounds = chartkit::CurveBounds{0.0, 20.0, 15.0, 50.0};
         }},
        {"a y that is not a number", [nan](chartkit::Curve& c) { c.points[2].y = nan; }},
        {"an infinite x",
         [](chartkit::Curve& c) { c.points.back().x = std::numeric_limits<double>::infinity(); }},
    };
    for (const CurveDamage& d : damages) {
        chartkit::Collection collection = sc::sample_collection();
        chartkit::Curve& curve = FamilyOf(collection, sc::kQuadratic).curves[1];
        d.damage(curve);
        const OpenedCollection opened(collection);
        EXPECT_EQ(opened.status(), kCannotOpen) << d.what;
    }
}

// Stored bounds wider than the points are accepted: evaluation between the
// bounds and the points is refused with a code, never stopped.
TEST(HostileCollection, BoundsWiderThanThePointsAreRefusedPerEvaluation) {
    chartkit::Collection collection = sc::sample_collection();
    // y = 0.01 x^2 + x + z on x 0 to 20; the z = 10 curve claims x from -5 and y to 80.
    FamilyOf(collection, sc::kQuadratic).curves[1].bounds =
        chartkit::CurveBounds{-5.0, 20.0, 10.0, 80.0};
    // The pair-limited pair shares x 2 to 10; the first curve claims x from -3.
    chartkit::Family& paired = FamilyOf(collection, sc::kPairLimited);
    paired.curves[1].bounds = chartkit::CurveBounds{-3.0, 12.0, 14.0, 34.0};
    const OpenedCollection opened(collection);
    ASSERT_EQ(opened.status(), 0);

    char buff[512] = "";
    std::int16_t length = sizeof buff;
    double x1 = 0, x2 = 0, xLimit = 0;
    // y = 70 lies inside the claimed bounds but above every point (40 at x = 20).
    EXPECT_EQ(CHT_XYZEvaluateX(sc::kQuadratic, 70.0, 10.0, &x1, &x2, &xLimit, "", "", "", "", "",
                               "", buff, &length),
              -201);
    EXPECT_EQ(x1, kUndefined);
    EXPECT_NE(std::string(buff), "");
    // Inside the points it answers as before: X(y, z) = 50 (sqrt(1 + 0.04 (y - z)) - 1).
    length = sizeof buff;
    EXPECT_EQ(CHT_XYZEvaluateX(sc::kQuadratic, 25.0, 10.0, &x1, &x2, &xLimit, "", "", "", "", "",
                               "", buff, &length),
              0);
    EXPECT_NEAR(x1, 50.0 * (std::sqrt(1.0 + 0.04 * 15.0) - 1.0), 0.01);

    // Between the pair-limited curves the shared range starts below the
    // points of the wider curve: no curve there, refused as no curve at z.
    double y = 0, yLimit = 0;
    length = sizeof buff;
    EXPECT_EQ(CHT_XYZEvaluateY(sc::kPairLimited, 5.0, 5.0, &y, &yLimit, "", "", "", "", "", "",
                               buff, &length),
              -205);
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    EXPECT_EQ(CHT_GetXYZCurveMinMaxes(sc::kPairLimited, 5.0, &xMin, &xMax, &yMin, &yMax),
              kNoAnswer);
}

}  // namespace
