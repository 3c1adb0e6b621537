/*
 * Flies CLC_turn_path through its three kinds of turn, onto a leg to a fix, from a lead point onto
 * a new course, and back to a track at an intercept angle, and measures the results against plane
 * geometry. The fixture lays out one 10 nm leg near the equator and derives current courses as
 * offsets from its great-circle course. fly() gathers the many outputs of a call into a Turn, and
 * leg_between() then re-measures the returned points, so the routine's distances and courses are
 * checked against its own positions. Shared helpers test the circle, tangent, arc and time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

#include "common/angle_reference.h"
#include "support/air_data.h"
#include "support/navigation.h"

using angle_reference::angle_difference;
using angle_reference::course_in_turn;
using angle_reference::kTwoPi;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kDeg = kPi / 180.0;
constexpr double kNm = 1852.0 / 0.3048;  // ft
constexpr double kGravity = 32.174049;   // ft/s^2, the library's value
constexpr float kSpeed = 250.0f;         // ft/s
constexpr float kBank = 25.0f;           // deg
// The low two bits of a selector say how `value` is read, and 1 makes it a bank in degrees.
// Manoeuvre bits are or-ed on top; a selector with 0 or 3 in the low bits is refused.
constexpr std::uint8_t kByBank = 1;

// The turns are laid out in the plane; near the equator and over a few
// miles the sphere is flat to about a foot and 1e-4 rad.
constexpr double kFeet = 1.0;
constexpr double kRadians = 1e-4;

// Distance is in feet and the course, in radians, is the one leaving p, so swapping the points
// gives roughly the reciprocal course.
RangeBearing leg_between(const GeoPosition& p, const GeoPosition& q) {
    RangeBearing out{0.0, 0.0};
    CLC_great_circle(&p, &q, &out);
    return out;
}

GeoPosition place(const GeoPosition& p, double distance, double bearing) {
    // The bearing goes through course_in_turn so that callers can pass plain sums such as course +
    // kHalfPi.
    const RangeBearing rb{distance, course_in_turn(bearing)};
    GeoPosition out{0.0, 0.0};
    CLC_radial_dme(&p, &rb, 0, &out);
    return out;
}

// With 250 ft/s and 25 degrees this is 62500 / (32.174 * 0.4663), about 4166 ft. The worked
// numbers below use that radius.
double bank_radius() {
    // The radius of a level turn at the test's speed and bank.
    return kSpeed * kSpeed / (kGravity * std::tan(kBank * kDeg));
}

// The outputs of one call. They start at -9, which no test expects, so an output that the routine
// fails to write shows up as a failure instead of passing for a plausible zero.
struct Turn {
    GeoPosition roll_out{-9, -9};
    GeoPosition centre{-9, -9};
    RangeBearing after{-9, -9};
    float radius = -9;
    // Radians, signed: positive for a turn to the right, negative to the left. The arc and the
    // time are positive either way.
    float angle = -9;
    float arc = -9;
    float time = -9;
    double gc_course = -9;
    float lead = -9;
    double lead_angle = -9;
    GeoPosition turn_start{-9, -9};
    GeoPosition intercept{-9, -9};
    // Tells where a time limit ended an intercept manoeuvre: 1 on the straight leg after the turn,
    // 0 in the turn or when no limit applied.
    std::int16_t flag = -9;
    std::int16_t error = -9;
};

// `value` is a bank or a load factor, as the selector's low bits say. A limit of 0 lets the turn
// run to its end, and alpha, in radians, matters for the intercept turn.
Turn fly(const GeoPosition& from, const GeoPosition& to, double course, std::uint8_t selector,
         float value = kBank, float limit = 0.0f, double alpha = 0.0) {
    Turn t;
    CLC_turn_path(&from, &to, course, kSpeed, limit, selector, value, &t.roll_out, &t.centre,
                  &t.after, &t.radius, &t.angle, &t.arc, &t.time, &t.gc_course, alpha, &t.lead,
                  &t.lead_angle, &t.turn_start, &t.intercept, &t.flag, &t.error);
    return t;
}

// Members are initialised in the order of declaration, and that order matters here: to_ is placed
// from from_ and track_, and gc_course_ is measured between from_ and to_.
class TurnPath : public ::testing::Test {
  protected:
    const GeoPosition from_{2.0 * kDeg, 75.0 * kDeg};
    const double track_ = 60.0 * kDeg;  // from the turn's fix to the destination
    const GeoPosition to_ = place(from_, 10.0 * kNm, track_);
    // Measured back from the placed point instead of reusing track_, because the tests compare it
    // almost bit for bit with the course the routine finds between the same two points.
    const double gc_course_ = leg_between(from_, to_).course;

    // The current course that differs from the great-circle course by `delta`.
    double course_off_track(double delta) const { return course_in_turn(gc_course_ + delta); }

    // A turn is flown on its circle, and leaves it along the tangent.
    void expect_on_circle_and_tangent(const Turn& t, const std::string& name) const {
        const RangeBearing out = leg_between(t.centre, t.roll_out);
        EXPECT_NEAR(out.distance, t.radius, kFeet) << name;
        // On a right turn the course is 90 degrees clockwise of the bearing from the centre: an
        // aircraft due north of the centre flies east. On a left turn it flies west, hence the
        // minus sign.
        const double side = t.angle > 0.0f ? kHalfPi : -kHalfPi;
        EXPECT_NEAR(angle_difference(out.course + side, t.after.course), 0.0, kRadians) << name;
    }

    // The tolerances are fractions of the results themselves, so an arc or time left at -9 makes
    // its tolerance negative and cannot pass.
    void expect_arc_and_time(const Turn& t, const std::string& name) const {
        EXPECT_NEAR(t.arc, t.radius * std::fabs(t.angle), 1e-3 * t.arc) << name;
        EXPECT_NEAR(t.time, t.arc / kSpeed, 1e-3 * t.time) << name;
    }
};

TEST_F(TurnPath, TurnToTheFixRollsOutOnALegThatPointsAtTheFix) {
    struct Case {
        double delta;  // current course less great-circle course
        // 0 turns the shorter way, 8 forces a right turn and 16 a left turn.
        std::uint8_t manoeuvre;
        bool right;
    };
    // The first eight rows leave the direction to the routine. The next four force the long way
    // round: 45 degrees with 8 turns right through about 315 degrees instead of left through about
    // 45. The last two force the direction that is the shorter one already.
    const Case cases[] = {
        {-150 * kDeg, 0, true}, {-90 * kDeg, 0, true},   {-45 * kDeg, 0, true},
        {-10 * kDeg, 0, true},  {10 * kDeg, 0, false},   {45 * kDeg, 0, false},
        {90 * kDeg, 0, false},  {150 * kDeg, 0, false},  {45 * kDeg, 8, true},
        {120 * kDeg, 8, true},  {-30 * kDeg, 16, false}, {-100 * kDeg, 16, false},
        {-45 * kDeg, 8, true},  {45 * kDeg, 16, false},
    };
    for (const auto& c : cases) {
        const std::string name =
            std::to_string(c.delta / kDeg) + " sel " + std::to_string(c.manoeuvre);
        const double course = course_off_track(c.delta);
        const Turn t = fly(from_, to_, course, c.manoeuvre | kByBank);
        // The remaining outputs mean nothing after a refusal, so the test stops here instead of
        // reporting a string of follow-on failures.
        ASSERT_EQ(t.error, 0) << name;
        EXPECT_NEAR(t.gc_course, gc_course_, 1e-15) << name;
        EXPECT_NEAR(t.radius, bank_radius(), 1e-3) << name;
        EXPECT_EQ(t.angle > 0.0f, c.right) << name;
        // The centre lies abeam on the side of the turn.
        const RangeBearing to_centre = leg_between(from_, t.centre);
        EXPECT_NEAR(to_centre.distance, t.radius, kFeet) << name;
        // The centre of a circular turn is one radius away at right angles to the starting course,
        // whatever the final course turns out to be.
        const double abeam = c.right ? kHalfPi : -kHalfPi;
        EXPECT_NEAR(angle_difference(to_centre.course, course + abeam), 0.0, kRadians) << name;
        expect_on_circle_and_tangent(t, name);
        // The straight leg after the turn runs from the roll-out to the fix.
        const RangeBearing final_leg = leg_between(t.roll_out, to_);
        EXPECT_NEAR(final_leg.distance, t.after.distance, kFeet) << name;
        EXPECT_NEAR(angle_difference(final_leg.course, t.after.course), 0.0, kRadians) << name;
        // The signed turn angle added to the starting course must give the final one. The bound of
        // 1e-6 leaves room for the angle being single precision, whose steps reach about 5e-7
        // between 4 and 8 rad.
        EXPECT_NEAR(angle_difference(course + t.angle, t.after.course), 0.0, 1e-6) << name;
        expect_arc_and_time(t, name);
    }
}

TEST_F(TurnPath, FixInsideTheTurnCircleIsRefused) {
    const double course = course_in_turn(1.0);
    // The fix lies square to the right at half a radius, about 2083 ft, which is also half a
    // radius from the centre of the right turn. No tangent to a circle passes through a point
    // inside it, so there is no leg to roll out on.
    const GeoPosition near = place(from_, 0.5 * bank_radius(), course + kHalfPi);
    const Turn t = fly(from_, near, course, kByBank);
    EXPECT_EQ(t.error, CLC_ERR_TURN_GEOMETRY);
}

TEST_F(TurnPath, NoTurnFliesTheGreatCircle) {
    struct Case {
        const char* name;
        double course;
        std::uint8_t selector;
        float value;
    };
    // Four separate reasons for not turning. Two of them keep a 40 degree course difference, so it
    // must be the manoeuvre bits or the zero bank that suppresses the turn and not the geometry.
    const Case cases[] = {
        {"fly direct", course_off_track(40 * kDeg), CLC_TURN_NONE | kByBank, kBank},
        {"already on course", gc_course_, kByBank, kBank},
        {"no bank", course_off_track(40 * kDeg), kByBank, 0.0f},
        {"negative course", -1.0, kByBank, kBank},
    };
    for (const auto& c : cases) {
        const Turn t = fly(from_, to_, c.course, c.selector, c.value);
        EXPECT_EQ(t.error, 0) << c.name;
        EXPECT_DOUBLE_EQ(t.after.distance, leg_between(from_, to_).distance) << c.name;
        // Without a turn the leg starts at once, so it has the whole great circle's length and
        // course, while the roll-out and the centre collapse onto the starting point.
        EXPECT_DOUBLE_EQ(t.after.course, gc_course_) << c.name;
        EXPECT_DOUBLE_EQ(t.roll_out.latitude, from_.latitude) << c.name;
        EXPECT_DOUBLE_EQ(t.centre.longitude, from_.longitude) << c.name;
        EXPECT_FLOAT_EQ(t.radius, 0.0f) << c.name;
        EXPECT_FLOAT_EQ(t.angle, 0.0f) << c.name;
    }
    // Where the fix is here already, the current course carries on; without
    // a great-circle course the current course stands in for it too.
    const Turn here = fly(from_, from_, 1.0, kByBank);
    EXPECT_EQ(here.error, 0);
    EXPECT_DOUBLE_EQ(here.after.distance, 0.0);
    EXPECT_DOUBLE_EQ(here.after.course, 1.0);
    const GeoPosition equator{0.0, 0.5};
    // 1e-9 rad along the equator is about 0.02 ft: the points differ, yet they are too close to
    // give a distance or a course.
    const GeoPosition next_to_it{0.0, 0.5 + 1e-9};
    // Both elements need the same type for the list to be deduced, hence the explicit uint8_t
    // around the or-ed value, which would otherwise be an int.
    for (const std::uint8_t selector : {kByBank, std::uint8_t{CLC_TURN_LEAD | kByBank}}) {
        const Turn t = fly(equator, next_to_it, 1.0, selector);
        EXPECT_EQ(t.error, 0);
        EXPECT_DOUBLE_EQ(t.gc_course, 1.0);
        EXPECT_DOUBLE_EQ(t.after.distance, 0.0);
        EXPECT_DOUBLE_EQ(t.after.course, 1.0);
    }
}

TEST_F(TurnPath, UnknownTurnPerformanceSelectorIsRefused) {
    // The low two bits are 0, 3, 0 and 3; the higher bits must not rescue them. An alpha of 0.5
    // rad is a usable intercept angle, so it cannot be the cause of a refusal.
    for (const std::uint8_t selector : {0x00, 0x03, 0x40, 0x83}) {
        const Turn t = fly(from_, to_, course_off_track(40 * kDeg), selector, kBank, 0.0f, 0.5);
        EXPECT_EQ(t.error, CLC_ERR_TURN_PERFORMANCE) << int{selector};
    }
}

TEST_F(TurnPath, LoadFactorGivesTheSameTurnAsItsBank) {
    const double course = course_off_track(-70 * kDeg);
    // In a level turn n = 1 / cos(bank), here about 1.1034, and sqrt(n^2 - 1) gives back tan(25
    // deg) = 0.4663. Rounding n to single precision is why the radii are compared to one part in
    // ten thousand.
    const float n = static_cast<float>(1.0 / std::cos(kBank * kDeg));
    const Turn by_bank = fly(from_, to_, course, kByBank);
    const Turn by_load = fly(from_, to_, course, CLC_TURN_BY_LOAD_FACTOR, n);
    EXPECT_NEAR(by_load.radius, by_bank.radius, 1e-4 * by_bank.radius);
    EXPECT_NEAR(by_load.angle, by_bank.angle, 1e-5);
}

TEST_F(TurnPath, TimeLimitCutsTheTurnShort) {
    const double course = course_off_track(-120 * kDeg);
    const Turn full = fly(from_, to_, course, kByBank);
    const float limit = full.time / 2.0f;
    const Turn cut = fly(from_, to_, course, kByBank, kBank, limit);
    EXPECT_EQ(cut.error, 0);
    EXPECT_FLOAT_EQ(cut.time, limit);
    // Speed and radius are constant, so half the time means half the angle and half the arc.
    EXPECT_NEAR(cut.angle, full.angle / 2.0f, 1e-6);
    EXPECT_NEAR(cut.arc, full.arc / 2.0f, 1e-2);
    // A distance of -1 marks a turn that stopped before its roll-out course, since no final leg
    // exists yet. The course is still valid: it is the tangent at the point reached.
    EXPECT_DOUBLE_EQ(cut.after.distance, -1.0);
    expect_on_circle_and_tangent(cut, "cut");
    // A limit longer than the turn changes nothing.
    const Turn long_limit = fly(from_, to_, course, kByBank, kBank, full.time * 2.0f);
    EXPECT_FLOAT_EQ(long_limit.angle, full.angle);
    EXPECT_DOUBLE_EQ(long_limit.after.distance, full.after.distance);
}

TEST_F(TurnPath, LeadTurnThroughNinetyDegreesLeadsByOneRadius) {
    for (const double delta : {90 * kDeg, -90 * kDeg}) {
        const Turn t = fly(from_, to_, course_off_track(delta), CLC_TURN_LEAD | kByBank);
        ASSERT_EQ(t.error, 0);
        // The lead is r * tan(90 / 2 deg) = r, about 4166 ft.
        EXPECT_NEAR(t.lead, t.radius, 1e-3 * t.radius);
        EXPECT_NEAR(std::fabs(t.angle), kHalfPi, 1e-6);
        EXPECT_EQ(t.angle > 0.0f, delta < 0.0);
        // The roll-out lies one lead beyond the turn's fix on the new course, so the leg left to
        // fly is shorter by that much: about 60761 - 4166 = 56595 ft.
        EXPECT_NEAR(t.after.distance, leg_between(from_, to_).distance - t.lead, 1e-2);
    }
}

TEST_F(TurnPath, LeadTurnJoinsTheNewCourseTangentially) {
    for (const double degrees : {30.0, -60.0, 90.0, 120.0, -150.0}) {
        const std::string name = std::to_string(degrees);
        const double delta = degrees * kDeg;
        const double course = course_off_track(delta);
        const Turn t = fly(from_, to_, course, CLC_TURN_LEAD | kByBank);
        ASSERT_EQ(t.error, 0) << name;
        // The two tangents from the fix to the circle have equal length, r * tan(delta / 2). That
        // is about 1116 ft for 30 degrees and 15547 ft for 150, which still fits in the 10 nm leg.
        EXPECT_NEAR(t.lead, t.radius * std::tan(std::fabs(delta) / 2.0), 1e-3 * t.lead) << name;
        // The turn starts one lead distance short of the fix on the old course ...
        const RangeBearing start_to_fix = leg_between(t.turn_start, from_);
        EXPECT_NEAR(start_to_fix.distance, t.lead, kFeet) << name;
        EXPECT_NEAR(angle_difference(start_to_fix.course, course), 0.0, kRadians) << name;
        // ... and ends one lead distance past it on the new one.
        const RangeBearing fix_to_roll_out = leg_between(from_, t.roll_out);
        EXPECT_NEAR(fix_to_roll_out.distance, t.lead, kFeet) << name;
        EXPECT_NEAR(angle_difference(fix_to_roll_out.course, gc_course_), 0.0, kRadians) << name;
        EXPECT_NEAR(angle_difference(t.after.course, gc_course_), 0.0, 1e-6) << name;
        expect_on_circle_and_tangent(t, name);
        expect_arc_and_time(t, name);
        // The lead angle is what the destination subtends between the start
        // of the turn and the fix.
        const double to_start = leg_between(to_, t.turn_start).course;
        const double to_fix = leg_between(to_, from_).course;
        // For the 90 degree case the start is about 4166 ft square off a 60761 ft leg, so the
        // angle is atan(0.0686), about 3.9 degrees. It is reported without a sign.
        EXPECT_NEAR(t.lead_angle, std::fabs(angle_difference(to_start, to_fix)), kRadians) << name;
    }
}

TEST_F(TurnPath, LeadTurnRefusals) {
    // At 180 degrees the lead r * tan(90 deg) has no finite value, so a reversal has an error code
    // of its own.
    const Turn reversal = fly(from_, to_, course_off_track(kPi), CLC_TURN_LEAD | kByBank);
    EXPECT_EQ(reversal.error, CLC_ERR_LEAD_REVERSAL);
    // With 150 degrees to turn the lead is about 15547 ft, but the destination is just 12152 ft
    // away, so the roll-out would lie beyond it.
    const GeoPosition close = place(from_, 2.0 * kNm, track_);
    const double close_course = course_in_turn(leg_between(from_, close).course + 150 * kDeg);
    const Turn too_short = fly(from_, close, close_course, CLC_TURN_LEAD | kByBank);
    EXPECT_EQ(too_short.error, CLC_ERR_TURN_GEOMETRY);
    // The lead is still reported with the refusal, and it shows by how much the leg is too short.
    EXPECT_GT(too_short.lead, 2.0 * kNm);
}

// Along-track distance from the turn's start to the intercept, worked in the
// plane: after turning through a + alpha the aircraft is x off the track and
// heads back to it at alpha.
double along_track_to_intercept(double radius, double a, double alpha) {
    // The turn drifts r(1 - cos a) off the track until it is parallel, then comes back by r(1 -
    // cos alpha); x is the difference. For a = 60 and alpha = 30 degrees, x is 0.366 r and the
    // total is (1.366 + 0.634) r = 2 r. Alpha must not be zero, or the last term divides by zero.
    const double x = radius * (std::cos(alpha) - std::cos(a));
    return radius * (std::sin(a) + std::sin(alpha)) + x * std::cos(alpha) / std::sin(alpha);
}

TEST_F(TurnPath, InterceptTurnCrossesTheGreatCircleAtTheInterceptAngle) {
    struct Case {
        double delta;
        double alpha;
    };
    const Case cases[] = {
        {60 * kDeg, 30 * kDeg},
        {-45 * kDeg, 30 * kDeg},
        {100 * kDeg, 45 * kDeg},
        {-150 * kDeg, 20 * kDeg},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.delta / kDeg);
        const Turn t = fly(from_, to_, course_off_track(c.delta), CLC_TURN_INTERCEPT | kByBank,
                           kBank, 0.0f, c.alpha);
        ASSERT_EQ(t.error, 0) << name;
        EXPECT_EQ(t.flag, 0) << name;
        const double a = std::fabs(c.delta);
        // The turn goes past the track's course by alpha, so that the straight leg closes on the
        // track: 60 + 30 gives 90 degrees.
        EXPECT_NEAR(std::fabs(t.angle), a + c.alpha, 1e-6) << name;
        EXPECT_EQ(t.angle > 0.0f, c.delta < 0.0) << name;
        // Having left the track to the left (delta below zero), the aircraft turns right and comes
        // back on a course alpha clockwise of the track. To the right it is the mirror image.
        const double heading = c.delta < 0.0 ? gc_course_ + c.alpha : gc_course_ - c.alpha;
        EXPECT_NEAR(angle_difference(t.after.course, heading), 0.0, 1e-6) << name;
        expect_on_circle_and_tangent(t, name);
        expect_arc_and_time(t, name);
        // The intercept point lies on the great circle ...
        const RangeBearing to_intercept = leg_between(from_, t.intercept);
        EXPECT_NEAR(angle_difference(to_intercept.course, gc_course_), 0.0, kRadians) << name;
        EXPECT_NEAR(to_intercept.distance, along_track_to_intercept(t.radius, a, c.alpha), kFeet)
            << name;
        // ... at the end of the straight intercept leg from the roll-out.
        const RangeBearing leg = leg_between(t.roll_out, t.intercept);
        // For this manoeuvre `after` describes the leg as far as the intercept, not the way to the
        // destination.
        EXPECT_NEAR(leg.distance, t.after.distance, kFeet) << name;
        EXPECT_NEAR(angle_difference(leg.course, t.after.course), 0.0, kRadians) << name;
    }
}

TEST_F(TurnPath, InterceptTurnRefusals) {
    const double course = course_off_track(60 * kDeg);
    // Both ends of the range are refused along with a small margin: 1e-7 rad counts as zero, and
    // 5e-7 rad short of 90 degrees counts as 90.
    for (const double alpha : {0.0, 1e-7, -0.2, kHalfPi, kHalfPi - 5e-7}) {
        const Turn t = fly(from_, to_, course, CLC_TURN_INTERCEPT | kByBank, kBank, 0.0f, alpha);
        EXPECT_EQ(t.error, CLC_ERR_INTERCEPT_ANGLE) << alpha;
    }
    // By the formula above the intercept lies 2 r, about 8332 ft, along the track. A destination
    // at 0.5 nm, about 3038 ft, has been passed by then.
    const GeoPosition close = place(from_, 0.5 * kNm, track_);
    const double close_course = course_in_turn(leg_between(from_, close).course + 60 * kDeg);
    const Turn t =
        fly(from_, close, close_course, CLC_TURN_INTERCEPT | kByBank, kBank, 0.0f, 30 * kDeg);
    EXPECT_EQ(t.error, CLC_ERR_TURN_GEOMETRY);
}

TEST_F(TurnPath, InterceptTimeLimitInTheTurnAndOnTheLeg) {
    const double course = course_off_track(70 * kDeg);
    const double alpha = 30 * kDeg;
    const std::uint8_t selector = CLC_TURN_INTERCEPT | kByBank;
    const Turn full = fly(from_, to_, course, selector, kBank, 0.0f, alpha);
    ASSERT_EQ(full.error, 0);

    // The time of the full manoeuvre covers the turn alone, 100 degrees in about 29 s, so a
    // quarter of it ends well inside the turn at 25 degrees.
    const Turn in_turn = fly(from_, to_, course, selector, kBank, full.time / 4.0f, alpha);
    EXPECT_EQ(in_turn.flag, 0);
    EXPECT_DOUBLE_EQ(in_turn.after.distance, -1.0);
    EXPECT_NEAR(in_turn.angle, full.angle / 4.0f, 1e-6);
    expect_on_circle_and_tangent(in_turn, "in turn");

    // The straight leg here is about 4366 ft long. Ten seconds cover 2500 ft of it, so the limit
    // falls on the leg and before the track.
    const float on_leg_time = 10.0f;  // s along the leg
    const Turn on_leg = fly(from_, to_, course, selector, kBank, full.time + on_leg_time, alpha);
    EXPECT_EQ(on_leg.flag, 1);
    EXPECT_FLOAT_EQ(on_leg.angle, full.angle);
    // Once the limit falls on the leg, `intercept` holds the point reached in the time allowed and
    // not the crossing of the track. The tolerance is 0.05 s of flight, 12.5 ft.
    const RangeBearing flown = leg_between(on_leg.roll_out, on_leg.intercept);
    EXPECT_NEAR(flown.distance, kSpeed * on_leg_time, 0.05 * kSpeed);
    EXPECT_NEAR(on_leg.after.distance, kSpeed * on_leg_time, 0.05 * kSpeed);
    EXPECT_NEAR(angle_difference(flown.course, full.after.course), 0.0, kRadians);
}

TEST_F(TurnPath, DispatchesOnTheManoeuvreBits) {
    const double course = course_off_track(50 * kDeg);
    // All three calls differ in the manoeuvre bits, and the outputs reveal which routine ran: the
    // lead turn reports a lead, while the others leave it at zero.
    const Turn lead = fly(from_, to_, course, CLC_TURN_LEAD | kByBank);
    EXPECT_GT(lead.lead, 0.0f);
    const Turn intercept = fly(from_, to_, course, CLC_TURN_INTERCEPT | kByBank, kBank, 0.0f, 0.5);
    EXPECT_FLOAT_EQ(intercept.lead, 0.0f);
    EXPECT_NEAR(std::fabs(intercept.angle), 50 * kDeg + 0.5, 1e-5);
    const Turn to_fix = fly(from_, to_, course, kByBank);
    EXPECT_FLOAT_EQ(to_fix.lead, 0.0f);
    EXPECT_EQ(to_fix.turn_start.latitude, from_.latitude);

    // The manoeuvre routines behind the chain take the great circle directly.
    const RangeBearing gc = leg_between(from_, to_);
    // Reused for three calls in a row. This works because the fields compared after a call have
    // just been written by it.
    Turn direct;
    // The argument order differs from CLC_turn_path: the bank comes before the selector, and
    // `after` leads the outputs. Many arguments share a type, so a mix-up would still compile.
    CLC_lead_turn(&from_, course, &gc, kSpeed, kBank, CLC_TURN_LEAD | kByBank, 0.0f, &direct.after,
                  &direct.roll_out, &direct.centre, &direct.radius, &direct.angle, &direct.arc,
                  &direct.time, 0.0, &direct.lead, &direct.lead_angle, &direct.turn_start,
                  &direct.intercept, &direct.flag, &direct.error);
    EXPECT_EQ(direct.error, 0);
    EXPECT_FLOAT_EQ(direct.lead, lead.lead);
    CLC_turn_to_fix(&from_, course, &gc, kSpeed, kBank, kByBank, 0.0f, &direct.after,
                    &direct.roll_out, &direct.centre, &direct.radius, &direct.angle, &direct.arc,
                    &direct.time, 0.0, &direct.lead, &direct.lead_angle, &direct.turn_start,
                    &direct.intercept, &direct.flag, &direct.error);
    EXPECT_FLOAT_EQ(direct.angle, to_fix.angle);
    CLC_turn_to_intercept(&from_, course, &gc, kSpeed, kBank, CLC_TURN_INTERCEPT | kByBank, 0.0f,
                          &direct.after, &direct.roll_out, &direct.centre, &direct.radius,
                          &direct.angle, &direct.arc, &direct.time, 0.5, &direct.lead,
                          &direct.lead_angle, &direct.turn_start, &direct.intercept, &direct.flag,
                          &direct.error);
    EXPECT_FLOAT_EQ(direct.angle, intercept.angle);
}

// For the NaN arguments the test asks just that the calls return, and asserts nothing about their
// results.
TEST_F(TurnPath, NonFiniteArgumentsEndWithoutCrashing) {
    const float nan = std::nanf("");
    const Turn a = fly(from_, to_, course_off_track(40 * kDeg), kByBank, nan);
    const Turn b = fly(from_, to_, std::nan(""), kByBank);
    const GeoPosition nowhere{std::nan(""), 0.0};
    const Turn c = fly(from_, nowhere, 1.0, CLC_TURN_LEAD | kByBank);
    // An infinite limit is longer than the turn itself, so it must behave like no limit and give
    // no error.
    const Turn d = fly(from_, to_, course_off_track(40 * kDeg), kByBank, kBank,
                       std::numeric_limits<float>::infinity());
    EXPECT_EQ(d.error, 0);
    (void)a;
    (void)b;
    (void)c;
}

}  // namespace
