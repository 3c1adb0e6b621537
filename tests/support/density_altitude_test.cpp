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

TEST_F(DensityAltitude, ThinAirUsesPressureRatio) {
    // Above the tropopause, or where the density ratio is 0.2971 or less, the
    // result is the stratosphere law inverted on the pressure ratio: the
    // pressure altitude at or above the tropopause, whatever the deviation.
    const Case cases[] = {{40000.0f, 20.0f},
                          {50000.0f, -30.0f},
                          {37000.0f, 5.0f},
                          {35000.0f, 30.0f},
                          {34000.0f, 40.0f}};
    const double tropopause_delta = delta(kTropopauseM / kFoot);
    const double decay = kG0 / (kGasConstant * kTropopauseT) * kFoot;  // 1/ft
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        const double expected =
            kTropopauseM / kFoot - std::log(delta(c.altitude) / tropopause_delta) / decay;
        EXPECT_NEAR(CLC_density_alt(c.altitude, c.deviation), expected, 2.0);
    }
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
