// The file forms of the model-file records: each reader takes the fields in
// file order under the reader's creator letter, each writer puts them back in
// the host's formats, so a record read and written again gives the same bytes
// (text fields as zero-padded texts, booleans as "T" or "F").
//
// A reader refuses its record (returns false and leaves the destination as it
// was) when a field runs past the end of the file, or when a count is negative
// or larger than the bytes left could hold. A refused read leaves the stream
// wherever it stopped.
#pragma once

#include <cstdint>

#include "record_stream.h"
#include "records.h"

namespace orvan {

// Which of its two file forms an enumeration item takes.
enum class ItemForm {
    integer,  // short id, text 40
    real,     // double value, text 40
};

// File sizes (bytes) callers bound their own counts with.
inline constexpr std::int64_t aircraft_constant_file_bytes = 10;
inline constexpr std::int64_t model_info_file_bytes = 282;
inline constexpr std::int64_t step_record_file_bytes = 28;
// A flight mode with no inputs, outputs or steps.
inline constexpr std::int64_t flight_mode_min_file_bytes = 55;

bool read(RecordReader& reader, AircraftConstant& constant);
bool read(RecordReader& reader, EnumItem& item, ItemForm form);
bool read(RecordReader& reader, ModeDescriptor& descriptor);
bool read(RecordReader& reader, InputDefinition& definition);
bool read(RecordReader& reader, InputDefinitionEntry& entry);
bool read(RecordReader& reader, OutputDefinition& definition);
bool read(RecordReader& reader, OutputDefinitionEntry& entry);
bool read(RecordReader& reader, StepRecord& step);
bool read(RecordReader& reader, FlightMode& mode);
bool read(RecordReader& reader, ModelInfo& info);

void write(RecordWriter& writer, const AircraftConstant& constant);
void write(RecordWriter& writer, const EnumItem& item, ItemForm form);
void write(RecordWriter& writer, const ModeDescriptor& descriptor);
// Writes the items only for the enumeration types, as the file form has them.
void write(RecordWriter& writer, const InputDefinition& definition);
void write(RecordWriter& writer, const InputDefinitionEntry& entry);
void write(RecordWriter& writer, const OutputDefinition& definition);
void write(RecordWriter& writer, const OutputDefinitionEntry& entry);
void write(RecordWriter& writer, const StepRecord& step);
void write(RecordWriter& writer, const FlightMode& mode);
void write(RecordWriter& writer, const ModelInfo& info);

}  // namespace orvan
