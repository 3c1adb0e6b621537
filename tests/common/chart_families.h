// Curve families built in code for chart tests: one curve per z, each
// sampling shape(x, z) on an x grid, with the family limits taken from the
// samples.
#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "curve.h"
#include "xyz.h"

namespace chart_test_support {

using Shape = std::function<double(double x, double z)>;

// first, first + step, ... up to last.
inline std::vector<double> Grid(double first, double last, double step) {
    std::vector<double> xs;
    for (double x = first; x <= last + 1e-12; x += step) xs.push_back(x);
    return xs;
}

inline std::unique_ptr<chartlib::XYZ> MakeFamily(const Shape& shape, const std::vector<double>& xs,
                                                 const std::vector<double>& zs) {
    auto family = std::make_unique<chartlib::XYZ>();
    double yMin = std::numeric_limits<double>::max();
    double yMax = std::numeric_limits<double>::lowest();
    for (const double z : zs) {
        std::vector<double> ys;
        for (const double x : xs) ys.push_back(shape(x, z));
        auto curve = std::make_unique<chartlib::Curve>();
        curve->SetPoints(xs, ys);
        curve->SetZValue(z);
        curve->ComputeLimits();
        curve->UpdateSlopes();
        yMin = std::min(yMin, curve->GetYMin());
        yMax = std::max(yMax, curve->GetYMax());
        family->AddCurve(std::move(curve));
    }
    family->SetLimits(xs.front(), xs.back(), yMin, yMax, zs.front(), zs.back());
    return family;
}

}  // namespace chart_test_support
