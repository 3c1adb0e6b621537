// The table classes: defaults, properties, collections with their keys and
// positions, the derived counts, clearing, and the Progress subscription.
#include <ctime>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "performance_table.h"
#include "sheetwright/identities.h"
#include "sheetwright/registry.h"
#include "table_fixture.h"
#include "textconv/text_conversions.h"

namespace {

using namespace sheetwright;
using workbook_test::AddInputs;
using workbook_test::Numbers;

// Creates the table through the registry by its ProgID, the way a client does, and hands back
// shared ownership. The check is an EXPECT because gtest's ASSERT macros return without a value
// and so do not compile in a function that returns one.
std::shared_ptr<CTable> NewTable() {
    std::shared_ptr<CTable> table;
    EXPECT_TRUE(CreateTable(identity::kTableProgId, table).Succeeded());
    return table;
}

// Takes the getter as a pointer to member, so one helper reads each text property and checks its
// Status as well. The getter must be const and write its result through the reference.
std::string Text(const CTable& table, Status (CTable::*get)(std::string&) const) {
    std::string text;
    EXPECT_TRUE((table.*get)(text).Succeeded());
    return text;
}

TEST(TableCreation, StartsWithItsDefaults) {
    // Taken before the table exists, for comparison with the creation date that the table sets
    // itself. Just the year and month are compared, so seconds that pass in between do not matter.
    const std::time_t before = std::time(nullptr);
    const std::shared_ptr<CTable> table = NewTable();
    EXPECT_EQ(Text(*table, &CTable::get_Caption), "");
    EXPECT_EQ(Text(*table, &CTable::get_SecondaryCaption), "");
    EXPECT_EQ(Text(*table, &CTable::get_TertiaryCaption), "");
    EXPECT_EQ(Text(*table, &CTable::get_Comments), "");
    EXPECT_EQ(Text(*table, &CTable::get_ClassificationBanner), "UNCLASSIFIED");
    EXPECT_EQ(Text(*table, &CTable::get_Consumer), "");
    EXPECT_EQ(Text(*table, &CTable::get_Producer), "Korrin/Vosk (DORVIK Corporation)");

    // The general date form of the moment of creation.
    const std::string date = Text(*table, &CTable::get_CreationDate);
    // The match results point into date, which therefore has to be a named string that outlives
    // them. Group 1 is the month, 2 the day and 3 the year.
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(date, parts,
                                 std::regex(R"((\d{1,2})/(\d{1,2})/(\d{4}) (\d{1,2}):(\d\d):(\d\d) (AM|PM))")))
        << date;
    // tm_year counts from 1900 and tm_mon from 0, hence the + 1900 and + 1 against the printed
    // date.
    std::tm local{};
    localtime_r(&before, &local);
    EXPECT_EQ(std::stoi(parts[3]), local.tm_year + 1900);
    EXPECT_EQ(std::stoi(parts[1]), local.tm_mon + 1);

