/*
 * Turns a stored aircraft model into an AircraftRecord and back. The header is read first, because
 * its creator byte sets how RecordReader interprets what follows. The body supplies the id,
 * constants and modes, and the model type then picks either the parametric model or four side
 * tables to complete the record. Status and record travel together in BodyReadResult: a refusal
 * carries no record, while kBodyDataNewer comes with a usable one. The writers emit fields in the
 * order the readers take them, so both sides must change together.
 */
#include "model_file.h"

#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "parametric/parametric_model.h"
#include "record_io.h"
#include "side_files.h"
#include "support/file_records.h"

namespace orvan {

namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using OwnedStream = std::unique_ptr<std::FILE, StreamCloser>;

bool is_parametric(char model_type) {
    return model_type == 'a' || model_type == 'A';
}

// Reads a short count and that many records; false for a negative count, one
// the bytes left cannot hold, or a refused record.
template <typename Record>
bool read_counted(RecordReader& reader, std::vector<Record>& records, std::int64_t min_bytes) {
    // The count is checked against the bytes left before resize, so a damaged count cannot cause a
    // large allocation. After a refused record the vector is left partly filled, and the caller
    // drops the whole aircraft.
    const std::int16_t count = reader.read_short();
    if (reader.truncated() || !reader.can_hold(count, min_bytes)) return false;
    records.resize(static_cast<std::size_t>(count));
    for (Record& record : records) {
        if (!read(reader, record)) return false;
    }
    return true;
}

// The cast relies on fits_a_count having passed: 40000 records would be written as -25536, a count
// read_counted refuses.
template <typename Record>
bool write_counted(RecordWriter& writer, const std::vector<Record>& records) {
    writer.write_short(static_cast<std::int16_t>(records.size()));
    for (const Record& record : records) write(writer, record);
    return !writer.failed();
}

template <typename Record>
bool fits_a_count(const std::vector<Record>& records) {
    return records.size() <= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max());
}

// The parametric branch: the aircraft's own model from its data and
// configuration files. A damaged data file refuses the aircraft.
std::int16_t read_parametric(const std::filesystem::path& directory, const ModelInfo& info,
                             AircraftRecord& record, BodyReadResult& result) {
    // Version and date are fixed constants here and are not compared with the model's version, so
    // this branch never reports kBodyDataNewer.
    result.data_version = kParametricDataVersion;
    result.data_date.assign(kParametricDataDate);
    ParametricOpenResult opened = APX_open_model(
        find_side_file(directory, info.prefix(ModelFilePrefix::polyindex), ".xpt"),
        find_side_file(directory, info.prefix(ModelFilePrefix::equation), ".cfg"), record.model_id);
    // The status keeps only damaged apart from every other failure; the detailed reason goes to
    // stderr alone.
    if (opened.status != ParametricOpenStatus::opened) {
        std::fprintf(stderr, "parametric model refused: %s\n", opened.error.c_str());
        return opened.status == ParametricOpenStatus::damaged ? kBodyDamaged : kBodyNoModelInfo;
    }
    record.parametric = std::move(opened.model);
    return kBodyRead;
}

void read_tables(const std::filesystem::path& directory, const ModelInfo& info, float model_version,
                 AircraftRecord& record, BodyReadResult& result) {
    const auto side = [&](ModelFilePrefix which, const char* extension) {
        return find_side_file(directory, info.prefix(which), extension);
    };
    // The equation file's text and version land in locals first, so the result keeps its defaults
    // when no equation table is read. A null table does not refuse the aircraft.
    TableHeaderText text;
    float version = 0.0f;
    record.equations =
        TBL_read_pyf(side(ModelFilePrefix::equation, ".pyf"), kEquationStride, text, version);
    if (record.equations != nullptr) {
        result.data_date = text;
        result.data_version = version;
    }
    // The other files' header texts and versions are not used.
    TableHeaderText other_text;
    float other_version = 0.0f;
    record.polyindexes = TBL_read_pxf(side(ModelFilePrefix::polyindex, ".pxf"), kPolyindexStride,
                                      other_text, other_version);
    record.limits =
        TBL_read_plm(side(ModelFilePrefix::limit, ".plm"), kLimitStride, other_text, other_version);
    record.indexes =
        TBL_read_pnx(side(ModelFilePrefix::index, ".pnx"), kIndexStride, other_text, other_version);

    // Without an equation file there is no data version to compare with.
    if (record.equations != nullptr && model_version < result.data_version) {
        result.status = kBodyDataNewer;
    }
}

