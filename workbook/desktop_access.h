// The desktop a client installed, for the workbook build.
#pragma once

#include <memory>

#include "sheetwright/desktop.h"

namespace sheetwright {

// The installed desktop, or null.
std::shared_ptr<Desktop> CurrentDesktop();

}  // namespace sheetwright
