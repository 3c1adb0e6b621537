// Curve families: the curve at z, y for (x, z), x for (y, z), corner
// extension, one-point families, curve extremes and every message text.
// The families are built so that every answer is known in closed form:
// quadratics sampled on evenly spaced x, which the Akima slopes and the
// intermediate-curve construction reproduce exactly, and straight lines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

// An answer that does not exist holds exactly this number. The tests compare it with EXPECT_EQ,
// without a tolerance, so it has to be the same double that the solver stores.
constexpr double kUndefined = -9999.99;

// Rising in x and in z: y = 0.01 x^2 + x + z.
double Quad(double x, double z) {
    return x * (0.01 * x + 1.0) + z;
}
// x of Quad for y and z, by the quadratic formula.
double QuadInverse(double y, double z) {
    // The root with the plus sign, which is the one on the rising side. For y = 10 and z = 5 it
    // gives (sqrt(1.2) - 1) / 0.02, about 4.772. The root is real while y - z is at least -25.
    return (std::sqrt(1.0 + 0.04 * (y - z)) - 1.0) / 0.02;
}
// A hump with its top at x = 10: y = 10 + z - (x - 10)^2 / 10.
double Hump(double x, double z) {
    // At x = 0 and x = 20 the value is z, at the top it is 10 + z. The curve for z = 5 therefore
    // runs from 5 to 15, the range quoted in the refusal texts for y further down.
    return 10.0 + z - (x - 10.0) * (x - 10.0) / 10.0;
}

std::vector<double> EvenX(double from, double to, double step) {
    std::vector<double> xs;
    // The slack of 1e-9 keeps the last point when the summed steps land a rounding error past the
    // end. From 0 to 20 in steps of 2 this gives 11 points. The step must be positive, or the loop
    // does not end.
    for (double x = from; x <= to + 1e-9; x += step) xs.push_back(x);
    return xs;
}

std::unique_ptr<Curve> MakeCurve(double z, const std::vector<double>& xs,
                                 const std::function<double(double)>& f) {
    return chart_test_support::SampledCurve(f, xs, z);
}

// Curves of Quad at the given z values (in that order) on x = 0, 2, ..., 20.
std::unique_ptr<XYZ> QuadFamily(const std::vector<double>& zs) {
    auto family = std::make_unique<XYZ>();
    for (double z : zs) {
        family->AddCurve(MakeCurve(z, EvenX(0, 20, 2), [z](double x) { return Quad(x, z); }));
    }
    // The y limits fit the family exactly: Quad(0, 0) is 0 and Quad(20, 20) is 4 + 20 + 20 = 44.
    // The z limits are fixed at 0 to 20 whatever z values are passed, so callers hand in curves
    // that span that range.
    family->SetLimits(0, 20, 0, 44, 0, 20);
    return family;
}

std::unique_ptr<XYZ> HumpFamily() {
    auto family = std::make_unique<XYZ>();
    for (double z : {0.0, 10.0}) {
        family->AddCurve(MakeCurve(z, EvenX(0, 20, 2), [z](double x) { return Hump(x, z); }));
    }
    // The limits are the family's true extremes: the lower curve starts at 0 and the upper one
    // peaks at Hump(10, 10) = 20.
    family->SetLimits(0, 20, 0, 20, 0, 10);
    return family;
}

// Test texts, distinct per axis so a text that names the wrong axis shows.
struct Texts {
    std::string xName = "Weight", xUnits = "lb", yName = "Distance", yUnits = "ft", zName = "Temp",
                zUnits = "degC";
};
const Texts kT;

// The expected texts contain decimals such as 21.5, so the stream is tied to the classic locale,
// whatever the process locale is.
std::ostringstream ClassicStream() {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    return out;
}

// The members are public because the table of refusals runs its cases through lambdas taking an
// XYZTest&. A test body is a class derived from this one and could not reach protected members
// through such a reference.
class XYZTest : public ::testing::Test {
  public:
    // The switch between splines and straight lines is a global shared by all families. Resetting
    // it here keeps a test that set it to 1, and then stopped at a failed ASSERT, from changing
    // the answers of the next test.
    void SetUp() override { currentChartLinear = 0; }

    // Solves with a new stream each time, so that msg holds the text of this call alone. The
    // answers land in y and yLimit.
    ChartStatus Y(XYZ& f, double x, double z) {
        msg = ClassicStream();
        return f.SolveForY(x, z, &y, &yLimit, kT.xName, kT.xUnits, kT.yName, kT.yUnits, kT.zName,
                           kT.zUnits, msg);
    }
    // The counterpart of Y for the inverse question: the answers go to x1, x2 and xLimit, and msg
    // is again started afresh.
    ChartStatus X(const XYZ& f, double yIn, double z) {
        msg = ClassicStream();
        return f.SolveForX(yIn, z, &x1, &x2, &xLimit, kT.xName, kT.xUnits, kT.yName, kT.yUnits,
                           kT.zName, kT.zUnits, msg);
    }

    std::ostringstream msg;
    double y = 0, yLimit = 0, x1 = 0, x2 = 0, xLimit = 0;
};

// ---- The curve at z ----

TEST_F(XYZTest, CurveAtZBetweenCurvesFollowsClosedFormInBothZOrders) {
    // Descending z must work as well as ascending, since the pair of curves around z has to be
    // found in both orders.
    for (const auto& zs : {std::vector<double>{0, 10, 20}, std::vector<double>{20, 10, 0}}) {
        auto family = QuadFamily(zs);
        // The values 0, 10 and 20 hit stored curves, while 3 and 13.7 need a curve built between
        // two of them. Quad is linear in z, so a linear blend of the neighbours is exact: z = 13.7
        // lies 0.37 of the way from 10 to 20.
        for (double z : {0.0, 3.0, 10.0, 13.7, 20.0}) {
            const auto c = family->GetCurveAt(z);
            ASSERT_NE(c, nullptr) << z;
            for (double x : {0.0, 1.0, 7.3, 19.9}) {
                EXPECT_NEAR(c->YAt(x), Quad(x, z), 1e-9) << "z " << z << " x " << x;
            }
        }
    }
}

