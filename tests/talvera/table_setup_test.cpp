// The table set-up over the scripted engine: picks and their order numbers,
// move-all order, the grid editing rules with their step messages, and the
// custom values dialog.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "calculation/cell_editors.h"
#include "calculation/flex_grid.h"
#include "comma_locale.h"
#include "fake_models.h"
#include "front_end_harness.h"
#include "shell/aircraft_selection_dialog.h"
#include "shell/mode_menus.h"
#include "tables/custom_values_dialog.h"

namespace talvera::testing {
namespace {

class TableSetUpTest : public ::testing::Test {
  protected:
    TableSetUpTest() : h(engine) {
        engine.models = ThreeModels();
        auto models = h.folder.path() / "models";
        std::filesystem::create_directories(models);
        OpenListedModel(h.startIn(models.string()), "alpha");
        // Utility > TEMPERATURE CONVERSION: real 121, integer 103 (1..4), items 102, 104.
        h.window->modeMenus().tableParent(5)->actions().at(1)->trigger();
        QApplication::setActiveWindow(h.window.get());
        QApplication::processEvents();
    }
    ~TableSetUpTest() override { h.window->close(); }

    frmMain& w() { return h.calc(); }
    FlexGrid* grid() { return w().fgTable; }
    QStringList texts(QListWidget* list) {
        QStringList all;
        for (int i = 0; i < list->count(); ++i) all << list->item(i)->text();
        return all;
    }
    void typeInto(int row, int col, const QString& text) {
        grid()->setCurrentCell(row - 1, col);
        grid()->setFocus();
        for (QChar key : text) QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    struct Cell {
        int row, col;
    };
    // Once TEMPERATURE is iterated: its start, end and step, and the fixed
    // input's value.
    static constexpr Cell kEditableCells[] = {{1, 6}, {1, 7}, {1, 8}, {2, 5}};
    // TEMPERATURE iterated, -60 .. 60 by 60.
    void iterateTemperature() {
        w().lstInPickList->setCurrentRow(0);
        w().pickListEnter(w().lstInPickList);
    }
    // A text pasted into the editor a digit opened on the cell, then Enter.
    void pasteInto(int row, int col, const char* pasted) {
        h.messages.shown.clear();
        grid()->setCurrentCell(row - 1, col);
        grid()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), '7');
        ASSERT_FALSE(w().txtEdit->isHidden());
        w().txtEdit->selectAll();
        w().txtEdit->insert(pasted);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    ScriptedEngine engine;
    Harness<ScriptedEngine> h;
};

TEST_F(TableSetUpTest, PickingNumbersTheRowsInPickOrderAndDroppingRenumbers) {
    EXPECT_EQ(texts(w().lstInPickList),
              (QStringList{"TEMPERATURE", "OPERATING ENGINES", "FLAP SETTING", "RUNWAY SLOPE"}));
    for (int position : {0, 1, 0}) {  // first, third, then second of the mode's inputs
        w().lstInPickList->setCurrentRow(position);
        w().pickListEnter(w().lstInPickList);
    }
    EXPECT_EQ(grid()->text(1, 0), "1");
    EXPECT_EQ(grid()->text(2, 0), "3");
    EXPECT_EQ(grid()->text(3, 0), "2");
    w().lstInPicks->setCurrentRow(1);  // FLAP SETTING, the third input
    w().pickListEnter(w().lstInPicks);
    EXPECT_EQ(grid()->text(2, 0), "2");
    EXPECT_EQ(grid()->text(3, 0), "");
    EXPECT_EQ(grid()->text(3, 5), "FLAPS UP");
}

TEST_F(TableSetUpTest, MoveAllKeepsTheOrderOrStartsFromTheSelection) {
    w().moveAll(w().lstInPickList);
    EXPECT_EQ(texts(w().lstInPicks),
              (QStringList{"TEMPERATURE", "OPERATING ENGINES", "FLAP SETTING", "RUNWAY SLOPE"}));
    w().moveAll(w().lstInPicks);
    w().lstInPickList->setCurrentRow(2);
    w().moveAll(w().lstInPickList);
    EXPECT_EQ(texts(w().lstInPicks),
              (QStringList{"FLAP SETTING", "OPERATING ENGINES", "TEMPERATURE", "RUNWAY SLOPE"}));
}

TEST_F(TableSetUpTest, PickedRowsShowTheirRangeOrAllAndAnIntegerStepsByWholeValues) {
    w().moveAll(w().lstInPickList);
    EXPECT_EQ(grid()->text(1, 8), "60");  // a real input: half its range
    EXPECT_EQ(grid()->text(2, 6), "1");
    EXPECT_EQ(grid()->text(2, 7), "4");
    EXPECT_EQ(grid()->text(2, 8), "1");  // half of 1 .. 4 rounded down
    EXPECT_EQ(grid()->text(3, 5), "Customize");
    EXPECT_EQ(grid()->text(3, 6), "");
    EXPECT_EQ(grid()->text(3, 8), "All");
}

TEST_F(TableSetUpTest, StepEditsAreCheckedWithOneMessageEach) {
    w().moveAll(w().lstInPickList);
    typeInto(1, 6, "60");  // max is 60
    EXPECT_EQ(h.messages.shown.back().text, "Step Min Must Be Less Than Step Max!");
    EXPECT_EQ(h.messages.shown.back().caption, "Error");
    EXPECT_EQ(grid()->text(1, 6), "-60");
    typeInto(1, 6, "59.5");
    EXPECT_EQ(grid()->text(1, 6), "59.5");
    typeInto(1, 7, "10");
    EXPECT_EQ(h.messages.shown.back().text, "Step Max Must Be Greater Than Step Min!");
    const auto shown = h.messages.shown.size();
    typeInto(2, 8, "0");
    EXPECT_EQ(h.messages.shown.size(), shown + 1);
    EXPECT_EQ(h.messages.shown.back().text, "Step By Must Be Greater Than Zero!");
    typeInto(2, 8, "3");
    EXPECT_EQ(grid()->text(2, 8), "3");
    // The integer input takes whole values only: a fraction is refused in
    // every cell of its row, never rounded.
    const struct {
        int col;
        const char* typed;
    } fractions[] = {{8, "0.4"}, {8, "2.6"}, {8, "2.5"}, {6, "1.5"}, {7, "3.5"}};
    for (const auto& c : fractions) {
        const QString kept = grid()->text(2, c.col);
        h.messages.shown.clear();
        typeInto(2, c.col, c.typed);
        EXPECT_EQ(grid()->text(2, c.col), kept) << c.typed;
        ASSERT_EQ(h.messages.shown.size(), 1u) << c.typed;
        EXPECT_EQ(h.messages.shown[0].text,
                  "Value must be a whole number: the input takes whole values only");
    }
}

// A paste brings the "e" the editor refuses: a number beyond the range of a
// double is no number for any cell, fixed or iterated, and the cell keeps
// its value rather than a 0 or a text the run would read as 0.
TEST_F(TableSetUpTest, ACellRefusesAPastedNumberBeyondTheDoubleRange) {
    iterateTemperature();
    const auto& cells = kEditableCells;
    for (const auto& c : cells) {
        const QString kept = grid()->text(c.row, c.col);
        for (const std::string pasted : {"1e400", "-1e400"}) {
            pasteInto(c.row, c.col, pasted.c_str());
            EXPECT_EQ(grid()->text(c.row, c.col), kept) << pasted;
            ASSERT_EQ(h.messages.shown.size(), 1u) << pasted;
            EXPECT_EQ(h.messages.shown[0].text,
                      "\"" + pasted + "\" is beyond the largest number the program can hold.");
            EXPECT_EQ(h.messages.shown[0].caption, "Error");
        }
    }
}

// The number a pasted text starts with is read whole: where the point
// groups thousands, "2.500 ft" is refused with the reason as "2.500" is,
// never taken as 2.5; a German grouped number is one number.
TEST_F(TableSetUpTest, APastedNumberWithWordsIsReadWholeInTheUsersLocale) {
    iterateTemperature();
    const auto& cells = kEditableCells;
    {
        const ScopedNumericLocale german("de_DE.UTF-8");
        if (!german.Had()) GTEST_SKIP() << "de_DE.UTF-8 cannot be had";
        for (const auto& c : cells) {
            for (const char* pasted : {"2.500 ft", "2.500x"}) {
                const QString kept = grid()->text(c.row, c.col);
                pasteInto(c.row, c.col, pasted);
                EXPECT_EQ(grid()->text(c.row, c.col), kept) << pasted;
                ASSERT_EQ(h.messages.shown.size(), 1u) << pasted;
                EXPECT_EQ(h.messages.shown[0].text,
                          "\"2.500\" is no number here: a point before three digits groups "
                          "thousands. Type 2500 without the point, or 2,500 with the decimal comma.");
                EXPECT_EQ(h.messages.shown[0].caption, "Error");
            }
        }
        pasteInto(1, 8, "2,5 c");  // the input's own unit, in any case
        EXPECT_EQ(grid()->text(1, 8), "2,5");
        typeInto(1, 7, "12.000,5");
        EXPECT_EQ(grid()->text(1, 7), "12000,5");
        typeInto(1, 6, "1.000,5");
        EXPECT_EQ(grid()->text(1, 6), "1000,5");
        EXPECT_TRUE(h.messages.shown.empty());
    }
    const ScopedNumericLocale point("en_US.UTF-8");
    if (!point.Had()) GTEST_SKIP() << "en_US.UTF-8 cannot be had";
    grid()->setText(1, 7, "60");  // as this locale writes it
    pasteInto(1, 8, "2.500 C");
    EXPECT_EQ(grid()->text(1, 8), "2.5");
    EXPECT_TRUE(h.messages.shown.empty());
}

// Under German an American-written number, or one grouped by a blank, is
// refused in Step By with the reason, never read without its point or as
// the 1 before the blank; the refused row stays current, Down too.
TEST_F(TableSetUpTest, StepByRefusesANumberItsLocaleCannotReadAndKeepsItsRow) {
    iterateTemperature();
    const ScopedNumericLocale german("de_DE.UTF-8");
    if (!german.Had()) GTEST_SKIP() << "de_DE.UTF-8 cannot be had";
    h.messages.shown.clear();
    typeInto(1, 8, "1,000.5");
    EXPECT_EQ(grid()->text(1, 8), "60");
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text,
              "\"1,000.5\" is no number here: a point cannot follow the decimal comma.");
    for (const char* pasted : {"1 000,5", "1\u202f000,5"}) {
        pasteInto(1, 8, pasted);
        EXPECT_EQ(grid()->text(1, 8), "60") << pasted;
        ASSERT_EQ(h.messages.shown.size(), 1u) << pasted;
        EXPECT_EQ(h.messages.shown[0].text,
                  "\"1 000,5\" is no number here: your locale groups no digits with a blank.");
    }
    QTest::keyClick(QApplication::focusWidget(), '0');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(h.messages.shown.back().text, "Step By Must Be Greater Than Zero!");
    EXPECT_EQ(grid()->row(), 1);
    typeInto(1, 8, "2,5");
    EXPECT_EQ(grid()->text(1, 8), "2,5");
}

// A comma is the decimal point where the user's locale says so, in the
// fixed values and the Min, Max and Step cells alike; elsewhere "2,5" is
// refused with a message, the cell keeping its value, and never taken as 25.
TEST_F(TableSetUpTest, ACommaIsTheDecimalPointOnlyWhereTheLocaleSaysSoAndNeverDropped) {
    {
        const ScopedNumericLocale comma;
        if (!comma.Had()) GTEST_SKIP() << "no locale with a decimal comma can be had";
        typeInto(1, 5, "12,5");
        EXPECT_EQ(grid()->text(1, 5), "12,5");
        w().lstInPickList->setCurrentRow(0);
        w().pickListEnter(w().lstInPickList);  // TEMPERATURE iterated, -60 .. 60 by 60
        typeInto(1, 6, "-12,5");
        typeInto(1, 7, "12,5");
        typeInto(1, 8, "2,5");
        EXPECT_EQ(grid()->text(1, 6), "-12,5");
        EXPECT_EQ(grid()->text(1, 7), "12,5");
        EXPECT_EQ(grid()->text(1, 8), "2,5");
        EXPECT_TRUE(h.messages.shown.empty());
    }
    const ScopedNumericLocale point("en_US.UTF-8");
    if (!point.Had()) GTEST_SKIP() << "en_US.UTF-8 cannot be had";
    // The cells as this locale writes them: a user never changes locale
    // while the program runs.
    grid()->setText(1, 6, "-12.5");
    grid()->setText(1, 7, "12.5");
    grid()->setText(1, 8, "2.5");
    const auto& cells = kEditableCells;
    for (const auto& c : cells) {
        const QString kept = grid()->text(c.row, c.col);
        h.messages.shown.clear();
        typeInto(c.row, c.col, "2,5");
        EXPECT_EQ(grid()->text(c.row, c.col), kept) << c.row << "," << c.col;
        ASSERT_EQ(h.messages.shown.size(), 1u) << c.row << "," << c.col;
        EXPECT_EQ(h.messages.shown[0].text,
                  "\"2,5\" is no number here: a comma groups digits by threes, and the decimal "
                  "separator is a point.");
        EXPECT_EQ(h.messages.shown[0].caption, "Error");
    }
    typeInto(1, 7, "1,000");  // thousands stand
    EXPECT_EQ(grid()->text(1, 7), "1000");
}

// Where the locale groups thousands with a point, "2.500" is two thousand
// five hundred to the user: every cell refuses it and says why, never
// taking it as 2.5; "2.5" and "2.50" stand. Elsewhere it is 2.5.
TEST_F(TableSetUpTest, APointBeforeThreeDigitsIsRefusedWhereItGroupsThousands) {
    iterateTemperature();
    const auto& cells = kEditableCells;
    {
        const ScopedNumericLocale german("de_DE.UTF-8");
        if (!german.Had()) GTEST_SKIP() << "de_DE.UTF-8 cannot be had";
        for (const auto& c : cells) {
            const QString kept = grid()->text(c.row, c.col);
            h.messages.shown.clear();
            typeInto(c.row, c.col, "2.500");
            EXPECT_EQ(grid()->text(c.row, c.col), kept) << c.row << "," << c.col;
            ASSERT_EQ(h.messages.shown.size(), 1u) << c.row << "," << c.col;
            EXPECT_EQ(h.messages.shown[0].text,
                      "\"2.500\" is no number here: a point before three digits groups thousands. "
                      "Type 2500 without the point, or 2,500 with the decimal comma.");
        }
        h.messages.shown.clear();
        typeInto(1, 8, "2.50");
        EXPECT_EQ(grid()->text(1, 8), "2,5");
        typeInto(1, 7, "2.5");
        EXPECT_EQ(grid()->text(1, 7), "2,5");
        // What the grid writes reads back as itself when edited again.
        typeInto(1, 6, "1,125");
        EXPECT_EQ(grid()->text(1, 6), "1,125");
        grid()->setCurrentCell(0, 6);
        grid()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(grid()->text(1, 6), "1,125");
        EXPECT_TRUE(h.messages.shown.empty());
    }
    const ScopedNumericLocale point("en_US.UTF-8");
    if (!point.Had()) GTEST_SKIP() << "en_US.UTF-8 cannot be had";
    grid()->setText(1, 6, "-60");  // as this locale writes them
    grid()->setText(1, 7, "60");
    for (int col : {6, 7, 8}) {
        typeInto(1, col, col == 6 ? "-2.500" : "2.500");
        EXPECT_EQ(grid()->text(1, col), col == 6 ? "-2.5" : "2.5") << col;
    }
    EXPECT_TRUE(h.messages.shown.empty());
}

// The Custom Values box reads a typed number as the grid does, and lists it
// as the windows show numbers, for the run to read back.
TEST_F(TableSetUpTest, CustomNumbersTakeTheDecimalCommaOnlyWhereTheLocaleSaysSo) {
    w().lstInPickList->setCurrentRow(0);
    w().pickListEnter(w().lstInPickList);  // TEMPERATURE
    grid()->setCurrentCell(0, 5);
    QStringList listed;
    std::vector<std::string> messages;
    auto add = [&](frmCustomValues* custom, const char* typed) {
        custom->CustText->setText(typed);
        QTest::keyClick(custom->CustText, Qt::Key_Return);
    };
    {
        const ScopedNumericLocale point("en_US.UTF-8");
        if (!point.Had()) GTEST_SKIP() << "en_US.UTF-8 cannot be had";
        OnNextModal([&](QWidget* modal) {
            auto* custom = static_cast<frmCustomValues*>(modal);
            add(custom, "2,5");
            custom->CustText->setText("2,5");
            custom->cmdAdd_Click();
            for (const auto& shown : h.messages.shown) messages.push_back(shown.text);
            add(custom, "12,500");
            add(custom, "0.5");
            listed = texts(custom->CustVals[1]);
            custom->cmdClose_Click();
        });
        w().ShowEnums_Click();
        EXPECT_EQ(messages, std::vector<std::string>(
                                2, "\"2,5\" is no number here: a comma groups digits by threes, "
                                   "and the decimal separator is a point."));
        EXPECT_EQ(listed, (QStringList{"0.5", "12500"}));
    }
    h.messages.shown.clear();
    const ScopedNumericLocale comma;
    if (!comma.Had()) GTEST_SKIP() << "no locale with a decimal comma can be had";
    OnNextModal([&](QWidget* modal) {
        auto* custom = static_cast<frmCustomValues*>(modal);
        delete custom->CustVals[1]->takeItem(0);  // "0.5": listed as the other locale writes it
        for (const char* typed : {"1,5", "12,5", "-0,25", "3.5"}) add(custom, typed);
        listed = texts(custom->CustVals[1]);
        custom->cmdClose_Click();
    });
    w().ShowEnums_Click();
    EXPECT_EQ(listed, (QStringList{"-0,25", "1,5", "3,5", "12,5", "12500"}));
    EXPECT_TRUE(h.messages.shown.empty());
}

TEST_F(TableSetUpTest, FixedCellsTakeAnyNumberAndIteratedItemRowsOpenNoEditor) {
    typeInto(1, 5, "-500");  // below the input's limits: a fixed value has none here
    EXPECT_EQ(grid()->text(1, 5), "-500");
    w().lstInPickList->setCurrentRow(2);
    w().pickListEnter(w().lstInPickList);  // FLAP SETTING iterated over all items
    grid()->setCurrentCell(2, 8);
    emit grid()->dblClicked();
    EXPECT_TRUE(w().txtEdit->isHidden());
    EXPECT_TRUE(w().comTtEnums->isHidden());
    EXPECT_FALSE(w().ShowEnums->isHidden());
}

TEST_F(TableSetUpTest, TheItemEditorWritesTheLabelAndTheItemsValue) {
    grid()->setCurrentCell(3, 5);  // RUNWAY SLOPE, items with real values
    emit grid()->dblClicked();
    ASSERT_FALSE(w().comTtEnums->isHidden());
    w().comTtEnums->setCurrentRow(2);
    QTest::keyClick(w().comTtEnums, Qt::Key_Return);
    EXPECT_EQ(grid()->text(4, 5), "2% UPHILL");
    EXPECT_EQ(grid()->text(4, 9), "2");
}

TEST_F(TableSetUpTest, CustomNumbersStaySortedAndDeletingTheLastGivesTheRangeBack) {
    w().lstInPickList->setCurrentRow(0);
    w().pickListEnter(w().lstInPickList);  // TEMPERATURE, -60 .. 60
    grid()->setCurrentCell(0, 5);
    QStringList listed;
    OnNextModal([&](QWidget* modal) {
        auto* custom = static_cast<frmCustomValues*>(modal);
        for (const char* value : {"5", "1", "3", "1.50", "3"}) {
            custom->CustText->setText(value);
            custom->cmdAdd_Click();
        }
        listed = texts(custom->CustVals[1]);
        custom->CustText->setText("abc");
        custom->cmdAdd_Click();
        custom->cmdClose_Click();
    });
    w().ShowEnums_Click();
    EXPECT_EQ(listed, (QStringList{"1", "1.50", "3", "3", "5"}));
    EXPECT_EQ(h.messages.shown.back().text, "Value must be numeric");
    EXPECT_EQ(grid()->text(1, 7), "Custom");

    OnNextModal([&](QWidget* modal) {
        auto* custom = static_cast<frmCustomValues*>(modal);
        while (custom->CustVals[1]->count() > 0) custom->cmdDelete_Click();
        EXPECT_EQ(custom->CustText->text(), "");
        custom->cmdClose_Click();
    });
    w().ShowEnums_Click();
    EXPECT_EQ(grid()->text(1, 6), "-60");
    EXPECT_EQ(grid()->text(1, 7), "60");
    EXPECT_EQ(grid()->text(1, 8), "60");
}

// A number beyond the range of a double is refused as words are, by Add and
// by Enter, and never listed to be computed as 0; one that rounds to 0 is
// the number 0 and is listed as typed.
TEST_F(TableSetUpTest, CustomNumbersRefuseANumberBeyondTheDoubleRange) {
    w().lstInPickList->setCurrentRow(0);
    w().pickListEnter(w().lstInPickList);  // TEMPERATURE
    grid()->setCurrentCell(0, 5);
    QStringList listed;
    std::vector<std::string> messages;
    OnNextModal([&](QWidget* modal) {
        auto* custom = static_cast<frmCustomValues*>(modal);
        custom->CustText->setText("1");
        custom->cmdAdd_Click();
        for (const char* typed : {"1e400", "-1e400", " 1E309 "}) {
            h.messages.shown.clear();
            custom->CustText->setText(typed);
            custom->cmdAdd_Click();
            custom->CustText->setText(typed);
            QTest::keyClick(custom->CustText, Qt::Key_Return);
            for (const auto& shown : h.messages.shown) messages.push_back(shown.text);
        }
        custom->CustText->setText("-1e-400");
        custom->cmdAdd_Click();
        listed = texts(custom->CustVals[1]);
        custom->cmdClose_Click();
    });
    w().ShowEnums_Click();
    EXPECT_EQ(listed, (QStringList{"-1e-400", "1"}));
    const std::string beyond = "\" is beyond the largest number the program can hold.";
    EXPECT_EQ(messages, (std::vector<std::string>{"\"1e400" + beyond, "\"1e400" + beyond,
                                                  "\"-1e400" + beyond, "\"-1e400" + beyond,
                                                  "\"1E309" + beyond, "\"1E309" + beyond}));
}

// Custom values follow the grid's rule: "2.500" is refused where the point
// groups thousands and is 2.5 elsewhere; an integer input takes whole
// values only. Each refusal says why, and nothing is listed for it.
TEST_F(TableSetUpTest, CustomNumbersRefuseAThousandsPointAndAFractionForAnInteger) {
    w().moveAll(w().lstInPickList);  // TEMPERATURE, then the integer 1 .. 4
    QStringList listed;
    std::vector<std::string> messages;
    // fresh: the list emptied first (of what another locale wrote).
    auto enter = [&](int row, const std::vector<const char*>& typed, bool fresh = false) {
        listed.clear();
        messages.clear();
        h.messages.shown.clear();
        grid()->setCurrentCell(row - 1, 5);
        OnNextModal([&](QWidget* modal) {
            auto* custom = static_cast<frmCustomValues*>(modal);
            if (fresh) custom->CustVals[row]->clear();
            for (const char* value : typed) {
                custom->CustText->setText(value);
                custom->cmdAdd_Click();
            }
            listed = texts(custom->CustVals[row]);
            for (const auto& shown : h.messages.shown) messages.push_back(shown.text);
            custom->cmdClose_Click();
        });
        w().ShowEnums_Click();
    };
    const std::string fraction = "Value must be a whole number: the input takes whole values only";
    enter(2, {"1.5", "2", "0.5"});
    EXPECT_EQ(listed, (QStringList{"2"}));
    EXPECT_EQ(messages, std::vector<std::string>(2, fraction));
    {
        const ScopedNumericLocale german("de_DE.UTF-8");
        if (!german.Had()) GTEST_SKIP() << "de_DE.UTF-8 cannot be had";
        enter(1, {"2.500", "2.50", "1,125"});
        EXPECT_EQ(listed, (QStringList{"1,125", "2,50"}));
        EXPECT_EQ(messages, std::vector<std::string>{
                                "\"2.500\" is no number here: a point before three digits groups "
                                "thousands. Type 2500 without the point, or 2,500 with the decimal comma."});
    }
    const ScopedNumericLocale point("en_US.UTF-8");
    if (!point.Had()) GTEST_SKIP() << "en_US.UTF-8 cannot be had";
    enter(1, {"2.500"}, true);
    EXPECT_EQ(listed, (QStringList{"2.500"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(TableSetUpTest, ChosenItemsMarkTheRowCustomAndAllClearsThem) {
    w().lstInPickList->setCurrentRow(2);
    w().pickListEnter(w().lstInPickList);  // FLAP SETTING
    grid()->setCurrentCell(2, 5);
    QStringList items;
    OnNextModal([&](QWidget* modal) {
        auto* custom = static_cast<frmCustomValues*>(modal);
        QListWidget* list = custom->ListEnums[3];
        items = texts(list);
        list->item(2)->setSelected(true);
        custom->ListEnums_Click(list, 2);
        EXPECT_FALSE(list->item(0)->isSelected());
        custom->cmdClose_Click();
    });
    w().ShowEnums_Click();
    EXPECT_EQ(items, (QStringList{"All", "FLAPS UP", "FLAPS DOWN"}));
    EXPECT_EQ(grid()->text(3, 8), "Custom");
    // Dropped and picked again, the row shows its earlier choice.
    w().pickListEnter(w().lstInPicks);
    w().lstInPickList->setCurrentItem(
        w().lstInPickList->findItems("FLAP SETTING", Qt::MatchExactly).front());
    w().pickListEnter(w().lstInPickList);
    EXPECT_EQ(grid()->text(3, 8), "Custom");

    OnNextModal([&](QWidget* modal) {
        auto* custom = static_cast<frmCustomValues*>(modal);
        QListWidget* list = custom->ListEnums[3];
        list->item(2)->setSelected(false);
        custom->ListEnums_Click(list, 2);
        EXPECT_TRUE(list->item(0)->isSelected());
        custom->cmdClose_Click();
    });
    grid()->setCurrentCell(2, 5);
    w().ShowEnums_Click();
    EXPECT_EQ(grid()->text(3, 8), "All");
}

}  // namespace
}  // namespace talvera::testing
