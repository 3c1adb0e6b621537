// The single-point report taken from the tab as it stands, and its printing:
// on the system's printer, or where there is none as a PDF file of its own in
// the user's documents.
#include <QListWidget>
#include <QStringDecoder>
#include <QTextEdit>
#include <stdexcept>

#include <sheetwright/documents.h>
#include <textconv/text_conversions.h>

#include "calculation/calc_window.h"
#include "calculation/flex_grid.h"
#include "calculation/grid_text.h"
#include "calculation/report_printer.h"
#include "calculation/single_point_report.h"

namespace talvera {

namespace {

// The folder of the user's documents folder that reports go to.
constexpr const char* kReportFolder = "Talvera";

// Writes text as a PDF file of its own in the report folder, named from
// caption and the time, beside the earlier ones and never over one; returns
// the file's name. The file appears only when all of it reached the disk.
std::string WriteReportDocument(const std::string& text, const std::string& caption,
                                const std::string& title) {
    const std::string pdf = PdfOfText(text, title);
    std::string folder;
    sheetwright::Status status = sheetwright::DocumentsSubfolder(kReportFolder, folder);
    std::string published;
    if (status.Succeeded()) {
        // A document never published leaves no file behind.
        sheetwright::PartialDocument document(folder, caption, "pdf");
        status = document.Created();
        if (status.Succeeded()) status = document.Write(pdf);
        if (status.Succeeded()) status = document.Publish(published);
    }
    if (status.Failed())
        throw std::runtime_error("The report could not be written: " + status.Description);
    return published;
}

// A path as a message shows it: decoded as UTF-8 where it is that, else
// its bytes as they are, which the message shows as Latin-1.
std::string ShownPath(const std::string& path) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(QByteArray::fromStdString(path));
    return utf8.hasError() ? path : Text(decoded);
}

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
        const std::string printed = s_.CrLf + s_.CrLf + report + s_.CrLf;
        std::string written;
        if (!reportPdfPath.empty()) {
            PrintTextToPdf(printed, reportPdfPath, FirstLine(report));
        } else if (PrinterAvailable()) {
            PrintText(printed);
        } else {
            written = WriteReportDocument(printed, textconv::Trimmed(s_.ModeName), FirstLine(report));
        }
        setBusy(false);
        if (!written.empty())
            fe_.messages.show({"No printer is available: the report was written to " +
                                   ShownPath(written),
                               kProgramTitle, MessageIcon::Information, MessageButtons::Ok});
    } catch (const std::exception& failure) {
        setBusy(false);
        // The failure's source (the program) on a line of its own, so that
        // it does not read as the first word of the description.
        fe_.messages.show({std::string(kProgramTitle) + s_.CrLf + failure.what(), kProgramTitle,
                           MessageIcon::Critical, MessageButtons::Ok});
    }
}

}  // namespace talvera
