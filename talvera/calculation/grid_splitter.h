// Two panes one above the other with a boundary the user drags. Until it is
// dragged the upper pane grows until all it holds shows and the lower pane
// takes the rest; once dragged, the upper pane keeps the height the user gave
// it (as far as both panes' least and the upper pane's greatest heights
// allow) and the lower pane takes every change of the window's height.
#pragma once

#include <QSplitter>

namespace talvera {

class GridSplitter : public QSplitter {
    Q_OBJECT
  public:
    // Takes both panes; their layouts give their least and greatest sizes.
    GridSplitter(QWidget* upper, QWidget* lower, QWidget* parent);

    // Back to the split the rule gives, as for newly loaded grids.
    void resetSplit();
    bool userSplit() const { return chosen_ >= 0; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void fit();

    int chosen_ = -1;  // the upper pane's height the user dragged it to
    bool fitting_ = false;
};

}  // namespace talvera
