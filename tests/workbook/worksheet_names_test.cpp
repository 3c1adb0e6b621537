// Worksheet names: the shortened forms, and names made valid and unique.
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table_fixture.h"
#include "worksheet_names.h"

namespace {

using sheetwright::ShortenedSheetName;
using sheetwright::ValidSheetNames;
using workbook_test::Repeated;

// U+1F6E9, two UTF-16 units.
const std::string kWide = "\xF0\x9F\x9B\xA9";

TEST(WorksheetNames, ShortenToCaptionAndValueThenToTheValue) {
    EXPECT_EQ(ShortenedSheetName("Gross Weight", "10000", "lbs"), "Gross Weight 10000 lbs");
    const std::string caption25(25, 'c');
    EXPECT_EQ(ShortenedSheetName(caption25, "10000", "lbs"), caption25 + " 10000");
    EXPECT_EQ(ShortenedSheetName(std::string(30, 'c'), "10000", "lbs"), "10000");
    // Characters, not bytes, are counted: 31 two-byte letters still fit.
    std::string wide;
    for (int i = 0; i < 27; ++i) {
        wide += "\xc3\xa9";
    }
    EXPECT_EQ(ShortenedSheetName(wide, "1", "x"), wide + " 1 x");
    // Characters outside the basic plane count twice, as in the format.
    const std::string twice = Repeated(kWide, 14);
    EXPECT_EQ(ShortenedSheetName(twice, "1", "x"), twice + " 1");
}

TEST(WorksheetNames, BecomeNamesTheFileFormatTakes) {
    using Names = std::vector<std::string>;
    struct Case {
        Names wanted;
        Names names;
    };
    const Case cases[] = {
        {{"A/B", "C:D", "[x]*?\\"}, {"A_B", "C_D", "_x____"}},
        {{"'quoted'"}, {"_quoted_"}},
        {{""}, {"Sheet"}},
        {{std::string(40, 'v')}, {std::string(31, 'v')}},
        {{"Flaps UP", "flaps up", "FLAPS UP"}, {"Flaps UP", "flaps up (2)", "FLAPS UP (3)"}},
        {{std::string(31, 'v'), std::string(31, 'v')},
         {std::string(31, 'v'), std::string(27, 'v') + " (2)"}},
        {{"Weight 1", "Weight 1 (2)", "Weight 1"}, {"Weight 1", "Weight 1 (2)", "Weight 1 (3)"}},
        // Controls, NUL included, and the noncharacters XML cannot hold
        // become "_" like the forbidden characters, and the names that
        // repair makes equal are numbered.
        {{"a\x01" "b", "a\x1f" "b", "tab\there", "del\x7f", "c1\xc2\x85", "nc\xef\xbf\xbe"},
         {"a_b", "a_b (2)", "tab_here", "del_", "c1_", "nc_"}},
        {{std::string("x\0y", 3), std::string("x\0z", 3), std::string("x\0y", 3)},
         {"x_y", "x_z", "x_y (2)"}},
        // Cut and numbered in the format's UTF-16 units, at whole characters.
        {{Repeated(kWide, 20), Repeated(kWide, 20)},
         {Repeated(kWide, 15), Repeated(kWide, 13) + " (2)"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidSheetNames(c.wanted), c.names) << c.wanted.front();
    }
}

// The numbering as first written: for each name, try " (2)", " (3)", ...
// against every name given so far. Quadratic, but plainly right.
std::vector<std::string> ReferenceNames(const std::vector<std::string>& wanted) {
    const auto lower = [](std::string text) {
        for (char& c : text) {
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return text;
    };
    std::vector<std::string> names;
    for (const std::string& want : wanted) {
        const std::string base = ValidSheetNames({want}).front();
        std::string name = base;
        const auto taken = [&](const std::string& candidate) {
            for (const std::string& given : names) {
                if (lower(given) == lower(candidate)) return true;
            }
            return false;
        };
        for (int serial = 2; taken(name); ++serial) {
            const std::string suffix = " (" + std::to_string(serial) + ")";
            name = base.substr(0, 31 - suffix.size()) + suffix;
        }
        names.push_back(name);
    }
    return names;
}

// Many alike names, long ones whose numbered forms are cut differently as
// the numbers grow, names that look numbered already, and letter case.
TEST(WorksheetNames, NumberManyAlikeNamesAsTheOneByOneSearchDoes) {
    std::vector<std::string> wanted;
    for (int i = 0; i < 30; ++i) {
        wanted.push_back(std::string(31, 'v'));
        wanted.push_back(std::string(26, 'v'));
        wanted.push_back(std::string(30, 'v') + static_cast<char>('a' + i % 3));
        wanted.push_back(i % 2 == 0 ? "Flaps" : "FLAPS");
        wanted.push_back("Flaps (" + std::to_string(i % 13 + 2) + ")");
    }
    EXPECT_EQ(ValidSheetNames(wanted), ReferenceNames(wanted));
}

// Numbering 20,000 equal names looks each one up a few times only: the
// one-by-one search took seconds for 2,000.
TEST(WorksheetNames, NumberTwentyThousandEqualNamesQuickly) {
    const std::vector<std::string> names =
        ValidSheetNames(std::vector<std::string>(20000, "Gross Weight 10000 lbs"));
    ASSERT_EQ(names.size(), 20000u);
    EXPECT_EQ(names[0], "Gross Weight 10000 lbs");
    EXPECT_EQ(names[1], "Gross Weight 10000 lbs (2)");
    EXPECT_EQ(names[19999], "Gross Weight 10000 lbs (20000)");
    for (std::size_t i = 2; i < names.size(); ++i) {
        ASSERT_LE(names[i].size(), 31u) << names[i];
    }
}

}  // namespace
