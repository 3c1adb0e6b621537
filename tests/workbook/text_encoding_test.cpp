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

TEST(TextEncoding, CountsAndCutsCharacters) {
    EXPECT_EQ(Utf8Length("F\xc3\xbcgel"), 5u);
    EXPECT_EQ(Utf8Prefix("F\xc3\xbcgel", 2), "F\xc3\xbc");
    EXPECT_EQ(Utf8Prefix("abc", 0), "");
    EXPECT_EQ(Utf8Prefix("abc", 9), "abc");
}

}  // namespace
