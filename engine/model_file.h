// The model file of a data-driven aircraft (".fpx" step-programmed, ".apx"
// parametric) and the user copy (".fpu") written back at close.
//
//   byte 0      creator letter (this system writes 'P')
//   bytes 1-26  date text, 26 bytes
//   bytes 27-30 float, not used
//   bytes 31-34 float, version of the file
//   byte 35 on  body: short model id; model information (282 bytes);
//               short constant count, the constants; short mode count, the modes
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "aircraft_record.h"
#include "fixed_text.h"
#include "record_stream.h"
#include "records.h"
#include "table_files.h"

namespace orvan {

inline constexpr std::int64_t kModelHeaderBytes = 35;
inline constexpr std::size_t kModelDateWidth = 26;  // characters
// Newest model-file version this system reads: versions whose integer part is
// above it (5.0 and up) are refused.
inline constexpr float kModelVersionLimit = 4.07f;
inline constexpr float kUserCopyVersion = 4.07f;
inline constexpr const char* kUserCopyText = "FPU - USER MODIFIED FILES";
inline constexpr std::size_t kUserCopyTextWidth = 30;  // bytes, zero-padded

// Status of a body read.
inline constexpr std::int16_t kBodyRead = 0;
// General failure: no model information was given for the aircraft.
inline constexpr std::int16_t kBodyNoModelInfo = -1;
// The table data are newer than the model file; the record is returned all the
// same so that the caller can release it.
inline constexpr std::int16_t kBodyDataNewer = -25;
// The body is cut short or damaged (a field past the end of the file, a
// negative or impossible count, a creator letter that names no format): no
// record is made rather than one read out of step.
inline constexpr std::int16_t kBodyDamaged = -37;

inline constexpr const char* kParametricDataDate = "UNKNOWN CREATED BY HALLVIK";
inline constexpr float kParametricDataVersion = 2.0f;

struct ModelFileHeader {
    char creator = FIL_HOST_CREATOR;
    FixedText<kModelDateWidth> date;
    float unused = 0.0f;
    float version = 0.0f;
};

// Reads the header from the start of stream and leaves the stream at the body;
// nothing when the stream is shorter than a header or its creator letter names
// no format for every field.
std::optional<ModelFileHeader> read_model_file_header(std::FILE* stream);
// Writes a header in the host's formats (creator 'P', whatever header.creator
// says); true when every write succeeded.
bool write_model_file_header(RecordWriter& writer, const ModelFileHeader& header);
// True when a file of this version may be read: the integer part of the
// version is not above kModelVersionLimit.
bool model_version_supported(float version);

struct BodyReadResult {
    std::unique_ptr<AircraftRecord> record;  // null unless status is 0 or -25
    std::int16_t status = kBodyRead;
    TableHeaderText data_date;  // the ".pyf" header text, or the parametric model's
    float data_version = 0.0f;
};

// Reads the body at the reader's position into a new aircraft record. info is
// the registry's model information for the model, which the record borrows;
// its prefixes name the side files in directory. A type letter 'a' or 'A'
// opens the aircraft's own parametric model; any other the four table files.
// Status: 0; -25 when model_version is below the ".pyf" file's version (record
// returned); -1 for a null info or a parametric model that memory cannot hold,
// or -37 for a damaged body or parametric data file (no record).
BodyReadResult ACFT_read_body(RecordReader& reader, const std::filesystem::path& directory,
                              float model_version, char model_type, const ModelInfo* info);

// Writes the record's body in the host's formats: model id, the borrowed model
// information (all zero when there is none), the constants and the modes.
// Nothing for a null record. True when every write succeeded.
bool ACFT_write_body(RecordWriter& writer, const AircraftRecord* record);

// Writes the user copy of the aircraft to path: creator 'P', the text
// "FPU - USER MODIFIED FILES" as a 30-byte field, version 4.07, then the body.
// It goes to a temporary file beside path and replaces path only when every
// write succeeded, so a failed write loses no earlier copy. True when written.
bool write_user_copy(const std::filesystem::path& path, const AircraftRecord& record);

}  // namespace orvan
