// Workbooks built from tables in code, read back with openpyxl: sheets,
// names, merges, values and their types, fonts, borders, fills and widths,
// and the Progress events of each build.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "demo_table.h"
#include "table_fixture.h"
#include "workbook_build.h"
#include "workbook_reading.h"

namespace {

using namespace workbook_test;
using sheetwright::BuildWorkbook;
using sheetwright::ErrorNumber;
using sheetwright::FillDemonstrationTable;
using sheetwright::IndexKey;
using sheetwright::Status;

// What a build gave back. The tests of refused builds expect file to stay empty, so a path in it
// stands for a finished workbook.
struct Built {
    Status status;
    std::filesystem::path file;
};

// Turns the output parameter of BuildWorkbook into a return value. The folder must outlive any
// reading of the file, since TempFolder deletes its content when it goes.
Built Build(PerformanceTable& table, const TempFolder& folder) {
    Built built;
    built.status = BuildWorkbook(table, folder.path(), built.file);
    return built;
}

// Rows and columns of a range text such as "C7:G7" (columns of at most two
// letters).
struct Range {
    // Counted from 1 with both ends included: "C7:G7" becomes columns 3 to 7 and rows 7 to 7.
    int firstColumn, firstRow, lastColumn, lastRow;
};

// Reads the letters as base 26 with digits from 1 to 26, so there is no zero digit: "Q" is 17, and
// "IP" is 9 x 26 + 16 = 250. Takes capital letters only.
int ColumnNumber(const std::string& letters) {
    int n = 0;
    for (const char c : letters) {
        n = n * 26 + (c - 'A' + 1);
    }
    return n;
}

// Splits the text at the colon and each corner at its first digit, so "C7" gives column 3 and row
// 7.
Range ParseRange(const std::string& text) {
    const auto corner = [](const std::string& cell, int& column, int& row) {
        const auto digit = cell.find_first_of("0123456789");
        column = ColumnNumber(cell.substr(0, digit));
        row = std::stoi(cell.substr(digit));
    };
    Range range{};
    // Without a colon find gives npos: the first substr then takes the whole text, and npos + 1
    // wraps to 0, so the second does too. A single cell thus becomes a range with equal corners.
    const auto colon = text.find(':');
    corner(text.substr(0, colon), range.firstColumn, range.firstRow);
    corner(text.substr(colon + 1), range.lastColumn, range.lastRow);
    return range;
}

// Two ranges share a cell only if they meet in both columns and rows. As the ends are included,
// the comparisons are <=: A1:Q3 and C4:Q6 share columns, but row 4 is not <= row 3, so they merely
// touch.
bool Overlap(const Range& a, const Range& b) {
    return a.firstColumn <= b.lastColumn && b.firstColumn <= a.lastColumn &&
           a.firstRow <= b.lastRow && b.firstRow <= a.lastRow;
}

void ExpectNoOverlappingMerges(const WorkbookReading& book) {
    for (const auto& [sheet, merges] : book.merges) {
        for (std::size_t i = 0; i < merges.size(); ++i) {
            // Starts after i, so each pair is compared once and no range with itself, which would
            // always overlap.
            for (std::size_t k = i + 1; k < merges.size(); ++k) {
                EXPECT_FALSE(Overlap(ParseRange(merges[i]), ParseRange(merges[k])))
                    << merges[i] << " and " << merges[k] << " on sheet " << sheet;
            }
        }
    }
}

// Works on its own copy, so the reading stays as it was. Used where the order in which the merges
// are listed does not matter.
std::vector<std::string> Sorted(std::vector<std::string> items) {
    std::sort(items.begin(), items.end());
    return items;
}

// Builds the demonstration workbook once for the whole suite and lets the tests share the reading,
// since building and reading for each test would repeat the same work. The tests must therefore
// only read the shared objects; a change in one would show in those that run later.
class DemonstrationWorkbook : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        table_ = new PerformanceTable;
        ASSERT_TRUE(FillDemonstrationTable(*table_).Succeeded());
        progress_ = new ProgressLog;
        // Has to come before the build, or the starting event would be missed. The table keeps a
        // callback that points at this log, so the log must stay in place while the table can
        // raise events.
        progress_->Subscribe(*table_);
        const Built built = Build(*table_, *folder_);
        ASSERT_TRUE(built.status.Succeeded()) << built.status.Description;
        // Reads the file from disk once; the tests then look things up in memory, apart from the
        // one that lists the folder.
        book_ = new WorkbookReading(ReadWorkbook(built.file.string()));
    }
    // No event may be raised once progress_ is gone, because the table's callback points at it.
    // Deleting folder_ also removes the workbook from disk.
    static void TearDownTestSuite() {
        delete book_;
        delete progress_;
        delete table_;
        delete folder_;
    }

    // Static because SetUpTestSuite runs before any fixture object exists, while gtest makes a new
    // object for each test.
    static TempFolder* folder_;
    static PerformanceTable* table_;
    static ProgressLog* progress_;
    static WorkbookReading* book_;
};

TempFolder* DemonstrationWorkbook::folder_ = nullptr;
PerformanceTable* DemonstrationWorkbook::table_ = nullptr;
ProgressLog* DemonstrationWorkbook::progress_ = nullptr;
WorkbookReading* DemonstrationWorkbook::book_ = nullptr;

// The first varying input makes the worksheets, each named by caption, value and units. From 10000
// to 13000 in steps of 500 gives 7.
TEST_F(DemonstrationWorkbook, HasOneSheetPerGrossWeightNamedByValue) {
    EXPECT_EQ(book_->sheets,
              (std::vector<std::string>{"Gross Weight 10000 lbs", "Gross Weight 10500 lbs",
                                        "Gross Weight 11000 lbs", "Gross Weight 11500 lbs",
                                        "Gross Weight 12000 lbs", "Gross Weight 12500 lbs",
                                        "Gross Weight 13000 lbs"}));
}

// The title spans the 17 columns A to Q, and the comments lie beside the three fixed inputs in
// rows 4 to 6. In row 7 each of the three stores heads 5 RCR columns, 3 x 5 = 15 from C to Q; the
// RCR headings in row 8 cover one column each and need no merge.
TEST_F(DemonstrationWorkbook, MergesTitleCommentsAndStoresHeadingsWithoutOverlap) {
    for (int sheet = 0; sheet < 7; ++sheet) {
        EXPECT_EQ(Sorted(book_->merges[sheet]),
                  Sorted({"A1:Q3", "C4:Q6", "C7:G7", "H7:L7", "M7:Q7"}))
            << "sheet " << sheet;
    }
    ExpectNoOverlappingMerges(*book_);
}

