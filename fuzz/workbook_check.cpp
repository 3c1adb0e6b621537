/*
 * Hands the workbook's bytes to the archive check as a text view, without copying them.
 */
#include "workbook_check.h"

#include <string_view>

#include "archive_check.h"

namespace orvan_fuzz {

std::string WorkbookFault(const std::vector<std::uint8_t>& bytes) {
    return sheetwright::ArchiveFault(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace orvan_fuzz
