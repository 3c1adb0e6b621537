// The slope a digitiser stores with each point of a curve: Akima's slope,
// from the two segment slopes on either side of the point, with the missing
// segments beyond the ends extended linearly (s(-1) = 2 s(0) - s(1) and so on).
#pragma once

#include <vector>

#include "chartkit/chart_description.h"

namespace chartkit {

// One slope per point; all 0 for a curve of three points or fewer, whose
// evaluation is piecewise linear.
std::vector<double> akima_slopes(const std::vector<Point>& points);

}  // namespace chartkit