TEST_F(XYZTest, CurveAtZMatchesStoredCurvesInOrderOneZeroTwo) {
    // Three curves told apart by their slope; curves 0 and 2 share z = 5.
    const auto line = [](double z, double k) {
        // The height does not depend on z here, so the slope read back at some x tells which
        // stored curve was used.
        return MakeCurve(z, EvenX(0, 6, 2), [k](double x) { return k * x; });
    };
    // Curves 0 and 1 share z = 0: curve 1 is found first.
    XYZ first;
    first.AddCurve(line(0, 1));
    first.AddCurve(line(0, 2));
    first.AddCurve(line(5, 3));
    first.SetLimits(0, 6, 0, 18, 0, 5);
    // The height 4 at x = 2 means slope 2, which is curve 1. Curve 0 would give 2.
    EXPECT_DOUBLE_EQ(first.GetCurveAt(0)->YAt(2), 4.0);
    // Curves 0 and 2 share z = 5: curve 0 is found before curve 2.
    XYZ family;
    family.AddCurve(line(5, 1));
    family.AddCurve(line(0, 2));
    family.AddCurve(line(5, 3));
    family.SetLimits(0, 6, 0, 18, 0, 5);
    struct Case {
        double z;
        double slope;
    };
    // The last two z values lie 0.00009 from a stored curve, within the default tolerance of
    // 0.0001, and so get that curve itself instead of a blend. Slope 1 for z near 5 shows that
    // curve 0 wins over curve 2.
    for (const Case& c : {Case{5, 1}, Case{4.99991, 1}, Case{0.00009, 2}}) {
        const auto curve = family.GetCurveAt(c.z);
        ASSERT_NE(curve, nullptr) << c.z;
        EXPECT_DOUBLE_EQ(curve->YAt(2), 2 * c.slope) << c.z;
    }
    // The second form's tolerance decides whether z is a stored curve's.
    EXPECT_DOUBLE_EQ(family.GetCurveAt(4.9, 0.2)->GetZValue(), 5.0);
    // Here 4.9 is 0.1 away from the stored z = 5, more than the tolerance of 0.01, so a curve is
    // built and carries the z asked for. With 0.2 the stored curve comes back, with its own z.
    EXPECT_DOUBLE_EQ(family.GetCurveAt(4.9, 0.01)->GetZValue(), 4.9);
}

TEST_F(XYZTest, CurveAtZBetweenTwoPointCurvesHasTwoPointsWhateverTheSwitches) {
    XYZ family;
    for (double z : {0.0, 10.0}) {
        family.AddCurve(MakeCurve(z, {0, 10}, [z](double x) { return x + z; }), true);
    }
    family.SetLimits(0, 10, 0, 20, 0, 10);
    // Both switches that could change the point count are on, the pair limit and seven even
    // points. Two curves of two points each must still give two points.
    family.SetEvenIntermediate(true, 7);
    const auto c = family.GetCurveAt(4);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetNumberOfPoints(), 2);
    EXPECT_NEAR(c->YAt(5), 9.0, 1e-12);
}

TEST_F(XYZTest, PairLimitedCurvesAreCutToTheSharedXRange) {
    struct Case {
        bool pairLimited;
        int points;
        double xMin, xMax;
    };
    // Unlimited, points pair by index: x 0..10 with x 2..12 gives x 1..11.
    for (const Case& k : {Case{true, 5, 2, 10}, Case{false, 6, 1, 11}}) {
        // The flag that matters for a pair is set on its first curve; the second is added without
        // it.
        XYZ family;
        family.AddCurve(MakeCurve(0, EvenX(0, 10, 2), [](double x) { return Quad(x, 0); }),
                        k.pairLimited);
        family.AddCurve(MakeCurve(10, EvenX(2, 12, 2), [](double x) { return Quad(x, 10); }));
        family.SetLimits(0, 12, 0, 40, 0, 10);
        const auto c = family.GetCurveAt(5);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetNumberOfPoints(), k.points);
        EXPECT_DOUBLE_EQ(c->GetXMin(), k.xMin);
        EXPECT_DOUBLE_EQ(c->GetXMax(), k.xMax);
        // Pairing points by index does not reproduce Quad, so the height is checked for the
        // limited pair alone. Without the limit, the first points (0, 0) and (2, 12.04) average to
        // (1, 6.02), while Quad(1, 5) is 6.01.
        if (k.pairLimited) {
            EXPECT_NEAR(c->YAt(5), Quad(5, 5), 1e-9);
        }
    }
}

TEST_F(XYZTest, PairLimitedCurvesSharingNoXRangeHaveNoCurveBetween) {
    XYZ family;
    family.AddCurve(MakeCurve(0, EvenX(0, 6, 2), [](double x) { return x; }), true);
    family.AddCurve(MakeCurve(10, EvenX(8, 14, 2), [](double x) { return x; }));
    family.SetLimits(0, 14, 0, 14, 0, 10);
    // The curves cover x = 0 to 6 and x = 8 to 14. Cutting both to a common range leaves nothing
    // to build from, so the result is null although z = 5 lies inside the family's range.
    EXPECT_EQ(family.GetCurveAt(5), nullptr);
    // A null curve is reported by SolveForY with the code for z above the maximum, even where z
    // itself is in range.
    EXPECT_EQ(Y(family, 7, 5), ChartStatus::kZAboveMax);
}

TEST_F(XYZTest, EvenIntermediateCurveSamplesEvenlySpacedX) {
    auto family = QuadFamily({0, 10, 20});
    family->SetEvenIntermediate(true, 5);
    const auto c = family->GetCurveAt(7);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->GetNumberOfPoints(), 5);
    for (int i = 0; i < 5; ++i) {
        // Five points across x = 0 to 20 include both ends, so the spacing is 20 / 4 = 5. None of
        // the odd multiples of 5 is on the stored grid of step 2, so those heights have to be
        // interpolated.
        EXPECT_NEAR(c->GetNthX(i), 5.0 * i, 1e-12);
        EXPECT_NEAR(c->GetNthY(i), Quad(5.0 * i, 7), 1e-9);
    }
}

