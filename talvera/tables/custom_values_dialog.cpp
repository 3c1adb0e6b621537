/*
 * Lets the user edit the custom values of one table grid row, with a separate pair of list boxes
 * kept per row. Activation picks the list for the shared state's CustomRow and shows the text box
 * and its buttons only for numeric inputs. Adding, deleting or picking then changes that list and
 * writes the matching texts into the grid's current row. CustomRow and the grid's current row must
 * therefore mean the same row while the dialog is open.
 */
#include "tables/custom_values_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include <textconv/text_conversions.h>
#include <textconv/typed_number.h>

#include "calculation/cell_editors.h"
#include "calculation/flex_grid.h"
#include "calculation/font_twips.h"
#include "calculation/grid_text.h"

namespace talvera {

namespace {

// Entries are compared as numbers, because as texts "10" would sort before "9".
double ValueOf(const QListWidgetItem* item) { return ShownNumber(item->text()); }

// "NAME (UNITS)", or the name alone for an input without units.
QString InputCaption(const std::string& name, const std::string& units) {
    QString caption = Latin1(name);
    if (!units.empty()) caption += " (" + Latin1(units) + ")";
    return caption;
}

}  // namespace

frmCustomValues::frmCustomValues(FrontEnd& front_end, FlexGrid& table_grid, QWidget* parent)
    : QDialog(parent), fe_(front_end), s_(front_end.state), grid_(table_grid) {
    setObjectName("frmCustomValues");
    setWindowTitle("Custom Values");
    lblInput = new QLabel(this);
    lblInput->setObjectName("lblInput");
    CustText = new QLineEdit(this);
    CustText->setToolTip("Enter Custom Input Values");
    cmdAdd = new QPushButton("Add", this);
    cmdAdd->setToolTip("Add Value To List");
    cmdDelete = new QPushButton("Delete", this);
    cmdDelete->setToolTip("Delete Value From List");
    cmdClose = new QPushButton("Close", this);
    cmdClose->setToolTip("Close Custom Values");
    // Without this, Enter pressed elsewhere in the dialog would click one of the buttons, as
    // QDialog makes them auto-default.
    for (QPushButton* button : {cmdAdd, cmdDelete, cmdClose}) button->setAutoDefault(false);
    lists_ = new QStackedWidget(this);
    empty_ = new QListWidget(this);
    lists_->addWidget(empty_);
    auto* layout = new QGridLayout(this);
    layout->addWidget(lblInput, 0, 0, 1, 2);
    layout->addWidget(CustText, 1, 0);
    layout->addWidget(cmdAdd, 1, 1);
    layout->addWidget(lists_, 2, 0, 3, 1);
    layout->addWidget(cmdDelete, 2, 1);
    layout->addWidget(cmdClose, 4, 1);
    layout->setRowStretch(3, 1);  // a taller dialog shows more of the list
    resize(FontTwips(font()).size({5400, 4500}));
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    CustText->installEventFilter(this);
    InstallKeyPreview(this, [this](int key) { return Form_KeyDown(key); });
    recreateLists(0);
}

// The list is created without a parent; adding it to the stack gives it an owner. Item lists
// toggle each clicked entry, number lists keep a single current one.
QListWidget* frmCustomValues::newList(bool items) {
    auto* list = new QListWidget;
    if (items) {
        list->setToolTip("Select Custom Enumerated Values");
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem* item) {
            ListEnums_Click(list, list->row(item));
        });
    } else {
        list->setToolTip("Custom Value Listing");
        connect(list, &QListWidget::itemClicked, this, [this] { CustVals_Click(); });
    }
    lists_->addWidget(list);
    return list;
}

// Element r belongs to grid row r, so 3 rows give vectors of 4 elements with element 0 as a spare.
// All values held for the old rows are lost.
void frmCustomValues::recreateLists(int rows) {
    for (auto* arrays : {&ListEnums, &CustVals}) {
        // Deleting a list box also takes its page out of the stack.
        while (arrays->size() > 1) {
            delete arrays->back();
            arrays->pop_back();
        }
    }
    if (ListEnums.empty()) ListEnums.push_back(newList(true));
    if (CustVals.empty()) CustVals.push_back(newList(false));
    for (int r = 1; r <= rows; ++r) ListEnums.push_back(newList(true));
    for (int r = 1; r <= rows; ++r) CustVals.push_back(newList(false));
}

