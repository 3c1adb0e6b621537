// The calculator window driven as a user drives it: focus and selection,
// the checks when a box is left with their messages, the Enter chains, the
// direction flags, help on F1, and the calculations behind the buttons.
#include "calculator_window.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include "common/comma_locale.h"
#include "common/help_anchors.h"
#include "common/isa_reference.h"
#include "engine_fixture.h"
#include "engine_library.h"
#include "help_window.h"
#include "textconv/text_conversions.h"
#include "user_messages.h"

// Texts as text in a failure's message.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace sidecalc;
using test_support::NamesAnchor;

class RecordedMessages final : public UserMessages {
  public:
    void Show(const QString& text, MessageIcon icon) override { shown.emplace_back(text, icon); }
    std::vector<std::pair<QString, MessageIcon>> shown;
};

// Every box's text in the window, by the box's name.
using BoxTexts = std::map<QString, QString>;

class CalculatorWindowTest : public testing::Test {
  protected:
    explicit CalculatorWindowTest(EngineCalculators& engine = sidecalc_test::RealEngine(),
                                  QString help_folder = QStringLiteral(SIDECALC_HELP_FOLDER))
        : window_(engine, messages_, std::move(help_folder)) {
        window_.show();
        QApplication::setActiveWindow(&window_);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        Settle();
    }

    static void Settle() { QApplication::processEvents(); }

    QLineEdit* Box(const char* name) { return window_.findChild<QLineEdit*>(QLatin1String(name)); }
    QString Text(const char* name) { return Box(name)->text(); }
    QWidget* Focused() { return QApplication::focusWidget(); }
    QString FocusedName() { return Focused() ? Focused()->objectName() : QString(); }
    QTabWidget* Tabs() { return window_.findChild<QTabWidget*>(QStringLiteral("SSTab1")); }

    void ShowTab(int index) {
        QTabBar* bar = Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        Settle();
    }
    // Puts the focus in the box as a click would and types over its text.
    void Type(const char* name, const QString& text) {
        QLineEdit* box = Box(name);
        box->setFocus(Qt::MouseFocusReason);
        Settle();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    void Key(Qt::Key key) {
        QTest::keyClick(Focused(), key);
        Settle();
    }
    void Click(const char* button) {
        QTest::mouseClick(window_.findChild<QAbstractButton*>(QLatin1String(button)),
                          Qt::LeftButton);
        Settle();
    }
    std::vector<QString> MessageTexts() {
        std::vector<QString> texts;
        for (const auto& shown : messages_.shown) texts.push_back(shown.first);
        return texts;
    }

    BoxTexts AllTexts() {
        BoxTexts texts;
        for (QLineEdit* box : window_.findChildren<QLineEdit*>())
            if (!box->objectName().isEmpty()) texts[box->objectName()] = box->text();
        return texts;
    }

    RecordedMessages messages_;
    CalculatorWindow window_;
};

TEST_F(CalculatorWindowTest, StartsOnTheAirspeedTabWithTheFocusInItsFirstBox) {
    EXPECT_EQ(window_.windowTitle(), "Sidecalc");
    const char* expected[] = {"Airspeed", "Temp Conv",  "Temp At Alt", "Dens Ratio",
                              "Dens Alt", "Effect GWT", "Feet<-->NM"};
    ASSERT_EQ(Tabs()->count(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Tabs()->tabText(i), expected[i]);
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    EXPECT_EQ(FocusedName(), "txtAirspd");
    EXPECT_EQ(Text("DrAlt"), "0");
    EXPECT_EQ(Text("txtASalt"), "");
    EXPECT_TRUE(window_.findChild<QRadioButton*>(QStringLiteral("optTrue"))->isChecked());
    EXPECT_FALSE(window_.FromFahrenheit());
    EXPECT_FALSE(window_.FromFeet());
}

TEST_F(CalculatorWindowTest, BoxGainingTheFocusHasItsWholeTextSelected) {
    Type("txtAirspd", "250");
    Type("txtASalt", "10000");
    Box("txtAirspd")->setFocus(Qt::MouseFocusReason);
    Settle();
    EXPECT_EQ(Box("txtAirspd")->selectedText(), "250");
    EXPECT_EQ(Box("txtAirspd")->cursorPosition(), 3);
    Key(Qt::Key_Return);  // to txtASalt, by the Enter chain
    EXPECT_EQ(FocusedName(), "txtASalt");
    EXPECT_EQ(Box("txtASalt")->selectedText(), "10000");
}

TEST_F(CalculatorWindowTest, LeavingABoxWithWordsBringsTheMessageAndTheFocusBack) {
    Type("txtASalt", "12abc");
    Key(Qt::Key_Tab);
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"Input must be numeric"});
    EXPECT_EQ(messages_.shown.at(0).second, MessageIcon::None);
    EXPECT_EQ(FocusedName(), "txtASalt");
    EXPECT_EQ(Text("txtASalt"), "12abc");
    EXPECT_EQ(Box("txtASalt")->selectedText(), "12abc");
    EXPECT_EQ(Text("txtDtemp"), "");  // the box the Tab went to was not checked
}

