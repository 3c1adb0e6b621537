// The program over the real engine library and a model folder that holds the
// test plug-in whose real items 1/3 and 0.1 held as a float need 17
// significant digits, while the window keeps a chosen item as the text of its
// number at 15: such an item computes, chosen in the single-point grid and
// kept fixed in a table run.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "binding/engine_binding.h"
#include "calculation/cell_editors.h"
#include "calculation/flex_grid.h"
#include "front_end_harness.h"
#include "shell/mode_menus.h"

namespace talvera::testing {
namespace {

constexpr int kIcingRow = 4;  // items THIRD, TENTH and TWO AND A HALF

class RealItemsTest : public ::testing::Test {
  protected:
    RealItemsTest() : h(engine) {
        const auto models = h.folder.path() / "models";
        std::filesystem::create_directories(models);
        std::filesystem::copy_file(ORVAN_TEST_PLUGIN_REAL_ITEMS, models / "testplugin.so");
        OpenListedModel(h.startIn(models.string()), "TEST PLUG-IN MODEL");
    }
    ~RealItemsTest() override {
        h.window->close();
        QApplication::processEvents();
    }

    frmMain& calc() { return h.calc(); }
    // The cruise mode's entry in the single-point or table menu.
    void pickCruise(QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->text() == "CRUISE TEST") {
                action->trigger();
                break;
            }
        }
        QApplication::setActiveWindow(h.window.get());
        QApplication::processEvents();
    }
    // Chooses the item at position in the list an item row opens.
    static void choose(FlexGrid* grid, ItemListEditor* list, int row, int column, int position) {
        grid->setCurrentCell(row - 1, column);
        grid->setFocus();
        emit grid->dblClicked();
        ASSERT_FALSE(list->isHidden());
        list->setCurrentRow(position);
        QTest::keyClick(list, Qt::Key_Return);
    }
    QStringList calcErrors() {
        QStringList errors;
        for (int i = 0; i < calc().lstCalcErrors->count(); ++i)
            errors << calc().lstCalcErrors->item(i)->text();
        return errors;
    }

    EngineBinding engine{TALVERA_PROGRAM_DIR "/liborvan32.so", TALVERA_PROGRAM_DIR "/libchart.so"};
    Harness<EngineBinding> h;
};

TEST_F(RealItemsTest, AnItemChosenInTheSinglePointGridComputes) {
    pickCruise(h.window->modeMenus().singleParent(1));
    FlexGrid* grid = calc().fgInputs;
    ASSERT_EQ(grid->text(kIcingRow, 4), "TWO AND A HALF");  // the default, at position 2
    for (const int position : {0, 1}) {
        choose(grid, calc().comInputs, kIcingRow, 4, position);
        calc().cmdCalc_Click();
        EXPECT_EQ(calcErrors(), QStringList()) << grid->text(kIcingRow, 6).toStdString();
        EXPECT_FALSE(calc().sstSingTest->isTabEnabled(1));
        EXPECT_NE(calc().fgOutputs->text(1, 2), QString("N/C"));
    }
}

TEST_F(RealItemsTest, AnItemKeptFixedInATableRunComputesEveryPoint) {
    pickCruise(h.window->modeMenus().tableParent(1));
    frmMain& w = calc();
    for (const char* input : {"ALTITUDE", "ENGINES"}) {
        w.lstInPickList->setCurrentItem(w.lstInPickList->findItems(input, Qt::MatchExactly).front());
        w.pickListEnter(w.lstInPickList);
    }
    w.lstOutPickList->setCurrentItem(w.lstOutPickList->findItems("FUEL FLOW", Qt::MatchExactly).front());
    w.pickListEnter(w.lstOutPickList);
    // ALTITUDE 0 and 10000, ENGINES 1 and 2.
    for (const auto& [row, last] : {std::pair{1, "10000"}, std::pair{3, "2"}}) {
        w.fgTable->setText(row, 6, row == 1 ? "0" : "1");
        w.fgTable->setText(row, 7, last);
        w.fgTable->setText(row, 8, last);
    }
    choose(w.fgTable, w.comTtEnums, kIcingRow, 5, 0);
    ASSERT_EQ(w.fgTable->text(kIcingRow, 5), "THIRD");

    w.cmdCalcTT_Click();
    const auto file = std::filesystem::path(h.front_end.table_dir) / "TV140509.TVT";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::istringstream table(h.readFile(file));
    int points = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.rfind('\t', 0) != 0) continue;  // data lines start with a tab
        ++points;
        EXPECT_EQ(line.find("N/C"), std::string::npos) << line;
    }
    EXPECT_EQ(points, 4);
}

}  // namespace
}  // namespace talvera::testing