// Rows 1 to 3 hold the title, 4 to 6 the fixed inputs, 7 and 8 the headings of the second and
// third varying inputs, and 9 to 14 the six outputs. "Stores " and "RCR " keep the blank that
// would separate caption from units, because they have no units.
TEST_F(DemonstrationWorkbook, WritesTitleInputsAndLabels) {
    struct Case {
        const char* cell;
        const char* type;
        const char* value;
    };
    const Case cases[] = {
        {"A1", "s", "NCC-1701-D Performance Data\nORBITAL DEPARTURE / TRANSWARP\nGross Weight 12000 lbs"},
        {"A4", "s", "Pressure Altitude"},
        {"B4", "s", "2000 feet"},
        {"A5", "s", "Gravitational Flux"},
        {"B5", "s", "23.7 %"},
        {"A6", "s", "Fusion Outlet Temperature"},
        {"B6", "s", "134589 degrees"},
        {"C4", "s", "NCC-1701-D T.O. 1-1\nModel Version: 4.0X00\nData Version: 4.0X00"},
        {"B7", "s", "Stores "},
        {"B8", "s", "RCR "},
        {"C7", "s", "None"},
        {"H7", "s", "POD-46"},
        {"M7", "s", "POD-97"},
        {"C8", "s", "MOLTEN"},
        {"G8", "s", "ICY"},
        {"H8", "s", "MOLTEN"},
        {"Q8", "s", "ICY"},
        {"B9", "s", "Takeoff Speed kias"},
        {"B12", "s", "Critical Engine Failure Speed kias"},
        {"B14", "s", "Critical Field Length feet"},
        {"A7", "e", ""},
        {"A14", "e", ""},
    };
    for (const Case& c : cases) {
        // Worksheets count from 0 here, so 4 is the fifth one, 12000 lbs, as the expected title in
        // A1 says.
        const ReadCell cell = book_->Cell(4, c.cell);
        EXPECT_EQ(cell.type, c.type) << c.cell;
        EXPECT_EQ(cell.value, c.value) << c.cell;
    }
}

TEST_F(DemonstrationWorkbook, PlacesEveryResultAsANumberColumnByColumn) {
    const auto& results = table_->CalculatedValues().Items();
    // Six outputs run down rows 9 to 14 and 3 x 5 = 15 combinations run across columns C to Q, so
    // one letter is enough for a column.
    const int outputs = 6, columns = 15;
    for (int w = 0; w < 7; ++w) {
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < outputs; ++r) {
                const std::string coordinate =
                    std::string(1, static_cast<char>('C' + c)) + std::to_string(9 + r);
                const ReadCell cell = book_->Cell(w, coordinate);
                // The results run output by output, then column by column, then worksheet by
                // worksheet. For w = 1, c = 2, r = 3 the index is 90 + 12 + 3 = 105, and the cell
                // is E12 on the second worksheet. A change to this order would put results under
                // the wrong headings.
                const double expected =
                    std::get<double>(results[static_cast<std::size_t>(w * columns * outputs + c * outputs + r)]);
                // Stops at the first cell that is not a number, since cell.Number() on the next
                // line needs one.
                ASSERT_EQ(cell.type, "n") << coordinate;
                EXPECT_DOUBLE_EQ(cell.Number(), expected) << coordinate << " on sheet " << w;
            }
        }
    }
}

// Visits the whole block A1 to Q14, cells covered by a merge included, so the font has to be set
// on each cell and not just on those with content. B7 and B8 are the labels of the varying inputs
// that head the columns.
TEST_F(DemonstrationWorkbook, GivesTheTableFontSize8AndItalicVaryingLabels) {
    for (int row = 1; row <= 14; ++row) {
        for (char column = 'A'; column <= 'Q'; ++column) {
            const std::string coordinate = std::string(1, column) + std::to_string(row);
            const ReadCell cell = book_->Cell(2, coordinate);
            EXPECT_EQ(cell.fontSize, 8.0) << coordinate;
            EXPECT_EQ(cell.italic, coordinate == "B7" || coordinate == "B8") << coordinate;
        }
    }
}

// Texts and headings are aligned explicitly, while the result cells C9 and Q14 keep "general",
// which leaves the side to the spreadsheet program. Wrapping is expected for the title and the
// comments, whose texts hold line breaks.
TEST_F(DemonstrationWorkbook, AlignsEachPartOfTheTable) {
    struct Case {
        const char* cell;
        const char* horizontal;
        const char* vertical;
        bool wrap;
    };
    const Case cases[] = {
        {"A1", "center", "top", true},     {"A4", "right", "bottom", false},
        {"B4", "left", "bottom", false},   {"C4", "right", "top", true},
        {"A7", "right", "bottom", false},  {"B7", "right", "bottom", false},
        {"C7", "center", "bottom", false}, {"C8", "center", "bottom", false},
        {"B9", "right", "bottom", false},  {"A14", "right", "bottom", false},
        {"C9", "general", "bottom", false}, {"Q14", "general", "bottom", false},
    };
    for (const Case& c : cases) {
        const ReadCell cell = book_->Cell(0, c.cell);
        EXPECT_EQ(cell.horizontal, c.horizontal) << c.cell;
        EXPECT_EQ(cell.vertical, c.vertical) << c.cell;
        EXPECT_EQ(cell.wrap, c.wrap) << c.cell;
    }
}

// A box's outline is spread over the cells at its edge, merged cells included: A1 carries the left
// and top of the title box, Q3 its right and bottom. In the heading C7:G7 the middle cell D7 has
// top and bottom alone. Each result column is a box of its own, so C10 has left and right lines,
// C9 adds the top and Q14 the bottom.
TEST_F(DemonstrationWorkbook, OutlinesEachBoxInMediumLines) {
    // Edges left, top, right, bottom.
    const std::pair<const char*, const char*> cases[] = {
        {"A1", "medium,medium,-,-"},      {"Q3", "-,-,medium,medium"},
        {"A4", "medium,medium,-,-"},      {"B6", "-,-,medium,medium"},
        {"A5", "medium,-,-,-"},           {"C4", "medium,medium,-,-"},
        {"Q6", "-,-,medium,medium"},      {"A7", "medium,medium,-,-"},
        {"B8", "-,-,medium,medium"},      {"C7", "medium,medium,-,medium"},
        {"G7", "-,medium,medium,medium"}, {"D7", "-,medium,-,medium"},
        {"C8", "medium,medium,medium,medium"}, {"A9", "medium,medium,-,-"},
        {"B10", "-,-,medium,-"},          {"C9", "medium,medium,medium,-"},
        {"C10", "medium,-,medium,-"},     {"Q14", "medium,-,medium,medium"},
    };
    for (const auto& [coordinate, borders] : cases) {
        EXPECT_EQ(book_->Cell(6, coordinate).borders, borders) << coordinate;
    }
}

