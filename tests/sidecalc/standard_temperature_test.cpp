/*
 * Checks the standard temperature, in degrees Celsius for an altitude in feet, in three ways:
 * against fixed texts, against its own fifteen-digit form and against a separate atmosphere
 * reference.
 */
#include "standard_temperature.h"

#include <gtest/gtest.h>

#include "common/isa_reference.h"
#include "textconv/text_conversions.h"

namespace {

using sidecalc::StandardTemperature;

// The neighbouring altitudes pin the joints between layers: 36088 is still above -56.5, 36089 to
// 82021 hold it, and 82022 is already warmer.
TEST(StandardTemperature, GivesTheModelsFifteenDigitTexts) {
    const struct {
        double altitude;
        const char* text;
    } cases[] = {
        {0, "15"},
        {10000, "-4.81213112028596"},
        {36088, "-56.498018786888"},
        {36089, "-56.5"},
        {82021, "-56.5"},
        {82022, "-56.4990822626397"},
        {100000, "-40"},
        {-1000, "16.9812131120286"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textconv::NumberText(StandardTemperature(c.altitude)), c.text) << c.altitude;
    }
}

TEST(StandardTemperature, FifteenDigitFormReadsBackItsText) {
    for (double altitude : {-1000.0, 1234.5, 10000.0, 90000.0}) {
        // Compared exactly, because the rounded form must be the very number its text reads back
        // as.
        EXPECT_EQ(sidecalc::StandardTemperature15(altitude),
                  textconv::LeadingNumber(textconv::NumberText(StandardTemperature(altitude))));
    }
}

TEST(StandardTemperature, FollowsTheStandardAtmosphereUpToTheTropopause) {
    for (double altitude = -2000; altitude <= 36000; altitude += 2000) {
        // The reference is in kelvin.
        const double isa_celsius = isa_reference::temperature(altitude) - 273.15;
        EXPECT_NEAR(StandardTemperature(altitude), isa_celsius, 0.01) << altitude;
    }
    EXPECT_NEAR(StandardTemperature(60000), isa_reference::kTropopauseT - 273.15, 1e-12);
}

}  // namespace
