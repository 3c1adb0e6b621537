// The desktop of a Qt client: the header and footer dialog, and opening a
// written workbook with the desktop's default application.
#pragma once

#include <string>

#include "sheetwright/desktop.h"

namespace sheetwright {

class QtDesktop final : public Desktop {
  public:
    void ShowTableDialog(CTable& table, const std::string& caption) override;
    // Opens the file only when the application runs on a display (not on
    // the offscreen or minimal platform); false there, and where the
    // desktop names no application for workbooks.
    bool ShowWorkbook(const std::string& path) override;
};

// Installs a QtDesktop for the process.
void InstallQtDesktop();

}  // namespace sheetwright
