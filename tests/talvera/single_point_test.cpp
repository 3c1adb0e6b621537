// The single-point tab over the scripted engine: typing into the input grid
// as a user would, the limit questions, integer rounding, the item lists,
// outputs marked stale and shown again, errors and warnings, and the report.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "calculation/cell_editors.h"
#include "calculation/flex_grid.h"
#include "calculation/report_printer.h"
#include "comma_locale.h"
#include "fake_models.h"
#include "file_size_limit.h"
#include "front_end_harness.h"
#include "scoped_variable.h"
#include "shell/aircraft_selection_dialog.h"
#include "shell/mode_menus.h"

namespace talvera::testing {
namespace {

using ::testing::ElementsAre;

class SinglePointTest : public ::testing::Test {
  protected:
    SinglePointTest() : h(engine) {
        engine.models = ThreeModels();
        auto models = h.folder.path() / "models";
        std::filesystem::create_directories(models);
        OpenListedModel(h.startIn(models.string()), "alpha");
        // Utility > TEMPERATURE CONVERSION: real 121, integer 103, items 102 and 104.
        h.window->modeMenus().singleParent(5)->actions().at(1)->trigger();
        QApplication::setActiveWindow(h.window.get());
        QApplication::processEvents();
        calc().fgInputs->setFocus();
    }
    ~SinglePointTest() override { h.window->close(); }

    frmMain& calc() { return h.calc(); }
    FlexGrid* grid() { return calc().fgInputs; }
    QString cell(int row, int col) { return grid()->text(row, col); }
    void goTo(int row) {
        grid()->setCurrentCell(row - 1, 4);
        grid()->setFocus();
    }
    QWidget* focused() {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_NE(focus, nullptr);
        return focus ? focus : grid();
    }
    // Keys typed where the focus is, as the user types them.
    void type(const QString& keys) {
        for (QChar key : keys) QTest::keyClick(focused(), key.toLatin1());
    }
    void press(Qt::Key key) { QTest::keyClick(focused(), key); }
    // The keys typed into the row's Input Val cell, then Enter.
    void enterIn(int row, const QString& keys) {
        goTo(row);
        type(keys);
        press(Qt::Key_Return);
    }
    // The keys typed into the row's Input Val cell, then Enter: the one
    // message they bring, or "(n messages)".
    std::string messageOf(int row, const QString& keys) {
        h.messages.shown.clear();
        enterIn(row, keys);
        const std::size_t shown = h.messages.shown.size();
        if (shown != 1) return "(" + std::to_string(shown) + " messages)";
        return h.messages.shown[0].text;
    }
    // The values of the two numeric rows.
    std::vector<QString> numericValues() { return {cell(1, 4), cell(2, 4)}; }
    // Calc's messages.
    std::vector<std::string> calcMessages() {
        h.messages.shown.clear();
        calc().cmdCalc_Click();
        std::vector<std::string> texts;
        for (const auto& shown : h.messages.shown) texts.push_back(shown.text);
        return texts;
    }
    int calcs() { return int(engine.callsNamed({"calc"}).size()); }
    // The calculation the report tests print: one error, one warning, one input typed.
    void calculateForReport() {
        engine.calc_status = -26;
        engine.errors = {"FIRST ERROR"};
        engine.warnings = {{2, "WEIGHT ABOVE LIMIT", 1250, 4, 1200}};
        goTo(1);
        type("-12.5");
        press(Qt::Key_Return);
        calc().cmdCalc_Click();
    }

    ScriptedEngine engine;
    Harness<ScriptedEngine> h;
};

TEST_F(SinglePointTest, LoadingFillsTheGridsAndCalculatesWithTheDefaults) {
    EXPECT_EQ(grid()->rows(), 5);
    EXPECT_EQ(cell(1, 0), "121");
    EXPECT_EQ(cell(1, 1), QString(" TEMPERATURE") + QString(29, ' '));
    EXPECT_EQ(cell(1, 2), "-60");
    EXPECT_EQ(cell(1, 4), "15");
    EXPECT_EQ(cell(1, 5), "C");
    EXPECT_EQ(cell(3, 4), "FLAPS UP");
    EXPECT_EQ(cell(3, 6), "1");
    EXPECT_EQ(cell(4, 4), "LEVEL");
    EXPECT_EQ(cell(4, 6), "0");
    EXPECT_EQ(grid()->backColour(1, 4), kWindowBackground);
    EXPECT_EQ(grid()->backColour(1, 3), kInactiveCaptionText);
    EXPECT_EQ(grid()->heightTwips(), 1500);
    EXPECT_EQ(calc().fgOutputs->text(1, 2), "59.0");
    EXPECT_EQ(calc().fgOutputs->text(2, 2), "N/C");
    EXPECT_EQ(calc().fgOutputs->text(3, 2), "FLAPS UP");
    EXPECT_EQ(calc().fgOutputs->text(3, 4), "1");
    EXPECT_EQ(calcs(), 1);
    EXPECT_THAT(engine.callsNamed({"set_input"}),
                ElementsAre("set_input(121,15)", "set_input(103,2)", "set_input(102,1)",
                            "set_input(104,0)"));
}

TEST_F(SinglePointTest, SpaceOnTheGridCalculates) {
    goTo(1);
    press(Qt::Key_Space);
    EXPECT_EQ(calcs(), 2);
    EXPECT_TRUE(calc().txtInputs->isHidden());
}

TEST_F(SinglePointTest, ADigitOpensTheEditorWithItAndALetterOpensItEmpty) {
    goTo(1);
    type("7");
    EXPECT_FALSE(calc().txtInputs->isHidden());
    EXPECT_EQ(calc().txtInputs->text(), "7");
    EXPECT_EQ(calc().txtInputs->cursorPosition(), 1);
    EXPECT_EQ(grid()->backColour(1, 4), kWindowText);
    EXPECT_EQ(grid()->foreColour(1, 4), kWindowBackground);
    press(Qt::Key_Escape);
    goTo(1);
    type("a");
    EXPECT_FALSE(calc().txtInputs->isHidden());
    EXPECT_EQ(calc().txtInputs->text(), "");
}

// No key is dropped to make another number of the text: a second point or
// minus stays, and the commit reads the text whole and refuses it, the cell
// keeping its value and its row current.
TEST_F(SinglePointTest, TheEditorKeepsEveryKeyAndTheCommitRefusesATextThatIsNoNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.2.3", "\"1.2.3\" is no number here: a point cannot follow the decimal point."},
        {"12-x-", "\"12-x-\" is no number: nothing but blanks and C may follow 12."}};
    for (const auto& [typed, reason] : cases) {
        EXPECT_EQ(messageOf(1, typed), reason);
        EXPECT_EQ(cell(1, 4), "15") << typed;
        EXPECT_EQ(grid()->row(), 1) << typed;
        EXPECT_TRUE(calc().txtInputs->isHidden());
        EXPECT_EQ(grid()->backColour(1, 4), kWindowBackground);
        EXPECT_EQ(grid()->foreColour(1, 4), kWindowText);
    }
}

