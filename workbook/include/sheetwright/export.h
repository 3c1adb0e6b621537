// Marks what libsheetwright.so exports; everything else in it stays hidden.
#pragma once

#define SHEETWRIGHT_API __attribute__((visibility("default")))
