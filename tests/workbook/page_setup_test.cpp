// How worksheets print: the header and footer texts as the format spells
// them, and every worksheet of built workbooks read back with openpyxl.
#include <xlsxwriter.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "demo_table.h"
#include "page_setup.h"
#include "page_setup_reading.h"
#include "table_fixture.h"
#include "text_encoding.h"
#include "workbook_build.h"
#include "workbook_reading.h"

namespace {

using namespace workbook_test;
using sheetwright::PageTexts;

// Checks print set-up at three depths: the strings PageHeader and PageFooter spell, those strings
// decoded by Printed or handed to the writer, and whole workbooks built by BuildInto and read back
// through ReadWorkbook and PageOf. Texts fills a PageTexts in the order consumer, banner, caption,
// producer. The header uses the first three and the footer the banner and producer, so tests of
// the header alone leave the producer at its default.
PageTexts Texts(const std::string& consumer, const std::string& banner,
                const std::string& caption, const std::string& producer = "P") {
    return {consumer, banner, caption, producer};
}

TEST(PageSetup, HeaderAndFooterCarryTheTablesTextsInTheirSections) {
    const PageTexts texts = Texts("Wing Ops", "SECRET", "NCC-1701-D", "Korrin/Vosk");
    // The line break after &L and &R drops the side texts one line below the banner; in the footer
    // the break comes before the banner instead. &D and &T are the format's codes for date and
    // time.
    EXPECT_EQ(sheetwright::PageHeader(texts), "&L\nWing Ops&CSECRET&R\nNCC-1701-D");
    EXPECT_EQ(sheetwright::PageFooter(texts), "&L&D &T&C\nSECRET&RKorrin/Vosk");
    // An empty section is left out whole: the format reads "&C&R..." as a
    // centre section holding "&R...".
    EXPECT_EQ(sheetwright::PageHeader(Texts("", "", "")), "&L\n&R\n");
    // With all the texts empty the centre section stays, because its line break is still content,
    // while &R goes together with the empty producer.
    EXPECT_EQ(sheetwright::PageFooter(Texts("", "", "", "")), "&L&D &T&C\n");
}

// Ampersands, code letters and the format's own character escapes.
TEST(PageSetup, PrintsAmpersandsAndCodeLettersAsTyped) {
    // Each string goes into all four texts, so it is tried in every section and next to every
    // section code. A centre text of "x&", for instance, stands right before "&R": left single,
    // its ampersand would pair with the one of the code and the right section would be lost.
    for (const std::string typed :
         {"R&D", "A && B", "&", "x&", "R&G", "&G&G", "&[Picture]", "&12 pt", "&L&C&R", "&&&",
          "&D &T", "&B bold? &I", "Cap _x0041_ and _x005F_ end", "_x00e9__x00E9_", "__x0041__",
          "_x004_ _xZZZZ_ _x0041", "&_x0026_"}) {
        const PageTexts texts = Texts(typed, typed, typed, typed);
        const std::array<std::string, 3> header = Printed(sheetwright::PageHeader(texts));
        EXPECT_EQ(header, (std::array<std::string, 3>{"\n" + typed, typed, "\n" + typed}))
            << typed;
        const std::array<std::string, 3> footer = Printed(sheetwright::PageFooter(texts));
        EXPECT_EQ(footer, (std::array<std::string, 3>{"{date} {time}", "\n" + typed, typed}))
            << typed;
    }
}

TEST(PageSetup, WritesCharactersAFileCannotHoldAsBlanksAndLatin1AsUtf8) {
    // The literals are split after \x01 and \x1F because B and D are hex digits and would be taken
    // into the escape. The length 9 counts A, B, C, D, E, three controls and the tab, which is the
    // one control expected to survive. The lone \xE9 bytes are not valid UTF-8 and come out as the
    // two bytes C3 A9; the three bytes of U+FFFE become a single blank.
    const PageTexts texts = Texts(std::string("A\x01" "B\rC\x1F" "D\tE", 9), "\xE9t\xE9",
                                  "\xEF\xBF\xBE" "x");
    EXPECT_EQ(Printed(sheetwright::PageHeader(texts)),
              (std::array<std::string, 3>{"\nA B C D\tE", "\xC3\xA9t\xC3\xA9", "\n x"}));
}

TEST(PageSetup, CutsOverlongTextsLongestFirstAtWholeCharactersToFitTheFormat) {
    struct Case {
        std::string consumer, banner, caption;
    };
    // The cases mix two-byte and four-byte characters, ampersands that take more room once
    // spelled, and three texts that are all too long, where the banner has to give way as well.
    const std::vector<Case> cases{
        {Repeated("\xC3\xBC", 100), "TOP SECRET", Repeated("\xC3\xA9", 300)},
        {Repeated("R&D ", 80), "SECRET", Repeated("x", 20)},
        {Repeated("\xF0\x9F\x98\x80", 200), "CONFIDENTIAL", Repeated("&G", 200)},
        {Repeated("a", 1000), Repeated("b", 1000), Repeated("c", 1000)},
    };
    for (const Case& c : cases) {
        const std::string header = sheetwright::PageHeader(Texts(c.consumer, c.banner, c.caption));
        SCOPED_TRACE(header);
        EXPECT_TRUE(sheetwright::IsValidUtf8(header));
        EXPECT_LE(FormatLength(header), sheetwright::kMaximumHeaderFooterLength);
        // Not cut further than one character per section needs.
        EXPECT_GE(FormatLength(header), sheetwright::kMaximumHeaderFooterLength - 15);
        const std::array<std::string, 3> printed = Printed(header);
        const std::array<std::string, 3> typed{"\n" + c.consumer, c.banner, "\n" + c.caption};
        for (std::size_t s = 0; s < 3; ++s) {
            // What prints must be a prefix of what was typed. A cut inside a character or an
            // ampersand's spelling would decode to something else and fail here.
            EXPECT_EQ(typed[s].compare(0, printed[s].size(), printed[s]), 0) << s;
        }
        // Cutting the longest first means that a short banner is never reached; the banner of 1000
        // letters is exempt.
        if (c.banner.size() < 20) {
            EXPECT_EQ(printed[1], c.banner);
        }
    }
    // Texts that fit exactly stay whole.
    const std::string exact = sheetwright::PageHeader(
        Texts(Repeated("a", 80), Repeated("b", 87), Repeated("c", 80)));
    // The letters come to 80 + 87 + 80 = 247, and "&L" and "&R" with their line breaks and "&C"
    // add 3 + 3 + 2 = 8, which makes 255.
    EXPECT_EQ(FormatLength(exact), 255u);
    EXPECT_EQ(Printed(exact)[2], std::string("\n").append(Repeated("c", 80)));
}

// Random texts built from the pieces that trouble a header: ampersands
// before code letters and the image place, characters of every width,
// controls; every header and footer spelled from them is one the writer
// takes (it refuses, or worse, an unmatched image place or 256 characters).
TEST(PageSetup, EveryHeaderAndFooterSpelledFromAnyTextsIsOneTheWriterTakes) {
    const std::vector<std::string> pieces{"&", "G", "[Picture]", "&G", "&&", "a", " ", "\n",
                                          "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                          "\x01", "\r", "\xFF", "&[Picture]", "L", "12",
                                          "_x0041_", "_", "x00e9_"};
    // The fixed seed gives the same sequence of numbers on each run, so a failure can be repeated.
    std::mt19937 random(20261213);
    const auto text = [&] {
        std::string t;
        // Draws 0 to 119 pieces, so that both empty texts and texts far over the limit turn up.
        // The lone \xFF among the pieces makes some of them invalid UTF-8.
        for (int n = static_cast<int>(random() % 120); n > 0; --n) {
            t += pieces[random() % pieces.size()];
        }
        return t;
    };
    lxw_workbook* workbook = workbook_new("unwritten.xlsx");
    ASSERT_NE(workbook, nullptr);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    for (int i = 0; i < 2000; ++i) {
        const PageTexts texts = Texts(text(), text(), text(), text());
        // Footers go through worksheet_set_header too, so one call tests both. Encoding and length
        // are asserted first, which stops the test before a malformed text is handed to the
        // writer.
        for (const std::string& spelled :
             {sheetwright::PageHeader(texts), sheetwright::PageFooter(texts)}) {
            ASSERT_TRUE(sheetwright::IsValidUtf8(spelled)) << spelled;
            ASSERT_LE(FormatLength(spelled), sheetwright::kMaximumHeaderFooterLength);
            ASSERT_EQ(worksheet_set_header(sheet, spelled.c_str()), LXW_NO_ERROR) << spelled;
        }
    }
    lxw_workbook_free(workbook);  // never closed: nothing is written
}

// Every fact is text as the Python reader printed it, hence "True" and "None". A fact that is
// absent makes at() throw, which fails the test too.
void ExpectPrintsOnOneLandscapeLetterPage(const PageReading& page, const std::string& area) {
    // Ranges as absolute references, with or without the sheet's name.
    const std::string& range = page.at("print_area");
    // Drops everything up to the '!', so "'Sheet'!$A$1:$D$5" and "$A$1:$D$5" both compare equal to
    // an area of "$A$1:$D$5".
    EXPECT_EQ(range.substr(range.find('!') == std::string::npos ? 0 : range.find('!') + 1), area);
    EXPECT_EQ(page.at("print_title_rows"), "None");
    EXPECT_EQ(page.at("print_title_cols"), "None");
    for (const char* side : {"margin_left", "margin_right", "margin_top", "margin_bottom"}) {
        // Margins are in inches, and are compared as numbers so that "1" and "1.0" both pass.
        EXPECT_EQ(std::stod(page.at(side)), 1.0) << side;
    }
    EXPECT_EQ(std::stod(page.at("margin_header")), 0.5);
    EXPECT_EQ(std::stod(page.at("margin_footer")), 0.5);
    EXPECT_EQ(page.at("orientation"), "landscape");
    EXPECT_EQ(page.at("paper_size"), "1");
    // The width and height of one page take effect only while fit_to_page is on, so all three are
    // checked.
    EXPECT_EQ(page.at("fit_to_page"), "True");
    EXPECT_EQ(page.at("fit_to_width"), "1");
    EXPECT_EQ(page.at("fit_to_height"), "1");
    EXPECT_EQ(page.at("centred_horizontally"), "True");
    EXPECT_EQ(page.at("centred_vertically"), "True");
    EXPECT_EQ(page.at("print_headings"), "False");
    EXPECT_EQ(page.at("print_gridlines"), "False");
}

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value;
// after a failed build the caller still goes on with whatever path was set. The caller owns the
// folder, which must last until the workbook has been read.
std::filesystem::path BuildInto(PerformanceTable& table, const TempFolder& folder) {
    std::filesystem::path written;
    const sheetwright::Status status = sheetwright::BuildWorkbook(table, folder.path(), written);
    EXPECT_TRUE(status.Succeeded()) << status.Description;
    return written;
}

TEST(PageSetup, EveryWorksheetPrintsItsTableWithTheTextsSetThroughTheInterface) {
    PerformanceTable table;
    ASSERT_TRUE(sheetwright::FillDemonstrationTable(table).Succeeded());
    table.put_ClassificationBanner("SECRET");
    table.put_Consumer("Wing Ops");
    table.put_Producer("Test Producer");
    TempFolder folder;
    const std::filesystem::path file = BuildInto(table, folder);
    const WorkbookReading book = ReadWorkbook(file.string());
    ASSERT_EQ(book.sheets.size(), 7u);
    for (int sheet = 0; sheet < 7; ++sheet) {
        SCOPED_TRACE(sheet);
        const PageReading page = PageOf(book, sheet);
        // F = 3, V = 3, R = 6 and K = 15: A1 to column 17, row 14.
        ExpectPrintsOnOneLandscapeLetterPage(page, "$A$1:$Q$14");
        // None of these texts holds an ampersand, so the sections can be compared as the reader
        // splits them. The date and time stay as codes here, where Printed would give "{date}
        // {time}".
        EXPECT_EQ(page.at("header_left"), "\nWing Ops");
        EXPECT_EQ(page.at("header_center"), "SECRET");
        EXPECT_EQ(page.at("header_right"), "\nNCC-1701-D");
        EXPECT_EQ(page.at("footer_left"), "&D &T");
        EXPECT_EQ(page.at("footer_center"), "\nSECRET");
        EXPECT_EQ(page.at("footer_right"), "Test Producer");
    }
}

// Two weights give two worksheets, and two flap settings with one output give two results on each,
// hence the 4 results. Banner and producer are not set, so their defaults are expected in the
// header and footer.
TEST(PageSetup, ATablesOwnRangeAndAmpersandTextsReachEveryWorksheet) {
    PerformanceTable table;
    table.put_Caption("B&G Flight");
    table.put_Consumer("R&D &[Picture] Ops");
    AddInputs(table.VaryingInputs(), {{"Weight", "lb", Numbers(2)}, {"Flaps", "", Numbers(2)}});
    AddOutputs(table, {"Speed"});
    AddResults(table, 4);
    TempFolder folder;
    const WorkbookReading book = ReadWorkbook(BuildInto(table, folder).string());
    ASSERT_EQ(book.sheets.size(), 2u);
    for (int sheet = 0; sheet < 2; ++sheet) {
        const PageReading page = PageOf(book, sheet);
        // F = 0, V = 2, R = 1, K = 2: columns A to D, rows 1 to 5.
        ExpectPrintsOnOneLandscapeLetterPage(page, "$A$1:$D$5");
        // The raw header is decoded with Printed because these texts hold ampersands, which are
        // spelled differently in the file from how they print.
        EXPECT_EQ(Printed(page.at("header_raw")),
                  (std::array<std::string, 3>{"\nR&D &[Picture] Ops", "UNCLASSIFIED",
                                              "\nB&G Flight"}));
        EXPECT_EQ(Printed(page.at("footer_raw")),
                  (std::array<std::string, 3>{"{date} {time}", "\nUNCLASSIFIED",
                                              "Korrin/Vosk (DORVIK Corporation)"}));
    }
}

TEST(PageSetup, AnOverlongCaptionIsCutInTheWorkbookAndTheBannerKept) {
    PerformanceTable table;
    // 60 times 8 characters is 480, well over what a whole header may hold.
    table.put_Caption(Repeated("Caption ", 60));
    table.put_ClassificationBanner("TOP SECRET");
    AddInputs(table.VaryingInputs(), {{"Weight", "lb", Numbers(1)}, {"Flaps", "", Numbers(1)}});
    AddOutputs(table, {"Speed"});
    AddResults(table, 1);
    TempFolder folder;
    const WorkbookReading book = ReadWorkbook(BuildInto(table, folder).string());
    const PageReading page = PageOf(book, 0);
    EXPECT_LE(FormatLength(page.at("header_raw")), sheetwright::kMaximumHeaderFooterLength);
    EXPECT_EQ(page.at("header_center"), "TOP SECRET");
    // The first 9 characters are the line break and one "Caption ", enough to show that the cut
    // came off the end.
    EXPECT_EQ(Printed(page.at("header_raw"))[2].substr(0, 9), "\nCaption ");
}

}  // namespace