TEST_F(SinglePointTest, ACommittedChangeGreysTheOutputsAndStopsPrintingUntilCalc) {
    goTo(1);
    type("20");
    press(Qt::Key_Return);
    EXPECT_EQ(calc().fgOutputs->gridForeColour(), kGreyText);
    EXPECT_FALSE(h.window->mnuPrint->isEnabled());
    EXPECT_FALSE(h.window->toolbarButton("Print")->isEnabled());
    calc().cmdCalc_Click();
    EXPECT_EQ(calc().fgOutputs->gridForeColour(), kWindowText);
    EXPECT_TRUE(h.window->mnuPrint->isEnabled());
    EXPECT_EQ(engine.inputs_set[121], 20);
}

TEST_F(SinglePointTest, EscDiscardsTheTypedText) {
    goTo(1);
    type("55");
    press(Qt::Key_Escape);
    EXPECT_EQ(cell(1, 4), "15");
    EXPECT_TRUE(calc().txtInputs->isHidden());
    EXPECT_EQ(grid()->backColour(1, 4), kWindowBackground);
    EXPECT_EQ(calc().fgOutputs->gridForeColour(), kWindowText);
}

TEST_F(SinglePointTest, TabLeavesTheEditorAndCommitsIt) {
    goTo(1);
    type("30");
    press(Qt::Key_Tab);
    EXPECT_EQ(cell(1, 4), "30");
    EXPECT_TRUE(calc().txtInputs->isHidden());
}

TEST_F(SinglePointTest, DoubleClickOpensTheEditorWithTheCellSelected) {
    goTo(2);
    emit grid()->dblClicked();
    EXPECT_EQ(calc().txtInputs->text(), "2");
    EXPECT_EQ(calc().txtInputs->selectedText(), "2");
}

TEST_F(SinglePointTest, LimitQuestionsAnsweredNoKeepTheOldValueAndYesTakesTheNew) {
    h.messages.answers = {MessageAnswer::No};
    goTo(1);
    type("-70");
    press(Qt::Key_Return);
    EXPECT_EQ(cell(1, 4), "15");
    EXPECT_EQ(h.messages.shown.back().text, "Input value less than Minimum Value...Continue?");
    EXPECT_EQ(h.messages.shown.back().caption, "Caution");
    EXPECT_EQ(h.messages.shown.back().buttons, MessageButtons::YesNo);
    EXPECT_EQ(calc().fgOutputs->gridForeColour(), kWindowText);
    EXPECT_EQ(h.messages.beeps, 1);

    h.messages.answers = {MessageAnswer::Yes};
    goTo(1);
    type("99");
    press(Qt::Key_Return);
    EXPECT_EQ(h.messages.shown.back().text, "Input value greater than Maximum Value...Continue?");
    EXPECT_EQ(cell(1, 4), "99");
    EXPECT_EQ(calc().fgOutputs->gridForeColour(), kGreyText);
}

TEST_F(SinglePointTest, IntegerInputsRoundHalvesToEvenAndSaturateAtTheSixteenBitEnds) {
    const std::pair<const char*, const char*> cases[] = {
        {"2.5", "2"}, {"3.5", "4"}, {"2.6", "3"}, {"99999", "32767"}, {"-99999", "-32768"}};
    for (auto [typed, stored] : cases) {
        goTo(2);
        type(typed);
        press(Qt::Key_Return);
        EXPECT_EQ(cell(2, 4), stored) << typed;
    }
}

TEST_F(SinglePointTest, ALimitQuestionIsAskedOnceEvenWhenTheEditorLosesTheFocusToIt) {
    h.messages.while_shown = [this] {
        if (calc().txtInputs->onLostFocus) calc().txtInputs->onLostFocus();
    };
    h.messages.answers = {MessageAnswer::Yes};
    goTo(1);
    type("-70");
    press(Qt::Key_Return);
    h.messages.while_shown = nullptr;
    EXPECT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(cell(1, 4), "-70");
}

TEST_F(SinglePointTest, TheItemListWritesTheLabelAndTheItemsIdOrValue) {
    goTo(3);
    emit grid()->dblClicked();
    auto* list = calc().comInputs;
    ASSERT_FALSE(list->isHidden());
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
    EXPECT_EQ(entries, (QStringList{"FLAPS UP", "FLAPS DOWN", "INVALID INPUT"}));
    EXPECT_EQ(list->currentItem()->text(), "FLAPS UP");
    EXPECT_EQ(list->item(2)->data(Qt::UserRole).toInt(), 3);
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(cell(3, 4), "FLAPS DOWN");
    EXPECT_EQ(cell(3, 6), "2");
    EXPECT_EQ(calc().fgOutputs->gridForeColour(), kGreyText);

    goTo(3);
    emit grid()->dblClicked();
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Escape);  // Esc commits the entry chosen, too
    EXPECT_EQ(cell(3, 4), "INVALID INPUT");
    EXPECT_EQ(cell(3, 6), "-29");

    goTo(4);
    emit grid()->dblClicked();
    list->setCurrentRow(2);
    emit list->itemDoubleClicked(list->item(2));
    calc().comInputs->onDblClick();
    EXPECT_EQ(cell(4, 4), "2% UPHILL");
    EXPECT_EQ(cell(4, 6), "2");
}

// The list opened for the flap row, with the keyboard focus kept in another
// window: where no window manager hands the focus over, the list never gets
// it, and the keys reach the calculation window elsewhere.
class ItemListWithoutFocusTest : public SinglePointTest {
  protected:
    ItemListWithoutFocusTest() {
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        elsewhere.setFocus();
        QApplication::processEvents();
    }
    ~ItemListWithoutFocusTest() override { elsewhere.close(); }

