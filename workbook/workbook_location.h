// Where a built workbook goes: a folder the user can find again, and a
// name made from the table's caption and the time of the build that no
// earlier workbook carries.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace sheetwright {

// $XDG_DOCUMENTS_DIR/Sheetwright, else $HOME/Documents/Sheetwright, else
// Sheetwright in the temporary folder.
std::filesystem::path WorkbookFolder();

// "<caption> <yyyymmdd-hhnnss>.xlsx" in folder, with " (2)", " (3)", ...
// before the extension when that name is taken. Characters a file name
// should not hold become "_"; an empty caption gives "Table".
std::filesystem::path NewWorkbookPath(const std::filesystem::path& folder,
                                      const std::string& caption, const std::tm& when);

}  // namespace sheetwright
