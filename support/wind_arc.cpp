/*
 * Arithmetic on compass directions in degrees, plus rounding of wind components. Arcs run in the
 * direction of increasing degrees, and both containment tests compare wrapped distances from the
 * arc's start, so an arc through north needs no special case.
 */
#include "support/wind_arc.h"

#include <cmath>

namespace orvan {

namespace {

constexpr double kFullCircle = 360.0;              // deg
constexpr double kNegligibleComponent = 0.000001;  // kt
constexpr double kFiveDecimals = 100000.0;

}  // namespace

double wrap_degrees(double direction) {
    double wrapped = std::fmod(direction, kFullCircle);
    // fmod keeps the sign of its input: -10 stays -10 and becomes 350 here.
    if (wrapped < 0.0) wrapped += kFullCircle;
    // fmod of a tiny negative value plus 360 can round to 360 itself.
    return wrapped >= kFullCircle ? 0.0 : wrapped;
}

double arc_span(double from, double to) {
    return wrap_degrees(to - from);
}

// Both ends count as inside. From 350 to 10 the span is 20, and direction 5 lies 15 along it.
bool arc_contains(double from, double to, double direction) {
    return arc_span(from, direction) <= arc_span(from, to);
}

bool arc_strictly_contains(double from, double to, double direction) {
    const double offset = arc_span(from, direction);
    return offset > 0.0 && offset < arc_span(from, to);
}

// Rounds halves away from zero: -1.234567 scales to -123456.7, moves to -123457.2 and truncates to
// -1.23457.
double round_wind_component(double value) {
    if (value > -kNegligibleComponent && value < kNegligibleComponent) return 0.0;
    const double scaled = value * kFiveDecimals;
    return std::trunc(scaled >= 0.0 ? scaled + 0.5 : scaled - 0.5) / kFiveDecimals;
}

}  // namespace orvan