    // Where the value cell of a row is, in the grid's viewport.
    QPoint valueCell(int row) { return grid()->cellRect(row, 4).center() - grid()->viewport()->pos(); }
    void doubleClick(int row) { QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, valueCell(row)); }
    void click(int row) { QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, valueCell(row)); }
    // Rows 1 (TEMPERATURE) and 3 (FLAP SETTING): the value and the hidden value.
    std::vector<QString> rowsOneAndThree() { return {cell(1, 4), cell(1, 6), cell(3, 4), cell(3, 6)}; }

    QLineEdit elsewhere;
};

TEST_F(ItemListWithoutFocusTest, TheListTakesTheKeysAndItsChoiceLandsInItsOwnRowOnly) {
    ItemListEditor* list = calc().comInputs;
    doubleClick(3);
    ASSERT_FALSE(list->isHidden());
    ASSERT_EQ(list->currentItem()->text(), "FLAPS UP");
    EXPECT_EQ(QApplication::focusWidget(), &elsewhere);

    // The arrow key arrives at the grid; the list, shown over it, takes it.
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(list->currentItem()->text(), "FLAPS DOWN");
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), &elsewhere);

    // A click on the temperature's value closes the list, its choice in the
    // flap row; then 20 and Enter are typed there.
    click(1);
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(rowsOneAndThree(), (std::vector<QString>{"15", "", "FLAPS DOWN", "2"}));
    QApplication::setActiveWindow(h.window.get());
    QApplication::processEvents();
    ASSERT_EQ(grid()->row(), 1);
    type("20");
    press(Qt::Key_Return);
    EXPECT_EQ(rowsOneAndThree(), (std::vector<QString>{"20", "", "FLAPS DOWN", "2"}));
    EXPECT_TRUE(list->isHidden());

    engine.calls.clear();
    calc().cmdCalc_Click();
    EXPECT_THAT(engine.callsNamed({"set_input"}),
                ElementsAre("set_input(121,20)", "set_input(103,2)", "set_input(102,2)",
                            "set_input(104,0)"));
}

TEST_F(ItemListWithoutFocusTest, EnterAndEscInTheWindowCommitTheListsChoice) {
    ItemListEditor* list = calc().comInputs;
    doubleClick(3);
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(rowsOneAndThree(), (std::vector<QString>{"15", "", "FLAPS DOWN", "2"}));

    doubleClick(3);
    QTest::keyClick(grid(), Qt::Key_Up);
    QTest::keyClick(calc().fgOutputs, Qt::Key_Escape);
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(rowsOneAndThree(), (std::vector<QString>{"15", "", "FLAPS UP", "1"}));
    EXPECT_EQ(calc().fgOutputs->gridForeColour(), kGreyText);
}

TEST_F(ItemListWithoutFocusTest, AChoiceGoesToTheRowItsListWasOpenedForWhereverTheGridMoved) {
    ItemListEditor* list = calc().comInputs;
    doubleClick(3);
    ASSERT_FALSE(list->isHidden());
    // The grid's current row moves without a click (the window's own code).
    grid()->setCurrentCell(0, 4);
    ASSERT_EQ(grid()->row(), 1);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(rowsOneAndThree(), (std::vector<QString>{"15", "", "FLAPS DOWN", "2"}));
    EXPECT_EQ(grid()->backColour(3, 4), kWindowBackground);
    EXPECT_EQ(grid()->foreColour(3, 4), kWindowText);
}

TEST_F(ItemListWithoutFocusTest, OpeningAnEditorCommitsTheOtherOneToItsOwnRowFirst) {
    ItemListEditor* list = calc().comInputs;
    // The list open on the flap row, then the text editor opened on the
    // temperature row: the list's choice goes to the flap row and it closes.
    doubleClick(3);
    QTest::keyClick(grid(), Qt::Key_Down);
    grid()->setCurrentCell(0, 4);
    emit grid()->dblClicked();
    EXPECT_TRUE(list->isHidden());
    EXPECT_FALSE(calc().txtInputs->isHidden());
    EXPECT_EQ(rowsOneAndThree(), (std::vector<QString>{"15", "", "FLAPS DOWN", "2"}));
    EXPECT_EQ(grid()->backColour(3, 4), kWindowBackground);
    EXPECT_EQ(grid()->backColour(1, 4), kWindowText);

    // The text editor open with 25 on the temperature row, then the list
    // opened on the flap row: the 25 is committed to the temperature row.
    calc().txtInputs->setText("25");
    grid()->setCurrentCell(2, 4);
    emit grid()->dblClicked();
    EXPECT_TRUE(calc().txtInputs->isHidden());
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(rowsOneAndThree(), (std::vector<QString>{"25", "", "FLAPS DOWN", "2"}));
    EXPECT_EQ(grid()->backColour(1, 4), kWindowBackground);
    EXPECT_EQ(list->currentItem()->text(), "FLAPS DOWN");
}

// The German keypad's decimal key types a comma: where the user's decimal
// separator is one, it is the point, and numbers are shown with it;
// elsewhere "2,5" is never 25 but no number, refused where it is typed,
// while commas that group thousands stand.
TEST_F(SinglePointTest, ACommaIsTheDecimalPointOnlyWhereTheLocaleSaysSoAndNeverDropped) {
    {
        const ScopedNumericLocale comma;
        if (!comma.Had()) GTEST_SKIP() << "no locale with a decimal comma can be had";
        goTo(1);
        type("1,2.3");  // two decimal points: kept, for the commit to refuse
        EXPECT_EQ(calc().txtInputs->text(), "1,2.3");
        press(Qt::Key_Escape);
        goTo(1);
        type(",5");  // the comma opens the editor as the point does
        press(Qt::Key_Return);
        EXPECT_EQ(cell(1, 4), "0,5");
        goTo(1);
        type("2,5");
        press(Qt::Key_Return);
        EXPECT_EQ(cell(1, 4), "2,5");
        h.messages.shown.clear();
        calc().cmdCalc_Click();
        EXPECT_TRUE(h.messages.shown.empty());
        EXPECT_EQ(engine.inputs_set[121], 2.5);
    }
    const ScopedNumericLocale point("en_US.UTF-8");
    if (!point.Had()) GTEST_SKIP() << "en_US.UTF-8 cannot be had";
    enterIn(1, "2.5");
    EXPECT_EQ(messageOf(1, "2,5"),
              "\"2,5\" is no number here: a comma groups digits by threes, and the decimal "
              "separator is a point.");
    EXPECT_EQ(cell(1, 4), "2.5");
    EXPECT_EQ(h.messages.shown[0].caption, "Error");

    h.messages.answers = {MessageAnswer::Yes};
    goTo(1);
    type("1,000");
    press(Qt::Key_Return);
    EXPECT_EQ(h.messages.shown.back().text, "Input value greater than Maximum Value...Continue?");
    EXPECT_EQ(cell(1, 4), "1000");
}

