#include "number_box.h"

#include <QStyle>
#include <QStyleOptionFrame>

namespace sidecalc {

namespace {

// The longest number a box shows: a sign, seven figures before the point
// (altitudes and weights) and the five decimals of every result.
constexpr char kWidestNumber[] = "-0000000.00000";
// The room QLineEdit keeps on each side of its text, inside its frame.
constexpr int kTextMargin = 2;

}  // namespace

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {
    // The width follows the font, never the window.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize NumberBox::sizeHint() const {
    ensurePolished();
    const QMargins margins = textMargins();
    const int text = fontMetrics().horizontalAdvance(QLatin1String(kWidestNumber)) +
                     2 * kTextMargin + margins.left() + margins.right() +
                     style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize framed =
        style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, 0), this);
    return {framed.width(), QLineEdit::sizeHint().height()};
}

QSize NumberBox::minimumSizeHint() const {
    return sizeHint();
}

}  // namespace sidecalc
