// The table run: the iteration plan from the table set-up, the capacity
// check, the computed points in odometer order written to the table file
// with progress drawn in the window, and the hand-over to the workbook.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <sheetwright/workbook_limits.h>
#include <textconv/text_conversions.h>

#include "calculation/calc_window.h"
#include "calculation/grid_text.h"
#include "tables/custom_values_dialog.h"
#include "calculation/flex_grid.h"
#include "shell/main_window.h"
#include "calculation/output_format.h"
#include "tables/percent_box.h"
#include "tables/table_file.h"
#include "tables/table_values.h"
#include "binding/workbook_export.h"

namespace talvera {

namespace {

bool IsNumeric(short type) { return type == 0 || type == 2; }

// Where the workbook went, in the status bar after every run that wrote one,
// whatever the desktop did with it; and in a message, as for a report
// printed to a file, unless the desktop is known to show it.
void TellWhereTheWorkbookIs(mdiTalvera& mdi, UserMessages& messages, const WrittenWorkbook& written) {
    const QString text = QStringLiteral("The workbook was written to ") + PathText(written.path);
    mdi.statusPanel(1)->setText(text);
    if (!written.shown)
        messages.show({Text(text), kProgramTitle, MessageIcon::Information, MessageButtons::Ok});
}

// A run refused because its workbook could not be written where it goes.
std::string WorkbookFolderRefusalText(const std::string& reason) {
    return "The workbook of this table cannot be written, so the table is not run:\r\n" + reason;
}

// A product of point counts that must stay a 32-bit whole number.
std::int32_t Multiplied(std::int32_t total, double count) {
    const double product = std::nearbyint(double(total) * count);
    if (product > std::numeric_limits<std::int32_t>::max() ||
        product < std::numeric_limits<std::int32_t>::min())
        throw OverflowError();
    return static_cast<std::int32_t>(product);
}

std::string RunErrorText(const char* procedure, const RunError& error) {
    return std::string("Module = frmMain\r\nProcedure = ") + procedure + "\r\nError #" +
           std::to_string(error.number()) + "\r\n" + error.what();
}

// A grid row whose input is held fixed: its "P" is empty or 0.
bool IsFixedRow(FlexGrid& grid, int row) { return std::nearbyint(CellNumber(&grid, row, 0)) == 0; }

// What the table file's head says, from the engine and the set-up: the
// model's texts, the mode, and every fixed input, iterated input with its
// values, and output, each as one line will hold it.
TableFileHead GatherHead(EngineApi& engine, TypeDef& s, FlexGrid& grid,
                         const QListWidget& outputs) {
    TableFileHead head;
    engine.get_model_info(s.ModelId, s.AcftName, s.AcftTechOrder, s.AcftChangeNote);
    head.aircraft_name = s.AcftName;
    head.tech_order = s.AcftTechOrder;
    head.change_note = s.AcftChangeNote;
    head.model_version = s.ModelFile.Version;
    head.model_date = s.ModelFile.Date;
    head.data_version = s.DataFiles.Version;
    head.data_date = s.DataFiles.Date;
    head.mode_name = textconv::Trimmed(s.ModeName);
    head.category_word = textconv::Trimmed(s.ModeClassName);
    for (int r = 1; r <= s.NumInputs && r < grid.rows(); ++r) {
        if (!IsFixedRow(grid, r)) continue;
        TableFileHead::FixedInput fixed;
        engine.get_input_info(static_cast<short>(std::nearbyint(CellNumber(&grid, r, 1))),
                              s.CurInputType, fixed.name, fixed.units);
        fixed.numeric = IsNumeric(s.CurInputType);
        // The file holds a number in the classic form, whatever the grid shows.
        fixed.value = fixed.numeric ? textconv::NumberText(CellNumber(&grid, r, 5))
                                    : textconv::Trimmed(Text(grid.text(r, 5)));
        head.fixed_inputs.push_back(fixed);
    }
    for (short k = 1; k <= s.NumIterated; ++k) {
        const IterInput& element = s.IterInputs[k];
        TableFileHead::IteratedInput iterated{element.Name, {}, element.Units};
        for (double value : element.Values) {
            std::string label;
            if (element.InputType == 1)
                engine.get_input_enum_item_info(element.InputId, RoundToInteger(value), label);
            else if (!IsNumeric(element.InputType))
                engine.get_input_enum_double_item_info(element.InputId, value, label);
            else
                label = TableIteratedValueText(value);
            iterated.values.push_back(label);
        }
        head.iterated_inputs.push_back(iterated);
    }
    for (int i = 0; i < outputs.count(); ++i) {
        TableFileHead::Output output;
        short type = 0;
        engine.get_output_info(static_cast<short>(outputs.item(i)->data(Qt::UserRole).toInt()),
                               type, output.name, output.units);
        head.outputs.push_back(output);
    }
    return head;
}

// A table too large for where it goes, told as the column limit is told:
// what holds it, how many the choice gives against the most, what to change.
std::string CapacityText(const std::string& holder, const std::string& count,
                         const std::string& unit, const std::string& limit,
                         const std::string& advice) {
    return "The number of calculations you have requested will exceed " + holder +
           " capacity!\r\n(" + count + " " + unit + " vs " + limit + " " + unit + ")\r\n" + advice;
}

std::string ColumnLimitText(double columns) {
    return CapacityText("Excel's Worksheet", textconv::NumberText(columns), "columns", "250",
                        "Reduce the number of calculations/columns by making 'Step By' values "
                        "larger,\r\nor decrease the number of inputs being iterated.");
}

// The refusal of a table whose workbook would pass the workbook library's
// limits, found from the counts alone; empty when it fits.
std::string WorkbookLimitText(std::int64_t worksheets, std::int64_t cells) {
    if (worksheets > sheetwright::kMaximumWorksheets)
        return CapacityText("the workbook's", textconv::NumberText(double(worksheets)), "worksheets",
                            textconv::NumberText(sheetwright::kMaximumWorksheets),
                            "Reduce the number of worksheets by making the first input's 'Step "
                            "By' value larger,\r\nor iterate another input first.");
    if (cells > sheetwright::kMaximumWorkbookCells)
        return CapacityText("the workbook's", textconv::NumberText(double(cells)), "cells",
                            textconv::NumberText(double(sheetwright::kMaximumWorkbookCells)),
                            "Reduce the number of calculations/cells by making 'Step By' values "
                            "larger,\r\nor decrease the number of inputs being iterated, or "
                            "iterate another input first.");
    return {};
}

// The workbook stage cannot start a second run: the Calc menu is shown
// disabled meanwhile and gets back the state it had.
class CalcMenuHeld {
  public:
    explicit CalcMenuHeld(QAction& menu) : menu_(menu), enabled_(menu.isEnabled()) {
        menu_.setEnabled(false);
    }
    ~CalcMenuHeld() { menu_.setEnabled(enabled_); }
    CalcMenuHeld(const CalcMenuHeld&) = delete;
    CalcMenuHeld& operator=(const CalcMenuHeld&) = delete;

