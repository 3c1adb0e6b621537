// Geometry of a variable wind: the clockwise arc of directions a wind blows
// from, in degrees, and the rounding of wind components to five decimals.
// Directions are in degrees clockwise from north; 0 and 360 are one direction.
#pragma once

namespace orvan {

// The direction brought into [0, 360).
double wrap_degrees(double direction);

// The clockwise span from one direction to another, in [0, 360).
double arc_span(double from, double to);

// True when direction lies on the clockwise arc from one direction to
// another, ends included.
bool arc_contains(double from, double to, double direction);

// True when direction lies on that arc strictly between its ends.
bool arc_strictly_contains(double from, double to, double direction);

// Components of a wind in knots as they are reported: magnitudes below
// 0.000001 are 0, the rest rounded half away from zero to five decimals.
double round_wind_component(double value);

}  // namespace orvan
