/*
 * Turns key, mouse and focus events of the in-place editors into calls of the window's handlers,
 * and lets a window see keys before its controls do. KeyPreview does the latter with an event
 * filter on a widget and its descendants. The text editor offers a key to onKeyDown, then to
 * onKeyPress, and leaves it to Qt if neither takes it. The item list filters the whole application
 * while shown and sends itself the keys typed elsewhere in its window.
 */
#include "calculation/cell_editors.h"

#include <QApplication>
#include <QKeyEvent>

#include "calculation/flex_grid.h"

namespace talvera {

namespace {

// Windows' key codes for the keys the handlers test.
int KeyCode(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Up: return 38;
        case Qt::Key_Down: return 40;
        case Qt::Key_F1: return 112;
        default: return event->key();
    }
}

class KeyPreview : public QObject {
  public:
    KeyPreview(QWidget* root, std::function<bool(int)> handler)
        : QObject(root), root_(root), handler_(std::move(handler)) {}

    // Qt keeps one entry per filter and object, so watching a widget again does not make the
    // handler run twice.
    void watch(QWidget* widget) {
        widget->installEventFilter(this);
        for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            auto* added = static_cast<QChildEvent*>(event)->child();
            if (added->isWidgetType()) watch(static_cast<QWidget*>(added));
            return false;
        }
        // Accepting the override makes Qt deliver F1 as an ordinary key press, which then comes
        // through this filter, instead of firing a shortcut.
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            event->accept();
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        // A key the focus widget passes on reaches its parents too; only its
        // first delivery, to the focus widget, counts. A key sent to the
        // window while the focus is elsewhere counts where it arrives.
        QWidget* focus = QApplication::focusWidget();
        const bool focus_inside = focus != nullptr && (focus == root_ || root_->isAncestorOf(focus));
        if (focus_inside && watched != focus) return false;
        return handler_(KeyCode(static_cast<QKeyEvent*>(event)));
    }

  private:
    QWidget* root_;
    std::function<bool(int)> handler_;
};

}  // namespace

void CellTextEditor::keyPressEvent(QKeyEvent* event) {
    if (onKeyDown && onKeyDown(KeyCode(event))) return;
    const int code = CharacterCode(event);
    // A negative code means no plain character, as for the arrow keys; those go straight to the
    // line edit.
    if (code >= 0 && onKeyPress && onKeyPress(code)) return;
    QLineEdit::keyPressEvent(event);
}

void CellTextEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (onLostFocus) onLostFocus();
}

void ItemListEditor::keyPressEvent(QKeyEvent* event) {
    const int code = CharacterCode(event);
    // Enter and Escape stop here even with no handler set; other keys keep the list's own movement
    // and search.
    if (code == 13 || code == 27) {
        if (onKeyPress) onKeyPress(code);
        return;
    }
    QListWidget::keyPressEvent(event);
}

void ItemListEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (onDblClick) onDblClick();
}

void ItemListEditor::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    if (onLostFocus) onLostFocus();
}

void ItemListEditor::showEvent(QShowEvent* event) {
    QListWidget::showEvent(event);
    // Paired with the removal in hideEvent: a hidden list must not go on taking the window's keys.
    qApp->installEventFilter(this);
}

void ItemListEditor::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QListWidget::hideEvent(event);
}

bool ItemListEditor::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if ((!key && !press) || !watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target == this || isAncestorOf(target)) return false;
    // A key the list leaves (a release, a key it has no use for) goes on to
    // its parents: it has been typed at the list and goes no further.
    if (key && redirecting_) return true;
    // Dialogs and other top-level windows keep their own keys and clicks.
    if (target->window() != window()) return false;
    if (press) {
        if (onLostFocus) onLostFocus();
        // The press still reaches the control that was clicked.
        return false;
    }
    const auto* typed = static_cast<const QKeyEvent*>(event);
    if (typed->key() == Qt::Key_F1) return false;
    setFocus();
    // setFocus may have no effect, so a copy of the key is sent directly to the list. sendEvent
    // returns after delivery, so redirecting_ is set for just that time.
    QKeyEvent again(typed->type(), typed->key(), typed->modifiers(), typed->text(), typed->isAutoRepeat(),
                    typed->count());
    redirecting_ = true;
    QApplication::sendEvent(this, &again);
    redirecting_ = false;
    return true;
}

void InstallKeyPreview(QWidget* root, std::function<bool(int)> handler) {
    // The root owns the filter, so whatever the handler captures must live as long as the root.
    auto* preview = new KeyPreview(root, std::move(handler));
    preview->watch(root);
}

}  // namespace talvera
