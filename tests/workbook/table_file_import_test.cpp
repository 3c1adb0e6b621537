// Table files written by hand, imported into tables: fields, units, marks,
// inner blanks, line ends, 8-bit text, refusals with their line, and a
// second import.
#include <fstream>
#include <random>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table_file_import.h"
#include "table_fixture.h"
#include "workbook_build.h"
#include "workbook_reading.h"

namespace {

using namespace sheetwright;

const std::string kFixedTitle =
    "--------------- Fixed Inputs -------------------------------------------\t\t";
const std::string kIteratedTitle =
    "--------------- Iterated Inputs ----------------------------------------\t\t\t\t";
const std::string kOutputsTitle =
    "--------------- Selected Outputs ---------------------------------------\t\t\t\t";

// The lines of a complete run: one fixed input with units and one without,
// two iterated inputs (one enumerated without units), two outputs.
std::vector<std::string> RunLines() {
    return {"Table Calc For\tC-130H\t\t",
            "Test Date:\tDec 9 2026 02:05:09 PM\t\t",
            "Using TO data from:\tT.O. 1C-130H-1\t\t",
            "Change Note:\tChange 4\t\t",
            "Model File Version: 4.0700              Date: Mon Dec 07 10:00:00 2026\t\t",
            "Data Files Version: 1.2000              Date: Tue Dec 08 11:00:00 2026\t\t",
            "Testing:\tTakeoff Distance\tTAKEOFF\t\t",
            "",
            kFixedTitle,
            "Pressure Altitude\t2000\tfeet",
            "Engines\t4\t",
            "",
            kIteratedTitle,
            "Weight\t 100000\t 120000\tlb",
            "Flaps\tUP\tDOWN\t",
            "",
            kOutputsTitle,
            "Takeoff Speed\tkias\t\t\t",
            "Ground Run\tfeet\t\t\t",
            "",
            "",
            "\t250.5\t3000\t",
            "\t  N/C\t3100\t",
            "\t260\t  N/C\t",
            "\t261.25\t3300\t",
            "",
            "Total Iterations =  4",
            "Start Time = 14:5:9.5",
            ""};
}

std::string Joined(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

std::string WriteFile(const std::string& bytes) {
    const std::string path = test_support::unique_temp_path("table", ".TVT");
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::vector<std::string> Texts(const ValueList& values) {
    std::vector<std::string> texts;
    for (const Value& value : values) {
        texts.push_back(std::get<std::string>(value));
    }
    return texts;
}

std::string Units(const TableItem<CTableInput>& input) {
    std::string units;
    input.get_Units(units);
    return units;
}

Status Import(PerformanceTable& table, const std::string& bytes) {
    const std::string path = WriteFile(bytes);
    const Status status = table.ImportFalvexCTableOutputFile(path);
    std::remove(path.c_str());
    return status;
}

TEST(SplitFields, SplitsAtTabsAndTrimsBlanksOnly) {
    using Fields = std::vector<std::string>;
    struct Case {
        const char* line;
        LastField last;
        Fields fields;
    };
    const Case cases[] = {
        {"a\tb\t", LastField::kWhenNotEmpty, {"a", "b"}},
        {"a\tb\t", LastField::kAlways, {"a", "b", ""}},
        {"  x  \t   ", LastField::kWhenNotEmpty, {"x", ""}},
        {"a\t\tb", LastField::kWhenNotEmpty, {"a", "", "b"}},
        {"\t250.5\t  N/C\t", LastField::kWhenNotEmpty, {"", "250.5", "N/C"}},
        {"Model File Version: 4.0700              Date: x\t\t", LastField::kWhenNotEmpty,
         {"Model File Version: 4.0700              Date: x", ""}},
        {"   ", LastField::kWhenNotEmpty, {""}},
    };
    for (const Case& c : cases) {
        const auto fields = SplitFields(c.line, c.last);
        ASSERT_TRUE(fields.has_value()) << c.line;
        EXPECT_EQ(*fields, c.fields) << c.line;
    }
    EXPECT_FALSE(SplitFields("", LastField::kAlways).has_value());
}

TEST(TableFileImport, ReadsEveryPartOfARun) {
    PerformanceTable table;
    ASSERT_TRUE(Import(table, Joined(RunLines())).Succeeded());
    std::string date;
    table.get_CreationDate(date);
    EXPECT_EQ(table.Caption(), "C-130H");
    EXPECT_EQ(date, "Dec 9 2026 02:05:09 PM");
    EXPECT_EQ(table.Comments(),
              "T.O. 1C-130H-1\nChange 4\n"
              "Model File Version: 4.0700              Date: Mon Dec 07 10:00:00 2026\n"
              "Data Files Version: 1.2000              Date: Tue Dec 08 11:00:00 2026");
    EXPECT_EQ(table.TertiaryCaption(), "Takeoff Distance");
    EXPECT_EQ(table.SecondaryCaption(), "TAKEOFF");

    ASSERT_EQ(table.FixedInputs().Size(), 2);
    EXPECT_EQ(table.FixedInputs().At(1).Caption(), "Pressure Altitude");
    EXPECT_EQ(Units(table.FixedInputs().At(1)), "feet");
    EXPECT_EQ(Texts(table.FixedInputs().At(1).Values()), (std::vector<std::string>{"2000"}));
    EXPECT_EQ(Units(table.FixedInputs().At(2)), "");
    EXPECT_EQ(Texts(table.FixedInputs().At(2).Values()), (std::vector<std::string>{"4"}));

    ASSERT_EQ(table.VaryingInputs().Size(), 2);
    EXPECT_EQ(Texts(table.VaryingInputs().At(1).Values()),
              (std::vector<std::string>{"100000", "120000"}));
    EXPECT_EQ(Units(table.VaryingInputs().At(1)), "lb");
    EXPECT_EQ(table.VaryingInputs().At(2).Caption(), "Flaps");
    EXPECT_EQ(Texts(table.VaryingInputs().At(2).Values()), (std::vector<std::string>{"UP", "DOWN"}));
    EXPECT_EQ(Units(table.VaryingInputs().At(2)), "");

    ASSERT_EQ(table.Outputs().Size(), 2);
    std::string units;
    table.Outputs().At(2).get_Units(units);
    EXPECT_EQ(table.Outputs().At(2).Caption() + "|" + units, "Ground Run|feet");
    std::int32_t id = 0;
    table.Outputs().At(2).get_Id(id);
    EXPECT_EQ(id, 1);

    EXPECT_EQ(Texts(table.CalculatedValues()),
              (std::vector<std::string>{"250.5", "3000", "N/C", "3100", "260", "N/C", "261.25",
                                        "3300"}));
}

TEST(TableFileImport, AcceptsLineFeedsAloneAndARunCancelledEarly) {
    std::vector<std::string> lines = RunLines();
    lines.resize(23);  // two data lines, no closing blank line, no trailer
    PerformanceTable table;
    ASSERT_TRUE(Import(table, Joined(lines, "\n")).Succeeded());
    EXPECT_EQ(table.CalculatedValues().Count(), 4);
    EXPECT_EQ(table.Caption(), "C-130H");
}

TEST(TableFileImport, EndsTheFixedBlockAtOnceWithoutFixedInputs) {
    std::vector<std::string> lines = RunLines();
    lines.erase(lines.begin() + 9, lines.begin() + 11);
    PerformanceTable table;
    ASSERT_TRUE(Import(table, Joined(lines)).Succeeded());
    EXPECT_EQ(table.FixedInputs().Size(), 0);
    EXPECT_EQ(table.VaryingInputs().Size(), 2);
    EXPECT_EQ(table.CalculatedValues().Count(), 8);
}

TEST(TableFileImport, ReadsAFileThatIsNotUtf8AsLatin1) {
    std::vector<std::string> lines = RunLines();
    lines[0] = "Table Calc For\tF\xfc" "gel\t\t";
    lines[13] = "Temperature\t 15\t 20\t\xb0" "C";
    PerformanceTable table;
    ASSERT_TRUE(Import(table, Joined(lines)).Succeeded());
    EXPECT_EQ(table.Caption(), "F\xc3\xbcgel");
    EXPECT_EQ(Units(table.VaryingInputs().At(1)), "\xc2\xb0" "C");
}

// A refused file names its line and leaves the table as it was.
// A result beyond the range of a double is no number: its cell holds the
// text as written, as words would be, never the number 0. A result that
// rounds to 0 is the number 0.
TEST(TableFileImport, AResultBeyondTheDoubleRangeStaysItsTextInTheWorkbook) {
    std::vector<std::string> lines = RunLines();
    lines[21] = "\t1e400\t3000\t";
    lines[22] = "\t-1e400\t3100\t";
    lines[23] = "\t1e-400\t3200\t";
    lines[24] = "\tabc\t3300\t";
    PerformanceTable table;
    ASSERT_TRUE(Import(table, Joined(lines)).Succeeded());
    const workbook_test::TempFolder folder;
    std::filesystem::path file;
    const Status built = BuildWorkbook(table, folder.path(), file);
    ASSERT_TRUE(built.Succeeded()) << built.Description;
    const workbook_test::WorkbookReading book = workbook_test::ReadWorkbook(file.string());
    std::map<std::string, std::vector<std::string>> kinds;  // result text: cell types
    int zero_numbers = 0;
    for (const auto& [where, cell] : book.cells) {
        if (cell.type == "n" && cell.Number() == 0) ++zero_numbers;
        kinds[cell.value].push_back(cell.type);
    }
    for (const char* text : {"1e400", "-1e400", "abc"}) {
        EXPECT_EQ(kinds[text], std::vector<std::string>{"s"}) << text;
    }
    EXPECT_EQ(zero_numbers, 1);  // the 1e-400
}

TEST(TableFileImport, RefusesMalformedFilesNamingTheLine) {
    struct Case {
        const char* what;
        std::size_t line;             // 0-based line to change
        const char* replacement;      // nullptr: cut the file before it
        int error;
        const char* where;
    };
    const Case cases[] = {
        {"header line without its field", 0, "Table Calc For", 9, "line 1:"},
        {"empty header line", 2, "", 9, "line 3:"},
        {"mode line without category", 6, "Testing:\tTakeoff Distance", 9, "line 7:"},
        {"fixed input without units field", 9, "Pressure Altitude\t2000", 9, "line 10:"},
        {"iterated input without tab", 13, "Weight", 9, "line 14:"},
        {"output without units", 17, "Takeoff Speed", 9, "line 18:"},
        {"data line short of a result", 22, "\t250.5\t", 9, "line 23:"},
        {"empty file", 0, nullptr, 62, "line 1:"},
        {"file ending in the fixed block", 10, nullptr, 62, "line 11:"},
        {"file ending before the second blank", 20, nullptr, 62, "line 21:"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = RunLines();
        if (c.replacement == nullptr) {
            lines.resize(c.line);
        } else {
            lines[c.line] = c.replacement;
        }
        PerformanceTable table;
        table.put_Caption("before");
        const Status status = Import(table, Joined(lines));
        EXPECT_EQ(status.Number, c.error) << c.what;
        EXPECT_NE(status.Description.find(c.where), std::string::npos)
            << c.what << ": " << status.Description;
        EXPECT_EQ(table.Caption(), "before") << c.what;
        EXPECT_EQ(table.FixedInputs().Size() + table.VaryingInputs().Size() +
                      table.Outputs().Size() + table.CalculatedValues().Count(),
                  0)
            << c.what;
    }
}

TEST(TableFileImport, RefusesAMissingFile) {
    PerformanceTable table;
    const Status status = table.ImportFalvexCTableOutputFile("/nonexistent/TV000000.TVT");
    EXPECT_EQ(status.Number, 53);
    EXPECT_NE(status.Description.find("TV000000.TVT"), std::string::npos);
    EXPECT_EQ(table.CalculatedValues().Count(), 0);
}

// Each file's data lines hold that file's outputs, so a second import of
// the same file appends a second copy of everything.
TEST(TableFileImport, ASecondImportDoublesEveryList) {
    PerformanceTable table;
    const std::string text = Joined(RunLines());
    ASSERT_TRUE(Import(table, text).Succeeded());
    const Status second = Import(table, text);
    ASSERT_TRUE(second.Succeeded()) << second.Description;
    EXPECT_EQ(table.FixedInputs().Size(), 4);
    EXPECT_EQ(table.VaryingInputs().Size(), 4);
    EXPECT_EQ(table.Outputs().Size(), 4);
    EXPECT_EQ(table.CalculatedValues().Count(), 16);
    EXPECT_EQ(table.Caption(), "C-130H");
}

// Damaged files (bytes changed, lines cut) are read or refused, never
// crash, and a refusal always names a line.
TEST(TableFileImport, SurvivesDamagedFiles) {
    const std::string text = Joined(RunLines());
    std::mt19937 random(20261212);
    const std::string alphabet = "\t\r\n -N/C0.5x";
    for (int round = 0; round < 2000; ++round) {
        std::string damaged = text;
        const int changes = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < changes; ++k) {
            const std::size_t at = random() % damaged.size();
            switch (random() % 3) {
                case 0: damaged[at] = alphabet[random() % alphabet.size()]; break;
                case 1: damaged.erase(at, 1 + random() % 12); break;
                default: damaged.resize(at); break;
            }
            if (damaged.empty()) {
                break;
            }
        }
        TableFileContents contents;
        const Status status = ReadTableFileText(damaged, "damaged", contents);
        if (status.Failed()) {
            EXPECT_NE(status.Description.find(", line "), std::string::npos) << status.Description;
        }
    }
}

}  // namespace
