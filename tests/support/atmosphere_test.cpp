// The standard atmosphere with an ISA deviation against published ISA tables,
// and the state cache of the air-data block.
#include <gtest/gtest.h>

#include <cmath>

#include "support/air_data.h"

namespace {

class Atmosphere : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(CLC_init(), 0);
        block = CLC_block();
    }
    void TearDown() override { CLC_term(); }
    AirDataBlock* block = nullptr;
};

struct IsaRow {
    float altitude;  // ft
    double theta, delta, sigma, tas_eas;
};

// Published ISA table, four decimals.
constexpr IsaRow kIsa[] = {
    {10000.0f, 0.9312, 0.6877, 0.7385, 1.1637}, {20000.0f, 0.8625, 0.4595, 0.5328, 1.3700},
    {30000.0f, 0.7937, 0.2970, 0.3741, 1.6349}, {40000.0f, 0.7519, 0.1851, 0.2462, 2.0155},
    {50000.0f, 0.7519, 0.1145, 0.1522, 2.5630},
};
// Rounding of the table plus the system's own constants (lapse 0.0019812 K/ft,
// exponent 5.2561, tropopause ratio 0.223358), which differ slightly from ISA.
constexpr double kTableTolerance = 1e-4;

TEST_F(Atmosphere, RatiosMatchPublishedIsaTable) {
    for (const IsaRow& row : kIsa) {
        SCOPED_TRACE(row.altitude);
        CLC_set_atmosphere(row.altitude, 0.0f);
        EXPECT_NEAR(block->theta, row.theta, kTableTolerance);
        EXPECT_NEAR(block->theta_std, row.theta, kTableTolerance);
        EXPECT_NEAR(block->delta, row.delta, kTableTolerance);
        EXPECT_NEAR(block->sigma, row.sigma, kTableTolerance);
        EXPECT_NEAR(block->sqrt_theta, std::sqrt(row.theta), kTableTolerance);
        EXPECT_NEAR(CLC_tas_eas_ratio(row.altitude, 0.0f), row.tas_eas, 2 * kTableTolerance);
    }
}

TEST_F(Atmosphere, SeaLevelValuesAreStandard) {
    CLC_set_atmosphere(0.0f, 0.0f);
    for (double ratio : {block->theta, block->theta_std, block->delta, block->sigma}) {
        EXPECT_FLOAT_EQ(static_cast<float>(ratio), 1.0f);
    }
    // ISA: 0.0023769 slug/ft^3, 14.696 psi, 661.47 kt.
    EXPECT_NEAR(CLC_air_density(0.0f, 0.0f), 0.0023769, 1e-7);
    EXPECT_NEAR(CLC_air_pressure(0.0f, 0.0f), 14.696, 1e-3);
    EXPECT_NEAR(CLC_speed_of_sound(0.0f, 0.0f), 661.47 * 1.68780986, 0.05);
    // Above the tropopause: 573.57 kt at -56.5 degC.
    EXPECT_NEAR(CLC_speed_of_sound(45000.0f, 0.0f), 573.57 * 1.68780986, 0.05);
}

TEST_F(Atmosphere, DeviationWarmsAirWithoutChangingPressure) {
    // ISA at 10000 ft: -4.81 degC (268.34 K), delta 0.6877; at 45000 ft delta 0.1455.
    struct Case {
        float altitude, deviation;
        double isa_kelvin, isa_delta;
    };
    const Case cases[] = {{10000.0f, 15.0f, 268.34, 0.6877},
                          {10000.0f, -20.0f, 268.34, 0.6877},
                          {45000.0f, 10.0f, 216.65, 0.1455}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviation);
        CLC_set_atmosphere(c.altitude, c.deviation);
        const double theta = (c.isa_kelvin + c.deviation) / 288.15;
        EXPECT_NEAR(block->theta, theta, kTableTolerance);
        EXPECT_NEAR(block->delta, c.isa_delta, kTableTolerance);
        EXPECT_NEAR(block->sigma, c.isa_delta / theta, kTableTolerance);
        const double density = 0.00237693479 * c.isa_delta / theta;
        EXPECT_NEAR(CLC_air_density(c.altitude, c.deviation), density,
                    0.00237693479 * kTableTolerance);
    }
}

TEST_F(Atmosphere, TropopauseIsAt36089_239Feet) {
    // 36089.1 ft is still troposphere: the standard temperature ratio comes
    // from the lapse rate, not the stratosphere constant.
    CLC_set_atmosphere(36089.1f, 0.0f);
    EXPECT_NEAR(block->theta_std, (288.15 - 0.0019812 * 36089.1) / 288.15, 1e-7);
    EXPECT_NE(block->theta_std, 0.75186535);
    const double delta_below = block->delta;
    CLC_set_atmosphere(36089.3f, 0.0f);
    EXPECT_EQ(block->theta_std, 0.75186535);
    // Pressure is continuous across the switch.
    EXPECT_NEAR(block->delta, delta_below, 2e-5);
    EXPECT_NEAR(block->delta, 0.22336, 2e-5);
}

TEST_F(Atmosphere, TemperatureAtOrBelowAbsoluteZeroCountsAsStandard) {
    struct Case {
        float altitude, deviation;
    };
    for (const Case& c : {Case{0.0f, -288.15f}, Case{0.0f, -400.0f}, Case{40000.0f, -217.0f}}) {
        SCOPED_TRACE(c.deviation);
        CLC_temperature_ratio(c.altitude, c.deviation);
        EXPECT_EQ(block->theta, 1.0);
        EXPECT_EQ(block->sqrt_theta, 1.0);
    }
}

TEST_F(Atmosphere, PressureRatioUsesStandardTemperatureRatio) {
    CLC_temperature_ratio(20000.0f, 30.0f);
    CLC_pressure_ratio(20000.0f);
    EXPECT_NEAR(block->delta, 0.4595, kTableTolerance);
}

TEST_F(Atmosphere, RepeatedRequestReusesCachedState) {
    CLC_set_atmosphere(12000.0f, 7.0f);
    EXPECT_EQ(block->cached_altitude, 12000.0f);
    EXPECT_EQ(block->cached_deviation, 7.0f);
    block->delta = 42.0;  // a marker the cache must leave alone
    EXPECT_EQ(CLC_air_pressure(12000.0f, 7.0f), static_cast<float>(42.0 * 14.695972));
    // A different deviation (or altitude) recomputes.
    CLC_set_atmosphere(12000.0f, 8.0f);
    EXPECT_NEAR(block->delta, 0.6360, kTableTolerance);  // ISA at 12000 ft
    block->delta = 42.0;
    CLC_set_atmosphere(12001.0f, 8.0f);
    EXPECT_NE(block->delta, 42.0);
}

TEST_F(Atmosphere, NanAndInfiniteAltitudesDoNotCrash) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    for (float h : {nan, kInf, -kInf, 1e30f, -1e30f}) {
        for (float d : {0.0f, nan, kInf}) {
            (void)CLC_air_density(h, d);
            (void)CLC_air_pressure(h, d);
            (void)CLC_speed_of_sound(h, d);
            (void)CLC_tas_eas_ratio(h, d);
        }
    }
    EXPECT_TRUE(std::isnan(CLC_air_pressure(nan, 0.0f)));
    // NaN never matches the cache, so the next ordinary request still computes.
    EXPECT_NEAR(CLC_air_pressure(0.0f, 0.0f), 14.696, 1e-3);
}

}  // namespace
