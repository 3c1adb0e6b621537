/*
 * Reads a binary model description file into modes with their inputs and outputs, fills a
 * calculation record from them, and on release can write the record's modes out as a user copy.
 * FieldReader and FieldWriter wrap the support library's field calls, so the order of calls in the
 * read_ and put_ functions is the file layout itself. Single reads report no failure; their
 * callers test intact() and, before taking in a list, holds(). ReadModelDescription creates the
 * record and calls CLC_init, and ReleaseCalculationRecord calls CLC_term and frees it. The two
 * information readers combine the file's header with texts from the chart collection and need no
 * record.
 */
#include "description_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "chart_backend.h"
#include "support/air_data.h"
#include "support/file_names.h"
#include "support/file_records.h"

namespace tessily {

namespace {

// Widths of the fixed text fields as stored; changing one shifts every field after it.
constexpr std::int16_t kHeaderTextWidth = 26;
constexpr std::int16_t kNameWidth = 40;
constexpr std::int16_t kUnitsWidth = 20;
constexpr std::int16_t kDescriptionWidth = 80;
constexpr std::int16_t kHeaderReserveWidth = 1024;
constexpr std::int16_t kModeReserveWidth = 512;
// Longest texts handed to callers, without the terminator: a title buffer therefore needs 41
// bytes, a description 81 and a data date 27.
constexpr std::size_t kTitleLength = 40;
constexpr std::size_t kDescription1Length = 80;
constexpr std::size_t kDataDateLength = 26;
constexpr std::size_t kHeaderBufferSize = 256;
constexpr char kSwitchedOn = 'T';

// Least bytes a record of each kind takes in the file; a count is refused
// when the rest of the file cannot hold that many of them.
constexpr long kShortBytes = 2;
constexpr long kDoubleBytes = 8;
// 8 + 40 = 48 bytes.
constexpr long kItemBytes = kDoubleBytes + kNameWidth;
// 6 + 40 + 1 + 512 + 4 = 563 bytes: the last two shorts are the input and output counts, present
// even when both lists are empty.
constexpr long kModeBytes = 3 * kShortBytes + kNameWidth + 1 + kModeReserveWidth + 2 * kShortBytes;
// 2 + 40 + 20 + 2 = 64 bytes, the part shared by inputs and outputs; whatever the type adds comes
// on top.
constexpr long kEntryBytes = kShortBytes + kNameWidth + kUnitsWidth + kShortBytes;

// Lets unique_ptr close the stream on every return path; a null stream does not reach FIL_close,
// since unique_ptr skips its deleter then.
struct CloseFile {
    void operator()(std::FILE* stream) const { FIL_close(stream); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// Reads the fields of one description file, noting when the file runs out.
class FieldReader {
  public:
    // Measuring leaves the stream at its end and nothing here seeks back, so the first field read
    // relies on where FIL_read_creator leaves the position.
    explicit FieldReader(std::FILE* stream) : stream_(stream) {
        std::fseek(stream_, 0, SEEK_END);
        size_ = std::ftell(stream_);
        FIL_read_creator(stream_, &creator_);
    }

    bool readable() const { return FIL_reads_records(creator_); }
    // The end-of-file flag is raised by a read that runs past the end, so a file that stops
    // exactly after its last field still counts as intact.
    bool intact() const { return std::feof(stream_) == 0 && std::ferror(stream_) == 0; }

    // The value starts at zero, as in the readers below, so a call that stores nothing yields zero
    // and not an arbitrary number. Callers detect the failure through intact().
    std::int16_t read_short() {
        std::int16_t value = 0;
        FIL_read_short(stream_, &value, creator_);
        return value;
    }
    double read_double() {
        double value = 0.0;
        FIL_read_double(stream_, &value, creator_);
        return value;
    }
    char read_char() {
        char value = 0;
        FIL_read_char(stream_, &value, creator_);
        return value;
    }
    std::string read_text(std::int16_t width) {
        // The extra zero byte terminates a text that fills its whole field; the result ends at the
        // first zero byte.
        std::vector<char> buffer(static_cast<std::size_t>(width) + 1, '\0');
        FIL_read_string(stream_, buffer.data(), width, creator_);
        return std::string(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
    }

    // True when count records of at least record_bytes each fit in what is left.
    bool holds(std::int16_t count, long record_bytes) const {
        // A negative count would turn into a huge size in the callers' casts to size_t.
        if (count < 0) return false;
        const long left = size_ - std::ftell(stream_);
        // With 4000 bytes left, 100 items of 48 bytes are refused, as they need 4800. The largest
        // product here, 32767 * 563, still fits a 32-bit long.
        return static_cast<long>(count) * record_bytes <= left;
    }

  private:
    std::FILE* stream_;
    long size_ = 0;
    char creator_ = 0;
};

bool is_list(std::int16_t type) {
    return type == ORVAN_PLUGIN_TYPE_ENUM_ID || type == ORVAN_PLUGIN_TYPE_ENUM_VALUE;
}

// n items of (value, label).
bool read_items(FieldReader& in, std::int16_t n, std::vector<ValueItem>& items) {
    // Tested before the loop, so a damaged count cannot make the list grow beyond what the file
    // could supply.
    if (!in.holds(n, kItemBytes)) return false;
    for (std::int16_t i = 0; i < n; ++i) {
        ValueItem item;
        item.value = in.read_double();
        item.label = in.read_text(kNameWidth);
        items.push_back(std::move(item));
    }
    return in.intact();
}

// The fields inputs and outputs begin with: id, name, units, type.
template <typename Entry>
void read_head(FieldReader& in, Entry& entry) {
    // Ids are stored as signed shorts; the cast restores those above 32767, so a stored -1 becomes
    // 65535.
    entry.id = static_cast<std::uint16_t>(in.read_short());
    entry.name = in.read_text(kNameWidth);
    entry.units = in.read_text(kUnitsWidth);
    entry.type = in.read_short();
}

// The type read by read_head decides what follows: three doubles, three shorts, or a default with
// a counted list. Any other type adds no items.
bool read_input(FieldReader& in, InputDescription& input) {
    read_head(in, input);
    if (input.type == ORVAN_PLUGIN_TYPE_REAL) {
        for (int i = 0; i < 3; ++i) input.items.push_back({"", in.read_double()});
    } else if (input.type == ORVAN_PLUGIN_TYPE_INTEGER) {
        for (int i = 0; i < 3; ++i) input.items.push_back({"", double(in.read_short())});
    } else if (is_list(input.type)) {
        const double default_value = in.read_double();
        const std::int16_t n = in.read_short();
        // The default takes one more item: the count must leave room for it.
        if (n == INT16_MAX) return false;
        // The default goes in front, so a list of 4 entries yields 5 items and the entries begin
        // at index 1.
        input.items.push_back({kDefaultIndexLabel, default_value});
        if (!read_items(in, n, input.items)) return false;
    }
    return in.intact();
}

bool read_output(FieldReader& in, OutputDescription& output) {
    read_head(in, output);
    // Unlike an input list, an output list has no default value before its count. The count is
    // read only for list types, because for others those bytes belong to the next record.
    if (is_list(output.type) && !read_items(in, in.read_short(), output.items)) return false;
    return in.intact();
}

bool read_mode(FieldReader& in, ModeDescription& mode) {
    mode.id = static_cast<std::uint16_t>(in.read_short());
    mode.category = in.read_short();
    mode.name = in.read_text(kNameWidth);
    mode.type_mask = static_cast<std::uint16_t>(in.read_short());
    mode.switched_on = in.read_char() == kSwitchedOn;
    // Read and dropped, to bring the stream to the input count.
    in.read_text(kModeReserveWidth);
    const std::int16_t inputs = in.read_short();
    // intact() comes first, since a count from a failed read means nothing; both tests must pass
    // before the resize allocates.
    if (!in.intact() || !in.holds(inputs, kEntryBytes)) return false;
    mode.inputs.resize(static_cast<std::size_t>(inputs));
    for (InputDescription& input : mode.inputs) {
        if (!read_input(in, input)) return false;
    }
    const std::int16_t outputs = in.read_short();
    if (!in.intact() || !in.holds(outputs, kEntryBytes)) return false;
    mode.outputs.resize(static_cast<std::size_t>(outputs));
    for (OutputDescription& output : mode.outputs) {
        if (!read_output(in, output)) return false;
    }
    return true;
}

// The destination must hold length + 1 bytes. With a length of 80, a text of 95 characters is cut
// to its first 80 and then terminated.
void copy_text(char* destination, const std::string& text, std::size_t length) {
    const std::size_t n = text.size() < length ? text.size() : length;
    std::memcpy(destination, text.data(), n);
    destination[n] = '\0';
}

// Bounded by size, so an array without a terminator is not read past its end.
std::string field(const char* text, std::size_t size) {
    return std::string(text, ::strnlen(text, size));
}

// The header of the description file: its name and description.
bool read_header(const std::string& path, std::string& name, std::string& description) {
    File stream(FIL_open(path.c_str(), "rb"));
    if (stream == nullptr) return false;
    FieldReader in(stream.get());
    // The three fields before the name are read only to step over them, in the same order as in
    // ReadDescriptionFile.
    in.read_text(kHeaderTextWidth);
    in.read_double();
    in.read_short();
    name = in.read_text(kNameWidth);
    description = in.read_text(kDescriptionWidth);
    return true;
}

// Seven zeroed buffers for the chart backend to fill. Each length starts as the full buffer size,
// which the call receives through a pointer along with its text.
struct HeaderTexts {
    char texts[7][kHeaderBufferSize] = {};
    std::int16_t lengths[7] = {};
    HeaderTexts() {
        for (std::int16_t& length : lengths) length = static_cast<std::int16_t>(kHeaderBufferSize);
    }
};

// An empty text still gets its separator: "A", "" and "B" join with two blanks between A and B.
std::string joined(const HeaderTexts& header, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += field(header.texts[i], kHeaderBufferSize);
    }
    return text;
}

std::string description_path(const char* prefix, const char* directory) {
    return DirectoryWithSeparator(directory) + prefix + kDescriptionExtension;
}

// The charts may have a prefix of their own; when that is null, the model's prefix names the
// collection too.
std::string collection_path(const char* prefix, const char* chart_prefix, const char* directory) {
    return DirectoryWithSeparator(directory) + (chart_prefix != nullptr ? chart_prefix : prefix) +
           kCollectionExtension;
}

// Fills the texts the two information readers share; the summary and data
// date stay empty when the collection's header could not be read.
void fill_info(const std::string& name, const std::string& description, const std::string& summary,
               const std::string& data_date, char* title, char* description1, char* description2,
               char* data_date_out) {
    copy_text(title, name, kTitleLength);
    copy_text(description2, description, kDescription1Length);
    // The collection's joined texts go to description1, while the description file's own text goes
    // to description2.
    copy_text(description1, summary, kDescription1Length);
    copy_text(data_date_out, data_date, kDataDateLength);
}

// The user-modified description's fields, through the support library's
// writers (little-endian IEEE numbers, as creator 'P' says).
class FieldWriter {
  public:
    explicit FieldWriter(std::FILE* stream) : stream_(stream) {}
    void put_char(char c) { FIL_write_char(stream_, &c); }
    void put_short(std::int16_t value) { FIL_write_short(stream_, &value); }
    void put_double(double value) { FIL_write_double(stream_, &value); }
    // The field's text, terminated within its size, padded to width.
    void put_text(const char* text, std::size_t size, std::int16_t width) {
        const std::string terminated = field(text, size);
        FIL_write_string(stream_, terminated.c_str(), width);
    }

  private:
    std::FILE* stream_;
};

// How many entries of a list are written: none without the list.
template <typename Entry>
std::int16_t stored_count(const Entry* entries, std::int16_t count) {
    // A null list or a negative count is stored as 0, so the count in the file always matches the
    // entries that follow it.
    return entries != nullptr && count > 0 ? count : 0;
}

// An item list: its count, then each item's value and label.
void put_items(FieldWriter& out, const PluginValueEntry* items, std::int16_t count) {
    const std::int16_t n = stored_count(items, count);
    out.put_short(n);
    for (std::int16_t i = 0; i < n; ++i) {
        out.put_double(items[i].value);
        out.put_text(items[i].label, sizeof items[i].label, kNameWidth);
    }
}

// The fields an input and an output begin with.
template <typename Entry>
void put_entry_head(FieldWriter& out, std::uint16_t id, const Entry& entry) {
    // Reverses the cast in read_head: an id of 65535 is stored as -1.
    out.put_short(static_cast<std::int16_t>(id));
    out.put_text(entry.name, sizeof entry.name, kNameWidth);
    out.put_text(entry.units, sizeof entry.units, kUnitsWidth);
    out.put_short(entry.type);
}

// Not the layout read_mode expects: here the type mask and the switch precede the name, and there
// is no reserve field.
void put_mode(FieldWriter& out, const PluginModeEntry& mode) {
    out.put_short(static_cast<std::int16_t>(mode.mode_id));
    out.put_short(mode.category);
    out.put_short(static_cast<std::int16_t>(mode.type_mask));
    // Only exactly 1 counts as enabled; any other value is written as F.
    out.put_char(mode.enabled == 1 ? 'T' : 'F');
    out.put_text(mode.name, sizeof mode.name, kNameWidth);
    const std::int16_t inputs = stored_count(mode.inputs, mode.input_count);
    out.put_short(inputs);
    for (std::int16_t i = 0; i < inputs; ++i) {
        const PluginInputEntry& input = mode.inputs[i];
        put_entry_head(out, input.input_id, input);
        // Every input gets an item count, whatever its type, whereas an output below gets one only
        // for the list types.
        put_items(out, input.items, input.item_count);
    }
    const std::int16_t outputs = stored_count(mode.outputs, mode.output_count);
    out.put_short(outputs);
    for (std::int16_t i = 0; i < outputs; ++i) {
        const PluginOutputEntry& output = mode.outputs[i];
        put_entry_head(out, output.output_id, output);
        if (is_list(output.type)) put_items(out, output.items, output.item_count);
    }
}

// The creator comes first, then the title and the mode count. ReadDescriptionFile expects further
// header fields and could not read this copy back.
void put_record(FieldWriter& out, const PluginBlock& block) {
    out.put_char(kUserCopyCreator);
    out.put_text(kUserCopyTitle, sizeof kUserCopyTitle, kHeaderTextWidth);
    const std::int16_t modes = stored_count(block.modes, block.mode_count);
    out.put_short(modes);
    for (std::int16_t m = 0; m < modes; ++m) put_mode(out, block.modes[m]);
}

// Writes beside path and renames, so an old copy survives a failed write.
void write_user_copy(const std::string& path, const PluginBlock& block) {
    const std::string partial = path + ".partial";
    // A plain pointer and not File, because the result of fclose is needed below.
    std::FILE* stream = FIL_open(partial.c_str(), "wb");
    // The copy is optional: failing to write it is not reported to the caller.
    if (stream == nullptr) return;
    FieldWriter out(stream);
    put_record(out, block);
    // Buffered data may fail to reach the disk only at this point, so the earlier writes cannot be
    // judged before the flush.
    bool written = std::fflush(stream) == 0 && std::ferror(stream) == 0;
    // fclose stands first in the condition so that the stream is closed even when the flush has
    // failed.
    written = std::fclose(stream) == 0 && written;
    std::error_code error;
    // The error_code overloads report failure without throwing. A successful rename replaces an
    // existing copy, and in every other case the partial file is removed.
    if (written) std::filesystem::rename(partial, path, error);
    if (!written || error) std::filesystem::remove(partial, error);
}

}  // namespace

// Gives either a complete description or nothing: a count that cannot fit or a file that ends
// early discards the modes already read.
std::optional<DescriptionFile> ReadDescriptionFile(const std::string& path) {
    File stream(FIL_open(path.c_str(), "rb"));
    if (stream == nullptr) return std::nullopt;
    FieldReader in(stream.get());
    if (!in.readable()) return std::nullopt;
    DescriptionFile file;
    in.read_text(kHeaderTextWidth);
    in.read_double();
    file.header_value = in.read_short();
    file.model_name = in.read_text(kNameWidth);
    file.model_description = in.read_text(kDescriptionWidth);
    const std::int16_t modes = in.read_short();
    // The reserve lies between the mode count and the first mode. It must be consumed before
    // holds(), which would otherwise count its 1024 bytes as room for modes.
    in.read_text(kHeaderReserveWidth);
    if (!in.intact() || !in.holds(modes, kModeBytes)) return std::nullopt;
    file.modes.resize(static_cast<std::size_t>(modes));
    for (ModeDescription& mode : file.modes) {
        if (!read_mode(in, mode)) return std::nullopt;
    }
    return file;
}

// The record is handed over before the file is read, so after a -1 the caller may still own one
// and must release it.
std::int16_t ReadModelDescription(const char* prefix, const char* directory, std::int16_t user_copy,
                                  PluginBlock** record) {
    PluginBlock* block = NewCalculationRecord();
    *record = block;
    // Returns before CLC_init, which matches ReleaseCalculationRecord: for a null record it does
    // not call CLC_term.
    if (block == nullptr) return -1;
    CLC_init();
    const std::string with_separator = DirectoryWithSeparator(directory);
    std::strncpy(block->model_directory, with_separator.c_str(), sizeof block->model_directory - 1);
    block->user_copy = static_cast<std::uint16_t>(user_copy);
    block->current_mode_id = -1;

    const std::optional<DescriptionFile> file =
        ReadDescriptionFile(description_path(prefix, directory));
    if (!file) return -1;
    block->description_value = static_cast<std::uint16_t>(file->header_value);
    return FillModes(*block, file->modes) ? 0 : -1;
}

// Fails only when the description file cannot be opened, and then leaves the text outputs
// untouched. An unreadable chart collection still returns 0, with an empty summary and data date.
std::int16_t ReadModelInfo(const char* prefix, const char* chart_prefix, const char* directory,
                           char* title, char* description1, char* description2,
                           double* data_version, char* data_date) {
    std::string name;
    std::string description;
    if (!read_header(description_path(prefix, directory), name, description)) return -1;
    HeaderTexts h;
    const std::string path = collection_path(prefix, chart_prefix, directory);
    // The first six texts are joined into the summary; the seventh is the data date.
    const bool read =
        Charts().extended_to_information(
            path.c_str(), h.texts[0], &h.lengths[0], h.texts[1], &h.lengths[1], h.texts[2],
            &h.lengths[2], h.texts[3], &h.lengths[3], h.texts[4], &h.lengths[4], h.texts[5],
            &h.lengths[5], data_version, h.texts[6], &h.lengths[6]) == 0;
    fill_info(name, description, read ? joined(h, 6) : std::string(),
              read ? field(h.texts[6], kHeaderBufferSize) : std::string(), title, description1,
              description2, data_date);
    return 0;
}

// Works like ReadModelInfo, but the collection call supplies four summary texts and not six, which
// makes the data date the fifth.
std::int16_t ReadModelInfoWithoutSupplement(const char* prefix, const char* chart_prefix,
                                            const char* directory, char* title, char* description1,
                                            char* description2, double* data_version,
                                            char* data_date) {
    std::string name;
    std::string description;
    if (!read_header(description_path(prefix, directory), name, description)) return -1;
    HeaderTexts h;
    const std::string path = collection_path(prefix, chart_prefix, directory);
    const bool read =
        Charts().to_information(path.c_str(), h.texts[0], &h.lengths[0], h.texts[1], &h.lengths[1],
                                h.texts[2], &h.lengths[2], h.texts[3], &h.lengths[3], data_version,
                                h.texts[4], &h.lengths[4]) == 0;
    fill_info(name, description, read ? joined(h, 4) : std::string(),
              read ? field(h.texts[4], kHeaderBufferSize) : std::string(), title, description1,
              description2, data_date);
    return 0;
}

std::int16_t ReleaseCalculationRecord(PluginBlock** record, const std::string& directory,
                                      UserCopy user_copy) {
    PluginBlock* block = *record;
    if (block == nullptr) return 0;
    CLC_term();
    // Needs both the caller's request and the flag that ReadModelDescription stored in the record.
    // The copy must be written before the record is freed, as it is built from its modes.
    if (user_copy == UserCopy::write && block->user_copy != 0) {
        write_user_copy(DirectoryWithSeparator(directory) + kModelPrefix + "." + kUserCopyExtension,
                        *block);
    }
    // The caller's pointer is cleared afterwards, so a second release takes the early return and
    // does not call CLC_term again.
    FreeCalculationRecord(block);
    *record = nullptr;
    return 0;
}

}  // namespace tessily
