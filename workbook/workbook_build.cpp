#include "workbook_build.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "archive_check.h"
#include "desktop_access.h"
#include "guarded.h"
#include "performance_table.h"
#include "sheetwright/documents.h"
#include "own_folder.h"
#include "scratch_folder.h"
#include "sheet_layout.h"
#include "table_shape.h"
#include "workbook_location.h"
#include "xlsx_writer.h"

namespace sheetwright {

namespace {

Status WriteWorksheets(const PerformanceTable& snapshot, PerformanceTable& table,
                       const TableShape& shape, XlsxWriter& writer) {
    const std::vector<std::string> names = WorksheetNames(snapshot, shape);
    std::int32_t done = 0;
    for (std::int32_t w = 1; w <= shape.worksheets; ++w) {
        const SheetModel model =
            LayOutWorksheet(snapshot, shape, w, names[static_cast<std::size_t>(w - 1)]);
        if (Status status = writer.AddSheet(model); status.Failed()) {
            return status;
        }
        const std::int32_t results = shape.outputs * shape.columns;
        for (std::int32_t i = 0; i < results; ++i) {
            ++done;
            table.RaiseProgress(ProgressPercent(done, shape.cells), kPopulatingText);
        }
    }
    return {};
}

Status NothingToBuild(std::int32_t varyingInputs) {
    return ErrorStatus(ErrorNumber::kInvalidArgument,
                       "The table has " + std::to_string(varyingInputs) + " varying input" +
                           (varyingInputs == 1 ? "" : "s") +
                           "; a workbook needs at least 2: nothing was built");
}

// Builds a measured table from snapshot, a copy of it taken as the build
// began, so that nothing a Progress receiver does to the table reaches the
// layout; the events go to the table's receivers.
Status BuildMeasured(const PerformanceTable& snapshot, PerformanceTable& table,
                     const TableShape& shape, const std::filesystem::path& folder,
                     std::filesystem::path& written) {
    if (Status status = MakeFolder(folder); status.Failed()) {
        return status;
    }
    PartialDocument document(folder.string(), snapshot.Caption(), kWorkbookExtension);
    if (Status status = document.Created(); status.Failed()) {
        return status;
    }
    // The writer's scratch files go to a folder of the build's own, which
    // goes with all of them whatever the outcome.
    FileDescriptor own;
    if (Status status = OpenOwnFolder(folder, own); status.Failed()) {
        return status;
    }
    ScratchFolder scratch;
    if (const int failure = scratch.Make(own, folder.string())) {
        return ErrorStatus(ErrorNumber::kPathFileAccessError,
                           "The workbook cannot be written in " + folder.string() + ": " +
                               SystemReason(failure));
    }
    XlsxWriter writer(document.Path(), folder.string(), scratch.Path());
    if (Status status = writer.Started(); status.Failed()) {
        return status;
    }
    table.RaiseProgress(0, kStartingText);
    if (Status status = WriteWorksheets(snapshot, table, shape, writer); status.Failed()) {
        return status;
    }
    if (Status status = writer.Close(); status.Failed()) {
        return status;
    }
    // The writer ignores failed writes to its scratch files: only a
    // workbook read back whole is published.
    if (Status status = CheckWrittenWorkbook(document.Path(), folder.string());
        status.Failed()) {
        return status;
    }
    // Complete before the workbook takes its name: once it has, the build
    // has succeeded, and nothing after may fail it.
    table.RaiseProgress(100, kCompleteText);
    std::string published;
    if (Status publishing = document.Publish(published); publishing.Failed()) {
        return publishing;
    }
    try {
        written = std::move(published);
    } catch (...) {
        written.clear();  // written all the same; only its path is lost
    }
    return {};
}

}  // namespace

std::int16_t ProgressPercent(std::int32_t done, std::int32_t total) {
    const double share = static_cast<double>(done) / static_cast<double>(total) * 100.0;
    return static_cast<std::int16_t>(std::nearbyint(share));
}

Status BuildWorkbook(PerformanceTable& table, const std::filesystem::path& folder,
                     std::filesystem::path& written) {
    written.clear();
    return Guarded([&] {
        TableShape shape;
        BuildScope scope = BuildScope::kNothing;
        if (Status status = MeasureTable(table, shape, scope); status.Failed()) {
            return status;
        }
        if (scope == BuildScope::kNothing) {
            return NothingToBuild(shape.varyingInputs);
        }
        if (scope == BuildScope::kTooManyColumns) {
            // The event stays for the receivers that show it as a message.
            table.RaiseProgress(-1, kColumnsExceededText);
            return TooManyColumns(shape.columns);
        }
        if (Status status = CheckCellTexts(table, shape); status.Failed()) {
            return status;
        }
        PerformanceTable snapshot;
        table.CopyContentsTo(snapshot);
        return BuildMeasured(snapshot, table, shape, folder, written);
    });
}

Status BuildAndDisplay(PerformanceTable& table, bool showDialog, const std::string& dialogCaption) {
    return Guarded([&] {
        const std::shared_ptr<Desktop> desktop = CurrentDesktop();
        if (showDialog && desktop) {
            desktop->ShowTableDialog(table, dialogCaption);
        }
        std::filesystem::path folder;
        std::filesystem::path written;
        Status status = WorkbookFolder(folder);
        if (status.Succeeded()) {
            status = BuildWorkbook(table, folder, written);
        }
        if (status.Succeeded() && !written.empty() && desktop) {
            desktop->ShowWorkbook(written.string());
        }
        return status;
    });
}

}  // namespace sheetwright
