// Talvera's table file writer with every text a model could give it: the
// input builds a table run's head and data lines, whose names, units, item
// texts and header texts hold any byte; the written file is imported by the
// workbook library as a run's client has it imported. What must hold: the
// import accepts the file, with one item per line the run meant to write,
// one value per value written, each text as written less surrounding
// blanks, and the file UTF-8 throughout.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include <textconv/text_conversions.h>

#include "fuzz_scratch.h"
#include "fuzz_targets.h"
#include "performance_table.h"
#include "shell/shared_state.h"
#include "tables/table_file.h"
#include "text_encoding.h"

namespace orvan_fuzz {

namespace {

namespace fs = std::filesystem;
using sheetwright::PerformanceTable;
using sheetwright::TableInputCollection;
using talvera::TableFileHead;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "table file writer target: %s\n", what.c_str());
    std::abort();
}

// The input read front to back; past its end every byte reads 0 and every
// text is empty.
class InputReader {
  public:
    InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    unsigned Byte() { return position_ < size_ ? data_[position_++] : 0u; }

    // A length byte, then that many bytes (fewer where the input ends).
    std::string Text() {
        const std::size_t wanted = Byte();
        const std::size_t length = std::min(wanted, size_ - position_);
        std::string text(reinterpret_cast<const char*>(data_ + position_), length);
        position_ += length;
        return text;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// One output of the run: its texts, and whether its values are numbers or
// item texts.
struct RunOutput {
    std::string name, units;
    bool numeric = true;
};

// A point's output value: a number or an item text.
using PointValue = std::variant<double, std::string>;

struct FuzzRun {
    TableFileHead head;
    std::vector<RunOutput> outputs;
    std::vector<std::vector<PointValue>> points;
    bool limit_decimals = false;
};

FuzzRun ReadRun(InputReader& in) {
    FuzzRun run;
    TableFileHead& head = run.head;
    const unsigned shape = in.Byte();
    const unsigned fixed_count = shape % 4;
    const unsigned output_count = 1 + shape / 4 % 3;
    const unsigned iterated_count = 2 + shape / 12 % 2;
    run.limit_decimals = shape / 24 % 2 != 0;
    head.aircraft_name = in.Text();
    head.tech_order = in.Text();
    head.change_note = in.Text();
    head.model_version = in.Byte() / 16.0;
    head.model_date = in.Text();
    head.data_version = in.Byte() / 16.0;
    head.data_date = in.Text();
    head.mode_name = in.Text();
    head.category_word = in.Text();
    head.written_at.tm_year = 126;
    head.written_at.tm_mday = 9;
    head.written_at.tm_mon = 11;
    for (unsigned i = 0; i < fixed_count; ++i) {
        TableFileHead::FixedInput fixed;
        fixed.numeric = in.Byte() % 2 == 0;
        fixed.name = in.Text();
        fixed.value = in.Text();
        fixed.units = in.Text();
        head.fixed_inputs.push_back(fixed);
    }
    std::size_t point_count = 1;
    for (unsigned i = 0; i < iterated_count; ++i) {
        TableFileHead::IteratedInput iterated;
        const unsigned values = 1 + in.Byte() % 3;
        iterated.name = in.Text();
        iterated.units = in.Text();
        for (unsigned v = 0; v < values; ++v) iterated.values.push_back(in.Text());
        head.iterated_inputs.push_back(iterated);
        point_count *= values;
    }
    for (unsigned i = 0; i < output_count; ++i) {
        RunOutput output;
        output.numeric = in.Byte() % 2 == 0;
        output.name = in.Text();
        output.units = in.Text();
        head.outputs.push_back({output.name, output.units});
        run.outputs.push_back(output);
    }
    for (std::size_t p = 0; p < point_count; ++p) {
        std::vector<PointValue> values;
        for (const RunOutput& output : run.outputs) {
            if (!output.numeric) {
                values.emplace_back(in.Text());
                continue;
            }
            // Any 16-bit whole number in hundredths, and now and then the
            // value that is not computed.
            const unsigned high = in.Byte(), low = in.Byte();
            const auto whole = static_cast<std::int16_t>((high << 8) | low);
            values.emplace_back(high == 0xFF && low == 0xFF ? -9999.99 : whole / 100.0);
        }
        run.points.push_back(values);
    }
    return run;
}

std::string FileText(const FuzzRun& run) {
    std::string text = talvera::TableFileHeadText(run.head);
    talvera::TableDataLineBuilder line;
    for (const auto& point : run.points) {
        line.start();
        for (const PointValue& value : point) {
            if (const double* number = std::get_if<double>(&value))
                line.add_numeric(*number, run.limit_decimals);
            else
                line.add_text(std::get<std::string>(value));
        }
        text += line.finish();
    }
    return text + talvera::TableDataEnd() +
           talvera::TableFileTrailer(static_cast<std::int32_t>(run.points.size()), 3600.5f);
}

// A text as the import reads it back from the file, which is UTF-8
// throughout: as written for the engine field of `field` characters it came
// from (0: none), less surrounding blanks.
std::string ReadBack(const std::string& text, std::size_t field = 0) {
    const std::string written = talvera::TableFileText(text, field);
    // No byte of a written text may end a field or a line.
    if (std::any_of(written.begin(), written.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        }))
        Fail("a control character is written: \"" + written + "\"");
    return textconv::Trimmed(written);
}

std::string ReadName(const std::string& text) { return ReadBack(text, talvera::kNameChars); }
std::string ReadUnits(const std::string& text) { return ReadBack(text, talvera::kUnitsChars); }

void Expect(const std::string& what, const std::string& read, const std::string& expected) {
    if (read != expected) Fail(what + " reads back as \"" + read + "\", not \"" + expected + "\"");
}

void ExpectCount(const std::string& what, std::size_t read, std::size_t expected) {
    if (read != expected)
        Fail(what + ": " + std::to_string(read) + " read back where " + std::to_string(expected) +
             " were written");
}

std::string TextValue(const sheetwright::Value& value, const std::string& what) {
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr) Fail(what + " reads back as a number");
    return *text;
}

