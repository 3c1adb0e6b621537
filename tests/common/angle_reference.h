// Angle helpers for navigation tests, written independently of the library.
#pragma once

#include <cmath>
#include <numbers>

namespace angle_reference {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// An angle brought into (0, 2pi], the courses' range.
inline double course_in_turn(double angle) {
    double c = std::fmod(angle, kTwoPi);
    if (c <= 0.0) c += kTwoPi;
    return c;
}

// The signed difference a - b reduced to [-pi, pi].
inline double angle_difference(double a, double b) {
    return std::remainder(a - b, kTwoPi);
}

}  // namespace angle_reference
