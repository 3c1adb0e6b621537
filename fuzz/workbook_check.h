// A cheap check that a written workbook opens (the workbook library's own
// check before it publishes one): the reader's own test,
// without a reader. The file must be a zip archive whose every member
// inflates to its recorded size and checksum and whose XML members are
// well-formed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvan_fuzz {

// The first fault found in a workbook's bytes, or the empty text.
std::string WorkbookFault(const std::vector<std::uint8_t>& bytes);

}  // namespace orvan_fuzz
