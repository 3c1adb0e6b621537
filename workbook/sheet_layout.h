// The layout of one worksheet of a table's workbook, computed as a model of
// cells: the title, the fixed inputs beside the comments, the headings of
// varying inputs 2..V, and one row per output with its results.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sheet_model.h"
#include "sheetwright/status.h"
#include "sheetwright/value_list.h"
#include "table_shape.h"

namespace sheetwright {

class PerformanceTable;

// A value as the layout writes it: a text unchanged, a number as NumberText.
std::string ValueText(const Value& value);

// The most characters a worksheet cell holds, counted in UTF-16 units as
// the format counts them.
inline constexpr std::size_t kMaximumCellCharacters = 32767;

// The cell a text becomes: a number when the text reads as one, else the
// text as UTF-8 with every character an XML document can hold or the writer
// escapes (controls).
CellValue CellValueOf(const std::string& text);

// Fails, naming the text, when a text the layout of a measured table would
// put in a cell is longer than a cell holds.
Status CheckCellTexts(const PerformanceTable& table, const TableShape& shape);

// The full title of each worksheet's value of varying input 1: its caption,
// the value and the units label, joined by blanks.
std::string WorksheetTitle(const PerformanceTable& table, std::int32_t worksheet);

// The valid, unique names of every worksheet, in order.
std::vector<std::string> WorksheetNames(const PerformanceTable& table, const TableShape& shape);

// Lays out worksheet (1..W) of a measured table.
SheetModel LayOutWorksheet(const PerformanceTable& table, const TableShape& shape,
                           std::int32_t worksheet, std::string name);

}  // namespace sheetwright
