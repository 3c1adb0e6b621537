// Table calculations: the set-up on the sample step-programmed aircraft and
// its byte-exact table file, the range rule, the capacity check, Cancel Test,
// failing points and run-time errors.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTest>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/aircraft_selection_dialog.h"
#include "calculation/cell_editors.h"
#include "tables/custom_values_dialog.h"
#include "binding/engine_binding.h"
#include "fake_models.h"
#include "calculation/flex_grid.h"
#include "front_end_harness.h"
#include "shell/mode_menus.h"
#include "tables/percent_box.h"
#include "tables/table_file.h"
#include "binding/sheetwright_export.h"
#include "tables/table_values.h"

#include <QKeySequence>
#include <QProcess>
#include <QTimer>
#include <chrono>
#include <thread>

namespace talvera::testing {
namespace {

using ::testing::ElementsAre;

// The values are running sums of the step from the start while they stay below the end, and then
// the end itself. With 0, 10, 3 the sums 0, 3, 6, 9 stay below 10, so 10 closes the list although
// it is only 1 further.
TEST(RangeValues, SumsBelowTheEndThenTheEndItself) {
    EXPECT_THAT(RangeValues(0, 10, 3), ElementsAre(0, 3, 6, 9, 10));
    EXPECT_THAT(RangeValues(0, 10, 5), ElementsAre(0, 5, 10));
    EXPECT_THAT(RangeValues(5, 5, 1), ElementsAre(5));
    // A start above the end leaves no sum below it, so the end is the one value returned; start
    // equal to end gives the same single value.
    EXPECT_THAT(RangeValues(7, 5, 1), ElementsAre(5));
    const std::vector<double> tenths = RangeValues(0, 1, 0.1);
    // Ten additions of 0.1 in doubles come to slightly less than 1.0, so that sum still counts as
    // below the end and the end follows it: 11 sums plus the end are 12 values. A change to
    // multiplying the step would drop the near-duplicate and change the number of points.
    ASSERT_EQ(tenths.size(), 12u);
    EXPECT_LT(tenths[10], 1.0);
    // The near-duplicate reads the same as the end once formatted, so a table can show "1" twice
    // in a row.
    EXPECT_EQ(TableIteratedValueText(tenths[10]), "1");
    EXPECT_EQ(tenths[11], 1.0);
    EXPECT_EQ(TableIteratedValueText(0.5), ".5");
    // A range of 40001 values is refused with an exception instead of being returned.
    EXPECT_THROW(RangeValues(0, 40000, 1), RunError);
}

TEST(TableFile, StartTimeAndTrailer) {
    // Hours, minutes and seconds are written without leading zeros, and a fraction of a second is
    // kept: 50709.5 seconds is 14 h, 5 min and 9.5 s.
    EXPECT_EQ(StartTimeText(14 * 3600 + 5 * 60 + 9.5f), "14:5:9.5");
    EXPECT_EQ(StartTimeText(59), "0:0:59");
    EXPECT_EQ(TableFileTrailer(24, 3600), "Total Iterations =  24\r\nStart Time = 1:0:0\r\n\r\n");
    // The value -9999.99 is written as the not-computed text with its two leading blanks; the
    // blanks are part of the file format checked further down.
    EXPECT_EQ(TableNumericValueText(-9999.99, true), "  N/C");
    // A data line opens with a tab and has a tab after each value, so the last value is followed
    // by a tab before the line end.
    EXPECT_EQ(TableDataLine({"1.0", "  N/C"}), "\t1.0\t  N/C\t\r\n");
}

// The table tab of the sample aircraft's takeoff mode over the real engine.
class SampleTableTest : public ::testing::Test {
  protected:
    // The settings file has to be on disk before the start, which is to find the model folder in
    // it. The window is then taken through opening the aircraft to the table tab, as a user would
    // go.
    SampleTableTest() : h(engine) {
        h.writeSettings("user", "Wendra/Talvera.ini",
                        std::string("[Settings]\nDefaultPath=") + TALVERA_SAMPLE_MODELS + "\n");
        h.start();
        // The handler is set up before the menu call because the dialog is modal: the call returns
        // only after something inside the dialog has closed it.
        OnNextModal([](QWidget* modal) {
            auto* dialog = static_cast<frmAcOpen*>(modal);
            dialog->lstAircraft->setCurrentItem(
                dialog->lstAircraft->findItems("SAMPLE TWIN TRAINER", Qt::MatchExactly).front());
            dialog->cmdAcOpen_Click();
        });
        h.window->mnuOpenAircraft_Click();
        QApplication::processEvents();
        // A popup still open takes the keyboard and mouse input in Qt, so it is closed before a
        // test types or clicks.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        h.window->modeMenus().tableParent(3)->actions().at(1)->trigger();
        // QApplication::focusWidget() returns a widget only while one of the application's windows
        // is active. typeInto sends its keys there, so without this line it would have no target.
        QApplication::setActiveWindow(h.window.get());
        QApplication::processEvents();
    }
    ~SampleTableTest() override { h.window->close(); }

