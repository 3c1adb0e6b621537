#include "table_file_import.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <system_error>
#include <filesystem>
#include <utility>

#include "guarded.h"
#include "performance_table.h"
#include "text_encoding.h"

namespace sheetwright {

namespace {

// Only the blank counts for the trimming of fields; TAB separates them.
std::string WithoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

// The lines of a table file, read one at a time and counted, so that every
// refusal can name its line.
class LineReader {
  public:
    LineReader(std::string_view text, const std::string& fileName)
        : text_(text), fileName_(fileName) {}

    // Reads the next line, without its CR LF; fails at the end of the text.
    Status Next(std::string_view& line) {
        if (AtEnd()) {
            return ErrorAt(number_ + 1, ErrorNumber::kInputPastEndOfFile,
                           "the file ends before the table does");
        }
        const std::size_t end = text_.find('\n', position_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        line = text_.substr(position_, stop - position_);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        position_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++number_;
        return {};
    }

    bool AtEnd() const { return position_ >= text_.size(); }

    // The fields of the line just read, at least count of them.
    Status Fields(std::string_view line, LastField last, std::size_t count,
                  std::vector<std::string>& fields) const {
        std::optional<std::vector<std::string>> split = SplitFields(line, last);
        if (!split) {
            return Error(ErrorNumber::kSubscriptOutOfRange, "the line is empty");
        }
        if (split->size() < count) {
            return Error(ErrorNumber::kSubscriptOutOfRange,
                         "the line has " + std::to_string(split->size()) + " fields where " +
                             std::to_string(count) + " are needed");
        }
        fields = std::move(*split);
        return {};
    }

    Status Error(ErrorNumber number, const std::string& what) const {
        return ErrorAt(number_, number, what);
    }

    Status ErrorAt(std::size_t line, ErrorNumber number, const std::string& what) const {
        return ErrorStatus(number, "Table file " + fileName_ + ", line " + std::to_string(line) +
                                       ": " + what);
    }

  private:
    std::string_view text_;
    const std::string& fileName_;
    std::size_t position_ = 0;
    std::size_t number_ = 0;
};

Status ReadHeader(LineReader& reader, TableFileContents& contents) {
    std::string_view line;
    std::vector<std::string> fields;
    const auto field = [&](std::size_t count) -> Status {
        if (Status status = reader.Next(line); status.Failed()) {
            return status;
        }
        return reader.Fields(line, LastField::kWhenNotEmpty, count, fields);
    };
    Status status;
    if ((status = field(2)).Failed()) return status;
    contents.caption = fields[1];
    if ((status = field(2)).Failed()) return status;
    contents.creationDate = fields[1];
    if ((status = field(2)).Failed()) return status;
    contents.comments = fields[1];
    if ((status = field(2)).Failed()) return status;
    contents.comments += "\n" + fields[1];
    if ((status = field(1)).Failed()) return status;
    contents.comments += "\n" + fields[0];
    if ((status = field(1)).Failed()) return status;
    contents.comments += "\n" + fields[0];
    if ((status = field(3)).Failed()) return status;
    contents.tertiaryCaption = fields[1];
    contents.secondaryCaption = fields[2];
    return {};
}

Status ReadFixedInputs(LineReader& reader, TableFileContents& contents) {
    std::string_view line;
    for (int skipped = 0; skipped < 2; ++skipped) {
        if (Status status = reader.Next(line); status.Failed()) {
            return status;
        }
    }
    for (;;) {
        if (Status status = reader.Next(line); status.Failed()) {
            return status;
        }
        if (IsBlankLine(line)) {
            return {};
        }
        std::vector<std::string> fields;
        if (Status status = reader.Fields(line, LastField::kAlways, 3, fields); status.Failed()) {
            return status;
        }
        contents.fixedInputs.push_back(TableFileItem{fields[0], fields[2], {fields[1]}});
    }
}

// Reads a block title, then lines up to a blank line or one that starts
// with "-"; take(fields) keeps each line's item. The line that ends the
// block is consumed.
template <typename Take>
Status ReadBlock(LineReader& reader, LastField last, std::size_t count, Take take) {
    std::string_view line;
    if (Status status = reader.Next(line); status.Failed()) {
        return status;
    }
    for (;;) {
        if (Status status = reader.Next(line); status.Failed()) {
            return status;
        }
        if (IsBlankLine(line) || line.front() == '-') {
            return {};
        }
        std::vector<std::string> fields;
        if (Status status = reader.Fields(line, last, count, fields); status.Failed()) {
            return status;
        }
        take(fields);
    }
}

Status ReadResults(LineReader& reader, TableFileContents& contents) {
    std::string_view line;
    // The second blank line after the outputs.
    if (Status status = reader.Next(line); status.Failed()) {
        return status;
    }
    // Each data line holds the results of this file's outputs, whatever the
    // table held before.
    const std::size_t outputs = contents.outputs.size();
    while (!reader.AtEnd()) {
        reader.Next(line);
        if (IsBlankLine(line) || line.front() == '-') {
            break;
        }
        std::vector<std::string> fields;
        if (Status status = reader.Fields(line, LastField::kWhenNotEmpty, outputs + 1, fields);
            status.Failed()) {
            return status;
        }
        for (std::size_t k = 1; k <= outputs; ++k) {
            contents.results.push_back(std::move(fields[k]));
        }
    }
    return {};
}

Status ReadFileBytes(const std::string& path, std::string& bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return ErrorStatus(ErrorNumber::kFileNotFound, "File not found: " + path);
    }
    std::ifstream file(path, std::ios::binary);
    // An empty file is read like any other: it ends before its table does.
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file.is_open() || file.bad()) {
        return ErrorStatus(ErrorNumber::kPathFileAccessError, "Cannot read the table file " + path);
    }
    return {};
}

// The items an import adds, made in full before the table changes, so
// that running out of memory on the way leaves the table as it was.
struct StagedItems {
    std::vector<std::shared_ptr<TableInput>> fixedInputs;
    std::vector<std::shared_ptr<TableInput>> varyingInputs;
    std::vector<std::shared_ptr<TableOutput>> outputs;
};

Status StageInputs(std::vector<TableFileItem>& items,
                   std::vector<std::shared_ptr<TableInput>>& staged) {
    staged.reserve(items.size());
    for (TableFileItem& item : items) {
        std::shared_ptr<TableInput> input;
        Status status = TableInputCollection::NewItem(item.caption, 1, item.units, input);
        if (status.Succeeded()) {
            status = input->Values().Reserve(static_cast<std::int32_t>(item.values.size()));
        }
        for (std::size_t i = 0; status.Succeeded() && i < item.values.size(); ++i) {
            status = input->Values().Add(std::move(item.values[i]));
        }
        if (status.Failed()) {
            return status;
        }
        staged.push_back(std::move(input));
    }
    return {};
}

Status StageItems(TableFileContents& contents, StagedItems& staged) {
    if (Status status = StageInputs(contents.fixedInputs, staged.fixedInputs); status.Failed()) {
        return status;
    }
    if (Status status = StageInputs(contents.varyingInputs, staged.varyingInputs);
        status.Failed()) {
        return status;
    }
    staged.outputs.reserve(contents.outputs.size());
    for (const TableFileItem& item : contents.outputs) {
        std::shared_ptr<TableOutput> output;
        if (Status status = TableOutputCollection::NewItem(item.caption, 1, item.units, output);
            status.Failed()) {
            return status;
        }
        staged.outputs.push_back(std::move(output));
    }
    return {};
}

// Makes room in the table for everything staged; the table's contents stay
// as they were whether or not it succeeds.
Status MakeRoom(PerformanceTable& table, const StagedItems& staged, std::size_t results) {
    ValueList& values = table.CalculatedValues();
    if (results > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - values.Count())) {
        return ErrorStatus(ErrorNumber::kOverflow);
    }
    if (Status status = values.Reserve(values.Count() + static_cast<std::int32_t>(results));
        status.Failed()) {
        return status;
    }
    return Guarded([&] {
        table.FixedInputs().Reserve(staged.fixedInputs.size());
        table.VaryingInputs().Reserve(staged.varyingInputs.size());
        table.Outputs().Reserve(staged.outputs.size());
        return Status{};
    });
}