// Where the locale groups thousands with a point, an altitude of "10.000"
// is ten thousand feet to the user: refused with the reason, never flown
// at 10 ft. Elsewhere it is 10.
TEST_F(CalculatorWindowTest, AThousandsPointIsRefusedWhereTheLocaleGroupsWithIt) {
    {
        const ScopedNumericLocale german("de_DE.UTF-8");
        if (!german.Had()) GTEST_SKIP() << "de_DE.UTF-8 cannot be had";
        Type("txtASalt", "10.000");
        Key(Qt::Key_Tab);
        EXPECT_EQ(MessageTexts(),
                  std::vector<QString>{"\"10.000\" is no number here: a point before three digits "
                                       "groups thousands. Type 10000 without the point, or 10,000 "
                                       "with the decimal comma."});
        EXPECT_EQ(FocusedName(), "txtASalt");
        EXPECT_EQ(Text("txtASalt"), "10.000");
        Type("txtASalt", "10000");  // until it holds a number, no other box is read
        Key(Qt::Key_Tab);
        messages_.shown.clear();
        ShowTab(1);
        Type("txtFah", "2.500");
        Key(Qt::Key_Return);
        EXPECT_EQ(Text("txtCels"), "");
        ASSERT_EQ(MessageTexts().size(), 1u);
        messages_.shown.clear();
        Type("txtFah", "34,025");  // a result with three decimals reads back as itself
        Key(Qt::Key_Return);
        EXPECT_EQ(Text("txtCels"), "1,125");
        Type("txtCels", "1,125");
        Key(Qt::Key_Return);
        EXPECT_EQ(Text("txtFah"), "34,025");
        EXPECT_TRUE(messages_.shown.empty());
    }
    const ScopedNumericLocale point("en_US.UTF-8");
    if (!point.Had()) GTEST_SKIP() << "en_US.UTF-8 cannot be had";
    ShowTab(0);
    Type("txtASalt", "10.000");
    Key(Qt::Key_Tab);
    EXPECT_TRUE(messages_.shown.empty());
    Type("txtAirspd", "100");
    Click("asCalc");
    EXPECT_EQ(Text("txtASalt"), "10");
}

TEST_F(CalculatorWindowTest, BlankBoxBecomesZeroWithoutAMessage) {
    Type("txtAirspd", "   ");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Text("txtAirspd"), "0");
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(FocusedName(), "txtASalt");
}

TEST_F(CalculatorWindowTest, RangeChecksTakeTheirBoundsAndRefuseBeyond) {
    const struct {
        int tab;
        const char* box;
        const char* typed;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {0, "txtDtemp", "-60", nullptr},
        {0, "txtDtemp", "60", nullptr},
        {0, "txtDtemp", "-60.5", "Valid inputs are from -60 to 60"},
        {0, "txtDtemp", "60.01", "Valid inputs are from -60 to 60"},
        {2, "outDeltaTemp", "61", "Valid inputs are from -60 to 60"},
        {2, "outTemp", "-100", nullptr},
        {2, "outTemp", "100", nullptr},
        {2, "outTemp", "100.5", "Valid inputs are from -100 to 100"},
        {3, "DrTemp", "-101", "Valid inputs are from -100 to 100"},
        {3, "DensRatio", "2", nullptr},
        {3, "DensRatio", "0.0001", nullptr},
        {3, "DensRatio", "0", "Valid inputs are from greater than 0 to 2"},
        {3, "DensRatio", "-1", "Valid inputs are from greater than 0 to 2"},
        {3, "DensRatio", "2.5", "Valid inputs are from greater than 0 to 2"},
        {3, "DensRatio", " ", nullptr},  // a result box: left blank, it waits for Calc DR
        {4, "DaTemp", "100.01", "Valid inputs are from -100 to 100"},
    };
    for (const auto& c : cases) {
        ShowTab(c.tab);
        messages_.shown.clear();
        Type(c.box, QString::fromLatin1(c.typed));
        Key(Qt::Key_Tab);
        if (c.message == nullptr) {
            EXPECT_TRUE(messages_.shown.empty()) << c.box << " " << c.typed;
            EXPECT_NE(FocusedName(), c.box) << c.box << " " << c.typed;
        } else {
            EXPECT_EQ(MessageTexts(), std::vector<QString>{c.message}) << c.box << " " << c.typed;
            EXPECT_EQ(FocusedName(), c.box) << c.typed;
            Type(c.box, QStringLiteral("1"));  // passes, so the next case starts clean
            Key(Qt::Key_Tab);
        }
    }
}

