#include "binding/sheetwright_export.h"

#include <memory>

#include <sheetwright/sheetwright.h>

namespace talvera {

namespace {

void Check(const sheetwright::Status& status) {
    if (status.Failed()) throw RunError(status.Number, status.Description);
}

}  // namespace

void SheetwrightExport::BuildWorkbook(const std::string& path, const Progress& progress) {
    std::shared_ptr<sheetwright::CTable> table;
    Check(sheetwright::CreateTable(sheetwright::identity::kTableProgId, table));
    const std::uint32_t cookie = table->AdviseProgress(
        [&progress](std::int16_t& value, std::string& information) { progress(value, information); });
    // The subscription ends with the hand-over, whichever way it ends.
    struct Unadvise {
        sheetwright::CTable& table;
        std::uint32_t cookie;
        ~Unadvise() { table.UnadviseProgress(cookie); }
    } unadvise{*table, cookie};
    Check(table->ImportFalvexCTableOutputFile(path));
    Check(table->BuildAndDisplayWorkbook(false, "Excel Sheetwright"));
}

}  // namespace talvera
