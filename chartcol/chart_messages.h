// The texts the curve families write when they refuse an input, extend a
// curve or cannot answer. Numbers are written as the stream's default
// formatting writes them, but always in the classic locale, so a process
// running under a locale with decimal commas still writes "2.5".
#pragma once

#include <iosfwd>
#include <string_view>

#include "chart_status.h"

namespace chartlib {

// A number written with the stream's flags and precision in the classic locale.
struct ClassicNumber {
    double value;
};
std::ostream& operator<<(std::ostream& out, ClassicNumber number);

// "Corner extended upper left." and its siblings for -400 to -403; empty for any other status.
std::string_view CornerExtendedText(ChartStatus status);

namespace messages {

// Input below / above the family's z range (the forward solvers).
void ZBelowFamilyMinimum(std::ostream& out, std::string_view zName, std::string_view zUnits,
                         double z, double zMin, double zMax);
void ZAboveFamilyMaximum(std::ostream& out, std::string_view zName, std::string_view zUnits,
                         double z, double zMin, double zMax);
// No curve could be found or built for z.
void NoCurveAtZ(std::ostream& out, std::string_view zName, std::string_view zUnits, double z,
                double zMin, double zMax);
// x left of / right of the curve at z, which runs from curveXMin to curveXMax.
void XBelowCurveStart(std::ostream& out, std::string_view xName, std::string_view xUnits,
                      std::string_view zName, std::string_view zUnits, double x, double curveZ,
                      double curveXMin, double curveXMax);
void XAboveCurveEnd(std::ostream& out, std::string_view xName, std::string_view xUnits,
                    std::string_view zName, std::string_view zUnits, double x, double curveZ,
                    double curveXMin, double curveXMax);
// A calculated y beyond the family's y limit (limit is yMax or yMin).
void CalculatedYBeyondLimit(std::ostream& out, std::string_view yName, std::string_view yUnits,
                            double yAnswer, double limit);
// An input outside [minimum, maximum]: "... does not meet the minimum value of ..." and
// "... exceeds the maximum value of ...", each followed by "Valid values are within ...".
void ValueBelowMinimum(std::ostream& out, std::string_view name, std::string_view units,
                       double value, double minimum, double maximum);
void ValueAboveMaximum(std::ostream& out, std::string_view name, std::string_view units,
                       double value, double minimum, double maximum);
// A given y below / above the y range [curveYMin, curveYMax] of the curve at z.
void YBelowCurveMinimum(std::ostream& out, std::string_view yName, std::string_view yUnits,
                        std::string_view zName, std::string_view zUnits, double y, double z,
                        double curveYMin, double curveYMax);
void YAboveCurveMaximum(std::ostream& out, std::string_view yName, std::string_view yUnits,
                        std::string_view zName, std::string_view zUnits, double y, double z,
                        double curveYMin, double curveYMax);
// A calculated x beyond the chart, to be coerced to chartMinimum / chartMaximum.
void CalculatedXBelowChart(std::ostream& out, std::string_view xName, std::string_view xUnits,
                           double x, double chartMinimum);
void CalculatedXAboveChart(std::ostream& out, std::string_view xName, std::string_view xUnits,
                           double x, double chartMaximum);
// No z could be found for (x, y).
void CouldNotCalculateZ(std::ostream& out, std::string_view xName, std::string_view xUnits,
                        std::string_view yName, std::string_view yUnits, double x, double y);

}  // namespace messages
}  // namespace chartlib
