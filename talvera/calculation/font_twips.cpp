#include "calculation/font_twips.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace talvera {

namespace {

constexpr double kDrawnCharWidthTwips = 90.0;
constexpr double kDrawnLineHeightTwips = 195.0;

}  // namespace

FontTwips::FontTwips(const QFont& font) {
    const QFontMetricsF metrics(font);
    // The average over the letters, as dialog units take it; a font's own
    // average width is often that of its lower case alone.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    char_width_ = metrics.horizontalAdvance(letters) / letters.size();
    line_height_ = metrics.height();
}

int FontTwips::across(int twips) const {
    return static_cast<int>(std::lround(twips * char_width_ / kDrawnCharWidthTwips));
}

int FontTwips::down(int twips) const {
    return static_cast<int>(std::lround(twips * line_height_ / kDrawnLineHeightTwips));
}

void WidenToText(QLineEdit& box) {
    const QMargins margins = box.textMargins();
    // The frame on both sides and the two pixels a box keeps clear of its text.
    const int frame = 2 * box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box) + 4;
    const int needed = box.fontMetrics().horizontalAdvance(box.text()) + margins.left() +
                       margins.right() + frame + 2;
    box.setMinimumWidth(std::max(box.minimumWidth(), needed));
}

int ItemsWidth(const QListWidget& list) {
    return list.sizeHintForColumn(0) + 2 * list.frameWidth() +
           list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
}

void WidenToItems(QListWidget& list) {
    list.setMinimumWidth(std::max(list.minimumWidth(), ItemsWidth(list)));
}

}  // namespace talvera
