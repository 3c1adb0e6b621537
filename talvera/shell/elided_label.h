// A one-line label that never asks for more width than a few characters:
// where its text does not fit it shows the start and the end with an
// ellipsis between them, as a file path is shortened, and the whole text on
// hover.
#pragma once

#include <QLabel>

namespace talvera {

class ElidedLabel final : public QLabel {
    Q_OBJECT
  public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    // The text as drawn in the room the label has now.
    QString shownText() const;

    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

}  // namespace talvera
