// Every calculator over the real engine: the worked texts, the tidying of
// the boxes, and independent references within the calculators' roundings.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "airspeed_calculator.h"
#include "common/isa_reference.h"
#include "distance_calculator.h"
#include "engine_fixture.h"
#include "gross_weight_calculator.h"
#include "temperature_calculators.h"
#include "textconv/text_conversions.h"

namespace {

using namespace sidecalc;
using sidecalc_test::ExpectRefusal;
using sidecalc_test::RealEngine;

// Puts texts into a boxes struct, lets a calculate function rewrite that struct in place, and
// reads the texts back. The returned outcome holds a refusal, with a message and the box
// concerned, when the input stops the calculation; the text "Error" in a result box is a separate
// signal and can come without a refusal. Exact texts pin the rounding and the trailing point of
// results, while Value turns texts into numbers to set against formulas built from isa_reference.
// The Celsius and Fahrenheit conversions use no struct: they take a text and return an optional
// one.
constexpr double kKnot = 1852.0 / 3600.0 / isa_reference::kFoot;  // ft/s

// Sets the three typed boxes and the kind that says how the speed is to be read. The result boxes
// keep their defaults, so a test can tell from an empty result that nothing was calculated.
AirspeedBoxes Airspeed(const char* speed, const char* altitude, const char* deviation,
                       SpeedKind kind = SpeedKind::True) {
    // Each text built on its own: g++ 12's optimiser reads an assignment
    // from a pointer here as an overlapping copy.
    AirspeedBoxes boxes;
    boxes.airspeed = std::string(speed);
    boxes.altitude = std::string(altitude);
    boxes.deviation = std::string(deviation);
    boxes.kind = kind;
    return boxes;
}

double Value(const std::string& text) {
    return textconv::LeadingNumber(text);
}

// Calibrated airspeed (knots) for a true airspeed at a standard altitude,
// from the compressible pitot relations.
double ReferenceCalibrated(double true_knots, double altitude) {
    using namespace isa_reference;
    // The speed of sound comes out in metres per second and is divided by kFoot, because kKnot is
    // in feet per second; the Mach number below is right only when both use the same unit.
    const double a = std::sqrt(kGamma * kGasConstant * temperature(altitude)) / kFoot;
    const double mach = true_knots * kKnot / a;
    // This is the impact pressure as a fraction of sea-level pressure: delta scales the ratio from
    // local static pressure to the sea-level one. At altitude 0 delta is 1, so the last line
    // undoes this one and the true airspeed comes back unchanged.
    const double impact = delta(altitude) * (std::pow(1 + 0.2 * mach * mach, 3.5) - 1);
    const double a0 = sea_level_speed_of_sound();
    return a0 * std::sqrt(5 * (std::pow(impact + 1, 2.0 / 7.0) - 1)) / kKnot;
}

TEST(AirspeedCalculator, TrueSpeedGivesTheWorkedEquivalentAirspeed) {
    AirspeedBoxes boxes = Airspeed("250", "10000", "0");
    EXPECT_FALSE(CalculateAirspeed(boxes, RealEngine()).refusal);
    EXPECT_EQ(boxes.true_speed, "250.");
    EXPECT_EQ(boxes.equivalent, "214.83806");
    // Equivalent airspeed is the true airspeed times the root of the
    // standard density ratio there (0.7384866 by the standard atmosphere).
    const double sigma =
        isa_reference::delta(10000) * isa_reference::kT0 / isa_reference::temperature(10000);
    // The exact text above pins the rounding, and this line checks the physics: 250 times the root
    // of 0.7384866 is about 214.838.
    EXPECT_NEAR(Value(boxes.equivalent), 250 * std::sqrt(sigma), 0.01);
    EXPECT_NEAR(Value(boxes.calibrated), ReferenceCalibrated(250, 10000), 0.1);
    const double a = std::sqrt(isa_reference::kGamma * isa_reference::kGasConstant *
                               isa_reference::temperature(10000)) /
                     isa_reference::kFoot;
    // The speed of sound at 10,000 ft is about 638 knots, so the expected Mach number is close to
    // 0.392.
    EXPECT_NEAR(Value(boxes.mach), 250 * kKnot / a, 0.0005);
}

TEST(AirspeedCalculator, EachKindGivesTheOtherTwoBack) {
    AirspeedBoxes from_true = Airspeed("300", "20000", "5");
    CalculateAirspeed(from_true, RealEngine());
    // The shown Mach text is fed back, so the input is already rounded. At 20,000 ft and 5 degrees
    // above standard a Mach error of 0.000005 is about 0.003 knots, which fits the 0.01 allowed
    // for the true airspeed below.
    AirspeedBoxes from_mach = Airspeed(from_true.mach.c_str(), "20000", "5", SpeedKind::Mach);
    CalculateAirspeed(from_mach, RealEngine());
    // The typed kind must come back as the same text; a change in the last digit here would make a
    // value drift with each recalculation.
    EXPECT_EQ(from_mach.mach, from_true.mach);
    EXPECT_NEAR(Value(from_mach.true_speed), 300, 0.01);
    AirspeedBoxes from_cal =
        Airspeed(from_true.calibrated.c_str(), "20000", "5", SpeedKind::Calibrated);
    CalculateAirspeed(from_cal, RealEngine());
    EXPECT_NEAR(Value(from_cal.true_speed), 300, 0.01);
    EXPECT_NEAR(Value(from_cal.mach), Value(from_true.mach), 0.00002);
}

TEST(AirspeedCalculator, EquivalentAirspeedComesFromTheTrueSpeedAsShown) {
    AirspeedBoxes boxes = Airspeed("250.1234567", "0", "0");
    CalculateAirspeed(boxes, RealEngine());
    EXPECT_EQ(boxes.true_speed, "250.12346");
    EXPECT_EQ(boxes.equivalent, "250.12346");  // sigma is 1 at sea level, standard
}

// The engine converts no negative speed: the two speeds it would give, and
// the equivalent airspeed, read as errors, whichever kind was typed.
TEST(AirspeedCalculator, ANegativeSpeedGivesNoOtherSpeed) {
    for (const SpeedKind kind : {SpeedKind::True, SpeedKind::Calibrated, SpeedKind::Mach}) {
        AirspeedBoxes boxes = Airspeed("-100", "0", "0", kind);
        EXPECT_FALSE(CalculateAirspeed(boxes, RealEngine()).refusal);
        // Each comparison adds 0 or 1, so the sum counts the boxes that show an error. Two of
        // three means that the typed kind keeps its own value while the other two fail, whichever
        // kind it is.
        const int errors = (boxes.true_speed == "Error") + (boxes.calibrated == "Error") +
                           (boxes.mach == "Error");
        EXPECT_EQ(errors, 2) << static_cast<int>(kind);
        EXPECT_EQ(boxes.equivalent, "Error") << static_cast<int>(kind);
    }
}

TEST(AirspeedCalculator, TidiesItsInputsAndCalculatesAtZeroWhenEmpty) {
    // A single space counts as empty, just as no text does. Tidied inputs read "0", while
    // calculated results carry a trailing point and read "0.".
    AirspeedBoxes empty = Airspeed("", " ", "");
    CalculateAirspeed(empty, RealEngine());
    EXPECT_EQ(empty.airspeed, "0");
    EXPECT_EQ(empty.altitude, "0");
    EXPECT_EQ(empty.deviation, "0");
    EXPECT_EQ(empty.true_speed, "0.");
    EXPECT_EQ(empty.equivalent, "0.");

    // Tidying rewrites the number and does more than trim: "1e3" becomes "1000".
    AirspeedBoxes typed = Airspeed(" 250", "1e3", "75");  // 75 is the box's limit only
    EXPECT_FALSE(CalculateAirspeed(typed, RealEngine()).refusal);
    EXPECT_EQ(typed.airspeed, "250");
    EXPECT_EQ(typed.altitude, "1000");
    EXPECT_EQ(typed.deviation, "75");
}

TEST(AirspeedCalculator, TextThatIsNotANumberStopsAtItsBox) {
    // The altitude is checked first. Its refusal leaves the other two boxes untouched, and their
    // leading spaces prove that neither was tidied.
    AirspeedBoxes boxes = Airspeed(" 250", "abc", " 5");
    ExpectRefusal(CalculateAirspeed(boxes, RealEngine()), "Input must be numeric", "txtASalt");
    EXPECT_EQ(boxes.airspeed, " 250");
    EXPECT_EQ(boxes.deviation, " 5");
    EXPECT_EQ(boxes.true_speed, "");

    // Here the airspeed is the bad box, and both other boxes are already tidied when the refusal
    // comes. Together with the case above this fixes the order: altitude, then deviation, then
    // airspeed.
    AirspeedBoxes later = Airspeed("fast", " 1000", "");
    EXPECT_EQ(CalculateAirspeed(later, RealEngine()).refusal->box, "txtAirspd");
    EXPECT_EQ(later.altitude, "1000");  // tidied before the refusal
    EXPECT_EQ(later.deviation, "0");
}

TEST(AirspeedCalculator, DensityRatioThatCannotBeComputedShowsError) {
    AirspeedBoxes boxes = Airspeed("250", "300000", "0");  // above the last layer
    CalculateAirspeed(boxes, RealEngine());
    EXPECT_EQ(boxes.equivalent, "Error");
}

TEST(TemperatureConversion, GivesTheWorkedTexts) {
    const struct {
        const char* from;
        const char* to;
    } celsius_to_fahrenheit[] = {
        {"100", "212."}, {"37", "98.6"}, {"-40", "-40."}, {"36.6", "97.88"}, {"0", "32."},
    };
    for (const auto& c : celsius_to_fahrenheit) {
        EXPECT_EQ(FahrenheitFromCelsius(c.from), c.to) << c.from;
    }
    const struct {
        const char* from;
        const char* to;
    } fahrenheit_to_celsius[] = {
        {"0", "-17.77778"},
        {"100", "37.77778"},
        {"98.6", "37."},
        {"212", "100."},
    };
    for (const auto& c : fahrenheit_to_celsius) {
        EXPECT_EQ(CelsiusFromFahrenheit(c.from), c.to) << c.from;
    }
}

TEST(TemperatureConversion, AgreesWithTheExactScalesAndConvertsOnlyNumbers) {
    // The allowed difference of 0.000005 is half a unit in the fifth decimal, the most that
    // rounding to five decimals can add.
    for (double c = -90; c <= 90; c += 7.3) {
        const std::string f = *FahrenheitFromCelsius(textconv::NumberText(c));
        EXPECT_NEAR(Value(f), c * 1.8 + 32, 0.000005) << c;
    }
    // 1.7e308 is still a valid double, but times 1.8 it passes the largest one, about 1.8e308. The
    // input is a number, so the answer is the text "Error" and not an empty optional.
    EXPECT_EQ(FahrenheitFromCelsius("1.7e308"), "Error");  // beyond the range of a double
    EXPECT_EQ(CelsiusFromFahrenheit("-1.7e308"), "Error");
    // Blank text gives no value here, unlike the airspeed boxes, where it counts as zero.
    EXPECT_FALSE(FahrenheitFromCelsius("5x"));
    EXPECT_FALSE(FahrenheitFromCelsius("  "));
    EXPECT_FALSE(CelsiusFromFahrenheit(""));
}

TEST(TemperatureAtAltitude, GivesTheWorkedTexts) {
    const struct {
        const char* altitude;
        const char* deviation;
        const char* temperature;
    } cases[] = {
        {"10000", "0", "-4.81213"},
        {"50000", "10", "-46.5"},
        {"100000", "0", "-40."},
    };
    for (const auto& c : cases) {
        TemperatureAtAltitudeBoxes boxes{c.altitude, c.deviation, ""};
        CalculateTemperatureAtAltitude(boxes);
        EXPECT_EQ(boxes.temperature, c.temperature) << c.altitude;
    }
    // The inverse direction: the deviation is the temperature less the standard one, so 0 -
    // (-4.81213) gives 4.81213.
    TemperatureAtAltitudeBoxes delta{"10000", "", "0"};
    CalculateDeviationAtAltitude(delta);
    EXPECT_EQ(delta.deviation, "4.81213");
}

TEST(TemperatureAtAltitude, EmptyBoxesReadAsZeroAndWordsComputeNothing) {
    // The empty altitude is rewritten as "0", but the empty deviation stays empty and is merely
    // read as zero. The result is the standard 15 degrees at sea level.
    TemperatureAtAltitudeBoxes boxes{"", "", ""};
    CalculateTemperatureAtAltitude(boxes);
    EXPECT_EQ(boxes.altitude, "0");
    EXPECT_EQ(boxes.deviation, "");
    EXPECT_EQ(boxes.temperature, "15.");

    // Words are no number, even after one: nothing is computed from them.
    TemperatureAtAltitudeBoxes words{"high", "5 degrees", "7"};
    ExpectRefusal(CalculateTemperatureAtAltitude(words),
                  "The temperature at this altitude and deviation cannot be computed. "
                  "Temperature (C) is left as it was.",
                  "txtTalt");
    EXPECT_EQ(words.altitude, "high");
    EXPECT_EQ(words.temperature, "7");
}

// Each temperature box takes its own range: a result outside it is told,
// the box left as it was, and the focus sent to the altitude.
TEST(TemperatureAtAltitude, AResultOutsideItsBoxIsToldAndNotShown) {
    TemperatureAtAltitudeBoxes cold{"50000", "-60", "7"};  // -56.5 - 60
    ExpectRefusal(CalculateTemperatureAtAltitude(cold),
                  "The temperature at this altitude and deviation is -116.5; Temperature (C) "
                  "takes values from -100 to 100, and none of them gives this answer. "
                  "Temperature (C) is left as it was.",
                  "txtTalt");
    EXPECT_EQ(cold.temperature, "7");
    TemperatureAtAltitudeBoxes hot{"0", "7", "100"};  // 100 - 15
    ExpectRefusal(CalculateDeviationAtAltitude(hot),
                  "The deviation at this altitude and temperature is 85; Delta Temp (C) takes "
                  "values from -60 to 60, and none of them gives this answer.",
                  "txtTalt");
    EXPECT_EQ(hot.deviation, "7");
    TemperatureAtAltitudeBoxes edge{"0", "7", "75"};  // 60, the bound itself
    // The range includes its ends: 75 - 15 = 60 is shown, while the 85 above is refused.
    EXPECT_FALSE(CalculateDeviationAtAltitude(edge).refusal);
    EXPECT_EQ(edge.deviation, "60.");
}

GrossWeightBoxes Weight(const char* weight, const char* angle) {
    return {weight, angle, ""};
}

// Returns just the result text and drops the outcome, so it suits cases where the text alone
// decides the test.
std::string Effective(const char* weight, const char* angle) {
    GrossWeightBoxes boxes = Weight(weight, angle);
    CalculateEffectiveGrossWeight(boxes);
    return boxes.effective;
}

TEST(GrossWeightCalculator, GivesTheWorkedTexts) {
    // The weight is divided by the cosine rounded to five decimals, and the last digits depend on
    // that: 1000 / 0.70711 is 1414.2071, while the unrounded cosine would give 1414.2136. At
    // 89.9999 degrees the cosine rounds to 0 and the result is "Error"; at 180 degrees it is -1,
    // which is refused in the same way, while 360 degrees gives 1 and the weight itself.
    const struct {
        const char* weight;
        const char* angle;
        const char* effective;
    } cases[] = {
        {"1000", "45", "1414.2071"},  // the cosine taken as 0.70711
        {"10000", "30", "11546.94438"}, {"25000", "15", "25881.7941"},
        {"1234", "360", "1234."},       {"0", "30", "0."},
        {"1", "89.997", "20000."},  // the cosine taken as 0.00005
        {"1000", "90", "Error"},        {"1000", "180", "Error"},
        {"1000", "89.9999", "Error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Effective(c.weight, c.angle), c.effective) << c.weight << " at " << c.angle;
    }
    // The cosine is the same for both signs, so a bank to either side gives the same weight.
    EXPECT_EQ(Effective("5000", "-60"), Effective("5000", "60"));
}

TEST(GrossWeightCalculator, FollowsTheLoadFactorOfALevelTurn) {
    for (double angle = 0; angle <= 80; angle += 10) {
        const double expected = 1000 / std::cos(angle * M_PI / 180);
        const std::string shown = Effective("1000", textconv::NumberText(angle).c_str());
        // Rounding the cosine shifts it by up to 0.000005, a relative error that grows as the
        // cosine shrinks, so the tolerance is divided by the cosine too. At 80 degrees it is about
        // 0.33 on 5758.77.
        EXPECT_NEAR(Value(shown), expected, expected * 1e-5 / std::cos(angle * M_PI / 180))
            << angle;
    }
}

TEST(GrossWeightCalculator, EmptyBoxesBecomeZeroAndWordsAreRefused) {
    GrossWeightBoxes empty = Weight("", " ");
    EXPECT_FALSE(CalculateEffectiveGrossWeight(empty).refusal);
    EXPECT_EQ(empty.gross_weight, "0");
    EXPECT_EQ(empty.bank_angle, "0");
    EXPECT_EQ(empty.effective, "0.");

    // The empty angle still becomes "0" although the weight is refused, and the result box stays
    // empty.
    GrossWeightBoxes words = Weight("heavy", "");
    ExpectRefusal(CalculateEffectiveGrossWeight(words), "Input must be numeric", "NormGwt");
    EXPECT_EQ(words.bank_angle, "0");
    EXPECT_EQ(words.effective, "");
}

TEST(DistanceCalculator, GivesTheWorkedTexts) {
    const struct {
        const char* feet;
        const char* nautical_miles;
    } feet_to_nm[] = {{"10000", "1.64579"}, {"5280", "0.86898"}, {"-5280", "-0.86898"}};
    for (const auto& c : feet_to_nm) {
        DistanceBoxes boxes{c.feet, ""};
        FeetToNauticalMiles(boxes, RealEngine());
        EXPECT_EQ(boxes.nautical_miles, c.nautical_miles) << c.feet;
        // The typed box keeps its text, and only the opposite box is written.
        EXPECT_EQ(boxes.feet, c.feet);
    }
    const struct {
        const char* nautical_miles;
        // An empty box converts as zero and gives "0.".
        const char* feet;
    } nm_to_feet[] = {{"1", "6076.1155"}, {"2.5", "15190.28875"}, {"", "0."}};
    for (const auto& c : nm_to_feet) {
        DistanceBoxes boxes{"", c.nautical_miles};
        NauticalMilesToFeet(boxes, RealEngine());
        EXPECT_EQ(boxes.feet, c.feet) << c.nautical_miles;
    }
}

TEST(DistanceCalculator, AgreesWithTheDefinitionsOfFootAndNauticalMile) {
    const double feet_per_nm = 1852 / isa_reference::kFoot;
    for (double nm : {0.5, 3.0, 250.0}) {
        DistanceBoxes boxes{"", textconv::NumberText(nm)};
        NauticalMilesToFeet(boxes, RealEngine());
        // The engine's mile ratio is kept to 12 significant digits.
        EXPECT_NEAR(Value(boxes.feet), nm * feet_per_nm, 1e-5 + nm * feet_per_nm * 3e-9) << nm;
    }
}

TEST(DistanceCalculator, RefusesWordsAndChangesNothing) {
    // The opposite box starts with a value, so a conversion that cleared or overwrote it before
    // checking its input would show up here.
    DistanceBoxes boxes{"abc", "1.5"};
    ExpectRefusal(FeetToNauticalMiles(boxes, RealEngine()), "Input must be numeric", "txtFtNm");
    EXPECT_EQ(boxes.nautical_miles, "1.5");
    EXPECT_EQ(boxes.feet, "abc");
}

}  // namespace