// Column C must have no entry at all, which shows that result columns keep the default width.
TEST_F(DemonstrationWorkbook, MakesColumnsAAndB20Wide) {
    for (int sheet = 0; sheet < 7; ++sheet) {
        // A width of 20 characters is stored with the format's padding.
        EXPECT_NEAR(book_->widths.at({sheet, "A"}), 20.71, 0.01);
        EXPECT_NEAR(book_->widths.at({sheet, "B"}), 20.71, 0.01);
        EXPECT_EQ(book_->widths.count({sheet, "C"}), 0u);
    }
}

TEST_F(DemonstrationWorkbook, ReportsStartEveryResultCellAndCompletion) {
    const auto& events = progress_->events;
    // One starting event, 7 x 15 x 6 = 630 results and one completion make 632. The ASSERT stops
    // here on any other number, because the checks below index up to 630.
    ASSERT_EQ(events.size(), 632u);
    EXPECT_EQ(events.front(), std::make_pair(std::int16_t{0}, std::string("Starting Microsoft Excel")));
    EXPECT_EQ(events.back(), std::make_pair(std::int16_t{100}, std::string("Complete")));
    for (std::size_t i = 1; i <= 630; ++i) {
        EXPECT_EQ(events[i].second, "Populating Excel Table");
        // done / 630 x 100 = done x 10 / 63 never falls on a half.
        const double share = static_cast<double>(i) * 100.0 / 630.0;
        EXPECT_LE(std::abs(events[i].first - share), 0.5) << i;
    }
    // The first result is 1 / 630, about 0.16 percent, and rounds to 0. The last one already
    // reports 100 with the populating text, so a receiver has to go by "Complete", not by the
    // value, to know the build is over.
    EXPECT_EQ(events[1].first, 0);
    EXPECT_EQ(events[630].first, 100);
}

TEST_F(DemonstrationWorkbook, LeavesOneCompleteFileAndNothingElse) {
    // Hidden files are listed too, so a partial file left behind would make the count 2.
    const std::vector<std::string> files = folder_->Files();
    ASSERT_EQ(files.size(), 1u);
    // rfind with position 0 looks only at the start of the name, so this is a test for the prefix,
    // here the caption and a blank.
    EXPECT_EQ(files[0].rfind("NCC-1701-D ", 0), 0u) << files[0];
    EXPECT_EQ(files[0].substr(files[0].size() - 5), ".xlsx");
}

// A small table: two varying inputs of 2 and 2 values, two outputs, so
// T = 8 results on two sheets.
class SmallTable : public testing::Test {
  protected:
    // Leaves the results out, so each test adds its own 8. The table has the title in rows 1 to 3,
    // the fixed input in 4, Flaps in 5 and the two outputs in 6 and 7, with results in columns C
    // and D.
    void SetUp() override {
        table_.put_Caption("KR-41");
        AddInputs(table_.FixedInputs(), {{"Pressure Altitude", "feet", {1000.0}}});
        AddInputs(table_.VaryingInputs(), {{"Weight", "lb", {100000.0, 120000.0}},
                                           {"Flaps", "", {std::string("UP"), std::string("DOWN")}}});
        AddOutputs(table_, {"Speed", "Distance"});
        progress_.Subscribe(table_);
    }

    PerformanceTable table_;
    TempFolder folder_;
    ProgressLog progress_;
};

TEST_F(SmallTable, ReportsSharesRoundedHalvesToEven) {
    AddResults(table_, 8);
    ASSERT_TRUE(Build(table_, folder_).status.Succeeded());
    std::vector<int> values;
    for (const auto& event : progress_.events) {
        values.push_back(event.first);
    }
    // Each of the 8 results is worth 12.5 percent. The halves go to the even neighbour: 12.5 to
    // 12, 37.5 to 38, 62.5 to 62 and 87.5 to 88. The leading 0 is the start and the second 100 the
    // completion.
    EXPECT_EQ(values, (std::vector<int>{0, 12, 25, 38, 50, 62, 75, 88, 100, 100}));
}

TEST_F(SmallTable, FillsExactNotComputedAndNotApplicableMarksOnly) {
    // The order decides the cells: the first four fill C6, C7, D6 and D7 of the first worksheet,
    // the last four the same cells of the second.
    for (const char* result : {"N/C", "N/A", "n/c", "250.5", "=1+1", "1/2", "  N/C", "N/A "}) {
        table_.CalculatedValues().Add(std::string(result));
    }
    const Built built = Build(table_, folder_);
    ASSERT_TRUE(built.status.Succeeded()) << built.status.Description;
    const WorkbookReading book = ReadWorkbook(built.file.string());
    struct Case {
        const char* cell;
        const char* type;
        const char* value;
        const char* fill;
        const char* horizontal;
    };
    // Only the exact capital marks are filled and centred, in opaque red for N/C and grey for N/A
    // (alpha, red, green, blue). Lower-case n/c stays plain text, and the text 250.5 becomes a
    // number. "-" stands for no fill.
    const Case cases[] = {
        {"C6", "s", "N/C", "FFFF0000", "center"},
        {"C7", "s", "N/A", "FFC0C0C0", "center"},
        {"D6", "s", "n/c", "-", "general"},
        {"D7", "n", "250.5", "-", "general"},
    };
    for (const Case& c : cases) {
        const ReadCell cell = book.Cell(0, c.cell);
        EXPECT_EQ(cell.type, c.type) << c.cell;
        EXPECT_EQ(cell.value, c.value) << c.cell;
        EXPECT_EQ(cell.fill, c.fill) << c.cell;
        EXPECT_EQ(cell.horizontal, c.horizontal) << c.cell;
    }
    // Texts that would read as a formula or a date stay texts; marks with
    // blanks around them are not marks.
    EXPECT_EQ(book.Cell(1, "C6").type, "s");
    EXPECT_EQ(book.Cell(1, "C6").value, "=1+1");
    EXPECT_EQ(book.Cell(1, "C7").type, "s");
    EXPECT_EQ(book.Cell(1, "C7").value, "1/2");
    EXPECT_EQ(book.Cell(1, "D6").fill, "-");
    EXPECT_EQ(book.Cell(1, "D7").fill, "-");
}