// Appends what the file holds to the table: either all of it or, when
// memory runs out, nothing.
Status AppendToTable(PerformanceTable& table, TableFileContents& contents) {
    StagedItems staged;
    if (Status status = StageItems(contents, staged); status.Failed()) {
        return status;
    }
    if (Status status = MakeRoom(table, staged, contents.results.size()); status.Failed()) {
        return status;
    }
    // From here on nothing is allocated: the room is made.
    table.TakeTexts(std::move(contents.caption), std::move(contents.creationDate),
                    std::move(contents.comments), std::move(contents.tertiaryCaption),
                    std::move(contents.secondaryCaption));
    for (std::shared_ptr<TableInput>& input : staged.fixedInputs) {
        table.FixedInputs().AppendReserved(std::move(input));
    }
    for (std::shared_ptr<TableInput>& input : staged.varyingInputs) {
        table.VaryingInputs().AppendReserved(std::move(input));
    }
    for (std::shared_ptr<TableOutput>& output : staged.outputs) {
        table.Outputs().AppendReserved(std::move(output));
    }
    ValueList& results = table.CalculatedValues();
    for (std::string& result : contents.results) {
        results.Add(std::move(result));
    }
    return {};
}

}  // namespace

std::optional<std::vector<std::string>> SplitFields(std::string_view line, LastField last) {
    if (line.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos;
         tab = line.find('\t', start)) {
        fields.push_back(WithoutBlanks(line.substr(start, tab - start)));
        start = tab + 1;
    }
    const std::string_view rest = line.substr(start);
    if (last == LastField::kAlways || !rest.empty()) {
        fields.push_back(WithoutBlanks(rest));
    }
    return fields;
}

Status ReadTableFileText(std::string_view text, const std::string& fileName,
                         TableFileContents& contents) {
    LineReader reader(text, fileName);
    if (Status status = ReadHeader(reader, contents); status.Failed()) {
        return status;
    }
    if (Status status = ReadFixedInputs(reader, contents); status.Failed()) {
        return status;
    }
    // An iterated-input line holds the name, the values and the units.
    Status status = ReadBlock(reader, LastField::kAlways, 2, [&](std::vector<std::string>& f) {
        contents.varyingInputs.push_back(
            TableFileItem{f.front(), f.back(), std::vector<std::string>(f.begin() + 1, f.end() - 1)});
    });
    if (status.Failed()) {
        return status;
    }
    status = ReadBlock(reader, LastField::kWhenNotEmpty, 2, [&](std::vector<std::string>& f) {
        contents.outputs.push_back(TableFileItem{f[0], f[1], {}});
    });
    if (status.Failed()) {
        return status;
    }
    return ReadResults(reader, contents);
}

Status ImportTableFile(PerformanceTable& table, const std::string& path) {
    std::string bytes;
    if (Status status = ReadFileBytes(path, bytes); status.Failed()) {
        return status;
    }
    TableFileContents contents;
    if (Status status = ReadTableFileText(AsUtf8(bytes), path, contents); status.Failed()) {
        return status;
    }
    return AppendToTable(table, contents);
}

}  // namespace sheetwright
