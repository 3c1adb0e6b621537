// Under a virtual X display with a real window manager, which frames every
// window with a title bar: the help window, opened from a calculator window
// at the top of the screen, has its whole frame on the screen, so that it
// can be dragged by its title bar.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include <gtest/gtest.h>

#include "common/window_manager.h"
#include "calculator_window.h"
#include "engine_fixture.h"
#include "help_window.h"
#include "user_messages.h"

namespace {

using namespace sidecalc;

using test_support::SettledFramed;

class WindowManagerTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(manager_.start(QStringLiteral(SIDECALC_WINDOW_MANAGER))); }

    test_support::WindowManager manager_;
};

TEST_F(WindowManagerTest, HelpOpenedFromAWindowAtTheTopOfTheScreenHasItsTitleBarOnTheScreen) {
    MessageBoxes messages;
    CalculatorWindow window(sidecalc_test::RealEngine(), messages, SIDECALC_HELP_FOLDER);
    messages.SetOwner(&window);
    window.show();
    ASSERT_TRUE(SettledFramed(window));
    const QRect screen = window.screen()->availableGeometry();
    // The calculators with their title bar at the screen's top.
    window.move(screen.left() + 100, screen.top());
    ASSERT_TRUE(SettledFramed(window));
    ASSERT_EQ(window.frameGeometry().top(), screen.top());
    window.activateWindow();
    ASSERT_TRUE(test_support::WaitActive(&window));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    HelpWindow* help = window.Help();
    ASSERT_NE(help, nullptr);
    // Where the program asked for the help window, before the window
    // manager had a say: a manager that keeps a title bar on the screen
    // would hide a request that puts it above.
    const int title_bar = window.geometry().top() - window.frameGeometry().top();
    const QRect asked = help->geometry();
    EXPECT_GE(asked.top() - title_bar, screen.top()) << "asked for " << asked.x() << "," << asked.y();
    ASSERT_TRUE(SettledFramed(*help));
    const QRect frame = help->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width()
                                        << "x" << frame.height();
    EXPECT_EQ(frame.top(), screen.top());
    // Still centred across on the calculators.
    EXPECT_LE(std::abs(frame.center().x() - window.frameGeometry().center().x()), 1);
    help->close();
}

}  // namespace
