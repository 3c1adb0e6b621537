// Sizes drawn in twips for a small 8-point font (an average character 6
// pixels wide and a line 13 high, at 15 twips a pixel), laid out in the font a
// widget really has: across by its average character width, down by its line
// height, so that the drawn proportions hold and the texts fit.
#pragma once

#include <QFont>
#include <QSize>

class QLineEdit;
class QListWidget;

namespace talvera {

class FontTwips {
  public:
    explicit FontTwips(const QFont& font);

    int across(int twips) const;
    int down(int twips) const;
    QSize size(QSize twips) const { return {across(twips.width()), down(twips.height())}; }

  private:
    double char_width_;
    double line_height_;
};

// The width that shows every item of the list whole beside its scroll bar.
int ItemsWidth(const QListWidget& list);

// The least width that shows the box's text, or every item of the list,
// whole; a box or list never narrows below what it had.
void WidenToText(QLineEdit& box);
void WidenToItems(QListWidget& list);

}  // namespace talvera
