// The calculator exports, checked against references written here from first
// principles: the ISA in SI units, the pitot relations from the ratio of
// specific heats, wind triangles as vector sums, haversine and Mercator
// navigation on the engine's spherical earth, turns from
// V^2 / (g tan bank), and the exact unit definitions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "common/isa_reference.h"
#include "engine_state.h"
#include "orvan32.h"
#include "support/air_data.h"

namespace {

// Two marks tell the outcomes of a refusal apart: this one is written by a calculator that gives
// up its result, while kSentinel is set by the test beforehand and shows that nothing was written.
constexpr double kUndefined = ORVAN_UNDEFINED;
constexpr double kSentinel = 12345.678;  // what an untouched output keeps
constexpr double kPi = std::numbers::pi;
// Radians per degree: multiply to go into radians, divide to come back to degrees.
constexpr double kDeg = kPi / 180.0;

// Units from their definitions.
constexpr double kMetresPerFoot = 0.3048;
// The international nautical mile, exact by definition, as is the foot above. The factors below
// are built from these two, so no rounded conversion enters a reference.
constexpr double kMetresPerNm = 1852.0;
constexpr double kMetresPerStatuteMile = 5280.0 * kMetresPerFoot;
// 1852 m in 3600 s is 0.5144 m/s, which is about 1.68781 ft/s.
constexpr double kFpsPerKnot = kMetresPerNm / 3600.0 / kMetresPerFoot;
constexpr double kG = 9.80665 / kMetresPerFoot;  // standard gravity, ft/s^2
// The spherical earth navigation works on: 20888144.72 ft, in nautical miles.
constexpr double kEarthRadiusNm = 20888144.72 * kMetresPerFoot / kMetresPerNm;

// ---------------------------------------------------------------- references

// Impact pressure over static pressure at Mach m for air (gamma 1.4):
// isentropic below Mach 1, behind a normal shock (Rayleigh) above.
double impact_ratio(double m) {
    constexpr double g = isa_reference::kGamma;
    // Mach 0.5 gives (1 + 0.2 * 0.25)^3.5 - 1 = 1.05^3.5 - 1, about 0.186. At Mach 0 the ratio is
    // 0.
    if (m < 1.0) return std::pow(1.0 + (g - 1.0) / 2.0 * m * m, g / (g - 1.0)) - 1.0;
    const double m2 = m * m;
    const double shock =
        std::pow((g + 1.0) * (g + 1.0) * m2 / (4.0 * g * m2 - 2.0 * (g - 1.0)), g / (g - 1.0));
    // At Mach 1 the shock term is (5.76 / 4.8)^3.5, about 1.893, and the factor after it is 1, so
    // this branch meets the subsonic one at 0.893. The bisection below depends on that: the ratio
    // has to rise with Mach without a jump.
    return shock * (1.0 - g + 2.0 * g * m2) / (g + 1.0) - 1.0;
}

// The Mach number whose impact ratio is q, by bisection.
double mach_for_impact(double q) {
    // The answer is confined to Mach 0 to 10; a larger impact ratio would come back as 10. Two
    // hundred halvings take the bracket far below the resolution of a double, so no stopping
    // tolerance is needed.
    double lo = 0.0, hi = 10.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (impact_ratio(mid) < q ? lo : hi) = mid;
    }
    // By now lo and hi agree to the last digits, so the midpoint is as good as either of them.
    return 0.5 * (lo + hi);
}

// About 661.5 kt. The reference speed is in feet per second, hence the division.
double sea_level_sound_kt() {
    return isa_reference::sea_level_speed_of_sound() / kFpsPerKnot;
}

// Air temperature over the standard sea-level temperature. At sea level and ISA+15 it is 303.15 /
// 288.15, about 1.052.
double theta(double feet, double deviation) {
    return (isa_reference::temperature(feet) + deviation) / isa_reference::kT0;
}

// Mach number for a calibrated airspeed (kt) at an altitude.
double mach_for_cas(double cas, double feet) {
    // Calibrated airspeed is defined by sea-level standard conditions, so the speed over the
    // sea-level speed of sound gives the impact pressure as a share of the sea-level pressure.
    const double qc_over_p0 = impact_ratio(cas / sea_level_sound_kt());
    // Dividing by the pressure ratio turns that into a share of the local static pressure, from
    // which Mach follows. 280 kt at 35,000 ft: 0.131 / 0.235 is 0.557, about Mach 0.82.
    return mach_for_impact(qc_over_p0 / isa_reference::delta(feet));
}

// True airspeed (kt) for a calibrated airspeed (kt) at an altitude and deviation.
double tas_for_cas(double cas, double feet, double deviation) {
    // The deviation enters only here, through the local speed of sound, which grows with the
    // square root of the temperature. Mach from calibrated airspeed rests on pressures alone.
    return mach_for_cas(cas, feet) * sea_level_sound_kt() * std::sqrt(theta(feet, deviation));
}

// Calibrated airspeed (kt) for a Mach number at an altitude.
double cas_for_mach(double mach, double feet) {
    // The steps of mach_for_cas in reverse order, so the pressure ratio multiplies here where it
    // divides there.
    return mach_for_impact(impact_ratio(mach) * isa_reference::delta(feet)) * sea_level_sound_kt();
}

// ISA density ratio at a pressure altitude with a deviation.
double sigma(double feet, double deviation) {
    // By the gas law density goes with pressure over temperature. The second argument is a
    // deviation from standard, unlike isa_reference::sigma further on, which is given the
    // temperature itself in kelvin.
    return isa_reference::delta(feet) / theta(feet, deviation);
}

// The ISA troposphere altitude (ft) whose density ratio is s.
double altitude_for_sigma(double s) {
    using namespace isa_reference;
    // In the troposphere the density ratio is the temperature ratio to the power n, about 4.256.
    // The next line solves this for the altitude; a ratio of 1 gives 0 ft, and a ratio above 1
    // gives an altitude below sea level.
    const double n = kG0 / (kGasConstant * kLapse) - 1.0;
    return (1.0 - std::pow(s, 1.0 / n)) * kT0 / kLapse / kFoot;
}

// The ISA troposphere altitude (ft) whose pressure ratio is d.
double altitude_for_delta(double d) {
    using namespace isa_reference;
    // The exponent for pressure, about 5.256, is one more than that for density, because density
    // also carries the division by temperature.
    const double n = kG0 / (kGasConstant * kLapse);
    return (1.0 - std::pow(d, 1.0 / n)) * kT0 / kLapse / kFoot;
}

// A direction (deg) in (0, 360].
double course_deg(double degrees) {
    // fmod keeps the sign of its first operand: -30 stays -30 and becomes 330 in the next step.
    // Both 0 and 360 end as 360, so due north has one value.
    double c = std::fmod(degrees, 360.0);
    if (c <= 0.0) c += 360.0;
    return c;
}

// A speed or length split into its east and north parts, in whatever unit it was built with.
struct Vec {
    double east, north;
};
// Compass directions run clockwise from north, so the sine gives the east part and the cosine the
// north part: direction 90 is pure east.
Vec along(double direction_deg, double length) {
    return {length * std::sin(direction_deg * kDeg), length * std::cos(direction_deg * kDeg)};
}
// With a unit vector as one operand this is the component of the other along it, which is how wind
// and ground speed are projected below.
double dot(Vec a, Vec b) {
    return a.east * b.east + a.north * b.north;
}

// Wind triangle as vectors: the heading whose air vector plus the wind vector
// lies on the course, and the ground speed along it.
struct Triangle {
    double heading_deg, ground_speed;
};
Triangle triangle(double tas, double course, double wind_from, double wind_speed) {
    // Winds are named by where they come from; the air itself moves the opposite way.
    const Vec wind = along(wind_from + 180.0, wind_speed);
    // A unit vector 90 degrees to the right of the course, so a positive component is a push to
    // the right.
    const Vec across = along(course + 90.0, 1.0);
    // Air vector's component across the course cancels the wind's.
    const double off = std::asin(-dot(wind, across) / tas) / kDeg;
    // With 200 kt on course 0 and wind 60/50, the wind pushes 43.3 kt to the left, so the nose
    // goes asin(43.3 / 200) = 12.5 degrees to the right. The arc sine needs a cross component no
    // larger than the airspeed, which the cases that use this reference keep to.
    const double heading = course + off;
    const Vec ground{along(heading, tas).east + wind.east, along(heading, tas).north + wind.north};
    // The heading is reduced only on return. The ground vector lies along the course, so its
    // projection is the whole ground speed: 200 * cos(12.5) - 25 is about 170.3 kt in the same
    // example.
    return {course_deg(heading), dot(ground, along(course, 1.0))};
}

// Great circle on the sphere, longitudes positive east. Distance in nm and initial course in
// degrees.
struct Leg {
    double distance, course;
};
Leg haversine(double lat1, double lon1, double lat2, double lon2) {
    // Differences are taken as end minus start, so a positive dl is a leg to the east.
    const double p1 = lat1 * kDeg, p2 = lat2 * kDeg, dl = (lon2 - lon1) * kDeg;
    // The square of half the chord between the points on a unit sphere. This form keeps its digits
    // for near points, where an arc cosine would lose them.
    const double h = std::pow(std::sin((p2 - p1) / 2), 2) +
                     std::cos(p1) * std::cos(p2) * std::pow(std::sin(dl / 2), 2);
    const double angle = 2.0 * std::asin(std::sqrt(h));
    // The direction at the start, from its east and north parts. Along a great circle the course
    // changes, so this does not hold for the rest of the leg.
    const double course =
        std::atan2(std::sin(dl) * std::cos(p2),
                   std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
    return {angle * kEarthRadiusNm, course_deg(course / kDeg)};
}

// Rhumb line on the same sphere (Mercator), longitudes positive east.
Leg loxodrome(double lat1, double lon1, double lat2, double lon2) {
    const double p1 = lat1 * kDeg, p2 = lat2 * kDeg;
    double dl = (lon2 - lon1) * kDeg;
    // A rhumb line takes the short way round. From 170 to -170 the difference is -340 degrees,
    // which becomes 20 to the east.
    if (std::fabs(dl) > kPi) dl -= std::copysign(2.0 * kPi, dl);
    // The latitude difference as a Mercator chart stretches it. At a pole it is unbounded, so this
    // reference serves legs that stay off the poles.
    const double stretched = std::log(std::tan(kPi / 4 + p2 / 2) / std::tan(kPi / 4 + p1 / 2));
    // True over stretched latitude difference, which scales the longitude difference to real
    // length. Along a parallel both differences are 0, and the limit is the cosine of the
    // latitude: at 60 degrees 30 degrees of longitude count as 15 degrees of arc.
    const double q = std::fabs(stretched) > 1e-12 ? (p2 - p1) / stretched : std::cos(p1);
    const double angle = std::hypot(p2 - p1, q * dl);
    // On a Mercator chart the line is straight, so its course comes from the stretched difference,
    // while its length came from the true one.
    return {angle * kEarthRadiusNm, course_deg(std::atan2(dl, stretched) / kDeg)};
}

struct Point {
    double lat, lon;
};
// The point at a distance (nm) along a bearing (deg) on the same sphere,
// longitudes positive east and in (-180, 180].
Point destination(double lat, double lon, double bearing, double distance) {
    // A distance over the radius is the angle it covers at the centre of the sphere, in radians.
    const double p1 = lat * kDeg, b = bearing * kDeg, d = distance / kEarthRadiusNm;
    const double p2 =
        std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(b));
    // The longitude change from its east and north parts. atan2 covers the full circle, so a track
    // over a pole comes out on the opposite meridian.
    const double dl = std::atan2(std::sin(b) * std::sin(d) * std::cos(p1),
                                 std::cos(d) - std::sin(p1) * std::sin(p2));
    // Adding the change can run past the antimeridian: 179 plus 7 is 186, which the steps below
    // bring to -174.
    double out = lon + dl / kDeg;
    while (out > 180.0) out -= 360.0;
    while (out <= -180.0) out += 360.0;
    return {p2 / kDeg, out};
}

// ------------------------------------------------------------------ airspeed

