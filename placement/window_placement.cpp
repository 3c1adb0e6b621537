#include "placement/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace placement {

namespace {

// The start along one axis: centred on the owner, then pulled back onto the
// screen where it fits.
int CentredStart(int owner_start, int owner_length, int length, int screen_start,
                 int screen_length) {
    int start = owner_start + (owner_length - length) / 2;
    if (screen_length <= 0) return start;
    start = std::min(start, screen_start + screen_length - length);
    return std::max(start, screen_start);
}

bool IsPlacedWindow(const QWidget& window, const QWidget& main_window) {
    if (!window.isWindow() || &window == &main_window || window.inherits("QMainWindow"))
        return false;
    const Qt::WindowType type = window.windowType();
    return type == Qt::Dialog || type == Qt::Window || type == Qt::Sheet;
}

}  // namespace

QPoint CentredPosition(const QRect& owner, const QSize& size, const QRect& screen) {
    return {CentredStart(owner.x(), owner.width(), size.width(), screen.x(), screen.width()),
            CentredStart(owner.y(), owner.height(), size.height(), screen.y(), screen.height())};
}

void CentreOn(QWidget& window, const QWidget& owner) {
    // Frames and all, as the user sees the windows; a window not yet on the
    // screen has no frame yet, and its frame is its area.
    const QWidget& outer = *owner.window();
    const QScreen* screen = outer.screen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    window.move(CentredPosition(outer.frameGeometry(), window.frameGeometry().size(), available));
}

void CentredMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    if (parentWidget() != nullptr) CentreOn(*this, *parentWidget());
}

DialogCentring::DialogCentring(QWidget& main_window) : QObject(&main_window), main_(main_window) {
    qApp->installEventFilter(this);
}

bool DialogCentring::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    auto& window = *static_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    if (event->spontaneous()) {
        // The user or the desktop moved or sized it: it stays where it is.
        if (showing_ == &window && (type == QEvent::Move || type == QEvent::Resize))
            showing_ = nullptr;
        return false;
    }
    if (type == QEvent::Show) {
        if (!IsPlacedWindow(window, main_)) return false;
        showing_ = &window;
    } else if (type == QEvent::Hide) {
        if (showing_ == &window) showing_ = nullptr;
        return false;
    } else if (type != QEvent::Resize || showing_ != &window) {
        // Only the program's own sizing while it settles (a message box
        // sizes itself as it shows, a layout grows to its contents).
        return false;
    }
    const QWidget* owner = window.parentWidget();
    if (owner == nullptr && main_.isVisible()) owner = &main_;
    if (owner != nullptr) CentreOn(window, *owner);
    return false;
}

}  // namespace placement
