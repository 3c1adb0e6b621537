// The progress box of a table run: a text centred in the box and a bar that
// inverts what it covers, so the text stays readable on it.
#pragma once

#include <QWidget>

namespace talvera {

class PercentBox : public QWidget {
    Q_OBJECT
  public:
    explicit PercentBox(QWidget* parent);
    // The text shown with its percentage, as in "Creating File (37%)".
    void draw(const QString& text, long percent);
    QString shownText() const { return shown_; }
    long percent() const { return percent_; }
    int repaints() const { return repaints_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString shown_;
    long percent_ = 0;
    int repaints_ = 0;
};

}  // namespace talvera