TEST_F(XYZTest, NoCurveOutsideExactZRangeOrWithoutBracketingPair) {
    auto family = QuadFamily({0, 10, 20});
    // This z is within 0.0001 of the curve at z = 0 and is refused all the same: the range check
    // comes without a tolerance and outranks the match with a stored curve.
    EXPECT_EQ(family->GetCurveAt(-0.00005), nullptr);
    EXPECT_EQ(family->GetCurveAt(20.00001), nullptr);
    // z range wider than the curves: no pair brackets -3, which must not crash.
    family->SetLimits(0, 20, 0, 44, -5, 20);
    EXPECT_EQ(family->GetCurveAt(-3), nullptr);
    XYZ empty;
    empty.SetLimits(0, 1, 0, 1, 0, 1);
    EXPECT_EQ(empty.GetCurveAt(0.5), nullptr);
    XYZ one;
    one.AddCurve(MakeCurve(3, EvenX(0, 6, 2), [](double x) { return x; }));
    // The limits reach past the single curve on both sides, so that the range check lets both z
    // values through. Then 3.00009 matches the stored curve, and 3.5 fails because there is no
    // second curve to form a pair.
    one.SetLimits(0, 6, 0, 6, 2, 4);
    EXPECT_NE(one.GetCurveAt(3.00009), nullptr);
    EXPECT_EQ(one.GetCurveAt(3.5), nullptr);
}

TEST_F(XYZTest, CurveMinMaxesGiveLimitsOfCurveAtZ) {
    auto family = QuadFamily({0, 10, 20});
    double a, b, c, d;
    EXPECT_EQ(family->GetCurveMinMaxes(5, &a, &b, &c, &d), ChartStatus::kSuccess);
    EXPECT_DOUBLE_EQ(a, 0);
    EXPECT_DOUBLE_EQ(b, 20);
    // Quad rises with x, so the lowest and highest y of the curve are found at its two ends.
    EXPECT_NEAR(c, Quad(0, 5), 1e-12);
    EXPECT_NEAR(d, Quad(20, 5), 1e-12);
    struct Case {
        double z;
        ChartStatus code;
    };
    // A z more than 0.0001 outside gets a range code. At -0.00005 the tolerant check passes, but
    // the exact check in GetCurveAt yields no curve, hence kNoAnswer. SolveForY reports the same
    // situation as kZAboveMax.
    for (const Case& k :
         {Case{-0.00011, ChartStatus::kZBelowMin}, Case{20.00011, ChartStatus::kZAboveMax},
          Case{-0.00005, ChartStatus::kNoAnswer}}) {
        EXPECT_EQ(family->GetCurveMinMaxes(k.z, &a, &b, &c, &d), k.code) << k.z;
        // After each refusal all four outputs are set to the undefined value, so limits from the
        // successful call above cannot linger.
        EXPECT_EQ(a, kUndefined);
        EXPECT_EQ(b, kUndefined);
        EXPECT_EQ(c, kUndefined);
        EXPECT_EQ(d, kUndefined);
    }
}

TEST_F(XYZTest, AccessorsReportCurvesAndRanges) {
    XYZ empty;
    // A family without curves reports -1 here, not 0.
    EXPECT_EQ(empty.GetMaxNumberOfPoints(), -1);
    EXPECT_EQ(empty.GetId(), -1);
    XYZ family;
    family.AddCurve(MakeCurve(0, EvenX(0, 6, 2), [](double x) { return x; }), true);
    family.AddCurve(MakeCurve(1, EvenX(0, 10, 2), [](double x) { return x; }));
    family.SetLimits(0, 10, 0, 10, 0, 1);
    EXPECT_EQ(family.GetNumberOfCurves(), 2);
    // The curves have 4 and 6 points; the larger count is reported.
    EXPECT_EQ(family.GetMaxNumberOfPoints(), 6);
    EXPECT_TRUE(family.IsPairLimited(0));
    EXPECT_FALSE(family.IsPairLimited(1));
    EXPECT_DOUBLE_EQ(family.GetNthCurve(1).GetZValue(), 1);
    // The range checks for x and y include both limits but allow no tolerance, unlike the z
    // snapping tested below.
    EXPECT_TRUE(family.InXRange(0));
    EXPECT_TRUE(family.InXRange(10));
    EXPECT_FALSE(family.InXRange(10.00001));
    EXPECT_FALSE(family.InYRange(-0.00001));
    struct Snap {
        double in, out;
    };
    // Values up to 0.0001 from a limit move onto it, from outside as well as from inside: 0.00009
    // becomes 0. A value 0.0002 away is returned unchanged, even though it lies outside the range.
    for (const Snap& s : {Snap{-0.0001, 0}, Snap{0.00009, 0}, Snap{0.5, 0.5}, Snap{1.0001, 1},
                          Snap{1.0002, 1.0002}}) {
        EXPECT_DOUBLE_EQ(family.SnapToZRange(s.in), s.out) << s.in;
    }
    family.Clear();
    EXPECT_EQ(family.GetNumberOfCurves(), 0);
}

// ---- Y for (x, z) ----

TEST_F(XYZTest, SolveForYFollowsClosedForm) {
    auto family = QuadFamily({0, 10, 20});
    struct Case {
        double x, z;
    };
    for (const Case& k :
         {Case{3, 5}, Case{7.5, 13.7}, Case{0, 0}, Case{20, 20}, Case{11, 10}, Case{20.00005, 7}}) {
        EXPECT_EQ(Y(*family, k.x, k.z), ChartStatus::kSuccess) << k.x << " " << k.z;
        // The last case asks for x = 20.00005, just past the end of the curve. It is accepted
        // within the tolerance and answered with the height at x = 20, hence the fmin.
        EXPECT_NEAR(y, Quad(std::fmin(k.x, 20), k.z), 1e-9);
        EXPECT_EQ(yLimit, kUndefined);
        EXPECT_EQ(msg.str(), "");
    }
}

TEST_F(XYZTest, SolveForYReusesItsCurveOnlyForTheSameZ) {
    auto family = QuadFamily({0, 10, 20});
    // The sequence repeats a z, changes it and then returns to the first. A kept curve that was
    // not replaced on a change would give the answer for the wrong z, off by 10.
    for (double z : {5.0, 5.0, 15.0, 5.0}) {
        EXPECT_EQ(Y(*family, 9, z), ChartStatus::kSuccess);
        EXPECT_NEAR(y, Quad(9, z), 1e-9) << z;
    }
}