    frmMain& calc() { return h.calc(); }
    // The name must be in the given list at that moment, since front() on an empty result is
    // undefined. Entering an item moves it between the available and the picked list, so the same
    // name is picked from one list and dropped from the other.
    void pick(QListWidget* list, const QString& name) {
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).front());
        calc().pickListEnter(list);
    }
    // Column 1 holds the input's id and row 0 is the heading, so the search starts at 1 and 0 can
    // stand for "not found".
    int rowOf(const QString& id) {
        for (int r = 1; r < calc().fgTable->rows(); ++r)
            if (calc().fgTable->text(r, 1) == id) return r;
        return 0;
    }
    // Types text into a cell of the table grid as a user would, then Enter.
    void typeInto(int row, int col, const QString& text) {
        // The grid's text calls count rows from the heading as 0, while setCurrentCell counts data
        // rows from 0, hence the minus one: row 1 here is current cell row 0.
        calc().fgTable->setCurrentCell(row - 1, col);
        calc().fgTable->setFocus();
        // The focus widget is asked for again at each key because the first key opens an editor
        // over the cell and the focus moves to it; the remaining keys and Enter must go there.
        for (QChar key : text) QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // The engine is declared before the harness that is built from it, so it exists first and is
    // destroyed last. The destructor body closes the window while both are still alive.
    EngineBinding engine{TALVERA_PROGRAM_DIR "/liborvan32.so", TALVERA_PROGRAM_DIR "/libchart.so"};
    Harness<EngineBinding> h;
};

// The file a run over flaps (all items), weight (a range) and altitude
// (custom values) writes, laid out by hand.
std::string ExpectedTableFile() {
    // The first picked input is the outermost loop and the last one changes fastest: flaps, then
    // weight, then altitude, 2 x 3 x 2 = 12 lines. Weight and altitude are not written in the data
    // lines, so only the order tells them apart. The fourth line is 12500 lb at 4000 ft: G = 100 +
    // 625 + 80 + 100 = 905, times 1.25 is 1131.25; flaps down gives 0.9 of it, 1018.125.
    const std::vector<std::string> lines = {
        "Table Calc For\tSAMPLE TWIN TRAINER\t\t",
        "Test Date:\tDec 9 2026 02:05:09 PM\t\t",
        "Using TO data from:\tINVENTED STEP-PROGRAMMED MODEL\t\t",
        "Change Note:\tTABLES IN CLOSED FORM, NOT FOR FLIGHT\t\t",
        "Model File Version: 4.0700              Date: Tue Mar 04 09:30:00 2025\t\t",
        "Data Files Version: 4.0000              Date: Tue Mar 04 09:30:00 2025\t\t",
        "Testing:\tTAKEOFF GROUND ROLL AND DISTANCE\tTAKEOFF\t\t",
        "",
        "--------------- Fixed Inputs -------------------------------------------\t\t",
        "OUTSIDE AIR TEMPERATURE\t10\tC",
        "OPERATING ENGINES\t2\t",
        "RUNWAY SLOPE\tLEVEL\t\t\t",
        "",
        "--------------- Iterated Inputs ----------------------------------------\t\t\t\t",
        "FLAP SETTING\tFLAPS UP\tFLAPS DOWN\t",
        "GROSS WEIGHT\t10000\t12500\t15000\tLB",
        "PRESSURE ALTITUDE\t0\t4000\tFT",
        "",
        "--------------- Selected Outputs ---------------------------------------\t\t\t\t",
        "GROUND ROLL\tFT\t\t\t",
        "TAKEOFF DISTANCE\tFT\t\t\t",
        "FLAP SETTING\t\t\t\t",
        "",
        "",
        // G = 100 + 50 a + 20 b + 2 a b (a = W / 1000, b = H / 1000), D = 1.25 G,
        // both times F = 1 + 0.0125 T + H / 32000 (1.125 at 0 ft, 1.25 at 4000 ft
        // and 10 C), and 0.9 with flaps down.
        "\t675.0\t843.75\tFLAPS UP\t",
        "\t950.0\t1187.5\tFLAPS UP\t",
        "\t815.625\t1019.53125\tFLAPS UP\t",
        "\t1131.25\t1414.0625\tFLAPS UP\t",
        "\t956.25\t1195.3125\tFLAPS UP\t",
        "\t1312.5\t1640.625\tFLAPS UP\t",
        "\t607.5\t759.375\tFLAPS DOWN\t",
        "\t855.0\t1068.75\tFLAPS DOWN\t",
        "\t734.0625\t917.578125\tFLAPS DOWN\t",
        "\t1018.125\t1272.65625\tFLAPS DOWN\t",
        "\t860.625\t1075.78125\tFLAPS DOWN\t",
        "\t1181.25\t1476.5625\tFLAPS DOWN\t",
        "",
        "Total Iterations =  12",
        "Start Time = 14:5:9.5",
        "",
    };
    std::string text;
    // Empty entries get a line end too, so the last one yields the blank line that closes the
    // trailer.
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

TEST_F(SampleTableTest, ASetUpRunWritesTheTableFileByteForByteAndHandsItOver) {
    auto& w = calc();
    EXPECT_EQ(w.TableInTest->text(), "  Table Calc For TAKEOFF GROUND ROLL AND DISTANCE TAKEOFF ( 5001)");
    EXPECT_FALSE(w.sstTabTest->isHidden());
    // Pick weight, then flaps; drop weight and pick it again: flaps comes first.
    pick(w.lstInPickList, "GROSS WEIGHT");
    // Pick order decides both the order numbers in column 0 and the nesting of the run. Dropping
    // weight gives up its first place, and picking it again puts it behind flaps.
    pick(w.lstInPickList, "FLAP SETTING");
    pick(w.lstInPicks, "GROSS WEIGHT");
    pick(w.lstInPickList, "GROSS WEIGHT");
    pick(w.lstInPickList, "PRESSURE ALTITUDE");
    const int weight = rowOf("101"), flaps = rowOf("102"), altitude = rowOf("105");
    EXPECT_EQ(w.fgTable->text(flaps, 0), "1");
    EXPECT_EQ(w.fgTable->text(weight, 0), "2");
    EXPECT_EQ(w.fgTable->text(altitude, 0), "3");
    EXPECT_EQ(w.fgTable->text(flaps, 5), "Customize");
    EXPECT_EQ(w.fgTable->text(flaps, 8), "All");
    EXPECT_EQ(w.fgTable->backColour(flaps, 5), kYellow);
    EXPECT_EQ(w.fgTable->text(weight, 6), "10000");
    EXPECT_EQ(w.fgTable->text(weight, 7), "20000");
    // The default step of a real input is half its range: (20000 - 10000) / 2 = 5000.
    EXPECT_EQ(w.fgTable->text(weight, 8), "5000");

    // With the end at 15000 and the step at 2500 the run takes 10000, 12500 and 15000, the three
    // weights in the expected file.
    typeInto(weight, 7, "15000");
    typeInto(weight, 8, "2500");
    EXPECT_EQ(w.fgTable->text(weight, 7), "15000");
    EXPECT_EQ(w.fgTable->text(weight, 8), "2500");

    // Altitude runs over custom values, added out of order.
    w.fgTable->setCurrentCell(altitude - 1, 5);
    OnNextModal([](QWidget* modal) {
        auto* custom = static_cast<frmCustomValues*>(modal);
        // 4000 is added before 0, yet the file lists 0 first: the dialog keeps its numbers sorted,
        // and the run follows that list rather than the order of entry.
        custom->CustText->setText("4000");
        custom->cmdAdd_Click();
        custom->CustText->setText("0");
        custom->cmdAdd_Click();
        custom->cmdClose_Click();
    });
    w.ShowEnums_Click();
    EXPECT_EQ(w.fgTable->text(altitude, 6), "Custom");
    EXPECT_EQ(w.fgTable->text(altitude, 8), "Custom");

    // The outputs become the columns in the order they are picked. The flap setting can be both
    // iterated and written as an output, which puts its label in each data line.
    for (const char* output : {"GROUND ROLL", "TAKEOFF DISTANCE", "FLAP SETTING"})
        pick(w.lstOutPickList, output);
    // The run takes place inside this call, so the message, the file and the restored controls can
    // be checked as soon as it returns.
    w.cmdCalcTT_Click();

    EXPECT_EQ(h.messages.shown.back().text, "Total Iterations =  12");
    // The file name carries the start time 14:05:09, the same time the expected file shows in its
    // heading and trailer.
    const auto file = std::filesystem::path(h.front_end.table_dir) / "TV140509.TVT";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(h.readFile(file), ExpectedTableFile());
    EXPECT_THAT(h.workbook.built, ElementsAre(file.string()));
    // The progress box keeps its last text after it is hidden, which lets the test read how far
    // the run got.
    EXPECT_EQ(w.picPercent->shownText(), "Done (100%)");
    EXPECT_TRUE(w.picPercent->isHidden());
    EXPECT_TRUE(w.cmdCalcTT->isEnabled());
    EXPECT_TRUE(h.window->mnuFile->menuAction()->isEnabled());
}

// The engine count, an integer input from 1 to 2, steps by whole engines:
// never by half of its range, which would run 1.5 engines.
TEST_F(SampleTableTest, TheEngineCountStepsByOneAndRefusesAHalfStep) {
    auto& w = calc();
    pick(w.lstInPickList, "OPERATING ENGINES");
    pick(w.lstInPickList, "GROSS WEIGHT");
    const int engines = rowOf("103");
    // rowOf gives 0 for an unknown id, which would make the checks below read the heading row.
    ASSERT_NE(engines, 0);
    EXPECT_EQ(w.fgTable->text(engines, 6), "1");
    EXPECT_EQ(w.fgTable->text(engines, 7), "2");
    // Half of the range 1 .. 2 is 0.5, which rounds down to 0; the step is 1 because a whole-value
    // input cannot advance by less.
    EXPECT_EQ(w.fgTable->text(engines, 8), "1");
    typeInto(engines, 8, "0.5");
    EXPECT_EQ(w.fgTable->text(engines, 8), "1");
    ASSERT_FALSE(h.messages.shown.empty());
    EXPECT_EQ(h.messages.shown.back().text,
              "Value must be a whole number: the input takes whole values only");
}

TEST_F(SampleTableTest, TheWorkbookLibraryBuildsTheWorkbookFromTheTableFile) {
    SheetwrightExport sheetwright;
    // The front end keeps only a pointer to the exporter, so the exporter has to live through the
    // run below.
    h.front_end.workbook = &sheetwright;
    const auto documents = h.folder.path() / "documents";
    std::filesystem::create_directories(documents);
    // The documents folder is redirected into the test's own folder, so the workbook lands where
    // the search below looks and not among the user's documents.
    qputenv("XDG_DOCUMENTS_DIR", QByteArray::fromStdString(documents.string()));
    auto& w = calc();
    pick(w.lstInPickList, "FLAP SETTING");
    pick(w.lstInPickList, "GROSS WEIGHT");
    pick(w.lstOutPickList, "GROUND ROLL");
    w.cmdCalcTT_Click();
    // The variable is removed before the first ASSERT, which can leave the test early and would
    // otherwise let the setting reach later tests.
    qunsetenv("XDG_DOCUMENTS_DIR");
    // The check also protects the index below: with fewer than two messages, size() - 2 would wrap
    // around. The last message names the workbook, and the one before it is the count, 2 flap
    // settings x 3 weights = 6.
    ASSERT_GE(h.messages.shown.size(), 2u);
    EXPECT_EQ(h.messages.shown[h.messages.shown.size() - 2].text, "Total Iterations =  6");
    std::vector<std::filesystem::path> books;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(documents))
        if (entry.path().extension() == ".xlsx") books.push_back(entry.path());
    ASSERT_EQ(books.size(), 1u);
    EXPECT_TRUE(w.picPercent->isHidden());
    // Offscreen no application shows the workbook: the user is told where it is.
    EXPECT_EQ(h.messages.shown.back().text, "The workbook was written to " + books[0].string());
    EXPECT_EQ(h.window->statusPanel(1)->text().toStdString(),
              "The workbook was written to " + books[0].string());

    // One worksheet per flap setting; the flaps-up ground rolls of the three
    // weights at 2000 ft and 10 C: G = 100 + 50 a + 20 b + 2 a b up to a = 15,
    // then -650 + 100 a + 20 b + 2 a b (680, 950, 1470), times the density
    // factor 1 + 0.0125 T + H / 32000 = 1.1875.
    QProcess reader;
    // The script prints the number of worksheets first and then each filled cell on a line of its
    // own. The path goes in as an argument, so it needs no quoting inside the script.
    reader.start(TALVERA_PYTHON, {"-c", QString(R"(import openpyxl, sys
book = openpyxl.load_workbook(sys.argv[1])
print(len(book.worksheets))
for sheet in book.worksheets:
    for row in sheet.iter_rows(values_only=True):
        for value in row:
            if value is not None: print(value)
)"),
                             QString::fromStdString(books[0].string())});
    ASSERT_TRUE(reader.waitForFinished(30000));
    const QStringList values = QString::fromUtf8(reader.readAllStandardOutput()).split('\n');
    ASSERT_FALSE(values.isEmpty());
    EXPECT_EQ(values.front(), "2");
    // contains() compares whole lines, so a cell must print exactly as given here; the heading
    // checked last includes its trailing blank.
    for (const char* roll : {"807.5", "1128.125", "1745.625"})
        EXPECT_TRUE(values.contains(roll)) << roll;
    EXPECT_TRUE(values.contains("FLAP SETTING FLAPS DOWN "));
}

// Table runs over the scripted engine.
class ScriptedTableTest : public ::testing::Test {
  protected:
    // The model has two real inputs to iterate, one input with an empty item list for the error
    // case, and a single output. Both real inputs and the output are picked here, so a test only
    // has to adjust cells and start the run.
    ScriptedTableTest() : h(engine) {
        FakeModel model{.id = 21, .title = "GRID"};
        FakeMode mode{.id = 3005, .category = 1, .name = "TABLE MODE"};
        mode.inputs = {
            FakeInput{.id = 1, .type = 0, .name = "FIRST", .minimum = 0, .maximum = 1, .default_value = 0},
            FakeInput{.id = 2, .type = 0, .name = "SECOND", .minimum = 0, .maximum = 247, .default_value = 0},
            FakeInput{.id = 3, .type = 1, .name = "NO ITEMS"},
        };
        mode.outputs = {FakeOutput{.id = 9, .type = 0, .name = "RESULT", .units = "U"}};
        model.modes = {mode};
        engine.models = {model};
        auto models = h.folder.path() / "models";
        std::filesystem::create_directories(models);
        h.writeSettings("user", "Wendra/Talvera.ini",
                        "[Settings]\nDefaultPath=" + models.string() + "\n");
        h.start();
        OnNextModal([](QWidget* modal) { static_cast<frmAcOpen*>(modal)->cmdAcOpen_Click(); });
        h.window->mnuOpenAircraft_Click();
        QApplication::processEvents();
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        h.window->modeMenus().tableParent(1)->actions().at(1)->trigger();
        auto& w = calc();
        for (const char* input : {"FIRST", "SECOND"}) {
            w.lstInPickList->setCurrentItem(w.lstInPickList->findItems(input, Qt::MatchExactly).front());
            w.pickListEnter(w.lstInPickList);
        }
        w.pickListEnter(w.lstOutPickList);
        // A step of 1 replaces the default 0.5, which would give three values. SECOND keeps its
        // default step of 123.5, so it runs over 0, 123.5 and 247 until a test changes it; with
        // its end lowered to 1 it runs over 0 and 1.
        w.fgTable->setText(1, 8, "1");  // FIRST: 0 and 1
    }
    ~ScriptedTableTest() override { h.window->close(); }
    frmMain& calc() { return h.calc(); }
    std::filesystem::path tableFile() {
        return std::filesystem::path(h.front_end.table_dir) / "TV140509.TVT";
    }

