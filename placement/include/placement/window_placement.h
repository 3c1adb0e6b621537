// Dialogs and message boxes open centred on the window they belong to, not
// on the screen: on a wide screen a box centred there can stand outside the
// program it speaks for. Windows are placed by their frames, so that a
// title bar is never off the screen.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QMargins>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace placement {

// The top left corner that puts a window of size on the centre of owner,
// moved no further than needed to keep it on screen (when it fits there).
QPoint CentredPosition(const QRect& owner, const QSize& size, const QRect& screen);

// Where the area of a window of size goes so that its frame, of the given
// margins, stands centred on owner (a frame) and on screen: the frame's title
// bar is never placed above the screen's top.
QPoint CentredAreaPosition(const QRect& owner, const QSize& size, const QMargins& frame,
                           const QRect& screen);

// Moves window, frame and all, onto the centre of owner's window, within
// owner's screen. A window the desktop has not framed yet is given the
// frame of owner's window, which the same desktop framed.
void CentreOn(QWidget& window, const QWidget& owner);

// The most a window's area may take for the window, frame and all, to stand
// within its screen's available area: the frame is the one the desktop gave
// it, none before it is framed.
QSize AreaRoomOnScreen(const QWidget& window);

// The most a widget inside a window may take for that window to stand
// within its screen: what the screen leaves once the window's frame and its
// other parts have their room.
QSize RoomOnScreen(const QWidget& inner);

// Shrinks window, a top-level one, to fit its screen's available area, frame
// and all, and moves it onto that area where it stands partly off it.
void FitOnScreen(QWidget& window);

// Keeps a window within its screen as it opens: fitted when it shows, and
// again once the desktop has framed it, whose frame adds to its size; where
// the user then moves or sizes it is theirs. Lives as long as the window.
class OpensOnScreen final : public QObject {
  public:
    explicit OpensOnScreen(QWidget& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    QMargins fitted_for_;  // the frame it was last fitted with
};

// Closes window when one of keys is pressed while it is active.
void CloseWithKeys(QWidget& window, const QList<QKeySequence>& keys);

// A message box that opens centred on its parent's window. It takes its
// final size only as it shows, so it is centred after that.
class CentredMessageBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override;
};

// Watches the whole application: every dialog, and every other window apart
// from the main one, opens centred on the window of its parent, or on the
// main window when it has no parent, and stays centred while the program
// sizes it, until the user or the desktop moves or sizes it. Lives as long
// as the main window.
class DialogCentring final : public QObject {
  public:
    explicit DialogCentring(QWidget& main_window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& main_;
    QPointer<QWidget> showing_;  // shown, not yet moved or sized by the user
};

}  // namespace placement