// Flaps has no units, so its label ends in the blank that would come before them, and its headings
// are the bare values. Large weights must be written out in full in the worksheet names, not with
// an exponent.
TEST_F(SmallTable, LabelsAVaryingInputWithoutUnitsByCaptionAndBlank) {
    AddResults(table_, 8);
    const Built built = Build(table_, folder_);
    ASSERT_TRUE(built.status.Succeeded());
    const WorkbookReading book = ReadWorkbook(built.file.string());
    EXPECT_EQ(book.sheets, (std::vector<std::string>{"Weight 100000 lb", "Weight 120000 lb"}));
    EXPECT_EQ(book.Cell(0, "B5").value, "Flaps ");
    EXPECT_EQ(book.Cell(0, "C5").value, "UP");
    EXPECT_EQ(book.Cell(0, "D5").value, "DOWN");
    EXPECT_EQ(book.Cell(0, "B4").value, "1000 feet");
}

TEST_F(SmallTable, NumericTextsBecomeNumberCells) {
    // Joins the fixed input from SetUp, so Engines lands in row 5 and Flaps moves down to row 6.
    // The units "number" give no label, which leaves the value with just a blank behind it.
    AddInputs(table_.FixedInputs(), {{"Engines", "number", {std::string("4")}}});
    AddResults(table_, 8);
    const Built built = Build(table_, folder_);
    ASSERT_TRUE(built.status.Succeeded());
    const WorkbookReading book = ReadWorkbook(built.file.string());
    // "4 " reads as the number 4.
    EXPECT_EQ(book.Cell(0, "B5").type, "n");
    EXPECT_EQ(book.Cell(0, "B5").value, "4");
}

// Uses a table of its own rather than table_, because SetUp has already given that one a fixed
// input.
TEST_F(SmallTable, LeavesOutFixedAndCommentBoxesWithoutFixedInputs) {
    PerformanceTable table;
    // The comments box takes its rows from the fixed inputs. Without any it has none, so this text
    // must appear nowhere.
    table.put_Comments("Comments");
    AddInputs(table.VaryingInputs(), {{"Weight", "lb", {100.0}}, {"Flaps", "", Numbers(3)}});
    AddOutputs(table, {"Speed"});
    AddResults(table, 3);
    const Built built = Build(table, folder_);
    ASSERT_TRUE(built.status.Succeeded()) << built.status.Description;
    const WorkbookReading book = ReadWorkbook(built.file.string());
    // The title A1:E3 is the single merge: Flaps, the only heading row, gives each value one
    // column. Flaps follows the title directly in row 4 and Speed in row 5.
    EXPECT_EQ(book.merges.at(0), (std::vector<std::string>{"A1:E3"}));
    EXPECT_EQ(book.Cell(0, "B4").value, "Flaps ");
    EXPECT_EQ(book.Cell(0, "C4").type, "n");
    EXPECT_EQ(book.Cell(0, "B5").value, "Speed kias");
    EXPECT_EQ(book.Cell(0, "A3").borders, "medium,-,-,medium");
}

// One fixed input and one result column shrink the comments box to the single cell C4. It is
// written and outlined without a merge, and so carries all four edges itself. The title still
// spans A to C and is merged.
TEST_F(SmallTable, MergesNoSingleCellWithOneResultColumn) {
    PerformanceTable table;
    table.put_Comments("Comments");
    AddInputs(table.FixedInputs(), {{"Altitude", "ft", {0.0}}});
    AddInputs(table.VaryingInputs(), {{"Weight", "lb", {100.0}}, {"Flaps", "", {std::string("UP")}}});
    AddOutputs(table, {"Speed"});
    AddResults(table, 1);
    const Built built = Build(table, folder_);
    ASSERT_TRUE(built.status.Succeeded()) << built.status.Description;
    const WorkbookReading book = ReadWorkbook(built.file.string());
    EXPECT_EQ(book.merges.at(0), (std::vector<std::string>{"A1:C3"}));
    EXPECT_EQ(book.Cell(0, "C4").value, "Comments");
    EXPECT_EQ(book.Cell(0, "C4").borders, "medium,medium,medium,medium");
}

// Without outputs the table needs no results, so none are added. The headings are still written,
// and the label box is a single row, which gives A4 both a top and a bottom line.
TEST_F(SmallTable, BuildsATableWithoutOutputs) {
    PerformanceTable table;
    AddInputs(table.VaryingInputs(), {{"Weight", "lb", {100.0}}, {"Flaps", "", Numbers(2)}});
    const Built built = Build(table, folder_);
    ASSERT_TRUE(built.status.Succeeded()) << built.status.Description;
    const WorkbookReading book = ReadWorkbook(built.file.string());
    EXPECT_EQ(book.Cell(0, "C4").value, "1");
    EXPECT_EQ(book.Cell(0, "A4").borders, "medium,medium,-,medium");
}

// No value in the first varying input means no worksheet to fill, which is not an error, unlike a
// later varying input without values. A workbook must have at least one worksheet, so the file
// still has one, and no result events come between start and completion.
TEST_F(SmallTable, WithoutValuesOfTheFirstVaryingInputWritesAnEmptyWorkbook) {
    PerformanceTable table;
    AddInputs(table.VaryingInputs(), {{"Weight", "lb", {}}, {"Flaps", "", Numbers(2)}});
    AddOutputs(table, {"Speed"});
    ProgressLog progress;
    progress.Subscribe(table);
    const Built built = Build(table, folder_);
    ASSERT_TRUE(built.status.Succeeded()) << built.status.Description;
    EXPECT_EQ(progress.events, (std::vector<std::pair<std::int16_t, std::string>>{
                                   {0, "Starting Microsoft Excel"}, {100, "Complete"}}));
    EXPECT_EQ(ReadWorkbook(built.file.string()).sheets.size(), 1u);
}

