/*
 * Fills the condition block and request flags of a ParametricModel from comma-separated text,
 * where a value's line and field position alone decide its destination. APX_read_cfg opens the
 * stream, CfgLines hands out one line at a time, and CfgParser splits it, converts the fields and
 * stores them. The reading methods share one stream position and one current line, so they must
 * run in file order; one line too many or too few shifts everything after it. Missing lines and
 * fields convert to 0, so a short file overwrites the remaining destinations with zeros.
 */
#include "parametric/cfg_reader.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "support/file_records.h"

namespace orvan {

namespace {

constexpr FIL_creator kCfgCreator = 'P';
// Body lines that carry no values.
constexpr int kFirstFlagLine5048 = 11;

// Closes the stream on each return path of APX_read_cfg. unique_ptr skips the deleter for a null
// pointer, which fclose does not accept.
struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using CfgStream = std::unique_ptr<std::FILE, StreamCloser>;

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Takes at most one sign, minus as well as plus, and reports it through negative. " -12" gives
// "12" with negative set; "+-3" leaves "-3", which both conversions turn into 0.
std::string_view skip_blanks_and_plus(std::string_view text, bool& negative) {
    std::size_t at = 0;
    while (at < text.size() && is_blank(text[at])) ++at;
    negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    return text.substr(at);
}

class CfgLines {
  public:
    explicit CfgLines(std::FILE* stream) : stream_(stream) {}

    // The next line (at most kCfgLineChars characters, up to a zero byte),
    // less its line feed and a carriage return before it; empty past the end.
    // Valid until the next call.
    std::string_view next() {
        buffer_[0] = '\0';  // what a read at the end leaves
        FIL_fgets(buffer_.data(), static_cast<std::int16_t>(kCfgLineChars + 1), stream_, kCfgCreator);
        std::string_view line(buffer_.data());
        // The line feed has to go first, so that a carriage return before it becomes the last
        // character: "1,2\r\n" ends as "1,2".
        if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

  private:
    std::FILE* stream_;
    std::array<char, kCfgLineChars + 2> buffer_;
};

// Field n (from 0) of a line, between commas, up to the line feed; empty
// when the line has fewer fields.
std::string_view field_of(std::int16_t n, std::string_view line) {
    // Lines from CfgLines have already lost their line feed; this cut serves text passed in
    // through APX_get_field.
    const std::size_t end_of_line = line.find('\n');
    if (end_of_line != std::string_view::npos) line = line.substr(0, end_of_line);
    if (n < 0) return {};
    std::size_t start = 0;
    for (std::int16_t k = 0; k < n; ++k) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) return {};
        start = comma + 1;
    }
    const std::size_t comma = line.find(',', start);
    // A count of npos takes the rest of the line. After a trailing comma start equals the length,
    // which substr accepts: field 1 of "7," is empty.
    return line.substr(start, comma == std::string_view::npos ? comma : comma - start);
}

// Keeps the low 16 bits, so 65537 becomes 1 and 40000 becomes -25536.
std::int16_t to_short(std::int64_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value)));
}

std::int8_t to_byte(std::int64_t value) {
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value)));
}

// The line and its split fields are views into the CfgLines buffer, so values must be converted
// before the next line is fetched. Both constructor arguments are held by reference and must
// outlive the parser.
class CfgParser {
  public:
    CfgParser(CfgLines& lines, ParametricModel& model) : lines_(lines), m_(model) {}

    void parse();

  private:
    void next();
    std::string_view field(std::int16_t n) const;
    double real(std::int16_t n) const { return APX_field_real(field(n)); }
    std::int64_t integer(std::int16_t n) const { return APX_field_integer(field(n)); }
    std::int16_t flag(std::int16_t n) const { return to_short(integer(n)); }

    // Flags first..last of a block, per fields lines.
    template <std::size_t N>
    void read_flags(ApxRequestFlags<N>& flags, std::size_t first, std::size_t last,
                    std::int16_t per_line) {
        // per_line must be positive or the loop would not advance. Flags 33 to 38 at two per line
        // take three lines; fields beyond per_line are ignored.
        for (std::size_t f = first; f <= last; f += static_cast<std::size_t>(per_line)) {
            next();
            for (std::int16_t k = 0; k < per_line && f + static_cast<std::size_t>(k) <= last; ++k) {
                flags[f + static_cast<std::size_t>(k)] = flag(k);
            }
        }
    }
    void read_entry_lines(std::array<std::vector<std::int16_t>, kEntryFlagArrays>& flags);
    // One line per list-1 entry, one per list-2 entry, then the scalar line
    // whose six fields go to the given scalar flags in order.
    void read_entry_block(ApxEntryFlags& flags, const std::array<std::size_t, 6>& scalars);
    void read_header();
    void read_conditions();
    void read_entry_items();