struct AirspeedCase {
    // The tolerance is in the unit of the result: knots for an airspeed, plain Mach for a Mach
    // number. Altitude is in feet and the deviation in degrees from standard.
    std::int16_t from;
    double value;
    std::int16_t to;
    double altitude, deviation;
    double expected;
    double tolerance;
};

TEST(CalculatorAirspeed, ConvertsAgainstTheIsaAndThePitotRelations) {
    const double a0 = sea_level_sound_kt();
    // At sea level on a standard day calibrated and true airspeed agree, and Mach 1 is the
    // sea-level speed of sound, so the first two rows need no reference chain. Later rows reach
    // the isothermal layer above 36,089 ft, days off standard in both directions, and speeds
    // beyond Mach 1 at altitude.
    const std::vector<AirspeedCase> cases = {
        {ORVAN_CALIBRATED_AIRSPEED, 100, ORVAN_TRUE_AIRSPEED, 0, 0, 100.0, 0.01},
        {ORVAN_MACH, 1.0, ORVAN_CALIBRATED_AIRSPEED, 0, 0, a0, 0.02},
        {ORVAN_CALIBRATED_AIRSPEED, 250, ORVAN_TRUE_AIRSPEED, 10000, 0, tas_for_cas(250, 10000, 0),
         0.05},
        {ORVAN_CALIBRATED_AIRSPEED, 300, ORVAN_TRUE_AIRSPEED, 25000, 0, tas_for_cas(300, 25000, 0),
         0.05},
        {ORVAN_CALIBRATED_AIRSPEED, 200, ORVAN_TRUE_AIRSPEED, 5000, 15, tas_for_cas(200, 5000, 15),
         0.05},
        {ORVAN_CALIBRATED_AIRSPEED, 280, ORVAN_MACH, 35000, 0, mach_for_cas(280, 35000), 2e-4},
        {ORVAN_TRUE_AIRSPEED, 450, ORVAN_MACH, 30000, -10,
         450.0 / (a0 * std::sqrt(theta(30000, -10))), 2e-4},
        {ORVAN_MACH, 0.8, ORVAN_TRUE_AIRSPEED, 20000, 5, 0.8 * a0 * std::sqrt(theta(20000, 5)),
         0.05},
        {ORVAN_MACH, 0.78, ORVAN_CALIBRATED_AIRSPEED, 33000, 0, cas_for_mach(0.78, 33000), 0.05},
        // Supersonic: behind a normal shock.
        {ORVAN_MACH, 1.5, ORVAN_CALIBRATED_AIRSPEED, 30000, 0, cas_for_mach(1.5, 30000), 0.05},
        {ORVAN_MACH, 2.2, ORVAN_CALIBRATED_AIRSPEED, 40000, 0, cas_for_mach(2.2, 40000), 0.05},
        {ORVAN_CALIBRATED_AIRSPEED, 800, ORVAN_MACH, 20000, 0, mach_for_cas(800, 20000), 2e-4},
        {ORVAN_CALIBRATED_AIRSPEED, 500, ORVAN_TRUE_AIRSPEED, 45000, -20,
         tas_for_cas(500, 45000, -20), 0.1},
    };
    for (const AirspeedCase& c : cases) {
        // Set anew for each row, so a call that answers OK without writing a result fails the
        // comparison.
        double result = kSentinel;
        EXPECT_EQ(ORVAN_convert_airspeed(c.from, c.value, c.to, &result, c.altitude, c.deviation),
                  ORVAN_OK);
        EXPECT_NEAR(result, c.expected, c.tolerance)
            << c.from << " -> " << c.to << " of " << c.value << " at " << c.altitude;
    }
}

TEST(CalculatorAirspeed, KindFiveIsCalibratedAndEqualKindsGiveTheValueBack) {
    for (const double altitude : {0.0, 18000.0, 41000.0}) {
        double from5 = 0, from2 = 0, to5 = 0, to2 = 0;
        ASSERT_EQ(ORVAN_convert_airspeed(5, 260, 1, &from5, altitude, 7), ORVAN_OK);
        ASSERT_EQ(ORVAN_convert_airspeed(2, 260, 1, &from2, altitude, 7), ORVAN_OK);
        // Equal to the last bit, not merely close: kind 5 has to give the very number kind 2
        // gives. The altitudes lie on both sides of the tropopause.
        EXPECT_EQ(from5, from2);
        ASSERT_EQ(ORVAN_convert_airspeed(1, 420, 5, &to5, altitude, 7), ORVAN_OK);
        ASSERT_EQ(ORVAN_convert_airspeed(1, 420, 2, &to2, altitude, 7), ORVAN_OK);
        EXPECT_EQ(to5, to2);
    }
    // 0.85 is a possible Mach number and a possible, if tiny, airspeed, so one value serves all
    // four kinds. The tolerance leaves room for a conversion there and back.
    for (const std::int16_t kind : {1, 2, 3, 5}) {
        double same = 0;
        ASSERT_EQ(ORVAN_convert_airspeed(kind, 0.85, kind, &same, 12000, 0), ORVAN_OK);
        EXPECT_NEAR(same, 0.85, 1e-6) << kind;
    }
}

TEST(CalculatorAirspeed, RefusesUnknownKindsWithoutWriting) {
    // Each pair has one bad kind, on either side in turn. Kind 4 is the awkward one: it lies
    // between the known kinds 3 and 5, so a plain range check would let it through.
    const std::vector<std::pair<std::int16_t, std::int16_t>> kinds = {{4, 1}, {1, 4},  {0, 2},
                                                                      {2, 6}, {-1, 3}, {3, 7}};
    for (const auto& [from, to] : kinds) {
        double result = kSentinel;
        EXPECT_EQ(ORVAN_convert_airspeed(from, 100, to, &result, 0, 0), ORVAN_CALC_OUT_OF_RANGE)
            << from << " -> " << to;
        EXPECT_EQ(result, kSentinel);
    }
}

// ---------------------------------------------------------------- atmosphere

TEST(CalculatorAtmosphere, DensityRatioFollowsTheIsaTroposphere) {
    for (const double feet : {0.0, 5000.0, 10000.0, 20000.0, 30000.0, 36000.0}) {
        // The export takes Celsius while the reference gives kelvin. At the standard temperature
        // the answer must be the standard density ratio, with no deviation.
        const double celsius = isa_reference::temperature(feet) - 273.15;
        double ratio = 0;
        EXPECT_EQ(ORVAN_calc_density_ratio(feet, celsius, &ratio), ORVAN_OK);
        // A fixed part plus a tenth of a percent of the value, so the check still means something
        // where the ratio has dropped to about 0.3.
        EXPECT_NEAR(ratio, sigma(feet, 0), 2e-4 + 1e-3 * sigma(feet, 0)) << feet;
    }
    // At constant pressure the density goes inversely with the temperature.
    double hot = 0;
    // At sea level the pressure ratio is 1 and the density ratio is the temperature ratio alone,
    // 288.15 / 303.15 or about 0.9505. With no pressure law involved the tolerance can be near
    // rounding error.
    ORVAN_calc_density_ratio(0, 30, &hot);
    EXPECT_NEAR(hot, 288.15 / 303.15, 1e-12);
    double standard = 0;
    ORVAN_calc_density_ratio(0, 15, &standard);
    EXPECT_NEAR(standard, 1.0, 1e-12);
}

TEST(CalculatorAtmosphere, DensityAltitudeIsTheIsaAltitudeOfTheSameDensity) {
    struct Case {
        double pressure_altitude, deviation;
    };
    for (const Case c :
         std::vector<Case>{{5000, 15}, {5000, -10}, {0, 20}, {8000, 25}, {12000, -5}}) {
        double density_altitude = 0;
        EXPECT_EQ(ORVAN_calc_density_alt(c.pressure_altitude, c.deviation, &density_altitude),
                  ORVAN_OK);
        // Sea level at ISA+20 has a density ratio of 288.15 / 308.15 = 0.935, which the standard
        // day reaches at about 2,275 ft. Air colder than standard gives an altitude below the
        // pressure altitude instead.
        EXPECT_NEAR(density_altitude, altitude_for_sigma(sigma(c.pressure_altitude, c.deviation)),
                    1.0)
            << c.pressure_altitude << " ISA" << c.deviation;
    }
    double unchanged = 0;
    ORVAN_calc_density_alt(5000, 0, &unchanged);
    // With no deviation the altitude comes back exactly as given, so this is an equality and not a
    // near check.
    EXPECT_EQ(unchanged, 5000.0);
}

TEST(CalculatorAtmosphere, PressureAltitudeUndoesTheDensityAltitude) {
    struct Case {
        double density_altitude, temperature;
    };
    for (const Case c : std::vector<Case>{{0, 15}, {7000, 25}, {3000, -5}, {10000, 0}}) {
        // The ISA pressure whose density at this temperature is that of the
        // density altitude.
        const double d = sigma(c.density_altitude, 0) * (c.temperature + 273.15) / 288.15;
        // For a density altitude of 7,000 ft at 25 degC the standard density ratio 0.811 times
        // 298.15 / 288.15 is a pressure ratio of 0.839, which lies at about 4,785 ft.
        double pressure_altitude = kSentinel;
        EXPECT_EQ(
            ORVAN_calc_pressure_altitude(c.density_altitude, c.temperature, &pressure_altitude),
            ORVAN_OK);
        EXPECT_NEAR(pressure_altitude, altitude_for_delta(d), 1.0)
            << c.density_altitude << " at " << c.temperature;
    }
}

// The three density calculators against the standard atmosphere's closed
// forms from sea level to 60,000 ft at ISA-30 to ISA+30, the troposphere and
// the isothermal layer above it alike: the density ratio at a pressure
// altitude and temperature, the density altitude of a pressure altitude,
// and the pressure altitude of a density altitude.
TEST(CalculatorAtmosphere, DensityCalculatorsFollowTheStandardAtmosphereToSixtyThousandFeet) {
    // Counts the points visited, so that a changed bound or step cannot quietly shrink the sweep.
    // Both steps are whole numbers a double holds exactly, so the loops reach their upper ends.
    int points = 0;
    for (double feet = 0.0; feet <= 60000.0; feet += 2500.0) {
        for (double deviation = -30.0; deviation <= 30.0; deviation += 10.0) {
            SCOPED_TRACE(testing::Message() << feet << " ft, ISA" << deviation);
            ++points;
            // The temperature of the air itself. The reference functions take it in kelvin, the
            // export in Celsius.
            const double kelvin = isa_reference::temperature(feet) + deviation;
            const double celsius = kelvin - 273.15;
            double ratio = 0;
            ASSERT_EQ(ORVAN_calc_density_ratio(feet, celsius, &ratio), ORVAN_OK);
            // Mostly relative, with a small fixed part for the thin air near the top of the sweep.
            EXPECT_NEAR(ratio, isa_reference::sigma(feet, kelvin), 3e-4 * ratio + 1e-5);

            double density_altitude = 0;
            ORVAN_calc_density_alt(feet, deviation, &density_altitude);
            // The limit is in feet, and wider than in the troposphere test above because the sweep
            // goes on into the isothermal layer.
            EXPECT_NEAR(density_altitude,
                        isa_reference::density_altitude(isa_reference::sigma(feet, kelvin)), 15.0);

            // Here the altitude is the density altitude; the temperature is
            // that of the pressure altitude it lies at.
            const double pressure_feet =
                isa_reference::pressure_altitude_of_density_altitude(feet, deviation);
            // The standard temperature has to be read at the pressure altitude, since the
            // deviation is relative to that level. Reading it at the density altitude would
            // describe another day wherever the deviation is not 0.
            const double there = isa_reference::temperature(pressure_feet) + deviation - 273.15;
            double pressure_altitude = 0;
            ORVAN_calc_pressure_altitude(feet, there, &pressure_altitude);
            EXPECT_NEAR(pressure_altitude, pressure_feet, 25.0);
        }
    }
    // 0 to 60,000 ft by 2,500 is 25 altitudes, and -30 to 30 by 10 is 7 deviations: 175 points.
    EXPECT_EQ(points, 25 * 7);
}

