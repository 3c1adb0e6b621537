// A real window manager on the virtual X display the test runs on, which
// frames every window with a title bar, and the waits for its frames.
#pragma once

#include <QProcess>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

#include "window_waits.h"

namespace test_support {

// Whether the window manager has framed the window: its frame reaches above
// its area by a title bar.
inline bool Framed(const QWidget& window) {
    return window.isVisible() && window.frameGeometry().top() < window.geometry().top();
}

// Waits until the window stands still, framed, at its place.
inline bool SettledFramed(const QWidget& window) {
    return WaitFor([&window] { return Framed(window); }) && WaitStill(window);
}

// The window manager, from its start until the object goes.
class WindowManager {
  public:
    // False when the program did not start or framed no window. It returns
    // once the manager has framed a window of its own, so that the test's
    // windows map under a manager that holds the screen.
    bool start(const QString& program) {
        process_.start(program, {});
        if (!process_.waitForStarted(kWindowWaitMs)) return false;
        // A window mapped before the manager held the screen may stay
        // unframed: a new one is mapped until one is framed.
        const QDeadlineTimer deadline(kWindowWaitMs);
        while (!deadline.hasExpired()) {
            QWidget probe;
            probe.resize(100, 100);
            probe.show();
            if (QTest::qWaitFor([&probe] { return Framed(probe); }, 1000)) return true;
        }
        return false;
    }
    ~WindowManager() {
        process_.terminate();
        process_.waitForFinished(kWindowWaitMs);
    }

  private:
    QProcess process_;
};

}  // namespace test_support
