// The worst wind over a sector of directions: the most adverse head (or
// tail) component and the strongest crosswind a steady wind with gusts can
// give when it may blow from anywhere between two directions, relative to a
// reference heading. Degrees and knots in and out.
#pragma once

namespace wind_sector {

struct Sector {
    double first = 0.0;    // deg, sector start (clockwise to last)
    double last = 0.0;     // deg
    double steady = 0.0;   // kt, not negative
    double gust = 0.0;     // kt, not negative
    double heading = 0.0;  // deg, reference heading
};

struct Worst {
    double head = 0.0;   // kt, negative for a tailwind; or deg off the heading
    double cross = 0.0;  // kt, not negative; or deg off the heading
};

// How much the gust adds to the steady wind (kt, never negative).
double gust_increment(const Sector& sector);

// The worst head component and crosswind (kt). The gust counts against a
// tailwind and in the crosswind, never for a headwind.
Worst worst_components(const Sector& sector);

// The directions, relative to the heading (deg), where the worst components
// occur.
Worst worst_angles(const Sector& sector);

}  // namespace wind_sector
