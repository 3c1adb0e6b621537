// The density ratio and density altitude tabs over the real engine, and
// their temperature searches with their bounds.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "common/isa_reference.h"
#include "density_altitude_calculator.h"
#include "density_ratio_calculator.h"
#include "engine_fixture.h"
#include "standard_temperature.h"
#include "textconv/text_conversions.h"

namespace {

using namespace sidecalc;
using sidecalc_test::ExpectRefusal;
using sidecalc_test::RealEngine;
using sidecalc_test::ScriptedEngine;

// Checks two calculations in both directions: from altitude and temperature to a density ratio or
// a density altitude, and back to the temperature by a stepwise search. Boxes structs carry the
// texts in and out, and a search's outcome also counts its evaluations. RealEngine gives physical
// values to set against isa_reference, while ScriptedEngine takes a function from the test, so
// that the answer is known, out of reach or undefined. Boxes are often seeded with recognisable
// texts such as "7" or "old", which tells a kept text from a rewritten or cleared one.
double Value(const std::string& text) {
    return textconv::LeadingNumber(text);
}

// The last box, smoe, starts as "old". A refused calculation leaves that text there, a successful
// one replaces it, and a search clears it.
DensityRatioBoxes Ratio(const char* altitude, const char* temperature, const char* ratio) {
    return {altitude, temperature, ratio, "old"};
}

TEST(DensityRatioCalculator, FreshTabGivesTheRatioOfZeroDegreesAtSeaLevel) {
    DensityRatioBoxes boxes;
    EXPECT_FALSE(CalculateDensityRatio(boxes, RealEngine()).refusal);
    EXPECT_EQ(boxes.altitude, "0");
    EXPECT_EQ(boxes.temperature, "0");
    EXPECT_EQ(boxes.ratio, "1.05491");  // 288.15 / 273.15
    // This is one over the square root of the density ratio: 1 / sqrt(1.05491) is about 0.97362.
    EXPECT_EQ(boxes.smoe, "0.97362");
}

TEST(DensityRatioCalculator, AgreesWithTheStandardAtmosphere) {
    for (double altitude : {0.0, 5000.0, 10000.0, 20000.0, 30000.0}) {
        const double standard = isa_reference::temperature(altitude) - 273.15;
        DensityRatioBoxes boxes = Ratio(textconv::NumberText(altitude).c_str(),
                                        textconv::NumberText(standard).c_str(), "");
        CalculateDensityRatio(boxes, RealEngine());
        // Density follows pressure over temperature, so the ratio is the pressure ratio times the
        // sea-level temperature over the local one, both in kelvin.
        const double sigma = isa_reference::delta(altitude) * isa_reference::kT0 /
                             isa_reference::temperature(altitude);
        EXPECT_NEAR(Value(boxes.ratio), sigma, 0.0002) << altitude;
        EXPECT_NEAR(Value(boxes.smoe), 1 / std::sqrt(sigma), 0.0002) << altitude;
    }
}

// The ratio box takes no "Error", nor a ratio above 2: Calc DR says why and
// leaves the ratio and its SMOE as they were.
TEST(DensityRatioCalculator, ARatioTheRatioBoxWouldRefuseIsToldAndNotShown) {
    // The short messages are fragments, and ExpectRefusal has to find them within the full text.
    // At -273.15 degrees the absolute temperature is zero and the ratio has no value. At -20,000
    // ft and -100 degrees the ratio is about 3.28, well above the box's limit.
    const struct {
        const char* altitude;
        const char* temperature;
        const char* message;
    } cases[] = {
        // Above the standard atmosphere's last layer (278,385.8 ft).
        {"280000", "15",
         "The density ratio at this altitude and temperature cannot be computed. "
         "Density Ratio is left as it was."},
        {"300000", "15", "cannot be computed"},
        {"0", "-273.15", "cannot be computed"},
        // 288.15 / 144.072 = 2.00004 at sea level: the temperature a ratio
        // of 2 once wrote there.
        {"0", "-129.078",
         "The density ratio at this altitude and temperature is 2.00004; Density Ratio takes "
         "values from greater than 0 to 2, and none of them gives this answer. Density Ratio "
         "is left as it was."},
        {"-20000", "-100", "takes values from greater than 0 to 2"},
    };
    for (const auto& c : cases) {
        DensityRatioBoxes boxes = Ratio(c.altitude, c.temperature, "0.9");
        // The focus goes to DrTemp in all these cases, even where the altitude is what puts the
        // ratio out of reach.
        ExpectRefusal(CalculateDensityRatio(boxes, RealEngine()), c.message, "DrTemp");
        EXPECT_EQ(boxes.ratio, "0.9") << c.altitude;
        EXPECT_EQ(boxes.smoe, "old") << c.altitude;
    }
    DensityRatioBoxes two = Ratio("0", "-129.07", "");  // 288.15 / 144.08 = 1.99993
    EXPECT_FALSE(CalculateDensityRatio(two, RealEngine()).refusal);
    EXPECT_EQ(two.ratio, "1.99993");
}

TEST(DensityRatioSearch, GivesTheWorkedTemperatures) {
    // The search ends at a temperature whose ratio is close enough, not at the exact root. At sea
    // level a ratio of 1 belongs to 15 degrees, but 14.986 already gives 288.15 / 288.136 =
    // 1.00005, so that is the answer. A change in step size or closeness would change these texts.
    const struct {
        const char* altitude;
        const char* ratio;
        const char* temperature;
    } cases[] = {
        {"0", "1", "14.986"},
        {"5000", "0.8", "26.526"},
    };
    for (const auto& c : cases) {
        DensityRatioBoxes boxes = Ratio(c.altitude, "99", c.ratio);
        EXPECT_FALSE(FindTemperatureForRatio(boxes, RealEngine()).refusal);
        EXPECT_EQ(boxes.temperature, c.temperature) << c.altitude << " " << c.ratio;
        // The SMOE shown before belonged to another ratio, so a search empties it and does not
        // recalculate it.
        EXPECT_EQ(boxes.smoe, "");
    }
}

TEST(DensityRatioSearch, RatioMetAtZeroDegreesEndsAtOnce) {
    DensityRatioBoxes boxes = Ratio("0", "", "1.05491");
    const Outcome outcome = FindTemperatureForRatio(boxes, RealEngine());
    // One evaluation means that zero degrees is the first temperature tried. Its ratio, 1.054915,
    // is within the search's closeness of the 1.05491 asked for.
    EXPECT_EQ(outcome.evaluations, 1);
    EXPECT_EQ(boxes.temperature, "0.");
}

TEST(DensityRatioSearch, RefusesRatiosOutsideAboveZeroToTwo) {
    for (const char* ratio : {"0", "-1", "2.0001", ""}) {
        DensityRatioBoxes boxes = Ratio("0", "12", ratio);
        ExpectRefusal(FindTemperatureForRatio(boxes, RealEngine()),
                      "Density Ratio valid inputs are from greater than 0 to 2", "DensRatio");
        EXPECT_EQ(boxes.temperature, "12");
        // The SMOE is cleared even when the ratio is refused, while the temperature stays.
        EXPECT_EQ(boxes.smoe, "");
    }
    // Well below sea level a ratio of 2 is met within the temperature box's
    // range: the standard temperature there times the pressure ratio, over 2.
    DensityRatioBoxes two = Ratio("-20000", "", "2");
    EXPECT_FALSE(FindTemperatureForRatio(two, RealEngine()).refusal);
    // The pressure ratio at -20,000 ft is about 1.968, so the temperature is about 1.968 * 288.15
    // / 2 = 283.6 K, or 10.4 degrees.
    EXPECT_NEAR(Value(two.temperature),
                isa_reference::delta(-20000) * isa_reference::kT0 / 2 - 273.15, 0.1);
}

// An empty ratio box is no ratio to search for: refused, and left empty
// rather than made a "0" its own check would refuse.
TEST(DensityRatioSearch, AnEmptyRatioIsRefusedAndStaysEmpty) {
    // The temperature box is empty as well and must stay so: the refusal comes without turning it
    // into "0".
    DensityRatioBoxes boxes = Ratio("5000", "", "  ");
    ExpectRefusal(FindTemperatureForRatio(boxes, RealEngine()),
                  "Density Ratio valid inputs are from greater than 0 to 2", "DensRatio");
    EXPECT_EQ(boxes.ratio, "  ");
    EXPECT_EQ(boxes.temperature, "");
}

// The temperature box takes -100 to 100: a search that meets its ratio
// outside says so and leaves the temperature as it was.
TEST(DensityRatioSearch, ATemperatureOutsideTheTemperatureBoxIsToldAndNotShown) {
    // The exact answer is 288.15 / 2 = 144.075 K, or -129.075 degrees. The message gives the
    // search's own -129.078, so it depends on where the search stops.
    DensityRatioBoxes boxes = Ratio("0", "12", "2");
    const Outcome outcome = FindTemperatureForRatio(boxes, RealEngine());
    ExpectRefusal(outcome,
                  "The temperature that gives this density ratio at this altitude is -129.078; "
                  "Temperature (C) takes values from -100 to 100, and none of them gives this "
                  "answer. Temperature (C) is left as it was.",
                  "DensRatio");
    EXPECT_EQ(boxes.temperature, "12");
    EXPECT_EQ(boxes.smoe, "");
    DensityRatioBoxes hot = Ratio("0", "12", "0.9");  // 288.15 / 0.9 - 273.15 = 47 degrees
    EXPECT_FALSE(FindTemperatureForRatio(hot, RealEngine()).refusal);
    // Near 320 K a ratio error of 0.00005 moves the temperature by about 0.018 degrees, which the
    // 0.03 allows for.
    EXPECT_NEAR(Value(hot.temperature), 288.15 / 0.9 - 273.15, 0.03);  // ratio within 0.00005
}

TEST(DensityRatioSearch, SwingBetweenTwoTemperaturesIsDetected) {
    // Near absolute zero the ratio changes faster than the steps allow.
    DensityRatioBoxes boxes = Ratio("10750", "7", "1.971");
    const Outcome outcome = FindTemperatureForRatio(boxes, RealEngine());
    ExpectRefusal(outcome, "swings", "DensRatio");
    EXPECT_EQ(boxes.temperature, "7");
    // The low count shows that the repetition itself ends the search, not an evaluation limit.
    EXPECT_LT(outcome.evaluations, 1000);
}

TEST(DensityRatioSearch, RatioUndefinedAtTheAltitudeEndsTheSearch) {
    DensityRatioBoxes boxes = Ratio("300000", "7", "1");  // above the last layer
    ExpectRefusal(FindTemperatureForRatio(boxes, RealEngine()), "cannot be computed", "DensRatio");
    EXPECT_EQ(boxes.temperature, "7");
}

TEST(DensityRatioSearch, EndsAtItsEvaluationLimit) {
    // A ratio of 0.0001 at sea level lies near 2.9 million degrees.
    DensityRatioBoxes boxes = Ratio("0", "7", "0.0001");
    // The third argument sets the limit. The search uses exactly that many evaluations, and the
    // message names the same number.
    const Outcome outcome = FindTemperatureForRatio(boxes, RealEngine(), 20000);
    ExpectRefusal(outcome, "20000 steps", "DensRatio");
    EXPECT_EQ(outcome.evaluations, 20000);
}

TEST(DensityRatioSearch, ReadsTheRatioBackAtEveryStepFromTheEngine) {
    ScriptedEngine engine;
    int calls = 0;
    // The scripted ratio falls in a straight line from 1 at zero degrees and meets 0.5 at 50. The
    // function also checks that the altitude reaches the engine unchanged on every call.
    engine.ratio = [&](double altitude, double temperature) {
        ++calls;
        EXPECT_EQ(altitude, 1234);
        return 1 - temperature / 100;
    };
    DensityRatioBoxes boxes = Ratio("1234", "", "0.5");
    const Outcome outcome = FindTemperatureForRatio(boxes, engine);
    EXPECT_EQ(boxes.temperature, "50.");
    // The reported count must match the real number of engine calls, so a ratio reused without
    // asking the engine would fail here.
    EXPECT_EQ(outcome.evaluations, calls);
}

// Fills the three boxes in the struct's order: altitude, temperature, density altitude.
DensityAltitudeBoxes Altitude(const char* altitude, const char* temperature,
                              const char* density_altitude) {
    return {altitude, temperature, density_altitude};
}

TEST(DensityAltitudeCalculator, FreshTabGivesZeroDegreesAtSeaLevel) {
    DensityAltitudeBoxes boxes;
    EXPECT_FALSE(CalculateDensityAltitude(boxes, RealEngine()).refusal);
    EXPECT_EQ(boxes.altitude, "0");
    EXPECT_EQ(boxes.temperature, "0");
    // Density altitude of the standard atmosphere for sigma = 288.15 / 273.15.
    const double n =
        1 / (isa_reference::kG0 / (isa_reference::kGasConstant * isa_reference::kLapse) - 1);
    const double expected = isa_reference::kT0 / isa_reference::kLapse *
                            (1 - std::pow(288.15 / 273.15, n)) / isa_reference::kFoot;
    EXPECT_NEAR(Value(boxes.density_altitude), expected, 5);
    EXPECT_LT(Value(boxes.density_altitude), 0);

    // The shown text goes back into the search, which must return close to the zero degrees it
    // came from.
    DensityAltitudeBoxes back = Altitude("0", "", boxes.density_altitude.c_str());
    EXPECT_FALSE(FindTemperatureForDensityAltitude(back, RealEngine()).refusal);
    EXPECT_NEAR(Value(back.temperature), 0, 0.005);
}

TEST(DensityAltitudeCalculator, StandardTemperatureGivesTheAltitudeItself) {
    DensityAltitudeBoxes boxes = Altitude("0", "15", "");
    CalculateDensityAltitude(boxes, RealEngine());
    EXPECT_EQ(boxes.density_altitude, "0.");
    DensityAltitudeBoxes high = Altitude("12000", "", "");
    // The temperature comes from the program's StandardTemperature and not from isa_reference. The
    // check below is on the exact text, so the formula behind it and the engine's must agree to
    // the last digit shown.
    high.temperature = textconv::NumberText(StandardTemperature(12000));
    CalculateDensityAltitude(high, RealEngine());
    EXPECT_EQ(high.density_altitude, "12000.");
}

// Both density tabs from sea level to 60,000 ft at ISA-30 to ISA+30, as a
// user types the altitude and the temperature: the ratio and the density
// altitude those of the standard atmosphere, in the troposphere and in the
// isothermal layer above it.
TEST(DensityTabs, FollowTheStandardAtmosphereToSixtyThousandFeet) {
    int points = 0;
    for (double feet = 0.0; feet <= 60000.0; feet += 5000.0) {
        for (double deviation = -30.0; deviation <= 30.0; deviation += 10.0) {
            SCOPED_TRACE(testing::Message() << feet << " ft, ISA" << deviation);
            ++points;
            const double kelvin = isa_reference::temperature(feet) + deviation;
            const std::string altitude = textconv::NumberText(feet);
            const std::string temperature = textconv::NumberText(kelvin - 273.15);
            const double sigma = isa_reference::sigma(feet, kelvin);

            DensityRatioBoxes ratio = Ratio(altitude.c_str(), temperature.c_str(), "");
            EXPECT_FALSE(CalculateDensityRatio(ratio, RealEngine()).refusal);
            // The tolerance is mostly relative because the ratio falls to about 0.09 at 60,000 ft;
            // the fixed 1e-5 leaves room for rounding to five decimals.
            EXPECT_NEAR(Value(ratio.ratio), sigma, 3e-4 * sigma + 1e-5);

            DensityAltitudeBoxes density = Altitude(altitude.c_str(), temperature.c_str(), "");
            EXPECT_FALSE(CalculateDensityAltitude(density, RealEngine()).refusal);
            EXPECT_NEAR(Value(density.density_altitude), isa_reference::density_altitude(sigma),
                        15.0);
        }
    }
    // Guards the loops themselves: 13 altitudes times 7 deviations, so a bound or step that
    // skipped the last value would not pass unnoticed.
    EXPECT_EQ(points, 13 * 7);
}

TEST(DensityAltitudeSearch, GivesTheWorkedTemperatures) {
    const struct {
        const char* density_altitude;
        // Asking for the altitude itself gives its standard temperature, -8.77456. A density
        // altitude 0.6 ft higher moves the answer by just 0.001 degrees, which is worth about 0.12
        // ft; the search therefore settles for a result roughly half a foot off. The 150 typed as
        // temperature does not steer it.
        const char* temperature;
    } cases[] = {{"12000", "-8.77456"}, {"12000.6", "-8.77356"}};
    for (const auto& c : cases) {
        DensityAltitudeBoxes boxes = Altitude("12000", "150", c.density_altitude);
        EXPECT_FALSE(FindTemperatureForDensityAltitude(boxes, RealEngine()).refusal);
        EXPECT_EQ(boxes.temperature, c.temperature) << c.density_altitude;
    }
}

TEST(DensityAltitudeSearch, FindsATemperatureCloseToTheOneThatGaveTheDensityAltitude) {
    DensityAltitudeBoxes forward = Altitude("5000", "20", "");
    CalculateDensityAltitude(forward, RealEngine());
    DensityAltitudeBoxes back = Altitude("5000", "", forward.density_altitude.c_str());
    FindTemperatureForDensityAltitude(back, RealEngine());
    EXPECT_NEAR(Value(back.temperature), 20, 0.01);
}

// The temperature box takes -100 to 100, the density altitude box any
// number: a result either box would refuse is told, the box left as it was.
TEST(DensityAltitudeCalculators, AResultTheBoxWouldRefuseIsToldAndNotShown) {
    // The calculation accepts 110 degrees although the temperature box stops at 100. That yields a
    // density altitude whose temperature the search can find but not show.
    DensityAltitudeBoxes forward = Altitude("0", "110", "");
    EXPECT_FALSE(CalculateDensityAltitude(forward, RealEngine()).refusal);
    DensityAltitudeBoxes back = Altitude("0", "3", forward.density_altitude.c_str());
    const Outcome outcome = FindTemperatureForDensityAltitude(back, RealEngine());
    // The fragment stops after the first digit, so the test does not depend on the exact decimals
    // the search reaches near 110. The second check covers the text after the number.
    ExpectRefusal(outcome, "The temperature that gives this density altitude at this altitude is 1",
                  "DensAlt");
    ExpectRefusal(outcome,
                  "; Temperature (C) takes values from -100 to 100, and none of them gives this "
                  "answer. Temperature (C) is left as it was.",
                  "DensAlt");
    EXPECT_EQ(back.temperature, "3");

    ScriptedEngine engine;
    // A result that is not a number must leave the typed 5000 in place and not be written as text.
    engine.density_altitude = [](double, double) {
        return std::numeric_limits<double>::quiet_NaN();
    };
    DensityAltitudeBoxes undefined = Altitude("1000", "3", "5000");
    ExpectRefusal(CalculateDensityAltitude(undefined, engine),
                  "The density altitude at this altitude and temperature cannot be computed. "
                  "Density Altitude is left as it was.",
                  "DaTemp");
    EXPECT_EQ(undefined.density_altitude, "5000");
}

TEST(DensityAltitudeSearch, SwingInVeryColdAirIsDetected) {
    // The target comes from the calculator itself at -100 degrees, a value the temperature box
    // accepts, so a solution exists; the search still has to notice that it cannot settle on one.
    DensityAltitudeBoxes forward = Altitude("4000", "-100", "");
    CalculateDensityAltitude(forward, RealEngine());
    DensityAltitudeBoxes back = Altitude("4000", "3", forward.density_altitude.c_str());
    const Outcome outcome = FindTemperatureForDensityAltitude(back, RealEngine());
    ExpectRefusal(outcome, "swings", "DensAlt");
    EXPECT_EQ(back.temperature, "3");
}

TEST(DensityAltitudeSearch, UnreachableOrUndefinedDensityAltitudesEndTheSearch) {
    ScriptedEngine engine;
    // The density altitude ignores the temperature and stays at 1000, so 5000 is never met and
    // only the limit of 5000 evaluations ends the search.
    engine.density_altitude = [](double altitude, double) { return altitude; };
    DensityAltitudeBoxes flat = Altitude("1000", "3", "5000");
    ExpectRefusal(FindTemperatureForDensityAltitude(flat, engine, 5000), "5000 steps", "DensAlt");
    // The same engine now gives no number at all. The search must report that, because a
    // comparison with such a value is false and could not tell it that it is close.
    engine.density_altitude = [](double, double) {
        return std::numeric_limits<double>::quiet_NaN();
    };
    DensityAltitudeBoxes undefined = Altitude("1000", "3", "5000");
    ExpectRefusal(FindTemperatureForDensityAltitude(undefined, engine), "cannot be computed",
                  "DensAlt");
}

TEST(DensityCalculators, WordsInABoxAreRefusedAtThatBox) {
    DensityRatioBoxes ratio = Ratio("abc", "", "");
    EXPECT_EQ(CalculateDensityRatio(ratio, RealEngine()).refusal->box, "DrAlt");
    DensityAltitudeBoxes altitude = Altitude("", "cold", "");
    EXPECT_EQ(CalculateDensityAltitude(altitude, RealEngine()).refusal->box, "DaTemp");
    EXPECT_EQ(altitude.altitude, "0");
    // The empty density altitude becomes "0" although the temperature is refused, so the boxes are
    // tidied even when nothing is calculated.
    EXPECT_EQ(altitude.density_altitude, "0");
}

}  // namespace
