#include "tables/table_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include <textconv/text_conversions.h>
#include <textconv/utf8.h>

#include "calculation/output_format.h"

namespace talvera {

namespace {

using textconv::IsControlCharacter;
using textconv::IsValidUtf8;

constexpr const char* kCrLf = "\r\n";
constexpr double kUndefined = -9999.99;
constexpr const char* kNotComputed = "  N/C";

std::string Line(const std::string& text) { return text + kCrLf; }

// Writes text as the table file holds it at out, which has room for
// text.size() characters; answers the end. A text that is valid UTF-8 is
// read as UTF-8, so that no byte of a character is touched and the
// workbook, which reads such a file as UTF-8, shows it; any other text is
// 8-bit Latin-1, byte by byte. Either way a control character becomes one
// blank.
char* WriteFileText(std::string_view text, char* out) {
    if (!IsValidUtf8(text))
        return std::transform(text.begin(), text.end(), out, [](char c) {
            return IsControlCharacter(static_cast<unsigned char>(c)) ? ' ' : c;
        });
    char32_t code = 0;
    for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
        length = textconv::Utf8SequenceLength(text, i, code);
        if (IsControlCharacter(code))
            *out++ = ' ';
        else
            out = std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(i), length, out);
    }
    return out;
}

// A text that starts a line of a block. Only the block titles may start
// with "-": the import ends the iterated inputs, the outputs and the data at
// such a line, and it trims the blank written before a name.
std::string LineStart(const std::string& name) {
    std::string text = TableFileText(name);
    if (!text.empty() && text.front() == '-') text.insert(text.begin(), ' ');
    return text;
}

// The first 24 characters of a date text, less surrounding blanks; a UTF-8
// character is not cut (half of one would turn the whole file to Latin-1
// for the import).
std::string DateField(const std::string& date) {
    const std::string text = TableFileText(date);
    std::size_t cut = std::min<std::size_t>(24, text.size());
    if (IsValidUtf8(text))
        while (cut > 0 && cut < text.size() && textconv::IsUtf8Continuation(text[cut]))
            --cut;
    return textconv::Trimmed(text.substr(0, cut));
}

}  // namespace

std::string TableFileText(std::string_view text) {
    std::string written(text.size(), ' ');
    written.resize(static_cast<std::size_t>(WriteFileText(text, written.data()) - written.data()));
    return written;
}

std::string TableFileName(const std::tm& now) {
    return "TV" + textconv::PatternText(now, "hhmmss") + ".TVT";
}

std::string TableFileHeadText(const TableFileHead& head) {
    const auto field = [](const std::string& text) { return TableFileText(text); };
    const std::string title_rule(15, '-');
    std::string text;
    text += Line("Table Calc For\t" + field(head.aircraft_name) + "\t\t");
    text += Line("Test Date:\t" + textconv::PatternText(head.written_at, "mmm d yyyy") + " " +
                 textconv::PatternText(head.written_at, "hh:mm:ss AMPM") + "\t\t");
    text += Line("Using TO data from:\t" + field(head.tech_order) + "\t\t");
    text += Line("Change Note:\t" + field(head.change_note) + "\t\t");
    text += Line("Model File Version: " + textconv::PatternText(head.model_version, "0.0000") +
                 "              Date: " + DateField(head.model_date) + "\t\t");
    text += Line("Data Files Version: " + textconv::PatternText(head.data_version, "0.0000") +
                 "              Date: " + DateField(head.data_date) + "\t\t");
    text += Line("Testing:\t" + field(head.mode_name) + "\t" + field(head.category_word) + "\t\t");
    text += Line("");
    text += Line(title_rule + " Fixed Inputs " + std::string(43, '-') + "\t\t");
    for (const auto& fixed : head.fixed_inputs) {
        const std::string start = LineStart(fixed.name) + "\t" + field(fixed.value) + "\t";
        text += Line(fixed.numeric ? start + field(fixed.units) : start + "\t\t");
    }
    text += Line("");
    text += Line(title_rule + " Iterated Inputs " + std::string(40, '-') + "\t\t\t\t");
    for (const auto& iterated : head.iterated_inputs) {
        std::string line = LineStart(iterated.name) + "\t";
        for (const auto& value : iterated.values) line += field(value) + "\t";
        text += Line(line + field(iterated.units));
    }
    text += Line("");
    text += Line(title_rule + " Selected Outputs " + std::string(39, '-') + "\t\t\t\t");
    for (const auto& output : head.outputs)
        text += Line(LineStart(output.name) + "\t" + field(output.units) + "\t\t\t");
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
    char* end = WriteFileText(text, room(text.size() + 1));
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
