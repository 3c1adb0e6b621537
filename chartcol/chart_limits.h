// The texts a chart writes about its own limits and answers: an input outside
// the chart, an evaluation no panel could answer, and two different answers.
// The chart's name prefix (Chart::WriteMessagePrefix) comes first; these
// recipes write what follows it. Corner texts are shared with the families
// (CornerExtendedText).
#pragma once

#include <iosfwd>
#include <string_view>

namespace chartlib::chart_limits {

// The name and units of one chart axis, as the messages quote them.
struct AxisText {
    std::string_view name;
    std::string_view units;
};

// Written after the prefix when two panels give different answers (no end of line).
inline constexpr std::string_view kFoundTwoAnswers = "Found 2 answers.";

// "Minimum <name> value of <min> <units> not met with input <name> of <input> <units>."
// and the line that offers the chart's range.
void WriteBelowMinimum(std::ostream& out, AxisText axis, double minimum, double maximum,
                       double input);

// "Maximum <name> value of <max> <units> exceeded with input <name> of <input> <units>."
// and the line that offers the chart's range.
void WriteAboveMaximum(std::ostream& out, AxisText axis, double minimum, double maximum,
                       double input);

// "Could not calculate <answer> for an input <first> of <value> <units> and a
// <second> of <value> <units>."
void WriteCouldNotCalculate(std::ostream& out, std::string_view answerName, AxisText first,
                            double firstValue, AxisText second, double secondValue);

}  // namespace chartlib::chart_limits
