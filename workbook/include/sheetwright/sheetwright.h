// Everything a client of libsheetwright.so includes.
#pragma once

#include "sheetwright/desktop.h"
#include "sheetwright/documents.h"
#include "sheetwright/identities.h"
#include "sheetwright/registry.h"
#include "sheetwright/status.h"
#include "sheetwright/table.h"
#include "sheetwright/value_list.h"