// Past the end of the troposphere law's domain (145,426 ft) the density
// altitude lies in the standard atmosphere's upper layers. The pressure
// altitude of 145,426 ft at 15 degC is where the standard pressure is that of
// air at 15 degC with the standard density of 145,426 ft. Above the standard
// atmosphere's last layer, and at or below absolute zero, no such altitude
// exists: out of range, the result undefined.
TEST(CalculatorAtmosphere, AboveTheTroposphereLawTheDensityCalculatorsFollowTheUpperLayers) {
    double pressure_altitude = kSentinel;
    // The reference it is held against takes the air temperature in kelvin, so 288.15 there is the
    // 15 degC given here; its namesake in the sweep above takes a deviation.
    ASSERT_EQ(ORVAN_calc_pressure_altitude(145426.0, 15.0, &pressure_altitude), ORVAN_OK);
    // About 143,140 ft, in the layer from 32 km where the temperature rises
    // 2.8 K/km.
    EXPECT_NEAR(pressure_altitude,
                isa_reference::us1976::pressure_altitude_of_density_altitude(145426.0, 288.15),
                50.0);

    // The density ratio through every upper layer, to the last one's top.
    for (const double feet :
         {70000.0, 100000.0, 145456.84, 160000.0, 200000.0, 250000.0, 278000.0}) {
        double ratio = kSentinel;
        ASSERT_EQ(ORVAN_calc_density_ratio(feet, -20.0, &ratio), ORVAN_OK) << feet;
        // The air is held at -20 degC, 253.15 K, at every height, so the standard pressure ratio
        // is scaled by 288.15 / 253.15 to give the density ratio.
        const double expected = isa_reference::us1976::delta(feet) * 288.15 / 253.15;
        // Purely relative: the ratio falls by orders of magnitude between the first height and the
        // last, and a fixed tolerance would accept almost anything at the top.
        EXPECT_NEAR(ratio, expected, 2e-3 * expected) << feet;
    }
    double ratio = kSentinel;
    // 300,000 ft is above the last layer. The result is overwritten with the undefined value, so a
    // caller who ignores the status still does not keep an old number.
    EXPECT_EQ(ORVAN_calc_density_ratio(300000.0, 15.0, &ratio), ORVAN_CALC_OUT_OF_RANGE);
    EXPECT_EQ(ratio, kUndefined);

    // Two separate reasons to refuse: a height with no standard density at an ordinary
    // temperature, and an ordinary height at exactly absolute zero.
    for (const auto& [density_altitude, celsius] :
         std::vector<std::pair<double, double>>{{300000.0, 15.0}, {5000.0, -273.15}}) {
        pressure_altitude = kSentinel;
        EXPECT_EQ(ORVAN_calc_pressure_altitude(density_altitude, celsius, &pressure_altitude),
                  ORVAN_CALC_OUT_OF_RANGE)
            << density_altitude;
        EXPECT_EQ(pressure_altitude, kUndefined) << density_altitude;
    }
}

TEST(CalculatorAtmosphere, StandardTemperatureByWholeFeet) {
    for (const double feet : {0.0, 5000.0, 10000.0, 25000.0, 36000.0}) {
        double celsius = 0;
        // The tolerance covers a slightly different lapse rate. The rows below show 1.981 degC per
        // 1,000 ft, while the reference uses 6.5 K per kilometre; at 36,000 ft the two differ by
        // about 0.007 degC.
        ORVAN_std_temp_at_altitude(feet, &celsius);
        EXPECT_NEAR(celsius, isa_reference::temperature(feet) - 273.15, 0.01) << feet;
    }
    struct Case {
        double altitude, expected;
    };
    // At 36,089 ft the lapse still applies: 15 - 36089 * 0.001981 = -56.49231. One foot higher the
    // constant -56.5 starts. The 1e12 row is far more than a 32-bit count of feet could hold and
    // still has to give the constant.
    for (const Case c :
         std::vector<Case>{{36089, -56.49231}, {36090, -56.5}, {50000, -56.5}, {1e12, -56.5}}) {
        double celsius = 0;
        ORVAN_std_temp_at_altitude(c.altitude, &celsius);
        EXPECT_NEAR(celsius, c.expected, 1e-5) << c.altitude;
    }
    // Fractions of a foot are cut toward zero.
    double whole = 0, fraction = 0, negative = 0, negative_fraction = 0;
    ORVAN_std_temp_at_altitude(10000, &whole);
    ORVAN_std_temp_at_altitude(10000.9, &fraction);
    // The negative pair separates cutting from rounding down: -1000.9 must read as -1000, where a
    // floor would make it -1001 and the two results would differ.
    ORVAN_std_temp_at_altitude(-1000, &negative);
    ORVAN_std_temp_at_altitude(-1000.9, &negative_fraction);
    EXPECT_EQ(whole, fraction);
    EXPECT_EQ(negative, negative_fraction);
}

TEST(CalculatorAtmosphere, TemperatureAtAltitudeKeepsTheDeviation) {
    // Standard temperature in Celsius at a height in feet, used for both ends of the carry.
    const auto isa_celsius = [](double feet) { return isa_reference::temperature(feet) - 273.15; };
    struct Case {
        double altitude1, temperature1, altitude2;
    };
    for (const Case c :
         std::vector<Case>{{0, 25, 10000}, {5000, 0, 20000}, {30000, -30, 2000}, {8000, 3, 8000}}) {
        double temperature2 = 0;
        ORVAN_temp_at_altitude(c.altitude1, c.temperature1, c.altitude2, &temperature2);
        // 25 degC at sea level is 10 above standard. At 10,000 ft the standard is about -4.8 degC,
        // so 5.2 degC is expected. The row with equal altitudes must give its own temperature
        // back.
        const double deviation = c.temperature1 - isa_celsius(c.altitude1);
        EXPECT_NEAR(temperature2, isa_celsius(c.altitude2) + deviation, 0.02);
    }
}

TEST(CalculatorAtmosphere, ConvertsTemperatureScales) {
    struct Case {
        double fahrenheit, celsius;
    };
    // -40 is where the two scales meet and the last row is absolute zero, which converts like the
    // others: these two functions do not refuse a temperature for being too cold.
    for (const Case c :
         std::vector<Case>{{32, 0}, {212, 100}, {-40, -40}, {98.6, 37}, {-459.67, -273.15}}) {
        double celsius = 0, fahrenheit = 0;
        ORVAN_F_to_C(c.fahrenheit, &celsius);
        ORVAN_C_to_F(c.celsius, &fahrenheit);
        EXPECT_NEAR(celsius, c.celsius, 1e-12);
        EXPECT_NEAR(fahrenheit, c.fahrenheit, 1e-12);
    }
}

TEST(CalculatorAtmosphere, RelativeHumidityMatchesTheMagnusFormula) {
    // Magnus form over water (Alduchov and Eskridge constants).
    const auto saturation = [](double c) { return std::exp(17.625 * c / (243.04 + c)); };
    struct Case {
        double temperature, dew_point;
    };
    for (const Case c : std::vector<Case>{{20, 10}, {30, 20}, {25, 5}, {35, 30}, {15, 14}}) {
        double humidity = 0;
        CLC_rel_humidity(c.temperature, c.dew_point, &humidity);
        // Within one percentage point, because the reference is itself an approximation fitted to
        // measured vapour pressures and need not be the formula in use.
        EXPECT_NEAR(humidity, 100.0 * saturation(c.dew_point) / saturation(c.temperature), 1.0)
            << c.temperature << "/" << c.dew_point;
    }
    // Saturated air reads 100, and a dew point above the temperature goes no higher. In the last
    // row the dew point lies below the temperature and the answer is still 100, so extreme cold is
    // covered by the same limit.
    for (const Case c : std::vector<Case>{{20, 20}, {10, 15}, {-120, -130}}) {
        double humidity = 0;
        CLC_rel_humidity(c.temperature, c.dew_point, &humidity);
        EXPECT_EQ(humidity, 100.0);
    }
}

TEST(CalculatorAtmosphere, LowestFlightLevelAndFreezingLevels) {
    struct Case {
        double setting, altitude;
    };
    // From 29.92 upward the level is 18,000 ft. Below that the rows fit 48,000 - 1,000 * setting:
    // 29.91 gives 18,090 and 28.92 gives 19,080. The change at 29.92 is therefore a step of about
    // 80 ft, not a smooth start.
    for (const Case c : std::vector<Case>{
             {29.92, 18000}, {30.10, 18000}, {29.91, 18090}, {29.42, 18580}, {28.92, 19080}}) {
        double altitude = 0;
        ORVAN_calc_lowest_flight_level(c.setting, &altitude);
        EXPECT_NEAR(altitude, c.altitude, 1e-6) << c.setting;
    }
    // The levels where the temperature, falling 2 or 1.5 degC per 1000 ft,
    // reaches 0 degC.
    double level1 = 0, level2 = 0;
    ORVAN_calc_freeze_level(12, 1500, &level1, &level2);
    // 12 degC at 2 degC per 1,000 ft takes 6,000 ft, so 7,500 ft. The slower lapse of the second
    // level takes 8,000 ft, so 9,500 ft.
    EXPECT_NEAR(level1, 1500 + 12 / 0.002, 1e-9);
    EXPECT_NEAR(level2, 1500 + 12 / 0.0015, 1e-9);
}

// --------------------------------------------------------------------- winds

TEST(CalculatorWind, ComponentsAreTheWindVectorOnTheCourse) {
    struct Case {
        double course, wind_from, speed;
    };
    for (const Case c : std::vector<Case>{{0, 0, 20},
                                          {0, 180, 20},
                                          {90, 180, 30},
                                          {90, 0, 30},
                                          {45, 75, 17},
                                          {350, 10, 25},
                                          {270, 135, 40}}) {
        double head = kSentinel, cross = kSentinel;
        ORVAN_calc_wind_components(c.course, c.wind_from, c.speed, &head, &cross);
        // The vector the air moves along. Course 90 with wind from 0 at 30 kt: the air moves
        // south, which is to the right of the course, so the cross component is +30.
        const Vec blowing = along(c.wind_from + 180.0, c.speed);
        // Headwind opposes the course; a crosswind from the left pushes right.
        EXPECT_NEAR(head, -dot(blowing, along(c.course, 1)), 1e-4)
            << c.course << "/" << c.wind_from;
        EXPECT_NEAR(cross, dot(blowing, along(c.course + 90, 1)), 1e-4)
            << c.course << "/" << c.wind_from;
    }
}

TEST(CalculatorWind, GroundSpeedAndCorrectionFromTheTriangle) {
    struct Case {
        double tas, course, wind_from, wind_speed;
    };
    for (const Case c : std::vector<Case>{{200, 0, 60, 50},
                                          {250, 90, 180, 40},
                                          {150, 270, 300, 35},
                                          {420, 135, 10, 80},
                                          {120, 359, 100, 30}}) {
        // In the last row the wind is from the right on course 359, so the heading goes past north
        // to about 13.2. The expected correction is then |359 - 13.2|, about 345.8, not the 14.2
        // degrees the nose really turns.
        const Triangle t = triangle(c.tas, c.course, c.wind_from, c.wind_speed);
        double ground_speed = kSentinel, correction = kSentinel;
        EXPECT_EQ(
            ORVAN_tas_to_gs(c.tas, c.course, c.wind_from, c.wind_speed, &ground_speed, &correction),
            ORVAN_OK);
        EXPECT_EQ(ground_speed, std::round(ground_speed));  // whole knots
        // Half a knot for the rounding to whole knots and a little for the arithmetic.
        EXPECT_NEAR(ground_speed, t.ground_speed, 0.51);
        // The course as given against the heading in (0, 360], not reduced.
        EXPECT_NEAR(correction, std::fabs(c.course - t.heading_deg), 1e-3);

        // The way back from the exact ground speed.
        double tas = kSentinel, back = kSentinel;
        // Takes the reference's unrounded ground speed. Feeding back the whole knots from above
        // could move the airspeed across a rounding boundary and break the equality below.
        EXPECT_EQ(ORVAN_gs_to_tas(t.ground_speed, c.course, c.wind_from, c.wind_speed, &tas, &back),
                  ORVAN_OK);
        EXPECT_EQ(tas, std::round(c.tas));
        EXPECT_NEAR(back, std::fabs(c.course - t.heading_deg), 1e-3);
    }
    // 12.5 degrees into a wind from 60 degrees right, as worked by hand.
    double ground_speed = 0, correction = 0;
    ORVAN_tas_to_gs(200, 0, 60, 50, &ground_speed, &correction);
    EXPECT_NEAR(correction, 12.5, 0.05);
    EXPECT_EQ(ground_speed, 170.0);
}