// Nothing to build, and more result columns than a worksheet's table may
// span, are refused with an error that says which and write nothing; the
// column limit keeps its event for the receivers that show it.
TEST(WorkbookBuild, RefusesATableWithNothingToBuildOrTooManyColumns) {
    // events lists what the receiver must have heard in full, so an empty list means no event at
    // all. said needs to be only a part of the description.
    struct Case {
        const char* what;
        std::vector<InputSpec> varying;
        int results;
        std::vector<std::pair<std::int16_t, std::string>> events;
        const char* said;
    };
    // Two label columns come on top of the result columns: 2 + 249 = 251, and 2 + 20 x 15 = 302,
    // both past 250. Each case has as many results as its table calls for, so missing results
    // cannot be the reason for the refusal.
    const Case cases[] = {
        {"no varying input", {}, 0, {}, "The table has 0 varying inputs; a workbook needs at least 2"},
        {"one varying input", {{"Weight", "lb", Numbers(2)}}, 2, {},
         "The table has 1 varying input; a workbook needs at least 2"},
        {"249 result columns", {{"Weight", "lb", Numbers(1)}, {"Flaps", "", Numbers(249)}}, 249,
         {{-1, "Excel Worksheet Maximum Columns Exceeded"}},
         "Excel Worksheet Maximum Columns Exceeded: a worksheet's table would span 251 columns; "
         "it may span at most 250"},
        {"300 result columns over three inputs",
         {{"Weight", "lb", Numbers(1)}, {"Flaps", "", Numbers(20)}, {"Stores", "", Numbers(15)}},
         300, {{-1, "Excel Worksheet Maximum Columns Exceeded"}}, "would span 302 columns"},
    };
    for (const Case& c : cases) {
        PerformanceTable table;
        AddInputs(table.VaryingInputs(), c.varying);
        AddOutputs(table, {"Speed"});
        AddResults(table, c.results);
        ProgressLog progress;
        progress.Subscribe(table);
        // Made anew for each case, so a file left by one case cannot count against another.
        TempFolder folder;
        const Built built = Build(table, folder);
        EXPECT_EQ(built.status.Number, 5) << c.what;
        EXPECT_NE(built.status.Description.find(c.said), std::string::npos)
            << built.status.Description;
        EXPECT_EQ(progress.events, c.events) << c.what;
        EXPECT_TRUE(built.file.empty()) << c.what;
        EXPECT_TRUE(folder.Files().empty()) << c.what;
    }
}

// K = 248 reaches column IP, the last one a worksheet's table may use.
TEST(WorkbookBuild, BuildsUpToTheColumnLimit) {
    // 2 label columns and 248 values make exactly 250, and one value more is refused in the test
    // above.
    PerformanceTable table;
    AddInputs(table.VaryingInputs(), {{"Weight", "lb", Numbers(1)}, {"Flaps", "", Numbers(248)}});
    AddOutputs(table, {"Speed"});
    AddResults(table, 248);
    ProgressLog progress;
    progress.Subscribe(table);
    TempFolder folder;
    const Built built = Build(table, folder);
    ASSERT_TRUE(built.status.Succeeded()) << built.status.Description;
    const WorkbookReading book = ReadWorkbook(built.file.string());
    EXPECT_EQ(book.merges.at(0), (std::vector<std::string>{"A1:IP3"}));
    EXPECT_EQ(book.Cell(0, "IP4").value, "248");
    // 248 results plus the starting and the completion event; that this equals the column limit is
    // chance.
    EXPECT_EQ(progress.events.size(), 250u);
}

// A Progress receiver that changes the table while it is built cannot
// reach the build: the workbook is the table as it was when the build
// began. Each change comes at the first event of a kind, so that later
// worksheets are laid out after it.
TEST(WorkbookBuild, BuildsTheTableAsItWasWhateverAReceiverChanges) {
    // at is the event text on which change runs, so a case can strike at the start or after the
    // first result.
    struct Case {
        const char* what;
        const char* at;
        std::function<void(PerformanceTable&)> change;
    };
    // Generic, because the inputs and the outputs are collections of different types. Positions
    // count from 1, so this takes out the first item.
    const auto removeFirst = [](auto& collection) { collection.Remove(IndexKey{1}); };
    const Case cases[] = {
        {"a varying input removed", sheetwright::kStartingText,
         [&](PerformanceTable& t) { removeFirst(t.VaryingInputs()); }},
        {"the last varying input removed", sheetwright::kPopulatingText,
         [&](PerformanceTable& t) { t.VaryingInputs().Remove(IndexKey{3}); }},
        {"a fixed input removed", sheetwright::kPopulatingText,
         [&](PerformanceTable& t) { removeFirst(t.FixedInputs()); }},
        {"an output removed", sheetwright::kPopulatingText,
         [&](PerformanceTable& t) { removeFirst(t.Outputs()); }},
        {"the table cleared", sheetwright::kStartingText,
         [](PerformanceTable& t) { t.ClearTable(); }},
        {"the demonstration table", sheetwright::kPopulatingText,
         [](PerformanceTable& t) { t.DemoData(); }},
    };
    for (const Case& c : cases) {
        PerformanceTable table;
        table.put_Caption("KR-41");
        AddInputs(table.FixedInputs(), {{"Pressure Altitude", "feet", {1000.0}},
                                        {"Temperature", "C", {15.0}}});
        AddInputs(table.VaryingInputs(), {{"Weight", "lb", Numbers(3)},
                                          {"Flaps", "", Numbers(2)},
                                          {"Stores", "", Numbers(2)}});
        AddOutputs(table, {"Speed", "Distance"});
        // 3 weights x 2 flaps x 2 stores x 2 outputs = 24 results, so each worksheet takes 8.
        AddResults(table, 3 * 2 * 2 * 2);
        bool changed = false;
        std::size_t events = 0;
        table.AdviseProgress([&](std::int16_t&, std::string& information) {
            ++events;
            // The change runs once, at the first event with the wanted text. The flag is set
            // before the change, so an event raised during it could not start it again.
            if (!changed && information == c.at) {
                changed = true;
                c.change(table);
            }
        });
        TempFolder folder;
        const Built built = Build(table, folder);
        ASSERT_TRUE(built.status.Succeeded()) << c.what << ": " << built.status.Description;
        // Without this a case whose text never came up would pass without having changed anything.
        EXPECT_TRUE(changed) << c.what;
        // 3 worksheets x 4 columns x 2 outputs, plus start and completion: 26 events, as if
        // nothing had been changed.
        EXPECT_EQ(events, 3u * 4 * 2 + 2) << c.what;
        const WorkbookReading book = ReadWorkbook(built.file.string());
        ASSERT_EQ(book.sheets, (std::vector<std::string>{"Weight 1 lb", "Weight 2 lb", "Weight 3 lb"}))
            << c.what;
        // Each worksheet is checked, since those laid out after the change would be the ones to go
        // wrong. An input or output lost to it would move the rows below up: the fixed inputs
        // belong in 4 and 5, the varying ones in 6 and 7, the outputs in 8 and 9.
        for (int sheet = 0; sheet < 3; ++sheet) {
            EXPECT_EQ(book.Cell(sheet, "A4").value, "Pressure Altitude") << c.what;
            EXPECT_EQ(book.Cell(sheet, "A5").value, "Temperature") << c.what;
            EXPECT_EQ(book.Cell(sheet, "B6").value, "Flaps ") << c.what;
            EXPECT_EQ(book.Cell(sheet, "B7").value, "Stores ") << c.what;
            EXPECT_EQ(book.Cell(sheet, "B8").value, "Speed kias") << c.what;
            EXPECT_EQ(book.Cell(sheet, "B9").value, "Distance kias") << c.what;
            // The last result of the sheet: column F, output 2.
            EXPECT_EQ(book.Cell(sheet, "F9").value, std::to_string(8 * (sheet + 1))) << c.what;
        }
    }
}