std::string UnitsOf(const sheetwright::TableInput& input) {
    std::string units;
    input.get_Units(units);
    return units;
}

// What the header lines hold: the captions whole, and the comments the
// tech order, the change note and the two version lines, one line each.
void CheckHeader(const PerformanceTable& table, const TableFileHead& head) {
    Expect("the aircraft name", table.Caption(), ReadName(head.aircraft_name));
    Expect("the mode name", table.TertiaryCaption(), ReadName(head.mode_name));
    Expect("the category word", table.SecondaryCaption(), ReadBack(head.category_word));
    const std::string comments = table.Comments();
    const std::string start = ReadBack(head.tech_order, talvera::kDescriptionChars) + "\n" +
                              ReadBack(head.change_note, talvera::kDescriptionChars) + "\n" +
                              "Model File Version: ";
    Expect("the comments' start", comments.substr(0, start.size()), start);
    std::size_t lines = 1;
    for (const char c : comments) lines += c == '\n' ? 1 : 0;
    ExpectCount("comment lines", lines, 4);
    if (comments.find("\nData Files Version: ") == std::string::npos)
        Fail("the comments hold no data files version line: " + comments);
}

void CheckInputs(const TableInputCollection& read_inputs, const std::string& kind,
                 const std::vector<std::string>& names, const std::vector<std::string>& units,
                 const std::vector<std::vector<std::string>>& values) {
    ExpectCount(kind + "s", static_cast<std::size_t>(read_inputs.Size()), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& input = read_inputs.At(static_cast<std::int32_t>(i + 1));
        const std::string what = kind + " " + std::to_string(i + 1);
        Expect(what + "'s name", input.Caption(), ReadName(names[i]));
        Expect(what + "'s units", UnitsOf(input), ReadUnits(units[i]));
        const auto& items = input.Values().Items();
        ExpectCount(what + "'s values", items.size(), values[i].size());
        for (std::size_t v = 0; v < items.size(); ++v)
            Expect(what + "'s value " + std::to_string(v + 1), TextValue(items[v], what),
                   ReadName(values[i][v]));
    }
}

void CheckTable(const PerformanceTable& table, const FuzzRun& run) {
    const TableFileHead& head = run.head;
    CheckHeader(table, head);
    std::vector<std::string> names, units;
    std::vector<std::vector<std::string>> values;
    for (const auto& fixed : head.fixed_inputs) {
        names.push_back(fixed.name);
        // An enumerated fixed input's line has no units.
        units.push_back(fixed.numeric ? fixed.units : "");
        values.push_back({fixed.value});
    }
    CheckInputs(table.FixedInputs(), "fixed input", names, units, values);
    names.clear(), units.clear(), values.clear();
    for (const auto& iterated : head.iterated_inputs) {
        names.push_back(iterated.name);
        units.push_back(iterated.units);
        values.push_back(iterated.values);
    }
    CheckInputs(table.VaryingInputs(), "iterated input", names, units, values);

    ExpectCount("outputs", static_cast<std::size_t>(table.Outputs().Size()), run.outputs.size());
    for (std::size_t i = 0; i < run.outputs.size(); ++i) {
        const auto& output = table.Outputs().At(static_cast<std::int32_t>(i + 1));
        std::string output_units;
        output.get_Units(output_units);
        Expect("output " + std::to_string(i + 1) + "'s name", output.Caption(),
               ReadName(run.outputs[i].name));
        Expect("output " + std::to_string(i + 1) + "'s units", output_units,
               ReadUnits(run.outputs[i].units));
    }

    const auto& results = table.CalculatedValues().Items();
    ExpectCount("results", results.size(), run.points.size() * run.outputs.size());
    std::size_t k = 0;
    for (const auto& point : run.points) {
        for (const PointValue& value : point) {
            const std::string what = "result " + std::to_string(k + 1);
            const double* number = std::get_if<double>(&value);
            const std::string expected =
                number != nullptr
                    ? textconv::Trimmed(talvera::TableNumericValueText(*number, run.limit_decimals))
                    : ReadName(std::get<std::string>(value));
            Expect(what, TextValue(results[k], what), expected);
            ++k;
        }
    }
}

}  // namespace

int TableFileTexts(const std::uint8_t* data, std::size_t size) {
    InputReader in(data, size);
    const FuzzRun run = ReadRun(in);
    const std::string text = FileText(run);
    const fs::path file = ScratchDirectory() / "written.TVT";
    WriteFile(file, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    PerformanceTable table;
    const sheetwright::Status imported = table.ImportFalvexCTableOutputFile(file.string());
    if (imported.Failed()) Fail("the import refused the file: " + imported.Description);
    // One text of either encoding must not make the import read the whole
    // file as Latin-1.
    if (!sheetwright::IsValidUtf8(text)) Fail("the file is not UTF-8 throughout");
    CheckTable(table, run);
    return 0;
}

}  // namespace orvan_fuzz
