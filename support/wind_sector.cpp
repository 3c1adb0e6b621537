/*
 * Finds the least favourable head and cross components, or the relative angles at which they
 * occur, for a wind that may come from anywhere in a sector. A single direction is computed
 * directly by worst_components; otherwise the sector's ends are turned into angles relative to the
 * heading, and the direct tailwind or beam replaces them when the sector is found to hold it.
 * Speeds enter and leave in knots, while the components in between are in ft/s.
 */
#include "support/wind_sector.h"

#include <algorithm>
#include <numbers>

#include "support/air_data.h"
#include "support/navigation.h"
#include "support/units.h"

namespace wind_sector {

namespace {

constexpr double kFullCourse = 2.0 * std::numbers::pi;  // rad: north as a course

struct Components {
    double head = 0.0;   // ft/s, negative for a tailwind
    double cross = 0.0;  // ft/s, not negative
};

Components components(double speed_kt, double course_rad, double direction_rad) {
    const WindRecord wind{CLC_knots_to_fps(static_cast<float>(speed_kt)), direction_rad};
    float cross = 0.0f;
    float head = 0.0f;
    CLC_wind_components(course_rad, &wind, &cross, &head);
    return {head, cross};
}

// With the course fixed at north, the wind angle is the angle off the heading, so 180 is a direct
// tailwind.
double head_at(double speed_kt, double angle_deg) {
    return components(speed_kt, kFullCourse, units::radians_from_degrees(angle_deg)).head;
}

double cross_at(double speed_kt, double angle_deg) {
    return components(speed_kt, kFullCourse, units::radians_from_degrees(angle_deg)).cross;
}

// North may be given as 0 or 360. One spelling is needed before ends are compared.
double without_full_circle(double deg) {
    return deg == 360.0 ? 0.0 : deg;
}

// Takes off one turn at most, which is enough for a heading below 360 plus 90 or 180.
double wrap_below_360(double deg) {
    return deg >= 360.0 ? deg - 360.0 : deg;
}

double wrap_not_negative(double deg) {
    return deg < 0.0 ? deg + 360.0 : deg;
}

// The sector's ends and the heading with 360 read as 0.
struct Frame {
    double d1 = 0.0;
    double d2 = 0.0;
    double rh = 0.0;
};

Frame frame_of(const Sector& w) {
    return {without_full_circle(w.first), without_full_circle(w.last),
            without_full_circle(w.heading)};
}

// Worst head component (kt) or the relative angle where it occurs (deg).
double sector_head(bool angles, const Sector& w, const Frame& f) {
    const double d1 = f.d1;
    const double d2 = f.d2;
    const double rh = f.rh;
    // A wind from this direction blows straight from behind. It is the worst head component a
    // sector can hold.
    const double opp = wrap_below_360(rh + 180.0);
    double h1 = wrap_not_negative(d1 - rh);
    const double h2 = wrap_not_negative(d2 - rh);
    const bool holds_tailwind =
        (d1 <= d2 && d1 <= opp && opp <= d2) || (d1 > d2 && d1 < opp && d2 >= rh) ||
        (d1 > d2 && d1 < opp && rh >= 180.0) || (d1 > d2 && opp < d2) ||
        (d1 > d2 && d2 < rh && d1 < rh && opp >= 180.0) || (d1 < rh && opp >= 180.0 && opp <= d2);
    if (holds_tailwind) h1 = 180.0;
    const double gusting = w.steady + gust_increment(w);
    // Ends on opposite sides of 180 mean the sector sweeps through the direct tailwind, even where
    // the test above did not match. Heading 100 with a sector from 200 to 50 gives relative ends
    // 100 and 310.
    if (h1 < 180.0 && h2 > 180.0) {
        return angles ? 180.0 : units::knots_from_fps(head_at(gusting, 180.0));
    }
    // The gust counts against a tailwind only.
    const auto worst = [&](double h) {
        const double e = head_at(w.steady, h);
        if (e > 0.0) return e;
        const double g = head_at(gusting, h);
        // In a calm with gusts the steady component is 0 while the gusting one may be ahead. It is
        // cut to 0 so that a gust never earns headwind credit.
        return g > 0.0 ? 0.0 : g;
    };
    const double e1 = worst(h1);
    const double e2 = worst(h2);
    // The smaller value is the worse one, as tailwinds are negative. A tie keeps the first end.
    if (angles) return e1 > e2 ? h2 : h1;
    return units::knots_from_fps(std::min(e1, e2));
}

// Worst crosswind (kt) or the relative angle where it occurs (deg).
double sector_cross(bool angles, const Sector& w, const Frame& f) {
    const double d1 = f.d1;
    const double d2 = f.d2;
    const double rh = f.rh;
    double c1 = wrap_not_negative(d1 - rh);
    double c2 = wrap_not_negative(d2 - rh);
    double p90 = wrap_below_360(rh + 90.0);
    double m90 = wrap_not_negative(rh - 90.0);
    // Length of the sector from d1 upward to d2, through north when d1 is the larger: 350 to 20
    // spans 30.
    const double span = d1 <= d2 ? d2 - d1 : 360.0 - d1 + d2;
    // The two beam directions lie 180 apart, so a sector of half a circle or more must hold one of
    // them.
    bool beam = span >= 180.0;
    if (!beam && d2 > d1) {
        beam = (d1 < p90 && p90 < d2) || (d1 < m90 && m90 < d2);
    } else if (!beam) {
        if (p90 <= 90.0) p90 += 360.0;
        if (m90 <= 90.0) m90 += 360.0;
        beam = (d1 < p90 && p90 < d2 + 360.0) || (d1 < m90 && m90 < d2 + 360.0);
    }
    // The crosswind has no sign, so 90 stands for either beam, also in the angle reported.
    if (beam) c1 = c2 = 90.0;
    const double gusting = w.steady + gust_increment(w);
    const double k1 = cross_at(gusting, c1);
    const double k2 = cross_at(gusting, c2);
    if (angles) return k1 < k2 ? c2 : c1;
    return units::knots_from_fps(std::max(k1, k2));
}

// 0 to 360 and 360 to 0 are both the single direction north, not a full circle.
bool one_direction(const Sector& w) {
    return w.first == w.last || (w.first == 360.0 && w.last == 0.0) ||
           (w.first == 0.0 && w.last == 360.0);
}

}  // namespace

// A gust below the steady wind, or a gust of 0, adds nothing.
double gust_increment(const Sector& sector) {
    return std::max(sector.gust - sector.steady, 0.0);
}

Worst worst_components(const Sector& w) {
    if (one_direction(w)) {
        const double course = units::radians_from_degrees(w.heading);
        const double direction = units::radians_from_degrees(w.first);
        const Components gusting = components(w.steady + gust_increment(w), course, direction);
        // The gust counts against a tailwind but not in favour of a headwind. With 10 kt gusting
        // 20, a wind from behind gives -20 and one from ahead gives 10. The crosswind takes the
        // gust either way.
        const double head =
            gusting.head <= 0.0 ? gusting.head : components(w.steady, course, direction).head;
        return {units::knots_from_fps(head), units::knots_from_fps(gusting.cross)};
    }
    const Frame f = frame_of(w);
    return {sector_head(false, w, f), sector_cross(false, w, f)};
}

Worst worst_angles(const Sector& w) {
    const Frame f = frame_of(w);
    return {sector_head(true, w, f), sector_cross(true, w, f)};
}

}  // namespace wind_sector
