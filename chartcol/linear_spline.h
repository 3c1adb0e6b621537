// Straight lines between neighbouring curve points.
#pragma once

#include "spline_method.h"

namespace chartlib {

extern const SplineMethod kLinearSpline;

}  // namespace chartlib
