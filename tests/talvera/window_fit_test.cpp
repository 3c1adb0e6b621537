// Every window, tab and dialog of the program over the real engine, with the
// sample twin trainer open and the takeoff mode picked, at the platform's font
// and at one half as large again: each shows its texts whole, its grids show
// every column without a horizontal scroll bar, and the stacked grid labels
// stand one letter a line. Where a folder for pictures is given, each window
// is saved there as it was checked.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <filesystem>
#include <iostream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "binding/engine_binding.h"
#include "calculation/cell_editors.h"
#include "calculation/flex_grid.h"
#include "calculation/grid_splitter.h"
#include "fit_check.h"
#include "front_end_harness.h"
#include "shell/about_dialogs.h"
#include "shell/elided_label.h"
#include "shell/help_window.h"
#include "shell/mode_menus.h"
#include "tables/custom_values_dialog.h"

namespace talvera::testing {
namespace {

using ::testing::IsEmpty;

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
    // The input grid reaches over the buttons, as wide as the tab allows.
    EXPECT_EQ(inputs.geometry().right(), calc().Frame1->geometry().right());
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

// A main window the user sized to 800 x 600 keeps that size whichever tab
// shows: at the platform's font both tabs fit it, the table tab's pages
// scrolling where they need more room; at any font the table tab asks for
// no more room than the single-point tab.
TEST_P(WindowFitTest, TheTableTabKeepsTheSizeTheUserGaveTheWindow) {
    const QSize sized(800, 600);
    h.window->resize(sized);
    settle();
    h.window->modeMenus().singleParent(3)->actions().at(1)->trigger();
    settle();
    h.window->resize(sized);
    settle();
    const QSize single = h.window->size();
    if (GetParam() == 1.0) {
        EXPECT_EQ(single, sized);
    }
    h.window->modeMenus().tableParent(3)->actions().at(1)->trigger();
    settle();
    calc().moveAll(calc().lstInPickList);
    calc().moveAll(calc().lstOutPickList);
    const char* pages[] = {"table_picks_800x600", "table_values_800x600"};
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(pages[page]);
        calc().sstTabTest->setCurrentIndex(page);
        settle();
        EXPECT_EQ(h.window->size(), single);
        EXPECT_THAT(clipped(*h.window, pages[page]), IsEmpty());
        // Made as small again, it stays so.
        h.window->resize(single);
        settle();
        EXPECT_EQ(h.window->size(), single);
    }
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

// The "Customize" button over the value cell of an iterated row: inside that
// cell, never over the next row, and gone once its dialog has closed until a
// cell of an iterated row is entered again.
TEST_P(WindowFitTest, TheCustomizeButtonStaysInItsCellAndGoesWithItsDialog) {
    h.window->modeMenus().tableParent(3)->actions().at(1)->trigger();
    settle();
    calc().moveAll(calc().lstInPickList);
    calc().sstTabTest->setCurrentIndex(1);
    settle();
    FlexGrid& grid = *calc().fgTable;
    QPushButton& button = *calc().ShowEnums;
    ASSERT_EQ(button.parentWidget(), grid.parentWidget());
    // A cell's place beside the grid, in the page the button sits on.
    auto cell = [&grid](int row) { return grid.cellRect(row, 5).translated(grid.pos()); };
    grid.setFocus();
    grid.setCurrentCell(0, 5);
    settle();
    ASSERT_TRUE(button.isVisible());
    EXPECT_TRUE(cell(1).contains(button.geometry()));
    EXPECT_FALSE(button.geometry().intersects(cell(2)));

    OnNextModal([](QWidget* modal) { modal->close(); });
    calc().ShowEnums_Click();
    settle();
    EXPECT_FALSE(button.isVisible());
    EXPECT_THAT(clipped(*h.window, "table_values_after_customize"), IsEmpty());

    // A click on the next iterated row's value brings it back, in that cell.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(2, 5).center() - grid.viewport()->pos());
    settle();
    EXPECT_TRUE(button.isVisible());
    EXPECT_TRUE(cell(2).contains(button.geometry()));
    EXPECT_FALSE(button.geometry().intersects(cell(1)) || button.geometry().intersects(cell(3)));
    EXPECT_THAT(clipped(*h.window, "table_values_customize_again"), IsEmpty());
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

// The modes with the most inputs, as single points.
struct ManyInputsCase {
    const char* aircraft;
    short mode;
    int inputs;
};
constexpr ManyInputsCase kManyInputs[] = {
    {"TESSILY FOUR-ENGINE TURBOPROP", 5075, 20},
    {"SAMPLE TWIN ROTORCRAFT", 5048, 11},
};

class ManyInputsTest : public WindowFitTest {
  protected:
    void selectMode(const ManyInputsCase& wanted, bool table = false) {
        OpenListedModel(*h.window, wanted.aircraft);
        settle();
        const ModeMenus& menus = h.window->modeMenus();
        for (const CategoryMenu& category : kCategoryMenus)
            for (QAction* item : (table ? menus.tableParent(category.category)
                                        : menus.singleParent(category.category))
                                     ->actions()) {
                if (item->isSeparator()) continue;
                item->trigger();
                settle();
                if (h.front_end.state.SelModeId == wanted.mode) return;
            }
        FAIL() << "no mode " << wanted.mode << " in " << wanted.aircraft;
    }

    std::vector<std::string> faults(const std::string& name) {
        std::vector<std::string> found = clipped(*h.window, name);
        for (auto& fault : test_support::ChildrenOutsideParents(*h.window)) found.push_back(fault);
        return found;
    }

    // Drags the boundary between the single-point grids by `by` pixels down.
    void dragBoundary(int by) {
        QSplitterHandle* handle = calc().gridSplitter->handle(1);
        const QPoint from = handle->rect().center();
        const QPoint to = from + QPoint(0, by);
        auto send = [handle](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, at, handle->mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(handle, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        settle();
    }

    // The calculation window fills the main window's client area exactly.
    void expectFillsTheArea() {
        QWidget* sub = calc().parentWidget();
        const QWidget* viewport = sub->parentWidget();
        EXPECT_EQ(sub->geometry(), viewport->rect());
    }
};

TEST_P(ManyInputsTest, TheInputGridGrowsToItsRowsAndTheWindowStopsShrinkingWhereAllFits) {
    for (const ManyInputsCase& wanted : kManyInputs) {
        SCOPED_TRACE(wanted.aircraft);
        selectMode(wanted);
        ASSERT_EQ(h.front_end.state.SelModeId, wanted.mode);
        FlexGrid& inputs = *calc().fgInputs;
        FlexGrid& outputs = *calc().fgOutputs;
        ASSERT_EQ(inputs.rows(), wanted.inputs + 1);
        const std::string stem = "mode_" + std::to_string(wanted.mode);
        const QSize first = h.window->size();
        EXPECT_THAT(faults(stem + "_first"), IsEmpty());
        expectFillsTheArea();

        // Large: every input row shows, the output grid has the rest.
        h.window->resize(1550, 1150);
        settle();
        EXPECT_FALSE(inputs.verticalScrollBar()->isVisible());
        EXPECT_GE(inputs.viewport()->height(), inputs.verticalHeader()->length());
        EXPECT_GT(outputs.height(), outputs.minimumSizeHint().height());
        EXPECT_THAT(faults(stem + "_large"), IsEmpty());
        expectFillsTheArea();

        // Small: the main window stops at a minimum where everything fits.
        h.window->resize(700, 480);
        settle();
        EXPECT_EQ(h.window->size(), h.window->minimumSize().expandedTo({700, 480}));
        EXPECT_THAT(faults(stem + "_minimum"), IsEmpty());
        expectFillsTheArea();
        for (QWidget* button : {static_cast<QWidget*>(calc().cmdCalc), static_cast<QWidget*>(calc().cmdExitSingle)})
            EXPECT_TRUE(h.window->rect().contains(QRect(button->mapTo(h.window.get(), QPoint(0, 0)), button->size())));

        // Grown and back to the first size: nothing left wider than before.
        h.window->resize(first + QSize(500, 400));
        settle();
        h.window->resize(first);
        settle();
        EXPECT_EQ(h.window->size(), first);
        EXPECT_THAT(faults(stem + "_back"), IsEmpty());
        expectFillsTheArea();
    }
}

// The boundary between the input and the output grid, dragged as a user
// drags it: the input grid keeps the height it was given while the window
// changes size, the output grid takes the rest, neither grid passes its own
// least or greatest height, and a newly picked mode starts again from the
// rule that shows every input row first.
TEST_P(ManyInputsTest, TheBoundaryBetweenTheGridsMovesAndStaysWhereTheUserLeftIt) {
    const ManyInputsCase& wanted = kManyInputs[0];
    selectMode(wanted);
    ASSERT_EQ(h.front_end.state.SelModeId, wanted.mode);
    FlexGrid& inputs = *calc().fgInputs;
    FlexGrid& outputs = *calc().fgOutputs;
    GridSplitter& splitter = *calc().gridSplitter;
    h.window->resize(1550, 1150);
    settle();
    ASSERT_FALSE(splitter.userSplit());
    ASSERT_FALSE(inputs.verticalScrollBar()->isVisible());
    const int allInputs = inputs.height();
    const int outputsFirst = outputs.height();
    const int rowHeight = static_cast<int>(outputs.verticalHeader()->defaultSectionSize());

    // Up by half the input grid: the output grid gains what it loses.
    dragBoundary(-allInputs / 2);
    EXPECT_TRUE(splitter.userSplit());
    EXPECT_NEAR(inputs.height(), allInputs - allInputs / 2, 1);
    EXPECT_EQ(inputs.height() + outputs.height(), allInputs + outputsFirst);
    EXPECT_TRUE(inputs.verticalScrollBar()->isVisible());
    EXPECT_GE(outputs.height() - outputsFirst, 5 * rowHeight);  // rows more of the outputs show
    EXPECT_THAT(faults("mode_5075_boundary_moved"), IsEmpty());

    // The window grows and shrinks: the input grid keeps the chosen height.
    const int chosen = inputs.height();
    h.window->resize(1550, 1300);
    settle();
    EXPECT_EQ(inputs.height(), chosen);
    EXPECT_EQ(outputs.height(), outputsFirst + allInputs - chosen + 150);
    h.window->resize(1550, 1000);
    settle();
    EXPECT_EQ(inputs.height(), chosen);
    EXPECT_THAT(faults("mode_5075_boundary_moved_smaller"), IsEmpty());
    h.window->resize(1550, 1150);
    settle();

    // Far down: the input grid stops where all its rows show. Far up: both
    // grids keep their least heights.
    dragBoundary(2000);
    EXPECT_EQ(inputs.height(), allInputs);
    EXPECT_FALSE(inputs.verticalScrollBar()->isVisible());
    dragBoundary(-3000);
    EXPECT_GE(inputs.height(), inputs.minimumSizeHint().height());
    EXPECT_LT(inputs.height(), allInputs / 2);
    EXPECT_THAT(faults("mode_5075_boundary_at_top"), IsEmpty());

    // The mode picked again: every input row shows first, as before.
    selectMode(wanted);
    h.window->resize(1550, 1150);
    settle();
    EXPECT_FALSE(splitter.userSplit());
    EXPECT_EQ(inputs.height(), allInputs);
    EXPECT_EQ(outputs.height(), outputsFirst);
}

// The part of a widget that its window shows: its rectangle, in the
// window, cut by every widget it lies in.
QRect ShownPart(const QWidget& widget) {
    QRect shown = widget.rect();
    for (const QWidget* inner = &widget; !inner->isWindow(); inner = inner->parentWidget())
        shown = shown.translated(inner->pos()).intersected(inner->parentWidget()->rect());
    return shown;
}

// The table's Values page of the takeoff with the most inputs, every input
// and output picked, in a window the user sized to 800 x 600: the grid opens
// at its first row, whole within the page, and scroll bars of its own, in
// view, reach every row and column it cannot show at once.
TEST_P(ManyInputsTest, TheValuesGridOpensAtItsFirstRowWithScrollBarsToEveryCell) {
    const ManyInputsCase wanted{"TESSILY FOUR-ENGINE TURBOPROP", 5076, 20};
    const QSize sized(800, 600);
    h.window->resize(sized);
    selectMode(wanted, true);
    ASSERT_EQ(h.front_end.state.SelModeId, wanted.mode);
    calc().moveAll(calc().lstInPickList);
    calc().moveAll(calc().lstOutPickList);
    h.window->resize(sized);
    settle();
    calc().sstTabTest->setCurrentIndex(1);
    settle();
    FlexGrid& grid = *calc().fgTable;
    ASSERT_EQ(grid.rows(), wanted.inputs + 1);
    EXPECT_EQ(h.window->size(), sized);
    EXPECT_THAT(faults("table_values_5076_800x600"), IsEmpty());

    // The first row at the top, the first column at the left.
    EXPECT_EQ(grid.rowAt(0), 0);
    EXPECT_EQ(grid.columnAt(0), 0);
    // The grid, its scroll bars with it, whole in the window.
    const QRect shown = ShownPart(grid);
    EXPECT_EQ(shown.width(), grid.width());
    EXPECT_EQ(shown.height(), grid.height());
    // More rows than the window holds: a vertical scroll bar reaches them;
    // columns wider than the grid: a horizontal one.
    ASSERT_GT(grid.verticalHeader()->length(), grid.viewport()->height());
    EXPECT_TRUE(grid.verticalScrollBar()->isVisible());
    if (grid.horizontalHeader()->length() > grid.viewport()->width()) {
        EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());
    }
    // Scrolled to their ends, the bars show the last row's Step By whole.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    settle();
    const QRect last = grid.visualRect(grid.model()->index(wanted.inputs - 1, 8));
    EXPECT_TRUE(grid.viewport()->rect().contains(last))
        << last.x() << "," << last.y() << " " << last.width() << "x" << last.height();
    EXPECT_THAT(faults("table_values_5076_800x600_scrolled"), IsEmpty());
}

// The status bar's message panel: a long path is shortened in its middle,
// read whole on hover, never widens the window, and the workbook's place is
// forgotten once the table page is left.
TEST_P(WindowFitTest, TheStatusMessageKeepsALongPathReadableAndLeavesWithTheTablePage) {
    QLabel& panel = *h.window->statusPanel(1);
    auto& elided = dynamic_cast<ElidedLabel&>(panel);
    const QString path = "The workbook was written to /home/user/Documents/Sheetwright/" + QString(40, 'X') +
                         "/TAKEOFF - SHP GIVEN TESSILY FOUR-ENGINE TURBOPROP 20261209-140509.xlsx";
    const int minimum = h.window->minimumSizeHint().width();
    h.window->resize(h.window->minimumSize().width(), h.window->height());
    panel.setText(path);
    settle();
    EXPECT_EQ(panel.text(), path);
    EXPECT_EQ(h.window->minimumSizeHint().width(), minimum);
    const QString shown = elided.shownText();
    ASSERT_NE(shown, path);
    // The start and the end of the text, an ellipsis between them.
    const QString ellipsis = shown.contains(QChar(0x2026)) ? QString(QChar(0x2026)) : QString("...");
    const QStringList parts = shown.split(ellipsis);
    ASSERT_EQ(parts.size(), 2) << shown.toStdString();
    EXPECT_TRUE(path.startsWith(parts[0])) << shown.toStdString();
    EXPECT_TRUE(path.endsWith(parts[1])) << shown.toStdString();
    EXPECT_FALSE(parts[0].isEmpty() || parts[1].isEmpty()) << shown.toStdString();
    h.window->resize(h.window->minimumSize().width() + 300, h.window->height());
    EXPECT_THAT(clipped(*h.window, "status_long_path"), IsEmpty());
    EXPECT_LE(panel.fontMetrics().horizontalAdvance(shown), panel.contentsRect().width());
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), panel.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&panel, &hover);
    EXPECT_EQ(QToolTip::text(), path);
    QToolTip::hideText();

    // Wide enough, the whole text shows.
    h.window->resize(QSize(3000, h.window->height()));
    settle();
    ASSERT_GT(panel.contentsRect().width(), panel.fontMetrics().horizontalAdvance(path));
    EXPECT_EQ(elided.shownText(), path);

    // Shown while on the table page, gone once another mode is picked.
    h.window->modeMenus().tableParent(3)->actions().at(1)->trigger();
    settle();
    panel.setText(path);
    h.window->modeMenus().singleParent(3)->actions().at(1)->trigger();
    settle();
    EXPECT_EQ(panel.text(), "");
    // Leaving the single-point tab keeps what another part of the program said.
    panel.setText("kept");
    h.window->modeMenus().singleParent(3)->actions().at(1)->trigger();
    settle();
    EXPECT_EQ(panel.text(), "kept");
}

// Every mode of every sample aircraft, as single point and as table, each
// window at its first size, at its minimum and grown and shrunk back: no text
// cut, no horizontal scroll bar where the columns fit, no child window
// reaching past its parent.
class EveryModeFitTest : public WindowFitTest {
  protected:
    // The aircraft the selection dialog lists in the sample folder.
    QStringList listedAircraft() {
        QStringList names{"none listed"};
        OnNextModal([&names](QWidget* modal) {
            auto* dialog = static_cast<frmAcOpen*>(modal);
            names.clear();
            for (int i = 0; i < dialog->lstAircraft->count(); ++i) names << dialog->lstAircraft->item(i)->text();
            dialog->cmdAcCancel_Click();
        });
        h.window->mnuOpenAircraft_Click();
        settle();
        return names;
    }

