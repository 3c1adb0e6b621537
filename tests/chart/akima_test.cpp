// Akima spline evaluation of curves, checked against GSL's Akima interpolation
// on random curves and against slopes and cubics worked out by hand.
#include <gsl/gsl_errno.h>
#include <gsl/gsl_interp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "akima_spline.h"
#include "chart_math.h"
#include "common/chart_families.h"
#include "curve.h"

namespace chartlib {
namespace {

struct Points {
    std::vector<double> x;
    std::vector<double> y;
};

// A curve filled point by point and completed as a family would complete it.
std::unique_ptr<Curve> MakeCurve(const Points& p) {
    return chart_test_support::MakeCurve(p.x, p.y);
}

// Cubic Hermite through (x0, y0) and (x1, y1) with end slopes t0 and t1, in
// the basis-function form (independent of the curve's power form).
double Hermite(double x0, double y0, double t0, double x1, double y1, double t1, double x) {
    const double h = x1 - x0;
    const double t = (x - x0) / h;
    const double h00 = 2 * t * t * t - 3 * t * t + 1;
    const double h10 = t * t * t - 2 * t * t + t;
    const double h01 = -2 * t * t * t + 3 * t * t;
    const double h11 = t * t * t - t * t;
    return h00 * y0 + h10 * h * t0 + h01 * y1 + h11 * h * t1;
}

class GslAkima {
  public:
    explicit GslAkima(const Points& p)
        : interp_(gsl_interp_alloc(gsl_interp_akima, p.x.size())), x_(p.x), y_(p.y) {
        gsl_interp_init(interp_, x_.data(), y_.data(), x_.size());
    }
    ~GslAkima() { gsl_interp_free(interp_); }
    GslAkima(const GslAkima&) = delete;
    GslAkima& operator=(const GslAkima&) = delete;

    double Value(double x) const {
        return gsl_interp_eval(interp_, x_.data(), y_.data(), x, nullptr);
    }
    double Slope(double x) const {
        return gsl_interp_eval_deriv(interp_, x_.data(), y_.data(), x, nullptr);
    }

  private:
    gsl_interp* interp_;
    std::vector<double> x_;
    std::vector<double> y_;
};

Points RandomCurve(std::mt19937_64& rng, std::size_t n) {
    std::uniform_real_distribution<double> gap(0.05, 3.0);
    std::uniform_real_distribution<double> value(-50.0, 50.0);
    Points p;
    double x = std::uniform_real_distribution<double>(-100.0, 100.0)(rng);
    for (std::size_t i = 0; i < n; ++i) {
        p.x.push_back(x);
        p.y.push_back(value(rng));
        x += gap(rng);
    }
    return p;
}

// True where some point's four surrounding segment slopes fall into the
// equal-sides branch, the one place GSL's Akima differs from ours.
bool HasStraightSides(const Points& p) {
    const std::size_t n = p.x.size();
    std::vector<double> m(n + 3);  // m[k + 2] = s(k), k = -2 .. n
    for (std::size_t k = 0; k + 1 < n; ++k)
        m[k + 2] = (p.y[k + 1] - p.y[k]) / (p.x[k + 1] - p.x[k]);
    m[1] = 2 * m[2] - m[3];
    m[0] = 2 * m[1] - m[2];
    m[n + 1] = 2 * m[n] - m[n - 1];
    m[n + 2] = 2 * m[n + 1] - m[n];
    for (std::size_t i = 0; i < n; ++i) {
        if (m[i] == m[i + 1] && m[i + 2] == m[i + 3]) return true;
    }
    return false;
}

class LinearModeGuard {
  public:
    explicit LinearModeGuard(std::int16_t value) : saved_(currentChartLinear) {
        currentChartLinear = value;
    }
    ~LinearModeGuard() { currentChartLinear = saved_; }
    LinearModeGuard(const LinearModeGuard&) = delete;
    LinearModeGuard& operator=(const LinearModeGuard&) = delete;