TEST_F(CalculatorWindowTest, EnterFollowsEachTabsChain) {
    const struct {
        int tab;
        std::vector<const char*> chain;
    } chains[] = {
        {0, {"txtAirspd", "txtASalt", "txtDtemp", "optTrue"}},
        {3, {"DrAlt", "DrTemp", "DensRatio", "DrAlt"}},
        {4, {"DaAlt", "DaTemp", "DensAlt", "DaAlt"}},
    };
    for (const auto& c : chains) {
        ShowTab(c.tab);
        ASSERT_EQ(FocusedName(), c.chain.front());
        for (std::size_t i = 1; i < c.chain.size(); ++i) {
            QTest::keyClicks(Focused(), QStringLiteral("1"));
            Key(Qt::Key_Return);
            EXPECT_EQ(FocusedName(), c.chain[i]) << "tab " << c.tab;
        }
    }
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(CalculatorWindowTest, EnterInTheDeviationGoesToTheSelectedSpeedKind) {
    QTest::mouseClick(window_.findChild<QRadioButton*>(QStringLiteral("optMach")), Qt::LeftButton);
    Type("txtDtemp", "5");
    Key(Qt::Key_Return);
    EXPECT_EQ(FocusedName(), "optMach");
}

TEST_F(CalculatorWindowTest, ChangingTabsPutsTheFocusInTheFirstBoxAndSetsTheDirections) {
    const struct {
        int tab;
        const char* first;
    } tabs[] = {{1, "txtFah"},  {2, "txtTalt"}, {3, "DrAlt"},    {4, "DaAlt"},
                {5, "NormGwt"}, {6, "txtFtNm"}, {0, "txtAirspd"}};
    for (const auto& t : tabs) {
        ShowTab(t.tab);
        EXPECT_EQ(FocusedName(), t.first);
    }
    EXPECT_TRUE(window_.FromFahrenheit());
    EXPECT_TRUE(window_.FromFeet());
    // Shift+Tab from the first box reaches the tab control, which hands the
    // focus straight back.
    Key(Qt::Key_Backtab);
    Settle();
    EXPECT_EQ(FocusedName(), "txtAirspd");
}

TEST_F(CalculatorWindowTest, TemperatureConversionFollowsTheBoxEnteredLast) {
    ShowTab(1);
    Key(Qt::Key_Tab);  // leaving the empty Fahrenheit box
    EXPECT_EQ(Text("txtFah"), "0");
    EXPECT_EQ(Text("txtCels"), "-17.77778");
    EXPECT_FALSE(window_.FromFahrenheit());

    // Enter on words converts nothing and says why, as the other tabs do.
    QTest::keyClicks(Focused(), QStringLiteral("5x"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Text("txtFah"), "0");
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"Input must be numeric"});
    EXPECT_EQ(FocusedName(), "txtCels");
    messages_.shown.clear();

    Type("txtCels", "37");
    Click("tcCalc");
    EXPECT_EQ(Text("txtFah"), "98.6");
    EXPECT_EQ(FocusedName(), "txtCels");
}

TEST_F(CalculatorWindowTest, TemperatureAtAltitudeButtonsGiveTheFocusToTheAltitude) {
    ShowTab(2);
    Type("txtTalt", "10000");
    Type("outTemp", "0");
    Click("taDeltaCalc");
    EXPECT_EQ(Text("outDeltaTemp"), "4.81213");
    EXPECT_EQ(FocusedName(), "txtTalt");
}

TEST_F(CalculatorWindowTest, EnterInEitherWeightBoxCalculatesAndKeepsTheFocus) {
    ShowTab(5);
    Type("NormGwt", "10000");
    Box("EgwBa")->setFocus(Qt::MouseFocusReason);
    Settle();
    QTest::keyClick(Box("EgwBa"), Qt::Key_3);
    QTest::keyClick(Box("EgwBa"), Qt::Key_0);
    Key(Qt::Key_Return);
    EXPECT_EQ(Text("EffGwt"), "11546.94438");
    EXPECT_EQ(Text("EgwBa"), "30");
    EXPECT_EQ(FocusedName(), "EgwBa");

    // A word typed in the other box is caught by Enter too (the box was
    // never left) and nothing is calculated.
    Box("NormGwt")->setText(QStringLiteral("heavy"));
    Key(Qt::Key_Return);
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"Input must be numeric"});
    EXPECT_EQ(Text("EffGwt"), "11546.94438");
    EXPECT_EQ(FocusedName(), "EgwBa");
}

TEST_F(CalculatorWindowTest, FeetAndNauticalMilesConvertByEnterAndByTheBoxEnteredLast) {
    ShowTab(6);
    QTest::keyClicks(Focused(), QStringLiteral("10000"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Text("txtNmFt"), "1.64579");
    EXPECT_EQ(Text("txtFtNm"), "10000");
    EXPECT_EQ(FocusedName(), "txtFtNm");

    Type("txtNmFt", "2.5");
    Click("FnmCalc");
    EXPECT_EQ(Text("txtFtNm"), "15190.28875");
    EXPECT_EQ(FocusedName(), "txtNmFt");

    Type("txtFtNm", "abc");
    Key(Qt::Key_Tab);  // no check on leaving these boxes
    EXPECT_TRUE(messages_.shown.empty());
    Box("txtFtNm")->setFocus(Qt::MouseFocusReason);
    Settle();
    Key(Qt::Key_Return);
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"Input must be numeric"});
    EXPECT_EQ(Text("txtNmFt"), "2.5");
    EXPECT_EQ(FocusedName(), "txtFtNm");
}

