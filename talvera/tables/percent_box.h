// The progress box of a table run: a text centred in the box and a bar that
// inverts what it covers, so the text stays readable on it.
#pragma once

#include <QWidget>

namespace talvera {

class PercentBox : public QWidget {
    Q_OBJECT
  public:
    explicit PercentBox(QWidget* parent);
    // Shows text with its percentage, as in "Creating File (37%)", drawing
    // the box again at once only when that changes what it shows.
    void draw(const QString& text, long percent);
    // Shows text alone, with no bar.
    void drawAlone(const QString& text);
    QString shownText() const { return shown_; }
    long percent() const { return percent_; }
    // How often a draw changed the box and repainted it.
    int repaints() const { return repaints_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void setShown(const QString& text, const QString& shown, long percent);

    QString text_;
    QString shown_;
    long percent_ = 0;
    int repaints_ = 0;
};

}  // namespace talvera
