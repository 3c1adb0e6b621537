// Under a virtual X display: the help window closes with Esc and with
// Ctrl+W, wherever its focus is, and Ctrl+Q closes the calculator window,
// the help with it.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "calculator_window.h"
#include "engine_fixture.h"
#include "help_window.h"
#include "user_messages.h"
#include "common/window_waits.h"

namespace {

using namespace sidecalc;

class CloseKeysTest : public testing::Test {
  protected:
    CloseKeysTest() : window_(sidecalc_test::RealEngine(), messages_, SIDECALC_HELP_FOLDER) {
        // The program would end with its last window; the tests go on.
        QApplication::setQuitOnLastWindowClosed(false);
        messages_.SetOwner(&window_);
        window_.show();
        window_.activateWindow();
        EXPECT_TRUE(test_support::WaitActive(&window_));
    }

    // F1 in the calculator window, and the help window active.
    HelpWindow* OpenHelp() {
        window_.activateWindow();
        EXPECT_TRUE(test_support::WaitActive(&window_));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        HelpWindow* help = window_.Help();
        if (help == nullptr) return nullptr;
        help->activateWindow();
        EXPECT_TRUE(test_support::WaitActive(help));
        return help;
    }

    MessageBoxes messages_;
    CalculatorWindow window_;
};

TEST_F(CloseKeysTest, EscapeAndControlWCloseTheHelpWindow) {
    const struct {
        const char* what;
        QKeyCombination key;
        bool in_search;
    } cases[] = {
        {"Esc on the page", QKeyCombination(Qt::Key_Escape), false},
        {"Esc in the search box", QKeyCombination(Qt::Key_Escape), true},
        {"Ctrl+W on the page", QKeyCombination(Qt::ControlModifier, Qt::Key_W), false},
        {"Ctrl+W in the search box", QKeyCombination(Qt::ControlModifier, Qt::Key_W), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HelpWindow* help = OpenHelp();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(help->isVisible());
        QWidget& target = c.in_search ? static_cast<QWidget&>(help->Search())
                                      : static_cast<QWidget&>(help->Page());
        target.setFocus();
        QTest::keyClick(&target, c.key.key(), c.key.keyboardModifiers());
        EXPECT_TRUE(test_support::WaitFor([help] { return !help->isVisible(); }));
        EXPECT_TRUE(window_.isVisible());
    }
}

TEST_F(CloseKeysTest, ControlQClosesTheCalculatorsAndTheirHelp) {
    HelpWindow* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    window_.activateWindow();
    ASSERT_TRUE(test_support::WaitActive(&window_));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(test_support::WaitFor([this] { return !window_.isVisible(); }));
    EXPECT_FALSE(help->isVisible());
}

// The program's window may go while its help is open (a test's, or the
// program's end without a close): the help goes with it, quietly.
TEST_F(CloseKeysTest, TheWindowGoesWithItsHelpOpen) {
    HelpWindow* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isActiveWindow());
}

}  // namespace
