// Turn geometry between two fixes: the turn to the fix, the lead turn onto the
// new course and the intercept turn, over a shared frame (no-turn cases, turn
// radius, time limit).
#include <cmath>
#include <numbers>
#include <optional>

#include "support/air_data.h"
#include "support/navigation.h"
#include "support/units.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kGravity = 32.174049;  // ft/s^2
constexpr double kRadPerDegree = units::kRadiansPerDegreeShort;
constexpr double kFixDistanceTolerance = 0.000001;         // ft: the fix is where we are
constexpr double kReversalTolerance = 0.000001;            // rad
constexpr double kMinInterceptAngle = 0.000001;            // rad
constexpr double kMaxInterceptAngle = 1.5707953267948966;  // rad, just short of pi/2
constexpr float kUnfinishedTurn = -1.0f;                   // after-the-turn distance of a cut turn

struct TurnRequest {
    GeoPosition from;
    double course;              // rad, the current course
    RangeBearing great_circle;  // from the turn's fix to the destination
    float speed;                // ft/s
    float value;                // bank (deg) or load factor
    std::uint8_t selector;
    float time_limit;        // s; at or below 0 there is none
    double intercept_angle;  // rad

    std::uint8_t manoeuvre() const { return selector & CLC_TURN_MANOEUVRE_MASK; }
};

struct TurnOutputs {
    RangeBearing* after;
    GeoPosition* roll_out;
    GeoPosition* centre;
    float* radius;
    float* turn_angle;
    float* arc_length;
    float* turn_time;
    float* lead_distance;
    double* lead_angle;
    GeoPosition* turn_start;
    GeoPosition* intercept_point;
    std::int16_t* intercept_flag;
    std::int16_t* error;
};

// The turn as flown: angle (rad, unsigned), arc (ft) and time (s).
struct TurnArc {
    double angle;
    float arc;
    float time;
};

GeoPosition place(const GeoPosition& origin, double distance, double bearing) {
    const RangeBearing leg{distance, CLC_normalize_angle(bearing)};
    GeoPosition out{0.0, 0.0};
    CLC_radial_dme(&origin, &leg, 0, &out);
    return out;
}

void start_frame(const TurnRequest& req, const TurnOutputs& out) {
    *out.radius = 0.0f;
    *out.arc_length = 0.0f;
    *out.turn_time = 0.0f;
    *out.lead_distance = 0.0f;
    *out.lead_angle = 0.0;
    *out.intercept_point = GeoPosition{0.0, 0.0};
    *out.after = RangeBearing{0.0, 0.0};
    *out.turn_start = req.from;
    *out.error = 0;
}

// Current course less the great-circle course, one turn removed.
double course_change(const TurnRequest& req) {
    const double delta = req.course - req.great_circle.course;
    if (delta > kPi) return delta - kTwoPi;
    if (delta < -kPi) return delta + kTwoPi;
    return delta;
}

// Fly direct when there is nothing to turn through; true when that is so.
bool fly_direct(const TurnRequest& req, double delta, double own_course_distance,
                const TurnOutputs& out) {
    const double distance = req.great_circle.distance;
    const bool no_turn = delta == 0.0 || distance == 0.0 || req.value == 0.0f ||
                         req.manoeuvre() == CLC_TURN_NONE || req.course < 0.0;
    if (!no_turn) return false;
    const double course = distance <= own_course_distance ? req.course : req.great_circle.course;
    *out.after = RangeBearing{distance, course};
    *out.roll_out = req.from;
    *out.centre = req.from;
    *out.turn_angle = 0.0f;
    return true;
}

// The turn radius by bank or load factor; error 22 for any other selector.
std::optional<double> turn_radius(const TurnRequest& req, const TurnOutputs& out) {
    double tangent = 0.0;
    switch (req.selector & CLC_TURN_PERFORMANCE_MASK) {
        case CLC_TURN_BY_BANK:
            tangent = std::tan(req.value * kRadPerDegree);
            break;
        case CLC_TURN_BY_LOAD_FACTOR:
            tangent = std::sqrt(static_cast<double>(req.value) * req.value - 1.0);
            break;
        default:
            *out.error = CLC_ERR_TURN_PERFORMANCE;
            return std::nullopt;
    }
    const float speed_squared = req.speed * req.speed;
    const float radius = static_cast<float>(speed_squared / (tangent * kGravity));
    *out.radius = radius;
    return radius;
}

TurnArc full_turn(const TurnRequest& req, double radius, double angle) {
    const float arc = static_cast<float>(radius * angle);
    return TurnArc{angle, arc, arc / req.speed};
}