// Where the locale groups thousands with a point, "2.500" is two thousand
// five hundred to the user: refused with the reason when the cell is
// committed, the cell keeping its value and no limit asked about, never
// 2.5; "2.5" and "2.50" stand, and a number shown with three decimals reads
// back as itself. Elsewhere "2.500" is 2.5.
TEST_F(SinglePointTest, APointBeforeThreeDigitsIsRefusedWhereItGroupsThousandsAndADecimalElsewhere) {
    {
        const ScopedNumericLocale german("de_DE.UTF-8");
        if (!german.Had()) GTEST_SKIP() << "de_DE.UTF-8 cannot be had";
        h.messages.shown.clear();
        enterIn(1, "2.500");
        EXPECT_EQ(cell(1, 4), "15");
        ASSERT_EQ(h.messages.shown.size(), 1u);
        EXPECT_EQ(h.messages.shown[0].text,
                  "\"2.500\" is no number here: a point before three digits groups thousands. "
                  "Type 2500 without the point, or 2,500 with the decimal comma.");
        EXPECT_EQ(h.messages.shown[0].caption, "Error");
        EXPECT_EQ(h.messages.shown[0].icon, MessageIcon::Critical);
        EXPECT_TRUE(calc().txtInputs->isHidden());
        EXPECT_EQ(calc().fgOutputs->gridForeColour(), kWindowText);
        for (const auto& [typed, sent] : {std::pair{"2.5", 2.5}, std::pair{"2.50", 2.5},
                                          std::pair{"1,125", 1.125}}) {
            enterIn(1, typed);
            EXPECT_THAT(calcMessages(), ::testing::IsEmpty()) << typed;
            EXPECT_EQ(engine.inputs_set[121], sent) << typed;
        }
        EXPECT_EQ(cell(1, 4), "1,125");
        goTo(1);
        press(Qt::Key_Backspace);  // opens the editor on the cell's text
        EXPECT_EQ(calc().txtInputs->text(), "1,125");
        press(Qt::Key_Return);
        EXPECT_EQ(cell(1, 4), "1,125");
        EXPECT_THAT(calcMessages(), ::testing::IsEmpty());
        EXPECT_EQ(engine.inputs_set[121], 1.125);
    }
    const ScopedNumericLocale point("en_US.UTF-8");
    if (!point.Had()) GTEST_SKIP() << "en_US.UTF-8 cannot be had";
    enterIn(1, "2.500");
    EXPECT_EQ(cell(1, 4), "2.5");
    EXPECT_THAT(calcMessages(), ::testing::IsEmpty());
    EXPECT_EQ(engine.inputs_set[121], 2.5);
}

// A German grouped number is one number: its comma is never dropped for
// the point before it. Read whole, or refused where it is typed when its
// points group nothing; never another number.
TEST_F(SinglePointTest, AGermanGroupedNumberIsReadWholeOrRefusedWhereItIsTyped) {
    {
        const ScopedNumericLocale german("de_DE.UTF-8");
        if (!german.Had()) GTEST_SKIP() << "de_DE.UTF-8 cannot be had";
        for (const auto& [typed, shown, sent] :
             {std::tuple{"1.000,5", "1000,5", 1000.5}, std::tuple{"12.000,5", "12000,5", 12000.5},
              std::tuple{"-1.234.567,25", "-1234567,25", -1234567.25}}) {
            goTo(1);  // the limit questions are answered Yes
            type(typed);
            EXPECT_EQ(calc().txtInputs->text(), typed);
            press(Qt::Key_Return);
            EXPECT_EQ(cell(1, 4), shown) << typed;
            EXPECT_THAT(calcMessages(), ::testing::IsEmpty()) << typed;
            EXPECT_EQ(engine.inputs_set[121], sent) << typed;
        }
        for (const char* typed : {"1.00,5", "1.000.5", "1.0000,5", "0.500,5"}) {
            h.messages.shown.clear();
            goTo(1);
            type(typed);
            press(Qt::Key_Return);
            EXPECT_EQ(cell(1, 4), "-1234567,25") << typed;
            ASSERT_EQ(h.messages.shown.size(), 1u) << typed;
            EXPECT_EQ(h.messages.shown[0].text,
                      "\"" + std::string(typed) +
                          "\" is no number here: a point groups digits by threes, and the "
                          "decimal separator is a comma.");
        }
    }
    const ScopedNumericLocale point("en_US.UTF-8");
    if (!point.Had()) GTEST_SKIP() << "en_US.UTF-8 cannot be had";
    enterIn(1, "7");
    h.messages.shown.clear();
    goTo(1);
    type("1.000,5");
    EXPECT_EQ(calc().txtInputs->text(), "1.000,5");
    press(Qt::Key_Return);
    EXPECT_EQ(cell(1, 4), "7");  // never 1.0005
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text,
              "\"1.000,5\" is no number here: a comma cannot follow the decimal point.");
}

// An American-written number under German: its point after the decimal
// comma is no key to drop but a text to refuse, with the reason, where it
// is committed; the row stays current, so the corrected value typed next
// goes into it, and an accepted one moves on.
TEST_F(SinglePointTest, AnAmericanNumberUnderGermanIsRefusedAndTheValueTypedNextGoesIntoItsRow) {
    const ScopedNumericLocale german("de_DE.UTF-8");
    if (!german.Had()) GTEST_SKIP() << "de_DE.UTF-8 cannot be had";
    EXPECT_EQ(messageOf(1, "1,000.5"),
              "\"1,000.5\" is no number here: a point cannot follow the decimal comma.");
    EXPECT_EQ(grid()->row(), 1);
    type("10,5\r");  // where the grid stands
    EXPECT_EQ(numericValues(), (std::vector<QString>{"10,5", "2"}));
    EXPECT_EQ(grid()->row(), 2);
    EXPECT_THAT(calcMessages(), ::testing::IsEmpty());
    EXPECT_EQ(engine.inputs_set[121], 10.5);
}