  private:
    std::int16_t saved_;
};

// GSL extends the segment slopes past each end with the same rule
// (s(-1) = 2 s(0) - s(1) and so on), so every segment, the end ones included,
// is comparable; only the equal-sides branch differs and is excluded.
TEST(AkimaSpline, AgreesWithGslOnRandomCurvesOverTheWholeRange) {
    LinearModeGuard spline(0);
    std::mt19937_64 rng(20261212);
    std::uniform_int_distribution<std::size_t> size(5, 25);
    for (int trial = 0; trial < 200; ++trial) {
        const Points p = RandomCurve(rng, size(rng));
        ASSERT_FALSE(HasStraightSides(p));
        const auto curve = MakeCurve(p);
        const GslAkima gsl(p);
        const double scale = 50.0;
        for (std::size_t i = 0; i < p.x.size(); ++i) {
            EXPECT_NEAR(curve->SlopeAt(static_cast<std::int32_t>(i)), gsl.Slope(p.x[i]),
                        1e-12 * std::max(1.0, std::abs(gsl.Slope(p.x[i]))))
                << "trial " << trial << " point " << i;
        }
        // Inside the ends by more than the snapping margin, where the curve
        // deliberately evaluates at the end itself.
        std::uniform_real_distribution<double> where(p.x.front() + 2 * kChartTolerance,
                                                     p.x.back() - 2 * kChartTolerance);
        for (int k = 0; k < 50; ++k) {
            const double x = where(rng);
            EXPECT_NEAR(curve->YAt(x), gsl.Value(x), 1e-12 * scale) << "trial " << trial;
            EXPECT_NEAR(curve->TangentSlopeAt(x), gsl.Slope(x),
                        1e-11 * std::max(1.0, std::abs(gsl.Slope(x))))
                << "trial " << trial;
        }
        EXPECT_NEAR(curve->YAt(p.x.front()), gsl.Value(p.x.front()), 1e-12 * scale);
        EXPECT_NEAR(curve->YAt(p.x.back()), gsl.Value(p.x.back()), 1e-12 * scale);
    }
}

TEST(AkimaSpline, StraightLineKeepsItsGradientAtEveryPoint) {
    LinearModeGuard spline(0);
    const auto line = MakeCurve({{0, 1, 2, 3}, {1, 3, 5, 7}});  // y = 2x + 1
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(line->SlopeAt(i), 2.0);
    for (double x : {0.0, 0.25, 1.5, 2.2, 3.0}) EXPECT_NEAR(line->YAt(x), 2 * x + 1, 1e-14);
}

// Segment slopes 2, 1, 2: extended before the start to 3, 4 and after the end
// to 3, 4, so m1..m4 at point 0 are 4, 3, 2, 1 and every weight is one half.
TEST(AkimaSpline, FourPointCurveUsesExtendedEndSlopes) {
    LinearModeGuard spline(0);
    const Points p{{0, 1, 2, 3}, {0, 2, 3, 5}};
    const auto curve = MakeCurve(p);
    const double slopes[] = {2.5, 1.5, 1.5, 2.5};  // worked by hand
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(curve->SlopeAt(i), slopes[i]);
    EXPECT_DOUBLE_EQ(curve->YAt(0.5), 1.125);  // by hand
    for (double x : {0.1, 0.5, 0.9, 1.3, 2.0, 2.7}) {
        const auto k = static_cast<std::size_t>(std::min(2.0, std::floor(x)));
        EXPECT_NEAR(curve->YAt(x),
                    Hermite(p.x[k], p.y[k], slopes[k], p.x[k + 1], p.y[k + 1], slopes[k + 1], x),
                    1e-14)
            << x;
    }
}

// Two straight pieces, slope 1 then 3, meeting at x = 2: at the corner both
// sides are straight (m1 = m2 = 1, m3 = m4 = 3) and the slope is their mean.
TEST(AkimaSpline, StraightSidesShareTheSlopeEqually) {
    LinearModeGuard spline(0);
    const Points p{{0, 1, 2, 3, 4, 5}, {0, 1, 2, 5, 8, 11}};
    const auto curve = MakeCurve(p);
    const double slopes[] = {1, 1, 2, 3, 3, 3};  // worked by hand
    for (std::int32_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(curve->SlopeAt(i), slopes[i]) << i;
    EXPECT_DOUBLE_EQ(curve->YAt(1.5), 1.375);  // by hand
    EXPECT_NEAR(curve->YAt(2.5), Hermite(2, 2, 2, 3, 5, 3, 2.5), 1e-14);
}

TEST(AkimaSpline, WeightedSlopeCases) {
    struct Case {
        double m1, m2, m3, m4, expected;
    };
    const Case cases[] = {
        {4, 3, 2, 1, 2.5},  // equal bends: the mean
        {1, 1, 1, 1, 1},    // a straight line
        {1, 1, 3, 3, 2},    // straight on both sides
        {1, 1, 1, 3, 1},    // straight on the left only: the left slope
        {0, 2, 2, 2, 2},    // straight on the right only: the right slope
        {0, 1, 3, 7, 1.4},  // |7-3| = 4, |1-0| = 1: (4 * 1 + 1 * 3) / 5
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(AkimaWeightedSlope(c.m1, c.m2, c.m3, c.m4), c.expected)
            << c.m1 << " " << c.m2 << " " << c.m3 << " " << c.m4;
    }
}

// Akima's slopes on equally spaced points of a parabola are its exact
// derivatives, so the spline reproduces the parabola.
TEST(AkimaSpline, ReproducesParabolaOnEvenSpacing) {
    LinearModeGuard spline(0);
    Points p;
    for (int i = 0; i <= 10; ++i) {
        p.x.push_back(0.5 * i);
        p.y.push_back(0.25 * i * i);
    }
    const auto curve = MakeCurve(p);
    for (double x : {0.0, 0.3, 1.7, 2.5, 4.9, 5.0}) {
        EXPECT_NEAR(curve->YAt(x), x * x, 1e-13) << x;
        EXPECT_NEAR(curve->TangentSlopeAt(x), 2 * x, 1e-12) << x;
    }
}

TEST(AkimaSpline, ThreePointCurveIsDrawnWithStraightLines) {
    LinearModeGuard spline(0);
    const auto curve = MakeCurve({{0, 1, 3}, {0, 2, 3}});
    EXPECT_EQ(curve->SlopeAt(1), 0.0);
    EXPECT_TRUE(curve->SlopesDirty());
    EXPECT_DOUBLE_EQ(curve->YAt(0.5), 1.0);
    EXPECT_DOUBLE_EQ(curve->YAt(2.0), 2.5);
    EXPECT_DOUBLE_EQ(curve->TangentSlopeAt(2.0), 0.5);
}

TEST(AkimaSpline, LinearChartSwitchesEvaluationToStraightLines) {
    const Points p{{0, 1, 2, 3, 4}, {0, 4, 1, 5, 2}};
    Curve curve;
    for (std::size_t i = 0; i < p.x.size(); ++i) curve.AddPoint(p.x[i], p.y[i]);
    curve.ComputeLimits();
    {
        LinearModeGuard linear(1);
        curve.UpdateSlopes();
        EXPECT_TRUE(curve.SlopesDirty()) << "slopes are not cached while straight lines rule";
        EXPECT_DOUBLE_EQ(curve.YAt(0.5), 2.0);
        EXPECT_DOUBLE_EQ(curve.YAt(1.25), 3.25);
        EXPECT_DOUBLE_EQ(curve.TangentSlopeAt(1.25), -3.0);
    }
    LinearModeGuard spline(0);
    const GslAkima gsl(p);
    EXPECT_NEAR(curve.YAt(0.5), gsl.Value(0.5), 1e-12) << "dirty slopes are computed on demand";
    curve.UpdateSlopes();
    EXPECT_FALSE(curve.SlopesDirty());
    EXPECT_NEAR(curve.YAt(1.25), gsl.Value(1.25), 1e-12);
}

// Slopes cached for a whole curve at once, and evaluation on them, against
// slopes computed point by point on a dirty copy: equal bit for bit, on
// curves long and short (odd and even counts, past 64 points), with straight
// runs and points that share an x.
TEST(AkimaSpline, CachedSlopesAreThosePointByPoint) {
    LinearModeGuard spline(0);
    std::mt19937_64 rng(25);
    std::uniform_real_distribution<double> value(-5.0, 5.0);
    for (std::size_t n = 4; n <= 70; ++n) {
        Curve dirty;
        double x = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            if (i % 7 != 3) x += 0.5 + 0.1 * value(rng);  // else it shares the last x
            const bool straightRun = (i / 6) % 2 == 1;
            dirty.AddPoint(x, straightRun ? 2.0 * x : value(rng));
        }
        dirty.ComputeLimits();
        Curve clean(dirty);
        clean.UpdateSlopes();
        ASSERT_FALSE(clean.SlopesDirty());
        for (std::int32_t i = 0; i < dirty.GetNumberOfPoints(); ++i) {
            ASSERT_EQ(clean.SlopeAt(i), dirty.SlopeAt(i)) << n << " points, point " << i;
        }
        std::vector<double> where = {dirty.GetXMin() - 1.0, dirty.GetXMin() - 0.00005,
                                     dirty.GetXMax() + 0.00005, dirty.GetXMax() + 1.0};
        for (std::int32_t i = 0; i + 1 < dirty.GetNumberOfPoints(); ++i) {
            const double x0 = dirty.GetNthX(i);
            where.insert(where.end(), {x0, x0 + 0.3 * (dirty.GetNthX(i + 1) - x0)});
        }
        for (const double at : where) EXPECT_EQ(clean.YAt(at), dirty.YAt(at)) << n << " at " << at;
    }
}

// What a segment's cubic takes from the slopes around it, read once, against
// the point slopes one by one: every segment of curves short and long, the
// end ones (phantom slopes) included, with points that share an x.
TEST(AkimaSpline, SegmentSlopesAreThePointSlopesAtBothEnds) {
    std::mt19937_64 rng(31);
    std::uniform_real_distribution<double> value(-5.0, 5.0);
    for (std::size_t n = 4; n <= 12; ++n) {
        std::vector<double> x;
        std::vector<double> y;
        double at = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            if (i % 5 != 2) at += 0.5 + 0.1 * value(rng);  // else it shares the last x
            x.push_back(at);
            y.push_back(value(rng));
        }
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const SegmentSlopes s = AkimaSegmentSlopes(x, y, k);
            EXPECT_EQ(s.t0, AkimaPointSlope(x, y, k)) << n << " points, segment " << k;
            EXPECT_EQ(s.t1, AkimaPointSlope(x, y, k + 1)) << n << " points, segment " << k;
            const double rise = x[k + 1] == x[k] ? 0.0 : (y[k + 1] - y[k]) / (x[k + 1] - x[k]);
            EXPECT_EQ(s.m, rise) << n << " points, segment " << k;
        }
    }
}

}  // namespace
}  // namespace chartlib