    ScriptedEngine engine;
    Harness<ScriptedEngine> h;
};

TEST_F(ScriptedTableTest, TheCapacityCheckPassesAtExactlyTwoHundredFiftyColumns) {
    // The queued Cancel answers the question about the number of iterations, so the accepted
    // set-up can be seen without running 496 points.
    h.messages.answers = {MessageAnswer::Cancel};
    calc().fgTable->setText(2, 8, "1");  // SECOND: 0 .. 247, 248 values
    calc().cmdCalcTT_Click();
    EXPECT_EQ(h.messages.shown.back().text, "Total Iterations =  496");
    EXPECT_FALSE(std::filesystem::exists(tableFile()));

    // One more value in the second input is refused with an error in place of the question.
    // Neither attempt reaches the engine's calculation, as the last check confirms.
    calc().fgTable->setText(2, 7, "248");  // 249 values
    calc().cmdCalcTT_Click();
    EXPECT_EQ(h.messages.shown.back().text,
              "The number of calculations you have requested will exceed Excel's Worksheet "
              "capacity!\r\n(249 columns vs 250 columns)\r\nReduce the number of "
              "calculations/columns by making 'Step By' values larger,\r\nor decrease the number "
              "of inputs being iterated.");
    EXPECT_EQ(h.messages.shown.back().caption, "ERROR");
    EXPECT_TRUE(engine.callsNamed({"calc"}).empty());
}

TEST_F(ScriptedTableTest, OnePickedInputIsRefused) {
    // Both inputs were picked by the fixture, so dropping one leaves a single pick.
    calc().pickListEnter(calc().lstInPicks);
    calc().cmdCalcTT_Click();
    EXPECT_EQ(h.messages.shown.back().text, "You Must Select At Least Two Inputs");
    EXPECT_EQ(h.messages.shown.back().caption, "Table Calc");
}

TEST_F(ScriptedTableTest, CancelTestAfterTheThirdPointLeavesThreeLinesAndNoTrailer) {
    // SECOND now takes 0 and 3, because its step of 123.5 passes the end at once; with FIRST that
    // makes four points.
    calc().fgTable->setText(2, 7, "3");
    engine.output(9)->value = 7;
    // The hook runs inside the engine's calculation, so the test can act in the middle of a run
    // without a second thread. Cancelling during the fourth calculation keeps that point's line
    // out of the file.
    engine.on_calc = [this](int done) {
        if (done == 4) calc().cmdCanxTT_Click();
    };
    calc().cmdCalcTT_Click();
    const std::string text = h.readFile(tableFile());
    // A cancelled file ends with the blank line after its last data line, without the total and
    // the start time.
    const std::string tail = "\r\n\r\n\t7.0\t\r\n\t7.0\t\r\n\t7.0\t\r\n\r\n";
    // A shorter text would make the subtraction below wrap around and substr throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_TRUE(h.workbook.built.empty());
    EXPECT_TRUE(calc().cmdCalcTT->isEnabled());
    EXPECT_TRUE(calc().cmdCanxTT->isHidden());
}

// A user's click on Cancel Test, seen between points of a run slow enough
// to be cancelled: the run stops short of its points, builds no workbook,
// and the status bar says it was cancelled, so that it is not taken for a
// failure, which has its message.
TEST_F(ScriptedTableTest, CancelTestClickedDuringASlowRunSaysInTheStatusBarThatItWasCancelled) {
    calc().fgTable->setText(2, 8, "1");  // SECOND: 0 .. 247, 496 points in all
    // At 2 ms or more for each of 496 points the run lasts about a second, long enough for the
    // timer at 100 ms to fire inside it. The timer can fire only because the run lets events
    // through between points.
    engine.on_calc = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
    QTimer::singleShot(100, calc().cmdCanxTT, [this] {
        QTest::mouseClick(calc().cmdCanxTT, Qt::LeftButton);
    });
    h.messages.shown.clear();
    calc().cmdCalcTT_Click();
    EXPECT_GT(engine.calcs_done, 0);
    EXPECT_LT(engine.calcs_done, 496);
    EXPECT_TRUE(h.workbook.built.empty());
    ASSERT_EQ(h.messages.shown.size(), 1u);  // the question alone
    EXPECT_EQ(h.messages.shown[0].text, "Total Iterations =  496");
    EXPECT_EQ(h.window->statusPanel(1)->text(), kTableRunCancelled);
    EXPECT_TRUE(calc().cmdCanxTT->isHidden());
    EXPECT_TRUE(calc().cmdCalcTT->isEnabled());
}

// The "Customize" cell opens its dialog from the keyboard as a click does:
// Enter and Space on it; Space elsewhere in the grid still asks for a run.
TEST_F(ScriptedTableTest, EnterAndSpaceOnTheCustomizeCellOpenItsDialogAndSpaceElsewhereRuns) {
    auto& w = calc();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        w.fgTable->setFocus();
        w.fgTable->setCurrentCell(1, 5);  // SECOND's "Customize" cell
        // Called directly because on the second pass the cell is already current, and setting it
        // again changes nothing; the button must be shown before the key is sent.
        w.fgTable_EnterCell();
        ASSERT_FALSE(w.ShowEnums->isHidden());
        bool opened = false;
        OnNextModal([&opened](QWidget* modal) {
            auto* custom = qobject_cast<frmCustomValues*>(modal);
            opened = custom != nullptr;
            if (custom != nullptr) custom->cmdClose_Click();
        });
        h.messages.shown.clear();
        QTest::keyClick(w.fgTable, key);
        EXPECT_TRUE(opened);
        // No message means that Space was not taken as a request for a run, and the hidden editor
        // below means that Enter did not start an edit.
        EXPECT_TRUE(h.messages.shown.empty());
        EXPECT_TRUE(w.txtEdit->isHidden());
    }
    h.messages.answers = {MessageAnswer::Cancel};
    w.fgTable->setFocus();
    w.fgTable->setCurrentCell(1, 6);
    QTest::keyClick(w.fgTable, Qt::Key_Space);
    ASSERT_FALSE(h.messages.shown.empty());
    // FIRST has 2 values and SECOND, at its default step, has 3. The queued Cancel keeps the run
    // from starting.
    EXPECT_EQ(h.messages.shown.back().text, "Total Iterations =  6");
}

