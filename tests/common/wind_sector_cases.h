// Worst winds over a sector worked out by hand, shared by the support
// library's sector tests and the step interpreter's wind built-ins: operands
// sector from, to (deg), steady wind, gust (kt), reference heading (deg).
#pragma once

#include <array>
#include <cmath>

namespace wind_cases {

struct WindCase {
    std::array<double, 5> p;  // first, last, steady, gust, heading
    double head;              // kt, or deg for the angles
    double cross;             // kt, or deg for the angles
};

// Components of a steady wind of 10 kt gusting to 15 kt are closed forms of
// the angle off the heading; the worst head component is the most negative.
inline const WindCase kWorstComponents[] = {
    {{270.0, 90.0, 10.0, 15.0, 0.0}, 0.0, 15.0},  // through north, beam both sides
    {{90.0, 90.0, 10.0, 15.0, 0.0}, 0.0, 15.0},   // one direction, on the beam
    {{0.0, 360.0, 10.0, 15.0, 30.0}, 10.0 * std::sqrt(3.0) / 2.0, 7.5},  // 30 off the nose
    {{150.0, 200.0, 10.0, 15.0, 0.0}, -15.0, 7.5},  // holds the direct tailwind
    {{330.0, 30.0, 10.0, 15.0, 0.0}, 10.0 * std::sqrt(3.0) / 2.0, 7.5},  // no gust credit
    {{60.0, 120.0, 10.0, 15.0, 0.0}, -7.5, 15.0},                        // holds the beam
    {{60.0, 120.0, 10.0, 5.0, 360.0}, -5.0, 10.0},  // gust below the wind: none
};

inline const WindCase kCriticalAngles[] = {
    {{150.0, 200.0, 10.0, 15.0, 0.0}, 180.0, 150.0},
    {{60.0, 120.0, 10.0, 15.0, 0.0}, 120.0, 90.0},
    {{100.0, 170.0, 10.0, 15.0, 0.0}, 170.0, 100.0},
    {{100.0, 170.0, 10.0, 15.0, 360.0}, 170.0, 100.0},  // heading 360 reads as 0
};

}  // namespace wind_cases
