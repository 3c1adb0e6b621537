/*
 * Checks the atmosphere, airspeed, wind and small helper functions against closed forms and an
 * independent standard atmosphere reference. The functions are called directly, without charts or
 * a model record, so the cases do not depend on each other's order. Results come back as return
 * values or through pointers, and several tests fill the targets with a marker first to see
 * whether a refused call wrote to them. Failures show as a return code, an undefined result or a
 * message text, depending on the function.
 */
#include "performance_math.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "common/isa_reference.h"
#include "plugin_values.h"

namespace {

using tessily::kUndefined;
using tessily::MessageBuffer;

// Dropping the fraction turns 36088.9 into 36088, which gives about -56.4903. Keeping it would
// give -56.4921, and the tolerance of 1e-4 is tight enough to tell the two apart.
TEST(Atmosphere, StandardTemperatureTruncatesToWholeFeet) {
    EXPECT_NEAR(tessily::StandardTemperature(36088.9), 15.0 - 0.001981 * 36088.0, 1e-4);
    EXPECT_FLOAT_EQ(tessily::StandardTemperature(36090.9), -56.5f);
    EXPECT_FLOAT_EQ(tessily::StandardTemperature(36089.9), tessily::StandardTemperature(36089.0));
    EXPECT_FLOAT_EQ(tessily::StandardTemperature(0.0), 15.0f);
}

// An altitude beyond the whole-feet range stays as far as that range goes,
// and one that is no number counts as sea level; none is undefined behaviour.
TEST(Atmosphere, FarAltitudesSaturateAndNaNIsSeaLevel) {
    const double inf = std::numeric_limits<double>::infinity();
    const double highest = tessily::StandardTemperature(2147483647.0);
    const double lowest = tessily::StandardTemperature(-2147483648.0);
    // The first value is one foot beyond the largest 32-bit integer, while its negative is still
    // the smallest one, so the list starts right at the edge of the range.
    for (double far : {2147483648.0, 1e10, 1e300, inf}) {
        EXPECT_EQ(tessily::StandardTemperature(far), highest) << far;
        EXPECT_EQ(tessily::TemperatureDeviation(far, 0.0), 0.0 - highest) << far;
        EXPECT_EQ(tessily::StandardTemperature(-far), lowest) << -far;
    }
    EXPECT_EQ(tessily::StandardTemperature(std::nan("")), 15.0);
}

TEST(Atmosphere, DeviationAndDensityAltitudeAgreeWithTheStandardAtmosphere) {
    // 0.001981 x 5000 = 9.905, so the standard temperature is 5.095 and the deviation 4.905.
    EXPECT_NEAR(tessily::TemperatureDeviation(5000.0, 10.0), 10.0 - (15.0 - 9.905), 1e-4);
    // At standard temperature the density altitude is the pressure altitude.
    EXPECT_NEAR(tessily::DensityAltitude(8000.0, tessily::StandardTemperature(8000.0)), 8000.0,
                1.0);
    // ISA + 20 at 5000 ft: the altitude whose standard density equals the
    // actual density (pressure ratio over temperature ratio), within 2 %.
    const double sigma = isa_reference::delta(5000.0) /
                         ((isa_reference::temperature(5000.0) + 20.0) / isa_reference::kT0);
    // Bisection on the reference atmosphere. Density falls with height, so a density above the
    // wanted one means the middle is too low and becomes the new lower end. The wanted ratio is
    // about 0.80, which lies between those at 0 and 20000 ft, and 60 halvings leave no gap that
    // matters.
    double low = 0.0;
    double high = 20000.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2.0;
        const double s =
            isa_reference::delta(mid) / (isa_reference::temperature(mid) / isa_reference::kT0);
        (s > sigma ? low : high) = mid;
    }
    const double temperature = tessily::StandardTemperature(5000.0) + 20.0;
    EXPECT_NEAR(tessily::DensityAltitude(5000.0, temperature), low, 0.02 * low);
}

TEST(Airspeed, SeaLevelStandardRelations) {
    double result = 0.0;
    ASSERT_EQ(tessily::ConvertAirspeed(tessily::kCalibratedAirspeed, 200.0, tessily::kTrueAirspeed,
                                       &result, 0.0, 0.0),
              0);
    EXPECT_NEAR(result, 200.0, 0.05);
    ASSERT_EQ(tessily::ConvertAirspeed(tessily::kTrueAirspeed, 300.0, tessily::kMachNumber, &result,
                                       0.0, 0.0),
              0);
    // The reference speed of sound is in feet per second; the divisor turns it into knots, about
    // 661.5. Mach 0.5 is then about 330.7 kt.
    const double knots_of_sound = isa_reference::sea_level_speed_of_sound() / 1.68780986;
    EXPECT_NEAR(result, 300.0 / knots_of_sound, 1e-4);
    ASSERT_EQ(tessily::ConvertAirspeed(tessily::kMachNumber, 0.5, tessily::kTrueAirspeed, &result,
                                       0.0, 0.0),
              0);
    EXPECT_NEAR(result, 0.5 * knots_of_sound, 0.05);
}