// A declined limit question keeps the old value and the row; so does a
// refusal left by Up, as by Enter.
TEST_F(SinglePointTest, ADeclinedLimitQuestionLeavesItsRowCurrentForTheValueTypedNext) {
    h.messages.answers = {MessageAnswer::No};
    EXPECT_EQ(messageOf(1, "99"), "Input value greater than Maximum Value...Continue?");
    EXPECT_EQ(grid()->row(), 1);
    type("20\r");  // where the grid stands
    EXPECT_EQ(numericValues(), (std::vector<QString>{"20", "2"}));
    EXPECT_EQ(grid()->row(), 2);

    type("2,5");  // no number where the point is the separator
    press(Qt::Key_Up);
    EXPECT_EQ(cell(2, 4), "2");
    EXPECT_EQ(grid()->row(), 2);
    type("3");
    press(Qt::Key_Up);
    EXPECT_EQ(cell(2, 4), "3");
    EXPECT_EQ(grid()->row(), 1);
}

// An emptied cell is no number: refused as any other, the cell keeping its
// value for Calc.
TEST_F(SinglePointTest, AnEmptiedCellIsRefusedAndKeepsItsValue) {
    h.messages.shown.clear();
    goTo(1);
    press(Qt::Key_Backspace);  // opens the editor on the cell's text, selected
    press(Qt::Key_Backspace);
    EXPECT_EQ(calc().txtInputs->text(), "");
    press(Qt::Key_Return);
    EXPECT_EQ(cell(1, 4), "15");
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text, "No number was typed.");
    EXPECT_EQ(grid()->row(), 1);
    EXPECT_THAT(calcMessages(), ::testing::IsEmpty());
    EXPECT_EQ(engine.inputs_set[121], 15);
}

// A cell's text is one number with at most the input's own unit after it,
// in any case: a word naming another unit is refused, never dropped.
TEST_F(SinglePointTest, AValueInAnotherUnitIsRefusedAndTheInputsOwnUnitStands) {
    engine.models[1].modes[1].inputs[0].units = "FT";
    h.window->modeMenus().singleParent(5)->actions().at(1)->trigger();
    QApplication::processEvents();
    ASSERT_EQ(cell(1, 5), "FT");
    EXPECT_EQ(messageOf(1, "760 m"),
              "\"760 m\" is not in FT: type the number alone, or followed by FT.");
    EXPECT_EQ(cell(1, 4), "15");
    EXPECT_EQ(messageOf(1, "25 ft"), "(0 messages)");
    EXPECT_EQ(cell(1, 4), "25");
}

// A pasted number grouped by a blank (a plain one, or the narrow no-break
// space French writes) is read as the user's locale groups: refused with the
// reason where the locale groups with a point, one number where it groups
// with a blank; never the 1 before the blank.
TEST_F(SinglePointTest, APastedNumberGroupedByABlankIsReadAsTheLocaleGroups) {
    auto paste = [this](const char* utf8) {
        h.messages.shown.clear();
        goTo(1);
        type("7");
        calc().txtInputs->selectAll();
        calc().txtInputs->insert(QString::fromUtf8(utf8));
        press(Qt::Key_Return);
    };
    {
        const ScopedNumericLocale german("de_DE.UTF-8");
        if (!german.Had()) GTEST_SKIP() << "de_DE.UTF-8 cannot be had";
        for (const char* pasted : {"1 000,5", "1\u202f000,5"}) {
            paste(pasted);
            EXPECT_EQ(cell(1, 4), "15") << pasted;
            ASSERT_EQ(h.messages.shown.size(), 1u) << pasted;
            EXPECT_EQ(h.messages.shown[0].text,
                      "\"1 000,5\" is no number here: your locale groups no digits with a blank.");
        }
    }
    const ScopedNumericLocale french("fr_FR.UTF-8");
    if (!french.Had()) GTEST_SKIP() << "fr_FR.UTF-8 cannot be had";
    h.messages.answers = {MessageAnswer::No};
    paste("1\u202f000,5");
    EXPECT_EQ(h.messages.shown.back().text, "Input value greater than Maximum Value...Continue?");
    paste("-1 000,5");  // the limit question answered Yes
    EXPECT_EQ(cell(1, 4), "-1000,5");
}

// Calc reads every numeric input's cell before it sends any: one that does
// not read as a number is named, and the engine is sent nothing.
TEST_F(SinglePointTest, CalcRefusesANumericCellThatIsNoNumberAndSendsNothing) {
    struct Case {
        int row;
        const char* text;
        const char* name;
        const char* reason = nullptr;  // why its marks make no number
    };
    const Case cases[] = {
        {1, "FLAPS DOWN", "TEMPERATURE"},
        {1, "", "TEMPERATURE"},
        {1, "12-", "TEMPERATURE"},
        {2, "1.2.3", "OPERATING ENGINES",
         "\"1.2.3\" is no number here: a point cannot follow the decimal point. "},
        {2, "2 ENGINES", "OPERATING ENGINES"}};
    for (const Case& c : cases) {
        const QString kept = cell(c.row, 4);
        grid()->setText(c.row, 4, c.text);
        const QString output = calc().fgOutputs->text(1, 2);
        engine.calls.clear();
        h.messages.shown.clear();
        calc().cmdCalc_Click();
        EXPECT_THAT(engine.callsNamed({"set_input", "calc"}), ::testing::IsEmpty()) << c.text;
        ASSERT_EQ(h.messages.shown.size(), 1u) << c.text;
        EXPECT_EQ(h.messages.shown[0].text,
                  std::string(c.name) + ": " +
                      (c.reason != nullptr ? std::string(c.reason) + "Nothing was calculated."
                                           : "\"" + std::string(c.text) +
                                                 "\" is not a number; nothing was calculated."));
        EXPECT_EQ(h.messages.shown[0].caption, "Talvera");
        EXPECT_EQ(h.messages.shown[0].icon, MessageIcon::Critical);
        EXPECT_EQ(calc().fgOutputs->text(1, 2), output) << c.text;
        grid()->setText(c.row, 4, kept);
    }

    // Blanks around a number are no reason to refuse it.
    grid()->setText(1, 4, " -0.5 ");
    engine.calls.clear();
    h.messages.shown.clear();
    calc().cmdCalc_Click();
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_EQ(calcs(), 1);
    EXPECT_EQ(engine.inputs_set[121], -0.5);
}

