// Values the whole plug-in shares: the undefined value and the conversions
// between its units and the support library's.
#pragma once

namespace tessily {

// Marks a value that was not set or not computed.
inline constexpr double kUndefined = -9999.99;

inline bool is_undefined(double value) { return value == kUndefined; }

// Feet per second per knot; speeds cross to the support library in ft/s.
inline constexpr double kFeetPerSecondPerKnot = 1.68780986;
inline constexpr double kRadiansPerDegree = 0.01745329251997663;

}  // namespace tessily
