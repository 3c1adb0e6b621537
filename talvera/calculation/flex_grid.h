// A grid addressed as the windows' algorithms address it: row 0 is the fixed
// header row, rows 1.. the data rows; cells carry texts and colours given by
// their system colour codes. The key, double-click, focus, enter-cell and
// scroll events are signals of their own.
#pragma once

#include <QTableWidget>

namespace talvera {

// Colours that carry meaning, by their system colour codes.
enum SystemColour : unsigned {
    kWindowBackground = 0x80000005u,   // editable cell
    kWindowText = 0x80000008u,         // current output text
    kGreyText = 0x80000011u,           // stale output text
    kInactiveCaptionText = 0x80000013u,  // not editable
    kYellow = 0xFFFFu,                 // the table grid's "Customize" cell
};

QColor ColourOf(unsigned code);

// Twips (1/1440 inch) to the screen's pixels at 96 dots per inch.
inline int Pixels(int twips) { return twips / 15; }

class FlexGrid : public QTableWidget {
    Q_OBJECT
  public:
    FlexGrid(int columns, QWidget* parent);

    int rows() const { return rowCount() + 1; }
    int cols() const { return columnCount(); }

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);

    unsigned backColour(int row, int col) const;
    void setBackColour(int row, int col, unsigned code);
    unsigned foreColour(int row, int col) const;
    void setForeColour(int row, int col, unsigned code);
    // The text colour of every cell, also of rows added later.
    unsigned gridForeColour() const { return grid_fore_; }
    void setGridForeColour(unsigned code);

    int row() const { return currentRow() + 1; }
    int col() const { return currentColumn(); }
    void setRow(int row);
    void setCol(int col);

    // Appends a data row whose first cell holds text.
    void addItem(const QString& first_cell);
    void removeItem(int row);
    // Removes data rows until the grid has `rows` rows.
    void shrinkTo(int rows);

    void setColWidthTwips(int col, int twips);
    // Position and size in the window's twips, kept for the layout rules.
    void setGeometryTwips(int left, int top, int width, int height);
    void setTopTwips(int top) { setGeometryTwips(left_, top, width_, height_); }
    void setHeightTwips(int height) { setGeometryTwips(left_, top_, width_, height); }
    int topTwips() const { return top_; }
    int heightTwips() const { return height_; }
    // The cell's rectangle in the grid's coordinates.
    QRect cellRect(int row, int col) const;

  signals:
    // A character typed on the grid (Enter 13, Esc 27, Backspace 8 ...).
    void keyPressed(int code);
    void dblClicked();
    void gotFocus();
    void enterCell();
    void scrolled();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    QTableWidgetItem* item_at(int row, int col);
    unsigned grid_fore_ = kWindowText;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// The character code of a key event as the key handlers see it, or -1 for a
// key that types no character (arrows, function keys).
int CharacterCode(const QKeyEvent* event);

}  // namespace talvera