TEST_F(CalculatorWindowTest, ButtonPressedWhileABoxRefusesDoesNothing) {
    Type("txtAirspd", "250");
    Type("txtASalt", "12abc");
    Click("asCalc");
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"Input must be numeric"});
    EXPECT_EQ(Text("txtTrue"), "");
    EXPECT_EQ(FocusedName(), "txtASalt");
}

// How the button is pressed after its tab's box was refused.
enum class Press {
    // By the mouse, as a user does it: the press takes the focus from the
    // box, whose check refuses it again, and the message is answered before
    // the button is released.
    MouseAnsweredBeforeRelease,
    // The button's own key, while the focus is back in the box.
    SpaceOnTheButton,
    // Enter in the refused box itself.
    EnterInTheBox,
};

TEST_F(CalculatorWindowTest, RefusedValueIsNeverCalculatedWithOnAnyTab) {
    const struct {
        int tab;
        std::vector<std::pair<const char*, const char*>> accepted;  // typed and left first
        const char* button;
        const char* box;
        const char* refused;
        const char* message;
        const char* corrected;  // passes, and gives other results than the accepted text
    } cases[] = {
        {0, {{"txtAirspd", "250"}, {"txtASalt", "10000"}, {"txtDtemp", "0"}}, "asCalc",
         "txtDtemp", "-400", "Valid inputs are from -60 to 60", "10"},
        {0, {{"txtAirspd", "250"}, {"txtASalt", "10000"}, {"txtDtemp", "0"}}, "asCalc",
         "txtASalt", "12abc", "Input must be numeric", "20000"},
        // Beyond the range of a double: no number, never 0.
        {0, {{"txtAirspd", "250"}, {"txtASalt", "10000"}, {"txtDtemp", "0"}}, "asCalc",
         "txtDtemp", "-1e400", "Input must be numeric", "10"},
        {2, {{"txtTalt", "10000"}, {"outDeltaTemp", "5"}}, "taCalc", "txtTalt", "1e400",
         "Input must be numeric", "20000"},
        {2, {{"txtTalt", "10000"}, {"outDeltaTemp", "5"}}, "taCalc", "outDeltaTemp", "75",
         "Valid inputs are from -60 to 60", "10"},
        {2, {{"txtTalt", "10000"}, {"outTemp", "0"}}, "taDeltaCalc", "outTemp", "150",
         "Valid inputs are from -100 to 100", "10"},
        {2, {{"txtTalt", "10000"}, {"outDeltaTemp", "5"}}, "taCalc", "txtTalt", "high",
         "Input must be numeric", "20000"},
        {3, {{"DrAlt", "5000"}, {"DrTemp", "10"}}, "DrCalc", "DrTemp", "-101",
         "Valid inputs are from -100 to 100", "20"},
        {3, {{"DrAlt", "5000"}, {"DensRatio", "0.9"}}, "DrCalcTemp", "DensRatio", "2.5",
         "Valid inputs are from greater than 0 to 2", "0.8"},
        {4, {{"DaAlt", "5000"}, {"DaTemp", "20"}}, "DaCalc", "DaTemp", "101",
         "Valid inputs are from -100 to 100", "30"},
        {4, {{"DaAlt", "5000"}, {"DensAlt", "6000"}}, "DaCalcTemp", "DensAlt", "abc",
         "Input must be numeric", "7000"},
        {5, {{"NormGwt", "10000"}, {"EgwBa", "30"}}, "EgwCalc", "EgwBa", "steep",
         "Input must be numeric", "45"},
    };
    for (const Press press :
         {Press::MouseAnsweredBeforeRelease, Press::SpaceOnTheButton, Press::EnterInTheBox}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.box) + " " + c.refused + ", press " +
                         std::to_string(static_cast<int>(press)));
            ShowTab(c.tab);
            for (const auto& [box, text] : c.accepted) Type(box, QString::fromLatin1(text));
            Click(c.button);  // the results hold values
            messages_.shown.clear();

            Type(c.box, QString::fromLatin1(c.refused));
            Key(Qt::Key_Tab);
            ASSERT_EQ(MessageTexts(), std::vector<QString>{c.message});
            ASSERT_EQ(FocusedName(), c.box);
            const BoxTexts before = AllTexts();

            auto* button = window_.findChild<QAbstractButton*>(QLatin1String(c.button));
            switch (press) {
                case Press::MouseAnsweredBeforeRelease:
                    QTest::mousePress(button, Qt::LeftButton);
                    Settle();  // the message comes and is answered
                    QTest::mouseRelease(button, Qt::LeftButton);
                    break;
                case Press::SpaceOnTheButton:
                    QTest::keyClick(button, Qt::Key_Space);
                    break;
                case Press::EnterInTheBox:
                    QTest::keyClick(Box(c.box), Qt::Key_Return);
                    break;
            }
            Settle();
            // Nothing calculated: every box as it was, the refused text
            // still there, selected, and the focus in its box.
            EXPECT_EQ(AllTexts(), before);
            EXPECT_EQ(FocusedName(), c.box);
            EXPECT_EQ(Box(c.box)->selectedText(), c.refused);
            // Only the box's own message, once more where the press left the
            // box or Enter checked it again.
            const std::vector<QString> shown = MessageTexts();
            for (const QString& text : shown) EXPECT_EQ(text, c.message);
            if (press == Press::MouseAnsweredBeforeRelease) {
                EXPECT_EQ(shown.size(), 2u);
            }

            // Corrected, the box lets the button calculate with the new text.
            messages_.shown.clear();
            Type(c.box, QString::fromLatin1(c.corrected));
            BoxTexts uncalculated = before;
            uncalculated[QString::fromLatin1(c.box)] = QString::fromLatin1(c.corrected);
            Click(c.button);
            EXPECT_TRUE(messages_.shown.empty());
            EXPECT_NE(AllTexts(), uncalculated);
        }
    }
}

