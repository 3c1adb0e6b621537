// The interfaces' destructors, defined here so that each class's type
// information lives in the library once.
#include "sheetwright/desktop.h"
#include "sheetwright/table.h"

namespace sheetwright {

AutomationObject::~AutomationObject() = default;
CTableInput::~CTableInput() = default;
CTableOutput::~CTableOutput() = default;
CTableInputCollection::~CTableInputCollection() = default;
CTableOutputCollection::~CTableOutputCollection() = default;
CTable::~CTable() = default;
Desktop::~Desktop() = default;

}  // namespace sheetwright
