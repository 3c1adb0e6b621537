// The table file of a table run: its name and every line of it, as pure
// functions of the run's data. Lines end with CR LF; fields are separated by
// TABs. Every text from the model or the set-up passes through
// TableFileText on its way in, so that none can add or split a line or a
// field.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace talvera {

struct TableFileHead {
    std::string aircraft_name, tech_order, change_note;
    std::tm written_at{};
    double model_version = 0;
    std::string model_date;
    double data_version = 0;
    std::string data_date;
    std::string mode_name, category_word;

    struct FixedInput {
        std::string name, value, units;
        bool numeric = true;
    };
    std::vector<FixedInput> fixed_inputs;
    struct IteratedInput {
        std::string name;
        std::vector<std::string> values;  // as written
        std::string units;
    };
    std::vector<IteratedInput> iterated_inputs;
    struct Output {
        std::string name, units;
    };
    std::vector<Output> outputs;
};

// A text as the table file holds it, in UTF-8 like the whole file: TAB, CR,
// LF and every other control character (C0, DEL and C1) becomes one blank.
// A well-formed UTF-8 character stays whole; any other byte is the Latin-1
// character of an 8-bit model text and is converted. A text that fills the
// engine's fixed field of `field` characters it was fetched into (0: none)
// and ends in part of a UTF-8 character was cut there: that part is dropped
// (a lone lead byte after ASCII alone is a Latin-1 letter and is kept).
std::string TableFileText(std::string_view text, std::size_t field = 0);

// "TV" and the time of day as hhmmss, then ".TVT".
std::string TableFileName(const std::tm& now);

// The name of a file as its n-th of a kind: the name itself for 1, else
// "<stem> (n)<extension>".
std::string NumberedFileName(const std::string& name, int n);

// The folder of table_dir where tables whose workbook failed are kept:
// shut-down removes only the table files in table_dir itself.
inline constexpr const char* kKeptTablesFolder = "Kept tables";

// What became of a table file that was to be kept.
struct KeptTable {
    // Moved into kKeptTablesFolder, where shut-down leaves it.
    bool kept = false;
    // Where the table is now: its new path, or where it was.
    std::string path;
    // Why it could not be kept; empty when it was.
    std::string why;
};

// Moves the table file at path into kKeptTablesFolder of table_dir (made
// when missing) under its own name, or "<stem> (2).TVT", "<stem> (3).TVT",
// ... where that is taken; never over another file, also one that appears
// meanwhile; by a copy brought to the disk where the folder is on another
// file system. Where it cannot be moved it stays at path, whole.
KeptTable KeepTableFile(const std::string& path, const std::string& table_dir);

// The header, the three blocks and the two blank lines before the data. A
// name that starts with "-" is written after a blank: a line that starts
// with "-" would end its block, and the import trims the blank.
std::string TableFileHeadText(const TableFileHead& head);

// One computed point: a TAB, then each output's text (as TableFileText of a
// name) followed by a TAB.
std::string TableDataLine(const std::vector<std::string>& values);

// A numeric output's text: "  N/C" for the undefined value, else the value by
// its output pattern.
std::string TableNumericValueText(double value, bool limit_decimals);

// A data line built field by field in one buffer kept from line to line, so
// that a run of many points makes no text of its own for each value.
// Texts are item labels, of the engine's 40-character name fields.
class TableDataLineBuilder {
  public:
    void start();
    void add_numeric(double value, bool limit_decimals);  // as TableNumericValueText
    void add_text(std::string_view text);  // as TableFileText of a name
    // The whole line, valid until the next start.
    std::string_view finish();

  private:
    // Room for n more characters at the end of the line.
    char* room(std::size_t n);

    std::vector<char> buffer_;
    std::size_t size_ = 0;
};

// A numeric iterated input's value as written.
std::string TableIteratedValueText(double value);

// The blank line that closes the data block.
std::string TableDataEnd();

// The trailer of a complete run and the final blank line.
std::string TableFileTrailer(std::int32_t total_iterations, float start_seconds);

// The start clock reading as H:M:S, each part taken by repeated subtraction
// in single precision.
std::string StartTimeText(float seconds_since_midnight);

}  // namespace talvera
