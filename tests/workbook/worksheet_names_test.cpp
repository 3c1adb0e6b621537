// Worksheet names: the shortened forms, and names made valid and unique.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "worksheet_names.h"

namespace {

using sheetwright::ShortenedSheetName;
using sheetwright::ValidSheetNames;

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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidSheetNames(c.wanted), c.names) << c.wanted.front();
    }
}

}  // namespace
