// Where a window shows less than its texts: every visible label, button
// caption, tab, header section, grid cell, list item, box text and group
// title is measured with its widget's font against the room the widget gives
// it, and a grid whose columns fit is expected to show no horizontal scroll
// bar. Serves the tests of both desktop programs, in any font.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

namespace fit_detail {

inline QString Shown(QString text) {
    // Mnemonic marks draw nothing; "&&" draws one ampersand.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    // Blanks that end a text draw nothing.
    while (!out.isEmpty() && out.back() == ' ') out.chop(1);
    return out;
}

// Messages are built by appending: g++ 12 warns wrongly of overlapping copies
// in a literal added to a temporary string.
inline std::string Name(const QWidget& widget) {
    std::string name = widget.metaObject()->className();
    if (!widget.objectName().isEmpty()) name.append(" ").append(widget.objectName().toStdString());
    return name;
}

inline std::string Quoted(const QString& text) {
    return std::string("\"").append(text.toStdString()).append("\"");
}

class Faults {
  public:
    void need(const QWidget& widget, const QString& text, int needed, int room) {
        if (needed <= room) return;
        add(widget, std::string(Quoted(text))
                        .append(" needs ")
                        .append(std::to_string(needed))
                        .append(" pixels, has ")
                        .append(std::to_string(room)));
    }
    void add(const QWidget& widget, const std::string& what) {
        found.push_back(Name(widget).append(" ").append(what));
    }
    std::vector<std::string> found;
};

inline int Width(const QWidget& widget, const QString& text) {
    return widget.fontMetrics().horizontalAdvance(text);
}

inline void CheckLabel(const QLabel& label, Faults& faults) {
    if (label.text().isEmpty() || label.textFormat() == Qt::RichText) return;
    // A label that shortens its text on purpose and shows it whole on hover.
    if (label.property("elidesText").toBool()) return;
    const QString text = Shown(label.text());
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                                    -label.margin());
    if (label.wordWrap()) {
        for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            faults.need(label, word, Width(label, word), room.width());
        faults.need(label, text, label.heightForWidth(label.width()), label.height());
        return;
    }
    const QStringList lines = text.split('\n');
    for (const QString& line : lines) faults.need(label, line, Width(label, line), room.width());
    faults.need(label, text, int(lines.size()) * label.fontMetrics().height(), room.height());
}

inline void CheckButton(const QAbstractButton& button, Faults& faults) {
    const QString text = Shown(button.text());
    if (text.isEmpty()) return;
    if (auto* tool = qobject_cast<const QToolButton*>(&button);
        tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return;
    if (auto* push = qobject_cast<const QPushButton*>(&button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.rect = push->rect();
        const QRect room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        const int icon = push->icon().isNull() ? 0 : push->iconSize().width() + 4;
        faults.need(button, text, Width(button, text) + icon, room.width());
        return;
    }
    // Check boxes, radio buttons and tool buttons with captions: their own
    // size hint is what the caption needs.
    faults.need(button, text, button.sizeHint().width(), button.width());
}

inline void CheckTabs(const QTabBar& bar, Faults& faults) {
    const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabVisible(i)) continue;
        const QString text = Shown(bar.tabText(i));
        const QRect tab = bar.tabRect(i);
        faults.need(bar, text, Width(bar, text) + space, tab.width());
        if (tab.right() >= bar.width() || tab.left() < 0)
            faults.add(bar, std::string("tab ").append(Quoted(text)).append(" lies outside the bar"));
    }
}

inline void CheckHeader(const QHeaderView& header, Faults& faults) {
    if (header.orientation() != Qt::Horizontal || header.model() == nullptr) return;
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) == 0) continue;
        const QString text = Shown(header.model()->headerData(section, Qt::Horizontal).toString());
        if (text.isEmpty()) continue;
        faults.need(header, text, Width(header, text) + 2 * margin, header.sectionSize(section));
    }
}

