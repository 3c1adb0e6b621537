/*
 * Checks that printf-style formatting into a string keeps a decimal point whatever the process
 * locale says, and does not cut long results.
 */
#include "support/classic_format.h"

#include <gtest/gtest.h>

#include "common/comma_locale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

TEST(ClassicFormat, FormatsNumbersWithADecimalPoint) {
    EXPECT_EQ(format_classic("%.2f and %d", 1234.5, 7), "1234.50 and 7");
    EXPECT_EQ(format_classic("%s", ""), "");
}

TEST(ClassicFormat, IgnoresTheProcessLocale) {
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer. The checks below do not abort the test, so the restore is still reached
    // after a failure.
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
