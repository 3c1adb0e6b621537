// Reading a table file written by a table run into a table: the header's
// captions and comments, the fixed inputs, the varying inputs, the outputs
// and the flat list of result texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheetwright/status.h"

namespace sheetwright {

class PerformanceTable;

// Whether the text after a line's last TAB is always a field: in fixed-input
// and iterated-input lines it is the units, also when empty.
enum class LastField { kWhenNotEmpty, kAlways };

// The fields of a line split at TABs, each less surrounding blanks; no list
// for an empty line.
std::optional<std::vector<std::string>> SplitFields(std::string_view line, LastField last);

struct TableFileItem {
    std::string caption;
    std::string units;
    std::vector<std::string> values;
};

// Everything one table file holds for a table.
struct TableFileContents {
    std::string caption;
    std::string creationDate;
    std::string comments;
    std::string tertiaryCaption;
    std::string secondaryCaption;
    std::vector<TableFileItem> fixedInputs;
    std::vector<TableFileItem> varyingInputs;
    std::vector<TableFileItem> outputs;
    std::vector<std::string> results;
};

// Reads a table file's text (already read from the file); a malformed text
// fails naming the line.
Status ReadTableFileText(std::string_view text, const std::string& fileName,
                         TableFileContents& contents);

// Reads the table file at path and appends its contents to table; on any
// failure the table is unchanged.
Status ImportTableFile(PerformanceTable& table, const std::string& path);

}  // namespace sheetwright
