#include "workbook_build.h"

#include <cmath>

#include "desktop_access.h"
#include "guarded.h"
#include "performance_table.h"
#include "sheet_layout.h"
#include "table_shape.h"
#include "workbook_location.h"
#include "xlsx_writer.h"

namespace sheetwright {

namespace {

constexpr const char* kWorkbookExtension = "xlsx";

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
    if (Status status = MakeFolder(folder); status.Failed()) {
        return status;
    }
    PartialDocument document(folder.string(), table.Caption(), kWorkbookExtension);
    if (Status status = document.Created(); status.Failed()) {
        return status;
    }
    XlsxWriter writer(document.Path(), folder.string());
    if (Status status = writer.Started(); status.Failed()) {
        return status;
    }
    table.RaiseProgress(0, kStartingText);
    if (Status status = WriteWorksheets(table, shape, writer); status.Failed()) {
        return status;
    }
    if (Status status = writer.Close(); status.Failed()) {
        return status;
    }
    std::string published;
    if (Status status = document.Publish(published); status.Failed()) {
        return status;
    }
    written = published;
    table.RaiseProgress(100, kCompleteText);
    return {};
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
