/*
 * Keeps a table whose row 0 is the header, so that grid row 1 is Qt's row 0, and sizes its columns
 * from drawn widths in twips, their texts and the font. setColWidthTwips and applyFont give a
 * column its natural pixel width, fitText raises it as texts arrive, and spreadColumns shares out
 * the spare room of the viewport. The size hints rest on the same natural widths. Typed
 * characters, focus and cell movements leave as signals, and placeOverCell lays an editor on a
 * cell.
 */
#include "calculation/flex_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>
#include <numeric>

#include "calculation/font_twips.h"

namespace talvera {

namespace {

// The colour codes are stored beside the brushes because ColourOf cannot be reversed: a named code
// and a plain one may give the same colour.
constexpr int kBackRole = Qt::UserRole + 1;
constexpr int kForeRole = Qt::UserRole + 2;
// The least height the windows give a grid: the header and three rows and a bit.
constexpr int kLeastHeightTwips = 1400;
// A column drawn narrower than a pixel holds values the user does not see.
constexpr int kHiddenBelowTwips = 15;

// Zero marks a hidden column, which fitText and spreadColumns leave at zero. 14 twips give 0; 15
// give at least one pixel, however small the font.
int NaturalWidth(const FontTwips& scale, int twips) {
    return twips < kHiddenBelowTwips ? 0 : std::max(scale.across(twips), 1);
}

}  // namespace

QColor ColourOf(unsigned code) {
    switch (code) {
        case kWindowBackground: return QColor(255, 255, 255);
        case kWindowText: return QColor(0, 0, 0);
        case kGreyText: return QColor(128, 128, 128);
        case kInactiveCaptionText: return QColor(212, 208, 200);
        case kYellow: return QColor(255, 255, 0);
        default: break;
    }
    // A plain colour written blue-green-red.
    return QColor(code & 0xFF, (code >> 8) & 0xFF, (code >> 16) & 0xFF);
}

FlexGrid::FlexGrid(int columns, QWidget* parent) : QTableWidget(1, columns, parent) {
    verticalHeader()->hide();
    // Columns are sized from their texts here; the header's own least width
    // would add to narrow ones behind the sizing's back.
    horizontalHeader()->setMinimumSectionSize(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Both lists need their full length before applyFont indexes them. Columns start hidden, until
    // setColWidthTwips gives them a width.
    col_twips_.assign(std::size_t(columns), 0);
    natural_.assign(std::size_t(columns), 0);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    // With an item in each header cell, item_at can return row 0 without creating anything.
    for (int c = 0; c < columns; ++c) setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    applyFont();
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { fitMaximumHeight(); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { fitMaximumHeight(); });
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int old_row, int old_col) {
                if (row != old_row || col != old_col) emit enterCell();
            });
}

// Creates a missing cell on first write; the readers below leave it missing. The new cell gets the
// grid's colour as a brush but no kForeRole, so it still counts as having no colour of its own.
QTableWidgetItem* FlexGrid::item_at(int row, int col) {
    if (row == 0) return horizontalHeaderItem(col);
    QTableWidgetItem* cell = item(row - 1, col);
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        cell->setForeground(ColourOf(grid_fore_));
        setItem(row - 1, col, cell);
    }
    return cell;
}

QString FlexGrid::text(int row, int col) const {
    const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    return cell ? cell->text() : QString();
}

void FlexGrid::setText(int row, int col, const QString& text) {
    item_at(row, col)->setText(text);
    fitText(row, col, text);
}

unsigned FlexGrid::backColour(int row, int col) const {
    const QTableWidgetItem* cell = row == 0 ? nullptr : item(row - 1, col);
    // An unset role reads as 0, the same as a missing cell or the header.
    return cell ? cell->data(kBackRole).toUInt() : 0u;
}

void FlexGrid::setBackColour(int row, int col, unsigned code) {
    QTableWidgetItem* cell = item_at(row, col);
    cell->setData(kBackRole, code);
    cell->setBackground(ColourOf(code));
}

unsigned FlexGrid::foreColour(int row, int col) const {
    const QTableWidgetItem* cell = row == 0 ? nullptr : item(row - 1, col);
    if (cell == nullptr || !cell->data(kForeRole).isValid()) return grid_fore_;
    return cell->data(kForeRole).toUInt();
}

void FlexGrid::setForeColour(int row, int col, unsigned code) {
    QTableWidgetItem* cell = item_at(row, col);
    cell->setData(kForeRole, code);
    cell->setForeground(ColourOf(code));
}

// Also drops the colours set on single cells, so that they follow the grid again. Missing cells
// take the new colour when item_at creates them; the header is left as it is.
void FlexGrid::setGridForeColour(unsigned code) {
    grid_fore_ = code;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* cell = item(r, c)) {
                cell->setData(kForeRole, QVariant());
                cell->setForeground(ColourOf(code));
            }
}

