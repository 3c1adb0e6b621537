// Reading a table file written by a table run into a table: the header's
// captions and comments, the fixed inputs, the varying inputs, the outputs
// and the flat list of result texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheetwright/status.h"
#include "table_file_lines.h"

namespace sheetwright {

class PerformanceTable;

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
// fails naming the line, and so does a file that holds more than any
// workbook can take (with the error a build answers) or data lines that do
// not match the points its iterated inputs declare. Texts that are not all
// UTF-8 are read as Latin-1.
Status ReadTableFileText(std::string_view text, const std::string& fileName,
                         TableFileContents& contents);

// Reads the table file at path, a piece at a time, and appends its contents
// to table; on any failure the table is unchanged. Reading stops at the
// first line that fails, so what an import holds is bounded by what a
// workbook can take, whatever the size of the file.
Status ImportTableFile(PerformanceTable& table, const std::string& path);

}  // namespace sheetwright
