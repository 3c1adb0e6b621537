// Every window, tab and dialog of the program over the real engine, with the
// sample twin trainer open and the takeoff mode picked, at the platform's font
// and at one half as large again: each shows its texts whole, its grids show
// every column without a horizontal scroll bar, and the stacked grid labels
// stand one letter a line. Where a folder for pictures is given, each window
// is saved there as it was checked.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "binding/engine_binding.h"
#include "calculation/cell_editors.h"
#include "calculation/flex_grid.h"
#include "fit_check.h"
#include "front_end_harness.h"
#include "shell/about_dialogs.h"
#include "shell/help_window.h"
#include "shell/mode_menus.h"
#include "tables/custom_values_dialog.h"

namespace talvera::testing {
namespace {

using ::testing::IsEmpty;

#ifdef TALVERA_SCREENSHOT_DIR
constexpr const char* kPictureFolder = TALVERA_SCREENSHOT_DIR;
#else
constexpr const char* kPictureFolder = nullptr;
#endif

class WindowFitTest : public ::testing::TestWithParam<double> {
  protected:
    WindowFitTest() : font_(GetParam()) {}

    void SetUp() override {
        h.writeSettings("user", "Wendra/Talvera.ini",
                        std::string("[Settings]\nDefaultPath=") + TALVERA_SAMPLE_MODELS + "\n");
        h.start();
        OpenListedModel(*h.window, "SAMPLE TWIN TRAINER");
        ASSERT_GE(h.front_end.state.CurAircraft, 0);
    }

    static void settle() { test_support::Settle(); }

    // The window's clipped texts; the window saved as a picture on the way.
    std::vector<std::string> clipped(QWidget& window, const std::string& name) {
        return test_support::SettledClippedTexts(window, kPictureFolder, "talvera_" + name, GetParam());
    }

    // A modal dialog that `open` shows, checked and closed.
    std::vector<std::string> clippedModal(const std::function<void()>& open, const std::string& name) {
        std::vector<std::string> found{"no dialog opened"};
        OnNextModal([&](QWidget* modal) {
            found = clipped(*modal, name);
            modal->close();
        });
        open();
        settle();
        return found;
    }

    frmMain& calc() { return h.calc(); }

