/*
 * Turns numbers and status codes into the message texts of the chart library. Each message
 * function appends complete lines to the caller's stream and decides nothing: the comparison that
 * leads to a message, and any correction it announces, belong to the caller. Functions that also
 * offer a valid range finish through one of four small helpers, whose wordings differ slightly.
 * Numbers are wrapped in ClassicNumber, so they read the same under any locale.
 */
#include "chart_messages.h"

#include <locale>
#include <ostream>
#include <sstream>

namespace chartlib {

// The number is built in a private stream and inserted as finished text, so the locale of the
// caller's stream is neither used for the digits nor changed. With the default six digits,
// 12345.678 becomes 12345.7.
std::ostream& operator<<(std::ostream& out, ClassicNumber number) {
    // The caller's stream may carry the process locale; keep its flags and
    // precision but never its decimal separator or digit grouping.
    std::ostringstream text;
    // A new string stream starts with the global locale, which may group digits or use a decimal
    // comma, so the classic one has to be set before the number is written.
    text.imbue(std::locale::classic());
    text.flags(out.flags());
    text.precision(out.precision());
    text << number.value;
    // A field width set on the caller's stream is not copied above; it applies here, padding the
    // whole number as one string.
    return out << text.str();
}

// The returned view refers to a string literal, so it stays valid after the call. No line end is
// included; the caller adds one if it needs it.
std::string_view CornerExtendedText(ChartStatus status) {
    switch (status) {
        case ChartStatus::kCornerUpperLeft:
            return "Corner extended upper left.";
        case ChartStatus::kCornerUpperRight:
            return "Corner extended upper right.";
        case ChartStatus::kCornerLowerRight:
            return "Corner extended lower right.";
        case ChartStatus::kCornerLowerLeft:
            return "Corner extended lower left.";
        // Any status that is not a corner gives an empty view, so a caller can test for emptiness
        // instead of listing the corner codes.
        default:
            return {};
    }
}

namespace messages {
namespace {

using N = ClassicNumber;

// Unlike UseValueBetween, this names the axis in the offer: with Weight, KG, 10 and 50 it writes
// "Use a Weight value between 10 KG and 50 KG."
void UseZBetween(std::ostream& out, std::string_view zName, std::string_view zUnits, double zMin,
                 double zMax) {
    out << "Use a " << zName << " value between " << N{zMin} << ' ' << zUnits << " and " << N{zMax}
        << ' ' << zUnits << ".\n";
}

void UseValueBetween(std::ostream& out, std::string_view units, double minimum, double maximum) {
    out << "Use a value between " << N{minimum} << ' ' << units << " and " << N{maximum} << ' '
        << units << ".\n";
}

void ValidWithin(std::ostream& out, std::string_view units, double minimum, double maximum) {
    out << "Valid values are within " << N{minimum} << ' ' << units << " and " << N{maximum} << ' '
        << units << ".\n";
}

void ValidBetween(std::ostream& out, std::string_view units, double minimum, double maximum) {
    out << "Valid values are between " << N{minimum} << ' ' << units << " and " << N{maximum} << ' '
        << units << ".\n";
}

}  // namespace

// The value precedes its limits in this file's argument lists, whereas the chart_limits functions
// take it after them. The compiler cannot catch a mix-up, since all are doubles.
void ZBelowFamilyMinimum(std::ostream& out, std::string_view zName, std::string_view zUnits,
                         double z, double zMin, double zMax) {
    out << "Minimum " << zName << " value of " << N{zMin} << ' ' << zUnits << ' '
        << " not met with input " << zName << " of " << N{z} << ' ' << zUnits << ".\n";
    UseZBetween(out, zName, zUnits, zMin, zMax);
}

void ZAboveFamilyMaximum(std::ostream& out, std::string_view zName, std::string_view zUnits,
                         double z, double zMin, double zMax) {
    out << "Maximum " << zName << " value of " << N{zMax} << ' ' << zUnits << ' '
        << " exceeded with input " << zName << " of " << N{z} << ' ' << zUnits << ".\n";
    UseZBetween(out, zName, zUnits, zMin, zMax);
}

// Neither limit is blamed, so this wording fits a z that fails without being below the minimum or
// above the maximum.
void NoCurveAtZ(std::ostream& out, std::string_view zName, std::string_view zUnits, double z,
                double zMin, double zMax) {
    out << zName << " value of " << N{z} << ' ' << zUnits << " out of range.\n";
    UseValueBetween(out, zUnits, zMin, zMax);
}

// The message quotes the z passed as curveZ, and the range offered is the one passed with it, so
// both must describe the same curve. With an x range of 20 to 80 for that curve, an x of 15 is
// told to use 20 to 80, even if other curves start lower.
void XBelowCurveStart(std::ostream& out, std::string_view xName, std::string_view xUnits,
                      std::string_view zName, std::string_view zUnits, double x, double curveZ,
                      double curveXMin, double curveXMax) {
    out << "Minimum " << xName << " value of " << N{curveXMin} << ' ' << xUnits << " for " << zName
        << " value of " << N{curveZ} << ' ' << zUnits << ' ' << " not met with input " << xName
        << " of " << N{x} << ' ' << xUnits << ".\n";
    UseValueBetween(out, xUnits, curveXMin, curveXMax);
}

void XAboveCurveEnd(std::ostream& out, std::string_view xName, std::string_view xUnits,
                    std::string_view zName, std::string_view zUnits, double x, double curveZ,
                    double curveXMin, double curveXMax) {
    out << "Maximum " << xName << " value of " << N{curveXMax} << ' ' << xUnits << " for " << zName
        << " value of " << N{curveZ} << ' ' << zUnits << ' ' << " exceeded with input " << xName
        << " of " << N{x} << ' ' << xUnits << ".\n";
    UseValueBetween(out, xUnits, curveXMin, curveXMax);
}

// A single limit is passed and the text does not say which end it is, so the caller has to supply
// the one that was crossed.
void CalculatedYBeyondLimit(std::ostream& out, std::string_view yName, std::string_view yUnits,
                            double yAnswer, double limit) {
    out << "Calculated " << yName << " value of " << N{yAnswer} << ' ' << yUnits
        << " exceeds chart limits of \n"
        << N{limit} << ' ' << yUnits << ".\n";
}

// The range line repeats the minimum already quoted, so the reader sees both ends: for 5 against
// 10 to 50, the first line names 10 and the second gives 10 and 50.
void ValueBelowMinimum(std::ostream& out, std::string_view name, std::string_view units,
                       double value, double minimum, double maximum) {
    out << name << " value of " << N{value} << ' ' << units
        << " does not meet the minimum value of " << N{minimum} << ' ' << units << ".\n";
    ValidWithin(out, units, minimum, maximum);
}

void ValueAboveMaximum(std::ostream& out, std::string_view name, std::string_view units,
                       double value, double minimum, double maximum) {
    out << name << " value of " << N{value} << ' ' << units << " exceeds the maximum value of "
        << N{maximum} << ' ' << units << ".\n";
    ValidWithin(out, units, minimum, maximum);
}

// The z quoted here is printed as passed, and the y range must be the one that applies at that z,
// not the range of the whole family.
void YBelowCurveMinimum(std::ostream& out, std::string_view yName, std::string_view yUnits,
                        std::string_view zName, std::string_view zUnits, double y, double z,
                        double curveYMin, double curveYMax) {
    out << yName << " value of " << N{y} << ' ' << yUnits << " does not meet the minimum " << yName
        << " value for a " << zName << " of " << N{z} << ' ' << zUnits << ".\n";
    ValidBetween(out, yUnits, curveYMin, curveYMax);
}

void YAboveCurveMaximum(std::ostream& out, std::string_view yName, std::string_view yUnits,
                        std::string_view zName, std::string_view zUnits, double y, double z,
                        double curveYMin, double curveYMax) {
    out << yName << " value of " << N{y} << ' ' << yUnits << " exceeds the maximum " << yName
        << " value for a " << zName << " of " << N{z} << ' ' << zUnits << ".\n";
    ValidBetween(out, yUnits, curveYMin, curveYMax);
}

// Only the announcement is made here: x arrives by value, so the caller must replace its own
// result with chartMinimum for the text to be true.
void CalculatedXBelowChart(std::ostream& out, std::string_view xName, std::string_view xUnits,
                           double x, double chartMinimum) {
    out << "Calculated " << xName << " value of " << N{x} << ' ' << xUnits
        << " exceeds chart limits.\n"
        << "Value will be coerced to the chart minimum of " << N{chartMinimum} << ' ' << xUnits
        << ".\n";
}

void CalculatedXAboveChart(std::ostream& out, std::string_view xName, std::string_view xUnits,
                           double x, double chartMaximum) {
    out << "Calculated " << xName << " value of " << N{x} << ' ' << xUnits
        << " exceeds chart limits.\n"
        << "Value will be coerced to the chart maximum of " << N{chartMaximum} << ' ' << xUnits
        << ".\n";
}

// The answer is called Z literally, whatever name the chart gives that axis;
// WriteCouldNotCalculate takes the name as an argument instead.
void CouldNotCalculateZ(std::ostream& out, std::string_view xName, std::string_view xUnits,
                        std::string_view yName, std::string_view yUnits, double x, double y) {
    out << "Could not calculate Z for an input " << xName << ' ' << N{x} << ' ' << xUnits
        << " and a " << yName << ' ' << N{y} << ' ' << yUnits << '\n';
}

}  // namespace messages
}  // namespace chartlib
