// What a workbook build needs of the desktop: the header and footer dialog
// and showing the written workbook. A client with a desktop (the Qt add-on)
// installs one; without it no dialog is shown and the written workbook is
// left where it is.
#pragma once

#include <memory>
#include <string>

#include "sheetwright/export.h"

namespace sheetwright {

class CTable;

class SHEETWRIGHT_API Desktop {
  public:
    virtual ~Desktop();
    // Shows the header and footer dialog for table, modally, with caption;
    // returns when it has closed.
    virtual void ShowTableDialog(CTable& table, const std::string& caption) = 0;
    // Opens the written workbook with the desktop's default application,
    // when there is a display to open it on; true when the workbook was
    // handed to an application the user will see, false when the user must
    // be told where it is.
    virtual bool ShowWorkbook(const std::string& path) = 0;
};

// Installs desktop for the whole process and returns the one it replaces
// (null for none).
SHEETWRIGHT_API std::shared_ptr<Desktop> InstallDesktop(std::shared_ptr<Desktop> desktop);

}  // namespace sheetwright
