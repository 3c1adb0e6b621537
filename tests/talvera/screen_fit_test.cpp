// Under a virtual X display of 1280 x 1024 with a real window manager and
// the fonts one and a half times as large (QT_FONT_DPI=144, set where the
// test is registered), with no window size saved: the main window asks for
// no more than the screen's available area and opens within it, frame and
// all, its clock whole; with a mode of many inputs loaded it stays there,
// and a calculation window larger than it can hold scrolls into view. The
// screen is saved as a picture at each step.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iostream>

#include "binding/engine_binding.h"
#include "calculation/flex_grid.h"
#include "fit_check.h"
#include "front_end_harness.h"
#include "shell/mode_menus.h"
#include "window_manager.h"

namespace talvera::testing {
namespace {

using ::testing::IsEmpty;

std::string Text(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

// A widget's rectangle on the screen.
QRect OnScreen(const QWidget& widget) { return {widget.mapToGlobal(QPoint(0, 0)), widget.size()}; }

class ScreenFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fonts' dots per inch scale everything drawn: the screen holds
        // fewer of the pixels the windows are laid out in.
        const QScreen& screen = *QGuiApplication::primaryScreen();
        ASSERT_EQ(screen.devicePixelRatio(), 1.5);
        // Within the rounding of the screen's size to whole pixels of layout.
        ASSERT_NEAR(screen.size().width() * screen.devicePixelRatio(), 1280, 1.5);
        ASSERT_NEAR(screen.size().height() * screen.devicePixelRatio(), 1024, 1.5);
        ASSERT_TRUE(manager_.start(QStringLiteral(TALVERA_WINDOW_MANAGER)));
        h.writeSettings("user", "Wendra/Talvera.ini",
                        std::string("[Settings]\nDefaultPath=") + TALVERA_SAMPLE_MODELS + "\n");
    }
    void TearDown() override {
        if (h.window) h.window->close();
    }

    // The main window as the program opens it; what it asks for, before the
    // window manager has a say, in `asked`: a manager may let a window pass
    // the screen's edges.
    mdiTalvera& open(QSize& asked) {
        h.window = std::make_unique<mdiTalvera>(h.front_end);
        h.window->MDIForm_Load();
        asked = h.window->size();
        h.window->show();
        QApplication::setActiveWindow(h.window.get());
        return *h.window;
    }

    // The Tessily takeoff with twenty inputs, as a single point.
    void loadManyInputs() {
        OpenListedModel(*h.window, "TESSILY FOUR-ENGINE TURBOPROP");
        for (QAction* item : h.window->modeMenus().singleParent(3)->actions()) {
            if (item->isSeparator()) continue;
            item->trigger();
            test_support::Settle();
            if (h.front_end.state.SelModeId == 5075) return;
        }
    }

    // The whole screen, window manager's frames and all.
    static void saveScreen(const std::string& stem) {
        const std::filesystem::path folder = TALVERA_SCREENSHOT_DIR;
        std::filesystem::create_directories(folder);
        const QString file = QString::fromStdString((folder / (stem + ".png")).string());
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(file)) << file.toStdString();
    }

    // The window, frame and all, within the screen's available area, and
    // no larger than that area at its least.
    void expectOnScreen(const QWidget& window) const {
        const QRect frame = window.frameGeometry();
        std::cout << "[ window   ] " << Text(window.geometry()) << ", framed " << Text(frame) << ", least "
                  << window.minimumWidth() << "x" << window.minimumHeight() << " on " << Text(available()) << "\n";
        EXPECT_TRUE(available().contains(frame)) << Text(frame) << " on " << Text(available());
        const QSize frameAround = frame.size() - window.size();
        EXPECT_LE(window.minimumWidth() + frameAround.width(), available().width());
        EXPECT_LE(window.minimumHeight() + frameAround.height(), available().height());
    }