// Curves on different x grids, so that the curve between them depends on how
// each is evaluated between its points.
std::unique_ptr<XYZ> MixedGridFamily() {
    auto family = std::make_unique<XYZ>();
    family->AddCurve(MakeCurve(0, EvenX(0, 20, 2), [](double x) { return Hump(x, 0); }));
    family->AddCurve(MakeCurve(10, EvenX(0, 20, 5), [](double x) { return Hump(x, 10); }));
    // The y limits are far wider than the curves, so neither way of evaluating can run into a
    // limit check.
    family->SetLimits(0, 20, -100, 100, 0, 10);
    return family;
}

TEST_F(XYZTest, CurveMadeWithStraightLinesIsNotReusedForSplines) {
    // This family has never been solved with straight lines, so its answer serves as the reference
    // for the one that has.
    auto fresh = MixedGridFamily();
    currentChartLinear = 0;
    ASSERT_EQ(Y(*fresh, 3, 5), ChartStatus::kSuccess);
    const double spline_answer = y;

    auto reused = MixedGridFamily();
    currentChartLinear = 1;
    ASSERT_EQ(Y(*reused, 3, 5), ChartStatus::kSuccess);
    // Confirms that the two modes differ at this point. If they agreed, the comparison at the end
    // would pass even with a stale curve.
    EXPECT_NE(y, spline_answer);
    currentChartLinear = 0;
    ASSERT_EQ(Y(*reused, 3, 5), ChartStatus::kSuccess);
    // Exact equality is meant: once the curve is rebuilt, the same arithmetic runs on the same
    // data as in the fresh family.
    EXPECT_EQ(y, spline_answer);
}

TEST_F(XYZTest, CalculatedYBeyondFamilyLimitsIsReportedUnlessSwitchedOff) {
    struct Case {
        double x, z;
        bool disableMin, disableMax;
        ChartStatus code;
        double limit;
    };
    // With y limited to 10 to 30, the three points give Quad(20, 20) = 44, Quad(0, 0) = 0 and
    // Quad(10, 15) = 26. Each over-limit point is tried with its check on and with it off. The
    // limit that was crossed is returned in yLimit.
    const Case cases[] = {
        {20, 20, false, false, ChartStatus::kYAboveMax, 30},
        {20, 20, false, true, ChartStatus::kSuccess, kUndefined},
        {0, 0, false, false, ChartStatus::kYBelowMin, 10},
        {0, 0, true, false, ChartStatus::kSuccess, kUndefined},
        {10, 15, false, false, ChartStatus::kSuccess, kUndefined},
    };
    for (const Case& k : cases) {
        auto family = QuadFamily({0, 10, 20});
        family->SetLimits(0, 20, 10, 30, 0, 20);
        family->SetDisableMinYOutputChecks(k.disableMin);
        family->SetDisableMaxYOutputChecks(k.disableMax);
        EXPECT_EQ(Y(*family, k.x, k.z), k.code) << k.x;
        EXPECT_NEAR(y, Quad(k.x, k.z), 1e-9);  // kept even when refused
        EXPECT_EQ(yLimit, k.limit);
    }
}

TEST_F(XYZTest, SolveForYRefusesZAndXOutsideTheFamily) {
    auto family = QuadFamily({0, 10, 20});
    struct Case {
        double x, z;
        ChartStatus code;
    };
    for (const Case& k :
         {Case{5, -0.00011, ChartStatus::kZBelowMin}, Case{5, 20.00011, ChartStatus::kZAboveMax},
          Case{5, -0.00005, ChartStatus::kZAboveMax},  // passes the check, no curve
          Case{-0.00011, 5, ChartStatus::kXBelowMin}, Case{20.00011, 5, ChartStatus::kXAboveMax}}) {
        EXPECT_EQ(Y(*family, k.x, k.z), k.code) << k.x << " " << k.z;
        // A refused input leaves no answer, in contrast to a calculated y beyond the chart limits,
        // which is kept.
        EXPECT_EQ(y, kUndefined);
        EXPECT_EQ(yLimit, kUndefined);
    }
    // The second form applies its own tolerance to the z check.
    double answer, limit;
    std::ostringstream scratch;
    // The wider tolerance lets z = -0.001 pass the check, but the curve lookup still insists on
    // the exact range and finds nothing.
    EXPECT_EQ(family->SolveForY(5, -0.001, 0.01, &answer, &limit, "", "", "", "", "", "", scratch),
              ChartStatus::kZAboveMax);
    EXPECT_EQ(family->SolveForY(5, 0.001, 0.01, &answer, &limit, "", "", "", "", "", "", scratch),
              ChartStatus::kSuccess);
    EXPECT_NEAR(answer, Quad(5, 0), 1e-9);  // snapped onto the curve at z = 0
}

// ---- Corner extension ----

// Straight lines over x = 4 .. 10 in a family spanning x 0 .. 20.
double Rising(double x) {
    return 2 * x + 1;
}  // 9 .. 21
double Falling(double x) {
    return 40 - 2 * x;
}  // 32 .. 20
double Level(double) {
    return 5;
}

// Builds one curve whose x range stops short of the family's on both sides: the gaps from 0 to 4
// and from 10 to 20 are where a corner can extend it. With all four corners on, the slope at the
// end alone decides which one applies. Querying z = 5 hits the stored curve.
std::unique_ptr<XYZ> CornerFamily(double (*line)(double), double yMin, double yMax) {
    auto family = std::make_unique<XYZ>();
    family->AddCurve(MakeCurve(5, EvenX(4, 10, 2), line));
    family->SetLimits(0, 20, yMin, yMax, 5, 5);
    for (Corner c :
         {Corner::kLowerLeft, Corner::kUpperLeft, Corner::kUpperRight, Corner::kLowerRight}) {
        family->SetCornerExtension(c, true);
    }
    return family;
}

