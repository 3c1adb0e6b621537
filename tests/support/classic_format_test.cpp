#include "support/classic_format.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A locale whose decimal separator is a comma. When the machine has none
// installed, one is compiled from the system's locale sources into a
// temporary directory that the C library is then pointed at.
const char* comma_locale() {
    static const char* const kNames[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"};
    for (const char* name : kNames) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) return name;
    }
    const std::string directory =
        testing::TempDir() + "classic_format_locales_" + std::to_string(::getpid());
    const std::string command = "mkdir -p '" + directory + "' && localedef -i de_DE -f UTF-8 '" +
                                directory + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return nullptr;
    ::setenv("LOCPATH", directory.c_str(), 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ? "de_DE.UTF-8" : nullptr;
}

}  // namespace

TEST(ClassicFormat, FormatsNumbersWithADecimalPoint) {
    EXPECT_EQ(format_classic("%.2f and %d", 1234.5, 7), "1234.50 and 7");
    EXPECT_EQ(format_classic("%s", ""), "");
}

TEST(ClassicFormat, IgnoresTheProcessLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (comma_locale() == nullptr) GTEST_SKIP() << "no locale with a decimal comma can be had";
    char native[16];
    std::snprintf(native, sizeof native, "%.1f", 2.5);
    EXPECT_STREQ(native, "2,5");  // the process locale really uses a comma
    EXPECT_EQ(format_classic("%.1f", 2.5), "2.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ClassicFormat, KeepsLongTextsWhole) {
    const std::string long_text(1000, 'x');
    EXPECT_EQ(format_classic("%s!", long_text.c_str()), long_text + "!");
}
