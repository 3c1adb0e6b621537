// Curves and curve families built in code for chart tests. Every curve is
// completed as a family completes the curves it reads: z value, limits from
// the points, slopes. A family has one curve per z, each sampling shape(x, z)
// on an x grid, with the family limits taken from the samples.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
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

// A curve through the points as given, at z.
inline std::unique_ptr<chartlib::Curve> CurveThrough(std::vector<double> xs, std::vector<double> ys,
                                                     double z = 0.0) {
    auto curve = std::make_unique<chartlib::Curve>();
    curve->SetPoints(std::move(xs), std::move(ys));
    curve->SetZValue(z);
    curve->ComputeLimits();
    curve->UpdateSlopes();
    return curve;
}

// A curve whose points are added one by one, as an editor adds them (each
// goes before the first point at or after its x).
inline std::unique_ptr<chartlib::Curve> MakeCurve(const std::vector<double>& xs,
                                                  const std::vector<double>& ys, double z = 0.0) {
    auto curve = std::make_unique<chartlib::Curve>();
    for (std::size_t i = 0; i < xs.size(); ++i) curve->AddPoint(xs[i], ys[i]);
    curve->SetZValue(z);
    curve->ComputeLimits();
    curve->UpdateSlopes();
    return curve;
}

// f sampled on xs, at z.
inline std::unique_ptr<chartlib::Curve> SampledCurve(const std::function<double(double)>& f,
                                                     const std::vector<double>& xs, double z) {
    std::vector<double> ys;
    for (const double x : xs) ys.push_back(f(x));
    return CurveThrough(xs, std::move(ys), z);
}

inline std::unique_ptr<chartlib::XYZ> MakeFamily(const Shape& shape, const std::vector<double>& xs,
                                                 const std::vector<double>& zs) {
    auto family = std::make_unique<chartlib::XYZ>();
    double yMin = std::numeric_limits<double>::max();
    double yMax = std::numeric_limits<double>::lowest();
    for (const double z : zs) {
        auto curve = SampledCurve([&](double x) { return shape(x, z); }, xs, z);
        yMin = std::min(yMin, curve->GetYMin());
        yMax = std::max(yMax, curve->GetYMax());
        family->AddCurve(std::move(curve));
    }
    family->SetLimits(xs.front(), xs.back(), yMin, yMax, zs.front(), zs.back());
    return family;
}

}  // namespace chart_test_support