    // Each mode item of the open aircraft's single-point or table menus.
    std::vector<QAction*> modeItems(bool table) const {
        std::vector<QAction*> items;
        for (const CategoryMenu& category : kCategoryMenus) {
            const ModeMenus& menus = h.window->modeMenus();
            QMenu* parent = table ? menus.tableParent(category.category) : menus.singleParent(category.category);
            for (QAction* item : parent->actions())
                if (!item->isSeparator() && item->isEnabled()) items.push_back(item);
        }
        return items;
    }

    void measure(QWidget& window, const std::string& where) {
        settle();
        ++measured;
        for (const auto& fault : test_support::ClippedTexts(window)) faults.push_back(where + ": " + fault);
        for (const auto& fault : test_support::ChildrenOutsideParents(window))
            faults.push_back(where + ": " + fault);
    }

    // The main window at the size it has, at its minimum, and grown and back.
    void measureSizes(const std::string& where, const std::function<void(const std::string&)>& each) {
        const QSize first = h.window->size();
        each(where + " first size");
        h.window->resize(1, 1);
        settle();
        if (h.window->size() != h.window->minimumSize()) faults.push_back(where + ": not at its minimum");
        each(where + " minimum size");
        h.window->resize(first + QSize(420, 340));
        settle();
        h.window->resize(first);
        each(where + " grown and shrunk back");
    }

