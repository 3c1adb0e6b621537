// Numbers as typed in the user's locale: the comma is the decimal point
// where the locale's separator is a comma, groups digits by threes where it
// is a point, and is never dropped to make another number.
#include "textconv/typed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "common/comma_locale.h"
#include "textconv/text_conversions.h"

namespace {

using textconv::TypedNumberText;

struct TypedCase {
  const char* typed;
  const char* classic;  // nullptr when refused
};

void ExpectReadings(char separator, const TypedCase* begin, const TypedCase* end,
                    bool point_groups = false) {
  for (const TypedCase* c = begin; c != end; ++c) {
    const std::optional<std::string> classic = TypedNumberText(c->typed, separator, point_groups);
    if (c->classic == nullptr) {
      EXPECT_FALSE(classic) << '"' << c->typed << "\" gave \"" << classic.value_or("") << '"';
    } else {
      EXPECT_EQ(classic, std::optional<std::string>(c->classic)) << '"' << c->typed << '"';
    }
  }
}

TEST(TypedNumber, WhereTheSeparatorIsACommaTheCommaIsThePoint) {
  const TypedCase cases[] = {
      {"2,5", "2.5"},     {"-12,5", "-12.5"},   {",5", ".5"},        {" 1,5e3 ", " 1.5e3 "},
      {"12,500", "12.500"},  // no grouping here: the comma is the point
      {"2.5", "2.5"},     {"250", "250"},       {"1.2.3", "1.2.3"},  // no comma: as before
      {"1.234,5", nullptr}, {"1,5.2", nullptr}, {"1,2,3", nullptr},
  };
  ExpectReadings(',', std::begin(cases), std::end(cases));
}

TEST(TypedNumber, WhereTheSeparatorIsAPointACommaOnlyGroupsThousands) {
  const TypedCase cases[] = {
      {"12,500", "12500"},
      {"1,234,567.25", "1234567.25"},
      {" -12,500", " -12500"},
      {"+999,000", "+999000"},
      {"2.5", "2.5"},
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
  };
  ExpectReadings('.', std::begin(cases), std::end(cases));
}

TEST(TypedNumber, WhereThePointGroupsThousandsAPointBeforeThreeDigitsIsNoDecimal) {
  const TypedCase cases[] = {
      {"2.500", nullptr},     {"10.000", nullptr},   {"1.234.567", nullptr},
      {"-2.500", nullptr},    {" +12.500 ", nullptr}, {"999.999", nullptr},
      {"2.5", "2.5"},         {"2.50", "2.50"},      {"2.5000", "2.5000"},
      {"0.500", "0.500"},     {".500", ".500"},      {"1000.500", "1000.500"},
      {"250.", "250."},       {"2500", "2500"},      {"2,5", "2.5"},
      // The number a text starts with is read as a whole: its points are no
      // decimal before words or an exponent either.
      {"2.500 ft", nullptr},  {"2.500x", nullptr},   {"2.500e3", nullptr},
      {"2.5 ft", "2.5 ft"},   {"1.000.5", nullptr},
      // Before a decimal comma the points group thousands, by threes only.
      {"1.000,5", "1000.5"},  {"12.000,5", "12000.5"}, {"-1.234.567,25", "-1234567.25"},
      {"1.000,5 ft", "1000.5 ft"}, {"1.00,5", nullptr}, {"1.0000,5", nullptr},
      {"0.500,5", nullptr},   {"1.000,5.5", nullptr}, {"1.000,5,5", nullptr},
  };
  ExpectReadings(',', std::begin(cases), std::end(cases), true);
  // Where the comma is the point but the point groups nothing, a point is
  // a decimal point as ever.
  const TypedCase ungrouped[] = {{"2.500", "2.500"}, {"1.234.567", "1.234.567"}};
  ExpectReadings(',', std::begin(ungrouped), std::end(ungrouped), false);
}

TEST(TypedNumber, AThousandsPointIsRefusedWithItsReasonOnlyWhereTheLocaleGroupsWithIt) {
  {
    const ScopedNumericLocale german("de_DE.UTF-8");
    if (!german.Had()) GTEST_SKIP() << "de_DE.UTF-8 cannot be had";
    EXPECT_TRUE(textconv::LocaleGroupsWithAPoint());
    EXPECT_FALSE(textconv::IsTypedNumber("2.500"));
    EXPECT_TRUE(std::isnan(textconv::TypedLeadingNumber("10.000")));
    EXPECT_EQ(textconv::TypedLeadingNumber("2.50"), 2.5);
    EXPECT_EQ(textconv::ThousandsPointReason(" 2.500 "),
              "\"2.500\" is no number here: a point before three digits groups thousands. "
              "Type 2500 without the point, or 2,500 with the decimal comma.");
    EXPECT_EQ(textconv::ThousandsPointReason("1.234.567"),
              "\"1.234.567\" is no number here: a point before three digits groups thousands. "
              "Type 1234567 without the points.");
    EXPECT_FALSE(textconv::ThousandsPointReason("2.5"));
    EXPECT_FALSE(textconv::ThousandsPointReason("abc"));
    EXPECT_EQ(textconv::ThousandsPointReason("2.500 ft"),
              "\"2.500\" is no number here: a point before three digits groups thousands. "
              "Type 2500 without the point, or 2,500 with the decimal comma.");
    EXPECT_TRUE(std::isnan(textconv::TypedLeadingNumber("2.500 ft")));
    EXPECT_EQ(textconv::TypedLeadingNumber("1.000,5"), 1000.5);
    EXPECT_FALSE(textconv::ThousandsPointReason("1.000,5"));
    // Shown with the decimal comma and no grouping, a number reads back as
    // itself.
    for (const double x : {1.125, -12.125, 0.125, 1.5, 1000.5, 2500.0, 1e-20}) {
      const std::string shown = textconv::ShownNumberText(textconv::NumberText(x));
      EXPECT_EQ(shown.find('.'), std::string::npos) << shown;
      EXPECT_EQ(textconv::TypedLeadingNumber(shown), x) << shown;
    }
    EXPECT_EQ(textconv::ShownNumberText("1.125"), "1,125");
    EXPECT_EQ(textconv::ShownNumberText(textconv::PatternText(25, "0.#####")), "25,");
  }
  const ScopedNumericLocale point("en_US.UTF-8");
  ASSERT_TRUE(point.Had()) << "made as de_DE.UTF-8 was";
  EXPECT_FALSE(textconv::LocaleGroupsWithAPoint());
  EXPECT_EQ(textconv::TypedLeadingNumber("2.500"), 2.5);
  EXPECT_FALSE(textconv::ThousandsPointReason("2.500"));
  EXPECT_EQ(textconv::ShownNumberText("1.125"), "1.125");
  EXPECT_TRUE(std::isnan(textconv::TypedLeadingNumber("1.000,5")));  // never 1.0005
}

TEST(TypedNumber, FollowsTheProcessLocale) {
  {
    const ScopedNumericLocale comma;
    if (!comma.Had()) GTEST_SKIP() << "no locale with a decimal comma can be had";
    EXPECT_EQ(textconv::LocaleDecimalSeparator(), ',');
    EXPECT_TRUE(textconv::IsTypedNumber("2,5"));
    EXPECT_EQ(textconv::TypedLeadingNumber("2,5"), 2.5);
    EXPECT_EQ(textconv::TypedLeadingNumber("12,5"), 12.5);
    EXPECT_EQ(textconv::TypedLeadingNumber("2.5"), 2.5);
  }
  for (const char* name : {"en_US.UTF-8", "C"}) {
    const ScopedNumericLocale point(name);
    ASSERT_TRUE(point.Had()) << name << ": made as the comma locale was";
    EXPECT_EQ(textconv::LocaleDecimalSeparator(), '.') << name;
    EXPECT_FALSE(textconv::IsTypedNumber("2,5")) << name;
    EXPECT_TRUE(std::isnan(textconv::TypedLeadingNumber("2,5"))) << name;
    EXPECT_EQ(textconv::TypedLeadingNumber("12,500"), 12500) << name;
    EXPECT_FALSE(textconv::IsTypedNumber("12abc")) << name;
  }
}

}  // namespace