// A time limit shorter than the turn cuts it short; true when it did.
bool apply_time_limit(const TurnRequest& req, TurnArc& turn, const TurnOutputs& out) {
    if (!(req.time_limit > 0.0f && req.time_limit < turn.time)) return false;
    const float fraction = req.time_limit / turn.time;
    turn.time = req.time_limit;
    turn.angle *= fraction;
    turn.arc *= fraction;
    out.after->distance = kUnfinishedTurn;
    return true;
}

void write_turn(const TurnArc& turn, bool right, const TurnOutputs& out) {
    *out.arc_length = turn.arc;
    *out.turn_time = turn.time;
    *out.turn_angle = static_cast<float>(right ? turn.angle : -turn.angle);
}

// The point the turn ends at, from the centre placed along `centre_bearing`.
GeoPosition roll_out_point(const GeoPosition& centre, double radius, double centre_bearing,
                           double angle, bool right) {
    const double back = CLC_normalize_angle(centre_bearing + kPi);
    return place(centre, radius, right ? back + angle : back - angle);
}

// The angle at the turn's start between the way to the centre and the way to
// the fix, for a course change of `a` (rad, unsigned).
double centre_to_fix_angle(double a, bool reversed) {
    if (a < kHalfPi) return reversed ? a + kHalfPi : kHalfPi - a;
    if (a == kHalfPi) return reversed ? kPi : 0.0;
    return reversed ? 3.0 * kHalfPi - a : a - kHalfPi;
}

void turn_to_fix(const TurnRequest& req, const TurnOutputs& out) {
    start_frame(req, out);
    double delta = course_change(req);
    if (fly_direct(req, delta, kFixDistanceTolerance, out)) return;
    const std::optional<double> radius = turn_radius(req, out);
    if (!radius) return;
    const double r = *radius;

    bool right = delta < 0.0;
    const bool reversed = (req.manoeuvre() == CLC_TURN_FORCE_RIGHT && delta > 0.0) ||
                          (req.manoeuvre() == CLC_TURN_FORCE_LEFT && delta < 0.0);
    if (reversed) {
        right = !right;
        delta = -delta;
    }
    const double a = std::fabs(delta);
    const double d0 = req.great_circle.distance;
    const double beta = centre_to_fix_angle(a, reversed);
    double dc = 0.0;
    if (a == kHalfPi) {
        dc = reversed ? d0 + r : d0 - r;
    } else {
        dc = std::sqrt(d0 * d0 + r * r - 2.0 * r * d0 * std::cos(beta));
    }
    if (dc < r) {
        *out.error = CLC_ERR_TURN_GEOMETRY;  // the fix lies inside the turn circle
        return;
    }
    out.after->distance = std::sqrt(dc * dc - r * r);
    // At the centre: gamma between the fix and the roll-out point, epsilon
    // between the turn's start and the fix.
    const double gamma = CLC_acos(r / dc);
    const double epsilon =
        a == kHalfPi ? kPi : CLC_acos((dc * dc + r * r - d0 * d0) / (2.0 * r * dc));
    double angle = epsilon - gamma;
    if (a > kHalfPi) {
        angle = kTwoPi - epsilon - gamma;
    } else if (reversed) {
        angle = a == kHalfPi ? kTwoPi - gamma : epsilon - gamma + kTwoPi;
    }
    TurnArc turn = full_turn(req, r, angle);

    const double centre_bearing = right ? req.course + kHalfPi : req.course - kHalfPi;
    *out.centre = place(req.from, r, centre_bearing);
    apply_time_limit(req, turn, out);
    *out.roll_out =
        roll_out_point(*out.centre, r, CLC_normalize_angle(centre_bearing), turn.angle, right);
    const double swept = reversed ? turn.angle - kTwoPi : turn.angle;
    out.after->course = CLC_normalize_angle(delta >= 0.0 ? req.course - swept : req.course + swept);
    write_turn(turn, right, out);
}

