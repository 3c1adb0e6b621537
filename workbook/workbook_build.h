// Building a table's workbook: the header and footer dialog when asked
// for, the checks, the worksheets with their Progress events, the file
// written whole under its final name, and showing it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "sheetwright/status.h"
#include "table_shape.h"

namespace sheetwright {

class PerformanceTable;

inline constexpr const char* kStartingText = "Starting Microsoft Excel";
inline constexpr const char* kPopulatingText = "Populating Excel Table";
inline constexpr const char* kCompleteText = "Complete";

// The share of result cells written, done / total x 100 rounded to the
// nearest whole number, halves to even.
std::int16_t ProgressPercent(std::int32_t done, std::int32_t total);

// Builds the workbook of table into a new file in folder, raising the
// table's Progress events; the file takes its name after the last event.
// Fewer than two varying inputs, or more result columns than a worksheet's
// table may span (after the event that says so), are refused with error 5.
// The worksheets are laid out from a copy of the table taken as the build
// begins: a receiver that changes the table changes nothing built. written
// receives the file's path; it stays empty when the build writes no file
// (and, out of memory, when the file is written but its path cannot be
// had).
Status BuildWorkbook(PerformanceTable& table, const std::filesystem::path& folder,
                     std::filesystem::path& written);

// The whole of BuildAndDisplayWorkbook.
Status BuildAndDisplay(PerformanceTable& table, bool showDialog, const std::string& dialogCaption);

}  // namespace sheetwright
