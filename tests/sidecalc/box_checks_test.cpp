#include <gtest/gtest.h>

#include "box_texts.h"

namespace {

using namespace sidecalc;

struct CheckCase {
    const char* typed;
    const char* text_after;
    const char* message;  // nullptr when the check passes
};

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

TEST(BoxChecks, ResultTextShowsErrorForWhatIsNotANumber) {
    EXPECT_EQ(ResultText(250), "250.");
    EXPECT_EQ(ResultText(2.5, "0.##"), "2.5");
    EXPECT_EQ(ResultText(std::numeric_limits<double>::quiet_NaN()), "Error");
    EXPECT_EQ(ResultText(std::numeric_limits<double>::infinity()), "Error");
}

}  // namespace
