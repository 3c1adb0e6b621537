// A grid addressed as the windows' algorithms address it: row 0 is the fixed
// header row, rows 1.. the data rows; cells carry texts and colours given by
// their system colour codes. The key, double-click, focus, enter-cell and
// scroll events are signals of their own.
#pragma once

#include <QTableWidget>
#include <vector>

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
    // The current cell moves; a grid in view scrolls to it, one out of view
    // keeps its place for when it shows.
    void setRow(int row);
    void setCol(int col);
    // The first row and column in view.
    void scrollToFirstCell();

    // Appends a data row whose first cell holds text.
    void addItem(const QString& first_cell);
    void removeItem(int row);
    // Removes data rows until the grid has `rows` rows.
    void shrinkTo(int rows);

    // A column drawn `twips` wide, laid out in the grid's font and never
    // narrower than its header and cell texts; one drawn narrower than a
    // pixel stays hidden.
    void setColWidthTwips(int col, int twips);
    // Top and height in the window's twips, kept for the layout rules; the
    // height is shown as that many rows of the grid's own row height.
    void setTopTwips(int top) { top_ = top; }
    void setHeightTwips(int height);
    int topTwips() const { return top_; }
    int heightTwips() const { return height_; }
    // The cell's rectangle in the grid's coordinates.
    QRect cellRect(int row, int col) const;
    // An editor, a child of the grid, over the cell: at its top left, at
    // least as large as the cell, as drawn (twips, in the editor's font) and
    // as a list's widest item.
    void placeOverCell(QWidget& editor, int row, int col, QSize drawn_twips = {}) const;

    // Wide enough for every column beside a vertical scroll bar, high enough
    // for the rows its height in twips holds; at least the header and three
    // rows high.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A grid that grows with its window no higher than its rows need, so that
    // the room beyond goes to the grids beside it.
    void setGrowsToRows(bool grows);
    // A grid that asks no more than its least height: it takes the room the
    // grids beside it leave.
    void setTakesTheRest(bool takes) {
        takes_rest_ = takes;
        updateGeometry();
    }
    // A grid that narrows below its columns where its window is narrower,
    // scrolling them beside its own scroll bars: at least its first
    // `columns` columns show. 0 keeps every column in view.
    void setLeastColumns(int columns);

  signals:
    // A character typed on the grid (Enter 13, Esc 27, Backspace 8 ...).
    void keyPressed(int code);
    void dblClicked();
    void gotFocus();
    void enterCell();
    void scrolled();
    // The cells stand elsewhere in the grid's parent: the grid was moved or
    // sized and its columns spread anew.
    void cellsMoved();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    QTableWidgetItem* item_at(int row, int col);
    // The width a text needs in a header section or a cell of the column.
    int neededWidth(int row, const QString& text) const;
    void fitText(int row, int col, const QString& text);
    // Row height and column widths anew from the font and every text.
    void applyFont();
    // Each column at its natural width, the room left over shared among them
    // in proportion, so that a wider grid keeps its columns' proportions.
    void spreadColumns();
    int columnsWidth() const;
    void moveCurrent(int row, int col);
    QSize sizeFor(int height_twips) const;
    int headerHeight() const;
    // The most height worth giving a grid that grows to its rows.
    void fitMaximumHeight();

    unsigned grid_fore_ = kWindowText;
    int top_ = 0, height_ = 0;
    bool grows_to_rows_ = false;
    bool takes_rest_ = false;
    int least_columns_ = 0;
    std::vector<int> col_twips_;
    std::vector<int> natural_;
};

// The character code of a key event as the key handlers see it, or -1 for a
// key that types no character (arrows, function keys).
int CharacterCode(const QKeyEvent* event);

}  // namespace talvera