TEST(CalculatorWind, CalmAirLeavesSpeedAndCourse) {
    double ground_speed = 0, correction = kSentinel;
    ORVAN_tas_to_gs(123.4, 45, 0, 0, &ground_speed, &correction);
    EXPECT_EQ(ground_speed, 123.0);
    EXPECT_NEAR(correction, 0.0, 1e-9);  // only the degree-radian round trip
    // The way back reports its heading in (0, 360]: north is 360.
    double tas = 0;
    // Course 0 against heading 360 differs by 360 in size, so calm air gives a full turn here
    // where tas_to_gs above gives 0.
    ORVAN_gs_to_tas(180, 0, 0, 0, &tas, &correction);
    EXPECT_EQ(tas, 180.0);
    EXPECT_NEAR(correction, 360.0, 1e-9);
}

TEST(CalculatorWind, RefusesNegativeSpeedsAndAHeadwindThatStopsTheAircraft) {
    double ground_speed = kSentinel, correction = kSentinel;
    // The status tells which argument was refused: a negative airspeed is out of range, a negative
    // wind speed out of order. All three calls share the same two outputs, since none of them may
    // write.
    EXPECT_EQ(ORVAN_tas_to_gs(-1, 0, 0, 10, &ground_speed, &correction), ORVAN_CALC_OUT_OF_RANGE);
    EXPECT_EQ(ORVAN_tas_to_gs(100, 0, 0, -1, &ground_speed, &correction), ORVAN_CALC_OUT_OF_ORDER);
    EXPECT_EQ(ORVAN_gs_to_tas(100, 0, 0, -1, &ground_speed, &correction), ORVAN_CALC_OUT_OF_ORDER);
    EXPECT_EQ(ground_speed, kSentinel);
    EXPECT_EQ(correction, kSentinel);

    // A headwind equal to the airspeed leaves a ground speed of 0. This is found only by working
    // the triangle, so it is a failure with both outputs undefined, unlike the argument checks
    // above, which write nothing.
    EXPECT_EQ(ORVAN_tas_to_gs(100, 90, 90, 100, &ground_speed, &correction), ORVAN_FAILURE);
    EXPECT_EQ(ground_speed, kUndefined);
    EXPECT_EQ(correction, kUndefined);
}

TEST(CalculatorWind, RangeFactorIsGroundSpeedOverAirspeed) {
    struct Case {
        double course, tas, wind_from, wind_speed;
    };
    for (const Case c : std::vector<Case>{{0, 200, 0, 50},
                                          {0, 200, 180, 50},
                                          {90, 300, 135, 60},
                                          {200, 150, 20, 40},
                                          {10, 250, 300, 70}}) {
        double factor = kSentinel;
        // Course comes before airspeed here, the other way round from tas_to_gs. Swapping the two
        // would still compile.
        EXPECT_EQ(ORVAN_calc_range_factor(c.course, c.tas, c.wind_from, c.wind_speed, &factor),
                  ORVAN_OK);
        EXPECT_NEAR(factor,
                    triangle(c.tas, c.course, c.wind_from, c.wind_speed).ground_speed / c.tas,
                    1e-5);
    }
    double factor = 0;
    ORVAN_calc_range_factor(0, 200, 0, 50, &factor);
    // A straight headwind of 50 against 200 leaves 150, a factor of 0.75; the same wind from
    // behind gives 250 and 1.25.
    EXPECT_NEAR(factor, 0.75, 1e-7);
    ORVAN_calc_range_factor(0, 200, 180, 50, &factor);
    EXPECT_NEAR(factor, 1.25, 1e-7);
}

TEST(CalculatorWind, RangeFactorFailuresLeaveTheFactorUndefined) {
    struct Case {
        double tas, wind_speed;
        ORVAN_status status;
    };
    // An airspeed of 0.5 kt in a 10 kt crosswind is refused along with the negative one. Every
    // refusal here writes the undefined value, so this calculator does not keep to the untouched
    // outputs of the wind triangle.
    for (const Case c : std::vector<Case>{{-1, 10, ORVAN_CALC_OUT_OF_RANGE},
                                          {0.5, 10, ORVAN_CALC_OUT_OF_RANGE},
                                          {200, -1, ORVAN_CALC_OUT_OF_ORDER}}) {
        double factor = kSentinel;
        EXPECT_EQ(ORVAN_calc_range_factor(0, c.tas, 90, c.wind_speed, &factor), c.status);
        EXPECT_EQ(factor, kUndefined);
    }
}

// ------------------------------------------------------------ climb and turn

TEST(CalculatorClimb, RateIsHeightOverTimeAlongTheDistance) {
    struct Case {
        double altitude1, altitude2, speed, distance;
    };
    for (const Case c : std::vector<Case>{{0, 1000, 120, 1},
                                          {5000, 2000, 240, 10},
                                          {2000, 12000, 180, 30},
                                          {35000, 10000, 420, 100}}) {
        // Signed: a descent gives a negative angle and a negative rate.
        const double climb = c.altitude2 - c.altitude1;
        // 1 nm at 120 kt takes half a minute, so the first row climbs 1,000 ft at 2,000 ft per
        // minute.
        const double minutes = c.distance / c.speed * 60.0;
        // The angle needs height and distance in the same unit, so nautical miles are turned into
        // feet.
        const double distance_ft = c.distance * kMetresPerNm / kMetresPerFoot;
        double angle = kSentinel, rate = kSentinel;
        EXPECT_EQ(ORVAN_calc_climb_descent_rate(c.altitude1, c.altitude2, c.speed, c.distance,
                                                &angle, &rate),
                  ORVAN_OK);
        EXPECT_NEAR(angle, std::atan(climb / distance_ft) / kDeg, 1e-4);
        EXPECT_NEAR(rate, climb / minutes, 1e-3 * std::fabs(climb / minutes));
    }
}

TEST(CalculatorClimb, FailuresUndefineWhatCouldNotBeComputed) {
    double angle = kSentinel, rate = kSentinel;
    // A negative distance spoils the angle as well as the time, so both results are undefined.
    EXPECT_EQ(ORVAN_calc_climb_descent_rate(0, 1000, 120, -1, &angle, &rate), ORVAN_FAILURE);
    EXPECT_EQ(angle, kUndefined);
    EXPECT_EQ(rate, kUndefined);

    // No speed: the angle stands, the rate does not.
    EXPECT_EQ(ORVAN_calc_climb_descent_rate(0, 1000, 0, 1, &angle, &rate), ORVAN_FAILURE);
    // 1,000 ft over one nautical mile of 6,076.1 ft is about 9.35 degrees. The angle needs no
    // speed, so it is kept although the call as a whole fails.
    EXPECT_NEAR(angle, std::atan(1000 / 6076.11548) / kDeg, 1e-4);
    EXPECT_EQ(rate, kUndefined);
}

TEST(CalculatorTurn, RadiusAndRateFromBankOrLoadFactor) {
    struct Case {
        double speed, bank;
    };
    for (const Case c : std::vector<Case>{{250, 30}, {150, 45}, {120, 15}, {480, 60}, {90, 1}}) {
        const double v = c.speed * kFpsPerKnot;
        const double tan_bank = std::tan(c.bank * kDeg);
        // 250 kt is 421.95 ft/s; its square over 32.174 * tan(30) is about 9,585 ft, the figure
        // checked at the end of this test.
        const double radius = v * v / (kG * tan_bank);
        // The angular rate is speed over radius, which reduces to g tan(bank) / v. Dividing by
        // kDeg turns radians per second into degrees per second.
        const double rate = kG * tan_bank / v / kDeg;
        // In a level turn the load factor is 1 / cos(bank): 60 degrees is 2 g. Both selectors
        // therefore describe the same turn and share one pair of references.
        const double load_factor = 1.0 / std::cos(c.bank * kDeg);
        double out = kSentinel;
        EXPECT_EQ(ORVAN_calc_turn_radius(c.speed, c.bank, ORVAN_TURN_BY_BANK, &out), ORVAN_OK);
        EXPECT_NEAR(out, radius, 1e-5 * radius) << c.speed << "/" << c.bank;
        EXPECT_EQ(ORVAN_calc_turn_rate(c.speed, c.bank, ORVAN_TURN_BY_BANK, &out), ORVAN_OK);
        EXPECT_NEAR(out, rate, 1e-5 * rate);
        if (c.bank < 10) continue;  // near n = 1 the single-precision root loses digits
        // The same turn by load factor, with a tolerance ten times wider than by bank.
        EXPECT_EQ(ORVAN_calc_turn_radius(c.speed, load_factor, ORVAN_TURN_BY_LOAD_FACTOR, &out),
                  ORVAN_OK);
        EXPECT_NEAR(out, radius, 1e-4 * radius);
        EXPECT_EQ(ORVAN_calc_turn_rate(c.speed, load_factor, ORVAN_TURN_BY_LOAD_FACTOR, &out),
                  ORVAN_OK);
        EXPECT_NEAR(out, rate, 1e-4 * rate);
    }
    double radius = 0;
    ORVAN_calc_turn_radius(250, 30, ORVAN_TURN_BY_BANK, &radius);
    EXPECT_NEAR(radius, 9584.8, 0.1);
}

TEST(CalculatorTurn, RefusalsLeaveTheResultUndefined) {
    struct Case {
        double value;
        std::int16_t selector;
        ORVAN_status status;
    };
    // An unknown selector has a status of its own. A bank of 90 has no finite tangent, and half a
    // degree is refused although 1 degree is accepted above. A load factor of 1 is level flight
    // without a turn, and less than 1 cannot hold a level turn.
    for (const Case c : std::vector<Case>{{30, 3, ORVAN_CALC_UNKNOWN_SELECTOR},
                                          {30, 0, ORVAN_CALC_UNKNOWN_SELECTOR},
                                          {30, -1, ORVAN_CALC_UNKNOWN_SELECTOR},
                                          {90, ORVAN_TURN_BY_BANK, ORVAN_FAILURE},
                                          {0.5, ORVAN_TURN_BY_BANK, ORVAN_FAILURE},
                                          {1.0, ORVAN_TURN_BY_LOAD_FACTOR, ORVAN_FAILURE},
                                          {0.5, ORVAN_TURN_BY_LOAD_FACTOR, ORVAN_FAILURE}}) {
        double radius = kSentinel, rate = kSentinel;
        // The speed of 250 kt is good in all rows, so the refusal comes from the value or the
        // selector. Radius and rate have to agree on the status.
        EXPECT_EQ(ORVAN_calc_turn_radius(250, c.value, c.selector, &radius), c.status)
            << c.value << "/" << c.selector;
        EXPECT_EQ(ORVAN_calc_turn_rate(250, c.value, c.selector, &rate), c.status);
        EXPECT_EQ(radius, kUndefined);
        EXPECT_EQ(rate, kUndefined);
    }
}

// ---------------------------------------------------------------- navigation

struct Pair {
    // Two positions as the references take them. The exports without "standard" in their names
    // count longitude positive west, so tests negate both longitudes for those.
    double lat1, lon1, lat2, lon2;  // longitudes positive east
};
const std::vector<Pair>& pairs() {
    // Built at the first call and kept, so the reference handed out stays good for the whole run.
    static const std::vector<Pair> list = {
        {40.6413, -73.7781, 51.4700, -0.4543},     // New York to London
        {33.9416, -118.4085, -33.9461, 151.1772},  // Los Angeles to Sydney
        {-33.9, 18.6, 1.35, 103.99},               // Cape Town to Singapore
        {60.0, 10.0, 60.0, 40.0},                  // along a parallel
        {10.0, 170.0, -5.0, -170.0},               // across the antimeridian
        {0.0, 0.0, 45.0, 45.0},
    };
    return list;
}

