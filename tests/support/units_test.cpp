/*
 * Pins the conversion factors to their exact values, then shows how near they are to the textbook
 * definitions. The inline conversions must also agree bit for bit with the CLC routines, so a
 * factor cannot be tidied up on one side alone. The last test checks the density ratio relation
 * against a reference atmosphere.
 */
#include "support/units.h"

#include <numbers>

#include <gtest/gtest.h>

#include "common/isa_reference.h"
#include "support/air_data.h"
#include "support/standard_atmosphere.h"

namespace {

TEST(Units, FactorsAreTheSystemsOwn) {
    // Compared exactly on purpose: a changed last digit would shift results elsewhere, however
    // small the physical difference.
    EXPECT_EQ(units::kFeetPerSecondPerKnot, 1.68780986);
    EXPECT_EQ(units::kFeetPerNauticalMile, 6076.115485564);
    EXPECT_EQ(units::kRadiansPerDegree, 0.01745329251997663);
    EXPECT_EQ(units::kDegreesPerRadian, 57.29577951308232);
    EXPECT_EQ(units::kRadiansPerTenthDegree, 0.0017453292519976629);
    EXPECT_EQ(units::kRadiansPerDegreeShort, 0.017453292);
    EXPECT_EQ(units::kFeetPerNauticalMileShort, 6076.1157f);
    EXPECT_EQ(units::kFeetPerSecondPerKnotShort, 1.6878098f);
}

TEST(Units, FactorsAgreeWithTheirDefinitions) {
    // A knot is 1852 m per hour; a foot 0.3048 m.
    EXPECT_NEAR(units::kFeetPerSecondPerKnot, 1852.0 / 3600.0 / 0.3048, 1e-8);
    EXPECT_NEAR(units::kFeetPerNauticalMile, 1852.0 / 0.3048, 1e-8);
    // The system's degree is a little off pi/180 (by about 3e-14 rad), and its
    // two angle factors are not exact inverses.
    EXPECT_NEAR(units::kRadiansPerDegree, std::numbers::pi / 180.0, 1e-13);
    // Replacing the factor with the exact quotient fails here.
    EXPECT_NE(units::kRadiansPerDegree, std::numbers::pi / 180.0);
    EXPECT_NEAR(units::kRadiansPerDegree * units::kDegreesPerRadian, 1.0, 1e-11);
}

TEST(Units, ConversionsMatchTheSupportRoutines) {
    for (const float v : {0.0f, 1.0f, 250.0f, -37.5f}) {
        // The conversion is worked first and narrowed to float once at the end. Rounding earlier
        // could change the last bit and break the equality.
        EXPECT_EQ(static_cast<float>(units::fps_from_knots(v)), CLC_knots_to_fps(v)) << v;
        EXPECT_EQ(static_cast<float>(units::nm_from_feet(v)), CLC_feet_to_nm(v)) << v;
        EXPECT_EQ(static_cast<float>(units::feet_from_nm(v)), CLC_nm_to_feet(v)) << v;
        EXPECT_EQ(static_cast<float>(units::celsius_from_fahrenheit(v)), CLC_temperature_to_C(v, 1))
            << v;
    }
}

TEST(Units, TemperatureScalesMeetAtTheirFixedPoints) {
    EXPECT_EQ(units::fahrenheit_from_celsius(100.0), 212.0);
    // The two scales read the same at -40, which checks the factor and the offset together.
    EXPECT_EQ(units::fahrenheit_from_celsius(-40.0), -40.0);
    EXPECT_EQ(units::celsius_from_fahrenheit(32.0), 0.0);
    EXPECT_EQ(units::kelvin_from_celsius(15.0), 288.15);
    EXPECT_NEAR(units::rankine_from_celsius(0.0), 491.67, 1e-12);
    EXPECT_NEAR(units::rankine_from_celsius(-273.15), 0.0, 1e-12);
}

TEST(StandardAtmosphere, DensityRatioRelationFollowsTheIsaInTheTroposphere) {
    EXPECT_NEAR(air_data::standard_density_ratio(0.0, 15.0), 1.0, 1e-12);
    for (const double feet : {5000.0, 10000.0, 25000.0}) {
        const double t = isa_reference::temperature(feet);
        // Density ratio is pressure ratio over temperature ratio, delta / (T / T0). The heights
        // stay below the tropopause near 36,000 ft, where the relation is meant to hold.
        const double isa_sigma = isa_reference::delta(feet) * isa_reference::kT0 / t;
        EXPECT_NEAR(air_data::standard_density_ratio(feet, t - 273.15), isa_sigma, 2e-4) << feet;
    }
    // Warmer air at the same pressure is thinner.
    EXPECT_LT(air_data::standard_density_ratio(5000.0, 30.0),
              air_data::standard_density_ratio(5000.0, 5.0));
}

}  // namespace
