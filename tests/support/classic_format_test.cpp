#include "support/classic_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// A locale whose decimal separator is a comma, when the machine has one.
const char* comma_locale() {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) return name;
    }
    return nullptr;
}

}  // namespace

TEST(ClassicFormat, FormatsNumbersWithADecimalPoint) {
    EXPECT_EQ(format_classic("%.2f and %d", 1234.5, 7), "1234.50 and 7");
    EXPECT_EQ(format_classic("%s", ""), "");
}

TEST(ClassicFormat, IgnoresTheProcessLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (comma_locale() == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(format_classic("%.1f", 2.5), "2.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ClassicFormat, KeepsLongTextsWhole) {
    const std::string long_text(1000, 'x');
    EXPECT_EQ(format_classic("%s!", long_text.c_str()), long_text + "!");
}