TEST_F(XYZTest, SolveForYExtendsEndTangentTowardsCorner) {
    struct Case {
        double (*line)(double);
        double x, yMin, yMax;
        ChartStatus code;
        double limit;
        const char* text;
    };
    // The y limits come in pairs, one that the continued line stays within and one that it
    // crosses. Falling at x = 1 gives 38: below 50 there is no limit to report, above 35 the limit
    // 35 is returned. The query at -0.00009 is outside the family but still within the 0.0001
    // tolerance.
    const Case cases[] = {
        {Falling, 1, 0, 50, ChartStatus::kCornerUpperLeft, kUndefined,
         "Corner extended upper left."},
        {Falling, 1, 0, 35, ChartStatus::kCornerUpperLeft, 35, "Corner extended upper left."},
        {Rising, 1, 0, 50, ChartStatus::kCornerLowerLeft, kUndefined,
         "Corner extended lower left."},
        {Rising, 1, 5, 50, ChartStatus::kCornerLowerLeft, 5, "Corner extended lower left."},
        {Rising, -0.00009, 0, 50, ChartStatus::kCornerLowerLeft, kUndefined,
         "Corner extended lower left."},
        {Rising, 15, 0, 50, ChartStatus::kCornerUpperRight, kUndefined,
         "Corner extended upper right."},
        {Rising, 15, 0, 25, ChartStatus::kCornerUpperRight, 25, "Corner extended upper right."},
        {Falling, 15, 0, 50, ChartStatus::kCornerLowerRight, kUndefined,
         "Corner extended lower right."},
        {Falling, 15, 15, 50, ChartStatus::kCornerLowerRight, 15, "Corner extended lower right."},
        // A level end counts as rising: towards the lower left and the upper right.
        {Level, 1, 0, 50, ChartStatus::kCornerLowerLeft, kUndefined, "Corner extended lower left."},
        {Level, 15, 0, 50, ChartStatus::kCornerUpperRight, kUndefined,
         "Corner extended upper right."},
    };
    for (const Case& k : cases) {
        auto family = CornerFamily(k.line, k.yMin, k.yMax);
        EXPECT_EQ(Y(*family, k.x, 5), k.code) << k.x;
        EXPECT_NEAR(y, k.line(k.x), 1e-12);  // the continued line, not clipped
        EXPECT_EQ(yLimit, k.limit);
        EXPECT_EQ(msg.str(), k.text);
    }
}

TEST_F(XYZTest, SolveForYDoesNotExtendWhereACornerDoesNotApply) {
    struct Case {
        const char* why;
        double (*line)(double);
        double x, yMax;
        Corner onlyCorner;
        ChartStatus code;
    };
    // The first row shows that the tolerance excludes its own end: -0.0001 is refused where
    // -0.00009 was extended. In the border row the left end of Falling, at y = 32, is within the
    // tolerance of the limit 32.00005, so there is no corner left to fill.
    const Case cases[] = {
        {"at the family's x limit", Rising, -0.0001, 50, Corner::kLowerLeft,
         ChartStatus::kXBelowMin},
        {"beyond the family's x limit", Rising, 20.0002, 50, Corner::kUpperRight,
         ChartStatus::kXAboveMax},
        {"only right corners on", Rising, 1, 50, Corner::kUpperRight, ChartStatus::kXBelowMin},
        {"slope leaves the other way", Rising, 1, 50, Corner::kUpperLeft, ChartStatus::kXBelowMin},
        {"curve ends on the border", Falling, 1, 32.00005, Corner::kUpperLeft,
         ChartStatus::kXBelowMin},
        {"slope leaves the other way", Falling, 15, 50, Corner::kUpperRight,
         ChartStatus::kXAboveMax},
    };
    for (const Case& k : cases) {
        auto family = CornerFamily(k.line, 0, k.yMax);
        for (Corner c :
             {Corner::kLowerLeft, Corner::kUpperLeft, Corner::kUpperRight, Corner::kLowerRight}) {
            // One corner is left on at a time, so an extension into the wrong corner would show up
            // as a different code.
            family->SetCornerExtension(c, c == k.onlyCorner);
        }
        EXPECT_EQ(Y(*family, k.x, 5), k.code) << k.why;
        EXPECT_EQ(y, kUndefined) << k.why;
    }
}

TEST_F(XYZTest, CornerZRangeDecidesWhichCurvesMayExtend) {
    struct Case {
        double minZ, maxZ;
        bool extends;
    };
    // The curve lies at z = 5; a range of two near-zero ends admits every curve.
    const Case cases[] = {{0, 0, true},  {1e-8, -5e-8, true}, {5, 9, true},       {1, 5, true},
                          {6, 9, false}, {0, 2e-7, false},    {5.00001, 9, false}};
    for (const Case& k : cases) {
        auto family = CornerFamily(Falling, 0, 50);
        family->SetCornerZRange(Corner::kUpperLeft, k.minZ, k.maxZ);
        family->SetCornerZRange(Corner::kUpperRight, k.minZ, k.maxZ);
        EXPECT_EQ(Y(*family, 1, 5),
                  k.extends ? ChartStatus::kCornerUpperLeft : ChartStatus::kXBelowMin)
            << k.minZ << " " << k.maxZ;
        // The same range must govern the inverse solve. The curve tops out at 32, so y = 36 needs
        // the extension; without it the refusal concerns y instead of x.
        EXPECT_EQ(X(*family, 36, 5),
                  k.extends ? ChartStatus::kCornerUpperLeft : ChartStatus::kYAboveMax)
            << k.minZ << " " << k.maxZ;
    }
}

TEST_F(XYZTest, SolveForXExtendsEndTangentTowardsCorner) {
    struct Case {
        double (*line)(double);
        double y;
        ChartStatus code;
        double x, limit;
        const char* text;
    };
    // The expected x comes from inverting the line: Falling gives (40 - y) / 2, so y = 44 leads to
    // x = -2. That is past the family's minimum, so the limit 0 is reported while x1 keeps the
    // unclipped -2. Rising at y = 49 does the same on the right, with 24 against 20.
    const Case cases[] = {
        {Falling, 36, ChartStatus::kCornerUpperLeft, 2, kUndefined, "Corner extended upper left."},
        {Falling, 44, ChartStatus::kCornerUpperLeft, -2, 0, "Corner extended upper left."},
        {Rising, 25, ChartStatus::kCornerUpperRight, 12, kUndefined,
         "Corner extended upper right."},
        {Rising, 49, ChartStatus::kCornerUpperRight, 24, 20, "Corner extended upper right."},
        {Rising, 5, ChartStatus::kCornerLowerLeft, 2, kUndefined, "Corner extended lower left."},
        {Rising, 0.5, ChartStatus::kCornerLowerLeft, -0.25, 0, "Corner extended lower left."},
        {Falling, 16, ChartStatus::kCornerLowerRight, 12, kUndefined,
         "Corner extended lower right."},
    };
    for (const Case& k : cases) {
        auto family = CornerFamily(k.line, 0, 50);
        EXPECT_EQ(X(*family, k.y, 5), k.code) << k.y;
        EXPECT_NEAR(x1, k.x, 1e-12) << k.y;
        EXPECT_EQ(x2, kUndefined);
        EXPECT_EQ(xLimit, k.limit) << k.y;
        EXPECT_EQ(msg.str(), k.text);
    }
}

