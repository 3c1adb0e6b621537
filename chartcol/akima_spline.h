// Akima's interpolation: the slope at each point from the four segment slopes
// around it, and the Hermite cubic through two neighbouring points with those
// slopes.
#pragma once

#include <cstddef>
#include <span>

#include "spline_method.h"

namespace chartlib {

// The Hermite cubic of a segment whose end slopes are Akima slopes.
extern const SplineMethod kAkimaSpline;

// Akima slope at point n of a polyline of at least 4 points. Beyond the ends
// the segment slopes are extended by Akima's rule, two phantom segments on
// each side. x and y have equal lengths; 0 <= n < x.size().
double AkimaPointSlope(std::span<const double> x, std::span<const double> y, std::size_t n);

// AkimaPointSlope of every point, into slopes (as long as x).
void AkimaPointSlopes(std::span<const double> x, std::span<const double> y,
                      std::span<double> slopes);

// The slope at a point from the segment slopes m1, m2 (left of it) and m3, m4
// (right of it), each weighted by how much the other side bends.
double AkimaWeightedSlope(double m1, double m2, double m3, double m4);

}  // namespace chartlib