// Missing data is found before anything is raised or written.
TEST(WorkbookBuild, RefusesMissingDataBeforeWritingAnything) {
    struct Case {
        const char* what;
        std::vector<InputSpec> fixed;
        std::vector<InputSpec> varying;
        // How many results 1, 2, ... to add. A negative number asks for the pair with the value
        // that no cell can hold.
        int results;
        ErrorNumber error;
    };
    // The tables have two outputs, so the second case calls for 2 x 2 x 2 = 8 results and has 3.
    // In the third, Flaps without values leaves no result columns, which is reported as a division
    // by zero and not as missing results.
    const Case cases[] = {
        {"fixed input without value", {{"Altitude", "ft", {}}},
         {{"Weight", "lb", Numbers(2)}, {"Flaps", "", Numbers(2)}}, 4,
         ErrorNumber::kSubscriptOutOfRange},
        {"too few results", {}, {{"Weight", "lb", Numbers(2)}, {"Flaps", "", Numbers(2)}}, 3,
         ErrorNumber::kSubscriptOutOfRange},
        {"varying input without values", {},
         {{"Weight", "lb", Numbers(2)}, {"Flaps", "", {}}, {"Stores", "", Numbers(2)}}, 4,
         ErrorNumber::kDivisionByZero},
        {"result no cell holds", {}, {{"Weight", "lb", Numbers(1)}, {"Flaps", "", Numbers(1)}},
         -1, ErrorNumber::kTypeMismatch},
    };
    for (const Case& c : cases) {
        PerformanceTable table;
        AddInputs(table.FixedInputs(), c.fixed);
        AddInputs(table.VaryingInputs(), c.varying);
        AddOutputs(table, {"Speed", "Distance"});
        // One weight, one flap setting and two outputs call for exactly two results. Both are
        // there, so the refusal can come only from the second, which is not a number.
        if (c.results < 0) {
            table.CalculatedValues().Add(1.0);
            table.CalculatedValues().Add(std::numeric_limits<double>::quiet_NaN());
        } else {
            AddResults(table, c.results);
        }
        ProgressLog progress;
        progress.Subscribe(table);
        TempFolder folder;
        const Status status = Build(table, folder).status;
        EXPECT_EQ(status.Number, static_cast<int>(c.error)) << c.what;
        // The starting event must not have been raised either: a receiver never hears of a build
        // that is refused for its data.
        EXPECT_TRUE(progress.events.empty()) << c.what;
        EXPECT_TRUE(folder.Files().empty()) << c.what;
    }
}

// A failure while the workbook is written leaves no file, not even a
// partial one: a title longer than a cell holds.
TEST(WorkbookBuild, LeavesNoFileWhenWritingFails) {
    PerformanceTable table;
    // A cell holds at most 32767 characters, so the caption alone makes the title too long.
    table.put_Caption(std::string(40000, 'x'));
    AddInputs(table.VaryingInputs(), {{"Weight", "lb", Numbers(1)}, {"Flaps", "", Numbers(1)}});
    AddOutputs(table, {"Speed"});
    AddResults(table, 1);
    TempFolder folder;
    const Built built = Build(table, folder);
    EXPECT_TRUE(built.status.Failed());
    EXPECT_TRUE(built.file.empty());
    EXPECT_TRUE(folder.Files().empty());
}

// A one-worksheet table whose first result event runs change on the
// folder being written, for failures in the middle of a build.
Built BuildChangingTheFolder(const TempFolder& folder,
                             const std::function<void(const std::filesystem::path&)>& change) {
    PerformanceTable table;
    AddInputs(table.VaryingInputs(), {{"Weight", "lb", Numbers(1)}, {"Flaps", "", Numbers(2)}});
    AddOutputs(table, {"Speed"});
    // One worksheet, two columns and one output: just two results, of which the first sets off the
    // change while the build still has work to do.
    AddResults(table, 2);
    bool changed = false;
    table.AdviseProgress([&](std::int16_t&, std::string& information) {
        // Waits for the populating text instead of the starting one, because by then the partial
        // file exists, which one of the callers relies on.
        if (!changed && information == sheetwright::kPopulatingText) {
            // Keeps the change to the first result; the second event finds the folder as the
            // change left it.
            changed = true;
            change(folder.path());
        }
    });
    return Build(table, folder);
}

// The hidden partial file a build is writing in folder.
std::filesystem::path PartialIn(const std::filesystem::path& folder) {
    // Goes by the extension and takes the first match, so it suits a folder with one build under
    // way. An empty path means that there is no such file.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".part") {
            return entry.path();
        }
    }
    return {};
}