    CfgLines& lines_;
    ParametricModel& m_;
    std::string_view line_;
    // The first fields of the line, split once; all of them when complete_.
    static constexpr std::size_t kSplitFields = 16;
    std::array<std::string_view, kSplitFields> fields_;
    std::size_t field_count_ = 0;
    bool complete_ = true;
    // Stays false for the marked layout, since read_header returns before setting it.
    bool extended_ = false;
};

// Even an empty line yields one field, an empty one. With more than sixteen fields the split stops
// early and complete_ turns false.
void CfgParser::next() {
    line_ = lines_.next();
    field_count_ = 0;
    std::size_t start = 0;
    while (field_count_ < kSplitFields) {
        const std::size_t comma = line_.find(',', start);
        fields_[field_count_++] = line_.substr(start, comma == std::string_view::npos ? comma : comma - start);
        if (comma == std::string_view::npos) {
            complete_ = true;
            return;
        }
        start = comma + 1;
    }
    complete_ = false;
}

std::string_view CfgParser::field(std::int16_t n) const {
    if (n >= 0 && static_cast<std::size_t>(n) < field_count_) return fields_[static_cast<std::size_t>(n)];
    // On a fully split line an index past the end is simply missing; otherwise the line is
    // searched again from its start.
    return complete_ ? std::string_view() : field_of(n, line_);
}

void CfgParser::read_header() {
    next();
    if (line_.find(kSpecificLayoutMark) != std::string::npos) return;
    // One positive count is enough: "0,2" selects the extended layout, "0,0" does not.
    extended_ = integer(0) > 0 || integer(1) > 0;
    next();  // not used
}

void CfgParser::read_conditions() {
    ConditionBlock& c = m_.conditions;
    next();  // 1
    c.maxWeight = real(0);
    c.heightAboveGround = real(1);
    m_.data.heightAboveGroundCopy = c.heightAboveGround;
    c.baseDragArea = real(2);
    c.extraDownload = real(3);
    next();  // 2, not used
    next();  // 3
    c.takeoffPoint.weight = real(1);
    c.cruisePoint.weight = real(1);
    c.landingPoint.weight = real(6);
    next();  // 4
    // Fields alternate between first index 1 and 0, each pair sharing the second index; the third
    // index is 0 for this line and 1 for the next.
    c.configIndex[1][0][0] = to_byte(integer(0));
    c.configIndex[0][0][0] = to_byte(integer(1));
    c.configIndex[1][1][0] = to_byte(integer(2));
    c.configIndex[0][1][0] = to_byte(integer(3));
    next();  // 5
    c.configIndex[1][0][1] = to_byte(integer(0));
    c.configIndex[0][0][1] = to_byte(integer(1));
    c.configIndex[1][1][1] = to_byte(integer(2));
    c.configIndex[0][1][1] = to_byte(integer(3));
    next();  // 6
    c.fuelFlow = real(0);
    next();  // 7
    c.rotorSpeed = real(0);
    c.firstCondition = real(1);
    c.lastCondition = real(2);
    next();  // 8
    for (std::size_t k = 0; k < kOptionCount; ++k) {
        c.options[k] = flag(static_cast<std::int16_t>(k));
    }
    // Settings start at field 5 whatever kOptionCount is.
    for (std::size_t k = 0; k < 3; ++k) c.settings[k] = real(static_cast<std::int16_t>(5 + k));
    next();  // 9
    c.fuelFlowFactor = real(0);
    c.powerRequiredFactor = real(1);
    c.powerAvailableFactor = real(2);
    next();  // 10, not used
}

void CfgParser::read_entry_lines(std::array<std::vector<std::int16_t>, kEntryFlagArrays>& flags) {
    // The number of lines consumed comes from the size of the first array, set before reading, not
    // from the file. The other arrays must be at least as long, and an empty list consumes no
    // line.
    for (std::size_t e = 0; e < flags[0].size(); ++e) {
        next();
        for (std::size_t k = 0; k < kEntryFlagArrays; ++k) {
            flags[k][e] = flag(static_cast<std::int16_t>(k));
        }
    }
}