TEST_F(XYZTest, SolveForXDoesNotExtendWhereACornerDoesNotApply) {
    struct Case {
        const char* why;
        double (*line)(double);
        double y, xMax;
        ChartStatus code;
    };
    // At y = 25 Rising would have to continue to the right, but its end at x = 10 is within the
    // tolerance of the limit 10.00005 and already on the border. A level end has slope zero, so
    // its tangent meets no other y and there is no x to solve for.
    const Case cases[] = {
        {"above the family's y limit", Rising, 50.5, 20, ChartStatus::kYAboveMax},
        {"curve ends on the border", Rising, 25, 10.00005, ChartStatus::kYAboveMax},
        {"level end never reaches y", Level, 6, 20, ChartStatus::kYAboveMax},
        {"level end never reaches y", Level, 4, 20, ChartStatus::kYBelowMin},
    };
    for (const Case& k : cases) {
        auto family = CornerFamily(k.line, 0, 50);
        // Replaces the x limit of 20 from CornerFamily, because one row needs the border right at
        // the end of the curve.
        family->SetLimits(0, k.xMax, 0, 50, 5, 5);
        EXPECT_EQ(X(*family, k.y, 5), k.code) << k.why;
        EXPECT_EQ(x1, kUndefined) << k.why;
        EXPECT_EQ(xLimit, kUndefined) << k.why;
    }
}

// ---- X for (y, z) ----

TEST_F(XYZTest, SolveForXFollowsClosedForm) {
    auto family = QuadFamily({0, 10, 20});
    struct Case {
        double y, z;
    };
    for (const Case& k : {Case{10, 5}, Case{25.3, 12.2}, Case{44, 20}, Case{0, 0}, Case{3, 0.5}}) {
        EXPECT_EQ(X(*family, k.y, k.z), ChartStatus::kSuccess) << k.y;
        // The search stops within two thousandths of the bracketing segment's rise.
        EXPECT_NEAR(x1, QuadInverse(k.y, k.z), 0.006) << k.y;
        // The steepest segment, x = 18 to 20, rises 2.76, and two thousandths of that is 0.00552,
        // just under the 0.006 allowed. The slope of Quad is at least 1, so the error in x is no
        // larger than the error in y.
        EXPECT_NEAR(Quad(x1, k.z), k.y, 0.006) << k.y;
        EXPECT_EQ(x2, kUndefined);
        EXPECT_EQ(xLimit, kUndefined);
    }
}

TEST_F(XYZTest, SolveForXOnAHumpGivesBothAnswers) {
    auto family = HumpFamily();
    struct Case {
        double y, z;
    };
    for (const Case& k : {Case{5, 0}, Case{12.5, 5}, Case{14.9, 5}, Case{19, 10}}) {
        // Solving Hump for x gives 10 plus or minus this half width. For y = 14.9 and z = 5 it is
        // 1, so the answers lie near 9 and 11.
        const double half = std::sqrt(10.0 * (10.0 + k.z - k.y));
        EXPECT_EQ(X(*family, k.y, k.z), ChartStatus::kTwoAnswers) << k.y;
        // The steepest segment of the hump rises 3.6, and two thousandths of that is 0.0072, which
        // fits in 0.008. The bounds on x are wider because the curve flattens towards its top: at
        // distance 1 the slope is 0.2, so 0.008 in y is already 0.04 in x.
        EXPECT_NEAR(Hump(x1, k.z), k.y, 0.008) << k.y;
        EXPECT_NEAR(Hump(x2, k.z), k.y, 0.008) << k.y;
        EXPECT_NEAR(x1, 10 - half, 0.1) << k.y;
        EXPECT_NEAR(x2, 10 + half, 0.1) << k.y;
        EXPECT_EQ(xLimit, kUndefined);
    }
}

// One curve whose end points lie inside its stored x range: 10 - (x - 8)^2 / 10
// on x = 0 .. 20, reaching y = 3.6 exactly at the points x = 0 and x = 16.
std::unique_ptr<XYZ> SkewedHump(double storedXMin, double storedXMax) {
    auto curve =
        MakeCurve(0, EvenX(0, 20, 2), [](double x) { return 10 - (x - 8) * (x - 8) / 10; });
    // Changes the stored x range but none of the points. The search through the points can then
    // find an answer that the curve's own limits exclude.
    curve->SetLimits(storedXMin, storedXMax, curve->GetYMin(), curve->GetYMax());
    auto family = std::make_unique<XYZ>();
    family->AddCurve(std::move(curve));
    family->SetLimits(-5, 25, -5, 10, 0, 0);
    return family;
}

TEST_F(XYZTest, TwoAnswersOutsideTheCurveAreLimitedToItsEnds) {
    // Written as the same arithmetic that produced the samples at x = 0 and x = 16, so the target
    // equals those heights bit for bit and the answers are the points themselves.
    const double y36 = 10 - 64.0 / 10;
    struct Case {
        double storedXMin, storedXMax;
        ChartStatus code;
        double limit;
        const char* text;
    };
    const Case cases[] = {
        {1, 20, ChartStatus::kXBelowMin, 1,
         "Calculated Weight value of 0 lb exceeds chart limits.\n"
         "Value will be coerced to the chart minimum of -5 lb.\n"},
        {0, 15, ChartStatus::kXAboveMax, 15,
         "Calculated Weight value of 16 lb exceeds chart limits.\n"
         "Value will be coerced to the chart maximum of 25 lb.\n"},
        {0, 20, ChartStatus::kTwoAnswers, kUndefined, ""},
    };
    for (const Case& k : cases) {
        auto family = SkewedHump(k.storedXMin, k.storedXMax);
        EXPECT_EQ(X(*family, y36, 0), k.code);
        // Both answers are kept even when one of them is out of range; the code and xLimit tell
        // which end was passed.
        EXPECT_DOUBLE_EQ(x1, 0);
        EXPECT_DOUBLE_EQ(x2, 16);
        EXPECT_EQ(xLimit, k.limit);
        EXPECT_EQ(msg.str(), k.text);
    }
}

