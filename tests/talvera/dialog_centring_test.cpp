// Every message box and dialog of the program opens centred on the main
// window it belongs to, not on the screen: each is opened as a user opens it
// and measured once it shows.
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <placement/window_placement.h>
#include <sheetwright_qt/table_dialog.h>

#include "calculation/flex_grid.h"
#include "fake_models.h"
#include "front_end_harness.h"
#include "opened_window.h"
#include "scoped_variable.h"
#include "shell/help_window.h"
#include "shell/mode_menus.h"
#include "window_waits.h"

namespace talvera::testing {
namespace {

using test_support::OpenedWindow;
using test_support::WindowOpenedBy;

// A window is centred by its frame on the owner's frame and kept on the
// screen; its area stands inside the frame. A window still to be framed is
// given its owner's frame, so that its title bar is never above the screen.
TEST(CentredPosition, CentresOnTheOwnerAndStaysOnTheScreen) {
    const QRect screen(0, 0, 1000, 800);
    const QMargins frame(4, 27, 4, 4);
    struct Case {
        const char* what;
        QRect owner;
        QSize size;
        QMargins frame;
        QPoint expected;  // the area's corner
        QRect screen;
    };
    const Case cases[] = {
        {"inside", {100, 50, 600, 400}, {200, 100}, {}, {300, 200}, screen},
        {"odd sizes round down", {0, 0, 301, 201}, {100, 50}, {}, {100, 75}, screen},
        {"owner past the right and bottom", {700, 600, 600, 400}, {400, 300}, {}, {600, 500}, screen},
        {"owner past the left and top", {-500, -300, 600, 400}, {200, 200}, {}, {0, 0}, screen},
        {"wider than the screen", {0, 0, 1000, 800}, {1200, 100}, {}, {0, 350}, screen},
        {"no screen known", {-500, -300, 600, 400}, {200, 200}, {}, {-300, -200}, QRect()},
        // The frame 568 x 511 centred on the owner's frame, the area inside.
        {"framed, inside", {100, 100, 800, 600}, {560, 480}, frame, {216 + 4, 144 + 27}, screen},
        // An owner at the screen's top: the frame's top at the top, not the area's.
        {"framed, owner at the top", {100, 0, 400, 300}, {560, 480}, frame, {16 + 4, 0 + 27}, screen},
        {"framed, owner at the bottom right", {700, 600, 400, 300}, {560, 480}, frame, {432 + 4, 289 + 27},
         screen},
        {"framed, taller than the screen", {0, 0, 400, 300}, {300, 900}, frame, {46 + 4, 0 + 27}, screen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placement::CentredAreaPosition(c.owner, c.size, c.frame, c.screen), c.expected);
        if (c.frame.isNull()) {
            EXPECT_EQ(placement::CentredPosition(c.owner, c.size, c.screen), c.expected);
        }
    }
}

// The help windows close with the keys help viewers on Linux close with.
TEST(HelpWindows, CloseWithEscapeAndControlW) {
    HelpWindows help;
    const QString file = QStringLiteral(TALVERA_HELP_FILE);
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        help.show_contents(file.toStdString());
        QPointer<QWidget> window;  // closed, it is deleted
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle() == "Talvera Help") window = top;
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(test_support::WaitExposed(window));
        window->activateWindow();
        ASSERT_TRUE(test_support::WaitActive(window));
        QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window.data();
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
        // Closed, and gone once the events it left behind have run.
        EXPECT_TRUE(test_support::WaitFor([&window] { return window.isNull(); }));
    }
}

class DialogCentringTest : public ::testing::Test {
  protected:
    DialogCentringTest() : h(engine) {
        engine.models = ThreeModels();
        const auto models = h.folder.path() / "models";
        std::filesystem::create_directories(models);
        h.startIn(models.string());
        // Off the screen's centre, so that a box centred on the screen is told
        // from one centred on the window.
        h.window->move(0, 0);
        QApplication::setActiveWindow(h.window.get());
        QApplication::processEvents();
        // The program's messages are shown in real boxes as well as recorded.
        h.messages.while_shown = [this] { boxes.show(h.messages.shown.back()); };
    }
    ~DialogCentringTest() override { h.window->close(); }

