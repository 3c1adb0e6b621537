// Where the window that an action opens stands: the action runs, the first
// window it shows (modal or not) is measured once it has finished showing,
// then closed.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointF>
#include <QRect>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "window_waits.h"

namespace test_support {

struct OpenedWindow {
    bool seen = false;
    QString title;
    QRect frame;  // the window with its frame
};

// The exact centre of a window's area.
inline QPointF Centre(const QRect& area) {
    return {area.x() + area.width() / 2.0, area.y() + area.height() / 2.0};
}

// Where a window of size stands centred on owner's frame, moved only as far
// as needed to stay on screen.
inline QPointF CentredCorner(const QRect& owner, const QSize& size, const QRect& screen) {
    return {std::clamp(Centre(owner).x() - size.width() / 2.0, double(screen.left()),
                       double(screen.right() + 1 - size.width())),
            std::clamp(Centre(owner).y() - size.height() / 2.0, double(screen.top()),
                       double(screen.bottom() + 1 - size.height()))};
}

inline bool IsOwnWindow(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return window.isWindow() && window.isVisible() && type != Qt::Popup && type != Qt::ToolTip;
}

inline OpenedWindow WindowOpenedBy(const std::function<void()>& open) {
    QSet<QWidget*> shown_before;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (IsOwnWindow(*window)) shown_before.insert(window);
    OpenedWindow opened;
    int ticks = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* found = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (IsOwnWindow(*window) && !shown_before.contains(window)) found = window;
        // Shown on the display, and a few looks later, to let it finish
        // showing.
        if (found == nullptr || found->windowHandle() == nullptr ||
            !found->windowHandle()->isExposed() || ++ticks < 3)
            return;
        watch.stop();
        opened = {true, found->windowTitle(), found->frameGeometry()};
        if (auto* dialog = qobject_cast<QDialog*>(found))
            dialog->reject();
        else
            found->close();
    });
    watch.start(5);
    open();
    const QDeadlineTimer deadline(kWindowWaitMs);
    while (!opened.seen && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return opened;
}

}  // namespace test_support