void FlexGrid::moveCurrent(int row, int col) {
    // A hidden view scrolls to its current cell when it shows: a grid the
    // program moved through while out of view would open away from its top.
    const bool scrolls = hasAutoScroll();
    if (!isVisible()) setAutoScroll(false);
    // enterCell is emitted from within this call, so its handlers run before automatic scrolling
    // is restored.
    setCurrentCell(row, col);
    setAutoScroll(scrolls);
}

void FlexGrid::setRow(int row) {
    // The header and rows past the end are ignored. With no current cell Qt reports column -1,
    // which becomes column 0.
    if (row >= 1 && row < rows()) moveCurrent(row - 1, std::max(0, currentColumn()));
}

void FlexGrid::setCol(int col) {
    if (rowCount() > 0) moveCurrent(std::max(0, currentRow()), col);
}

void FlexGrid::scrollToFirstCell() {
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void FlexGrid::addItem(const QString& first_cell) {
    insertRow(rowCount());
    setText(rows() - 1, 0, first_cell);
}

void FlexGrid::removeItem(int row) {
    if (row >= 1 && row < rows()) removeRow(row - 1);
}

// Removes from the bottom and stops at the header, even for a wanted count of 0.
void FlexGrid::shrinkTo(int wanted) {
    while (rows() > wanted && rows() > 1) removeRow(rowCount() - 1);
}

// Starts the column afresh, dropping any widening by earlier texts. Just the header is measured
// again; a cell's text counts when it is next set or the font changes.
void FlexGrid::setColWidthTwips(int col, int twips) {
    if (col < 0 || col >= columnCount()) return;
    col_twips_[std::size_t(col)] = twips;
    natural_[std::size_t(col)] = NaturalWidth(FontTwips(font()), twips);
    fitText(0, col, text(0, col));
    spreadColumns();
}

void FlexGrid::setHeightTwips(int height) {
    height_ = height;
    updateGeometry();
}

int FlexGrid::neededWidth(int row, const QString& text) const {
    // Blanks that end a text draw nothing.
    qsizetype length = text.size();
    while (length > 0 && text[length - 1] == ' ') --length;
    if (length == 0) return 0;
    const QString shown = text.left(length);
    if (row == 0) {
        QStyleOptionHeader option;
        option.initFrom(horizontalHeader());
        option.text = shown;
        // The style adds its own header margins to the text's width.
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), horizontalHeader())
            .width();
    }
    // The item's text margins on both sides and the grid line.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With a style margin of 2, margin is 3 and the text gets 8 pixels more than its own width.
    return fontMetrics().horizontalAdvance(shown) + 2 * margin + 2;
}

// Widens and never narrows: at 40 pixels, a text needing 55 makes the column 55, and a later one
// needing 30 leaves it there.
void FlexGrid::fitText(int row, int col, const QString& text) {
    int& natural = natural_[std::size_t(col)];
    if (natural == 0) return;  // hidden
    const int needed = neededWidth(row, text);
    if (needed <= natural) return;
    natural = needed;
    spreadColumns();
    updateGeometry();
}

void FlexGrid::applyFont() {
    const FontTwips twips(font());
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(
        std::max(twips.down(300), fontMetrics().height() + 4));
    for (int c = 0; c < columnCount(); ++c) {
        // Going back to the drawn width first lets a column shrink when the new font is smaller.
        natural_[std::size_t(c)] = NaturalWidth(twips, col_twips_[std::size_t(c)]);
        fitText(0, c, text(0, c));
        for (int r = 0; r < rowCount(); ++r)
            if (const QTableWidgetItem* cell = item(r, c)) fitText(r + 1, c, cell->text());
    }
    spreadColumns();
    fitMaximumHeight();
    updateGeometry();
}

int FlexGrid::columnsWidth() const { return std::accumulate(natural_.begin(), natural_.end(), 0); }

// Shares the spare room in proportion to the natural widths. For widths 50, 100 and 0 in a room of
// 200, 50 pixels are spare: the shares are 16, 33 and 0, and the pixel lost in rounding goes to
// the last visible column, giving 66, 134 and 0. With too little room, columns keep their natural
// widths and the grid scrolls.
void FlexGrid::spreadColumns() {
    // The room the viewport gives, beside a vertical scroll bar only while
    // one is shown: columns that fit never need a horizontal one.
    const int room = viewport()->width();
    const int natural = columnsWidth();
    const int extra = natural > 0 ? std::max(0, room - natural) : 0;
    int given = 0;
    int last = -1;
    for (int c = 0; c < columnCount(); ++c) {
        const int base = natural_[std::size_t(c)];
        // The product is formed in 64 bits against overflow, and the divisor is at least 1 when
        // all columns are hidden.
        const int share = static_cast<int>(static_cast<long long>(extra) * base / std::max(natural, 1));
        given += share;
        if (base > 0) last = c;
        setColumnWidth(c, base + share);
    }
    if (last >= 0) setColumnWidth(last, columnWidth(last) + extra - given);
}

