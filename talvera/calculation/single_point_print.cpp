// The single-point report taken from the tab as it stands, and its printing.
#include <QListWidget>
#include <QTextEdit>
#include <stdexcept>

#include <textconv/text_conversions.h>

#include "calculation/calc_window.h"
#include "calculation/flex_grid.h"
#include "calculation/grid_text.h"
#include "calculation/report_printer.h"
#include "calculation/single_point_report.h"

namespace talvera {

namespace {


std::vector<std::string> Entries(const QListWidget* list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list->count(); ++i) entries.push_back(Text(list->item(i)->text()));
    return entries;
}

}  // namespace

std::string frmMain::SingleReportText() {
    ReportData data;
    data.aircraft_name = s_.AcftName;
    data.mode_name = s_.ModeName;
    data.mode_class_name = s_.ModeClassName;
    data.printed_at = fe_.clock.now().local;
    data.model_version = s_.ModelFile.Version;
    data.model_date = s_.ModelFile.Date;
    data.data_version = s_.DataFiles.Version;
    data.data_date = s_.DataFiles.Date;
    for (int r = 1; r < fgInputs->rows(); ++r) {
        ReportRow row{Text(fgInputs->text(r, 0)), Text(fgInputs->text(r, 1)),
                      Text(fgInputs->text(r, 4)), Text(fgInputs->text(r, 5)), 0};
        std::string name, units;
        fe_.engine.get_input_info(static_cast<short>(textconv::LeadingNumber(row.id_cell)),
                                  s_.CurInputType, name, units);
        row.type = s_.CurInputType;
        data.inputs.push_back(row);
    }
    for (int r = 1; r < fgOutputs->rows(); ++r) {
        ReportRow row{Text(fgOutputs->text(r, 0)), Text(fgOutputs->text(r, 1)),
                      Text(fgOutputs->text(r, 2)), Text(fgOutputs->text(r, 3)), 0};
        std::string name, units;
        fe_.engine.get_output_info(static_cast<short>(textconv::LeadingNumber(row.id_cell)),
                                   row.type, name, units);
        data.outputs.push_back(row);
    }
    data.errors = Entries(lstCalcErrors);
    data.warnings = Entries(lstCalcWarnings);
    return SingleReport(data);
}

void frmMain::PrintSingle() {
    setBusy(true);
    try {
        const std::string report = SingleReportText();
        rtSingle->setPlainText(QString::fromLatin1(report));
        const std::string written =
            PrintText(s_.CrLf + s_.CrLf + report + s_.CrLf, reportPdfPath,
                      fe_.table_dir + "/SinglePointReport.pdf");
        setBusy(false);
        if (!written.empty() && reportPdfPath.empty())
            fe_.messages.show({"No printer is available: the report was written to " + written,
                               kProgramTitle, MessageIcon::Information, MessageButtons::Ok});
    } catch (const std::exception& failure) {
        setBusy(false);
        fe_.messages.show({std::string(kProgramTitle) + " " + failure.what(), kProgramTitle,
                           MessageIcon::Critical, MessageButtons::Ok});
    }
}

}  // namespace talvera
