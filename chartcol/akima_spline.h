// Akima's interpolation: the slope at each point from the four segment slopes
// around it, and the Hermite cubic through two neighbouring points with those
// slopes.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>

#include "spline_method.h"

namespace chartlib {

// The Hermite cubic of a segment whose end slopes are Akima slopes.
extern const SplineMethod kAkimaSpline;

// The cubic of a segment in powers of d = x - x0: y0 + t0 d + p2 d^2 + p3 d^3.
struct SegmentCubic {
    double p2;
    double p3;
    double d;
};

// m is the segment's rise over its run, (y1 - y0) / (x1 - x0).
inline SegmentCubic CubicAt(const SplineSegment& s, double m, double x) {
    const double h = s.x1 - s.x0;
    return {(3.0 * m - 2.0 * s.t0 - s.t1) / h, (s.t0 + s.t1 - 2.0 * m) / (h * h), x - s.x0};
}

inline SegmentCubic CubicAt(const SplineSegment& s, double x) {
    return CubicAt(s, (s.y1 - s.y0) / (s.x1 - s.x0), x);
}

// kAkimaSpline's value and slope, for callers that evaluate often enough to
// want them inline. A caller that keeps the segment's rise over run m passes
// it, and saves the division that an evaluation would otherwise wait on.
inline double AkimaSegmentValue(const SplineSegment& s, double m, double x) {
    const auto [p2, p3, d] = CubicAt(s, m, x);
    // Squares and cube by multiplication: within an ulp or two of the power
    // function, at a fraction of its cost on every evaluation.
    const double d2 = d * d;
    return p3 * (d2 * d) + (p2 * d2 + (d * s.t0 + s.y0));
}

inline double AkimaSegmentValue(const SplineSegment& s, double x) {
    return AkimaSegmentValue(s, (s.y1 - s.y0) / (s.x1 - s.x0), x);
}

inline double AkimaSegmentSlope(const SplineSegment& s, double x) {
    const auto [p2, p3, d] = CubicAt(s, x);
    return s.t0 + 2.0 * p2 * d + 3.0 * p3 * (d * d);
}

// Akima slope at point n of a polyline of at least 4 points. Beyond the ends
// the segment slopes are extended by Akima's rule, two phantom segments on
// each side. x and y have equal lengths; 0 <= n < x.size().
double AkimaPointSlope(std::span<const double> x, std::span<const double> y, std::size_t n);

// What a segment's cubic needs of the slopes around it: the Akima slopes at
// its two ends and its own rise over run.
struct SegmentSlopes {
    double t0;
    double t1;
    double m;
};

// For segment k of a polyline of at least 4 points (0 <= k < x.size() - 1):
// AkimaPointSlope at points k and k + 1, and the segment's own slope (0 for
// a segment of no width), from the five segment slopes around it read once.
SegmentSlopes AkimaSegmentSlopes(std::span<const double> x, std::span<const double> y,
                                 std::size_t k);

// The number of segment slopes AkimaPointSlopes writes for count points:
// the count - 1 real segments and Akima's two phantom ones at each end.
constexpr std::size_t ExtendedSlopeCount(std::size_t count) {
    return count + 3;
}

// AkimaPointSlope of every point, into slopes (as long as x).
void AkimaPointSlopes(std::span<const double> x, std::span<const double> y,
                      std::span<double> slopes);
// The same, keeping the segment slopes found on the way in segmentSlopes
// (ExtendedSlopeCount long): element k + 2 is the slope of segment k (0
// where the segment has no width), for k = -2 .. count.
void AkimaPointSlopes(std::span<const double> x, std::span<const double> y,
                      std::span<double> slopes, std::span<double> segmentSlopes);

// The slope at a point from the segment slopes m1, m2 (left of it) and m3, m4
// (right of it), each weighted by how much the other side bends.
inline double AkimaWeightedSlope(double m1, double m2, double m3, double m4) {
    // Both sides straight: no bend to weigh by, so the two sides share equally.
    if (m1 == m2 && m3 == m4) return m2 == m3 ? m2 : (m2 + m3) * 0.5;
    const double right = std::abs(m4 - m3);
    const double left = std::abs(m2 - m1);
    const double sum = right + left;
    return (right / sum) * m2 + (left / sum) * m3;
}

}  // namespace chartlib
