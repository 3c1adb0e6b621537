/*
 * Turns a table file into an in-memory set in which a record's number is its place in the file,
 * and copies single records out of such a set. The public readers choose a record type and slot
 * limit for one shared template, which checks the creator letter, takes the header, then seeks to
 * each record and lets the overload for its type pull the fields in order. The getters share a
 * second template that answers a failed look-up with record 0. The stream is closed on return and
 * the caller owns the set.
 */
#include "table_files.h"

#include <cstdio>

#include "record_stream.h"
#include "support/file_records.h"

namespace orvan {

namespace {

constexpr std::size_t kTableReadBuffer = std::size_t{1} << 16;  // bytes

// unique_ptr does not run its deleter on a null pointer, so a failed open never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

template <typename T, std::size_t N>
void read_shorts(RecordReader& reader, std::array<T, N>& values) {
    for (T& value : values) value = reader.read_short();
}

template <std::size_t N>
void read_floats(RecordReader& reader, std::array<float, N>& values) {
    for (float& value : values) value = reader.read_float();
}

// Another type has only its type read: its remaining bytes mean nothing here.
void read_record(RecordReader& reader, Equation& record) {
    record.type = reader.read_short();
    // An equation takes 22 bytes of shorts, 16 of ranges and 80 of coefficients, 118 of its
    // 122-byte stride, while a continuation takes 2 + 120 = 122. The reader stops at different
    // places, so the next record must be reached by a seek.
    if (record.type == kEquationTypeEquation) {
        record.link = reader.read_short();
        record.unused_1 = reader.read_short();
        record.unused_2 = reader.read_short();
        record.scale_a = reader.read_short();
        record.scale_b = reader.read_short();
        record.scale_answer = reader.read_short();
        record.form = reader.read_short();
        record.swap = reader.read_short();
        record.powers_a = reader.read_short();
        record.powers_b = reader.read_short();
        record.lowest_a = reader.read_float();
        record.highest_a = reader.read_float();
        record.lowest_b = reader.read_float();
        record.highest_b = reader.read_float();
        read_floats(reader, record.coefficients);
    } else if (record.type == kEquationTypeContinuation) {
        read_floats(reader, record.continuation);
    }
}

void read_record(RecordReader& reader, Polyindex& record) {
    // Fields are found only by reading in file order, so the unused ones must be read too.
    record.unused_1 = reader.read_short();
    record.unused_2 = reader.read_short();
    record.index = reader.read_short();
    read_shorts(reader, record.equations);
    read_shorts(reader, record.limits);
    reader.read_text(record.name);
}

void read_record(RecordReader& reader, Index& record) {
    record.unused_1 = reader.read_short();
    record.unused_2 = reader.read_short();
    // All 40 rows of 16 are read whatever the counts say, because the counts follow the grid in
    // the file.
    for (auto& row : record.grid) read_shorts(reader, row);
    record.first_count = reader.read_short();
    record.second_count = reader.read_short();
    read_floats(reader, record.first_values);
    read_floats(reader, record.second_values);
}

void read_record(RecordReader& reader, Limit& record) {
    record.next = reader.read_short();
    record.unused_1 = reader.read_short();
    record.unused_2 = reader.read_short();
    // Stored as found, even above 16: the arrays are read at full width, and TBL_usable turns the
    // record away at look-up, so later records keep their numbers.
    record.point_count = reader.read_short();
    record.kind = reader.read_short();
    read_floats(reader, record.abscissae);
    read_floats(reader, record.lower);
    read_floats(reader, record.upper);
}

std::int64_t stream_size(RecordReader& reader) {
    reader.seek(0);
    return reader.remaining();
}

template <typename Record, std::size_t Slots>
std::unique_ptr<TableSet<Record, Slots>> read_table(const std::filesystem::path& path,
                                                    std::int16_t stride,
                                                    TableHeaderText& header_text, float& version) {
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) return nullptr;
    // The whole file is read field by field: fill the buffer by large reads.
    std::setvbuf(file.get(), nullptr, _IOFBF, kTableReadBuffer);

    // An empty file has no letter; one we cannot read every field under is
    // refused rather than read as a set of zero records.
    char creator = '\0';
    // Must stay after setvbuf, which has to come before any other operation on the stream.
    FIL_read_creator(file.get(), &creator);
    if (!FIL_reads_records(creator)) return nullptr;

    RecordReader reader(file.get(), creator);
    // A 401-byte equation file gives 366: records 1 and 2 at bytes 157 and 279 are read, and 401
    // ends the loop.
    const std::int64_t read_limit = stream_size(reader) - kTableHeaderBytes;
    reader.seek(1);
    reader.read_text(header_text);
    version = reader.read_float();

    auto set = std::make_unique<TableSet<Record, Slots>>(stride);
    // Keeps a zero stride out of the division.
    if (stride > 0 && read_limit > 0) {
        set->reserve(static_cast<std::size_t>(read_limit / stride) + 2);
    }
    // A record is read when it begins more than a header's length before the
    // end; one cut short keeps zeros in the fields the file does not reach.
    for (std::int64_t p = set->count() * std::int64_t{stride} + kTableHeaderBytes;
         p < read_limit && !set->full();
         p = set->count() * std::int64_t{stride} + kTableHeaderBytes) {
        Record record{};
        reader.seek(p);
        read_record(reader, record);
        // Raises count(), which moves p on. A full set would ignore the record and leave p
        // standing still, hence the full() test in the loop.
        set->add(std::move(record));
    }
    return set;
}

template <typename Record, std::size_t Slots>
bool get_record(const TableSet<Record, Slots>* set, std::int16_t n, Record& destination) {
    if (set == nullptr) return false;
    const Record* held = TBL_find(set, n);
    // Record 0 exists in every set from construction, so at(0) is valid even when the file held no
    // records.
    destination = held != nullptr ? *held : set->at(0);
    return held != nullptr;
}

}  // namespace

// With record 0 taking one of the 7100 slots, at most 7099 records come from the file; later ones
// are not read.
std::unique_ptr<EquationSet> TBL_read_pyf(const std::filesystem::path& path, std::int16_t stride,
                                          TableHeaderText& header_text, float& version) {
    return read_table<Equation, kEquationSlots>(path, stride, header_text, version);
}

std::unique_ptr<PolyindexSet> TBL_read_pxf(const std::filesystem::path& path, std::int16_t stride,
                                           TableHeaderText& header_text, float& version) {
    return read_table<Polyindex, kPolyindexSlots>(path, stride, header_text, version);
}

std::unique_ptr<IndexSet> TBL_read_pnx(const std::filesystem::path& path, std::int16_t stride,
                                       TableHeaderText& header_text, float& version) {
    return read_table<Index, kIndexSlots>(path, stride, header_text, version);
}

std::unique_ptr<LimitSet> TBL_read_plm(const std::filesystem::path& path, std::int16_t stride,
                                       TableHeaderText& header_text, float& version) {
    return read_table<Limit, kLimitSlots>(path, stride, header_text, version);
}

bool TBL_get_pyf(const EquationSet* set, std::int16_t n, Equation& destination) {
    return get_record(set, n, destination);
}

bool TBL_get_pxf(const PolyindexSet* set, std::int16_t n, Polyindex& destination) {
    return get_record(set, n, destination);
}

bool TBL_get_pnx(const IndexSet* set, std::int16_t n, Index& destination) {
    return get_record(set, n, destination);
}

bool TBL_get_plm(const LimitSet* set, std::int16_t n, Limit& destination) {
    return get_record(set, n, destination);
}

}  // namespace orvan
