/*
 * Computes value and slope from a segment's end points alone, ignoring its end slopes.
 */
#include "linear_spline.h"

#include "chart_math.h"

namespace chartlib {
namespace {

double LinearValue(const SplineSegment& s, double x) {
    return LinearInterpolate(x, s.x0, s.y0, s.x1, s.y1);
}

// The same for every x; x0 and x1 must differ.
double LinearSlope(const SplineSegment& s, double /*x*/) {
    return (s.y1 - s.y0) / (s.x1 - s.x0);
}

}  // namespace

const SplineMethod kLinearSpline{&LinearValue, &LinearSlope};

}  // namespace chartlib
