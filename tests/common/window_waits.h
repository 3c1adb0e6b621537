// The waits of the tests that show windows on a display: for a window to be
// exposed, active, framed, still or gone, and for a window manager to take
// the screen. Each ends as soon as what it waits for holds; the limit is only
// for a wait that never ends, generous for a loaded two-core machine, where
// an X server and a window manager can take many seconds to answer.
#pragma once

#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>
#include <utility>

namespace test_support {

inline constexpr int kWindowWaitMs = 60000;

// Whether condition came to hold within the limit.
template <typename Condition>
bool WaitFor(Condition&& condition) {
    return QTest::qWaitFor(std::forward<Condition>(condition), kWindowWaitMs);
}

inline bool WaitExposed(QWidget* window) { return QTest::qWaitForWindowExposed(window, kWindowWaitMs); }
inline bool WaitActive(QWidget* window) { return QTest::qWaitForWindowActive(window, kWindowWaitMs); }

// Whether the window's frame came to stand still at one place for a quarter
// of a second (five looks 50 ms apart), within the limit.
inline bool WaitStill(const QWidget& window) {
    const QDeadlineTimer deadline(kWindowWaitMs);
    QRect last = window.frameGeometry();
    for (int still = 0; still < 5;) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(50);
        still = window.frameGeometry() == last ? still + 1 : 0;
        last = window.frameGeometry();
    }
    return true;
}

}  // namespace test_support
