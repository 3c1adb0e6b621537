#include "tables/table_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <textconv/text_conversions.h>
#include <textconv/utf8.h>

#include "calculation/output_format.h"
#include "shell/shared_state.h"
#include "support/file_descriptor.h"
#include "tables/file_move.h"

namespace talvera {

namespace {

using textconv::IsControlCharacter;

constexpr const char* kCrLf = "\r\n";
constexpr double kUndefined = -9999.99;
constexpr const char* kNotComputed = "  N/C";

std::string Line(const std::string& text) { return text + kCrLf; }

// Writes text as the table file holds it at out, which has room for
// 2 * text.size() characters; answers the end. The file is UTF-8
// throughout, since the workbook library reads a whole file as UTF-8 or as
// Latin-1: a text is written as UTF-8 as it is, or as the Latin-1 an 8-bit
// model text means (see textconv::WriteAsUtf8; a text that fills its fixed
// field of `field` characters may end in part of a character the field cut
// off). A control character becomes one blank.
char* WriteFileText(std::string_view text, char* out, std::size_t field) {
    char* const end = textconv::WriteAsUtf8(text, out, text.size() == field);
    // The controls are blanked in place: a blank is never longer.
    const std::string_view written(out, static_cast<std::size_t>(end - out));
    char32_t code = 0;
    for (std::size_t i = 0, length = 0; i < written.size(); i += length) {
        length = std::max<std::size_t>(textconv::Utf8SequenceLength(written, i, code), 1);
        if (IsControlCharacter(code)) {
            *out++ = ' ';
        } else {
            out = std::copy_n(written.begin() + static_cast<std::ptrdiff_t>(i), length, out);
        }
    }
    return out;
}

// A name that starts a line of a block. Only the block titles may start
// with "-": the import ends the iterated inputs, the outputs and the data at
// such a line, and it trims the blank written before a name.
std::string LineStart(const std::string& name) {
    std::string text = TableFileText(name, kNameChars);
    if (!text.empty() && text.front() == '-') text.insert(text.begin(), ' ');
    return text;
}

// The first 24 characters of a date text, less surrounding blanks; a UTF-8
// character the cut divides is dropped, a Latin-1 letter kept.
std::string DateField(const std::string& date) {
    constexpr std::size_t kShownDateChars = 24;
    return textconv::Trimmed(TableFileText(textconv::CutUtf8(date, kShownDateChars)));
}

}  // namespace

std::string TableFileText(std::string_view text, std::size_t field) {
    std::string written(2 * text.size(), ' ');
    written.resize(
        static_cast<std::size_t>(WriteFileText(text, written.data(), field) - written.data()));
    return written;
}

std::string TableFileName(const std::tm& now) {
    return "TV" + textconv::PatternText(now, "hhmmss") + ".TVT";
}

std::string NumberedFileName(const std::string& name, int n) {
    if (n == 1) return name;
    const std::filesystem::path path(name);
    return path.stem().string() + " (" + std::to_string(n) + ")" + path.extension().string();
}

KeptTable KeepTableFile(const std::string& path, const std::string& table_dir) {
    namespace fs = std::filesystem;
    const fs::path from(path);
    const fs::path folder = fs::path(table_dir) / kKeptTablesFolder;
    KeptTable result{false, path, {}};
    const auto refused = [&](const fs::path& where, int error) {
        result.why = where.string() + ": " + std::strerror(error);
        return result;
    };
    // A "Kept tables" that is a file, or a link that leads nowhere, is no
    // folder to keep tables in: it is left as it is.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return refused(folder, errno);
    const support::FileDescriptor to_dir(
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!to_dir.IsOpen()) return refused(folder, errno);
    const fs::path from_folder = from.parent_path().empty() ? fs::path(".") : from.parent_path();
    const support::FileDescriptor from_dir(
        ::open(from_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!from_dir.IsOpen()) return refused(from_folder, errno);
    constexpr int kMostTries = 1000;
    for (int n = 1; n <= kMostTries; ++n) {
        const std::string name = NumberedFileName(from.filename().string(), n);
        const int failure = MoveWithoutReplacing(from_dir.Get(), from.filename().c_str(),
                                                 to_dir.Get(), name.c_str());
        if (failure == 0) return {true, (folder / name).string(), {}};
        if (failure != EEXIST) return refused(folder / name, failure);
    }
    return refused(folder, EEXIST);
}

std::string TableFileHeadText(const TableFileHead& head) {
    const auto name = [](const std::string& text) { return TableFileText(text, kNameChars); };
    const auto units = [](const std::string& text) { return TableFileText(text, kUnitsChars); };
    const auto description = [](const std::string& text) {
        return TableFileText(text, kDescriptionChars);
    };
    const std::string title_rule(15, '-');
    std::string text;
    text += Line("Table Calc For\t" + name(head.aircraft_name) + "\t\t");
    text += Line("Test Date:\t" + textconv::PatternText(head.written_at, "mmm d yyyy") + " " +
                 textconv::PatternText(head.written_at, "hh:mm:ss AMPM") + "\t\t");
    text += Line("Using TO data from:\t" + description(head.tech_order) + "\t\t");
    text += Line("Change Note:\t" + description(head.change_note) + "\t\t");
    text += Line("Model File Version: " + textconv::PatternText(head.model_version, "0.0000") +
                 "              Date: " + DateField(head.model_date) + "\t\t");
    text += Line("Data Files Version: " + textconv::PatternText(head.data_version, "0.0000") +
                 "              Date: " + DateField(head.data_date) + "\t\t");
    text += Line("Testing:\t" + name(head.mode_name) + "\t" + TableFileText(head.category_word) + "\t\t");
    text += Line("");
    text += Line(title_rule + " Fixed Inputs " + std::string(43, '-') + "\t\t");
    for (const auto& fixed : head.fixed_inputs) {
        const std::string start = LineStart(fixed.name) + "\t" + name(fixed.value) + "\t";
        text += Line(fixed.numeric ? start + units(fixed.units) : start + "\t\t");
    }
    text += Line("");
    text += Line(title_rule + " Iterated Inputs " + std::string(40, '-') + "\t\t\t\t");
    for (const auto& iterated : head.iterated_inputs) {
        std::string line = LineStart(iterated.name) + "\t";
        for (const auto& value : iterated.values) line += name(value) + "\t";
        text += Line(line + units(iterated.units));
    }
    text += Line("");
    text += Line(title_rule + " Selected Outputs " + std::string(39, '-') + "\t\t\t\t");
    for (const auto& output : head.outputs)
        text += Line(LineStart(output.name) + "\t" + units(output.units) + "\t\t\t");
    text += Line("");
    text += Line("");
    return text;
}

std::string TableDataLine(const std::vector<std::string>& values) {
    TableDataLineBuilder line;
    line.start();
    for (const auto& value : values) line.add_text(value);
    return std::string(line.finish());
}

std::string TableNumericValueText(double value, bool limit_decimals) {
    if (value == kUndefined) return kNotComputed;
    return textconv::PatternText(value, OutputNumberPattern(value, limit_decimals));
}

void TableDataLineBuilder::start() {
    size_ = 0;
    add_text("");
}

void TableDataLineBuilder::add_numeric(double value, bool limit_decimals) {
    if (value == kUndefined) {
        add_text(kNotComputed);
        return;
    }
    const textconv::NumberPattern& pattern = OutputNumberPattern(value, limit_decimals);
    char* end = textconv::WritePatternText(room(textconv::PatternTextRoom(pattern) + 1), value, pattern);
    *end++ = '\t';
    size_ = static_cast<std::size_t>(end - buffer_.data());
}

void TableDataLineBuilder::add_text(std::string_view text) {
    char* end = WriteFileText(text, room(2 * text.size() + 1), kNameChars);
    *end++ = '\t';
    size_ = static_cast<std::size_t>(end - buffer_.data());
}

std::string_view TableDataLineBuilder::finish() {
    std::memcpy(room(2), kCrLf, 2);
    size_ += 2;
    return {buffer_.data(), size_};
}

char* TableDataLineBuilder::room(std::size_t n) {
    if (buffer_.size() - size_ < n) buffer_.resize(size_ + n);
    return buffer_.data() + size_;
}

std::string TableIteratedValueText(double value) {
    return textconv::Trimmed(textconv::SignedNumberText(value));
}

std::string TableDataEnd() { return Line(""); }

std::string StartTimeText(float seconds) {
    int hours = 0, minutes = 0;
    while (seconds >= 3600.0f) {
        seconds -= 3600.0f;
        ++hours;
    }
    while (seconds >= 60.0f) {
        seconds -= 60.0f;
        ++minutes;
    }
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, seconds, std::chars_format::general, 7).ptr;
    return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::string(digits, end);
}

std::string TableFileTrailer(std::int32_t total_iterations, float start_seconds) {
    return Line("Total Iterations = " + textconv::SignedNumberText(total_iterations)) +
           Line("Start Time = " + StartTimeText(start_seconds)) + Line("");
}

}  // namespace talvera
