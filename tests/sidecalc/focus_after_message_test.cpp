// Under a virtual X display, with real message boxes: the window loses its
// activation to the message box of a refused box and gets it back when the
// box is closed, and the refused box must then hold the focus with its
// whole text selected, so that what is typed next replaces the bad text.
#include <functional>
#include <ostream>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "calculator_window.h"
#include "engine_fixture.h"
#include "user_messages.h"
#include "common/window_waits.h"

// Texts as text in a failure's message.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace sidecalc;

// What happened around one message box: its text, whether it and the
// calculator window were active while it was up.
struct SeenMessage {
    QString text;
    bool box_active = false;
    bool window_active = true;
    int tab = -1;  // the calculator window's tab in front
};

// Waits for each message box to become the active window, notes what it saw
// and presses OK, as a user would.
class MessageCloser : public QObject {
  public:
    explicit MessageCloser(QWidget& window) : window_(window) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start();
    }
    std::vector<SeenMessage> seen;

  private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        // Give the window system time to move the activation to the box.
        if (!box->isActiveWindow() && waited_++ < 100) return;
        waited_ = 0;
        seen.push_back({box->text(), box->isActiveWindow(), window_.isActiveWindow(),
                        window_.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex()});
        box->button(QMessageBox::Ok)->click();
    }
    QWidget& window_;
    QTimer timer_;
    int waited_ = 0;
};

class FocusAfterMessageTest : public testing::Test {
  protected:
    FocusAfterMessageTest() : window_(sidecalc_test::RealEngine(), messages_, QString()) {
        messages_.SetOwner(&window_);
        window_.show();
        window_.activateWindow();
        EXPECT_TRUE(test_support::WaitActive(&window_));
    }

    QLineEdit* Box(const char* name) { return window_.findChild<QLineEdit*>(QLatin1String(name)); }

    void ShowTab(int index) {
        QTabBar* bar = window_.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
    }

