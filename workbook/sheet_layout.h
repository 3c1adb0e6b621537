// The layout of one worksheet of a table's workbook, computed as a model of
// cells: the title, the fixed inputs beside the comments, the headings of
// varying inputs 2..V, and one row per output with its results.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sheet_model.h"
#include "sheetwright/value_list.h"
#include "table_shape.h"

namespace sheetwright {

class PerformanceTable;

// A value as the layout writes it: a text unchanged, a number as NumberText.
std::string ValueText(const Value& value);

// The cell a text becomes: a number when the text reads as one, else a text.
CellValue CellValueOf(const std::string& text);

// The full title of each worksheet's value of varying input 1: its caption,
// the value and the units label, joined by blanks.
std::string WorksheetTitle(const PerformanceTable& table, std::int32_t worksheet);

// The valid, unique names of every worksheet, in order.
std::vector<std::string> WorksheetNames(const PerformanceTable& table, const TableShape& shape);

// Lays out worksheet (1..W) of a measured table.
SheetModel LayOutWorksheet(const PerformanceTable& table, const TableShape& shape,
                           std::int32_t worksheet, std::string name);

}  // namespace sheetwright
