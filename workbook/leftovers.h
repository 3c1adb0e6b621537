// What builds that no longer run left in a documents folder: a build killed
// (or cut off by a power failure) keeps its hidden file and its hidden
// scratch folder. Every running build holds its own (HoldExclusively), so
// those nobody holds are leftovers, and a new build removes them.
#pragma once

#include "own_folder.h"

namespace sheetwright {

// Removes from folder the hidden files and scratch folders of documents and
// workbooks that no running build holds; nothing else.
void RemoveLeftovers(const FileDescriptor& folder);

}  // namespace sheetwright
