// Table files written by hand, imported into tables: fields, units, marks,
// inner blanks, line ends, 8-bit text, refusals with their line, and a
// second import.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <utility>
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

// The tabs at the end of each title belong to the line as the file spells it.
const std::string kFixedTitle =
    "--------------- Fixed Inputs -------------------------------------------\t\t";
const std::string kIteratedTitle =
    "--------------- Iterated Inputs ----------------------------------------\t\t\t\t";
const std::string kOutputsTitle =
    "--------------- Selected Outputs ---------------------------------------\t\t\t\t";

// The lines of a complete run: one fixed input with units and one without,
// two iterated inputs (one enumerated without units), two outputs.
std::vector<std::string> RunLines() {
    return {"Table Calc For\tKR-410\t\t",
            "Test Date:\tDec 9 2026 02:05:09 PM\t\t",
            "Using TO data from:\tT.O. 1K-KR41-1\t\t",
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

// Ends every line with end, the last one too, so the text never stops in the middle of a line.
std::string Joined(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

// Binary mode keeps "\r\n" and "\n" as given on every platform. The stream is a temporary that
// closes at the end of its statement, so the bytes are written before the path is returned. The
// caller removes the file.
std::string WriteFile(const std::string& bytes) {
    const std::string path = test_support::unique_temp_path("table", ".TVT");
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// std::get throws when a value is not a string, so each use also checks that the import keeps
// numbers as the text they were written in.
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

// Takes the whole path through a real file and removes it whether the import succeeds or not, so
// the checks that follow rest on what the table itself holds.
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
    // kWhenNotEmpty drops the rest after the last tab only if it has no characters at all, judged
    // before trimming: "a\tb\t" gives two fields, but "  x  \t   " gives "x" and an empty one,
    // because blanks follow the tab. A leading tab or two tabs in a row give an empty field, and
    // blanks inside a field stay.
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
    // An empty line has no fields to return, even with kAlways, while a line of blanks has one
    // empty field.
    EXPECT_FALSE(SplitFields("", LastField::kAlways).has_value());
}

TEST(TableFileImport, ReadsEveryPartOfARun) {
    PerformanceTable table;
    ASSERT_TRUE(Import(table, Joined(RunLines())).Succeeded());
    std::string date;
    table.get_CreationDate(date);
    EXPECT_EQ(table.Caption(), "KR-410");
    EXPECT_EQ(date, "Dec 9 2026 02:05:09 PM");
    // The comments join four header lines with line feeds: the second field of the first two, then
    // the two version lines whole, with their inner blanks kept.
    EXPECT_EQ(table.Comments(),
              "T.O. 1K-KR41-1\nChange 4\n"
              "Model File Version: 4.0700              Date: Mon Dec 07 10:00:00 2026\n"
              "Data Files Version: 1.2000              Date: Tue Dec 08 11:00:00 2026");
    // The mode line fills two captions: its second field is the tertiary one and its third the
    // secondary one.
    EXPECT_EQ(table.TertiaryCaption(), "Takeoff Distance");
    EXPECT_EQ(table.SecondaryCaption(), "TAKEOFF");

    // At() counts from 1, and the sizes are asserted before items are taken from a list.
    ASSERT_EQ(table.FixedInputs().Size(), 2);
    EXPECT_EQ(table.FixedInputs().At(1).Caption(), "Pressure Altitude");
    EXPECT_EQ(Units(table.FixedInputs().At(1)), "feet");
    EXPECT_EQ(Texts(table.FixedInputs().At(1).Values()), (std::vector<std::string>{"2000"}));
    // A line that ends in a tab after its value has an empty units field, which is accepted; a
    // missing field is refused.
    EXPECT_EQ(Units(table.FixedInputs().At(2)), "");
    EXPECT_EQ(Texts(table.FixedInputs().At(2).Values()), (std::vector<std::string>{"4"}));

    // In an iterated input the first field is the caption, the last the units, and everything
    // between is a value. "Flaps\tUP\tDOWN\t" therefore has two values and empty units, and "
    // 100000" loses its leading blank.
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
    // Ids count from 0 although At() counts from 1, so the second output has id 1.
    EXPECT_EQ(id, 1);

    // Results are stored line by line, and within a line in the order of the outputs: 4 points
    // with 2 outputs give 8 values. "N/C" is kept as a value so that later results do not move up.
    EXPECT_EQ(Texts(table.CalculatedValues()),
              (std::vector<std::string>{"250.5", "3000", "N/C", "3100", "260", "N/C", "261.25",
                                        "3300"}));
}

// The end of the file closes the data as a blank line would, as long as all declared points have
// been read.
TEST(TableFileImport, AcceptsLineFeedsAloneAndAFileEndingAfterItsData) {
    std::vector<std::string> lines = RunLines();
    lines.resize(25);  // four data lines, no closing blank line, no trailer
    PerformanceTable table;
    ASSERT_TRUE(Import(table, Joined(lines, "\n")).Succeeded());
    EXPECT_EQ(table.CalculatedValues().Count(), 8);
    EXPECT_EQ(table.Caption(), "KR-410");
}

// The iterated inputs declare 2 x 2 points, one data line each: any other
// count is refused at the line where it shows, and the table is unchanged.
TEST(TableFileImport, RefusesDataLinesThatDoNotMatchTheDeclaredPoints) {
    struct Case {
        const char* what;
        int dataLines;
        bool closed;  // the blank line and trailer follow the data
        const char* where;
        const char* why;
    };
    const Case cases[] = {
        {"5 data lines", 5, true, "line 26:",
         "data line 5 is one more than the 4 points the iterated inputs declare"},
        {"40 data lines", 40, true, "line 26:", "data line 5 is one more than the 4 points"},
        {"3 data lines", 3, true, "line 25:",
         "the data ends after 3 of the 4 points the iterated inputs declare"},
        {"a run cancelled after 2 points", 2, false, "line 24:", "the data ends after 2 of the 4"},
        {"no data line", 0, true, "line 22:", "the data ends after 0 of the 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> run = RunLines();
        // Keeps everything up to the two blank lines before the data.
        std::vector<std::string> lines(run.begin(), run.begin() + 21);
        for (int k = 0; k < c.dataLines; ++k) {
            // Each made line has a result for both outputs, so only the number of lines can be the
            // cause of a refusal.
            std::string line = "\t";
            line += std::to_string(k) + ".5\t" + std::to_string(k) + "\t";
            lines.push_back(line);
        }
        if (c.closed) {
            lines.insert(lines.end(), run.begin() + 25, run.end());
        }
        PerformanceTable table;
        const Status status = Import(table, Joined(lines));
        // Data that stops early gives 9 even when the file ends there; an end before the data
        // starts gives 62 in the malformed-file test.
        EXPECT_EQ(status.Number, 9);
        EXPECT_NE(status.Description.find(c.where), std::string::npos) << status.Description;
        EXPECT_NE(status.Description.find(c.why), std::string::npos) << status.Description;
        EXPECT_EQ(table.CalculatedValues().Count() + table.Outputs().Size(), 0);
    }
}

// The lines of a run whose first iterated input takes `worksheets` values
// and the second `columns`, with `outputs` outputs and no data lines.
std::vector<std::string> DeclaringLines(int worksheets, int columns, int outputs) {
    const std::vector<std::string> run = RunLines();
    std::vector<std::string> lines(run.begin(), run.begin() + 13);
    for (const int count : {worksheets, columns}) {
        std::string line = "Input";
        for (int v = 1; v <= count; ++v) {
            line += "\t" + std::to_string(v);
        }
        lines.push_back(line + "\tlb");
    }
    lines.push_back("");
    lines.push_back(kOutputsTitle);
    for (int k = 1; k <= outputs; ++k) {
        lines.push_back("Output " + std::to_string(k) + "\tkias\t\t\t");
    }
    // Two blank lines end the outputs, as in a complete run.
    lines.push_back("");
    lines.push_back("");
    return lines;
}

// A file that declares more than any workbook takes is refused at the line
// that declares it, with the error the build answers for such a table.
TEST(TableFileImport, RefusesWhatNoWorkbookTakesAtTheLineThatDeclaresIt) {
    struct Case {
        const char* what;
        int worksheets, columns, outputs;
        const char* where;
        const char* why;
    };
    const Case cases[] = {
        {"256 worksheets", 256, 2, 1, "line 14:",
         "The workbook would have 256 worksheets; a workbook holds at most 255"},
        {"249 result columns", 2, 249, 1, "line 15:",
         "Excel Worksheet Maximum Columns Exceeded: a worksheet's table would span 251 columns; "
         "it may span at most 250"},
        // (2 fixed + 2 varying + 35 outputs + 2) rows x 250 columns x 100 worksheets
        {"1,025,000 cells", 100, 248, 40, "line 52:",
         "The workbook would have 1025000 cells; a workbook holds at most 1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PerformanceTable table;
        const Status status = Import(table, Joined(DeclaringLines(c.worksheets, c.columns, c.outputs)));
        // A table too large for a workbook gives 5, which sets it apart from the 9 of a malformed
        // line. No data lines were written, so the refusal cannot depend on them.
        EXPECT_EQ(status.Number, 5);
        EXPECT_NE(status.Description.find(c.where), std::string::npos) << status.Description;
        EXPECT_NE(status.Description.find(c.why), std::string::npos) << status.Description;
        EXPECT_EQ(table.VaryingInputs().Size(), 0);
    }
}

// The largest table a workbook takes is read whole.
TEST(TableFileImport, ReadsTheLargestTableAWorkbookTakes) {
    // (2 + 2 + 34 + 2) rows x 250 columns x 100 worksheets = 1,000,000 cells.
    std::vector<std::string> lines = DeclaringLines(100, 248, 34);
    std::string data = "\t";
    for (int k = 0; k < 34; ++k) {
        data += "1.5\t";
    }
    // One line for each point, 100 x 248 = 24,800, each with 34 results. One more output would
    // pass the cell limit, as the refused case above shows.
    lines.insert(lines.end(), 100 * 248, data);
    PerformanceTable table;
    const Status status = Import(table, Joined(lines));
    ASSERT_TRUE(status.Succeeded()) << status.Description;
    EXPECT_EQ(table.CalculatedValues().Count(), 100 * 248 * 34);
}

// What follows the point where a file is refused is never read: a file
// whose last line runs on for 64 GB (a sparse file) is refused at once.
TEST(TableFileImport, StopsReadingAtTheLineThatIsRefused) {
    std::vector<std::string> run = RunLines();
    // Keeps all four data lines, so whatever follows is a fifth.
    run.resize(25);
    std::vector<std::string> declaring = DeclaringLines(256, 2, 1);
    for (const auto& [what, lines] :
         {std::pair{"a fifth data line", run}, std::pair{"256 worksheets", declaring}}) {
        SCOPED_TRACE(what);
        const std::string path = WriteFile(Joined(lines) + "\t1");
        // The shift needs the wide type: 64 << 30 does not fit a 32-bit int.
        std::filesystem::resize_file(path, std::uintmax_t{64} << 30);
        PerformanceTable table;
        const auto start = std::chrono::steady_clock::now();
        // Calls the import directly because the helper would need the whole content in memory.
        // Only the import is timed, not the making of the file.
        const Status status = table.ImportFalvexCTableOutputFile(path);
        const auto took = std::chrono::steady_clock::now() - start;
        std::remove(path.c_str());
        EXPECT_TRUE(status.Number == 9 || status.Number == 5) << status.Description;
        EXPECT_LT(took, std::chrono::seconds(5));
    }
}

TEST(TableFileImport, EndsTheFixedBlockAtOnceWithoutFixedInputs) {
    std::vector<std::string> lines = RunLines();
    // Removes both fixed inputs, so the blank line follows the title directly.
    lines.erase(lines.begin() + 9, lines.begin() + 11);
    PerformanceTable table;
    ASSERT_TRUE(Import(table, Joined(lines)).Succeeded());
    EXPECT_EQ(table.FixedInputs().Size(), 0);
    EXPECT_EQ(table.VaryingInputs().Size(), 2);
    EXPECT_EQ(table.CalculatedValues().Count(), 8);
}

TEST(TableFileImport, ReadsAFileThatIsNotUtf8AsLatin1) {
    std::vector<std::string> lines = RunLines();
    // The byte 0xFC alone is not valid UTF-8, which makes the whole file Latin-1; the table then
    // holds U+00FC as the two bytes C3 BC.
    lines[0] = "Table Calc For\tF\xfc" "gel\t\t";
    // The literal is split because a hex escape takes every hex digit that follows, and C is one.
    lines[13] = "Temperature\t 15\t 20\t\xb0" "C";
    PerformanceTable table;
    ASSERT_TRUE(Import(table, Joined(lines)).Succeeded());
    EXPECT_EQ(table.Caption(), "F\xc3\xbcgel");
    EXPECT_EQ(Units(table.VaryingInputs().At(1)), "\xc2\xb0" "C");
}

// The file is read in pieces: a character cut by the end of a piece is
// still UTF-8, and a byte that is not UTF-8 anywhere in the file, also past
// the data, makes every text Latin-1.
TEST(TableFileImport, DecidesTheEncodingForTheWholeFileReadInPieces) {
    const std::string euro = "\xe2\x82\xac";
    // The euro sign starts at byte offset before, so the loop moves its three bytes across offset
    // 65536: at 65534 two of them lie before it, at 65535 only one.
    for (std::size_t before = 65530; before <= 65537; ++before) {
        for (const bool latin1Trailer : {false, true}) {
            SCOPED_TRACE(std::to_string(before) + (latin1Trailer ? " Latin-1 trailer" : ""));
            std::vector<std::string> lines = RunLines();
            lines[0] = "Table Calc For\tD\xc3\xbcse\t\t";
            // A lone 0xB0 in the trailer, after the last data line, must still change how the
            // first line is read.
            if (latin1Trailer) lines[27] = "Start Time = 14:5:9.5 \xb0";
            // Everything in the file ahead of the value. Its size is taken from before to get the
            // number of filling characters, which puts the euro sign at exactly that offset.
            const std::string head = Joined(std::vector<std::string>(lines.begin(), lines.begin() + 9)) +
                                     "Pressure Altitude\t";
            lines[9] = "Pressure Altitude\t" + std::string(before - head.size(), 'x') + euro + "\tfeet";
            PerformanceTable table;
            ASSERT_TRUE(Import(table, Joined(lines)).Succeeded());
            // Read as Latin-1, the two bytes C3 BC are two characters, and each takes two bytes in
            // UTF-8.
            EXPECT_EQ(table.Caption(), latin1Trailer ? "D\xc3\x83\xc2\xbcse" : "D\xc3\xbcse");
            const std::string value = Texts(table.FixedInputs().At(1).Values()).front();
            // Only the end of the long value is compared: the three bytes of the euro sign, or six
            // when each was read as a Latin-1 character of its own.
            EXPECT_EQ(value.substr(value.size() - (latin1Trailer ? 6 : 3)),
                      latin1Trailer ? "\xc3\xa2\xc2\x82\xc2\xac" : euro);
        }
    }
}

// A refused file names its line and leaves the table as it was.
// A result beyond the range of a double is no number: its cell holds the
// text as written, as words would be, never the number 0. A result that
// rounds to 0 is the number 0.
TEST(TableFileImport, AResultBeyondTheDoubleRangeStaysItsTextInTheWorkbook) {
    std::vector<std::string> lines = RunLines();
    // Only the first result of each data line changes; the second stays an ordinary number.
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
        // Number() is asked only of cells typed as numbers. Zeros are counted over the whole
        // workbook, so an overflowing result turned into 0 would show wherever it was put.
        if (cell.type == "n" && cell.Number() == 0) ++zero_numbers;
        kinds[cell.value].push_back(cell.type);
    }
    for (const char* text : {"1e400", "-1e400", "abc"}) {
        // The list must hold exactly one "s": a text that is missing, occurs twice or sits in a
        // number cell fails here.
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
        // A caption set beforehand shows that a refusal leaves even the header texts alone, also
        // when the header itself was read without error.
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
    // A missing file has a number of its own, and the message names the file, as there is no line
    // to name.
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
    // The points are checked against this file's inputs alone. Counted over the table, the four
    // iterated inputs would declare 2 x 2 x 2 x 2 = 16 points and the file's 4 data lines would be
    // refused.
    const Status second = Import(table, text);
    ASSERT_TRUE(second.Succeeded()) << second.Description;
    EXPECT_EQ(table.FixedInputs().Size(), 4);
    EXPECT_EQ(table.VaryingInputs().Size(), 4);
    EXPECT_EQ(table.Outputs().Size(), 4);
    EXPECT_EQ(table.CalculatedValues().Count(), 16);
    // The lists grow, but the caption is replaced rather than appended to.
    EXPECT_EQ(table.Caption(), "KR-410");
}

// Damaged files (bytes changed, lines cut) are read or refused, never
// crash, and a refusal always names a line.
TEST(TableFileImport, SurvivesDamagedFiles) {
    const std::string text = Joined(RunLines());
    // The fixed seed gives the same damage on every run, so a failing round can be repeated.
    std::mt19937 random(20261212);
    // Mostly characters that matter to the reader, such as tabs, line ends, blanks and parts of
    // numbers, so that changes hit the structure of the file.
    const std::string alphabet = "\t\r\n -N/C0.5x";
    for (int round = 0; round < 2000; ++round) {
        std::string damaged = text;
        const int changes = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < changes; ++k) {
            // damaged is never empty here, because the loop stops as soon as it is; a remainder by
            // 0 would be undefined.
            const std::size_t at = random() % damaged.size();
            switch (random() % 3) {
                case 0: damaged[at] = alphabet[random() % alphabet.size()]; break;
                // Takes out 1 to 12 characters; erase stops at the end of the text by itself.
                case 1: damaged.erase(at, 1 + random() % 12); break;
                default: damaged.resize(at); break;
            }
            if (damaged.empty()) {
                break;
            }
        }
        TableFileContents contents;
        // Reads from memory, which spares 2000 temporary files. Success needs no further check,
        // since some damage leaves a valid file.
        const Status status = ReadTableFileText(damaged, "damaged", contents);
        if (status.Failed()) {
            EXPECT_NE(status.Description.find(", line "), std::string::npos) << status.Description;
        }
    }
}

}  // namespace