TEST(Airspeed, CalibratedToTrueAtAltitudeFollowsTheCompressibleRelation) {
    const double altitude = 20000.0;
    const double cas = 200.0;
    double tas = 0.0;
    ASSERT_EQ(tessily::ConvertAirspeed(tessily::kCalibratedAirspeed, cas, tessily::kTrueAirspeed,
                                       &tas, altitude, 0.0),
              0);
    const double a0 = isa_reference::sea_level_speed_of_sound() / 1.68780986;
    // Impact pressure over sea level pressure for this calibrated airspeed. Dividing it by the
    // pressure ratio at altitude and inverting the same formula gives the Mach number, about 0.44,
    // and the local speed of sound turns that into roughly 270 kt.
    const double qc_p0 = std::pow(1.0 + 0.2 * (cas / a0) * (cas / a0), 3.5) - 1.0;
    const double delta = isa_reference::delta(altitude);
    const double mach = std::sqrt(5.0 * (std::pow(qc_p0 / delta + 1.0, 1.0 / 3.5) - 1.0));
    const double a = a0 * std::sqrt(isa_reference::temperature(altitude) / isa_reference::kT0);
    EXPECT_NEAR(tas, mach * a, 0.5);
}

TEST(Airspeed, InvalidKindsLeaveTheResult) {
    // The marker 42 must survive both calls. The value 4 stands once as the target kind and once
    // as the source kind, and each call returns -1.
    double result = 42.0;
    EXPECT_EQ(tessily::ConvertAirspeed(3, 0.5, 4, &result, 0.0, 0.0), -1);
    EXPECT_EQ(tessily::ConvertAirspeed(4, 0.5, 1, &result, 0.0, 0.0), -1);
    EXPECT_EQ(result, 42.0);
}

// At 15000 ft true and calibrated airspeed differ, so the exact match shows a real conversion and
// not the input passed through.
TEST(Airspeed, FourthKindEqualsCalibrated) {
    double kind5 = 0.0;
    double cas = 0.0;
    tessily::ConvertAirspeed(tessily::kTrueAirspeed, 250.0, tessily::kFourthKind, &kind5, 15000.0,
                             5.0);
    tessily::ConvertAirspeed(tessily::kTrueAirspeed, 250.0, tessily::kCalibratedAirspeed, &cas,
                             15000.0, 5.0);
    EXPECT_EQ(kind5, cas);
}

// The wind blows from somewhere in the arc from a to b, and the expected components are the worst
// over that arc. A negative head is a tail wind.
struct WindCase {
    const char* name;
    double a, b, wind, gust, runway;
    double head, cross, increment;
};

class Wind : public testing::TestWithParam<WindCase> {};

TEST_P(Wind, ComponentsOnTheRunway) {
    const WindCase& c = GetParam();
    // Starting from undefined makes an output that is not written fail the comparisons below.
    double head = kUndefined;
    double cross = kUndefined;
    double increment = kUndefined;
    MessageBuffer buffer;
    EXPECT_EQ(tessily::WindComponentsWithGust(c.a, c.b, c.wind, c.gust, c.runway, &head, &cross,
                                              &increment, buffer),
              0);
    EXPECT_NEAR(head, c.head, 1e-4);
    EXPECT_NEAR(cross, c.cross, 1e-4);
    EXPECT_NEAR(increment, c.increment, 1e-9);
    EXPECT_EQ(buffer.text[0], '\0');
}

const double kSin20 = std::sin(20.0 * 0.01745329251997663);
const double kCos10 = std::cos(10.0 * 0.01745329251997663);
const double kSin10 = std::sin(10.0 * 0.01745329251997663);

// A head wind is taken from the steady wind, a tail or cross wind from the gust. For 350 to 10 on
// runway 0 the weakest head wind is 20 cos 10 and the strongest cross wind 30 sin 10. On runway
// 180 the same arc contains the direction straight behind, so the tail wind is the full 30. The
// increment is gust less wind, or 0 without a gust.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wind,
    testing::Values(
        WindCase{"HeadWindIgnoresTheGust", 0, 0, 20, 30, 0, 20, 0, 10},
        WindCase{"TailWindTakesTheGust", 180, 180, 20, 30, 0, -30, 0, 10},
        WindCase{"CrossWindTakesTheGust", 90, 90, 10, 15, 0, 0, 15, 5},
        WindCase{"SteadyCrossWind", 270, 270, 10, 0, 0, 0, 10, 0},
        WindCase{"NorthGivenAsZeroAnd360IsSteady", 360, 0, 20, 0, 0, 20, 0, 0},
        WindCase{"VariableAcrossTheNose", 350, 10, 20, 30, 0, 20 * kCos10, 30 * kSin10, 10},
        WindCase{"VariableBehindTakesTheFullTailWind", 350, 10, 20, 30, 180, -30, 30 * kSin10, 10},
        WindCase{"HalfCircleGivesTheFullCrossWind", 0, 180, 20, 25, 0, 25 * std::cos(M_PI), 25, 5},
        // The arc's far end lies beyond 90 degrees from north: its
        // perpendicular at 100 still counts.
        WindCase{"PerpendicularInsideAWrappingArc", 350, 120, 20, 0, 10, -20 * kSin20, 20, 0},
        WindCase{"LeftPerpendicularInsideAWrappingArc", 300, 30, 20, 0, 45,
                 20 * std::cos(255.0 * 0.01745329251997663), 20, 0}),
    [](const testing::TestParamInfo<WindCase>& info) { return std::string(info.param.name); });