// The editor takes no "e", but a paste brings one: a number beyond the
// range of a double is no number, so it asks no limit question, is never
// stored as 0 and is refused where it is typed, as words are, the cell
// keeping its value. One that rounds to 0 is 0.
TEST_F(SinglePointTest, APastedNumberBeyondTheDoubleRangeIsRefusedWhereTypedNeverTakenAsZero) {
    struct Case {
        int row;
        const char* pasted;
        const char* quoted;
    };
    const Case cases[] = {{1, "1e400", "1e400"}, {1, "-1e400", "-1e400"}, {2, " 1E309", "1E309"}};
    for (const Case& c : cases) {
        const QString kept = cell(c.row, 4);
        goTo(c.row);
        type("7");
        calc().txtInputs->selectAll();
        calc().txtInputs->insert(c.pasted);
        h.messages.shown.clear();
        press(Qt::Key_Return);
        ASSERT_EQ(h.messages.shown.size(), 1u) << c.pasted;
        EXPECT_EQ(h.messages.shown[0].text,
                  "\"" + std::string(c.quoted) +
                      "\" is beyond the largest number the program can hold.");
        EXPECT_EQ(h.messages.shown[0].caption, "Error");
        EXPECT_EQ(cell(c.row, 4), kept) << c.pasted;
        EXPECT_EQ(calc().fgOutputs->gridForeColour(), kWindowText);
    }

    goTo(1);
    type("7");
    calc().txtInputs->selectAll();
    calc().txtInputs->insert("-1e-400");
    press(Qt::Key_Return);
    EXPECT_EQ(cell(1, 4), "0");
    calc().cmdCalc_Click();
    EXPECT_EQ(engine.inputs_set[121], 0);
}

TEST_F(SinglePointTest, ErrorsAndWarningsFillTheirTabs) {
    engine.calc_status = -26;
    engine.errors = {"FIRST ERROR", "SECOND ERROR"};
    engine.warnings = {{2, "WEIGHT ABOVE LIMIT\r\nSECOND LINE", 1250, 4, 1200},
                       {3, "SPEED", 0.5, 7, -0.25}};
    calc().cmdCalc_Click();
    QStringList errors, warnings;
    for (int i = 0; i < calc().lstCalcErrors->count(); ++i)
        errors << calc().lstCalcErrors->item(i)->text();
    for (int i = 0; i < calc().lstCalcWarnings->count(); ++i)
        warnings << calc().lstCalcWarnings->item(i)->text();
    EXPECT_EQ(errors, (QStringList{"Calc Error -26", "FIRST ERROR", "SECOND ERROR"}));
    EXPECT_EQ(warnings, (QStringList{"WEIGHT ABOVE LIMIT", "     Output 1250 > Threshold 1200",
                                     "SPEED", "     Input .5Output -.25 Operand 1 = N/C"}));
    EXPECT_TRUE(calc().sstSingTest->isTabEnabled(1));
    EXPECT_TRUE(calc().sstSingTest->isTabEnabled(2));
    EXPECT_EQ(calc().sstSingTest->currentIndex(), 0);

    engine.calc_status = 0;
    engine.errors.clear();
    h.front_end.state.ModelFile.Version = 3.9;  // warnings are not read before version 4
    calc().cmdCalc_Click();
    EXPECT_EQ(calc().lstCalcErrors->count(), 0);
    EXPECT_FALSE(calc().sstSingTest->isTabEnabled(1));
    EXPECT_FALSE(calc().sstSingTest->isTabEnabled(2));
    EXPECT_EQ(calc().lstCalcWarnings->count(), 0);
}

TEST_F(SinglePointTest, ToggleDecimalsShowsTheOutputsAgainWithTheNewRule) {
    engine.output(221)->value = 123.456;
    calc().cmdCalc_Click();
    EXPECT_EQ(calc().fgOutputs->text(1, 2), "123.456");
    calc().cmdDec_Click();
    EXPECT_TRUE(h.window->mnuLimitDec->isChecked());
    EXPECT_EQ(calc().fgOutputs->text(1, 2), "123.5");
    EXPECT_EQ(calc().fgOutputs->text(2, 2), "N/C");
}

