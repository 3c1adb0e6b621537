// Standard temperature by integer altitude, temperature, speed and distance
// units, rounding and time of day.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "support/air_data.h"

namespace {

TEST(AirUnits, StandardTemperatureBreaksAt36089) {
    EXPECT_EQ(CLC_std_temp_at_altitude(0), 15.0f);
    // 15 - 0.001981 * 36089 = -56.49231, still on the slope. One foot higher the constant -56.5
    // takes over, with a small step between the two.
    EXPECT_EQ(CLC_std_temp_at_altitude(36089), -56.49231f);
    EXPECT_EQ(CLC_std_temp_at_altitude(36090), -56.5f);
    EXPECT_EQ(CLC_std_temp_at_altitude(60000), -56.5f);
    // Published ISA temperatures; the lapse rate 0.001981 degC/ft is a
    // little below ISA's 0.0019812.
    const std::pair<std::int32_t, double> isa[] = {
        {10000, -4.81}, {20000, -24.62}, {30000, -44.44}, {-1000, 16.98}};
    for (const auto& [altitude, celsius] : isa) {
        EXPECT_NEAR(CLC_std_temp_at_altitude(altitude), celsius, 0.015);
    }
}

TEST(AirUnits, DeviationAndTemperatureAreInverse) {
    EXPECT_NEAR(CLC_temp_deviation(10000, -4.81f), 0.0f, 0.01f);
    // The standard temperature at 10000 ft is 15 - 19.81 = -4.81, and 20 degrees of deviation give
    // 15.19.
    EXPECT_NEAR(CLC_temp_from_deviation(10000, 20.0f), 15.19f, 0.01f);
    EXPECT_EQ(CLC_temp_deviation(40000, -46.5f), 10.0f);
    EXPECT_EQ(CLC_temp_from_deviation(40000, -10.0f), -66.5f);
    for (std::int32_t h : {0, 5000, 36089, 50000}) {
        EXPECT_FLOAT_EQ(CLC_temp_from_deviation(h, CLC_temp_deviation(h, 7.25f)), 7.25f);
    }
}

TEST(AirUnits, FahrenheitConvertsOtherUnitsPassThrough) {
    // Unit 1 is Fahrenheit: (212 - 32) * 5 / 9 = 100. At -40 the two scales agree, which checks
    // the sign handling.
    EXPECT_FLOAT_EQ(CLC_temperature_to_C(212.0f, 1), 100.0f);
    EXPECT_FLOAT_EQ(CLC_temperature_to_C(32.0f, 1), 0.0f);
    EXPECT_FLOAT_EQ(CLC_temperature_to_C(-40.0f, 1), -40.0f);
    for (std::uint16_t unit : {0, 2, 3, 65535}) EXPECT_EQ(CLC_temperature_to_C(98.6f, unit), 98.6f);
}

TEST(AirUnits, RoundTakesHalvesAwayFromZero) {
    // The last case is a half that a double still holds exactly at this size, so adding 0.5 and
    // cutting off is tested near the limit of precision.
    const double cases[][2] = {{2.4, 2.0},   {2.5, 3.0},   {2.6, 3.0},   {-2.4, -2.0},
                               {-2.5, -3.0}, {-2.6, -3.0}, {0.0, 0.0},   {0.49999, 0.0},
                               {-0.5, -1.0}, {7.0, 7.0},   {-7.0, -7.0}, {1e15 + 0.5, 1e15 + 1}};
    for (const auto& c : cases) EXPECT_EQ(CLC_round(c[0]), c[1]) << c[0];
    // NaN is unequal to itself, so it needs isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(CLC_round(std::nan(""))));
    EXPECT_EQ(CLC_round(INFINITY), INFINITY);
}

TEST(AirUnits, KnotsAndNauticalMiles) {
    // 1 kt = 1852 m/h = 1.68780986 ft/s; 1 nm = 1852 m = 6076.11549 ft.
    EXPECT_EQ(CLC_knots_to_fps(1.0f), 1.68780986f);
    EXPECT_FLOAT_EQ(CLC_knots_to_fps(250.0f), static_cast<float>(250.0 * 1852.0 / 0.3048 / 3600.0));
    // The way back to knots rounds, so the two conversions are not inverse for fractional speeds:
    // 100.6 comes back as 101.
    EXPECT_EQ(CLC_fps_to_knots(168.780986f), 100.0f);
    EXPECT_EQ(CLC_fps_to_knots(CLC_knots_to_fps(100.6f)), 101.0f);  // rounded to whole knots
    EXPECT_EQ(CLC_fps_to_knots(CLC_knots_to_fps(100.4f)), 100.0f);
    EXPECT_EQ(CLC_fps_to_knots(CLC_knots_to_fps(-100.6f)), -101.0f);
    EXPECT_FLOAT_EQ(CLC_nm_to_feet(1.0f), static_cast<float>(1852.0 / 0.3048));
    EXPECT_FLOAT_EQ(CLC_feet_to_nm(static_cast<float>(1852.0 / 0.3048 * 60.0)), 60.0f);
}

TEST(AirUnits, AddSecondsWrapsIntoOneDay) {
    // Each row is time, seconds added, expected time. 86000 + 500 = 86500 wraps to 100, and 100 -
    // 500 = -400 wraps to 86000. A full 86400 becomes 0, so the day's end is not a valid result.
    const float cases[][3] = {
        {86000.0f, 500.0f, 100.0f},   {100.0f, -500.0f, 86000.0f},
        {0.0f, 0.0f, 0.0f},           {86400.0f, 0.0f, 0.0f},
        {0.0f, -86400.0f, 0.0f},      {43200.5f, 3.0f * 86400.0f, 43200.5f},
        {1e9f, 0.0f, 6400.0f},        {-1e9f, 0.0f, 80000.0f},
        {12.25f, -172800.0f, 12.25f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLC_add_seconds(c[0], c[1]), c[2]) << c[0] << " + " << c[1];
}

// Far beyond a day the sum is reduced at once; the reference is integer
// arithmetic on the (integral) float value.
TEST(AirUnits, AddSecondsReducesHugeSums) {
    for (float sum : {1e12f, -1e12f, 3e15f, -7.5e20f}) {
        // 7.5e20 does not fit in 64 bits, hence the 128-bit integer.
        const __int128 whole = static_cast<__int128>(sum);
        // The remainder takes the sign of the dividend, so a day is added and the remainder taken
        // again: -400 becomes 86000, while 100 becomes 86500 and then 100.
        const __int128 wrapped = ((whole % 86400) + 86400) % 86400;
        const float result = CLC_add_seconds(sum, 0.0f);
        EXPECT_GE(result, 0.0f);
        EXPECT_LT(result, 86400.0f);
        // Whole numbers below 86400 fit a float exactly, so equality can be demanded.
        EXPECT_EQ(result, static_cast<float>(wrapped)) << sum;
    }
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // An infinite sum has no time of day; the result is NaN, not some value within the day.
    EXPECT_TRUE(std::isnan(CLC_add_seconds(kInf, 0.0f)));
    EXPECT_TRUE(std::isnan(CLC_add_seconds(0.0f, -kInf)));
    EXPECT_TRUE(std::isnan(CLC_add_seconds(std::nanf(""), 5.0f)));
    EXPECT_TRUE(std::isnan(CLC_add_seconds(3e38f, 3e38f)));  // overflows to infinity
}

}  // namespace
