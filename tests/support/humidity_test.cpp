// Relative humidity from the dew point against Buck's saturation vapour
// pressure equations (an independent fit of the same physics).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/air_data.h"

namespace {

// Buck (1981) saturation vapour pressure in hPa, temperature in degC.
double buck_water(double c) {
    // At 0 degC the exponent is zero, so the result is exactly 6.1121. The tests use only
    // quotients of two such pressures, so the hPa unit cancels and need not match the unit of the
    // CLC functions.
    return 6.1121 * std::exp((18.678 - c / 234.5) * (c / (257.14 + c)));
}
double buck_ice(double c) {
    return 6.1115 * std::exp((23.036 - c / 333.7) * (c / (279.82 + c)));
}

// The vapour pressure functions are called in degrees Rankine, while CLC_humidity_from_dew_point
// gets degC directly. For example, 20 degC becomes 36 + 491.67 = 527.67.
double rankine(double c) {
    return 1.8 * c + 491.67;
}

double humidity(double temperature, double dew_point) {
    // No test expects -1, so a call that left the output unwritten would show up as a failure.
    double result = -1.0;
    CLC_humidity_from_dew_point(temperature, dew_point, &result);
    return result;
}

// The fits agree to a few parts in a thousand.
constexpr double kRatioTolerance = 3e-3;

TEST(Humidity, VapourPressureRatiosMatchBuck) {
    const double water[][2] = {{10.0, 20.0}, {0.5, 40.0}, {25.0, 30.0}, {60.0, 100.0}};
    for (const auto& t : water) {
        SCOPED_TRACE(t[0]);
        const double ratio =
            CLC_vapor_pressure_water(rankine(t[0])) / CLC_vapor_pressure_water(rankine(t[1]));
        // The tolerance scales with the ratio, so small ratios are held as tightly as large ones:
        // -80 against -60 over ice gives about 0.05, with only 0.00015 allowed.
        EXPECT_NEAR(ratio, buck_water(t[0]) / buck_water(t[1]), kRatioTolerance * ratio);
    }
    const double ice[][2] = {{-20.0, -10.0}, {-40.0, -30.0}, {-5.0, -0.5}, {-80.0, -60.0}};
    for (const auto& t : ice) {
        SCOPED_TRACE(t[0]);
        const double ratio =
            CLC_vapor_pressure_ice(rankine(t[0])) / CLC_vapor_pressure_ice(rankine(t[1]));
        EXPECT_NEAR(ratio, buck_ice(t[0]) / buck_ice(t[1]), kRatioTolerance * ratio);
    }
}

TEST(Humidity, UsesIceBelowFreezingAndWaterAbove) {
    struct Case {
        double temperature, dew_point, expected;
    };
    // Humidity is 100 times the pressure at the dew point over the pressure at the air
    // temperature, and each picks ice or water by its own sign. The last case mixes them: about
    // 4.02 hPa over ice at -5 against 8.72 over water at 5 gives 46 %.
    const Case cases[] = {
        {20.0, 10.0, 100.0 * buck_water(10.0) / buck_water(20.0)},
        {30.0, 20.0, 100.0 * buck_water(20.0) / buck_water(30.0)},
        {40.0, 0.5, 100.0 * buck_water(0.5) / buck_water(40.0)},
        // -10 over ice is 39.7 %; over water it would be 43.8 %.
        {-10.0, -20.0, 100.0 * buck_ice(-20.0) / buck_ice(-10.0)},
        {-30.0, -40.0, 100.0 * buck_ice(-40.0) / buck_ice(-30.0)},
        {5.0, -5.0, 100.0 * buck_ice(-5.0) / buck_water(5.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.temperature << " / " << c.dew_point);
        EXPECT_NEAR(humidity(c.temperature, c.dew_point), c.expected, kRatioTolerance * c.expected);
    }
}

TEST(Humidity, SaturatedOrOutOfRangeGives100) {
    struct Case {
        double temperature, dew_point;
    };
    const Case cases[] = {
        {15.0, 15.0},     {-10.0, -10.0}, {-50.0, -50.0}, {40.0, 40.0},  // dew point = temperature
        {10.0, 12.0},     {-20.0, -5.0},                                 // above it: capped
        {-101.0, -120.0}, {201.0, 20.0},  {20.0, -105.0},                // outside the formulas
        {250.0, 250.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.temperature << " / " << c.dew_point);
        // Compared without tolerance: capped and out-of-range inputs must give exactly 100, even
        // for 20 / -105, where the air would really be very dry.
        EXPECT_EQ(humidity(c.temperature, c.dew_point), 100.0);
    }
}

TEST(Humidity, NanGivesNan) {
    // Comparisons with NaN are false, so a range check or cap could turn it into an ordinary
    // number. Each argument is tried alone, with the other one valid.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(humidity(nan, 10.0)));
    EXPECT_TRUE(std::isnan(humidity(20.0, nan)));
}

}  // namespace