TEST_F(CalculatorWindowTest, ConversionButtonsConvertNothingFromWords) {
    // These tabs check nothing when a box is left; their buttons refuse the
    // words instead, saying why.
    const struct {
        int tab;
        const char* box;
        const char* other;
        const char* button;
        std::vector<QString> messages;
    } cases[] = {
        {1, "txtFah", "txtCels", "tcCalc", {"Input must be numeric"}},
        {6, "txtFtNm", "txtNmFt", "FnmCalc", {"Input must be numeric"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        ShowTab(c.tab);
        Type(c.box, QStringLiteral("12"));
        Key(Qt::Key_Return);
        const QString converted = Text(c.other);
        ASSERT_FALSE(converted.isEmpty());
        messages_.shown.clear();
        Type(c.box, QStringLiteral("5x"));
        auto* button = window_.findChild<QAbstractButton*>(QLatin1String(c.button));
        QTest::mousePress(button, Qt::LeftButton);
        Settle();
        QTest::mouseRelease(button, Qt::LeftButton);
        Settle();
        EXPECT_EQ(Text(c.other), converted);
        EXPECT_EQ(Text(c.box), "5x");
        EXPECT_EQ(FocusedName(), c.box);
        EXPECT_EQ(MessageTexts(), c.messages);
    }
}

TEST_F(CalculatorWindowTest, AirspeedCalcFillsTheResultBoxes) {
    Type("txtAirspd", "250");
    Type("txtASalt", "10000");
    Type("txtDtemp", "0");
    Click("asCalc");
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(Text("txtTrue"), "250.");
    EXPECT_EQ(Text("txtEquiv"), "214.83806");
}

TEST_F(CalculatorWindowTest, DensityRatioTabCalculatesAndReportsASearchThatSwings) {
    ShowTab(3);
    Click("DrCalc");
    EXPECT_EQ(Text("DrTemp"), "0");
    EXPECT_EQ(Text("DensRatio"), "1.05491");
    EXPECT_EQ(Text("Smoe"), "0.97362");

    Type("DrAlt", "10750");
    Type("DensRatio", "1.971");
    Click("DrCalcTemp");
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown[0].first.contains(QStringLiteral("swings")));
    EXPECT_EQ(Text("DrTemp"), "0");
    EXPECT_EQ(FocusedName(), "DensRatio");
}

// Altitude, Enter, temperature, Enter: the focus is in the empty ratio box,
// which the ratio is to fill. The buttons are reached from there by Tab, by
// a click and back by Shift+Tab without a message and without a made-up
// ratio; so is CalcTemp from an empty temperature, and the same on Dens Alt.
TEST_F(CalculatorWindowTest, TheDensityTabsReachTheirButtonsFromAnEmptyResultBox) {
    const struct {
        int tab;
        const char* altitude;
        const char* temperature;
        const char* result;  // where Enter from the temperature leads
        const char* button;
    } tabs[] = {{3, "DrAlt", "DrTemp", "DensRatio", "DrCalc"},
                {4, "DaAlt", "DaTemp", "DensAlt", "DaCalc"}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.result);
        ShowTab(t.tab);
        Type(t.altitude, "5000");
        Key(Qt::Key_Return);
        QTest::keyClicks(Focused(), QStringLiteral("15"));
        Key(Qt::Key_Return);
        ASSERT_EQ(FocusedName(), t.result);
        Key(Qt::Key_Backtab);
        EXPECT_EQ(FocusedName(), t.temperature);
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusedName(), t.button);
        EXPECT_EQ(Text(t.result), "");
        Key(Qt::Key_Space);
        EXPECT_TRUE(messages_.shown.empty());
        EXPECT_NE(Text(t.result), "");
    }
    // The standard pressure ratio there over the temperature ratio.
    const double sigma = isa_reference::delta(5000) * isa_reference::kT0 / (15 + 273.15);
    EXPECT_NEAR(textconv::LeadingNumber(Text("DensRatio").toStdString()), sigma, 0.0002);
    EXPECT_NEAR(textconv::LeadingNumber(Text("Smoe").toStdString()), 1 / std::sqrt(sigma), 0.0002);

    // Cleared, the ratio box is left by a click on the button itself.
    ShowTab(3);
    Type("DensRatio", "");
    Click("DrCalc");
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_NEAR(textconv::LeadingNumber(Text("DensRatio").toStdString()), sigma, 0.0002);

    // CalcTemp from an empty temperature, on both tabs.
    const struct {
        int tab;
        const char* temperature;
        const char* target;
        const char* typed;
        const char* button;
    } searches[] = {{3, "DrTemp", "DensRatio", "0.8", "DrCalcTemp"},
                    {4, "DaTemp", "DensAlt", nullptr, "DaCalcTemp"}};
    for (const auto& c : searches) {
        SCOPED_TRACE(c.temperature);
        ShowTab(c.tab);
        Type(c.temperature, "");
        Key(Qt::Key_Return);
        EXPECT_EQ(Text(c.temperature), "");
        if (c.typed != nullptr) Type(c.target, QString::fromLatin1(c.typed));
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusedName(), c.button);
        Key(Qt::Key_Space);
        EXPECT_TRUE(messages_.shown.empty());
    }
    EXPECT_EQ(Text("DrTemp"), "26.526");
    EXPECT_NEAR(textconv::LeadingNumber(Text("DaTemp").toStdString()), 15, 0.01);
}

