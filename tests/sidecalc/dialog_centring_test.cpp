// The calculators program's message boxes and its help window open centred
// on the calculator window, not on the screen.
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "calculator_window.h"
#include "common/opened_window.h"
#include "engine_fixture.h"
#include "user_messages.h"
#include "common/window_waits.h"

namespace {

using namespace sidecalc;
using test_support::OpenedWindow;
using test_support::WindowOpenedBy;

class SidecalcCentringTest : public testing::Test {
  protected:
    // Runs after the test has built its window, because the window takes boxes_ in its constructor
    // and so the boxes can only be told their owner afterwards.
    void start(CalculatorWindow& window) {
        boxes_.SetOwner(&window);
        // Off the screen's centre, so that a box centred on the screen is
        // told from one centred on the window.
        window.move(0, 0);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(test_support::WaitActive(&window));
        QApplication::processEvents();
    }
    // Runs open, which must bring up a window. A failed assertion here leaves only this helper, so
    // the calling test still goes on to its next check.
    void expectCentred(const char* what, const QWidget& window, const std::function<void()>& open) {
        SCOPED_TRACE(what);
        const OpenedWindow opened = WindowOpenedBy(open);
        ASSERT_TRUE(opened.seen);
        const QPointF corner = test_support::CentredCorner(
            window.frameGeometry(), opened.frame.size(), window.screen()->availableGeometry());
        // The corner is a QPointF while windows sit on whole pixels: 401 spare pixels put it at
        // 200.5, so one pixel of slack is allowed on each axis.
        EXPECT_LE(std::abs(opened.frame.x() - corner.x()), 1.0) << opened.title.toStdString();
        EXPECT_LE(std::abs(opened.frame.y() - corner.y()), 1.0) << opened.title.toStdString();
    }

    MessageBoxes boxes_;
};

TEST_F(SidecalcCentringTest, ACheckMessageAndTheMissingHelpMessage) {
    // With no help to be found in this folder, F1 brings the message tested last instead of a help
    // window.
    CalculatorWindow window(sidecalc_test::RealEngine(), boxes_, QStringLiteral("/nonexistent"));
    start(window);
    QLineEdit* altitude = window.findChild<QLineEdit*>(QStringLiteral("txtASalt"));
    ASSERT_NE(altitude, nullptr);
    altitude->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    // The Tab below is sent to whichever widget has the focus, so it checks the typed text only if
    // this box is the one being left.
    ASSERT_EQ(QApplication::focusWidget(), altitude);
    altitude->setText(QStringLiteral("12abc"));
    expectCentred("Input must be numeric", window, [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    });
    expectCentred("Unable to display Help.", window,
                  [&window] { QTest::keyClick(&window, Qt::Key_F1); });
}

TEST_F(SidecalcCentringTest, TheHelpWindow) {
    CalculatorWindow window(sidecalc_test::RealEngine(), boxes_,
                            QStringLiteral(SIDECALC_HELP_FOLDER));
    start(window);
    expectCentred("Sidecalc Help", window, [&window] { QTest::keyClick(&window, Qt::Key_F1); });
}

}  // namespace