    test_support::ScaledAppFont font_;
    EngineBinding engine{TALVERA_PROGRAM_DIR "/liborvan32.so", TALVERA_PROGRAM_DIR "/libchart.so"};
    Harness<EngineBinding> h{engine};
};

// No two letters of the caption, with the blank between them, fit one line.
void ExpectOneLetterALine(const QLabel& label) {
    QString letters = label.text();
    letters.remove(' ');
    const int room = label.contentsRect().width();
    for (qsizetype i = 0; i + 1 < letters.size(); ++i) {
        const QString pair = QString(letters[i]) + ' ' + letters[i + 1];
        EXPECT_GT(label.fontMetrics().horizontalAdvance(pair), room) << pair.toStdString();
    }
    EXPECT_GE(label.height(), label.heightForWidth(label.width()));
}

TEST_P(WindowFitTest, TheSinglePointTabsShowEveryTextWhole) {
    h.window->modeMenus().singleParent(3)->actions().at(1)->trigger();
    settle();
    ASSERT_FALSE(calc().fgOutputs->text(1, 2).isEmpty());
    const char* tabs[] = {"single_point", "single_point_errors", "single_point_warnings"};
    for (int tab = 0; tab < 3; ++tab) {
        calc().sstSingTest->setCurrentIndex(tab);
        EXPECT_THAT(clipped(*h.window, tabs[tab]), IsEmpty()) << tabs[tab];
    }
    calc().sstSingTest->setCurrentIndex(0);
    settle();
    ExpectOneLetterALine(*calc().Label1);
    ExpectOneLetterALine(*calc().Label2);
}

TEST_P(WindowFitTest, AnEditedInputLeavesTheFirstRowInView) {
    h.window->modeMenus().singleParent(3)->actions().at(1)->trigger();
    settle();
    FlexGrid& grid = *calc().fgInputs;
    grid.setFocus();
    grid.setCurrentCell(0, 4);
    QTest::keyClick(&grid, '1');
    settle();
    ASSERT_TRUE(calc().txtInputs->isVisible());
    QTest::keyClicks(calc().txtInputs, "2000");
    QTest::keyClick(calc().txtInputs, Qt::Key_Return);
    settle();
    EXPECT_EQ(grid.text(1, 4), "12000");
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
    EXPECT_THAT(clipped(*h.window, "single_point_edited"), IsEmpty());
}

TEST_P(WindowFitTest, AResizedMainWindowGivesItsGrowthToTheGrids) {
    h.window->modeMenus().singleParent(3)->actions().at(1)->trigger();
    settle();
    FlexGrid& inputs = *calc().fgInputs;
    FlexGrid& outputs = *calc().fgOutputs;
    const QSize before = outputs.size();
    const int inputsHeight = inputs.height();
    const int nameWidth = outputs.columnWidth(1);
    h.window->resize(h.window->size() + QSize(200, 150));
    settle();
    EXPECT_EQ(outputs.width(), before.width() + 200);
    EXPECT_EQ(outputs.height(), before.height() + 150);
    EXPECT_EQ(inputs.width(), outputs.width());
    EXPECT_EQ(inputs.height(), inputsHeight);  // its rows are all shown already
    EXPECT_GT(outputs.columnWidth(1), nameWidth);
    EXPECT_THAT(clipped(*h.window, "single_point_grown"), IsEmpty());

    // The calculation window alone, larger than the main window's area.
    QWidget* sub = calc().parentWidget();
    sub->resize(sub->size() + QSize(120, 0));
    settle();
    EXPECT_EQ(outputs.width(), before.width() + 320);
}

TEST_P(WindowFitTest, TheTableTabsShowEveryTextWhole) {
    h.window->modeMenus().tableParent(3)->actions().at(1)->trigger();
    settle();
    calc().moveAll(calc().lstInPickList);
    calc().moveAll(calc().lstOutPickList);
    calc().sstTabTest->setCurrentIndex(0);
    EXPECT_THAT(clipped(*h.window, "table_picks"), IsEmpty());
    calc().sstTabTest->setCurrentIndex(1);
    settle();
    calc().fgTable->setFocus();
    calc().fgTable->setCurrentCell(0, 5);
    settle();
    ASSERT_TRUE(calc().ShowEnums->isVisible());
    EXPECT_THAT(clipped(*h.window, "table_values"), IsEmpty());
}

TEST_P(WindowFitTest, TheCustomValuesDialogShowsEveryTextWhole) {
    h.window->modeMenus().tableParent(3)->actions().at(1)->trigger();
    settle();
    calc().moveAll(calc().lstInPickList);
    calc().sstTabTest->setCurrentIndex(1);
    calc().fgTable->setCurrentCell(0, 5);
    settle();
    EXPECT_THAT(clippedModal([this] { calc().ShowEnums_Click(); }, "custom_values"), IsEmpty());
}

TEST_P(WindowFitTest, TheShellsDialogsShowEveryTextWhole) {
    h.window->modeMenus().singleParent(3)->actions().at(1)->trigger();
    settle();
    EXPECT_THAT(clippedModal([this] { h.window->mnuAcftInfo_Click(); }, "aircraft_info"), IsEmpty());
    EXPECT_THAT(clippedModal([this] { h.window->mnuTechSupport_Click(); }, "technical_support"),
                IsEmpty());

    h.window->mnuHelpAbout_Click();
    settle();
    auto* about = h.window->findChild<frmAbout*>();
    ASSERT_NE(about, nullptr);
    EXPECT_THAT(clipped(*about, "about"), IsEmpty());
    about->close();

    HelpWindows help;
    help.show_contents(TALVERA_PROGRAM_DIR "/Talvera.chm");
    settle();
    QWidget* helpWindow = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == "Talvera Help") helpWindow = top;
    ASSERT_NE(helpWindow, nullptr);
    EXPECT_THAT(clipped(*helpWindow, "help"), IsEmpty());
    help.close_all();

    // Last: opening another aircraft closes this one.
    EXPECT_THAT(clippedModal([this] { h.window->mnuOpenAircraft_Click(); }, "open_aircraft"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(PlatformFontAndOneAndAHalf, WindowFitTest, ::testing::Values(1.0, 1.5),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param > 1.0 ? std::string("OneAndAHalf")
                                                     : std::string("PlatformFont");
                         });

}  // namespace
}  // namespace talvera::testing
