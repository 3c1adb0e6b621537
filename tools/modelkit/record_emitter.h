// The file forms of every record of a model file and of the four table files,
// each appended field by field to a ByteEmitter.
#pragma once

#include <cstddef>

#include "modelkit/byte_emitter.h"
#include "modelkit/model_description.h"

namespace modelkit {

// Table file record strides (bytes).
inline constexpr std::size_t kEquationStride = 122;
inline constexpr std::size_t kPolyindexStride = 76;
inline constexpr std::size_t kIndexStride = 1512;
inline constexpr std::size_t kLimitStride = 202;
// Model and table file head: creator letter, date text, two floats (bytes).
inline constexpr std::size_t kFileHeaderSize = 35;

inline constexpr std::size_t kDateWidth = 26;
inline constexpr std::size_t kNameWidth = 40;
inline constexpr std::size_t kUnitsWidth = 20;
inline constexpr std::size_t kPrefixWidth = 20;
inline constexpr std::size_t kDescriptionWidth = 80;
inline constexpr std::size_t kPolyindexNameWidth = 49;
inline constexpr std::size_t kEquationCoefficients = 20;
inline constexpr std::size_t kContinuationCoefficients = 30;
inline constexpr std::size_t kIndexRows = 40;
inline constexpr std::size_t kIndexColumns = 16;
inline constexpr std::size_t kLimitPoints = 16;

void emit_file_header(ByteEmitter& out, const FileHeader& header);

// Model file body records.
void emit_model_info(ByteEmitter& out, const ModelInfo& info);
void emit_constant(ByteEmitter& out, const Constant& constant);
void emit_enum_item(ByteEmitter& out, const EnumItem& item, InputType form);
void emit_mode_descriptor(ByteEmitter& out, const ModeDescriptor& descriptor);
void emit_input(ByteEmitter& out, const Input& input);
void emit_output(ByteEmitter& out, const Output& output);
void emit_step(ByteEmitter& out, const Step& step);
void emit_mode(ByteEmitter& out, const Mode& mode);
void emit_model_body(ByteEmitter& out, const Model& model);

// Table records, each padded to its stride. Counts beyond the record's
// capacity, or bounds that do not match their abscissae, are refused with
// std::invalid_argument.
void emit_equation(ByteEmitter& out, const EquationRecord& record);
void emit_polyindex(ByteEmitter& out, const Polyindex& polyindex);
void emit_index(ByteEmitter& out, const IndexTable& index);
void emit_limit(ByteEmitter& out, const Limit& limit);

}  // namespace modelkit