TEST_F(ScriptedTableTest, AFailingPointIsWrittenAsNotComputed) {
    calc().fgTable->setText(2, 7, "1");
    // This status makes the calculations fail, yet the run goes on: the four points are written as
    // not computed, the trailer follows, and the file is still handed over for a workbook.
    engine.calc_status = -26;
    calc().cmdCalcTT_Click();
    const std::string text = h.readFile(tableFile());
    EXPECT_NE(text.find("\r\n\r\n\t  N/C\t\r\n\t  N/C\t\r\n\t  N/C\t\r\n\t  N/C\t\r\n\r\nTotal Iterations =  4"),
              std::string::npos);
    EXPECT_EQ(h.workbook.built.size(), 1u);
}

TEST_F(ScriptedTableTest, AWorkbookTheDesktopDidNotShowIsNamedInTheStatusBarAndAMessage) {
    calc().fgTable->setText(2, 7, "1");
    // The path holds a letter that takes two bytes in UTF-8 and one in Latin-1. The message is
    // compared in Latin-1 and the status bar as Unicode text, so a mix-up of encodings would show
    // in either check.
    const std::string path = h.folder.path().string() + "/Sheetwright/GRID \xC3\xA9 20261209-140509.xlsx";
    h.workbook.written = {path, false};
    calc().cmdCalcTT_Click();
    ASSERT_EQ(h.workbook.built.size(), 1u);
    const QString told = "The workbook was written to " + QString::fromUtf8(path);
    EXPECT_EQ(h.messages.shown.back().text, told.toLatin1().toStdString());
    EXPECT_EQ(h.messages.shown.back().caption, "Talvera");
    EXPECT_EQ(h.window->statusPanel(1)->text(), told);

    // Shown by the desktop, or no workbook at all: nothing to tell.
    for (const WrittenWorkbook& written : {WrittenWorkbook{path, true}, WrittenWorkbook{}}) {
        h.workbook.written = written;
        const std::size_t messages = h.messages.shown.size();
        calc().cmdCalcTT_Click();
        EXPECT_EQ(h.messages.shown.size(), messages + 1);  // the iteration count only
        EXPECT_EQ(h.messages.shown.back().text, "Total Iterations =  4");
    }
}

