/*
 * Checks great-circle, rhumb-line, radial/DME and TACAN-cut routines on a spherical earth against
 * textbook formulas coded here in a different form. Test positions are made with longitudes in
 * radians, positive west, while the reference functions negate longitude differences to work
 * east-positive, so a sign slip on either side shows up as a mismatch. One table of city pairs
 * drives both the great-circle and rhumb-line comparisons, and smaller tables pin the poles,
 * meridians, parallels and the date line, where general formulas break down. Courses are mostly
 * compared through angle_difference, so that values on either side of north still count as close.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/angle_reference.h"
#include "support/navigation.h"

using angle_reference::angle_difference;
using angle_reference::course_in_turn;
using angle_reference::kTwoPi;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kDeg = kPi / 180.0;
// One degree of arc on this sphere is 20888144.72 * pi / 180, about 364566.9 ft or 60 nautical
// miles. The expected distances depend on this radius, so it has to agree with the one the library
// uses.
constexpr double kEarthRadius = 20888144.72;  // ft

// Positions are written with longitudes positive EAST, as atlases give them,
// and turned into the library's positive-west convention here.
GeoPosition at(double lat_deg, double lon_east_deg) {
    // For example, at(47, 8) gives latitude 0.8203 and longitude -0.1396. Tables that fill
    // GeoPosition directly must supply radians and the west-positive sign themselves.
    return GeoPosition{lat_deg * kDeg, -lon_east_deg * kDeg};
}

// Reference formulas in the usual east-positive form.
double haversine_distance(const GeoPosition& p, const GeoPosition& q) {
    const double dlat = q.latitude - p.latitude;
    // No wrap is needed across the date line, since the squared sine of half the difference is the
    // same after a full turn.
    const double dlon = -(q.longitude - p.longitude);
    const double h = std::pow(std::sin(dlat / 2.0), 2) + std::cos(p.latitude) *
                                                             std::cos(q.latitude) *
                                                             std::pow(std::sin(dlon / 2.0), 2);
    return 2.0 * std::asin(std::sqrt(h)) * kEarthRadius;
}

double initial_course(const GeoPosition& p, const GeoPosition& q) {
    const double dlon = -(q.longitude - p.longitude);
    const double y = std::sin(dlon) * std::cos(q.latitude);
    const double x = std::cos(p.latitude) * std::sin(q.latitude) -
                     std::sin(p.latitude) * std::cos(q.latitude) * std::cos(dlon);
    // atan2 is negative for westbound courses, -pi/2 for due west, whereas the library reports due
    // west as 3pi/2.
    return course_in_turn(std::atan2(y, x));
}

struct Pair {
    const char* name;
    GeoPosition from;
    GeoPosition to;
};

const Pair kCityPairs[] = {
    {"London-New York", at(51.4775, -0.4614), at(40.6413, -73.7781)},
    {"New York-London", at(40.6413, -73.7781), at(51.4775, -0.4614)},
    {"Sydney-Los Angeles", at(-33.9399, 151.1753), at(33.9416, -118.4085)},
    {"Tokyo-Anchorage", at(35.5494, 139.7798), at(61.1743, -149.9982)},
    {"Anchorage-Tokyo", at(61.1743, -149.9982), at(35.5494, 139.7798)},
    {"Cape Town-Buenos Aires", at(-33.9715, 18.6021), at(-34.8222, -58.5358)},
    {"Singapore-Quito", at(1.3644, 103.9915), at(-0.1292, -78.3575)},
    {"Fiji across the date line", at(-17.7553, 177.4431), at(-13.8297, -171.9986)},
    {"Reykjavik-Oslo", at(64.13, -21.94), at(59.91, 10.75)},
    {"short hop", at(47.0, 8.0), at(47.01, 8.02)},
};

TEST(GreatCircle, MatchesHaversineDistanceAndAtan2Course) {
    for (const auto& p : kCityPairs) {
        // Negative start values cannot pass for a distance or a course, so an output left
        // unwritten fails.
        RangeBearing out{-1.0, -1.0};
        CLC_great_circle(&p.from, &p.to, &out);
        const double distance = haversine_distance(p.from, p.to);
        // The relative part covers rounding on long routes and the fixed part covers short ones:
        // London to New York, about 1.8e7 ft, is allowed roughly 0.07 ft.
        EXPECT_NEAR(out.distance, distance, 1e-9 * distance + 0.05) << p.name;
        EXPECT_NEAR(angle_difference(out.course, initial_course(p.from, p.to)), 0.0, 1e-7)
            << p.name;
        // Courses lie above 0 and up to 2pi inclusive, so due north is 2pi and never 0.
        EXPECT_GT(out.course, 0.0) << p.name;
        EXPECT_LE(out.course, kTwoPi) << p.name;
        EXPECT_NEAR(CLC_great_circle_distance(&p.from, &p.to), distance, 1e-9 * distance + 0.05)
            << p.name;
    }
}

TEST(GreatCircle, FinalCourseIsTheReverseCourseTurnedAround) {
    for (const auto& p : kCityPairs) {
        // The course on arrival is the course back to the start, turned by half a circle.
        // Eastbound on the equator the way back is 3pi/2; adding pi gives 5pi/2, which is pi/2
        // within one turn.
        const double expected = course_in_turn(initial_course(p.to, p.from) + kPi);
        EXPECT_NEAR(angle_difference(CLC_great_circle_final_course(&p.from, &p.to), expected), 0.0,
                    1e-7)
            << p.name;
    }
}

TEST(GreatCircle, PolesMeridiansAndTheEquator) {
    struct Case {
        const char* name;
        GeoPosition from;
        GeoPosition to;
        double distance;  // rad of arc
        double course;
    };
    // Longitudes here are raw and positive west, so -pi/2 is 90 degrees east. Both rows that start
    // at a pole expect pi, and the rows that end at one expect pi for the south pole and 2pi for
    // the north.
    const Case cases[] = {
        {"90 degrees east on the equator", {0, 0}, {0, -kHalfPi}, kHalfPi, kHalfPi},
        {"90 degrees west on the equator", {0, 0}, {0, kHalfPi}, kHalfPi, 3.0 * kHalfPi},
        {"due north on a meridian", {0.2, 1.0}, {0.5, 1.0}, 0.3, kTwoPi},
        {"due south on a meridian", {0.5, 1.0}, {-0.2, 1.0}, 0.7, kPi},
        {"from the north pole", {kHalfPi, 0.0}, {0.5, 2.0}, kHalfPi - 0.5, kPi},
        {"from the south pole", {-kHalfPi, 0.0}, {0.5, 2.0}, kHalfPi + 0.5, kPi},
        {"to the south pole", {0.5, 2.0}, {-kHalfPi, 0.0}, kHalfPi + 0.5, kPi},
        {"to the north pole", {0.5, 2.0}, {kHalfPi, 0.3}, kHalfPi - 0.5, kTwoPi},
    };
    for (const auto& c : cases) {
        RangeBearing out{0.0, 0.0};
        CLC_great_circle(&c.from, &c.to, &out);
        EXPECT_NEAR(out.distance, c.distance * kEarthRadius, 1e-6) << c.name;
        // Compared directly rather than through angle_difference, so a course of 0 in place of 2pi
        // fails.
        EXPECT_NEAR(out.course, c.course, 1e-12) << c.name;
    }
}

TEST(GreatCircle, CoincidentPositionsOffAMeridianKeepTheCallersCourse) {
    // On the equator a longitude difference of 1e-9 rad leaves a central
    // angle of exactly 0.
    const GeoPosition from{0.0, 0.5};
    // The cosine of 1e-9 is 1 - 5e-19, which a double rounds to exactly 1.
    const GeoPosition to{0.0, 0.5 + 1e-9};
    // The course is set before the call because it must survive it: with no central angle there is
    // no direction to compute. The distance of 123 must still be overwritten with 0.
    RangeBearing out{123.0, 1.234};
    CLC_great_circle(&from, &to, &out);
    EXPECT_DOUBLE_EQ(out.distance, 0.0);
    EXPECT_DOUBLE_EQ(out.course, 1.234);
    // The very same position is on one meridian, and that still gives north.
    CLC_great_circle(&from, &from, &out);
    EXPECT_DOUBLE_EQ(out.distance, 0.0);
    EXPECT_DOUBLE_EQ(out.course, kTwoPi);
}

TEST(GreatCircle, DistanceWrapsTheLongitudeDifference) {
    const GeoPosition west{0.1, 3.1};
    // The plain difference is 6.2 rad, but the short way round is 2pi - 6.2 = 0.083 rad. With the
    // 0.1 rad of latitude that makes an arc of about 0.13 rad, under the 0.2 limit below.
    const GeoPosition east{0.2, -3.1};
    EXPECT_NEAR(CLC_great_circle_distance(&west, &east), haversine_distance(west, east), 1e-3);
    EXPECT_LT(CLC_great_circle_distance(&west, &east), 0.2 * kEarthRadius);
}

// Rhumb line by the Mercator construction: the course is constant, so
// tan(course) = east displacement over the difference of Mercator ordinates.
void mercator_reference(const GeoPosition& p, const GeoPosition& q, double* distance,
                        double* course) {
    const double dlat = q.latitude - p.latitude;
    double dlon = -(q.longitude - p.longitude);
    // The difference is used here as a length, not inside a sine, so it must be the short way
    // round. From 170 east to 170 west it is -340 degrees, which becomes +20.
    if (std::fabs(dlon) > kPi) dlon = dlon > 0.0 ? dlon - kTwoPi : dlon + kTwoPi;
    const double dpsi =
        std::log(std::tan(kPi / 4.0 + q.latitude / 2.0) / std::tan(kPi / 4.0 + p.latitude / 2.0));
    // Stretch turns a longitude difference into east-west arc. Along a parallel dlat / dpsi is
    // 0/0, and its limit, the cosine of the latitude, takes over. The ordinates are unbounded at
    // the poles, so this reference must not be given one.
    const double stretch = std::fabs(dpsi) > 1e-12 ? dlat / dpsi : std::cos(p.latitude);
    *distance = std::sqrt(dlat * dlat + stretch * stretch * dlon * dlon) * kEarthRadius;
    *course = course_in_turn(std::atan2(dlon, dpsi));
}

TEST(Rhumbline, MatchesTheMercatorConstruction) {
    for (const auto& p : kCityPairs) {
        RangeBearing out{-1.0, -1.0};
        CLC_rhumbline(&p.from, &p.to, &out);
        double distance = 0.0;
        double course = 0.0;
        mercator_reference(p.from, p.to, &distance, &course);
        EXPECT_NEAR(out.distance, distance, 1e-9 * distance + 0.05) << p.name;
        EXPECT_NEAR(angle_difference(out.course, course), 0.0, 1e-9) << p.name;
        // A rhumb line is never shorter than the great circle.
        EXPECT_GE(out.distance + 0.05, haversine_distance(p.from, p.to)) << p.name;
    }
}

TEST(Rhumbline, ParallelsAndMeridians) {
    struct Case {
        const char* name;
        GeoPosition from;
        GeoPosition to;
        double distance;  // ft
        double course;
    };
    // Following the 40 degree parallel, 20 degrees of longitude shrink to 20 * 0.766 = 15.3
    // degrees of arc.
    const double c40 = std::cos(40.0 * kDeg);
    // For identical positions the rhumb line expects a course of pi/2, while CLC_great_circle
    // gives 2pi in the same situation. The date-line rows check that the 20 degree way is taken
    // rather than the 340 degree one.
    const Case cases[] = {
        {"due east on the equator", at(0, 10), at(0, 30), 20 * kDeg * kEarthRadius, kHalfPi},
        {"due west on the equator", at(0, 30), at(0, 10), 20 * kDeg * kEarthRadius, 3 * kHalfPi},
        {"east across the date line", at(40, 170), at(40, -170), 20 * kDeg * c40 * kEarthRadius,
         kHalfPi},
        {"west across the date line", at(40, -170), at(40, 170), 20 * kDeg * c40 * kEarthRadius,
         3 * kHalfPi},
        {"due north", at(10, 5), at(30, 5), 20 * kDeg * kEarthRadius, kTwoPi},
        {"due south", at(30, 5), at(-10, 5), 40 * kDeg * kEarthRadius, kPi},
        {"nowhere", at(30, 5), at(30, 5), 0.0, kHalfPi},
    };
    for (const auto& c : cases) {
        RangeBearing out{-1.0, -1.0};
        CLC_rhumbline(&c.from, &c.to, &out);
        EXPECT_NEAR(out.distance, c.distance, 1e-6) << c.name;
        EXPECT_NEAR(out.course, c.course, 1e-12) << c.name;
    }
}

// The standard direct formula, east-positive longitudes.
GeoPosition direct_reference(const GeoPosition& start, double distance, double bearing) {
    const double d = distance / kEarthRadius;
    const double lat1 = start.latitude;
    const double lat2 =
        std::asin(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(bearing));
    const double lon_east =
        -start.longitude + std::atan2(std::sin(bearing) * std::sin(d) * std::cos(lat1),
                                      std::cos(d) - std::sin(lat1) * std::sin(lat2));
    // The longitude is not brought back into one turn. Starting at 175 degrees west and flying
    // west it passes 180, so callers have to compare it through angle_difference.
    return GeoPosition{lat2, -lon_east};
}

struct RadialCase {
    const char* name;
    GeoPosition station;
    double distance;  // ft
    double bearing;
    std::int16_t variation;  // tenths of a degree
};

void expect_same_position(const GeoPosition& got, const GeoPosition& want, const char* name) {
    EXPECT_NEAR(got.latitude, want.latitude, 1e-9) << name;
    // At a pole every longitude names the same point, so it is compared only away from the poles.
    // The range check below still applies there: above -pi and up to pi inclusive.
    if (std::fabs(want.latitude) < kHalfPi - 1e-6) {
        EXPECT_NEAR(angle_difference(got.longitude, want.longitude), 0.0, 1e-9) << name;
    }
    EXPECT_GT(got.longitude, -kPi) << name;
    EXPECT_LE(got.longitude, kPi) << name;
}

TEST(RadialDme, MatchesTheDirectFormula) {
    const double nm = 1852.0 / 0.3048;
    // The rows cover both hemispheres, an equator crossing and the date line, with bearings close
    // to north and south where the change in longitude is small.
    const RadialCase cases[] = {
        {"north-east, mid latitude", at(47.0, 8.0), 120 * nm, 40 * kDeg, 0},
        {"east", at(47.0, 8.0), 300 * nm, 95 * kDeg, 0},
        {"south-west", at(47.0, 8.0), 800 * nm, 225 * kDeg, 0},
        {"nearly north", at(30.0, -100.0), 500 * nm, 10 * kDeg, 0},
        {"nearly south", at(30.0, -100.0), 500 * nm, 175 * kDeg, 0},
        {"west across the date line", at(20.0, -175.0), 600 * nm, 280 * kDeg, 0},
        {"south of the equator, north-east", at(-33.9, 18.6), 400 * nm, 50 * kDeg, 0},
        {"south of the equator, south-west", at(-33.9, 18.6), 900 * nm, 200 * kDeg, 0},
        {"south of the equator, east", at(-12.0, 130.0), 700 * nm, 100 * kDeg, 0},
        {"across the equator", at(5.0, 40.0), 900 * nm, 160 * kDeg, 0},
        {"with variation", at(47.0, 8.0), 200 * nm, 60 * kDeg, 25},
        {"with westerly variation", at(-20.0, -60.0), 200 * nm, 300 * kDeg, -150},
    };
    for (const auto& c : cases) {
        const RangeBearing rb{c.distance, c.bearing};
        // 9 rad is outside the range of both latitude and longitude, so an output that was not
        // written cannot pass.
        GeoPosition out{9.0, 9.0};
        CLC_radial_dme(&c.station, &rb, c.variation, &out);
        // Variation is subtracted from the bearing, the reverse of CLC_tacan_cut, which adds it. A
        // bearing of 60 degrees with 25 tenths becomes 57.5, and 300 degrees with -150 tenths
        // becomes 315.
        const double true_bearing = c.bearing - c.variation * kPi / 1800.0;
        expect_same_position(out, direct_reference(c.station, c.distance, true_bearing), c.name);
    }
}

TEST(RadialDme, SixtyMilesEastOfTheOriginIsOneDegreeEast) {
    const GeoPosition origin{0.0, 0.0};
    const RangeBearing rb{364566.93, kHalfPi};
    GeoPosition out{9.0, 9.0};
    CLC_radial_dme(&origin, &rb, 0, &out);
    EXPECT_NEAR(out.latitude, 0.0, 1e-12);
    // One degree is 0.017453 rad, and east is negative in the library's convention.
    EXPECT_NEAR(out.longitude, -0.017453, 1e-6);
}

TEST(RadialDme, AlongAMeridianOverThePole) {
    struct Case {
        const char* name;
        GeoPosition station;
        double bearing;
        GeoPosition expected;
    };
    // Twenty degrees north from latitude 80 would be 100, which means 80 again on the opposite
    // meridian, pi away in longitude. From latitude 60 the same arc stops at 80 and the longitude
    // stays as it was.
    const double arc = 20.0 * kDeg * kEarthRadius;
    const Case cases[] = {
        {"north over the north pole", {80 * kDeg, 0.3}, 0.0, {80 * kDeg, 0.3 - kPi}},
        {"north over the pole, north as 2pi", {80 * kDeg, 0.3}, kTwoPi, {80 * kDeg, 0.3 - kPi}},
        {"north, short of the pole", {60 * kDeg, 0.3}, kTwoPi, {80 * kDeg, 0.3}},
        {"south over the south pole", {-80 * kDeg, 0.3}, kPi, {-80 * kDeg, 0.3 + kPi}},
        {"south across the equator", {10 * kDeg, -0.3}, kPi, {-10 * kDeg, -0.3}},
    };
    for (const auto& c : cases) {
        const RangeBearing rb{arc, c.bearing};
        GeoPosition out{9.0, 9.0};
        CLC_radial_dme(&c.station, &rb, 0, &out);
        EXPECT_NEAR(out.latitude, c.expected.latitude, 1e-12) << c.name;
        // The south-pole row expects 0.3 + pi, which is beyond pi and equals 0.3 - pi, so only the
        // wrapped difference can be compared.
        EXPECT_NEAR(angle_difference(out.longitude, c.expected.longitude), 0.0, 1e-12) << c.name;
    }
}

TEST(RadialDme, FromThePoles) {
    // Bearing has no fixed meaning at a pole, so only latitude is checked: 10 degrees of arc from
    // either pole ends at 80 degrees whichever way it leads.
    const RangeBearing rb{10.0 * kDeg * kEarthRadius, kHalfPi};
    GeoPosition out{9.0, 9.0};
    const GeoPosition north{kHalfPi, 0.0};
    CLC_radial_dme(&north, &rb, 0, &out);
    EXPECT_NEAR(out.latitude, 80.0 * kDeg, 1e-12);
    const GeoPosition south{-kHalfPi, 0.0};
    CLC_radial_dme(&south, &rb, 0, &out);
    EXPECT_NEAR(out.latitude, -80.0 * kDeg, 1e-12);
}

TEST(RadialDme, GreatCircleBackToTheStationGivesTheSameDistance) {
    const GeoPosition station = at(52.0, -3.0);
    // The bearings fall in all four quadrants, with 1.6 just past due east. The great circle is
    // measured from the station to the new point, so its course must equal the bearing flown,
    // without a half turn.
    for (const double bearing : {0.3, 1.6, 2.9, 4.0, 5.8}) {
        const RangeBearing rb{250000.0, bearing};
        GeoPosition out{0.0, 0.0};
        CLC_radial_dme(&station, &rb, 0, &out);
        RangeBearing back{0.0, 0.0};
        CLC_great_circle(&station, &out, &back);
        EXPECT_NEAR(back.distance, 250000.0, 1e-3) << bearing;
        EXPECT_NEAR(angle_difference(back.course, bearing), 0.0, 1e-8) << bearing;
    }
}

TEST(TacanCut, AddsTheVariationToTheGreatCircleCourse) {
    const GeoPosition from = at(47.0, 8.0);
    const GeoPosition to = at(48.0, 9.0);
    RangeBearing plain{0.0, 0.0};
    CLC_great_circle(&from, &to, &plain);
    RangeBearing out{0.0, 0.0};
    CLC_tacan_cut(&from, &to, 50, &out);
    EXPECT_DOUBLE_EQ(out.distance, plain.distance);
    // Variation is in tenths of a degree, so 50 adds 5 degrees to the course; the distance must be
    // untouched.
    EXPECT_NEAR(out.course, plain.course + 5.0 * kDeg, 1e-12);
}

TEST(TacanCut, WrapsTheVariedCourseOnce) {
    // Nearly due north plus an easterly variation passes 2pi; nearly due east
    // with a large westerly variation goes below 0.
    const GeoPosition from{0.5, 0.0};
    const GeoPosition north_by_west{0.6, 0.001};
    RangeBearing out{0.0, 0.0};
    CLC_tacan_cut(&from, &north_by_west, 100, &out);
    // The plain course is about 359.5 degrees; adding 10 gives 369.5, which is reported as 9.5.
    EXPECT_NEAR(out.course, initial_course(from, north_by_west) + 10.0 * kDeg - kTwoPi, 1e-9);
    const GeoPosition east{0.5, -0.01};
    CLC_tacan_cut(&from, &east, -1000, &out);
    // Here 89.9 - 100 is about -10.1 degrees, which is reported as 349.9.
    EXPECT_NEAR(out.course, initial_course(from, east) - 100.0 * kDeg + kTwoPi, 1e-9);
}

TEST(TacanCut, PositionsWithinAFootGiveNothing) {
    const GeoPosition from = at(47.0, 8.0);
    // Nonzero start values show that the zeros are written by the call. No variation is added
    // either, as 50 tenths would otherwise leave a course of 5 degrees.
    RangeBearing out{5.0, 5.0};
    CLC_tacan_cut(&from, &from, 50, &out);
    EXPECT_DOUBLE_EQ(out.distance, 0.0);
    EXPECT_DOUBLE_EQ(out.course, 0.0);
    // Dividing by the radius turns half a foot into radians of latitude, so the positions differ
    // but stay within the one-foot limit.
    const GeoPosition near{from.latitude + 0.5 / kEarthRadius, from.longitude};
    CLC_tacan_cut(&from, &near, 50, &out);
    EXPECT_DOUBLE_EQ(out.distance, 0.0);
    EXPECT_DOUBLE_EQ(out.course, 0.0);
}

}  // namespace
