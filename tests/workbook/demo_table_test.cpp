// The demonstration table: its fixed contents, its pseudo-random results,
// and what it replaces.
#include <memory>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "demo_table.h"
#include "table_file_import.h"
#include "table_fixture.h"

namespace {

using namespace sheetwright;

// Joins both texts so that one comparison covers them and a failure shows the two together. The
// units come back through the reference argument.
std::string CaptionAndUnits(const TableInput& input) {
    std::string units;
    input.get_Units(units);
    return input.Caption() + "|" + units;
}

TEST(DemonstrationTable, HoldsTheFixedTable) {
    PerformanceTable table;
    ASSERT_TRUE(table.DemoData().Succeeded());
    EXPECT_EQ(table.Caption(), "NCC-1701-D");
    EXPECT_EQ(table.Comments(), "NCC-1701-D T.O. 1-1\nModel Version: 4.0X00\nData Version: 4.0X00");
    EXPECT_EQ(table.TertiaryCaption(), "TRANSWARP");
    EXPECT_EQ(table.SecondaryCaption(), "ORBITAL DEPARTURE");
    // The sizes are asserted before any element is read. At() counts from 1 while Items() counts
    // from 0, so At(3) is the last of three inputs and Items()[6] the last of seven values.
    ASSERT_EQ(table.FixedInputs().Size(), 3);
    ASSERT_EQ(table.VaryingInputs().Size(), 3);
    ASSERT_EQ(table.Outputs().Size(), 6);
    EXPECT_EQ(CaptionAndUnits(table.FixedInputs().At(3)), "Fusion Outlet Temperature|degrees");
    // A value is a variant, and std::get throws if it holds another type, so the type is checked
    // along with the number.
    EXPECT_EQ(std::get<double>(table.FixedInputs().At(2).Values().Items()[0]), 23.7);
    EXPECT_EQ(CaptionAndUnits(table.VaryingInputs().At(1)), "Gross Weight|lbs");
    EXPECT_EQ(table.VaryingInputs().At(1).Values().Count(), 7);
    EXPECT_EQ(std::get<double>(table.VaryingInputs().At(1).Values().Items()[6]), 13000.0);
    EXPECT_EQ(std::get<std::string>(table.VaryingInputs().At(2).Values().Items()[1]), "POD-46");
    EXPECT_EQ(std::get<std::string>(table.VaryingInputs().At(3).Values().Items()[4]), "ICY");
    EXPECT_EQ(table.VaryingInputs().At(2).UnitsLabel(), "");
    EXPECT_EQ(table.VaryingInputs().At(3).UnitsLabel(), "");
    std::int32_t id = 0;
    table.Outputs().At(4).get_Id(id);
    EXPECT_EQ(id, 542);
    std::int32_t columns = 0;
    table.OutputColumnsPerWorksheet(columns);
    EXPECT_EQ(columns, 15);
}

TEST(DemonstrationTable, HasResultsBetween100And1100) {
    PerformanceTable table;
    ASSERT_TRUE(table.DemoData().Succeeded());
    // 630 is 6 outputs times 105 combinations of the varying inputs: the 7 gross weights times 15
    // for the other two inputs together, the same 15 as the columns on a worksheet.
    ASSERT_EQ(table.CalculatedValues().Count(), 630);
    for (const Value& value : table.CalculatedValues()) {
        const double result = std::get<double>(value);
        EXPECT_GE(result, 100.0);
        // The upper end is excluded: a number from 0 up to but not including 1, times 1000 and
        // plus 100, stays below 1100.
        EXPECT_LT(result, 1100.0);
    }
}

TEST(DemonstrationTable, ReplacesRatherThanAddsAndTakesNewResults) {
    PerformanceTable table;
    table.DemoData();
    // A copy, not a reference, because the second DemoData call replaces the table's own values.
    const std::vector<Value> first = table.CalculatedValues().Items();
    table.DemoData();
    EXPECT_EQ(table.Outputs().Size(), 6);
    EXPECT_EQ(table.CalculatedValues().Count(), 630);
    // The counts stay the same while the numbers differ, so the second call must go on with the
    // pseudo-random sequence and not start it again.
    EXPECT_NE(table.CalculatedValues().Items(), first);
}

TEST(DemonstrationTable, KeepsTheCreationDateAndOtherTextsOfAnImportedTable) {
    PerformanceTable table;
    // Stands in for an imported table. If DemoData added to the inputs instead of replacing them,
    // this one would still be first and the last check would find "Imported".
    workbook_test::AddInputs(table.FixedInputs(), {{"Imported", "", {1.0}}});
    table.put_CreationDate("Dec 9 2026 02:05:09 PM");
    table.put_Consumer("Ops");
    table.DemoData();
    std::string date, consumer;
    table.get_CreationDate(date);
    table.get_Consumer(consumer);
    EXPECT_EQ(date, "Dec 9 2026 02:05:09 PM");
    EXPECT_EQ(consumer, "Ops");
    EXPECT_EQ(table.FixedInputs().At(1).Caption(), "Pressure Altitude");
}

TEST(UniformSequence, StaysBelowOne) {
    for (int i = 0; i < 10000; ++i) {
        // Each call moves on a sequence that lasts beyond the call, so the loop tests 10000
        // successive numbers. The assertions end the test at the first one out of range.
        const float r = NextUniform();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

}  // namespace
