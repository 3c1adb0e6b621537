// A box for one number: as wide as the longest number the calculators
// write, at the box's own font, and no wider however wide the window grows.
#pragma once

#include <QLineEdit>

namespace sidecalc {

class NumberBox final : public QLineEdit {
    Q_OBJECT

  public:
    explicit NumberBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

}  // namespace sidecalc