void CfgParser::read_entry_block(ApxEntryFlags& flags, const std::array<std::size_t, 6>& scalars) {
    read_entry_lines(flags.list1Flags);
    read_entry_lines(flags.list2Flags);
    next();
    for (std::size_t k = 0; k < scalars.size(); ++k) {
        flags.scalarFlags[scalars[k]] = flag(static_cast<std::int16_t>(k));
    }
}

void CfgParser::read_entry_items() {
    if (extended_) {
        next();
        // In the basic layout these three flags keep the values they had before the read.
        m_.flagsCruise[21] = flag(0);
        m_.flagsCruise[35] = flag(1);
        m_.flagsCruise[36] = flag(2);
    }
    ApxEntryFlags& f7024 = m_.entryFlags7024;
    // The sixth field goes to index 6, because index 5 has its own line in the extended layout and
    // is otherwise left unchanged.
    read_entry_block(f7024, {0, 1, 2, 3, 4, 6});
    if (extended_) {
        next();
        f7024.scalarFlags[5] = flag(0);
    }
    ApxEntryFlags& f7023 = m_.entryFlags7023;
    read_entry_block(f7023, {0, 1, 2, 3, 4, 5});
    next();  // always read; only the extended layout uses it
    if (extended_) {
        f7023.scalarFlags[6] = flag(0);
        f7023.scalarFlags[7] = flag(1);
    }
}

void CfgParser::parse() {
    read_header();
    read_conditions();
    static_assert(kFirstFlagLine5048 == 11);
    // Thirty-three flags at three per line make the eleven lines noted here; changing a range or
    // width moves every later block.
    read_flags(m_.flags5048, 0, 32, 3);   // body lines 11 to 21
    read_flags(m_.flags5048, 33, 38, 2);  // 22 to 24
    read_flags(m_.flags6007, 0, 17, 3);   // 25 to 30
    read_flags(m_.flags6007, 18, 18, 1);  // 31
    read_flags(m_.flagsCruise, 0, 20, 3);  // 32 to 38
    next();                                // 39
    m_.flagsCruise[22] = flag(0);
    m_.flagsCruise[23] = flag(1);
    m_.flagsCruise[24] = flag(2);
    read_flags(m_.flagsCruise, 25, 34, 2);  // 40 to 44
    read_entry_items();
}

}  // namespace

std::string APX_get_field(std::int16_t n, std::string_view line) {
    return std::string(field_of(n, line));
}

std::int64_t APX_field_integer(std::string_view field) {
    bool negative = false;
    const std::string_view digits = skip_blanks_and_plus(field, negative);
    std::size_t count = 0;
    while (count < digits.size() && digits[count] >= '0' && digits[count] <= '9') ++count;
    std::uint64_t value = 0;
    // Digits past what 64 bits hold wrap, as the narrowing keeps only low bits.
    for (std::size_t k = 0; k < count; ++k) {
        value = value * 10u + static_cast<std::uint64_t>(digits[k] - '0');
    }
    // Negating in unsigned arithmetic avoids signed overflow. Parsing stops at the first
    // non-digit, so "-3.7" gives -3 and "1e3" gives 1.
    return static_cast<std::int64_t>(negative ? (~value + 1u) : value);
}

double APX_field_real(std::string_view field) {
    bool negative = false;
    const std::string_view number = skip_blanks_and_plus(field, negative);
    // A second sign after the first is no number.
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) return 0.0;
    double value = 0.0;
    // from_chars accepts a minus but no plus, and ignores the locale, so the decimal separator is
    // always a point.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a double: infinite, or zero.
        const std::string_view taken = number.substr(0, static_cast<std::size_t>(end - number.data()));
        // On a range error from_chars leaves value untouched, so the exponent's sign picks the
        // result: "1e-400" gives 0, "1e400" infinity.
        const bool tiny = taken.find("e-") != std::string_view::npos ||
                          taken.find("E-") != std::string_view::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc() || end == number.data()) {
        return 0.0;
    }
    return negative ? -value : value;
}

bool APX_read_cfg(const std::filesystem::path& path, ParametricModel& model) {
    CfgStream stream{std::fopen(path.c_str(), "r")};
    if (stream == nullptr) return false;
    // A stream that opens but cannot be read (a directory) changes nothing.
    const int first = std::fgetc(stream.get());
    if (std::ferror(stream.get()) != 0) return false;
    // Puts the probed character back so the first line is whole. An empty file has none to return,
    // yet is still parsed and reported as true.
    if (first != EOF) std::ungetc(first, stream.get());
    CfgLines lines(stream.get());
    CfgParser(lines, model).parse();
    return true;
}

}  // namespace orvan