    // Types over the box's text.
    void Type(const char* name, const QString& text) {
        QLineEdit* box = Box(name);
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // Types over the box's text and presses the key.
    void TypeAndPress(const char* name, const QString& text, Qt::Key key) {
        Type(name, text);
        QTest::keyClick(Box(name), key);
    }

    // Waits for the message box to come and be closed, then activates the
    // window again as a window manager would (a bare X server leaves the
    // activation nowhere).
    void CloseMessageAndReturn() {
        // The check's message is shown once the focus change is over.
        ASSERT_TRUE(test_support::WaitFor([this] { return !closer_.seen.empty(); }));
        QTest::qWait(50);
        if (!window_.isActiveWindow()) window_.activateWindow();
        ASSERT_TRUE(test_support::WaitActive(&window_));
        QTest::qWait(50);
    }

    MessageBoxes messages_;
    CalculatorWindow window_;
    MessageCloser closer_{window_};
};

TEST_F(FocusAfterMessageTest, RefusedBoxHasItsWholeTextSelectedWhenTheWindowIsActiveAgain) {
    const struct {
        int tab;
        const char* box;
        const char* typed;
        const char* message;
    } cases[] = {
        {0, "txtASalt", "12abc", "Input must be numeric"},
        {0, "txtDtemp", "60.01", "Valid inputs are from -60 to 60"},
        {3, "DensRatio", "2.5", "Valid inputs are from greater than 0 to 2"},
        {4, "DaTemp", "-101", "Valid inputs are from -100 to 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        closer_.seen.clear();
        ShowTab(c.tab);
        TypeAndPress(c.box, QString::fromLatin1(c.typed), Qt::Key_Tab);
        CloseMessageAndReturn();
        ASSERT_EQ(closer_.seen.size(), 1u);
        EXPECT_EQ(closer_.seen[0].text.toStdString(), c.message);
        // The activation really went to the message box and came back.
        EXPECT_TRUE(closer_.seen[0].box_active);
        EXPECT_FALSE(closer_.seen[0].window_active);
        EXPECT_TRUE(window_.isActiveWindow());

        QLineEdit* box = Box(c.box);
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->selectedText().toStdString(), c.typed);
        EXPECT_EQ(box->cursorPosition(), box->text().size());
        // What is typed next replaces the refused text.
        QTest::keyClicks(box, QStringLiteral("1"));
        EXPECT_EQ(box->text().toStdString(), "1");
    }
}

TEST_F(FocusAfterMessageTest, BoxRefusedByACalculationHasItsWholeTextSelectedToo) {
    // Enter in these boxes calculates; words in them stop the calculation.
    const struct {
        int tab;
        const char* box;
    } cases[] = {{5, "NormGwt"}, {6, "txtFtNm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        closer_.seen.clear();
        ShowTab(c.tab);
        TypeAndPress(c.box, QStringLiteral("7x"), Qt::Key_Return);
        CloseMessageAndReturn();
        ASSERT_EQ(closer_.seen.size(), 1u);
        EXPECT_EQ(closer_.seen[0].text, "Input must be numeric");
        EXPECT_FALSE(closer_.seen[0].window_active);
        EXPECT_EQ(QApplication::focusWidget(), Box(c.box));
        EXPECT_EQ(Box(c.box)->selectedText(), "7x");
        QTest::keyClicks(Box(c.box), QStringLiteral("1"));
        EXPECT_EQ(Box(c.box)->text(), "1");
    }
}

TEST_F(FocusAfterMessageTest, CalcClickedAfterARefusalCalculatesNothing) {
    const char* const results[] = {"txtTrue", "txtCal", "txtMach", "txtEquiv"};
    TypeAndPress("txtAirspd", QStringLiteral("250"), Qt::Key_Tab);
    TypeAndPress("txtASalt", QStringLiteral("10000"), Qt::Key_Tab);
    auto* calc = window_.findChild<QPushButton*>(QStringLiteral("asCalc"));
    // With the window active again after the message, as a window manager
    // leaves it, and without one, where the activation stays nowhere and
    // the click comes to a window whose refused box has not the focus.
    for (const bool reactivated : {true, false}) {
        SCOPED_TRACE(reactivated ? "reactivated" : "left inactive");
        closer_.seen.clear();
        TypeAndPress("txtDtemp", QStringLiteral("-400"), Qt::Key_Tab);
        if (reactivated) {
            CloseMessageAndReturn();
        } else {
            ASSERT_TRUE(test_support::WaitFor([this] { return !closer_.seen.empty(); }));
            QTest::qWait(100);
        }
        QTest::mouseClick(calc, Qt::LeftButton);
        // The click brings the box's message again, and nothing else.
        ASSERT_TRUE(test_support::WaitFor([this] { return closer_.seen.size() >= 2; }));
        QTest::qWait(100);
        if (!window_.isActiveWindow()) window_.activateWindow();
        ASSERT_TRUE(test_support::WaitActive(&window_));
        QTest::qWait(100);

        ASSERT_EQ(closer_.seen.size(), 2u);
        for (const SeenMessage& seen : closer_.seen)
            EXPECT_EQ(seen.text, "Valid inputs are from -60 to 60");
        for (const char* result : results) EXPECT_EQ(Box(result)->text(), "") << result;
        EXPECT_EQ(Box("txtDtemp")->text(), "-400");
        EXPECT_EQ(QApplication::focusWidget(), Box("txtDtemp"));
    }
}

// A refused box is not left by a click on another tab: the message stands
// over the box's own tab, and later clicks bring the user back to the box
// without it, however often they come; once corrected the box computes.
TEST_F(FocusAfterMessageTest, TabClicksAfterARefusalReturnToTheBoxWithoutAnotherMessage) {
    QTabWidget* tabs = window_.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    const auto click = [this](const char* button) {
        return [this, button] {
            QTest::mouseClick(window_.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        };
    };
    const struct {
        const char* what;
        int tab;
        const char* before;  // a box filled first, with its value
        const char* before_value;
        const char* box;
        const char* typed;
        std::function<void()> leave;
        const char* message;
        const char* corrected;
        std::function<void()> calculate;
        const char* result;
    } cases[] = {
        {"Tab out of Airspeed", 0, "txtASalt", "10000", "txtAirspd", "abc",
         [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); },
         "Input must be numeric", "250", click("asCalc"), "txtTrue"},
        {"a tab clicked straight from Airspeed", 0, "txtASalt", "10000", "txtAirspd", "abc",
         [this] { ShowTab(4); }, "Input must be numeric", "250", click("asCalc"), "txtTrue"},
        {"Calc Delta Temp on Temp At Alt", 2, "txtTalt", "5000", "outTemp", "150",
         click("taDeltaCalc"), "Valid inputs are from -100 to 100", "10", click("taDeltaCalc"),
         "outDeltaTemp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        closer_.seen.clear();
        ShowTab(c.tab);
        TypeAndPress(c.before, QString::fromLatin1(c.before_value), Qt::Key_Tab);
        Box(c.result)->clear();
        Type(c.box, QString::fromLatin1(c.typed));
        c.leave();
        CloseMessageAndReturn();
        ASSERT_EQ(closer_.seen.size(), 1u);
        EXPECT_EQ(closer_.seen[0].text.toStdString(), c.message);
        EXPECT_EQ(closer_.seen[0].tab, c.tab);
        for (const int other : {1, 3, 6}) {
            SCOPED_TRACE(other);
            ShowTab(other);
            QTest::qWait(300);  // time for a message to come, were one to
            if (!window_.isActiveWindow()) window_.activateWindow();
            ASSERT_TRUE(test_support::WaitActive(&window_));
            QApplication::processEvents();
            EXPECT_EQ(closer_.seen.size(), 1u);
            EXPECT_EQ(tabs->currentIndex(), c.tab);
            EXPECT_EQ(QApplication::focusWidget(), Box(c.box));
            EXPECT_EQ(Box(c.box)->selectedText().toStdString(), c.typed);
        }
        // Corrected, the box computes with its new value.
        QTest::keyClicks(Box(c.box), QString::fromLatin1(c.corrected));
        c.calculate();
        QTest::qWait(300);
        EXPECT_EQ(closer_.seen.size(), 1u);
        EXPECT_EQ(Box(c.box)->text().toStdString(), c.corrected);
        EXPECT_FALSE(Box(c.result)->text().isEmpty());
    }
}

}  // namespace