// A workbook that cannot be written names the file or folder and why, in
// plain words, wherever the build stops.
TEST(WorkbookBuild, AWorkbookThatCannotBeWrittenIsNamedWithTheReason) {
    TempFolder folder;
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // build looks at it.
    std::ofstream(folder.path() / "file") << "x";
    PerformanceTable table;
    ASSERT_TRUE(FillDemonstrationTable(table).Succeeded());
    std::filesystem::path written;
    // A folder below a plain file cannot be made, so the build stops at its first step on disk,
    // before any workbook is started.
    const std::filesystem::path underFile = folder.path() / "file" / "Sheetwright";
    Status status = BuildWorkbook(table, underFile, written);
    EXPECT_EQ(status.Number, 75);
    // The description has three parts: what was wanted, the full path and the system's own reason.
    // The second half of this test expects the same form for a folder that disappears later.
    EXPECT_EQ(status.Description,
              "The folder " + underFile.string() + " cannot be made: Not a directory");

    // The folder gone while the workbook is written.
    TempFolder vanishing;
    // Removes the folder with the partial file in it while the build is running. The destructor of
    // vanishing runs later on a path that is gone, which remove_all does not treat as an error.
    status = BuildChangingTheFolder(vanishing, [](const std::filesystem::path& path) {
                 std::filesystem::remove_all(path);
             }).status;
    EXPECT_EQ(status.Number, 75);
    EXPECT_EQ(status.Description, "The folder " + vanishing.path().string() +
                                      " cannot be used: No such file or directory");
}

// After a failed close only the build's own partial file may go: a folder
// put in its place stays, and no workbook appears.
TEST(WorkbookBuild, CleanUpAfterAFailedCloseRemovesNothingButItsOwnFile) {
    TempFolder folder;
    std::filesystem::path partial;
    const Built built = BuildChangingTheFolder(folder, [&](const std::filesystem::path& path) {
        // Remembers the partial file's name, then puts a folder under the same name. A clean-up
        // that went by the name alone would remove that folder.
        partial = PartialIn(path);
        std::filesystem::remove(partial);
        std::filesystem::create_directory(partial);
    });
    // Shows that the change ran and that a partial file was there; otherwise the checks below
    // would prove nothing.
    ASSERT_FALSE(partial.empty());
    EXPECT_EQ(built.status.Number, 75);
    // The workbook went into the build's own file, which no longer has a
    // name: the build is refused, naming the workbook.
    EXPECT_EQ(built.status.Description.rfind("The file " + folder.path().string() + "/Table ", 0),
              0u)
        << built.status.Description;
    EXPECT_TRUE(built.file.empty());
    EXPECT_TRUE(std::filesystem::is_directory(partial));
    // The folder put in place of the partial file is all that may be left: no workbook and no
    // other remains.
    EXPECT_EQ(folder.Files(), std::vector<std::string>{partial.filename().string()});
}

TEST(WorkbookBuild, NamesWorksheetsValidlyAndUniquelyKeepingTheFullTitle) {
    PerformanceTable table;
    // Slashes and brackets are not allowed in worksheet names and become underscores. "A/B" and
    // "a/b" then differ only in case, which a workbook treats as equal, so the second is numbered.
    // The blank before the missing units stays, hence two blanks before (2).
    AddInputs(table.VaryingInputs(),
              {{"Configuration", "", {std::string("A/B"), std::string("a/b"), std::string("[x]")}},
               {"Flaps", "", Numbers(1)}});
    AddOutputs(table, {"Speed"});
    AddResults(table, 3);
    TempFolder folder;
    const Built built = Build(table, folder);
    ASSERT_TRUE(built.status.Succeeded()) << built.status.Description;
    const WorkbookReading book = ReadWorkbook(built.file.string());
    EXPECT_EQ(book.sheets, (std::vector<std::string>{"Configuration A_B ", "Configuration a_b  (2)",
                                                     "Configuration _x_ "}));
    // The title keeps the value as it was given, with the slash. The three caption texts are
    // empty, which leaves the fixed wording and its separators.
    EXPECT_EQ(book.Cell(1, "A1").value, " Performance Data\n / \nConfiguration a/b ");
}

// Workbooks past the format's limits or the library's own are refused
// before any event or file, with an error that says what is too large.
TEST(WorkbookBuild, RefusesTooLargeAWorkbookBeforeWritingAnything) {
    struct Case {
        const char* what;
        int fixed;
        int worksheets;
        int columns;
        // Part of the description, with the size found and the limit, so the test also checks the
        // arithmetic behind the message.
        const char* said;
    };
    // Title, fixed inputs and the Flaps heading make 3 + 1000 + 1 = 1004 rows; times 250 columns
    // and 100 worksheets that is 25,100,000 cells. The second case has just 4 rows of 3 columns on
    // each worksheet, so only the number of worksheets is too high.
    const Case cases[] = {
        // 1,003 rows of 250 columns on 100 worksheets, no outputs.
        {"many cells", 1000, 100, 248, "would have 25100000 cells; a workbook holds at most 1000000"},
        {"many worksheets", 0, 256, 1, "would have 256 worksheets; a workbook holds at most 255"},
    };
    for (const Case& c : cases) {
        PerformanceTable table;
        // These inputs get no values, and the refusal must still speak of the size, so the size is
        // looked at before missing values are.
        for (int i = 0; i < c.fixed; ++i) {
            std::shared_ptr<sheetwright::CTableInput> input;
            table.FixedInputs().Add("F", 1, "", "", input);
        }
        AddInputs(table.VaryingInputs(),
                  {{"Weight", "lb", Numbers(c.worksheets)}, {"Flaps", "", Numbers(c.columns)}});
        ProgressLog progress;
        progress.Subscribe(table);
        TempFolder folder;
        const Status status = Build(table, folder).status;
        EXPECT_EQ(status.Number, 5) << c.what;
        EXPECT_NE(status.Description.find(c.said), std::string::npos) << status.Description;
        EXPECT_TRUE(progress.events.empty()) << c.what;
        EXPECT_TRUE(folder.Files().empty()) << c.what;
    }
}

