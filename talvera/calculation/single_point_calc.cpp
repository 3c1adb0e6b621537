// The output grid, the single-point calculation and the display of its
// outputs, errors and warnings.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <cmath>
#include <vector>

#include <textconv/text_conversions.h>
#include <textconv/typed_number.h>

#include "calculation/calc_window.h"
#include "calculation/flex_grid.h"
#include "calculation/grid_text.h"
#include "calculation/output_format.h"
#include "shell/main_window.h"

namespace talvera {

namespace {

constexpr int kTabHeight = 7395;  // twips, the single-point tab control's height

}  // namespace

// Printing is turned on only when CalcGrid ran the calculation. A refused cell leaves printing as
// it was, which after an edit means off, since markOutputsStale turned it off.
void frmMain::cmdCalc_Click() {
    if (CalcGrid()) setPrintEnabled(true);
}

// Lays out one row per output with its id, name and units. The value column stays blank until
// ShowOutputs fills it, finding each output again by the id written here in column 0.
void frmMain::LoadOutputGrid() {
    s_.NumOutputs = fe_.engine.get_number_of_outputs();
    if (s_.NumOutputs == 0) {
        Frame1->hide();
        fgOutputs->hide();
        return;
    }
    Frame1->show();
    fgOutputs->show();
    // A negative count leaves the empty grid showing and fills nothing; only a count of exactly
    // zero hides it.
    if (s_.NumOutputs < 0) return;
    for (int r = 1; r <= s_.NumOutputs; ++r) {
        fgOutputs->addItem(Number(r));
        fgOutputs->setRow(r);
        for (int c = 0; c <= 3; ++c) {
            fgOutputs->setBackColour(r, c, kInactiveCaptionText);
            fgOutputs->setText(r, c, "");
        }
    }
    // The grid sits 160 twips below the input grid, so LoadInputGrid must have set that grid's
    // height before this runs.
    const int top = fgInputs->heightTwips() + fgInputs->topTwips() + 160;
    fgOutputs->setTopTwips(top);
    int height = s_.NumOutputs * 300 + 300;
    if (height < 1400) height = 1400;
    // The room left above the tab control's bottom edge is applied last, so it wins even over the
    // 1400 minimum. With top at 3700, k is 3380: 3 outputs ask for 1200 and get 1400, 10 get their
    // 3300, and 11 ask for 3600 and get 3380.
    const int k = kTabHeight - top - 315;
    if (height > k) height = k;
    fgOutputs->setHeightTwips(height);
    for (int r = 1; r <= s_.NumOutputs; ++r) {
        // The engine counts outputs from 0 and the grid's data rows start at 1, so row 1 takes
        // output 0.
        const short id = fe_.engine.get_nth_output_id(static_cast<short>(r - 1));
        short type = 0;
        std::string name, units;
        fe_.engine.get_output_info(id, type, name, units);
        fgOutputs->setText(r, 0, Number(id));
        fgOutputs->setText(r, 1, NameCell(name));
        if (type == 0 || type == 2) fgOutputs->setText(r, 3, Latin1(units));
    }
    // SingleReportText walks the grid up to rows(), so a row left over after the last output would
    // be printed as one more output.
    fgOutputs->removeItem(s_.NumOutputs + 1);
    fgOutputs->setRow(1);
}

// Returns false only when a numeric cell was refused. True means that the engine was run, not that
// it succeeded: failures of set_input and calc are shown to the user and still end in true.
bool frmMain::CalcGrid() {
    // Every value is read before any is sent: a numeric input whose cell does
    // not read as a number stops the calculation before the engine sees it.
    struct Sent {
        short id;
        double value;
    };
    std::vector<Sent> values;
    for (int r = 1; r <= s_.NumInputs; ++r) {
        const auto id = static_cast<short>(textconv::LeadingNumber(Text(fgInputs->text(r, 0))));
        std::string name, units;
        fe_.engine.get_input_info(id, s_.CurInputType, name, units);
        const bool numeric = s_.CurInputType == 0 || s_.CurInputType == 2;
        // Numeric inputs are read from the editable column. For the others that column holds a
        // label, and the number behind it is in column 6, put there by LoadInputGrid or
        // comInputs_Commit.
        const QString cell = fgInputs->text(r, numeric ? 4 : 6);
        // A cell holds what the program wrote, read back as the user's
        // typed numbers are.
        const textconv::TypedNumber read = textconv::ReadTypedNumber(cell.toUtf8().toStdString());
        if (numeric && !read.read()) {
            std::string text = textconv::Trimmed(name) + ": ";
            if (read.fault == textconv::TypedFault::Marks) {
                text += Text(QString::fromUtf8(read.reason.c_str()));
                text += " Nothing was calculated.";
            } else {
                text += '"';
                text += textconv::Trimmed(Text(cell));
                text += "\" is not a number; nothing was calculated.";
            }
            fe_.messages.show({text, kProgramTitle, MessageIcon::Critical, MessageButtons::Ok});
            return false;
        }
        double value = numeric ? read.value : ShownNumber(cell);
        // Type 2 inputs reach the engine as whole numbers, while the item numbers of types 1 and 3
        // go as they are.
        if (s_.CurInputType == 2) value = RoundToInteger(value);
        values.push_back({id, value});
    }
    // The busy state and the clearing of the lists wait until every cell has been read, so a
    // refusal needs no cleanup and leaves the previous errors and warnings on display.
    setBusy(true);
    lstCalcErrors->clear();
    lstCalcWarnings->clear();
    for (const auto& [id, value] : values) {
        const short status = fe_.engine.set_input(id, value);
        // A rejected input is reported but stops nothing: the remaining inputs are still sent and
        // the calculation still runs.
        if (status != 0)
            fe_.messages.show({"Set Input Returned " + textconv::NumberText(status), kProgramTitle,
                               MessageIcon::Critical, MessageButtons::Ok});
    }
    const short calc_status = fe_.engine.calc();
    ShowOutputs();
    const short errors = fe_.engine.get_number_of_errors();
    // Either a negative status or a nonzero error count opens the errors tab. The status gets a
    // line of its own ahead of the engine's texts, so a failure without any text still shows
    // something.
    if (calc_status < 0 || errors != 0) {
        if (calc_status < 0)
            lstCalcErrors->addItem(Latin1("Calc Error " + textconv::SignedNumberText(calc_status)));
        sstSingTest->setTabText(1, "Errors");
        for (short i = 0; i < errors; ++i) {
            std::string text;
            fe_.engine.get_nth_error_string(i, text);
            lstCalcErrors->addItem(Latin1(text));
        }
        sstSingTest->setTabEnabled(1, true);
    } else {
        sstSingTest->setTabEnabled(1, false);
    }
    // The tab is closed first, so warnings of an earlier run cannot stay reachable when this one
    // has none or the model's version is below 4.0.
    sstSingTest->setTabEnabled(2, false);
    if (s_.ModelFile.Version >= 4.0) {
        const short warnings = fe_.engine.get_number_of_warnings();
        if (warnings > 0) {
            sstSingTest->setTabEnabled(2, true);
            for (short w = 0; w < warnings; ++w) {
                int kind = 0, relation = 0;
                double first = 0, second = 0;
                std::string text;
                fe_.engine.get_nth_warning(w, kind, text, first, relation, second);
                // Each warning takes two entries, its text and then its figures, so three warnings
                // make six lines here and in the printed report.
                lstCalcWarnings->addItem(Latin1(FirstLine(text)));
                lstCalcWarnings->addItem(Latin1(WarningDetailLine(kind, first, relation, second)));
            }
        }
    }
    setBusy(false);
    return true;
}

void frmMain::ShowOutputs() {
    for (int r = 1; r <= s_.NumOutputs; ++r) {
        const auto id = static_cast<short>(textconv::LeadingNumber(Text(fgOutputs->text(r, 0))));
        double value = 0;
        fe_.engine.get_output(id, value);
        short type = 0;
        std::string name, units;
        fe_.engine.get_output_info(id, type, name, units);
        // The report's RowLine compares the cell with this same "N/C" to lay it out without
        // reading it as a number, so both places must change together.
        if (value == kUndefinedValue) {
            fgOutputs->setText(r, 2, "N/C");
            if (type == 1 || type == 3) fgOutputs->setText(r, 4, Number(value));
            continue;
        }
        if (type == 0 || type == 2) {
            fgOutputs->setText(r, 2, Latin1(OutputValueText(value, mdi_.limitDecimals())));
            continue;
        }
        // Types 1 and 3 show a label in column 2 and keep the number behind it in column 4. Type 1
        // is looked up by whole number, the other by the double itself.
        std::string label;
        if (type == 1)
            fe_.engine.get_output_enum_item_info(id, RoundToInteger(value), label);
        else
            fe_.engine.get_output_enum_double_item_info(id, value, label);
        fgOutputs->setText(r, 2, Latin1(label));
        fgOutputs->setText(r, 4, Number(value));
    }
    // Takes back the grey that markOutputsStale gave the values after an edit.
    fgOutputs->setGridForeColour(kWindowText);
}

}  // namespace talvera