TEST(CalculatorNavigation, GreatCircleMatchesTheHaversine) {
    for (const Pair& p : pairs()) {
        const Leg leg = haversine(p.lat1, p.lon1, p.lat2, p.lon2);
        double distance = 0, course = 0;
        // The "standard" form takes longitudes positive east, like the reference, so the pair goes
        // in unchanged.
        ORVAN_calc_great_circle_standard(p.lat1, p.lon1, p.lat2, p.lon2, &distance, &course);
        EXPECT_NEAR(distance, leg.distance, 1e-6 * leg.distance);
        EXPECT_NEAR(course, leg.course, 1e-6);
        // Positive west: the same legs with the longitudes negated.
        ORVAN_calc_great_circle(p.lat1, -p.lon1, p.lat2, -p.lon2, &distance, &course);
        EXPECT_NEAR(distance, leg.distance, 1e-6 * leg.distance);
        EXPECT_NEAR(course, leg.course, 1e-6);

        // The expected reciprocal is the initial course of the leg flown the other way, found by
        // swapping the ends. On a long leg this is not the outbound course plus 180, since the
        // great circle turns along the way.
        const Leg back = haversine(p.lat2, p.lon2, p.lat1, p.lon1);
        ORVAN_calc_reciprocal_angle_standard(p.lat1, p.lon1, p.lat2, p.lon2, &course);
        EXPECT_NEAR(course, back.course, 1e-6);
        ORVAN_calc_reciprocal_angle(p.lat1, -p.lon1, p.lat2, -p.lon2, &course);
        EXPECT_NEAR(course, back.course, 1e-6);
    }
}

TEST(CalculatorNavigation, GreatCircleCardinalLegsAndCourseRange) {
    struct Case {
        double lat1, lon1, lat2, lon2;  // positive west
        double arc, course;             // degrees
    };
    // With longitudes positive west, -90 lies to the east, so the first row's course is 90. From
    // the north pole every direction is south, hence 180 whatever the longitudes. Coincident
    // positions have no direction and read as 360.
    for (const Case c : std::vector<Case>{
             {0, 0, 0, -90, 90, 90},     // a quarter of the equator, eastward
             {0, 0, 0, 90, 90, 270},     // westward
             {10, 20, 30, 20, 20, 360},  // due north is 360, not 0
             {30, 20, 10, 20, 20, 180},
             {45, 7, 45, 7, 0, 360},     // coincident positions
             {90, 0, 60, 100, 30, 180},  // from the north pole
         }) {
        double distance = kSentinel, course = kSentinel;
        EXPECT_EQ(ORVAN_calc_great_circle(c.lat1, c.lon1, c.lat2, c.lon2, &distance, &course),
                  ORVAN_OK);
        // The arc in degrees is turned into radians and multiplied by the radius to give nautical
        // miles.
        EXPECT_NEAR(distance, c.arc * kDeg * kEarthRadiusNm, 1e-6);
        EXPECT_NEAR(course, c.course, 1e-9);
    }
    double distance = 0, course = 0;
    ORVAN_calc_great_circle_standard(0, 0, 0, 90, &distance, &course);
    // On this sphere one minute of arc is very nearly one nautical mile, so 90 degrees is 90 * 60
    // = 5,400 nm.
    EXPECT_NEAR(distance, 5400.0, 0.01);
    EXPECT_NEAR(course, 90.0, 1e-9);
}

TEST(CalculatorNavigation, RhumbLineMatchesTheMercatorLoxodrome) {
    for (const Pair& p : pairs()) {
        // Among the pairs are a leg along a parallel, which takes the cosine branch of the
        // reference, and legs over the antimeridian, which need the short way round.
        const Leg leg = loxodrome(p.lat1, p.lon1, p.lat2, p.lon2);
        double distance = 0, course = 0;
        ORVAN_calc_rhumbline_standard(p.lat1, p.lon1, p.lat2, p.lon2, &distance, &course);
        EXPECT_NEAR(distance, leg.distance, 1e-6 * leg.distance) << p.lat1 << "," << p.lon1;
        EXPECT_NEAR(course, leg.course, 1e-6);
        ORVAN_calc_rhumbline(p.lat1, -p.lon1, p.lat2, -p.lon2, &distance, &course);
        EXPECT_NEAR(distance, leg.distance, 1e-6 * leg.distance);
        EXPECT_NEAR(course, leg.course, 1e-6);
    }
    double distance = 0, course = 0;
    // Along the equator the latitudes are equal and a degree of longitude has its full length, so
    // the distance is plain arc and the course is due east.
    ORVAN_calc_rhumbline_standard(0, 0, 0, 10, &distance, &course);
    EXPECT_NEAR(distance, 10 * kDeg * kEarthRadiusNm, 1e-6);
    EXPECT_NEAR(course, 90.0, 1e-9);
}

TEST(CalculatorNavigation, RadialDmeLandsOnTheSphericalDestination) {
    struct Case {
        double lat, lon, bearing, distance;  // longitude positive east
        std::int16_t variation;
    };
    for (const Case c : std::vector<Case>{{0, 0, 90, 60, 0},
                                          {45, 10, 30, 300, 5},
                                          {-30, 20, 135, 200, 0},
                                          {-12, -70, 300, 850, -8},
                                          {51.5, -0.5, 265, 3000, 3},
                                          {20, 179, 80, 400, 0}}) {
        // The bearing is magnetic and the variation is taken off it to get the true one: bearing
        // 30 with variation 5 flies 25. The TACAN cut works the opposite way and adds it.
        const Point to = destination(c.lat, c.lon, c.bearing - c.variation, c.distance);
        double lat = kSentinel, lon = kSentinel;
        EXPECT_EQ(ORVAN_calc_radial_dme_standard(c.lat, c.lon, c.bearing, c.distance, c.variation,
                                                 &lat, &lon),
                  ORVAN_OK);
        EXPECT_NEAR(lat, to.lat, 1e-6) << c.lat << "," << c.lon << " " << c.bearing;
        EXPECT_NEAR(lon, to.lon, 1e-6);
        EXPECT_EQ(
            ORVAN_calc_radial_dme(c.lat, -c.lon, c.bearing, c.distance, c.variation, &lat, &lon),
            ORVAN_OK);
        EXPECT_NEAR(lat, to.lat, 1e-6);
        // The positive-west form also returns its longitude positive west, so the sign changes on
        // the way out as well as on the way in.
        EXPECT_NEAR(lon, -to.lon, 1e-6);
    }
    // Over the pole: back to 80 degrees on the opposite meridian.
    double lat = 0, lon = 0;
    // Due north from 80 for 20 degrees of arc: 10 to the pole and 10 down the other side.
    ORVAN_calc_radial_dme(80, 0, 0, 20 * kDeg * kEarthRadiusNm, 0, &lat, &lon);
    EXPECT_NEAR(lat, 80.0, 1e-9);
    // The opposite meridian can be written as 180 or -180, so only the size is checked.
    EXPECT_NEAR(std::fabs(lon), 180.0, 1e-9);
}

TEST(CalculatorNavigation, FractionalVariationIsCutToTenths) {
    struct Case {
        double variation, applied;
    };
    // Cut toward zero, not rounded: 2.37 is applied as 2.3 and -2.37 as -2.3, and 0.09 vanishes.
    for (const Case c : std::vector<Case>{{2.37, 2.3}, {-2.37, -2.3}, {0.09, 0.0}, {12.0, 12.0}}) {
        const Point to = destination(35, 25, 70 - c.applied, 500);
        double lat = 0, lon = 0;
        ORVAN_calc_radial_dme_standard_double(35, 25, 70, 500, c.variation, &lat, &lon);
        // The leg is 500 nm long, where 0.07 degrees of bearing moves the end by more than half a
        // mile. A tolerance of 1e-6 degrees therefore separates a cut variation from one applied
        // in full.
        EXPECT_NEAR(lat, to.lat, 1e-6) << c.variation;
        EXPECT_NEAR(lon, to.lon, 1e-6);
        ORVAN_calc_radial_dme_double(35, -25, 70, 500, c.variation, &lat, &lon);
        EXPECT_NEAR(lon, -to.lon, 1e-6);

        const Leg leg = haversine(35, 25, 40, 30);
        double course = 0, distance = 0;
        // The variation sits between the two positions, and the course comes out before the
        // distance, the reverse of the great circle exports.
        ORVAN_calc_tacan_cut_standard_double(35, 25, c.variation, 40, 30, &course, &distance);
        // The true course is near 37 degrees, so adding the variation cannot leave the circle and
        // no reduction is needed here.
        EXPECT_NEAR(course, leg.course + c.applied, 1e-6);
        ORVAN_calc_tacan_cut_double(35, -25, c.variation, 40, -30, &course, &distance);
        EXPECT_NEAR(course, leg.course + c.applied, 1e-6);
        EXPECT_NEAR(distance, leg.distance, 1e-6 * leg.distance);
    }
}

TEST(CalculatorNavigation, NegativeDmeDistanceIsRefusedUntouched) {
    using Radial = std::function<ORVAN_status(double*, double*)>;
    // The four forms bound to the same arguments, leaving just the two outputs open. The station
    // and bearing are good, so the distance of -1 is the one thing to refuse.
    const std::vector<Radial> forms = {
        [](double* a, double* b) { return ORVAN_calc_radial_dme(0, 0, 90, -1, 0, a, b); },
        [](double* a, double* b) { return ORVAN_calc_radial_dme_double(0, 0, 90, -1, 0, a, b); },
        [](double* a, double* b) { return ORVAN_calc_radial_dme_standard(0, 0, 90, -1, 0, a, b); },
        [](double* a, double* b) {
            return ORVAN_calc_radial_dme_standard_double(0, 0, 90, -1, 0, a, b);
        },
    };
    for (const Radial& form : forms) {
        double lat = kSentinel, lon = kSentinel;
        // The status is the general failure, not the out-of-range one that a bad latitude gets
        // from the same exports.
        EXPECT_EQ(form(&lat, &lon), ORVAN_FAILURE);
        EXPECT_EQ(lat, kSentinel);
        EXPECT_EQ(lon, kSentinel);
    }
}

TEST(CalculatorNavigation, TacanCutAddsTheVariationWithinAFullTurn) {
    struct Case {
        Pair pair;
        std::int16_t variation;
    };
    for (const Case c : std::vector<Case>{{{10, 0, 20, -2}, 8},  // course near 355: past 360
                                          {{10, 0, 20, 2}, -8},  // course near 5: below 0
                                          {{0, 0, 0, 10}, 15},
                                          {{40, -100, 35, -90}, -20}}) {
        const Pair& p = c.pair;
        const Leg leg = haversine(p.lat1, p.lon1, p.lat2, p.lon2);
        // The first row has a course near 355, and adding 8 gives about 363, expected as 3. The
        // second is near 5 less 8, about -3, expected as 357. One turn either way is enough, since
        // the variations are small.
        double expected = leg.course + c.variation;
        if (expected > 360.0) expected -= 360.0;
        if (expected < 0.0) expected += 360.0;
        double course = kSentinel, distance = kSentinel;
        ORVAN_calc_tacan_cut_standard(p.lat1, p.lon1, c.variation, p.lat2, p.lon2, &course,
                                      &distance);
        EXPECT_NEAR(course, expected, 1e-5);
        EXPECT_NEAR(distance, leg.distance, 1e-6 * leg.distance);
        ORVAN_calc_tacan_cut(p.lat1, -p.lon1, c.variation, p.lat2, -p.lon2, &course, &distance);
        EXPECT_NEAR(course, expected, 1e-5);
    }
    double course = kSentinel, distance = kSentinel;
    // Station and position are the same point, so there is no course to add the variation of 50
    // to: both results are exactly 0, where the great circle reports 360 for coincident points.
    ORVAN_calc_tacan_cut(30, 40, 50, 30, 40, &course, &distance);
    EXPECT_EQ(course, 0.0);
    EXPECT_EQ(distance, 0.0);
}

// --------------------------------------------------------------- units, fuel

