#include "table_file_import.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

#include "guarded.h"
#include "performance_table.h"
#include "table_shape.h"
#include "text_encoding.h"

namespace sheetwright {

namespace {

// The lines of a table file, read one at a time and counted, so that every
// refusal can name its line.
class LineReader {
  public:
    LineReader(TableFileBytes& bytes, const std::string& fileName)
        : bytes_(bytes), fileName_(fileName) {}

    // Reads the next line, without its CR LF, keeping its first keep fields;
    // fails at the end of the text. With untilNotBlank, reading stops at the
    // first byte that shows the line is not blank, for a line that is
    // refused unless it is.
    Status Next(LastField last, std::size_t keep = LineFields::kAll, bool untilNotBlank = false) {
        if (bytes_.AtEnd()) {
            return bytes_.ReadFailed()
                       ? Error(ErrorNumber::kPathFileAccessError, "the file cannot be read")
                       : ErrorAt(number_ + 1, ErrorNumber::kInputPastEndOfFile,
                                 "the file ends before the table does");
        }
        ++number_;
        line_.Start(last, keep);
        bool carriageReturn = false;
        for (char byte = '\0'; bytes_.Next(byte) && byte != '\n';) {
            if (carriageReturn) {
                line_.Add('\r');
            }
            carriageReturn = byte == '\r';
            if (!carriageReturn) {
                line_.Add(byte);
            }
            if (untilNotBlank && !line_.Blank()) {
                break;
            }
        }
        if (bytes_.ReadFailed()) {
            return Error(ErrorNumber::kPathFileAccessError, "the file cannot be read");
        }
        line_.Finish();
        return {};
    }

    bool AtEnd() { return bytes_.AtEnd(); }
    LineFields& Line() { return line_; }
    std::size_t Number() const { return number_; }

    // The fields kept of the line just read, at least count of them, none
    // longer than a cell holds.
    Status Fields(std::size_t count, std::vector<std::string>*& fields) {
        if (line_.Empty()) {
            return Error(ErrorNumber::kSubscriptOutOfRange, "the line is empty");
        }
        if (line_.Count() < count) {
            return Error(ErrorNumber::kSubscriptOutOfRange,
                         "the line has " + std::to_string(line_.Count()) + " fields where " +
                             std::to_string(count) + " are needed");
        }
        if (const std::size_t field = line_.TooLong(); field != 0) {
            return Error(ErrorNumber::kInvalidArgument,
                         "field " + std::to_string(field) +
                             " is longer than a worksheet cell can hold");
        }
        fields = &line_.Kept();
        return {};
    }

    // A refusal of the line just read; limit is an error of the workbook's
    // limits, told as the build tells it.
    Status Refused(const Status& limit) const {
        return Error(static_cast<ErrorNumber>(limit.Number), limit.Description);
    }

    Status Error(ErrorNumber number, const std::string& what) const {
        return ErrorAt(number_, number, what);
    }

    Status ErrorAt(std::size_t line, ErrorNumber number, const std::string& what) const {
        return ErrorStatus(number, "Table file " + fileName_ + ", line " + std::to_string(line) +
                                       ": " + what);
    }

  private:
    TableFileBytes& bytes_;
    const std::string& fileName_;
    LineFields line_;
    std::size_t number_ = 0;
};

// What the file has declared so far, held to a workbook's limits line by
// line: a file that declares more than any workbook takes is refused at the
// line that does, before more of it is read.
class DeclaredShape {
  public:
    explicit DeclaredShape(const TableFileContents& contents) : contents_(contents) {}

    // The rows the items read so far need.
    Status CheckRows() {
        TableShape shape = Shape();
        return sheetwright::CheckRows(shape);
    }

    // After iterated-input line `input` (from 1) with its values.
    Status CheckIteratedInput(std::size_t input, std::size_t values) {
        if (Status status = CheckRows(); status.Failed()) {
            return status;
        }
        if (input == 1) {
            worksheets_ = static_cast<std::int64_t>(values);
            TableShape shape;
            shape.worksheets = static_cast<std::int32_t>(
                std::min<std::int64_t>(worksheets_, std::numeric_limits<std::int32_t>::max()));
            return CheckWorkbookSize(shape);
        }
        columns_ *= static_cast<std::int64_t>(
            std::min<std::size_t>(values, kMaximumTableColumns));
        if (values + 2 > kMaximumTableColumns || columns_ + 2 > kMaximumTableColumns) {
            return TooManyColumns(static_cast<std::int32_t>(
                std::max<std::int64_t>(columns_, static_cast<std::int64_t>(values))));
        }
        return {};
    }

