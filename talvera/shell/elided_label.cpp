/*
 * Draws a label whose text is cut in the middle to fit its present width, while text() keeps the
 * whole string. Painting and the hover test both ask shownText, so the tooltip appears just when
 * the drawn text is shortened.
 */
#include "shell/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace talvera {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Told to the window checks: the text is shortened on purpose and read
    // whole on hover.
    setProperty("elidesText", true);
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    // Room for one wide letter on each side of the ellipsis is enough, so a layout may squeeze the
    // label below its full text.
    return {fontMetrics().horizontalAdvance(QStringLiteral("W\u2026W")) + margins.left() + margins.right(),
            QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

bool ElidedLabel::event(QEvent* event) {
    // A tooltip set by the owner takes precedence and is left to QLabel.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (shownText() != text())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

}  // namespace talvera
