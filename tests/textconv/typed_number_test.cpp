// Numbers as typed in the user's locale: the comma is the decimal point
// where the locale's separator is a comma, groups digits by threes where it
// is a point, and is never dropped to make another number.
#include "textconv/typed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "common/comma_locale.h"

namespace {

using textconv::TypedNumberText;

struct TypedCase {
  const char* typed;
  const char* classic;  // nullptr when refused
};

void ExpectReadings(char separator, const TypedCase* begin, const TypedCase* end) {
  for (const TypedCase* c = begin; c != end; ++c) {
    const std::optional<std::string> classic = TypedNumberText(c->typed, separator);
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
