// How large a workbook may grow, and the cells a table's counts lay out:
// the library refuses a larger table, and a client can refuse it before it
// computes anything.
#pragma once

#include <cstdint>

namespace sheetwright {

// A workbook holds at most this many worksheets: the writer keeps a file
// open for each until the workbook is complete.
inline constexpr std::int32_t kMaximumWorksheets = 255;
// and at most this many cells, the table's rows by its columns on every
// worksheet, so that a build ends within seconds.
inline constexpr std::int64_t kMaximumWorkbookCells = 1000000;

// The cells of a workbook: one worksheet per value of the first varying
// input, each with a table of three title rows, a row per fixed input, a
// heading row per further varying input and a row per output, by two label
// columns and the result columns.
constexpr std::int64_t WorkbookCellCount(std::int64_t fixedInputs, std::int64_t varyingInputs,
                                         std::int64_t outputs, std::int64_t resultColumns,
                                         std::int64_t worksheets) {
    return (fixedInputs + varyingInputs + outputs + 2) * (resultColumns + 2) * worksheets;
}

}  // namespace sheetwright
