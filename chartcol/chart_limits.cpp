/*
 * Formats a chart's range and no-answer messages onto the caller's stream. No value is tested
 * here, so the caller must pick the function that matches the limit that was crossed. Numbers pass
 * through ClassicNumber, which keeps the wording independent of the process locale.
 */
#include "chart_limits.h"

#include <ostream>

#include "chart_messages.h"

namespace chartlib::chart_limits {

namespace {

void WriteRangeOffer(std::ostream& out, AxisText axis, double minimum, double maximum) {
    out << "Use a value between " << ClassicNumber{minimum} << ' ' << axis.units << " and "
        << ClassicNumber{maximum} << ' ' << axis.units << ".\n";
}

}  // namespace

// The input comes last here, after both limits; all three are doubles, so a swapped order still
// compiles. At six digits of precision an input of 9.9999999 prints as 10, the same as a minimum
// of 10.
void WriteBelowMinimum(std::ostream& out, AxisText axis, double minimum, double maximum,
                       double input) {
    out << "Minimum " << axis.name << " value of " << ClassicNumber{minimum} << ' ' << axis.units
        << " not met with input " << axis.name << " of " << ClassicNumber{input} << ' '
        << axis.units << ".\n";
    WriteRangeOffer(out, axis, minimum, maximum);
}

void WriteAboveMaximum(std::ostream& out, AxisText axis, double minimum, double maximum,
                       double input) {
    out << "Maximum " << axis.name << " value of " << ClassicNumber{maximum} << ' ' << axis.units
        << " exceeded with input " << axis.name << " of " << ClassicNumber{input} << ' '
        << axis.units << ".\n";
    WriteRangeOffer(out, axis, minimum, maximum);
}

void WriteCouldNotCalculate(std::ostream& out, std::string_view answerName, AxisText first,
                            double firstValue, AxisText second, double secondValue) {
    out << "Could not calculate " << answerName << " for an input " << first.name << " of "
        << ClassicNumber{firstValue} << ' ' << first.units << " and a " << second.name << " of "
        << ClassicNumber{secondValue} << ' ' << second.units << ".\n";
}

}  // namespace chartlib::chart_limits
