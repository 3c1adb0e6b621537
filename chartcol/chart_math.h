// Small numeric helpers shared by every chart class: the tolerant comparison
// of doubles, straight-line interpolation, the point at a fraction along a
// segment, and the process-wide switch between spline and straight-line
// evaluation, and the running extreme of the charts' range scans.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

namespace chartlib {

// Marks a value that was not set or could not be computed.
inline constexpr double kUndefinedValue = -9999.99;

// Tolerance of the chart library's comparisons of doubles.
inline constexpr double kChartTolerance = 0.0001;

// PointAtFraction treats segments this narrow in x (or narrower) as
// vertical (x units).
inline constexpr double kVerticalSegmentWidth = 1e-05;

// Non-zero while the chart being evaluated asks for straight lines between
// curve points instead of Akima splines. Set at the start of each chart
// evaluation from the chart's Linear flag and never reset; 0 at load.
extern std::int16_t currentChartLinear;

// True exactly when a - tolerance <= b and a + tolerance >= b (both ends
// inclusive). Inline: the bisections call it at every step.
inline bool WithinTolerance(double a, double tolerance, double b) {
    return a - tolerance <= b && a + tolerance >= b;
}

// y at x on the straight line through (x1, y1) and (x2, y2). On a vertical
// segment: y1 when both ends coincide, else the undefined value.
double LinearInterpolate(double x, double x1, double y1, double x2, double y2);

// The point at fraction f along the segment from (x1, y1) to (x2, y2); a
// segment narrower than 1e-05 in x keeps x1 and moves y only. Inline: an
// intermediate curve places every one of its points through it.
inline std::pair<double, double> PointAtFraction(double x1, double y1, double x2, double y2,
                                                 double f) {
    // x as XAtFraction gives it.
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (std::abs(dx) <= kVerticalSegmentWidth) return {x1, dy * f + y1};
    if (dy != 0.0) {
        const double k = dy / dx;
        const double b = y1 - k * x1;
        const double x = dx * f + x1;
        return {x, k * x + b};
    }
    return {dx * f + x1, y1};
}
// Its x alone, bit for bit.
inline double XAtFraction(double x1, double x2, double f) {
    const double dx = x2 - x1;
    const bool vertical = dx >= -kVerticalSegmentWidth && dx <= kVerticalSegmentWidth;
    return vertical ? x1 : dx * f + x1;
}

// The extreme of a scan: the first value offered stands until one strictly
// beyond it (better(value, current)) comes; 0 when nothing was offered.
template <typename Better>
class RunningExtreme {
  public:
    void Offer(double value) {
        if (!any_ || Better{}(value, value_)) value_ = value;
        any_ = true;
    }
    double Value() const { return value_; }

  private:
    bool any_ = false;
    double value_ = 0.0;
};

}  // namespace chartlib