// A text longer than a cell holds is refused before any event or file,
// naming the text: the title, the comments, a label, a heading, a result.
// Characters outside the basic plane count twice, as in the format.
TEST(WorkbookBuild, RefusesATextNoCellHoldsBeforeWritingAnything) {
    // One character past the 32767 a cell holds; fits is exactly at the limit.
    const std::string longText(32768, 'x');
    const std::string fits(32767, 'x');
    const std::string wide = "\xF0\x9F\x9B\xA9";  // U+1F6E9, two UTF-16 units
    struct Case {
        const char* what;
        std::string caption, comments, fixedUnits, heading, result;
        // Null marks the cases that must build.
        const char* said;
    };
    // The length counted is that of the finished cell text. The title adds 33 characters to its
    // caption, so 32768 becomes 32801, and 17000 wide characters count 34000 + 33 = 34033. The
    // fixed value is "1 " and its units, 2 + 32766 = 32768. For the wide texts 16384 x 2 = 32768
    // is one too many, while 16383 x 2 + 1 = 32767 just fits.
    const Case cases[] = {
        {"title", longText, "", "ft", "UP", "1", "The title of worksheet 1 has 32801 characters"},
        {"comments", "", longText, "ft", "UP", "1", "The comments has 32768"},
        {"fixed value", "", "", std::string(32766, 'u'), "UP", "1",
         "The value of fixed input 1 has 32768"},
        {"heading", "", "", "ft", longText, "1", "Varying input 2, item 1, has 32768"},
        {"result", "", "", "ft", "UP", longText, "Calculated values, item 1, has 32768"},
        {"longest that fits", "", fits, "ft", "UP", "1", nullptr},
        {"wide title", Repeated(wide, 17000), "", "ft", "UP", "1",
         "The title of worksheet 1 has 34033 characters"},
        {"wide result", "", "", "ft", "UP", Repeated(wide, 16384),
         "Calculated values, item 1, has 32768"},
        {"longest wide text that fits", "", Repeated(wide, 16383) + "x", "ft", "UP", "1", nullptr},
    };
    for (const Case& c : cases) {
        PerformanceTable table;
        table.put_Caption(c.caption);
        table.put_Comments(c.comments);
        // The value 1 and a blank come before the units in the cell, two characters that count
        // towards the limit.
        AddInputs(table.FixedInputs(), {{"Altitude", c.fixedUnits, {1.0}}});
        AddInputs(table.VaryingInputs(),
                  {{"Weight", "lb", Numbers(1)}, {"Flaps", "", {c.heading}}});
        AddOutputs(table, {"Speed"});
        table.CalculatedValues().Add(c.result);
        ProgressLog progress;
        progress.Subscribe(table);
        TempFolder folder;
        const Built built = Build(table, folder);
        // The texts at the limit have to build, so that the limit is not set one too low.
        if (c.said == nullptr) {
            EXPECT_TRUE(built.status.Succeeded()) << built.status.Description;
            continue;
        }
        EXPECT_EQ(built.status.Number, 5) << c.what;
        EXPECT_NE(built.status.Description.find(c.said), std::string::npos)
            << built.status.Description;
        EXPECT_TRUE(progress.events.empty()) << c.what;
        EXPECT_TRUE(folder.Files().empty()) << c.what;
    }
}

// Controls and noncharacters anywhere in the table still give a workbook
// that opens: names repaired (and numbered where the repair makes them
// equal, NUL included), cell texts escaped by the writer, noncharacters
// replaced.
TEST(WorkbookBuild, WritesAWorkbookThatOpensWhateverCharactersTheTableHolds) {
    PerformanceTable table;
    // The literal is split because a hex escape takes in all hex digits that follow; unsplit, 130
    // would become part of it.
    table.put_Caption("C\x01" "130");
    table.put_Comments("Line\x0b one\xef\xbf\xbe");
    AddInputs(table.FixedInputs(), {{"Alt\x02itude", "f\x1bt", {std::string("2\x03")}}});
    // The length is given for the texts with a NUL, as the constructor would otherwise stop at it.
    // They must stay apart as A_x and A_y, which shows that nothing is cut off at the NUL. The two
    // that end in different controls both become "A_", so the second is numbered.
    AddInputs(table.VaryingInputs(),
              {{"Config", "",
                {std::string("A\0x", 3), std::string("A\0y", 3), std::string("A\x01"),
                 std::string("A\x02"), std::string("\xef\xbf\xbf")}},
               {"Flaps", "", {std::string("U\x04P")}}});
    AddOutputs(table, {"Spe\x0e" "ed"});
    // Five configurations, one flap setting and one output call for five results, so each lands in
    // C6 of its own worksheet.
    for (const char* result : {"1\x05", "\x1f" "2", "3", "4", "5"}) {
        table.CalculatedValues().Add(std::string(result));
    }
    TempFolder folder;
    const Built built = Build(table, folder);
    ASSERT_TRUE(built.status.Succeeded()) << built.status.Description;
    const WorkbookReading book = ReadWorkbook(built.file.string());
    EXPECT_EQ(book.sheets, (std::vector<std::string>{"Config A_x ", "Config A_y ", "Config A_ ",
                                                     "Config A_  (2)", "Config _ "}));
    // The writer spells controls in cells the way the format escapes them.
    EXPECT_EQ(book.Cell(0, "A4").value, "Alt_x0002_itude");
    // The control is escaped and can be recovered by a reader, while U+FFFE, which XML cannot
    // hold, is replaced by U+FFFD.
    EXPECT_EQ(book.Cell(0, "C4").value, "Line_x000B_ one\xef\xbf\xbd");
    EXPECT_EQ(book.Cell(0, "C6").value, "1_x0005_");
    EXPECT_EQ(book.Cell(4, "C6").value, "5");
}

// Each varying input heads a row of its own, however many there are.
TEST(WorkbookBuild, HeadsColumnsForThousandsOfVaryingInputs) {
    PerformanceTable table;
    std::vector<InputSpec> varying{{"Weight", "lb", Numbers(1)}, {"Flaps", "", Numbers(2)}};
    // Each further input has a single value, so the number of columns stays at 2 while the heading
    // rows grow to 19,999. With 3 title rows and 4 columns that makes 80,008 cells, below the
    // limit of 1,000,000. There are no outputs, so no results are needed.
    for (int j = 3; j <= 20000; ++j) {
        varying.push_back({"Input " + std::to_string(j), "", {static_cast<double>(j)}});
    }
    AddInputs(table.VaryingInputs(), varying);
    TempFolder folder;
    const Built built = Build(table, folder);
    ASSERT_TRUE(built.status.Succeeded()) << built.status.Description;
}

TEST(WorkbookBuild, KeepsEarlierWorkbooksAndNamesTheNextOneApart) {
    PerformanceTable table;
    ASSERT_TRUE(FillDemonstrationTable(table).Succeeded());
    TempFolder folder;
    const Built first = Build(table, folder);
    // The same table again, at once and into the same folder, so caption and time of building may
    // well be equal. The second build must find another name and not replace the first file, which
    // the count of 2 confirms.
    const Built second = Build(table, folder);
    ASSERT_TRUE(first.status.Succeeded() && second.status.Succeeded());
    EXPECT_NE(first.file, second.file);
    EXPECT_EQ(folder.Files().size(), 2u);
}

}  // namespace
