// Writes a model description as the bytes of a ".mdl" file. It shares no
// code with the plug-in's reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "modelkit/byte_emitter.h"
#include "tessilykit/description.h"

namespace tessilykit {

// The whole file in the formats of the byte order's creator letter;
// std::length_error for a text longer than its field.
std::vector<std::uint8_t> description_bytes(const Description& description,
                                            modelkit::ByteOrder order);

// Writes the file at path; std::runtime_error when it cannot be written.
void write_description(const Description& description, const std::filesystem::path& path,
                       modelkit::ByteOrder order = modelkit::ByteOrder::little_endian);

}  // namespace tessilykit
