#include "calculation/flex_grid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace talvera {

namespace {

constexpr int kBackRole = Qt::UserRole + 1;
constexpr int kForeRole = Qt::UserRole + 2;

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
    verticalHeader()->setDefaultSectionSize(Pixels(300));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    for (int c = 0; c < columns; ++c) setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int old_row, int old_col) {
                if (row != old_row || col != old_col) emit enterCell();
            });
}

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

void FlexGrid::setText(int row, int col, const QString& text) { item_at(row, col)->setText(text); }

unsigned FlexGrid::backColour(int row, int col) const {
    const QTableWidgetItem* cell = row == 0 ? nullptr : item(row - 1, col);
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

void FlexGrid::setGridForeColour(unsigned code) {
    grid_fore_ = code;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* cell = item(r, c)) {
                cell->setData(kForeRole, QVariant());
                cell->setForeground(ColourOf(code));
            }
}

void FlexGrid::setRow(int row) {
    if (row >= 1 && row < rows()) setCurrentCell(row - 1, std::max(0, currentColumn()));
}

void FlexGrid::setCol(int col) {
    if (rowCount() > 0) setCurrentCell(std::max(0, currentRow()), col);
}

void FlexGrid::addItem(const QString& first_cell) {
    insertRow(rowCount());
    setText(rows() - 1, 0, first_cell);
}

void FlexGrid::removeItem(int row) {
    if (row >= 1 && row < rows()) removeRow(row - 1);
}

void FlexGrid::shrinkTo(int wanted) {
    while (rows() > wanted && rows() > 1) removeRow(rowCount() - 1);
}

void FlexGrid::setColWidthTwips(int col, int twips) { setColumnWidth(col, Pixels(twips)); }

void FlexGrid::setGeometryTwips(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    setGeometry(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

QRect FlexGrid::cellRect(int row, int col) const {
    QRect rect = visualRect(model()->index(row - 1, col));
    return rect.translated(viewport()->pos());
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
    if (typed.size() == 1 && typed[0].unicode() >= 32 && typed[0].unicode() < 256)
        return typed[0].unicode();
    return -1;
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    const int code = CharacterCode(event);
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

void FlexGrid::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    emit scrolled();
}

}  // namespace talvera
