// A table file through the workbook library as a table run's client uses
// it: import the file into a new table and, when it is accepted, build its
// workbook into a folder of the fuzz run, with no display. What must hold:
// a refused import names its line; a refused build raised no event (but
// the column limit's own) and left no file; a build that answers success
// leaves one workbook that opens and nothing else.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_bytes.h"
#include "fuzz_scratch.h"
#include "fuzz_targets.h"
#include "performance_table.h"
#include "table_shape.h"
#include "workbook_build.h"
#include "workbook_check.h"

namespace orvan_fuzz {

namespace {

namespace fs = std::filesystem;
using sheetwright::PerformanceTable;
using sheetwright::Status;

// Accepted workbooks larger than this are measured but not built: each
// input must run in a moment (a worksheet costs the writer a scratch file
// and its buffers), and size is the library's own limit.
constexpr std::int64_t kLargestBuiltWorkbook = 5000;
constexpr std::int32_t kMostBuiltWorksheets = 8;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "table file target: %s\n", what.c_str());
    std::abort();
}

bool WorthBuilding(const PerformanceTable& table) {
    sheetwright::TableShape shape;
    sheetwright::BuildScope scope = sheetwright::BuildScope::kNothing;
    if (sheetwright::MeasureTable(table, shape, scope).Failed() ||
        scope != sheetwright::BuildScope::kWorkbook) {
        return true;  // refused or nothing to write: quick either way
    }
    return shape.worksheets <= kMostBuiltWorksheets &&
           std::int64_t{shape.lastRow} * shape.lastColumn * shape.worksheets <=
               kLargestBuiltWorkbook;
}

void CheckBuild(PerformanceTable& table, const fs::path& folder) {
    std::size_t events = 0;
    bool columnLimit = false;
    table.AdviseProgress([&](std::int16_t& value, std::string&) {
        ++events;
        columnLimit = value < 0;
    });
    fs::path written;
    const Status built = sheetwright::BuildWorkbook(table, folder, written);
    // The column limit alone is refused after its event, the one it raises.
    const bool refusedAfterItsEvent = columnLimit && events == 1;
    if (built.Failed() && events != 0 && !refusedAfterItsEvent) {
        Fail("a build failed after " + std::to_string(events) + " events: " + built.Description);
    }
    if (columnLimit && built.Succeeded()) {
        Fail("a build past the column limit answered success");
    }
    if (built.Succeeded() && !written.empty()) {
        const std::string fault = WorkbookFault(test_support::ReadFileBytes(written));
        if (!fault.empty()) Fail("the workbook does not open: " + fault);
        fs::remove(written);
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        Fail("the build left " + entry.path().filename().string());
    }
}

}  // namespace

int TableFileWorkbook(const std::uint8_t* data, std::size_t size) {
    const fs::path file = ScratchDirectory() / "table.TVT";
    WriteFile(file, data, size);
    PerformanceTable table;
    const Status imported = table.ImportFalvexCTableOutputFile(file.string());
    if (imported.Failed()) {
        const bool named = imported.Description.find(", line ") != std::string::npos;
        // Malformed (9), cut short (62), past a workbook's limits (5, as the
        // build refuses them) or unreadable (75): always at a line.
        const bool known = imported.Number == 9 || imported.Number == 62 ||
                           imported.Number == 5 || imported.Number == 75;
        if (!known || !named) {
            Fail("an import refused without its line: " + std::to_string(imported.Number) + " " +
                 imported.Description);
        }
        return 0;
    }
    if (WorthBuilding(table)) {
        const fs::path folder = ScratchDirectory() / "workbooks";
        fs::create_directories(folder);
        CheckBuild(table, folder);
    }
    return 0;
}

}  // namespace orvan_fuzz