    std::shared_ptr<CTableInputCollection> fixed, varying;
    std::shared_ptr<CTableOutputCollection> outputs;
    std::shared_ptr<ValueList> results;
    table->get_FixedInputs(fixed);
    table->get_VaryingInputs(varying);
    table->get_Outputs(outputs);
    table->get_CalculatedValues(results);
    // Starts at -1, so a first Count that left it unwritten would not pass for 0.
    std::int32_t count = -1;
    fixed->Count(count);
    EXPECT_EQ(count, 0);
    varying->Count(count);
    EXPECT_EQ(count, 0);
    outputs->Count(count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(results->Count(), 0);
}

TEST(TableCreation, FindsTheClassByProgIdInAnyCaseOrByClassId) {
    // The lower-case ProgID has to find the same class as the registered spelling, and so does the
    // class id.
    for (const std::string_view identity :
         {identity::kTableProgId, std::string_view("sheetwright.ctable"), identity::kTableClassId}) {
        std::shared_ptr<CTable> table;
        EXPECT_TRUE(CreateTable(identity, table).Succeeded()) << identity;
        EXPECT_NE(table, nullptr);
    }
    // The companions are not creatable.
    for (const std::string_view identity :
         {std::string_view("Sheetwright.CTableInput"), identity::kTableInputClassId,
          std::string_view("Excel.Application")}) {
        // Stays null when creation is refused, so callers may test either the status or the
        // pointer.
        std::shared_ptr<AutomationObject> object;
        EXPECT_EQ(CreateObject(identity, object).Number, 429) << identity;
        EXPECT_EQ(object, nullptr);
    }
}

// Unlike units, these texts are neither trimmed nor parsed: blanks, line breaks and a date in
// another form come back as given, and an empty producer does not bring the default back.
TEST(TableProperties, StoreTextsAsPassed) {
    const std::shared_ptr<CTable> table = NewTable();
    table->put_Caption("  KR-410  ");
    table->put_Comments("one\ntwo");
    table->put_CreationDate("Dec 9 2026 02:05:09 PM");
    table->put_Producer("");
    EXPECT_EQ(Text(*table, &CTable::get_Caption), "  KR-410  ");
    EXPECT_EQ(Text(*table, &CTable::get_Comments), "one\ntwo");
    EXPECT_EQ(Text(*table, &CTable::get_CreationDate), "Dec 9 2026 02:05:09 PM");
    EXPECT_EQ(Text(*table, &CTable::get_Producer), "");
}

// Trimming happens when units are stored, the rule about "number" when they are shown. The label
// is empty for "number" in any case once trimmed, while "numbers" stays because the whole word has
// to match.
TEST(TableItems, TrimUnitsAndLabelThemUnlessTheyAreANumber) {
    TableInputCollection inputs;
    std::shared_ptr<CTableInput> input;
    ASSERT_TRUE(inputs.Add("Weight", 7, "  lbs ", "", input).Succeeded());
    std::string units;
    input->get_Units(units);
    EXPECT_EQ(units, "lbs");
    std::int32_t id = 0;
    input->get_Id(id);
    EXPECT_EQ(id, 7);

    const std::pair<const char*, const char*> labels[] = {
        {"lbs", "lbs"}, {"number", ""}, {"NUMBER", ""}, {"Number", ""}, {"", ""},
        {" number ", ""}, {"numbers", "numbers"}};
    for (const auto& [given, label] : labels) {
        // input is the same object the collection holds at position 1, so a change through it
        // shows in At(1).
        input->put_Units(given);
        EXPECT_EQ(inputs.At(1).UnitsLabel(), label) << given;
    }
    TableOutputCollection outputs;
    std::shared_ptr<CTableOutput> output;
    outputs.Add("Speed", 1, "Number", "", output);
    EXPECT_EQ(outputs.At(1).UnitsLabel(), "");
}

// gtest makes a new fixture object for each test, so each starts with an empty collection. Add and
// CaptionAt leave their Status in last_, where it stays until the next of these calls; Count does
// not touch it.
class Collection : public testing::Test {
  protected:
    // An empty key means no key. Returns null when the collection refuses the item, with the
    // reason in last_.
    std::shared_ptr<CTableInput> Add(const std::string& caption, const std::string& key) {
        std::shared_ptr<CTableInput> item;
        last_ = inputs_.Add(caption, 1, "", key, item);
        return item;
    }
    // Gives an empty text when nothing is found, which an item with an empty caption would give
    // too; last_ tells the two apart.
    std::string CaptionAt(const IndexKey& at) {
        std::shared_ptr<CTableInput> item;
        last_ = inputs_.Item(at, item);
        std::string caption;
        if (item) {
            item->get_Caption(caption);
        }
        return caption;
    }
    std::int32_t Count() {
        std::int32_t count = 0;
        inputs_.Count(count);
        return count;
    }