    void openAlpha() {
        h.messages.while_shown = nullptr;
        OpenListedModel(*h.window, "alpha");
        h.messages.while_shown = [this] { boxes.show(h.messages.shown.back()); };
    }
    void pickMode(bool table, short category, int index) {
        auto& menus = h.window->modeMenus();
        (table ? menus.tableParent(category) : menus.singleParent(category))
            ->actions()
            .at(index)
            ->trigger();
        QApplication::setActiveWindow(h.window.get());
        QApplication::processEvents();
    }
    void expectCentred(const char* what, const std::function<void()>& open) {
        SCOPED_TRACE(what);
        const OpenedWindow opened = WindowOpenedBy(open);
        ASSERT_TRUE(opened.seen);
        // Centred on the main window to the pixel, moved only as far as
        // needed to stay on the screen.
        const QPointF corner = test_support::CentredCorner(
            h.window->frameGeometry(), opened.frame.size(), h.window->screen()->availableGeometry());
        EXPECT_LE(std::abs(opened.frame.x() - corner.x()), 1.0) << opened.title.toStdString();
        EXPECT_LE(std::abs(opened.frame.y() - corner.y()), 1.0) << opened.title.toStdString();
    }

    ScriptedEngine engine;
    Harness<ScriptedEngine> h;
    MessageBoxes boxes;
};

TEST_F(DialogCentringTest, TheMainWindowStandsOffTheScreensCentre) {
    const QPoint screen = h.window->screen()->availableGeometry().center();
    EXPECT_GT((h.window->geometry().center() - screen).manhattanLength(), 40);
}

TEST_F(DialogCentringTest, EveryBoxAndDialogWithoutAnAircraft) {
    expectCentred("Library Info", [this] { h.window->mnuLibInfo_Click(); });
    expectCentred("Technical Support", [this] { h.window->mnuTechSupport_Click(); });
    expectCentred("About", [this] { h.window->mnuHelpAbout_Click(); });
    expectCentred("Open Aircraft", [this] { h.window->mnuOpenAircraft_Click(); });
    // Shown a second time it opens centred again, wherever it was left.
    h.window->acOpen().move(5, 5);
    expectCentred("Open Aircraft again", [this] { h.window->mnuOpenAircraft_Click(); });
    HelpWindows help;
    expectCentred("a help window",
                  [&] { help.show_contents(h.front_end.program_dir + "/Talvera.chm"); });
    expectCentred("the workbook's header and footer dialog", [] {
        sheetwright::frmTableDialog dialog;
        dialog.exec();
    });
}

TEST_F(DialogCentringTest, EveryBoxAndDialogOfAnOpenAircraft) {
    openAlpha();
    expectCentred("Aircraft Info", [this] { h.window->mnuAcftInfo_Click(); });
    pickMode(false, 5, 1);
    expectCentred("Mode Info", [this] { h.window->mnuModeInfo_Click(); });
    h.calc().cmdExitSingle_Click();
    pickMode(true, 5, 1);
    expectCentred("You Must Select At Least Two Inputs", [this] { h.calc().cmdCalcTT_Click(); });
    auto& calc = h.calc();
    calc.lstInPickList->setCurrentRow(0);
    calc.pickListEnter(calc.lstInPickList);
    calc.fgTable->setCurrentCell(0, 5);
    expectCentred("Custom Values", [&calc] { calc.ShowEnums_Click(); });
    calc.cmdExitTT_Click();
    pickMode(false, 5, 1);
    const test_support::ScopedVariable documents(
        "XDG_DOCUMENTS_DIR", (h.folder.path() / "documents").c_str());
    const test_support::NoPrinter no_printer((h.folder.path() / "no-cups.sock").string());
    expectCentred("the report written", [this] { h.calc().PrintSingle(); });
    EXPECT_EQ(h.messages.shown.back().text.rfind("No printer is available", 0), 0u);
}

}  // namespace
}  // namespace talvera::testing