// A result its box would refuse is told once and not written: the box keeps
// what it held, and leaving it later brings no message.
TEST_F(CalculatorWindowTest, AResultTheBoxWouldRefuseIsToldAndTheBoxLeftAsItWas) {
    ShowTab(3);
    Type("DrAlt", "0");
    Type("DensRatio", "2");
    Click("DrCalcTemp");
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown[0].first.contains(QStringLiteral("-129.078")));
    EXPECT_TRUE(messages_.shown[0].first.contains(QStringLiteral("from -100 to 100")));
    EXPECT_EQ(Text("DrTemp"), "");
    EXPECT_EQ(FocusedName(), "DensRatio");
    for (const char* box : {"DrTemp", "DrAlt", "DensRatio"}) {
        Box(box)->setFocus(Qt::MouseFocusReason);
        Settle();
        Key(Qt::Key_Tab);
    }
    Click("DrCalc");
    EXPECT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(Text("DensRatio"), "1.05491");

    ShowTab(2);
    Type("txtTalt", "50000");
    Type("outDeltaTemp", "-60");
    Type("outTemp", "7");
    Click("taCalc");
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_TRUE(messages_.shown[1].first.contains(QStringLiteral("-116.5")));
    EXPECT_EQ(Text("outTemp"), "7");
}

// Typed with the German keypad's decimal key: "2,5" is 2.5 where the
// user's decimal separator is a comma (and results are shown with it), and
// elsewhere no number, never 25.
TEST_F(CalculatorWindowTest, ACommaIsTheDecimalPointOnlyWhereTheLocaleSaysSo) {
    ShowTab(3);
    Type("DrAlt", "5000");
    Type("DrTemp", "2.5");
    Click("DrCalc");
    const QString with_point = Text("DensRatio");
    {
        const ScopedNumericLocale comma;
        if (!comma.Had()) GTEST_SKIP() << "no locale with a decimal comma can be had";
        Type("DrTemp", "20");
        Click("DrCalc");
        ASSERT_NE(Text("DensRatio"), with_point);
        Type("DrTemp", "2,5");
        Key(Qt::Key_Tab);
        Click("DrCalc");
        EXPECT_TRUE(messages_.shown.empty());
        EXPECT_EQ(Text("DensRatio"), QString(with_point).replace('.', ','));
        ShowTab(1);
        Type("txtFah", "50,9");
        Key(Qt::Key_Return);
        EXPECT_EQ(Text("txtCels"), "10,5");
    }
    const ScopedNumericLocale point("en_US.UTF-8");
    if (!point.Had()) GTEST_SKIP() << "en_US.UTF-8 cannot be had";
    ShowTab(3);
    Type("DrTemp", "2,5");
    Key(Qt::Key_Tab);
    EXPECT_EQ(MessageTexts(),
              std::vector<QString>{"\"2,5\" is no number here: a comma groups digits by threes, "
                                   "and the decimal separator is a point."});
    EXPECT_EQ(FocusedName(), "DrTemp");
    EXPECT_EQ(Text("DrTemp"), "2,5");
    messages_.shown.clear();
    Type("DrTemp", "20");
    Key(Qt::Key_Tab);
    EXPECT_TRUE(messages_.shown.empty());
    ShowTab(1);
    Type("txtFah", "50,9");
    Key(Qt::Key_Return);
    EXPECT_EQ(Text("txtCels"), "10,5");  // as it was
}