// Grids: every cell text within its column, every column within the grid
// (or, for a grid that scrolls its columns, behind its horizontal scroll
// bar), and no horizontal scroll bar where they fit.
inline void CheckTable(const QTableView& table, Faults& faults) {
    const QAbstractItemModel* model = table.model();
    if (model == nullptr) return;
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    const int grid_line = table.showGrid() ? 1 : 0;
    int columns = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (table.isColumnHidden(c) || table.columnWidth(c) == 0) continue;
        columns += table.columnWidth(c);
        for (int r = 0; r < model->rowCount(); ++r) {
            if (table.isRowHidden(r)) continue;
            const QString text = Shown(model->index(r, c).data().toString());
            if (text.isEmpty()) continue;
            faults.need(table, text, Width(table, text) + 2 * margin + grid_line, table.columnWidth(c));
        }
    }
    // Without a vertical scroll bar every row must show whole.
    const int rows_height = table.verticalHeader()->length();
    if (!table.verticalScrollBar()->isVisible() && rows_height > table.viewport()->height())
        faults.add(table, std::string("rows need ")
                              .append(std::to_string(rows_height))
                              .append(" pixels with no vertical scroll bar, the grid shows ")
                              .append(std::to_string(table.viewport()->height())));
    const int room = table.viewport()->width();
    // A grid made to scroll its columns in a narrow window shows them
    // through its horizontal scroll bar.
    const bool scrolls_columns = table.property("scrollsColumns").toBool();
    if (columns > room) {
        if (!scrolls_columns || !table.horizontalScrollBar()->isVisible())
            faults.add(table, std::string("columns need ")
                                  .append(std::to_string(columns))
                                  .append(" pixels, the grid shows ")
                                  .append(std::to_string(room)));
    } else if (table.horizontalScrollBar()->isVisible())
        faults.add(table, "shows a horizontal scroll bar although its columns fit");
}

inline void CheckList(const QListView& list, Faults& faults) {
    const QAbstractItemModel* model = list.model();
    if (model == nullptr) return;
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const int room = list.viewport()->width();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (list.isRowHidden(r)) continue;
        const QString text = Shown(model->index(r, list.modelColumn()).data().toString());
        if (!text.isEmpty()) faults.need(list, text, Width(list, text) + 2 * margin, room);
    }
    if (list.horizontalScrollBar()->isVisible()) faults.add(list, "shows a horizontal scroll bar");
}

inline void CheckLineEdit(const QLineEdit& edit, Faults& faults) {
    const QString text = edit.echoMode() == QLineEdit::Normal ? edit.text() : QString();
    if (Shown(text).isEmpty()) return;
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins text_margins = edit.textMargins();
    // The box keeps two pixels clear on each side of its text.
    const int room = contents.width() - text_margins.left() - text_margins.right() - 4;
    faults.need(edit, Shown(text), Width(edit, Shown(text)), room);
}

inline void CheckCombo(const QComboBox& combo, Faults& faults) {
    const QString text = Shown(combo.currentText());
    if (text.isEmpty()) return;
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.rect = combo.rect();
    option.editable = combo.isEditable();
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    faults.need(combo, text, Width(combo, text), field.width());
}

inline void CheckGroup(const QGroupBox& group, Faults& faults) {
    const QString title = Shown(group.title());
    if (title.isEmpty()) return;
    faults.need(group, title, Width(group, title), group.width());
}

}  // namespace fit_detail

