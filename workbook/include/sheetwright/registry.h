// Creation by class identity: a client names a class by its ProgID or its
// class identifier and receives a new object of it.
#pragma once

#include <memory>
#include <string_view>

#include "sheetwright/export.h"
#include "sheetwright/status.h"
#include "sheetwright/table.h"

namespace sheetwright {

// A new object of the creatable class registered under identity (ProgID,
// regardless of case, or class identifier with its braces). Fails with
// kCannotCreateObject for an identity no creatable class carries.
SHEETWRIGHT_API Status CreateObject(std::string_view identity,
                                    std::shared_ptr<AutomationObject>& result);

// CreateObject for a client that expects a table.
SHEETWRIGHT_API Status CreateTable(std::string_view identity, std::shared_ptr<CTable>& result);

}  // namespace sheetwright