  private:
    QAction& menu_;
    bool enabled_;
};

// Writes text to the table file; a failed write is a run-time error.
void Write(std::ofstream& file, std::string_view text) {
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file) throw FileAccessError();
}

// How often a run lets the window handle waiting input: often enough that
// the window stays responsive and Cancel Test is seen at once, seldom enough
// that the run costs little more than the engine's own work.
constexpr qint64 kEventSliceMs = 15;
// The clock is read every few points only: a point takes microseconds.
constexpr std::int32_t kPointsBetweenClockReads = 8;

}  // namespace

void frmMain::DrawPercent(const std::string& xText, long lngPercent) {
    picPercent->draw(Latin1(xText), lngPercent);
}

void frmMain::ShowRunFailed(const std::string& xText) {
    // No percentage: what was done of a failed stage is no progress.
    picPercent->drawAlone(Latin1(xText));
}

void frmMain::pt_Progress(short Value, const std::string& Information) {
    if (Value < 0) {
        fe_.messages.show({Information, kProgramTitle, MessageIcon::None, MessageButtons::Ok});
        return;
    }
    DrawPercent(Information, Value);
}

void frmMain::cmdCanxTT_Click() { s_.CancelTest = kTrue; }

void frmMain::restoreAfterRun() {
    setBusy(false);
    picPercent->hide();
    cmdCalcTT->setEnabled(true);
    cmdExitTT->setEnabled(true);
    cmdCanxTT->hide();
    sstTabTest->setTabEnabled(0, true);
    fgTable->setEnabled(true);
    sstTabTest->unsetCursor();
    mdi_.runEnded();
}