// What the window and its visible children show only in part, one line each;
// empty when every text is shown whole.
inline std::vector<std::string> ClippedTexts(const QWidget& window) {
    using namespace fit_detail;
    Faults faults;
    QList<const QWidget*> widgets{&window};
    for (const QWidget* child : window.findChildren<const QWidget*>()) widgets.push_back(child);
    for (const QWidget* widget : widgets) {
        if (!widget->isVisible()) continue;
        if (auto* label = qobject_cast<const QLabel*>(widget)) CheckLabel(*label, faults);
        if (auto* button = qobject_cast<const QAbstractButton*>(widget)) CheckButton(*button, faults);
        if (auto* bar = qobject_cast<const QTabBar*>(widget)) CheckTabs(*bar, faults);
        if (auto* header = qobject_cast<const QHeaderView*>(widget)) CheckHeader(*header, faults);
        if (auto* table = qobject_cast<const QTableView*>(widget)) CheckTable(*table, faults);
        if (auto* list = qobject_cast<const QListView*>(widget)) CheckList(*list, faults);
        if (auto* edit = qobject_cast<const QLineEdit*>(widget)) CheckLineEdit(*edit, faults);
        if (auto* combo = qobject_cast<const QComboBox*>(widget)) CheckCombo(*combo, faults);
        if (auto* group = qobject_cast<const QGroupBox*>(widget)) CheckGroup(*group, faults);
    }
    return faults.found;
}

// Visible children that reach past their parent's edges, one line each: a
// child window or panel cut off by the window that holds it. The contents
// of scroll areas, which scroll, are not counted.
inline std::vector<std::string> ChildrenOutsideParents(const QWidget& window) {
    using namespace fit_detail;
    Faults faults;
    for (const QWidget* child : window.findChildren<const QWidget*>()) {
        const QWidget* parent = child->parentWidget();
        if (parent == nullptr || child->isWindow() || !child->isVisible()) continue;
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            area != nullptr && area->viewport() == parent && qobject_cast<const QMdiArea*>(area) == nullptr)
            continue;
        if (parent->rect().contains(child->geometry())) continue;
        const QRect g = child->geometry();
        faults.add(*child, std::string("at ")
                               .append(std::to_string(g.x()) + "," + std::to_string(g.y()) + " ")
                               .append(std::to_string(g.width()) + "x" + std::to_string(g.height()))
                               .append(" reaches past its parent ")
                               .append(Name(*parent) + " " + std::to_string(parent->width()) + "x" +
                                       std::to_string(parent->height())));
    }
    return faults.found;
}

// Lets the layout and paint events a change queued run.
inline void Settle() {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

// Saves the widget as "<stem>_<100 or 150>.png" for `scale` in `folder`;
// the file's path where that failed, else empty.
inline std::string SavePicture(QWidget& widget, const char* folder, const std::string& stem, double scale) {
    const std::filesystem::path where = folder;
    std::filesystem::create_directories(where);
    const auto file = where / std::string(stem).append(scale > 1.0 ? "_150" : "_100").append(".png");
    return widget.grab().save(QString::fromStdString(file.string())) ? std::string() : file.string();
}

// ClippedTexts once the window has settled; where `folder` is given, the
// window is first saved there (SavePicture).
inline std::vector<std::string> SettledClippedTexts(QWidget& window, const char* folder,
                                                    const std::string& stem, double scale) {
    Settle();
    if (folder != nullptr) {
        if (const std::string failed = SavePicture(window, folder, stem, scale); !failed.empty())
            return {"picture not saved: " + failed};
    }
    return ClippedTexts(window);
}

// The name of a test run at a font `scale` times the platform's.
inline std::string ScaleName(double scale) { return scale > 1.0 ? "OneAndAHalf" : "PlatformFont"; }

// The application's font at `scale` times its size while it lives, the
// platform's own again after.
class ScaledAppFont {
  public:
    explicit ScaledAppFont(double scale) : saved_(QApplication::font()) {
        QFont font = saved_;
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * scale);
        else
            font.setPixelSize(static_cast<int>(font.pixelSize() * scale + 0.5));
        QApplication::setFont(font);
    }
    ~ScaledAppFont() { QApplication::setFont(saved_); }
    ScaledAppFont(const ScaledAppFont&) = delete;
    ScaledAppFont& operator=(const ScaledAppFont&) = delete;

  private:
    QFont saved_;
};

}  // namespace test_support
