#include "placement/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QShortcut>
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

// The frame's width on each side of a window's area, as far as it is known.
QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect area = window.geometry();
    return {area.left() - frame.left(), area.top() - frame.top(), frame.right() - area.right(),
            frame.bottom() - area.bottom()};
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

QPoint CentredAreaPosition(const QRect& owner, const QSize& size, const QMargins& frame,
                           const QRect& screen) {
    const QSize framed(size.width() + frame.left() + frame.right(),
                       size.height() + frame.top() + frame.bottom());
    return CentredPosition(owner, framed, screen) + QPoint(frame.left(), frame.top());
}

void CentreOn(QWidget& window, const QWidget& owner) {
    // Frames and all, as the user sees the windows. A window the desktop has
    // not yet framed has a frame still to come: the one its owner has.
    const QWidget& outer = *owner.window();
    const QScreen* screen = outer.screen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    const QMargins known = FrameMargins(window);
    const QMargins frame = known.isNull() ? FrameMargins(outer) : known;
    const QPoint area = CentredAreaPosition(outer.frameGeometry(), window.size(), frame, available);
    // move() takes the frame's corner where the frame is known, else the area's.
    window.move(area - QPoint(known.left(), known.top()));
}

QSize AreaRoomOnScreen(const QWidget& window) {
    const QWidget& outer = *window.window();
    const QScreen* screen = outer.screen();
    if (screen == nullptr) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QSize available = screen->availableGeometry().size();
    const QMargins frame = FrameMargins(outer);
    return QSize(available.width() - frame.left() - frame.right(),
                 available.height() - frame.top() - frame.bottom())
        .expandedTo({0, 0});
}

QSize RoomOnScreen(const QWidget& inner) {
    QWidget& outer = *inner.window();
    // The other parts' room as the window's layout gives it now.
    if (QLayout* layout = outer.layout()) layout->activate();
    const QSize others = outer.size() - inner.size();
    return (AreaRoomOnScreen(outer) - others).expandedTo({0, 0});
}

void FitOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!window.isWindow() || screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const QSize room = AreaRoomOnScreen(window);
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room));
    // The frame as it stands after the resize, by its corner and the margins.
    const QMargins frame = FrameMargins(window);
    const QRect outer(window.frameGeometry().topLeft(),
                      window.size().grownBy(frame));
    const QPoint onto(std::max(std::min(outer.left(), available.right() + 1 - outer.width()), available.left()),
                      std::max(std::min(outer.top(), available.bottom() + 1 - outer.height()), available.top()));
    // move() places the frame's corner of a window.
    if (onto != outer.topLeft()) window.move(onto);
}

OpensOnScreen::OpensOnScreen(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
}

bool OpensOnScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::Show) {
        fitted_for_ = FrameMargins(window_);
        FitOnScreen(window_);
    } else if ((type == QEvent::Move || type == QEvent::Resize) && window_.isVisible() &&
               FrameMargins(window_) != fitted_for_) {
        // The desktop framed it: the frame takes room of its own.
        fitted_for_ = FrameMargins(window_);
        FitOnScreen(window_);
    }
    return false;
}

void CloseWithKeys(QWidget& window, const QList<QKeySequence>& keys) {
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &window, &QWidget::close);
    }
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