void lead_turn(const TurnRequest& req, const TurnOutputs& out) {
    start_frame(req, out);
    const double delta = course_change(req);
    if (fly_direct(req, delta, 0.0, out)) return;
    const bool left = delta >= 0.0;
    const double a = std::fabs(delta);
    if (kPi - a < kReversalTolerance) {
        *out.error = CLC_ERR_LEAD_REVERSAL;
        return;
    }
    const std::optional<double> radius = turn_radius(req, out);
    if (!radius) return;
    const double r = *radius;
    const double d0 = req.great_circle.distance;

    const float lead = static_cast<float>(std::tan(a / 2.0) * r);
    *out.lead_distance = lead;
    // Not clamped, as the lead angle has always been computed.
    *out.lead_angle = std::asin(std::sin(a) * lead /
                                std::sqrt(d0 * d0 + lead * lead + 2.0 * lead * d0 * std::cos(a)));
    if (lead > d0) {
        *out.error = CLC_ERR_TURN_GEOMETRY;  // the roll-out would lie past the destination
        return;
    }
    out.after->distance = d0 - lead;
    TurnArc turn = full_turn(req, r, a);

    *out.turn_start = place(req.from, lead, req.course - kPi);
    const double centre_bearing = left ? req.course - kHalfPi : req.course + kHalfPi;
    *out.centre = place(*out.turn_start, r, centre_bearing);
    apply_time_limit(req, turn, out);
    *out.roll_out =
        roll_out_point(*out.centre, r, CLC_normalize_angle(centre_bearing), turn.angle, !left);
    out.after->course =
        CLC_normalize_angle(delta >= 0.0 ? req.course - turn.angle : req.course + turn.angle);
    write_turn(turn, !left, out);
}

// The intercept leg, worked in the plane of the great circle's start: the
// turn through |delta| + alpha leaves the aircraft `offset` × cos(alpha) off
// the great circle, heading back to it at the intercept angle.
struct InterceptLeg {
    double length;  // ft, from the roll-out to the great circle
    double needed;  // ft, along the great circle to the intercept point
};

InterceptLeg intercept_leg(double radius, double a, double alpha) {
    const double offset = radius * (1.0 - std::cos(a) / std::cos(alpha));
    return InterceptLeg{offset / std::tan(alpha),
                        offset / std::sin(alpha) + radius * std::sin(a + alpha) / std::cos(alpha)};
}

void turn_to_intercept(const TurnRequest& req, const TurnOutputs& out) {
    start_frame(req, out);
    const double delta = course_change(req);
    if (fly_direct(req, delta, 0.0, out)) return;
    const bool left = delta >= 0.0;
    const double alpha = req.intercept_angle;
    if (!(alpha > kMinInterceptAngle && alpha < kMaxInterceptAngle)) {
        *out.error = CLC_ERR_INTERCEPT_ANGLE;
        return;
    }
    const std::optional<double> radius = turn_radius(req, out);
    if (!radius) return;
    const double r = *radius;
    const double a = std::fabs(delta);
    const InterceptLeg leg = intercept_leg(r, a, alpha);
    if (req.great_circle.distance < leg.needed) {
        *out.error = CLC_ERR_TURN_GEOMETRY;  // the great circle ends before the intercept
        return;
    }
    TurnArc turn = full_turn(req, r, a + alpha);
    const double intercept_heading =
        CLC_normalize_angle(left ? req.course - turn.angle : req.course + turn.angle);
    const double centre_bearing = left ? req.course - kHalfPi : req.course + kHalfPi;
    *out.centre = place(req.from, r, centre_bearing);
    *out.intercept_point = place(req.from, leg.needed, req.great_circle.course);
    *out.after = RangeBearing{leg.length, intercept_heading};
    *out.intercept_flag = 0;

    const bool turn_cut = apply_time_limit(req, turn, out);
    if (turn_cut) {
        out.after->course =
            CLC_normalize_angle(left ? req.course - turn.angle : req.course + turn.angle);
    } else if (req.time_limit > 0.0f) {
        // The limit reaches the intercept leg: the intercept point becomes the
        // point reached on it when the leg is not flown to its end.
        *out.intercept_flag = 1;
        const double flown = static_cast<double>(req.time_limit - turn.time) * req.speed;
        if (flown < leg.length) {
            *out.intercept_point =
                place(*out.intercept_point, leg.length - flown, intercept_heading + kPi);
            out.after->distance = flown;
        }
    }
    *out.roll_out =
        roll_out_point(*out.centre, r, CLC_normalize_angle(centre_bearing), turn.angle, !left);
    write_turn(turn, !left, out);
}

using Manoeuvre = void (*)(const TurnRequest&, const TurnOutputs&);

