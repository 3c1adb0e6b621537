// Editing the table grid in place: the text editor over numeric cells, the
// item list over a fixed enumerated input's value, the step checks, and the
// "Customize" button that follows an iterated row.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

#include <textconv/text_conversions.h>
#include <textconv/typed_number.h>

#include "calculation/calc_window.h"
#include "calculation/cell_editors.h"
#include "calculation/flex_grid.h"
#include "calculation/grid_text.h"
#include "calculation/output_format.h"
#include "tables/custom_values_dialog.h"

namespace talvera {

void frmMain::EditTableCell(int code) {
    txtEdit->setText(Latin1(textconv::Trimmed(Text(txtEdit->text()))));
    const int row = fgTable->row();
    const int col = fgTable->col();
    if (row < 1 || code == 27 || col < 5) return;
    const bool iterated = !fgTable->text(row, 0).isEmpty();
    if (col == 5 && iterated) return;
    if (col >= 6 && !iterated) return;
    const QString step = fgTable->text(row, 8);
    if (step == kAllItems || step == "Custom") return;
    fgTable->setBackColour(row, col, kWindowText);
    fgTable->setForeColour(row, col, kWindowBackground);
    s_.CellEdited = kTrue;
    const auto id = static_cast<short>(std::nearbyint(CellNumber(fgTable, row, 1)));
    std::string name, units;
    fe_.engine.get_input_info(id, s_.CurInputType, name, units);
    s_.EditRow = static_cast<short>(row);
    editCol_ = col;
    editUnits_ = units;
    editRefused_ = false;
    if (s_.CurInputType != 0 && s_.CurInputType != 2) {
        comTtEnums->clear();
        int position = 0;
        for (const EngineItem& item : InputItems(fe_.engine, id, s_.CurInputType)) {
            auto* entry = new QListWidgetItem(Latin1(item.label));
            entry->setData(Qt::UserRole, position++);
            comTtEnums->addItem(entry);
        }
        const QString shown = Latin1(textconv::Trimmed(Text(fgTable->text(row, 5))));
        for (int i = 0; i < comTtEnums->count(); ++i)
            if (comTtEnums->item(i)->text() == shown) comTtEnums->setCurrentRow(i);
        fgTable->placeOverCell(*comTtEnums, row, col, {2400, 1200});
        comTtEnums->show();
        comTtEnums->setEnabled(true);
        comTtEnums->setFocus();
        return;
    }
    if (code > 32 || code < 0) {
        if (StartsNumber(code)) {
            txtEdit->setText(QString(QChar(code)));
            txtEdit->setCursorPosition(1);
        } else {
            txtEdit->setText("");
        }
    } else {
        txtEdit->setText(fgTable->text(row, col));
        txtEdit->selectAll();
    }
    fgTable->placeOverCell(*txtEdit, row, col);
    txtEdit->show();
    s_.TableEditShown = kTrue;
    txtEdit->setFocus();
}

bool frmMain::txtEdit_KeyPress(int code) { return RefusedByNumberEditor(code); }

bool frmMain::tableEditKeyDown(int key) {
    switch (key) {
        case 13:
            fgTable->setFocus();
            fgTable_LeaveCell();
            return true;
        case 27:
            txtEdit->hide();
            fgTable->setFocus();
            fgTable_GotFocus();
            return true;
        case 38:
        case 40: {
            fgTable->setFocus();
            fgTable_LeaveCell();
            QApplication::processEvents();
            // A refused value keeps its row current, as Enter does.
            const int row = fgTable->row();
            if (editRefused_) return true;
            if (key == 38 && row > 1) fgTable->setRow(row - 1);
            if (key == 40 && row < fgTable->rows() - 1) fgTable->setRow(row + 1);
            return true;
        }
        default: return false;
    }
}

void frmMain::comTtEnums_Commit() {
    comTtEnums->hide();
    const int row = s_.EditRow;
    QListWidgetItem* chosen = comTtEnums->currentItem();
    if (chosen != nullptr && row >= 1) {
        fgTable->setText(row, 5, Latin1(textconv::Trimmed(Text(chosen->text()))));
        const auto id = static_cast<short>(std::nearbyint(CellNumber(fgTable, row, 1)));
        const auto p = static_cast<short>(chosen->data(Qt::UserRole).toInt());
        if (s_.CurInputType == 1)
            fgTable->setText(row, 9, Latin1(std::to_string(fe_.engine.get_nth_input_enum_item_id(id, p))));
        else if (s_.CurInputType == 3)
            fgTable->setText(row, 9, Number(fe_.engine.get_nth_input_enum_double_item_id(id, p)));
    }
    fgTable->setFocus();
    fgTable_GotFocus();
}

void frmMain::fgTable_GotFocus() {
    if (!comTtEnums->isHidden()) comTtEnums_Commit();
    fgTable_LeaveCell();
}

void frmMain::fgTable_LeaveCell() {
    if (committing_) return;
    ShowEnums->hide();
    if (s_.GridsLoaded == kTrue && s_.CellEdited == kTrue) {
        s_.CellEdited = kFalse;
        fgTable->setBackColour(s_.EditRow, editCol_, kWindowBackground);
        fgTable->setForeColour(s_.EditRow, editCol_, kWindowText);
    }
    if (txtEdit->isHidden()) return;
    committing_ = true;
    const int row = s_.EditRow;
    const int col = editCol_;
    // Read whole in the user's locale: a text that is no one number there
    // (an empty one too), or one in another unit, is refused with the
    // reason. An integer input takes whole values only.
    const bool integer = s_.CurInputType == 2;
    const bool typed_input = s_.CurInputType == 0 || integer;
    const TypedValue typed =
        typed_input ? ReadTypedValue(txtEdit->text(), editUnits_, integer) : TypedValue{};
    const double v = typed.value;
    const QString written = Number(v);
    auto refuse = [this](const std::string& text) {
        editRefused_ = true;
        if (s_.TableEditShown == kTrue)
            fe_.messages.show({text, "Error", MessageIcon::Critical, MessageButtons::Ok});
        s_.TableEditShown = kFalse;
    };
    if (typed.refusal) {
        refuse(*typed.refusal);
    } else if (typed_input && fgTable->text(row, 0).isEmpty()) {
        if (col == 5) fgTable->setText(row, 5, written);
    } else if (typed_input) {
        if (col == 6) {
            if (CellNumber(fgTable, row, 7) > v)
                fgTable->setText(row, 6, written);
            else
                refuse("Step Min Must Be Less Than Step Max!");
        } else if (col == 7) {
            if (CellNumber(fgTable, row, 6) < v)
                fgTable->setText(row, 7, written);
            else
                refuse("Step Max Must Be Greater Than Step Min!");
        } else if (col == 8) {
            if (v > 0)
                fgTable->setText(row, 8, written);
            else
                refuse("Step By Must Be Greater Than Zero!");
        }
    }
    txtEdit->hide();
    committing_ = false;
}

void frmMain::fgTable_EnterCell() {
    if (!comTtEnums->isHidden()) comTtEnums_Commit();
    const int row = fgTable->row();
    if (row < 1 || CellNumber(fgTable, row, 1) == 0) return;
    std::string name, units;
    fe_.engine.get_input_info(static_cast<short>(CellNumber(fgTable, row, 1)), s_.CurInputType, name,
                              units);
    if (fgTable->text(row, 0).isEmpty()) {
        ShowEnums->hide();
        return;
    }
    s_.EditRow = static_cast<short>(row);
    placeShowEnums();
    ShowEnums->setEnabled(true);
}

void frmMain::placeShowEnums() {
    // Over the cell exactly, as far as the grid shows it: the drawn offsets
    // of 60 stood for the grid's border, which the cell's place here counts.
    const QRect cell = fgTable->cellRect(s_.EditRow, 5).intersected(fgTable->viewport()->geometry());
    // Scrolled out of a grid in view, it has nothing to stand over; a grid
    // out of view places it again as it shows.
    if (cell.isEmpty() && fgTable->isVisible()) {
        ShowEnums->hide();
        return;
    }
    ShowEnums->setGeometry(cell.translated(fgTable->pos()));
    ShowEnums->show();
    ShowEnums->raise();
}

void frmMain::fgTable_Scroll() {
    ShowEnums->hide();
    comTtEnums->hide();
    txtEdit->hide();
}

void frmMain::fgTable_KeyPress(int code) {
    // The button stands over the cell but the grid keeps the focus: the
    // keys that press a button press it from the grid.
    const bool on_customize = !ShowEnums->isHidden() && fgTable->row() == s_.EditRow &&
                              fgTable->col() == 5 && !fgTable->text(fgTable->row(), 0).isEmpty();
    if (on_customize && (code == 13 || code == 32)) {
        ShowEnums_Click();
    } else if (code == 32) {
        cmdCalcTT_Click();
    } else {
        EditTableCell(code);
    }
}

void frmMain::ShowEnums_Click() {
    s_.CustomRow = static_cast<short>(fgTable->row());
    customValues().showModal();
    // Done with: the grid takes the focus back, and the button shows again
    // when a cell of an iterated row is entered or clicked.
    ShowEnums->hide();
    fgTable->setFocus();
}

}  // namespace talvera
