// The single-point tab's loading and the input grid with its cell editors.
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>
#include <optional>
#include <string>

#include <textconv/text_conversions.h>
#include <textconv/typed_number.h>

#include "calculation/calc_window.h"
#include "calculation/cell_editors.h"
#include "calculation/flex_grid.h"
#include "calculation/grid_splitter.h"
#include "calculation/grid_text.h"
#include "calculation/output_format.h"
#include "shell/main_window.h"

namespace talvera {

namespace {

// The one input column the user can change. It holds the number of a numeric input and the label
// of a list input.
constexpr int kEditableColumn = 4;

}  // namespace

// The inputs are loaded first for two reasons: LoadInputGrid selects the flight mode in the engine
// before LoadOutputGrid asks for its outputs, and the output grid is placed below the input grid's
// final height. The first calculation then runs on the defaults just loaded.
void frmMain::LoadSingleGrids() {
    setBusy(true);
    s_.SingleTestActive = kTrue;
    LoadInputGrid();
    LoadOutputGrid();
    if (s_.NumInputs != 0 || s_.NumOutputs != 0) {
        CalcGrid();
        mdi_.mnuModeInfo->setEnabled(true);
        setBusy(false);
        mdi_.toolbarButton("CalcTest")->setEnabled(true);
        mdi_.mnuCalc->setEnabled(true);
        setPrintEnabled(true);
        sstSingTest->setEnabled(true);
        fgInputs->viewport()->update();
        fgOutputs->viewport()->update();
        QApplication::processEvents();
        // EditInputCell ignores keys in any other column, so the current cell is put where typing
        // can start at once.
        fgInputs->setCol(kEditableColumn);
        sstSingTest->setCurrentIndex(0);
        gridSplitter->resetSplit();
        sstSingTest->show();
        // A mode with outputs only had its input grid hidden by LoadInputGrid, and then there is
        // nothing to focus.
        if (!fgInputs->isHidden()) fgInputs->setFocus();
    } else {
        setBusy(false);
        fe_.messages.show({"Mode has no Inputs or Outputs to display", kProgramTitle,
                           MessageIcon::Exclamation, MessageButtons::Ok});
    }
}

void frmMain::LoadInputGrid() {
    fgInputs->shrinkTo(2);
    // While this is false fgInputs_LeaveCell does nothing, so moving the current row during the
    // fill cannot commit an edit. It becomes true again only at the end, and stays false for a
    // mode without inputs.
    s_.GridsLoaded = kFalse;
    short mode_type = kAllModeTypes;
    fe_.engine.get_mode_info(s_.SelModeId, s_.ModeName, mode_type);
    s_.ModeName = FixedField(s_.ModeName, kNameChars);
    ModeInTest->setText(Latin1("  Single Point Calc For " + s_.ModeName + " " +
                               textconv::Trimmed(s_.ModeClassName) + " (" +
                               textconv::SignedNumberText(s_.SelModeId) + ")"));
    // LoadOutputGrid depends on this call too: it asks for the outputs without selecting a mode
    // itself.
    fe_.engine.set_flight_mode(s_.SelModeId);
    s_.NumInputs = fe_.engine.get_number_of_inputs();
    if (s_.NumInputs <= 0) {
        fgInputs->hide();
        return;
    }
    Frame1->show();
    fgInputs->show();
    for (int r = 1; r <= s_.NumInputs; ++r) {
        fgInputs->addItem(Number(r));
        fgInputs->setRow(r);
        for (int c = 0; c <= 6; ++c) {
            fgInputs->setBackColour(r, c, c == kEditableColumn ? kWindowBackground : kInactiveCaptionText);
            fgInputs->setText(r, c, "");
        }
    }
    // Each row adds 300 twips to a base of 300, kept between 1400 and 3100: 2 inputs ask for 900
    // and get 1400, 5 get 1800, and 12 ask for 3900 and get 3100.
    int height = s_.NumInputs * 300 + 300;
    if (height > 3100) height = 3100;
    if (height < 1400) height = 1400;
    fgInputs->setHeightTwips(height);

    for (int r = 1; r <= s_.NumInputs; ++r) {
        const short id = fe_.engine.get_nth_input_id(static_cast<short>(r - 1));
        const InputReading in = ReadInput(fe_.engine, id, s_.CurInputType);
        const bool numeric = in.type == 0 || in.type == 2;
        // A numeric input starts at its default, a list input at its item. For the latter the
        // label goes into column 4 and the number into column 6, where CalcGrid looks for it.
        const double value = numeric ? in.default_value : in.item;
        fgInputs->setText(r, 0, Number(id));
        fgInputs->setText(r, 1, NameCell(in.name));
        if (numeric) {
            // fgInputs_LeaveCell reads these two limit cells back when a typed value is committed.
            // They stay blank for list inputs, which are chosen and not typed.
            fgInputs->setText(r, 2, Number(in.minimum));
            fgInputs->setText(r, 3, Number(in.maximum));
            fgInputs->setText(r, 4, Number(value));
            fgInputs->setText(r, 5, Latin1(in.units));
        } else {
            fgInputs->setText(r, 4, Latin1(in.label));
            fgInputs->setText(r, 6, Number(value));
        }
    }
    // GridEditKeyDown and the report both take the last row of the grid as the last input, so no
    // spare row may remain after it.
    fgInputs->removeItem(s_.NumInputs + 1);
    fgInputs->setRow(1);
    fgInputs->viewport()->update();
    QApplication::processEvents();
    s_.GridsLoaded = kTrue;
}

// The space bar calculates and never opens an editor; any other key is passed on and may start an
// edit.
void frmMain::fgInputs_KeyPress(int code) {
    if (code == 32) {
        cmdCalc_Click();
        return;
    }
    EditInputCell(code);
}

// Opens the editor that suits the current cell: a list for types 1 and 3, a text box for the
// others. The edit is finished later by comInputs_LostFocus or fgInputs_LeaveCell, which work from
// the row and type recorded here.
void frmMain::EditInputCell(int code) {
    txtInputs->setText(Latin1(textconv::Trimmed(Text(txtInputs->text()))));
    const int row = fgInputs->row();
    if (fgInputs->col() != kEditableColumn || code == 27 || row < 1) return;
    // One editor at a time: the other one is committed to its own row first.
    if (!comInputs->isHidden()) comInputs_LostFocus();
    // This must come before the shared fields are set below: the commit still needs the row, type
    // and units of the edit it is closing.
    if (!txtInputs->isHidden()) fgInputs_LeaveCell();
    fgInputs->setBackColour(row, kEditableColumn, kWindowText);
    fgInputs->setForeColour(row, kEditableColumn, kWindowBackground);
    // The commit handlers restore the cell's colours only while this is set, and
    // fgInputs_LeaveCell stores nothing without it.
    s_.CellEdited = kTrue;
    const auto id = static_cast<short>(textconv::LeadingNumber(Text(fgInputs->text(row, 0))));
    std::string name, units;
    // The type fetched here picks the editor now and tells fgInputs_LeaveCell later whether to
    // read the text as a number.
    fe_.engine.get_input_info(id, s_.CurInputType, name, units);
    s_.EditRow = static_cast<short>(row);
    editCol_ = kEditableColumn;
    editUnits_ = units;
    editRefused_ = false;
    if (s_.CurInputType == 1 || s_.CurInputType == 3) {
        // The list keeps the row and input it was opened for: the text
        // editor and the calculation reuse the shared fields meanwhile.
        listEdit_ = {row, id, s_.CurInputType};
        comInputs->clear();
        int position = 0;
        for (const EngineItem& item : InputItems(fe_.engine, id, s_.CurInputType)) {
            auto* entry = new QListWidgetItem(Latin1(item.label));
            // Entries are numbered from 0 in the engine's order. comInputs_Commit hands that
            // position back to the engine to get the item's number, so the order of the list must
            // not be changed.
            entry->setData(Qt::UserRole, position++);
            comInputs->addItem(entry);
        }
        auto* invalid = new QListWidgetItem("INVALID INPUT");
        // The counter already stands one past the last item, so with three items numbered 0 to 2
        // this entry carries 4, a position that none of them has.
        invalid->setData(Qt::UserRole, position + 1);
        comInputs->addItem(invalid);
        const QString shown = Latin1(textconv::Trimmed(Text(fgInputs->text(row, kEditableColumn))));
        // The entry whose label matches the cell is preselected. The loop does not stop at a
        // match, so among equal labels the last one is taken.
        for (int i = 0; i < comInputs->count(); ++i)
            if (comInputs->item(i)->text() == shown) comInputs->setCurrentRow(i);
        fgInputs->placeOverCell(*comInputs, row, kEditableColumn, {2400, 1200});
        comInputs->setEnabled(true);
        comInputs->show();
        comInputs->setFocus();
        return;
    }
    // A key above 32 replaces the cell's content: typing 7 opens the box with "7" and the cursor
    // behind it, while a character that cannot start a number opens it empty. Control keys such as
    // Enter open it with the present value selected, ready to be kept or overtyped.
    if (code < 0 || code > 32) {
        if (StartsNumber(code)) {
            txtInputs->setText(QString(QChar(code)));
            txtInputs->setCursorPosition(1);
        } else {
            txtInputs->setText("");
            txtInputs->setCursorPosition(0);
        }
    } else {
        txtInputs->setText(fgInputs->text(row, kEditableColumn));
        txtInputs->selectAll();
    }
    fgInputs->placeOverCell(*txtInputs, row, kEditableColumn);
    txtInputs->show();
    txtInputs->setFocus();
}

bool frmMain::txtInputs_KeyPress(int code) { return RefusedByNumberEditor(code); }

// Returns true for the keys handled here: Esc, Up, Enter and Down. For any other key it returns
// false and does nothing.
bool frmMain::GridEditKeyDown(int key) {
    switch (key) {
        case 27:
            // Hiding the box first is what makes Esc discard the text: fgInputs_LeaveCell stores a
            // value only from a visible box, so it just restores the colours and ends the edit.
            txtInputs->hide();
            fgInputs->setFocus();
            fgInputs_LeaveCell();
            return true;
        // A refused or declined commit leaves its row current, so that the
        // value typed next corrects it rather than the row beside it.
        case 38:
            fgInputs->setFocus();
            // If moving the focus has already committed the edit, CellEdited is false by now and
            // this call returns at once, so the value is not stored or questioned twice.
            fgInputs_LeaveCell();
            QApplication::processEvents();
            // Row 0 is the heading, so Up stops at row 1; Down likewise stops at the last row.
            if (!editRefused_ && fgInputs->row() > 1) fgInputs->setRow(fgInputs->row() - 1);
            return true;
        case 13:  // acts as Down
        case 40:
            fgInputs->setFocus();
            fgInputs_LeaveCell();
            QApplication::processEvents();
            if (!editRefused_ && fgInputs->row() < fgInputs->rows() - 1)
                fgInputs->setRow(fgInputs->row() + 1);
            return true;
        default: return false;
    }
}

void frmMain::fgInputs_LeaveCell() {
    // Hiding the box or showing a message can move the focus and call this again in the middle of
    // a commit. The flag is shared with comInputs_LostFocus, so neither editor's commit can start
    // inside the other's.
    if (committing_) return;
    if (s_.GridsLoaded != kTrue || s_.CellEdited != kTrue) return;
    committing_ = true;
    // The row comes from the opening of the editor, because the grid's current row may have moved
    // on since then.
    const int row = s_.EditRow;
    fgInputs->setBackColour(row, kEditableColumn, kWindowBackground);
    fgInputs->setForeColour(row, kEditableColumn, kWindowText);
    s_.CellEdited = kFalse;
    if (!txtInputs->isHidden() && editCol_ == kEditableColumn) {
        const bool numeric = s_.CurInputType == 0 || s_.CurInputType == 2;
        const TypedValue typed =
            numeric ? ReadTypedValue(txtInputs->text(), editUnits_, false) : TypedValue{};
        const double v = typed.value;
        if (typed.refusal) {
            // A text that is no one number (an empty one too), or one in
            // another unit, asks no limit question: refused where it is
            // typed, with the reason, the cell keeping its value.
            txtInputs->hide();
            editRefused_ = true;
            fe_.messages.show({*typed.refusal, "Error", MessageIcon::Critical, MessageButtons::Ok});
        } else if (numeric) {
            bool keep = true;
            // With limits 0 and 100, -1 raises this question and 100.5 the next one, while 0 and
            // 100 themselves pass. Yes stores the value in spite of the limit; No leaves the cell
            // as it was.
            if (CellNumber(fgInputs, row, 2) > v) {
                fe_.messages.beep();
                keep = fe_.messages.show({"Input value less than Minimum Value...Continue?",
                                          "Caution", MessageIcon::Question,
                                          MessageButtons::YesNo}) == MessageAnswer::Yes;
            }
            // Written as a negation so that a comparison involving NaN, which is false, also asks
            // instead of passing unnoticed.
            if (keep && !(CellNumber(fgInputs, row, 3) >= v)) {
                fe_.messages.beep();
                keep = fe_.messages.show({"Input value greater than Maximum Value...Continue?",
                                          "Caution", MessageIcon::Question,
                                          MessageButtons::YesNo}) == MessageAnswer::Yes;
            }
            editRefused_ = !keep;
            if (keep) {
                txtInputs->hide();
                // The limits were checked against the value as typed; only afterwards is a type 2
                // value rounded for the cell.
                fgInputs->setText(row, kEditableColumn,
                                  Number(s_.CurInputType == 0 ? v : RoundToInteger(v)));
                markOutputsStale();
            }
        } else {
            fgInputs->setText(row, kEditableColumn, txtInputs->text());
            markOutputsStale();
        }
    }
    txtInputs->hide();
    committing_ = false;
}

// Writes the chosen label and its number together, as the user sees column 4 but CalcGrid sends
// column 6. Row, input and type come from listEdit_, and with no entry chosen both cells keep
// their content.
void frmMain::comInputs_Commit() {
    markOutputsStale();
    comInputs->hide();
    QListWidgetItem* chosen = comInputs->currentItem();
    if (chosen == nullptr) return;
    const auto [row, id, type] = listEdit_;
    fgInputs->setText(row, kEditableColumn, Latin1(textconv::Trimmed(Text(chosen->text()))));
    const auto position = static_cast<short>(chosen->data(Qt::UserRole).toInt());
    if (type == 1)
        fgInputs->setText(row, 6, Number(fe_.engine.get_nth_input_enum_item_id(id, position)));
    else if (type == 3)
        fgInputs->setText(row, 6, Number(fe_.engine.get_nth_input_enum_double_item_id(id, position)));
}

void frmMain::comInputs_KeyPress(int code) {
    // Enter, Esc and the double click all commit the entry chosen at that
    // moment, as the list's loss of focus does.
    if (code != 13 && code != 27) return;
    comInputs_LostFocus();
    fgInputs->setFocus();
}

void frmMain::comInputs_LostFocus() {
    // Once per opening: hiding the list moves the focus away from it again.
    if (comInputs->isHidden() || committing_) return;
    committing_ = true;
    if (s_.GridsLoaded == kTrue && s_.CellEdited == kTrue) {
        fgInputs->setBackColour(listEdit_.row, kEditableColumn, kWindowBackground);
        fgInputs->setForeColour(listEdit_.row, kEditableColumn, kWindowText);
        // Cleared before the commit so that fgInputs_LeaveCell does not take the same edit for one
        // of its own.
        s_.CellEdited = kFalse;
    }
    comInputs_Commit();
    committing_ = false;
}

// Called when an edit is committed: the old outputs stay readable but grey, and cannot be printed
// beside inputs they do not belong to. ShowOutputs restores the colour, and cmdCalc_Click allows
// printing again.
void frmMain::markOutputsStale() {
    fgOutputs->setGridForeColour(kGreyText);
    setPrintEnabled(false);
}

}  // namespace talvera