    // The rows and cells of every item read so far, once the iterated
    // inputs are all known.
    Status CheckWorkbook() {
        if (Status status = CheckRows(); status.Failed()) {
            return status;
        }
        return CheckWorkbookSize(Shape());
    }

    // The data lines the iterated inputs declare: one per point.
    std::int64_t Points() const { return worksheets_ * columns_; }

  private:
    TableShape Shape() const {
        TableShape shape;
        shape.fixedInputs = static_cast<std::int32_t>(contents_.fixedInputs.size());
        shape.varyingInputs = static_cast<std::int32_t>(contents_.varyingInputs.size());
        shape.outputs = static_cast<std::int32_t>(contents_.outputs.size());
        shape.columns = static_cast<std::int32_t>(columns_);
        shape.worksheets = static_cast<std::int32_t>(worksheets_);
        return shape;
    }

    const TableFileContents& contents_;
    std::int64_t worksheets_ = 0;  // W, 0 until the first iterated input
    std::int64_t columns_ = 1;     // K, the product of the values of inputs 2..V
};

Status ReadHeader(LineReader& reader, TableFileContents& contents) {
    std::vector<std::string>* fields = nullptr;
    const auto field = [&](std::size_t count) -> Status {
        if (Status status = reader.Next(LastField::kWhenNotEmpty, 3); status.Failed()) {
            return status;
        }
        return reader.Fields(count, fields);
    };
    Status status;
    if ((status = field(2)).Failed()) return status;
    contents.caption = (*fields)[1];
    if ((status = field(2)).Failed()) return status;
    contents.creationDate = (*fields)[1];
    if ((status = field(2)).Failed()) return status;
    contents.comments = (*fields)[1];
    if ((status = field(2)).Failed()) return status;
    contents.comments += "\n" + (*fields)[1];
    if ((status = field(1)).Failed()) return status;
    contents.comments += "\n" + (*fields)[0];
    if ((status = field(1)).Failed()) return status;
    contents.comments += "\n" + (*fields)[0];
    if ((status = field(3)).Failed()) return status;
    contents.tertiaryCaption = (*fields)[1];
    contents.secondaryCaption = (*fields)[2];
    return {};
}

Status ReadFixedInputs(LineReader& reader, TableFileContents& contents, DeclaredShape& declared) {
    for (int skipped = 0; skipped < 2; ++skipped) {
        if (Status status = reader.Next(LastField::kWhenNotEmpty, 0); status.Failed()) {
            return status;
        }
    }
    for (;;) {
        if (Status status = reader.Next(LastField::kAlways, 3); status.Failed()) {
            return status;
        }
        if (reader.Line().Blank()) {
            return {};
        }
        std::vector<std::string>* fields = nullptr;
        if (Status status = reader.Fields(3, fields); status.Failed()) {
            return status;
        }
        std::vector<std::string>& f = *fields;
        contents.fixedInputs.push_back(TableFileItem{std::move(f[0]), std::move(f[2]), {std::move(f[1])}});
        if (Status status = declared.CheckRows(); status.Failed()) {
            return reader.Refused(status);
        }
    }
}

// Reads a block title, then lines up to a blank line or one that starts
// with "-"; take(fields) keeps each line's item and may refuse it. keep is
// the fields kept of the n-th line. The line that ends the block is
// consumed.
template <typename Keep, typename Take>
Status ReadBlock(LineReader& reader, LastField last, std::size_t count, Keep keep, Take take) {
    if (Status status = reader.Next(LastField::kWhenNotEmpty, 0); status.Failed()) {
        return status;
    }
    for (std::size_t n = 1;; ++n) {
        if (Status status = reader.Next(last, keep(n)); status.Failed()) {
            return status;
        }
        if (reader.Line().Blank() || reader.Line().StartsWithDash()) {
            return {};
        }
        std::vector<std::string>* fields = nullptr;
        if (Status status = reader.Fields(count, fields); status.Failed()) {
            return status;
        }
        if (Status status = take(*fields, reader.Line().Count()); status.Failed()) {
            return reader.Refused(status);
        }
    }
}

Status ReadResults(LineReader& reader, TableFileContents& contents, std::int64_t points) {
    // The second blank line after the outputs.
    if (Status status = reader.Next(LastField::kWhenNotEmpty, 0); status.Failed()) {
        return status;
    }
    // Each data line holds the results of this file's outputs, whatever the
    // table held before; there is one per point.
    const std::size_t outputs = contents.outputs.size();
    std::int64_t lines = 0;
    // The line that ends the data: a blank line, one that starts with "-",
    // or the one the end of the file leaves out.
    std::size_t end = 0;
    while (end == 0) {
        if (reader.AtEnd()) {
            end = reader.Number() + 1;
            break;
        }
        // A line past the points is refused at its first byte, however long.
        if (Status status = reader.Next(LastField::kWhenNotEmpty, outputs + 1, lines == points);
            status.Failed()) {
            return status;
        }
        if (reader.Line().Blank() || reader.Line().StartsWithDash()) {
            end = reader.Number();
            break;
        }
        if (++lines > points) {
            return reader.Error(ErrorNumber::kSubscriptOutOfRange,
                                "data line " + std::to_string(lines) + " is one more than the " +
                                    std::to_string(points) + " points the iterated inputs declare");
        }
        std::vector<std::string>* fields = nullptr;
        if (Status status = reader.Fields(outputs + 1, fields); status.Failed()) {
            return status;
        }
        for (std::size_t k = 1; k <= outputs; ++k) {
            contents.results.push_back(std::move((*fields)[k]));
        }
    }
    if (lines < points) {
        return reader.ErrorAt(end, ErrorNumber::kSubscriptOutOfRange,
                              "the data ends after " + std::to_string(lines) + " of the " +
                                  std::to_string(points) + " points the iterated inputs declare");
    }
    return {};
}

// Every text of contents read as Latin-1.
void ReadAsLatin1(TableFileContents& contents) {
    const auto convert = [](std::string& text) { text = Latin1AsUtf8(text); };
    for (std::string* text : {&contents.caption, &contents.creationDate, &contents.comments,
                              &contents.tertiaryCaption, &contents.secondaryCaption}) {
        convert(*text);
    }
    for (auto* items : {&contents.fixedInputs, &contents.varyingInputs, &contents.outputs}) {
        for (TableFileItem& item : *items) {
            convert(item.caption);
            convert(item.units);
            std::for_each(item.values.begin(), item.values.end(), convert);
        }
    }
    std::for_each(contents.results.begin(), contents.results.end(), convert);
}

Status ReadTableFile(TableFileBytes& bytes, const std::string& fileName,
                     TableFileContents& contents) {
    LineReader reader(bytes, fileName);
    DeclaredShape declared(contents);
    if (Status status = ReadHeader(reader, contents); status.Failed()) {
        return status;
    }
    if (Status status = ReadFixedInputs(reader, contents, declared); status.Failed()) {
        return status;
    }
    // An iterated-input line holds the name, the values and the units: the
    // values past a workbook's limits are not kept, as the line is refused.
    const auto keepValues = [](std::size_t input) {
        return (input == 1 ? std::size_t{kMaximumWorksheets} : kMaximumTableColumns) + 3;
    };
    Status status = ReadBlock(
        reader, LastField::kAlways, 2, keepValues,
        [&](std::vector<std::string>& f, std::size_t count) {
            contents.varyingInputs.push_back(TableFileItem{
                f.front(), f.back(), std::vector<std::string>(f.begin() + 1, f.end() - 1)});
            return declared.CheckIteratedInput(contents.varyingInputs.size(), count - 2);
        });
    if (status.Failed()) {
        return status;
    }
    if (Status limits = declared.CheckWorkbook(); limits.Failed()) {
        return reader.Refused(limits);
    }
    status = ReadBlock(
        reader, LastField::kWhenNotEmpty, 2, [](std::size_t) { return std::size_t{2}; },
        [&](std::vector<std::string>& f, std::size_t) {
            contents.outputs.push_back(TableFileItem{std::move(f[0]), std::move(f[1]), {}});
            return declared.CheckWorkbook();
        });
    if (status.Failed()) {
        return status;
    }
    if (Status results = ReadResults(reader, contents, declared.Points()); results.Failed()) {
        return results;
    }
    if (!bytes.AllUtf8()) {
        ReadAsLatin1(contents);
    }
    if (bytes.ReadFailed()) {
        return reader.Error(ErrorNumber::kPathFileAccessError, "the file cannot be read");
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
    LineFields fields;
    fields.Start(last, LineFields::kAll);
    for (const char byte : line) {
        fields.Add(byte);
    }
    fields.Finish();
    return std::move(fields.Kept());
}

Status ReadTableFileText(std::string_view text, const std::string& fileName,
                         TableFileContents& contents) {
    TableFileBytes bytes(text);
    return ReadTableFile(bytes, fileName, contents);
}

Status ImportTableFile(PerformanceTable& table, const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return ErrorStatus(ErrorNumber::kFileNotFound, "File not found: " + path);
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rbe"),
                                                                &std::fclose);
    if (!file) {
        return ErrorStatus(ErrorNumber::kPathFileAccessError, "Cannot read the table file " + path);
    }
    TableFileBytes bytes(file.get());
    TableFileContents contents;
    if (Status status = ReadTableFile(bytes, path, contents); status.Failed()) {
        return status;
    }
    return AppendToTable(table, contents);
}

}  // namespace sheetwright