// Fills the dialog before the modal loop starts; hiding the dialog ends that loop, so the call
// returns with the lists intact.
void frmCustomValues::showModal() {
    Form_Activate();
    exec();
}

void frmCustomValues::Form_Activate() {
    // Column 1 of the current grid row starts with the input's number.
    inputId_ = static_cast<short>(textconv::LeadingNumber(Text(grid_.text(grid_.row(), 1))));
    std::string name, units;
    fe_.engine.get_input_info(inputId_, s_.CurInputType, name, units);
    units_ = units;
    lblInput->setText(InputCaption(name, units));
    // Starts from the blank page with the editing controls hidden, which is how the dialog stays
    // when CustomRow has no list.
    lists_->setCurrentWidget(empty_);
    CustText->hide();
    cmdDelete->hide();
    cmdAdd->hide();
    const int row = s_.CustomRow;
    // One bound serves both vectors, as recreateLists gives them the same length.
    if (row < 1 || row >= int(CustVals.size())) return;
    // Types 0 and 2 are the numeric ones, 2 taking whole numbers; other types choose from items.
    if (s_.CurInputType != 0 && s_.CurInputType != 2) {
        lists_->setCurrentWidget(ListEnums[row]);
        return;
    }
    QListWidget* values = CustVals[row];
    lists_->setCurrentWidget(values);
    CustText->show();
    cmdDelete->show();
    cmdAdd->show();
    if (values->count() > 0) values->setCurrentRow(0);
    CustText->setText(values->currentItem() ? values->currentItem()->text() : QString());
    CustText->setFocus();
}

std::optional<TypedValue> frmCustomValues::validate() {
    const TypedValue typed = ReadTypedValue(CustText->text(), units_, s_.CurInputType == 2);
    if (!typed.refusal) return typed;
    fe_.messages.show(
        {*typed.refusal, kProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok});
    CustText->setFocus();
    return std::nullopt;
}

void frmCustomValues::addValue() {
    if (CustText->text().isEmpty()) return;
    const std::optional<TypedValue> typed = validate();
    if (!typed) return;
    // Listed as typed, but with the user's decimal separator for the point,
    // without thousands grouped and without the units, reading back as
    // itself when picked to edit: the run reads the list's texts.
    const QString listed = Latin1(textconv::ShownNumberText(typed->number));
    // Read back from the listed text, so that the new value has gone through the same formatting
    // as the entries it is compared with.
    const double v = ShownNumber(listed);
    QListWidget* values = CustVals[s_.CustomRow];
    const int n = values->count();
    int at = n;
    if (n > 0) {
        if (ValueOf(values->item(0)) > v) {
            at = 0;
        } else if (ValueOf(values->item(n - 1)) < v) {
            at = n;
        } else {
            // Here the value lies between the first and last entries, so an equal or a greater one
            // is found. With 10, 20, 30, adding 25 inserts at 2; adding 20 also inserts at 2,
            // after its equal, so duplicates are kept.
            int equal = -1, greater = -1;
            for (int i = 0; i < n && equal < 0; ++i) {
                const double e = ValueOf(values->item(i));
                if (e == v) equal = i;
                if (greater < 0 && e > v) greater = i;
            }
            at = equal >= 0 ? equal + 1 : greater;
        }
    }
    values->insertItem(at, listed);
    values->setCurrentRow(at);
    // Columns 6 to 8 hold the low, high and step of the range, which the list now replaces.
    for (int c = 6; c <= 8; ++c) grid_.setText(grid_.row(), c, "Custom");
    // Selecting the text lets the next typed value overwrite it.
    CustText->selectAll();
    CustText->setFocus();
}

void frmCustomValues::cmdAdd_Click() { addValue(); }

