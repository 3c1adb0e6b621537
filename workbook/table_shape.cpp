/*
 * Measures a table into the counts a workbook build lays out by, and refuses with an error a table
 * whose layout would pass a limit or read beyond a list. MeasureTable drives the rest: it fills
 * the shape step by step and the helpers read what is filled so far, so the order of its steps
 * matters. Its outcome has two parts, the returned status and scope: a success with a scope other
 * than kWorkbook leaves the shape only partly filled.
 */
#include "table_shape.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "performance_table.h"

namespace sheetwright {

namespace {

// A value that holds no double passes; only an infinite or NaN double is refused.
bool IsWritable(const Value& value) {
    const double* number = std::get_if<double>(&value);
    return number == nullptr || std::isfinite(*number);
}

// Reads count items by index without comparing count to the list's size, so the caller must pass
// no more than the list holds.
Status CheckValues(const ValueList& values, std::int32_t count, const std::string& owner) {
    for (std::int32_t i = 0; i < count; ++i) {
        if (!IsWritable(values.Items()[static_cast<std::size_t>(i)])) {
            return ErrorStatus(ErrorNumber::kTypeMismatch,
                               owner + ", item " + std::to_string(i + 1) +
                                   ", is a number no cell can hold");
        }
    }
    return {};
}

// Inputs before position firstChecked may be empty; from there on an empty one fails with
// whenEmpty. Positions count from 1, as in the error texts.
Status CheckInputs(const TableInputCollection& inputs, const char* kind, std::int32_t firstChecked,
                   ErrorNumber whenEmpty, bool allValues) {
    for (std::int32_t i = 1; i <= inputs.Size(); ++i) {
        const ValueList& values = inputs.At(i).Values();
        const std::string owner = std::string(kind) + " " + std::to_string(i);
        if (i >= firstChecked && values.Count() == 0) {
            return ErrorStatus(whenEmpty, owner + " has no value");
        }
        // Without allValues only the first value is tested; for an empty list min gives 0, so
        // nothing is read.
        const std::int32_t used = allValues ? values.Count() : std::min(values.Count(), 1);
        if (Status status = CheckValues(values, used, owner); status.Failed()) {
            return status;
        }
    }
    return {};
}

}  // namespace

Status CheckRows(TableShape& shape) {
    std::int32_t rows = 0;
    // Each addition is checked because the counts are 32-bit. With 3 fixed inputs, 2 varying
    // inputs and 4 outputs the sum is 3 + 2 + 4 + 2 = 11 rows.
    if (__builtin_add_overflow(shape.fixedInputs, shape.varyingInputs, &rows) ||
        __builtin_add_overflow(rows, shape.outputs, &rows) ||
        __builtin_add_overflow(rows, 2, &rows)) {
        return ErrorStatus(ErrorNumber::kOverflow);
    }
    if (rows > kMaximumWorksheetRows) {
        return ErrorStatus(ErrorNumber::kInvalidArgument,
                           "The table needs " + std::to_string(rows) +
                               " rows; a worksheet holds " +
                               std::to_string(kMaximumWorksheetRows));
    }
    shape.lastRow = rows;
    return {};
}

Status CheckWorkbookSize(const TableShape& shape) {
    if (shape.worksheets > kMaximumWorksheets) {
        return ErrorStatus(ErrorNumber::kInvalidArgument,
                           "The workbook would have " + std::to_string(shape.worksheets) +
                               " worksheets; a workbook holds at most " +
                               std::to_string(kMaximumWorksheets));
    }
    const std::int64_t cells = WorkbookCellCount(shape.fixedInputs, shape.varyingInputs,
                                                shape.outputs, shape.columns, shape.worksheets);
    if (cells > kMaximumWorkbookCells) {
        return ErrorStatus(ErrorNumber::kInvalidArgument,
                           "The workbook would have " + std::to_string(cells) +
                               " cells; a workbook holds at most " +
                               std::to_string(kMaximumWorkbookCells));
    }
    return {};
}

// The sum is widened to 64 bits so that the message is right even for the largest count: 249
// result columns are reported as 251.
Status TooManyColumns(std::int32_t columns) {
    return ErrorStatus(ErrorNumber::kInvalidArgument,
                       std::string(kColumnsExceededText) + ": a worksheet's table would span " +
                           std::to_string(std::int64_t{columns} + 2) +
                           " columns; it may span at most " +
                           std::to_string(kMaximumTableColumns));
}

Status MeasureTable(const PerformanceTable& table, TableShape& shape, BuildScope& scope) {
    // Set first, so that every early return but the column limit's leaves kNothing behind.
    scope = BuildScope::kNothing;
    shape.varyingInputs = table.VaryingInputs().Size();
    if (shape.varyingInputs < 2) {
        return {};
    }
    if (Status status = table.OutputColumnsPerWorksheet(shape.columns); status.Failed()) {
        return status;
    }
    // 248 result columns span 250 and pass; 249 span 251 and end here with a success status, so
    // the caller must look at scope.
    if (shape.columns + 2 > kMaximumTableColumns) {
        scope = BuildScope::kTooManyColumns;
        return {};
    }
    shape.lastColumn = shape.columns + 2;
    shape.fixedInputs = table.FixedInputs().Size();
    shape.outputs = table.Outputs().Size();
    // At least two varying inputs are known by now, so input 1 exists. If it has no values this
    // gives 0 worksheets, and the check of varying inputs below, starting at 2, does not refuse
    // it.
    shape.worksheets = table.VaryingInputs().At(1).Values().Count();
    if (Status status = CheckRows(shape); status.Failed()) {
        return status;
    }
    if (Status status = CheckWorkbookSize(shape); status.Failed()) {
        return status;
    }
    if (Status status = table.TotalCellCount(shape.cells); status.Failed()) {
        return status;
    }
    if (Status status = CheckInputs(table.FixedInputs(), "Fixed input", 1,
                                     ErrorNumber::kSubscriptOutOfRange, false);
        status.Failed()) {
        return status;
    }
    // A varying input 2..V without values would divide its columns by zero.
    if (Status status = CheckInputs(table.VaryingInputs(), "Varying input", 2,
                                     ErrorNumber::kDivisionByZero, true);
        status.Failed()) {
        return status;
    }
    const ValueList& results = table.CalculatedValues();
    // Must precede CheckValues, which reads shape.cells items. Results beyond that number are
    // allowed and not tested.
    if (results.Count() < shape.cells) {
        return ErrorStatus(ErrorNumber::kSubscriptOutOfRange,
                           "The table has " + std::to_string(results.Count()) +
                               " calculated values where its layout needs " +
                               std::to_string(shape.cells));
    }
    if (Status status = CheckValues(results, shape.cells, "Calculated values"); status.Failed()) {
        return status;
    }
    scope = BuildScope::kWorkbook;
    return {};
}

}  // namespace sheetwright
