// The hand-over to libsheetwright.so: a CTable created through its class
// identity imports the table file and builds the workbook; its Progress
// events are passed on, and the desktop it shows the workbook on tells
// where the workbook went.
#pragma once

#include <chrono>
#include <memory>

#include <sheetwright/desktop.h>
#include <sheetwright_qt/qt_desktop.h>

#include "binding/workbook_export.h"

namespace talvera {

class WorkbookDesktop;

class SheetwrightExport final : public WorkbookExport {
  public:
    // Installs the export's desktop for the workbook library, which waits
    // answer_wait for the desktop to say whether an application opens
    // workbooks; the desktop installed before comes back when the export
    // ends.
    explicit SheetwrightExport(
        std::chrono::milliseconds answer_wait = sheetwright::kDesktopAnswerWait);
    ~SheetwrightExport() override;
    SheetwrightExport(const SheetwrightExport&) = delete;
    SheetwrightExport& operator=(const SheetwrightExport&) = delete;

    WrittenWorkbook BuildWorkbook(const std::string& path, const Progress& progress) override;
    std::string WorkbookFolderRefusal() override;

  private:
    std::shared_ptr<WorkbookDesktop> desktop_;
    std::shared_ptr<sheetwright::Desktop> previous_;
};

}  // namespace talvera