TEST(CalculatorUnits, ConvertByTheExactDefinitions) {
    using Convert = ORVAN_status (*)(double, double*);
    struct Case {
        Convert convert;
        double factor;  // output per input
        const char* name;
    };
    // Each factor is derived through metres, and the opposite direction is its reciprocal: 1 nm is
    // 1.852 km, and 1 km is 1 / 1.852 nm.
    const double nm_per_km = 1000.0 / kMetresPerNm;
    const double sm_per_km = 1000.0 / kMetresPerStatuteMile;
    const double sm_per_nm = kMetresPerNm / kMetresPerStatuteMile;
    for (const Case c : std::vector<Case>{
             {ORVAN_meters_to_feet, 1.0 / kMetresPerFoot, "m->ft"},
             {ORVAN_feet_to_meters, kMetresPerFoot, "ft->m"},
             {ORVAN_kilometer_to_nautical_mile, nm_per_km, "km->nm"},
             {ORVAN_nautical_mile_to_kilometer, 1.0 / nm_per_km, "nm->km"},
             {ORVAN_kilometer_to_statute_mile, sm_per_km, "km->sm"},
             {ORVAN_statute_mile_to_kilometer, 1.0 / sm_per_km, "sm->km"},
             {ORVAN_nautical_mile_to_statute_mile, sm_per_nm, "nm->sm"},
             {ORVAN_statute_mile_to_nautical_mile, 1.0 / sm_per_nm, "sm->nm"},
         }) {
        for (const double value : {1.0, 1234.5, -42.0, 0.0}) {
            double out = kSentinel;
            EXPECT_EQ(c.convert(value, &out), ORVAN_OK) << c.name;
            // The tolerance shrinks with the expected value and is 0 for an input of 0, so zero
            // has to convert to exactly zero. Negative inputs are converted, not refused.
            EXPECT_NEAR(out, value * c.factor, 1e-8 * std::fabs(value * c.factor)) << c.name;
        }
    }
}

TEST(CalculatorFuel, FlowRangeAndTransfer) {
    double out = kSentinel;
    // Speed over specific range: 400 nm in an hour at 0.5 nm per pound burns 800 lb. The inverse
    // below is speed over flow, 450 / 2000 = 0.225.
    EXPECT_EQ(ORVAN_specific_range_to_fuel_flow(0.5, 400, &out), ORVAN_OK);  // nm/lb, kt
    EXPECT_DOUBLE_EQ(out, 800.0);                                            // lb/h
    EXPECT_EQ(ORVAN_fuel_flow_to_specific_range(2000, 450, &out), ORVAN_OK);
    EXPECT_DOUBLE_EQ(out, 0.225);
    // Time is amount over rate, 1000 / 250 = 4; rate is amount over time, 1000 / 8 = 125; and the
    // amount is their product.
    ORVAN_calc_transfer_time(1000, 250, &out);
    EXPECT_DOUBLE_EQ(out, 4.0);
    ORVAN_calc_transfer_rate(1000, 8, &out);
    EXPECT_DOUBLE_EQ(out, 125.0);
    ORVAN_calc_fuel_transferred(125, 8, &out);
    EXPECT_DOUBLE_EQ(out, 1000.0);

    // No rate or time: nothing moves.
    for (const double divisor : {0.0, -5.0}) {
        // Reset before each call, so the 0 below has to be written by the calculator. A zero or
        // negative divisor is answered with 0 and not divided by.
        out = kSentinel;
        ORVAN_calc_transfer_time(1000, divisor, &out);
        EXPECT_EQ(out, 0.0);
        out = kSentinel;
        ORVAN_calc_transfer_rate(1000, divisor, &out);
        EXPECT_EQ(out, 0.0);
    }

    out = kSentinel;
    // The negative argument is the speed. Both calls leave the output alone, so one check after
    // them covers the two.
    EXPECT_EQ(ORVAN_specific_range_to_fuel_flow(0.5, -1, &out), ORVAN_CALC_OUT_OF_RANGE);
    EXPECT_EQ(ORVAN_fuel_flow_to_specific_range(2000, -1, &out), ORVAN_CALC_OUT_OF_RANGE);
    EXPECT_EQ(out, kSentinel);
}

// ------------------------------------------------------------------- domains

