// The in-place editors of the grids: a one-line text editor and a list of
// item labels. Each reports its keys and its loss of focus to the window,
// which decides what they do.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <functional>

namespace talvera {

class CellTextEditor : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;
    // Key down first (key code), then the typed character (its code); either
    // handler returns true to swallow the key.
    std::function<bool(int key)> onKeyDown;
    std::function<bool(int code)> onKeyPress;
    std::function<void()> onLostFocus;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// While shown, the list takes every key typed in its window, also where it
// never received the keyboard focus (no window manager, or the focus moved
// without the window being active); F1 stays with the window. A mouse press
// elsewhere in its window counts as a loss of focus, so onLostFocus may run
// more than once for one showing.
class ItemListEditor : public QListWidget {
    Q_OBJECT
  public:
    using QListWidget::QListWidget;
    std::function<void(int code)> onKeyPress;
    std::function<void()> onDblClick;
    std::function<void()> onLostFocus;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool redirecting_ = false;  // a key typed elsewhere is on its way to the list
};

// Windows that see every key before their controls: the handler gets each key
// press of the widget or of any of its descendants, and returns true to
// consume it. F1 is kept from the main window's shortcut so that the window
// sees it first.
void InstallKeyPreview(QWidget* root, std::function<bool(int key)> handler);

}  // namespace talvera