// ---- One-point curves ----

std::unique_ptr<XYZ> PointFamily(const std::vector<double>& zs) {
    auto family = std::make_unique<XYZ>();
    for (double z : zs) {
        auto curve = std::make_unique<Curve>();
        // The points lie on straight lines over z: x = 1 + z / 5 and y = 10 + 2 z. Interpolating
        // between them therefore has a known result, for example (2, 20) at z = 5.
        curve->SetPoints({1 + z / 5}, {10 + 2 * z});
        curve->SetZValue(z);
        curve->ComputeLimits();
        family->AddCurve(std::move(curve));
    }
    // The minimum z of -1 lies below the first curve at 0, which leaves room for an input that
    // passes the range check without being covered by a point. The list must not be empty, since
    // its last element sets the maximum.
    family->SetLimits(0, 10, 0, 100, -1, zs.back());
    return family;
}

TEST_F(XYZTest, SinglePointEvaluateInterpolatesPointsOverZ) {
    // Three curves give straight lines, four give Akima slopes; both reproduce lines.
    for (const auto& zs : {std::vector<double>{0, 10, 20}, std::vector<double>{0, 10, 20, 30}}) {
        auto family = PointFamily(zs);
        for (double input : {0.0, 5.0, 17.3, 20.0}) {
            double x = 0, yOut = 0;
            std::ostringstream out;
            EXPECT_EQ(family->SinglePointEvaluate(input, &x, &yOut, "Temp", "degC", out),
                      ChartStatus::kSuccess);
            EXPECT_NEAR(x, 1 + input / 5, 1e-12) << input;
            EXPECT_NEAR(yOut, 10 + 2 * input, 1e-12) << input;
        }
        // Inside the family's z range but outside the points' span: undefined answers.
        double x = 0, yOut = 0;
        std::ostringstream out;
        EXPECT_EQ(family->SinglePointEvaluate(-0.5, &x, &yOut, "Temp", "degC", out),
                  ChartStatus::kSuccess);
        // The status is still success here, so a caller has to look at the values to see that
        // there is no answer.
        EXPECT_EQ(x, kUndefined);
        EXPECT_EQ(yOut, kUndefined);
    }
}

// ---- Message texts ----

