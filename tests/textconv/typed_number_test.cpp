// Numbers as typed in the user's locale: one whole number or refused with
// the reason. The comma is the decimal point where the locale's separator is
// a comma and groups digits by threes where it is a point; the locale's own
// blank or apostrophe groups too; no mark is ever dropped to make another
// number.
#include "textconv/typed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "common/comma_locale.h"
#include "textconv/text_conversions.h"

namespace {

using textconv::GroupMark;
using textconv::NumberMarks;
using textconv::ReadTypedNumber;

constexpr NumberMarks kEnglish{'.', GroupMark::Comma};
constexpr NumberMarks kGerman{',', GroupMark::Point};
constexpr NumberMarks kCommaUngrouped{',', GroupMark::None};

struct TypedCase {
  const char* typed;
  const char* classic;  // nullptr when refused
};

void ExpectReadings(const NumberMarks& marks, const TypedCase* begin, const TypedCase* end,
                    const char* unit = "") {
  for (const TypedCase* c = begin; c != end; ++c) {
    const textconv::TypedNumber read = ReadTypedNumber(c->typed, unit, marks);
    if (c->classic == nullptr) {
      EXPECT_FALSE(read.read()) << '"' << c->typed << "\" gave \"" << read.number << '"';
      EXPECT_FALSE(read.reason.empty()) << c->typed;
    } else {
      EXPECT_TRUE(read.read()) << '"' << c->typed << "\": " << read.reason;
      EXPECT_EQ(read.number, c->classic) << '"' << c->typed << '"';
      EXPECT_EQ(read.value, textconv::LeadingNumber(c->classic)) << '"' << c->typed << '"';
    }
  }
}

// One reading of each text in the locales a user meets, each set as the
// process's locale: a number, or the reason it is none. The unit is FT.
struct Reading {
  double value;
  const char* reason;  // nullptr for a number
};
constexpr Reading N(double value) { return {value, nullptr}; }
constexpr Reading R(const char* reason) { return {0, reason}; }

constexpr const char* kLocales[] = {"C", "en_US.UTF-8", "de_DE.UTF-8"};
struct LocaleRow {
  const char* typed;
  Reading in[std::size(kLocales)];
};

TEST(TypedNumber, EachTypedTextIsOneNumberOrRefusedWithItsReasonInEachLocale) {
  // Quoted with a plain blank, however the blank was typed.
  const char* const kBlankGroups =
      "\"1 000,5\" is no number here: your locale groups no digits with a blank.";
  const LocaleRow rows[] = {
      {"1,000.5",
       {N(1000.5), N(1000.5),
        R("\"1,000.5\" is no number here: a point cannot follow the decimal comma.")}},
      {"1.000,5",
       {R("\"1.000,5\" is no number here: a comma cannot follow the decimal point."),
        R("\"1.000,5\" is no number here: a comma cannot follow the decimal point."), N(1000.5)}},
      {"2.500",
       {N(2.5), N(2.5),
        R("\"2.500\" is no number here: a point before three digits groups thousands. Type 2500 "
          "without the point, or 2,500 with the decimal comma.")}},
      {"760 m",
       {R("\"760 m\" is not in FT: type the number alone, or followed by FT."),
        R("\"760 m\" is not in FT: type the number alone, or followed by FT."),
        R("\"760 m\" is not in FT: type the number alone, or followed by FT.")}},
      {"2500 ft", {N(2500), N(2500), N(2500)}},
      {" 2500FT ", {N(2500), N(2500), N(2500)}},
      {"1 000,5", {R(kBlankGroups), R(kBlankGroups), R(kBlankGroups)}},
      {"1\u202f000,5", {R(kBlankGroups), R(kBlankGroups), R(kBlankGroups)}},
      {"1'000.5",
       {R("\"1'000.5\" is no number here: your locale groups no digits with an apostrophe."),
        R("\"1'000.5\" is no number here: your locale groups no digits with an apostrophe."),
        R("\"1'000.5\" is no number here: your locale groups no digits with an apostrophe.")}},
      {"", {R("No number was typed."), R("No number was typed."), R("No number was typed.")}},
      {"-0,0",
       {R("\"-0,0\" is no number here: a comma groups digits by threes, and the decimal "
          "separator is a point."),
        R("\"-0,0\" is no number here: a comma groups digits by threes, and the decimal "
          "separator is a point."),
        N(0)}},
      {"12.000,5",
       {R("\"12.000,5\" is no number here: a comma cannot follow the decimal point."),
        R("\"12.000,5\" is no number here: a comma cannot follow the decimal point."),
        N(12000.5)}},
      {"12-",
       {R("\"12-\" is no number: nothing but blanks and FT may follow 12."),
        R("\"12-\" is no number: nothing but blanks and FT may follow 12."),
        R("\"12-\" is no number: nothing but blanks and FT may follow 12.")}},
      {"1e400",
       {R("\"1e400\" is beyond the largest number the program can hold."),
        R("\"1e400\" is beyond the largest number the program can hold."),
        R("\"1e400\" is beyond the largest number the program can hold.")}},
  };
  for (std::size_t l = 0; l < std::size(kLocales); ++l) {
    const ScopedNumericLocale locale(kLocales[l]);
    if (!locale.Had()) GTEST_SKIP() << kLocales[l] << " cannot be had";
    for (const LocaleRow& row : rows) {
      const textconv::TypedNumber read = ReadTypedNumber(row.typed, "FT");
      const Reading& expected = row.in[l];
      const std::string where = std::string(kLocales[l]) + ": \"" + row.typed + '"';
      if (expected.reason == nullptr) {
        EXPECT_TRUE(read.read()) << where << ": " << read.reason;
        EXPECT_EQ(read.value, expected.value) << where;
        EXPECT_FALSE(std::signbit(read.value)) << where;  // "-0,0" is 0, shown as 0
        continue;
      }
      EXPECT_FALSE(read.read()) << where << " gave " << read.value;
      EXPECT_EQ(read.reason, expected.reason) << where;
    }
  }
}

// Where the locale writes a blank or an apostrophe between thousands, any
// of its forms groups: a French user pastes a narrow no-break space or types
// a blank, a Swiss one a typewriter apostrophe or a typographic one.
TEST(TypedNumber, ALocalesBlankOrApostropheGroupsThousandsInEachOfItsForms) {
  const NumberMarks french{',', GroupMark::Blank};
  const TypedCase blanks[] = {
      {"1 000,5", "1000.5"},        {"1\u202f000,5", "1000.5"},   {"1\u00a0000,5", "1000.5"},
      {"-12 500 ft", "-12500"},     {"1 234 567", "1234567"},     {"2.5", "2.5"},
      {"760 ft", "760"},            {"1.000,5", nullptr},          {"1 00,5", nullptr},
      {"1  000", nullptr},          {"12 5", nullptr},             {"1,000.5", nullptr},
  };
  ExpectReadings(french, std::begin(blanks), std::end(blanks), "FT");
  const NumberMarks swiss{'.', GroupMark::Apostrophe};
  const TypedCase apostrophes[] = {
      {"1'000.5", "1000.5"}, {"1\u2019000.5", "1000.5"}, {"1,000.5", "1000.5"},
      {"1'00.5", nullptr},   {"1 000.5", nullptr},       {"1'000,000", nullptr},
  };
  ExpectReadings(swiss, std::begin(apostrophes), std::end(apostrophes));
  // The locales' own marks, as the C library gives them.
  for (const auto& [name, group] : {std::pair{"fr_FR.UTF-8", GroupMark::Blank},
                                    std::pair{"de_CH.UTF-8", GroupMark::Apostrophe},
                                    std::pair{"de_DE.UTF-8", GroupMark::Point},
                                    std::pair{"en_US.UTF-8", GroupMark::Comma}}) {
    const ScopedNumericLocale locale(name);
    if (!locale.Had()) GTEST_SKIP() << name << " cannot be had";
    EXPECT_EQ(textconv::LocaleNumberMarks().group, group) << name;
  }
}

TEST(TypedNumber, WhereTheSeparatorIsACommaTheCommaIsThePoint) {
  const TypedCase cases[] = {
      {"2,5", "2.5"},     {"-12,5", "-12.5"},   {",5", ".5"},        {" 1,5e3 ", "1.5e3"},
      {"12,500", "12.500"},  // no grouping here: the comma is the point
      {"2.5", "2.5"},     {"250", "250"},       {"+7", "7"},
      {"1.2.3", nullptr},  // read whole: never 1.2
      {"1.234,5", nullptr}, {"1,5.2", nullptr}, {"1,2,3", nullptr}, {"-", nullptr},
      {",", nullptr},     {"1,5 x", nullptr},   {"2e", nullptr},
  };
  ExpectReadings(kCommaUngrouped, std::begin(cases), std::end(cases));
}

TEST(TypedNumber, WhereTheSeparatorIsAPointACommaOnlyGroupsThousands) {
  const TypedCase cases[] = {
      {"12,500", "12500"},
      {"1,234,567.25", "1234567.25"},
      {" -12,500", "-12500"},
      {"+999,000", "999000"},
      {"2.5", "2.5"},
      {"1.50", "1.50"},  // as typed, less its marks
      {"2,5", nullptr},  // never 25
      {"12,5", nullptr},
      {"0,500", nullptr},  // a decimal comma, not a thousand
      {"012,500", nullptr},
      {"1234,567", nullptr},
      {"12,5000", nullptr},
      {",500", nullptr},
      {"12,500,", nullptr},
      {"1.5,000", nullptr},
      {"12,500.5,5", nullptr},
      {"1.2.3", nullptr},
  };
  ExpectReadings(kEnglish, std::begin(cases), std::end(cases));
}

TEST(TypedNumber, WhereThePointGroupsThousandsAPointBeforeThreeDigitsIsNoDecimal) {
  const TypedCase cases[] = {
      {"2.500", nullptr},     {"10.000", nullptr},   {"1.234.567", nullptr},
      {"-2.500", nullptr},    {" +12.500 ", nullptr}, {"999.999", nullptr},
      {"2.5", "2.5"},         {"2.50", "2.50"},      {"2.5000", "2.5000"},
      {"0.500", "0.500"},     {".500", ".500"},      {"1000.500", "1000.500"},
      {"250.", "250."},       {"2500", "2500"},      {"2,5", "2.5"},
      // The number is read as a whole: its points are no decimal before the
      // unit or an exponent either.
      {"2.500 ft", nullptr},  {"2.500x", nullptr},   {"2.500e3", nullptr},
      {"2.5 ft", "2.5"},      {"1.000.5", nullptr},
      // Before a decimal comma the points group thousands, by threes only.
      {"1.000,5", "1000.5"},  {"12.000,5", "12000.5"}, {"-1.234.567,25", "-1234567.25"},
      {"1.000,5 ft", "1000.5"}, {"1.00,5", nullptr}, {"1.0000,5", nullptr},
      {"0.500,5", nullptr},   {"1.000,5.5", nullptr}, {"1.000,5,5", nullptr},
  };
  ExpectReadings(kGerman, std::begin(cases), std::end(cases), "FT");
  // Where the comma is the point but the point groups nothing, a point is
  // a decimal point as ever.
  const TypedCase ungrouped[] = {{"2.500", "2.500"}, {"1.234.567", nullptr}};
  ExpectReadings(kCommaUngrouped, std::begin(ungrouped), std::end(ungrouped));
}

TEST(TypedNumber, AThousandsPointIsRefusedWithItsReasonOnlyWhereTheLocaleGroupsWithIt) {
  {
    const ScopedNumericLocale german("de_DE.UTF-8");
    if (!german.Had()) GTEST_SKIP() << "de_DE.UTF-8 cannot be had";
    EXPECT_FALSE(ReadTypedNumber("2.500").read());
    EXPECT_TRUE(std::isnan(textconv::TypedLeadingNumber("10.000")));
    EXPECT_EQ(textconv::TypedLeadingNumber("2.50"), 2.5);
    EXPECT_EQ(ReadTypedNumber(" 2.500 ").reason,
              "\"2.500\" is no number here: a point before three digits groups thousands. "
              "Type 2500 without the point, or 2,500 with the decimal comma.");
    EXPECT_EQ(ReadTypedNumber("1.234.567").reason,
              "\"1.234.567\" is no number here: a point before three digits groups thousands. "
              "Type 1234567 without the points.");
    EXPECT_EQ(ReadTypedNumber("2.500 ft", "FT").reason,
              "\"2.500\" is no number here: a point before three digits groups thousands. "
              "Type 2500 without the point, or 2,500 with the decimal comma.");
    EXPECT_TRUE(std::isnan(textconv::TypedLeadingNumber("2.500 ft")));
    EXPECT_EQ(textconv::TypedLeadingNumber("1.000,5"), 1000.5);
    // Shown with the decimal comma and no grouping, a number reads back as
    // itself.
    for (const double x : {1.125, -12.125, 0.125, 1.5, 1000.5, 2500.0, 1e-20, 1e20}) {
      const std::string shown = textconv::ShownNumberText(textconv::NumberText(x));
      EXPECT_EQ(shown.find('.'), std::string::npos) << shown;
      EXPECT_EQ(textconv::TypedLeadingNumber(shown), x) << shown;
      EXPECT_EQ(ReadTypedNumber(shown).value, x) << shown;
    }
    EXPECT_EQ(textconv::ShownNumberText("1.125"), "1,125");
    EXPECT_EQ(textconv::ShownNumberText(textconv::PatternText(25, "0.#####")), "25,");
  }
  const ScopedNumericLocale point("en_US.UTF-8");
  ASSERT_TRUE(point.Had()) << "made as de_DE.UTF-8 was";
  EXPECT_EQ(ReadTypedNumber("2.500").value, 2.5);
  EXPECT_EQ(textconv::TypedLeadingNumber("2.500"), 2.5);
  EXPECT_EQ(textconv::ShownNumberText("1.125"), "1.125");
  EXPECT_TRUE(std::isnan(textconv::TypedLeadingNumber("1.000,5")));  // never 1.0005
}

// The windows' own texts: a shown number read back, what follows it passed
// over, and a text without a number 0.
TEST(TypedNumber, AShownTextReadsAsTheNumberItStartsWith) {
  const ScopedNumericLocale point("C");
  ASSERT_TRUE(point.Had());
  EXPECT_EQ(textconv::TypedLeadingNumber("12-"), 12);
  EXPECT_EQ(textconv::TypedLeadingNumber(" 7 Custom"), 7);
  EXPECT_EQ(textconv::TypedLeadingNumber("Custom"), 0);
  EXPECT_EQ(textconv::TypedLeadingNumber(""), 0);
  EXPECT_TRUE(std::isnan(textconv::TypedLeadingNumber("2,5")));
}

TEST(TypedNumber, FollowsTheProcessLocale) {
  {
    const ScopedNumericLocale comma;
    if (!comma.Had()) GTEST_SKIP() << "no locale with a decimal comma can be had";
    EXPECT_EQ(textconv::LocaleDecimalSeparator(), ',');
    EXPECT_EQ(ReadTypedNumber("2,5").value, 2.5);
    EXPECT_EQ(textconv::TypedLeadingNumber("2,5"), 2.5);
    EXPECT_EQ(textconv::TypedLeadingNumber("12,5"), 12.5);
    EXPECT_EQ(textconv::TypedLeadingNumber("2.5"), 2.5);
  }
  for (const char* name : {"en_US.UTF-8", "C"}) {
    const ScopedNumericLocale point(name);
    ASSERT_TRUE(point.Had()) << name << ": made as the comma locale was";
    EXPECT_EQ(textconv::LocaleDecimalSeparator(), '.') << name;
    EXPECT_FALSE(ReadTypedNumber("2,5").read()) << name;
    EXPECT_TRUE(std::isnan(textconv::TypedLeadingNumber("2,5"))) << name;
    EXPECT_EQ(textconv::TypedLeadingNumber("12,500"), 12500) << name;
    EXPECT_EQ(ReadTypedNumber("12,500").value, 12500) << name;
    EXPECT_FALSE(ReadTypedNumber("12abc").read()) << name;
  }
}

}  // namespace
