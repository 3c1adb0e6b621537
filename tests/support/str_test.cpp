#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "support/str.h"

namespace {

std::string trimmed(std::string text) {
    STR_trim(text.data());
    return text.c_str();
}

}  // namespace

TEST(Str, TrimRemovesOnlyBlanksAtBothEnds) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        // clang-format off
        {"  ab\t ", "ab\t"},     // a tab is not a blank
        {"ab", "ab"},
        {"   lead", "lead"},
        {"trail   ", "trail"},
        {"  a b  ", "a b"},      // inner blanks stay
        {"\t x", "\t x"},
        {"", ""},
        {"    ", ""},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(trimmed(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Str, TrimOfNullDoesNothing) {
    STR_trim(nullptr);
}

TEST(Str, CaseFoldingMatchesTheClassicLocaleForEveryByte) {
    // The program never calls setlocale, so the standard functions use the
    // classic "C" rules: an independent reference for every byte value.
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(STR_toupper(c), std::toupper(c)) << c;
        EXPECT_EQ(STR_tolower(c), std::tolower(c)) << c;
    }
}

TEST(Str, UpperAndLowerFoldWholeTextsAndLeaveOtherBytes) {
    std::string text = "Model_7 \xE9x";
    STR_upper(text.data());
    EXPECT_EQ(text, "MODEL_7 \xE9X");
    STR_lower(text.data());
    EXPECT_EQ(text, "model_7 \xE9x");
}

TEST(Str, FindGivesTheFirstOccurrenceOrNull) {
    const char text[] = "a.dll.dll";
    EXPECT_EQ(STR_find(text, ".dll"), text + 1);
    EXPECT_EQ(STR_find(text, ".fpx"), nullptr);
    EXPECT_EQ(STR_find(text, ""), text);
    EXPECT_EQ(STR_find(static_cast<const char*>(nullptr), "x"), nullptr);
}

TEST(Str, IsValidNameAcceptsShortIdentifiersOnly) {
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        // clang-format off
        {"ab_1", true},        // upper-cased before the check
        {"A", true},
        {"ABCDEFGH", true},    // 8 characters
        {"ABCDEFGHI", false},  // 9 characters
        {" AB ", true},        // blanks trimmed, 4 characters as given
        {"A     B9", false},   // inner blank
        {"A       ", true},    // 8 as given, trims to A
        {"A        ", false},  // 9 as given
        {"A_", false},         // ends with the underscore
        {"_A", false},         // starts with the underscore
        {"1AB", false},        // starts with a digit
        {"AB-C", false},
        {"A\tB", false},
        {"", false},
        {"   ", false},
        // clang-format on
    };
    for (const auto& c : cases) {
        EXPECT_EQ(STR_is_valid_name(c.name), c.valid) << '"' << c.name << '"';
    }
    EXPECT_FALSE(STR_is_valid_name(nullptr));
}
