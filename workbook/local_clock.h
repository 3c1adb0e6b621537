// The local date and time now, for the texts and names that carry it.
#pragma once

#include <ctime>

namespace sheetwright {

std::tm LocalNow();

}  // namespace sheetwright