void frmMain::RunTest() {
    if (running_) return;
    s_.NumIterated = 0;
    std::ofstream file;
    std::string path;
    bool started = false;
    // Set once the table file holds the whole table: from then on a failure
    // keeps the file, so that its workbook can be built again.
    bool table_written = false;
    try {
        if (lstInPicks->count() < 2) {
            fe_.messages.show({"You Must Select At Least Two Inputs", "Table Calc",
                               MessageIcon::Exclamation, MessageButtons::Ok});
            return;
        }
        if (lstOutPicks->count() == 0) {
            fe_.messages.show({"You Must Select At Least One Output", "Table Calc",
                               MessageIcon::Exclamation, MessageButtons::Ok});
            return;
        }
        s_.NumIterated = static_cast<short>(lstInPicks->count());
        s_.IterInputs.assign(s_.NumIterated + 1, IterInput{});
        s_.TotalIterations = 1;
        short first_count = 0;
        frmCustomValues& lists = customValues();
        for (int r = 1; r <= s_.NumInputs && r < fgTable->rows(); ++r) {
            const double p = std::nearbyint(CellNumber(fgTable, r, 0));
            if (p < 1) continue;
            if (p > s_.NumIterated) throw SubscriptError();
            IterInput& element = s_.IterInputs[static_cast<std::size_t>(p)];
            element.InputId = static_cast<short>(std::nearbyint(CellNumber(fgTable, r, 1)));
            fe_.engine.get_input_info(element.InputId, s_.CurInputType, element.Name, element.Units);
            element.InputType = s_.CurInputType;
            element.Order = static_cast<short>(p);
            element.Values.clear();
            const bool custom = fgTable->text(r, 8) == "Custom";
            const bool enumerated = !IsNumeric(element.InputType);
            if (!custom && enumerated) {
                for (const EngineItem& item : InputItems(fe_.engine, element.InputId, element.InputType))
                    element.Values.push_back(item.value);
            } else if (!custom) {
                element.Values = RangeValues(CellNumber(fgTable, r, 6), CellNumber(fgTable, r, 7), CellNumber(fgTable, r, 8));
            } else if (enumerated) {
                if (r < int(lists.ListEnums.size())) {
                    QListWidget* items = lists.ListEnums[r];
                    for (int i = 0; i < items->count(); ++i)
                        if (items->item(i)->isSelected())
                            element.Values.push_back(items->item(i)->data(Qt::UserRole).toDouble());
                }
            } else if (r < int(lists.CustVals.size())) {
                QListWidget* values = lists.CustVals[r];
                for (int i = 0; i < values->count(); ++i)
                    element.Values.push_back(ShownNumber(values->item(i)->text()));
            }
            if (element.Values.size() > 32767) throw OverflowError();
            element.ValueCount = static_cast<short>(element.Values.size());
            s_.TotalIterations = Multiplied(s_.TotalIterations, element.ValueCount);
            if (p == 1) first_count = element.ValueCount;
        }
        // The capacity rule divides by the first input's value count: with
        // none, the division itself is the run-time error.
        if (first_count == 0) throw DivisionByZeroError();
        const double columns = double(s_.TotalIterations) / first_count;
        if (columns + 2 > 250) {
            fe_.messages.show(
                {ColumnLimitText(columns), "ERROR", MessageIcon::Critical, MessageButtons::Ok});
            return;
        }
        // The head is taken before the question, so that the workbook
        // library's own limits are met on the lines the file will hold,
        // before any point is computed rather than after the whole table
        // file is written.
        TableFileHead head = GatherHead(fe_.engine, s_, *fgTable, *lstOutPicks);
        const std::int64_t cells = sheetwright::WorkbookCellCount(
            std::ssize(head.fixed_inputs), std::ssize(head.iterated_inputs),
            std::ssize(head.outputs), std::llround(columns), first_count);
        const std::string too_large = WorkbookLimitText(first_count, cells);
        if (!too_large.empty()) {
            fe_.messages.show({too_large, "ERROR", MessageIcon::Critical, MessageButtons::Ok});
            return;
        }
        // A workbook that cannot be written where it goes is told now, not
        // after every point was computed.
        if (fe_.workbook != nullptr) {
            const std::string refusal = fe_.workbook->WorkbookFolderRefusal();
            if (!refusal.empty()) {
                fe_.messages.show({WorkbookFolderRefusalText(refusal), "ERROR",
                                   MessageIcon::Critical, MessageButtons::Ok});
                return;
            }
        }
        if (fe_.messages.show({"Total Iterations = " + textconv::SignedNumberText(s_.TotalIterations),
                               "Table Calc", MessageIcon::Exclamation,
                               MessageButtons::OkCancel}) != MessageAnswer::Ok)
            return;

        const ClockReading now = fe_.clock.now();
        // A table left here by a run whose table could not be kept is
        // never replaced by a later run started at the same time of day.
        std::string name = TableFileName(now.local);
        for (int n = 2; fe_.tables_left.contains(name); ++n)
            name = NumberedFileName(TableFileName(now.local), n);
        path = fe_.table_dir + "/" + name;
        file.open(path, std::ios::binary | std::ios::trunc);
        if (!file) throw FileAccessError();
        s_.CancelTest = kFalse;
        running_ = true;
        started = true;
        cmdCalcTT->setEnabled(false);
        cmdExitTT->setEnabled(false);
        cmdCanxTT->show();
        fgTable->setEnabled(false);
        sstTabTest->setTabEnabled(0, false);
        sstTabTest->setCursor(Qt::BusyCursor);
        mdi_.setRunLock(true);
        // Where an earlier workbook went is not news of this run.
        mdi_.statusPanel(1)->clear();

        const auto start_seconds = static_cast<float>(fe_.clock.now().seconds_since_midnight);
        head.written_at = fe_.clock.now().local;
        Write(file, TableFileHeadText(head));

        const bool ok = RunTable(file);
        if (!ok || s_.CancelTest != kFalse) {
            file.close();
            running_ = false;
            restoreAfterRun();
            // A cancel is told apart from a failure, which has its message.
            if (ok) mdi_.statusPanel(1)->setText(kTableRunCancelled);
            return;
        }
        // The workbook stage keeps the run's lock and busy pointer until the
        // workbook is written or has failed.
        setBusy(true);
        cmdCanxTT->hide();
        Write(file, TableFileTrailer(s_.TotalIterations, start_seconds));
        file.close();
        if (!file) throw FileAccessError();
        table_written = true;
        WrittenWorkbook written;
        {
            const CalcMenuHeld calc_menu(*mdi_.mnuCalc);
            DrawPercent("Importing File Into Excel", 0);
            if (fe_.workbook == nullptr) throw RunError(429, "ActiveX component can't create object");
            QElapsedTimer events;
            events.start();
            written = fe_.workbook->BuildWorkbook(
                path, [this, &events](short value, const std::string& information) {
                    const int drawn = picPercent->repaints();
                    pt_Progress(value, information);
                    // Waiting events are handled as the bar moves, a slice
                    // apart, so the window keeps drawing itself.
                    if (picPercent->repaints() != drawn && events.elapsed() >= kEventSliceMs) {
                        QApplication::processEvents();
                        events.restart();
                    }
                });
        }
        running_ = false;
        restoreAfterRun();
        if (!written.path.empty()) TellWhereTheWorkbookIs(mdi_, fe_.messages, written);
    } catch (const RunError& error) {
        setBusy(false);
        std::string told = RunErrorText("RunTest", error);
        QString kept_text;
        if (table_written) {
            const KeptTable kept = KeepTableFile(path, fe_.table_dir);
            if (kept.kept) {
                kept_text = QStringLiteral("The computed table is kept in ") + PathText(kept.path);
                told += "\r\n" + Text(kept_text);
            } else {
                // Left where it is, past shut-down, and told so.
                fe_.tables_left.insert(std::filesystem::path(kept.path).filename().string());
                kept_text = QStringLiteral("The computed table is still in ") + PathText(kept.path);
                told += "\r\nThe computed table could not be kept in " + Text(PathText(kept.why)) +
                        "\r\n" + Text(kept_text);
            }
        }
        if (started) ShowRunFailed(table_written ? "Workbook Failed" : "Table Failed");
        fe_.messages.show({told, "ERROR", MessageIcon::None, MessageButtons::Ok});
        file.close();
        running_ = false;
        if (started) restoreAfterRun();
        if (!kept_text.isEmpty()) mdi_.statusPanel(1)->setText(kept_text);
    }
}