    void measureSinglePoint(const std::string& mode) {
        const std::string where = mode + " single point";
        measureSizes(where, [this](const std::string& at) {
            for (int tab : {1, 2, 0}) {
                calc().sstSingTest->setCurrentIndex(tab);
                measure(*h.window, at + " tab " + std::to_string(tab));
            }
        });
        calc().cmdCalc_Click();
        measure(*h.window, where + " after Calc");
    }

    void measureTable(const std::string& mode) {
        calc().moveAll(calc().lstInPickList);
        calc().moveAll(calc().lstOutPickList);
        measureSizes(mode + " table", [this](const std::string& at) {
            calc().sstTabTest->setCurrentIndex(0);
            measure(*h.window, at + " picks");
            calc().sstTabTest->setCurrentIndex(1);
            calc().fgTable->setFocus();
            calc().fgTable->setCurrentCell(0, 5);
            measure(*h.window, at + " values");
        });
        if (!calc().ShowEnums->isVisible()) return;
        OnNextModal([this, mode](QWidget* modal) {
            measure(*modal, mode + " Customize dialog");
            modal->close();
        });
        calc().ShowEnums_Click();
        settle();
    }

    int measured = 0;
    std::vector<std::string> faults;
};

TEST_P(EveryModeFitTest, EveryModeOfEverySampleAircraftFitsAtEverySize) {
    const QStringList aircraft = listedAircraft();
    ASSERT_GE(aircraft.size(), 2) << aircraft.join(", ").toStdString();
    int modes = 0;
    for (const QString& name : aircraft) {
        OpenListedModel(*h.window, name);
        settle();
        for (bool table : {false, true}) {
            for (QAction* item : modeItems(table)) {
                const std::string mode = name.toStdString() + " / " + item->text().toStdString();
                item->trigger();
                settle();
                ++modes;
                if (table)
                    measureTable(mode);
                else
                    measureSinglePoint(mode);
            }
        }
    }
    EXPECT_GT(modes, 20);
    std::cout << "[ measured ] " << measured << " windows over " << modes << " modes\n";
    EXPECT_THAT(faults, IsEmpty());
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(PlatformFontAndOneAndAHalf, ManyInputsTest, ::testing::Values(1.0, 1.5),
                         [](const auto& info) { return test_support::ScaleName(info.param); });

INSTANTIATE_TEST_SUITE_P(PlatformFontAndOneAndAHalf, EveryModeFitTest, ::testing::Values(1.0, 1.5),
                         [](const auto& info) { return test_support::ScaleName(info.param); });

INSTANTIATE_TEST_SUITE_P(PlatformFontAndOneAndAHalf, WindowFitTest, ::testing::Values(1.0, 1.5),
                         [](const auto& info) { return test_support::ScaleName(info.param); });

}  // namespace
}  // namespace talvera::testing