// The report of the scripted utility mode, laid out by hand.
std::string ExpectedReport() {
    const std::string dashes(80, '-');
    const std::string columns = std::string(35, '-') + "\t" + std::string(30, '-');
    const std::vector<std::string> lines = {
        "alpha TEMPERATURE CONVERSION UTILITY     12/9/26 02:05 pm",
        dashes,
        "Model Version: 4.0700 Date: Tue Mar 04 09:30:00 2025",
        " Data Version: 4.0000 Date: Mon Mar 03 08:00:00 2025",
        dashes,
        "",
        "",
        "INPUT NAME\t\t\t\t\tINPUT VALUE",
        columns,
        " 121  TEMPERATURE                  \t     -12.5      C",
        " 103  OPERATING ENGINES            \t       2.0      ",
        " 102  FLAP SETTING                 \t       FLAPS UP",
        " 104  RUNWAY SLOPE                 \t          LEVEL",
        "",
        "OUTPUT NAME\t\t\t\t\tCALC VALUE",
        columns,
        " 221  TEMPERATURE F                \t      59.0      F",
        " 222  NOT COMPUTED                 \t       N/C      FT",
        " 223  FLAPS                        \tFLAPS UP",
        "",
        "ERRORS",
        dashes,
        "Calc Error -26",
        "FIRST ERROR",
        "",
        "WARNINGS",
        dashes,
        "WEIGHT ABOVE LIMIT",
        "     Output 1250 > Threshold 1200",
    };
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

TEST_F(SinglePointTest, TheReportIsLaidOutCharacterForCharacter) {
    calculateForReport();
    EXPECT_EQ(calc().SingleReportText(), ExpectedReport());
}

// The text pdftotext reads from a PDF file, blanks run together.
QString PdfText(const std::filesystem::path& pdf) {
    QProcess reader;
    reader.start(QStringLiteral(TALVERA_PDFTOTEXT),
                 {"-layout", QString::fromStdString(pdf.string()), "-"});
    EXPECT_TRUE(reader.waitForFinished(20000));
    return QString::fromLatin1(reader.readAllStandardOutput()).simplified();
}

// The document title pdfinfo reads from a PDF file.
QString PdfTitle(const std::filesystem::path& pdf) {
    QProcess reader;
    reader.start(QStringLiteral(TALVERA_PDFINFO), {QString::fromStdString(pdf.string())});
    EXPECT_TRUE(reader.waitForFinished(20000));
    for (const QString& line : QString::fromLatin1(reader.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Title:")) return line.mid(6).trimmed();
    return {};
}

// Every line of report that holds more than blanks appears in the printed text.
void ExpectPrintedReport(const QString& printed, const std::string& report) {
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const QString expected = QString::fromLatin1(ExpandTabs(line)).simplified();
        if (!expected.isEmpty()) {
            EXPECT_TRUE(printed.contains(expected)) << line;
        }
    }
}

TEST_F(SinglePointTest, TheReportPrintsToAPdfThatHoldsItsText) {
    calculateForReport();
    const auto pdf = h.folder.path() / "report.pdf";
    calc().reportPdfPath = pdf.string();
    calc().PrintSingle();
    ASSERT_TRUE(std::filesystem::exists(pdf)) << (h.messages.shown.empty() ? "" : h.messages.shown.back().text);
    // The text holder keeps the report with its line ends as plain line feeds.
    EXPECT_EQ(calc().rtSingle->toPlainText(),
              QString::fromStdString(ExpectedReport()).replace("\r\n", "\n"));
    ExpectPrintedReport(PdfText(pdf), ExpectedReport());
}

// Numbers in the grids, the warnings and the printed report are written as
// the user's locale writes them: with a decimal comma under German, which
// reads back as the number shown; with a point under English.
TEST_F(SinglePointTest, NumbersAreShownAndPrintedAsTheUsersLocaleWritesThem) {
    // Printing loaded once before a compiled locale's folder is on LOCPATH:
    // a library the printer support loads asks the C library for a locale
    // as it loads, which keeps the path it read then for good.
    calc().reportPdfPath = (h.folder.path() / "first.pdf").string();
    calc().PrintSingle();
    engine.output(221)->value = 1.0135;
    engine.warnings = {{3, "SPEED", 0.5, 4, -0.25}};
    calc().cmdDec_Click();  // Limit Decimals on
    ASSERT_TRUE(h.window->mnuLimitDec->isChecked());
    struct Seen {
        QString input, output, warning;
        std::string report;
        QString printed;
    };
    auto shownIn = [this](const char* locale, const char* name, const char* typed) {
        const ScopedNumericLocale numbers(locale);
        if (!numbers.Had()) return std::optional<Seen>();
        enterIn(1, typed);
        calc().cmdCalc_Click();
        Seen seen{cell(1, 4), calc().fgOutputs->text(1, 2), calc().lstCalcWarnings->item(1)->text(),
                  calc().SingleReportText(), {}};
        const auto pdf = h.folder.path() / (std::string(name) + ".pdf");
        calc().reportPdfPath = pdf.string();
        calc().PrintSingle();
        seen.printed = PdfText(pdf);
        return std::optional<Seen>(seen);
    };
    const std::optional<Seen> german = shownIn("de_DE.UTF-8", "de", "1,125");
    if (!german) GTEST_SKIP() << "de_DE.UTF-8 cannot be had";
    EXPECT_EQ(german->input, "1,125");
    EXPECT_EQ(german->output, "1,014");
    EXPECT_EQ(german->warning, "     Input ,5 > Output -,25");
    EXPECT_EQ(engine.inputs_set[121], 1.125);
    const auto has = [](const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    };
    EXPECT_TRUE(has(german->report, "\t       1,125    C\r\n")) << german->report;
    EXPECT_TRUE(has(german->report, "\t       1,014    F\r\n")) << german->report;
    EXPECT_TRUE(has(german->report, "Model Version: 4,0700 ")) << german->report;
    for (const char* printed : {"1,125 C", "1,014 F", "Model Version: 4,0700", ",5 > Output -,25"})
        EXPECT_TRUE(german->printed.contains(printed)) << printed << " in " << german->printed.toStdString();
    EXPECT_FALSE(german->printed.contains("1.125")) << german->printed.toStdString();

    const std::optional<Seen> english = shownIn("en_US.UTF-8", "en", "1.125");
    ASSERT_TRUE(english) << "made as de_DE.UTF-8 was";
    EXPECT_EQ(english->input, "1.125");
    EXPECT_EQ(english->output, "1.014");
    EXPECT_EQ(english->warning, "     Input .5 > Output -.25");
    EXPECT_EQ(engine.inputs_set[121], 1.125);
    EXPECT_TRUE(has(english->report, "\t       1.125    C\r\n")) << english->report;
    EXPECT_TRUE(has(english->report, "\t       1.014    F\r\n")) << english->report;
    for (const char* printed : {"1.125 C", "1.014 F", "Model Version: 4.0700", ".5 > Output -.25"})
        EXPECT_TRUE(english->printed.contains(printed)) << printed << " in " << english->printed.toStdString();
}

// A system without a printer, whose documents folder is the test's own.
class NoPrinterTest : public SinglePointTest {
  protected:
    NoPrinterTest()
        : documents(h.folder.path() / "documents"),
          documents_variable("XDG_DOCUMENTS_DIR", documents.c_str()),
          no_printer((h.folder.path() / "no-cups.sock").string()) {}

    // Prints the report and gives the file the message names.
    std::filesystem::path print() {
        const std::size_t before = h.messages.shown.size();
        calc().PrintSingle();
        EXPECT_EQ(h.messages.shown.size(), before + 1);
        const std::string prefix = "No printer is available: the report was written to ";
        const Message& told = h.messages.shown.back();
        EXPECT_EQ(told.caption, "Talvera");
        EXPECT_EQ(told.icon, MessageIcon::Information);
        EXPECT_EQ(told.text.rfind(prefix, 0), 0u) << told.text;
        return told.text.substr(std::min(prefix.size(), told.text.size()));
    }
    std::vector<std::string> filesInReportFolder() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(documents / "Talvera"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The name a report printed this many seconds from now would first take.
    static std::string nameAt(int seconds) {
        const std::time_t when = std::time(nullptr) + seconds;
        std::tm local{};
        localtime_r(&when, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        return std::string("TEMPERATURE CONVERSION ") + stamp;
    }

    std::filesystem::path documents;
    test_support::ScopedVariable documents_variable;
    test_support::NoPrinter no_printer;
};

TEST_F(NoPrinterTest, EachReportIsANewCompletePdfInTheDocumentsFolder) {
    ASSERT_FALSE(PrinterAvailable()) << "this test must not reach a real printer";
    calculateForReport();
    const std::string first_report = ExpectedReport();
    const std::filesystem::path first = print();
    EXPECT_EQ(first.parent_path(), documents / "Talvera");
    EXPECT_TRUE(QString::fromStdString(first.filename().string())
                    .contains(QRegularExpression("^TEMPERATURE CONVERSION \\d{8}-\\d{6}\\.pdf$")))
        << first;
    ExpectPrintedReport(PdfText(first), first_report);
    EXPECT_EQ(PdfTitle(first).toStdString(), first_report.substr(0, first_report.find('\r')));
    const std::string first_bytes = h.readFile(first);

    // A minute later the report's first line differs.
    h.clock.reading.local.tm_min = 6;
    const std::string second_report = calc().SingleReportText();
    ASSERT_NE(second_report, first_report);
    const std::filesystem::path second = print();
    EXPECT_NE(second, first);
    EXPECT_EQ(second.parent_path(), documents / "Talvera");
    ExpectPrintedReport(PdfText(second), second_report);
    EXPECT_TRUE(PdfText(second).contains("02:06 pm"));
    EXPECT_EQ(h.readFile(first), first_bytes);
    // Nothing else is left in the folder: no half-written file.
    std::vector<std::string> both{first.filename().string(), second.filename().string()};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(filesInReportFolder(), both);
}

TEST_F(NoPrinterTest, ATakenNameMovesOnToTheNextNumber) {
    ASSERT_FALSE(PrinterAvailable()) << "this test must not reach a real printer";
    // Whichever second the report is printed in, its first name is taken.
    std::filesystem::create_directories(documents / "Talvera");
    for (int second = -1; second <= 20; ++second)
        std::ofstream(documents / "Talvera" / (nameAt(second) + ".pdf")) << "taken " << second;
    const std::filesystem::path written = print();
    const std::string name = written.filename().string();
    ASSERT_GT(name.size(), 8u);
    EXPECT_EQ(name.substr(name.size() - 8), " (2).pdf");
    const std::string taken = name.substr(0, name.size() - 8) + ".pdf";
    EXPECT_EQ(h.readFile(documents / "Talvera" / taken).rfind("taken ", 0), 0u);
    ExpectPrintedReport(PdfText(written), calc().SingleReportText());
}

TEST_F(NoPrinterTest, AFolderThatCannotBeMadeIsReportedAndNothingIsWritten) {
    ASSERT_FALSE(PrinterAvailable()) << "this test must not reach a real printer";
    // A file stands where the documents folder would be.
    std::ofstream(documents) << "not a folder";
    calc().PrintSingle();
    ASSERT_FALSE(h.messages.shown.empty());
    EXPECT_EQ(h.messages.shown.back().icon, MessageIcon::Critical);
    EXPECT_EQ(h.messages.shown.back().caption, "Talvera");
    EXPECT_EQ(h.messages.shown.back().text.rfind("Talvera\r\nThe report could not be written: ", 0),
              0u);
    EXPECT_EQ(h.readFile(documents), "not a folder");
}

// A disk that fills while the report is written, at three points of it: the
// user is told it could not be written and why, and no file is left.
TEST_F(NoPrinterTest, AReportTheDiskCutsShortIsNeitherKeptNorCalledWritten) {
    ASSERT_FALSE(PrinterAvailable()) << "this test must not reach a real printer";
    calculateForReport();
    const std::string refusal = "Talvera\r\nThe report could not be written: The file " +
                                (documents / "Talvera").string() + "/TEMPERATURE CONVERSION ";
    for (const rlim_t limit : {rlim_t{0}, rlim_t{4096}, rlim_t{8192}}) {
        SCOPED_TRACE(limit);
        const std::size_t before = h.messages.shown.size();
        {
            const test_support::FileSizeLimit full(limit);
            calc().PrintSingle();
        }
        ASSERT_EQ(h.messages.shown.size(), before + 1);
        const Message& told = h.messages.shown.back();
        EXPECT_EQ(told.icon, MessageIcon::Critical);
        EXPECT_EQ(told.caption, "Talvera");
        EXPECT_EQ(told.text.rfind(refusal, 0), 0u) << told.text;
        EXPECT_NE(told.text.find(".pdf cannot be written: File too large"), std::string::npos)
            << told.text;
        EXPECT_TRUE(filesInReportFolder().empty());
    }
    // With room again the report is whole, to its end-of-file marker, and
    // longer than each cut above.
    const std::filesystem::path written = print();
    const std::string bytes = h.readFile(written);
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_NE(bytes.find("%%EOF", bytes.size() - 8), std::string::npos);
    EXPECT_GT(bytes.size(), 8192u);
    EXPECT_EQ(filesInReportFolder(), std::vector<std::string>{written.filename().string()});
}

// A documents folder whose name is no UTF-8 (Latin-1, as older systems
// wrote names): the report goes there under the folder's very bytes, and
// the message names it.
TEST_F(NoPrinterTest, AReportGoesIntoAFolderWhoseNameIsNotUtf8) {
    ASSERT_FALSE(PrinterAvailable()) << "this test must not reach a real printer";
    const std::filesystem::path latin = h.folder.path() / "Donn\xe9" "es";
    const test_support::ScopedVariable setting("XDG_DOCUMENTS_DIR", latin.c_str());
    calculateForReport();
    const std::filesystem::path written = print();
    EXPECT_EQ(written.parent_path(), latin / "Talvera");
    ASSERT_TRUE(std::filesystem::is_regular_file(written)) << written;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(latin / "Talvera"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{written.filename().string()});
    // The reader is given a name it can take.
    const std::filesystem::path copy = h.folder.path() / "copy.pdf";
    std::filesystem::copy_file(written, copy);
    ExpectPrintedReport(PdfText(copy), ExpectedReport());

    // A PDF file named so, as the tests' printer writes one.
    const std::filesystem::path named = latin / "r\xe9sum\xe9.pdf";
    calc().reportPdfPath = named.string();
    calc().PrintSingle();
    EXPECT_EQ(h.readFile(named).rfind("%PDF-", 0), 0u);
}

}  // namespace
}  // namespace talvera::testing