TEST(Wind, NegativeSpeedsWriteOnlyTheirMessage) {
    double head = kUndefined;
    double cross = kUndefined;
    double increment = kUndefined;
    MessageBuffer buffer;
    // The return code is 0 even for a refused speed, so a caller has to look at the message
    // buffer. The second call reuses the buffer and its message replaces the first.
    EXPECT_EQ(tessily::WindComponentsWithGust(0, 0, -1, 5, 0, &head, &cross, &increment, buffer),
              0);
    EXPECT_STREQ(buffer.text, "Wind Magnitude < 0 Knots.");
    EXPECT_EQ(head, kUndefined);
    EXPECT_EQ(cross, kUndefined);
    EXPECT_EQ(tessily::WindComponentsWithGust(0, 0, 5, -1, 0, &head, &cross, &increment, buffer),
              0);
    EXPECT_STREQ(buffer.text, "Gust Magnitude < 0 Knots.");
    EXPECT_EQ(increment, kUndefined);
}

TEST(Wind, CriticalAnglesNameWhereTheComponentsWereTaken) {
    double head = 0.0;
    double cross = 0.0;
    MessageBuffer buffer;
    tessily::WindCriticalAngles(350, 10, 20, 30, 180, &head, &cross, buffer);
    // The angle is measured from the runway heading: wind from 0 on runway 180 lies at 180.
    EXPECT_EQ(head, 180.0);
    tessily::WindCriticalAngles(0, 180, 20, 30, 0, &head, &cross, buffer);
    EXPECT_EQ(cross, 90.0);
}

TEST(Helpers, ClosedFormsOfTheFurtherHelpers) {
    EXPECT_DOUBLE_EQ(tessily::CelsiusToFahrenheit(100.0), 212.0);
    EXPECT_DOUBLE_EQ(tessily::FahrenheitToCelsius(-40.0), -40.0);
    EXPECT_NEAR(tessily::BankedWeight(100000.0, 60.0), 200000.0, 1e-6);
    // The two calls use different divisors: 20 with a weight of 0.5 for a head wind, giving 2.5,
    // and 40 for a tail wind, giving 1.5.
    EXPECT_DOUBLE_EQ(tessily::WindFactor(10, 20, 0.5, 2, 40, 1), (1 + 10.0 / 20 * 0.5) * 2);
    EXPECT_DOUBLE_EQ(tessily::WindFactor(-10, 20, 0.5, 2, 40, 1), (1 - 10.0 / 40) * 2);
    EXPECT_NEAR(tessily::DensityRatio(0.0, 15.0), 1.0, 1e-12);
    EXPECT_NEAR(tessily::SqrtTemperatureRatio(15.0, 0.0, nullptr), 1.0, 1e-12);
    std::string message;
    // -300 degrees Celsius lies below absolute zero, so there is no real root to return.
    EXPECT_EQ(tessily::SqrtTemperatureRatio(-300.0, 0.0, &message), kUndefined);
    EXPECT_EQ(message, "Attempted division by zero.");
    EXPECT_EQ(tessily::GroundSpeedFactor(0, -1, 0, 10, &message), kUndefined);
    EXPECT_EQ(message, "True airspeed < 0 Knots.");
    EXPECT_EQ(tessily::GroundSpeedFactor(0, 100, 0, -1, &message), kUndefined);
    EXPECT_EQ(message, "Wind speed < 0 Knots.");
    // 0.5 kt passes the test for a negative airspeed and is refused by a separate lower bound with
    // its own message.
    EXPECT_EQ(tessily::GroundSpeedFactor(0, 0.5, 0, 10, &message), kUndefined);
    EXPECT_EQ(message, "True airspeed too low.");
    // A head wind of a fifth of the airspeed leaves four fifths over the ground.
    EXPECT_NEAR(tessily::GroundSpeedFactor(0, 100, 0, 20, nullptr), 0.8, 1e-6);
}

}  // namespace
