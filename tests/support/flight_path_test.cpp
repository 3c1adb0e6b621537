/*
 * Checks the path-angle, vertical-speed and climb or descent path routines against values worked
 * out independently. The scalar tests call one routine at a time and compare its result with a
 * trigonometric formula, then look at the error word it writes through a pointer. The path tests
 * go through a fixture that calls CLC_init before each test and CLC_term after it, gathers the
 * output pointers into one struct, and integrates the same motion numerically where the true
 * airspeed changes with height. Tolerances there are wider, since two stepping methods are being
 * compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "support/air_data.h"
#include "support/navigation.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kFeetPerNm = 1852.0 / 0.3048;
constexpr double kFpsPerKnot = kFeetPerNm / 3600.0;

// Error starts at 99 to prove that success writes 0. With zero distance the angle cannot come from
// a ratio: a gain gives +pi/2 and a loss -pi/2. Equal heights also give -pi/2, where atan2(0, 0)
// would give 0.
TEST(FlightPath, AngleFromHeightChangeAndDistance) {
    std::int16_t error = 99;
    EXPECT_FLOAT_EQ(CLC_flight_path_angle(0.0f, 1000.0f, 0.0f, &error), kPi / 2.0);
    EXPECT_EQ(error, 0);
    EXPECT_FLOAT_EQ(CLC_flight_path_angle(1000.0f, 0.0f, 0.0f, &error), -kPi / 2.0);
    EXPECT_FLOAT_EQ(CLC_flight_path_angle(0.0f, 0.0f, 0.0f, &error), -kPi / 2.0);
    const float cases[][3] = {{0, 1000, 10000}, {5000, 3000, 25000}, {100, 100, 5}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(CLC_flight_path_angle(c[0], c[1], c[2], &error),
                        std::atan2(c[1] - c[0], c[2]));
    }
}

TEST(FlightPath, NegativeDistanceIsRefused) {
    std::int16_t error = 0;
    EXPECT_FLOAT_EQ(CLC_flight_path_angle(0.0f, 1000.0f, -1.0f, &error), 0.0f);
    EXPECT_EQ(error, CLC_ERR_PATH_DISTANCE);
    // Cleared again so that the code left by the first routine cannot satisfy the check on the
    // second.
    error = 0;
    EXPECT_FLOAT_EQ(CLC_climb_gradient_angle(0.0f, 1000.0f, -0.5f, &error), 0.0f);
    EXPECT_EQ(error, CLC_ERR_PATH_DISTANCE);
}

TEST(FlightPath, VerticalSpeedAndItsZeroSpeedError) {
    std::int16_t error = 99;
    EXPECT_NEAR(CLC_vertical_speed(0.1f, 200.0f, &error), 200.0 * std::tan(0.1), 1e-4);
    EXPECT_EQ(error, 0);
    EXPECT_NEAR(CLC_vertical_speed(-0.05f, 300.0f, &error), -300.0 * std::tan(0.05), 1e-4);
    EXPECT_FLOAT_EQ(CLC_vertical_speed(0.1f, 0.0f, &error), 0.0f);
    EXPECT_EQ(error, CLC_ERR_VERTICAL_SPEED);
}

TEST(FlightPath, ClimbGradientInDegreesOverNauticalMiles) {
    std::int16_t error = 99;
    // 318.4 ft in one nautical mile is very nearly a three-degree path.
    const double expected = std::atan2(318.4, kFeetPerNm) / kDeg;
    // Distance goes in as nautical miles and the angle comes out in degrees, unlike
    // CLC_flight_path_angle, which gives radians.
    EXPECT_NEAR(CLC_climb_gradient_angle(1000.0f, 1318.4f, 1.0f, &error), expected, 1e-4);
    EXPECT_EQ(error, 0);
    EXPECT_NEAR(CLC_climb_gradient_angle(9000.0f, 1000.0f, 40.0f, &error),
                std::atan2(-8000.0, 40.0 * kFeetPerNm) / kDeg, 1e-4);
}

TEST(FlightPath, ClimbRateInFeetPerMinute) {
    std::int16_t error = 99;
    // 120 kt on a three-degree path: tan(3 deg) of the distance flown per minute.
    const double expected = std::tan(3.0 * kDeg) * 120.0 * kFpsPerKnot * 60.0;
    EXPECT_NEAR(CLC_climb_rate(3.0f, 120.0f, &error), expected, 0.01);
    // Guards the reference value itself: 120 kt is 202.54 ft/s or 12152 ft/min, and times tan(3
    // deg) = 0.05241 that is 636.9 ft/min.
    EXPECT_NEAR(expected, 636.9, 0.1);
    EXPECT_EQ(error, 0);
    EXPECT_FLOAT_EQ(CLC_climb_rate(3.0f, 0.0f, &error), 0.0f);
    EXPECT_EQ(error, CLC_ERR_VERTICAL_SPEED);
}

struct PathResult {
    float horizontal = 0.0f;
    float height = 0.0f;
    float cas = 0.0f;
    float tas = 0.0f;
    float mach = 0.0f;
    float kind5 = 0.0f;
    std::int16_t error = 0;
};

class ClimbPath : public ::testing::Test {
  protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no path is flown without a
    // successful CLC_init.
    void SetUp() override { ASSERT_EQ(CLC_init(), 0); }
    void TearDown() override { CLC_term(); }

    using PathRoutine = decltype(&CLC_climb_path);

    // Climb and descent must keep the same signature, because both are passed as PathRoutine. The
    // calibrated airspeed is handed over twice, the second time just after the Mach number.
    static PathResult fly(PathRoutine routine, std::int16_t kind, float altitude, float deviation,
                          float cas, float tas, float mach, float angle, float duration) {
        PathResult r;
        routine(kind, altitude, deviation, cas, tas, mach, cas, angle, duration, &r.horizontal,
                &r.height, &r.cas, &r.tas, &r.mach, &r.kind5, &r.error);
        return r;
    }

    // The height gained in `duration` when dh/dt = sign * tas(h) * sin(gamma),
    // by fourth-order Runge-Kutta.
    static double integrate_height(const std::function<double(double)>& tas, double altitude,
                                   double sin_gamma, double sign, double duration) {
        constexpr int kSteps = 400;
        // The 120 s climb is cut into steps of 0.3 s and the 300 s descent into steps of 0.75 s.
        const double dt = duration / kSteps;
        double h = altitude;
        const auto rate = [&](double x) { return sign * tas(x) * sin_gamma; };
        for (int i = 0; i < kSteps; ++i) {
            const double k1 = rate(h);
            const double k2 = rate(h + dt * k1 / 2.0);
            const double k3 = rate(h + dt * k2 / 2.0);
            const double k4 = rate(h + dt * k3);
            h += dt * (k1 + 2.0 * k2 + 2.0 * k3 + k4) / 6.0;
        }
        // The magnitude is returned because the path routines report height as a positive amount
        // in a descent too.
        return std::fabs(h - altitude);
    }
};

TEST_F(ClimbPath, ConstantTrueAirspeedFliesAStraightLine) {
    const PathResult r =
        fly(CLC_climb_path, CLC_TRUE_AIRSPEED, 2000.0f, 0.0f, 0.0f, 300.0f, 0.0f, 0.1f, 60.0f);
    EXPECT_EQ(r.error, 0);
    // The airspeed lies along the path: 18000 ft flown at 0.1 rad gives about 17910 ft
    // horizontally and 1797 ft of height.
    EXPECT_NEAR(r.horizontal, 300.0 * 60.0 * std::cos(0.1), 0.05);
    EXPECT_NEAR(r.height, 300.0 * 60.0 * std::sin(0.1), 0.05);
    EXPECT_FLOAT_EQ(r.tas, 300.0f);
}

TEST_F(ClimbPath, ClimbAtConstantCalibratedAirspeedConvergesOnTheIntegratedPath) {
    const float cas = static_cast<float>(250.0 * kFpsPerKnot);
    const double gamma = 6.0 * kDeg;
    const PathResult r = fly(CLC_climb_path, CLC_CALIBRATED_AIRSPEED, 5000.0f, 10.0f, cas, 0.0f,
                             0.0f, static_cast<float>(gamma), 120.0f);
    const auto tas = [&](double h) {
        return static_cast<double>(CLC_cas_to_tas(cas, static_cast<float>(h), 10.0f));
    };
    const double height = integrate_height(tas, 5000.0, std::sin(gamma), 1.0, 120.0);
    EXPECT_NEAR(r.height, height, 1.5);
    // The path angle is constant, so horizontal distance is height over tan(gamma). The height
    // tolerance is scaled alike, to about 14 ft at 6 degrees.
    EXPECT_NEAR(r.horizontal, height / std::tan(gamma), 1.5 / std::tan(gamma));
    EXPECT_NEAR(r.cas, cas, 0.01);
    // The reported true airspeed must belong to the altitude at the end of the path, not at its
    // start.
    EXPECT_NEAR(r.tas, tas(5000.0 + r.height), 0.05);
    EXPECT_FLOAT_EQ(r.kind5, r.cas);
}

TEST_F(ClimbPath, DescentAtConstantMachConvergesOnTheIntegratedPath) {
    const float mach = 0.78f;
    const double gamma = 3.0 * kDeg;
    // The sign of the path angle does not matter: a descent always goes down.
    const PathResult r = fly(CLC_descent_path, CLC_MACH, 35000.0f, 0.0f, 0.0f, 0.0f, mach,
                             static_cast<float>(-gamma), 300.0f);
    EXPECT_EQ(r.error, 0);
    const auto tas = [&](double h) {
        return static_cast<double>(CLC_mach_to_tas(mach, static_cast<float>(h), 0.0f));
    };
    const double height = integrate_height(tas, 35000.0, std::sin(gamma), -1.0, 300.0);
    EXPECT_NEAR(r.height, height, 1.5);
    EXPECT_NEAR(r.horizontal, height / std::tan(gamma), 1.5 / std::tan(gamma));
    EXPECT_NEAR(r.mach, mach, 1e-6);
    EXPECT_NEAR(r.tas, tas(35000.0 - r.height), 0.05);
}

TEST_F(ClimbPath, UnknownSpeedKindIsReportedThroughTheErrorWord) {
    // Every speed is given a usable value, leaving the kind, 4, as the cause of the error.
    const PathResult r = fly(CLC_climb_path, 4, 2000.0f, 0.0f, 150.0f, 300.0f, 0.3f, 0.1f, 60.0f);
    EXPECT_EQ(r.error, CLC_ERR_SPEED_KIND);
}

TEST_F(ClimbPath, NotANumberDurationEndsWithoutAResult) {
    // Comparisons with NaN are false, so a loop that waits for the duration to be used up might
    // never end. The call has to return, with NaN carried into both distances.
    const PathResult r = fly(CLC_climb_path, CLC_TRUE_AIRSPEED, 2000.0f, 0.0f, 0.0f, 300.0f, 0.0f,
                             0.1f, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(r.height));
    EXPECT_TRUE(std::isnan(r.horizontal));
}

}  // namespace