BodyReadResult refused(std::int16_t status) {
    BodyReadResult result;
    result.status = status;
    return result;
}

}  // namespace

// The creator is checked before the reader is built from it. One truncation test after the last
// field covers all three reads.
std::optional<ModelFileHeader> read_model_file_header(std::FILE* stream) {
    if (stream == nullptr) return std::nullopt;
    ModelFileHeader header;
    char creator = '\0';
    FIL_read_creator(stream, &creator);
    if (std::ferror(stream) != 0 || std::feof(stream) != 0 || !FIL_reads_records(creator)) {
        return std::nullopt;
    }
    header.creator = creator;
    RecordReader reader(stream, creator);
    reader.read_text(header.date);
    header.unused = reader.read_float();
    header.version = reader.read_float();
    if (reader.truncated()) return std::nullopt;
    return header;
}

// Writes the host's creator rather than header.creator, so a header read from a foreign file
// changes creator when written back.
bool write_model_file_header(RecordWriter& writer, const ModelFileHeader& header) {
    writer.write_char(FIL_HOST_CREATOR);
    writer.write_text(header.date);
    writer.write_float(header.unused);
    writer.write_float(header.version);
    return !writer.failed();
}

// Only the whole part counts: with a limit of 3, 3.9 passes and 4.0 does not. NaN fails the
// comparison and is unsupported.
bool model_version_supported(float version) {
    return std::trunc(version) <= kModelVersionLimit;
}

// The record keeps the info pointer without copying it, so the ModelInfo must outlive the record.
BodyReadResult ACFT_read_body(RecordReader& reader, const std::filesystem::path& directory,
                              float model_version, char model_type, const ModelInfo* info) {
    if (info == nullptr) return refused(kBodyNoModelInfo);
    if (!FIL_reads_records(reader.creator())) return refused(kBodyDamaged);

    std::unique_ptr<AircraftRecord> record = ACFT_create();
    record->model_id = reader.read_short();
    ModelInfo discarded;  // the registry's copy is the one the aircraft uses
    // The stored copy must still be read, since the constants start right after it.
    if (!read(reader, discarded)) return refused(kBodyDamaged);
    record->model_info = info;
    if (!read_counted(reader, record->constants, aircraft_constant_file_bytes) ||
        !read_counted(reader, record->modes, flight_mode_min_file_bytes) || reader.truncated()) {
        return refused(kBodyDamaged);
    }

    BodyReadResult result;
    if (is_parametric(model_type)) {
        const std::int16_t status = read_parametric(directory, *info, *record, result);
        if (status != kBodyRead) return refused(status);
    } else {
        read_tables(directory, *info, model_version, *record, result);
    }
    result.record = std::move(record);
    return result;
}

// A null record writes nothing and counts as success. Both counts are tested before the first
// write, so an oversized list leaves the stream untouched.
bool ACFT_write_body(RecordWriter& writer, const AircraftRecord* record) {
    if (record == nullptr) return true;
    if (!fits_a_count(record->constants) || !fits_a_count(record->modes)) return false;
    writer.write_short(record->model_id);
    write(writer, record->model_info != nullptr ? *record->model_info : ModelInfo{});
    return write_counted(writer, record->constants) && write_counted(writer, record->modes);
}

// Writes beside the target under the added suffix .partial and renames only once complete, so a
// failed write leaves an earlier file at path as it was.
bool write_user_copy(const std::filesystem::path& path, const AircraftRecord& record) {
    std::filesystem::path partial = path;
    partial += ".partial";
    OwnedStream stream{std::fopen(partial.c_str(), "wb")};
    if (stream == nullptr) return false;

    RecordWriter writer(stream.get());
    writer.write_char(FIL_HOST_CREATOR);
    writer.write_text(FixedText<kUserCopyTextWidth>(kUserCopyText));
    writer.write_float(kUserCopyVersion);
    bool written = ACFT_write_body(writer, &record) && std::fflush(stream.get()) == 0;
    // fclose stands first so that it runs even after a failed write; release keeps the deleter
    // from closing the stream again.
    written = std::fclose(stream.release()) == 0 && written;

    std::error_code error;
    if (written) std::filesystem::rename(partial, path, error);
    if (!written || error) {
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace orvan