// Results are shown as the user's locale writes numbers, and a result
// typed back as shown reads as itself: under German 1,125 C is "34,025" F
// and "34,025" F is 1,125 C again; under English with points.
TEST_F(CalculatorWindowTest, ResultsAreShownAsTheUsersLocaleWritesNumbers) {
    struct Shown {
        QString fahrenheit, celsius, true_speed, equivalent, altitude;
    };
    auto shownIn = [this](const char* locale, const char* celsius, const char* altitude) {
        const ScopedNumericLocale numbers(locale);
        if (!numbers.Had()) return std::optional<Shown>();
        Shown shown;
        ShowTab(1);
        Type("txtCels", celsius);
        Key(Qt::Key_Return);
        shown.fahrenheit = Text("txtFah");
        Type("txtFah", shown.fahrenheit);
        Key(Qt::Key_Return);
        shown.celsius = Text("txtCels");
        ShowTab(0);
        Type("txtAirspd", "250");
        Type("txtASalt", altitude);
        Type("txtDtemp", "0");
        Click("asCalc");
        shown.true_speed = Text("txtTrue");
        shown.equivalent = Text("txtEquiv");
        shown.altitude = Text("txtASalt");
        return std::optional<Shown>(shown);
    };
    const std::optional<Shown> german = shownIn("de_DE.UTF-8", "1,125", "10000,5");
    if (!german) GTEST_SKIP() << "de_DE.UTF-8 cannot be had";
    EXPECT_EQ(german->fahrenheit, "34,025");
    EXPECT_EQ(german->celsius, "1,125");
    EXPECT_EQ(german->true_speed, "250,");
    EXPECT_TRUE(german->equivalent.contains(',')) << german->equivalent.toStdString();
    EXPECT_FALSE(german->equivalent.contains('.')) << german->equivalent.toStdString();
    EXPECT_EQ(german->altitude, "10000,5");
    EXPECT_TRUE(messages_.shown.empty());

    const std::optional<Shown> english = shownIn("en_US.UTF-8", "1.125", "10000.5");
    ASSERT_TRUE(english) << "made as de_DE.UTF-8 was";
    EXPECT_EQ(english->fahrenheit, "34.025");
    EXPECT_EQ(english->celsius, "1.125");
    EXPECT_EQ(english->true_speed, "250.");
    EXPECT_EQ(english->equivalent, QString(german->equivalent).replace(',', '.'));
    EXPECT_EQ(english->altitude, "10000.5");
    EXPECT_TRUE(messages_.shown.empty());
}

// The darkest pixel inside a box's frame: its text where it has any.
QColor DarkestInside(QWidget& box) {
    const QImage image = box.grab().toImage();
    QColor darkest = Qt::white;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.lightness() < darkest.lightness()) darkest = pixel;
        }
    }
    return darkest;
}

TEST_F(CalculatorWindowTest, SmoeIsDisabledButReadsLikeTheEntryBoxes) {
    ShowTab(3);
    Click("DrCalc");
    QLineEdit* smoe = Box("Smoe");
    ASSERT_EQ(smoe->text(), "0.97362");
    EXPECT_FALSE(smoe->isEnabled());
    const QColor text = Box("DrAlt")->palette().color(QPalette::Active, QPalette::Text);
    EXPECT_EQ(smoe->palette().color(QPalette::Disabled, QPalette::Text), text);
    EXPECT_EQ(smoe->palette().color(QPalette::Disabled, QPalette::Base),
              Box("DrAlt")->palette().color(QPalette::Active, QPalette::Base));
    // As drawn: its digits as dark as those of an entry box.
    EXPECT_LE(
        std::abs(DarkestInside(*smoe).lightness() - DarkestInside(*Box("DensRatio")).lightness()),
        24);
    EXPECT_LE(std::abs(DarkestInside(*smoe).lightness() - text.lightness()), 48);
}

// The share of a picture's pixels that are drawn.
double DrawnShare(const QImage& picture) {
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) drawn += qAlpha(picture.pixel(x, y)) > 0;
    }
    return static_cast<double>(drawn) / (picture.width() * picture.height());
}

TEST_F(CalculatorWindowTest, EveryButtonWithoutACaptionShowsAPictureAndATip) {
    int pictures = 0;
    for (QAbstractButton* button : window_.findChildren<QAbstractButton*>()) {
        // The tab bar's own scroll buttons are switched off.
        if (!button->text().isEmpty() || qobject_cast<QTabBar*>(button->parent())) continue;
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->toolTip().isEmpty());
        const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_GT(DrawnShare(picture), 0.25);
        ++pictures;
    }
    EXPECT_EQ(pictures, 1);  // the help button
}

