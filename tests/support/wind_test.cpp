/*
 * Tests the wind routines against vectors in a local east and north plane. Small helpers turn
 * speeds and bearings into velocities, and their dot products give independent values for the
 * components along and across a course. The wind triangle is checked by adding air and wind
 * velocity, then by converting airspeed to ground speed and back. Further tests cover calm air, a
 * wind as strong as the airspeed, and the range factor, including how it reports errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/air_data.h"
#include "support/navigation.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kFpsPerKnot = 1852.0 / 0.3048 / 3600.0;

// A velocity in the local (east, north) plane.
struct Vec {
    double east;
    double north;
};

Vec along_bearing(double speed, double bearing) {
    // Bearings run clockwise from north, so the sine gives east and the cosine north, the reverse
    // of the usual mathematical angle.
    return {speed * std::sin(bearing), speed * std::cos(bearing)};
}

double dot(Vec a, Vec b) {
    return a.east * b.east + a.north * b.north;
}

// The air's motion: a wind from `direction` blows towards the opposite side.
Vec wind_velocity(const WindRecord& w) {
    // A wind is named for where it comes from, hence the minus sign: 40 from the east gives an
    // east component of -40.
    return along_bearing(-w.speed, w.direction);
}

struct WindCase {
    double course;
    double speed;
    double direction;
};

TEST(Wind, VectorAndComponentsMatchProjectionsOfTheWindVelocity) {
    const WindCase cases[] = {
        {kPi / 2.0, 40.0, kPi / 2.0},  // straight ahead
        {kPi / 2.0, 40.0, 1.5 * kPi},  // straight behind
        {kTwoPi, 25.0, kPi / 2.0},     // from 90 degrees right
        {kTwoPi, 25.0, 1.5 * kPi},     // from 90 degrees left
        {1.0, 33.0, 2.2},
        {5.9, 12.5, 0.4},
        {3.0, 60.0, 3.0 - 2.5},
    };
    for (const auto& c : cases) {
        const WindRecord wind{c.speed, c.direction};
        const Vec v = wind_velocity(wind);
        const double along_ref = dot(v, along_bearing(1.0, c.course));
        // The second axis points to the right of the course, so `across` is positive when the air
        // moves to the right, as with a wind from the left.
        const double across_ref = dot(v, along_bearing(1.0, c.course + kPi / 2.0));
        float across = 0.0f;
        float along = 0.0f;
        CLC_wind_vector(c.course, &wind, &across, &along);
        EXPECT_NEAR(across, across_ref, 1e-5) << c.course << " " << c.direction;
        EXPECT_NEAR(along, along_ref, 1e-5) << c.course << " " << c.direction;
        // Starts negative, which a crosswind magnitude can never be, so an unwritten result is
        // noticed.
        float crosswind = -1.0f;
        float headwind = 0.0f;
        CLC_wind_components(c.course, &wind, &crosswind, &headwind);
        // This routine drops the side of the crosswind and turns the sign of the along component
        // round, so that a headwind is positive.
        EXPECT_NEAR(crosswind, std::fabs(across_ref), 1e-5);
        EXPECT_NEAR(headwind, -along_ref, 1e-5);
    }
}

TEST(Wind, ComponentsOfHeadTailAndBeamWinds) {
    const WindRecord ahead{40.0, kPi / 2.0};
    float cross = 0.0f;
    float head = 0.0f;
    CLC_wind_components(kPi / 2.0, &ahead, &cross, &head);
    EXPECT_FLOAT_EQ(cross, 0.0f);
    EXPECT_FLOAT_EQ(head, 40.0f);
    const WindRecord behind{40.0, 1.5 * kPi};
    CLC_wind_components(kPi / 2.0, &behind, &cross, &head);
    EXPECT_FLOAT_EQ(head, -40.0f);
    const WindRecord right{25.0, kPi};
    CLC_wind_components(kPi / 2.0, &right, &cross, &head);
    EXPECT_FLOAT_EQ(cross, 25.0f);
    EXPECT_NEAR(head, 0.0f, 1e-5);
    float across = 0.0f;
    float along = 0.0f;
    const WindRecord left{25.0, 0.0};
    CLC_wind_vector(kPi / 2.0, &left, &across, &along);
    // On an easterly course a wind from the north comes from the left and pushes to the right, so
    // the result is near +25.
    EXPECT_GT(across, 24.99f);
}

TEST(Wind, ComponentsInDegreesAndWholeKnots) {
    // 30 kt from 120 degrees on a course of 090: 26 kt head, 15 kt cross.
    const WindRecord wind{30.0 * kFpsPerKnot, 120.0 * kDeg};
    float cross = 0.0f;
    float head = 0.0f;
    CLC_wind_components_deg(90, &wind, &cross, &head);
    // 30 * cos(30 deg) is 25.98 and rounds to 26; the crosswind is 30 * 0.5 = 15.
    EXPECT_FLOAT_EQ(head, std::round(30.0 * std::cos(30.0 * kDeg)));
    EXPECT_FLOAT_EQ(cross, std::round(30.0 * std::sin(30.0 * kDeg)));
    // A tailwind comes out negative.
    const WindRecord tail{20.7 * kFpsPerKnot, 270.0 * kDeg};
    CLC_wind_components_deg(90, &tail, &cross, &head);
    // 20.7 goes to the nearest whole knot, 21, where cutting off the fraction would give 20.
    EXPECT_FLOAT_EQ(head, -21.0f);
}

TEST(Wind, GustReplacesTheWindSpeedOnlyWhenStronger) {
    const WindRecord wind{20.0 * kFpsPerKnot, 180.0 * kDeg};
    float cross = 0.0f;
    float head = 0.0f;
    // The wind is square to the course, so the crosswind shows directly which speed was used: the
    // gust of 35 here, and the steady 20 when the gust is just 10.
    CLC_gust_components(90, &wind, static_cast<float>(35.0 * kFpsPerKnot), &cross, &head);
    EXPECT_FLOAT_EQ(cross, 35.0f);
    EXPECT_FLOAT_EQ(head, 0.0f);
    CLC_gust_components(90, &wind, static_cast<float>(10.0 * kFpsPerKnot), &cross, &head);
    EXPECT_FLOAT_EQ(cross, 20.0f);
}

struct TriangleCase {
    float tas;
    double course;
    double wind_speed;
    double wind_direction;
};

// Shared by the test of the triangle and by the round trip. In all of them the wind is weaker than
// the airspeed, so the course can be held.
const TriangleCase kTriangles[] = {
    {200.0f, kTwoPi, 50.0, 60.0 * kDeg},  // the classic worked example
    {200.0f, 0.0, 50.0, 60.0 * kDeg},     // north given as 0
    {450.0f, 1.2, 80.0, 4.0},             // tailwind from the left
    {150.0f, 3.5, 60.0, 3.5 + 0.3},       // nearly a headwind
    {300.0f, 5.5, 120.0, 5.5 - 1.9},      // strong, from behind left
    {250.0f, 2.0, 40.0, 2.0 - kPi},       // straight behind
};

TEST(Wind, TasToGsSolvesTheWindTriangle) {
    for (const auto& c : kTriangles) {
        const WindRecord wind{c.wind_speed, c.wind_direction};
        float gs = 0.0f;
        double heading = 0.0;
        std::int16_t error = 99;
        CLC_tas_to_gs(&wind, c.tas, c.course, &gs, &heading, &error);
        EXPECT_EQ(error, 0);
        // Headings lie above zero and up to a full turn, so north is reported as 2 pi and not as
        // 0.
        EXPECT_GT(heading, 0.0);
        EXPECT_LE(heading, kTwoPi);
        // Air velocity plus wind velocity is the ground velocity, along the course.
        const Vec air = along_bearing(c.tas, heading);
        const Vec w = wind_velocity(wind);
        const Vec ground{air.east + w.east, air.north + w.north};
        // The first product must vanish, since a correct heading cancels all drift. The second is
        // then the whole ground speed.
        EXPECT_NEAR(dot(ground, along_bearing(1.0, c.course + kPi / 2.0)), 0.0, 1e-3) << c.course;
        EXPECT_NEAR(dot(ground, along_bearing(1.0, c.course)), gs, 1e-3) << c.course;
    }
}

TEST(Wind, TasToGsWorkedExample) {
    const WindRecord wind{50.0, 60.0 * kDeg};
    float gs = 0.0f;
    double heading = 0.0;
    std::int16_t error = 0;
    CLC_tas_to_gs(&wind, 200.0f, kTwoPi, &gs, &heading, &error);
    // The drift angle is asin(50 * sin(60 deg) / 200) = asin(0.2165), about 12.5 degrees. The
    // ground speed is 200 * cos(12.5 deg) - 50 * cos(60 deg) = 195.26 - 25 = 170.26.
    EXPECT_NEAR(heading, 0.218, 5e-4);
    EXPECT_NEAR(heading / kDeg, 12.5, 0.05);
    EXPECT_NEAR(gs, 170.26, 0.01);
}

TEST(Wind, GsToTasInvertsTasToGs) {
    for (const auto& c : kTriangles) {
        const WindRecord wind{c.wind_speed, c.wind_direction};
        float gs = 0.0f;
        double heading = 0.0;
        std::int16_t error = 0;
        // The ground speed found here is fed back below, so the known airspeed and heading serve
        // as the reference for the inverse.
        CLC_tas_to_gs(&wind, c.tas, c.course, &gs, &heading, &error);
        float tas = 0.0f;
        double back_heading = 0.0;
        error = 99;
        CLC_gs_to_tas(&wind, gs, c.course, &tas, &back_heading, &error);
        EXPECT_EQ(error, 0);
        EXPECT_NEAR(tas, c.tas, 2e-3) << c.course;
        EXPECT_NEAR(back_heading, heading, 1e-5) << c.course;
    }
}

TEST(Wind, GsToTasWithWindStraightBehindOrAhead) {
    float tas = 0.0f;
    double heading = 0.0;
    std::int16_t error = 0;
    // With the wind in line with the course the triangle collapses to a sum: 230 - 30 = 200 here
    // and 170 + 30 = 200 for the headwind. No drift means that the heading equals the course.
    const WindRecord behind{30.0, 0.5 + kPi};
    CLC_gs_to_tas(&behind, 230.0f, 0.5, &tas, &heading, &error);
    EXPECT_FLOAT_EQ(tas, 200.0f);
    EXPECT_DOUBLE_EQ(heading, 0.5);
    const WindRecord ahead{30.0, 0.5};
    CLC_gs_to_tas(&ahead, 170.0f, 0.5, &tas, &heading, &error);
    EXPECT_FLOAT_EQ(tas, 200.0f);
    EXPECT_DOUBLE_EQ(heading, 0.5);
}

TEST(Wind, CalmAirKeepsTheCourse) {
    const WindRecord calm{0.0, 1.0};
    float speed = 0.0f;
    double heading = -1.0;
    std::int16_t error = 99;
    CLC_tas_to_gs(&calm, 180.0f, 0.0, &speed, &heading, &error);
    EXPECT_EQ(error, 0);
    EXPECT_FLOAT_EQ(speed, 180.0f);
    EXPECT_DOUBLE_EQ(heading, 0.0);  // as given, not normalised
    CLC_gs_to_tas(&calm, 180.0f, 0.0, &speed, &heading, &error);
    EXPECT_FLOAT_EQ(speed, 180.0f);
    EXPECT_DOUBLE_EQ(heading, kTwoPi);  // normalised on this side
}

TEST(Wind, HeadwindAsStrongAsTheAirspeedLeavesNoGroundSpeed) {
    const WindRecord wind{200.0, 1.0};
    float gs = 5.0f;
    double heading = 0.0;
    std::int16_t error = 0;
    CLC_tas_to_gs(&wind, 200.0f, 1.0, &gs, &heading, &error);
    EXPECT_EQ(error, CLC_ERR_GROUND_SPEED);
    EXPECT_FLOAT_EQ(gs, 0.0f);
    // In this failure the heading is a fixed 2 pi rather than the course of 1.0, so it must not be
    // used without looking at the error word.
    EXPECT_DOUBLE_EQ(heading, kTwoPi);
}

TEST(Wind, RangeFactorWorkedValues) {
    std::int16_t error = 0;
    // The angle is measured from a headwind at 0: 1 - 50 / 200 = 0.75, and from behind at 180 it
    // is 1.25.
    EXPECT_FLOAT_EQ(CLC_range_factor(200.0f, 50.0f, 0.0f, &error), 0.75f);
    EXPECT_FLOAT_EQ(CLC_range_factor(200.0f, 50.0f, 180.0f, &error), 1.25f);
    EXPECT_EQ(error, 0);
    // Ground speed over airspeed from the triangle: sqrt(1 - (r sin a)^2) - r cos a.
    for (const float angle : {30.0f, 75.0f, 90.0f, 135.0f, 260.0f}) {
        const double r = 50.0 / 200.0;
        const double a = angle * kDeg;
        const double s = r * std::sin(a);
        // At 90 degrees this gives sqrt(1 - 0.0625) = 0.968, so even a pure crosswind costs range.
        // Angles past 180 need no special treatment, as the sine is squared.
        const double expected = std::sqrt(1.0 - s * s) - r * std::cos(a);
        EXPECT_NEAR(CLC_range_factor(200.0f, 50.0f, angle, &error), expected, 1e-6) << angle;
        EXPECT_NEAR(CLC_range_factor_rad(200.0f, 50.0f, static_cast<float>(a), &error), expected,
                    1e-6)
            << angle;
    }
}

TEST(Wind, RangeFactorRefusesAirspeedBelowOneAndNeverClearsTheErrorWord) {
    std::int16_t error = 0;
    EXPECT_FLOAT_EQ(CLC_range_factor(0.5f, 50.0f, 0.0f, &error), -1.0f);
    EXPECT_EQ(error, CLC_ERR_RANGE_FACTOR_TAS);
    error = 0;
    EXPECT_FLOAT_EQ(CLC_range_factor_rad(0.99f, 50.0f, 0.0f, &error), -1.0f);
    EXPECT_EQ(error, CLC_ERR_RANGE_FACTOR_TAS);
    // A leftover error survives a successful call, so a caller must zero the word beforehand to
    // learn anything from it.
    error = 7;
    CLC_range_factor(200.0f, 50.0f, 10.0f, &error);
    EXPECT_EQ(error, 7);
}

TEST(Wind, RangeFactorWithAWindTooStrongToHoldTheCourseIsNotANumber) {
    std::int16_t error = 0;
    // Here r is 1.5 and the root is taken of 1 - 2.25 = -1.25, which gives NaN. The error word
    // stays at zero, so the result itself has to be checked.
    EXPECT_TRUE(std::isnan(CLC_range_factor(100.0f, 150.0f, 90.0f, &error)));
    EXPECT_EQ(error, 0);
}

}  // namespace
