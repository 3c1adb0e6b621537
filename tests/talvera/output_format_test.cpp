// The output pattern ladder and the warning lines, case by case.
#include <gtest/gtest.h>

#include "calculation/output_format.h"
#include "calculation/single_point_report.h"

namespace talvera {
namespace {

// Pins the exact text that the formatting functions return for calculated values, warning lines,
// the single-point report and its date, by calling them with literal inputs. No window or engine
// takes part, and the tests share no state, so they can run in any order. The expected strings fix
// blanks, tabs and line ends too, so a change of one column width fails here.
TEST(OutputValueText, LimitedDecimalsFollowTheValuesSize) {
    // 1000.4 loses its decimals but exactly 1000 keeps one, because that step begins only above
    // 1000.
    const std::pair<double, const char*> cases[] = {
        {1234.56, "1235"},      {1000.4, "1000"},      {123.456, "123.5"},
        {12.3456, "12.35"},     {1.23456, "1.235"},    {0.5, "0.5"},
        {0.000123456, "0.0001235"}, {-123.456, "-123.5"}, {0.0000001, "0.0000001"},
        {1000, "1000.0"},
    };
    for (auto [value, shown] : cases) EXPECT_EQ(OutputValueText(value, true), shown) << value;
}

TEST(OutputValueText, UnlimitedDecimalsShowOneToSeven) {
    EXPECT_EQ(OutputValueText(123.456, false), "123.456");
    EXPECT_EQ(OutputValueText(2, false), "2.0");
    EXPECT_EQ(OutputValueText(0.123456789, false), "0.1234568");
}

// With limiting off, 1500 gets the long pattern whatever its size.
TEST(OutputPattern, ComparisonsAreStrict) {
    EXPECT_STREQ(OutputPattern(1000, true), "######0.0");
    EXPECT_STREQ(OutputPattern(1500, true), "######0");
    EXPECT_STREQ(OutputPattern(999.99, true), "######0.0");
    EXPECT_STREQ(OutputPattern(-0.0001, true), "######0.0######");
    EXPECT_STREQ(OutputPattern(1500, false), "######0.0######");
}

TEST(RoundToInteger, HalvesGoToTheEvenNeighbourAndTheEndsSaturate) {
    EXPECT_EQ(RoundToInteger(2.5), 2);
    EXPECT_EQ(RoundToInteger(3.5), 4);
    EXPECT_EQ(RoundToInteger(-2.5), -2);
    // Saturating matters because wrapping 40000 to 16 bits would give -25536.
    EXPECT_EQ(RoundToInteger(40000), 32767);
    EXPECT_EQ(RoundToInteger(-40000), -32768);
}

TEST(WarningDetailLine, KindWordsOperatorsAndTails) {
    // The arguments are kind, first value, operator, second value.
    EXPECT_EQ(WarningDetailLine(2, 1250, 4, 1200), "     Output 1250 > Threshold 1200");
    EXPECT_EQ(WarningDetailLine(5, -2, 6, 0.5), "     Input -2 <> Input .5");
    EXPECT_EQ(WarningDetailLine(1, 3, 8, -9999.99), "     Output 3Output -9999.99 Operand 2 = N/C");
    // Kind 9 and operator 9 add no words or sign, so 1 and 2 run together as "12".
    EXPECT_EQ(WarningDetailLine(9, 1, 9, 2), "     12");
}

TEST(SingleReport, IdsOfThreeDigitsLineUpAndLongValuesKeepTheirLength) {
    ReportData data;
    data.inputs = {{"123", " A", "-12.5", "FT", 0}, {"7", " B", "123456789.5", "", 0},
                   {"1234", " A NAME LONGER THAN TWENTY-NINE CHARACTERS", "1", "", 2}};
    const std::string report = SingleReport(data);
    // The name is padded or cut to 30 characters and the value right-aligned in 10; an
    // 11-character value takes one of the six blanks after it, which keeps the units column in
    // place.
    EXPECT_NE(report.find("\r\n 123  A" + std::string(28, ' ') + "\t     -12.5      FT\r\n"),
              std::string::npos);
    EXPECT_NE(report.find("\r\n7  B" + std::string(28, ' ') + "\t123456789.5     \r\n"),
              std::string::npos);
    EXPECT_NE(report.find("\r\n1234  A NAME LONGER THAN TWENTY-NIN\t       1.0      \r\n"),
              std::string::npos);
    // No warnings: the report ends with the errors section.
    EXPECT_EQ(report.substr(report.size() - 90), "ERRORS\r\n" + std::string(80, '-') + "\r\n");
}

TEST(ReportDateTime, MonthAndDayWithoutZerosTwoDigitYearAndLowerCaseHalf) {
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 mean March 2026.
    when.tm_year = 126, when.tm_mon = 2, when.tm_mday = 5, when.tm_hour = 9, when.tm_min = 7;
    EXPECT_EQ(ReportDateTime(when), "3/5/26 09:07 am");
    when.tm_hour = 0;
    EXPECT_EQ(ReportDateTime(when), "3/5/26 12:07 am");
    when.tm_hour = 23;
    EXPECT_EQ(ReportDateTime(when), "3/5/26 11:07 pm");
}

}  // namespace
}  // namespace talvera