    TableInputCollection inputs_;
    Status last_;
};

// Two empty keys do not count as duplicates of each other.
TEST_F(Collection, AddsWithoutKeysAlways) {
    Add("a", "");
    Add("b", "");
    EXPECT_TRUE(last_.Succeeded());
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(CaptionAt(2), "b");
}

// The refused item must not be left in the collection, so the count is checked as well as the
// error.
TEST_F(Collection, RefusesAKeyThatDiffersOnlyInCase) {
    Add("a", "Weight");
    EXPECT_EQ(Add("b", "WEIGHT"), nullptr);
    EXPECT_EQ(last_.Number, 457);
    EXPECT_EQ(Count(), 1);
}

TEST_F(Collection, FindsItemsByPositionOrByKeyInAnyCase) {
    Add("a", "Weight");
    Add("b", "");
    EXPECT_EQ(CaptionAt(std::string("wEIGHT")), "a");
    EXPECT_EQ(CaptionAt(1), "a");
    // With two items the valid positions are 1 and 2, so 0 and 3 lie just outside. The empty key
    // finds nothing although "b" was added with one.
    for (const IndexKey& missing : {IndexKey(0), IndexKey(3), IndexKey(std::string("Flaps")),
                                    IndexKey(std::string(""))}) {
        EXPECT_EQ(CaptionAt(missing), "");
        EXPECT_TRUE(last_.Failed());
    }
}

TEST_F(Collection, RemovesAndMovesLaterItemsUp) {
    Add("a", "");
    Add("b", "key");
    Add("c", "");
    // Takes out "b" by its key in another case, so "c" moves from position 3 to 2.
    EXPECT_TRUE(inputs_.Remove(std::string("KEY")).Succeeded());
    EXPECT_EQ(CaptionAt(2), "c");
    // Takes out "a" and leaves "c" alone at position 1, which puts position 2 past the end for the
    // next Remove.
    EXPECT_TRUE(inputs_.Remove(1).Succeeded());
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(inputs_.Remove(2).Number, 9);
    std::vector<std::shared_ptr<CTableInput>> items;
    inputs_.NewEnum(items);
    ASSERT_EQ(items.size(), 1u);
    std::string caption;
    items[0]->get_Caption(caption);
    EXPECT_EQ(caption, "c");
}

TEST(TableCounts, MultiplyTheValuesOfVaryingInputsAfterTheFirst) {
    struct Case {
        std::vector<int> counts;
        std::int32_t columns;
    };
    // No varying input and a single one both give 1, the product of no factors. For {7, 3, 5} the
    // 7 is left out and 3 x 5 = 15; a later input without values makes the product 0.
    const Case cases[] = {{{}, 1}, {{4}, 1}, {{7, 3, 5}, 15}, {{2, 0}, 0}};
    for (const Case& c : cases) {
        PerformanceTable table;
        for (const int count : c.counts) {
            AddInputs(table.VaryingInputs(), {{"x", "", Numbers(count)}});
        }
        std::int32_t columns = -1;
        ASSERT_TRUE(table.OutputColumnsPerWorksheet(columns).Succeeded());
        EXPECT_EQ(columns, c.columns);
    }
}

TEST(TableCounts, OverflowIsAnError) {
    PerformanceTable table;
    AddInputs(table.VaryingInputs(), {{"a", "", Numbers(1)}});
    // Three factors are needed: 2000 x 2000 = 4,000,000 still fits 32 bits, while 2000 cubed is
    // 8,000,000,000 and passes 2,147,483,647.
    for (int i = 0; i < 3; ++i) {
        AddInputs(table.VaryingInputs(), {{"b", "", Numbers(2000)}});
    }
    std::int32_t columns = 0;
    EXPECT_EQ(table.OutputColumnsPerWorksheet(columns).Number, 6);
    // The table has no outputs, yet the overflow of the columns is reported rather than a total of
    // 0.
    EXPECT_EQ(table.TotalCellCount(columns).Number, 6);
}

TEST(TableCounts, TotalCellCountIsOutputsTimesSheetsTimesColumns) {
    PerformanceTable table;
    // 7 worksheets of 3 x 5 = 15 columns, with the 6 outputs added below: 6 x 7 x 15 = 630.
    AddInputs(table.VaryingInputs(), {{"a", "", Numbers(7)}, {"b", "", Numbers(3)}, {"c", "", Numbers(5)}});
    workbook_test::AddOutputs(table, {"1", "2", "3", "4", "5", "6"});
    std::int32_t cells = 0;
    ASSERT_TRUE(table.TotalCellCount(cells).Succeeded());
    EXPECT_EQ(cells, 630);
}

TEST(TableClearing, EmptiesTheListsButKeepsTextsAndEarlierReferences) {
    PerformanceTable table;
    table.put_Caption("KR-41");
    AddInputs(table.VaryingInputs(), {{"a", "", Numbers(3)}});
    std::shared_ptr<CTableInput> input;
    table.VaryingInputs().Item(1, input);
    // Held across ClearTable to show that clearing drops the items from the table's lists without
    // emptying the value lists others still hold.
    std::shared_ptr<ValueList> values;
    input->get_Values(values);
    table.ClearTable();
    EXPECT_EQ(table.VaryingInputs().Size(), 0);
    EXPECT_EQ(table.CalculatedValues().Count(), 0);
    EXPECT_EQ(table.Caption(), "KR-41");
    EXPECT_EQ(values->Count(), 3);
}

TEST(TableLists, OutliveTheTable) {
    std::shared_ptr<ValueList> results;
    {
        // The table goes out of scope at the end of this block; the list lives on through the
        // caller's shared pointer, with its values.
        const std::shared_ptr<CTable> table = NewTable();
        table->get_CalculatedValues(results);
        results->Add(1.5);
    }
    ASSERT_EQ(results->Count(), 1);
    Value item;
    ASSERT_TRUE(results->Item(1, item).Succeeded());
    EXPECT_EQ(std::get<double>(item), 1.5);
    // Positions run from 1 to Count, so with one result both 2 and 0 are out of range.
    EXPECT_EQ(results->Item(2, item).Number, 9);
    EXPECT_EQ(results->Item(0, item).Number, 9);
}

TEST(TableProgress, ReachesEverySubscriberUntilItUnsubscribes) {
    PerformanceTable table;
    std::vector<std::string> heard;
    // The returned token is what UnadviseProgress needs later. This receiver overwrites both
    // arguments, and the second must still hear 5 and "x": a change made by one receiver does not
    // reach the next.
    const auto first = table.AdviseProgress([&](std::int16_t& value, std::string& text) {
        heard.push_back("1:" + std::to_string(value) + text);
        value = 99;  // never read back
        text = "changed";
    });
    table.AdviseProgress([&](std::int16_t& value, std::string& text) {
        heard.push_back("2:" + std::to_string(value) + text);
    });
    table.RaiseProgress(5, "x");
    table.UnadviseProgress(first);
    table.RaiseProgress(6, "y");
    // Receivers are called in the order they subscribed, and after the first has left just the
    // second hears event 6.
    EXPECT_EQ(heard, (std::vector<std::string>{"1:5x", "2:5x", "2:6y"}));
}

}  // namespace
