#include "tables/percent_box.h"

#include <QPainter>

namespace talvera {

PercentBox::PercentBox(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
}

void PercentBox::draw(const QString& text, long percent) {
    // Progress may come once per written cell; repainting for each would
    // cost more than the work it reports.
    if (!shown_.isEmpty() && percent == percent_ && text == text_) return;
    setShown(text, text + " (" + QString::number(percent) + "%)", percent);
}

// No text of a percentage: a draw after it always repaints.
void PercentBox::drawAlone(const QString& text) {
    setShown(QString(), text, 0);
}

void PercentBox::setShown(const QString& text, const QString& shown, long percent) {
    text_ = text;
    shown_ = shown;
    percent_ = percent;
    ++repaints_;
    repaint();
}

void PercentBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(rect(), Qt::AlignCenter, shown_);
    const int bar = static_cast<int>(width() / 100.0 * percent_);
    // The bar inverts the text and background beneath it.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.fillRect(QRect(1, 1, bar, height()), QColor(0, 0, 255));
}

}  // namespace talvera
