// The demonstration table: a fixed, fictional table with pseudo-random
// results, for trying the workbook build without a table file.
#pragma once

#include "sheetwright/status.h"

namespace sheetwright {

class PerformanceTable;

// Replaces the table's contents with the demonstration table; the creation
// date, banner, consumer and producer stay.
Status FillDemonstrationTable(PerformanceTable& table);

// The next value of the process's uniform pseudo-random sequence, in [0, 1).
// The library never seeds it.
float NextUniform();

}  // namespace sheetwright
