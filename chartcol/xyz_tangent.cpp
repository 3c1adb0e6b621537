// The family members that stand beside the solvers: the tangent-point file,
// the copy with x and y exchanged, and the test for curves that turn.
#include <cstddef>
#include <fstream>
#include <locale>
#include <memory>

#include "curve.h"
#include "xyz.h"

namespace chartlib {

ChartStatus XYZ::WriteTangentFile(double c, const std::string& path) const {
    std::ofstream file;
    file.imbue(std::locale::classic());
    file.open(path, std::ios::out | std::ios::trunc);
    if (!file.is_open()) return ChartStatus::kCannotOpenFile;
    file << numberOfCurves_ << '\n';
    for (const auto& curve : curves_) {
        const auto [x, y] = curve.FindTangentPoint(c);
        file << x << ',' << y << ',' << curve.GetZValue() << '\n';
    }
    file.close();
    // A full disk or a lost device must not pass for a written file.
    return file.fail() ? ChartStatus::kCannotOpenFile : ChartStatus::kSuccess;
}

std::unique_ptr<XYZ> XYZ::CreateSwappedXYZ() const {
    auto swapped = std::make_unique<XYZ>();
    for (std::size_t i = 0; i < curves_.size(); ++i) {
        swapped->AddCurve(curves_[i].SwapAxes(), curvePairLimited_[i]);
    }
    swapped->SetLimits(yMin_, yMax_, xMin_, xMax_, zMin_, zMax_);
    // Exchanging x and y mirrors the chart in its diagonal: the lower-left and
    // upper-right corners stay where they are, the other two change places.
    swapped->SetCornerExtension(Corner::kLowerLeft, GetCornerExtension(Corner::kLowerLeft));
    swapped->SetCornerExtension(Corner::kUpperRight, GetCornerExtension(Corner::kUpperRight));
    swapped->SetCornerExtension(Corner::kUpperLeft, GetCornerExtension(Corner::kLowerRight));
    swapped->SetCornerExtension(Corner::kLowerRight, GetCornerExtension(Corner::kUpperLeft));
    return swapped;
}

bool XYZ::HasNonMonotonicCurve() const {
    for (const auto& curve : curves_) {
        if (curve.HasSlopeSignChange()) return true;
    }
    return false;
}

}  // namespace chartlib
