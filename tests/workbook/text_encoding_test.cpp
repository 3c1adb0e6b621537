// UTF-8 texts pass unchanged; anything else is read as Latin-1.
#include <gtest/gtest.h>

#include "text_encoding.h"

namespace {

using namespace sheetwright;

TEST(TextEncoding, KeepsUtf8AndConvertsLatin1) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"F\xc3\xbcgel", "F\xc3\xbcgel"},
        {"F\xfcgel", "F\xc3\xbcgel"},
        {"\xb0" "C", "\xc2\xb0" "C"},
        {"\xc0\x80", "\xc3\x80\xc2\x80"},          // an overlong form is not UTF-8
        {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},  // nor is a surrogate
        {"\xe2\x82", "\xc3\xa2\xc2\x82"},            // nor a cut sequence
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(AsUtf8(given), expected);
    }
}

// As the file format counts: characters outside the basic plane twice.
TEST(TextEncoding, CountsAndCutsCharactersInUtf16Units) {
    const std::string wide = "\xF0\x9F\x9B\xA9";  // U+1F6E9
    EXPECT_EQ(Utf16Length("F\xc3\xbcgel"), 5u);
    EXPECT_EQ(Utf16Length("\xE2\x82\xAC" + wide + "x"), 4u);
    EXPECT_EQ(Utf16Prefix("F\xc3\xbcgel", 2), "F\xc3\xbc");
    EXPECT_EQ(Utf16Prefix("abc", 0), "");
    EXPECT_EQ(Utf16Prefix("abc", 9), "abc");
    // A character that would pass the units is left out whole.
    EXPECT_EQ(Utf16Prefix("a" + wide + "b", 2), "a");
    EXPECT_EQ(Utf16Prefix("a" + wide + "b", 3), "a" + wide);
    EXPECT_EQ(Utf16Prefix(wide + wide, 3), wide);
}

// Names keep neither controls nor noncharacters; cells keep controls (the
// writer escapes them). A byte outside UTF-8 is never kept.
TEST(TextEncoding, ReplacesCharactersTheCallerDoesNotKeep) {
    const auto keepNoControl = [](char32_t c) { return IsXmlCharacter(c) && !IsControlCharacter(c); };
    const std::pair<std::string, std::string> cases[] = {
        {"plain \xc3\xa9", "plain \xc3\xa9"},
        {std::string("a\0b\x01\x1f\t\n\r\x7f", 9), "a_b______"},
        {"\xc2\x85\xc2\xa0", "_\xc2\xa0"},                // NEL is C1; NBSP is not
        {"\xef\xbf\xbe\xef\xbf\xbf\xef\xbf\xbd", "__\xef\xbf\xbd"},  // U+FFFE, U+FFFF, U+FFFD
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"x\xff", "x_"},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(ReplacedCharacters(given, keepNoControl, "_"), expected);
    }
    EXPECT_TRUE(IsXmlCharacter(U'\t'));
    EXPECT_FALSE(IsXmlCharacter(0x0Bu));
    EXPECT_TRUE(IsXmlCharacter(0x10FFFFu));
}

}  // namespace
