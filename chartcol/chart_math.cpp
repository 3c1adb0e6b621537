#include "chart_math.h"

namespace chartlib {

std::int16_t currentChartLinear = 0;

double LinearInterpolate(double x, double x1, double y1, double x2, double y2) {
    if (x2 - x1 != 0.0) return (y2 - y1) / (x2 - x1) * (x - x1) + y1;
    if (y2 - y1 != 0.0) return kUndefinedValue;  // a vertical segment has no single y
    return y1;
}

}  // namespace chartlib
