#include "workbook_build.h"

#include <cmath>
#include <system_error>
#include <unistd.h>

#include "desktop_access.h"
#include "local_clock.h"
#include "performance_table.h"
#include "sheet_layout.h"
#include "table_shape.h"
#include "workbook_location.h"
#include "xlsx_writer.h"

namespace sheetwright {

namespace {

Status FileError(const std::string& what, const std::error_code& error) {
    return ErrorStatus(ErrorNumber::kPathFileAccessError, what + ": " + error.message());
}

// A hidden name beside the final one: the file appears under its own name
// only once it is complete.
std::filesystem::path PartialPath(const std::filesystem::path& path) {
    std::string name(".");
    name += path.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += ".part";
    return path.parent_path() / name;
}

Status WriteWorksheets(PerformanceTable& table, const TableShape& shape, XlsxWriter& writer) {
    const std::vector<std::string> names = WorksheetNames(table, shape);
    std::int32_t done = 0;
    for (std::int32_t w = 1; w <= shape.worksheets; ++w) {
        const SheetModel model =
            LayOutWorksheet(table, shape, w, names[static_cast<std::size_t>(w - 1)]);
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

}  // namespace

std::int16_t ProgressPercent(std::int32_t done, std::int32_t total) {
    const double share = static_cast<double>(done) / static_cast<double>(total) * 100.0;
    return static_cast<std::int16_t>(std::nearbyint(share));
}

Status BuildWorkbook(PerformanceTable& table, const std::filesystem::path& folder,
                     std::filesystem::path& written) {
    written.clear();
    TableShape shape;
    BuildScope scope = BuildScope::kNothing;
    if (Status status = MeasureTable(table, shape, scope); status.Failed()) {
        return status;
    }
    if (scope == BuildScope::kNothing) {
        return {};
    }
    if (scope == BuildScope::kTooManyColumns) {
        table.RaiseProgress(-1, kColumnsExceededText);
        return {};
    }
    if (Status status = CheckCellTexts(table, shape); status.Failed()) {
        return status;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return FileError("The workbook folder " + folder.string() + " cannot be made", error);
    }
    const std::filesystem::path path = NewWorkbookPath(folder, table.Caption(), LocalNow());
    const std::filesystem::path partial = PartialPath(path);
    XlsxWriter writer(partial.string(), folder.string());
    if (Status status = writer.Started(); status.Failed()) {
        return status;
    }
    table.RaiseProgress(0, kStartingText);
    if (Status status = WriteWorksheets(table, shape, writer); status.Failed()) {
        return status;
    }
    if (Status status = writer.Close(); status.Failed()) {
        std::filesystem::remove(partial, error);  // whatever a failed close left
        return status;
    }
    error = PublishWorkbook(partial, path, written);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return FileError("The workbook " + path.string() + " cannot be written", error);
    }
    table.RaiseProgress(100, kCompleteText);
    return {};
}

Status BuildAndDisplay(PerformanceTable& table, bool showDialog, const std::string& dialogCaption) {
    const std::shared_ptr<Desktop> desktop = CurrentDesktop();
    if (showDialog && desktop) {
        desktop->ShowTableDialog(table, dialogCaption);
    }
    std::filesystem::path written;
    if (Status status = BuildWorkbook(table, WorkbookFolder(), written); status.Failed()) {
        return status;
    }
    if (!written.empty() && desktop) {
        desktop->ShowWorkbook(written.string());
    }
    return {};
}

}  // namespace sheetwright
