// The table tab: its preparation for a mode, the pick lists and their move
// buttons, the table grid's rows as inputs are picked and dropped, the
// custom value lists, and the tab's Calc and Exit.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

#include <textconv/text_conversions.h>

#include "calculation/calc_window.h"
#include "calculation/flex_grid.h"
#include "calculation/grid_text.h"
#include "shell/main_window.h"
#include "tables/custom_values_dialog.h"

namespace talvera {

namespace {

// Ids sit in the grid as text and are read back as a floating number. Rounding before the
// narrowing matters because a plain cast drops the fraction: 6.9999 would become 6 and address
// another input.
short CellId(const FlexGrid* grid, int row, int col) {
    return static_cast<short>(std::nearbyint(CellNumber(grid, row, col)));
}
// Types 0 and 2 are handled as a range with minimum, maximum and default. Other types are handled
// as a choice from a list, with a label and an item number.
bool IsNumeric(short type) { return type == 0 || type == 2; }

}  // namespace

// Built on first use and then reused, so every caller works on the same per-row lists. Those lists
// are indexed by grid row, not by input id.
frmCustomValues& frmMain::customValues() {
    if (custom_ == nullptr) custom_ = new frmCustomValues(fe_, *fgTable, this);
    return *custom_;
}

// Fills the pick lists first and builds the grid from them afterwards. Items are appended without
// clearing, so the lists must come in empty; cmdExitTT_Click leaves them that way.
void frmMain::InitTableTest() {
    fe_.engine.set_flight_mode(s_.SelModeId);
    short mask = kAllModeTypes;
    s_.ModeName.clear();
    fe_.engine.get_mode_info(s_.SelModeId, s_.ModeName, mask);
    s_.ModeName = textconv::Trimmed(s_.ModeName);
    const QString title = Latin1("  Table Calc For " + s_.ModeName + " " +
                                 textconv::Trimmed(s_.ModeClassName) + " (" +
                                 textconv::SignedNumberText(s_.SelModeId) + ")");
    TableInTest1->setText(title);
    TableInTest->setText(title);
    s_.NumInputs = fe_.engine.get_number_of_inputs();
    s_.NumOutputs = fe_.engine.get_number_of_outputs();
    // Both counts must be zero to stop here; a mode with outputs alone goes on. The titles are
    // already set by then, but the lists, the Calc button and the menus are untouched.
    if (s_.NumInputs == 0 && s_.NumOutputs == 0) {
        setBusy(false);
        fe_.messages.show({"Mode has no Inputs or Outputs to display", kProgramTitle,
                           MessageIcon::Exclamation, MessageButtons::Ok});
        return;
    }
    setBusy(true);
    s_.SingleTestActive = kFalse;
    // Has to run before InitTableGrid, which reaches into the custom lists by row. A negative
    // count is passed on as zero.
    customValues().recreateLists(std::max<short>(s_.NumInputs, 0));
    for (short n = 0; n < s_.NumInputs; ++n) {
        const short id = fe_.engine.get_nth_input_id(n);
        std::string name, units;
        fe_.engine.get_input_info(id, s_.CurInputType, name, units);
        auto* item = new QListWidgetItem(Latin1(name));
        // The id travels with the item, because its position changes as soon as items move between
        // the lists.
        item->setData(Qt::UserRole, id);
        lstInPickList->addItem(item);
    }
    s_.NumOutputs = fe_.engine.get_number_of_outputs();
    for (short n = 0; n < s_.NumOutputs; ++n) {
        const short id = fe_.engine.get_nth_output_id(n);
        short type = 0;
        std::string name, units;
        fe_.engine.get_output_info(id, type, name, units);
        auto* item = new QListWidgetItem(Latin1(name));
        item->setData(Qt::UserRole, id);
        lstOutPickList->addItem(item);
    }
    mdi_.toolbarButton("CalcTest")->setEnabled(true);
    mdi_.mnuCalc->setEnabled(true);
    setBusy(false);
    // Grid row i + 1 is taken from item i of lstInPickList, so that list must be complete by now.
    InitTableGrid();
    sstTabTest->show();
    sstTabTest->setEnabled(true);
    sstTabTest->setCurrentIndex(0);
    mdi_.mnuModeInfo->setEnabled(true);
    fe_.topic(301);
    QApplication::processEvents();
    sstTabTest->setFocus();
    // This later call wins, so the keyboard starts in the input pick list.
    lstInPickList->setFocus();
}

// Lays out one row per input: column 0 holds the pick order, 1 the id, 2 the name, 3 and 4 the
// limits, 5 the fixed value, 6 to 8 the range and step of a picked input, and 9 the item number of
// a list input.
void frmMain::InitTableGrid() {
    fgTable->shrinkTo(2);
    short mask = kAllModeTypes;
    s_.ModeName.clear();
    fe_.engine.get_mode_info(s_.SelModeId, s_.ModeName, mask);
    s_.ModeName = textconv::Trimmed(s_.ModeName);
    fe_.engine.set_flight_mode(s_.SelModeId);
    s_.NumInputs = fe_.engine.get_number_of_inputs();
    // Without inputs the grid stays shrunk and GridsLoaded is not set.
    if (s_.NumInputs <= 0) return;
    for (int i = 1; i <= s_.NumInputs; ++i) {
        fgTable->addItem(Number(i));
        for (int c = 0; c <= 9; ++c) {
            fgTable->setBackColour(i, c, kInactiveCaptionText);
            fgTable->setText(i, c, "");
        }
    }
    // The height grows by 300 twips a row, with one extra row counted in, up to a cap: 15 inputs
    // give 4800, while 16 would give 5100 and are held at 5000.
    int height = 300 * (s_.NumInputs + 1);
    if (height > 5000) height = 5000;
    fgTable->setHeightTwips(height);
    for (int i = 0; i < lstInPickList->count() && i < s_.NumInputs; ++i) {
        const int row = i + 1;
        const auto id = static_cast<short>(lstInPickList->item(i)->data(Qt::UserRole).toInt());
        const InputReading in = ReadInput(fe_.engine, id, s_.CurInputType);
        fgTable->setText(row, 0, "");
        fgTable->setText(row, 8, "");
        fgTable->setText(row, 1, Number(id));
        fgTable->setText(row, 2, NameCell(in.name));
        fgTable->setBackColour(row, 5, kWindowBackground);
        if (IsNumeric(in.type)) {
            fgTable->setText(row, 3, Number(in.minimum));
            fgTable->setText(row, 4, Number(in.maximum));
            fgTable->setText(row, 5, Number(in.default_value));
            fgTable->setText(row, 9, "");
        } else {
            fgTable->setText(row, 5, Latin1(in.label));
            fgTable->setText(row, 9, Number(in.item));
        }
    }
    // A second pass, since both helpers read the id from column 1, which the loop above has just
    // filled. The engine call refreshes CurInputType for the row before it is tested.
    for (int row = 1; row <= s_.NumInputs; ++row) {
        std::string name, units;
        fe_.engine.get_input_info(CellId(fgTable, row, 1), s_.CurInputType, name, units);
        if (IsNumeric(s_.CurInputType))
            ClearCustomValues(row);
        else
            LoadCustomEnums(row);
        fgTable->setText(row, 8, "");
    }
    // The grid began with two rows, so adding one per input leaves a spare at the bottom. With 3
    // inputs the rows run from 0 to 4, and row 4 goes.
    fgTable->removeItem(s_.NumInputs + 1);
    fgTable->setRow(1);
    fgTable->scrollToFirstCell();
    s_.GridsLoaded = kTrue;
}

// Call this after the item has changed lists, because pick numbers are worked out from the present
// order of lstInPicks. The row is found by id, and an id that is not in the grid changes nothing.
void frmMain::UpdateTableGrid(short InputId, bool Iterated) {
    int r = 0;
    for (int row = 1; row <= s_.NumInputs && row < fgTable->rows(); ++row)
        if (CellNumber(fgTable, row, 1) == InputId) {
            r = row;
            break;
        }
    if (r == 0) return;
    const InputReading in = ReadInput(fe_.engine, InputId, s_.CurInputType);
    fgTable->setRow(r);
    if (Iterated) {
        // Only a placeholder; the numbering loop below replaces it with the real position, such as
        // 3 for the third pick.
        fgTable->setText(r, 0, "1");
        fgTable->setBackColour(r, 5, kInactiveCaptionText);
        fgTable->setText(r, 5, "");
        if (IsNumeric(in.type)) {
            fgTable->setBackColour(r, 6, kWindowBackground);
            fgTable->setText(r, 6, Number(in.minimum));
            fgTable->setBackColour(r, 7, kWindowBackground);
            fgTable->setText(r, 7, Number(in.maximum));
            fgTable->setBackColour(r, 8, kWindowBackground);
            fgTable->setText(r, 8, Number(DefaultStep(in.minimum, in.maximum, in.type == 2)));
        } else {
            fgTable->setBackColour(r, 8, kInactiveCaptionText);
            fgTable->setText(r, 8, kAllItems);
        }
        fgTable->setBackColour(r, 5, kYellow);
        fgTable->setText(r, 5, "Customize");
    } else {
        fgTable->setText(r, 0, "");
        fgTable->setBackColour(r, 5, kWindowBackground);
        if (IsNumeric(in.type)) {
            fgTable->setText(r, 5, Number(in.default_value));
        } else {
            fgTable->setText(r, 5, Latin1(in.label));
            fgTable->setText(r, 9, Number(in.item));
        }
        // A dropped input loses its range cells, but its custom values are not cleared here.
        for (int c = 6; c <= 8; ++c) {
            fgTable->setBackColour(r, c, kInactiveCaptionText);
            fgTable->setText(r, c, "");
        }
    }
    // All rows are renumbered because one drop shifts the picks after it: with A, B, C picked,
    // dropping A makes B 1 and C 2. The dropped row matches no pick and keeps its blank.
    for (int row = 1; row <= s_.NumInputs && row < fgTable->rows(); ++row) {
        const double id = CellNumber(fgTable, row, 1);
        for (int k = 0; k < lstInPicks->count(); ++k)
            if (lstInPicks->item(k)->data(Qt::UserRole).toInt() == id)
                fgTable->setText(row, 0, Number(k + 1));
    }
    frmCustomValues& lists = customValues();
    for (int row = 1; row <= s_.NumInputs && row < fgTable->rows(); ++row) {
        if (!(CellNumber(fgTable, row, 0) > 0)) continue;
        // Custom values take precedence over the range, so the default limits and step written
        // above are covered when such an input is picked again.
        if (row < int(lists.CustVals.size()) && lists.CustVals[row]->count() > 0)
            for (int c = 6; c <= 8; ++c) fgTable->setText(row, c, "Custom");
        if (row < int(lists.ListEnums.size())) {
            QListWidget* items = lists.ListEnums[row];
            // Item 0 is the all-items entry that LoadCustomEnums puts first. With nothing selected
            // the cell keeps its text.
            if (!items->selectedItems().isEmpty())
                fgTable->setText(row, 8, items->item(0)->isSelected() ? kAllItems : "Custom");
        }
    }
}

// Rebuilds the choices of a list input from the id in column 1, so that cell must be filled first.
// A row outside the lists is ignored.
void frmMain::LoadCustomEnums(int row) {
    frmCustomValues& lists = customValues();
    if (row < 1 || row >= int(lists.ListEnums.size())) return;
    const short id = CellId(fgTable, row, 1);
    QListWidget* items = lists.ListEnums[row];
    items->clear();
    items->setProperty("Tag", Number(id));
    auto* all = new QListWidgetItem(kAllItems);
    all->setData(Qt::UserRole, kAllItemsData);
    items->addItem(all);
    // A freshly loaded list counts as all items until the selection is changed.
    all->setSelected(true);
    std::string name, units;
    fe_.engine.get_input_info(id, s_.CurInputType, name, units);
    for (const EngineItem& item : InputItems(fe_.engine, id, s_.CurInputType)) {
        auto* entry = new QListWidgetItem(Latin1(item.label));
        entry->setData(Qt::UserRole, item.value);
        items->addItem(entry);
    }
}

// The counterpart of LoadCustomEnums for numeric inputs. An empty list means no custom values, so
// UpdateTableGrid leaves the range cells as they are; the tag ties the list to the row's input.
void frmMain::ClearCustomValues(int row) {
    frmCustomValues& lists = customValues();
    if (row < 1 || row >= int(lists.CustVals.size())) return;
    lists.CustVals[row]->clear();
    lists.CustVals[row]->setProperty("Tag", Number(CellId(fgTable, row, 1)));
}

// The list an item moves to, and whether the lists hold inputs.
static QListWidget* Partner(frmMain& w, QListWidget* list) {
    if (list == w.lstInPickList) return w.lstInPicks;
    if (list == w.lstInPicks) return w.lstInPickList;
    if (list == w.lstOutPickList) return w.lstOutPicks;
    return w.lstOutPickList;
}

// Moves the current item, or the first if none is current, to the partner list. Input moves also
// update the grid; output moves have no row there.
void frmMain::pickListEnter(QListWidget* list) {
    if (list->count() == 0) return;
    if (list->currentRow() < 0) list->setCurrentRow(0);
    const int at = list->currentRow();
    // takeItem gives up ownership and addItem passes it to the partner, so the same item moves
    // with its id and can still be read below.
    QListWidgetItem* item = list->takeItem(at);
    QListWidget* partner = Partner(*this, list);
    partner->addItem(item);
    // Selects the neighbour above: after taking row 3, row 2 is current; after row 0, the new row
    // 0.
    if (list->count() > 0) list->setCurrentRow(at > 0 ? at - 1 : 0);
    const auto id = static_cast<short>(item->data(Qt::UserRole).toInt());
    if (partner == lstInPicks) UpdateTableGrid(id, true);
    if (partner == lstInPickList) UpdateTableGrid(id, false);
}

void frmMain::pickListDblClick(QListWidget* list) {
    // Inputs go through pickListEnter so that the grid follows the move.
    if (list == lstInPickList || list == lstInPicks) {
        if (list == lstInPicks) fe_.topic(301);
        pickListEnter(list);
        return;
    }
    // An output moves straight across, no neighbour selected afterwards.
    const int at = list->currentRow();
    if (at < 0) return;
    Partner(*this, list)->addItem(list->takeItem(at));
    list->setCurrentRow(-1);
}

// Ends because each call removes one item. The order follows the current row upwards first: with C
// current in A, B, C, D, the items arrive as C, B, A, D.
void frmMain::moveAll(QListWidget* list) {
    while (list->count() > 0) pickListEnter(list);
}

// Returning true keeps the key from the list's own handling. Space is swallowed in the output
// lists too, but starts a calculation only from the input lists.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    auto* list = qobject_cast<QListWidget*>(watched);
    if (list != nullptr) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) fe_.topic(301);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                pickListEnter(list);
                return true;
            }
            if (key == Qt::Key_Space) {
                if (list == lstInPickList || list == lstInPicks) cmdCalcTT_Click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::cmdCalcTT_Click() {
    // One run at a time: the Calc menu stays live while a run lets events in.
    if (running_) return;
    if (lstInPicks->count() == 0) {
        fe_.messages.show({"You Must Select At Least Two Inputs", "Table Calc",
                           MessageIcon::Exclamation, MessageButtons::Ok});
        return;
    }
    if (lstOutPicks->count() == 0) {
        fe_.messages.show({"You Must Select At Least One Output", "Table Calc",
                           MessageIcon::Exclamation, MessageButtons::Ok});
        sstTabTest->setCurrentIndex(0);
        return;
    }
    // The page is switched before the run starts, and only once both lists have passed their
    // checks.
    sstTabTest->setCurrentIndex(1);
    RunTest();
}

// Ignored during a run; otherwise it takes back what InitTableTest set up.
void frmMain::cmdExitTT_Click() {
    if (running_) return;
    // Where the last workbook went is news of the table page only.
    if (!sstTabTest->isHidden()) mdi_.statusPanel(1)->clear();
    TableInTest1->setText("");
    TableInTest->setText("");
    // Must stay after the isHidden test above, which would otherwise find the tab hidden and never
    // clear the status panel.
    sstTabTest->hide();
    sstTabTest->setEnabled(false);
    fgTable->shrinkTo(2);
    // Clearing deletes the items, which leaves the lists empty for the next InitTableTest.
    lstOutPicks->clear();
    lstOutPickList->clear();
    lstInPicks->clear();
    lstInPickList->clear();
    mdi_.mnuModeInfo->setEnabled(false);
    mdi_.toolbarButton("CalcTest")->setEnabled(false);
    mdi_.mnuCalc->setEnabled(false);
    mdi_.EnableModes();
    hideWindow();
}

}  // namespace talvera