TEST_F(ScriptedTableTest, TheStatusBarLosesTheLastWorkbooksPathWhenTheNextRunStarts) {
    calc().fgTable->setText(2, 7, "1");
    h.workbook.written = {h.folder.path().string() + "/Sheetwright/GRID 20261209-140509.xlsx", false};
    calc().cmdCalcTT_Click();
    ASSERT_FALSE(h.window->statusPanel(1)->text().isEmpty());

    // Cancel on the question starts no run: the path stays.
    h.messages.answers = {MessageAnswer::Cancel};
    calc().cmdCalcTT_Click();
    EXPECT_FALSE(h.window->statusPanel(1)->text().isEmpty());

    // With no workbook reported, the run has no path of its own to show, so an empty status bar at
    // the end proves that the earlier path was cleared. The single queued Cancel is used up by
    // now, and this run goes ahead.
    h.workbook.written = {};
    // The starting text tells a run that calculated nothing apart from a status bar that was
    // empty; only the first point's reading is kept.
    QString seen = "not seen";
    engine.on_calc = [this, &seen](int) {
        if (seen == "not seen") seen = h.window->statusPanel(1)->text();
    };
    calc().cmdCalcTT_Click();
    EXPECT_EQ(seen, "");
    EXPECT_EQ(h.window->statusPanel(1)->text(), "");
}

