// Texts from a model can never break the table file: whatever an aircraft,
// mode, input, output or item text holds (TAB, CR, LF, other control
// characters, a leading "-" or a whole block title), the file the run
// writes reads back through the workbook library's import with one item per
// line the run meant to write, under the texts it meant to write.
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <sheetwright/sheetwright.h>

#include "binding/sheetwright_export.h"
#include "calculation/flex_grid.h"
#include "front_end_harness.h"
#include "scripted_engine.h"
#include "shell/mode_menus.h"
#include "tables/table_file.h"

namespace talvera::testing {
namespace {

TEST(TableFileText, EveryControlCharacterBecomesABlankAndNothingElseChanges) {
    const struct {
        std::string given, written;
    } cases[] = {
        {"GROSS WEIGHT", "GROSS WEIGHT"},
        {"A\tB", "A B"},
        {"A\r\nB", "A  B"},
        {std::string("A\0B", 3), "A B"},
        {"\x01\x1F", "  "},
        {"DEL\x7F", "DEL "},
        {"NEL\x85 APC\x9F", "NEL  APC "},  // C1 of Latin-1
        // The file is UTF-8: a Latin-1 character becomes its UTF-8 form.
        {"caf\xE9 \xA0\xFF", "caf\xC3\xA9 \xC2\xA0\xC3\xBF"},
        {"\xB0" "C", "\xC2\xB0" "C"},
        // UTF-8 is kept: an em dash, whose bytes 0x80 and 0x94 are C1 in
        // Latin-1, stays whole; NEL, a two-byte control character, becomes
        // one blank.
        {"JET\xE2\x80\x94ONE", "JET\xE2\x80\x94ONE"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"A\xC2\x85" "B\xC2\x9F", "A B "},
        // A text is UTF-8 or Latin-1 throughout: one byte that is no UTF-8
        // makes every byte a Latin-1 character.
        {"\xE2\x80\x94\x85", "\xC3\xA2   "},
        {"D\xC3\xBCse \xB0", "D\xC3\x83\xC2\xBCse \xC2\xB0"},
        // Neither an overlong form nor a surrogate is UTF-8.
        {"\xC1\x85", "\xC3\x81 "},
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0 "},
        // Without a fixed field nothing was cut: a lead byte at the end is
        // a Latin-1 letter.
        {"DENSIT\xC9", "DENSIT\xC3\x89"},
        {"  N/C", "  N/C"},
        {"-", "-"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TableFileText(c.given), c.written) << c.given;
}

// A UTF-8 text that fills the engine's fixed field and ends in part of a
// character was cut there by the engine: that part is dropped, and only
// that. A shorter text, an end that no character starts, a text that is not
// UTF-8 before its end, or a lone lead byte after ASCII alone is Latin-1.
TEST(TableFileText, DropsACharacterTheFixedFieldCutAndNothingElse) {
    const std::string kept(37, 'A');
    const struct {
        std::string given;
        std::size_t field;
        std::string written;
    } cases[] = {
        {kept + "\xC3\xBC\xCE", 40, kept + "\xC3\xBC"},           // half of an omega
        {kept + "A\xE2\x82", 40, kept + "A"},                     // two thirds of a euro sign
        {kept + "\xF0\x9F\x9B", 40, kept},                        // three quarters of U+1F6EB
        {kept + "\xC3\xBC\xCE", 0, kept + "\xC3\x83\xC2\xBC\xC3\x8E"},  // no field: Latin-1
        {kept + "\xC3\xBC\xCE", 41, kept + "\xC3\x83\xC2\xBC\xC3\x8E"},  // the field not filled
        {kept + "A\xE0\x80", 40, kept + "A\xC3\xA0 "},            // no character starts so
        {kept + "A\xED\xA0", 40, kept + "A\xC3\xAD\xC2\xA0"},       // a surrogate's start
        {kept + "A\xC3\xBC", 40, kept + "A\xC3\xBC"},              // whole at the end
        {std::string(18, 'U') + "\xC2\xB0", 20, std::string(18, 'U') + "\xC2\xB0"},
        {std::string(17, 'U') + "\xC2\xB0\xC2", 20, std::string(17, 'U') + "\xC2\xB0"},
        // A lone lead byte after ASCII alone is a Latin-1 letter, kept.
        {std::string(19, 'U') + "\xC2", 20, std::string(19, 'U') + "\xC3\x82"},
        {"TAKEOFF FIELD LENGTH CORRECTED FOR ALT \xDC", 40,
         "TAKEOFF FIELD LENGTH CORRECTED FOR ALT \xC3\x9C"},
        {std::string(39, 'A') + "\xC9", 40, std::string(39, 'A') + "\xC3\x89"},
        // A Latin-1 text that fills its field: its last letter is no cut
        // character, whatever UTF-8 would make of that byte alone.
        {"DISTANCE DE D\xC9" "COLLAGE \xC0 MASSE MAX LIMIT\xC9", 40,
         "DISTANCE DE D\xC3\x89" "COLLAGE \xC3\x80 MASSE MAX LIMIT\xC3\x89"},
        {kept + "\xE9" "A\xCE", 40, kept + "\xC3\xA9" "A\xC3\x8E"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TableFileText(c.given, c.field), c.written) << c.given << " in " << c.field;
    }
}

// One table input or output as the import read it.
struct ReadItem {
    std::string caption, units;
    std::vector<std::string> values;
    bool operator==(const ReadItem&) const = default;
};

void PrintTo(const ReadItem& item, std::ostream* out) {
    *out << "{\"" << item.caption << "\", \"" << item.units << "\",";
    for (const auto& value : item.values) *out << " \"" << value << "\"";
    *out << "}";
}

// A table file as the workbook library's import reads it into a new table.
struct ReadTable {
    sheetwright::Status imported;
    std::string caption, comments, tertiary, secondary;
    std::vector<ReadItem> fixed, varying, outputs;
    std::vector<std::string> results;
};

std::vector<std::string> Texts(const sheetwright::ValueList& list) {
    std::vector<std::string> texts;
    for (const sheetwright::Value& value : list) {
        const auto* text = std::get_if<std::string>(&value);
        texts.push_back(text != nullptr ? *text : "(a number)");
    }
    return texts;
}

std::vector<ReadItem> Inputs(const sheetwright::CTableInputCollection& inputs) {
    std::vector<std::shared_ptr<sheetwright::CTableInput>> listed;
    inputs.NewEnum(listed);
    std::vector<ReadItem> items;
    for (const auto& input : listed) {
        ReadItem item;
        input->get_Caption(item.caption);
        input->get_Units(item.units);
        std::shared_ptr<sheetwright::ValueList> values;
        input->get_Values(values);
        item.values = Texts(*values);
        items.push_back(item);
    }
    return items;
}

std::vector<ReadItem> Outputs(const sheetwright::CTableOutputCollection& outputs) {
    std::vector<std::shared_ptr<sheetwright::CTableOutput>> listed;
    outputs.NewEnum(listed);
    std::vector<ReadItem> items;
    for (const auto& output : listed) {
        ReadItem item;
        output->get_Caption(item.caption);
        output->get_Units(item.units);
        items.push_back(item);
    }
    return items;
}

ReadTable Import(const std::filesystem::path& file) {
    ReadTable read;
    std::shared_ptr<sheetwright::CTable> table;
    read.imported = sheetwright::CreateTable(sheetwright::identity::kTableProgId, table);
    if (read.imported.Failed()) return read;
    read.imported = table->ImportFalvexCTableOutputFile(file.string());
    table->get_Caption(read.caption);
    table->get_Comments(read.comments);
    table->get_TertiaryCaption(read.tertiary);
    table->get_SecondaryCaption(read.secondary);
    std::shared_ptr<sheetwright::CTableInputCollection> inputs;
    table->get_FixedInputs(inputs);
    read.fixed = Inputs(*inputs);
    table->get_VaryingInputs(inputs);
    read.varying = Inputs(*inputs);
    std::shared_ptr<sheetwright::CTableOutputCollection> outputs;
    table->get_Outputs(outputs);
    read.outputs = Outputs(*outputs);
    std::shared_ptr<sheetwright::ValueList> results;
    table->get_CalculatedValues(results);
    read.results = Texts(*results);
    return read;
}

// A table file of these bytes as the import reads it.
ReadTable ImportText(const std::string& text) {
    TempFolder folder("table-file");
    const auto file = folder.path() / "TV000000.TVT";
    std::ofstream(file, std::ios::binary) << text;
    return Import(file);
}

// The hostile texts below as the import reads them back: each control
// character a blank, surrounding blanks trimmed, the blank before a leading
// "-" gone, and é the Latin-1 byte the import makes UTF-8. Every line the
// run meant to write is one item, and each of the six points gives two
// results.
void ExpectHostileTextsReadBack(const ReadTable& read, const std::string& mode,
                                const std::string& category) {
    ASSERT_TRUE(read.imported.Succeeded()) << read.imported.Description;
    EXPECT_EQ(read.caption, "GRID ONE  TWO");
    EXPECT_EQ(read.comments,
              "TO 1\nNOTE 3\n"
              "Model File Version: 4.0700              Date: Tue Mar 04 09:30:00 2025\n"
              "Data Files Version: 4.0000              Date: Mon Mar 03 08:00:00 2025");
    EXPECT_EQ(read.tertiary, mode);
    EXPECT_EQ(read.secondary, category);
    EXPECT_EQ(read.fixed, (std::vector<ReadItem>{
                              {"--------------- Fixed Inputs ---", "L B", {"1"}},
                              {"-", "", {"UP  DOWN"}},
                          }));
    EXPECT_EQ(read.varying, (std::vector<ReadItem>{
                                {"-FIRST", "F T", {"0", "1"}},
                                {"SECOND", "", {"A B", "", "caf\xC3\xA9"}},
                            }));
    EXPECT_EQ(read.outputs, (std::vector<ReadItem>{
                                {"--------------- Selected Outputs ---", "K T", {}},
                                {"", "", {}},
                            }));
    ASSERT_EQ(read.results.size(), 12u);
    for (std::size_t k = 0; k < read.results.size(); k += 2) {
        EXPECT_EQ(read.results[k], "1.5");
        EXPECT_EQ(read.results[k + 1], "UP LEFT");
    }
}

TEST(TableFileHeadText, ModelTextsNeitherAddNorSplitALineOrAField) {
    TableFileHead head;
    head.aircraft_name = "GRID\tONE\r\nTWO";
    head.tech_order = "TO\n1";
    head.change_note = "NOTE\v3";
    head.model_version = 4.07;
    head.model_date = "Tue\tMar 04\n09:30:00 2025";
    head.data_version = 4;
    head.data_date = "Mon Mar 03 08:00:00 2025\r\n";
    head.mode_name = "TAKE\tOFF\r\nROLL";
    head.category_word = "TAKEOFF";
    head.fixed_inputs = {{"--------------- Fixed Inputs ---", "1", "L\tB", true},
                         {"-", "UP\r\nDOWN", "", false}};
    head.iterated_inputs = {{"-FIRST", {"0", "1"}, "F\nT"},
                            {"SECOND\x7F", {"A\tB", "\r\n", "caf\xE9"}, ""}};
    head.outputs = {{"--------------- Selected Outputs ---", "K\tT"}, {"\x85", ""}};
    std::string text = TableFileHeadText(head);
    TableDataLineBuilder line;
    for (int point = 0; point < 6; ++point) {
        line.start();
        line.add_numeric(1.5, false);
        line.add_text("UP\tLEFT\n");
        text += line.finish();
    }
    text += TableDataEnd() + TableFileTrailer(6, 0);

    ExpectHostileTextsReadBack(ImportText(text), "TAKE OFF  ROLL", "TAKEOFF");
}

// A file of UTF-8 texts stays UTF-8, which the import keeps as it is: no
// character is cut or read as Latin-1, and the control characters of UTF-8
// (NEL, U+0085) are blanks like those of ASCII.
TEST(TableFileHeadText, Utf8TextsReadBackWhole) {
    const std::string dash = "\xE2\x80\x94", nel = "\xC2\x85", degree = "\xC2\xB0";
    TableFileHead head;
    head.aircraft_name = "JET" + dash + "ONE" + nel + "TWO";
    head.tech_order = "T" + dash + "O";
    head.change_note = "NOTE" + nel;
    head.model_version = 4.07;
    // The 24th byte is the dash's second: the date stops before the dash.
    head.model_date = "Tue Mar 04 09:30:00 202" + dash + "5";
    head.data_version = 4;
    head.data_date = "Mon Mar 03 08:00:00 2025";
    head.mode_name = "CLIMB" + nel + dash;
    head.category_word = "CLIMB";
    head.fixed_inputs = {{"TEMP" + nel, "-" + dash, degree + "C", true}};
    head.iterated_inputs = {{"-" + degree + "FLAPS", {dash + "UP" + nel, "0"}, ""},
                            {"ITEM", {"\xC3\xA9t\xC3\xA9\n"}, degree}};
    head.outputs = {{nel, dash}};
    std::string text = TableFileHeadText(head);
    EXPECT_NE(text.find("Date: Tue Mar 04 09:30:00 202\t\t\r\n"), std::string::npos) << text;
    TableDataLineBuilder line;
    for (const std::string& value : {dash + "\t" + dash, nel}) {
        line.start();
        line.add_text(value);
        text += line.finish();
    }
    text += TableDataEnd() + TableFileTrailer(2, 0);

    const ReadTable read = ImportText(text);
    ASSERT_TRUE(read.imported.Succeeded()) << read.imported.Description;
    EXPECT_EQ(read.caption, "JET" + dash + "ONE TWO");
    EXPECT_EQ(read.comments,
              "T" + dash + "O\nNOTE\n"
              "Model File Version: 4.0700              Date: Tue Mar 04 09:30:00 202\n"
              "Data Files Version: 4.0000              Date: Mon Mar 03 08:00:00 2025");
    EXPECT_EQ(read.tertiary, "CLIMB " + dash);
    EXPECT_EQ(read.fixed, (std::vector<ReadItem>{{"TEMP", degree + "C", {"-" + dash}}}));
    EXPECT_EQ(read.varying, (std::vector<ReadItem>{
                                {"-" + degree + "FLAPS", "", {dash + "UP", "0"}},
                                {"ITEM", degree, {"\xC3\xA9t\xC3\xA9"}},
                            }));
    EXPECT_EQ(read.outputs, (std::vector<ReadItem>{{"", dash, {}}}));
    EXPECT_EQ(read.results, (std::vector<std::string>{dash + " " + dash, ""}));
}

// Texts of both encodings in one file: UTF-8 names, a Latin-1 unit from a
// model made on another system, names and labels the engine cut in the
// middle of a character, Latin-1 names whose one letter beyond ASCII ends
// their full field. The file is UTF-8 throughout, so the workbook library's
// import reads every text back as the model meant it, the caption
// "D\u00fcse \u03a9" included.
TEST(TableFileHeadText, TextsOfBothEncodingsReadBackAsTheModelMeantThem) {
    const std::string duse = "D\xC3\xBCse \xCE\xA9";   // UTF-8
    const std::string degree = "\xC2\xB0";
    const std::string long_name = std::string(37, 'N') + "\xC3\xBC";  // 39 bytes
    const std::string cut_name = long_name + "\xCE";                 // 40: an omega cut
    // 40 bytes each, Latin-1, with a letter the field does not cut at the end.
    const std::string altitude = "TAKEOFF FIELD LENGTH CORRECTED FOR ALT \xDC";
    const std::string altitude_read = "TAKEOFF FIELD LENGTH CORRECTED FOR ALT \xC3\x9C";
    const std::string letters = std::string(39, 'A') + "\xC9";
    const std::string letters_read = std::string(39, 'A') + "\xC3\x89";
    TableFileHead head;
    head.aircraft_name = duse;
    head.tech_order = "T.O. \xC9T\xC9";  // Latin-1
    head.change_note = "\xC3\x84nderung 4";
    head.model_version = 1;
    head.model_date = "Mon Dec 07 10:00:00 2026";
    head.data_version = 1;
    head.data_date = "Mon Dec 07 10:00:00 2026";
    head.mode_name = "D\xFCse";  // Latin-1
    head.category_word = "TAKEOFF";
    head.fixed_inputs = {{cut_name, "15", "\xB0" "C", true}, {letters, "2", "", true}};
    head.iterated_inputs = {{"KLAPPE", {"caf\xE9", duse, cut_name, altitude}, ""}};
    head.outputs = {{duse, "\xB5s"}};
    std::string text = TableFileHeadText(head);
    TableDataLineBuilder line;
    for (const std::string& label : {std::string("caf\xE9"), duse, cut_name, letters}) {
        line.start();
        line.add_text(label);
        text += line.finish();
    }
    text += TableDataEnd() + TableFileTrailer(4, 0);

    const ReadTable read = ImportText(text);
    ASSERT_TRUE(read.imported.Succeeded()) << read.imported.Description;
    EXPECT_EQ(read.caption, duse);
    EXPECT_EQ(read.comments.substr(0, read.comments.find('\n', read.comments.find('\n') + 1)),
              "T.O. \xC3\x89T\xC3\x89\n\xC3\x84nderung 4");
    EXPECT_EQ(read.tertiary, "D\xC3\xBCse");
    EXPECT_EQ(read.fixed, (std::vector<ReadItem>{{long_name, degree + "C", {"15"}},
                                                 {letters_read, "", {"2"}}}));
    EXPECT_EQ(read.varying,
              (std::vector<ReadItem>{
                  {"KLAPPE", "", {"caf\xC3\xA9", duse, long_name, altitude_read}},
              }));
    EXPECT_EQ(read.outputs, (std::vector<ReadItem>{{duse, "\xC2\xB5s", {}}}));
    EXPECT_EQ(read.results,
              (std::vector<std::string>{"caf\xC3\xA9", duse, long_name, letters_read}));
}

// A run over a model every text of which would have broken the file, with
// the workbook library building the workbook.
TEST(TableFileOfARun, AModelWithHostileTextsGivesAFileThatReadsBackAndAWorkbook) {
    ScriptedEngine engine;
    Harness<ScriptedEngine> h(engine);
    FakeModel model{.id = 21, .title = "GRID\tONE\r\nTWO", .line1 = "TO\n1", .line2 = "NOTE\v3",
                    .model_date = "Tue\tMar 04\n09:30:00 2025"};
    FakeMode mode{.id = 3005, .category = 1, .name = "CRUISE\tLONG\r\nRANGE"};
    mode.inputs = {
        FakeInput{.id = 1, .type = 0, .name = "-FIRST", .units = "F\nT", .maximum = 1},
        FakeInput{.id = 2, .type = 1, .name = "SECOND\x7F",
                  .items = {{1, "A\tB"}, {2, "\r\n"}, {3, "caf\xE9"}}},
        FakeInput{.id = 3, .type = 0, .name = "--------------- Fixed Inputs ---", .units = "L\tB",
                  .maximum = 10, .default_value = 1},
        FakeInput{.id = 4, .type = 1, .name = "-", .items = {{1, "UP\r\nDOWN"}}},
    };
    mode.outputs = {
        FakeOutput{.id = 9, .type = 0, .name = "--------------- Selected Outputs ---",
                   .units = "K\tT", .value = 1.5},
        FakeOutput{.id = 10, .type = 1, .name = "\x85", .items = {{1, "UP\tLEFT\n"}}, .value = 1},
    };
    model.modes = {mode};
    engine.models = {model};
    const auto models = h.folder.path() / "models";
    std::filesystem::create_directories(models);
    h.startIn(models.string());
    OpenListedModel(*h.window, QString::fromLatin1(model.title.c_str()));
    h.window->modeMenus().tableParent(1)->actions().at(1)->trigger();
    frmMain& w = h.calc();
    for (int picked = 0; picked < 2; ++picked) {
        w.lstInPickList->setCurrentRow(0);
        w.pickListEnter(w.lstInPickList);
    }
    while (w.lstOutPickList->count() > 0) {
        w.lstOutPickList->setCurrentRow(0);
        w.pickListEnter(w.lstOutPickList);
    }
    w.fgTable->setText(1, 8, "1");  // -FIRST: 0 and 1
    SheetwrightExport sheetwright;
    h.front_end.workbook = &sheetwright;
    const auto documents = h.folder.path() / "documents";
    std::filesystem::create_directories(documents);
    qputenv("XDG_DOCUMENTS_DIR", QByteArray::fromStdString(documents.string()));
    w.cmdCalcTT_Click();
    qunsetenv("XDG_DOCUMENTS_DIR");

    ASSERT_EQ(h.messages.shown.size(), 2u) << h.messages.shown.back().text;
    EXPECT_EQ(h.messages.shown[0].text, "Total Iterations =  6");
    const std::string told = "The workbook was written to " + documents.string();
    EXPECT_EQ(h.messages.shown[1].text.rfind(told, 0), 0u) << h.messages.shown[1].text;
    const auto file = std::filesystem::path(h.front_end.table_dir) / "TV140509.TVT";
    ExpectHostileTextsReadBack(Import(file), "CRUISE LONG  RANGE", "CRUISE");
    h.window->close();
}

}  // namespace
}  // namespace talvera::testing
