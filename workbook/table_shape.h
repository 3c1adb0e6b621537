// The counts a workbook build lays out by, checked before anything is
// written: every list the layout reads must hold what it will ask of it.
#pragma once

#include <cstdint>

#include "sheetwright/status.h"
#include "sheetwright/workbook_limits.h"

namespace sheetwright {

class PerformanceTable;

// A worksheet's table may span at most this many columns.
inline constexpr std::int32_t kMaximumTableColumns = 250;
// Rows of a worksheet in the file format.
inline constexpr std::int32_t kMaximumWorksheetRows = 1048576;

struct TableShape {
    std::int32_t fixedInputs = 0;    // F
    std::int32_t varyingInputs = 0;  // V
    std::int32_t outputs = 0;        // R
    std::int32_t columns = 0;        // K, result columns per worksheet
    std::int32_t worksheets = 0;     // W, values of varying input 1
    std::int32_t cells = 0;          // T = W x R x K
    std::int32_t lastRow = 0;        // F + V + R + 2
    std::int32_t lastColumn = 0;     // K + 2
};

enum class BuildScope {
    kNothing,         // fewer than two varying inputs
    kTooManyColumns,  // the column limit: no workbook
    kWorkbook,
};

// The text of the Progress event and of the error of a table wider than a
// worksheet's table may be.
inline constexpr const char* kColumnsExceededText = "Excel Worksheet Maximum Columns Exceeded";

// The limits a workbook sets, each failing with the error a build answers:
// the rows of F + V + R + 2 (sets lastRow), the worksheets and cells of a
// shape, and K result columns past the column limit.
Status CheckRows(TableShape& shape);
Status CheckWorkbookSize(const TableShape& shape);
Status TooManyColumns(std::int32_t columns);

// Measures table and checks that a build can complete: fixed inputs with
// a value, varying inputs 2..V with values, enough results, numbers that a
// cell can hold, counts within range, a workbook within its limits.
Status MeasureTable(const PerformanceTable& table, TableShape& shape, BuildScope& scope);

}  // namespace sheetwright