void frmCustomValues::cmdDelete_Click() {
    QListWidget* values = CustVals[s_.CustomRow];
    if (values->count() > 0) {
        // takeItem hands over ownership, hence the delete. With no current row (-1) the first
        // entry goes.
        delete values->takeItem(std::max(0, values->currentRow()));
        if (values->count() > 0) values->setCurrentRow(0);
        // Runs only when this deletion emptied the list; pressing Delete on an empty list leaves
        // the grid alone.
        if (values->count() == 0) {
            // No custom value left: the row gets its range back.
            std::string name, units;
            fe_.engine.get_input_info(inputId_, s_.CurInputType, name, units);
            double low = 0, high = 0;
            if (s_.CurInputType == 0) {
                double ignored = 0;
                fe_.engine.get_double_input_info(inputId_, low, high, ignored);
            } else if (s_.CurInputType == 2) {
                short min = 0, max = 0, ignored = 0;
                fe_.engine.get_int_input_info(inputId_, min, max, ignored);
                low = min, high = max;
            }
            grid_.setText(grid_.row(), 6, Number(low));
            grid_.setText(grid_.row(), 7, Number(high));
            // The step is computed from the range; the engine's third value is not used.
            grid_.setText(grid_.row(), 8, Number(DefaultStep(low, high, s_.CurInputType == 2)));
        }
        CustText->setText(values->currentItem() ? values->currentItem()->text() : QString());
    }
    CustText->setFocus();
}

// Copies the picked value into the box. Adding it after a change inserts a new entry, and the
// picked one stays until it is deleted.
void frmCustomValues::CustVals_Click() {
    QListWidget* values = CustVals[s_.CustomRow];
    if (values->currentItem()) CustText->setText(values->currentItem()->text());
    CustText->setFocus();
}

// Keeps "All" and the single items exclusive, relying on "All" being item 0. Picking A clears
// "All" and marks the row Custom; clicking A again leaves nothing selected, so "All" comes back.
void frmCustomValues::ListEnums_Click(QListWidget* list, int clicked) {
    const int row = grid_.row();
    if (clicked >= 0 && list->item(clicked)->text() == kAllItems) {
        grid_.setText(row, 8, kAllItems);
        // The click has already toggled the entry, so "All" is selected again here even if it was
        // on before.
        for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(i == 0);
        return;
    }
    for (int i = 1; i < list->count(); ++i) {
        if (list->item(i)->isSelected()) {
            list->item(0)->setSelected(false);
            grid_.setText(row, 8, "Custom");
            return;
        }
    }
    grid_.setText(row, 8, kAllItems);
    list->item(0)->setSelected(true);
}

void frmCustomValues::cmdClose_Click() {
    fe_.topic(0);
    hide();
}

// The topic follows the kind of list shown, and is set on every key; only key 112 displays it and
// counts as handled.
bool frmCustomValues::Form_KeyDown(int key) {
    fe_.topic(CustText->isHidden() ? 309 : 308);
    if (key != 112) return false;
    fe_.show_topic();
    return true;
}

// Leaving the box checks its text only while box and dialog are showing, so hiding either raises
// no message. Window switches and popups are let through as well.
bool frmCustomValues::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CustText) {
        if (event->type() == QEvent::FocusIn) {
            CustText->selectAll();
        } else if (event->type() == QEvent::FocusOut && !CustText->isHidden() && isVisible()) {
            // The focus may not leave a text that is not a number; Add tests
            // the text itself.
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            // An empty text passes: nothing is added from it.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                QApplication::focusWidget() != cmdAdd && !CustText->text().isEmpty())
                validate();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                addValue();
                return true;
            }
            // Handled here because QDialog's own Escape would close the dialog without resetting
            // the topic.
            if (key == Qt::Key_Escape) {
                cmdClose_Click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCustomValues::closeEvent(QCloseEvent* event) {
    fe_.topic(0);
    // The close is refused and the dialog only hidden, since its list boxes are the sole store of
    // the values.
    event->ignore();
    hide();
}

}  // namespace talvera
