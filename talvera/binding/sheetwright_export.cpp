#include "binding/sheetwright_export.h"

#include <memory>
#include <utility>

#include <sheetwright/documents.h>
#include <sheetwright/sheetwright.h>

namespace talvera {

// Qt's desktop, noting the workbook each build asks it to show and whether
// it could.
class WorkbookDesktop final : public sheetwright::Desktop {
  public:
    explicit WorkbookDesktop(std::chrono::milliseconds answer_wait) : qt_(answer_wait) {}
    void ShowTableDialog(sheetwright::CTable& table, const std::string& caption) override {
        qt_.ShowTableDialog(table, caption);
    }
    bool ShowWorkbook(const std::string& path) override {
        written_ = {path, qt_.ShowWorkbook(path)};
        return written_.shown;
    }
    // The workbook shown since the last call, if any.
    WrittenWorkbook TakeWritten() { return std::exchange(written_, {}); }

  private:
    sheetwright::QtDesktop qt_;
    WrittenWorkbook written_;
};

namespace {

void Check(const sheetwright::Status& status) {
    if (status.Failed()) throw RunError(status.Number, status.Description);
}

}  // namespace

SheetwrightExport::SheetwrightExport(std::chrono::milliseconds answer_wait)
    : desktop_(std::make_shared<WorkbookDesktop>(answer_wait)),
      previous_(sheetwright::InstallDesktop(desktop_)) {}

SheetwrightExport::~SheetwrightExport() {
    sheetwright::InstallDesktop(previous_);
}

WrittenWorkbook SheetwrightExport::BuildWorkbook(const std::string& path,
                                                 const Progress& progress) {
    std::shared_ptr<sheetwright::CTable> table;
    Check(sheetwright::CreateTable(sheetwright::identity::kTableProgId, table));
    const std::uint32_t cookie = table->AdviseProgress(
        [&progress](std::int16_t& value, std::string& information) { progress(value, information); });
    // No subscription (memory ran out): a build whose progress cannot be
    // shown, nor Cancel seen, is not started.
    if (cookie == 0) Check(sheetwright::ErrorStatus(sheetwright::ErrorNumber::kOutOfMemory));
    // The subscription ends with the hand-over, whichever way it ends.
    struct Unadvise {
        sheetwright::CTable& table;
        std::uint32_t cookie;
        ~Unadvise() { table.UnadviseProgress(cookie); }
    } unadvise{*table, cookie};
    desktop_->TakeWritten();
    Check(table->ImportFalvexCTableOutputFile(path));
    Check(table->BuildAndDisplayWorkbook(false, "Excel Sheetwright"));
    return desktop_->TakeWritten();
}

std::string SheetwrightExport::WorkbookFolderRefusal() {
    std::string folder;
    const sheetwright::Status status = sheetwright::WritableWorkbookFolder(folder);
    return status.Failed() ? status.Description : std::string();
}

}  // namespace talvera
