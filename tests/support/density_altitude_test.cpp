// Density altitude against its ISA definition (the altitude of the standard
// atmosphere with the same density), and its inverse.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/isa_reference.h"
#include "support/air_data.h"

using namespace isa_reference;

namespace {

double isa_sigma(double feet) {
    return delta(feet) / (temperature(feet) / kT0);
}

double actual_sigma(double feet, double deviation) {
    return delta(feet) / ((temperature(feet) + deviation) / kT0);
}

// The ISA altitude with the given density ratio, by bisection.
double isa_altitude_of_sigma(double sigma) {
    double lo = -20000.0;
    double hi = 100000.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (isa_sigma(mid) > sigma ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

class DensityAltitude : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(CLC_init(), 0); }
    void TearDown() override { CLC_term(); }
};

struct Case {
    float altitude, deviation;
};

// Below the tropopause with the density ratio above 0.2971.
constexpr Case kTroposphere[] = {{0.0f, 15.0f},      {5000.0f, 20.0f},  {10000.0f, -10.0f},
                                 {20000.0f, 10.0f},  {30000.0f, 25.0f}, {-1000.0f, 30.0f},
                                 {15000.0f, -40.0f}, {2500.0f, 0.5f}};
// The system's density exponent (1 / 4.2561) and lapse rate differ slightly
// from ISA: a few feet.
constexpr double kIsaTolerance = 10.0;  // ft

TEST_F(DensityAltitude, MatchesIsaDefinition) {
    for (const Case& c : kTroposphere) {
        SCOPED_TRACE(testing::Message() << c.altitude << " ft, " << c.deviation << " C");
        const double expected = isa_altitude_of_sigma(actual_sigma(c.altitude, c.deviation));
        EXPECT_NEAR(CLC_density_alt(c.altitude, c.deviation), expected, kIsaTolerance);
    }
}

TEST_F(DensityAltitude, ZeroDeviationReturnsAltitudeUnchanged) {
    for (float h : {0.0f, 12345.6f, 40000.0f, -1000.0f, 1e30f}) {
        EXPECT_EQ(CLC_density_alt(h, 0.0f), h);
        EXPECT_EQ(CLC_pressure_alt_from_density_alt(h, 0.0f), h);
    }
}

// Where the density ratio is 0.2971 or less (above the tropopause, or below
// it in hot air) the density altitude is the isothermal layer's altitude of
// that density, which follows the deviation; and the pressure altitude of a
// density altitude undoes it. From sea level to 60,000 ft at ISA-30 to
// ISA+30 against the standard atmosphere's closed forms.
TEST_F(DensityAltitude, FollowsTheStandardAtmosphereToSixtyThousandFeet) {
    int points = 0;
    for (float feet = 0.0f; feet <= 60000.0f; feet += 2500.0f) {
        for (float deviation = -30.0f; deviation <= 30.0f; deviation += 10.0f) {
            SCOPED_TRACE(testing::Message() << feet << " ft, ISA" << deviation);
            ++points;
            EXPECT_NEAR(CLC_density_alt(feet, deviation),
                        density_altitude(actual_sigma(feet, deviation)), 15.0);
            // The pressure altitude whose air at the deviation has the
            // standard density of this altitude.
            EXPECT_NEAR(CLC_pressure_alt_from_density_alt(feet, deviation),
                        pressure_altitude_of_density_altitude(feet, deviation), 15.0);
        }
    }
    EXPECT_EQ(points, 25 * 7);
    // The worked cases: 40,000 ft from ISA-30 to ISA+30, and 35,000 ft
    // at ISA+15, each well away from the pressure altitude.
    EXPECT_NEAR(CLC_density_alt(40000.0f, -30.0f), 36900.0, 15.0);
    EXPECT_NEAR(CLC_density_alt(40000.0f, 30.0f), 42699.0, 15.0);
    EXPECT_NEAR(CLC_density_alt(35000.0f, 15.0f), 36592.0, 15.0);
}

TEST_F(DensityAltitude, PressureAltitudeInvertsDensityAltitude) {
    for (const Case& c : kTroposphere) {
        SCOPED_TRACE(testing::Message() << c.altitude << " ft, " << c.deviation << " C");
        const float density_altitude =
            static_cast<float>(isa_altitude_of_sigma(actual_sigma(c.altitude, c.deviation)));
        // Converged within 0.5 ft of the system's density altitude.
        EXPECT_NEAR(CLC_pressure_alt_from_density_alt(density_altitude, c.deviation), c.altitude,
                    kIsaTolerance);
    }
}

TEST_F(DensityAltitude, WarmAirLiesBelowDensityAltitude) {
    for (float d : {5.0f, 25.0f}) EXPECT_LT(CLC_pressure_alt_from_density_alt(8000.0f, d), 8000.0f);
    for (float d : {-5.0f, -25.0f}) {
        EXPECT_GT(CLC_pressure_alt_from_density_alt(8000.0f, d), 8000.0f);
    }
}

TEST_F(DensityAltitude, AbsurdInputsEndPromptly) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    for (float h : {nan, kInf, -kInf, 1e30f, -1e30f, 3e38f}) {
        for (float d : {nan, kInf, -kInf, 10.0f, -300.0f}) {
            (void)CLC_density_alt(h, d);
            (void)CLC_pressure_alt_from_density_alt(h, d);
        }
    }
    EXPECT_TRUE(std::isnan(CLC_density_alt(nan, 10.0f)));
    EXPECT_TRUE(std::isnan(CLC_pressure_alt_from_density_alt(nan, 10.0f)));
}

}  // namespace