    // The calculation window's grid column Units and its buttons: scrolled
    // to the ends of the area's scroll bars, each shows whole in the area and
    // on the screen.
    void expectUnitsAndButtonsWithinReach(mdiTalvera& window) {
        frmMain& calc = h.calc();
        const QMdiSubWindow& sub = *window.calcSubWindow();
        QMdiArea& area = *sub.mdiArea();
        QWidget& viewport = *area.viewport();
        std::cout << "[ calc     ] " << Text(sub.geometry()) << " in an area of " << Text(viewport.rect())
                  << "\n";
        if (sub.width() > viewport.width()) {
            EXPECT_TRUE(area.horizontalScrollBar()->isVisible());
        }
        if (sub.height() > viewport.height()) {
            EXPECT_TRUE(area.verticalScrollBar()->isVisible());
        }
        area.horizontalScrollBar()->setValue(area.horizontalScrollBar()->maximum());
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        test_support::Settle();
        const QRect shown = OnScreen(viewport).intersected(available());
        const QHeaderView& header = *calc.fgInputs->horizontalHeader();
        const QRect units(header.mapToGlobal(QPoint(header.sectionViewportPosition(5), 0)),
                          QSize(header.sectionSize(5), header.height()));
        EXPECT_TRUE(shown.contains(units)) << "Units " << Text(units) << " in " << Text(shown);
        for (const QPushButton* button : {calc.cmdCalc, calc.cmdDec, calc.cmdPrint, calc.cmdExitSingle})
            EXPECT_TRUE(shown.contains(OnScreen(*button)))
                << button->text().toStdString() << " " << Text(OnScreen(*button)) << " in " << Text(shown);
    }

    // The screen less the window manager's own bars, as it says now.
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    test_support::WindowManager manager_;
    EngineBinding engine{TALVERA_PROGRAM_DIR "/liborvan32.so", TALVERA_PROGRAM_DIR "/libchart.so"};
    Harness<EngineBinding> h{engine};
};

TEST_F(ScreenFitTest, TheMainWindowOpensWithinTheScreenWithItsClockWhole) {
    QSize asked;
    mdiTalvera& window = open(asked);
    std::cout << "[ asked    ] " << asked.width() << "x" << asked.height() << "\n";
    EXPECT_LE(asked.width(), available().width());
    EXPECT_LE(asked.height(), available().height());
    ASSERT_TRUE(test_support::SettledFramed(window));
    saveScreen("talvera_1280x1024_150_start");
    expectOnScreen(window);
    EXPECT_THAT(test_support::ClippedTexts(window), IsEmpty());
    const QLabel& clock = *window.statusPanel(4);
    ASSERT_FALSE(clock.text().isEmpty());
    EXPECT_TRUE(available().contains(OnScreen(clock))) << Text(OnScreen(clock));

    loadManyInputs();
    ASSERT_EQ(h.front_end.state.SelModeId, 5075);
    ASSERT_TRUE(test_support::SettledFramed(window));
    saveScreen("talvera_1280x1024_150_mode");
    expectOnScreen(window);
    EXPECT_THAT(test_support::ClippedTexts(window), IsEmpty());
    expectUnitsAndButtonsWithinReach(window);
}

// The application's font half as large again on top: the calculation
// window needs more than the screen holds, and the area scrolls it.
TEST_F(ScreenFitTest, ACalculationWindowLargerThanTheScreenScrollsIntoView) {
    const test_support::ScaledAppFont font(1.5);
    QSize asked;
    mdiTalvera& window = open(asked);
    EXPECT_LE(asked.width(), available().width());
    EXPECT_LE(asked.height(), available().height());
    ASSERT_TRUE(test_support::SettledFramed(window));
    loadManyInputs();
    ASSERT_EQ(h.front_end.state.SelModeId, 5075);
    ASSERT_TRUE(test_support::SettledFramed(window));
    const QMdiSubWindow& sub = *window.calcSubWindow();
    ASSERT_GT(sub.minimumSizeHint().width(), available().width());
    saveScreen("talvera_1280x1024_225_mode");
    expectOnScreen(window);
    EXPECT_THAT(test_support::ClippedTexts(window), IsEmpty());
    expectUnitsAndButtonsWithinReach(window);
    saveScreen("talvera_1280x1024_225_mode_scrolled");
}

}  // namespace
}  // namespace talvera::testing
