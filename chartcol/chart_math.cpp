#include "chart_math.h"

#include <cmath>

namespace chartlib {

std::int16_t currentChartLinear = 0;

double LinearInterpolate(double x, double x1, double y1, double x2, double y2) {
    if (x2 - x1 != 0.0) return (y2 - y1) / (x2 - x1) * (x - x1) + y1;
    if (y2 - y1 != 0.0) return kUndefinedValue;  // a vertical segment has no single y
    return y1;
}

std::pair<double, double> PointAtFraction(double x1, double y1, double x2, double y2, double f) {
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

}  // namespace chartlib
