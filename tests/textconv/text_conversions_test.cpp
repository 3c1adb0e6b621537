/*
 * Checks the exact text that numbers, dates and fixed-width fields are turned into, and the values
 * read back from text. Where a test has a table, it loops over it and prints the failing input, so
 * one bad case does not hide the others. Numbers read are compared for exact equality, because
 * reading has to give the nearest double. The tests share no data, but the locale test touches the
 * process-wide LC_NUMERIC setting and has to put it back.
 */
#include "textconv/text_conversions.h"
#include "textconv/utf8.h"

#include <gtest/gtest.h>

#include "common/comma_locale.h"

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

using textconv::FixedText;
using textconv::IsNumericText;
using textconv::LeadingNumber;
using textconv::NumberText;
using textconv::PatternText;
using textconv::SignedNumberText;
using textconv::Trimmed;

struct NumberCase {
  double value;
  const char* text;
};

// Sixteen integer digits bring the exponent form, where 15 still print plainly: 1234567890123456
// is rounded to 15 digits and becomes 1.23456789012346E+15. On the small side 0.000123 stays plain
// while 1e-20 does not.
TEST(NumberText, WritesPlainTextWithFifteenSignificantDigits) {
  const NumberCase cases[] = {
      {-9999.99, "-9999.99"},
      {0.5, "0.5"},
      {250, "250"},
      {0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},  // 0.30000000000000004 at 17 digits
      {1.0 / 3.0, "0.333333333333333"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {1e20, "1E+20"},
      {0.000123, "0.000123"},
      {1e-20, "1E-20"},
      {-2.5e-16, "-2.5E-16"},
      {4.07, "4.07"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// The capitals matter: std::to_chars would write "nan" and "inf".
TEST(NumberText, NamesNonFiniteValues) {
  EXPECT_EQ(NumberText(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(NumberText(std::numeric_limits<double>::infinity()), "Inf");
  EXPECT_EQ(NumberText(-std::numeric_limits<double>::infinity()), "-Inf");
}

// Zero gets the blank too, and keeps its only digit: the zero is dropped just in front of a
// fraction, as in " .5" and "-.25".
TEST(SignedNumberText, PutsABlankForTheSignAndDropsTheLeadingZero) {
  const NumberCase cases[] = {
      {3010, " 3010"}, {-2, "-2"}, {0.5, " .5"}, {-0.25, "-.25"}, {0, " 0"}, {1.5, " 1.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(SignedNumberText(c.value), c.text) << c.value;
}

struct PatternCase {
  double value;
  const char* pattern;
  const char* text;
};

// Rounding starts from the 15-digit decimal form, not the binary value: 2.675 is stored slightly
// below the half, yet its 15 digits read 2.67500000000000 and give "2.68". A '#' place disappears
// when it has nothing to show, but the point before it stays, as in "25.".
TEST(PatternText, LaysNumbersOutByPattern) {
  const PatternCase cases[] = {
      {2.5, "######0.0##", "2.5"},
      {12.34567, "######0.0##", "12.346"},
      {25, "0.#####", "25."},
      {0.125, "0.#####", "0.125"},
      {4.07, "0.0000", "4.0700"},
      {25, "######0.0######", "25.0"},
      {-3.14159, "0.00", "-3.14"},
      {2.675, "0.00", "2.68"},    // binary value is just below the half
      {-2.5, "0", "-3"},          // halves away from zero
      {0.5, "0", "1"},
      {-0.0001, "0.00", "0.00"},  // no minus sign on a value shown as zero
      {9.9996, "0.000", "10.000"},
      {123456.0, "0.#####", "123456."},
      {1e20, "0.##", "100000000000000000000."},
      {0.00001234, "0.0#####", "0.000012"},
      {7, "00", "07"},
      {1234.5, "0.0", "1234.5"},
      {0.35, "#.#", ".4"},
  };
  for (const auto& c : cases) EXPECT_EQ(PatternText(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

// "mm" next to hours or seconds means minutes, while "mmm" is the month's short name. AMPM in the
// pattern switches "hh" to the 12-hour clock, so hour 14 shows as 02; without it the same hour
// shows as 14.
TEST(PatternText, LaysDatesAndTimesOutByPattern) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so month 11 is December.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 9;
  t.tm_hour = 14;
  t.tm_min = 5;
  t.tm_sec = 9;
  EXPECT_EQ(PatternText(t, "hhmmss"), "140509");
  EXPECT_EQ(PatternText(t, "mmm d yyyy"), "Dec 9 2026");
  EXPECT_EQ(PatternText(t, "hh:mm:ss AMPM"), "02:05:09 PM");
  // Midnight and noon are the edges of the 12-hour clock: both show 12, the first with AM and the
  // second with PM, while the 24-hour pattern shows midnight as 00.
  t.tm_hour = 0;
  EXPECT_EQ(PatternText(t, "hh:mm:ss AMPM"), "12:05:09 AM");
  EXPECT_EQ(PatternText(t, "hhmmss"), "000509");
  t.tm_hour = 12;
  EXPECT_EQ(PatternText(t, "hh:mm:ss AMPM"), "12:05:09 PM");
}

// The longest start that forms a number counts, and the rest is ignored. An exponent without
// digits is not part of it, so "1e+" gives 1, and "1.2.3" stops at its second point. A text that
// starts with no number gives 0.
TEST(LeadingNumber, ReadsTheNumberAtTheStartOfAText) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12-", 12},      {"  3.5 ft", 3.5}, {"-", 0},       {".", 0},          {"", 0},
      {"abc", 0},       {"-.5", -0.5},     {"+7", 7},      {"1e3", 1000},     {"1E-2x", 0.01},
      {"1e", 1},        {"1e+", 1},        {"1.2.3", 1.2}, {"-9999.99", -9999.99},
      {"  -12.5e1 ", -125},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

// A number beyond the largest double is no number it could be confused
// with: it reads as an infinity of its sign, never as 0. One nearer zero
// than the smallest denormal reads as a zero of its sign, a denormal as
// itself: both are the nearest double.
TEST(LeadingNumber, ReadsBeyondTheDoubleRangeAsInfinityAndBelowItAsTheNearestDouble) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  constexpr double kLargest = std::numeric_limits<double>::max();
  constexpr double kSmallest = std::numeric_limits<double>::denorm_min();
  // Equals 1e309 written without an exponent; the largest double has 309 integer digits.
  const std::string three_hundred_ten_digits = "1" + std::string(309, '0');
  // The value decides, not the exponent alone: "0.0001e313" is 1e309 and overflows, "1000e-326" is
  // 1e-323 and survives as a denormal, and "10000e-330" is 1e-326 and falls to zero.
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {"1e400", kInfinity},
      {"-1e400", -kInfinity},
      {"+1e400", kInfinity},
      {"  1E400 ft", kInfinity},
      {"1e309", kInfinity},
      {"1.8e308", kInfinity},
      {"0.0001e313", kInfinity},
      {three_hundred_ten_digits, kInfinity},
      {"-" + three_hundred_ten_digits + ".5", -kInfinity},
      {"1e99999999999999999999999", kInfinity},
      {"1.7976931348623157e308", kLargest},
      {"-1.7976931348623157e308", -kLargest},
      {"1e308", 1e308},
      {"4.9406564584124654e-324", kSmallest},
      {"1000e-326", 1e-323},
      {"1e-400", 0},
      {"10000e-330", 0},
      {"0.000001e-320", 0},
      {"1e-99999999999999999999999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
  // The loop above cannot see the sign of a zero, because 0.0 and -0.0 compare equal.
  EXPECT_TRUE(std::signbit(LeadingNumber("-1e-400")));
  EXPECT_FALSE(std::signbit(LeadingNumber("1e-400")));
}

// Stricter than LeadingNumber(): "12-" and "1e" yield 12 and 1 there, but are refused here because
// something is left over after the number.
TEST(IsNumericText, AcceptsOnlyAWholeNumberLessSurroundingBlanks) {
  EXPECT_TRUE(IsNumericText("  12.5  "));
  EXPECT_TRUE(IsNumericText("-1e5"));
  EXPECT_TRUE(IsNumericText(".5"));
  EXPECT_FALSE(IsNumericText("12-"));
  EXPECT_FALSE(IsNumericText(""));
  EXPECT_FALSE(IsNumericText("   "));
  EXPECT_FALSE(IsNumericText("-"));
  EXPECT_FALSE(IsNumericText("1 2"));
  EXPECT_FALSE(IsNumericText("1e"));
}

// "1.79769313486232E+308" is the largest double rounded to 15 digits. That rounding went up, past
// the largest double, so the text is out of range.
TEST(IsNumericText, RefusesANumberBeyondTheDoubleRangeButNotOneNearZero) {
  for (const char* text : {"1e400", "-1e400", " +1e400 ", "1e309", "-1.8e308", "0.01e311",
                           "1.79769313486232E+308"}) {
    EXPECT_FALSE(IsNumericText(text)) << '"' << text << '"';
  }
  EXPECT_FALSE(IsNumericText("1" + std::string(309, '0')));
  // Values too small for a double still count as numbers, and a zero mantissa is zero whatever its
  // exponent, so "0e400" does not overflow.
  for (const char* text : {"1.7976931348623157e308", "-1e308", "1e-400", "-1e-400", "4.9e-324",
                           "0e400", "0.000e99999"}) {
    EXPECT_TRUE(IsNumericText(text)) << '"' << text << '"';
  }
}

TEST(FixedTexts, TrimBlanksAndPadOrCutToWidth) {
  EXPECT_EQ(Trimmed("  a b  "), "a b");
  EXPECT_EQ(Trimmed("\tx\t"), "\tx\t");  // TABs separate fields and stay
  EXPECT_EQ(Trimmed("    "), "");
  EXPECT_EQ(FixedText("abc", 5), "abc  ");
  EXPECT_EQ(FixedText("abcdef", 4), "abcd");
  EXPECT_EQ(FixedText("", 2), "  ");
}

// A cut that knows the bytes after it drops a UTF-8 character it divides,
// and only that: a Latin-1 letter, a character the text does not complete
// and a text that is not UTF-8 before the cut keep their bytes.
TEST(FixedTexts, ACutDropsOnlyTheUtf8CharacterItDivides) {
  // With the cut at 24 bytes, 23 bytes of filler leave room for just the first byte of what
  // follows; substr(1) leaves room for two.
  const std::string date(23, 'D');
  const std::string dash = "\xE2\x80\x94", e_acute = "\xC3\xA9", plane = "\xF0\x9F\x9B\xAB";
  const std::string latin1_e = "\xE9";
  // In the kept rows a lead byte stands at the cut but is not dropped: 'X' cannot continue "\xC2",
  // "\xE2\x80" lacks its third byte, and the stray "\x80" follows a character that is already
  // complete. The Latin-1 row breaks UTF-8 at its very first byte, so the divided character at its
  // end keeps "\xC3".
  const struct {
    std::string text;
    std::string kept;
  } cases[] = {
      {date + dash + "5", date},                                     // a dash divided
      {date.substr(1) + plane, date.substr(1)},                      // U+1F6EB divided
      {date.substr(1) + e_acute + "5", date.substr(1) + e_acute},    // cut between
      {date + "\xC2" + "X", date + "\xC2"},                          // a Latin-1 letter
      {date + "\xE2\x80", date + "\xE2"},                            // not completed
      {date + e_acute + "\x80", date + "\xC3"},                      // one byte too many
      {latin1_e + date.substr(1) + e_acute, latin1_e + date.substr(1) + "\xC3"},  // Latin-1
      {date, date},
  };
  // The last row is shorter than the cut and comes back as it is, without the padding FixedText()
  // adds.
  for (const auto& c : cases) {
    EXPECT_EQ(textconv::CutUtf8(c.text, 24), c.kept) << c.text;
  }
}

TEST(NumberText, IgnoresTheProcessLocale) {
  // Copied into a string, because a later setlocale call may overwrite the text the returned
  // pointer refers to.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (comma_locale() == nullptr) GTEST_SKIP() << "no locale with a decimal comma can be had";
  EXPECT_EQ(NumberText(0.5), "0.5");
  EXPECT_EQ(PatternText(2.5, "0.00"), "2.50");
  EXPECT_EQ(LeadingNumber("2,5"), 2);  // the comma never reads as a point
  EXPECT_EQ(LeadingNumber("2.5"), 2.5);
  // Reached even after a failed EXPECT, which does not leave the test; otherwise later tests in
  // the process would run with the decimal comma.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