TEST_F(ScriptedTableTest, AFirstInputWithoutValuesRaisesDivisionByZero) {
    auto& w = calc();
    w.pickListEnter(w.lstInPicks);
    w.pickListEnter(w.lstInPicks);
    // Two inputs are picked so that the check for at least two passes. The one without items comes
    // first, and its count of zero values is what the run fails on.
    for (const char* input : {"NO ITEMS", "FIRST"}) {
        w.lstInPickList->setCurrentItem(w.lstInPickList->findItems(input, Qt::MatchExactly).front());
        w.pickListEnter(w.lstInPickList);
    }
    w.cmdCalcTT_Click();
    EXPECT_EQ(h.messages.shown.back().text,
              "Module = frmMain\r\nProcedure = RunTest\r\nError #11\r\nDivision by zero");
    EXPECT_EQ(h.messages.shown.back().caption, "ERROR");
    // The error path has to release the controls as a finished run does, or no further run could
    // be started.
    EXPECT_TRUE(w.cmdCalcTT->isEnabled());
}

TEST_F(ScriptedTableTest, DuringARunTheWindowIsLockedButCancelCustomizeAndCalcStayAndNoSecondRunStarts) {
    calc().fgTable->setText(2, 7, "1");  // 2 x 2 points
    std::vector<bool> seen;
    engine.on_calc = [this, &seen](int done) {
        // The state is read at the second of four points, well inside the run. If the hook were
        // never reached, the vector would stay empty and the comparison below would fail.
        if (done != 2) return;
        auto& w = calc();
        seen = {w.fgTable->isEnabled(), w.ShowEnums->isEnabled(), w.cmdCanxTT->isVisible(),
                w.sstTabTest->isTabEnabled(0), h.window->mnuFile->menuAction()->isEnabled(),
                h.window->tbToolBar->isEnabled(), h.window->mnuCalc->isEnabled()};
        // A run that started would first ask its question, so an unchanged message count shows
        // that the menu call was refused; the total of four calculations confirms it.
        const auto questions = h.messages.shown.size();
        h.window->mnuCalc_Click();  // a second run is refused, not started
        EXPECT_EQ(h.messages.shown.size(), questions);
    };
    calc().cmdCalcTT_Click();
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true, false, false, false, true}));
    EXPECT_EQ(engine.calcs_done, 4);
    EXPECT_TRUE(calc().fgTable->isEnabled());
    EXPECT_TRUE(calc().sstTabTest->isTabEnabled(0));
    EXPECT_TRUE(h.window->mnuFile->menuAction()->isEnabled());
}

TEST_F(ScriptedTableTest, ClosingTheWindowDuringARunCancelsItFirst) {
    // SECOND takes 0 and 9, which makes four points, so stopping at two is short of the end.
    calc().fgTable->setText(2, 7, "9");
    engine.on_calc = [this](int done) {
        if (done == 2) h.window->close();
    };
    // Counted beforehand because the set-up may already have made such calls; only the difference
    // matters.
    const auto kills = engine.callsNamed({"kill"}).size();
    calc().cmdCalcTT_Click();
    // The run stops at once and shut-down follows it, not the other way round.
    EXPECT_EQ(engine.calcs_done, 2);
    // When the calculation call returns, the run has ended but the engine has not yet been shut
    // down. The close is still pending and is carried out by the event loop on the next line, with
    // exactly one shut-down call.
    EXPECT_EQ(engine.callsNamed({"kill"}).size(), kills);
    QApplication::processEvents();
    EXPECT_FALSE(h.window->isVisible());
    EXPECT_EQ(engine.callsNamed({"kill"}).size(), kills + 1);
}

}  // namespace
}  // namespace talvera::testing
