// Whole files from a model description: the model file (".fpx") and its four
// table files, as bytes or written into a directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "modelkit/byte_emitter.h"
#include "modelkit/model_description.h"

namespace modelkit {

enum class TableFile { equations, polyindexes, indexes, limits };

inline constexpr TableFile kTableFiles[] = {TableFile::equations, TableFile::polyindexes,
                                            TableFile::indexes, TableFile::limits};

// ".pyf", ".pxf", ".pnx" or ".plm".
const char* table_extension(TableFile file);
// The table file's name: its prefix from the model information, trimmed of
// blanks and in lower case, then the extension.
std::string table_file_name(const ModelInfo& info, TableFile file);
// <file_name><extension>
std::string model_file_name(const Model& model);
// The model file first, then the table files in the order of kTableFiles.
std::vector<std::string> file_names(const Model& model);

std::vector<std::uint8_t> model_file_bytes(const Model& model, ByteOrder order);
// The 35-byte head, a zero-filled stretch of one stride for record 0, then
// record k at 35 + k x stride.
std::vector<std::uint8_t> table_file_bytes(const Tables& tables, TableFile file, ByteOrder order);

// Writes the five files into the directory, creating it when missing.
// std::runtime_error when a file cannot be written.
void write_model(const Model& model, const std::filesystem::path& directory,
                 ByteOrder order = ByteOrder::little_endian);

}  // namespace modelkit