void run_manoeuvre(Manoeuvre manoeuvre, const GeoPosition* from, double course,
                   const RangeBearing* great_circle, float speed, float value,
                   std::uint8_t selector, float time_limit, RangeBearing* after,
                   GeoPosition* roll_out, GeoPosition* centre, float* radius, float* turn_angle,
                   float* arc_length, float* turn_time, double intercept_angle,
                   float* lead_distance, double* lead_angle, GeoPosition* turn_start,
                   GeoPosition* intercept_point, std::int16_t* intercept_flag,
                   std::int16_t* error) {
    const TurnRequest req{*from, course,   *great_circle, speed,
                          value, selector, time_limit,    intercept_angle};
    const TurnOutputs out{after,           roll_out,       centre,        radius,     turn_angle,
                          arc_length,      turn_time,      lead_distance, lead_angle, turn_start,
                          intercept_point, intercept_flag, error};
    manoeuvre(req, out);
}

}  // namespace

void CLC_turn_to_fix(const GeoPosition* from, double course, const RangeBearing* great_circle,
                     float speed, float value, std::uint8_t selector, float time_limit,
                     RangeBearing* after, GeoPosition* roll_out, GeoPosition* centre, float* radius,
                     float* turn_angle, float* arc_length, float* turn_time, double intercept_angle,
                     float* lead_distance, double* lead_angle, GeoPosition* turn_start,
                     GeoPosition* intercept_point, std::int16_t* intercept_flag,
                     std::int16_t* error) {
    run_manoeuvre(turn_to_fix, from, course, great_circle, speed, value, selector, time_limit,
                  after, roll_out, centre, radius, turn_angle, arc_length, turn_time,
                  intercept_angle, lead_distance, lead_angle, turn_start, intercept_point,
                  intercept_flag, error);
}

void CLC_lead_turn(const GeoPosition* from, double course, const RangeBearing* great_circle,
                   float speed, float value, std::uint8_t selector, float time_limit,
                   RangeBearing* after, GeoPosition* roll_out, GeoPosition* centre, float* radius,
                   float* turn_angle, float* arc_length, float* turn_time, double intercept_angle,
                   float* lead_distance, double* lead_angle, GeoPosition* turn_start,
                   GeoPosition* intercept_point, std::int16_t* intercept_flag,
                   std::int16_t* error) {
    run_manoeuvre(lead_turn, from, course, great_circle, speed, value, selector, time_limit, after,
                  roll_out, centre, radius, turn_angle, arc_length, turn_time, intercept_angle,
                  lead_distance, lead_angle, turn_start, intercept_point, intercept_flag, error);
}

void CLC_turn_to_intercept(const GeoPosition* from, double course, const RangeBearing* great_circle,
                           float speed, float value, std::uint8_t selector, float time_limit,
                           RangeBearing* after, GeoPosition* roll_out, GeoPosition* centre,
                           float* radius, float* turn_angle, float* arc_length, float* turn_time,
                           double intercept_angle, float* lead_distance, double* lead_angle,
                           GeoPosition* turn_start, GeoPosition* intercept_point,
                           std::int16_t* intercept_flag, std::int16_t* error) {
    run_manoeuvre(turn_to_intercept, from, course, great_circle, speed, value, selector, time_limit,
                  after, roll_out, centre, radius, turn_angle, arc_length, turn_time,
                  intercept_angle, lead_distance, lead_angle, turn_start, intercept_point,
                  intercept_flag, error);
}

void CLC_turn_path(const GeoPosition* from, const GeoPosition* to, double course, float speed,
                   float time_limit, std::uint8_t selector, float value, GeoPosition* roll_out,
                   GeoPosition* centre, RangeBearing* after, float* radius, float* turn_angle,
                   float* arc_length, float* turn_time, double* great_circle_course,
                   double intercept_angle, float* lead_distance, double* lead_angle,
                   GeoPosition* turn_start, GeoPosition* intercept_point,
                   std::int16_t* intercept_flag, std::int16_t* error) {
    *error = 0;
    // Coincident fixes have no great-circle course; the current course stands in.
    RangeBearing great_circle{0.0, course};
    CLC_great_circle(from, to, &great_circle);
    *great_circle_course = great_circle.course;
    Manoeuvre manoeuvre = turn_to_fix;
    const std::uint8_t kind = selector & CLC_TURN_MANOEUVRE_MASK;
    if (kind == CLC_TURN_INTERCEPT) {
        manoeuvre = turn_to_intercept;
    } else if (kind == CLC_TURN_LEAD) {
        manoeuvre = lead_turn;
    }
    run_manoeuvre(manoeuvre, from, course, &great_circle, speed, value, selector, time_limit, after,
                  roll_out, centre, radius, turn_angle, arc_length, turn_time, intercept_angle,
                  lead_distance, lead_angle, turn_start, intercept_point, intercept_flag, error);
}