int FlexGrid::headerHeight() const { return horizontalHeader()->sizeHint().height(); }

QSize FlexGrid::sizeFor(int height_twips) const {
    const int frame = 2 * frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const long long row = verticalHeader()->defaultSectionSize();
    // The first 300 twips stand for the header, which is measured separately. With rows of 20
    // pixels, 1400 twips leave 1100 * 20 / 300 = 73 pixels for rows.
    const auto rows = static_cast<int>(std::max(height_twips - 300, 0) * row / 300);
    return {frame + columnsWidth() + bar, frame + headerHeight() + rows};
}

void FlexGrid::setGrowsToRows(bool grows) {
    grows_to_rows_ = grows;
    // Lifts the earlier limit, since fitMaximumHeight does nothing once growing is off.
    if (!grows) setMaximumHeight(QWIDGETSIZE_MAX);
    fitMaximumHeight();
}

void FlexGrid::fitMaximumHeight() {
    if (!grows_to_rows_) return;
    const int rows = 2 * frameWidth() + headerHeight() + verticalHeader()->length();
    // The maximum must not fall below the minimum when there are few rows.
    setMaximumHeight(std::max(rows, minimumSizeHint().height()));
}

// A grid that takes the rest asks for its least size, leaving the layout to stretch it.
QSize FlexGrid::sizeHint() const { return takes_rest_ ? minimumSizeHint() : sizeFor(height_); }

QSize FlexGrid::minimumSizeHint() const {
    QSize least = sizeFor(std::min(height_, kLeastHeightTwips));
    if (least_columns_ > 0) {
        // With two least columns out of five, the widths of the last three are taken off. The
        // limit keeps the start within the list when more columns are asked for than exist.
        const auto shown = natural_.begin() + std::min<std::ptrdiff_t>(least_columns_, std::ssize(natural_));
        least.rwidth() -= std::accumulate(shown, natural_.end(), 0);
        // Below the columns a horizontal scroll bar takes a row's room.
        least.rheight() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    }
    return least;
}

void FlexGrid::setLeastColumns(int columns) {
    least_columns_ = std::max(columns, 0);
    // Read by the tests' fit checks: columns beyond the room are meant to scroll.
    setProperty("scrollsColumns", least_columns_ > 0);
    updateGeometry();
}

QRect FlexGrid::cellRect(int row, int col) const {
    // visualRect counts from the viewport's corner; the shift gives the grid's own coordinates,
    // header included. Row 0 has no model index, so this serves data rows only.
    QRect rect = visualRect(model()->index(row - 1, col));
    return rect.translated(viewport()->pos());
}

void FlexGrid::placeOverCell(QWidget& editor, int row, int col, QSize drawn_twips) const {
    const QRect cell = cellRect(row, col);
    const FontTwips scale(editor.font());
    // The editor covers at least the cell and may reach past its right and lower edges where its
    // drawn size is larger.
    QSize size(std::max(cell.width(), scale.across(drawn_twips.width())),
               std::max(cell.height(), scale.down(drawn_twips.height())));
    if (const auto* list = qobject_cast<const QListWidget*>(&editor))
        size.setWidth(std::max(size.width(), ItemsWidth(*list)));
    editor.setGeometry(QRect(cell.topLeft(), size));
}

int CharacterCode(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        default: break;
    }
    const QString typed = event->text();
    // Accepts one character from 32 to 255: "A" gives 65, while the euro sign (8364) and keys
    // without text give -1.
    if (typed.size() == 1 && typed[0].unicode() >= 32 && typed[0].unicode() < 256)
        return typed[0].unicode();
    return -1;
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    const int code = CharacterCode(event);
    // Characters, Enter, Escape and Backspace go to the owner alone; Tab and keys such as the
    // arrows keep the table's own handling.
    if (code >= 0 && code != 9) {
        emit keyPressed(code);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableWidget::mouseDoubleClickEvent(event);
    emit dblClicked();
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    emit gotFocus();
}

void FlexGrid::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) applyFont();
}

bool FlexGrid::viewportEvent(QEvent* event) {
    // The viewport is resized with the grid, and alone where a vertical
    // scroll bar comes or goes.
    if (event->type() != QEvent::Resize) return QTableWidget::viewportEvent(event);
    // Widths are set before the table handles the resize, so that it works out its scroll bars
    // from the new ones. cellsMoved comes last, when cellRect gives the final places.
    spreadColumns();
    const bool handled = QTableWidget::viewportEvent(event);
    emit cellsMoved();
    return handled;
}

void FlexGrid::moveEvent(QMoveEvent* event) {
    QTableWidget::moveEvent(event);
    emit cellsMoved();
}

void FlexGrid::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    // Sent after the scroll, so that a listener placing an editor reads the cell's new position.
    emit scrolled();
}

}  // namespace talvera
