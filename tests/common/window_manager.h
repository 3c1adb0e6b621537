// A real window manager on the virtual X display the test runs on, which
// frames every window with a title bar, and the waits for its frames.
#pragma once

#include <QProcess>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

namespace test_support {

// Whether the window manager has framed the window: its frame reaches above
// its area by a title bar.
inline bool Framed(const QWidget& window) {
    return window.isVisible() && window.frameGeometry().top() < window.geometry().top();
}

// Waits until the window stands still, framed, at its place.
inline bool SettledFramed(const QWidget& window) {
    if (!QTest::qWaitFor([&window] { return Framed(window); }, 5000)) return false;
    QRect last;
    for (int still = 0; still < 5;) {
        QTest::qWait(50);
        still = window.frameGeometry() == last ? still + 1 : 0;
        last = window.frameGeometry();
    }
    return true;
}

// The window manager, from its start until the object goes.
class WindowManager {
  public:
    // False when the program did not start.
    bool start(const QString& program) {
        process_.start(program, {});
        if (!process_.waitForStarted(5000)) return false;
        QTest::qWait(500);  // the manager takes the screen before windows map
        return true;
    }
    ~WindowManager() {
        process_.terminate();
        process_.waitForFinished(5000);
    }

  private:
    QProcess process_;
};

}  // namespace test_support