// Arguments no aircraft or place can have: each refused with its status,
// nothing written to either result.
TEST(CalculatorDomains, ArgumentsOutsideTheirDomainAreRefusedUntouched) {
    using Call = std::function<ORVAN_status(double*, double*)>;
    struct Case {
        const char* what;
        Call call;
        ORVAN_status status;
    };
    // The lambdas name their outputs in the order of the export they call: d and c for distance
    // and course, the other way round for the TACAN cuts. A row for a single result ignores its
    // second pointer. As far as possible one argument is bad per row, so the status points at it.
    // With a ground speed of 10 and 50 kt from behind, the airspeed would have to be about -40.
    const std::vector<Case> cases = {
        {"rhumb line beyond the north pole",
         [](double* d, double* c) { return ORVAN_calc_rhumbline(100, 0, 100, 10, d, c); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"rhumb line at latitude 180",
         [](double* d, double* c) { return ORVAN_calc_rhumbline(180, -180, 180, -273.14, d, c); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"rhumb line, second latitude beyond the south pole",
         [](double* d, double* c) { return ORVAN_calc_rhumbline_standard(0, 0, -90.5, 0, d, c); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"great circle beyond the north pole",
         [](double* d, double* c) { return ORVAN_calc_great_circle(100, 0, 100, 10, d, c); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"great circle beyond the south pole",
         [](double* d, double* c) { return ORVAN_calc_great_circle_standard(0, 0, -91, 0, d, c); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"reciprocal angle",
         [](double* c, double*) { return ORVAN_calc_reciprocal_angle(0, 0, 95, 0, c); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"reciprocal angle, positive east",
         [](double* c, double*) { return ORVAN_calc_reciprocal_angle_standard(-95, 0, 0, 0, c); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"TACAN cut",
         [](double* c, double* d) { return ORVAN_calc_tacan_cut(91, 0, 0, 10, 10, c, d); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"TACAN cut, positive east",
         [](double* c, double* d) {
             return ORVAN_calc_tacan_cut_standard_double(10, 0, 1.5, -91, 10, c, d);
         },
         ORVAN_CALC_OUT_OF_RANGE},
        {"radial/DME station beyond the north pole",
         [](double* a, double* o) { return ORVAN_calc_radial_dme(100, 0, 90, 10, 0, a, o); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"radial/DME station beyond the south pole",
         [](double* a, double* o) {
             // A thousandth of a degree past the pole is enough to be refused; -90 itself is a
             // valid latitude, as the legs further down show.
             return ORVAN_calc_radial_dme_standard_double(-90.001, 0, 90, 10, 0, a, o);
         },
         ORVAN_CALC_OUT_OF_RANGE},
        {"negative ground speed",
         [](double* t, double* c) { return ORVAN_gs_to_tas(-100, 0, 0, 0, t, c); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"tailwind faster than the ground speed",
         [](double* t, double* c) { return ORVAN_gs_to_tas(10, 0, 180, 50, t, c); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"quartering tailwind faster than the ground speed",
         [](double* t, double* c) { return ORVAN_gs_to_tas(10, 0, 170, 50, t, c); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"negative wind speed in the components",
         [](double* h, double* c) { return ORVAN_calc_wind_components(0, 0, -10, h, c); },
         ORVAN_CALC_OUT_OF_ORDER},
        {"negative calibrated airspeed",
         [](double* r, double*) { return ORVAN_convert_airspeed(2, -100, 1, r, 0, 0); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"negative Mach number",
         [](double* r, double*) { return ORVAN_convert_airspeed(3, -0.5, 2, r, 10000, 0); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"negative speed in a turn radius",
         [](double* r, double*) { return ORVAN_calc_turn_radius(-250, 30, 1, r); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"negative speed in a turn rate",
         [](double* r, double*) { return ORVAN_calc_turn_rate(-250, 1.2, 2, r); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"negative speed in a climb",
         [](double* a, double* r) { return ORVAN_calc_climb_descent_rate(0, 1000, -120, 1, a, r); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"negative altimeter setting",
         [](double* a, double*) { return ORVAN_calc_lowest_flight_level(-1, a); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"negative fuel flow",
         [](double* r, double*) { return ORVAN_fuel_flow_to_specific_range(-100, 200, r); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"negative specific range",
         [](double* r, double*) { return ORVAN_specific_range_to_fuel_flow(-0.5, 400, r); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"negative amount over a rate",
         [](double* t, double*) { return ORVAN_calc_transfer_time(-1000, 250, t); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"negative amount over a time",
         [](double* r, double*) { return ORVAN_calc_transfer_rate(-1000, 8, r); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"negative transfer rate",
         [](double* a, double*) { return ORVAN_calc_fuel_transferred(-125, 8, a); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"negative transfer time",
         [](double* a, double*) { return ORVAN_calc_fuel_transferred(125, -8, a); },
         ORVAN_CALC_OUT_OF_RANGE},
    };
    for (const Case& c : cases) {
        // Both start from the sentinel, so a write to either shows, even if it is the undefined
        // value.
        double first = kSentinel, second = kSentinel;
        EXPECT_EQ(c.call(&first, &second), c.status) << c.what;
        EXPECT_EQ(first, kSentinel) << c.what;
        EXPECT_EQ(second, kSentinel) << c.what;
    }

    // The range factor reads undefined on each of its refusals, a headwind
    // faster than the airspeed among them (the ground speed would be -50).
    double factor = kSentinel;
    EXPECT_EQ(ORVAN_calc_range_factor(0, 100, 0, 150, &factor), ORVAN_CALC_OUT_OF_RANGE);
    // This calculator writes on refusal, which is why it is kept out of the table above, where
    // untouched outputs are required.
    EXPECT_EQ(factor, kUndefined);
}

// Over positions at and near both poles and on both sides of the
// antimeridian (longitudes of several turns among them), every leg inside
// the domain succeeds with a distance of 0 or more; a leg that ends at a
// pole is its meridian arc, and two points at one pole are 0 apart.
TEST(CalculatorDomains, EveryLegSucceedsWithADistanceOfZeroOrMore) {
    using Leg = ORVAN_status (*)(double, double, double, double, double*, double*);
    // Within this test Leg is a function pointer type and hides the struct of that name used by
    // the references.
    struct Form {
        const char* name;
        Leg leg;
    };
    // Lambdas that capture nothing convert to plain function pointers, so they can stand beside
    // the exports themselves.
    const std::vector<Form> forms = {
        {"great circle", ORVAN_calc_great_circle},
        {"great circle, positive east", ORVAN_calc_great_circle_standard},
        {"rhumb line", ORVAN_calc_rhumbline},
        {"rhumb line, positive east", ORVAN_calc_rhumbline_standard},
        {"TACAN cut",
         [](double a, double b, double c, double d, double* distance, double* course) {
             // Gives the TACAN cut the shape of the other legs: the fixed variation is slipped in
             // and the two outputs are swapped, so distance comes first throughout.
             return ORVAN_calc_tacan_cut(a, b, 7, c, d, course, distance);
         }},
        {"TACAN cut, positive east",
         [](double a, double b, double c, double d, double* distance, double* course) {
             return ORVAN_calc_tacan_cut_standard_double(a, b, -7.5, c, d, course, distance);
         }},
    };
    double distance = kSentinel, course = kSentinel;
    for (const double pole : {90.0, -90.0}) {
        // The meridians meet at a pole, so 100 degrees of longitude there is no distance at all.
        EXPECT_EQ(ORVAN_calc_rhumbline(pole, 0, pole, 100, &distance, &course), ORVAN_OK);
        EXPECT_EQ(distance, 0.0) << pole;
    }
    struct Arc {
        double lat1, lon1, lat2, lon2, degrees;
    };
    // With one end at a pole the longitudes do not matter and the arc is the difference in
    // latitude: -90 to 10 is 100 degrees, 90 to -45 is 135.
    for (const Arc a : std::vector<Arc>{{-90, 0, 10, 20, 100},
                                        {10, 20, -90, 75, 100},
                                        {90, 30, -45, -60, 135},
                                        {-30, 179.5, 90, -179.5, 120}}) {
        EXPECT_EQ(ORVAN_calc_rhumbline(a.lat1, a.lon1, a.lat2, a.lon2, &distance, &course),
                  ORVAN_OK);
        EXPECT_NEAR(distance, a.degrees * kDeg * kEarthRadiusNm, 1e-6)
            << a.lat1 << " to " << a.lat2;
    }

    // 89.9999999 lies just off the pole, where the cosine of the latitude is almost 0 and rounding
    // can tip a result below zero or out of an inverse function's domain.
    const std::vector<double> latitudes = {-90, -89.9999999, -60, 0, 45, 89.9999999, 90};
    // 540 and -900 are whole turns away from 180, so they name the same meridian as 180 and -180.
    // With seven latitudes this makes 56 positions and 3,136 legs per form, coincident ones
    // included.
    const std::vector<double> longitudes = {-180, -179.5, 0, 0.5, 179.5, 180, 540, -900};
    for (const Form& form : forms) {
        for (const double lat1 : latitudes) {
            for (const double lon1 : longitudes) {
                for (const double lat2 : latitudes) {
                    for (const double lon2 : longitudes) {
                        double length = kSentinel, bearing = kSentinel;
                        // An ASSERT and not an EXPECT, so that a broken form stops at its first
                        // bad leg instead of reporting thousands.
                        ASSERT_EQ(form.leg(lat1, lon1, lat2, lon2, &length, &bearing), ORVAN_OK)
                            << form.name << " " << lat1 << "," << lon1 << " to " << lat2 << ","
                            << lon2;
                        ASSERT_GE(length, 0.0) << form.name << " " << lat1 << "," << lon1 << " to "
                                               << lat2 << "," << lon2;
                    }
                }
            }
        }
    }
}

// Transfers and the wind triangle give no negative time or speed for any
// amount, rate, course or wind inside their domains.
TEST(CalculatorDomains, NoSuccessGivesANegativeTimeOrSpeed) {
    for (const double amount : {0.0, 1e-300, 1.0, 5000.0}) {
        // The divisor 1e-300 is positive but tiny: a quotient may become huge, yet must not turn
        // negative.
        for (const double divisor : {-5.0, 0.0, 1e-300, 0.25, 250.0}) {
            double time = kSentinel, rate = kSentinel;
            // Only successes are judged. Which combinations are refused, and how, is settled in
            // other tests.
            if (ORVAN_calc_transfer_time(amount, divisor, &time) == ORVAN_OK) {
                EXPECT_GE(time, 0.0) << amount << "/" << divisor;
            }
            if (ORVAN_calc_transfer_rate(amount, divisor, &rate) == ORVAN_OK) {
                EXPECT_GE(rate, 0.0) << amount << "/" << divisor;
            }
        }
    }
    for (const double course : {0.0, 90.0, 180.0, 359.0}) {
        for (const double wind_from : {0.0, 45.0, 180.0, 181.0, 270.0}) {
            // Winds of 50 and 150 kt exceed some of the speeds, so the sweep includes triangles
            // that cannot be flown as well as ones that can.
            for (const double wind_speed : {0.0, 50.0, 150.0}) {
                for (const double speed : {0.0, 10.0, 100.0, 200.0}) {
                    SCOPED_TRACE(testing::Message() << speed << " kt on " << course << ", wind "
                                                    << wind_from << "/" << wind_speed);
                    double out = kSentinel, correction = kSentinel, factor = kSentinel;
                    if (ORVAN_gs_to_tas(speed, course, wind_from, wind_speed, &out, &correction) ==
                        ORVAN_OK) {
                        EXPECT_GE(out, 0.0);
                    }
                    if (ORVAN_tas_to_gs(speed, course, wind_from, wind_speed, &out, &correction) ==
                        ORVAN_OK) {
                        EXPECT_GE(out, 0.0);
                    }
                    if (ORVAN_calc_range_factor(course, speed, wind_from, wind_speed, &factor) ==
                        ORVAN_OK) {
                        // The factor is ground speed over airspeed, so a negative one would mean a
                        // success for an aircraft blown backwards.
                        EXPECT_GE(factor, 0.0);
                    }
                }
            }
        }
    }
}

// A day at or below absolute zero is no day: the calculators that take a
// temperature or a deviation refuse it, their result undefined, while the
// coldest real air still computes. The standard day is 15 degC at sea level
// and -56.5 degC from 36,089 ft.
TEST(CalculatorDomains, ADayAtOrBelowAbsoluteZeroIsRefused) {
    struct Case {
        const char* what;
        std::function<ORVAN_status(double*)> call;
        ORVAN_status status;
    };
    // The deviation is judged against the standard temperature at its own height: 216.65 K at
    // 40,000 ft less 216.65 is exactly 0 K and refused, while -200 leaves 16.65 K. A carried
    // temperature is judged at both ends. -250 degC at sea level is 265 below standard and would
    // be about -321.5 degC at 40,000 ft; taken the other way, 193.5 below standard gives -178.5
    // degC at sea level.
    const std::vector<Case> cases = {
        {"airspeed, deviation -300 at sea level",
         [](double* r) { return ORVAN_convert_airspeed(2, 100, 1, r, 0, -300); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"airspeed, deviation -216.65 at 40,000 ft (exactly 0 K)",
         [](double* r) { return ORVAN_convert_airspeed(2, 100, 1, r, 40000, -216.65); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"airspeed, deviation -200 at 40,000 ft (16.65 K)",
         [](double* r) { return ORVAN_convert_airspeed(2, 100, 1, r, 40000, -200); }, ORVAN_OK},
        {"density altitude, deviation -300 at sea level",
         [](double* r) { return ORVAN_calc_density_alt(0, -300, r); }, ORVAN_CALC_OUT_OF_RANGE},
        {"density altitude, deviation -250 at sea level",
         [](double* r) { return ORVAN_calc_density_alt(0, -250, r); }, ORVAN_OK},
        {"temperature at altitude, first temperature -280 degC",
         [](double* r) { return ORVAN_temp_at_altitude(0, -280, 10000, r); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"temperature at altitude, -250 degC at sea level carried to 40,000 ft",
         [](double* r) { return ORVAN_temp_at_altitude(0, -250, 40000, r); },
         ORVAN_CALC_OUT_OF_RANGE},
        {"temperature at altitude, -250 degC at 40,000 ft carried to sea level",
         [](double* r) { return ORVAN_temp_at_altitude(40000, -250, 0, r); }, ORVAN_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double result = kSentinel;
        const ORVAN_status status = c.call(&result);
        EXPECT_EQ(status, c.status);
        if (c.status == ORVAN_OK) {
            // The value is not compared with a reference; on such days the point is that a number
            // comes out at all.
            EXPECT_TRUE(std::isfinite(result));
        } else {
            // These refusals write the undefined value, whereas the airspeed conversion leaves its
            // result untouched when it refuses a negative speed.
            EXPECT_EQ(result, ORVAN_UNDEFINED);
        }
    }
}

// ---------------------------------------------------------- shared behaviour

// Every calculator, called with a list of arguments (the integers among them
// given as doubles) and with its result pointers; its status.
using Call = std::function<ORVAN_status(const std::vector<double>&, double*, double*)>;
// arguments says how many leading entries of the list belong to the calculator, so the tests that
// replace one entry at a time stop there. pure marks a calculator that works without the shared
// air data block; a test below checks the mark itself, so a wrong one fails.
struct Calculator {
    const char* name;
    std::size_t arguments;
    bool pure;
    Call call;
};

std::int16_t i16(double value) {
    // Converting a double that does not fit, or no number at all, to an integer is undefined
    // behaviour, so such values become 7 before the cast. The comparison leaves out -32768 as
    // well, which also becomes 7.
    return std::isfinite(value) && std::fabs(value) < 32768 ? static_cast<std::int16_t>(value) : 7;
}

const std::vector<Calculator>& calculators() {
    using V = const std::vector<double>&;
    // One row for each export, built once. Exports with more inputs than their row lists get fixed
    // values for the rest, such as the selector of the turns: the radius goes by bank and the rate
    // by load factor.
    static const std::vector<Calculator> list = {
        {"convert_airspeed", 5, false,
         [](V a, double* r, double*) {
             return ORVAN_convert_airspeed(i16(a[0]) % 4 + 1, a[1], 1, r, a[3], a[4]);
         }},
        {"density_alt", 2, false,
         [](V a, double* r, double*) { return ORVAN_calc_density_alt(a[0], a[1], r); }},
        {"density_ratio", 2, true,
         [](V a, double* r, double*) { return ORVAN_calc_density_ratio(a[0], a[1], r); }},
        {"pressure_altitude", 2, true,
         [](V a, double* r, double*) { return ORVAN_calc_pressure_altitude(a[0], a[1], r); }},
        {"std_temp", 1, false,
         [](V a, double* r, double*) { return ORVAN_std_temp_at_altitude(a[0], r); }},
        {"temp_at_altitude", 3, false,
         [](V a, double* r, double*) { return ORVAN_temp_at_altitude(a[0], a[1], a[2], r); }},
        {"F_to_C", 1, true, [](V a, double* r, double*) { return ORVAN_F_to_C(a[0], r); }},
        {"C_to_F", 1, true, [](V a, double* r, double*) { return ORVAN_C_to_F(a[0], r); }},
        {"rel_humidity", 2, false,
         [](V a, double* r, double*) { return CLC_rel_humidity(a[0], a[1], r); }},
        {"lowest_flight_level", 1, true,
         [](V a, double* r, double*) { return ORVAN_calc_lowest_flight_level(a[0], r); }},
        {"freeze_level", 2, true,
         [](V a, double* r, double* s) { return ORVAN_calc_freeze_level(a[0], a[1], r, s); }},
        {"wind_components", 3, false,
         [](V a, double* r, double* s) {
             return ORVAN_calc_wind_components(a[0], a[1], a[2], r, s);
         }},
        {"tas_to_gs", 4, false,
         [](V a, double* r, double* s) { return ORVAN_tas_to_gs(a[0], a[1], a[2], a[3], r, s); }},
        {"gs_to_tas", 4, false,
         [](V a, double* r, double* s) { return ORVAN_gs_to_tas(a[0], a[1], a[2], a[3], r, s); }},
        {"range_factor", 4, false,
         [](V a, double* r, double*) {
             return ORVAN_calc_range_factor(a[0], a[1], a[2], a[3], r);
         }},
        {"climb_descent_rate", 4, false,
         [](V a, double* r, double* s) {
             return ORVAN_calc_climb_descent_rate(a[0], a[1], a[2], a[3], r, s);
         }},
        {"turn_radius", 2, false,
         [](V a, double* r, double*) { return ORVAN_calc_turn_radius(a[0], a[1], 1, r); }},
        {"turn_rate", 2, false,
         [](V a, double* r, double*) { return ORVAN_calc_turn_rate(a[0], a[1], 2, r); }},
        {"great_circle", 4, false,
         [](V a, double* r, double* s) {
             return ORVAN_calc_great_circle(a[0], a[1], a[2], a[3], r, s);
         }},
        {"reciprocal_angle", 4, false,
         [](V a, double* r, double*) {
             return ORVAN_calc_reciprocal_angle(a[0], a[1], a[2], a[3], r);
         }},
        {"rhumbline", 4, false,
         [](V a, double* r, double* s) {
             return ORVAN_calc_rhumbline(a[0], a[1], a[2], a[3], r, s);
         }},
        {"radial_dme", 4, false,
         [](V a, double* r, double* s) {
             // The variation is a 16-bit integer in this form and is fixed, so extreme values
             // reach the other four arguments only. The double form below takes it from the list.
             return ORVAN_calc_radial_dme(a[0], a[1], a[2], a[3], 3, r, s);
         }},
        {"radial_dme_double", 5, false,
         [](V a, double* r, double* s) {
             return ORVAN_calc_radial_dme_double(a[0], a[1], a[2], a[3], a[4], r, s);
         }},
        {"tacan_cut", 4, false,
         [](V a, double* r, double* s) {
             return ORVAN_calc_tacan_cut(a[0], a[1], 3, a[2], a[3], r, s);
         }},
        {"tacan_cut_double", 5, false,
         [](V a, double* r, double* s) {
             // The fifth entry is the variation, which the export expects between the two
             // positions.
             return ORVAN_calc_tacan_cut_double(a[0], a[1], a[4], a[2], a[3], r, s);
         }},
        {"great_circle_standard", 4, false,
         [](V a, double* r, double* s) {
             return ORVAN_calc_great_circle_standard(a[0], a[1], a[2], a[3], r, s);
         }},
        {"reciprocal_angle_standard", 4, false,
         [](V a, double* r, double*) {
             return ORVAN_calc_reciprocal_angle_standard(a[0], a[1], a[2], a[3], r);
         }},
        {"rhumbline_standard", 4, false,
         [](V a, double* r, double* s) {
             return ORVAN_calc_rhumbline_standard(a[0], a[1], a[2], a[3], r, s);
         }},
        {"radial_dme_standard", 4, false,
         [](V a, double* r, double* s) {
             // A negative variation here, against a positive one in the form with longitudes
             // positive west, so both signs are run.
             return ORVAN_calc_radial_dme_standard(a[0], a[1], a[2], a[3], -3, r, s);
         }},
        {"radial_dme_standard_double", 5, false,
         [](V a, double* r, double* s) {
             return ORVAN_calc_radial_dme_standard_double(a[0], a[1], a[2], a[3], a[4], r, s);
         }},
        {"tacan_cut_standard", 4, false,
         [](V a, double* r, double* s) {
             return ORVAN_calc_tacan_cut_standard(a[0], a[1], -3, a[2], a[3], r, s);
         }},
        {"tacan_cut_standard_double", 5, false,
         [](V a, double* r, double* s) {
             return ORVAN_calc_tacan_cut_standard_double(a[0], a[1], a[4], a[2], a[3], r, s);
         }},
        {"meters_to_feet", 1, true,
         [](V a, double* r, double*) { return ORVAN_meters_to_feet(a[0], r); }},
        {"feet_to_meters", 1, true,
         [](V a, double* r, double*) { return ORVAN_feet_to_meters(a[0], r); }},
        {"km_to_nm", 1, true,
         [](V a, double* r, double*) { return ORVAN_kilometer_to_nautical_mile(a[0], r); }},
        {"nm_to_km", 1, true,
         [](V a, double* r, double*) { return ORVAN_nautical_mile_to_kilometer(a[0], r); }},
        {"km_to_sm", 1, true,
         [](V a, double* r, double*) { return ORVAN_kilometer_to_statute_mile(a[0], r); }},
        {"sm_to_km", 1, true,
         [](V a, double* r, double*) { return ORVAN_statute_mile_to_kilometer(a[0], r); }},
        {"nm_to_sm", 1, true,
         [](V a, double* r, double*) { return ORVAN_nautical_mile_to_statute_mile(a[0], r); }},
        {"sm_to_nm", 1, true,
         [](V a, double* r, double*) { return ORVAN_statute_mile_to_nautical_mile(a[0], r); }},
        {"specific_range_to_fuel_flow", 2, true,
         [](V a, double* r, double*) { return ORVAN_specific_range_to_fuel_flow(a[0], a[1], r); }},
        {"fuel_flow_to_specific_range", 2, true,
         [](V a, double* r, double*) { return ORVAN_fuel_flow_to_specific_range(a[0], a[1], r); }},
        {"transfer_time", 2, true,
         [](V a, double* r, double*) { return ORVAN_calc_transfer_time(a[0], a[1], r); }},
        {"transfer_rate", 2, true,
         [](V a, double* r, double*) { return ORVAN_calc_transfer_rate(a[0], a[1], r); }},
        {"fuel_transferred", 2, true,
         [](V a, double* r, double*) { return ORVAN_calc_fuel_transferred(a[0], a[1], r); }},
    };
    return list;
}

// Ordinary arguments every calculator accepts.
const std::vector<double> kOrdinary = {40.0, 20.0, 30.0, 10.0, 5.0};

bool calculator_status(ORVAN_status status) {
    // The full set of statuses a calculator may give when its result pointers are good. A
    // bad-argument status is deliberately outside it and belongs to the null pointer test.
    return status == ORVAN_OK || status == ORVAN_FAILURE || status == ORVAN_CALC_OUT_OF_RANGE ||
           status == ORVAN_CALC_UNKNOWN_SELECTOR || status == ORVAN_CALC_OUT_OF_ORDER;
}

TEST(CalculatorState, EveryCalculatorAnswersWithoutAnEngine) {
    // The condition the test stands on: no engine has been initialised, so the answers below
    // cannot depend on one.
    ASSERT_EQ(ORVAN_is_initialized(), 0);
    // A row lost from the table would drop its calculator from every test that walks it without a
    // word; the count catches that.
    ASSERT_EQ(calculators().size(), 45u);
    orvan::engine().last_status = 77;  // the calculators leave it alone
    for (const Calculator& c : calculators()) {
        double r = kSentinel, s = kSentinel;
        EXPECT_EQ(c.call(kOrdinary, &r, &s), ORVAN_OK) << c.name;
        // Only the first result is looked at, because many calculators have no second one and
        // leave s at the sentinel.
        EXPECT_NE(r, kSentinel) << c.name;
    }
    EXPECT_EQ(orvan::engine().last_status, 77);
    // The engine state is shared by the process, so the 77 is not left behind in it.
    orvan::engine().last_status = -1;
}

TEST(CalculatorState, AirDataUsersStayBoundedOverManyCalls) {
    // A first round lets the calculators make the air data block if it is not there. The user
    // count read after it is the level that must hold.
    for (const Calculator& c : calculators()) {
        double r = 0, s = 0;
        c.call(kOrdinary, &r, &s);
    }
    ASSERT_NE(CLC_block(), nullptr);
    const std::int32_t users = CLC_user_count();
    // 1,000 rounds of 45 calls. A single calculator that took a user without giving it back would
    // raise the count by 1,000.
    for (int n = 0; n < 1000; ++n) {
        for (const Calculator& c : calculators()) {
            double r = 0, s = 0;
            c.call(kOrdinary, &r, &s);
        }
    }
    EXPECT_EQ(CLC_user_count(), users);
}

TEST(CalculatorState, MakesTheAirDataBlockWhenThereIsNone) {
    while (CLC_user_count() > 0) CLC_term();
    // Earlier calls may have left the block in place, so its users are released until none is
    // left, and this confirms that the block went with the last of them.
    ASSERT_EQ(CLC_block(), nullptr);
    for (const Calculator& c : calculators()) {
        double r = 0, s = 0;
        c.call(kOrdinary, &r, &s);
        if (c.pure) {
            EXPECT_EQ(CLC_block(), nullptr) << c.name << " touched the air data";
            // No block was made, so there is no user to release; a CLC_term here would have
            // nothing to undo.
            continue;
        }
        EXPECT_NE(CLC_block(), nullptr) << c.name;
        // One user, however many times the calculator consulted the block within the call. The
        // CLC_term below then removes the block, so the next row again starts with none.
        EXPECT_EQ(CLC_user_count(), 1) << c.name;
        CLC_term();  // gone again for the next one
    }
}

TEST(CalculatorState, NotANumberAndInfinityNeverHang) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Calculator& c : calculators()) {
        // One argument is replaced at a time and the rest stay ordinary, so a failure names the
        // argument behind it.
        for (std::size_t position = 0; position < c.arguments; ++position) {
            // 1e300 is finite and passes a check for infinity, but its square overflows. Large
            // values also threaten loops that step an angle down by full turns.
            for (const double special : {nan, inf, -inf, 1e300, -1e300}) {
                std::vector<double> arguments = kOrdinary;
                arguments[position] = special;
                double r = kSentinel, s = kSentinel;
                // That the call returns at all is the main point; the values are not judged here,
                // just that the status is a known one.
                EXPECT_TRUE(calculator_status(c.call(arguments, &r, &s)))
                    << c.name << " argument " << position << " = " << special;
            }
        }
    }
}

// Extreme finite arguments, each in turn in every position: a calculator
// answers a failure or finite numbers, never a success holding an infinity
// or no number. A failure of that kind leaves its outputs undefined.
TEST(CalculatorState, NoSuccessHoldsANumberThatIsNotFinite) {
    const double largest = std::numeric_limits<double>::max();
    // The smallest positive double, a subnormal: dividing by it overflows for ordinary numerators.
    const double smallest = std::numeric_limits<double>::denorm_min();
    // Besides sheer size the list holds edges of the domains: absolute zero in Celsius, heights
    // around the end of the troposphere law, both poles, and the limits of a 16-bit integer. 4e9
    // is more than a signed 32-bit integer holds.
    const std::vector<double> extremes = {1e6,      -1e5,     1e308,     -1e308,   largest,
                                          -largest, smallest, -smallest, 0.0,      -273.15,
                                          -300.0,   145426.0, 145456.84, 300000.0, 90.0,
                                          -90.0,    1e-300,   32767.0,   -32768.0, 4e9};
    int successes = 0;
    for (const Calculator& c : calculators()) {
        for (std::size_t position = 0; position < c.arguments; ++position) {
            for (const double extreme : extremes) {
                std::vector<double> arguments = kOrdinary;
                arguments[position] = extreme;
                double r = kSentinel, s = kSentinel;
                const ORVAN_status status = c.call(arguments, &r, &s);
                SCOPED_TRACE(testing::Message()
                             << c.name << " argument " << position << " = " << extreme);
                EXPECT_TRUE(calculator_status(status)) << status;
                if (status == ORVAN_OK) {
                    ++successes;
                    // A calculator with one result leaves s at the sentinel, which is finite, so
                    // the second half of the check passes for it without a special case.
                    EXPECT_TRUE(std::isfinite(r) && std::isfinite(s)) << r << ", " << s;
                } else if (status == ORVAN_CALC_OUT_OF_RANGE) {
                    // Both habits are allowed: argument checks that refuse before writing leave
                    // the sentinel, and results found impossible are written as undefined. A
                    // half-finished number is neither.
                    EXPECT_TRUE(r == kUndefined || r == kSentinel) << r;
                    EXPECT_TRUE(s == kUndefined || s == kSentinel) << s;
                }
            }
        }
    }
    // Guards the test itself: if all calls were refused, the check on finite results would never
    // have run.
    EXPECT_GT(successes, 0);
}

TEST(CalculatorState, ChecksCatchInfiniteValuesOnTheirSide) {
    const double inf = std::numeric_limits<double>::infinity();
    double r = kSentinel, s = kSentinel;
    // A negative infinity compares as less than 0, so it meets the same refusals and statuses as
    // an ordinary negative number.
    EXPECT_EQ(ORVAN_tas_to_gs(-inf, 0, 0, 10, &r, &s), ORVAN_CALC_OUT_OF_RANGE);
    EXPECT_EQ(ORVAN_tas_to_gs(100, 0, 0, -inf, &r, &s), ORVAN_CALC_OUT_OF_ORDER);
    EXPECT_EQ(ORVAN_gs_to_tas(100, 0, 0, -inf, &r, &s), ORVAN_CALC_OUT_OF_ORDER);
    EXPECT_EQ(ORVAN_calc_radial_dme(0, 0, 0, -inf, 0, &r, &s), ORVAN_FAILURE);
    EXPECT_EQ(ORVAN_specific_range_to_fuel_flow(1, -inf, &r), ORVAN_CALC_OUT_OF_RANGE);
    // Placed after the five calls that must not write. The range factor below does write on
    // refusal, so a later check of r would fail.
    EXPECT_EQ(r, kSentinel);
    EXPECT_EQ(s, kSentinel);
    EXPECT_EQ(ORVAN_calc_range_factor(0, -inf, 0, 10, &r), ORVAN_CALC_OUT_OF_RANGE);
    // An infinite bank is a bank that gives no turn, so it gets the plain failure of a 90 degree
    // bank and not the out-of-range status.
    EXPECT_EQ(ORVAN_calc_turn_radius(250, inf, ORVAN_TURN_BY_BANK, &r), ORVAN_FAILURE);
}

TEST(CalculatorState, NullResultPointersAreRefused) {
    for (const Calculator& c : calculators()) {
        double r = kSentinel;
        // The first pointer is null and the second good. For calculators with two results this
        // shows that nothing is written to the good one when the other is missing.
        EXPECT_EQ(c.call(kOrdinary, nullptr, &r), ORVAN_BAD_ARGUMENT) << c.name;
        EXPECT_EQ(r, kSentinel) << c.name;
    }
}

}  // namespace