TEST_F(XYZTest, EveryRefusalWritesItsText) {
    struct Case {
        const char* name;
        // Each case receives the fixture and solves through it, so that the loop below can read
        // the text from msg whichever solver was called.
        std::function<ChartStatus(XYZTest&)> run;
        ChartStatus code;
        std::string text;
    };
    // Narrows the y limits to 10 to 30, so that the calculated values 44 and 0 trigger the two
    // chart limit texts. The family is a temporary in each case; it lives until the solve has
    // returned, which is long enough.
    const auto quad = [] {
        auto f = QuadFamily({0, 10, 20});
        f->SetLimits(0, 20, 10, 30, 0, 20);
        return f;
    };
    const auto twoAnswers = [](XYZTest& t, const XYZ& f, double yIn, double z) {
        // This call bypasses the X helper, so it has to start a new stream itself; otherwise the
        // text of the previous case would still be in front.
        t.msg = ClassicStream();
        return f.SolveForXTwoAnswers(yIn, z, &t.x1, &t.x2, &t.xLimit, kT.xName, kT.xUnits, kT.yName,
                                     kT.yUnits, kT.zName, kT.zUnits, t.msg);
    };
    const auto single = [](XYZTest& t, double input) {
        t.msg = ClassicStream();
        auto f = PointFamily({0, 10, 20});
        // Raises the minimum z from -1 to 0, since -0.25 would otherwise be accepted. The
        // fixture's x1 and x2 merely serve as places for the point's x and y.
        f->SetLimits(0, 10, 0, 100, 0, 20);
        return f->SinglePointEvaluate(input, &t.x1, &t.x2, kT.zName, kT.zUnits, t.msg);
    };
    // Numbers appear with the stream's default six significant digits: 20.00008 is written as
    // 20.0001, 1234567 as 1.23457e+06 and -0.00005 as -5e-05. The double spaces and the line break
    // inside the chart limit texts are part of what is compared.
    const Case cases[] = {
        {"z below (y)", [&](XYZTest& t) { return t.Y(*quad(), 5, -1); }, ChartStatus::kZBelowMin,
         "Minimum Temp value of 0 degC  not met with input Temp of -1 degC.\n"
         "Use a Temp value between 0 degC and 20 degC.\n"},
        {"z above (y)", [&](XYZTest& t) { return t.Y(*quad(), 5, 21.5); }, ChartStatus::kZAboveMax,
         "Maximum Temp value of 20 degC  exceeded with input Temp of 21.5 degC.\n"
         "Use a Temp value between 0 degC and 20 degC.\n"},
        {"no curve (y)", [&](XYZTest& t) { return t.Y(*quad(), 5, -0.00005); },
         ChartStatus::kZAboveMax,
         "Temp value of -5e-05 degC out of range.\nUse a value between 0 degC and 20 degC.\n"},
        {"x left of curve", [&](XYZTest& t) { return t.Y(*quad(), -1, 10); },
         ChartStatus::kXBelowMin,
         "Minimum Weight value of 0 lb for Temp value of 10 degC  not met with input Weight of "
         "-1 lb.\nUse a value between 0 lb and 20 lb.\n"},
        {"x right of curve", [&](XYZTest& t) { return t.Y(*quad(), 21, 10); },
         ChartStatus::kXAboveMax,
         "Maximum Weight value of 20 lb for Temp value of 10 degC  exceeded with input Weight of "
         "21 lb.\nUse a value between 0 lb and 20 lb.\n"},
        {"y above chart", [&](XYZTest& t) { return t.Y(*quad(), 20, 20); }, ChartStatus::kYAboveMax,
         "Calculated Distance value of 44 ft exceeds chart limits of \n30 ft.\n"},
        {"y below chart", [&](XYZTest& t) { return t.Y(*quad(), 0, 0); }, ChartStatus::kYBelowMin,
         "Calculated Distance value of 0 ft exceeds chart limits of \n10 ft.\n"},
        {"z below (x)", [&](XYZTest& t) { return t.X(*quad(), 15, -1); }, ChartStatus::kZBelowMin,
         "Temp value of -1 degC does not meet the minimum value of 0 degC.\n"
         "Valid values are within 0 degC and 20 degC.\n"},
        {"z above (x)", [&](XYZTest& t) { return t.X(*quad(), 15, 21); }, ChartStatus::kZAboveMax,
         "Temp value of 21 degC exceeds the maximum value of 20 degC.\n"
         "Valid values are within 0 degC and 20 degC.\n"},
        {"no curve (x)", [&](XYZTest& t) { return t.X(*quad(), 15, 20.00008); },
         ChartStatus::kZAboveMax,
         "Temp value of 20.0001 degC out of range.\nUse a value between 0 degC and 20 degC.\n"},
        {"y below curve", [&](XYZTest& t) { return t.X(*HumpFamily(), 2, 5); },
         ChartStatus::kYBelowMin,
         "Distance value of 2 ft does not meet the minimum Distance value for a Temp of 5 degC.\n"
         "Valid values are between 5 ft and 15 ft.\n"},
        {"y above curve", [&](XYZTest& t) { return t.X(*HumpFamily(), 16, 5); },
         ChartStatus::kYAboveMax,
         "Distance value of 16 ft exceeds the maximum Distance value for a Temp of 5 degC.\n"
         "Valid values are between 5 ft and 15 ft.\n"},
        {"two answers: z below", [&](XYZTest& t) { return twoAnswers(t, *HumpFamily(), 12, -1); },
         ChartStatus::kZBelowMin,
         "Minimum Temp value of 0 degC  not met with input Temp of -1 degC.\n"
         "Use a Temp value between 0 degC and 10 degC.\n"},
        {"two answers: z above", [&](XYZTest& t) { return twoAnswers(t, *HumpFamily(), 12, 11); },
         ChartStatus::kZAboveMax,
         "Maximum Temp value of 10 degC  exceeded with input Temp of 11 degC.\n"
         "Use a Temp value between 0 degC and 10 degC.\n"},
        {"two answers: no curve",
         [&](XYZTest& t) { return twoAnswers(t, *HumpFamily(), 12, 10.00008); },
         ChartStatus::kZAboveMax,
         "Temp value of 10.0001 degC out of range.\nUse a value between 0 degC and 10 degC.\n"},
        {"two answers: y below", [&](XYZTest& t) { return twoAnswers(t, *HumpFamily(), 2, 5); },
         ChartStatus::kYBelowMin,
         "Distance value of 2 ft does not meet the minimum Distance value for a Temp of 5 degC.\n"
         "Valid values are between 5 ft and 15 ft.\n"},
        {"two answers: y above", [&](XYZTest& t) { return twoAnswers(t, *HumpFamily(), 16, 5); },
         ChartStatus::kYAboveMax,
         "Distance value of 16 ft exceeds the maximum Distance value for a Temp of 5 degC.\n"
         "Valid values are between 5 ft and 15 ft.\n"},
        {"single point: below", [&](XYZTest& t) { return single(t, -0.25); },
         ChartStatus::kZBelowMin,
         "Temp value of -0.25 degC does not meet the minimum value of 0 degC.\n"
         "Valid values are within 0 degC and 20 degC.\n"},
        {"single point: above", [&](XYZTest& t) { return single(t, 1234567); },
         ChartStatus::kZAboveMax,
         "Temp value of 1.23457e+06 degC exceeds the maximum value of 20 degC.\n"
         "Valid values are within 0 degC and 20 degC.\n"},
    };
    for (const Case& k : cases) {
        x1 = x2 = xLimit = y = yLimit = 0;
        EXPECT_EQ(k.run(*this), k.code) << k.name;
        EXPECT_EQ(msg.str(), k.text) << k.name;
    }
}

TEST_F(XYZTest, SinglePointFamilyWithoutCurvesAnswersUndefined) {
    XYZ family;
    family.SetLimits(0, 1, 0, 1, 0, 1);
    double x = 0, yOut = 0;
    std::ostringstream out;
    // Without curves the range check still passes, and the call succeeds with undefined answers
    // instead of failing.
    EXPECT_EQ(family.SinglePointEvaluate(0.5, &x, &yOut, "Z", "N/D", out), ChartStatus::kSuccess);
    EXPECT_EQ(x, kUndefined);
    EXPECT_EQ(yOut, kUndefined);
}

TEST_F(XYZTest, SinglePointRefusalLeavesAnswersAlone) {
    auto family = PointFamily({0, 10, 20});
    double x = 1.5, yOut = 2.5;
    std::ostringstream out;
    EXPECT_EQ(family->SinglePointEvaluate(20.00011, &x, &yOut, "Z", "N/D", out),
              ChartStatus::kZAboveMax);
    // The values set beforehand must survive the refusal. This differs from SolveForY, which
    // overwrites its outputs with the undefined value when it refuses an input.
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(yOut, 2.5);
}

// A locale that writes decimal commas and groups thousands.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits. Under this locale 1234.5 would
    // be written as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(XYZTest, NumbersInTextsIgnoreTheProcessLocale) {
    // The global locale affects the whole process, so the old one is saved here and put back right
    // after the solve, before anything is compared or printed. The locale object owns the new
    // facet and deletes it.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    auto family = QuadFamily({0, 10, 20});
    // A maximum of 1234.5 has both a thousands group and a decimal, so either kind of foreign
    // punctuation would show in the text.
    family->SetLimits(0, 20, 0, 44, 0, 1234.5);
    std::ostringstream out;  // takes the process locale
    double answer, limit;
    const ChartStatus code =
        family->SolveForY(5, -1.5, &answer, &limit, "Z", "N/D", "Y", "N/D", "Z", "N/D", out);
    std::locale::global(previous);
    EXPECT_EQ(code, ChartStatus::kZBelowMin);
    EXPECT_EQ(out.str(),
              "Minimum Z value of 0 N/D  not met with input Z of -1.5 N/D.\n"
              "Use a Z value between 0 N/D and 1234.5 N/D.\n");
}

}  // namespace
}  // namespace chartlib