bool frmMain::RunTable(std::ofstream& file) {
    try {
        setBusy(true);
        std::int32_t points = 0;
        picPercent->show();
        DrawPercent("Creating File", 0);
        lastPercent_ = 0;
        for (int r = 1; r <= s_.NumInputs && r < fgTable->rows(); ++r) {
            if (!IsFixedRow(*fgTable, r)) continue;
            const auto id = static_cast<short>(std::nearbyint(CellNumber(fgTable, r, 1)));
            std::string name, units;
            fe_.engine.get_input_info(id, s_.CurInputType, name, units);
            fe_.engine.set_input(id, CellNumber(fgTable, r, IsNumeric(s_.CurInputType) ? 5 : 9));
        }
        for (short k = 1; k <= s_.NumIterated; ++k) s_.IterInputs[k].ValueIndex = 0;
        std::vector<short> outputs;
        for (int i = 0; i < lstOutPicks->count(); ++i)
            outputs.push_back(static_cast<short>(lstOutPicks->item(i)->data(Qt::UserRole).toInt()));
        TableDataLineBuilder line;
        IterInput& first = s_.IterInputs[1];
        QElapsedTimer events;
        events.start();
        while (first.ValueIndex < first.ValueCount && s_.CancelTest == kFalse) {
            for (short k = 1; k <= s_.NumIterated; ++k) {
                const IterInput& element = s_.IterInputs[k];
                if (element.ValueIndex >= element.ValueCount) throw SubscriptError();
                fe_.engine.set_input(element.InputId, element.Values[element.ValueIndex]);
            }
            if (s_.CancelTest != kFalse) break;
            s_.CurInputType = 0;
            fe_.engine.calc();
            if (s_.CancelTest != kFalse) break;
            const bool limit = mdi_.limitDecimals();
            line.start();
            for (const short id : outputs) {
                double value = 0;
                short type = 0;
                fe_.engine.read_output(id, value, type);
                if (value == kUndefinedValue || IsNumeric(type)) {
                    line.add_numeric(value, limit);
                } else {
                    std::string label;
                    if (type == 1)
                        fe_.engine.get_output_enum_item_info(id, RoundToInteger(value), label);
                    else
                        fe_.engine.get_output_enum_double_item_info(id, value, label);
                    line.add_text(label);
                }
            }
            Write(file, line.finish());
            if (s_.CancelTest != kFalse) break;
            ++s_.IterInputs[s_.NumIterated].ValueIndex;
            for (short k = s_.NumIterated; k >= 2; --k) {
                if (s_.IterInputs[k].ValueIndex == s_.IterInputs[k].ValueCount) {
                    s_.IterInputs[k].ValueIndex = 0;
                    ++s_.IterInputs[k - 1].ValueIndex;
                }
            }
            points = std::min(points, s_.TotalIterations) + 1;
            const auto percent = static_cast<int>(
                std::nearbyint(double(points) / double(s_.TotalIterations) * 100.0));
            // The bar is drawn again only when its percentage changes.
            if (percent != lastPercent_) {
                DrawPercent("Creating File", percent);
                lastPercent_ = percent;
            }
            if (points % kPointsBetweenClockReads == 0 && events.elapsed() >= kEventSliceMs) {
                QApplication::processEvents();
                events.restart();
            }
        }
        Write(file, TableDataEnd());
        file.flush();
        if (!file) throw FileAccessError();
        setBusy(false);
        return true;
    } catch (const RunError& error) {
        setBusy(false);
        ShowRunFailed("Table Failed");
        fe_.messages.show({RunErrorText("RunTable", error), "ERROR", MessageIcon::None, MessageButtons::Ok});
        return false;
    }
}

}  // namespace talvera
