// The hand-over to libsheetwright.so: a CTable created through its class
// identity imports the table file and builds the workbook; its Progress
// events are passed on.
#pragma once

#include "binding/workbook_export.h"

namespace talvera {

class SheetwrightExport final : public WorkbookExport {
  public:
    void BuildWorkbook(const std::string& path, const Progress& progress) override;
};

}  // namespace talvera
