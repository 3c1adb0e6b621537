/*
 * Pins down how typed box text is checked, read as a number and written back. Each check returns
 * the text the box is left with and an optional message, and the tables pair a typed text with
 * both, compared by one shared helper. The reading functions are then held to the same verdicts as
 * the checks. The last two tests depend on the numeric locale, so they hold a locale object for
 * each half and skip where the system lacks that locale; the earlier ones expect a decimal point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "box_texts.h"
#include "common/comma_locale.h"
#include "temperature_calculators.h"

namespace {

using namespace sidecalc;

struct CheckCase {
    const char* typed;
    const char* text_after;
    const char* message;  // nullptr when the check passes
};

// The ASSERT_TRUE leaves only this helper, so an absent message is not dereferenced and the
// caller's loop still goes on to its next row. The typed text is printed because a failure's line
// number is the same for every row.
void ExpectCheck(const BoxCheck& check, const CheckCase& c) {
    EXPECT_EQ(check.text, c.text_after) << '"' << c.typed << '"';
    if (c.message == nullptr) {
        EXPECT_FALSE(check.message) << '"' << c.typed << '"';
    } else {
        ASSERT_TRUE(check.message) << '"' << c.typed << '"';
        EXPECT_EQ(*check.message, c.message) << '"' << c.typed << '"';
    }
}

TEST(BoxChecks, NumericCheckMakesBlanksZeroAndRefusesOtherTextsUnchanged) {
    // Only wholly blank text is rewritten: three spaces become "0", yet " 250" keeps its leading
    // space. A leading number is not enough, so "12abc" is refused whole rather than taken as 12.
    const CheckCase cases[] = {
        {"", "0", nullptr},
        {"   ", "0", nullptr},
        {" 250", " 250", nullptr},
        {"-1.5e3", "-1.5e3", nullptr},
        {"12abc", "12abc", "Input must be numeric"},
        {"abc", "abc", "Input must be numeric"},
    };
    for (const auto& c : cases) ExpectCheck(NumericBoxCheck(c.typed), c);
}

TEST(BoxChecks, RangeCheckTakesItsBoundsAndRefusesBeyond) {
    // Both bounds belong to the range, and a blank becomes 0 before it is compared. The last row
    // ends in a letter O, so it gets the numeric message, not the range one.
    const CheckCase deviation[] = {
        {"-60", "-60", nullptr},
        {"60", "60", nullptr},
        {"", "0", nullptr},
        {"-60.5", "-60.5", "Valid inputs are from -60 to 60"},
        {"60.01", "60.01", "Valid inputs are from -60 to 60"},
        {"6O", "6O", "Input must be numeric"},
    };
    for (const auto& c : deviation) {
        ExpectCheck(RangeBoxCheck(c.typed, -60, 60, kDeviationRangeMessage), c);
    }
    const CheckCase temperature[] = {
        {"-100", "-100", nullptr},
        {"100", "100", nullptr},
        {"100.001", "100.001", "Valid inputs are from -100 to 100"},
    };
    for (const auto& c : temperature) {
        ExpectCheck(RangeBoxCheck(c.typed, -100, 100, kTemperatureRangeMessage), c);
    }
}

TEST(BoxChecks, RatioCheckWantsAboveZeroUpToTwo) {
    // The lower bound is excluded and the upper included. A blank is first made "0" and then
    // refused as 0, so here the text changes even though the check fails.
    const CheckCase cases[] = {
        {"2", "2", nullptr},
        {"0.0001", "0.0001", nullptr},
        {"0", "0", "Valid inputs are from greater than 0 to 2"},
        {"", "0", "Valid inputs are from greater than 0 to 2"},
        {"-1", "-1", "Valid inputs are from greater than 0 to 2"},
        {"2.5", "2.5", "Valid inputs are from greater than 0 to 2"},
    };
    for (const auto& c : cases) ExpectCheck(RatioBoxCheck(c.typed), c);
}

// A number beyond the range of a double is refused as words are, by every
// check and by an action's reading, never taken as 0; one that rounds to 0
// is the number 0.
TEST(BoxChecks, ANumberBeyondTheDoubleRangeIsRefusedAsNotNumeric) {
    for (const char* typed : {"1e400", "-1e400", " 1E400 ", "1e309"}) {
        const CheckCase refused = {typed, typed, "Input must be numeric"};
        ExpectCheck(NumericBoxCheck(typed), refused);
        ExpectCheck(RangeBoxCheck(typed, -60, 60, kDeviationRangeMessage), refused);
        // With bounds this wide the message is still the numeric one, so overflow is not reported
        // as out of range.
        ExpectCheck(RangeBoxCheck(typed, -1e300, 1e300, kDeviationRangeMessage), refused);
        ExpectCheck(RatioBoxCheck(typed), refused);
        std::string text = typed;
        // 42 is a marker: finding it unchanged afterwards shows that a refused reading leaves the
        // caller's variable alone.
        double value = 42;
        const auto refusal = ReadNumber(text, "txtFtNm", value);
        ASSERT_TRUE(refusal) << typed;
        EXPECT_EQ(refusal->message, "Input must be numeric");
        EXPECT_EQ(refusal->box, "txtFtNm");
        EXPECT_EQ(value, 42) << typed;
    }
    // 1e-400 underflows to 0, which lies within -60 to 60 but is not above 0, so the next check
    // refuses it.
    ExpectCheck(RangeBoxCheck("1e-400", -60, 60, kDeviationRangeMessage), {"1e-400", "1e-400", nullptr});
    ExpectCheck(RatioBoxCheck("1e-400"),
                {"1e-400", "1e-400", "Valid inputs are from greater than 0 to 2"});
}

TEST(BoxChecks, ResultTextShowsErrorForWhatIsNotANumber) {
    // Without a format the decimal separator stays even when no digits follow it.
    EXPECT_EQ(ResultText(250), "250.");
    EXPECT_EQ(ResultText(2.5, "0.##"), "2.5");
    EXPECT_EQ(ResultText(std::numeric_limits<double>::quiet_NaN()), "Error");
    EXPECT_EQ(ResultText(std::numeric_limits<double>::infinity()), "Error");
}

// Where the locale groups thousands with a point, "10.000" in any box is
// refused with the reason, never read as 10; a result is written with the
// decimal comma, so that it reads back as itself. Elsewhere "10.000" is 10.
TEST(BoxChecks, AThousandsPointIsRefusedOnlyWhereTheLocaleGroupsWithIt) {
    const char* reason =
        "\"10.000\" is no number here: a point before three digits groups thousands. Type 10000 "
        "without the point, or 10,000 with the decimal comma.";
    {
        // The block ends this locale's scope before the en_US one is made. A skip returns from the
        // whole test, so the second half does not run either.
        const ScopedNumericLocale german("de_DE.UTF-8");
        if (!german.Had()) GTEST_SKIP() << "de_DE.UTF-8 cannot be had";
        ExpectCheck(NumericBoxCheck("10.000"), {"10.000", "10.000", reason});
        ExpectCheck(RangeBoxCheck("10.000", kDeviationRange), {"10.000", "10.000", reason});
        // Two digits after the point cannot be a thousands group, so this is 2.5. The next text
        // has three, but a lone 0 before the point keeps it a decimal.
        ExpectCheck(NumericBoxCheck("2.50"), {"2.50", "2.50", nullptr});
        ExpectCheck(NumericBoxCheck("0.500"), {"0.500", "0.500", nullptr});
        // An American-written number says why it is none, as the grids do.
        ExpectCheck(NumericBoxCheck("1,000.5"),
                    {"1,000.5", "1,000.5",
                     "\"1,000.5\" is no number here: a point cannot follow the decimal comma."});
        ExpectCheck(NumericBoxCheck("1.000,5"), {"1.000,5", "1.000,5", nullptr});
        std::string text = "10.000";
        double value = 42;
        const std::optional<Refusal> refused = ReadNumber(text, "txtASalt", value);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message, reason);
        EXPECT_EQ(refused->box, "txtASalt");
        EXPECT_EQ(value, 42);
        EXPECT_FALSE(CelsiusFromFahrenheit("2.500"));
        EXPECT_EQ(ResultText(1.125), "1,125");
        EXPECT_EQ(ResultText(1125), "1125,");
        EXPECT_EQ(BoxText(12.125), "12,125");
        // Three decimals make this the risky round trip: written with a point, 12.125 would look
        // like grouped thousands here.
        EXPECT_EQ(BoxNumber(BoxText(12.125)), 12.125);
    }
    const ScopedNumericLocale point("en_US.UTF-8");
    if (!point.Had()) GTEST_SKIP() << "en_US.UTF-8 cannot be had";
    ExpectCheck(NumericBoxCheck("10.000"), {"10.000", "10.000", nullptr});
    EXPECT_EQ(BoxNumber("10.000"), 10);
    EXPECT_EQ(ResultText(1.125), "1.125");
    EXPECT_EQ(BoxText(12.125), "12.125");
}

// Where the user's decimal separator is a comma, "2,5" in any box is 2.5,
// checked against its range as such; elsewhere it is no number, never 25,
// while "12,500" groups thousands.
TEST(BoxChecks, ACommaIsTheDecimalPointOnlyWhereTheLocaleSaysSo) {
    {
        const ScopedNumericLocale comma;
        if (!comma.Had()) GTEST_SKIP() << "no locale with a decimal comma can be had";
        ExpectCheck(NumericBoxCheck("2,5"), {"2,5", "2,5", nullptr});
        ExpectCheck(RangeBoxCheck("59,5", kDeviationRange), {"59,5", "59,5", nullptr});
        ExpectCheck(RangeBoxCheck("-60,5", kDeviationRange),
                    {"-60,5", "-60,5", "Valid inputs are from -60 to 60"});
        ExpectCheck(RatioBoxCheck("1,5"), {"1,5", "1,5", nullptr});
        ExpectCheck(RatioBoxCheck("2,5"),
                    {"2,5", "2,5", "Valid inputs are from greater than 0 to 2"});
        std::string text = "12,5";
        double value = 0;
        // No refusal means success, and only then is the value written.
        EXPECT_FALSE(ReadNumber(text, "DrTemp", value));
        EXPECT_EQ(value, 12.5);
        // (50.9 - 32) * 5 / 9 = 10.5, so the comma is honoured both in reading and in writing.
        EXPECT_EQ(CelsiusFromFahrenheit("50,9"), "10,5");
        TemperatureAtAltitudeBoxes boxes{"0", "2,5", ""};
        CalculateTemperatureAtAltitude(boxes);
        EXPECT_EQ(boxes.temperature, "17,5");
    }
    const ScopedNumericLocale point("en_US.UTF-8");
    if (!point.Had()) GTEST_SKIP() << "en_US.UTF-8 cannot be had";
    const std::pair<const char*, const char*> commas[] = {
        {"2,5", "\"2,5\" is no number here: a comma groups digits by threes, and the decimal "
                "separator is a point."},
        {"0,5", "\"0,5\" is no number here: a comma groups digits by threes, and the decimal "
                "separator is a point."},
        {"1.234,5", "\"1.234,5\" is no number here: a comma cannot follow the decimal point."}};
    for (const auto& [typed, reason] : commas) {
        const CheckCase refused = {typed, typed, reason};
        ExpectCheck(NumericBoxCheck(typed), refused);
        ExpectCheck(RangeBoxCheck(typed, kDeviationRange), refused);
        ExpectCheck(RatioBoxCheck(typed), refused);
        std::string text = typed;
        double value = 42;
        ASSERT_TRUE(ReadNumber(text, "DrTemp", value)) << typed;
        EXPECT_EQ(value, 42) << typed;
        // BoxNumber returns a plain double with no room for a reason, so it signals refusal with
        // NaN, which needs isnan because NaN equals nothing.
        EXPECT_TRUE(std::isnan(BoxNumber(typed))) << typed;
        EXPECT_FALSE(CelsiusFromFahrenheit(typed)) << typed;
    }
    // Three digits follow the comma, so it groups: the value is 12500 while the box keeps the text
    // as typed.
    ExpectCheck(NumericBoxCheck("12,500"), {"12,500", "12,500", nullptr});
    EXPECT_EQ(BoxNumber("12,500"), 12500);
}

}  // namespace