TEST_F(CalculatorWindowTest, TheWindowCarriesAPictureOfItsOwn) {
    // The test program sets no icon for the application: what the window
    // shows is the program's own, shipped inside it.
    ASSERT_TRUE(QApplication::windowIcon().isNull());
    const QIcon icon = window_.windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage picture = icon.pixmap(QSize(64, 64)).toImage();
    ASSERT_EQ(picture.size(), QSize(64, 64));  // drawn large enough for a task bar
    EXPECT_GT(DrawnShare(picture), 0.25);
    const QIcon help = window_.findChild<QToolButton*>(QStringLiteral("comHelp"))->icon();
    const QImage help_picture = help.pixmap(QSize(64, 64)).toImage();
    EXPECT_NE(picture.convertToFormat(QImage::Format_ARGB32),
              help_picture.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(CalculatorWindowTest, F1AnywhereOpensTheHelpContents) {
    for (const char* where : {"txtASalt", "asCalc"}) {
        QWidget* widget = window_.findChild<QWidget*>(QLatin1String(where));
        widget->setFocus(Qt::MouseFocusReason);
        Settle();
        QTest::keyClick(widget, Qt::Key_F1);
        Settle();
        ASSERT_NE(window_.Help(), nullptr) << where;
        EXPECT_TRUE(window_.Help()->isVisible());
        EXPECT_TRUE(window_.Help()->Page().source().toLocalFile().endsWith(
            QStringLiteral("/contents.html")));
        window_.Help()->close();
    }
    EXPECT_TRUE(messages_.shown.empty());
    QTest::keyClick(Box("txtASalt"), Qt::Key_F1);
    window_.close();  // ends the program, help and all
    EXPECT_FALSE(window_.Help()->isVisible());
}

// The links of a help page, by their text.
std::map<QString, QUrl> Links(const QTextDocument& page, const QUrl& base) {
    std::map<QString, QUrl> links;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextCharFormat format = part.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                links[part.fragment().text()] = base.resolved(QUrl(format.anchorHref()));
            }
        }
    }
    return links;
}

TEST_F(CalculatorWindowTest, HelpContentsLeadToASectionForEveryTab) {
    QTest::keyClick(Box("txtAirspd"), Qt::Key_F1);
    Settle();
    HelpWindow& help = *window_.Help();
    QTextBrowser& page = help.Page();
    const QUrl contents = page.source();
    const std::map<QString, QUrl> links = Links(*page.document(), contents);
    for (int tab = 0; tab < Tabs()->count(); ++tab) {
        EXPECT_TRUE(links.contains(Tabs()->tabText(tab))) << Tabs()->tabText(tab).toStdString();
    }
    for (const auto& [text, target] : links) {
        SCOPED_TRACE(text.toStdString());
        page.setSource(target);
        EXPECT_TRUE(NamesAnchor(*page.document(), target.fragment()));
        // A section that teaches: more than a line or two.
        EXPECT_GT(page.document()->characterCount(), 1500);
    }
    help.close();
}

TEST_F(CalculatorWindowTest, HelpSearchFindsWordsOnEveryPageInTurn) {
    QTest::keyClick(Box("txtAirspd"), Qt::Key_F1);
    Settle();
    HelpWindow& help = *window_.Help();
    // Each word searched from where the one before was found; the file is
    // the page it is found on.
    const struct {
        const char* word;
        const char* page;
    } finds[] = {
        {"Calc DA", "calculators.html"},             // not on the contents page
        {"effective gross wt", "calculators.html"},  // any case, further down
        {"liborvan32.so", "contents.html"},          // round to the other page
        {"SMOE", "calculators.html"},                // none below on that page: on to the next
    };
    for (const auto& find : finds) {
        SCOPED_TRACE(find.word);
        help.Search().setText(QString::fromLatin1(find.word));
        QTest::keyClick(&help.Search(), Qt::Key_Return);
        EXPECT_TRUE(help.Page().source().toLocalFile().endsWith(QLatin1String(find.page)));
        EXPECT_EQ(help.Page().textCursor().selectedText().toLower().toStdString(),
                  QString::fromLatin1(find.word).toLower().toStdString());
    }
    const QUrl before = help.Page().source();
    EXPECT_FALSE(help.Find(QStringLiteral("zebra crossing")));
    EXPECT_EQ(help.Page().source(), before);
    help.close();
}

class CalculatorWindowWithoutHelpTest : public CalculatorWindowTest {
  protected:
    CalculatorWindowWithoutHelpTest()
        : CalculatorWindowTest(sidecalc_test::RealEngine(), QStringLiteral("/nonexistent/help")) {}
};

TEST_F(CalculatorWindowWithoutHelpTest, HelpMissingShowsTheTwoLineMessage) {
    Key(Qt::Key_F1);
    QTest::mouseClick(window_.findChild<QToolButton*>(QStringLiteral("comHelp")), Qt::LeftButton);
    ASSERT_EQ(messages_.shown.size(), 2u);
    for (const auto& shown : messages_.shown) {
        EXPECT_EQ(shown.first, "Unable to display Help.\nMake sure the file is installed.");
        EXPECT_EQ(shown.second, MessageIcon::Information);
    }
    EXPECT_EQ(window_.Help(), nullptr);
}

sidecalc::EngineLibrary& MissingEngine() {
    static sidecalc::EngineLibrary engine("/nonexistent/liborvan32.so");
    return engine;
}

class CalculatorWindowWithoutEngineTest : public CalculatorWindowTest {
  protected:
    CalculatorWindowWithoutEngineTest() : CalculatorWindowTest(MissingEngine()) {}
};

TEST_F(CalculatorWindowWithoutEngineTest, MissingEngineIsReportedAndEndsTheProgram) {
    Click("asCalc");
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown[0].first.contains(QStringLiteral("/nonexistent/liborvan32.so")));
    EXPECT_EQ(messages_.shown[0].second, MessageIcon::Critical);
    EXPECT_FALSE(window_.isVisible());
}

}  // namespace
